#include "qtz/platform/qt/QtControlWidget.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QPainter>
#include <QPen>

#include "QtPeerRegistry.h"
#include "QtReported.h"
#include "QtSurfacePeer.h"
#include "qtz/platform/Forms.h"
#include "qtz/platform/qt/QtConvert.h"

namespace qtz {

// The peer host of a widget that shows its control on its own: repaints run on Qt's next
// turn, and nothing outlives the widget.
class TQtControlWidget::TOwnHost : public TQtPeerHost {
public:
    explicit TOwnHost(TQtControlWidget* Widget) : FWidget(Widget) {}

    void RequestRepaint(TControl*) override {
        if (FPending) return;
        FPending = true;
        QMetaObject::invokeMethod(
            FWidget, [this] { RepaintInvalidated(); }, Qt::QueuedConnection);
    }
    void RepaintInvalidated() override {
        if (!FPending) return;
        FPending = false;
        TWinControl* Control = FWidget->Control();
        RunReported([Control] { Control->Repaint(); });
    }
    // The widget owns its control, which therefore goes only with the widget.
    void PeerDestroyed(TControl*) override {}
    void ReactionStarted() override { ++FReactions; }
    void ReactionEnded() override { --FReactions; }
    bool OutlivesPeers() const override { return false; }
    // Whether a reaction of the control to Qt's input is running.
    bool Reacting() const { return FReactions > 0; }

private:
    TQtControlWidget* FWidget;
    bool FPending = false;
    int FReactions = 0;
};

// Passes everything the control tells its peer on to it, then tells the widget that the control
// changed.
class TQtControlWidget::TChangeWatch : public TControlPeer {
public:
    TChangeWatch(TQtControlWidget* Widget, TControlPeer* Peer) : FWidget(Widget), FPeer(Peer) {}

