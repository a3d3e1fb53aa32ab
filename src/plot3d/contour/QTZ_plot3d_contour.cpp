// TPlot3D: contour lines, their settings, the segments of a cell and the lines on the floor.
#include "contour/QTZ_plot3d_contour.h"

#include <charconv>
#include <cmath>

#include "QTZ_plot3d_renderer.h"
#include "qtz/platform/Canvas.h"
#include "qtz/plot3d/QTZ_plot3d.h"

namespace qtz {

namespace {

// The columns of cells one task marks: the strip's columns of values are read whole, in the
// grid's order.
constexpr int StripColumns = 64;

// Where Level lies between the values A and B, as a share of the way from A.
double Crossing(double A, double B, double Level) {
    return (Level - A) / (B - A);
}

bool AllDigits(const std::string& Text) {
    return !Text.empty() &&
           std::all_of(Text.begin(), Text.end(), [](char C) { return C >= '0' && C <= '9'; });
}

}  // namespace

void ParseContourLevels(const std::string& Text, int& Count, std::vector<double>& Given) {
    Count = 0;
    Given.clear();
    if (Text.empty()) return;
    if (AllDigits(Text)) {
        const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Count);
        if (Error != std::errc{} || Count < 1 || Count > MaxContourCount)
            throw EQTZError("The contours \"" + Text + "\" ask for a count of levels outside 1.." +
                            std::to_string(MaxContourCount));
        return;
    }
    const char* At = Text.data();
    const char* const End = Text.data() + Text.size();
    while (true) {
        double Level = 0;
        const auto [Next, Error] = std::from_chars(At, End, Level);
        if (Error != std::errc{} || !std::isfinite(Level) || (Next != End && *Next != ','))
            throw EQTZError("The contours \"" + Text +
                            "\" are neither a count of levels nor levels such as 0.5,1,2");
        Given.push_back(Level);
        if (Next == End) break;
        At = Next + 1;
    }
    std::sort(Given.begin(), Given.end());
    Given.erase(std::unique(Given.begin(), Given.end()), Given.end());
}

std::vector<double> TContourSettings::Levels(double Low, double High) const {
    if (!Given.empty()) return Given;
    std::vector<double> Result;
    const double Step = (High - Low) / (Count + 1);
    if (!(Step > 0) || !std::isfinite(Step)) return Result;
    for (int K = 1; K <= Count; ++K) Result.push_back(Low + K * Step);
    return Result;
}

int CellSegments(const double (&Values)[4], double Level, std::array<TCellPoint, 4>& Ends) {
    // The crossings of the four edges 0-1, 1-2, 2-3 and 3-0, going round the cell.
    std::array<TCellPoint, 4> Cross;
    std::array<bool, 4> Crossed{};
    int Count = 0;
    for (size_t E = 0; E < 4; ++E) {
        const double A = Values[E], B = Values[(E + 1) % 4];
        if ((A > Level) == (B > Level)) continue;
        const double T = Crossing(A, B, Level);
        constexpr std::array<std::array<double, 4>, 4> Edges{
            {{0, 0, 1, 0}, {1, 0, 0, 1}, {1, 1, -1, 0}, {0, 1, 0, -1}}};
        const auto& [U, W, DU, DW] = Edges[E];
        Cross[E] = {U + T * DU, W + T * DW};
        Crossed[E] = true;
        ++Count;
    }
    if (Count == 2) {
        size_t N = 0;
        for (size_t E = 0; E < 4; ++E)
            if (Crossed[E]) Ends[N++] = Cross[E];
        return 1;
    }
    if (Count != 4) return 0;
    // A saddle: corners 0 and 2 lie on one side, 1 and 3 on the other. Where the middle lies
    // with corner 0, the lines cut off corners 1 and 3; otherwise corners 0 and 2.
    const double Mean = (Values[0] + Values[1] + Values[2] + Values[3]) / 4;
    if ((Mean > Level) == (Values[0] > Level))
        Ends = {Cross[0], Cross[1], Cross[2], Cross[3]};
    else
        Ends = {Cross[3], Cross[0], Cross[1], Cross[2]};
    return 2;
}

