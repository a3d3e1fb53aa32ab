// TPlot3D: the figure beside the chart (titles and the colour bar) and the look of its colour
// map (reversed, centred, the user's stops, the colours beyond the scale).
#include "figure/QTZ_plot3d_figure.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "QTZ_plot3d_renderer.h"
#include "qtz/base/QTZ_axis.h"
#include "qtz/plot3d/QTZ_plot3d.h"
#include "qtz/plot3d/QTZ_plot3d_round.h"

namespace qtz {

namespace {

// SetColorBar accepts exactly these spellings, or an empty string for no bar. LayOutBar compares
// only with "bottom" and "left" and treats what remains as the right side, so a new side needs its
// own branch there, in MoveBeside and in DrawColorBar.
constexpr std::string_view BarSides[] = {"right", "left", "bottom"};

// Sizes in the picture's logical pixels.
constexpr int Margin = 10;
constexpr int BarThickness = 16;
constexpr int BarTick = 4;
constexpr int Gap = 4;
// Between what the chart covers and the colour bar with its title.
constexpr int BarGap = 20;
constexpr int TitleSize = 12, AxisTitleSize = 9, LabelSize = 8;
// The colour bar's strips: one a pixel up to this many, so that an SVG or PDF stays small.
constexpr int MaxStrips = 256;

// A TColor holds red in its lowest byte, so Index 0 is red, 1 green and 2 blue: 0x0080FF gives
// 255, 128 and 0.
double ChannelOf(TColor Color, int Index) {
    return static_cast<double>((static_cast<uint32_t>(Color) >> (8 * Index)) & 0xFF);
}

// Strips spaces only, not tabs. The result is a view into the caller's characters, which must
// outlive it.
std::string_view Trimmed(std::string_view Text) {
    while (!Text.empty() && Text.front() == ' ') Text.remove_prefix(1);
    while (!Text.empty() && Text.back() == ' ') Text.remove_suffix(1);
    return Text;
}

// "#RRGGBB" or a colour's name such as "clRed".
bool ParseStopColor(std::string_view Text, TColor& Color) {
    if (Text.size() == 7 && Text[0] == '#') {
        uint32_t RGB = 0;
        // from_chars stops at the first character that is no hex digit and still reports success,
        // so the end is checked too: "#12G456" is refused.
        const auto [End, Error] = std::from_chars(Text.data() + 1, Text.data() + 7, RGB, 16);
        if (Error != std::errc{} || End != Text.data() + 7) return false;
        // Red and blue change places, since the text puts red first and TColor keeps it in the low
        // byte: "#FF8000" reads as 0xFF8000 and becomes 0x0080FF.
        Color = static_cast<TColor>(((RGB & 0xFF) << 16) | (RGB & 0xFF00) | ((RGB >> 16) & 0xFF));
        return true;
    }
    // A name whose value does not fit in 24 bits has no three plain channels to blend, so it is
    // refused.
    return StringToColor(std::string(Text), Color) && Color >= 0 && Color <= 0xFFFFFF;
}

// The whole text must be the number, so "0.5x" fails on End. "nan" and "inf" parse but fail the
// range test.
bool ParseShare(std::string_view Text, double& Share) {
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Share);
    return Error == std::errc{} && End == Text.data() + Text.size() && Share >= 0 && Share <= 1;
}

// Writes Text at (X, Y), moved into C where it would stick out, so that a small picture
// still shows it whole.
// Draws Text at X, Y moved inside C's size as far as it fits; gives the box it drew in.
TRect TextInside(TCanvas* C, int X, int Y, const std::string& Text) {
    const TSize Size = C->TextExtent(Text);
    // The inner max keeps the bounds in order when the text is wider than the canvas; it then
    // starts at the left edge and only its end is cut off.
    const int Left = std::clamp(X, 0, std::max(C->Width() - Size.cx, 0));
    const int Top = std::clamp(Y, 0, std::max(C->Height() - Size.cy, 0));
    C->TextOut(Left, Top, Text);
    return {Left, Top, Left + Size.cx, Top + Size.cy};
}

}  // namespace

// --- the look of the colour map ---

