/*
 * Paints a caption at the top of the control, aligned across its width. The setters merely
 * invalidate; Paint works out the position afresh.
 */
#include "qtz/platform/StdCtrls.h"

#include <cstdint>

namespace qtz {

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {}

void TLabel::SetAlignment(TAlignment Value) {
    if (Value == FAlignment) return;
    FAlignment = Value;
    Invalidate();
}

void TLabel::SetTransparent(bool Value) {
    if (Value == FTransparent) return;
    FTransparent = Value;
    Invalidate();
}

void TLabel::Paint() {
    TCanvas* C = Canvas();
    if (!C) return;
    C->SetFont(Font());
    if (!FTransparent) {
        C->Brush()->SetColor(Color());
        C->FillRect(ClientRect());
    }
    // Set after the background fill, so that the text leaves the pixels between its strokes alone.
    C->Brush()->SetStyle(bsClear);
    const int64_t TextWidth = C->TextWidth(Caption());
    int64_t X = 0;
    if (FAlignment == taRightJustify) X = Width() - TextWidth;
    // With a width of 100, text of 40 starts at 60 when right-justified and at 30 when centred.
    // Text of 140 starts at -20 when centred.
    if (FAlignment == taCenter) X = (Width() - TextWidth) / 2;
    if (Enabled()) {
        C->TextOut(SaturateToInt32(X), 0, Caption());
        return;
    }
    // Greyed: an embossed highlight beneath the shadow-coloured text.
    C->Font()->SetColor(clBtnHighlight);
    C->TextOut(SaturateToInt32(X + 1), 1, Caption());
    C->Font()->SetColor(clBtnShadow);
    C->TextOut(SaturateToInt32(X), 0, Caption());
}

}  // namespace qtz
