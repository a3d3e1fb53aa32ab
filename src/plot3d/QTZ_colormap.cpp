/*
 * Turns a share of a range into three colour channels and finds ready-made colour maps by name.
 * Both Channels methods pick the pair of colours that encloses the share and leave the arithmetic
 * to Blend, which works in doubles and does no rounding. The table of names holds functions, so a
 * lookup calls just the function of the entry that matches.
 */
#include "qtz/plot3d/QTZ_colormap.h"

#include <algorithm>
#include <cmath>

namespace qtz {

namespace {

double ChannelOf(TColor Color, int Index) {
    // Index 0 is the lowest byte: 0x030201 gives 1, 2 and 3 for Index 0, 1 and 2.
    return static_cast<double>((static_cast<uint32_t>(Color) >> (8 * Index)) & 0xFF);
}

// The channels F of the way from A to B.
std::array<double, 3> Blend(TColor A, TColor B, double F) {
    std::array<double, 3> Channels;
    for (int I = 0; I < 3; ++I) {
        const double a = ChannelOf(A, I);
        // F of 0 gives A exactly; from 100 to 200, F of 0.25 gives 125.
        Channels[size_t(I)] = F * (ChannelOf(B, I) - a) + a;
    }
    return Channels;
}

}  // namespace

// The named maps, each defined in a file of its own under colormaps/, and listed here by name.
const TColorMap& ViridisColorMap();
const TColorMap& PlasmaColorMap();
const TColorMap& InfernoColorMap();
const TColorMap& MagmaColorMap();
const TColorMap& CividisColorMap();
const TColorMap& TurboColorMap();
const TColorMap& GreysColorMap();
const TColorMap& GrayColorMap();
const TColorMap& BlueWhiteRedColorMap();

namespace {

struct TNamedMap {
    std::string_view Name;
    const TColorMap& (*Map)();
};
constexpr TNamedMap NamedMaps[] = {
    {"viridis", ViridisColorMap},
    {"plasma", PlasmaColorMap},
    {"inferno", InfernoColorMap},
    {"magma", MagmaColorMap},
    {"cividis", CividisColorMap},
    {"turbo", TurboColorMap},
    {"greys", GreysColorMap},
    {"gray", GrayColorMap},
    {"blue-white-red", BlueWhiteRedColorMap},
};

}  // namespace

std::array<double, 3> TBlendColorMap::Channels(double Share) const {
    if (FMode != ccmThreeColors) return Blend(FLow, FHigh, Share);
    // Each half is stretched to a full blend, and both meet at FMid: 0.75 lies halfway from FMid
    // to FHigh.
    return Share >= 0.5 ? Blend(FMid, FHigh, 2 * (Share - 0.5)) : Blend(FLow, FMid, 2 * Share);
}

std::array<double, 3> TStopsColorMap::Channels(double Share) const {
    if (FStops.size() < 2) return {0, 0, 0};
    const double Steps = static_cast<double>(FStops.size() - 1);
    const double At = std::clamp(Share, 0.0, 1.0) * Steps;
    // A share of 1 lands on the last stop, which has no successor. With 5 stops At is 4, Stop is
    // held at 3, and the blend runs its full way to stop 4.
    const size_t Stop = std::min(static_cast<size_t>(At), FStops.size() - 2);
    return Blend(FStops[Stop], FStops[Stop + 1], At - static_cast<double>(Stop));
}

const TColorMap* FindColorMap(std::string_view Name) {
    for (const TNamedMap& Named : NamedMaps)
        if (Named.Name == Name) return &Named.Map();
    return nullptr;
}

std::vector<std::string> ColorMapNames() {
    std::vector<std::string> Names;
    for (const TNamedMap& Named : NamedMaps) Names.emplace_back(Named.Name);
    return Names;
}

}  // namespace qtz
