/*
 * Keeps a tree of controls: where they sit, their fonts, colours and focus, and how they are
 * drawn. A setter updates the fields, has the parent realign where that matters, and tells the
 * peer, if there is one, through StateChanged; a new font or colour also runs down to the children
 * that follow their parent. A TWinControl draws on a surface of its own, a TGraphicControl on its
 * parent's. The focus is one pointer, held in the top-level control. Event handlers may delete
 * controls, so methods that go on after one test a TLiveness before they touch members again.
 */
#include "qtz/platform/Controls.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "qtz/platform/ImageWriter.h"
#include "qtz/platform/Menus.h"

namespace qtz {

namespace {

// The size a control at (Left, Top) takes: not negative, and ending inside the 32-bit plane.
TSize FittedSize(int Left, int Top, int Width, int Height) {
    // The limit is worked out in 64 bits, as INT32_MAX - Start overflows an int for a negative
    // Start. With Start 2147483600 and Extent 100 the limit is 47, so the extent becomes 47; an
    // Extent of -5 becomes 0.
    const auto Fit = [](int Start, int Extent) {
        return static_cast<int>(std::clamp<int64_t>(Extent, 0, int64_t{INT32_MAX} - Start));
    };
    return TSize{Fit(Left, Width), Fit(Top, Height)};
}

// Takes 64-bit values so that callers can add and subtract freely; a result outside the int range
// is brought to its limit here. A negative extent is let through, since SetBounds turns it into 0.
void PlaceControl(TControl* Control, int64_t Left, int64_t Top, int64_t Width, int64_t Height) {
    Control->SetBounds(SaturateToInt32(Left), SaturateToInt32(Top), SaturateToInt32(Width),
                       SaturateToInt32(Height));
}

}  // namespace

// Tests each bit by itself, so held keys and buttons combine: MK_SHIFT | MK_LBUTTON gives ssShift
// and ssLeft. Other bits are ignored.
TShiftState KeysToShiftState(uint32_t Keys) {
    TShiftState Shift;
    if (Keys & MK_SHIFT) Shift.Include(ssShift);
    if (Keys & MK_CONTROL) Shift.Include(ssCtrl);
    if (Keys & MK_ALT) Shift.Include(ssAlt);
    if (Keys & MK_LBUTTON) Shift.Include(ssLeft);
    if (Keys & MK_RBUTTON) Shift.Include(ssRight);
    if (Keys & MK_MIDDLE) Shift.Include(ssMiddle);
    return Shift;
}

// --- TControl ---------------------------------------------------------------------------

TControl::TControl(TComponent* AOwner) : TComponent(AOwner), FFont(std::make_unique<TFont>()) {}

TControl::~TControl() {
    // The peer hears of the end first, while the control is still linked to its parent.
    if (FPeer) FPeer->ControlDestroyed();
    // FParent is null if the parent was destroyed first, as ~TWinControl clears it in the
    // children.
    if (FParent) FParent->RemoveControl(this);
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    const TSize Size = FittedSize(ALeft, ATop, AWidth, AHeight);
    AWidth = Size.cx;
    AHeight = Size.cy;
    // Compares the fitted size, not the requested one: asking for width -5 when the width is
    // already 0 changes nothing and tells nobody.
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    // The parent decides the place of an aligned control, so it may call SetBounds on this one
    // again from here. The fields must be stored by then, because AlignControls reads them, and
    // its FAligning flag stops the recursion.
    if (FParent && FAlign != alNone) FParent->AlignControls();
    StateChanged({pcBounds});
}

void TControl::PaintTo(TCanvas* Canvas) {
    if (!Canvas) return;
    // Paint runs user code, which may delete the control.
    const TLiveness Self(*this);
    // The former target is put back rather than null, so that a PaintTo nested inside Paint leaves
    // the outer one with its own canvas.
    TCanvas* const Previous = FPaintTarget;
    FPaintTarget = Canvas;
    try {
        Paint();
    } catch (...) {
        if (Self.Alive()) FPaintTarget = Previous;
        throw;
    }
    if (Self.Alive()) FPaintTarget = Previous;
}

void TControl::SetVisible(bool Value) {
    if (FVisible == Value) return;
    FVisible = Value;
    // AlignControls skips hidden controls, so showing or hiding an aligned one changes the room
    // its siblings get.
    if (FParent && FAlign != alNone) FParent->AlignControls();
    StateChanged({pcVisible});
    // The parent is invalidated, not this control, because it is the parent's area that gets
    // covered or uncovered.
    if (FParent) FParent->Invalidate();
}

void TControl::SetEnabled(bool Value) {
    if (FEnabled == Value) return;
    FEnabled = Value;
    StateChanged({pcEnabled});
    Invalidate();
}

void TControl::SetParent(TWinControl* Value) {
    if (FParent == Value) return;
    // Walks from the new parent up to the root before anything changes, so a refused move leaves
    // the tree as it was. With a button inside a panel, making the button the panel's parent meets
    // the panel on the way up and raises.
    for (const TControl* C = Value; C; C = C->FParent)
        if (C == this)
            throw EInvalidOperation("Cannot make \"" + Value->Name() + "\" the parent of \"" +
                                    Name() + "\": it is " +
                                    (Value == this ? "the control itself" : "inside the control"));
    // Removal must come before insertion: RemoveControl sets FParent to null and would wipe out
    // the link that InsertControl makes. A null Value just detaches the control.
    if (FParent) FParent->RemoveControl(this);
    if (Value) Value->InsertControl(this);
    // Needs the new FParent. Without a parent both calls do nothing, so a detached control keeps
    // the font and colour it had.
    ParentFontChanged();
    ParentColorChanged();
    StateChanged({pcParent});
}

void TControl::SetFont(TFont* Value) {
    FFont->Assign(Value);
    // A font set directly ends following the parent; otherwise the parent's next font change would
    // overwrite it.
    FParentFont = false;
    FontChanged();
    StateChanged({pcFont});
}

void TControl::SetParentFont(bool Value) {
    // Switching this off leaves the current font in place; switching it on copies the parent's at
    // once.
    FParentFont = Value;
    ParentFontChanged();
}

// Runs down the tree together with TWinControl::FontChanged, which calls this for the children.
// The walk ends at a control that has FParentFont off, so its own font also reaches what lies
// below it.
void TControl::ParentFontChanged() {
    if (!FParentFont || !FParent) return;
    FFont->Assign(FParent->Font());
    FontChanged();
    StateChanged({pcFont});
}

// Clears the flag here and not in ColorChanged, which also serves colours taken from the parent
// and must leave following on.
void TControl::SetColor(TColor Value) {
    FParentColor = false;
    ColorChanged(Value);
}

void TControl::ColorChanged(TColor Value) {
    if (FColor == Value) return;
    FColor = Value;
    StateChanged({pcContent});
    Invalidate();
    // FColor is already set, as the children read it back through FParent->Color(). Those with a
    // colour of their own ignore the call.
    if (auto* Win = dynamic_cast<TWinControl*>(this))
        for (TControl* Child : Win->FControls) Child->ParentColorChanged();
}

void TControl::SetParentColor(bool Value) {
    FParentColor = Value;
    ParentColorChanged();
}

void TControl::ParentColorChanged() {
    if (FParentColor && FParent) ColorChanged(FParent->Color());
}

// Called by the parent's SetBounds once its size has changed: the old extent comes as an argument,
// the new one is read from the parent. Aligned controls are left out because AlignControls places
// them.
void TControl::ApplyAnchors(int OldWidth, int OldHeight) {
    if (FAlign != alNone) return;
    // One axis: the new start and extent from the change of the parent's extent, in 64 bits.
    const auto Follow = [](bool Near, bool Far, int64_t Start, int64_t Extent, int64_t Old,
                           int64_t New) {
        // Say the parent grows from 200 to 300 and the control starts at 30 with extent 40. Near
        // and far anchors give start 30, extent 140; far alone gives start 130; near alone changes
        // nothing. An old extent of 0 has no share to keep and cannot be divided by, so the start
        // then moves by half the change.
        const int64_t Delta = New - Old;
        if (Near && Far) return std::pair{Start, Extent + Delta};
        if (Far) return std::pair{Start + Delta, Extent};
        if (Near) return std::pair{Start, Extent};
        // The centre keeps its share of the parent.
        if (Old <= 0) return std::pair{Start + Delta / 2, Extent};
        // With the same numbers the centre is 50, which becomes 50 * 300 / 200 = 75, and the start
        // 75 - 20 = 55. Multiplying before dividing keeps the fraction from being cut off too
        // early.
        const int64_t Centre = Start + Extent / 2;
        return std::pair{Centre * New / Old - Extent / 2, Extent};
    };
    const auto [L, W] = Follow(FAnchors.Contains(akLeft), FAnchors.Contains(akRight), FLeft, FWidth,
                               OldWidth, FParent->ClientWidth());
    const auto [T, H] = Follow(FAnchors.Contains(akTop), FAnchors.Contains(akBottom), FTop, FHeight,
                               OldHeight, FParent->ClientHeight());
    PlaceControl(this, L, T, W, H);
}

void TControl::SetAlign(TAlign Value) {
    if (FAlign == Value) return;
    FAlign = Value;
    // Needed for alNone as well: the control then stays where it is, but its siblings take over
    // the room it held.
    if (FParent) FParent->AlignControls();
}

void TControl::SetCursor(TCursor Value) {
    if (FCursor == Value) return;
    FCursor = Value;
    StateChanged({pcCursor});
}

void TControl::SetPopupMenu(TPopupMenu* Value) {
    FPopupMenu = Value;
    FreeNotification(Value);
    StateChanged({pcContent});
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    // Without this the control would keep a pointer to a menu that is gone. SetPopupMenu registers
    // for the notice through FreeNotification.
    if (Operation == opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
}

// A control's own flag is not enough: one hidden parent anywhere above hides it too.
bool TControl::Showing() const {
    for (const TControl* C = this; C; C = C->FParent)
        if (!C->FVisible) return false;
    return true;
}

// Climbs from the control itself to the nearest TWinControl with a peer and asks only that one. If
// there is none up to the root, the request is dropped.
void TControl::Invalidate() {
    for (TControl* C = this; C; C = C->FParent) {
        if (auto* Win = dynamic_cast<TWinControl*>(C); Win && Win->FPeer) {
            Win->FPeer->InvalidateRequested();
            return;
        }
    }
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
    if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

bool TControl::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    // A handler may delete the control.
    const TLiveness Self(*this);
    bool Handled = false;
    if (OnMouseWheel) OnMouseWheel(this, Shift, WheelDelta, MousePos, Handled);
    // A deleted control counts as handled, so the caller does not offer the wheel to anyone else
    // and no member is read after the deletion.
    if (Handled || !Self.Alive()) return true;
    // The sign picks the direction: -120 goes to DoMouseWheelDown, 120 to DoMouseWheelUp, and 0 is
    // reported as not handled.
    if (WheelDelta < 0) return DoMouseWheelDown(Shift, MousePos);
    if (WheelDelta > 0) return DoMouseWheelUp(Shift, MousePos);
    return false;
}

bool TControl::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
    bool Handled = false;
    if (OnMouseWheelDown) OnMouseWheelDown(this, Shift, MousePos, Handled);
    return Handled;
}

bool TControl::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
    bool Handled = false;
    if (OnMouseWheelUp) OnMouseWheelUp(this, Shift, MousePos, Handled);
    return Handled;
}

