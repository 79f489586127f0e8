// Menu 12, the class menu of the one-water result pages, as data.
#pragma once

#include "platform/menu_resource.h"

inline constexpr int kMenuOneWaterPage = 12;

// Registers menu 12 with the layer.
void RegisterPageMenus();
