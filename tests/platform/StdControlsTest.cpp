// The standard controls, forms, menus and the application object, headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "qtz/platform/Buttons.h"
#include "qtz/platform/ExtCtrls.h"
#include "qtz/platform/Forms.h"
#include "qtz/platform/Menus.h"
#include "qtz/platform/StdCtrls.h"

using namespace qtz;

namespace {

// Records what the model asks of a desktop; Run plays the user's part.
class TRecordingWidgetSet : public TWidgetSet {
public:
    // Calls are logged as text with the form's name, so a test can compare their exact order in
    // one expectation.
    void ShowForm(TCustomForm* Form) override { Calls.push_back("show " + Form->Name()); }
    void HideForm(TCustomForm* Form) override { Calls.push_back("hide " + Form->Name()); }
    void FormDestroying(TCustomForm* Form) override {
        Calls.push_back("destroying " + Form->Name());
    }
    void Popup(TPopupMenu* Menu, int X, int Y) override {
        Calls.push_back("popup " + Menu->Name() + " " + std::to_string(X) + "," +
                        std::to_string(Y));
    }
    // There is no message loop: Run returns as soon as User has, so App.Run cannot block a test.
    // An empty User is skipped because calling an empty std::function throws.
    void Run() override {
        Calls.push_back("run");
        if (User) User();
    }
    void Terminate() override { Calls.push_back("terminate"); }
    void ProcessMessages() override {}
    TSize ScreenSize() const override { return Screen; }

    // Public and changeable, so that a test can centre forms on screens of other sizes.
    TSize Screen{1600, 900};

    std::vector<std::string> Calls;
    std::function<void()> User;
};

class TStdControlsTest : public ::testing::Test {
protected:
    // The widget set is in place before a form exists, so that showing, hiding and destroying
    // forms reaches the recorder.
    TStdControlsTest() { App.SetWidgetSet(&WidgetSet); }

    // The application owns the form, so tests need not delete it. The first form a test makes
    // becomes the main form, which makes the order of these calls matter.
    TForm* NewForm(const std::string& Name) {
        TForm* Form = nullptr;
        App.CreateForm(Form);
        Form->SetName(Name);
        return Form;
    }

    // Declared before App and therefore destroyed after it: App keeps a pointer to it and still
    // owns forms when it goes.
    TRecordingWidgetSet WidgetSet;
    TApplication App{nullptr};
};

using Calls = std::vector<std::string>;

// A windowed control that counts its paints.
class TCountingControl : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    // Counts before painting, so a handler or check that runs during the inherited paint already
    // sees the new number.
    void Paint() override {
        ++Paints;
        TCustomControl::Paint();
    }
    int Paints = 0;
};

// --- application and forms --------------------------------------------------------------

TEST_F(TStdControlsTest, FirstCreatedFormBecomesTheMainForm) {
    TForm* First = NewForm("First");
    TForm* Second = NewForm("Second");
    EXPECT_EQ(App.MainForm(), First);
    EXPECT_EQ(First->Owner(), &App);
    EXPECT_EQ(Second->Owner(), &App);
    EXPECT_FALSE(First->Visible());
    // Deleting the main form leaves none; the second form does not take its place.
    delete First;
    EXPECT_EQ(App.MainForm(), nullptr);
}

TEST_F(TStdControlsTest, RunShowsTheMainFormAndClosingItEndsTheLoop) {
    TForm* Main = NewForm("Main");
    // Starts as true, so the later expectation of false also proves that OnShow ran, and ran
    // before the form counted as visible.
    bool VisibleInOnShow = true;
    Main->OnShow = [&](TObject*) { VisibleInOnShow = Main->Visible(); };
    // Runs inside App.Run, in place of the user's actions while the loop is active.
    WidgetSet.User = [&] {
        EXPECT_TRUE(Main->Visible());
        Main->Close();
    };
    App.Initialize();
    App.Run();
    EXPECT_FALSE(VisibleInOnShow);
    EXPECT_TRUE(App.Terminated());
    EXPECT_FALSE(Main->Visible());
    // The form is shown before the loop starts, and hidden before the application is told to end.
    EXPECT_EQ(WidgetSet.Calls, (Calls{"show Main", "run", "hide Main", "terminate"}));
}

TEST_F(TStdControlsTest, ClosingTheMainFormWhileItShowsSkipsTheLoop) {
    TForm* Main = NewForm("Main");
    // The close comes while Run is still showing the form, so the application is already
    // terminated when the loop would start.
    Main->OnShow = [&](TObject*) { Main->Close(); };
    App.Run();
    EXPECT_TRUE(App.Terminated());
    EXPECT_EQ(std::count(WidgetSet.Calls.begin(), WidgetSet.Calls.end(), "run"), 0);
}

