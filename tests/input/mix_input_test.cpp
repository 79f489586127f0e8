// The multi-mix source input through the test driver: the empty store, entering and navigating
// sources, OK without a weight, the twelve-source limit of NEXT, GO TO # and the keys, MIX with
// its activation, the computed-pH rule, fields shown again as typed, the fields checked as the
// water form checks them, a source edited after a MIX, each value field at its own row of the
// sources' chemistry page, and Cancel.
#include "../shell/main_window_fixture.h"
#include "support/scratch_folder.h"

#include "engine/analysis.h"
#include "engine/units.h"
#include "input/dates.h"
#include "input/mix_input.h"
#include "input/water_form.h"
#include "platform/dialogs.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_print.h"
#include "resources/command_ids.h"
#include "resources/dialog_mix_input.h"
#include "resources/dialog_water_form.h"
#include "scenarios/multi_mix.h"
#include "scenarios/recalc_water.h"
#include "state/input_state.h"
#include "state/mix_records.h"
#include "state/page_registry.h"
#include "state/scenario_records.h"
#include "state/water_steps.h"
#include "state/workspace_state.h"
#include "ui/formatters.h"
#include "workspace/workspace_commands.h"
#include "workspace/workspace_file.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kCalcium = 1010;
constexpr int kPh = 1015;
constexpr int kTemperature = 1031;
constexpr int kManganese = 1266;

std::string FieldText(HWND dialog, int id) {
    char text[64] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

std::string Trimmed(double v) {
    char text[32];
    FormatValueTrimmed(v, 2, text);
    return text;
}

int MixTemplate() {
    return ChooseTemplateByWidth(GetSystemMetrics(SM_CXSCREEN), kDialogMixInputSmall,
                                 kDialogMixInputMedium, kDialogMixInputLarge);
}

std::int16_t RunDialog(TestingDialogScript script) {
    TestingScriptNextDialog(MixTemplate(), std::move(script));
    return OpenMixInputDialog();
}

class MixInputTest : public MainWindowTest {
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
    // A stored, recalculated source k with calcium, weight and pH, at 25 deg C in the temperature
    // unit of the moment (the form refuses 25 deg F).
    void Store(int k, float calcium, float weight) {
        float* v = MixSourceStore.waters[k].values;
        v[IonSlot::Ph] = 7.5f;
        v[IonSlot::Calcium] = calcium;
        v[IonSlot::MAlkalinity] = v[IonSlot::TotalAlkalinity] = 120.0f;
        v[IonSlot::Chloride] = 100.0f;
        const int unit = UnitSettings.choices[UnitField::Temperature];
        v[IonSlot::Temperature] = unit == 0 ? 77.0f : unit == 1 ? 25.0f : 298.15f;
        MixSourceStore.weightPercent[k] = weight;
        MixSourceStore.present[k] = 1;
        MixSourceStore.waters[k].sampleDate = MixSourceStore.waters[k].reportDate = 1160412;
        MixSourceStore.waters[k].sampleTime = 930;
        if (MixSourceStore.lastSourceIndex < k)
            MixSourceStore.lastSourceIndex = k;
    }
};

TEST_F(MixInputTest, AnEmptyStoreShowsOneOfOneWithTodayAndTheDefaults) {
    Start();
    const std::string today = DateCodeText(CurrentDateCode(), 0);
    const int t = UnitSettings.choices[UnitField::Temperature];
    const std::string temperature = Trimmed(t == 0 ? 77.0 : t == 1 ? 25.0 : 298.16);
    const std::int16_t result = RunDialog([&](HWND dialog) {
        EXPECT_EQ(FieldText(dialog, kMixRecordNumber), "1");
        EXPECT_EQ(FieldText(dialog, kMixRecordCount), "1");
        EXPECT_EQ(FieldText(dialog, kWformSampleDate), today);
        EXPECT_EQ(FieldText(dialog, kWformReportDate), today);
        EXPECT_EQ(FieldText(dialog, kMixAddNext), "ADD NEW");
        EXPECT_EQ(FieldText(dialog, kPh), Trimmed(7.0));
        EXPECT_EQ(FieldText(dialog, kTemperature), temperature);
        EXPECT_EQ(NewMixSource, 1);
        TestingClickButton(dialog, IDCANCEL);
    });
    EXPECT_EQ(result, -1);
    EXPECT_EQ(MixInputLoop, 0);
    EXPECT_EQ(MixSourceStore.present[0], 0);
}

TEST_F(MixInputTest, OkWithoutAWeightOffersOneHundredAndASecondOkConfirms) {
    Start();
    TestingAnswerMessageBoxes({IDNO, IDOK});
    const std::int16_t result = RunDialog([&](HWND dialog) {
        TestingTypeText(dialog, kCalcium, "55");
        TestingTypeText(dialog, kMixWeight, "0");
        TestingClickButton(dialog, IDOK);
        EXPECT_EQ(FieldText(dialog, kMixWeight), "100.0");
        TestingClickButton(dialog, IDOK);
    });
    EXPECT_EQ(result, 0);
    const auto& boxes = TestingMessageBoxesShown();
    ASSERT_GE(boxes.size(), 2u);
    EXPECT_EQ(boxes[boxes.size() - 2].text, kMixWeightQuestion);
    EXPECT_EQ(boxes.back().text, kMixWeightDefault);
    EXPECT_EQ(MixSourceStore.present[0], 1);
    EXPECT_FLOAT_EQ(MixSourceStore.weightPercent[0], 100.0f);
    EXPECT_FLOAT_EQ(MixSourceStore.waters[0].values[IonSlot::Calcium], 55.0f);
    // Confirmed and changed: recalculated as source 0.
    EXPECT_GT(MixSourceStore.snapshot[9][0], 0.0f);
    EXPECT_EQ(MixInputLoop, 1); // the main window opens the dialog again
}

TEST_F(MixInputTest, NextAsksBeforeANewSourceAndNavigationShowsEachSource) {
    Start();
    Store(0, 40.0f, 50.0f);
    Store(1, 70.0f, 50.0f);
    MixSourceIndex = 0;
    const std::size_t base = TestingMessageBoxesShown().size();
    TestingAnswerMessageBoxes({IDNO, IDYES});
    RunDialog([&](HWND dialog) {
        EXPECT_EQ(FieldText(dialog, kMixAddNext), "NEXT");
        EXPECT_EQ(FieldText(dialog, kCalcium), Trimmed(40.0));
        TestingClickButton(dialog, kMixAddNext);
        EXPECT_EQ(MixSourceIndex, 1);
        EXPECT_EQ(FieldText(dialog, kCalcium), Trimmed(70.0));
        EXPECT_EQ(FieldText(dialog, kMixAddNext), "ADD NEW");
        TestingClickButton(dialog, kMixAddNext); // No: stays on the last source
        EXPECT_EQ(MixSourceIndex, 1);
        EXPECT_EQ(FieldText(dialog, kMixRecordNumber), "2");
        TestingClickButton(dialog, kMixAddNext); // Yes: a third source
        EXPECT_EQ(MixSourceIndex, 2);
        EXPECT_EQ(FieldText(dialog, kMixRecordNumber), "3");
        EXPECT_EQ(NewMixSource, 1);
        TestingClickButton(dialog, kMixPrevious);
        EXPECT_EQ(MixSourceIndex, 1);
        EXPECT_EQ(FieldText(dialog, kCalcium), Trimmed(70.0));
        // An existing source shown while a new one was open keeps its own date and time.
        EXPECT_EQ(FieldText(dialog, kWformTime), "09:30");
        EXPECT_EQ(std::int32_t{MixSourceStore.waters[1].sampleDate}, 1160412);
        TestingClickButton(dialog, IDCANCEL);
    });
    ASSERT_EQ(TestingMessageBoxesShown().size(), base + 2);
    EXPECT_EQ(TestingMessageBoxesShown()[base].text, kMixLastQuestion);
    EXPECT_EQ(TestingMessageBoxesShown()[base].caption, kMixLastCaption);
    EXPECT_EQ(MixSourceStore.lastSourceIndex, 1); // the unconfirmed third is not part of it
}

// Twelve sources entered with the mouse alone, one after the other in one opening of the dialog:
// each ADD NEW keeps the source on show in its place and opens the next, counted "n of n"; the
// twelfth offers no ADD NEW; MIX mixes all twelve, none overwritten by another.
TEST_F(MixInputTest, TwelveSourcesEnteredByButtonsAloneEachKeepItsPlace) {
    Start();
    const std::size_t base = TestingMessageBoxesShown().size();
    TestingAnswerMessageBoxes({IDYES, IDYES, IDYES, IDYES, IDYES, IDYES, IDYES, IDYES, IDYES, IDYES,
                               IDYES}); // "Last Analysis. Do you wish to add ...?"
    const std::int16_t result = RunDialog([&](HWND dialog) {
        for (int k = 0; k < MixSources; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(FieldText(dialog, kMixRecordNumber), std::to_string(k + 1));
            EXPECT_EQ(FieldText(dialog, kMixRecordCount), std::to_string(k + 1));
            EXPECT_EQ(FieldText(dialog, kMixAddNext), "ADD NEW");
            EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, kMixAddNext)) != 0, k < MixSources - 1);
            TestingTypeText(dialog, kCalcium, std::to_string(10 + 5 * k).c_str());
            TestingTypeText(dialog, 1023, "100");
            TestingTypeText(dialog, kMixWeight, "5");
            if (k < MixSources - 1)
                TestingClickButton(dialog, kMixAddNext);
        }
        // Back over the sources with PREVIOUS: the twelfth, typed into, stays; each shows its own
        // calcium, counted of twelve.
        TestingClickButton(dialog, kMixPrevious);
        TestingClickButton(dialog, kMixPrevious);
        EXPECT_EQ(FieldText(dialog, kMixRecordNumber), "10");
        EXPECT_EQ(FieldText(dialog, kMixRecordCount), "12");
        EXPECT_EQ(FieldText(dialog, kMixAddNext), "NEXT");
        EXPECT_EQ(FieldText(dialog, kCalcium), Trimmed(10 + 5 * 9));
        TestingClickButton(dialog, kMixAddNext);
        TestingClickButton(dialog, kMixAddNext);
        EXPECT_EQ(FieldText(dialog, kMixRecordNumber), "12");
        EXPECT_EQ(FieldText(dialog, kCalcium), Trimmed(10 + 5 * 11));
        TestingClickButton(dialog, kMixMix);
    });
    EXPECT_EQ(result, 2);
    EXPECT_EQ(TestingMessageBoxesShown().size(), base + 11);
    EXPECT_EQ(MixSourceStore.lastSourceIndex, MixSources - 1);
    double sum = 0;
    for (int k = 0; k < MixSources; ++k) {
        EXPECT_EQ(MixSourceStore.present[k], 1) << k;
        EXPECT_FLOAT_EQ(MixSourceStore.waters[k].values[IonSlot::Calcium], 10.0f + 5 * k) << k;
        sum += 10.0 + 5 * k;
    }
    // Equal weights: the mixed water's calcium is the sources' mean.
    ASSERT_EQ(CalcMultiMix(nullptr), 1);
    EXPECT_NEAR(MixResult.water.values[IonSlot::Calcium], sum / MixSources, 1e-3);
}

