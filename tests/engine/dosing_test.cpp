// Dosing to a target pH: the feed of each acid and alkali with the ion it adds, the pH control
// directions, the water without carbonate and the curves without an inverse.
#include "engine/dosing.h"

#include "engine/carbonate_helpers.h"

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
        UnitSettings.carbonConservationMode = 1; // the alkalinity curves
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

// A control without the chemical the target needs feeds nothing and leaves the water at the pH
// it would take: no acid chosen, no alkali chosen, a mode without the direction, with and without
// a carbonate system.
TEST_F(Dosing, AControlWithoutTheChemicalFeedsNothing) {
    float a0 = 0, p = 0;
    EntryValues(&a0, &p);
    struct Case {
        const char* name;
        std::int16_t mode;
        int acid, alkali;
        bool carbonate;
        float target;
    };
    const Case cases[] = {
        {"both, no acid chosen, down", 3, AcidKind::None, AlkaliKind::CausticSoda, true, 7.0f},
        {"both, no alkali chosen, up", 3, AcidKind::Sulfuric, AlkaliKind::None, true, 8.5f},
        {"acid only, no acid chosen, down", 1, AcidKind::None, AlkaliKind::Lime, true, 7.0f},
        {"acid only, no carbonate, up", 1, AcidKind::Sulfuric, AlkaliKind::None, false, 8.5f},
        {"alkali only, no carbonate, down", 2, AcidKind::Sulfuric, AlkaliKind::Lime, false, 6.0f},
        {"none, no carbonate, up", 0, AcidKind::Sulfuric, AlkaliKind::Lime, false, 8.5f},
        {"both, no alkali chosen, no carbonate, up", 3, AcidKind::Sulfuric, AlkaliKind::None, false,
         8.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadWater();
        PhControlMode = c.mode;
        UnitSettings.acidChoice = static_cast<std::int16_t>(c.acid);
        UnitSettings.alkaliChoice = static_cast<std::int16_t>(c.alkali);
        if (!c.carbonate) {
            SavedBicarbonate = 0.0f;
            WorkingAnalysis.values[IonSlot::Bicarbonate] = 0.0f;
        }
        float before[IonSlot::Count];
        std::copy(WorkingAnalysis.values, WorkingAnalysis.values + IonSlot::Count, before);
        float ph = 0, alk = 0;
        DoseToTargetPh(0, 1.0f, c.target, &ph, &alk);
        EXPECT_EQ(LastDosing.path, DosingPath::NoFeed);
        EXPECT_EQ(AcidFeed, 0.0f);
        EXPECT_EQ(AlkaliFeed, 0.0f);
        EXPECT_NE(ph, c.target);
        for (int s : {IonSlot::Sulfate, IonSlot::Chloride, IonSlot::Nitrate, IonSlot::Sodium,
                      IonSlot::Calcium, IonSlot::Potassium})
            EXPECT_EQ(WorkingAnalysis.values[s], before[s]) << "slot " << s;
    }
}

TEST_F(Dosing, CarbonDioxideFeedsWithoutAnIon) {
    float a0 = 0, p = 0;
    EntryValues(&a0, &p);
    PhControlMode = 1;
    UnitSettings.acidChoice = AcidKind::CarbonDioxide;
    float ph = 0, alk = 0;
    DoseToTargetPh(0, 1.0f, 7.0f, &ph, &alk);
    // 44000 (C(7) - C(P)) mg/L of CO2, C(p) = r A + (r + 1)(h - Kw / h), A = A0 / 50000 eq/L.
    auto carbon = [&](double pH) {
        const double h = std::pow(10.0, -pH);
        const double r = (h / 4.45e-7 + 1) / (4.69e-11 / h + 1);
        return r * a0 / 50000.0 + (r + 1) * (h - 1e-14 / h);
    };
    EXPECT_NEAR(AcidFeed, 44000.0 * (carbon(7.0) - carbon(p)), 1e-3 * AcidFeed);
    EXPECT_GT(AcidFeed, 1.0f);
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
    PhControlMode = 3; // both directions (a control without the chemical: see above)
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

// The base water has a carbonate system where either saved species lies above a millionth of a
// mg/L: the dosing follows the curve there, and goes straight to the target without it.
TEST_F(Dosing, ACarbonateSystemIsEitherSpeciesAboveAMillionth) {
    struct Case {
        float bicarbonate;
        float carbonate;
        bool system;
    };
    const float above = std::nextafter(1e-6f, 1.0f);
    const Case cases[] = {
        {0.0f, 0.0f, false}, {1e-6f, 1e-6f, false},      {above, 0.0f, true},
        {0.0f, above, true}, {kBicarbonate, 0.0f, true},
    };
    PhControlMode = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.bicarbonate << " mg/L HCO3, " << c.carbonate << " mg/L CO3");
        LoadWater();
        SavedBicarbonate = c.bicarbonate;
        SavedCarbonate = c.carbonate;
        EXPECT_EQ(HasCarbonateSystem(), c.system);
        float ph = 0, alk = 0;
        DoseToTargetPh(0, 1.0f, 8.5f, &ph, &alk);
        EXPECT_EQ(LastDosing.carbonate, c.system);
        EXPECT_EQ(LastDosing.path == DosingPath::NoCarbonate, !c.system);
    }
}

TEST_F(Dosing, CurveWithoutInverseKeepsTheAlkalinity) {
    code = 1; // a user curve without a logarithmic term
    AlkPhCurve.coefficients[0] = 5.0f;
    AlkPhCurve.coefficients[1] = 0.02f;
    AlkPhCurve.coefficients[3] = 0.0f;
    PhControlMode = 3;
    // The entry alkalinity of the water at pH 7.5, worked from its bicarbonate.
    const double h = std::pow(10.0, -7.5);
    const double a0 = kBicarbonate / 61017.3 * 50044.5 + 1e-14 * 50044.5 / h - h * 50044.5;
    for (std::int16_t basis : {BasisMgL, BasisEpm}) {
        SCOPED_TRACE(testing::Message() << "basis " << basis);
        LoadWater();
        ConcentrationBasis = basis;
        float ph = 0, alk = 0;
        DoseToTargetPh(0, 1.0f, 6.0f, &ph, &alk);
        EXPECT_EQ(AcidFeed, 0.0f);
        EXPECT_EQ(AlkaliFeed, 0.0f);
        EXPECT_NEAR(alk, a0, 1e-3);
        // Alkalinity form 1 writes the alkalinity back as it is, on either basis.
        EXPECT_NEAR(WorkingAnalysis.values[IonSlot::TotalAlkalinity], a0, 1e-3);
        EXPECT_NEAR(WorkingAnalysis.values[IonSlot::MAlkalinity], a0, 1e-3);
        EXPECT_EQ(WorkingAnalysis.values[IonSlot::Sulfate], 50.0f);
        EXPECT_EQ(WorkingAnalysis.values[IonSlot::Bicarbonate], kBicarbonate);
    }
}

