// The what-if scenario dialog "Once Through 'What-if' Scenarios" (templates 69 and 70): the pH
// and temperature ranges of the profiles and the 3D grid, the pH control's acid and alkali, the
// targets, the pH prediction method, the one-page summary's graphs and pH/temperature option, and
// Make Default, which keeps the one-page choices in ZEPO.CNF.
#pragma once

#include "state/scenario_records.h"

#include "platform/win.h"

#include <cstdint>

// What the dialog showed when it opened; OK compares the records with it and clears only the
// computed flags of the results whose inputs changed. A blend or a mix dosed under a pH control
// that changed is computed again at once (also at Cancel, for values an earlier OK stored).
struct TemperSnapshotRecord {
    ProfileRangeSet ranges;
    std::int16_t mode;
    std::int16_t acid;
    std::int16_t alkali;
    float phTarget;
    std::int16_t method;
    float targetPh;
    float dicTarget;
    float indexTarget;
    std::int32_t onePageOption;
    std::int16_t indexKind;
};
// Written by: scenarios
extern TemperSnapshotRecord TemperSnapshot;

// Opens the dialog modally over the owner with template 69 or 70 (the result pages choose 70 on
// small desktops). Returns the dialog's result: 1 after OK and after Cancel.
INT_PTR ShowTemper(HWND owner, int templateNumber);

// The dialog procedure.
INT_PTR CALLBACK Temper(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Takes the snapshot and fills the controls.
void FillTemperDlg(HWND dialog);
// Checks every box, then stores the values and clears the computed flags whose inputs changed.
// 0 when every value was taken; -1 when a refused value was kept (the user answered No); the id
// of the box to re-enter when the user answered Yes, in which case nothing was stored.
int ReadTemperDlg(HWND dialog);
// Writes the one-page choices to ZEPO.CNF (the whole record); a failed write is told.
void SaveTemperDefault();