// A new source joins the store once something is typed into it, its weight alone included; an
// untouched one opens no further source and is dropped when the user goes back.
TEST_F(MixInputTest, ANewSourceCountsOnceTypedInto) {
    Start();
    const std::size_t base = TestingMessageBoxesShown().size();
    TestingAnswerMessageBoxes({IDYES, IDYES});
    RunDialog([&](HWND dialog) {
        TestingTypeText(dialog, kCalcium, "40");
        TestingTypeText(dialog, kMixWeight, "60");
        TestingClickButton(dialog, kMixAddNext); // Yes: source 2
        EXPECT_EQ(FieldText(dialog, kMixRecordNumber), "2");
        EXPECT_EQ(FieldText(dialog, kMixRecordCount), "2");
        TestingClickButton(dialog, kMixAddNext); // nothing typed: no third source
        EXPECT_EQ(MixSourceIndex, 1);
        EXPECT_EQ(FieldText(dialog, kMixRecordNumber), "2");
        TestingClickButton(dialog, kMixPrevious);
        EXPECT_EQ(FieldText(dialog, kMixRecordNumber), "1");
        EXPECT_EQ(FieldText(dialog, kMixRecordCount), "1");
        EXPECT_EQ(MixSourceStore.lastSourceIndex, 0);
        TestingClickButton(dialog, kMixAddNext); // Yes: source 2 again
        TestingTypeText(dialog, kMixWeight, "40");
        TestingClickButton(dialog, kMixPrevious);
        EXPECT_EQ(FieldText(dialog, kMixRecordNumber), "1");
        EXPECT_EQ(FieldText(dialog, kMixRecordCount), "2");
        EXPECT_EQ(FieldText(dialog, kMixAddNext), "NEXT");
        TestingClickButton(dialog, IDCANCEL);
    });
    EXPECT_EQ(TestingMessageBoxesShown().size(), base + 2);
    EXPECT_EQ(MixSourceStore.lastSourceIndex, 1);
    EXPECT_FLOAT_EQ(MixSourceStore.weightPercent[1], 40.0f);
}

TEST_F(MixInputTest, NoMoveGoesPastTheTwelfthSource) {
    Start();
    for (int k = 0; k < MixSources; ++k)
        Store(k, 10.0f + k, 100.0f / 12);
    MixSourceIndex = 11;
    const std::size_t base = TestingMessageBoxesShown().size();
    TestingAnswerMessageBoxes({IDOK, IDOK});
    RunDialog([&](HWND dialog) {
        EXPECT_EQ(FieldText(dialog, kMixRecordNumber), "12");
        EXPECT_EQ(FieldText(dialog, kMixRecordCount), "12");
        // The twelfth source offers no ADD NEW.
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kMixAddNext)));
        TestingClickButton(dialog, kMixAddNext);
        EXPECT_EQ(MixSourceIndex, 11);
        TestingTypeText(dialog, kMixGoToNumber, "13");
        TestingClickButton(dialog, kMixGoTo);
        EXPECT_EQ(MixSourceIndex, 11);
        SendMessageA(dialog, WM_KEYDOWN, VK_DOWN, 0);
        EXPECT_EQ(MixSourceIndex, 11);
        TestingTypeText(dialog, kMixGoToNumber, "4");
        TestingClickButton(dialog, kMixGoTo);
        EXPECT_EQ(MixSourceIndex, 3);
        EXPECT_EQ(FieldText(dialog, kCalcium), Trimmed(13.0));
        SendMessageA(dialog, WM_KEYDOWN, VK_HOME, 0);
        EXPECT_EQ(MixSourceIndex, 0);
        SendMessageA(dialog, WM_KEYDOWN, VK_END, 0);
        EXPECT_EQ(MixSourceIndex, 11);
        SendMessageA(dialog, WM_KEYDOWN, '1', 0);
        EXPECT_EQ(MixSourceIndex, 0);
        SendMessageA(dialog, WM_KEYDOWN, VK_UP, 0);
        EXPECT_EQ(MixSourceIndex, 0);
        TestingClickButton(dialog, IDCANCEL);
    });
    ASSERT_EQ(TestingMessageBoxesShown().size(), base + 2);
    for (std::size_t i = base; i < base + 2; ++i)
        EXPECT_EQ(TestingMessageBoxesShown()[i].text, kMixTwelveLimit);
}

