// Builds and tears down a tree of components and controls through a byte-coded sequence of
// creations, owners, parents, reparentings, deletions in any order, removal links and
// notifications that delete other components, and checks after every step that the owner and
// parent lists describe exactly the components that live.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "qtz/controls/QTZ_NumLab.h"
#include "qtz/platform/ExtCtrls.h"
#include "qtz/platform/StdCtrls.h"

using namespace qtz;

namespace {

// Check walks the lists of all nodes after each step, so this bound and the next keep the cost of
// one input small.
constexpr int MaxSteps = 96;
// Dead nodes keep their place in Nodes, so this counts creations and not living components: after
// 48 creations Create does nothing more.
constexpr size_t MaxNodes = 48;

class TDriver;

// A plain component whose removal notification may delete another component.
class TWatcher : public TComponent {
public:
    // Holds a reference to the driver, which therefore has to outlive every watcher; ~TDriver
    // deletes the components while its own members still exist.
    TWatcher(TComponent* AOwner, TDriver& Driver) : TComponent(AOwner), FDriver(Driver) {}

protected:
    // Defined below TDriver, as its body needs the complete class.
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TDriver& FDriver;
};

// Component keeps its address after the object has gone, so Alive() has to be asked before the
// pointer is followed. Control() and Windowed() read the object for their casts and need a living
// one too; a watcher gives null from both.
struct TNode {
    TComponent* Component;
    TLiveness Liveness;
    bool Alive() const { return Liveness.Alive(); }
    TControl* Control() const { return dynamic_cast<TControl*>(Component); }
    TWinControl* Windowed() const { return dynamic_cast<TWinControl*>(Component); }
};

class TDriver {
public:
    ~TDriver() {
        // With no entries left, Notified returns at once, so the notifications sent during the
        // teardown delete nothing out of turn.
        NotifyDeletes.clear();
        // Newest first, as owners delete: what is left goes without a dangling parent.
        for (auto It = Nodes.rbegin(); It != Nodes.rend(); ++It)
            if (It->Alive() && !It->Component->Owner()) delete It->Component;
    }

    void Run(FuzzedDataProvider& In) {
        for (int Step = 0; Step < MaxSteps && In.remaining_bytes() > 0; ++Step) {
            try {
                Operate(In);
            } catch (const EInvalidOperation&) {
                // A parent inside the control: refused, nothing changed.
            }
            // Stands after the catch, so the lists are checked after a refused reparenting as
            // well.
            Check();
        }
    }

    // Called by a watcher told that AComponent goes.
    void Notified() {
        if (NotifyDeletes.empty()) return;
        const size_t Index = NotifyDeletes.back();
        // Popped before the delete, because the delete can send notifications that come back here.
        // The nested call then takes the next entry, each entry is spent once, and the recursion
        // ends when the list is empty.
        NotifyDeletes.pop_back();
        // The index was drawn without a look at Nodes: it may be 48, name a node not yet created
        // or a dead one. Such an entry is used up without effect.
        if (Index < Nodes.size() && Nodes[Index].Alive()) delete Nodes[Index].Component;
    }

private:
    void Operate(FuzzedDataProvider& In) {
        // Creating and reparenting hold two of the eight values each, so trees grow faster than
        // single deletions thin them out.
        switch (In.ConsumeIntegralInRange<int>(0, 7)) {
            case 0:
            case 1:
                Create(In);
                break;
            case 2:
            case 3:
                Reparent(In);
                break;
            case 4:
                Delete(In);
                break;
            case 5:
                Link(In);
                break;
            case 6:
                // A notification to come deletes this node.
                NotifyDeletes.push_back(In.ConsumeIntegralInRange<size_t>(0, MaxNodes));
                break;
            default:
                Repaint(In);
                break;
        }
    }

    // Dead nodes can be drawn too and give null, which turns the step into one that does less or
    // nothing. The pointer returned leads into Nodes and holds only until the next push_back.
    TNode* AnyNode(FuzzedDataProvider& In) {
        if (Nodes.empty()) return nullptr;
        TNode& Node = Nodes[In.ConsumeIntegralInRange<size_t>(0, Nodes.size() - 1)];
        return Node.Alive() ? &Node : nullptr;
    }

    void Create(FuzzedDataProvider& In) {
        if (Nodes.size() >= MaxNodes) return;
        TNode* OwnerNode = In.ConsumeBool() ? AnyNode(In) : nullptr;
        TComponent* Owner = OwnerNode ? OwnerNode->Component : nullptr;
        TComponent* Made = nullptr;
        switch (In.ConsumeIntegralInRange<int>(0, 3)) {
            case 0:
                Made = new TWatcher(Owner, *this);
                break;
            case 1:
                Made = new TPanel(Owner);
                break;
            case 2:
                Made = new TLabel(Owner);
                break;
            default: {
                auto* Lab = new TNumLab(Owner);
                // A display of this label spends one entry of NotifyDeletes, so a component can
                // vanish in the middle of a paint, the label itself included.
                Lab->OnBeforeDisplay = [this](TObject*, std::string&) { Notified(); };
                Made = Lab;
                break;
            }
        }
        if (auto* Control = dynamic_cast<TControl*>(Made))
            Control->SetBounds(
                In.ConsumeIntegralInRange<int>(0, 50), In.ConsumeIntegralInRange<int>(0, 50),
                In.ConsumeIntegralInRange<int>(0, 60), In.ConsumeIntegralInRange<int>(0, 40));
        // The position in Nodes is the number that NotifyDeletes refers to, so nodes are only
        // appended.
        Nodes.push_back({Made, TLiveness(*Made)});
    }