void TControl::StateChanged(TPeerChanges What) {
    if (FPeer) FPeer->StateChanged(What);
}

// --- TWinControl ------------------------------------------------------------------------

TWinControl::TWinControl(TComponent* AOwner)
    : TControl(AOwner), FSurface(std::make_unique<TBitmap>()) {}

TWinControl::~TWinControl() {
    // Before the peer goes: a host that moves the focus on must not find this control in it.
    DropFocusWithin(this);
    // Children are detached, not deleted. With FParent null, their own destructors will not call
    // RemoveControl on this destroyed parent.
    for (TControl* Child : FControls) Child->FParent = nullptr;
    FControls.clear();
    FTabOrder.clear();
}

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    // Taken before the base call, since ApplyAnchors needs the old client size to work out the
    // change.
    const int OldWidth = Width(), OldHeight = Height();
    const int OldClientWidth = ClientWidth(), OldClientHeight = ClientHeight();
    // A size too large for the surface raises here, before the control changes.
    const TSize Size = FittedSize(ALeft, ATop, AWidth, AHeight);
    FSurface->SetLogicalSize(Size.cx, Size.cy, FSurface->Scale());
    TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    // A plain move leaves the inside as it was, because children are placed relative to this
    // control.
    if (Width() == OldWidth && Height() == OldHeight) return;
    // A child's SetBounds runs no user code, so the list stays as it is.
    for (TControl* Child : std::vector<TControl*>(FControls))
        Child->ApplyAnchors(OldClientWidth, OldClientHeight);
    // Anchors have moved the alNone children; this places the aligned ones in the new client area.
    AlignControls();
    Invalidate();
}

