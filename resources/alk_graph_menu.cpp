// Menu 16: OUTPUT (print, copy, export, close) and PROPERTIES, whose gray-scale items are grayed:
// this graph has no gray scale.
#include "resources/alk_graph_menu.h"

#include "platform/menus.h"

namespace {

constexpr MenuItemTemplate kAlkGraphItems[] = {
    {0, "&OUTPUT", 0, MF_POPUP},
    {1, "&PRINT", 220, 0},
    {1, "&COPY", 430, 0},
    {1, "EXPORT &IMAGE", 439, 0},
    {1, "CL&OSE", 227, 0},
    {0, "P&ROPERTIES", 0, MF_POPUP},
    {1, " DISPLAY GRAY SCALE  \t(Currently Color)", 457, MF_GRAYED},
    {1, " EXPORT GRAY SCALE IMAGES \t(Currently Color)", 455, MF_GRAYED},
    {1, " PRINT GRAY SCALE  \t(Currently Color)", 456, MF_GRAYED},
};

} // namespace

void RegisterAlkGraphMenu() {
    static const MenuTemplate menu = {16, kAlkGraphItems};
    RegisterMenuTemplate(menu);
}
