// Every water a route shows holds its charge: its M alkalinity and its other anions (chloride,
// sulfate and the rest its M alkalinity does not count) within 2 % of its cations, its own and its
// feed's (or, where the source's analysis leaves out more of them, within what it leaves out),
// counted here from the ions the route shows by their equivalent weights; and a fed water is the
// water its feed makes, its M alkalinity the water's own and the feed's alkalinity, at any
// evaluation temperature. A table of waters (a sea water, a water of M alkalinity 400, a cooling
// water, a water without ions, a soft, a hard and a saline water), "Translate Source pH" with
// sulfuric acid and caustic soda, varied from pH 10 to 14 (the pH profile and the single-water
// grid) and taken to the pH targets 10 to 14, evaluated at 25, 60 and 110 C in the carbon modes 0
// to 3: every point, cell and target water that shows values holds; each one that reads N/A is
// counted in the run's box, the first of them named, and is no water without a feed either. A
// brine, a water of calcium, magnesium and sulfate and the water without ions varied from pH 4 to
// 14 under both prediction methods, and the blend 3D grids of the brine and that water, hold the
// same.
#include "target_fixture.h"

#include "scenarios/blend.h"
#include "scenarios/blend_grid.h"
#include "scenarios/profiles.h"
#include "scenarios/water_grid.h"
#include "state/graph_settings.h"
#include "state/input_state.h"
#include "support/direct_grid_cell.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace {

constexpr std::int16_t kTranslated = 3; // "Translate Source pH"

struct TableWater {
    const char* name;
    MajorIons water;
};
const TableWater kWaters[] = {
    // Its cations (605.4 meq/L) carry its chloride and sulfate (602.2) and its alkalinity (2.3).
    {"a sea water", {8.1f, 116, 412, 1290, 10770, 399, 19350, 2710, 2, 25}},
    {"a water of M alkalinity 400", {8.2f, 400, 40, 10, 200, 5, 60, 40, 10, 25}},
    {"a cooling water", {8.3f, 250, 200, 60, 150, 10, 250, 300, 40, 30}},
    {"a water without ions", {7.0f, 0, 0, 0, 0, 0, 0, 0, 0, 25}},
    {"a soft water", {7.0f, 20, 10, 2, 15, 0, 10, 10, 8, 10}},
    {"a hard water", {7.6f, 300, 240, 80, 60, 5, 250, 400, 20, 20}},
    {"a saline water", {7.8f, 180, 400, 500, 6000, 150, 10000, 1500, 10, 25}},
};
constexpr float kEvaluations[] = {25.0f, 60.0f, 110.0f};
constexpr float kPhTargets[] = {10.0f, 11.0f, 12.0f, 13.0f, 14.0f};

// A brine of 40,000 mg/L of sodium, its analysis 0.8 % short of its cations as typed (725 mg/L as
// CaCO3 of its 90,070: 1,811 meq/L of chloride and sulfate and 3 of alkalinity beside 1,800 of
// cations). Without a feed at pH 12.33 and 25 C the engine computes it with the alkalinity of its
// hydroxide, 1,696 mg/L as CaCO3: its anions pass its cations by 2.5 %, more than the 2 % and
// more than its analysis leaves out, and no water is so.
constexpr MajorIons kBrine{7.5f, 150, 1200, 0, 40000, 0, 62000, 3000, 0, 25};
// A water of calcium, magnesium and sulfate (1,411 mg/L as CaCO3 of cations beside 833 of sulfate
// and its M alkalinity of 300).
constexpr MajorIons kSulfateHardWater{7.5f, 300, 400, 100, 0, 0, 0, 800, 0, 25};
const TableWater kFromPh4Waters[] = {
    {"a brine", kBrine},
    {"a water of calcium, magnesium and sulfate", kSulfateHardWater},
    {"a water without ions", {7.0f, 0, 0, 0, 0, 0, 0, 0, 0, 25}},
};
constexpr std::int16_t kMethods[] = {0, kTranslated}; // "Default Curve", "Translate Source pH"

