// The Toolbar Options dialog: icon size, labels, toolbars shown and the single-toolbar layout.
#pragma once

#include "platform/win.h"

// Dialog 49, "Toolbar Options": icon size, labels, toolbars shown and the single-toolbar layout.
inline constexpr int kDialogToolbarOptions = 49;
inline constexpr int kToolbarShowLabels = 3710;
inline constexpr int kToolbarShow = 3711;
inline constexpr int kToolbarLargeIcons = 3712;
inline constexpr int kToolbarMediumIcons = 3713;
inline constexpr int kToolbarSmallIcons = 3715;
inline constexpr int kToolbarTinyIcons = 3716;
inline constexpr int kToolbarSingle = 3717;

// Runs dialog 49 modally over the owner. Returns 0.
int OpenToolbarOptions(HWND owner);
// OK stores the choices in DisplayConfig and writes ZEPO.CNF; Cancel puts the opening values
// back. After either, changed values rebuild the toolbars.
INT_PTR CALLBACK ToolbarOptionsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