    void Reparent(FuzzedDataProvider& In) {
        TNode* Child = AnyNode(In);
        TNode* Parent = In.ConsumeBool() ? AnyNode(In) : nullptr;
        if (!Child || !Child->Control()) return;
        // A dead, missing or windowless choice becomes null, which takes the control out of its
        // parent.
        TWinControl* NewParent = Parent ? Parent->Windowed() : nullptr;
        TWinControl* Before = Child->Control()->Parent();
        bool Inside = false;
        // Climbs from the new parent itself to the root. If panel A holds panel B, putting A into
        // B visits B and then A, so Inside is true; putting A into A is found at the first step.
        for (const TControl* C = NewParent; C; C = C->Parent())
            Inside = Inside || C == Child->Control();
        try {
            Child->Control()->SetParent(NewParent);
        } catch (const EInvalidOperation&) {
            Require(Inside, "only a parent inside the control is refused");
            Require(Child->Control()->Parent() == Before, "a refused parent changes nothing");
            // Passed on to Run once both checks hold, as a refusal is an expected result.
            throw;
        }
        Require(!Inside || NewParent == Before, "a parent inside the control is refused");
        Require(Child->Control()->Parent() == NewParent, "the control lies in its new parent");
    }

    void Delete(FuzzedDataProvider& In) {
        // Only the object goes; its node stays and reports itself dead from now on.
        if (TNode* Node = AnyNode(In)) delete Node->Component;
    }

    void Link(FuzzedDataProvider& In) {
        TNode* A = AnyNode(In);
        TNode* B = AnyNode(In);
        // A and B may be the same node or linked already, so self-links and repeated links are
        // tried as well.
        if (A && B) A->Component->FreeNotification(B->Component);
    }

    // The paints of windowless children run OnBeforeDisplay, which may delete anything.
    void Repaint(FuzzedDataProvider& In) {
        // Node's component may be gone when Repaint or SetValue returns, so nothing reads it
        // afterwards.
        TNode* Node = AnyNode(In);
        if (!Node) return;
        if (TWinControl* Windowed = Node->Windowed())
            Windowed->Repaint();
        else if (auto* Lab = dynamic_cast<TNumLab*>(Node->Component))
            Lab->SetValue(In.ConsumeIntegral<int8_t>());
    }

    // Every living component is listed once by its owner and, if a control, once by its
    // parent; every listed one lives; no parent chain runs in a circle.
    void Check() {
        for (const TNode& Node : Nodes) {
            if (!Node.Alive()) continue;
            const TComponent* C = Node.Component;
            for (int I = 0; I < C->ComponentCount(); ++I) {
                const TComponent* Owned = C->Components(I);
                // IsAlive only compares the address, so a dangling entry is reported here before
                // the next line would read through it.
                Require(IsAlive(Owned), "an owner lists only living components");
                Require(Owned->Owner() == C, "an owned component names its owner");
            }
            if (const TComponent* Owner = C->Owner()) {
                Require(IsAlive(Owner), "the owner lives");
                int Listed = 0;
                for (int I = 0; I < Owner->ComponentCount(); ++I)
                    Listed += Owner->Components(I) == C;
                // The sum counts matches: 0 means the owner lost the component, 2 that it was
                // entered twice.
                Require(Listed == 1, "the owner lists the component once");
            }
            if (const TWinControl* Windowed = Node.Windowed()) {
                for (int I = 0; I < Windowed->ControlCount(); ++I) {
                    const TControl* Child = Windowed->Controls(I);
                    Require(IsAlive(Child), "a parent lists only living controls");
                    Require(Child->Parent() == Windowed, "a child names its parent");
                }
            }
            if (const TControl* Control = Node.Control()) {
                size_t Depth = 0;
                for (const TControl* P = Control->Parent(); P; P = P->Parent()) {
                    Require(IsAlive(P), "every parent up the chain lives");
                    // A chain of distinct parents cannot be longer than the number of nodes. A
                    // circle of living controls would pass that number, which ends a loop that
                    // otherwise runs forever.
                    Require(++Depth <= Nodes.size(), "the parent chain ends");
                }
                if (const TWinControl* Parent = Control->Parent()) {
                    int Listed = 0;
                    for (int I = 0; I < Parent->ControlCount(); ++I)
                        Listed += Parent->Controls(I) == Control;
                    Require(Listed == 1, "the parent lists the control once");
                }
            }
        }
    }

    // A new component can get the address of a deleted one. Two nodes then hold the same pointer,
    // and the living one decides.
    bool IsAlive(const TComponent* Component) const {
        return std::any_of(Nodes.begin(), Nodes.end(), [Component](const TNode& Node) {
            return Node.Component == Component && Node.Alive();
        });
    }

    std::vector<TNode> Nodes;
    // Used as a stack: the entry pushed last is the first one spent.
    std::vector<size_t> NotifyDeletes;
};

void TWatcher::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    // Insertions are ignored; only a removal spends an entry, after the base class has dealt with
    // it.
    if (Operation == opRemove) FDriver.Notified();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    FuzzedDataProvider In(Data, Size);
    // Local to the call, so its destructor removes all that is left and no component carries over
    // to the next input.
    TDriver Driver;
    Driver.Run(In);
    return 0;
}
