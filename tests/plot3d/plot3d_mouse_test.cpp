// Mouse drags that turn, zoom and shift the view, and the hit test of the cell under the
// pointer.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "app/SamplePlot.h"
#include "qtz/plot3d/QTZ_plot3d.h"

using namespace qtz;

namespace {

// Sends mouse moves to a TPlot3D and checks the angles, zoom and centre they produce, then the
// cell reported under the pointer. A move without a left or right button saves the pointer and the
// view as the drag start, and a move with a button held works out the new view from that snapshot,
// so a drag needs a free move first. Mouse counts the resulting events, and HitTest builds on it
// with a flat grid whose pixel positions are known. The expected numbers rest on a 650 x 500
// control that starts at X angle 60, Z angle 15, zoom 1 and centre (325, 250).
struct Hover {
    bool OverPlot;
    int CellX, CellY;
    friend bool operator==(const Hover&, const Hover&) = default;
};

// A 650 x 500 plot that counts its renders and mouse actions and records every hover report.
struct Mouse : ::testing::Test {
    TPlot3D Plot{nullptr};
    int Renders = 0;
    int Actions = 0;
    std::vector<Hover> Hovers;
    TShiftState LastShift;
    void SetUp() override {
        Plot.OnDataRendered = [this](TObject*, TCanvas*&) { ++Renders; };
        Plot.OnMouseAction = [this](TObject*, int&, int&, double&, double&, double&, TShiftState) {
            ++Actions;
        };
        Plot.OnMouseMoveOverPlot = [this](TObject*, bool OverPlot, TShiftState Shift, int X,
                                          int Y) {
            Hovers.push_back({OverPlot, X, Y});
            LastShift = Shift;
        };
    }
    // Narrows the coordinates to 16 bits, as the message is built here; the tests that go further
    // out call MouseMove directly.
    void Move(int X, int Y, uint32_t Keys = 0) {
        TWMMouseMove Message{static_cast<int16_t>(X), static_cast<int16_t>(Y), Keys};
        Plot.WMMouseMove(Message);
    }
    // A move without buttons saves the drag start, then one move with Keys held.
    void Drag(int FromX, int FromY, int ToX, int ToY, uint32_t Keys = MK_LBUTTON) {
        Move(FromX, FromY);
        Move(ToX, ToY, Keys);
    }
};

// The 3 x 3 grid from straight above: vertices at x = 175, 325, 475 and y = 100, 250, 400.
struct HitTest : Mouse {
    // What the geometric test finds at (X, Y).
    Hover GeometricHit(int X, int Y) const {
        // Starts from no hit in cell (0, 0), which is the result expected for a miss.
        Hover Hit{};
        Hit.OverPlot = Plot.HitTest(X, Y, Hit.CellX, Hit.CellY);
        return Hit;
    }
    // Setting the action to maNone keeps pointer moves from turning the view, and releasing the
    // paint at the end draws the grid with all settings in place.
    void SetUp() override {
        Mouse::SetUp();
        Plot.SuppressPaint(true);
        Plot.SetViewAngleX(0);
        Plot.SetViewAngleZ(0);
        Plot.DataGrid()->Resize(3, 3);
        Plot.SetMouseAction(maNone);
        Plot.SuppressPaint(false);
    }
};

}  // namespace

// --- drags ---

TEST_F(Mouse, RotateFollowsTheDragAcrossAFullTurn) {
    // The full width is one turn: 65 pixels to the left are 65 * 360 / 650 = 36 degrees, so 15
    // becomes 51. Vertically the height is one turn: 100 pixels up are 72 degrees, so 60 becomes
    // 132.
    Drag(300, 200, 235, 200);
    EXPECT_EQ(Plot.ViewAngleZ(), 51);
    Drag(300, 200, 300, 100);
    EXPECT_EQ(Plot.ViewAngleX(), 132);
    Plot.SetViewAngleZ(15);
    Drag(0, 200, 650, 200);
    EXPECT_EQ(Plot.ViewAngleZ(), 15);  // -345, wrapped
    EXPECT_DOUBLE_EQ(Plot.RotMat(1, 1), std::cos(15.0 / 180 * M_PI));
}

