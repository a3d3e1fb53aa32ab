#include "qtz/platform/RasterDevice.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "qtz/platform/FontEngine.h"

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
    void Step() {
        Quotient += StepQuotient;
        Rest += StepRest;
        if (Rest >= Divisor) {
            Rest -= Divisor;
            ++Quotient;
        }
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

// Stores Pixel into Row[0..Count-1], Count > 0: up to three pixels without a loop, more with
// 16-byte stores, the last one overlapping.
void FillPixels(uint32_t* Row, size_t Count, uint32_t Pixel) {
    if (Count < 4) {
        Row[0] = Pixel;
        Row[Count / 2] = Pixel;
        Row[Count - 1] = Pixel;
        return;
    }
    const uint32_t Four[4] = {Pixel, Pixel, Pixel, Pixel};
    uint32_t* Last = Row + Count - 4;
    for (; Row < Last; Row += 4) std::memcpy(Row, Four, sizeof Four);
    std::memcpy(Last, Four, sizeof Four);
}

// Fills the columns From..To-1 of a row, limited to Left..Right-1.
void FillSpan(uint32_t* Row, int32_t From, int32_t To, int32_t Left, int32_t Right,
              uint32_t Pixel) {
    From = std::max(From, Left);
    To = std::min(To, Right);
    if (From < To) FillPixels(Row + From, static_cast<size_t>(To - From), Pixel);
}

// The rows of a band crossed by the same two edges: the span between them on each row.
void FillPairBand(TSmallEdge& A, TSmallEdge& B, uint32_t* Row, ptrdiff_t Stride, int32_t Rows,
                  int32_t Left, int32_t Right, uint32_t Pixel) {
    // Stepped in local copies, which the pixel stores cannot alias.
    TSmallEdge First = A, Second = B;
    for (; Rows > 0; --Rows, Row += Stride) {
        int32_t From = First.Crossing(), To = Second.Crossing();
        if (From > To) std::swap(From, To);
        FillSpan(Row, From, To, Left, Right, Pixel);
        First.Step();
        Second.Step();
    }
    First.MoveTo(A);
    Second.MoveTo(B);
}

// Rows of a band crossed by the same edges, which may swap places within it: alternate
// spans between the sorted crossings.
void FillBand(std::span<TSmallEdge*> Active, uint32_t* Row, ptrdiff_t Stride, int32_t Rows,
              int32_t Left, int32_t Right, uint32_t Pixel) {
    int32_t Crossings[TRasterDevice::MaxSmallPolygon];
    for (; Rows > 0; --Rows, Row += Stride) {
        for (size_t K = 0; K < Active.size(); ++K) {
            const int32_t X = Active[K]->Crossing();
            size_t J = K;
            for (; J > 0 && Crossings[J - 1] > X; --J) Crossings[J] = Crossings[J - 1];
            Crossings[J] = X;
            Active[K]->Step();
        }
        for (size_t K = 0; K + 1 < Active.size(); K += 2)
            FillSpan(Row, Crossings[K], Crossings[K + 1], Left, Right, Pixel);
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

uint32_t Blend(uint32_t Under, uint32_t Over, uint32_t Alpha) {
    const auto Channel = [&](int Shift) {
        const uint32_t U = (Under >> Shift) & 0xFF;
        const uint32_t O = (Over >> Shift) & 0xFF;
        return ((O * Alpha + U * (255 - Alpha) + 127) / 255) << Shift;
    };
    return 0xFF000000u | Channel(16) | Channel(8) | Channel(0);
}

}  // namespace

TRect TRasterDevice::Bounds() const {
    return Rect(0, 0, FBitmap.Width(), FBitmap.Height());
}

void TRasterDevice::DrawLine(TPoint From, TPoint To, TColor Color, const TRect& Clip) {
    const TRect C = Visible(Clip);
    if (C.Contains(From.X, From.Y) && C.Contains(To.X, To.Y))
        DrawLineInside(From, To, ColorToPixel(Color));
    else
        DrawLineGeneral(From, To, Color, Clip);
}

// Bresenham on pixel offsets with the error E = 2 t |DV| - Length - 2 Length |v(t) - V0|: a
// minor step is taken when E turns positive. Lines running towards smaller minor coordinates
// start E one higher, so that they step on a tie as well: halves go to the smaller coordinate,
// as in WalkLine.
void TRasterDevice::DrawLineInside(TPoint From, TPoint To, uint32_t Pixel) {
    const int32_t DX = To.X - From.X;
    const int32_t DY = To.Y - From.Y;
    const bool XMajor = std::abs(DX) >= std::abs(DY);
    const int32_t Length = XMajor ? std::abs(DX) : std::abs(DY);
    const int32_t Minor = XMajor ? DY : DX;
    const ptrdiff_t Stride = FBitmap.Width();
    const ptrdiff_t StepX = DX > 0 ? 1 : -1;
    const ptrdiff_t StepY = DY > 0 ? Stride : -Stride;
    const ptrdiff_t MajorStep = XMajor ? StepX : StepY;
    const ptrdiff_t MinorStep = XMajor ? StepY : StepX;
    const int32_t Rise = 2 * std::abs(Minor);
    const int32_t Run = 2 * Length;
    int32_t E = -Length + (Minor < 0);
    uint32_t* Pixels = FBitmap.ScanLine(0);
    ptrdiff_t Offset = From.Y * Stride + From.X;
    for (int32_t T = 0; T < Length; ++T) {
        Pixels[Offset] = Pixel;
        Offset += MajorStep;
        E += Rise;
        const bool Carry = E > 0;
        Offset += Carry ? MinorStep : 0;
        E -= Carry ? Run : 0;
    }
}

void TRasterDevice::DrawLineGeneral(TPoint From, TPoint To, TColor Color, const TRect& Clip) {
    const TRect C = Visible(Clip);
    if (C.IsEmpty()) return;
    const int64_t DX = int64_t{To.X} - From.X;
    const int64_t DY = int64_t{To.Y} - From.Y;
    const uint32_t Pixel = ColorToPixel(Color);
    if (DX == 0 && DY == 0) return;
    if (std::abs(DX) >= std::abs(DY)) {
        WalkLine(From.X, DX > 0 ? 1 : -1, std::abs(DX), From.Y, DY, C.Left, C.Right, C.Top,
                 C.Bottom,
                 [&](int64_t X, int64_t Y) { FBitmap.ScanLine(static_cast<int>(Y))[X] = Pixel; });
    } else {
        WalkLine(From.Y, DY > 0 ? 1 : -1, std::abs(DY), From.X, DX, C.Top, C.Bottom, C.Left,
                 C.Right,
                 [&](int64_t Y, int64_t X) { FBitmap.ScanLine(static_cast<int>(Y))[X] = Pixel; });
    }
}

void TRasterDevice::FillRect(const TRect& Rect, TColor Color, const TRect& Clip) {
    const TRect R = IntersectRect(Rect, Visible(Clip));
    const uint32_t Pixel = ColorToPixel(Color);
    for (int32_t Y = R.Top; Y < R.Bottom; ++Y)
        std::fill(FBitmap.ScanLine(Y) + R.Left, FBitmap.ScanLine(Y) + R.Right, Pixel);
}

void TRasterDevice::FillPolygon(std::span<const TPoint> Points, TColor Color, const TRect& Clip) {
    const TRect C = Visible(Clip);
    if (C.IsEmpty() || Points.size() < 3) return;
    if (IsSmallPolygon(Points))
        FillSmallPolygon(Points, ColorToPixel(Color), C);
    else
        FillPolygonGeneral(Points, Color, Clip);
}

// FillPolygonGeneral's scan conversion by bands of rows between edge ends, in which the same
// edges cross every row; the edges live in small fixed arrays, sorted by insertion.
void TRasterDevice::FillSmallPolygon(std::span<const TPoint> Points, uint32_t Pixel,
                                     const TRect& C) {
    TSmallEdge Edges[MaxSmallPolygon];
    TSmallEdge* ByFirst[MaxSmallPolygon];  // sorted by first row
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

    const ptrdiff_t Stride = FBitmap.Width();
    TSmallEdge* Active[MaxSmallPolygon];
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
        uint32_t* Row = FBitmap.ScanLine(Y);
        if (ActiveCount == 2)
            FillPairBand(*Active[0], *Active[1], Row, Stride, BandEnd - Y, C.Left, C.Right, Pixel);
        else
            FillBand(std::span(Active, ActiveCount), Row, Stride, BandEnd - Y, C.Left, C.Right,
                     Pixel);
        Y = BandEnd;
    }
}

void TRasterDevice::FillPolygonGeneral(std::span<const TPoint> Points, TColor Color,
                                       const TRect& Clip) {
    const TRect C = Visible(Clip);
    if (C.IsEmpty() || Points.size() < 3) return;

    FEdges.clear();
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
        FEdges.push_back(E);
    }
    if (FEdges.empty()) return;
    std::sort(FEdges.begin(), FEdges.end(),
              [](const TEdge& A, const TEdge& B) { return A.Top < B.Top; });

    int64_t Bottom = C.Top;
    for (const TEdge& E : FEdges) Bottom = std::max(Bottom, E.Bottom);
    Bottom = std::min<int64_t>(Bottom, C.Bottom);
    const uint32_t Pixel = ColorToPixel(Color);
    FActive.clear();
    size_t Next = 0;
    for (int64_t Y = std::max<int64_t>(FEdges.front().Top, C.Top); Y < Bottom; ++Y) {
        for (; Next < FEdges.size() && FEdges[Next].Top <= Y; ++Next) {
            StartEdge(FEdges[Next], Y);
            FActive.push_back(&FEdges[Next]);
        }
        std::erase_if(FActive, [Y](const TEdge* E) { return E->Bottom <= Y; });

        FCrossings.clear();
        for (const TEdge* E : FActive) FCrossings.push_back(Crossing(*E));
        std::sort(FCrossings.begin(), FCrossings.end());
        uint32_t* Row = FBitmap.ScanLine(static_cast<int>(Y));
        for (size_t K = 0; K + 1 < FCrossings.size(); K += 2) {
            const int64_t From = std::max<int64_t>(FCrossings[K], C.Left);
            const int64_t To = std::min<int64_t>(FCrossings[K + 1], C.Right);
            if (From < To) std::fill(Row + From, Row + To, Pixel);
        }
        for (TEdge* E : FActive) StepEdge(*E);
    }
}

