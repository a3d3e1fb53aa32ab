// The grid readers: text tables in each of their forms and .npy arrays of each dtype, order
// and version, and the message of every malformed input.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "qtz/io/QTZ_GridFile.h"
#include "qtz/matrix/QTZ_matrix.h"
#include "tests/support/FileBytes.h"
#include "tests/support/NpyFixture.h"

namespace {

using namespace qtz;

// NaN compares unequal even to itself, so an expected value that uses it can only be matched
// through SameValues, not with == or EXPECT_EQ on the vectors.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// Equal values, NaN matching NaN.
bool SameValues(const std::vector<double>& A, const std::vector<double>& B) {
    // The sizes are compared first because the loop indexes B by A's length; a shorter B would be
    // read past its end.
    if (A.size() != B.size()) return false;
    // A plain A == B would fail on each grid with a hole, as NaN == NaN is false. Since -0.0 ==
    // 0.0 holds, a lost sign of zero passes here; the float16 test therefore checks the sign bit
    // on its own.
    for (size_t I = 0; I < A.size(); ++I)
        if (!(A[I] == B[I] || (std::isnan(A[I]) && std::isnan(B[I])))) return false;
    return true;
}

// The values as text for a failure message. The stream keeps its default of six significant
// digits, so two numbers that differ further on print alike: 18446744073709551616 shows as
// 1.84467e+19.
std::string Show(const std::vector<double>& Values) {
    std::ostringstream Out;
    for (double V : Values) Out << V << ' ';
    return Out.str();
}

// The grid a case should give. Values run row by row, first row first, and Columns comes before
// Rows, the reverse of an .npy shape: shape (2, 3) is {3, 2, ...}. X and Y default to empty, so a
// case that leaves them out also asserts that no coordinates were read.
struct TExpectedGrid {
    int Columns;
    int Rows;
    std::vector<double> Values;
    std::vector<double> X = {};
    std::vector<double> Y = {};
};

// Compares the five parts with EXPECT rather than ASSERT, so that one wrong part does not hide the
// others. Case is added to each message because the callers loop over tables, where the source
// line alone does not tell which input failed.
void ExpectGrid(const TGridData& Grid, const TExpectedGrid& Expected, const std::string& Case) {
    EXPECT_EQ(Grid.Columns, Expected.Columns) << Case;
    EXPECT_EQ(Grid.Rows, Expected.Rows) << Case;
    EXPECT_TRUE(SameValues(Grid.Values, Expected.Values))
        << Case << ": values " << Show(Grid.Values) << "; expected " << Show(Expected.Values);
    EXPECT_TRUE(SameValues(Grid.X, Expected.X)) << Case << ": X " << Show(Grid.X);
    EXPECT_TRUE(SameValues(Grid.Y, Expected.Y)) << Case << ": Y " << Show(Grid.Y);
}

// The cases are filled by position, so the order of the members matters: name, text, headers
// option, then the nested grid.
struct TTextCase {
    const char* Name;
    std::string Text;
    TGridHeaders Headers;
    TExpectedGrid Expected;
};

// Each text is read under one headers option and compared as a whole grid. A delimiter at the end
// of a line depends on the other lines: "1,2,\n3,4,\n" has it on both and gives 2 columns, while
// "1,2,\n3,4,5\n" gives 3 columns with NaN as the third value of the first row. An empty or
// textual corner makes the first row X and the first column Y when the cells beside it are
// numbers.
TEST(GridText, ReadsEachFormOfTable) {
    const TTextCase Cases[] = {
        {"comma", "1,2,3\n4,5,6\n", TGridHeaders::Auto, {3, 2, {1, 2, 3, 4, 5, 6}}},
        {"semicolon, no final line end", "1;2\n3;4", TGridHeaders::Auto, {2, 2, {1, 2, 3, 4}}},
        {"tab with both headers",
         "\t0.5\t1.5\n10\t1\t2\n20\t3\t4\n",
         TGridHeaders::Auto,
         {2, 2, {1, 2, 3, 4}, {0.5, 1.5}, {10, 20}}},
        {"text corner names the axes",
         "y\\x,-1,1\n5,7,8\n6,9,1\n",
         TGridHeaders::Auto,
         {2, 2, {7, 8, 9, 1}, {-1, 1}, {5, 6}}},
        {"runs of blanks and tabs",
         "  1  2\t 3\n4 5    6  \n",
         TGridHeaders::Auto,
         {3, 2, {1, 2, 3, 4, 5, 6}}},
        {"CR LF, byte-order mark, comments and blank lines",
         "\xEF\xBB\xBF# heights\r\n1,2\r\n\r\n   \r\n# more\r\n3,4\r\n",
         TGridHeaders::Auto,
         {2, 2, {1, 2, 3, 4}}},
        {"empty cells and nan are holes",
         "1,,3\nnan, NaN ,6\n",
         TGridHeaders::Auto,
         {3, 2, {1, NaN, 3, NaN, NaN, 6}}},
        {"quotes, signs, exponents, infinities",
         "\"1\", +2 ,-3e2\ninf,-inf,1e999\n",
         TGridHeaders::Auto,
         {3, 2, {1, 2, -300, Inf, -Inf, Inf}}},
        {"header row only asked for",
         "0,1,2\n5,6,7\n8,9,0\n",
         TGridHeaders::Row,
         {3, 2, {5, 6, 7, 8, 9, 0}, {0, 1, 2}}},
        {"header column only asked for",
         "10,1,2\n20,3,4\n",
         TGridHeaders::Column,
         {2, 2, {1, 2, 3, 4}, {}, {10, 20}}},
        {"both asked for, numeric corner ignored",
         "99,1,2\n10,3,4\n20,5,6\n",
         TGridHeaders::Both,
         {2, 2, {3, 4, 5, 6}, {1, 2}, {10, 20}}},
        {"a comma that ends every line adds no column",
         "1,2,\n3,4,\n",
         TGridHeaders::Auto,
         {2, 2, {1, 2, 3, 4}}},
        {"a comma that ends some lines is an empty cell",
         "1,2,\n3,4,5\n",
         TGridHeaders::Auto,
         {3, 2, {1, 2, NaN, 3, 4, 5}}},
        {"a tab that ends every line, with blanks after it",
         "1\t2\t \n3\t4\t\n",
         TGridHeaders::Auto,
         {2, 2, {1, 2, 3, 4}}},
        {"a semicolon that ends every line, the header's too",
         ";10;20;\n1;2;3;\n2;4;5;\n",
         TGridHeaders::Auto,
         {2, 2, {2, 3, 4, 5}, {10, 20}, {1, 2}}},
        {"a header of names is left out",
         "y,a,b\n1,2,3\n4,5,6\n",
         TGridHeaders::Auto,
         {3, 2, {1, 2, 3, 4, 5, 6}}},
    };
    for (const TTextCase& C : Cases) {
        TGridTextOptions Options;
        Options.Headers = C.Headers;
        // An error of the reader is caught for each case and reported under its name; left to
        // escape, it would end the test and the later cases would not run.
        try {
            ExpectGrid(ReadGridText(C.Text, "t.csv", Options), C.Expected, C.Name);
        } catch (const Exception& E) {
            ADD_FAILURE() << C.Name << ": " << E.what();
        }
    }
}

// The same tabs give different grids by option. Detected as tabs, "1\t\t2" has three cells, the
// middle one a hole; with a blank as the delimiter it has two.
TEST(GridText, AGivenDelimiterOverridesTheDetection) {
    // Detected, two tabs in a row enclose an empty cell; as blanks they are one separator.
    ExpectGrid(ReadGridText("1\t\t2\n3\t4\t5\n", "t.txt"), {3, 2, {1, NaN, 2, 3, 4, 5}},
               "detected tab");
    TGridTextOptions Options;
    Options.Delimiter = ' ';
    ExpectGrid(ReadGridText("1\t\t2\n3 4\n", "t.txt", Options), {2, 2, {1, 2, 3, 4}},
               "given blanks");
    // Only the delimiter changes, the rest of Options stays as it was. The blanks around the comma
    // in "1 , 2" belong to no cell, so the values are 1 and 2.
    Options.Delimiter = ',';
    ExpectGrid(ReadGridText("1 , 2\n3,4\n", "t.txt", Options), {2, 2, {1, 2, 3, 4}}, "given comma");
}

// A malformed text and where its fault lies. Line and Column count from 1; 0, 0 marks a fault of
// the file as a whole, whose message then has no place after the file's name.
struct TErrorCase {
    const char* Name;
    std::string Text;
    TGridHeaders Headers;
    std::string Message;
    int Line;
    int Column;
};

// The column is that of the cell's first character after any blanks: in "3, 4.5.6" it is 4. Where
// something is lacking, it is one past the end of the line: "4,5" under three columns gives 4, and
// the header ",1,2" without data gives 5. A row's count leaves out its header cell, so "5,3" under
// ",1,2" has 1 value where 2 were expected.
TEST(GridText, MalformedTextNamesThePlaceAndWhatWasExpected) {
    const TErrorCase Cases[] = {
        {"empty", "", TGridHeaders::Auto, "d.csv: expected a grid of numbers, found an empty file",
         0, 0},
        {"only comments and blanks", "# nothing\n\n  \n", TGridHeaders::Auto,
         "d.csv: expected a grid of numbers, found an empty file", 0, 0},
        {"a word", "1,2\n3,abc\n", TGridHeaders::Auto,
         "d.csv:2:3: expected a number, found \"abc\"", 2, 3},
        {"a number followed by more", "1,2\n3, 4.5.6\n", TGridHeaders::Auto,
         "d.csv:2:4: expected a number, found \"4.5.6\"", 2, 4},
        {"a short row", "1,2,3\n4,5\n", TGridHeaders::Auto,
         "d.csv:2:4: expected 3 values as in the lines before, found only 2", 2, 4},
        {"a long row", "1,2\n3,4,5\n", TGridHeaders::Auto,
         "d.csv:2:5: expected 2 values as in the lines before, found more", 2, 5},
        {"a row shorter than the header", ",1,2\n5,3\n", TGridHeaders::Auto,
         "d.csv:2:4: expected 2 values as in the lines before, found only 1", 2, 4},
        {"a header without data", ",1,2\n# none\n", TGridHeaders::Auto,
         "d.csv:1:5: expected a line of values after the header row, found the end of the file", 1,
         5},
        {"a header of names over one row", "y,a,b\n1,2,3\n", TGridHeaders::Auto,
         "d.csv: expected at least 2 columns and 2 rows to draw a surface, found 3 columns and 1 "
         "row",
         0, 0},
        {"coordinates that turn into names", ",1,b\n5,2,3\n", TGridHeaders::Auto,
         "d.csv:1:4: expected a number for an X coordinate, found \"b\"", 1, 4},
        {"an empty Y coordinate", ",1,2\n,3,4\n", TGridHeaders::Auto,
         "d.csv:2:1: expected a number for a Y coordinate, found an empty cell", 2, 1},
        {"a NaN X coordinate", ",1,nan\n5,3,4\n", TGridHeaders::Auto,
         "d.csv:1:4: expected a number for an X coordinate, found \"nan\"", 1, 4},
        {"a header row of the corner only", "x\n1\n", TGridHeaders::Both,
         "d.csv:1:2: expected the X coordinates of the columns after the corner cell, found the "
         "end of the line",
         1, 2},
        {"no headers asked for, yet a word", "y\\x,1\n2,3\n", TGridHeaders::None,
         "d.csv:1:1: expected a number, found \"y\\x\"; --headers row reads the first line as a "
         "header",
         1, 1},
        {"a single value", "42\n", TGridHeaders::Auto,
         "d.csv: expected at least 2 columns and 2 rows to draw a surface, found 1 column and 1 "
         "row",
         0, 0},
        {"one row", "1,2,3\n", TGridHeaders::Auto,
         "d.csv: expected at least 2 columns and 2 rows to draw a surface, found 3 columns and 1 "
         "row",
         0, 0},
        {"one column", "1\n2\n3\n", TGridHeaders::Auto,
         "d.csv: expected at least 2 columns and 2 rows to draw a surface, found 1 column and 3 "
         "rows",
         0, 0},
        {"one row under headers", ",1,2\n5,7,8\n", TGridHeaders::Auto,
         "d.csv: expected at least 2 columns and 2 rows to draw a surface, found 2 columns and 1 "
         "row",
         0, 0},
        {"holes only", "nan,\n,nan\n", TGridHeaders::Auto,
         "d.csv: expected a finite value to draw, found 2 columns and 2 rows of holes and "
         "infinities only",
         0, 0},
        {"infinities only", "inf,-inf\n1e999,nan\n", TGridHeaders::Auto,
         "d.csv: expected a finite value to draw, found 2 columns and 2 rows of holes and "
         "infinities only",
         0, 0},
        {"a long word is cut short", "1," + std::string(100, 'z') + "\n", TGridHeaders::Auto,
         "d.csv:1:3: expected a number, found \"" + std::string(40, 'z') + "...\"", 1, 3},
    };
    for (const TErrorCase& C : Cases) {
        TGridTextOptions Options;
        Options.Headers = C.Headers;
        // The failure after the call is reached only when the reader accepts the malformed text.
        // An exception of an unrelated type is not caught here and fails the test by itself.
        try {
            ReadGridText(C.Text, "d.csv", Options);
            ADD_FAILURE() << C.Name << ": read without an error";
        } catch (const EGridFileError& E) {
            // Message() holds the complete line with file and place, while the three getters give
            // the same facts apart. Both are checked, since a caller may use either one.
            EXPECT_EQ(E.Message(), C.Message) << C.Name;
            EXPECT_EQ(E.FileName(), "d.csv") << C.Name;
            EXPECT_EQ(E.Line(), C.Line) << C.Name;
            EXPECT_EQ(E.Column(), C.Column) << C.Name;
        }
    }
}

// Like TTextCase, but with the complete options, as these cases also vary the decimal sign and the
// words for holes.
struct TToolCase {
    const char* Name;
    std::string Text;
    TGridTextOptions Options;
    TExpectedGrid Expected;
};

// Files as R, pandas, numpy's savetxt and spreadsheets write them.
TEST(GridText, ReadsTheFilesOfEachTool) {
    // Default options leave the delimiter, decimal sign and headers to the reader. In the
    // write.csv2 case the semicolons separate, so \"1,5\" is 1.5; the empty corner makes the first
    // column Y {1, 2}; and the names V1 and V2 are left out, so X stays empty.
    const TGridTextOptions Auto;
    TGridTextOptions Comma;
    Comma.Decimal = TGridDecimal::Comma;
    TGridTextOptions Point;
    Point.Decimal = TGridDecimal::Point;
    // A list given in Missing takes the place of the default one and does not add to it: with
    // {"?"} the cell "?" is a hole, but "NA" is an error, as the next test shows. The word nan
    // stays a hole under either list.
    TGridTextOptions Question;
    Question.Missing = {"?"};
    // Needed for a first row of plain numbers: "0,1,2" over data is read as data under Auto and
    // becomes X {0, 1, 2} only when a header row is asked for.
    TGridTextOptions Rows;
    Rows.Headers = TGridHeaders::Row;
    // Several cases show that the first line alone cannot settle the format. In "1\t2\n3\t4,5\n"
    // nothing before the last cell shows that the comma is a decimal sign, yet the grid must hold
    // 4.5. In "1\t2\t3\n7  8\t9.25\n" the first line has tabs only, yet the blanks of the second
    // separate 7 from 8.
    const TToolCase Cases[] = {
        {"R write.csv: quoted names, quoted row numbers, NA",
         "\"\",\"V1\",\"V2\",\"V3\"\n\"1\",1.5,2,NA\n\"2\",3,4,5\n",
         Auto,
         {3, 2, {1.5, 2, NaN, 3, 4, 5}, {}, {1, 2}}},
        {"R write.csv with row names",
         "\"\",\"a\",\"b\"\n\"r1\",1,2\n\"r2\",3,4\n",
         Auto,
         {2, 2, {1, 2, 3, 4}}},
        {"R write.csv2: semicolons and decimal commas",
         "\"\";\"V1\";\"V2\"\n\"1\";1,5;-2,25\n\"2\";NA;4\n",
         Auto,
         {2, 2, {1.5, -2.25, NaN, 4}, {}, {1, 2}}},
        {"pandas to_csv with its index and NaN as empty",
         ",a,b\n0,1.5,\n1,,4.5\n",
         Auto,
         {2, 2, {1.5, NaN, NaN, 4.5}, {}, {0, 1}}},
        {"pandas to_csv without an index",
         "height,width,depth\n1,2,3\n4,5,6\n",
         Auto,
         {3, 2, {1, 2, 3, 4, 5, 6}}},
        {"pandas to_csv without an index, headers=row",
         "0,1,2\n5,6,7\n8,9,1\n",
         Rows,
         {3, 2, {5, 6, 7, 8, 9, 1}, {0, 1, 2}}},
        {"numpy savetxt with blanks",
         "1.000000000000000000e+00 2.5e-01\n3 4\n",
         Auto,
         {2, 2, {1, 0.25, 3, 4}}},
        {"runs of blanks and tabs are one separator",
         "7  8\t9.25\n1 \t 2 3\n",
         Auto,
         {3, 2, {7, 8, 9.25, 1, 2, 3}}},
        {"blanks and tabs, the first line of tabs alone",
         "1\t2\t3\n7  8\t9.25\n",
         Auto,
         {3, 2, {1, 2, 3, 7, 8, 9.25}}},
        {"tabs with a decimal comma on a later line",
         "1\t2\n3\t4,5\n",
         Auto,
         {2, 2, {1, 2, 3, 4.5}}},
        {"a spreadsheet's semicolons, decimal commas and names",
         ";H\xC3\xB6he;Breite\nA;1,5;2\nB;3;4,75\n",
         Auto,
         {2, 2, {1.5, 2, 3, 4.75}}},
        {"tabs and decimal commas decided on a later line",
         "1\t2\n0,5\t3,25\n",
         Auto,
         {2, 2, {1, 2, 0.5, 3.25}}},
        {"decimal commas asked for", "1,5;2\n3;4,5\n", Comma, {2, 2, {1.5, 2, 3, 4.5}}},
        {"decimal commas asked for, quoted in a comma file",
         "\"1,5\",2\n3,\"4,5\"\n",
         Comma,
         {2, 2, {1.5, 2, 3, 4.5}}},
        {"points where commas were asked for", "1.5;2\n3;4\n", Comma, {2, 2, {1.5, 2, 3, 4}}},
        {"RFC 4180: quoted cells with delimiters and quotes",
         "\"a, \"\"x\"\"\",\"b;c\"\n\"1\", \"2\" \n3,4\n",
         Auto,
         {2, 2, {1, 2, 3, 4}}},
        {"row names with quotes in them",
         "\"\",a,b\n\"r \"\"1\"\"\",1,2\n\"r2\",3,4\n",
         Auto,
         {2, 2, {1, 2, 3, 4}}},
        {"column names with quotes in them, and no row names",
         "\"h \"\"m\"\"\",\"w\"\n1,2\n3,4\n",
         Auto,
         {2, 2, {1, 2, 3, 4}}},
        {"quoted cells in a blank-separated file",
         "\"x y\" \"z\"\n1 2\n3 4\n",
         Auto,
         {2, 2, {1, 2, 3, 4}}},
        {"each default hole",
         "1,NA,3,N/A\nnull,NULL,-,nan\nNaN,,-1,\"NA\"\n",
         Auto,
         {4, 3, {1, NaN, 3, NaN, NaN, NaN, NaN, NaN, NaN, NaN, -1, NaN}}},
        {"a list of holes of one's own", "1,?\n?,4\n", Question, {2, 2, {1, NaN, NaN, 4}}},
        {"nan stays a hole whatever the list", "1,nan\n3,4\n", Question, {2, 2, {1, NaN, 3, 4}}},
    };
    for (const TToolCase& C : Cases) {
        try {
            ExpectGrid(ReadGridText(C.Text, "t.csv", C.Options), C.Expected, C.Name);
        } catch (const Exception& E) {
            ADD_FAILURE() << C.Name << ": " << E.what();
        }
    }
}

// TErrorCase with the complete options, since the hint at the end of a message depends on which
// option was given.
struct TToolErrorCase {
    const char* Name;
    std::string Text;
    TGridTextOptions Options;
    std::string Message;
    int Line;
    int Column;
};

// What the message says where an option would read the file, and how it shows odd bytes.
TEST(GridText, MessagesQuoteTheTextAndNameTheOptionThatWouldReadIt) {
    // With nothing asked for, a comma file keeps the comma as its delimiter, so the quoted cell
    // "2,5" is no number and the message points to the decimal option instead.
    const TGridTextOptions Auto;
    TGridTextOptions Point;
    Point.Decimal = TGridDecimal::Point;
    // This list holds neither the empty cell nor NA, so both are errors here. Only the empty
    // cell's message carries a hint.
    TGridTextOptions Question;
    Question.Missing = {"?"};
    // Three header options, each of which leaves some names where numbers are expected. The hint
    // names the option that also covers the names: from Row or Column it is both, from None it is
    // column or row, according to where the word stands.
    TGridTextOptions Rows, NoHeaders, Columns;
    Rows.Headers = TGridHeaders::Row;
    NoHeaders.Headers = TGridHeaders::None;
    Columns.Headers = TGridHeaders::Column;
    // Texts with zero bytes are built with an explicit length, as a C string would end at the
    // first zero. Their literals are split after \xFE because a hex escape would swallow the digit
    // that follows. Byte offsets count from 0 and include the mark: in FF FE 31 00 2C the odd byte
    // is number 4. The UTF-32 mark FF FE 00 00 begins with that of UTF-16, yet must be reported as
    // UTF-32.
    const TToolErrorCase Cases[] = {
        {"a quoted decimal comma in a comma file", "1,\"2,5\",3\n4,5,6\n", Auto,
         "d.csv:1:3: expected a number, found \"2,5\"; --decimal comma reads it as 2.5", 1, 3},
        {"decimal commas where points were asked for", "1;2,5\n3;4\n", Point,
         "d.csv:1:3: expected a number, found \"2,5\"; --decimal comma reads it as 2.5", 1, 3},
        {"an empty cell that is no hole", "1,\n3,4\n", Question,
         "d.csv:1:3: expected a number, found an empty cell; a --missing list with \"\" reads it "
         "as a hole",
         1, 3},
        {"a default hole that the list left out", "1,NA\n3,4\n", Question,
         "d.csv:1:3: expected a number, found \"NA\"", 1, 3},
        {"names in the first column, a header row asked for", "x,1,2\na,3,4\nb,5,6\n", Rows,
         "d.csv:2:1: expected a number, found \"a\"; --headers both reads the first cell of each "
         "line as a header",
         2, 1},
        {"names in the first column, no headers asked for", "1,2\na,3\n", NoHeaders,
         "d.csv:2:1: expected a number, found \"a\"; --headers column reads the first cell of "
         "each line as a header",
         2, 1},
        {"a header row of names, a header column asked for", "x,a,b\n1,3,4\n", Columns,
         "d.csv:1:3: expected a number, found \"a\"; --headers both reads the first line as a "
         "header",
         1, 3},
        {"a quote the line ends in", "1;\"2\n3;4\n", Auto,
         "d.csv:1:3: expected the closing quote of the cell on its line, found the end of the "
         "line: a quoted cell that holds a line break is not read",
         1, 3},
        {"text after a closing quote", "1,\"2\"x\n3,4\n", Auto,
         "d.csv:1:3: expected a number, found \"\"2\"x\"", 1, 3},
        {"control and stray bytes are escaped", std::string("1,2\n3,\x01\xFF\t\n", 10), Auto,
         "d.csv:2:3: expected a number, found \"\\x01\\xff\"", 2, 3},
        {"UTF-8 letters are shown as they are", "1,2\n3,H\xC3\xB6he\n", Auto,
         "d.csv:2:3: expected a number, found \"H\xC3\xB6he\"", 2, 3},
        {"a long cell of odd bytes is cut", "1,2\n3," + std::string(60, '\x7F') + "\n", Auto,
         "d.csv:2:3: expected a number, found \"" +
             [] {
                 // The limit of 40 characters applies to the text as shown, not to the cell's
                 // bytes. Each 0x7F byte is shown as four characters, so 10 of the 60 bytes fit
                 // before the dots.
                 std::string S;
                 for (int I = 0; I < 10; ++I) S += "\\x7f";
                 return S;
             }() +
             "...\"",
         2, 3},
        {"UTF-16 cut in the middle of a unit",
         std::string("\xFF\xFE"
                     "1\0,",
                     5),
         Auto,
         "d.csv: byte 4: expected UTF-16 text after its byte-order mark, found an odd byte at the "
         "end; save the file as UTF-8",
         0, 0},
        {"UTF-16 with a lone surrogate",
         std::string("\xFF\xFE"
                     "1\0\x00\xD8",
                     6),
         Auto,
         "d.csv: byte 4: expected UTF-16 text after its byte-order mark, found a lone surrogate; "
         "save the file as UTF-8",
         0, 0},
        {"UTF-32",
         std::string("\xFF\xFE\0\0"
                     "1\0\0\0",
                     8),
         Auto,
         "d.csv: byte 0: found the byte-order mark of UTF-32, which is not read; save the file as "
         "UTF-8",
         0, 0},
    };
    // The file name is not checked apart here, as it already begins each expected message.
    for (const TToolErrorCase& C : Cases) {
        try {
            ReadGridText(C.Text, "d.csv", C.Options);
            ADD_FAILURE() << C.Name << ": read without an error";
        } catch (const EGridFileError& E) {
            EXPECT_EQ(E.Message(), C.Message) << C.Name;
            EXPECT_EQ(E.Line(), C.Line) << C.Name;
            EXPECT_EQ(E.Column(), C.Column) << C.Name;
        }
    }
}

// "1,2\n3,4\n" as UTF-16 with its byte-order mark, little- or big-endian.
std::string Utf16(const std::string& Ascii, bool Big) {
    // The mark is U+FEFF in the byte order of the text: FE FF for big-endian, FF FE for
    // little-endian.
    std::string Out = Big ? "\xFE\xFF" : "\xFF\xFE";
    // Each character becomes a two-byte unit whose high byte is zero: "1" (0x31) is 00 31
    // big-endian and 31 00 little-endian. This holds for ASCII only; the bytes of a UTF-8 letter
    // would each turn into a character of their own.
    for (char C : Ascii) {
        Out += Big ? '\0' : C;
        Out += Big ? C : '\0';
    }
    return Out;
}

// Five of these texts differ in more than their encoding, but each must give the same 2 x 2 grid.
// Bytes that are no UTF-8 are accepted inside a comment, and FF FE after the first line is part of
// the comment there, not a byte-order mark.
TEST(GridText, ReadsEachEncodingSpreadsheetsAndEditorsSave) {
    const struct {
        const char* Name;
        std::string Text;
    } Cases[] = {
        {"UTF-8", "1,2\n3,4\n"},
        {"UTF-8 with a byte-order mark",
         "\xEF\xBB\xBF"
         "1,2\n3,4\n"},
        {"UTF-16 little-endian", Utf16("1,2\r\n3,4\r\n", false)},
        {"UTF-16 big-endian", Utf16("1,2\n3,4\n", true)},
        {"Latin-1 in a comment", "# H\xF6he in m\xB2\n1,2\n3,4\n"},
        {"stray bytes in a comment after data", "1,2\n#\xFF\xFE\x80\n3,4\n"},
    };
    for (const auto& C : Cases) {
        try {
            ExpectGrid(ReadGridText(C.Text, "e.csv"), {2, 2, {1, 2, 3, 4}}, C.Name);
        } catch (const Exception& E) {
            ADD_FAILURE() << C.Name << ": " << E.what();
        }
    }
    // UTF-16 names in a header are left out as UTF-8 ones are.
    ExpectGrid(ReadGridText(Utf16(",x,y\n0,1,2\n1,3,4\n", false), "e.csv"),
               {2, 2, {1, 2, 3, 4}, {}, {0, 1}}, "UTF-16 header of names");
}

// The note needs three things: headers left to Auto, a first row that counts by one from 0 or 1,
// and a later row that does not step by one. So "0,1,2" over "5,6,7" and "8,9,1" is noted because
// of the 1 after 9, while "1,2\n3,4\n" is not, as it may well be a plane. The line number in a
// note counts comment lines, hence n.csv:2 after "# grid".
TEST(GridText, AFirstRowOfColumnNumbersIsDataWithANote) {
    const struct {
        const char* Name;
        std::string Text;
        TGridHeaders Headers;
        std::vector<std::string> Notes;
    } Cases[] = {
        {"from 0, as pandas writes",
         "0,1,2\n5,6,7\n8,9,1\n",
         TGridHeaders::Auto,
         {"n.csv:1: the first row holds the column numbers 0 to 2 and is read as data; "
          "--headers row reads it as X coordinates"}},
        {"from 1, after a comment",
         "# grid\n1,2\n0.5,0.25\n",
         TGridHeaders::Auto,
         {"n.csv:2: the first row holds the column numbers 1 to 2 and is read as data; "
          "--headers row reads it as X coordinates"}},
        {"like the rows below", "0,1,2\n0,1,2\n", TGridHeaders::Auto, {}},
        {"not by one", "0,2,4\n5,6,7\n", TGridHeaders::Auto, {}},
        {"from 2", "2,3,4\n5,6,9\n", TGridHeaders::Auto, {}},
        {"no headers asked for", "0,1,2\n5,6,7\n", TGridHeaders::None, {}},
        {"a plane, every row stepping by one", "1,2\n3,4\n", TGridHeaders::Auto, {}},
        {"rows stepping by one, then one that does not",
         "0,1,2\n3,4,5\n1,1,1\n",
         TGridHeaders::Auto,
         {"n.csv:1: the first row holds the column numbers 0 to 2 and is read as data; "
          "--headers row reads it as X coordinates"}},
    };
    for (const auto& C : Cases) {
        TGridTextOptions Options;
        Options.Headers = C.Headers;
        // A fresh list for each case, which the callback fills by reference; one shared by the
        // loop would carry notes over into the next case.
        std::vector<std::string> Notes;
        Options.OnNote = [&](const std::string& Note) { Notes.push_back(Note); };
        const TGridData Grid = ReadGridText(C.Text, "n.csv", Options);
        // The note only informs: the counting row must still be among the values, and X must stay
        // empty.
        EXPECT_TRUE(Grid.X.empty()) << C.Name << ": the row is data";
        // The complete lists are compared, so a note too many fails just as a missing one does.
        EXPECT_EQ(Notes, C.Notes) << C.Name;
    }
}

// Under a row of names the first column becomes Y only if headers are Auto, it counts 0, 1, 2 and
// so on, and at least two columns stand beside it. "idx,a,b\n0,1.5,2.5\n1,3,4\n" gives 2 columns
// with Y {0, 1} and a note. "n,a\n0,1.5\n1,3\n" keeps both columns as data; taking the first away
// would leave one, too few for a surface.
TEST(GridText, ACountingFirstColumnUnderARowOfNamesIsTheRowHeader) {
    const struct {
        const char* Name;
        std::string Text;
        TGridHeaders Headers;
        TExpectedGrid Expected;
        std::vector<std::string> Notes;
    } Cases[] = {
        {"pandas' named index",
         "idx,a,b\n0,1.5,2.5\n1,3,4\n",
         TGridHeaders::Auto,
         {2, 2, {1.5, 2.5, 3, 4}, {}, {0, 1}},
         {"i.csv:2: the first column, \"idx\", holds the row numbers 0 to 1 and is read as Y "
          "coordinates; --headers row reads it as data"}},
        {"quoted, after a comment",
         "# frame\n\"i\",\"a\",\"b\"\n0,1,2\n1,3,4\n2,5,6\n",
         TGridHeaders::Auto,
         {2, 3, {1, 2, 3, 4, 5, 6}, {}, {0, 1, 2}},
         {"i.csv:3: the first column, \"i\", holds the row numbers 0 to 2 and is read as Y "
          "coordinates; --headers row reads it as data"}},
        {"a header row asked for keeps it as data",
         "idx,a,b\n0,1.5,2.5\n1,3,4\n",
         TGridHeaders::Row,
         {3, 2, {0, 1.5, 2.5, 1, 3, 4}},
         {}},
        {"counting from 1",
         "n,a,b\n1,1.5,2.5\n2,3,4\n",
         TGridHeaders::Auto,
         {3, 2, {1, 1.5, 2.5, 2, 3, 4}},
         {}},
        {"not counting",
         "n,a,b\n0,1.5,2.5\n2,3,4\n",
         TGridHeaders::Auto,
         {3, 2, {0, 1.5, 2.5, 2, 3, 4}},
         {}},
        {"one column beside it",
         "n,a\n0,1.5\n1,3\n",
         TGridHeaders::Auto,
         {2, 2, {0, 1.5, 1, 3}},
         {}},
        {"numbers over it",
         ",1,2\n0,1.5,2.5\n1,3,4\n",
         TGridHeaders::Auto,
         {2, 2, {1.5, 2.5, 3, 4}, {1, 2}, {0, 1}},
         {}},
    };
    for (const auto& C : Cases) {
        TGridTextOptions Options;
        Options.Headers = C.Headers;
        std::vector<std::string> Notes;
        Options.OnNote = [&](const std::string& Note) { Notes.push_back(Note); };
        try {
            ExpectGrid(ReadGridText(C.Text, "i.csv", Options), C.Expected, C.Name);
        } catch (const Exception& E) {
            ADD_FAILURE() << C.Name << ": " << E.what();
        }
        // Checked after the try, so it also holds for the cases that must give no note, such as
        // the empty corner, where the first column is a header without any doubt.
        EXPECT_EQ(Notes, C.Notes) << C.Name;
    }
}

// The bytes of a fixture of tests/data/io.
std::string Fixture(const std::string& Name) {
    // QTZ_IO_DATA is a macro that this file does not define, so the build has to supply the folder
    // as a string.
    std::string Bytes = FileBytes(std::string(QTZ_IO_DATA) + "/" + Name);
    // Names the fixture that came back empty; the test would otherwise show only the reader's
    // complaint about empty input. It has to be an EXPECT, because the ASSERT macros return
    // without a value and do not compile in a function that returns a string.
    EXPECT_FALSE(Bytes.empty()) << Name;
    return Bytes;
}

// The files numpy's savetxt, R, pandas and spreadsheets write (tests/data/io/make_text.py),
// each with the grid read or the message, and the notes.
TEST(GridText, ReadsTheFixturesOfEachToolByTheRules) {
    // For pandas_decimal_comma.csv, which is in the table twice: with default options it must fail
    // with a hint at this option, and with the option it must give the grid.
    TGridTextOptions Comma;
    Comma.Decimal = TGridDecimal::Comma;
    // One table for both outcomes: an empty Message means that the file must be read and give
    // Expected, any other that it must fail, and Expected is then not looked at.
    const struct {
        const char* File;
        TGridTextOptions Options;
        TExpectedGrid Expected;  // when Message is empty
        std::string Message;     // after the file's name
        std::vector<std::string> Notes = {};
    } Cases[] = {
        {"savetxt.txt", {}, {3, 2, {1.5, 2.5, 3.5, 4, 5, 6}}, ""},
        {"savetxt_header.csv", {}, {3, 2, {1.5, 2.5, 3.5, 4, 5, 6}}, ""},
        {"savetxt_comment.csv", {}, {3, 2, {1.5, 2.5, 3.5, 4, 5, 6}}, ""},
        {"savetxt_tab.tsv", {}, {3, 2, {1.5, 2.5, 3.5, 4, 5, 6}}, ""},
        {"savetxt_trailing.csv", {}, {3, 2, {1.5, 2.5, 3.5, 4, 5, 6}}, ""},
        {"savetxt_row.csv",
         {},
         {},
         ": expected at least 2 columns and 2 rows to draw a surface, "
         "found 3 columns and 1 row"},
        {"savetxt_vector.txt",
         {},
         {},
         ": expected at least 2 columns and 2 rows to draw a "
         "surface, found 1 column and 3 rows"},
        {"r_write_csv.csv", {}, {3, 2, {1.5, 2, NaN, 3, 4, 5}, {}, {1, 2}}, ""},
        {"r_write_csv2.csv", {}, {2, 2, {1.5, -2.25, NaN, 4}, {}, {1, 2}}, ""},
        {"r_row_names.csv", {}, {2, 2, {1, 2, 3, 4}}, ""},
        {"r_line_break.csv",
         {},
         {},
         ":1:4: expected the closing quote of the cell on its line, found the end of the line: a "
         "quoted cell that holds a line break is not read"},
        {"pandas_index.csv", {}, {2, 2, {1.5, NaN, NaN, 4.5}, {}, {0, 1}}, ""},
        {"pandas_named_index.csv",
         {},
         {2, 3, {1.5, 2.5, 3, 4, 5, 6}, {}, {0, 1, 2}},
         "",
         {"pandas_named_index.csv:2: the first column, \"idx\", holds the row numbers 0 to 2 and "
          "is read as Y coordinates; --headers row reads it as data"}},
        {"pandas_no_index.csv", {}, {3, 2, {1.5, 2.5, 3.5, 4, 5, 6}}, ""},
        {"pandas_column_numbers.csv",
         {},
         {3, 3, {0, 1, 2, 0.5, 1.5, 2.5, 3, 4, 5.5}},
         "",
         {"pandas_column_numbers.csv:1: the first row holds the column numbers 0 to 2 and is "
          "read as data; --headers row reads it as X coordinates"}},
        {"pandas_semicolon.csv", {}, {2, 2, {1.5, NaN, 2.25, 3}, {}, {0, 1}}, ""},
        {"pandas_decimal_comma.csv",
         {},
         {},
         ":2:3: expected a number, found \"1,5\"; --decimal comma reads it as 1.5"},
        {"pandas_decimal_comma.csv", Comma, {2, 2, {1.5, 2, 3.25, 4}, {}, {0, 1}}, ""},
        {"spreadsheet_utf16.txt", {}, {2, 2, {0.5, 1.5, 2, 3}, {1, 2}, {10, 20}}, ""},
        {"spreadsheet_semicolon.csv", {}, {2, 2, {0.5, 1.5, 2, 3}, {1, 2}}, ""},
        {"missing_words.csv", {}, {3, 3, {1, NaN, 3, NaN, NaN, 6, NaN, NaN, 9}}, ""},
        {"aligned.dat", {}, {3, 2, {7, 8, 9.25, 1, 2, 3}}, ""},
    };
    for (const auto& C : Cases) {
        // A copy, as the case is const and the callback has to be set on the options for this run.
        TGridTextOptions Options = C.Options;
        std::vector<std::string> Notes;
        Options.OnNote = [&](const std::string& Note) { Notes.push_back(Note); };
        try {
            const TGridData Grid = ReadGridText(Fixture(C.File), C.File, Options);
            // Reached only after a successful read, so it fails just when the case expected a
            // message. The catch covers the reverse: an error in a case without one differs from
            // the bare file name it is compared with.
            EXPECT_EQ(C.Message, "") << C.File << ": read";
            ExpectGrid(Grid, C.Expected, C.File);
        } catch (const EGridFileError& E) {
            EXPECT_EQ(E.Message(), C.File + C.Message) << C.File;
        }
        // Checked after either outcome, so a file that is refused must not have left a note before
        // its error.
        EXPECT_EQ(Notes, C.Notes) << C.File;
    }
}

// The 50000 lines make 577780 bytes, enough for the reader to report several times.
TEST(GridText, ProgressRisesToTheEnd) {
    std::string Text;
    for (int I = 0; I < 50000; ++I) Text += std::to_string(I) + "," + std::to_string(I) + "\n";
    std::vector<double> Reports;
    TGridTextOptions Options;
    Options.OnProgress = [&](double Fraction) { Reports.push_back(Fraction); };
    ReadGridText(Text, "p.csv", Options);
    // This has to be an ASSERT: front() and back() below are undefined on an empty vector.
    ASSERT_GE(Reports.size(), 3u);
    // Each report must be greater than the last, so a repeated fraction fails too. The last one is
    // only held to at most 1 and need not be 1 itself.
    for (size_t I = 1; I < Reports.size(); ++I) EXPECT_GT(Reports[I], Reports[I - 1]);
    EXPECT_GT(Reports.front(), 0);
    EXPECT_LE(Reports.back(), 1);
}

// The stop is requested from within the second progress report, a fixed point of the read, and not
// by a timer. The text has a single column, which a read that went on to the end would refuse as
// no surface, so the error caught also shows that the read broke off earlier.
TEST(GridText, AStopRequestEndsTheReadAtItsNextStep) {
    std::string Text;
    for (int I = 0; I < 50000; ++I) Text += std::to_string(I) + "\n";
    std::stop_source Source;
    TGridTextOptions Options;
    Options.Stop = Source.get_token();
    int Reports = 0;
    Options.OnProgress = [&](double) {
        if (++Reports == 2) Source.request_stop();
    };
    try {
        ReadGridText(Text, "p.csv", Options);
        ADD_FAILURE() << "a stopped read ended";
    } catch (const EGridReadCancelled& E) {
        EXPECT_EQ(E.Message(), "p.csv: reading cancelled");
        // Still 2: after the request no further progress may be reported.
        EXPECT_EQ(Reports, 2);
    }
}

// Without coordinates the range is that of the 1-based indices, so 3 columns give 1 to 3. Heights
// use the finite values only, and a range with no extent is widened: {NaN, -Inf, 4} leaves 4 and
// gives 3 to 5, while 1e9 gives 1000 to either side. With no finite value the result is -1 to 1.
// Index ranges are not widened: one column gives 1 to 1.
TEST(GridRanges, CoordinatesFromHeadersElseIndicesAndHeightsFromFiniteValues) {
    const double Inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* Name;
        TGridData Grid;
        TGridRange X, Y, Z;
    } Cases[] = {
        {"indices", {3, 2, {1, 2, 3, 4, 5, 6}, {}, {}}, {1, 3}, {1, 2}, {1, 6}},
        {"headers", {2, 2, {0, -1, 2, 1}, {10, 20}, {-5, 5}}, {10, 20}, {-5, 5}, {-1, 2}},
        {"holes and infinities", {3, 1, {NAN, -Inf, 4}, {}, {}}, {1, 3}, {1, 1}, {3, 5}},
        {"flat", {1, 1, {1e9}, {}, {}}, {1, 1}, {1, 1}, {1e9 - 1000, 1e9 + 1000}},
        {"all holes", {2, 1, {NAN, NAN}, {}, {}}, {1, 2}, {1, 1}, {-1, 1}},
    };
    for (const auto& C : Cases) {
        const TGridRange X = ColumnRange(C.Grid), Y = RowRange(C.Grid), Z = HeightRange(C.Grid);
        EXPECT_EQ(X.Low, C.X.Low) << C.Name;
        EXPECT_EQ(X.High, C.X.High) << C.Name;
        EXPECT_EQ(Y.Low, C.Y.Low) << C.Name;
        EXPECT_EQ(Y.High, C.Y.High) << C.Name;
        EXPECT_EQ(Z.Low, C.Z.Low) << C.Name;
        EXPECT_EQ(Z.High, C.Z.High) << C.Name;
    }
}

