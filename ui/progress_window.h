// The progress window of long calculations: a bar filling from left to right with the percent
// done, and below it the percent and the estimated seconds to go. It is a borderless child of the
// main window, repainted synchronously each time the running calculation reports progress, since
// the calculation runs inside a menu command.
//
// Calling order in a driver: OpenProgressWindow, then UpdateProgress as often as wanted, then
// CloseProgressWindow (or the close message sent to the window).
#pragma once

#include "platform/win.h"

inline constexpr const char* kProgressWindowClass = "ProgressBar";

// WM_USER: wParam the percent done (clamped to 0..100), lParam the seconds to go.
inline constexpr UINT kProgressUpdateMessage = WM_USER;
// WM_USER + 1: destroys the window (when open), then shows and updates the main window.
inline constexpr UINT kProgressCloseMessage = WM_USER + 1;

// The window (null when none was made) and 1 while it is open.
extern HWND ProgressWindow;
extern short ProgressWindowOpen;
// Percent done and seconds to go as last set; they keep their values between windows.
extern int ProgressPercent;
extern int ProgressSecondsToGo;

// Registers the class "ProgressBar" (ProgWndProc, white background, arrow cursor); returns the
// class atom, 0 when it cannot be registered.
ATOM RegisterProgressWindowClass(HINSTANCE instance);

// Creates the window inside MainWindow when none is open, gives it the keyboard focus and returns
// 1; 0 when it cannot be created (the calculation then runs without a progress display).
int OpenProgressWindow();
// Sets the percent and the seconds to go and repaints the window at once; nothing when no window
// is open.
void UpdateProgress(int percent, int secondsToGo);
// Sends the close message to the open window; with none open, still shows and updates the main
// window.
void CloseProgressWindow();

LRESULT ProgWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
