// The water form's look at a typed water as a whole: a pH and an alkalinity that imply more carbon
// dioxide than any water holds are refused as a value out of its range is, and an M alkalinity
// below the hydroxide of its pH is taken with a warning that says what the water is computed with;
// a pasted water is checked as a typed one.
#include "../shell/main_window_fixture.h"

#include "engine/analysis.h"
#include "engine/units.h"
#include "engine/water_bounds.h"
#include "input/analysis_clipboard.h"
#include "input/water_form.h"
#include "platform/dialogs.h"
#include "platform/testing_dialogs.h"
#include "resources/dialog_water_form.h"
#include "scenarios/recalc_water.h"
#include "state/input_state.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kPh = 1015;
constexpr int kMAlkalinity = 1023;
constexpr int kTemperature = 1031;

void OpenSourceForm(HWND window, TestingDialogScript script) {
    ActiveWaterSlot = WaterSlot::Source;
    AnalysisChanged = 0;
    InputFormMode = 1;
    TestingScriptNextDialog(kDialogWaterForm, std::move(script));
    DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(kDialogWaterForm), window, Wform, 0);
}

// The ions of the waters typed here: calcium 80, magnesium 25, sodium 60, potassium 5, chloride
// 90, sulfate 100, silica 15 (mg/L); pH, M alkalinity and temperature as given.
void TypeWater(HWND dialog, const char* ph, const char* mAlkalinity, const char* temperature) {
    const std::pair<int, const char*> fields[] = {{1010, "80"},
                                                  {1009, "25"},
                                                  {1011, "60"},
                                                  {1012, "5"},
                                                  {1021, "90"},
                                                  {1022, "100"},
                                                  {1027, "15"},
                                                  {kPh, ph},
                                                  {kMAlkalinity, mAlkalinity},
                                                  {kTemperature, temperature}};
    for (const auto& [id, text] : fields)
        TestingTypeText(dialog, id, text);
}

// The number that follows `after` in a text.
double NumberAfter(const std::string& text, const std::string& after) {
    const std::size_t at = text.find(after);
    return at == std::string::npos ? -1.0 : std::strtod(text.c_str() + at + after.size(), nullptr);
}

class WaterFormChecks : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        std::memset(StoredWaters, 0, sizeof StoredWaters);
        SourceEntered = 0;
    }
    HWND StartInDegreesCelsius() {
        HWND window = Start();
        UnitSettings.choices[UnitField::Temperature] = 1;
        UnitSettings.alkalinityForm = AlkForm::AsCaCO3;
        return window;
    }
};

// The water at pH 0.5 with M alkalinity 150 would hold a D.I.C. of 2.6e9 mg/L: OK, Recalculate,
// Copy and Change Units refuse it with the reason and the cursor in the pH, store nothing, and
// take the water once its pH is one water can have.
TEST_F(WaterFormChecks, AWaterNoWaterCanBeIsRefused) {
    HWND window = StartInDegreesCelsius();
    for (int button : {IDOK, kWformRecalculate, kWformCopy, kWformChangeUnits}) {
        SCOPED_TRACE(button);
        TestingResetDialogDriver();
        std::memset(StoredWaters, 0, sizeof StoredWaters);
        SourceEntered = 0;
        TestingAnswerMessageBoxes({IDOK});
        HWND focused = nullptr, phField = nullptr;
        OpenSourceForm(window, [&](HWND dialog) {
            TypeWater(dialog, "0.5", "150", "30");
            TestingClickButton(dialog, button); // refused: the form stays open
            focused = GetFocus();
            phField = GetDlgItem(dialog, kPh);
            TestingClickButton(dialog, IDCANCEL);
        });
        ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
        const TestingMessageBox& box = TestingMessageBoxesShown()[0];
        EXPECT_EQ(box.caption, "INPUT ERROR");
        const std::string head = "pH 0.5 and M Alkalinity 150 (as CaCO3) at 30 \xB0"
                                 "C imply ";
        EXPECT_EQ(box.text.rfind(head, 0), 0u) << box.text;
        EXPECT_NE(box.text.find(" mg/L as C): no water holds more than 2 mol/L of carbon dioxide "
                                "(124051 mg/L as H2CO3). Please check the pH and the alkalinity."),
                  std::string::npos)
            << box.text;
        // By hand, with ideal activities and K1 at 30 C: 2.58e9 mg/L as C.
        EXPECT_NEAR(NumberAfter(box.text, "a D.I.C. of "), 2.58e9, 0.05 * 2.58e9) << box.text;
        EXPECT_EQ(focused, phField);
        EXPECT_EQ(AnalysisChanged, -1);
        EXPECT_EQ(StoredWaters[WaterSlot::Source].entered, 0);
        EXPECT_EQ(StoredWaters[WaterSlot::Source].analysis.values[IonSlot::Ph], 0.0f);
    }

    TestingResetDialogDriver();
    OpenSourceForm(window, [&](HWND dialog) {
        TypeWater(dialog, "7.5", "150", "30");
        TestingClickButton(dialog, IDOK);
    });
    EXPECT_TRUE(TestingMessageBoxesShown().empty());
    EXPECT_EQ(AnalysisChanged, 1);
    EXPECT_EQ(StoredWaters[WaterSlot::Source].analysis.values[IonSlot::Ph], 7.5f);
}

