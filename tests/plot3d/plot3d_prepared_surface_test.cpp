// The surface painted without per-cell handlers: projected, numbered and coloured ahead of the
// drawing, on one thread or several, it gives exactly what the cell-by-cell painting gives and
// what the plain formulas say.
#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>
#include <vector>

#include "QTZ_plot3d_parallel.h"
#include "qtz/plot3d/QTZ_plot3d.h"
#include "qtz/plot3d/QTZ_plot3d_threads.h"

using namespace qtz;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// --- the plain formulas, written out as they are specified ---

int32_t PlainRound(double Value) {
    if (std::isnan(Value)) return 0;
    const double Rounded = std::nearbyint(Value);
    if (Rounded >= 2147483647.0) return INT32_MAX;
    if (Rounded <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(Rounded);
}

TPoint PlainProjection(const TPlot3D& Plot, int ix, int iy) {
    const int NC = Plot.DataGrid()->NrOfColumns(), NR = Plot.DataGrid()->NrOfRows();
    const double X = Plot.ScaleFactX() * (300.0 / (NC - 1) * (ix - NC / 2.0 - 0.5));
    const double Y = Plot.ScaleFactY() * (300.0 / (NR - 1) * (iy - NR / 2.0 - 0.5));
    const double Z = Plot.ScaleFactZ() *
                     (Plot.ZNormScale() * Plot.DataGrid()->Element(ix, iy) + Plot.ZNormOffset());
    auto Screen = [&](int Row, int Centre) {
        return PlainRound(
            Plot.Magnification() *
                (Plot.RotMat(Row, 1) * X + Plot.RotMat(Row, 2) * Y + Plot.RotMat(Row, 3) * Z) +
            Centre);
    };
    return {Screen(1, Plot.CentX()), Screen(2, Plot.CentY())};
}

TColor PlainColor(const TPlot3D& Plot, double Value) {
    const double Low = Plot.ColorScaleLow(), High = Plot.ColorScaleHigh();
    double v = Value;
    if (!(v >= Low)) v = Low;
    if (v > High) v = High;
    const double Span = High - Low;
    const double t = std::isinf(Span) ? (v / 2 - Low / 2) / (High / 2 - Low / 2) : (v - Low) / Span;
    if (const TColorMap* Map = FindColorMap(Plot.ColorMap())) {
        const std::array<double, 3> Channels = Map->Channels(t);
        return PlainRound(Channels[0]) | PlainRound(Channels[1]) << 8 |
               PlainRound(Channels[2]) << 16;
    }
    TColor A = Plot.ColorLow(), B = Plot.ColorHigh();
    double f = t;
    if (Plot.ColorCodingMode() == ccmThreeColors) {
        if (t >= 0.5) {
            A = Plot.ColorMid();
            f = 2 * (t - 0.5);
        } else {
            B = Plot.ColorMid();
            f = 2 * t;
        }
    }
    TColor Result = 0;
    for (int Shift : {0, 8, 16}) {
        const int a = (static_cast<uint32_t>(A) >> Shift) & 0xFF;
        const int b = (static_cast<uint32_t>(B) >> Shift) & 0xFF;
        Result |= static_cast<TColor>((PlainRound(f * (b - a) + a) & 0xFF) << Shift);
    }
    return Result;
}

// The colour of cell (ix, iy), or -1 for a hole.
int64_t PlainCellColor(const TPlot3D& Plot, int ix, int iy) {
    const TMatrix* Grid = Plot.DataGrid();
    const double v[4] = {Grid->Element(ix, iy), Grid->Element(ix + 1, iy),
                         Grid->Element(ix + 1, iy + 1), Grid->Element(ix, iy + 1)};
    double Maximum = v[0], Sum = 0;
    for (double Value : v) {
        if (!std::isfinite(Value)) return -1;
        if (Value > Maximum) Maximum = Value;
        Sum += Value;
    }
    return PlainColor(Plot, Plot.ColorCodeAvg() ? Sum / 4 : Maximum);
}

// The numbers the cells leave at their corners, written cell by cell in painter's order.
std::vector<int32_t> PlainDrawOrder(const TPlot3D& Plot) {
    const int NC = Plot.DataGrid()->NrOfColumns(), NR = Plot.DataGrid()->NrOfRows();
    std::vector<int32_t> Order(size_t(NC) * NR);
    for (int m = 1; m <= NR - 1; ++m)
        for (int n = 1; n <= NC - 1; ++n) {
            const int iy = Plot.RowPassUpward() ? m : NR - m;
            const int ix = Plot.ColumnPassUpward() ? n : NC - n;
            for (int dy : {0, 1})
                for (int dx : {0, 1})
                    Order[size_t(ix + dx - 1) * NR + (iy + dy - 1)] = (m - 1 + dy) * NC + n + dx;
        }
    return Order;
}

// --- one paint's results ---

struct TPicture {
    std::vector<uint32_t> Pixels;
    std::vector<int32_t> ScreenX, ScreenY, DrawOrder;
    std::vector<int64_t> CellColors;  // by cell, row after row; -1 where none was reported
    std::vector<int64_t> Picked;      // the cell the pointer finds at each pixel, 0 for none
    bool operator==(const TPicture&) const = default;
};

std::vector<uint32_t> Pixels(const TPlot3D& Plot) {
    const TBitmap* Bitmap = Plot.OffscreenBitmap();
    std::vector<uint32_t> All;
    for (int Row = 0; Row < Bitmap->Height(); ++Row)
        All.insert(All.end(), Bitmap->ScanLine(Row), Bitmap->ScanLine(Row) + Bitmap->Width());
    return All;
}

std::vector<int32_t> Elements(const TIntMatrix& M) {
    return {M.Data(), M.Data() + size_t(M.NrOfColumns()) * M.NrOfRows()};
}

// Paints once and keeps the picture, the vertex records and the cell colours, reported by
// OnCellColor or, with Observed, by an OnBeforeRenderPolygon handler that changes nothing.
TPicture PaintAndRecord(TPlot3D& Plot, bool Observed) {
    const int NC = Plot.DataGrid()->NrOfColumns(), NR = Plot.DataGrid()->NrOfRows();
    TPicture P;
    P.CellColors.assign(size_t(NC - 1) * (NR - 1), -1);
    auto Report = [&P, NC](int CellX, int CellY, TColor Color) {
        P.CellColors[size_t(CellY - 1) * (NC - 1) + (CellX - 1)] = Color;
    };
    Plot.OnCellColor = nullptr;
    Plot.OnBeforeRenderPolygon = nullptr;
    if (Observed)
        Plot.OnBeforeRenderPolygon = [&](TObject*, TCanvas*&, bool&, int CellX, int CellY, TQuad,
                                         TColor& Color) { Report(CellX, CellY, Color); };
    else
        Plot.OnCellColor = [&](TObject*, int CellX, int CellY, TColor& Color) {
            Report(CellX, CellY, Color);
        };
    Plot.Paint();
    Plot.OnCellColor = nullptr;
    Plot.OnBeforeRenderPolygon = nullptr;
    P.Pixels = Pixels(Plot);
    P.ScreenX = Elements(*Plot.VertexScreenX());
    P.ScreenY = Elements(*Plot.VertexScreenY());
    P.DrawOrder = Elements(*Plot.CellDrawOrder());
    for (int Y = 0; Y < Plot.Height(); ++Y)
        for (int X = 0; X < Plot.Width(); ++X) {
            int CellX = 0, CellY = 0;
            Plot.CellAt(X, Y, CellX, CellY);
            P.Picked.push_back(int64_t{CellY} * NC + CellX);
        }
    return P;
}

// Random heights around the colour scale, with holes of each kind.
void FillRandom(TPlot3D& Plot, int Columns, int Rows, unsigned Seed) {
    std::mt19937 Random(Seed);
    std::uniform_real_distribution<double> Height(-3, 17);
    std::uniform_int_distribution<int> Hole(0, 99);
    TMatrix* Grid = Plot.DataGrid();
    Grid->Resize(Columns, Rows);
    for (int ix = 1; ix <= Columns; ++ix)
        for (int iy = 1; iy <= Rows; ++iy) {
            const int H = Hole(Random);
            Grid->SetElement(ix, iy, H == 0 ? NaN : H == 1 ? Inf : H == 2 ? -Inf : Height(Random));
        }
}

// Gentle waves over the colour scale, with a hole of each kind.
void FillSmooth(TPlot3D& Plot, int Columns, int Rows) {
    TMatrix* Grid = Plot.DataGrid();
    Grid->Resize(Columns, Rows);
    for (int ix = 1; ix <= Columns; ++ix)
        for (int iy = 1; iy <= Rows; ++iy)
            Grid->SetElement(ix, iy, 6 + 5 * std::sin(ix * 0.05) * std::cos(iy * 0.07));
    Grid->SetElement(Columns / 3, Rows / 2, NaN);
    Grid->SetElement(Columns / 2, Rows / 3, Inf);
    Grid->SetElement(2 * Columns / 3, 2 * Rows / 3, -Inf);
}

// The smooth surface with noise of up to 5% of its height span either way, as measured data
// looks, its Z range and colour scale fitted to the finite heights: nearly every cell becomes a
// sliver a pixel wide over many rows.
void FillRough(TPlot3D& Plot, int Columns, int Rows, unsigned Seed) {
    FillSmooth(Plot, Columns, Rows);
    TMatrix* Grid = Plot.DataGrid();
    std::mt19937 Random(Seed);
    std::uniform_real_distribution<double> Noise(-0.5, 0.5);  // 5% of the span of 10
    double Low = Inf, High = -Inf;
    for (int ix = 1; ix <= Columns; ++ix)
        for (int iy = 1; iy <= Rows; ++iy) {
            const double Value = Grid->Element(ix, iy) + Noise(Random);
            Grid->SetElement(ix, iy, Value);
            if (std::isfinite(Value)) {
                Low = std::min(Low, Value);
                High = std::max(High, Value);
            }
        }
    Plot.SetRangeZ(Low, High);
    Plot.SetColorScale(Low, High);
}

struct TCase {
    int Columns, Rows;
    double ViewAngleX, ViewAngleZ, Magnification;
    double PixelRatio = 1;
    bool Smooth = false;  // a smooth surface, whose runs of cells each span a few rows
    bool Rough = false;   // the smooth surface with noise, its Z range fitted (FillRough)
};

// Grid shapes from one cell to past the size that goes onto several threads, seen with each of
// the four pass directions, some magnified beyond the control's edges; smooth surfaces too,
// whose bands pass over most cells, two of them at pixel ratios above 1; and rough surfaces at
// pixel ratios 1, 1.5 and 2, whose cells are slivers across many rows.
constexpr TCase Cases[] = {
    {2, 2, 60, 15, 1},
    {3, 7, 66, 135, 1},
    {17, 5, 60, 200, 2},
    {5, 17, 60, 300, 1},
    {64, 65, 240, 15, 1},
    {40, 40, 66, 135, 3},
    {130, 70, 60, 200, 1},
    {257, 200, 60, 15, 1},
    {60, 50, 66, 135, 4},
    {90, 120, 60, 300, 1},
    {201, 260, 240, 200, 1},
    {1, 30, 60, 15, 1},
    {1000, 41, 66, 135, 1},
    {37, 1000, 240, 15, 2},
    {150, 120, 66, 135, 1, 1.5, true},
    {130, 160, 60, 200, 1.5, 2, true},
    {300, 280, 60, 15, 1, 1, true},
    {400, 300, 66, 135, 1, 1, false, true},
    {300, 350, 60, 200, 1, 1.5, false, true},
    {350, 300, 66, 135, 1.5, 2, false, true},
};

// The case's plot, its settings varied with Index: every mesh kind, with and without the mesh,
// two and three colours, the maximum or the mean.
void Configure(TPlot3D& Plot, const TCase& Case, int Index) {
    Plot.SuppressPaint(true);
    Plot.SetBounds(0, 0, 320, 260);
    Plot.SetPixelRatio(Case.PixelRatio);
    Plot.SetCentX(160);
    Plot.SetCentY(130);
    Plot.SetColorScaleHigh(14);
    Plot.SetColorScaleLow(-1);
    Plot.SetRangeZLow(-5);
    Plot.SetRangeZHigh(15);
    Plot.SetMagnification(0.6 * Case.Magnification);
    Plot.SetViewAngleX(Case.ViewAngleX);
    Plot.SetViewAngleZ(Case.ViewAngleZ);
    Plot.SetMeshKind(static_cast<TMeshKind>(Index % 5));
    Plot.SetMeshVisible(Index / 5 % 2 == 0);
    Plot.SetColorCodingMode(Index % 2 ? ccmThreeColors : ccmTwoColors);
    Plot.SetColorCodeAvg(Index / 2 % 2 == 1);
    Plot.SetColorLow(0x2040C0);
    Plot.SetColorMid(0x10F080);
    Plot.SetColorHigh(0xF0A010);
    if (Case.Rough)
        FillRough(Plot, Case.Columns, Case.Rows, 1000u + Index);
    else if (Case.Smooth)
        FillSmooth(Plot, Case.Columns, Case.Rows);
    else
        FillRandom(Plot, Case.Columns, Case.Rows, 1000u + Index);
    Plot.SuppressPaint(false);
}

// The shape's settings, each away from its default, over the case's grid: the rows mirrored,
// the box stretched, the columns at uneven coordinates on a reversed axis, and the cells shaded.
void Shape(TPlot3D& Plot, const TCase& Case) {
    Plot.SuppressPaint(true);
    Plot.SetOrientation("peers");
    Plot.SetAspect("2:1:0.5");
    Plot.SetRangeX(Case.Columns * Case.Columns, 0);
    std::vector<double> Columns;
    for (int ix = 1; ix <= Case.Columns; ++ix) Columns.push_back(double(ix) * ix);
    Plot.SetColumnCoordinates(Columns);
    Plot.SetShading(true);
    Plot.SetLight(200, 30);
    Plot.SuppressPaint(false);
}

struct ThreadLimit : ::testing::Test {
    const int Before = MaxPlotThreads();
    void TearDown() override { SetMaxPlotThreads(Before); }
    static int Cores() {
        cpu_set_t Set;
        CPU_ZERO(&Set);
        sched_getaffinity(0, sizeof Set, &Set);
        return CPU_COUNT(&Set);
    }
};

}  // namespace

