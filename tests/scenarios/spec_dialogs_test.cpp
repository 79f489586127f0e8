// The plant data dialogs through ShowCTSpec and ShowOTSpec: a new recirculation rate and OK
// update the residence time and make the results stale; refused values store nothing; a load
// followed by Cancel puts every block back; the once-through residence time is read when the
// focus moves on; the captions follow the units; Copy puts the sheet on the clipboard.
#include "scenarios/spec_dialogs.h"

#include "engine/units.h"
#include "platform/dialogs.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_print.h"
#include "printing/report_frame.h"
#include "printing/spec_sheet.h"
#include "products/product_file.h"
#include "resources/dialog_spec.h"
#include "scenarios/current_tower_balance.h"
#include "scenarios/recalc_water.h"
#include "scenarios/spec_file.h"
#include "state/graph_window.h"
#include "state/mix_records.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "support/scratch_drive.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

using namespace SpecId;

// Reads what the control shows, not what the record holds, so a test can tell a displayed value
// from a stored one. Text beyond 127 characters would be cut off.
std::string Text(HWND dialog, int id) {
    char text[128] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// Marks the results as computed, so that a later zero proves that the dialog cleared them and not
// that they were never set.
void SetAllFlags() {
    ComputedFlags = {1, 1, 1, 1, 1, 1, 1, {1, 1, 1}, {1, 1}, 1};
    ModelsCurrent = 1;
    BlendGridDoseMark = 1;
}

// Compares the record as raw bytes with a zeroed one, so a flag added to it later is covered
// without a change here.
bool AllFlagsClear() {
    const ComputedFlagsRecord none{};
    return std::memcmp(&ComputedFlags, &none, sizeof none) == 0 && ModelsCurrent == 0;
}

// Starts each test from one worked tower whose results count as computed. The dialogs run modally,
// so a test hands its steps to the dialog driver as a callback before it calls ShowCTSpec or
// ShowOTSpec, and checks the records once the call has returned.
class SpecDialogTest : public ScratchDrive {
protected:
    // The order matters: the unit choices are reset before values are entered, the balance is
    // computed once the plant data and the cycles are in place, and the flags are set last so that
    // no earlier step can leave one cleared. LoadThenCancel also calls this in the middle of its
    // run to get the worked tower back.
    void SetUp() override {
        ScratchDrive::SetUp();
        TestingInstallDialogDriver();
        TestingResetDialogDriver();
        ResetUnitSettings();
        // The worked tower: 70 and 90 F, 100000 gal, 10000 gpm, drift 0.005 %, leaks 5 gpm,
        // evaporation 1 %, cycles 3: half life 11.55 h, residence time 83160 s.
        SystemSpec = {70, 90, 140, 100000, 10000, 0.005f, 5, 83160, 1.0f};
        CycledRanges.ConcentrationRatio = {2.5f, 3.5f, 3.0f};
        // With 3 cycles: evaporation is 10000 x 1 % x 20/10 = 200 gpm, makeup 200 x 3/2 = 300,
        // drift 0.5, and blowdown 300 - 200 - 0.5 - 5 = 94.5. Those are the figures the first
        // dialog test expects to see.
        CalcTowerBalance();
        std::memset(&WorkingSampleTexts, 0, sizeof WorkingSampleTexts);
        std::strcpy(WorkingSampleTexts.line[0], "North plant");
        ResetProductRecordSet(1);
        ApplyRecordFixups(WorkingProduct.record);
        SetAllFlags();
    }
    // The driver is reset first, so no script or answer is carried into the next test. The
    // expected 0 makes a dialog that left a window open fail here.
    void TearDown() override {
        TestingResetDialogDriver();
        EXPECT_EQ(TestingDestroyAllWindows(), 0);
        ScratchDrive::TearDown();
    }
};

TEST_F(SpecDialogTest, NewRecirculationRateAndOkUpdateTheResidenceTimeAndClearTheResults) {
    // Opening and OK without a change leave the results current.
    TestingScriptNextDialog(kDialogTowerSpec, [](HWND d) {
        EXPECT_EQ(Text(d, Recirculation), "10000");
        EXPECT_EQ(Text(d, Makeup), "300");
        EXPECT_EQ(Text(d, Blowdown), "94.5");
        // Water other than evaporation leaves at 94.5 + 0.5 + 5 = 100 gpm, so the half life is
        // 0.693 x 100000 / 100 / 60 = 11.55 h. Twice that in seconds, 7200 x 11.55, is the 83160
        // set up as the residence time.
        EXPECT_EQ(Text(d, HalfLife), "11.55");
        EXPECT_EQ(Text(d, Line1), "North plant");
        TestingClickButton(d, Ok);
    });
    EXPECT_EQ(ShowCTSpec(nullptr), 1);
    EXPECT_EQ(ModelsCurrent, 1);
    EXPECT_EQ(ComputedFlags.phProfile, 1);

    // 20000 gpm: E = 400, D = 1, M = 600, B = 194, half life 0.693 x 100000 / 200 / 60 = 5.775 h.
    TestingScriptNextDialog(kDialogTowerSpec, [](HWND d) {
        TestingTypeText(d, Recirculation, "20000");
        TestingTypeText(d, Line2, "Tower 2");
        TestingClickButton(d, Ok);
    });
    EXPECT_EQ(ShowCTSpec(nullptr), 1);
    EXPECT_EQ(SystemSpec.RecirculationRate, 20000.0f);
    // 7200 x 5.775 = 41580 s, two half lives again. The tolerance leaves room for float rounding.
    EXPECT_NEAR(SystemSpec.ResidenceTime, 7200.0f * 5.775f, 0.05f);
    EXPECT_NEAR(TowerBalance.blowdown, 194.0f, 1e-3f);
    EXPECT_STREQ(WorkingSampleTexts.line[1], "Tower 2");
    EXPECT_TRUE(AllFlagsClear());
    // The mix models keep a mark of their own outside ComputedFlags, which AllFlagsClear does not
    // look at.
    EXPECT_EQ(MixModelMemory.modelsCurrent, 0);
}

TEST_F(SpecDialogTest, RefusedValuesStoreNothing) {
    // Taken before the dialog opens, because a valid field is stored as soon as the focus leaves
    // it and only a copy from before can show that Cancel undoes that.
    const SystemSpecRecord before = SystemSpec;
    TestingScriptNextDialog(kDialogTowerSpec, [&](HWND d) {
        TestingTypeText(d, Leaks, "-5");
        TestingTypeText(d, Capacity, "lots");
        TestingTypeText(d, Drift, "0.01"); // valid: read when the focus moves on
        // Read back after the typing, so it already holds the new drift. The comparison further
        // down then shows that an OK stopped halfway leaves this value alone.
        const float drift = SystemSpec.DriftPercent;
        // Leaks: No keeps the former value; capacity: Yes stops with nothing stored.
        TestingAnswerMessageBoxes({IDNO, IDYES});
        TestingClickButton(d, Ok);
        const auto& boxes = TestingMessageBoxesShown();
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[0].caption, "WARNING");
        EXPECT_EQ(boxes[0].text, "Leaks: \"-5\" is not a number of 0 or more. Please re-enter a "
                                 "valid value. Did you wish to re-enter (Y/N)?");
        EXPECT_NE(boxes[1].text.find("Holding Capacity: \"lots\""), std::string::npos);
        EXPECT_EQ(SystemSpec.Leaks, before.Leaks);
        EXPECT_EQ(SystemSpec.HoldingCapacity, before.HoldingCapacity);
        EXPECT_EQ(SystemSpec.DriftPercent, drift);
        // The Yes was given for the capacity, so the focus goes to that field and not to the
        // leaks, which were asked about first.
        EXPECT_EQ(GetFocus(), GetDlgItem(d, Capacity));

        // Drift and leaks above what 3 cycles leave: OK refuses the negative blowdown.
        TestingTypeText(d, Capacity, "100000");
        // Makeup less evaporation leaves 300 - 200 = 100 gpm for drift, leaks and blowdown. With 1
        // gpm of drift and 150 of leaks the blowdown would be -51.
        TestingTypeText(d, Leaks, "150");
        TestingAnswerMessageBoxes({IDOK});
        TestingClickButton(d, Ok);
        EXPECT_NE(TestingMessageBoxesShown().back().text.find("exceed"), std::string::npos);
        TestingClickButton(d, Cancel);
    });
    EXPECT_EQ(ShowCTSpec(nullptr), 1);
    // Covers the drift too: it was stored while the dialog was open, and Cancel has put 0.005
    // back.
    EXPECT_EQ(std::memcmp(&SystemSpec, &before, sizeof before), 0);
}

