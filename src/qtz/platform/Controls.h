// Visual controls: windowless controls that draw on their parent's surface, windowed
// controls with a surface of their own, and the mouse-move message.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qtz/platform/Classes.h"
#include "qtz/platform/Graphics.h"
#include "qtz/platform/Types.h"

namespace qtz {

class TWinControl;
class TPopupMenu;

enum TShiftStateElement : uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateElement>;

enum TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };
enum TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };

using TCursor = int16_t;
constexpr TCursor crDefault = 0;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crHandPoint = -21;

enum TControlStyleElement : uint8_t {
    csAcceptsControls,
    csCaptureMouse,
    csClickEvents,
    csOpaque,
    csDoubleClicks
};
using TControlStyle = TSet<TControlStyleElement>;

using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;

// The key flags of a mouse message.
constexpr uint32_t MK_LBUTTON = 0x01;
constexpr uint32_t MK_RBUTTON = 0x02;
constexpr uint32_t MK_SHIFT = 0x04;
constexpr uint32_t MK_CONTROL = 0x08;
constexpr uint32_t MK_MIDDLE = 0x10;

// The mouse-move message: the pointer in client coordinates and the key flags.
struct TWMMouseMove {
    int16_t XPos = 0;
    int16_t YPos = 0;
    uint32_t Keys = 0;
};

TShiftState KeysToShiftState(uint32_t Keys);

// What a desktop host mirrors of a control. Headless, a control has no peer.
class TControlPeer {
public:
    virtual ~TControlPeer() = default;
    // Bounds, visibility, enabled state, cursor, caption or any other mirrored state changed.
    virtual void StateChanged() {}
    // Pixels of the windowed control's surface changed inside Rect (surface coordinates);
    // the host shows them before returning.
    virtual void SurfaceChanged(const TRect& Rect) { (void)Rect; }
    // The control wants a repaint soon (after a resize, say); the host calls Repaint later.
    virtual void InvalidateRequested() {}
    // The control is being destroyed; the peer must forget it.
    virtual void ControlDestroyed() {}
};

class TControl : public TComponent {
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
    void SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
    void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
    void SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }
    // Negative sizes become 0, and a size reaching past the 32-bit plane ends at its edge.
    // A change realigns the parent's children.
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    TRect BoundsRect() const { return Rect(FLeft, FTop, FLeft + FWidth, FTop + FHeight); }
    virtual int ClientWidth() const { return FWidth; }
    virtual int ClientHeight() const { return FHeight; }
    TRect ClientRect() const { return Rect(0, 0, ClientWidth(), ClientHeight()); }

    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool Value);
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool Value);

    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* Value);

    // The control's font; ParentFont makes it follow the parent's font.
    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* Value);
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool Value);
    TColor Color() const { return FColor; }
    virtual void SetColor(TColor Value);
    // The text a form, label, button, check box or group shows.
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value) {
        if (Value == FCaption) return;
        FCaption = Value;
        TextChanged();
    }

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign Value);
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor Value);
    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* Value);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool Value) { FShowHint = Value; }
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool Value) { FParentShowHint = Value; }
    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle Value) { FControlStyle = Value; }

    // The control and its parents are all visible.
    bool Showing() const;

    virtual void Paint() {}
    // An immediate, synchronous full repaint that ends in Paint.
    virtual void Repaint() = 0;
    void Refresh() { Repaint(); }
    // Asks the host for a repaint soon; headless nothing happens until Repaint.
    void Invalidate();

    // Input as the host delivers it; the base versions fire the matching events.
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void Click();

    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;

    TControlPeer* Peer() const { return FPeer; }
    void SetPeer(TControlPeer* Value) { FPeer = Value; }

protected:
    // The popup menu going first leaves the control without one.
    void Notification(TComponent* AComponent, TOperation Operation) override;
    // Tells the peer, if any, that mirrored state changed.
    void StateChanged();
    // The font changed: by assignment or by the parent's font.
    virtual void FontChanged() {}
    // The caption changed: the peer mirrors it and the control is drawn again soon.
    virtual void TextChanged() {
        StateChanged();
        Invalidate();
    }
    void ParentFontChanged();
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
    std::string FCaption;
    TAlign FAlign = alNone;
    TCursor FCursor = crDefault;
    TPopupMenu* FPopupMenu = nullptr;
    bool FShowHint = false;
    bool FParentShowHint = true;
    TControlStyle FControlStyle;
    TControlPeer* FPeer = nullptr;
};

// A control with a surface of its own (its on-screen pixels) and child controls.
class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    // A size too large for the surface raises Exception and leaves the control as it was.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    int ControlCount() const { return static_cast<int>(FControls.size()); }
    TControl* Controls(int Index) const { return FControls.at(Index); }

    // Its pixels, always Width x Height.
    TBitmap* Surface() const { return FSurface.get(); }

    int TabOrder() const;
    void SetTabOrder(int Value);
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool Value) { FTabStop = Value; }
    // The windowed children in tab order.
    std::vector<TWinControl*> TabList() const;

    // The base fills the surface with Color.
    void Paint() override;
    // Paints the control onto its surface, then its visible windowless children over it, and
    // tells the peer once. Windowed children keep their own surfaces and repaint on their own.
    // Children are not deleted by their parent; their owner deletes them.
    void Repaint() override;

    // Base processing of the mouse-move message: MouseMove with the message's shift state.
    virtual void WMMouseMove(TWMMouseMove& Message);

    // Places the children that have an Align other than alNone.
    void AlignControls();

    // Tells the peer that Rect of the surface changed (surface coordinates). Inside Repaint
    // nothing is told until its end, which tells the whole surface once.
    void SurfaceChanged(const TRect& Rect);

protected:
    void FontChanged() override;

private:
    friend class TControl;
    void InsertControl(TControl* Control);
    void RemoveControl(TControl* Control);

    std::vector<TControl*> FControls;
    std::vector<TWinControl*> FTabOrder;
    std::unique_ptr<TBitmap> FSurface;
    bool FTabStop = false;
    bool FAligning = false;
    int FRepaintDepth = 0;
};

// A windowless control: its canvas draws on the parent's surface at the control's position,
// clipped to its bounds.
class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* AOwner);
    ~TGraphicControl() override;

    // Draws on the parent's surface at the control's position, clipped to its bounds; null
    // while the control has no parent.
    TCanvas* Canvas() const;
    // Paints onto the parent's surface and tells the parent's peer; nothing without a parent.
    void Repaint() override;

private:
    std::unique_ptr<TCanvas> FCanvas;
};

// A windowed control that paints itself on its own surface through Canvas.
class TCustomControl : public TWinControl {
public:
    explicit TCustomControl(TComponent* AOwner);

    // Draws on the control's surface.
    TCanvas* Canvas() const { return Surface()->Canvas(); }
};

}  // namespace qtz
