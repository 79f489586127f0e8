// InputFormProc and its helpers, the password prompt and the save with its messages.
//
// [SECTION] Reading and filling the form
// [SECTION] Raw materials, opening, help
// [SECTION] Password
// [SECTION] Saving and deleting
// [SECTION] The dialog procedure
#include "products/product_form.h"

#include "engine/start_values.h"
#include "products/component_models.h"
#include "products/password_hash.h"
#include "products/product_selection.h"
#include "products/raw_material_selection.h"
#include "resources/dialog_product_form.h"
#include "state/app_state.h"
#include "state/data_directory.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/product_values.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

// The row buttons set 3 to 9, the open button 2 and the calc button 17. PickRawMaterial derives
// its row from this value, so set it before calling.
int ProductFieldPosition = 0;
int ProductOpened = 0;

namespace {

// The undo copy: the whole working product as the form found it, with AnyProductSelected.
std::unique_ptr<ProductSlot> UndoCopy;
// Set when SaveComponentSlots takes a copy and cleared by InitForm. UndoCopy itself outlives the
// dialog, so this flag, not the pointer, tells OnCancel whether the copy belongs to the current
// session.
int UndoFlag = 0;
// AnyProductSelected as it was before SaveComponentSlots cleared it; OnCancel puts it back.
std::int16_t DosageActiveAtOpen = 0;

// The password control: a protected product shows this placeholder; left untouched, the stored
// hash stays.
constexpr const char* kPasswordPlaceholder = "********";
// ReadPassword skips the control only while this is true and PasswordEdited is false. Both must
// follow what the control really shows, or the placeholder itself would be hashed as a password.
bool PlaceholderShown = false;
bool PasswordEdited = false;
// True while the program writes the password control. Setting the text raises EN_CHANGE just as
// typing does, and InputFormProc uses this flag to tell the two apart.
bool FillingPassword = false;
// The answer of the password prompt.
int PasswordWrong = 0;

const StartValues kStartValues(RecordGroup::Program, ProductFieldPosition, ProductOpened, UndoCopy,
                               UndoFlag, DosageActiveAtOpen, PlaceholderShown, PasswordEdited,
                               FillingPassword, PasswordWrong);

// size counts the terminator, so 64 yields at most 63 characters and longer text is cut. The
// returned length excludes the terminator, so the resize drops it with the unused rest; a failed
// read gives an empty string.
std::string ItemText(HWND dialog, int id, int size = 256) {
    std::string text(static_cast<std::size_t>(size), '\0');
    const UINT n = GetDlgItemTextA(dialog, id, text.data(), size);
    text.resize(n);
    return text;
}

void SetText(HWND dialog, int id, const char* text) {
    SetDlgItemTextA(dialog, id, text);
}

// The caption states the current setting, not what a click would do, so call this after each
// change of EncryptProductFiles.
void SetEncryptCaption(HWND dialog) {
    SetText(dialog, kFormEncrypt, EncryptProductFiles ? "ENCRYPT ON" : "ENCRYPT OFF");
}

void ShowTotals(HWND dialog) {
    float sum = 0.0f;
    for (int i = 0; i < RecordComponents; ++i)
        sum += WorkingProduct.record.weightFraction[i];
    char text[32];
    std::snprintf(text, sizeof text, "%7.3f", static_cast<double>(sum * 100.0f));
    SetText(dialog, kFormActive, text);
    std::snprintf(text, sizeof text, "%7.3f", static_cast<double>((1.0f - sum) * 100.0f));
    SetText(dialog, kFormWater, text);
}

void ShowNames(HWND dialog) {
    const ProductRecord& r = WorkingProduct.record;
    SetText(dialog, kFormName, FieldText(r.name).c_str());
    SetText(dialog, kFormDescription, FieldText(r.description).c_str());
    SetText(dialog, kFormFileName, FieldText(r.fileName).c_str());
}

// PasswordEdited is cleared last, so that text put here by the program counts as untouched until
// the user types.
void SetPasswordControl(HWND dialog, const char* text) {
    FillingPassword = true;
    SetText(dialog, kFormPassword, text);
    FillingPassword = false;
    PasswordEdited = false;
}

// [SECTION] Reading and filling the form ----------------------------------------------------

// The password control into the record: the untouched placeholder keeps the hash; an empty text
// or one beginning with a blank removes the protection; other text becomes a new hash.
bool ReadPassword(HWND dialog) {
    ProductRecord& r = WorkingProduct.record;
    if (PlaceholderShown && !PasswordEdited)
        return true;
    char text[PasswordFieldBytes] = "";
    GetDlgItemTextA(dialog, kFormPassword, text, sizeof text);
    bool ok = true;
    if (text[0] == '\0' || text[0] == ' ') {
        // The hash and the protect flag change together; OpenProductForEdit looks at protect alone
        // to decide whether to ask for a password.
        std::memset(r.password, 0, sizeof r.password);
        r.protect = 0;
    } else if (HashProductPassword(text, r.password)) {
        r.protect = 1;
    } else {
        ok = false;
    }
    // All three branches come through here, which is why a failed hash sets ok instead of
    // returning early: the typed plain text must not stay on the stack.
    WipePassword(text, sizeof text);
    return ok;
}

// [SECTION] Raw materials, opening, help ----------------------------------------------------

constexpr const char* kRowHelp =
    "Press F2 to bring up the list of available Raw Materials from the *.INH files.  Raw "
    "materials MUST be loaded from files.  You cannot just type in the name - Press F2.";
constexpr const char* kPercentHelp =
    "Enter the percentage of this raw material in the formulation, e.g. 10.0 for ten percent, "
    "100.0 for one hundred percent.  Percentages should be entered on a 100% active basis.";

// [SECTION] Saving and deleting ---------------------------------------------------------------

std::string ProductFilePath() {
    // Uses the file name held in the record, not the text now in the control. With FileNamePart
    // giving HV1, the result is the data directory followed by \INHIB\HV1.PRD.
    return std::string(DataDirectory) + "\\INHIB\\" +
           FileNamePart(FieldText(WorkingProduct.record.fileName)) + ".PRD";
}

// The reset comes first because the two fill calls display whatever the working product then
// holds. ProductOpened and the delete button change together.
void ClearOpenedProduct(HWND dialog) {
    ResetProductRecordSet(1);
    ShowNames(dialog);
    FillComponentRows(dialog);
    ProductOpened = 0;
    EnableWindow(GetDlgItem(dialog, kFormDelete), FALSE);
}

} // namespace

