// Listing the product and metallurgy files of the INHIB folder for the selection dialogs.
#include "products/product_selection.h"

#include "products/product_file.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

int CompareNoCase(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool HasExtension(const std::string& name, const char* extension) {
    const std::size_t n = std::strlen(extension);
    return name.size() > n && CompareNoCase(name.substr(name.size() - n), extension) == 0;
}

std::string FieldText(const char* field, std::size_t size) {
    return std::string(field, strnlen(field, size));
}

} // namespace

bool CompareFileEntries(const FileListEntry& a, const FileListEntry& b) {
    const int byText = CompareNoCase(a.text, b.text);
    if (byText != 0)
        return byText < 0;
    return CompareNoCase(a.fileName, b.fileName) < 0;
}

std::vector<FileListEntry> ListSelectionFiles(const std::string& folder, int mode) {
    std::vector<FileListEntry> entries;
    const char* extension = mode == SelectMetals ? ".MET" : ".PRD";
    std::error_code error;
    std::vector<std::string> names;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.' || !HasExtension(name, extension))
            continue;
        std::error_code kindError;
        if (!it->is_regular_file(kindError) || kindError)
            continue;
        names.push_back(name);
    }
    for (const std::string& name : names) {
        if (entries.size() >= kMaxListedFiles)
            break;
        if (name.size() > 79)
            continue; // does not fit the file-name field
        ProductRecord record{};
        const std::string path = folder + "/" + name;
        if (!ReadProductListEntry(path.c_str(), record).Ok())
            continue;
        std::string text = FieldText(record.name, sizeof record.name).substr(0, 19);
        text.resize(25, ' ');
        text += '\t';
        text += FieldText(record.description, sizeof record.description).substr(0, 20);
        if (text.size() > 51)
            text.resize(51);
        entries.push_back({text, name});
    }
    if (entries.size() > 2)
        std::sort(entries.begin(), entries.end(), CompareFileEntries);
    return entries;
}

// --- The selection dialog ------------------------------------------------------------------------

#include "pages/result_page.h"
#include "platform/win.h"
#include "products/output_flags.h"
#include "products/product_slots.h"
#include "products/selection_records.h"
#include "resources/dialog_select_product.h"
#include "shell/data_directory.h"
#include "shell/main_window.h"

#include <cmath>
#include <cstdio>

int SelectionMode = SelectProducts;
std::int16_t ProductOneTarget = 0, ProductTwoTarget = 0, MetalOneTarget = 0, MetalTwoTarget = 0;
int ProductOneChanged = 0, ProductTwoChanged = 0, MetalOneChanged = 0, MetalTwoChanged = 0;
int ProductSelected = 0;
int MetalSelected = 0;
int ProductListIndex = 0;

namespace {

std::vector<FileListEntry> ListedFiles;
// The slot a successful load in the dialog fills; the working product or metallurgy is replaced
// only by a file that loaded.
ProductSlot LoadedSlot;
bool LoadedTaken = false;

constexpr const char* kOpenError =
    "Error opening the file. Please select a new name, check available disk space.";

bool SameNoCase(const char* a, const char* b) {
    return CompareNoCase(a, b) == 0;
}

std::string InhibFolder() {
    return std::string(DataDirectory) + "/INHIB";
}

void Inform(HWND dialog, const std::string& text, const char* caption) {
    MessageBoxA(dialog, text.c_str(), caption, MB_OK | MB_ICONINFORMATION);
}

void FillList(HWND dialog) {
    // The list box expands the tab with its default tab stops (LBS_USETABSTOPS).
    ListedFiles = ListSelectionFiles(InhibFolder(), SelectionMode);
    if (ListedFiles.empty()) {
        Inform(dialog, "I'm sorry. No valid Product files were found!", "WARNING");
        return;
    }
    for (const FileListEntry& entry : ListedFiles)
        SendDlgItemMessageA(dialog, kSelectProductList, LB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(entry.text.c_str()));
    const int index =
        ProductListIndex < static_cast<int>(ListedFiles.size()) ? ProductListIndex : 0;
    SendDlgItemMessageA(dialog, kSelectProductList, LB_SETCURSEL, index, 0);
}

// Loads the chosen file and judges it. Returns false when nothing was selected (the dialog stays
// open).
bool LoadChosen(HWND dialog) {
    const LRESULT index = SendDlgItemMessageA(dialog, kSelectProductList, LB_GETCURSEL, 0, 0);
    if (index < 0 || index >= static_cast<LRESULT>(ListedFiles.size()))
        return false;
    ProductListIndex = static_cast<int>(index);
    const FileListEntry& entry = ListedFiles[static_cast<std::size_t>(index)];
    const std::string path = InhibFolder() + "/" + entry.fileName;
    ProductSlot slot{};
    LoadedTaken = false;
    if (!LoadProductFile(path.c_str(), slot).Ok()) {
        Inform(dialog, kOpenError, "WARNING"); // the previous choice stays
        return true;
    }
    const ProductRecord& record = slot.record;
    const std::string name = FieldText(record.name, sizeof record.name);
    const float first = record.weightFraction[0];
    const bool metals = SelectionMode == SelectMetals;
    if (IsPseudoProduct(record, entry.fileName.c_str())) {
        Inform(dialog,
               metals ? "Corrosion rates will not be displayed in tables or available as graphs "
                        "per user request."
                      : "Dosages will not be displayed in tables or available as graphs per user "
                        "request.",
               "DOSAGES OUTPUT SUSPENDED");
        LoadedSlot = slot;
        LoadedTaken = true;
    } else if (std::isnan(first)) {
        Inform(dialog,
               "I'm sorry. No valid Product files were found! No valid product file was loaded",
               "WARNING");
    } else if (first > 0.0001f) {
        Inform(dialog, name + " has been successfully loaded as the current product!",
               "PRODUCT LOADED SUCCESSFULLY");
        LoadedSlot = slot;
        LoadedTaken = true;
    } else {
        Inform(dialog, name + " is not a valid product file! Total actives < 0.0001%",
               "PRODUCT NOT LOADED");
    }
    return true;
}

void RepaintOpenPages() {
    for (const OpenPageEntry& entry : OpenPageRegistry) {
        if (entry.open && entry.window != nullptr) {
            InvalidateRect(entry.window, nullptr, TRUE);
            UpdateWindow(entry.window);
        }
    }
    if (MainWindow != nullptr) {
        InvalidateRect(MainWindow, nullptr, TRUE);
        UpdateWindow(MainWindow);
    }
}

// Commits the loaded record into the target slot and sets its output flag.
void Commit(ProductSlot& working, ProductSlot& one, ProductSlot& two, std::int16_t targetOne,
            std::int16_t targetTwo, std::int16_t& flagOne, std::int16_t& flagTwo, int& changedOne,
            int& changedTwo) {
    changedOne = changedTwo = 0;
    if (!LoadedTaken)
        return;
    working = LoadedSlot;
    const std::int16_t on = IsPseudoProduct(LoadedSlot.record, LoadedSlot.record.fileName) ? 0 : 1;
    if (targetOne) {
        one = LoadedSlot;
        flagOne = on;
        changedOne = 1;
    } else if (targetTwo) {
        two = LoadedSlot;
        flagTwo = on;
        changedTwo = 1;
    }
}

} // namespace

