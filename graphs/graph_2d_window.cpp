// Show2DGraph, Open2DGraphWindow, Render2DGraphBitmap and TwoDGraphWndProc.
//
// [SECTION] State and helpers
// [SECTION] Opening and the x axis
// [SECTION] Painting and recomputation
// [SECTION] Clicks
// [SECTION] Commands
// [SECTION] Window procedure
#include "graphs/graph_2d_window.h"

#include "engine/analysis.h"
#include "engine/results.h"
#include "engine/scenario_inputs.h"
#include "engine/start_values.h"
#include "engine/units.h"
#include "graphs/graph_2d_painter.h"
#include "graphs/graph_2d_tables.h"
#include "graphs/graph_output.h"
#include "graphs/graph_window_common.h"
#include "products/limit_check_dialog.h"
#include "products/product_selection.h"
#include "resources/command_ids.h"
#include "resources/graph_2d_menu.h"
#include "resources/resource_ids.h"
#include "scenarios/graph_chooser.h"
#include "scenarios/profiles.h"
#include "scenarios/range_dialogs.h"
#include "scenarios/target_drivers.h"
#include "state/app_state.h"
#include "state/graph_settings.h"
#include "state/graph_window.h"
#include "state/output_flags.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "state/water_steps.h"
#include "state/working_backup.h"
#include "ui/formatters.h"
#include "ui/menu_state.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// --- [SECTION] State and helpers ----------------------------------------------------------------

// What the window last saw of the settings that change the profiles.
struct Graph2DSnapshotRecord {
    int phControlMode, dosageActive, rateActive, acidChoice, alkaliChoice;
    static Graph2DSnapshotRecord Now() {
        return {PhControlMode, AnyProductSelected, AnyMetalSelected, UnitSettings.acidChoice,
                UnitSettings.alkaliChoice};
    }
    bool operator==(const Graph2DSnapshotRecord&) const = default;
};
Graph2DSnapshotRecord Graph2DSnapshot{};

// Set while a paint recomputes: a message box of a driver lets paints through, which must not
// start the recomputation again.
bool Recomputing = false;

const StartValues kStartValues(RecordGroup::Program, Graph2DSnapshot, Recomputing);

TEXTMETRICA WindowMetrics(HWND window) {
    TEXTMETRICA metrics{};
    HDC dc = GetDC(window);
    GetTextMetricsA(dc, &metrics);
    ReleaseDC(window, dc);
    return metrics;
}

void RunCalcBlend(HWND window) {
    if (SelectionHooks.calcBlend != nullptr)
        SelectionHooks.calcBlend(0, window, WindowMetrics(window));
}

// The existing temperature and pH profiles computed again, their change flags cleared.
void RecomputeProfiles(HWND window) {
    if (ComputedFlags.tempProfile) {
        CalcTempProfile(window);
        TempProductChanged = TempMetalChanged = 0;
        RefreshMenuState();
    }
    if (ComputedFlags.phProfile) {
        CalcPhProfile(window);
        PhProductChanged = PhMetalChanged = 0;
        RefreshMenuState();
    }
}

// The profile shown, when a dialog made it stale (Select Parameters or a Change Range of another
// window stored a new range or evaluation value and cleared its computed flag), computed before
// the window paints, as the profile pages and the one-page summary compute theirs.
void ComputeStaleShownProfile(HWND window) {
    if (!EnteredWater(WaterSlot::Source))
        return;
    if (ProfileKind == 1 && ComputedFlags.tempProfile == 0)
        CalcTempProfile(window);
    else if (ProfileKind == 2 && ComputedFlags.phProfile == 0)
        CalcPhProfile(window);
    else
        return;
    RefreshMenuState();
}

// Whether the profile shown is current: its table holds the points of the ranges as they stand.
bool ShownProfileCurrent() {
    return (ProfileKind == 1 && ComputedFlags.tempProfile == 1) ||
           (ProfileKind == 2 && ComputedFlags.phProfile == 1);
}

