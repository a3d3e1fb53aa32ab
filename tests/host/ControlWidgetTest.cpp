// One control shown by a widget of its own in a Qt widget tree, the form host showing its
// controls through the same widget, the peers made by class, and an application left as it was.
#include <gtest/gtest.h>

#include <QFocusEvent>
#include <QLineEdit>
#include <QPalette>
#include <QProcessEnvironment>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QStyleFactory>
#include <clocale>
#include <memory>
#include <string>
#include <typeinfo>

#include "HostTestSupport.h"
#include "qtz/platform/ExtCtrls.h"
#include "qtz/platform/StdCtrls.h"
#include "qtz/platform/qt/QtControlWidget.h"
#include "qtz/platform/qt/QtConvert.h"
#include "qtz/platform/qt/QtWidgetSet.h"
#include "qtz/plot3d/QTZ_plot3d.h"
#include "qtz/widgets/NumLabWidget.h"
#include "qtz/widgets/Plot3DWidget.h"

using namespace qtz;

namespace {

// A control that fills its surface with fuchsia, over a lime colour of its own that shows
// only where the surface does not reach, and counts the movements that reach it.
class TProbe : public TCustomControl {
public:
    explicit TProbe(bool* Destroyed = nullptr) : TCustomControl(nullptr), FDestroyed(Destroyed) {
        SetBounds(0, 0, 120, 80);
        SetColor(clLime);
    }
    ~TProbe() override {
        if (FDestroyed) *FDestroyed = true;
    }
    void MouseMove(TShiftState Shift, int X, int Y) override {
        ++Moves;
        TCustomControl::MouseMove(Shift, X, Y);
    }
    int Moves = 0;

protected:
    void Paint() override {
        Canvas()->Brush()->SetColor(clFuchsia);
        Canvas()->FillRect(ClientRect());
    }

private:
    bool* FDestroyed;
};

// The last pixel of what Widget shows, read back from the window it is in.
QColor LastPixel(QWidget* Widget) {
    const QPoint Corner =
        Widget->mapTo(Widget->window(), QPoint(Widget->width() - 1, Widget->height() - 1));
    return ScreenPixel(Widget->window(), Corner);
}

TEST(QtControlWidgetTest, FollowsTheSplittersSizeAndShowsTheControlToTheLastPixel) {
    QSplitter Splitter;
    auto* Shown = new TQtControlWidget(std::make_unique<TProbe>(), &Splitter);
    Splitter.addWidget(new QWidget);
    EXPECT_EQ(Shown->sizeHint(), QSize(120, 80));
    for (const QSize Size : {QSize(959, 700), QSize(400, 300), QSize(1200, 820)}) {
        Splitter.resize(Size);
        Splitter.setSizes({Size.width() - 100, 100});
        Splitter.show();
        ASSERT_TRUE(ProcessUntil([&] { return Shown->Control()->Width() == Shown->width(); }));
        TWinControl* C = Shown->Control();
        EXPECT_EQ(QSize(C->Width(), C->Height()), Shown->size());
        EXPECT_EQ(QSize(C->Surface()->Width(), C->Surface()->Height()), Shown->size());
        // The control draws the whole widget: no filling where the surface ends.
        ASSERT_TRUE(ProcessUntil([&] { return LastPixel(Shown) == ToQColor(clFuchsia); }))
            << "at " << Size.width() << " x " << Size.height();
        // Qt places the widget; the control stays where it was in its own terms.
        EXPECT_EQ(C->Left(), 0);
        EXPECT_EQ(C->Top(), 0);
    }
}

TEST(QtControlWidgetTest, TakesTheFocusAndTheMouse) {
    TQtControlWidget Shown(std::make_unique<TProbe>());
    EXPECT_EQ(Shown.focusPolicy(), Qt::StrongFocus);
    Shown.show();
    SendMouse(&Shown, QEvent::MouseMove, QPoint(10, 10), Qt::NoButton, Qt::NoButton);
    SendMouse(&Shown, QEvent::MouseMove, QPoint(20, 10), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(static_cast<TProbe*>(Shown.Control())->Moves, 2);
}

TEST(QtControlWidgetTest, AControlWithANativeWidgetIsShownByItFillingTheHost) {
    auto Bar = std::make_unique<TScrollBar>(nullptr);
    Bar->SetBounds(0, 0, 200, 17);
    TQtControlWidget Shown(std::move(Bar));
    auto* Native = Shown.findChild<QScrollBar*>();
    ASSERT_NE(Native, nullptr);
    EXPECT_EQ(Shown.focusProxy(), Native);
    Shown.resize(300, 20);
    Shown.show();
    ASSERT_TRUE(ProcessUntil([&] { return Shown.Control()->Width() == 300; }));
    EXPECT_EQ(Shown.Control()->Height(), 20);
    EXPECT_EQ(Native->geometry(), Shown.rect());
    // A control that draws itself is presented by the host alone.
    const TQtControlWidget Drawn(std::make_unique<TProbe>());
    EXPECT_EQ(Drawn.findChild<QWidget*>(), nullptr);
}

TEST(QtControlWidgetTest, TheFocusGoingToAWidgetBesideItExitsTheControlAndComingBackEntersIt) {
    QWidget Window;
    auto* Control = new TProbe;
    std::vector<std::string> Log;
    Control->OnEnter = [&Log](TObject*) { Log.push_back("enter"); };
    Control->OnExit = [&Log](TObject*) { Log.push_back("exit"); };
    auto* Shown = new TQtControlWidget(std::unique_ptr<TWinControl>(Control), &Window);
    auto* Beside = new QLineEdit(&Window);
    Beside->move(0, 200);
    Window.show();
    Window.activateWindow();
    ASSERT_TRUE(ProcessUntil([&] { return Window.isActiveWindow(); }));
    for (QWidget* To : {static_cast<QWidget*>(Shown), static_cast<QWidget*>(Beside),
                        static_cast<QWidget*>(Shown)}) {
        To->setFocus(Qt::TabFocusReason);
        ProcessUntil([&] { return To->hasFocus(); });
        QApplication::processEvents();
    }
    EXPECT_EQ(Log, (std::vector<std::string>{"enter", "exit", "enter"}));
    EXPECT_TRUE(Control->Focused());
    // Another window taking Qt's focus for a while leaves the model's as it is.
    QFocusEvent Away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(Shown, &Away);
    QApplication::processEvents();
    EXPECT_TRUE(Control->Focused());
}

TEST(QtControlWidgetTest, RefusesAControlItCannotOwnAlone) {
    THostEnvironment Env;
    TForm* Form = nullptr;
    Env.App.CreateForm(Form);
    auto* Owned = new TProbe;  // owned by nobody, shown by the form host
    Owned->SetParent(Form);
    Form->Show();
    ASSERT_NE(Owned->Peer(), nullptr);

    struct TCase {
        const char* Name;
        std::function<std::unique_ptr<TWinControl>()> Make;
        const char* Message;
    };
    const TCase Cases[] = {
        {"none", [] { return std::unique_ptr<TWinControl>(); }, "no control"},
        {"owned", [&] { return std::make_unique<TPanel>(Form); }, "has an owner"},
        {"hosted", [&] { return std::unique_ptr<TWinControl>(Owned); }, "already shown"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        std::unique_ptr<TWinControl> Control = C.Make();
        TWinControl* Given = Control.get();
        try {
            TQtControlWidget Shown(std::move(Control));
            ADD_FAILURE() << "accepted";
        } catch (const Exception& E) {
            EXPECT_NE(std::string(E.what()).find(C.Message), std::string::npos) << E.what();
        }
        // A refused control stays with the caller and with its host.
        EXPECT_EQ(Control.get(), Given);
        if (Given == Owned) {
            EXPECT_NE(Owned->Peer(), nullptr);
            EXPECT_EQ(Env.Host.ControlOf(Env.Host.WidgetOf(Owned)), Owned);
            Control.release();
        }
    }
    delete Owned;
}

TEST(QtControlWidgetTest, GoesSafelyInTheMiddleOfADrag) {
    bool Destroyed = false;
    QWidget Window;
    Window.resize(300, 200);
    auto Plot = std::make_unique<TPlot3D>(nullptr);
    Plot->SetBounds(0, 0, 200, 150);
    auto* Shown = new TQtControlWidget(std::move(Plot), &Window);
    auto* Other = new TQtControlWidget(std::make_unique<TProbe>(&Destroyed), &Window);
    Other->move(200, 0);
    Window.show();
    QApplication::processEvents();
    SendMouse(Shown, QEvent::MouseMove, QPoint(100, 75), Qt::NoButton, Qt::NoButton);
    SendMouse(Shown, QEvent::MouseButtonPress, QPoint(100, 75), Qt::LeftButton, Qt::LeftButton);
    SendMouse(Shown, QEvent::MouseMove, QPoint(120, 80), Qt::NoButton, Qt::LeftButton);
    // The drag asked for a repaint on Qt's next turn, which must not reach the gone widget.
    delete Shown;
    QApplication::processEvents();
    SendMouse(&Window, QEvent::MouseMove, QPoint(130, 90), Qt::NoButton, Qt::LeftButton);
    SendMouse(&Window, QEvent::MouseButtonRelease, QPoint(130, 90), Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
    EXPECT_FALSE(Destroyed);
    delete Other;
    EXPECT_TRUE(Destroyed);
}

// --- the form host through the same widget ---------------------------------------------

class TMirroredForm : public TForm {
public:
    explicit TMirroredForm(TComponent* AOwner) : TForm(AOwner) {
        SetBounds(0, 0, 408, 328);
        Plot = new TPlot3D(this);
        Plot->SetParent(this);
        Plot->SetBounds(0, 0, 300, 300);
        Panel = new TPanel(this);
        Panel->SetParent(this);
        Panel->SetBounds(300, 0, 100, 300);
        Bar = new TScrollBar(this);
        Bar->SetParent(Panel);
        Bar->SetBounds(5, 5, 90, 17);
    }
    TPlot3D* Plot;
    TPanel* Panel;
    TScrollBar* Bar;
};

// A scroll bar of a class without a factory of its own.
class TOwnScrollBar : public TScrollBar {
public:
    using TScrollBar::TScrollBar;
};

TEST(QtControlWidgetTest, TheFormHostShowsEveryWindowedControlThroughTheSameWidget) {
    THostEnvironment Env;
    TMirroredForm* Form = nullptr;
    Env.App.CreateForm(Form);
    Form->Show();
    for (TWinControl* C : {static_cast<TWinControl*>(Form), static_cast<TWinControl*>(Form->Plot),
                           static_cast<TWinControl*>(Form->Panel)}) {
        auto* Shown = qobject_cast<TQtControlWidget*>(Env.Host.WidgetOf(C));
        ASSERT_NE(Shown, nullptr) << typeid(*C).name();
        EXPECT_EQ(Shown->Control(), C);
    }
    // The model places the widgets of a form's controls.
    Form->Plot->SetBounds(10, 20, 250, 200);
    EXPECT_EQ(Env.Host.WidgetOf(Form->Plot)->geometry(), QRect(10, 20, 250, 200));
    EXPECT_NE(qobject_cast<QScrollBar*>(Env.Host.WidgetOf(Form->Bar)), nullptr);
}

TEST(QtControlWidgetTest, PeersAreMadeByTheNearestClassWithAFactory) {
    THostEnvironment Env;
    TMirroredForm* Form = nullptr;
    Env.App.CreateForm(Form);
    auto* Derived = new TOwnScrollBar(Form);
    Derived->SetParent(Form->Panel);
    auto* Label = new TLabel(Form);
    Label->SetParent(Form->Panel);
    Form->Show();
    // Its base's peer, a windowless control none.
    EXPECT_NE(qobject_cast<QScrollBar*>(Env.Host.WidgetOf(Derived)), nullptr);
    EXPECT_EQ(Env.Host.WidgetOf(Label), nullptr);
}

TEST(QtControlWidgetTest, AStateChangeMirrorsOnlyWhatChanged) {
    THostEnvironment Env;
    TMirroredForm* Form = nullptr;
    Env.App.CreateForm(Form);
    Form->Show();
    QWidget* W = Env.Host.WidgetOf(Form->Plot);
    const QFont Mirrored = W->font();
    QFont Other = Mirrored;
    Other.setPixelSize(Mirrored.pixelSize() + 7);
    // Marks set on the widget behind the model's back show what a change mirrors again.
    const auto Mark = [&] {
        W->setGeometry(50, 60, 70, 80);
        W->setFont(Other);
    };
    Mark();
    Form->Plot->SetCursor(crCross);
    EXPECT_EQ(W->cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(W->geometry(), QRect(50, 60, 70, 80));
    EXPECT_EQ(W->font(), Other);
    Form->Plot->SetEnabled(false);
    EXPECT_FALSE(W->isEnabled());
    EXPECT_EQ(W->geometry(), QRect(50, 60, 70, 80));
    Form->Plot->SetBounds(5, 6, 200, 100);
    EXPECT_EQ(W->geometry(), QRect(5, 6, 200, 100));
    EXPECT_EQ(W->font(), Other);
    Mark();
    TFont Bigger;
    Bigger.Assign(Form->Plot->Font());
    Bigger.SetHeight(Bigger.Height() - 3);
    Form->Plot->SetFont(&Bigger);
    EXPECT_EQ(W->font(), ToQFont(Bigger));
    EXPECT_EQ(W->geometry(), QRect(50, 60, 70, 80));
}

// --- the application as it was ----------------------------------------------------------

struct TApplicationState {
    QString Style;
    QPalette Palette;
    bool QuitOnLastWindowClosed;
    std::string Locale;
    QStringList Environment;

    static TApplicationState Now() {
        return {QApplication::style()->name(), QApplication::palette(),
                QApplication::quitOnLastWindowClosed(), std::setlocale(LC_ALL, nullptr),
                QProcessEnvironment::systemEnvironment().toStringList()};
    }
};

void ExpectSame(const TApplicationState& Before, const TApplicationState& After) {
    EXPECT_EQ(After.Style, Before.Style);
    EXPECT_EQ(After.Palette.color(QPalette::Window), Before.Palette.color(QPalette::Window));
    EXPECT_EQ(After.Palette, Before.Palette);
    EXPECT_EQ(After.QuitOnLastWindowClosed, Before.QuitOnLastWindowClosed);
    EXPECT_EQ(After.Locale, Before.Locale);
    EXPECT_EQ(After.Environment, Before.Environment);
}

void KeepMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

TEST(QtControlWidgetTest, HostAndWidgetsLeaveTheApplicationAsItWas) {
    // An application unlike the classic desktop in every respect the host once changed.
    const TApplicationState Original = TApplicationState::Now();
    QApplication::setStyle(QStyleFactory::create("Windows"));
    QPalette Dark;
    Dark.setColor(QPalette::Window, QColor(0x28, 0x28, 0x28));
    QApplication::setPalette(Dark);
    QApplication::setQuitOnLastWindowClosed(true);
    const QtMessageHandler Former = qInstallMessageHandler(KeepMessages);
    const TApplicationState Before = TApplicationState::Now();
    {
        THostEnvironment Env;
        TMirroredForm* Form = nullptr;
        Env.App.CreateForm(Form);
        Form->Show();
        TQtControlWidget Shown(std::make_unique<TProbe>());
        Shown.show();
        TPlot3DWidget Plot;
        Plot.show();
        TNumLabWidget Label;
        Label.show();
        QApplication::processEvents();
    }
    ExpectSame(Before, TApplicationState::Now());
    EXPECT_EQ(qInstallMessageHandler(Former), KeepMessages);
    // Back to the classic desktop for the other tests.
    ApplyClassicDesktop();
    ExpectSame(Original, TApplicationState::Now());
}

}  // namespace
