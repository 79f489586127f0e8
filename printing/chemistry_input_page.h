// The printed water chemistry input page of the water ReportWater names, and its row printer.
#pragma once

#include "engine/analysis.h"
#include "engine/results.h"

// One row of a water's chemistry on the current line: the label (with its unit) at labelColumn,
// the value ending at valueColumn. Codes 0, 20 and 40 print the section headings; codes without
// a row print nothing. The unused arguments keep the shape of the indicator row printer.
void PrintAnalysisRow(int line, int labelColumn, int valueColumn, int secondColumn, int section,
                      int code, const ResultVector* results, const WaterAnalysis* analysis,
                      const SampleTexts* texts);

// Prints the page within the report frame. The working analysis and sample texts are as they
// were before the call.
void PrintChemistryInput();
