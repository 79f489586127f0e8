// The full pass of an engine run (stage 13): its stages in order, and what it takes from the
// carbonate input before the first of them.
#include "engine/full_pass.h"

#include "engine/engine.h"
#include "engine/workspace.h"

#include <cmath>
#include <limits>

void BeginFullPass(EngineWorkspace& ws) {
    // The water activity of the run, as 10^(log aw).
    ConstantsBlock[ConstSlot::WaterActivity] = ClampToFloat(std::pow(10.0, ws.LogWaterActivity));

    // Alk = 2 m(CO3) + m(HCO3), the molalities of the carbonate input's totals.
    const double mf = ws.MolalFactor;
    ws.fullPass.carbonateAlkalinity =
        2.0 * (ws.species[Species::CO3].total * mf / SpeciesWeight[Species::CO3]) +
        ws.species[Species::HCO3].total * mf / SpeciesWeight[Species::HCO3];
}

float PlainFloat(double x) {
    if (!std::isfinite(x) || std::fabs(x) > std::numeric_limits<float>::max())
        return ClampToFloat(x);
    return static_cast<float>(x);
}

void RunFullPass(EngineWorkspace& ws) {
    BeginFullPass(ws);
    ComputeSaturationLevels(ws);
    ComputeIndices(ws);
    ComputeSolubilities(ws);
    ComputeConductivity(ws);
    StoreFullPassResults(ws);
}
