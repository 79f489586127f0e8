// The calendar picker's model: the month grid's selection, keys, clicks and layout, and the
// picker dialog's date arithmetic.
#include "input/calendar_model.h"

#include <algorithm>
#include <cstdio>

namespace {

// The 1st of the month after the date's month.
PackedDate FirstOfNextMonth(PackedDate date) {
    // The day is dropped and December rolls over: 2024-12-15 gives month 13, so 2025-01-01. No
    // upper limit applies here.
    int month = GetPackedMonth(date) + 1;
    int year = GetPackedYear(date);
    if (month > 12) {
        month = 1;
        ++year;
    }
    return PackDate(month, 1, year);
}

PackedDate FirstOfPreviousMonth(PackedDate date) {
    int month = GetPackedMonth(date) - 1;
    int year = GetPackedYear(date);
    if (month < 1) {
        month = 12;
        --year;
    }
    return PackDate(month, 1, year);
}

// Clearing the day byte gives a value that compares by month.
constexpr PackedDate MonthOf(PackedDate date) {
    // This relies on the day being the lowest byte: masking it makes all dates of one month equal,
    // while different months still compare in order.
    return date & ~PackedDate{0xFF};
}

// Header columns (in characters) that act as keys.
bool HeaderKey(int column, CalendarKey* key) {
    // The columns match the field texts: the month field starts at column 0 with arrows in 0, 1
    // and 5, 6; the year field starts at column 12 with arrows in 12, 13 and 18, 19. Moving or
    // resizing a field means changing these too.
    if (column == 0 || column == 1) {
        *key = CalendarKey::PageUp;
    } else if (column == 5 || column == 6) {
        *key = CalendarKey::PageDown;
    } else if (column == 12 || column == 13) {
        *key = CalendarKey::CtrlPageUp;
    } else if (column == 18 || column == 19) {
        *key = CalendarKey::CtrlPageDown;
    } else {
        // The key stays unset here, so the caller may read it only after a true result.
        return false;
    }
    return true;
}

constexpr int kYearsSince1900Last = kLastDateYear - 1900;

// Takes years counted from 1900 and jumps to the opposite end: -1 gives the last year, one past
// the last gives 0.
int WrapYears(int years) {
    if (years > kYearsSince1900Last) {
        return 0;
    }
    if (years < 0) {
        return kYearsSince1900Last;
    }
    return years;
}

} // namespace

// --- Selection and keys -----------------------------------------------------------------------

void CalendarModel::SetEarliest(PackedDate date) {
    earliest_ = std::max(date, kCalendarEarliest);
}

// SetCalendarDate: clamp, then store; only the two day cells need repainting when the month stays.
CalendarUpdate CalendarModel::SetDate(PackedDate date) {
    if (date < earliest_) {
        date = earliest_;
    }
    if (date > latest_) {
        date = latest_;
    }
    CalendarUpdate update;
    // Compared after clamping: Right on the latest date is clamped back to the selection, so it
    // reports no change and asks for no repaint.
    if (date == selected_) {
        return update;
    }
    update.changed = true;
    // The month test and oldDay need the old selection, so both come before selected_ is
    // overwritten.
    update.wholeControl = MonthOf(date) != MonthOf(selected_);
    update.oldDay = GetPackedDay(selected_);
    update.newDay = GetPackedDay(date);
    selected_ = date;
    return update;
}

