// Loading data files: a 1000 x 1000 grid as CSV text (about 10 MB), as a spreadsheet's or R's
// text (semicolons, decimal commas, quoted names) and as .npy, from memory and from a file,
// and handing it to a matrix, bare or with a change handler.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "qtz/io/QTZ_GridFile.h"
#include "qtz/matrix/QTZ_matrix.h"
#include "tests/support/NpyFixture.h"

using namespace qtz;

namespace {

// The shape text in NpyData spells this size out as (1000, 1000), so the two must change together.
constexpr int N = 1000;

// Column first, then row, both counted from 0. Values stay within 1234.5678 either way, so with
// four decimals the longest text is -1234.5678, ten characters, well inside the 32-byte cell
// buffers below.
double Height(int C, int R) {
    return std::sin(C / 37.0) * std::cos(R / 23.0) * 1234.5678;
}

// A header row and column of coordinates, then N x N heights of about nine characters each.
const std::string& CsvText() {
    // Built on the first call and kept until the program ends. The benchmarks call this before
    // their timed loop, so building the text is not measured.
    static const std::string Text = [] {
        std::string Out = "y\\x";
        char Cell[32];
        for (int C = 0; C < N; ++C) {
            Out += ',';
            Out += std::to_string(C);
        }
        Out += '\n';
        for (int R = 0; R < N; ++R) {
            Out += std::to_string(R);
            for (int C = 0; C < N; ++C) {
                std::snprintf(Cell, sizeof Cell, ",%.4f", Height(C, R));
                Out += Cell;
            }
            Out += '\n';
        }
        return Out;
    }();
    return Text;
}

// As R's write.csv2 writes it: quoted names, quoted row numbers, semicolons, decimal commas
// and an NA now and then.
const std::string& SpreadsheetText() {
    static const std::string Text = [] {
        std::string Out = "\"\"";
        char Cell[32];
        for (int C = 0; C < N; ++C) {
            std::snprintf(Cell, sizeof Cell, ";\"V%d\"", C + 1);
            Out += Cell;
        }
        Out += '\n';
        for (int R = 0; R < N; ++R) {
            std::snprintf(Cell, sizeof Cell, "\"%d\"", R + 1);
            Out += Cell;
            for (int C = 0; C < N; ++C) {
                // Row 0 has its NA at columns 0, 97, 194 and so on up to 970; each following row
                // has them one column further left, so they fall in every column.
                if ((C + R) % 97 == 0) {
                    Out += ";NA";
                    continue;
                }
                // In the "C" locale that a program starts in, %.4f prints a point, which strchr
                // needs to find here: ;12.3400 becomes ;12,3400. The semicolon between cells keeps
                // the decimal comma unambiguous.
                std::snprintf(Cell, sizeof Cell, ";%.4f", Height(C, R));
                *std::strchr(Cell, '.') = ',';
                Out += Cell;
            }
            Out += '\n';
        }
        return Out;
    }();
    return Text;
}

// Builds each combination of element type and order once, under a key such as <f8C or <f4F. A
// std::map leaves its elements in place when others are added, so references handed out earlier
// stay valid.
const std::string& NpyData(const std::string& Descr, bool Fortran) {
    static std::map<std::string, std::string> Cache;
    // A new key yields an empty string, which marks an array not built yet.
    std::string& Bytes = Cache[Descr + (Fortran ? "F" : "C")];
    if (Bytes.empty()) {
        TNpyArray Array{Descr, Fortran, "(1000, 1000)", {}};
        Array.Elements.reserve(static_cast<size_t>(N) * N);
        // Both orders describe the same grid. The second element pushed (I = 0, J = 1) is column
        // 0, row 1 in Fortran order, where rows run fastest, and column 1, row 0 in C order, where
        // columns do.
        for (int I = 0; I < N; ++I)
            for (int J = 0; J < N; ++J)
                Array.Elements.push_back(Fortran ? Height(I, J) : Height(J, I));
        Bytes = NpyBytes(Array);
    }
    return Bytes;
}

// A file holding Bytes for the length of one benchmark.
class TTempFile {
public:
    // The process id in the name keeps benchmark runs going on at the same time from sharing a
    // file.
    TTempFile(const std::string& Name, const std::string& Bytes)
        : FPath((std::filesystem::temp_directory_path() /
                 ("io_bench_" + std::to_string(getpid()) + "_" + Name))
                    .string()) {
        // The unnamed stream is closed at the end of this statement, so the bytes are written out
        // before a benchmark opens the path.
        std::ofstream(FPath, std::ios::binary) << Bytes;
    }
    ~TTempFile() { std::filesystem::remove(FPath); }
    const std::string& Path() const { return FPath; }

private:
    std::string FPath;
};

void ReadCsvText(benchmark::State& State) {
    const std::string& Text = CsvText();
    // The returned grid is a temporary, so each iteration also times freeing it.
    for (auto _ : State) benchmark::DoNotOptimize(ReadGridText(Text, "bench.csv").Values.data());
    State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * Text.size()));
}
BENCHMARK(ReadCsvText)->Unit(benchmark::kMillisecond);

