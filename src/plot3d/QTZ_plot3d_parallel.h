// Runs the plot's per-vertex work over tiles of the grid, and its bands of rows, on this thread
// or on the shared pool that MaxPlotThreads limits.
#pragma once

#include <memory>

namespace qtz::detail {

/// The most rows and columns of one tile.
inline constexpr int TileSize = 64;

/// The thread limit that the text of QTZ_THREADS gives: a whole number clamped to 1..the
/// number of cores the process may run on; without a text, or for any other text, that number.
int ThreadLimitFromText(const char* Text);

/// Work on the tile of rows RowBegin..RowEnd - 1 and columns ColumnBegin..ColumnEnd - 1.
using TTileWork = void (*)(void* Context, int RowBegin, int RowEnd, int ColumnBegin, int ColumnEnd);
/// Work on item Index of ForEachIndex.
using TIndexWork = void (*)(void* Context, int Index);

/// The threads of one paint: those the limit allowed when the paint began, which it keeps to
/// its end. An exception from the work of a call ends the call and reaches its caller.
class TPaintThreads {
public:
    /// With Parallel off, or a limit of 1, every call works on this thread alone.
    explicit TPaintThreads(bool Parallel);

    /// The most threads the calls use at once, this one included.
    int Count() const { return FCount; }
    /// Calls Work once for each tile of a Rows x Columns grid, at most TileSize on each side,
    /// the tiles together covering it once, in no fixed order.
    void ForEachTile(int Rows, int Columns, TTileWork Work, void* Context) const;
    /// Calls Work once for each Index from 0 to Count - 1, in no fixed order.
    void ForEachIndex(int Count, TIndexWork Work, void* Context) const;

    /// ForEachTile with a callable taking (RowBegin, RowEnd, ColumnBegin, ColumnEnd).
    template <typename F>
    void ForEachTile(int Rows, int Columns, F& Work) const {
        ForEachTile(
            Rows, Columns,
            [](void* Context, int RowBegin, int RowEnd, int ColumnBegin, int ColumnEnd) {
                (*static_cast<F*>(Context))(RowBegin, RowEnd, ColumnBegin, ColumnEnd);
            },
            &Work);
    }
    /// ForEachIndex with a callable taking the index.
    template <typename F>
    void ForEachIndex(int Count, F& Work) const {
        ForEachIndex(
            Count, [](void* Context, int Index) { (*static_cast<F*>(Context))(Index); }, &Work);
    }

private:
    std::shared_ptr<void> FArena;  // the pool's arena for the limit; null for this thread alone
    int FCount = 1;
};

}  // namespace qtz::detail
