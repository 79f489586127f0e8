// Dates: DateCode and PackedDate arithmetic, date texts, the parsing of typed dates and times and
// today's date.
#include "input/dates.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// Index = month 1..12; index 0 is not a month.
constexpr int kDaysInMonth[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// Days before the 1st of each month in a common year, such as 31 + 28 = 59 for March; DayOfWeek
// adds the leap day itself.
constexpr int kDaysBeforeMonth[13] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr const char* kMonthNames[13] = {"???", "JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

bool IsMonth(int month) {
    return month >= 1 && month <= 12;
}

// A number read from a typed date saturates here: no part of a date reaches it.
constexpr long kNumberCeiling = 1000000;

// The first three runs of digits of the text; returns how many were found (at most 3).
int ReadThreeNumbers(const char* text, long numbers[3]) {
    int count = 0;
    const char* p = text;
    while (*p != '\0' && count < 3) {
        if (!std::isdigit(static_cast<unsigned char>(*p))) {
            ++p;
            continue;
        }
        long value = 0;
        for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
            value = value * 10 + (*p - '0');
            // Capping after each digit keeps the next multiplication by ten within a long, however
            // many digits were typed.
            if (value > kNumberCeiling) {
                value = kNumberCeiling;
            }
        }
        numbers[count++] = value;
    }
    return count;
}

// Other characters also split numbers in ReadThreeNumbers but do not count here, so ParseDateText
// rejects "3.10.2024".
int CountSeparators(const char* text) {
    int count = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '-' || *p == '/') {
            ++count;
        }
    }
    return count;
}

} // namespace

// --- DateCode ---------------------------------------------------------------------------------

DateParts SplitDateCode(DateCode code) {
    DateParts parts;
    // The digits read as years since 1900, month, day: 1240310 splits into 124, 3 and 10, which is
    // 2024-03-10.
    parts.years = code / 10000;
    parts.month = (code - parts.years * 10000) / 100;
    parts.day = code - parts.years * 10000 - parts.month * 100;
    return parts;
}

DateCode MakeDateCode(int year, int month, int day) {
    // Nothing is validated, so callers must pass a real date. Codes of real dates compare in
    // calendar order.
    return (year - 1900) * 10000 + month * 100 + day;
}

// Returns what snprintf returns: the full length even when the text was cut to fit, so a caller
// compares it with size. An order other than the two tested writes the year first.
int FormatDateCode(DateCode code, int dateOrder, char* text, std::size_t size) {
    const DateParts parts = SplitDateCode(code);
    const long year = parts.years + 1900L;
    const long month = parts.month;
    const long day = parts.day;
    if (dateOrder == DateOrderMonthDayYear) {
        return std::snprintf(text, size, "%.2ld-%.2ld-%.4ld", month, day, year);
    }
    if (dateOrder == DateOrderDayMonthYear) {
        return std::snprintf(text, size, "%.2ld-%.2ld-%.4ld", day, month, year);
    }
    return std::snprintf(text, size, "%.4ld-%.2ld-%.2ld", year, month, day);
}

std::string DateCodeText(DateCode code, int dateOrder) {
    char text[40];
    FormatDateCode(code, dateOrder, text, sizeof text);
    return text;
}