// The run's box, as RefusedPointsText says it: how many of its points read N/A, and the pH and
// temperature it names as the first of them.
struct NamedNoWater {
    int count = 0;
    float ph = 0, temperature = 0;
};
NamedNoWater NoWaterNamedIn(const std::string& box) {
    NamedNoWater n;
    int count = 0;
    float ph = 0, temperature = 0;
    if (std::sscanf(box.c_str(), "The pH of %d", &count) != 1)
        return n;
    const std::size_t first = box.find("(the first: pH ");
    if (first != std::string::npos)
        std::sscanf(box.c_str() + first, "(the first: pH %f at %f degrees)", &ph, &temperature);
    const std::size_t except = box.find(", except at ");
    if (except != std::string::npos)
        std::sscanf(box.c_str() + except, ", except at %d of them", &n.count);
    else if (box.find("without a feed either: its values read N/A") != std::string::npos)
        n.count = count;
    n.ph = ph;
    n.temperature = temperature;
    const std::size_t those = box.find(" The first of those: pH ");
    if (those != std::string::npos)
        std::sscanf(box.c_str() + those, " The first of those: pH %f at %f degrees", &n.ph,
                    &n.temperature);
    return n;
}

class HeldCharge : public TargetFixture {
protected:
    // The source water entered, both chemicals, the carbon mode, the evaluation temperature; the
    // pH profile and the grid over pH `low` to 14, the grid 12 degrees either side of it.
    void Enter(const MajorIons& w, std::int16_t mode, float evaluation, float low = 10.0f,
               std::int16_t method = kTranslated) {
        TargetFixture::Enter(w, method, 3);
        UnitSettings.carbonConservationMode = mode;
        ProfileRanges.Temperature = {evaluation - 12.0f, evaluation + 12.0f, evaluation};
        ProfileRanges.Ph = {low, 14.0f, w.ph};
        const StoredWater& source = StoredWaters[WaterSlot::Source];
        own_ = source.results[ResultSlot::MAlkalinity];
        leftOut_ =
            std::max(own_ + OtherAnionsAsCaCO3(BaseAnalysis) - CationsAsCaCO3(BaseAnalysis), 0.0);
    }

    // A water shown with values: its M alkalinity and other anions within 2 % of its cations and
    // of what the source's analysis leaves out of them; fed, its M alkalinity the source's as its
    // page shows it and the alkalinity the caustic soda brought, within half a percent of those
    // (1 mg/L as CaCO3 at least).
    void ExpectHeld(const float* results, const float* water, float alkaliFeed) {
        ++(alkaliFeed > 0 ? fed_ : unfed_);
        const float m = results[ResultSlot::MAlkalinity];
        EXPECT_FALSE(BeyondItsCations(m, water, leftOut_))
            << "M " << m << ", cations " << CationsAsCaCO3(water) << ", other anions "
            << OtherAnionsAsCaCO3(water);
        if (alkaliFeed > 0) {
            const double made = own_ + alkaliFeed / AlkaliFeedFactor(AlkaliKind::CausticSoda);
            EXPECT_NEAR(m, made, std::max(5e-3 * made, 1.0)) << "fed " << alkaliFeed;
        }
    }

    // A point or cell that reads N/A: the water at its pH and temperature without a feed,
    // computed directly, is none either: it holds no value, or its M alkalinity and other anions
    // pass its cations by more than 2 %.
    void ExpectNoWaterUnfed(float ph, float temperature) {
        ++none_;
        PhControlMode = 0;
        const DirectGridCell unfed = ComputeProfilePointDirectly(ph, temperature);
        PhControlMode = 3;
        const float m = unfed.results[ResultSlot::MAlkalinity];
        if (!ResultComputed(m) || !(unfed.results[ResultSlot::TotalDissolvedSolids] < LitreMassMg))
            return;
        EXPECT_TRUE(BeyondItsCations(m, unfed.water, leftOut_))
            << "the water at pH " << ph << " and " << temperature << " without a feed";
    }

    // A run's box: the points that read N/A (`none`, in order, with their pH and temperature)
    // counted in it, and the first of them named.
    static void ExpectNamed(const std::string& box, const std::vector<bool>& none, const float* ph,
                            const float* temperature) {
        const NamedNoWater named = NoWaterNamedIn(box);
        const auto count = std::count(none.begin(), none.end(), true);
        EXPECT_EQ(named.count, count) << box;
        const auto first = std::find(none.begin(), none.end(), true);
        if (first == none.end())
            return;
        const auto i = first - none.begin();
        EXPECT_NEAR(named.ph, ph[i], 0.005f) << box;
        EXPECT_NEAR(named.temperature, temperature[i], 0.005f) << box;
    }

