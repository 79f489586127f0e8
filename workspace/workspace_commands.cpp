// The workspace commands and the defaults of a new workspace.
#include "workspace/workspace_commands.h"

#include "engine/analysis.h"
#include "engine/engine_inputs.h"
#include "engine/results.h"
#include "engine/units.h"
#include "pages/one_page_window.h"
#include "pages/result_page.h"
#include "platform/file_dialogs.h"
#include "platform/kernel.h"
#include "platform/menus.h"
#include "platform/message_box.h"
#include "resources/command_ids.h"
#include "scenarios/recalc_water.h"
#include "state/app_state.h"
#include "state/graph_settings.h"
#include "state/graph_window.h"
#include "state/input_state.h"
#include "state/mix_records.h"
#include "state/page_registry.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "state/startup_defaults.h"
#include "state/workspace_state.h"
#include "workspace/save_question.h"
#include "workspace/workspace_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

// Not reset: a hook that InstallHooks() sets; the test mains set it again before every test.
void (*RecalcWaterAfterOpen)(HWND owner, int waterSlot) = nullptr;

namespace {

constexpr char kWorkFilter[] = "Work files (*.sim)\0*.sim\0";

// The working product or metallurgy as New leaves it: no file, no function, no component.
void MarkRecordEmpty(ProductRecord& record) {
    SetFieldText(record.components[0].name, "None");
    SetFieldText(record.fileName, "No File");
    SetFieldText(record.description, "No Function");
    record.kind = -1;
}

std::string Reason(int error) {
    return error ? std::strerror(error) : "unknown error";
}

void SetMenuItems(std::initializer_list<UINT> ids, UINT flags, bool check) {
    if (!MainMenu)
        return;
    for (UINT id : ids) {
        if (check)
            CheckMenuItem(MainMenu, id, MF_BYCOMMAND | flags);
        else
            EnableMenuItem(MainMenu, id, MF_BYCOMMAND | flags);
    }
}

void Repaint(HWND window) {
    if (!window)
        return;
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
}

// Brings a workspace read from an older version up to date: the update message, then the
// recalculation of every water it holds.
void UpdateOlderWorkspace(HWND window) {
    MessageBoxA(window, "Updating water chemistry calculations to current Keldor(R) version.",
                "WARNING", MB_OK | MB_ICONINFORMATION);
    if (RecalcWaterAfterOpen) {
        InputFormMode = 1;
        for (int slot : {WaterSlot::Source, WaterSlot::WaterOne, WaterSlot::WaterTwo})
            if (StoredWaters[slot].entered || (slot == WaterSlot::Source && SourceEntered))
                RecalcWaterAfterOpen(window, slot);
    }
    LoadedVersion = CurrentWorkspaceVersion;
}

} // namespace

bool SaveForQuit(HWND owner) {
    return SaveWorkspaceAs(owner) == 0 && WriteWorkspace(owner) == 0;
}