DateCode ParseDateText(char* text, std::size_t size, int dateOrder) {
    if (text == nullptr || size == 0) {
        return kNotADate;
    }
    if (text[0] == ' ') {
        const std::size_t blanks = std::strspn(text, " ");
        // The ranges overlap, hence memmove; the extra byte carries the terminator. The blanks are
        // gone even if parsing fails later.
        std::memmove(text, text + blanks, std::strlen(text + blanks) + 1);
    }
    if (CountSeparators(text) < 2) {
        return kNotADate;
    }
    long numbers[3];
    if (ReadThreeNumbers(text, numbers) < 3) {
        return kNotADate;
    }
    // Numbers are read in the order the text is written in, so a rewritten text reads back.
    long month = numbers[0], day = numbers[1], year = numbers[2];
    if (dateOrder == DateOrderDayMonthYear) {
        day = numbers[0];
        month = numbers[1];
    } else if (dateOrder != DateOrderMonthDayYear) {
        // Any other order is read year first, matching FormatDateCode.
        year = numbers[0];
        month = numbers[1];
        day = numbers[2];
    }
    // The month is tested before its length is looked up. No century is added: a typed year 24
    // stays 24, unlike in DateCodeOfDay.
    if (year < kFirstDateYear || year > kLastDateYear || !IsMonth(static_cast<int>(month)) ||
        day < 1 || day > DaysInMonthOfYear(static_cast<int>(month), static_cast<int>(year))) {
        return kNotADate;
    }
    const DateCode code =
        MakeDateCode(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
    // A rewritten text that would not fit the buffer is not written: the text stays readable.
    char rewritten[16];
    // "3/5/2024" in month-day-year order becomes "03-05-2024". That is ten characters and a
    // terminator, so a buffer under 11 bytes keeps the typed text.
    const int length = FormatDateCode(code, dateOrder, rewritten, sizeof rewritten);
    if (length >= 0 && static_cast<std::size_t>(length) < size) {
        std::memcpy(text, rewritten, static_cast<std::size_t>(length) + 1);
    }
    return code;
}

// Padding to four digits fixes where the colon goes: 905 becomes "0905" and then "09:05".
void FormatTimeText(int time, char (&text)[8]) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", time);
    std::snprintf(text, sizeof text, "%c%c:%c%c", digits[0], digits[1], digits[2], digits[3]);
}

// Accepts times with or without a colon: "930" is split by 100 into 9 and 30, and "45" reads as
// 00:45. After a colon exactly two digits are needed, so "9:30" gives 930 but "9:5" gives -1.
// Blanks are skipped wherever they stand.
int ParseTimeText(const char* text) {
    int digits = 0;
    long value = 0;
    int hours = -1;
    for (const char* p = text; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (std::isdigit(c)) {
            if (++digits > 4)
                return -1;
            value = value * 10 + (c - '0');
        } else if (c == ':' && hours < 0 && digits > 0 && digits <= 2) {
            hours = static_cast<int>(value);
            value = 0;
            digits = 0;
        } else if (c != ' ') {
            return -1;
        }
    }
    int minutes = 0;
    if (hours >= 0) {
        if (digits != 2)
            return -1;
        minutes = static_cast<int>(value);
    } else {
        hours = static_cast<int>(value / 100);
        minutes = static_cast<int>(value % 100);
    }
    if (hours > 23 || minutes > 59)
        return -1;
    return hours * 100 + minutes;
}

// Characters other than digits are skipped and reading stops after four digits: "9:30" gives 930,
// "12:345" gives 1234.
int TimeTextDigits(const char* text) {
    int value = 0, digits = 0;
    for (const char* p = text; *p && digits < 4; ++p)
        if (std::isdigit(static_cast<unsigned char>(*p))) {
            value = value * 10 + (*p - '0');
            ++digits;
        }
    return value;
}

DateCode DateCodeOfDay(const SYSTEMTIME& time) {
    int year = time.wYear;
    // Two-digit years pivot at 80: 79 becomes 2079 and 80 becomes 1980. Years from 100 on pass
    // unchanged.
    if (year < 80) {
        year += 2000;
    } else if (year < 100) {
        year += 1900;
    }
    return MakeDateCode(year, time.wMonth, time.wDay);
}

DateCode CurrentDateCode() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return DateCodeOfDay(now);
}

// An impossible date is replaced as a whole, not repaired: 31 April becomes 1980-01-01. The years
// count from 1900, hence 80.
void ValidateDate(int& years, int& month, int& day) {
    if (!IsMonth(month) || years < 0 || years > kLastDateYear - 1900 || day < 1 ||
        day > DaysInMonthOfYear(month, years + 1900)) {
        years = 80;
        month = 1;
        day = 1;
    }
}

// --- Calendar arithmetic ---------------------------------------------------------------------

