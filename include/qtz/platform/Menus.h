/// @file
/// Menu items and the popup menu. A desktop host shows the items' captions and states as they
/// are when the menu opens.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "qtz/platform/Controls.h"

namespace qtz {

/// One command of a menu, or a submenu of further items. A caption of "-" is a separator.
/// An item deletes the sub-items that have no owner; owned ones go with their owner. A deleted
/// item leaves its parent's list first.
class TMenuItem : public TComponent {
public:
    /// An enabled, visible, unchecked item without caption, parent or sub-items.
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;

    /// The text shown; "-" makes the item a separator. Stored as given.
    ///@{
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value) { FCaption = Value; }
    ///@}
    /// Whether a check mark shows beside the item; false by default.
    ///@{
    bool Checked() const { return FChecked; }
    void SetChecked(bool Value) { FChecked = Value; }
    ///@}
    /// Whether the user can choose the item; true by default. Click fires nothing for a
    /// disabled item.
    ///@{
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { FEnabled = Value; }
    ///@}
    /// Whether the item shows in its menu; true by default.
    ///@{
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value) { FVisible = Value; }
    ///@}
    /// Whether the item is a separator: its Caption is "-".
    bool IsLine() const { return FCaption == "-"; }

    /// The number of sub-items.
    int Count() const { return static_cast<int>(FItems.size()); }
    /// Sub-item Index, counted from 0.
    /// @throws qtz::EListError when Index is outside 0 to Count() - 1.
    TMenuItem* Items(int Index) const;
    /// The item whose sub-item this is, or nullptr.
    TMenuItem* Parent() const { return FParent; }
    /// The position among the parent's items, -1 without a parent.
    int MenuIndex() const;
    /// The position of Item among the sub-items, -1 when it is not one of them.
    int IndexOf(const TMenuItem* Item) const;
    /// Appends Item as the last sub-item, as Insert does.
    void Add(TMenuItem* Item) { Insert(Count(), Item); }
    /// Puts Item at Index among the sub-items, Index clamped into 0 to Count(); Item leaves its
    /// former parent first. nullptr and the item itself are ignored; an item that contains this
    /// one must not be inserted.
    void Insert(int Index, TMenuItem* Item);
    /// Takes Item out of the list without deleting it; an Item that is not a sub-item is
    /// ignored.
    void Remove(TMenuItem* Item);
    /// Takes out every sub-item, the last first, and deletes those that have no owner.
    void Clear();

    /// The user chose the item: fires OnClick if the item is enabled.
    virtual void Click();

    /// Fires with the item when the user chooses it while it is enabled.
    TNotifyEvent OnClick;

private:
    std::string FCaption;
    bool FChecked = false;
    bool FEnabled = true;
    bool FVisible = true;
    TMenuItem* FParent = nullptr;
    std::vector<TMenuItem*> FItems;
};

/// The base of the menus: a root item whose sub-items are the menu's commands.
class TMenu : public TComponent {
public:
    /// A menu with an empty root.
    explicit TMenu(TComponent* AOwner);
    ~TMenu() override;

    /// The root whose sub-items are the menu's commands. The menu owns it; deleting the menu
    /// deletes the root and with it the sub-items that have no owner.
    TMenuItem* Items() const { return FItems.get(); }

private:
    std::unique_ptr<TMenuItem> FItems;
};

/// A menu that opens at a point of the screen, such as a control's context menu. Deleting it
/// while it is open closes it without a choice.
class TPopupMenu : public TMenu {
public:
    /// An empty menu that opens automatically.
    explicit TPopupMenu(TComponent* AOwner);
    ~TPopupMenu() override;

    /// Whether the menu opens on a context request over a control that uses it (see
    /// ContextPopup); true by default.
    ///@{
    bool AutoPopup() const { return FAutoPopup; }
    void SetAutoPopup(bool Value) { FAutoPopup = Value; }
    ///@}
    /// The control the menu was last opened for, or nullptr; ContextPopup sets it. The menu
    /// forgets it when that component is deleted first.
    ///@{
    TComponent* PopupComponent() const { return FPopupComponent; }
    void SetPopupComponent(TComponent* Value);
    ///@}
    /// The screen point of the last Popup.
    TPoint PopupPoint() const { return FPopupPoint; }

    /// Records (X, Y) as PopupPoint and fires OnPopup, then the widget set shows the menu at
    /// that screen point; a chosen item runs its Click. Headless nothing shows.
    virtual void Popup(int X, int Y);

    /// Fires with the menu in Popup before the menu shows; a handler may still change the
    /// items.
    TNotifyEvent OnPopup;

protected:
    /// The popup component going first leaves the menu without one.
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    bool FAutoPopup = true;
    TComponent* FPopupComponent = nullptr;
    TPoint FPopupPoint;
};

/// A context request (the right button released) at the screen point ScreenPos over Control:
/// opens the popup menu of the control, or else of its nearest parent that has one, if it pops
/// up automatically, with Control as its PopupComponent. Returns whether a menu was opened.
bool ContextPopup(TControl* Control, TPoint ScreenPos);

}  // namespace qtz
