// The water chemistry input form field by field: dates, time text, value reading, the change
// test, the flags it clears and the defaults of a water never entered.
#include "../shell/main_window_fixture.h"

#include "engine/analysis.h"
#include "engine/results.h"
#include "engine/units.h"
#include "input/dates.h"
#include "input/water_form.h"
#include "platform/dialogs.h"
#include "platform/testing_dialogs.h"
#include "resources/dialog_water_form.h"
#include "scenarios/recalc_water.h"
#include "state/input_state.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/workspace_state.h"

#include <cstring>
#include <functional>
#include <string>

namespace {

constexpr int kCalcium = 1010;
constexpr int kPh = 1015;
constexpr int kTemperature = 1031;
constexpr int kCyanide = 1018;
constexpr int kCorrosion = 1032;

std::string FieldText(HWND dialog, int id) {
    char text[64] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// Opens the form of a water as the main window does, with the script run inside it.
void OpenForm(HWND window, int slot, TestingDialogScript script) {
    ActiveWaterSlot = static_cast<std::int16_t>(slot);
    AnalysisChanged = 0;
    InputFormMode = 1;
    TestingScriptNextDialog(kDialogWaterForm, std::move(script));
    EXPECT_EQ(DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(kDialogWaterForm), window, Wform, 0),
              1);
}

// A water entered earlier, in slot 0 (the source water) or 1 (water one): head, one description
// line, pH 7.8, calcium 80, M alkalinity 150 (as CaCO3), 25 degrees.
void EnterWater(int slot) {
    std::memset(StoredWaters, 0, sizeof StoredWaters);
    SourceEntered = slot == WaterSlot::Source ? 1 : 0;
    StoredWater& w = StoredWaters[slot];
    w.entered = 1;
    w.analysis.sampleNumber = 42;
    w.analysis.sampleDate = 1160630; // 2016-06-30
    w.analysis.reportDate = 1160702; // 2016-07-02
    w.analysis.sampleTime = 930;
    std::strcpy(w.texts.line[0], "Well 3");
    w.analysis.values[IonSlot::Ph] = 7.8f;
    w.analysis.values[IonSlot::Calcium] = 80.0f;
    w.analysis.values[IonSlot::MAlkalinity] = 150.0f;
    w.analysis.values[IonSlot::TotalAlkalinity] = 150.0f;
    w.analysis.values[IonSlot::Temperature] = 25.0f;
    w.residenceTime = 180.0f;
    CorrosionTarget = 5.0f;
    TotalCyanide = 0.5f;
    ConstantValueSet = {};
    UnitSettings.alkalinityForm = AlkForm::AsCaCO3;
    UnitSettings.choices[UnitField::DateOrder] = 0;
    UnitSettings.choices[UnitField::SecondDateOrder] = 0;
    UnitSettings.choices[UnitField::Temperature] = 1;
    UnitSettings.choices[UnitField::CorrosionRate] = 0;
}

// Leaving a date field shows a date normalised in the form's date order; a text that is no date
// gives way to the stored date of that field, silently, and OK keeps that date.
TEST_F(MainWindowTest, WaterFormDateFieldsNormaliseOrKeepTheStoredDate) {
    HWND window = Start();
    struct Case {
        int order;
        int field;
        const char* typed;
        const char* shown;
        DateCode stored;
    };
    // Stored: sample 2016-06-30 (1160630), report 2016-07-02 (1160702).
    const Case cases[] = {
        {0, kWformSampleDate, "1/5/2024", "01-05-2024", 1240105},
        {0, kWformSampleDate, "02-30-2016", "06-30-2016", 1160630},
        {0, kWformReportDate, "13-01-2016", "07-02-2016", 1160702},
        {0, kWformReportDate, "next week", "07-02-2016", 1160702},
        {0, kWformReportDate, "1-2-24", "07-02-2016", 1160702},
        {1, kWformSampleDate, "15/3/2024", "15-03-2024", 1240315},
        {1, kWformSampleDate, "3/15/2024", "30-06-2016", 1160630},
        {2, kWformReportDate, "2024/3/15", "2024-03-15", 1240315},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TestingResetDialogDriver();
        EnterWater(WaterSlot::Source);
        UnitSettings.choices[UnitField::DateOrder] = static_cast<std::int16_t>(c.order);
        UnitSettings.choices[UnitField::SecondDateOrder] = static_cast<std::int16_t>(c.order);
        std::string shown;
        OpenForm(window, WaterSlot::Source, [&](HWND dialog) {
            TestingTypeText(dialog, c.field, c.typed); // leaves the field
            shown = FieldText(dialog, c.field);
            TestingClickButton(dialog, IDOK);
        });
        EXPECT_EQ(shown, c.shown);
        const DateCode sample = StoredWaters[WaterSlot::Source].analysis.sampleDate;
        const DateCode report = StoredWaters[WaterSlot::Source].analysis.reportDate;
        EXPECT_EQ(c.field == kWformSampleDate ? sample : report, c.stored);
        EXPECT_EQ(c.field == kWformSampleDate ? report : sample,
                  c.field == kWformSampleDate ? 1160702 : 1160630);
        EXPECT_TRUE(TestingMessageBoxesShown().empty());
    }
    UnitSettings.choices[UnitField::DateOrder] = 0;
    UnitSettings.choices[UnitField::SecondDateOrder] = 0;
}

// The stored sample time is padded with zeros to four digits and its first four are shown as
// hh:mm.
TEST_F(MainWindowTest, WaterFormShowsTheStoredTimeAsItsFirstFourDigits) {
    HWND window = Start();
    const std::pair<std::int16_t, const char*> cases[] = {
        {5, "00:05"}, {930, "09:30"}, {1230, "12:30"}, {0, "00:00"}, {12345, "12:34"},
    };
    for (const auto& [time, text] : cases) {
        EnterWater(WaterSlot::Source);
        StoredWaters[WaterSlot::Source].analysis.sampleTime = time;
        std::string shown;
        OpenForm(window, WaterSlot::Source, [&](HWND dialog) {
            shown = FieldText(dialog, kWformTime);
            TestingClickButton(dialog, IDCANCEL);
        });
        EXPECT_EQ(shown, text) << time;
    }
}

// Value fields take decimal numbers, blanks around them allowed, whatever the process locale.
TEST_F(MainWindowTest, WaterFormReadsValueFieldsAsDecimalNumbers) {
    HWND window = Start();
    const std::pair<const char*, float> cases[] = {
        {"12.5", 12.5f},   {"  3e2 ", 300.0f}, {"+4", 4.0f},     {".5", 0.5f}, {"7.", 7.0f},
        {"2.5e-1", 0.25f}, {"1E1", 10.0f},     {"1e-999", 0.0f}, {"", 0.0f},   {"0", 0.0f},
    };
    for (const auto& [typed, value] : cases) {
        SCOPED_TRACE(typed);
        TestingResetDialogDriver();
        EnterWater(WaterSlot::Source);
        OpenForm(window, WaterSlot::Source, [&](HWND dialog) {
            TestingTypeText(dialog, kCalcium, typed);
            TestingClickButton(dialog, IDOK);
        });
        EXPECT_EQ(StoredWaters[WaterSlot::Source].analysis.values[IonSlot::Calcium], value);
        EXPECT_EQ(AnalysisChanged, 1);
        EXPECT_TRUE(TestingMessageBoxesShown().empty());
    }
}

// A value the form cannot take: a message names the field, the focus goes back to it, the form
// stays open and nothing is stored, by OK or by Recalculate; the water is unchanged afterwards.
TEST_F(MainWindowTest, WaterFormRefusesBadValuesAndStoresNothing) {
    HWND window = Start();
    struct Case {
        int field;
        const char* typed;
        const char* named; // the start of the message
    };
    const Case cases[] = {
        {kCalcium, "abc", "Calcium: \"abc\" is not a number"},
        {kCalcium, "12.5abc", "Calcium: \"12.5abc\" is not a number"},
        {kCalcium, "12,5", "Calcium: \"12,5\" is not a number"},
        {kCalcium, "0x10", "Calcium: \"0x10\" is not a number"},
        {kCalcium, "nan", "Calcium: \"nan\" is not a number"},
        {kCalcium, "inf", "Calcium: \"inf\" is not a number"},
        {kCalcium, "1e", "Calcium: \"1e\" is not a number"},
        {kCalcium, "-", "Calcium: \"-\" is not a number"},
        {kCalcium, "1e300", "Calcium: 1e300 is too large"},
        {kCalcium, "1e999", "Calcium: 1e999 is too large"},
        {kCalcium, "-5", "Calcium cannot be negative"},
        {kCalcium, "-3e2", "Calcium cannot be negative"},
        {1022, "-0.1", "Sulfate cannot be negative"},
        {1023, "-150", "M Alkalinity cannot be negative"},
        {kPh, "15", "pH must be a number from 0 to 14"},
        {kPh, "-0.5", "pH must be a number from 0 to 14"},
        {kPh, "", "pH cannot be empty. Please enter a number from 0 to 14."},
        {kPh, "   ", "pH cannot be empty"},
        {kTemperature, "", "Temperature cannot be empty. Please enter a number from 0 to 150."},
        {kTemperature, "-300", "Temperature must be a number from 0 to 150."},
        {kTemperature, "-0.5", "Temperature must be a number from 0 to 150."},
        {kTemperature, "150.01", "Temperature must be a number from 0 to 150."},
        {kTemperature, "500", "Temperature must be a number from 0 to 150."},
        {kCyanide, "-1", "Cyanide cannot be negative"},
        {kCorrosion, "x", "Corrosion target: \"x\" is not a number"},
        {kWformResidenceTime, "-60", "Residence Time cannot be negative"},
    };
    for (int button : {IDOK, kWformRecalculate}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << c.field << " \"" << c.typed << "\" button " << button);
            TestingResetDialogDriver();
            EnterWater(WaterSlot::Source);
            const StoredWater before = StoredWaters[WaterSlot::Source];
            const float cyanide = TotalCyanide;
            const float corrosion = CorrosionTarget;
            TestingAnswerMessageBoxes({IDOK});
            HWND focused = nullptr;
            HWND field = nullptr;
            OpenForm(window, WaterSlot::Source, [&](HWND dialog) {
                TestingTypeText(dialog, 1009, "24"); // a good change beside the bad one
                TestingTypeText(dialog, c.field, c.typed);
                TestingClickButton(dialog, button); // refused: the form stays open
                focused = GetFocus();
                field = GetDlgItem(dialog, c.field);
                TestingClickButton(dialog, IDCANCEL);
            });
            EXPECT_EQ(focused, field);
            ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
            EXPECT_EQ(TestingMessageBoxesShown()[0].text.rfind(c.named, 0), 0u)
                << TestingMessageBoxesShown()[0].text;
            EXPECT_EQ(TestingMessageBoxesShown()[0].caption, "INPUT ERROR");
            EXPECT_EQ(AnalysisChanged, -1);
            const StoredWater& after = StoredWaters[WaterSlot::Source];
            EXPECT_EQ(std::memcmp(after.analysis.values, before.analysis.values,
                                  sizeof before.analysis.values),
                      0);
            EXPECT_EQ(after.residenceTime, before.residenceTime);
            EXPECT_EQ(TotalCyanide, cyanide);
            EXPECT_EQ(CorrosionTarget, corrosion);
        }
    }
}