TEST_F(MixInputTest, MixActivatesTheSourceAndEndsTheLoop) {
    Start();
    Store(0, 40.0f, 50.0f);
    MixSourceIndex = 1;
    MixSourceStore.lastSourceIndex = 0;
    const std::int16_t slot = ActiveWaterSlot;
    NewMixSource = 1;
    const std::int16_t result = RunDialog([&](HWND dialog) {
        TestingTypeText(dialog, kCalcium, "90");
        TestingTypeText(dialog, kMixWeight, "50");
        TestingTypeText(dialog, kManganese, "0.25");
        TestingTypeText(dialog, kWformTime, "09:30");
        EXPECT_EQ(FieldText(dialog, kWformTime), "09:30");
        TestingClickButton(dialog, kMixMix);
    });
    EXPECT_EQ(result, 2);
    EXPECT_EQ(MixInputLoop, 0);
    EXPECT_EQ(ActiveWaterSlot, slot);
    EXPECT_EQ(MixSourceStore.lastSourceIndex, 1);
    EXPECT_EQ(MixSourceStore.present[1], 1);
    EXPECT_EQ(MixSourceStore.waters[1].sampleTime, 930);
    EXPECT_FLOAT_EQ(MixSourceStore.waters[1].values[IonSlot::Manganese], 0.25f);
    EXPECT_GT(MixSourceStore.snapshot[9][1], 0.0f);

    // Shown again: manganese and the time as stored.
    MixInputLoop = 1;
    RunDialog([&](HWND dialog) {
        EXPECT_EQ(FieldText(dialog, kManganese), Trimmed(0.25));
        EXPECT_EQ(FieldText(dialog, kWformTime), "09:30");
        TestingClickButton(dialog, IDCANCEL);
    });
}

TEST_F(MixInputTest, AComputedPhReadAsZeroStaysComputed) {
    Start();
    Store(0, 40.0f, 100.0f);
    MixSourceStore.waters[0].values[IonSlot::DerivedPhMark] = -1.0f;
    MixSourceIndex = 0;
    RunDialog([&](HWND dialog) {
        TestingTypeText(dialog, kPh, "0");
        ReadMixInputForm(dialog);
        EXPECT_FLOAT_EQ(MixSourceStore.waters[0].values[IonSlot::Ph], -1.0f);
        EXPECT_FLOAT_EQ(WorkingAnalysis.values[IonSlot::Ph], -1.0f);
        // Without a computed pH before, a typed 0 is stored as typed.
        MixSourceStore.waters[0].values[IonSlot::DerivedPhMark] = 5.0f;
        ReadMixInputForm(dialog);
        EXPECT_FLOAT_EQ(MixSourceStore.waters[0].values[IonSlot::Ph], 0.0f);
        TestingClickButton(dialog, IDCANCEL);
    });
}

// Command 344: the dialog again after OK, each confirmed source recalculated, the weights scaled
// to 100 after the loop, the mix after MIX, ActiveWaterSlot unchanged on every path.
TEST_F(MixInputTest, TheMixInputCommandLoopsNormalisesAndMixes) {
    HWND window = Start();
    ActiveWaterSlot = WaterSlot::WaterOne;
    MixInputLoop = 0;
    // First opening: source 1 of 1 with weight 30, OK; the command reopens the dialog.
    TestingScriptNextDialog(MixTemplate(), [](HWND dialog) {
        TestingTypeText(dialog, kCalcium, "30");
        TestingTypeText(dialog, 1023, "100");
        TestingTypeText(dialog, kMixWeight, "30");
        TestingClickButton(dialog, IDOK);
    });
    // Second: ADD NEW opens source 2 (counted, and ADD NEW offered again on it), OK.
    // Third: source 3 in the same way, then MIX.
    TestingAnswerMessageBoxes({IDYES, IDYES});
    for (const char* calcium : {"60", "90"}) {
        const bool last = calcium[0] == '9';
        TestingScriptNextDialog(MixTemplate(), [calcium, last](HWND dialog) {
            EXPECT_EQ(FieldText(dialog, kMixAddNext), "ADD NEW");
            TestingClickButton(dialog, kMixAddNext);
            EXPECT_EQ(FieldText(dialog, kMixRecordNumber), FieldText(dialog, kMixRecordCount));
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kMixAddNext)));
            TestingTypeText(dialog, kCalcium, calcium);
            TestingTypeText(dialog, 1023, "100");
            TestingTypeText(dialog, kMixWeight, "30");
            TestingClickButton(dialog, last ? kMixMix : IDOK);
        });
    }
    SendMessageA(window, WM_COMMAND, kCmdMixInput, 0);
    EXPECT_EQ(TestingDialogsOpened().size(), 3u);
    EXPECT_EQ(ActiveWaterSlot, WaterSlot::WaterOne);
    EXPECT_EQ(MixSourceStore.lastSourceIndex, 2);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(MixSourceStore.weightPercent[k], 100.0f / 3, 1e-4f) << k;
    EXPECT_NEAR(MixResult.water.values[IonSlot::Calcium], 60.0f, 1e-3f);
    EXPECT_EQ(MixResultPresent, 2);
    EXPECT_EQ(MixDate, CurrentDateCode());

    // Cancel: nothing is scaled or mixed.
    MixSourceStore.weightPercent[0] = 10.0f;
    TestingScriptNextDialog(MixTemplate(),
                            [](HWND dialog) { TestingClickButton(dialog, IDCANCEL); });
    SendMessageA(window, WM_COMMAND, kCmdMixInput, 0);
    EXPECT_FLOAT_EQ(MixSourceStore.weightPercent[0], 10.0f);
    EXPECT_EQ(ActiveWaterSlot, WaterSlot::WaterOne);
}

} // namespace

// Print Result: the activation that closes the dialog (Recalculate, or MIX, which activates the
// source itself) prints the source's chemistry page and its indicators once, as one document.
TEST_F(MixInputTest, PrintResultPrintsTheSourcesTwoPagesAsOneDocument) {
    Start();
    for (const int button : {kWformRecalculate, kMixMix}) {
        SCOPED_TRACE(button);
        Store(0, 40.0f, 100.0f);
        std::strcpy(MixSourceStore.texts[0].line[0], "River intake");
        MixSourceIndex = 0;
        MixInputLoop = 1;
        ASSERT_NE(MixSourceHooks.printSource, nullptr);
        TestingResetPrintDriver();
        const ScratchFolder scratch(NamedAfterTest("keldor-mix-input-"));
        TestingDirectPrintingTo((scratch / "mix_input_print.pdf").string());
        TestingAnswerPrintDialog(true);
        RunDialog([&](HWND dialog) {
            TestingClickButton(dialog, kMixPrintResult);
            EXPECT_EQ(IsDlgButtonChecked(dialog, kMixPrintResult), BST_CHECKED);
            TestingTypeText(dialog, kCalcium, "45");
            TestingClickButton(dialog, button);
        });
        MixPrintResults = 0;
        const auto pages = TestingPrintedPages();
        const std::size_t dialogs = TestingPrintDialogsShown().size();
        TestingResetPrintDriver();
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_EQ(dialogs, 1u);
        auto printed = [](const std::vector<TestingPrintedText>& page, const std::string& text) {
            for (const TestingPrintedText& t : page)
                if (t.text.find(text) != std::string::npos)
                    return true;
            return false;
        };
        EXPECT_TRUE(printed(pages[0], "SOURCE WATER CHEMISTRY FOR MIXING"));
        EXPECT_TRUE(printed(pages[0], "River intake"));
        EXPECT_TRUE(printed(pages[0], "45.00"));
        EXPECT_TRUE(printed(pages[1], "SOURCE WATER FOR MIXING"));
        EXPECT_TRUE(printed(pages[1], "DEPOSITION POTENTIAL INDICATORS"));
        EXPECT_FALSE(TestingPrintJobOpen());
    }
}

