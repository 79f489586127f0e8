// Carbonate input (alkalinity forms, stored carbonate state), the CO2 Henry line and the
// derivation of a missing pH.
#include "preparation_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using prep::Water;

// Species totals of bicarbonate and carbonate that stage 5 forms from M, P and the total
// alkalinity under an alkalinity form.
TEST(CarbonateInput, AlkalinityFormsGiveTheCarbonateSpecies) {
    struct Case {
        int form;
        double m, p, total;
        double bicarbonate, carbonate; // mg/L
    };
    // 121.91 and 71.94 are worked values of the alkalinity table; the others are hand-computed
    // from its formulas (W6 = 61.0173, W17 = 60.0094).
    const Case cases[] = {
        {1, 100, 0, 0, 121.91, 0.0},      {1, 100, 60, 0, 0.0, 71.94}, {2, 120, 10, 0, 120.0, 10.0},
        {4, 0, 0, 100, 121.91, 0.0},      // W6 x total / 50.05; carbonate unchanged
        {5, 0, 30, 100, 121.91, 0.0},     // P ignored, carbonate 0
        {6, 10, 0, 0, 121.91, 0.0},       // degrees French
        {6, 10, 6, 0, 0.0, 71.30},        // W17 x 12 / 10.1
        {7, 100 / 17.9, 0, 0, 121.91, 0}, // degrees German
        {9, 100, 20, 100, 0.0, 0.0},      // no such form: nothing set
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "form " << c.form << " M " << c.m << " P " << c.p);
        prep::ResetEngineGlobals();
        WorkingAnalysis.values[IonSlot::RunAlkalinityForm] = static_cast<float>(c.form);
        auto ws = std::make_unique<EngineWorkspace>();
        ws->preparationPass = true;
        ws->InputValue[IonSlot::MAlkalinity] = c.m;
        ws->InputValue[IonSlot::PAlkalinity] = c.p;
        ws->InputValue[IonSlot::TotalAlkalinity] = c.total;
        SetCarbonateInput(*ws);
        EXPECT_NEAR(ws->species[Species::HCO3].total, c.bicarbonate, 0.005);
        EXPECT_NEAR(ws->species[Species::CO3].total, c.carbonate, 0.005);
    }
}

// The corrected forms read the stored state; a preparation pass copies it into M and P.
TEST(CarbonateInput, CorrectedCarbonateReadsTheStoredState) {
    for (bool preparation : {true, false}) {
        SCOPED_TRACE(preparation ? "preparation pass" : "full pass");
        prep::ResetEngineGlobals();
        SavedCarbonicAcid = 7.5f;
        float* v = WorkingAnalysis.values;
        v[IonSlot::Bicarbonate] = 150.0f;
        v[IonSlot::Carbonate] = 12.0f;
        v[IonSlot::RunCorrectedCarbonate] = 1.0f;
        v[IonSlot::RunAlkalinityForm] = 1.0f;
        auto ws = std::make_unique<EngineWorkspace>();
        ws->preparationPass = preparation;
        LoadEngineInputs(*ws);
        SetCarbonateInput(*ws);
        EXPECT_DOUBLE_EQ(ws->species[Species::HCO3].total, 150.0);
        EXPECT_DOUBLE_EQ(ws->species[Species::CO3].total, 12.0);
        EXPECT_DOUBLE_EQ(ws->species[Species::H2CO3].total, 7.5);
        EXPECT_EQ(ws->InputValue[IonSlot::MAlkalinity], preparation ? 150.0 : 0.0);
        EXPECT_EQ(ws->InputValue[IonSlot::PAlkalinity], preparation ? 12.0 : 0.0);
    }
}

TEST(CarbonateInput, Co2HenryLine) {
    struct Case {
        double tempC, pK;
    };
    // 1.396, 1.6015 and 1.961 are worked values; 150 and 200 C hand-computed from the last two
    // lines.
    const Case cases[] = {{20, 1.396}, {35, 1.6015}, {100, 1.961}, {150, 2.0895}, {200, 1.945}};
    for (const Case& c : cases)
        EXPECT_NEAR(Co2HenryPkAt(c.tempC), c.pK, 1e-9) << c.tempC;
}

// With the corrected-carbonate flag, conservation modes 0 and 2 keep CO3 + HCO3 and modes 1 and
// 3 keep 2 CO3 + HCO3.
TEST(CarbonateInput, ConservationModeChoosesTheKeptQuantity) {
    for (int mode = 0; mode < 4; ++mode) {
        SCOPED_TRACE(mode);
        prep::ResetEngineGlobals();
        UnitSettings.carbonConservationMode = static_cast<std::int16_t>(mode);
        prep::LoadWater(Water{});
        float* v = WorkingAnalysis.values;
        v[IonSlot::RunCorrectedCarbonate] = 1.0f;
        v[IonSlot::Bicarbonate] = 122.0f;
        v[IonSlot::Carbonate] = 30.0f;
        const auto ws = prep::RunThrough(9);
        const double mHco3 = ws->species[Species::HCO3].molality;
        const double mCo3 = ws->species[Species::CO3].molality;
        EXPECT_NEAR(mHco3, 122.0 * ws->MolalFactor / 61.0173, 1e-12);
        const double kept = (mode == 0 || mode == 2) ? mCo3 + mHco3 : 2 * mCo3 + mHco3;
        EXPECT_DOUBLE_EQ(ws->ConservedCarbonate, kept);
        EXPECT_DOUBLE_EQ(ws->CarbonateDriver, kept);
        EXPECT_DOUBLE_EQ(ws->TotalCarbonTarget, mCo3 + mHco3);
        EXPECT_DOUBLE_EQ(ws->AlkalinityTarget, 2 * mCo3 + mHco3);
    }
}

