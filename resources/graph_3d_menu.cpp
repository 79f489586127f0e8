// Menu 14: OUTPUT, PROPERTIES (the window sets the switches' texts), CHOOSE GRAPH, NEW TREATMENT,
// NEW METALLURGY and CHANGE RANGE.
#include "resources/graph_3d_menu.h"

#include "platform/menus.h"
#include "resources/command_ids.h"

namespace {

// Holds the menu bar of the 3D graph window as a flat table and hands it to the menu registry
// once. Nesting comes from level and order alone: a level 0 row opens a popup, and the level 1
// rows after it belong to that popup until the next level 0 row. A row moved past a title
// therefore changes popup.
constexpr MenuItemTemplate kGraph3DItems[] = {
    {0, "&OUTPUT", 0, MF_POPUP},
    {1, "&PRINT", 220, 0},
    {1, "&COPY", 430, 0},
    {1, "EXPORT &IMAGE", 439, 0},
    {1, "EXPORT &DATA", 440, 0},
    {1, "CL&OSE", 227, 0},
    {0, "P&ROPERTIES", 0, MF_POPUP},
    {1, " &DISPLAY LABELS\t(Currently Hidden)", 433, 0},
    {1, " &TREATED COLOR CODING\t(Currently Untreated)", 434, 0},
    {1, " &CONTOUR GRAPH\t(Currently 3D Bar)", 435, 0},
    {1, " DISPLAY GRAY SCALE\t(Currently Color)", 457, 0},
    {1, " EXPORT GRAY SCALE IMAGES\t(Currently Color)", 455, 0},
    {1, " PRINT GRAY SCALE\t(Currently Color)", 456, 0},
    {1, " BLAC&K BACKGROUND \t(Currently White)", 437, 0},
    {1, nullptr, 0, MF_SEPARATOR},
    {1, " Reverse pH Axis", 450, 0},
    {1, " Reverse Temperature Axis", 451, 0},
    {1, " Reverse Both Axis", 452, 0},
    {0, "C&HOOSE GRAPH", 0, MF_POPUP},
    {1, " Choose &Graphs", 401, 0},
    {0, "&NEW TREATMENT", 0, MF_POPUP},
    {1, " C&hoose Product One", 284, 0},
    {1, " Choose Product &Two", 285, 0},
    {0, "NEW &METALLURGY", 0, MF_POPUP},
    {1, " C&hoose Metal One", PageCommand::CmdNewMetalOne, 0},
    {1, " Choose Metal &Two", PageCommand::CmdNewMetalTwo, 0},
    {0, "&CHANGE RANGE", 0, MF_POPUP},
    {1, " Change Range", PageCommand::CmdChangeRange, 0},
};

} // namespace

void RegisterGraph3DMenu() {
    static const MenuTemplate menu = {kMenuGraph3D, kGraph3DItems};
    // The comma expression calls the registration and then yields true, so the initialiser of this
    // static runs it on the first call only.
    static const bool registered = (RegisterMenuTemplate(menu), true);
    (void)registered;
}
