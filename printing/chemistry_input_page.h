// The printed water chemistry input page of the water ReportWater names, and its row printer.
#pragma once

#include <cstdint>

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

// The chemistry page of one water of a blend or a mix, by its WaterSlot: WaterOne "WATER ONE
// CHEMISTRY INPUT", WaterTwo "WATER TWO CHEMISTRY INPUT", Mixed "MIXED WATER CHEMISTRY",
// MixSource "SOURCE WATER CHEMISTRY FOR MIXING" (any other kind prints nothing). The head shows the water passed in (its sample texts, dates,
// number and time), for kind 4 the mix's sources and today's date; the cations and
// anions follow side by side, then the four parameter rows; no comments and no feed rows. The
// working analysis and sample texts are as they were before the call.
void PrintChemistryPage(std::int16_t kind, const ResultVector* results,
                        const WaterAnalysis* analysis, const SampleTexts* sampleTexts);
