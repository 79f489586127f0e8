// Alkalinity from carbonate species and the estimate of a missing pH, with the ConstantsBlock
// set by the test.
#include "engine/carbonate_helpers.h"

#include "preparation_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks how alkalinity, carbonate species and a missing pH are worked out from one another. Each
// test calls SetConstants first, since that resets the engine globals, then puts its water into
// the working analysis, calls the routine and reads the results from the same slots. The expected
// figures are recomputed in double from the species, so they do not lean on the engine's own
// intermediate values.
constexpr float kK1 = 4.466836e-7f;  // 10^-6.35
constexpr float kK2 = 4.677351e-11f; // 10^-10.33

// The activity factors are 0.9 and not 1, so that a routine which left them out would miss the
// expected values. K1 is a parameter because some pH estimates depend on its being 0.
void SetConstants(float k1 = kK1) {
    prep::ResetEngineGlobals();
    ConstantsBlock[ConstSlot::K1Cond] = k1;
    ConstantsBlock[ConstSlot::K2Cond] = kK2;
    ConstantsBlock[ConstSlot::KwPrep] = 1e-14f;
    ConstantsBlock[ConstSlot::GammaH] = 0.9f;
    ConstantsBlock[ConstSlot::GammaOH] = 0.9f;
}

// M and P as the routine forms them: (HCO3 / 61017.3 + CO3 / 30004.7) x 50044.7 + OH - H.
void ExpectedMAndP(double ph, double bicarbonate, double carbonate, double& m, double& p) {
    // At pH 8 the hydroxide term is 50050 x 1e-14 / 9e-9 = 0.0556 and the hydrogen term 0.0006.
    // With 180 bicarbonate and 6 carbonate, M is 147.63 + 10.01 + 0.055 = 157.69.
    const double h = std::pow(10.0, -ph);
    const double oh = 50050 * 1e-14 / (h * 0.9);
    const double hydrogen = 50050 * h / 0.9;
    m = (bicarbonate / 61017.3 + carbonate / 30004.7) * 50044.7 + oh - hydrogen;
    // P takes half of the carbonate's equivalents and none of the bicarbonate: 5.00 + 0.055 = 5.06
    // for the same water.
    p = (0.5 * carbonate / 30004.7) * 50044.7 + oh - hydrogen;
}

TEST(ExpressAlkalinity, SlotsByTheAlkalinityForm) {
    struct Case {
        std::int16_t form;
        std::int16_t basis;
        double divisor; // of M and P in slots 13 and 14; 0: the species themselves
    };
    // The divisor turns M into the unit of the form: 157.69 / 50.05 = 3.15 for form 5. The last
    // row repeats form 1 in the epm basis, where the M and P slots stay undivided.
    const Case cases[] = {{1, BasisMgL, 1.0},       {2, BasisMgL, 0.0},   {3, BasisMgL, 0.0},
                          {4, BasisMgL, 33.336666}, {5, BasisMgL, 50.05}, {6, BasisMgL, 10.1},
                          {7, BasisMgL, 17.9},      {1, BasisEpm, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "form " << c.form << " basis " << c.basis);
        SetConstants();
        UnitSettings.alkalinityForm = c.form;
        ConcentrationBasis = c.basis;
        float* v = WorkingAnalysis.values;
        v[IonSlot::Ph] = 8.0f;
        v[IonSlot::CarbonicAcid] = 2.0f;
        EXPECT_EQ(ExpressAlkalinity(6.0f, 180.0f), 0);
        double m = 0, p = 0;
        ExpectedMAndP(8.0, 180.0, 6.0, m, p);
        // The basis, not the form, scales this slot: 157.69 becomes 3.15 in epm.
        EXPECT_NEAR(v[IonSlot::TotalAlkalinity], c.basis == BasisEpm ? m / 50.05 : m, 1e-3);
        EXPECT_FLOAT_EQ(v[IonSlot::Bicarbonate], 180.0f);
        EXPECT_FLOAT_EQ(v[IonSlot::Carbonate], 6.0f);
        // Carbonate counts once per mole here (60009.4) and twice in the alkalinity sum below
        // (30004.7 per equivalent). The carbonic acid adds to this total only.
        EXPECT_NEAR(v[IonSlot::TotalCarbonate], 180 / 61017.3 + 6 / 60009.4 + 2 / 62025.3, 1e-9);
        EXPECT_NEAR(v[IonSlot::AlkalinitySum], 180 / 61017.3 + 6 / 30004.7, 1e-9);
        if (c.divisor == 0) {
            EXPECT_EQ(v[IonSlot::MAlkalinity], 180.0f);
            EXPECT_EQ(v[IonSlot::PAlkalinity], 6.0f);
        } else {
            EXPECT_NEAR(v[IonSlot::MAlkalinity], m / c.divisor, 1e-3);
            EXPECT_NEAR(v[IonSlot::PAlkalinity], p / c.divisor, 1e-4);
        }
    }
}