void ReadCsvFile(benchmark::State& State) {
    const TTempFile File("grid.csv", CsvText());
    for (auto _ : State) benchmark::DoNotOptimize(ReadGridFile(File.Path()).Values.data());
    State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * CsvText().size()));
}
BENCHMARK(ReadCsvFile)->Unit(benchmark::kMillisecond);

void ReadSpreadsheetText(benchmark::State& State) {
    const std::string& Text = SpreadsheetText();
    for (auto _ : State) benchmark::DoNotOptimize(ReadGridText(Text, "bench.csv").Values.data());
    State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * Text.size()));
}
BENCHMARK(ReadSpreadsheetText)->Unit(benchmark::kMillisecond);

// BENCHMARK_CAPTURE supplies Descr and Fortran, and its second argument ends the reported name, as
// in ReadNpyBytes/f8_C.
void ReadNpyBytes(benchmark::State& State, const char* Descr, bool Fortran) {
    const std::string& Bytes = NpyData(Descr, Fortran);
    for (auto _ : State) benchmark::DoNotOptimize(ReadGridNpy(Bytes, "bench.npy").Values.data());
    State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * Bytes.size()));
}
BENCHMARK_CAPTURE(ReadNpyBytes, f8_C, "<f8", false)->Unit(benchmark::kMillisecond);
// Four bytes an element instead of eight: the same million heights count as about half the bytes,
// so compare times with the other two rather than bytes per second.
BENCHMARK_CAPTURE(ReadNpyBytes, f4_Fortran, "<f4", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadNpyBytes, i8_big_endian, ">i8", false)->Unit(benchmark::kMillisecond);

void ReadNpyFile(benchmark::State& State) {
    const TTempFile File("grid.npy", NpyData("<f8", false));
    for (auto _ : State) benchmark::DoNotOptimize(ReadGridFile(File.Path()).Values.data());
    State.SetBytesProcessed(
        static_cast<int64_t>(State.iterations() * NpyData("<f8", false).size()));
}
BENCHMARK(ReadNpyFile)->Unit(benchmark::kMillisecond);

void FillMatrixFromGrid(benchmark::State& State) {
    const TGridData Grid = ReadGridNpy(NpyData("<f8", false), "bench.npy");
    TMatrix Matrix(nullptr);
    // The matrix outlives the iterations, so from the second one on it is refilled at a size it
    // already has.
    for (auto _ : State) {
        FillMatrix(Grid, Matrix);
        // Matrix indices start at 1, so this reads the last element.
        benchmark::DoNotOptimize(Matrix.Element(N, N));
    }
}
BENCHMARK(FillMatrixFromGrid)->Unit(benchmark::kMillisecond);

// As above, into a matrix whose OnChange runs a trivial handler, standing for the plot's.
void FillMatrixWithHandler(benchmark::State& State) {
    const TGridData Grid = ReadGridNpy(NpyData("<f8", false), "bench.npy");
    TMatrix Matrix(nullptr);
    long Changes = 0;
    Matrix.OnChange = [&Changes](TObject*) { ++Changes; };
    for (auto _ : State) {
        FillMatrix(Grid, Matrix);
        benchmark::DoNotOptimize(Matrix.Element(N, N));
    }
    // Using the count after the loop keeps the handler's work from being optimized away.
    benchmark::DoNotOptimize(Changes);
}
BENCHMARK(FillMatrixWithHandler)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