    // Whether a run says a box of its point at ph and temperature: its feed is refused, or the
    // water shown there is none (RefusedPoints).
    static bool Refused(float ph, float temperature) {
        RestoreSourceBase();
        RefusedFeed refused;
        const DosedBaseWater shown = PrepareBaseWaterWithinBound(ph, temperature, &refused);
        return refused.beyondAnyWater || ShownWaterIsNone(shown);
    }

    // Runs `run`, which says one box where `box` and none elsewhere, and gives the box back.
    static std::string BoxOf(bool (*run)(HWND), bool box) {
        TestingResetDialogDriver();
        if (box)
            TestingAnswerMessageBoxes({IDOK});
        EXPECT_TRUE(run(nullptr));
        EXPECT_EQ(TestingMessageBoxesShown().size(), box ? 1u : 0u);
        return TestingMessageBoxesShown().empty() ? std::string()
                                                  : TestingMessageBoxesShown()[0].text;
    }

    void PhProfileHolds(float evaluation) {
        float points[7];
        ProfilePoints7(ProfileRanges.Ph.Low, ProfileRanges.Ph.High, points);
        bool box = false;
        for (float ph : points)
            box = Refused(ph, evaluation) || box;
        ComputedFlags.phProfile = 0;
        const std::string text = BoxOf(CalcPhProfile, box);
        const ProfileTableRecord& t = PhProfile;
        std::vector<bool> none(7);
        float ph[7], temperature[7];
        for (int i = 0; i < 7; ++i) {
            SCOPED_TRACE(testing::Message() << "pH profile, pH " << t.waters[i][IonSlot::Ph]);
            ph[i] = t.waters[i][IonSlot::Ph];
            temperature[i] = evaluation;
            EXPECT_EQ(t.waters[i][IonSlot::Temperature], evaluation);
            none[i] = !ResultComputed(t.results[i][ResultSlot::TotalDissolvedSolids]);
            if (none[i]) {
                ExpectNoWaterUnfed(ph[i], evaluation);
                continue;
            }
            ExpectHeld(t.results[i].slot, t.waters[i], t.alkaliFeed[i]);
        }
        ExpectNamed(text, none, ph, temperature);
    }

    void GridHolds(float evaluation) {
        float phs[7], temperatures[7];
        ProfilePoints7(ProfileRanges.Ph.Low, ProfileRanges.Ph.High, phs);
        ProfilePoints7(evaluation - 12.0f, evaluation + 12.0f, temperatures);
        bool box = false;
        for (float ph : phs)
            for (float t : temperatures)
                box = Refused(ph, t) || box;
        ComputedFlags.waterGrid = 0;
        const std::string text = BoxOf([](HWND owner) { return CalcWaterGrid(0, owner); }, box);
        const GraphGridRecord& g = SingleWaterGrid;
        std::vector<bool> none(GridCells);
        float ph[GridCells], temperature[GridCells];
        for (int cell = 0; cell < GridCells; ++cell) {
            const float* water = GridCellWaters[cell].values;
            ph[cell] = water[IonSlot::Ph];
            temperature[cell] = water[IonSlot::Temperature];
            SCOPED_TRACE(testing::Message()
                         << "grid, pH " << ph[cell] << " at " << temperature[cell]);
            none[cell] = !ResultComputed(g.results[cell][ResultSlot::TotalDissolvedSolids]);
            if (none[cell])
                ++none_;
            else
                ExpectHeld(g.results[cell].slot, water, g.alkaliFeed[cell]);
        }
        ExpectNamed(text, none, ph, temperature);
    }

    // The pH target: refused with a box where the dosed water is none (fed or not), else the
    // target water holds.
    void PhTargetsHold(float evaluation) {
        for (float target : kPhTargets) {
            SCOPED_TRACE(testing::Message() << "pH target " << target);
            RestoreSourceBase();
            RefusedFeed refused;
            const DosedBaseWater dosed = PrepareBaseWaterWithinBound(target, evaluation, &refused);
            const bool refuses = refused.beyondAnyWater || dosed.noWater != NoWater::None;
            TestingResetDialogDriver();
            if (refuses)
                TestingAnswerMessageBoxes({IDOK});
            TargetSettings.TargetPh = target;
            ComputedFlags.phTarget = 0;
            const int result = CalcAtTargetPh();
            EXPECT_EQ(result, refuses ? -1 : 0);
            EXPECT_EQ(TestingMessageBoxesShown().size(), refuses ? 1u : 0u);
            refused_ += refuses ? 1 : 0;
            if (result == 0)
                ExpectHeld(PhTargetResult.results.slot, PhTargetResult.water.values,
                           TargetFeeds.alkali[0]);
        }
        TestingResetDialogDriver();
    }