// The species are re-spread over the total carbonate at the pH of slot 0, which stays.
TEST(SetCarbonateFromSpecies, RespeciatesAtThePh) {
    SetConstants();
    UnitSettings.alkalinityForm = AlkForm::AsCaCO3;
    float* v = WorkingAnalysis.values;
    v[IonSlot::Ph] = 7.0f;
    EXPECT_EQ(SetCarbonateFromSpecies(6.0f, 180.0f, 2.0f), 0);
    const double total = 180 / 61017.3 + 6 / 60009.4 + 2 / 62025.3;
    EXPECT_NEAR(v[IonSlot::TotalCarbonate], total, 1e-9);
    const double after = v[IonSlot::Bicarbonate] / 61017.3 + v[IonSlot::Carbonate] / 60009.4 +
                         v[IonSlot::CarbonicAcid] / 62025.3;
    EXPECT_NEAR(after, total, total * 1e-5);
    // The constant works on concentrations, so the hydrogen activity is divided by its factor:
    // 1.11e-7, which makes the bicarbonate to carbonic acid ratio 4.02.
    const double H = 1e-7 / 0.9;
    EXPECT_NEAR((v[IonSlot::Bicarbonate] / 61.0173) / (v[IonSlot::CarbonicAcid] / 62.0253), kK1 / H,
                1e-3 * kK1 / H);
    EXPECT_EQ(v[IonSlot::Ph], 7.0f);
    // Slot 31 from the pH as found: total + carbonate + OH - H.
    const double h = 1e-7;
    // The carbonate term is the entered 6 mg/L (1.0e-4 molar), not the re-spread value, which is
    // about 1.0e-6 at this pH.
    EXPECT_NEAR(v[IonSlot::AlkalinitySum], total + 6 / 60009.4 + 1e-14 / (h * 0.9) - h / 0.9, 1e-9);
}

// Re-speciating at the pH the species already stand at changes nothing; at a lower pH
// bicarbonate turns into carbonic acid.
TEST(CalcAlkalinityChange, ByRespeciation) {
    SetConstants();
    UnitSettings.alkalinityForm = AlkForm::AsCaCO3;
    float* v = WorkingAnalysis.values;
    v[IonSlot::Ph] = 8.0f;
    float carbonate = 0, bicarbonate = 0, carbonicAcid = 0;
    // Makes a set of species that agree with pH 7.5, so that the first call below has nothing to
    // shift.
    CalcCarbonateSpecies(0, 7.5f, 0.0f, 180.0f, 0.0f, &carbonate, &bicarbonate, &carbonicAcid);
    v[IonSlot::Ph] = 8.0f;
    // Starts away from 0, so that a call which wrote nothing would fail the check for no change.
    float change = -1.0f;
    EXPECT_EQ(CalcAlkalinityChange(0, 7.5f, carbonate, bicarbonate, carbonicAcid, 0, 0, 0, &change),
              0);
    EXPECT_NEAR(change, 0.0f, 1e-3);
    EXPECT_EQ(v[IonSlot::Ph], 8.0f);
    CalcAlkalinityChange(0, 6.0f, carbonate, bicarbonate, carbonicAcid, 0, 0, 0, &change);
    // The slot now holds the bicarbonate left at pH 6; the loss is converted from mg/L of the ion
    // to mg/L as CaCO3, so 100 lost would count as 82.0.
    EXPECT_NEAR(change, (bicarbonate - v[IonSlot::Bicarbonate]) * 50.0445 / 61.0173, 1e-3);
    EXPECT_GT(change, 50.0f);
}

