// The Qt widgets that mirror the model's controls, one peer per control.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <exception>
#include <functional>
#include <vector>

#include "qtz/platform/Controls.h"

namespace qtz {

class TQtWidgetSet;

// Mirrors one control with one widget: the common state here (geometry, visibility, enabled
// state, cursor, font, focus), the rest in the kind's Sync. Deletes its widget when it goes,
// unless the host has taken it first.
class TQtPeer : public QObject, public TControlPeer {
public:
    TQtPeer(TQtWidgetSet* Host, TControl* Control, QWidget* Widget);
    ~TQtPeer() override;

    TControl* Control() const { return FControl; }
    QWidget* Widget() const { return FWidget; }
    // Hands the widget over to the caller; the peer mirrors nothing afterwards.
    QWidget* TakeWidget();
    // The widgets that take part in the keyboard's tab order, in order.
    virtual std::vector<QWidget*> FocusWidgets() const { return {Widget()}; }
    // The widget shows the control's surface, rather than being a native control.
    virtual bool PresentsSurface() const { return false; }

    void StateChanged() final;
    // Mirrors whether the Tab key stops at the control.
    virtual void SyncFocus();
    void SurfaceChanged(const TRect& Rect) override;
    void InvalidateRequested() override;
    void ControlDestroyed() final;

protected:
    virtual void Sync() {}
    // Whether the model is being mirrored into the widget; its signals then mean nothing.
    bool Syncing() const { return FSyncing; }
    // Runs a reaction of the model to the user; what it raises is reported, not thrown into Qt.
    // Resync mirrors the model again afterwards, for a native widget that changed on its own.
    void Dispatch(const std::function<void()>& Action, bool Resync = true);
    // Mouse input over the widget goes to the control.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

    TQtWidgetSet* FHost;

private:
    void SyncCommon();
    void DispatchMouse(class QMouseEvent* Event);

    TControl* FControl;
    QPointer<QWidget> FWidget;
    bool FSyncing = false;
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

// Creates the peer that fits Control, with its widget inside ParentWidget (nullptr: a window).
TQtPeer* CreateQtPeer(TQtWidgetSet* Host, TControl* Control, QWidget* ParentWidget);

}  // namespace qtz