TEST_F(SpecDialogTest, LoadThenCancelPutsEveryBlockBack) {
    // A file of another set-up: other units, spec, ranges, texts, product.
    SystemSpec.HoldingCapacity = 5000;
    UnitSettings.choices[UnitField::FlowRate] = 3;
    CycledRanges.ConcentrationRatio.Evaluation = 6.0f;
    std::strcpy(WorkingSampleTexts.line[4], "From the file");
    SetFieldText(WorkingProduct.record.name, "FILE PRODUCT");
    CorrosionTarget = 9.0f;
    const std::string path = root_ + "/other.spc";
    TestingAnswerFileDialog(path);
    TestingAnswerMessageBoxes({IDOK});
    ASSERT_EQ(SaveSpecFile(nullptr), 0);

    // Brings the worked tower back after the other set-up was saved, so that file and memory
    // differ in each of the blocks changed above.
    SetUp();
    // SetUp does not touch this value. Left at 9, it would make the check after the load pass even
    // if the file's value were never taken.
    CorrosionTarget = 1.0f;
    auto before = std::make_unique<SpecFileImage>();
    GatherSpecImage(*before);
    TestingResetDialogDriver();
    TestingScriptNextDialog(kDialogTowerSpec, [&](HWND d) {
        // An edit made before the load: Cancel has to go back to the state at opening, not to the
        // state just before the load.
        TestingTypeText(d, Recirculation, "12000");
        TestingAnswerFileDialog(path);
        TestingAnswerMessageBoxes({IDOK, IDOK}); // restored, units changed
        TestingClickButton(d, Load);
        EXPECT_EQ(Text(d, Capacity), "5000");
        EXPECT_EQ(Text(d, Cycles), "6");
        EXPECT_EQ(Text(d, LeaksCaption), "Leaks (L/min)");
        // The load writes straight into the records while the dialog is still open, including
        // values outside the plant data, so Cancel has more to restore than the fields it shows.
        EXPECT_EQ(CorrosionTarget, 9.0f);
        TestingClickButton(d, Cancel);
    });
    EXPECT_EQ(ShowCTSpec(nullptr), 1);
    auto after = std::make_unique<SpecFileImage>();
    GatherSpecImage(*after);
    EXPECT_EQ(std::memcmp(after.get(), before.get(), sizeof *before), 0);
    EXPECT_EQ(FieldText(WorkingProduct.record.name), "NEW PRODUCT");
}

