// The blend 3D grids on two recalculated waters: the percent points and axes (held to 0..100),
// cells against CalcBlend and the engine run directly, a water blended with itself, the warnings
// and the graph choice that stop a run, the currency test with RecalcGridDosage, what a run leaves
// behind, and WarnLowPredictedPh.
#include "scenarios/blend_grid.h"
#include "scenarios/mix_boxes.h"
#include "scenarios/mixing.h"

#include "engine/dosage_model.h"
#include "engine/dosing.h"
#include "engine/engine.h"
#include "engine/engine_inputs.h"
#include "engine/typed_water.h"
#include "engine/units.h"
#include "engine/water_bounds.h"
#include "platform/testing_dialogs.h"
#include "products/product_file.h"
#include "products/product_selection.h"
#include "scenarios/blend.h"
#include "scenarios/profiles.h"
#include "scenarios/recalc_water.h"
#include "scenarios/water_grid.h"
#include "state/graph_settings.h"
#include "state/input_state.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/recalc_records.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "state/water_steps.h"
#include "support/major_ions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

std::string SamplePath(const char* name) {
    return std::string(KELDOR_TEST_SOURCE_DIR) + "/data/INHIB/" + name;
}

void Water(float* v, float ph, float alkalinity, float calcium, float temperature) {
    std::memset(v, 0, sizeof(float) * IonSlot::Count);
    v[IonSlot::Ph] = ph;
    v[IonSlot::TotalAlkalinity] = alkalinity;
    v[IonSlot::MAlkalinity] = alkalinity;
    v[IonSlot::Chloride] = 250.0f;
    v[IonSlot::Sulfate] = 120.0f;
    v[IonSlot::Silica] = 15.0f;
    v[IonSlot::Orthophosphate] = 2.0f;
    v[IonSlot::Calcium] = calcium;
    v[IonSlot::Magnesium] = 20.0f;
    v[IonSlot::Sodium] = 40.0f;
    v[IonSlot::Temperature] = temperature;
}

int Cell(int i, int j) {
    return i * GridSide + j;
}

class BlendGrid : public ::testing::Test {
protected:
    void SetUp() override {
        TestingResetDialogDriver();
        TestingInstallDialogDriver();
        // As though a window showed the blend grids: a run says its box as it computes.
        MixShownHook = [](MixBoxOf) { return true; };
        ResetUnitSettings();
        FillUnitFactorTable();
        SetScenarioStartValues(1);
        ClearProfileRecords();
        std::memset(StoredWaters, 0, sizeof StoredWaters);
        std::memset(&SlotFlags, 0, sizeof SlotFlags);
        std::memset(&WorkingProduct, 0, sizeof WorkingProduct);
        std::memset(&WorkingMetal, 0, sizeof WorkingMetal);
        std::memset(&ModelRunMemory, 0, sizeof ModelRunMemory);
        ProductSelected = MetalSelected = 0;
        AnyProductSelected = AnyMetalSelected = 0;
        UnitSettings.balancing.anionBalanceIon = 1;
        UnitSettings.balancing.cationBalanceIon = 0;
        PhControlMode = 0;
        PhPredictionMethod = 0;
        SystemSpec.ResidenceTime = 0;
        BlendGridDoseMark = 0;
        BlendGridOrthophosphateMark = 0;
        GridFamily = 1;
        BlendGridKind = -1;
        GraphChoice = {0, 1, {0, -1, -1, -1}}; // calcite saturation
        BlendRanges.Ph = {7.0f, 8.2f, 7.6f};
        BlendRanges.Temperature = {20.0f, 80.0f, 25.0f};
        BlendRanges.PercentWaterOne = {0.0f, 60.0f, 30.0f};
    }
    void TearDown() override { TestingResetDialogDriver(); }

    void SetWaters(const AnalysisValues& one, const AnalysisValues& two) {
        CopyAnalysisValues(StoredWaters[1].analysis.values, one);
        CopyAnalysisValues(StoredWaters[2].analysis.values, two);
        RecalcStoredWater(nullptr, 1);
        RecalcStoredWater(nullptr, 2);
    }
    void TwoWaters() {
        float a[IonSlot::Count], b[IonSlot::Count];
        Water(a, 7.8f, 150.0f, 80.0f, 25.0f);
        Water(b, 8.4f, 60.0f, 30.0f, 15.0f);
        SetWaters(a, b);
    }
    void LoadProduct(const char* file) {
        ASSERT_TRUE(LoadProductFile(SamplePath(file).c_str(), ProductOne).Ok());
        WorkingProduct = ProductOne;
        SlotFlags.productOne = 1;
        AnyProductSelected = 1;
    }
};

