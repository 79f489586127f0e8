/*
 * Defines the program-wide handles, flags and dialog texts with their values from before start-up,
 * and passes all of them except ShellStart to one StartValues object.
 */
#include "state/app_state.h"

#include "engine/start_values.h"

HINSTANCE AppInstance = nullptr;
HWND MainWindow = nullptr;
int CurrentDrive = 2;
RECT ScreenRect = {0, 0, 0, 0};
HMENU MainMenu = nullptr;
HWND MainToolbar = nullptr;
HWND WhatIfToolbar = nullptr;
UINT RichTextClipboardFormat = 0;
UINT AnalysisClipboardFormat = 0;
UINT AnalysisExtClipboardFormat = 0;
HGLOBAL LastCopiedAnalysisBlock = nullptr;

int WorkspaceModified = 0;
std::int16_t LoadedVersion = kWorkspaceVersion;

char OpenFileTitle[64] = "";
// The filters hold NUL-separated parts, so strlen or strcpy would stop after the first; copy the
// whole array.
char WorkFileFilter[64] = "";
char ImageFileFilter[96] = "";
char InhibitorFileFilter[64] = "";
char RawDataFileFilter[64] = "";
// A const at namespace scope has internal linkage, so other files can define their own
// kStartValues. A variable added above must be listed here too.
const StartValues kStartValues(RecordGroup::Program, AppInstance, MainWindow, CurrentDrive,
                               ScreenRect, MainMenu, MainToolbar, WhatIfToolbar,
                               RichTextClipboardFormat, AnalysisClipboardFormat,
                               AnalysisExtClipboardFormat, LastCopiedAnalysisBlock,
                               WorkspaceModified, LoadedVersion, OpenFileTitle, WorkFileFilter,
                               ImageFileFilter, InhibitorFileFilter, RawDataFileFilter);

// Not reset: a hook that InstallHooks() sets; the test mains set it again before every test.
ShellStartRecord ShellStart;
