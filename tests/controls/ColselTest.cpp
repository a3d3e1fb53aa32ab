/*
 * Exercises a colour drop-down list through its setters, simulated mouse and list actions, and
 * pixels read back from bitmaps. Two numberings run through it: table entries count from 1 to 255,
 * list items from 0, so item 11 shows entry 12. A base fixture supplies a fresh selector and a
 * helper that loads it as stored settings would; derived fixtures add a bitmap to draw on, a
 * marker check or a scripted colour dialog. Drawing tests set the state first and then aim the
 * canvas at their bitmap, because a setter's repaint takes the canvas back.
 */
#include "qtz/controls/QTZ_Colsel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "qtz/platform/Dialogs.h"
#include "qtz/platform/ExtCtrls.h"
#include "tests/support/NamedColors.h"

using namespace qtz;

namespace {

// Reaches the protected drawing and drop-down operations.
class TTestColSel : public TColSel {
public:
    using TColSel::DrawItem;
    using TColSel::DropDown;
    using TColSel::TColSel;
};

// A selector as the window builds it from stored settings.
class ColSelTest : public ::testing::Test {
protected:
    // The count goes in before the colour because a write to NumColors outside loading selects
    // entry 1 and would discard an earlier choice. Loaded() ends the bracket opened by
    // BeginLoading(), and the tests rely on the list being filled after it.
    void Load(int NumColors, TColor SelColor) {
        Sel.BeginLoading();
        Sel.SetNumColors(NumColors);
        Sel.SetSelColor(SelColor);
        Sel.Loaded();
    }

    // Has no owner, so it lives and dies with the fixture. GoogleTest builds a new fixture for
    // every test, so changes to the table do not leak between tests.
    TTestColSel Sel{nullptr};
};

// A selector made in code already has a selected table entry (1, black) while its list is empty
// and ItemIndex is -1. The two selections are separate until a list exists.
TEST_F(ColSelTest, CreatedWithDefaultsAndAnEmptyList) {
    EXPECT_EQ(Sel.SelIndex(), 1);
    EXPECT_EQ(Sel.NumColors(), 20);
    EXPECT_EQ(Sel.ColorBarWidth(), 30);
    EXPECT_TRUE(Sel.Enabled());
    EXPECT_FALSE(Sel.PointerOverBar());
    EXPECT_EQ(Sel.Style(), csOwnerDrawFixed);
    EXPECT_FALSE(Sel.Sorted());
    EXPECT_EQ(Sel.Color(), clWindow);
    EXPECT_EQ(Sel.Items()->Count(), 0);
    EXPECT_EQ(Sel.ItemIndex(), -1);
    EXPECT_EQ(Sel.SelColor(), clBlack);
}

// NamedColors is an ordinary zero-based array, hence K - 1: entry 1 is compared with element 0 and
// entry 47 with element 46.
TEST_F(ColSelTest, TableHoldsTheStandardColorsThenBlack) {
    for (int K = 1; K <= 47; ++K) {
        EXPECT_EQ(Sel.ColorTable(K), NamedColors[K - 1].Color) << K;
        EXPECT_EQ(Sel.ColorNames(K), NamedColors[K - 1].Name) << K;
    }
    // The remaining entries repeat entry 1 in colour and name. Searches by colour therefore meet
    // duplicates once more than 47 entries are offered.
    for (int K = 48; K <= 255; ++K) {
        EXPECT_EQ(Sel.ColorTable(K), clBlack) << K;
        EXPECT_EQ(Sel.ColorNames(K), "clBlack") << K;
    }
    for (int K = 1; K <= 255; ++K) EXPECT_FALSE(Sel.UserDefinable(K)) << K;
}

// The rectangle is wider than an int can express: INT_MAX - INT_MIN is 4294967295. Edge and width
// arithmetic in the drawing code must survive that and still paint the visible 40 by 20 pixels.
TEST_F(ColSelTest, AnItemRectangleSpanningThePlaneFillsTheTarget) {
    Load(20, clYellow);
    TBitmap Target;
    Target.SetSize(40, 20);
    Sel.SetColor(clAqua);
    for (bool Enabled : {true, false}) {
        Sel.SetEnabled(Enabled);
        // Flagging entry 1 makes the enabled pass meet the extreme rectangle with a marker
        // candidate too, not just with bar and text.
        Sel.SetUserDefinable(1, true);
        Sel.DrawItemOn(&Target, 0, Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), TOwnerDrawState{});
        // The bar lies far off to the left; the text area behind the name covers the target.
        EXPECT_EQ(Target.Canvas()->Pixels(20, 10), Enabled ? clAqua : clSilver) << Enabled;
    }
}

// Writes outside 1 to 255 are dropped and reads give black, an empty name and false, so callers
// can pass an unchecked index without reaching beyond the table.
TEST_F(ColSelTest, EntriesOutsideTheTableReadAsNeutral) {
    for (int K : {0, -1, 256, INT_MAX}) {
        Sel.SetUserDefinable(K, true);
        EXPECT_EQ(Sel.ColorTable(K), clBlack) << K;
        EXPECT_EQ(Sel.ColorNames(K), "") << K;
        EXPECT_FALSE(Sel.UserDefinable(K)) << K;
    }
}

TEST_F(ColSelTest, LoadedSelectorOffersTheFirstTwentyNamesAndSelectsYellow) {
    Load(20, clYellow);
    ASSERT_EQ(Sel.Items()->Count(), 20);
    for (int I = 0; I < 20; ++I) EXPECT_EQ(Sel.Items()->Strings(I), NamedColors[I].Name) << I;
    // The same choice in both numberings: yellow is item 11 of the list and entry 12 of the table.
    EXPECT_EQ(Sel.ItemIndex(), 11);
    EXPECT_EQ(Sel.SelIndex(), 12);
    EXPECT_EQ(Sel.SelColor(), clYellow);
}