// The range is not checked here, so the result may lie outside it; PressKey hands it to SetDate,
// which clamps it.
PackedDate CalendarModel::KeyTarget(CalendarKey key) const {
    const PackedDate date = selected_;
    if (date == 0) {
        return date;
    }
    const int day = GetPackedDay(date);
    const int month = GetPackedMonth(date);
    const int year = GetPackedYear(date);
    PackedDate target = date;
    switch (key) {
    case CalendarKey::Left:
        return PreviousDay(date);
    case CalendarKey::Right:
        return NextDay(date);
    case CalendarKey::Up:
        // Single steps carry the week across month and year ends: 2024-03-03 goes up to
        // 2024-02-25.
        for (int i = 0; i < 7; ++i) {
            target = PreviousDay(target);
        }
        return target;
    case CalendarKey::Down:
        for (int i = 0; i < 7; ++i) {
            target = NextDay(target);
        }
        return target;
    case CalendarKey::PageUp:
        // The first press goes to the start of the month, the next to the month before:
        // 2024-03-15, 2024-03-01, 2024-02-01.
        return day > 1 ? PackDate(month, 1, year) : FirstOfPreviousMonth(date);
    case CalendarKey::PageDown:
        return FirstOfNextMonth(date);
    case CalendarKey::CtrlPageUp:
        return (day == 1 && month == 1) ? PackDate(1, 1, year - 1) : PackDate(1, 1, year);
    case CalendarKey::CtrlPageDown:
        return PackDate(1, 1, year + 1);
    }
    return date;
}

// --- Layout and clicks ------------------------------------------------------------------------

void CalendarModel::SetMetrics(int charWidth, int lineHeight) {
    charWidth_ = std::max(charWidth, 1);
    lineHeight_ = std::max(lineHeight, 1);
}

CalendarClick CalendarModel::Click(int x, int y) const {
    const int cw = charWidth_;
    const int lh = lineHeight_;
    CalendarClick click;
    // The far edges count as inside: at 8 by 16 units per character, x runs from 3 to 163 and y
    // from 3 to 131.
    if (x < kCalendarMargin || x > 20 * cw + kCalendarMargin || y < kCalendarMargin ||
        y > 8 * lh + kCalendarMargin) {
        return click;
    }
    click.handled = true;
    click.takeFocus = true;
    if (selected_ == 0) {
        return click;
    }
    const int line = (y - kCalendarMargin) / lh;
    PackedDate target = selected_;
    if (line == 0) {
        CalendarKey key;
        if (HeaderKey((x - kCalendarMargin) / cw, &key)) {
            target = KeyTarget(key);
        }
    } else if (line >= 2) {
        // A day takes two characters and a gap of one. Adding half a character splits the gap
        // between its neighbours: at width 8, offsets 16 to 19 past the margin fall in column 0
        // and 20 to 23 in column 1.
        const int column = (x - kCalendarMargin + cw / 2) / (3 * cw);
        const int day = (line - 2) * 7 + column + 1 - FirstWeekdayOfMonth(selected_);
        if (column <= 6 && day >= 1 && day <= DaysInMonth(selected_)) {
            target = PackDate(GetPackedMonth(selected_), day, GetPackedYear(selected_));
        }
    }
    click.target = target;
    return click;
}

// Two blanks stand in for a missing arrow, so the field keeps its seven characters and HeaderKey's
// columns still fit.
std::string CalendarModel::MonthFieldText() const {
    std::string text = MonthOf(selected_) > MonthOf(earliest_) ? "<-" : "  ";
    text += MonthName(GetPackedMonth(selected_));
    text += MonthOf(selected_) < MonthOf(latest_) ? "->" : "  ";
    return text;
}

std::string CalendarModel::YearFieldText() const {
    const int year = GetPackedYear(selected_);
    std::string text = year > GetPackedYear(earliest_) ? "<-" : "  ";
    char digits[16];
    std::snprintf(digits, sizeof digits, "%.4d", year);
    text += digits;
    text += year < GetPackedYear(latest_) ? "->" : "  ";
    return text;
}

std::vector<CalendarCell> CalendarModel::DayCells() const {
    std::vector<CalendarCell> cells;
    if (selected_ == 0) {
        return cells;
    }
    const int month = GetPackedMonth(selected_);
    const int year = GetPackedYear(selected_);
    const int length = DaysInMonth(selected_);
    for (int day = 1; day <= length; ++day) {
        const RECT rect = DayCellRect(day);
        CalendarCell cell;
        cell.day = day;
        cell.x = rect.left;
        cell.y = rect.top;
        cell.text[0] = day >= 10 ? static_cast<char>('0' + day / 10) : ' ';
        cell.text[1] = static_cast<char>('0' + day % 10);
        cell.text[2] = '\0';
        const PackedDate date = PackDate(month, day, year);
        // Tested before the range, so a selected day that a later change of the bounds has
        // excluded still shows as selected.
        if (date == selected_) {
            cell.state = CalendarCellState::Selected;
        } else if (date < earliest_ || date > latest_) {
            cell.state = CalendarCellState::OutOfRange;
        } else {
            cell.state = CalendarCellState::Normal;
        }
        cells.push_back(cell);
    }
    return cells;
}

