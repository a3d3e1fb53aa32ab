// The Qt host with a small form of its own: peers, mirroring both ways, input, presentation.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "HostTestSupport.h"
#include "qtz/controls/QTZ_Colsel.h"
#include "qtz/controls/QTZ_NumLab.h"
#include "qtz/platform/Buttons.h"
#include "qtz/platform/Dialogs.h"
#include "qtz/platform/ExtCtrls.h"
#include "qtz/platform/FontEngine.h"
#include "qtz/platform/Forms.h"
#include "qtz/platform/Menus.h"
#include "qtz/platform/StdCtrls.h"
#include "qtz/platform/qt/QtConvert.h"
#include "qtz/platform/qt/QtWidgetSet.h"
#include "qtz/plot3d/QTZ_plot3d.h"

using namespace qtz;

namespace {

// A plot with a panel of one control of each kind beside it.
class THostForm : public TForm {
public:
    // Builds the whole model without any widget; peers come with the first Show, so a test may
    // still change the controls before that. The handlers are attached after the starting values
    // they would react to, which keeps the records below empty until a test acts.
    explicit THostForm(TComponent* AOwner) : TForm(AOwner) {
        SetCaption("Host Test");
        // The frame takes 8 pixels of the width and 28 of the height. Tests that set outer bounds
        // rely on the same difference: 508 x 328 leaves a client area of 500 x 300.
        SetBounds(0, 0, 608, 428);  // client 600 x 400
        TFont FormFont;
        FormFont.SetHeight(-14);
        SetFont(&FormFont);

        Menu = new TPopupMenu(this);
        for (auto [Caption, Mode] : {std::pair{"Rotate", maRotate}, std::pair{"Zoom", maZoom}}) {
            auto* Item = new TMenuItem(this);
            Item->SetCaption(Caption);
            // Plot does not exist yet at this point. The handler holds the form and reads the
            // field when the item is chosen, so the order of creation does no harm.
            Item->OnClick = [this, Mode = Mode](TObject*) { Plot->SetMouseAction(Mode); };
            Menu->Items()->Add(Item);
        }

        Plot = new TPlot3D(this);
        Plot->SetParent(this);
        Plot->SetAlign(alClient);
        Plot->SetCursor(crHandPoint);
        Plot->SetPopupMenu(Menu);
        Plot->DataGrid()->Resize(10, 10);
        // Grid indices run from 1 to 10, and the heights from 0.1 to 10.
        for (int I = 1; I <= 10; ++I)
            for (int J = 1; J <= 10; ++J) Plot->DataGrid()->SetElement(I, J, 0.1 * I * J);
        // AngleLabel is created further down; it is read when the user drags, by which time the
        // constructor is long done. DraggingWithTheLeftButtonRotatesThePlot checks the label to
        // see that this event arrives with the new angle.
        Plot->OnMouseAction = [this](TObject*, int&, int&, double&, double& RotZAngle, double&,
                                     TShiftState) { AngleLabel->SetValue(RotZAngle); };
        Plot->OnMouseMoveOverPlot = [this](TObject*, bool OverPlot, TShiftState Shift, int X,
                                           int Y) {
            Over = OverPlot;
            LastShift = Shift;
            CellX = X;
            CellY = Y;
        };

        Panel = new TPanel(this);
        // The width is what alRight keeps, while the height follows the form. It leaves 600 - 200
        // = 400 pixels for the plot, which fills the rest.
        Panel->SetWidth(200);
        Panel->SetParent(this);
        Panel->SetAlign(alRight);
        // The middle of the 400 x 400 area left to the plot.
        Plot->SetCentX(200);
        Plot->SetCentY(200);

        Bar = Place(new TScrollBar(this), 10, 10, 150, 20);
        Bar->SetMax(360);
        Bar->SetPosition(66);
        // Attached after SetPosition(66), so the list holds just the changes a test causes.
        // UserInputInTheWidgetsReachesTheModel expects exactly one entry.
        Bar->OnChange = [this](TObject*) { BarChanges.push_back(Bar->Position()); };

        Box = Place(new TCheckBox(this), 10, 40, 150, 17);
        Box->SetCaption("Mesh Visible");
        Box->SetChecked(true);
        Box->OnClick = [this](TObject*) { ++BoxClicks; };

        Group = Place(new TRadioGroup(this), 10, 60, 129, 73);
        Group->SetCaption(" Frame Mode ");
        for (const char* Item : {"No Frame", "Wire Frame", "Cube Faces"}) Group->Items()->Add(Item);
        Group->SetItemIndex(2);

        Sel = new TColSel(this);
        Sel->BeginLoading();
        Place(Sel, 10, 140, 109, 22);
        Sel->SetSelColor(clYellow);
        Sel->Loaded();
        // Attached after the starting yellow is set, so the plot's high colour stays as it was
        // until a colour is chosen.
        Sel->OnChange = [this](TObject*) { Plot->SetColorHigh(Sel->SelColor()); };

        AngleLabel = Place(new TNumLab(this), 10, 170, 133, 22);
        Caption = Place(new TLabel(this), 10, 200, 150, 16);
        Caption->SetCaption("Surface Colors");

        Speed = Place(new TSpeedButton(this), 10, 300, 80, 31);
        Speed->SetCaption("Reset");
        Speed->OnClick = [this](TObject*) { Plot->Reset(); };
        Exit = Place(new TBitBtn(this), 100, 300, 90, 31);
        Exit->SetCaption("Exit");
        // An olive ground with a red square in its middle. The icon test reads pixel (10, 10) in
        // the square and (1, 1) in the ground, which takes the colour that is made clear.
        TBitmap Glyph;
        Glyph.SetSize(21, 21);
        Glyph.Canvas()->Brush()->SetColor(clOlive);
        Glyph.Canvas()->FillRect(Rect(0, 0, 21, 21));
        Glyph.Canvas()->Brush()->SetColor(clRed);
        Glyph.Canvas()->FillRect(Rect(5, 5, 16, 16));
        Exit->SetGlyph(&Glyph);
        Exit->OnClick = [this](TObject*) { Close(); };

        // Deliberately not the order of creation.
        Exit->SetTabOrder(0);
        // The bar and the check box get no place of their own and follow in the order they were
        // created. The chain is therefore Exit, Sel, Group, Bar, Box, and the tab tests spell out
        // this order.
        Sel->SetTabOrder(1);
        Group->SetTabOrder(2);
    }

    template <class T>
    T* Place(T* Control, int L, int T_, int W, int H) {
        // The parent is set first, so the bounds are given in the panel's coordinates from the
        // start. Panel must already exist. Returning the control under its own type lets creation,
        // placing and assignment stand in one statement.
        Control->SetParent(Panel);
        Control->SetBounds(L, T_, W, H);
        return Control;
    }