// The temperature range in each temperature unit: its ends are taken, a step beyond either is
// refused with the range in that unit.
TEST_F(MainWindowTest, WaterFormTakesTemperaturesOfLiquidWaterInEachUnit) {
    HWND window = Start();
    struct Case {
        int unit;
        const char* typed;
        float stored;        // when taken
        const char* refusal; // null when taken
    };
    const Case cases[] = {
        {0, "32", 32.0f, nullptr},
        {0, "302", 302.0f, nullptr},
        {0, "31.9", 0, "Temperature must be a number from 32 to 302."},
        {0, "932", 0, "Temperature must be a number from 32 to 302."},
        {1, "0", 0.0f, nullptr},
        {1, "150", 150.0f, nullptr},
        {2, "273.16", 273.16f, nullptr},
        {2, "423.16", 423.16f, nullptr},
        {2, "273.15", 0, "Temperature must be a number from 273.16 to 423.16."},
        {2, "0", 0, "Temperature must be a number from 273.16 to 423.16."},
        {2, "", 0, "Temperature cannot be empty. Please enter a number from 273.16 to 423.16."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "unit " << c.unit << " \"" << c.typed << "\"");
        TestingResetDialogDriver();
        EnterWater(WaterSlot::Source);
        UnitSettings.choices[UnitField::Temperature] = static_cast<std::int16_t>(c.unit);
        const float before = StoredWaters[WaterSlot::Source].analysis.values[IonSlot::Temperature];
        if (c.refusal)
            TestingAnswerMessageBoxes({IDOK});
        OpenForm(window, WaterSlot::Source, [&](HWND dialog) {
            TestingTypeText(dialog, kTemperature, c.typed);
            TestingClickButton(dialog, IDOK);
            if (c.refusal)
                TestingClickButton(dialog, IDCANCEL);
        });
        const float after = StoredWaters[WaterSlot::Source].analysis.values[IonSlot::Temperature];
        if (c.refusal) {
            ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
            EXPECT_EQ(TestingMessageBoxesShown()[0].text, c.refusal);
            EXPECT_EQ(after, before);
            EXPECT_EQ(AnalysisChanged, -1);
        } else {
            EXPECT_TRUE(TestingMessageBoxesShown().empty());
            EXPECT_EQ(after, c.stored);
        }
    }
}

