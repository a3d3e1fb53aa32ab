#include "RasterDevice.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <utility>

#include "qtz/platform/FontEngine.h"
#include "qtz/platform/Raster.h"

namespace qtz {

namespace {

using int128 = __int128;

// floor(A / B) for B > 0; 128-bit division only for values that need it, as it is slow.
int64_t FloorDiv(int128 A, int64_t B) {
    if (A >= INT64_MIN && A <= INT64_MAX) {
        const int64_t Narrow = static_cast<int64_t>(A);
        const int64_t Q = Narrow / B;
        return Q - (Narrow % B != 0 && Narrow < 0);
    }
    const int128 Q = A / B;
    return static_cast<int64_t>(Q - (A % B != 0 && A < 0));
}

// Walks a line along its major axis u: Length steps from U0 in direction StepU, the minor
// coordinate at step t being V0 + t * DV / Length rounded, halves down. Calls Plot(u, v)
// for the steps inside ULow..UHigh-1 and VLow..VHigh-1; never visits a u outside the clip.
template <typename TPlot>
void WalkLine(int64_t U0, int64_t StepU, int64_t Length, int64_t V0, int64_t DV, int64_t ULow,
              int64_t UHigh, int64_t VLow, int64_t VHigh, TPlot Plot) {
    int64_t First = StepU > 0 ? ULow - U0 : U0 - (UHigh - 1);
    int64_t Last = StepU > 0 ? UHigh - 1 - U0 : U0 - ULow;
    First = std::max<int64_t>(First, 0);
    Last = std::min(Last, Length - 1);
    if (First > Last) return;
    if (DV == 0 && (V0 < VLow || V0 >= VHigh)) return;

    // Minor offset ceil((2 t DV - Length) / (2 Length)), kept as Quotient + Rest / Divisor.
    const int64_t Divisor = 2 * Length;
    const int64_t Step = 2 * DV;  // |Step| <= Divisor
    const int128 Start = int128{2} * First * DV - Length;
    int64_t Quotient = FloorDiv(Start, Divisor);
    int64_t Rest = static_cast<int64_t>(Start - int128{Quotient} * Divisor);
    for (int64_t T = First; T <= Last; ++T) {
        const int64_t V = V0 + Quotient + (Rest != 0);
        if (V >= VLow && V < VHigh)
            Plot(U0 + StepU * T, V);
        else if ((DV > 0 && V >= VHigh) || (DV < 0 && V < VLow))
            break;  // moving away from the clip for good
        Rest += Step;
        if (Rest >= Divisor) {
            Rest -= Divisor;
            ++Quotient;
        } else if (Rest < 0) {
            Rest += Divisor;
            --Quotient;
        }
    }
}

// Positions the edge on Row: the crossing column ceil(x - 1/2) at the row's centre line
// y = Row + 1/2 is ceil(A / (4 DY)) with A = (2 X0 - 1) 2 DY + (4 (Row - Y0) + 2) DX.
void StartEdge(TRasterDevice::TEdge& E, int64_t Row) {
    E.Divisor = 4 * E.DY;
    const int128 A = int128{2 * E.X0 - 1} * (2 * E.DY) + int128{4 * (Row - E.Y0) + 2} * E.DX;
    E.Quotient = FloorDiv(A, E.Divisor);
    E.Rest = static_cast<int64_t>(A - int128{E.Quotient} * E.Divisor);
    E.StepQuotient = FloorDiv(4 * E.DX, E.Divisor);
    E.StepRest = 4 * E.DX - E.StepQuotient * E.Divisor;
}

void StepEdge(TRasterDevice::TEdge& E) {
    E.Quotient += E.StepQuotient;
    E.Rest += E.StepRest;
    if (E.Rest >= E.Divisor) {
        E.Rest -= E.Divisor;
        ++E.Quotient;
    }
}

int64_t Crossing(const TRasterDevice::TEdge& E) {
    return E.Quotient + (E.Rest != 0);
}

// An edge of a small polygon, positioned on its first row inside the clip and stepped down
// in 32 bits; its crossing columns are those StartEdge and StepEdge give.
struct TSmallEdge {
    int32_t First;  // first row inside the clip
    int32_t End;    // first row below the edge or the clip
    int32_t Quotient, Rest, Divisor, StepQuotient, StepRest;