void DeleteProduct(HWND dialog) {
    // Tested here as well as by the disabled button, since this function can be called from
    // outside the form.
    if (!ProductOpened) {
        MessageBoxA(nullptr, "YOU MUST OPEN A PRODUCT FILE BEFORE YOU CAN DELETE IT!", "WARNING",
                    MB_OK | MB_ICONINFORMATION);
        return;
    }
    const std::string field = FieldText(WorkingProduct.record.fileName);
    const int answer =
        MessageBoxA(nullptr, ("Do you really want to delete " + field + " ??").c_str(),
                    "WARNING - VERIFY FILE DELETION REQUEST", MB_YESNOCANCEL | MB_ICONINFORMATION);
    // No, Cancel and closing the box all count as a refusal.
    if (answer != IDYES) {
        MessageBoxA(nullptr, (field + " not deleted at your request!").c_str(),
                    "WARNING - FILE NOT DELETED", MB_OK | MB_ICONINFORMATION);
        return;
    }
    const std::string path = ProductFilePath();
    // On failure the product stays open and the form unchanged, so the user can try again.
    if (!DeleteFileA(path.c_str())) {
        MessageBoxA(nullptr, (field + " could not be deleted: " + path).c_str(),
                    "WARNING - FILE NOT DELETED", MB_OK | MB_ICONINFORMATION);
        return;
    }
    MessageBoxA(nullptr, (field + " deleted at your request!").c_str(), "FILE DELETED",
                MB_OK | MB_ICONINFORMATION);
    ClearOpenedProduct(dialog);
}