TEST_F(TStdControlsTest, OnCloseCanRefuseAndOtherFormsOnlyHide) {
    TForm* Main = NewForm("Main");
    TForm* Tool = NewForm("Tool");
    // caNone turns the close down, so the main form stays visible and the application goes on.
    // Tool was created second, so closing it hides it without ending anything.
    Main->OnClose = [](TObject*, TCloseAction& Action) { Action = caNone; };
    int Hidden = 0;
    Tool->OnHide = [&](TObject*) { ++Hidden; };
    Main->Show();
    Tool->Show();
    Main->Close();
    Tool->Close();
    EXPECT_TRUE(Main->Visible());
    EXPECT_FALSE(Tool->Visible());
    EXPECT_EQ(Hidden, 1);
    EXPECT_FALSE(App.Terminated());
}

TEST_F(TStdControlsTest, ScreenCentredFormIsPlacedWhenShown) {
    TForm* Centred = NewForm("Centred");
    Centred->SetBounds(5, 6, 1004, 633);
    Centred->SetPosition(poScreenCenter);
    TForm* Designed = NewForm("Designed");
    Designed->SetBounds(5, 6, 300, 200);
    // Setting the position alone moves nothing; the form is centred when it is shown.
    EXPECT_EQ(Centred->Left(), 5);
    Centred->Show();
    Designed->Show();
    // Left is (1600 - 1004) / 2 = 298 and top is (900 - 633) / 2 = 133, rounded down. The size
    // stays as set.
    EXPECT_EQ(Centred->BoundsRect(), Rect(298, 133, 298 + 1004, 133 + 633));
    EXPECT_EQ(Designed->BoundsRect(), Rect(5, 6, 305, 206));
}

TEST_F(TStdControlsTest, AScreenCentredFormLargerThanTheScreenStartsAtItsEdge) {
    // Each axis is limited by itself. On a screen of 800 by 900 the left would be negative and
    // becomes 0, while the top is still centred at 133. A form of exactly the screen's size starts
    // at 0, 0.
    const struct {
        TSize Screen;
        TRect Bounds;
    } Cases[] = {
        {{800, 500}, Rect(0, 0, 1004, 633)},
        {{800, 900}, Rect(0, 133, 1004, 133 + 633)},
        {{1600, 600}, Rect(298, 0, 298 + 1004, 633)},
        {{1004, 633}, Rect(0, 0, 1004, 633)},
    };
    for (const auto& C : Cases) {
        WidgetSet.Screen = C.Screen;
        TForm* Centred = NewForm("Centred");
        Centred->SetBounds(5, 6, 1004, 633);
        Centred->SetPosition(poScreenCenter);
        Centred->Show();
        EXPECT_EQ(Centred->BoundsRect(), C.Bounds) << C.Screen.cx << " x " << C.Screen.cy;
        delete Centred;
    }
}

TEST_F(TStdControlsTest, ClientAreaExcludesFrameAndCaption) {
    TForm* Form = NewForm("Form");
    Form->SetBounds(0, 0, 1004, 633);
    // The frame and caption take 8 pixels of width and 28 of height: 1004 - 8 = 996 and 633 - 28 =
    // 605. Setting a client size adds the same amounts back, so 400 by 300 gives 408 by 328.
    EXPECT_EQ(Form->ClientRect(), Rect(0, 0, 996, 605));
    Form->SetClientWidth(400);
    Form->SetClientHeight(300);
    EXPECT_EQ(Form->Width(), 408);
    EXPECT_EQ(Form->Height(), 328);
}

TEST_F(TStdControlsTest, AClientAreaAsLargeAsThePlaneSaturatesTheOuterSize) {
    TForm* Form = NewForm("Form");
    Form->SetBounds(0, 0, 0, 0);  // no pixels, so any width can be had
    // Adding the frame to INT_MAX would overflow, so the outer width stops at INT_MAX.
    Form->SetClientWidth(INT_MAX);
    EXPECT_EQ(Form->Width(), INT_MAX);
    Form->SetBounds(0, 0, 0, 0);
    Form->SetClientHeight(INT_MAX);
    EXPECT_EQ(Form->Height(), INT_MAX);
    Form->SetBounds(0, 0, 100, 100);
    // With a height of 100 the surface would need far too many pixels. The call throws, and the
    // form must keep its old width.
    EXPECT_THROW(Form->SetClientWidth(INT_MAX), EOutOfResources);
    EXPECT_EQ(Form->Width(), 100);
}

TEST_F(TStdControlsTest, ClientAndRightAlignedChildrenFollowTheFormSize) {
    TForm* Form = NewForm("Form");
    Form->SetBounds(0, 0, 1004, 633);
    auto* Plot = new TCountingControl(Form);
    Plot->SetParent(Form);
    Plot->SetAlign(alClient);
    auto* Panel = new TPanel(Form);
    // The width is set before the alignment, because a right-aligned panel keeps its width and
    // takes the parent's full height.
    Panel->SetWidth(295);
    Panel->SetParent(Form);
    Panel->SetAlign(alRight);
    // Plot was aligned first, yet it gets what the panel leaves: 996 - 295 = 701. After the resize
    // the client area is 800 by 400, and 800 - 295 leaves 505.
    EXPECT_EQ(Plot->BoundsRect(), Rect(0, 0, 701, 605));
    EXPECT_EQ(Panel->BoundsRect(), Rect(701, 0, 996, 605));
    Form->SetBounds(0, 0, 808, 428);
    EXPECT_EQ(Plot->BoundsRect(), Rect(0, 0, 505, 400));
    EXPECT_EQ(Panel->BoundsRect(), Rect(505, 0, 800, 400));
    // A control's surface must follow its bounds, or it would paint at the old size.
    EXPECT_EQ(Plot->Surface()->Width(), 505);
}

