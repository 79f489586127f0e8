// One water typed into the source water's form in every alkalinity form and on the mg/L and
// the epm basis: the stored total alkalinity is mg/L as CaCO3 whatever form it was typed in, and
// the recalculated water gives the same results.
#include "../shell/main_window_fixture.h"

#include "engine/analysis.h"
#include "engine/results.h"
#include "engine/units.h"
#include "input/water_form.h"
#include "platform/dialogs.h"
#include "platform/testing_dialogs.h"
#include "resources/dialog_water_form.h"
#include "state/app_state.h"
#include "state/selection_records.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The water in equivalents: Ca 4, Mg 2, Na 2 against Cl 4, SO4 2 and an alkalinity of 2 epm
// (100.089 mg/L as CaCO3), so that no balancing ion is added.
struct Ion {
    int field;               // form control
    double equivalentWeight; // mg/meq
    double epm;
};
const Ion kIons[] = {
    {1010, 40.08 / 2, 4.0},   // calcium
    {1009, 24.312 / 2, 2.0},  // magnesium
    {1011, 22.9898, 2.0},     // sodium
    {1021, 35.453, 4.0},      // chloride
    {1022, 96.0616 / 2, 2.0}, // sulfate
};
constexpr double kAlkalinityEpm = 2.0;
constexpr double kAlkalinityMgL = 2.0 * 50.0445; // as CaCO3

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", value);
    return text;
}

struct Entry {
    const char* name;
    std::int16_t form;
    std::int16_t basis;
    double m; // as typed in the form's unit
    double p;
};

// Enters the water through command 232 with the alkalinity typed as M and P; the ions are typed
// in epm on the epm basis, in mg/L of the ion otherwise.
void EnterWater(HWND window, const Entry& e) {
    std::memset(StoredWaters, 0, sizeof StoredWaters);
    SourceEntered = 0;
    UnitSettings.alkalinityForm = e.form;
    ConcentrationBasis = e.basis;
    TestingScriptNextDialog(kDialogWaterForm, [&e](HWND dialog) {
        TestingTypeText(dialog, 1015, "7.8"); // pH
        TestingTypeText(dialog, 1031, "25");  // temperature, C
        for (const Ion& ion : kIons) {
            const double value = e.basis == BasisEpm ? ion.epm : ion.epm * ion.equivalentWeight;
            TestingTypeText(dialog, ion.field, Number(value).c_str());
        }
        TestingTypeText(dialog, 1023, Number(e.m).c_str());
        TestingTypeText(dialog, 1024, Number(e.p).c_str());
        TestingClickButton(dialog, IDOK);
    });
    SendMessageA(window, WM_COMMAND, 232, 0);
    TestingPumpUntilIdle();
}

TEST_F(MainWindowTest, OneWaterInEveryAlkalinityFormAndBasisGivesTheSameResults) {
    HWND window = Start();
    UnitSettings.choices[UnitField::Temperature] = 1;
    const std::int16_t savedForm = UnitSettings.alkalinityForm;
    const std::int16_t savedBasis = ConcentrationBasis;
    // The alkalinity in each form's unit: ml N/30 acid of 500.05 / 30 mg/L as CaCO3 each,
    // bicarbonate mg/L as HCO3 (61.0173 per 50.0445), French and German degrees.
    const double bicarbonate = kAlkalinityMgL * 61.0173 / 50.0445;
    const Entry entries[] = {
        {"as CaCO3, mg/L", AlkForm::AsCaCO3, BasisMgL, kAlkalinityMgL, 0.0},
        {"epm", AlkForm::Epm, BasisMgL, kAlkalinityEpm, 0.0},
        {"ml N/30 acid", AlkForm::MlN30Acid, BasisMgL, kAlkalinityMgL * 30.0 / 500.05, 0.0},
        {"HCO3/CO3", AlkForm::BicarbonateCarbonate, BasisMgL, bicarbonate, 0.0},
        {"French degrees", AlkForm::FrenchDegrees, BasisMgL, kAlkalinityMgL / 10.0, 0.0},
        {"German degrees", AlkForm::GermanDegrees, BasisMgL, kAlkalinityMgL / 17.9, 0.0},
        {"epm on the epm basis", AlkForm::Epm, BasisEpm, kAlkalinityEpm, 0.0},
        {"as CaCO3 on the epm basis", AlkForm::AsCaCO3, BasisEpm, kAlkalinityMgL, 0.0},
    };
    // Results that follow from the alkalinity: the water's indices, alkalinity forms and
    // solids.
    const int slots[] = {ResultSlot::CalciteSat,
                         ResultSlot::Langelier,
                         ResultSlot::Ryznar,
                         ResultSlot::Puckorius,
                         ResultSlot::LarsonSkold,
                         ResultSlot::MAlkalinity,
                         ResultSlot::TotalDissolvedSolids,
                         ResultSlot::Conductivity};
    ResultVector reference{};
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.name);
        EnterWater(window, e);
        const StoredWater& w = StoredWaters[WaterSlot::Source];
        ASSERT_EQ(w.entered, 1);
        // Slot 1 is mg/L as CaCO3 for every form.
        EXPECT_NEAR(w.analysis.values[IonSlot::TotalAlkalinity], kAlkalinityMgL, 0.02);
        if (&e == &entries[0]) {
            reference = w.results;
            // The M alkalinity the engine reports is the alkalinity entered (to the H+ and OH-
            // of pH 7.8) and the calcite index is well defined.
            EXPECT_NEAR(reference[ResultSlot::MAlkalinity], kAlkalinityMgL, 0.2);
            EXPECT_GT(reference[ResultSlot::CalciteSat], 1.0f);
            continue;
        }
        for (int s : slots)
            EXPECT_NEAR(w.results[s], reference[s], 2e-3 * std::fabs(reference[s]) + 2e-3)
                << "result slot " << s;
    }
    UnitSettings.alkalinityForm = savedForm;
    ConcentrationBasis = savedBasis;
}

} // namespace
