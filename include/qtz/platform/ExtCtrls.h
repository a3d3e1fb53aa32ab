/// @file
/// The panel and the radio group. A change of a panel's property is drawn again soon; a desktop
/// host mirrors a change of the radio group at once.
#pragma once

#include <cstdint>
#include <memory>

#include "qtz/platform/Controls.h"

namespace qtz {

/// The kind of a panel's bevel.
enum TBevelCut : uint8_t {
    bvNone,     ///< No bevel.
    bvLowered,  ///< Sunk: clBtnShadow on the left and top, clBtnHighlight on the others.
    bvRaised,   ///< Lifted: clBtnHighlight on the left and top, clBtnShadow on the others.
    bvSpace     ///< Flat rings in clBtnFace.
};

/// Draws a bevel of Width rings just inside Rect: TopLeft on the left and top edges,
/// BottomRight on the right and bottom ones. Rect shrinks by the rings drawn; the rings stop
/// early when Rect becomes empty, and a Width of 0 or less draws none.
void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopLeft, TColor BottomRight, int Width);

/// A container that paints its colour, an outer and an inner bevel and a centred caption.
class TPanel : public TCustomControl {
public:
    /// A raised panel in clBtnFace that accepts child controls and paints all its pixels.
    explicit TPanel(TComponent* AOwner);

    /// The outer bevel, bvRaised by default.
    ///@{
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut Value);
    ///@}
    /// The inner bevel, bvNone by default.
    ///@{
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut Value);
    ///@}
    /// The rings of each bevel in pixels, 1 by default; a value below 1 becomes 1.
    ///@{
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int Value);
    ///@}
    /// Space between the outer and the inner bevel in pixels, painted in Color; 0 by default,
    /// and a negative value becomes 0.
    ///@{
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int Value);
    ///@}
    /// Where the caption lies across the inside: taCenter (the default), taLeftJustify or
    /// taRightJustify. Upright it is always centred.
    ///@{
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    ///@}

    /// Fills the panel with Color, draws the outer bevel, the border and the inner bevel, then
    /// the caption in the control's font, clipped to the inside.
    void Paint() override;

private:
    TBevelCut FBevelOuter = bvRaised;
    TBevelCut FBevelInner = bvNone;
    int FBevelWidth = 1;
    int FBorderWidth = 0;
    TAlignment FAlignment = taCenter;
};

/// A framed group of radio buttons, one per item; ItemIndex is the checked one (-1: none).
/// OnClick fires whenever ItemIndex changes, except while the control is loading.
class TRadioGroup : public TWinControl {
public:
    /// An empty group in one column with nothing checked, a tab stop.
    explicit TRadioGroup(TComponent* AOwner);
    ~TRadioGroup() override;

    /// The captions of the buttons, owned by the group. A change of the list that leaves
    /// ItemIndex past its end checks nothing (-1) without OnClick. The group keeps the list's
    /// OnChange for itself.
    TStrings* Items() const { return FItems.get(); }
    /// The checked button, 0 to Items()->Count() - 1, or -1 (the default) for none. A value
    /// outside is clamped to -1 to Items()->Count() - 1, and a change fires OnClick. While
    /// loading, a value is stored as given and checked by Loaded.
    ///@{
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int Value);
    ///@}
    /// The columns the buttons are laid out in, 1 to 16, 1 by default; a value outside is
    /// clamped into that range.
    ///@{
    int Columns() const { return FColumns; }
    void SetColumns(int Value);
    ///@}

    /// Clamps the stored ItemIndex as SetItemIndex does, without firing OnClick.
    void Loaded() override;
    /// After OnKeyDown, unless it swallowed the key, the arrow keys check another button and
    /// are swallowed: Right and Down the next one, Left and Up the one before, round from the
    /// last to the first and back; from none checked, the first or the last. A change fires
    /// OnClick. Without items the keys pass on.
    void KeyDown(uint16_t& Key, TShiftState Shift) override;

private:
    int ValidIndex(int Value) const;
    void ItemsChanged();

    std::unique_ptr<TStrings> FItems;
    int FItemIndex = -1;
    int FColumns = 1;
};

}  // namespace qtz