TEST(BlendGridPoints, PercentsAxesAndProgress) {
    struct Case {
        const char* name;
        int kind;
        float low, high;
        float expected[7];
    };
    const Case cases[] = {
        {"kind 1 clamps as it steps", 1, -30, 150, {0, 0, 30, 60, 90, 100, 100}},
        {"kind 2 steps, then clamps", 2, -30, 150, {0, 0, 30, 60, 90, 100, 100}},
        {"kind 1, wider", 1, -60, 150, {0, 0, 35, 70, 100, 100, 100}},
        {"kind 2, wider", 2, -60, 150, {0, 0, 10, 45, 80, 100, 100}},
        {"plain", 2, 0, 60, {0, 10, 20, 30, 40, 50, 60}},
        {"reversed", 1, 90, 30, {90, 80, 70, 60, 50, 40, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float p[7];
        BlendGridPercents(c.kind, c.low, c.high, p);
        for (int k = 0; k < 7; ++k)
            EXPECT_NEAR(p[k], c.expected[k], 1e-4f) << k;
    }
    float ph[7];
    BlendGridAxis(-3.0f, 3.0f, true, ph);
    EXPECT_EQ(ph[0], -3.0f); // only points 2 to 6 are held at 0
    EXPECT_EQ(ph[1], 0.0f);
    EXPECT_EQ(ph[6], 3.0f);
    float t[7];
    BlendGridAxis(10.0f, 70.0f, false, t);
    EXPECT_EQ(t[3], 40.0f);
    EXPECT_EQ(t[6], 70.0f);
    EXPECT_EQ(BlendGridProgressPercent(1, true), 1);
    EXPECT_EQ(BlendGridProgressPercent(1, false), 2);
    EXPECT_EQ(BlendGridProgressPercent(49, true), 98);
    EXPECT_EQ(BlendGridProgressPercent(49, false), 100);
}

// With equal temperatures the percent-temperature grid's first temperature column is the blend
// of CalcBlend at the same percentages.
TEST_F(BlendGrid, PercentTemperatureCellsAreTheBlendAtTheirPercent) {
    float a[IonSlot::Count], b[IonSlot::Count];
    Water(a, 7.8f, 150.0f, 80.0f, 25.0f);
    Water(b, 8.4f, 60.0f, 30.0f, 25.0f);
    SetWaters(a, b);
    BlendSettings.LowPercent = 0;
    BlendSettings.HighPercent = 60;
    BlendRanges.Temperature = {25.0f, 85.0f, 25.0f};
    ASSERT_EQ(CalcBlend(nullptr), 0);
    CalcBlendGrid(3, nullptr);
    EXPECT_EQ(BlendGridKind, 1);
    EXPECT_EQ(ComputedFlags.blendGrid[1], 1);
    EXPECT_EQ(ComputedFlags.blendGrid[0], 0);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(SingleWaterGrid.xAxis[i], 10.0f * i, 1e-4f);
        const float* cell = GridCellWaters[Cell(i, 0)].values;
        const ResultVector& r = BlendGridResults[1][Cell(i, 0)];
        EXPECT_NEAR(cell[IonSlot::Ph], BlendProfile.waters[i][IonSlot::Ph], 1e-3f);
        EXPECT_NEAR(cell[IonSlot::Calcium], BlendProfile.waters[i][IonSlot::Calcium], 1e-3f);
        for (int s : {ResultSlot::CalciteSat, ResultSlot::Langelier, ResultSlot::FreeCalcium,
                      ResultSlot::BicarbonateAll})
            EXPECT_NEAR(r[s], BlendProfile.results[i][s],
                        0.01f * std::fabs(BlendProfile.results[i][s]) + 0.01f)
                << "slot " << s;
        EXPECT_EQ(cell[IonSlot::Temperature], 25.0f);
        EXPECT_EQ(cell[IonSlot::RunBasis], r[ResultSlot::FreeCalcium]);
        EXPECT_EQ(SingleWaterGrid.bicarbonate[Cell(i, 0)], r[ResultSlot::BicarbonateAll]);
    }
    // Warmer columns: the same water at a higher temperature scales more.
    EXPECT_GT(BlendGridResults[1][Cell(3, 6)][ResultSlot::Langelier],
              BlendGridResults[1][Cell(3, 0)][ResultSlot::Langelier]);
}

// A pH grid cell's results are the engine run directly on the cell's stored water at its pH and
// temperature; its composition is the weighted mix of the two waters.
TEST_F(BlendGrid, PhTemperatureCellsMixTheWatersAndMatchTheEngine) {
    TwoWaters();
    const float* s1 = StoredWaters[1].analysis.values;
    const float* s2 = StoredWaters[2].analysis.values;
    CalcBlendGrid(0, nullptr);
    EXPECT_EQ(BlendGridKind, 0);
    EXPECT_EQ(ComputedFlags.blendGrid[0], 1);
    const float w1 = 0.3f, w2 = 0.7f; // the typical percent
    for (int i : {0, 3, 6}) {
        for (int j : {0, 4, 6}) {
            SCOPED_TRACE(testing::Message() << "cell " << i << "," << j);
            const AnalysisValues& cell = GridCellWaters[Cell(i, j)].values;
            EXPECT_NEAR(cell[IonSlot::Ph], 7.0f + 0.2f * i, 1e-4f);
            EXPECT_NEAR(cell[IonSlot::Temperature], 20.0f + 10.0f * j, 1e-4f);
            for (int s : {IonSlot::Calcium, IonSlot::Sodium, IonSlot::Chloride})
                EXPECT_NEAR(cell[s], w1 * s1[s] + w2 * s2[s], 1e-3f) << s;
            EXPECT_EQ(SingleWaterGrid.acidFeed[Cell(i, j)], 0.0f); // no blend pH control
            // The engine on the cell's own water.
            float* w = WorkingAnalysis.values;
            CopyAnalysisValues(WorkingAnalysis.values, cell);
            w[IonSlot::MAlkalinity] = cell[IonSlot::Bicarbonate];
            w[IonSlot::PAlkalinity] = cell[IonSlot::Carbonate];
            w[IonSlot::RunBasis] = ConcentrationBasis;
            w[IonSlot::RunCorrectedCarbonate] = 1;
            w[IonSlot::RunAlkalinityForm] = 3;
            UnitSettings.balancing.carbonateState = 1;
            EngineResults[ResultSlot::BalancingAmount] = 0;
            ASSERT_TRUE(SearchGaveValue(RunChemistryEngine().end));
            const ResultVector& r = BlendGridResults[0][Cell(i, j)];
            for (int s : {ResultSlot::CalciteSat, ResultSlot::Langelier, ResultSlot::Ryznar,
                          ResultSlot::FreeCalcium})
                EXPECT_NEAR(r[s], EngineResults[s], 0.01f * std::fabs(EngineResults[s]) + 0.01f)
                    << "slot " << s;
        }
    }
}

// A pH grid without the blend's pH control types the mixed water at each cell's pH. At pH 1 it
// would hold more carbonic acid than any water holds, and at pH 13 an M alkalinity (its
// hydroxide's) that with its chloride, sulfate and phosphate passes what its cations carry: at 30 %
// of water one, 566 mg/L as CaCO3 of calcium, magnesium and sodium (the ion balance's sodium among
// it) carry 479 of chloride, sulfate and phosphate and the waters' 87 of alkalinity, and no more.
// As the form reads that water typed (without a balance), those cells are no water. They hold no
// value and no dose, their ions, pH and temperature stay; every other cell is a water; one box
// names them with the first one's reason.
TEST_F(BlendGrid, CellsNoWaterCanBeAtTheirPhHoldNoValue) {
    TwoWaters();
    BlendRanges.Ph = {1.0f, 13.0f, 7.6f};
    float ph[7], temperature[7];
    BlendGridAxis(1.0f, 13.0f, true, ph);
    BlendGridAxis(20.0f, 80.0f, false, temperature);
    bool none[49] = {};
    bool carbon[49] = {};
    int count = 0;
    for (int cell = 0; cell < 49; ++cell) {
        const float w1 = BlendRanges.PercentWaterOne.Evaluation / 100.0f;
        const MixSource sources[2] = {
            {StoredWaters[WaterSlot::WaterOne].analysis.values,
             &StoredWaters[WaterSlot::WaterOne].results, w1,
             CarbonateSnapshots[WaterSlot::WaterOne].field},
            {StoredWaters[WaterSlot::WaterTwo].analysis.values,
             &StoredWaters[WaterSlot::WaterTwo].results, 1.0f - w1,
             CarbonateSnapshots[WaterSlot::WaterTwo].field},
        };
        MixRequest request;
        request.atTemperature = true;
        request.temperature = temperature[cell % 7];
        request.atPh = true;
        request.ph = ph[cell / 7];
        const MixOutcome mixed = MixWaters(sources, 2, request);
        const TypedWaterReading r = ReadTypedWater(mixed.typed);
        carbon[cell] = CarbonBeyondAnyWater(r);
        EXPECT_NEAR(CationsAsCaCO3(mixed.typed), 566.3, 0.5);
        EXPECT_NEAR(OtherAnionsAsCaCO3(mixed.typed), 479.0, 0.5);
        const double excess = ChargeExcess(r.mAlkalinityCaCO3, mixed.typed);
        EXPECT_GT(std::fabs(excess - 0.02), 0.01) << cell;
        none[cell] = carbon[cell] || excess > 0.02;
        count += none[cell] ? 1 : 0;
    }
    for (int j = 0; j < 7; ++j) {
        ASSERT_TRUE(carbon[j]) << j;        // pH 1
        ASSERT_FALSE(none[3 * 7 + j]) << j; // pH 7
        ASSERT_TRUE(none[6 * 7 + j]) << j;  // pH 13
    }

    TestingAnswerMessageBoxes({IDOK});
    CalcBlendGrid(0, nullptr);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    const std::string& box = TestingMessageBoxesShown()[0].text;
    char head[200];
    std::snprintf(head, sizeof head,
                  "No water can be at the pH of %d cell(s) of the grid (the first: the blend at "
                  "30.00 %% Water One, pH 1.00, 20.00 degrees): the water at pH 1.00 without a "
                  "feed would hold ",
                  count);
    EXPECT_EQ(box.rfind(head, 0), 0u) << box;
    EXPECT_NE(box.find("more than any water holds (2 mol/L of carbon dioxide, 124051 mg/L as "
                       "H2CO3). Their values read N/A.\n"),
              std::string::npos)
        << box;
    for (int cell = 0; cell < 49; ++cell) {
        SCOPED_TRACE(testing::Message() << "pH " << ph[cell / 7] << ", " << temperature[cell % 7]);
        const ResultVector& r = BlendGridResults[0][cell];
        const float* water = GridCellWaters[cell].values;
        EXPECT_NEAR(water[IonSlot::Ph], ph[cell / 7], 1e-4f);
        EXPECT_NEAR(water[IonSlot::Calcium], 0.3f * 80.0f + 0.7f * 30.0f, 1e-3f);
        if (!none[cell]) {
            EXPECT_GT(r[ResultSlot::TotalDissolvedSolids], 0.0f);
            EXPECT_LT(r[ResultSlot::TotalDissolvedSolids], LitreMassMg);
            EXPECT_EQ(SingleWaterGrid.bicarbonate[cell], r[ResultSlot::BicarbonateAll]);
            continue;
        }
        for (int s = 0; s < ResultSlot::Count; ++s)
            ASSERT_EQ(r[s], NotComputedResult) << "slot " << s;
        for (float v : {+SingleWaterGrid.bicarbonate[cell], +SingleWaterGrid.carbonate[cell],
                        +SingleWaterGrid.productOneDose[cell], water[IonSlot::MAlkalinity],
                        water[IonSlot::PAlkalinity]})
            EXPECT_EQ(v, NotComputedResult);
    }
}

// Near within a relative tolerance, for values that two orders of float arithmetic reach.
::testing::AssertionResult Near(float a, float b, float relative) {
    const float tolerance = relative * std::max(std::fabs(a), std::fabs(b)) + 1e-5f;
    if (std::fabs(a - b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " vs " << b;
}

// Water two differing from water one in every ion the cells mix.
void OtherWater(float* v) {
    Water(v, 8.4f, 60.0f, 30.0f, 15.0f);
    v[IonSlot::Chloride] = 90.0f;
    v[IonSlot::Sulfate] = 45.0f;
    v[IonSlot::Magnesium] = 8.0f;
    v[IonSlot::Sodium] = 110.0f;
    v[IonSlot::Silica] = 35.0f;
    v[IonSlot::Orthophosphate] = 0.5f;
}

// The results of the engine run directly on a cell's stored water (its mixed carbonate species as
// the carbonate, its pH and temperature).
ResultVector EngineOnCell(const AnalysisValues& cell) {
    float* w = WorkingAnalysis.values;
    CopyAnalysisValues(WorkingAnalysis.values, cell);
    w[IonSlot::MAlkalinity] = cell[IonSlot::Bicarbonate];
    w[IonSlot::PAlkalinity] = cell[IonSlot::Carbonate];
    w[IonSlot::RunBasis] = ConcentrationBasis;
    w[IonSlot::RunCorrectedCarbonate] = 1;
    w[IonSlot::RunAlkalinityForm] = 3;
    UnitSettings.balancing.carbonateState = 1;
    EngineResults[ResultSlot::BalancingAmount] = 0;
    EXPECT_TRUE(SearchGaveValue(RunChemistryEngine().end));
    return EngineResults;
}

// Every cell of each layout, with two different waters: its composition is the mix at the percent
// its own axis gives (the typical percent for pH by temperature), its pH and temperature are its
// axes' (the percent-temperature cells take the balance pH, the pH-percent cells the mixed
// temperature), and its results are the engine's on that water.
TEST_F(BlendGrid, EveryCellOfEachLayoutIsTheEngineOnItsOwnMixedWater) {
    float a[IonSlot::Count], b[IonSlot::Count];
    Water(a, 7.8f, 150.0f, 80.0f, 25.0f);
    OtherWater(b);
    SetWaters(a, b);
    const float* s1 = StoredWaters[1].analysis.values;
    const float* s2 = StoredWaters[2].analysis.values;
    BlendRanges.PercentWaterOne = {10.0f, 70.0f, 30.0f};
    // Slots the cell rewrites after mixing: pH, the final species, temperature, the run flags, the
    // carbonate species, totals and figures its computation derives.
    const std::set<int> rewritten = {IonSlot::Ph,
                                     IonSlot::AlkalinityLessAmmonia,
                                     IonSlot::CarbonDioxide,
                                     IonSlot::IonicStrength,
                                     IonSlot::CarbonicAcid,
                                     IonSlot::MAlkalinity,
                                     IonSlot::PAlkalinity,
                                     IonSlot::Temperature,
                                     IonSlot::RunBasis,
                                     IonSlot::RunCorrectedCarbonate,
                                     IonSlot::RunAlkalinityForm,
                                     IonSlot::Bicarbonate,
                                     IonSlot::Carbonate,
                                     IonSlot::AlkalinitySum,
                                     IonSlot::TotalCarbonate,
                                     IonSlot::DissolvedCarbonicAcid};
    const struct {
        std::int16_t request;
        int kind;
    } layouts[] = {{0, 0}, {3, 1}, {4, 2}};
    for (const auto& layout : layouts) {
        SCOPED_TRACE(testing::Message() << "kind " << layout.kind);
        ComputedFlags.blendGrid[0] = ComputedFlags.blendGrid[1] = ComputedFlags.blendGrid[2] = 0;
        CalcBlendGrid(layout.request, nullptr);
        ASSERT_EQ(BlendGridKind, layout.kind);
        ASSERT_EQ(ComputedFlags.blendGrid[layout.kind], 1);
        // Copies: the direct runs below rewrite the working analysis only.
        std::vector<WaterAnalysis> cells(GridCellWaters, GridCellWaters + GridCells);
        const ResultVector* results = BlendGridResults[layout.kind == 1 ? 1 : 0];
        for (int i = 0; i < 7; ++i) {
            for (int j = 0; j < 7; ++j) {
                SCOPED_TRACE(testing::Message() << "cell " << i << "," << j);
                const float percent = layout.kind == 0   ? 30.0f
                                      : layout.kind == 1 ? 10.0f + 10.0f * i
                                                         : 10.0f + 10.0f * j;
                const float w1 = percent / 100, w2 = (100 - percent) / 100;
                const AnalysisValues& cell = cells[Cell(i, j)].values;
                for (int s = 1; s < IonSlot::Count; ++s) {
                    if (rewritten.count(s) == 0) {
                        EXPECT_TRUE(Near(cell[s], w1 * s1[s] + w2 * s2[s], 1e-5f)) << "slot " << s;
                    }
                }
                if (layout.kind != 1) {
                    EXPECT_NEAR(cell[IonSlot::Ph], 7.0f + 0.2f * i, 1e-4f);
                } else {
                    // The blend of its percent, brought to its temperature.
                    const MixSource sources[2] = {
                        {s1, &StoredWaters[1].results, w1, CarbonateSnapshots[1].field},
                        {s2, &StoredWaters[2].results, w2, CarbonateSnapshots[2].field}};
                    MixRequest request;
                    request.atTemperature = true;
                    request.temperature = 20.0f + 10.0f * j;
                    EXPECT_EQ(cell[IonSlot::Ph], MixWaters(sources, 2, request).ownPh);
                }
                if (layout.kind != 2) {
                    EXPECT_NEAR(cell[IonSlot::Temperature], 20.0f + 10.0f * j, 1e-4f);
                } else {
                    EXPECT_NEAR(cell[IonSlot::Temperature], w1 * 25.0f + w2 * 15.0f, 1e-4f);
                }
                const ResultVector direct = EngineOnCell(cell);
                for (int s = 0; s < ResultSlot::Count; ++s)
                    EXPECT_TRUE(Near(results[Cell(i, j)][s], direct[s], 1e-3f)) << "result " << s;
            }
        }
    }
}

// Water one with water two at p % is water two with water one at 100 - p %: with the waters
// swapped and the typical percent mirrored, or the pH-percent grid's percent axis running over
// 0..100, every cell is the mirrored cell of the grid before. A cell takes the constants it does
// not mix from the engine run before it, so both orders start from the same engine constants, and
// the percent-temperature grid, whose cells take their pH from the proton balance, is run at one
// percent on both sides.
TEST_F(BlendGrid, SwappingTheWatersGivesEveryCellAtTheOtherPercent) {
    float a[IonSlot::Count], b[IonSlot::Count];
    Water(a, 7.8f, 150.0f, 80.0f, 25.0f);
    OtherWater(b);
    SetWaters(a, b);
    float constants[ConstSlot::Count];
    std::memcpy(constants, ConstantsBlock, sizeof constants);
    const struct {
        const char* name;
        std::int16_t request;
        int kind;
        ProfileRange before, after;
        bool mirrorY;
    } layouts[] = {
        {"pH by temperature", 0, 0, {0, 100, 30}, {0, 100, 70}, false},
        {"percent by temperature", 3, 1, {35, 35, 50}, {65, 65, 50}, false},
        {"pH by percent", 4, 2, {0, 100, 50}, {0, 100, 50}, true},
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.name);
        const int index = layout.kind == 1 ? 1 : 0;
        auto gridOf = [&](const AnalysisValues& one, const AnalysisValues& two,
                          const ProfileRange& percents) {
            SetWaters(one, two);
            std::memcpy(ConstantsBlock, constants, sizeof constants);
            BlendRanges.PercentWaterOne = percents;
            ComputedFlags.blendGrid[layout.kind] = 0;
            CalcBlendGrid(layout.request, nullptr);
            EXPECT_EQ(BlendGridKind, layout.kind);
        };
        gridOf(a, b, layout.before);
        std::vector<ResultVector> before(BlendGridResults[index], BlendGridResults[index] + 49);
        std::vector<WaterAnalysis> waters(GridCellWaters, GridCellWaters + GridCells);
        gridOf(b, a, layout.after);
        for (int i = 0; i < 7; ++i) {
            for (int j = 0; j < 7; ++j) {
                const int mj = layout.mirrorY ? 6 - j : j;
                SCOPED_TRACE(testing::Message()
                             << "cell " << i << "," << j << " against " << i << "," << mj);
                const float* now = GridCellWaters[Cell(i, j)].values;
                const float* then = waters[Cell(i, mj)].values;
                for (int s = 0; s < IonSlot::Count; ++s)
                    EXPECT_TRUE(Near(now[s], then[s], 2e-4f)) << "water slot " << s;
                for (int s = 0; s < ResultSlot::Count; ++s)
                    EXPECT_TRUE(
                        Near(BlendGridResults[index][Cell(i, j)][s], before[Cell(i, mj)][s], 2e-3f))
                        << "result slot " << s;
            }
        }
    }
}

TEST_F(BlendGrid, AWaterBlendedWithItselfIsTheSameAtEveryPercent) {
    float a[IonSlot::Count];
    Water(a, 7.8f, 150.0f, 80.0f, 25.0f);
    SetWaters(a, a);
    BlendRanges.PercentWaterOne = {0.0f, 100.0f, 50.0f};
    CalcBlendGrid(4, nullptr);
    EXPECT_EQ(BlendGridKind, 2);
    for (int i = 0; i < 7; ++i) {
        for (int j = 1; j < 7; ++j) {
            EXPECT_NEAR(SingleWaterGrid.yAxis[j], 100.0f * j / 6, 1e-3f);
            for (int s : {ResultSlot::CalciteSat, ResultSlot::Ryznar})
                EXPECT_NEAR(BlendGridResults[0][Cell(i, j)][s], BlendGridResults[0][Cell(i, 0)][s],
                            1e-3f * std::fabs(BlendGridResults[0][Cell(i, 0)][s]) + 1e-4f)
                    << i << "," << j << " slot " << s;
            EXPECT_NEAR(GridCellWaters[Cell(i, j)].values[IonSlot::Temperature], 25.0f, 1e-4f);
        }
    }
    // A higher pH row scales more.
    EXPECT_GT(BlendGridResults[0][Cell(6, 3)][ResultSlot::CalciteSat],
              BlendGridResults[0][Cell(0, 3)][ResultSlot::CalciteSat]);
}

TEST_F(BlendGrid, ARunLeavesTheWorkingStateAsItFoundIt) {
    TwoWaters();
    SetBaseWater(StoredWaters[1].analysis.values);
    const LastCarbonateRecord lc = LastCarbonate;
    float constants[ConstSlot::Count];
    std::memcpy(constants, ConstantsBlock, sizeof constants);
    for (std::int16_t request : {0, 3, 4}) {
        const BlendCarbonateRecord block = BlendCarbonateState;
        CalcBlendGrid(request, nullptr);
        EXPECT_EQ(LastCarbonate.bicarbonate, lc.bicarbonate);
        EXPECT_EQ(LastCarbonate.carbonate, lc.carbonate);
        for (int k = ConstSlot::K1Cond; k <= ConstSlot::Alkalinity; ++k)
            EXPECT_EQ(ConstantsBlock[k], constants[k]) << request << " " << k;
        if (request != 3) {
            EXPECT_EQ(std::memcmp(&BlendCarbonateState, &block, sizeof block), 0);
        }
        EXPECT_EQ(WorkingAnalysis.values[IonSlot::Calcium], BaseAnalysis[IonSlot::Calcium]);
        EXPECT_EQ(ComputedFlags.phProfile, 0);
        EXPECT_EQ(ComputedFlags.tempProfile, 0);
    }
    // The shared arrays hold the blend now: the single-water grid is stale, and the other way.
    EXPECT_EQ(ComputedFlags.waterGrid, 0);
}

TEST_F(BlendGrid, WarningsAndAMissingGraphStopTheRunWithTheGridUntouched) {
    TwoWaters();
    BlendGridResults[0][5][0] = -9.0f;
    // A pH-control warning answered Yes.
    PhControlMode = 1;
    UnitSettings.acidChoice = AcidKind::CarbonDioxide;
    BlendRanges.Ph = {6.5f, 8.0f, 7.0f};
    TestingAnswerMessageBoxes({IDYES});
    EXPECT_EQ(CalcBlendPhGrid(0, nullptr), 1);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].text, kCo2Warning);
    EXPECT_EQ(BlendGridResults[0][5][0], -9.0f);
    EXPECT_EQ(ComputedFlags.blendGrid[0], 0);
    // The alkali-feed graph without alkali control.
    TestingResetDialogDriver();
    TestingInstallDialogDriver();
    UnitSettings.acidChoice = AcidKind::Sulfuric;
    GraphChoice = {0, 1, {91, -1, -1, -1}};
    TestingAnswerMessageBoxes({IDOK});
    CalcBlendGrid(0, nullptr);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].text, kNoAlkaliControl);
    EXPECT_EQ(BlendGridResults[0][5][0], -9.0f);
    // Nothing chosen, and the chooser cancelled.
    TestingResetDialogDriver();
    TestingInstallDialogDriver();
    GraphChoice = {0, -1, {-1, -1, -1, -1}};
    TestingScriptNextDialog(0, [](HWND d) { TestingClickButton(d, IDCANCEL); });
    TestingAnswerMessageBoxes({IDOK});
    CalcBlendGrid(3, nullptr);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].text, kNoGraphSelected);
    EXPECT_EQ(ComputedFlags.blendGrid[1], 0);
}

