// Contour lines beside the specified picture: the levels the settings make, the segments
// marching squares finds in a cell, and where a paint draws them, on the surface and on the
// box's floor. Without levels nothing here runs.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "QTZ_plot3d_parallel.h"
#include "qtz/platform/Colors.h"
#include "qtz/platform/DrawDevice.h"
#include "qtz/platform/Types.h"

namespace qtz {

class TCanvas;
class TPlot3D;
class TModelFrame;

// The contour settings, as the plot's setters keep them.
struct TContourSettings {
    std::string LevelsText;
    // N levels spread evenly over the colour scale, or the levels given.
    int Count = 0;
    std::vector<double> Given;
    std::string PlaceName;
    bool OnSurface = true, OnFloor = false;
    std::string ColorText;
    bool ByMap = false;
    TColor Color = clBlack;

    bool Any() const { return Count > 0 || !Given.empty(); }
    // The levels, rising, for a colour scale from Low to High: Count levels strictly inside
    // it, none when it spans nothing, or the given ones.
    std::vector<double> Levels(double Low, double High) const;
};

// The largest number of evenly spread levels SetContours takes.
inline constexpr int MaxContourCount = 1000;

// Parses Text as TPlot3D::SetContours takes it into Count or Given; throws EQTZError.
void ParseContourLevels(const std::string& Text, int& Count, std::vector<double>& Given);

// A point of a contour in a cell: the shares of the way from its first corner to the next
// column (U) and to the next row (W).
struct TCellPoint {
    double U, W;
};

// The segments of the contour at Level through a cell whose corners, in TQuad order, hold the
// finite Values: none, one or, at a saddle, two, as pairs of ends in Ends. A corner above the
// level is one greater than it; a saddle is split as the mean of its corners lies.
int CellSegments(const double (&Values)[4], double Level, std::array<TCellPoint, 4>& Ends);

// What one paint draws the contour segments of cells from: the levels, their heights and
// colours, and the cells they run through.
class TContourPass {
public:
    // Finds the cells the levels run through on Threads.
    TContourPass(const TPlot3D& Plot, const TContourSettings& Settings, const TModelFrame& Frame,
                 const detail::TPaintThreads& Threads);

    // Calls Draw(From, To, Color) for each segment of cell (ix, iy) on the screen, at its
    // level's height or, OnFloor, on the box's floor; none for a cell with a value that is not
    // finite.
    template <typename TDraw>
    void ForEachSegment(int ix, int iy, bool OnFloor, TDraw Draw) const {
        if (!FCrossed[size_t(iy - 1) * size_t(FColumns - 1) + size_t(ix - 1)]) return;
        double Values[4];
        if (!CellValues(ix, iy, Values)) return;
        const auto [Low, High] = std::minmax({Values[0], Values[1], Values[2], Values[3]});
        // Only the levels from the lowest corner up to the highest cross the cell.
        auto Level = std::lower_bound(FLevels.begin(), FLevels.end(), Low);
        for (; Level != FLevels.end() && *Level < High; ++Level) {
            std::array<TCellPoint, 4> Ends;
            const int Segments = CellSegments(Values, *Level, Ends);
            const size_t K = size_t(Level - FLevels.begin());
            const double Height = OnFloor ? FFloor : FHeights[K];
            for (int S = 0; S < Segments; ++S)
                Draw(Screen(ix, iy, Ends[2 * size_t(S)], Height),
                     Screen(ix, iy, Ends[2 * size_t(S) + 1], Height), FColors[K]);
        }
    }

private:
    // Marks in FCrossed the cells of columns ColumnBegin..ColumnEnd - 1, from 0, that a level
    // runs through.
    void MarkCrossedCells(int ColumnBegin, int ColumnEnd);
    // How many levels lie below Value; -1 for a value that is not finite.
    int LevelsBelow(double Value) const;
    // The values of cell (ix, iy) in TQuad order; false when the grid is no longer of the size
    // the cells were marked in.
    bool CellValues(int ix, int iy, double (&Values)[4]) const;
    TPoint Screen(int ix, int iy, TCellPoint At, double Height) const;

    const TPlot3D& FPlot;
    const TModelFrame& FFrame;
    const double* FValues;
    int FColumns, FRows;
    std::vector<double> FLevels, FHeights;
    double FFloor;
    // 1 over the spacing of evenly spaced levels; 0 for the levels given.
    double FReciprocalStep = 0;
    std::vector<TColor> FColors;
    // Whether a level runs through each cell, by row from cell (1, 1); none through a cell
    // with a value that is not finite.
    std::vector<uint8_t> FCrossed;
};

// Draws the contour segments of cell (ix, iy) of Pass on C, as lines, on the floor when
// OnFloor.
void DrawCellContours(TCanvas* C, const TContourPass& Pass, int ix, int iy, bool OnFloor);
// Draws one contour segment on C in Color.
void DrawContourSegment(TCanvas* C, TPoint From, TPoint To, TColor Color);
// A contour segment as a cell painter takes it: a cell of no area in the line's colour,
// recording PickId, the id of the cell it lies on.
TCellShape ContourSegmentShape(TPoint From, TPoint To, TColor Color, uint32_t PickId);

}  // namespace qtz