TEST_F(Mouse, RotateStepFiresTheActionAndRepaintsOnce) {
    Move(300, 200);
    // Read after the free move, so that only the drag step is counted.
    const int Before = Renders;
    Move(290, 210, MK_LBUTTON);
    EXPECT_EQ(Actions, 1);
    EXPECT_EQ(Renders, Before + 1);
}

TEST_F(Mouse, RotateAboutXOnlyTurnsTheOtherWay) {
    Plot.SetMouseAction(maRotXOnly);
    // Here 100 pixels up subtract 72 degrees: 60 - 72 = -12, which wraps to 348. The 50 pixels
    // sideways are ignored.
    Drag(300, 200, 250, 100);
    EXPECT_EQ(Plot.ViewAngleX(), 348);
    EXPECT_EQ(Plot.ViewAngleZ(), 15);
}

TEST_F(Mouse, RotateAboutZOnlyKeepsTheXAngle) {
    Plot.SetMouseAction(maRotZOnly);
    // Only the 65 pixels sideways count and add 36 degrees; the vertical part leaves X at 60.
    Drag(300, 200, 235, 100);
    EXPECT_EQ(Plot.ViewAngleZ(), 51);
    EXPECT_EQ(Plot.ViewAngleX(), 60);
}

TEST_F(Mouse, ZoomFollowsTheVerticalDragWithinItsBounds) {
    Plot.SetMouseAction(maZoom);
    // Dragging up over the full height adds 99.999 / 2. Half the height gives 1 + 24.99975 =
    // 25.99975; a full height down from 1, or up from 60, passes a bound and stops at 0.001 or
    // 100.
    const struct {
        double Start;
        int FromY, ToY;
        double Expected;
    } Cases[] = {{1, 400, 150, 25.99975}, {1, 0, 500, 0.001}, {60, 500, 0, 100}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Expected);
        Plot.SetMagnification(C.Start);
        const int Before = Renders;
        Drag(10, C.FromY, 10, C.ToY);
        EXPECT_DOUBLE_EQ(Plot.Magnification(), C.Expected);
        EXPECT_EQ(Renders, Before + 1);
    }
}

TEST_F(Mouse, PanShiftsTheCentreWithoutClamping) {
    Plot.SetMouseAction(maPan);
    // The centre moves with the pointer: 325 + 30 = 355 and 250 - 20 = 230. The second drag starts
    // from there and may carry the centre out of the control, to 1005 and 730.
    Drag(100, 100, 130, 80);
    EXPECT_EQ(Plot.CentX(), 355);
    EXPECT_EQ(Plot.CentY(), 230);
    Drag(0, 0, 650, 500);
    EXPECT_EQ(Plot.CentX(), 1005);
    EXPECT_EQ(Plot.CentY(), 730);
}

TEST_F(Mouse, DragActsOnTheBoundsButNotBeyond) {
    Plot.SetMouseAction(maPan);
    const struct {
        int X, Y;
        bool Acts;
    } Cases[] = {{650, 250, true}, {300, 500, true},  {0, 0, true},
                 {-1, 250, false}, {300, 501, false}, {651, 250, false}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.X << ", " << C.Y);
        Plot.SetCentX(325);
        Plot.SetCentY(250);
        const int Before = Actions;
        // The limits are inclusive: x = 650 and y = 500 still act, while one pixel more, or -1,
        // does nothing.
        Drag(300, 250, C.X, C.Y);
        EXPECT_EQ(Actions - Before, C.Acts ? 1 : 0);
        if (!C.Acts) {
            EXPECT_EQ(Plot.CentX(), 325);
        }
    }
}

