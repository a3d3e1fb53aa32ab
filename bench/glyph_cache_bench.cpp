#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "qtz/platform/FontEngine.h"
#include "qtz/platform/Graphics.h"

using namespace qtz;

namespace {

// The resident memory of the process in bytes.
double ResidentBytes() {
    std::ifstream Status("/proc/self/status");
    for (std::string Line; std::getline(Status, Line);)
        if (Line.rfind("VmRSS:", 0) == 0) return std::stod(Line.substr(6)) * 1024;
    return 0;
}

// The UTF-8 text of the code point C, from U+0080 to U+FFFF.
std::string Character(char32_t C) {
    if (C < 0x800)
        return {static_cast<char>(0xC0 | (C >> 6)), static_cast<char>(0x80 | (C & 0x3F))};
    return {static_cast<char>(0xE0 | (C >> 12)), static_cast<char>(0x80 | ((C >> 6) & 0x3F)),
            static_cast<char>(0x80 | (C & 0x3F))};
}

// Measures and draws 3,000 distinct characters from the code point Arg on at size 10000, one
// after the other, and reports how much the process's resident memory grew: from U+4E00 CJK
// ideographs (which the installed fonts may lack), from U+0100 the scripts of Europe and
// beyond.
void BM_DistinctCharactersAtSize10000(benchmark::State& State) {
    TBitmap Bitmap;
    Bitmap.SetSize(200, 200);
    TCanvas* C = Bitmap.Canvas();
    C->Font()->SetSize(10000);
    const double Before = ResidentBytes();
    for (auto _ : State)
        for (int I = 0; I < 3000; ++I) {
            const std::string Text = Character(static_cast<char32_t>(State.range(0) + I));
            benchmark::DoNotOptimize(C->TextWidth(Text));
            C->TextOut(0, 0, Text);
        }
    State.counters["ResidentMB"] = (ResidentBytes() - Before) / (1 << 20);
    State.counters["CacheMB"] =
        static_cast<double>(TFontEngine::Instance().GlyphBytes()) / (1 << 20);
}
BENCHMARK(BM_DistinctCharactersAtSize10000)
    ->Arg(0x4E00)
    ->Arg(0x100)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
