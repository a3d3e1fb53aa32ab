// The sample plot, resampled to N x N, exported as a picture file of the control's size: SVG
// and PDF through the vector device, PNG for comparison. Each iteration draws the whole plot
// and writes the file; the counter gives the file's size.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/SamplePlot.h"
#include "qtz/plot3d/QTZ_plot3d.h"

using namespace qtz;
namespace fs = std::filesystem;

namespace {

void Export(benchmark::State& State, const std::string& Extension) {
    TPlot3D Plot(nullptr);
    ApplySampleSettings(Plot);
    FillSampleSurface(Plot, static_cast<int>(State.range(0)));
    const fs::path File =
        fs::temp_directory_path() / ("export_bench_" + std::to_string(getpid()) + Extension);
    for (auto _ : State) Plot.Export(File.string(), Plot.Width(), Plot.Height());
    State.counters["file_kB"] = static_cast<double>(fs::file_size(File)) / 1024;
    fs::remove(File);
}

void BM_ExportSvg(benchmark::State& State) {
    Export(State, ".svg");
}
void BM_ExportPdf(benchmark::State& State) {
    Export(State, ".pdf");
}
void BM_ExportPng(benchmark::State& State) {
    Export(State, ".png");
}

}  // namespace

BENCHMARK(BM_ExportSvg)->Arg(40)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportPdf)->Arg(40)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportPng)->Arg(40)->Arg(300)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
