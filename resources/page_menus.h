// The class menus of the result pages, as data: 12 of the one-water pages, 13 of the chemistry
// profile pages, 18 of the indicator profile pages.
#pragma once

#include "platform/menu_resource.h"

inline constexpr int kMenuOneWaterPage = 12;
inline constexpr int kMenuProfileChemistry = 13;
inline constexpr int kMenuProfileValues = 18;
inline constexpr int kMenuOnePage = 96;

// Registers the page menus with the layer.
void RegisterPageMenus();