// The report of each path: the prediction and whether the curve's inverse found the alkalinity at
// the target. The user curve 5 + 1 / A + 0.5 log10 A falls to its lowest value, about 5.55, at
// A = 2 ln 10 and rises beyond: it reaches pH 7 (at an alkalinity near 10^4) but never pH 5.
TEST_F(Dosing, ReportsThePathAndTheInverseSearch) {
    code = 1;
    float* c = AlkPhCurve.coefficients;
    c[0] = 5.0f;
    c[1] = 0.0f;
    c[2] = 1.0f;
    c[3] = 0.5f;
    auto curve = [](double x) { return 5.0 + 1.0 / x + 0.5 * std::log10(x); };
    float a0 = 0, p = 0;
    EntryValues(&a0, &p);
    EXPECT_NEAR(p, curve(a0), 1e-5);
    ASSERT_GT(p, 5.0f);
    ASSERT_LT(p, 7.0f);
    EXPECT_EQ(LastDosing.path, DosingPath::NoFeed); // mode 0
    EXPECT_EQ(LastDosing.predictedPh, p);
    EXPECT_FALSE(LastDosing.targetAlkalinityFound);

    PhControlMode = 3;
    float ph = 0, alk = 0;
    DoseToTargetPh(0, 1.0f, 7.0f, &ph, &alk);
    EXPECT_EQ(LastDosing.path, DosingPath::Alkali);
    EXPECT_EQ(LastDosing.predictedPh, p);
    EXPECT_TRUE(LastDosing.targetAlkalinityFound);
    EXPECT_NEAR(curve(alk), 7.0, 1e-4);
    EXPECT_GT(alk, 5000.0f);
    EXPECT_NEAR(AlkaliFeed, (alk - a0) * 0.7992886331165263, 1e-3 * AlkaliFeed);

    LoadWater();
    DoseToTargetPh(0, 1.0f, 5.0f, &ph, &alk);
    EXPECT_EQ(LastDosing.path, DosingPath::Acid);
    EXPECT_EQ(LastDosing.predictedPh, p);
    EXPECT_FALSE(LastDosing.targetAlkalinityFound); // the search ran out: nothing fed
    EXPECT_EQ(AcidFeed, 0.0f);
    EXPECT_NEAR(alk, a0, 1e-3);

    LoadWater();
    UnitSettings.acidChoice = AcidKind::CarbonDioxide;
    DoseToTargetPh(0, 1.0f, 5.0f, &ph, &alk);
    EXPECT_EQ(LastDosing.path, DosingPath::CarbonDioxide);
    EXPECT_FALSE(LastDosing.targetAlkalinityFound);
    EXPECT_GT(AcidFeed, 0.0f);

    LoadWater();
    DoseToTargetPh(0, 1.0f, p, &ph, &alk);
    EXPECT_EQ(LastDosing.path, DosingPath::AtPrediction);
    EXPECT_EQ(AcidFeed, 0.0f);
    EXPECT_EQ(AlkaliFeed, 0.0f);

    LoadWater();
    SavedBicarbonate = 0.0f;
    DoseToTargetPh(0, 1.0f, 9.0f, &ph, &alk);
    EXPECT_EQ(LastDosing.path, DosingPath::NoCarbonate);
    EXPECT_EQ(LastDosing.predictedPh, 7.5f); // the entry pH: no prediction on this path
    EXPECT_FALSE(LastDosing.targetAlkalinityFound);
}

// What one call leaves, for comparing the mg/L and the epm basis. The ion increments are
// taken back to mg/L as SO4 and as Na (the epm basis adds them in epm).
struct DoseOutcome {
    float ph, alkalinity, acidFeed, alkaliFeed, slot0, slot1, bicarbonate;
    double sulfateAdded, sodiumAdded;
};

DoseOutcome DoseOnBasis(std::int16_t basis, float target) {
    ConcentrationBasis = basis;
    float* v = WorkingAnalysis.values;
    const float sulfate = v[IonSlot::Sulfate];
    const float sodium = v[IonSlot::Sodium];
    DoseOutcome o{};
    DoseToTargetPh(0, 1.0f, target, &o.ph, &o.alkalinity);
    o.acidFeed = AcidFeed;
    o.alkaliFeed = AlkaliFeed;
    o.slot0 = v[IonSlot::Ph];
    o.slot1 = v[IonSlot::TotalAlkalinity];
    o.bicarbonate = v[IonSlot::Bicarbonate];
    const bool epm = basis == BasisEpm;
    o.sulfateAdded = (v[IonSlot::Sulfate] - sulfate) * (epm ? 49.0 : 1.0);
    o.sodiumAdded = (v[IonSlot::Sodium] - sodium) * (epm ? 23.0 : 1.0);
    return o;
}

// On the epm basis the dosing predicts the same pH and feeds the same amounts as on the mg/L
// basis; only the unit of the added ion differs. Each outcome is also checked against the
// curve worked directly: the default curve 1.43 log10 A + 4.5 and the source relation through
// the water's own pH and alkalinity (7.5 at A0), their inverses 10^((T - c0) / 1.43).
TEST_F(Dosing, EpmBasisDosesAsTheMgLBasis) {
    float a0 = 0, p = 0;
    EntryValues(&a0, &p);
    struct Case {
        std::int16_t code;
        int acid;
        float target;
    };
    const Case cases[] = {
        {0, AcidKind::Sulfuric, 6.5f},      {0, AcidKind::Sulfuric, 8.5f},
        {0, AcidKind::Sulfuric, 9.5f},      {3, AcidKind::Sulfuric, 6.5f},
        {3, AcidKind::Sulfuric, 8.5f},      {3, AcidKind::Sulfuric, 9.5f},
        {0, AcidKind::CarbonDioxide, 6.5f},
    };
    const double sourceIntercept = 7.5 - 1.43 * std::log10(static_cast<double>(a0));
    PhAlkRelation[0] = static_cast<float>(sourceIntercept);
    PhAlkRelation[3] = 1.43f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "code " << c.code << " acid " << c.acid << " target " << c.target);
        code = c.code;
        PhControlMode = 3;
        UnitSettings.acidChoice = static_cast<std::int16_t>(c.acid);
        LoadWater();
        const DoseOutcome mg = DoseOnBasis(BasisMgL, c.target);
        LoadWater();
        const DoseOutcome ep = DoseOnBasis(BasisEpm, c.target);

        const double c0 = c.code == 0 ? 4.5 : sourceIntercept;
        const double predicted = c0 + 1.43 * std::log10(static_cast<double>(a0));
        const double at = std::pow(10.0, (c.target - c0) / 1.43);
        for (const DoseOutcome* o : {&mg, &ep}) {
            const double feedTolerance = 2e-4 * std::fabs(a0 - at) + 1e-3;
            if (c.target > predicted) {
                EXPECT_EQ(o->ph, o == &mg ? mg.ph : ep.ph);
                EXPECT_NEAR(o->ph, predicted, 1e-4);
                EXPECT_NEAR(o->alkaliFeed, (at - a0) * 0.7992886331165263, feedTolerance);
                EXPECT_NEAR(o->sodiumAdded, 0.46 * (at - a0), feedTolerance);
                EXPECT_EQ(o->acidFeed, 0.0f);
            } else if (c.acid == AcidKind::Sulfuric) {
                EXPECT_EQ(o->ph, c.target);
                EXPECT_NEAR(o->acidFeed, a0 - at, feedTolerance);
                EXPECT_NEAR(o->sulfateAdded, 0.96 * (a0 - at), feedTolerance);
                EXPECT_EQ(o->alkaliFeed, 0.0f);
            }
        }
        EXPECT_NEAR(ep.ph, mg.ph, 1e-4);
        EXPECT_NEAR(ep.alkalinity, mg.alkalinity, 1e-3);
        EXPECT_NEAR(ep.acidFeed, mg.acidFeed, 1e-4 * mg.acidFeed + 1e-4);
        EXPECT_NEAR(ep.alkaliFeed, mg.alkaliFeed, 1e-4 * mg.alkaliFeed + 1e-4);
        EXPECT_NEAR(ep.sulfateAdded, mg.sulfateAdded, 1e-4 * mg.sulfateAdded + 1e-3);
        EXPECT_NEAR(ep.sodiumAdded, mg.sodiumAdded, 1e-4 * mg.sodiumAdded + 1e-3);
        EXPECT_EQ(ep.slot0, mg.slot0);
        EXPECT_NEAR(ep.slot1, mg.slot1, 1e-3);
        EXPECT_NEAR(ep.bicarbonate, mg.bicarbonate, 1e-4 * mg.bicarbonate);
        if (c.acid == AcidKind::CarbonDioxide) {
            // 44000 (C(T) - C(P)) with C(p) = r A + (r + 1)(h - Kw / h), A = A0 / 50000 eq/L.
            auto carbon = [&](double ph) {
                const double h = std::pow(10.0, -ph);
                const double r = (h / 4.45e-7 + 1) / (4.69e-11 / h + 1);
                return r * a0 / 50000.0 + (r + 1) * (h - 1e-14 / h);
            };
            EXPECT_NEAR(mg.acidFeed, 44000.0 * (carbon(c.target) - carbon(predicted)),
                        1e-3 * mg.acidFeed);
            EXPECT_GT(mg.acidFeed, 1.0f);
        }
    }
}

