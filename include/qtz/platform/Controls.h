/// @file
/// Visual controls: windowless controls that draw on their parent's surface, windowed controls
/// with a surface of their own, the focus, and the mouse, key and wheel input they take. The
/// messages that bring the input and the peer that mirrors a control are the host seam's
/// (WidgetSet.h).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qtz/platform/Classes.h"
#include "qtz/platform/Graphics.h"
#include "qtz/platform/Types.h"
#include "qtz/platform/WidgetSet.h"

namespace qtz {

class TWinControl;
class TPopupMenu;

/// Raised for an operation the object's state forbids, such as making a control its own parent.
class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};

/// A key or mouse button held during an input event.
enum TShiftStateElement : uint8_t {
    ssShift,   ///< The shift key.
    ssAlt,     ///< The alt key.
    ssCtrl,    ///< The control key.
    ssLeft,    ///< The left mouse button.
    ssRight,   ///< The right mouse button.
    ssMiddle,  ///< The middle mouse button.
    ssDouble   ///< The press is the second of a double click.
};
/// The keys and mouse buttons held during an input event.
using TShiftState = TSet<TShiftStateElement>;

/// A mouse button.
enum TMouseButton : uint8_t {
    mbLeft,   ///< The left button.
    mbRight,  ///< The right button.
    mbMiddle  ///< The middle button.
};
/// Where a control sits in its parent's client area; the parent places aligned children in the
/// order alTop, alBottom, alLeft, alRight, alClient, each in the order they were inserted.
enum TAlign : uint8_t {
    alNone,    ///< Placed by its own bounds.
    alTop,     ///< At the top of the free area, its full width, with its own height.
    alBottom,  ///< At the bottom of the free area, its full width, with its own height.
    alLeft,    ///< At the left of the free area, its full height, with its own width.
    alRight,   ///< At the right of the free area, its full height, with its own width.
    alClient   ///< All of the free area that is left.
};
/// How text lies within its space.
enum TAlignment : uint8_t {
    taLeftJustify,   ///< Against the left side.
    taRightJustify,  ///< Against the right side.
    taCenter         ///< Centred.
};

/// A side of its parent that a control keeps its distance to when the parent is resized.
enum TAnchorKind : uint8_t {
    akLeft,   ///< The left side.
    akTop,    ///< The top side.
    akRight,  ///< The right side.
    akBottom  ///< The bottom side.
};
/// The sides a control keeps its distances to.
using TAnchors = TSet<TAnchorKind>;

/// The shape of the mouse pointer over a control.
using TCursor = int16_t;
/// Pointer shapes.
///@{
constexpr TCursor crDefault = 0;  ///< The host's default pointer.
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crHandPoint = -21;
///@}

/// A trait of a control's behaviour.
enum TControlStyleElement : uint8_t {
    csAcceptsControls,  ///< The control holds child controls.
    csCaptureMouse,     ///< The control keeps the mouse while a button is held (informative).
    csClickEvents,      ///< A left-button release inside the control calls Click.
    csOpaque,           ///< Paint covers the whole client area.
    csDoubleClicks      ///< The control takes double clicks (informative).
};
/// The traits of a control's behaviour.
using TControlStyle = TSet<TControlStyleElement>;

/// A mouse button went down or up at (X, Y) in the control's client coordinates, with the keys
/// and buttons held in Shift.
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
/// The mouse moved to (X, Y) in the control's client coordinates, with the keys and buttons
/// held in Shift.
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;

/// A key went down or up: Key is its virtual key code (VK_ constants), which a handler may
/// change, or set to 0 to swallow the key; Shift holds the keys and buttons held.
using TKeyEvent = std::function<void(TObject* Sender, uint16_t& Key, TShiftState Shift)>;
/// A character was typed: Key is its Unicode code point, which a handler may change, or set to
/// 0 to swallow it.
using TKeyPressEvent = std::function<void(TObject* Sender, char32_t& Key)>;
/// The wheel turned by WheelDelta (120 per notch, positive away from the user) with the pointer
/// at MousePos in client coordinates; a handler sets Handled to keep the default action from
/// running.
using TMouseWheelEvent = std::function<void(TObject* Sender, TShiftState Shift, int WheelDelta,
                                            TPoint MousePos, bool& Handled)>;
