// The tables of the 2D profile graphs as data: the value of a graph kind at a profile point, the
// title and y-axis caption of a kind, and the level (1 to 5) that grades a value or a treatment
// status. The 2D graph painter and the one-page report graph share them.
#pragma once

#include "state/profile_records.h"

#include <cstddef>
#include <cstdint>

// How a kind's points are graded.
enum class LevelGroup {
    None,       // a kind no graph shows: nothing is drawn
    Saturation, // saturation levels
    Langelier,
    RyznarPuckorius,
    LarsonSkold,
    Excess,     // momentary excess
    Status,     // the points' treatment statuses
    Feed,       // acid and alkali feeds, corrosion rates: level 1
    Solubility, // solubilities and D.I.C.
    Plain,      // result slots without a scale of their own: level 1
};

LevelGroup GraphLevelGroup(int kind);
// Whether a graph of the kind can be drawn: kinds 0..66, 88..91, 93 and 94.
bool IsDrawableGraphKind(int kind);

// The mineral of a saturation kind and of its momentary-excess kind ("Calcite" for 0 and 21);
// null for any other kind.
const char* MineralGroupName(int kind);

// The temperature unit after a space (" \xB0F", " \xB0C", " \xB0K"); empty for another choice.
const char* TemperatureAxisSuffix();
// The x-axis title and subtitle (bytes each) of a temperature profile (kind 1: "Temperature
// \xB0F", "at pH 7.50") or a pH profile (kind 2: "pH", "at 25.0 \xB0C"); untouched for another
// kind.
void ProfileAxisTexts(int profileKind, char* title, char* subtitle, std::size_t bytes);

// The value of kind at point i (0..6) of the table; 0 for a kind that cannot be drawn.
double GraphPointValue(const ProfileTableRecord& table, int kind, int point);

// The title (before suffixes are added, at most 79 characters) and y-axis caption of a kind,
// complete with the group's suffix; empty texts where the kind has none.
void GraphTitleAndCaption(int kind, char* title, char* caption);

// The level 1..5 of a value of kind in a value-graded group (Saturation ... Solubility, Feed,
// Plain).
int GraphValueLevel(int kind, double value);
// The level of a treatment status: 0 level 1, 1 level 3, 2 level 5, 3 level 4; 0 for any other
// status (the caller shows it as the strongest warning).
int StatusLevel(int status);