    // Plain pointers to components created with the form as their owner. Deleting one directly
    // does not reset its field, so a test that does so must not use the field again, or must set
    // it to null itself as the destroying tests do with Panel.
    TPopupMenu* Menu;
    TPlot3D* Plot;
    TPanel* Panel;
    TScrollBar* Bar;
    TCheckBox* Box;
    TRadioGroup* Group;
    TColSel* Sel;
    TNumLab* AngleLabel;
    TLabel* Caption;
    TSpeedButton* Speed;
    TBitBtn* Exit;

    // What the handlers saw, for the tests to read.
    std::vector<int> BarChanges;
    int BoxClicks = 0;
    bool Over = false;
    TShiftState LastShift;
    // Starts at -1, which no report in these tests gives: cells count from 1, and 0 is reported
    // when the mouse is off the plot. A test can so tell "not over a cell" from "never called".
    int CellX = -1, CellY = -1;
};

class TQtHostTest : public ::testing::Test, protected THostEnvironment {
protected:
    // The form is created but not shown, so every test decides what to change before the widgets
    // are built. The null initializer of Form runs before this body and does not wipe out what
    // CreateForm stores.
    TQtHostTest() { App.CreateForm(Form); }

    void Show() {
        Form->Show();
        // A failed assertion here leaves Show but not the test that called it, which goes on with
        // its next line.
        ASSERT_TRUE(ProcessUntil([&] { return Window()->isVisible(); }));
        // Being visible does not mean being painted. This turn handles events still waiting, such
        // as the first paint, so that tests reading pixels find them drawn.
        QApplication::processEvents();
    }
    QWidget* Window() const { return Host.WidgetOf(Form); }
    template <class TWidget>
    TWidget* WidgetOf(const TControl* Control) const {
        // Gives null both when the control has no widget and when the widget is of another class,
        // so a check against null also tests the kind of peer.
        return dynamic_cast<TWidget*>(Host.WidgetOf(Control));
    }
    QWidget* PlotWidget() const { return Host.WidgetOf(Form->Plot); }