namespace {

// Every field of a source that the store keeps, by its edit control, as typed into the form.
struct TypedField {
    int edit;
    const char* text;
};
constexpr TypedField kTypedFields[] = {
    {kWformSampleDate, "06-30-2016"},
    {kWformReportDate, "07-01-2016"},
    {kWformTime, "09:30"},
    {kWformIdNumber, "42"},
    {kWformDescription1, "NORTH WELL"},
    {kWformDescription2, "PUMP 2"},
    {kWformDescription3, "LINE A"},
    {kWformDescription4, "LINE B"},
    {kWformComments, "AFTER RAIN"},
    {kMixWeight, "35"},
    {kWformResidenceTime, "240"},
    {1010, "55"},
    {1009, "12.5"},
    {1011, "40"},
    {1012, "3.25"},
    {1013, "0.15"},
    {1014, "0.5"},
    {1015, "7.6"},
    {1019, "0.05"},
    {1246, "0.25"},
    {1020, "0.75"},
    {1266, "0.02"},
    {1245, "1.5"},
    {1025, "0.3"},
    {1021, "120"},
    {1022, "80"},
    {1023, "150"},
    {1024, "4"},
    {1026, "0.1"},
    {1027, "22"},
    {1028, "2.5"},
    {1029, "0.8"},
    {1030, "6"},
    {1031, "85"},
};

} // namespace

// A source with every field typed shows each field after Save and Open as it showed it before
// (the engine may balance a value when it recalculates the source: what counts is that nothing
// changes through the file); the corrosion target, which the store does not keep, shows the
// default of its unit instead of an empty field.
TEST_F(MixInputTest, EveryFieldOfASourceIsThereAfterSaveAndOpen) {
    Start();
    NewWorkspace();
    UnitSettings.choices[UnitField::Temperature] = 0; // deg F
    UnitSettings.choices[UnitField::CorrosionRate] = 0;
    MixInputLoop = 1;
    RunDialog([&](HWND dialog) {
        for (const TypedField& f : kTypedFields)
            TestingTypeText(dialog, f.edit, f.text);
        TestingClickButton(dialog, IDOK);
    });
    ASSERT_EQ(MixSourceStore.present[0], 1);
    std::vector<std::string> before;
    auto shown = [&](std::vector<std::string>& texts) {
        MixSourceIndex = 0;
        MixInputLoop = 1;
        RunDialog([&](HWND dialog) {
            for (const TypedField& f : kTypedFields)
                texts.push_back(FieldText(dialog, f.edit));
            texts.push_back(FieldText(dialog, kMixCorrosionTarget));
            TestingClickButton(dialog, IDCANCEL);
        });
    };
    shown(before);
    ASSERT_EQ(before.size(), std::size(kTypedFields) + 1);
    // What the engine leaves alone reads as typed.
    for (std::size_t i = 0; i < 11; ++i) {
        const char* typed = kTypedFields[i].text;
        const bool number =
            kTypedFields[i].edit == kMixWeight || kTypedFields[i].edit == kWformResidenceTime;
        EXPECT_EQ(before[i], number ? Trimmed(std::strtod(typed, nullptr)) : typed) << typed;
    }
    EXPECT_EQ(before.back(), Trimmed(5.0));
    const std::vector<std::uint8_t> saved = EncodeWorkspace();

    NewWorkspace();
    ASSERT_EQ(MixSourceStore.present[0], 0);
    std::string reason;
    ASSERT_TRUE(DecodeWorkspace(saved.data(), saved.size(), nullptr, &reason)) << reason;
    std::vector<std::string> after;
    shown(after);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < std::size(kTypedFields); ++i)
        EXPECT_EQ(after[i], before[i]) << "control " << kTypedFields[i].edit;
    EXPECT_EQ(after.back(), Trimmed(5.0));
}

// No field of a source on show is empty or left from another source: a source not in the store
// starts at its own residence time, the 180 s of a new workspace, not at the current one that the
// last water opened set, and at the corrosion target of the unit; a source without an ID# shows
// none, not the one of the source shown before it.
TEST_F(MixInputTest, ANewSourceStartsAtItsOwnResidenceTimeAndNoFieldIsLeftOver) {
    Start();
    NewWorkspace(); // every slot of the store at its residence time of 180
    SystemSpec.ResidenceTime = 300.0f;
    UnitSettings.choices[UnitField::CorrosionRate] = 1; // mm/year
    Store(0, 40.0f, 50.0f);
    MixSourceStore.waters[0].sampleNumber = 17;
    MixSourceStore.residence[0][0] = 90.0f;
    Store(1, 70.0f, 50.0f);
    MixSourceStore.waters[1].sampleNumber = 0;
    MixSourceStore.residence[1][0] = 60.0f;
    MixSourceIndex = 0;
    TestingAnswerMessageBoxes({IDYES}); // a third source
    RunDialog([&](HWND dialog) {
        EXPECT_EQ(FieldText(dialog, kWformResidenceTime), Trimmed(90.0));
        EXPECT_EQ(FieldText(dialog, kWformIdNumber), "17");
        EXPECT_EQ(FieldText(dialog, kMixCorrosionTarget), Trimmed(1.0));
        TestingClickButton(dialog, kMixAddNext);
        EXPECT_EQ(FieldText(dialog, kWformResidenceTime), Trimmed(60.0));
        EXPECT_EQ(FieldText(dialog, kWformIdNumber), "");
        EXPECT_EQ(FieldText(dialog, kMixCorrosionTarget), Trimmed(1.0));
        TestingClickButton(dialog, kMixAddNext); // Yes: the third, new source
        EXPECT_EQ(MixSourceIndex, 2);
        EXPECT_EQ(FieldText(dialog, kWformResidenceTime), Trimmed(180.0));
        EXPECT_EQ(FieldText(dialog, kMixCorrosionTarget), Trimmed(1.0));
        TestingClickButton(dialog, IDCANCEL);
    });
    EXPECT_EQ(MixSourceStore.waters[1].sampleNumber, 0);

    // The first source of an empty store as well.
    NewWorkspace();
    UnitSettings.choices[UnitField::CorrosionRate] = 0;
    MixInputLoop = 1;
    RunDialog([&](HWND dialog) {
        EXPECT_EQ(FieldText(dialog, kWformResidenceTime), Trimmed(180.0));
        EXPECT_EQ(FieldText(dialog, kMixCorrosionTarget), Trimmed(5.0));
        TestingClickButton(dialog, IDCANCEL);
    });
}