std::vector<detail::TShareStopsColorMap::TStop> detail::TShareStopsColorMap::Parse(
    const std::string& Text) {
    std::vector<std::string_view> Parts;
    for (size_t From = 0;;) {
        const size_t Comma = Text.find(',', From);
        // At the last part Comma is npos, and the count is then at least as long as the rest, so
        // substr takes all of it. A trailing comma adds an empty last part instead of being
        // dropped.
        Parts.push_back(Trimmed(std::string_view(Text).substr(From, Comma - From)));
        if (Comma == std::string::npos) break;
        From = Comma + 1;
    }
    if (Parts.size() < 2)
        throw EQTZError("Colour stops \"" + Text +
                        "\": two or more are needed, separated by commas");
    // The first part decides the form for the whole list; a later part that differs throws.
    const bool Positioned = Parts.front().find(':') != std::string_view::npos;
    std::vector<TStop> Stops;
    for (size_t K = 0; K < Parts.size(); ++K) {
        const std::string_view Part = Parts[K];
        const size_t Colon = Part.find(':');
        if ((Colon != std::string_view::npos) != Positioned)
            throw EQTZError("Colour stops \"" + Text +
                            "\": give every stop a share before a colon, or none");
        // Without shares the stops are spread evenly: three of them get 0, 0.5 and 1. At least two
        // parts are certain here, so the divisor is never zero, and the last share is exactly 1,
        // as the check after the loop needs.
        TStop Stop{double(K) / double(Parts.size() - 1), 0};
        if (Positioned && !ParseShare(Trimmed(Part.substr(0, Colon)), Stop.Share))
            throw EQTZError("Colour stops \"" + Text + "\": \"" + std::string(Part) +
                            "\" has no share from 0 to 1 before its colon");
        const std::string_view ColorText = Positioned ? Trimmed(Part.substr(Colon + 1)) : Part;
        if (!ParseStopColor(ColorText, Stop.Color))
            throw EQTZError("Colour stops \"" + Text + "\": \"" + std::string(ColorText) +
                            "\" is no colour (#RRGGBB or a name such as clRed)");
        // Equal neighbouring shares are allowed and give a hard step between two colours.
        if (!Stops.empty() && Stop.Share < Stops.back().Share)
            throw EQTZError("Colour stops \"" + Text + "\": the shares fall at \"" +
                            std::string(Part) + "\"");
        Stops.push_back(Stop);
    }
    // With stops at both ends, each share that Channels clamps to 0..1 has a stop on either side.
    if (Stops.front().Share != 0 || Stops.back().Share != 1)
        throw EQTZError("Colour stops \"" + Text + "\": the shares run from 0 to 1");
    return Stops;
}

// Needs at least two stops, which Parse ensures. With stops at 0, 0.25 and 1, a Share of 0.5 moves
// Next to 2, so F is 0.25 / 0.75 and the result lies a third of the way from the second colour to
// the third. The channels are left unrounded.
std::array<double, 3> detail::TShareStopsColorMap::Channels(double Share) const {
    const double At = std::clamp(Share, 0.0, 1.0);
    // The first stop whose share lies above At, with the one before it.
    size_t Next = 1;
    while (Next + 1 < FStops.size() && FStops[Next].Share <= At) ++Next;
    const TStop& A = FStops[Next - 1];
    const TStop& B = FStops[Next];
    const double Span = B.Share - A.Share;
    // The span is zero only when the last two stops both stand at 1 and At is 1; the last colour
    // is taken then.
    const double F = Span > 0 ? std::clamp((At - A.Share) / Span, 0.0, 1.0) : 1.0;
    std::array<double, 3> Result;
    for (int I = 0; I < 3; ++I) {
        const double a = ChannelOf(A.Color, I);
        Result[size_t(I)] = F * (ChannelOf(B.Color, I) - a) + a;
    }
    return Result;
}

// Stretches the two sides of the centre separately, leaving 0 and 1 in place. If the centre lies
// at 0.2 of the scale, a share of 0.1 becomes 0.25 and one of 0.6 becomes 0.5 + 0.5 * 0.4 / 0.8 =
// 0.75.
double detail::TMapLook::Centered(double Share) const {
    const double Middle = ShareOfSpan(Center, FPlot.ColorScaleLow(), FPlot.ColorScaleHigh());
    // A centre on or beyond an end of the scale leaves the share alone, which also keeps both
    // divisors above zero. The negated test catches a NaN as well.
    if (!(Middle > 0 && Middle < 1)) return Share;
    return Share < Middle ? 0.5 * Share / Middle : 0.5 + 0.5 * (Share - Middle) / (1 - Middle);
}