void PaintNow(HWND window) {
    HDC dc = GetDC(window);
    RenderTarget = RenderTargetKind::Screen;
    ColorOutputFlags.Current = ColorOutputFlags.Display;
    Paint2DGraph(dc, window);
    ReleaseDC(window, dc);
}

// --- [SECTION] Opening and the x axis -----------------------------------------------------------

// Without colours on the printer the window prints gray, and on the display it paints solid.
void SetOpeningCaptions(HWND window) {
    SetOpeningColourCaptions(window);
    if (!ColorOutputFlags.PrinterHasColours)
        ColorOutputFlags.Print = 0;
    if (!ColorOutputFlags.DisplayHasColours)
        HatchPatterns = 0;
    SetGraphMenuText(window, 459,
                     HatchPatterns == 0 ? " USE &HATCH PATTERNS\t(Currently Solid Patterns)"
                                        : " USE SOLID PATTERNS\t(Currently &Hatch Patterns)");
}

void AxisFromRange(const ProfileRange& range) {
    float points[7];
    ProfilePoints7(range.Low, range.High, points);
    for (int i = 0; i < 7; ++i)
        ProfileXValues[i] = points[i];
}

// --- [SECTION] Painting and recomputation -------------------------------------------------------

// Before it paints the window brings its profile up to date: after a change of the pH control, the
// products or the metallurgies every existing profile and the blend, and a shown profile whose
// flag a dialog cleared. The profile runs (and the blend's) leave ProfileKind on theirs: the
// window keeps the one it shows. The x axis of a current temperature or pH profile follows the
// ranges, so that its points and its "at ..." line name the evaluation value the bars were
// computed at.
void BringUpToDate(HWND window) {
    if (Recomputing)
        return;
    Recomputing = true;
    const std::int16_t shown = ProfileKind;
    if (!(Graph2DSnapshotRecord::Now() == Graph2DSnapshot)) {
        RecomputeProfiles(window);
        if (ComputedFlags.blendTable) {
            ComputedFlags.blendTable = 0;
            RunCalcBlend(window);
        }
        ProfileKind = shown;
        Graph2DSnapshot = Graph2DSnapshotRecord::Now();
        RefreshMenuState();
    }
    ComputeStaleShownProfile(window);
    Recomputing = false;
    if (ShownProfileCurrent())
        SetUp2DAxis(false);
}

void PaintWindow(HWND window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    BringUpToDate(window);
    RenderTarget = RenderTargetKind::Screen;
    ColorOutputFlags.Current = ColorOutputFlags.Display;
    Paint2DGraph(dc, window);
    EndPaint(window, &ps);
}

// --- [SECTION] Clicks ---------------------------------------------------------------------------

// The bars under a click, as (slot, point) pairs, by the winding rule on their outlines.
template <typename Handle> bool ForEachHitBar(HWND window, LPARAM lParam, Handle handle) {
    if (DrawnGraphCount < 1)
        return false;
    RECT client{};
    GetClientRect(window, &client);
    const int x = static_cast<short>(LOWORD(lParam));
    const int y = client.bottom - static_cast<short>(HIWORD(lParam));
    for (int s = 0; s < DrawnGraphCount && s < 4; ++s) {
        for (int i = 0; i < 7; ++i) {
            const BarOutlineRecord& b = BarOutline[s][i];
            const POINT polygon[] = {{b.left, b.top},
                                     {b.left, b.base},
                                     {b.right, b.base},
                                     {b.right, b.top},
                                     {b.left, b.top}};
            if (PointInPolygonWinding(polygon, 5, x, y))
                handle(s, i);
        }
    }
    return true;
}

