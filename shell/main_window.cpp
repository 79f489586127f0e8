// MainWndProc: creation, background painting, restored size, tool tips, Alt+G and the dispatch
// of commands.
//
// [SECTION] Creation
// [SECTION] Background
// [SECTION] Messages
#include "shell/main_window.h"

#include "printing/print_job.h"

#include "platform/menus.h"
#include "platform/toolbar.h"

#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "shell/main_commands.h"
#include "shell/shutdown.h"
#include "state/display_config.h"
#include "ui/bitmap_scaling.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

char TooltipText[256] = "";

// [SECTION] Creation -----------------------------------------------------------------------------

// "a|b||" -> "a\0b\0\0": the form of the file dialogs' filters.
void SetFilter(char* buffer, std::size_t size, const char* text) {
    std::strncpy(buffer, text, size - 1);
    buffer[size - 1] = '\0';
    for (char* p = buffer; *p; ++p)
        if (*p == '|')
            *p = '\0';
}

void OnCreate(HWND window) {
    LoadedVersion = kWorkspaceVersion;
    std::strcpy(OpenFileTitle, "Open Keldor File");
    SetFilter(WorkFileFilter, sizeof WorkFileFilter, "Work files (*.sim)|*.sim||");
    SetFilter(ImageFileFilter, sizeof ImageFileFilter,
              "BMP files (*.bmp)|*.bmp|PCX files (*.pcx)|*.pcx|TIF files (*.tif)|*.tif||");
    SetFilter(InhibitorFileFilter, sizeof InhibitorFileFilter,
              " Inhibitor files (*.inh)|\\ZEPO\\INHIB\\*.inh||");
    SetFilter(RawDataFileFilter, sizeof RawDataFileFilter,
              " Raw Data files (*.cor)|\\ZEPO\\COR\\*.cor||");

    InitPrintDialogRecord(window);
    HDC dc = GetDC(window);
    MainMenu = GetMenu(window);
    GetWindowRect(GetDesktopWindow(), &ScreenRect);
    StockFont = static_cast<HFONT>(GetStockObject(OEM_FIXED_FONT));
    SavedFont = static_cast<HFONT>(SelectObject(dc, StockFont));
    const int height = std::abs(
        static_cast<int>((ScreenRect.bottom - ScreenRect.top) / DisplayConfig.LinesPerScreen));
    CreateCreationScreenFont(dc, height);
    ReleaseDC(window, dc);
}

// [SECTION] Background ---------------------------------------------------------------------------

// Draws the background picture over the whole window, scaled to the window's lower-right corner.
void DrawBackground(HWND window, HDC dc) {
    RECT windowRect{}, desktop{};
    GetWindowRect(window, &windowRect);
    GetWindowRect(GetDesktopWindow(), &desktop);
    const int width = std::abs(desktop.right - desktop.left);
    const int height = std::abs(desktop.top - desktop.bottom);
    const int id = ChooseBackgroundBitmap(width, height);

    HBITMAP picture = LoadBitmapA(AppInstance, MAKEINTRESOURCEA(id));
    if (!picture)
        return;
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP scaled = ScaleBitmap(picture, static_cast<WORD>(windowRect.right),
                                 static_cast<WORD>(windowRect.bottom));
    if (scaled) {
        HGDIOBJ previous = SelectObject(memory, scaled);
        SetMapMode(memory, GetMapMode(dc));
        // The window rectangle's left and top edges serve as client coordinates: 0 for a
        // window maximised at the screen's corner.
        BitBlt(dc, windowRect.left, windowRect.top, windowRect.right, windowRect.bottom, memory, 0,
               0, SRCCOPY);
        SelectObject(memory, previous);
        DeleteObject(scaled);
    }
    DeleteObject(picture);
    DeleteDC(memory);
}

void OnPaint(HWND window) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(window, &ps);
    SelectObject(dc, StockFont ? StockFont : GetStockObject(OEM_FIXED_FONT));
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SetTextColor(dc, RGB(0, 0, 0));
    DrawBackground(window, dc);
    EndPaint(window, &ps);
}

void OnRestoredSize(HWND window) {
    HDC dc = GetDC(window);
    SelectObject(dc, SavedFont);
    RECT rect{};
    GetWindowRect(window, &rect);
    DeleteScreenFont();
    StockFont = static_cast<HFONT>(GetStockObject(OEM_FIXED_FONT));
    SelectObject(dc, StockFont);
    const int height =
        std::abs(static_cast<int>((rect.bottom - rect.top) / DisplayConfig.LinesPerScreen));
    CreateRestoredScreenFont(dc, height);
    DrawBackground(window, dc);
    ReleaseDC(window, dc);
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
}

// [SECTION] Messages -----------------------------------------------------------------------------

// The tool tip of a toolbar button is the string whose id is the button's command id.
void OnTooltipText(LPARAM lParam) {
    auto* info = reinterpret_cast<NMTTDISPINFOA*>(lParam);
    const char* text = FindStringResource(static_cast<unsigned>(info->hdr.idFrom));
    std::strncpy(TooltipText, text ? text : "", sizeof TooltipText - 1);
    TooltipText[sizeof TooltipText - 1] = '\0';
    info->lpszText = TooltipText;
}

} // namespace

int ChooseBackgroundBitmap(int width, int height) {
    const float aspect = height != 0 ? static_cast<float>(width) / static_cast<float>(height) : 0;
    if (aspect > 1.343f) {
        if (width <= 1280)
            return kBitmapBackground1280x800;
        return width <= 1680 ? kBitmapBackground1680x1050 : kBitmapBackground1920x1200;
    }
    if (aspect > 1.25f) {
        if (width <= 640)
            return kBitmapBackground640x480;
        if (width <= 800)
            return kBitmapBackground800x600;
        if (width <= 1024)
            return kBitmapBackground1024x768;
        if (width <= 1600)
            return kBitmapBackground1600x1200;
        return width <= 1680 ? kBitmapBackground1680x1050 : kBitmapBackground1920x1200;
    }
    return kBitmapBackground1600x1200;
}

LRESULT MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        OnCreate(window);
        break;
    case WM_PAINT:
        OnPaint(window);
        return 0;
    case WM_SIZE:
        if (wParam == SIZE_RESTORED) {
            OnRestoredSize(window);
            return 0;
        }
        break;
    case WM_NOTIFY:
        if (reinterpret_cast<NMHDR*>(lParam)->code == TTN_NEEDTEXTA)
            OnTooltipText(lParam);
        break;
    case WM_SYSKEYDOWN:
        if (wParam == 71 || wParam == 103)
            SendMessageA(window, WM_COMMAND, kCmdChooseGraphs, 0);
        break;
    case WM_COMMAND:
        if (DispatchMainCommand(window, static_cast<int>(wParam)))
            return 0;
        break;
    case WM_SYSCOMMAND:
        if (wParam == SC_CLOSE) {
            CloseFromSystemMenu(window);
            return 0;
        }
        break;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