TControl* TWinControl::Controls(int Index) const {
    if (Index < 0 || Index >= ControlCount())
        throw EListError("Control index " + std::to_string(Index) +
                         " is out of range: ControlCount of \"" + Name() + "\" is " +
                         std::to_string(ControlCount()));
    return FControls[static_cast<size_t>(Index)];
}

// Gives -1 without a parent, otherwise the position in the parent's list, where InsertControl
// enters each TWinControl.
int TWinControl::TabOrder() const {
    if (!Parent()) return -1;
    const auto& List = Parent()->FTabOrder;
    return static_cast<int>(std::find(List.begin(), List.end(), this) - List.begin());
}

void TWinControl::SetTabOrder(int Value) {
    if (!Parent()) return;
    auto& List = Parent()->FTabOrder;
    List.erase(std::find(List.begin(), List.end(), this));
    // Clamped after the removal, against the shortened list. Moving A in {A, B, C} to 2 leaves {B,
    // C} and gives {B, C, A}; 99 gives the same, and a negative value puts A first.
    Value = std::clamp(Value, 0, static_cast<int>(List.size()));
    List.insert(List.begin() + Value, this);
}

std::vector<TWinControl*> TWinControl::TabList() const {
    return FTabOrder;
}

void TWinControl::SetPixelRatio(double Value) {
    if (Value == PixelRatio()) return;
    // Refused here, so that the message names the control's size rather than the surface's.
    if (!(Value >= TBitmap::MinScale && Value <= TBitmap::MaxScale))
        throw EInvalidGraphicOperation("Cannot give \"" + Name() + "\" of " +
                                       std::to_string(Width()) + " x " + std::to_string(Height()) +
                                       " pixels the pixel ratio " + ScaleText(Value) +
                                       ": the ratio must lie from " + ScaleText(TBitmap::MinScale) +
                                       " to " + ScaleText(TBitmap::MaxScale));
    // The logical size stays the same and only the scale changes, so the coordinates of the
    // control and its children still hold.
    FSurface->SetLogicalSize(Width(), Height(), Value);
    Invalidate();
}