namespace {

// An ID# that is no number ("CT-1") is refused with the water form's message by every command
// that reads the form: the message, the cursor in the field, the source and the cursor as they
// were, the dialog open. A number is then taken.
TEST_F(MixInputTest, AnIdNumberWithLettersIsRefusedAsTheWaterFormRefusesIt) {
    Start();
    Store(0, 40.0f, 50.0f);
    Store(1, 70.0f, 50.0f);
    MixSourceStore.waters[0].sampleNumber = 17;
    MixSourceStore.waters[1].sampleNumber = 18;
    MixSourceIndex = 0;
    const int commands[] = {IDOK,    kMixAddNext,       kMixPrevious, kMixGoTo,
                            kMixMix, kWformRecalculate, kWformCopy};
    TestingAnswerMessageBoxes({IDOK, IDOK, IDOK, IDOK, IDOK, IDOK, IDOK});
    const std::size_t before = TestingMessageBoxesShown().size();
    const std::int16_t result = RunDialog([&](HWND dialog) {
        std::size_t shown = before;
        for (int command : commands) {
            SCOPED_TRACE(command);
            TestingTypeText(dialog, kWformIdNumber, "CT-1");
            TestingTypeText(dialog, kCalcium, "99");
            TestingTypeText(dialog, kMixGoToNumber, "2");
            TestingClickButton(dialog, command);
            ASSERT_TRUE(IsWindow(dialog));
            const auto& boxes = TestingMessageBoxesShown();
            ASSERT_EQ(boxes.size(), shown + 1);
            EXPECT_EQ(boxes.back().text, kWformBadIdText);
            EXPECT_EQ(boxes.back().caption, kWformErrorCaption);
            ++shown;
            EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kWformIdNumber));
            EXPECT_EQ(MixSourceIndex, 0);
            EXPECT_EQ(MixSourceStore.waters[0].sampleNumber, 17);
            EXPECT_FLOAT_EQ(MixSourceStore.waters[0].values[IonSlot::Calcium], 40.0f);
            EXPECT_EQ(FieldText(dialog, kWformIdNumber), "CT-1");
        }
        TestingTypeText(dialog, kWformIdNumber, "42");
        TestingClickButton(dialog, IDOK);
    });
    EXPECT_EQ(result, 0); // OK: stored, no recalculation asked for
    EXPECT_EQ(MixSourceStore.waters[0].sampleNumber, 42);
    EXPECT_FLOAT_EQ(MixSourceStore.waters[0].values[IonSlot::Calcium], 99.0f);
    EXPECT_EQ(MixSourceStore.waters[1].sampleNumber, 18);
}

// A value the water form refuses is refused by every command that reads the mix input, with the
// water form's message and caption, the cursor in the field, and nothing stored or moved: the
// source's analysis, weight and results, the cursor and the store as they were, the dialog open.
// Before, "9x6" read as 9, "abc" and a weight "ten" as 0, "7.q" as 7. A pH of -7 is no pH the
// engine computes: only -1 asks for that.
TEST_F(MixInputTest, AValueTheWaterFormRefusesIsRefusedByEveryCommandThatReadsTheForm) {
    Start();
    UnitSettings.choices[UnitField::Temperature] = 1; // deg C
    UnitSettings.alkalinityForm = AlkForm::AsCaCO3;
    for (int k = 0; k < 3; ++k) {
        Store(k, 40.0f + 10.0f * k, 30.0f);
        MixSourceIndex = k;
        ActivateMixSource();
    }
    struct Case {
        int field;
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {kCalcium, "9x6", "Calcium: \"9x6\" is not a number. Please enter a number such as 12.5."},
        {1011, "abc", "Sodium: \"abc\" is not a number. Please enter a number such as 12.5."},
        {kPh, "7.q", "pH: \"7.q\" is not a number. Please enter a number such as 12.5."},
        {kMixWeight, "ten",
         "Weight %: \"ten\" is not a number. Please enter a number such as 12.5."},
        {kMixWeight, "-10", "Weight % cannot be negative. Please enter 0 or a positive number."},
        {1009, "-3", "Magnesium cannot be negative. Please enter 0 or a positive number."},
        {1023, "1,5", "M Alkalinity: \"1,5\" is not a number. Please enter a number such as 12.5."},
        {kPh, "15", "pH must be a number from 0 to 14."},
        // Only -1 asks the engine for the pH: any other negative pH is out of its range.
        {kPh, "-7", "pH must be a number from 0 to 14."},
        {kPh, "-1.5", "pH must be a number from 0 to 14."},
        {kPh, "", "pH cannot be empty. Please enter a number from 0 to 14."},
        {kTemperature, "500", "Temperature must be a number from 0 to 150."},
        {1018, "1e999", "Cyanide: 1e999 is too large. Please enter a smaller number."},
        {kWformResidenceTime, "1h",
         "Residence Time: \"1h\" is not a number. Please enter a number such as 12.5."},
    };
    const int commands[] = {IDOK,    kMixAddNext,       kMixPrevious, kMixGoTo,
                            kMixMix, kWformRecalculate, kWformCopy};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "field " << c.field << " \"" << c.typed << "\"");
        MixSourceIndex = 1;
        TestingResetDialogDriver();
        TestingAnswerMessageBoxes({IDOK, IDOK, IDOK, IDOK, IDOK, IDOK, IDOK});
        const std::int16_t result = RunDialog([&](HWND dialog) {
            const WaterAnalysis water = MixSourceStore.waters[1];
            const ResultVector results = MixSourceStore.results[1];
            const float weight = MixSourceStore.weightPercent[1];
            const float residence = MixSourceStore.residence[1][0];
            const float cyanide = TotalCyanide;
            std::size_t shown = 0;
            for (int command : commands) {
                SCOPED_TRACE(command);
                TestingTypeText(dialog, 1012, "7.5"); // a good change beside the bad one
                TestingTypeText(dialog, c.field, c.typed);
                TestingTypeText(dialog, kMixGoToNumber, "3");
                TestingClickButton(dialog, command);
                ASSERT_TRUE(IsWindow(dialog));
                const auto& boxes = TestingMessageBoxesShown();
                ASSERT_EQ(boxes.size(), ++shown);
                EXPECT_EQ(boxes.back().text, c.message);
                EXPECT_EQ(boxes.back().caption, "INPUT ERROR");
                EXPECT_EQ(GetFocus(), GetDlgItem(dialog, c.field));
                EXPECT_EQ(FieldText(dialog, c.field), c.typed);
                EXPECT_EQ(FieldText(dialog, kMixRecordNumber), "2");
                EXPECT_EQ(MixSourceIndex, 1);
                EXPECT_EQ(MixSourceStore.lastSourceIndex, 2);
                EXPECT_EQ(AnalysisChanged, 0);
                const WaterAnalysis& now = MixSourceStore.waters[1];
                EXPECT_EQ(now.sampleNumber, water.sampleNumber);
                EXPECT_EQ(now.sampleTime, water.sampleTime);
                for (int slot = 0; slot < IonSlot::Count; ++slot)
                    EXPECT_EQ(now.values[slot], water.values[slot]) << "slot " << slot;
                for (int slot = 0; slot < ResultSlot::Count; ++slot)
                    EXPECT_EQ(MixSourceStore.results[1][slot], results[slot]) << "result " << slot;
                EXPECT_EQ(MixSourceStore.weightPercent[1], weight);
                EXPECT_EQ(MixSourceStore.residence[1][0], residence);
                EXPECT_EQ(TotalCyanide, cyanide);
            }
            TestingClickButton(dialog, IDCANCEL);
        });
        EXPECT_EQ(result, -1);
        EXPECT_EQ(MixResultPresent, 0);
    }
}