// Acid waters, with and without a little carbonate, dosed on both bases. With carbonate the
// negative alkalinity predicts pK1 (the curve has no value) and the feed is worked from the
// alkalinity at entry; without carbonate the water goes straight to the target. Below pK1 the
// acid would leave the water the alkalinity its carbon holds at the target, above its own: the
// alkalinity rises, and the alkali is fed up to the curve's.
TEST_F(Dosing, AcidWatersOnBothBases) {
    struct Case {
        float ph;
        float bicarbonate;
        float target;
        bool alkali; // an alkali feed is expected, else none
    };
    const Case cases[] = {
        {4.0f, 1.0f, 8.5f, true}, // carbonate: pK1 6.35 -> 8.5
        {4.0f, 1.0f, 5.0f, true}, // below pK1, the alkalinity still rises
        {3.5f, 0.0f, 6.5f, true}, // no carbonate
        {2.0f, 0.0f, 9.5f, true},
    };
    PhControlMode = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "pH " << c.ph << " HCO3 " << c.bicarbonate << " target " << c.target);
        const double h = std::pow(10.0, -static_cast<double>(c.ph));
        const double a0 = c.bicarbonate / 61017.3 * 50044.5 + 1e-14 * 50044.5 / h - h * 50044.5;
        ASSERT_LT(a0, 0.0);
        const double ht = std::pow(10.0, -static_cast<double>(c.target));
        const double at = c.bicarbonate > 0 ? std::pow(10.0, (c.target - 4.5) / 1.43)
                                            : 1e-14 * 50044.5 / ht - ht * 50044.5;
        DoseOutcome o[2];
        for (int i = 0; i < 2; ++i) {
            LoadWater();
            float* v = WorkingAnalysis.values;
            v[IonSlot::Ph] = c.ph;
            v[IonSlot::Bicarbonate] = c.bicarbonate;
            v[IonSlot::CarbonicAcid] = c.bicarbonate > 0 ? 50.0f : 0.0f;
            SavedBicarbonate = c.bicarbonate;
            o[i] = DoseOnBasis(i == 0 ? BasisMgL : BasisEpm, c.target);
        }
        for (const DoseOutcome& d : o) {
            EXPECT_NEAR(d.alkaliFeed, c.alkali ? (at - a0) * 0.7992886331165263 : 0.0,
                        1e-4 * std::fabs(at - a0) + 1e-4);
            EXPECT_NEAR(d.sodiumAdded, c.alkali ? 0.46 * (at - a0) : 0.0,
                        1e-4 * std::fabs(at - a0) + 1e-3);
            EXPECT_EQ(d.acidFeed, 0.0f);
            // With carbonate an alkali feed keeps the prediction (pK1) in phOut, the acid path
            // the target; without carbonate phOut is the target.
            const double phOut = c.bicarbonate > 0 && c.alkali ? -std::log10(4.45e-7) : c.target;
            EXPECT_NEAR(d.ph, phOut, 1e-4);
        }
        EXPECT_NEAR(o[1].alkaliFeed, o[0].alkaliFeed, 1e-4 * o[0].alkaliFeed + 1e-4);
        EXPECT_EQ(o[1].slot0, o[0].slot0);
        // Without carbonate an alkali feed leaves the target alkalinity in slot 1, in epm on
        // the epm basis.
        if (c.bicarbonate == 0 && c.alkali) {
            EXPECT_NEAR(o[0].slot1, at, 1e-3 * std::fabs(at));
            EXPECT_NEAR(o[1].slot1, at / 50.0445, 1e-3 * std::fabs(at) / 50.0445);
        }
    }
}