TEST_F(Mouse, ZoomStopsExactlyAtItsLowerBound) {
    // From these starts, start + (0.001 - start) rounds below 0.001 (the first three) or above
    // it (the rest) in floating point.
    Plot.SetMouseAction(maZoom);
    for (double Start : {1.002, 0.009, 3.7, 1.0, 5.0, 20.0}) {
        SCOPED_TRACE(Start);
        Plot.SetMagnification(Start);
        // A full height down asks for 49.9995 less, which is below the bound from each of these
        // starts. The comparison is exact, so a rounding error in the last digit would fail it.
        Drag(10, 0, 10, 500);
        EXPECT_EQ(Plot.Magnification(), 0.001);
    }
}

TEST_F(Mouse, RotateAndZoomWithBothButtonsActsTwice) {
    Plot.SetMouseAction(maRotAndZoom);
    Move(300, 200);
    const int Before = Renders;
    // Both steps work from the same snapshot: the turn adds 36 and 72 degrees, and the zoom
    // becomes 1 + 9.9999 = 10.9999.
    Move(235, 100, MK_LBUTTON | MK_RBUTTON);
    EXPECT_EQ(Actions, 2);
    EXPECT_EQ(Renders, Before + 2);
    EXPECT_EQ(Plot.ViewAngleZ(), 51);
    EXPECT_EQ(Plot.ViewAngleX(), 132);
    EXPECT_DOUBLE_EQ(Plot.Magnification(), 1 + 99.999 * 100 / 500 / 2);
    // The pointer is back at the drag start, so the zoom change is zero, but the action still
    // fires. Z stays at 51 because the right button alone does not turn the view.
    Move(300, 200, MK_RBUTTON);  // right alone: zoom only
    EXPECT_EQ(Actions, 3);
    EXPECT_EQ(Plot.ViewAngleZ(), 51);
}

TEST_F(Mouse, RightButtonAloneInRotateDoesNothingAndKeepsTheSnapshot) {
    Move(300, 200);
    // The right button holds the snapshot even in a mode where it has no action, so the drag start
    // stays at (300, 200).
    Move(100, 50, MK_RBUTTON);
    EXPECT_EQ(Actions, 0);
    EXPECT_EQ(Plot.DragStartX(), 300);
    EXPECT_EQ(Plot.DragStartY(), 200);
    EXPECT_EQ(Plot.ViewAngleZ(), 15);
    Move(100, 50, MK_MIDDLE);  // the middle button does not hold the snapshot
    EXPECT_EQ(Plot.DragStartX(), 100);
}

TEST_F(Mouse, SnapshotRecordsTheViewAtTheLastFreeMove) {
    Plot.SetMagnification(3);
    Plot.SetCentX(111);
    // Shift is not a button, so the move still counts as free and saves the view.
    Move(12, 34, MK_SHIFT);
    EXPECT_EQ(Plot.DragStartX(), 12);
    EXPECT_EQ(Plot.DragStartY(), 34);
    EXPECT_EQ(Plot.DragStartCentX(), 111);
    EXPECT_EQ(Plot.DragStartCentY(), 250);
    EXPECT_EQ(Plot.DragStartMagnif(), 3);
    EXPECT_EQ(Plot.DragStartAngleX(), 60);
    EXPECT_EQ(Plot.DragStartAngleZ(), 15);
}

TEST_F(Mouse, UnhandledActionsChangeNothingButStillReportTheCell) {
    for (TMouseActMode Action : {maNone, maPanHoriz, maPanVert, maRubberBand, maZoomWind,
                                 maZoomWindPos, maZoomDrag, maDragCrossH, maDragLabel}) {
        SCOPED_TRACE(Action);
        Plot.SetMouseAction(Action);
        Hovers.clear();
        Drag(300, 200, 100, 50, MK_LBUTTON | MK_RBUTTON);
        EXPECT_EQ(Actions, 0);
        EXPECT_EQ(Plot.ViewAngleZ(), 15);
        EXPECT_EQ(Plot.CentX(), 325);
        EXPECT_EQ(Plot.Magnification(), 1);
        // One report comes from the free move and one from the drag.
        EXPECT_EQ(Hovers.size(), 2u);
    }
}