    THostForm* Form = nullptr;
};

TEST_F(TQtHostTest, ShowingAFormBuildsAPeerOfItsKindForEachControl) {
    // Creating the form makes no peer; the window comes into being with Show.
    EXPECT_EQ(Window(), nullptr);
    Show();
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->isWindow());
    EXPECT_EQ(Window()->windowTitle(), "Host Test");
    EXPECT_EQ(Window()->size(), QSize(600, 400));
    EXPECT_NE(WidgetOf<QScrollBar>(Form->Bar), nullptr);
    EXPECT_NE(WidgetOf<QCheckBox>(Form->Box), nullptr);
    EXPECT_NE(WidgetOf<QGroupBox>(Form->Group), nullptr);
    EXPECT_NE(WidgetOf<QComboBox>(Form->Sel), nullptr);
    EXPECT_NE(WidgetOf<QToolButton>(Form->Speed), nullptr);
    EXPECT_NE(WidgetOf<QPushButton>(Form->Exit), nullptr);
    // Windowless controls draw on the panel's surface.
    EXPECT_EQ(Host.WidgetOf(Form->AngleLabel), nullptr);
    EXPECT_EQ(Host.WidgetOf(Form->Caption), nullptr);
    for (const TControl* C :
         {static_cast<TControl*>(Form->Plot), static_cast<TControl*>(Form->Panel),
          static_cast<TControl*>(Form->Bar), static_cast<TControl*>(Form->Sel),
          static_cast<TControl*>(Form->Speed)}) {
        // Bounds hold edges and QRect takes a size, hence Width and Height. Both are relative to
        // the parent, so they compare directly for the nested controls too.
        const TRect B = C->BoundsRect();
        EXPECT_EQ(Host.WidgetOf(C)->geometry(), QRect(B.Left, B.Top, B.Width(), B.Height()));
        EXPECT_EQ(Host.ControlOf(Host.WidgetOf(C)), C);
    }
    // The hand cursor was set on the plot alone. The arrow on the panel shows that it does not
    // spread to a sibling.
    EXPECT_EQ(PlotWidget()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(Host.WidgetOf(Form->Panel)->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(TQtHostTest, ShowingAFormAgainMirrorsTheControlsAddedOrMovedWhileItWasHidden) {
    Show();
    Form->Hide();
    auto* Extra = Form->Place(new TCheckBox(Form), 10, 250, 150, 17);
    Extra->SetCaption("Extra");
    // Place 0 in the panel's order puts the newcomer ahead of Exit and moves the others back by
    // one.
    Extra->SetTabOrder(0);
    // The bar already has a widget from the first Show. This one has to move to the new parent's
    // widget, not just appear in a different place.
    Form->Bar->SetParent(Form);
    Show();
    auto* Added = WidgetOf<QCheckBox>(Extra);
    ASSERT_NE(Added, nullptr);
    EXPECT_EQ(Added->parentWidget(), Host.WidgetOf(Form->Panel));
    EXPECT_EQ(Added->geometry(), QRect(10, 250, 150, 17));
    EXPECT_EQ(Added->text(), "Extra");
    EXPECT_TRUE(Added->isVisible());
    EXPECT_EQ(Host.WidgetOf(Form->Bar)->parentWidget(), Window());
    EXPECT_TRUE(Host.WidgetOf(Form->Bar)->isVisible());
    // The panel's controls come first with Extra in front, then the bar, which is now a child of
    // the form and has left the panel's order.
    const std::vector<TControl*> Want{Extra,       Form->Exit, Form->Sel,
                                      Form->Group, Form->Box,  Form->Bar};
    EXPECT_EQ(TabChain(Host, Added), Want);
}

TEST_F(TQtHostTest, AControlWhoseWidgetWentWithItsFormerParentGetsANewOneWhenShownAgain) {
    // The group gets a panel of its own before the first Show, so its widget is created inside
    // that panel's widget and goes with it.
    auto* Inner = Form->Place(new TPanel(Form), 0, 250, 200, 80);
    Form->Group->SetParent(Inner);
    Show();
    delete Inner;  // the radio group stays, without a parent and without a widget
    EXPECT_EQ(Host.WidgetOf(Form->Group), nullptr);
    Form->Group->SetParent(Form->Panel);
    // The keyboard's walk passes it by until then.
    QKeyEvent Tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // At this moment the group is back in the panel's tab order but has no widget. The key sends
    // the walk past such a control, which it has to step over.
    QApplication::sendEvent(Host.WidgetOf(Form->Bar), &Tab);
    // Showing the form again is what creates the missing widget, with its three radio buttons.
    Form->Hide();
    Show();
    auto* Group = WidgetOf<QGroupBox>(Form->Group);
    ASSERT_NE(Group, nullptr);
    EXPECT_EQ(Group->parentWidget(), Host.WidgetOf(Form->Panel));
    EXPECT_TRUE(Group->isVisible());
    EXPECT_EQ(Group->findChildren<QRadioButton*>().size(), 3);
}

TEST_F(TQtHostTest, ModelChangesShowInTheWidgets) {
    Show();
    Form->Bar->SetPosition(200);
    EXPECT_EQ(WidgetOf<QScrollBar>(Form->Bar)->value(), 200);
    EXPECT_EQ(WidgetOf<QScrollBar>(Form->Bar)->maximum(), 360);
    Form->Box->SetChecked(false);
    EXPECT_FALSE(WidgetOf<QCheckBox>(Form->Box)->isChecked());
    Form->Box->SetCaption("Grid");
    EXPECT_EQ(WidgetOf<QCheckBox>(Form->Box)->text(), "Grid");
    Form->Group->SetItemIndex(0);
    // findChildren lists the buttons in the order they were added, which is the order of the
    // items, so Buttons[I] belongs to item I.
    const auto Buttons = WidgetOf<QGroupBox>(Form->Group)->findChildren<QRadioButton*>();
    ASSERT_EQ(Buttons.size(), 3);
    EXPECT_TRUE(Buttons[0]->isChecked());
    EXPECT_FALSE(Buttons[2]->isChecked());
    EXPECT_EQ(Buttons[1]->text(), "Wire Frame");
    Form->Sel->SetSelColor(clRed);
    // Widget indices count from 0, so red is the tenth of the twenty entries. The combo test finds
    // the same row in the open list.
    EXPECT_EQ(WidgetOf<QComboBox>(Form->Sel)->currentIndex(), 9);
    EXPECT_EQ(WidgetOf<QComboBox>(Form->Sel)->count(), 20);
    Form->Sel->SetEnabled(false);
    EXPECT_FALSE(WidgetOf<QComboBox>(Form->Sel)->isEnabled());
    Form->Exit->SetVisible(false);
    EXPECT_FALSE(WidgetOf<QPushButton>(Form->Exit)->isVisible());
    Form->Bar->SetBounds(20, 12, 100, 18);
    EXPECT_EQ(WidgetOf<QScrollBar>(Form->Bar)->geometry(), QRect(20, 12, 100, 18));
    // The client area becomes 500 x 300. The panel keeps its 200 pixels, and the plot is left with
    // 300 x 300, as checked last.
    Form->SetBounds(50, 60, 508, 328);  // the window's outer place and size
    EXPECT_EQ(Window()->pos(), QPoint(50, 60));
    EXPECT_EQ(Window()->size(), QSize(500, 300));
    EXPECT_EQ(Form->Plot->BoundsRect(), Rect(0, 0, 300, 300));
}

TEST_F(TQtHostTest, UserInputInTheWidgetsReachesTheModel) {
    Show();
    WidgetOf<QScrollBar>(Form->Bar)->setValue(120);  // as a drag of the thumb does
    EXPECT_EQ(Form->Bar->Position(), 120);
    // One entry, not two: handing the value back to the widget must not come round as a second
    // change.
    EXPECT_EQ(Form->BarChanges, std::vector<int>{120});

    WidgetOf<QCheckBox>(Form->Box)->click();
    EXPECT_FALSE(Form->Box->Checked());
    EXPECT_EQ(Form->BoxClicks, 1);

    const auto Buttons = WidgetOf<QGroupBox>(Form->Group)->findChildren<QRadioButton*>();
    int GroupClicks = 0;
    // Attached here rather than in the form, after Show, so that building the buttons cannot count
    // as a click.
    Form->Group->OnClick = [&](TObject*) { ++GroupClicks; };
    Buttons[1]->click();
    // Qt delivers this click as well, but the item is already chosen, so neither the index nor the
    // count of one may change.
    Buttons[1]->click();  // the checked item stays checked
    EXPECT_EQ(Form->Group->ItemIndex(), 1);
    EXPECT_EQ(GroupClicks, 1);
    EXPECT_TRUE(Buttons[1]->isChecked());
    EXPECT_FALSE(Buttons[2]->isChecked());

    // Any angle that differs from the one Reset restores will do; the check is that the click on
    // Speed took it away again.
    Form->Plot->SetViewAngleZ(10);
    WidgetOf<QToolButton>(Form->Speed)->click();
    EXPECT_NE(Form->Plot->ViewAngleZ(), 10);
}

TEST_F(TQtHostTest, AWidgetThatTheModelOverrulesFollowsTheModel) {
    // By the time this runs, Qt has already switched its box off. The model goes back to checked
    // inside the reaction, and the widget has to be brought back into line, or it would show the
    // opposite of the model.
    Form->Box->OnClick = [&](TObject*) { Form->Box->SetChecked(true); };
    Show();
    WidgetOf<QCheckBox>(Form->Box)->click();
    EXPECT_TRUE(Form->Box->Checked());
    EXPECT_TRUE(WidgetOf<QCheckBox>(Form->Box)->isChecked());
}

TEST_F(TQtHostTest, ASynchronousRepaintIsOnTheScreenAtOnce) {
    // Without a frame, the pixel near the corner shows the background colour.
    Form->Plot->SetFrameStyle(fsNone);
    Show();
    const QPoint Corner = PlotWidget()->mapTo(Window(), QPoint(3, 3));
    EXPECT_EQ(ScreenPixel(Window(), Corner), ToQColor(Form->Plot->ColorBakGnd()));
    // No event is processed between the setter and the reading of the pixel, so a repaint merely
    // queued would fail here.
    Form->Plot->SetColorBakGnd(clRed);  // the setter repaints
    EXPECT_EQ(ScreenPixel(Window(), Corner), QColor(Qt::red));
    // clLime is full green without red or blue, the same colour as Qt::green.
    Form->Plot->SetColorBakGnd(clLime);
    Form->Plot->Repaint();
    EXPECT_EQ(ScreenPixel(Window(), Corner), QColor(Qt::green));
}

TEST_F(TQtHostTest, AnInvalidatedControlIsRepaintedByTheEventLoop) {
    Show();
    Form->Panel->SetColor(clRed);  // asks for a repaint soon
    // The point lies near the bottom right of the 200 x 400 panel, below and beside its controls.
    // It still has the old colour here because the change merely asks for a repaint, unlike the
    // plot's setter in the test above.
    EXPECT_NE(Form->Panel->Surface()->Canvas()->Pixels(190, 390), clRed);
    EXPECT_TRUE(
        ProcessUntil([&] { return Form->Panel->Surface()->Canvas()->Pixels(190, 390) == clRed; }));
    const QPoint P = Host.WidgetOf(Form->Panel)->mapTo(Window(), QPoint(190, 390));
    EXPECT_EQ(ScreenPixel(Window(), P), QColor(Qt::red));
}

TEST_F(TQtHostTest, DraggingWithTheLeftButtonRotatesThePlot) {
    Show();
    QWidget* W = PlotWidget();
    const double StartZ = Form->Plot->ViewAngleZ();
    // A move without a button first puts the mouse at the start of the drag, so the distance
    // covered is exactly the 40 pixels of the next move.
    SendMouse(W, QEvent::MouseMove, QPoint(200, 200), Qt::NoButton, Qt::NoButton);
    SendMouse(W, QEvent::MouseButtonPress, QPoint(200, 200), Qt::LeftButton, Qt::LeftButton);
    SendMouse(W, QEvent::MouseMove, QPoint(160, 200), Qt::NoButton, Qt::LeftButton);
    // 40 pixels to the left on a 400-pixel-wide plot: 36 degrees.
    EXPECT_DOUBLE_EQ(Form->Plot->ViewAngleZ(), StartZ + 36);
    EXPECT_DOUBLE_EQ(Form->AngleLabel->Value(), StartZ + 36);
    SendMouse(W, QEvent::MouseButtonRelease, QPoint(160, 200), Qt::LeftButton, Qt::NoButton);
    // The menu belongs to the right button; a left drag must end without it.
    EXPECT_EQ(Host.OpenMenu(), nullptr);
}

TEST_F(TQtHostTest, MovingTheMouseReportsTheCellWithTheKeysHeld) {
    Show();
    // A cell low enough to lie inside the control.
    const QPoint Middle = CellMiddle(Form->Plot, 2, 2);
    SendMouse(PlotWidget(), QEvent::MouseMove, Middle, Qt::NoButton, Qt::NoButton,
              Qt::ShiftModifier);
    EXPECT_TRUE(Form->Over);
    // Cells count from 1, so 1 or more means a real cell, while the point outside the plot below
    // reports 0.
    EXPECT_GE(Form->CellX, 1);
    EXPECT_GE(Form->CellY, 1);
    EXPECT_TRUE(Form->LastShift.Contains(ssShift));
    EXPECT_FALSE(Form->LastShift.Contains(ssLeft));
    // No press was sent. The buttons held come with the move itself, and that is where ssLeft has
    // to come from.
    SendMouse(PlotWidget(), QEvent::MouseMove, QPoint(2, 2), Qt::NoButton, Qt::LeftButton);
    EXPECT_FALSE(Form->Over);
    EXPECT_EQ(Form->CellX, 0);
    EXPECT_TRUE(Form->LastShift.Contains(ssLeft));
}

TEST_F(TQtHostTest, TheMouseMessageCarriesPositionsBeyondSixteenBitsAtItsEdgesWithAllKeys) {
    Show();
    TShiftState Shift;
    QPoint Reached;
    Form->Panel->OnMouseMove = [&](TObject*, TShiftState S, int X, int Y) {
        Shift = S;
        Reached = QPoint(X, Y);
    };
    const struct {
        QPoint Sent, Want;
    } Cases[] = {
        {{5, 7}, {5, 7}},
        {{32767, -32768}, {32767, -32768}},
        {{40000, -40000}, {32767, -32768}},  // a drag held far beyond the window
        {{-70000, 70000}, {-32768, 32767}},
    };
    // Positions travel as signed 16-bit numbers, from -32768 to 32767, and are held at the nearer
    // edge. If the high bits were just cut off, 40000 would arrive as 40000 - 65536 = -25536 and a
    // drag to the right would jump to the left.
    for (const auto& C : Cases) {
        SendMouse(Host.WidgetOf(Form->Panel), QEvent::MouseMove, C.Sent, Qt::NoButton,
                  Qt::LeftButton | Qt::RightButton | Qt::MiddleButton,
                  Qt::ShiftModifier | Qt::ControlModifier);
        EXPECT_EQ(Reached, C.Want) << C.Sent.x() << ", " << C.Sent.y();
    }
    // The extra parentheses keep the macro from taking the commas inside the braces as separators
    // of its arguments.
    EXPECT_EQ(Shift, (TShiftState{ssShift, ssCtrl, ssLeft, ssRight, ssMiddle}));
}

TEST_F(TQtHostTest, RightClickOpensThePopupMenuWhoseChoiceChangesTheDrag) {
    Show();
    QWidget* W = PlotWidget();
    Click(W, QPoint(100, 100), Qt::RightButton);
    QMenu* Menu = Host.OpenMenu();
    ASSERT_NE(Menu, nullptr);
    EXPECT_TRUE(Menu->isVisible());
    // The menu opens under the mouse, so the point in the plot is converted to screen coordinates
    // for the comparison.
    EXPECT_EQ(Menu->pos(), W->mapToGlobal(QPoint(100, 100)));
    const auto Actions = Menu->actions();
    ASSERT_EQ(Actions.size(), 2);
    EXPECT_EQ(Actions[1]->text(), "Zoom");
    Actions[1]->trigger();
    EXPECT_EQ(Form->Plot->MouseAction(), maZoom);
    Menu->close();

    const double Angle = Form->Plot->ViewAngleZ();
    SendMouse(W, QEvent::MouseMove, QPoint(200, 300), Qt::NoButton, Qt::NoButton);
    // The move goes 100 pixels up and also 50 to the left. In the rotating mode the sideways part
    // would turn the plot, so the unchanged angle shows that the menu's choice took effect.
    SendMouse(W, QEvent::MouseMove, QPoint(150, 100), Qt::NoButton, Qt::LeftButton);
    EXPECT_GT(Form->Plot->Magnification(), 1);
    EXPECT_EQ(Form->Plot->ViewAngleZ(), Angle);
}

TEST_F(TQtHostTest, APopupMenuDestroyedWhileOpenClosesItsQtMenuAndChoosesNothing) {
    Show();
    Click(PlotWidget(), QPoint(100, 100), Qt::RightButton);
    // A QPointer turns null by itself when its object goes. That lets the test tell a Qt menu that
    // is merely closed from one that is destroyed.
    const QPointer<QMenu> Menu = Host.OpenMenu();
    ASSERT_NE(Menu, nullptr);
    const QPointer<QAction> Zoom = Menu->actions()[1];
    // The plot lets go of the menu before it is deleted, so it is not left pointing at it.
    Form->Plot->SetPopupMenu(nullptr);
    delete Form->Menu;
    // The host forgets the menu at once, although the Qt object lives on until the event loop runs
    // again.
    EXPECT_EQ(Host.OpenMenu(), nullptr);
    ASSERT_FALSE(Zoom.isNull());  // until Qt's next turn
    // The menu item behind this action is already gone. Choosing it must reach nothing, and the
    // mouse action stays at rotating.
    Zoom->trigger();
    EXPECT_EQ(Form->Plot->MouseAction(), maRotate);
    EXPECT_TRUE(ProcessUntil([&] { return Menu.isNull(); }));
}

TEST_F(TQtHostTest, ARightDragZoomsBeforeTheMenuOpensOnRelease) {
    Form->Plot->SetMouseAction(maRotAndZoom);
    Show();
    QWidget* W = PlotWidget();
    SendMouse(W, QEvent::MouseMove, QPoint(200, 300), Qt::NoButton, Qt::NoButton);
    SendMouse(W, QEvent::MouseButtonPress, QPoint(200, 300), Qt::RightButton, Qt::RightButton);
    SendMouse(W, QEvent::MouseMove, QPoint(200, 200), Qt::NoButton, Qt::RightButton);
    EXPECT_GT(Form->Plot->Magnification(), 1);
    // Neither the press nor the drag may open the menu, as it would take the mouse away in the
    // middle of the zoom.
    EXPECT_EQ(Host.OpenMenu(), nullptr);
    SendMouse(W, QEvent::MouseButtonRelease, QPoint(200, 200), Qt::RightButton, Qt::NoButton);
    EXPECT_NE(Host.OpenMenu(), nullptr);
}

TEST_F(TQtHostTest, WhatAReactionRaisesIsReportedAndNeverThrownIntoQt) {
    Show();
    // Each case installs a handler that throws, sends the input that reaches it and names the text
    // expected on the error output. The cases that throw a number reach the path for exceptions
    // that do not derive from std::exception and so carry no message.
    const struct {
        const char* Input;
        std::function<void()> Send;
        const char* Report;
    } Cases[] = {
        {"a click on a native control",
         [&] {
             Form->Box->OnClick = [](TObject*) { throw std::runtime_error("box handler failed"); };
             WidgetOf<QCheckBox>(Form->Box)->click();
         },
         "box handler failed"},
        {"a move over a surface",
         [&] {
             Form->Plot->OnMouseMove = [](TObject*, TShiftState, int, int) { throw 42; };
             SendMouse(PlotWidget(), QEvent::MouseMove, QPoint(100, 100), Qt::NoButton,
                       Qt::NoButton);
             // Taken off again, so that later mouse moves over the plot, as in the next case, do
             // not throw a second time.
             Form->Plot->OnMouseMove = nullptr;
         },
         "not a standard exception"},
        {"a choice from the popup menu",
         [&] {
             Form->Menu->Items()->Items(0)->OnClick = [](TObject*) { throw 7; };
             Click(PlotWidget(), QPoint(100, 100), Qt::RightButton);
             Host.OpenMenu()->actions()[0]->trigger();
         },
         "not a standard exception"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Input);
        // Captured for each case on its own, so the report of one cannot satisfy the check of the
        // next.
        testing::internal::CaptureStderr();
        EXPECT_NO_THROW(C.Send());
        EXPECT_NE(testing::internal::GetCapturedStderr().find(C.Report), std::string::npos);
    }
    // The widget still shows what the model holds.
    EXPECT_EQ(WidgetOf<QCheckBox>(Form->Box)->isChecked(), Form->Box->Checked());
}

// A pixel of Colour inside R of Image.
bool HasPixel(const QImage& Image, const QRect& R, const QColor& Colour) {
    // QRect's bottom and right are the last row and column inside it, hence <= in both loops. The
    // colour must match exactly, so a pixel blended at the edge of a shape does not count. R has
    // to lie within the image.
    for (int Y = R.top(); Y <= R.bottom(); ++Y)
        for (int X = R.left(); X <= R.right(); ++X)
            if (Image.pixelColor(X, Y) == Colour) return true;
    return false;
}

TEST_F(TQtHostTest, ComboEntriesAreDrawnByTheControlInTheBoxAndTheList) {
    Show();
    auto* Combo = WidgetOf<QComboBox>(Form->Sel);
    const QImage Closed = Combo->grab().toImage();
    // Yellow is the colour chosen in the form's constructor, looked for at the left end of the
    // box.
    EXPECT_TRUE(HasPixel(Closed, QRect(0, 0, 40, 22), QColor(Qt::yellow)));
    EXPECT_FALSE(HasPixel(Closed, QRect(0, 0, 109, 22), QColor(Qt::red)));

    int DropDowns = 0;
    Form->Sel->OnDropDown = [&](TObject*) { ++DropDowns; };
    // Opening Qt's list has to tell the model too: the drop-down event comes once, and DroppedDown
    // holds until an entry is chosen.
    Combo->showPopup();
    EXPECT_EQ(DropDowns, 1);
    EXPECT_TRUE(Form->Sel->DroppedDown());
    QAbstractItemView* List = Combo->view();
    ASSERT_TRUE(ProcessUntil([&] { return List->isVisible(); }));
    const QRect Red = List->visualRect(List->model()->index(9, 0));  // entry 10, clRed
    EXPECT_EQ(Red.height(), Form->Sel->ItemHeight());
    const QImage Open = List->viewport()->grab().toImage();
    // The search covers the left half of the row, where the entry's patch of colour is drawn.
    EXPECT_TRUE(HasPixel(Open, Red.adjusted(0, 0, -Red.width() / 2, 0), QColor(Qt::red)));

    // Choosing the entry with the mouse.
    SendMouse(List->viewport(), QEvent::MouseMove, Red.center(), Qt::NoButton, Qt::NoButton);
    SendMouse(List->viewport(), QEvent::MouseButtonPress, Red.center(), Qt::LeftButton,
              Qt::LeftButton);
    SendMouse(List->viewport(), QEvent::MouseButtonRelease, Red.center(), Qt::LeftButton,
              Qt::NoButton);
    // The choice passes through the whole chain: Qt's list, the selector's own colour, its
    // OnChange and from there the plot. The event loop runs until the last of these has happened.
    EXPECT_TRUE(ProcessUntil([&] { return Form->Plot->ColorHigh() == clRed; }));
    EXPECT_EQ(Form->Sel->SelColor(), clRed);
    EXPECT_FALSE(Form->Sel->DroppedDown());
}

TEST_F(TQtHostTest, TheClosedBoxShowsItsEntrySelectedOnlyWhileItHasTheFocus) {
    // A plain combo box with one entry of text, so no colour patch can be mistaken for the
    // highlight.
    auto* Plain = Form->Place(new TCustomComboBox(Form), 10, 230, 120, 22);
    Plain->Items()->Add("First");
    Plain->SetItemIndex(0);
    Show();
    auto* Combo = WidgetOf<QComboBox>(Plain);
    const QColor Highlight = ToQColor(clHighlight);
    // The rectangle stays 4 pixels inside the edge, so a highlight in the widget's border is not
    // taken for a selected entry.
    EXPECT_FALSE(HasPixel(Combo->grab().toImage(), QRect(4, 4, 40, 14), Highlight));
    Combo->setFocus();
    ASSERT_TRUE(Combo->hasFocus());
    EXPECT_TRUE(HasPixel(Combo->grab().toImage(), QRect(4, 4, 40, 14), Highlight));
}

TEST_F(TQtHostTest, TheColourDialogIsQtsOwn) {
    TColorDialog Dialog(nullptr);
    Dialog.SetColor(clNavy);
    struct TCase {
        bool Accept;
        bool WantExecuted;
        TColor WantColor;
    };
    // TColor keeps blue in the high byte and red in the low one. 0x123456 is therefore red 0x56,
    // green 0x34, blue 0x12, the same colour that the timer sets as QColor(0x56, 0x34, 0x12).
    for (const TCase& C : {TCase{true, true, 0x123456}, TCase{false, false, clNavy}}) {
        // The accepted case leaves its own colour behind, so each case starts again from navy.
        Dialog.SetColor(clNavy);
        QColor Initial;
        // Execute does not return until the dialog closes. The timer is set beforehand and fires
        // inside the dialog's own event loop, where it acts as the user and must close the dialog
        // for the test to go on.
        QTimer::singleShot(0, [&] {
            auto* Shown = dynamic_cast<QColorDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(Shown, nullptr);
            Initial = Shown->currentColor();
            Shown->setCurrentColor(QColor(0x56, 0x34, 0x12));
            if (C.Accept)
                Shown->accept();
            else
                Shown->reject();
        });
        EXPECT_EQ(Dialog.Execute(), C.WantExecuted);
        EXPECT_EQ(Initial, QColor(0, 0, 0x80));
        // A rejected dialog keeps the old colour, even though another one was picked in it before.
        EXPECT_EQ(Dialog.Color(), C.WantColor);
    }
}

TEST_F(TQtHostTest, PaletteAndFontsComeFromThePlatform) {
    Show();
    const QPalette P = QApplication::palette();
    EXPECT_EQ(P.color(QPalette::Window), ToQColor(clBtnFace));
    EXPECT_EQ(P.color(QPalette::Base), ToQColor(clWindow));
    EXPECT_EQ(P.color(QPalette::Highlight), ToQColor(clHighlight));
    const QFont Font = WidgetOf<QCheckBox>(Form->Box)->font();
    // The form's font height is -14. A negative height gives the size of the characters in pixels,
    // hence 14.
    EXPECT_EQ(Font.pixelSize(), 14);
    // The form's classic UI face: native texts are drawn in the face the drawn ones resolve to.
    ASSERT_EQ(Form->Font()->Name(), "MS Sans Serif");
    const std::string Resolved =
        TFontEngine::FamilyName(TFontEngine::Instance().SizedFace(Form->Font()->Request()));
    EXPECT_EQ(Resolved, "Liberation Sans Narrow");
    EXPECT_EQ(QFontInfo(Font).family().toStdString(), Resolved);
}

TEST_F(TQtHostTest, TabOrderFollowsTheModel) {
    Show();
    // The focusable widgets from the first of the panel's chain, as controls.
    const std::vector<TControl*> Order = TabChain(Host, WidgetOf<QPushButton>(Form->Exit));
    const std::vector<TControl*> Want{Form->Exit, Form->Sel, Form->Group, Form->Bar, Form->Box};
    EXPECT_EQ(Order, Want);
}

TEST_F(TQtHostTest, TabOrderChangedWhileShownHoldsFromTheNextTab) {
    Show();
    Form->Bar->SetTabOrder(0);
    // Exit keeps its place in the order but is no longer stopped at, so the Tab from the bar has
    // to skip it and reach the selector.
    Form->Exit->SetTabStop(false);
    QWidget* Start = WidgetOf<QScrollBar>(Form->Bar);
    Start->setFocus();
    QKeyEvent Tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // The changes above were made while the widgets were shown. The new order has to be in force
    // by the time this very key is handled.
    QApplication::sendEvent(Start, &Tab);
    EXPECT_EQ(Host.ControlOf(QApplication::focusWidget()), Form->Sel);
    const std::vector<TControl*> Want{Form->Bar, Form->Sel, Form->Group, Form->Box};
    EXPECT_EQ(TabChain(Host, Start), Want);
}

TEST_F(TQtHostTest, TheFocusMovingByTabOrByClickExitsTheOldControlBeforeEnteringTheNew) {
    Show();
    std::vector<std::string> Log;
    for (auto [C, Name] : {std::pair<TWinControl*, const char*>{Form->Exit, "exit button"},
                           {Form->Sel, "selector"},
                           {Form->Bar, "bar"}}) {
        // Captured by copy, as older compilers cannot capture a structured binding.
        C->OnEnter = [&Log, Of = Name](TObject*) { Log.push_back(std::string("enter ") + Of); };
        C->OnExit = [&Log, Of = Name](TObject*) { Log.push_back(std::string("exit ") + Of); };
    }
    // A widget has the keyboard focus only in the active window, so the window is activated before
    // the focus is waited for.
    Window()->activateWindow();
    QWidget* Start = WidgetOf<QPushButton>(Form->Exit);
    Start->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(ProcessUntil([&] { return Start->hasFocus(); }));
    EXPECT_EQ(Form->ActiveControl(), Form->Exit);
    // Drops what putting the focus on the start button logged, so the log holds the two moves that
    // follow.
    Log.clear();
    QKeyEvent Tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(Start, &Tab);
    WidgetOf<QScrollBar>(Form->Bar)->setFocus(Qt::MouseFocusReason);
    // The result is not checked here. If the events fail to come, the comparison below shows which
    // ones are missing.
    ProcessUntil([&] { return Log.size() >= 4; });
    // Both ways of moving the focus give the same pairs: the control left hears of it before the
    // one entered.
    EXPECT_EQ(Log, (std::vector<std::string>{"exit exit button", "enter selector", "exit selector",
                                             "enter bar"}));
    EXPECT_EQ(Form->ActiveControl(), Form->Bar);
}

TEST_F(TQtHostTest, FocusSetInTheModelMovesQtsFocusAndAKeyHandlerMayMoveItOn) {
    Show();
    Window()->activateWindow();
    Form->Exit->SetFocus();
    ASSERT_TRUE(ProcessUntil([&] { return WidgetOf<QPushButton>(Form->Exit)->hasFocus(); }));
    Form->Plot->SetTabStop(true);
    // The focus moves while Qt is still delivering the key to the plot, so the change has to
    // survive the rest of that delivery.
    Form->Plot->OnKeyDown = [this](TObject*, uint16_t& Key, TShiftState) {
        if (Key == VK_RETURN) Form->Sel->SetFocus();
    };
    Form->Plot->SetFocus();
    ASSERT_TRUE(ProcessUntil([&] { return PlotWidget()->hasFocus(); }));
    QKeyEvent Return(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(PlotWidget(), &Return);
    EXPECT_TRUE(
        ProcessUntil([&] { return Host.ControlOf(QApplication::focusWidget()) == Form->Sel; }));
    EXPECT_EQ(Form->ActiveControl(), Form->Sel);
}

TEST_F(TQtHostTest, KeyAndWheelHandlersThatDeleteTheFocusedPlotAreSafe) {
    for (const QEvent::Type Type : {QEvent::KeyPress, QEvent::KeyRelease, QEvent::Wheel}) {
        Show();
        TPlot3D* Plot = Form->Plot;
        // Watches the plot without owning it, so its destruction can be checked without touching
        // the freed object.
        const TLiveness Alive(*Plot);
        Plot->SetFocus();
        // The plot's address is copied into every handler. The delete also destroys the handler
        // that is running, so nothing may be read from it afterwards.
        auto Delete = [Plot] { delete Plot; };
        Plot->OnKeyDown = [Delete](TObject*, uint16_t&, TShiftState) { Delete(); };
        Plot->OnKeyUp = [Delete](TObject*, uint16_t&, TShiftState) { Delete(); };
        Plot->OnMouseWheel = [Delete](TObject*, TShiftState, int, TPoint, bool&) { Delete(); };
        QWidget* Widget = PlotWidget();
        if (Type == QEvent::Wheel) {
            // An angle of 120 is one notch of an ordinary wheel.
            QWheelEvent Wheel(QPointF(50, 50), Widget->mapToGlobal(QPointF(50, 50)), QPoint(),
                              QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                              false);
            QApplication::sendEvent(Widget, &Wheel);
        } else {
            QKeyEvent Key(Type, Qt::Key_A, Qt::NoModifier, "a");
            QApplication::sendEvent(Widget, &Key);
        }
        EXPECT_FALSE(Alive.Alive());
        // Lets whatever Qt still had queued for the plot's widget run, which must not reach the
        // deleted control.
        QApplication::processEvents();
        // The focus went on to a living control, where Qt's focus is.
        ASSERT_NE(Form->ActiveControl(), nullptr);
        EXPECT_NE(Form->ActiveControl(), static_cast<TControl*>(Plot));
        EXPECT_EQ(static_cast<TControl*>(Form->ActiveControl()),
                  Host.ControlOf(QApplication::focusWidget()));
        // A fresh form for the next kind of event.
        delete Form;
        // Stores the new form in the same field, so the next round starts with a living plot.
        App.CreateForm(Form);
    }
}

TEST_F(TQtHostTest, ResizingTheWindowRelaysAndRepaintsTheForm) {
    // A red frame marks the plot's edge. After the resize its last column is 299, and red there
    // shows that the surface was drawn anew at the new size.
    Form->Plot->SetFrameStyle(fsSimple);
    Form->Plot->SetColorFrame(clRed);
    Show();
    // QWidget::resize gives the size without the window's frame, so these numbers are the client
    // size directly. The 200 pixels of the panel leave 300 for the plot.
    Window()->resize(500, 300);
    EXPECT_EQ(Form->ClientWidth(), 500);
    EXPECT_EQ(Form->ClientHeight(), 300);
    EXPECT_EQ(Form->Plot->BoundsRect(), Rect(0, 0, 300, 300));
    EXPECT_EQ(Form->Panel->BoundsRect(), Rect(300, 0, 500, 300));
    EXPECT_EQ(PlotWidget()->geometry(), QRect(0, 0, 300, 300));
    // The plot's frame runs along its new edge.
    EXPECT_EQ(Form->Plot->Surface()->Canvas()->Pixels(299, 150), clRed);
}

TEST_F(TQtHostTest, ClosingTheMainWindowEndsRun) {
    // Run does not return while the application goes on, so the close is queued first and happens
    // inside its loop. The test does not call Show: the window used here is there because Run has
    // shown the form.
    QTimer::singleShot(0, [&] { Window()->close(); });
    App.Run();
    EXPECT_TRUE(App.Terminated());
    EXPECT_FALSE(Form->Visible());
    // Closing hides the main window but does not destroy it, so both the form and its widget can
    // still be asked.
    EXPECT_FALSE(Window()->isVisible());
}

TEST_F(TQtHostTest, TheExitButtonEndsRun) {
    // The click goes through the button's OnClick to the form's Close, which ends the loop as
    // closing the window does.
    QTimer::singleShot(0, [&] { WidgetOf<QPushButton>(Form->Exit)->click(); });
    App.Run();
    EXPECT_TRUE(App.Terminated());
}

TEST_F(TQtHostTest, AButtonsGlyphBecomesItsIconWithTheSeeThroughColourClear) {
    Show();
    const QIcon Icon = WidgetOf<QPushButton>(Form->Exit)->icon();
    const QImage Glyph = Icon.pixmap(21, 21).toImage();
    EXPECT_EQ(Glyph.pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(Glyph.pixelColor(1, 1).alpha(), 0);  // the bottom-left pixel's colour is see-through
}

TEST_F(TQtHostTest, ControlsDestroyedWhileShownTakeTheirWidgetsWithThem) {
    Show();
    QPointer<QWidget> BoxWidget = Host.WidgetOf(Form->Box);
    // No Qt event is being handled here, so the widget goes together with its control and the
    // pointer is null without a turn of the event loop. The test below covers the other situation.
    delete Form->Box;
    EXPECT_TRUE(BoxWidget.isNull());
    QPointer<QWidget> Panel = Host.WidgetOf(Form->Panel);
    QPointer<QWidget> Win = Window();
    delete Form;
    EXPECT_TRUE(Panel.isNull());
    EXPECT_TRUE(Win.isNull());
    // Events still queued for the destroyed widgets must not reach anything that is gone.
    QApplication::processEvents();
}

// Qt may still be working on the widget whose input the model reacts to.
TEST_F(TQtHostTest, WidgetsThatAReactionDestroysLeaveTheScreenAtOnceAndGoOnceQtIsDone) {
    const struct {
        const char* Input;
        // A function rather than a pointer, since most cases destroy the form and the control has
        // to be looked up in the new one.
        TControl* (*Target)(THostForm*);
        QEvent::Type Type;  // None: a click (press and release) on the native widget
        Qt::MouseButton Button;
        bool PanelOnly;  // the reaction destroys the target's parent, not its form
    } Cases[] = {
        {"a move over a native control", [](THostForm* F) -> TControl* { return F->Box; },
         QEvent::MouseMove, Qt::NoButton, false},
        {"a press on a native control", [](THostForm* F) -> TControl* { return F->Box; },
         QEvent::MouseButtonPress, Qt::LeftButton, false},
        {"a click on a native control", [](THostForm* F) -> TControl* { return F->Box; },
         QEvent::None, Qt::LeftButton, false},
        {"a move over a surface", [](THostForm* F) -> TControl* { return F->Panel; },
         QEvent::MouseMove, Qt::NoButton, false},
        {"a move over a native control, destroying its parent",
         [](THostForm* F) -> TControl* { return F->Box; }, QEvent::MouseMove, Qt::NoButton, true},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Input);
        // The cases that destroy the form leave the field null, which asks for a new one here. The
        // case that destroys just the panel leaves a form without it, so it has to stay last: a
        // case after it would find no widget for the check box.
        if (!Form) App.CreateForm(Form);
        Show();
        TControl* Target = C.Target(Form);
        // Nothing of the handler is touched after the delete, which may take the handler too.
        const auto Destroy = [this, PanelOnly = C.PanelOnly] {
            // std::exchange clears the field before the delete starts, so the test can see
            // afterwards that the reaction ran and no stale pointer is left.
            if (PanelOnly)
                delete std::exchange(Form->Panel, nullptr);
            else
                delete std::exchange(Form, nullptr);
        };
        if (C.Type == QEvent::MouseMove)
            Target->OnMouseMove = [Destroy](TObject*, TShiftState, int, int) { Destroy(); };
        else if (C.Type == QEvent::MouseButtonPress)
            Target->OnMouseDown = [Destroy](TObject*, TMouseButton, TShiftState, int, int) {
                Destroy();
            };
        else
            Target->OnClick = [Destroy](TObject*) { Destroy(); };
        // Both widgets are looked up before the input is sent, as the controls that lead to them
        // are gone afterwards.
        const QPointer<QWidget> Destroyed = C.PanelOnly ? Host.WidgetOf(Form->Panel) : Window();
        const QPointer<QWidget> Own = Host.WidgetOf(Target);
        if (C.Type == QEvent::None) {
            // The click counts on release, so the press alone must leave everything standing.
            SendMouse(Own, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
            SendMouse(Own, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
        } else {
            SendMouse(Own, C.Type, QPoint(5, 5), C.Button, C.Button);
        }
        EXPECT_TRUE(C.PanelOnly ? !Form->Panel : !Form);
        // The widget that received the input has to outlive the delivery, since Qt returns into it
        // after the handler. It is merely hidden for now, and the loop below sees it destroyed.
        ASSERT_FALSE(Own.isNull());
        EXPECT_FALSE(Own->isVisible());
        EXPECT_FALSE(Destroyed->isVisible());
        EXPECT_TRUE(ProcessUntil([&] { return Destroyed.isNull() && Own.isNull(); }));
        if (C.PanelOnly) {
            // The panel was the check box's parent but the form is its owner, so it lives on
            // without a parent, while its widget went with the panel's.
            EXPECT_EQ(Form->Box->Parent(), nullptr);  // the check box stays
        }
    }
}

// Sets the display variables for as long as it lives; nullptr unsets one.
class TDisplayEnvironment {
public:
    // The arguments stand in the order of Names.
    TDisplayEnvironment(const char* Platform, const char* Display, const char* Wayland) {
        const char* Values[] = {Platform, Display, Wayland};
        for (int I = 0; I < 3; ++I) {
            // The text is copied before the variable is changed, as setting it may invalidate the
            // pointer from getenv. An empty optional records that the variable was not set, which
            // is different from being set to an empty text.
            const char* Old = std::getenv(Names[I]);
            Saved[I] = Old ? std::optional<std::string>(Old) : std::nullopt;
            Put(Names[I], Values[I]);
        }
    }
    ~TDisplayEnvironment() {
        // Variables that were not set before are removed again rather than left empty.
        for (int I = 0; I < 3; ++I) Put(Names[I], Saved[I] ? Saved[I]->c_str() : nullptr);
    }

private:
    static void Put(const char* Name, const char* Value) {
        if (Value)
            setenv(Name, Value, 1);
        else
            unsetenv(Name);
    }
    static constexpr const char* Names[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"};
    std::optional<std::string> Saved[3];
};

TEST(QtHostAvailabilityTest, TheHostStartsOnlyWhereItsPlatformFindsADisplay) {
    // A platform may carry options after a colon, as in vnc:size=800x600, and a semicolon
    // separates alternatives. With no display, "xcb;offscreen" is available through its second
    // entry, while "wayland;xcb" has none that can start.
    const struct {
        const char *Platform, *Display, *Wayland;
        bool Available;
    } Cases[] = {
        {nullptr, nullptr, nullptr, false},
        {"", "", "", false},
        {nullptr, ":0", nullptr, true},
        {nullptr, nullptr, "wayland-0", true},
        {"offscreen", nullptr, nullptr, true},
        {"minimal", nullptr, nullptr, true},
        {"vnc:size=800x600", nullptr, nullptr, true},
        // Qt's desktop platforms still need their display.
        {"xcb", nullptr, nullptr, false},
        {"xcb", nullptr, "wayland-0", false},
        {"xcb", ":0", nullptr, true},
        {"wayland", ":0", nullptr, false},
        {"wayland-egl", nullptr, "wayland-0", true},
        // A list is tried in turn: one that can start is enough.
        {"wayland;xcb", ":0", nullptr, true},
        {"wayland;xcb", nullptr, nullptr, false},
        {"xcb;offscreen", nullptr, nullptr, true},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::Message() << (C.Platform ? C.Platform : "(unset)") << " / "
                                        << (C.Display ? C.Display : "(unset)") << " / "
                                        << (C.Wayland ? C.Wayland : "(unset)"));
        // Lives for one round of the loop, so each case begins from the variables the test program
        // was started with.
        const TDisplayEnvironment Environment(C.Platform, C.Display, C.Wayland);
        const std::string Reason = QtHostUnavailableReason("plot3d_sample");
        // An empty reason means that the host can start; otherwise the text itself is shown when
        // the check fails.
        EXPECT_EQ(Reason.empty(), C.Available) << Reason;
        // What to do instead: a virtual X server.
        if (!C.Available) {
            EXPECT_NE(Reason.find("xvfb-run"), std::string::npos);
            EXPECT_NE(Reason.find("plot3d_sample"), std::string::npos);
        }
    }
}

// Starts the host as the program does, at a display where no server answers. Run in a child
// process: the test program's own Qt application goes first, as the host starts Qt only where
// none runs.
void StartAtADeadDisplay() {
    delete QCoreApplication::instance();
    // A display is named, so the check of the variables alone finds nothing wrong. The failure
    // comes later, when Qt tries to connect.
    const TDisplayEnvironment Environment(nullptr, ":77", nullptr);
    int Argc = 1;
    char Name[] = "plot3d_sample";
    // Laid out like the arguments of main: writable text and a null at the end that Argc does not
    // count.
    char* Argv[] = {Name, nullptr};
    TApplication App(nullptr);
    TQtWidgetSet Host(Argc, Argv, &App);
}

TEST(QtHostAvailabilityDeathTest, QtFailingToReachTheDisplayEndsWithTheAdvice) {
    // In this style the child process starts the test program afresh and runs up to the statement,
    // instead of going on from a mere fork of a process that may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Passes when the child ends with a failure and its error output matches the pattern: the
    // advice first, then the program's name as given in Argv.
    EXPECT_DEATH(StartAtADeadDisplay(), "xvfb-run .*plot3d_sample");
}

}  // namespace