// The older dosing keeps the total carbonate: the feed is the alkalinity at entry less the
// alkalinity of that carbonate spread over its species at the target, worked here directly.
TEST_F(Dosing, OlderDosingKeepsTheTotalCarbonate) {
    constexpr double k1 = 4.45e-7, k2 = 4.69e-11, kw = 1e-14;
    const double total = kBicarbonate / 61017.3 + 8.0 / 62025.3; // mol/L
    const double h0 = std::pow(10.0, -7.5);
    const double a0 = kBicarbonate / 61017.3 * 50044.5 + kw * 50044.5 / h0 - h0 * 50044.5;
    struct Species {
        double h2co3, hco3, co3, alkalinity;
    };
    auto at = [&](double ph) {
        const double h = std::pow(10.0, -ph);
        const double d = h * h + k1 * h + k1 * k2;
        Species s{total * h * h / d * 62025.3, total * k1 * h / d * 61017.3,
                  total * k1 * k2 / d * 60009.4, 0.0};
        s.alkalinity =
            (s.hco3 / 61017.3 + s.co3 / 30004.7) * 50044.5 + kw * 50044.5 / h - h * 50044.5;
        return s;
    };
    auto load = [&] {
        LoadWater();
        WorkingAnalysis.values[IonSlot::TotalCarbonate] = static_cast<float>(total);
    };
    float* v = WorkingAnalysis.values;

    // Mode 0: nothing fed, nothing changed; the alkalinity at entry comes back.
    load();
    PhControlMode = 0;
    float ph = 7.5f, alk = 0;
    AdjustPhByDosingOld(0, 1.0f, 6.5f, &ph, &alk);
    EXPECT_EQ(AcidFeed, 0.0f);
    EXPECT_EQ(AlkaliFeed, 0.0f);
    EXPECT_EQ(ph, 7.5f);
    EXPECT_NEAR(alk, a0, 1e-3);
    EXPECT_EQ(v[IonSlot::Ph], 7.5f);

    PhControlMode = 3;
    // Sulfuric acid down to 6.5: X = A0 - A(6.5), sulfate 0.96 X, the species at 6.5.
    load();
    const Species s65 = at(6.5);
    ph = 7.5f;
    AdjustPhByDosingOld(0, 1.0f, 6.5f, &ph, &alk);
    const double x = a0 - s65.alkalinity;
    ASSERT_GT(x, 1.0);
    EXPECT_NEAR(AcidFeed, x, 1e-4 * x);
    EXPECT_EQ(AlkaliFeed, 0.0f);
    EXPECT_NEAR(v[IonSlot::Sulfate] - 50.0, 0.96 * x, 1e-4 * x);
    EXPECT_EQ(ph, 6.5f);
    EXPECT_EQ(v[IonSlot::Ph], 6.5f);
    EXPECT_NEAR(alk, s65.alkalinity, 1e-3);
    EXPECT_NEAR(v[IonSlot::Bicarbonate], s65.hco3, 1e-3);
    EXPECT_NEAR(v[IonSlot::CarbonicAcid], s65.h2co3, 1e-3);
    EXPECT_NEAR(v[IonSlot::Carbonate], s65.co3, 1e-4);

    // Caustic soda up to 9.0: Y = A(9.0) - A0, sodium 0.46 Y.
    load();
    const Species s90 = at(9.0);
    ph = 7.5f;
    AdjustPhByDosingOld(0, 1.0f, 9.0f, &ph, &alk);
    const double y = s90.alkalinity - a0;
    ASSERT_GT(y, 0.1);
    EXPECT_NEAR(AlkaliFeed, y * 0.7992886331165263, 1e-3 * y);
    EXPECT_EQ(AcidFeed, 0.0f);
    EXPECT_NEAR(v[IonSlot::Sodium] - 20.0, 0.46 * y, 1e-3 * y);
    EXPECT_EQ(ph, 9.0f);
    EXPECT_NEAR(v[IonSlot::Carbonate], s90.co3, 1e-3);

    // Carbon dioxide goes through the carbon shift from the incoming pH when that lies above the
    // target, outside the epm basis only.
    auto carbon = [&](double p) {
        const double h = std::pow(10.0, -p);
        const double r = (h / k1 + 1) / (k2 / h + 1);
        return r * a0 / 50000.0 + (r + 1) * (h - kw / h);
    };
    UnitSettings.acidChoice = AcidKind::CarbonDioxide;
    load();
    ph = 7.5f;
    AdjustPhByDosingOld(0, 1.0f, 6.5f, &ph, &alk);
    EXPECT_NEAR(AcidFeed, 44000.0 * (carbon(6.5) - carbon(7.5)), 1e-3 * AcidFeed);
    EXPECT_GT(AcidFeed, 1.0f);
    EXPECT_EQ(v[IonSlot::Sulfate], 50.0f);
    EXPECT_EQ(ph, 6.5f);
    struct NoFeed {
        float incomingPh;
        std::int16_t basis;
    };
    for (const NoFeed& n : {NoFeed{6.0f, BasisMgL}, NoFeed{7.5f, BasisEpm}}) {
        SCOPED_TRACE(testing::Message() << "incoming " << n.incomingPh << " basis " << n.basis);
        load();
        ConcentrationBasis = n.basis;
        ph = n.incomingPh;
        AdjustPhByDosingOld(0, 1.0f, 6.5f, &ph, &alk);
        EXPECT_EQ(AcidFeed, 0.0f);
        EXPECT_EQ(ph, n.incomingPh);
        EXPECT_EQ(v[IonSlot::Ph], 7.5f);
        EXPECT_EQ(v[IonSlot::Bicarbonate], kBicarbonate);
    }
    ConcentrationBasis = BasisMgL;
}

TEST_F(Dosing, AlkalinityFormWriteBack) {
    float a0 = 0, p = 0;
    EntryValues(&a0, &p);
    // French degrees: a / 10.0 without a feed, a / 10.1 on the feed path.
    UnitSettings.alkalinityForm = AlkForm::FrenchDegrees;
    float ph = 0, alk = 0;
    DoseToTargetPh(0, 1.0f, 7.0f, &ph, &alk);
    EXPECT_NEAR(WorkingAnalysis.values[IonSlot::MAlkalinity], a0 / 10.0, 1e-4);
    LoadWater();
    PhControlMode = 1;
    DoseToTargetPh(0, 1.0f, 7.0f, &ph, &alk);
    EXPECT_NEAR(WorkingAnalysis.values[IonSlot::MAlkalinity], alk / 10.1, 1e-4);
    EXPECT_EQ(WorkingAnalysis.values[IonSlot::PAlkalinity], 0.0f);
    UnitSettings.alkalinityForm = AlkForm::AsCaCO3;
}

// Found by fuzzing: a water of pH 112 (an overflowing hydroxide alkalinity) dosed to pH 0, with
// and without carbonate; the feeds, the alkalinity and the water stay finite, held at 1e37.
TEST_F(Dosing, ExtremePhGivesFiniteFeeds) {
    for (float saved : {0.0f, kBicarbonate}) {
        SCOPED_TRACE(saved);
        for (int mode : {0, 3}) {
            LoadWater();
            SavedBicarbonate = saved;
            PhControlMode = static_cast<std::int16_t>(mode);
            WorkingAnalysis.values[IonSlot::Ph] = 112.0f;
            float ph = 0, alk = 0;
            DoseToTargetPh(0, 1.0f, 0.0f, &ph, &alk);
            EXPECT_TRUE(std::isfinite(AcidFeed)) << AcidFeed;
            EXPECT_TRUE(std::isfinite(AlkaliFeed)) << AlkaliFeed;
            EXPECT_TRUE(std::isfinite(ph));
            EXPECT_TRUE(std::isfinite(alk));
            for (int i = 0; i < IonSlot::Count; ++i)
                EXPECT_TRUE(std::isfinite(WorkingAnalysis.values[i])) << "slot " << i;
        }
    }
    EXPECT_EQ(AcidFeed, 1e37f);
}