std::array<double, 3> detail::TMapLook::Channels(double Share) const {
    // Centring comes before reversing because the centre is measured along the scale; the middle,
    // 0.5, is then the same point after the mirroring.
    double At = std::isfinite(Center) ? Centered(Share) : Share;
    if (Reversed) At = 1 - At;
    if (Base) return Base->Channels(At);
    // The blend is built at each call from the plot's present coding colours, so there is no copy
    // here to keep up to date.
    return TBlendColorMap(FPlot.ColorCodingMode(), FPlot.ColorLow(), FPlot.ColorMid(),
                          FPlot.ColorHigh())
        .Channels(At);
}

// Must follow each change of the look, the stops or the named map. The user's stops win over the
// named map. Both counters rise even if the map's address stays the same, since the address of
// Look does not show that its settings changed.
void TPlot3D::TRenderer::TakeColorMap() {
    FFigure.Look.Base = FFigure.Stops ? FFigure.Stops.get() : FFigure.Named;
    FPlot.FColorMap = FFigure.Map();
    ++FFigure.LookChanges;
    ++FPlot.FColorChanges;
}

bool TPlot3D::ColorMapReversed() const {
    return FRenderer->Figure().Look.Reversed;
}

void TPlot3D::SetColorMapReversed(bool Value) {
    if (Value == ColorMapReversed()) return;
    FRenderer->Figure().Look.Reversed = Value;
    FRenderer->TakeColorMap();
    Paint();
}

const std::string& TPlot3D::ColorMapStops() const {
    return FRenderer->Figure().StopsText;
}

void TPlot3D::SetColorMapStops(const std::string& Value) {
    detail::TFigure& Figure = FRenderer->Figure();
    if (Value == Figure.StopsText) return;
    // The new map is parsed into a local first, so a text that throws leaves the old text, map and
    // picture as they were. An empty text leaves it null, and TakeColorMap falls back to the named
    // map.
    std::unique_ptr<detail::TShareStopsColorMap> Stops;
    if (!Value.empty())
        Stops = std::make_unique<detail::TShareStopsColorMap>(
            detail::TShareStopsColorMap::Parse(Value));
    Figure.StopsText = Value;
    // This destroys the previous stops map, whose address FColorMap and Look.Base may still hold,
    // so nothing may look up a colour before TakeColorMap has run.
    Figure.Stops = std::move(Stops);
    FRenderer->TakeColorMap();
    Paint();
}

double TPlot3D::ColorMapCenter() const {
    return FRenderer->Figure().Look.Center;
}

void TPlot3D::SetColorMapCenter(double Value) {
    double& Center = FRenderer->Figure().Look.Center;
    // Infinity is let through, as it is the value that turns centring off. A NaN is ignored.
    if (Value == Center || std::isnan(Value)) return;
    Center = Value;
    FRenderer->TakeColorMap();
    Paint();
}

TColor TPlot3D::ColorUnder() const {
    return FRenderer->Figure().Under;
}

void TPlot3D::SetColorUnder(TColor Value) {
    FRenderer->Figure().Under = Value;
    // The map itself stays the same, so only the plot's colour count rises and TakeColorMap is not
    // needed.
    ++FColorChanges;
    Paint();
}

TColor TPlot3D::ColorOver() const {
    return FRenderer->Figure().Over;
}

void TPlot3D::SetColorOver(TColor Value) {
    FRenderer->Figure().Over = Value;
    ++FColorChanges;
    Paint();
}

// --- titles and the colour bar ---

const std::string& TPlot3D::Title() const {
    return FRenderer->Figure().Title;
}

void TPlot3D::SetTitle(const std::string& Value) {
    FRenderer->Figure().Title = Value;
    Paint();
}

const std::string& TPlot3D::TitleX() const {
    return FRenderer->Figure().AxisTitles[0];
}
const std::string& TPlot3D::TitleY() const {
    return FRenderer->Figure().AxisTitles[1];
}
const std::string& TPlot3D::TitleZ() const {
    return FRenderer->Figure().AxisTitles[2];
}

