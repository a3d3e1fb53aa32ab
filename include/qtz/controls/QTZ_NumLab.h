/// @file
/// The numeric label TNumLab: a caption, a framed number and a unit text side by side.
#pragma once

#include <functional>
#include <string>

#include "qtz/base/QTZ_qtzbase.h"
#include "qtz/controls/QTZ_NumFormat.h"
#include "qtz/platform/Controls.h"
#include "qtz/platform/Graphics.h"

namespace qtz {

/// Handler of TNumLab::OnBeforeDisplay: the label and the text about to be shown, which the
/// handler may replace.
using TBeforeDisplayEvent = std::function<void(TObject* Sender, std::string& Text)>;

/// A windowless control that shows one number in a framed label.
///
/// Its width is divided into three zones: LeftText in the first LeftSpace pixels, the framed
/// Value in the next LabelWidth pixels, RightText in the rest. The number is turned into text
/// by FormatValue according to DisplayType; text wider than the label is replaced by
/// OverflowIndicator. A new label is 160 x 28 pixels.
///
/// Every setter that accepts a change repaints at once; an equal value changes nothing. The
/// label draws on its parent's surface, so while it has no parent, or is invisible outside
/// the designer, setters store their values and nothing is drawn.
class TNumLab : public TGraphicControl {
public:
    /// Creates a 160 x 28 pixel label with the defaults given at each property, owned by
    /// AOwner when that is given. It does not draw.
    explicit TNumLab(TComponent* AOwner);
    /// Destroys the label; it owns nothing beyond its texts and its drawing bitmap.
    ~TNumLab() override;

    /// Width in pixels of the left zone, which holds LeftText; the label starts there.
    /// Default 35. A negative value or one equal to the stored one changes nothing; a value
    /// above the control's current Width stores Width.
    ///@{
    int LeftSpace() const { return FLeftSpace; }
    void SetLeftSpace(int Value);
    ///@}
    /// Width in pixels of the framed label; the frame takes two more. Default 80. Any other
    /// value is stored as it is, without a range check.
    ///@{
    int LabelWidth() const { return FLabelWidth; }
    void SetLabelWidth(int Value);
    ///@}
    /// Caption in the left zone, drawn in ColorOutText. Default empty.
    ///@{
    const std::string& LeftText() const { return FLeftText; }
    void SetLeftText(const std::string& Value);
    ///@}
    /// Text in the right zone (a unit, say), drawn in ColorOutText. Default empty.
    ///@{
    const std::string& RightText() const { return FRightText; }
    void SetRightText(const std::string& Value);
    ///@}
    /// Alignment of LeftText within the left zone. Default taRightJustify.
    ///@{
    TAlignment LeftTextAlignment() const { return FLeftTextAlignment; }
    void SetLeftTextAlignment(TAlignment Value);
    ///@}
    /// Alignment of RightText within the right zone. Default taLeftJustify.
    ///@{
    TAlignment RightTextAlignment() const { return FRightTextAlignment; }
    void SetRightTextAlignment(TAlignment Value);
    ///@}
    /// Alignment of the value text inside the frame. Default taCenter.
    ///@{
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    ///@}
    /// The number shown; for dtDateTime a date-time serial. Default 0. NaN is ignored;
    /// infinities are accepted.
    ///@{
    double Value() const { return FValue; }
    void SetValue(double Value);
    ///@}
    /// How Value is written (see TDisplay). Default dtFixP.
    ///@{
    TDisplay DisplayType() const { return FDisplayType; }
    void SetDisplayType(TDisplay Value);
    ///@}
    /// Decimals, significant digits or digit count of the display type. Default 2. A negative
    /// value or one equal to the stored one changes nothing; values above 15 store 15.
    ///@{
    int Precision() const { return FPrecision; }
    void SetPrecision(int Value);
    ///@}
    /// Whether numbers are written with "," instead of "." as the decimal mark. Default false.
    ///@{
    bool Comma() const { return FComma; }
    void SetComma(bool Value);
    ///@}
    /// Whether a positive Value is written with a leading "+". Default false.
    ///@{
    bool ForcePlusSign() const { return FForcePlusSign; }
    void SetForcePlusSign(bool Value);
    ///@}
    /// The pattern of dtDateTime. Default "mmm-dd, yyyy".
    ///@{
    const std::string& DTFormat() const { return FDTFormat; }
    void SetDTFormat(const std::string& Value);
    ///@}
    /// The text shown by dtState, whatever Value is; never replaced by OverflowIndicator, but
    /// clipped to the label. Default "undefined".
    ///@{
    const std::string& StateText() const { return FStateText; }
    void SetStateText(const std::string& Value);
    ///@}
    /// Shown instead of a text wider than LabelWidth - 6 pixels (except with dtState), and for
    /// values the display type cannot show. Default "*********".
    ///@{
    const std::string& OverflowIndicator() const { return FOverflowIndicator; }
    void SetOverflowIndicator(const std::string& Value);
    ///@}
    /// Whether only the frame and the label's background are drawn, without a number and
    /// without OnBeforeDisplay. Default false.
    ///@{
    bool Empty() const { return FEmpty; }
    void SetEmpty(bool Value);
    ///@}
    /// The frame of the label: fsNone none, fsSimple a one-pixel outline in the shadow colour,
    /// the others a bevel in the scheme colours. Default fsLowered.
    ///@{
    TFrameStyle FrameStyle() const { return FFrameStyle; }
    void SetFrameStyle(TFrameStyle Value);
    ///@}
    /// The frame colours: csBWG gray and white, csSystem the system's button shadow and
    /// highlight; the dark stroke stays black. Default csBWG.
    ///@{
    TColorScheme ColorScheme() const { return FColorScheme; }
    void SetColorScheme(TColorScheme Value);
    ///@}
    /// Background of the label. Default clBtnFace.
    ///@{
    TColor ColorLabBakG() const { return FColorLabBakG; }
    void SetColorLabBakG(TColor Value);
    ///@}
    /// Colour of the value text. Default clBlack.
    ///@{
    TColor ColorLabText() const { return FColorLabText; }
    void SetColorLabText(TColor Value);
    ///@}
    /// Background outside the label. Default clBtnFace.
    ///@{
    TColor ColorOutBakG() const { return FColorOutBakG; }
    void SetColorOutBakG(TColor Value);
    ///@}
    /// Colour of LeftText and RightText. Default clBlack.
    ///@{
    TColor ColorOutText() const { return FColorOutText; }
    void SetColorOutText(TColor Value);
    ///@}
    /// Whether the parent's surface shows through everything but the label's interior: the
    /// control is drawn on white and combined with the surface by AND. Default false.
    ///@{
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    ///@}