// --- SelColor --------------------------------------------------------------------------

TEST_F(ColSelTest, UnmatchedColorRewritesTheSelectedEntry) {
    // Black is entry 1, so loading leaves entry 1 selected. That is the entry an unmatched colour
    // will overwrite.
    Load(20, clBlack);
    Sel.SetSelColor(0x123456);
    EXPECT_EQ(Sel.SelIndex(), 1);
    EXPECT_EQ(Sel.ItemIndex(), 0);
    EXPECT_EQ(Sel.ColorTable(1), 0x123456);
    // A colour without a constant is named by its value as eight hex digits after a dollar sign.
    EXPECT_EQ(Sel.ColorNames(1), "$00123456");
    EXPECT_EQ(Sel.SelColor(), 0x123456);
}

// The search stops at NumColors, not at the end of the table. With 5 entries offered, white at
// entry 16 is not found, so entry 1 is rewritten and the table then holds white twice.
TEST_F(ColSelTest, OnlyOfferedEntriesMatch) {
    Load(5, clBlack);
    Sel.SetSelColor(clWhite);  // entry 16 is not offered
    EXPECT_EQ(Sel.SelIndex(), 1);
    EXPECT_EQ(Sel.ColorTable(1), clWhite);
    EXPECT_EQ(Sel.ColorNames(1), "clWhite");
    EXPECT_EQ(Sel.ColorTable(16), clWhite);
}

// The search starts from entry 1 even when the current entry already has the wanted colour, so an
// assignment can move the selection from 55 to 1.
TEST_F(ColSelTest, FirstOfSeveralEqualEntriesWins) {
    Load(60, clBlack);
    Sel.SelectItem(54);  // entry 55, black like entries 1 and 48 to 60
    ASSERT_EQ(Sel.SelIndex(), 55);
    Sel.SetSelColor(clBlack);
    EXPECT_EQ(Sel.SelIndex(), 1);
    EXPECT_EQ(Sel.ItemIndex(), 0);
}

// Colours are compared by resolved RGB. All 47 entries are offered, yet the plain one is expected
// because it comes before the system colours in the table.
TEST_F(ColSelTest, SystemColorMatchesAPlainColorOfTheSameRGB) {
    const TColor WindowRGB = ColorToRGB(clWindow);
    // Looks at the first 20 elements alone, so a system colour further on cannot be picked as the
    // expected match.
    const auto* Plain = std::find_if(std::begin(NamedColors), std::begin(NamedColors) + 20,
                                     [&](const auto& Entry) { return Entry.Color == WindowRGB; });
    // Stops the test when this platform's window colour has no plain twin, since K would then be
    // meaningless.
    ASSERT_NE(Plain, std::begin(NamedColors) + 20) << "the window colour is no plain colour";
    const int K = static_cast<int>(Plain - std::begin(NamedColors)) + 1;
    Load(47, clBlack);
    Sel.SetSelColor(clWindow);
    EXPECT_EQ(Sel.SelIndex(), K);
    // Reading back gives the value stored in the matched entry, not the clWindow that was
    // assigned.
    EXPECT_EQ(Sel.SelColor(), WindowRGB);
}

// The reverse direction: an RGB value goes in and the system constant stored at entry 25 comes
// out, so SelColor need not return what was assigned.
TEST_F(ColSelTest, PlainColorSelectsAnOfferedSystemColorAndReadsItBack) {
    Load(47, clBlack);
    Sel.SetSelColor(ColorToRGB(clBtnFace));  // a light gray that no earlier entry shows
    EXPECT_EQ(Sel.SelIndex(), 25);
    EXPECT_EQ(Sel.SelColor(), clBtnFace);
}

// The same assignment names the entry differently by path. Rewriting an unmatched entry uses the
// resolved RGB for the name, whereas matching an entry uses the stored constant, so the second
// call turns the RGB name into "clWindow".
TEST_F(ColSelTest, MatchedEntryIsRenamedAfterItsStoredColor) {
    Load(5, clBlack);
    ASSERT_EQ(Sel.SelIndex(), 1);
    Sel.SetSelColor(clWindow);  // no match: entry 1 keeps clWindow under its RGB name
    EXPECT_EQ(Sel.ColorTable(1), clWindow);
    EXPECT_EQ(Sel.ColorNames(1), ColorToString(ColorToRGB(clWindow)));
    Sel.SetSelColor(clWindow);  // matches entry 1, which is named anew
    EXPECT_EQ(Sel.SelIndex(), 1);
    EXPECT_EQ(Sel.ColorNames(1), "clWindow");
}

// These values denote no real colour, so they must be found at their own entries and not be
// mistaken for some RGB. clDefault also reads back unchanged.
TEST_F(ColSelTest, SpecialValuesMatchTheirOwnEntries) {
    Load(47, clBlack);
    Sel.SetSelColor(clNone);
    EXPECT_EQ(Sel.SelIndex(), 41);
    Sel.SetSelColor(clDefault);
    EXPECT_EQ(Sel.SelIndex(), 30);
    EXPECT_EQ(Sel.SelColor(), clDefault);
}