// The 2 x 3 grid 1 2 3 / 4 5 -6 (6 for the unsigned) in each dtype, byte order and element
// order, as numpy's save writes them.
TEST(GridNpy, ReadsEachDtypeByteOrderAndLayout) {
    // The first character of the descriptor is the byte order: < little-endian, > big-endian, and
    // | where a single byte has none.
    for (const char* Descr : {"<f4", ">f4", "<f8", ">f8", "|i1", "<i2", ">i2", "<i4", ">i4", "<i8",
                              ">i8", "|u1", "<u2", ">u2", "<u4", ">u4", "<u8", ">u8"}) {
        // The second character is the kind. An unsigned type cannot hold -6, so its grid ends in
        // 6; the signed and float types keep the minus sign to prove that it is read.
        const double Last = Descr[1] == 'u' ? 6 : -6;
        const TExpectedGrid Expected{3, 2, {1, 2, 3, 4, 5, Last}};
        // The shape gives rows before columns, so (2, 3) must come out as 3 columns and 2 rows.
        TNpyArray C{Descr, false, "(2, 3)", {1, 2, 3, 4, 5, Last}};
        ExpectGrid(ReadGridNpy(NpyBytes(C), "g.npy"), Expected, std::string(Descr) + " C order");
        // Fortran order stores column after column: 1 4, then 2 5, then 3 and the last value. The
        // reader has to bring this into the same row order as the C array, so both are compared
        // with one expected grid.
        TNpyArray F{Descr, true, "(2, 3)", {1, 4, 2, 5, 3, Last}};
        ExpectGrid(ReadGridNpy(NpyBytes(F), "g.npy"), Expected,
                   std::string(Descr) + " Fortran order");
    }
}

