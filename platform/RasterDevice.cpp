/*
 * Draws lines, rectangles, polygons, text and bitmaps into the 32-bit pixel rows of FBitmap. The
 * drawing calls narrow the caller's clip through Visible and write only inside it, with Right and
 * Bottom exclusive. Lines and polygon edges advance in whole numbers, a quotient plus a remainder,
 * so no rounding error builds up. FillPolygon keeps its working lists in members, so two fills on
 * one device must not overlap in time.
 */
#include "platform/RasterDevice.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/FontEngine.h"

namespace {

using int128 = __int128;

// floor(A / B) for B > 0; 128-bit division only for values that need it, as it is slow.
int64_t FloorDiv(int128 A, int64_t B) {
    if (A >= INT64_MIN && A <= INT64_MAX) {
        const int64_t Narrow = static_cast<int64_t>(A);
        const int64_t Q = Narrow / B;
        // Division truncates toward zero, so a negative value with a remainder needs one less: -7
        // / 2 gives -3, corrected to -4.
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
    // First and Last are step numbers, so hidden steps cost no time: from U0 = -5 going up with
    // ULow = 0, the walk begins at step 5.
    int64_t First = StepU > 0 ? ULow - U0 : U0 - (UHigh - 1);
    int64_t Last = StepU > 0 ? UHigh - 1 - U0 : U0 - ULow;
    First = std::max<int64_t>(First, 0);
    Last = std::min(Last, Length - 1);
    if (First > Last) return;
    if (DV == 0 && (V0 < VLow || V0 >= VHigh)) return;

    // Minor offset ceil((2 t DV - Length) / (2 Length)), kept as Quotient + Rest / Divisor.
    const int64_t Divisor = 2 * Length;
    const int64_t Step = 2 * DV;  // |Step| <= Divisor
    // With Length = 4 and DV = 2, Divisor is 8 and Start is -4, giving Quotient -1 and Rest 4;
    // steps 0 to 3 then have offsets 0, 0, 1, 1.
    const int128 Start = int128{2} * First * DV - Length;
    int64_t Quotient = FloorDiv(Start, Divisor);
    int64_t Rest = static_cast<int64_t>(Start - int128{Quotient} * Divisor);
    for (int64_t T = First; T <= Last; ++T) {
        const int64_t V = V0 + Quotient + (Rest != 0);
        if (V >= VLow && V < VHigh)
            Plot(U0 + StepU * T, V);
        else if ((DV > 0 && V >= VHigh) || (DV < 0 && V < VLow))
            break;  // moving away from the clip for good
        // One correction restores Rest to 0..Divisor-1 only because callers pass a DV no larger in
        // size than Length.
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
    // For an edge from (0, 0) to (3, 2), Divisor is 8 and row 0 gives A = 2, so the crossing is
    // column 1. The step 12 / 8 is kept as 1 and 4, which puts row 1 at column 2.
    const int128 A = int128{2 * E.X0 - 1} * (2 * E.DY) + int128{4 * (Row - E.Y0) + 2} * E.DX;
    E.Quotient = FloorDiv(A, E.Divisor);
    E.Rest = static_cast<int64_t>(A - int128{E.Quotient} * E.Divisor);
    // Flooring keeps StepRest at zero or above even for a negative DX, so StepEdge needs to carry
    // in one direction only.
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

// Gives the first column whose centre lies on or right of the edge. As it both starts and ends
// spans, polygons sharing an edge neither overlap nor leave a gap.
int64_t Crossing(const TRasterDevice::TEdge& E) {
    return E.Quotient + (E.Rest != 0);
}

// Alpha runs from 0 to 255, and the added 127 rounds to nearest: 255 over 0 at Alpha 128 gives
// 32767 / 255 = 128. The result is opaque.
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
    if (C.IsEmpty()) return;
    const int64_t DX = int64_t{To.X} - From.X;
    const int64_t DY = int64_t{To.Y} - From.Y;
    const uint32_t Pixel = ColorToPixel(Color);
    if (DX == 0 && DY == 0) return;
    // Walking the longer axis leaves no gaps between pixels and keeps DV within Length, as
    // WalkLine requires.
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

// Fills by the even-odd rule: each row's crossings are sorted and paired, and crossings 1, 3, 6, 8
// paint columns 1..2 and 6..7.
void TRasterDevice::FillPolygon(std::span<const TPoint> Points, TColor Color, const TRect& Clip) {
    const TRect C = Visible(Clip);
    if (C.IsEmpty() || Points.size() < 3) return;

    FEdges.clear();
    for (size_t I = 0; I < Points.size(); ++I) {
        TPoint Upper = Points[I];
        TPoint Lower = Points[(I + 1) % Points.size()];
        if (Upper.Y == Lower.Y) continue;  // row centres never lie on a horizontal edge
        // StartEdge divides by a multiple of DY, so DY must be positive; pairing ignores
        // direction.
        if (Upper.Y > Lower.Y) std::swap(Upper, Lower);
        // Edges wholly left or right of the clip stay, because they still count when crossings are
        // paired.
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
    // FActive points into FEdges, so from here on FEdges must neither grow nor be reordered.
    FActive.clear();
    size_t Next = 0;
    for (int64_t Y = std::max<int64_t>(FEdges.front().Top, C.Top); Y < Bottom; ++Y) {
        // The sort by Top lets one index admit edges in order. One that begins above the clip is
        // positioned directly on row Y.
        for (; Next < FEdges.size() && FEdges[Next].Top <= Y; ++Next) {
            StartEdge(FEdges[Next], Y);
            FActive.push_back(&FEdges[Next]);
        }
        // Bottom is exclusive: where an edge covering rows 0..3 meets one starting at row 4, only
        // the lower one counts on row 4, keeping crossings even.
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

// Y is the top of the text, with the baseline M.Ascent below it. LayOut passes glyph images to the
// lambda, and its returned width sizes the decoration lines.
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
            // Coverage holds one byte per pixel in rows of G.Width: if the clip hides the top two
            // rows of a glyph 8 wide, reading starts at byte 16.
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
        // With Y = 10, Ascent 12, offset 2 and thickness 1, the baseline is 22 and row 24 is
        // filled.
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
    // Left - X is the number of source columns cut off: with X = -3 and a clip starting at 0,
    // reading begins at source column 3.
    const int64_t Left = std::max<int64_t>(X, C.Left);
    const int64_t Top = std::max<int64_t>(Y, C.Top);
    const int64_t Right = std::min<int64_t>(int64_t{X} + Source.Width(), C.Right);
    const int64_t Bottom = std::min<int64_t>(int64_t{Y} + Source.Height(), C.Bottom);
    if (Left >= Right || Top >= Bottom) return;

    // A bitmap drawn onto itself reads from a snapshot of what it covered.
    const size_t Width = static_cast<size_t>(Right - Left);
    std::vector<uint32_t> Snapshot;
    // Copying in place could overwrite rows still to be read, and memcpy does not allow
    // overlapping ranges within a row.
    if (&Source == &FBitmap) {
        Snapshot.resize(Width * static_cast<size_t>(Bottom - Top));
        for (int64_t Row = Top; Row < Bottom; ++Row)
            std::memcpy(Snapshot.data() + (Row - Top) * Width,
                        Source.ScanLine(static_cast<int>(Row - Y)) + (Left - X),
                        Width * sizeof(uint32_t));
    }
    for (int64_t Row = Top; Row < Bottom; ++Row) {
        // The area is not empty here, so an empty Snapshot means that Source is another bitmap.
        const uint32_t* From = Snapshot.empty()
                                   ? Source.ScanLine(static_cast<int>(Row - Y)) + (Left - X)
                                   : Snapshot.data() + (Row - Top) * Width;
        uint32_t* To = FBitmap.ScanLine(static_cast<int>(Row)) + Left;
        // Under AND, source pixels with all bits set leave the target unchanged and zero pixels
        // clear it.
        if (Mode == cmSrcAnd) {
            for (size_t I = 0; I < Width; ++I) To[I] &= From[I];
        } else {
            std::memcpy(To, From, Width * sizeof(uint32_t));
        }
    }
}
