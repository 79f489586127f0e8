// The main window: its window procedure and the background picture.
#pragma once

#include "platform/win.h"

#include "state/app_state.h"
#include "ui/screen_fonts.h"

// --- The window procedure ------------------------------------------------------------------------

LRESULT MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The background bitmap for a desktop of that size: by its shape, then its width.
int ChooseBackgroundBitmap(int width, int height);
