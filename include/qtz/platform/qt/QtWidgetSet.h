/// @file
/// The desktop host: puts the forms of the component model on the screen through Qt widgets.
#pragma once

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qtz/platform/Dialogs.h"
#include "qtz/platform/Forms.h"

class QEventLoop;
class QTimer;
class QWidget;

namespace qtz {
class TQtPeer;
class TQtPeerHost;

/// Why the host cannot start here, with what to do about it; empty when it can. It can when
/// DISPLAY or WAYLAND_DISPLAY is set or, when QT_QPA_PLATFORM is set, when one of the platforms
/// it lists has what it needs. Otherwise the text names those variables and shows how to run
/// Program, the command that starts the program, under a virtual X server.
std::string QtHostUnavailableReason(const std::string& Program);

/// Starts Qt for a program whose whole desktop is the pack's: a QApplication without high-DPI
/// scaling unless QT_ENABLE_HIGHDPI_SCALING is set, the numeric locale left at "C" (the pack's
/// number texts always write "."), then ApplyClassicDesktop. Where Qt cannot start on the
/// display, Qt ends the process, after a word on running under a virtual X server: check
/// QtHostUnavailableReason first.
std::unique_ptr<QApplication> StartClassicDesktop(int& argc, char** argv);

/// Gives the running QApplication the look and the rules of the classic desktop: the Fusion
/// style, the platform's system colours as the palette, and no quitting when the last window
/// closes, as the model decides when the program ends. These are the application's; the host
/// and the widgets never change them on their own.
void ApplyClassicDesktop();

/// A widget set that mirrors each shown form with Qt widgets: one peer per control, kept in
/// step with the model, feeding the user's input back into it. Constructing it installs it in
/// App (and backs the colour dialog with Qt's); destroying it detaches every peer and goes back
/// to headless. Uses the process's QApplication, creating one if there is none; it changes no
/// state of the application (style, palette, quit policy, locale, environment).
///
/// What the model raises while it reacts to the user's input is written to the standard error
/// stream, and the event loop goes on.
class TQtWidgetSet : public TWidgetSet {
public:
    /// Installs the host in App. A QApplication it creates gets argc and argv, and the locale
    /// the process had before. Where Qt cannot start on the display, Qt ends the process, after
    /// a word on running under a virtual X server: check QtHostUnavailableReason first.
    TQtWidgetSet(int& argc, char** argv, TApplication* App = Application);
    ~TQtWidgetSet() override;
    TQtWidgetSet(const TQtWidgetSet&) = delete;
    TQtWidgetSet& operator=(const TQtWidgetSet&) = delete;

    /// Shows Form's window with widgets for it and its controls, made now or kept from before,
    /// also for controls added or moved while it was hidden, and mirrors the tab order.
    void ShowForm(TCustomForm* Form) override;
    /// Hides Form's window; its widgets stay for the next ShowForm.
    void HideForm(TCustomForm* Form) override;
    /// Closes an open popup menu and drops the widgets of Form and its controls.
    void FormDestroying(TCustomForm* Form) override;
    /// Closes the menu that is open, then opens one at the screen point (X, Y) with Menu's
    /// visible items as they are now: separators, submenus, the enabled and checked states.
    /// Returns at once; a chosen item later runs its Click, unless the menu or the item went
    /// in the meantime.
    void Popup(TPopupMenu* Menu, int X, int Y) override;
    /// Closes the open menu without a choice if it shows Menu.
    void PopupMenuDestroying(TPopupMenu* Menu) override;
    /// Runs Qt's event loop until Terminate; returns at once when the application has already
    /// terminated.
    void Run() override;
    /// Ends the event loop of Run; nothing outside Run.
    void Terminate() override;
    /// Delivers Qt's waiting events, then returns.
    void ProcessMessages() override;
    /// The size of the primary screen in pixels; 1920 x 1080 when there is none.
    TSize ScreenSize() const override;

    /// The widget that mirrors Control, or nullptr.
    QWidget* WidgetOf(const TControl* Control) const;
    /// The control mirrored by Widget or by the nearest of its parents that mirrors one, or
    /// nullptr.
    TControl* ControlOf(const QWidget* Widget) const;
    /// The popup menu that is open, or nullptr.
    QMenu* OpenMenu() const;
    /// Runs the repaints the model asked for with Invalidate, once per control; the event loop
    /// does so on its own.
    void RepaintInvalidated();

    /// Called by a peer whose control asked for a repaint: RepaintInvalidated runs it on Qt's
    /// next turn.
    void RequestRepaint(TControl* Control);
    /// Called by the peer of a control that is being destroyed: the peer and its widget go,
    /// and with them Control's pending repaint.
    void PeerDestroyed(TControl* Control);
    /// Between these, a reaction of the model to Qt's input runs: Qt is still delivering to the
    /// widgets of the controls it destroys, which are therefore deleted on Qt's next turn.
    ///@{
    void ReactionStarted() { ++FReactions; }
    void ReactionEnded() { --FReactions; }
    ///@}
    /// Mirrors the tab order and the tab stops of Form's controls, which change without notice.
    void ApplyTabOrder(TCustomForm* Form);

private:
    void CreatePeers(TWinControl* Parent, QWidget* ParentWidget);
    // The peer of Control with its widget inside ParentWidget: the one it has, moved there if
    // need be, or a new one.
    TQtPeer* PeerIn(TControl* Control, QWidget* ParentWidget);
    TQtPeer* CreatePeer(TControl* Control, QWidget* ParentWidget);
    void DropPeers(TControl* Control);
    void ErasePeer(std::map<const TControl*, std::unique_ptr<TQtPeer>>::iterator It);
    void ChainTabOrder(TWinControl* Parent, QWidget*& Previous);

    TApplication* FApp;
    std::unique_ptr<QApplication> FOwnQApplication;
    // What the peers reach of the host.
    std::unique_ptr<TQtPeerHost> FPeerHost;
    TColorDialogExecutor FFormerColorDialog;
    std::map<const TControl*, std::unique_ptr<TQtPeer>> FPeers;
    std::vector<TControl*> FInvalidated;
    std::unique_ptr<QTimer> FRepaintTimer;
    QPointer<QMenu> FOpenMenu;
    // The model's menu that FOpenMenu shows, while it lives.
    TPopupMenu* FOpenMenuModel = nullptr;
    QEventLoop* FLoop = nullptr;
    int FReactions = 0;
};

}  // namespace qtz
