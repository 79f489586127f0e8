// The progress window: creation inside the main window, updates and painting.
#include "ui/progress_window.h"

#include "state/app_state.h"
#include "ui/markup_text.h"
#include "ui/progress_math.h"

#include <string>

// Not reset: the progress window and what it shows, which live and die with the window (opened
// and closed around a long run).
HWND ProgressWindow = nullptr;
short ProgressWindowOpen = 0;
int ProgressPercent = 0;
int ProgressSecondsToGo = 0;

namespace {

// A text line of the window: where it was drawn last and how wide, to clear the remains of a
// wider text before a narrower one is drawn (the window is repainted without erasing).
struct DrawnLine {
    int left = 0;
    int width = 0;
};
// Not reset: the progress window and what it shows, which live and die with the window (opened
// and closed around a long run).
DrawnLine PercentLine;
DrawnLine SecondsLine;

const COLORREF kBarColor = RGB(128, 255, 128);
const COLORREF kBlack = RGB(0, 0, 0);

// Character height plus external leading of the context's current font.
int LineHeight(HDC dc, TEXTMETRICA* metrics) {
    GetTextMetricsA(dc, metrics);
    return metrics->tmHeight + metrics->tmExternalLeading;
}

// Draws one line centred at top, first clearing what is left of a wider text drawn before; the
// margin is counted in average character widths.
void DrawCentredLine(HDC dc, int width, int top, int lineHeight, const std::string& text,
                     DrawnLine& drawn, int marginChars, int charWidth) {
    const int textWidth = MeasureMarkupText(dc, text.c_str(), static_cast<int>(text.size()));
    const int left = CenteredTextLeft(width, textWidth);
    if (textWidth < drawn.width) {
        const RECT stale =
            StaleTextRect(drawn.left, drawn.width, top, lineHeight, marginChars * charWidth);
        FillRect(dc, &stale, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    DrawMarkupText(dc, left, top, text.c_str(), static_cast<int>(text.size()));
    drawn.left = left;
    drawn.width = textWidth;
}

void Paint(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;

    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(OEM_FIXED_FONT));
    TEXTMETRICA metrics{};
    const int lineHeight = LineHeight(dc, &metrics);
    const ProgressLayout layout = LayoutProgress(width, height, lineHeight, ProgressPercent);

    // The bar: the done part green, the rest white (a run may start below the last percent).
    HBRUSH green = CreateSolidBrush(kBarColor);
    const RECT done{0, 0, layout.fillRight, layout.barHeight};
    const RECT rest{layout.fillRight, 0, width, layout.barHeight};
    FillRect(dc, &done, green);
    FillRect(dc, &rest, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DeleteObject(green);

    HPEN frame = CreatePen(PS_SOLID, 3, kBlack);
    HGDIOBJ oldPen = SelectObject(dc, frame);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, 0, 0, width, layout.barHeight);

    const COLORREF oldColor = SetTextColor(dc, kBlack);
    DrawCentredLine(dc, width, layout.percentTop, lineHeight, ProgressPercentText(ProgressPercent),
                    PercentLine, 2, metrics.tmAveCharWidth);
    DrawCentredLine(dc, width, layout.secondsTop, lineHeight,
                    ProgressSecondsText(ProgressSecondsToGo), SecondsLine, 4,
                    metrics.tmAveCharWidth);
    SetTextColor(dc, oldColor);

    SelectObject(dc, oldFont);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(frame);
    EndPaint(window, &paint);
}

} // namespace

ATOM RegisterProgressWindowClass(HINSTANCE instance) {
    WNDCLASSA wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ProgWndProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    wc.hCursor = LoadCursorA(nullptr, IDC_WAIT); // the calculation runs while the window shows
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = kProgressWindowClass;
    return RegisterClassA(&wc);
}

int OpenProgressWindow() {
    if (ProgressWindowOpen == 0 || !IsWindow(ProgressWindow)) {
        ProgressWindowOpen = 0;
        RECT main{0, 0, 0, 0};
        GetClientRect(MainWindow, &main);
        int lineHeight = 0;
        if (HDC dc = GetDC(MainWindow)) {
            HGDIOBJ oldFont = SelectObject(dc, GetStockObject(OEM_FIXED_FONT));
            TEXTMETRICA metrics{};
            lineHeight = LineHeight(dc, &metrics);
            SelectObject(dc, oldFont);
            ReleaseDC(MainWindow, dc);
        }
        const RECT place =
            ProgressWindowRect(main.right - main.left, main.bottom - main.top, lineHeight);
        ProgressWindow =
            CreateWindowExA(0, kProgressWindowClass, nullptr, WS_CHILD | WS_VISIBLE, place.left,
                            place.top, place.right - place.left, place.bottom - place.top,
                            MainWindow, nullptr, AppInstance, nullptr);
        if (ProgressWindow == nullptr) {
            return 0;
        }
        ProgressWindowOpen = 1;
    }
    SetFocus(ProgressWindow);
    return 1;
}

void UpdateProgress(int percent, int secondsToGo) {
    if (ProgressWindowOpen == 0 || !IsWindow(ProgressWindow)) {
        return;
    }
    SendMessageA(ProgressWindow, kProgressUpdateMessage, static_cast<WPARAM>(percent),
                 static_cast<LPARAM>(secondsToGo));
    InvalidateRect(ProgressWindow, nullptr, FALSE);
    UpdateWindow(ProgressWindow);
}

void CloseProgressWindow() {
    if (ProgressWindowOpen != 0 && IsWindow(ProgressWindow)) {
        SendMessageA(ProgressWindow, kProgressCloseMessage, 0, 0);
        return;
    }
    ProgressWindowOpen = 0;
    if (MainWindow != nullptr) {
        ShowWindow(MainWindow, SW_SHOW);
        UpdateWindow(MainWindow);
    }
}

LRESULT ProgWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        PercentLine = DrawnLine{};
        SecondsLine = DrawnLine{};
        ProgressSecondsToGo = 0;
        return 0;
    case kProgressUpdateMessage:
        ProgressPercent = ClampProgressPercent(static_cast<int>(wParam));
        ProgressSecondsToGo = static_cast<int>(lParam);
        break;
    case kProgressCloseMessage:
        if (ProgressWindowOpen != 0) {
            ProgressWindowOpen = 0;
            DestroyWindow(window);
            ProgressWindow = nullptr;
        }
        if (MainWindow != nullptr) {
            ShowWindow(MainWindow, SW_SHOW);
            UpdateWindow(MainWindow);
        }
        return 0;
    case WM_PAINT:
        Paint(window);
        return 0;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
