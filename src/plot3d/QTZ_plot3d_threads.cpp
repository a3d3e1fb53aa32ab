// The shared pool of the plots' paints and its thread limit.
#include "qtz/plot3d/QTZ_plot3d_threads.h"

#include <tbb/blocked_range.h>
#include <tbb/blocked_range2d.h>
#include <tbb/info.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

#include "QTZ_plot3d_parallel.h"
#include "QTZ_plot3d_tsan.h"

namespace qtz {

namespace {

using detail::TileSize;

int CoreCount() {
    return std::max(1, tbb::info::default_concurrency());
}

int ClampToCores(int Count) {
    return std::clamp(Count, 1, CoreCount());
}

// The limit and the arena that keeps to it; a paint holds on to the arena it started with.
struct TPool {
    std::mutex Lock;
    int Limit = detail::ThreadLimitFromText(std::getenv("QTZ_THREADS"));
    std::shared_ptr<tbb::task_arena> Arena;
};

TPool& Pool() {
    // Never destroyed: a paint on another thread may still run while the process exits.
    static TPool* const Instance = new TPool;
    return *Instance;
}

std::shared_ptr<tbb::task_arena> ArenaForPaint() {
    TPool& P = Pool();
    const std::lock_guard Guard(P.Lock);
    if (P.Limit < 2) return nullptr;
    if (!P.Arena) P.Arena = std::make_shared<tbb::task_arena>(P.Limit);
    return P.Arena;
}

}  // namespace

void SetMaxPlotThreads(int Count) {
    TPool& P = Pool();
    const std::lock_guard Guard(P.Lock);
    const int Limit = ClampToCores(Count);
    if (Limit == P.Limit) return;
    P.Limit = Limit;
    P.Arena.reset();
}

int MaxPlotThreads() {
    TPool& P = Pool();
    const std::lock_guard Guard(P.Lock);
    return P.Limit;
}

namespace detail {

int ThreadLimitFromText(const char* Text) {
    if (!Text) return CoreCount();
    const char* End = Text + std::strlen(Text);
    int Count = 0;
    const auto [Stop, Error] = std::from_chars(Text, End, Count);
    if (Error != std::errc{} || Stop != End || Stop == Text) return CoreCount();
    return ClampToCores(Count);
}

TPaintThreads::TPaintThreads(bool Parallel) {
    std::shared_ptr<tbb::task_arena> Arena = Parallel ? ArenaForPaint() : nullptr;
    if (!Arena) return;
    FCount = Arena->max_concurrency();
    FArena = std::move(Arena);
}

namespace {

// The body of a parallel_for. The pool copies it for each piece it splits off, on one thread,
// and hands the copy to the thread that runs the piece through queues ThreadSanitizer does not
// see; the copy is handed over with it.
template <typename TRange, typename TBody>
class THandedBody {
public:
    explicit THandedBody(const TBody& Body) : FBody(Body) {}
    THandedBody(const THandedBody& Other) : FBody(Other.FBody) { HandOver(this); }
    THandedBody& operator=(const THandedBody&) = delete;
    void operator()(const TRange& Piece) const {
        TakeOver(this);
        FBody(Piece);
    }

private:
    TBody FBody;
};

// Calls Body on each piece of Range in Arena, no piece larger than Range's grain, and tells
// ThreadSanitizer that the pieces come after this call's start and before its return.
template <typename TRange, typename TBody>
void ForEachPiece(tbb::task_arena& Arena, const TRange& Range, const TBody& Body) {
    char Token = 0;
    HandOver(&Token);
    const auto Work = [&](const TRange& Piece) {
        TakeOver(&Token);
        Body(Piece);
        HandOver(&Token);
    };
    Arena.execute([&] {
        tbb::parallel_for(Range, THandedBody<TRange, decltype(Work)>(Work),
                          tbb::simple_partitioner());
    });
    TakeOver(&Token);
}

}  // namespace

void TPaintThreads::ForEachTile(int Rows, int Columns, TTileWork Work, void* Context) const {
    auto* Arena = static_cast<tbb::task_arena*>(FArena.get());
    if (!Arena) {
        for (int Row = 0; Row < Rows; Row += TileSize)
            for (int Column = 0; Column < Columns; Column += TileSize)
                Work(Context, Row, std::min(Rows, Row + TileSize), Column,
                     std::min(Columns, Column + TileSize));
        return;
    }
    // Tiles no larger than TileSize, which the work may rely on.
    ForEachPiece(*Arena, tbb::blocked_range2d<int>(0, Rows, TileSize, 0, Columns, TileSize),
                 [&](const tbb::blocked_range2d<int>& Tile) {
                     Work(Context, Tile.rows().begin(), Tile.rows().end(), Tile.cols().begin(),
                          Tile.cols().end());
                 });
}

void TPaintThreads::ForEachIndex(int Count, TIndexWork Work, void* Context) const {
    auto* Arena = static_cast<tbb::task_arena*>(FArena.get());
    if (!Arena) {
        for (int Index = 0; Index < Count; ++Index) Work(Context, Index);
        return;
    }
    ForEachPiece(*Arena, tbb::blocked_range<int>(0, Count, 1),
                 [&](const tbb::blocked_range<int>& Items) {
                     for (int Index = Items.begin(); Index < Items.end(); ++Index)
                         Work(Context, Index);
                 });
}

}  // namespace detail

}  // namespace qtz
