// What the 2D and 3D graph windows share: menu captions, the warnings about a missing product or
// metallurgy and the choice they fall back to, the output commands and closing, creating the one
// graph window, and copying a painted client area into the preview bitmap.
#pragma once

#include "graphs/graph_output.h"
#include "platform/win.h"

inline constexpr const char* kNoMetallurgyText =
    "I'm sorry - No Metallurgy is selected.  No Corrosion Rate profile can be displayed.";
inline constexpr const char* kNoProductText =
    "I'm sorry - No Product is selected.  No dosage profile can be displayed.";

// Sets a menu item's text by command id, enabled or grayed; nothing without a menu.
void SetGraphMenuText(HWND window, UINT id, const char* text, bool grayed = false);
// The TREATED COLOR CODING caption (434) after TreatedColorCoding.
void SetTreatedCaption(HWND window);
// The opening captions of EXPORT (455), PRINT (456) and DISPLAY (457) after the colour flags;
// PRINT and DISPLAY grayed where the printer or display has no colours.
void SetOpeningColourCaptions(HWND window);

// A "WARNING" message box.
void WarnGraph(HWND owner, const char* text);
// The choice a missing product or metallurgy falls back to: calcite, as a single graph.
void ResetGraphChoice();
// The warning of a first graph whose metallurgy (94) or product (89) is not selected; null when
// there is none.
const char* MissingChoiceText();
// Warns (the box owned by owner), resets the choice and closes the window (command 227).
void CloseForMissingChoice(HWND window, HWND owner, const char* text);

void InvalidateAndUpdate(HWND window);

// After a graph's Change Range recomputed its table: every open result page and the one-page
// summary paint at once, so that none keeps showing the former range.
void RepaintPagesOfRecomputedTables();

// Destroys the window (also while it is being created), frees the graph window slot and shows
// the main window again.
void CloseGraphWindow(HWND window);
// PRINT (220), COPY (430), EXPORT IMAGE (439) and CLOSE (227). False for any other command.
bool GraphWindowOutputCommand(HWND window, int id, const GraphOutput& output);

// What each graph window does for the choice commands both windows' menus carry.
struct GraphChoiceCommands {
    void (*chooseGraphs)(HWND window);          // CHOOSE GRAPHS
    void (*productSlot)(HWND window, bool one); // product one or product two
    void (*anyProduct)(HWND window);            // any product
    void (*changeRange)(HWND window);           // CHANGE RANGE
};
// CHOOSE GRAPHS (401), product one or two (284, 285), any product (441) and CHANGE RANGE (460)
// through the window's own routine. False for any other command.
bool GraphChoiceCommand(HWND window, int id, const GraphChoiceCommands& commands);

// Whether an Alt character is one of the window's own Alt keys (letters, any case): such a
// character does not go on to choose the menu bar item of the same mnemonic.
bool IsOwnGraphSysChar(WPARAM ch, const char* ownKeys);
// On WM_DESTROY: frees the graph window slot when it holds the window.
void ReleaseGraphWindowSlot(HWND window);
// The open graph window when its window class is `className`, else null.
HWND OpenGraphOfClass(const char* className);

// What each graph window answers for itself in the messages both answer alike.
struct GraphWindowKeys {
    bool (*command)(HWND window, int id); // its own commands; false for any other id
    int (*sysKeyCommand)(WPARAM key);     // the command of an Alt key; 0 for none
    const char* ownSysKeys;               // the letters of its Alt keys kept from the menu bar
};
// The messages both graph windows answer alike: a restored size repaints at once, an Alt key sends
// its command, the window's own Alt characters and commands are answered, a double click closes
// the window and WM_DESTROY frees its slot. True when the message is answered (*result is what
// the window procedure returns); false when it goes on to DefWindowProcA.
bool GraphWindowSharedMessage(HWND window, UINT message, WPARAM wParam, const GraphWindowKeys& keys,
                              LRESULT* result);

// Creates the graph window of the class named by string classString (its menu registered first)
// when none is open, then shows and focuses the slot's window. Returns it; null when the class
// name is missing or the window could not be created or was closed by its focus check at once
// (the slot is then freed).
HWND ShowGraphWindow(UINT classString, void (*registerMenu)());

// Copies w x h of dc's client area into bitmap over a white ground.
void CopyToPreviewBitmap(HDC dc, HBITMAP bitmap, int w, int h);

// Puts the working analysis on the analysis clipboard (CopyAnalysis, set at start-up); the
// graph windows' copy of a point's water calls it. Null copies nothing.
// Written by: shell
extern int (*GraphCopyAnalysis)();
