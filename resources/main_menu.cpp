// Menu 10: FILES, INPUT CHEMISTRY, WHAT-IF, REPORTS, MODELS, PREFERENCES and HELP. Group headings
// are inactive items with id 65535. Level 0 is the menu bar, level 1 a popup's items.
#include "resources/main_menu.h"

#include "platform/menus.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"

#include <iterator>

namespace {

// Describes the main window's menu bar as one constant table, which is both handed to the menu
// registry and offered to other code as a read-only span. Both routes lead to the same static
// rows, so an edit to the table reaches the registered menu and the readers of the span alike.
// Commands are named by constants, and rows that carry no command use the heading id or 0.
constexpr UINT kHeading = MF_GRAYED;
// Every group heading shares this one id, so a search by id cannot tell one heading from another;
// they differ only in text and position.
constexpr UINT kHeadingId = kCmdGroupHeading;

// Row order is display order, and a popup ends where the next level 0 row begins. A single & marks
// the letter that chooses the item, while && shows one real ampersand, as in the TEMPERATURE && pH
// IMPACT heading. Leading blanks in a text indent the item under its heading. Separator rows have
// a null text, so code that walks the table must test for that before reading it.
constexpr MenuItemTemplate kItems[] = {
    {0, "&FILES", 0, MF_POPUP},
    {1, "&New", kCmdNew, 0},
    {1, "&Open File", kCmdOpen, 0},
    {1, "&Save File", kCmdSave, 0},
    {1, "Save File &As", kCmdSaveAs, 0},
    {1, nullptr, 0, MF_SEPARATOR},
    {1, "&Printer Setup", kCmdPrinterSetup, 0},
    {1, "&What's Stored", kCmdWhatsStored, 0},
    {1, nullptr, 0, MF_SEPARATOR},
    {1, "&QUIT", kCmdQuit, 0},

    {0, "&INPUT CHEMISTRY", 0, MF_POPUP},
    {1, "SINGLE WATER", kHeadingId, kHeading},
    {1, " &WaterAnalysis", kCmdSourceWater, 0},
    {1, " &Input pH Curve", kCmdPhCurve, 0},
    {1, "BLEND TWO", kHeadingId, kHeading},
    {1, " Water Analysis &One", kCmdWaterOne, 0},
    {1, " Water Analysis &Two", kCmdWaterTwo, 0},
    {1, "MULTI-MIX", kHeadingId, kHeading},
    {1, " Water &Analysis", kCmdMixInput, 0},

    {0, "&WHAT-IF", 0, MF_POPUP},
    {1, "ONE PAGE SUMMARIES", kHeadingId, kHeading},
    {1, " versus pH ", kCmdOnePagePh, 0},
    {1, " versus Temperature", kCmdOnePageTemperature, 0},
    {1, "TEMPERATURE IMPACT", kHeadingId, kHeading},
    {1, " Vary &Temperature", kCmdVaryTemperature, 0},
    {1, " G&raph vs Temperature", kCmdGraphTemperature, 0},
    {1, "pH IMPACT", kHeadingId, kHeading},
    {1, " Vary &pH", kCmdVaryPh, 0},
    {1, " Gr&aph vs pH", kCmdGraphPh, 0},
    {1, "TEMPERATURE && pH IMPACT", kHeadingId, kHeading},
    {1, " &3D Profile", kCmd3DProfile, 0},
    {1, "CHEMISTRY AT TARGET", kHeadingId, kHeading},
    {1, " at p&H Target", kCmdPhTarget, 0},
    {1, " at &D.I.C. Target", kCmdDicTarget, 0},
    {1, " at &Langelier Index Target", kCmdIndexTarget, 0},
    {1, nullptr, 0, MF_SEPARATOR},
    {1, " &Select Parameters", kCmdWhatIfParameters, 0},
    {1, "BLEND TWO", kHeadingId, kHeading},
    {1, " &Blend", kCmdBlend, 0},
    {1, " &2D Graph vs %", kCmdBlend2DGraph, 0},
    {1, " 3D Temperature-pH", kCmdBlend3DTemperaturePh, 0},
    {1, " 3D Temperature-%", kCmdBlend3DTemperaturePercent, 0},
    {1, " 3D pH-%", kCmdBlend3DPhPercent, 0},
    {1, " Select Ble&nding Parameters", kCmdBlendParameters, 0},
    {1, "MULTI-MIX", kHeadingId, kHeading},
    {1, " &Mix", kCmdMix, 0},

    {0, "&REPORTS", 0, MF_POPUP},
    {1, "Print &Source H2O", kCmdPrintSource, 0},
    {1, "Print Temperature &Impact", kCmdPrintTemperatureImpact, 0},
    {1, "Print &pH Impact", kCmdPrintPhImpact, 0},
    {1, "Print at pH &Target", kCmdPrintAtPhTarget, 0},
    {1, "Print at &D.I.C. Target", kCmdPrintAtDicTarget, 0},
    {1, "Print at I&ndex Target", kCmdPrintAtIndexTarget, 0},

    {0, "&MODELS", 0, MF_POPUP},
    {1, "TREATMENTS", kHeadingId, kHeading},
    {1, " &Select Product One", kCmdProductOne, 0},
    {1, " Select Product &Two", kCmdProductTwo, 0},
    {1, "CORROSION RATES", kHeadingId, kHeading},
    {1, " Select &Metallurgy One", kCmdMetalOne, 0},
    {1, " Select Metallurgy T&wo", kCmdMetalTwo, 0},

    {0, "&PREFERENCES", 0, MF_POPUP},
    {1, "Choose &Graphs", kCmdChooseGraphs, 0},
    {1, "Input &Units", kCmdInputUnits, 0},
    {1, "&Print Mode", kCmdPrintMode, 0},
    {1, "&3D Graph Types", kCmd3DGraphTypes, 0},
    {1, "&CO3 Calc's", kCmdCarbonateCalcs, 0},
    {1, "DISPLAY/PRINT OPTIONS", kHeadingId, kHeading},
    {1, " Output Size on Screen", kCmdOutputSize, 0},
    {1, " Output Windows to Display", kCmdOutputWindows, 0},
    {1, " Choose Ions To Print", kCmdChooseIons, 0},
    {1, " Choose Scales To Print", kCmdChooseScales, 0},
    {1, "Toolbar Optons ", kCmdToolbarOptions, 0},

    {0, "&HELP", 0, MF_POPUP},
    {1, "Technical &Manual", kCmdTechnicalManual, 0},
    {1, "&Program Usage", kCmdProgramUsage, 0},
    {1, "&Ordering", kCmdOrdering, 0},
    {1, nullptr, 0, MF_SEPARATOR},
    {1, "About &Keldor", kCmdAbout, 0},
};

} // namespace

// The span refers to the static table and copies nothing, so it stays valid for the whole run and
// the caller must not try to free it.
std::span<const MenuItemTemplate> MainMenuItems() {
    return kItems;
}

void RegisterMainMenu() {
    // The registry keeps a pointer to the template: it must be static too.
    static const MenuTemplate menu = {kMenuMain, kItems};
    // There is no once-only guard here: each call passes the same static template again, so a
    // repeated call never offers the registry a second address.
    RegisterMenuTemplate(menu);
}
