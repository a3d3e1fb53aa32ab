/// @file
/// The colour selector TColSel: a drop-down list of named colours, each drawn as a colour bar
/// followed by the colour's name.
#pragma once

#include <array>
#include <string>

#include "qtz/platform/Graphics.h"
#include "qtz/platform/StdCtrls.h"

namespace qtz {

/// Entries in a selector's colour table, numbered 1 to ColorTableSize.
constexpr int ColorTableSize = 255;

/// The preset colours of entries 1 to 47, from clBlack to clWindowText: the sixteen basic
/// colours, four further plain ones, the system colours, clDefault and clNone.
constexpr std::array<TColor, 47> StandardColors = {clBlack,
                                                   clMaroon,
                                                   clGreen,
                                                   clOlive,
                                                   clNavy,
                                                   clPurple,
                                                   clTeal,
                                                   clGray,
                                                   clSilver,
                                                   clRed,
                                                   clLime,
                                                   clYellow,
                                                   clBlue,
                                                   clFuchsia,
                                                   clAqua,
                                                   clWhite,
                                                   clMoneyGreen,
                                                   clSkyBlue,
                                                   clCream,
                                                   clMedGray,
                                                   clActiveBorder,
                                                   clActiveCaption,
                                                   clAppWorkSpace,
                                                   clBackground,
                                                   clBtnFace,
                                                   clBtnHighlight,
                                                   clBtnShadow,
                                                   clBtnText,
                                                   clCaptionText,
                                                   clDefault,
                                                   clGrayText,
                                                   clHighlight,
                                                   clHighlightText,
                                                   clInactiveBorder,
                                                   clInactiveCaption,
                                                   clInactiveCaptionText,
                                                   clInfoBk,
                                                   clInfoText,
                                                   clMenu,
                                                   clMenuText,
                                                   clNone,
                                                   clScrollBar,
                                                   cl3DDkShadow,
                                                   cl3DLight,
                                                   clWindow,
                                                   clWindowFrame,
                                                   clWindowText};

/// A drop-down list from which the user picks a colour.
///
/// The selector keeps a table of ColorTableSize entries, each a colour and its name, and
/// offers the first NumColors of them; the chosen colour is read and written through
/// SelColor. Each entry is drawn by the selector itself: a bar ColorBarWidth pixels wide in
/// the entry's colour, then its name. Colours are matched by their RGB value (ColorToRGB), so
/// a system colour and a plain colour that currently look alike are the same choice.
///
/// Events: when the user picks an entry, Click makes it the selected entry and fires OnClick,
/// then OnChange fires, so a handler reads the new SelColor. Opening the list fires
/// OnDropDown. Assigning SelColor, NumColors or Enabled from code fires no event.
class TColSel : public TCustomComboBox {
public:
    /// Creates a selector, owned by AOwner when that is given: entries 1 to 47 hold
    /// StandardColors, the rest clBlack, each named after its colour; 20 entries offered,
    /// entry 1 selected, bars 30 pixels wide, unsorted and owner-drawn. The list stays empty
    /// until Loaded or an assignment of NumColors fills it.
    explicit TColSel(TComponent* AOwner);

    /// After the inherited loading step, fills the list (FillList).
    void Loaded() override;
    /// Rebuilds the list from the first NumColors entries and selects entry SelIndex.
    void FillList();

    /// The chosen colour: the stored value of the selected entry, so a system colour reads as
    /// that system colour. Writing selects the first offered entry whose RGB value equals
    /// Value's, renaming it after its colour; when none does, the selected entry itself takes
    /// Value and the name of Value's RGB value (a colour name, or "$" and eight hexadecimal
    /// digits). Either way the selector redraws at once.
    ///@{
    TColor SelColor() const { return FColorTable[static_cast<size_t>(FSelIndex - 1)]; }
    void SetSelColor(TColor Value);
    ///@}

