// PREFERENCES, 3D Graph Types and CO3 Calc's.
#include "shell/preference_toggles.h"

#include "engine/units.h"
#include "input/units_file.h"
#include "pages/result_page.h"
#include "platform/message_box.h"
#include "platform/user.h"
#include "state/graph_window.h"
#include "state/profile_records.h"

#include <cstdint>

namespace {

// A box with only Yes and No cannot be closed with Esc; if it fails to appear, the result is not
// IDYES and counts as No.
bool Ask(const char* question) {
    return MessageBoxA(nullptr, question, "WARNING", MB_YESNO) == IDYES;
}

void Tell(const char* text) {
    MessageBoxA(nullptr, text, "WARNING", MB_OK | MB_ICONINFORMATION);
}

// Rewrites UNIT.CNF whole (created when missing, so the choice survives a restart).
void SaveUnitSettings() {
    if (WriteUnitSettings() != kUnitsFileWritten)
        MessageBoxA(nullptr, kUnitsFileWriteErrorText, kUnitsFileWarningCaption,
                    MB_OK | MB_ICONINFORMATION);
}

// UpdateWindow paints at once instead of waiting for the message loop, so the computed flags must
// be cleared before this call. The null test matters because InvalidateRect with a null window
// would redraw every window.
void RepaintIfOpen(std::int16_t open, HWND window) {
    if (open && window != nullptr) {
        InvalidateRect(window, nullptr, TRUE);
        UpdateWindow(window);
    }
}

} // namespace

void Toggle3DGraphType() {
    // A reference, so the assignments below change the very settings that SaveUnitSettings writes.
    std::int16_t& style = UnitSettings.graph3DStyle;
    // A style of 1, which a units file may hold, is drawn as bars: it gets the bar-graph
    // question. Asking nothing would leave the command doing nothing, without a word, for a
    // units file that holds 1.
    if (style == 0 || style == 1) {
        if (!Ask("3D plots will be in BAR GRAPH format. Switch to CONTOUR PLOTS(Y/N)?")) {
            Tell("No Change Made!!! BAR GRAPHS will still be the 3D plot default!");
            return;
        }
        Tell("3D plots will now be CONTOUR PLOTS by default!");
        style = 2;
    } else if (style == 2) {
        if (!Ask("3D plots will be in CONTOUR PLOT format. Switch to BAR GRAPH PLOTS (Y/N)?")) {
            Tell("No Change Made!!! CONTOUR GRAPHS will still be the 3D plot default!");
            return;
        }
        Tell("3D plots will now be BAR GRAPH PLOTS by default!");
        // Going back stores 0, so a 1 from the file does not return: it becomes 2 at the first
        // Yes, then 0.
        style = 0;
    } else {
        return;
    }
    // Reached only after a Yes; the other paths return without touching the units file.
    SaveUnitSettings();
}

void ToggleCarbonConservation() {
    const std::int16_t before = UnitSettings.carbonConservationMode;
    // An unknown mode falls back to 0, total carbon, before the question is chosen. The value from
    // before is kept so that this repair counts as a change.
    if (UnitSettings.carbonConservationMode < 0 || UnitSettings.carbonConservationMode > 3)
        UnitSettings.carbonConservationMode = 0;
    bool yes = false;
    if (UnitSettings.carbonConservationMode == 0 || UnitSettings.carbonConservationMode == 2) {
        yes = Ask("Total Carbon Will Be Conserved in Calculations. Switch to Alkalinity(Y/N)?");
        if (yes) {
            Tell("Alkalinity will now be conserved in Calculations!");
            // A Yes stores 3 for alkalinity or 2 for total carbon; modes 0 and 1 are accepted but
            // not written by a switch.
            UnitSettings.carbonConservationMode = 3;
        } else {
            Tell("No Change made!!! Carbon will still be conserved in Calculations!");
        }
    } else {
        yes = Ask("Alkalinity Will Be Conserved in Calculations. Switch to Total Carbon(Y/N)?");
        if (yes) {
            Tell("Total Carbon will now be conserved in Calculations!");
            UnitSettings.carbonConservationMode = 2;
        } else {
            Tell("No Change made!!! Alkalinity will still be conserved in Calculations!");
        }
    }
    // A No ends here only if the mode is untouched. With a stored 7 the mode is now 0, so even a
    // No goes on to clear, repaint and save.
    if (!yes && UnitSettings.carbonConservationMode == before)
        return;
    // The windows that show these recompute before they paint again.
    ComputedFlags.phProfile = 0;
    // Clearing comes before the repainting below, as a window painted first would still find its
    // old results marked as computed.
    ComputedFlags.tempProfile = 0;
    ComputedFlags.waterGrid = 0;
    ComputedFlags.blendCycled2D = 0;
    for (int role :
         {PageRole::SourceChemistry, PageRole::SourceIndicators, PageRole::BlendChemistry,
          PageRole::PhChemistry, PageRole::TempChemistry, PageRole::PhTargetChemistry,
          PageRole::PhTargetIndicators, PageRole::DicTargetChemistry, PageRole::DicTargetIndicators,
          PageRole::IndexTargetChemistry, PageRole::IndexTargetIndicators})
        RepaintIfOpen(OpenPageRegistry[role].open, OpenPageRegistry[role].window);
    RepaintIfOpen(GraphWindowSlot.open, GraphWindowSlot.window);
    // Saved last, so a failed write only brings a warning: the new mode is already in force and on
    // screen.
    SaveUnitSettings();
}
