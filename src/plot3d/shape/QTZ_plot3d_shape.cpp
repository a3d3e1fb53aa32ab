// TPlot3D: the shape beside the specified cube, its settings and the frame a paint takes of it;
// the tick labels kept apart and the box's front edges kept off the surface.
#include "shape/QTZ_plot3d_shape.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <numbers>

#include "QTZ_plot3d_renderer.h"

namespace qtz {

namespace {

// Where Coordinate lies on the axis from Low at -150 to High at +150.
double OnAxis(double Coordinate, double Low, double High) {
    // Low may lie above High, since both differences then change sign together: from 10 down to 0,
    // coordinate 10 still gives -150. A coordinate beyond the range is not clamped and lands
    // outside -150..150.
    return -150 + 300 * ((Coordinate - Low) / (High - Low));
}

// +1 where model space runs the way the axis's values rise, -1 where it runs against them.
double RisingSign(double Low, double High) {
    return High > Low ? 1.0 : -1.0;
}

// Throws, naming Lines, for coordinates that cannot place a grid's lines: any not finite, or
// not all rising or all falling.
void CheckCoordinates(const std::vector<double>& Coordinates, const char* Lines) {
    const auto Refuse = [Lines](const char* Problem) {
        throw EQTZError(std::string("The ") + Lines + " coordinates hold " + Problem);
    };
    for (double Coordinate : Coordinates)
        if (!std::isfinite(Coordinate)) Refuse("a coordinate that is not finite");
    // Each step must have the sign of the first one, and equal neighbours give a product of 0 and
    // are refused: 0, 1, 3 passes, while 0, 2, 1 fails at -1 * 2. Lists of none or one skip the
    // loop and pass.
    for (size_t K = 1; K < Coordinates.size(); ++K)
        if (!((Coordinates[K] - Coordinates[K - 1]) * (Coordinates[1] - Coordinates[0]) > 0))
            Refuse("coordinates that neither rise nor fall throughout");
}

// Parses "X:Y:Z" into three finite numbers above 0; false when Text is not so written.
bool ParseAspectRatios(const std::string& Text, std::array<double, 3>& Ratios) {
    const char* At = Text.data();
    const char* const End = Text.data() + Text.size();
    for (size_t K = 0; K < 3; ++K) {
        // The end is tested before the read, and the same expression steps past the colon, so the
        // number must follow directly; from_chars skips no leading blanks.
        if (K > 0 && (At == End || *At++ != ':')) return false;
        const auto [Next, Error] = std::from_chars(At, End, Ratios[K]);
        // from_chars also reads inf and nan, so a successful parse still needs the finite test.
        if (Error != std::errc{} || !std::isfinite(Ratios[K]) || !(Ratios[K] > 0)) return false;
        At = Next;
    }
    // Text left over after the third number makes the whole aspect invalid.
    return At == End;
}

}  // namespace

std::array<double, 3> TPlotShape::BoxStretch(const TPlot3D& Plot) const {
    std::array<double, 3> Sides = Ratios;
    if (Aspect == TAspect::Cube) return {1, 1, 1};
    if (Aspect == TAspect::Data)
        Sides = {std::fabs(Plot.RangeXHigh() - Plot.RangeXLow()),
                 std::fabs(Plot.RangeYHigh() - Plot.RangeYLow()),
                 std::fabs(Plot.RangeZHigh() - Plot.RangeZLow())};
    // Dividing by the longest side shrinks the others and never enlarges the cube: 2:1:1 gives 1,
    // 0.5, 0.5, and data ranges of 10, 5 and 20 give 0.5, 0.25, 1.
    const double Longest = std::max({Sides[0], Sides[1], Sides[2]});
    // A range too wide for a double's difference leaves the cube.
    if (!std::isfinite(Longest)) return {1, 1, 1};
    return {Sides[0] / Longest, Sides[1] / Longest, Sides[2] / Longest};
}

double TPlotShape::ColumnX(const TPlot3D& Plot, int ix, int NC) const {
    // The set coordinates count only while there is one for each column; with any other count the
    // columns are spaced evenly. On a range of 0..10 coordinate 2.5 lies at -75, and an X stretch
    // of 0.5 brings it to -37.5.
    const double X = Columns.size() == size_t(NC)
                         ? OnAxis(Columns[size_t(ix - 1)], Plot.RangeXLow(), Plot.RangeXHigh())
                         : TPlot3D::GridCoordinate(ix, NC, TPlot3D::GridSpacing(NC));
    return BoxStretch(Plot)[0] * X;
}

double TPlotShape::RowY(const TPlot3D& Plot, int iy, int NR) const {
    const double Y = Rows.size() == size_t(NR)
                         ? OnAxis(Rows[size_t(iy - 1)], Plot.RangeYLow(), Plot.RangeYHigh())
                         : TPlot3D::GridCoordinate(iy, NR, TPlot3D::GridSpacing(NR));
    const double Stretched = BoxStretch(Plot)[1] * Y;
    // Mirroring comes last, so set coordinates and evenly spaced rows are turned alike.
    return Peers ? -Stretched : Stretched;
}

// The tables have one slot more than lines, leaving slot 0 unused so that indices from 1 need no
// shift; max keeps a negative count from becoming a huge size. FZScale reads FZStretch, which
// therefore has to stay declared before it in the class.
TModelFrame::TModelFrame(const TPlot3D& Plot, const TPlotShape& Shape, int NC, int NR, uint64_t Id)
    : FColumnX(size_t(std::max(NC, 0)) + 1),
      FRowY(size_t(std::max(NR, 0)) + 1),
      FZStretch(Shape.BoxStretch(Plot)[2]),
      FZScale(FZStretch * Plot.ZNormScale()),
      FId(Id),
      FShades(Shape.Shading) {
    for (int ix = 1; ix <= NC; ++ix) FColumnX[size_t(ix)] = Shape.ColumnX(Plot, ix, NC);
    for (int iy = 1; iy <= NR; ++iy) FRowY[size_t(iy)] = Shape.RowY(Plot, iy, NR);
    // Comparing the two end lines is enough for set coordinates, as CheckCoordinates admits only
    // lists that run one way throughout.
    FColumnsFall = NC > 1 && FColumnX[size_t(NC)] < FColumnX[1];
    FRowsFall = NR > 1 && FRowY[size_t(NR)] < FRowY[1];
    const double Azimuth = Shape.LightAzimuth * std::numbers::pi / 180;
    const double Elevation = Shape.LightElevation * std::numbers::pi / 180;
    // A falling Y range and the peers mirroring each turn Y round, so together they cancel out.
    const double YSign = RisingSign(Plot.RangeYLow(), Plot.RangeYHigh()) * (Shape.Peers ? -1 : 1);
    // The angles refer to the directions in which the data values rise, and the signs carry them
    // into model space. With X and Y rising and no mirroring, azimuth 135 and elevation 45 give
    // about (-0.5, 0.5, 0.707). Sign changes keep the length at 1, which Shade relies on for its
    // cosine.
    FLight = {
        std::cos(Elevation) * std::cos(Azimuth) * RisingSign(Plot.RangeXLow(), Plot.RangeXHigh()),
        std::cos(Elevation) * std::sin(Azimuth) * YSign, std::sin(Elevation)};
}

// The copy carries over the stretch, light, id and running directions; only the line tables are
// replaced.
TModelFrame::TModelFrame(const TModelFrame& Fine, std::span<const int> Columns,
                         std::span<const int> Rows)
    : TModelFrame(Fine) {
    FColumnX.resize(Columns.size() + 1);
    FRowY.resize(Rows.size() + 1);
    // Values are read from Fine because this frame's own table is already cut and being
    // overwritten. Columns 1, 4, 5 fill slots 1, 2, 3.
    for (size_t K = 0; K < Columns.size(); ++K) FColumnX[K + 1] = Fine.FColumnX[size_t(Columns[K])];
    for (size_t K = 0; K < Rows.size(); ++K) FRowY[K + 1] = Fine.FRowY[size_t(Rows[K])];
}

// --- the settings ---

const std::string& TPlot3D::Orientation() const {
    return FRenderer->Shape.OrientationName;
}

void TPlot3D::SetOrientation(const std::string& Value) {
    TPlotShape& Shape = FRenderer->Shape;
    if (Value == Shape.OrientationName) return;
    // An empty name is accepted and acts as classic. The check precedes every assignment, so a
    // refused name leaves the setting as it was.
    if (!Value.empty() && Value != "classic" && Value != "peers")
        throw EQTZError("There is no orientation \"" + Value + "\": it is classic or peers");
    Shape.OrientationName = Value;
    Shape.Peers = Value == "peers";
    Paint();
}

std::vector<std::string> TPlot3D::OrientationNames() {
    return {"classic", "peers"};
}

const std::string& TPlot3D::Aspect() const {
    return FRenderer->Shape.AspectText;
}

void TPlot3D::SetAspect(const std::string& Value) {
    TPlotShape& Shape = FRenderer->Shape;
    if (Value == Shape.AspectText) return;
    // Parsing goes into locals because it can fail halfway: "2:x:1" has already written the 2 when
    // it is refused, and the shape must not keep that.
    std::array<double, 3> Ratios{1, 1, 1};
    TPlotShape::TAspect Aspect = TPlotShape::TAspect::Ratios;
    if (Value.empty() || Value == "cube")
        Aspect = TPlotShape::TAspect::Cube;
    else if (Value == "data")
        Aspect = TPlotShape::TAspect::Data;
    else if (!ParseAspectRatios(Value, Ratios))
        throw EQTZError("The aspect \"" + Value +
                        "\" is none of cube, data and X:Y:Z with three numbers above 0");
    Shape.AspectText = Value;
    Shape.Aspect = Aspect;
    Shape.Ratios = Ratios;
    Paint();
}

// Ratios such as 2:1:1 are accepted too, so this list is not the full set of valid values.
std::vector<std::string> TPlot3D::AspectNames() {
    return {"cube", "data"};
}

const std::vector<double>& TPlot3D::ColumnCoordinates() const {
    return FRenderer->Shape.Columns;
}

void TPlot3D::SetColumnCoordinates(const std::vector<double>& Value) {
    // A throw here keeps the former coordinates. An empty list passes and brings back even
    // spacing; the count is not compared with the grid until ColumnX places a column.
    CheckCoordinates(Value, "column");
    FRenderer->Shape.Columns = Value;
    Paint();
}

const std::vector<double>& TPlot3D::RowCoordinates() const {
    return FRenderer->Shape.Rows;
}

void TPlot3D::SetRowCoordinates(const std::vector<double>& Value) {
    CheckCoordinates(Value, "row");
    FRenderer->Shape.Rows = Value;
    Paint();
}

bool TPlot3D::Shading() const {
    return FRenderer->Shape.Shading;
}

void TPlot3D::SetShading(bool Value) {
    if (Value == FRenderer->Shape.Shading) return;
    FRenderer->Shape.Shading = Value;
    Paint();
}

double TPlot3D::LightAzimuth() const {
    return FRenderer->Shape.LightAzimuth;
}

double TPlot3D::LightElevation() const {
    return FRenderer->Shape.LightElevation;
}

void TPlot3D::SetLight(double Azimuth, double Elevation) {
    TPlotShape& Shape = FRenderer->Shape;
    // As the view's angles: 360 stays, so that both ends of 0..360 are taken as they are.
    if (std::isfinite(Azimuth)) {
        Shape.LightAzimuth = Azimuth;
        if (Azimuth < 0 || Azimuth > 360) {
            // fmod keeps the sign of its argument, hence the added turn: 450 becomes 90, and -90
            // stays -90 until 360 makes it 270.
            Shape.LightAzimuth = std::fmod(Azimuth, 360.0);
            if (Shape.LightAzimuth < 0) Shape.LightAzimuth += 360;
        }
    }
    // Elevation stops at straight up or down instead of wrapping: 100 becomes 90.
    if (std::isfinite(Elevation)) Shape.LightElevation = std::clamp(Elevation, -90.0, 90.0);
    Paint();
}

void TPlot3D::SetLightAzimuth(double Azimuth) {
    // NaN fails SetLight's finite test, which leaves the other angle unchanged.
    SetLight(Azimuth, std::numeric_limits<double>::quiet_NaN());
}

void TPlot3D::SetLightElevation(double Elevation) {
    SetLight(std::numeric_limits<double>::quiet_NaN(), Elevation);
}

// --- the labels and the front edges ---

bool TChartLayout::TakeLabel(const TRect& Box) {
    // Growing the new box alone gives the one pixel gap: beside a label ending at 30, a box
    // starting at 30 is tested from 29 and refused.
    const TRect Apart{Box.Left - 1, Box.Top - 1, Box.Right + 1, Box.Bottom + 1};
    for (const TRect& Drawn : LabelBoxes)
        if (!IntersectRect(Apart, Drawn).IsEmpty()) return false;
    // The box is kept ungrown, or the gap would count twice. Earlier labels win, so the order of
    // calls decides which stay, and a refused label blocks no later one.
    LabelBoxes.push_back(Box);
    return true;
}

void TChartLayout::Cover(const TRect& Box) {
    if (!Covers) return;
    // The first box replaces the empty rectangle, whose own coordinates would otherwise stretch
    // the union. Then 10, 10, 20, 20 joined with 15, 5, 40, 12 gives 10, 5, 40, 20.
    Covered = Covered.IsEmpty()
                  ? Box
                  : TRect{std::min(Covered.Left, Box.Left), std::min(Covered.Top, Box.Top),
                          std::max(Covered.Right, Box.Right), std::max(Covered.Bottom, Box.Bottom)};
}

const std::string& TPlot3D::OverlappingLabels() const {
    return FRenderer->Layout.OverlappingLabelsName;
}

void TPlot3D::SetOverlappingLabels(const std::string& Value) {
    TChartLayout& Layout = FRenderer->Layout;
    if (Value == Layout.OverlappingLabelsName) return;
    if (!Value.empty() && Value != "drawn" && Value != "left-out")
        throw EQTZError("Overlapping labels are drawn or left-out, not \"" + Value + "\"");
    Layout.OverlappingLabelsName = Value;
    // Both the empty name and drawn clear the flag; the name is kept as given for the getter.
    Layout.LabelsApart = Value == "left-out";
    Paint();
}

std::vector<std::string> TPlot3D::OverlappingLabelsNames() {
    return {"drawn", "left-out"};
}

const std::string& TPlot3D::FrontEdges() const {
    return FRenderer->Layout.FrontEdgesName;
}

void TPlot3D::SetFrontEdges(const std::string& Value) {
    TChartLayout& Layout = FRenderer->Layout;
    if (Value == Layout.FrontEdgesName) return;
    // Everything but behind means over, the empty name included, once the check below has refused
    // unknown names.
    const bool Behind = Value == "behind";
    if (!Behind && !Value.empty() && Value != "over")
        throw EQTZError("The front edges are drawn over or behind the surface, not \"" + Value +
                        "\"");
    Layout.FrontEdgesName = Value;
    Layout.EdgesBehind = Behind;
    Paint();
}

std::vector<std::string> TPlot3D::FrontEdgesNames() {
    return {"over", "behind"};
}

}  // namespace qtz
