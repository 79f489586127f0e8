// CoupleProductsWithWater on an engine-computed cooling water: a phosphate product's addition
// written back exactly, the order in which the two products see each other's additions, the
// metallurgies' rates, and the sample products of data/INHIB giving plausible dosages.
#include "scenarios/product_coupling.h"

#include "engine/dosage_model.h"
#include "engine/engine.h"
#include "engine/engine_inputs.h"
#include "products/product_file.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "state/water_steps.h"
#include "support/sample_water.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A cooling water near 35 C, mg/L, alkalinity as CaCO3.
void LoadCoolingWater() {
    std::memset(&WorkingAnalysis, 0, sizeof WorkingAnalysis);
    float* v = WorkingAnalysis.values;
    v[IonSlot::Ph] = 8.0f;
    v[IonSlot::TotalAlkalinity] = 200.0f;
    v[IonSlot::MAlkalinity] = 200.0f;
    v[IonSlot::Chloride] = 200.0f;
    v[IonSlot::Sulfate] = 150.0f;
    v[IonSlot::Silica] = 20.0f;
    v[IonSlot::Orthophosphate] = 1.0f;
    v[IonSlot::Calcium] = 120.0f;
    v[IonSlot::Magnesium] = 30.0f;
    v[IonSlot::Sodium] = 150.0f;
    v[IonSlot::Temperature] = 35.0f;
    v[IonSlot::RunBasis] = static_cast<float>(BasisMgL);
    v[IonSlot::RunCorrectedCarbonate] = 0.0f;
    v[IonSlot::RunAlkalinityForm] = static_cast<float>(AlkForm::AsCaCO3);
}

// A record set with one general model: a constant dose (linear output) and the given
// orthophosphate, pyrophosphate and zinc contents in % of the raw material.
void MakeProduct(ProductSlot& slot, const char* name, float dose, float ortho, float pyro,
                 float zinc, int modelClass = 0) {
    std::memset(&slot, 0, sizeof slot);
    SetFieldText(slot.record.name, name);
    slot.record.componentCount = 1;
    slot.record.molarTotal = 1.0f;
    slot.record.productLimit = -99.0f;
    slot.record.weightFraction[0] = 1.0f;
    ComponentModel& m = slot.models[0];
    m.weightFraction = 1.0f; // with share 1 and weight 0.001 the dose is the model's own
    m.molarShare = 1.0f;
    ComponentRecord& r = m.record;
    r.targetCode = 0;
    r.modelKind = 99;
    r.formulaWeight = 0.001f;
    r.constants[0] = dose;
    r.constants[7] = pyro;
    r.constants[8] = zinc;
    r.constants[11] = ortho;
    r.options[3] = static_cast<std::int16_t>(modelClass);
    r.terms[6].transform = 5; // linear output
    for (TermRange& range : r.ranges)
        range = {-99.0f, -99.0f};
    slot.record.components[0] = r;
}

class Coupling : public ::testing::Test {
protected:
    void SetUp() override {
        ResetUnitSettings();
        UnitSettings.choices[UnitField::Temperature] = 1; // C
        ConcentrationBasis = BasisMgL;
        FillUnitFactorTable();
        SetScenarioStartValues(1);
        SlotFlags = {};
        ProductLimitCheck = nullptr;
        CorrosionTarget = 0.0f;
        ProductsApplied = 0;
        PrepareWater();
    }
    void TearDown() override { SlotFlags = {}; }

    // The recalculation's preparation pass and base water.
    static void PrepareWater() {
        LoadCoolingWater();
        UnitSettings.balancing.carbonateState = 0;
        EngineResults[ResultSlot::BalancingAmount] = 0;
        ASSERT_TRUE(SearchGaveValue(RunChemistryEngine().end));
        SavedCarbonicAcid = CarbonicAcidMgL;
        SetModelWater(WorkingAnalysis.values);
    }
};

