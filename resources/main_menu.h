// Menu 10, the main window's menu bar, as data.
#pragma once

#include "platform/menu_resource.h"

#include <span>

std::span<const MenuItemTemplate> MainMenuItems();
// Registers menu 10 with the layer.
void RegisterMainMenu();
