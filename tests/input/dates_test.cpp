// Tests of the dates: DateCode and PackedDate arithmetic, date texts, typed-date parsing in each
// date order with its rejections, typed and shown times, and today's date from a given local time.
#include "input/dates.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct ParseCase {
    const char* name;
    int order;
    const char* text;
    DateCode code;
    const char* rewritten; // the text afterwards
};

// Reference cases are the examples of the date parsing rules, with February 29, 1900 rejected by
// the Gregorian rule.
TEST(ParseDateText, EachOrderAndRejections) {
    const ParseCase kCases[] = {
        {"slashes, month first", 0, "1/5/2024", 1240105, "01-05-2024"},
        {"leading blanks removed", 0, " 12-31-2099", 1991231, "12-31-2099"},
        {"last day of the range", 0, "12/31/2099", 1991231, "12-31-2099"},
        {"first day of the range", 0, "1-1-1900", 101, "01-01-1900"},
        {"day first", 1, "15/3/2024", 1240315, "15-03-2024"},
        {"year first", 2, "2024/3/15", 1240315, "2024-03-15"},
        {"other order reads and writes year first", 7, "2024/3/15", 1240315, "2024-03-15"},
        {"February 29 of a leap year", 0, "02-29-2024", 1240229, "02-29-2024"},
        {"February 29, 2000 (divisible by 400)", 0, "2-29-2000", 1000229, "02-29-2000"},
        {"further numbers ignored", 0, "1-5-2024-77", 1240105, "01-05-2024"},
        {"other characters end a number", 0, "1a/5b/2024c", 1240105, "01-05-2024"},
        {"year before 1900", 0, "12-31-1899", kNotADate, "12-31-1899"},
        {"year after 2099", 0, "01-01-2100", kNotADate, "01-01-2100"},
        {"month 13", 0, "13-01-2024", kNotADate, "13-01-2024"},
        {"month 0", 0, "00-01-2024", kNotADate, "00-01-2024"},
        {"day 0", 0, "01-00-2024", kNotADate, "01-00-2024"},
        {"February 30", 0, "02-30-2024", kNotADate, "02-30-2024"},
        {"April 31", 0, "04-31-2024", kNotADate, "04-31-2024"},
        {"February 29, 1900 (not a leap year)", 0, "02-29-1900", kNotADate, "02-29-1900"},
        {"February 29 of a common year", 0, "02-29-2023", kNotADate, "02-29-2023"},
        {"one separator", 0, "5-6", kNotADate, "5-6"},
        {"two-digit year", 0, "1-2-24", kNotADate, "1-2-24"},
        {"two numbers", 0, "1--2024", kNotADate, "1--2024"},
        {"no numbers", 0, "--", kNotADate, "--"},
        {"empty", 0, "", kNotADate, ""},
        {"failure keeps only the blanks removed", 0, "   5-6", kNotADate, "5-6"},
        {"day-first order rejects month 15", 1, "3/15/2024", kNotADate, "3/15/2024"},
    };
    for (const ParseCase& c : kCases) {
        SCOPED_TRACE(c.name);
        char text[64];
        std::snprintf(text, sizeof text, "%s", c.text);
        EXPECT_EQ(ParseDateText(text, sizeof text, c.order), c.code);
        EXPECT_STREQ(text, c.rewritten);
    }
}

