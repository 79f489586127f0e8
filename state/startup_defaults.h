// The start-up values of the records of every subsystem, set once by the configuration loader
// after the configuration files are read; and today's date.
#pragma once

#include <cstdint>

// Today's DateCode: (year - 1900) x 10000 + month x 100 + day.
// Written by: state workspace
extern std::int32_t TodayDate;
// The work-file browser's first search pattern.
// Written by: state workspace
extern char BrowsePathSpec[256];

// The records each function below writes: a call counts as a write by the calling folder.
// Move TodayDateCode writes TodayDate
// Move ApplyStartupDefaults puts back start values

// Sets TodayDate from the local date; a year of 0 counts as 2000.
void TodayDateCode();
// The DateCode of a calendar date, with year 0 taken as 2000.
std::int32_t DateCodeOf(int year, int month, int day);

// The start-up defaults: the date-order and temperature unit choices brought into range first
// (the temperature unit selects the values by unit), then the scenario ranges, targets and
// the SystemSpec record, the graph lists and slots, the unit factor table, today's date and the
// residence times of the waters and the multi-mix sources.
// The acid and alkali choices read from UNIT.CNF are kept.
void ApplyStartupDefaults();