// The water as its page shows it, given by the caller: its whole alkalinity, 15 mg/L as CaCO3 of
// silicate and borate above the 100 of its carbonate species, is the alkalinity at entry. The
// prediction starts from it, each feed is it less the curve's alkalinity at the target (or that
// less it) times the chemical's factor, the ion follows, and a water fed nothing keeps it. The
// call takes the record and clears it: the next call without it counts the species again.
TEST_F(Dosing, TheWholeAlkalinityGivenIsTheAlkalinityAtEntry) {
    constexpr float kWhole = 115.0f;
    float a0 = 0, p = 0;
    EntryValues(&a0, &p);
    ASSERT_NEAR(a0, 100.0f, 0.2f);
    const double predicted = 1.43 * std::log10(kWhole) + 4.5;
    struct Case {
        std::int16_t mode;
        float target;
        int acid, alkali;
        int slot;       // the ion that grows
        double perFeed; // of the ion, per mg/L as CaCO3 fed
        double factor;  // of the commercial chemical
    };
    const Case cases[] = {
        {1, 7.0f, AcidKind::Sulfuric, AlkaliKind::None, IonSlot::Sulfate, 0.96, 1.0},
        {3, 7.0f, AcidKind::Hydrochloric, AlkaliKind::None, IonSlot::Chloride, 35.453 / 50.005,
         2.0832772},
        {2, 8.5f, AcidKind::None, AlkaliKind::CausticSoda, IonSlot::Sodium, 0.46,
         0.7992886331165263},
        {3, 8.5f, AcidKind::None, AlkaliKind::Lime, IonSlot::Calcium, 0.9 * 0.56 * 40 / 56,
         0.7413401767251365},
        {0, 8.5f, AcidKind::Sulfuric, AlkaliKind::CausticSoda, IonSlot::Sodium, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " to pH " << c.target);
        LoadWater();
        PhControlMode = c.mode;
        UnitSettings.acidChoice = static_cast<std::int16_t>(c.acid);
        UnitSettings.alkaliChoice = static_cast<std::int16_t>(c.alkali);
        const float before = WorkingAnalysis.values[c.slot];
        // Its D.I.C., that of its species: the curve loses carbon at pH 7.
        DosingEntry = {kWhole,
                       static_cast<float>(12000.0 * (kBicarbonate / 61017.3 + 8.0 / 62025.3)), 1,
                       0.0f, 0};
        float ph = 0, alk = 0;
        DoseToTargetPh(0, 1.0f, c.target, &ph, &alk);
        EXPECT_EQ(DosingEntry.given, 0);
        EXPECT_NEAR(LastDosing.predictedPh, predicted, 1e-5);
        const double at = DefaultCurveAlkalinity(c.target);
        const double moved = c.mode == 0 ? 0.0 : std::fabs(kWhole - at);
        EXPECT_NEAR(AcidFeed + AlkaliFeed, moved * c.factor, 1e-5 * kWhole);
        EXPECT_NEAR(WorkingAnalysis.values[c.slot] - before, moved * c.perFeed, 1e-4 * kWhole);
        EXPECT_NEAR(alk, c.mode == 0 ? kWhole : at, 1e-4 * kWhole);
        EXPECT_NEAR(WorkingAnalysis.values[IonSlot::TotalAlkalinity], alk, 1e-4 * kWhole);
    }
    LoadWater();
    float ph = 0, alk = 0;
    DoseToTargetPh(0, 1.0f, 7.0f, &ph, &alk);
    EXPECT_EQ(alk, a0);

    // Carbon dioxide leaves the alkalinity as it is: its feed is the carbon shift of the
    // carbonate species and water, whatever else the water holds.
    PhControlMode = 1;
    UnitSettings.acidChoice = AcidKind::CarbonDioxide;
    LoadWater();
    DoseToTargetPh(0, 1.0f, 7.0f, &ph, &alk);
    const float species = AcidFeed;
    ASSERT_GT(species, 1.0f);
    LoadWater();
    DosingEntry = {kWhole, 0.0f, 1, 0.0f, 0};
    float wholePredicted = 0;
    DoseToTargetPh(0, 1.0f, 7.0f, &wholePredicted, &alk);
    EXPECT_EQ(LastDosing.path, DosingPath::CarbonDioxide);
    EXPECT_NEAR(wholePredicted, predicted, 1e-5);
    float expected = 0;
    LoadWater();
    CalcCo2ForPhShift(&expected, 7.0f, a0, wholePredicted);
    EXPECT_EQ(AcidFeed, expected);
    EXPECT_EQ(alk, kWhole);
}

// The carbonate system of a water at pH t by the constants of the ConstantsBlock, computed
// directly: the alkalinity [mg/L as CaCO3] that `carbon` mol/L leaves there, and the carbon an
// alkalinity holds.
struct DirectCarbonate {
    double h, oh, perCarbon;
    explicit DirectCarbonate(double t) {
        const double k1 = ConstantsBlock[ConstSlot::K1Cond];
        const double k2 = ConstantsBlock[ConstSlot::K2Cond];
        const double a = std::pow(10.0, -t);
        h = a / ConstantsBlock[ConstSlot::GammaH];
        oh = ConstantsBlock[ConstSlot::KwPrep] / (a * ConstantsBlock[ConstSlot::GammaOH]);
        const double alpha1 = k1 * h / (h * h + k1 * h + k1 * k2);
        const double alpha2 = k1 * k2 / (h * h + k1 * h + k1 * k2);
        perCarbon = alpha1 + 2 * alpha2;
    }
    double AlkalinityOf(double carbon) const { return (carbon * perCarbon + oh - h) * 50044.5; }
    double CarbonOf(double alkalinity) const { return (alkalinity / 50044.5 - oh + h) / perCarbon; }
};