// Matching works on the table and the default count of 20, so maroon is found at entry 2 without
// any list. Filling the list is left to loading or to SetNumColors.
TEST_F(ColSelTest, SelColorOnACodeCreatedSelectorLeavesTheListEmpty) {
    Sel.SetSelColor(clMaroon);
    EXPECT_EQ(Sel.SelIndex(), 2);
    EXPECT_EQ(Sel.Items()->Count(), 0);
    EXPECT_EQ(Sel.ItemIndex(), -1);
}

// --- NumColors -------------------------------------------------------------------------

TEST_F(ColSelTest, OutOfRangeNumColorsChangesNothing) {
    // Starts from yellow rather than entry 1, so that an unwanted reset of the selection by a
    // rejected count would show.
    Load(20, clYellow);
    for (int Bad : {0, -1, 256, INT_MIN}) {
        Sel.SetNumColors(Bad);
        EXPECT_EQ(Sel.NumColors(), 20) << Bad;
        EXPECT_EQ(Sel.SelIndex(), 12) << Bad;
        EXPECT_EQ(Sel.ItemIndex(), 11) << Bad;
        EXPECT_EQ(Sel.Items()->Count(), 20) << Bad;
    }
}

// A valid write rebuilds even when the count stays the same; there is no early exit for an equal
// value. The first round writes 20 over 20 to pin this.
TEST_F(ColSelTest, WritingNumColorsRebuildsTheListAndSelectsEntryOne) {
    Load(20, clYellow);
    for (int Count : {20, 255, 1}) {
        // Moves the selection off entry 1 first, as the reset could not be seen otherwise. Maroon
        // at entry 2 is still offered under the count left by the previous round.
        Sel.SetSelColor(clMaroon);
        ASSERT_EQ(Sel.SelIndex(), 2);
        Sel.SetNumColors(Count);
        EXPECT_EQ(Sel.NumColors(), Count);
        EXPECT_EQ(Sel.SelIndex(), 1) << Count;
        EXPECT_EQ(Sel.ItemIndex(), 0) << Count;
        EXPECT_EQ(Sel.Items()->Count(), Count);
    }
}

// Outside loading, the setter fills the list at once, without a call to Loaded(). Item 7 is entry
// 8, gray.
TEST_F(ColSelTest, CodeCreatedSelectorGetsItsListFromNumColors) {
    Sel.SetNumColors(8);
    EXPECT_EQ(Sel.Items()->Count(), 8);
    EXPECT_EQ(Sel.Items()->Strings(7), "clGray");
    EXPECT_EQ(Sel.ItemIndex(), 0);
}

TEST_F(ColSelTest, EntriesBeyondTheStandardColorsAreNamedBlack) {
    Sel.SetNumColors(60);
    // Item 47 is entry 48, the first one after the standard colours.
    for (int I = 47; I < 60; ++I) EXPECT_EQ(Sel.Items()->Strings(I), "clBlack") << I;
}

// --- Click, events, mouse ---------------------------------------------------------------

TEST_F(ColSelTest, UsersPickIsSelectedBeforeOnChange) {
    // SelectItem plays the user's pick. The new entry has to be stored before the handlers run,
    // since an OnChange handler normally reads SelColor.
    Load(20, clYellow);
    std::vector<std::string> Events;
    TColor SeenInOnChange = clBlack;
    Sel.OnClick = [&](TObject*) { Events.push_back("click"); };
    Sel.OnChange = [&](TObject* Sender) {
        Events.push_back("change");
        // Reads the colour inside the handler; a check after SelectItem returns could not tell an
        // early update from a late one.
        SeenInOnChange = static_cast<TColSel*>(Sender)->SelColor();
    };
    Sel.SelectItem(13);
    EXPECT_EQ(Sel.SelIndex(), 14);
    EXPECT_EQ(SeenInOnChange, clFuchsia);
    EXPECT_EQ(Events, (std::vector<std::string>{"click", "change"}));
}

// With ItemIndex at -1 there is no item to convert to an entry, so the earlier choice of entry 2
// stays. The event is still due, because a click did happen.
TEST_F(ColSelTest, ClickWithoutSelectionKeepsTheEntryAndStillFiresOnClick) {
    Sel.SetSelColor(clMaroon);  // no list: ItemIndex stays -1
    int Clicks = 0;
    Sel.OnClick = [&](TObject*) { ++Clicks; };
    Sel.Click();
    EXPECT_EQ(Sel.SelIndex(), 2);
    EXPECT_EQ(Clicks, 1);
}

TEST_F(ColSelTest, ClickOnAnItemBeyondTheTableKeepsTheEntry) {
    Load(255, clMaroon);
    // Callers can append to the list directly. This item sits at position 255, which would be
    // entry 256, one past the end of the table.
    Sel.Items()->Add("extra");
    Sel.SelectItem(255);
    EXPECT_EQ(Sel.SelIndex(), 2);
    EXPECT_EQ(Sel.SelColor(), clMaroon);
}

// Handlers report user actions alone, so code can assign properties inside a handler without
// triggering it again. The calls include a match, a rewrite and a count change that resets the
// selection.
TEST_F(ColSelTest, AssignmentsFromCodeFireNoEvent) {
    Load(20, clYellow);
    int Events = 0;
    Sel.OnChange = [&](TObject*) { ++Events; };
    Sel.OnClick = [&](TObject*) { ++Events; };
    Sel.SetSelColor(clRed);
    Sel.SetSelColor(0x123456);
    Sel.SetNumColors(30);
    Sel.SetEnabled(false);
    Sel.SetColorBarWidth(12);
    EXPECT_EQ(Events, 0);
}

