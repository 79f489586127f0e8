// The one-page summary window's handle and the orientation of the page last laid out, shared by
// the window, the main window's commands and the report drawing.
#pragma once

#include "platform/types.h"

// The open one-page window, or null.
// Written by: pages
extern HWND OnePageWindow;
// 1 while the main window's one-page commands (4305, 4306) compute the profile and rebuild the
// window; lowered when they end, and already when they destroy the window they replace.
// Written by: pages
extern int OnePageRebuild;
// 1 portrait, 2 landscape: set by every drawing of the one-page report from its page size.
// Written by: printing pages
extern int OnePageOrientation;