// What the water form takes, the mix input takes as typed: blanks around a number, an empty
// concentration as 0, and a pH of -1, which asks the engine for the pH; OK then confirms the
// source without a word.
TEST_F(MixInputTest, TheMixInputTakesWhatTheWaterFormTakesAndAComputedPh) {
    Start();
    UnitSettings.choices[UnitField::Temperature] = 1;
    Store(0, 40.0f, 100.0f);
    MixSourceStore.waters[0].values[IonSlot::Sodium] = 20.0f;
    MixSourceIndex = 0;
    const std::size_t base = TestingMessageBoxesShown().size();
    const std::int16_t result = RunDialog([](HWND dialog) {
        TestingTypeText(dialog, kCalcium, " 62.5 ");
        TestingTypeText(dialog, 1011, "");
        TestingTypeText(dialog, kMixWeight, "45");
        TestingTypeText(dialog, kPh, "-1");
        ReadMixInputForm(dialog);
        const float* v = MixSourceStore.waters[0].values;
        EXPECT_EQ(v[IonSlot::Calcium], 62.5f);
        EXPECT_EQ(v[IonSlot::Sodium], 0.0f);
        EXPECT_EQ(v[IonSlot::Ph], -1.0f);
        EXPECT_EQ(MixSourceStore.weightPercent[0], 45.0f);
        TestingClickButton(dialog, IDOK);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(TestingMessageBoxesShown().size(), base) << TestingMessageBoxesShown().back().text;
    EXPECT_EQ(MixSourceStore.present[0], 1);
    EXPECT_EQ(MixSourceStore.waters[0].values[IonSlot::Calcium], 62.5f);
}

// A source whose pH and alkalinity imply more carbon dioxide than any water holds is refused as
// the water form refuses it, by the commands that read the form, with the cursor in the pH; typed
// with a pH the engine computes (-1) it implies nothing and is taken.
TEST_F(MixInputTest, ASourceNoWaterCanBeIsRefusedAsTheWaterFormRefusesIt) {
    Start();
    UnitSettings.choices[UnitField::Temperature] = 1;
    UnitSettings.alkalinityForm = AlkForm::AsCaCO3;
    Store(0, 40.0f, 100.0f);
    MixSourceIndex = 0;
    ActivateMixSource();
    const WaterAnalysis stored = MixSourceStore.waters[0];
    TestingResetDialogDriver();
    TestingAnswerMessageBoxes({IDOK, IDOK});
    const std::int16_t result = RunDialog([&](HWND dialog) {
        std::size_t shown = 0;
        for (int command : {IDOK, kMixMix}) {
            SCOPED_TRACE(command);
            TestingTypeText(dialog, kPh, "0.5");
            TestingTypeText(dialog, 1023, "150");
            TestingTypeText(dialog, kTemperature, "30");
            TestingClickButton(dialog, command);
            ASSERT_TRUE(IsWindow(dialog));
            ASSERT_EQ(TestingMessageBoxesShown().size(), ++shown);
            const TestingMessageBox& box = TestingMessageBoxesShown().back();
            EXPECT_EQ(box.caption, "INPUT ERROR");
            EXPECT_EQ(box.text.rfind("pH 0.5 and M Alkalinity 150 (as CaCO3) at 30 \xB0"
                                     "C imply ",
                                     0),
                      0u)
                << box.text;
            EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kPh));
            for (int slot = 0; slot < IonSlot::Count; ++slot)
                EXPECT_EQ(MixSourceStore.waters[0].values[slot], stored.values[slot]) << slot;
        }
        EXPECT_EQ(TestingMessageBoxesShown().size(), 2u);
        TestingTypeText(dialog, kPh, "-1");
        TestingClickButton(dialog, IDOK);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(TestingMessageBoxesShown().size(), 2u);
    // Taken, and its pH computed by its activation.
    EXPECT_EQ(MixSourceStore.waters[0].values[IonSlot::MAlkalinity], 150.0f);
    EXPECT_GT(MixSourceStore.waters[0].values[IonSlot::Ph], 4.0f);
}

// Every source shows its residence time in one format, two decimals, whatever its size.
TEST_F(MixInputTest, EverySourceShowsItsResidenceTimeInOneFormat) {
    Start();
    const struct {
        float seconds;
        const char* shown;
    } cases[] = {
        {3600.0f, "3600.00"}, {600.0f, "600.00"}, {86400.5f, "86400.50"}, {45.0f, "45.00"}};
    for (int k = 0; k < 4; ++k) {
        Store(k, 40.0f + k, 25.0f);
        MixSourceStore.residence[k][0] = cases[k].seconds;
    }
    MixSourceIndex = 0;
    RunDialog([&](HWND dialog) {
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(FieldText(dialog, kMixRecordNumber), std::to_string(k + 1));
            EXPECT_EQ(FieldText(dialog, kWformResidenceTime), cases[k].shown);
            if (k < 3)
                TestingClickButton(dialog, kMixAddNext);
        }
        TestingClickButton(dialog, IDCANCEL);
    });
    // Shown and read back, a time keeps its value.
    EXPECT_FLOAT_EQ(MixSourceStore.residence[0][0], 3600.0f);
    EXPECT_FLOAT_EQ(MixSourceStore.residence[2][0], 86400.5f);
}

} // namespace

namespace {

// The user's three sources as typed into the form: calcium, magnesium, sodium, potassium, pH,
// chloride, sulfate, M alkalinity, silica, temperature (deg F) and the weight.
struct TypedSource {
    const char* values[11];
};
constexpr int kTypedSourceFields[11] = {1010, 1009, 1011, 1012, 1015,      1021,
                                        1022, 1023, 1027, 1031, kMixWeight};
constexpr TypedSource kUserSources[3] = {
    {{"96.2", "29.2", "200", "", "8.3", "250", "300", "250", "60", "95", "50"}},
    {{"10", "2", "40", "", "7.6", "20", "15", "60", "8", "60", "30"}},
    {{"60", "15", "30", "5", "7.2", "40", "50", "180", "25", "70", "20"}},
};

void TypeSource(HWND dialog, const TypedSource& source) {
    for (int i = 0; i < 11; ++i)
        TestingTypeText(dialog, kTypedSourceFields[i], source.values[i]);
}

// What a MIX leaves that must not move: the sources' analyses and results, the weights and the
// mixed water with its results.
struct MixState {
    AnalysisValues sources[3];
    ResultVector sourceResults[3];
    float weights[3];
    MixResultRecord mix;

