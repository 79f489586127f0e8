// The dispatch of the main commands (menu 10 and the toolbars) to their handlers, and the graying
// of the commands whose handlers are not part of the program yet.
#pragma once

#include "platform/win.h"
#include "resources/command_ids.h"

// Runs the handler of the command; false when the command has none (the caller then leaves it
// to the default window procedure).
bool DispatchMainCommand(HWND window, int command);
// True when the command has a handler.
bool HasCommandHandler(int command);
// Grays every menu 10 item and disables every toolbar button whose command has no handler.
void GrayCommandsWithoutHandler();
