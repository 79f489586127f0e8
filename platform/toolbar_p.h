// This file is not part of the layer's API. It exists purely as an implementation detail: what
// the test driver needs of the toolbars.
#pragma once

#include "platform/types.h"

#include <string>

// The tip shown over a button (see TestingToolbarTip).
std::string ToolbarTipText(HWND toolbar, int command);
// Clicks a visible, enabled button; false otherwise.
bool ClickToolbarButton(HWND toolbar, int command);
// One line per visible button (see TestingToolbarText).
std::string DescribeToolbar(HWND toolbar);