TEST(EstimateMissingPh, ByWaterAndPredictionCode) {
    struct Case {
        const char* name;
        std::int16_t code;
        std::int16_t conservationMode;
        float alkalinity, totalCarbonate, carbonicAcid;
        float k1;
        float expected;
    };
    // The hydrogen at pH 4.3 (2.79 as CaCO3) plus the 50 of acidity gives 52.79, or 1.055e-3
    // molar; times 0.9 that is a pH of 3.02.
    const double mineral =
        -std::log10(0.9 * (50044.7 * std::pow(10.0, -4.3) / 0.9 + 50.0) / 50044.7);
    // With an alkalinity of 100 the logarithm is 2, so the second curve gives 1.7177 x 2 + 4.1333
    // = 7.57. Code 6 takes its logarithm from the alkalinity or from the total carbonate (0.002),
    // depending on the conservation mode.
    const Case cases[] = {
        {"mineral acidity", 0, 1, -50.0f, 0.0f, 0.0f, kK1, static_cast<float>(mineral)},
        {"default curve", 0, 1, 100.0f, 0.002f, 0.0f, kK1, 7.36f},
        {"default curve in total-carbon mode", 0, 0, 100.0f, 0.002f, 0.0f, kK1, 7.36f},
        {"Caplan curve", 2, 1, 100.0f, 0.002f, 0.0f, kK1, static_cast<float>(1.7177 * 2 + 4.1333)},
        {"source relation", 3, 1, 100.0f, 0.002f, 0.0f, kK1, 5.0f + 1.43f * 2},
        {"no alkalinity: pK1", 0, 1, 0.0f, 0.002f, 0.0f, kK1, 6.35f},
        {"no alkalinity nor K1", 0, 1, 0.0f, 0.002f, 0.0f, 0.0f, 4.3f},
        {"code 6, alkalinity mode", 6, 1, 100.0f, 0.002f, 0.0f, kK1,
         static_cast<float>(1.477551 * 2 + 5.0994143)},
        {"code 6, total-carbon mode", 6, 0, 100.0f, 0.002f, 0.0f, kK1,
         static_cast<float>(1.5517115 * std::log10(0.002) + 11.9578098)},
        {"code 5: left as it was", 5, 1, 100.0f, 0.002f, 0.0f, kK1, 9.9f},
        {"carbonic acid alone", 0, 1, 0.0f, 0.0f, 10.0f, kK1,
         static_cast<float>((0.0138 * 25 + 1.12 - 1.0) / 2)},
        {"nothing, K1 known", 0, 1, 0.0f, 0.0f, 0.0f, kK1, 4.3f},
        {"nothing, no K1: base water", 0, 1, 0.0f, 0.0f, 0.0f, 0.0f, 7.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetConstants(c.k1);
        PhPredictionMethodSource = &c.code;
        UnitSettings.carbonConservationMode = c.conservationMode;
        UnitSettings.choices[UnitField::Temperature] = 1;
        // Intercept and slope that only the source relation row uses: 5 + 1.43 x 2 = 7.86.
        PhAlkRelation[0] = 5.0f;
        PhAlkRelation[3] = 1.43f;
        BaseWaterCopy[IonSlot::Ph] = 7.7f;
        float* v = WorkingAnalysis.values;
        v[IonSlot::TotalAlkalinity] = c.alkalinity;
        v[IonSlot::TotalCarbonate] = c.totalCarbonate;
        v[IonSlot::CarbonicAcid] = c.carbonicAcid;
        v[IonSlot::Temperature] = 25.0f;
        // A value no other row expects, so the code 5 row can show that the pH was left alone.
        float ph = 9.9f;
        EstimateMissingPh(&ph);
        EXPECT_NEAR(ph, c.expected, 2e-5);
        if (c.carbonicAcid > 0) {
            EXPECT_EQ(v[IonSlot::TotalCarbonate], c.carbonicAcid);
            EXPECT_EQ(CarbonicAcidMgL, c.carbonicAcid);
        }
        // The pointer refers to a row of the local table, so it must not outlive the test. A
        // failed EXPECT does not leave the loop, so this line is still reached.
        PhPredictionMethodSource = nullptr;
    }
}

// Without a pH, ExpressAlkalinity takes the estimated one for M and P.
TEST(ExpressAlkalinity, EstimatesAMissingPh) {
    SetConstants();
    float* v = WorkingAnalysis.values;
    v[IonSlot::Ph] = -1.0f;
    // The estimate reads this 100; the call then overwrites the slot with the M of the 122
    // bicarbonate, 100.07.
    v[IonSlot::TotalAlkalinity] = 100.0f;
    const std::int16_t code = 0;
    PhPredictionMethodSource = &code;
    ExpressAlkalinity(0.0f, 122.0f);
    PhPredictionMethodSource = nullptr;
    double m = 0, p = 0;
    // Slot 1 is rewritten after the estimate, from the pH of the default curve at 100.
    ExpectedMAndP(7.36, 122.0, 0.0, m, p);
    // The estimated pH adds only about 0.010 to M, so the tight tolerance is what shows that it
    // was used.
    EXPECT_NEAR(v[IonSlot::TotalAlkalinity], m, 1e-3);
    // The estimate serves the calculation only; the slot keeps its mark for a missing pH.
    EXPECT_EQ(v[IonSlot::Ph], -1.0f);
    EXPECT_EQ(UnitSettings.alkalinityForm, AlkForm::AsCaCO3);
}

} // namespace
