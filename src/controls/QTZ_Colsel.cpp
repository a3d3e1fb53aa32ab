/*
 * Runs an owner-drawn combo box whose rows show a bar of colour beside the colour's name. Colours,
 * names and user-definable flags sit in parallel arrays, where slot K - 1 serves the 1-based
 * number K and the row with index K - 1. Painting reads these arrays rather than the list's own
 * strings, so a changed colour needs just a refresh. FSelIndex remembers the selected entry, and
 * opening the list with the pointer over the bar while a user-definable entry is selected first
 * offers a colour dialog.
 */
#include "qtz/controls/QTZ_Colsel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>

#include "qtz/platform/Dialogs.h"

namespace qtz {

namespace {

// Bars wider than any screen are drawn this wide, so item coordinates cannot overflow.
constexpr int MaxDrawnBarWidth = 1 << 16;
// The marker of a user-definable entry needs a bar at least this wide.
constexpr int MinMarkerBarWidth = 12;

// Light colours take a black marker, dark ones a white marker.
bool IsLight(TColor Color) {
    const uint32_t RGB = static_cast<uint32_t>(ColorToRGB(Color));
    const double R = RGB & 0xFFu;
    const double G = (RGB >> 8) & 0xFFu;
    const double B = (RGB >> 16) & 0xFFu;
    // Green weighs double, and white comes out at 255. Pure green gives sqrt(2 x 255 x 255) / 2 =
    // 180.3, just light; pure red gives 127.5, dark.
    return std::sqrt(R * R + B * B + 2 * G * G) / 2 > 180;
}

// Coordinate Base + Offset, saturated: an item's rectangle may reach the edge of the 32-bit plane.
int32_t At(int32_t Base, int64_t Offset) {
    return SaturateToInt32(Base + Offset);
}

}  // namespace

TColSel::TColSel(TComponent* AOwner) : TCustomComboBox(AOwner) {
    // Sorting would move rows away from their table slots.
    SetSorted(false);
    SetStyle(csOwnerDrawFixed);
    for (int K = 1; K <= ColorTableSize; ++K) {
        const TColor Color =
            K <= static_cast<int>(StandardColors.size()) ? StandardColors[K - 1] : clBlack;
        FColorTable[K - 1] = Color;
        FColorNames[K - 1] = ColorToString(Color);
    }
}

void TColSel::Loaded() {
    TCustomComboBox::Loaded();
    FillList();
}

void TColSel::FillList() {
    Items()->Clear();
    for (int K = 1; K <= FNumColors; ++K) Items()->Add(FColorNames[K - 1]);
    SetItemIndex(FSelIndex - 1);
}

void TColSel::SetSelColor(TColor Value) {
    const TColor RGB = ColorToRGB(Value);
    int Match = 0;
    // Resolved RGB values are compared and the first match wins: black, set while several slots
    // are black, selects the lowest of them.
    for (int K = 1; K <= FNumColors && Match == 0; ++K)
        if (ColorToRGB(FColorTable[K - 1]) == RGB) Match = K;
    if (Match > 0) {
        FSelIndex = Match;
        FColorNames[Match - 1] = ColorToString(FColorTable[Match - 1]);
        SetItemIndex(Match - 1);
    } else {
        // With no match the selected slot itself takes the new colour, and the selection stays
        // where it is.
        FColorTable[FSelIndex - 1] = Value;
        FColorNames[FSelIndex - 1] = ColorToString(RGB);
    }
    Refresh();
}

void TColSel::SetNumColors(int Value) {
    // An out-of-range count is ignored. A valid one sends the selection back to entry 1, since the
    // old one may lie past the new end.
    if (Value < 1 || Value > ColorTableSize) return;
    FNumColors = Value;
    FSelIndex = 1;
    FillList();
}

void TColSel::SetColorBarWidth(int Value) {
    if (Value == FColorBarWidth || Value < 0) return;
    FColorBarWidth = Value;
    Refresh();
}

void TColSel::SetEnabled(bool Value) {
    TCustomComboBox::SetEnabled(Value);
    Refresh();
}

TColor TColSel::ColorTable(int K) const {
    return InTable(K) ? FColorTable[K - 1] : clBlack;
}

std::string TColSel::ColorNames(int K) const {
    return InTable(K) ? FColorNames[K - 1] : "";
}

bool TColSel::UserDefinable(int K) const {
    return InTable(K) && FUserDefinable[K - 1];
}

void TColSel::SetUserDefinable(int K, bool Value) {
    if (InTable(K)) FUserDefinable[K - 1] = Value;
}

void TColSel::Click() {
    const int K = ItemIndex() + 1;
    // FSelIndex - 1 indexes the arrays unchecked in SetSelColor, so a row number outside the table
    // must not be stored.
    if (InTable(K)) FSelIndex = K;
    TCustomComboBox::Click();
}

void TColSel::MouseMove(TShiftState Shift, int X, int Y) {
    // Kept for DropDown, which gets no coordinates; just the horizontal position counts.
    FPointerOverBar = X < FColorBarWidth;
    TCustomComboBox::MouseMove(Shift, X, Y);
}

int TColSel::ItemWidth(int Index) const {
    if (Index < 0 || Index >= Items()->Count()) return 0;
    Canvas()->Font()->Assign(Font());
    // Summed in 64 bits because the bar width has no upper limit. A bar of 20 and a text of 50
    // give 20 + 6 + 50 + 2 = 78.
    const int64_t Width =
        int64_t{FColorBarWidth} + 6 + Canvas()->TextWidth(ColorNames(Index + 1)) + 2;
    return SaturateToInt32(Width);
}

void TColSel::DrawItem(int Index, const TRect& Rect, TOwnerDrawState) {
    if (Index < 0 || Index >= ColorTableSize) return;
    const int K = Index + 1;
    TCanvas* C = Canvas();
    const TColor SavedBrushColor = C->Brush()->Color();
    const TColor SavedFontColor = C->Font()->Color();
    const int BarWidth = std::min(FColorBarWidth, MaxDrawnBarWidth);
    const int BarRight = At(Rect.Left, int64_t{3} + BarWidth);

    if (BarWidth > 0) {
        if (Enabled()) {
            C->Brush()->SetColor(FColorTable[K - 1]);
            C->Pen()->SetColor(clBlack);
            C->Rectangle(At(Rect.Left, 3), At(Rect.Top, 2), BarRight, At(Rect.Bottom, -2));
            // The marker spans 5 to 11 pixels from the left edge; a bar of 12 covers 3 to 15 and
            // so encloses it.
            if (FUserDefinable[K - 1] && BarWidth >= MinMarkerBarWidth)
                DrawUserDefinableMarker(Rect, FColorTable[K - 1]);
        } else {
            C->Pen()->SetColor(clSilver);
            C->Brush()->SetColor(clSilver);
            C->Rectangle(At(Rect.Left, -1), At(Rect.Top, -1), BarRight, At(Rect.Bottom, 1));
            C->Pen()->SetColor(clGray);
            C->Rectangle(At(Rect.Left, 3), At(Rect.Top, 2), BarRight, At(Rect.Bottom, -2));
        }
    }

    C->Font()->SetColor(Enabled() ? clBlack : clGray);
    C->Brush()->SetColor(Enabled() ? Color() : clSilver);
    const std::string& Name = FColorNames[K - 1];
    const TRect TextArea{At(Rect.Left, int64_t{BarWidth} + 3), Rect.Top, Rect.Right, Rect.Bottom};
    const int TextHeight = C->TextHeight(Name);
    // The text starts three pixels after the bar and is centred vertically: a row 20 high with
    // text 14 high puts it 3 below the top.
    C->TextRect(TextArea, At(Rect.Left, int64_t{BarWidth} + 6),
                At(Rect.Top, (int64_t{Rect.Bottom} - Rect.Top - TextHeight) / 2), Name);

    C->Brush()->SetColor(SavedBrushColor);
    C->Font()->SetColor(SavedFontColor);
}

void TColSel::DrawUserDefinableMarker(const TRect& Rect, TColor EntryColor) {
    TCanvas* C = Canvas();
    // A closed shape with both right-hand corners cut off. In a row from (0, 0) with bottom 20 it
    // runs (5, 4), (5, 15), (8, 15), (11, 12), (11, 7), (8, 4).
    const TPoint Outline[] = {
        {At(Rect.Left, 5), At(Rect.Top, 4)},     {At(Rect.Left, 5), At(Rect.Bottom, -5)},
        {At(Rect.Left, 8), At(Rect.Bottom, -5)}, {At(Rect.Left, 11), At(Rect.Bottom, -8)},
        {At(Rect.Left, 11), At(Rect.Top, 7)},    {At(Rect.Left, 8), At(Rect.Top, 4)}};
    C->Pen()->SetColor(IsLight(EntryColor) ? clBlack : clWhite);
    C->MoveTo(Outline[0].X, Outline[0].Y);
    for (const TPoint& P : std::span(Outline).subspan(1)) C->LineTo(P.X, P.Y);
    C->LineTo(Outline[0].X, Outline[0].Y);
    C->Pen()->SetColor(clBlack);
}

void TColSel::DropDown() {
    const int K = ItemIndex() + 1;
    // The dialog comes before the base class handles the drop-down, so the table already holds the
    // new colour by then.
    if (FPointerOverBar && InTable(K) && FUserDefinable[K - 1]) ChooseEntryColor(K);
    TCustomComboBox::DropDown();
}

void TColSel::ChooseEntryColor(int K) {
    auto Dialog = std::make_unique<TColorDialog>(this);
    Dialog->SetColor(FColorTable[K - 1]);
    if (Dialog->Execute()) {
        FColorTable[K - 1] = Dialog->Color();
        FColorNames[K - 1] = ColorToString(ColorToRGB(Dialog->Color()));
    }
    Dialog.reset();
    Refresh();
}

}  // namespace qtz
