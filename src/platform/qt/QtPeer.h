// The base of the Qt widgets that mirror the model's controls, one peer per control.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

#include "QtPeerHost.h"
#include "qtz/platform/Controls.h"

namespace qtz {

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
    // Mirrors the control's font.
    virtual void SyncFont();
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

}  // namespace qtz