void TPlot3D::SetTitleX(const std::string& Value) {
    FRenderer->Figure().AxisTitles[0] = Value;
    Paint();
}

void TPlot3D::SetTitleY(const std::string& Value) {
    FRenderer->Figure().AxisTitles[1] = Value;
    Paint();
}

void TPlot3D::SetTitleZ(const std::string& Value) {
    FRenderer->Figure().AxisTitles[2] = Value;
    Paint();
}

const std::string& TPlot3D::ColorBar() const {
    return FRenderer->Figure().BarSide;
}

void TPlot3D::SetColorBar(const std::string& Value) {
    std::string& Side = FRenderer->Figure().BarSide;
    if (Value == Side) return;
    // The side is checked before it is stored, so a refused name leaves the bar where it was. The
    // match is exact, including case.
    if (!Value.empty() &&
        std::find(std::begin(BarSides), std::end(BarSides), Value) == std::end(BarSides))
        throw EQTZError("There is no colour bar side \"" + Value +
                        "\": the sides are right, left and bottom");
    Side = Value;
    Paint();
}

std::vector<std::string> TPlot3D::ColorBarSides() {
    return {std::begin(BarSides), std::end(BarSides)};
}

double TPlot3D::ColorBarLength() const {
    return FRenderer->Figure().BarLength;
}

void TPlot3D::SetColorBarLength(double Value) {
    // A NaN would pass through std::clamp unchanged, so it is stopped here.
    if (std::isnan(Value)) return;
    FRenderer->Figure().BarLength = std::clamp(Value, 0.1, 1.0);
    Paint();
}

const std::string& TPlot3D::ColorBarTitle() const {
    return FRenderer->Figure().BarTitle;
}

void TPlot3D::SetColorBarTitle(const std::string& Value) {
    FRenderer->Figure().BarTitle = Value;
    Paint();
}

void TPlot3D::TRenderer::DrawFigure(TCanvas* C) {
    const bool Titled =
        !FFigure.Title.empty() || std::any_of(FFigure.AxisTitles.begin(), FFigure.AxisTitles.end(),
                                              [](const std::string& T) { return !T.empty(); });
    if (!Titled && FFigure.BarSide.empty()) return;
    PickNothing();
    C->Brush()->SetStyle(bsClear);
    C->Pen()->SetStyle(psSolid);
    // Titles come before the bar: the axis titles hand their boxes to Layout.Cover, and
    // DrawColorBar then reads Layout.Covered to find its place beside them.
    if (Titled) DrawTitles(C);
    if (!FFigure.BarSide.empty()) DrawColorBar(C);
}