// A typed time of the water form: hh:mm, hhmm or h:mm within the day; everything else refused.
TEST(ParseTimeText, ValidTimesAndRefusals) {
    const struct {
        const char* text;
        int time;
    } kCases[] = {
        {"09:30", 930},
        {"9:30", 930},
        {"0930", 930},
        {"930", 930},
        {" 9:30 ", 930},
        {"23:59", 2359},
        {"2359", 2359},
        {"00:00", 0},
        {"0", 0},
        {"", 0},
        {"   ", 0},
        {"12 34", 1234},
        {"24:00", -1},
        {"2400", -1},
        {"2460", -1},
        {"12:60", -1},
        {"12:75", -1},
        {"12345", -1},
        {"123456789012345678901234", -1},
        {"9:3", -1},
        {"9:300", -1},
        {":30", -1},
        {"123:45", -1},
        {"9:30:00", -1},
        {"9.30", -1},
        {"9h30", -1},
        {"-930", -1},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(ParseTimeText(c.text), c.time) << '"' << c.text << '"';
}

// The multi-mix dialog's reading of a time: its first four digits, whatever stands between.
TEST(TimeTextDigits, FirstFourDigitsInOrder) {
    const struct {
        const char* text;
        int value;
    } kCases[] = {
        {"09:30", 930}, {"9:30", 930},  {"12345", 1234}, {"24:00", 2400}, {"a1b2", 12},
        {"", 0},        {"no time", 0}, {"99:99", 9999}, {"-7", 7},       {"0:0:0:0:5", 0},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(TimeTextDigits(c.text), c.value) << '"' << c.text << '"';
}

// A time shown as hh:mm: the first four characters of the time padded with zeros to four digits.
TEST(FormatTimeText, FirstFourCharactersAsHoursAndMinutes) {
    const struct {
        int time;
        const char* text;
    } kCases[] = {
        {930, "09:30"},  {0, "00:00"},     {5, "00:05"},  {2359, "23:59"},
        {9999, "99:99"}, {12345, "12:34"}, {-5, "-0:05"},
    };
    for (const auto& c : kCases) {
        char text[8];
        FormatTimeText(c.time, text);
        EXPECT_STREQ(text, c.text) << c.time;
    }
}

// Over-long numbers saturate instead of overflowing; a long text is read to its end.
TEST(ParseDateText, LongInputStaysWithinBounds) {
    std::string huge(40, '9');
    std::string text = huge + "-01-2024";
    EXPECT_EQ(ParseDateText(text.data(), text.size() + 1, 0), kNotADate);
    text = "01-" + huge + "-2024";
    EXPECT_EQ(ParseDateText(text.data(), text.size() + 1, 0), kNotADate);
    text = "01-05-" + huge;
    EXPECT_EQ(ParseDateText(text.data(), text.size() + 1, 0), kNotADate);
    // Leading zeros make a long number that is still a small value.
    text = "0000000000000000000000001-05-2024";
    EXPECT_EQ(ParseDateText(text.data(), text.size() + 1, 0), 1240105);
    EXPECT_EQ(text.c_str(), std::string("01-05-2024"));
    text = std::string(300, ' ') + "1/5/2024" + std::string(300, 'x');
    EXPECT_EQ(ParseDateText(text.data(), text.size() + 1, 0), 1240105);
}

// The rewritten text never runs past the buffer the caller names: one that would not fit is not
// written.
TEST(ParseDateText, RewriteStaysInsideBuffer) {
    char text[12] = "1/5/2024";
    text[9] = 'Z'; // beyond a 9-byte buffer
    EXPECT_EQ(ParseDateText(text, 9, 0), 1240105);
    EXPECT_STREQ(text, "1/5/2024");
    EXPECT_EQ(text[9], 'Z');
    EXPECT_EQ(ParseDateText(text, 11, 0), 1240105);
    EXPECT_STREQ(text, "01-05-2024");
    EXPECT_EQ(ParseDateText(nullptr, 10, 0), kNotADate);
}

// Every day from 1900-01-01 to 2099-12-31, in each order: its text parses back to itself, the
// weekday moves on by one each day, and PreviousDay undoes NextDay.
TEST(Dates, WholeRangeRoundTrips) {
    PackedDate date = PackDate(1, 1, 1900);
    int weekday = DayOfWeek(date);
    EXPECT_EQ(weekday, 1); // 1900-01-01 was a Monday
    int days = 0;
    while (date <= PackDate(12, 31, 2099)) {
        const DateCode code = DateCodeOfPacked(date);
        for (int order : {0, 1, 2}) {
            char text[16];
            FormatDateCode(code, order, text, sizeof text);
            ASSERT_EQ(ParseDateText(text, sizeof text, order), code) << text;
        }
        ASSERT_EQ(PackedDateOfCode(code), date);
        ASSERT_EQ(DayOfWeek(date), weekday) << code;
        const PackedDate next = NextDay(date);
        ASSERT_EQ(PreviousDay(next), date) << code;
        ASSERT_GT(next, date);
        date = next;
        weekday = (weekday + 1) % 7;
        ++days;
    }
    // 200 years of 365 days plus the leap days of 1904 to 2096 (2000 among them; 1900 is not one).
    EXPECT_EQ(days, 200 * 365 + 49);
}

// DayOfWeek2 counts its own way from the first day of the era and agrees with DayOfWeek on every
// day the calendar can show.
TEST(PackedDate, SecondWeekdayAgreesWithTheFirst) {
    EXPECT_EQ(DayOfWeek2(PackDate(1, 1, 2000)), 6);   // a Saturday
    EXPECT_EQ(DayOfWeek2(PackDate(3, 1, 2024)), 5);   // a Friday
    EXPECT_EQ(DayOfWeek2(PackDate(1, 1, 1900)), 1);   // a Monday
    EXPECT_EQ(DayOfWeek2(PackDate(12, 31, 2099)), 4); // a Thursday
    for (PackedDate date = PackDate(1, 1, 1800); date <= PackDate(12, 31, 2099);
         date = NextDay(date))
        ASSERT_EQ(DayOfWeek2(date), DayOfWeek(date)) << DateCodeOfPacked(date);
}

TEST(DateCode, SplitAndBuild) {
    EXPECT_EQ(MakeDateCode(2024, 3, 15), 1240315);
    EXPECT_EQ(MakeDateCode(1900, 1, 1), 101);
    EXPECT_EQ(MakeDateCode(2099, 12, 31), 1991231);
    const DateParts parts = SplitDateCode(1240315);
    EXPECT_EQ(parts.years, 124);
    EXPECT_EQ(parts.month, 3);
    EXPECT_EQ(parts.day, 15);
}

TEST(DateCode, TextInEachOrder) {
    // 1 February 2016, as the result pages show it in each date order.
    const DateCode code = MakeDateCode(2016, 2, 1);
    EXPECT_EQ(DateCodeText(code, DateOrderMonthDayYear), "02-01-2016");
    EXPECT_EQ(DateCodeText(code, DateOrderDayMonthYear), "01-02-2016");
    EXPECT_EQ(DateCodeText(code, DateOrderYearMonthDay), "2016-02-01");
    EXPECT_EQ(DateCodeText(code, 9), "2016-02-01");
    // A truncating buffer still ends in a NUL.
    char small[6];
    EXPECT_EQ(FormatDateCode(code, 0, small, sizeof small), 10);
    EXPECT_STREQ(small, "02-01");
}

TEST(Dates, GregorianLeapYears) {
    EXPECT_FALSE(IsGregorianLeapYear(1900));
    EXPECT_TRUE(IsGregorianLeapYear(2000));
    EXPECT_TRUE(IsGregorianLeapYear(2024));
    EXPECT_FALSE(IsGregorianLeapYear(2023));
    EXPECT_FALSE(IsGregorianLeapYear(2100));
    EXPECT_EQ(IsLeapYear(PackDate(2, 1, 1900)), 0);
    EXPECT_EQ(DaysInMonth(PackDate(2, 1, 1900)), 28);
    EXPECT_EQ(DaysInMonth(PackDate(2, 1, 2024)), 29);
    EXPECT_EQ(DaysInMonthOfYear(13, 2024), 0);
}

TEST(PackedDate, FieldsAndOrdering) {
    const PackedDate date = PackDate(3, 15, 2024);
    EXPECT_EQ(date, (2024u << 16) | (3u << 8) | 15u);
    EXPECT_EQ(GetPackedYear(date), 2024);
    EXPECT_EQ(GetPackedMonth(date), 3);
    EXPECT_EQ(GetPackedDay(date), 15);
    EXPECT_LT(PackDate(12, 31, 2023), PackDate(1, 1, 2024));
    EXPECT_LT(PackDate(2, 29, 2024), PackDate(3, 1, 2024));
}

TEST(PackedDate, WeekdaysAndNeighbours) {
    EXPECT_EQ(DayOfWeek(PackDate(1, 1, 2000)), 6); // a Saturday
    for (int day = 1; day <= 31; ++day) {
        EXPECT_EQ(FirstWeekdayOfMonth(PackDate(3, day, 2024)), 5); // March 1, 2024 was a Friday
    }
    EXPECT_EQ(NextDay(PackDate(2, 28, 2024)), PackDate(2, 29, 2024));
    EXPECT_EQ(NextDay(PackDate(2, 28, 2023)), PackDate(3, 1, 2023));
    EXPECT_EQ(NextDay(PackDate(2, 28, 1900)), PackDate(3, 1, 1900));
    EXPECT_EQ(NextDay(PackDate(12, 31, 2024)), PackDate(1, 1, 2025));
    EXPECT_EQ(PreviousDay(PackDate(3, 1, 2024)), PackDate(2, 29, 2024));
    EXPECT_EQ(PreviousDay(PackDate(1, 1, 2024)), PackDate(12, 31, 2023));
}

TEST(Dates, MonthNames) {
    EXPECT_STREQ(MonthName(1), "JAN");
    EXPECT_STREQ(MonthName(12), "DEC");
    EXPECT_STREQ(MonthName(0), "???");
    EXPECT_STREQ(MonthName(13), "???");
}

TEST(ValidateDate, RepairsDatesThatCannotBeShown) {
    struct Case {
        const char* name;
        DateCode code;
        DateCode repaired;
    };
    const Case kCases[] = {
        {"valid date kept", 1240315, 1240315},
        {"day 80 (DateCode 10180)", 10180, 800101},
        {"month 13", 1241315, 800101},
        {"February 31 (beyond the month)", 1240231, 800101},
        {"year 2100 (beyond the range)", 2000101, 800101},
        {"negative years", -10101, 800101},
        {"zero", 0, 800101},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        DateParts parts = SplitDateCode(c.code);
        ValidateDate(parts.years, parts.month, parts.day);
        EXPECT_EQ(MakeDateCode(parts.years + 1900, parts.month, parts.day), c.repaired);
    }
}

TEST(DateCodeOfDay, YearForms) {
    struct Case {
        const char* name;
        WORD year;
        DateCode code;
    };
    const Case kCases[] = {
        {"full year", 2024, 1240315},
        {"year 0 counts as 2000", 0, 1000315},
        {"two-digit year below 80", 24, 1240315},
        {"two-digit year 80 or above", 95, 950315},
        {"year 1999", 1999, 990315},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SYSTEMTIME time{};
        time.wYear = c.year;
        time.wMonth = 3;
        time.wDay = 15;
        EXPECT_EQ(DateCodeOfDay(time), c.code);
    }
}

// Today's date from the clock is a real date of the range.
TEST(DateCodeOfDay, CurrentDateIsADate) {
    char text[16];
    FormatDateCode(CurrentDateCode(), 2, text, sizeof text);
    EXPECT_NE(ParseDateText(text, sizeof text, 2), kNotADate) << text;
}

} // namespace
