// The result page skeleton: state by window, cell metrics, drag, keys, close and close all.
#include "pages/result_page.h"

#include "engine/start_values.h"

#include "resources/page_menus.h"

#include "engine/analysis.h"
#include "pages/blend_pages.h"
#include "pages/deposition_page.h"
#include "pages/mix_pages.h"
#include "pages/one_page_window.h"
#include "pages/page_classes.h"
#include "pages/profile_page_commands.h"
#include "pages/profile_pages.h"
#include "pages/water_chemistry_page.h"
#include "products/product_selection.h"
#include "scenarios/recalc_water.h"
#include "scenarios/target_drivers.h"
#include "state/app_state.h"
#include "state/output_flags.h"
#include "state/profile_records.h"
#include "state/report_water.h"
#include "ui/screen_fonts.h"

#include <cstdio>
#include <cstring>
#include <map>

namespace {

std::map<HWND, ResultPageState>& PageStates() {
    static std::map<HWND, ResultPageState> states;
    return states;
}

// The state handed to the next CreateResultPage window before its WM_CREATE arrives.
ResultPageState PendingState;
bool PendingStateSet = false;

void MovePage(HWND page, const ResultPageState& state) {
    SetWindowPos(page, HWND_TOP, state.drag.pageX, state.drag.pageY, 0, 0, state.moveFlags);
}

void DrawBand(HDC dc, const PageDragState& drag) {
    Rectangle(dc, drag.bandX, drag.bandY, drag.bandX + drag.bandWidth,
              drag.bandY + drag.bandHeight);
}

HDC OpenBandContext() {
    HDC dc = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    if (dc != nullptr) {
        SetROP2(dc, R2_NOT);
        SelectObject(dc, GetStockObject(NULL_BRUSH));
    }
    return dc;
}

void BeginDrag(HWND page, PageDragState& drag, LPARAM lParam) {
    GetWindowRect(page, &drag.windowRect);
    drag.bandWidth = drag.windowRect.right - drag.windowRect.left + 1;
    drag.bandHeight = drag.windowRect.bottom - drag.windowRect.top + 1;
    drag.mouseLastX = GET_X_LPARAM(lParam);
    drag.mouseLastY = GET_Y_LPARAM(lParam);
    drag.bandDrawn = 0;
    SetCapture(page);
}

void ContinueDrag(PageDragState& drag, WPARAM keys, LPARAM lParam) {
    if ((keys & MK_LBUTTON) == 0)
        return;
    drag.mouseNowX = GET_X_LPARAM(lParam);
    drag.mouseNowY = GET_Y_LPARAM(lParam);
    HDC dc = OpenBandContext();
    if (dc == nullptr)
        return;
    if (drag.bandDrawn)
        DrawBand(dc, drag);
    drag.bandDrawn = 1;
    drag.pageX += drag.mouseNowX - drag.mouseLastX;
    drag.pageY += drag.mouseNowY - drag.mouseLastY;
    drag.bandX = drag.pageX;
    drag.bandY = drag.pageY;
    DrawBand(dc, drag);
    drag.mouseLastX = drag.mouseNowX;
    drag.mouseLastY = drag.mouseNowY;
    DeleteDC(dc);
}

void EndDrag(HWND page, ResultPageState& state, LPARAM lParam) {
    PageDragState& drag = state.drag;
    if (GetCapture() != page)
        return;
    if (drag.bandDrawn) {
        if (HDC dc = OpenBandContext()) {
            DrawBand(dc, drag);
            DeleteDC(dc);
        }
        drag.bandDrawn = 0;
    }
    drag.mouseNowX = GET_X_LPARAM(lParam);
    drag.mouseNowY = GET_Y_LPARAM(lParam);
    drag.pageX += drag.mouseNowX - drag.mouseLastX;
    drag.pageY += drag.mouseNowY - drag.mouseLastY;
    SetWindowPos(page, HWND_TOP, drag.pageX, drag.pageY, 0, 0, SWP_NOSIZE);
    ReleaseCapture();
    drag.mouseLastX = drag.mouseNowX;
    drag.mouseLastY = drag.mouseNowY;
    if (MainWindow != nullptr)
        InvalidateRect(MainWindow, nullptr, TRUE);
    InvalidateRect(page, nullptr, TRUE);
}

// Steps the page by one cell or line; past the limits the stored position wraps to the opposite
// edge and this press leaves the window where it is.
void HandleKey(HWND page, ResultPageState& state, int key) {
    const CellMetrics cell = ReadCellMetrics(page);
    RECT main{0, 0, 0, 0};
    if (MainWindow != nullptr)
        GetWindowRect(MainWindow, &main);
    const PageHomePair home = PageHome[state.home];
    const int end = state.endOffset;
    PageDragState& d = state.drag;
    bool move = true;
    switch (key) {
    case VK_HOME:
        d.pageX = home.x;
        d.pageY = home.y;
        break;
    case VK_END:
        d.pageX = home.x;
        d.pageY = home.y + end * cell.height;
        break;
    case VK_LEFT:
        d.pageX -= cell.width;
        if (d.pageX < main.left - 78 * cell.width) {
            d.pageX = main.right - cell.width;
            move = false;
        }
        break;
    case VK_RIGHT:
        d.pageX += cell.width;
        if (d.pageX > main.right - cell.width) {
            d.pageX = main.left - 78 * cell.width;
            move = false;
        }
        break;
    case VK_UP:
        d.pageY -= cell.height;
        if (d.pageY < main.top - end * cell.height) {
            d.pageY = main.bottom - cell.height;
            move = false;
        }
        break;
    case VK_DOWN:
        d.pageY += cell.height;
        if (d.pageY > main.bottom - cell.height) {
            d.pageY = main.top - end * cell.height;
            move = false;
        }
        break;
    default:
        return;
    }
    if (move)
        MovePage(page, state);
}

std::int16_t WaterPresent(int slot) {
    return EnteredWater(slot) ? 1 : 0;
}

void BringMainForward() {
    if (MainWindow == nullptr)
        return;
    SetActiveWindow(MainWindow);
    ShowWindow(MainWindow, SW_SHOWMAXIMIZED);
    UpdateWindow(MainWindow);
}

} // namespace