void TWinControl::Paint() {
    TCanvas* Canvas = PaintTarget() ? PaintTarget() : FSurface->Canvas();
    Canvas->Brush()->SetColor(Color());
    Canvas->FillRect(ClientRect());
}

// Draws the control, then its graphic children, then its window children, which therefore end up
// on top. A window child comes back through this method, so the whole subtree lands on the one
// device.
void TWinControl::PaintTo(TCanvas* Canvas) {
    if (!Canvas) return;
    const TLiveness Self(*this);
    TControl::PaintTo(Canvas);
    if (!Self.Alive()) return;
    // Each child on a canvas of its own on the same device, moved to its place.
    const auto PaintChildren = [&](const std::vector<TLivingControl>& Children) {
        for (const TLivingControl& Child : Children) {
            TControl* C = Child.Control;
            // The list is a snapshot, so a child may since have been deleted, moved to another
            // parent or hidden. Liveness has to be tested first, before C is used.
            if (!Child.Liveness.Alive() || C->Parent() != this || !C->Visible()) continue;
            TCanvas Part(Canvas->Device());
            const TPoint Origin = Canvas->Origin();
            // Origins add up through the levels: a canvas origin of (10, 20) and a child at (5, 5)
            // give (15, 25).
            Part.SetOrigin(Point(SaturateToInt32(int64_t{Origin.X} + C->Left()),
                                 SaturateToInt32(int64_t{Origin.Y} + C->Top())));
            const TRect Bounds = C->BoundsRect();
            // Clip rectangles are in device coordinates. Cutting with the canvas's own clip keeps
            // a child inside itself and inside all the parents being painted.
            Part.SetClipRect(IntersectRect(
                Canvas->ClipRect(), Rect(SaturateToInt32(int64_t{Origin.X} + Bounds.Left),
                                         SaturateToInt32(int64_t{Origin.Y} + Bounds.Top),
                                         SaturateToInt32(int64_t{Origin.X} + Bounds.Right),
                                         SaturateToInt32(int64_t{Origin.Y} + Bounds.Bottom))));
            C->PaintTo(&Part);
            if (!Self.Alive()) return false;
        }
        return true;
    };
    if (!PaintChildren(LivingChildren<TGraphicControl>())) return;
    // This snapshot is taken after the graphic children have painted, so it includes changes made
    // by their handlers.
    PaintChildren(LivingChildren<TWinControl>());
}