// The values sit at the ends of each type's range, where a wrong width or sign shows. In >u2 the
// pair 256 and 1 does the same for the byte order: with swapped bytes each would read as the
// other.
TEST(GridNpy, ReadsTheLimitsOfEachIntegerAndBools) {
    const struct {
        const char* Descr;
        std::vector<double> Values;
    } Cases[] = {
        {"|i1", {-128, 127, 0, -1}},
        {">i2", {-32768, 32767, 0, -1}},
        {"<i4", {-2147483648.0, 2147483647, 0, -1}},
        {"<u4", {0, 4294967295.0, 1, 2}},
        {">u2", {0, 65535, 256, 1}},
        {"|u1", {0, 255, 128, 1}},
        {"|b1", {0, 1, 1, 0}},
    };
    for (const auto& C : Cases)
        ExpectGrid(ReadGridNpy(NpyBytes({C.Descr, false, "(2, 2)", C.Values}), "l.npy"),
                   {2, 2, C.Values}, C.Descr);
    // uint64 and int64 beyond 2^53 round to the nearest double.
    std::string Wide =
        NpyHeaderBytes("{'descr': '<u8', 'fortran_order': False, 'shape': (2, 2), }", 1);
    // The bytes are written here one by one, lowest first, because the fixture's elements are
    // doubles and cannot hold 2^64 - 1. Shifting gives little-endian bytes on any host. Read back,
    // 2^64 - 1 becomes 2^64, the nearest double, and 2^63 is exact.
    for (uint64_t U : {uint64_t{0}, ~uint64_t{0}, uint64_t{1} << 63, uint64_t{3}})
        for (int I = 0; I < 8; ++I) Wide += static_cast<char>(U >> (8 * I));
    ExpectGrid(ReadGridNpy(Wide, "w.npy"),
               {2, 2, {0, 18446744073709551616.0, 9223372036854775808.0, 3}}, "uint64 limits");
    // A bool byte other than 0 is true, as numpy reads it.
    const std::string Bools =
        NpyHeaderBytes("{'descr': '|b1', 'fortran_order': False, 'shape': (2, 2), }", 1) +
        std::string("\0\x01\x02\xff", 4);
    // The four bytes above are given with their length, as the leading zero would otherwise end
    // the string. 0x02 and 0xff must both come out as 1, not as 2 and 255 or -1.
    ExpectGrid(ReadGridNpy(Bools, "b.npy"), {2, 2, {0, 1, 1, 1}}, "bool bytes");
}

