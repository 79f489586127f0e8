// Application state carried by the workspace file.
#include "state/workspace_state.h"

#include "engine/start_values.h"

// Defines the storage of the application state that the workspace file carries, and hands it to
// one StartValues object in the Program group. Nothing is computed here.
std::int16_t MixPrintResults = 0;
std::int16_t MixDisplayResults = 0;
std::int16_t SourcePageShorts[2];
float SourcePageValues[4];
std::int32_t OnePageSummaryFlag = 0;
float OnePageSummaryTable[10][80];
char ReportNameKept[80];
float ConstantsLeadFloats[2];
float EngineTailFloat = 0.0f;
std::int16_t ConfigLoaderMark = 0;
float BlendPagePercentTail[40];

char WorkspacePath[256] = "";
int WorkspaceFileCurrent = 0;
// Each variable defined above is in this list; a new one needs its entry here to belong to the
// group.
const StartValues kStartValues(RecordGroup::Program, MixPrintResults, MixDisplayResults,
                               SourcePageShorts, SourcePageValues, OnePageSummaryFlag,
                               OnePageSummaryTable, ReportNameKept, ConstantsLeadFloats,
                               EngineTailFloat, ConfigLoaderMark, BlendPagePercentTail,
                               WorkspacePath, WorkspaceFileCurrent);
