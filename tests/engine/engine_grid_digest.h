// A digest of everything the engine leaves for a few hundred varied waters, run one after another
// as a session would (so that what one run keeps for the next is exercised): the benchmark's
// waters and its 7 x 7 grid of pH and temperature, seawater, a brine, acidic and caustic waters at
// five temperatures up to 120 C, and 300 drawn waters of every alkalinity form with the minor
// ions, both conservation modes, blend runs, F and K temperatures and the ppm basis. For each: a
// preparation pass, a full pass and a second full pass, and the preparation stages once more on
// a workspace that shows every species.
#pragma once

#include "engine/engine.h"
#include "engine/speciation.h"
#include "engine/workspace.h"

#include "preparation_fixture.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace grid_digest {

struct GridWater {
    double values[IonSlot::Count] = {};
    std::int16_t form = 1;
    std::int16_t mode = 0;
    std::int16_t blend = 0;
    std::int16_t basis = BasisMgL;
    std::int16_t temperatureUnit = 1; // C
};

inline GridWater Major(double ph, double alkalinity, double ca, double mg, double na, double k,
                       double cl, double so4, double tempC) {
    namespace I = IonSlot;
    GridWater w;
    double* v = w.values;
    v[I::Ph] = ph;
    v[I::TotalAlkalinity] = alkalinity;
    v[I::MAlkalinity] = alkalinity;
    v[I::Calcium] = ca;
    v[I::Magnesium] = mg;
    v[I::Sodium] = na;
    v[I::Potassium] = k;
    v[I::Chloride] = cl;
    v[I::Sulfate] = so4;
    v[I::Temperature] = tempC;
    return w;
}

inline std::vector<GridWater> Waters() {
    namespace I = IonSlot;
    std::vector<GridWater> waters;
    waters.push_back(Major(8.0, 150, 100, 30, 50, 0, 100, 100, 35));
    waters.push_back(Major(8.1, 116, 412, 1290, 10770, 399, 19350, 2710, 25));
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 7; ++j)
            waters.push_back(Major(6.5 + 0.5 * i, 150, 100, 30, 50, 0, 100, 100, 10 + 10 * j));
    for (double t : {5.0, 25.0, 60.0, 90.0, 120.0}) {
        waters.push_back(Major(8.1, 116, 412, 1290, 10770, 399, 19350, 2710, t));
        waters.push_back(Major(7.2, 400, 4000, 6000, 50000, 2000, 90000, 12000, t));
        waters.push_back(Major(3.5, 0, 20, 5, 15, 1, 40, 60, t));
        waters.push_back(Major(11.5, 900, 2, 0.5, 400, 5, 80, 90, t));
    }

    std::uint64_t state = 88172645463325252ull;
    auto uniform = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<double>(state >> 11) / 9007199254740992.0;
    };
    auto between = [&uniform](double a, double b) { return a + (b - a) * uniform(); };
    auto logBetween = [&uniform](double a, double b) { return a * std::pow(b / a, uniform()); };
    const int minor[] = {I::Silica, I::Orthophosphate, I::Fluoride,  I::Ammonia, I::Iron,
                         I::Aluminium, I::Pyrophosphate, I::Boron, I::HydrogenSulfide,
                         I::Nitrate, I::Oxalate, I::Zinc, I::Manganese};
    const double minorMost[] = {150, 20, 5, 10, 5, 2, 10, 5, 3, 50, 10, 5, 1};
    for (int n = 0; n < 300; ++n) {
        const double ph = between(4.0, 11.0);
        const double alkalinity = logBetween(1, 1000);
        const double ca = logBetween(1, 2000);
        const double mg = logBetween(0.5, 2000);
        const double na = logBetween(1, 20000);
        const double k = logBetween(0.1, 500);
        const double cl = logBetween(1, 40000);
        const double so4 = logBetween(1, 5000);
        GridWater w = Major(ph, alkalinity, ca, mg, na, k, cl, so4, between(0, 95));
        double* v = w.values;
        if (n % 5 == 1)
            v[I::Temperature] = waters.back().values[I::Temperature];
        w.form = static_cast<std::int16_t>(1 + n % 7);
        if (w.form == 2 || w.form == 3) {
            v[I::TotalAlkalinity] = 0;
            v[I::MAlkalinity] = logBetween(5, 500);
            v[I::PAlkalinity] = n % 3 ? logBetween(0.1, 50) : 0;
        } else if (w.form == 4) {
            v[I::MAlkalinity] = v[I::TotalAlkalinity] = logBetween(1, 200);
        } else if (w.form == 5) {
            v[I::MAlkalinity] = v[I::TotalAlkalinity] = logBetween(0.05, 10);
        } else if (w.form >= 6) {
            v[I::MAlkalinity] = v[I::TotalAlkalinity] = logBetween(0.5, 50);
        }
        if (w.form == 1 && n % 4 == 0)
            v[I::PAlkalinity] = v[I::MAlkalinity] * between(0, 0.5);
        if (w.form == 3) {
            v[I::Bicarbonate] = logBetween(5, 500);
            v[I::Carbonate] = logBetween(0.1, 20);
        }
        for (int e = 0; e < 13; ++e)
            if (uniform() < 0.4)
                v[minor[e]] = logBetween(minorMost[e] * 1e-3, minorMost[e]);
        if (n % 11 == 3)
            w.mode = 1;
        if (n % 13 == 5)
            w.blend = 1;
        if (n % 17 == 2) {
            w.temperatureUnit = 0;
            v[I::Temperature] = v[I::Temperature] * 1.8 + 32;
        }
        if (n % 19 == 4) {
            w.temperatureUnit = 2;
            v[I::Temperature] += 273.15;
        }
        if (n % 23 == 6)
            w.basis = BasisPpm;
        waters.push_back(w);
    }
    return waters;
}