// --- the arithmetic ---

TEST(PlotRounding, RoundsAsNearbyintAndSaturates) {
    std::vector<double> Values = {0.5,
                                  1.5,
                                  2.5,
                                  -0.5,
                                  -1.5,
                                  -2.5,
                                  0.49999999999999994,
                                  -0.0,
                                  1e-300,
                                  2147483646.5,
                                  2147483647.0,
                                  2147483647.4,
                                  2147483647.5,
                                  2147483648.0,
                                  -2147483647.5,
                                  -2147483648.0,
                                  -2147483648.5,
                                  -2147483649.0,
                                  1e300,
                                  -1e300,
                                  Inf,
                                  -Inf,
                                  NaN};
    std::mt19937_64 Random(7);
    std::uniform_real_distribution<double> Wide(-3e9, 3e9), Narrow(-1000, 1000);
    for (int k = 0; k < 20000; ++k) Values.push_back(k % 2 ? Wide(Random) : Narrow(Random));
    for (int k = -2000; k <= 2000; ++k) Values.push_back(k + 0.5);
    for (double Value : Values) EXPECT_EQ(RoundToInt32(Value), PlainRound(Value)) << Value;
}

TEST(PlotColors, EveryModeMatchesThePlainFormulaAtRoundingTiesAndEnds) {
    TPlot3D Plot(nullptr);
    Plot.SuppressPaint(true);
    Plot.SetBounds(0, 0, 160, 120);  // the colours are what counts, not the pixels
    const struct {
        double Low, High;
        TColor ColorLow, ColorMid, ColorHigh;
        int Steps = 1020;  // the values lie at every step of 1/Steps of the span, and around
    } Scales[] = {
        {0, 100, 0x000000, 0x808080, 0xFF0000},             // channel ties at odd steps of 1/510
        {-1, 14, clFuchsia, clWhite, clYellow},             // the sample window's
        {-0.3, 0.7, 0x0A141E, 0xFDFEFF, 0x01F203},          // spans that are no power of two
        {-1.5e308, 1.5e308, 0x000000, 0x7F7F7F, 0xFFFFFF},  // a span beyond the doubles
        {1e-310, 3e-310, 0x102030, 0x405060, 0xF0E0D0},     // a span whose reciprocal overflows
        // Ties at odd steps of 1/256, shares that binary fractions of the scale meet exactly.
        {0, 3, 0x000000, 0x000040, 0x000080, 512},
        {-7, 5, 0x800000, 0x008000, 0x000080, 512},
    };
    for (const auto& Scale : Scales) {
        Plot.SetColorScaleHigh(1.7e308);
        Plot.SetColorScaleLow(Scale.Low);
        Plot.SetColorScaleHigh(Scale.High);
        Plot.SetColorLow(Scale.ColorLow);
        Plot.SetColorMid(Scale.ColorMid);
        Plot.SetColorHigh(Scale.ColorHigh);
        const double Span = Scale.High / 2 - Scale.Low / 2;
        // Every step of the span, where the channel blends meet .5, and a few ulps around.
        std::vector<double> Values = {NaN, Inf, -Inf, Scale.Low, Scale.High, -1e308, 1e308};
        for (int k = -4; k <= Scale.Steps + 4; ++k) {
            const double v = Scale.Low + 2 * Span * (k / double(Scale.Steps));
            double Above = v, Below = v;
            Values.push_back(v);
            for (int Ulp = 0; Ulp < 3; ++Ulp) {
                Above = std::nextafter(Above, Inf);
                Below = std::nextafter(Below, -Inf);
                Values.insert(Values.end(), {Above, Below});
            }
        }
        // A grid two rows high, the values rising from column to column, so that each is the
        // maximum of a cell and the mean of each two neighbours that of another.
        std::sort(Values.begin() + 3, Values.end());
        std::rotate(Values.begin(), Values.begin() + 3, Values.end());
        Plot.DataGrid()->Resize(static_cast<int>(Values.size()), 2);
        for (size_t k = 0; k < Values.size(); ++k)
            for (int Row : {1, 2}) Plot.DataGrid()->SetElement(int(k) + 1, Row, Values[k]);
        for (TColorCodingMode Mode : {ccmTwoColors, ccmThreeColors})
            for (bool Average : {false, true}) {
                Plot.SetColorCodingMode(Mode);
                Plot.SetColorCodeAvg(Average);
                for (double Value : Values)
                    ASSERT_EQ(Plot.ValueToColor(Value), PlainColor(Plot, Value))
                        << Value << " from " << Scale.Low << " to " << Scale.High;
                for (bool Observed : {false, true}) {
                    SCOPED_TRACE(Observed ? "cell by cell" : "prepared");
                    Plot.SuppressPaint(false);
                    const TPicture P = PaintAndRecord(Plot, Observed);
                    Plot.SuppressPaint(true);
                    const int NC = Plot.DataGrid()->NrOfColumns();
                    for (int iy = 1; iy < Plot.DataGrid()->NrOfRows(); ++iy)
                        for (int ix = 1; ix < NC; ++ix)
                            ASSERT_EQ(P.CellColors[size_t(iy - 1) * (NC - 1) + (ix - 1)],
                                      PlainCellColor(Plot, ix, iy))
                                << "cell " << ix << ", " << iy;
                }
            }
    }
}

