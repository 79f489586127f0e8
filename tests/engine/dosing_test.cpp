// Dosing to a target pH: the feed of each acid and alkali with the ion it adds, the pH control
// directions, the water without carbonate and the curves without an inverse.
#include "engine/dosing.h"

#include "engine/scenario_inputs.h"
#include "preparation_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kBicarbonate = 122.0f; // mg/L as HCO3: about 100 mg/L as CaCO3

class Dosing : public ::testing::Test {
protected:
    void SetUp() override {
        prep::ResetEngineGlobals();
        PhPredictionMethodSource = &code;
        CarbonConservationMode = 1; // the alkalinity curves
        ConstantsBlock[ConstSlot::KwPrep] = 1.0e-14f;
        ConstantsBlock[ConstSlot::K1Cond] = 4.45e-7f;
        ConstantsBlock[ConstSlot::K2Cond] = 4.69e-11f;
        ConstantsBlock[ConstSlot::GammaH] = 1.0f;
        ConstantsBlock[ConstSlot::GammaOH] = 1.0f;
        SavedBicarbonate = kBicarbonate;
        SavedCarbonate = 0.0f;
        PhControlMode = 0;
        UnitSettings.acidChoice = AcidKind::Sulfuric;
        UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
        LoadWater();
    }
    void TearDown() override {
        PhPredictionMethodSource = nullptr;
        PhControlMode = 0;
        SavedBicarbonate = SavedCarbonate = 0.0f;
    }
    static void LoadWater() {
        float* v = WorkingAnalysis.values;
        for (int i = 0; i < IonSlot::Count; ++i)
            v[i] = 0;
        v[IonSlot::Ph] = 7.5f;
        v[IonSlot::Bicarbonate] = kBicarbonate;
        v[IonSlot::CarbonicAcid] = 8.0f;
        v[IonSlot::Sulfate] = 50.0f;
        v[IonSlot::Chloride] = 40.0f;
        v[IonSlot::Calcium] = 30.0f;
        v[IonSlot::Sodium] = 20.0f;
        v[IonSlot::Potassium] = 5.0f;
        v[IonSlot::Nitrate] = 3.0f;
    }
    // The entry alkalinity A0 and the predicted pH P: a call without pH control reports both.
    void EntryValues(float* a0, float* p) {
        const std::int16_t mode = PhControlMode;
        PhControlMode = 0;
        float alk = 0;
        DoseToTargetPh(0, 1.0f, 7.0f, p, &alk);
        *a0 = WorkingAnalysis.values[IonSlot::TotalAlkalinity];
        LoadWater();
        PhControlMode = mode;
    }
    std::int16_t code = 0; // "Default Curve"
};

// Alkalinity of the default curve at pH T: 10^((T - 4.5) / 1.43).
double DefaultCurveAlkalinity(double ph) {
    return std::pow(10.0, (ph - 4.5) / 1.43);
}

TEST_F(Dosing, EachAcidFeedsAndAddsItsIon) {
    float a0 = 0, p = 0;
    EntryValues(&a0, &p);
    EXPECT_NEAR(a0, 100.0, 0.2);
    EXPECT_NEAR(p, 1.43 * std::log10(a0) + 4.5, 1e-4);
    const double x = a0 - DefaultCurveAlkalinity(7.0);
    struct Case {
        int acid;
        int slot;
        double added;
        double factor;
    };
    // Ion additions: sulfate 0.96 X as SO4, chloride 35.453 X / 50.005 as Cl, nitrate
    // X x 62.0049 / 50.0445 as NO3 (equivalent for equivalent).
    const Case cases[] = {
        {AcidKind::Sulfuric, IonSlot::Sulfate, 0.96 * x, 1.0},
        {AcidKind::Hydrochloric, IonSlot::Chloride, 35.453 * x / 50.005, 2.0832772},
        {AcidKind::Nitric, IonSlot::Nitrate, x * 62.0049 / 50.0445, 1.0537635},
        {AcidKind::None, -1, 0.0, 1.0},
    };
    for (std::int16_t mode : {1, 3}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " acid " << c.acid);
            LoadWater();
            PhControlMode = mode;
            UnitSettings.acidChoice = static_cast<std::int16_t>(c.acid);
            float before[IonSlot::Count];
            std::copy(WorkingAnalysis.values, WorkingAnalysis.values + IonSlot::Count, before);
            float ph = 0, alk = 0;
            DoseToTargetPh(0, 1.0f, 7.0f, &ph, &alk);
            EXPECT_NEAR(AcidFeed, x * c.factor, 1e-3 * x);
            EXPECT_EQ(AlkaliFeed, 0.0f);
            EXPECT_EQ(ph, 7.0f);
            EXPECT_EQ(WorkingAnalysis.values[IonSlot::Ph], 7.0f);
            EXPECT_NEAR(alk, DefaultCurveAlkalinity(7.0), 1e-3);
            for (int s : {IonSlot::Sulfate, IonSlot::Chloride, IonSlot::Nitrate}) {
                const double expected = s == c.slot ? c.added : 0.0;
                EXPECT_NEAR(WorkingAnalysis.values[s] - before[s], expected, 1e-3) << "slot " << s;
            }
            // The carbonate species at the target: 1.21 x its carbonate alkalinity.
            const double h = 1e-7;
            EXPECT_NEAR(WorkingAnalysis.values[IonSlot::Bicarbonate],
                        (alk - 1e-14 * 50044.5 / h + h * 50044.5) * 1.21, 1e-3);
            EXPECT_EQ(WorkingAnalysis.values[IonSlot::Carbonate], 0.0f);
        }
    }
}

