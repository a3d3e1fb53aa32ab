// The plot's shape beside the specified cube: which way the rows run, the box's proportions,
// the grid's coordinates and the light that shades the cells. With its defaults every model
// point is the specified one, bit for bit: the stretches are exactly 1 and nothing is mirrored.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "qtz/plot3d/QTZ_plot3d.h"

namespace qtz {

// The shape's settings, as the plot's setters keep them.
struct TPlotShape {
    enum class TAspect : uint8_t { Cube, Data, Ratios };

    std::string OrientationName;
    bool Peers = false;
    std::string AspectText;
    TAspect Aspect = TAspect::Cube;
    std::array<double, 3> Ratios{1, 1, 1};
    std::vector<double> Columns, Rows;
    bool Shading = false;
    double LightAzimuth = 135, LightElevation = 45;

    // The box's half sides as shares of the cube's 150, the longest exactly 1.
    std::array<double, 3> BoxStretch(const TPlot3D& Plot) const;
    // Model X of column ix of NC, Y of row iy of NR, box stretch included.
    double ColumnX(const TPlot3D& Plot, int ix, int NC) const;
    double RowY(const TPlot3D& Plot, int iy, int NR) const;
};

// How the chart keeps its labels and the box's front edges clear of what they would cross,
// beside the specified picture, which draws every label and the edges over the surface.
struct TChartLayout {
    std::string OverlappingLabelsName;
    bool LabelsApart = false;
    std::string FrontEdgesName;
    bool EdgesBehind = false;
    // The boxes of the tick labels the axes of the chart being drawn have drawn so far.
    std::vector<TRect> LabelBoxes;

    // What the chart being drawn covers, when the colour bar is to keep beside it: the box's
    // corners, the tick labels drawn and the axes' titles; empty without a bar.
    bool Covers = false;
    TRect Covered;

    // Whether a label of Box keeps clear of those drawn, with a pixel between; it is then
    // counted as drawn.
    bool TakeLabel(const TRect& Box);
    // Counts Box as covered by the chart, when Covers.
    void Cover(const TRect& Box);
};

// What one paint draws the grid's vertices and cells at: each column's model X and each row's
// model Y, the stretch of model Z, which way the lines run and the light, taken once as the
// paint starts.
class TModelFrame {
public:
    TModelFrame(const TPlot3D& Plot, const TPlotShape& Shape, int NC, int NR, uint64_t Id);
    // Fine's frame for the grid of its columns Columns and rows Rows, each counted from 1.
    TModelFrame(const TModelFrame& Fine, std::span<const int> Columns, std::span<const int> Rows);

    // Model X of column ix and Y of row iy, both from 1.
    double ColumnX(int ix) const { return FColumnX[size_t(ix)]; }
    double RowY(int iy) const { return FRowY[size_t(iy)]; }
    // Whether model X falls as the column index rises, and Y as the row index does: the
    // painter's passes then run the other way.
    bool ColumnsFall() const { return FColumnsFall; }
    bool RowsFall() const { return FRowsFall; }
    // The stretch of model Z, the box's.
    double ZStretch() const { return FZStretch; }
    // Which paint's frame it is, for what is kept from one paint to the next.
    uint64_t Id() const { return FId; }
    bool Shades() const { return FShades; }

    // Color of cell (ix, iy) shaded by its normal, from the values of its corners in TQuad
    // order, all finite.
    TColor Shade(TColor Color, int ix, int iy, const double (&Values)[4]) const {
        const double X0 = FColumnX[size_t(ix)], X1 = FColumnX[size_t(ix) + 1];
        const double Y0 = FRowY[size_t(iy)], Y1 = FRowY[size_t(iy) + 1];
        // The normal is the cross product of the two diagonals, (Dx, Dy, Az) and (-Dx, Dy, Bz)
        // in model space; a float's precision is ample for its length, and quicker.
        const double Dx = X1 - X0, Dy = Y1 - Y0;
        const double Az = FZScale * (Values[2] - Values[0]), Bz = FZScale * (Values[3] - Values[1]);
        double Nx = Dy * (Bz - Az), Ny = -Dx * (Az + Bz), Nz = 2 * Dx * Dy;
        if (Nz < 0) Nx = -Nx, Ny = -Ny, Nz = -Nz;
        const float Cosine = float(Nx * FLight[0] + Ny * FLight[1] + Nz * FLight[2]) /
                             std::sqrt(float(Nx * Nx + Ny * Ny + Nz * Nz));
        // A cell without area in the model has no normal and keeps its colour.
        if (std::isnan(Cosine)) return Color;
        // The cosine taken from -1..1 to 0..1, so that slopes turned from the light keep their
        // shape and their colour instead of all going to the ambient share.
        const double Factor =
            TPlot3D::ShadingAmbient + (1 - TPlot3D::ShadingAmbient) * (0.5 + 0.5 * Cosine);
        // The factor in 65536ths, each channel rounded to the nearest in whole numbers.
        const auto Scale = static_cast<uint32_t>(Factor * 65536);
        const uint32_t C = static_cast<uint32_t>(Color);
        const auto Lit = [Scale](uint32_t Channel) {
            return ((Channel & 0xFF) * Scale + 32768) >> 16;
        };
        return static_cast<TColor>(Lit(C) | Lit(C >> 8) << 8 | Lit(C >> 16) << 16);
    }

private:
    std::vector<double> FColumnX, FRowY;
    bool FColumnsFall = false, FRowsFall = false;
    double FZStretch = 1;
    // The slope of the map from data value to stretched model Z, for the normals.
    double FZScale;
    uint64_t FId;
    bool FShades;
    // The unit vector towards the light, in model space.
    std::array<double, 3> FLight{};
};

}  // namespace qtz