// For the f2 dtypes the elements are bit patterns, not values. The named ones lie where decoding
// changes its rule: 0x03FF is the largest subnormal, 1023 * 2^-24, and 0x0400 the smallest normal,
// 2^-14. For 0x3555 the exponent field is 13 and the fraction 341, so the value is (1 + 341/1024)
// * 2^-2 = 1365/4096.
TEST(GridNpy, DecodesEveryFloat16Exactly) {
    const struct {
        uint16_t Bits;
        double Value;
    } Named[] = {
        {0x0000, 0.0},
        {0x8000, -0.0},
        {0x0001, std::ldexp(1, -24)},
        {0x03FF, std::ldexp(1023, -24)},
        {0x0400, std::ldexp(1, -14)},
        {0x3C00, 1.0},
        {0x3555, 1365.0 / 4096},
        {0xC000, -2.0},
        {0x7BFF, 65504.0},
        {0x7C00, Inf},
        {0xFC00, -Inf},
        {0x7E00, NaN},
        {0xFC01, NaN},
    };
    for (const char* Descr : {"<f2", ">f2"}) {
        // 13 rows, one for each named pattern, and 2 columns, since a single column would be
        // refused as no surface. A pattern added to the table needs this shape changed with it.
        TNpyArray Array{Descr, false, "(13, 2)", {}};
        std::vector<double> Expected;
        for (const auto& N : Named) {
            // Each value twice, in both columns of a row.
            Array.Elements.insert(Array.Elements.end(), 2, N.Bits);
            Expected.insert(Expected.end(), 2, N.Value);
        }
        const TGridData Grid = ReadGridNpy(NpyBytes(Array), "h.npy");
        ExpectGrid(Grid, {2, 13, Expected}, Descr);
        // Index 2 is the first value of the second row, the pattern 0x8000. The comparison of the
        // grids cannot tell -0.0 from 0.0, so the sign is tested here.
        EXPECT_TRUE(std::signbit(Grid.Values[2])) << "negative zero keeps its sign";
    }
    // Every pattern against the compiler's own half type.
    TNpyArray All{"<f2", false, "(256, 256)", {}};
    std::vector<double> Expected;
    // The counter is wider than the pattern: a uint16_t would wrap from 65535 to 0 and the loop
    // would not end. It is narrowed again for bit_cast, which needs source and target of the same
    // size.
    for (uint32_t Bits = 0; Bits < 65536; ++Bits) {
        All.Elements.push_back(Bits);
        Expected.push_back(
            static_cast<double>(std::bit_cast<_Float16>(static_cast<uint16_t>(Bits))));
    }
    ExpectGrid(ReadGridNpy(NpyBytes(All), "h.npy"), {256, 256, Expected}, "all 65536 halves");
}

