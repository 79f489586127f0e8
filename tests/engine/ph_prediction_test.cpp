// The pH prediction curves: curve values, their inverses, CycledWaterPh and the working-water
// prediction with its fallbacks.
#include "engine/ph_prediction.h"

#include "engine/carbonate_helpers.h"
#include "engine/engine_inputs.h"
#include "preparation_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class PhPrediction : public ::testing::Test {
protected:
    void SetUp() override {
        prep::ResetEngineGlobals();
        PhPredictionMethodSource = &code;
    }
    void TearDown() override { PhPredictionMethodSource = nullptr; }
    std::int16_t code = 0;
};

// Every curve, with the user curve and the source relation carrying all four terms, gives back
// the alkalinity from its own pH, on the mg/L and on the epm basis.
TEST_F(PhPrediction, EachCurveAndItsInverseRoundTrip) {
    const float user[4] = {4.2f, 0.0015f, -0.3f, 1.3f};
    const float source[4] = {4.9f, 0.0008f, -0.4f, 1.2f};
    for (int i = 0; i < 4; ++i) {
        AlkPhCurve.coefficients[i] = user[i];
        PhAlkRelation[i] = source[i];
    }
    for (std::int16_t c : {0, 1, 2, 3, 6}) {
        for (std::int16_t basis : {BasisMgL, BasisEpm}) {
            ConcentrationBasis = basis;
            for (float x : {5.0f, 50.0f, 200.0f, 800.0f}) {
                SCOPED_TRACE(testing::Message()
                             << "code " << c << " basis " << basis << " x " << x);
                code = c;
                const float alkalinity = basis == BasisEpm ? x / 50.05f : x;
                // Code 6 in CycledWaterPh predicts the working water: take its curve directly.
                float ph = -1;
                if (c == 6)
                    ASSERT_TRUE(AlkalinityCurvePh(c, alkalinity, &ph));
                else
                    ASSERT_EQ(CycledWaterPh(&ph, alkalinity), 0);
                float back = 0;
                ASSERT_TRUE(AlkalinityAtPh(ph, &back));
                // The inverse gives mg/L as CaCO3 (50.05 x on the epm basis).
                EXPECT_NEAR(back, x, x * 2e-4);
            }
        }
    }
}

TEST_F(PhPrediction, CurveValuesByCode) {
    // Hand-computed from the curve table: 1.43 log10 x' + 4.5 and 1.7177 log10 x + 4.1333.
    code = 0;
    float ph = 0;
    CycledWaterPh(&ph, 100.0f);
    EXPECT_NEAR(ph, 1.43 * 2 + 4.5, 1e-5);
    code = 2;
    CycledWaterPh(&ph, 100.0f);
    EXPECT_NEAR(ph, 1.7177 * 2 + 4.1333, 1e-5);
    // On the epm basis the logarithm takes 50.05 x; the linear and reciprocal terms take x.
    ConcentrationBasis = BasisEpm;
    code = 0;
    CycledWaterPh(&ph, 2.0f);
    EXPECT_NEAR(ph, 1.43 * std::log10(100.1) + 4.5, 1e-5);
    code = 1;
    const float a[4] = {4.0f, 0.1f, 0.6f, 1.5f};
    for (int i = 0; i < 4; ++i)
        AlkPhCurve.coefficients[i] = a[i];
    CycledWaterPh(&ph, 2.0f);
    EXPECT_NEAR(ph, 0.1 * 2 + 4.0 + 0.6 / 2 + 1.5 * std::log10(100.1), 1e-5);
}

TEST_F(PhPrediction, CycledWaterPhLeavesThePhWithoutAlkalinityOrCurve) {
    code = 0;
    float ph = 6.5f;
    EXPECT_EQ(CycledWaterPh(&ph, 0.0f), -1);
    EXPECT_EQ(CycledWaterPh(&ph, -3.0f), -1);
    EXPECT_EQ(ph, 6.5f);
    code = 5;
    EXPECT_EQ(CycledWaterPh(&ph, 100.0f), 0);
    EXPECT_EQ(ph, 6.5f);
}

// A cycled alkalinity past float range, or a user curve whose linear term overflows a float,
// gives no pH: the pH stays as given and the call says so.
TEST_F(PhPrediction, CycledWaterPhLeavesThePhWhenTheCurveGivesNoFinitePh) {
    const float user[4] = {4.0f, 1e30f, 0.0f, 1.0f};
    for (int i = 0; i < 4; ++i)
        AlkPhCurve.coefficients[i] = user[i];
    const struct {
        std::int16_t code;
        float alkalinity;
    } cases[] = {
        {0, INFINITY}, {2, INFINITY}, {3, INFINITY}, {1, 1e30f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " alkalinity " << c.alkalinity);
        code = c.code;
        float ph = 6.5f;
        EXPECT_EQ(CycledWaterPh(&ph, c.alkalinity), -1);
        EXPECT_EQ(ph, 6.5f);
    }
    // A finite answer is still written.
    code = 1;
    float ph = 6.5f;
    EXPECT_EQ(CycledWaterPh(&ph, 1e-29f), 0);
    EXPECT_NEAR(ph, 1e30 * 1e-29 + 4.0 + std::log10(1e-29), 1e-4);
}

