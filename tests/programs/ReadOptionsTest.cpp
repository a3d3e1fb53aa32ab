// The reading options the programs share: the words of --missing and the names of the choices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qtz/programs/QTZ_ReadOptions.h"

namespace {

using namespace qtz;

// An empty word stands for the empty cell, whether two quotes spell it or nothing does: "NA,"
// gives NA and an empty word, and an empty text gives one empty word rather than an empty list.
// Blanks are kept, so " NA" stays a different word from "NA".
TEST(ReadOptions, MissingWordsSplitAtCommasWithTheEmptyCell) {
    const struct {
        const char* Words;
        std::vector<std::string> Missing;
    } Cases[] = {
        {"NA", {"NA"}},
        {"NA,-999,?", {"NA", "-999", "?"}},
        {"NA,\"\"", {"NA", ""}},
        {"\"\"", {""}},
        {"", {""}},
        {"NA,", {"NA", ""}},
        {",NA", {"", "NA"}},
        {" NA", {" NA"}},
    };
    for (const auto& C : Cases) EXPECT_EQ(ParseMissingWords(C.Words), C.Missing) << C.Words;
}

// The words of the default list read back as the reader's own default.
TEST(ReadOptions, TheDefaultListAsTheHelpWritesItIsTheReadersDefault) {
    // The whole lists are compared, so a word added to the reader's default fails here until this
    // text has it too.
    EXPECT_EQ(ParseMissingWords("\"\",NaN,nan,NA,N/A,null,NULL,-"), TGridTextOptions().Missing);
}

TEST(ReadOptions, EachChoiceHasItsNameAndAutoComesFirst) {
    // Generic, since the lists pair their names with values of different types.
    const auto Names = [](const auto& Choices) {
        std::string Joined;
        for (const auto& Choice : Choices) Joined += (Joined.empty() ? "" : "|") + Choice.first;
        return Joined;
    };
    EXPECT_EQ(Names(HeaderChoices()), "auto|none|row|column|both");
    EXPECT_EQ(Names(DelimiterChoices()), "auto|comma|semicolon|tab|blank");
    EXPECT_EQ(Names(DecimalChoices()), "auto|comma|point");
    // The indices count along the names joined above, from 0 for auto: 2 is row and 4 is both.
    EXPECT_EQ(HeaderChoices()[2].second, TGridHeaders::Row);
    EXPECT_EQ(HeaderChoices()[4].second, TGridHeaders::Both);
    EXPECT_EQ(DelimiterChoices()[3].second, '\t');
    EXPECT_EQ(DelimiterChoices()[4].second, ' ');
    EXPECT_EQ(DecimalChoices()[1].second, TGridDecimal::Comma);
    EXPECT_EQ(DecimalChoices()[2].second, TGridDecimal::Point);
}

}  // namespace
