// User code that deletes what runs it: form events, paints of windowless children, removal
// notifications; and parents that would put a control inside itself.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "qtz/platform/Controls.h"
#include "qtz/platform/ExtCtrls.h"
#include "qtz/platform/Forms.h"

using namespace qtz;

namespace {

// --- forms ---

struct FormEventCase {
    // Selects the handler to install and also serves as the name of the test instance, so it has
    // to be unique and made of letters or digits.
    const char* Event;
    bool Show;  // the event comes from Show, else from Close of a shown form
};

class FormHandlerDeletesTheForm : public ::testing::TestWithParam<FormEventCase> {};

TEST_P(FormHandlerDeletesTheForm, TheOperationEndsWhereTheHandlerReturns) {
    TApplication App(nullptr);
    TForm* Form = nullptr;
    App.CreateForm(Form);
    new TPanel(Form);  // something for the rest of the operation to touch
    // Taken while the form still exists. It can be asked after the deletion, when the form's own
    // pointer may no longer be used.
    const TLiveness Alive(*Form);
    // The pointer is captured by value and nothing is read after the delete, because the form
    // holds the very handler that deletes it.
    auto Delete = [Form](TObject*) { delete Form; };
    const std::string Event = GetParam().Event;
    // Hiding and closing need a visible form. It is shown before a handler is installed, so the
    // event under test comes from Close alone.
    if (!GetParam().Show) Form->Show();
    if (Event == "OnShow") Form->OnShow = Delete;
    if (Event == "OnHide") Form->OnHide = Delete;
    // OnClose has a second parameter, so the common handler is wrapped in one that ignores the
    // action.
    if (Event == "OnClose") Form->OnClose = [Delete](TObject* F, TCloseAction&) { Delete(F); };

    if (GetParam().Show)
        Form->Show();
    else
        Form->Close();

    EXPECT_FALSE(Alive.Alive());
    // The application has to forget the form both as its main form and in its list of components,
    // or its own destruction would touch freed memory.
    EXPECT_EQ(App.MainForm(), nullptr);
    EXPECT_EQ(App.ComponentCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Events, FormHandlerDeletesTheForm,
                         ::testing::Values(FormEventCase{"OnShow", true},
                                           FormEventCase{"OnHide", false},
                                           FormEventCase{"OnClose", false}),
                         [](const auto& Info) { return std::string(Info.param.Event); });

TEST(FormReleaseTest, AReleasedFormLivesUntilTheEventThatReleasedItEnds) {
    TApplication App(nullptr);
    TForm* Form = nullptr;
    App.CreateForm(Form);
    Form->Show();
    const TLiveness Alive(*Form);
    bool AliveAfterRelease = false;
    // Release within an event only marks the form for deletion, so the rest of the handler, and
    // the close that called it, can still use it.
    Form->OnClose = [&](TObject*, TCloseAction&) {
        Form->Release();
        AliveAfterRelease = Alive.Alive();
    };
    std::vector<std::string> Hides;
    Form->OnHide = [&](TObject*) { Hides.push_back(Alive.Alive() ? "alive" : "gone"); };

    Form->Close();

    EXPECT_TRUE(AliveAfterRelease);
    // Close goes on to hide the form after the handler returns, and does so once, while the form
    // still exists. The deletion comes after that.
    EXPECT_EQ(Hides, std::vector<std::string>{"alive"});
    EXPECT_FALSE(Alive.Alive());
    // This form is the application's main form, so closing it ends the application.
    EXPECT_TRUE(App.Terminated());
}

TEST(FormReleaseTest, CloseActionFreeHidesThenDeletesTheForm) {
    TApplication App(nullptr);
    TForm* Main = nullptr;
    TForm* Other = nullptr;
    // The first form created becomes the main form, so the second can be closed without ending the
    // application.
    App.CreateForm(Main);
    App.CreateForm(Other);
    Other->Show();
    const TLiveness Alive(*Other);
    bool Hidden = false;
    Other->OnHide = [&](TObject*) { Hidden = true; };
    // The action comes in by reference, and the handler's choice is carried out after it returns:
    // the form is hidden first and then deleted.
    Other->OnClose = [](TObject*, TCloseAction& Action) { Action = caFree; };

    Other->Close();

    EXPECT_TRUE(Hidden);
    EXPECT_FALSE(Alive.Alive());
    EXPECT_EQ(App.ComponentCount(), 1);
    EXPECT_FALSE(App.Terminated());
}

TEST(FormReleaseTest, AFormDeletedAfterItsReleaseIsNotDeletedTwice) {
    TApplication App(nullptr);
    TForm* Form = nullptr;
    TForm* Other = nullptr;
    App.CreateForm(Form);
    App.CreateForm(Other);
    const TLiveness OtherAlive(*Other);
    // The release waits because OnShow of the other form is still running. The delete right after
    // it must also take the form off the waiting list, or it would be deleted again when the event
    // ends.
    Form->OnShow = [&](TObject*) {
        Other->Release();
        delete Other;
    };
    Form->Show();
    EXPECT_FALSE(OtherAlive.Alive());
    EXPECT_EQ(App.ComponentCount(), 1);
}

TEST(FormReleaseTest, OutsideAnyEventReleaseDeletesAtOnce) {
    TApplication App(nullptr);
    TForm* Form = nullptr;
    App.CreateForm(Form);
    const TLiveness Alive(*Form);
    // With no event running there is nothing to wait for, so the form is gone when the call
    // returns.
    Form->Release();
    EXPECT_FALSE(Alive.Alive());
}

// --- repaint of windowless children ---

// A windowless control whose paint runs a handler, as a label's paint runs user code.
class TPaintHook : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    // The count goes up before the handler runs, because the handler may delete this control.
    // Nothing of it may be touched after that call.
    void Paint() override {
        ++Paints;
        if (OnPaint) OnPaint();
    }
    std::function<void()> OnPaint;
    int Paints = 0;
};

struct PanelWithHooks : ::testing::Test {
    TPanel* Panel = new TPanel(nullptr);
    std::vector<TPaintHook*> Hooks;
    // Built from the panel, so it has to be declared after it: members are initialised in the
    // order of their declaration.
    TLiveness PanelAlive{*Panel};
    void SetUp() override {
        Panel->SetBounds(0, 0, 100, 100);
        for (int I = 0; I < 3; ++I) {
            // The constructor argument makes the panel the owner, which deletes the hook, and
            // SetParent makes it the parent, which paints it. The two are separate, so a hook can
            // change its parent and keep its owner.
            Hooks.push_back(new TPaintHook(Panel));
            Hooks.back()->SetParent(Panel);
        }
    }
    // A test may already have deleted the panel, and deleting it twice must be avoided. The hooks
    // go with their owner and need no cleanup here.
    void TearDown() override {
        if (PanelAlive.Alive()) delete Panel;
    }
};

TEST_F(PanelWithHooks, SiblingsAddedDuringAPaintWaitForTheNextRepaint) {
    std::vector<TPaintHook*> Added;
    Hooks[0]->OnPaint = [&] {
        // Enough siblings that the child list moves.
        for (int I = 0; I < 64; ++I) {
            Added.push_back(new TPaintHook(Panel));
            Added.back()->SetParent(Panel);
        }
    };
    Panel->Repaint();
    // The old siblings are painted once each even though the list they are read from grew, and may
    // have been moved in memory, during the first paint.
    EXPECT_EQ(Hooks[1]->Paints, 1);
    EXPECT_EQ(Hooks[2]->Paints, 1);
    // A control added during the pass isn't painted by it. Otherwise a handler that adds siblings
    // could keep the pass from ending.
    EXPECT_EQ(Added.front()->Paints, 0);
    EXPECT_EQ(Panel->ControlCount(), 3 + 64);
}

TEST_F(PanelWithHooks, SiblingsDeletedOrMovedAwayDuringAPaintAreSkipped) {
    TPanel Elsewhere(nullptr);
    Hooks[0]->OnPaint = [&] {
        // One later sibling is destroyed and the other changes parent, so the running pass has to
        // check, before each paint, that the child still exists and still belongs to the panel.
        delete Hooks[1];
        Hooks[2]->SetParent(&Elsewhere);
    };
    Panel->Repaint();
    EXPECT_EQ(Hooks[0]->Paints, 1);
    EXPECT_EQ(Hooks[2]->Paints, 0);
    EXPECT_EQ(Panel->ControlCount(), 1);
}

TEST_F(PanelWithHooks, AChildThatDeletesItsParentEndsTheRepaint) {
    Hooks[1]->OnPaint = [&] { delete Panel; };
    // The count is kept in a local variable, because the hooks die with the panel and their own
    // counters can't be read afterwards.
    int LaterPaints = 0;
    Hooks[2]->OnPaint = [&] { ++LaterPaints; };
    Panel->Repaint();
    EXPECT_FALSE(PanelAlive.Alive());
    EXPECT_EQ(LaterPaints, 0);
}

TEST_F(PanelWithHooks, AChildThatDeletesItselfInItsOwnRepaintEndsIt) {
    const TLiveness Alive(*Hooks[0]);
    Hooks[0]->OnPaint = [this] { delete Hooks[0]; };
    // The hook is repainted directly and not through its parent, so its own Repaint has to return
    // without using the deleted object.
    Hooks[0]->Repaint();
    EXPECT_FALSE(Alive.Alive());
    EXPECT_EQ(Panel->ControlCount(), 2);
}

// --- removal notifications ---

// Deletes a partner when told that a linked component goes.
class TDeletingWatcher : public TComponent {
public:
    using TComponent::TComponent;
    TComponent* Partner = nullptr;
    // The addresses are kept for comparison and are not followed, since the components they name
    // may be gone.
    std::vector<TComponent*> Told;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override {
        Told.push_back(AComponent);
        if (Operation == opRemove && Partner) {
            // The partner is cleared before it is deleted, because its deletion may send another
            // notification here, and a pointer still set would then be deleted a second time.
            TComponent* P = Partner;
            Partner = nullptr;
            delete P;
        }
    }
};

TEST(NotificationTest, ANotificationMayDeleteAnotherLinkedComponent) {
    auto* Going = new TComponent(nullptr);
    auto* Watcher = new TDeletingWatcher(nullptr);
    auto* AlsoLinked = new TDeletingWatcher(nullptr);
    // Both watchers are linked to the same component. The first one to be told deletes the second,
    // so the pass over the links must not go on to one that has gone.
    Going->FreeNotification(Watcher);
    Going->FreeNotification(AlsoLinked);
    Watcher->Partner = AlsoLinked;
    const TLiveness AlsoLinkedAlive(*AlsoLinked);

    delete Going;

    EXPECT_FALSE(AlsoLinkedAlive.Alive());
    // One entry shows that the watcher was told once, and about the component it was linked to.
    EXPECT_EQ(Watcher->Told, std::vector<TComponent*>{Going});
    delete Watcher;
}

TEST(NotificationTest, ANotificationMayDeleteTheOwnerOfWhatGoes) {
    auto* Owner = new TComponent(nullptr);
    auto* Going = new TComponent(Owner);
    auto* Watcher = new TDeletingWatcher(nullptr);
    Going->FreeNotification(Watcher);
    // An owner deletes what it owns, but here its component is already being destroyed. The owner
    // must not delete it again, and the destruction must not return to an owner that is gone.
    Watcher->Partner = Owner;
    const TLiveness OwnerAlive(*Owner);

    delete Going;

    EXPECT_FALSE(OwnerAlive.Alive());
    EXPECT_EQ(Watcher->Told, std::vector<TComponent*>{Going});
    delete Watcher;
}

// --- parents inside the control ---

TEST(SetParentTest, AControlCannotLieInsideItself) {
    TPanel Outer(nullptr);
    TPanel Middle(nullptr);
    TPanel Inner(nullptr);
    Outer.SetName("Outer");
    Inner.SetName("Inner");
    // Builds the chain Outer, Middle, Inner. The refusal has to follow the parents upwards from
    // the new one, as Inner reaches Outer only through Middle.
    Middle.SetParent(&Outer);
    Inner.SetParent(&Middle);
    const struct {
        TWinControl* Parent;
        const char* Message;
    } Cases[] = {
        {&Outer, "Cannot make \"Outer\" the parent of \"Outer\": it is the control itself"},
        {&Inner, "Cannot make \"Inner\" the parent of \"Outer\": it is inside the control"},
    };
    for (const auto& Case : Cases) {
        try {
            // Accepting either parent would close the chain into a loop, and a walk over parents
            // or children would then not end.
            Outer.SetParent(Case.Parent);
            ADD_FAILURE() << "no exception for " << Case.Message;
        } catch (const EInvalidOperation& E) {
            EXPECT_EQ(E.Message(), Case.Message);
        }
        // The refusal comes before any change: Outer still has no parent, Middle is still its one
        // child and Inner has gained none.
        EXPECT_EQ(Outer.Parent(), nullptr);
        EXPECT_EQ(Outer.ControlCount(), 1);
        EXPECT_EQ(Inner.ControlCount(), 0);
    }
}

}  // namespace
