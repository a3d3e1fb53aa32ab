// Key, character and wheel messages, the focus with OnEnter and OnExit, anchors and
// ParentColor.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "qtz/platform/Controls.h"

using namespace qtz;

namespace {

// --- keys and characters ---

TEST(KeyMessageTest, HandlersSeeTheCodeAndTheShiftStateAndMayChangeIt) {
    TWinControl C(nullptr);
    std::vector<std::string> Seen;
    C.OnKeyDown = [&](TObject* Sender, uint16_t& Key, TShiftState Shift) {
        EXPECT_EQ(Sender, &C);
        EXPECT_EQ(Shift, (TShiftState{ssShift, ssAlt}));
        Seen.push_back("down " + std::to_string(Key));
        // Key is a reference into the message, so this write shows up there: Down.CharCode goes in
        // as 37 (VK_LEFT) and reads VK_RIGHT after WMKeyDown.
        Key = VK_RIGHT;
    };
    C.OnKeyUp = [&](TObject*, uint16_t& Key, TShiftState Shift) {
        EXPECT_EQ(Shift, TShiftState{ssCtrl});
        Seen.push_back("up " + std::to_string(Key));
        Key = 0;
    };
    C.OnKeyPress = [&](TObject*, char32_t& Key) {
        Seen.push_back("press " + std::to_string(static_cast<uint32_t>(Key)));
        Key = U'b';
    };

    TWMKey Down{VK_LEFT, MK_SHIFT | MK_ALT};
    C.WMKeyDown(Down);
    // A character above 0xFFFF has to arrive whole in one message and not as two surrogates:
    // 0x1F600 is the 128512 expected in Seen.
    TWMChar Char{U'\U0001F600', 0};
    C.WMChar(Char);
    TWMKey Up{VK_LEFT, MK_CONTROL};
    C.WMKeyUp(Up);

    // Each handler logs before it writes, so Seen holds the incoming codes, while the checks below
    // look at what was left in the messages.
    EXPECT_EQ(Seen, (std::vector<std::string>{"down 37", "press 128512", "up 37"}));
    EXPECT_EQ(Down.CharCode, VK_RIGHT);
    EXPECT_EQ(Char.CharCode, U'b');
    EXPECT_EQ(Up.CharCode, 0) << "swallowed";
}

TEST(KeyMessageTest, CodesAndCharactersOfAnyValuePassUnchangedWithoutHandlers) {
    TWinControl C(nullptr);
    for (uint16_t Code : {uint16_t{0}, uint16_t{1}, VK_HOME, uint16_t{0xFFFF}}) {
        // All bits of the key state are set, so the code has to survive whatever flags come with
        // it.
        TWMKey M{Code, 0xFFFFFFFF};
        C.WMKeyDown(M);
        EXPECT_EQ(M.CharCode, Code);
    }
    // 0x10FFFF is the last Unicode code point and 0xFFFFFFFF is no character at all; WMChar may
    // neither reject nor clamp either of them.
    for (char32_t Ch : {char32_t{0}, char32_t{0x10FFFF}, char32_t{0xFFFFFFFF}}) {
        TWMChar M{Ch, 0};
        C.WMChar(M);
        EXPECT_EQ(M.CharCode, Ch);
    }
}

TEST(KeyMessageTest, AltKeyFlagBecomesAlt) {
    // The sets are compared whole, so the mouse button's flag has to be translated beside Alt and
    // nothing else may be added.
    EXPECT_EQ(KeysToShiftState(MK_ALT | MK_LBUTTON), (TShiftState{ssAlt, ssLeft}));
}

// --- the wheel ---

struct WheelRecord {
    std::vector<std::string> Calls;
    int Delta = 0;
    TPoint Pos{};
    TShiftState Shift;
};

// A control whose wheel handlers record what they get and mark the ones named in Handles.
void RecordWheel(TControl& C, WheelRecord& R, const std::string& Handles) {
    // Handles is captured by value because the handlers outlive this call. R is captured by
    // reference, so the record must exist for as long as wheel messages are sent to C.
    C.OnMouseWheel = [&R, Handles](TObject*, TShiftState Shift, int Delta, TPoint Pos,
                                   bool& Handled) {
        R.Calls.push_back("wheel");
        R.Delta = Delta;
        R.Pos = Pos;
        R.Shift = Shift;
        // Written for false as well, so the outcome comes from this handler and not from the
        // flag's starting value.
        Handled = Handles == "wheel";
    };
    C.OnMouseWheelUp = [&R, Handles](TObject*, TShiftState, TPoint Pos, bool& Handled) {
        R.Calls.push_back("up");
        // Compares with the position that OnMouseWheel stored, so this handler relies on that one
        // having run first; otherwise R.Pos would still be 0, 0.
        EXPECT_EQ(Pos, R.Pos);
        Handled = Handles == "up";
    };
    C.OnMouseWheelDown = [&R, Handles](TObject*, TShiftState, TPoint Pos, bool& Handled) {
        R.Calls.push_back("down");
        EXPECT_EQ(Pos, R.Pos);
        Handled = Handles == "down";
    };
}

TEST(WheelMessageTest, TheTurnReachesOnMouseWheelThenTheDirectionsHandler) {
    struct Case {
        int Delta;
        const char* Handles;
        std::vector<std::string> Calls;
        bool Handled;
    };
    // A turn that OnMouseWheel handles goes no further, so {120, "wheel"} logs one call. A delta
    // of 0 has no direction and also logs one call, but stays unhandled. INT_MIN is included
    // because its negation does not fit in an int.
    const Case Cases[] = {
        {120, "", {"wheel", "up"}, false},       {-120, "", {"wheel", "down"}, false},
        {120, "up", {"wheel", "up"}, true},      {-240, "down", {"wheel", "down"}, true},
        {120, "wheel", {"wheel"}, true},         {0, "", {"wheel"}, false},
        {INT_MIN, "", {"wheel", "down"}, false}, {INT_MAX, "up", {"wheel", "up"}, true},
    };
    for (const Case& K : Cases) {
        TWinControl C(nullptr);
        WheelRecord R;
        RecordWheel(C, R, K.Handles);
        TWMMouseWheel M{K.Delta, -5, 300, MK_SHIFT | MK_MIDDLE};
        C.WMMouseWheel(M);
        EXPECT_EQ(R.Calls, K.Calls) << K.Delta << " " << K.Handles;
        EXPECT_EQ(M.Handled, K.Handled) << K.Delta << " " << K.Handles;
        EXPECT_EQ(R.Delta, K.Delta);
        EXPECT_EQ(R.Pos, Point(-5, 300));
        EXPECT_EQ(R.Shift, (TShiftState{ssShift, ssMiddle}));
    }
}

// The control disappears while its own WMMouseWheel is still running, so that method has to notice
// before it touches OnMouseWheelUp. The handler leaves Handled alone; without the deletion, a turn
// of 120 would go on to the up handler.
TEST(WheelMessageTest, AHandlerThatDeletesTheControlEndsTheTurn) {
    auto* C = new TWinControl(nullptr);
    bool UpFired = false;
    C->OnMouseWheel = [C](TObject*, TShiftState, int, TPoint, bool&) { delete C; };
    C->OnMouseWheelUp = [&](TObject*, TShiftState, TPoint, bool&) { UpFired = true; };
    TWMMouseWheel M{120, 0, 0, 0};
    C->WMMouseWheel(M);
    EXPECT_FALSE(UpFired);
}

// --- focus ---

// A form-like tree: a root with a panel holding two edits, and a third edit on the root.
class FocusTest : public ::testing::Test {
protected:
    FocusTest() {
        // A click needs the tab stop to move the focus, but SetFocus does not: E, F and G in the
        // tests below take the focus without one.
        for (TWinControl* C : {&Panel, &A, &B, &D}) C->SetTabStop(true);
        Panel.SetParent(&Root);
        A.SetParent(&Panel);
        B.SetParent(&Panel);
        D.SetParent(&Root);
        Name(A, "A");
        Name(B, "B");
        Name(D, "D");
        for (TWinControl* C : {&A, &B, &D}) C->SetBounds(0, 0, 10, 10);
    }
    void Name(TWinControl& C, const std::string& N) {
        // N is copied into the handlers, since the string passed in is a temporary that ends with
        // the call.
        C.OnEnter = [this, N](TObject*) { Log.push_back("enter " + N); };
        C.OnExit = [this, N](TObject*) { Log.push_back("exit " + N); };
    }