    int32_t Crossing() const { return Quotient + (Rest != 0); }
    // Hands the position on to the edge this is a copy of; field by field, which is cheaper
    // than a copy of the whole.
    void MoveTo(TSmallEdge& Original) const {
        Original.Quotient = Quotient;
        Original.Rest = Rest;
    }
    // Without a branch: the carry comes and goes with the slope's fraction, which no branch
    // predictor follows.
    void Step() {
        Rest += StepRest;
        const int32_t Carry = -static_cast<int32_t>(Rest >= Divisor);
        Rest -= Divisor & Carry;
        Quotient += StepQuotient - Carry;
    }
};

// Upper above Lower, the edge reaching into the rows of Clip. The crossing on row y is
// StartEdge's ceil(A / (4 DY)) written as X0 + ceil(N / (2 DY)), N = (2 (y - Y0) + 1) DX - DY,
// which grows by 2 DX a row; on the edge's own top row N = DX - DY needs no division of its own.
void StartSmallEdge(TSmallEdge& E, TPoint Upper, TPoint Lower, const TRect& Clip) {
    const int32_t DX = Lower.X - Upper.X;
    const int32_t DY = Lower.Y - Upper.Y;
    // floor(DX / DY) and the rest; edges steeper than diagonal, the most common, need no
    // division.
    int32_t Step, Left;
    if (DX >= 0 && DX < DY) {
        Step = 0;
        Left = DX;
    } else if (DX < 0 && -DX <= DY) {
        Step = -1;
        Left = DX + DY;
    } else {
        Step = DX / DY;
        Left = DX % DY;
        if (Left < 0) {
            --Step;
            Left += DY;
        }
    }
    E.First = std::max(Upper.Y, Clip.Top);
    E.End = std::min(Lower.Y, Clip.Bottom);
    E.Divisor = 2 * DY;
    E.StepQuotient = Step;
    E.StepRest = 2 * Left;
    if (E.First == Upper.Y) {
        // N = (Step - 1) DY + Left.
        const bool Odd = (Step & 1) != 0;
        E.Quotient = Upper.X + (Odd ? (Step - 1) / 2 : Step / 2 - 1);
        E.Rest = Odd ? Left : DY + Left;
    } else {
        const int64_t N = (2 * (int64_t{E.First} - Upper.Y) + 1) * DX - DY;
        const int64_t Quotient = FloorDiv(N, E.Divisor);
        E.Quotient = static_cast<int32_t>(Upper.X + Quotient);
        E.Rest = static_cast<int32_t>(N - Quotient * E.Divisor);
    }
}

// The rows of a band crossed by the same two edges: the span between them on each row. Within
// the clip's columns, as the edges of most polygons are, the spans need no clipping.
template <bool WithinColumns>
[[gnu::always_inline]] inline void FillPairBand(TSmallEdge& A, TSmallEdge& B, TSpanBlitter& Blitter,
                                                int32_t Row, int32_t Rows, uint32_t Pixel) {
    // Stepped in local copies, which the pixel stores cannot alias.
    TSmallEdge First = A, Second = B;
    const int32_t End = Row + Rows;
    if (WithinColumns && (Blitter.RecordsId() || !Blitter.PickIds())) {
        // The blitter's fields held in locals too, so that they are not loaded again after
        // every store.
        const ptrdiff_t Stride = Blitter.Stride();
        uint32_t* const Pixels = Blitter.Pixels();
        uint32_t* const Ids = Blitter.PickIds();
        const uint32_t Id = Blitter.PickId();
        for (ptrdiff_t Offset = Row * Stride; Row < End; ++Row, Offset += Stride) {
            int32_t From = First.Crossing(), To = Second.Crossing();
            if (From > To) std::swap(From, To);
            if (From < To) {
                const size_t Count = static_cast<size_t>(To - From);
                if (Ids)
                    TSpanBlitter::FillPixelsAndIds(Pixels + Offset + From, Ids + Offset + From,
                                                   Count, Pixel, Id);
                else
                    TSpanBlitter::FillPixels(Pixels + Offset + From, Count, Pixel);
            }
            First.Step();
            Second.Step();
        }
    }
    for (; Row < End; ++Row) {
        int32_t From = First.Crossing(), To = Second.Crossing();
        if (From > To) std::swap(From, To);
        Blitter.FillClippedRow(Row, From, To, Pixel);
        First.Step();
        Second.Step();
    }
    First.MoveTo(A);
    Second.MoveTo(B);
}

// FillPairBand, with or without clipping the spans as the whole polygon needs.
void FillPairBand(TSmallEdge& A, TSmallEdge& B, TSpanBlitter& Blitter, int32_t Row, int32_t Rows,
                  uint32_t Pixel, bool WithinColumns) {
    if (WithinColumns)
        FillPairBand<true>(A, B, Blitter, Row, Rows, Pixel);
    else
        FillPairBand<false>(A, B, Blitter, Row, Rows, Pixel);
}

// Rows of a band crossed by the same edges, which may swap places within it: alternate
// spans between the sorted crossings.
void FillBand(std::span<TSmallEdge*> Active, TSpanBlitter& Blitter, int32_t Row, int32_t Rows,
              uint32_t Pixel) {
    int32_t Crossings[TRasterDevice::MaxSmallPolygon];
    for (const int32_t End = Row + Rows; Row < End; ++Row) {
        for (size_t K = 0; K < Active.size(); ++K) {
            const int32_t X = Active[K]->Crossing();
            size_t J = K;
            for (; J > 0 && Crossings[J - 1] > X; --J) Crossings[J] = Crossings[J - 1];
            Crossings[J] = X;
            Active[K]->Step();
        }
        for (size_t K = 0; K + 1 < Active.size(); K += 2)
            Blitter.FillClippedRow(Row, Crossings[K], Crossings[K + 1], Pixel);
    }
}

// Few enough vertices, all near enough, for FillSmallPolygon.
bool IsSmallPolygon(std::span<const TPoint> Points) {
    constexpr int32_t Limit = TRasterDevice::SmallCoordinateLimit;
    if (Points.size() > TRasterDevice::MaxSmallPolygon) return false;
    for (TPoint P : Points)
        if (P.X <= -Limit || P.X >= Limit || P.Y <= -Limit || P.Y >= Limit) return false;
    return true;
}

uint32_t BlendPixel(uint32_t Under, uint32_t Over, uint32_t Alpha) {
    const auto Channel = [&](int Shift) {
        const uint32_t U = (Under >> Shift) & 0xFF;
        const uint32_t O = (Over >> Shift) & 0xFF;
        return ((O * Alpha + U * (255 - Alpha) + 127) / 255) << Shift;
    };
    return 0xFF000000u | Channel(16) | Channel(8) | Channel(0);
}

// Bresenham on pixel offsets with the error E = 2 t |DV| - Length - 2 Length |v(t) - V0|: a
// minor step is taken when E turns positive. Lines running towards smaller minor coordinates
// start E one higher, so that they step on a tie as well: halves go to the smaller coordinate,
// as in WalkLine. Both ends lie inside the clip, and so every pixel between them.
void LineInside(TSpanBlitter& Blitter, TPoint From, TPoint To, uint32_t Pixel) {
    const int32_t DX = To.X - From.X;
    const int32_t DY = To.Y - From.Y;
    const bool XMajor = std::abs(DX) >= std::abs(DY);
    const int32_t Length = XMajor ? std::abs(DX) : std::abs(DY);
    const int32_t Minor = XMajor ? DY : DX;
    const ptrdiff_t Stride = Blitter.Stride();
    const ptrdiff_t StepX = DX > 0 ? 1 : -1;
    const ptrdiff_t StepY = DY > 0 ? Stride : -Stride;
    const ptrdiff_t MajorStep = XMajor ? StepX : StepY;
    const ptrdiff_t MinorStep = XMajor ? StepY : StepX;
    const int32_t Rise = 2 * std::abs(Minor);
    const int32_t Run = 2 * Length;
    int32_t E = -Length + (Minor < 0);
    ptrdiff_t Offset = From.Y * Stride + From.X;
    // The blitter's fields held in locals, which the stores cannot alias: as SetInside writes.
    uint32_t* const Pixels = Blitter.Pixels();
    uint32_t* const Ids = Blitter.PickIds();
    const uint32_t Id = Blitter.PickId();
    const auto Walk = [&](auto Set) {
        int32_t T = 0;
        // At most half as steep as its major axis, a line takes no two minor steps in a row:
        // two pixels a turn, and only one test of E on which the next turn waits.
        if (2 * Rise <= Run)
            for (; T + 2 <= Length; T += 2) {
                const bool First = E + Rise > 0, Either = E + 2 * Rise > 0;
                Set(Offset);
                Offset += MajorStep + (First ? MinorStep : 0);
                Set(Offset);
                Offset += MajorStep + (Either && !First ? MinorStep : 0);
                E += 2 * Rise - (Either ? Run : 0);
            }
        for (; T < Length; ++T) {
            Set(Offset);
            Offset += MajorStep;
            E += Rise;
            const bool Carry = E > 0;
            Offset += Carry ? MinorStep : 0;
            E -= Carry ? Run : 0;
        }
    };
    if (Ids)
        Walk([=](ptrdiff_t At) {
            Pixels[At] = Pixel;
            Ids[At] = Id;
        });
    else
        Walk([=](ptrdiff_t At) { Pixels[At] = Pixel; });
}

// A thick line lays Thick pixels across its major axis at each step, from the walked pixel
// towards larger coordinates.
void LineGeneral(TSpanBlitter& Blitter, TPoint From, TPoint To, uint32_t Pixel, int32_t Thick) {
    const TRect& C = Blitter.Clip();
    const int64_t DX = int64_t{To.X} - From.X;
    const int64_t DY = int64_t{To.Y} - From.Y;
    if (DX == 0 && DY == 0) return;
    const ptrdiff_t Stride = Blitter.Stride();
    // WalkLine keeps the pixels of one pixel wide lines inside the clip.
    if (Thick == 1 && std::abs(DX) >= std::abs(DY)) {
        WalkLine(From.X, DX > 0 ? 1 : -1, std::abs(DX), From.Y, DY, C.Left, C.Right, C.Top,
                 C.Bottom, [&](int64_t X, int64_t Y) { Blitter.SetInside(Y * Stride + X, Pixel); });
    } else if (Thick == 1) {
        WalkLine(From.Y, DY > 0 ? 1 : -1, std::abs(DY), From.X, DX, C.Top, C.Bottom, C.Left,
                 C.Right, [&](int64_t Y, int64_t X) { Blitter.SetInside(Y * Stride + X, Pixel); });
    } else if (std::abs(DX) >= std::abs(DY)) {
        WalkLine(From.X, DX > 0 ? 1 : -1, std::abs(DX), From.Y, DY, C.Left, C.Right,
                 int64_t{C.Top} - (Thick - 1), C.Bottom,
                 [&](int64_t X, int64_t Y) { Blitter.FillBlock(Y, Y + Thick, X, X + 1, Pixel); });
    } else {
        WalkLine(From.Y, DY > 0 ? 1 : -1, std::abs(DY), From.X, DX, C.Top, C.Bottom,
                 int64_t{C.Left} - (Thick - 1), C.Right,
                 [&](int64_t Y, int64_t X) { Blitter.Fill(Y, X, X + Thick, Pixel); });
    }
}

// A line of device points, Thick pixels wide, clipped by Blitter.
void StrokeLine(TSpanBlitter& Blitter, TPoint From, TPoint To, uint32_t Pixel, int32_t Thick,
                bool ShortCuts) {
    const TRect& C = Blitter.Clip();
    if (ShortCuts && Thick == 1 && C.Contains(From.X, From.Y) && C.Contains(To.X, To.Y))
        LineInside(Blitter, From, To, Pixel);
    else
        LineGeneral(Blitter, From, To, Pixel, Thick);
}

// Whether the four points turn the same way at every corner, none of them straight: a convex
// quad, which every row between its top and its bottom crosses twice, once on each side.
bool IsConvexQuad(std::span<const TPoint> Points) {
    if (Points.size() != 4) return false;
    int Left = 0, Right = 0;
    for (size_t K = 0; K < 4; ++K) {
        const TPoint A = Points[K], B = Points[(K + 1) & 3], C = Points[(K + 2) & 3];
        const int64_t Turn = (int64_t{B.X} - A.X) * (int64_t{C.Y} - B.Y) -
                             (int64_t{B.Y} - A.Y) * (int64_t{C.X} - B.X);
        Left += Turn > 0;
        Right += Turn < 0;
    }
    return Left == 4 || Right == 4;
}

// FillSmallPolygon for a convex quad: its sides from the top corner down to the bottom one,
// each side's edges taken in turn, with no edges to sort.
void FillConvexQuad(TSpanBlitter& Blitter, std::span<const TPoint> Points, uint32_t Pixel,
                    bool WithinColumns) {
    const TRect& C = Blitter.Clip();
    size_t TopCorner = 0, BottomCorner = 0;
    for (size_t K = 1; K < 4; ++K) {
        if (Points[K].Y < Points[TopCorner].Y) TopCorner = K;
        if (Points[K].Y > Points[BottomCorner].Y) BottomCorner = K;
    }
    const int32_t Top = std::max(Points[TopCorner].Y, C.Top);
    const int32_t Bottom = std::min(Points[BottomCorner].Y, C.Bottom);
    if (Top >= Bottom) return;
    // Starts the edge of one side, from corner At in steps of Turn, that crosses row Y; the
    // corners of a side go down from the top corner, flat edges crossing no row.
    const auto Start = [&](TSmallEdge& E, size_t& At, size_t Turn, int32_t Y) {
        for (size_t To = (At + Turn) & 3; Points[To].Y <= Y; To = (At + Turn) & 3) At = To;
        StartSmallEdge(E, Points[At], Points[(At + Turn) & 3], C);
    };
    size_t One = TopCorner, Other = TopCorner;
    TSmallEdge OneEdge, OtherEdge;
    Start(OneEdge, One, 1, Top);
    Start(OtherEdge, Other, 3, Top);
    for (int32_t Y = Top;;) {
        const int32_t BandEnd = std::min(OneEdge.End, OtherEdge.End);
        FillPairBand(OneEdge, OtherEdge, Blitter, Y, BandEnd - Y, Pixel, WithinColumns);
        Y = BandEnd;
        if (Y >= Bottom) return;
        if (OneEdge.End == Y) Start(OneEdge, One, 1, Y);
        if (OtherEdge.End == Y) Start(OtherEdge, Other, 3, Y);
    }
}

// FillPolygonGeneral's scan conversion by bands of rows between edge ends, in which the same
// edges cross every row; the edges live in small fixed arrays, sorted by insertion.
void FillSmallPolygon(TSpanBlitter& Blitter, std::span<const TPoint> Points, uint32_t Pixel) {
    const TRect& C = Blitter.Clip();
    bool WithinColumns = true;
    for (TPoint P : Points) WithinColumns = WithinColumns && P.X >= C.Left && P.X <= C.Right;
    if (IsConvexQuad(Points)) return FillConvexQuad(Blitter, Points, Pixel, WithinColumns);
    TSmallEdge Edges[TRasterDevice::MaxSmallPolygon];
    TSmallEdge* ByFirst[TRasterDevice::MaxSmallPolygon];  // sorted by first row
    size_t Count = 0;
    int32_t Bottom = C.Top;
    TPoint Previous = Points.back();
    for (TPoint Current : Points) {
        TPoint Upper = Previous, Lower = Current;
        Previous = Current;
        if (Upper.Y == Lower.Y) continue;
        if (Upper.Y > Lower.Y) std::swap(Upper, Lower);
        if (Lower.Y <= C.Top || Upper.Y >= C.Bottom) continue;
        TSmallEdge* E = &Edges[Count];
        StartSmallEdge(*E, Upper, Lower, C);
        Bottom = std::max(Bottom, E->End);
        size_t K = Count++;
        for (; K > 0 && ByFirst[K - 1]->First > E->First; --K) ByFirst[K] = ByFirst[K - 1];
        ByFirst[K] = E;
    }
    if (Count == 0) return;

    TSmallEdge* Active[TRasterDevice::MaxSmallPolygon];
    size_t ActiveCount = 0, Next = 0;
    for (int32_t Y = ByFirst[0]->First; Y < Bottom;) {
        for (; Next < Count && ByFirst[Next]->First == Y; ++Next)
            Active[ActiveCount++] = ByFirst[Next];
        int32_t BandEnd = Next < Count ? ByFirst[Next]->First : Bottom;
        size_t Kept = 0;
        for (size_t K = 0; K < ActiveCount; ++K)
            if (Active[K]->End > Y) {
                Active[Kept++] = Active[K];
                BandEnd = std::min(BandEnd, Active[K]->End);
            }
        ActiveCount = Kept;
        if (ActiveCount == 2)
            FillPairBand(*Active[0], *Active[1], Blitter, Y, BandEnd - Y, Pixel, WithinColumns);
        else
            FillBand(std::span(Active, ActiveCount), Blitter, Y, BandEnd - Y, Pixel);
        Y = BandEnd;
    }
}

// The scan conversion of any polygon, with room for an edge, an active edge and a crossing
// per point in Edges, Active and Crossings.
void FillPolygonGeneral(TSpanBlitter& Blitter, std::span<const TPoint> Points, uint32_t Pixel,
                        TRasterDevice::TEdge* Edges, TRasterDevice::TEdge** Active,
                        int64_t* Crossings) {
    using TEdge = TRasterDevice::TEdge;
    const TRect& C = Blitter.Clip();
    size_t Count = 0;
    for (size_t I = 0; I < Points.size(); ++I) {
        TPoint Upper = Points[I];
        TPoint Lower = Points[(I + 1) % Points.size()];
        if (Upper.Y == Lower.Y) continue;  // row centres never lie on a horizontal edge
        if (Upper.Y > Lower.Y) std::swap(Upper, Lower);
        if (Lower.Y <= C.Top || Upper.Y >= C.Bottom) continue;
        TEdge E{};
        E.Top = Upper.Y;
        E.Bottom = Lower.Y;
        E.X0 = Upper.X;
        E.Y0 = Upper.Y;
        E.DX = int64_t{Lower.X} - Upper.X;
        E.DY = int64_t{Lower.Y} - Upper.Y;
        Edges[Count++] = E;
    }
    if (Count == 0) return;
    std::sort(Edges, Edges + Count, [](const TEdge& A, const TEdge& B) { return A.Top < B.Top; });

    int64_t Bottom = C.Top;
    for (size_t K = 0; K < Count; ++K) Bottom = std::max(Bottom, Edges[K].Bottom);
    Bottom = std::min<int64_t>(Bottom, C.Bottom);
    size_t ActiveCount = 0, Next = 0;
    for (int64_t Y = std::max<int64_t>(Edges[0].Top, C.Top); Y < Bottom; ++Y) {
        for (; Next < Count && Edges[Next].Top <= Y; ++Next) {
            StartEdge(Edges[Next], Y);
            Active[ActiveCount++] = &Edges[Next];
        }
        ActiveCount =
            static_cast<size_t>(std::remove_if(Active, Active + ActiveCount,
                                               [Y](const TEdge* E) { return E->Bottom <= Y; }) -
                                Active);
        for (size_t K = 0; K < ActiveCount; ++K) Crossings[K] = Crossing(*Active[K]);
        std::sort(Crossings, Crossings + ActiveCount);
        for (size_t K = 0; K + 1 < ActiveCount; K += 2)
            Blitter.FillClippedRow(Y, Crossings[K], Crossings[K + 1], Pixel);
        for (size_t K = 0; K < ActiveCount; ++K) StepEdge(*Active[K]);
    }
}

}  // namespace

// --- span blitter ---

void TSpanBlitter::Copy(int64_t Row, int64_t From, int64_t To, const uint32_t* Source,
                        TCopyMode Mode) {
    if (Row < FClip.Top || Row >= FClip.Bottom) return;
    const int64_t Left = std::max<int64_t>(From, FClip.Left);
    const int64_t Right = std::min<int64_t>(To, FClip.Right);
    if (Left >= Right) return;
    Source += Left - From;
    uint32_t* Target = RowAt(Row) + Left;
    const size_t Count = static_cast<size_t>(Right - Left);
    if (Mode == cmSrcAnd) {
        for (size_t I = 0; I < Count; ++I) Target[I] &= Source[I];
    } else {
        std::memmove(Target, Source, Count * sizeof(uint32_t));
    }
    if (!FPick) return;
    if (FPickId != TPickBuffer::None) Grow(SpanBox(Row, Left, Right));
    PickSpan(Row, Left, Right);
}

void TSpanBlitter::Blend(int64_t Row, int64_t From, int64_t To, const uint8_t* Coverage,
                         uint32_t Pixel) {
    if (Row < FClip.Top || Row >= FClip.Bottom) return;
    const int64_t Left = std::max<int64_t>(From, FClip.Left);
    const int64_t Right = std::min<int64_t>(To, FClip.Right);
    if (Left >= Right) return;
    uint32_t* Target = RowAt(Row);
    uint32_t* Ids = FPick ? PickRowAt(Row) : nullptr;
    if (Ids && FPickId != TPickBuffer::None) Grow(SpanBox(Row, Left, Right));
    for (int64_t Col = Left; Col < Right; ++Col) {
        const uint32_t Alpha = Coverage[Col - From];
        if (Alpha == 0) continue;
        const uint32_t Blended = Alpha == 255 ? Pixel : BlendPixel(Target[Col], Pixel, Alpha);
        // A glyph's faint edge may leave a pixel's colour as it was, and so what shows there.
        if (Ids && ((Blended ^ Target[Col]) & 0xFFFFFFu) != 0) Ids[Col] = FPickId;
        Target[Col] = Blended;
    }
}

// --- mapping ---

TRect TRasterDevice::Bounds() const {
    if (!Scaled()) return Rect(0, 0, FView.Width, FView.Height);
    // A bitmap without pixels may be wider than the 32-bit plane at a scale below 1.
    const auto Logical = [S = FView.Scale](int Extent) {
        return SaturateToInt32(static_cast<int64_t>(std::ceil(Extent / S)));
    };
    return Rect(0, 0, Logical(FView.Width), Logical(FView.Height));
}

int32_t TRasterDevice::ToDevice(int32_t V) const {
    if (!Scaled()) return V;
    return SaturateToInt32(std::llround(V * FView.Scale));
}

TRect TRasterDevice::ToDevice(const TRect& R) const {
    return TRect{ToDevice(R.Left), ToDevice(R.Top), ToDevice(R.Right), ToDevice(R.Bottom)};
}

TRect TRasterDevice::DeviceBox(std::span<const TPoint> Points, int32_t Thick) const {
    int32_t Left = INT32_MAX, Top = INT32_MAX, Right = INT32_MIN, Bottom = INT32_MIN;
    for (TPoint P : Points) {
        Left = std::min(Left, P.X);
        Top = std::min(Top, P.Y);
        Right = std::max(Right, P.X);
        Bottom = std::max(Bottom, P.Y);
    }
    // The map to device pixels keeps the order of coordinates.
    return TRect{ToDevice(Left), ToDevice(Top), SaturateToInt32(int64_t{ToDevice(Right)} + Thick),
                 SaturateToInt32(int64_t{ToDevice(Bottom)} + Thick)};
}

TRect TRasterDevice::DeviceClip(const TRect& Clip) const {
    return IntersectRect(ToDevice(Clip), Rect(0, 0, FView.Width, FView.Height));
}

int32_t TRasterDevice::Thickness() const {
    return std::max<int32_t>(1, static_cast<int32_t>(std::lround(FView.Scale)));
}

// --- lines ---

void TRasterDevice::DrawPolyline(std::span<const TPoint> Points, TColor Color, const TRect& Clip) {
    TSpanBlitter Blitter(FView, DeviceClip(Clip), Pick());
    if (Blitter.Clip().IsEmpty() || Points.size() < 2) return;
    const uint32_t Pixel = ColorToPixel(Color);
    const int32_t Thick = Thickness();
    if (Blitter.RecordsId()) Blitter.WillRecordWithin(DeviceBox(Points, Thick));
    for (size_t I = 0; I + 1 < Points.size(); ++I)
        StrokeLine(Blitter, ToDevice(Points[I]), ToDevice(Points[I + 1]), Pixel, Thick, FShortCuts);
}

// --- rectangles ---

void TRasterDevice::DrawRectangle(const TRect& Rect, const TShapeStyle& Style, const TRect& Clip) {
    TSpanBlitter Blitter(FView, DeviceClip(Clip), Pick());
    const TRect R = ToDevice(Rect);
    if (Blitter.Clip().IsEmpty() || R.IsEmpty()) return;
    const int64_t L = R.Left, T = R.Top, Rt = R.Right, B = R.Bottom;
    const int64_t W = Style.Outlined ? Thickness() : 0;
    if (Blitter.RecordsId()) Blitter.WillRecordWithin(R);
    if (Style.Filled) Blitter.FillBlock(T + W, B - W, L + W, Rt - W, ColorToPixel(Style.Fill));
    if (!Style.Outlined) return;
    const uint32_t Pixel = ColorToPixel(Style.Outline);
    Blitter.FillBlock(T, std::min(T + W, B), L, Rt, Pixel);
    Blitter.FillBlock(std::max(B - W, T), B, L, Rt, Pixel);
    Blitter.FillBlock(T + W, B - W, L, std::min(L + W, Rt), Pixel);
    Blitter.FillBlock(T + W, B - W, std::max(Rt - W, L), Rt, Pixel);
}

namespace {

// Eight pixels a store: one 32-byte store where the processor has them, two 16-byte ones
// elsewhere.
[[gnu::always_inline]] inline void FillByEights(uint32_t* Row, size_t Count, uint32_t Pixel) {
    using TEight = uint32_t __attribute__((vector_size(32)));
    const TEight Eight = {Pixel, Pixel, Pixel, Pixel, Pixel, Pixel, Pixel, Pixel};
    uint32_t* const Last = Row + Count - 8;
    for (; Row < Last; Row += 8) std::memcpy(Row, &Eight, sizeof Eight);
    std::memcpy(Last, &Eight, sizeof Eight);
}

using TRowFill = void (*)(uint32_t* Row, size_t Count, uint32_t Pixel);

void FillPlain(uint32_t* Row, size_t Count, uint32_t Pixel) {
    FillByEights(Row, Count, Pixel);
}

#if defined(__x86_64__) && defined(__GNUC__)
[[gnu::target("avx2")]] void FillWide(uint32_t* Row, size_t Count, uint32_t Pixel) {
    FillByEights(Row, Count, Pixel);
}

TRowFill ChooseRowFill() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? FillWide : FillPlain;
}
#else
TRowFill ChooseRowFill() {
    return FillPlain;
}
#endif

}  // namespace

