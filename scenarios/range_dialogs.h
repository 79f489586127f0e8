// The Change Range family: small modal dialogs over a graph window that show a reduced picture of
// the graph with an edit box at each end of the axis whose range changes. Each member is an
// opener (argument the graph window, result 1 after OK and after Cancel), a dialog procedure, a
// filler run at WM_INITDIALOG and a reader run on OK; the preview painter is shared.
//
// The reader checks every box before it stores anything: a box that is empty, holds no number or
// fails its test asks "... Did you wish to re-enter (Y/N)?" (Yes: nothing is stored and the box
// gets the focus; No: that field keeps its value); equal low and high limits are refused. It then
// stores the values and clears the computed flags of the results that depend on a changed value.
// Reader result: the box to re-enter, -1 when a refused value was kept, 0 when every value was
// taken.
#pragma once

#include "platform/win.h"
#include "state/scenario_records.h"

#include <string>

// The values a dialog showed when it opened; the reader compares the stored values with them.
struct RangeSnapshotRecord {
    ProfileRangeSet profileRanges;
    CycledRangesRecord cycledRanges;
    BlendRangesRecord blendRanges;
    CycleRangeRecord cycleRange;
    float lowPercent, highPercent, stepPercent; // of BlendSettings
    // The pH control the cycled-system readers compare.
    int phControlMode;
    int acidChoice;
    int alkaliChoice;
    float phTarget;
};
// Written by: scenarios
extern RangeSnapshotRecord RangeSnapshot;

// The graph windows paint themselves into PreviewBitmap for the preview of a Change Range
// dialog (Render2DGraphBitmap, Render3DGraphBitmap, set at start-up); null shows no preview.
struct RangePreviewHookTable {
    int (*render2D)(HWND graph);
    int (*render3D)(HWND graph);
};
// Written by: shell
extern RangePreviewHookTable RangePreviewHooks;

// --- The members the graph windows open ---------------------------------------------------------

// Template 80: the single-water grid's pH and temperature ranges (3D).
INT_PTR ShowRangeTempPhDlg(HWND owner);
INT_PTR CALLBACK RangeTempPhDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void FillRangeTempPh(HWND dialog);
int ReadRangeTempPh(HWND dialog);
// Template 82: a blend grid's pH and temperature ranges and typical % (3D).
INT_PTR ShowRangeTempPhAtPercentDlg(HWND owner);
INT_PTR CALLBACK RangeTempPhAtPercentDlgProc(HWND dialog, UINT message, WPARAM wParam,
                                             LPARAM lParam);
void FillRangeTempPhAtPercent(HWND dialog);
int ReadRangeTempPhAtPercent(HWND dialog);
// Template 83: a blend grid's temperature and % ranges (3D).
INT_PTR ShowRangeTempPercentDlg(HWND owner);
INT_PTR CALLBACK RangeTempPercentDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void FillRangeTempPercent(HWND dialog);
int ReadRangeTempPercent(HWND dialog);
// Template 84: a blend grid's pH and % ranges (3D).
INT_PTR ShowRangePhPercentDlg(HWND owner);
INT_PTR CALLBACK RangePhPercentDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void FillRangePhPercent(HWND dialog);
int ReadRangePhPercent(HWND dialog);
// Template 85: the blend's % of water one (2D).
INT_PTR ShowRangePercentDlg(HWND owner);
INT_PTR CALLBACK RangePercentDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void FillRangePercent(HWND dialog);
int ReadRangePercent(HWND dialog);
// Template 87: the pH profile's pH range and evaluation temperature (2D).
INT_PTR ShowRangePhAtTempDlg(HWND owner);
INT_PTR CALLBACK RangePhAtTempDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void FillRangePhAtTemp(HWND dialog);
int ReadRangePhAtTemp(HWND dialog);
// Template 88: the temperature profile's temperature range and evaluation pH (2D).
INT_PTR ShowRangeTempAtPhDlg(HWND owner);
INT_PTR CALLBACK RangeTempAtPhDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void FillRangeTempAtPh(HWND dialog);
int ReadRangeTempAtPh(HWND dialog);

// --- The cycled-system members (CycleRange and CycledRanges); no window opens them -------------

INT_PTR ShowRangeCyclesTempDlg(HWND owner); // template 85, 2D
INT_PTR CALLBACK RangeCyclesTempDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void FillRangeCyclesTemp(HWND dialog);
int ReadRangeCyclesTemp(HWND dialog);
INT_PTR ShowRangeCycledPhCyclesDlg(HWND owner); // template 84, 3D
INT_PTR CALLBACK RangeCycledPhCyclesDlgProc(HWND dialog, UINT message, WPARAM wParam,
                                            LPARAM lParam);