    // Each child is declared after its parent and so is destroyed before it. Log is declared last
    // and goes first, so the fixture counts on a focused control firing no OnExit when it is
    // destroyed.
    TWinControl Root{nullptr};
    TWinControl Panel{nullptr};
    TWinControl A{nullptr};
    TWinControl B{nullptr};
    TWinControl D{nullptr};
    std::vector<std::string> Log;
};

TEST_F(FocusTest, SetFocusExitsTheOldControlBeforeEnteringTheNew) {
    A.SetFocus();
    D.SetFocus();
    D.SetFocus();  // already focused: nothing
    B.SetFocus();
    EXPECT_EQ(Log, (std::vector<std::string>{"enter A", "exit A", "enter D", "exit D", "enter B"}));
    EXPECT_TRUE(B.Focused());
    EXPECT_FALSE(A.Focused());
    EXPECT_FALSE(D.Focused());
    // The root keeps the focused control for its whole tree: B is a child of Panel, not of Root.
    EXPECT_EQ(Root.ActiveControl(), &B);
}

TEST_F(FocusTest, KillFocusExitsTheFocusedControlAndLeavesNoneFocused) {
    B.KillFocus();  // not focused: nothing
    A.SetFocus();
    // A holds the focus here, so a call on B must not take it away; only the next line logs "exit
    // A", and the repeat after it adds nothing.
    B.KillFocus();
    A.KillFocus();
    A.KillFocus();
    EXPECT_EQ(Root.ActiveControl(), nullptr);
    EXPECT_FALSE(A.Focused());
    A.SetFocus();
    EXPECT_EQ(Log, (std::vector<std::string>{"enter A", "exit A", "enter A"}));
}

TEST_F(FocusTest, AClickFocusesATabStopControlBeforeOnMouseDown) {
    // Logs the focus as the handler finds it, which proves the order: "enter D" comes before the
    // first "down focused". The second click finds D focused already and adds only the mouse
    // entry.
    D.OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) {
        Log.push_back(D.Focused() ? "down focused" : "down unfocused");
    };
    A.SetFocus();
    D.MouseDown(mbLeft, {ssLeft}, 1, 1);
    D.MouseDown(mbLeft, {ssLeft}, 1, 1);
    EXPECT_EQ(Log, (std::vector<std::string>{"enter A", "exit A", "enter D", "down focused",
                                             "down focused"}));
}