TEST_F(Mouse, ActionHandlerAdjustsTheViewItIsHanded) {
    // The centre, angles and zoom arrive by reference, and what the handler writes becomes the
    // view, even a zoom of 1e6 far above the drag limit of 100.
    Plot.OnMouseAction = [](TObject*, int& CenterX, int&, double& RotXAngle, double&,
                            double& Magnification, TShiftState Shift) {
        EXPECT_TRUE(Shift.Contains(ssLeft));
        EXPECT_TRUE(Shift.Contains(ssCtrl));
        CenterX = 5000;  // no clamp
        RotXAngle = 30;
        Magnification = 1e6;
    };
    Drag(300, 200, 290, 190, MK_LBUTTON | MK_CONTROL);
    EXPECT_EQ(Plot.CentX(), 5000);
    EXPECT_EQ(Plot.ViewAngleX(), 30);
    EXPECT_EQ(Plot.Magnification(), 1e6);
    EXPECT_DOUBLE_EQ(Plot.RotMat(3, 3), std::cos(30.0 / 180 * M_PI));  // shown at once
}

// --- mended faults ---

TEST_F(Mouse, SnapshotFarOutsideWrapsIntoAFullTurn) {
    Plot.MouseMove(TShiftState{}, 30000, -40000);  // accepted although outside
    Plot.MouseMove(TShiftState{ssLeft}, 0, 500);
    // 15 + 30000 * 360 / 650 is about 16630.4, some 46 full turns too many, and wraps to about
    // 70.4. For X, 60 - 29160 = -29100 leaves a remainder of -300, which the added 360 turns into
    // 60.
    const double Z = std::fmod(15 + 30000.0 * 360 / 650, 360);
    const double X = std::fmod(60 + (-40000.0 - 500) * 360 / 500, 360) + 360;
    EXPECT_NEAR(Plot.ViewAngleZ(), Z, 1e-9);
    EXPECT_NEAR(Plot.ViewAngleX(), X, 1e-9);
    EXPECT_GE(Plot.ViewAngleX(), 0);
    EXPECT_LE(Plot.ViewAngleZ(), 360);

    // The distance from here to the next point does not fit in an int, so the drag has to be
    // computed in a wider type to keep the angles in range.
    Plot.MouseMove(TShiftState{}, INT_MIN, INT_MAX);
    Plot.MouseMove(TShiftState{ssLeft}, 650, 0);
    EXPECT_GE(Plot.ViewAngleZ(), 0);
    EXPECT_LE(Plot.ViewAngleZ(), 360);
    EXPECT_GE(Plot.ViewAngleX(), 0);
    EXPECT_LE(Plot.ViewAngleX(), 360);
    Plot.SetMouseAction(maPan);
    // The button is held, so the snapshot is still the one at INT_MIN, INT_MAX with its centre at
    // (325, 250).
    Plot.MouseMove(TShiftState{ssLeft}, 0, 500);
    EXPECT_EQ(Plot.CentX(), INT_MAX);  // 325 + 2^31, saturated
    EXPECT_EQ(Plot.CentY(), 250 + 500 - INT_MAX);
}

TEST_F(Mouse, WrapInsideTheControlIsTheSingleCorrection) {
    // Reference for drags inside the control: a drag there turns by at most 360 degrees, so from a
    // start between 0 and 360 one addition or subtraction is enough. Both comparisons are strict,
    // so exactly 360 stays 360 and does not become 0.
    auto SingleCorrection = [](double Angle) {
        if (Angle > 360) Angle -= 360;
        if (Angle < 0) Angle += 360;
        return Angle;
    };
    Plot.SuppressPaint(true);
    Plot.SetMouseAction(maRotZOnly);
    for (double Start : {0.0, 15.0, 359.9, 360.0})
        for (int FromX : {0, 650})
            for (int ToX = 0; ToX <= 650; ToX += 5) {
                SCOPED_TRACE(testing::Message() << Start << " " << FromX << " -> " << ToX);
                Plot.SetViewAngleZ(Start);
                Plot.MouseMove(TShiftState{}, FromX, 0);
                Plot.MouseMove(TShiftState{ssLeft}, ToX, 0);
                // Compared exactly, so the general wrap must give the same double as the single
                // correction, not just a close one.
                ASSERT_EQ(Plot.ViewAngleZ(), SingleCorrection(Start + (FromX - ToX) * 360 / 650.0));
            }
}