// Waters at pH 0.5 and 0.6 blended: the cells that are not one water alone at its own temperature
// mix below pH 1, where no pH from 1 to 14 holds the alkalinity of the waters mixed; the grid's box
// says how many, naming the first, and they read N/A, their pH included. A caustic water at pH 13.6
// blended with a water at pH 8.4, whose cells near the caustic water mix above pH 13 (once beyond
// the search's range, at pH 13), is found at every cell and says nothing.
TEST_F(BlendGrid, CellsWhosePhIsNotFoundAreSaidByTheAlkalinity) {
    float a[IonSlot::Count], b[IonSlot::Count];
    Water(a, 0.5f, 0.0f, 10.0f, 25.0f);
    Water(b, 0.6f, 0.0f, 30.0f, 25.0f);
    SetWaters(a, b);
    BlendRanges.PercentWaterOne = {0.0f, 100.0f, 50.0f};
    BlendRanges.Temperature = {25.0f, 85.0f, 25.0f};
    TestingAnswerMessageBoxes({IDOK});
    CalcBlendGrid(3, nullptr);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    const std::string box = TestingMessageBoxesShown()[0].text;
    const std::string text = box.substr(0, box.find('\n') + 1);
    const std::string said = "): no pH from 1 to 14 holds the alkalinity of the waters mixed. "
                             "Their values read N/A, their pH included.\n";
    const std::string head = "The pH of ";
    ASSERT_GT(text.size(), head.size() + said.size()) << text;
    EXPECT_EQ(text.substr(0, head.size()), head) << text;
    EXPECT_EQ(text.substr(text.size() - said.size()), said) << text;
    EXPECT_NE(text.find(" cell(s) of the grid could not be found (the first: the blend at "),
              std::string::npos)
        << text;
    const int cells = std::atoi(text.c_str() + head.size());
    EXPECT_GE(cells, 35) << text;
    int unfound = 0;
    for (int cell = 0; cell < GridCells; ++cell) {
        if (ResultComputed(GridCellWaters[cell].values[IonSlot::Ph]))
            continue;
        ++unfound;
        EXPECT_EQ(BlendGridResults[1][cell][ResultSlot::Dic], NotComputedResult) << cell;
    }
    EXPECT_EQ(unfound, cells);

    TestingResetDialogDriver();
    Water(a, 13.6f, 0.0f, 10.0f, 25.0f);
    Water(b, 8.4f, 60.0f, 30.0f, 25.0f);
    SetWaters(a, b);
    ComputedFlags.blendGrid[0] = ComputedFlags.blendGrid[1] = ComputedFlags.blendGrid[2] = 0;
    CalcBlendGrid(3, nullptr);
    EXPECT_TRUE(TestingMessageBoxesShown().empty()) << TestingMessageBoxesShown()[0].text;
    float highest = 0;
    for (int cell = 0; cell < GridCells; ++cell) {
        ASSERT_TRUE(ResultComputed(GridCellWaters[cell].values[IonSlot::Ph])) << cell;
        highest = std::max(highest, GridCellWaters[cell].values[IonSlot::Ph]);
    }
    EXPECT_GT(highest, 13.0f);
}

