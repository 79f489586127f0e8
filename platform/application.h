// The desktop application behind the layer: created once by the program's entry before anything
// else of the layer is used.
#pragma once

#include "platform/types.h"

// Creates the application (Qt underneath) with the layer's fixed widget style and fonts, so that
// every desktop shows the program alike; returns the module instance handle the program passes
// around. Calling it again returns the same handle.
HINSTANCE CreateApplication(int& argc, char** argv);
