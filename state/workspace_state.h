// Application state that the workspace file carries besides the records of the other
// subsystems: values of the result pages and report windows, and engine values the file keeps.
#pragma once

#include <cstdint>

// Print and display choices of the mix result pages.
// Written by: input workspace
extern std::int16_t MixPrintResults;
extern std::int16_t MixDisplayResults;
// Two shorts and four 4-byte values of the source-water pages (SourcePageShorts[0] is the one
// New clears).
// Written by: workspace
extern std::int16_t SourcePageShorts[2];
extern float SourcePageValues[4];
// The one-page summary: its flag and its table of 10 x 80 values.
// Written by: input pages workspace
extern std::int32_t OnePageSummaryFlag;
// Written by: workspace
extern float OnePageSummaryTable[10][80];
// A name kept for the profile and mix reports.
// Written by: products workspace
extern char ReportNameKept[80];
// Two engine floats kept beside the ConstantsBlock values, and one more at the end of the
// carbonate snapshots.
// Written by: workspace
extern float ConstantsLeadFloats[2];
extern float EngineTailFloat;
// A short that the configuration loader sets.
// Written by: workspace
extern std::int16_t ConfigLoaderMark;
// The 40 values of the blend pages' percent array beyond the 10 of BlendPagePercents.
// Written by: workspace
extern float BlendPagePercentTail[40];

// The path of the current workspace file; only Open and Save As set it.
// Written by: workspace
extern char WorkspacePath[256];
// 1 once a workspace file has been read or written, so that Save may write to it.
// Written by: workspace
extern int WorkspaceFileCurrent;