// M alkalinity 999,999 (as CaCO3) at pH 7.5 is 1,219 g/L of bicarbonate: its solids outweigh the
// litre that would hold them, the engine finds no water to compute (D.I.C. 0 and no carbonate
// beside the alkalinity typed, before) and the form refuses the water as it refuses the others no
// water can be, naming the solids, with the cursor in the pH; nothing is stored.
TEST_F(WaterFormChecks, AWaterWhoseSolidsOutweighItsLitreIsRefused) {
    HWND window = Start();
    UnitSettings.choices[UnitField::Temperature] = 0; // F
    UnitSettings.alkalinityForm = AlkForm::AsCaCO3;
    // The dissolved solids as the engine sums them, g/L: the typed ions (Ca 20, Mg 5, Na 10, K 2,
    // Cl 15, SO4 15, SiO2 8) and the bicarbonate of M 999,999 as CaCO3 (61.0173 / 50.05 mg/L of
    // HCO3 per mg/L as CaCO3).
    const double solids = (75.0 + 8.0 + 999999.0 * 61.0173 / 50.05) / 1000.0;
    for (int button : {IDOK, kWformRecalculate}) {
        SCOPED_TRACE(button);
        TestingResetDialogDriver();
        std::memset(StoredWaters, 0, sizeof StoredWaters);
        SourceEntered = 0;
        TestingAnswerMessageBoxes({IDOK});
        HWND focused = nullptr, phField = nullptr;
        OpenSourceForm(window, [&](HWND dialog) {
            const std::pair<int, const char*> fields[] = {
                {1010, "20"},        {1009, "5"},  {1011, "10"},
                {1012, "2"},         {1021, "15"}, {1022, "15"},
                {1027, "8"},         {kPh, "7.5"}, {kMAlkalinity, "999999"},
                {kTemperature, "60"}};
            for (const auto& [id, text] : fields)
                TestingTypeText(dialog, id, text);
            TestingClickButton(dialog, button); // refused: the form stays open
            focused = GetFocus();
            phField = GetDlgItem(dialog, kPh);
            TestingClickButton(dialog, IDCANCEL);
        });
        ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
        const TestingMessageBox& box = TestingMessageBoxesShown()[0];
        EXPECT_EQ(box.caption, "INPUT ERROR");
        EXPECT_EQ(box.text, "pH 7.5 and M Alkalinity 999999 (as CaCO3) at 60 \xB0"
                            "F, with the other values, imply 1219 g/L of dissolved solids: a litre "
                            "of water weighs 1000 g and holds less than its own weight of solids, "
                            "and no water can be computed from these. Please check the pH and the "
                            "alkalinity.");
        EXPECT_NEAR(NumberAfter(box.text, "imply "), solids, 0.5);
        EXPECT_EQ(focused, phField);
        EXPECT_EQ(AnalysisChanged, -1);
        EXPECT_EQ(SourceEntered, 0);
        EXPECT_EQ(StoredWaters[WaterSlot::Source].entered, 0);
        EXPECT_EQ(StoredWaters[WaterSlot::Source].analysis.values[IonSlot::MAlkalinity], 0.0f);
    }
}

