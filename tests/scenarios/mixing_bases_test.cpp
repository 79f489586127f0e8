// One mix whatever units its waters were typed in: an acid water (pH 2.5, no alkalinity) and a
// pH 8.2 water of 200 mg/L alkalinity as CaCO3, typed in mg/L, ppm and epm, their ions in their
// first units, as CaCO3 or by their equivalent weights, and their alkalinity in each alkalinity
// form, mixed at 10 and 70 % of the acid water by the multi-mix, the blend and the
// percent-temperature blend grid, without and with a pH-control dose, give the water they give
// typed in mg/L with the alkalinity as CaCO3: its pH, D.I.C., M alkalinity, ions in mg/L and
// feeds, within what the float of a typed value holds; and an acid mix's mineral acidity keeps
// its sign in every form. The mg/L mix against a direct computation of its carbon and charge
// balance with the engine's constants.
#include "scenarios/mixing.h"

#include "mixing_fixture.h"
#include "typed_units.h"

#include "engine/dosing.h"
#include "engine/engine.h"
#include "engine/input_conversion.h"
#include "engine/molar_masses.h"
#include "engine/scenario_inputs.h"
#include "engine/temperature_constants.h"
#include "engine/thermo_database.h"
#include "engine/units.h"
#include "platform/testing_dialogs.h"
#include "scenarios/blend.h"
#include "scenarios/blend_grid.h"
#include "scenarios/multi_mix.h"
#include "scenarios/recalc_water.h"
#include "state/graph_settings.h"
#include "state/mix_records.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/selection_flags.h"
#include "state/selection_records.h"
#include "state/water_steps.h"
#include "state/workspace_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A mix of the pair, named by its route, share of the acid water and dose.
struct Entry {
    std::string name;
    float acidPercent;
    bool dosed;
    UnitFreeWater mixed;
    // Mixed at 70 % without a dose, the water holds the acid water's mineral acidity.
    bool Acid() const { return acidPercent == 70 && !dosed; }
};

std::string Share(float percent) {
    return std::to_string(static_cast<int>(percent)) + " %";
}

class MixingBases : public MixingFixture {
protected:
    // The acid water as water one and the first multi-mix source, the pH 8.2 water as water two
    // and the second, typed in `u` and recalculated.
    void Enter(const Units& u) {
        SetUnits(u);
        float acid[IonSlot::Count], alkaline[IonSlot::Count];
        FillTyped(acid, kAcidWater, u, corrected_[0]);
        FillTyped(alkaline, kAlkalineWater, u, corrected_[1]);
        CopyAnalysisValues(StoredWaters[WaterSlot::WaterOne].analysis.values, acid);
        CopyAnalysisValues(StoredWaters[WaterSlot::WaterTwo].analysis.values, alkaline);
        RecalcStoredWater(nullptr, WaterSlot::WaterOne);
        RecalcStoredWater(nullptr, WaterSlot::WaterTwo);
        for (int s = 0; s < 2; ++s) {
            CopyAnalysisValues(MixSourceStore.waters[s].values, s == 0 ? acid : alkaline);
            MixSourceStore.present[s] = 1;
            MixSourceStore.lastSourceIndex = s;
            MixSourceIndex = s;
            ActivateMixSource();
        }
    }
    // Keeps the bicarbonate and carbonate of the waters' recalculation, as the corrected form
    // types them.
    void KeepCorrectedSpecies() {
        for (int w = 0; w < 2; ++w) {
            const float* v = StoredWaters[WaterSlot::WaterOne + w].analysis.values;
            corrected_[w][0] = v[IonSlot::Bicarbonate];
            corrected_[w][1] = v[IonSlot::Carbonate];
        }
    }

