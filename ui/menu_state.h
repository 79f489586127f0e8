// The main window's menu and toolbar state: which commands are enabled, grayed, checked, shown
// or hidden, recomputed whole from the presence flags of the data.
#pragma once

#include "platform/win.h"

#include <cstdint>

// 1 when the index-target menu item takes the name of the chosen index kind.
extern std::int16_t IndexMenuRename;
// 1 while the what-if group of the main toolbar is expanded (command 559).
extern int WhatIfExpanded;

// Called at the end of every RefreshMenuState when set.
extern void (*MenuStateAfterRefresh)();

// Recomputes menu 10 and then the toolbars. Returns 0.
int RefreshMenuState();
// The toolbars: one toolbar (layout 1) or the main and the what-if toolbar.
void RefreshToolbarState();
int RefreshSingleToolbar();
int RefreshMultiToolbars();
// The what-if group of the main toolbar.
int ShowWhatIfButtons();
int HideWhatIfButtons();