// A brine that leaves its litre no water once balanced, blended with a cooling water: the brine is
// none (its results hold no value), and brings no alkalinity or carbon to mix. The box says so of
// the cells it is mixed into, naming the first; those cells hold no value, their pH neither.
TEST_F(BlendGrid, CellsOfAWaterThatIsNoneAreSaidSo) {
    float brine[IonSlot::Count], cooling[IonSlot::Count];
    Water(brine, 7.0f, 0.0f, 1000.0f, 25.0f);
    brine[IonSlot::Magnesium] = 0;
    brine[IonSlot::Sodium] = 300000.0f;
    brine[IonSlot::Chloride] = 462000.0f;
    brine[IonSlot::Sulfate] = 2000.0f;
    brine[IonSlot::MAlkalinity] = brine[IonSlot::TotalAlkalinity] = 100.0f;
    brine[IonSlot::Silica] = brine[IonSlot::Orthophosphate] = 0;
    Water(cooling, 8.3f, 250.0f, 96.2f, 35.0f);
    cooling[IonSlot::Magnesium] = 29.2f;
    cooling[IonSlot::Sodium] = 200.0f;
    cooling[IonSlot::Chloride] = 250.0f;
    cooling[IonSlot::Sulfate] = 300.0f;
    cooling[IonSlot::Silica] = 60.0f;
    cooling[IonSlot::Orthophosphate] = 0;
    SetWaters(brine, cooling);
    BlendRanges.PercentWaterOne = {0.0f, 100.0f, 50.0f};
    BlendRanges.Temperature = {25.0f, 25.0f, 25.0f};
    TestingAnswerMessageBoxes({IDOK});
    CalcBlendGrid(3, nullptr);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    const std::string text = TestingMessageBoxesShown()[0].text;
    EXPECT_EQ(text.find("no pH from 1 to 14"), std::string::npos) << text;
    const std::string head = "The pH of ";
    const std::string said = " cell(s) of the grid could not be found (the first: the blend at "
                             "16.67 % Water One, 25.00 degrees): a water mixed into it is no "
                             "water (its values read N/A), and brings no alkalinity or carbon to "
                             "mix. Their values read N/A, their pH included.\n";
    ASSERT_EQ(text.substr(0, head.size()), head) << text;
    EXPECT_EQ(text.substr(text.find(' ', head.size()), said.size()), said) << text;
    EXPECT_GE(std::atoi(text.c_str() + head.size()), 1) << text;
    // Those cells hold no value, their carbonate and pH neither.
    int none = 0;
    for (int cell = 0; cell < GridCells; ++cell) {
        if (ResultComputed(BlendGridResults[1][cell][ResultSlot::TotalDissolvedSolids]))
            continue;
        ++none;
        for (int slot : {ResultSlot::Ccpp, ResultSlot::PAlkalinity, ResultSlot::MAlkalinity})
            EXPECT_EQ(BlendGridResults[1][cell][slot], NotComputedResult) << cell;
        for (int slot : {IonSlot::MAlkalinity, IonSlot::PAlkalinity})
            EXPECT_EQ(GridCellWaters[cell].values[slot], NotComputedResult) << cell;
    }
    EXPECT_GT(none, 0);
}

