#include <benchmark/benchmark.h>

#include <string>

#include "qtz/controls/QTZ_NumLab.h"
#include "qtz/platform/Controls.h"
#include "qtz/platform/DateTime.h"

using namespace qtz;

namespace {

// One paint of the panel's "Angle X:" label, 133 x 22, onto its parent's surface.
void BM_PanelLabelPaint(benchmark::State& State) {
    TWinControl Panel(nullptr);
    Panel.SetBounds(0, 0, 320, 80);
    TNumLab Lab(nullptr);
    Lab.SetBounds(8, 8, 133, 22);
    Lab.SetLeftText("Angle X:");
    Lab.SetLabelWidth(67);
    Lab.SetLeftSpace(60);
    Lab.SetColorLabBakG(clSilver);
    Lab.SetPrecision(2);
    Lab.SetValue(66);
    Lab.SetParent(&Panel);
    for (auto _ : State) Lab.Repaint();
    Lab.SetParent(nullptr);
}
BENCHMARK(BM_PanelLabelPaint);

// A date-time pattern with a run of Arg letters 'd', formatted as each paint of a date-time
// label formats its pattern.
void BM_FormatDateTimeRun(benchmark::State& State) {
    const std::string Pattern(static_cast<size_t>(State.range(0)), 'd');
    for (auto _ : State) benchmark::DoNotOptimize(FormatDateTime(Pattern, 46378));
}
BENCHMARK(BM_FormatDateTimeRun)->Arg(80000)->Arg(160000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