TEST_F(FocusTest, AClickLeavesTheFocusWhereItIsOnAControlWithoutTabStop) {
    A.SetFocus();
    D.SetTabStop(false);
    D.MouseDown(mbLeft, {ssLeft}, 1, 1);
    EXPECT_TRUE(A.Focused());
    EXPECT_EQ(Log, (std::vector<std::string>{"enter A"}));
}

TEST_F(FocusTest, HiddenOrDisabledControlsCannotTakeTheFocus) {
    EXPECT_TRUE(A.CanFocus());
    // Hides the parent and not A itself, so CanFocus has to look at the ancestors too.
    Panel.SetVisible(false);
    EXPECT_FALSE(A.CanFocus());
    EXPECT_THROW(A.SetFocus(), EInvalidOperation);
    Panel.SetVisible(true);
    D.SetEnabled(false);
    EXPECT_THROW(D.SetFocus(), EInvalidOperation);
    // A refused SetFocus must leave no trace, neither an active control nor a logged handler, so
    // the check has to come before any change of state.
    EXPECT_EQ(Root.ActiveControl(), nullptr);
    EXPECT_TRUE(Log.empty());
}

TEST_F(FocusTest, AnOnExitHandlerThatMovesTheFocusWins) {
    A.SetFocus();
    // B.SetFocus fires this handler, which focuses D from within. When it returns, the outer call
    // has to see that the focus has gone elsewhere and give up, so "enter B" is never logged. The
    // nested call must not fire A's OnExit a second time either, or "exit A" would appear twice.
    A.OnExit = [this](TObject*) {
        Log.push_back("exit A");
        D.SetFocus();
    };
    B.SetFocus();
    EXPECT_EQ(Log, (std::vector<std::string>{"enter A", "exit A", "enter D"}));
    EXPECT_TRUE(D.Focused());
}

