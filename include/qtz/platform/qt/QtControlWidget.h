/// @file
/// A Qt widget that shows one windowed control of the component model in any widget tree.
#pragma once

#include <QWidget>
#include <memory>

#include "qtz/platform/Controls.h"

namespace qtz {

class TQtPeer;
class TQtSurfacePeer;

/// Shows a windowed control, which it owns, inside an ordinary Qt widget tree: in a layout, a
/// splitter or as a window of its own. The widget's size is the control's: a resize by Qt sets
/// the control's bounds, and the control draws anew. The user's mouse input over the widget
/// goes to the control, and the widget paints by presenting the control's surface. It takes
/// the focus by click and by Tab, and shows it as a thin dotted line inside the control's
/// frame, which keeps its pixels. The control's PixelRatio follows the widget's device pixel
/// ratio, also when the widget goes to a screen of another ratio, so on a HiDPI screen it
/// draws at the screen's resolution.
///
/// A control that Qt has a native widget for (a combo box, say) is shown by that native widget,
/// which fills this one and takes the focus for it.
///
/// The form host shows every windowed control of a form through this same widget, there
/// placed and sized by the model rather than by Qt.
class TQtControlWidget : public QWidget {
    Q_OBJECT

public:
    /// Shows Control, which the widget takes over and destroys with itself. Raises Exception,
    /// leaving Control with the caller, when it is null, has an owner (which would destroy it
    /// too) or already has a host: a control is shown by one host at a time.
    explicit TQtControlWidget(std::unique_ptr<TWinControl>&& Control, QWidget* Parent = nullptr);
    /// Destroys the control, even while the pointer is over it or a drag is in progress, and
    /// from a handler that the control runs in its reaction to Qt's input: nothing of the
    /// widget or the control is touched afterwards, and a native widget inside, which Qt may
    /// still be delivering the input to, goes on Qt's next turn.
    ~TQtControlWidget() override;
    TQtControlWidget(const TQtControlWidget&) = delete;
    TQtControlWidget& operator=(const TQtControlWidget&) = delete;

    /// The control shown, for its whole interface.
    TWinControl* Control() const { return FControl; }
    /// The control's size when the widget was made (at least 1 x 1 pixels, and at least the
    /// smallest a native widget can be).
    QSize sizeHint() const override;

protected:
    /// The control told its host of a change that did not come through this widget: a setter
    /// called on the control itself, the user's input, the control's own rules. Called on Qt's
    /// next turn, once for all the changes made until then, so that what the control's code
    /// was doing has ended; only for a widget that owns its control.
    virtual void ControlChanged() {}

    /// The control follows the device pixel ratio of the screen the widget went to.
    bool event(QEvent* Event) override;
    /// The control follows the device pixel ratio of the screen the widget is shown on.
    void showEvent(QShowEvent* Event) override;
    /// Presents the control's surface and, while the widget has the focus, the focus line.
    void paintEvent(QPaintEvent* Event) override;
    /// Shows the focus line coming and going.
    void focusInEvent(QFocusEvent* Event) override;
    /// Shows the focus line coming and going.
    void focusOutEvent(QFocusEvent* Event) override;
    /// Gives the control the widget's size, unless the model placed the widget.
    void resizeEvent(QResizeEvent* Event) override;
    /// A form's window reports where it went.
    void moveEvent(QMoveEvent* Event) override;
    /// A form's window leaves the closing to the form.
    void closeEvent(QCloseEvent* Event) override;
    /// Tab and Backtab in a form's window follow the model's tab order.
    bool focusNextPrevChild(bool Next) override;

private:
    friend class TQtSurfacePeer;
    class TOwnHost;
    class TChangeWatch;

    // The widget of a control of a form, made by the form host's peer.
    TQtControlWidget(TWinControl* Control, QWidget* Parent);
    void Attach(TQtSurfacePeer* Peer);
    void Detach();
    // The native widget fills this one and the control follows its size.
    void FillWithNative();
    void ScheduleControlChanged();

    TWinControl* FControl;
    TQtSurfacePeer* FPeer = nullptr;
    QSize FSizeHint;
    // Only for a widget that owns its control: the control, the host of its peer, the peer
    // (presenting the surface in this widget, or a native widget inside it), and what stands
    // between the control and the peer.
    std::unique_ptr<TWinControl> FOwnedControl;
    std::unique_ptr<TOwnHost> FOwnHost;
    std::unique_ptr<TQtPeer> FOwnPeer;
    std::unique_ptr<TChangeWatch> FWatch;
    bool FChangePending = false;
};

}  // namespace qtz
