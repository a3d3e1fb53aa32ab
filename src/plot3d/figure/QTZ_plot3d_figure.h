// What a plot draws for a figure beside its chart, the titles and the colour bar, and how it
// looks at its colour map: reversed, centred, from the user's stops, with colours beyond the
// scale. Kept by the renderer, out of the installed header.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "qtz/platform/Colors.h"
#include "qtz/platform/Types.h"
#include "qtz/plot3d/QTZ_colormap.h"

namespace qtz {

class TPlot3D;
class TCanvas;

namespace detail {

// Colours at given shares of the scale, each blended in a straight line with the next.
class TShareStopsColorMap final : public TColorMap {
public:
    struct TStop {
        double Share;
        TColor Color;
    };
    // The stops of Text as TPlot3D::SetColorMapStops takes it.
    // Throws EQTZError naming what is wrong.
    static std::vector<TStop> Parse(const std::string& Text);

    explicit TShareStopsColorMap(std::vector<TStop> Stops) : FStops(std::move(Stops)) {}
    std::array<double, 3> Channels(double Share) const override;

private:
    std::vector<TStop> FStops;
};

// The map the cells take: Base (a named map, the user's stops, or null for the plot's blend of
// its coding colours), centred on Center of the plot's colour scale and reversed.
class TMapLook final : public TColorMap {
public:
    explicit TMapLook(const TPlot3D& Plot) : FPlot(Plot) {}
    std::array<double, 3> Channels(double Share) const override;
    // Whether the look leaves Base as it is.
    bool Plain() const { return !Reversed && !std::isfinite(Center); }

    const TColorMap* Base = nullptr;
    bool Reversed = false;
    double Center = std::numeric_limits<double>::infinity();

private:
    // Share moved so that Center's share of the scale comes to the map's middle.
    double Centered(double Share) const;
    const TPlot3D& FPlot;
};

// Where the colour bar goes in a picture: its box of colours, its ticks, and the room it leaves
// the chart.
struct TBarLayout {
    TRect Box, Room;
    std::vector<std::pair<double, std::string>> Ticks;
    int Length = 0, LabelHeight = 0, TitleHeight = 0, TitleWidth = 0;
    bool Bottom = false, Left = false;
};

// The figure's settings, as the plot's setters leave them.
struct TFigure {
    explicit TFigure(const TPlot3D& Plot) : Look(Plot) {}

    // The map the cells are coloured by, for TPlot3D's own: null for the coding's blend.
    const TColorMap* Map() const { return Look.Plain() ? Look.Base : &Look; }

    const TColorMap* Named = nullptr;  // the map of TPlot3D::ColorMap
    std::string StopsText;
    std::unique_ptr<TShareStopsColorMap> Stops;
    TMapLook Look;
    // Counts the changes of the look, which its address alone does not tell.
    uint64_t LookChanges = 0;
    TColor Under = clNone, Over = clNone;

    std::string Title;
    std::array<std::string, 3> AxisTitles;  // X, Y, Z
    std::string BarSide;                    // "right", "left", "bottom" or "" for none
    double BarLength = 0.75;
    std::string BarTitle;
};

}  // namespace detail
}  // namespace qtz
