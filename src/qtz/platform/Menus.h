// Menu items and the popup menu.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "qtz/platform/Controls.h"

namespace qtz {

// One command of a menu, or a submenu of further items. A caption of "-" is a separator.
// An item deletes the sub-items that have no owner; owned ones go with their owner.
class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value) { FCaption = Value; }
    bool Checked() const { return FChecked; }
    void SetChecked(bool Value) { FChecked = Value; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { FEnabled = Value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value) { FVisible = Value; }
    bool IsLine() const { return FCaption == "-"; }

    int Count() const { return static_cast<int>(FItems.size()); }
    TMenuItem* Items(int Index) const { return FItems.at(Index); }
    TMenuItem* Parent() const { return FParent; }
    // The position among the parent's items, -1 without a parent.
    int MenuIndex() const;
    int IndexOf(const TMenuItem* Item) const;
    // Item leaves its former parent first.
    void Add(TMenuItem* Item) { Insert(Count(), Item); }
    void Insert(int Index, TMenuItem* Item);
    // Takes Item out of the list without deleting it.
    void Remove(TMenuItem* Item);
    void Clear();

    // The user chose the item: fires OnClick if the item is enabled.
    virtual void Click();

    TNotifyEvent OnClick;

private:
    std::string FCaption;
    bool FChecked = false;
    bool FEnabled = true;
    bool FVisible = true;
    TMenuItem* FParent = nullptr;
    std::vector<TMenuItem*> FItems;
};

class TMenu : public TComponent {
public:
    explicit TMenu(TComponent* AOwner);
    ~TMenu() override;

    // The root whose sub-items are the menu's commands.
    TMenuItem* Items() const { return FItems.get(); }

private:
    std::unique_ptr<TMenuItem> FItems;
};

// A menu that opens at a point of the screen, such as a control's context menu.
class TPopupMenu : public TMenu {
public:
    explicit TPopupMenu(TComponent* AOwner);
    ~TPopupMenu() override;

    // Opens automatically on a context request over a control that uses it.
    bool AutoPopup() const { return FAutoPopup; }
    void SetAutoPopup(bool Value) { FAutoPopup = Value; }
    // The control the menu was last opened for.
    TComponent* PopupComponent() const { return FPopupComponent; }
    void SetPopupComponent(TComponent* Value);
    TPoint PopupPoint() const { return FPopupPoint; }

    // Fires OnPopup, then the widget set shows the menu at the screen point (X, Y); a chosen
    // item runs its Click. Headless nothing shows.
    virtual void Popup(int X, int Y);

    TNotifyEvent OnPopup;

protected:
    // The popup component going first leaves the menu without one.
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    bool FAutoPopup = true;
    TComponent* FPopupComponent = nullptr;
    TPoint FPopupPoint;
};

// A context request (the right button released) at the screen point ScreenPos over Control:
// opens the popup menu of the control, or else of its nearest parent that has one, if it pops
// up automatically. Returns whether a menu was opened.
bool ContextPopup(TControl* Control, TPoint ScreenPos);

}  // namespace qtz
