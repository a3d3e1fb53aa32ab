// Handlers that delete the plot, or the panel that owns it, while the plot runs them: the plot
// stops where the handler returns and touches nothing of what is gone.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "qtz/platform/ExtCtrls.h"
#include "qtz/plot3d/QTZ_plot3d.h"

using namespace qtz;

namespace {

// Destroys a TPlot3D from inside its own event handlers and checks that the call which fired the
// event still returns. Each test builds a PlotOnPanel, installs a handler around the function from
// Deleter and sets it off with a repaint or a mouse message. The raw pointers may dangle
// afterwards, so the outcome is read through the TLiveness members, and the panel is touched again
// only while its own reports it alive.
enum class TVictim { Plot, Parent };

// A plot on a panel that owns it; a handler deletes one of the two through Delete().
struct PlotOnPanel {
    TPanel* Panel = new TPanel(nullptr);
    TPlot3D* Plot = new TPlot3D(Panel);
    TLiveness PanelLiveness{*Panel};
    TLiveness PlotLiveness{*Plot};

    // Leaves painting suppressed, so a test can install its handler before the first render;
    // SuppressPaint(false) then starts the paint that runs it.
    PlotOnPanel() {
        Panel->SetBounds(0, 0, 300, 200);
        Plot->SuppressPaint(true);
        Plot->SetParent(Panel);
        Plot->SetBounds(10, 10, 200, 150);
        Plot->DataGrid()->Resize(4, 4);
    }
    // Deleting the panel also ends a plot that is still alive, as the panel owns it. Without the
    // check, a panel already deleted by the handler would be deleted twice.
    ~PlotOnPanel() {
        if (PanelLiveness.Alive()) delete Panel;
    }
    // Deletes the victim once; the handler calling it must touch nothing of the plot after.
    std::function<void()> Deleter(TVictim Victim) {
        return [this, Victim] {
            // Deleting the parent ends the plot too, so this one check keeps a repeated call from
            // a second delete for either victim.
            if (!PlotLiveness.Alive()) return;
            if (Victim == TVictim::Plot)
                delete Plot;
            else
                delete Panel;
        };
    }
};

struct PaintEventCase {
    const char* Event;
    TVictim Victim;
};

class PaintHandlerDeletes : public ::testing::TestWithParam<PaintEventCase> {};

TEST_P(PaintHandlerDeletes, ThePaintEndsWhereTheHandlerReturns) {
    PlotOnPanel F;
    const std::function<void()> Delete = F.Deleter(GetParam().Victim);
    const std::string Event = GetParam().Event;
    if (Event == "OnBeforeRenderPolygon")
        F.Plot->OnBeforeRenderPolygon = [Delete](TObject*, TCanvas*&, bool&, int, int, TQuad,
                                                 TColor&) { Delete(); };
    else if (Event == "OnDataRendered")
        F.Plot->OnDataRendered = [Delete](TObject*, TCanvas*&) { Delete(); };
    else
        F.Plot->OnBeforeDrawScaleLabel = [Delete](TObject*, TCanvas*&, TP3ScaleKind, std::string&,
                                                  int, int) { Delete(); };

    F.Plot->SuppressPaint(false);

    // Holds for both victims, since a deleted panel takes its plot along.
    EXPECT_FALSE(F.PlotLiveness.Alive());
    EXPECT_EQ(F.PanelLiveness.Alive(), GetParam().Victim == TVictim::Plot);
    if (F.PanelLiveness.Alive()) {
        // The deleted plot must have left the panel's control list; an entry left there would
        // point at freed memory.
        EXPECT_EQ(F.Panel->ControlCount(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Events, PaintHandlerDeletes,
                         ::testing::Values(PaintEventCase{"OnBeforeRenderPolygon", TVictim::Plot},
                                           PaintEventCase{"OnBeforeRenderPolygon", TVictim::Parent},
                                           PaintEventCase{"OnDataRendered", TVictim::Plot},
                                           PaintEventCase{"OnDataRendered", TVictim::Parent},
                                           PaintEventCase{"OnBeforeDrawScaleLabel", TVictim::Plot},
                                           PaintEventCase{"OnBeforeDrawScaleLabel",
                                                          TVictim::Parent}),
                         [](const auto& Info) {
                             return std::string(Info.param.Event) +
                                    (Info.param.Victim == TVictim::Plot ? "_Plot" : "_Parent");
                         });

class MouseHandlerDeletes : public ::testing::TestWithParam<TMouseActMode> {};

TEST_P(MouseHandlerDeletes, TheDragStepEndsWhereTheHandlerReturns) {
    PlotOnPanel F;
    F.Plot->SuppressPaint(false);
    F.Plot->SetMouseAction(GetParam());
    const std::function<void()> Delete = F.Deleter(TVictim::Plot);
    F.Plot->OnMouseAction = [Delete](TObject*, int&, int&, double&, double&, double&, TShiftState) {
        Delete();
    };
    // No button is down, so this saves the drag start without firing OnMouseAction, as the next
    // check confirms.
    F.Plot->MouseMove(TShiftState{}, 50, 50);
    ASSERT_TRUE(F.PlotLiveness.Alive());

    // With both buttons held, maRotAndZoom takes two steps in one move, a turn and a zoom; the
    // deletion in the first must keep the second from running.
    TWMMouseMove Drag{60, 70, MK_LBUTTON | MK_RBUTTON};
    F.Plot->WMMouseMove(Drag);

    EXPECT_FALSE(F.PlotLiveness.Alive());
}

INSTANTIATE_TEST_SUITE_P(Actions, MouseHandlerDeletes,
                         ::testing::Values(maRotate, maRotXOnly, maRotZOnly, maZoom, maPan,
                                           maRotAndZoom));

TEST(PlotHandlerDeletion, MouseMoveHandlersMayDeleteThePlot) {
    for (bool OverPlotEvent : {false, true}) {
        PlotOnPanel F;
        F.Plot->SuppressPaint(false);
        const std::function<void()> Delete = F.Deleter(TVictim::Plot);
        if (OverPlotEvent)
            F.Plot->OnMouseMoveOverPlot = [Delete](TObject*, bool, TShiftState, int, int) {
                Delete();
            };
        else
            F.Plot->OnMouseMove = [Delete](TObject*, TShiftState, int, int) { Delete(); };
        TWMMouseMove Move{60, 70, 0};
        F.Plot->WMMouseMove(Move);
        EXPECT_FALSE(F.PlotLiveness.Alive()) << "OverPlotEvent " << OverPlotEvent;
    }
}

}  // namespace