// An M alkalinity below the hydroxide alone of its pH at its temperature is taken as typed with a
// warning naming the hydroxide and the M alkalinity the water is computed with, in the units the
// alkalinity and the temperature are typed in; the water's recalculation shows that M alkalinity.
TEST_F(WaterFormChecks, AnAlkalinityBelowItsHydroxideIsTakenWithAWarning) {
    HWND window = StartInDegreesCelsius();
    struct Case {
        const char* name;
        const char *ph, *m, *temperature;
        int temperatureUnit;
        int alkalinityForm;
        const char* head;
        double asCaCO3; // the factor of the form's unit
    };
    const Case cases[] = {
        {"M 20 at pH 10.5 and 80 C", "10.5", "20", "80", 1, AlkForm::AsCaCO3,
         "WARNING! M Alkalinity 20 (as CaCO3) is less than the hydroxide alkalinity alone that pH "
         "10.5 gives at 80 \xB0"
         "C, ",
         1.0},
        {"a caustic water, M 200 at pH 11.8", "11.8", "200", "25", 1, AlkForm::AsCaCO3,
         "WARNING! M Alkalinity 200 (as CaCO3) is less than the hydroxide alkalinity alone that "
         "pH 11.8 gives at 25 \xB0"
         "C, ",
         1.0},
        {"in epm and degrees Fahrenheit", "10.5", "0.4", "176", 0, AlkForm::Epm,
         "WARNING! M Alkalinity 0.4 (epm) is less than the hydroxide alkalinity alone that pH "
         "10.5 gives at 176 \xB0"
         "F, ",
         50.0445},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestingResetDialogDriver();
        std::memset(StoredWaters, 0, sizeof StoredWaters);
        SourceEntered = 0;
        UnitSettings.choices[UnitField::Temperature] = static_cast<std::int16_t>(c.temperatureUnit);
        UnitSettings.alkalinityForm = static_cast<std::int16_t>(c.alkalinityForm);
        TestingAnswerMessageBoxes({IDOK});
        OpenSourceForm(window, [&](HWND dialog) {
            TypeWater(dialog, c.ph, c.m, c.temperature);
            TestingClickButton(dialog, IDOK);
        });
        ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
        const TestingMessageBox& box = TestingMessageBoxesShown()[0];
        EXPECT_EQ(box.caption, "WARNING");
        EXPECT_EQ(box.text.rfind(c.head, 0), 0u) << box.text;
        EXPECT_NE(box.text.find(": this water cannot be as typed. It is computed with the "
                                "alkalinity of its hydroxide and other bases, an M alkalinity of "),
                  std::string::npos)
            << box.text;
        EXPECT_NE(box.text.find(", and no carbonate."), std::string::npos) << box.text;
        // Taken as typed.
        EXPECT_EQ(AnalysisChanged, 1);
        EXPECT_EQ(StoredWaters[WaterSlot::Source].analysis.values[IonSlot::MAlkalinity],
                  std::strtof(c.m, nullptr));

        // The water computed as its recalculation computes it (with its ion balance) shows the
        // hydroxide and the M alkalinity the warning names.
        const double hydroxide = NumberAfter(box.text, c.head) * c.asCaCO3;
        const double m = NumberAfter(box.text, "an M alkalinity of ") * c.asCaCO3;
        RecalcWater(0, RecalcFull, nullptr);
        const ResultVector& r = StoredWaters[WaterSlot::Source].results;
        EXPECT_NEAR(hydroxide, r[ResultSlot::HydroxideAlkalinity],
                    0.02 * r[ResultSlot::HydroxideAlkalinity]);
        EXPECT_NEAR(m, r[ResultSlot::MAlkalinity], 0.02 * r[ResultSlot::MAlkalinity]);
        EXPECT_GT(m, std::strtof(c.m, nullptr) * c.asCaCO3 + 100);
    }
}