void TRasterDevice::SetPixel(int32_t X, int32_t Y, TColor Color, const TRect& Clip) {
    if (Visible(Clip).Contains(X, Y)) FBitmap.ScanLine(Y)[X] = ColorToPixel(Color);
}

TColor TRasterDevice::GetPixel(int32_t X, int32_t Y) const {
    if (!Bounds().Contains(X, Y)) return -1;
    return PixelToColor(std::as_const(FBitmap).ScanLine(Y)[X]);
}

void TRasterDevice::DrawText(int32_t X, int32_t Y, const std::string& Text, const TFont& Font,
                             TColor Color, const TRect& Clip) {
    const TRect C = Visible(Clip);
    if (C.IsEmpty() || Text.empty()) return;
    TFontEngine& Engine = TFontEngine::Instance();
    TFontEngine::TSizedFace& Face = Engine.SizedFace(Font);
    const TFontMetrics& M = TFontEngine::Metrics(Face);
    const uint32_t Pixel = ColorToPixel(Color);
    const int64_t Baseline = int64_t{Y} + M.Ascent;

    // Fills the columns Left..Right-1 of the rows Top..Bottom-1, limited to the clip.
    const auto Fill = [&](int64_t Left, int64_t Top, int64_t Right, int64_t Bottom) {
        Left = std::max<int64_t>(Left, C.Left);
        Right = std::min<int64_t>(Right, C.Right);
        Top = std::max<int64_t>(Top, C.Top);
        Bottom = std::min<int64_t>(Bottom, C.Bottom);
        for (int64_t Row = Top; Row < Bottom && Left < Right; ++Row) {
            uint32_t* Target = FBitmap.ScanLine(static_cast<int>(Row));
            std::fill(Target + Left, Target + Right, Pixel);
        }
    };

    const int64_t Width = Engine.LayOut(Face, Text, [&](int64_t PenX, const TGlyphImage& G) {
        const int64_t Left = X + PenX + G.Left;
        const int64_t Top = Baseline - G.Top;
        const int64_t FirstRow = std::max<int64_t>(Top, C.Top);
        const int64_t EndRow = std::min<int64_t>(Top + G.Rows, C.Bottom);
        const int64_t FirstCol = std::max<int64_t>(Left, C.Left);
        const int64_t EndCol = std::min<int64_t>(Left + G.Width, C.Right);
        for (int64_t Row = FirstRow; Row < EndRow; ++Row) {
            const uint8_t* Coverage = G.Coverage.data() + (Row - Top) * G.Width;
            uint32_t* Target = FBitmap.ScanLine(static_cast<int>(Row));
            for (int64_t Col = FirstCol; Col < EndCol; ++Col) {
                const uint32_t Alpha = Coverage[Col - Left];
                if (Alpha == 255)
                    Target[Col] = Pixel;
                else if (Alpha != 0)
                    Target[Col] = Blend(Target[Col], Pixel, Alpha);
            }
        }
    });

    const TFontStyles Style = Font.Style();
    if (Style.Contains(fsUnderline)) {
        const int64_t Top = Baseline + M.UnderlineOffset;
        Fill(X, Top, X + Width, Top + M.LineThickness);
    }
    if (Style.Contains(fsStrikeOut)) {
        const int64_t Top = Baseline - M.StrikeOutOffset;
        Fill(X, Top, X + Width, Top + M.LineThickness);
    }
}

