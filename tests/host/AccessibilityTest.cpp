// What a screen reader learns of the widgets through Qt's accessibility: each one's role, name,
// value and description.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QVector>
#include <memory>

#include "HostTestSupport.h"
#include "qtz/widgets/ColSelWidget.h"
#include "qtz/widgets/NumLabWidget.h"
#include "qtz/widgets/Plot3DWidget.h"

using namespace qtz;

namespace {

// Widget's interface; fails the test without one.
QAccessibleInterface* Accessible(QWidget& Widget) {
    // Qt keeps ownership of the interface, so callers must not delete it. The check is an EXPECT
    // because ASSERT cannot be used in a function that returns a value; callers therefore still
    // have to handle null.
    QAccessibleInterface* Interface = QAccessible::queryAccessibleInterface(&Widget);
    EXPECT_NE(Interface, nullptr);
    return Interface;
}

// A missing interface has already failed the test in Accessible, so the empty string merely avoids
// a null dereference.
std::string Text(QWidget& Widget, QAccessible::Text Kind) {
    QAccessibleInterface* Interface = Accessible(Widget);
    return Interface ? Interface->text(Kind).toStdString() : "";
}

TEST(AccessibilityTest, TheLabelIsStaticTextWithItsCaptionAndTheNumberItShows) {
    TNumLabWidget Label;
    Label.setLeftText("Angle X:");
    Label.setRightText("deg");
    Label.setPrecision(2);
    Label.setValue(3.25);
    // Stops the test here on null, because the next line dereferences the interface.
    ASSERT_NE(Accessible(Label), nullptr);
    EXPECT_EQ(Accessible(Label)->role(), QAccessible::StaticText);
    EXPECT_EQ(Text(Label, QAccessible::Name), "Angle X:");
    EXPECT_EQ(Text(Label, QAccessible::Value), "3.25");
    EXPECT_EQ(Text(Label, QAccessible::Description), "deg");
    // The value follows the label, in its display type.
    Label.setDisplayType(TNumLabWidget::dtHex);
    // 255 is FF in hexadecimal, so the expected text proves that both the new number and the new
    // display type are used.
    Label.setValue(255);
    EXPECT_EQ(Text(Label, QAccessible::Value), "FF");
    // An empty label reports an empty value, not the FF it had before.
    Label.setEmpty(true);
    EXPECT_EQ(Text(Label, QAccessible::Value), "");
    // A name the application gives wins.
    Label.setAccessibleName("Rotation");
    EXPECT_EQ(Text(Label, QAccessible::Name), "Rotation");
}

TEST(AccessibilityTest, TheSelectorIsAComboBoxWithTheColoursName) {
    TColSelWidget Selector;
    ASSERT_NE(Accessible(Selector), nullptr);
    EXPECT_EQ(Accessible(Selector)->role(), QAccessible::ComboBox);
    EXPECT_EQ(Text(Selector, QAccessible::Name), "Colour");
    // Nothing has been selected yet, so this is the name of the colour a new selector starts with.
    EXPECT_EQ(Text(Selector, QAccessible::Value), "clBlack");
    Selector.setSelColor(Qt::red);
    EXPECT_EQ(Text(Selector, QAccessible::Value), "clRed");
    Selector.setAccessibleName("Mesh colour");
    EXPECT_EQ(Text(Selector, QAccessible::Name), "Mesh colour");
}

TEST(AccessibilityTest, ThePlotIsAChartDescribedByItsViewAndTheCellUnderThePointer) {
    QWidget Window;
    // The window owns the plot and deletes it. The plot is a child so that a sibling can be laid
    // over it later.
    auto& Plot = *new TPlot3DWidget(&Window);
    QVector<double> Heights;
    // Each height is the product of the two grid indices times 0.1: I = 57 gives 7 * 5 * 0.1 =
    // 3.5. The 100 values in runs of 10 make the 10 x 10 grid expected below.
    for (int I = 0; I < 100; ++I) Heights.push_back((I % 10) * (I / 10) * 0.1);
    Plot.setData(Heights, 10);
    Plot.resize(500, 400);
    Window.resize(500, 400);
    Window.show();
    QApplication::processEvents();
    ASSERT_NE(Accessible(Plot), nullptr);
    EXPECT_EQ(Accessible(Plot)->role(), QAccessible::Chart);
    EXPECT_EQ(Text(Plot, QAccessible::Name), "3D surface plot");
    EXPECT_EQ(Text(Plot, QAccessible::Value), "10 x 10 grid");
    Plot.setViewAngleX(30);
    Plot.setMagnification(0.75);
    QApplication::processEvents();
    // Just the X angle and the magnification were set here; 135.0 about Z is the plot's initial
    // angle.
    EXPECT_EQ(Text(Plot, QAccessible::Description),
              "Turned 30.0 degrees about X and 135.0 about Z, magnified 0.75");

    // The pointer over a cell names it; away from the plot, no cell.
    QCursor::setPos(Plot.mapToGlobal(CellMiddle(Plot.Plot(), 3, 2)));
    // underMouse changes only when Qt handles the enter and leave events, so the test waits for it
    // before reading the description.
    ASSERT_TRUE(ProcessUntil([&] { return Plot.underMouse(); }));
    EXPECT_EQ(Text(Plot, QAccessible::Description),
              "Turned 30.0 degrees about X and 135.0 about Z, magnified 0.75; cell 3, 2 under "
              "the pointer");
    // Another widget over the plot hides the cell.
    auto* Cover = new QWidget(&Window);
    // A later sibling is stacked above the earlier one, so with the same geometry it takes the
    // pointer from the whole plot.
    Cover->setGeometry(Plot.geometry());
    // A child added to a window already on screen stays hidden until it is shown explicitly.
    Cover->show();
    // One pixel to the side makes this a real pointer move, while the position is still over the
    // same part of the plot.
    QCursor::setPos(Plot.mapToGlobal(CellMiddle(Plot.Plot(), 3, 2)) + QPoint(1, 0));
    ASSERT_TRUE(ProcessUntil([&] { return Cover->underMouse(); }));
    EXPECT_EQ(Text(Plot, QAccessible::Description),
              "Turned 30.0 degrees about X and 135.0 about Z, magnified 0.75");
    // Deleting the child also removes it from the window, which therefore won't delete it again.
    delete Cover;
    // Left of and above the plot's corner, so outside the window as well, which has the plot's
    // size.
    QCursor::setPos(Plot.mapToGlobal(QPoint(-50, -50)));
    ASSERT_TRUE(ProcessUntil([&] { return !Plot.underMouse(); }));
    EXPECT_EQ(Text(Plot, QAccessible::Description),
              "Turned 30.0 degrees about X and 135.0 about Z, magnified 0.75");
}

}  // namespace
