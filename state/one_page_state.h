// The one-page summary window's handle and the orientation of the page last laid out, shared by
// the window, the main window's commands and the report drawing.
#pragma once

#include "platform/types.h"

// The open one-page window, or null.
extern HWND OnePageWindow;
// 1 portrait, 2 landscape: set by every drawing of the one-page report from its page size.
extern int OnePageOrientation;