void TRasterDevice::DrawBitmap(int32_t X, int32_t Y, const TBitmap& Source, TCopyMode Mode,
                               const TRect& Clip) {
    const TRect C = Visible(Clip);
    const int64_t Left = std::max<int64_t>(X, C.Left);
    const int64_t Top = std::max<int64_t>(Y, C.Top);
    const int64_t Right = std::min<int64_t>(int64_t{X} + Source.Width(), C.Right);
    const int64_t Bottom = std::min<int64_t>(int64_t{Y} + Source.Height(), C.Bottom);
    if (Left >= Right || Top >= Bottom) return;

    // A bitmap drawn onto itself reads from a snapshot of what it covered.
    const size_t Width = static_cast<size_t>(Right - Left);
    std::vector<uint32_t> Snapshot;
    if (&Source == &FBitmap) {
        Snapshot.resize(Width * static_cast<size_t>(Bottom - Top));
        for (int64_t Row = Top; Row < Bottom; ++Row)
            std::memcpy(Snapshot.data() + (Row - Top) * Width,
                        Source.ScanLine(static_cast<int>(Row - Y)) + (Left - X),
                        Width * sizeof(uint32_t));
    }
    for (int64_t Row = Top; Row < Bottom; ++Row) {
        const uint32_t* From = Snapshot.empty()
                                   ? Source.ScanLine(static_cast<int>(Row - Y)) + (Left - X)
                                   : Snapshot.data() + (Row - Top) * Width;
        uint32_t* To = FBitmap.ScanLine(static_cast<int>(Row)) + Left;
        if (Mode == cmSrcAnd) {
            for (size_t I = 0; I < Width; ++I) To[I] &= From[I];
        } else {
            std::memcpy(To, From, Width * sizeof(uint32_t));
        }
    }
}

}  // namespace qtz
