#include "qtz/platform/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace qtz;

namespace {

// A serial from a day number and a time of day.
double Serial(double Day, int Hour, int Minute, int Second = 0, int Millisecond = 0) {
    return Day + (((Hour * 60 + Minute) * 60 + Second) * 1000 + Millisecond) / 86400000.0;
}

struct FormatCase {
    const char* Format;
    double DateTime;
    const char* Text;
};

}  // namespace

class FormatDateTimeCases : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatDateTimeCases, WritesThePattern) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatDateTime(c.Format, c.DateTime), c.Text);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, FormatDateTimeCases,
    testing::Values(FormatCase{"mmm-dd, yyyy", 46378, "Dec-22, 2026"},
                    FormatCase{"dddd, mmmm d", 46378, "Tuesday, December 22"},
                    FormatCase{"ddd dd/mm/yyyy", 0, "Sat 30/12/1899"},
                    FormatCase{"ddd d/m/yy", 2, "Mon 1/1/00"},
                    FormatCase{"yyyy-mm-dd", 60, "1900-02-28"},  // 1900 is no leap year
                    FormatCase{"yyyy-mm-dd", 45351, "2024-02-29"},
                    FormatCase{"yyyy-mm-dd ddd", -693593, "0001-01-01 Mon"},
                    FormatCase{"yyyy-mm-dd", 2958465, "9999-12-31"},
                    FormatCase{"YYYY-MM-DD", 46378, "2026-12-22"},  // letters in any case
                    FormatCase{"y yyy", 46378, "26 2026"},
                    FormatCase{"dddddd", 46378, "Tuesday22"},  // longest pieces first
                    FormatCase{"mmmmm", 46378, "December12"}));

INSTANTIATE_TEST_SUITE_P(
    Times, FormatDateTimeCases,
    testing::Values(
        FormatCase{"hh:nn:ss.zzz", Serial(46378, 13, 5, 9, 123), "13:05:09.123"},
        FormatCase{"h:n:s z", Serial(46378, 7, 5, 9, 45), "7:5:9 45"},
        FormatCase{"hh:mm", Serial(46378, 13, 5), "13:05"},  // m after an hour is the minute
        FormatCase{"h' h 'm", Serial(46378, 13, 5), "13 h 5"},
        FormatCase{"hh mmm", Serial(46378, 13, 5), "13 Dec"},  // a month name stays a month
        FormatCase{"mm hh:mm", Serial(46378, 13, 5), "12 13:05"},
        FormatCase{"hh d mm", Serial(46378, 13, 5), "13 22 12"},
        FormatCase{"h:nn am/pm", 46378, "12:00 am"},
        FormatCase{"h:nn am/pm", Serial(46378, 12, 0), "12:00 pm"},
        FormatCase{"hh:nn AM/PM", Serial(46378, 13, 30), "01:30 PM"},
        FormatCase{"h Am/Pm", Serial(46378, 23, 0), "11 Pm"},
        // the fraction of a negative serial is the time of its day, its sign ignored
        FormatCase{"yyyy-mm-dd hh:nn", -1.25, "1899-12-29 06:00"},
        // a time that rounds to the next midnight starts the next day
        FormatCase{"yyyy-mm-dd hh:nn:ss.zzz", 1 - 1e-10, "1899-12-31 00:00:00.000"}));

INSTANTIATE_TEST_SUITE_P(
    Literals, FormatDateTimeCases,
    testing::Values(FormatCase{"\"Day\" d", 46378, "Day 22"}, FormatCase{"'mm' mm", 46378, "mm 12"},
                    FormatCase{"d 'open", 46378, "22 open"},  // an unclosed quote runs on
                    FormatCase{"#x[]-", 46378, "#x[]-"}, FormatCase{"", 46378, ""}));

// A run of one letter is cut into pieces from its start, each as long as the letter allows;
// letters that are no specifier stay text, and only a run's last 'a' can begin an am/pm.
INSTANTIATE_TEST_SUITE_P(Runs, FormatDateTimeCases,
                         testing::Values(FormatCase{"ddddddddd", 46378, "TuesdayTuesday22"},
                                         FormatCase{"zzzzz", Serial(46378, 13, 5, 9, 45),
                                                    "0454545"},
                                         FormatCase{"hhhhh", Serial(46378, 7, 5), "07077"},
                                         FormatCase{"xxxx", 46378, "xxxx"},
                                         FormatCase{"aaam/pm", Serial(46378, 13, 0), "aapm"},
                                         FormatCase{"AaAm/Pm h", Serial(46378, 13, 0), "AaPm 1"}));

TEST(FormatDateTimeRuns, ALongRunGivesEveryPiece) {
    std::string Expected;
    for (int I = 0; I < 40000; ++I) Expected += "Tuesday";
    EXPECT_EQ(FormatDateTime(std::string(160000, 'd'), 46378), Expected);
}

TEST(DateTimeValidity, CoversTheYearsOneTo9999) {
    struct Case {
        double DateTime;
        bool Valid;
    } Cases[] = {
        {0, true},
        {-693593, true},
        {-693593.999, true},  // 1 January 0001, late in the day
        {-693594, false},
        {2958465.5, true},
        {2958466 - 1e-7, true},
        {2958466 - 1e-9, false},  // rounds to midnight of 1 January 10000
        {2958466, false},
        {1e300, false},
        {std::numeric_limits<double>::quiet_NaN(), false},
        {std::numeric_limits<double>::infinity(), false},
        {-std::numeric_limits<double>::infinity(), false},
    };
    for (const Case& c : Cases) EXPECT_EQ(IsValidDateTime(c.DateTime), c.Valid) << c.DateTime;
}

TEST(DateTimeValidity, AnInvalidSerialGivesAnEmptyText) {
    EXPECT_EQ(FormatDateTime("yyyy", 3e6), "");
    EXPECT_EQ(FormatDateTime("yyyy", std::nan("")), "");
}
