// The row printer of the printed deposition-indicator pages: the heading of a section or one
// labelled row with its value or values, on the current line of the page.
#pragma once

#include "engine/analysis.h"
#include "engine/results.h"
#include "textreports/indicator_summary_text.h"

// Draws section `section`, row `row` (-1 the heading; -2 the corrosion heading of section 3) on
// the current line: the label at labelColumn, the value ending at valueColumn and, for bound
// ions, the free amount ending at secondColumn. Rows a section does not have draw nothing; the
// line is never advanced. The corrosion and treatment values are those of DisplayedWater, the
// residence time that of SystemSpec. `line` and `texts` keep the shape of the analysis row printer.
void PrintIndicatorRow(int line, int labelColumn, int valueColumn, int secondColumn, int section,
                       int row, const ResultVector* results, const WaterAnalysis* analysis,
                       const SampleTexts* texts);
