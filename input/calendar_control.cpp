// The CALENDAR control: creation of its font and state, painting, keys, clicks and focus.
#include "input/calendar_control.h"

#include "ui/markup_text.h"

#include <string>

namespace {

// Yields null until Create has stored the pointer and again once Destroy has cleared it;
// CalendarProc hands messages that arrive in those phases to DefWindowProcA.
CalendarState* StateOf(HWND window) {
    return reinterpret_cast<CalendarState*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

// SendMessageA returns only after the parent has handled the notice, so the parent's code runs in
// the middle of the control's own message handling.
void Notify(HWND window, WORD code) {
    HWND parent = GetParent(window);
    if (parent != nullptr) {
        const int id = GetDlgCtrlID(window);
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), code),
                     reinterpret_cast<LPARAM>(window));
    }
}

// Repaints what a change of the selection touched: the whole control when the month changed,
// else the old and the new day's cells.
void InvalidateChange(HWND window, const CalendarState& state, const CalendarUpdate& update) {
    if (!update.changed) {
        return;
    }
    if (update.wholeControl) {
        InvalidateRect(window, nullptr, TRUE);
        return;
    }
    // Both cells come from the model as it stands after the change. This is enough only while the
    // month stays the same, since a new month moves the days to other cells.
    for (int day : {update.oldDay, update.newDay}) {
        const RECT cell = state.model.DayCellRect(day);
        InvalidateRect(window, &cell, TRUE);
    }
}

// The model has already changed when this runs, so a parent that answers the notice with
// kCalendarGetDate reads the new date. An update without a change neither repaints nor notifies.
void ApplyUpdate(HWND window, CalendarState* state, const CalendarUpdate& update, bool notify) {
    InvalidateChange(window, *state, update);
    if (update.changed && notify) {
        Notify(window, kCalendarDateChanged);
    }
}

int Create(HWND window, const CREATESTRUCTA* create) {
    auto* state = new CalendarState;
    // The font is sized from the creation size by integer division: a control 206 wide and 166
    // high gets a height of (166 - 6) / 8 = 20 and a width of (206 - 6) / 20 = 10.
    state->font = CreateFontA((create->cy - 6) / 8, (create->cx - 6) / 20, 0, 0, FW_BOLD, 0, 0, 0,
                              0, 0, 0, PROOF_QUALITY, FIXED_PITCH | FF_MODERN, nullptr);
    if (state->font == nullptr) {
        delete state;
        // Returning -1 from WM_CREATE makes the window creation fail. The state is freed here
        // because the window doesn't hold it yet, so Destroy would not find it.
        return -1;
    }
    HDC dc = GetDC(window);
    HGDIOBJ oldFont = SelectObject(dc, state->font);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, oldFont);
    ReleaseDC(window, dc);
    // The model's layout uses the measured font, which may differ from the requested size; a
    // line's height includes the external leading.
    state->model.SetMetrics(metrics.tmAveCharWidth, metrics.tmHeight + metrics.tmExternalLeading);
    state->height = create->cy;
    state->width = create->cx;
    state->disabled = (create->style & WS_DISABLED) != 0;
    // Stored last, when the state is complete. From here the window owns it until WM_DESTROY.
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
    return 0;
}

void Destroy(HWND window) {
    CalendarState* state = StateOf(window);
    if (state == nullptr) {
        return;
    }
    // Cleared before the delete, because further messages such as WM_NCDESTROY still follow and
    // must not reach the freed state.
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    DeleteObject(state->font);
    delete state;
}

// Draws a header text one character at a time, character k at x + k character widths.
void DrawSpaced(HDC dc, POINT origin, const std::string& text, int charWidth) {
    // Stepping by the model's character width keeps the text on the model's columns, whatever
    // advance the font itself would use.
    for (std::size_t k = 0; k < text.size(); ++k) {
        TextOutA(dc, origin.x + static_cast<int>(k) * charWidth, origin.y, &text[k], 1);
    }
}

void Paint(HWND window, const CalendarState& state) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    const COLORREF text = GetSysColor(state.disabled ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
    const COLORREF background = GetSysColor(COLOR_WINDOW);

    // The outline, filled with the background (the control erases nothing before painting).
    HPEN pen = CreatePen(PS_SOLID, 1, text);
    HBRUSH brush = CreateSolidBrush(background);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    Rectangle(dc, 0, 0, client.right, client.bottom);
    // A second outline one pixel further in makes the border two pixels thick while the control
    // has the focus.
    if (state.focused) {
        Rectangle(dc, 1, 1, client.right - 1, client.bottom - 1);
    }

    const CalendarModel& model = state.model;
    // With no date selected (0) only the frame and the background are drawn.
    if (model.Selected() != 0) {
        HGDIOBJ oldFont = SelectObject(dc, state.font);
        // Opaque mode fills the box behind the characters with the background colour, which is
        // what shows the selected day's highlight.
        const int oldMode = SetBkMode(dc, OPAQUE);
        const COLORREF oldText = SetTextColor(dc, text);
        const COLORREF oldBack = SetBkColor(dc, background);
        const int cw = model.CharWidth();
        DrawSpaced(dc, model.MonthFieldOrigin(), model.MonthFieldText(), cw);
        DrawSpaced(dc, model.YearFieldOrigin(), model.YearFieldText(), cw);
        DrawSpaced(dc, model.WeekdayLineOrigin(), kCalendarWeekdayLine, cw);
        // Each case sets both colours, since those of the previous cell would otherwise carry
        // over.
        for (const CalendarCell& cell : model.DayCells()) {
            switch (cell.state) {
            case CalendarCellState::Selected:
                SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
                SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
                break;
            case CalendarCellState::OutOfRange:
                SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
                SetBkColor(dc, background);
                break;
            case CalendarCellState::Normal:
                SetTextColor(dc, text);
                SetBkColor(dc, background);
                break;
            }
            DrawMarkupText(dc, cell.x, cell.y, cell.text, 2);
        }
        SetTextColor(dc, oldText);
        SetBkColor(dc, oldBack);
        SetBkMode(dc, oldMode);
        SelectObject(dc, oldFont);
    }
    // The pen and brush must be out of the device context before they are deleted.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
    EndPaint(window, &paint);
}

