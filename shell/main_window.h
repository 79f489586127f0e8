// The main window: its window procedure, the globals that start-up fills, the screen fonts of the
// result pages, and the application-state flags that the main commands read and write.
#pragma once

#include "platform/win.h"

#include <cstdint>

// --- Set once at start-up ------------------------------------------------------------------------

extern HINSTANCE AppInstance;
extern HWND MainWindow;
// The drive current at start-up, 0 for A, 2 for C. Our drive root stands for drive C.
extern int CurrentDrive;
// The desktop rectangle, recorded at main window creation and again by the configuration loader.
extern RECT ScreenRect;
// Menu 10, taken when the main window is created.
extern HMENU MainMenu;

// The registered clipboard formats.
extern UINT RichTextClipboardFormat;
extern UINT AnalysisClipboardFormat;    // "hvIntermediate"
extern UINT AnalysisExtClipboardFormat; // "hvIntermediateExt"

// The memory block of the last analysis copied to the clipboard (set by the analysis copy); null
// until an analysis is copied.
extern HGLOBAL LastCopiedAnalysisBlock;

// --- Fonts of the result pages -------------------------------------------------------------------

// The fixed-pitch font of every result page and its ownership: -1 not yet created, 0 the stock
// OEM fixed font stands in, 1 created here and to be deleted.
extern HFONT ScreenFont;
extern int ScreenFontOwned;
// The bold font of the one-page report on screen.
extern HFONT BoldScreenFont;

// Creates ScreenFont of the given height the way the main window's creation does (no face name,
// pitch-and-family 0x25, retried with 0x05 when the font comes out taller than asked).
void CreateCreationScreenFont(HDC dc, int height);
// Creates ScreenFont for a restored window ("courier new", 0x01, the same retry).
void CreateRestoredScreenFont(HDC dc, int height);
// Deletes ScreenFont when it was created here.
void DeleteScreenFont();
// At the end: selects the saved font back into the main window's context and deletes the fonts
// created here.
void ReleaseScreenFonts(HWND window);

// --- Application state ---------------------------------------------------------------------------

// The current workspace version.
inline constexpr std::int16_t kWorkspaceVersion = 229;
// 1 while data changed since the workspace was last saved, read or started anew.
extern int WorkspaceModified;
// The version of the last workspace read; the current version after every update.
extern std::int16_t LoadedVersion;

// The file-dialog title and filters, NUL-separated at creation.
extern char OpenFileTitle[64];
extern char WorkFileFilter[64];
extern char ImageFileFilter[96];
extern char InhibitorFileFilter[64];
extern char RawDataFileFilter[64];

// --- The window procedure ------------------------------------------------------------------------

LRESULT MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The background bitmap for a desktop of that size: by its shape, then its width.
int ChooseBackgroundBitmap(int width, int height);