int NewWorkspace() {
    ForgetSourceState();
    std::memset(&AlkPhCurve, 0, sizeof AlkPhCurve);
    UnitSettings.carbonConservationMode = 1;
    PhControlMode = 1;
    PhPredictionMethod = 3;
    TargetSettings.PhTarget = 7.6f;
    CycleRange = {1.0f, 4.0f, 0.5f};
    BlendPointPercents[0] = 0.0f;
    for (int i = 1; i < 10; ++i)
        BlendPointPercents[i] = BlendPointPercents[i - 1] + 16.66666f;
    std::memcpy(BlendPagePercents, BlendPointPercents, sizeof BlendPagePercents);
    // The head of the working analysis carries today's date (the fixed 10180 is no date).
    TodayDateCode();
    WorkingAnalysis.reportDate = TodayDate;
    WorkingAnalysis.sampleDate = TodayDate;
    WorkingAnalysis.sampleTime = 1200;
    GraphChoice = {-1, 0, {-1, -1, -1, -1}};
    ProfileRanges.Ph = {6.0f, 9.0f, 7.6f};
    switch (UnitSettings.choices[UnitField::Temperature]) {
    case 0:
        ProfileRanges.Temperature = {70.0f, 130.0f, 110.0f};
        CycledRanges.Temperature = {70.0f, 130.0f, 122.0f};
        break;
    case 1:
        ProfileRanges.Temperature = {21.0f, 54.0f, 43.0f};
        CycledRanges.Temperature = {21.0f, 54.0f, 50.0f};
        break;
    case 2:
        ProfileRanges.Temperature = {294.0f, 327.0f, 320.0f};
        CycledRanges.Temperature = {294.0f, 327.0f, 323.0f};
        break;
    default:
        break;
    }
    std::memset(&CurrentResults, 0, sizeof CurrentResults);
    std::memset(&EngineResults, 0, sizeof EngineResults);
    std::memset(WorkingAnalysis.values, 0, sizeof WorkingAnalysis.values);
    for (std::int16_t& slot : GraphSlots)
        slot = -1;
    UnitSettings.balancing.carbonateState = 0;
    UnitSettings.balancing.cationBalanced = 0;
    UnitSettings.balancing.anionBalanced = 0;
    const std::pair<int, float> values[] = {
        {0, 7.0f}, {1, 15.0f}, {2, 18.0f}, {3, 210.0f}, {4, 10.0f}, {5, 22.0f}, {6, 7.6f},
        {7, 5.0f}, {8, 0.15f}, {22, 1.0f}, {23, 0.0f},  {24, 1.0f}, {34, 1.0f}};
    for (const auto& [slot, value] : values)
        WorkingAnalysis.values[slot] = value;
    std::memset(&WorkingSampleTexts, 0, sizeof WorkingSampleTexts);
    std::memset(SingleWaterGrid.productOneDose, 0, sizeof SingleWaterGrid.productOneDose);
    std::memset(SingleWaterGrid.productOneStatus, 0, sizeof SingleWaterGrid.productOneStatus);

    OnePageSummaryFlag = 0;
    CurrentModelOutputs = {};
    for (TargetResultRecord* t : {&PhTargetResult, &DicTargetResult, &IndexTargetResult}) {
        t->doseMark = 0;
        t->rateMark = 0;
    }
    PhProfileMemory.rateMark = 0;
    TempProfileMemory.rateMark = 0;
    GraphMetalMark = 0;
    DriverProductMarks[0] = 0;
    SourcePageShorts[0] = 0;
    SourceEntered = 0;
    for (StoredWater& w : StoredWaters)
        w.entered = 0;
    ComputedFlags.blendTable = 0;
    ComputedFlags.cycledSystem[0] = 0;
    ComputedFlags.cycledSystem[1] = 0;
    ComputedFlags.phProfile = 0;
    ComputedFlags.tempProfile = 0;
    ComputedFlags.waterGrid = 0;
    ComputedFlags.blendCycled2D = 0;
    AlkPhCurvePresent = 0;
    ComputedFlags.phTarget = 0;
    ComputedFlags.dicTarget = 0;
    ComputedFlags.indexTarget = 0;

    MarkRecordEmpty(WorkingProduct.record);
    AnyProductSelected = 0;
    MarkRecordEmpty(WorkingMetal.record);
    AnyMetalSelected = 0;
    // New also clears the slot flags: a water entered after New must not show the earlier
    // product's or metallurgy's name and value, and a file saved after New must not turn them
    // back on when it is opened (the reader selects from these flags).
    SlotFlags = {};
    // Likewise the blend grids' flags, which the reader takes as computed grids.
    for (std::int16_t& grid : ComputedFlags.blendGrid)
        grid = 0;
    ConstantValueSet = {};
    ResetMixSources();
    if (WorkspaceRefreshMenuState)
        WorkspaceRefreshMenuState();
    return 0;
}

int ReplaceExtension(const char* source, char* destination, const char* extension) {
    std::string path(source);
    const std::size_t nameStart = path.find_last_of("\\/:");
    const std::size_t dot = path.find_last_of('.');
    if (dot != std::string::npos && (nameStart == std::string::npos || dot > nameStart))
        path.erase(dot);
    path += '.';
    path += extension;
    // A path that no longer fits is not cut: it would name another file.
    if (path.size() >= 256)
        return -1;
    std::memcpy(destination, path.c_str(), path.size() + 1);
    return 0;
}

short OpenWorkspace(HWND owner) {
    char chosen[256] = "*.SIM";
    char title[256] = "";
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = nullptr;
    ofn.lpstrFilter = kWorkFilter;
    ofn.lpstrFile = chosen;
    ofn.nMaxFile = sizeof chosen;
    ofn.lpstrFileTitle = title;
    ofn.nMaxFileTitle = sizeof title;
    ofn.lpstrTitle = "OPEN WORK FILE";
    ofn.lpstrDefExt = "sim";
    ofn.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    if (!GetOpenFileNameA(&ofn))
        return 1;
    errno = 0;
    HFILE file = _lopen(chosen, OF_READ);
    if (file == HFILE_ERROR) {
        const std::string text =
            std::string("Error: Cannot open file ") + chosen + "\n" + Reason(errno) + ".";
        MessageBoxA(nullptr, text.c_str(), chosen, MB_OK | MB_ICONINFORMATION);
        return 1;
    }
    const int result = ReadWorkspace(owner, file, chosen);
    if (result == 0)
        std::snprintf(WorkspacePath, sizeof WorkspacePath, "%s", chosen);
    return static_cast<short>(result);
}