// On false the key is left unset, so the caller may read it only after true. Ctrl changes only the
// page keys.
bool KeyOf(WPARAM virtualKey, bool control, CalendarKey* key) {
    switch (virtualKey) {
    case VK_LEFT:
        *key = CalendarKey::Left;
        return true;
    case VK_RIGHT:
        *key = CalendarKey::Right;
        return true;
    case VK_UP:
        *key = CalendarKey::Up;
        return true;
    case VK_DOWN:
        *key = CalendarKey::Down;
        return true;
    case VK_PRIOR:
        *key = control ? CalendarKey::CtrlPageUp : CalendarKey::PageUp;
        return true;
    case VK_NEXT:
        *key = control ? CalendarKey::CtrlPageDown : CalendarKey::PageDown;
        return true;
    default:
        return false;
    }
}

} // namespace

ATOM RegisterCalendarClass(HINSTANCE instance) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = CalendarProc;
    wc.cbWndExtra = 4;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = kCalendarClass;
    return RegisterClassA(&wc);
}

void SetCalendarDate(HWND window, CalendarState* state, PackedDate date, bool notify) {
    ApplyUpdate(window, state, state->model.SetDate(date), notify);
}

LRESULT CalendarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Handled before the state is looked up, as it is this message that creates it.
    if (message == WM_CREATE) {
        return Create(window, reinterpret_cast<const CREATESTRUCTA*>(lParam));
    }
    CalendarState* state = StateOf(window);
    if (state == nullptr) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    switch (message) {
    case WM_DESTROY:
        Destroy(window);
        return 0;
    case WM_GETDLGCODE:
        // Without this answer a dialog would use the arrow keys to move between its controls.
        return kCalendarWantsArrows;
    case WM_ERASEBKGND:
        return 0;
    case WM_PAINT:
        Paint(window, *state);
        return 0;
    case kCalendarGetDate:
        return static_cast<LRESULT>(state->model.Selected());
    case kCalendarSetDate:
        // No notice here, so a parent setting the date doesn't get its own change back.
        SetCalendarDate(window, state, static_cast<PackedDate>(lParam), false);
        return 0;
    case kCalendarSetEarliest:
    case kCalendarSetLatest:
        if (message == kCalendarSetEarliest) {
            state->model.SetEarliest(static_cast<PackedDate>(lParam));
        } else {
            state->model.SetLatest(static_cast<PackedDate>(lParam));
        }
        // New limits can alter the header's arrows and the greyed days, so everything is
        // repainted.
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_KEYDOWN: {
        if (wParam == VK_CONTROL) {
            state->controlDown = true;
            return 0;
        }
        CalendarKey key;
        if (KeyOf(wParam, state->controlDown, &key)) {
            ApplyUpdate(window, state, state->model.PressKey(key), true);
        }
        return 0;
    }
    case WM_KEYUP:
        if (wParam == VK_CONTROL) {
            state->controlDown = false;
        }
        return 0;
    case WM_LBUTTONDOWN: {
        const CalendarClick click = state->model.Click(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        if (!click.handled) {
            break;
        }
        // The focus first: the dialog may set a date of its own while its field loses the
        // focus (the typed date), and the day clicked must win over that one.
        if (click.takeFocus) {
            SetFocus(window);
        }
        // SetFocus runs focus handlers, the parent's among them, before it returns. The state is
        // fetched again in case the window was destroyed meanwhile.
        state = StateOf(window);
        if (state != nullptr && click.target != 0) {
            SetCalendarDate(window, state, click.target, true);
        }
        return 0;
    }
    case WM_SETFOCUS:
        state->focused = true;
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_KILLFOCUS:
        state->focused = false;
        // A release of Ctrl after this goes to another window, so a flag left set would turn later
        // page keys into year jumps.
        state->controlDown = false;
        InvalidateRect(window, nullptr, TRUE);
        // Sent last, with the state already updated and not used again afterwards.
        Notify(window, kCalendarLostFocus);
        return 0;
    case WM_ENABLE: {
        // WM_ENABLE passes zero in wParam when the window is being disabled.
        const bool disabled = wParam == 0;
        if (disabled != state->disabled) {
            state->disabled = disabled;
            InvalidateRect(window, nullptr, TRUE);
        }
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
