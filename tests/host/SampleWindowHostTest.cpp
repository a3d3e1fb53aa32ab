// The sample window on the Qt host: its peers, the mouse over the plot, the popup menu, the
// colour selectors and the keyboard's tab order.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <functional>

#include "HostTestSupport.h"
#include "app/uplot3d.h"
#include "qtz/platform/FontEngine.h"
#include "qtz/platform/qt/QtWidgetSet.h"
#include "tests/support/PanelTabOrder.h"

using namespace qtz;

namespace {

// GoogleTest builds a new fixture, and with it a new form, for each test, so a test may count on
// the form's starting values, such as view angles of 135 and 66. The base is constructed before
// this constructor's body runs, so the application and host are ready when the form is created.
class TSampleWindowHostTest : public ::testing::Test, protected THostEnvironment {
protected:
    TSampleWindowHostTest() {
        App.CreateForm(Form);
        Form->Show();
        // The peer may not exist yet when this first runs, so Window() is tested before it is
        // asked for its visibility. The tests send events and read geometry at once, which needs a
        // window that is already up.
        ProcessUntil([&] { return Window() && Window()->isVisible(); });
    }

    QWidget* Window() const { return Host.WidgetOf(Form); }
    QWidget* Plot() const { return Host.WidgetOf(Form->Plot3D1()); }
    template <class TWidget>
    TWidget* WidgetOf(const TControl* Control) const {
        // Yields null both when the control has no peer and when the peer is of another Qt class.
        // The tests use the result directly, so TWidget must match what the host builds for that
        // control.
        return dynamic_cast<TWidget*>(Host.WidgetOf(Control));
    }
    void Move(QPoint Pos, Qt::MouseButtons Buttons = Qt::NoButton) {
        // A move has no button of its own, hence the first NoButton. Buttons tells which ones are
        // held meanwhile, and that is what makes a move a drag.
        SendMouse(Plot(), QEvent::MouseMove, Pos, Qt::NoButton, Buttons);
    }
    // Gives Widget Qt's focus, with the window active as the user has it.
    bool Focus(QWidget* Widget) {
        // hasFocus() stays false while the window is inactive, so activation comes first. Both can
        // take effect later than the call, so the result is awaited; callers assert it, since a
        // key sent without the focus would reach another widget.
        Window()->activateWindow();
        Widget->setFocus(Qt::OtherFocusReason);
        return ProcessUntil([&] { return Widget->hasFocus(); });
    }
    // A press of Key where Qt's focus is, as the keyboard delivers it.
    static void Press(int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        // The target is looked up once and gets both events. A Tab press moves the focus on, yet
        // the release still goes to the widget that saw the press. sendEvent returns after the
        // handlers have run, so callers can check the outcome at once. A failed assertion here
        // leaves Press, not the calling test.
        QWidget* Target = QApplication::focusWidget();
        ASSERT_NE(Target, nullptr);
        QKeyEvent Down(QEvent::KeyPress, Key, Modifiers);
        QApplication::sendEvent(Target, &Down);
        QKeyEvent Up(QEvent::KeyRelease, Key, Modifiers);
        QApplication::sendEvent(Target, &Up);
    }
    // Goes from Qt's focus back to the model's control, so a test can compare it with the form's
    // own members.
    TControl* FocusedControl() const { return Host.ControlOf(QApplication::focusWidget()); }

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
        // Graphic controls are expected to have no widget, with the speed button as the exception.
        // Comparing the two conditions for equality checks both ways: a missing peer fails, and so
        // does a superfluous one.
        const bool Windowless =
            dynamic_cast<TGraphicControl*>(Control) && !dynamic_cast<TSpeedButton*>(Control);
        EXPECT_EQ(W == nullptr, Windowless) << Control->Name();
        if (!W) continue;
        const TRect B = Control->BoundsRect();
        // TRect holds edges while QRect takes a size: a left of 10 and a right of 30 become x 10
        // and width 20.
        EXPECT_EQ(W->geometry(), QRect(B.Left, B.Top, B.Width(), B.Height())) << Control->Name();
        EXPECT_EQ(W->isEnabled(), Control->Enabled()) << Control->Name();
        // The alternatives are joined by ||, so a check box, which is also a QAbstractButton, adds
        // 1 and not 2. The loop visits the form's components, so the radio buttons inside the
        // group are not counted beside it.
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
    // The plot is given the pointer's position before the press, as a real mouse would do.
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
    // A left release must not bring up the popup menu, which belongs to the right button.
    SendMouse(Plot(), QEvent::MouseButtonRelease, Start, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(Host.OpenMenu(), nullptr);
}

TEST_F(TSampleWindowHostTest, MovingOverTheSurfaceUpdatesTheCellLabels) {
    Move(CellMiddle(Form->Plot3D1(), 20, 20));
    EXPECT_GT(Form->HoverCellX(), 0);
    EXPECT_FALSE(Form->NLabCellX()->Empty());
    EXPECT_EQ(Form->NLabCellX()->Value(), Form->HoverCellX());
    EXPECT_EQ(Form->NLabCellY()->Value(), Form->HoverCellY());
    // Near the plot's corner the pointer is off the surface. A hover cell of 0 stands for no cell,
    // and the labels must then go blank instead of showing 0.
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
    // Index 2 is "Zoom" in the captions checked above. trigger() runs the action but does not
    // close the popup, so the menu is closed explicitly before the plot gets its moves.
    Menu->actions()[2]->trigger();
    Menu->close();
    EXPECT_EQ(Form->Plot3D1()->MouseAction(), maZoom);

    // This move, with no button held, sets the point the drag is measured from; the next one is 50
    // pixels left and 100 up.
    Move(QPoint(300, 400));
    Move(QPoint(250, 300), Qt::LeftButton);
    // The 100 pixels up, as a share of the height of 605, give 1 + 99.999 * 100 / 605 / 2, about
    // 9.264. The 50 pixels sideways must not count, so the Z angle is still 135 below.
    const double Want = 1 + (100 - 0.001) * 100 / 605 / 2;
    EXPECT_NEAR(Form->Plot3D1()->Magnification(), Want, 1e-9);
    EXPECT_EQ(Form->Plot3D1()->ViewAngleZ(), 135);
    EXPECT_EQ(Form->NLabMag()->Value(), Form->Plot3D1()->Magnification());
}

TEST_F(TSampleWindowHostTest, ClickingAColourSelectorEntryChangesThePlotsColour) {
    auto* Combo = WidgetOf<QComboBox>(Form->CSelHigh());
    Combo->showPopup();
    QAbstractItemView* List = Combo->view();
    // The row's rectangle is taken from the list as laid out, so the popup has to be visible
    // first. The mouse events then go to the viewport, whose coordinates visualRect() uses.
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
    // Copied into a vector of TControl pointers so that it can be compared with what TabChain
    // returns. The chain is walked from the first control of the panel's list, so both sequences
    // start at the same place.
    const std::vector<TControl*> Want(Panel.begin(), Panel.end());
    const std::vector<TControl*> Order = TabChain(Host, Host.WidgetOf(Want.front()));
    EXPECT_EQ(Order, Want);
}

// The width of Text in the model's drawing of Font.
int DrawnWidth(TFont* Font, const std::string& Text) {
    // Nothing is painted; the bitmap merely lends a canvas that can measure text in the given
    // font.
    TBitmap Bitmap;
    Bitmap.Canvas()->SetFont(Font);
    return Bitmap.Canvas()->TextWidth(Text);
}

TEST_F(TSampleWindowHostTest, NativeAndDrawnTextsShareOneFontAndFitTheirControls) {
    for (int I = 0; I < Form->ComponentCount(); ++I) {
        auto* Control = dynamic_cast<TControl*>(Form->Components(I));
        // Takes the controls placed directly on the panel. Labels and selectors are handled in
        // branches of their own; what remains is checked if it has a peer.
        if (!Control || Control->Parent() != Form->Panel2()) continue;
        SCOPED_TRACE(Control->Name());
        TFont* Font = Control->Font();
        if (auto* Label = dynamic_cast<TLabel*>(Control)) {
            EXPECT_LE(DrawnWidth(Font, Label->Caption()), Label->Width());
            continue;
        }
        if (auto* Sel = dynamic_cast<TColSel*>(Control)) {
            // The closed box shows the selected name after the bar, in the model's edit
            // rectangle up to the style's drop button.
            auto* Combo = WidgetOf<QComboBox>(Sel);
            QStyleOptionComboBox Option;
            Option.initFrom(Combo);
            const QRect Arrow = Combo->style()->subControlRect(QStyle::CC_ComboBox, &Option,
                                                               QStyle::SC_ComboBoxArrow, Combo);
            // The name must end at whichever comes first, the edit rectangle's right edge or the
            // drop button. With an edit rectangle from 3 to 100 and an arrow starting at 90, the
            // room is 87.
            const int Room = std::min(Sel->EditRect().Right, Arrow.left()) - Sel->EditRect().Left;
            EXPECT_LE(Sel->ColorBarWidth() + 6 + DrawnWidth(Font, Sel->ColorNames(Sel->SelIndex())),
                      Room);
            // The open list shows every entry whole.
            Combo->showPopup();
            QAbstractItemView* List = Combo->view();
            ASSERT_TRUE(ProcessUntil([&] { return List->isVisible(); }));
            // The selector numbers its colours from 1 and Qt its rows from 0, so colour K is row K
            // - 1.
            for (int K = 1; K <= Sel->NumColors(); ++K)
                EXPECT_LE(Sel->ColorBarWidth() + 6 + DrawnWidth(Font, Sel->ColorNames(K)),
                          List->visualRect(List->model()->index(K - 1, 0)).width())
                    << Sel->ColorNames(K);
            Combo->hidePopup();
            continue;
        }
        QWidget* W = Host.WidgetOf(Control);
        if (!W) continue;
        // Native texts are drawn in the face and size the model measures with.
        TFontEngine::TSizedFace& Face = TFontEngine::Instance().SizedFace(Font->Request());
        // QFont holds what was asked for, while QFontInfo reports the font Qt matched to it.
        // Comparing the latter catches a silent substitution by another family.
        const QFontInfo Actual(W->font());
        EXPECT_EQ(Actual.family().toStdString(), TFontEngine::FamilyName(Face));
        EXPECT_EQ(Actual.pixelSize(), TFontEngine::PixelSize(Face));
        const QFontMetrics Metrics(W->font());
        // Pairs each text with the rectangle it has to fit. A check box gives its contents area
        // without the indicator, a radio group one pair per button and its title; a scroll bar
        // gives none and has just its font checked.
        std::vector<std::pair<QString, QRect>> Texts;
        if (auto* Box = qobject_cast<QCheckBox*>(W)) {
            QStyleOptionButton Option;
            Option.initFrom(Box);
            Texts.emplace_back(Box->text(), Box->style()->subElementRect(
                                                QStyle::SE_CheckBoxContents, &Option, Box));
        }
        for (QRadioButton* Button : W->findChildren<QRadioButton*>()) {
            QStyleOptionButton Option;
            Option.initFrom(Button);
            Texts.emplace_back(
                Button->text(),
                Button->style()->subElementRect(QStyle::SE_RadioButtonContents, &Option, Button));
        }
        if (auto* Group = qobject_cast<QGroupBox*>(W))
            Texts.emplace_back(Group->title(), W->rect());
        for (const auto& [Text, Room] : Texts) {
            EXPECT_LE(Metrics.horizontalAdvance(Text), Room.width()) << Text.toStdString();
            EXPECT_LE(Metrics.height(), W->height()) << Text.toStdString();
        }
    }
}

TEST_F(TSampleWindowHostTest, TheArrowKeysMoveAScrollBarTheirWay) {
    // From 67, arrows and page keys alike step by 1, while Home and End go to the limits 0 and
    // 360.
    const struct {
        int Key;
        int Want;
    } Cases[] = {
        {Qt::Key_Right, 68},    {Qt::Key_Left, 66},   {Qt::Key_Down, 68}, {Qt::Key_Up, 66},
        {Qt::Key_PageDown, 68}, {Qt::Key_PageUp, 66}, {Qt::Key_Home, 0},  {Qt::Key_End, 360},
    };
    TScrollBar* Bar = Form->ScrBarAngleX();
    for (const auto& C : Cases) {
        SCOPED_TRACE(QKeySequence(C.Key).toString().toStdString());
        // Set back for each key so that the cases don't build on each other: without it, Left
        // after Right would give 67, not 66.
        Bar->SetPosition(67);
        ASSERT_TRUE(Focus(WidgetOf<QScrollBar>(Bar)));
        Press(C.Key);
        // The same number is read in three places, so the test fails if the key reaches Qt's bar
        // but not the model, or the model but not the plot.
        EXPECT_EQ(Bar->Position(), C.Want);
        EXPECT_EQ(WidgetOf<QScrollBar>(Bar)->value(), C.Want);
        EXPECT_EQ(Form->Plot3D1()->ViewAngleX(), C.Want);
    }
}

TEST_F(TSampleWindowHostTest, AFocusedScrollBarShowsItsFocus) {
    auto* Bar = WidgetOf<QScrollBar>(Form->ScrBarAngleX());
    // Parks the focus on another bar so that the first picture surely shows this one without it.
    ASSERT_TRUE(Focus(WidgetOf<QScrollBar>(Form->ScrBarAngleZ())));
    const QImage Unfocused = Bar->grab().toImage();
    ASSERT_TRUE(Focus(Bar));
    EXPECT_NE(Bar->grab().toImage(), Unfocused);
}

TEST_F(TSampleWindowHostTest, AClickFocusesThePlotWhichShowsItInsideItsFrameAndTakesTheKeys) {
    ASSERT_TRUE(Focus(WidgetOf<QScrollBar>(Form->ScrBarAngleZ())));
    const QImage Unfocused = Plot()->grab().toImage();
    const QPoint At(350, 300);
    SendMouse(Plot(), QEvent::MouseButtonPress, At, Qt::LeftButton, Qt::LeftButton);
    SendMouse(Plot(), QEvent::MouseButtonRelease, At, Qt::LeftButton, Qt::NoButton);
    ASSERT_TRUE(ProcessUntil([&] { return Plot()->hasFocus(); }));
    EXPECT_EQ(FocusedControl(), Form->Plot3D1());
    const QImage Focused = Plot()->grab().toImage();
    // The rings are compared pixel by pixel, which makes sense only for pictures of one size.
    ASSERT_EQ(Focused.size(), Unfocused.size());
    // The three outer rings are the plot's frame and stay; the focus line is the fourth.
    const auto Ring = [](const QImage& Image, int Inset) {
        std::vector<QRgb> Pixels;
        for (int X = Inset; X < Image.width() - Inset; ++X)
            for (int Y : {Inset, Image.height() - 1 - Inset}) Pixels.push_back(Image.pixel(X, Y));
        for (int Y = Inset; Y < Image.height() - Inset; ++Y)
            for (int X : {Inset, Image.width() - 1 - Inset}) Pixels.push_back(Image.pixel(X, Y));
        return Pixels;
    };
    for (int Inset = 0; Inset < 3; ++Inset)
        EXPECT_EQ(Ring(Focused, Inset), Ring(Unfocused, Inset)) << "frame ring " << Inset;
    EXPECT_NE(Ring(Focused, 3), Ring(Unfocused, 3));
    // Right turns the focused plot as a drag would, labels and all.
    TPlot3D* P = Form->Plot3D1();
    const double Before = P->ViewAngleZ();
    Press(Qt::Key_Right);
    // Right lowers the Z angle, in line with the mouse, where dragging left raises it.
    EXPECT_DOUBLE_EQ(P->ViewAngleZ(), Before - TPlot3D::NavigationTurn);
    EXPECT_EQ(Form->NLabZ()->Value(), P->ViewAngleZ());
}

TEST_F(TSampleWindowHostTest, TheRadioGroupIsOneTabStopEnteredAtItsCheckedButton) {
    TRadioGroup* Group = Form->RGFrameMode();
    auto* Box = WidgetOf<QGroupBox>(Group);
    const QList<QRadioButton*> Buttons = Box->findChildren<QRadioButton*>();
    ASSERT_EQ(Buttons.size(), 3);
    // The group is last in the panel's order: after the last selector, before the first bar.
    ASSERT_TRUE(Focus(WidgetOf<QComboBox>(Form->ColSelZ())));
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Buttons[2]);  // "Cube Faces", the checked one
    // Qt's focus is on a button inside the group, but the form must name the group itself as its
    // active control.
    EXPECT_EQ(Form->ActiveControl(), Group);
    Press(Qt::Key_Tab);
    EXPECT_EQ(FocusedControl(), Form->ScrBarAngleZ());
    // Qt treats Tab with Shift held like Backtab and moves the focus backwards. Coming from
    // behind, the group must again be entered at its checked button, not at its nearest one.
    Press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), Buttons[2]);
}

