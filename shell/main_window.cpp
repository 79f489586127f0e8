// MainWndProc: creation, background painting, restored size, tool tips, Alt+G and the dispatch
// of commands.
//
// [SECTION] Creation
// [SECTION] Background
// [SECTION] Messages
#include "shell/main_window.h"

#include "engine/start_values.h"
#include "printing/print_job.h"

#include "platform/menus.h"
#include "platform/toolbar.h"

#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "shell/main_commands.h"
#include "shell/shutdown.h"
#include "state/display_config.h"
#include "ui/bitmap_scaling.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

char TooltipText[256] = "";

const StartValues kStartValues(RecordGroup::Program, TooltipText);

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

// The part of the background picture, scaled to the window, that the client area shows: kept
// until the window's corner, its client size or the chosen picture changes, so that a paint only
// copies the part it repaints. It has the client area's size when the picture covers it, so that
// a whole repaint shares its pixels with the window instead of copying them.
struct ScaledBackground {
    HBITMAP bitmap = nullptr;
    int id = 0;
    WORD width = 0;  // the whole scaled picture
    WORD height = 0;
    RECT shown = {}; // where the kept part lies, in client coordinates
};
// Not reset: the main window's background scaled to its client size, a bitmap the window keeps
// until its size changes; a reset would lose the bitmap, not delete it.
ScaledBackground Background;

void ForgetScaledBackground() {
    if (Background.bitmap)
        DeleteObject(Background.bitmap);
    Background = ScaledBackground{};
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The part `shown` (client coordinates) of the picture scaled to width x height and placed at
// `origin`; null when it cannot be loaded or scaled (then it is tried again at the next paint).
HBITMAP ScaledBackgroundPart(int id, WORD width, WORD height, POINT origin, const RECT& shown) {
    if (Background.bitmap && Background.id == id && Background.width == width &&
        Background.height == height && SameRect(Background.shown, shown))
        return Background.bitmap;
    ForgetScaledBackground();
    HBITMAP picture = LoadBitmapA(AppInstance, MAKEINTRESOURCEA(id));
    if (!picture)
        return nullptr;
    const PixelPart part{shown.left - origin.x, shown.top - origin.y, shown.right - origin.x,
                         shown.bottom - origin.y};
    HBITMAP scaled = ScaleBitmapPart(picture, width, height, part);
    DeleteObject(picture);
    if (scaled)
        Background = ScaledBackground{scaled, id, width, height, shown};
    return scaled;
}

// Draws the background picture, scaled to the window's lower-right corner, over the part `area`
// of the window (client coordinates; null: the whole window). The main window keeps the default
// mapping mode, so client and logical coordinates are the same.
void DrawBackground(HWND window, HDC dc, const RECT* area) {
    RECT windowRect{}, desktop{}, client{};
    GetWindowRect(window, &windowRect);
    GetWindowRect(GetDesktopWindow(), &desktop);
    GetClientRect(window, &client);
    const int width = std::abs(desktop.right - desktop.left);
    const int height = std::abs(desktop.top - desktop.bottom);
    const int id = ChooseBackgroundBitmap(width, height);
    const WORD pictureWidth = static_cast<WORD>(windowRect.right);
    const WORD pictureHeight = static_cast<WORD>(windowRect.bottom);
    // The window rectangle's left and top edges serve as client coordinates: 0 for a window
    // maximised at the screen's corner.
    const POINT origin{windowRect.left, windowRect.top};
    const RECT shown = {std::max(origin.x, client.left), std::max(origin.y, client.top),
                        std::min(origin.x + pictureWidth, client.right),
                        std::min(origin.y + pictureHeight, client.bottom)};
    if (shown.left >= shown.right || shown.top >= shown.bottom)
        return;
    RECT part = shown;
    if (area) {
        part = {std::max(part.left, area->left), std::max(part.top, area->top),
                std::min(part.right, area->right), std::min(part.bottom, area->bottom)};
        if (part.left >= part.right || part.top >= part.bottom)
            return;
    }
    HBITMAP scaled = ScaledBackgroundPart(id, pictureWidth, pictureHeight, origin, shown);
    if (!scaled)
        return;
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ previous = SelectObject(memory, scaled);
    SetMapMode(memory, GetMapMode(dc));
    BitBlt(dc, part.left, part.top, part.right - part.left, part.bottom - part.top, memory,
           part.left - shown.left, part.top - shown.top, SRCCOPY);
    SelectObject(memory, previous);
    DeleteDC(memory);
}

void OnPaint(HWND window) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(window, &ps);
    SelectObject(dc, StockFont ? StockFont : GetStockObject(OEM_FIXED_FONT));
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SetTextColor(dc, RGB(0, 0, 0));
    DrawBackground(window, dc, &ps.rcPaint);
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
    // A hidden window (the size it is created with) is painted whole when it is shown: drawing
    // the picture at this size would be thrown away.
    if (IsWindowVisible(window))
        DrawBackground(window, dc, nullptr);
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
        ForgetScaledBackground();
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