int PageWaterSlot(int kind) {
    const int slot = WaterSlotOfReportWater(kind);
    return slot == WaterSlot::WaterOne || slot == WaterSlot::WaterTwo ? slot : WaterSlot::Source;
}

namespace {
// A full recalculation of the water a page shows, whichever water was active before.
void RecalcPageWater(int slot) {
    const std::int16_t active = ActiveWaterSlot;
    RecalcStoredWater(MainWindow, slot);
    ActiveWaterSlot = active;
}
} // namespace

void (*PageRecalcWater)(int waterSlot) = RecalcPageWater;
const StartValues kStartValues(RecordGroup::Program, PageRecalcWater);

bool PageWaterStale(int slot) {
    // The source water's models stay current until the next product change; rates and the
    // models of waters one and two are computed anew for every paint.
    if (slot == WaterSlot::Source)
        return (AnyProductSelected && ModelsCurrent == 0) || AnyMetalSelected;
    return AnyProductSelected || AnyMetalSelected;
}

namespace {

// One flag for every page: a message box of a recalculation may let another page paint.
bool Recomputing = false;

const StartValues kMoreStartValues(RecordGroup::Program, PendingState, PendingStateSet,
                                   Recomputing);

std::int16_t TargetComputed(int kind) {
    return kind == 1   ? ComputedFlags.phTarget
           : kind == 2 ? ComputedFlags.dicTarget
                       : ComputedFlags.indexTarget;
}

int RunTargetDriver(int kind) {
    return kind == 1 ? CalcAtTargetPh() : kind == 2 ? CalcAtTargetDic() : CalcAtTargetIndex();
}

// A computed target whose dose or rate is missing is computed by its driver; the D.I.C. target
// also after a metallurgy was chosen.
void RefreshTargetWater(int kind) {
    if (Recomputing)
        return;
    Recomputing = true;
    if (TargetComputed(kind) == 1 && PageTargetStale(kind))
        RunTargetDriver(kind);
    if (kind == 2 && ComputedFlags.dicTarget == 1 && DicTargetMetalChanged == 1) {
        CalcAtTargetDic();
        DicTargetMetalChanged = 0;
    }
    Recomputing = false;
}

} // namespace

const TargetResultRecord& PageTarget(int kind) {
    return kind == 1 ? PhTargetResult : kind == 2 ? DicTargetResult : IndexTargetResult;
}

bool PageTargetStale(int kind) {
    const TargetResultRecord& t = PageTarget(kind);
    return (AnyProductSelected && t.doseMark == 0) || (AnyMetalSelected && t.rateMark == 0);
}

