// The test driver of the desktop layer, for tests only: starts the headless application and lets
// tests look at and drive what the program shows. No Qt types: tests outside platform/ use it.
#pragma once

#include "platform/types.h"

#include <functional>
#include <string>
#include <vector>

// Creates the application object (offscreen when QT_QPA_PLATFORM says so) with the fixed style
// and fonts the layer uses. Called once by the tests' main before RUN_ALL_TESTS.
void TestingInitApplication(int& argc, char** argv);

// --- Looking at windows --------------------------------------------------------------------------

// The text drawn in a window's client area (TextOutA, ExtTextOutA, DrawTextA) as lines of
// character cells: each piece of text sits at column x / cell width and line y / cell height of
// the font it was drawn with (cell height = tmHeight + tmExternalLeading). Text painted over since
// (erased background, filled rectangles, opaque text) is gone; later text overwrites earlier text
// cell by cell. Trailing blanks are trimmed; lines with nothing are empty strings.
std::vector<std::string> TestingWindowLines(HWND window);
// The texts drawn in a window's client area with a turned font (axis labels written upward or
// downward), in drawing order; TestingWindowLines leaves them out. Text painted over since is gone,
// as there.
std::vector<std::string> TestingWindowTurnedTexts(HWND window);
// A piece of text drawn in a window's client area, at its place: the device rectangle it covers
// (turned with its font: an upward label covers the column of its height) and its turn in
// degrees counter-clockwise. Text painted over since is gone, as in TestingWindowLines.
struct TestingDrawnText {
    std::string text;
    int left;
    int top;
    int right;  // one past the last column
    int bottom; // one past the last row
    double angle;
};
// Every text drawn in the window's client area, turned or not, in drawing order.
std::vector<TestingDrawnText> TestingWindowTexts(HWND window);
// True when some line of TestingWindowLines contains text.
bool TestingWindowShows(HWND window, const std::string& text);
// Writes the window's client area (its backing image) as a PNG; false on failure.
bool TestingSaveWindowImage(HWND window, const std::string& path);
// A pixel of the client area's backing image; CLR_INVALID outside or for a window without one.
COLORREF TestingWindowPixel(HWND window, int x, int y);

// Live windows of a class (case-insensitive), in creation order; children included.
std::vector<HWND> TestingFindWindows(const char* className);
HWND TestingFindWindow(const char* className);

// --- Driving ------------------------------------------------------------------------------------

// Processes Qt's events and dispatches every posted message and paint until nothing is pending
// (WM_QUIT stays queued for the loop that should see it).
void TestingPumpUntilIdle();
// Mouse and keys as a user gives them, through Qt's events (client coordinates).
void TestingClick(HWND window, int x, int y, bool right = false);
void TestingDoubleClick(HWND window, int x, int y);
void TestingDrag(HWND window, int fromX, int fromY, int toX, int toY);
// A key by its virtual-key code, pressed and released.
void TestingKey(HWND window, int virtualKey);
// A key pressed and released with Alt held, in the window's top-level window made active first,
// so that the desktop's keyboard shortcuts (menu mnemonics) see it as they would a user's.
void TestingAltKey(HWND window, int virtualKey);

// A key pressed and released as the desktop delivers it: to the window's top-level window, where
// Qt hands it to an open menu popup first, else to the focused widget.
void TestingDesktopKey(HWND window, int virtualKey);

// The same with Alt held (VK_MENU: the Alt key alone, pressed and released).
void TestingDesktopAltKey(HWND window, int virtualKey);
// The desktop activates the window's top-level window, as a click on its caption or a window
// manager's switch does: nothing of the program's own moves the focus first.
void TestingActivateFromDesktop(HWND window);

// --- A real desktop (the xcb platform on an X server), for tests with a real pointer and keys ---

