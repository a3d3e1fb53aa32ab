/*
 * Builds components, controls and combo boxes and checks what they report through overridden
 * virtuals, event handlers and peers. Small subclasses and CountingPeer write into logs, vectors
 * or counters, and the tests compare these with the expected order or count. A log is a vector
 * declared first in the test body and held by reference, so it must outlive the objects that write
 * to it. Tests that tie a stack control to a parent or a peer undo the tie before the scope ends,
 * so the order in which the locals are destroyed does not matter.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qtz/platform/Controls.h"
#include "qtz/platform/StdCtrls.h"

using namespace qtz;

namespace {

// Records its own destruction into a shared log.
class LoggedComponent : public TComponent {
public:
    // The log is kept by reference, so several components can append to one vector and show their
    // relative order.
    LoggedComponent(TComponent* Owner, std::string Tag, std::vector<std::string>& Log)
        : TComponent(Owner), FTag(std::move(Tag)), FLog(Log) {}
    // FTag can still be read here because members are destroyed only after the destructor body has
    // run.
    ~LoggedComponent() override { FLog.push_back(FTag); }

private:
    std::string FTag;
    std::vector<std::string>& FLog;
};

TEST(ComponentTest, OwnerDeletesOwnedComponentsNewestFirst) {
    std::vector<std::string> Log;
    auto* Owner = new TComponent(nullptr);
    // The pointer is dropped on purpose: the owner holds the component and deletes it.
    new LoggedComponent(Owner, "first", Log);
    auto* Second = new LoggedComponent(Owner, "second", Log);
    new LoggedComponent(Second, "grandchild", Log);
    // The grandchild belongs to Second, so it does not count here; only directly owned components
    // do.
    EXPECT_EQ(Owner->ComponentCount(), 2);
    delete Owner;
    // A component's own destructor body runs before its base deletes what it owns.
    EXPECT_EQ(Log, (std::vector<std::string>{"second", "grandchild", "first"}));
}

// A child that stayed in the list after its deletion would be deleted a second time when Owner
// goes out of scope.
TEST(ComponentTest, DeletingAnOwnedComponentRemovesItFromItsOwner) {
    TComponent Owner(nullptr);
    auto* Child = new TComponent(&Owner);
    delete Child;
    EXPECT_EQ(Owner.ComponentCount(), 0);
}

// Logs "<watcher> saw <removed>" for every removal it is told of.
class WatchingComponent : public TComponent {
public:
    WatchingComponent(TComponent* Owner, std::string Tag, std::vector<std::string>& Log)
        : TComponent(Owner), FLog(Log) {
        // The tag becomes the component's name, so another watcher can print it from a plain
        // TComponent pointer.
        SetName(std::move(Tag));
    }

protected:
    // AComponent is on its way out when this runs, yet its name must still be readable, since the
    // log text is built from it.
    void Notification(TComponent* AComponent, TOperation Operation) override {
        if (Operation == opRemove) FLog.push_back(Name() + " saw " + AComponent->Name());
    }

private:
    std::vector<std::string>& FLog;
};

// The link works both ways. The component passed to FreeNotification is the one deleted here, and
// the component that made the call is told.
TEST(ComponentTest, AFreeNotificationLinkTellsTheSurvivorOnceWhicheverGoesFirst) {
    std::vector<std::string> Log;
    WatchingComponent Control(nullptr, "control", Log);
    auto* Menu = new WatchingComponent(nullptr, "menu", Log);
    Control.FreeNotification(Menu);
    // Linking again from the other side must not add a second entry, or the log below would hold
    // "control saw menu" twice.
    Menu->FreeNotification(&Control);  // the same link again
    delete Menu;
    EXPECT_EQ(Log, std::vector<std::string>{"control saw menu"});

    Log.clear();
    // This time the link is made by one call only, which shows that the second call above was not
    // what made the notice arrive.
    WatchingComponent Survivor(nullptr, "survivor", Log);
    auto* Linked = new WatchingComponent(nullptr, "linked", Log);
    Survivor.FreeNotification(Linked);
    delete Linked;
    EXPECT_EQ(Log, std::vector<std::string>{"survivor saw linked"});
}

// An owner linked to its own component could be notified in the middle of its own destruction. By
// the time the TComponent destructor runs, the WatchingComponent part is already gone, so a call
// back then would no longer reach its override.
TEST(ComponentTest, ALinkedOwnerIsNotCalledBackByWhatItDeletes) {
    std::vector<std::string> Log;
    auto* Owner = new WatchingComponent(nullptr, "owner", Log);
    new WatchingComponent(Owner, "owned", Log);
    // Components(0) is the component just created, since it is the only one the owner has.
    Owner->Components(0)->FreeNotification(Owner);
    // The links go before the owned components, so only the owned one hears of its owner.
    delete Owner;
    // The text holds the owner's name, so the name must still be intact while the links are being
    // cut.
    EXPECT_EQ(Log, std::vector<std::string>{"owned saw owner"});
}

TEST(ComponentTest, LoadingAndDesigningShowInTheComponentState) {
    TComponent C(nullptr);
    EXPECT_TRUE(C.ComponentState().IsEmpty());
    // BeginLoading and Loaded form a pair: csLoading stays in the state until Loaded takes it out.
    C.BeginLoading();
    EXPECT_TRUE(C.ComponentState().Contains(csLoading));
    C.Loaded();
    EXPECT_FALSE(C.ComponentState().Contains(csLoading));
    C.SetDesigning(true);
    EXPECT_TRUE(C.ComponentState().Contains(csDesigning));
}

TEST(PersistentTest, AssignWithoutSupportRaisesConvertError) {
    TComponent A(nullptr), B(nullptr);
    // Both objects are of the same class and the call still raises: TComponent has no assignment
    // of its own to offer. A null source ends in the same exception.
    EXPECT_THROW(A.Assign(&B), EConvertError);
    EXPECT_THROW(A.Assign(nullptr), EConvertError);
}

TEST(StringsTest, DeletingOutsideTheListRaisesAndKeepsIt) {
    TStrings List;
    List.Add("a");
    List.Add("b");
    int Changes = 0;
    // The handler is attached after the two Add calls, so the counter sees only what the deletions
    // do.
    List.OnChange = [&](TObject*) { ++Changes; };
    // With two items the valid indexes are 0 and 1. So -1 and 2 test the edges, and the two
    // extremes test that the range check itself does not overflow.
    for (int Bad : {-1, 2, INT_MAX, INT_MIN}) EXPECT_THROW(List.Delete(Bad), EListError) << Bad;
    EXPECT_EQ(List.Count(), 2);
    EXPECT_EQ(Changes, 0);
    // Removing index 0 moves "b" from 1 to 0 and raises OnChange once, while the refused deletions
    // above raised nothing.
    List.Delete(0);
    ASSERT_EQ(List.Count(), 1);
    EXPECT_EQ(List.Strings(0), "b");
    EXPECT_EQ(Changes, 1);
}

TEST(MouseMessageTest, KeyFlagsBecomeShiftState) {
    struct Case {
        uint32_t Keys;
        TShiftState Expected;
    };
    // The first row names Case so that the element type can be deduced; the other rows are then
    // converted to it. Combined masks must give every matching flag, for example MK_SHIFT |
    // MK_CONTROL gives both ssShift and ssCtrl.
    for (auto [Keys, Expected] : {Case{0, {}},
                                  {MK_LBUTTON, {ssLeft}},
                                  {MK_RBUTTON, {ssRight}},
                                  {MK_MIDDLE, {ssMiddle}},
                                  {MK_SHIFT | MK_CONTROL, {ssShift, ssCtrl}},
                                  {MK_LBUTTON | MK_RBUTTON | MK_SHIFT, {ssLeft, ssRight, ssShift}}})
        EXPECT_EQ(KeysToShiftState(Keys), Expected) << Keys;
}

// A windowed control that records what its base mouse-move processing delivers.
class MouseProbe : public TWinControl {
public:
    using TWinControl::TWinControl;
    // Records the arguments and then hands on to the base class, so the probe adds to the normal
    // processing instead of replacing it.
    void MouseMove(TShiftState Shift, int X, int Y) override {
        Moves.push_back({Shift, X, Y});
        TWinControl::MouseMove(Shift, X, Y);
    }
    struct Move {
        TShiftState Shift;
        int X, Y;
    };
    std::vector<Move> Moves;
};

TEST(MouseMessageTest, BaseProcessingCallsMouseMoveWithSignedPosition) {
    MouseProbe Probe(nullptr);
    int EventCount = 0;
    Probe.OnMouseMove = [&](TObject* Sender, TShiftState, int, int) {
        EXPECT_EQ(Sender, &Probe);
        ++EventCount;
    };
    // The position travels as signed 16-bit values. Read as unsigned, -5 would arrive as 65531;
    // 32767 is the largest value the type can hold.
    TWMMouseMove Message{static_cast<int16_t>(-5), static_cast<int16_t>(32767),
                         MK_LBUTTON | MK_SHIFT};
    Probe.WMMouseMove(Message);
    // This must be an ASSERT, because the lines below index the first element and would read past
    // an empty vector.
    ASSERT_EQ(Probe.Moves.size(), 1u);
    EXPECT_EQ(Probe.Moves[0].X, -5);
    EXPECT_EQ(Probe.Moves[0].Y, 32767);
    EXPECT_EQ(Probe.Moves[0].Shift, (TShiftState{ssLeft, ssShift}));
    EXPECT_EQ(EventCount, 1);
}

TEST(WinControlTest, SurfaceFollowsTheSize) {
    TWinControl W(nullptr);
    W.SetBounds(0, 0, 30, 20);
    EXPECT_EQ(W.Surface()->Width(), 30);
    EXPECT_EQ(W.Surface()->Height(), 20);
    // A negative width is taken as 0 and raises nothing, and the surface shrinks along with the
    // control.
    W.SetWidth(-4);
    EXPECT_EQ(W.Width(), 0);
    EXPECT_EQ(W.Surface()->Width(), 0);
}

TEST(WinControlTest, ASizeTooLargeForTheSurfaceRaisesAndChangesNothing) {
    TWinControl W(nullptr);
    W.SetBounds(1, 2, 30, 20);
    // The red pixel marks this surface: if the failed resize replaced or cleared it, the last
    // check would not find the colour.
    W.Surface()->Canvas()->SetPixels(3, 3, clRed);
    // 100000 x 100000 is 10,000,000,000 pixels, which does not even fit in 32 bits. The new
    // position 5, 6 must be dropped along with the size.
    EXPECT_THROW(W.SetBounds(5, 6, 100000, 100000), EOutOfResources);
    // Rect takes edges, not a size: left 1 plus width 30 gives 31, and top 2 plus height 20 gives
    // 22.
    EXPECT_EQ(W.BoundsRect(), Rect(1, 2, 31, 22));
    EXPECT_EQ(W.Surface()->Width(), 30);
    EXPECT_EQ(W.Surface()->Height(), 20);
    EXPECT_EQ(W.Surface()->Canvas()->Pixels(3, 3), clRed);
}

TEST(WinControlTest, AlignmentGoesOnAfterAChildCouldNotTakeItsPlace) {
    TWinControl Parent(nullptr);
    Parent.SetBounds(0, 0, 100, 80);
    TWinControl Top(nullptr), Client(nullptr);
    Client.SetAlign(alClient);
    Client.SetParent(&Parent);
    Top.SetBounds(0, 0, 0, 10000000);  // no pixels while it has no width
    Top.SetParent(&Parent);
    // Top alignment stretches the control to the parent's width of 100, and only then does its
    // height cost any pixels.
    EXPECT_THROW(Top.SetAlign(alTop), EOutOfResources);  // 100 x 10000000 is too large a surface
    // A usable height lets the alignment succeed without setting alTop again. The failed attempt
    // must therefore keep the alignment and must not leave the parent unable to align.
    Top.SetHeight(10);
    EXPECT_EQ(Top.BoundsRect(), Rect(0, 0, 100, 10));
    // The client child takes what remains below the top one, from y 10 down to 80.
    EXPECT_EQ(Client.BoundsRect(), Rect(0, 10, 100, 80));
    Top.SetParent(nullptr);
    Client.SetParent(nullptr);
}

TEST(WinControlTest, AlignPlacesRightThenClient) {
    TWinControl Form(nullptr);
    Form.SetBounds(0, 0, 996, 605);
    TWinControl Client(nullptr), Panel(nullptr);
    Client.SetAlign(alClient);
    Client.SetParent(&Form);
    // A right-aligned child keeps its own width and takes the parent's height, so only the width
    // has to be set: 996 - 295 = 701 is its left edge.
    Panel.SetWidth(295);
    Panel.SetAlign(alRight);
    Panel.SetParent(&Form);
    EXPECT_EQ(Panel.BoundsRect(), Rect(701, 0, 996, 605));
    // The client child was inserted first but is still placed last, in the space the right-hand
    // panel leaves.
    EXPECT_EQ(Client.BoundsRect(), Rect(0, 0, 701, 605));
    // Resizing the parent aligns the children again: 1100 - 295 = 805 is the new border between
    // them.
    Form.SetBounds(0, 0, 1100, 700);
    EXPECT_EQ(Panel.BoundsRect(), Rect(805, 0, 1100, 700));
    EXPECT_EQ(Client.BoundsRect(), Rect(0, 0, 805, 700));
    EXPECT_EQ(Client.Surface()->Width(), 805);
    // A hidden child gives up its space, so the client child grows over the full width.
    Panel.SetVisible(false);
    EXPECT_EQ(Client.BoundsRect(), Rect(0, 0, 1100, 700));
    Client.SetParent(nullptr);
    Panel.SetParent(nullptr);
}

TEST(WinControlTest, TabOrderFollowsInsertionAndCanBeMoved) {
    TWinControl Parent(nullptr);
    TWinControl A(nullptr), B(nullptr), C(nullptr);
    for (TWinControl* W : {&A, &B, &C}) W->SetParent(&Parent);
    EXPECT_EQ(Parent.TabList(), (std::vector<TWinControl*>{&A, &B, &C}));
    // Moving C to the front shifts the others back by one, which takes B from 1 to 2.
    C.SetTabOrder(0);
    EXPECT_EQ(Parent.TabList(), (std::vector<TWinControl*>{&C, &A, &B}));
    EXPECT_EQ(B.TabOrder(), 2);
    // A position past the end means the last place; it neither raises nor leaves a gap.
    A.SetTabOrder(99);
    EXPECT_EQ(Parent.TabList(), (std::vector<TWinControl*>{&C, &B, &A}));
    for (TWinControl* W : {&A, &B, &C}) W->SetParent(nullptr);
    EXPECT_TRUE(Parent.TabList().empty());
}

TEST(ControlTest, ChildrenFollowTheParentFontUntilGivenTheirOwn) {
    TWinControl Parent(nullptr);
    TWinControl Child(nullptr);
    // The child joins before the parent's font is set, so the values below can only have come
    // through the later change.
    Child.SetParent(&Parent);
    TFont Font;
    Font.SetName("DejaVu Serif");
    Font.SetHeight(-14);
    Parent.SetFont(&Font);
    EXPECT_EQ(Child.Font()->Name(), "DejaVu Serif");
    EXPECT_EQ(Child.Font()->Height(), -14);
    TFont Own;
    Own.SetHeight(-20);
    // Giving the child a font of its own also switches ParentFont off, which is what shields it
    // from the next change of the parent's font.
    Child.SetFont(&Own);
    Parent.SetFont(&Font);
    EXPECT_EQ(Child.Font()->Height(), -20);
    EXPECT_FALSE(Child.ParentFont());
    Child.SetParent(nullptr);
}

// A peer that counts what the model tells it.
struct CountingPeer : TControlPeer {
    int States = 0, Surfaces = 0, Invalidations = 0, Destroyed = 0;
    TRect LastRect;
    TPeerChanges Changes;  // everything the peer was told since the last look
    // Adds the flags to one set, so a change reported in several calls compares the same as one
    // reported in a single call. States counts the calls themselves.
    void StateChanged(TPeerChanges What) override {
        ++States;
        Changes = Changes + What;
    }
    void SurfaceChanged(const TRect& R) override {
        ++Surfaces;
        LastRect = R;
    }
    void InvalidateRequested() override { ++Invalidations; }
    void ControlDestroyed() override { ++Destroyed; }
};

// A windowless control that paints a filled square over its whole area.
class Square : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    TColor Fill = clRed;
    // Brush and pen get the same colour, so the outline of the rectangle cannot be told from its
    // inside and every pixel of the control can be checked against Fill.
    void Paint() override {
        Canvas()->Brush()->SetColor(Fill);
        Canvas()->Pen()->SetColor(Fill);
        Canvas()->Rectangle(-100, -100, 1000, 1000);  // clipped to the control's bounds
    }
};

TEST(GraphicControlTest, DrawsOnTheParentSurfaceOffsetAndClipped) {
    TWinControl Parent(nullptr);
    Parent.SetBounds(0, 0, 40, 30);
    Parent.SetColor(clWhite);
    Square S(nullptr);
    // The control has no surface of its own and draws on its parent's, so there is no canvas until
    // it has a parent.
    EXPECT_EQ(S.Canvas(), nullptr);
    S.Repaint();  // no parent: nothing happens
    // The area covers x from 10 to 17 and y from 5 to 10. The pixel checks below take its first
    // and last corners and the neighbours just outside.
    S.SetBounds(10, 5, 8, 6);
    S.SetParent(&Parent);
    CountingPeer Peer;
    // The peer is attached after the setup, so its counters start with the first Repaint.
    Parent.SetPeer(&Peer);
    Parent.Repaint();
    TCanvas* Surface = Parent.Surface()->Canvas();
    EXPECT_EQ(Surface->Pixels(10, 5), clRed);
    EXPECT_EQ(Surface->Pixels(17, 10), clRed);
    EXPECT_EQ(Surface->Pixels(9, 5), clWhite);
    EXPECT_EQ(Surface->Pixels(18, 10), clWhite);
    EXPECT_EQ(Surface->Pixels(10, 11), clWhite);
    EXPECT_EQ(Peer.Surfaces, 1);  // one notice for the whole repaint
    EXPECT_EQ(Peer.LastRect, Rect(0, 0, 40, 30));
    S.Fill = clBlue;
    // Repainting the child alone reports only its own area, in the parent's coordinates: 10 + 8 =
    // 18 and 5 + 6 = 11.
    S.Repaint();
    EXPECT_EQ(Surface->Pixels(12, 7), clBlue);
    EXPECT_EQ(Peer.Surfaces, 2);
    EXPECT_EQ(Peer.LastRect, Rect(10, 5, 18, 11));
    S.SetVisible(false);
    // The parent fills its background again and skips the hidden child, so the blue disappears.
    Parent.Repaint();
    EXPECT_EQ(Surface->Pixels(12, 7), clWhite);
    S.SetParent(nullptr);
    Parent.SetPeer(nullptr);
}

TEST(GraphicControlTest, BoundsEndAtTheEdgeOfThe32BitPlane) {
    TWinControl Parent(nullptr);
    Parent.SetBounds(0, 0, 20, 20);
    Parent.SetColor(clWhite);
    Square S(nullptr);
    S.SetParent(&Parent);
    // The right edge would be INT_MAX + 5 and the bottom INT_MAX + 8, so both are cut at INT_MAX,
    // leaving a width of 5 and a height of 2.
    S.SetBounds(INT_MAX - 5, INT_MAX - 2, 10, 10);
    EXPECT_EQ(S.BoundsRect(), Rect(INT_MAX - 5, INT_MAX - 2, INT_MAX, INT_MAX));
    EXPECT_EQ(S.Width(), 5);
    EXPECT_EQ(S.Height(), 2);
    Parent.Repaint();
    // An edge that wrapped to a negative number could turn into a huge area over the parent; the
    // corner pixel shows that nothing was painted there.
    EXPECT_EQ(Parent.Surface()->Canvas()->Pixels(19, 19), clWhite);
    // Towards negative coordinates the whole width fits.
    S.SetBounds(INT_MIN, -5, INT_MAX, INT_MAX);
    // INT_MIN + INT_MAX is -1 and -5 + INT_MAX is INT_MAX - 5, so both edges fit without being
    // cut.
    EXPECT_EQ(S.BoundsRect(), Rect(INT_MIN, -5, -1, INT_MAX - 5));
    S.SetParent(nullptr);
}

TEST(GraphicControlTest, AlignedChildrenOfAnySizeShareTheParentWithoutOverflow) {
    TWinControl Parent(nullptr);
    Parent.SetBounds(0, 0, 100, 80);
    // Sides are repeated so that an edge that has already moved far out has to move again. Two
    // bottom children would need 80 - 2 * INT_MAX, which lies below INT_MIN.
    const TAlign Sides[] = {alBottom, alRight, alBottom, alRight, alLeft, alTop, alClient};
    std::vector<std::unique_ptr<Square>> Children;
    for (TAlign Side : Sides) {
        auto& Child = Children.emplace_back(std::make_unique<Square>(nullptr));
        Child->SetBounds(0, 0, INT_MAX, INT_MAX);
        Child->SetAlign(Side);
        Child->SetParent(&Parent);
    }
    // The first bottom child takes the parent's width and all the height it asks for.
    EXPECT_EQ(Children[0]->BoundsRect(), Rect(0, 80 - INT_MAX, 100, 80));
    // The exact places of the others are left open; a size that overflowed would show up as
    // negative.
    for (auto& Child : Children) {
        EXPECT_GE(Child->Width(), 0);
        EXPECT_GE(Child->Height(), 0);
        Child->SetParent(nullptr);
    }
}

TEST(ControlPeerTest, EachStateChangeSaysWhatChanged) {
    TWinControl Parent(nullptr);
    TFont Bigger;
    Bigger.SetHeight(-20);
    struct TCase {
        const char* Name;
        std::function<void(TWinControl&)> Change;
        TPeerChanges Told;
    };
    const TCase Cases[] = {
        {"bounds", [](TWinControl& W) { W.SetBounds(1, 2, 3, 4); }, {pcBounds}},
        {"visible", [](TWinControl& W) { W.SetVisible(false); }, {pcVisible}},
        {"enabled", [](TWinControl& W) { W.SetEnabled(false); }, {pcEnabled}},
        {"cursor", [](TWinControl& W) { W.SetCursor(crHandPoint); }, {pcCursor}},
        {"font", [&](TWinControl& W) { W.SetFont(&Bigger); }, {pcFont}},
        {"colour", [](TWinControl& W) { W.SetColor(clRed); }, {pcContent}},
        // A ParentFont control takes the new parent's font as well.
        {"parent", [&](TWinControl& W) { W.SetParent(&Parent); }, {pcParent, pcFont}},
    };
    // Each case gets a fresh control and peer, so flags from one change cannot hide a missing flag
    // in the next.
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TWinControl W(nullptr);
        CountingPeer Peer;
        W.SetPeer(&Peer);
        C.Change(W);
        // Compares whole sets, so a flag too many fails just as a missing one does.
        EXPECT_EQ(Peer.Changes, C.Told);
        W.SetPeer(nullptr);
        W.SetParent(nullptr);
    }
}

TEST(ControlPeerTest, StateChangesAndInvalidationsReachThePeer) {
    TWinControl W(nullptr);
    CountingPeer Peer;
    W.SetPeer(&Peer);
    W.SetBounds(1, 2, 3, 4);
    // One call to SetBounds may be reported in more than one notice, so only a lower bound is
    // checked.
    EXPECT_GE(Peer.States, 1);
    EXPECT_GE(Peer.Invalidations, 1);  // a new size needs a repaint
    // Later counts are taken relative to this one, as the number of notices so far is not fixed.
    const int States = Peer.States;
    W.SetEnabled(false);
    W.SetCursor(crHandPoint);
    EXPECT_EQ(Peer.States, States + 2);
    // A second peer keeps the deletion apart from the counts of W, which is still alive.
    CountingPeer DoomedPeer;
    auto* Doomed = new TWinControl(nullptr);
    Doomed->SetPeer(&DoomedPeer);
    delete Doomed;
    EXPECT_EQ(DoomedPeer.Destroyed, 1);
    W.SetPeer(nullptr);
}

// An owner-drawn combo box that logs the order of its virtual operations.
class LoggedCombo : public TCustomComboBox {
public:
    explicit LoggedCombo(std::vector<std::string>& Log) : TCustomComboBox(nullptr), FLog(Log) {
        SetStyle(csOwnerDrawFixed);
        // The index is read when the event fires, so the log also proves that it was already set
        // by then.
        OnChange = [this](TObject*) { FLog.push_back("change " + std::to_string(ItemIndex())); };
    }
    // Logs before calling the base, so anything the base sets off comes later in the log.
    void Click() override {
        FLog.push_back("click " + std::to_string(ItemIndex()));
        TCustomComboBox::Click();
    }
    // What each DrawItem was handed: the rectangle, the device and the canvas's colours.
    struct Call {
        TRect Rect;
        // Kept only to compare addresses; the device may be gone by the time the test looks.
        TDrawDevice* Device;
        TColor Brush, Font;
    };
    std::vector<Call> Drawn;

protected:
    // The canvas is read before the base draws, so the record holds what the method was handed and
    // not what drawing left behind.
    void DrawItem(int Index, const TRect& R, TOwnerDrawState State) override {
        FLog.push_back("draw " + std::to_string(Index));
        Drawn.push_back(
            {R, Canvas()->Device(), Canvas()->Brush()->Color(), Canvas()->Font()->Color()});
        TCustomComboBox::DrawItem(Index, R, State);
    }
    void DropDown() override {
        FLog.push_back("dropdown");
        TCustomComboBox::DropDown();
    }

private:
    std::vector<std::string>& FLog;
};

TEST(ComboBoxTest, PickingAnItemSetsIndexThenClicksThenChanges) {
    std::vector<std::string> Log;
    LoggedCombo Combo(Log);
    for (const char* Item : {"a", "b", "c"}) Combo.Items()->Add(Item);
    Combo.OpenList();
    EXPECT_TRUE(Combo.DroppedDown());
    // Picking closes the list and sets the index before the events run, so both log entries
    // already show 2.
    Combo.SelectItem(2);
    EXPECT_FALSE(Combo.DroppedDown());
    EXPECT_EQ(Log, (std::vector<std::string>{"dropdown", "click 2", "change 2"}));
}

TEST(ComboBoxTest, ItemIndexOutsideTheListMeansNoSelection) {
    std::vector<std::string> Log;
    LoggedCombo Combo(Log);
    Combo.Items()->Add("only");
    Combo.SetItemIndex(0);
    EXPECT_EQ(Combo.ItemIndex(), 0);
    // With one item, 1 is the first index past the end. Such values clear the selection instead of
    // raising.
    for (int Bad : {1, -7, 1000}) {
        Combo.SetItemIndex(Bad);
        EXPECT_EQ(Combo.ItemIndex(), -1);
    }
    Combo.SetItemIndex(0);
    // Emptying the list leaves index 0 pointing at nothing, so the selection must go too.
    Combo.Items()->Clear();
    EXPECT_EQ(Combo.ItemIndex(), -1);
    EXPECT_TRUE(Log.empty());  // setting the index from code fires nothing
}

TEST(ComboBoxTest, ChangesOfTheItemListReachThePeer) {
    std::vector<std::string> Log;
    LoggedCombo Combo(Log);
    CountingPeer Peer;
    Combo.SetPeer(&Peer);
    Combo.Items()->Add("a");
    Combo.Items()->Add("b");
    EXPECT_EQ(Peer.States, 2);
    // Two items are removed but the peer is told once, as the list is cleared in one step.
    Combo.Items()->Clear();
    EXPECT_EQ(Peer.States, 3);
    Combo.SetPeer(nullptr);
}

TEST(ComboBoxTest, ClosedBoxAndOpenListDrawThroughDrawItem) {
    std::vector<std::string> Log;
    LoggedCombo Combo(Log);
    Combo.SetBounds(0, 0, 109, 22);
    for (const char* Item : {"a", "b"}) Combo.Items()->Add(Item);
    Combo.SetItemIndex(1);
    Combo.Repaint();
    // Only the selected item is drawn in the closed box. The ASSERT protects the calls to back()
    // below, which need a recorded draw.
    ASSERT_EQ(Log, (std::vector<std::string>{"draw 1"}));
    EXPECT_EQ(Combo.Drawn.back().Rect, Combo.EditRect());
    EXPECT_EQ(Combo.Drawn.back().Device, Combo.Surface()->Device());
    TBitmap List;
    List.SetSize(109, 32);
    // The same DrawItem now draws on a bitmap passed in by the caller; 32 pixels of height hold
    // two rows of 16.
    Combo.DrawItemOn(&List, 0, Rect(0, 0, 109, 16), {});
    EXPECT_EQ(Combo.Drawn.back().Device, List.Device());
    EXPECT_EQ(Log.back(), "draw 0");
}

TEST(ComboBoxTest, AnItemIsHandedTheControlsColoursOrTheHighlightWhenSelected) {
    std::vector<std::string> Log;
    LoggedCombo Combo(Log);
    Combo.SetColor(clYellow);
    TFont Font;
    Font.SetColor(clRed);
    Combo.SetFont(&Font);
    Combo.Items()->Add("a");
    TBitmap List;
    List.SetSize(109, 16);
    struct Case {
        TOwnerDrawState State;
        TColor Brush, Font;
    };
    for (const Case& C : {Case{{}, clYellow, clRed}, Case{{odFocused}, clYellow, clRed},
                          Case{{odSelected}, clHighlight, clHighlightText}}) {
        // Aqua is not expected in any case, so a colour left over from an earlier draw would be
        // noticed.
        Combo.Canvas()->Brush()->SetColor(clAqua);
        Combo.Canvas()->Font()->SetColor(clAqua);
        Combo.DrawItemOn(&List, 0, Rect(0, 0, 109, 16), C.State);
        EXPECT_EQ(Combo.Drawn.back().Brush, C.Brush);
        EXPECT_EQ(Combo.Drawn.back().Font, C.Font);
        // The pixel lies far to the right of the short text, so it shows the background.
        // ColorToRGB is needed because clHighlight names a system colour, while the bitmap gives
        // back a real one.
        EXPECT_EQ(List.Canvas()->Pixels(100, 8), ColorToRGB(C.Brush));  // the base fill
    }
}

TEST(ComboBoxTest, OutsideTheOwnerDrawCallTheCanvasDrawsOnTheControl) {
    std::vector<std::string> Log;
    LoggedCombo Combo(Log);
    Combo.SetBounds(0, 0, 109, 22);
    Combo.Items()->Add("a");
    Combo.Canvas()->SetPixels(100, 20, clBlue);
    EXPECT_EQ(Combo.Surface()->Canvas()->Pixels(100, 20), clBlue);
    {
        TBitmap List;  // gone before the canvas is used again
        List.SetSize(109, 16);
        Combo.DrawItemOn(&List, 0, Rect(0, 0, 109, 16), {});
    }
    // The canvas must be back on the control's own device; left on the list's, it would refer to a
    // destroyed bitmap.
    EXPECT_EQ(Combo.Canvas()->Device(), Combo.Surface()->Device());
    Combo.Canvas()->SetPixels(100, 20, clRed);
    EXPECT_EQ(Combo.Surface()->Canvas()->Pixels(100, 20), clRed);
}

}  // namespace
