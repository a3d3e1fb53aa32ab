// The desktop host: puts the forms of the component model on the screen through Qt widgets.
#pragma once

#include <QMenu>
#include <QPointer>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qtz/platform/Dialogs.h"
#include "qtz/platform/Forms.h"

class QApplication;
class QEventLoop;
class QTimer;
class QWidget;

namespace qtz {
class TQtPeer;

// Why the host cannot start here (no display to show windows on), with what to do about it,
// Program being the command that starts the program; empty when it can.
std::string QtHostUnavailableReason(const std::string& Program);

// A widget set that mirrors each shown form with Qt widgets: one peer per control, kept in
// step with the model, feeding the user's input back into it. Constructing it installs it in
// App (and backs the colour dialog with Qt's); destroying it detaches every peer and goes back
// to headless. Uses the process's QApplication, creating one if there is none.
class TQtWidgetSet : public TWidgetSet {
public:
    TQtWidgetSet(int& argc, char** argv, TApplication* App = Application);
    ~TQtWidgetSet() override;
    TQtWidgetSet(const TQtWidgetSet&) = delete;
    TQtWidgetSet& operator=(const TQtWidgetSet&) = delete;

    void ShowForm(TCustomForm* Form) override;
    void HideForm(TCustomForm* Form) override;
    void FormDestroying(TCustomForm* Form) override;
    void Popup(TPopupMenu* Menu, int X, int Y) override;
    void PopupMenuDestroying(TPopupMenu* Menu) override;
    void Run() override;
    void Terminate() override;
    void ProcessMessages() override;
    TSize ScreenSize() const override;

    // The widget that mirrors Control, or nullptr.
    QWidget* WidgetOf(const TControl* Control) const;
    // The control mirrored by Widget or by the nearest of its parents that mirrors one.
    TControl* ControlOf(const QWidget* Widget) const;
    // The popup menu that is open, or nullptr.
    QMenu* OpenMenu() const;
    // Runs the repaints the model asked for with Invalidate; the event loop does so on its own.
    void RepaintInvalidated();

    // Called by peers.
    void RequestRepaint(TControl* Control);
    void PeerDestroyed(TControl* Control);
    // Between these, a reaction of the model to Qt's input runs: Qt is still delivering to the
    // widgets of the controls it destroys, which are therefore deleted on Qt's next turn.
    void ReactionStarted() { ++FReactions; }
    void ReactionEnded() { --FReactions; }
    // Mirrors the tab order and the tab stops of Form's controls, which change without notice.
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