// Where client point (x, y) of a window (a control too) lies on the screen, as the desktop placed
// the window: the point a real pointer must go to. False when the window has no widget.
bool TestingScreenPoint(HWND window, int x, int y, int* screenX, int* screenY);
// The desktop's own id of the window's top-level window (the X window), 0 when it has none.
unsigned long TestingDesktopWindowId(HWND window);
// The top-level window that the desktop has made active (Qt's active window): null when none is,
// or when it is a window of Qt's own (a message box).
HWND TestingDesktopActiveWindow();
// The window whose widget has the keyboard focus on the desktop, where a typed key goes; null when
// no widget of the program's windows has it.
HWND TestingDesktopFocusWindow();
// True when the desktop shows the window's top-level window on the screen (mapped, and under a
// window manager managed by it first).
bool TestingDesktopShows(HWND window);
// Waits until the desktop has carried out everything the program asked of it so far, then handles
// what it sent back meanwhile (placements, exposures, activations).
void TestingSyncWithDesktop();

// The layer's nested modal loop (as dialogs run it) until done() is true or WM_QUIT arrives.
void TestingRunNestedLoop(const std::function<bool()>& done);

// For harnesses that run the program's code without a person and without the dialog driver (the
// fuzz harnesses): from now on every message box is answered at once with its first button (OK,
// Yes, Abort, Retry) without showing, and every file dialog is cancelled.
void TestingAnswerEveryModalByDefault();

// Destroys every window still open; returns how many top-level windows were open. Fixtures call it
// after each test (a window left open is usually a bug in the code under test).
int TestingDestroyAllWindows();

// --- A tick count that the test sets
// --------------------------------------------------------------

// GetTickCount returns start at its next reading and step milliseconds more at each reading after
// it (wrapping as the 32-bit count does), so that code that waits on the tick count runs a known
// number of readings and takes no time. TestingRealTickCount gives the clock back.
void TestingFakeTickCount(DWORD start, DWORD step);
void TestingRealTickCount();
// The readings of the fake tick count since TestingFakeTickCount.
int TestingTickCountReads();

// --- Injected file failures ---------------------------------------------------------------------

// Failures of the kernel's file operations, as a full disk or a read-only folder gives them. The
// creates are _lcreat and the temporary files of the replace routine (BeginReplaceFile), the
// writes _lwrite and the layer's own writing of a printed document, the syncs the replace
// routine's and the printed document's syncs to the disk, the renames MoveFileExA and the replace
// routine's. n counts from the call: 1 fails the next such operation. A failed create returns
// HFILE_ERROR with errno EACCES; a failed write writes half of its bytes and returns that short
// count with errno ENOSPC (a printed document is cut to half its length); a failed sync reports
// EIO; a failed rename leaves both files as they were (errno EACCES). Each switch fails one
// operation, then is off again.
void TestingFailNthCreate(int n);
void TestingFailNthWrite(int n);
void TestingFailNthSync(int n);
void TestingFailNthRename(int n);
// Every create in this folder (a program path or native) fails, and so does every rename into it,
// as in a folder without write permission (which stops nothing for root). Empty: none.
void TestingFailCreatesIn(const std::string& folder);
// Turns every switch off and sets the counts to 0.
void TestingClearFileFailures();
// The operations since the last clear, to know how many there are to fail. Folder syncs (after a
// rename) are counted but never fail.
struct TestingFileCounts {
    int creates;
    int writes;
    int renames;
    int syncs;
    int folderSyncs;
};
TestingFileCounts TestingFileOperationCounts();
// The operations since the last clear, in order (the first thousand): "create" (path: the file
// made), "write", "sync" (path: the file synced), "rename" (source to path), "folder sync" (path:
// the folder synced). Paths are native.
struct TestingFileOperation {
    std::string operation;
    std::string path;
    std::string source;
};
std::vector<TestingFileOperation> TestingFileOperations();
// The fonts and bitmaps alive now, to see that code releases what it makes: a deleted one still
// selected counts, stock objects do not.
struct TestingGdiCounts {
    int fonts;
    int bitmaps;
    int bitmapsMade; // every bitmap made since the start, deleted or not; stock ones aside
    int fontsMade;   // every font made since the start, deleted or not; stock ones aside
};
TestingGdiCounts TestingLiveGdiObjects();
// The windows alive now, to see that closed windows are freed: the program's windows, the Qt
// widgets behind them (controls and frames included), the desktop's windows (one per shown
// top-level widget: an X window under X11) and the windows' backing images.
struct TestingWindowCounts {
    int windows;
    int widgets;
    int desktopWindows;
    int images;
};
TestingWindowCounts TestingLiveWindowObjects();
