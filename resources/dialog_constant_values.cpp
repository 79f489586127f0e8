// The constant values dialog: a check box, a value and its unit for phosphate and for silica.
#include "resources/dialog_constant_values.h"

#include "platform/controls.h"
#include "platform/dialogs.h"

namespace {

constexpr DWORD kCheck = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kEdit = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | SS_LEFT;
constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kDefault = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;

constexpr DialogItemTemplate kItems[] = {
    {"BUTTON", "Constant Phosphate", kConstantPhosphateCheck, 10, 12, 84, 12, kCheck},
    {"EDIT", "", kConstantPhosphateValue, 100, 11, 60, 13, kEdit},
    {"STATIC", "(as PO4)", kConstantPhosphateUnit, 166, 13, 76, 10, kLabel},
    {"BUTTON", "Constant Silica", kConstantSilicaCheck, 10, 36, 84, 12, kCheck},
    {"EDIT", "", kConstantSilicaValue, 100, 35, 60, 13, kEdit},
    {"STATIC", "(as SiO2)", kConstantSilicaUnit, 166, 37, 76, 10, kLabel},
    {"BUTTON", "OK", IDOK, 40, 70, 50, 14, kDefault},
    {"BUTTON", "Cancel", IDCANCEL, 100, 70, 50, 14, kButton},
    {"BUTTON", "Help", kConstantHelp, 160, 70, 50, 14, kButton},
};

const DialogTemplate kConstantValues = {kDialogConstantValues,
                                        "Select Constant Recirculating Water Concentrations",
                                        7,
                                        "Small Fonts",
                                        0,
                                        0,
                                        249,
                                        96,
                                        DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION |
                                            WS_SYSMENU,
                                        kItems};

} // namespace

const DialogTemplate& ConstantValuesTemplate() {
    return kConstantValues;
}
