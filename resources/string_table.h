// The program's string table as data: window class names (170 to 191), the window title (171)
// and the tool-tip texts of the toolbar buttons, found by the button's command id.
#pragma once

#include "platform/resources.h"

#include <span>

// Sorted by id, ids unique.
std::span<const StringResource> StringTable();
// Null when the table has no such id.
const char* FindStringResource(unsigned id);