TEST_F(BlendGrid, TheBlendPhControlDosesEveryCellToItsPh) {
    TwoWaters();
    BlendSettings.PhControlMode = 1;
    PhControlMode = 1;
    UnitSettings.acidChoice = AcidKind::Sulfuric;
    BlendRanges.Ph = {6.0f, 6.6f, 6.3f}; // below the blend's own pH
    CalcBlendGrid(0, nullptr);
    const float w1 = 0.3f, w2 = 0.7f;
    const float mixedSulfate = w1 * StoredWaters[1].analysis.values[IonSlot::Sulfate] +
                               w2 * StoredWaters[2].analysis.values[IonSlot::Sulfate];
    for (int i = 0; i < 7; ++i) {
        const int c = Cell(i, 2);
        EXPECT_NEAR(GridCellWaters[c].values[IonSlot::Ph], 6.0f + 0.1f * i, 1e-4f);
        EXPECT_GT(SingleWaterGrid.acidFeed[c], 0.0f) << i;
        EXPECT_GT(GridCellWaters[c].values[IonSlot::Sulfate], mixedSulfate) << i;
    }
    // A lower pH takes more acid.
    EXPECT_GT(SingleWaterGrid.acidFeed[Cell(0, 2)], SingleWaterGrid.acidFeed[Cell(6, 2)]);
}

