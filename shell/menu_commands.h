// The handlers of the main menu's commands, one file per menu, and the steps several of them share.
#pragma once

#include "platform/win.h"

struct CellMetrics;

// FILES (file_menu_commands.cpp).
void RunNew(HWND window);
void RunOpen(HWND window);
void RunWhatsStored(HWND window);
void RunQuit(HWND window);

// INPUT CHEMISTRY (input_menu_commands.cpp).
void RunSourceWater(HWND window);
void RunPhCurve(HWND window);
void RunWaterOne(HWND window);
void RunWaterTwo(HWND window);
void RunMixInput(HWND window);

// WHAT-IF (what_if_menu_commands.cpp).
void RunOnePagePh(HWND window);
void RunOnePageTemperature(HWND window);
void RunVaryTemperature(HWND window);
void RunTemperatureGraph(HWND window);
void RunVaryPh(HWND window);
void RunPhGraph(HWND window);
void Run3DProfile(HWND window);
void RunPhTarget(HWND window);
void RunDicTarget(HWND window);
void RunIndexTarget(HWND window);
void RunWhatIfParameters(HWND window);
void RunBlend(HWND window);
void RunBlendParameters(HWND window);
void RunMix(HWND window);

// MODELS and the toolbar's PRODUCT and METAL (models_menu_commands.cpp).
void RunProduct(HWND window);
void RunMetal(HWND window);
void RunProductOne(HWND window);
void RunProductTwo(HWND window);
void RunMetalOne(HWND window);
void RunMetalTwo(HWND window);

// PREFERENCES, the toolbar's EXPAND and the constant values (preferences_menu_commands.cpp).
void RunChooseGraphs(HWND window);
void RunInputUnits(HWND window);
void RunPrintMode(HWND window);
void Run3DGraphTypes(HWND window);
void RunCarbonateCalcs(HWND window);
void RunOnceThroughWindows(HWND window);
void RunNullDisplayOption(HWND window);
void RunChooseIons(HWND window);
void RunChooseScales(HWND window);
void RunToolbarOptions(HWND window);
void RunExpandToolbar(HWND window);
void RunConstantValues(HWND window);

// The shared steps (command_steps.cpp).
void RepaintMainWindow(HWND window);
// Places the chemistry page 8 cells right of and 5 lines below the screen's corner and the
// indicators page as far again from it, then opens the pages of the water ReportWater names.
bool OpenOneWaterPages(HWND window, bool chemistry, bool indicators);
// Computes the open views of a water changed through its form for the new water, or closes them.
void RefreshViewsOfChangedWater(HWND window, int slot, bool replaced = true);
// Opens a multi-mix page with the mixed water active while it is created.
bool OpenMixPage(HWND (*open)(), int role, int home, int x, int y);
// One cascade step of the multi-mix pages.
void NextCascade(const CellMetrics& cell, int& x, int& y);
// The mixed water's head: no sample number, the mix's date, the time of the mix when it has none.
void StampMix();