void TWinControl::Repaint() {
    // Paints run user code, which may add, delete or move children, or delete this control.
    const TLiveness Self(*this);
    // Holds back SurfaceChanged while parts are drawn. A count rather than a flag lets a Repaint
    // nested in Paint end without lifting the outer one's hold.
    ++FRepaintDepth;
    try {
        Paint();
        if (!Self.Alive()) return;
        // Only graphic children are drawn here, as they share this surface; window children have
        // their own and are repainted separately.
        for (const TLivingControl& Child : LivingChildren<TGraphicControl>()) {
            if (Child.Liveness.Alive() && Child.Control->Parent() == this &&
                Child.Control->Visible())
                Child.Control->Paint();
            if (!Self.Alive()) return;
        }
    } catch (...) {
        if (Self.Alive()) --FRepaintDepth;
        throw;
    }
    // Must drop before the call below, which SurfaceChanged would otherwise swallow. In a nested
    // Repaint the count is still above 0, so only the outermost one reports.
    --FRepaintDepth;
    SurfaceChanged(ClientRect());
}

void TWinControl::WMMouseMove(TWMMouseMove& Message) {
    MouseMove(KeysToShiftState(Message.Keys), Message.XPos, Message.YPos);
}

TWinControl* TWinControl::TopLevel() {
    TWinControl* Top = this;
    while (Top->Parent()) Top = Top->Parent();
    return Top;
}

const TWinControl* TWinControl::TopLevel() const {
    const TWinControl* Top = this;
    while (Top->Parent()) Top = Top->Parent();
    return Top;
}

bool TWinControl::CanFocus() const {
    for (const TControl* C = this; C; C = C->Parent())
        if (!C->Visible() || !C->Enabled()) return false;
    return true;
}

bool TWinControl::Focused() const {
    return TopLevel()->FActiveControl == this;
}

// Meaningful on the top-level control only; inside a tree the field is null, as InsertControl
// clears it.
TWinControl* TWinControl::ActiveControl() const {
    return FActiveControl;
}