TEST_F(Dosing, CarbonDioxideFeedsWithoutAnIon) {
    float a0 = 0, p = 0;
    EntryValues(&a0, &p);
    PhControlMode = 1;
    UnitSettings.acidChoice = AcidKind::CarbonDioxide;
    float ph = 0, alk = 0;
    DoseToTargetPh(0, 1.0f, 7.0f, &ph, &alk);
    EXPECT_GT(AcidFeed, 0.0f);
    EXPECT_EQ(ph, p);   // phOut stays the prediction
    EXPECT_EQ(alk, a0); // and the alkalinity the entry one
    EXPECT_EQ(WorkingAnalysis.values[IonSlot::Ph], 7.0f);
    EXPECT_EQ(WorkingAnalysis.values[IonSlot::Sulfate], 50.0f);
    EXPECT_EQ(WorkingAnalysis.values[IonSlot::Chloride], 40.0f);
}

TEST_F(Dosing, EachAlkaliFeedsAndAddsItsIon) {
    float a0 = 0, p = 0;
    EntryValues(&a0, &p);
    const double y = DefaultCurveAlkalinity(8.0) - a0;
    struct Case {
        int alkali;
        int slot;
        double added;
        double factor;
    };
    // Lime: 0.9 x 0.56 x 40 Y / 56 as Ca; sodium k Y as Na; potassium 0.78060603 Y as K.
    const Case cases[] = {
        {AlkaliKind::Lime, IonSlot::Calcium, 0.9 * 0.56 * 40 * y / 56, 0.7413401767251365},
        {AlkaliKind::SodaAsh, IonSlot::Sodium, 0.43396226 * y, 1.0590574388793974},
        {AlkaliKind::SodiumBicarbonate, IonSlot::Sodium, 0.45999998 * y, 1.6785061295447052},
        {AlkaliKind::CausticSoda, IonSlot::Sodium, 0.46 * y, 0.7992886331165263},
        {AlkaliKind::CausticPotash, IonSlot::Potassium, 0.78060603 * y, 1.1210022774554864},
        {AlkaliKind::Limestone, -1, 0.0, 1.0},
    };
    for (std::int16_t mode : {2, 3}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " alkali " << c.alkali);
            LoadWater();
            PhControlMode = mode;
            UnitSettings.alkaliChoice = static_cast<std::int16_t>(c.alkali);
            float before[IonSlot::Count];
            std::copy(WorkingAnalysis.values, WorkingAnalysis.values + IonSlot::Count, before);
            float ph = 0, alk = 0;
            DoseToTargetPh(0, 1.0f, 8.0f, &ph, &alk);
            EXPECT_NEAR(AlkaliFeed, y * c.factor, 1e-3 * y);
            EXPECT_EQ(AcidFeed, 0.0f);
            EXPECT_EQ(ph, p); // phOut keeps the prediction
            EXPECT_EQ(WorkingAnalysis.values[IonSlot::Ph], 8.0f);
            for (int s : {IonSlot::Calcium, IonSlot::Sodium, IonSlot::Potassium}) {
                const double expected = s == c.slot ? c.added : 0.0;
                EXPECT_NEAR(WorkingAnalysis.values[s] - before[s], expected, 1e-3) << "slot " << s;
            }
        }
    }
}

