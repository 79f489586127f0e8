// The chemistry input section of the text reports: the cations and anions of one water side by
// side with their units, the parameters with the sample's comments, and the pH-control feeds.
#pragma once

#include "engine/analysis.h"
#include "engine/results.h"

// Writes one section for the water that ReportWater names, at the ReportBuffer's write
// position, ending with its page end.
void WriteChemistryInput();

// One cation or anion cell: the row's label and unit at the label column, its value at the value
// column; the line is not ended. Codes without a row write nothing.
void WriteAnalysisRow(int labelColumn, int valueColumn, int code, const ResultVector& results,
                      const WaterAnalysis& analysis);