    float own_ = 0;      // the source water's M alkalinity as its page shows it
    double leftOut_ = 0; // what its analysis leaves out of its cations, mg/L as CaCO3
    // The brine as water one and the water of calcium, magnesium and sulfate as water two of the
    // blend, from pH 4 to 14 at `evaluation` (12 degrees either side), 0 to 100 % of water one;
    // sulfuric acid and caustic soda.
    static void EnterBlend(float evaluation) {
        Control(3);
        for (const auto& [slot, w] : {std::pair{WaterSlot::WaterOne, kBrine},
                                      std::pair{WaterSlot::WaterTwo, kSulfateHardWater}}) {
            float v[IonSlot::Count];
            FillMajorIons(v, w);
            CopyAnalysisValues(StoredWaters[slot].analysis.values, v);
            RecalcStoredWater(nullptr, slot);
        }
        GridFamily = 1;
        GraphChoice = {0, 1, {ResultSlot::CalciteSat, -1, -1, -1}};
        BlendRanges.Ph = {4.0f, 14.0f, 7.5f};
        BlendRanges.Temperature = {evaluation - 12.0f, evaluation + 12.0f, evaluation};
        BlendRanges.PercentWaterOne = {0.0f, 100.0f, 50.0f};
        BlendSettings.PhTarget = 10.0f;
    }

    // What the blend's analyses leave out of its cations at `percent` of water one (mg/L as
    // CaCO3): the waters' M alkalinity as their pages show it and their other anions beyond their
    // cations, at their weights.
    static double BlendLeftOut(float percent) {
        double sum = 0;
        for (const auto& [slot, weight] : {std::pair{WaterSlot::WaterOne, percent / 100.0},
                                           std::pair{WaterSlot::WaterTwo, 1.0 - percent / 100.0}}) {
            const StoredWater& w = StoredWaters[slot];
            sum += weight *
                   (w.results[ResultSlot::MAlkalinity] + OtherAnionsAsCaCO3(w.analysis.values) -
                    CationsAsCaCO3(w.analysis.values));
        }
        return std::max(sum, 0.0);
    }

    // A blend grid (its CalcBlendGrid request: 0 pH by temperature, 3 percent by temperature, 4
    // pH by percent) under the blend's pH control (`control`, to its pH or its target): every
    // cell that shows values holds its charge beside what the blend's analyses leave out, and the
    // box counts those that read N/A.
    void BlendGridHolds(std::int16_t request, std::int16_t control) {
        BlendSettings.PhControlMode = control;
        ComputedFlags.blendGrid[0] = ComputedFlags.blendGrid[1] = ComputedFlags.blendGrid[2] = 0;
        TestingResetDialogDriver();
        TestingAnswerEveryMessageBox(IDOK);
        CalcBlendGrid(request, nullptr);
        const int kind = BlendGridKind;
        EXPECT_LE(TestingMessageBoxesShown().size(), 1u);
        std::string box;
        if (!TestingMessageBoxesShown().empty())
            box = TestingMessageBoxesShown()[0].text;
        TestingResetDialogDriver();
        int none = 0;
        for (int cell = 0; cell < GridCells; ++cell) {
            const ResultVector& r = BlendGridResults[kind == 1 ? 1 : 0][cell];
            const float* water = GridCellWaters[cell].values;
            const float percent = kind == 0   ? BlendRanges.PercentWaterOne.Evaluation
                                  : kind == 1 ? SingleWaterGrid.xAxis[cell / GridSide]
                                              : SingleWaterGrid.yAxis[cell % GridSide];
            SCOPED_TRACE(testing::Message() << "blend grid " << kind << ", control " << control
                                            << ", " << percent << " %, pH " << water[IonSlot::Ph]
                                            << " at " << water[IonSlot::Temperature]);
            if (!ResultComputed(r[ResultSlot::TotalDissolvedSolids])) {
                ++none;
                continue;
            }
            ++(SingleWaterGrid.alkaliFeed[cell] > 0 ? fed_ : unfed_);
            const float m = r[ResultSlot::MAlkalinity];
            EXPECT_FALSE(BeyondItsCations(m, water, BlendLeftOut(percent)))
                << "M " << m << ", cations " << CationsAsCaCO3(water) << ", other anions "
                << OtherAnionsAsCaCO3(water);
        }
        none_ += none;
        int named = 0;
        const std::size_t at = box.find("No water can be at the pH of ");
        if (at != std::string::npos)
            named = std::atoi(box.c_str() + at + std::strlen("No water can be at the pH of "));
        EXPECT_EQ(named, none) << box;
    }

