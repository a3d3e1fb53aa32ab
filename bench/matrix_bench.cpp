// Filling a 1000 x 1000 matrix from values held column after column or row after row: element
// by element (a Resize, then SetElement walking the values in their order) and at once with
// SetElements, into a bare matrix and into one whose OnChange runs a trivial handler, standing
// for the plot's on its data grid.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "qtz/matrix/QTZ_matrix.h"

using namespace qtz;

namespace {

constexpr int N = 1000;

const std::vector<double>& Values(TElementOrder Order) {
    static const auto Make = [](TElementOrder In) {
        std::vector<double> Out;
        Out.reserve(static_cast<size_t>(N) * N);
        for (int Outer = 1; Outer <= N; ++Outer)
            for (int Inner = 1; Inner <= N; ++Inner) {
                const int Column = In == eoColumns ? Outer : Inner;
                const int Row = In == eoColumns ? Inner : Outer;
                Out.push_back(std::sin(Column / 37.0) * std::cos(Row / 23.0));
            }
        return Out;
    };
    static const std::vector<double> Columns = Make(eoColumns), Rows = Make(eoRows);
    return Order == eoColumns ? Columns : Rows;
}

// A 1000 x 1000 matrix, with a handler that counts its changes when asked for one.
struct TFilled {
    TMatrix Matrix{nullptr};
    long Changes = 0;
    explicit TFilled(bool WithHandler) {
        Matrix.Resize(N, N);
        if (WithHandler) Matrix.OnChange = [this](TObject*) { ++Changes; };
    }
};

TElementOrder OrderOf(const benchmark::State& State) {
    return State.range(0) != 0 ? eoRows : eoColumns;
}

// Arguments: 1 for values row after row, 1 for a handler.
void BM_FillByElement(benchmark::State& State) {
    const TElementOrder Order = OrderOf(State);
    const double* Value = Values(Order).data();
    TFilled Filled(State.range(1) != 0);
    for (auto _ : State) {
        Filled.Matrix.Resize(N, N);
        size_t I = 0;
        for (int Outer = 1; Outer <= N; ++Outer)
            for (int Inner = 1; Inner <= N; ++Inner) {
                if (Order == eoColumns)
                    Filled.Matrix.SetElement(Outer, Inner, Value[I++]);
                else
                    Filled.Matrix.SetElement(Inner, Outer, Value[I++]);
            }
        benchmark::DoNotOptimize(Filled.Matrix.Data());
    }
    benchmark::DoNotOptimize(Filled.Changes);
}
BENCHMARK(BM_FillByElement)
    ->ArgNames({"rows", "handler"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// Arguments: 1 for values row after row, 1 for a handler, 1 for a matrix of 1 x 1 before
// each set (a new store each time) instead of one that has the size already.
void BM_SetElements(benchmark::State& State) {
    const TElementOrder Order = OrderOf(State);
    const std::vector<double>& Source = Values(Order);
    const bool NewSize = State.range(2) != 0;
    TFilled Filled(State.range(1) != 0);
    for (auto _ : State) {
        if (NewSize) Filled.Matrix.Resize(1, 1);
        Filled.Matrix.SetElements(N, N, Source, Order);
        benchmark::DoNotOptimize(Filled.Matrix.Data());
    }
    benchmark::DoNotOptimize(Filled.Changes);
}
BENCHMARK(BM_SetElements)
    ->ArgNames({"rows", "handler", "new_size"})
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
