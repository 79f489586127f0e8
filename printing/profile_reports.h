// The printed profile reports: the water chemistry at the seven points of the temperature, pH or
// blend profile (PrintChemistryProfile, PrintBlendProfile) and the deposition potential
// indicators of the temperature or pH profile (PrintIndicatorProfile), on one or two pages. The
// indicator table is printed by one multi-column routine that takes the column values, the
// titles and the results of each column.
#pragma once

#include "engine/results.h"

#include <cstdint>
#include <string>

// kind: 0 temperature, 1 pH, 2 blend. waters: the first point water of that kind's table (seven
// blocks of 64 floats); the other per-point values come from the kind's table. Honours
// PrintJobMode.
void PrintChemistryProfile(std::int16_t kind, const float* waters);
// The blend form: kind 2 with the blend table's waters.
void PrintBlendProfile();
// kind: 0 temperature, any other pH. results: the seven ResultVectors of that kind's table.
void PrintIndicatorProfile(std::int16_t kind, const ResultVector* results);

// One multi-column indicator table: the two title lines, the heading row (underscore runs around
// the label), the column values, and the five sections chosen by the indicator print selection,
// with a second page before the momentary excess while fewer than ten rows are hidden.
struct IndicatorColumnsRequest {
    const char* secondTitle;
    int firstRun;             // underscores from column 24
    std::string headingLabel; // drawn at labelColumn, the second run following it
    int labelColumn;
    int secondRun;
    const float* columnValues; // one per point
    const ResultVector* results;
    int points;
};
void PrintIndicatorColumns(const IndicatorColumnsRequest& request);
