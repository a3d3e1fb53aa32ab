/// @file
/// The standard controls of the platform: the combo box, the scroll bar, the check box and the
/// label. A desktop host mirrors each change of their state at once; headless it is stored.
#pragma once

#include <functional>
#include <string>

#include "qtz/platform/Controls.h"

namespace qtz {

/// How a combo box shows its items.
enum TComboBoxStyle : uint8_t {
    csDropDown,          ///< The closed box writes the selected item's text; the default.
    csSimple,            ///< As csDropDown.
    csDropDownList,      ///< As csDropDown.
    csOwnerDrawFixed,    ///< Every item, open or closed, is drawn by DrawItem.
    csOwnerDrawVariable  ///< As csOwnerDrawFixed.
};

/// One element of the state an owner-drawn item is drawn in.
enum TOwnerDrawStateElement : uint8_t {
    odSelected,  ///< The item is the selected one: drawn in the highlight colours.
    odGrayed,    ///< The item is grayed; the platform does not set it.
    odDisabled,  ///< The control is disabled.
    odChecked,   ///< The item is checked; the platform does not set it.
    odFocused    ///< The item has the focus.
};
/// The state an owner-drawn item is drawn in.
using TOwnerDrawState = TSet<TOwnerDrawStateElement>;

/// A drop-down list of items. In the owner-drawn styles the control draws each item itself
/// through DrawItem, on Canvas, which the host points at the closed box or the open list.
class TCustomComboBox : public TWinControl {
public:
    /// An empty list with no selection, in clWindow, a tab stop.
    explicit TCustomComboBox(TComponent* AOwner);
    ~TCustomComboBox() override;

    /// The items, owned by the control. A change of the list that leaves ItemIndex past its
    /// end sets ItemIndex to -1 without an event. The control keeps the list's OnChange for
    /// itself.
    TStrings* Items() const { return FItems.get(); }
    /// The selected item, 0 to Items()->Count() - 1, or -1 for none (the default). A value
    /// outside the list becomes -1. A change is drawn again soon and fires no event: OnChange
    /// is for the user's choice.
    ///@{
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int Value);
    ///@}
    /// How many items the open list shows without scrolling, 8 by default; stored as given and
    /// told to the host.
    ///@{
    int DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int Value) {
        FDropDownCount = Value;
        StateChanged({pcContent});
    }
    ///@}
    /// How the items are drawn, csDropDown by default.
    ///@{
    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle Value);
    ///@}
    /// Stored as given; the items keep the order they are added in.
    ///@{
    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value) { FSorted = Value; }
    ///@}
    /// The height of one item of the open list in pixels, 16 by default; a value below 1
    /// becomes 1.
    ///@{
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int Value);
    ///@}
    /// Whether the list is open: from OpenList to CloseList or SelectItem.
    bool DroppedDown() const { return FDroppedDown; }

    /// The canvas DrawItem draws on; outside DrawItemOn it draws on the control's surface.
    TCanvas* Canvas() const { return FCanvas.get(); }

    /// Fills the closed box with Color and draws the selected item in EditRect: its text in the
    /// control's font, or in the owner-drawn styles through DrawItem, selected and focused.
    void Paint() override;

    /// The user opened the list: DropDown fires OnDropDown, then DroppedDown becomes true.
    void OpenList();
    /// The list closed without a choice: DroppedDown becomes false.
    void CloseList();
    /// The user picked Index: the list closes, ItemIndex changes as SetItemIndex does, then
    /// Click fires OnClick and Change fires OnChange, also when the item was selected already.
    void SelectItem(int Index);
    /// Draws item Index into Rect of Target through DrawItem, for the host's open list. DrawItem
    /// finds the control's font and colour on the canvas, a selected item the highlight colours.
    /// Canvas points back at the surface afterwards, also when DrawItem throws; what DrawItem
    /// throws passes on.
    void DrawItemOn(TBitmap* Target, int Index, const TRect& Rect, TOwnerDrawState State);
    /// The width item Index needs to show whole in the control's font: the open list is made at
    /// least as wide as its widest item. The base gives its text with 2 pixels on either side;
    /// owner-drawn controls that draw more override it. 0 for an Index outside the list.
    virtual int ItemWidth(int Index) const;
    /// The rectangle of the selected item inside the closed box: 3 pixels in from the edges,
    /// left of a drop button 17 pixels wide (as wide as the box is high when it is lower).
    TRect EditRect() const;

    /// Fires with the control after the user picked an item (SelectItem), after OnClick; not
    /// when ItemIndex is set in code.
    TNotifyEvent OnChange;
    /// Fires with the control when the user opens the list, before the list shows; a handler
    /// may still change the items.
    TNotifyEvent OnDropDown;

