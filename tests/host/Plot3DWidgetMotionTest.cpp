// The widget's plot drawn coarse while the user moves the view, and exactly once it rests.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QVector>
#include <atomic>

#include "HostTestSupport.h"
#include "qtz/widgets/Plot3DWidget.h"

using namespace qtz;

namespace {

// The drag is drawn at once on the coarse grid, and the settling drawing comes later from the
// event loop, so the cell colour callback can count the two apart.
TEST(Plot3DWidgetMotionTest, ADraggedGridIsCoarseUntilTheTimerSettlesIt) {
    TPlot3DWidget Widget;
    TPlot3D& Plot = *Widget.Plot();
    EXPECT_EQ(Plot.CoarseWhileMoving(), TPlot3DWidget::CoarseCells);
    // 41 x 41 vertices, 1600 cells, at most 100 while moving: every 4th line, 10 x 10 cells.
    Plot.SetCoarseWhileMoving(100);
    QVector<double> Heights;
    // The height is column times row times 0.0005, from 0 at the edges up to 40 * 40 * 0.0005 =
    // 0.8 at the far corner.
    for (int I = 0; I < 41 * 41; ++I) Heights.push_back((I % 41) * (I / 41) * 0.0005);
    Widget.setData(Heights, 41);
    Widget.resize(500, 400);
    Widget.show();
    QApplication::processEvents();
    std::atomic<int> Cells = 0;
    // Attached after the first paint, so the full drawing made on showing is not counted.
    Plot.OnCellColor = [&](TObject*, int, int, TColor&) { ++Cells; };
    const QPoint Start(250, 200);
    SendMouse(&Widget, QEvent::MouseMove, Start, Qt::NoButton, Qt::NoButton);
    SendMouse(&Widget, QEvent::MouseButtonPress, Start, Qt::LeftButton, Qt::LeftButton);
    SendMouse(&Widget, QEvent::MouseMove, Start + QPoint(30, 10), Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(Plot.ViewMoving());
    EXPECT_EQ(Cells, 100);
    SendMouse(&Widget, QEvent::MouseButtonRelease, Start + QPoint(30, 10), Qt::LeftButton,
              Qt::NoButton);
    // Counting afresh lets 1600 stand for exactly one full drawing; a second would make it 3200.
    Cells = 0;
    QTest::qWait(3 * TPlot3DWidget::SettleDelay);
    EXPECT_FALSE(Plot.ViewMoving());
    EXPECT_EQ(Cells, 1600);
}

TEST(Plot3DWidgetMotionTest, WithTheOptionOffNothingWaitsToSettle) {
    TPlot3DWidget Widget;
    TPlot3D& Plot = *Widget.Plot();
    // Zero turns the coarse drawing off, so the move below is drawn in full and leaves nothing to
    // settle.
    Plot.SetCoarseWhileMoving(0);
    QVector<double> Heights(41 * 41, 0.5);
    Widget.setData(Heights, 41);
    Widget.resize(500, 400);
    Widget.show();
    QApplication::processEvents();
    int Renders = 0;
    QObject::connect(&Widget, &TPlot3DWidget::rendered, [&] { ++Renders; });
    const QPoint Start(250, 200);
    SendMouse(&Widget, QEvent::MouseMove, Start, Qt::NoButton, Qt::NoButton);
    SendMouse(&Widget, QEvent::MouseButtonPress, Start, Qt::LeftButton, Qt::LeftButton);
    SendMouse(&Widget, QEvent::MouseMove, Start + QPoint(30, 10), Qt::NoButton, Qt::LeftButton);
    EXPECT_FALSE(Plot.ViewMoving());
    // Taken after the drag's own drawing: a late settling render would raise the count above it
    // during the wait.
    const int Dragged = Renders;
    QTest::qWait(3 * TPlot3DWidget::SettleDelay);
    EXPECT_EQ(Renders, Dragged);
}

}  // namespace
