/*
 * Draws a numeric label onto a parent control's surface and checks the resulting pixels, stored
 * properties, paint counts and exceptions. Most cases share a fixture that colours and paints the
 * parent, then places the label inside it with a border of parent pixels on each side. A test
 * changes the label through its setters, which repaint it at once, and then reads the parent's
 * surface in label coordinates. Text is checked against a reference bitmap drawn with the same
 * font, so no glyph shapes are hard-coded. Parameterised suites repeat the checks per alignment
 * and frame style, and separate tests cover orphan labels, anchoring and a handler that deletes
 * the parent.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qtz/controls/QTZ_NumLab.h"
#include "qtz/platform/Controls.h"
#include "qtz/platform/ExtCtrls.h"
#include "qtz/platform/Graphics.h"

using namespace qtz;

namespace {

// Counts paints and opens the protected copy operation to the tests.
class TCountingNumLab : public TNumLab {
public:
    using TNumLab::AssignTo;
    using TNumLab::TNumLab;
    // The count goes up before the base class runs, so a paint that ends without drawing is
    // counted too. Tests use it to tell a skipped repaint from one that merely left the same
    // pixels.
    void Paint() override {
        ++Paints;
        TNumLab::Paint();
    }
    int Paints = 0;
};

// Shares a base with TCountingNumLab, but neither derives from the other. AssignTo must refuse
// that relation.
class TOtherNumLab : public TNumLab {
public:
    using TNumLab::TNumLab;
};

// Text height is measured from this fixed sample and not from the text on show, so a value's row
// does not depend on which characters it holds.
const std::string HeightSample = "(8g]}\u00DC\u00C4\u00A7";
constexpr TColor ParentColor = 0x3366CC;
constexpr TColor OutBack = 0x204060;
constexpr int OffX = 20;
constexpr int OffY = 6;

// A label at (OffX, OffY) on a 240 x 40 windowed parent.
class NumLabTest : public ::testing::Test {
protected:
    // The parent is sized, coloured and painted before the label joins it. The surface therefore
    // starts as plain ParentColor and the label's paint count is still 0 when a test begins. A 160
    // x 28 label at (20, 6) leaves 20 columns free on the left, 60 on the right and 6 rows above
    // and below.
    void SetUp() override {
        Parent->SetBounds(0, 0, 240, 40);
        Parent->SetColor(ParentColor);
        Parent->Repaint();
        Lab->SetBounds(OffX, OffY, Lab->Width(), Lab->Height());
        Lab->SetParent(Parent.get());
    }
    // Detaches the label while both objects still exist, before the fixture's members are
    // destroyed.
    void TearDown() override { Lab->SetParent(nullptr); }

    TCanvas* Surface() const { return Parent->Surface()->Canvas(); }
    // A pixel of the parent's surface, in the label's coordinates.
    TColor At(int X, int Y) const { return Surface()->Pixels(OffX + X, OffY + Y); }

    // Measures on a scratch bitmap that has the label's font, so the label's own canvas is not
    // touched. With a label height of 28 and a sample height of 13 the top is (28 - 13) / 2 = 7,
    // rounded down.
    int TextTop() const {
        TBitmap Probe;
        Probe.Canvas()->SetFont(Lab->Font());
        return (Lab->Height() - Probe.Canvas()->TextHeight(HeightSample)) / 2;
    }
    int TextWidth(const std::string& Text) const {
        TBitmap Probe;
        Probe.Canvas()->SetFont(Lab->Font());
        return Probe.Canvas()->TextWidth(Text);
    }
    // The clip rectangle of the value text.
    TRect ValueClip() const {
        // With the default LeftSpace 35, LabelWidth 80 and height 28 this is Rect(38, 2, 114, 25),
        // right and bottom exclusive. It follows the current properties, so call it after changing
        // LabelWidth or LeftSpace.
        int L = Lab->LeftSpace();
        return Rect(L + 3, 2, L + Lab->LabelWidth() - 1, Lab->Height() - 3);
    }

    // Pixels of Clip (label coordinates) that differ from Text drawn at (X, TextTop()) in the
    // label's font, in Color over Back, clipped to Clip.
    int TextMismatches(const TRect& Clip, int X, const std::string& Text, TColor Color,
                       TColor Back) const {
        // The reference bitmap has the label's size, so its coordinates are label coordinates and
        // can be passed to At unchanged. The result is a count of differing pixels, and callers
        // expect 0.
        TBitmap Ref;
        Ref.SetSize(Lab->Width(), Lab->Height());
        TCanvas* C = Ref.Canvas();
        C->SetFont(Lab->Font());
        C->Font()->SetColor(Color);
        C->Brush()->SetColor(Back);
        C->TextRect(Clip, X, TextTop(), Text);
        int Ink = 0;
        int Bad = 0;
        for (int Y = Clip.Top; Y < Clip.Bottom; ++Y)
            for (int X0 = Clip.Left; X0 < Clip.Right; ++X0) {
                // Colours such as clBtnFace are symbolic values while a pixel holds plain RGB, so
                // Back has to be resolved before the comparison.
                if (C->Pixels(X0, Y) != ColorToRGB(Back)) ++Ink;
                if (At(X0, Y) != C->Pixels(X0, Y)) ++Bad;
            }
        // If the reference were blank, a label that drew no text would match it and the zero
        // mismatches would prove nothing. The check is non-fatal, so the count is still returned.
        EXPECT_GT(Ink, 0) << "reference text \"" << Text << "\" left no ink in the clip";
        return Bad;
    }

    // Whether every pixel of Area (label coordinates) has the colour Color.
    bool AllOf(const TRect& Area, TColor Color) const {
        // Right and bottom are exclusive, as in Rect(37, 2, 38, 26), which tests the single column
        // 37. An area without pixels yields true.
        for (int Y = Area.Top; Y < Area.Bottom; ++Y)
            for (int X = Area.Left; X < Area.Right; ++X)
                if (At(X, Y) != ColorToRGB(Color)) return false;
        return true;
    }

    // Declared before the label so that it is destroyed after it, since members are destroyed in
    // reverse order.
    std::unique_ptr<TWinControl> Parent = std::make_unique<TWinControl>(nullptr);
    std::unique_ptr<TCountingNumLab> Lab = std::make_unique<TCountingNumLab>(nullptr);
};

// Reads the properties of a label that no setter has touched apart from its bounds and parent.
// Other tests build on these numbers, for instance 35 and 80 in the expected text positions, so a
// changed default has to be carried through to them.
TEST_F(NumLabTest, NewLabelHasTheDocumentedDefaults) {
    EXPECT_EQ(Lab->Width(), 160);
    EXPECT_EQ(Lab->Height(), 28);
    EXPECT_EQ(Lab->LeftSpace(), 35);
    EXPECT_EQ(Lab->LabelWidth(), 80);
    EXPECT_EQ(Lab->LeftText(), "");
    EXPECT_EQ(Lab->RightText(), "");
    EXPECT_EQ(Lab->LeftTextAlignment(), taRightJustify);
    EXPECT_EQ(Lab->RightTextAlignment(), taLeftJustify);
    EXPECT_EQ(Lab->Alignment(), taCenter);
    EXPECT_EQ(Lab->Value(), 0.0);
    EXPECT_EQ(Lab->DisplayType(), dtFixP);
    EXPECT_EQ(Lab->Precision(), 2);
    EXPECT_FALSE(Lab->Comma());
    EXPECT_FALSE(Lab->ForcePlusSign());
    EXPECT_EQ(Lab->DTFormat(), "mmm-dd, yyyy");
    EXPECT_EQ(Lab->StateText(), "undefined");
    EXPECT_EQ(Lab->OverflowIndicator(), "*********");
    EXPECT_FALSE(Lab->Empty());
    EXPECT_EQ(Lab->FrameStyle(), fsLowered);
    EXPECT_EQ(Lab->ColorScheme(), csBWG);
    EXPECT_EQ(Lab->ColorLabBakG(), clBtnFace);
    EXPECT_EQ(Lab->ColorLabText(), clBlack);
    EXPECT_EQ(Lab->ColorOutBakG(), clBtnFace);
    EXPECT_EQ(Lab->ColorOutText(), clBlack);
    EXPECT_FALSE(Lab->Transparent());
    EXPECT_EQ(Lab->SchemeColorDark(), clBlack);
    EXPECT_EQ(Lab->SchemeColorShadow(), clGray);
    EXPECT_EQ(Lab->SchemeColorLight(), clWhite);
    EXPECT_FALSE(Lab->OnBeforeDisplay);
    EXPECT_EQ(Lab->Paints, 0) << "construction and parenting do not draw";
}

// The frame starts at LeftSpace and ends at LeftSpace + LabelWidth + 2, here 35 to 117. The
// outline takes columns 35 and 116 and rows 0 and 26, the inner stroke column 36 and row 1, and
// the outer stroke column 117 and row 27.
TEST_F(NumLabTest, NewLabelShowsZeroCentredInALoweredFrameOverColumns35To117) {
    Lab->Repaint();
    const TColor Face = clBtnFace;
    EXPECT_TRUE(AllOf(Rect(0, 0, 35, 28), Face)) << "empty left zone";
    EXPECT_TRUE(AllOf(Rect(118, 0, 160, 28), Face)) << "empty right zone";
    EXPECT_EQ(At(35, 10), ColorToRGB(clGray));
    EXPECT_EQ(At(60, 0), ColorToRGB(clGray));
    EXPECT_EQ(At(60, 26), ColorToRGB(clGray));
    EXPECT_EQ(At(116, 10), ColorToRGB(clGray));
    EXPECT_EQ(At(36, 10), ColorToRGB(clBlack));
    EXPECT_EQ(At(60, 1), ColorToRGB(clBlack));
    EXPECT_EQ(At(117, 10), ColorToRGB(clWhite));
    EXPECT_EQ(At(60, 27), ColorToRGB(clWhite));
    EXPECT_EQ(At(117, 0), ColorToRGB(Face)) << "the right stroke stops short of row 0";
    EXPECT_EQ(At(35, 27), ColorToRGB(Face)) << "the bottom stroke starts at column 36";
    // The value is centred from column 37, just inside the left strokes. A text 24 pixels wide
    // would start at 37 + (80 - 24) / 2 = 65.
    EXPECT_EQ(TextMismatches(ValueClip(), 37 + (80 - TextWidth("0.00")) / 2, "0.00", clBlack, Face),
              0);
    // Surface columns 19 and 180 are the neighbours of the label's first and last columns, 20 and
    // 179.
    EXPECT_EQ(Surface()->Pixels(OffX - 1, OffY + 10), ParentColor) << "nothing left of the control";
    EXPECT_EQ(Surface()->Pixels(OffX + 160, OffY + 10), ParentColor)
        << "nothing right of the control";
}

TEST_F(NumLabTest, EmptyDrawsFrameAndBackgroundButNoValueNorEvent) {
    int Fired = 0;
    Lab->OnBeforeDisplay = [&](TObject*, std::string&) { ++Fired; };
    Lab->SetColorLabBakG(clSilver);
    Lab->SetValue(88.5);
    // The two setters above have already painted and run the handler, so the count is cleared to
    // measure SetEmpty alone.
    Fired = 0;
    Lab->SetEmpty(true);
    EXPECT_EQ(Fired, 0);
    // The whole interior between the strokes is background, columns 37 to 115 and rows 2 to 25, so
    // no part of the value is left from the previous paint.
    EXPECT_TRUE(AllOf(Rect(37, 2, 116, 26), clSilver));
    EXPECT_EQ(At(35, 10), ColorToRGB(clGray));
    EXPECT_EQ(At(36, 10), ColorToRGB(clBlack));
    EXPECT_EQ(At(117, 10), ColorToRGB(clWhite));
    Lab->SetEmpty(false);
    EXPECT_EQ(Fired, 1);
    EXPECT_FALSE(AllOf(Rect(37, 2, 116, 26), clSilver));
}

// The handler gets the formatted text by reference and its result is what gets measured and drawn.
// The fit check must therefore come after the handler, or a long replacement would run over the
// label.
TEST_F(NumLabTest, BeforeDisplayRewritesTheTextWhichThenMustFit) {
    TObject* Seen = nullptr;
    std::string Offered;
    Lab->OnBeforeDisplay = [&](TObject* Sender, std::string& Text) {
        Seen = Sender;
        Offered = Text;
        Text = "ok";
    };
    Lab->SetValue(1.5);
    EXPECT_EQ(Seen, Lab.get());
    // The handler sees the text after formatting with the default precision of 2.
    EXPECT_EQ(Offered, "1.50");
    EXPECT_EQ(
        TextMismatches(ValueClip(), 37 + (80 - TextWidth("ok")) / 2, "ok", clBlack, clBtnFace), 0);

    // Forty wide letters cannot fit in 80 pixels, so the indicator takes their place. The
    // SetOverflowIndicator call that follows causes the repaint in which the new handler runs.
    Lab->OnBeforeDisplay = [](TObject*, std::string& Text) { Text = std::string(40, 'W'); };
    Lab->SetOverflowIndicator("#");
    EXPECT_EQ(TextMismatches(ValueClip(), 37 + (80 - TextWidth("#")) / 2, "#", clBlack, clBtnFace),
              0);
}

struct AlignCase {
    const char* Name;
    // A plain function pointer, so the lambdas supplied for it cannot capture anything and the
    // layout numbers have to arrive as arguments.
    TAlignment Alignment;
    // Expected left edge from LeftSpace, LabelWidth and the text width.
    int (*ValueLeft)(int L, int LW, int w);
};

class NumLabAlignmentTest : public NumLabTest, public ::testing::WithParamInterface<AlignCase> {};

// The value is too wide for a 60-pixel label and is replaced. The position must then come from the
// width of the indicator: right-aligned it starts at 35 + 60 - 2 - w with w measured on "##".
// Using the width of the rejected number would shift it.
TEST_P(NumLabAlignmentTest, OverflowIndicatorIsPlacedByItsOwnWidth) {
    Lab->SetAlignment(GetParam().Alignment);
    Lab->SetLabelWidth(60);
    Lab->SetOverflowIndicator("##");
    Lab->SetValue(123456789.0);
    int X = GetParam().ValueLeft(35, 60, TextWidth("##"));
    EXPECT_EQ(TextMismatches(ValueClip(), X, "##", clBlack, clBtnFace), 0);
}

// Pins the limit from both sides. At LabelWidth w + 6 the left-aligned text starts at L + 4 and
// ends at L + 4 + w, which is L + LabelWidth - 2 and still inside the clip. At w + 5 the same text
// has to give way to the indicator.
TEST_P(NumLabAlignmentTest, TextExactlyLabelWidthMinusSixFitsAndOnePixelLessOverflows) {
    Lab->SetAlignment(GetParam().Alignment);
    Lab->SetOverflowIndicator("#");
    Lab->SetValue(2048.0);
    const int w = TextWidth("2048.00");
    Lab->SetLabelWidth(w + 6);
    EXPECT_EQ(TextMismatches(ValueClip(), GetParam().ValueLeft(35, w + 6, w), "2048.00", clBlack,
                             clBtnFace),
              0);
    Lab->SetLabelWidth(w + 5);
    EXPECT_EQ(TextMismatches(ValueClip(), GetParam().ValueLeft(35, w + 5, TextWidth("#")), "#",
                             clBlack, clBtnFace),
              0);
}

// State text skips the overflow replacement and is cut at the clip edges instead. When centred,
// the start can lie left of the control: for a text of 201 pixels, (80 - 201) / 2 truncates to -60
// and the start is 37 - 60 = -23. The label must round negative halves the same way for the pixels
// to match.
TEST_P(NumLabAlignmentTest, StateTextIsClippedToTheLabelAndNeverReplaced) {
    Lab->SetAlignment(GetParam().Alignment);
    Lab->SetColorLabBakG(clSilver);
    const std::string Long = "a state text far too wide for this label";
    Lab->SetStateText(Long);
    // The state text appears with this display type, so this call brings the long text onto the
    // surface.
    Lab->SetDisplayType(dtState);
    EXPECT_EQ(TextMismatches(ValueClip(), GetParam().ValueLeft(35, 80, TextWidth(Long)), Long,
                             clBlack, clSilver),
              0);
    EXPECT_EQ(At(37, 1), ColorToRGB(clBlack)) << "top stroke intact";
    EXPECT_EQ(At(116, 10), ColorToRGB(clGray)) << "right outline intact";
    EXPECT_EQ(At(117, 10), ColorToRGB(clWhite)) << "right stroke intact";
    EXPECT_TRUE(AllOf(Rect(37, 2, 38, 26), clSilver)) << "a margin is left of the clip";
}

// For L = 35, LW = 80 and a text 24 pixels wide the expected left edges are 39 for left, 35 + 80 -
// 2 - 24 = 89 for right and 37 + 28 = 65 for centre.
INSTANTIATE_TEST_SUITE_P(
    Alignments, NumLabAlignmentTest,
    ::testing::Values(
        AlignCase{"Left", taLeftJustify, [](int L, int, int) { return L + 4; }},
        AlignCase{"Right", taRightJustify, [](int L, int LW, int w) { return L + LW - 2 - w; }},
        AlignCase{"Centre", taCenter, [](int L, int LW, int w) { return L + 2 + (LW - w) / 2; }}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The frame covers columns 50 to 112 here, which leaves 0 to 49 for the left text and 113 to 159
// for the right one. With both texts 20 pixels wide, the left text starts at 7, 25 or 15 and the
// right text at 117, 134 or 126 for left, right and centre alignment.
TEST_F(NumLabTest, SideTextsFollowTheirAlignments) {
    struct Case {
        TAlignment Alignment;
        int LeftX;   // from L and w
        int RightX;  // from L, LW, W and w
    };
    Lab->SetColorOutBakG(OutBack);
    Lab->SetColorOutText(clYellow);
    Lab->SetLeftSpace(50);
    Lab->SetLabelWidth(60);
    const int L = 50, LW = 60, W = 160;
    const int wl = TextWidth("Ab:"), wr = TextWidth("mm");
    const Case Cases[] = {
        {taLeftJustify, 7, L + LW + 7},
        {taRightJustify, L - wl - 5, W - wr - 6},
        {taCenter, (L - wl) / 2, L + LW + 1 + (W - L - LW - wr) / 2},
    };
    Lab->SetLeftText("Ab:");
    Lab->SetRightText("mm");
    // Both texts change alignment in each pass and are compared over their whole zone, so ink left
    // over from the previous alignment would also count as a mismatch.
    for (const Case& C : Cases) {
        SCOPED_TRACE(static_cast<int>(C.Alignment));
        Lab->SetLeftTextAlignment(C.Alignment);
        Lab->SetRightTextAlignment(C.Alignment);
        EXPECT_EQ(TextMismatches(Rect(0, 0, L, 28), C.LeftX, "Ab:", clYellow, OutBack), 0);
        EXPECT_EQ(TextMismatches(Rect(L + LW + 3, 0, W, 28), C.RightX, "mm", clYellow, OutBack), 0);
    }
}

// The left text runs right from column 7 and the right text runs left from the far edge, both long
// enough to enter the frame. The frame and interior must be drawn after them. The samples sit
// close to the inner edges, away from the centred value.
TEST_F(NumLabTest, LabelCoversSideTextReachingIntoIt) {
    Lab->SetColorLabBakG(clSilver);
    Lab->SetLeftTextAlignment(taLeftJustify);
    Lab->SetLeftText(std::string(20, 'W'));
    Lab->SetRightTextAlignment(taRightJustify);
    Lab->SetRightText(std::string(30, 'W'));
    EXPECT_TRUE(AllOf(Rect(37, 2, 40, 26), clSilver));
    EXPECT_TRUE(AllOf(Rect(112, 2, 116, 26), clSilver));
    EXPECT_EQ(At(35, 10), ColorToRGB(clGray));
    EXPECT_EQ(At(117, 10), ColorToRGB(clWhite));
}

// Roles stand in for colours so that a frame style is described once and the scheme decides which
// colour a role means.
enum TRole { rDark, rShadow, rLight, rLabBack, rOutBack };

struct FrameCase {
    const char* Name;
    TFrameStyle Style;
    TColorScheme Scheme;
    TRole Outline;
    TRole StrokeA;
    TRole StrokeB;
};

class NumLabFrameTest : public NumLabTest, public ::testing::WithParamInterface<FrameCase> {
protected:
    // Turns a role into the RGB value expected on the surface. Black is the same in both schemes,
    // while shadow and light depend on the scheme of the current case. The two background roles
    // match the colours the test assigns to the label.
    TColor Of(TRole Role) const {
        switch (Role) {
            case rDark:
                return ColorToRGB(clBlack);
            case rShadow:
                return ColorToRGB(GetParam().Scheme == csBWG ? clGray : clBtnShadow);
            case rLight:
                return ColorToRGB(GetParam().Scheme == csBWG ? clWhite : clBtnHighlight);
            case rLabBack:
                return ColorToRGB(clSilver);
            case rOutBack:
                return ColorToRGB(OutBack);
        }
        // Reached for a value outside the enumerators, as the switch returns for each of the five
        // roles.
        return -1;
    }
};

TEST_P(NumLabFrameTest, StrokesHaveTheStyleAndSchemeColours) {
    const FrameCase& F = GetParam();
    Lab->SetColorLabBakG(clSilver);
    Lab->SetColorOutBakG(OutBack);
    Lab->SetColorScheme(F.Scheme);
    Lab->SetFrameStyle(F.Style);
    const int L = 35, R = 117;
    // Flat styles have no outer stroke. Their outline therefore runs down to row 27 and includes
    // the bottom left corner, while the other styles end the outline at row 26 and keep row 27 for
    // stroke B.
    const bool Flat = F.Style == fsNone || F.Style == fsSimple;
    EXPECT_EQ(At(L, 10), Of(F.Outline)) << "left outline";
    EXPECT_EQ(At(R - 1, 10), Of(F.Outline)) << "right outline";
    EXPECT_EQ(At(60, 0), Of(F.Outline)) << "top outline";
    EXPECT_EQ(At(60, Flat ? 27 : 26), Of(F.Outline)) << "bottom outline";
    EXPECT_EQ(At(L + 1, 10), Of(F.StrokeA)) << "left of stroke A";
    EXPECT_EQ(At(60, 1), Of(F.StrokeA)) << "top of stroke A";
    EXPECT_EQ(At(60, 27), Of(Flat ? F.Outline : F.StrokeB)) << "bottom of stroke B";
    EXPECT_EQ(At(R, 10), Of(F.StrokeB)) << "right of stroke B";
    // Both strokes leave the top right corner free, so the outer background shows there in each
    // style.
    EXPECT_EQ(At(R, 0), Of(rOutBack));
    EXPECT_EQ(At(L, 27), Of(Flat ? F.Outline : rOutBack));
}

// Lowered and raised differ by swapping dark and light between the strokes. Embossed and engraved
// use one colour for both strokes and the opposite one for the outline. fsNone appears with one
// scheme because its roles are background colours, which no scheme changes.
INSTANTIATE_TEST_SUITE_P(
    StylesAndSchemes, NumLabFrameTest,
    ::testing::Values(FrameCase{"None_BWG", fsNone, csBWG, rLabBack, rLabBack, rOutBack},
                      FrameCase{"Simple_BWG", fsSimple, csBWG, rShadow, rLabBack, rOutBack},
                      FrameCase{"Lowered_BWG", fsLowered, csBWG, rShadow, rDark, rLight},
                      FrameCase{"Raised_BWG", fsRaised, csBWG, rShadow, rLight, rDark},
                      FrameCase{"Embossed_BWG", fsEmbossed, csBWG, rLight, rShadow, rShadow},
                      FrameCase{"Engraved_BWG", fsEngraved, csBWG, rShadow, rLight, rLight},
                      FrameCase{"Simple_System", fsSimple, csSystem, rShadow, rLabBack, rOutBack},
                      FrameCase{"Lowered_System", fsLowered, csSystem, rShadow, rDark, rLight},
                      FrameCase{"Raised_System", fsRaised, csSystem, rShadow, rLight, rDark},
                      FrameCase{"Embossed_System", fsEmbossed, csSystem, rLight, rShadow, rShadow},
                      FrameCase{"Engraved_System", fsEngraved, csSystem, rShadow, rLight, rLight}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(NumLabTest, ColorSchemeSetsShadowAndLightOnly) {
    Lab->SetColorScheme(csSystem);
    EXPECT_EQ(Lab->SchemeColorDark(), clBlack);
    EXPECT_EQ(Lab->SchemeColorShadow(), clBtnShadow);
    EXPECT_EQ(Lab->SchemeColorLight(), clBtnHighlight);
    Lab->SetColorScheme(csBWG);
    EXPECT_EQ(Lab->SchemeColorDark(), clBlack);
    EXPECT_EQ(Lab->SchemeColorShadow(), clGray);
    EXPECT_EQ(Lab->SchemeColorLight(), clWhite);
}

// Transparent drawing combines the label with the parent by a bitwise AND. White leaves the parent
// as it is and black stays black. The label's interior is exempt and replaces the parent: silver
// ANDed with ParentColor would give 0x0040C0, not silver.
TEST_F(NumLabTest, TransparentLabelIsAndedOntoTheParent) {
    Lab->SetColorLabBakG(clSilver);
    Lab->SetLeftText("X");
    Lab->SetTransparent(true);
    Parent->Repaint();  // the parent's background first, then the label over it
    EXPECT_TRUE(AllOf(Rect(0, 0, 10, 28), ParentColor)) << "white background keeps the parent";
    EXPECT_TRUE(AllOf(Rect(118, 0, 160, 28), ParentColor));
    EXPECT_TRUE(AllOf(Rect(37, 2, 40, 26), clSilver)) << "interior replaces the parent";
    // Gray is 0x808080, so ANDed with 0x3366CC it leaves 0x000080.
    EXPECT_EQ(At(35, 10), clGray & ParentColor) << "outline combined with the parent";
    EXPECT_EQ(At(36, 10), clBlack);
    EXPECT_EQ(At(117, 10), ParentColor) << "white stroke keeps the parent";
    bool TextDarkened = false;
    for (int Y = 0; Y < 28; ++Y)
        for (int X = 10; X < 35; ++X)
            if (At(X, Y) != ParentColor) {
                TextDarkened = true;
                // An AND can clear bits but not set them, so a pixel may hold no bit that
                // ParentColor lacks. The mask limits the inverted colour to its three channels.
                // Smoothed glyph edges pass as well, because no exact ink colour is required.
                EXPECT_EQ(At(X, Y) & ~ParentColor & 0xFFFFFF, 0) << "only ANDed ink at " << X;
            }
    EXPECT_TRUE(TextDarkened) << "the left text darkens the parent";
}

// Switching transparency off must fill the outer zone with its own colour again, with no help from
// a parent repaint.
TEST_F(NumLabTest, OpaqueLabelCoversTheParentAgainAfterTransparency) {
    Lab->SetTransparent(true);
    Lab->SetColorOutBakG(OutBack);
    Lab->SetTransparent(false);
    EXPECT_TRUE(AllOf(Rect(0, 0, 35, 28), OutBack));
    EXPECT_EQ(At(35, 10), ColorToRGB(clGray));
}

// Each property set on the source differs from the default, so one that was not copied would still
// show the default and fail. The source has no parent and serves purely as a store of values.
TEST_F(NumLabTest, AssignCopiesValueAndLayoutButKeepsFormattingChoices) {
    TCountingNumLab Src(nullptr);
    Src.SetWidth(120);
    Src.SetLeftSpace(20);
    Src.SetEmpty(true);
    Src.SetLabelWidth(50);
    Src.SetPrecision(4);
    Src.SetLeftText("left");
    Src.SetRightText("right");
    Src.SetFrameStyle(fsRaised);
    Src.SetAlignment(taLeftJustify);
    Src.SetRightTextAlignment(taCenter);
    Src.SetLeftTextAlignment(taCenter);
    Src.SetOverflowIndicator("!");
    Src.SetValue(3.5);
    Src.SetStateText("state");
    Src.SetTransparent(true);
    Src.SetColorLabBakG(clRed);
    Src.SetColorLabText(clBlue);
    Src.SetColorOutBakG(clYellow);
    Src.SetColorOutText(clNavy);
    Src.SetColorScheme(csSystem);
    Src.SetDisplayType(dtHex);
    Src.SetComma(true);
    Src.SetForcePlusSign(true);
    Src.SetDTFormat("yyyy");
    Src.OnBeforeDisplay = [](TObject*, std::string& Text) { Text = "src"; };
    std::string Seen;
    Lab->OnBeforeDisplay = [&](TObject*, std::string& Text) { Seen = "dest:" + Text; };

    Lab->Assign(&Src);
    // Many properties change, yet the label paints once. Copying through the public setters would
    // repaint for each of them.
    EXPECT_EQ(Lab->Paints, 1);
    EXPECT_EQ(Lab->LeftSpace(), 20);
    EXPECT_TRUE(Lab->Empty());
    EXPECT_EQ(Lab->LabelWidth(), 50);
    EXPECT_EQ(Lab->Precision(), 4);
    EXPECT_EQ(Lab->LeftText(), "left");
    EXPECT_EQ(Lab->RightText(), "right");
    EXPECT_EQ(Lab->FrameStyle(), fsRaised);
    EXPECT_EQ(Lab->Alignment(), taLeftJustify);
    EXPECT_EQ(Lab->RightTextAlignment(), taCenter);
    EXPECT_EQ(Lab->LeftTextAlignment(), taCenter);
    EXPECT_EQ(Lab->OverflowIndicator(), "!");
    EXPECT_EQ(Lab->Value(), 3.5);
    EXPECT_EQ(Lab->StateText(), "state");
    EXPECT_TRUE(Lab->Transparent());
    EXPECT_EQ(Lab->ColorLabBakG(), clRed);
    EXPECT_EQ(Lab->ColorLabText(), clBlue);
    EXPECT_EQ(Lab->ColorOutBakG(), clYellow);
    EXPECT_EQ(Lab->ColorOutText(), clNavy);
    EXPECT_EQ(Lab->ColorScheme(), csSystem);
    EXPECT_EQ(Lab->SchemeColorShadow(), clBtnShadow);
    EXPECT_EQ(Lab->SchemeColorLight(), clBtnHighlight);
    EXPECT_EQ(Lab->DisplayType(), dtHex);

    // The comma, plus sign and date format keep this label's values although the source has
    // others.
    EXPECT_FALSE(Lab->Comma());
    EXPECT_FALSE(Lab->ForcePlusSign());
    EXPECT_EQ(Lab->DTFormat(), "mmm-dd, yyyy");
    EXPECT_EQ(Lab->Width(), 160) << "inherited properties stay";
    // The copied empty state suppressed the handler during Assign, so leaving it gives the first
    // call. The copied hex type, precision 4 and value 3.5 produce "0004", as 3.5 rounds to 4, and
    // the prefix shows that the source's handler was not taken over.
    Lab->SetEmpty(false);
    EXPECT_EQ(Seen, "dest:0004") << "this label's own handler still runs";
}

TEST_F(NumLabTest, AssignFromAnotherKindOfObjectIsRefused) {
    TFont Font;
    EXPECT_THROW(Lab->Assign(&Font), EConvertError);
    // The refusal comes before the label is redrawn.
    EXPECT_EQ(Lab->Paints, 0);
}

// The destination must be of the source's own class or one of its bases. A base label can take the
// values of a derived one, but a sibling is rejected even though it has the same properties.
TEST_F(NumLabTest, AssignToCopiesOnlyIntoTheSameClassOrABaseOfIt) {
    Lab->SetValue(7.0);
    TNumLab Base(nullptr);
    Lab->AssignTo(&Base);
    EXPECT_EQ(Base.Value(), 7.0) << "a derived label copies into a base label";

    TCountingNumLab Same(nullptr);
    Lab->AssignTo(&Same);
    EXPECT_EQ(Same.Value(), 7.0);

    TOtherNumLab Sibling(nullptr);
    EXPECT_THROW(Lab->AssignTo(&Sibling), EConvertError);
    // The exception is raised before anything is copied, so the sibling keeps its initial 0.0.
    EXPECT_EQ(Sibling.Value(), 0.0);

    TFont Font;
    EXPECT_THROW(Lab->AssignTo(&Font), EConvertError);
}

// One row per property. SetDefault assigns the value a new label already has, and SetOther assigns
// a different one.
struct SetterCase {
    const char* Name;
    std::function<void(TNumLab&)> SetDefault;
    std::function<void(TNumLab&)> SetOther;
};

TEST_F(NumLabTest, SettersRepaintOnlyOnChange) {
    // Some rows sit at the edge of what counts as a change. -0.0 equals 0.0 and must not repaint,
    // while 1e-300 differs from zero and must, although both show as 0.00. Strings are compared by
    // case. A symbolic colour and its RGB equivalent are different values even if they look alike.
    // Texts not on show at the moment, such as the state text, still cause a repaint.
    const SetterCase Cases[] = {
        {"LeftSpace", [](TNumLab& N) { N.SetLeftSpace(35); },
         [](TNumLab& N) { N.SetLeftSpace(40); }},
        {"LabelWidth", [](TNumLab& N) { N.SetLabelWidth(80); },
         [](TNumLab& N) { N.SetLabelWidth(-5); }},
        {"LeftText", [](TNumLab& N) { N.SetLeftText(""); }, [](TNumLab& N) { N.SetLeftText("a"); }},
        {"RightText", [](TNumLab& N) { N.SetRightText(""); },
         [](TNumLab& N) { N.SetRightText("A"); }},
        {"LeftTextAlignment", [](TNumLab& N) { N.SetLeftTextAlignment(taRightJustify); },
         [](TNumLab& N) { N.SetLeftTextAlignment(taCenter); }},
        {"RightTextAlignment", [](TNumLab& N) { N.SetRightTextAlignment(taLeftJustify); },
         [](TNumLab& N) { N.SetRightTextAlignment(taCenter); }},
        {"Alignment", [](TNumLab& N) { N.SetAlignment(taCenter); },
         [](TNumLab& N) { N.SetAlignment(taLeftJustify); }},
        {"Value", [](TNumLab& N) { N.SetValue(-0.0); }, [](TNumLab& N) { N.SetValue(1e-300); }},
        {"DisplayType", [](TNumLab& N) { N.SetDisplayType(dtFixP); },
         [](TNumLab& N) { N.SetDisplayType(dtExp); }},
        {"Precision", [](TNumLab& N) { N.SetPrecision(2); }, [](TNumLab& N) { N.SetPrecision(0); }},
        {"Comma", [](TNumLab& N) { N.SetComma(false); }, [](TNumLab& N) { N.SetComma(true); }},
        {"ForcePlusSign", [](TNumLab& N) { N.SetForcePlusSign(false); },
         [](TNumLab& N) { N.SetForcePlusSign(true); }},
        {"DTFormat", [](TNumLab& N) { N.SetDTFormat("mmm-dd, yyyy"); },
         [](TNumLab& N) { N.SetDTFormat("MMM-dd, yyyy"); }},
        {"StateText", [](TNumLab& N) { N.SetStateText("undefined"); },
         [](TNumLab& N) { N.SetStateText("Undefined"); }},
        {"OverflowIndicator", [](TNumLab& N) { N.SetOverflowIndicator("*********"); },
         [](TNumLab& N) { N.SetOverflowIndicator("********"); }},
        {"Empty", [](TNumLab& N) { N.SetEmpty(false); }, [](TNumLab& N) { N.SetEmpty(true); }},
        {"FrameStyle", [](TNumLab& N) { N.SetFrameStyle(fsLowered); },
         [](TNumLab& N) { N.SetFrameStyle(fsNone); }},
        {"ColorScheme", [](TNumLab& N) { N.SetColorScheme(csBWG); },
         [](TNumLab& N) { N.SetColorScheme(csSystem); }},
        {"ColorLabBakG", [](TNumLab& N) { N.SetColorLabBakG(clBtnFace); },
         [](TNumLab& N) { N.SetColorLabBakG(ColorToRGB(clBtnFace)); }},
        {"ColorLabText", [](TNumLab& N) { N.SetColorLabText(clBlack); },
         [](TNumLab& N) { N.SetColorLabText(clWindowText); }},
        {"ColorOutBakG", [](TNumLab& N) { N.SetColorOutBakG(clBtnFace); },
         [](TNumLab& N) { N.SetColorOutBakG(clWhite); }},
        {"ColorOutText", [](TNumLab& N) { N.SetColorOutText(clBlack); },
         [](TNumLab& N) { N.SetColorOutText(clRed); }},
        {"Transparent", [](TNumLab& N) { N.SetTransparent(false); },
         [](TNumLab& N) { N.SetTransparent(true); }},
    };
    for (const SetterCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        // A fresh label per row gives each property its default and a paint count of 0,
        // independent of the rows before it.
        TCountingNumLab N(nullptr);
        N.SetParent(Parent.get());
        C.SetDefault(N);
        EXPECT_EQ(N.Paints, 0) << "the default value again";
        C.SetOther(N);
        EXPECT_EQ(N.Paints, 1) << "a new value";
        C.SetOther(N);
        EXPECT_EQ(N.Paints, 1) << "the same value again";
        // The label dies at the end of this pass while the parent lives on, so it is detached
        // first.
        N.SetParent(nullptr);
    }
}

// Negative input is ignored, not raised to 0: the old 35 stays and nothing repaints. Input above
// the width is cut to the width, so 500 becomes 160. Zero is a valid setting.
TEST_F(NumLabTest, LeftSpaceIsLimitedToTheWidthAndNeverNegative) {
    Lab->SetLeftSpace(-1);
    EXPECT_EQ(Lab->LeftSpace(), 35);
    EXPECT_EQ(Lab->Paints, 0);
    Lab->SetLeftSpace(500);
    EXPECT_EQ(Lab->LeftSpace(), 160);
    EXPECT_EQ(Lab->Paints, 1);
    Lab->SetLeftSpace(0);
    EXPECT_EQ(Lab->LeftSpace(), 0);
}

// Follows the same pattern as LeftSpace: a negative value leaves the setting alone and a large one
// is cut to the limit, so 20 is stored as 15. INT_MIN then leaves that 15 in place.
TEST_F(NumLabTest, PrecisionIsLimitedTo15AndNeverNegative) {
    Lab->SetPrecision(-1);
    EXPECT_EQ(Lab->Precision(), 2);
    EXPECT_EQ(Lab->Paints, 0);
    Lab->SetPrecision(20);
    EXPECT_EQ(Lab->Precision(), 15);
    EXPECT_EQ(Lab->Paints, 1);
    Lab->SetPrecision(INT_MIN);
    EXPECT_EQ(Lab->Precision(), 15);
}

// NaN is unequal to every value, itself included, so a plain test for change would store it and
// repaint on each call. It has to be rejected explicitly.
TEST_F(NumLabTest, NotANumberValueIsIgnored) {
    Lab->SetValue(12.25);
    Lab->Paints = 0;
    Lab->SetValue(std::nan(""));
    EXPECT_EQ(Lab->Value(), 12.25);
    EXPECT_EQ(Lab->Paints, 0);
}

// Setters on a hidden label still store their values, so they are there when it is shown. Design
// mode overrides the hidden state, and the same label then draws.
TEST_F(NumLabTest, InvisibleLabelStoresButDrawsNothing) {
    Lab->SetVisible(false);
    Parent->Repaint();
    Lab->SetValue(42.0);
    Lab->SetLeftText("Angle");
    EXPECT_EQ(Lab->Value(), 42.0);
    EXPECT_EQ(Lab->LeftText(), "Angle");
    EXPECT_TRUE(AllOf(Rect(0, 0, 160, 28), ParentColor));

    Lab->SetDesigning(true);
    Lab->Repaint();
    EXPECT_EQ(At(35, 10), ColorToRGB(clGray)) << "a designed label is drawn even when hidden";
}

// Without a parent the label has no canvas, so both SetValue and a direct Paint must return
// without drawing. Attaching it does not draw either, which leaves the pixel in ParentColor until
// Repaint. The label sits at (0, 0), so its coordinates are those of the parent.
TEST(NumLabOrphanTest, LabelWithoutParentDrawsOnceItIsPlaced) {
    TWinControl Parent(nullptr);
    Parent.SetBounds(0, 0, 170, 30);
    Parent.SetColor(ParentColor);
    Parent.Repaint();
    TNumLab Lab(nullptr);
    EXPECT_EQ(Lab.Canvas(), nullptr);
    Lab.SetValue(3.0);
    Lab.Paint();
    Lab.SetParent(&Parent);
    EXPECT_EQ(Parent.Surface()->Canvas()->Pixels(35, 10), ParentColor);
    Lab.Repaint();
    EXPECT_EQ(Lab.Value(), 3.0);
    EXPECT_EQ(Parent.Surface()->Canvas()->Pixels(35, 10), ColorToRGB(clGray));
    Lab.SetParent(nullptr);
}

// Looks at the ring of pixels just outside the label, surface rows 5 and 34 and columns 19 and
// 180. Whatever the settings do inside, that ring must keep ParentColor.
TEST_F(NumLabTest, ExtremeSettingsPaintInsideTheControlOnly) {
    struct Case {
        const char* Name;
        std::function<void(TNumLab&)> Apply;
    };
    const std::string Long(5000, 'm');
    const Case Cases[] = {
        {"LabelWidth INT_MAX", [](TNumLab& N) { N.SetLabelWidth(INT_MAX); }},
        {"LabelWidth INT_MIN", [](TNumLab& N) { N.SetLabelWidth(INT_MIN); }},
        {"LabelWidth wider than the control", [](TNumLab& N) { N.SetLabelWidth(400); }},
        {"LabelWidth negative", [](TNumLab& N) { N.SetLabelWidth(-60); }},
        {"LeftSpace 0", [](TNumLab& N) { N.SetLeftSpace(0); }},
        {"LeftSpace the width", [](TNumLab& N) { N.SetLeftSpace(INT_MAX); }},
        {"Precision huge",
         [](TNumLab& N) {
             N.SetPrecision(INT_MAX);
             // In fixed notation this number has 301 digits before the point, far more than the
             // label can hold.
             N.SetValue(-1e300);
         }},
        {"long texts",
         [&](TNumLab& N) {
             N.SetLeftText(Long);
             N.SetRightText(Long);
             N.SetLeftTextAlignment(taCenter);
             N.SetRightTextAlignment(taRightJustify);
             N.SetOverflowIndicator(Long);
         }},
        {"long state text",
         [&](TNumLab& N) {
             N.SetStateText(Long);
             N.SetDisplayType(dtState);
         }},
        {"non-ASCII texts",
         [](TNumLab& N) {
             N.SetLeftText("\u00C4ngle \u00B0 \u20AC");
             // These two bytes cannot occur in valid UTF-8, so measuring and drawing must cope
             // with malformed text.
             N.SetRightText("\xFF\xFE broken");
             N.SetOverflowIndicator("\u2026");
             N.SetValue(1e20);
         }},
        {"empty texts",
         [](TNumLab& N) {
             N.SetOverflowIndicator("");
             N.SetStateText("");
             N.SetDisplayType(dtState);
         }},
        {"every display type at the limits",
         [](TNumLab& N) {
             // Steps through the display types as integers, so it relies on the enumerators
             // between these two having consecutive values. A type added after dtDegMinSec would
             // not be covered.
             for (int T = dtFloat; T <= dtDegMinSec; ++T) {
                 N.SetDisplayType(static_cast<TDisplay>(T));
                 N.SetValue(1e300);
                 N.SetValue(-1e300);
                 N.SetValue(INFINITY);
             }
         }},
        {"transparent and shrunk",
         [](TNumLab& N) {
             N.SetTransparent(true);
             // Adding LeftSpace gives 35 + 2147483646, which no longer fits an int. Edge positions
             // computed from such a width need bounding before they are used.
             N.SetLabelWidth(INT_MAX - 1);
             N.SetBounds(N.Left(), N.Top(), 3, 2);
             N.Repaint();
         }},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        auto N = std::make_unique<TNumLab>(nullptr);
        N->SetBounds(OffX, OffY, 160, 28);
        // Wipes what the previous case drew. The fixture's own label is redrawn too, but it
        // occupies the same rectangle and so stays off the ring.
        Parent->Repaint();
        N->SetParent(Parent.get());
        C.Apply(*N);
        // The setters painted intermediate states, and this paints once more with the whole
        // combination in force.
        N->Repaint();
        for (int X = 0; X < 240; ++X) {
            EXPECT_EQ(Surface()->Pixels(X, OffY - 1), ParentColor) << X;
            EXPECT_EQ(Surface()->Pixels(X, OffY + 28), ParentColor) << X;
        }
        for (int Y = OffY; Y < OffY + 28; ++Y) {
            EXPECT_EQ(Surface()->Pixels(OffX - 1, Y), ParentColor) << Y;
            EXPECT_EQ(Surface()->Pixels(OffX + 160, Y), ParentColor) << Y;
        }
        N->SetParent(nullptr);
    }
}

}  // namespace

// OnBeforeDisplay deletes the label's parent, which owns the label or not: the paint ends there
// and draws on nothing that is gone.
TEST(NumLabHandlerDeletion, DeletingTheParentFromOnBeforeDisplayEndsThePaint) {
    // In the first pass the label is destroyed along with the panel. In the second it belongs to
    // Owner and survives without a parent.
    for (bool ParentOwnsLabel : {true, false}) {
        auto* Panel = new TPanel(nullptr);
        Panel->SetBounds(0, 0, 200, 60);
        TComponent Owner(nullptr);
        auto* Lab = new TNumLab(ParentOwnsLabel ? static_cast<TComponent*>(Panel) : &Owner);
        Lab->SetBounds(5, 5, 150, 30);
        Lab->SetParent(Panel);
        // The watchers are created while both objects exist. Later they tell whether an object is
        // gone without going through a pointer that may dangle.
        const TLiveness LabAlive(*Lab);
        const TLiveness PanelAlive(*Panel);
        Lab->OnBeforeDisplay = [Panel, &PanelAlive](TObject*, std::string&) {
            // The guard prevents a second delete if the handler runs again. Nothing may follow the
            // delete here, since it can destroy the label and with it the handler being executed.
            if (PanelAlive.Alive()) delete Panel;
        };

        // This call paints, which runs the handler and deletes the panel, so control returns
        // through a paint and a setter whose label may no longer exist.
        Lab->SetValue(42);

        EXPECT_FALSE(PanelAlive.Alive());
        EXPECT_EQ(LabAlive.Alive(), !ParentOwnsLabel);
        // Lab dangles when the panel owned it, so it is used here only after the watcher confirms
        // that it lives. A surviving label must have dropped its pointer to the deleted parent.
        if (LabAlive.Alive()) {
            EXPECT_EQ(Lab->Parent(), nullptr);
        }
    }
}

namespace {

// The panel grows by 120 columns and 60 rows, and the label moves by the same amounts without
// changing size: its left goes from 150 to 270 and its top from 120 to 180. The gaps of 30 to the
// right edge and 50 to the bottom stay as they were.
TEST(NumLabAnchorsTest, ALabelAnchoredRightAndBottomKeepsItsCornerWhenThePanelGrows) {
    TPanel Panel(nullptr);
    Panel.SetBounds(0, 0, 300, 200);
    TNumLab Label(nullptr);
    Label.SetParent(&Panel);
    Label.SetBounds(150, 120, 120, 30);
    EXPECT_EQ(Label.Anchors(), (TAnchors{akLeft, akTop}));
    // The anchors are set once the label is in place and before the panel grows, so the distances
    // to keep are those of the 300 x 200 layout.
    Label.SetAnchors({akRight, akBottom});
    Panel.SetBounds(0, 0, 420, 260);
    EXPECT_EQ(Label.BoundsRect(), Rect(270, 180, 390, 210));
    EXPECT_EQ(Panel.ClientWidth() - Label.BoundsRect().Right, 30);
}

}  // namespace
