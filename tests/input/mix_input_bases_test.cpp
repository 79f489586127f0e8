// Two waters typed through the multi-mix source input, on the mg/L basis and on the epm basis as
// the units dialog sets it (each ion by its equivalent weight, the alkalinity in epm), and mixed
// by MIX at 10 and 70 % of the acid water: one mixed water, its pH and D.I.C. those of the mg/L
// mix.
#include "../shell/main_window_fixture.h"

#include "engine/analysis.h"
#include "engine/molar_masses.h"
#include "engine/units.h"
#include "input/mix_input.h"
#include "platform/dialogs.h"
#include "platform/testing_dialogs.h"
#include "resources/dialog_mix_input.h"
#include "scenarios/multi_mix.h"
#include "state/input_state.h"
#include "state/mix_records.h"
#include "state/scenario_records.h"
#include "state/workspace_state.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Value fields of the form and what the two waters hold there: mg/L of the ion (alkalinity as
// CaCO3) and its equivalent weight, by which the epm basis types it.
struct Field {
    int id;
    double acid, alkaline, gPerEq;
};
const Field kFields[] = {
    {1010, 20, 60, CalciumGPerEq},          // calcium
    {1009, 8, 15, MagnesiumGPerEq},         // magnesium
    {1011, 10, 40, SodiumGPerMol},          // sodium
    {1012, 2, 4, PotassiumGPerMol},         // potassium
    {1021, 20, 40, ChlorideGPerMol},        // chloride
    {1022, 300, 50, SulfateGPerEq},         // sulfate
    {1023, 0, 200, CalciumCarbonateGPerEq}, // M alkalinity
};
constexpr int kPh = 1015;
constexpr int kTemperature = 1031;

std::string Text(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", v);
    return text;
}

class MixInputBasesTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        std::memset(&MixSourceStore, 0, sizeof MixSourceStore);
        ResetMixSources();
        MixDisplayResults = MixPrintResults = 0;
        MixInputLoop = 1;
        NewMixSource = 0;
        UnitSettings.choices[UnitField::SecondDateOrder] = 0;
    }

    // The two waters typed into the form (pH 2.5 and 8.2 at 68 F) with their weights, then MIX.
    static void TypeAndMix(bool epm, float acidPercent) {
        TestingAnswerMessageBoxes({IDYES}); // "Last Analysis. Do you wish to add ...?"
        TestingScriptNextDialog(
            ChooseTemplateByWidth(GetSystemMetrics(SM_CXSCREEN), kDialogMixInputSmall,
                                  kDialogMixInputMedium, kDialogMixInputLarge),
            [&](HWND dialog) {
                for (int k = 0; k < 2; ++k) {
                    for (const Field& f : kFields) {
                        const double mgL = k == 0 ? f.acid : f.alkaline;
                        TestingTypeText(dialog, f.id, Text(epm ? mgL / f.gPerEq : mgL).c_str());
                    }
                    TestingTypeText(dialog, kPh, k == 0 ? "2.5" : "8.2");
                    TestingTypeText(dialog, kTemperature, "68");
                    TestingTypeText(dialog, kMixWeight,
                                    Text(k == 0 ? acidPercent : 100 - acidPercent).c_str());
                    TestingClickButton(dialog, k == 0 ? kMixAddNext : kMixMix);
                }
            });
        ASSERT_EQ(OpenMixInputDialog(), 2);
        MixResultPresent = 0;
        ASSERT_EQ(CalcMultiMix(nullptr), 1);
    }
};

TEST_F(MixInputBasesTest, WatersTypedOnTheEpmBasisMixToTheWaterTheyMixToInMgL) {
    Start();
    for (const float percent : {10.0f, 70.0f}) {
        SCOPED_TRACE(testing::Message() << percent << " % acid water");
        ConcentrationBasis = BasisMgL;
        UnitSettings.alkalinityForm = AlkForm::AsCaCO3;
        TypeAndMix(false, percent);
        const float ph = MixResult.water.values[IonSlot::Ph];
        const float dic = MixResult.results[ResultSlot::Dic];
        // The epm basis as the units dialog sets it: every ion's epm unit, the alkalinity in epm.
        ConcentrationBasis = BasisEpm;
        UnitSettings.alkalinityForm = AlkForm::Epm;
        for (int field = 0; field <= UnitField::Nitrate; ++field)
            if (UnitFieldTable[field].epmChoice >= 0)
                UnitSettings.choices[field] = UnitFieldTable[field].epmChoice;
        std::memset(&MixSourceStore, 0, sizeof MixSourceStore);
        ResetMixSources();
        TypeAndMix(true, percent);
        // The form stored the alkalinity typed in epm as CaCO3 in slot 1.
        EXPECT_NEAR(MixSourceStore.waters[1].values[IonSlot::TotalAlkalinity], 200.0f, 1e-3f);
        // The values typed to seven digits; the acid mix's carbon to the float of its alkalinity.
        EXPECT_NEAR(MixResult.water.values[IonSlot::Ph], ph, 1e-4f);
        EXPECT_NEAR(MixResult.results[ResultSlot::Dic], dic, 5e-4f * dic);
        EXPECT_NEAR(MixResult.water.values[IonSlot::Ph], percent == 10 ? 7.29f : 2.89f, 0.005f);
        ResetUnitSettings();
        std::memset(&MixSourceStore, 0, sizeof MixSourceStore);
        ResetMixSources();
    }
}

} // namespace
