/*
 * Keeps the items, choice, style and dropped-down flag of a combo box and paints its closed box.
 * Plain styles draw their text straight on the box's canvas. Owner-drawn styles go through
 * DrawItem, which draws on FCanvas: it is aimed at a target for one item and then back at the
 * surface. User choices arrive in SelectItem, which closes the list, sets the index and runs the
 * events.
 */
#include "qtz/platform/StdCtrls.h"

#include <algorithm>
#include <cstdint>

namespace qtz {

TCustomComboBox::TCustomComboBox(TComponent* AOwner)
    : TWinControl(AOwner),
      FItems(std::make_unique<TStrings>()),
      FCanvas(std::make_unique<TCanvas>()) {
    PointCanvasAt(Surface());
    SetColor(clWindow);
    SetTabStop(true);
    // The host mirrors the items, so every change of the list is a change of state.
    FItems->OnChange = [this](TObject*) {
        // The index does not follow its item: index 4 is cleared when five items become four,
        // while index 2 stays 2 whatever now stands there.
        if (FItemIndex >= FItems->Count()) FItemIndex = -1;
        StateChanged({pcContent});
    };
}

TCustomComboBox::~TCustomComboBox() = default;

void TCustomComboBox::SetItemIndex(int Value) {
    // Out of range means no choice, not the nearest item. Mapping to -1 before the comparison
    // keeps a second bad index from reporting a change.
    if (Value < 0 || Value >= FItems->Count()) Value = -1;
    if (FItemIndex == Value) return;
    FItemIndex = Value;
    StateChanged({pcContent});
    Invalidate();
}

void TCustomComboBox::SetStyle(TComboBoxStyle Value) {
    if (FStyle == Value) return;
    FStyle = Value;
    StateChanged({pcContent});
}

void TCustomComboBox::SetItemHeight(int Value) {
    FItemHeight = std::max(Value, 1);
    StateChanged({pcContent});
}

TRect TCustomComboBox::EditRect() const {
    // The closed box shows the item inside a 3-pixel border, left of the drop button.
    const int Button = std::min(Height(), 17);
    // A box of 100 by 21 gives (3, 3, 80, 18). In a box too small for button and border, the lower
    // bound of 3 yields an empty rectangle, not an inverted one.
    return Rect(3, 3, std::max(3, Width() - 3 - Button), std::max(3, Height() - 3));
}

void TCustomComboBox::Paint() {
    TCanvas* Box = PaintTarget() ? PaintTarget() : Surface()->Canvas();
    Box->Brush()->SetColor(Color());
    Box->FillRect(ClientRect());
    if (FItemIndex < 0) return;
    const bool OwnerDrawn = FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable;
    if (!OwnerDrawn) {
        Box->Font()->Assign(Font());
        const TRect R = EditRect();
        Box->TextRect(R, R.Left + 2, R.Top, FItems->Strings(FItemIndex));
        return;
    }
    if (!PaintTarget())
        return DrawItemOn(Surface(), FItemIndex, EditRect(),
                          TOwnerDrawState{odSelected, odFocused});
    // FCanvas takes over the device, origin and clipping of the paint target, so that DrawItem
    // lands where the background went.
    PointCanvasAt(Box->Device(), Box->Origin(), Box->ClipRect());
    DrawPreparedItem(FItemIndex, EditRect(), TOwnerDrawState{odSelected, odFocused});
}

void TCustomComboBox::OpenList() {
    const TLiveness Self(*this);
    // The handler runs before the flag is set, so items it adds are there when the open state is
    // reported. It may also destroy the control.
    DropDown();
    if (!Self.Alive()) return;
    FDroppedDown = true;
    StateChanged({pcContent});
}

void TCustomComboBox::CloseList() {
    FDroppedDown = false;
    StateChanged({pcContent});
}

void TCustomComboBox::SelectItem(int Index) {
    const TLiveness Self(*this);
    FDroppedDown = false;
    SetItemIndex(Index);
    // Click and Change run even when the same item is picked again and SetItemIndex returns early.
    Click();
    if (Self.Alive()) Change();
}

void TCustomComboBox::DrawItemOn(TBitmap* Target, int Index, const TRect& Rect,
                                 TOwnerDrawState State) {
    PointCanvasAt(Target);
    DrawPreparedItem(Index, Rect, State);
}

void TCustomComboBox::DrawPreparedItem(int Index, const TRect& Rect, TOwnerDrawState State) {
    // Font and brush are set afresh for each item, so settings left by an earlier DrawItem do not
    // carry over.
    FCanvas->Font()->Assign(Font());
    FCanvas->Brush()->SetColor(Color());
    if (State.Contains(odSelected)) {
        FCanvas->Brush()->SetColor(clHighlight);
        FCanvas->Font()->SetColor(clHighlightText);
    }
    // Back to the surface afterwards: Target need not outlive the call.
    try {
        DrawItem(Index, Rect, State);
    } catch (...) {
        PointCanvasAt(Surface());
        throw;
    }
    PointCanvasAt(Surface());
}

void TCustomComboBox::PointCanvasAt(TBitmap* Target) {
    // Like a list's device context: an item may paint just outside its rectangle. Only the
    // bitmap's own bounds limit the drawing, whatever size it takes later.
    PointCanvasAt(Target->Device(), TPoint{},
                  qtz::Rect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX));
}

void TCustomComboBox::PointCanvasAt(TDrawDevice* Device, TPoint Origin, const TRect& Clip) {
    FCanvas->SetDevice(Device);
    FCanvas->SetOrigin(Origin);
    FCanvas->SetClipRect(Clip);
}

void TCustomComboBox::DrawItem(int Index, const TRect& Rect, TOwnerDrawState) {
    FCanvas->FillRect(Rect);
    if (Index >= 0 && Index < FItems->Count())
        FCanvas->TextOut(Rect.Left + 2, Rect.Top, FItems->Strings(Index));
}

int TCustomComboBox::ItemWidth(int Index) const {
    if (Index < 0 || Index >= FItems->Count()) return 0;
    FCanvas->Font()->Assign(Font());
    // Text 30 pixels wide gives 34, which leaves room for the 2-pixel indent of DrawItem.
    return FCanvas->TextWidth(FItems->Strings(Index)) + 4;
}

void TCustomComboBox::DropDown() {
    if (OnDropDown) OnDropDown(this);
}

void TCustomComboBox::Change() {
    if (OnChange) OnChange(this);
}

}  // namespace qtz