void FillRangeCycledPhCycles(HWND dialog);
int ReadRangeCycledPhCycles(HWND dialog);
INT_PTR ShowRangePhAtRatioDlg(HWND owner); // template 89, 2D
INT_PTR CALLBACK RangePhAtRatioDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void FillRangePhAtRatio(HWND dialog);
int ReadRangePhAtRatio(HWND dialog);
INT_PTR ShowRangeTempAtRatioDlg(HWND owner); // template 90, 2D
INT_PTR CALLBACK RangeTempAtRatioDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The same procedure under a second name; it has no opener.
INT_PTR CALLBACK RangeTempAtRatioAltDlgProc(HWND dialog, UINT message, WPARAM wParam,
                                            LPARAM lParam);
void FillRangeTempAtRatio(HWND dialog);
int ReadRangeTempAtRatio(HWND dialog);
INT_PTR ShowRangeCycledTempPhDlg(HWND owner); // template 82, 3D
INT_PTR CALLBACK RangeCycledTempPhDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void FillRangeCycledTempPh(HWND dialog);
int ReadRangeCycledTempPh(HWND dialog);
INT_PTR ShowRangeCycledTempRatioDlg(HWND owner); // template 83, 3D
INT_PTR CALLBACK RangeCycledTempRatioDlgProc(HWND dialog, UINT message, WPARAM wParam,
                                             LPARAM lParam);
void FillRangeCycledTempRatio(HWND dialog);
int ReadRangeCycledTempRatio(HWND dialog);

// --- Shared pieces --------------------------------------------------------------------------

// Draws PreviewBitmap reduced into the dialog's client area (1.24 for a 2D graph, 1.02 for a 3D
// one), centred across with its top at 15 % of the client height, on white. The dialog keeps the
// picture until it closes, so every paint draws it; without a picture, or with a client area too
// small to scale into, the area stays white. Result 0.
int PaintRangePreview(HWND dialog);

// The older preview painter, which no dialog calls: the same picture stretched in one copy, without
// ScaleBitmap, its top at 1.2 % of the client height. Result 0.
int PaintRangePreviewOld(HWND dialog);

// Where the preview goes: a client area w x h and a picture bw x bh, its top at the fraction top
// of the client height. False when nothing can be drawn (no picture, or a target side below 1
// pixel).
struct RangePreviewPlace {
    int x, y, width, height;
};
bool PlaceRangePreview(int w, int h, int bw, int bh, bool is3D, RangePreviewPlace* place,
                       double top = 0.15);

// The temperature limits (both included) of a unit (0 F, 1 C, 2 K; any other code the C ones):
// templates 80, 87, 88 and the cycled members, or the blend templates 82 and 83.
struct RangeTemperatureLimits {
    float low;
    float high;
    char letter;
};
RangeTemperatureLimits TemperatureLimitsOf(int unit, bool blend);

// A value as the boxes show it: at most six significant digits, trailing zeros dropped, a whole
// number with its decimal point ("9.").
std::string FormatRangeValue(float value);

// The refusal of a temperature outside the limits, with six decimals ("-2.000000").
std::string TemperatureRefusalText(const RangeTemperatureLimits& limits);

inline constexpr const char* kRangePhRefusal = "pH must be in the range of 0.0 to 14.0 . Please "
                                               "re-enter a valid pH value. Did you wish to "
                                               "re-enter (Y/N)?";
inline constexpr const char* kRangePercentRefusal =
    "Percent must be in the range of 0.0 to 100.0 . Please re-enter a valid percent value. Did "
    "you wish to re-enter (Y/N)?";
inline constexpr const char* kRangeCyclesRefusal =
    "Cycles of concentration must be a number. Please re-enter a valid value. Did you wish to "
    "re-enter (Y/N)?";
inline constexpr const char* kRangeSameTemperature =
    "Minimum and Maximum Temperature cannot be the same! Please change to a valid range!";
inline constexpr const char* kRangeSamePh =
    "Minimum and Maximum pH cannot be the same! Please change to a valid range!";
inline constexpr const char* kRangeSamePercent =
    "Minimum and Maximum Percent Injection cannot be the same! Please change to a valid range!";
inline constexpr const char* kRangeSameCycles =
    "Minimum and Maximum Cycles cannot be the same! Please change to a valid range!";
inline constexpr const char* kRangeSameStartFinal =
    "Start and Final Cycles cannot be the same!  Please correct.";
