/*
 * Implements copying between objects, component ownership and the string list. A component
 * registers with its owner on construction and leaves it on destruction, while FreeNotification
 * adds links between components independent of ownership. The destructor unwinds both relations in
 * a fixed order: links, owned components, then its own owner.
 */
#include "qtz/platform/Classes.h"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>

namespace qtz {

void TPersistent::Assign(TPersistent* Source) {
    if (Source == nullptr) throw EConvertError("Cannot assign nil to an object");
    // The source gets its turn to copy itself; unless it overrides AssignTo, the call ends in the
    // exception below, naming both dynamic types.
    Source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* Dest) {
    throw EConvertError(std::string("Cannot assign a ") + typeid(*this).name() + " to a " +
                        (Dest ? typeid(*Dest).name() : "nil"));
}

TComponent::TComponent(TComponent* AOwner) {
    if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
    FComponentState.Include(csDestroying);
    // The links go before the owned components, so none of them calls back into this one.
    const std::vector<TComponent*> Linked = std::move(FFreeNotifies);
    for (TComponent* Other : Linked) {
        std::erase(Other->FFreeNotifies, this);
        Other->Notification(this, opRemove);
    }
    // Newest first, so a component never outlives what it was built on.
    while (!FComponents.empty()) {
        // The child is unlisted and its FOwner cleared before the delete, so its destructor skips
        // RemoveComponent and cannot alter this list for itself. Owned components must therefore
        // come from new, or be destroyed before their owner.
        TComponent* Child = FComponents.back();
        FComponents.pop_back();
        Child->FOwner = nullptr;
        delete Child;
    }
    if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::FreeNotification(TComponent* AComponent) {
    if (!AComponent || AComponent == this) return;
    // Links are stored on both sides together, so searching one side is enough to prevent a
    // duplicate and a second notification.
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) != FFreeNotifies.end())
        return;
    FFreeNotifies.push_back(AComponent);
    AComponent->FFreeNotifies.push_back(this);
}

void TComponent::SetDesigning(bool Value) {
    if (Value)
        FComponentState.Include(csDesigning);
    else
        FComponentState.Exclude(csDesigning);
}

void TComponent::InsertComponent(TComponent* Component) {
    FComponents.push_back(Component);
    Component->FOwner = this;
}

void TComponent::RemoveComponent(TComponent* Component) {
    auto It = std::find(FComponents.begin(), FComponents.end(), Component);
    // Erasing keeps the order of the rest, on which the newest-first deletion relies.
    if (It != FComponents.end()) FComponents.erase(It);
    Component->FOwner = nullptr;
}

void TStrings::SetStrings(int Index, const std::string& Value) {
    // A bad index throws here, before the event; storing an equal text still fires it.
    FItems.at(Index) = Value;
    Changed();
}

int TStrings::Add(const std::string& Value) {
    FItems.push_back(Value);
    Changed();
    return Count() - 1;
}

void TStrings::Clear() {
    if (FItems.empty()) return;
    FItems.clear();
    Changed();
}

void TStrings::Delete(int Index) {
    // Checked by hand because vector::erase does not validate its iterator.
    if (Index < 0 || Index >= Count())
        throw std::out_of_range("No string " + std::to_string(Index) + " in a list of " +
                                std::to_string(Count()));
    FItems.erase(FItems.begin() + Index);
    Changed();
}

// Gives the first exact, case-sensitive match, or -1.
int TStrings::IndexOf(const std::string& Value) const {
    auto It = std::find(FItems.begin(), FItems.end(), Value);
    return It == FItems.end() ? -1 : static_cast<int>(It - FItems.begin());
}

void TStrings::Changed() {
    // The sender is null because TStrings is not a TObject.
    if (OnChange) OnChange(nullptr);
}

}  // namespace qtz
