// The waters of the engine regression test and the snapshot of what one recalculation (a
// preparation pass, then a full pass) leaves in the engine's records. The test compares the
// snapshot bit for bit with values recorded from the engine, so that work on the engine's speed
// cannot change a result.
#pragma once

#include "engine/speciation.h"

#include "preparation_fixture.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <utility>

namespace regression {

struct Case {
    const char* name;
    double ph, tempC;
    std::int16_t alkalinityForm; // AlkForm 1..7
    // Slots 13 and 14: M and P alkalinity, or bicarbonate and carbonate for forms 2 and 3, in
    // the form's unit; M is also the total alkalinity of slot 1 for every other form.
    double m, p;
    double calcium, magnesium, sodium, potassium, chloride, sulfate;
    // Further analysis slots (IonSlot, value in mg/L).
    std::initializer_list<std::pair<int, double>> extra = {};
    std::int16_t conservationMode = 0;
    std::int16_t blendMixingRun = 0;
};

namespace I = IonSlot;

// Name, pH, C, form, M (or HCO3), P (or CO3), Ca, Mg, Na, K, Cl, SO4 in mg/L, further slots,
// carbon conservation mode, blend run flag.
// clang-format off
inline const Case kCases[] = {
    {"cooling water 35 C", 8.0, 35.0, 1, 150, 0, 100, 30, 50, 0, 100, 100},
    {"cooling water 5 C", 8.0, 5.0, 1, 150, 0, 100, 30, 50, 0, 100, 100},
    {"cooling water 60 C", 8.0, 60.0, 1, 150, 0, 100, 30, 50, 0, 100, 100},
    {"cooling water 90 C", 8.0, 90.0, 1, 150, 0, 100, 30, 50, 0, 100, 100},
    {"seawater 25 C", 8.1, 25.0, 1, 116, 0, 412, 1290, 10770, 399, 19350, 2710},
    {"seawater 60 C", 8.1, 60.0, 1, 116, 0, 412, 1290, 10770, 399, 19350, 2710},
    {"soft water", 6.8, 15.0, 1, 12, 0, 6, 1.5, 4, 0.5, 7, 5},
    {"hard water", 7.4, 25.0, 1, 320, 0, 240, 60, 40, 3, 150, 280},
    {"alkaline water with P alkalinity", 9.6, 40.0, 1, 220, 60, 40, 10, 150, 5, 80, 90},
    {"acidic water", 4.8, 25.0, 1, 2, 0, 20, 5, 15, 1, 40, 60},
    {"bicarbonate and carbonate", 8.6, 30.0, 2, 180, 12, 90, 25, 60, 4, 110, 95},
    {"corrected carbonate", 8.3, 45.0, 3, 160, 6, 90, 25, 60, 4, 110, 95,
     {{I::Bicarbonate, 190.0}, {I::Carbonate, 6.0}}},
    {"alkalinity in mL N/30 acid", 7.9, 25.0, 4, 60, 0, 90, 25, 60, 4, 110, 95},
    {"alkalinity in epm", 7.9, 60.0, 5, 3, 0, 90, 25, 60, 4, 110, 95},
    {"alkalinity in French degrees", 8.2, 25.0, 6, 15, 0, 90, 25, 60, 4, 110, 95},
    {"alkalinity in German degrees", 8.2, 90.0, 7, 8, 0, 90, 25, 60, 4, 110, 95},
    {"zinc and phosphates", 7.6, 40.0, 1, 120, 0, 80, 20, 60, 3, 90, 80,
     {{I::Orthophosphate, 5.0}, {I::Pyrophosphate, 2.0}, {I::Zinc, 2.0}, {I::Fluoride, 1.0},
      {I::Silica, 30.0}}},
    {"iron, aluminium and oxalate", 7.2, 25.0, 1, 100, 0, 60, 15, 40, 2, 70, 60,
     {{I::Iron, 0.5}, {I::Aluminium, 0.2}, {I::Oxalate, 3.0}, {I::Ammonia, 1.5},
      {I::Nitrate, 8.0}, {I::Boron, 0.4}, {I::HydrogenSulfide, 0.3}, {I::Manganese, 0.1}}},
    {"everything at 60 C", 8.4, 60.0, 1, 200, 10, 150, 40, 120, 6, 200, 180,
     {{I::Orthophosphate, 8.0}, {I::Pyrophosphate, 4.0}, {I::Zinc, 1.0}, {I::Iron, 0.3},
      {I::Oxalate, 1.0}, {I::Silica, 60.0}, {I::Fluoride, 0.8}}},
    {"keeping alkalinity", 7.8, 50.0, 1, 140, 0, 90, 25, 60, 4, 110, 95, {}, 1},
    {"blend mixing run", 7.5, 30.0, 1, 140, 0, 90, 25, 60, 4, 110, 95, {}, 0, 1},
    {"empty water", 7.0, 25.0, 1, 0, 0, 0, 0, 0, 0, 0, 0},
};
// clang-format on

// The floats of the full pass compared one by one: ResultVector, ConstantsBlock, the blend
// carbonate state and the side values.
constexpr int FloatCount = 80 + 13 + 9 + 8;

struct Snapshot {
    float values[FloatCount];
    // FNV-1a over the bits of everything else the two passes leave: the preparation pass's
    // ResultVector and working analysis, the full pass's working analysis, the mineral side
    // block, the oxalate species and total, the base water copy, the state flags and the
    // speciation loop's iteration counts.
    std::uint64_t digest;
};

inline void Mix(std::uint64_t& h, const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
}

inline void LoadCase(const Case& c) {
    prep::ResetEngineGlobals();
    UnitSettings.alkalinityForm = c.alkalinityForm;
    UnitSettings.carbonConservationMode = c.conservationMode;
    float* v = WorkingAnalysis.values;
    v[I::Ph] = static_cast<float>(c.ph);
    const bool species = c.alkalinityForm == 2 || c.alkalinityForm == 3;
    v[I::TotalAlkalinity] = species ? 0.0f : static_cast<float>(c.m);
    v[I::MAlkalinity] = static_cast<float>(c.m);
    v[I::PAlkalinity] = static_cast<float>(c.p);
    v[I::Calcium] = static_cast<float>(c.calcium);
    v[I::Magnesium] = static_cast<float>(c.magnesium);
    v[I::Sodium] = static_cast<float>(c.sodium);
    v[I::Potassium] = static_cast<float>(c.potassium);
    v[I::Chloride] = static_cast<float>(c.chloride);
    v[I::Sulfate] = static_cast<float>(c.sulfate);
    v[I::Temperature] = static_cast<float>(c.tempC);
    v[I::RunBasis] = static_cast<float>(BasisMgL);
    v[I::RunCorrectedCarbonate] = c.alkalinityForm == 3 ? 1.0f : 0.0f;
    v[I::RunAlkalinityForm] = static_cast<float>(c.alkalinityForm);
    for (const auto& [slot, value] : c.extra)
        v[slot] = static_cast<float>(value);
}

// Runs the case as the recalculation does and takes the snapshot.
inline Snapshot Run(const Case& c) {
    LoadCase(c);
    std::uint64_t h = 14695981039346656037ull;
    UnitSettings.balancing.carbonateState = 0;
    BlendMixingRun = c.blendMixingRun;
    // The ends are not read: the hash holds what the runs leave, settled or not, the loop's
    // iterations with it.
    static_cast<void>(RunChemistryEngine());
    Mix(h, &EngineResults, sizeof EngineResults);
    Mix(h, &WorkingAnalysis.values, sizeof WorkingAnalysis.values);
    Mix(h, &UnitSettings.balancing.carbonateState, sizeof UnitSettings.balancing.carbonateState);
    Mix(h, &LastSpeciationLoop.iterations, sizeof LastSpeciationLoop.iterations);
    static_cast<void>(RunChemistryEngine());
    Mix(h, &WorkingAnalysis.values, sizeof WorkingAnalysis.values);
    Mix(h, &MineralSideBlock, sizeof MineralSideBlock);
    Mix(h, &OxalateSpecies, sizeof OxalateSpecies);
    Mix(h, &OxalateTotal, sizeof OxalateTotal);
    Mix(h, &BaseWaterCopy, sizeof BaseWaterCopy);
    Mix(h, &UnitSettings.balancing.cationBalanced, sizeof UnitSettings.balancing.cationBalanced);
    Mix(h, &UnitSettings.balancing.anionBalanced, sizeof UnitSettings.balancing.anionBalanced);
    Mix(h, &UnitSettings.balancing.carbonateState, sizeof UnitSettings.balancing.carbonateState);
    Mix(h, &LastSpeciationLoop.iterations, sizeof LastSpeciationLoop.iterations);
    BlendMixingRun = 0;

    Snapshot s{};
    float* out = s.values;
    for (float f : EngineResults.slot)
        *out++ = f;
    for (float f : ConstantsBlock)
        *out++ = f;
    float blend[9];
    std::memcpy(blend, &BlendCarbonateState, sizeof blend);
    for (float f : blend)
        *out++ = f;
    for (float f :
         {CarbonicAcidMgL, TotalAcidity, HydrogenIonMgL, HydroxideMgL, PreparationAlkalinity,
          PreparationAcidity, PreparationCo2Figure, BlendBalanceResidual})
        *out++ = f;
    s.digest = h;
    return s;
}

} // namespace regression