TContourPass::TContourPass(const TPlot3D& Plot, const TContourSettings& Settings,
                           const TModelFrame& Frame, const detail::TPaintThreads& Threads)
    : FPlot(Plot),
      FFrame(Frame),
      FValues(Plot.DataGrid()->Data()),
      FColumns(Plot.DataGrid()->NrOfColumns()),
      FRows(Plot.DataGrid()->NrOfRows()),
      FLevels(Settings.Levels(Plot.ColorScaleLow(), Plot.ColorScaleHigh())),
      FFloor(Frame.ZStretch() * -150) {
    if (Settings.Count > 1 && FLevels.size() > 1) FReciprocalStep = 1 / (FLevels[1] - FLevels[0]);
    for (double Level : FLevels) {
        FHeights.push_back(Frame.ZStretch() * Plot.ScaleZ(Level));
        FColors.push_back(Settings.ByMap ? Plot.ValueToColor(Level) : Settings.Color);
    }
    const int Columns = std::max(FColumns - 1, 0), Rows = std::max(FRows - 1, 0);
    FCrossed.assign(size_t(Columns) * size_t(Rows), 0);
    if (FLevels.empty()) return;
    auto Mark = [this, Columns](int Strip) {
        const int First = Strip * StripColumns;
        MarkCrossedCells(First, std::min(First + StripColumns, Columns));
    };
    Threads.ForEachIndex((Columns + StripColumns - 1) / StripColumns, Mark);
}

// Inlined into the marking of a tile, which calls it for every vertex.
[[gnu::always_inline]] inline int TContourPass::LevelsBelow(double Value) const {
    if (!std::isfinite(Value)) return -1;
    const int Count = int(FLevels.size());
    if (FReciprocalStep > 0) {
        // Evenly spaced levels: the count their spacing gives, put right where rounding moved
        // it past a level.
        const double Steps = (Value - FLevels[0]) * FReciprocalStep;
        int Below = Steps <= 0 ? 0 : Steps >= Count ? Count : int(Steps) + 1;
        while (Below < Count && FLevels[size_t(Below)] < Value) ++Below;
        while (Below > 0 && !(FLevels[size_t(Below) - 1] < Value)) --Below;
        return Below;
    }
    // A binary search whose steps do not branch on the value.
    const double* First = FLevels.data();
    size_t Left = FLevels.size();
    while (Left > 1) {
        const size_t Half = Left / 2;
        First = First[Half - 1] < Value ? First + Half : First;
        Left -= Half;
    }
    return int(First - FLevels.data()) + (*First < Value ? 1 : 0);
}

void TContourPass::MarkCrossedCells(int ColumnBegin, int ColumnEnd) {
    // A level runs through a cell when more levels lie below its highest corner than below its
    // lowest. The counts of the strip's vertices, column by column as the grid holds them.
    const size_t Rows = size_t(FRows);
    std::vector<int> Below(size_t(ColumnEnd - ColumnBegin + 1) * Rows);
    for (int C = 0; C <= ColumnEnd - ColumnBegin; ++C) {
        const double* Column = FValues + size_t(ColumnBegin + C) * Rows;
        int* Counts = Below.data() + size_t(C) * Rows;
        for (size_t R = 0; R < Rows; ++R) Counts[R] = LevelsBelow(Column[R]);
    }
    const size_t Columns = size_t(FColumns - 1);
    for (size_t R = 0; R + 1 < Rows; ++R) {
        uint8_t* Marks = FCrossed.data() + R * Columns + size_t(ColumnBegin);
        for (int C = 0; C < ColumnEnd - ColumnBegin; ++C) {
            const int* Near = Below.data() + size_t(C) * Rows + R;
            const int* Next = Near + Rows;
            // Not every count the same, and none of a value that is not finite.
            const int Differ = (Near[0] ^ Near[1]) | (Near[0] ^ Next[0]) | (Near[0] ^ Next[1]);
            Marks[C] = (Near[0] | Near[1] | Next[0] | Next[1]) >= 0 && Differ != 0;
        }
    }
}

bool TContourPass::CellValues(int ix, int iy, double (&Values)[4]) const {
    // A handler of a paint that goes cell by cell may have changed the grid since the marks.
    const TMatrix& Grid = *FPlot.DataGrid();
    if (Grid.NrOfColumns() != FColumns || Grid.NrOfRows() != FRows) return false;
    // Column after column, as the grid lays its values out.
    const double* Corner = Grid.Data() + size_t(ix - 1) * size_t(FRows) + size_t(iy - 1);
    const double* Next = Corner + FRows;
    Values[0] = Corner[0];
    Values[1] = Next[0];
    Values[2] = Next[1];
    Values[3] = Corner[1];
    return true;
}

