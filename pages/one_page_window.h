// The one-page summary window (class DisplayOTWaterOnePage): the one-page water report of the pH
// or temperature profile on screen, with its print, metafile copy, profile switch, graph, product
// and range commands; the main window's commands that open it; the cascade of the result pages.
#pragma once

#include "platform/win.h"

#include <string>

// The profile kind the window last computed or was created for; a difference from the profile the
// window shows (after a switch) makes the next focus recompute.
extern int SavedProfileKind;

LRESULT CALLBACK OTOnePageWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Registers the window class (string 191) with menu 96; 0 on failure.
int RegisterOnePageClass(HINSTANCE instance);

// "SYSTEM CHEMISTRY AT " and the profile's condition: for the pH profile the temperature with
// its unit letter, for the temperature profile "pH " and the pH; from the base water of the
// profiles (BaseAnalysis, the water last entered) when baseWater is true, else from the evaluation
// values of the ranges.
std::string OnePageTitle(int profileKind, bool baseWater);

// Main commands 4305 (kind 2, pH) and 4306 (kind 1, temperature): computes the profile when its
// flag is clear, then opens the window anew sized to the main window's client area.
void RunOnePageSummary(HWND mainWindow, int profileKind);
// The window size of those commands: a landscape page fitted into the client area, taller by
// the difference between the desktop height and the client height.
SIZE OnePageWindowSizeFor(HWND mainWindow);

// Moves the open water, blend and profile pages into a cascade from (5 c, 5 l) of the main
// window's font, each 5 c right and 2 l down from the one before; returns 0.
int CascadeOutputWindows();

// The open one-page summary window, or null: a product or metallurgy choice repaints it.
HWND OpenOnePageSummary();
// The profile the open one-page summary shows (1 temperature, 2 pH), which it keeps whatever
// other windows compute; 0 when none is open.
int OnePageSummaryProfile();
