// The Toolbar Options dialog: OK writes ZEPO.CNF whole, Cancel puts the opening values back, and
// a change of any preference rebuilds the toolbars.
#include "shell/toolbar_options.h"

#include "engine/start_values.h"
#include "platform/controls.h"
#include "platform/dialog_template.h"
#include "platform/dialogs.h"
#include "platform/message_box.h"

#include "shell/toolbars.h"
#include "state/app_state.h"
#include "state/display_config.h"

#include <cstdint>
#include <utility>

namespace {

// Shows the toolbar preferences in a modal dialog and applies them when it closes. Opening it
// copies the four preferences from DisplayConfig into PreferencesAtOpen and sets the buttons from
// them. Clicks change only the buttons; DisplayConfig is updated from them on OK. Both OK and
// Cancel then compare the current preferences with the copy, and a difference destroys the
// toolbars and makes them again where they are to be shown.
constexpr DWORD kGroupBox = WS_CHILD | WS_VISIBLE | WS_GROUP | BS_GROUPBOX;
constexpr DWORD kRadio = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
constexpr DWORD kCheckBox = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;

// The order matters: WS_GROUP on each group box starts a new group, so the four radio buttons
// between the two boxes exclude one another and the check boxes stay outside their group.
constexpr DialogItemTemplate kToolbarOptionsItems[] = {
    {"BUTTON", "Icon Size", -1, 7, 7, 82, 62, kGroupBox},
    {"BUTTON", "Large Icons", kToolbarLargeIcons, 14, 19, 70, 10, kRadio},
    {"BUTTON", "Medium Icons", kToolbarMediumIcons, 14, 31, 70, 10, kRadio},
    {"BUTTON", "Small Icons", kToolbarSmallIcons, 14, 43, 70, 10, kRadio},
    {"BUTTON", "Tiny Icons", kToolbarTinyIcons, 14, 55, 70, 10, kRadio},
    {"BUTTON", "Other Options", -1, 96, 7, 85, 62, kGroupBox},
    {"BUTTON", "Show Icon Labels", kToolbarShowLabels, 103, 19, 74, 10, kCheckBox},
    {"BUTTON", "Show Toolbars", kToolbarShow, 103, 31, 74, 10, kCheckBox},
    {"BUTTON", "Single Toolbar", kToolbarSingle, 103, 43, 74, 10, kCheckBox},
    {"BUTTON", "OK", IDOK, 38, 75, 50, 14,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON},
    {"BUTTON", "Cancel", IDCANCEL, 100, 75, 50, 14,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
};

const DialogTemplate kToolbarOptions = {kDialogToolbarOptions,
                                        "Toolbar Options",
                                        8,
                                        "MS Sans Serif",
                                        40,
                                        40,
                                        188,
                                        95,
                                        DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                        kToolbarOptionsItems};

// The four toolbar preferences as the dialog found them.
struct ToolbarPreferences {
    // In pixels (64, 48, 32 or 24), 0 to 3 from an older file, or -1 when no size was checked.
    std::int32_t iconSize;
    std::int32_t showToolbars;
    std::int32_t showLabels;
    // 1 is the single toolbar; the dialog stores 3 when that box is unchecked.
    std::int32_t layout;
    // Compares all the fields, so a preference added to the struct counts as a change without
    // further code, provided CurrentPreferences fills it.
    bool operator==(const ToolbarPreferences&) const = default;
};
ToolbarPreferences PreferencesAtOpen{};

const StartValues kStartValues(RecordGroup::Program, PreferencesAtOpen);

// The values must follow the field order of the struct. The fields share one type, so two swapped
// values would still compile.
ToolbarPreferences CurrentPreferences() {
    return {DisplayConfig.ToolbarIconSize, DisplayConfig.ShowToolbars, DisplayConfig.ShowIconLabels,
            DisplayConfig.ToolbarLayout};
}

void OpenToolbarOptionsDialog(HWND dialog) {
    // Must hold the values from before any change, since both Cancel and the rebuild test rely on
    // it.
    PreferencesAtOpen = CurrentPreferences();
    // Older files keep the sizes as 0 to 3.
    const std::int32_t size = DisplayConfig.ToolbarIconSize;
    // Each button accepts the pixel size and the older number: 48 and 1 both check Medium Icons. A
    // value outside both sets, such as -1, checks none.
    CheckDlgButton(dialog, kToolbarLargeIcons, size == 64 || size == 0);
    CheckDlgButton(dialog, kToolbarMediumIcons, size == 48 || size == 1);
    CheckDlgButton(dialog, kToolbarSmallIcons, size == 32 || size == 2);
    CheckDlgButton(dialog, kToolbarTinyIcons, size == 24 || size == 3);
    CheckDlgButton(dialog, kToolbarSingle, DisplayConfig.ToolbarLayout == 1);
    CheckDlgButton(dialog, kToolbarShow, DisplayConfig.ShowToolbars != 0);
    CheckDlgButton(dialog, kToolbarShowLabels, DisplayConfig.ShowIconLabels != 0);
}

void ReadToolbarOptions(HWND dialog) {
    std::int32_t size = -1; // none checked: the toolbar code takes it as the large size
    const std::pair<int, std::int32_t> sizes[] = {{kToolbarLargeIcons, 64},
                                                  {kToolbarMediumIcons, 48},
                                                  {kToolbarSmallIcons, 32},
                                                  {kToolbarTinyIcons, 24}};
    for (const auto& [id, pixels] : sizes)
        if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) {
            size = pixels;
            break;
        }
    // An older number is turned into pixels here: a file with 1 opens as Medium Icons and OK
    // stores 48. That counts as a change, so the toolbars are rebuilt even if the user touched
    // nothing.
    DisplayConfig.ToolbarIconSize = size;
    DisplayConfig.ShowIconLabels = IsDlgButtonChecked(dialog, kToolbarShowLabels) == BST_CHECKED;
    DisplayConfig.ShowToolbars = IsDlgButtonChecked(dialog, kToolbarShow) == BST_CHECKED;
    // Any layout other than 1 opens unchecked and is stored as 3.
    DisplayConfig.ToolbarLayout = IsDlgButtonChecked(dialog, kToolbarSingle) == BST_CHECKED ? 1 : 3;
}

// The preferences changed: the toolbars are made again, or left away when they are not shown.
void RebuildToolbars() {
    // The existing toolbars go first, whatever the new setting, so switching Show Toolbars off
    // needs no further step and a new pair never joins an old one.
    if (MainToolbar)
        DestroyMainToolbar(nullptr);
    if (WhatIfToolbar)
        DestroyWhatIfToolbar(nullptr);
    if (DisplayConfig.ShowToolbars) {
        CreateMainToolbar(MainWindow);
        CreateWhatIfToolbar(MainWindow);
    }
}

} // namespace