TEST(GridNpy, ReadsVectorsVersionsHolesAndWideValues) {
    ExpectGrid(ReadGridNpy(NpyBytes({"<f8", false, "(2, 2)", {1, NaN, 3, 4}}), "v.npy"),
               {2, 2, {1, NaN, 3, 4}}, "a hole");
    // The last member of the fixture is the format version. Versions 2 and 3 have a header length
    // of four bytes instead of two, so their header and data begin elsewhere than in version 1.
    for (int Version : {2, 3})
        ExpectGrid(ReadGridNpy(NpyBytes({"<i4", false, "(2, 2)", {7, 8, 9, 0}, Version}), "v.npy"),
                   {2, 2, {7, 8, 9, 0}}, "version " + std::to_string(Version));
    // "=" stands for the byte order of the machine that runs the test.
    ExpectGrid(ReadGridNpy(NpyBytes({"=f8", false, "(2, 2)", {2.5, 1, 2, 3}}), "v.npy"),
               {2, 2, {2.5, 1, 2, 3}}, "native order");
    const double Big = 9007199254740992.0;  // 2^53, exact in int64 and in double
    ExpectGrid(ReadGridNpy(NpyBytes({">i8", false, "(2, 2)", {-Big, Big, 0, 1}}), "v.npy"),
               {2, 2, {-Big, Big, 0, 1}}, "int64 beyond int32");
    // Keys in another order, double quotes, no trailing comma.
    std::string Reordered =
        NpyHeaderBytes("{\"shape\": (2,2), \"fortran_order\": False, \"descr\": \"<i4\"}", 1);
    // The header was written by hand, so the elements have to be appended to it; four of them fill
    // the shape (2,2).
    for (double V : {5, 6, 7, 8}) Reordered += NpyElement("<i4", V);
    ExpectGrid(ReadGridNpy(Reordered, "r.npy"), {2, 2, {5, 6, 7, 8}}, "keys reordered");
}

// There is no line or column here: the place of a fault in a binary file is a byte offset, which
// is part of the message.
struct TNpyErrorCase {
    const char* Name;
    std::string Bytes;
    std::string Message;
};

// The opening shared by the dtype messages. The table wraps it in std::string before joining, as
// two C strings cannot be added.
constexpr const char* RealDtypes =
    "expected a dtype of real numbers: int8 to int64, uint8 to uint64, bool, float16, float32 "
    "or float64";

