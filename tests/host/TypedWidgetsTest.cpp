// The components as Qt widgets: their properties and signals, the plot's events as signals,
// its data and its place in a layout, and colours that follow the palette.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QSplitter>
#include <QVector>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "HostTestSupport.h"
#include "WidgetProperties.h"
#include "qtz/platform/qt/QtConvert.h"
#include "qtz/programs/QTZ_PlotSettings.h"
#include "qtz/widgets/ColSelWidget.h"
#include "qtz/widgets/NumLabWidget.h"
#include "qtz/widgets/Plot3DWidget.h"
#include "tests/support/OtherSettingValue.h"

using namespace qtz;

namespace {

// Drives the Qt widgets for the plot, the label and the colour selector, mostly from outside:
// through their meta-properties and setters, through the component behind them, and through mouse,
// wheel, key, resize and palette events. A change passes from the widget to its component and
// comes back as signals, which a QSignalSpy records; expected values are literals or come from a
// component built without a widget. Spies are created after the set-up steps whose signals must
// not count. Where Qt delivers something later, such as a layout, focus or a queued signal, a test
// runs the event loop before it checks. Pixel positions are computed from the plot's current
// projection, so the widget must have its final size by then.
TEST(TypedWidgetsTest, EveryPropertyRoundTripsAndSignalsOncePerChange) {
    struct TKind {
        const char* Name;
        std::function<std::unique_ptr<QWidget>()> Make;
        // The exact number of properties the widget must declare. A property added or removed has
        // to be reflected here, so none can drop out of the loop unnoticed.
        size_t Properties;
    };
    const TKind Kinds[] = {
        {"plot", [] { return std::make_unique<TPlot3DWidget>(); }, 70},
        {"label", [] { return std::make_unique<TNumLabWidget>(); }, 23},
        {"colour selector", [] { return std::make_unique<TColSelWidget>(); }, 5},
    };
    for (const TKind& Kind : Kinds) {
        const std::unique_ptr<QWidget> Widget = Kind.Make();
        const std::vector<QMetaProperty> Properties = OwnProperties(*Widget);
        ASSERT_EQ(Properties.size(), Kind.Properties) << Kind.Name;
        for (const QMetaProperty& Property : Properties) {
            SCOPED_TRACE(std::string(Kind.Name) + "." + Property.name());
            // The spy below is built from the notify signal, so a property without one ends the
            // test here.
            ASSERT_TRUE(Property.hasNotifySignal());
            QSignalSpy Spy(Widget.get(), Property.notifySignal());
            // The value has to differ from the current one, or the write would be no change and
            // the count of 1 below would fail.
            const QVariant Value = OtherValue(Property, Property.read(Widget.get()));
            ASSERT_TRUE(Property.write(Widget.get(), Value));
            EXPECT_EQ(Property.read(Widget.get()), Value);
            // No events are processed between the write and this count, so the signal must be
            // raised inside the setter, not on a later turn of the event loop.
            ASSERT_EQ(Spy.count(), 1);
            EXPECT_EQ(Spy.at(0).at(0), Value);
            // The same value again is no change.
            Property.write(Widget.get(), Value);
            EXPECT_EQ(Spy.count(), 1);
        }
    }
}

// A change that bypasses the widget's setter may be signalled at once or later, so each case waits
// for the first signal and then turns the event loop again to catch a second one.
TEST(TypedWidgetsTest, AChangeMadeOnTheComponentItselfIsSignalledOnce) {
    struct TCase {
        const char* Name;
        std::function<std::unique_ptr<QWidget>()> Make;
        // Changes the component behind the widget's back.
        std::function<void(QWidget&)> Change;
        const char* Property;
        // What both the property and its signal speak in: a change made with clRed is expected as
        // QColor(255, 0, 0), and maPan as the widget's own enum value.
        QVariant Value;
    };
    // The casts are unchecked. They hold because each case pairs its factory with the accessor for
    // the same kind of widget.
    const auto Plot = [](QWidget& W) { return static_cast<TPlot3DWidget&>(W).Plot(); };
    const auto Label = [](QWidget& W) { return static_cast<TNumLabWidget&>(W).Label(); };
    const auto Selector = [](QWidget& W) { return static_cast<TColSelWidget&>(W).Selector(); };
    const auto MakePlot = [] { return std::make_unique<TPlot3DWidget>(); };
    const auto MakeLabel = [] { return std::make_unique<TNumLabWidget>(); };
    const auto MakeSelector = [] { return std::make_unique<TColSelWidget>(); };
    const TCase Cases[] = {
        {"plot angle", MakePlot, [&](QWidget& W) { Plot(W)->SetViewAngleX(40); }, "viewAngleX",
         40.0},
        {"plot colour", MakePlot, [&](QWidget& W) { Plot(W)->SetColorMesh(clRed); }, "colorMesh",
         QColor(255, 0, 0)},
        {"plot not drawn", MakePlot,
         [&](QWidget& W) {
             // With painting held back nothing is drawn, so the signal has to come without the
             // help of a repaint.
             Plot(W)->SuppressPaint(true);
             Plot(W)->SetMagnification(2);
         },
         "magnification", 2.0},
        {"plot drag", MakePlot, [&](QWidget& W) { Plot(W)->SetMouseAction(maPan); }, "mouseAction",
         QVariant::fromValue(TPlot3DWidget::maPan)},
        {"plot keys", MakePlot, [&](QWidget& W) { Plot(W)->SetKeyboardNavigation(false); },
         "keyboardNavigation", false},
        {"plot colour map", MakePlot, [&](QWidget& W) { Plot(W)->SetColorMap("gray"); }, "colorMap",
         QString("gray")},
        {"label value", MakeLabel, [&](QWidget& W) { Label(W)->SetValue(7.5); }, "value", 7.5},
        {"label text", MakeLabel, [&](QWidget& W) { Label(W)->SetLeftText("Speed"); }, "leftText",
         QString("Speed")},
        {"selector colour", MakeSelector, [&](QWidget& W) { Selector(W)->SetSelColor(clRed); },
         "selColor", QColor(255, 0, 0)},
        {"selector entries", MakeSelector, [&](QWidget& W) { Selector(W)->SetNumColors(30); },
         "numColors", 30},
        {"selector list", MakeSelector, [&](QWidget& W) { Selector(W)->SetDropDownCount(12); },
         "dropDownCount", 12},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        const std::unique_ptr<QWidget> Widget = C.Make();
        // What a new widget has waiting (its palette, say) is signalled before.
        QApplication::processEvents();
        const QMetaObject* Meta = Widget->metaObject();
        // An unknown name gives index -1 and with it an invalid property, so a misspelt name in
        // the table stops at the check below.
        const QMetaProperty Property = Meta->property(Meta->indexOfProperty(C.Property));
        ASSERT_TRUE(Property.isValid());
        QSignalSpy Spy(Widget.get(), Property.notifySignal());
        C.Change(*Widget);
        // The result of waiting is not looked at: if the signal does not come, the count after it
        // fails.
        ProcessUntil([&] { return !Spy.isEmpty(); });
        // Another turn lets a duplicate that is still queued arrive before the count.
        QApplication::processEvents();
        EXPECT_EQ(Spy.count(), 1);
        // EXPECT_EQ does not end the test, so without this check a missing signal would lead to
        // reading the first entry of an empty list.
        if (!Spy.isEmpty()) {
            EXPECT_EQ(Spy.at(0).at(0), C.Value);
        }
        // The same change again is none.
        C.Change(*Widget);
        QApplication::processEvents();
        EXPECT_EQ(Spy.count(), 1);
    }
}

// What a plot of its own makes of Value given to Set, read back with Get.
template <class T>
std::function<QVariant()> OnAPlot(void (TPlot3D::*Set)(T), T (TPlot3D::*Get)() const, T Value) {
    // Set, Get and Value are captured by copy because the function runs after OnAPlot has
    // returned. T is deduced from all three, so they must agree: a double setter needs -5.0, not
    // -5.
    return [=] {
        // A new plot for each call, so one case cannot influence the next.
        TPlot3D Plot(nullptr);
        (Plot.*Set)(Value);
        return QVariant::fromValue((Plot.*Get)());
    };
}

// Values outside the plot's ranges, set through the widget and on a plot of its own.
TEST(Plot3DWidgetTest, OutOfRangeValuesFollowThePlotsOwnRules) {
    struct TCase {
        const char* Property;
        QVariant Value;
        // The expected result is computed by the plot, not written down. If the plot's limits
        // change, the table stays valid as long as the widget still agrees with the plot.
        std::function<QVariant()> Reference;
    };
    const double NaN = std::nan("");
    using P = TPlot3D;
    const TCase Cases[] = {
        {"magnification", -5.0, OnAPlot(&P::SetMagnification, &P::Magnification, -5.0)},
        {"magnification", 1e9, OnAPlot(&P::SetMagnification, &P::Magnification, 1e9)},
        {"magnification", NaN, OnAPlot(&P::SetMagnification, &P::Magnification, NaN)},
        {"viewAngleX", 1000.0, OnAPlot(&P::SetViewAngleX, &P::ViewAngleX, 1000.0)},
        {"viewAngleZ", -1000.0, OnAPlot(&P::SetViewAngleZ, &P::ViewAngleZ, -1000.0)},
        {"minTickX", 500, OnAPlot(&P::SetMinTickX, &P::MinTickX, 500)},
        {"minTickY", -500, OnAPlot(&P::SetMinTickY, &P::MinTickY, -500)},
        {"decPlaceZ", -3, OnAPlot(&P::SetDecPlaceZ, &P::DecPlaceZ, -3)},
        {"centX", 1000000, OnAPlot(&P::SetCentX, &P::CentX, 1000000)},
        {"centY", -1000000, OnAPlot(&P::SetCentY, &P::CentY, -1000000)},
        {"scaleFactX", -2.0, OnAPlot(&P::SetScaleFactX, &P::ScaleFactX, -2.0)},
        {"colorScaleHigh", NaN, OnAPlot(&P::SetColorScaleHigh, &P::ColorScaleHigh, NaN)},
        {"rangeXLow", 1e300, OnAPlot(&P::SetRangeXLow, &P::RangeXLow, 1e300)},
        {"rangeZHigh", -1e300, OnAPlot(&P::SetRangeZHigh, &P::RangeZHigh, -1e300)},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(std::string(C.Property) + " = " + C.Value.toString().toStdString());
        TPlot3DWidget Widget;
        const QMetaProperty Property =
            Widget.metaObject()->property(Widget.metaObject()->indexOfProperty(C.Property));
        ASSERT_TRUE(Property.isValid());
        // Read before the write, since it decides how many signals are due.
        const QVariant Before = Property.read(&Widget);
        QSignalSpy Spy(&Widget, Property.notifySignal());
        Property.write(&Widget, C.Value);
        const QVariant After = Property.read(&Widget);
        EXPECT_EQ(After, C.Reference());
        // A value that the plot rejects, or limits to what it already had, is no change. The count
        // is therefore 0 when the property reads the same afterwards and 1 when it does not.
        EXPECT_EQ(Spy.count(), After == Before ? 0 : 1);
        // Given again, the value is no change.
        Property.write(&Widget, C.Value);
        EXPECT_EQ(Spy.count(), After == Before ? 0 : 1);
    }
}

// A property's setter does not throw: a name the plot does not know leaves the map as it was.
TEST(Plot3DWidgetTest, AColourMapThePlotDoesNotNameIsIgnored) {
    TPlot3DWidget Widget;
    // Starting from a named map tells "left as it was" apart from "reset to the empty name". The
    // spy comes after this line, so this change is not counted.
    Widget.setColorMap("gray");
    QSignalSpy Spy(&Widget, &TPlot3DWidget::colorMapChanged);
    Widget.setColorMap("no such map");
    EXPECT_EQ(Widget.colorMap(), QString("gray"));
    EXPECT_EQ(Widget.Plot()->ColorMap(), "gray");
    EXPECT_EQ(Spy.count(), 0);
    // The empty name gives the colour coding back.
    Widget.setColorMap(QString());
    EXPECT_EQ(Widget.Plot()->ColorMap(), "");
    // The list is indexed next, so the test must stop here if it is empty.
    ASSERT_EQ(Spy.count(), 1);
    EXPECT_EQ(Spy.at(0).at(0), QString());
}

// The three overloads of setData must fill the same grid from the same heights, with a single
// drawing.
TEST(Plot3DWidgetTest, DataComesFromAMatrixASpanOrAVector) {
    const QVector<double> Heights{1, 2, 3, 4, 5, 6, 7};  // two full rows of three
    TMatrix Matrix(nullptr);
    Matrix.Resize(3, 2);
    // The matrix counts from 1 and takes the column first, while Heights is row by row from 0.
    // Column 3 of row 2 is at (2 - 1) * 3 + 3 - 1 = 5, which holds 6. The seventh height belongs
    // to no full row and is left out.
    for (int Row = 1; Row <= 2; ++Row)
        for (int Column = 1; Column <= 3; ++Column)
            Matrix.SetElement(Column, Row, Heights[(Row - 1) * 3 + Column - 1]);
    const std::function<void(TPlot3DWidget&)> Setters[] = {
        [&](TPlot3DWidget& W) { W.setData(Matrix); },
        [&](TPlot3DWidget& W) { W.setData(std::span<const double>(Heights), 3); },
        [&](TPlot3DWidget& W) { W.setData(Heights, 3); },
    };
    for (const auto& Set : Setters) {
        TPlot3DWidget Widget;
        // The widget is not shown and no events are processed, so the drawing counted below has to
        // happen inside setData.
        QSignalSpy Rendered(&Widget, &TPlot3DWidget::rendered);
        Set(Widget);
        const TMatrix* Grid = Widget.Plot()->DataGrid();
        ASSERT_EQ(Grid->NrOfColumns(), 3);
        ASSERT_EQ(Grid->NrOfRows(), 2);
        for (int Row = 1; Row <= 2; ++Row)
            for (int Column = 1; Column <= 3; ++Column)
                EXPECT_EQ(Grid->Element(Column, Row), Heights[(Row - 1) * 3 + Column - 1]);
        EXPECT_EQ(Rendered.count(), 1);  // drawn once, not once per element
    }
    // Without one full row the data stay.
    TPlot3DWidget Widget;
    Widget.setData(Heights, 3);
    // 0 and -1 are no row lengths, and 8 is more than the seven heights, so there is not one full
    // row. The grid of three columns set before must remain.
    for (const int Columns : {0, -1, 8}) {
        Widget.setData(Heights, Columns);
        EXPECT_EQ(Widget.Plot()->DataGrid()->NrOfColumns(), 3) << Columns;
    }
}

// The widget may hold back painting for its own work, but must not let it go when the caller was
// holding it already. Each change here would otherwise lead to a drawing.
TEST(Plot3DWidgetTest, PaintingHeldBackByTheCallerStaysHeldBack) {
    const QVector<double> Heights{1, 2, 3, 4, 5, 6};
    const struct {
        const char* Name;
        std::function<void(TPlot3DWidget&)> Change;
    } Cases[] = {
        {"data", [&](TPlot3DWidget& W) { W.setData(Heights, 3); }},
        {"size", [](TPlot3DWidget& W) { W.resize(420, 310); }},
        {"palette",
         [](TPlot3DWidget& W) {
             QPalette P = W.palette();
             P.setColor(QPalette::Base, QColor(10, 20, 30));
             W.setPalette(P);
         }},
    };
    for (const auto& C : Cases) {
        TPlot3DWidget Widget;
        Widget.show();
        // The drawings that come from showing the widget are done before the spy starts.
        QApplication::processEvents();
        QSignalSpy Rendered(&Widget, &TPlot3DWidget::rendered);
        Widget.Plot()->SuppressPaint(true);
        C.Change(Widget);
        // Lets through whatever the change has queued, so that a late drawing would be counted
        // too.
        QApplication::processEvents();
        EXPECT_TRUE(Widget.Plot()->PaintSuppressed()) << C.Name;
        EXPECT_EQ(Rendered.count(), 0) << C.Name;
        Widget.Plot()->SuppressPaint(false);
        // Letting go draws once, and at once: no events are processed between the two lines.
        EXPECT_EQ(Rendered.count(), 1) << C.Name;
    }
}

// A shown plot of a 10 x 10 grid.
struct TShownPlot {
    // Data and size are set before the widget is shown, and the events are processed last, so that
    // tests can ask the plot for pixel positions straight away.
    TShownPlot() {
        QVector<double> Heights;
        // I % 10 is the place in the row and I / 10 the row, so the height is their product times
        // 0.1: I = 37 gives 7 * 3 * 0.1 = 2.1. The first row and column are flat at 0, and the far
        // corner reaches 8.1.
        for (int I = 0; I < 100; ++I) Heights.push_back((I % 10) * (I / 10) * 0.1);
        Widget.setData(Heights, 10);
        Widget.resize(500, 400);
        Widget.show();
        QApplication::processEvents();
    }
    TPlot3DWidget Widget;
};

// The signal carries whether there is a cell under the pointer, then its two indices. Positions
// come from the plot's own projection, so the test does not depend on the default view angles.
TEST(Plot3DWidgetTest, HoverSignalsTheCellUnderThePointer) {
    TShownPlot Shown;
    QSignalSpy Hovered(&Shown.Widget, &TPlot3DWidget::cellHovered);
    // Cells on the near side, low enough to lie inside the control and in front of the rest.
    for (const auto& [I, J] : {std::pair{3, 2}, std::pair{5, 3}}) {
        SendMouse(&Shown.Widget, QEvent::MouseMove, CellMiddle(Shown.Widget.Plot(), I, J),
                  Qt::NoButton, Qt::NoButton);
        ASSERT_FALSE(Hovered.isEmpty());
        // One move may signal more than once as far as this test cares; the last signal is the
        // state after the move.
        const QList<QVariant> Last = Hovered.takeLast();
        EXPECT_TRUE(Last.at(0).toBool());
        // The cell reported is the one whose middle the pointer is at, counted from 1.
        EXPECT_EQ(Last.at(1).toInt(), I);
        EXPECT_EQ(Last.at(2).toInt(), J);
    }
    // A point in the widget's corner, away from the surface, must be reported as no cell.
    SendMouse(&Shown.Widget, QEvent::MouseMove, QPoint(2, 2), Qt::NoButton, Qt::NoButton);
    ASSERT_FALSE(Hovered.isEmpty());
    EXPECT_FALSE(Hovered.takeLast().at(0).toBool());
}

// Every move must raise one signal of each kind, even if the cell is the same as before. Last
// takes one entry per move, so any surplus would show up in the counts after the pointer has left.
TEST(Plot3DWidgetTest, HoverSignalsTheGridPointNearestThePointerAndLeavingSignalsNone) {
    TPlot3DWidget Widget;
    Widget.setData(QVector<double>{1, 2, 3, 4, 5, 6}, 3);
    // A fixed range from 0 to 7 keeps the heights 1 to 6 clear of its ends.
    Widget.setRangeZLow(0);
    Widget.setRangeZHigh(7);
    Widget.resize(500, 400);
    Widget.show();
    QApplication::processEvents();
    QSignalSpy Cell(&Widget, &TPlot3DWidget::cellHovered);
    QSignalSpy Point(&Widget, &TPlot3DWidget::pointHovered);
    // Removes the entry it reads. The counts of 1 after the leave event depend on both lists
    // having been emptied this way.
    const auto Last = [](QSignalSpy& Spy) {
        const QList<QVariant> Args = Spy.takeLast();
        return std::tuple{Args.at(0).toBool(), Args.at(1).toInt(), Args.at(2).toInt()};
    };
    for (int I = 1; I <= 3; ++I)
        for (int J = 1; J <= 2; ++J) {
            SendMouse(&Widget, QEvent::MouseMove, NearVertex(Widget.Plot(), I, J), Qt::NoButton,
                      Qt::NoButton);
            ASSERT_FALSE(Point.isEmpty());
            EXPECT_EQ(Last(Point), std::tuple(true, I, J));
            // The cell stays the one under the pointer.
            ASSERT_FALSE(Cell.isEmpty());
            // Three by two points enclose only two by one cells. Point I = 3 is on the edge of
            // cell 2, hence the minimum, and both values of J border the single row 1.
            EXPECT_EQ(Last(Cell), std::tuple(true, std::min(I, 2), 1));
        }
    QEvent Leave(QEvent::Leave);
    QApplication::sendEvent(&Widget, &Leave);
    ASSERT_EQ(Cell.count(), 1);
    // With no cell to name, the indices are 0, which cannot be mistaken for a cell because
    // counting starts at 1.
    EXPECT_EQ(Last(Cell), std::tuple(false, 0, 0));
    ASSERT_EQ(Point.count(), 1);
    EXPECT_EQ(Last(Point), std::tuple(false, 0, 0));
}

TEST(Plot3DWidgetTest, ADragChangesTheViewOfThatPlotOnly) {
    QWidget Window;
    // The window is the parent and deletes both plots when it goes out of scope.
    auto* Left = new TPlot3DWidget(&Window);
    auto* Right = new TPlot3DWidget(&Window);
    Left->setGeometry(0, 0, 400, 300);
    Right->setGeometry(400, 0, 400, 300);
    Window.resize(800, 300);
    Window.show();
    QApplication::processEvents();
    // Both plots start from the same default angle, so this value serves as the untouched
    // reference for the left plot as well.
    const double RightAngle = Right->viewAngleZ();
    QSignalSpy View(Left, &TPlot3DWidget::viewChanged);
    QSignalSpy Angle(Left, &TPlot3DWidget::viewAngleZChanged);
    QSignalSpy RightSignals(Right, &TPlot3DWidget::viewAngleZChanged);
    const QPoint Start(200, 150);
    SendMouse(Left, QEvent::MouseMove, Start, Qt::NoButton, Qt::NoButton);
    SendMouse(Left, QEvent::MouseButtonPress, Start, Qt::LeftButton, Qt::LeftButton);
    SendMouse(Left, QEvent::MouseMove, Start + QPoint(30, 0), Qt::NoButton, Qt::LeftButton);
    SendMouse(Left, QEvent::MouseMove, Start + QPoint(60, 0), Qt::NoButton, Qt::LeftButton);
    SendMouse(Left, QEvent::MouseButtonRelease, Start + QPoint(60, 0), Qt::LeftButton,
              Qt::NoButton);
    // The two moves with the button held give one change each. The first move, the press and the
    // release give none.
    ASSERT_EQ(View.count(), 2);
    EXPECT_EQ(Angle.count(), 2);
    // The fourth argument of viewChanged is the Z angle, and the last signal must carry the angle
    // the drag ended with.
    EXPECT_EQ(View.last().at(3).toDouble(), Left->viewAngleZ());
    EXPECT_NE(Left->viewAngleZ(), RightAngle);
    EXPECT_EQ(Right->viewAngleZ(), RightAngle);
    EXPECT_EQ(RightSignals.count(), 0);
}

// The shown plot with the keyboard's focus.
struct TFocusedPlot : TShownPlot {
    TFocusedPlot() {
        // A widget has the keyboard focus only while its window is active, and activation may take
        // some turns of the event loop, so the constructor waits for the focus.
        Widget.activateWindow();
        Widget.setFocus(Qt::OtherFocusReason);
        ProcessUntil([this] { return Widget.hasFocus(); });
    }
    // Sends a press and a release straight to the widget. Text is what the key would type; left
    // empty, the key types nothing.
    void Key(int Code, const QString& Text = {}, Qt::KeyboardModifiers Modifiers = {}) {
        QKeyEvent Press(QEvent::KeyPress, Code, Modifiers, Text);
        QApplication::sendEvent(&Widget, &Press);
        QKeyEvent Release(QEvent::KeyRelease, Code, Modifiers, Text);
        QApplication::sendEvent(&Widget, &Release);
    }
    void Wheel(int Delta) {
        // The middle of the 500 x 400 widget.
        const QPointF At(250, 200);
        // Delta goes in as the angle delta, where 120 is one notch of an ordinary wheel; the pixel
        // delta stays empty.
        QWheelEvent Event(At, Widget.mapToGlobal(At), QPoint(), QPoint(0, Delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&Widget, &Event);
    }
};

TEST(Plot3DWidgetTest, TheFocusedPlotTakesTheWheelAndTheKeys) {
    TFocusedPlot Shown;
    ASSERT_TRUE(Shown.Widget.hasFocus());
    TPlot3D* P = Shown.Widget.Plot();
    EXPECT_TRUE(P->Focused()) << "the focus reached the model";
    EXPECT_TRUE(P->KeyboardNavigation());
    QSignalSpy View(&Shown.Widget, &TPlot3DWidget::viewChanged);
    const double Magnification = P->Magnification(), AngleX = P->ViewAngleX(),
                 AngleZ = P->ViewAngleZ();

    Shown.Wheel(120);
    // One notch magnifies by exactly one zoom step.
    EXPECT_DOUBLE_EQ(P->Magnification(), Magnification * TPlot3D::NavigationZoomFactor);
    Shown.Key(Qt::Key_Left);
    EXPECT_DOUBLE_EQ(P->ViewAngleZ(), AngleZ + TPlot3D::NavigationTurn);
    Shown.Key(Qt::Key_Up, {}, Qt::ControlModifier);
    // With Ctrl held, an arrow key turns by a tenth of the usual step.
    EXPECT_DOUBLE_EQ(P->ViewAngleX(), AngleX + TPlot3D::NavigationTurn / 10);
    Shown.Key(Qt::Key_Minus, "-");
    // The minus key takes back the step made by the wheel. The comparison allows for the rounding
    // of multiplying and dividing.
    EXPECT_DOUBLE_EQ(P->Magnification(), Magnification);
    // One signal for each of the four inputs so far: the wheel, Left, Ctrl with Up, and minus.
    // Home is sent after this count.
    EXPECT_EQ(View.count(), 4);
    Shown.Key(Qt::Key_Home);
    EXPECT_DOUBLE_EQ(P->ViewAngleX(), 66);
}

// The view of a plot: centre, stretch, angles and magnification.
std::vector<double> ViewOf(const TPlot3D& P) {
    // The whole-number centre is converted so that one vector holds the entire view and two views
    // can be compared with ==, without any tolerance.
    return {double(P.CentX()), double(P.CentY()), P.ScaleFactX(), P.ScaleFactY(),
            P.ScaleFactZ(),    P.ViewAngleX(),    P.ViewAngleZ(), P.Magnification()};
}

TEST(Plot3DWidgetTest, ANewWidgetShowsTheViewHomeGivesBack) {
    TFocusedPlot Shown;
    TPlot3D* P = Shown.Widget.Plot();
    // The shown widget's size, centred, as Reset places a plot of that size.
    TPlot3D Reference(nullptr);
    // The size comes before Reset, since the centre that Reset chooses depends on it.
    Reference.SetBounds(0, 0, P->Width(), P->Height());
    Reference.Reset();
    const std::vector<double> First = ViewOf(*P);
    EXPECT_EQ(First, ViewOf(Reference));
    Shown.Key(Qt::Key_Left);
    Shown.Key(Qt::Key_Down);
    Shown.Wheel(120);
    // Makes sure the inputs did move the view; otherwise Home would have nothing to restore and
    // the last check would prove nothing.
    ASSERT_NE(ViewOf(*P), First);
    Shown.Key(Qt::Key_Home);
    EXPECT_EQ(ViewOf(*P), First);
}

// Handlers on the model get the key by reference and may change it, so the test records what
// arrives and also swallows one key.
TEST(Plot3DWidgetTest, KeysReachTheModelsHandlersWithTheirVirtualCodes) {
    TFocusedPlot Shown;
    TPlot3D* P = Shown.Widget.Plot();
    std::vector<std::pair<int, bool>> Downs;  // code, Shift held
    std::vector<int> Ups;
    std::u32string Typed;
    P->OnKeyDown = [&](TObject*, uint16_t& Key, TShiftState Shift) {
        Downs.push_back({Key, Shift.Contains(ssShift)});
        // A key set to 0 by the handler is not acted on afterwards, so the arrow does not turn the
        // plot.
        if (Key == VK_RIGHT) Key = 0;  // swallowed: the view stays
    };
    P->OnKeyUp = [&](TObject*, uint16_t& Key, TShiftState) { Ups.push_back(Key); };
    P->OnKeyPress = [&](TObject*, char32_t& Key) { Typed += Key; };
    const double AngleZ = P->ViewAngleZ();
    Shown.Key(Qt::Key_Right);
    Shown.Key(Qt::Key_Return, "\r");
    Shown.Key(Qt::Key_A, "A", Qt::ShiftModifier);
    // A key that Qt cannot name but that still has text: it has no virtual code and so no key-down
    // or key-up, yet its character is typed.
    Shown.Key(Qt::Key_unknown, QString::fromUcs4(U"\u00e9"));
    EXPECT_EQ(Downs, (std::vector<std::pair<int, bool>>{
                         {VK_RIGHT, false}, {VK_RETURN, false}, {'A', true}}));
    EXPECT_EQ(Ups, (std::vector<int>{VK_RIGHT, VK_RETURN, 'A'}));
    // Return was pressed with the text "\r", which reaches the key-down handler as VK_RETURN but
    // not the key-press handler.
    EXPECT_EQ(Typed, U"A\u00e9") << "control characters are not typed";
    EXPECT_EQ(P->ViewAngleZ(), AngleZ);
}

TEST(Plot3DWidgetTest, QtKeysBecomeTheirVirtualCodes) {
    struct Case {
        int QtKey;
        uint16_t Code;
    };
    // The mapping is not one to one: Return and Enter share a code, and Backtab becomes Tab.
    // Letters and digits map to their own characters, function keys count up from VK_F1, so F12 is
    // VK_F1 + 11, and a key without a virtual code gives 0.
    const Case Cases[] = {
        {Qt::Key_Left, VK_LEFT},
        {Qt::Key_Up, VK_UP},
        {Qt::Key_Right, VK_RIGHT},
        {Qt::Key_Down, VK_DOWN},
        {Qt::Key_Home, VK_HOME},
        {Qt::Key_End, VK_END},
        {Qt::Key_PageUp, VK_PRIOR},
        {Qt::Key_PageDown, VK_NEXT},
        {Qt::Key_Return, VK_RETURN},
        {Qt::Key_Enter, VK_RETURN},
        {Qt::Key_Escape, VK_ESCAPE},
        {Qt::Key_Space, VK_SPACE},
        {Qt::Key_Backtab, VK_TAB},
        {Qt::Key_Delete, VK_DELETE},
        {Qt::Key_Plus, VK_OEM_PLUS},
        {Qt::Key_Minus, VK_OEM_MINUS},
        {Qt::Key_A, 'A'},
        {Qt::Key_Z, 'Z'},
        {Qt::Key_0, '0'},
        {Qt::Key_F1, VK_F1},
        {Qt::Key_F12, VK_F1 + 11},
        {Qt::Key_unknown, 0},
        {Qt::Key_Eacute, 0},
        {-1, 0},
    };
    for (const Case& K : Cases) EXPECT_EQ(VirtualKeyOf(K.QtKey), K.Code) << K.QtKey;
}

// The frame is painted over the plot's picture in the widget, so grabbing the widget shows a
// difference with and without focus while the plot's own bitmap stays the same.
TEST(Plot3DWidgetTest, TheFocusFrameIsTheWidgetsNotThePlots) {
    TFocusedPlot Shown;
    const QImage Focused = Shown.Widget.grab().toImage();
    // copy() gives the image pixels of its own, so later drawing on the surface cannot alter what
    // is compared below.
    const QImage Picture = BitmapImage(*Shown.Widget.Plot()->Surface()).copy();
    Shown.Widget.clearFocus();
    ProcessUntil([&] { return !Shown.Widget.hasFocus(); });
    const QImage Unfocused = Shown.Widget.grab().toImage();
    EXPECT_NE(Focused, Unfocused);
    EXPECT_EQ(BitmapImage(*Shown.Widget.Plot()->Surface()), Picture);
    // The plot's frame, along the edge, keeps its pixels.
    for (int X = 0; X < Focused.width(); X += 7)
        for (int Y : {0, 1, Focused.height() - 2, Focused.height() - 1})
            ASSERT_EQ(Focused.pixel(X, Y), Unfocused.pixel(X, Y)) << X << ", " << Y;
}

TEST(Plot3DWidgetTest, StaysCentredInASplitterUntilPannedThenKeepsTheOffset) {
    QSplitter Splitter;
    // A widget created with the splitter as its parent becomes its first pane, and the splitter
    // owns it.
    auto* Widget = new TPlot3DWidget(&Splitter);
    Splitter.addWidget(new QWidget);
    Splitter.resize(900, 600);
    Splitter.show();
    // The plot follows the splitter, which leaves a few pixels to its handle.
    const auto Follows = [&](int Width) {
        Splitter.setSizes({Width, 900 - Width});
        // The new size reaches the widget and then the plot through events, so both must have
        // arrived before the centre is worth checking. The width may differ by the handle's share.
        return ProcessUntil([&] {
            return std::abs(Widget->width() - Width) < 10 &&
                   Widget->Plot()->Width() == Widget->width();
        });
    };
    // Goes narrower and then wider, so the centre must follow in both directions.
    for (const int Width : {700, 500, 800}) {
        ASSERT_TRUE(Follows(Width)) << Width;
        EXPECT_EQ(Widget->Plot()->Height(), Widget->height());
        EXPECT_EQ(Widget->centX(), Widget->width() / 2);
        EXPECT_EQ(Widget->centY(), Widget->height() / 2);
    }
    Widget->setMouseAction(TPlot3DWidget::maPan);
    const QPoint Start(100, 100);
    SendMouse(Widget, QEvent::MouseMove, Start, Qt::NoButton, Qt::NoButton);
    SendMouse(Widget, QEvent::MouseButtonPress, Start, Qt::LeftButton, Qt::LeftButton);
    SendMouse(Widget, QEvent::MouseMove, Start + QPoint(40, 25), Qt::NoButton, Qt::LeftButton);
    SendMouse(Widget, QEvent::MouseButtonRelease, Start + QPoint(40, 25), Qt::LeftButton,
              Qt::NoButton);
    // The pan is measured from the middle of the widget, not from its corner, because that
    // distance is what must survive a resize. The drag goes from (100, 100) to (140, 125), so it
    // is (40, 25).
    const QPoint Offset(Widget->centX() - Widget->width() / 2,
                        Widget->centY() - Widget->height() / 2);
    ASSERT_EQ(Offset, QPoint(40, 25));
    ASSERT_TRUE(Follows(600));
    // If the splitter leaves 597 pixels, for example, the centre belongs at 298 + 40 = 338.
    EXPECT_EQ(Widget->centX(), Widget->width() / 2 + Offset.x());
    EXPECT_EQ(Widget->centY(), Widget->height() / 2 + Offset.y());
}

// Each colour follows its palette role until it is set through the widget; from then on palette
// changes pass it by while the others go on following.
TEST(Plot3DWidgetTest, ColoursNotSetFollowThePaletteAndASetColourWins) {
    TPlot3DWidget Widget;
    // A light palette gives the plot's own defaults.
    QPalette Light;
    Light.setColor(QPalette::Base, Qt::white);
    Light.setColor(QPalette::Text, Qt::black);
    Light.setColor(QPalette::Link, Qt::blue);
    Widget.setPalette(Light);
    // A plot without a widget has no palette, so it still has its built-in colours.
    const TPlot3D Defaults(nullptr);
    EXPECT_EQ(Widget.Plot()->ColorBakGnd(), Defaults.ColorBakGnd());
    EXPECT_EQ(Widget.Plot()->ColorZCoords(), Defaults.ColorZCoords());
    EXPECT_EQ(Widget.Plot()->ColorYCoords(), Defaults.ColorYCoords());

    QSignalSpy Background(&Widget, &TPlot3DWidget::colorBakGndChanged);
    QPalette Dark;
    Dark.setColor(QPalette::Base, QColor(0x28, 0x28, 0x28));
    Dark.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
    Dark.setColor(QPalette::Link, QColor(0x80, 0xa0, 0xff));
    Widget.setPalette(Dark);
    // Base gives the background, Text the Z coordinates and the frame, and Link the Y coordinates.
    EXPECT_EQ(Widget.colorBakGnd(), QColor(0x28, 0x28, 0x28));
    EXPECT_EQ(Widget.colorZCoords(), QColor(0xe0, 0xe0, 0xe0));
    EXPECT_EQ(Widget.colorFrame(), QColor(0xe0, 0xe0, 0xe0));
    EXPECT_EQ(Widget.colorYCoords(), QColor(0x80, 0xa0, 0xff));
    // One palette change signals a colour once, however many other colours change with it.
    EXPECT_EQ(Background.count(), 1);

    // From here the background is the user's. The light palette set next must change the Z
    // coordinates but not the background.
    Widget.setColorBakGnd(QColor(0x10, 0x20, 0x30));
    Widget.setPalette(Light);
    EXPECT_EQ(Widget.colorBakGnd(), QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(Widget.colorZCoords(), QColor(Qt::black));
}

// The view angles stay fixed while the widget becomes wide, tall and very flat, so only the
// fitting can keep the cube both inside and large.
TEST(Plot3DWidgetTest, FittedTheCubeFillsTheWidgetAtEverySize) {
    TPlot3DWidget Widget;
    Widget.setViewAngleX(60);
    Widget.setViewAngleZ(30);
    Widget.setFitToWidget(true);
    Widget.show();
    for (const QSize Size : {QSize(600, 400), QSize(300, 500), QSize(1000, 300)}) {
        SCOPED_TRACE(Size.width());
        Widget.resize(Size);
        // The resize has to reach the plot before its corners are projected.
        ASSERT_TRUE(ProcessUntil([&] { return Widget.Plot()->Width() == Size.width(); }));
        QRect Cube;
        for (int Corner = 0; Corner < 8; ++Corner) {
            const TPoint P = Widget.Plot()->ProjectCorner(Corner);
            // Uniting with a null rectangle gives the other one, so the first corner starts the
            // box. Each corner counts as one pixel, since a rectangle without size would be
            // ignored.
            Cube |= QRect(P.X, P.Y, 1, 1);
        }
        // Inside the widget, and as wide or as high as most of it.
        EXPECT_TRUE(QRect(QPoint(0, 0), Size).contains(Cube)) << Cube.x() << ", " << Cube.y();
        // One direction is enough, because the cube's outline rarely has the widget's proportions.
        // At 1000 x 300 it must be wider than 700 or higher than 210 pixels.
        EXPECT_TRUE(Cube.width() > Size.width() * 0.7 || Cube.height() > Size.height() * 0.7)
            << Cube.width() << " x " << Cube.height();
    }
}

// A flattened or narrowed box fills the widget as the cube does, refitted as its proportions
// change.
TEST(Plot3DWidgetTest, FittedABoxOfOtherProportionsFillsTheWidget) {
    TPlot3DWidget Widget;
    Widget.setFitToWidget(true);
    Widget.show();
    const QSize Size(600, 400);
    Widget.resize(Size);
    ASSERT_TRUE(ProcessUntil([&] { return Widget.Plot()->Width() == Size.width(); }));
    for (const char* Aspect : {"1:1:0.4", "1:1:0.1", "0.2:1:1", "cube"}) {
        SCOPED_TRACE(Aspect);
        // No events are processed before the corners are read, so the refit has to happen inside
        // the setter.
        Widget.setAspect(Aspect);
        QRect Box;
        for (int Corner = 0; Corner < 8; ++Corner) {
            const TPoint P = Widget.Plot()->ProjectCorner(Corner);
            Box |= QRect(P.X, P.Y, 1, 1);
        }
        EXPECT_TRUE(QRect(QPoint(0, 0), Size).contains(Box)) << Box.x() << ", " << Box.y();
        // For 600 x 400 this means wider than 450 or higher than 300 pixels.
        EXPECT_TRUE(Box.width() > Size.width() * 0.75 || Box.height() > Size.height() * 0.75)
            << Box.width() << " x " << Box.height();
    }
}

// What a label of its own makes of Value given to Set, read back with Get.
template <class T>
std::function<QVariant()> OnALabel(void (TNumLab::*Set)(T), T (TNumLab::*Get)() const, T Value) {
    // Works like OnAPlot: the captures are copies, and the label is built anew when the function
    // is called.
    return [=] {
        TNumLab Label(nullptr);
        (Label.*Set)(Value);
        return QVariant::fromValue((Label.*Get)());
    };
}

// The widget must store what a label without a widget makes of the same value, whatever limits the
// label applies.
TEST(NumLabWidgetTest, OutOfRangeValuesFollowTheLabelsOwnRules) {
    struct TCase {
        const char* Property;
        QVariant Value;
        std::function<QVariant()> Reference;
    };
    using L = TNumLab;
    const TCase Cases[] = {
        {"leftSpace", -5, OnALabel(&L::SetLeftSpace, &L::LeftSpace, -5)},
        {"leftSpace", 100000, OnALabel(&L::SetLeftSpace, &L::LeftSpace, 100000)},
        {"labelWidth", -1, OnALabel(&L::SetLabelWidth, &L::LabelWidth, -1)},
        {"precision", -3, OnALabel(&L::SetPrecision, &L::Precision, -3)},
        {"precision", 99, OnALabel(&L::SetPrecision, &L::Precision, 99)},
        {"value", std::nan(""), OnALabel(&L::SetValue, &L::Value, std::nan(""))},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(std::string(C.Property) + " = " + C.Value.toString().toStdString());
        TNumLabWidget Widget;
        const QMetaProperty Property =
            Widget.metaObject()->property(Widget.metaObject()->indexOfProperty(C.Property));
        ASSERT_TRUE(Property.isValid());
        const QVariant Before = Property.read(&Widget);
        QSignalSpy Spy(&Widget, Property.notifySignal());
        Property.write(&Widget, C.Value);
        const QVariant After = Property.read(&Widget);
        const QVariant Expected = C.Reference();
        // NaN is no value equal to itself: both must be NaN then.
        if (std::isnan(Expected.toDouble()) && Expected.typeId() == QMetaType::Double)
            EXPECT_TRUE(std::isnan(After.toDouble()));
        else
            EXPECT_EQ(After, Expected);
        const int Signalled = Spy.count();
        // NaN differs from itself, so comparing the values before and after cannot tell whether a
        // signal was due. The count is held to at most one, and the repeated write must not add to
        // it.
        EXPECT_LE(Signalled, 1);
        Property.write(&Widget, C.Value);
        EXPECT_EQ(Spy.count(), Signalled);
    }
}

TEST(NumLabWidgetTest, FillsTheWidgetAndFollowsThePalette) {
    QWidget Window;
    auto* Widget = new TNumLabWidget(&Window);
    // The preferred size is fixed and is asked for before a geometry is given.
    EXPECT_EQ(Widget->sizeHint(), QSize(160, 28));
    Widget->setGeometry(0, 0, 240, 40);
    Window.show();
    // The label takes on the widget's size through events, so the test waits for the width before
    // it compares the height.
    ASSERT_TRUE(ProcessUntil([&] { return Widget->Label()->Width() == 240; }));
    EXPECT_EQ(Widget->Label()->Height(), 40);

    QPalette Dark;
    Dark.setColor(QPalette::Button, QColor(0x30, 0x30, 0x30));
    Dark.setColor(QPalette::ButtonText, QColor(0xf0, 0xf0, 0xf0));
    Dark.setColor(QPalette::Window, QColor(0x28, 0x28, 0x28));
    Dark.setColor(QPalette::WindowText, QColor(0xe0, 0xe0, 0xe0));
    // Set before the palette changes, so the ButtonText colour of the dark palette must not
    // replace it.
    Widget->setColorLabText(QColor(0xff, 0x80, 0x00));
    QSignalSpy Background(Widget, &TNumLabWidget::colorLabBakGChanged);
    Widget->setPalette(Dark);
    // Button gives the background of the label's field, Window and WindowText the background and
    // text outside it.
    EXPECT_EQ(Widget->colorLabBakG(), QColor(0x30, 0x30, 0x30));
    EXPECT_EQ(Widget->colorOutBakG(), QColor(0x28, 0x28, 0x28));
    EXPECT_EQ(Widget->colorOutText(), QColor(0xe0, 0xe0, 0xe0));
    EXPECT_EQ(Widget->colorLabText(), QColor(0xff, 0x80, 0x00));  // set, so kept
    EXPECT_EQ(Background.count(), 1);
    // The label draws in those colours: its middle shows the dark background.
    Widget->setValue(0);
    // An empty label has no digits that could cover the sampled pixel.
    Widget->setEmpty(true);
    ASSERT_TRUE(ProcessUntil([&] {
        // Height 20 is the middle of the 40 pixel high widget. The point is converted to the
        // window's coordinates because the pixel is read from the window, repeatedly, until the
        // repaint has arrived.
        const QPoint Middle = Widget->mapTo(&Window, QPoint(35 + 20, 20));
        return ScreenPixel(&Window, Middle) == QColor(0x30, 0x30, 0x30);
    }));
}

}  // namespace