void RefreshPageWater(const ResultPageState& state) {
    // A multi-mix source is computed by its activation, never by a page.
    if (state.kind < 0 || state.kind > 5)
        return;
    if (state.kind >= 1 && state.kind <= 3) {
        RefreshTargetWater(state.kind);
        return;
    }
    const int slot = PageWaterSlot(state.kind);
    bool& recomputing = Recomputing;
    if (!WaterPresent(slot) || recomputing || PageRecalcWater == nullptr)
        return;
    // A product chosen since the last paint of a source page also brings the source water's
    // treated values up to date.
    const bool productChosen = slot == WaterSlot::Source && ProductSelected != 0;
    if (!PageWaterStale(slot) && !productChosen)
        return;
    recomputing = true;
    // The recalculation keeps the source water's treated values only while ReportWater names the
    // source water: name the page's own water for it, so a source page gets them and a page of
    // water one or two never overwrites them.
    const std::int16_t reportWater = ReportWater;
    ReportWater = static_cast<std::int16_t>(state.kind);
    PageRecalcWater(slot);
    ReportWater = reportWater;
    if (productChosen)
        ProductSelected = 0;
    recomputing = false;
}

void RecalcEnteredWaters() {
    if (Recomputing || PageRecalcWater == nullptr)
        return;
    Recomputing = true;
    const std::int16_t reportWater = ReportWater;
    for (const int slot : {WaterSlot::WaterOne, WaterSlot::WaterTwo, WaterSlot::Source}) {
        if (!WaterPresent(slot))
            continue;
        ReportWater = static_cast<std::int16_t>(ReportWaterOfSlot(slot));
        PageRecalcWater(slot);
    }
    ReportWater = reportWater;
    Recomputing = false;
}

ResultPageState& ResultPageStateOf(HWND page) {
    auto [it, inserted] = PageStates().try_emplace(page);
    if (inserted && PendingStateSet) {
        it->second = PendingState;
        PendingStateSet = false;
    }
    return it->second;
}

void ResultPageForget(HWND page) {
    PageStates().erase(page);
    for (OpenPageEntry& entry : OpenPageRegistry) {
        if (entry.window == page) {
            entry.open = 0;
            entry.window = nullptr;
        }
    }
}

CellMetrics ReadCellMetrics(HWND window) {
    HDC dc = GetDC(window);
    HGDIOBJ old = nullptr;
    if (ScreenFont != nullptr)
        old = SelectObject(dc, ScreenFont);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    if (old != nullptr)
        SelectObject(dc, old);
    ReleaseDC(window, dc);
    return {static_cast<int>(tm.tmAveCharWidth),
            static_cast<int>(tm.tmHeight + tm.tmExternalLeading)};
}

// A target's computed flag cleared while its pages are open means the source water they were
// computed from has changed: the pages would show the old water's results under the new water's
// head. The target is computed for the new water and its pages repainted; a target the new water
// does not reach (a D.I.C. target refused), no source water at all, or pages left from a
// workspace that is gone (compute false) close them.
void RecomputeOpenTargetPages(bool compute) {
    struct TargetPages {
        int kind, chemistry, indicators;
    };
    static constexpr TargetPages kTargets[] = {
        {1, PageRole::PhTargetChemistry, PageRole::PhTargetIndicators},
        {2, PageRole::DicTargetChemistry, PageRole::DicTargetIndicators},
        {3, PageRole::IndexTargetChemistry, PageRole::IndexTargetIndicators}};
    for (const TargetPages& t : kTargets) {
        const bool open =
            OpenPageRegistry[t.chemistry].open != 0 || OpenPageRegistry[t.indicators].open != 0;
        if (!open || TargetComputed(t.kind) == 1 || Recomputing)
            continue;
        if (compute && EnteredWater(WaterSlot::Source)) {
            Recomputing = true;
            RunTargetDriver(t.kind);
            Recomputing = false;
        }
        if (TargetComputed(t.kind) == 1) {
            for (int role : {t.chemistry, t.indicators})
                RepaintPage(PageOfRole(role), TRUE, true);
        } else {
            CloseResultPageRoles({t.chemistry, t.indicators});
        }
    }
}

void CloseResultPage(HWND page) {
    const ResultPageState& state = ResultPageStateOf(page);
    if (OpenPageRegistry[state.role].window == page) {
        OpenPageRegistry[state.role].open = 0;
        OpenPageRegistry[state.role].window = nullptr;
    }
    DestroyWindow(page);
    BringMainForward();
}

void CloseAllResultPages() {
    // The previews of the multi-mix input close with the pages of the single water.
    for (int role = 0; role < PageRole::Count; ++role) {
        if (role >= PageRole::CloseAllCount && role != PageRole::MixPreviewChemistry &&
            role != PageRole::MixPreviewIndicators)
            continue;
        OpenPageEntry& entry = OpenPageRegistry[role];
        if (entry.open) {
            HWND window = entry.window;
            entry.open = 0;
            entry.window = nullptr;
            if (window != nullptr && IsWindow(window))
                DestroyWindow(window);
        }
    }
    BringMainForward();
}

