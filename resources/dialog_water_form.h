// The water chemistry input form's template and control ids.
#pragma once

#include "platform/dialog_template.h"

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

const DialogTemplate& WaterFormTemplate();
const DialogTemplate& WaterFormSmallTemplate();
const DialogTemplate& WaterFormMediumTemplate();
