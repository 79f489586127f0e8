// Menu 14, the menu bar of the 3D graph window, as data.
#pragma once

#include "platform/menu_resource.h"

inline constexpr int kMenuGraph3D = 14;

// Registers menu 14 with the layer (once; later calls do nothing).
void RegisterGraph3DMenu();
