/*
 * Keeps a self-drawing control and the Qt widget that presents it in step, in both directions.
 * Qt's resizes, moves and close requests are passed to the model through Dispatch, while Sync
 * writes a form's caption, client size and place to its window. Handlers that would echo a change
 * made during mirroring return early on Syncing(), and FPlace holds the place last exchanged.
 */
#include "QtSurfacePeer.h"

#include <algorithm>

#include "qtz/platform/Forms.h"
#include "qtz/platform/qt/QtControlWidget.h"

namespace qtz {

TQtSurfacePeer::TQtSurfacePeer(TQtPeerHost* Host, TWinControl* Control, TQtControlWidget* Widget)
    : TQtPeer(Host, Control, Widget), FSurface(Widget), FForm(dynamic_cast<TCustomForm*>(Control)) {
    Widget->Attach(this);
}

// FSurface is a QPointer, so it reads null here if Qt has already destroyed the widget.
TQtSurfacePeer::~TQtSurfacePeer() {
    // A widget the form host took over may outlive its peer until Qt's next turn.
    if (FSurface) FSurface->Detach();
}

TQtSurfacePeer* TQtSurfacePeer::InForm(TQtPeerHost* Host, TWinControl* Control, QWidget* Parent) {
    return new TQtSurfacePeer(Host, Control, new TQtControlWidget(Control, Parent));
}

void TQtSurfacePeer::SyncFocus() {
    if (!ShownOnItsOwn()) TQtPeer::SyncFocus();
}

void TQtSurfacePeer::SyncFont() {
    if (!ShownOnItsOwn()) TQtPeer::SyncFont();
}

bool TQtSurfacePeer::ShownOnItsOwn() const {
    return Widget() && !FForm && !Control()->Parent();
}

void TQtSurfacePeer::SurfaceChanged(const TRect& Rect) {
    if (Widget() && Widget()->isVisible())
        Widget()->repaint(QRect(Rect.Left, Rect.Top, Rect.Width(), Rect.Height()));
}

void TQtSurfacePeer::InvalidateRequested() {
    FHost->RequestRepaint(Control());
}

void TQtSurfacePeer::FollowPixelRatio(double Ratio) {
    // The cast holds because the constructor takes only a TWinControl.
    auto* C = static_cast<TWinControl*>(Control());
    // Limited before the comparison, so a ratio beyond MaxScale equals a control already at
    // MaxScale and dispatches nothing.
    Ratio = std::clamp(Ratio, TBitmap::MinScale, TBitmap::MaxScale);
    if (C->PixelRatio() == Ratio) return;
    Dispatch([&] { C->SetPixelRatio(Ratio); }, false);
}

void TQtSurfacePeer::PixelRatioChanged(double Ratio) {
    const double Before = static_cast<TWinControl*>(Control())->PixelRatio();
    FollowPixelRatio(Ratio);
    // While the model is mirrored, the repaint it asked for runs on Qt's next turn.
    if (static_cast<TWinControl*>(Control())->PixelRatio() != Before && !Syncing())
        FHost->RepaintInvalidated();
}

void TQtSurfacePeer::Resized(const QSize& Size) {
    if (Syncing()) return;
    TControl* C = Control();
    if (FForm) {
        if (!Widget()->isWindow()) return;
        Dispatch([&] {
            // Size is the client area, so the frame is added on both sides and the caption on top:
            // were FrameWidth 4 and CaptionHeight 20, 300 by 200 would become 308 by 228.
            FForm->SetBounds(
                FForm->Left(), FForm->Top(), Size.width() + 2 * TCustomForm::FrameWidth,
                Size.height() + 2 * TCustomForm::FrameWidth + TCustomForm::CaptionHeight);
        });
    } else if (!C->Parent()) {
        // A control on its own in a Qt widget tree: Qt's layout decides its size.
        Dispatch([&] { C->SetBounds(C->Left(), C->Top(), Size.width(), Size.height()); });
    } else {
        return;
    }
    // The new layout is painted before Qt shows the resized widget.
    FHost->RepaintInvalidated();
}

void TQtSurfacePeer::Moved(const QPoint& Place) {
    if (!FForm || Syncing() || !Widget()->isWindow() || !Widget()->isVisible()) return;
    // Recorded before the dispatch, so a Sync that follows from SetBounds finds the place
    // unchanged and does not move the window again.
    FPlace = Place;
    Dispatch([&] { FForm->SetBounds(Place.x(), Place.y(), FForm->Width(), FForm->Height()); });
}

void TQtSurfacePeer::CloseRequested() {
    if (FForm) Dispatch([&] { FForm->Close(); });
}

void TQtSurfacePeer::TabPressed() {
    if (FForm) FHost->ApplyTabOrder(FForm);
}

void TQtSurfacePeer::Sync() {
    if (!FForm) return;
    QWidget* W = Widget();
    W->setWindowTitle(QString::fromStdString(FForm->Caption()));
    const QSize Client(FForm->ClientWidth(), FForm->ClientHeight());
    if (W->size() != Client) W->resize(Client);
    const QPoint Place(FForm->Left(), FForm->Top());
    // Compared with the last place exchanged, not the window's position, so only a change in the
    // form moves it.
    if (Place != FPlace) {
        W->move(Place);
        FPlace = Place;
    }
}

}  // namespace qtz