void TPlot3D::TRenderer::DrawTitles(TCanvas* C) {
    TPlot3D& P = FPlot;
    TFont& Font = *C->Font();
    const TFontStyles Style = Font.Style();
    if (!FFigure.Title.empty()) {
        Font.SetSize(TitleSize);
        Font.SetStyle(TFontStyles{fsBold});
        Font.SetColor(P.FColorZCoords);
        const int Width = C->TextWidth(FFigure.Title);
        // The title's box is not passed to Layout.Cover; ChartArea keeps a strip free for it
        // instead, measured with the same size and bold style. A change of font or position here
        // must be made there too.
        C->TextOut((C->Width() - Width) / 2, Margin, FFigure.Title);
        Font.SetStyle(Style);
    }
    // The axes lie along the edges DrawAxes chose; a title goes beyond the labels there, away
    // from the floor's middle.
    Font.SetSize(LabelSize);
    // Measured while the font still has the tick labels' size, because the axis titles have to
    // clear those labels and not text of their own size.
    const int LabelHeight = C->TextHeight("0");
    Font.SetSize(AxisTitleSize);
    const int Front = P.FrontCorner();
    // Corner numbers carry one bit for each axis: 4 for X, 2 for Y and 1 for the vertical.
    // Flipping bit 1 goes to the other end of the vertical edge; if Front were 7, Low would be 6,
    // the X edge would run from 6 to 2 and the Y edge from 6 to 4.
    const int Low = Front ^ 1;
    const TPoint Middle = P.ProjectToScreen(0, 0, P.FCubeCorner[Low].Z);
    const bool TicksDown = detail::TicksHangDown(P.FViewAngleX);
    // Starts from the middle of the edge on the screen. Sideways the title moves away from the
    // floor's middle, by the part of Away that the direction gives; vertically it moves the full
    // Away, down or up as the ticks hang.
    const auto AxisTitle = [&](int Axis, int Bit, TColor Color) {
        const std::string& Text = FFigure.AxisTitles[size_t(Axis)];
        if (Text.empty()) return;
        const TPoint A = P.ProjectCorner(Low), B = P.ProjectCorner(Low ^ Bit);
        const double MX = (A.X + B.X) / 2.0, MY = (A.Y + B.Y) / 2.0;
        const double DX = MX - Middle.X, DY = MY - Middle.Y;
        const double Length = std::hypot(DX, DY);
        const int Away = detail::TickLength + LabelHeight + Gap;
        // An edge whose middle falls on the floor's middle gives no direction, so there is no
        // sideways move and no division by zero.
        const double X = MX + (Length > 0 ? DX / Length * Away : 0);
        const int Height = C->TextHeight(Text);
        const double Y = TicksDown ? MY + Away : MY - Away - Height;
        Font.SetColor(Color);
        Layout.Cover(
            TextInside(C, RoundToInt32(X - C->TextWidth(Text) / 2.0), RoundToInt32(Y), Text));
    };
    AxisTitle(0, 4, P.FColorXCoords);
    AxisTitle(1, 2, P.FColorYCoords);
    if (const std::string& Text = FFigure.AxisTitles[2]; !Text.empty()) {
        // K and K + 1 are the two ends of the upright edge that carries the Z axis. The title goes
        // above its upper end, clear of half a label's height.
        const int K = P.RightmostEdgeCorner();
        const TPoint Top = P.ProjectCorner(K + 1);
        Font.SetColor(P.FColorZCoords);
        Layout.Cover(
            TextInside(C, Top.X, Top.Y - LabelHeight / 2 - Gap - C->TextHeight(Text), Text));
    }
}

// Places the bar at the picture's edge and works out the room left for the chart. ChartArea and
// DrawColorBar both rely on it, so the result must depend only on the settings, the size and the
// text measures, not on where the chart was drawn. It leaves C's font at AxisTitleSize.
detail::TBarLayout TPlot3D::TRenderer::LayOutBar(TCanvas* C, int W, int H) const {
    const TPlot3D& P = FPlot;
    const double Low = P.FColorScaleLow, High = P.FColorScaleHigh;
    detail::TBarLayout L;
    TFont& Font = *C->Font();
    Font.SetSize(LabelSize);
    const int Decimals = AutoDecimals(P.FDecPlaceZ, Low, High);
    double First = 0, Step = 0;
    CalcTickSpacing(P.FMinTickZ, Low, High, First, Step);
    int LabelWidth = 0;
    for (int K = 0; Step > 0; ++K) {
        // Each tick is computed from its index, so rounding errors do not add up. The margin of a
        // thousandth of a step keeps a tick at the very end: 3 * 0.1 comes out just above 0.3 but
        // is still within 0.3001.
        const double V = First + K * Step;
        if (V > High + 0.001 * Step) break;
        if (V < Low - 0.001 * Step) continue;
        L.Ticks.emplace_back(V, detail::TickLabel(V, Low, High, Decimals));
        LabelWidth = std::max(LabelWidth, C->TextWidth(L.Ticks.back().second));
    }
    L.LabelHeight = C->TextHeight("0");
    Font.SetSize(AxisTitleSize);
    const std::string& Title = FFigure.BarTitle;
    L.TitleHeight = Title.empty() ? 0 : C->TextHeight(Title);
    L.TitleWidth = Title.empty() ? 0 : C->TextWidth(Title);
    L.Bottom = FFigure.BarSide == "bottom";
    L.Left = FFigure.BarSide == "left";
    // A side bar gives up the title's height at both ends, so that, centred, it has room for the
    // title above it. With H 400, a title 12 high and a share of 0.75 it is 0.75 * 376 = 282 long.
    // The minimum of 1 keeps the strip count in DrawColorBar above zero.
    L.Length =
        std::max(1, RoundToInt32(FFigure.BarLength * (L.Bottom ? W : H - 2 * L.TitleHeight)));
    // High values up or right.
    TRect& Box = L.Box;
    if (L.Bottom) {
        // Stacked up from the lower edge: margin, title, labels, ticks, then the bar. With H 400,
        // a title 12 high and labels 10 high, Box.Bottom is 400 - 10 - 16 - 10 - 4 - 4 = 356,
        // Box.Top 340, and the room ends at 330.
        Box.Left = (W - L.Length) / 2;
        Box.Right = Box.Left + L.Length;
        Box.Bottom =
            H - Margin - (L.TitleHeight ? L.TitleHeight + Gap : 0) - L.LabelHeight - BarTick - Gap;
        Box.Top = Box.Bottom - BarThickness;
        L.Room = {0, 0, W, Box.Top - Margin};
    } else {
        Box.Top = (H - L.Length) / 2;
        Box.Bottom = Box.Top + L.Length;
        const int Labels = LabelWidth + BarTick + Gap;
        // The labels stand on the outer side of the bar, so their width is kept free between it
        // and the edge. On the right, with W 600 and labels 30 wide, Box.Left is 600 - 10 - 38 -
        // 16 = 536.
        Box.Left = L.Left ? Margin + Labels : W - Margin - Labels - BarThickness;
        Box.Right = Box.Left + BarThickness;
        // A title wider than the bar with its labels takes the room instead, so the chart stays
        // clear of whichever reaches further in.
        const int Outer = std::max(L.Left ? Box.Right : W - Box.Left, L.TitleWidth + Margin);
        L.Room = L.Left ? TRect{Outer + Margin, 0, W, H} : TRect{0, 0, W - Outer - Margin, H};
    }
    return L;
}