// A file the load refuses changes nothing: the dialog keeps what it shows, a value typed and not
// yet taken too, and Cancel afterwards leaves the results computed.
TEST_F(SpecDialogTest, ARefusedLoadKeepsTheDialogAndTheResults) {
    const std::string path = root_ + "/damaged.spc";
    {
        // The braces close the stream before the dialog opens the file; otherwise the bytes might
        // still sit in its buffer.
        std::ofstream out(path, std::ios::binary);
        out << std::string(100, '\0');
    }
    const SystemSpecRecord before = SystemSpec;
    TestingScriptNextDialog(kDialogTowerSpec, [&](HWND d) {
        TestingTypeText(d, Capacity, "lots"); // refused: stays as typed for OK to ask about
        TestingAnswerFileDialog(path);
        TestingAnswerMessageBoxes({IDOK});
        TestingClickButton(d, Load);
        ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
        EXPECT_EQ(TestingMessageBoxesShown()[0].text,
                  "Error encountered loading the file " + path +
                      ":\nIt is 100 bytes long; a plant set-up file is 5117 bytes.");
        EXPECT_EQ(Text(d, Capacity), "lots");
        EXPECT_EQ(Text(d, Recirculation), "10000");
        EXPECT_EQ(Text(d, Line1), "North plant");
        TestingClickButton(d, Cancel);
    });
    EXPECT_EQ(ShowCTSpec(nullptr), 1);
    EXPECT_EQ(std::memcmp(&SystemSpec, &before, sizeof before), 0);
    EXPECT_EQ(ModelsCurrent, 1);
    EXPECT_EQ(ComputedFlags.phProfile, 1);
}