void TWinControl::SetFocus() {
    if (!CanFocus())
        throw EInvalidOperation("Cannot focus \"" + Name() +
                                "\": it or a parent is hidden or disabled");
    TWinControl* Top = TopLevel();
    TWinControl* Old = Top->FActiveControl;
    if (Old == this) return;
    // OnExit may delete either control or the whole tree, or move the focus itself.
    const TLiveness Self(*this), TopAlive(*Top);
    // Cleared before OnExit runs, so the handler finds the old control no longer focused and a
    // SetFocus from inside it does not fire the same OnExit again.
    Top->FActiveControl = nullptr;
    if (Old) {
        Old->DoExit();
        // A non-null FActiveControl here means the handler gave the focus to another control, and
        // that choice stands. The handler may also have moved, hidden or disabled this control, so
        // the tree and CanFocus are checked again.
        if (!Self.Alive() || !TopAlive.Alive() || Top->FActiveControl || TopLevel() != Top ||
            !CanFocus())
            return;
    }
    Top->FActiveControl = this;
    if (Peer()) Peer()->FocusSet();
    // FocusSet may itself move the focus or delete the control; OnEnter fires only if the focus is
    // still here.
    if (Self.Alive() && Top->FActiveControl == this) DoEnter();
}

void TWinControl::KillFocus() {
    TWinControl* Top = TopLevel();
    if (Top->FActiveControl != this) return;
    // Cleared before the event so that Focused() is already false inside OnExit.
    Top->FActiveControl = nullptr;
    DoExit();
}

void TWinControl::DoEnter() {
    if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
    if (OnExit) OnExit(this);
}

void TWinControl::WMKeyDown(TWMKey& Message) {
    // KeyDown takes the key by reference, so a handler's change to it is written back into the
    // message. WMKeyUp and WMChar work the same way.
    KeyDown(Message.CharCode, KeysToShiftState(Message.Keys));
}

void TWinControl::WMKeyUp(TWMKey& Message) {
    KeyUp(Message.CharCode, KeysToShiftState(Message.Keys));
}

void TWinControl::WMChar(TWMChar& Message) {
    KeyPress(Message.CharCode);
}

void TWinControl::WMMouseWheel(TWMMouseWheel& Message) {
    Message.Handled = DoMouseWheel(KeysToShiftState(Message.Keys), Message.WheelDelta,
                                   Point(Message.XPos, Message.YPos));
}

