// The multi-mix source input "Multi Mix Water Chemistry Input": up to twelve source waters, one
// shown at a time with its weight percent, a record navigator to move between them, and MIX to
// hand them to the mix. Every confirmed source is recalculated on its own (ActivateMixSource).
#pragma once

#include "platform/win.h"

#include <cstdint>
#include <string>

// 1 when the source on show was read from the dialog at least once or was present when shown.
extern std::uint8_t MixSourceEntered;
// 1 while the source on show is a new one.
extern std::int16_t NewMixSource;
// 1 when MIX left the source on show as it was computed (unchanged since it was shown, with its
// carbonate snapshot): the input command does not recalculate it after the dialog either.
extern std::uint8_t MixSourceKept;

// The preview pages of the source on show: shown when MixDisplayResults is set, destroyed by
// Cancel and Hide Results. Each is null until the pages provide it; a null hook is skipped.
struct MixPreviewHookTable {
    void (*show)();
    void (*destroy)();
};
extern MixPreviewHookTable MixPreviewHooks;

// AnalysisChanged := 0, InputFormMode := 1; runs the dialog (template 61, 62 or 63 by the desktop
// width) over the main window and returns AnalysisChanged: 0 confirmed, 1 recalculation asked,
// 2 mix asked, -1 cancelled.
std::int16_t OpenMixInputDialog();
INT_PTR CALLBACK MixInputDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Show the source at MixSourceIndex (the two are one operation).
void FillMixInputForm(HWND dialog);
void RefreshMixInputForm(HWND dialog);
// The controls into the source at MixSourceIndex and into the working analysis.
void ReadMixInputForm(HWND dialog);
// The snapshot of the source at MixSourceIndex, and whether the source differs from it (dates,
// time, the 64 values, the residence time).
void LoadMixRecord();
int IsMixRecordChanged();
// Cursor moves; NextMixRecord asks before it opens a new source and refuses a thirteenth.
void NextMixRecord(HWND dialog);
void PreviousMixRecord(HWND dialog);
void ShowMixPreviewWindows();

// The first value stored in multi-mix source `source` (0..11) that the input would refuse if it
// were typed: a value of its analysis (a pH of kComputedPh taken) or its residence time as the
// water form's fields take them in the current units, or its weight percent, a number from 0 up.
// The part of the source that holds it and the value worded for a message ("pH -50 lies outside 0
// to 14.", "Weight % -50 lies below 0."); an empty text when the input would take every value.
struct MixSourceRefusal {
    enum Part { Analysis, Residence, Weight };
    Part part = Analysis;
    std::string text;
};
MixSourceRefusal RefusedMixSourceValue(int source);

inline constexpr const char* kMixWeightQuestion =
    "You must enter a WEIGHT PERCENT or FLOW & DENSITY.  Did you wish to enter one of these "
    "values? ";
inline constexpr const char* kMixWeightDefault = "Setting WEIGHT PERCENT to 100";
inline constexpr const char* kMixLastQuestion = "Last Analysis. Do you wish to add a new Analysis?";
inline constexpr const char* kMixLastCaption = "LAST ANALYSIS";
inline constexpr const char* kMixTwelveLimit =
    "A multi-mix holds at most twelve (12) water analyses.";
