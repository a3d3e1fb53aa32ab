#include "QtPeer.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>

#include "QtReported.h"
#include "qtz/platform/Forms.h"
#include "qtz/platform/Menus.h"
#include "qtz/platform/qt/QtConvert.h"

namespace qtz {

TQtPeer::TQtPeer(TQtPeerHost* Host, TControl* Control, QWidget* Widget)
    : FHost(Host), FControl(Control), FWidget(Widget) {
    Widget->setMouseTracking(true);
    Widget->installEventFilter(this);
}

TQtPeer::~TQtPeer() {
    delete FWidget.data();
}

QWidget* TQtPeer::TakeWidget() {
    QWidget* W = FWidget;
    if (W) W->removeEventFilter(this);
    FWidget = nullptr;
    return W;
}

void TQtPeer::Dispatch(const std::function<void()>& Action, bool Resync) {
    // The reaction may destroy the control, and this peer with it, and a widget's own host.
    const QPointer<TQtPeer> Alive(this);
    TQtPeerHost* Host = FHost;
    const bool HostStays = Host->OutlivesPeers();
    Host->ReactionStarted();
    {
        // Forms the reaction releases go when it ends, while their windows can still be retired.
        const TApplication::TEvent Event(*ApplicationOf(FControl));
        RunReported(Action);
    }
    if (Alive || HostStays) Host->ReactionEnded();
    if (Resync && Alive) StateChanged(AllPeerChanges);
}

void TQtPeer::StateChanged(TPeerChanges What) {
    if (!FWidget || FSyncing) return;
    FSyncing = true;
    SyncCommon(What);
    // The cursor and the enabled state are common state alone; the rest may change what the
    // kind shows.
    if (!(What - TPeerChanges{pcCursor, pcEnabled}).IsEmpty()) Sync();
    FSyncing = false;
}

void TQtPeer::SurfaceChanged(const TRect&) {
    if (FWidget) FWidget->update();
}

void TQtPeer::InvalidateRequested() {
    if (FWidget) FWidget->update();
}

void TQtPeer::FocusSet() {
    const std::vector<QWidget*> Widgets = FocusWidgets();
    if (!Widgets.empty() && Widgets.front() && !Widgets.front()->hasFocus())
        Widgets.front()->setFocus(Qt::OtherFocusReason);
}

void TQtPeer::ControlDestroyed() {
    // Deletes this peer.
    FHost->PeerDestroyed(FControl);
}

void TQtPeer::SyncCommon(TPeerChanges What) {
    QWidget* W = FWidget;
    // A control without a parent is a form's window or a widget that Qt places.
    if (FControl->Parent() && !(What * TPeerChanges{pcBounds, pcVisible, pcParent}).IsEmpty()) {
        W->setGeometry(FControl->Left(), FControl->Top(), FControl->Width(), FControl->Height());
        W->setVisible(FControl->Visible());
    }
    if (What.Contains(pcEnabled)) W->setEnabled(FControl->Enabled());
    if (What.Contains(pcCursor)) {
        if (FControl->Cursor() == crDefault)
            W->unsetCursor();
        else
            W->setCursor(ToQCursor(FControl->Cursor()));
    }
    if (What.Contains(pcFont) || What.Contains(pcParent)) SyncFont();
    SyncFocus();
}

void TQtPeer::SyncFont() {
    if (FWidget) FWidget->setFont(ToQFont(*FControl->Font()));
}

void TQtPeer::SyncFocus() {
    if (!FWidget) return;
    auto* Win = dynamic_cast<TWinControl*>(FControl);
    if (!Win)
        FWidget->setFocusPolicy(Qt::NoFocus);
    else if (Win->TabStop())
        FWidget->setFocusPolicy(Qt::StrongFocus);
    else
        FWidget->setFocusPolicy(PresentsSurface() ? Qt::NoFocus : Qt::ClickFocus);
}

bool TQtPeer::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched != FWidget) return false;
    // Keys reach every control first. Native controls keep the wheel, but take it only while
    // they have the focus: a turn over another one passes on to the parent rather than change
    // a setting unasked. Every control learns of the focus.
    switch (Event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return DispatchKey(static_cast<QKeyEvent*>(Event));
        case QEvent::Wheel:
            if (PresentsSurface()) return DispatchWheel(static_cast<QWheelEvent*>(Event));
            if (FWidget->hasFocus()) return false;
            Event->ignore();
            return true;
        case QEvent::FocusIn:
            DispatchFocusIn();
            return false;
        case QEvent::FocusOut:
            DispatchFocusOut(static_cast<QFocusEvent*>(Event)->reason());
            return false;
        default:
            break;
    }
    switch (Event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            break;
        default:
            return false;
    }
    const bool Surface = PresentsSurface();
    DispatchMouse(static_cast<QMouseEvent*>(Event));
    // A native control handles the event as well (its widget outlives the reaction, which may
    // destroy the control); a surface has no other use for it.
    return Surface;
}

namespace {

TMouseButton ButtonOf(Qt::MouseButton Button) {
    if (Button == Qt::RightButton) return mbRight;
    if (Button == Qt::MiddleButton) return mbMiddle;
    return mbLeft;
}

int16_t ClampToMessage(int Value) {
    return static_cast<int16_t>(std::clamp(Value, -32768, 32767));
}

}  // namespace

