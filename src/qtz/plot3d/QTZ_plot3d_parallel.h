// Runs the plot's per-vertex work over tiles of the grid, and its bands of rows, on this thread
// or on the shared pool that MaxPlotThreads limits.
#pragma once

namespace qtz::detail {

/// The most rows and columns of one tile.
inline constexpr int TileSize = 64;

/// The thread limit that the text of QTZ_THREADS gives: a whole number clamped to 1..the
/// number of cores the process may run on; without a text, or for any other text, that number.
int ThreadLimitFromText(const char* Text);

/// Work on the tile of rows RowBegin..RowEnd - 1 and columns ColumnBegin..ColumnEnd - 1.
using TTileWork = void (*)(void* Context, int RowBegin, int RowEnd, int ColumnBegin, int ColumnEnd);

/// Calls Work once for each tile of a Rows x Columns grid, at most TileSize on each side, the
/// tiles together covering it once;
/// with Parallel on up to MaxPlotThreads threads at once, in no fixed order. An exception from
/// Work ends the calls and reaches the caller.
void ForEachTile(int Rows, int Columns, bool Parallel, TTileWork Work, void* Context);

/// ForEachTile with a callable taking (RowBegin, RowEnd, ColumnBegin, ColumnEnd).
template <typename F>
void ForEachTile(int Rows, int Columns, bool Parallel, F& Work) {
    ForEachTile(
        Rows, Columns, Parallel,
        [](void* Context, int RowBegin, int RowEnd, int ColumnBegin, int ColumnEnd) {
            (*static_cast<F*>(Context))(RowBegin, RowEnd, ColumnBegin, ColumnEnd);
        },
        &Work);
}

/// Work on item Index of ForEachIndex.
using TIndexWork = void (*)(void* Context, int Index);

/// Calls Work once for each Index from 0 to Count - 1, on up to MaxPlotThreads threads at once,
/// in no fixed order. An exception from Work ends the calls and reaches the caller.
void ForEachIndex(int Count, TIndexWork Work, void* Context);

/// ForEachIndex with a callable taking the index.
template <typename F>
void ForEachIndex(int Count, F& Work) {
    ForEachIndex(
        Count, [](void* Context, int Index) { (*static_cast<F*>(Context))(Index); }, &Work);
}

}  // namespace qtz::detail
