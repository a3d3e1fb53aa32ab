/*
 * Draws the frame of a control in the style asked for: a single closed line, or two nested
 * one-pixel rings. The four two-ring styles share one routine and differ only in which colour goes
 * to which side, and that alone makes a frame look raised or sunken.
 */
#include "qtz/base/QTZ_qtzbase.h"

namespace qtz {

namespace {

// Two rings: colour A on the outer left and top, B on the outer right and bottom, C on the
// inner left and top, D on the inner right and bottom.
void DrawBevel(TCanvas* Canvas, int X1, int Y1, int X2, int Y2, TColor A, TColor B, TColor C,
               TColor D) {
    TPen* Pen = Canvas->Pen();
    Pen->SetColor(A);
    // LineTo leaves its end pixel undrawn, hence the ends one pixel past the corner. For 0, 0 ..
    // 9, 9 the top runs to X = 10 to colour pixel 9, and the bottom runs back to -1, so B
    // overwrites A at the lower left corner.
    Canvas->MoveTo(X1, Y2);
    Canvas->LineTo(X1, Y1);
    Canvas->LineTo(X2 + 1, Y1);
    Canvas->MoveTo(X2, Y1 + 1);
    Pen->SetColor(B);
    Canvas->LineTo(X2, Y2);
    Canvas->LineTo(X1 - 1, Y2);
    Pen->SetColor(C);
    Canvas->MoveTo(X1 + 1, Y2 - 1);
    Canvas->LineTo(X1 + 1, Y1 + 1);
    Canvas->LineTo(X2, Y1 + 1);
    Canvas->MoveTo(X2 - 1, Y1 + 2);
    Pen->SetColor(D);
    Canvas->LineTo(X2 - 1, Y2 - 1);
    Canvas->LineTo(X1, Y2 - 1);
}

}  // namespace

void DrawFrame(TCanvas* Canvas, TFrameStyle Style, int X1, int Y1, int X2, int Y2,
               TColor HighlightColor, TColor LightColor, TColor ShadowColor, TColor DarkColor,
               TColor SimpleColor) {
    switch (Style) {
        case fsSimple:
            Canvas->Pen()->SetColor(SimpleColor);
            Canvas->MoveTo(X1, Y1);
            Canvas->LineTo(X1, Y2);
            Canvas->LineTo(X2, Y2);
            Canvas->LineTo(X2, Y1);
            Canvas->LineTo(X1, Y1);
            break;
        case fsLowered:
            DrawBevel(Canvas, X1, Y1, X2, Y2, ShadowColor, HighlightColor, DarkColor, LightColor);
            break;
        case fsRaised:
            DrawBevel(Canvas, X1, Y1, X2, Y2, HighlightColor, DarkColor, LightColor, ShadowColor);
            break;
        // The inner ring swaps the outer one's two colours, which gives a ridge; fsEngraved
        // reverses both rings for a groove.
        case fsEmbossed:
            DrawBevel(Canvas, X1, Y1, X2, Y2, HighlightColor, ShadowColor, ShadowColor,
                      HighlightColor);
            break;
        case fsEngraved:
            DrawBevel(Canvas, X1, Y1, X2, Y2, ShadowColor, HighlightColor, HighlightColor,
                      ShadowColor);
            break;
        case fsNone:
        default:
            break;
    }
}

}  // namespace qtz
