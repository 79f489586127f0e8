// The program's entry point: class registration, the main window and the message loop.
#pragma once

#include "platform/win.h"

// Returns the exit code: the quit message's code, or 0 when start-up failed.
int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);