TEST_F(TStdControlsTest, ShowingAFormPaintsItAndEveryWindowedControlOnIt) {
    TForm* Form = NewForm("Form");
    Form->SetBounds(0, 0, 200, 150);
    Form->SetColor(clNavy);
    auto* Panel = new TPanel(Form);
    Panel->SetParent(Form);
    Panel->SetBounds(10, 10, 80, 60);
    Panel->SetColor(clRed);
    auto* Inner = new TCountingControl(Form);
    Inner->SetParent(Panel);
    bool PaintedBeforeShown = false;
    WidgetSet.Calls.clear();
    // OnShow runs before the first paint, so what a handler sets there is already in the first
    // picture.
    Form->OnShow = [&](TObject*) { PaintedBeforeShown = Inner->Paints > 0; };
    Form->Show();
    EXPECT_FALSE(PaintedBeforeShown);
    // Exactly one paint: showing the form must neither skip a nested control nor paint it twice.
    EXPECT_EQ(Inner->Paints, 1);
    // This point lies outside the panel, which covers 10 to 89 across and 10 to 69 down. The panel
    // is checked on its own surface, in its own coordinates.
    EXPECT_EQ(Form->Surface()->Canvas()->Pixels(100, 100), clNavy);
    EXPECT_EQ(Panel->Surface()->Canvas()->Pixels(40, 30), clRed);
    EXPECT_EQ(WidgetSet.Calls, (Calls{"show Form"}));
}

TEST_F(TStdControlsTest, ControlsTakeTheFormsFontUnlessTheirOwnIsSet) {
    TForm* Form = NewForm("Form");
    auto* Panel = new TPanel(Form);
    Panel->SetParent(Form);
    auto* Inherits = new TLabel(Form);
    Inherits->SetParent(Panel);
    auto* Own = new TCheckBox(Form);
    TFont Bold;
    Bold.SetStyle({fsBold});
    // Set before the parent and before the form's font changes, so neither of the later steps may
    // replace it.
    Own->SetFont(&Bold);
    Own->SetParent(Panel);
    TFont FormFont;
    FormFont.SetName("DejaVu Sans");
    FormFont.SetHeight(-14);
    Form->SetFont(&FormFont);
    // The label's parent is the panel, which has no font set either, so the form's font has to
    // pass through it.
    EXPECT_EQ(Inherits->Font()->Height(), -14);
    EXPECT_EQ(Inherits->Font()->Name(), "DejaVu Sans");
    EXPECT_TRUE(Own->Font()->Style().Contains(fsBold));
    // A control with its own font takes nothing from the form's: the height is still that of a
    // fresh TFont, not -14.
    EXPECT_EQ(Own->Font()->Height(), -11);
}

// --- scroll bar -------------------------------------------------------------------------

TEST(TScrollBarTest, ChangeFiresOnEveryPositionChangeOnly) {
    TScrollBar Bar(nullptr);
    std::vector<int> Seen;
    Bar.OnChange = [&](TObject* Sender) {
        EXPECT_EQ(Sender, &Bar);
        Seen.push_back(Bar.Position());
    };
    Bar.SetMax(360);
    Bar.SetPosition(66);
    Bar.SetPosition(66);
    Bar.SetPosition(400);
    Bar.SetMax(200);
    Bar.SetMin(20);
    Bar.SetPosition(-5);
    // The repeated 66 is silent, 400 stops at the maximum of 360, lowering the maximum to 200
    // pulls the position along, raising the minimum to 20 changes nothing, and -5 stops at 20.
    EXPECT_EQ(Seen, (std::vector<int>{66, 360, 200, 20}));
    EXPECT_EQ(Bar.Kind(), sbHorizontal);
    EXPECT_TRUE(Bar.TabStop());
}

TEST(TScrollBarTest, RangeAndPageKeepThePositionInside) {
    struct TCase {
        int Position, Min, Max, PageSize;
        int WantPosition, WantMax;
    };
    // With a page the last position is Max - PageSize + 1, as in 100 - 10 + 1 = 91. For a page of
    // 50 in 0..5 that would be -44, so the minimum wins and the position is 0.
    const TCase Cases[] = {
        {50, 0, 100, 0, 50, 100},    // plain
        {100, 0, 100, 0, 100, 100},  // the maximum itself is reachable
        {100, 0, 100, 10, 91, 100},  // a page leaves Max - PageSize + 1
        {5, 20, 200, 0, 20, 200},    // below Min
        {30, 50, 10, 0, 50, 50},     // Max below Min is raised
        {7, 0, 5, 50, 0, 5},         // a page larger than the range
    };
    for (const TCase& C : Cases) {
        TScrollBar Bar(nullptr);
        // The page size is set first, so SetParams has to take it into account when it limits the
        // position.
        Bar.SetPageSize(C.PageSize);
        Bar.SetParams(C.Position, C.Min, C.Max);
        EXPECT_EQ(Bar.Position(), C.WantPosition) << C.Position << " " << C.Min << ".." << C.Max;
        EXPECT_EQ(Bar.Max(), C.WantMax);
    }
}