namespace {

// L's bar in a picture of W x H moved from its edge towards Chart, what the chart covers, to
// BarGap beside it, its title included; never further out than the edge, which keeps its labels
// inside, nor further in than the picture's middle, whatever a chart moved aside covers.
void MoveBeside(detail::TBarLayout& L, const TRect& Chart, int W, int H) {
    if (Chart.IsEmpty()) return;
    TRect& Box = L.Box;
    // How far the title, centred on the bar, reaches past it towards the chart.
    const int TitleOver = std::max(0, (L.TitleWidth - BarThickness + 1) / 2);
    // In 64 bits: a chart zoomed far reaches the ends of the 32-bit range.
    int64_t Shift = 0;
    // A bar at the bottom or right only moves by zero or less, one at the left by zero or more;
    // the min and max with 0 keep the bounds in order in a tiny picture. On the right with W 600,
    // Box.Left 536 and no title, a chart ending at 400 gives -116 and the bar starts at 420; one
    // ending at 100 is held at the middle, 300.
    if (L.Bottom)
        Shift = std::clamp<int64_t>(int64_t{Chart.Bottom} + BarGap - Box.Top,
                                    std::min(0, H / 2 - Box.Top), 0);
    else if (L.Left)
        Shift = std::clamp<int64_t>(int64_t{Chart.Left} - BarGap - TitleOver - Box.Right, 0,
                                    std::max(0, W / 2 - Box.Right));
    else
        Shift = std::clamp<int64_t>(int64_t{Chart.Right} + BarGap + TitleOver - Box.Left,
                                    std::min(0, W / 2 - Box.Left), 0);
    // Both bounds of the clamp are ints, so the narrowing loses nothing.
    const int Moved = static_cast<int>(Shift);
    if (L.Bottom)
        Box.Top += Moved, Box.Bottom += Moved;
    else
        Box.Left += Moved, Box.Right += Moved;
}

}  // namespace