// An acid water at 10 C whose carbon is mostly carbonic acid (pH 4.5, 2 mg/L as CaCO3, D.I.C. 80
// mg/L as C), with the constants of its temperature. Taken to pH 3.5 or 4 by acid, the curve's
// alkalinity would hold many times its carbon: the water keeps its carbon, and the alkalinity at
// the target is that carbon's there, negative (the mineral acidity the feed brings); the feed is
// the whole alkalinity less it. The carbon is the D.I.C. given, or without it that of the
// carbonate species and carbonic acid (slot 33); a kept alkalinity given replaces the estimate.
// With the alkali, the curve's alkalinity stays.
TEST_F(Dosing, AnAcidKeepsTheCarbonOfTheWater) {
    ConstantsBlock[ConstSlot::K1Cond] = 3.6e-7f;
    ConstantsBlock[ConstSlot::K2Cond] = 3.3e-11f;
    ConstantsBlock[ConstSlot::KwPrep] = 2.92e-15f;
    ConstantsBlock[ConstSlot::GammaH] = 0.965f;
    ConstantsBlock[ConstSlot::GammaOH] = 0.963f;
    auto load = [] {
        LoadWater();
        float* v = WorkingAnalysis.values;
        v[IonSlot::Ph] = 4.5f;
        v[IonSlot::Bicarbonate] = 4.43f;
        v[IonSlot::CarbonicAcid] = 410.0f;
    };
    constexpr float kDic = 80.0f;
    const double givenCarbon = static_cast<float>(kDic / 12000.0);
    const double speciesCarbon = static_cast<float>(4.43 / 61017.3 + 410.0 / 62025.3);
    struct Case {
        float target;
        bool given; // the page's D.I.C. given
        float kept; // a kept alkalinity given (0: none)
        int acid;
        double factor;
    };
    const Case cases[] = {
        {3.5f, true, 0.0f, AcidKind::Sulfuric, 1.0},
        {4.0f, true, 0.0f, AcidKind::Hydrochloric, 2.0832772},
        {3.5f, false, 0.0f, AcidKind::Sulfuric, 1.0},
        {3.5f, true, -16.5f, AcidKind::Sulfuric, 1.0},
    };
    PhControlMode = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pH " << c.target << (c.given ? ", D.I.C. given" : "")
                                        << ", kept " << c.kept);
        load();
        UnitSettings.acidChoice = static_cast<std::int16_t>(c.acid);
        const float whole = 2.0f;
        DosingEntry = {whole, kDic, static_cast<std::int16_t>(c.given ? 1 : 0), c.kept,
                       static_cast<std::int16_t>(c.kept != 0 ? 1 : 0)};
        float ph = 0, alk = 0;
        DoseToTargetPh(0, 1.0f, c.target, &ph, &alk);
        const DirectCarbonate direct(c.target);
        const double carbon = c.given ? givenCarbon : speciesCarbon;
        ASSERT_GT(direct.CarbonOf(DefaultCurveAlkalinity(c.target)), 2 * carbon);
        const double kept = c.kept != 0 ? c.kept : direct.AlkalinityOf(carbon);
        EXPECT_EQ(LastDosing.path, DosingPath::Acid);
        EXPECT_TRUE(LastDosing.carbonKept);
        EXPECT_FLOAT_EQ(LastDosing.keptCarbon, static_cast<float>(carbon));
        EXPECT_LT(alk, 0.0f);
        EXPECT_NEAR(alk, kept, 1e-5 * std::fabs(kept));
        const double a0 = c.given ? whole : alk + AcidFeed / c.factor;
        EXPECT_NEAR(AcidFeed, (a0 - kept) * c.factor, 1e-5 * a0 * c.factor + 1e-4);
        EXPECT_GT(AcidFeed, 10.0f);
        EXPECT_EQ(ph, c.target);
        // Its bicarbonate: 1.21 times the alkalinity of the carbon kept at the target.
        EXPECT_NEAR(WorkingAnalysis.values[IonSlot::Bicarbonate],
                    1.21 * carbon * direct.perCarbon * 50044.5, 1e-4);
    }

    // The alkali side is the curve's, carbon or not.
    load();
    PhControlMode = 2;
    DosingEntry = {2.0f, kDic, 1, 0.0f, 0};
    float ph = 0, alk = 0;
    DoseToTargetPh(0, 1.0f, 6.5f, &ph, &alk);
    EXPECT_EQ(LastDosing.path, DosingPath::Alkali);
    EXPECT_FALSE(LastDosing.carbonKept);
    EXPECT_NEAR(alk, DefaultCurveAlkalinity(6.5), 1e-4);
}

// Where the curve's alkalinity at the target holds less carbon than the water has (a pH 7.5
// water acidified to 7, which gives up carbon dioxide to the air), the dosing is the curve's.
TEST_F(Dosing, AnAcidThatLosesCarbonFollowsTheCurve) {
    PhControlMode = 1;
    const double carbon = kBicarbonate / 61017.3 + 8.0 / 62025.3;
    DosingEntry = {100.0f, static_cast<float>(carbon * 12000.0), 1, 0.0f, 0};
    float ph = 0, alk = 0;
    DoseToTargetPh(0, 1.0f, 7.0f, &ph, &alk);
    ASSERT_LT(DirectCarbonate(7.0).CarbonOf(DefaultCurveAlkalinity(7.0)), carbon);
    EXPECT_FALSE(LastDosing.carbonKept);
    EXPECT_NEAR(alk, DefaultCurveAlkalinity(7.0), 1e-4);
    EXPECT_NEAR(AcidFeed, 100.0 - DefaultCurveAlkalinity(7.0), 1e-3);
}

// A water without carbonate, its whole alkalinity given, is dosed to the alkalinity of water at
// the target as the M alkalinity counts it: hydroxide less hydrogen ions as concentrations
// (activity over the activity coefficient), a tenth above their activities at pH 12 here.
TEST_F(Dosing, WithoutCarbonateTheWholeAlkalinityMeetsTheWatersAsCounted) {
    ConstantsBlock[ConstSlot::GammaH] = 0.92f;
    ConstantsBlock[ConstSlot::GammaOH] = 0.9f;
    SavedBicarbonate = 0.0f;
    PhControlMode = 3;
    struct Case {
        float target;
        bool given;
        double expected; // mg/L as CaCO3 at the target
    };
    const Case cases[] = {
        {12.0f, true, (1e-2 / 0.9 - 1e-12 / 0.92) * 50044.5},
        {12.0f, false, (1e-2 - 1e-12) * 50044.5},
        {3.0f, true, (1e-11 / 0.9 - 1e-3 / 0.92) * 50044.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.target << (c.given ? " given" : ""));
        LoadWater();
        WorkingAnalysis.values[IonSlot::Bicarbonate] = 0.0f;
        WorkingAnalysis.values[IonSlot::CarbonicAcid] = 0.0f;
        DosingEntry = {20.0f, 0.0f, static_cast<std::int16_t>(c.given ? 1 : 0), 0.0f, 0};
        float ph = 0, alk = 0;
        DoseToTargetPh(0, 1.0f, c.target, &ph, &alk);
        EXPECT_EQ(LastDosing.path, DosingPath::NoCarbonate);
        EXPECT_NEAR(alk, c.expected, 1e-5 * std::fabs(c.expected));
        const double e =
            c.given ? 20.0
                    : 1e-14 * 50044.5 / std::pow(10.0, -7.5) - std::pow(10.0, -7.5) * 50044.5;
        if (c.expected > e) {
            EXPECT_NEAR(AlkaliFeed, (c.expected - e) * 0.7992886331165263, 1e-3);
        } else {
            EXPECT_NEAR(AcidFeed, e - c.expected, 1e-3);
        }
    }
}

} // namespace