// The test is X < ColorBarWidth with the default width of 30: 29 is over the bar and 30 is not.
// There is no lower limit, so -4, left of the control, counts as over the bar.
TEST_F(ColSelTest, PointerOverBarFollowsTheMouse) {
    struct Case {
        int16_t X;
        bool OverBar;
    };
    for (Case C :
         {Case{0, true}, Case{29, true}, Case{30, false}, Case{-4, true}, Case{80, false}}) {
        TWMMouseMove Message{C.X, 5, 0};
        Sel.WMMouseMove(Message);
        EXPECT_EQ(Sel.PointerOverBar(), C.OverBar) << C.X;
    }
    int Moves = 0;
    // The handler is installed after the messages above, so the count covers the direct MouseMove
    // call alone.
    Sel.OnMouseMove = [&](TObject*, TShiftState, int, int) { ++Moves; };
    Sel.MouseMove(TShiftState{}, 3, 3);
    EXPECT_EQ(Moves, 1);
}

// --- ColorBarWidth, Enabled -------------------------------------------------------------

TEST_F(ColSelTest, NegativeColorBarWidthIsIgnored) {
    Sel.SetColorBarWidth(0);
    EXPECT_EQ(Sel.ColorBarWidth(), 0);
    Sel.SetColorBarWidth(-1);
    EXPECT_EQ(Sel.ColorBarWidth(), 0);
    Sel.SetColorBarWidth(45);
    EXPECT_EQ(Sel.ColorBarWidth(), 45);
}

// The cast selects the base class's own getter. The selector's setter must pass the value on, or
// the base control would still consider itself enabled.
TEST_F(ColSelTest, EnabledReachesTheBaseControl) {
    Sel.SetEnabled(false);
    EXPECT_FALSE(Sel.Enabled());
    EXPECT_FALSE(static_cast<TControl&>(Sel).Enabled());
    Sel.SetEnabled(true);
    EXPECT_TRUE(static_cast<TControl&>(Sel).Enabled());
}

// The closed box shows the selected entry, so each setter's redraw shows on the surface.
TEST_F(ColSelTest, SettersRedrawTheClosedBoxAtOnce) {
    // Bounds come before loading so that the closed box has its final size when the selected entry
    // is first painted.
    Sel.SetBounds(0, 0, 109, 22);
    Load(20, clYellow);
    const TRect Edit = Sel.EditRect();
    // An offset of 25 lies inside the default bar, which covers offsets 3 to 32 from the edit
    // rectangle's left side. A bar of width 10 ends at offset 12, which puts the same point in the
    // text area.
    const int BarX = Edit.Left + 25, BarY = (Edit.Top + Edit.Bottom) / 2;
    // Only reads pixels. No repaint is requested between a setter and its check, so each setter
    // has to cause its own.
    auto Probe = [&] { return Sel.Surface()->Canvas()->Pixels(BarX, BarY); };
    EXPECT_EQ(Probe(), clYellow);
    Sel.SetSelColor(0x123456);
    EXPECT_EQ(Probe(), 0x123456);
    Sel.SetEnabled(false);
    EXPECT_EQ(Probe(), clSilver);
    Sel.SetEnabled(true);
    EXPECT_EQ(Probe(), 0x123456);
    Sel.SetColorBarWidth(10);
    // Checks for inequality alone, as the point may now show either the background or a stroke of
    // the name.
    EXPECT_NE(Probe(), 0x123456);
}

// --- DrawItem ---------------------------------------------------------------------------

// Draws items straight onto a bitmap whose whole area the canvas may reach, so that parts
// drawn outside the item rectangle show.
class ColSelDrawTest : public ColSelTest {
protected:
    // Differs from the colours the drawing code uses here, so a pixel still holding it was not
    // painted. The item also lies away from the bitmap's edges, which leaves room to see stray
    // drawing around it.
    static constexpr TColor Untouched = 0x3C5A78;
    static constexpr TColor Background = clCream;
    // Left, Top, Right, Bottom of the item.
    static constexpr TRect Item{10, 4, 110, 22};

    void SetUp() override {
        Bmp.SetSize(130, 30);
        Bmp.Canvas()->Brush()->SetColor(Untouched);
        Bmp.Canvas()->FillRect(Rect(0, 0, 130, 30));
        // This is the colour the text area of an enabled item is filled with.
        Sel.SetColor(Background);
    }

    // Every repaint of the closed box points the canvas at the control's surface.
    void PointCanvasAtBitmap() {
        Sel.Canvas()->SetDevice(Bmp.Device());
        // With a zero origin, item coordinates equal bitmap coordinates, so the expected pixels
        // can be written down directly.
        Sel.Canvas()->SetOrigin(TPoint{});
        Sel.Canvas()->SetClipRect(Rect(0, 0, 130, 30));
    }
    // Aims the canvas immediately before drawing, so tests may call any setter between two draws.
    // Index is a list position, one less than the table entry.
    void Draw(int Index, const TRect& R = Item) {
        PointCanvasAtBitmap();
        Sel.DrawItem(Index, R, TOwnerDrawState{});
    }
    TColor At(int X, int Y) const { return Bmp.Canvas()->Pixels(X, Y); }

