// One dosed water whatever units it was typed in: a pH 8.2 water of 200 mg/L alkalinity as CaCO3
// and an acid water of pH 2.5, typed as the source water in mg/L, ppm and epm, their ions in their
// first units, as CaCO3 or by their equivalent weights, and their alkalinity in each alkalinity
// form, and brought to one pH by every route that doses a water (the pH target, a point of the pH
// and of the temperature profile, a cell of the 3D grid, the D.I.C. and index targets at the pH
// they found): fed acid (down to where the water keeps its carbon), fed alkali, left at its own pH,
// and not fed by a control that cannot move it there. Each is the water typed in mg/L with the
// alkalinity as CaCO3 gives: its pH, D.I.C., M alkalinity, feeds and ions in mg/L, within what the
// float of a typed value holds. The mg/L water dosed to pH 7.5 against the dosing relation read
// by hand.
#include "typed_units.h"

#include "engine/dosing.h"
#include "engine/ph_prediction.h"
#include "engine/scenario_inputs.h"
#include "platform/testing_dialogs.h"
#include "products/product_selection.h"
#include "scenarios/profiles.h"
#include "scenarios/recalc_water.h"
#include "scenarios/target_drivers.h"
#include "scenarios/target_searches.h"
#include "scenarios/water_grid.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "state/target_feeds.h"
#include "state/water_steps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The pH control's chemicals.
struct Chemicals {
    const char* name;
    int acid, alkali;
};
const Chemicals kSulfuricAndCaustic = {"sulfuric acid, caustic soda", AcidKind::Sulfuric,
                                       AlkaliKind::CausticSoda};
const Chemicals kChemicals[] = {
    kSulfuricAndCaustic,
    {"hydrochloric acid, lime", AcidKind::Hydrochloric, AlkaliKind::Lime},
};

// A pH the routes bring a water to, and the pH control mode that brings it there.
struct Aim {
    const char* name;
    float ph;
    std::int16_t control; // PhControlMode
    bool unreached;       // the control cannot move the water there: the pH target says so
    // The grid reaches pHs at which no water can be (its M alkalinity and other anions beyond its
    // cations): those cells read N/A, and the grid says so in one box, naming the cations `carry`.
    bool noWaterCells = false;
    const char* carry = "";
    // Fed nothing, no water can be at the pH: the profiles' points read N/A too, each profile
    // saying so in one box.
    bool noWater = false;
};
// The pH 8.2 water fed nothing at pH 11 from 118 F: its M alkalinity (its hydroxide's, 274 mg/L as
// CaCO3) beside its chloride and sulfate (109: 40 / 35.453 + 50 / 48.031 meq/L) passes its cations
// (304: 60 / 20.04 + 15 / 12.156 + 40 / 22.99 + 4 / 39.10 meq/L) and the 5 its analysis leaves out
// of its own alkalinity of 200 and those anions.
const Aim kAlkalineAims[] = {
    {"acid to pH 7.5", 7.5f, 3, false},
    {"acid to pH 4.0, the water keeping its carbon", 4.0f, 3, false},
    {"alkali to pH 9.0", 9.0f, 3, false},
    {"its own pH", kAlkalineWater.ph, 3, false},
    {"pH 9.0 under an acid-only control", 9.0f, 1, true, true,
     "more than its cations carry (309 mg/L as CaCO3)"},
};
// The acid water's sulfate and chloride (341 mg/L as CaCO3) are carried by its calcium, magnesium,
// sodium and potassium (107) and its hydrogen ions at pH 2.5, which a water at pH 7 or above has
// no more: fed nothing, no water is so there.
const Aim kAcidAims[] = {
    {"alkali to pH 7.5", 7.5f, 3, false},
    {"acid to pH 2.0", 2.0f, 3, false},
    {"its own pH", kAcidWater.ph, 3, false},
    {"pH 7.5 under an acid-only control", 7.5f, 1, true, true, "more than its cations carry (",
     true},
};

// A typed water and what it is brought to. A water without carbonate is searched for its targets
// with the carbon its alkali brings: with lime.
struct Case {
    const char* name;
    const WaterInMgL* water;
    const Aim* aims;
    std::size_t aimCount;
    bool withoutCarbonate;
};
const Case kCases[] = {
    {"pH 8.2 water", &kAlkalineWater, kAlkalineAims, std::size(kAlkalineAims), false},
    {"acid water", &kAcidWater, kAcidAims, std::size(kAcidAims), true},
};