    static MixState Now() {
        MixState s{};
        for (int k = 0; k < 3; ++k) {
            CopyAnalysisValues(s.sources[k], MixSourceStore.waters[k].values);
            s.sourceResults[k] = MixSourceStore.results[k];
            s.weights[k] = MixSourceStore.weightPercent[k];
        }
        s.mix = MixResult;
        return s;
    }
};

void ExpectSameMix(const MixState& before, const MixState& after) {
    for (int k = 0; k < 3; ++k) {
        for (int slot = 0; slot < IonSlot::Count; ++slot)
            EXPECT_EQ(after.sources[k][slot], before.sources[k][slot])
                << "source " << k + 1 << " slot " << slot;
        for (int slot = 0; slot < ResultSlot::Count; ++slot)
            EXPECT_EQ(after.sourceResults[k][slot], before.sourceResults[k][slot])
                << "source " << k + 1 << " result " << slot;
        EXPECT_EQ(after.weights[k], before.weights[k]) << "source " << k + 1;
    }
    for (int slot = 0; slot < IonSlot::Count; ++slot)
        EXPECT_EQ(after.mix.water.values[slot], before.mix.water.values[slot]) << "slot " << slot;
    for (int slot = 0; slot < ResultSlot::Count; ++slot)
        EXPECT_EQ(after.mix.results[slot], before.mix.results[slot]) << "result " << slot;
}

// A field still showing the two-decimal text of its stored value reads as the stored value whole
// (a balanced ion, a weight scaled to 100); a field typed into reads as typed.
TEST_F(MixInputTest, AFieldShownFromTheStoreReadsBackWholeAndATypedOneAsTyped) {
    Start();
    Store(0, 40.0f, 100.0f / 3);
    MixSourceStore.waters[0].values[IonSlot::Sodium] = 255.0437f;
    MixSourceIndex = 0;
    RunDialog([&](HWND dialog) {
        EXPECT_EQ(FieldText(dialog, 1011), "255.04");
        EXPECT_EQ(FieldText(dialog, kMixWeight), "33.33");
        ReadMixInputForm(dialog);
        EXPECT_EQ(MixSourceStore.waters[0].values[IonSlot::Sodium], 255.0437f);
        EXPECT_EQ(MixSourceStore.weightPercent[0], 100.0f / 3);
        EXPECT_EQ(IsMixRecordChanged(), 0);
        TestingTypeText(dialog, 1011, "255.05");
        TestingTypeText(dialog, kMixWeight, "33.3");
        ReadMixInputForm(dialog);
        EXPECT_EQ(MixSourceStore.waters[0].values[IonSlot::Sodium], 255.05f);
        EXPECT_EQ(MixSourceStore.weightPercent[0], 33.3f);
        EXPECT_EQ(IsMixRecordChanged(), 1);
        TestingClickButton(dialog, IDCANCEL);
    });
}

// Three sources entered with ADD NEW and mixed with MIX, saved and opened again: MIX on the input
// with any source on show (GO TO #) mixes the same water as before the save, to the bit, and
// leaves every source's analysis and results as they were. The form shows two decimals; a source
// whose sodium the recalculation balanced must not be read back from its rounded text. So too
// within one session.
TEST_F(MixInputTest, MixAfterSaveAndOpenWithAnySourceOnShowMixesTheSameWater) {
    HWND window = Start();
    NewWorkspace();
    UnitSettings.choices[UnitField::Temperature] = 0; // deg F
    MixInputLoop = 0;
    TestingAnswerMessageBoxes({IDYES, IDYES});
    TestingScriptNextDialog(MixTemplate(), [](HWND dialog) {
        TypeSource(dialog, kUserSources[0]);
        TestingClickButton(dialog, kMixAddNext);
        TypeSource(dialog, kUserSources[1]);
        TestingClickButton(dialog, kMixAddNext);
        TypeSource(dialog, kUserSources[2]);
        TestingClickButton(dialog, kMixMix);
    });
    SendMessageA(window, WM_COMMAND, kCmdMixInput, 0);
    ASSERT_EQ(MixSourceStore.lastSourceIndex, 2);
    ASSERT_EQ(MixResultPresent, 2);
    // The fault shows only where the recalculation left a value with more than two decimals.
    const float sodium = MixSourceStore.waters[0].values[IonSlot::Sodium];
    char shown[32];
    FormatValueTrimmed(sodium, 2, shown);
    ASSERT_NE(static_cast<float>(std::strtod(shown, nullptr)), sodium) << shown;
    const MixState before = MixState::Now();

    auto mixWithSourceOnShow = [&](int k) {
        MixInputLoop = 0;
        const std::string number = std::to_string(k + 1);
        TestingScriptNextDialog(MixTemplate(), [&](HWND dialog) {
            TestingTypeText(dialog, kMixGoToNumber, number.c_str());
            TestingClickButton(dialog, kMixGoTo);
            EXPECT_EQ(FieldText(dialog, kMixRecordNumber), number);
            TestingClickButton(dialog, kMixMix);
        });
        SendMessageA(window, WM_COMMAND, kCmdMixInput, 0);
        return MixState::Now();
    };
    const std::vector<std::uint8_t> saved = EncodeWorkspace();
    for (int k = 0; k < 3; ++k) {
        NewWorkspace();
        ASSERT_EQ(MixSourceStore.present[0], 0);
        std::string reason;
        ASSERT_TRUE(DecodeWorkspace(saved.data(), saved.size(), nullptr, &reason)) << reason;
        for (const char* round : {"after Open", "again in the same session"}) {
            SCOPED_TRACE(std::string(round) + ", source " + std::to_string(k + 1) + " on show");
            ExpectSameMix(before, mixWithSourceOnShow(k));
        }
    }
}

// Three sources mixed; then source 3 shown with GO TO # and its M alkalinity changed from 180 to
// 90, MIX again: the source and the mix are computed for the edit, as a mix of the three sources
// typed with 90 from the start gives them (their D.I.C. and M alkalinity; the source's typed
// alkalinity stored as typed), not kept from the MIX before.
TEST_F(MixInputTest, ASourceEditedAfterAMixIsMixedAsEdited) {
    HWND window = Start();
    UnitSettings.choices[UnitField::Temperature] = 0; // deg F
    auto enterAndMix = [window](const TypedSource(&sources)[3]) {
        NewWorkspace();
        MixInputLoop = 0;
        TestingAnswerMessageBoxes({IDYES, IDYES});
        TestingScriptNextDialog(MixTemplate(), [&sources](HWND dialog) {
            TypeSource(dialog, sources[0]);
            TestingClickButton(dialog, kMixAddNext);
            TypeSource(dialog, sources[1]);
            TestingClickButton(dialog, kMixAddNext);
            TypeSource(dialog, sources[2]);
            TestingClickButton(dialog, kMixMix);
        });
        SendMessageA(window, WM_COMMAND, kCmdMixInput, 0);
        ASSERT_EQ(MixSourceStore.lastSourceIndex, 2);
        ASSERT_EQ(MixResultPresent, 2);
    };
    struct Seen {
        float typedAlkalinity, sourceDic, sourceAlkalinity, mixDic, mixAlkalinity;
    };
    auto seen = [] {
        return Seen{MixSourceStore.waters[2].values[IonSlot::MAlkalinity],
                    MixSourceStore.results[2][ResultSlot::Dic],
                    MixSourceStore.results[2][ResultSlot::MAlkalinity],
                    MixResult.results[ResultSlot::Dic], MixResult.results[ResultSlot::MAlkalinity]};
    };
    TypedSource edited[3] = {kUserSources[0], kUserSources[1], kUserSources[2]};
    ASSERT_STREQ(edited[2].values[7], "180");
    edited[2].values[7] = "90";
    enterAndMix(edited);
    const Seen expected = seen();

    enterAndMix(kUserSources);
    const Seen before = seen();
    ASSERT_EQ(before.typedAlkalinity, 180.0f);
    MixInputLoop = 0;
    TestingScriptNextDialog(MixTemplate(), [](HWND dialog) {
        TestingTypeText(dialog, kMixGoToNumber, "3");
        TestingClickButton(dialog, kMixGoTo);
        EXPECT_EQ(FieldText(dialog, kMixRecordNumber), "3");
        EXPECT_EQ(FieldText(dialog, 1023), Trimmed(180.0));
        TestingTypeText(dialog, 1023, "90");
        TestingClickButton(dialog, kMixMix);
    });
    SendMessageA(window, WM_COMMAND, kCmdMixInput, 0);
    ASSERT_EQ(MixResultPresent, 2);
    const Seen after = seen();

    EXPECT_EQ(after.typedAlkalinity, 90.0f);
    const struct {
        const char* name;
        float before, after, expected;
    } values[] = {
        {"source D.I.C.", before.sourceDic, after.sourceDic, expected.sourceDic},
        {"source M alkalinity", before.sourceAlkalinity, after.sourceAlkalinity,
         expected.sourceAlkalinity},
        {"mix D.I.C.", before.mixDic, after.mixDic, expected.mixDic},
        {"mix M alkalinity", before.mixAlkalinity, after.mixAlkalinity, expected.mixAlkalinity},
    };
    for (const auto& v : values) {
        SCOPED_TRACE(v.name);
        // Halving one source's alkalinity moves each value by more than 5 %; the edited source
        // is recalculated from its stored (balanced) values rather than typed anew, which may
        // move its last digits.
        ASSERT_GT(std::fabs(v.before - v.expected), 0.05f * std::fabs(v.expected));
        EXPECT_NEAR(v.after, v.expected, 1e-4f * std::fabs(v.expected));
    }
}

} // namespace