INT_PTR CALLBACK ToolbarOptionsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        OpenToolbarOptionsDialog(dialog);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            // Has to precede the write, which saves what DisplayConfig holds.
            ReadToolbarOptions(dialog);
            // Written whole even without a change; the choice stays for this run either way.
            if (!WriteDisplayConfig())
                MessageBoxA(dialog,
                            "The toolbar options could not be saved in ZEPO.CNF. They are in "
                            "effect for this session only.",
                            "WARNING", MB_OK | MB_ICONINFORMATION);
            break;
        case IDCANCEL:
            DisplayConfig.ToolbarIconSize = PreferencesAtOpen.iconSize;
            DisplayConfig.ShowToolbars = PreferencesAtOpen.showToolbars;
            DisplayConfig.ShowIconLabels = PreferencesAtOpen.showLabels;
            DisplayConfig.ToolbarLayout = PreferencesAtOpen.layout;
            break;
        default:
            // Clicks on the radio buttons and check boxes end here, so the dialog stays open and
            // only IDOK and IDCANCEL reach the code below the switch.
            return FALSE;
        }
        // After Cancel the two are equal, so the toolbars are left alone. After OK the rebuild
        // happens even if the file could not be written.
        if (!(CurrentPreferences() == PreferencesAtOpen))
            RebuildToolbars();
        EndDialog(dialog, 1);
        return TRUE;
    default:
        return FALSE;
    }
}

int OpenToolbarOptions(HWND owner) {
    static bool registered = false;
    // The template is registered once per run, before the first opening, because the dialog is
    // opened by its number.
    if (!registered) {
        RegisterDialogTemplate(kToolbarOptions);
        registered = true;
    }
    DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(kDialogToolbarOptions), owner, ToolbarOptionsProc,
                    0);
    return 0;
}