// A computed water, named by its water, chemicals, aim and route.
struct Entry {
    std::string name;
    UnitFreeWater water;
};

class DosedBases : public ::testing::Test {
protected:
    void SetUp() override {
        TestingResetDialogDriver();
        TestingInstallDialogDriver();
        ResetUnitSettings();
        FillUnitFactorTable();
        SetScenarioStartValues(0); // F
        ClearProfileRecords();
        TargetFeeds = {};
        std::memset(StoredWaters, 0, sizeof StoredWaters);
        SlotFlags = {};
        ProductSelected = MetalSelected = 0;
        AnyProductSelected = AnyMetalSelected = 0;
        ProductsApplied = 0;
        PhProductChanged = 0;
        UnitSettings.balancing.anionBalanceIon = 0;  // sulfate
        UnitSettings.balancing.cationBalanceIon = 0; // sodium
        UnitSettings.carbonConservationMode = 0;
        PhPredictionMethod = 0;
        SystemSpec.ResidenceTime = 0;
    }
    void TearDown() override { TestingResetDialogDriver(); }

    // The water typed in `u` as the source water and recalculated, as the input form's OK leaves
    // it (with its translated pH-alkalinity relation); the corrected form typed with `corrected`.
    static void Enter(const WaterInMgL& w, const Units& u, const float* corrected) {
        SetUnits(u);
        float v[IonSlot::Count];
        FillTyped(v, w, u, corrected);
        ActiveWaterSlot = WaterSlot::Source;
        SetBaseWater(v);
        CopyAnalysisValues(StoredWaters[WaterSlot::Source].analysis.values, v);
        TranslatedPhRelation(PhAlkRelation, v[IonSlot::Ph], v[IonSlot::TotalAlkalinity]);
        RecalcWater(0, RecalcFull, nullptr);
    }
    static void Choose(const Chemicals& c) {
        UnitSettings.acidChoice = static_cast<std::int16_t>(c.acid);
        UnitSettings.alkaliChoice = static_cast<std::int16_t>(c.alkali);
    }

    // The ranges put the second point of each profile and the grid's cell (1, 1) at pH ph and the
    // water's temperature; the pH target is ph at that temperature.
    static void AimAt(float ph, float t) {
        ProfileRanges.Ph = {ph - 0.5f, ph + 2.5f, ph};
        ProfileRanges.Temperature = {t - 10, t + 50, t};
        TargetSettings.TargetPh = ph;
    }
    // The pH target; one box where the control cannot reach it, none elsewhere.
    static UnitFreeWater PhTarget(const Units& u, bool unreached) {
        const std::size_t before = TestingMessageBoxesShown().size();
        if (unreached)
            TestingAnswerNextMessageBoxWith([](const TestingMessageBox& box) {
                EXPECT_NE(box.text.find("cannot be reached"), std::string::npos) << box.text;
                return IDOK;
            });
        ComputedFlags.phTarget = 0;
        CalcAtTargetPh();
        EXPECT_EQ(TestingMessageBoxesShown().size(), before + (unreached ? 1 : 0));
        return ReadUnitFree(u, PhTargetResult.water.values, PhTargetResult.results,
                            TargetFeeds.acid[0], TargetFeeds.alkali[0]);
    }
    static UnitFreeWater ProfilePoint(const Units& u, bool ph, bool noWater) {
        ComputedFlags.phProfile = ComputedFlags.tempProfile = 0;
        // No window shows the profile: the run keeps its box for one.
        const std::size_t before = TestingMessageBoxesShown().size();
        ph ? CalcPhProfile(nullptr) : CalcTempProfile(nullptr);
        EXPECT_EQ(TestingMessageBoxesShown().size(), before);
        const std::string box = ProfileBoxText(ph ? 2 : 1);
        EXPECT_EQ(box.find("without a feed either: its values read N/A.") != std::string::npos,
                  noWater)
            << box;
        const ProfileTableRecord& t = ph ? PhProfile : TempProfile;
        return ReadUnitFree(u, t.waters[1], t.results[1], t.acidFeed[1], t.alkaliFeed[1]);
    }
    static UnitFreeWater GridCell(const Units& u, const Aim& a) {
        ComputedFlags.waterGrid = 0;
        const std::size_t before = TestingMessageBoxesShown().size();
        const bool noWaterCells = a.noWaterCells;
        if (noWaterCells)
            TestingAnswerNextMessageBoxWith([&a](const TestingMessageBox& box) {
                EXPECT_NE(box.text.find(a.carry), std::string::npos) << box.text;
                return IDOK;
            });
        CalcWaterGrid(0, nullptr);
        EXPECT_EQ(TestingMessageBoxesShown().size(), before + (noWaterCells ? 1 : 0));
        const int cell = 1 * 7 + 1;
        return ReadUnitFree(u, GridCellWaters[cell].values, SingleWaterGrid.results[cell],
                            SingleWaterGrid.acidFeed[cell], SingleWaterGrid.alkaliFeed[cell]);
    }
    // The searched targets, met, at the pH they found.
    static UnitFreeWater DicTarget(const Units& u, float dic) {
        TargetSettings.DicTarget = dic;
        ComputedFlags.dicTarget = 0;
        const SearchedTargetRun run = RunAtTargetDic();
        EXPECT_EQ(run.result, 0);
        EXPECT_EQ(run.search.end, SearchEnd::Converged);
        return ReadUnitFree(u, DicTargetResult.water.values, DicTargetResult.results,
                            TargetFeeds.acid[1], TargetFeeds.alkali[1]);
    }
    static UnitFreeWater LangelierTarget(const Units& u, float index) {
        TargetSettings.IndexKind = 0;
        TargetSettings.IndexTarget = index;
        ComputedFlags.indexTarget = 0;
        const SearchedTargetRun run = RunAtTargetIndex();
        EXPECT_EQ(run.result, 0);
        EXPECT_EQ(run.search.end, SearchEnd::Converged);
        return ReadUnitFree(u, IndexTargetResult.water.values, IndexTargetResult.results,
                            TargetFeeds.acid[2], TargetFeeds.alkali[2]);
    }

