// The panel and the radio group.
#pragma once

#include <cstdint>
#include <memory>

#include "qtz/platform/Controls.h"

namespace qtz {

enum TBevelCut : uint8_t { bvNone, bvLowered, bvRaised, bvSpace };

// Draws a bevel of Width rings just inside Rect: TopLeft on the left and top edges,
// BottomRight on the right and bottom ones. Rect shrinks by the rings drawn.
void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopLeft, TColor BottomRight, int Width);

// A container that paints its colour, an outer and an inner bevel and a centred caption.
class TPanel : public TCustomControl {
public:
    explicit TPanel(TComponent* AOwner);

    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut Value);
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut Value);
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int Value);
    // Space between the outer and the inner bevel.
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int Value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);

    void Paint() override;

private:
    TBevelCut FBevelOuter = bvRaised;
    TBevelCut FBevelInner = bvNone;
    int FBevelWidth = 1;
    int FBorderWidth = 0;
    TAlignment FAlignment = taCenter;
};

// A framed group of radio buttons, one per item; ItemIndex is the checked one (-1: none).
// OnClick fires whenever ItemIndex changes, except while the control is loading.
class TRadioGroup : public TWinControl {
public:
    explicit TRadioGroup(TComponent* AOwner);
    ~TRadioGroup() override;

    TStrings* Items() const { return FItems.get(); }
    int ItemIndex() const { return FItemIndex; }
    // Clamped to -1 .. Items.Count - 1; while loading stored as given and checked by Loaded.
    void SetItemIndex(int Value);
    int Columns() const { return FColumns; }
    void SetColumns(int Value);

    void Loaded() override;

private:
    int ValidIndex(int Value) const;
    void ItemsChanged();

    std::unique_ptr<TStrings> FItems;
    int FItemIndex = -1;
    int FColumns = 1;
};

}  // namespace qtz
