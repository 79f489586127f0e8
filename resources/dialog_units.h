// The analytical units dialog's templates, control ids and unit rows.
#pragma once

#include "platform/dialog_template.h"

// The same controls in three fonts: "Sans Serif" 8, "Small Fonts" 7 (desktops up to 640 pixels
// wide) and "Helv" 8 (up to 800).
inline constexpr int kDialogUnits = 23;
inline constexpr int kDialogUnitsSmall = 323;
inline constexpr int kDialogUnitsMedium = 324;

// Company presets.
inline constexpr int kUnitsPresetTrevale = 1262;
inline constexpr int kUnitsPresetDunmore = 1264;
inline constexpr int kUnitsPresetVelmarsh = 1259;
inline constexpr int kUnitsPresetQuintrex = 1265;
inline constexpr int kUnitsPresetVespra = 1260;
inline constexpr int kUnitsPresetBarrik = 1263;
inline constexpr int kUnitsPresetVelmarshCommand = 1261; // no button sends it
// Concentration basis.
inline constexpr int kUnitsPpm = 1222;
inline constexpr int kUnitsMgL = 1223;
inline constexpr int kUnitsEpm = 1224;
// Balancing ions.
inline constexpr int kUnitsSodium = 1225;
inline constexpr int kUnitsPotassium = 1226;
inline constexpr int kUnitsChloride = 1227;
inline constexpr int kUnitsSulfate = 1228;
inline constexpr int kUnitsNitrate = 1229;

// One unit row: its label (and label id, -1 for none), caption and scroll bar, and the UnitField
// it steps (-1: the cyanide row, which steps nothing).
struct UnitsDialogRow {
    const char* label;
    int labelId;
    int caption;
    int scrollBar;
    int field;
};
// Three columns, each top to bottom.
inline constexpr UnitsDialogRow kUnitsDialogRows[] = {
    {"Calcium", 1807, 1200, 1010, 0},
    {"Magnesium", 1806, 1201, 1009, 1},
    {"Sodium", 1808, 1203, 1011, 2},
    {"Potassium", 1809, 1204, 1012, 3},
    {"Iron", 1810, 1205, 1013, 4},
    {"Ammonia", 1811, 1206, 1014, 5},
    {"pH", -1, 1207, 1015, 6},
    {"Flow rate", -1, 1253, 1251, 21},
    {"System capacity", -1, 1254, 1252, 22},
    {"Aluminum", 1801, 1209, 1019, 7},
    {"Manganese", 1827, 1267, 1266, 26},
    {"Boron", 1800, 1208, 1020, 8},
    {"Zinc", 1824, 1044, 1246, 24},
    {"Chloride", 1802, 1210, 1021, 9},
    {"Sulfate", 1803, 1211, 1022, 10},
    {"M Alkalinity", 1804, 1212, 1023, 11},
    {"P Alkalinity", 1805, 1213, 1024, 12},
    {"Oxalate", 1823, 1243, 1025, 23},
    {"Cyanide", 1826, 1050, 1018, -1},
    {"Sulfide", 1813, 1216, 1026, 13},
    {"Silica", 1812, 1215, 1027, 14},
    {"Phosphate", 1814, 1217, 1028, 15},
    {"Pyrohposphate", 1825, 1054, 1245, 25},
    {"Fluoride", 1815, 1218, 1029, 16},
    {"Nitrate", 1816, 1219, 1030, 17},
    {"Temperature", 1817, 1220, 1236, 18},
    {"Corrosion rate", 1818, 1221, 1058, 19},
    {"Date Format", -1, 1214, 1235, 20},
};
// Rows per column: left 9, middle 10, right 9.
inline constexpr int kUnitsColumnStarts[4] = {0, 9, 19, 28};

const DialogTemplate& UnitsDialogTemplate();
const DialogTemplate& UnitsDialogSmallTemplate();
const DialogTemplate& UnitsDialogMediumTemplate();
