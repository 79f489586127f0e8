// The string table rows, one per id.
#include "resources/string_table.h"

#include <algorithm>
#include <iterator>

namespace {

// Keeps the id-to-text rows in one constant array and finds a text by binary search. The search
// relies on the rows being in id order, which is checked at compile time, so a new row has to go
// in its numeric place or the build stops. Both access functions hand out views of this array and
// its literals: nothing is allocated, and callers have nothing to free.
constexpr StringResource kStrings[] = {
    // Tool tips of the toolbar buttons, by command id.
    {11, "About Keldor(tm)"},
    // Window class names and the main window's title.
    {170, "GorvexClass"},
    {171, "Keldor"},
    {172, "DisplayMUValues"},
    {173, "DisplayMUWater"},
    {174, "DisplayCycledValues"},
    {175, "DisplaypHValues"},
    {176, "DisplayTempValues"},
    {177, "DisplayCycledWater"},
    {178, "DisplaypHWater"},
    {179, "DisplayTempWater"},
    {180, "gxGraphWindow"},
    {181, "gx2DGraphWindow"},
    {182, "AlkGraphWindow"},
    {183, "HELP"},
    {184, "ProgressBar"},
    {187, "DisplayMixedWater"},
    {188, "DisplayMixedValues"},
    {189, "DisplayMixedWaterOut"},
    {190, "DisplayMixedValuesOut"},
    {191, "DisplayOTWaterOnePage"},
    // Tool tips, continued.
    {221, "New - clear workspace"},
    {222, "Open Workspace"},
    {223, "Save Workspace to current file"},
    {224, "Save Workspace to different file"},
    {225, "Setup Printer"},
    {226, "List files"},
    {232, "Input source water analysis"},
    {235, "Input user defined pH-Alkalinity curve."},
    {251, "Table versus Temperature"},
    {252, "2D Graph versus Temperature"},
    {253, "Table versus pH"},
    {254, "2D Graph versus pH"},
    {255, "3D Graph versus pH and Temperature"},
    {256, "Select ranges for whatif scenarios"},
    {257, "Table at target pH"},
    {258, "Table at target Dissolved Inorganic Carbon"},
    {259, "Table at target index"},
    {280, "Choose Treatment"},
    {281, "Choose Metallurgy for corrosion rate pprediction."},
    {288, "Input Product formula and create a product file"},
    {497, "Online help."},
    {559, "Show or hide the Toolbar buttons."},
};

constexpr bool IdsAscending() {
    // Starts at the second row because each row is compared with the one before it; the >= rejects
    // a repeated id as well as a descending one.
    for (std::size_t i = 1; i < std::size(kStrings); ++i)
        if (kStrings[i - 1].id >= kStrings[i].id)
            return false;
    return true;
}
static_assert(IdsAscending(), "string ids sorted and unique");

} // namespace

std::span<const StringResource> StringTable() {
    return kStrings;
}

const char* FindStringResource(unsigned id) {
    // Finds the first row whose id is not below the one asked for. For 185 that is the row of 187,
    // so the id is compared again before the text is returned; for 600 it is the end, which must
    // be ruled out before the row is read.
    const auto* it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                                      [](const StringResource& s, unsigned v) { return s.id < v; });
    return (it != std::end(kStrings) && it->id == id) ? it->text : nullptr;
}