/// The wheel turned one way with the pointer at MousePos in client coordinates; a handler sets
/// Handled to keep the default action from running.
using TMouseWheelUpDownEvent =
    std::function<void(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled)>;

/// The wheel delta of one notch.
constexpr int WHEEL_DELTA = 120;

/// Virtual key codes of the keys that have no character of their own, or whose character
/// differs by layout.
///@{
constexpr uint16_t VK_BACK = 0x08;
constexpr uint16_t VK_TAB = 0x09;
constexpr uint16_t VK_RETURN = 0x0D;
constexpr uint16_t VK_SHIFT = 0x10;
constexpr uint16_t VK_CONTROL = 0x11;
constexpr uint16_t VK_MENU = 0x12;
constexpr uint16_t VK_ESCAPE = 0x1B;
constexpr uint16_t VK_SPACE = 0x20;
constexpr uint16_t VK_PRIOR = 0x21;
constexpr uint16_t VK_NEXT = 0x22;
constexpr uint16_t VK_END = 0x23;
constexpr uint16_t VK_HOME = 0x24;
constexpr uint16_t VK_LEFT = 0x25;
constexpr uint16_t VK_UP = 0x26;
constexpr uint16_t VK_RIGHT = 0x27;
constexpr uint16_t VK_DOWN = 0x28;
constexpr uint16_t VK_INSERT = 0x2D;
constexpr uint16_t VK_DELETE = 0x2E;
constexpr uint16_t VK_ADD = 0x6B;
constexpr uint16_t VK_SUBTRACT = 0x6D;
constexpr uint16_t VK_F1 = 0x70;
constexpr uint16_t VK_OEM_PLUS = 0xBB;
constexpr uint16_t VK_OEM_MINUS = 0xBD;
///@}

/// The shift state of a message's key flags: MK_SHIFT, MK_CONTROL, MK_ALT, MK_LBUTTON,
/// MK_RBUTTON and MK_MIDDLE become ssShift, ssCtrl, ssAlt, ssLeft, ssRight and ssMiddle;
/// other bits are ignored.
TShiftState KeysToShiftState(uint32_t Keys);

/// A visual control: a place in its parent, visibility, font, colour, caption and mouse input.
/// Setters that change what is shown tell the peer and ask for a repaint.
class TControl : public TComponent {
public:
    /// A control owned by AOwner (null for none), without a parent: visible, enabled, 0 x 0
    /// pixels at (0, 0), coloured clBtnFace.
    explicit TControl(TComponent* AOwner);
    /// Tells the peer and leaves the parent.
    ~TControl() override;

