// The "SELECT PRODUCT" and "SELECT METALLURGY" dialogs: the choice, the working product and
// metallurgy kept aside and put back, and the recalculation a committed choice runs.
#include "products/product_selection.h"

#include "engine/dosage_model.h"
#include "engine/start_values.h"
#include "platform/win.h"
#include "products/product_file.h"
#include "resources/dialog_select_product.h"
#include "state/app_state.h"
#include "state/data_directory.h"
#include "state/graph_settings.h"
#include "state/mix_records.h"
#include "state/output_flags.h"
#include "state/page_registry.h"
#include "state/product_slots.h"
#include "state/product_values.h"
#include "state/profile_records.h"
#include "state/recalc_records.h"
#include "state/selection_records.h"
#include "state/workspace_state.h"
#include "ui/menu_state.h"
#include "ui/page_repaint.h"
#include "ui/screen_fonts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

int SelectionMode = SelectProducts;

// Not reset: a hook that InstallHooks() sets; the test mains set it again before every test.
SelectionHookTable SelectionHooks = {};

namespace {

// How the last dialog ended.
enum class LoadOutcome {
    Cancelled,
    Failed,   // the file did not load, or its record is not a valid product
    Loaded,   // a product or metallurgy with actives
    NoDosage, // the no-dosage product: dosage output off
    NoRate,   // the no-rate metallurgy: corrosion-rate output off
};

std::vector<FileListEntry> ListedFiles;
LoadOutcome Outcome = LoadOutcome::Cancelled;
// The file the dialog loaded and its name in the list; it reaches the working sets only when it
// is taken.
ProductSlot LoadedSlot;
std::string LoadedFileName;

// After a listing the file-name field of the last record read; after a pseudo-file its name.
char ListTextBuffer[260] = "";

// What a choice notes when it begins, for Cancel and for telling a change.
struct NotedProductState {
    int selected;
    std::int16_t dosageActive;
    std::int16_t dosageOn[2];
};
struct NotedMetalState {
    int selected;
    std::int16_t rateActive;
    std::int16_t rateOn[2];
};
NotedProductState NotedProduct{};
NotedMetalState NotedMetal{};

constexpr const char* kOpenError =
    "Error opening the file. Please select a new name, check available disk space.";
constexpr const char* kNoFiles = "I'm sorry. No valid Product files were found!";
constexpr const char* kSuspended = "DOSAGES OUTPUT SUSPENDED";

bool SameNoCase(const std::string& a, const char* b) {
    return CompareTextNoCase(a, b) == 0;
}

std::string BaseName(const char* path) {
    std::string file = path != nullptr ? std::string(path) : std::string();
    const std::size_t slash = file.find_last_of("/\\");
    return slash == std::string::npos ? file : file.substr(slash + 1);
}

// The remembered texts, held as fixed fields of the records that keep them.
void SetField(char* field, std::size_t size, const std::string& text) {
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

std::string InhibFolder() {
    return std::string(DataDirectory) + "/INHIB";
}

// The refusal of a first raw material without actives says which raw material holds which value,
// as the refusal of any other row does (the bare "Total actives < 0.0001%" left the user to hunt
// for it).
std::string FirstFractionNamed(const ProductRecord& record) {
    return ". " + FirstFractionRefusal(record);
}

// Loads a listed file into slot. A file the list marked damaged is judged again first and refused
// while it is still damaged (a name or description of control characters would load).
ProductFileResult LoadListedFile(const FileListEntry& entry, const std::string& path,
                                 ProductSlot& slot) {
    if (entry.damaged) {
        ProductRecord listed{};
        if (ProductFileResult judged = JudgeProductListFile(path.c_str(), listed); !judged.Ok())
            return judged;
    }
    return LoadProductFile(path.c_str(), slot);
}

void Inform(HWND dialog, const std::string& text, const char* caption) {
    MessageBoxA(dialog, text.c_str(), caption, MB_OK | MB_ICONINFORMATION);
}

bool Open(HWND window) {
    return window != nullptr && IsWindow(window);
}

void Repaint(HWND window, BOOL erase, bool update) {
    if (!Open(window))
        return;
    InvalidateRect(window, nullptr, erase);
    if (update)
        UpdateWindow(window);
}

HWND RoleWindow(int role) {
    const OpenPageEntry& entry = OpenPageRegistry[role];
    return entry.open ? entry.window : nullptr;
}

HWND HookWindow(SelectionWindow which) {
    return SelectionHooks.openWindow != nullptr ? SelectionHooks.openWindow(which) : nullptr;
}

// The product-applied flags: each tells its owner that the current products were applied to its
// result already; cleared, the owner applies them again at its next run. These are the ones the
// loading of a valid file clears.
void ClearDialogAppliedFlags() {
    DriverProductMarks[1] = 0;    // the blend and mix results
    PhProfileMemory.doseMark = 0; // the pH profile's first
    TempProfileMemory.doseMark = 0;
    ProductsApplied = 0;       // the coupling's
    DriverProductMarks[0] = 0; // the coupling's, as the workspace file keeps it
    ModelsCurrent = 0;         // the models of the stored waters
}

// A committed product choice clears them all.
void ClearAllAppliedFlags() {
    ClearDialogAppliedFlags();
    for (std::int32_t& mark : ProfileMarks) // two of the temperature, two of the pH profile
        mark = 0;
    OrthophosphateStepDone[0] = OrthophosphateStepDone[1] = 0; // products one and two
    SelectionResetFlags[0] = SelectionResetFlags[1] = 0;
    CalciumPhosphateMode = 0; // the models' special mode
}

// A metallurgy committed with rates on: the profiles and the 3D grid evaluate it again.
void ClearMetalAppliedFlags() {
    PhProfileMemory.rateMark = 0;
    TempProfileMemory.rateMark = 0;
    GraphMetalMark = 0;
}

// Copies a product set the way the backup does: the record, the component models (the first
// seven built from the header and the raw materials, further ones copied whole) and the limits.
void CopyProductSet(ProductSlot& to, const ProductSlot& from) {
    to.record = from.record;
    const int count = std::min<int>(from.record.componentCount, MaxComponentModels);
    for (int i = 0; i < count; ++i) {
        if (i < RecordComponents)
            BuildModelFromRecord(to.record, i, to.models[i]);
        else
            to.models[i] = from.models[i];
    }
    to.limits = from.limits;
}

bool IsNoDosageFile(const ProductRecord& record, const std::string& listedName) {
    return IsNoDosageProduct(record, listedName.c_str()) ||
           IsNoDosageProduct(record, FieldText(record.fileName).c_str());
}

bool IsPseudoFile(const ProductRecord& record, const std::string& listedName) {
    return IsPseudoProduct(record, listedName.c_str()) ||
           IsPseudoProduct(record, FieldText(record.fileName).c_str());
}

// A pseudo-file was chosen: the remembered names take it, so the next real product counts as a
// change everywhere.
void RememberPseudoFile(const ProductRecord& record) {
    SetField(ListTextBuffer, sizeof ListTextBuffer, FieldText(record.name));
    const std::string file = FieldText(record.fileName);
    SetField(ModelRunMemory.productName, sizeof ModelRunMemory.productName, file);
    SetField(ReportNameKept, sizeof ReportNameKept, file);
}

// The product name equals every remembered name: the same product is loaded again.
bool SameAsRemembered(const std::string& name) {
    return name == FieldText(ModelRunMemory.productName) &&
           name == FieldText(ReportNameKept) &&
           name == FieldText(ListTextBuffer);
}

// Cancel, or a file that did not load: the choice in progress is undone and the previous one
// stays, working sets included.
void KeepPreviousChoice(bool cancelled) {
    if (SelectionMode == SelectMetals) {
        if (NotedMetal.rateActive)
            RestoreMetal();
        AnyMetalSelected = NotedMetal.rateActive;
        MetalSelected = cancelled ? NotedMetal.selected : 0;
    } else {
        if (NotedProduct.dosageActive)
            RestoreProduct();
        AnyProductSelected = NotedProduct.dosageActive;
        ProductSelected = cancelled ? NotedProduct.selected : 0;
    }
}

void FillList(HWND dialog) {
    // The list box expands the tab with its default tab stops (LBS_USETABSTOPS).
    std::string lastFileNameField;
    ListedFiles = ListSelectionFiles(InhibFolder(), SelectionMode, &lastFileNameField);
    if (ListedFiles.empty()) {
        Inform(dialog, kNoFiles, "WARNING");
        ProductSelected = 0;
        if (SelectionMode == SelectProducts && NotedProduct.dosageActive)
            RestoreProduct();
        return;
    }
    SetField(ListTextBuffer, sizeof ListTextBuffer, lastFileNameField);
    for (const FileListEntry& entry : ListedFiles)
        SendDlgItemMessageA(dialog, kSelectProductList, LB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(entry.text.c_str()));
    const int index =
        ProductListIndex >= 0 && ProductListIndex < static_cast<int>(ListedFiles.size())
            ? ProductListIndex
            : 0;
    SendDlgItemMessageA(dialog, kSelectProductList, LB_SETCURSEL, index, 0);
    ProductSelected = 1;
}

// A record with actives: taken as the current product or metallurgy.
void JudgeLoaded(HWND dialog, const ProductRecord& record) {
    if (SelectionMode == SelectMetals) {
        AnyMetalSelected = 1;
        MetalSelected = 1;
    } else {
        AnyProductSelected = 1;
        ProductSelected = 1;
    }
    const std::string name = FieldText(record.name);
    if (!SameAsRemembered(name)) {
        ClearDialogAppliedFlags();
        if (ProductOneTarget) {
            SlotFlags.productOne = 1;
            ProductOneChanged = 1;
        } else if (ProductTwoTarget) {
            SlotFlags.productTwo = 1;
            ProductTwoChanged = 1;
        }
        Inform(dialog, name + " has been successfully loaded as the current product!",
               "PRODUCT LOADED SUCCESSFULLY");
    }
    Outcome = LoadOutcome::Loaded;
}

// Loads the chosen file and judges it. Returns false when nothing is selected (the dialog stays
// open).
bool LoadChosen(HWND dialog) {
    const LRESULT index = SendDlgItemMessageA(dialog, kSelectProductList, LB_GETCURSEL, 0, 0);
    if (index < 0 || index >= static_cast<LRESULT>(ListedFiles.size()))
        return false;
    ProductListIndex = static_cast<int>(index);
    const FileListEntry& entry = ListedFiles[static_cast<std::size_t>(index)];
    const std::string path = InhibFolder() + "/" + entry.fileName;
    const bool metals = SelectionMode == SelectMetals;
    Outcome = LoadOutcome::Failed;
    LoadedFileName = entry.fileName;
    const ProductFileResult result = LoadListedFile(entry, path, LoadedSlot);
    if (result.status == ProductFileStatus::CannotOpen) {
        Inform(dialog, kOpenError, "WARNING");
    } else if (!result.Ok()) {
        Inform(
            dialog,
            ProductFileErrorText(entry.fileName.c_str(), result,
                                 metals ? ProductFileKind::Metallurgy : ProductFileKind::Product),
            metals ? CaptionMetalNotLoaded : CaptionProductNotLoaded);
    } else {
        const ProductRecord& record = LoadedSlot.record;
        const float first = record.weightFraction[0];
        if (first > 0.0001f) {
            JudgeLoaded(dialog, record);
        } else if (!metals && IsNoDosageFile(record, entry.fileName)) {
            Inform(dialog,
                   "Dosages will not be displayed in tables or available as graphs per user "
                   "request.",
                   kSuspended);
            ProductSelected = 0;
            AnyProductSelected = 0;
            if (ProductOneTarget)
                SlotFlags.productOne = 0;
            else if (ProductTwoTarget)
                SlotFlags.productTwo = 0;
            RememberPseudoFile(record);
            Outcome = LoadOutcome::NoDosage;
        } else if (metals && IsPseudoFile(record, entry.fileName)) {
            Inform(dialog,
                   "Corrosion rates will not be displayed in tables or available as graphs per "
                   "user request.",
                   kSuspended);
            MetalSelected = 0;
            AnyMetalSelected = 0;
            if (MetalOneTarget)
                SlotFlags.metalOne = 0;
            else if (MetalTwoTarget)
                SlotFlags.metalTwo = 0;
            RememberPseudoFile(record);
            Outcome = LoadOutcome::NoRate;
        } else if (!std::isnan(first)) {
            Inform(dialog,
                   FieldText(record.name) +
                       " is not a valid product file! Total actives < 0.0001%" +
                       FirstFractionNamed(record),
                   "PRODUCT NOT LOADED");
        } else {
            Inform(dialog,
                   "I'm sorry. No valid Product files were found! No valid product file was "
                   "loaded" +
                       FirstFractionNamed(record),
                   "WARNING");
        }
    }
    if (Outcome == LoadOutcome::Failed) {
        KeepPreviousChoice(false);
        return true;
    }
    if (metals) {
        WorkingMetal = LoadedSlot;
        return true;
    }
    WorkingProduct = LoadedSlot;
    if (Outcome != LoadOutcome::Loaded)
        return true;
    // The commit into the target slot.
    ProductSlot* slot = ProductOneTarget ? &ProductOne : ProductTwoTarget ? &ProductTwo : nullptr;
    if (slot == nullptr)
        return true; // no target: the product stays in the working product
    std::int16_t& on = ProductOneTarget ? SlotFlags.productOne : SlotFlags.productTwo;
    (ProductOneTarget ? ProductOneChanged : ProductTwoChanged) = 1;
    *slot = WorkingProduct;
    OnePageProductChanged = 1;
    if (IsNoDosageFile(slot->record, entry.fileName)) {
        on = 0;
        AnyProductSelected = 0;
        if (NotedProduct.dosageActive)
            RestoreProduct();
        else
            ResetProductRecordSet(1);
    } else {
        on = 1;
        AnyProductSelected = 1;
    }
    return true;
}

void EndSelection(HWND dialog) {
    SendDlgItemMessageA(dialog, kSelectProductList, LB_RESETCONTENT, 0, 0);
    EndDialog(dialog, 0);
}

} // namespace

bool IsNoDosageProduct(const ProductRecord& record, const char* fileName) {
    return SameNoCase(BaseName(fileName), "NODOSE.PRD") ||
           SameNoCase(FieldText(record.name), "NO DOSAGE") ||
           SameNoCase(FieldText(record.description), "ELIMINATE DOSAGE");
}

bool IsNoRateMetal(const ProductRecord& record, const char* fileName) {
    return SameNoCase(BaseName(fileName), "NORATE.MET") ||
           SameNoCase(FieldText(record.name), "NO RATE") ||
           SameNoCase(FieldText(record.description), "ELIMINATE RATE");
}

bool IsPseudoProduct(const ProductRecord& record, const char* fileName) {
    return IsNoDosageProduct(record, fileName) || IsNoRateMetal(record, fileName);
}

void BackupProduct() {
    CopyProductSet(ProductBackup, WorkingProduct);
    AnyProductSelected = 0;
    ResetProductRecordSet(1);
}

void RestoreProduct() {
    CopyProductSet(WorkingProduct, ProductBackup);
}

void BackupMetal() {
    MetalBackup = WorkingMetal.record;
    AnyMetalSelected = 0;
    ResetMetalRecordSet(1);
}

void RestoreMetal() {
    WorkingMetal.record = MetalBackup;
}

namespace {

// The older metallurgy dialog's list and the name of the metallurgy it loaded last.
std::vector<FileListEntry> LegacyListed;
std::string LegacyLoadedName;

const StartValues kStartValues(RecordGroup::Program, SelectionMode, ListedFiles, Outcome,
                               LoadedSlot, LoadedFileName, ListTextBuffer, NotedProduct, NotedMetal,
                               LegacyListed, LegacyLoadedName);

void FillLegacyList(HWND dialog) {
    // The list box expands the tab with its default tab stops (LBS_USETABSTOPS), as in
    // SELECT METALLURGY.
    LegacyListed = ListSelectionFiles(InhibFolder(), SelectMetals, nullptr);
    if (LegacyListed.empty()) {
        Inform(dialog, "I'm sorry. No valid Metallurgy files were found!", "WARNING");
        MetalSelected = 0;
        RestoreMetal();
        return;
    }
    for (const FileListEntry& entry : LegacyListed)
        SendDlgItemMessageA(dialog, kSelectProductList, LB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(entry.text.c_str()));
    const int index =
        ProductListIndex >= 0 && ProductListIndex < static_cast<int>(LegacyListed.size())
            ? ProductListIndex
            : 0;
    SendDlgItemMessageA(dialog, kSelectProductList, LB_SETCURSEL, index, 0);
}

bool IsLegacyNoRate(const ProductRecord& record, const std::string& fileName) {
    const std::string file = BaseName(fileName.c_str());
    return SameNoCase(file, "NORATE.MET") || SameNoCase(file, "NORATE.PRD") ||
           SameNoCase(FieldText(record.name), "NO RATE") ||
           SameNoCase(FieldText(record.description),
                      "ELIMINATE COR RATE");
}

// Loads the chosen file into the working metallurgy and judges it. A file that does not load
// leaves the working metallurgy as it was.
void LoadLegacyChosen(HWND dialog) {
    const LRESULT index = SendDlgItemMessageA(dialog, kSelectProductList, LB_GETCURSEL, 0, 0);
    if (index < 0 || index >= static_cast<LRESULT>(LegacyListed.size()))
        return;
    ProductListIndex = static_cast<int>(index);
    const FileListEntry& entry = LegacyListed[static_cast<std::size_t>(index)];
    ProductSlot loaded{};
    const ProductFileResult result =
        LoadListedFile(entry, InhibFolder() + "/" + entry.fileName, loaded);
    if (!result.Ok()) {
        Inform(dialog,
               ProductFileErrorText(entry.fileName.c_str(), result, ProductFileKind::Metallurgy),
               CaptionMetalNotLoaded);
        AnyMetalSelected = 0;
        MetalSelected = 0;
        return;
    }
    WorkingMetal = loaded;
    const ProductRecord& record = WorkingMetal.record;
    const std::string name = FieldText(record.name);
    const float first = record.weightFraction[0];
    if (first > 0.0001f) {
        AnyMetalSelected = 1;
        MetalSelected = 1;
        if (name != LegacyLoadedName)
            ClearMetalAppliedFlags();
        LegacyLoadedName = name;
        Inform(dialog, name + " has been successfully loaded as the current metal!",
               "METAL LOADED SUCCESSFULLY");
    } else if (IsLegacyNoRate(record, entry.fileName)) {
        Inform(dialog,
               "Corrosion rates will not be displayed in tables or available as graphs per user "
               "request.",
               "CORROSION RATE OUTPUT SUSPENDED");
        AnyMetalSelected = 0;
        MetalSelected = 1;
    } else if (!std::isnan(first)) {
        Inform(dialog,
               name + " is not a valid Metallurgy file! Total actives < 0.0001%" +
                   FirstFractionNamed(record),
               "METAL NOT LOADED");
        AnyMetalSelected = 0;
        MetalSelected = 1;
    } else {
        Inform(dialog,
               "I'm sorry. No valid Metallurgy files were found! No valid product file was loaded" +
                   FirstFractionNamed(record),
               "WARNING");
        AnyMetalSelected = 0;
        MetalSelected = 0;
    }
}

} // namespace

INT_PTR CALLBACK SelectMetalLegacyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        FillLegacyList(dialog);
        return TRUE;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        if (id == IDOK || (id == kSelectProductList && HIWORD(wParam) == LBN_DBLCLK)) {
            LoadLegacyChosen(dialog);
            SendDlgItemMessageA(dialog, kSelectProductList, LB_RESETCONTENT, 0, 0);
            EndDialog(dialog, 0);
            return TRUE;
        }
        if (id == IDCANCEL) {
            RestoreMetal();
            MetalSelected = NotedMetal.selected;
            SendDlgItemMessageA(dialog, kSelectProductList, LB_RESETCONTENT, 0, 0);
            EndDialog(dialog, 0);
            return TRUE;
        }
        return FALSE;
    }
    default:
        return FALSE;
    }
}

