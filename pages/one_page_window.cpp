#include "pages/one_page_window.h"

#include "engine/analysis.h"
#include "engine/start_values.h"
#include "engine/units.h"
#include "graphs/report_graph.h"
#include "pages/page_classes.h"
#include "pages/profile_pages.h"
#include "pages/result_page.h"
#include "platform/resources.h"
#include "printing/one_page_layout.h"
#include "printing/one_page_metafile.h"
#include "printing/one_page_report.h"
#include "printing/report_frame.h"
#include "products/product_selection.h"
#include "resources/page_menus.h"
#include "scenarios/graph_chooser.h"
#include "scenarios/profiles.h"
#include "state/app_state.h"
#include "state/data_directory.h"
#include "state/display_config.h"
#include "state/graph_settings.h"
#include "state/graph_window.h"
#include "state/one_page_state.h"
#include "state/output_flags.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/workspace_state.h"
#include "textreports/report_buffer.h"
#include "textreports/report_copy_save.h"

#include <cstdio>
#include <cstdlib>

int SavedProfileKind = 0;

namespace {

// One window at a time: its remembered AnyProductSelected and the open flag of its registry role.
std::int16_t RememberedDosage = 0;
// Not reset: whether the one-page window is open: set when it opens, cleared when it closes,
// and the window is the program's own, not the reset's.
bool OnePageOpen = false;

// A recomputation is never re-entered from a paint that a driver's message box lets through.
bool Recomputing = false;

// The profile the window shows (1 temperature, 2 pH): the one it was created for or switched to.
// Every profile run sets ProfileKind, which the report's drawing reads, and the other profile's
// pages run theirs when they are focused or painted: the window computes and draws its own
// profile whatever they left there.
std::int16_t ShownProfile = 0;

// Whether the title names the base water's condition (a switch of profile with the option of the
// source input's pH and temperature) rather than the evaluation value of the ranges (the opening,
// a switch without that option). The title follows the value it names at every paint.
bool TitleFromBaseWater = false;

const StartValues kStartValues(RecordGroup::Program, SavedProfileKind, RememberedDosage,
                               Recomputing, ShownProfile, TitleFromBaseWater);

// ProfileKind names the window's own profile while the window computes or draws, and is put back
// afterwards, so that the 2D graph keeps the profile it shows too.
class OwnProfile {
public:
    OwnProfile() : saved_(ProfileKind) {
        if (ShownProfile == 1 || ShownProfile == 2)
            ProfileKind = ShownProfile;
    }
    ~OwnProfile() { ProfileKind = saved_; }
    OwnProfile(const OwnProfile&) = delete;
    OwnProfile& operator=(const OwnProfile&) = delete;

private:
    std::int16_t saved_;
};

std::int16_t ShownProfileComputed() {
    return ShownProfile == 2 ? ComputedFlags.phProfile : ComputedFlags.tempProfile;
}

// Sets the title anew when the value it names changed (the evaluation temperature or pH stored by
// Select Parameters or a graph's Change Range).
void Retitle(HWND window) {
    const std::string title = OnePageTitle(ShownProfile, TitleFromBaseWater);
    char shown[64] = "";
    GetWindowTextA(window, shown, sizeof shown);
    if (title != shown)
        SetWindowTextA(window, title.c_str());
}

void Recompute(HWND owner) {
    if (Recomputing || !EnteredWater(WaterSlot::Source))
        return;
    Recomputing = true;
    const OwnProfile own;
    if (ShownProfile == 2) {
        if (CalcPhProfile(owner))
            ComputedFlags.phProfile = 1;
    } else {
        if (CalcTempProfile(owner))
            ComputedFlags.tempProfile = 1;
    }
    Recomputing = false;
}

void OnCreate(HWND window) {
    OnePageWindow = window;
    SetFixedOnePageColumns();
    std::int16_t* kinds = DisplayConfig.OnePageGraphKinds;
    if (kinds[0] == -1) {
        const std::int16_t defaults[6] = {49, 50, 0, 10, -1, -1};
        std::copy(defaults, defaults + 6, kinds);
    }
    SavedProfileKind = ProfileKind;
    ShownProfile = ProfileKind;
    TitleFromBaseWater = false;
    // The home pair is the chemistry pair that the blend pages share; the main window writes
    // the creation position into it before it creates this window.
    PageDragState& drag = ResultPageStateOf(window).drag;
    drag.pageX = PageHome[PageHomeId::Chemistry].x;
    drag.pageY = PageHome[PageHomeId::Chemistry].y;
    RememberedDosage = AnyProductSelected;
    OnePageOpen = true;
    CopyOnePageProfile(false);
}

// The keyboard step: the report's own screen font (the window's font before the first paint).
CellMetrics ReportCell(HWND window) {
    HDC dc = GetDC(window);
    HGDIOBJ former = OnePageScreenFonts.body ? SelectObject(dc, OnePageScreenFonts.body) : nullptr;
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    if (former)
        SelectObject(dc, former);
    ReleaseDC(window, dc);
    return {tm.tmAveCharWidth, tm.tmHeight + tm.tmExternalLeading};
}

// Home and End go to the home pair and 40 lines below it; Left and Right step a cell and wrap
// the stored position without moving past the main window's sides; Up and Down step a line and
// move even when they wrap.
void OnKey(HWND window, int key) {
    const CellMetrics cell = ReportCell(window);
    const int w = cell.width, h = cell.height;
    RECT main{0, 0, 0, 0};
    if (MainWindow != nullptr)
        GetWindowRect(MainWindow, &main);
    PageDragState& d = ResultPageStateOf(window).drag;
    const PageHomePair home = PageHome[PageHomeId::Chemistry];
    bool move = true;
    switch (key) {
    case VK_HOME:
        d.pageX = home.x;
        d.pageY = home.y;
        break;
    case VK_END:
        d.pageX = home.x;
        d.pageY = home.y + 40 * h;
        break;
    case VK_LEFT:
        d.pageX -= w;
        if (d.pageX < main.left - 78 * w) {
            d.pageX = main.right - w;
            move = false;
        }
        break;
    case VK_RIGHT:
        d.pageX += w;
        if (d.pageX > main.right - w) {
            d.pageX = main.left - 78 * w;
            move = false;
        }
        break;
    case VK_UP:
        d.pageY -= h;
        if (d.pageY < main.top - 0.9 * d.bandHeight)
            d.pageY = main.bottom - h;
        break;
    case VK_DOWN:
        d.pageY += h;
        if (d.pageY > main.bottom - h)
            d.pageY = main.top - 40 * h;
        break;
    default:
        return;
    }
    if (move)
        SetWindowPos(window, HWND_TOP, d.pageX, d.pageY, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    if (MainWindow != nullptr)
        InvalidateRect(MainWindow, nullptr, TRUE);
}

// A switch of profile leaves SavedProfileKind on the profile before it: the focus after it
// computes the profile switched to.
void OnFocus(HWND window) {
    if (OnePageProductChanged || AnyProductSelected != RememberedDosage ||
        SavedProfileKind != ShownProfile) {
        if (Recomputing)
            return;
        Recompute(window);
        OnePageProductChanged = 0;
        RememberedDosage = AnyProductSelected;
        SavedProfileKind = ShownProfile;
        InvalidateRect(window, nullptr, FALSE);
    }
}

void OnPaint(HWND window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    const bool stale = (ShownProfile == 1 && TempProductChanged) ||
                       (ShownProfile == 2 && PhProductChanged) ||
                       AnyProductSelected != RememberedDosage;
    if (stale && !Recomputing) {
        Recompute(window);
        RememberedDosage = AnyProductSelected;
    }
    // A dialog that changed what the profile is computed from (its range, the evaluation values,
    // the pH control) cleared its flag: the page computes it before it draws, as the profile
    // pages do, and its title names the new condition. The main window's commands compute the
    // profile themselves while they rebuild the page.
    if (ShownProfileComputed() == 0 && !Recomputing && OnePageRebuild == 0)
        Recompute(window);
    Retitle(window);
    {
        const OwnProfile own;
        DrawOnePageReport(dc, 0);
    }
    EndPaint(window, &ps);
}

void Close(HWND window) {
    if (OnePageOpen) {
        OnePageOpen = false;
        DestroyWindow(window);
    }
    SetActiveWindow(MainWindow);
    ShowWindow(MainWindow, SW_SHOWMAXIMIZED);
    UpdateWindow(MainWindow);
}

void Print(HWND window) {
    const OwnProfile own;
    PrintJobMode = 1;
    RenderTarget = 1;
    HDC dc = GetDC(window);
    DrawOnePageReport(dc, 1);
    ReleaseDC(window, dc);
    RenderTarget = 0;
    PrintJobMode = 0;
    InvalidateRect(window, nullptr, FALSE);
}

void Copy(HWND window, int landscape) {
    const OwnProfile own;
    OnePageOrientation = landscape ? 2 : 1;
    HDC dc = GetDC(window);
    CopyOnePageMetafile(dc, window, landscape);
    ReleaseDC(window, dc);
}

void SwitchProfile(HWND window, int kind) {
    if (ShownProfile == kind)
        return;
    const int previous = ShownProfile;
    {
        // The profile now shown says its box once, over the page.
        const ProfileBoxHold hold;
        ProfileKind = static_cast<std::int16_t>(kind);
        ShownProfile = ProfileKind;
        if ((kind == 1 ? ComputedFlags.tempProfile : ComputedFlags.phProfile) == 0)
            Recompute(window);
        SavedProfileKind = previous;
        TitleFromBaseWater = DisplayConfig.OnePageSource == 0;
        Retitle(window);
        InvalidateRect(window, nullptr, FALSE);
        UpdateWindow(window);
    }
    SayProfileBox(window, kind);
    SayPendingProfileBoxes(window);
}

void ChooseSlot(HWND window, int command) {
    const bool temperature = ShownProfile == 1;
    bool changed = false;
    if (command == kCmdProductOne || command == kCmdProductTwo) {
        std::int16_t& target = command == kCmdProductOne ? ProductOneTarget : ProductTwoTarget;
        int& flag = command == kCmdProductOne ? ProductOneChanged : ProductTwoChanged;
        target = 1;
        flag = ChooseProduct(window);
        target = 0;
        changed = flag != 0;
        if (changed)
            (temperature ? TempProductChanged : PhProductChanged) = 1;
    } else {
        std::int16_t& target = command == kCmdMetalOne ? MetalOneTarget : MetalTwoTarget;
        int& flag = command == kCmdMetalOne ? MetalOneChanged : MetalTwoChanged;
        target = 1;
        flag = ChooseMetal(window);
        target = 0;
        changed = flag != 0;
        if (changed)
            (temperature ? TempMetalChanged : PhMetalChanged) = 1;
    }
    if (changed) {
        (temperature ? ComputedFlags.tempProfile : ComputedFlags.phProfile) = 0;
        Recompute(MainWindow);
        SetFocus(window);
        InvalidateRect(window, nullptr, FALSE);
        UpdateWindow(window);
    }
}

// Change Range: the what-if dialog, then the shown profile computed anew when the dialog made it
// stale, and the page repainted.
void ChangeRange(HWND window) {
    RECT desktop{};
    GetWindowRect(GetDesktopWindow(), &desktop);
    const int templateNumber = desktop.bottom - desktop.top <= 800 ? 70 : 69;
    if (ProfileRangeDialog != nullptr)
        ProfileRangeDialog(window, templateNumber);
    if (ShownProfileComputed() == 0)
        Recompute(window);
    InvalidateRect(MainWindow, nullptr, FALSE);
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
}

void ChooseReportGraph(HWND window, int command) {
    static constexpr int kEntries[6] = {2, 3, 0, 1, 4, 5};
    const GraphChoiceRecord savedChoice = GraphChoice;
    std::int16_t savedSlots[4];
    std::copy(GraphSlots, GraphSlots + 4, savedSlots);
    ChooseGraphs(MainWindow);
    if (ProductOneChanged || ProductTwoChanged) {
        (ShownProfile == 1 ? ComputedFlags.tempProfile : ComputedFlags.phProfile) = 0;
        Recompute(MainWindow);
    }
    DisplayConfig.OnePageGraphKinds[kEntries[command - PageCommand::CmdGraph1]] =
        GraphChoice.Kinds[0];
    GraphChoice = savedChoice;
    std::copy(savedSlots, savedSlots + 4, GraphSlots);
    if (ShownProfile == 1 || ShownProfile == 2)
        SendMessageA(MainWindow, WM_COMMAND,
                     ShownProfile == 1 ? kCmdOnePageTemperature : kCmdOnePagePh, 0);
    (void)window;
}

// The text and rich-text copies: the blend section (type 7) or water one, water two and the blend
// (type 20), as the blend pages copy them.
void CopyText(HWND window, int command) {
    switch (command) {
    case PageCommand::CmdCopyAll:
        CopyReport(window, ReportType::BlendResults,
                   "Windows clipboard not available. Contact Tech Support ref. pt op 102.");
        break;
    case PageCommand::CmdCopyRtf:
        CopyReportAsRichText(
            window, ReportType::BlendChemistry,
            "Windows clipboard not available. Contact Tech Support ref. pt op 103.");
        break;
    case PageCommand::CmdCopyAllRtf:
        CopyReportAsRichText(
            window, ReportType::BlendResults,
            "Windows clipboard not available. Contact Tech Support ref. pt op 104.");
        break;
    case PageCommand::CmdSaveRtf: {
        const std::string start = std::string(DataDirectory) + "\\*.RTF";
        SaveReportAsRichText(MainWindow, ReportType::BlendChemistry, start.c_str(), "rtf");
        break;
    }
    default:
        SaveReportAsRichText(MainWindow, ReportType::BlendResults, "*.rtf", "rtf");
        break;
    }
}

void CloseAll(HWND window) {
    for (int role : {PageRole::SourceIndicators, PageRole::SourceChemistry}) {
        OpenPageEntry& e = OpenPageRegistry[role];
        if (e.open) {
            e.open = 0;
            DestroyWindow(e.window);
        }
    }
    if (OnePageOpen) {
        OnePageOpen = false;
        DestroyWindow(window);
    }
    SetActiveWindow(MainWindow);
    ShowWindow(MainWindow, SW_SHOWMAXIMIZED);
    UpdateWindow(MainWindow);
}

void OnCommand(HWND window, int command) {
    switch (command) {
    case PageCommand::CmdPrint:
    case PageCommand::CmdPrintAll:
        Print(window);
        break;
    case PageCommand::CmdCopy:
        Copy(window, 1);
        break;
    case PageCommand::CmdCopyPortrait:
        Copy(window, 0);
        break;
    case PageCommand::CmdAlkAsPM:
    case PageCommand::CmdAlkAsHco3Co3:
        AlkalinityDisplayMode = command == PageCommand::CmdAlkAsPM ? 0 : 1;
        InvalidateRect(window, nullptr, TRUE);
        break;
    case PageCommand::CmdCloseAllPages:
        CloseAll(window);
        break;
    case PageCommand::CmdClose:
    case PageCommand::CmdCloseOnePage:
        Close(window);
        break;
    case kCmdProductOne:
    case kCmdProductTwo:
    case kCmdMetalOne:
    case kCmdMetalTwo:
        ChooseSlot(window, command);
        break;
    case PageCommand::CmdChangeRange:
        ChangeRange(window);
        break;
    case PageCommand::CmdCopyAll:
    case PageCommand::CmdCopyRtf:
    case PageCommand::CmdCopyAllRtf:
    case PageCommand::CmdSaveRtf:
    case PageCommand::CmdSaveAllRtf:
        CopyText(window, command);
        break;
    case PageCommand::CmdProfilePh:
        SwitchProfile(window, 2);
        break;
    case PageCommand::CmdProfileT:
        SwitchProfile(window, 1);
        break;
    case PageCommand::CmdGraph1:
    case PageCommand::CmdGraph2:
    case PageCommand::CmdGraph3:
    case PageCommand::CmdGraph4:
    case PageCommand::CmdGraph5:
    case PageCommand::CmdGraph6:
        ChooseReportGraph(window, command);
        break;
    default:
        break;
    }
}

} // namespace

HWND OpenOnePageSummary() {
    return OnePageOpen ? OnePageWindow : nullptr;
}

int OnePageSummaryProfile() {
    return OnePageOpen && OnePageWindow != nullptr ? ShownProfile : 0;
}

LRESULT CALLBACK OTOnePageWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        OnCreate(window);
        return 0;
    case WM_MOVE:
        InvalidateRect(MainWindow, nullptr, TRUE);
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_SETFOCUS:
        OnFocus(window);
        return 0;
    case WM_PAINT:
        OnPaint(window);
        return 0;
    case WM_SYSKEYDOWN:
        if (wParam == VK_HOME)
            CascadeOutputWindows();
        return 0;
    case WM_KEYDOWN:
        OnKey(window, static_cast<int>(wParam));
        return 0;
    case WM_COMMAND:
        OnCommand(window, static_cast<int>(LOWORD(wParam)));
        return 0;
    case WM_DESTROY:
        if (OnePageWindow == window) {
            OnePageWindow = nullptr;
            OnePageOpen = false;
        }
        ResultPageForget(window);
        return 0;
    default:
        break;
    }
    if (message == WM_LBUTTONDOWN || message == WM_MOUSEMOVE || message == WM_LBUTTONUP ||
        message == WM_SIZE) {
        LRESULT result = 0;
        if (ResultPageHandleShared(window, message, wParam, lParam, &result))
            return result;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

int RegisterOnePageClass(HINSTANCE instance) {
    const PageClassRow rows[] = {{191, OTOnePageWndProc, kMenuOnePage}};
    return RegisterPageClasses(instance, rows);
}

std::string OnePageTitle(int profileKind, bool baseWater) {
    char text[64];
    if (profileKind == 2) {
        static constexpr const char* kUnits[3] = {" F", " C", " K"};
        const int unit = UnitSettings.choices[UnitField::Temperature];
        const float t =
            baseWater ? BaseAnalysis[IonSlot::Temperature] : ProfileRanges.Temperature.Evaluation;
        std::snprintf(text, sizeof text, "SYSTEM CHEMISTRY AT %5.1f%s", static_cast<double>(t),
                      unit >= 0 && unit < 3 ? kUnits[unit] : "");
    } else {
        const float ph = baseWater ? BaseAnalysis[IonSlot::Ph] : ProfileRanges.Ph.Evaluation;
        std::snprintf(text, sizeof text, "SYSTEM CHEMISTRY AT pH %5.1f", static_cast<double>(ph));
    }
    return text;
}

SIZE OnePageWindowSizeFor(HWND mainWindow) {
    RECT client{}, desktop{};
    GetClientRect(mainWindow, &client);
    GetWindowRect(GetDesktopWindow(), &desktop);
    const OnePageWindowSize s = FitOnePageWindow(
        client.right - client.left, client.bottom - client.top, desktop.bottom - desktop.top);
    return SIZE{s.width, s.height};
}

namespace {
// The profile computed where it is stale, and the window built anew on it.
void BuildOnePageSummary(HWND mainWindow, int profileKind);
} // namespace

void RunOnePageSummary(HWND mainWindow, int profileKind) {
    // A summary that opens on the profile says its box once, over the page; one built anew over the
    // same profile (after a report graph was chosen) says it only where the profile was computed
    // anew.
    const bool wasShown = OnePageSummaryProfile() == profileKind;
    {
        const ProfileBoxHold hold;
        BuildOnePageSummary(mainWindow, profileKind);
    }
    if (HWND window = OpenOnePageSummary(); window != nullptr && ShownProfile == profileKind) {
        if (!wasShown)
            SayProfileBox(window, profileKind);
        SayPendingProfileBoxes(window);
    }
}

namespace {

void BuildOnePageSummary(HWND mainWindow, int profileKind) {
    OnePageRebuild = 1;
    ProfileKind = static_cast<std::int16_t>(profileKind);
    ForgetDeclinedProfileRuns();
    if (profileKind == 2 && ComputedFlags.phProfile == 0) {
        if (CalcPhProfile(mainWindow))
            ComputedFlags.phProfile = 1;
    } else if (profileKind == 1 && ComputedFlags.tempProfile == 0) {
        if (CalcTempProfile(mainWindow))
            ComputedFlags.tempProfile = 1;
    }
    if (!EnteredWater(WaterSlot::Source)) {
        MessageBoxA(mainWindow,
                    "You must input a make-up water analysis before performing calculations!",
                    "WARNING", MB_OK | MB_ICONINFORMATION);
        OnePageRebuild = 0;
        return;
    }
    if ((ComputedFlags.phProfile && profileKind == 2) ||
        (ComputedFlags.tempProfile && profileKind == 1))
        OnePageSummaryFlag = 1;
    if (!OnePageSummaryFlag) {
        OnePageRebuild = 0;
        return;
    }
    const CellMetrics cell = ReadCellMetrics(mainWindow);
    const int x = 4 * cell.width;
    const int y = cell.height / 2;
    PageHome[PageHomeId::Chemistry] = {x, y};
    const std::string title = OnePageTitle(profileKind, false);
    if (OnePageOpen && OnePageWindow) {
        HWND old = OnePageWindow;
        OnePageOpen = false;
        OnePageRebuild = 0;
        DestroyWindow(old);
    }
    const SIZE size = OnePageWindowSizeFor(mainWindow);
    char className[40] = "";
    LoadStringA(AppInstance, 191, className, sizeof className);
    HWND window =
        CreateWindowExA(0, className, title.c_str(), WS_POPUP | WS_VISIBLE | WS_CAPTION, x, y,
                        size.cx, size.cy, mainWindow, nullptr, AppInstance, nullptr);
    if (!window) {
        OnePageOpen = false;
        OnePageRebuild = 0;
        return;
    }
    OnePageWindow = window;
    OnePageOpen = true;
    ShowWindow(window, SW_SHOWNOACTIVATE);
    UpdateWindow(window);
    OnePageRebuild = 0;
}

} // namespace

int CascadeOutputWindows() {
    HDC dc = GetDC(MainWindow);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    ReleaseDC(MainWindow, dc);
    const int c = tm.tmAveCharWidth;
    const int l = tm.tmHeight + tm.tmInternalLeading;
    int x = 5 * c, y = 5 * l;
    for (int role : {PageRole::SourceChemistry, PageRole::SourceIndicators,
                     PageRole::BlendChemistry, PageRole::BlendIndicators, PageRole::TempChemistry,
                     PageRole::TempIndicators, PageRole::PhChemistry, PageRole::PhIndicators}) {
        const OpenPageEntry& e = OpenPageRegistry[role];
        if (!e.open || e.window == nullptr)
            continue;
        RECT rect{};
        GetWindowRect(e.window, &rect);
        MoveWindow(e.window, x, y, rect.right - rect.left, rect.bottom - rect.top, TRUE);
        x += 5 * c;
        y += 2 * l;
    }
    return 0;
}