protected:
    /// Draws item Index into Rect on Canvas in State, with the brush and font DrawItemOn set up.
    /// The base fills Rect with the brush and writes the item's text 2 pixels in; an Index
    /// outside the list gets the fill only. Owner-drawn controls override it.
    virtual void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State);
    /// Fires OnDropDown.
    virtual void DropDown();
    /// Fires OnChange.
    virtual void Change();

private:
    // The canvas draws on all of Target.
    void PointCanvasAt(TBitmap* Target);
    // The canvas draws on Device as a canvas of that origin and clip would.
    void PointCanvasAt(TDrawDevice* Device, TPoint Origin, const TRect& Clip);
    // DrawItem on the canvas as pointed, with the control's font and colours; the canvas
    // points back at the surface afterwards.
    void DrawPreparedItem(int Index, const TRect& Rect, TOwnerDrawState State);

    std::unique_ptr<TStrings> FItems;
    std::unique_ptr<TCanvas> FCanvas;
    int FItemIndex = -1;
    int FDropDownCount = 8;
    TComboBoxStyle FStyle = csDropDown;
    bool FSorted = false;
    int FItemHeight = 16;
    bool FDroppedDown = false;
};

/// The direction of a scroll bar.
enum TScrollBarKind : uint8_t {
    sbHorizontal,  ///< Left to right; the default.
    sbVertical     ///< Top to bottom.
};

/// A scroll bar; OnChange fires on every change of Position. While the control is loading,
/// the range and position are stored as given and checked by Loaded.
class TScrollBar : public TWinControl {
public:
    /// A horizontal bar over 0..100 at position 0, a tab stop.
    explicit TScrollBar(TComponent* AOwner);

    /// The direction of the bar, sbHorizontal by default.
    ///@{
    TScrollBarKind Kind() const { return FKind; }
    void SetKind(TScrollBarKind Value);
    ///@}
    /// The lowest position, 0 by default. A Min above Max raises Max to it; the position is
    /// kept inside the range, and a move fires OnChange.
    ///@{
    int Min() const { return FMin; }
    void SetMin(int Value) { SetParams(FPosition, Value, FMax); }
    ///@}
    /// The end of the range, 100 by default. A Max below Min is raised to Min; the position is
    /// kept inside the range, and a move fires OnChange.
    ///@{
    int Max() const { return FMax; }
    void SetMax(int Value) { SetParams(FPosition, FMin, Value); }
    ///@}
    /// The position of the thumb, Min to MaxPosition(); a value outside is clamped into it, and a
    /// change fires OnChange.
    ///@{
    int Position() const { return FPosition; }
    void SetPosition(int Value) { SetParams(Value, FMin, FMax); }
    ///@}
    /// The thumb's share of the range; 0 (the default) for a plain bar. A negative value becomes
    /// 0 and one above Max - Min + 1 becomes that; the position is kept at or below
    /// MaxPosition(), and a move fires OnChange.
    ///@{
    int PageSize() const { return FPageSize; }
    void SetPageSize(int Value);
    ///@}
    /// The step of the arrow buttons and keys, 1 by default; a value below 1 becomes 1.
    ///@{
    int SmallChange() const { return FSmallChange; }
    void SetSmallChange(int Value);
    ///@}
    /// The step of a click into the track while PageSize is 0, 1 by default; a value below 1
    /// becomes 1.
    ///@{
    int LargeChange() const { return FLargeChange; }
    void SetLargeChange(int Value);
    ///@}
    /// Sets the position and the range together: a Max below Min is raised to Min, the page size
    /// is cut to the range and the position clamped into Min to MaxPosition(); OnChange fires if
    /// the position moved. Nothing happens when all three are unchanged.
    void SetParams(int APosition, int AMin, int AMax);
    /// The largest position the range and page size allow: Max - PageSize + 1 for a page size
    /// of 1 or more, else Max, and never below Min.
    int MaxPosition() const;

