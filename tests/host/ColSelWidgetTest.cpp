// The colour selector as a Qt widget: its native combo box filling the widget, the user's choice
// through Qt, its rules for values out of range, the palette, and a list open as it goes.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <string>

#include "HostTestSupport.h"
#include "qtz/platform/qt/QtConvert.h"
#include "qtz/widgets/ColSelWidget.h"

using namespace qtz;

namespace {

// Searches the widget's children at any depth and gives null when there is no combo box. The
// result belongs to Widget and must not outlive it.
QComboBox* ComboOf(const TColSelWidget& Widget) {
    return Widget.findChild<QComboBox*>();
}

// A shown selector whose list is open.
struct TOpenList {
    TOpenList() {
        Widget->show();
        ProcessUntil([this] { return Widget->isVisible(); });
        Combo->showPopup();
        // The outcome of the wait is dropped, because a fatal assertion cannot be used in a
        // constructor; the tests assert that the view is visible before they rely on it.
        ProcessUntil([this] { return Combo->view()->isVisible(); });
    }
    // Must stay declared before Combo, whose initialiser reads it; both are set before the
    // constructor body runs.
    std::unique_ptr<TColSelWidget> Widget = std::make_unique<TColSelWidget>();
    QComboBox* Combo = ComboOf(*Widget);
};

TEST(ColSelWidgetTest, TheSelectorsComboBoxFillsTheWidget) {
    QWidget Window;
    auto* Layout = new QVBoxLayout(&Window);
    auto* Widget = new TColSelWidget;
    Layout->addWidget(Widget);
    // The stretch takes the spare height, so the widget is left with what it asks for.
    Layout->addStretch();
    Window.resize(300, 200);
    Window.show();
    // The layout's resize reaches the control through events, so the sizes are compared once the
    // two widths agree.
    ASSERT_TRUE(ProcessUntil([&] { return Widget->Selector()->Width() == Widget->width(); }));
    QComboBox* Combo = ComboOf(*Widget);
    ASSERT_NE(Combo, nullptr);
    EXPECT_EQ(Combo->geometry(), Widget->rect());
    EXPECT_EQ(Widget->Selector()->Height(), Widget->height());
    // Laid out as a combo box: as wide as the layout, no higher than it needs.
    EXPECT_GT(Widget->width(), 250);
    EXPECT_LT(Widget->height(), 60);
    // The entries are there from the start, the selected one the selector's.
    EXPECT_EQ(Combo->count(), 20);
    EXPECT_EQ(Combo->currentIndex(), 0);
    // Focus given to the widget goes on to the combo box, which handles the keys.
    EXPECT_EQ(Widget->focusProxy(), Combo);
}

TEST(ColSelWidgetTest, AChoiceThroughQtSignalsTheColourOnce) {
    TOpenList Open;
    ASSERT_TRUE(Open.Combo->view()->isVisible());
    TColSelWidget& Widget = *Open.Widget;
    QSignalSpy Changed(&Widget, &TColSelWidget::colorChanged);
    QSignalSpy Picked(&Widget, &TColSelWidget::colorPicked);
    QSignalSpy Clicked(&Widget, &TColSelWidget::clicked);
    // In the order the signals come.
    QStringList Order;
    QObject::connect(&Widget, &TColSelWidget::colorChanged, [&] { Order << "changed"; });
    QObject::connect(&Widget, &TColSelWidget::clicked, [&] { Order << "clicked"; });
    QObject::connect(&Widget, &TColSelWidget::colorPicked, [&] {
        Order << "picked";
        // Read inside the handler: a selector updated after the signal would still show the former
        // colour here.
        EXPECT_EQ(Widget.Selector()->SelColor(), clYellow) << "chosen before the signal";
    });
    // Entry 12, clYellow.
    QAbstractItemView* View = Open.Combo->view();
    const QModelIndex Yellow = View->model()->index(11, 0);
    View->scrollTo(Yellow);  // the list shows DropDownCount rows
    const QPoint At = View->visualRect(Yellow).center();
    // visualRect answers in viewport coordinates, so the click goes to the viewport and not to the
    // view. The scrolling has to come first, or the row could lie outside the visible part and the
    // click would miss it.
    QTest::mouseClick(View->viewport(), Qt::LeftButton, {}, At);
    ASSERT_TRUE(ProcessUntil([&] { return !Picked.isEmpty(); }));
    // One more turn of the event loop gives a late second signal the chance to arrive before the
    // counts are checked.
    QApplication::processEvents();
    ASSERT_EQ(Changed.count(), 1);
    EXPECT_EQ(Changed.at(0).at(0).value<QColor>(), QColor(255, 255, 0));
    ASSERT_EQ(Picked.count(), 1);
    EXPECT_EQ(Picked.at(0).at(0).value<QColor>(), QColor(255, 255, 0));
    EXPECT_EQ(Clicked.count(), 1);
    EXPECT_EQ(Order, (QStringList{"changed", "clicked", "picked"}));
    EXPECT_EQ(Widget.selColor(), QColor(255, 255, 0));
    // The selector counts entries from 1 and Qt's model from 0: row 11 is SelIndex 12.
    EXPECT_EQ(Widget.Selector()->SelIndex(), 12);
    EXPECT_FALSE(Widget.Selector()->DroppedDown());
}

TEST(ColSelWidgetTest, OpeningTheListSignalsBeforeItShows) {
    TColSelWidget Widget;
    Widget.show();
    QComboBox* Combo = ComboOf(Widget);
    // Starts as true, so a handler that does not run fails the check below.
    bool ShownAtSignal = true;
    QObject::connect(&Widget, &TColSelWidget::droppedDown,
                     [&] { ShownAtSignal = Combo->view()->isVisible(); });
    QSignalSpy Dropped(&Widget, &TColSelWidget::droppedDown);
    Combo->showPopup();
    // No events are processed in between: the signal has to come from within showPopup itself.
    EXPECT_EQ(Dropped.count(), 1);
    EXPECT_FALSE(ShownAtSignal);
    EXPECT_TRUE(Widget.Selector()->DroppedDown());
    Combo->hidePopup();
    EXPECT_FALSE(Widget.Selector()->DroppedDown());
}

TEST(ColSelWidgetTest, GoesSafelyWhileItsListIsOpen) {
    TOpenList Open;
    ASSERT_TRUE(Open.Combo->view()->isVisible());
    // A QPointer turns null when its object is destroyed, so the end of the view can be checked
    // without touching it.
    const QPointer<QAbstractItemView> View = Open.Combo->view();
    QSignalSpy Changed(Open.Widget.get(), &TColSelWidget::colorChanged);
    // From here on Open.Combo dangles and must not be used.
    Open.Widget.reset();
    QApplication::processEvents();
    EXPECT_TRUE(View.isNull()) << "the list went with the widget";
    EXPECT_EQ(Changed.count(), 0);
}

TEST(ColSelWidgetTest, ASecondHostIsRefusedAndTheFirstKeepsTheSelector) {
    TColSelWidget Widget;
    // A second owner of a control that Widget still holds, made on purpose to offer it to another
    // host. It must be released before it goes out of scope, or the selector would be deleted
    // twice.
    std::unique_ptr<TWinControl> Again(Widget.Selector());
    try {
        TQtControlWidget Second(std::move(Again));
        ADD_FAILURE() << "accepted";
    } catch (const Exception& E) {
        EXPECT_NE(std::string(E.what()).find("already shown by a host"), std::string::npos)
            << E.what();
    }
    // The refusing constructor must leave the pointer with its caller, not take it and destroy the
    // control while unwinding.
    ASSERT_EQ(Again.get(), Widget.Selector());
    Again.release();
    // Still the first widget's: its changes reach the combo box.
    Widget.setSelColor(QColor(0, 0, 255));
    EXPECT_EQ(ComboOf(Widget)->currentIndex(), 12);
}

// What a selector of its own makes of Value given to Set, read back with Get.
template <class T, class TRead>
std::function<QVariant()> OnASelector(void (TColSel::*Set)(T), TRead Get, T Value) {
    // Captures by value, because the table runs it after this function has returned. The expected
    // result comes from a fresh selector without a host, so the test does not repeat the
    // selector's limits.
    return [=] {
        TColSel Selector(nullptr);
        Selector.FillList();
        (Selector.*Set)(Value);
        return QVariant::fromValue(Get(Selector));
    };
}

TEST(ColSelWidgetTest, OutOfRangeValuesFollowTheSelectorsOwnRules) {
    struct TCase {
        const char* Property;
        QVariant Value;
        std::function<QVariant()> Reference;
    };
    const auto NumColors = [](const TColSel& S) { return S.NumColors(); };
    const auto BarWidth = [](const TColSel& S) { return S.ColorBarWidth(); };
    // Converted to QColor, the type of the widget's property, so that the two variants can be
    // compared.
    const auto Selected = [](const TColSel& S) { return ToQColor(S.SelColor()); };
    // TColor keeps red in its low byte, so 0x123456 is red 0x56, green 0x34 and blue 0x12, the
    // same colour as the QColor given to the widget.
    const TCase Cases[] = {
        {"numColors", 0, OnASelector(&TColSel::SetNumColors, NumColors, 0)},
        {"numColors", -1, OnASelector(&TColSel::SetNumColors, NumColors, -1)},
        {"numColors", 256, OnASelector(&TColSel::SetNumColors, NumColors, 256)},
        {"numColors", 255, OnASelector(&TColSel::SetNumColors, NumColors, 255)},
        {"colorBarWidth", -5, OnASelector(&TColSel::SetColorBarWidth, BarWidth, -5)},
        {"colorBarWidth", 100000, OnASelector(&TColSel::SetColorBarWidth, BarWidth, 100000)},
        // No offered entry has it: the selected entry takes it.
        {"selColor", QColor(0x56, 0x34, 0x12),
         OnASelector(&TColSel::SetSelColor, Selected, TColor(0x123456))},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(std::string(C.Property) + " = " + C.Value.toString().toStdString());
        TColSelWidget Widget;
        const QMetaProperty Property =
            Widget.metaObject()->property(Widget.metaObject()->indexOfProperty(C.Property));
        ASSERT_TRUE(Property.isValid());
        const QVariant Before = Property.read(&Widget);
        QSignalSpy Spy(&Widget, Property.notifySignal());
        Property.write(&Widget, C.Value);
        const QVariant After = Property.read(&Widget);
        EXPECT_EQ(After, C.Reference());
        // A value that is ignored, or adjusted to what was there already, must not signal; a real
        // change signals once. Before is read ahead of the write for this comparison.
        EXPECT_EQ(Spy.count(), After == Before ? 0 : 1);
        EXPECT_EQ(ComboOf(Widget)->count(), Widget.numColors());
    }
}

// The colour Widget shows at its point P.
QColor Shown(TColSelWidget& Widget, QPoint P) {
    // Renders the widget without needing it shown. P indexes the image's pixels, which match
    // widget coordinates at a device pixel ratio of 1.
    return Widget.grab().toImage().pixelColor(P);
}

TEST(ColSelWidgetTest, TheBackgroundFollowsAPaletteItsNamesReadOnAndASetColourWins) {
    TColSelWidget Widget;
    Widget.resize(160, 24);
    QSignalSpy Background(&Widget, &TColSelWidget::backgroundColorChanged);
    QPalette Cream;
    Cream.setColor(QPalette::Base, QColor(0xff, 0xf8, 0xe0));
    Widget.setPalette(Cream);
    EXPECT_EQ(Widget.backgroundColor(), QColor(0xff, 0xf8, 0xe0));
    EXPECT_EQ(Background.count(), 1);
    // Right of the names, inside the edit field: the background the names are drawn on.
    const QPoint Behind(120, 12);
    EXPECT_EQ(Shown(Widget, Behind), QColor(0xff, 0xf8, 0xe0));

    // Black names would not read on a dark Base: the selector's own white instead.
    QPalette Dark;
    Dark.setColor(QPalette::Base, QColor(0x28, 0x28, 0x28));
    Widget.setPalette(Dark);
    EXPECT_EQ(Widget.backgroundColor(), QColor(Qt::white));
    EXPECT_EQ(Background.count(), 2);

    Widget.setBackgroundColor(QColor(0xd0, 0xe0, 0xff));
    // The same palette turned the background cream above; after an explicit colour it must change
    // nothing.
    Widget.setPalette(Cream);
    EXPECT_EQ(Widget.backgroundColor(), QColor(0xd0, 0xe0, 0xff));
    EXPECT_EQ(Shown(Widget, Behind), QColor(0xd0, 0xe0, 0xff));
}

TEST(ColSelWidgetTest, ADisabledWidgetDrawsTheSelectorDisabled) {
    TColSelWidget Widget;
    Widget.resize(160, 24);
    Widget.setSelColor(QColor(255, 0, 0));
    // Inside the bar of the entry shown.
    const QPoint Bar(20, 12);
    // Proves that the point lies in the bar before the disabled colour is looked for there.
    ASSERT_EQ(Shown(Widget, Bar), QColor(255, 0, 0));
    Widget.setEnabled(false);
    EXPECT_FALSE(Widget.Selector()->Enabled());
    EXPECT_EQ(Shown(Widget, Bar), ToQColor(clSilver));
    Widget.setEnabled(true);
    EXPECT_TRUE(Widget.Selector()->Enabled());
    // The red comes back, so disabling changes how the entry is drawn and not which colour is
    // selected.
    EXPECT_EQ(Shown(Widget, Bar), QColor(255, 0, 0));
}

}  // namespace