TPoint TContourPass::Screen(int ix, int iy, TCellPoint At, double Height) const {
    const double X0 = FFrame.ColumnX(ix), X1 = FFrame.ColumnX(ix + 1);
    const double Y0 = FFrame.RowY(iy), Y1 = FFrame.RowY(iy + 1);
    return FPlot.ProjectToScreen(X0 + At.U * (X1 - X0), Y0 + At.W * (Y1 - Y0), Height);
}

void DrawCellContours(TCanvas* C, const TContourPass& Pass, int ix, int iy, bool OnFloor) {
    Pass.ForEachSegment(ix, iy, OnFloor, [C](TPoint From, TPoint To, TColor Color) {
        DrawContourSegment(C, From, To, Color);
    });
}

void DrawContourSegment(TCanvas* C, TPoint From, TPoint To, TColor Color) {
    C->Pen()->SetColor(Color);
    C->MoveTo(From.X, From.Y);
    C->LineTo(To.X, To.Y);
}

TCellShape ContourSegmentShape(TPoint From, TPoint To, TColor Color, uint32_t PickId) {
    TCellShape Shape;
    Shape.Quad = {From, To, To, From};
    Shape.Fill = Color;
    Shape.Outline = Color;
    Shape.PickId = PickId;
    return Shape;
}

// --- the renderer's part ---

void TPlot3D::TRenderer::DrawFloorContours(TCanvas* C, const TContourPass& Pass) {
    const int NC = FPlot.FDataGrid->NrOfColumns();
    const int NR = FPlot.FDataGrid->NrOfRows();
    PickNothing();
    const TColor Pen = C->Pen()->Color();
    for (int iy = 1; iy < NR; ++iy)
        for (int ix = 1; ix < NC; ++ix) DrawCellContours(C, Pass, ix, iy, true);
    C->Pen()->SetColor(Pen);
}

// --- the settings ---

const std::string& TPlot3D::Contours() const {
    return FRenderer->Contours.LevelsText;
}

void TPlot3D::SetContours(const std::string& Value) {
    TContourSettings& Contours = FRenderer->Contours;
    if (Value == Contours.LevelsText) return;
    int Count = 0;
    std::vector<double> Given;
    ParseContourLevels(Value, Count, Given);
    Contours.LevelsText = Value;
    Contours.Count = Count;
    Contours.Given = std::move(Given);
    Paint();
}

std::vector<std::string> TPlot3D::ContoursNames() {
    return {"5", "10", "20"};
}

const std::string& TPlot3D::ContoursOn() const {
    return FRenderer->Contours.PlaceName;
}

void TPlot3D::SetContoursOn(const std::string& Value) {
    TContourSettings& Contours = FRenderer->Contours;
    if (Value == Contours.PlaceName) return;
    if (!Value.empty() && Value != "surface" && Value != "floor" && Value != "both")
        throw EQTZError("Contours are drawn on the surface, the floor or both, not \"" + Value +
                        "\"");
    Contours.PlaceName = Value;
    Contours.OnSurface = Value != "floor";
    Contours.OnFloor = Value == "floor" || Value == "both";
    Paint();
}

std::vector<std::string> TPlot3D::ContoursOnNames() {
    return {"surface", "floor", "both"};
}

const std::string& TPlot3D::ContourColor() const {
    return FRenderer->Contours.ColorText;
}

void TPlot3D::SetContourColor(const std::string& Value) {
    TContourSettings& Contours = FRenderer->Contours;
    if (Value == Contours.ColorText) return;
    TColor Color = clBlack;
    const bool ByMap = Value == "map";
    if (!ByMap && !Value.empty() && !StringToColor(Value, Color))
        throw EQTZError("The contour colour \"" + Value +
                        "\" is neither map nor a colour such as clRed or $000000FF");
    Contours.ColorText = Value;
    Contours.ByMap = ByMap;
    Contours.Color = Color;
    Paint();
}

std::vector<std::string> TPlot3D::ContourColorNames() {
    return {"map"};
}

}  // namespace qtz