TEST_F(Mouse, EmptyControlDoesNoDragStep) {
    for (TMouseActMode Action : {maRotate, maRotXOnly, maRotZOnly, maZoom, maRotAndZoom, maPan}) {
        SCOPED_TRACE(Action);
        Plot.SetMouseAction(Action);
        // A turn is scaled by 360 over the width or height, so a zero size would divide by zero.
        // The point (0, 0) lies within the bounds of both sizes, which means the bounds check
        // alone would not stop the step.
        for (const TRect Size : {Rect(0, 0, 0, 500), Rect(0, 0, 650, 0)}) {
            Plot.SetBounds(Size.Left, Size.Top, Size.Right, Size.Bottom);
            Drag(0, 0, 0, 0, MK_LBUTTON | MK_RBUTTON);
            EXPECT_EQ(Actions, 0);
            EXPECT_EQ(Plot.ViewAngleX(), 60);
            EXPECT_EQ(Plot.Magnification(), 1);
        }
    }
}

// --- hit test ---

TEST_F(HitTest, FindsTheCellUnderThePointer) {
    // Cell (1, 1) covers x from 175 to 325 and y from 100 to 250. So (176, 101) is just inside it,
    // and (174, 101) is just off the grid.
    const struct {
        int X, Y;
        Hover Expected;
    } Cases[] = {{250, 175, {true, 1, 1}}, {400, 175, {true, 2, 1}}, {250, 350, {true, 1, 2}},
                 {400, 350, {true, 2, 2}}, {10, 10, {false, 0, 0}},  {176, 101, {true, 1, 1}},
                 {174, 101, {false, 0, 0}}};
    for (const auto& C : Cases) {
        Hovers.clear();
        Move(C.X, C.Y, MK_SHIFT);
        ASSERT_EQ(Hovers.size(), 1u);
        EXPECT_EQ(Hovers[0], C.Expected) << C.X << ", " << C.Y;
        EXPECT_TRUE(LastShift.Contains(ssShift));
    }
}

TEST_F(HitTest, SharedEdgeBelongsToCellsOfOneWindingOnly) {
    // Seen from above the corners run one way round: the edge is outside both cells.
    EXPECT_EQ(GeometricHit(325, 175), (Hover{false, 0, 0}));
    // Mirrored they run the other way: both contain it and the later painted wins.
    Plot.SetScaleFactX(-1);
    EXPECT_EQ(GeometricHit(325, 175), (Hover{true, 2, 1}));
    EXPECT_GT(Plot.CellDrawOrder()->Element(2, 1), Plot.CellDrawOrder()->Element(1, 1));
}

TEST_F(HitTest, CellsWithMissingDataAreNeverReported) {
    // Grid point (1, 1) is a corner of cell (1, 1) alone: that cell drops out, while its neighbour
    // (2, 1) keeps four valid corners and is still reported.
    Plot.DataGrid()->SetElement(1, 1, std::numeric_limits<double>::quiet_NaN());
    Plot.Paint();
    Move(250, 175);
    EXPECT_EQ(Hovers.back(), (Hover{false, 0, 0}));
    Move(400, 175);
    EXPECT_EQ(Hovers.back(), (Hover{true, 2, 1}));
}