// The key's code after the control's key-down message: 0 when it was taken.
template <class TControlKind>
uint16_t SendKeyDown(TControlKind& Control, uint16_t Key) {
    // The message lives in this function and not in the control, so its code can be read even when
    // a handler has deleted the control.
    TWMKey Message{Key, 0};
    Control.WMKeyDown(Message);
    return Message.CharCode;
}

TEST(TScrollBarTest, KeysScrollByTheirStepWithinTheRange) {
    struct TCase {
        uint16_t Key;
        int Position, PageSize;
        int Want;
    };
    // Arrows step by 3. The page keys step by the page size when there is one, so 67 goes to 87
    // with a page of 20, and by the large change of 10 otherwise. End stops at the last full page,
    // 360 - 20 + 1 = 341. Steps past either end stop there.
    const TCase Cases[] = {
        {VK_RIGHT, 67, 0, 70},   {VK_DOWN, 67, 0, 70},   {VK_LEFT, 67, 0, 64},
        {VK_UP, 67, 0, 64},      {VK_NEXT, 67, 0, 77},   {VK_PRIOR, 67, 0, 57},
        {VK_NEXT, 67, 20, 87},   {VK_PRIOR, 67, 20, 47}, {VK_HOME, 67, 0, 5},
        {VK_END, 67, 0, 360},    {VK_END, 67, 20, 341},  {VK_LEFT, 6, 0, 5},
        {VK_RIGHT, 359, 0, 360}, {VK_NEXT, 355, 0, 360}, {VK_PRIOR, 10, 0, 5},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(testing::Message() << "key " << C.Key << " at " << C.Position);
        TScrollBar Bar(nullptr);
        Bar.SetParams(C.Position, 5, 360);
        Bar.SetPageSize(C.PageSize);
        Bar.SetSmallChange(3);
        Bar.SetLargeChange(10);
        std::vector<int> Seen;
        // Attached after the setup, so Seen holds only what the key caused, which must be a single
        // change.
        Bar.OnChange = [&](TObject*) { Seen.push_back(Bar.Position()); };
        EXPECT_EQ(SendKeyDown(Bar, C.Key), 0);
        EXPECT_EQ(Bar.Position(), C.Want);
        EXPECT_EQ(Seen, std::vector<int>{C.Want});
    }
}

TEST(TScrollBarTest, OtherKeysAndKeysAHandlerSwallowsLeaveThePosition) {
    TScrollBar Bar(nullptr);
    Bar.SetParams(50, 0, 100);
    // A key the bar has no use for comes back unchanged, so the caller can tell that it was not
    // taken.
    EXPECT_EQ(SendKeyDown(Bar, VK_SPACE), VK_SPACE);
    // The handler sees the key before the bar does, and a zero written there cancels the scroll.
    Bar.OnKeyDown = [](TObject*, uint16_t& Key, TShiftState) {
        if (Key == VK_RIGHT) Key = 0;
    };
    EXPECT_EQ(SendKeyDown(Bar, VK_RIGHT), 0);
    EXPECT_EQ(Bar.Position(), 50);
    // A step past either end of the 32-bit range stops at the end.
    Bar.OnKeyDown = nullptr;
    Bar.SetParams(INT_MIN, INT_MIN, INT_MAX);
    // Such a step from either end leaves the range of a 32-bit integer, so plain addition would
    // overflow.
    Bar.SetSmallChange(INT_MAX);
    SendKeyDown(Bar, VK_LEFT);
    EXPECT_EQ(Bar.Position(), INT_MIN);
    Bar.SetPosition(INT_MAX - 1);
    SendKeyDown(Bar, VK_DOWN);
    EXPECT_EQ(Bar.Position(), INT_MAX);
}

TEST(TScrollBarTest, AKeyHandlerThatDeletesTheBarEndsTheKey) {
    auto* Bar = new TScrollBar(nullptr);
    // Watches the bar from outside, so the test can ask about it after it is gone.
    const TLiveness Alive(*Bar);
    Bar->OnKeyDown = [Bar](TObject*, uint16_t&, TShiftState) { delete Bar; };
    // Once the handler returns, the bar may not be touched any more, so the key comes back as it
    // was sent.
    EXPECT_EQ(SendKeyDown(*Bar, VK_RIGHT), VK_RIGHT);
    EXPECT_FALSE(Alive.Alive());
}

TEST(TScrollBarTest, ARangeAsWideAsThe32BitPlaneKeepsItsEnds) {
    TScrollBar Bar(nullptr);
    // The distance between these ends does not fit in 32 bits, so the bar cannot compute it as a
    // plain int.
    Bar.SetParams(0, INT_MIN, INT_MAX);
    EXPECT_EQ(Bar.Min(), INT_MIN);
    EXPECT_EQ(Bar.Max(), INT_MAX);
    EXPECT_EQ(Bar.Position(), 0);
    Bar.SetPageSize(INT_MAX);
    EXPECT_EQ(Bar.PageSize(), INT_MAX);
    Bar.SetPosition(INT_MAX);
    // INT_MAX - INT_MAX + 1 = 1.
    EXPECT_EQ(Bar.Position(), 1);  // the last position that shows a whole page
}