// A water without pH gets one by the blend's prediction method, marked -1 in slot 41.
TEST(CarbonateInput, MissingPhIsDerivedAndMarked) {
    struct Case {
        const char* name;
        std::int16_t method;
        double alkalinity;
        double ph; // expected; NAN: no pH is derived
    };
    // 7.36 = 1.43 x 2 + 4.5 is the worked value; the user curve is hand-computed below.
    const double userCurve = 0.01 * 100 + 5.0 + 20.0 / 100 + 0.5 * 2.0;
    const Case cases[] = {
        {"default curve", 5, 100, 7.36},
        {"default curve, no alkalinity", 5, 0, 7.0},
        {"user curve", 1, 100, userCurve},
        {"user curve, no alkalinity", 1, 0, 7.0},
        {"carbonic acid, none known", 0, 100, 7.0},
        {"no derivation", 2, 100, NAN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prep::ResetEngineGlobals();
        BlendPhMethodSource = &c.method;
        AlkPhCurve.coefficients[0] = 5.0f;  // c0
        AlkPhCurve.coefficients[1] = 0.01f; // c1 x
        AlkPhCurve.coefficients[2] = 20.0f; // c2 / x
        AlkPhCurve.coefficients[3] = 0.5f;  // c3 log10 x
        Water w;
        w.ph = 0.0;
        w.mAlkalinity = c.alkalinity;
        w.calcium = 40;
        prep::LoadWater(w);
        ASSERT_TRUE(SearchGaveValue(RunChemistryEngine().end));
        EXPECT_EQ(WorkingAnalysis.values[IonSlot::DerivedPhMark], -1.0f);
        if (std::isnan(c.ph))
            EXPECT_LE(WorkingAnalysis.values[IonSlot::Ph], 0.0f);
        else
            EXPECT_NEAR(WorkingAnalysis.values[IonSlot::Ph], c.ph, 1e-5);
        EXPECT_EQ(UnitSettings.balancing.carbonateState, 1);
    }
}

// An entered pH is kept and not marked.
TEST(CarbonateInput, EnteredPhIsKept) {
    prep::ResetEngineGlobals();
    Water w;
    w.ph = 7.9;
    w.mAlkalinity = 120;
    prep::LoadWater(w);
    ASSERT_TRUE(SearchGaveValue(RunChemistryEngine().end));
    EXPECT_EQ(WorkingAnalysis.values[IonSlot::Ph], 7.9f);
    EXPECT_EQ(WorkingAnalysis.values[IonSlot::DerivedPhMark], 0.0f);
}

// Method 4: the pH of the HCO3/CO3 pair, pK2 + log10(a(CO3) / a(HCO3)) with the first activity
// coefficients (near the ideal pK2 + log10 of the molality ratio).
TEST(CarbonateInput, MissingPhFromTheCarbonatePair) {
    prep::ResetEngineGlobals();
    const std::int16_t method = 4;
    BlendPhMethodSource = &method;
    Water w;
    w.ph = 0.0;
    w.mAlkalinity = 100;
    w.pAlkalinity = 20;
    prep::LoadWater(w);
    const auto ws = prep::RunThrough(9);
    const SpeciesRecord& bic = ws->species[Species::HCO3];
    const SpeciesRecord& car = ws->species[Species::CO3];
    const double pK2 = -std::log10(ws->ReactionK[Reaction::CarbonicK2]);
    EXPECT_NEAR(ws->WorkingPh,
                pK2 - std::log10(bic.molality * bic.gamma / (car.molality * car.gamma)), 1e-9);
    EXPECT_NEAR(ws->WorkingPh, pK2 + std::log10(car.molality / bic.molality), 0.1);
    EXPECT_DOUBLE_EQ(ws->HydrogenFactor, std::pow(10.0, ws->WorkingPh));
}

// The H2CO3 of the previous run (mg/L) is read as a molality by method 0.
TEST(CarbonateInput, CarbonicAcidOfThePreviousRunIsMadeMolal) {
    prep::ResetEngineGlobals();
    const std::int16_t method = 0;
    BlendPhMethodSource = &method;
    CarbonicAcidMgL = 10.0f;
    prep::LoadWater(Water{0.0});
    float* v = WorkingAnalysis.values;
    v[IonSlot::RunCorrectedCarbonate] = 1.0f;
    v[IonSlot::Bicarbonate] = 122.0f;
    const auto ws = prep::RunThrough(9);
    const double hc = 10.0 * ws->MolalFactor / 62.0253;
    EXPECT_DOUBLE_EQ(ws->CarbonicAcidEstimate, hc);
    const SpeciesRecord& bic = ws->species[Species::HCO3];
    const double expected =
        -std::log10(ws->ReactionK[Reaction::CarbonicK1]) +
        std::log10(bic.molality * bic.gamma / (ws->species[Species::H2CO3].gamma * hc));
    EXPECT_NEAR(ws->WorkingPh, expected, 1e-9);
    // About pK1 + log10(2 mmol HCO3 / 0.16 mmol H2CO3) = 6.35 + 1.1.
    EXPECT_NEAR(ws->WorkingPh, 7.45, 0.1);
}

} // namespace