bool IsGregorianLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonthOfYear(int month, int year) {
    // A length of 0 makes each day from 1 up fail a caller's day check when the month is not real.
    if (!IsMonth(month)) {
        return 0;
    }
    if (month == 2 && IsGregorianLeapYear(year)) {
        return 29;
    }
    return kDaysInMonth[month];
}

const char* MonthName(int month) {
    return IsMonth(month) ? kMonthNames[month] : kMonthNames[0];
}

PackedDate PackedDateOfCode(DateCode code) {
    const DateParts parts = SplitDateCode(code);
    return PackDate(parts.month, parts.day, parts.years + 1900);
}

DateCode DateCodeOfPacked(PackedDate date) {
    return MakeDateCode(GetPackedYear(date), GetPackedMonth(date), GetPackedDay(date));
}

int IsLeapYear(PackedDate date) {
    return IsGregorianLeapYear(GetPackedYear(date)) ? 1 : 0;
}

int DaysInMonth(PackedDate date) {
    return DaysInMonthOfYear(GetPackedMonth(date), GetPackedYear(date));
}

// Counts days modulo 7, with 0 for Sunday. A common year adds 365 days, one more than 52 weeks, so
// y stands in for 365 * y. For 2024-03-10: 10 + 59 + 2023 + 505 - 20 + 5 + 1 = 2583, which is 7 *
// 369, so a Sunday.
int DayOfWeek(PackedDate date) {
    const int month = GetPackedMonth(date);
    const unsigned y = static_cast<unsigned>(GetPackedYear(date)) - 1u;
    const unsigned leapDay = (IsLeapYear(date) && month > 2) ? 1u : 0u;
    const unsigned daysBefore =
        IsMonth(month) ? static_cast<unsigned>(kDaysBeforeMonth[month]) : 0u;
    const unsigned days = static_cast<unsigned>(GetPackedDay(date)) + daysBefore + y + y / 4 -
                          y / 100 + y / 400 + leapDay;
    return static_cast<int>(days % 7u);
}

int DayOfWeek2(PackedDate date) {
    // Days from 1 January of year 1 (a Monday in the proleptic Gregorian calendar), that day
    // counting as 1; a whole number of weeks after a Sunday gives 0.
    const int month = GetPackedMonth(date);
    const long y = GetPackedYear(date) - 1L;
    long days = 365 * y + y / 4 - y / 100 + y / 400;
    for (int m = 1; m < month && m <= 12; ++m)
        days += DaysInMonthOfYear(m, GetPackedYear(date));
    days += GetPackedDay(date);
    // The remainder of a negative count is negative in C++; adding 7 brings it back into 0 to 6.
    return static_cast<int>(((days % 7) + 7) % 7);
}

int FirstWeekdayOfMonth(PackedDate date) {
    // Goes back day - 1 days from the date's weekday. 36 is 35 + 1, so it supplies the 1 and keeps
    // the sum positive up to day 31. For Sunday 2024-03-10, 0 - 10 + 36 = 26 leaves 5, a Friday.
    const int weekday = (DayOfWeek(date) - GetPackedDay(date) + 36) % 7;
    return weekday < 0 ? weekday + 7 : weekday;
}

PackedDate NextDay(PackedDate date) {
    int day = GetPackedDay(date) + 1;
    int month = GetPackedMonth(date);
    int year = GetPackedYear(date);
    // The length is that of the date's own month, so 2024-02-28 leads to the 29th. No last year is
    // enforced here.
    if (day > DaysInMonth(date)) {
        day = 1;
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    return PackDate(month, day, year);
}

PackedDate PreviousDay(PackedDate date) {
    int day = GetPackedDay(date) - 1;
    int month = GetPackedMonth(date);
    int year = GetPackedYear(date);
    if (day < 1) {
        if (--month < 1) {
            month = 12;
            --year;
        }
        // Month and year are stepped back first, so the length belongs to the month being entered:
        // 2024-03-01 gives 2024-02-29.
        day = DaysInMonthOfYear(month, year);
    }
    return PackDate(month, day, year);
}
