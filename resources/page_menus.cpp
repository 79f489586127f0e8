// Menus 12, 13 and 18: the menu bars of the one-water pages and of the profile pages, each with
// its page commands in one "&OPTIONS" popup. O is a letter no other title of these bars carries:
// Alt+O opens the popup, and the letter of an item then chooses it (Alt+O, C copies the page).
#include "resources/page_menus.h"

#include "platform/menus.h"
#include "resources/command_ids.h"

namespace {

constexpr MenuItemTemplate kOneWaterPageItems[] = {
    {0, "&OPTIONS", 0, MF_POPUP},
    {1, "&PRINT", 220, 0},             // CmdPrint
    {1, "P&RINT ALL WINDOWS", 228, 0}, // CmdPrintAll
    {1, "&COPY", 430, 0},              // CmdCopy
    {1, "COPY &ALL", 438, 0},          // CmdCopyAll
    {1, "C&LOSE ALL PAGES", 420, 0},   // CmdCloseAllPages
    {1, "CL&OSE", 227, 0},             // CmdClose
};

constexpr MenuItemTemplate kProfileChemistryItems[] = {
    {0, "&OPTIONS", 0, MF_POPUP},
    {1, "&PRINT", 220, 0},
    {1, "P&RINT ALL WINDOWS", 228, 0},
    {1, "&DISPLAY ALKALINITY AS P and M", 418, 0},
    {1, "DISPLAY ALKALINITY AS &HCO3 and CO3", 419, 0},
    {1, "&COPY", 430, 0},
    {1, "COPY &ALL", 438, 0},
    {1, "COPY AS RICH TEXT", 443, 0},
    {1, "COPY ALL AS RICH TEXT", 444, 0},
    {1, "SAVE TO RICH TEXT FILE", 445, 0},
    {1, "SAVE ALL TO RICH TEXT", 446, 0},
    {1, "C&LOSE ALL PAGES", 420, 0},
    {1, "CL&OSE", 227, 0},
    {0, "&NEW TREATMENT", 0, MF_POPUP},
    {1, " C&hoose Product One", PageCommand::CmdNewProductOne, 0},
    {1, " Choose Product &Two", PageCommand::CmdNewProductTwo, 0},
    {0, "NEW &METALLURGY", 0, MF_POPUP},
    {1, " C&hoose Metal One", PageCommand::CmdNewMetalOne, 0},
    {1, " Choose Metal &Two", PageCommand::CmdNewMetalTwo, 0},
    {0, "&CHANGE RANGE", 0, MF_POPUP},
    {1, " Change Range", PageCommand::CmdChangeRange, 0},
};

// The indicator profile pages hold the page commands of the other pages in the same "&OPTIONS"
// popup, so that no command hides behind the bar's overflow mark.
constexpr MenuItemTemplate kProfileValuesItems[] = {
    {0, "&OPTIONS", 0, MF_POPUP},
    {1, "&PRINT", 220, 0},
    {1, "P&RINT ALL WINDOWS", 228, 0},
    {1, "&COPY", 430, 0},
    {1, "COPY &ALL", 438, 0},
    {1, "COPY AS RICH TEXT", 443, 0},
    {1, "COPY ALL AS RICH TEXT", 444, 0},
    {1, "SAVE TO RICH TEXT FILE", 445, 0},
    {1, "SAVE ALL TO RICH TEXT", 446, 0},
    {1, "C&LOSE ALL PAGES", 420, 0},
    {1, "CL&OSE", 227, 0},
    {0, "&CHANGE RANGE", 0, MF_POPUP},
    {1, " Change Range", PageCommand::CmdChangeRange, 0},
};

constexpr MenuItemTemplate kOnePageItems[] = {
    {0, "&PRINT", 220, 0},
    {0, "P&RINT ALL WINDOWS", 228, 0},
    {0, "COPY LANNDSCAPE", 430, 0},
    {0, "PRO&FILE", 0, MF_POPUP},
    {1, " Profile pH", PageCommand::CmdProfilePh, 0},
    {1, " Profile T", PageCommand::CmdProfileT, 0},
    {0, "&GRAPHS", 0, MF_POPUP},
    {1, "GRAPH 1", PageCommand::CmdGraph1, 0},
    {1, "GRAPH 2", PageCommand::CmdGraph2, 0},
    {1, "GRAPH 3", PageCommand::CmdGraph3, 0},
    {1, "GRAPH 4", PageCommand::CmdGraph4, 0},
    {0, "&NEW TREATMENT", 0, MF_POPUP},
    {1, " Choose Product &One", 284, 0},
    {1, " Choose Product &Two", 285, 0},
    {0, "NEW &METALLURGY", 0, MF_POPUP},
    {1, " Choose Metal &One", 286, 0},
    {1, " Choose Metal &Two", 287, 0},
    {0, "&CHANGE RANGE", 0, MF_POPUP},
    {1, " Change Range", PageCommand::CmdChangeRange, 0},
    {0, "&DISPLAY ALKALINITY AS P and M", 418, 0},
    {0, "DISPLAY ALKALINITY AS &HCO3 and CO3", 419, 0},
    {0, "C&LOSE ALL PAGES", 420, 0},
    {0, "CL&OSE", 227, 0},
};

} // namespace

void RegisterPageMenus() {
    // The registry keeps a pointer to the template: it must be static.
    static const MenuTemplate menus[] = {{kMenuOneWaterPage, kOneWaterPageItems},
                                         {kMenuProfileChemistry, kProfileChemistryItems},
                                         {kMenuProfileValues, kProfileValuesItems},
                                         {kMenuOnePage, kOnePageItems}};
    for (const MenuTemplate& menu : menus)
        RegisterMenuTemplate(menu);
}