void TSpanBlitter::FillLongRow(uint32_t* Row, size_t Count, uint32_t Pixel) {
    static const TRowFill Fill = ChooseRowFill();
    Fill(Row, Count, Pixel);
}

// --- polygons ---

void TRasterDevice::DrawPolygon(std::span<const TPoint> Points, const TShapeStyle& Style,
                                const TRect& Clip) {
    TSpanBlitter Blitter(FView, DeviceClip(Clip), Pick());
    PolygonSpans(Blitter, Points, Style, ColorToPixel(Style.Fill), ColorToPixel(Style.Outline));
}

void TRasterDevice::PickPolygon(std::span<const TPoint> Points, const TShapeStyle& Style,
                                const TRect& Clip) {
    TPickBuffer* Buffer = Pick();
    if (!Buffer) return;
    // The ids take the place of the pixels, written by the very spans that would paint them.
    TSpanBlitter Blitter(Buffer->FIds.data(), Buffer->Width(), DeviceClip(Clip));
    PolygonSpans(Blitter, Points, Style, Buffer->Id(), Buffer->Id());
    const TRect Box = IntersectRect(DeviceBox(Points, Thickness()), Blitter.Clip());
    if (Buffer->Id() != TPickBuffer::None && !Box.IsEmpty())
        Buffer->FDirty = TPickBuffer::Joined(Buffer->FDirty, Box);
}