    /// The position in the parent's client area and the size, each set as by SetBounds with
    /// the others kept.
    ///@{
    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
    void SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
    void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
    void SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }
    ///@}
    /// Places the control. Any position is accepted; negative sizes become 0, and a size
    /// reaching past the 32-bit plane ends at its edge. A change of an aligned control realigns
    /// the parent's children, and any change tells the peer.
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    /// Left, Top, Left + Width and Top + Height, in the parent's client coordinates.
    TRect BoundsRect() const { return Rect(FLeft, FTop, FLeft + FWidth, FTop + FHeight); }
    /// The width of the client area; the base gives Width.
    virtual int ClientWidth() const { return FWidth; }
    /// The height of the client area; the base gives Height.
    virtual int ClientHeight() const { return FHeight; }
    /// The client area from (0, 0) to its width and height.
    TRect ClientRect() const { return Rect(0, 0, ClientWidth(), ClientHeight()); }

    /// Whether the control is shown; true by default. A change realigns the parent's children
    /// if the control is aligned, tells the peer and asks for the parent's repaint.
    ///@{
    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool Value);
    ///@}
    /// Whether the control takes input; true by default. A change tells the peer and asks for
    /// a repaint.
    ///@{
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool Value);
    ///@}

    /// The windowed control the control lies in, or null. Setting it moves the control to the
    /// end of the new parent's children (null takes it out), makes a ParentFont control take the
    /// parent's font and realigns the children of both parents if it is aligned. A parent does
    /// not delete its children; their owner does.
    /// @throws qtz::EInvalidOperation when Value is the control itself or lies inside it; nothing
    /// changes.
    ///@{
    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* Value);
    ///@}

    /// The control's font, owned by it. SetFont copies Value's settings and clears ParentFont.
    /// @throws qtz::EConvertError from SetFont when Value is null.
    ///@{
    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* Value);
    ///@}
    /// The background colour follows the parent's; false by default. Setting it to true copies
    /// the parent's colour at once; SetColor clears it.
    ///@{
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool Value);
    ///@}
    /// The sides of the parent the control keeps its distances to when the parent's client area
    /// is resized; akLeft and akTop by default. Anchored to both sides of an axis, the control
    /// stretches; to neither, it keeps its centre's share of the parent; to the right or bottom
    /// alone, it moves. Aligned controls are placed by Align instead.
    ///@{
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors Value) { FAnchors = Value; }
    ///@}
    /// Whether the font follows the parent's font; true by default. Setting it to true copies
    /// the parent's font at once.
    ///@{
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool Value);
    ///@}
    /// The background colour; any value is accepted, clBtnFace by default. A change tells the
    /// peer and asks for a repaint.
    ///@{
    TColor Color() const { return FColor; }
    virtual void SetColor(TColor Value);
    ///@}
    /// The text a form, label, button, check box or group shows; any text is accepted. A change
    /// tells the peer and asks for a repaint.
    ///@{
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value) {
        if (Value == FCaption) return;
        FCaption = Value;
        TextChanged();
    }
    ///@}

    /// Where the parent places the control; alNone by default. A change realigns the parent's
    /// children.
    ///@{
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign Value);
    ///@}
    /// The pointer shape over the control; any value is accepted, crDefault by default. A
    /// change tells the peer.
    ///@{
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor Value);
    ///@}
    /// The menu the host opens on a right-button release over the control, or null. The control
    /// forgets the menu when the menu is deleted first.
    ///@{
    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* Value);
    ///@}
    /// Whether the control shows its hint, and whether that follows the parent; kept as set
    /// (false and true by default), no hint is shown by the model.
    ///@{
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool Value) { FShowHint = Value; }
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool Value) { FParentShowHint = Value; }
    ///@}
    /// The control's traits; any set is accepted, empty by default.
    ///@{
    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle Value) { FControlStyle = Value; }
    ///@}

    /// The control and its parents are all visible.
    bool Showing() const;

    /// Draws the control; the base draws nothing.
    virtual void Paint() {}
    /// Draws the control onto Canvas, any canvas on any device, with the control's (0, 0) at
    /// the canvas's (0, 0), in logical pixels; a null Canvas draws nothing. The base runs Paint
    /// with Canvas in place of the control's own canvas, so the surface, the parent's surface
    /// and the host are left as they were.
    virtual void PaintTo(TCanvas* Canvas);
    /// An immediate, synchronous full repaint that ends in Paint.
    virtual void Repaint() = 0;
    /// The same as Repaint.
    void Refresh() { Repaint(); }
    /// Asks the host for a repaint soon, through the nearest windowed control with a peer;
    /// headless nothing happens until Repaint.
    void Invalidate();

    /// The mouse moved to (X, Y) in client coordinates; the base fires OnMouseMove.
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    /// Button went down at (X, Y) in client coordinates; the base fires OnMouseDown.
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    /// Button went up at (X, Y) in client coordinates; the base fires OnMouseUp.
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    /// The control was clicked; the base fires OnClick.
    virtual void Click();
    /// The wheel turned by WheelDelta at MousePos (client coordinates): fires OnMouseWheel
    /// and, unless its handler set Handled, DoMouseWheelDown for a negative turn or
    /// DoMouseWheelUp for a positive one. Returns whether the turn was handled.
    virtual bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos);
    /// The wheel turned towards the user; the base fires OnMouseWheelDown and returns whether
    /// its handler set Handled.
    virtual bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos);
    /// The wheel turned away from the user; the base fires OnMouseWheelUp and returns whether
    /// its handler set Handled.
    virtual bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos);

    /// Fired by MouseMove with the control, the shift state and the position.
    TMouseMoveEvent OnMouseMove;
    /// Fired by MouseDown with the control, the button, the shift state and the position.
    TMouseEvent OnMouseDown;
    /// Fired by MouseUp with the control, the button, the shift state and the position.
    TMouseEvent OnMouseUp;
    /// Fired by Click with the control.
    TNotifyEvent OnClick;
    /// Fired by the host with the control after the MouseDown of a double click (Shift holds
    /// ssDouble).
    TNotifyEvent OnDblClick;
    /// Fired by DoMouseWheel with the control, the shift state, the turn and the position.
    TMouseWheelEvent OnMouseWheel;
    /// Fired by DoMouseWheelDown with the control, the shift state and the position.
    TMouseWheelUpDownEvent OnMouseWheelDown;
    /// Fired by DoMouseWheelUp with the control, the shift state and the position.
    TMouseWheelUpDownEvent OnMouseWheelUp;

    /// The host's peer that mirrors the control, which the control does not own; null
    /// headless.
    ///@{
    TControlPeer* Peer() const { return FPeer; }
    void SetPeer(TControlPeer* Value) { FPeer = Value; }
    ///@}

