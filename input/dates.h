// Dates: the DateCode of the analysis records and the PackedDate of the calendar control, their
// day arithmetic, the date texts in the three date orders, the parsing of typed dates and times
// and today's date from the system clock.
//
// One Gregorian leap-year rule holds everywhere (divisible by 4 and not by 100, or by 400), so
// February 29, 1900 is not a date. Typed dates lie in 1900..2099.
#pragma once

#include "platform/kernel.h"

#include <cstddef>
#include <cstdint>
#include <string>

// (year - 1900) x 10000 + month x 100 + day: 2024-03-15 is 1240315, 1900-01-01 is 101.
using DateCode = std::int32_t;
// Full year in the high 16 bits, month in bits 8..15, day in bits 0..7; two PackedDates compare
// like the dates they hold.
using PackedDate = std::uint32_t;

// What ParseDateText returns for a text that is not a date.
constexpr DateCode kNotADate = -1;

// Date orders (the values of the date-order unit fields). Texts of any other value are written
// year-month-day.
constexpr int DateOrderMonthDayYear = 0;
constexpr int DateOrderDayMonthYear = 1;
constexpr int DateOrderYearMonthDay = 2;

// The range of typed and picked dates.
constexpr int kFirstDateYear = 1900;
constexpr int kLastDateYear = 2099;

// --- DateCode ---------------------------------------------------------------------------------

// The parts of a DateCode, split with integer division; years counts from 1900.
struct DateParts {
    int years;
    int month;
    int day;
};
DateParts SplitDateCode(DateCode code);
DateCode MakeDateCode(int year, int month, int day);

// The date text in a date order: "03-15-2024" (month-day-year), "15-03-2024" (day-month-year),
// "2024-03-15" (year-month-day, also for any other order value). Writes at most size - 1
// characters and the NUL (11 bytes hold every real date); returns the full text's length.
int FormatDateCode(DateCode code, int dateOrder, char* text, std::size_t size);
std::string DateCodeText(DateCode code, int dateOrder);

// Reads a typed date in a date order: blanks in front are removed; the text needs at least two
// "-" or "/" and three numbers (further numbers are ignored); the year must lie in 1900..2099 and
// written in full ("24" is not a year), the month in 1..12 and the day within the month. Returns
// the DateCode and rewrites the text in place in the date order ("1/5/2024" becomes
// "01-05-2024") when it fits in size bytes; returns kNotADate otherwise (the text may have lost its
// leading blanks). Numbers of any length are read without overflow.
DateCode ParseDateText(char* text, std::size_t size, int dateOrder);

// --- Sample times (hhmm) ---------------------------------------------------------------------

// The time padded with zeros to four digits, its first four characters written as hh:mm (930 is
// "09:30"; 12345 is "12:34").
void FormatTimeText(int time, char (&text)[8]);
// A typed time: hh:mm, hhmm or h:mm (blanks allowed around); hhmm, or -1 when it is not a time
// from 00:00 to 23:59. An empty text is midnight.
int ParseTimeText(const char* text);
// The decimal digits of a text in order (at most four count) as one number; 0 when there is none.
int TimeTextDigits(const char* text);

// --- Today -----------------------------------------------------------------------------------

// Today's DateCode from a local time as the system clock gives it; a year of 0 counts as 2000,
// a two-digit year below 80 as 20yy, one of 80 or above as 19yy.
DateCode DateCodeOfDay(const SYSTEMTIME& time);
// Today's DateCode from the system clock.
DateCode CurrentDateCode();

// Repairs the parts of a stored date that cannot be shown: a month outside 1..12, a day outside
// the month's days or a year outside 1900..2099 (years since 1900 outside 0..199) replaces all
// three with 1980-01-01.
void ValidateDate(int& years, int& month, int& day);

// --- Calendar arithmetic ---------------------------------------------------------------------

bool IsGregorianLeapYear(int year);
// Days of a month (1..12) of a full year; 0 for a value that is not a month.
int DaysInMonthOfYear(int month, int year);
// The grid's month name ("JAN".."DEC"), "???" for a value that is not a month.
const char* MonthName(int month);

constexpr PackedDate PackDate(int month, int day, int year) {
    return (static_cast<PackedDate>(year & 0xFFFF) << 16) |
           (static_cast<PackedDate>(month & 0xFF) << 8) | static_cast<PackedDate>(day & 0xFF);
}
constexpr int GetPackedDay(PackedDate date) {
    return static_cast<int>(date & 0xFF);
}
constexpr int GetPackedMonth(PackedDate date) {
    return static_cast<int>((date >> 8) & 0xFF);
}
constexpr int GetPackedYear(PackedDate date) {
    return static_cast<int>(date >> 16);
}
PackedDate PackedDateOfCode(DateCode code);
DateCode DateCodeOfPacked(PackedDate date);

// 1 when the date's year is a leap year, else 0.
int IsLeapYear(PackedDate date);
int DaysInMonth(PackedDate date);
// 0 Sunday .. 6 Saturday.
int DayOfWeek(PackedDate date);
// The same weekday by a count of days from a Sunday; nothing in the program calls it.
int DayOfWeek2(PackedDate date);
// Weekday (0..6) of the 1st of the date's month.
int FirstWeekdayOfMonth(PackedDate date);
PackedDate NextDay(PackedDate date);
PackedDate PreviousDay(PackedDate date);