// Cells whose dose would pass what a litre of water can take are fed nothing and shown at their
// own pH, and the box counts them apart from those the pH control cannot move.
TEST_F(BlendGrid, CellsDosedPastTheFeedBoundAreFedNothing) {
    TwoWaters();
    BlendSettings.PhControlMode = 2;
    PhControlMode = 2;
    UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
    PhPredictionMethod = 3; // the mixed water's translated relation: steep feeds at high pH
    BlendRanges.Ph = {9.0f, 13.8f, 9.6f};
    TestingAnswerMessageBoxes({IDOK});
    CalcBlendGrid(0, nullptr);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    const std::string text = TestingMessageBoxesShown()[0].text;
    const std::string head = "The pH target cannot be reached in ";
    ASSERT_EQ(text.rfind(head, 0), 0u) << text;
    const int cells = std::atoi(text.c_str() + head.size());
    EXPECT_NE(text.find(" cell(s) of the grid (the first: the blend at "), std::string::npos);
    EXPECT_NE(text.find("): it would take "), std::string::npos) << text;
    EXPECT_NE(text.find(" mg/L of Caustic Soda, more than a litre of water can take (200000 "
                        "mg/L). Nothing is fed there, and they are shown at their own pH.\n"),
              std::string::npos)
        << text;
    // The cells at pH 13.8 and none below pH 11 (the row of each pH point is its first index).
    int unfed = 0;
    for (int cell = 0; cell < 49; ++cell) {
        const float ph = 9.0f + 0.8f * static_cast<float>(cell / 7);
        if (SingleWaterGrid.alkaliFeed[cell] != 0.0f) {
            EXPECT_LE(SingleWaterGrid.alkaliFeed[cell], MostFeedMgL) << cell;
            continue;
        }
        ++unfed;
        EXPECT_GE(ph, 11.0f) << cell;
        EXPECT_LT(GridCellWaters[cell].values[IonSlot::Ph], 9.0f) << "its own pH: " << cell;
    }
    EXPECT_EQ(unfed, cells);
    for (int j = 0; j < 7; ++j)
        EXPECT_EQ(SingleWaterGrid.alkaliFeed[Cell(6, j)], 0.0f) << j;
}

