// The sample window on the Qt host: its peers, the mouse over the plot, the popup menu, the
// colour selectors and the keyboard's tab order.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include "HostTestSupport.h"
#include "app/uplot3d.h"
#include "qtz/platform/qt/QtWidgetSet.h"
#include "tests/support/PanelTabOrder.h"

using namespace qtz;

namespace {

class TSampleWindowHostTest : public ::testing::Test, protected THostEnvironment {
protected:
    TSampleWindowHostTest() {
        App.CreateForm(Form);
        Form->Show();
        ProcessUntil([&] { return Window() && Window()->isVisible(); });
    }

    QWidget* Window() const { return Host.WidgetOf(Form); }
    QWidget* Plot() const { return Host.WidgetOf(Form->Plot3D1()); }
    template <class TWidget>
    TWidget* WidgetOf(const TControl* Control) const {
        return dynamic_cast<TWidget*>(Host.WidgetOf(Control));
    }
    void Move(QPoint Pos, Qt::MouseButtons Buttons = Qt::NoButton) {
        SendMouse(Plot(), QEvent::MouseMove, Pos, Qt::NoButton, Buttons);
    }

    TForm1* Form = nullptr;
};

TEST_F(TSampleWindowHostTest, TheWindowBuildsAPeerForEachControl) {
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->windowTitle(), "Plot3D Sample Application");
    EXPECT_EQ(Window()->size(), QSize(996, 605));
    int Natives = 0;
    for (int I = 0; I < Form->ComponentCount(); ++I) {
        auto* Control = dynamic_cast<TControl*>(Form->Components(I));
        if (!Control) continue;
        QWidget* W = Host.WidgetOf(Control);
        const bool Windowless =
            dynamic_cast<TGraphicControl*>(Control) && !dynamic_cast<TSpeedButton*>(Control);
        EXPECT_EQ(W == nullptr, Windowless) << Control->Name();
        if (!W) continue;
        const TRect B = Control->BoundsRect();
        EXPECT_EQ(W->geometry(), QRect(B.Left, B.Top, B.Width(), B.Height())) << Control->Name();
        EXPECT_EQ(W->isEnabled(), Control->Enabled()) << Control->Name();
        Natives += dynamic_cast<QScrollBar*>(W) || dynamic_cast<QCheckBox*>(W) ||
                   dynamic_cast<QGroupBox*>(W) || dynamic_cast<QComboBox*>(W) ||
                   dynamic_cast<QAbstractButton*>(W);
    }
    // 7 scroll bars, 6 check boxes, the radio group, 7 selectors and 2 buttons.
    EXPECT_EQ(Natives, 23);
    EXPECT_EQ(Plot()->geometry(), QRect(0, 0, 701, 605));
    EXPECT_EQ(Plot()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(WidgetOf<QComboBox>(Form->CselMid())->isEnabled());
    EXPECT_EQ(WidgetOf<QScrollBar>(Form->ScrBarColorHigh())->value(), 140);
    EXPECT_TRUE(WidgetOf<QCheckBox>(Form->CBoxMesh())->isChecked());
    EXPECT_EQ(WidgetOf<QComboBox>(Form->CSelHigh())->currentIndex(), 11);
}

TEST_F(TSampleWindowHostTest, ALeftDragOverThePlotRotatesItAndUpdatesTheAngleLabels) {
    const QPoint Start(350, 300);
    Move(Start);
    SendMouse(Plot(), QEvent::MouseButtonPress, Start, Qt::LeftButton, Qt::LeftButton);
    Move(Start + QPoint(-70, 60), Qt::LeftButton);
    TPlot3D* P = Form->Plot3D1();
    // 70 pixels of 701 and 60 of 605, as turns of 360 degrees.
    EXPECT_NEAR(P->ViewAngleZ(), 135 + 70 * 360.0 / 701, 1e-9);
    EXPECT_NEAR(P->ViewAngleX(), 66 - 60 * 360.0 / 605, 1e-9);
    EXPECT_EQ(Form->NLabZ()->Value(), P->ViewAngleZ());
    EXPECT_EQ(Form->NLabX()->Value(), P->ViewAngleX());
    EXPECT_EQ(Form->NLabMag()->Value(), 1);
    SendMouse(Plot(), QEvent::MouseButtonRelease, Start, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(Host.OpenMenu(), nullptr);
}

TEST_F(TSampleWindowHostTest, MovingOverTheSurfaceUpdatesTheCellLabels) {
    Move(CellMiddle(Form->Plot3D1(), 20, 20));
    EXPECT_GT(Form->HoverCellX(), 0);
    EXPECT_FALSE(Form->NLabCellX()->Empty());
    EXPECT_EQ(Form->NLabCellX()->Value(), Form->HoverCellX());
    EXPECT_EQ(Form->NLabCellY()->Value(), Form->HoverCellY());
    Move(QPoint(5, 5));
    EXPECT_EQ(Form->HoverCellX(), 0);
    EXPECT_TRUE(Form->NLabCellX()->Empty());
    EXPECT_TRUE(Form->NLabCellY()->Empty());
}

TEST_F(TSampleWindowHostTest, ARightClickOpensTheMenuAndZoomTurnsTheDragIntoZooming) {
    SendMouse(Plot(), QEvent::MouseMove, QPoint(300, 300), Qt::NoButton, Qt::NoButton);
    SendMouse(Plot(), QEvent::MouseButtonPress, QPoint(300, 300), Qt::RightButton, Qt::RightButton);
    SendMouse(Plot(), QEvent::MouseButtonRelease, QPoint(300, 300), Qt::RightButton, Qt::NoButton);
    QMenu* Menu = Host.OpenMenu();
    ASSERT_NE(Menu, nullptr);
    QStringList Captions;
    for (QAction* Action : Menu->actions()) Captions << Action->text();
    EXPECT_EQ(Captions, QStringList({"Rotate", "Pan", "Zoom", "Rotate and Zoom", "Rot X Only",
                                     "Rot Z Only"}));
    for (QAction* Action : Menu->actions()) EXPECT_FALSE(Action->isChecked());
    Menu->actions()[2]->trigger();
    Menu->close();
    EXPECT_EQ(Form->Plot3D1()->MouseAction(), maZoom);

    Move(QPoint(300, 400));
    Move(QPoint(250, 300), Qt::LeftButton);
    const double Want = 1 + (100 - 0.001) * 100 / 605 / 2;
    EXPECT_NEAR(Form->Plot3D1()->Magnification(), Want, 1e-9);
    EXPECT_EQ(Form->Plot3D1()->ViewAngleZ(), 135);
    EXPECT_EQ(Form->NLabMag()->Value(), Form->Plot3D1()->Magnification());
}

TEST_F(TSampleWindowHostTest, ClickingAColourSelectorEntryChangesThePlotsColour) {
    auto* Combo = WidgetOf<QComboBox>(Form->CSelHigh());
    Combo->showPopup();
    QAbstractItemView* List = Combo->view();
    ASSERT_TRUE(ProcessUntil([&] { return List->isVisible(); }));
    const QPoint Red = List->visualRect(List->model()->index(9, 0)).center();  // "clRed"
    SendMouse(List->viewport(), QEvent::MouseMove, Red, Qt::NoButton, Qt::NoButton);
    SendMouse(List->viewport(), QEvent::MouseButtonPress, Red, Qt::LeftButton, Qt::LeftButton);
    SendMouse(List->viewport(), QEvent::MouseButtonRelease, Red, Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(ProcessUntil([&] { return Form->Plot3D1()->ColorHigh() == clRed; }));
    EXPECT_EQ(Combo->currentIndex(), 9);
}

TEST_F(TSampleWindowHostTest, TabOrderFollowsThePanelsList) {
    const std::vector<TWinControl*> Panel = PanelTabOrder(*Form);
    const std::vector<TControl*> Want(Panel.begin(), Panel.end());
    const std::vector<TControl*> Order = TabChain(Host, Host.WidgetOf(Want.front()));
    EXPECT_EQ(Order, Want);
}

TEST_F(TSampleWindowHostTest, TheExitButtonEndsTheProgramsLoop) {
    QTimer::singleShot(0, [&] { WidgetOf<QPushButton>(Form->BButExit())->click(); });
    App.Run();
    EXPECT_TRUE(App.Terminated());
    EXPECT_FALSE(Window()->isVisible());
}

}  // namespace
