// Templates 73 to 76: which result windows open by themselves and which rows the reports print.
// Every item is a radio button that the dialog checks itself, so any number can be checked.
#pragma once

#include "platform/dialog_template.h"

#include <span>

inline constexpr int kDialogCoolingTowerWindows = 73;
inline constexpr int kDialogOnceThroughWindows = 74;
inline constexpr int kDialogIonsToPrint = 75;
inline constexpr int kDialogIndicatorsToPrint = 76;
inline constexpr int kSelectAllItems = 686; // dialog 75 only

// One item: its control, the entry of the dialog's flag array it shows, and its caption.
struct SelectionItem {
    int control;
    int entry;
    const char* caption;
};

// The items of each dialog, group after group.
std::span<const SelectionItem> CoolingTowerWindowItems();
std::span<const SelectionItem> OnceThroughWindowItems();
std::span<const SelectionItem> IonsToPrintItems();
std::span<const SelectionItem> IndicatorsToPrintItems();

const DialogTemplate& CoolingTowerWindowsTemplate();
const DialogTemplate& OnceThroughWindowsTemplate();
const DialogTemplate& IonsToPrintTemplate();
const DialogTemplate& IndicatorsToPrintTemplate();
