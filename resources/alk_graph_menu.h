// Menu 16, the menu bar of the pH-alkalinity graph window, as data.
#pragma once

#include "platform/menu_resource.h"

void RegisterAlkGraphMenu();
