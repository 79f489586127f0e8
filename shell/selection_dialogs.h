// DISPLAY/PRINT OPTIONS: the dialogs that choose which result windows open by themselves (73
// cooling tower, 74 once-through) and which rows the reports print (75 chemistry items, 76
// deposition indicators). Each edits its flag array of the display configuration (0 = selected)
// and keeps a snapshot that Cancel puts back; OK saves ZEPO.CNF whole (the file start-up reads)
// and, for 74 to 76, the selection file water.cnf too.
#pragma once

#include "platform/win.h"

int OpenCoolingTowerWindowsDialog(HWND owner);
int OpenOnceThroughWindowsDialog(HWND owner);
int OpenIonsToPrintDialog(HWND owner);
int OpenIndicatorsToPrintDialog(HWND owner);
// Command 554: nothing to do.
int NullDisplayOptionHandler(HWND owner);

INT_PTR CALLBACK CoolingTowerWindowsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK OnceThroughWindowsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK IonsToPrintProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK IndicatorsToPrintProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Check every item of the dialog whose entry is 0, uncheck the others.
void InitCoolingTowerWindowChecks(HWND dialog);
void InitOnceThroughWindowChecks(HWND dialog);
void InitIonsToPrintChecks(HWND dialog);
void InitIndicatorsToPrintChecks(HWND dialog);

inline constexpr const char* kSelectionSaveFailedText =
    "Your choices could not be saved to the file %s. They are in effect for this session only.";