INT_PTR CALLBACK SelectProdDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        FillList(dialog);
        return TRUE;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        const bool doubleClick = id == kSelectProductList && HIWORD(wParam) == LBN_DBLCLK;
        if (id == IDOK || doubleClick) {
            if (LoadChosen(dialog))
                EndSelection(dialog);
            return TRUE; // nothing selected: the dialog stays open
        }
        if (id == IDCANCEL) {
            KeepPreviousChoice(true);
            Outcome = LoadOutcome::Cancelled;
            EndSelection(dialog);
            return TRUE;
        }
        return FALSE;
    }
    default:
        return FALSE;
    }
}

int ChooseProduct(HWND owner) {
    SelectionMode = SelectProducts;
    ProductSelected = 0;
    NotedProduct = {0, AnyProductSelected, {SlotFlags.productOne, SlotFlags.productTwo}};
    if (SlotFlags.productOne && ProductOneTarget) {
        WorkingProduct = ProductOne;
        BackupProduct();
    } else if (SlotFlags.productTwo && ProductTwoTarget) {
        WorkingProduct = ProductTwo;
        BackupProduct();
    } else if (AnyProductSelected) {
        BackupProduct();
    }
    Outcome = LoadOutcome::Cancelled;
    RegisterDialogTemplate(SelectProductTemplate());
    DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(kDialogSelectProduct), owner, SelectProdDlgProc,
                    0);

    std::int16_t* on = ProductOneTarget   ? &SlotFlags.productOne
                       : ProductTwoTarget ? &SlotFlags.productTwo
                                          : nullptr;
    int* changed = ProductOneTarget   ? &ProductOneChanged
                   : ProductTwoTarget ? &ProductTwoChanged
                                      : nullptr;
    if (ProductSelected) {
        // The dialog committed the product into the target slot and set its output.
        if (changed != nullptr)
            *changed = 1;
        OnePageProductChanged = 1;
    } else if (changed != nullptr) {
        *changed = 0;
    }
    // The no-dosage product switched one slot off; the other slot keeps its output.
    if (Outcome == LoadOutcome::NoDosage && on != nullptr)
        AnyProductSelected = (SlotFlags.productOne || SlotFlags.productTwo) ? 1 : 0;
    if (SlotFlags.productOne != NotedProduct.dosageOn[0] ||
        SlotFlags.productTwo != NotedProduct.dosageOn[1]) {
        OnePageProductChanged = 1;
        ProductSelected = 1;
    }
    if (ProductSelected) {
        if (SlotFlags.productOne || SlotFlags.productTwo)
            AnyProductSelected = 1;
        WorkspaceModified = 1;
        TempProductChanged = 1;
        PhProductChanged = 1;
        OnePageProductChanged = 1;
        OrientationDone = 0; // the 3D graph decides its axis orientation anew
        if (SelectionHooks.graphProductChosen != nullptr)
            SelectionHooks.graphProductChosen();
        ClearAllAppliedFlags();
        RefreshAfterSelection();
        // Every open page shows the new treatment at its next paint, once the choice has
        // returned: the waters and everything computed from them were computed anew above.
        InvalidateOpenResultPages();
        Repaint(HookWindow(SelectionWindow::Graph2D), TRUE, false);
        Repaint(HookWindow(SelectionWindow::OnePageSummary), TRUE, false);
        if (WorkingProduct.record.kind == -1)
            WorkingProduct.record.kind = 1;
    }
    return ProductSelected;
}