    // Over the table: the waters shown fed and unfed, those that read N/A, the targets refused.
    int fed_ = 0, unfed_ = 0, none_ = 0, refused_ = 0;
};

// The water of M alkalinity 400 taken to pH 12 and the cooling water to pH 11.33 by caustic soda,
// varied from pH 10 to 14 at 25, 60 and 110 C: the relation's feed is the same at every
// temperature (144,927 and 26,215 mg/L: the alkalinity of "Translate Source pH" at the pH, 181,720
// and 32,872 mg/L as CaCO3, less the water's, over the factor 0.7993), and the point shows the
// water it makes, its M alkalinity that alkalinity within half a percent, its cations carrying it
// and its chloride and sulfate (M alkalinity 400 at 110 C: 3,634 meq/L of alkalinity and 3.65 of
// chloride and sulfate beside 3,640 of cations, 3,637 of them sodium; it showed 4,154 of
// alkalinity, the hydroxide of 110 C counted in more mg/L by the full pass than the preparation
// had taken away).
TEST_F(HeldCharge, AFedWaterIsTheWaterItsFeedMakesAtAnyTemperature) {
    struct Case {
        const char* name;
        MajorIons water;
        int point; // the point of the profile from pH 10 to 14
        float feed;
    };
    const Case cases[] = {{"M alkalinity 400 at pH 12", kWaters[1].water, 3, 144927.0f},
                          {"the cooling water at pH 11.33", kWaters[2].water, 2, 26215.4f}};
    for (const Case& c : cases)
        for (float evaluation : kEvaluations) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << evaluation << " C");
            Enter(c.water, 0, evaluation);
            PhProfileHolds(evaluation);
            const ProfileTableRecord& t = PhProfile;
            const int i = c.point;
            ASSERT_TRUE(ResultComputed(t.results[i][ResultSlot::TotalDissolvedSolids]));
            EXPECT_NEAR(t.alkaliFeed[i], c.feed, 1e-4f * c.feed);
            const double made = own_ + t.alkaliFeed[i] / AlkaliFeedFactor(AlkaliKind::CausticSoda);
            EXPECT_NEAR(t.results[i][ResultSlot::MAlkalinity], made, 5e-3 * made);
            EXPECT_NEAR(CationsAsCaCO3(t.waters[i]), made + OtherAnionsAsCaCO3(t.waters[i]),
                        0.01 * made);
        }
}

// Each water of the table, one test each (the shards of the test program share them out).
class HeldChargeOfWater : public HeldCharge, public testing::WithParamInterface<TableWater> {};
void PrintTo(const TableWater& w, std::ostream* out) {
    *out << w.name;
}

