// The graph chooser: the modal dialog "CHOOSE GRAPHS" (template 21) that fills GraphChoice with one
// graph kind or a group of four, and ChooseGraphs, which copies the choice into GraphSlots.
#pragma once

#include "platform/win.h"

#include <string>

// The list line selected when the dialog opens (0 at start, taken as 1) and the line against
// which the skip direction over a heading is decided.
// Written by: scenarios
extern int ChooserSelection;
extern int ChooserLastIndex;

// Opens the dialog owned by owner, then copies the GraphChoice kinds into GraphSlots and empties
// the remaining slots (a Cancel copies the previous choice again).
void ChooseGraphs(HWND owner);

INT_PTR CALLBACK ChooseGraphsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The 60 lines of the list as the dialog shows them now (lines 52 to 59 by the pH control and
// the product and metallurgy slots).
constexpr int GraphChoiceLineCount = 60;
std::string GraphChoiceLine(int line);
// Whether a line is a group heading that cannot be chosen.
bool IsGraphChoiceHeading(int line);