void TRasterDevice::PolygonSpans(TSpanBlitter& Blitter, std::span<const TPoint> Points,
                                 const TShapeStyle& Style, uint32_t FillPixel,
                                 uint32_t OutlinePixel) {
    if (Blitter.Clip().IsEmpty() || Points.size() < 2) return;
    std::span<const TPoint> Device = Points;
    if (Scaled()) {
        FMapped.resize(Points.size());
        for (size_t I = 0; I < Points.size(); ++I) FMapped[I] = ToDevice(Points[I]);
        Device = FMapped;
    }
    const int32_t Thick = Thickness();
    if (Blitter.RecordsId()) Blitter.WillRecordWithin(DeviceBox(Points, Thick));
    if (Style.Filled && Device.size() >= 3) FillPolygon(Blitter, Device, FillPixel);
    if (!Style.Outlined) return;
    for (size_t I = 0; I + 1 < Device.size(); ++I)
        StrokeLine(Blitter, Device[I], Device[I + 1], OutlinePixel, Thick, FShortCuts);
    StrokeLine(Blitter, Device.back(), Device.front(), OutlinePixel, Thick, FShortCuts);
}

void TRasterDevice::FillPolygon(TSpanBlitter& Blitter, std::span<const TPoint> Points,
                                uint32_t Pixel) {
    if (FShortCuts && IsSmallPolygon(Points)) return FillSmallPolygon(Blitter, Points, Pixel);
    FEdges.resize(Points.size());
    FActive.resize(Points.size());
    FCrossings.resize(Points.size());
    FillPolygonGeneral(Blitter, Points, Pixel, FEdges.data(), FActive.data(), FCrossings.data());
}