protected:
    /// The popup menu going first leaves the control without one.
    void Notification(TComponent* AComponent, TOperation Operation) override;
    /// Tells the peer, if any, that the mirrored state What names changed.
    void StateChanged(TPeerChanges What);
    /// The font changed: by assignment or by the parent's font. The base does nothing.
    virtual void FontChanged() {}
    /// The caption changed: the peer mirrors it and the control is drawn again soon.
    virtual void TextChanged() {
        StateChanged({pcContent});
        Invalidate();
    }
    /// The parent's font changed or the control has a new parent: a ParentFont control copies
    /// the parent's font.
    void ParentFontChanged();
    /// The parent's colour changed or the control has a new parent: a ParentColor control
    /// copies the parent's colour.
    void ParentColorChanged();
    /// The parent's client area went from OldWidth x OldHeight to its current size: an
    /// unaligned control moves or stretches by its Anchors.
    void ApplyAnchors(int OldWidth, int OldHeight);
    /// Sets the colour, tells the peer, asks for a repaint and passes it on to the children
    /// that follow it.
    void ColorChanged(TColor Value);
    /// The canvas PaintTo gave while its Paint runs, for Paint to draw on; null otherwise.
    TCanvas* PaintTarget() const { return FPaintTarget; }
    friend class TWinControl;

private:
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    bool FVisible = true;
    bool FEnabled = true;
    TWinControl* FParent = nullptr;
    std::unique_ptr<TFont> FFont;
    bool FParentFont = true;
    TColor FColor = clBtnFace;
    bool FParentColor = false;
    TAnchors FAnchors{akLeft, akTop};
    std::string FCaption;
    TAlign FAlign = alNone;
    TCursor FCursor = crDefault;
    TPopupMenu* FPopupMenu = nullptr;
    bool FShowHint = false;
    bool FParentShowHint = true;
    TControlStyle FControlStyle;
    TControlPeer* FPeer = nullptr;
    TCanvas* FPaintTarget = nullptr;
};

/// A control with a surface of its own (its on-screen pixels) and child controls.
class TWinControl : public TControl {
public:
    /// A windowed control owned by AOwner (null for none), with a 0 x 0 surface.
    explicit TWinControl(TComponent* AOwner);
    /// Leaves the children without a parent; it does not delete them.
    ~TWinControl() override;

    /// Places the control as TControl::SetBounds does and resizes the surface to the new size.
    /// A new size moves the children by their anchors, realigns them and asks for a repaint.
    /// @throws qtz::EOutOfResources when the surface cannot have the new size; the control
    /// stays as it was.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    /// The number of child controls.
    int ControlCount() const { return static_cast<int>(FControls.size()); }
    /// The child control at Index, 0 to ControlCount() - 1, in the order they were inserted.
    /// @throws qtz::EListError when Index is outside that range.
    TControl* Controls(int Index) const;