// Offsets count from 0. The magic takes 6 bytes, the version 2 and the header's length 2, so a
// version 1 header starts at byte 10. Its text {'descr': puts the opening quote of the dtype at
// 20, and for a three-character dtype with False the first extent is at 61. Faults in the shape as
// a whole are given at 10, faults in the data at 128, where the padded header ends.
TEST(GridNpy, MalformedFilesNameTheByteAndWhatWasExpected) {
    // Six doubles are 48 bytes of data. With the last byte cut off, 47 are left, the number the
    // truncation message names.
    const std::string Good = NpyBytes({"<f8", false, "(2, 3)", {1, 2, 3, 4, 5, 6}});
    std::string Version4 = Good;
    // Byte 6 is the major version.
    Version4[6] = 4;
    // Only the magic, the version and the length field are kept. Setting the low byte of the
    // length to 0xFF announces 255 bytes of header, of which none follow.
    std::string LongHeader = Good.substr(0, 10);
    LongHeader[8] = static_cast<char>(0xFF);
    // In the overflow case 2147483647 squared is 4611686014132420609, which still fits 64 bits,
    // but 8 times that does not. The reader must refuse the shape with the exact count and not
    // compare a wrapped product with the file's size.
    const TNpyErrorCase Cases[] = {
        {"empty", "", "e.npy: byte 0: expected the .npy magic \\x93NUMPY"},
        {"text", "1,2,3\n", "e.npy: byte 0: expected the .npy magic \\x93NUMPY"},
        {"magic only", "\x93NUMPY", "e.npy: byte 6: expected the format version, found the end"},
        {"version 4", Version4, "e.npy: byte 6: expected format version 1, 2 or 3, found 4"},
        {"header cut short", LongHeader,
         "e.npy: byte 10: expected a header of 255 bytes, the file ends after 0"},
        {"complex dtype", NpyBytes({"<c8", false, "(2, 3)", {}}),
         "e.npy: byte 20: " + std::string(RealDtypes) + ", found complex64 '<c8'"},
        {"complex128", NpyBytes({">c16", false, "(2, 3)", {}}),
         "e.npy: byte 20: " + std::string(RealDtypes) + ", found complex128 '>c16'"},
        {"long double", NpyBytes({"<f16", false, "(2, 3)", {}}),
         "e.npy: byte 20: " + std::string(RealDtypes) + ", found float128 '<f16'"},
        {"object array", NpyBytes({"|O", false, "(2, 3)", {}}),
         "e.npy: byte 20: " + std::string(RealDtypes) + ", found object '|O'"},
        {"strings", NpyBytes({"<U3", false, "(2, 3)", {}}),
         "e.npy: byte 20: " + std::string(RealDtypes) + ", found str '<U3'"},
        {"dates", NpyBytes({"<M8[s]", false, "(2, 3)", {}}),
         "e.npy: byte 20: " + std::string(RealDtypes) + ", found datetime64 '<M8[s]'"},
        {"an unknown dtype with a control byte",
         NpyHeaderBytes("{'descr': '<q\x01', 'fortran_order': False, 'shape': (1,), }", 1),
         "e.npy: byte 20: " + std::string(RealDtypes) + ", found '<q\\x01'"},
        {"structured dtype",
         NpyHeaderBytes("{'descr': [('x', '<f8'), ('y', '<i4')], 'fortran_order': False, "
                        "'shape': (2,), }",
                        1),
         "e.npy: byte 20: " + std::string(RealDtypes) +
             ", found a structured dtype [('x', '<f8'), ('y', '<i4')]"},
        {"three dimensions", NpyBytes({"<f8", false, "(2, 3, 4)", {}}),
         "e.npy: byte 10: expected a 1-D or 2-D shape, found (2, 3, 4)"},
        {"a scalar", NpyBytes({"<f8", false, "()", {1}}),
         "e.npy: byte 10: expected a 1-D or 2-D shape, found ()"},
        {"a 1-D array", NpyBytes({"<f8", false, "(3,)", {1, 2, 3}}),
         "e.npy: byte 10: expected a 2-D array to draw a surface, found a 1-D array of 3 values, "
         "shape (3,)"},
        {"one row", NpyBytes({"<f8", false, "(1, 3)", {1, 2, 3}}),
         "e.npy: byte 10: expected at least 2 rows and 2 columns to draw a surface, found the "
         "shape (1, 3)"},
        {"one column", NpyBytes({"<f8", true, "(3, 1)", {1, 2, 3}}),
         "e.npy: byte 10: expected at least 2 rows and 2 columns to draw a surface, found the "
         "shape (3, 1)"},
        {"holes only", NpyBytes({"<f4", false, "(2, 2)", {NaN, Inf, -Inf, NaN}}),
         "e.npy: expected a finite value to draw, found 2 columns and 2 rows of holes and "
         "infinities only"},
        {"no values", NpyBytes({"<f8", false, "(0, 3)", {}}),
         "e.npy: byte 10: expected at least one value, found the shape (0, 3)"},
        {"truncated data", Good.substr(0, Good.size() - 1),
         "e.npy: byte 128: expected 6 values of 8 bytes for the shape (2, 3), the file ends "
         "after 47 bytes"},
        {"a shape whose byte count overflows",
         NpyBytes({"<f8", false, "(2147483647, 2147483647)", {1}}),
         "e.npy: byte 128: expected 4611686014132420609 values of 8 bytes for the shape "
         "(2147483647, 2147483647), the file ends after 8 bytes"},
        {"an extent beyond int", NpyBytes({"<f8", false, "(2147483648,)", {}}),
         "e.npy: byte 61: expected an extent from 0 to 2147483647 in the shape, found '2'"},
        {"a negative extent", NpyBytes({"<f8", false, "(-1, 2)", {}}),
         "e.npy: byte 61: expected an extent from 0 to 2147483647 in the shape, found '-'"},
        {"a missing key", NpyHeaderBytes("{'descr': '<f8', 'shape': (1,), }", 1),
         "e.npy: byte 10: expected the key 'fortran_order' in the header"},
        {"an unknown key", NpyHeaderBytes("{'descr': '<f8', 'kind': 1}", 1),
         "e.npy: byte 27: expected the key 'descr', 'fortran_order' or 'shape', found 'kind'"},
        {"not a dict", NpyHeaderBytes("[1, 2]", 1),
         "e.npy: byte 10: expected the header's opening '{', found '['"},
        {"a bad flag", NpyHeaderBytes("{'fortran_order': Maybe}", 1),
         "e.npy: byte 28: expected True or False, found 'M'"},
    };
    for (const TNpyErrorCase& C : Cases) {
        try {
            ReadGridNpy(C.Bytes, "e.npy");
            ADD_FAILURE() << C.Name << ": read without an error";
        } catch (const EGridFileError& E) {
            EXPECT_EQ(E.Message(), C.Message) << C.Name;
            EXPECT_EQ(E.FileName(), "e.npy") << C.Name;
        }
    }
}

// The arrays differ in dtype, order and compression but hold the same grid, so one Expected serves
// them. An empty name asks for the only array; "y" and "y.npy" are the same member.
TEST(GridNpz, ReadsTheOnlyArrayOrTheOneNamedStoredOrDeflated) {
    const TExpectedGrid Expected{3, 2, {1, 2, 3, 4, 5, -6}};
    const struct {
        const char* File;
        const char* Array;
    } Cases[] = {
        {"stored.npz", ""},       // savez: arr_0, float64, stored
        {"stored.npz", "arr_0"},  //
        {"deflated.npz", ""},     // savez_compressed: heights, big-endian int16
        {"two.npz", "x"},         // float32
        {"two.npz", "y"},         // int64 in Fortran order
        {"two.npz", "y.npy"},     // by the member's name
    };
    for (const auto& C : Cases) {
        const std::string Case = std::string(C.File) + " " + C.Array;
        try {
            ExpectGrid(ReadGridNpz(Fixture(C.File), C.File, C.Array), Expected, Case);
        } catch (const Exception& E) {
            ADD_FAILURE() << Case << ": " << E.what();
        }
    }
}

// The messages list what the archive does hold, so that the user can pick a name. Once a member is
// opened, its name follows the file's and the byte offset counts within that member: the dtype of
// complex.npz is at byte 20, as in a plain .npy file.
TEST(GridNpz, ArchivesThatGiveNoGridNameWhatTheyHold) {
    // Cut to 200 bytes below. A zip archive keeps its directory at the end, so the piece is not
    // recognised as an archive although its start is intact.
    const std::string Stored = Fixture("stored.npz");
    const std::string Dtypes =
        "expected a dtype of real numbers: int8 to int64, uint8 to uint64, bool, float16, "
        "float32 or float64";
    const struct {
        const char* Name;
        std::string Bytes;
        const char* Array;
        std::string Message;
    } Cases[] = {
        {"two arrays, none named", Fixture("two.npz"), "",
         "a.npz: expected one array, found 2: x, y; --array NAME reads one of them"},
        {"a name it does not hold", Fixture("two.npz"), "z",
         "a.npz: expected the array z, found the arrays x, y; --array NAME reads one of them"},
        {"no array", Fixture("none.npz"), "",
         "a.npz: expected an array (a .npy member), found an empty archive"},
        {"no .npy member", Fixture("text.npz"), "",
         "a.npz: expected an array (a .npy member), found only the members readme.txt"},
        {"a complex array", Fixture("complex.npz"), "",
         "a.npz, array z: byte 20: " + Dtypes + ", found complex64 '<c8'"},
        {"a 1-D array", Fixture("vector.npz"), "",
         "a.npz, array v: byte 10: expected a 2-D array to draw a surface, found a 1-D array of "
         "3 values, shape (3,)"},
        {"a member that fails its CRC", Fixture("crc.npz"), "",
         "a.npz: cannot read the array a: CRC error"},
        {"text", "1,2\n3,4\n", "",
         "a.npz: expected a zip archive of .npy arrays as numpy's savez writes, found bytes that "
         "libzip does not read: Not a zip archive"},
        {"an archive cut short", Stored.substr(0, 200), "",
         "a.npz: expected a zip archive of .npy arrays as numpy's savez writes, found bytes that "
         "libzip does not read: Not a zip archive"},
    };
    for (const auto& C : Cases) {
        try {
            ReadGridNpz(C.Bytes, "a.npz", C.Array);
            ADD_FAILURE() << C.Name << ": read without an error";
        } catch (const EGridFileError& E) {
            EXPECT_EQ(E.Message(), C.Message) << C.Name;
            EXPECT_EQ(E.FileName(), "a.npz") << C.Name;
        }
    }
}

