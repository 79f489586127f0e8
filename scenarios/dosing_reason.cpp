#include "scenarios/dosing_reason.h"

#include "engine/scenario_inputs.h"
#include "engine/units.h"

#include <cstdio>

std::string UnfedDoseReason(const DosingReport& report) {
    // The paths that may end without a feed besides the no-feed path: a curve without an inverse
    // at the target, and carbon dioxide on a water without carbonate.
    if ((report.path == DosingPath::Acid || report.path == DosingPath::Alkali) &&
        !report.targetAlkalinityFound)
        return "the pH prediction curve gives no alkalinity at the target";
    if (report.path == DosingPath::NoCarbonate && report.need == DosingNeed::Acid)
        return "carbon dioxide does not lower the pH of a water without carbonate";
    if (report.path != DosingPath::NoFeed)
        return {};
    if (report.need == DosingNeed::Nothing)
        return "the pH control feeds no chemical";
    const bool acid = report.need == DosingNeed::Acid;
    char change[200];
    if (report.alkalinityChangeKnown) {
        // The alkalinity at the target: the curve's, or that of the carbon an acid leaves the
        // water; without carbonate, that of its hydroxide less its hydrogen ions.
        std::snprintf(change, sizeof change,
                      "its alkalinity would have to %s from %.2f to %.2f mg/L as CaCO3%s",
                      acid ? "fall" : "rise", static_cast<double>(report.entryAlkalinity),
                      static_cast<double>(report.neededAlkalinity),
                      report.carbonate ? " by the pH prediction curve" : "");
    } else {
        std::snprintf(change, sizeof change,
                      "the pH prediction curve puts it at pH %.2f, %s the target",
                      static_cast<double>(report.relationPh), acid ? "above" : "below");
    }
    char lack[160];
    if (acid && ControlFeedsAcid(UnitSettings.acidChoice)) {
        // The control's acid is carbon dioxide, whose carbon shift lowers the pH only from the
        // pH predicted for the water.
        std::snprintf(lack, sizeof lack,
                      "and carbon dioxide lowers the pH only from pH %.2f, the pH predicted for "
                      "it",
                      static_cast<double>(report.predictedPh));
    } else {
        std::snprintf(lack, sizeof lack, "and the pH control feeds none");
    }
    return std::string(change) + ", which takes " + (acid ? "an acid, " : "an alkali, ") + lack;
}