int ChooseMetal(HWND owner) {
    NotedMetal.rateOn[0] = SlotFlags.metalOne;
    NotedMetal.rateOn[1] = SlotFlags.metalTwo;
    NotedMetal.rateActive = AnyMetalSelected;
    if (SlotFlags.metalOne && MetalOneTarget) {
        WorkingMetal = MetalOne;
        BackupMetal();
    } else if (SlotFlags.metalTwo && MetalTwoTarget) {
        WorkingMetal = MetalTwo;
        BackupMetal();
    } else if (AnyMetalSelected) {
        BackupMetal();
    }
    NotedMetal.selected = MetalSelected;
    MetalSelected = 0;
    SelectionMode = SelectMetals;
    Outcome = LoadOutcome::Cancelled;
    RegisterDialogTemplate(SelectMetalTemplate());
    DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(kDialogSelectMetal), owner, SelectProdDlgProc, 0);

    std::int16_t* on = MetalOneTarget   ? &SlotFlags.metalOne
                       : MetalTwoTarget ? &SlotFlags.metalTwo
                                        : nullptr;
    int* changed = MetalOneTarget ? &MetalOneChanged : MetalTwoTarget ? &MetalTwoChanged : nullptr;
    MetalSlot* slot = MetalOneTarget ? &MetalOne : MetalTwoTarget ? &MetalTwo : nullptr;
    // Only a metallurgy or a pseudo-file taken in the dialog reaches the slot.
    const bool taken = Outcome == LoadOutcome::Loaded || Outcome == LoadOutcome::NoRate;
    if (taken && slot != nullptr) {
        *changed = 1;
        *slot = WorkingMetal;
        if (IsPseudoFile(slot->record, LoadedFileName)) {
            *on = 0;
            AnyMetalSelected = 0;
        } else {
            *on = 1;
            AnyMetalSelected = 1;
            ClearMetalAppliedFlags();
        }
    } else if (!taken && changed != nullptr) {
        *changed = 0;
    }
    if (SlotFlags.metalOne || SlotFlags.metalTwo)
        AnyMetalSelected = 1;
    const bool rateOutputChanged =
        SlotFlags.metalOne != NotedMetal.rateOn[0] || SlotFlags.metalTwo != NotedMetal.rateOn[1];
    if (rateOutputChanged)
        MetalSelected = 1;
    if (MetalSelected && (taken || rateOutputChanged)) {
        RefreshAfterSelection();
        // Every open page shows the new rates at its next paint, once the choice has returned,
        // as after a product choice: the blend's pages too.
        InvalidateOpenResultPages();
        Repaint(HookWindow(SelectionWindow::Graph2D), TRUE, false);
        Repaint(HookWindow(SelectionWindow::OnePageSummary), TRUE, false);
        if (WorkingMetal.record.kind == -1)
            WorkingMetal.record.kind = 1;
        TempMetalChanged = 1;
        PhMetalChanged = 1;
        if (SelectionHooks.graphMetalChosen != nullptr)
            SelectionHooks.graphMetalChosen();
        DicTargetMetalChanged = 1;
    }
    Repaint(MainWindow, TRUE, true);
    return MetalSelected;
}

