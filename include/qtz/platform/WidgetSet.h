/// @file
/// The seam between the component model and a desktop host: the widget set that puts forms on
/// the screen, the peer that mirrors one control there, what the model tells a peer, and the
/// messages in which a peer passes the user's input on. Headless there is neither, and the
/// model runs the same.
///
/// Its rules:
/// - The model calls the widget set (TApplication::WidgetSet): a form is shown, hidden or
///   destroyed, a popup menu opens or is destroyed, the message loop runs, ends or delivers
///   what waits, the screen's size is asked. Showing a form, the widget set makes a peer for
///   the form and for each control within it that it shows with a widget of its own, and
///   hands it to the control (TControl::SetPeer); the host owns its peers, and a control and
///   its peer do not own each other.
/// - The model tells a control's peer what changed, and only that: StateChanged with the
///   TPeerChanges of the mirrored state, SurfaceChanged with the surface's changed pixels,
///   InvalidateRequested for a repaint later, FocusSet when the control took the focus, and
///   ControlDestroyed as the last word. The peer reads the control's state to mirror it.
/// - The peer passes the user's input to the model's own entry points: the messages below to
///   TWinControl::WMMouseMove, WMKeyDown, WMKeyUp, WMChar and WMMouseWheel; MouseMove,
///   MouseDown, MouseUp, Click, OnDblClick, SetFocus, KillFocus and ContextPopup; a gesture on
///   a native control to the control's own operation (a scroll bar's SetPosition, a check
///   box's Toggle, ...); a window's new size or place to SetBounds, its close box to
///   TCustomForm::Close, its screen's pixel ratio to SetPixelRatio. A chosen menu item runs its
///   Click. Each reaction runs inside a TApplication::TEvent, and afterwards the peer mirrors
///   what the model made of it.
/// - A peer never decides behaviour: the model decides a check box's next state, the item a
///   group checks, whether a window closes, where the focus goes, whether a key is taken. Nor
///   does a peer or a widget set change state of the whole application: style, palette, quit
///   policy, locale, environment.
#pragma once

#include <cstdint>

#include "qtz/platform/Types.h"

namespace qtz {

class TCustomForm;
class TPopupMenu;

/// The key flags of a mouse, key or wheel message.
///@{
constexpr uint32_t MK_LBUTTON = 0x01;
constexpr uint32_t MK_RBUTTON = 0x02;
constexpr uint32_t MK_SHIFT = 0x04;
constexpr uint32_t MK_CONTROL = 0x08;
constexpr uint32_t MK_MIDDLE = 0x10;
constexpr uint32_t MK_ALT = 0x20;
///@}

/// The mouse-move message: the pointer in client coordinates and the key flags.
struct TWMMouseMove {
    int16_t XPos = 0;   ///< The pointer's column.
    int16_t YPos = 0;   ///< The pointer's row.
    uint32_t Keys = 0;  ///< The MK_ flags of the keys and buttons held.
};

/// A key message: the virtual key code (letters and digits are their upper-case character,
/// others VK_ constants) and the key flags.
struct TWMKey {
    uint16_t CharCode = 0;  ///< The virtual key code; 0 after a handler swallowed the key.
    uint32_t Keys = 0;      ///< The MK_ flags of the keys and buttons held.
};

/// A character message: the typed character and the key flags.
struct TWMChar {
    char32_t CharCode = 0;  ///< The Unicode code point; 0 after a handler swallowed it.
    uint32_t Keys = 0;      ///< The MK_ flags of the keys and buttons held.
};

/// The wheel message: the turn, the pointer in client coordinates and the key flags.
struct TWMMouseWheel {
    int WheelDelta = 0;    ///< The turn, WHEEL_DELTA per notch, positive away from the user.
    int16_t XPos = 0;      ///< The pointer's column.
    int16_t YPos = 0;      ///< The pointer's row.
    uint32_t Keys = 0;     ///< The MK_ flags of the keys and buttons held.
    bool Handled = false;  ///< Set when a handler or the control took the turn.
};

/// What of a control's mirrored state changed, as its peer is told.
enum TPeerChange {
    pcBounds,   ///< The position or the size.
    pcVisible,  ///< Visible.
    pcEnabled,  ///< Enabled.
    pcCursor,   ///< Cursor.
    pcFont,     ///< The font, set or taken from the parent.
    pcParent,   ///< The parent.
    pcContent   ///< Anything the kind of control shows: caption, items, state, colour, ...
};
/// A set of TPeerChange values.
using TPeerChanges = TSet<TPeerChange>;

/// Every change at once: the peer mirrors the whole state.
inline constexpr TPeerChanges AllPeerChanges{pcBounds, pcVisible, pcEnabled, pcCursor,
                                             pcFont,   pcParent,  pcContent};

/// What a desktop host mirrors of a control. Headless, a control has no peer.
class TControlPeer {
public:
    virtual ~TControlPeer() = default;
    /// The state that What names changed: bounds, visibility, enabled state, cursor, font,
    /// parent or what the kind of control shows.
    virtual void StateChanged(TPeerChanges What) { (void)What; }
    /// Pixels of the windowed control's surface changed inside Rect (surface coordinates);
    /// the host shows them before returning.
    virtual void SurfaceChanged(const TRect& Rect) { (void)Rect; }
    /// The control wants a repaint soon (after a resize, say); the host calls Repaint later.
    virtual void InvalidateRequested() {}
    /// The control took the focus in the model; the host gives its window the focus.
    virtual void FocusSet() {}
    /// The control is being destroyed; the peer must forget it.
    virtual void ControlDestroyed() {}
};

/// The desktop behind the model: windows, menus and the message loop. Headless there is none.
class TWidgetSet {
public:
    virtual ~TWidgetSet() = default;
    /// The form became visible: its window and its controls' peers exist and show afterwards.
    virtual void ShowForm(TCustomForm* Form) = 0;
    /// The form became hidden: its window goes off the screen.
    virtual void HideForm(TCustomForm* Form) = 0;
    /// The form is being destroyed; its window and peers go with it.
    virtual void FormDestroying(TCustomForm* Form) = 0;
    /// Opens Menu with its top-left corner at the screen point (X, Y).
    virtual void Popup(TPopupMenu* Menu, int X, int Y) = 0;
    /// Menu is being destroyed: if it is open, it closes without a choice.
    virtual void PopupMenuDestroying(TPopupMenu* Menu) { (void)Menu; }
    /// Delivers messages until Terminate.
    virtual void Run() = 0;
    /// Makes Run return.
    virtual void Terminate() = 0;
    /// Delivers the messages that are waiting, then returns.
    virtual void ProcessMessages() = 0;
    /// The size of the screen in pixels.
    virtual TSize ScreenSize() const = 0;
};

}  // namespace qtz