// Gives each test an empty folder of its own and removes it afterwards, also when an ASSERT has
// ended the test early.
class GridFile : public testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(Folder); }
    void TearDown() override { std::filesystem::remove_all(Folder); }
    std::string Write(const std::string& Name, const std::string& Bytes) {
        const std::string Path = (Folder / Name).string();
        // The stream is a temporary that is closed at the end of this statement, so the bytes are
        // in the file before the path is returned. Binary mode keeps line ends and zero bytes as
        // given.
        std::ofstream(Path, std::ios::binary) << Bytes;
        return Path;
    }
    // The process number keeps test runs that go on at the same time out of each other's folder.
    // Tests within one process share the path, but run one after the other.
    std::filesystem::path Folder = std::filesystem::path(testing::TempDir()) /
                                   ("grid_file_test_" + std::to_string(::getpid()));
};

// The contents go first: .npy bytes are read as such even when named a.dat. The extension decides
// where the magic is missing, and its case does not matter, as b.NPY shows.
TEST_F(GridFile, ChoosesTheReaderByMagicOrExtension) {
    const std::string Npy = NpyBytes({"<i4", false, "(2, 2)", {3, 4, 5, 6}});
    ExpectGrid(ReadGridFile(Write("a.npy", Npy)), {2, 2, {3, 4, 5, 6}}, ".npy");
    ExpectGrid(ReadGridFile(Write("a.dat", Npy)), {2, 2, {3, 4, 5, 6}}, ".npy bytes, other name");
    ExpectGrid(ReadGridFile(Write("a.csv", "5,6\n7,8\n")), {2, 2, {5, 6, 7, 8}}, "text");
    // A .npy that is text gets the .npy reader's message, not a text one.
    const std::string NotNpy = Write("b.NPY", "5,6\n");
    try {
        ReadGridFile(NotNpy);
        ADD_FAILURE() << "text in a .npy was read";
    } catch (const EGridFileError& E) {
        EXPECT_EQ(E.Message(), NotNpy + ": byte 0: expected the .npy magic \\x93NUMPY");
    }
}

TEST_F(GridFile, ChoosesTheArchiveReaderByContentsOrExtension) {
    const TExpectedGrid Expected{3, 2, {1, 2, 3, 4, 5, -6}};
    ExpectGrid(ReadGridFile(Write("a.npz", Fixture("deflated.npz"))), Expected, ".npz");
    ExpectGrid(ReadGridFile(Write("a.bin", Fixture("stored.npz"))), Expected, "zip bytes");
    TGridTextOptions Options;
    // The name of the array travels in the text options, which serve each kind of file; the
    // archive in question holds x and y, so without it the read would fail.
    Options.ArrayName = "y";
    ExpectGrid(ReadGridFile(Write("two.npz", Fixture("two.npz")), Options), Expected,
               "named array");
    // A stream has no extension, so its contents alone choose the reader. The name given is only
    // for messages.
    std::istringstream Stream(Fixture("stored.npz"));
    ExpectGrid(ReadGridStream(Stream, "standard input"), Expected, "stream");
    // Text in a .npz gets the archive's message, not bytes quoted as text.
    const std::string NotZip = Write("b.NPZ", "\x01\x02,3\n");
    try {
        ReadGridFile(NotZip);
        ADD_FAILURE() << "text in a .npz was read";
    } catch (const EGridFileError& E) {
        EXPECT_EQ(E.Message(), NotZip +
                                   ": expected a zip archive of .npy arrays as numpy's savez "
                                   "writes, found bytes that libzip does not read: Not a zip "
                                   "archive");
    }
}

// These messages name the path in quotes and start with what failed, unlike those about contents,
// which start with the file's name. The folder of the fixture serves as the directory.
TEST_F(GridFile, FilesThatCannotBeReadAreNamed) {
    const std::string Missing = (Folder / "missing.csv").string();
    const struct {
        std::string Path;
        std::string Message;
    } Cases[] = {
        {Missing, "Cannot open \"" + Missing + "\": No such file or directory"},
        {Folder.string(), "Cannot read \"" + Folder.string() + "\": it is a directory"},
    };
    for (const auto& C : Cases) {
        try {
            ReadGridFile(C.Path);
            ADD_FAILURE() << C.Path << " was read";
        } catch (const EGridFileError& E) {
            EXPECT_EQ(E.Message(), C.Message);
            EXPECT_EQ(E.FileName(), C.Path);
        }
    }
}

// The file has one row, which a read would refuse as no surface. Getting the cancellation instead
// shows that the request made beforehand is honoured before the contents are judged.
TEST_F(GridFile, AStoppedFileReadIsCancelledBeforeItReads) {
    std::stop_source Source;
    Source.request_stop();
    TGridTextOptions Options;
    Options.Stop = Source.get_token();
    const std::string Path = Write("s.csv", "1,2\n");
    EXPECT_THROW(ReadGridFile(Path, Options), EGridReadCancelled);
}

TEST_F(GridFile, ProgressFollowsReadingTheBytesAndThenTheParse) {
    // Several pieces of the byte read each: 6 MB of text, and 12 MB of float64.
    std::string Text;
    while (Text.size() < 6'000'000) Text += "1.2345,2.3456,3.4567,4.5678\n";
    // 1500 x 1000 doubles of 8 bytes are 12 MB of data.
    TNpyArray Array{"<f8", false, "(1500, 1000)", std::vector<double>(1'500'000, 0.5)};
    const struct {
        const char* Name;
        std::string Bytes;
        // For text the bytes count for the first quarter and the parse for the rest; for .npy the
        // bytes are the whole of it.
        double ByteShare;  // of the progress, reached as the bytes are in
    } Cases[] = {
        {"t.csv", Text, 0.25},
        {"n.npy", NpyBytes(Array), 1.0},
    };
    for (const auto& C : Cases) {
        std::vector<double> Reports;
        TGridTextOptions Options;
        Options.OnProgress = [&](double Fraction) { Reports.push_back(Fraction); };
        ReadGridFile(Write(C.Name, C.Bytes), Options);
        ASSERT_GE(Reports.size(), 3u) << C.Name;
        for (size_t I = 1; I < Reports.size(); ++I) EXPECT_GT(Reports[I], Reports[I - 1]) << C.Name;
        EXPECT_GT(Reports.front(), 0) << C.Name;
        EXPECT_LT(Reports.front(), C.ByteShare) << C.Name << ": the first piece";
        // Looks for exactly this fraction. 0.25 and 1.0 are exact in binary, so == is a fair test,
        // but the reader must report the very value when the last byte is in, not one close to it.
        const auto BytesIn = std::find(Reports.begin(), Reports.end(), C.ByteShare);
        EXPECT_NE(BytesIn, Reports.end()) << C.Name;
        // The parse of the text goes on from there to the end.
        EXPECT_EQ(Reports.end() - BytesIn > 1, C.ByteShare < 1) << C.Name;
        EXPECT_LE(Reports.back(), 1) << C.Name;
    }
}

// Bytes from a stream go through the same choice of reader as those of a file, and the name given
// stands where the path would in an error.
TEST_F(GridFile, StreamsReadAsFilesDo) {
    std::istringstream Text("1 2\n3 4\n");
    ExpectGrid(ReadGridStream(Text, "-"), {2, 2, {1, 2, 3, 4}}, "text stream");
    std::istringstream Npy(NpyBytes({">f4", false, "(2, 2)", {0.5, 1.5, 2, 3}}));
    ExpectGrid(ReadGridStream(Npy, "-"), {2, 2, {0.5, 1.5, 2, 3}}, ".npy stream");
    std::istringstream Bad("1,x\n");
    try {
        ReadGridStream(Bad, "standard input");
        ADD_FAILURE() << "a bad stream was read";
    } catch (const EGridFileError& E) {
        EXPECT_EQ(E.Message(), "standard input:1:3: expected a number, found \"x\"");
    }
}

// A large file's read gives back the bytes its parse has gone past (from 16 MiB); what it
// reads stays as a text's.
TEST_F(GridFile, ALargeFileReadsAsItsTextDoesToItsLastByte) {
    // 1.8 million cells of up to 11 characters each take the text past 16 MiB.
    constexpr int Columns = 300, Rows = 6000;
    // The name idx over rows numbered from 0 makes the first column the Y coordinates and yields a
    // note, so the comparison below covers these as well as the values.
    std::string Text = "# heights\nidx";
    for (int C = 0; C < Columns; ++C) Text += ",c" + std::to_string(C);
    Text += '\n';
    // Counts the lines as the reader does, to know where the bad one will be: 2 for the comment
    // and the header, then 3 for each row with R % 500 == 0 and 1 for the others. The 12 such rows
    // give 2 + 36 + 5988 = 6026.
    int Lines = 2;
    for (int R = 0; R < Rows; ++R) {
        Text += std::to_string(R);
        for (int C = 0; C < Columns; ++C)
            Text += (R + C) % 89 == 0 ? ",NA"
                                      : "," + std::to_string((R * 7 + C * 13) % 1000) + ".123456";
        Text += R % 500 == 0 ? "\n# more\n\n" : "\n";
        Lines += R % 500 == 0 ? 3 : 1;
    }
    // Makes sure that the text is past the size at which bytes are given back; with a smaller one
    // the test would pass without touching that path.
    ASSERT_GT(Text.size(), size_t{16} << 20);
    const std::string Path = Write("large.csv", Text);
    std::vector<std::string> FileNotes, TextNotes;
    TGridTextOptions Options;
    Options.OnNote = [&](const std::string& Note) { FileNotes.push_back(Note); };
    const TGridData FromFile = ReadGridFile(Path, Options);
    // The same options with another list for the notes. The text is read under the file's path as
    // its name, because the notes begin with it and the lists are compared below.
    Options.OnNote = [&](const std::string& Note) { TextNotes.push_back(Note); };
    const TGridData FromText = ReadGridText(Text, Path, Options);
    ASSERT_EQ(FromFile.Columns, Columns);
    ASSERT_EQ(FromFile.Rows, Rows);
    // The values contain NaN for each NA, hence SameValues; Y holds row numbers only and can be
    // compared directly.
    EXPECT_TRUE(SameValues(FromFile.Values, FromText.Values));
    EXPECT_EQ(FromFile.Y, FromText.Y);
    EXPECT_EQ(FileNotes, TextNotes);
    // Through a pipe, whose bytes move to pages of their own as they grow.
    const std::string Pipe = (Folder / "pipe").string();
    ASSERT_EQ(mkfifo(Pipe.c_str(), 0600), 0);
    // Opening a named pipe for writing waits until it is opened for reading, so the writer needs a
    // thread of its own; on this one it would block before the read could start.
    std::thread Writer([&] { std::ofstream(Pipe, std::ios::binary) << Text; });
    const TGridData FromPipe = ReadGridFile(Pipe);
    Writer.join();
    EXPECT_TRUE(SameValues(FromPipe.Values, FromText.Values));
    // A fault in the last line is quoted whole.
    const std::string Bad =
        Write("bad.csv", Text + std::to_string(Rows) + std::string(Columns - 1, ',') + ",x9\n");
    try {
        ReadGridFile(Bad);
        ADD_FAILURE() << "a bad last line was read";
    } catch (const EGridFileError& E) {
        EXPECT_EQ(E.Message(), Bad + ":" + std::to_string(Lines + 1) + ":" +
                                   std::to_string(std::to_string(Rows).size() + Columns + 1) +
                                   ": expected a number, found \"x9\"");
    }
}