void CloseResultPageRoles(std::initializer_list<int> roles) {
    for (int role : roles) {
        if (role < 0 || role >= PageRole::Count)
            continue;
        OpenPageEntry& entry = OpenPageRegistry[role];
        if (entry.open) {
            HWND window = entry.window;
            entry.open = 0;
            entry.window = nullptr;
            if (window != nullptr && IsWindow(window))
                DestroyWindow(window);
        }
    }
    BringMainForward();
}

bool ResultPageHandleShared(HWND page, UINT message, WPARAM wParam, LPARAM lParam,
                            LRESULT* result) {
    *result = 0;
    switch (message) {
    case WM_SIZE:
        InvalidateRect(page, nullptr, TRUE);
        UpdateWindow(page);
        return true;
    case WM_LBUTTONDOWN:
        BeginDrag(page, ResultPageStateOf(page).drag, lParam);
        return true;
    case WM_MOUSEMOVE:
        ContinueDrag(ResultPageStateOf(page).drag, wParam, lParam);
        return true;
    case WM_LBUTTONUP:
        EndDrag(page, ResultPageStateOf(page), lParam);
        return true;
    case WM_KEYDOWN:
        HandleKey(page, ResultPageStateOf(page), static_cast<int>(wParam));
        return true;
    case WM_DESTROY:
        ResultPageForget(page);
        return true;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case PageCommand::CmdClose:
            CloseResultPage(page);
            return true;
        case PageCommand::CmdCloseAllPages:
            CloseAllResultPages();
            return true;
        default:
            return false;
        }
    default:
        return false;
    }
}

HWND CreateResultPage(const char* className, const char* title, int kind, int role, int home,
                      int endOffset, int cells, int lines, int showCommand) {
    OpenPageEntry& entry = OpenPageRegistry[role];
    if (entry.open && entry.window != nullptr && IsWindow(entry.window))
        DestroyWindow(entry.window);
    entry = {0, nullptr};
    const CellMetrics cell = ReadCellMetrics(MainWindow);
    PendingState = ResultPageState{};
    PendingState.kind = kind;
    PendingState.role = role;
    PendingState.home = home;
    PendingState.endOffset = endOffset;
    PendingState.drag.pageX = PageHome[home].x;
    PendingState.drag.pageY = PageHome[home].y;
    PendingStateSet = true;
    HWND page = CreateWindowA(className, title, WS_POPUP | WS_CAPTION, PageHome[home].x,
                              PageHome[home].y, cells * cell.width, lines * cell.height, MainWindow,
                              nullptr, AppInstance, nullptr);
    PendingStateSet = false;
    if (page == nullptr)
        return nullptr;
    entry = {1, page};
    ShowWindow(page, showCommand);
    UpdateWindow(page);
    return page;
}

HWND ReuseOpenPage(int role, int kind, const char* title, int cells, int lines) {
    const OpenPageEntry& entry = OpenPageRegistry[role];
    if (!entry.open || entry.window == nullptr || !IsWindow(entry.window))
        return nullptr;
    // The page now shows the water of the new kind: it is named and sized for that water, so that
    // no other water is ever shown under the title of the water it showed before.
    ResultPageStateOf(entry.window).kind = kind;
    SetWindowTextA(entry.window, title);
    const CellMetrics cell = ReadCellMetrics(MainWindow);
    SetWindowPos(entry.window, nullptr, 0, 0, cells * cell.width, lines * cell.height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(entry.window, nullptr, TRUE);
    UpdateWindow(entry.window);
    return entry.window;
}

void KeepPageTitle(HWND page, const char* title) {
    char shown[128] = "";
    GetWindowTextA(page, shown, sizeof shown);
    if (std::strcmp(shown, title) != 0)
        SetWindowTextA(page, title);
}

int RegisterResultPageClasses(HINSTANCE instance) {
    const PageClassRow rows[] = {{172, DisWndProc, kMenuOneWaterPage},
                                 {173, MUWndProc, kMenuOneWaterPage}};
    if (RegisterPageClasses(instance, rows) == 0)
        return 0;
    return RegisterProfilePageClasses(instance) && RegisterOnePageClass(instance) &&
                   RegisterBlendPageClasses(instance) && RegisterMixPageClasses(instance)
               ? 1
               : 0;
}