TEST(TScrollBarTest, LoadingStoresSettingsInAnyOrderSilently) {
    TScrollBar Bar(nullptr);
    int Changes = 0;
    Bar.OnChange = [&](TObject*) { ++Changes; };
    // Until Loaded, values are stored as given and OnChange stays silent, so the order of the
    // settings does not matter.
    Bar.BeginLoading();
    Bar.SetPosition(140);  // before Max: would clamp to the default Max of 100
    Bar.SetMin(20);
    Bar.SetMax(200);
    Bar.Loaded();
    EXPECT_EQ(Bar.Position(), 140);
    EXPECT_EQ(Bar.Min(), 20);
    EXPECT_EQ(Changes, 0);
    // After Loaded the usual rules are back: 0 is raised to the minimum and reported once.
    Bar.SetPosition(0);
    EXPECT_EQ(Bar.Position(), 20);
    EXPECT_EQ(Changes, 1);
}

// --- check box --------------------------------------------------------------------------

TEST(TCheckBoxTest, ClickFiresWhenTheCheckStateChanges) {
    TCheckBox Box(nullptr);
    std::vector<bool> Seen;
    Box.OnClick = [&](TObject*) { Seen.push_back(Box.Checked()); };
    Box.SetChecked(true);
    Box.SetChecked(true);
    Box.Toggle();
    Box.SetChecked(false);
    // Only real changes count: the first SetChecked gives true and Toggle gives false, while the
    // repeated true and the final false find the state already set.
    EXPECT_EQ(Seen, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Box.TabStop());
}

TEST(TCheckBoxTest, ToggleCyclesThroughGrayedOnlyWhenAllowed) {
    for (bool AllowGrayed : {false, true}) {
        TCheckBox Box(nullptr);
        Box.SetAllowGrayed(AllowGrayed);
        std::vector<TCheckBoxState> States;
        for (int I = 0; I < 3; ++I) {
            Box.Toggle();
            States.push_back(Box.State());
        }
        // Starting unchecked, three toggles with the grayed state go once round the cycle and end
        // unchecked. Without it there are two states, so the third toggle checks the box again.
        const std::vector<TCheckBoxState> Want =
            AllowGrayed ? std::vector{cbChecked, cbGrayed, cbUnchecked}
                        : std::vector{cbChecked, cbUnchecked, cbChecked};
        EXPECT_EQ(States, Want) << "AllowGrayed " << AllowGrayed;
    }
}

TEST(TCheckBoxTest, LoadingSetsTheStateWithoutAClick) {
    TCheckBox Box(nullptr);
    int Clicks = 0;
    Box.OnClick = [&](TObject*) { ++Clicks; };
    Box.BeginLoading();
    Box.SetChecked(true);
    Box.Loaded();
    EXPECT_TRUE(Box.Checked());
    // Loading a stored state is not a user's action and must not run the click handler.
    EXPECT_EQ(Clicks, 0);
}

// --- radio group ------------------------------------------------------------------------

class TRadioGroupTest : public ::testing::Test {
protected:
    TRadioGroupTest() {
        for (const char* Item : {"No Frame", "Wire Frame", "Cube Faces"}) Group.Items()->Add(Item);
        // Attached after the items are added, so Clicked starts empty.
        Group.OnClick = [this](TObject*) { Clicked.push_back(Group.ItemIndex()); };
    }
    TRadioGroup Group{nullptr};
    std::vector<int> Clicked;
};

TEST_F(TRadioGroupTest, ItemIndexIsClampedAndEachChangeClicks) {
    Group.SetItemIndex(1);
    Group.SetItemIndex(1);
    Group.SetItemIndex(7);
    Group.SetItemIndex(-3);
    // The repeated 1 is silent, 7 stops at the last item, 2, and -3 becomes -1, which means that
    // no button is checked.
    EXPECT_EQ(Clicked, (std::vector<int>{1, 2, -1}));
}

TEST_F(TRadioGroupTest, LoadingAcceptsTheIndexBeforeTheItems) {
    TRadioGroup Loading(nullptr);
    int Clicks = 0;
    Loading.OnClick = [&](TObject*) { ++Clicks; };
    Loading.BeginLoading();
    // There are no items yet, so outside loading this index would be limited to -1 and lost.
    Loading.SetItemIndex(2);
    for (const char* Item : {"a", "b", "c"}) Loading.Items()->Add(Item);
    Loading.Loaded();
    EXPECT_EQ(Loading.ItemIndex(), 2);
    EXPECT_EQ(Clicks, 0);
}