    static void Dose(bool dose) {
        PhControlMode = BlendSettings.PhControlMode = dose ? 3 : 0;
        TargetSettings.PhTarget = BlendSettings.PhTarget = 7.5f;
    }
    static UnitFreeWater MultiMix(const Units& u, float acidPercent) {
        MixSourceStore.weightPercent[0] = acidPercent;
        MixSourceStore.weightPercent[1] = 100 - acidPercent;
        MixResultPresent = 0;
        EXPECT_EQ(CalcMultiMix(nullptr), 1);
        return ReadUnitFree(u, MixResult.water.values, MixResult.results, MixResult.acidFeed,
                            MixResult.alkaliFeed);
    }
    // The blend from 10 to 70 % of the acid water: its points at 10 and 70 %.
    static void Blend(const Units& u, UnitFreeWater* at10, UnitFreeWater* at70) {
        BlendSettings.LowPercent = 10;
        BlendSettings.HighPercent = 70;
        ComputedFlags.blendTable = 0;
        EXPECT_EQ(CalcBlend(nullptr), 0);
        for (const int k : {0, 6})
            *(k == 0 ? at10 : at70) =
                ReadUnitFree(u, BlendProfile.waters[k], BlendProfile.results[k],
                             BlendProfile.acidFeed[k], BlendProfile.alkaliFeed[k]);
    }
    // The percent-temperature grid from 10 to 70 % of the acid water, every row at the waters'
    // temperature: its cells at 10 and 70 %.
    static void Grid(const Units& u, UnitFreeWater* at10, UnitFreeWater* at70) {
        BlendRanges.PercentWaterOne = {10.0f, 70.0f, 40.0f};
        BlendRanges.Temperature = {kAcidWater.temperature, kAcidWater.temperature,
                                   kAcidWater.temperature};
        GraphChoice = {0, 1, {10, 0, 0, 0}};
        ComputedFlags.blendGrid[1] = 0;
        CalcBlendGrid(3, nullptr);
        ASSERT_EQ(ComputedFlags.blendGrid[1], 1);
        for (const int cell : {0, 6 * 7}) {
            *(cell == 0 ? at10 : at70) =
                ReadUnitFree(u, GridCellWaters[cell].values, BlendGridResults[1][cell],
                             SingleWaterGrid.acidFeed[cell], SingleWaterGrid.alkaliFeed[cell]);
        }
    }
    // Every mix of the pair in `u`: by route, dose and share.
    std::vector<Entry> AllMixes(const Units& u) {
        Enter(u);
        std::vector<Entry> mixes;
        for (const bool dose : {false, true}) {
            Dose(dose);
            const std::string dosed = dose ? "dosed " : "";
            for (const float percent : {10.0f, 70.0f})
                mixes.push_back({dosed + "multi-mix at " + Share(percent), percent, dose,
                                 MultiMix(u, percent)});
            UnitFreeWater at10{}, at70{};
            Blend(u, &at10, &at70);
            mixes.push_back({dosed + "blend at 10 %", 10, dose, at10});
            mixes.push_back({dosed + "blend at 70 %", 70, dose, at70});
            if (u.grid) {
                Grid(u, &at10, &at70);
                mixes.push_back({dosed + "grid cell at 10 %", 10, dose, at10});
                mixes.push_back({dosed + "grid cell at 70 %", 70, dose, at70});
            }
        }
        return mixes;
    }

    float corrected_[2][2] = {};
};