void TPlot3D::TRenderer::DrawColorBar(TCanvas* C) {
    TPlot3D& P = FPlot;
    const double Low = P.FColorScaleLow, High = P.FColorScaleHigh;
    const int W = C->Width(), H = C->Height();
    detail::TBarLayout L = LayOutBar(C, W, H);
    MoveBeside(L, Layout.Covered, W, H);
    const TRect& Box = L.Box;

    const int Strips = std::min(L.Length, MaxStrips);
    C->Pen()->SetStyle(psClear);
    C->Brush()->SetStyle(bsSolid);
    for (int S = 0; S < Strips; ++S) {
        // Each strip ends where the next begins, so there are no gaps or overlaps. With a length
        // of 300 and 256 strips, strip 5 covers pixels 5 to 7, two of them, while strip 0 covers
        // one. The product is taken in 64 bits.
        const int From = int(int64_t{L.Length} * S / Strips);
        const int To = int(int64_t{L.Length} * (S + 1) / Strips);
        // The colour is taken at the strip's middle, so the first and last strips lie half a strip
        // inside the ends of the scale.
        const double Share = (S + 0.5) / Strips;
        C->Brush()->SetColor(P.ValueToColor(Low + Share * (High - Low)));
        C->FillRect(L.Bottom ? TRect{Box.Left + From, Box.Top, Box.Left + To, Box.Bottom}
                             : TRect{Box.Left, Box.Bottom - To, Box.Right, Box.Bottom - From});
    }
    // The frame is drawn after the strips, which would otherwise paint over it.
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetColor(P.FColorZCoords);
    C->Brush()->SetStyle(bsClear);
    C->Rectangle(Box);

    TFont& Font = *C->Font();
    Font.SetSize(LabelSize);
    Font.SetColor(P.FColorZCoords);
    for (const auto& [Value, Text] : L.Ticks) {
        const double Share = ShareOfSpan(Value, Low, High);
        const int Width = C->TextWidth(Text);
        if (L.Bottom) {
            // Length - 1 puts the top of the scale on the bar's last pixel column, Box.Right - 1,
            // and not one beyond it.
            const int X = Box.Left + RoundToInt32(Share * (L.Length - 1));
            C->MoveTo(X, Box.Bottom);
            C->LineTo(X, Box.Bottom + BarTick);
            C->TextOut(X - Width / 2, Box.Bottom + BarTick + Gap / 2, Text);
        } else if (L.Left) {
            // Y grows downwards, so a share of 0 falls on Box.Bottom - 1 and a share of 1 on
            // Box.Top, matching the strips, which are filled from the bottom up.
            const int Y = Box.Bottom - 1 - RoundToInt32(Share * (L.Length - 1));
            C->MoveTo(Box.Left - 1, Y);
            C->LineTo(Box.Left - 1 - BarTick, Y);
            C->TextOut(Box.Left - 1 - BarTick - Gap / 2 - Width, Y - L.LabelHeight / 2, Text);
        } else {
            const int Y = Box.Bottom - 1 - RoundToInt32(Share * (L.Length - 1));
            C->MoveTo(Box.Right, Y);
            C->LineTo(Box.Right + BarTick, Y);
            C->TextOut(Box.Right + BarTick + Gap / 2, Y - L.LabelHeight / 2, Text);
        }
    }
    if (FFigure.BarTitle.empty()) return;
    Font.SetSize(AxisTitleSize);
    const int Center = (Box.Left + Box.Right) / 2;
    const int X = std::clamp(Center - L.TitleWidth / 2, Margin / 2,
                             std::max(W - L.TitleWidth - Margin / 2, 0));
    // Below the labels of a bar at the bottom, above the bar at a side.
    C->TextOut(
        X,
        L.Bottom ? Box.Bottom + BarTick + L.LabelHeight + 2 * Gap : Box.Top - Gap - L.TitleHeight,
        FFigure.BarTitle);
}

TRect TPlot3D::ChartArea() const {
    TRect Area = ClientRect();
    const detail::TFigure& Figure = FRenderer->Figure();
    // Axis titles alone do not shrink the chart's area; TextInside moves them into the picture
    // instead.
    if (Figure.Title.empty() && Figure.BarSide.empty()) return Area;
    // The texts are measured on a canvas of their own, whatever the control's draws with.
    TBitmap Measure;
    Measure.SetLogicalSize(1, 1, 1);
    TCanvas* C = Measure.Canvas();
    if (!Figure.Title.empty()) {
        C->Font()->SetSize(TitleSize);
        C->Font()->SetStyle(TFontStyles{fsBold});
        Area.Top = Margin + C->TextHeight(Figure.Title) + Gap;
    }
    if (!Figure.BarSide.empty()) {
        // Room starts at 0 at the top, so only the other three sides are narrowed and the strip
        // already kept for the title stays.
        const TRect Room = FRenderer->LayOutBar(C, Area.Right, Area.Bottom).Room;
        Area.Left = std::max(Area.Left, Room.Left);
        Area.Right = std::min(Area.Right, Room.Right);
        Area.Bottom = std::min(Area.Bottom, Room.Bottom);
    }
    return Area;
}

}  // namespace qtz