TEST_F(Coupling, NothingSelectedRunsTheEngineOnly) {
    float before[IonSlot::Count];
    CopyAnalysisValues(before, WorkingAnalysis.values);
    CoupleProductsWithWater();
    // The entered ions stay; the full pass rewrites only its derived slots.
    for (int i : {IonSlot::Chloride, IonSlot::Sulfate, IonSlot::Silica, IonSlot::Orthophosphate,
                  IonSlot::Calcium, IonSlot::Magnesium, IonSlot::Sodium, IonSlot::Pyrophosphate,
                  IonSlot::Zinc})
        EXPECT_EQ(WorkingAnalysis.values[i], before[i]) << "slot " << i;
    EXPECT_EQ(WorkingAnalysis.values[IonSlot::RunCorrectedCarbonate], 1.0f);
    EXPECT_EQ(WorkingAnalysis.values[IonSlot::RunAlkalinityForm], 3.0f);
    EXPECT_GT(EngineResults[ResultSlot::CalciteSat], 1.0f);
    EXPECT_EQ(ProductsApplied, 0);
}

TEST_F(Coupling, PhosphateProductRaisesSlotFiveByItsAddition) {
    // Dose 20 mg/L with 10 % orthophosphate: 2 mg/L as PO4, whatever the phosphate unit.
    for (std::int16_t choice : {0, 1, 2, 3, 6}) {
        SCOPED_TRACE(testing::Message() << "phosphate unit " << choice);
        UnitSettings.choices[UnitField::Orthophosphate] = choice;
        PrepareWater();
        MakeProduct(ProductOne, "PHOSPHATE", 20.0f, 10.0f, 0.0f, 0.0f);
        SlotFlags.productOne = 1;
        CoupleProductsWithWater();
        EXPECT_FLOAT_EQ(CouplingOutputs.productDose[0], 20.0f);
        const float base = PhosphateToMgL(BaseWaterCopy[IonSlot::Orthophosphate]);
        EXPECT_NEAR(PhosphateToMgL(WorkingAnalysis.values[IonSlot::Orthophosphate]) - base, 2.0f,
                    1e-5);
        EXPECT_EQ(ProductsApplied, 1);
    }
    // "(as CaCO3)": 2 mg/L PO4 is 2 / 0.6325 in the slot, about 3.16.
    UnitSettings.choices[UnitField::Orthophosphate] = 1;
    EXPECT_NEAR(AdditionInUserUnit(IonSlot::Orthophosphate, 2.0f), 3.162, 1e-3);
    UnitSettings.choices[UnitField::Orthophosphate] = 0;
}

TEST_F(Coupling, AdditionsRoundTripThroughTheirConverters) {
    for (int slot : {IonSlot::Orthophosphate, IonSlot::Pyrophosphate, IonSlot::Zinc}) {
        const int field = slot == IonSlot::Zinc            ? UnitField::Zinc
                          : slot == IonSlot::Pyrophosphate ? UnitField::Pyrophosphate
                                                           : UnitField::Orthophosphate;
        for (std::int16_t basis : {BasisMgL, BasisEpm}) {
            ConcentrationBasis = basis;
            for (std::int16_t choice = 0; choice <= UnitFieldTable[field].largest; ++choice) {
                UnitSettings.choices[field] = choice;
                const float inUnit = AdditionInUserUnit(slot, 3.5f);
                const float back = slot == IonSlot::Zinc            ? ZincToMgL(inUnit)
                                   : slot == IonSlot::Pyrophosphate ? PyrophosphateToMgL(inUnit)
                                                                    : PhosphateToMgL(inUnit);
                EXPECT_NEAR(back, 3.5f, 1e-5) << "slot " << slot << " choice " << choice;
            }
            UnitSettings.choices[field] = 0;
        }
    }
    ConcentrationBasis = BasisMgL;
}

