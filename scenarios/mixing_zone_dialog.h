// "Select Mixing Zone Specifications": edits the percent range of the two-water blend, the typical
// percent of the 3D graph at a fixed blend, the blend grids' pH prediction method and the
// temperature and pH ranges of the 3D blend graphs. The dialog reads into a copy of the records;
// OK commits it and recomputes at once the blend results that were current and whose inputs
// changed, Cancel leaves every record as it was.
#pragma once

#include "platform/win.h"
#include "state/scenario_records.h"

#include <cstdint>

// What the dialog shows, taken when it opens; OK compares the records with it.
struct MixingZoneSnapshotRecord {
    BlendRangesRecord ranges;
    float lowPercent, highPercent, stepPercent;
    float phTarget;
    std::int16_t phControlMode;
    std::int16_t method;
    std::int16_t acidChoice, alkaliChoice;
};
// Written by: scenarios
extern MixingZoneSnapshotRecord MixingZoneSnapshot;

// The values read so far; committed to BlendSettings and BlendRanges by OK.
struct MixingZoneEditRecord {
    BlendSettingsRecord settings;
    BlendRangesRecord ranges;
};
// Written by: scenarios
extern MixingZoneEditRecord MixingZoneEdit;

INT_PTR CALLBACK MixingZoneDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Takes the snapshot and the edit copy, shows the warnings of equal ranges and fills the controls.
void FillMixingZoneDlg(HWND dialog);
// Reads and validates the controls into MixingZoneEdit: 0 when every value was taken, -1 when a
// rejected value was kept as it was, the id of the control to re-enter when the user chose to.
int ReadMixingZoneDlg(HWND dialog);

// Template 377 for a desktop up to 1000 pixels wide, else 71.
int MixingZoneTemplateFor(int desktopWidth);
// Opens the dialog over owner with the template of the desktop's width.
void OpenMixingZoneDialog(HWND owner);
