// The main toolbar and the what-if toolbar. Layout 1 puts every button on the main toolbar;
// layouts 2 and 3 put files, printer, about, product and metallurgy on the main toolbar and the
// water input, what-if, target and help buttons on the what-if toolbar below it.
#pragma once

#include "platform/toolbar.h"
#include "platform/win.h"

#include "state/app_state.h"

struct ToolbarButtonRow {
    int image;   // index in the image strip; 0 for a separator
    int command; // 0 for a separator
    bool hidden; // hidden until the toolbar refresh shows it
    const char* label;
};

// The main toolbar's 27 entries (layout 1 uses all, layouts 2 and 3 entries 0 to 10) and the
// what-if toolbar's 15.
inline constexpr int kMainToolbarEntries = 27;
inline constexpr int kShortMainToolbarEntries = 11;
inline constexpr int kWhatIfToolbarEntries = 15;
extern const ToolbarButtonRow MainToolbarButtons[kMainToolbarEntries];
extern const ToolbarButtonRow WhatIfToolbarButtons[kWhatIfToolbarEntries];

// The icon size that the last creation used (pixels).
extern int RecordedIconSize;

// The image strip bitmaps of an icon size: normal (also the hot images) and disabled. An
// unexpected size counts as 64.
int ToolbarBitmapFor(int iconSize, bool disabled);

HWND CreateMainToolbar(HWND parent);
// None in layout 1.
HWND CreateWhatIfToolbar(HWND parent);
// Destroy what exists (image lists, tool tips, toolbar); a second call destroys nothing.
void DestroyMainToolbar(HWND unused);
void DestroyWhatIfToolbar(HWND unused);

// Disables the buttons whose commands have no handler yet.
void DisableButtonsWithoutHandler();