TEST_F(Coupling, BothProductsAddUpAndSeeEachOther) {
    // Product one: 20 mg/L, 10 % orthophosphate and 5 % zinc. Product two: 30 mg/L credited
    // (class 1), so its dose is 30 less the water's orthophosphate, which includes product one's
    // 2 mg/L; it carries 4 % pyrophosphate.
    MakeProduct(ProductOne, "ONE", 20.0f, 10.0f, 0.0f, 5.0f);
    MakeProduct(ProductTwo, "TWO", 30.0f, 1.0f, 4.0f, 0.0f, 1);
    SlotFlags.productOne = 1;
    SlotFlags.productTwo = 1;
    CoupleProductsWithWater();
    const float basePo4 = PhosphateToMgL(BaseWaterCopy[IonSlot::Orthophosphate]);
    EXPECT_FLOAT_EQ(CouplingOutputs.productDose[0], 20.0f);
    const float dose2 = 30.0f - (basePo4 + 2.0f);
    EXPECT_NEAR(CouplingOutputs.productDose[1], dose2, 1e-4);
    // The treated water holds both additions.
    float* v = WorkingAnalysis.values;
    EXPECT_NEAR(PhosphateToMgL(v[IonSlot::Orthophosphate]) - basePo4, 2.0f + dose2 * 0.01f, 1e-4);
    EXPECT_NEAR(ZincToMgL(v[IonSlot::Zinc]), 1.0f, 1e-5);
    EXPECT_NEAR(PyrophosphateToMgL(v[IonSlot::Pyrophosphate]), dose2 * 0.04f, 1e-4);
    EXPECT_EQ(FieldText(CoupledProductOneName), "ONE");
    EXPECT_EQ(FieldText(CoupledProductTwoName), "TWO");
}

TEST_F(Coupling, ProductWithoutAdditionsFinishesInOnePass) {
    MakeProduct(ProductOne, "PLAIN", 12.0f, 0.0f, 0.0f, 0.0f);
    SlotFlags.productOne = 1;
    const float before = WorkingAnalysis.values[IonSlot::Orthophosphate];
    CoupleProductsWithWater();
    EXPECT_FLOAT_EQ(CouplingOutputs.productDose[0], 12.0f);
    EXPECT_EQ(WorkingAnalysis.values[IonSlot::Orthophosphate], before);
}

