// The water chemistry input form's template and control ids.
#pragma once

#include "platform/controls.h"
#include "platform/dialog_template.h"
#include "platform/user.h"

#include <iterator>

inline constexpr int kDialogWaterForm = 68;
// The same form for smaller main windows: "Small Fonts" 7 point, and "Helv" 10 point enlarged.
inline constexpr int kDialogWaterFormSmall = 370;
inline constexpr int kDialogWaterFormMedium = 371;

inline constexpr int kWformSampleDate = 1000;
inline constexpr int kWformTime = 1001;
inline constexpr int kWformIdNumber = 1002;
inline constexpr int kWformReportDate = 1003;
inline constexpr int kWformDescription3 = 1004;
inline constexpr int kWformDescription4 = 1005;
inline constexpr int kWformDescription2 = 1006;
inline constexpr int kWformDescription1 = 1007;
inline constexpr int kWformComments = 1033;
inline constexpr int kWformSampleCalendar = 1930;
inline constexpr int kWformReportCalendar = 1931;
inline constexpr int kWformAlkLabelM = 1016;
inline constexpr int kWformAlkLabelP = 1017;
inline constexpr int kWformResidenceTime = 1059;
inline constexpr int kWformCopy = 1198;
inline constexpr int kWformChangeUnits = 1034;
inline constexpr int kWformSetConstant = 1036;
inline constexpr int kWformRecalculate = 1035;
inline constexpr int kWformPaste = 1199;

// One value row of the form: its label, edit control and unit caption (0 for none).
struct WaterFormRow {
    const char* label;
    int edit;
    int caption;
};
inline constexpr WaterFormRow kWaterFormRows[] = {
    {"Calcium", 1010, 1037},
    {"Magnesium", 1009, 1038},
    {"Sodium", 1011, 1039},
    {"Potassium", 1012, 1040},
    {"Iron", 1013, 1041},
    {"Ammonia", 1014, 1042},
    {"pH", 1015, 0},
    {"Residence Time", 1059, 1068},
    {"Manganese", 1266, 1268},
    {"Aluminum", 1019, 1043},
    {"Zinc", 1246, 1044},
    {"Boron", 1020, 1045},
    {"Chloride", 1021, 1046},
    {"Sulfate", 1022, 1047},
    {"", 1023, 1048},
    {"", 1024, 1049},
    {"Oxalic Acid", 1025, 1243},
    {"Cyanide", 1018, 1050},
    {"Hydrogen sulfide", 1026, 1051},
    {"Silica", 1027, 1052},
    {"Phosphate", 1028, 1053},
    {"Pyrophosphate", 1245, 1054},
    {"Fluoride", 1029, 1055},
    {"Nitrate", 1030, 1056},
    {"Temperature", 1031, 1057},
    {"Corrosion target", 1032, 1058},
};

// The identification block and the value rows in two columns of label, edit and unit caption, as
// the water form and the multi-mix source input lay them out: 17 items, then three a row.
inline constexpr int kWaterFormAnalysisItems = 17 + 3 * static_cast<int>(std::size(kWaterFormRows));

// Label ids of the rows: the alkalinity rows use 1016 and 1017, the others have none.
constexpr int WaterFormRowLabelId(int row) {
    return kWaterFormRows[row].edit == 1023   ? kWformAlkLabelM
           : kWaterFormRows[row].edit == 1024 ? kWformAlkLabelP
                                              : -1;
}

// Adds the analysis items through add(class, text, id, x, y, cx, cy, style).
template <typename Add> constexpr void AddWaterFormAnalysisItems(Add&& add) {
    constexpr DWORD kEdit =
        WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
    constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | SS_LEFT;
    constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    add("STATIC", "Sample Date", -1, 6, 6, 44, 10, kLabel);
    add("EDIT", "", kWformSampleDate, 50, 4, 48, 12, kEdit);
    add("BUTTON", "", kWformSampleCalendar, 100, 4, 10, 12, kButton);
    add("STATIC", "Time", -1, 116, 6, 20, 10, kLabel);
    add("EDIT", "", kWformTime, 136, 4, 28, 12, kEdit);
    add("STATIC", "ID#", -1, 170, 6, 16, 10, kLabel);
    add("EDIT", "", kWformIdNumber, 186, 4, 34, 12, kEdit);
    add("STATIC", "Report Date", -1, 226, 6, 48, 10, kLabel);
    add("EDIT", "", kWformReportDate, 276, 4, 48, 12, kEdit);
    add("BUTTON", "", kWformReportCalendar, 326, 4, 10, 12, kButton);
    add("BUTTON", "Sample Description", -1, 4, 18, 330, 32, WS_CHILD | WS_VISIBLE | BS_GROUPBOX);
    add("EDIT", "", kWformDescription1, 8, 26, 160, 11, kEdit);
    add("EDIT", "", kWformDescription2, 8, 38, 160, 11, kEdit);
    add("EDIT", "", kWformDescription3, 170, 26, 160, 11, kEdit);
    add("EDIT", "", kWformDescription4, 170, 38, 160, 11, kEdit);
    add("STATIC", "Comments", -1, 6, 54, 40, 10, kLabel);
    add("EDIT", "", kWformComments, 52, 52, 280, 12, kEdit);
    for (int row = 0; row < static_cast<int>(std::size(kWaterFormRows)); ++row) {
        const short x = static_cast<short>(row % 2 == 0 ? 6 : 172);
        const short y = static_cast<short>(68 + (row / 2) * 14);
        add("STATIC", kWaterFormRows[row].label, WaterFormRowLabelId(row), x,
            static_cast<short>(y + 2), 62, 10, kLabel);
        add("EDIT", "", kWaterFormRows[row].edit, static_cast<short>(x + 64), y, 40, 12, kEdit);
        add("STATIC", "", kWaterFormRows[row].caption == 0 ? -1 : kWaterFormRows[row].caption,
            static_cast<short>(x + 106), static_cast<short>(y + 2), 56, 10, kLabel);
    }
}

const DialogTemplate& WaterFormTemplate();
const DialogTemplate& WaterFormSmallTemplate();
const DialogTemplate& WaterFormMediumTemplate();