    /// How many entries, from entry 1, the list offers. Default 20. Values outside 1..255 are
    /// ignored; any other value, even the current one, selects entry 1 and rebuilds the list.
    ///@{
    int NumColors() const { return FNumColors; }
    void SetNumColors(int Value);
    ///@}

    /// Width of the colour bars in pixels; 0 draws no bars. Default 30. A negative value or
    /// one equal to the stored one changes nothing; any other is stored and redraws at once.
    /// Bars wider than 65536 pixels are drawn 65536 wide.
    ///@{
    int ColorBarWidth() const { return FColorBarWidth; }
    void SetColorBarWidth(int Value);
    ///@}

    /// Enables or disables the selector and redraws at once, also when the value is unchanged.
    /// A disabled selector draws silver bars outlined in gray and gray names on silver.
    void SetEnabled(bool Value) override;

    /// The colour of entry K, 1..255; clBlack outside that range.
    TColor ColorTable(int K) const;
    /// The name of entry K, 1..255: a colour name or "$" and eight hexadecimal digits; empty
    /// outside that range.
    std::string ColorNames(int K) const;
    /// Whether entry K, 1..255, is user-definable; false outside that range and for every
    /// entry of a new selector.
    bool UserDefinable(int K) const;
    /// Marks entry K as user-definable or not, without a redraw; ignored outside 1..255. A
    /// user-definable entry carries a marker on its bar (when the bar is at least 12 pixels
    /// wide), and opening the list with the pointer over the bars while the entry is at the
    /// list's current position lets the user choose its colour in a colour dialog.
    void SetUserDefinable(int K, bool Value);

    /// Number of the selected entry, counted from 1; 1 on a new selector.
    int SelIndex() const { return FSelIndex; }
    /// Whether the pointer's last position over the selector was left of ColorBarWidth.
    bool PointerOverBar() const { return FPointerOverBar; }

    /// Makes the list's current position the selected entry (SelIndex), then the inherited
    /// handling fires OnClick. Runs when the user picks an entry, before OnChange.
    void Click() override;
    /// Notes whether the pointer is over the bars (PointerOverBar), then the inherited
    /// handling.
    void MouseMove(TShiftState Shift, int X, int Y) override;
    /// The width entry Index + 1 needs: its name, as DrawItem places it after the bar, with 2
    /// pixels after it; 0 for a position outside the list.
    int ItemWidth(int Index) const override;

protected:
    /// Draws entry Index + 1 into Rect: its bar, then its name in black on the selector's
    /// Color, clipped to the rest of Rect (disabled: gray on silver). The canvas's brush and
    /// font colours are restored afterwards. State is not consulted: a selected entry is drawn
    /// like any other. Positions outside the table draw nothing.
    void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) override;
    /// When the pointer is over the bars and the entry at the list's current position is
    /// user-definable, first lets the user choose its colour (ChooseEntryColor); then the
    /// inherited handling fires OnDropDown.
    void DropDown() override;

    /// Draws the outline that flags a user-definable entry over the bar at Rect: black on a
    /// light EntryColor, white on a dark one. Leaves the pen black.
    void DrawUserDefinableMarker(const TRect& Rect, TColor EntryColor);
    /// Lets the user choose the colour of entry K, 1..255, in the colour dialog, which starts
    /// from the entry's colour; a confirmed choice becomes the entry's colour and the name of
    /// its RGB value. Redraws at once either way.
    void ChooseEntryColor(int K);

private:
    static bool InTable(int K) { return K >= 1 && K <= ColorTableSize; }

    std::array<TColor, ColorTableSize> FColorTable{};
    std::array<std::string, ColorTableSize> FColorNames;
    std::array<bool, ColorTableSize> FUserDefinable{};
    int FSelIndex = 1;
    int FNumColors = 20;
    int FColorBarWidth = 30;
    bool FPointerOverBar = false;
};

}  // namespace qtz
