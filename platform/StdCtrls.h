// The list controls of the platform.
#pragma once

#include <functional>
#include <string>

#include "platform/Controls.h"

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

    // The canvas DrawItem draws on.
    TCanvas* Canvas() const { return FCanvas.get(); }

    // Draws the closed box: the selected item through DrawItem (owner-drawn styles).
    void Paint() override;

    // The user opened the list: DropDown runs before the list shows.
    void OpenList();
    void CloseList();
    // The user picked Index: ItemIndex changes, then Click, then Change.
    void SelectItem(int Index);
    // Draws item Index into Rect of Target through DrawItem, for the host's open list.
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
    std::unique_ptr<TStrings> FItems;
    std::unique_ptr<TCanvas> FCanvas;
    int FItemIndex = -1;
    int FDropDownCount = 8;
    TComboBoxStyle FStyle = csDropDown;
    bool FSorted = false;
    int FItemHeight = 16;
    bool FDroppedDown = false;
};