    // The bounding box of the pixels inside Area that differ from Fill.
    TRect InkBox(const TRect& Area, TColor Fill) const {
        // The box starts inside out so that the first differing pixel sets all four sides. One
        // pixel at (5, 7) gives {5, 7, 6, 8}, with right and bottom exclusive. If nothing differs,
        // Left stays INT_MAX, which callers use as the sign that nothing was drawn.
        TRect Box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        for (int Y = Area.Top; Y < Area.Bottom; ++Y)
            for (int X = Area.Left; X < Area.Right; ++X)
                if (At(X, Y) != Fill) {
                    Box.Left = std::min(Box.Left, X);
                    Box.Top = std::min(Box.Top, Y);
                    Box.Right = std::max(Box.Right, X + 1);
                    Box.Bottom = std::max(Box.Bottom, Y + 1);
                }
        return Box;
    }
    // The smallest and largest channel value of the ink inside Area.
    void InkRange(const TRect& Area, TColor Fill, int& Darkest, int& Lightest) const {
        // The range starts reversed, so an area without ink returns 255 and 0 and fails a check
        // that expects dark ink.
        Darkest = 255;
        Lightest = 0;
        for (int Y = Area.Top; Y < Area.Bottom; ++Y)
            for (int X = Area.Left; X < Area.Right; ++X) {
                const TColor P = At(X, Y);
                if (P == Fill) continue;
                // Treats the three colour channels alike, so one dark channel is enough to lower
                // Darkest.
                for (int Shift : {0, 8, 16}) {
                    Darkest = std::min(Darkest, (P >> Shift) & 0xFF);
                    Lightest = std::max(Lightest, (P >> Shift) & 0xFF);
                }
            }
    }
    // Where the name must start: its x and the rows of its text cell.
    void ExpectNameAt(int TextX, TColor Fill, const std::string& Name) {
        const int TH = Sel.Canvas()->TextHeight(Name);
        // The name is centred vertically with the remainder rounded down. In the 18-pixel item, a
        // text height of 13 leaves 5, so the text starts 2 rows below the top, at y 6.
        const int TextY = Item.Top + (Item.Bottom - Item.Top - TH) / 2;
        // The search begins 3 pixels before the expected start, at the edge of the text area, so a
        // name placed too far left is caught.
        const TRect Ink = InkBox(Rect(TextX - 3, Item.Top, Item.Right, Item.Bottom), Fill);
        ASSERT_LT(Ink.Left, Ink.Right) << "no name drawn";
        EXPECT_GE(Ink.Left, TextX);
        // Allows 2 pixels of blank space, since a glyph's ink need not start at its drawing
        // position.
        EXPECT_LE(Ink.Left, TextX + 2);
        EXPECT_GE(Ink.Top, TextY);
        EXPECT_LE(Ink.Bottom, TextY + TH);
    }

    TBitmap Bmp;
};

TEST_F(ColSelDrawTest, EnabledItemDrawsBarOutlineAndName) {
    Load(20, clYellow);
    // Item 11 is yellow. The bar starts 3 pixels in and 2 down from the item's corner (10, 4), and
    // stops 2 above its bottom. With width 30 it covers x 13 to 42 and y 6 to 19; the text area
    // follows at 43 and the name at 46.
    Draw(11);
    // Bar from (13, 6) to (42, 19), black outline, yellow inside.
    for (TPoint P : {TPoint{13, 6}, TPoint{42, 6}, TPoint{13, 19}, TPoint{42, 19}, TPoint{27, 6}})
        EXPECT_EQ(At(P.X, P.Y), clBlack) << P.X << "," << P.Y;
    EXPECT_EQ(At(14, 7), clYellow);
    EXPECT_EQ(At(41, 18), clYellow);
    // Left of and above and below the bar the item is not painted.
    EXPECT_EQ(At(12, 10), Untouched);
    EXPECT_EQ(At(10, 10), Untouched);
    EXPECT_EQ(At(20, 5), Untouched);
    EXPECT_EQ(At(20, 20), Untouched);
    // The text area (43, 4) to (110, 22) is filled with the control's colour.
    EXPECT_EQ(At(43, 4), Background);
    EXPECT_EQ(At(109, 21), Background);
    EXPECT_EQ(At(110, 10), Untouched);
    EXPECT_EQ(At(43, 3), Untouched);
    EXPECT_EQ(At(43, 22), Untouched);
    ExpectNameAt(46, Background, "clYellow");
    int Darkest, Lightest;
    InkRange(Rect(43, 4, 110, 22), Background, Darkest, Lightest);
    // Uses a limit instead of exact black because glyph edges may be blended with the background.
    EXPECT_LE(Darkest, 0x40) << "the name is black";
}

// The silver block reaches one pixel beyond the item at the left, top and bottom, so the pixels
// just outside it at x 8 and y 23 mark where it must end.
TEST_F(ColSelDrawTest, DisabledItemDrawsSilverBarGrayOutlineAndGrayName) {
    Load(20, clYellow);
    Sel.SetEnabled(false);
    Draw(11);
    // Silver from (9, 3) to (42, 22), over the item's left and top edges.
    for (TPoint P : {TPoint{9, 3}, TPoint{42, 3}, TPoint{9, 22}, TPoint{12, 10}, TPoint{20, 5}})
        EXPECT_EQ(At(P.X, P.Y), clSilver) << P.X << "," << P.Y;
    EXPECT_EQ(At(8, 10), Untouched);
    EXPECT_EQ(At(43, 3), Untouched);
    EXPECT_EQ(At(20, 23), Untouched);
    // Gray outline of the bar, silver inside: the bar shows no colour.
    for (TPoint P : {TPoint{13, 6}, TPoint{42, 6}, TPoint{13, 19}, TPoint{42, 19}})
        EXPECT_EQ(At(P.X, P.Y), clGray) << P.X << "," << P.Y;
    EXPECT_EQ(At(14, 7), clSilver);
    EXPECT_EQ(At(41, 18), clSilver);
    // Gray name on silver.
    EXPECT_EQ(At(43, 4), clSilver);
    EXPECT_EQ(At(109, 21), clSilver);
    ExpectNameAt(46, clSilver, "clYellow");
    int Darkest, Lightest;
    InkRange(Rect(43, 4, 110, 22), clSilver, Darkest, Lightest);
    // Gray has channels of 0x80 and silver 0xC0. The darkest ink must fall between 0x78 and 0xA0,
    // which rules out both a black name and a missing one.
    EXPECT_GE(Darkest, 0x78) << "nothing darker than gray";
    EXPECT_LE(Darkest, 0xA0) << "the name is gray";

    // Draws over the disabled picture on the same bitmap, so the enabled look has to repaint bar,
    // outline and text background completely.
    Sel.SetEnabled(true);
    Draw(11);
    EXPECT_EQ(At(13, 6), clBlack);
    EXPECT_EQ(At(14, 7), clYellow);
    EXPECT_EQ(At(43, 4), Background);
}