void RefreshAfterSelection() {
    const SelectionHookTable& hooks = SelectionHooks;
    HWND main = MainWindow;
    // The waters first: the profiles take the source water's own point and their start from it,
    // the blend mixes waters one and two as they were computed, the targets and the one-page
    // summary start from the source water. Computed later (at their pages' paint), they kept the
    // former product's phosphate and zinc, doses and rates in everything computed from them.
    if (hooks.recalcWaters != nullptr)
        hooks.recalcWaters();
    auto tempProfile = [&] {
        if (hooks.calcTempProfile == nullptr)
            return;
        if (hooks.calcTempProfile(main))
            ComputedFlags.tempProfile = 1;
    };
    if (ComputedFlags.tempProfile)
        tempProfile();
    if (ComputedFlags.tempProfile) {
        ComputedFlags.waterGrid = 0;
        ComputedFlags.tempProfile = 0;
        tempProfile();
    }
    Repaint(RoleWindow(PageRole::TempIndicators), TRUE, true);
    Repaint(RoleWindow(PageRole::TempChemistry), TRUE, true);

    if (OnePageSummaryFlag) {
        if (ComputedFlags.phProfile && hooks.calcPhProfile != nullptr)
            hooks.calcPhProfile(main);
        if (!ComputedFlags.tempProfile)
            tempProfile();
    }
    Repaint(HookWindow(SelectionWindow::OnePageSummary), TRUE, true);

    if (ComputedFlags.phProfile) {
        WorkspaceModified = 1;
        ComputedFlags.waterGrid = 0;
        ComputedFlags.phProfile = 0;
        if (hooks.calcPhProfile != nullptr && hooks.calcPhProfile(main))
            ComputedFlags.phProfile = 1;
    }
    Repaint(RoleWindow(PageRole::PhIndicators), TRUE, true);
    Repaint(RoleWindow(PageRole::PhChemistry), TRUE, true);

    if (ComputedFlags.blendTable && hooks.calcBlend != nullptr) {
        TEXTMETRICA metrics{};
        if (main != nullptr) {
            HDC dc = GetDC(main);
            HGDIOBJ old = ScreenFont != nullptr ? SelectObject(dc, ScreenFont) : nullptr;
            GetTextMetricsA(dc, &metrics);
            if (old != nullptr)
                SelectObject(dc, old);
            ReleaseDC(main, dc);
        }
        hooks.calcBlend(1, main, metrics);
        RefreshMenuState();
    }

    if (ComputedFlags.phTarget && hooks.calcAtTargetPh != nullptr)
        hooks.calcAtTargetPh();
    if (ComputedFlags.dicTarget && hooks.calcAtTargetDic != nullptr)
        hooks.calcAtTargetDic();
    if (ComputedFlags.indexTarget && hooks.calcAtTargetIndex != nullptr)
        hooks.calcAtTargetIndex();
    if (MixResultPresent && hooks.calcMultiMix != nullptr)
        hooks.calcMultiMix(1, main);
}
