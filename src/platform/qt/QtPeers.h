// The Qt widgets that mirror the model's controls, one peer per control.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <exception>
#include <functional>
#include <typeinfo>
#include <vector>

#include "qtz/platform/Controls.h"

namespace qtz {

class TCustomForm;

// What a peer needs of whoever shows it: the form host, or a host widget on its own.
class TQtPeerHost {
public:
    virtual ~TQtPeerHost() = default;
    // Control asked for a repaint, to run on Qt's next turn.
    virtual void RequestRepaint(TControl* Control) = 0;
    // The peer of Control is going with its control.
    virtual void PeerDestroyed(TControl* Control) = 0;
    // Runs the repaints asked for so far, at once.
    virtual void RepaintInvalidated() = 0;
    // Between these, a reaction of the model to Qt's input runs.
    virtual void ReactionStarted() = 0;
    virtual void ReactionEnded() = 0;
    // Tab or Backtab reached the window of Form: its tab order is mirrored again.
    virtual void ApplyTabOrder(TCustomForm* Form) { (void)Form; }
};

// Mirrors one control with one widget: the common state here (geometry, visibility, enabled
// state, cursor, font, focus), each when it changed, the rest in the kind's Sync. Deletes its
// widget when it goes, unless the host has taken it first.
class TQtPeer : public QObject, public TControlPeer {
public:
    TQtPeer(TQtPeerHost* Host, TControl* Control, QWidget* Widget);
    ~TQtPeer() override;

    TControl* Control() const { return FControl; }
    QWidget* Widget() const { return FWidget; }
    // Hands the widget over to the caller; the peer mirrors nothing afterwards.
    QWidget* TakeWidget();
    // The widgets that take part in the keyboard's tab order, in order.
    virtual std::vector<QWidget*> FocusWidgets() const { return {Widget()}; }
    // The widget shows the control's surface, rather than being a native control.
    virtual bool PresentsSurface() const { return false; }

    void StateChanged(TPeerChanges What) final;
    // Mirrors whether the Tab key stops at the control.
    virtual void SyncFocus();
    void SurfaceChanged(const TRect& Rect) override;
    void InvalidateRequested() override;
    // The first of the widgets that take part in the tab order gets Qt's focus.
    void FocusSet() override;
    void ControlDestroyed() final;

protected:
    virtual void Sync() {}
    // Whether the model is being mirrored into the widget; its signals then mean nothing.
    bool Syncing() const { return FSyncing; }
    // Runs a reaction of the model to the user; what it raises is reported, not thrown into Qt.
    // Resync mirrors the model again afterwards, for a native widget that changed on its own.
    void Dispatch(const std::function<void()>& Action, bool Resync = true);
    // The user's input to the widget goes to the control: the one path from Qt to the model.
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    // Whether the model took the key (its handlers or the control swallowed it); a native
    // widget handles the keys the model leaves.
    bool DispatchKey(class QKeyEvent* Event);
    // Qt's focus came to the widget, or to one of its FocusWidgets.
    void DispatchFocusIn();
    // Qt's focus left the widget, or one of its FocusWidgets, for Reason.
    void DispatchFocusOut(Qt::FocusReason Reason);

    TQtPeerHost* FHost;

private:
    void SyncCommon(TPeerChanges What);
    void DispatchMouse(class QMouseEvent* Event);
    // Whether the model took the turn.
    bool DispatchWheel(class QWheelEvent* Event);

    TControl* FControl;
    QPointer<QWidget> FWidget;
    bool FSyncing = false;
};

class TQtControlWidget;

// Mirrors a windowed control that draws itself: its widget presents the control's surface. As
// a form's window it also reports size, place and closing to the form.
class TQtSurfacePeer : public TQtPeer {
public:
    TQtSurfacePeer(TQtPeerHost* Host, TWinControl* Control, TQtControlWidget* Widget);
    ~TQtSurfacePeer() override;
    // The peer of a control of a form, with a new widget inside Parent.
    static TQtSurfacePeer* InForm(TQtPeerHost* Host, TWinControl* Control, QWidget* Parent);

    bool PresentsSurface() const override { return true; }
    // A control shown on its own takes the focus by click and by Tab.
    void SyncFocus() override;
    // Shown before returning, so a synchronous repaint in the model is on the screen at once.
    void SurfaceChanged(const TRect& Rect) override;
    void InvalidateRequested() override;

    // The surface follows the widget's device pixel ratio, limited to the scales a bitmap takes.
    void FollowPixelRatio(double Ratio);
    // The widget's device pixel ratio changed with no resize (it went to another screen, or was
    // shown in a window elsewhere): the surface follows and is drawn anew at once.
    void PixelRatioChanged(double Ratio);
    // Qt gave the widget a new size, or moved or closed the form's window.
    void Resized(const QSize& Size);
    void Moved(const QPoint& Place);
    void CloseRequested();
    void TabPressed();

protected:
    void Sync() override;

private:
    QPointer<TQtControlWidget> FSurface;
    TCustomForm* FForm;
    QPoint FPlace{-1, -1};
};

void ReportException(const char* What);

// Runs code of the model for Qt: whatever it raises is reported here, as Qt's event loop must
// never see an exception.
template <class TAction>
void RunReported(TAction&& Action) {
    try {
        Action();
    } catch (const std::exception& E) {
        ReportException(E.what());
    } catch (...) {
        ReportException("not a standard exception");
    }
}

// Makes the peer of a control, with its widget inside ParentWidget (nullptr: a window).
using TQtPeerFactory =
    std::function<TQtPeer*(TQtPeerHost* Host, TControl* Control, QWidget* ParentWidget)>;

// Makes the peers of the controls of class Class and of the classes derived from it that have
// no factory of their own; replaces the factory Class had.
void RegisterQtPeer(const std::type_info& Class, TQtPeerFactory Factory);

// Creates the peer that fits Control: made by the factory of its class, or of the nearest
// class it derives from that has one; nullptr when there is none (a windowless control drawn
// on its parent's surface).
TQtPeer* CreateQtPeer(TQtPeerHost* Host, TControl* Control, QWidget* ParentWidget);

// Whether the peer CreateQtPeer makes for Control is a native Qt widget of its kind (a combo
// box, a scroll bar, ...) rather than one that presents the control's surface.
bool ShowsNativeQtWidget(const TControl& Control);

}  // namespace qtz