TEST_F(ColSelDrawTest, RewrittenEntryShowsItsColorAndHexName) {
    Load(20, clBlack);
    Sel.SetSelColor(0x123456);
    Draw(0);
    EXPECT_EQ(At(20, 12), 0x123456);
    ExpectNameAt(46, Background, "$00123456");
}

TEST_F(ColSelDrawTest, EntriesBeyondTheStandardColorsShowBlackBars) {
    Load(60, clBlack);
    // A background other than the usual one lets the black bar and name stand out against a plain
    // white fill.
    Sel.SetColor(clWhite);
    Draw(50);
    EXPECT_EQ(At(20, 12), clBlack);
    ExpectNameAt(46, clWhite, "clBlack");
}

TEST_F(ColSelDrawTest, ZeroBarWidthDrawsNoBarAndStartsTheNameSixPixelsIn) {
    Load(20, clYellow);
    // With width 0 the text area starts where the bar would, at 10 + 3 = 13, and the name 3 pixels
    // later at 16. The 3-pixel margin left of it stays unpainted.
    Sel.SetColorBarWidth(0);
    Draw(11);
    EXPECT_EQ(At(12, 10), Untouched);
    EXPECT_EQ(At(13, 4), Background);
    EXPECT_EQ(At(13, 21), Background);
    EXPECT_EQ(InkBox(Rect(10, 0, 13, 30), Untouched).Left, INT_MAX) << "nothing left of x 13";
    ExpectNameAt(16, Background, "clYellow");
    EXPECT_NE(At(20, 12), clYellow) << "no bar";
}

TEST_F(ColSelDrawTest, DrawingRestoresBrushAndFontColors) {
    Load(20, clYellow);
    for (bool Enabled : {true, false}) {
        Sel.SetEnabled(Enabled);
        // Must follow SetEnabled, whose repaint moves the canvas, and precede the two colour
        // assignments, which belong to the state that DrawItem has to restore.
        PointCanvasAtBitmap();
        Sel.Canvas()->Brush()->SetColor(clAqua);
        Sel.Canvas()->Font()->SetColor(clRed);
        Sel.DrawItem(11, Item, TOwnerDrawState{});
        EXPECT_EQ(Sel.Canvas()->Brush()->Color(), clAqua) << Enabled;
        EXPECT_EQ(Sel.Canvas()->Font()->Color(), clRed) << Enabled;
    }
}

TEST_F(ColSelDrawTest, PositionsOutsideTheTableDrawNothing) {
    Load(255, clBlack);
    // Valid positions are 0 to 254. The extreme values guard the step from position to entry,
    // where INT_MAX + 1 would overflow.
    for (int Index : {-1, 255, INT_MIN, INT_MAX}) {
        Draw(Index);
        // The bitmap is not cleared between rounds, so one stray pixel from any position fails
        // this check.
        EXPECT_EQ(InkBox(Rect(0, 0, 130, 30), Untouched).Left, INT_MAX) << Index;
    }
    Draw(254);
    EXPECT_EQ(At(20, 12), clBlack);
}

TEST_F(ColSelDrawTest, HugeBarWidthFillsTheItemWithoutOverflow) {
    Load(20, clYellow);
    // Adding this width to the bar's left edge of 13 would overflow an int. The bar has to be
    // limited to the item, and its outline corner at (13, 6) must still be right.
    Sel.SetColorBarWidth(INT_MAX);
    Draw(11);
    EXPECT_EQ(At(100, 12), clYellow);
    EXPECT_EQ(At(13, 6), clBlack);
}

TEST_F(ColSelDrawTest, ClosedBoxDrawsTheSelectedEntryInsideItsEditRect) {
    Sel.SetBounds(0, 0, 109, 22);
    Load(20, clYellow);
    const TRect Edit = Sel.EditRect();
    TCanvas* Box = Sel.Surface()->Canvas();
    EXPECT_EQ(Box->Pixels(Edit.Left + 3, Edit.Top + 2), clBlack);
    EXPECT_EQ(Box->Pixels(Edit.Left + 4, Edit.Top + 3), clYellow);
    // Offset 33 is the first column after the bar: 3 pixels of margin plus the width of 30.
    EXPECT_EQ(Box->Pixels(Edit.Left + 33, Edit.Top), Background);
}

// --- User-definable entries -------------------------------------------------------------

// The marker's outline for an item at (0, 0) to (100, 20), and a point inside it.
const TPoint MarkerPoints[] = {{5, 4},   {5, 10}, {5, 15}, {7, 15}, {10, 13},
                               {11, 12}, {11, 9}, {11, 7}, {9, 5},  {6, 4}};
constexpr TPoint InsideMarker{8, 10};
// Placed at the origin so that the marker points above are bitmap coordinates as well. The bar's
// corner is then (3, 2).
constexpr TRect MarkerItem{0, 0, 100, 20};

