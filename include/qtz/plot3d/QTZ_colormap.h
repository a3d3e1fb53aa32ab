/// @file
/// Colour maps: the colour of each share of the plot's colour scale. The plot's two- and
/// three-colour codings are blends of its own colours; named maps stand beside them, each in a
/// file of its own and known by name to TPlot3D::SetColorMap.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "qtz/base/QTZ_qtzbase.h"
#include "qtz/platform/Types.h"

namespace qtz {

/// Gives the colour of a share of the colour scale: 0 at ColorScaleLow, 1 at ColorScaleHigh.
/// A value below or above the scale takes the colour of its end, and a cell with a value that
/// is not a number is a hole, drawn in no colour, whatever the map.
class TColorMap {
public:
    virtual ~TColorMap() = default;
    /// The red, green and blue channels at Share, 0 to 1, each from 0 to 255 and not yet
    /// rounded: the plot rounds them to the nearest integer, ties to even.
    virtual std::array<double, 3> Channels(double Share) const = 0;
};

/// The plot's own coding: from Low to High, or in three colours from Low through Mid to High,
/// each channel blended in a straight line.
class TBlendColorMap : public TColorMap {
public:
    /// A blend of the colours of Mode.
    TBlendColorMap(TColorCodingMode Mode, TColor Low, TColor Mid, TColor High)
        : FMode(Mode), FLow(Low), FMid(Mid), FHigh(High) {}
    /// The blend at Share; in three colours the lower half runs from Low to Mid and the upper
    /// one, from 0.5 on, from Mid to High.
    std::array<double, 3> Channels(double Share) const override;

private:
    TColorCodingMode FMode;
    TColor FLow, FMid, FHigh;
};

/// Colours at equal steps of the scale, from the first at 0 to the last at 1, each blended in
/// a straight line with the next.
class TStopsColorMap : public TColorMap {
public:
    /// A map through Stops, two or more; fewer give black.
    TStopsColorMap(std::initializer_list<TColor> Stops) : FStops(Stops) {}
    /// The blend of the two stops around Share.
    std::array<double, 3> Channels(double Share) const override;

private:
    std::vector<TColor> FStops;
};

/// The map of Name among the named maps, null for a name that is not one.
const TColorMap* FindColorMap(std::string_view Name);
/// The names of the named maps, in the order they are listed.
std::vector<std::string> ColorMapNames();

}  // namespace qtz
