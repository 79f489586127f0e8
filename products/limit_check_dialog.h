// The limit check on a point of a profile graph: ShowLimitCheck runs the check on the point and
// lists its rows in a modal dialog (templates 4277, 4281, 4283 by the number of rows).
#pragma once

#include "platform/win.h"

#include <string>

// source 0: the point of the profile the graph shows (ProfileKind); 5 and any other source load
// no point (the last one loaded stays). point: the bar, 0..6. Returns 0.
int ShowLimitCheck(int source, int point, int unused);

INT_PTR CALLBACK ProductLimitsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The texts of the dialog, for the procedure and the tests.
// A value, minimum or limit in five significant digits.
std::string FormatLimitNumber(float value);
// The status word of row k of LimitCheckRows; empty when none is written.
std::string LimitStatusText(int k);
// The caption line: the names and descriptions of the products that take part; empty when none
// does.
std::string LimitCaptionLine();