TEST_F(MixingBases, TheSameWatersMixToOneWaterInEveryUnitAndAlkalinityForm) {
    const std::vector<Entry> reference = AllMixes(kReferenceUnits);
    ASSERT_EQ(reference.size(), 12u);
    KeepCorrectedSpecies();
    // The acid share carries mineral acidity, which the dose turns into alkalinity.
    for (const Entry& r : reference) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.mixed.mAlkalinity < 0, r.Acid());
        EXPECT_EQ(r.mixed.totalAlkalinity < 0, r.Acid());
        if (r.dosed) {
            EXPECT_EQ(r.mixed.ph, 7.5f);
            EXPECT_GT(r.mixed.acidFeed + r.mixed.alkaliFeed, 10.0f);
        }
    }
    for (const Units& u : kOtherUnits) {
        const std::vector<Entry> mixes = AllMixes(u);
        ASSERT_EQ(mixes.size(), u.grid ? 12u : 8u);
        for (const Entry& e : mixes) {
            SCOPED_TRACE(testing::Message() << u.name << ", " << e.name);
            const UnitFreeWater& m = e.mixed;
            const auto same = [&e](const Entry& r) { return r.name == e.name; };
            const UnitFreeWater& r = std::find_if(reference.begin(), reference.end(), same)->mixed;
            // Typed as the bicarbonate and carbonate of its recalculation, the pH 8.2 water is the
            // one typed by its alkalinity to its speciation's tolerance (its M alkalinity and
            // D.I.C. 8 parts in 100,000 apart), and its alkalinity typed is their carbonate
            // alkalinity, 1.5 parts in 10,000 below it: so are its mixes, their alkalinity and the
            // feed that takes it away.
            const bool corrected = u.form == AlkForm::Corrected;
            const double part = corrected ? 5e-4 : 2e-5;
            // The carbon of the acid mix is what the little of its typed alkalinity that its
            // hydrogen ions leave carries: a float step of the alkalinity typed moves it by a few
            // parts in ten thousand.
            const double carbon = e.Acid() ? 5e-4 : part;
            ExpectAgrees(m.ph, r.ph, 0, corrected ? 1e-4 : 2e-5, "pH");
            ExpectAgrees(m.dic, r.dic, carbon, 0, "D.I.C.");
            ExpectAgrees(m.mAlkalinity, r.mAlkalinity, part, 1e-4, "M alkalinity");
            ExpectAgrees(m.totalAlkalinity, r.totalAlkalinity, part, 1e-4, "total alkalinity");
            ExpectAgrees(m.acidFeed, r.acidFeed, part, 1e-4, "acid feed");
            ExpectAgrees(m.alkaliFeed, r.alkaliFeed, part, 1e-4, "alkali feed");
            for (std::size_t i = 0; i < kTypedIonCount; ++i)
                ExpectAgrees(m.ions[i], r.ions[i], corrected ? 2e-4 : 2e-6, 0, "ion");
            EXPECT_EQ(m.totalAlkalinity < 0, e.Acid());
            // The multi-mix shows the alkalinity in the form's M: the acid's mineral acidity
            // below 0 in every form that enters an alkalinity.
            const bool species =
                u.form == AlkForm::BicarbonateCarbonate || u.form == AlkForm::Corrected;
            if (e.acidPercent == 70 && e.name.find("multi-mix") != std::string::npos && !species) {
                ExpectAgrees(m.shownM, r.shownM, 2e-5, 1e-4, "M alkalinity shown");
                EXPECT_EQ(m.shownM < 0, e.Acid());
            }
        }
    }
}