// --- pixels ---

void TRasterDevice::SetPixel(int32_t X, int32_t Y, TColor Color, const TRect& Clip) {
    if (!Clip.Contains(X, Y)) return;
    TSpanBlitter Blitter(FView, DeviceClip(Clip), Pick());
    const TRect Block{ToDevice(X), ToDevice(Y), ToDevice(SaturateToInt32(int64_t{X} + 1)),
                      ToDevice(SaturateToInt32(int64_t{Y} + 1))};
    if (Blitter.RecordsId()) Blitter.WillRecordWithin(Block);
    Blitter.FillBlock(Block.Top, Block.Bottom, Block.Left, Block.Right, ColorToPixel(Color));
}

std::optional<TPoint> TRasterDevice::DevicePixel(int32_t X, int32_t Y) const {
    if (!Bounds().Contains(X, Y)) return std::nullopt;
    const TPoint P = ToDevice(Point(X, Y));
    if (!Rect(0, 0, FView.Width, FView.Height).Contains(P.X, P.Y)) return std::nullopt;
    return P;
}

TColor TRasterDevice::GetPixel(int32_t X, int32_t Y) const {
    const std::optional<TPoint> P = DevicePixel(X, Y);
    return P ? PixelToColor(FView.ScanLine(P->Y)[P->X]) : -1;
}

uint32_t TRasterDevice::PickAt(int32_t X, int32_t Y) const {
    const TPickBuffer* Buffer = Pick();
    const std::optional<TPoint> P = Buffer ? DevicePixel(X, Y) : std::nullopt;
    return P ? Buffer->ScanLine(P->Y)[P->X] : TPickBuffer::None;
}

// --- text ---