    /// The dark frame colour; always clBlack.
    TColor SchemeColorDark() const { return clBlack; }
    /// The shadow frame colour of the current ColorScheme: clGray, or clBtnShadow for csSystem.
    TColor SchemeColorShadow() const { return FColorScheme == csSystem ? clBtnShadow : clGray; }
    /// The light frame colour of the current ColorScheme: clWhite, or clBtnHighlight for
    /// csSystem.
    TColor SchemeColorLight() const { return FColorScheme == csSystem ? clBtnHighlight : clWhite; }

    /// From another label: value, layout, texts, colours, frame, scheme and display type, but
    /// not Comma, ForcePlusSign, DTFormat, OnBeforeDisplay or the inherited properties; copied
    /// without the setters, then one repaint. Any other Source goes to the inherited Assign.
    /// @throws EConvertError when Source is null or cannot be copied into a label.
    void Assign(TPersistent* Source) override;

    /// Composes the whole control off screen, then copies it onto the parent's surface: the
    /// background, the side texts, the label's frame and, unless Empty, the formatted value
    /// after OnBeforeDisplay and the fit test. Draws nothing without a parent, or while the
    /// control is invisible outside the designer.
    /// @throws EOutOfResources when the drawing bitmap cannot take the control's size. An
    /// exception from OnBeforeDisplay passes through.
    void Paint() override;

    /// Fired by each paint that shows a number (not while Empty), after formatting and before
    /// the fit test. The handler may replace Text; the new text is then tested against the
    /// label's width like the formatted one.
    TBeforeDisplayEvent OnBeforeDisplay;

protected:
    /// Copies this label into Dest through Dest's Assign when Dest is a label whose class is
    /// this label's class or one of its bases; any other Dest goes to the inherited AssignTo.
    /// @throws EConvertError when Dest is not such a label.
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
