// The numeric label: a caption, a framed number and a unit text side by side.
#pragma once

#include <functional>
#include <string>

#include "qtz/base/QTZ_qtzbase.h"
#include "qtz/controls/QTZ_NumFormat.h"
#include "qtz/platform/Controls.h"
#include "qtz/platform/Graphics.h"

namespace qtz {

// Fired by each paint after formatting; the handler may rewrite the text to be shown.
using TBeforeDisplayEvent = std::function<void(TObject* Sender, std::string& Text)>;

// A windowless control in three zones: LeftText in the first LeftSpace pixels, the framed
// Value in the next LabelWidth pixels, RightText in the rest. Every accepted setter repaints
// at once. It draws on its parent's surface, so while it has no parent Paint draws nothing.
class TNumLab : public TGraphicControl {
public:
    explicit TNumLab(TComponent* AOwner);
    ~TNumLab() override;

    int LeftSpace() const { return FLeftSpace; }
    // Negative values are ignored; values above Width store Width.
    void SetLeftSpace(int Value);
    int LabelWidth() const { return FLabelWidth; }
    void SetLabelWidth(int Value);
    const std::string& LeftText() const { return FLeftText; }
    void SetLeftText(const std::string& Value);
    const std::string& RightText() const { return FRightText; }
    void SetRightText(const std::string& Value);
    TAlignment LeftTextAlignment() const { return FLeftTextAlignment; }
    void SetLeftTextAlignment(TAlignment Value);
    TAlignment RightTextAlignment() const { return FRightTextAlignment; }
    void SetRightTextAlignment(TAlignment Value);
    // Of the value text inside the frame.
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    double Value() const { return FValue; }
    // Not-a-number is ignored.
    void SetValue(double Value);
    TDisplay DisplayType() const { return FDisplayType; }
    void SetDisplayType(TDisplay Value);
    int Precision() const { return FPrecision; }
    // Negative values are ignored; values above 15 store 15.
    void SetPrecision(int Value);
    bool Comma() const { return FComma; }
    void SetComma(bool Value);
    bool ForcePlusSign() const { return FForcePlusSign; }
    void SetForcePlusSign(bool Value);
    const std::string& DTFormat() const { return FDTFormat; }
    void SetDTFormat(const std::string& Value);
    const std::string& StateText() const { return FStateText; }
    void SetStateText(const std::string& Value);
    const std::string& OverflowIndicator() const { return FOverflowIndicator; }
    void SetOverflowIndicator(const std::string& Value);
    // Frame and background without a number.
    bool Empty() const { return FEmpty; }
    void SetEmpty(bool Value);
    TFrameStyle FrameStyle() const { return FFrameStyle; }
    void SetFrameStyle(TFrameStyle Value);
    // Sets the shadow and light colours of the frame.
    TColorScheme ColorScheme() const { return FColorScheme; }
    void SetColorScheme(TColorScheme Value);
    TColor ColorLabBakG() const { return FColorLabBakG; }
    void SetColorLabBakG(TColor Value);
    TColor ColorLabText() const { return FColorLabText; }
    void SetColorLabText(TColor Value);
    TColor ColorOutBakG() const { return FColorOutBakG; }
    void SetColorOutBakG(TColor Value);
    TColor ColorOutText() const { return FColorOutText; }
    void SetColorOutText(TColor Value);
    // Lets the parent's surface show through everything but the label's interior.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);

    // The frame colours of the current ColorScheme.
    TColor SchemeColorDark() const { return clBlack; }
    TColor SchemeColorShadow() const { return FColorScheme == csSystem ? clBtnShadow : clGray; }
    TColor SchemeColorLight() const { return FColorScheme == csSystem ? clBtnHighlight : clWhite; }

    // From another label: value, layout, colours and display type, but not Comma,
    // ForcePlusSign, DTFormat, OnBeforeDisplay or the inherited properties. Repaints once.
    void Assign(TPersistent* Source) override;

    // Composes the whole control off screen, then copies it onto the parent's surface.
    void Paint() override;

    TBeforeDisplayEvent OnBeforeDisplay;

protected:
    void AssignTo(TPersistent* Dest) override;

private:
    // Stores a different value and repaints; an equal value changes nothing.
    template <typename T>
    void Change(T& Field, const T& Value);

    int FLeftSpace = 35;
    int FLabelWidth = 80;
    std::string FLeftText;
    std::string FRightText;
    TAlignment FLeftTextAlignment = taRightJustify;
    TAlignment FRightTextAlignment = taLeftJustify;
    TAlignment FAlignment = taCenter;
    double FValue = 0.0;
    TDisplay FDisplayType = dtFixP;
    int FPrecision = 2;
    bool FComma = false;
    bool FForcePlusSign = false;
    std::string FDTFormat = "mmm-dd, yyyy";
    std::string FStateText = "undefined";
    std::string FOverflowIndicator = "*********";
    bool FEmpty = false;
    TFrameStyle FFrameStyle = fsLowered;
    TColorScheme FColorScheme = csBWG;
    TColor FColorLabBakG = clBtnFace;
    TColor FColorLabText = clBlack;
    TColor FColorOutBakG = clBtnFace;
    TColor FColorOutText = clBlack;
    bool FTransparent = false;

    // Reused by every paint; resized only when the control's size changes.
    TBitmap FBitmap;
};

}  // namespace qtz