void TRasterDevice::DrawText(int32_t X, int32_t Y, const std::string& Text, const TFont& Font,
                             TColor Color, const TRect& Clip) {
    TSpanBlitter Blitter(FView, DeviceClip(Clip), Pick());
    if (Blitter.Clip().IsEmpty() || Text.empty()) return;
    TFontEngine& Engine = TFontEngine::Instance();
    // At a scale the font is rendered at its height in device pixels.
    TFont DeviceFont;
    if (Scaled()) {
        DeviceFont.SetName(Font.Name());
        DeviceFont.SetStyle(Font.Style());
        const int64_t Height =
            Font.Height() == 0 ? -int64_t{TFontEngine::DefaultPixelHeight} : Font.Height();
        DeviceFont.SetHeight(SaturateToInt32(std::llround(Height * FView.Scale)));
    }
    TFontEngine::TSizedFace& Face = Engine.SizedFace((Scaled() ? DeviceFont : Font).Request());
    const TFontMetrics& M = TFontEngine::Metrics(Face);
    const uint32_t Pixel = ColorToPixel(Color);
    const int64_t Left = ToDevice(X);
    const int64_t Baseline = int64_t{ToDevice(Y)} + M.Ascent;

    const int64_t Width = Engine.LayOut(Face, Text, [&](int64_t PenX, const TGlyphImage& G) {
        const int64_t GlyphLeft = Left + PenX + G.Left;
        const int64_t Top = Baseline - G.Top;
        const int64_t FirstRow = std::max<int64_t>(Top, Blitter.Clip().Top);
        const int64_t EndRow = std::min<int64_t>(Top + G.Rows, Blitter.Clip().Bottom);
        for (int64_t Row = FirstRow; Row < EndRow; ++Row)
            Blitter.Blend(Row, GlyphLeft, GlyphLeft + G.Width,
                          G.Coverage.data() + (Row - Top) * G.Width, Pixel);
    });

    const TFontStyles Style = Font.Style();
    const auto Rule = [&](int64_t Top) {
        if (Blitter.RecordsId())
            Blitter.WillRecordWithin(TRect{SaturateToInt32(Left), SaturateToInt32(Top),
                                           SaturateToInt32(Left + Width),
                                           SaturateToInt32(Top + M.LineThickness)});
        Blitter.FillBlock(Top, Top + M.LineThickness, Left, Left + Width, Pixel);
    };
    if (Style.Contains(fsUnderline)) Rule(Baseline + M.UnderlineOffset);
    if (Style.Contains(fsStrikeOut)) Rule(Baseline - M.StrikeOutOffset);
}

std::unique_ptr<TCellPainter> TRasterDevice::NewCellPainter() const {
    return std::make_unique<TRasterCellPainter>();
}

// --- bitmaps ---

void TRasterDevice::DrawBitmap(int32_t X, int32_t Y, const TPixelView& Source, TCopyMode Mode,
                               const TRect& Clip) {
    TSpanBlitter Blitter(FView, DeviceClip(Clip), Pick());
    const TRect& C = Blitter.Clip();
    const int64_t DX = ToDevice(X), DY = ToDevice(Y);
    const int64_t Left = std::max<int64_t>(DX, C.Left);
    const int64_t Top = std::max<int64_t>(DY, C.Top);
    const int64_t Right = std::min<int64_t>(DX + Source.Width, C.Right);
    const int64_t Bottom = std::min<int64_t>(DY + Source.Height, C.Bottom);
    if (Left >= Right || Top >= Bottom) return;

    // A bitmap drawn onto itself reads from a snapshot of what it covered.
    const size_t Width = static_cast<size_t>(Right - Left);
    std::vector<uint32_t> Snapshot;
    if (Source.Pixels == FView.Pixels) {
        Snapshot.resize(Width * static_cast<size_t>(Bottom - Top));
        for (int64_t Row = Top; Row < Bottom; ++Row)
            std::memcpy(Snapshot.data() + (Row - Top) * Width,
                        Source.ScanLine(static_cast<int>(Row - DY)) + (Left - DX),
                        Width * sizeof(uint32_t));
    }
    for (int64_t Row = Top; Row < Bottom; ++Row) {
        const uint32_t* From = Snapshot.empty()
                                   ? Source.ScanLine(static_cast<int>(Row - DY)) + (Left - DX)
                                   : Snapshot.data() + (Row - Top) * Width;
        Blitter.Copy(Row, Left, Right, From, Mode);
    }
}

// --- surface cells ---

TQuadPainter::TSmallCell TQuadPainter::PaintedCell(uint32_t Index) {
    TCorners Quad;
    for (size_t K = 0; K < Quad.size(); ++K, Index >>= 4)
        Quad[3 - K] = TPoint{static_cast<int32_t>(Index >> 2 & 3), static_cast<int32_t>(Index & 3)};
    // Painted as DrawPolygon paints it, with codes for pixels.
    constexpr uint32_t FillCode = 1, OutlineCode = 2;
    uint32_t Pixels[SmallCellSpan * SmallCellSpan] = {};
    TSpanBlitter Blitter(Pixels, SmallCellSpan, TRect{0, 0, SmallCellSpan, SmallCellSpan});
    FillSmallPolygon(Blitter, Quad, FillCode);
    for (size_t K = 0; K < Quad.size(); ++K)
        StrokeLine(Blitter, Quad[K], Quad[(K + 1) % Quad.size()], OutlineCode, 1, true);
    TSmallCell Cell{0, 0};
    for (int I = 0; I < SmallCellSpan * SmallCellSpan; ++I) {
        if (Pixels[I] == FillCode) Cell.Fill |= uint16_t(1u << I);
        if (Pixels[I] == OutlineCode) Cell.Outline |= uint16_t(1u << I);
    }
    return Cell;
}

TQuadPainter::TQuadPainter(TRasterDevice& Device, const TRect& Clip, int32_t BandTop,
                           int32_t BandBottom)
    : FDevice(Device),
      FClip(Clip),
      FBlitter(
          Device.FView,
          IntersectRect(Device.DeviceClip(Clip), TRect{INT32_MIN, Device.ToDevice(BandTop),
                                                       INT32_MAX, Device.ToDevice(BandBottom)}),
          Device.Pick(), TSpanBlitter::TDirtyBox::Kept),
      FPick(Device.Pick()),
      FThick(Device.Thickness()),
      FScaled(Device.Scaled()),
      FTables(Device.FShortCuts && FThick == 1),
      FPixels(Device.FView.Pixels),
      FPickIds(FPick ? FPick->FIds.data() : nullptr),
      FWidth(Device.FView.Width),
      FHeight(Device.FView.Height),
      FScale(Device.FView.Scale) {
    for (int I = 0; I < SmallCellSpan * SmallCellSpan; ++I)
        FOffsets[size_t(I)] = (I / SmallCellSpan) * FBlitter.Stride() + I % SmallCellSpan;
}

uint32_t TQuadPainter::InsideMask(int32_t Left, int32_t Top) const {
    const TRect& C = FBlitter.Clip();
    // The rows and columns of the cell inside the clip, First..End - 1 of 0..3.
    const auto Span = [](int64_t From, int64_t Low, int64_t High) {
        return std::pair<int, int>(
            static_cast<int>(std::clamp<int64_t>(Low - From, 0, SmallCellSpan)),
            static_cast<int>(std::clamp<int64_t>(High - From, 0, SmallCellSpan)));
    };
    const auto [FirstRow, EndRow] = Span(Top, C.Top, C.Bottom);
    const auto [FirstColumn, EndColumn] = Span(Left, C.Left, C.Right);
    if (FirstRow >= EndRow || FirstColumn >= EndColumn) return 0;
    // Row r holds bits 4 r to 4 r + 3, column c the bits c, c + 4, c + 8 and c + 12.
    const auto Bits = [](int From, int To) { return ((1u << To) - 1) & ~((1u << From) - 1); };
    return Bits(4 * FirstRow, 4 * EndRow) & Bits(FirstColumn, EndColumn) * 0x1111u;
}

