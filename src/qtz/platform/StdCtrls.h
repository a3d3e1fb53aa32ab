// The list controls of the platform.
#pragma once

#include <functional>
#include <string>

#include "qtz/platform/Controls.h"

namespace qtz {

enum TComboBoxStyle : uint8_t {
    csDropDown,
    csSimple,
    csDropDownList,
    csOwnerDrawFixed,
    csOwnerDrawVariable
};

enum TOwnerDrawStateElement : uint8_t { odSelected, odGrayed, odDisabled, odChecked, odFocused };
using TOwnerDrawState = TSet<TOwnerDrawStateElement>;

// A drop-down list of items. In the owner-drawn styles the control draws each item itself
// through DrawItem, on Canvas, which the host points at the closed box or the open list.
class TCustomComboBox : public TWinControl {
public:
    explicit TCustomComboBox(TComponent* AOwner);
    ~TCustomComboBox() override;

    TStrings* Items() const { return FItems.get(); }
    // -1: no selection. Values outside the list become -1.
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int Value);
    int DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int Value) { FDropDownCount = Value; }
    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle Value);
    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value) { FSorted = Value; }
    // Height of one item of the list in pixels.
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int Value);
    bool DroppedDown() const { return FDroppedDown; }

    // The canvas DrawItem draws on; outside DrawItemOn it draws on the control's surface.
    TCanvas* Canvas() const { return FCanvas.get(); }

    // Draws the closed box: the selected item through DrawItem (owner-drawn styles).
    void Paint() override;

    // The user opened the list: DropDown runs before the list shows.
    void OpenList();
    void CloseList();
    // The user picked Index: ItemIndex changes, then Click, then Change.
    void SelectItem(int Index);
    // Draws item Index into Rect of Target through DrawItem, for the host's open list. DrawItem
    // finds the control's font and colour on the canvas, a selected item the highlight colours.
    void DrawItemOn(TBitmap* Target, int Index, const TRect& Rect, TOwnerDrawState State);
    // The rectangle of the selected item inside the closed box.
    TRect EditRect() const;

    TNotifyEvent OnChange;
    TNotifyEvent OnDropDown;

protected:
    // Draws one item; the base fills Rect with the brush and writes the item's text.
    virtual void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State);
    // Fires OnDropDown.
    virtual void DropDown();
    // Fires OnChange.
    virtual void Change();

private:
    // The canvas draws on all of Target.
    void PointCanvasAt(TBitmap* Target);

    std::unique_ptr<TStrings> FItems;
    std::unique_ptr<TCanvas> FCanvas;
    int FItemIndex = -1;
    int FDropDownCount = 8;
    TComboBoxStyle FStyle = csDropDown;
    bool FSorted = false;
    int FItemHeight = 16;
    bool FDroppedDown = false;
};

enum TScrollBarKind : uint8_t { sbHorizontal, sbVertical };

// A scroll bar; OnChange fires on every change of Position. While the control is loading,
// the range and position are stored as given and checked by Loaded.
class TScrollBar : public TWinControl {
public:
    explicit TScrollBar(TComponent* AOwner);

    TScrollBarKind Kind() const { return FKind; }
    void SetKind(TScrollBarKind Value);
    int Min() const { return FMin; }
    void SetMin(int Value) { SetParams(FPosition, Value, FMax); }
    int Max() const { return FMax; }
    void SetMax(int Value) { SetParams(FPosition, FMin, Value); }
    int Position() const { return FPosition; }
    void SetPosition(int Value) { SetParams(Value, FMin, FMax); }
    // The thumb's share of the range; 0 for a plain bar. Position never exceeds
    // Max - PageSize + 1.
    int PageSize() const { return FPageSize; }
    void SetPageSize(int Value);
    int SmallChange() const { return FSmallChange; }
    void SetSmallChange(int Value);
    int LargeChange() const { return FLargeChange; }
    void SetLargeChange(int Value);
    // Max below Min is raised to Min; the position is kept inside the range.
    void SetParams(int APosition, int AMin, int AMax);
    // The largest position the range and page size allow.
    int MaxPosition() const;

    void Loaded() override;

    TNotifyEvent OnChange;

protected:
    // Fires OnChange.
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

enum TCheckBoxState : uint8_t { cbUnchecked, cbChecked, cbGrayed };

// A check box with its caption; OnClick fires whenever the check state changes (not while
// the control is loading).
class TCheckBox : public TWinControl {
public:
    explicit TCheckBox(TComponent* AOwner);

    bool Checked() const { return FState == cbChecked; }
    void SetChecked(bool Value) { SetState(Value ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const { return FState; }
    void SetState(TCheckBoxState Value);
    // Lets a click pass through the grayed state.
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }
    // taRightJustify puts the caption right of the box.
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);

    // The user's click: unchecked, checked, grayed (if allowed), unchecked.
    virtual void Toggle();

private:
    TCheckBoxState FState = cbUnchecked;
    bool FAllowGrayed = false;
    TAlignment FAlignment = taRightJustify;
};

// A line of text drawn on the parent's surface; a disabled label is drawn greyed.
class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* AOwner);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    // A transparent label leaves its background to the parent.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);

    void Paint() override;

private:
    TAlignment FAlignment = taLeftJustify;
    bool FTransparent = false;
};

}  // namespace qtz