bool IsPseudoProduct(const ProductRecord& record, const char* fileName) {
    const std::string name = FieldText(record.name, sizeof record.name);
    const std::string description = FieldText(record.description, sizeof record.description);
    std::string file = fileName != nullptr ? std::string(fileName) : std::string();
    const std::size_t slash = file.find_last_of("/\\");
    if (slash != std::string::npos)
        file = file.substr(slash + 1);
    return SameNoCase(file.c_str(), "NODOSE.PRD") || SameNoCase(file.c_str(), "NORATE.MET") ||
           SameNoCase(file.c_str(), "NORATE.PRD") || SameNoCase(name.c_str(), "NO DOSAGE") ||
           SameNoCase(name.c_str(), "NO RATE") ||
           SameNoCase(description.c_str(), "ELIMINATE DOSAGE") ||
           SameNoCase(description.c_str(), "ELIMINATE COR RATE");
}

INT_PTR CALLBACK SelectProdDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        LoadedTaken = false;
        FillList(dialog);
        return TRUE;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        const bool doubleClick = id == kSelectProductList && HIWORD(wParam) == LBN_DBLCLK;
        if (id == IDOK || doubleClick) {
            if (!LoadChosen(dialog))
                return TRUE; // nothing selected: the dialog stays open
            SendDlgItemMessageA(dialog, kSelectProductList, LB_RESETCONTENT, 0, 0);
            EndDialog(dialog, 0);
            return TRUE;
        }
        if (id == IDCANCEL) {
            LoadedTaken = false;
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

int ChooseProduct(HWND owner) {
    SelectionMode = SelectProducts;
    RegisterDialogTemplate(SelectProductTemplate());
    DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(kDialogSelectProduct), owner, SelectProdDlgProc,
                    0);
    Commit(WorkingProduct, ProductOne, ProductTwo, ProductOneTarget, ProductTwoTarget,
           SlotFlags.productOne, SlotFlags.productTwo, ProductOneChanged, ProductTwoChanged);
    ProductSelected = LoadedTaken ? 1 : 0;
    if (ProductSelected) {
        DosageActive = (SlotFlags.productOne || SlotFlags.productTwo) ? 1 : 0;
        RepaintOpenPages();
    }
    return ProductSelected;
}

int ChooseMetal(HWND owner) {
    SelectionMode = SelectMetals;
    RegisterDialogTemplate(SelectMetalTemplate());
    DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(kDialogSelectMetal), owner, SelectProdDlgProc, 0);
    Commit(WorkingMetal, MetalOne, MetalTwo, MetalOneTarget, MetalTwoTarget, SlotFlags.metalOne,
           SlotFlags.metalTwo, MetalOneChanged, MetalTwoChanged);
    MetalSelected = LoadedTaken ? 1 : 0;
    if (MetalSelected) {
        RateActive = (SlotFlags.metalOne || SlotFlags.metalTwo) ? 1 : 0;
        RepaintOpenPages();
    }
    return MetalSelected;
}