bool TQuadPainter::Touches(int32_t Top, int32_t Bottom) const {
    const TRect& C = FBlitter.Clip();
    if (!FScaled) return Top < C.Bottom && int64_t{Bottom} + FThick > C.Top;
    // A logical pixel's block of device rows may be taller than a line.
    const int64_t End = std::max<int64_t>(int64_t{FDevice.ToDevice(Bottom)} + FThick,
                                          FDevice.ToDevice(SaturateToInt32(int64_t{Bottom} + 1)));
    return FDevice.ToDevice(Top) < C.Bottom && End > C.Top;
}

void TQuadPainter::PolygonAnyHow(const TCorners& Quad, TColor Fill, TColor Outline,
                                 unsigned Redrawn) {
    TCorners Device;
    int32_t Left = INT32_MAX, Top = INT32_MAX, Right = INT32_MIN, Bottom = INT32_MIN;
    for (size_t K = 0; K < Quad.size(); ++K) {
        Device[K] = ToDevice(Quad[K]);
        Left = std::min(Left, Device[K].X);
        Top = std::min(Top, Device[K].Y);
        Right = std::max(Right, Device[K].X);
        Bottom = std::max(Bottom, Device[K].Y);
    }
    const uint32_t FillPixel = PixelOf(Fill), OutlinePixel = PixelOf(Outline);
    if (FTables && FitsTable(Left, Top, Right, Bottom))
        return PaintSmall(SmallCell(SmallCellIndex(Device, Left, Top)), Left, Top, FillPixel,
                          OutlinePixel);
    if (FTables && FitsSliver(Left, Top, Right, Bottom))
        return PaintSliver(Device, TRect{Left, Top, Right, Bottom}, FillPixel, OutlinePixel,
                           Redrawn);

    // Lines reach FThick - 1 pixels beyond the points.
    const TRect Box{Left, Top, SaturateToInt32(int64_t{Right} + FThick),
                    SaturateToInt32(int64_t{Bottom} + FThick)};
    const TRect& C = FBlitter.Clip();
    if (Box.Right <= C.Left || Box.Left >= C.Right || Box.Bottom <= C.Top || Box.Top >= C.Bottom)
        return;
    if (FBlitter.RecordsId()) FBlitter.WillRecordWithin(Box);
    const bool ShortCuts = FDevice.FShortCuts;
    if (ShortCuts && IsSmallPolygon(Device)) {
        FillSmallPolygon(FBlitter, Device, FillPixel);
    } else {
        TRasterDevice::TEdge Edges[4];
        TRasterDevice::TEdge* Active[4];
        int64_t Crossings[4];
        FillPolygonGeneral(FBlitter, Device, FillPixel, Edges, Active, Crossings);
    }
    // A line one pixel thick covers the same pixels from either end, so the later shape's edge
    // covers this one's: its own first point, and the last, with which the later shape's next
    // edge starts. A thicker line's ends are blocks laid across its own major axis, which the
    // next edge may lay the other way.
    if (FThick != 1) Redrawn = 0;
    for (size_t K = 0; K < Device.size(); ++K)
        if ((Redrawn >> K & 1) == 0)
            StrokeLine(FBlitter, Device[K], Device[(K + 1) % Device.size()], OutlinePixel, FThick,
                       ShortCuts);
}

namespace {

// The bits From..To - 1 of a mask of 64 rows, both ends held to 0..64.
uint64_t RowBits(int64_t From, int64_t To) {
    From = std::clamp<int64_t>(From, 0, 64);
    To = std::clamp<int64_t>(To, 0, 64);
    return From < To ? (~uint64_t{0} >> (64 - (To - From))) << From : 0;
}

}  // namespace

// The fill is what DrawPolygon's scan conversion gives: a pixel is filled when an odd number of
// the edges crossing its row cross at or left of its centre. Only column Left has a centre
// inside the sliver, and an edge crosses left of it over the first or the last part of its rows,
// so the fill is the rows that an odd number of those parts hold. Each edge's line, one pixel
// thick, steps down its rows in its first column until its minor offset rounds over, halves
// down, then in the other. The rows are gathered as masks, 64 rows at a time, so that each pixel
// is written once, the outline over the fill.
void TQuadPainter::PaintTallSliver(const TCorners& Quad, int32_t Left, int32_t Top, int32_t Bottom,
                                   uint32_t Fill, uint32_t Outline, unsigned Redrawn) {
    const TRect& C = FBlitter.Clip();
    const TRect Box{Left, Top, Left + 2, Bottom + 1};
    if (Box.Right <= C.Left || Box.Left >= C.Right || Box.Bottom <= C.Top || Box.Top >= C.Bottom)
        return;
    if (FBlitter.RecordsId()) FBlitter.WillRecordWithin(Box);
    // Each edge's part of the fill's rows, and the runs of the lines drawn, each in the column
    // of its edge's first point or in that of its last; empty where there is none. Chosen by
    // selects rather than branches where the compiler can, as the slopes of a rough surface's
    // edges follow no pattern.
    struct TRows {
        int32_t From, To;
    };
    TRows Parts[4];
    for (size_t K = 0; K < 4; ++K) {
        const TPoint P = Quad[K], Q = Quad[(K + 1) & 3];
        const bool Down = Q.Y > P.Y;
        const TPoint Upper = Down ? P : Q, Lower = Down ? Q : P;
        const int32_t Rows = Lower.Y - Upper.Y, Slant = Lower.X - Upper.X;
        const int32_t PartFrom = Upper.Y + (Slant < 0 ? Rows / 2 : 0);
        const int32_t PartTo = Slant > 0         ? Upper.Y + (Rows + 1) / 2
                               : Slant < 0       ? Lower.Y
                               : Upper.X == Left ? Lower.Y
                                                 : Upper.Y;
        Parts[K] = {PartFrom, PartTo};
    }
    struct TRun {
        TRows Rows;
        bool InLeft;
    };
    TRun Runs[8];
    size_t RunCount = 0;
    for (unsigned Edges = ~Redrawn & 0xF; Edges != 0; Edges &= Edges - 1) {
        const size_t K = size_t(std::countr_zero(Edges));
        const TPoint P = Quad[K], Q = Quad[(K + 1) & 3];
        // A line steps along its rows when it is steeper than diagonal, in its first column
        // until its minor offset rounds over, halves down; else it is one point at most.
        const int32_t DX = Q.X - P.X, Length = std::abs(Q.Y - P.Y);
        const bool Steep = Length > (DX != 0);
        const int32_t First = !Steep   ? (DX != 0)
                              : DX > 0 ? Length / 2 + 1
                              : DX < 0 ? (Length + 1) / 2
                                       : Length;
        const int32_t Steps = Steep ? Length : First;
        const bool Forward = Q.Y > P.Y || !Steep;
        Runs[RunCount++] = {Forward ? TRows{P.Y, P.Y + First} : TRows{P.Y - First + 1, P.Y + 1},
                            P.X == Left};
        Runs[RunCount++] = {
            Forward ? TRows{P.Y + First, P.Y + Steps} : TRows{P.Y - Steps + 1, P.Y - First + 1},
            Q.X == Left};
    }
    const int32_t End = std::min(Bottom + 1, C.Bottom);
    for (int64_t Window = std::max(Top, C.Top); Window < End; Window += 64) {
        const uint64_t Inside = RowBits(0, End - Window);
        uint64_t Filled = 0, Lined[2] = {0, 0};
        for (const TRows& Part : Parts) Filled ^= RowBits(Part.From - Window, Part.To - Window);
        for (size_t K = 0; K < RunCount; ++K) {
            const uint64_t Bits = RowBits(Runs[K].Rows.From - Window, Runs[K].Rows.To - Window);
            Lined[0] |= Runs[K].InLeft ? Bits : 0;
            Lined[1] |= Runs[K].InLeft ? 0 : Bits;
        }
        for (size_t Side = 0; Side < 2; ++Side) {
            const int32_t Column = Left + int32_t(Side);
            if (Column < C.Left || Column >= C.Right) continue;
            const uint64_t Line = Lined[Side] & Inside;
            PaintColumn(Column, int32_t(Window), (Side == 0 ? Filled & Inside : 0) | Line, Line,
                        Fill, Outline);
        }
    }
}