    /// A child and what tells whether it still lives.
    struct TLivingControl {
        TControl* Control;   ///< The child.
        TLiveness Liveness;  ///< Whether Control still lives.
    };
    /// The children that are a TKind, each with its liveness: a list to walk while the children
    /// run user code.
    template <class TKind>
    std::vector<TLivingControl> LivingChildren() const {
        std::vector<TLivingControl> Children;
        for (TControl* Child : FControls)
            if (dynamic_cast<TKind*>(Child)) Children.push_back({Child, TLiveness(*Child)});
        return Children;
    }

    /// The control's pixels, owned by it: round(Width * PixelRatio) x round(Height *
    /// PixelRatio) device pixels, drawn in logical pixels at the surface's scale PixelRatio.
    TBitmap* Surface() const { return FSurface.get(); }
    /// The device pixels per logical pixel of the surface: 1 by default; a host sets its
    /// screen's device pixel ratio (1.5, 2, ...), so lines, edges and text are drawn at the
    /// screen's resolution. Bounds, children, hit tests and every event stay in logical pixels.
    /// A new ratio resizes the surface, clearing it, and asks for a repaint; windowed children
    /// keep theirs.
    /// @throws qtz::EInvalidGraphicOperation for a ratio outside TBitmap::MinScale to
    /// TBitmap::MaxScale, qtz::EOutOfResources when the surface cannot take the new size; the
    /// ratio stays as it was.
    ///@{
    double PixelRatio() const { return FSurface->Scale(); }
    void SetPixelRatio(double Value);
    ///@}

    /// The control's place in its parent's tab order, from 0; -1 without a parent. Setting it
    /// moves the control there: values below 0 become 0 and values past the end put it last;
    /// without a parent it is ignored.
    ///@{
    int TabOrder() const;
    void SetTabOrder(int Value);
    ///@}
    /// Whether the user can reach the control with the tab key; false by default.
    ///@{
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool Value) { FTabStop = Value; }
    ///@}
    /// The windowed children in tab order.
    std::vector<TWinControl*> TabList() const;

    /// Whether the control can take the focus: it and all its parents are visible and enabled.
    virtual bool CanFocus() const;
    /// Whether the control has the focus within its top-level parent.
    bool Focused() const;
    /// Gives the control the focus within its top-level parent: fires OnExit of the control
    /// that had it, then OnEnter of this one. A handler of OnExit that moves the focus
    /// elsewhere wins, and this control is not entered. The peer, if any, is told before
    /// OnEnter. Nothing happens when the control has the focus already.
    /// @throws qtz::EInvalidOperation when CanFocus is false; nothing changes.
    virtual void SetFocus();
    /// The focus went outside the model, to a part of the desktop no control shows: the control
    /// loses it and OnExit fires; no control inside the top-level control has the focus until
    /// one is focused again. Nothing happens when the control does not have the focus.
    void KillFocus();
    /// The control inside this top-level control that has the focus, or null.
    TWinControl* ActiveControl() const;

    /// Base processing of the key-down message: KeyDown with the code and the shift state of
    /// the key flags; Message.CharCode holds the code the handlers left, 0 when swallowed.
    virtual void WMKeyDown(TWMKey& Message);
    /// Base processing of the key-up message, like WMKeyDown with KeyUp.
    virtual void WMKeyUp(TWMKey& Message);
    /// Base processing of the character message: KeyPress with the character; Message.CharCode
    /// holds the character the handlers left, 0 when swallowed.
    virtual void WMChar(TWMChar& Message);
    /// Base processing of the wheel message: DoMouseWheel with the turn, the position and the
    /// shift state of the key flags; Message.Handled tells whether the turn was taken.
    virtual void WMMouseWheel(TWMMouseWheel& Message);

    /// A key went down; the base fires OnKeyDown. Key 0 means swallowed.
    virtual void KeyDown(uint16_t& Key, TShiftState Shift);
    /// A key went up; the base fires OnKeyUp. Key 0 means swallowed.
    virtual void KeyUp(uint16_t& Key, TShiftState Shift);
    /// A character was typed; the base fires OnKeyPress. Key 0 means swallowed.
    virtual void KeyPress(char32_t& Key);
    /// A mouse button went down: a TabStop control that can focus takes the focus first, then
    /// the base processing fires OnMouseDown.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

    /// Fired by KeyDown with the control, the key code and the shift state.
    TKeyEvent OnKeyDown;
    /// Fired by KeyUp with the control, the key code and the shift state.
    TKeyEvent OnKeyUp;
    /// Fired by KeyPress with the control and the character.
    TKeyPressEvent OnKeyPress;
    /// Fired with the control when it gains the focus.
    TNotifyEvent OnEnter;
    /// Fired with the control when it loses the focus.
    TNotifyEvent OnExit;

    /// The base fills the surface with Color.
    void Paint() override;
    /// Draws the control onto Canvas as TControl::PaintTo does, then its visible children over
    /// it in their places, clipped to their bounds: the windowless ones, then the windowed ones.
    void PaintTo(TCanvas* Canvas) override;
    /// Paints the control onto its surface, then its visible windowless children over it, and
    /// tells the peer once. Windowed children keep their own surfaces and repaint on their own.
    /// The children are those after the control's own paint: one a later paint adds waits for
    /// the next repaint, one a paint deletes or moves away is skipped, and if the control itself
    /// goes the repaint ends.
    void Repaint() override;

    /// Base processing of the mouse-move message: MouseMove with the message's position and the
    /// shift state of its key flags.
    virtual void WMMouseMove(TWMMouseMove& Message);

    /// Places the visible children that have an Align other than alNone (see TAlign).
    /// @throws qtz::EOutOfResources when a windowed child cannot have its new size; that child
    /// keeps its old one.
    void AlignControls();

    /// Tells the peer that Rect of the surface changed (surface coordinates). Inside Repaint
    /// nothing is told until its end, which tells the whole surface once.
    void SurfaceChanged(const TRect& Rect);