TEST_F(HitTest, CollapsedCellsCoverOnlyWhereTheyLie) {
    // At the smallest zoom every vertex falls on the centre pixel.
    Plot.SetMagnification(0.001);
    EXPECT_EQ(GeometricHit(10, 10), (Hover{false, 0, 0}));
    // The four cells all lie on this pixel, and the one painted last, (2, 2), is reported.
    EXPECT_EQ(GeometricHit(325, 250), (Hover{true, 2, 2}));
    // Seen edge-on, the flat grid lies on the row y = 250 from x = 175 to 475.
    Plot.SetMagnification(1);
    Plot.SetViewAngleX(90);
    // On the row of the flattened grid but beyond its end at 475, so lying on the line through the
    // edges is not enough for a hit.
    EXPECT_EQ(GeometricHit(600, 250), (Hover{false, 0, 0}));
    // Cells (1, 1) and (1, 2) both cover this point, and the later painted one wins.
    EXPECT_EQ(GeometricHit(250, 250), (Hover{true, 1, 2}));
}

TEST_F(HitTest, ASingleColumnReportsNoCell) {
    // A cell needs two neighbouring columns, so this grid has vertices but no cells.
    Plot.DataGrid()->Resize(1, 3);
    Plot.Paint();
    Move(250, 175);
    EXPECT_EQ(Hovers.back(), (Hover{false, 0, 0}));
}

TEST_F(HitTest, HitTestSeesThePictureOfTheSameMove) {
    Plot.SetMouseAction(maZoom);
    Move(400, 255);
    // Above the unzoomed grid, but over cell (2, 1) once this move has zoomed in 26 times.
    Move(400, 5, MK_LBUTTON);
    EXPECT_DOUBLE_EQ(Plot.Magnification(), 25.99975);
    // Seen from the centre (325, 250), the pointer is 75 right and 245 up; divided by 26 that is
    // about 3 right and 9 up on the unzoomed grid, inside cell (2, 1). A hit test run before the
    // zoom would report a miss.
    EXPECT_EQ(Hovers.back(), (Hover{true, 2, 1}));
}

TEST(Plot3DHitTest, OverlappingCellsReportTheOnePaintedLast) {
    // Seen from the front, rows 1 and 2 fold back over each other onto one rectangle.
    TPlot3D Plot(nullptr);
    Plot.SuppressPaint(true);
    Plot.SetViewAngleX(90);
    Plot.SetViewAngleZ(0);
    Plot.DataGrid()->Resize(2, 3);
    // Raises the middle row to 1 while the outer rows stay at 0, so that from the front both cells
    // span the same height.
    Plot.DataGrid()->SetElement(1, 2, 1);
    Plot.DataGrid()->SetElement(2, 2, 1);
    Plot.SuppressPaint(false);
    int CellX = 0, CellY = 0;
    ASSERT_TRUE(Plot.HitTest(325, 175, CellX, CellY));
    EXPECT_EQ(CellX, 1);
    EXPECT_EQ(CellY, 2);
    EXPECT_EQ(Plot.CellDrawOrder()->Element(1, 1), 1);
    // The higher number is painted later, which is why (1, 2) hides (1, 1) and is the cell
    // reported.
    EXPECT_EQ(Plot.CellDrawOrder()->Element(1, 2), 3);
}

TEST(Plot3DHitTest, CellSpanningThe32BitPlaneIsFoundExactly) {
    // Saturated corners make edges 2^32 pixels long: the cross products need more than 64 bits.
    TPlot3D Plot(nullptr);
    Plot.SuppressPaint(true);
    Plot.SetViewAngleX(0);
    Plot.SetViewAngleZ(0);
    // Drives the projected corners far beyond int, so they stop at INT_MIN and INT_MAX as the
    // checks on the screen matrices show.
    Plot.SetScaleFactX(1e300);
    Plot.SetScaleFactY(1e300);
    Plot.DataGrid()->Resize(2, 2);
    Plot.SuppressPaint(false);
    EXPECT_EQ(Plot.VertexScreenX()->Element(1, 1), INT_MIN);
    EXPECT_EQ(Plot.VertexScreenY()->Element(2, 2), INT_MAX);
    int CellX = 0, CellY = 0;
    // HitTest is called directly and accepts a y above the control; the one cell covers that point
    // as well.
    EXPECT_TRUE(Plot.HitTest(100, -100, CellX, CellY));
    EXPECT_EQ(CellX, 1);
    EXPECT_EQ(CellY, 1);
}