TEST_P(HeldChargeOfWater, EveryShownWaterHoldsItsCharge) {
    const TableWater& w = GetParam();
    for (float evaluation : kEvaluations)
        for (std::int16_t mode = 0; mode <= 3; ++mode) {
            SCOPED_TRACE(testing::Message()
                         << w.name << " at " << evaluation << " C, carbon mode " << mode);
            Enter(w.water, mode, evaluation);
            PhProfileHolds(evaluation);
            GridHolds(evaluation);
            PhTargetsHold(evaluation);
        }
    // Each water is fed and shown, and reads N/A or is refused somewhere up to pH 14.
    EXPECT_GT(fed_, 0);
    EXPECT_GT(none_ + refused_, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, HeldChargeOfWater, testing::ValuesIn(kWaters),
                         [](const testing::TestParamInfo<TableWater>& info) {
                             return "Water" + std::to_string(info.index);
                         });

// The brine, the water of calcium, magnesium and sulfate and the water without ions, varied from
// pH 4 to 14 under both prediction methods, one test each.
class HeldChargeFromPh4 : public HeldChargeOfWater {};

TEST_P(HeldChargeFromPh4, EveryShownWaterHoldsItsChargeFromPh4) {
    const TableWater& w = GetParam();
    for (std::int16_t method : kMethods)
        for (float evaluation : kEvaluations)
            for (std::int16_t mode = 0; mode <= 3; ++mode) {
                SCOPED_TRACE(testing::Message() << w.name << ", method " << method << " at "
                                                << evaluation << " C, carbon mode " << mode);
                Enter(w.water, mode, evaluation, 4.0f, method);
                PhProfileHolds(evaluation);
                GridHolds(evaluation);
            }
    EXPECT_GT(fed_, 0);
    EXPECT_GT(none_, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, HeldChargeFromPh4, testing::ValuesIn(kFromPh4Waters),
                         [](const testing::TestParamInfo<TableWater>& info) {
                             return "Water" + std::to_string(info.index);
                         });

// The brine's pH profile from 4 to 14 at 25 C: caustic soda to pH 12.33 passes what a litre can
// take, and the source water there without a feed, computed with the alkalinity of its hydroxide
// (1,696 mg/L as CaCO3 beside 90,644 of chloride and sulfate and 90,070 of cations, 2.5 % beyond
// them), is no water: the point reads N/A, and the box names it.
TEST_F(HeldCharge, TheBrineWithoutAFeedAtPh12IsNoWater) {
    Enter(kBrine, 0, 25.0f, 4.0f);
    TestingAnswerMessageBoxes({IDOK});
    ComputedFlags.phProfile = 0;
    ASSERT_TRUE(CalcPhProfile(nullptr));
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    const std::string box = TestingMessageBoxesShown()[0].text;
    EXPECT_NE(box.find("no water can be at the point's pH without a feed either: its values read "
                       "N/A. The first of those: pH 12.33 at 25.00 degrees, where the water at pH "
                       "12.33 without a feed would have an M alkalinity of 1696 mg/L as CaCO3 "),
              std::string::npos)
        << box;
    const ProfileTableRecord& t = PhProfile;
    ASSERT_NEAR(t.waters[5][IonSlot::Ph], 12.333f, 1e-3f);
    EXPECT_EQ(t.alkaliFeed[5], 0.0f);
    EXPECT_EQ(t.results[5][ResultSlot::MAlkalinity], NotComputedResult);
    EXPECT_EQ(t.waters[5][IonSlot::MAlkalinity], NotComputedResult);
    EXPECT_EQ(t.waters[5][IonSlot::Sodium], 40000.0f); // its ions as typed
    // Without a feed there, as the engine computes it: beyond its cations by 2.5 %.
    PhControlMode = 0;
    const DirectGridCell unfed = ComputeProfilePointDirectly(t.waters[5][IonSlot::Ph], 25.0f);
    PhControlMode = 3;
    const float m = unfed.results[ResultSlot::MAlkalinity];
    EXPECT_NEAR(m, 1696.0f, 1.0f);
    EXPECT_NEAR(ChargeExcess(m, unfed.water), 0.0252, 0.0005);
    EXPECT_TRUE(BeyondItsCations(m, unfed.water, leftOut_));
    EXPECT_NEAR(leftOut_, 725.0, 5.0);
}

// The blend grids of the brine and the water of calcium, magnesium and sulfate, at 25, 60 and
// 110 C: without the blend's pH control, and with both chemicals under each prediction method in
// every carbon mode (the cells to their pH, or to the blend's target pH 10).
class HeldChargeOfBlend : public HeldCharge, public testing::WithParamInterface<float> {};

TEST_P(HeldChargeOfBlend, EveryBlendCellHoldsItsCharge) {
    const float evaluation = GetParam();
    EnterBlend(evaluation);
    // Without the control the waters mix in their recalculations' carbon mode, whatever the user's.
    for (std::int16_t request : {0, 3, 4})
        BlendGridHolds(request, 0);
    for (std::int16_t mode = 0; mode <= 3; ++mode) {
        UnitSettings.carbonConservationMode = mode;
        for (std::int16_t method : kMethods) {
            SCOPED_TRACE(testing::Message() << "carbon mode " << mode << ", method " << method);
            PhPredictionMethod = method;
            for (std::int16_t request : {0, 3, 4})
                BlendGridHolds(request, 3);
        }
    }
    EXPECT_GT(fed_, 0);
    EXPECT_GT(none_, 0);
}

INSTANTIATE_TEST_SUITE_P(Evaluations, HeldChargeOfBlend, testing::ValuesIn(kEvaluations),
                         [](const testing::TestParamInfo<float>& info) {
                             return "At" + std::to_string(static_cast<int>(info.param)) + "C";
                         });

} // namespace
namespace {

// A hot evaluation temperature (in the form's units, mg/L and F): the water of pH 9.3 and 120 F
// (calcium 40, magnesium 10, sodium 300, chloride 150, sulfate 150, M alkalinity 300, silica 150)
// under 98 % sulfuric acid and caustic soda, "Translate Source pH", evaluated at 230 F. No fed
// water comes meaningfully closer to a Langelier target than the water itself, which the target
// shows at its own pH fed nothing; but at 230 F that water, computed with the alkalinity of its
// hydroxide and silicate (408.76 mg/L as CaCO3, D.I.C. less than 0.001), holds it beside 493 of
// chloride and sulfate (its ion balance's) and 794 of cations: 13.6 % beyond them, no water. The
// target's page reads N/A, its ions as typed, and its box says why; the water as typed keeps the
// values its own pages show.
TEST_F(HeldCharge, ATargetsWaterFedNothingThatIsNoneReadsNotAvailable) {
    UnitSettings.choices[UnitField::Temperature] = 0; // F
    FillUnitFactorTable();
    TargetFixture::Enter({9.3f, 300, 40, 10, 300, 0, 150, 150, 150, 120}, kTranslated, 3);
    const ResultVector typed = StoredWaters[WaterSlot::Source].results;
    ProfileRanges.Temperature.Evaluation = 230.0f;
    // The water at its own pH and 230 F without a feed, computed directly.
    PhControlMode = 0;
    const DirectGridCell unfed = ComputeProfilePointDirectly(9.3f, 230.0f);
    PhControlMode = 3;
    const float m = unfed.results[ResultSlot::MAlkalinity];
    EXPECT_NEAR(m, 408.76f, 0.05f);
    EXPECT_LT(unfed.results[ResultSlot::Dic], 0.001f);
    EXPECT_NEAR(CationsAsCaCO3(unfed.water), 794.1, 0.1);
    EXPECT_NEAR(OtherAnionsAsCaCO3(unfed.water), 493.4, 0.1);
    EXPECT_TRUE(BeyondItsCations(m, unfed.water));

    for (const float target : {0.0f, 1.0f}) {
        SCOPED_TRACE(testing::Message() << "Langelier target " << target);
        TargetSettings.IndexKind = 0;
        TargetSettings.IndexTarget = target;
        ComputedFlags.indexTarget = 0;
        TestingAnswerMessageBoxes({IDOK});
        const SearchedTargetRun run = RunAtTargetIndex();
        ASSERT_EQ(run.result, 0);
        EXPECT_TRUE(run.search.ShownAsItIs());
        ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
        const std::string& box = TestingMessageBoxesShown()[0].text;
        EXPECT_NE(box.find("Nothing is fed, and the source water is shown at its own pH, 9.30"),
                  std::string::npos)
            << box;
        EXPECT_NE(box.find("The water shown is none: the water at pH 9.30 without a feed would "
                           "have an M alkalinity of 409 mg/L as CaCO3 beside 493 mg/L as CaCO3 of "
                           "chloride, sulfate and its other anions, more than its cations carry "
                           "(794 mg/L as CaCO3): no water is so. Its values read N/A."),
                  std::string::npos)
            << box;
        TestingResetDialogDriver();
        const TargetResultRecord& t = IndexTargetResult;
        EXPECT_EQ(TargetFeeds.acid[2] + TargetFeeds.alkali[2], 0.0f);
        EXPECT_EQ(t.water.values[IonSlot::Ph], 9.3f);
        EXPECT_EQ(t.water.values[IonSlot::Temperature], 230.0f);
        EXPECT_EQ(t.water.values[IonSlot::Sodium], 300.0f);
        for (int slot :
             {IonSlot::MAlkalinity, IonSlot::PAlkalinity, IonSlot::DissolvedCarbonicAcid})
            EXPECT_EQ(t.water.values[slot], NotComputedResult) << "slot " << slot;
        for (int slot = 0; slot < ResultSlot::Count; ++slot)
            EXPECT_EQ(t.results[slot], NotComputedResult) << "result " << slot;
    }
    // The water as typed, as its own pages show it.
    for (int slot = 0; slot < ResultSlot::Count; ++slot)
        EXPECT_EQ(StoredWaters[WaterSlot::Source].results[slot], typed[slot]) << "result " << slot;
    EXPECT_NEAR(typed[ResultSlot::MAlkalinity], 300.0f, 1.0f);
}

} // namespace