TEST_F(FocusTest, AFocusedControlThatGoesTakesTheFocusWithIt) {
    auto* E = new TWinControl(nullptr);
    E->SetParent(&Panel);
    E->SetFocus();
    // The root must drop its pointer to E here, or ActiveControl would return a deleted control.
    delete E;
    EXPECT_EQ(Root.ActiveControl(), nullptr);
    B.SetFocus();
    // Only Panel is moved, yet the focus is lost because the focused B goes along inside it.
    Panel.SetParent(nullptr);  // B leaves Root's tree
    EXPECT_EQ(Root.ActiveControl(), nullptr);
    EXPECT_FALSE(B.Focused());
    D.SetFocus();
    EXPECT_TRUE(D.Focused());
}

// A host that moves the focus on when the focused control's window goes.
class FocusMovingPeer : public TControlPeer {
public:
    explicit FocusMovingPeer(TWinControl& Next) : FNext(Next) {}
    // Called from within the control's destruction, so this SetFocus runs while the old control is
    // partly gone.
    void ControlDestroyed() override { FNext.SetFocus(); }

private:
    TWinControl& FNext;
};

TEST_F(FocusTest, AHostMovingTheFocusWhileTheFocusedControlGoesDoesNotExitIt) {
    auto* E = new TWinControl(nullptr);
    E->SetParent(&Panel);
    FocusMovingPeer Peer(D);
    // Peer has to outlive E, because deleting E calls ControlDestroyed on it.
    E->SetPeer(&Peer);
    E->SetFocus();
    // Were the dying control still treated as focused, "exit E" would stand before "enter D" in
    // the log.
    E->OnExit = [this](TObject*) { Log.push_back("exit E"); };
    delete E;
    EXPECT_EQ(Log, (std::vector<std::string>{"enter D"}));
    EXPECT_TRUE(D.Focused());
}

// Three handlers delete their own control: OnExit while the focus is on its way to A, OnEnter
// right after the focus arrives, and OnKeyDown in the middle of a message. In each case the call
// that fired the handler must not use the control again.
TEST_F(FocusTest, HandlersThatDeleteAControlAreSafe) {
    auto* E = new TWinControl(nullptr);
    E->SetParent(&Root);
    E->SetFocus();
    E->OnExit = [E](TObject*) { delete E; };
    A.SetFocus();
    EXPECT_TRUE(A.Focused());

    auto* F = new TWinControl(nullptr);
    F->SetParent(&Root);
    F->OnEnter = [F](TObject*) { delete F; };
    F->SetFocus();
    // F had taken the focus from A before it was deleted. The focus does not fall back to A, so
    // none is left.
    EXPECT_EQ(Root.ActiveControl(), nullptr);

    auto* G = new TWinControl(nullptr);
    G->SetParent(&Root);
    G->SetFocus();
    G->OnKeyDown = [G](TObject*, uint16_t& Key, TShiftState) {
        delete G;
        // Written after the control is gone, so Key must refer to storage outside it; the check of
        // M.CharCode shows that the write arrives.
        Key = 0;
    };
    TWMKey M{VK_RETURN, 0};
    G->WMKeyDown(M);
    EXPECT_EQ(M.CharCode, 0);
    EXPECT_EQ(Root.ActiveControl(), nullptr);
}

// --- anchors ---

TEST(AnchorsTest, TheAnchoredSidesKeepTheirDistancesWhenTheParentIsResized) {
    struct Case {
        TAnchors Anchors;
        TRect Expected;  // after the parent goes from 200 x 100 to 300 x 160
    };
    // The child starts at 20, 10 to 60, 30 and the parent grows by 100 and 60. Right and bottom
    // anchors shift it to 120, 70. Left with right moves only the right side, from 60 to 160.
    // Without anchors the centre is scaled: 40 of 200 becomes 60 of 300, and 20 of 100 becomes 32
    // of 160, which gives 40, 22 to 80, 42.
    const Case Cases[] = {
        {{akLeft, akTop}, Rect(20, 10, 60, 30)},
        {{akRight, akBottom}, Rect(120, 70, 160, 90)},
        {{akLeft, akRight},
         Rect(20, 22, 160, 42)},  // no vertical anchor: the centre keeps its share
        {{akLeft, akTop, akRight, akBottom}, Rect(20, 10, 160, 90)},
        {{}, Rect(40, 22, 80, 42)},
    };
    for (const Case& K : Cases) {
        TWinControl Parent(nullptr);
        Parent.SetBounds(0, 0, 200, 100);
        TWinControl Child(nullptr);
        Child.SetParent(&Parent);
        Child.SetBounds(20, 10, 40, 20);
        Child.SetAnchors(K.Anchors);
        Parent.SetBounds(0, 0, 300, 160);
        EXPECT_EQ(Child.BoundsRect(), K.Expected);
    }
}