TEST_F(TSampleWindowHostTest, TheArrowKeysMoveTheRadioGroupsSelectionAndTheFocusWithIt) {
    TRadioGroup* Group = Form->RGFrameMode();
    const QList<QRadioButton*> Buttons = WidgetOf<QGroupBox>(Group)->findChildren<QRadioButton*>();
    ASSERT_EQ(Buttons.size(), 3);
    ASSERT_TRUE(Focus(Buttons[2]));
    const struct {
        int Key;
        int Want;
        TBoundingBox Style;
    } Cases[] = {
        {Qt::Key_Up, 1, bbFrame},  {Qt::Key_Left, 0, bbNone},   {Qt::Key_Up, 2, bbFaces},
        {Qt::Key_Down, 0, bbNone}, {Qt::Key_Right, 1, bbFrame},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Want);
        Press(C.Key);
        EXPECT_EQ(Group->ItemIndex(), C.Want);
        EXPECT_EQ(Form->Plot3D1()->BoundBoxStyle(), C.Style);
        EXPECT_TRUE(Buttons[C.Want]->isChecked());
        EXPECT_EQ(QApplication::focusWidget(), Buttons[C.Want]);
    }
}

TEST_F(TSampleWindowHostTest, TheWheelChangesANativeControlOnlyWhileItHasTheFocus) {
    const struct {
        const char* Name;
        TWinControl* Control;
        // Held as a function so that the value is read afresh before and after each turn.
        std::function<int()> Setting;  // what the turn changes
    } Cases[] = {
        {"colour selector", Form->CSelLow(), [this] { return Form->Plot3D1()->ColorLow(); }},
        {"scroll bar", Form->ScrBarAngleX(), [this] { return Form->ScrBarAngleX()->Position(); }},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        QWidget* W = Host.WidgetOf(C.Control);
        auto Turn = [W] {
            // A vertical angle of -120 is one notch of an ordinary wheel, turned towards the user.
            // The event is sent straight to the widget, so the real pointer's position plays no
            // part.
            QWheelEvent Wheel(QPointF(50, 10), W->mapToGlobal(QPointF(50, 10)), QPoint(),
                              QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                              false);
            QApplication::sendEvent(W, &Wheel);
        };
        const int Before = C.Setting();
        // The focus goes to the exit button first, so that the first turn meets a control without
        // it and must change nothing.
        ASSERT_TRUE(Focus(WidgetOf<QPushButton>(Form->BButExit())));
        Turn();
        EXPECT_EQ(C.Setting(), Before);
        ASSERT_TRUE(Focus(W));
        Turn();
        EXPECT_NE(C.Setting(), Before);
    }
    EXPECT_EQ(Form->CSelLow()->SelColor(), clAqua);  // one entry on from clFuchsia
}

