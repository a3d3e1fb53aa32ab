// Drawing costs of the bitmap canvas at the sizes a plot paint uses.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "qtz/platform/Graphics.h"

using namespace qtz;

namespace {

constexpr int PlotWidth = 701;
constexpr int PlotHeight = 605;

void FillBitmapWithRectangle(benchmark::State& State) {
    TBitmap Bitmap;
    Bitmap.SetSize(PlotWidth, PlotHeight);
    TCanvas* C = Bitmap.Canvas();
    C->Pen()->SetColor(clSilver);
    C->Brush()->SetColor(clSilver);
    for (auto _ : State) {
        C->Rectangle(0, 0, PlotWidth, PlotHeight);
        // Reading a pixel back inside the loop keeps the drawing observable, so the compiler
        // cannot drop it.
        benchmark::DoNotOptimize(Bitmap.ScanLine(0)[0]);
    }
}
BENCHMARK(FillBitmapWithRectangle);

// The 1,521 cells of a 40 x 40 grid, slightly sheared like a turned surface, about 12 px each.
std::vector<std::array<TPoint, 4>> GridCells() {
    // Neighbouring cells compute their common corners here from the same indices, so they share
    // edges without gaps. Vertex(0, 0) is (60, 70) and Vertex(39, 39) is (645, 422), while
    // Vertex(39, 0) is (528, -8), just above the bitmap's top edge.
    const auto Vertex = [](int IX, int IY) {
        return Point(60 + IX * 12 + IY * 3, 70 + IY * 11 - IX * 2 + (IX * IY) % 5);
    };
    std::vector<std::array<TPoint, 4>> Cells;
    // Indices stop at 38 because each cell also takes the vertex one further on. Its corners are
    // listed in order round the cell, so the outline does not cross itself.
    for (int IY = 0; IY < 39; ++IY)
        for (int IX = 0; IX < 39; ++IX)
            Cells.push_back(
                {Vertex(IX, IY), Vertex(IX + 1, IY), Vertex(IX + 1, IY + 1), Vertex(IX, IY + 1)});
    return Cells;
}

void DrawGridOfPolygons(benchmark::State& State) {
    TBitmap Bitmap;
    Bitmap.SetSize(PlotWidth, PlotHeight);
    TCanvas* C = Bitmap.Canvas();
    const auto Cells = GridCells();
    C->Pen()->SetColor(clBlack);
    for (auto _ : State) {
        // Restarting the count gives every iteration the same colours.
        int K = 0;
        for (const auto& Cell : Cells) {
            // The factor runs 1 to 6 and then 0, so consecutive cells differ in colour; the
            // largest product, 0x102030 * 6 = 0x60C120, stays within 24 bits.
            C->Brush()->SetColor(0x102030 * (++K % 7));
            C->Polygon(Cell);
        }
        benchmark::DoNotOptimize(Bitmap.ScanLine(300)[300]);
    }
    State.counters["polygons"] = static_cast<double>(Cells.size());
}
BENCHMARK(DrawGridOfPolygons);

void DrawTickLabels(benchmark::State& State) {
    TBitmap Bitmap;
    Bitmap.SetSize(PlotWidth, PlotHeight);
    TCanvas* C = Bitmap.Canvas();
    C->Font()->SetSize(8);
    C->Brush()->SetStyle(bsClear);
    std::vector<std::string> Labels;
    for (int I = 0; I < 20; ++I) {
        char Text[16];
        // Twenty values spread evenly from -1.00 to 15.00, so the text is at most five characters
        // long.
        std::snprintf(Text, sizeof Text, "%.2f", -1.0 + I * 16.0 / 19);
        Labels.push_back(Text);
    }
    for (auto _ : State) {
        int Y = 20;
        for (const std::string& Label : Labels) {
            // Subtracting the measured width makes each label end at x = 40, so the timing covers
            // measuring as well as drawing. Y runs from 20 to 495, inside the bitmap.
            C->TextOut(40 - C->TextWidth(Label), Y, Label);
            Y += 25;
        }
        benchmark::DoNotOptimize(Bitmap.ScanLine(20)[20]);
    }
}
BENCHMARK(DrawTickLabels);

}  // namespace

BENCHMARK_MAIN();