TEST_F(Dosing, NoFeedAgainstThePhControl) {
    float a0 = 0, p = 0;
    EntryValues(&a0, &p);
    struct Case {
        std::int16_t mode;
        float target;
    };
    // Acid only never raises the pH, alkali only never lowers it, mode 0 never feeds.
    const Case cases[] = {{1, 8.0f}, {2, 7.0f}, {0, 7.0f}, {0, 8.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " target " << c.target);
        LoadWater();
        PhControlMode = c.mode;
        float ph = 0, alk = 0;
        DoseToTargetPh(0, 1.0f, c.target, &ph, &alk);
        EXPECT_EQ(AcidFeed, 0.0f);
        EXPECT_EQ(AlkaliFeed, 0.0f);
        EXPECT_EQ(ph, p);
        EXPECT_EQ(WorkingAnalysis.values[IonSlot::Ph], p);
        EXPECT_EQ(WorkingAnalysis.values[IonSlot::Sulfate], 50.0f);
        EXPECT_EQ(WorkingAnalysis.values[IonSlot::Sodium], 20.0f);
        EXPECT_EQ(WorkingAnalysis.values[IonSlot::Bicarbonate], kBicarbonate);
    }
}

TEST_F(Dosing, TargetAtThePredictionTakesTheFeedPathWithoutFeed) {
    float a0 = 0, p = 0;
    EntryValues(&a0, &p);
    for (std::int16_t mode : {1, 3}) {
        LoadWater();
        PhControlMode = mode;
        float ph = 0, alk = 0;
        DoseToTargetPh(0, 1.0f, p, &ph, &alk);
        EXPECT_EQ(AcidFeed, 0.0f);
        EXPECT_EQ(AlkaliFeed, 0.0f);
        EXPECT_EQ(WorkingAnalysis.values[IonSlot::Ph], 7.5f); // the entry pH stays
        EXPECT_EQ(WorkingAnalysis.values[IonSlot::Bicarbonate], kBicarbonate);
        EXPECT_NEAR(WorkingAnalysis.values[IonSlot::TotalAlkalinity], a0, 1e-4);
    }
}

TEST_F(Dosing, EpmUnitOutsideTheEpmBasisGetsEquivalents) {
    float a0 = 0, p = 0;
    EntryValues(&a0, &p);
    const double x = a0 - DefaultCurveAlkalinity(7.0);
    PhControlMode = 3;
    struct Case {
        int acid;
        int field;
        std::int16_t choice;
        int slot;
        double added;
    };
    // mg/L of the ion divided by its equivalent weight.
    const Case cases[] = {
        {AcidKind::Sulfuric, UnitField::Sulfate, 4, IonSlot::Sulfate, 0.96 * x / 48.0308},
        {AcidKind::Hydrochloric, UnitField::Chloride, 5, IonSlot::Chloride, x / 50.005},
        {AcidKind::Nitric, UnitField::Nitrate, 4, IonSlot::Nitrate, x / 50.0445},
        {AcidKind::Sulfuric, UnitField::Sulfate, 1, IonSlot::Sulfate, x}, // (as CaCO3)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "acid " << c.acid << " choice " << c.choice);
        LoadWater();
        UnitSettings.choices[c.field] = c.choice;
        UnitSettings.acidChoice = static_cast<std::int16_t>(c.acid);
        const float before = WorkingAnalysis.values[c.slot];
        float ph = 0, alk = 0;
        DoseToTargetPh(0, 1.0f, 7.0f, &ph, &alk);
        EXPECT_NEAR(WorkingAnalysis.values[c.slot] - before, c.added, 1e-4);
        UnitSettings.choices[c.field] = 0;
    }
    // Alkalies the same way: caustic potash in epm, lime in epm.
    LoadWater();
    const double y = DefaultCurveAlkalinity(8.0) - a0;
    UnitSettings.choices[UnitField::Potassium] = 4;
    UnitSettings.alkaliChoice = AlkaliKind::CausticPotash;
    float ph = 0, alk = 0;
    DoseToTargetPh(0, 1.0f, 8.0f, &ph, &alk);
    EXPECT_NEAR(WorkingAnalysis.values[IonSlot::Potassium] - 5.0, 0.78060603 * y / 39.102, 1e-4);
}