// The tall sliver's rules with rows and columns swapped: only row Top has centres inside, where
// each edge down to the next row crosses at its middle, and a line along the row steps in its
// first row until its minor offset rounds over, halves down. Rows lie in memory as runs, so
// the fill and the lines are written as spans, the outline over the fill.
void TQuadPainter::PaintWideSliver(const TCorners& Quad, const TRect& Box, uint32_t Fill,
                                   uint32_t Outline, unsigned Redrawn) {
    const TRect& C = FBlitter.Clip();
    const TRect Covered{Box.Left, Box.Top, Box.Right + 1, Box.Top + 2};
    if (Covered.Right <= C.Left || Covered.Left >= C.Right || Covered.Bottom <= C.Top ||
        Covered.Top >= C.Bottom)
        return;
    if (FBlitter.RecordsId()) FBlitter.WillRecordWithin(Covered);
    int32_t Crossings[4];
    size_t Count = 0;
    for (size_t K = 0; K < 4; ++K) {
        TPoint Upper = Quad[K], Lower = Quad[(K + 1) & 3];
        if (Upper.Y == Lower.Y) continue;
        if (Upper.Y > Lower.Y) std::swap(Upper, Lower);
        // ceil(x - 1/2) at x = Upper.X + DX / 2.
        const int32_t At = Upper.X + ((Lower.X - Upper.X) >> 1);
        size_t J = Count++;
        for (; J > 0 && Crossings[J - 1] > At; --J) Crossings[J] = Crossings[J - 1];
        Crossings[J] = At;
    }
    for (size_t K = 0; K + 1 < Count; K += 2)
        FBlitter.Fill(Box.Top, Crossings[K], Crossings[K + 1], Fill);
    for (size_t K = 0; K < 4; ++K) {
        if ((Redrawn >> K & 1) != 0) continue;
        const TPoint From = Quad[K], To = Quad[(K + 1) & 3];
        const int32_t DX = To.X - From.X, DY = To.Y - From.Y;
        if (std::abs(DX) <= std::abs(DY)) {
            // Down the column one step at most: the first point alone.
            if (DY != 0) FBlitter.Fill(From.Y, From.X, From.X + 1, Outline);
            continue;
        }
        // The steps in the first row.
        const int32_t Length = std::abs(DX);
        const int32_t First = DY > 0 ? Length / 2 + 1 : DY < 0 ? (Length + 1) / 2 : Length;
        if (DX > 0) {
            FBlitter.Fill(From.Y, From.X, From.X + First, Outline);
            FBlitter.Fill(To.Y, From.X + First, To.X, Outline);
        } else {
            FBlitter.Fill(From.Y, From.X - First + 1, From.X + 1, Outline);
            FBlitter.Fill(To.Y, To.X + 1, From.X - First + 1, Outline);
        }
    }
}

void TQuadPainter::PaintColumn(int32_t Column, int32_t Top, uint64_t Painted, uint64_t Lined,
                               uint32_t Fill, uint32_t Outline) {
    const ptrdiff_t Stride = FBlitter.Stride();
    const ptrdiff_t Corner = Top * Stride + Column;
    uint32_t* const Pixels = FBlitter.Pixels() + Corner;
    const auto Paint = [&](auto Record) {
        for (uint64_t M = Painted; M != 0; M &= M - 1) {
            const int Row = std::countr_zero(M);
            const ptrdiff_t At = Row * Stride;
            Pixels[At] = (Lined >> Row & 1) != 0 ? Outline : Fill;
            Record(At);
        }
    };
    if (uint32_t* const Ids = FBlitter.PickIds()) {
        const uint32_t Id = FBlitter.PickId();
        Paint([Ids = Ids + Corner, Id](ptrdiff_t At) { Ids[At] = Id; });
    } else {
        Paint([](ptrdiff_t) {});
    }
}

bool TRasterCellPainter::Open(TDrawDevice& Device, const TRect& Clip, int32_t BandTop,
                              int32_t BandBottom) {
    FPainter.reset();
    auto* Raster = dynamic_cast<TRasterDevice*>(&Device);
    if (!Raster) return false;
    FPainter.emplace(*Raster, Clip, BandTop, BandBottom);
    return true;
}

void TRasterCellPainter::Paint(std::span<const TCellShape> Cells) {
    TQuadPainter& Painter = *FPainter;
    for (const TCellShape& Cell : Cells) {
        Painter.SetPickId(Cell.PickId);
        Painter.Polygon(Cell.Quad, Cell.Fill, Cell.Outline, Cell.Redrawn);
        if (Cell.Marks == 0) continue;
        const auto& Q = Cell.Quad;
        constexpr std::array<std::array<int, 2>, 5> Lines{{{0, 3}, {2, 1}, {0, 1}, {2, 3}, {0, 2}}};
        for (size_t K = 0; K < Lines.size(); ++K)
            if ((Cell.Marks >> K & 1) != 0)
                Painter.Line(Q[size_t(Lines[K][0])], Q[size_t(Lines[K][1])], Cell.Mark);
        if ((Cell.Marks & TCellShape::CornerPixels) != 0)
            for (size_t K : {0, 1, 3, 2}) Painter.Pixel(Q[K].X, Q[K].Y, Cell.Mark);
    }
}

void TQuadPainter::Line(TPoint From, TPoint To, TColor Color) {
    if (FBlitter.Clip().IsEmpty()) return;
    const TPoint Ends[2] = {From, To};
    if (FBlitter.RecordsId()) FBlitter.WillRecordWithin(FDevice.DeviceBox(Ends, FThick));
    StrokeLine(FBlitter, ToDevice(From), ToDevice(To), PixelOf(Color), FThick, FDevice.FShortCuts);
}

void TQuadPainter::Pixel(int32_t X, int32_t Y, TColor Color) {
    if (!FClip.Contains(X, Y)) return;
    const TRect Block{FDevice.ToDevice(X), FDevice.ToDevice(Y),
                      FDevice.ToDevice(SaturateToInt32(int64_t{X} + 1)),
                      FDevice.ToDevice(SaturateToInt32(int64_t{Y} + 1))};
    if (FBlitter.RecordsId()) FBlitter.WillRecordWithin(Block);
    FBlitter.FillBlock(Block.Top, Block.Bottom, Block.Left, Block.Right, PixelOf(Color));
}

}  // namespace qtz

namespace qtz {

std::unique_ptr<TRasterTarget> MakeRasterDevice(const TPixelView& View) {
    return std::make_unique<TRasterDevice>(View);
}

}  // namespace qtz