    void StateChanged(TPeerChanges What) override {
        FPeer->StateChanged(What);
        FWidget->ScheduleControlChanged();
    }
    void SurfaceChanged(const TRect& Rect) override {
        FPeer->SurfaceChanged(Rect);
        FWidget->ScheduleControlChanged();
    }
    void InvalidateRequested() override {
        FPeer->InvalidateRequested();
        FWidget->ScheduleControlChanged();
    }
    void FocusSet() override { FPeer->FocusSet(); }
    void ControlDestroyed() override { FPeer->ControlDestroyed(); }

private:
    TQtControlWidget* FWidget;
    TControlPeer* FPeer;
};

namespace {

// The control a widget can take over, or why not.
TWinControl* Checked(const std::unique_ptr<TWinControl>& Control) {
    if (!Control) throw Exception("TQtControlWidget: no control to show");
    const std::string Name = Control->Name().empty() ? "the control" : "'" + Control->Name() + "'";
    if (Control->Owner())
        throw Exception("TQtControlWidget: " + Name +
                        " has an owner, which would destroy it while the widget owns it");
    if (Control->Peer())
        throw Exception("TQtControlWidget: " + Name +
                        " is already shown by a host; a control has one host at a time");
    return Control.get();
}

}  // namespace

TQtControlWidget::TQtControlWidget(std::unique_ptr<TWinControl>&& Control, QWidget* Parent)
    : TQtControlWidget(Checked(Control), Parent) {
    FOwnedControl = std::move(Control);
    FOwnHost = std::make_unique<TOwnHost>(this);
    QSize Size(FControl->Width(), FControl->Height());
    if (ShowsNativeQtWidget(*FControl)) {
        FOwnPeer.reset(CreateQtPeer(FOwnHost.get(), FControl, this));
        QWidget* Native = FOwnPeer->Widget();
        setFocusProxy(Native);
        // Laid out as the native widget would be: a combo box keeps its height, say.
        setSizePolicy(Native->sizePolicy());
        Size = Size.expandedTo(Native->minimumSizeHint());
    } else {
        FOwnPeer = std::make_unique<TQtSurfacePeer>(FOwnHost.get(), FControl, this);
        setFocusPolicy(Qt::StrongFocus);
    }
    FSizeHint = Size.expandedTo(QSize(1, 1));
    FWatch = std::make_unique<TChangeWatch>(this, FOwnPeer.get());
    FControl->SetPeer(FWatch.get());
    FOwnPeer->StateChanged(AllPeerChanges);
    // Drawn at the size Qt gives the widget, before it shows.
    resize(FSizeHint);
    if (FPeer)
        FPeer->Resized(size());
    else
        FillWithNative();
    FControl->Repaint();
}

TQtControlWidget::TQtControlWidget(TWinControl* Control, QWidget* Parent)
    : QWidget(Parent), FControl(Control) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

TQtControlWidget::~TQtControlWidget() {
    if (!FOwnPeer) return;
    // The control forgets its peer before it goes, and the peer forgets the widget it shows
    // the control with: this one, or the native one inside it, which goes first.
    FControl->SetPeer(nullptr);
    QWidget* Shown = FOwnPeer->TakeWidget();
    FOwnPeer.reset();
    if (Shown != this) {
        setFocusProxy(nullptr);
        if (!FOwnHost->Reacting()) {
            delete Shown;
        } else {
            // Deleted from a reaction to the native widget's own signal or event, which Qt is
            // still delivering: inert without its peer, it goes on Qt's next turn.
            Shown->hide();
            Shown->setParent(nullptr);
            Shown->deleteLater();
        }
    }
    FWatch.reset();
    FOwnedControl.reset();
}

void TQtControlWidget::FillWithNative() {
    if (QWidget* Native = FOwnPeer->Widget()) Native->setGeometry(rect());
    RunReported(
        [this] { FControl->SetBounds(FControl->Left(), FControl->Top(), width(), height()); });
}

void TQtControlWidget::ScheduleControlChanged() {
    if (FChangePending) return;
    FChangePending = true;
    // Dropped with the widget.
    QMetaObject::invokeMethod(
        this,
        [this] {
            FChangePending = false;
            ControlChanged();
        },
        Qt::QueuedConnection);
}

void TQtControlWidget::Attach(TQtSurfacePeer* Peer) {
    FPeer = Peer;
}

void TQtControlWidget::Detach() {
    FPeer = nullptr;
}

QSize TQtControlWidget::sizeHint() const {
    return FSizeHint.isValid() ? FSizeHint : QWidget::sizeHint();
}

void TQtControlWidget::paintEvent(QPaintEvent* Event) {
    if (!FPeer) return;
    QPainter Painter(this);
    const TBitmap* Surface = FControl->Surface();
    // The surface holds device pixels, Scale of them to a logical one.
    const double Scale = Surface->Scale();
    const QRect Logical(0, 0, qRound(Surface->Width() / Scale), qRound(Surface->Height() / Scale));
    const QRect Drawn = Event->rect() & Logical;
    if (!Drawn.isEmpty())
        Painter.drawImage(QRectF(Drawn), BitmapImage(*Surface),
                          QRectF(Drawn.x() * Scale, Drawn.y() * Scale, Drawn.width() * Scale,
                                 Drawn.height() * Scale));
    // A surface smaller than the widget (the model has not caught up with a resize yet).
    const QRegion Rest = QRegion(Event->rect()) - QRegion(Drawn);
    for (const QRect& R : Rest) Painter.fillRect(R, ToQColor(FControl->Color()));
    if (!hasFocus()) return;
    // Inside the control's frame, which keeps its pixels; styles draw their own focus
    // rectangles only after keyboard navigation, and a click may focus the control too.
    constexpr int FrameInset = 3;
    Painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    Painter.drawRect(rect().adjusted(FrameInset, FrameInset, -FrameInset - 1, -FrameInset - 1));
}

void TQtControlWidget::focusInEvent(QFocusEvent* Event) {
    QWidget::focusInEvent(Event);
    update();
}

void TQtControlWidget::focusOutEvent(QFocusEvent* Event) {
    QWidget::focusOutEvent(Event);
    update();
}

bool TQtControlWidget::event(QEvent* Event) {
    // Sent to the window's widgets when it goes to another screen, with no resize.
    const bool ScreenChanged = Event->type() == QEvent::ScreenChangeInternal
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
                               || Event->type() == QEvent::DevicePixelRatioChange
#endif
        ;
    // Only then is the widget known to outlive the base's handling (a deferred delete does not).
    if (!ScreenChanged) return QWidget::event(Event);
    const bool Handled = QWidget::event(Event);
    if (FPeer) FPeer->PixelRatioChanged(devicePixelRatioF());
    return Handled;
}

void TQtControlWidget::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    // Shown in a window on another screen than when it was last resized.
    if (FPeer) FPeer->PixelRatioChanged(devicePixelRatioF());
}

void TQtControlWidget::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    if (FPeer) {
        FPeer->FollowPixelRatio(devicePixelRatioF());
        if (FPeer) FPeer->Resized(size());
    } else if (FOwnPeer) {
        FillWithNative();
    }
}

void TQtControlWidget::moveEvent(QMoveEvent* Event) {
    QWidget::moveEvent(Event);
    if (FPeer) FPeer->Moved(pos());
}

void TQtControlWidget::closeEvent(QCloseEvent* Event) {
    if (!FPeer || !dynamic_cast<TCustomForm*>(FControl)) {
        QWidget::closeEvent(Event);
        return;
    }
    // The model decides whether and how the window goes.
    Event->ignore();
    FPeer->CloseRequested();
}

bool TQtControlWidget::focusNextPrevChild(bool Next) {
    // Tab and Backtab reach the window: the model's order at this moment holds.
    if (isWindow() && FPeer) FPeer->TabPressed();
    return QWidget::focusNextPrevChild(Next);
}

}  // namespace qtz