TEST_F(Coupling, SampleProductsGivePlausibleDosagesAndRates) {
    ASSERT_TRUE(LoadProductFile(SampleProductPath("SCALECOR.PRD").c_str(), ProductOne).Ok());
    ASSERT_TRUE(LoadProductFile(SampleProductPath("DISPERSE.PRD").c_str(), ProductTwo).Ok());
    ASSERT_TRUE(LoadProductFile(SampleProductPath("MILDSTL.MET").c_str(), MetalOne).Ok());
    ASSERT_TRUE(LoadProductFile(SampleProductPath("COPPER.MET").c_str(), MetalTwo).Ok());
    SlotFlags = {1, 1, 1, 1};
    SystemSpec.ResidenceTime = 24.0f;
    CoupleProductsWithWater();
    // The sample definitions aim at tens of mg/L of product and a few mpy (steel), tenths of
    // an mpy (copper) for a water like this one.
    const CouplingOutputsRecord& out = CouplingOutputs;
    EXPECT_GT(out.productDose[0], 2.0f);
    EXPECT_LT(out.productDose[0], 300.0f);
    EXPECT_GT(out.productDose[1], 0.5f);
    EXPECT_LT(out.productDose[1], 300.0f);
    EXPECT_GT(out.metalRate[0], 0.3f);
    EXPECT_LT(out.metalRate[0], 30.0f);
    EXPECT_GT(out.metalRate[1], 0.01f);
    EXPECT_LT(out.metalRate[1], 3.0f);
    EXPECT_GT(out.finalMetalRate[0], 0.3f);
    EXPECT_LT(out.finalMetalRate[0], 30.0f);
    // The scale and corrosion inhibitor carries orthophosphate and zinc into the water.
    EXPECT_GT(PhosphateToMgL(WorkingAnalysis.values[IonSlot::Orthophosphate]),
              PhosphateToMgL(BaseWaterCopy[IonSlot::Orthophosphate]));
    EXPECT_GT(ZincToMgL(WorkingAnalysis.values[IonSlot::Zinc]), 0.0f);
    for (int k = 0; k < 2; ++k)
        EXPECT_LE(out.productStatus[k], ModelStatus::RateLimit);

    // The doses and final rates worked directly from the sample definitions
    // (tools/sample_products.txt) on the treated water's results; neither product adds anything
    // after product one's last pass, so that water is the final one. RT = 1.987 x 308.16 K.
    const double rt = 1.987 * (35.0 + 273.16);
    const double lnTime = std::log(24.0);
    const double calcite = EngineResults[ResultSlot::CalciteSat];
    const double silica = EngineResults[ResultSlot::SilicaSat];
    const double larsonSkold = EngineResults[ResultSlot::LarsonSkold];
    const double langelier = EngineResults[ResultSlot::Langelier];
    const double ph = WorkingAnalysis.values[IonSlot::Ph];
    ASSERT_GT(calcite, 1.0);
    ASSERT_LT(calcite, 61.0); // HEDP's first regime
    // One model in its group: dose = 1000 a d / f (mg/L of product), a rate d / f.
    // SCALECOR: HEDP on calcite; orthophosphate on the rate, less the water's own 1 mg/L PO4 / f.
    const double hedp =
        std::exp(-11.36 - 1500.0 / rt + 0.1 * lnTime + 0.5 * std::log(calcite)) * 1000 * 206 / 0.12;
    const double ortho =
        std::exp(-5.09 - 0.15 * langelier + 0.3 * std::log(larsonSkold) - 0.35 * ph - 800.0 / rt) *
            1000 * 98 / 0.20 -
        1.0 / 0.20;
    EXPECT_NEAR(out.productDose[0], std::max(hedp, ortho), 1e-3 * std::max(hedp, ortho));
    // DISPERSE: polyacrylate on silica (below saturation here: 0) and PBTC on calcite with its
    // pH term -2.303 pH P0.
    ASSERT_LT(silica, 1.0);
    const double pbtc = std::exp(-12.85 - 1200.0 / rt + 0.1 * lnTime + 0.45 * std::log(calcite) -
                                 2.303 * ph * -0.05) *
                        1000 * 270 / 0.08;
    EXPECT_NEAR(out.productDose[1], pbtc, 1e-3 * pbtc);
    // Mild steel on ln(Larson-Skold), pH and 1/RT; copper on ln(chloride), ln(sulfate), pH, 1/RT.
    const double steel = std::exp(6.44 + 0.35 * std::log(larsonSkold) - 0.25 * ph - 2000.0 / rt);
    const double copper =
        std::exp(3.245 + 0.15 * std::log(200.0) + 0.08 * std::log(150.0) - 0.45 * ph - 1500.0 / rt);
    EXPECT_NEAR(out.finalMetalRate[0], steel, 1e-3 * steel);
    EXPECT_NEAR(out.finalMetalRate[1], copper, 1e-3 * copper);
}

// What a call leaves, as bytes: the water and its results, the outputs, the carried values.
std::vector<unsigned char> CouplingRecords() {
    std::vector<unsigned char> bytes;
    auto add = [&bytes](const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        bytes.insert(bytes.end(), p, p + size);
    };
    add(WorkingAnalysis.values, sizeof WorkingAnalysis.values);
    add(&EngineResults, sizeof EngineResults);
    add(ConstantsBlock, sizeof ConstantsBlock);
    add(&MineralSideBlock, sizeof MineralSideBlock);
    add(&CouplingOutputs, sizeof CouplingOutputs);
    add(&SavedMineralBlock, sizeof SavedMineralBlock);
    for (const float* f : {&CarriedCalciumOxalateSat, &CarriedCalciumOxalateExcess, &ModelTimeCopy,
                           &LastCorrosionRateCopy})
        add(f, sizeof *f);
    add(&ProductsApplied, sizeof ProductsApplied);
    return bytes;
}

