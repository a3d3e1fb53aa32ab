/*
 * Implements copying between persistent objects, component ownership and a string list that
 * reports its changes. An owner keeps its components in order of insertion and deletes them,
 * newest first, when it is destroyed. Free-notification links are stored on both sides, so
 * whichever component dies first can unlink itself and tell the other. The string list makes each
 * change first and calls OnChange afterwards, so a handler sees the new contents.
 */
#include "qtz/platform/Classes.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace qtz {

namespace {

// __cxa_demangle returns memory from malloc, which has to go back through free rather than delete.
struct TFreeDeleter {
    void operator()(char* Text) const { std::free(Text); }
};

// The class of Object as written in the source ("qtz::TPen"), or "null".
std::string ClassName(const TPersistent* Object) {
    if (!Object) return "null";
    const char* Mangled = typeid(*Object).name();
    int Status = 0;
    const std::unique_ptr<char, TFreeDeleter> Name(
        abi::__cxa_demangle(Mangled, nullptr, nullptr, &Status));
    // The text is copied into the returned string before Name frees its buffer; if demangling
    // fails, the raw name is used.
    return Status == 0 && Name ? Name.get() : Mangled;
}

}  // namespace

// Reached when an override does not recognise Source. The roles are then swapped, so a Source that
// overrides AssignTo can write itself into this object; otherwise the base AssignTo throws.
void TPersistent::Assign(TPersistent* Source) {
    if (Source == nullptr)
        throw EConvertError("Cannot assign a null source to a " + ClassName(this));
    Source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* Dest) {
    throw EConvertError("Cannot assign a " + ClassName(this) + " to a " + ClassName(Dest) +
                        ": neither class knows how to copy the other");
}

TComponent::TComponent(TComponent* AOwner) {
    if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
    *FAlive = false;
    FComponentState.Include(csDestroying);
    // Leaving the owner first keeps it from deleting this component again, should a
    // notification below delete the owner.
    if (FOwner) FOwner->RemoveComponent(this);
    // The links go before the owned components, so none of them calls back into this one. A
    // Notification may delete another linked component, which then leaves the list itself.
    while (!FFreeNotifies.empty()) {
        TComponent* Other = FFreeNotifies.front();
        // Both ends of the link go before the call, so a Notification that deletes Other does not
        // come back here through this pair.
        FFreeNotifies.erase(FFreeNotifies.begin());
        std::erase(Other->FFreeNotifies, this);
        Other->Notification(this, opRemove);
    }
    // Newest first, so a component never outlives what it was built on.
    while (!FComponents.empty()) {
        TComponent* Child = FComponents.back();
        FComponents.pop_back();
        // With the owner cleared, the child's destructor does not call RemoveComponent on this
        // half-destroyed object.
        Child->FOwner = nullptr;
        delete Child;
    }
}

TComponent* TComponent::Components(int Index) const {
    if (Index < 0 || Index >= ComponentCount())
        throw EListError("Component index " + std::to_string(Index) +
                         " is out of range: ComponentCount of \"" + FName + "\" is " +
                         std::to_string(ComponentCount()));
    return FComponents[static_cast<size_t>(Index)];
}

void TComponent::FreeNotification(TComponent* AComponent) {
    if (!AComponent || AComponent == this) return;
    // Links are made in pairs, so searching one of the two lists is enough to find a duplicate.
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
    // Appending keeps the order the destructor relies on. Component must not still be in another
    // owner's list, since nothing here takes it out.
    FComponents.push_back(Component);
    Component->FOwner = this;
}

// Ends the ownership without deleting Component; this object will no longer free it.
void TComponent::RemoveComponent(TComponent* Component) {
    auto It = std::find(FComponents.begin(), FComponents.end(), Component);
    if (It != FComponents.end()) FComponents.erase(It);
    Component->FOwner = nullptr;
}

void TStrings::CheckIndex(int Index) const {
    if (Index < 0 || Index >= Count())
        throw EListError("String index " + std::to_string(Index) + " is out of range: Count is " +
                         std::to_string(Count()));
}

const std::string& TStrings::Strings(int Index) const {
    CheckIndex(Index);
    return FItems[static_cast<size_t>(Index)];
}

void TStrings::SetStrings(int Index, const std::string& Value) {
    CheckIndex(Index);
    FItems[static_cast<size_t>(Index)] = Value;
    Changed();
}

int TStrings::Add(const std::string& Value) {
    FItems.push_back(Value);
    Changed();
    return Count() - 1;
}

void TStrings::Clear() {
    // Clearing an empty list does not raise OnChange.
    if (FItems.empty()) return;
    FItems.clear();
    Changed();
}

void TStrings::Delete(int Index) {
    CheckIndex(Index);
    FItems.erase(FItems.begin() + Index);
    Changed();
}

int TStrings::IndexOf(const std::string& Value) const {
    auto It = std::find(FItems.begin(), FItems.end(), Value);
    return It == FItems.end() ? -1 : static_cast<int>(It - FItems.begin());
}

void TStrings::Changed() {
    if (OnChange) OnChange(nullptr);
}

}  // namespace qtz
