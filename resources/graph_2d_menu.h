// Menu 15, the menu bar of the 2D graph window, as data.
#pragma once

#include "platform/menu_resource.h"

inline constexpr int kMenuGraph2D = 15;

// Registers menu 15 with the layer (once; later calls do nothing).
void RegisterGraph2DMenu();