TEST_F(BlendGrid, TheDoseIsComputedOnceAndOnlyTheDoseFollowsANewProduct) {
    TwoWaters();
    LoadProduct("SCALECOR.PRD");
    UnitSettings.choices[UnitField::Orthophosphate] = 1; // the converters matter
    GraphChoice = {0, 1, {89, -1, -1, -1}};
    CalcBlendGrid(0, nullptr);
    EXPECT_EQ(BlendGridDoseMark, 1);
    EXPECT_STREQ(ModelRunMemory.productName, ProductOne.record.name);
    EXPECT_EQ(BlendModelMemory.productNameKept, 0);
    float doses[GridCells];
    std::memcpy(doses, SingleWaterGrid.productOneDose, sizeof doses);
    EXPECT_GT(doses[Cell(3, 3)], 0.0f);
    EXPECT_NE(doses[Cell(0, 0)], doses[Cell(6, 6)]);

    // Unchanged: nothing is computed, not even the dose.
    BlendGridResults[0][7][0] = -9.0f;
    SingleWaterGrid.productOneDose[7] = -1.0f;
    CalcBlendGrid(0, nullptr);
    EXPECT_EQ(BlendGridResults[0][7][0], -9.0f);
    EXPECT_EQ(SingleWaterGrid.productOneDose[7], -1.0f);

    // RecalcGridDosage on the stored cells gives the doses the cells computed.
    for (int c = 0; c < GridCells; ++c)
        SingleWaterGrid.productOneDose[c] = -1.0f;
    EXPECT_EQ(RecalcGridDosage(1, 0), 89);
    for (int c : {0, 24, 48})
        EXPECT_FLOAT_EQ(SingleWaterGrid.productOneDose[c], doses[c]) << c;
    EXPECT_EQ(RecalcGridDosage(0, 0), 89); // no recompute flag: nothing
    EXPECT_EQ(RecalcGridDosage(1, 5), -1);
}

TEST_F(BlendGrid, ANewProductWithoutOrthophosphateRecomputesOnlyTheDose) {
    TwoWaters();
    LoadProduct("DISPERSE.PRD");
    GraphChoice = {0, 1, {89, -1, -1, -1}};
    CalcBlendGrid(0, nullptr);
    ASSERT_EQ(BlendGridOrthophosphateMark, 0);
    int c = 0; // the cell with the largest dose
    for (int k = 1; k < GridCells; ++k)
        if (SingleWaterGrid.productOneDose[k] > SingleWaterGrid.productOneDose[c])
            c = k;
    const float dose = SingleWaterGrid.productOneDose[c];
    ASSERT_GT(dose, 0.0f);
    // A mark in a result slot that no model reads.
    BlendGridResults[0][c][79] = -9.0f;
    SingleWaterGrid.productOneDose[c] = -1.0f;
    std::strcpy(WorkingProduct.record.name, "ANOTHER");
    CalcBlendGrid(0, nullptr);
    EXPECT_EQ(BlendGridResults[0][c][79], -9.0f);             // the chemistry is kept
    EXPECT_FLOAT_EQ(SingleWaterGrid.productOneDose[c], dose); // the dose grid is not
    EXPECT_STREQ(ModelRunMemory.productName, "ANOTHER");
    // Without the dose among the chosen graphs nothing asks for it.
    GraphChoice = {0, 1, {0, -1, -1, -1}};
    SingleWaterGrid.productOneDose[c] = -1.0f;
    std::strcpy(WorkingProduct.record.name, "THIRD");
    CalcBlendGrid(0, nullptr);
    EXPECT_EQ(SingleWaterGrid.productOneDose[c], -1.0f);
}

TEST_F(BlendGrid, TheProductsOrthophosphateIsFedIntoTheCellsLastPass) {
    TwoWaters();
    CalcBlendGrid(0, nullptr);
    const float plain = BlendGridResults[0][Cell(2, 2)][ResultSlot::TotalOrthophosphate];
    const float plainZinc = BlendGridResults[0][Cell(2, 2)][ResultSlot::ZincSolubility];
    LoadProduct("SCALECOR.PRD"); // orthophosphate and zinc
    CalcBlendGrid(0, nullptr);
    EXPECT_EQ(BlendGridOrthophosphateMark, 1);
    EXPECT_EQ(OrthophosphateProductMark, 1);
    EXPECT_GT(BlendGridResults[0][Cell(2, 2)][ResultSlot::TotalOrthophosphate], plain + 0.01f);
    EXPECT_NE(BlendGridResults[0][Cell(2, 2)][ResultSlot::ZincSolubility], plainZinc);
    // The cell water keeps the blend's own orthophosphate.
    EXPECT_NEAR(GridCellWaters[Cell(2, 2)].values[IonSlot::Orthophosphate], 2.0f, 1e-4f);
    // With constant phosphate on, no orthophosphate is fed.
    ConstantValueSet.summary = 1;
    ConstantValueSet.flags[0] = 1;
    ComputedFlags.blendGrid[0] = 0;
    CalcBlendGrid(0, nullptr);
    EXPECT_NEAR(BlendGridResults[0][Cell(2, 2)][ResultSlot::TotalOrthophosphate], plain,
                1e-3f * plain);
    ConstantValueSet.summary = 0;
    ConstantValueSet.flags[0] = 0;
}

// A product change recomputes the cells' chemistry where the new product feeds orthophosphate
// into them: its dosage model feeds any content above 1e-6 %, and the cell's last pass takes it.
// A trace of 0.005 % is fed too (2.0011 mg/L in a cell of 2): below the coupling's content rule
// (SpeciesCoupled, 0.01 %), which kept the cells of the product before without it. After the
// change every cell is the cell computed afresh for the new product. The product's zinc and
// polyphosphate taken out, so that only its orthophosphate is fed.
TEST_F(BlendGrid, AProductThatFeedsATraceOfOrthophosphateRecomputesTheCells) {
    TwoWaters();
    struct Case {
        float percent; // orthophosphate of the new product's third raw material
        std::int16_t mark;
        bool fed; // the cells hold more orthophosphate than without the product
    };
    for (const Case c : {Case{0.0f, 0, false}, Case{0.005f, 1, true}, Case{5.0f, 1, true}}) {
        SCOPED_TRACE(c.percent);
        ComputedFlags.blendGrid[0] = 0;
        ASSERT_NO_FATAL_FAILURE(LoadProduct("DISPERSE.PRD"));
        CalcBlendGrid(0, nullptr);
        ASSERT_EQ(BlendGridOrthophosphateMark, 0);
        const float plain = BlendGridResults[0][Cell(2, 2)][ResultSlot::TotalOrthophosphate];

        ASSERT_NO_FATAL_FAILURE(LoadProduct("SCALECOR.PRD"));
        // Each raw material as the record holds it and as its model evaluates it.
        for (std::size_t i = 0; i < std::size(ProductOne.record.components); ++i) {
            for (ComponentRecord* r :
                 {&ProductOne.record.components[i], &ProductOne.models[i].record}) {
                r->constants[7] = r->constants[8] = r->constants[11] = 0.0f;
                if (i == 2)
                    r->constants[11] = c.percent;
            }
        }
        WorkingProduct = ProductOne;
        CalcBlendGrid(0, nullptr);
        EXPECT_EQ(BlendGridOrthophosphateMark, c.mark);
        const float changed = BlendGridResults[0][Cell(2, 2)][ResultSlot::TotalOrthophosphate];
        EXPECT_EQ(changed > plain, c.fed) << changed << " against " << plain;
        std::vector<ResultVector> kept(BlendGridResults[0], BlendGridResults[0] + GridCells);

        ComputedFlags.blendGrid[0] = 0;
        CalcBlendGrid(0, nullptr);
        for (int k = 0; k < GridCells; ++k)
            for (int slot : {ResultSlot::TotalOrthophosphate, ResultSlot::CalciteSat})
                EXPECT_EQ(kept[k][slot], BlendGridResults[0][k][slot]) << "cell " << k;
    }
}