// A pH 9.4 water whose carbon is a third carbonate: its 84 mg/L as CaCO3 of alkalinity put it at
// pH 7.25 on the "Default Curve", its 1.16 mmol/L of carbon at 6.94 on the curve's total-carbon
// form, which the carbon conservation modes 0 and 2 predict by. The feed is worked from the
// alkalinity curve (its inverse gives the alkalinity at the target), so the chemical follows the
// change that curve asks in every mode: acid below 7.25, where an acid leaves the curve's
// alkalinity, or that of the water's carbon where the curve's would hold more than it has; alkali
// above, up to the curve's. Between 6.94 and 7.25 the modes 0 and 2 took the alkali side and set
// the alkalinity to the curve's, 10 to 30 % below the water's, with nothing fed.
class DosingAcrossTheCurves : public Dosing {
protected:
    static constexpr float kPh = 9.4f, kHco3 = 40.0f, kCo3 = 30.0f, kH2co3 = 0.1f;
    static void LoadCarbonateWater() {
        LoadWater();
        float* v = WorkingAnalysis.values;
        v[IonSlot::Ph] = kPh;
        v[IonSlot::Bicarbonate] = kHco3;
        v[IonSlot::Carbonate] = kCo3;
        v[IonSlot::CarbonicAcid] = kH2co3;
        SavedBicarbonate = kHco3;
        SavedCarbonate = kCo3;
    }
    // The water's alkalinity at entry, its carbon, and the pH of each form of the curve.
    static double EntryAlkalinity() {
        const double h = std::pow(10.0, -static_cast<double>(kPh));
        return (kHco3 / 61017.3 + kCo3 / 30004.7) * 50044.5 + 1e-14 * 50044.5 / h - h * 50044.5;
    }
    static double Carbon() { return kHco3 / 61017.3 + kCo3 / 60009.4 + kH2co3 / 62025.3; }
    static double CarbonCurvePh() { return 1.5041605 * std::log10(Carbon()) + 11.3573955; }
    static double AlkalinityCurvePh() { return 1.43 * std::log10(EntryAlkalinity()) + 4.5; }
    // The alkalinity an acid leaves at pH t: the curve's, or that of the water's carbon there
    // where the curve's would hold more.
    static double AcidLeaves(double t) {
        return std::min(DefaultCurveAlkalinity(t), DirectCarbonate(t).AlkalinityOf(Carbon()));
    }
};

TEST_F(DosingAcrossTheCurves, EveryConservationModeFeedsTheChemicalTheAlkalinityCurveAsks) {
    const double a0 = EntryAlkalinity();
    const double p = CarbonCurvePh(), r = AlkalinityCurvePh();
    ASSERT_NEAR(a0, 84.1, 0.1);
    ASSERT_NEAR(p, 6.94, 0.01);
    ASSERT_NEAR(r, 7.25, 0.01);
    PhControlMode = 3;
    struct Case {
        const char* name;
        double target;
        bool acid;
    };
    const Case cases[] = {
        {"below both", p - 0.3, true},
        {"between the two", 0.5 * (p + r), true},
        {"just below the alkalinity curve's", r - 0.01, true},
        {"above both", r + 0.3, false},
    };
    for (std::int16_t mode = 0; mode < 4; ++mode) {
        UnitSettings.carbonConservationMode = mode;
        const bool byCarbon = mode == 0 || mode == 2;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", " << c.name);
            LoadCarbonateWater();
            const float target = static_cast<float>(c.target);
            float ph = 0, alk = 0;
            DoseToTargetPh(0, 1.0f, target, &ph, &alk);
            const double at = c.acid ? AcidLeaves(target) : DefaultCurveAlkalinity(target);
            ASSERT_GT(std::fabs(a0 - at), 1.0);
            EXPECT_NEAR(AcidFeed, c.acid ? a0 - at : 0.0, 1e-4 * a0);
            EXPECT_NEAR(AlkaliFeed, c.acid ? 0.0 : (at - a0) * 0.7992886331165263, 1e-4 * a0);
            EXPECT_NEAR(WorkingAnalysis.values[IonSlot::Sulfate] - 50.0,
                        c.acid ? 0.96 * (a0 - at) : 0, 1e-4 * a0);
            // The alkalinity set is the one the feed leaves.
            EXPECT_NEAR(alk, at, 1e-4 * a0);
            EXPECT_NEAR(WorkingAnalysis.values[IonSlot::TotalAlkalinity], at, 1e-4 * a0);
            EXPECT_EQ(WorkingAnalysis.values[IonSlot::Ph], target);
            EXPECT_EQ(LastDosing.path, c.acid ? DosingPath::Acid : DosingPath::Alkali);
            EXPECT_EQ(LastDosing.need, c.acid ? DosingNeed::Acid : DosingNeed::Alkali);
            EXPECT_NEAR(LastDosing.predictedPh, byCarbon ? p : r, 1e-4);
            EXPECT_NEAR(LastDosing.relationPh, r, 1e-4);
        }
    }
}

// Where the target takes the chemical the control does not feed, nothing is fed and the water is
// left as the no-feed path leaves it: at the predicted pH, its alkalinity and species its own.
// Carbon dioxide lowers the pH by its carbon shift only from the predicted pH, where that lies
// above the target.
TEST_F(DosingAcrossTheCurves, AControlWithoutTheChemicalTheCurveAsksLeavesTheWater) {
    UnitSettings.carbonConservationMode = 0;
    const double a0 = EntryAlkalinity();
    const double p = CarbonCurvePh(), r = AlkalinityCurvePh();
    const float between = static_cast<float>(0.5 * (p + r));
    struct Case {
        const char* name;
        std::int16_t mode;
        int acid, alkali;
        float target;
        DosingPath path;
        DosingNeed need;
    };
    const Case cases[] = {
        {"acid only, between", 1, AcidKind::Sulfuric, AlkaliKind::None, between, DosingPath::Acid,
         DosingNeed::Acid},
        {"alkali only, between", 2, AcidKind::None, AlkaliKind::CausticSoda, between,
         DosingPath::NoFeed, DosingNeed::Acid},
        {"carbon dioxide and caustic, between", 3, AcidKind::CarbonDioxide, AlkaliKind::CausticSoda,
         between, DosingPath::NoFeed, DosingNeed::Acid},
        {"carbon dioxide and caustic, below the prediction", 3, AcidKind::CarbonDioxide,
         AlkaliKind::CausticSoda, static_cast<float>(p - 0.3), DosingPath::CarbonDioxide,
         DosingNeed::Acid},
        {"acid only, above", 1, AcidKind::Sulfuric, AlkaliKind::None, static_cast<float>(r + 0.3),
         DosingPath::NoFeed, DosingNeed::Alkali},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadCarbonateWater();
        PhControlMode = c.mode;
        UnitSettings.acidChoice = static_cast<std::int16_t>(c.acid);
        UnitSettings.alkaliChoice = static_cast<std::int16_t>(c.alkali);
        float before[IonSlot::Count];
        std::copy(WorkingAnalysis.values, WorkingAnalysis.values + IonSlot::Count, before);
        float ph = 0, alk = 0;
        DoseToTargetPh(0, 1.0f, c.target, &ph, &alk);
        EXPECT_EQ(LastDosing.path, c.path);
        EXPECT_EQ(LastDosing.need, c.need);
        const float* v = WorkingAnalysis.values;
        if (c.path == DosingPath::Acid) {
            EXPECT_NEAR(AcidFeed, a0 - AcidLeaves(c.target), 1e-4 * a0);
            continue;
        }
        EXPECT_EQ(AlkaliFeed, 0.0f);
        if (c.path == DosingPath::CarbonDioxide) {
            // 44000 (C(T) - C(P)) mg/L of CO2 at the entry alkalinity; the alkalinity stays.
            float expected = 0;
            CalcCo2ForPhShift(&expected, c.target, static_cast<float>(a0), static_cast<float>(p));
            EXPECT_NEAR(AcidFeed, expected, 1e-4 * expected);
            EXPECT_GT(AcidFeed, 1.0f);
            EXPECT_NEAR(alk, a0, 1e-4 * a0);
            continue;
        }
        EXPECT_EQ(AcidFeed, 0.0f);
        EXPECT_NEAR(ph, p, 1e-4);
        EXPECT_NEAR(v[IonSlot::Ph], p, 1e-4);
        EXPECT_NEAR(alk, a0, 1e-4 * a0);
        EXPECT_NEAR(v[IonSlot::TotalAlkalinity], a0, 1e-4 * a0);
        for (int s : {IonSlot::Bicarbonate, IonSlot::Carbonate, IonSlot::CarbonicAcid,
                      IonSlot::Sulfate, IonSlot::Sodium})
            EXPECT_EQ(v[s], before[s]) << "slot " << s;
        // What the target takes: the alkalinity change the curve asks.
        EXPECT_TRUE(LastDosing.alkalinityChangeKnown);
        EXPECT_NEAR(LastDosing.entryAlkalinity, a0, 1e-4 * a0);
        EXPECT_NEAR(LastDosing.neededAlkalinity,
                    c.need == DosingNeed::Acid ? AcidLeaves(c.target)
                                               : DefaultCurveAlkalinity(c.target),
                    1e-4 * a0);
    }
}

