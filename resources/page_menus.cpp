// Menu 12: the menu bar of the water chemistry and deposition indicators pages.
#include "resources/page_menus.h"

namespace {

constexpr MenuItemTemplate kOneWaterPageItems[] = {
    {0, "&PRINT", 220, 0},             // CmdPrint
    {0, "P&RINT ALL WINDOWS", 228, 0}, // CmdPrintAll
    {0, "&COPY", 430, 0},              // CmdCopy
    {0, "COPY &ALL", 438, 0},          // CmdCopyAll
    {0, "C&LOSE ALL PAGES", 420, 0},   // CmdCloseAllPages
    {0, "CL&OSE", 227, 0},             // CmdClose
};

} // namespace

void RegisterPageMenus() {
    // The registry keeps a pointer to the template: it must be static.
    static const MenuTemplate menu = {kMenuOneWaterPage, kOneWaterPageItems};
    RegisterMenuTemplate(menu);
}