// --- the surface ---

TEST(PreparedSurface, RecordsWhatThePlainFormulasGive) {
    for (int Index = 0; Index < int(std::size(Cases)); ++Index) {
        const TCase& Case = Cases[Index];
        SCOPED_TRACE(::testing::Message() << "case " << Index);
        TPlot3D Plot(nullptr);
        Configure(Plot, Case, Index);
        const TPicture P = PaintAndRecord(Plot, false);
        const int NC = Case.Columns, NR = Case.Rows;
        if (NC < 2 || NR < 2) {
            EXPECT_EQ(P.ScreenX, std::vector<int32_t>(size_t(NC) * NR, 0));
            continue;
        }
        EXPECT_EQ(P.DrawOrder, PlainDrawOrder(Plot));
        for (int ix = 1; ix <= NC; ++ix)
            for (int iy = 1; iy <= NR; ++iy) {
                const TPoint Expected = PlainProjection(Plot, ix, iy);
                ASSERT_EQ(P.ScreenX[size_t(ix - 1) * NR + (iy - 1)], Expected.X)
                    << ix << ", " << iy;
                ASSERT_EQ(P.ScreenY[size_t(ix - 1) * NR + (iy - 1)], Expected.Y)
                    << ix << ", " << iy;
            }
        for (int iy = 1; iy < NR; ++iy)
            for (int ix = 1; ix < NC; ++ix)
                ASSERT_EQ(P.CellColors[size_t(iy - 1) * (NC - 1) + (ix - 1)],
                          PlainCellColor(Plot, ix, iy))
                    << ix << ", " << iy;
    }
}