// Waters that can be are taken without a word: a cooling water, a soft acid water below the end
// point, alkalinity above the hydroxide of pH 11.8, no alkalinity near pH 7, and a water typed as
// bicarbonate and carbonate at a high pH (its hydroxide comes on top of them).
TEST_F(WaterFormChecks, WatersThatCanBeAreTakenWithoutAWord) {
    HWND window = StartInDegreesCelsius();
    struct Case {
        const char *ph, *m, *temperature;
        int alkalinityForm;
        bool noAlkalinity; // the form's warning of a water without alkalinity comes instead
    };
    const Case cases[] = {
        {"7.8", "150", "25", AlkForm::AsCaCO3, false},
        {"4.5", "2", "10", AlkForm::AsCaCO3, false},
        {"3.5", "50", "25", AlkForm::AsCaCO3, false},
        {"11.8", "400", "25", AlkForm::AsCaCO3, false},
        {"7", "0", "25", AlkForm::AsCaCO3, true},
        {"11.8", "100", "25", AlkForm::BicarbonateCarbonate, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "pH " << c.ph << ", M " << c.m << ", form " << c.alkalinityForm);
        TestingResetDialogDriver();
        std::memset(StoredWaters, 0, sizeof StoredWaters);
        SourceEntered = 0;
        UnitSettings.alkalinityForm = static_cast<std::int16_t>(c.alkalinityForm);
        if (c.noAlkalinity)
            TestingAnswerMessageBoxes({IDOK});
        OpenSourceForm(window, [&](HWND dialog) {
            TypeWater(dialog, c.ph, c.m, c.temperature);
            TestingClickButton(dialog, IDOK);
        });
        if (c.noAlkalinity) {
            ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
            EXPECT_NE(TestingMessageBoxesShown()[0].text.find("No carbonate equilibrium present!"),
                      std::string::npos);
        } else {
            EXPECT_TRUE(TestingMessageBoxesShown().empty());
        }
        EXPECT_EQ(AnalysisChanged, 1);
        EXPECT_EQ(StoredWaters[WaterSlot::Source].analysis.values[IonSlot::Ph],
                  std::strtof(c.ph, nullptr));
    }
}

// A water pasted into the form from the analysis clipboard is looked at as a typed one: the pH 0.5
// water is refused at OK, its values left in the form for the user to mend.
TEST_F(WaterFormChecks, APastedWaterNoWaterCanBeIsRefusedAtOk) {
    HWND window = StartInDegreesCelsius();
    TestingResetDialogDriver();
    std::memset(&WorkingAnalysis, 0, sizeof WorkingAnalysis);
    float* w = WorkingAnalysis.values;
    w[IonSlot::Ph] = 0.5f;
    w[IonSlot::TotalAlkalinity] = 150;
    w[IonSlot::Calcium] = 80;
    w[IonSlot::Chloride] = 90;
    w[IonSlot::Temperature] = 30;
    EngineResults[ResultSlot::MAlkalinity] = 150; // the paste takes M from the copier's results
    ASSERT_EQ(CopyAnalysis(), 0);

    TestingAnswerMessageBoxes({IDOK});
    char pastedPh[32] = {};
    OpenSourceForm(window, [&](HWND dialog) {
        TestingClickButton(dialog, kWformPaste);
        GetDlgItemTextA(dialog, kPh, pastedPh, sizeof pastedPh);
        TestingClickButton(dialog, IDOK); // refused
        TestingClickButton(dialog, IDCANCEL);
    });
    EXPECT_STREQ(pastedPh, "0.500");
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].caption, "INPUT ERROR");
    EXPECT_EQ(TestingMessageBoxesShown()[0].text.rfind("pH 0.5 and M Alkalinity 150 (as CaCO3) at "
                                                       "30 \xB0"
                                                       "C imply ",
                                                       0),
              0u)
        << TestingMessageBoxesShown()[0].text;
    EXPECT_EQ(StoredWaters[WaterSlot::Source].entered, 0);
}

} // namespace