// The recalculation's full pass after the fixture's preparation pass.
void FullPass() {
    float* w = WorkingAnalysis.values;
    w[IonSlot::MAlkalinity] = EngineResults[ResultSlot::BicarbonateAll];
    w[IonSlot::PAlkalinity] = EngineResults[ResultSlot::Carbonate];
    w[IonSlot::RunCorrectedCarbonate] = 1;
    w[IonSlot::RunAlkalinityForm] = 3;
    EngineResults[ResultSlot::BalancingAmount] = 0;
    ASSERT_TRUE(SearchGaveValue(RunChemistryEngine().end));
}

TEST_F(Coupling, AFullPassAlreadyRunIsTakenAsTheFirstRunWithTheSameOutcome) {
    ASSERT_TRUE(LoadProductFile(SampleProductPath("SCALECOR.PRD").c_str(), ProductOne).Ok());
    ASSERT_TRUE(LoadProductFile(SampleProductPath("DISPERSE.PRD").c_str(), ProductTwo).Ok());
    ASSERT_TRUE(LoadProductFile(SampleProductPath("MILDSTL.MET").c_str(), MetalOne).Ok());
    ASSERT_TRUE(LoadProductFile(SampleProductPath("COPPER.MET").c_str(), MetalTwo).Ok());
    SystemSpec.ResidenceTime = 24.0f;
    const SlotFlagsRecord selections[] = {{0, 0, 0, 0}, {1, 0, 1, 0}, {1, 1, 1, 1}, {0, 0, 0, 1}};
    for (const SlotFlagsRecord& selected : selections) {
        SlotFlags = selected;
        SCOPED_TRACE(testing::Message() << "products " << selected.productOne << selected.productTwo
                                        << ", metals " << selected.metalOne << selected.metalTwo);
        // After the full pass: the coupling's own run, or the full pass taken as it. After the
        // preparation pass only, or in a blend mixing run (whose every pass derives its pH
        // anew), the call must run the engine all the same.
        enum Before { Full, PreparationOnly, FullInBlendRun };
        for (Before before : {Full, PreparationOnly, FullInBlendRun}) {
            SCOPED_TRACE(testing::Message() << "case " << before);
            BlendMixingRun = before == FullInBlendRun ? 1 : 0;
            // A blend mixing run reads the blend carbonate state the last run left: both calls
            // start from the same one, and neither finds the calcium oxalate carried already.
            std::memset(&BlendCarbonateState, 0, sizeof BlendCarbonateState);
            BlendBalanceResidual = 0;
            CarriedCalciumOxalateSat = CarriedCalciumOxalateExcess = -1.0f;
            PrepareWater();
            if (before != PreparationOnly)
                FullPass();
            CoupleProductsWithWater();
            const std::vector<unsigned char> ran = CouplingRecords();
            std::memset(&BlendCarbonateState, 0, sizeof BlendCarbonateState);
            BlendBalanceResidual = 0;
            CarriedCalciumOxalateSat = CarriedCalciumOxalateExcess = -1.0f;
            PrepareWater();
            if (before != PreparationOnly)
                FullPass();
            CoupleProductsWithWater(CouplingStart::FullPassDone);
            const std::vector<unsigned char> taken = CouplingRecords();
            BlendMixingRun = 0;
            ASSERT_EQ(ran.size(), taken.size());
            const auto differs = std::mismatch(ran.begin(), ran.end(), taken.begin());
            EXPECT_TRUE(differs.first == ran.end())
                << "byte " << (differs.first - ran.begin()) << " of the records differs";
        }
    }
}

} // namespace