TEST_F(TRadioGroupTest, ArrowKeysCheckTheNextOrThePreviousButtonRoundTheGroup) {
    struct TCase {
        int From;
        uint16_t Key;
        int Want;
    };
    // The arrows wrap at both ends: down from 2 gives 0 and up from 0 gives 2. With nothing
    // checked, down starts at the first button and up at the last.
    const TCase Cases[] = {
        {0, VK_DOWN, 1}, {1, VK_RIGHT, 2}, {2, VK_DOWN, 0}, {0, VK_UP, 2},
        {2, VK_LEFT, 1}, {-1, VK_DOWN, 0}, {-1, VK_UP, 2},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(testing::Message() << "key " << C.Key << " from " << C.From);
        Group.SetItemIndex(C.From);
        // Setting the starting index may click too, so the record is emptied before the key is
        // sent.
        Clicked.clear();
        EXPECT_EQ(SendKeyDown(Group, C.Key), 0);
        EXPECT_EQ(Group.ItemIndex(), C.Want);
        EXPECT_EQ(Clicked, std::vector<int>{C.Want});
    }
    EXPECT_EQ(SendKeyDown(Group, VK_HOME), VK_HOME);
    TRadioGroup Empty(nullptr);
    // An empty group has nothing to check, so it leaves the key to others and keeps its index at
    // -1.
    EXPECT_EQ(SendKeyDown(Empty, VK_DOWN), VK_DOWN);
    EXPECT_EQ(Empty.ItemIndex(), -1);
}

TEST_F(TRadioGroupTest, ShorteningTheItemsPastTheIndexChecksNothing) {
    Group.SetItemIndex(2);
    Clicked.clear();
    Group.Items()->Delete(2);
    // The index is not moved to the last remaining item, and losing the checked item counts as no
    // click.
    EXPECT_EQ(Group.ItemIndex(), -1);
    EXPECT_TRUE(Clicked.empty());
}

// --- panel and label --------------------------------------------------------------------

class TPaintedTest : public ::testing::Test {
protected:
    // The label paints on the panel's surface, which is where At reads. It covers columns 10 to
    // 109 and rows 5 to 28, and without a bevel the panel around it is plain silver.
    TPaintedTest() {
        Panel.SetBounds(0, 0, 120, 40);
        Panel.SetColor(clSilver);
        Panel.SetBevelOuter(bvNone);
        Label.SetParent(&Panel);
        Label.SetBounds(10, 5, 100, 24);
        Label.Font()->SetHeight(-20);
        Label.Font()->SetColor(clBlack);
        Label.SetCaption("HH");
    }
    TColor At(int X, int Y) const { return Panel.Surface()->Canvas()->Pixels(X, Y); }
    // The columns of R holding a pixel whose grey level (text is drawn in greys here)
    // satisfies Test.
    template <class TTest>
    std::vector<int> ColumnsWhere(const TRect& R, TTest Test) const {
        // Columns come out in ascending order and once each, because the inner loop stops at the
        // first matching pixel. The lowest byte is enough as a grey level, since the channels of a
        // grey are equal.
        std::vector<int> Columns;
        for (int X = R.Left; X < R.Right; ++X)
            for (int Y = R.Top; Y < R.Bottom; ++Y)
                if (Test(At(X, Y) & 0xFF)) {
                    Columns.push_back(X);
                    break;
                }
        return Columns;
    }
    // Only clearly dark pixels count, which leaves out the pale edges of smoothed glyphs.
    static bool Inked(int Grey) { return Grey < 0x60; }

    TPanel Panel{nullptr};
    TLabel Label{nullptr};
};

TEST_F(TPaintedTest, ADisabledRightJustifiedLabelAsWideAsThePlanePaintsItsBackground) {
    Label.SetCaption("");
    Label.SetAlignment(taRightJustify);
    Label.SetEnabled(false);
    Label.SetColor(clYellow);
    // The right edge still falls at 110 while the left lies near the negative end of the range, so
    // placing right-justified text works close to the limits of int. Column 50 must be the label's
    // and column 115 the panel's.
    Label.SetBounds(110 - INT_MAX, 5, INT_MAX, 24);
    Panel.Repaint();
    EXPECT_EQ(Label.Width(), INT_MAX);
    EXPECT_EQ(At(50, 10), clYellow);
    EXPECT_EQ(At(115, 10), clSilver);
}

TEST_F(TPaintedTest, PanelBevelsFollowTheirCut) {
    // The bevel constants name system colours, while the surface holds real ones, so they are
    // resolved before they are compared.
    const TColor Light = ColorToRGB(clBtnHighlight), Dark = ColorToRGB(clBtnShadow);
    struct TCase {
        TBevelCut Outer;
        TColor TopLeft, BottomRight;
    };
    for (const TCase& C : {TCase{bvRaised, Light, Dark}, TCase{bvLowered, Dark, Light},
                           TCase{bvNone, clSilver, clSilver}}) {
        Panel.SetBevelOuter(C.Outer);
        Panel.Repaint();
        EXPECT_EQ(At(0, 20), C.TopLeft) << int(C.Outer);
        EXPECT_EQ(At(60, 0), C.TopLeft);
        EXPECT_EQ(At(119, 20), C.BottomRight);
        EXPECT_EQ(At(60, 39), C.BottomRight);
        EXPECT_EQ(At(0, 39), C.BottomRight);  // the bottom-left corner belongs to the lower edge
        // The bevel is one pixel wide, so the next pixel inwards already has the panel's colour.
        EXPECT_EQ(At(1, 1), clSilver);
    }
}

