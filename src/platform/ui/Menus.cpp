/*
 * Keeps a menu's items as a tree and raises popup menus through the application's widget set. A
 * list of children and each child's FParent change together in Insert and Remove, and the
 * destructor and Clear go through Remove as well. ContextPopup finds the menu for a control,
 * records that control as the popup component and calls Popup, which runs OnPopup before the
 * widget set is asked to show the menu.
 */
#include "qtz/platform/Menus.h"

#include <algorithm>
#include <string>

#include "qtz/platform/Forms.h"

namespace qtz {

// --- TMenuItem --------------------------------------------------------------------------

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

// Leaves the parent's list first, so the parent keeps no pointer to a deleted item.
TMenuItem::~TMenuItem() {
    if (FParent) FParent->Remove(this);
    Clear();
}

TMenuItem* TMenuItem::Items(int Index) const {
    if (Index < 0 || Index >= Count())
        throw EListError("Menu item index " + std::to_string(Index) +
                         " is out of range: Count of \"" + Name() + "\" is " +
                         std::to_string(Count()));
    return FItems[static_cast<size_t>(Index)];
}

int TMenuItem::MenuIndex() const {
    return FParent ? FParent->IndexOf(this) : -1;
}

int TMenuItem::IndexOf(const TMenuItem* Item) const {
    auto It = std::find(FItems.begin(), FItems.end(), Item);
    return It == FItems.end() ? -1 : static_cast<int>(It - FItems.begin());
}

// The item leaves its old parent before Index is clamped: moving one of three children to index 3
// of the same parent finds two left, so it goes in at 2, the end.
void TMenuItem::Insert(int Index, TMenuItem* Item) {
    if (!Item || Item == this) return;
    if (Item->FParent) Item->FParent->Remove(Item);
    Index = std::clamp(Index, 0, Count());
    FItems.insert(FItems.begin() + Index, Item);
    Item->FParent = this;
}

void TMenuItem::Remove(TMenuItem* Item) {
    auto It = std::find(FItems.begin(), FItems.end(), Item);
    if (It == FItems.end()) return;
    FItems.erase(It);
    Item->FParent = nullptr;
}

// Remove comes before delete, so the child's destructor finds no parent to leave. A child with an
// owner is only detached.
void TMenuItem::Clear() {
    while (!FItems.empty()) {
        TMenuItem* Item = FItems.back();
        Remove(Item);
        if (!Item->Owner()) delete Item;
    }
}

void TMenuItem::Click() {
    if (FEnabled && OnClick) OnClick(this);
}

// --- TMenu, TPopupMenu ------------------------------------------------------------------

TMenu::TMenu(TComponent* AOwner)
    : TComponent(AOwner), FItems(std::make_unique<TMenuItem>(nullptr)) {}

TMenu::~TMenu() = default;

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {}

TPopupMenu::~TPopupMenu() {
    // What the widget set shows of the menu goes first.
    if (TWidgetSet* WidgetSet = ApplicationOf(this)->WidgetSet())
        WidgetSet->PopupMenuDestroying(this);
}

void TPopupMenu::SetPopupComponent(TComponent* Value) {
    FPopupComponent = Value;
    FreeNotification(Value);
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation) {
    TMenu::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FPopupComponent) FPopupComponent = nullptr;
}

void TPopupMenu::Popup(int X, int Y) {
    FPopupPoint = Point(X, Y);
    if (OnPopup) OnPopup(this);
    if (TWidgetSet* WidgetSet = ApplicationOf(this)->WidgetSet()) WidgetSet->Popup(this, X, Y);
}

bool ContextPopup(TControl* Control, TPoint ScreenPos) {
    for (TControl* C = Control; C; C = C->Parent()) {
        TPopupMenu* Menu = C->PopupMenu();
        if (!Menu) continue;
        // The nearest menu decides: with AutoPopup off the search ends here, and menus further up
        // are not tried.
        if (!Menu->AutoPopup()) return false;
        Menu->SetPopupComponent(Control);
        Menu->Popup(ScreenPos.X, ScreenPos.Y);
        return true;
    }
    return false;
}

}  // namespace qtz
