/*
 * Draws a label with a framed box for a formatted number and a text on either side of it. Setters
 * store a property and repaint; Paint reads the fields afresh. It composes the picture in the
 * off-screen FBitmap, side texts first, then box and frame, then the number from FormatValue, and
 * finally copies it to the control's canvas. A transparent label is copied with an AND, so that
 * its white background lets what lies behind show through.
 */
#include "qtz/controls/QTZ_NumLab.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <typeinfo>

namespace qtz {

namespace {

// The text whose height sets the vertical place of every text: tall capitals and deep descenders.
const std::string HeightSample = "(8g]}\u00DC\u00C4\u00A7";

// A coordinate computed in 64 bits, held within one pixel around an extent: there it draws
// the same pixels of a rectangle or a horizontal or vertical line and cannot overflow.
int Fit(int64_t V, int Extent) {
    return static_cast<int>(std::clamp<int64_t>(V, -1, int64_t{Extent} + 1));
}

// A text position keeps its offset up to a bound far beyond any control.
int TextPos(int64_t V) {
    // Unlike a rectangle's edge, a text cannot be pulled to the border: one that starts far to the
    // left may still show its end.
    constexpr int64_t Bound = int64_t{1} << 28;
    return static_cast<int>(std::clamp<int64_t>(V, -Bound, Bound));
}

int64_t Aligned(TAlignment Alignment, int64_t Left, int64_t Right, int64_t Centre) {
    switch (Alignment) {
        case taLeftJustify:
            return Left;
        case taRightJustify:
            return Right;
        case taCenter:
            break;
    }
    return Centre;
}

// Whether the class Derived is Base or inherits from it, walking the ABI's type records.
bool ClassInherits(const std::type_info& Derived, const std::type_info& Base) {
    if (Derived == Base) return true;
    // The ABI has one record type for a single public, non-virtual base and another for the
    // remaining kinds of inheritance; a class without bases has neither and ends at false.
    if (auto* Single = dynamic_cast<const abi::__si_class_type_info*>(&Derived))
        return ClassInherits(*Single->__base_type, Base);
    if (auto* Multiple = dynamic_cast<const abi::__vmi_class_type_info*>(&Derived)) {
        for (unsigned i = 0; i < Multiple->__base_count; ++i)
            if (ClassInherits(*Multiple->__base_info[i].__base_type, Base)) return true;
    }
    return false;
}

}  // namespace

TNumLab::TNumLab(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetBounds(Left(), Top(), 160, 28);
}

TNumLab::~TNumLab() = default;

// Skips the repaint when nothing changes. NaN never equals itself and would repaint on each call,
// but SetValue turns it away first.
template <typename T>
void TNumLab::Change(T& Field, const T& Value) {
    if (Field == Value) return;
    Field = Value;
    Repaint();
}

void TNumLab::SetLeftSpace(int Value) {
    if (Value == FLeftSpace || Value < 0) return;
    // The limit is the width at the time of the call; Paint clamps its coordinates in case the
    // space later exceeds it.
    FLeftSpace = std::min(Value, Width());
    Repaint();
}

void TNumLab::SetLabelWidth(int Value) {
    Change(FLabelWidth, Value);
}
void TNumLab::SetLeftText(const std::string& Value) {
    Change(FLeftText, Value);
}
void TNumLab::SetRightText(const std::string& Value) {
    Change(FRightText, Value);
}
void TNumLab::SetLeftTextAlignment(TAlignment Value) {
    Change(FLeftTextAlignment, Value);
}
void TNumLab::SetRightTextAlignment(TAlignment Value) {
    Change(FRightTextAlignment, Value);
}
void TNumLab::SetAlignment(TAlignment Value) {
    Change(FAlignment, Value);
}

void TNumLab::SetValue(double Value) {
    // NaN leaves the last value on show.
    if (std::isnan(Value)) return;
    Change(FValue, Value);
}

void TNumLab::SetDisplayType(TDisplay Value) {
    Change(FDisplayType, Value);
}

void TNumLab::SetPrecision(int Value) {
    // A negative precision is ignored, while one above 15 is cut to 15, the bound FormatValue also
    // applies.
    if (Value == FPrecision || Value < 0) return;
    FPrecision = std::min(Value, 15);
    Repaint();
}

void TNumLab::SetComma(bool Value) {
    Change(FComma, Value);
}
void TNumLab::SetForcePlusSign(bool Value) {
    Change(FForcePlusSign, Value);
}
void TNumLab::SetDTFormat(const std::string& Value) {
    Change(FDTFormat, Value);
}
void TNumLab::SetStateText(const std::string& Value) {
    Change(FStateText, Value);
}
void TNumLab::SetOverflowIndicator(const std::string& Value) {
    Change(FOverflowIndicator, Value);
}
void TNumLab::SetEmpty(bool Value) {
    Change(FEmpty, Value);
}
void TNumLab::SetFrameStyle(TFrameStyle Value) {
    Change(FFrameStyle, Value);
}

void TNumLab::SetColorScheme(TColorScheme Value) {
    Change(FColorScheme, Value);
}

void TNumLab::SetColorLabBakG(TColor Value) {
    Change(FColorLabBakG, Value);
}
void TNumLab::SetColorLabText(TColor Value) {
    Change(FColorLabText, Value);
}
void TNumLab::SetColorOutBakG(TColor Value) {
    Change(FColorOutBakG, Value);
}
void TNumLab::SetColorOutText(TColor Value) {
    Change(FColorOutText, Value);
}
void TNumLab::SetTransparent(bool Value) {
    Change(FTransparent, Value);
}

void TNumLab::Assign(TPersistent* Source) {
    auto* Src = dynamic_cast<TNumLab*>(Source);
    if (!Src) {
        TGraphicControl::Assign(Source);
        return;
    }
    // The fields are written directly, not through the setters, so one repaint serves them all and
    // FLeftSpace is not limited to this label's width.
    FLeftSpace = Src->FLeftSpace;
    FEmpty = Src->FEmpty;
    FLabelWidth = Src->FLabelWidth;
    FPrecision = Src->FPrecision;
    FLeftText = Src->FLeftText;
    FRightText = Src->FRightText;
    FFrameStyle = Src->FFrameStyle;
    FAlignment = Src->FAlignment;
    FRightTextAlignment = Src->FRightTextAlignment;
    FLeftTextAlignment = Src->FLeftTextAlignment;
    FOverflowIndicator = Src->FOverflowIndicator;
    FValue = Src->FValue;
    FStateText = Src->FStateText;
    FTransparent = Src->FTransparent;
    FColorLabBakG = Src->FColorLabBakG;
    FColorLabText = Src->FColorLabText;
    FColorOutBakG = Src->FColorOutBakG;
    FColorOutText = Src->FColorOutText;
    FColorScheme = Src->FColorScheme;
    FDisplayType = Src->FDisplayType;
    Repaint();
}

void TNumLab::AssignTo(TPersistent* Dest) {
    auto* Target = dynamic_cast<TNumLab*>(Dest);
    // The target's class is known only at run time, so dynamic_cast cannot test for it. This label
    // must be of that class or derived from it; otherwise the base class decides.
    if (Target && ClassInherits(typeid(*this), typeid(*Target))) {
        Target->Assign(this);
        return;
    }
    TGraphicControl::AssignTo(Dest);
}

void TNumLab::Paint() {
    if (!Visible() && !ComponentState().Contains(csDesigning)) return;
    TCanvas* Target = Canvas();
    if (!Target) return;

    Target->SetFont(Font());
    const int TH = Target->TextHeight(HeightSample);
    const int W = Width();
    const int H = Height();
    const int64_t L = FLeftSpace;
    const int64_t LW = FLabelWidth;
    // One sample height serves the three texts, so they share a line: H = 28 and TH = 16 give 6.
    const int TextTop = (H - TH) / 2;

    // Drawn at the target's resolution, so that copying it on keeps it sharp.
    FBitmap.SetLogicalSize(W, H, Target->Device() ? Target->Device()->Scale() : 1.0);
    TCanvas* C = FBitmap.Canvas();
    C->SetFont(Font());

    // White is all ones, so the AND at the end leaves the pixels behind it unchanged.
    const TColor Background = FTransparent ? clWhite : FColorOutBakG;
    C->Pen()->SetColor(Background);
    C->Brush()->SetColor(Background);
    C->Rectangle(0, 0, W, H);

    C->Font()->SetColor(FColorOutText);
    int64_t w = C->TextWidth(FLeftText);
    C->TextOut(TextPos(Aligned(FLeftTextAlignment, 7, L - w - 5, (L - w) / 2)), TextTop, FLeftText);
    w = C->TextWidth(FRightText);
    // The right-hand area starts behind the box. With W = 160, L = 40, LW = 60 and w = 30, x is
    // 107, 124 or 116 for left, right and centre.
    C->TextOut(TextPos(Aligned(FRightTextAlignment, L + LW + 7, W - w - 6,
                               L + LW + 1 + (W - L - LW - w) / 2)),
               TextTop, FRightText);

    const TColor Dark = SchemeColorDark();
    const TColor Shadow = SchemeColorShadow();
    const TColor Light = SchemeColorLight();
    const TColor Outline = FFrameStyle == fsNone       ? FColorLabBakG
                           : FFrameStyle == fsEmbossed ? Light
                                                       : Shadow;
    C->Pen()->SetColor(Outline);
    C->Brush()->SetColor(FColorLabBakG);
    const int Left = Fit(L, W);
    // The box is LW + 2 wide, and filling it after the side texts covers any part of them that
    // runs into it.
    const int Right = Fit(L + LW + 2, W);
    if (FFrameStyle == fsNone || FFrameStyle == fsSimple) {
        C->Rectangle(Left, 0, Right, H);
    } else {
        // The box stops one row higher here because the bottom row belongs to StrokeB.
        C->Rectangle(Left, 0, Right, H - 1);
        // StrokeA draws the inner left and top, StrokeB the outer right and bottom. fsEngraved
        // keeps both light against the shadow outline.
        TColor StrokeA = Light;
        TColor StrokeB = Light;
        if (FFrameStyle == fsLowered) StrokeA = Dark;
        if (FFrameStyle == fsRaised) StrokeB = Dark;
        if (FFrameStyle == fsEmbossed) StrokeA = StrokeB = Shadow;
        C->Pen()->SetColor(StrokeA);
        C->MoveTo(Fit(L + 1, W), H - 3);
        C->LineTo(Fit(L + 1, W), 1);
        C->LineTo(Fit(L + LW + 1, W), 1);
        C->Pen()->SetColor(StrokeB);
        C->MoveTo(Fit(L + 1, W), H - 1);
        C->LineTo(Right, H - 1);
        C->LineTo(Right, 0);
    }

    if (!FEmpty) {
        std::string Text = FormatValue(FDisplayType, FValue, FPrecision, FComma, FForcePlusSign,
                                       FDTFormat, FStateText, FOverflowIndicator);
        if (OnBeforeDisplay) {
            // The handler may delete the label, or take it off its parent.
            const TLiveness Self(*this);
            OnBeforeDisplay(this, Text);
            // Once the object is gone no member may be touched, so this check comes before
            // Canvas().
            if (!Self.Alive()) return;
            Target = Canvas();
            if (!Target) return;
        }
        w = C->TextWidth(Text);
        // Three pixels stay free on either side: with LW = 60, a text wider than 54 gives way to
        // the overflow text, measured anew for its alignment. State text is kept and clipped
        // instead.
        if (w > LW - 6 && FDisplayType != dtState) {
            Text = FOverflowIndicator;
            w = C->TextWidth(Text);
        }
        C->Font()->SetColor(FColorLabText);
        C->TextRect(Rect(Fit(L + 3, W), 2, Fit(L + LW - 1, W), H - 3),
                    TextPos(Aligned(FAlignment, L + 4, L + LW - 2 - w, L + 2 + (LW - w) / 2)),
                    TextTop, Text);
    }

    if (FTransparent) {
        // Whitening the box area first lets the AND copy show the box in its own colours, whatever
        // lies behind.
        Target->Pen()->SetColor(clWhite);
        Target->Brush()->SetColor(clWhite);
        Target->Rectangle(Fit(L + 2, W), 2, Fit(L + LW, W), H - 2);
        Target->SetCopyMode(cmSrcAnd);
    } else {
        // The mode stays set on the canvas, so the opaque case must set it too.
        Target->SetCopyMode(cmSrcCopy);
    }
    Target->Draw(0, 0, &FBitmap);
}

}  // namespace qtz