// The change test of an entered water: analysis values and constant values by the relative
// test (one part in ten thousand), the texts as strings, the corrosion target and the cyanide
// on any difference.
TEST_F(MainWindowTest, WaterFormChangeTestOfAnEnteredWater) {
    HWND window = Start();
    struct Case {
        const char* what;
        std::function<void(HWND)> act;
        int changed;
        bool leftovers = false; // the stored first line carries bytes after its zero
    };
    const Case cases[] = {
        {"nothing", [](HWND) {}, 0},
        {"calcium 80 to 80.005", [](HWND d) { TestingTypeText(d, kCalcium, "80.005"); }, 0},
        {"calcium 80 to 80.01", [](HWND d) { TestingTypeText(d, kCalcium, "80.01"); }, 1},
        {"a description line", [](HWND d) { TestingTypeText(d, kWformDescription2, "x"); }, 1},
        {"bytes after a text's zero", [](HWND) {}, 0, true},
        {"a constant value 3 to 4", [](HWND) { ConstantValueSet.values[2] = 4.0f; }, 1},
        {"a constant value 3 to 3.0002", [](HWND) { ConstantValueSet.values[2] = 3.0002f; }, 0},
        {"a constant flag", [](HWND) { ConstantValueSet.flags[9] = 1; }, 1},
        {"corrosion target 5 to 5.0001", [](HWND d) { TestingTypeText(d, kCorrosion, "5.0001"); },
         1},
        {"cyanide 0.5 to 0.50001", [](HWND d) { TestingTypeText(d, kCyanide, "0.50001"); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnterWater(WaterSlot::Source);
        if (c.leftovers)
            std::memcpy(StoredWaters[WaterSlot::Source].texts.line[0] + 7, "junk", 4);
        ConstantValueSet.values[2] = 3.0f; // as the form opens
        OpenForm(window, WaterSlot::Source, [&](HWND dialog) {
            c.act(dialog);
            TestingClickButton(dialog, IDOK);
        });
        EXPECT_EQ(AnalysisChanged, c.changed);
    }
    ConstantValueSet = {};
}

// Which flags the buttons clear: OK with a change and Recalculate clear the what-if flags and
// the one-page summary flag; OK without a change and Cancel keep them. Recalculate also zeroes
// the last bicarbonate and carbonate and the engine's carbonic acid.
TEST_F(MainWindowTest, WaterFormButtonsClearTheComputedFlags) {
    HWND window = Start();
    struct Case {
        int slot;
        int button;
        bool typeChange;
        bool cleared;
    };
    const Case cases[] = {
        {WaterSlot::Source, IDOK, false, false},
        {WaterSlot::Source, IDOK, true, true},
        {WaterSlot::Source, kWformRecalculate, false, true},
        {WaterSlot::Source, IDCANCEL, true, false},
        {WaterSlot::WaterOne, IDOK, true, true},
        {WaterSlot::WaterOne, kWformRecalculate, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << " button " << c.button
                                        << (c.typeChange ? " changed" : ""));
        EnterWater(c.slot);
        ComputedFlags = {1, 1, 1, 1, 1, 1, 1, {1, 1, 1}, {0, 0}, 1};
        OnePageSummaryFlag = 1;
        LastCarbonate = {3.0f, 4.0f};
        CarbonicAcidMgL = 5.0f;
        OpenForm(window, c.slot, [&](HWND dialog) {
            if (c.typeChange)
                TestingTypeText(dialog, kCalcium, "90");
            TestingClickButton(dialog, c.button);
        });
        const int kept = c.cleared ? 0 : 1;
        EXPECT_EQ(OnePageSummaryFlag, kept);
        EXPECT_EQ(ComputedFlags.phProfile, kept);
        EXPECT_EQ(ComputedFlags.waterGrid, kept);
        EXPECT_EQ(ComputedFlags.phTarget, kept);
        EXPECT_EQ(ComputedFlags.blendCycled2D, kept);
        // The blend table is water one's and two's own flag.
        EXPECT_EQ(ComputedFlags.blendTable, c.cleared && c.slot != WaterSlot::Source ? 0 : 1);
        const bool recalculated = c.button == kWformRecalculate;
        EXPECT_EQ(LastCarbonate.bicarbonate, recalculated ? 0.0f : 3.0f);
        EXPECT_EQ(LastCarbonate.carbonate, recalculated ? 0.0f : 4.0f);
        EXPECT_EQ(CarbonicAcidMgL, recalculated ? 0.0f : 5.0f);
    }
}

// A water never entered: defaults by the temperature and corrosion units, empty value fields,
// and the water's own residence time becomes the current one; its stored values are the
// working values while the form is open.
TEST_F(MainWindowTest, WaterFormOfAWaterNeverEntered) {
    HWND window = Start();
    struct Case {
        int temperatureUnit;
        int corrosionUnit;
        const char* temperature;
        const char* corrosion;
    };
    const Case cases[] = {
        {0, 0, "77.00", "5.00"},
        {1, 1, "25.00", "1.00"},
        {2, 0, "298.16", "5.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.temperature);
        EnterWater(WaterSlot::Source);
        UnitSettings.choices[UnitField::Temperature] = static_cast<std::int16_t>(c.temperatureUnit);
        UnitSettings.choices[UnitField::CorrosionRate] = static_cast<std::int16_t>(c.corrosionUnit);
        StoredWater& one = StoredWaters[WaterSlot::WaterOne];
        one.entered = 0;
        one.residenceTime = 180.0f;
        one.analysis.values[IonSlot::Calcium] = 33.0f; // left from a water before New
        SystemSpec.ResidenceTime = 86400.0f;
        WorkingAnalysis.values[IonSlot::Calcium] = 99.0f;
        std::string ph, temperature, corrosion, residence, calcium, sample, report;
        float workingCalcium = 0.0f;
        HWND focused = nullptr, first = nullptr;
        OpenForm(window, WaterSlot::WaterOne, [&](HWND dialog) {
            focused = GetFocus(); // the form opens with the cursor in its first field
            first = GetDlgItem(dialog, kWformSampleDate);
            ph = FieldText(dialog, kPh);
            temperature = FieldText(dialog, kTemperature);
            corrosion = FieldText(dialog, kCorrosion);
            residence = FieldText(dialog, kWformResidenceTime);
            calcium = FieldText(dialog, kCalcium);
            sample = FieldText(dialog, kWformSampleDate);
            report = FieldText(dialog, kWformReportDate);
            workingCalcium = WorkingAnalysis.values[IonSlot::Calcium];
            TestingClickButton(dialog, IDCANCEL);
        });
        EXPECT_EQ(focused, first);
        EXPECT_NE(first, nullptr);
        EXPECT_EQ(ph, "7.00");
        EXPECT_EQ(temperature, c.temperature);
        EXPECT_EQ(corrosion, c.corrosion);
        EXPECT_EQ(residence, "180.00");
        EXPECT_EQ(SystemSpec.ResidenceTime, 180.0f);
        EXPECT_EQ(calcium, "");
        EXPECT_EQ(sample, report);
        char probe[16];
        std::strcpy(probe, sample.c_str());
        EXPECT_NE(ParseDateText(probe, sizeof probe, 0), kNotADate) << sample;
        EXPECT_EQ(workingCalcium, 33.0f);
        EXPECT_EQ(AnalysisChanged, -1);
    }
}

} // namespace
