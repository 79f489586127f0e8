// Start-up: the registration of the program's window classes and the creation of the main
// window, which loads the configuration, registers the clipboard formats and builds the toolbars.
#pragma once

#include "platform/win.h"

// 1 when every class is registered; 0 (after a message) at the first failure.
int RegisterWindowClasses(HINSTANCE instance);
// 1 when the main window exists and start-up is complete; 0 (after a message) otherwise. The
// window always opens maximised, whatever the show command.
int CreateMainWindow(HINSTANCE instance, int showCommand);

inline constexpr const char* kStartupFailureCaption = "FATAL ERROR";