// The prediction method and the carbon conservation mode reach the chemical choice as its
// predicted pH; the relation pH stays the alkalinity curve's. Carbon dioxide toward a target
// between the two is refused where the total-carbon curve predicts the water below the target
// (the "Default Curve" in the modes 0 and 2), and fed by its carbon shift where the alkalinity
// curve predicts it (the modes 1 and 3, or a user curve of the same alkalinity form in any mode).
// A target at the relation pH takes nothing, though the total-carbon curve predicts the water
// below it.
TEST_F(DosingAcrossTheCurves, TheMethodAndTheCarbonModeGiveTheChoiceItsPrediction) {
    const double a0 = EntryAlkalinity();
    const double p = CarbonCurvePh(), r = AlkalinityCurvePh();
    const float between = static_cast<float>(0.5 * (p + r));
    struct Case {
        const char* name;
        std::int16_t code, carbonMode;
        int acid;
        bool atRelation; // the target is the relation pH the dosing reports
        double predicted;
        DosingNeed need;
        DosingPath path;
    };
    const int co2 = AcidKind::CarbonDioxide;
    const Case cases[] = {
        {"Default Curve, mode 0", 0, 0, co2, false, p, DosingNeed::Acid, DosingPath::NoFeed},
        {"Default Curve, mode 1", 0, 1, co2, false, r, DosingNeed::Acid, DosingPath::CarbonDioxide},
        {"Default Curve, mode 2", 0, 2, co2, false, p, DosingNeed::Acid, DosingPath::NoFeed},
        {"Default Curve, mode 3", 0, 3, co2, false, r, DosingNeed::Acid, DosingPath::CarbonDioxide},
        {"user curve 4.5 + 1.43 log10 A, mode 0", 1, 0, co2, false, r, DosingNeed::Acid,
         DosingPath::CarbonDioxide},
        {"Default Curve, mode 0, at the relation pH", 0, 0, AcidKind::Sulfuric, true, p,
         DosingNeed::Nothing, DosingPath::AtPrediction},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        code = c.code;
        AlkPhCurve.coefficients[0] = 4.5f;
        AlkPhCurve.coefficients[3] = 1.43f;
        UnitSettings.carbonConservationMode = c.carbonMode;
        PhControlMode = 3;
        UnitSettings.acidChoice = static_cast<std::int16_t>(c.acid);
        float ph = 0, alk = 0;
        float target = between;
        if (c.atRelation) {
            LoadCarbonateWater();
            DoseToTargetPh(0, 1.0f, target, &ph, &alk);
            target = LastDosing.relationPh;
        }
        LoadCarbonateWater();
        DoseToTargetPh(0, 1.0f, target, &ph, &alk);
        EXPECT_NEAR(LastDosing.relationPh, r, 1e-4);
        EXPECT_NEAR(LastDosing.predictedPh, c.predicted, 1e-4);
        EXPECT_EQ(LastDosing.need, c.need);
        EXPECT_EQ(LastDosing.path, c.path);
        EXPECT_EQ(AcidFeed > 0, c.path == DosingPath::CarbonDioxide);
        EXPECT_EQ(AlkaliFeed, 0.0f);
        // The choice on what the dosing reports of the water is the one it made.
        const DosingChoice choice =
            ChooseDosingChemical({LastDosing.relationPh, LastDosing.predictedPh, target, true,
                                  static_cast<float>(a0 - AcidLeaves(target)),
                                  static_cast<float>(DefaultCurveAlkalinity(target) - a0),
                                  PhControlMode, c.acid, AlkaliKind::CausticSoda});
        EXPECT_EQ(choice.need, LastDosing.need);
        EXPECT_EQ(choice.noFeed, LastDosing.path == DosingPath::NoFeed);
    }
}

// The older dosing keeps the total carbonate and feeds the alkalinity change it asks by the
// control's chemical: a control without that chemical feeds nothing and leaves the water.
TEST_F(Dosing, TheOlderDosingFeedsOnlyTheControlsChemical) {
    struct Case {
        std::int16_t mode;
        int acid, alkali;
        float target;
    };
    const Case cases[] = {
        {1, AcidKind::Sulfuric, AlkaliKind::CausticSoda, 9.0f},
        {2, AcidKind::Sulfuric, AlkaliKind::CausticSoda, 6.5f},
        {3, AcidKind::None, AlkaliKind::CausticSoda, 6.5f},
        {3, AcidKind::Sulfuric, AlkaliKind::None, 9.0f},
    };
    const double total = kBicarbonate / 61017.3 + 8.0 / 62025.3;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " to pH " << c.target);
        LoadWater();
        WorkingAnalysis.values[IonSlot::TotalCarbonate] = static_cast<float>(total);
        PhControlMode = c.mode;
        UnitSettings.acidChoice = static_cast<std::int16_t>(c.acid);
        UnitSettings.alkaliChoice = static_cast<std::int16_t>(c.alkali);
        float before[IonSlot::Count];
        std::copy(WorkingAnalysis.values, WorkingAnalysis.values + IonSlot::Count, before);
        float ph = 7.5f, alk = 0;
        AdjustPhByDosingOld(0, 1.0f, c.target, &ph, &alk);
        EXPECT_EQ(AcidFeed, 0.0f);
        EXPECT_EQ(AlkaliFeed, 0.0f);
        EXPECT_EQ(ph, 7.5f);
        for (int s = 0; s < IonSlot::Count; ++s)
            EXPECT_EQ(WorkingAnalysis.values[s], before[s]) << "slot " << s;
    }
}