    /// Brings the stored range, page size and position into range without firing OnChange.
    void Loaded() override;

    /// After OnKeyDown, unless it swallowed the key, the keys scroll and are swallowed: Left and
    /// Up by SmallChange towards Min, Right and Down towards Max; Page Up and Page Down by
    /// PageSize (LargeChange while PageSize is 0); Home to Min, End to MaxPosition(). The
    /// position stays inside its range, and a move fires OnChange.
    void KeyDown(uint16_t& Key, TShiftState Shift) override;

    /// Fires with the control after each change of Position outside loading, whether the
    /// position was set, the user scrolled, or a change of the range or page size moved it.
    TNotifyEvent OnChange;

protected:
    /// Fires OnChange.
    virtual void Change();

private:
    void Validate();
    // After a change of the range, position or page size: outside loading, brings them back
    // into range, tells the peer, and fires Change if the position moved from OldPosition.
    void Settle(int OldPosition);

    TScrollBarKind FKind = sbHorizontal;
    int FMin = 0;
    int FMax = 100;
    int FPosition = 0;
    int FPageSize = 0;
    int FSmallChange = 1;
    int FLargeChange = 1;
};

/// The state of a check box.
enum TCheckBoxState : uint8_t {
    cbUnchecked,  ///< Not checked; the default.
    cbChecked,    ///< Checked.
    cbGrayed      ///< Neither: shown grayed.
};

/// A check box with its caption; OnClick fires whenever the check state changes (not while
/// the control is loading).
class TCheckBox : public TWinControl {
public:
    /// An unchecked box, a tab stop.
    explicit TCheckBox(TComponent* AOwner);

    /// Whether State is cbChecked; setting it gives cbChecked or cbUnchecked, as SetState.
    ///@{
    bool Checked() const { return FState == cbChecked; }
    void SetChecked(bool Value) { SetState(Value ? cbChecked : cbUnchecked); }
    ///@}
    /// The check state, cbUnchecked by default. Every state can be set, cbGrayed also without
    /// AllowGrayed; a change fires OnClick, except while loading.
    ///@{
    TCheckBoxState State() const { return FState; }
    void SetState(TCheckBoxState Value);
    ///@}
    /// Lets the user's clicks pass through the grayed state (see Toggle); false by default.
    ///@{
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }
    ///@}
    /// The side of the caption: taLeftJustify puts it left of the box, taRightJustify (the
    /// default) and taCenter right of it.
    ///@{
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    ///@}

    /// The user's click: unchecked, checked, grayed (if allowed), unchecked; fires OnClick.
    virtual void Toggle();

private:
    TCheckBoxState FState = cbUnchecked;
    bool FAllowGrayed = false;
    TAlignment FAlignment = taRightJustify;
};

/// A line of text drawn on the parent's surface; a disabled label is drawn greyed.
class TLabel : public TGraphicControl {
public:
    /// An empty, opaque, left-aligned label.
    explicit TLabel(TComponent* AOwner);

    /// Where the caption lies in the label's width: taLeftJustify (the default), taCenter or
    /// taRightJustify. A change is drawn again soon.
    ///@{
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    ///@}
    /// A transparent label leaves its background to the parent; false by default. A change is
    /// drawn again soon.
    ///@{
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    ///@}

    /// Draws the caption at the top in the control's font, over Color unless Transparent; a
    /// disabled label in clBtnShadow over a highlight one pixel down and right. Nothing without
    /// a parent.
    void Paint() override;

private:
    TAlignment FAlignment = taLeftJustify;
    bool FTransparent = false;
};

}  // namespace qtz