TEST_F(SpecDialogTest, OnceThroughReadsTheResidenceTimeWhenTheFocusMovesOn) {
    const float before = SystemSpec.ResidenceTime;
    TestingScriptNextDialog(kDialogOnceThroughSpec, [](HWND d) {
        EXPECT_EQ(Text(d, ResidenceTime), "83160");
        TestingTypeText(d, ResidenceTime, "3600");
        // Typing moves the focus on as well, so the record changes and the results go stale while
        // the dialog is still open, without OK.
        EXPECT_EQ(SystemSpec.ResidenceTime, 3600.0f);
        EXPECT_TRUE(AllFlagsClear());
        // A refused value is not read on focus; it stays as typed for OK to ask about.
        TestingTypeText(d, ResidenceTime, "-1");
        EXPECT_EQ(SystemSpec.ResidenceTime, 3600.0f);
        EXPECT_EQ(Text(d, ResidenceTime), "-1");
        TestingClickButton(d, Cancel);
    });
    EXPECT_EQ(ShowOTSpec(nullptr), 1);
    EXPECT_EQ(SystemSpec.ResidenceTime, before); // Cancel puts it back
}

TEST_F(SpecDialogTest, CaptionsFollowTheUnits) {
    // One set of unit choices with the captions expected for it. The once-through caption has its
    // own member because the two dialogs spell some units differently, such as "M^3/hr" and
    // "M^3/Hr".
    struct Case {
        int flow, volume, temperature;
        const char *leaks, *unit, *recirculation, *capacity, *degrees, *per10, *onceThrough;
    };
    // The degree sign stands in a literal of its own because a hex escape takes in each hex digit
    // that follows: "\xB0C" would be read as one number, not as a degree sign and a C.
    const Case cases[] = {
        {3, 1, 1, "Leaks (L/min)", "(L/min)", "Recirculation Rate (L/min)", "Holding Capacity (L)",
         "\xB0"
         "C",
         "per 10 \xB0"
         "C",
         "Recirculation Rate (L/min)"},
        {7, 2, 2, "Leaks (M^3/hr)", "(M^3/hr)", "Recirculation Rate (M^3/hr)",
         "Holding Capacity (M^3)",
         "\xB0"
         "K",
         "per 10 \xB0"
         "K",
         "Recirculation Rate (M^3/Hr)"},
        {10, 3, 0, "Leaks (Imp gph)", "(Imp gph)", "Recirculation Rate (Imp gph)",
         "Holding Capacity (Imp Gals)",
         "\xB0"
         "F",
         "per 10 \xB0"
         "F",
         "Recirculation Rate (IMP GPH)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leaks);
        UnitSettings.choices[UnitField::FlowRate] = static_cast<std::int16_t>(c.flow);
        UnitSettings.choices[UnitField::SystemVolume] = static_cast<std::int16_t>(c.volume);
        UnitSettings.choices[UnitField::Temperature] = static_cast<std::int16_t>(c.temperature);
        TestingScriptNextDialog(kDialogTowerSpec, [&](HWND d) {
            EXPECT_EQ(Text(d, LeaksCaption), c.leaks);
            EXPECT_EQ(Text(d, FlowUnit1), c.unit);
            EXPECT_EQ(Text(d, FlowUnit5), c.unit);
            EXPECT_EQ(Text(d, RecirculationCaption), c.recirculation);
            EXPECT_EQ(Text(d, CapacityCaption), c.capacity);
            EXPECT_EQ(Text(d, ColdUnit), c.degrees);
            EXPECT_EQ(Text(d, EvaporationUnit), c.per10);
            TestingClickButton(d, Cancel);
        });
        ShowCTSpec(nullptr);
        TestingScriptNextDialog(kDialogOnceThroughSpec, [&](HWND d) {
            EXPECT_EQ(Text(d, RecirculationCaption), c.onceThrough);
            EXPECT_EQ(Text(d, HotUnit), c.degrees);
            TestingClickButton(d, Cancel);
        });
        ShowOTSpec(nullptr);
    }
}

TEST_F(SpecDialogTest, CopyPutsTheSheetOnTheClipboardAndEvaporationZeroTakesTheDefault) {
    // A stored rate of zero stands for no rate entered: the dialog opens with the default for the
    // chosen temperature unit, and OK stores it. 10 degrees C span 18 degrees F, so 1.8 % here
    // equals the 1 % per 10 degrees F of the worked tower.
    SystemSpec.EvaporationPercentPer10Degrees = 0.0f;
    UnitSettings.choices[UnitField::Temperature] = 1;
    TestingScriptNextDialog(kDialogTowerSpec, [](HWND d) {
        EXPECT_EQ(Text(d, Evaporation), "1.8");
        TestingClickButton(d, Copy);
        TestingClickButton(d, Ok);
    });
    ShowCTSpec(nullptr);
    EXPECT_EQ(SystemSpec.EvaporationPercentPer10Degrees, 1.8f);
    ASSERT_TRUE(TestingClipboardHasImage());
    // The sheet reaches the clipboard as an image, and no graph window may be left behind from
    // making it.
    EXPECT_TRUE(TestingFindWindows("gxGraphWindow").empty());
}

TEST_F(SpecDialogTest, PrintReadsTheFieldsAndPrintsTheirPage) {
    const std::string pdf = root_ + "/spec.pdf";
    TestingResetPrintDriver();
    TestingDirectPrintingTo(pdf);
    TestingScriptNextDialog(kDialogOnceThroughSpec, [&](HWND d) {
        TestingTypeText(d, Recirculation, "2500");
        TestingAnswerPrintDialog(true);
        TestingClickButton(d, Print);
        TestingClickButton(d, Ok);
    });
    ShowOTSpec(nullptr);
    const auto pages = TestingPrintedPages();
    ASSERT_EQ(pages.size(), 1u);
    // Both lines are looked for in one pass and in no set order, so moving them on the page does
    // not break the test. The exact rate text shows that the value just typed was printed, not the
    // former 10000.
    bool title = false, rate = false;
    for (const TestingPrintedText& t : pages[0]) {
        title = title || t.text == "Once Through System Specifications";
        rate = rate || t.text == "Rate  2500.0(gpm)";
    }
    EXPECT_TRUE(title);
    EXPECT_TRUE(rate);
    // Printing must hand drawing back to the screen; otherwise later drawing would still go to the
    // printer.
    EXPECT_EQ(PrintJobMode, 0);
    EXPECT_EQ(RenderTarget, RenderTargetKind::Screen);
    // TearDown resets only the dialog driver, so the print driver has to be reset here.
    TestingResetPrintDriver();
}

} // namespace