TEST_F(TPaintedTest, LabelTextFollowsAlignmentInsideItsBounds) {
    Label.SetColor(clWhite);
    // The two halves of the label: left-aligned ink must stay wholly in the first and
    // right-aligned ink wholly in the second.
    const TRect Left = Rect(10, 5, 60, 29), Right = Rect(60, 5, 110, 29);
    Panel.Repaint();
    EXPECT_EQ(At(10, 5), clWhite);
    EXPECT_EQ(At(109, 28), clWhite);
    // The label's fill must start exactly at its left edge; one pixel outside is still the panel.
    EXPECT_EQ(At(9, 5), clSilver);
    EXPECT_FALSE(ColumnsWhere(Left, Inked).empty());
    EXPECT_TRUE(ColumnsWhere(Right, Inked).empty());
    Label.SetAlignment(taRightJustify);
    Panel.Repaint();
    EXPECT_TRUE(ColumnsWhere(Left, Inked).empty());
    const std::vector<int> Ink = ColumnsWhere(Right, Inked);
    ASSERT_FALSE(Ink.empty());
    // The label ends at column 109, so the ink has to reach its last few columns and not merely
    // the right half.
    EXPECT_GT(Ink.back(), 100);
}

TEST_F(TPaintedTest, DisabledLabelIsGreyedAndTransparentKeepsTheBackground) {
    Label.SetTransparent(true);
    Label.SetEnabled(false);
    Panel.Repaint();
    const int Shadow = ColorToRGB(clBtnShadow) & 0xFF, Face = clSilver & 0xFF;
    const TRect Bounds = Label.BoundsRect();
    // Greyed text has nothing darker than the shadow colour, some pixels close to it, and some
    // clearly lighter than the panel's face, which come from a light copy of the text.
    EXPECT_TRUE(ColumnsWhere(Bounds, [&](int Grey) { return Grey < Shadow; }).empty());
    EXPECT_FALSE(ColumnsWhere(Bounds, [&](int Grey) { return Grey <= Shadow + 8; }).empty());
    EXPECT_FALSE(ColumnsWhere(Bounds, [&](int Grey) { return Grey > Face + 0x20; }).empty());
    EXPECT_EQ(At(108, 27), clSilver);
}

// --- buttons ----------------------------------------------------------------------------

TEST(TButtonsTest, GlyphIsACopyWithItsBottomLeftPixelSeeThrough) {
    TBitmap Picture;
    Picture.SetSize(21, 21);
    // In a picture 21 pixels high, row 20 is the bottom one, so this pixel gives the transparent
    // colour checked below.
    Picture.Canvas()->SetPixels(0, 20, clOlive);
    Picture.Canvas()->SetPixels(10, 10, clRed);
    TBitBtn Button(nullptr);
    TSpeedButton Speed(nullptr);
    Button.SetGlyph(&Picture);
    Speed.SetGlyph(&Picture);
    // Changed after the glyphs were set; both must still show red, which proves that the buttons
    // hold copies.
    Picture.Canvas()->SetPixels(10, 10, clBlue);
    for (TBitmap* Glyph : {Button.Glyph(), Speed.Glyph()}) {
        EXPECT_EQ(Glyph->Width(), 21);
        EXPECT_EQ(Glyph->Canvas()->Pixels(10, 10), clRed);
    }
    EXPECT_EQ(Button.GlyphTransparentColor(), clOlive);
    Button.SetGlyph(nullptr);
    // A null picture empties the glyph, and Glyph still returns a bitmap that can be asked for its
    // size.
    EXPECT_EQ(Button.Glyph()->Width(), 0);
    EXPECT_TRUE(Button.TabStop());
}

TEST(TButtonsTest, ReturnClicksAButtonUnlessAHandlerSwallowsIt) {
    TBitBtn Button(nullptr);
    int Clicks = 0;
    Button.OnClick = [&](TObject*) { ++Clicks; };
    EXPECT_EQ(SendKeyDown(Button, VK_RETURN), 0);
    EXPECT_EQ(Clicks, 1);
    // The button takes only Return at key-down; Space and Down come back unchanged and do not
    // click.
    EXPECT_EQ(SendKeyDown(Button, VK_SPACE), VK_SPACE);
    EXPECT_EQ(SendKeyDown(Button, VK_DOWN), VK_DOWN);
    EXPECT_EQ(Clicks, 1);
    Button.OnKeyDown = [](TObject*, uint16_t& Key, TShiftState) { Key = 0; };
    EXPECT_EQ(SendKeyDown(Button, VK_RETURN), 0);
    EXPECT_EQ(Clicks, 1);
}

// --- menus ------------------------------------------------------------------------------

