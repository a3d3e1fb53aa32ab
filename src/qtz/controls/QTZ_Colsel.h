// The colour selector: a drop-down list of named colours, each drawn as a colour bar followed
// by the colour's name.
#pragma once

#include <array>
#include <string>

#include "qtz/platform/Graphics.h"
#include "qtz/platform/StdCtrls.h"

namespace qtz {

// Entries in the colour table, numbered 1 to ColorTableSize.
constexpr int ColorTableSize = 255;

// The preset colours of entries 1 to 47.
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

// Offers the first NumColors entries of its colour table. The user's pick is announced by
// OnChange, after Click has made it the selected entry; assigning from code fires no event.
// Colours are matched by their RGB value (ColorToRGB), so a system colour and a plain colour
// that currently look alike are the same choice.
class TColSel : public TCustomComboBox {
public:
    explicit TColSel(TComponent* AOwner);

    void Loaded() override;
    // Rebuilds the list from the first NumColors entries and selects entry SelIndex.
    void FillList();

    // The stored value of the selected entry.
    TColor SelColor() const { return FColorTable[FSelIndex - 1]; }
    // Selects the first offered entry of the same RGB value, or else recolours the selected
    // entry; redraws.
    void SetSelColor(TColor Value);

    int NumColors() const { return FNumColors; }
    // Values outside 1..255 are ignored; any other value, even the current one, selects
    // entry 1 and rebuilds the list.
    void SetNumColors(int Value);

    int ColorBarWidth() const { return FColorBarWidth; }
    // Negative values are ignored.
    void SetColorBarWidth(int Value);

    // Redraws also when the value is unchanged.
    void SetEnabled(bool Value) override;

    // Entry K, 1..255; outside that range clBlack, "" and false.
    TColor ColorTable(int K) const;
    std::string ColorNames(int K) const;
    bool UserDefinable(int K) const;
    // A user-definable entry carries a marker on its bar; opening the list with the pointer
    // over that bar lets the user choose its colour in a colour dialog. Ignored outside 1..255.
    void SetUserDefinable(int K, bool Value);

    // 1-based number of the selected entry.
    int SelIndex() const { return FSelIndex; }
    // The pointer's last position was over the colour bars.
    bool PointerOverBar() const { return FPointerOverBar; }

    void Click() override;
    void MouseMove(TShiftState Shift, int X, int Y) override;

protected:
    // Index is the list position: entry Index + 1. Positions outside the table draw nothing.
    void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) override;
    void DropDown() override;

    // Draws the outline that flags a user-definable entry over the bar at Rect.
    void DrawUserDefinableMarker(const TRect& Rect, TColor EntryColor);
    // Lets the user choose the colour of entry K in the colour dialog.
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