inline void Load(const GridWater& w) {
    prep::ResetEngineGlobals();
    UnitSettings.choices[UnitField::Temperature] = w.temperatureUnit;
    UnitSettings.alkalinityForm = w.form;
    UnitSettings.carbonConservationMode = w.mode;
    ConcentrationBasis = w.basis;
    float* v = WorkingAnalysis.values;
    for (int i = 0; i < IonSlot::Count; ++i)
        v[i] = static_cast<float>(w.values[i]);
    v[IonSlot::RunBasis] = static_cast<float>(w.basis);
    v[IonSlot::RunCorrectedCarbonate] = w.form == 3 ? 1.0f : 0.0f;
    v[IonSlot::RunAlkalinityForm] = static_cast<float>(w.form);
}

struct Digest {
    std::uint64_t h = 14695981039346656037ull;
    void Mix(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            h ^= p[i];
            h *= 1099511628211ull;
        }
    }
};

// Everything a run leaves in the engine's records.
inline void MixRecords(Digest& d) {
    d.Mix(&EngineResults, sizeof EngineResults);
    d.Mix(ConstantsBlock, sizeof ConstantsBlock);
    d.Mix(&BlendCarbonateState, sizeof BlendCarbonateState);
    for (float x : {CarbonicAcidMgL, TotalAcidity, HydrogenIonMgL, HydroxideMgL,
                    PreparationAlkalinity, PreparationAcidity, PreparationCo2Figure,
                    BlendBalanceResidual, SavedCarbonicAcid})
        d.Mix(&x, sizeof x);
    d.Mix(WorkingAnalysis.values, sizeof WorkingAnalysis.values);
    d.Mix(&MineralSideBlock, sizeof MineralSideBlock);
    d.Mix(OxalateSpecies, sizeof OxalateSpecies);
    d.Mix(&OxalateTotal, sizeof OxalateTotal);
    d.Mix(BaseWaterCopy, sizeof BaseWaterCopy);
    const BalancingBlock& b = UnitSettings.balancing;
    for (std::int16_t x : {b.cationBalanced, b.anionBalanced, b.carbonateState})
        d.Mix(&x, sizeof x);
    d.Mix(&LastSpeciationLoop.iterations, sizeof LastSpeciationLoop.iterations);
}

// One digest per block of `block` waters, in order.
// From a fresh session: the reaction table as filled at start, the species with molality
// forgotten, and the records that only some runs write (the mineral side block, the oxalate
// species, the side values of the full pass) cleared; each water then starts from the
// program-start globals of prep::ResetEngineGlobals.
inline std::vector<std::uint64_t> BlockDigests(int block) {
    ForgetSpeciesWithMolality();
    FillThermoDatabase();
    ThermoDatabaseFilled = ThermoDatabaseFilledMark;
    std::memset(&MineralSideBlock, 0, sizeof MineralSideBlock);
    std::memset(OxalateSpecies, 0, sizeof OxalateSpecies);
    OxalateTotal = 0.0;
    for (float* side : {&CarbonicAcidMgL, &TotalAcidity, &HydrogenIonMgL, &HydroxideMgL,
                        &PreparationAlkalinity, &PreparationAcidity, &PreparationCo2Figure})
        *side = 0.0f;
    std::vector<std::uint64_t> digests;
    const std::vector<GridWater> waters = Waters();
    Digest d;
    for (std::size_t k = 0; k < waters.size(); ++k) {
        const GridWater& w = waters[k];
        Load(w);
        UnitSettings.balancing.carbonateState = 0;
        BlendMixingRun = w.blend;
        // The ends are not read: the digest holds what every run of the grid leaves, settled or
        // not.
        static_cast<void>(RunChemistryEngine());
        MixRecords(d);
        static_cast<void>(RunChemistryEngine());
        MixRecords(d);
        static_cast<void>(RunChemistryEngine());
        MixRecords(d);

        Load(w);
        UnitSettings.balancing.carbonateState = 0;
        BlendMixingRun = w.blend;
        const auto ws = prep::RunThrough(11);
        d.Mix(ws->species, sizeof ws->species);
        d.Mix(ws->ReactionLogK, sizeof ws->ReactionLogK);
        d.Mix(ws->ReactionK, sizeof ws->ReactionK);
        for (double x : {ws->IonicStrength, ws->SqrtIonicStrength, ws->MolalSum,
                         ws->WaterActivity, ws->LogWaterActivity, ws->K1Cond, ws->K2Cond,
                         ws->KwCond, ws->DebyeA, ws->DebyeB, ws->Density, ws->KwT,
                         ws->CationSum, ws->AnionSum, ws->DissolvedSolidsMgL})
            d.Mix(&x, sizeof x);
        BlendMixingRun = 0;
        if ((k + 1) % block == 0 || k + 1 == waters.size()) {
            digests.push_back(d.h);
            d = Digest{};
        }
    }
    return digests;
}

} // namespace grid_digest