void TQtPeer::DispatchMouse(QMouseEvent* Event) {
    const QPoint P = Event->position().toPoint();
    const TShiftState Shift = ShiftStateOf(Event->buttons(), Event->modifiers());
    const QPointer<TQtPeer> Alive(this);
    TControl* C = FControl;
    const bool Surface = PresentsSurface();
    auto React = [&] {
        switch (Event->type()) {
            case QEvent::MouseMove:
                if (auto* Win = dynamic_cast<TWinControl*>(C)) {
                    TWMMouseMove Message{ClampToMessage(P.x()), ClampToMessage(P.y()),
                                         MouseKeysOf(Event->buttons(), Event->modifiers())};
                    Win->WMMouseMove(Message);
                } else {
                    C->MouseMove(Shift, P.x(), P.y());
                }
                break;
            case QEvent::MouseButtonPress:
                C->MouseDown(ButtonOf(Event->button()), Shift, P.x(), P.y());
                break;
            case QEvent::MouseButtonDblClick:
                C->MouseDown(ButtonOf(Event->button()), TShiftState(Shift).Include(ssDouble), P.x(),
                             P.y());
                if (Alive && Surface && C->OnDblClick) C->OnDblClick(C);
                break;
            case QEvent::MouseButtonRelease: {
                C->MouseUp(ButtonOf(Event->button()), Shift, P.x(), P.y());
                if (!Alive) return;
                const bool Inside = C->ClientRect().Contains(P.x(), P.y());
                if (Event->button() == Qt::LeftButton && Surface && Inside &&
                    C->ControlStyle().Contains(csClickEvents))
                    C->Click();
                // The context menu follows the release, after whatever the drag did.
                if (Alive && Event->button() == Qt::RightButton) {
                    const QPoint G = Event->globalPosition().toPoint();
                    ContextPopup(C, Point(G.x(), G.y()));
                }
                break;
            }
            default:
                break;
        }
    };
    Dispatch(React, false);
}

bool TQtPeer::DispatchKey(QKeyEvent* Event) {
    auto* Win = dynamic_cast<TWinControl*>(FControl);
    const uint16_t Code = VirtualKeyOf(Event->key());
    // Tab moves the focus, which Qt does.
    if (!Win || Code == VK_TAB) return false;
    const uint32_t Keys = KeyFlagsOf(QGuiApplication::mouseButtons(), Event->modifiers());
    const QString Text = Event->text();
    bool Taken = false;
    auto React = [&] {
        const TLiveness Control(*Win);
        if (Code != 0) {
            TWMKey Message{Code, Keys};
            if (Event->type() == QEvent::KeyPress)
                Win->WMKeyDown(Message);
            else
                Win->WMKeyUp(Message);
            Taken = Message.CharCode == 0;
        }
        if (Taken || Event->type() != QEvent::KeyPress) return;
        // The characters of the key, after its key-down message.
        for (const char32_t Ch : Text.toUcs4()) {
            if (!Control.Alive() || Ch < 0x20 || Ch == 0x7F) return;
            TWMChar Message{Ch, Keys};
            Win->WMChar(Message);
            Taken = Taken || Message.CharCode == 0;
        }
    };
    if (Code == 0 && Text.isEmpty()) return false;
    Dispatch(React, false);
    return Taken;
}

bool TQtPeer::DispatchWheel(QWheelEvent* Event) {
    auto* Win = dynamic_cast<TWinControl*>(FControl);
    if (!Win) return false;
    // Qt's 120 per notch is the message's.
    const QPoint P = Event->position().toPoint();
    TWMMouseWheel Message{Event->angleDelta().y(), ClampToMessage(P.x()), ClampToMessage(P.y()),
                          KeyFlagsOf(Event->buttons(), Event->modifiers())};
    Dispatch([&] { Win->WMMouseWheel(Message); }, false);
    return Message.Handled;
}

void TQtPeer::DispatchFocusIn() {
    auto* Win = dynamic_cast<TWinControl*>(FControl);
    if (!Win || Win->Focused() || !Win->CanFocus()) return;
    Dispatch([Win] { Win->SetFocus(); }, false);
}

void TQtPeer::DispatchFocusOut(Qt::FocusReason Reason) {
    // Another window or a popup (an open list, a menu) takes Qt's focus for a while; the model
    // keeps its own, as the classic desktop does.
    if (Reason == Qt::ActiveWindowFocusReason || Reason == Qt::PopupFocusReason) return;
    // Qt enters the new widget after this: a control of the model there takes the focus
    // itself, so only a focus that went elsewhere is taken from the control, on Qt's next turn.
    QTimer::singleShot(0, this, [this] {
        auto* Win = dynamic_cast<TWinControl*>(FControl);
        const std::vector<QWidget*> Own = FocusWidgets();
        QWidget* Now = QApplication::focusWidget();
        if (!Win || !Win->Focused() || Now == FWidget ||
            std::find(Own.begin(), Own.end(), Now) != Own.end())
            return;
        Dispatch([Win] { Win->KillFocus(); }, false);
    });
}

}  // namespace qtz
