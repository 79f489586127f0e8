// The REPORTS commands (each prints its reports as one job), Printer Setup and the HELP commands.
#pragma once

#include "platform/win.h"

// FILES, Printer Setup.
void RunPrinterSetup(HWND window);
// REPORTS: the source water with its computed profiles, the temperature and pH impacts, and the
// water at each target.
void RunPrintSource(HWND window);
void RunPrintTemperatureImpact(HWND window);
void RunPrintPhImpact(HWND window);
void RunPrintAtPhTarget(HWND window);
void RunPrintAtDicTarget(HWND window);
void RunPrintAtIndexTarget(HWND window);
// HELP: Technical Manual, Program Usage and Ordering at their contents, and the About box.
void RunTechnicalManual(HWND window);
void RunProgramUsage(HWND window);
void RunOrdering(HWND window);
void RunAbout(HWND window);

inline constexpr const char* kPrinterSetupFailedText =
    "Printer could not be initialized!!! Please call technical support";
inline constexpr const char* kPrintSourceMissingText =
    "You must run the SOURCE ANALYSIS module before printing the results. Run the SOURCE "
    "ANALYSIS module and try again.";
// Print at pH (D.I.C., Index) Target when that target was not computed for the water entered.
inline constexpr const char* kPrintPhTargetMissingText =
    "You must compute the water at the pH TARGET before printing its results. Compute it under "
    "WHAT-IF, CHEMISTRY AT TARGET, and try again.";
inline constexpr const char* kPrintDicTargetMissingText =
    "You must compute the water at the D.I.C. TARGET before printing its results. Compute it "
    "under WHAT-IF, CHEMISTRY AT TARGET, and try again.";
inline constexpr const char* kPrintIndexTargetMissingText =
    "You must compute the water at the INDEX TARGET before printing its results. Compute it "
    "under WHAT-IF, CHEMISTRY AT TARGET, and try again.";