// The pH at which a water holds its alkalinity (eq/L; the charge its ions leave to carbonate,
// hydroxide, hydrogen and bisulfate ions) with its sulfate and carbon (mol/L), by the engine's
// constants at `tempC`, with Davies activity coefficients and no ion pairs. Bisected on 1 .. 13.
double DirectBalancePh(double alkalinity, double sulfate, double carbon, double ionicStrength,
                       double tempC) {
    const double T = tempC + ZeroCelsiusK;
    // The engine's analytic constants of carbonic acid and bisulfate, and its Kw.
    const double k1 = std::pow(10.0, 8.153 - 0.02194 * T - 2382.3 / T);
    const double k2 = std::pow(10.0, 5.388 - 0.02199 * T - 2730.7 / T);
    const double kHso4 = std::pow(10.0, 557.2461 / T - 5.3505 + 0.0183412 * T);
    const double kw = std::pow(10.0, VantHoffLogK(Reaction::Water, T));
    const double a = ComputeWaterProperties(T, tempC).debyeA;
    const double s = std::sqrt(ionicStrength);
    const double g1 = std::pow(10.0, -a * (s / (1 + s) - 0.3 * ionicStrength));
    const double g2 = std::pow(g1, 4.0);
    // The alkalinity less what the water holds at pH ph; it falls as the pH rises.
    auto balance = [&](double ph) {
        const double h = std::pow(10.0, -ph); // activity
        const double hso4 = sulfate * kHso4 * g2 * h / (g1 + kHso4 * g2 * h);
        const double d = 1 + h * g1 / k1 + k2 * g1 / (h * g2); // per HCO3-
        const double hco3 = carbon / d;
        const double co3 = hco3 * k2 * g1 / (h * g2);
        return alkalinity - (hco3 + 2 * co3 + kw / (h * g1) - h / g1 - hso4);
    };
    double lo = 1, hi = 13;
    for (int i = 0; i < 100; ++i) {
        const double mid = 0.5 * (lo + hi);
        (balance(mid) > 0 ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

// The two waters mixed in mg/L against a direct computation: the carbon is the waters' at their
// weights, and the pH the one at which the mix holds their alkalinity at their weights (the
// charge their ions leave to the weak acids, as their recalculation holds it) with that carbon,
// by the engine's constants at 20 C, without the ion pairs that the engine counts (which hold a
// little of the carbonate and of the sulfate from the acid's bisulfate).
TEST_F(MixingBases, TheMixFollowsADirectComputationOfItsCarbonAndChargeBalance) {
    Enter(kReferenceUnits);
    struct Ion {
        int slot;
        double gPerMol;
        int z;
    };
    const Ion ions[] = {
        {IonSlot::Calcium, CalciumGPerMol, 2},    {IonSlot::Magnesium, MagnesiumGPerMol, 2},
        {IonSlot::Sodium, SodiumGPerMol, 1},      {IonSlot::Potassium, PotassiumGPerMol, 1},
        {IonSlot::Chloride, ChlorideGPerMol, -1}, {IonSlot::Sulfate, SulfateGPerMol, -2}};
    struct Share {
        float acidPercent;
        double direct; // pH, as the direct computation gives it
        double near;   // the engine's pH, apart from it by the ion pairs it counts
    };
    for (const Share share : {Share{10, 7.3122, 0.025}, Share{70, 2.9018, 0.012}}) {
        SCOPED_TRACE(testing::Message() << share.acidPercent << " % acid water");
        const UnitFreeWater mix = MultiMix(kReferenceUnits, share.acidPercent);
        const double w[2] = {share.acidPercent / 100.0, 1 - share.acidPercent / 100.0};
        double dic = 0, alkalinity = 0, sulfate = 0, strength = 0.5 * std::pow(10.0, -mix.ph);
        for (int k = 0; k < 2; ++k) {
            const StoredWater& water = StoredWaters[WaterSlot::WaterOne + k];
            dic += w[k] * water.results[ResultSlot::Dic];
            alkalinity += w[k] * water.results[ResultSlot::MAlkalinity] / AlkalinityMgPerEq;
            for (const Ion& ion : ions) {
                const double molar = w[k] * water.analysis.values[ion.slot] / ion.gPerMol / 1000;
                strength += 0.5 * ion.z * ion.z * molar;
                if (ion.slot == IonSlot::Sulfate)
                    sulfate += molar;
            }
        }
        const double ph =
            DirectBalancePh(alkalinity, sulfate, dic / CarbonMgPerMolF, strength, 20.0);
        EXPECT_NEAR(ph, share.direct, 1e-4);
        // The carbon to the float of the alkalinity that carries it (3 parts in 10,000 in the acid
        // mix); the pH 0.020 and 0.010 from the direct one, by the ion pairs it leaves out.
        EXPECT_NEAR(mix.dic, dic, 3e-4 * dic);
        EXPECT_NEAR(mix.ph, ph, share.near);
    }
}

// A water typed with P alkalinity (pH 9.8, M 200 and P 60 as CaCO3) mixed with the acid water: one
// water in the forms that enter its carbonate (the ml N/30 acid and epm forms enter an alkalinity
// alone, which the engine reads as bicarbonate), on the mg/L and epm bases.
TEST_F(MixingBases, AWaterTypedWithPAlkalinityMixesToOneWaterInEveryFormThatEntersIt) {
    struct Typed {
        Units units;
        double m, p; // in the form, read by the engine as M 200 and P 60 as CaCO3
    };
    // Bicarbonate (M - 2 P) 61.0173 / 50.05 and carbonate 2 P 60.0094 / 100.1; the French degree's
    // carbonate read by 10.1, its bicarbonate by 5.005.
    const double hco3 = 80 * BicarbonateGPerMol / CalciumCarbonateGPerEqRounded;
    const double co3 = 120 * CarbonateGPerMol / CalciumCarbonateGPerMolRounded;
    const double frenchP = 60 * FrenchDegreeCaCO3Dose / CalciumCarbonateGPerMolRounded;
    const Typed typed[] = {
        {kReferenceUnits, 200, 60},
        {{"mg/L, bicarbonate and carbonate", BasisMgL, AlkForm::BicarbonateCarbonate,
          IonUnits::First},
         hco3,
         co3},
        {{"mg/L, French degrees", BasisMgL, AlkForm::FrenchDegrees, IonUnits::First},
         8 + 2 * frenchP,
         frenchP},
        {{"mg/L, German degrees", BasisMgL, AlkForm::GermanDegrees, IonUnits::First},
         200 / GermanDegreeCaCO3,
         60 / GermanDegreeCaCO3},
        {{"epm basis, alkalinity as CaCO3", BasisEpm, AlkForm::AsCaCO3, IonUnits::Equivalents},
         200,
         60},
    };
    const WaterInMgL alkaline = {10, 2, 120, 4, 40, 50, 0, 9.8f, 68};
    std::vector<UnitFreeWater> mixes;
    for (const Typed& t : typed) {
        SCOPED_TRACE(t.units.name);
        SetUnits(t.units);
        float acid[IonSlot::Count], water[IonSlot::Count];
        FillTyped(acid, kAcidWater, t.units, nullptr);
        FillTyped(water, alkaline, t.units, nullptr);
        water[IonSlot::MAlkalinity] = static_cast<float>(t.m);
        water[IonSlot::PAlkalinity] = static_cast<float>(t.p);
        EnteredTotalAlkalinity(t.units.form, water[IonSlot::MAlkalinity],
                               water[IonSlot::PAlkalinity], &water[IonSlot::TotalAlkalinity]);
        for (int s = 0; s < 2; ++s) {
            CopyAnalysisValues(MixSourceStore.waters[s].values, s == 0 ? acid : water);
            MixSourceStore.present[s] = 1;
            MixSourceStore.lastSourceIndex = s;
            MixSourceIndex = s;
            ActivateMixSource();
        }
        for (const bool dose : {false, true}) {
            Dose(dose);
            mixes.push_back(MultiMix(t.units, 30));
            const UnitFreeWater& m = mixes.back();
            const UnitFreeWater& r = mixes[dose ? 1 : 0];
            ExpectAgrees(m.ph, r.ph, 0, 2e-5, "pH");
            ExpectAgrees(m.dic, r.dic, 2e-5, 0, "D.I.C.");
            ExpectAgrees(m.mAlkalinity, r.mAlkalinity, 2e-5, 1e-4, "M alkalinity");
            ExpectAgrees(m.totalAlkalinity, r.totalAlkalinity, 2e-5, 1e-4, "total alkalinity");
            ExpectAgrees(m.acidFeed + m.alkaliFeed, r.acidFeed + r.alkaliFeed, 2e-5, 1e-4, "feed");
            for (std::size_t i = 0; i < kTypedIonCount; ++i)
                ExpectAgrees(m.ions[i], r.ions[i], 2e-6, 0, "ion");
        }
    }
}

} // namespace