short SaveWorkspaceAs(HWND owner) {
    char chosen[256];
    std::snprintf(chosen, sizeof chosen, "%s", WorkspacePath);
    char title[256] = "";
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = kWorkFilter;
    ofn.lpstrFile = chosen;
    ofn.nMaxFile = sizeof chosen;
    ofn.lpstrFileTitle = title;
    ofn.nMaxFileTitle = sizeof title;
    // The overwrite question comes below, for the name with its final extension.
    ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
    if (!GetSaveFileNameA(&ofn))
        return 1;
    const std::string typed = chosen;
    if (ReplaceExtension(chosen, chosen, "SIM") != 0) {
        const std::string text = "I'm sorry, the file name " + typed +
                                 " is too long once it ends in .SIM. Please choose a shorter name.";
        MessageBoxA(owner, text.c_str(), "WARNING", MB_OK | MB_ICONINFORMATION);
        return 1;
    }
    if (GetFileAttributesA(chosen) != INVALID_FILE_ATTRIBUTES) {
        const std::string question =
            std::string(chosen) + " already exists.\nDo you want to replace it?";
        if (MessageBoxA(owner, question.c_str(), "Save As", MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return 1;
    }
    std::snprintf(WorkspacePath, sizeof WorkspacePath, "%s", chosen);
    // Nothing is created under the name until the workspace is written there whole; here it is
    // only made sure that it can be.
    errno = 0;
    if (!CanReplaceFile(WorkspacePath, LinkAtTarget::ThroughLink)) {
        ShowWorkspaceSaveFailure(nullptr, WorkspacePath, errno);
        return 1;
    }
    AllowWorkspaceFileCreation(WorkspacePath);
    if (owner)
        InvalidateRect(owner, nullptr, TRUE);
    return 0;
}

void CloseViewsOfReplacedWorkspace() {
    CloseAllResultPages();
    CloseResultPageRoles({PageRole::MixSourceChemistry, PageRole::MixSourceIndicators,
                          PageRole::MixedIndicators, PageRole::MixedChemistry});
    if (HWND onePage = OpenOnePageSummary(); onePage != nullptr && IsWindow(onePage))
        SendMessageA(onePage, WM_COMMAND, PageCommand::CmdClose, 0);
    if (GraphWindowSlot.open && GraphWindowSlot.window != nullptr &&
        IsWindow(GraphWindowSlot.window))
        SendMessageA(GraphWindowSlot.window, WM_COMMAND, PageCommand::CmdClose, 0);
}

void RunNewCommand(HWND window) {
    if (!AskToSaveChangedWork(window))
        return;
    WorkspaceModified = 0;
    NewWorkspace();
    // The pages and graphs of the workspace before would show its results under the emptied
    // head of the new one: they close with it.
    CloseViewsOfReplacedWorkspace();
    SetMenuItems({kCmdSave, kCmdSaveAs, kCmdVaryTemperature, kCmdGraphTemperature, kCmdVaryPh,
                  kCmdGraphPh, kCmd3DProfile, kCmdPrintSource, kCmdPrintTemperatureImpact,
                  kCmdPrintPhImpact, kCmdPrintAtDicTarget, kCmdPrintAtIndexTarget},
                 MF_GRAYED, false);
    SetMenuItems({kCmdSourceWater, kCmdPhCurve, kCmdVaryTemperature, kCmdGraphTemperature,
                  kCmdVaryPh, kCmdGraphPh, kCmd3DProfile},
                 MF_UNCHECKED, true);
    Repaint(window);
}

void RunOpenCommand(HWND window) {
    // The workspace read replaces the one in memory: changed work is offered for saving first,
    // as New does, instead of being lost without a word.
    if (!AskToSaveChangedWork(window))
        return;
    AnalysisChanged = 0;
    if (OpenWorkspace(window) == 0) {
        // Only a workspace that was read replaces the unsaved state, and its views: no page or
        // graph may go on showing the results of the workspace before under the file's head.
        CloseViewsOfReplacedWorkspace();
        WorkspaceModified = 0;
        KeepSourceStateOfWorkspace();
        if (LoadedVersion > CurrentWorkspaceVersion)
            MessageBoxA(window,
                        "This file was created by a newer version of the software and may not be "
                        "read correctly. Please check each module: Source Water, Specifications "
                        "and Membrane, Parameters, and then press OK for each.",
                        "WARNING", MB_OK | MB_ICONINFORMATION);
        else if (LoadedVersion < CurrentWorkspaceVersion)
            UpdateOlderWorkspace(window);
    }
    Repaint(window);
}

void RunSaveCommand(HWND window) {
    const int result = WorkspaceFileCurrent
                           ? WriteWorkspace(window)
                           : (SaveWorkspaceAs(window) == 0 ? WriteWorkspace(window) : 1);
    if (result == 0)
        WorkspaceModified = 0;
    if (WorkspaceRefreshMenuState)
        WorkspaceRefreshMenuState();
    Repaint(window);
}

void RunSaveAsCommand(HWND window) {
    if (SaveWorkspaceAs(window) == 0 && WriteWorkspace(window) == 0)
        WorkspaceModified = 0;
    if (WorkspaceRefreshMenuState)
        WorkspaceRefreshMenuState();
    Repaint(window);
}

void UpdateAfterBrowse(HWND window) {
    KeepSourceStateOfWorkspace();
    // The same rule as Open: every older version is brought up to date.
    if (LoadedVersion < CurrentWorkspaceVersion)
        UpdateOlderWorkspace(window);
    if (WorkspaceRefreshMenuState)
        WorkspaceRefreshMenuState();
    Repaint(window);
}