TEST_F(ThreadLimit, PreparedSurfaceOnAnyThreadCountEqualsTheCellByCellPainting) {
    for (int Index = 0; Index < int(std::size(Cases)); ++Index) {
        SCOPED_TRACE(::testing::Message() << "case " << Index);
        TPlot3D Plot(nullptr);
        Configure(Plot, Cases[Index], Index);
        const TPicture CellByCell = PaintAndRecord(Plot, true);
        for (int Threads : {1, 2, Cores()}) {
            SetMaxPlotThreads(Threads);
            // So that nothing is left from the paint before; a grid without cells records none.
            if (Cases[Index].Columns > 1 && Cases[Index].Rows > 1)
                for (TIntMatrix* M :
                     {Plot.VertexScreenX(), Plot.VertexScreenY(), Plot.CellDrawOrder()})
                    std::fill_n(M->Data(), size_t(M->NrOfColumns()) * M->NrOfRows(), -1);
            EXPECT_TRUE(PaintAndRecord(Plot, false) == CellByCell) << Threads << " threads";
        }
    }
}

TEST_F(ThreadLimit, PreparedSurfaceEqualsTheCellByCellPaintingInAnyShape) {
    for (int Index : {1, 5, 7, 10, 14}) {
        SCOPED_TRACE(::testing::Message() << "case " << Index);
        TPlot3D Plot(nullptr);
        Configure(Plot, Cases[Index], Index);
        Shape(Plot, Cases[Index]);
        const TPicture CellByCell = PaintAndRecord(Plot, true);
        for (int Threads : {1, Cores()}) {
            SetMaxPlotThreads(Threads);
            EXPECT_TRUE(PaintAndRecord(Plot, false) == CellByCell) << Threads << " threads";
        }
    }
}

