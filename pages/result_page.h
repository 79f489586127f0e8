// ResultPage: the shared skeleton of the fixed-pitch result windows. A page floats in front of the
// main window, is laid out in character cells of the ScreenFont, moves by dragging its client area
// (an inverted outline on the whole display follows the mouse; the window moves on release) and by
// the arrow, Home and End keys, and closes alone or with every page of the close-all roles.
#pragma once

#include "platform/win.h"
#include "resources/command_ids.h"
#include "state/page_registry.h"
#include "ui/page_repaint.h"

#include <cstdint>
#include <initializer_list>

struct PageDragState {
    std::int32_t pageX, pageY; // stored page position (screen)
    std::int32_t mouseNowX, mouseNowY;
    std::int32_t mouseLastX, mouseLastY;
    std::int32_t bandX, bandY; // where the band was last drawn (screen)
    RECT windowRect;
    std::int32_t bandWidth, bandHeight;
    std::int16_t bandDrawn;
};

// What a page window keeps between messages.
struct ResultPageState {
    int kind = 0;       // the ReportWater value the page was created for
    int role = 0;       // its OpenPageRegistry role
    int home = 0;       // its PageHome pair
    int endOffset = 32; // lines below the home pair that End moves to
    UINT moveFlags = SWP_NOSIZE | SWP_SHOWWINDOW;
    PageDragState drag{};
};

// The page state of a window; created on first use, dropped by ResultPageForget.
ResultPageState& ResultPageStateOf(HWND page);
void ResultPageForget(HWND page);

// The stored-water slot of a page kind (the source water for the source and target pages).
int PageWaterSlot(int kind);
// The full recalculation of a stored water (WaterSlot 0..2) that the pages run before they paint
// while a product or metallurgy is selected: RecalcStoredWater, which tests may replace.
extern void (*PageRecalcWater)(int waterSlot);
// True when the models of a stored water (WaterSlot 0..2) must run again before its page shows
// them: the source water while a product's models have not run since its choice, any water while
// a metallurgy gives rates, waters one and two while anything is selected.
bool PageWaterStale(int slot);
// The target record of a target page kind (1 pH, 2 D.I.C., 3 index).
struct TargetResultRecord;
const TargetResultRecord& PageTarget(int kind);
// True when a target page's (kind 1..3) dose or rate is missing while a product or metallurgy
// gives one.
bool PageTargetStale(int kind);
// Recomputes the page's own water (not whichever water was activated last) when it is stale or,
// for the source water, when a product was chosen since. A recalculation already running is
// never re-entered, also not from another page painted while a message box of it is up.
void RefreshPageWater(const ResultPageState& state);
// After a product or metallurgy choice, before anything is computed from the waters: every entered
// stored water computed anew (PageRecalcWater) with the choice, water one and water two first and
// the source water last, each as its own page computes it (the source water's treated values
// kept). Not while a page's recalculation runs.
void RecalcEnteredWaters();

struct CellMetrics {
    int width;  // tmAveCharWidth
    int height; // tmHeight + tmExternalLeading
};
// The ScreenFont's cell metrics read from a device context of the given window.
CellMetrics ReadCellMetrics(HWND window);

// Handles what every page shares: drag, keys, resizing, close and close all (the alkalinity
// display commands belong to the pages whose menus carry them). Returns true when the message was
// handled (result in *result).
bool ResultPageHandleShared(HWND page, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

// After the source water changed: every target whose computed flag was cleared while a page of
// it is open is computed for the new water and its pages repainted; when it cannot be (no source
// water, a target the water does not reach) or must not be (compute false) its pages are closed.
void RecomputeOpenTargetPages(bool compute);

// Closes this page: clears its registry flag, destroys it and brings the main window forward.
void CloseResultPage(HWND page);
// Closes every page of the fourteen close-all roles.
void CloseAllResultPages();
// Closes the open pages of the roles, in this order, and brings the main window forward.
void CloseResultPageRoles(std::initializer_list<int> roles);

// Creates a page of a registered class at its home pair, sized in cells x lines, recording it
// under its role (an open page of the role is destroyed first), and shows it with showCommand
// (the first page of a command SW_SHOWNOACTIVATE, the last one normally). The new window's state
// gets kind, role, home and end offset before WM_CREATE is sent.
HWND CreateResultPage(const char* className, const char* title, int kind, int role, int home,
                      int endOffset, int cells, int lines, int showCommand = SW_SHOWNORMAL);

// The open page of the role, reused in its place: it takes the new kind, so that it shows that
// water, with the title and size of that kind (cells x lines), and is repainted. Null when the
// role has no open page.
HWND ReuseOpenPage(int role, int kind, const char* title, int cells, int lines);

// Gives the page `title` when its title differs: an index target's pages name at every paint the
// index kind whose target they show.
void KeepPageTitle(HWND page, const char* title);

// Registers the result page classes this build has (DisplayMUValues, DisplayMUWater and the four
// profile pages); 0 on failure.
int RegisterResultPageClasses(HINSTANCE instance);