namespace {

// The form must be read into the working product first, because SaveProductFile writes the record
// and knows nothing of the controls. The dialog closes only after a successful write.
void OnOk(HWND dialog) {
    if (!ReadProductForm(dialog)) {
        MessageBoxA(dialog, "The password could not be stored. Nothing was saved.",
                    "ERROR - PLEASE CORRECT", MB_OK | MB_ICONINFORMATION);
        return;
    }
    // A failed save keeps the form and what was typed in it.
    if (SaveProductFile(dialog) == 0)
        EndDialog(dialog, 0);
}

void OnCancel(HWND dialog) {
    if (UndoFlag)
        RestoreComponentSlots();
    // Needed even when no copy was taken, since a successful save during the session sets
    // AnyProductSelected to 1.
    AnyProductSelected = DosageActiveAtOpen;
    EndDialog(dialog, 0);
}

void InitForm(HWND dialog) {
    ProductOpened = 0;
    EnableWindow(GetDlgItem(dialog, kFormDelete), FALSE);
    ProductFieldPosition = 0;
    UndoFlag = 0;
    PlaceholderShown = false;
    PasswordEdited = false;
    // Must be read before SaveComponentSlots below, which sets AnyProductSelected to 0.
    DosageActiveAtOpen = AnyProductSelected;
    // The limit counts characters without the terminator, so one byte of the buffer is kept for
    // it.
    SendDlgItemMessageA(dialog, kFormPassword, EM_LIMITTEXT, PasswordFieldBytes - 1, 0);
    SetEncryptCaption(dialog);
    if (AnyProductSelected)
        SaveComponentSlots();
}

void OnOpen(HWND dialog) {
    ProductFieldPosition = 2;
    // Negative results mean nothing was chosen or the password was refused; the caption and delete
    // button then stay as they are.
    if (OpenProductForEdit(dialog) >= 0) {
        SetEncryptCaption(dialog);
        EnableWindow(GetDlgItem(dialog, kFormDelete), ProductOpened ? TRUE : FALSE);
    }
}

// Reading first makes the models use the percentages now typed. Refilling afterwards shows what
// the record accepted, so a refused percentage appears as 0.000.
void OnRebuild(HWND dialog) {
    ReadProductForm(dialog);
    BuildComponentModels(WorkingProduct);
    FillComponentRows(dialog);
}

} // namespace

// Both bounds are included. Zero lies below the minimum, so an empty row counts as invalid, and a
// NaN fails both comparisons.
bool FormFractionValid(float fraction) {
    return fraction >= FormFractionMinimum && fraction <= FormFractionMaximum;
}

bool ReadProductForm(HWND dialog) {
    ProductRecord& r = WorkingProduct.record;
    SetFieldText(r.name, ItemText(dialog, kFormName).substr(0, 19).c_str());
    SetFieldText(r.description, ItemText(dialog, kFormDescription).substr(0, 20).c_str());
    SetFieldText(r.fileName, ItemText(dialog, kFormFileName).substr(0, 79).c_str());
    int count = 0;
    for (int row = 1; row <= RecordComponents; ++row) {
        const std::string text = ItemText(dialog, FormRowPercent(row), 64);
        // "12.5" becomes 0.125. Text after the number is ignored, and empty or unreadable text
        // gives 0, which the range check below also stores as 0.
        float fraction = static_cast<float>(std::strtod(text.c_str(), nullptr) * 0.01);
        if (!FormFractionValid(fraction))
            fraction = 0.0f;
        r.weightFraction[row - 1] = fraction;
        // Counts the filled rows wherever they stand: percentages in rows 1 and 3 give 2, not 3.
        if (fraction > 0.0f)
            ++count;
    }
    r.componentCount = static_cast<std::int16_t>(count);
    ShowTotals(dialog);
    // The password comes last, so names, fractions and count are already in the record when
    // hashing fails; the caller must check the result before saving.
    return ReadPassword(dialog);
}

// Not a pure display routine: it zeroes invalid fractions in the record and replaces the password
// control's text. Call ReadProductForm first when typed input must survive.
void FillComponentRows(HWND dialog) {
    ProductRecord& r = WorkingProduct.record;
    char text[32];
    for (int row = 1; row <= RecordComponents; ++row) {
        const float fraction = r.weightFraction[row - 1];
        if (FormFractionValid(fraction)) {
            SetText(dialog, FormRowName(row), FieldText(r.components[row - 1].name).c_str());
            std::snprintf(text, sizeof text, "%7.3f", static_cast<double>(fraction * 100.0f));
            SetText(dialog, FormRowPercent(row), text);
        } else {
            // Only the displayed name is blanked; the component record of the row stays.
            SetText(dialog, FormRowName(row), std::string(20, ' ').c_str());
            SetText(dialog, FormRowPercent(row), "  0.000 ");
            r.weightFraction[row - 1] = 0.0f;
        }
    }
    ShowTotals(dialog);
    // Set before the control is filled, because it also selects the text. A password just hashed
    // by ReadProductForm is thus shown as the placeholder from here on.
    PlaceholderShown = r.protect != 0;
    SetPasswordControl(dialog, PlaceholderShown ? kPasswordPlaceholder : "");
}