TEST(PlotColors, CellsAfterANestedPaintWithOtherColoursKeepThePaintsOwn) {
    TPlot3D Plot(nullptr);
    Configure(Plot, {30, 20, 66, 135, 1}, 0);
    // A handler on the draw order keeps the cells in order; once, it paints the plot anew in
    // another colour and puts the colour back without a paint.
    bool Nested = false, Done = false;
    Plot.CellDrawOrder()->OnChange = [&](TObject*) {
        if (Done) return;
        Done = Nested = true;
        const TColor High = Plot.ColorHigh();
        Plot.SetColorHigh(0x00FF00);
        Plot.SuppressPaint(true);
        Plot.SetColorHigh(High);
        Nested = false;
    };
    int Cells = 0, Mismatches = 0;
    Plot.OnCellColor = [&](TObject*, int CellX, int CellY, TColor& Color) {
        if (Nested) return;
        ++Cells;
        Mismatches += Color != PlainCellColor(Plot, CellX, CellY);
    };
    Plot.Paint();
    EXPECT_TRUE(Done);
    EXPECT_GT(Cells, 400);
    EXPECT_EQ(Mismatches, 0);
}

// Halfway through a paint the render handler changes one colour setting, holding back the paint
// that would follow; every cell after it takes its colour from the new setting.
TEST(PlotColors, CellsAfterAHandlerChangesAColourSettingFollowIt) {
    const struct {
        const char* Name;
        void (*Change)(TPlot3D&);
    } Changes[] = {
        {"low colour", [](TPlot3D& P) { P.SetColorLow(0xFF0000); }},
        {"middle colour", [](TPlot3D& P) { P.SetColorMid(0xFF00FF); }},
        {"high colour", [](TPlot3D& P) { P.SetColorHigh(0x00FFFF); }},
        {"scale low", [](TPlot3D& P) { P.SetColorScaleLow(5); }},
        {"scale high", [](TPlot3D& P) { P.SetColorScaleHigh(8); }},
        {"coding mode", [](TPlot3D& P) { P.SetColorCodingMode(ccmTwoColors); }},
        {"colour map", [](TPlot3D& P) { P.SetColorMap("gray"); }},
    };
    constexpr TCase Case{30, 20, 66, 135, 1};
    for (const auto& Change : Changes) {
        SCOPED_TRACE(Change.Name);
        TPlot3D Plot(nullptr), Unchanged(nullptr);
        Configure(Plot, Case, 1);  // three colours
        Configure(Unchanged, Case, 1);
        int Cells = 0, Mismatches = 0, Recoloured = 0;
        Plot.OnBeforeRenderPolygon = [&](TObject*, TCanvas*&, bool&, int CellX, int CellY, TQuad,
                                         TColor& Color) {
            if (++Cells == 250) {  // this cell's colour is the old setting's
                Plot.SuppressPaint(true);
                return Change.Change(Plot);
            }
            Mismatches += Color != PlainCellColor(Plot, CellX, CellY);
            Recoloured += Color != PlainCellColor(Unchanged, CellX, CellY);
        };
        Plot.Paint();
        EXPECT_GT(Cells, 400);
        EXPECT_EQ(Mismatches, 0);
        EXPECT_GT(Recoloured, 0);
    }
}

