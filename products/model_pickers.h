// The list pickers of a raw-material model: a dependent variable (template 35), a mineral (34) and
// a transform (36). No command opens them.
#pragma once

#include "platform/win.h"

#include <cstddef>

// Copies the chosen entry's text into text (size bytes) and returns its position 0..5; -1 after
// Cancel (text untouched).
int PickModelVariable(HWND owner, int unused, char* text, std::size_t size);
// Copies the chosen mineral's text and returns 0; -1 after Cancel. The code is not read: the list
// preselects the position chosen last.
int PickMineral(HWND owner, int mineralCode, char* text, std::size_t size);
// Starts at position start; variableKind 0, 1 or 2 moves the selection past transforms that do not
// suit it. Returns the transform code (the position minus one: -1 "AS IS" .. 4 "1/RT") with its
// text copied, or -99 after Cancel or OK without a selection.
int PickTransform(HWND owner, int start, int variableKind, char* text, std::size_t size);

// The entries of the three lists, in list order.
extern const char* const ModelVariableEntries[6];
extern const char* const MineralEntries[15];
extern const char* const TransformEntries[6];

// The position a selection change in the transform list moves to for a variable kind; -1 when
// it moves past the end.
int TransformPositionFor(int position, int variableKind);
