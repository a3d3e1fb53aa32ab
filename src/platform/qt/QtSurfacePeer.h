// The peer of a windowed control that draws itself.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QSize>

#include "QtPeer.h"

namespace qtz {

class TCustomForm;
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
    // A widget that shows its control on its own keeps the focus policy and the font its
    // class and the application give it: there Qt's settings lead, not the control's.
    void SyncFocus() override;
    void SyncFont() override;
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
    // The widget shows the control for an application, rather than in a form.
    bool ShownOnItsOwn() const;

    QPointer<TQtControlWidget> FSurface;
    TCustomForm* FForm;
    QPoint FPlace{-1, -1};
};

void ReportException(const char* What);

}  // namespace qtz