// Halfway through each paint a handler turns the view, which paints the plot anew at once; the
// paint then goes on in the new view. The handler sits before a cell, or on the vertex record,
// where it runs in the middle of a row.
TEST(CellByCellSurface, ProjectsWhatItReachesAfterAHandlerTurnsTheViewInThatView) {
    for (bool OnVertex : {false, true}) {
        SCOPED_TRACE(OnVertex ? "on the vertex record" : "before a cell");
        TPlot3D Plot(nullptr);
        Configure(Plot, {30, 20, 66, 135, 1}, 0);
        const int NC = Plot.DataGrid()->NrOfColumns(), NR = Plot.DataGrid()->NrOfRows();
        double TurnTo = 0;
        auto Turn = [&] {
            const double Angle = TurnTo;
            TurnTo = 0;
            Plot.SetViewAngleZ(Angle);
        };
        Plot.OnBeforeRenderPolygon = [&](TObject*, TCanvas*&, bool&, int, int CellY, TQuad,
                                         TColor&) {
            if (!OnVertex && TurnTo != 0 && CellY == NR / 2) Turn();
        };
        int Records = 0;
        Plot.VertexScreenY()->OnChange = [&](TObject*) {
            if (OnVertex && TurnTo != 0 && ++Records == NC * NR / 2 + NC / 2) Turn();
        };
        for (const auto& [Start, End] : {std::pair{100.0, 200.0}, std::pair{45.0, 300.0}}) {
            TurnTo = End;
            Records = 0;
            Plot.SetViewAngleZ(Start);
            ASSERT_EQ(Plot.ViewAngleZ(), End);
            for (int ix = 1; ix <= NC; ++ix)
                for (int iy = 1; iy <= NR; ++iy) {
                    const TPoint Expected = PlainProjection(Plot, ix, iy);
                    ASSERT_EQ(Plot.VertexScreenX()->Element(ix, iy), Expected.X)
                        << ix << ", " << iy;
                    ASSERT_EQ(Plot.VertexScreenY()->Element(ix, iy), Expected.Y)
                        << ix << ", " << iy;
                }
        }
    }
}

