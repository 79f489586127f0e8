// Menu resources as data: a flat table of items in menu order, each with its nesting level.
// Level 0 items form the menu bar; an item with MF_POPUP opens a popup whose items follow it
// with the next level. Texts carry "&" mnemonics ("&&" is a literal ampersand) and may carry a
// tab before an accelerator text. A separator has MF_SEPARATOR and no text. Menus are registered
// once at start-up and loaded by number with LoadMenuA (platform/menus.h).
#pragma once

#include "platform/types.h"

#include <span>
#include <vector>

struct MenuItemTemplate {
    int level;        // 0 for menu-bar items, one more for each popup
    const char* text; // Windows-1252; null for a separator
    UINT id;          // command id sent with WM_COMMAND; 0 for popups and separators
    UINT flags;       // MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_DISABLED, MF_CHECKED
};

struct MenuTemplate {
    int number;
    std::span<const MenuItemTemplate> items;
};

// Makes a menu findable by its number; a later registration of the same number replaces it.
// The table must live as long as the program (static data).
void RegisterMenuTemplate(const MenuTemplate& menuTemplate);
// Null when no menu has that number.
const MenuTemplate* FindMenuTemplate(int number);
// The numbers of the menus registered, in increasing order.
std::vector<int> MenuTemplateNumbers();
