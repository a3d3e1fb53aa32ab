#include "qtz/base/QTZ_qtzbase.h"

#include <cstdint>

#include "qtz/platform/Canvas.h"

namespace qtz {

namespace {

// Two rings: colour A on the outer left and top, B on the outer right and bottom, C on the
// inner left and top, D on the inner right and bottom. The corners are worked out in 64 bits
// and saturated, so frames at the edge of the 32-bit plane cannot overflow.
void DrawBevel(TCanvas* Canvas, int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, TColor A, TColor B,
               TColor C, TColor D) {
    const auto MoveTo = [Canvas](int64_t X, int64_t Y) {
        Canvas->MoveTo(SaturateToInt32(X), SaturateToInt32(Y));
    };
    const auto LineTo = [Canvas](int64_t X, int64_t Y) {
        Canvas->LineTo(SaturateToInt32(X), SaturateToInt32(Y));
    };
    TPen* Pen = Canvas->Pen();
    Pen->SetColor(A);
    MoveTo(X1, Y2);
    LineTo(X1, Y1);
    LineTo(X2 + 1, Y1);
    MoveTo(X2, Y1 + 1);
    Pen->SetColor(B);
    LineTo(X2, Y2);
    LineTo(X1 - 1, Y2);
    Pen->SetColor(C);
    MoveTo(X1 + 1, Y2 - 1);
    LineTo(X1 + 1, Y1 + 1);
    LineTo(X2, Y1 + 1);
    MoveTo(X2 - 1, Y1 + 2);
    Pen->SetColor(D);
    LineTo(X2 - 1, Y2 - 1);
    LineTo(X1, Y2 - 1);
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
