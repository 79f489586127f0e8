// The About box (dialog 20) and the three static-text window classes whose windows paint their
// window text word-wrapped: left-aligned (w_static), centred (w_static_ctr), right (w_static_rt).
#pragma once

#include "platform/win.h"

INT_PTR About(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The window that paints the logo inside the About box.
inline constexpr const char* kAboutLogoClass = "AboutLogo";
// Top of the version and date texts in the About template (dialog units).
inline constexpr int kAboutTextTop = 221;
LRESULT AboutLogoProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

LRESULT StaticTextProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT StaticTextCenterProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT StaticTextRightProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The font the window draws with (its answer to WM_GETFONT); null for the static-text windows.
HFONT GetWindowFontHandle(HWND window);

// Where the logo goes in a client area of that size: 1/3.2 of the client width wide with the
// bitmap's aspect ratio, centred, 1.2 % of the client height below the top.
struct LogoPlacement {
    int x, y, width, height;
};
LogoPlacement PlaceAboutLogo(const RECT& client, int bitmapWidth, int bitmapHeight);