struct MarkerCase {
    TColor EntryColor;
    TColor MarkerColor;
};

class ColSelMarkerTest : public ColSelDrawTest, public ::testing::WithParamInterface<MarkerCase> {
protected:
    // Entry 1 takes Color and is flagged.
    void FlagEntryOne(TColor Color) {
        // With just one entry offered, a colour other than black has no match and rewrites entry
        // 1. A longer list would let white, for instance, select entry 16 and leave entry 1 black.
        Load(1, clBlack);
        Sel.SetSelColor(Color);
        Sel.SetUserDefinable(1, true);
    }
    void DrawMarkerItem() { Draw(0, MarkerItem); }
};

TEST_P(ColSelMarkerTest, FlaggedEntryCarriesAMarkerThatContrastsWithItsColor) {
    const MarkerCase C = GetParam();
    FlagEntryOne(C.EntryColor);
    DrawMarkerItem();
    for (TPoint P : MarkerPoints) EXPECT_EQ(At(P.X, P.Y), C.MarkerColor) << P.X << "," << P.Y;
    EXPECT_EQ(At(InsideMarker.X, InsideMarker.Y), C.EntryColor);
    EXPECT_EQ(At(3, 2), clBlack) << "bar outline";
    // Even after a white marker the pen must be black again, or later outlines would take the
    // marker's colour.
    EXPECT_EQ(Sel.Canvas()->Pen()->Color(), clBlack);
}

// The two grays sit on either side of the limit: 0xB5 counts as light and gets a black marker,
// 0xB4 counts as dark and gets a white one. Lime and blue each have one full channel yet differ in
// result, so the channels are weighted, with green counting for more than blue.
INSTANTIATE_TEST_SUITE_P(
    Lightness, ColSelMarkerTest,
    ::testing::Values(MarkerCase{clWhite, clBlack}, MarkerCase{clNavy, clWhite},
                      MarkerCase{0xB5B5B5, clBlack}, MarkerCase{0xB4B4B4, clWhite},
                      MarkerCase{clLime, clBlack}, MarkerCase{clBlue, clWhite}));

TEST_F(ColSelMarkerTest, MarkerJudgesASystemColorByItsRGB) {
    const TColor WindowRGB = ColorToRGB(clWindow);
    ASSERT_EQ(WindowRGB, clWhite) << "the test needs a white window colour";
    // All 47 entries are offered so that the system colour at entry 45 can be drawn as item 44.
    // Its stored constant is not an RGB value and must be resolved before its lightness is judged.
    Load(47, clBlack);
    Sel.SetUserDefinable(45, true);
    Draw(44, MarkerItem);
    EXPECT_EQ(At(5, 10), clBlack);
}

TEST_F(ColSelMarkerTest, NoMarkerOnNarrowBarsDisabledSelectorsOrPlainEntries) {
    struct Case {
        const char* What;
        int BarWidth;
        bool Enabled;
        bool Flagged;
        TColor Expected;
    };
    for (Case C :
         {Case{"bar of 11", 11, true, true, clYellow}, Case{"disabled", 30, false, true, clSilver},
          Case{"not flagged", 30, true, false, clYellow}}) {
        // Sets the flag, which the next line may take away again. Reloading in each round also
        // puts yellow back in entry 1.
        FlagEntryOne(clYellow);
        Sel.SetUserDefinable(1, C.Flagged);
        Sel.SetColorBarWidth(C.BarWidth);
        Sel.SetEnabled(C.Enabled);
        DrawMarkerItem();
        // Both probes lie on the marker's outline, so the plain bar colour there proves that no
        // marker was drawn.
        EXPECT_EQ(At(5, 10), C.Expected) << C.What;
        EXPECT_EQ(At(5, 4), C.Expected) << C.What;
    }
    FlagEntryOne(clYellow);
    // Together with the width of 11 above, this fixes 12 as the smallest bar that carries a
    // marker.
    Sel.SetColorBarWidth(12);
    Sel.SetEnabled(true);
    DrawMarkerItem();
    EXPECT_EQ(At(5, 10), clBlack) << "a bar of 12 has room for the marker";
}

// Opening the list over the bar of a flagged entry runs the colour dialog.
class ColSelDialogTest : public ColSelTest {
protected:
    void SetUp() override {
        // Replaces a program-wide hook, so no real dialog opens. The lambda reads Answer and
        // Confirm through this when it runs, which lets a test change them after SetUp.
        Previous = SetColorDialogExecutor([this](TColorDialog* Dialog, TColor& Color) {
            ++Runs;
            StartColor = Color;
            DialogOwner = Dialog->Owner();
            Color = Answer;
            return Confirm;
        });
        Load(20, clBlack);
        Sel.SetUserDefinable(3, true);
        // Item 2 is entry 3, the flagged one, whose colour is green.
        Sel.SelectItem(2);
        // Samples the table while the event runs, which shows whether the dialog's result was
        // stored before the handler was called.
        Sel.OnDropDown = [this](TObject*) { ColorAtOnDropDown = Sel.ColorTable(3); };
    }
    // The installed lambda refers to this fixture, so the former hook has to return before the
    // fixture is destroyed.
    void TearDown() override { SetColorDialogExecutor(std::move(Previous)); }

    // The move comes first because opening the list decides on the dialog from the last known
    // pointer position. With the default bar, X below 30 is over it.
    void OpenListWithPointerAt(int16_t X) {
        TWMMouseMove Message{X, 8, 0};
        Sel.WMMouseMove(Message);
        Sel.OpenList();
    }

