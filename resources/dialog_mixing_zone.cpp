// "Select Mixing Zone Specifications": the percent range, the pH prediction method and the 3D
// graph ranges of the two-water blend.
#include "resources/dialog_mixing_zone.h"

#include "platform/controls.h"
#include "platform/dialogs.h"

namespace {

using namespace MixingZoneId;

constexpr DWORD kEdit = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | SS_LEFT;
constexpr DWORD kGroup = WS_CHILD | WS_VISIBLE | BS_GROUPBOX;
constexpr DWORD kRadio = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kDefault = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;

constexpr DialogItemTemplate kItems[] = {
    {"BUTTON", "Mixing Zone % WATER ONE Range (For 2Dand 3D Graphs)", -1, 6, 4, 252, 50, kGroup},
    {"STATIC", "Low Percent (%)", -1, 14, 18, 70, 10, kLabel},
    {"EDIT", "", LowPercent, 14, 30, 60, 13, kEdit},
    {"STATIC", "High Percent", -1, 96, 18, 70, 10, kLabel},
    {"EDIT", "", HighPercent, 96, 30, 60, 13, kEdit},
    {"STATIC", "Typical Percent", -1, 178, 18, 70, 10, kLabel},
    {"EDIT", "", TypicalPercent, 178, 30, 60, 13, kEdit},
    {"BUTTON", "pH Prediction Method", -1, 6, 58, 252, 58, kGroup},
    {"BUTTON", "Theor. pH-pCO2", MethodTheoretical, 14, 72, 76, 12, kRadio | WS_GROUP},
    {"BUTTON", "User Defined", MethodUserDefined, 96, 72, 76, 12, kRadio},
    {"BUTTON", "Oddo-Tomson", MethodOddoTomson, 178, 72, 76, 12, kRadio},
    {"BUTTON", "Lawrence-Caldwell", MethodLawrenceCaldwell, 14, 94, 80, 12, kRadio},
    {"BUTTON", "Extrapolated pH-Alk", MethodExtrapolated, 96, 94, 80, 12, kRadio},
    {"BUTTON", "Default", MethodDefault, 178, 94, 76, 12, kRadio},
    {"BUTTON", "Temperature Range For 3D Graphs", -1, 6, 120, 124, 50, kGroup | WS_GROUP},
    {"STATIC", "Minimum", -1, 14, 134, 50, 10, kLabel},
    {"EDIT", "", MinimumTemperature, 14, 146, 50, 13, kEdit},
    {"STATIC", "Maximum", -1, 72, 134, 50, 10, kLabel},
    {"EDIT", "", MaximumTemperature, 72, 146, 50, 13, kEdit},
    {"BUTTON", "pH Range For 3D Graphs", -1, 134, 120, 124, 50, kGroup},
    {"STATIC", "Low pH", -1, 142, 134, 50, 10, kLabel},
    {"EDIT", "", LowPh, 142, 146, 50, 13, kEdit},
    {"STATIC", "High pH", -1, 200, 134, 50, 10, kLabel},
    {"EDIT", "", HighPh, 200, 146, 50, 13, kEdit},
    {"BUTTON", "OK", IDOK, 70, 178, 50, 14, kDefault},
    {"BUTTON", "Cancel", IDCANCEL, 144, 178, 50, 14, kButton},
};

constexpr DWORD kStyle = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;

const DialogTemplate kSmall = {kDialogMixingZoneSmall,
                               "Select Mixing Zone Specifications",
                               8,
                               "San Serif",
                               0,
                               0,
                               264,
                               198,
                               kStyle,
                               kItems};
const DialogTemplate kLarge = {kDialogMixingZone,
                               "Select Mixing Zone Specifications",
                               8,
                               "San Serif",
                               0,
                               0,
                               264,
                               198,
                               kStyle,
                               kItems};

} // namespace

const DialogTemplate& MixingZoneSmallTemplate() {
    return kSmall;
}

const DialogTemplate& MixingZoneTemplate() {
    return kLarge;
}