namespace {

// A value field of the source input, the value typed into it, and the row of the sources'
// chemistry page that shows it: the row's label (drawn left of the first source's column) and the
// cell the typed value makes there. No two fields get the same value, none the value an untyped
// field shows, so that a field that fills another field's slot, or its neighbour's, leaves a row
// with a value not its own. Units: each ion as itself in mg/L, bicarbonate and carbonate, deg C.
// The water's cations and anions balance, so that its recalculation adds to none of its ions.
struct FieldRow {
    int edit;
    const char* typed;
    const char* row;
    const char* shown;
};
// clang-format off
constexpr FieldRow kFieldRows[] = {
    {kMixWeight, "40", "CATIONS", "  40.00"}, // the weights stand on the CATIONS line
    {1010, "62.5", "Calcium", "  62.50"},
    {1009, "18.25", "Magnesium", "  18.25"},
    {1011, "41.75", "Sodium", "  41.75"},
    {1012, "6.25", "Potassium", "   6.25"},
    {1013, "0.35", "Iron", "   0.35"},
    {1014, "0.45", "Ammonia", "   0.45"},
    {1019, "0.15", "Aluminum", "   0.15"},
    {1020, "0.55", "Boron", "   0.55"},
    {1266, "0.12", "Manganese", "   0.12"},
    {1246, "0.22", "Zinc", "   0.22"},
    {1021, "88.5", "Chloride", "   88.5"},
    {1022, "72.5", "Sulfate", "   72.5"},
    {1023, "158.5", "Bicarbonate", "  158.5"}, // after MIX the page shows the species
    {1024, "2.5", "Carbonate", "    2.5"},
    {1025, "0.05", "Oxalic acid", " 0.0500"},
    {1027, "12.5", "Silica", "   12.5"},
    {1028, "1.5", "Phosphate", "    1.5"},
    {1245, "0.8", "Pyrophosphate", "    0.8"},
    {1026, "0.3", "H2S", "    0.3"},
    {1029, "0.65", "Fluoride", "   0.65"},
    {1030, "4.35", "Nitrate", "   4.35"},
    {1015, "7.45", "pH", "   7.45"},
    {1031, "31.5", "Temperature", "  31.50"},
};
// clang-format on
// Two fields the page does not draw: the cyanide and the residence time.
constexpr int kCyanideField = 1018;
constexpr const char* kCyanideTyped = "0.04";
constexpr const char* kResidenceTyped = "240";

// The lines of the page whose text left of the first source's column starts with the label.
std::vector<std::size_t> LinesLabelled(const std::vector<std::string>& lines,
                                       const std::string& label) {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string head = lines[i].substr(0, 24);
        const std::size_t first = head.find_first_not_of(' ');
        if (first != std::string::npos && head.compare(first, label.size(), label) == 0)
            found.push_back(i);
    }
    return found;
}

std::string CellAt(const std::string& line, std::size_t column) {
    return line.size() > column ? line.substr(column, 7) : std::string();
}

} // namespace

// A second source typed field by field, with a value of its own in every value field, then MIX:
// the sources' chemistry page shows each value at that field's own row in the second source's
// column, and the first source's column still shows the first source. The cyanide and the
// residence time, which the page does not draw, keep their own values.
TEST_F(MixInputTest, EachFieldOfASourceShowsAtItsOwnRowOfTheSourcesChemistryPage) {
    HWND window = Start();
    UnitSettings.alkalinityForm = AlkForm::BicarbonateCarbonate;
    UnitSettings.choices[UnitField::Temperature] = 1;
    DisplayConfig.CoolingTowerWindowFlags[4] = 0;
    Store(0, 40.0f, 60.0f);
    MixSourceIndex = 0;
    ActivateMixSource();
    std::vector<std::string> typed = {kCyanideTyped, kResidenceTyped};
    for (const FieldRow& f : kFieldRows)
        typed.push_back(f.typed);
    std::sort(typed.begin(), typed.end());
    ASSERT_EQ(std::adjacent_find(typed.begin(), typed.end()), typed.end()) << "a value typed twice";

    const std::size_t base = TestingMessageBoxesShown().size();
    TestingAnswerMessageBoxes({IDYES}); // "Last Analysis. Do you wish to add a new Analysis?"
    TestingScriptNextDialog(MixTemplate(), [](HWND dialog) {
        TestingClickButton(dialog, kMixAddNext);
        EXPECT_EQ(FieldText(dialog, kMixRecordNumber), "2");
        for (const FieldRow& f : kFieldRows)
            TestingTypeText(dialog, f.edit, f.typed);
        TestingTypeText(dialog, kCyanideField, kCyanideTyped);
        TestingTypeText(dialog, kWformResidenceTime, kResidenceTyped);
        TestingClickButton(dialog, kMixMix);
    });
    SendMessageA(window, WM_COMMAND, kCmdMixInput, 0);
    TestingPumpUntilIdle();
    ASSERT_EQ(TestingMessageBoxesShown().size(), base + 1)
        << TestingMessageBoxesShown().back().text;

    const OpenPageEntry& entry = OpenPageRegistry[PageRole::MixSourceChemistry];
    ASSERT_TRUE(entry.open && entry.window != nullptr && IsWindow(entry.window));
    InvalidateRect(entry.window, nullptr, TRUE);
    UpdateWindow(entry.window);
    const std::vector<std::string> lines = TestingWindowLines(entry.window);
    for (const FieldRow& f : kFieldRows) {
        SCOPED_TRACE(std::string("field ") + std::to_string(f.edit) + ", row " + f.row);
        const std::vector<std::size_t> at = LinesLabelled(lines, f.row);
        ASSERT_EQ(at.size(), 1u);
        EXPECT_EQ(CellAt(lines[at[0]], 32), f.shown);
    }
    const std::vector<std::size_t> calcium = LinesLabelled(lines, "Calcium");
    ASSERT_EQ(calcium.size(), 1u);
    EXPECT_EQ(CellAt(lines[calcium[0]], 24), "  40.00");
    EXPECT_EQ(TotalCyanide, 0.04f);
    EXPECT_EQ(MixSourceStore.residence[1][0], 240.0f);
}