// --- the recolour event ---

TEST(CellColorEvent, RecoloursAsTheRenderHandlerDoesAndComesBeforeIt) {
    TPlot3D Plot(nullptr);
    Configure(Plot, {30, 20, 66, 135, 1}, 0);
    const std::vector<uint32_t> Plain = PaintAndRecord(Plot, false).Pixels;
    // The sample window's cell cursor: a column and a row of cells in blue.
    auto Cursor = [](int CellX, int CellY, TColor& Color) {
        if (CellX == 7 || CellY == 11) Color = clBlue;
    };
    Plot.OnBeforeRenderPolygon = [&](TObject*, TCanvas*&, bool&, int CellX, int CellY, TQuad,
                                     TColor& Color) { Cursor(CellX, CellY, Color); };
    Plot.Paint();
    const std::vector<uint32_t> ByRenderHandler = Pixels(Plot);

    Plot.OnBeforeRenderPolygon = nullptr;
    Plot.OnCellColor = [&](TObject*, int CellX, int CellY, TColor& Color) {
        Cursor(CellX, CellY, Color);
    };
    Plot.Paint();
    EXPECT_EQ(Pixels(Plot), ByRenderHandler);
    EXPECT_NE(Pixels(Plot), Plain);

    int Calls = 0, Mismatches = 0;
    Plot.OnBeforeRenderPolygon = [&](TObject*, TCanvas*&, bool&, int CellX, int CellY, TQuad,
                                     TColor& Color) {
        ++Calls;
        TColor Expected = static_cast<TColor>(PlainCellColor(Plot, CellX, CellY));
        Cursor(CellX, CellY, Expected);
        Mismatches += Color != Expected;
    };
    Plot.Paint();
    EXPECT_GT(Calls, 0);
    EXPECT_EQ(Mismatches, 0);
}