void TWinControl::KeyDown(uint16_t& Key, TShiftState Shift) {
    if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(uint16_t& Key, TShiftState Shift) {
    if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(char32_t& Key) {
    if (OnKeyPress) OnKeyPress(this, Key);
}

void TWinControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // The CanFocus test matters because SetFocus raises for a hidden or disabled control. Without
    // TabStop a click leaves the focus where it is.
    if (TabStop() && CanFocus() && !Focused()) {
        // OnExit and OnEnter may delete the control.
        const TLiveness Self(*this);
        SetFocus();
        if (!Self.Alive()) return;
    }
    TControl::MouseDown(Button, Shift, X, Y);
}

// Gives out the client area in passes: top, bottom, left, right, then what remains to alClient. In
// 300 x 200, a top child 30 high gets the full width, a left child 50 wide gets height 170, and
// the client child gets (50, 30) with size 250 x 170. Children of one kind go in insertion order,
// and several alClient children share the same rectangle.
void TWinControl::AlignControls() {
    // Placing a child calls its SetBounds, which asks the parent to align again; that inner call
    // ends here.
    if (FAligning) return;
    FAligning = true;
    // The free area in 64 bits, which children of any size cannot overflow.
    int64_t Left = 0, Top = 0, Right = ClientWidth(), Bottom = ClientHeight();
    auto Place = [&](TAlign Which) {
        for (TControl* C : FControls) {
            if (C->Align() != Which || !C->Visible()) continue;
            const int64_t Width = C->Width(), Height = C->Height();
            switch (Which) {
                case alTop:
                    PlaceControl(C, Left, Top, Right - Left, Height);
                    // Reads the height back after placing, because SetBounds may have fitted it.
                    // Once the room is used up, the extents passed on go negative and become 0.
                    Top += C->Height();
                    break;
                case alBottom:
                    PlaceControl(C, Left, Bottom - Height, Right - Left, Height);
                    Bottom -= C->Height();
                    break;
                case alLeft:
                    PlaceControl(C, Left, Top, Width, Bottom - Top);
                    Left += C->Width();
                    break;
                case alRight:
                    PlaceControl(C, Right - Width, Top, Width, Bottom - Top);
                    Right -= C->Width();
                    break;
                case alClient:
                    PlaceControl(C, Left, Top, Right - Left, Bottom - Top);
                    break;
                case alNone:
                    break;
            }
        }
    };
    try {
        for (TAlign Which : {alTop, alBottom, alLeft, alRight, alClient}) Place(Which);
    } catch (...) {
        // A child whose new size could not be had keeps its old one; later changes realign.
        FAligning = false;
        throw;
    }
    FAligning = false;
}

void TWinControl::SurfaceChanged(const TRect& Rect) {
    // Inside Repaint the whole surface is told once at its end.
    if (FRepaintDepth > 0) return;
    if (Peer()) Peer()->SurfaceChanged(Rect);
}

void TWinControl::FontChanged() {
    for (TControl* Child : FControls) Child->ParentFontChanged();
}

// Expects a control without a parent, which SetParent ensures by removing it first. The newcomer
// goes last in both child order and tab order.
void TWinControl::InsertControl(TControl* Control) {
    FControls.push_back(Control);
    Control->FParent = this;
    if (auto* Win = dynamic_cast<TWinControl*>(Control)) {
        FTabOrder.push_back(Win);
        // Inside a tree the top-level control keeps the focus.
        Win->FActiveControl = nullptr;
    }
    // Comes last, since AlignControls only sees controls already in FControls.
    if (Control->Align() != alNone) AlignControls();
}

// Climbs from the focused control towards the root, so it also finds the focus deep inside
// Control. The parent links must still be whole, which is why callers do this before unlinking
// anything.
void TWinControl::DropFocusWithin(const TControl* Control) {
    TWinControl* Top = TopLevel();
    for (const TControl* C = Top->FActiveControl; C; C = C->Parent())
        if (C == Control) {
            Top->FActiveControl = nullptr;
            return;
        }
}

void TWinControl::RemoveControl(TControl* Control) {
    // A control leaving the tree takes the focus with it, without events: it is going.
    DropFocusWithin(Control);
    FControls.erase(std::remove(FControls.begin(), FControls.end(), Control), FControls.end());
    FTabOrder.erase(std::remove(FTabOrder.begin(), FTabOrder.end(), Control), FTabOrder.end());
    Control->FParent = nullptr;
    // Runs after the control has left the list, so its room goes to the siblings that remain.
    if (Control->Align() != alNone) AlignControls();
}

// --- TGraphicControl --------------------------------------------------------------------

TGraphicControl::TGraphicControl(TComponent* AOwner)
    : TControl(AOwner), FCanvas(std::make_unique<TCanvas>()) {}

TGraphicControl::~TGraphicControl() = default;

// Returns the target during PaintTo, otherwise a canvas on the parent's surface, or null without a
// parent. Device, origin and clip are set again on each call, as the parent or the place may have
// changed. With Left 40 and Top 10, drawing at (0, 0) lands at (40, 10) on the parent.
TCanvas* TGraphicControl::Canvas() const {
    if (PaintTarget()) return PaintTarget();
    if (!Parent()) return nullptr;
    FCanvas->SetDevice(Parent()->Surface()->Device());
    FCanvas->SetOrigin(Point(Left(), Top()));
    FCanvas->SetClipRect(BoundsRect());
    return FCanvas.get();
}

void TGraphicControl::Repaint() {
    if (!Parent()) return;
    // Paint runs user code, which may delete this control or its parent.
    const TLiveness Self(*this);
    Paint();
    // The drawing went to the parent's surface, so the parent reports it, and only for this
    // control's rectangle. Parent() is tested again because Paint may have detached the control.
    if (Self.Alive() && Parent()) Parent()->SurfaceChanged(BoundsRect());
}

// --- TCustomControl ---------------------------------------------------------------------

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {}

}  // namespace qtz