TEST(AnchorsTest, DefaultIsLeftAndTopAndAlignedChildrenFollowTheirAlign) {
    TWinControl Parent(nullptr);
    Parent.SetBounds(0, 0, 200, 100);
    TWinControl Aligned(nullptr), Plain(nullptr);
    EXPECT_EQ(Plain.Anchors(), (TAnchors{akLeft, akTop}));
    Aligned.SetParent(&Parent);
    Aligned.SetAlign(alBottom);
    Aligned.SetHeight(10);
    Aligned.SetAnchors({akRight});
    Plain.SetParent(&Parent);
    Plain.SetBounds(5, 5, 10, 10);
    // The width doubles and the height halves. The aligned child spans the new width in the last
    // 10 rows, 40 to 50, whatever its akRight says; the plain one does not move.
    Parent.SetBounds(0, 0, 400, 50);
    EXPECT_EQ(Aligned.BoundsRect(), Rect(0, 40, 400, 50));
    EXPECT_EQ(Plain.BoundsRect(), Rect(5, 5, 15, 15));
}

TEST(AnchorsTest, ShrinkingPastAStretchedChildLeavesItEmptyAndExtremesDoNotOverflow) {
    TWinControl Parent(nullptr);
    Parent.SetBounds(0, 0, 100, 100);
    TWinControl Child(nullptr);
    Child.SetParent(&Parent);
    Child.SetBounds(10, 10, 20, 20);
    Child.SetAnchors({akLeft, akTop, akRight, akBottom});
    // The right side would go from 30 to -20, past the left side at 10. It stops at the left side,
    // so the width is 0 and not negative.
    Parent.SetBounds(0, 0, 50, 50);
    EXPECT_EQ(Child.BoundsRect(), Rect(10, 10, 10, 10));
    TWinControl Far(nullptr);
    Far.SetParent(&Parent);
    Far.SetBounds(INT_MAX - 10, 0, 5, 5);
    Far.SetAnchors({akRight});
    Parent.SetBounds(0, 0, 60, 50);  // +10 moves it to the edge of the plane
    // The left side lands exactly on INT_MAX. The right side, INT_MAX - 5 before, would pass it by
    // 5 and is held there, which leaves no width.
    EXPECT_EQ(Far.Left(), INT_MAX);
    EXPECT_EQ(Far.Width(), 0);
}

// --- ParentColor ---

TEST(ParentColorTest, AChildFollowsItsParentsColourUntilItsOwnIsSet) {
    TWinControl Parent(nullptr), Child(nullptr), GrandChild(nullptr);
    Parent.SetColor(clRed);
    Child.SetParent(&Parent);
    GrandChild.SetParent(&Child);
    // ParentColor is off at first, so Child keeps its own clBtnFace under a red parent.
    EXPECT_FALSE(Child.ParentColor());
    EXPECT_EQ(Child.Color(), clBtnFace);
    Child.SetParentColor(true);
    GrandChild.SetParentColor(true);
    EXPECT_EQ(Child.Color(), clRed);
    EXPECT_EQ(GrandChild.Color(), clRed);
    Parent.SetColor(clBlue);
    // The change travels down two levels, since both Child and GrandChild follow.
    EXPECT_EQ(GrandChild.Color(), clBlue);
    // Setting a colour turns ParentColor off for Child alone; GrandChild still follows Child and
    // turns lime with it.
    Child.SetColor(clLime);
    EXPECT_FALSE(Child.ParentColor());
    EXPECT_EQ(GrandChild.Color(), clLime);
    Parent.SetColor(clYellow);
    EXPECT_EQ(Child.Color(), clLime);
    TWinControl Other(nullptr);
    Other.SetColor(clNavy);
    // GrandChild's ParentColor is still on, so it takes the new parent's colour as soon as it is
    // moved.
    GrandChild.SetParent(&Other);
    EXPECT_EQ(GrandChild.Color(), clNavy);
}

}  // namespace