// InvalidateDayCell's rectangle: cell k = weekday of the 1st + day - 1, seven to a line.
RECT CalendarModel::DayCellRect(int day) const {
    const int k = FirstWeekdayOfMonth(selected_) + day - 1;
    RECT rect;
    rect.left = 3 * charWidth_ * (k % 7) + kCalendarMargin;
    rect.right = rect.left + 2 * charWidth_;
    rect.top = (k / 7 + 2) * lineHeight_ + kCalendarMargin;
    rect.bottom = rect.top + lineHeight_;
    return rect;
}

// --- The picker dialog's dates ----------------------------------------------------------------

DateCode PickerOpeningDate(DateCode picked) {
    DateParts parts = SplitDateCode(picked);
    ValidateDate(parts.years, parts.month, parts.day);
    return MakeDateCode(parts.years + 1900, parts.month, parts.day);
}

DateCode SpinPickerDate(DateCode current, int dateOrder, int bar, int step) {
    DateParts parts = SplitDateCode(current);
    // Each table points into parts in the left-to-right order of the spin bars, so the step
    // changes the chosen part in place.
    int* kMonthDayYear[3] = {&parts.month, &parts.day, &parts.years};
    int* kDayMonthYear[3] = {&parts.day, &parts.month, &parts.years};
    int* kYearMonthDay[3] = {&parts.years, &parts.month, &parts.day};
    int** bars = nullptr;
    if (dateOrder == DateOrderMonthDayYear) {
        bars = kMonthDayYear;
    } else if (dateOrder == DateOrderDayMonthYear) {
        bars = kDayMonthYear;
    } else if (dateOrder == DateOrderYearMonthDay) {
        bars = kYearMonthDay;
    }
    if (bars != nullptr && bar >= 0 && bar < 3) {
        *bars[bar] += step;
    }

    parts.years = WrapYears(parts.years);
    // A month step over the year's end does not keep the day: 2024-01-15 with month -1 becomes
    // 2023-12-31.
    if (parts.month < 1) {
        parts.month = 12;
        parts.day = 31;
        --parts.years;
    } else if (parts.month > 12) {
        parts.month = 1;
        parts.day = 1;
        ++parts.years;
    }
    if (parts.day < 1) {
        if (--parts.month < 1) {
            parts.month = 12;
            --parts.years;
        }
        // The month is stepped back first because its own length is needed. The year may be 1899
        // here, which does no harm as December has 31 days in each year.
        parts.day = DaysInMonthOfYear(parts.month, parts.years + 1900);
    } else if (parts.day > DaysInMonthOfYear(parts.month, parts.years + 1900)) {
        // Month and year steps can land here too: 2024-01-31 with month +1 is 31 February, which
        // becomes 2024-03-01.
        parts.day = 1;
        if (++parts.month > 12) {
            parts.month = 1;
            ++parts.years;
        }
    }
    // A roll over the year's end wraps again, so no date leaves 1900..2099.
    parts.years = WrapYears(parts.years);
    return MakeDateCode(parts.years + 1900, parts.month, parts.day);
}

DateCode PickerDateOnOk(const char* editText, const char* lastAcceptedText, int dateOrder) {
    for (const char* source : {editText, lastAcceptedText}) {
        if (source == nullptr) {
            continue;
        }
        std::string text(source);
        text.resize(text.size() + 16); // room for the rewritten text
        // ParseDateText rewrites its buffer, so each source is parsed in a copy. The accepted text
        // is tried when the typed one is no date.
        const DateCode code = ParseDateText(text.data(), text.size(), dateOrder);
        if (code != kNotADate) {
            return code;
        }
    }
    return kNotADate;
}
