// The report builder: BuildReport writes the sections of a report type into the ReportBuffer.
#pragma once

#include <string>

// Writes report type 1 (chemistry input), 2 (indicators), 3 to 6 (a profile's chemistry or
// indicators) or 10 (every current result) for the water that ReportWater names; 20 (water one's
// and water two's input and indicators, then the current blend's two sections); 30 (the mixed
// water's input and indicators while a mix is computed), in the ReportBuffer's mode (its
// rich-text flag is the caller's); 41 to 46, the single-page copies of the blend and mix pages
// (ReportType::BlendChemistryPage ... MixedIndicatorsPage). 0 when written: the block then holds
// the text and a NUL; -1 for a refused type or a failed allocation, with nothing allocated. Every
// other type is refused, among them 7, 8, 31, 33 and 34. The working analysis, ReportWater and
// DisplayedWater are as they were before the call.
int BuildReport(int type);

// The counted text of the current block.
std::string ReportBufferText();
// True when the last build wrote no section (a rich text then holds only its preamble).
bool ReportBufferEmpty();