void ReadOut(HWND window, int slot, int point) {
    char value[32] = "";
    FormatValueTrimmed(BarOutline[slot][point].value, 5, value);
    const std::string caption = std::string("YOU CLICKED ON THE VALUE ") + value;
    std::string text = caption + " " + ProfileReadout(point);
    const bool products = SlotFlags.productOne != 0 || SlotFlags.productTwo != 0;
    if (!products) {
        MessageBoxA(window, text.c_str(), caption.c_str(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    text += " DISPLAY LIMITS?";
    if (MessageBoxA(window, text.c_str(), caption.c_str(), MB_YESNO | MB_ICONINFORMATION) == IDYES)
        ShowLimitCheck(0, point, point);
}

// The point's water and results through the analysis clipboard; the working analysis is put back.
void CopyPoint(HWND window, int point) {
    const ProfileTableRecord* table = ProfileKind == 1   ? &TempProfile
                                      : ProfileKind == 2 ? &PhProfile
                                      : ProfileKind == 3 ? &BlendProfile
                                                         : nullptr;
    if (table == nullptr || point < 0 || point >= 7)
        return;
    const std::string caption = "ANALYSIS COPIED ";
    const std::string text = caption + " " + ProfileReadout(point);
    if (!SaveWorkingAnalysis()) // a copy in progress holds the backup
        return;
    LoadColumnAnalysis(table->waters[point], table->results[point], text);
    if (GraphCopyAnalysis != nullptr)
        GraphCopyAnalysis();
    MessageBoxA(window, text.c_str(), caption.c_str(), MB_OK | MB_ICONINFORMATION);
    RestoreWorkingAnalysis();
}

// --- [SECTION] Commands -------------------------------------------------------------------------

void ChooseGraphsCommand(HWND window) {
    ChooseGraphs(window);
    SetFocus(window);
    const int count = GraphChoice.Count < 0 ? 0 : GraphChoice.Count > 4 ? 4 : GraphChoice.Count;
    for (int i = 0; i < 4; ++i)
        GraphSlots[i] = i < count ? GraphChoice.Kinds[i] : static_cast<std::int16_t>(-1);
    InvalidateRect(window, nullptr, TRUE);
    RecomputeProfiles(window);
    if (ProfileKind == 3 && AnyProductSelected != Graph2DSnapshot.dosageActive) {
        RunCalcBlend(window);
        Graph2DSnapshot.dosageActive = AnyProductSelected;
    }
    InvalidateRect(window, nullptr, TRUE);
}

void ChooseProductSlot(HWND window, bool one) {
    std::int16_t& target = one ? ProductOneTarget : ProductTwoTarget;
    target = 1;
    const int changed = ChooseProduct(window);
    target = 0;
    const int kind = ProfileKind;
    SetFocus(window);
    if (changed) {
        InvalidateRect(window, nullptr, TRUE);
        if (ComputedFlags.blendCycled2D) {
            ComputedFlags.blendCycled2D = 0;
            RunCalcBlend(window);
        }
        if (ComputedFlags.blendTable)
            RunCalcBlend(window);
    }
    ProfileKind = static_cast<std::int16_t>(kind);
    if ((GraphSlots[0] == 89 && !SlotFlags.productOne) ||
        (GraphSlots[0] == 88 && !SlotFlags.productTwo)) {
        WarnGraph(window, kNoProductText);
        ResetGraphChoice();
    }
    InvalidateAndUpdate(window);
}

bool AnyProfileDirty() {
    return PhProductChanged || PhMetalChanged || TempProductChanged || TempMetalChanged;
}

void AfterMetalChoice(HWND window) {
    SetFocus(window);
    if (AnyProfileDirty()) {
        InvalidateRect(window, nullptr, TRUE);
        RecomputeProfiles(window);
        if (ComputedFlags.blendTable)
            RunCalcBlend(window);
    }
    InvalidateAndUpdate(window);
}

void ChooseMetalSlot(HWND window, bool one) {
    std::int16_t& target = one ? MetalOneTarget : MetalTwoTarget;
    target = 1;
    ChooseMetal(window);
    target = 0;
    AfterMetalChoice(window);
}

void ChooseAnyProduct(HWND window) {
    const int changed = ChooseProduct(window);
    SetFocus(window);
    if (changed || AnyProfileDirty()) {
        InvalidateRect(window, nullptr, TRUE);
        RecomputeProfiles(window);
        if (ComputedFlags.blendTable)
            RunCalcBlend(window);
        if (ProfileKind == 3 && AnyProductSelected != Graph2DSnapshot.dosageActive) {
            ComputedFlags.blendTable = 0;
            RunCalcBlend(window);
        }
    }
    InvalidateAndUpdate(window);
}

void ToggleCommand(HWND window, int id) {
    switch (id) {
    case 434:
        TreatedColorCoding = TreatedColorCoding == 1 ? 0 : 1;
        SetTreatedCaption(window);
        InvalidateRect(window, nullptr, TRUE);
        break;
    case 455:
        ColorOutputFlags.Export = ColorOutputFlags.Export == 1 ? 0 : 1;
        SetGraphMenuText(window, 455,
                         ColorOutputFlags.Export == 1
                             ? " EXPORT GRAY SCALE IMAGES\t(Currently Color)"
                             : " EXPORT COLOR IMAGES\t(Currently Gray Scale)");
        InvalidateRect(window, nullptr, TRUE);
        break;
    case 456:
        ColorOutputFlags.Print = ColorOutputFlags.Print == 1 ? 0 : 1;
        SetGraphMenuText(window, 456,
                         ColorOutputFlags.Print == 1
                             ? " PRINT GRAY SCALE IMAGES\t(Currently Color)"
                             : " PRINT COLOR IMAGES\t(Currently Gray Scale)");
        InvalidateRect(window, nullptr, TRUE);
        break;
    case 457:
        ColorOutputFlags.Display = ColorOutputFlags.Display == 1 ? 0 : 1;
        SetGraphMenuText(window, 457,
                         ColorOutputFlags.Display == 1
                             ? " DISPLAY GRAY SCALE IMAGES\t(Currently Color)"
                             : " DISPLAY COLOR IMAGES\t(Currently Gray Scale)");
        ColorOutputFlags.Current = ColorOutputFlags.Display;
        PaintNow(window);
        InvalidateRect(window, nullptr, TRUE);
        break;
    case 459:
        HatchPatterns = HatchPatterns == 1 ? 0 : 1;
        SetGraphMenuText(window, 459,
                         HatchPatterns == 0 ? " USE &HATCH PATTERNS\t(Currently Solid Patterns)"
                                            : " USE SOLID PATTERNS\t(Currently &Hatch Patterns)");
        PaintNow(window);
        InvalidateRect(window, nullptr, TRUE);
        break;
    default:
        break;
    }
}

// Change Range by the profile shown; the dialog's result is not needed. The x axis follows the
// new range and the window paints at once. A new evaluation temperature made the targets stale:
// the open ones are computed again before the pages repaint, as after Select Parameters. The open
// pages of the other profile compute it as they repaint, which names it in ProfileKind: the window
// keeps the profile it shows.
void ChangeRange(HWND window) {
    const ComputedFlagsRecord before = ComputedFlags;
    switch (ProfileKind) {
    case 1:
        ShowRangeTempAtPhDlg(window);
        CalcTempProfile(window);
        break;
    case 2:
        ShowRangePhAtTempDlg(window);
        CalcPhProfile(window);
        break;
    case 3:
        ShowRangePercentDlg(window);
        ComputedFlags.blendTable = 0;
        RunCalcBlend(window);
        break;
    default:
        break;
    }
    RecomputeOpenTargets(before);
    SetUp2DAxis(true);
    PaintNow(window);
    const std::int16_t shown = ProfileKind;
    RepaintPagesOfRecomputedTables();
    ProfileKind = shown;
}

void PaintForOutput(HDC dc, HWND window) {
    Paint2DGraph(dc, window);
}
constexpr GraphOutput kOutput{PaintForOutput, false};

constexpr GraphChoiceCommands kChoices{ChooseGraphsCommand, ChooseProductSlot, ChooseAnyProduct,
                                       ChangeRange};

// True when the command is one of the window's own.
bool Command(HWND window, int id) {
    if (GraphWindowOutputCommand(window, id, kOutput) || GraphChoiceCommand(window, id, kChoices))
        return true;
    switch (id) {
    case 434:
    case 455:
    case 456:
    case 457:
    case 459:
        ToggleCommand(window, id);
        return true;
    case kCmdMetalOne:
    case kCmdMetalTwo:
        ChooseMetalSlot(window, id == kCmdMetalOne);
        return true;
    case PageCommand::CmdPickMetal:
        ChooseMetal(window);
        AfterMetalChoice(window);
        return true;
    default:
        return false;
    }
}

// A graph whose product or metallurgy is missing: warn, reset the choice and close.
bool FocusCheck(HWND window) {
    const char* text = MissingChoiceText();
    if (text == nullptr)
        return false;
    CloseForMissingChoice(window, nullptr, text);
    return true;
}

int SysKeyCommand(WPARAM key) {
    switch (key) {
    case 'F':
    case 'f':
        return 439;
    case 'G':
    case 'g':
        return 401;
    case 'H':
    case 'h':
        return 459;
    case 'P':
    case 'p':
        return 220;
    case 'T':
    case 't':
        return 434;
    default:
        return 0;
    }
}

// The window's own commands and Alt keys whose characters do not go on to choose the menu bar
// item of the same mnemonic. H is not among them: it turns the hatch switch and then opens
// "C&HOOSE GRAPH", as its default processing does; kept from the menu bar, Alt+H opened nothing a
// user could see on a colour display, and the Escape that followed closed the graph. N and M are
// no keys of the window's own: they open "&NEW TREATMENT" and "NEW &METALLURGY", whose letters O
// and T then choose slot one or two. As the window's keys (choose a product or a metallurgy
// without naming the slot) they opened the choice of slot one at once, and slot two was out of
// the keyboard's reach.
constexpr GraphWindowKeys kKeys{Command, SysKeyCommand, "FGPT"};

} // namespace

// --- [SECTION] Window procedure -----------------------------------------------------------------

bool PointInPolygonWinding(const POINT* p, int count, int x, int y) {
    // The winding number about (x, y): edges crossing the horizontal through y, upward +1,
    // downward -1, counted where the point lies left of (upward) or right of (downward) the edge.
    int winding = 0;
    for (int i = 0; i + 1 < count; ++i) {
        const POINT& a = p[i];
        const POINT& b = p[i + 1];
        const long long cross = static_cast<long long>(b.x - a.x) * (y - a.y) -
                                static_cast<long long>(x - a.x) * (b.y - a.y);
        if (a.y <= y) {
            if (b.y > y && cross > 0)
                ++winding;
        } else if (b.y <= y && cross < 0) {
            --winding;
        }
    }
    return winding != 0;
}

HWND Open2DGraph() {
    return OpenGraphOfClass("gx2DGraphWindow");
}

std::string ProfileReadout(int point) {
    char text[160] = "";
    const double x = point >= 0 && point < 7 ? ProfileXValues[point] : 0.0;
    switch (ProfileKind) {
    case 1:
        std::snprintf(text, sizeof text, "at a pH of %-.2f, and temperature of %-.1f%s.",
                      static_cast<double>(ProfileRanges.Ph.Evaluation), x, TemperatureAxisSuffix());
        break;
    case 2:
        std::snprintf(text, sizeof text, "at a pH of %-.2f, and temperature of %-.1f%s.", x,
                      static_cast<double>(ProfileRanges.Temperature.Evaluation),
                      TemperatureAxisSuffix());
        break;
    case 3:
        std::snprintf(text, sizeof text, "at %-.1f percent water one.", x);
        break;
    default:
        break;
    }
    return text;
}

void SetUp2DAxis(bool blendByKindAlone) {
    PointCount = 1;
    GraphCaptions[GraphCaption::XAxisTitle][0] = GraphCaptions[GraphCaption::XAxisSubtitle][0] =
        '\0';
    const bool blend = ProfileKind == 3 && (blendByKindAlone || ComputedFlags.blendTable != 0);
    if (blend) {
        for (int i = 0; i < 7; ++i) {
            ProfileXValues[i] = BlendPointPercents[i];
            PointPresent[i] = 1;
        }
        PointCount = 7;
        std::snprintf(GraphCaptions[GraphCaption::XAxisTitle], GraphCaptionBytes, "%% Water One");
    } else if (ProfileKind == 1 || ProfileKind == 2) {
        PointCount = 7;
        AxisFromRange(ProfileKind == 1 ? ProfileRanges.Temperature : ProfileRanges.Ph);
        ProfileAxisTexts(ProfileKind, GraphCaptions[GraphCaption::XAxisTitle],
                         GraphCaptions[GraphCaption::XAxisSubtitle], GraphCaptionBytes);
    }
}

void Show2DGraph() {
    Open2DGraphWindow();
}

void Show2DBlendGraph() {
    Open2DGraphWindow();
}

int Open2DGraphWindow() {
    if (!GraphWindowSlot.open)
        ClearGraphCaptions();
    HWND window = ShowGraphWindow(kString2DGraphClass, RegisterGraph2DMenu);
    if (window == nullptr)
        return 0;
    SetOpeningCaptions(window);
    return 1;
}

int Render2DGraphBitmap(HWND window) {
    PreviewKind = 0;
    ImagePaint = 1;
    RenderTarget = RenderTargetKind::Bitmap;
    RECT client{};
    GetClientRect(window, &client);
    const int w = client.right - client.left, h = client.bottom - client.top;
    HDC dc = GetDC(window);
    if (PreviewBitmap != nullptr) {
        DeleteObject(PreviewBitmap);
        PreviewBitmap = nullptr;
    }
    PreviewBitmap = CreateCompatibleBitmap(dc, w, h);
    Paint2DGraph(dc, window);
    // The painter leaves its mapping on the context: copy through a fresh one.
    ReleaseDC(window, dc);
    dc = GetDC(window);
    CopyToPreviewBitmap(dc, PreviewBitmap, w, h);
    ReleaseDC(window, dc);
    ImagePaint = 0;
    RenderTarget = RenderTargetKind::Screen;
    return 0;
}

LRESULT CALLBACK TwoDGraphWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        Graph2DSnapshot = Graph2DSnapshotRecord::Now();
        DrawnGraphCount = 1;
        for (int i = 1; i < 4 && GraphSlots[i] != -1; ++i)
            ++DrawnGraphCount;
        SetUp2DAxis(false);
        break;
    case WM_PAINT:
        PaintWindow(window);
        return 0;
    case WM_SETFOCUS:
        if (FocusCheck(window))
            return 0; // closed
        SetTreatedCaption(window);
        break;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) {
            SendMessageA(window, WM_COMMAND, 227, 0);
            return 0;
        }
        break;
    case WM_LBUTTONDOWN:
        if (ForEachHitBar(window, lParam, [window](int s, int i) { ReadOut(window, s, i); }))
            return 1;
        break;
    case WM_RBUTTONDOWN:
        if (ForEachHitBar(window, lParam, [window](int, int i) { CopyPoint(window, i); }))
            return 1;
        break;
    default: {
        LRESULT result = 0;
        if (GraphWindowSharedMessage(window, message, wParam, kKeys, &result))
            return result;
        break;
    }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