TEST(TMenuTest, ItemsKeepTheirOrderAndMoveBetweenParents) {
    TPopupMenu Menu(nullptr);
    // Declared after the menu, and Zoom after Rotate, so that these unowned items on the stack are
    // destroyed before the parents that hold them.
    TMenuItem Rotate(nullptr), Zoom(nullptr), Pan(nullptr);
    Menu.Items()->Add(&Rotate);
    Menu.Items()->Add(&Zoom);
    // Inserted at 1, Pan pushes Zoom from 1 to 2.
    Menu.Items()->Insert(1, &Pan);
    EXPECT_EQ(Menu.Items()->Count(), 3);
    EXPECT_EQ(Pan.MenuIndex(), 1);
    EXPECT_EQ(Zoom.MenuIndex(), 2);
    // An item has one parent at a time, so adding Zoom here also takes it out of the menu.
    Rotate.Add(&Zoom);
    EXPECT_EQ(Menu.Items()->Count(), 2);
    EXPECT_EQ(Zoom.Parent(), &Rotate);
    Menu.Items()->Remove(&Rotate);
    // An index of -1 says that the item has no parent.
    EXPECT_EQ(Rotate.MenuIndex(), -1);
    EXPECT_EQ(Menu.Items()->Count(), 1);
}

TEST(TMenuTest, DeletedItemsLeaveTheirParentAndUnownedSubItemsGoWithIt) {
    TComponent Owner(nullptr);
    TPopupMenu Menu(nullptr);
    auto* Owned = new TMenuItem(&Owner);
    Menu.Items()->Add(Owned);
    auto* Sub = new TMenuItem(&Owner);
    Menu.Items()->Add(Sub);
    Sub->Add(new TMenuItem(nullptr));  // freed by Sub
    // The item must leave the menu's list as well as its owner, or the menu would keep a dangling
    // pointer.
    delete Owned;
    EXPECT_EQ(Menu.Items()->Count(), 1);
    EXPECT_EQ(Menu.Items()->Items(0), Sub);
    delete Sub;
    EXPECT_EQ(Menu.Items()->Count(), 0);
}

TEST(TMenuTest, OnlyEnabledItemsClick) {
    TMenuItem Item(nullptr);
    int Clicks = 0;
    Item.OnClick = [&](TObject* Sender) {
        EXPECT_EQ(Sender, &Item);
        ++Clicks;
    };
    Item.Click();
    Item.SetEnabled(false);
    // A click on a disabled item is dropped without reaching the handler, so the count stays at 1.
    Item.Click();
    EXPECT_EQ(Clicks, 1);
}

TEST_F(TStdControlsTest, ContextPopupOpensTheNearestMenuAtTheScreenPoint) {
    TForm* Form = NewForm("Form");
    auto* Menu = new TPopupMenu(Form);
    Menu->SetName("popMenMouse");
    auto* Panel = new TPanel(Form);
    Panel->SetParent(Form);
    Panel->SetPopupMenu(Menu);
    auto* Box = new TCheckBox(Form);
    Box->SetParent(Panel);
    Menu->OnPopup = [&](TObject*) { WidgetSet.Calls.push_back("OnPopup"); };
    // The check box has no menu, so the search goes up to the panel's.
    EXPECT_TRUE(ContextPopup(Box, Point(300, 200)));
    // The component recorded is the control that was asked, not the panel that holds the menu.
    EXPECT_EQ(Menu->PopupComponent(), Box);
    EXPECT_EQ(Menu->PopupPoint(), Point(300, 200));
    // OnPopup runs before the menu is opened, so a handler can still adjust the items.
    EXPECT_EQ(WidgetSet.Calls, (Calls{"OnPopup", "popup popMenMouse 300,200"}));
    // Without AutoPopup the menu is found but not opened, and the form has no menu at all; neither
    // case may reach the widget set.
    Menu->SetAutoPopup(false);
    EXPECT_FALSE(ContextPopup(Box, Point(1, 1)));
    EXPECT_FALSE(ContextPopup(Form, Point(1, 1)));
    EXPECT_EQ(WidgetSet.Calls.size(), 2u);
}

TEST_F(TStdControlsTest, AMenuAndTheControlsUsingItMayBeDeletedInEitherOrder) {
    TForm* Form = NewForm("Form");
    auto* Panel = new TPanel(Form);
    Panel->SetParent(Form);
    auto* Box = new TCheckBox(Form);
    Box->SetParent(Panel);
    auto* Menu = new TPopupMenu(Form);
    Panel->SetPopupMenu(Menu);
    Box->SetPopupMenu(Menu);
    // The panel and the check box both point at the menu, so its deletion has to clear both.
    delete Menu;
    EXPECT_EQ(Panel->PopupMenu(), nullptr);
    EXPECT_EQ(Box->PopupMenu(), nullptr);
    EXPECT_FALSE(ContextPopup(Box, Point(1, 1)));

    Menu = new TPopupMenu(Form);
    Panel->SetPopupMenu(Menu);
    EXPECT_TRUE(ContextPopup(Box, Point(1, 1)));
    EXPECT_EQ(Menu->PopupComponent(), Box);
    // The menu remembers the control it last opened for, and must forget it when that control goes
    // first.
    delete Box;
    EXPECT_EQ(Menu->PopupComponent(), nullptr);
}

}  // namespace
