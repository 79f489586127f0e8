// The About box's dialog procedure and the static-text window procedures.
#include "shell/about_box.h"

#include "platform/dialogs.h"

#include "resources/resource_ids.h"
#include "shell/main_window.h"
#include "ui/bitmap_scaling.h"

LogoPlacement PlaceAboutLogo(const RECT& client, int bitmapWidth, int bitmapHeight) {
    const int clientHeight = client.bottom - client.top;
    const int clientWidth = client.right - client.left;
    const int aspectHeight =
        bitmapWidth > 0
            ? static_cast<int>(clientWidth * (static_cast<double>(bitmapHeight) / bitmapWidth))
            : 0;
    LogoPlacement p{};
    p.width = static_cast<int>(client.right / 3.2);
    p.height = static_cast<int>(aspectHeight / 3.2);
    p.x = static_cast<int>((clientWidth - p.width) * 0.5) + client.left;
    p.y = static_cast<int>(clientHeight * 0.012) + client.top;
    return p;
}

namespace {

// The logo is loaded, scaled and freed at every paint. It is painted by a child window of the
// dialog that covers the client area above the texts, since the layer's dialogs show controls
// only; its placement follows the dialog's client area.
void PaintAboutLogo(HWND panel) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(panel, &ps);
    HBITMAP logo = LoadBitmapA(AppInstance, MAKEINTRESOURCEA(kBitmapAboutLogo));
    HDC memory = CreateCompatibleDC(dc);
    RECT panelRect{}, client{};
    GetClientRect(panel, &panelRect);
    GetClientRect(GetParent(panel), &client);
    PatBlt(dc, panelRect.left, panelRect.top, panelRect.right, panelRect.bottom, WHITENESS);

    if (logo) {
        HGDIOBJ initial = SelectObject(memory, logo);
        SetMapMode(memory, GetMapMode(dc));
        BITMAP info{};
        GetObjectA(logo, sizeof info, &info);
        const LogoPlacement p = PlaceAboutLogo(client, info.bmWidth, info.bmHeight);
        POINT place[2] = {{p.x, p.y}, {p.width, p.height}};
        DPtoLP(dc, place, 2);
        POINT source = {0, 0};
        DPtoLP(memory, &source, 1);
        HBITMAP scaled = ScaleBitmap(logo, static_cast<WORD>(p.width), static_cast<WORD>(p.height));
        SelectObject(memory, initial);
        if (scaled) {
            SelectObject(memory, scaled);
            BitBlt(dc, place[0].x, place[0].y, place[1].x, place[1].y, memory, source.x, source.y,
                   SRCCOPY);
            SelectObject(memory, initial);
            DeleteObject(scaled);
        }
        DeleteObject(logo);
    }
    DeleteDC(memory);
    EndPaint(panel, &ps);
}

// The logo panel: from the top of the dialog's client area down to the version text.
void CreateLogoPanel(HWND dialog) {
    RECT client{};
    GetClientRect(dialog, &client);
    RECT texts = {0, kAboutTextTop, 0, kAboutTextTop};
    MapDialogRect(dialog, &texts);
    CreateWindowExA(0, kAboutLogoClass, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, client.right,
                    texts.top - 2, dialog, nullptr, AppInstance, nullptr);
}

LRESULT PaintStaticText(HWND window, UINT alignment) {
    RECT client{};
    GetClientRect(window, &client);
    char text[80] = "";
    GetWindowTextA(window, text, sizeof text);
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(window, &ps);
    // The dialog's own font: the labels are laid out for it, and the larger system font broke
    // short ones such as "high temp." into two lines of which the second fell below the window.
    const auto font = reinterpret_cast<HFONT>(SendMessageA(GetParent(window), WM_GETFONT, 0, 0));
    HGDIOBJ previous = font != nullptr ? SelectObject(dc, font) : nullptr;
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    DrawTextA(dc, text, -1, &client, DT_WORDBREAK | alignment);
    if (previous != nullptr)
        SelectObject(dc, previous);
    EndPaint(window, &ps);
    return 0;
}

LRESULT StaticText(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT alignment) {
    if (message == WM_PAINT)
        return PaintStaticText(window, alignment);
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

INT_PTR About(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
    switch (message) {
    case WM_INITDIALOG:
        CreateLogoPanel(dialog);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, 1);
            return TRUE;
        }
        return 0;
    default:
        return 0;
    }
}

LRESULT StaticTextProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return StaticText(window, message, wParam, lParam, DT_LEFT);
}

LRESULT StaticTextCenterProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return StaticText(window, message, wParam, lParam, DT_CENTER);
}

LRESULT StaticTextRightProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return StaticText(window, message, wParam, lParam, DT_RIGHT);
}

LRESULT AboutLogoProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PaintAboutLogo(window);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HFONT GetWindowFontHandle(HWND window) {
    return reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
}