namespace {

// The records a call leaves start from the same values in both forms compared below.
void ClearCouplingRecords() {
    EngineResults = ResultVector{};
    std::memset(ConstantsBlock, 0, sizeof ConstantsBlock);
    std::memset(&MineralSideBlock, 0, sizeof MineralSideBlock);
    std::memset(&BlendCarbonateState, 0, sizeof BlendCarbonateState);
    BlendBalanceResidual = 0;
    CouplingOutputs = CouplingOutputsRecord{};
    SavedMineralBlock = SavedMineralBlockRecord{};
    CarriedCalciumOxalateSat = CarriedCalciumOxalateExcess = -1.0f;
    ModelTimeCopy = LastCorrosionRateCopy = 0;
    ProductsApplied = 0;
}

// The waters of the table: the fixture's cooling water, the same without a pH (the preparation
// pass derives it), and a harder water that carries zinc and pyrophosphate of its own.
void LoadTableWater(int water) {
    LoadCoolingWater();
    float* v = WorkingAnalysis.values;
    if (water == 1)
        v[IonSlot::Ph] = 0.0f;
    if (water == 2) {
        v[IonSlot::Calcium] = 300.0f;
        v[IonSlot::TotalAlkalinity] = v[IonSlot::MAlkalinity] = 400.0f;
        v[IonSlot::Zinc] = 1.0f;
        v[IonSlot::Pyrophosphate] = 0.5f;
        v[IonSlot::Ph] = 8.4f;
    }
}

// One coupling of a table water as a driver makes it: the preparation pass, the base water, and
// either the coupling's own first run or a full pass taken by the coupling.
std::vector<unsigned char> CoupleTableWater(int water, CouplingStart start) {
    LoadTableWater(water);
    UnitSettings.balancing.carbonateState = 0;
    EngineResults[ResultSlot::BalancingAmount] = 0;
    EXPECT_TRUE(SearchGaveValue(RunChemistryEngine().end));
    SavedCarbonicAcid = CarbonicAcidMgL;
    SetModelWater(WorkingAnalysis.values);
    if (start == CouplingStart::FullPassDone)
        FullPass();
    CoupleProductsWithWater(start);
    return CouplingRecords();
}

struct ProductCase {
    const char* name;
    float dose, ortho, pyro, zinc;
};

} // namespace

TEST_F(Coupling, RunsRepeatingTheRunBeforeLeaveWhatRunningThemLeaves) {
    // Products adding nothing, one species, and all three (one more pass each), alone, as product
    // two, and beside each other; the sample products and metallurgies.
    const ProductCase products[] = {{"PLAIN", 12.0f, 0.0f, 0.0f, 0.0f},
                                    {"ORTHO", 20.0f, 10.0f, 0.0f, 0.0f},
                                    {"ZINC", 20.0f, 0.0f, 0.0f, 5.0f},
                                    {"ALL", 20.0f, 10.0f, 4.0f, 5.0f}};
    struct Selection {
        int one, two; // index into products, -1 none
        bool metals;
    };
    const Selection selections[] = {{-1, -1, false}, {-1, -1, true}, {0, -1, true}, {1, -1, false},
                                    {2, -1, true},   {3, -1, true},  {-1, 1, true}, {-1, 0, false},
                                    {1, 3, true},    {3, 2, false},  {0, 1, true}};
    ASSERT_TRUE(LoadProductFile(SampleProductPath("MILDSTL.MET").c_str(), MetalOne).Ok());
    ASSERT_TRUE(LoadProductFile(SampleProductPath("COPPER.MET").c_str(), MetalTwo).Ok());
    SystemSpec.ResidenceTime = 24.0f;
    auto select = [&](const Selection& s) {
        SlotFlags = {};
        if (s.one >= 0) {
            const ProductCase& p = products[s.one];
            MakeProduct(ProductOne, p.name, p.dose, p.ortho, p.pyro, p.zinc);
            SlotFlags.productOne = 1;
        }
        if (s.two >= 0) {
            const ProductCase& p = products[s.two];
            MakeProduct(ProductTwo, p.name, p.dose, p.ortho, p.pyro, p.zinc);
            SlotFlags.productTwo = 1;
        }
        SlotFlags.metalOne = SlotFlags.metalTwo = s.metals ? 1 : 0;
    };
    // Each water twice over and then the next one, so that a run held from an earlier call (or
    // an earlier water) would show.
    const int sequence[] = {0, 0, 1, 1, 2, 0, 2};
    auto couple = [&](CouplingStart start) {
        std::vector<std::vector<unsigned char>> records;
        ClearCouplingRecords();
        for (int water : sequence)
            records.push_back(CoupleTableWater(water, start));
        return records;
    };
    for (std::size_t s = 0; s < std::size(selections); ++s) {
        for (CouplingStart start : {CouplingStart::RunEngine, CouplingStart::FullPassDone}) {
            SCOPED_TRACE(testing::Message()
                         << "selection " << s << ", start " << static_cast<int>(start));
            select(selections[s]);
            CouplingSkipsRepeatedRuns = false;
            const auto plain = couple(start);
            CouplingSkipsRepeatedRuns = true;
            const auto taken = couple(start);
            ASSERT_EQ(plain.size(), taken.size());
            for (std::size_t k = 0; k < plain.size(); ++k) {
                ASSERT_EQ(plain[k].size(), taken[k].size());
                const auto differs =
                    std::mismatch(plain[k].begin(), plain[k].end(), taken[k].begin());
                EXPECT_TRUE(differs.first == plain[k].end())
                    << "call " << k << " (water " << sequence[k] << "): byte "
                    << (differs.first - plain[k].begin()) << " of the records differs";
            }
        }
    }
}

