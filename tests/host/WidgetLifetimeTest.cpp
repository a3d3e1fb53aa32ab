// A widget deleted from a slot of one of its own signals, with a plain delete, as applications
// do: every signal of every widget, raised through the widget's setters, through the component
// behind it and through the user's input. Whatever the widget, its component or its peer touch
// afterwards is caught by AddressSanitizer.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPointer>
#include <QTest>
#include <QVector>
#include <QWheelEvent>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "HostTestSupport.h"
#include "WidgetProperties.h"
#include "qtz/widgets/ColSelWidget.h"
#include "qtz/widgets/NumLabWidget.h"
#include "qtz/widgets/Plot3DWidget.h"

using namespace qtz;

namespace {

// Deletes its widget, with a plain delete, when a signal connected to it comes.
class TDeleter : public QObject {
    Q_OBJECT
public:
    TDeleter(QWidget* Widget, const QMetaMethod& Signal) : FWidget(Widget) {
        const QMetaMethod Slot = metaObject()->method(metaObject()->indexOfSlot("Delete()"));
        FConnected = bool(connect(Widget, Signal, this, Slot, Qt::DirectConnection));
    }
    bool Connected() const { return FConnected; }
    bool Deleted() const { return FWidget.isNull(); }

public Q_SLOTS:
    void Delete() { delete FWidget.data(); }

private:
    QPointer<QWidget> FWidget;
    bool FConnected = false;
};

// A widget of one kind, made by the test and left to the slot to delete.
struct TKind {
    const char* Name;
    const QMetaObject* Meta;
    std::function<QWidget*()> Make;
};

const TKind Kinds[] = {
    {"Plot", &TPlot3DWidget::staticMetaObject, [] { return new TPlot3DWidget; }},
    {"Label", &TNumLabWidget::staticMetaObject, [] { return new TNumLabWidget; }},
    {"Selector", &TColSelWidget::staticMetaObject, [] { return new TColSelWidget; }},
};

// Shows Widget and lets Qt deliver what showing it asks for.
void Show(QWidget* Widget) {
    Widget->resize(500, 400);
    Widget->show();
    QApplication::processEvents();
}

// When a signal comes: inside the call that raised it, or on Qt's next turn.
enum class TWhen { AtOnce, NextTurn };

// Runs Drive on a shown widget made by Kind, whose Signal deletes it, and checks that it went
// When it should.
void ExpectDeletedBy(const TKind& Kind, const QMetaMethod& Signal,
                     const std::function<void(QWidget*)>& Drive, TWhen When = TWhen::AtOnce) {
    ASSERT_TRUE(Signal.isValid());
    QWidget* Widget = Kind.Make();
    Show(Widget);
    TDeleter Deleter(Widget, Signal);
    ASSERT_TRUE(Deleter.Connected());
    Drive(Widget);
    EXPECT_EQ(Deleter.Deleted(), When == TWhen::AtOnce) << "deleted inside the call";
    // The widget was deleted in the signal, or the signal never came: then the test deletes it.
    ProcessUntil([&] { return Deleter.Deleted(); });
    const bool Deleted = Deleter.Deleted();
    if (!Deleted) Deleter.Delete();
    EXPECT_TRUE(Deleted) << Kind.Name << "::" << Signal.name().constData() << " never came";
    // What the widget left for Qt's next turn finds it gone.
    QApplication::processEvents();
}

// --- the change signals of the properties ---

struct TPropertyCase {
    const TKind* Kind;
    int Index;
};

void PrintTo(const TPropertyCase& Case, std::ostream* Out) {
    *Out << Case.Kind->Name << "." << Case.Kind->Meta->property(Case.Index).name();
}

std::vector<TPropertyCase> PropertyCases() {
    std::vector<TPropertyCase> Cases;
    for (const TKind& Kind : Kinds)
        for (int I = Kind.Meta->propertyOffset(); I < Kind.Meta->propertyCount(); ++I)
            Cases.push_back({&Kind, I});
    return Cases;
}

class WidgetDeletedByAPropertySignal : public ::testing::TestWithParam<TPropertyCase> {};

// Written through the widget, the property's change signal deletes it.
TEST_P(WidgetDeletedByAPropertySignal, WhenItsSetterChangesIt) {
    const TKind& Kind = *GetParam().Kind;
    const QMetaProperty Property = Kind.Meta->property(GetParam().Index);
    ExpectDeletedBy(Kind, Property.notifySignal(), [&](QWidget* Widget) {
        Property.write(Widget, OtherValue(Property, Property.read(Widget)));
    });
}

INSTANTIATE_TEST_SUITE_P(EveryProperty, WidgetDeletedByAPropertySignal,
                         ::testing::ValuesIn(PropertyCases()),
                         [](const ::testing::TestParamInfo<TPropertyCase>& Info) {
                             return std::string(Info.param.Kind->Name) + "_" +
                                    Info.param.Kind->Meta->property(Info.param.Index).name();
                         });

// --- the events, and changes made behind the widget's back ---

TPlot3D* PlotOf(QWidget* Widget) {
    return static_cast<TPlot3DWidget*>(Widget)->Plot();
}

// A point over the plot's surface, in the middle of a cell.
QPoint OverASurfaceCell(QWidget* Widget) {
    return CellMiddle(PlotOf(Widget), 3, 2);
}

void SetPlotData(QWidget* Widget) {
    QVector<double> Heights;
    for (int I = 0; I < 100; ++I) Heights.push_back((I % 10) * (I / 10) * 0.1);
    static_cast<TPlot3DWidget*>(Widget)->setData(Heights, 10);
}

// A drag to the right from Start, for as long as the widget lasts.
void Drag(QWidget* Widget, QPoint Start) {
    const QPointer<QWidget> Alive(Widget);
    const QPoint End = Start + QPoint(30, 0);
    const std::function<void()> Steps[] = {
        [&] { SendMouse(Widget, QEvent::MouseMove, Start, Qt::NoButton, Qt::NoButton); },
        [&] { SendMouse(Widget, QEvent::MouseButtonPress, Start, Qt::LeftButton, Qt::LeftButton); },
        [&] { SendMouse(Widget, QEvent::MouseMove, End, Qt::NoButton, Qt::LeftButton); },
        [&] { SendMouse(Widget, QEvent::MouseButtonRelease, End, Qt::LeftButton, Qt::NoButton); },
    };
    for (const auto& Step : Steps)
        if (Alive) Step();
}

void Leave(QWidget* Widget) {
    QEvent Event(QEvent::Leave);
    QApplication::sendEvent(Widget, &Event);
}

void Key(QWidget* Widget, int Code) {
    Widget->activateWindow();
    Widget->setFocus(Qt::OtherFocusReason);
    ProcessUntil([&] { return Widget->hasFocus(); });
    QKeyEvent Press(QEvent::KeyPress, Code, Qt::NoModifier);
    QApplication::sendEvent(Widget, &Press);
}

void Wheel(QWidget* Widget) {
    Widget->activateWindow();
    Widget->setFocus(Qt::OtherFocusReason);
    ProcessUntil([&] { return Widget->hasFocus(); });
    const QPointF At(250, 200);
    QWheelEvent Event(At, Widget->mapToGlobal(At), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Widget, &Event);
}

QComboBox* ComboOf(QWidget* Widget) {
    return Widget->findChild<QComboBox*>();
}

// Opens the selector's list and clicks its entry of clYellow.
void ChooseYellow(QWidget* Widget) {
    QComboBox* Combo = ComboOf(Widget);
    Combo->showPopup();
    ProcessUntil([&] { return Combo->view()->isVisible(); });
    QAbstractItemView* View = Combo->view();
    const QModelIndex Yellow = View->model()->index(11, 0);
    View->scrollTo(Yellow);
    QTest::mouseClick(View->viewport(), Qt::LeftButton, {}, View->visualRect(Yellow).center());
}

struct TEventCase {
    const char* Name;
    const TKind* Kind;
    QMetaMethod Signal;
    std::function<void(QWidget*)> Drive;
    TWhen When = TWhen::AtOnce;
};

void PrintTo(const TEventCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

const TKind& PlotKind = Kinds[0];
const TKind& LabelKind = Kinds[1];
const TKind& SelectorKind = Kinds[2];

std::vector<TEventCase> EventCases() {
    using W = TPlot3DWidget;
    const auto Of = [](auto Signal) { return QMetaMethod::fromSignal(Signal); };
    return {
        {"PlotRenderedByNewData", &PlotKind, Of(&W::rendered), SetPlotData},
        {"PlotRenderedByARepaint", &PlotKind, Of(&W::rendered),
         [](QWidget* Widget) { PlotOf(Widget)->Repaint(); }},
        {"PlotRenderedByAPaintLetGo", &PlotKind, Of(&W::rendered),
         [](QWidget* Widget) {
             PlotOf(Widget)->SuppressPaint(true);
             PlotOf(Widget)->SetViewAngleZ(40);
             PlotOf(Widget)->SuppressPaint(false);
         }},
        {"PlotRenderedOnQtsNextTurn", &PlotKind, Of(&W::rendered),
         [](QWidget* Widget) { PlotOf(Widget)->Invalidate(); }, TWhen::NextTurn},
        // No row for a resize: Qt's resize goes on using the widget after its resize event, so
        // a slot there must use deleteLater(), as the guide says.
        {"PlotCellHoveredByThePointer", &PlotKind, Of(&W::cellHovered),
         [](QWidget* Widget) {
             SetPlotData(Widget);
             SendMouse(Widget, QEvent::MouseMove, OverASurfaceCell(Widget), Qt::NoButton,
                       Qt::NoButton);
         }},
        {"PlotPointHoveredByThePointer", &PlotKind, Of(&W::pointHovered),
         [](QWidget* Widget) {
             SetPlotData(Widget);
             SendMouse(Widget, QEvent::MouseMove, OverASurfaceCell(Widget), Qt::NoButton,
                       Qt::NoButton);
         }},
        {"PlotCellHoveredByLeaving", &PlotKind, Of(&W::cellHovered), Leave},
        {"PlotPointHoveredByLeaving", &PlotKind, Of(&W::pointHovered), Leave},
        {"PlotViewChangedByADrag", &PlotKind, Of(&W::viewChanged),
         [](QWidget* Widget) { Drag(Widget, QPoint(200, 150)); }},
        {"PlotViewChangedByTheWheel", &PlotKind, Of(&W::viewChanged), Wheel},
        {"PlotViewChangedByAKey", &PlotKind, Of(&W::viewChanged),
         [](QWidget* Widget) { Key(Widget, Qt::Key_Left); }},
        {"PlotAngleChangedByADrag", &PlotKind, Of(&W::viewAngleZChanged),
         [](QWidget* Widget) { Drag(Widget, QPoint(200, 150)); }},
        {"PlotAngleChangedOnThePlot", &PlotKind, Of(&W::viewAngleXChanged),
         [](QWidget* Widget) { PlotOf(Widget)->SetViewAngleX(40); }},
        {"LabelValueChangedOnTheLabel", &LabelKind, Of(&TNumLabWidget::valueChanged),
         [](QWidget* Widget) { static_cast<TNumLabWidget*>(Widget)->Label()->SetValue(7.5); },
         TWhen::NextTurn},
        {"SelectorColorChangedOnTheSelector", &SelectorKind, Of(&TColSelWidget::colorChanged),
         [](QWidget* Widget) {
             static_cast<TColSelWidget*>(Widget)->Selector()->SetSelColor(clRed);
         },
         TWhen::NextTurn},
        {"SelectorColorChangedByTheUsersChoice", &SelectorKind, Of(&TColSelWidget::colorChanged),
         ChooseYellow},
        {"SelectorClickedByTheUsersChoice", &SelectorKind, Of(&TColSelWidget::clicked),
         ChooseYellow},
        {"SelectorColorPickedByTheUsersChoice", &SelectorKind, Of(&TColSelWidget::colorPicked),
         ChooseYellow},
        {"SelectorDroppedDownByOpeningTheList", &SelectorKind, Of(&TColSelWidget::droppedDown),
         [](QWidget* Widget) { ComboOf(Widget)->showPopup(); }},
    };
}

class WidgetDeletedByASignal : public ::testing::TestWithParam<TEventCase> {};

TEST_P(WidgetDeletedByASignal, WhenItComes) {
    ExpectDeletedBy(*GetParam().Kind, GetParam().Signal, GetParam().Drive, GetParam().When);
}

INSTANTIATE_TEST_SUITE_P(EverySignal, WidgetDeletedByASignal, ::testing::ValuesIn(EventCases()),
                         [](const ::testing::TestParamInfo<TEventCase>& Info) {
                             return std::string(Info.param.Name);
                         });

}  // namespace

#include "WidgetLifetimeTest.moc"