    // Every dosed water of a case typed in `u`, by chemicals, aim and route.
    std::vector<Entry> AllDosed(const Case& k, const Units& u) {
        Enter(*k.water, u, corrected_);
        const float t = k.water->temperature;
        std::vector<Entry> dosed;
        for (const Chemicals& c : kChemicals) {
            Choose(c);
            for (std::size_t i = 0; i < k.aimCount; ++i) {
                const Aim& a = k.aims[i];
                PhControlMode = a.control;
                AimAt(a.ph, t);
                const std::string name = std::string(c.name) + ", " + a.name + ", ";
                dosed.push_back({name + "pH target", PhTarget(u, a.unreached)});
                dosed.push_back({name + "pH profile", ProfilePoint(u, true, a.noWater)});
                dosed.push_back({name + "temperature profile", ProfilePoint(u, false, a.noWater)});
                if (u.grid)
                    dosed.push_back({name + "grid cell", GridCell(u, a)});
            }
            if (k.withoutCarbonate && c.alkali != AlkaliKind::Lime)
                continue;
            PhControlMode = 3;
            AimAt(k.water->ph, t);
            for (const int dic : {40, 60})
                dosed.push_back({std::string(c.name) + ", D.I.C. target " + std::to_string(dic),
                                 DicTarget(u, static_cast<float>(dic))});
            dosed.push_back({std::string(c.name) + ", Langelier target 0", LangelierTarget(u, 0)});
        }
        return dosed;
    }
    // Keeps the bicarbonate and carbonate of the water's recalculation, as the corrected form
    // types them.
    void KeepCorrectedSpecies() {
        const float* v = StoredWaters[WaterSlot::Source].analysis.values;
        corrected_[0] = v[IonSlot::Bicarbonate];
        corrected_[1] = v[IonSlot::Carbonate];
    }

    float corrected_[2] = {};
};

const UnitFreeWater& Named(const std::vector<Entry>& entries, const std::string& name) {
    const auto same = [&name](const Entry& e) { return e.name == name; };
    const auto found = std::find_if(entries.begin(), entries.end(), same);
    if (found != entries.end())
        return found->water;
    ADD_FAILURE() << "no reference for " << name;
    static const UnitFreeWater none{};
    return none;
}