TEST_F(Coupling, SampleProductsGiveTheSameWaterWhetherRepeatedRunsAreTakenOrRun) {
    ASSERT_TRUE(LoadProductFile(SampleProductPath("SCALECOR.PRD").c_str(), ProductOne).Ok());
    ASSERT_TRUE(LoadProductFile(SampleProductPath("DISPERSE.PRD").c_str(), ProductTwo).Ok());
    ASSERT_TRUE(LoadProductFile(SampleProductPath("MILDSTL.MET").c_str(), MetalOne).Ok());
    ASSERT_TRUE(LoadProductFile(SampleProductPath("COPPER.MET").c_str(), MetalTwo).Ok());
    SystemSpec.ResidenceTime = 24.0f;
    // Last the scale and corrosion inhibitor with mild steel: its orthophosphate and zinc take
    // two more runs, and the last of them gives the treated water.
    const SlotFlagsRecord selections[] = {{1, 1, 1, 1}, {0, 1, 0, 1}, {1, 0, 1, 0}};
    for (const SlotFlagsRecord& selected : selections) {
        SlotFlags = selected;
        std::vector<unsigned char> records[2];
        for (int skip = 0; skip < 2; ++skip) {
            CouplingSkipsRepeatedRuns = skip == 1;
            ClearCouplingRecords();
            CoupleTableWater(2, CouplingStart::FullPassDone);
            records[skip] = CouplingRecords();
        }
        CouplingSkipsRepeatedRuns = true;
        EXPECT_TRUE(records[0] == records[1])
            << "products " << selected.productOne << selected.productTwo << ", metals "
            << selected.metalOne << selected.metalTwo;
    }
    // The treated water's results are those of a fresh run on the treated water.
    const ResultVector left = EngineResults;
    EngineResults[ResultSlot::BalancingAmount] = 0;
    ASSERT_TRUE(SearchGaveValue(RunChemistryEngine().end));
    for (int i = 0; i < ResultSlot::Count; ++i)
        EXPECT_EQ(left[i], EngineResults[i]) << "slot " << i;
}