TEST_F(TSampleWindowHostTest, TheOpenColourListShowsDropDownCountRowsAndScrolls) {
    TColSel* Sel = Form->CSelHigh();
    ASSERT_EQ(Sel->DropDownCount(), 8);
    auto* Combo = WidgetOf<QComboBox>(Sel);
    Combo->showPopup();
    QAbstractItemView* List = Combo->view();
    ASSERT_TRUE(ProcessUntil([&] { return List->isVisible(); }));
    const QRect Shown = List->viewport()->rect();
    EXPECT_EQ(Shown.height(), 8 * Sel->ItemHeight());
    // Index 11 is selected in a new window, so the list has at least 12 entries, more than the 8
    // rows shown, and needs its scroll bar.
    EXPECT_TRUE(List->verticalScrollBar()->isVisible());
    Combo->hidePopup();
}

TEST_F(TSampleWindowHostTest, ReturnAndEnterOnTheFocusedExitButtonClickIt) {
    int Clicks = 0;
    // Replaces the form's own handler, so the clicks are counted here and don't end the
    // application.
    Form->BButExit()->OnClick = [&Clicks](TObject*) { ++Clicks; };
    ASSERT_TRUE(Focus(WidgetOf<QPushButton>(Form->BButExit())));
    Press(Qt::Key_Return);
    EXPECT_EQ(Clicks, 1);
    Press(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(Clicks, 2);
    // Space, which the button always took, still clicks once.
    Press(Qt::Key_Space);
    EXPECT_EQ(Clicks, 3);
}

TEST_F(TSampleWindowHostTest, TheExitButtonEndsTheProgramsLoop) {
    // Run() does not return until the loop ends, so the click is queued beforehand and delivered
    // once the loop is running.
    QTimer::singleShot(0, [&] { WidgetOf<QPushButton>(Form->BButExit())->click(); });
    App.Run();
    EXPECT_TRUE(App.Terminated());
    EXPECT_FALSE(Window()->isVisible());
}

}  // namespace