// The bound is inclusive: 8 bytes pass under 8 and fail under 7. An ordinary file's message gives
// its size, while a device or a stream has none to give and says only "more".
TEST_F(GridFile, ReadsAreHeldToTheirBound) {
    const std::string Text = "1,2\n3,4\n";  // 8 bytes
    const std::string Path = Write("b.csv", Text);
    ExpectGrid(ReadGridFile(Path, {}, 8), {2, 2, {1, 2, 3, 4}}, "a file as large as the bound");
    std::istringstream AtBound(Text);
    ExpectGrid(ReadGridStream(AtBound, "-", {}, 8), {2, 2, {1, 2, 3, 4}}, "a stream as large");
    TGridTextOptions Named;
    Named.ArrayName = "z";
    // The bound of 1 MiB is far above the size of this archive, so the case fails only if the
    // inflated bytes are what is counted.
    const std::string Zeros = Write("zeros.npz", Fixture("zeros.npz"));  // 8 KiB, 8 MB inflated
    std::istringstream Beyond(Text + "5,6\n");
    // 100000 bytes under a bound of 70000, so that the bound is crossed well into the stream and
    // not in its first few bytes.
    std::istringstream Endless(std::string(100000, '1'));
    const struct {
        const char* Name;
        // The read is kept as a function, so that it runs inside the try below and not while the
        // table is built. The streams are captured by reference and used up by the read, so each
        // serves a single case.
        std::function<TGridData()> Read;
        std::string Message;
    } Cases[] = {
        {"a file larger than the bound", [&] { return ReadGridFile(Path, {}, 7); },
         Path + ": expected at most 7 bytes of input, found 8 bytes; --max-input SIZE reads more"},
        {"a device", [] { return ReadGridFile("/dev/zero", {}, 1 << 20); },
         "/dev/zero: expected at most 1 MiB of input, found more; --max-input SIZE reads more"},
        {"a stream", [&] { return ReadGridStream(Beyond, "standard input", {}, 11); },
         "standard input: expected at most 11 bytes of input, found more; --max-input SIZE reads "
         "more"},
        {"a stream of many pieces", [&] { return ReadGridStream(Endless, "-", {}, 70000); },
         "-: expected at most 70000 bytes of input, found more; --max-input SIZE reads more"},
        {"an array that inflates past it", [&] { return ReadGridFile(Zeros, Named, 1 << 20); },
         Zeros + ", array z: expected at most 1 MiB of input, found more; --max-input SIZE reads "
                 "more"},
    };
    for (const auto& C : Cases) {
        try {
            C.Read();
            ADD_FAILURE() << C.Name << ": read";
        } catch (const EGridFileError& E) {
            EXPECT_EQ(E.Message(), C.Message) << C.Name;
        }
    }
    EXPECT_EQ(ReadGridFile(Zeros, Named, 9 << 20).Columns, 1000) << "a bound that holds it";
    // The default fits the memory and takes the files people have.
    const std::uint64_t Default = DefaultGridMaxInput();
    // Both factors are widened before the multiplication, so the product is taken in 64 bits
    // whatever the width of long.
    const std::uint64_t Memory = static_cast<std::uint64_t>(sysconf(_SC_PHYS_PAGES)) *
                                 static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
    // A quarter of the memory, but no more than 4 GiB: with 8 GiB the default is 2 GiB, and from
    // 16 GiB on it stays at 4.
    EXPECT_EQ(Default, std::min(std::uint64_t{4} << 30, Memory / 4));
}

TEST_F(GridFile, AClosedStandardInputIsSaidToBeClosed) {
    // A second descriptor keeps the real standard input open while number 0 is closed. Without it
    // there would be nothing to restore for the tests that follow; hence the ASSERT before the
    // close.
    const int Kept = dup(STDIN_FILENO);
    ASSERT_GE(Kept, 0);
    close(STDIN_FILENO);
    try {
        ReadGridFile("-");
        ADD_FAILURE() << "a closed standard input was read";
    } catch (const EGridFileError& E) {
        EXPECT_EQ(E.Message(), "Cannot read standard input: it is closed");
        // The error gives the name as "standard input", not as the "-" that was passed.
        EXPECT_EQ(E.FileName(), "standard input");
    }
    // Comes after the try, so it is reached whether the read failed as expected or not. It puts
    // the input back at number 0; otherwise the next file opened would get that number and be
    // taken for standard input.
    dup2(Kept, STDIN_FILENO);
    close(Kept);
}

// Written sizes use the largest unit that divides them without remainder: 1536 * 1024 bytes are
// "1536 KiB" and not 1.5 MiB, and 1000 stays in bytes. Parsed units are powers of 1024 in either
// case of letters, as k, kB or KiB forms.
TEST(GridSizes, SizesAreWrittenAndParsedAsTheOptionTakesThem) {
    const struct {
        std::uint64_t Bytes;
        const char* Text;
    } Written[] = {{1, "1 byte"},
                   {1000, "1000 bytes"},
                   {1024, "1 KiB"},
                   {1536 * 1024, "1536 KiB"},
                   {3u << 20, "3 MiB"},
                   {std::uint64_t{4} << 30, "4 GiB"},
                   {std::uint64_t{2} << 40, "2 TiB"}};
    for (const auto& C : Written) EXPECT_EQ(ByteSizeText(C.Bytes), C.Text) << C.Bytes;
    // nullopt stands for a refused text: zero, a sign, a fraction, a blank before the unit, or a
    // unit cut short like "2Gi". 16777216T is 2^24 * 2^40 = 2^64, one more than 64 bits can hold,
    // so the overflow comes from the unit; in the row of nines the digits alone are too large.
    const struct {
        const char* Text;
        std::optional<std::uint64_t> Bytes;
    } Parsed[] = {
        {"100000", 100000},
        {"1b", 1},
        {"512k", 512 * 1024},
        {"100M", 100u << 20},
        {"2GiB", std::uint64_t{2} << 30},
        {"3gb", std::uint64_t{3} << 30},
        {"1T", std::uint64_t{1} << 40},
        {"0", std::nullopt},
        {"", std::nullopt},
        {"G", std::nullopt},
        {"-1", std::nullopt},
        {"1.5G", std::nullopt},
        {"5X", std::nullopt},
        {"2Gi", std::nullopt},
        {"2 G", std::nullopt},
        {"16777216T", std::nullopt},  // 2^64 bytes
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& C : Parsed) EXPECT_EQ(ParseByteSize(C.Text), C.Bytes) << C.Text;
}

// Element takes the column first and counts from 1, while the grid's values lie row by row from 0.
// So Element(C, R) is Values[(R - 1) * 3 + C - 1]: Element(1, 2) is Values[3], which is 4. The
// hole must arrive as NaN.
TEST(GridMatrix, ColumnsBecomeXAndRowsY) {
    const TGridData Grid = ReadGridText("1,2,3\n4,5,nan\n", "m.csv");
    TMatrix Matrix(nullptr);
    FillMatrix(Grid, Matrix);
    ASSERT_EQ(Matrix.NrOfColumns(), 3);
    ASSERT_EQ(Matrix.NrOfRows(), 2);
    EXPECT_EQ(Matrix.Element(1, 1), 1);
    EXPECT_EQ(Matrix.Element(3, 1), 3);
    EXPECT_EQ(Matrix.Element(1, 2), 4);
    EXPECT_EQ(Matrix.Element(2, 2), 5);
    EXPECT_TRUE(std::isnan(Matrix.Element(3, 2)));
}

// A handler that reads the matrix during the event must find the new size and values together.
// Setting the size and the elements in separate steps would raise the count above 1 or show a
// half-filled grid.
TEST(GridMatrix, TheMatrixChangesOnceWithTheWholeGrid) {
    const TGridData Grid = ReadGridText("1,2,3\n4,5,6\n", "m.csv");
    TMatrix Matrix(nullptr);
    int Changes = 0;
    std::vector<double> Seen;
    // Reads the matrix as the plot's handler does, when the event comes.
    Matrix.OnChange = [&](TObject*) {
        ++Changes;
        // Cleared for each event, so Seen holds what the last one showed, in the row order of
        // Grid.Values.
        Seen.clear();
        for (int R = 1; R <= Matrix.NrOfRows(); ++R)
            for (int C = 1; C <= Matrix.NrOfColumns(); ++C) Seen.push_back(Matrix.Element(C, R));
    };
    FillMatrix(Grid, Matrix);
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Seen, Grid.Values);
}

// A grid with no columns or no rows is passed over in silence, whereas 3 values for a 2 x 2 grid
// are an error. In both cases the matrix must keep its contents and raise no event.
TEST(GridMatrix, AGridWithoutSizeOrHeightsLeavesTheMatrixAsItIs) {
    const struct {
        TGridData Grid;
        bool Throws;
    } Cases[] = {
        {TGridData{}, false},
        {TGridData{2, 0, {}, {}, {}}, false},
        {TGridData{0, 2, {}, {}, {}}, false},
        {TGridData{2, 2, {1, 2, 3}, {}, {}}, true},
    };
    for (const auto& C : Cases) {
        TMatrix Matrix(nullptr);
        // Filled before the handler is attached, so this change is not counted and Changes can be
        // held to 0.
        Matrix.SetElements(2, 1, std::vector<double>{7, 8});
        int Changes = 0;
        Matrix.OnChange = [&](TObject*) { ++Changes; };
        try {
            FillMatrix(C.Grid, Matrix);
            // Together with the check in the catch this covers both directions: a case that should
            // throw fails here if it does not, and one that should not fails there if it does.
            EXPECT_FALSE(C.Throws) << C.Grid.Columns << " x " << C.Grid.Rows;
        } catch (const EQTZMatrixError& E) {
            EXPECT_TRUE(C.Throws) << E.what();
        }
        // Checked after either outcome; following an error it shows that the count was refused
        // before the matrix was resized or written to.
        EXPECT_EQ(Matrix.NrOfColumns(), 2);
        EXPECT_EQ(Matrix.NrOfRows(), 1);
        EXPECT_EQ(Matrix.Element(1, 1), 7);
        EXPECT_EQ(Matrix.Element(2, 1), 8);
        EXPECT_EQ(Changes, 0);
    }
}

}  // namespace
