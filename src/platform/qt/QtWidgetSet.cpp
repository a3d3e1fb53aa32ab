#include "qtz/platform/qt/QtWidgetSet.h"

#include <QApplication>
#include <QColorDialog>
#include <QEventLoop>
#include <QMenu>
#include <QScreen>
#include <QStyleFactory>
#include <QTimer>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "QtPeer.h"
#include "QtPeerRegistry.h"
#include "QtReported.h"
#include "qtz/platform/Menus.h"
#include "qtz/platform/qt/QtConvert.h"

namespace qtz {

namespace {

bool IsSet(const char* Variable) {
    const char* Value = std::getenv(Variable);
    return Value && *Value;
}

// Whether a platform plugin, as QT_QPA_PLATFORM names it (options after a colon), can start:
// the desktop ones need their display, the others need none.
bool PlatformCanStart(std::string_view Entry) {
    const std::string_view Name = Entry.substr(0, Entry.find(':'));
    if (Name == "xcb") return IsSet("DISPLAY");
    if (Name.starts_with("wayland")) return IsSet("WAYLAND_DISPLAY");
    return !Name.empty();
}

std::string VirtualDisplayAdvice(const std::string& Program) {
    return "Without a display, run it under a virtual X server, for example:\n"
           "  xvfb-run -a -s \"-screen 0 1280x800x24\" " +
           Program + "\n";
}

// Qt ends the process when its platform cannot start, at a display that does not answer, say.
// Its last word is followed by what to do; a message handler is a plain function, hence the
// two variables.
std::string FatalAdviceProgram;
QtMessageHandler FormerMessageHandler = nullptr;

void AdviseOnFatal(QtMsgType Type, const QMessageLogContext& Context, const QString& Message) {
    // Qt hands out its default handler when no other was installed.
    FormerMessageHandler(Type, Context, Message);
    if (Type == QtFatalMsg)
        std::fputs(("This program opens a window, but Qt could not start on this display.\n" +
                    VirtualDisplayAdvice(FatalAdviceProgram))
                       .c_str(),
                   stderr);
}

}  // namespace

std::string QtHostUnavailableReason(const std::string& Program) {
    bool CanStart = false;
    if (IsSet("QT_QPA_PLATFORM")) {
        // Qt tries the plugins of a list in turn.
        std::string_view Platforms = std::getenv("QT_QPA_PLATFORM");
        while (!CanStart && !Platforms.empty()) {
            const size_t End = std::min(Platforms.find(';'), Platforms.size());
            CanStart = PlatformCanStart(Platforms.substr(0, End));
            Platforms.remove_prefix(std::min(End + 1, Platforms.size()));
        }
    } else {
        CanStart = IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
    }
    if (CanStart) return {};
    const auto Shown = [](const char* Variable) {
        std::string Text = Variable;
        if (IsSet(Variable))
            Text.append("=").append(std::getenv(Variable));
        else
            Text.append(" is empty");
        return Text;
    };
    return "This program opens a window and needs a graphical display, but none is set (" +
           Shown("DISPLAY") + ", " + Shown("WAYLAND_DISPLAY") + ", " + Shown("QT_QPA_PLATFORM") +
           ").\n" + VirtualDisplayAdvice(Program);
}

namespace {

bool RunQtColorDialog(TColorDialog*, TColor& Color) {
    const QColor Chosen = QColorDialog::getColor(ToQColor(Color), QApplication::activeWindow());
    if (!Chosen.isValid()) return false;
    Color = FromQColor(Chosen);
    return true;
}

bool ContainsItem(const TMenuItem* Parent, const TMenuItem* Item) {
    for (int I = 0; I < Parent->Count(); ++I)
        if (Parent->Items(I) == Item || ContainsItem(Parent->Items(I), Item)) return true;
    return false;
}

}  // namespace

namespace {

// A QApplication; what Qt says before it ends the process is followed by what to do.
std::unique_ptr<QApplication> StartQt(int& argc, char** argv) {
    FatalAdviceProgram = argc > 0 && argv[0] ? argv[0] : "";
    FormerMessageHandler = qInstallMessageHandler(AdviseOnFatal);
    auto Started = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(FormerMessageHandler);
    return Started;
}

}  // namespace

std::unique_ptr<QApplication> StartClassicDesktop(int& argc, char** argv) {
    // The model lays out in device pixels; one pixel of a surface is one on the screen.
    if (!std::getenv("QT_ENABLE_HIGHDPI_SCALING")) qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    auto Started = StartQt(argc, argv);
    // Qt adopts the user's locale; the pack's number texts always write ".".
    std::setlocale(LC_NUMERIC, "C");
    ApplyClassicDesktop();
    return Started;
}

void ApplyClassicDesktop() {
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setPalette(SystemPalette());
    QApplication::setQuitOnLastWindowClosed(false);
}

// The host as its peers see it.
class TQtWidgetSetPeerHost : public TQtPeerHost {
public:
    explicit TQtWidgetSetPeerHost(TQtWidgetSet* Host) : FHost(Host) {}
    void RequestRepaint(TControl* Control) override { FHost->RequestRepaint(Control); }
    void PeerDestroyed(TControl* Control) override { FHost->PeerDestroyed(Control); }
    void RepaintInvalidated() override { FHost->RepaintInvalidated(); }
    void ReactionStarted() override { FHost->ReactionStarted(); }
    void ReactionEnded() override { FHost->ReactionEnded(); }
    void ApplyTabOrder(TCustomForm* Form) override { FHost->ApplyTabOrder(Form); }

private:
    TQtWidgetSet* FHost;
};

TQtWidgetSet::TQtWidgetSet(int& argc, char** argv, TApplication* App)
    : FApp(App), FPeerHost(std::make_unique<TQtWidgetSetPeerHost>(this)) {
    if (!QApplication::instance()) {
        // Qt adopts the user's locale as it starts; the process keeps the one it had.
        const std::string Locale = std::setlocale(LC_ALL, nullptr);
        FOwnQApplication = StartQt(argc, argv);
        std::setlocale(LC_ALL, Locale.c_str());
    }
    FRepaintTimer = std::make_unique<QTimer>();
    FRepaintTimer->setSingleShot(true);
    FRepaintTimer->setInterval(0);
    QObject::connect(FRepaintTimer.get(), &QTimer::timeout, [this] { RepaintInvalidated(); });
    FFormerColorDialog = SetColorDialogExecutor(RunQtColorDialog);
    FApp->SetWidgetSet(this);
}

TQtWidgetSet::~TQtWidgetSet() {
    if (FApp->WidgetSet() == this) FApp->SetWidgetSet(nullptr);
    delete FOpenMenu.data();
    for (auto& [Control, Peer] : FPeers) const_cast<TControl*>(Control)->SetPeer(nullptr);
    FPeers.clear();
    // The widgets that reactions left for Qt's next turn go with the host.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetColorDialogExecutor(std::move(FFormerColorDialog));
    FRepaintTimer.reset();
}

void TQtWidgetSet::ShowForm(TCustomForm* Form) {
    TQtPeer* Peer = PeerIn(Form, nullptr);
    // Shown again, the form also mirrors the controls added or moved while it was hidden.
    CreatePeers(Form, Peer->Widget());
    ApplyTabOrder(Form);
    Peer->StateChanged(AllPeerChanges);
    QWidget* Window = Peer->Widget();
    Window->show();
    Window->activateWindow();
}

void TQtWidgetSet::HideForm(TCustomForm* Form) {
    if (QWidget* Window = WidgetOf(Form)) Window->hide();
}

void TQtWidgetSet::FormDestroying(TCustomForm* Form) {
    if (FOpenMenu) FOpenMenu->close();
    DropPeers(Form);
}

void TQtWidgetSet::Popup(TPopupMenu* Menu, int X, int Y) {
    if (FOpenMenu) FOpenMenu->close();
    auto* Shown = new QMenu();
    Shown->setAttribute(Qt::WA_DeleteOnClose);
    std::function<void(QMenu*, TMenuItem*)> AddItems = [&](QMenu* Target, TMenuItem* Parent) {
        for (int I = 0; I < Parent->Count(); ++I) {
            TMenuItem* Item = Parent->Items(I);
            if (!Item->Visible()) continue;
            if (Item->IsLine()) {
                Target->addSeparator();
                continue;
            }
            const QString Caption = QString::fromStdString(Item->Caption());
            if (Item->Count() > 0) {
                QMenu* Sub = Target->addMenu(Caption);
                Sub->setEnabled(Item->Enabled());
                AddItems(Sub, Item);
                continue;
            }
            QAction* Action = Target->addAction(Caption);
            Action->setEnabled(Item->Enabled());
            Action->setCheckable(Item->Checked());
            Action->setChecked(Item->Checked());
            QObject::connect(Action, &QAction::triggered, Shown, [this, Menu, Item] {
                // The menu may have gone while it was open, or the item may have left it.
                if (FOpenMenuModel == Menu && ContainsItem(Menu->Items(), Item))
                    RunReported([this, Item] {
                        const TApplication::TEvent Event(*FApp);
                        Item->Click();
                    });
            });
        }
    };
    AddItems(Shown, Menu->Items());
    FOpenMenu = Shown;
    FOpenMenuModel = Menu;
    Shown->popup(QPoint(X, Y));
}

void TQtWidgetSet::PopupMenuDestroying(TPopupMenu* Menu) {
    if (Menu != FOpenMenuModel) return;
    FOpenMenuModel = nullptr;
    // Deleted on Qt's next turn: the destruction may come from one of its own items.
    if (FOpenMenu) FOpenMenu->close();
}

void TQtWidgetSet::Run() {
    QEventLoop Loop;
    FLoop = &Loop;
    if (!FApp->Terminated()) Loop.exec();
    FLoop = nullptr;
}

void TQtWidgetSet::Terminate() {
    if (FLoop) FLoop->exit();
}

void TQtWidgetSet::ProcessMessages() {
    QCoreApplication::processEvents();
}

TSize TQtWidgetSet::ScreenSize() const {
    const QScreen* Screen = QGuiApplication::primaryScreen();
    if (!Screen) return TSize{1920, 1080};
    const QSize Size = Screen->geometry().size();
    return TSize{Size.width(), Size.height()};
}

QWidget* TQtWidgetSet::WidgetOf(const TControl* Control) const {
    auto It = FPeers.find(Control);
    return It == FPeers.end() ? nullptr : It->second->Widget();
}

TControl* TQtWidgetSet::ControlOf(const QWidget* Widget) const {
    for (const QWidget* W = Widget; W; W = W->parentWidget())
        for (const auto& [Control, Peer] : FPeers)
            if (Peer->Widget() == W) return Peer->Control();
    return nullptr;
}

QMenu* TQtWidgetSet::OpenMenu() const {
    return FOpenMenu && FOpenMenu->isVisible() ? FOpenMenu.data() : nullptr;
}

void TQtWidgetSet::RequestRepaint(TControl* Control) {
    if (std::find(FInvalidated.begin(), FInvalidated.end(), Control) == FInvalidated.end())
        FInvalidated.push_back(Control);
    FRepaintTimer->start();
}

void TQtWidgetSet::RepaintInvalidated() {
    std::vector<TControl*> Pending;
    Pending.swap(FInvalidated);
    for (TControl* Control : Pending) {
        // A repaint may drop others from the list by destroying them.
        if (FPeers.contains(Control)) RunReported([Control] { Control->Repaint(); });
    }
}

void TQtWidgetSet::PeerDestroyed(TControl* Control) {
    std::erase(FInvalidated, Control);
    if (auto It = FPeers.find(Control); It != FPeers.end()) ErasePeer(It);
}

void TQtWidgetSet::ErasePeer(std::map<const TControl*, std::unique_ptr<TQtPeer>>::iterator It) {
    std::unique_ptr<TQtPeer> Peer = std::move(It->second);
    FPeers.erase(It);
    QWidget* Widget = Peer->TakeWidget();
    // The widget reaches the model only through its peer: from here on it is inert.
    Peer.reset();
    if (!Widget) return;
    if (FReactions == 0) {
        delete Widget;
        return;
    }
    Widget->hide();
    Widget->deleteLater();
}

void TQtWidgetSet::CreatePeers(TWinControl* Parent, QWidget* ParentWidget) {
    for (int I = 0; I < Parent->ControlCount(); ++I) {
        TControl* Child = Parent->Controls(I);
        TQtPeer* Peer = PeerIn(Child, ParentWidget);
        if (auto* Win = dynamic_cast<TWinControl*>(Child))
            CreatePeers(Win, Peer ? Peer->Widget() : ParentWidget);
    }
}

TQtPeer* TQtWidgetSet::PeerIn(TControl* Control, QWidget* ParentWidget) {
    auto It = FPeers.find(Control);
    if (It != FPeers.end() && !It->second->Widget()) {
        // Its widget went with the widget of a former parent.
        Control->SetPeer(nullptr);
        FPeers.erase(It);
        It = FPeers.end();
    }
    if (It == FPeers.end()) return CreatePeer(Control, ParentWidget);
    TQtPeer* Peer = It->second.get();
    if (Peer->Widget()->parentWidget() != ParentWidget) {
        Peer->Widget()->setParent(ParentWidget);
        Peer->StateChanged(AllPeerChanges);
    }
    return Peer;
}

TQtPeer* TQtWidgetSet::CreatePeer(TControl* Control, QWidget* ParentWidget) {
    TQtPeer* Peer = CreateQtPeer(FPeerHost.get(), Control, ParentWidget);
    if (!Peer) return nullptr;
    FPeers[Control].reset(Peer);
    Control->SetPeer(Peer);
    Peer->StateChanged(AllPeerChanges);
    return Peer;
}

void TQtWidgetSet::DropPeers(TControl* Control) {
    if (auto* Win = dynamic_cast<TWinControl*>(Control))
        for (int I = 0; I < Win->ControlCount(); ++I) DropPeers(Win->Controls(I));
    auto It = FPeers.find(Control);
    if (It == FPeers.end()) return;
    Control->SetPeer(nullptr);
    std::erase(FInvalidated, Control);
    ErasePeer(It);
}

void TQtWidgetSet::ApplyTabOrder(TCustomForm* Form) {
    QWidget* Previous = nullptr;
    ChainTabOrder(Form, Previous);
}

void TQtWidgetSet::ChainTabOrder(TWinControl* Parent, QWidget*& Previous) {
    for (TWinControl* Child : Parent->TabList()) {
        auto It = FPeers.find(Child);
        // A widget that went with a former parent's comes back when the form is shown again.
        if (It != FPeers.end() && It->second->Widget()) {
            It->second->SyncFocus();
            if (Child->TabStop()) {
                for (QWidget* W : It->second->FocusWidgets()) {
                    if (Previous) QWidget::setTabOrder(Previous, W);
                    Previous = W;
                }
            }
        }
        ChainTabOrder(Child, Previous);
    }
}

}  // namespace qtz
