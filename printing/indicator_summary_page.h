// The printed deposition-indicator page of the water ReportWater names.
#pragma once

// Prints the page within the report frame: saturation beside excess, simple indices beside bound
// ions, chemical properties beside operating conditions, corrosion beside treatment, each block
// and row as the print selections say. The working analysis, sample texts, residence time and
// DisplayedWater are as they were before the call.
void PrintIndicatorSummary();
