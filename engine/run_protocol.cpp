// RunChemistryEngine: the order of the stages of one engine call, and the two conversion helpers
// that every stage uses (ClampToFloat, RoundSmallInt).
#include "engine/engine.h"

#include "engine/alkalinity_balance.h"
#include "engine/carbonate_input.h"
#include "engine/full_pass.h"
#include "engine/input_conversion.h"
#include "engine/results.h"
#include "engine/speciation.h"
#include "engine/temperature_constants.h"
#include "engine/workspace.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <type_traits>

namespace {

// The limits as log10 draws them: log10(m) <= -37 exactly for m below the first and
// log10(m) >= 37 exactly from the second on (log10 rounds to -37 and 37 within some 70 units in
// the last place of 1e-37 and 1e37). Comparing with them gives the limits without a logarithm.
constexpr double kLowLimit = 0x1.1039d428a8bb7p-123;
constexpr double kHighLimit = 0x1.e17b8435768d6p+122;

} // namespace

float ClampToFloat(double x) {
    if (std::isnan(x))
        return NotComputedResult;
    if (x == 0.0)
        return 0.0f;
    const double magnitude = std::fabs(x);
    if (magnitude < kLowLimit)
        return std::copysign(1e-37f, static_cast<float>(x));
    if (magnitude >= kHighLimit)
        return std::copysign(NotComputedResult, static_cast<float>(x));
    return static_cast<float>(x);
}

std::int16_t RoundSmallInt(double x) {
    if (std::isnan(x))
        return 0;
    const double magnitude = std::fabs(x);
    std::int16_t n = 10;
    // 0 below 0.5, 1 below 1.5, ... 9 below 9.5, 10 from 9.5 on.
    for (std::int16_t k = 0; k < 10; ++k) {
        if (magnitude < k + 0.5) {
            n = k;
            break;
        }
    }
    return x < 0 ? static_cast<std::int16_t>(-n) : n;
}

void KeepFinite(float* values, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (!std::isfinite(values[i]))
            values[i] = ClampToFloat(values[i]);
}

namespace {

// Any finite value can be typed or read into an analysis, and a water far outside nature can
// drive a stage to an infinity or a NaN. What a call leaves for its callers is held finite as
// ClampToFloat holds a stored result; finite values stay exactly as computed.
void KeepStoredValuesFinite() {
    KeepFinite(EngineResults.slot, ResultSlot::Count);
    KeepFinite(ConstantsBlock, ConstSlot::Count);
    KeepFinite(WorkingAnalysis.values, IonSlot::Count);
    KeepFinite(&BlendCarbonateState.logK1, sizeof BlendCarbonateState / sizeof(float));
    for (float* side :
         {&CarbonicAcidMgL, &TotalAcidity, &HydrogenIonMgL, &HydroxideMgL, &PreparationAlkalinity,
          &PreparationAcidity, &PreparationCo2Figure, &BlendBalanceResidual, &SavedCarbonicAcid})
        KeepFinite(side, 1);
}

// A run whose speciation did not settle (a water whose dissolved matter leaves its litre no
// water) computed no water: every result it stores is NotComputedResult, which every page,
// printout, copy, graph and model takes as no value, rather than the zeros of the emptied species
// (no carbon beside any alkalinity typed). A preparation pass stores its carbonate state so, and
// the full pass that takes it finds no water either; it leaves nothing to balance.
void StoreNoWater(bool preparationPass) {
    float* w = WorkingAnalysis.values;
    if (preparationPass) {
        for (int slot : IonSlot::DerivedCarbonate)
            w[slot] = NotComputedResult;
        for (int slot :
             {ResultSlot::CarbonateAll, ResultSlot::BicarbonateAll, ResultSlot::MAlkalinity,
              ResultSlot::Carbonate, ResultSlot::PAlkalinity, ResultSlot::EarlyCationSum})
            EngineResults[slot] = NotComputedResult;
        EngineResults[ResultSlot::BalancingAmount] = 0.0f;
        UnitSettings.balancing.anionBalanced = 0;
        UnitSettings.balancing.cationBalanced = 0;
        for (float* v = &BlendCarbonateState.logK1;
             v < &BlendCarbonateState.logK1 + sizeof BlendCarbonateState / sizeof(float); ++v)
            *v = NotComputedResult;
        BlendBalanceResidual = NotComputedResult;
    } else {
        for (int slot = 0; slot < ResultSlot::Count; ++slot)
            if (slot <= ResultSlot::ZincPyrophosphateExcess || slot == ResultSlot::Acidity ||
                slot == ResultSlot::CarbonicAcid)
                EngineResults[slot] = NotComputedResult;
        TotalAcidity = NotComputedResult;
    }
    for (float* side : {&CarbonicAcidMgL, &HydrogenIonMgL, &HydroxideMgL})
        *side = NotComputedResult;
}

} // namespace

SearchResult RunChemistryEngine() {
    // Stage 1.
    UnitSettings.balancing.anionBalanced = 0;
    UnitSettings.balancing.cationBalanced = 0;
    EnsureThermoDatabaseFilled();

    // One call's working set, on the stack, discarded on return. Zeroed except for the log K and K
    // of the reactions: ComputeTemperatureConstants (stage 7) writes every one of them, and no
    // stage reads them before it.
    EngineWorkspace ws;
    static_assert(std::is_trivially_copyable_v<EngineWorkspace> &&
                  std::is_standard_layout_v<EngineWorkspace>);
    constexpr std::size_t reactionsBegin = offsetof(EngineWorkspace, ReactionLogK);
    constexpr std::size_t reactionsEnd =
        offsetof(EngineWorkspace, ReactionK) + sizeof(EngineWorkspace::ReactionK);
    static_assert(reactionsBegin < reactionsEnd);
    auto* bytes = reinterpret_cast<unsigned char*>(&ws);
    std::memset(bytes, 0, reactionsBegin);
    std::memset(bytes + reactionsEnd, 0, sizeof ws - reactionsEnd);
    ws.preparationPass = UnitSettings.balancing.carbonateState < 1;

    LoadEngineInputs(ws);  // stage 2
    ConvertInputUnits(ws); // stage 3
    SetRunTemperature(ws); // stage 4
    SetCarbonateInput(ws); // stage 5
    CarryAmmoniaAsAmmonium(ws);
    ComputeMolalities(ws);                           // stage 6
    ComputeTemperatureConstants(ws);                 // stage 7
    ComputeFirstActivities(ws);                      // stage 8
    PrepareSpeciation(ws);                           // stage 9
    const SearchResult loop = RunSpeciationLoop(ws); // stage 10
    FormAlkalinityAndBalance(ws);                    // stage 11
    // A loop that found no water leaves no values; one at its limit leaves those of its last
    // iteration, which the run goes on with.
    const bool noWater = loop.end == SearchEnd::NoRoot;
    // Stage 12: a preparation pass writes back its carbonate state, ConstantsBlock 4..12, the
    // BlendCarbonateState and side values, sets CarbonateState to 1 and returns.
    if (ws.preparationPass) {
        EndPreparationPass(ws);
        if (noWater)
            StoreNoWater(true);
        KeepStoredValuesFinite();
        return loop;
    }
    // Stage 13: a full pass goes on with saturation levels, indices, solubilities and the final
    //           stores of the ResultVector with conductivity last.
    RunFullPass(ws);
    if (noWater)
        StoreNoWater(false);
    KeepStoredValuesFinite();
    return loop;
}
