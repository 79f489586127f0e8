// The first units: the unit settings switched to them and given back, the conversion that is the
// identity exactly where every value is read in its first unit, and a water's values taken there
// and back, what a calculation added converted and the rest as typed.
#include "scenarios/first_units.h"

#include "engine/input_conversion.h"
#include "engine/units.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class FirstUnitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetUnitSettings();
        FillUnitFactorTable();
    }
    void TearDown() override { ResetUnitSettings(); }
};

TEST_F(FirstUnitsTest, TheSettingsAreTheFirstUnitsWhileItLivesAndTheUsersAfter) {
    ConcentrationBasis = BasisEpm;
    UnitSettings.alkalinityForm = AlkForm::Epm;
    for (int field = 0; field < UnitField::Used; ++field)
        UnitSettings.choices[field] = UnitFieldTable[field].epmChoice;
    UnitSettings.choices[UnitField::MAlkalinity] = UnitSettings.choices[UnitField::PAlkalinity] = 7;
    UnitSettings.choices[UnitField::Temperature] = 1;
    UnitSettings.choices[UnitField::Manganese] = 5;
    const UnitSettingsRecord user = UnitSettings;
    {
        const FirstUnits first;
        EXPECT_EQ(ConcentrationBasis, BasisMgL);
        EXPECT_EQ(UnitSettings.alkalinityForm, AlkForm::AsCaCO3);
        EXPECT_EQ(UnitSettings.choices[UnitField::MAlkalinity], AlkForm::AsCaCO3);
        EXPECT_EQ(UnitSettings.choices[UnitField::PAlkalinity], AlkForm::AsCaCO3);
        // Not concentrations the engine converts: as the user chose them.
        EXPECT_EQ(UnitSettings.choices[UnitField::Temperature], 1);
        EXPECT_EQ(UnitSettings.choices[UnitField::Manganese], 5);
        const FirstUnitConversion conversion;
        EXPECT_TRUE(conversion.Identity());
        for (int slot = 0; slot < IonSlot::Count; ++slot)
            EXPECT_EQ(FirstUnitFactor(slot, false), 1.0) << "slot " << slot;
    }
    EXPECT_EQ(ConcentrationBasis, BasisEpm);
    EXPECT_EQ(std::memcmp(&UnitSettings, &user, sizeof user), 0);
}

// Only the user's unit choices, alkalinity form and basis are given back: what the computation set
// in the other unit settings meanwhile (the preparation's carbonate state, the carbon conservation
// mode, the pH control's acid) stays as it left them.
TEST_F(FirstUnitsTest, OnlyTheUnitsAreGivenBack) {
    ConcentrationBasis = BasisEpm;
    UnitSettings.alkalinityForm = AlkForm::Epm;
    UnitSettings.choices[UnitField::Calcium] = 4;
    UnitSettings.choices[UnitField::MAlkalinity] = AlkForm::Epm;
    UnitSettings.balancing.carbonateState = 0;
    UnitSettings.carbonConservationMode = 2;
    UnitSettings.acidChoice = 1;
    {
        const FirstUnits first;
        EXPECT_EQ(UnitSettings.choices[UnitField::Calcium], 0);
        UnitSettings.balancing.carbonateState = 1;
        UnitSettings.carbonConservationMode = 0;
        UnitSettings.acidChoice = 3;
    }
    EXPECT_EQ(ConcentrationBasis, BasisEpm);
    EXPECT_EQ(UnitSettings.alkalinityForm, AlkForm::Epm);
    EXPECT_EQ(UnitSettings.choices[UnitField::Calcium], 4);
    EXPECT_EQ(UnitSettings.choices[UnitField::MAlkalinity], AlkForm::Epm);
    EXPECT_EQ(UnitSettings.balancing.carbonateState, 1);
    EXPECT_EQ(UnitSettings.carbonConservationMode, 0);
    EXPECT_EQ(UnitSettings.acidChoice, 3);
}