void PickRawMaterial(HWND dialog) {
    // Positions 3 to 9 give rows 1 to 7. Any other position, such as 10 after an earlier pick,
    // falls outside and does nothing.
    const int row = ProductFieldPosition - 2;
    if (row < 1 || row > RecordComponents)
        return;
    if (SelectRawMaterial(MainWindow) != 1)
        return;
    ComponentRecord& raw = WorkingProduct.record.components[row - 1];
    raw = CurrentRawMaterial;
    // The zero-based row number, so row 3 stores 2. It is set after the copy, which would
    // overwrite it, and before the model below takes the same record.
    raw.kind = static_cast<std::int16_t>(row - 1);
    WorkingProduct.models[row - 1].record = raw;
    SetText(dialog, FormRowName(row), FieldText(raw.name).c_str());
    SetFocus(GetDlgItem(dialog, FormRowPercent(row)));
    // Moves the help from the row to its percentage, where the focus now is: 3 becomes 10 and 9
    // becomes 16.
    ProductFieldPosition += 7;
}

int OpenProductForEdit(HWND dialog) {
    if (ChooseProduct(MainWindow) == 0)
        return -1;
    if (WorkingProduct.record.protect != 0 && AskProductPassword(dialog) != 0) {
        // The chosen product is already in the working product at this point, so a refused
        // password must clear it again.
        ResetProductRecordSet(1);
        return -2;
    }
    ShowNames(dialog);
    FillComponentRows(dialog);
    ProductOpened = 1;
    return 0;
}

const char* ProductFieldHelpText(int position) {
    if (position == 0)
        return "Enter the PRODUCT NAME.  This is the NAME which will appear in the SELECT PRODUCT "
               "module list. ";
    if (position == 1)
        return "Enter the PRODUCT DESCRIPTION, e.g. 10% AMP, CaCO3 INHIBITOR, ALL ORGANIC, etc.  "
               "This will appear in the SELECT PRODUCT list.";
    if (position == 2)
        return "Enter the file name where ou wish to store the product data, e.g. HV1.PRD Use a "
               ".PRD extension.";
    if (position >= 3 && position <= 9)
        return kRowHelp;
    if (position >= 10 && position <= 16)
        return kPercentHelp;
    if (position == 17)
        return "The CALC % button recalculates and updates the Active % and Water %.";
    return "No Help Available.";
}

int ShowProductFieldHelp(HWND dialog) {
    return MessageBoxA(dialog, ProductFieldHelpText(ProductFieldPosition), "HELPFUL INFORMATION",
                       MB_OK | MB_ICONINFORMATION);
}

void SaveComponentSlots() {
    // Copy before the reset below, or the undo copy would hold the emptied product. An earlier
    // copy is replaced.
    UndoCopy = std::make_unique<ProductSlot>(WorkingProduct);
    UndoFlag = 1;
    AnyProductSelected = 0;
    ResetProductRecordSet(1);
}

void RestoreComponentSlots() {
    // The copy is kept, so restoring can be repeated; without one nothing happens.
    // AnyProductSelected is left to the caller.
    if (UndoCopy)
        WorkingProduct = *UndoCopy;
}

// [SECTION] Password --------------------------------------------------------------------------

int AskProductPassword(HWND owner) {
    // PasswordDlgProc reports through this variable; its EndDialog calls pass 0 for a right and a
    // wrong password alike.
    PasswordWrong = 0;
    RegisterDialogTemplate(*ProductFormTemplate(kDialogProductPassword));
    DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(kDialogProductPassword), owner, PasswordDlgProc,
                    0);
    return PasswordWrong;
}

INT_PTR CALLBACK PasswordDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        SendDlgItemMessageA(dialog, kFormPassword, EM_LIMITTEXT, PasswordFieldBytes - 1, 0);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            char typed[PasswordFieldBytes] = "";
            GetDlgItemTextA(dialog, kFormPassword, typed, sizeof typed);
            // A reference, not a copy, so that an upgrade of the stored password lands in the
            // working product's record.
            char(&stored)[PasswordFieldBytes] = WorkingProduct.record.password;
            const bool right = CheckProductPassword(stored, typed);
            WipePassword(typed, sizeof typed);
            // Done only after a match, so a wrong entry leaves the stored password untouched. One
            // wrong entry also closes the prompt; there is no second try inside it.
            if (right)
                UpgradeLegacyPassword(stored);
            PasswordWrong = right ? 0 : 1;
            EndDialog(dialog, 0);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            // Cancelling counts as a wrong password, which keeps the protected product closed.
            PasswordWrong = 1;
            EndDialog(dialog, 0);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