TEST_F(DosedBases, EveryDosedRouteGivesOneWaterInEveryUnitAndAlkalinityForm) {
    for (const Case& k : kCases) {
        const std::vector<Entry> reference = AllDosed(k, kReferenceUnits);
        KeepCorrectedSpecies();
        for (const Entry& r : reference) {
            SCOPED_TRACE(testing::Message() << k.name << ", " << r.name);
            const bool fed = r.water.acidFeed + r.water.alkaliFeed > 0;
            const bool unfed = r.name.find("own pH") != std::string::npos ||
                               r.name.find("-only control") != std::string::npos;
            EXPECT_NE(fed, unfed);
        }
        for (const Units& u : kOtherUnits) {
            const std::vector<Entry> dosed = AllDosed(k, u);
            // The grid cells only for the units that reach the engine differently.
            EXPECT_EQ(dosed.size(),
                      reference.size() - (u.grid ? 0 : std::size(kChemicals) * k.aimCount));
            for (const Entry& e : dosed) {
                SCOPED_TRACE(testing::Message() << k.name << ", " << u.name << ", " << e.name);
                const UnitFreeWater& m = e.water;
                const UnitFreeWater& r = Named(reference, e.name);
                // Typed as the bicarbonate and carbonate of its recalculation, the pH 8.2 water is
                // the one typed by its alkalinity to its speciation's tolerance (its M alkalinity
                // and D.I.C. 8 parts in 100,000 apart); a searched target meets that water within
                // its tolerance at the least feed to the step in which a feed is shown (0.01
                // mg/L), which the two waters' edges of the tolerance may straddle.
                const bool corrected = u.form == AlkForm::Corrected;
                const bool searched = e.name.find(" target ") != std::string::npos;
                const double part = corrected ? (searched ? 1e-3 : 5e-4) : 2e-5;
                ExpectAgrees(m.ph, r.ph, 0, corrected ? 1e-4 : 2e-5, "pH");
                ExpectAgrees(m.dic, r.dic, part, 1e-5, "D.I.C.");
                ExpectAgrees(m.mAlkalinity, r.mAlkalinity, part, 1e-4, "M alkalinity");
                ExpectAgrees(m.acidFeed, r.acidFeed, part, 1e-4, "acid feed");
                ExpectAgrees(m.alkaliFeed, r.alkaliFeed, part, 1e-4, "alkali feed");
                for (std::size_t i = 0; i < kTypedIonCount; ++i)
                    ExpectAgrees(m.ions[i], r.ions[i], corrected ? (searched ? 1e-3 : 2e-4) : 2e-6,
                                 0, "ion");
            }
        }
    }
}

// The pH 8.2 water in mg/L dosed to pH 7.5 by the pH target, against the default curve read by
// hand: the alkalinity at pH 7.5 is 10^((7.5 - 4.5) / 1.43) = 125.28 mg/L as CaCO3, and the feed
// the alkalinity the water shows at its own pH less that, times the acid's factor, bringing 0.96
// mg/L of sulfate per mg/L as CaCO3 (98 % sulfuric acid) or 35.453 / 50.005 of chloride (35 %
// hydrochloric acid, 2.0832772 mg/L of it per mg/L as CaCO3). The water shows an M alkalinity of
// 125.2 and a D.I.C. of 32.0 mg/L as C.
TEST_F(DosedBases, TheMgLWaterDosedToPh75FollowsTheDefaultCurve) {
    Enter(kAlkalineWater, kReferenceUnits, nullptr);
    const float own = StoredWaters[WaterSlot::Source].results[ResultSlot::MAlkalinity];
    const double curve = std::pow(10.0, (7.5 - 4.5) / 1.43);
    PhControlMode = 3;
    AimAt(7.5f, kAlkalineWater.temperature);
    struct Fed {
        Chemicals chemicals;
        double factor;
        int slot;
        double ionPerCaCO3;
    };
    const Fed fed[] = {
        {kSulfuricAndCaustic, 1.0, IonSlot::Sulfate, 0.96},
        {kChemicals[1], 2.0832772, IonSlot::Chloride, 35.453 / 50.005},
    };
    for (const Fed& f : fed) {
        SCOPED_TRACE(f.chemicals.name);
        Choose(f.chemicals);
        const UnitFreeWater w = PhTarget(kReferenceUnits, false);
        EXPECT_NEAR(w.mAlkalinity, 125.2f, 0.05f);
        EXPECT_NEAR(w.dic, 32.0f, 0.05f);
        EXPECT_NEAR(w.mAlkalinity, curve, 1e-3 * curve);
        const double x = own - curve;
        EXPECT_NEAR(w.acidFeed, x * f.factor, 1e-5 * x * f.factor);
        EXPECT_EQ(w.alkaliFeed, 0.0f);
        EXPECT_NEAR(PhTargetResult.water.values[f.slot], BaseAnalysis[f.slot] + f.ionPerCaCO3 * x,
                    1e-5 * x);
    }
}

} // namespace