// Every choice of every field on each basis: the identity exactly where every slot's factor is 1
// and the M and P are as CaCO3.
TEST_F(FirstUnitsTest, TheConversionIsTheIdentityExactlyWhereEveryFactorIsOne) {
    int identities = 0, others = 0;
    for (const std::int16_t basis : {BasisPpm, BasisMgL, BasisEpm}) {
        for (int field = 0; field < UnitField::Used; ++field) {
            if (field == UnitField::MAlkalinity || field == UnitField::PAlkalinity)
                continue;
            for (int choice = 0; choice <= UnitFieldTable[field].largest; ++choice) {
                SCOPED_TRACE(testing::Message()
                             << "basis " << basis << ", field " << field << ", choice " << choice);
                ResetUnitSettings();
                ConcentrationBasis = basis;
                UnitSettings.choices[field] = static_cast<std::int16_t>(choice);
                bool ones = true;
                for (int slot = 0; slot < IonSlot::Count; ++slot)
                    ones = ones && FirstUnitFactor(slot, basis == BasisEpm) == 1.0;
                EXPECT_EQ(FirstUnitConversion().Identity(), ones);
                ++(ones ? identities : others);
            }
        }
        ResetUnitSettings();
        ConcentrationBasis = basis;
        for (std::int16_t form = AlkForm::BicarbonateCarbonate; form <= AlkForm::GermanDegrees;
             ++form) {
            UnitSettings.alkalinityForm = form;
            EXPECT_FALSE(FirstUnitConversion().Identity()) << "form " << form;
        }
    }
    // Each basis has fields whose every choice is read as its first unit (pH, temperature) and
    // others that convert.
    EXPECT_GT(identities, 0);
    EXPECT_GT(others, 0);
}

// Sulfate by its equivalent weight on the epm basis and calcium as CaCO3, the alkalinity in French
// degrees: taken into the first units by the engine's factors, and back with what was added there.
TEST_F(FirstUnitsTest, AWaterGoesBackWithWhatWasAddedInTheFirstUnits) {
    ConcentrationBasis = BasisEpm;
    UnitSettings.alkalinityForm = AlkForm::FrenchDegrees;
    float user[IonSlot::Count] = {};
    user[IonSlot::Ph] = 8.2f;
    user[IonSlot::Temperature] = 68;
    user[IonSlot::Sulfate] = 1.0409f;
    user[IonSlot::Calcium] = 2.9940f;
    user[IonSlot::Manganese] = 0.25f;
    user[IonSlot::MAlkalinity] = 20;
    user[IonSlot::PAlkalinity] = 0;
    EnteredTotalAlkalinity(AlkForm::FrenchDegrees, 20, 0, &user[IonSlot::TotalAlkalinity]);
    const FirstUnitConversion conversion;
    ASSERT_FALSE(conversion.Identity());
    float first[IonSlot::Count];
    conversion.ToFirstUnits(user, first);
    const double sulfate = FirstUnitFactor(IonSlot::Sulfate, true);
    const double calcium = FirstUnitFactor(IonSlot::Calcium, true);
    EXPECT_NEAR(sulfate, 96.0616 / 2, 1e-3); // SO4 2-: half its molar mass per equivalent
    EXPECT_NEAR(calcium, 40.08 / 2, 1e-2);
    EXPECT_FLOAT_EQ(first[IonSlot::Sulfate], static_cast<float>(user[IonSlot::Sulfate] * sulfate));
    EXPECT_FLOAT_EQ(first[IonSlot::Calcium], static_cast<float>(user[IonSlot::Calcium] * calcium));
    // 20 French degrees are 200 mg/L as CaCO3; the pH, temperature and manganese stay.
    EXPECT_FLOAT_EQ(first[IonSlot::MAlkalinity], 200);
    EXPECT_FLOAT_EQ(first[IonSlot::TotalAlkalinity], 200);
    EXPECT_EQ(first[IonSlot::PAlkalinity], 0);
    EXPECT_EQ(first[IonSlot::Ph], user[IonSlot::Ph]);
    EXPECT_EQ(first[IonSlot::Temperature], user[IonSlot::Temperature]);
    EXPECT_EQ(first[IonSlot::Manganese], user[IonSlot::Manganese]);

    // 24 mg/L of sulfate added there come back as 24 / 48.03 epm more; the calcium, untouched, as
    // it was typed, to the bit.
    float water[IonSlot::Count];
    std::memcpy(water, first, sizeof water);
    water[IonSlot::Sulfate] += 24;
    conversion.ToUserUnits(user, first, water);
    EXPECT_NEAR(water[IonSlot::Sulfate], user[IonSlot::Sulfate] + 24 / sulfate, 1e-6);
    EXPECT_EQ(water[IonSlot::Calcium], user[IonSlot::Calcium]);
    EXPECT_EQ(water[IonSlot::Manganese], user[IonSlot::Manganese]);
    EXPECT_EQ(water[IonSlot::MAlkalinity], first[IonSlot::MAlkalinity]);
}

} // namespace
