// Program-wide handles and flags: what start-up fills in, the clipboard formats, whether data
// changed since the last save, and the file-dialog title and filters.
#pragma once

#include "platform/win.h"

#include <cstdint>

// --- Set once at start-up ------------------------------------------------------------------------

// Written by: shell
extern HINSTANCE AppInstance;
extern HWND MainWindow;
// The drive current at start-up, 0 for A, 2 for C. Our drive root stands for drive C.
// Written by: shell
extern int CurrentDrive;
// The desktop rectangle, recorded at main window creation and again by the configuration loader.
// Written by: shell
extern RECT ScreenRect;
// Menu 10, taken when the main window is created.
// Written by: shell
extern HMENU MainMenu;
// The toolbar windows, null when absent.
// Written by: shell
extern HWND MainToolbar;
extern HWND WhatIfToolbar;

// The registered clipboard formats.
// Written by: shell
extern UINT RichTextClipboardFormat;
extern UINT AnalysisClipboardFormat;    // "hvIntermediate"
extern UINT AnalysisExtClipboardFormat; // "hvIntermediateExt"

// The memory block of the last analysis copied to the clipboard (set by the analysis copy); null
// until an analysis is copied.
// Written by: input shell
extern HGLOBAL LastCopiedAnalysisBlock;

// --- Application state ---------------------------------------------------------------------------

// The current workspace version.
inline constexpr std::int16_t kWorkspaceVersion = 229;
// 1 while data changed since the workspace was last saved, read or started anew.
// Written by: products input workspace
extern int WorkspaceModified;
// The version of the last workspace read; the current version after every update.
// Written by: workspace shell
extern std::int16_t LoadedVersion;

// The file-dialog title and filters, NUL-separated at creation.
// Written by: shell
extern char OpenFileTitle[64];
extern char WorkFileFilter[64];
extern char ImageFileFilter[96];
extern char InhibitorFileFilter[64];
extern char RawDataFileFilter[64];

// The shell's start-up steps, for a program that starts the main window without the shell's own
// entry point (the start-up benchmark). Filled by the shell when it is linked in.
struct ShellStartRecord {
    int (*registerWindowClasses)(HINSTANCE instance) = nullptr;
    int (*createMainWindow)(HINSTANCE instance, int showCommand) = nullptr;
};
// Written by: shell
extern ShellStartRecord ShellStart;