TEST_F(Coupling, ProductsAndMetallurgiesChosenAnewBetweenCallsAreTheOnesEvaluated) {
    MetalSlot steel, copper;
    ASSERT_TRUE(LoadProductFile(SampleProductPath("MILDSTL.MET").c_str(), steel).Ok());
    ASSERT_TRUE(LoadProductFile(SampleProductPath("COPPER.MET").c_str(), copper).Ok());
    SystemSpec.ResidenceTime = 24.0f;
    SlotFlags.productOne = 1;
    SlotFlags.metalOne = 1;
    struct Choice {
        const char* product;
        float dose;
        const MetalSlot* metal;
    };
    const Choice choices[] = {
        {"FIRST", 12.0f, &copper}, {"SECOND", 20.0f, &steel}, {"THIRD", 7.0f, &copper}};
    float rates[3];
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(choices[i].product);
        MakeProduct(ProductOne, choices[i].product, choices[i].dose, 0.0f, 0.0f, 0.0f);
        MetalOne = *choices[i].metal;
        PrepareWater();
        CoupleProductsWithWater();
        EXPECT_FLOAT_EQ(CouplingOutputs.productDose[0], choices[i].dose);
        EXPECT_EQ(FieldText(WorkingProduct.record.name), choices[i].product);
        EXPECT_EQ(FieldText(WorkingMetal.record.name), FieldText(choices[i].metal->record.name));
        rates[i] = CouplingOutputs.finalMetalRate[0];
    }
    // Copper twice on the same water, mild steel between: steel corrodes several times faster.
    EXPECT_EQ(rates[0], rates[2]);
    EXPECT_GT(rates[1], 3.0f * rates[0]);
}

// Every output lands in its own slot of the point named, the first pass's metal rates in both the
// metal slots and couplingFirst, the final evaluation's in couplingSecond; other points keep
// theirs.
TEST(StoreCouplingOutputs, FillsThePointsSlotsOnly) {
    CouplingOutputs = {{1.5f, 2.5f}, {3, 4}, {5.5f, 6.5f}, {7, 8}, {9.5f, 10.5f}, {11, 12}};
    ProfileTableRecord t{};
    t.productOneDose[2] = t.productOneDose[4] = -1.0f;
    t.couplingSecond.secondStatus[2] = t.couplingSecond.secondStatus[4] = -1;
    StoreCouplingOutputs(t, 3);
    struct Value {
        const char* name;
        float got, expected;
    };
    const Value values[] = {
        {"productOneDose", t.productOneDose[3], 1.5f},
        {"productTwoDose", t.productTwoDose[3], 2.5f},
        {"metalOneRate", t.metalOneRate[3], 5.5f},
        {"metalTwoRate", t.metalTwoRate[3], 6.5f},
        {"couplingFirst.firstValue", t.couplingFirst.firstValue[3], 5.5f},
        {"couplingFirst.secondValue", t.couplingFirst.secondValue[3], 6.5f},
        {"couplingSecond.firstValue", t.couplingSecond.firstValue[3], 9.5f},
        {"couplingSecond.secondValue", t.couplingSecond.secondValue[3], 10.5f},
    };
    for (const Value& v : values)
        EXPECT_EQ(v.got, v.expected) << v.name;
    struct Status {
        const char* name;
        std::int16_t got, expected;
    };
    const Status statuses[] = {
        {"productOneStatus", t.productOneStatus[3], 3},
        {"productTwoStatus", t.productTwoStatus[3], 4},
        {"metalOneStatus", t.metalOneStatus[3], 7},
        {"metalTwoStatus", t.metalTwoStatus[3], 8},
        {"couplingFirst.firstStatus", t.couplingFirst.firstStatus[3], 7},
        {"couplingFirst.secondStatus", t.couplingFirst.secondStatus[3], 8},
        {"couplingSecond.firstStatus", t.couplingSecond.firstStatus[3], 11},
        {"couplingSecond.secondStatus", t.couplingSecond.secondStatus[3], 12},
    };
    for (const Status& s : statuses)
        EXPECT_EQ(s.got, s.expected) << s.name;
    EXPECT_EQ(t.productOneDose[2], -1.0f);
    EXPECT_EQ(t.productOneDose[4], -1.0f);
    EXPECT_EQ(t.couplingSecond.secondStatus[2], -1);
    EXPECT_EQ(t.couplingSecond.secondStatus[4], -1);
    EXPECT_EQ(t.metalTwoRate[0], 0.0f);
    EXPECT_EQ(t.waters[3][0], 0.0f);
}