    TColor Answer = 0x123456;
    bool Confirm = true;
    int Runs = 0;
    TColor StartColor = clBlack;
    TComponent* DialogOwner = nullptr;
    TColor ColorAtOnDropDown = clBlack;

private:
    TColorDialogExecutor Previous;
};

TEST_F(ColSelDialogTest, ConfirmedDialogRecoloursTheFlaggedEntryBeforeOnDropDown) {
    OpenListWithPointerAt(5);
    EXPECT_EQ(Runs, 1);
    EXPECT_EQ(StartColor, clGreen);
    // The selector owns the dialog while it runs, so ComponentCount below can reveal a dialog that
    // was left behind.
    EXPECT_EQ(DialogOwner, &Sel);
    EXPECT_EQ(Sel.ColorTable(3), 0x123456);
    EXPECT_EQ(Sel.ColorNames(3), "$00123456");
    EXPECT_EQ(Sel.SelColor(), 0x123456);
    EXPECT_EQ(ColorAtOnDropDown, 0x123456);
    EXPECT_EQ(Sel.ComponentCount(), 0) << "the dialog is freed";
}

// The entry keeps the system constant, but its name is taken from the resolved RGB, as when an
// unmatched colour rewrites an entry.
TEST_F(ColSelDialogTest, ChosenColourIsNamedAfterItsRGB) {
    Answer = clWindow;
    OpenListWithPointerAt(5);
    EXPECT_EQ(Sel.ColorTable(3), clWindow);
    EXPECT_EQ(Sel.ColorNames(3), ColorToString(ColorToRGB(clWindow)));
}

TEST_F(ColSelDialogTest, CancelledDialogKeepsTheEntry) {
    Confirm = false;
    OpenListWithPointerAt(5);
    EXPECT_EQ(Runs, 1);
    EXPECT_EQ(Sel.ColorTable(3), clGreen);
    EXPECT_EQ(Sel.ColorNames(3), "clGreen");
    EXPECT_EQ(Sel.ComponentCount(), 0);
}

// Each opening fails one condition: first the pointer is off the bar, then the selected entry is
// not flagged. The list still opens both times, hence two OnDropDown events.
TEST_F(ColSelDialogTest, NoDialogAwayFromAFlaggedBar) {
    int DropDowns = 0;
    Sel.OnDropDown = [&](TObject*) { ++DropDowns; };
    OpenListWithPointerAt(30);  // just right of the bar
    Sel.SelectItem(3);          // entry 4 is not flagged
    OpenListWithPointerAt(5);
    EXPECT_EQ(Runs, 0);
    EXPECT_EQ(DropDowns, 2);
    EXPECT_EQ(Sel.ColorTable(3), clGreen);
}

// Entry 1 is selected in the table, flagged and under the pointer, but without a list ItemIndex is
// -1. That alone must prevent the dialog.
TEST_F(ColSelDialogTest, NoDialogWithoutASelectedItem) {
    TTestColSel Empty{nullptr};
    Empty.SetUserDefinable(1, true);
    TWMMouseMove Message{5, 8, 0};
    Empty.WMMouseMove(Message);
    Empty.DropDown();
    EXPECT_EQ(Runs, 0);
    EXPECT_EQ(Empty.ColorTable(1), clBlack);
}

TEST_F(ColSelDialogTest, HeadlessDialogIsNeverConfirmed) {
    // Takes the scripted hook out for one opening. With no hook installed the dialog must count as
    // cancelled, so the entry keeps its green.
    TColorDialogExecutor Mine = SetColorDialogExecutor(nullptr);
    OpenListWithPointerAt(5);
    // Puts the scripted hook back so that TearDown finds the state SetUp left.
    SetColorDialogExecutor(std::move(Mine));
    EXPECT_EQ(Sel.ColorTable(3), clGreen);
    EXPECT_EQ(Sel.ComponentCount(), 0);
}

}  // namespace

namespace {

// Two selectors on a panel, as the window's colour settings lie.
TEST(ColSelFocusTest, AClickMovesTheFocusExitingTheOldSelectorFirstAndColourFollowsThePanel) {
    TPanel Panel(nullptr);
    Panel.SetBounds(0, 0, 300, 100);
    Panel.SetColor(clTeal);
    TColSel First(nullptr), Second(nullptr);
    std::vector<std::string> Log;
    for (auto [Sel, Name] : {std::pair{&First, "first"}, std::pair{&Second, "second"}}) {
        Sel->SetParent(&Panel);
        // Captured by copy, as older compilers cannot capture a structured binding.
        Sel->OnEnter = [&Log, Of = Name](TObject*) { Log.push_back(std::string("enter ") + Of); };
        Sel->OnExit = [&Log, Of = Name](TObject*) { Log.push_back(std::string("exit ") + Of); };
    }
    // A press alone moves the focus. The release ends the first click before the second selector
    // is pressed.
    First.MouseDown(mbLeft, {ssLeft}, 5, 5);
    First.MouseUp(mbLeft, {}, 5, 5);
    Second.MouseDown(mbLeft, {ssLeft}, 5, 5);
    // The old selector's exit is reported before the new one's entry, so a handler can finish with
    // one before the other begins.
    EXPECT_EQ(Log, (std::vector<std::string>{"enter first", "exit first", "enter second"}));
    EXPECT_TRUE(Second.Focused());

    const TColor Selected = Second.SelColor();
    // Following the panel changes the control's own background, Color, which is independent of the
    // selected table entry.
    Second.SetParentColor(true);
    EXPECT_EQ(Second.Color(), clTeal);
    EXPECT_EQ(Second.SelColor(), Selected) << "the background, not the selection";
}

}  // namespace