TEST_F(Dosing, WaterWithoutCarbonateGoesStraightToTheTarget) {
    SavedBicarbonate = 0.0f;
    float* v = WorkingAnalysis.values;
    v[IonSlot::Bicarbonate] = 0.0f;
    v[IonSlot::CarbonicAcid] = 0.0f;
    v[IonSlot::Ph] = 9.0f;
    // Alkalinity of pure water: Kw x 50044.5 / H - H x 50044.5.
    auto waterAlk = [](double ph) {
        const double h = std::pow(10.0, -ph);
        return 1e-14 * 50044.5 / h - h * 50044.5;
    };
    PhControlMode = 0; // not read on this path
    UnitSettings.acidChoice = AcidKind::Sulfuric;
    float ph = 0, alk = 0;
    DoseToTargetPh(0, 1.0f, 6.0f, &ph, &alk);
    const double x = waterAlk(9.0) - waterAlk(6.0);
    EXPECT_NEAR(AcidFeed, x, 1e-4);
    EXPECT_NEAR(v[IonSlot::Sulfate] - 50.0, 0.96 * x, 1e-4);
    EXPECT_EQ(ph, 6.0f);
    EXPECT_EQ(v[IonSlot::Ph], 9.0f); // the entry pH stays when acid was fed
    EXPECT_EQ(v[IonSlot::RunAlkalinityForm], 1.0f);
    EXPECT_EQ(v[IonSlot::TotalCarbonate], 0.0f);

    // Carbon dioxide cannot lower it.
    LoadWater();
    SavedBicarbonate = 0.0f;
    v[IonSlot::Bicarbonate] = 0.0f;
    v[IonSlot::CarbonicAcid] = 0.0f;
    v[IonSlot::Ph] = 9.0f;
    UnitSettings.acidChoice = AcidKind::CarbonDioxide;
    DoseToTargetPh(0, 1.0f, 6.0f, &ph, &alk);
    EXPECT_EQ(AcidFeed, 0.0f);
    EXPECT_EQ(v[IonSlot::Carbonate], 0.0f);

    // Limestone raises it without an ion.
    v[IonSlot::Ph] = 6.0f;
    UnitSettings.alkaliChoice = AlkaliKind::Limestone;
    DoseToTargetPh(0, 1.0f, 9.0f, &ph, &alk);
    EXPECT_NEAR(AlkaliFeed, waterAlk(9.0) - waterAlk(6.0), 1e-4);
    EXPECT_EQ(v[IonSlot::Ph], 9.0f);
    EXPECT_EQ(v[IonSlot::Calcium], 30.0f);
    EXPECT_EQ(v[IonSlot::Sodium], 20.0f);
}

TEST_F(Dosing, CurveWithoutInverseKeepsTheAlkalinity) {
    code = 1; // a user curve without a logarithmic term
    AlkPhCurve.coefficients[0] = 5.0f;
    AlkPhCurve.coefficients[1] = 0.02f;
    AlkPhCurve.coefficients[3] = 0.0f;
    PhControlMode = 3;
    float ph = 0, alk = 0;
    DoseToTargetPh(0, 1.0f, 6.0f, &ph, &alk);
    EXPECT_EQ(AcidFeed, 0.0f);
    EXPECT_EQ(AlkaliFeed, 0.0f);
    EXPECT_TRUE(std::isfinite(WorkingAnalysis.values[IonSlot::TotalAlkalinity]));
    EXPECT_EQ(WorkingAnalysis.values[IonSlot::Sulfate], 50.0f);
    EXPECT_EQ(WorkingAnalysis.values[IonSlot::Bicarbonate], kBicarbonate);
}

TEST_F(Dosing, AlkalinityFormWriteBack) {
    float a0 = 0, p = 0;
    EntryValues(&a0, &p);
    // French degrees: a / 10.0 without a feed, a / 10.1 on the feed path.
    AlkalinityForm = AlkForm::FrenchDegrees;
    float ph = 0, alk = 0;
    DoseToTargetPh(0, 1.0f, 7.0f, &ph, &alk);
    EXPECT_NEAR(WorkingAnalysis.values[IonSlot::MAlkalinity], a0 / 10.0, 1e-4);
    LoadWater();
    PhControlMode = 1;
    DoseToTargetPh(0, 1.0f, 7.0f, &ph, &alk);
    EXPECT_NEAR(WorkingAnalysis.values[IonSlot::MAlkalinity], alk / 10.1, 1e-4);
    EXPECT_EQ(WorkingAnalysis.values[IonSlot::PAlkalinity], 0.0f);
    AlkalinityForm = AlkForm::AsCaCO3;
}

} // namespace
