// Menu 15: OUTPUT, PROPERTIES (the texts of 434 and 455 to 459 are set by the window as its
// switches change), CHOOSE GRAPH, NEW TREATMENT, NEW METALLURGY and CHANGE RANGE.
#include "resources/graph_2d_menu.h"

#include "platform/menus.h"
#include "resources/command_ids.h"

namespace {

constexpr MenuItemTemplate kGraph2DItems[] = {
    {0, "&OUTPUT", 0, MF_POPUP},
    {1, "&PRINT", 220, 0},
    {1, "&COPY", 430, 0},
    {1, "EXPORT &IMAGE", 439, 0},
    {1, "CL&OSE", 227, 0},
    {0, "P&ROPERTIES", 0, MF_POPUP},
    {1, " &TREATED COLOR CODING\t(Currently Untreated)", 434, 0},
    {1, " DISPLAY GRAY SCALE\t(Currently Color)", 457, 0},
    {1, " EXPORT GRAY SCALE IMAGES\t(Currently Color)", 455, 0},
    {1, " PRINT GRAY SCALE\t(Currently Color)", 456, 0},
    {1, " USE &HATCH PATTERNS\t(Currently Solid Patterns)", 459, 0},
    {0, "C&HOOSE GRAPH", 0, MF_POPUP},
    {1, " Choose &Graphs", 401, 0},
    {0, "&NEW TREATMENT", 0, MF_POPUP},
    {1, " Choose Product &One", 284, 0},
    {1, " Choose Product &Two", 285, 0},
    {0, "NEW &METALLURGY", 0, MF_POPUP},
    {1, " Choose Metal &One", 286, 0},
    {1, " Choose Metal &Two", 287, 0},
    {0, "&CHANGE RANGE", 0, MF_POPUP},
    {1, " Change Range", PageCommand::CmdChangeRange, 0},
};

} // namespace

void RegisterGraph2DMenu() {
    static const MenuTemplate menu = {kMenuGraph2D, kGraph2DItems};
    static const bool registered = (RegisterMenuTemplate(menu), true);
    (void)registered;
}