TEST_F(PhPrediction, CodesFourAndSixIgnoreTheArgument) {
    ConstantsBlock[ConstSlot::K1Cond] = 4.3e-7f;
    ConstantsBlock[ConstSlot::K2Cond] = 4.7e-11f;
    ConstantsBlock[ConstSlot::GammaH] = 0.95f;
    WorkingAnalysis.values[IonSlot::CarbonicAcid] = 12.0f;
    WorkingAnalysis.values[IonSlot::Bicarbonate] = 150.0f;
    WorkingAnalysis.values[IonSlot::TotalAlkalinity] = 123.0f;
    UnitSettings.carbonConservationMode = 1;
    for (std::int16_t c : {4, 6}) {
        code = c;
        float a = 0, b = 0;
        CycledWaterPh(&a, 10.0f);
        CycledWaterPh(&b, 500.0f);
        EXPECT_EQ(a, b) << "code " << c;
        EXPECT_GT(a, 0.0f);
    }
    // Code 6 in alkalinity mode is its alkalinity curve at slot 1.
    float ph = 0;
    CycledWaterPh(&ph, 1.0f);
    EXPECT_NEAR(ph, 1.477551 * std::log10(123.0) + 5.0994143, 1e-5);
}

TEST_F(PhPrediction, InverseWithoutValue) {
    float alk = 77.0f;
    for (std::int16_t c : {4, 5, 7}) {
        code = c;
        EXPECT_FALSE(AlkalinityAtPh(7.0f, &alk));
    }
    // A user curve without a logarithmic term has no inverse.
    code = 1;
    AlkPhCurve.coefficients[0] = 6.0f;
    AlkPhCurve.coefficients[1] = 0.01f;
    AlkPhCurve.coefficients[3] = 0.0f;
    EXPECT_FALSE(AlkalinityAtPh(7.0f, &alk));
    // -0.01 x + 5 + log10 x peaks near 6.2 (at x = 43.4): pH 9 is never reached.
    AlkPhCurve.coefficients[0] = 5.0f;
    AlkPhCurve.coefficients[1] = -0.01f;
    AlkPhCurve.coefficients[3] = 1.0f;
    EXPECT_FALSE(AlkalinityAtPh(9.0f, &alk));
    EXPECT_EQ(alk, 77.0f);
}

TEST_F(PhPrediction, InverseOfTheLogarithmicCurvesByFormula) {
    // 10^((T - s0) / s3) when only the constant and the logarithm are given.
    code = 3;
    PhAlkRelation[0] = 5.0f;
    PhAlkRelation[3] = 1.43f;
    float alk = 0;
    ASSERT_TRUE(AlkalinityAtPh(8.0f, &alk));
    EXPECT_FLOAT_EQ(alk, static_cast<float>(std::pow(10.0, 3.0 / 1.43)));
    code = 0;
    ASSERT_TRUE(AlkalinityAtPh(7.36f, &alk));
    EXPECT_FLOAT_EQ(alk, static_cast<float>(std::pow(10.0, (7.36 - 4.5) / 1.43)));
}

TEST_F(PhPrediction, WorkingWaterByConservationMode) {
    code = 0;
    float* v = WorkingAnalysis.values;
    v[IonSlot::TotalAlkalinity] = 100.0f;
    v[IonSlot::TotalCarbonate] = 2.0e-3f;
    // Mode 0 takes the total-carbon curve: slot 33 counts, slot 1 does not.
    UnitSettings.carbonConservationMode = 0;
    float ph = 0;
    ASSERT_TRUE(PredictWorkingWaterPh(&ph));
    EXPECT_NEAR(ph, 1.5041605 * std::log10(2.0e-3) + 11.3573955, 1e-5);
    v[IonSlot::TotalAlkalinity] = 300.0f;
    float ph2 = 0;
    PredictWorkingWaterPh(&ph2);
    EXPECT_EQ(ph, ph2);
    // Mode 1 takes the alkalinity curve.
    UnitSettings.carbonConservationMode = 1;
    PredictWorkingWaterPh(&ph);
    EXPECT_NEAR(ph, 1.43 * std::log10(300.0) + 4.5, 1e-5);
    // Code 5 gives no value.
    code = 5;
    ph = 1.0f;
    EXPECT_FALSE(PredictWorkingWaterPh(&ph));
    EXPECT_EQ(ph, 1.0f);
}

TEST_F(PhPrediction, WorkingWaterFallbacks) {
    code = 0;
    UnitSettings.carbonConservationMode = 1;
    BaseWaterCopy[IonSlot::Ph] = 7.7f;
    float ph = 0;
    // Before any engine run K1 is 0: the base water's pH.
    PredictWorkingWaterPh(&ph);
    EXPECT_EQ(ph, 7.7f);
    ConstantsBlock[ConstSlot::K1Cond] = 4.0e-7f;
    PredictWorkingWaterPh(&ph);
    EXPECT_NEAR(ph, -std::log10(4.0e-7), 1e-5);
    // Mode 0: the alkalinity is tested but the total carbonate used; none gives the fallback.
    UnitSettings.carbonConservationMode = 0;
    WorkingAnalysis.values[IonSlot::TotalAlkalinity] = 100.0f;
    WorkingAnalysis.values[IonSlot::TotalCarbonate] = 0.0f;
    PredictWorkingWaterPh(&ph);
    EXPECT_NEAR(ph, -std::log10(4.0e-7), 1e-5);
}

} // namespace