TEST_F(ThreadLimit, AnExceptionFromTheRecolourEventEndsThePaintAndTheNextOneIsWhole) {
    TPlot3D Plot(nullptr);
    Configure(Plot, Cases[7], 7);
    const TPicture Whole = PaintAndRecord(Plot, false);
    for (int Threads : {1, Cores()}) {
        SetMaxPlotThreads(Threads);
        Plot.OnCellColor = [](TObject*, int CellX, int CellY, TColor&) {
            if (CellX >= 100 && CellY >= 100) throw std::runtime_error("no colour");
        };
        EXPECT_THROW(Plot.Paint(), std::runtime_error) << Threads << " threads";
        Plot.OnCellColor = nullptr;
        EXPECT_TRUE(PaintAndRecord(Plot, false) == Whole) << Threads << " threads";
    }
}

// --- vertex matrices an application changed ---

TEST(PreparedSurface, VertexMatricesOfAnotherSizeTakeOnlyTheirOwnElements) {
    TPlot3D Plot(nullptr);
    Configure(Plot, Cases[7], 7);
    const TPicture Whole = PaintAndRecord(Plot, false);
    for (TIntMatrix* M : {Plot.VertexScreenX(), Plot.VertexScreenY(), Plot.CellDrawOrder()})
        M->Resize(30, 500);
    const TPicture Narrow = PaintAndRecord(Plot, false);
    EXPECT_EQ(Narrow.Pixels, Whole.Pixels);
    EXPECT_EQ(Narrow.CellColors, Whole.CellColors);
    const int NR = Cases[7].Rows;
    for (int ix = 1; ix <= 30; ++ix)
        for (int iy = 1; iy <= 500; ++iy) {
            const size_t At = size_t(ix - 1) * 500 + (iy - 1);
            const size_t Was = size_t(ix - 1) * NR + (iy - 1);
            ASSERT_EQ(Narrow.ScreenX[At], iy <= NR ? Whole.ScreenX[Was] : 0) << ix << ", " << iy;
            ASSERT_EQ(Narrow.DrawOrder[At], iy <= NR ? Whole.DrawOrder[Was] : 0)
                << ix << ", " << iy;
        }
}

// --- the thread limit ---

TEST_F(ThreadLimit, IsClampedToOneAndTheCores) {
    const struct {
        int Asked, Expected;
    } Limits[] = {{1, 1},
                  {0, 1},
                  {-7, 1},
                  {INT_MIN, 1},
                  {Cores(), Cores()},
                  {Cores() + 1, Cores()},
                  {INT_MAX, Cores()},
                  {2, std::min(2, Cores())}};
    for (const auto& L : Limits) {
        SetMaxPlotThreads(L.Asked);
        EXPECT_EQ(MaxPlotThreads(), L.Expected) << L.Asked;
    }
}

TEST_F(ThreadLimit, EnvironmentTextGivesAClampedWholeNumberOrTheCores) {
    const struct {
        const char* Text;
        int Expected;
    } Texts[] = {{"1", 1},
                 {"2", std::min(2, Cores())},
                 {"0", 1},
                 {"-3", 1},
                 {"100000", Cores()},
                 {"99999999999", Cores()},
                 {"", Cores()},
                 {"four", Cores()},
                 {"3 ", Cores()},
                 {" 3", Cores()},
                 {"2.5", Cores()},
                 {nullptr, Cores()}};
    for (const auto& T : Texts)
        EXPECT_EQ(detail::ThreadLimitFromText(T.Text), T.Expected) << (T.Text ? T.Text : "none");
}
