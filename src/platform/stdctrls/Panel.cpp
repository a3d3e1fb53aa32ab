/*
 * Paints a panel from the outside in: background, outer bevel, border, inner bevel, caption. One
 * rectangle carries the progress, as Frame3D shrinks the rectangle it is given by each ring it
 * draws, and the next step starts from what is left. The property setters invalidate when the
 * stored value changes.
 */
#include "qtz/platform/ExtCtrls.h"

#include <algorithm>

namespace qtz {

void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopLeft, TColor BottomRight, int Width) {
    // A frame wider than the rectangle ends once nothing is left inside.
    for (int Ring = 0; Ring < Width && !Rect.IsEmpty(); ++Ring) {
        const int Right = Rect.Right - 1, Bottom = Rect.Bottom - 1;
        Canvas->Pen()->SetColor(TopLeft);
        Canvas->MoveTo(Rect.Left, Bottom);
        Canvas->LineTo(Rect.Left, Rect.Top);
        Canvas->LineTo(Right, Rect.Top);
        Canvas->Pen()->SetColor(BottomRight);
        Canvas->LineTo(Right, Bottom);
        // Running one pixel past the left edge takes in the bottom left corner.
        Canvas->LineTo(Rect.Left - 1, Bottom);
        // A rectangle of (0, 0, 10, 10) becomes (1, 1, 9, 9).
        Rect = qtz::Rect(Rect.Left + 1, Rect.Top + 1, Right, Bottom);
    }
}

TPanel::TPanel(TComponent* AOwner) : TCustomControl(AOwner) {
    SetControlStyle(ControlStyle().Include(csAcceptsControls).Include(csOpaque));
}

void TPanel::SetBevelOuter(TBevelCut Value) {
    if (Value == FBevelOuter) return;
    FBevelOuter = Value;
    Invalidate();
}

void TPanel::SetBevelInner(TBevelCut Value) {
    if (Value == FBevelInner) return;
    FBevelInner = Value;
    Invalidate();
}

void TPanel::SetBevelWidth(int Value) {
    // Clamped before the comparison, so that 0 on a width of 1 does not repaint.
    Value = std::max(Value, 1);
    if (Value == FBevelWidth) return;
    FBevelWidth = Value;
    Invalidate();
}

void TPanel::SetBorderWidth(int Value) {
    Value = std::max(Value, 0);
    if (Value == FBorderWidth) return;
    FBorderWidth = Value;
    Invalidate();
}

void TPanel::SetAlignment(TAlignment Value) {
    if (Value == FAlignment) return;
    FAlignment = Value;
    Invalidate();
}

namespace {

void DrawBevel(TCanvas* Canvas, TRect& Rect, TBevelCut Cut, int Width) {
    if (Cut == bvNone) return;
    if (Cut == bvSpace) {
        // Takes up the same room as a visible bevel, whereas bvNone leaves the rectangle as it is.
        Frame3D(Canvas, Rect, clBtnFace, clBtnFace, Width);
        return;
    }
    const bool Raised = Cut == bvRaised;
    Frame3D(Canvas, Rect, Raised ? clBtnHighlight : clBtnShadow,
            Raised ? clBtnShadow : clBtnHighlight, Width);
}

}  // namespace

void TPanel::Paint() {
    TCanvas* C = Canvas();
    C->Brush()->SetColor(Color());
    C->FillRect(ClientRect());
    TRect Inside = ClientRect();
    DrawBevel(C, Inside, FBevelOuter, FBevelWidth);
    // Drawn in the background colour, the border merely moves Inside inwards. Bevels of width 1
    // around a border of 3 take 5 pixels from each side.
    Frame3D(C, Inside, Color(), Color(), FBorderWidth);
    DrawBevel(C, Inside, FBevelInner, FBevelWidth);
    if (Caption().empty()) return;
    C->SetFont(Font());
    C->Brush()->SetStyle(bsClear);
    const TSize Extent = C->TextExtent(Caption());
    int X = Inside.Left;
    if (FAlignment == taCenter) X = Inside.Left + (Inside.Width() - Extent.cx) / 2;
    if (FAlignment == taRightJustify) X = Inside.Right - Extent.cx;
    C->TextRect(Inside, X, Inside.Top + (Inside.Height() - Extent.cy) / 2, Caption());
}

}  // namespace qtz