protected:
    /// Passes the new font on to the children that follow it.
    void FontChanged() override;
    /// Fires OnEnter.
    virtual void DoEnter();
    /// Fires OnExit.
    virtual void DoExit();

private:
    friend class TControl;
    TWinControl* TopLevel();
    const TWinControl* TopLevel() const;
    // Clears the top-level control's focus when Control or a control inside it has it.
    void DropFocusWithin(const TControl* Control);
    void InsertControl(TControl* Control);
    void RemoveControl(TControl* Control);

    std::vector<TControl*> FControls;
    std::vector<TWinControl*> FTabOrder;
    std::unique_ptr<TBitmap> FSurface;
    // Kept by the top-level control for the whole tree.
    TWinControl* FActiveControl = nullptr;
    bool FTabStop = false;
    bool FAligning = false;
    int FRepaintDepth = 0;
};

/// A windowless control: its canvas draws on the parent's surface at the control's position,
/// clipped to its bounds.
class TGraphicControl : public TControl {
public:
    /// A windowless control owned by AOwner (null for none).
    explicit TGraphicControl(TComponent* AOwner);
    ~TGraphicControl() override;

    /// Draws on the parent's surface at the control's position, clipped to its bounds; null
    /// while the control has no parent. While PaintTo runs, the canvas it was given.
    TCanvas* Canvas() const;
    /// Paints onto the parent's surface and tells the parent's peer; nothing without a parent.
    void Repaint() override;

private:
    std::unique_ptr<TCanvas> FCanvas;
};

/// A windowed control that paints itself on its own surface through Canvas.
class TCustomControl : public TWinControl {
public:
    /// A custom control owned by AOwner (null for none).
    explicit TCustomControl(TComponent* AOwner);

    /// Draws on the control's surface; while PaintTo runs, on the canvas it was given.
    TCanvas* Canvas() const { return PaintTarget() ? PaintTarget() : Surface()->Canvas(); }
};

}  // namespace qtz