int SaveProductFile(HWND owner, ProductFileStatus* status) {
    std::string path;
    // Also fills path, which the error boxes below use as their caption.
    const ProductFileResult result = StoreProductFile(DataDirectory, &path);
    if (status != nullptr)
        *status = result.status;
    const std::string field = FieldText(WorkingProduct.record.fileName);
    switch (result.status) {
    case ProductFileStatus::Ok:
        MessageBoxA(owner, (MsgProductStored + field).c_str(),
                    EncryptProductFiles ? CaptionStoredEncrypted : CaptionStoredNotEncrypted,
                    MB_OK | MB_ICONINFORMATION);
        // The product just written becomes the selected one; the failure branches leave the
        // selection alone.
        AnyProductSelected = 1;
        return 0;
    case ProductFileStatus::NameTooShort:
    case ProductFileStatus::NameRefused:
        MessageBoxA(owner, MsgNoFileName, CaptionPleaseCorrect, MB_OK | MB_ICONINFORMATION);
        return -1;
    case ProductFileStatus::CannotCreate:
        MessageBoxA(nullptr, MsgCannotCreateProduct, path.c_str(), MB_OK | MB_ICONINFORMATION);
        return -1;
    default:
        MessageBoxA(nullptr, ProductFileErrorText(field.c_str(), result).c_str(), path.c_str(),
                    MB_OK | MB_ICONINFORMATION);
        return -1;
    }
}

// [SECTION] The dialog procedure ----------------------------------------------------------------

INT_PTR OpenProductForm(HWND owner) {
    RECT screen{};
    GetWindowRect(GetDesktopWindow(), &screen);
    const int height = screen.bottom - screen.top;
    // A height of 768 takes the small form, 900 the middle one and 1080 the large one.
    const int number = height <= 800    ? kDialogProductFormSmall
                       : height <= 1000 ? kDialogProductForm
                                        : kDialogProductFormLarge;
    RegisterDialogTemplate(*ProductFormTemplate(number));
    return DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(number), owner, InputFormProc, 0);
}

INT_PTR CALLBACK InputFormProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        InitForm(dialog);
        return TRUE;
    case WM_KEYDOWN:
    case WM_CHAR:
        if (wParam == 112) { // F1
            ShowProductFieldHelp(dialog);
            return TRUE;
        }
        if (wParam == 119) { // F8
            OnRebuild(dialog);
            return TRUE;
        }
        return FALSE;
    case WM_SYSCHAR:
        if (wParam == 72) {
            ShowProductFieldHelp(dialog);
            return TRUE;
        }
        return FALSE;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        // Handled before the click filter below, which would drop EN_CHANGE and leave
        // PasswordEdited false, so a newly typed password would be ignored.
        if (id == kFormPassword) {
            if (HIWORD(wParam) == EN_CHANGE && !FillingPassword)
                PasswordEdited = true;
            return TRUE;
        }
        if (HIWORD(wParam) != BN_CLICKED && id != IDOK && id != IDCANCEL)
            return FALSE;
        switch (id) {
        case IDOK:
            OnOk(dialog);
            return TRUE;
        case IDCANCEL:
            OnCancel(dialog);
            return TRUE;
        case kFormHelp:
            ShowProductFieldHelp(dialog);
            InvalidateRect(dialog, nullptr, FALSE);
            return TRUE;
        case kFormCalc:
            // This order matters: reading hashes a newly typed password into the record before the
            // refill overwrites the control.
            ReadProductForm(dialog);
            FillComponentRows(dialog);
            ProductFieldPosition = 17;
            InvalidateRect(dialog, nullptr, FALSE);
            return TRUE;
        case kFormOpen:
            OnOpen(dialog);
            return TRUE;
        case kFormDelete:
            DeleteProduct(dialog);
            return TRUE;
        case kFormEncrypt:
            // Changes the global setting at once; OnCancel does not put it back.
            EncryptProductFiles = EncryptProductFiles ? 0 : 1;
            SetEncryptCaption(dialog);
            return TRUE;
        default:
            if (id >= FormRowChoose(1) && id <= FormRowChoose(7)) {
                // The button of row 3 gives position 5, which PickRawMaterial turns back into row
                // 3. This relies on the seven button ids being consecutive.
                ProductFieldPosition = 3 + (id - FormRowChoose(1));
                PickRawMaterial(dialog);
                return TRUE;
            }
            return FALSE;
        }
    }
    default:
        return FALSE;
    }
}