// A product of one fixed-form component whose dose is the Larson-Skold index it is fed: exp(C0 ln
// index) with C0 = 1 and no other term; fraction, share and weight make the product's dose the
// model's own.
void IndexDoseProduct(ProductSlot& p) {
    std::memset(&p, 0, sizeof p);
    std::strcpy(p.record.name, "INDEX DOSE");
    p.record.componentCount = 1;
    p.record.molarTotal = 1.0f;
    p.record.productLimit = -99.0f;
    ComponentModel& m = p.models[0];
    m.weightFraction = 1.0f;
    m.molarShare = 1.0f;
    ComponentRecord& r = m.record;
    r.targetCode = -1;
    r.modelKind = 3;
    r.formulaWeight = 0.001f;
    r.switches[3] = -1; // the constant enters unchanged
    r.targetLimit = -99.0f;
    for (TermRange& range : r.ranges)
        range = {-99.0f, -99.0f};
    r.targetLogCoefficient[0] = 1.0f;
}

// The product-one dose that the recalculation's models-only rerun gives for a water and its
// results, at the blend model time.
float RecalculationDose(const AnalysisValues& water, const ResultVector& results) {
    SourceEntered = 1;   // the changed-only rerun needs a source water
    ActiveWaterSlot = 3; // a slot whose water and results the rerun leaves where they are
    AnalysisChanged = 0;
    ModelsCurrent = 0;
    std::memset(ModelRunMemory.productName, 0, sizeof ModelRunMemory.productName);
    std::memcpy(ModelRunMemory.productName, WorkingProduct.record.name,
                sizeof WorkingProduct.record.name);
    ModelRunCorrosionTarget = CorrosionTarget;
    SystemSpec.ResidenceTime = BlendModelTime;
    ModelRunMemory.residenceTime = BlendModelTime;
    CopyAnalysisValues(BaseAnalysis, water);
    CurrentResults = results;
    RecalcModelOutputs = {};
    RecalcWater(0, RecalcChangedOnly, nullptr);
    return SlotModelOutputs[3].productOneDose;
}

// Every grid cell's dose, whichever layout and whether the cells computed it or RecalcGridDosage
// recomputed it, is the dose that the recalculation's model inputs give for the cell's water and
// results; the fixed-form product shows that the index fed is the Larson-Skold index.
TEST_F(BlendGrid, ACellsDoseIsTheRecalculationsDoseOfTheCellsWater) {
    struct Case {
        const char* product; // a sample file, or nullptr for the index-dose product
        std::int16_t request;
    };
    const Case cases[] = {
        {nullptr, 0}, {nullptr, 3}, {nullptr, 4}, {"SCALECOR.PRD", 0}, {"SCALECOR.PRD", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.product ? c.product : "index dose") << ", request " << c.request);
        float a[IonSlot::Count], b[IonSlot::Count];
        Water(a, 7.8f, 150.0f, 80.0f, 25.0f);
        OtherWater(b);
        SetWaters(a, b);
        if (c.product != nullptr) {
            LoadProduct(c.product);
        } else {
            IndexDoseProduct(ProductOne);
            WorkingProduct = ProductOne;
            SlotFlags.productOne = 1;
            AnyProductSelected = 1;
        }
        GraphChoice = {0, 1, {89, -1, -1, -1}};
        BlendGridDoseMark = 0;
        for (std::int16_t& flag : ComputedFlags.blendGrid)
            flag = 0;
        CalcBlendGrid(c.request, nullptr);
        const int layout = c.request == 3 ? 1 : 0;
        float grid[GridCells];
        std::memcpy(grid, SingleWaterGrid.productOneDose, sizeof grid);
        // RecalcGridDosage on the stored cells gives the same doses.
        for (float& dose : SingleWaterGrid.productOneDose)
            dose = -1.0f;
        ASSERT_EQ(RecalcGridDosage(1, 0), 89);
        for (int cell : {0, 10, 24, 38, 48}) {
            SCOPED_TRACE(testing::Message() << "cell " << cell);
            const AnalysisValues& water = GridCellWaters[cell].values;
            const ResultVector results = BlendGridResults[layout][cell];
            EXPECT_GT(grid[cell], 0.0f);
            EXPECT_EQ(SingleWaterGrid.productOneDose[cell], grid[cell]);
            EXPECT_EQ(RecalculationDose(water, results), grid[cell]);
            if (c.product == nullptr) {
                const float index = results[ResultSlot::LarsonSkold];
                ASSERT_GT(std::fabs(index - results[ResultSlot::Ryznar]), 0.5f);
                EXPECT_NEAR(grid[cell], index, 1e-5f * index);
            }
        }
    }
}

TEST_F(BlendGrid, WithoutAProductNoDoseAndEveryStaleFlagRecomputes) {
    TwoWaters();
    CalcBlendGrid(4, nullptr);
    EXPECT_EQ(SingleWaterGrid.productOneDose[10], 0.0f);
    BlendGridResults[0][10][0] = -9.0f;
    CalcBlendGrid(4, nullptr); // current: nothing
    EXPECT_EQ(BlendGridResults[0][10][0], -9.0f);
    CalcBlendGrid(0, nullptr); // another kind is stale: computed
    EXPECT_NE(BlendGridResults[0][10][0], -9.0f);
    EXPECT_EQ(ComputedFlags.blendGrid[2], 0);
    // A single-water grid computed since makes the blend grid stale too.
    ComputedFlags.waterGrid = 0;
    SetBaseWater(StoredWaters[1].analysis.values);
    SourceEntered = 1; // the grid computes an entered source water only
    CalcWaterGrid(0, nullptr);
    ASSERT_EQ(ComputedFlags.waterGrid, 1);
    EXPECT_EQ(ComputedFlags.blendGrid[0], 0);
}

TEST(WarnLowPredictedPh, ShowsTheConditionsAndSetsTheFlag) {
    TestingResetDialogDriver();
    TestingInstallDialogDriver();
    LowPredictedPhFlag = 0;
    TestingAnswerMessageBoxes({IDOK});
    EXPECT_EQ(WarnLowPredictedPh(6.126f, 35.5f, 2.0f), 0);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    const TestingMessageBox& box = TestingMessageBoxesShown()[0];
    EXPECT_EQ(box.caption, "WARNING");
    EXPECT_EQ(box.text,
              "The predicted pH is lower than expected at:\nTemperature: 35.50  pH:  6.13  "
              "Concentration ratio:  2.00\n  Alkalinity adjusted upward based\nupon "
              "pH-Alkalinity curve to increase pH!");
    EXPECT_EQ(LowPredictedPhFlag, 1);
    TestingResetDialogDriver();
}

} // namespace
