// The analysis clipboard: the record's values in canonical units, the paste into the paster's
// units, and blocks from other programs that are short, empty, unterminated or not numbers.
#include "engine/analysis.h"
#include "engine/results.h"
#include "engine/units.h"
#include "input/analysis_clipboard.h"
#include "platform/clipboard.h"
#include "platform/kernel.h"
#include "platform/testing_dialogs.h"
#include "state/app_state.h"
#include "state/profile_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

// Needs no window: a test fills the global analysis, copies it, changes or clears the globals and
// pastes. Everything passes through globals, so SetUp zeroes the analysis, texts, results,
// corrosion target and residence time and returns the units to their defaults.
class AnalysisClipboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestingInstallDialogDriver();
        TestingResetDialogDriver();
        // Copy and paste find their blocks by these two registered formats, so both must be set
        // before either is called.
        AnalysisClipboardFormat = RegisterClipboardFormatA("hvIntermediate");
        AnalysisExtClipboardFormat = RegisterClipboardFormatA("hvIntermediateExt");
        ResetUnitSettings();
        FillUnitFactorTable();
        std::memset(&WorkingAnalysis, 0, sizeof WorkingAnalysis);
        std::memset(&WorkingSampleTexts, 0, sizeof WorkingSampleTexts);
        EngineResults = ResultVector{};
        CorrosionTarget = 0.0f;
        ModelRunMemory.residenceTime = 0.0f;
    }
    void TearDown() override {
        TestingResetDialogDriver();
        ResetUnitSettings();
    }

    // A water in the user's current units with its carbonate results.
    static void LoadWater() {
        // The last four digits of a date are month and day, so 1160702 ends in month 07, day 02. A
        // time is hours and minutes, so 930 is 9:30.
        WorkingAnalysis.reportDate = 1160702;
        WorkingAnalysis.sampleDate = 1160630;
        WorkingAnalysis.sampleNumber = 42;
        WorkingAnalysis.sampleTime = 930;
        std::strcpy(WorkingSampleTexts.line[0], "Well 3");
        std::strcpy(WorkingSampleTexts.line[4], "after filter");
        float* w = WorkingAnalysis.values;
        w[IonSlot::Ph] = 7.8f;
        w[IonSlot::TotalAlkalinity] = 150.0f;
        w[IonSlot::Calcium] = 40.0f;
        w[IonSlot::Magnesium] = 24.0f;
        w[IonSlot::Sodium] = 60.0f;
        w[IonSlot::Chloride] = 100.0f;
        w[IonSlot::Sulfate] = 90.0f;
        w[IonSlot::Manganese] = 0.3f;
        w[IonSlot::Zinc] = 1.5f;
        w[IonSlot::Pyrophosphate] = 2.0f;
        w[IonSlot::Temperature] = 77.0f;
        w[IonSlot::MAlkalinity] = 150.0f; // not carried: M and P come from the results
        // The results differ from the typed alkalinity (152 for M against 150), which lets a test
        // tell which of the two sources a pasted value came from.
        EngineResults[27] = 180.0f;       // bicarbonate
        EngineResults[29] = 3.0f;         // carbonate
        EngineResults[70] = 9.0f;         // carbonic acid
        EngineResults[28] = 152.0f;       // M alkalinity
        EngineResults[30] = 5.0f;         // P alkalinity
        EngineResults[69] = 151.0f;       // from the charge sum
        CorrosionTarget = 5.0f;
        ModelRunMemory.residenceTime = 3600.0f;
    }

    // The raw bytes of a record, which tests cut short, lengthen or publish as another program's
    // block.
    static std::string Bytes(const ClipAnalysis& r) {
        return std::string(reinterpret_cast<const char*>(&r), sizeof r);
    }
};

TEST_F(AnalysisClipboardTest, CopyWritesCanonicalValuesAndTheCopiersUnits) {
    LoadWater();
    // Changing a choice converts nothing; it only says how the number already stored is to be
    // read. The 77 loaded above therefore counts as Fahrenheit here, and copying turns it into 45
    // x 5 / 9 = 25 Celsius.
    UnitSettings.choices[UnitField::Temperature] = 0; // 77 F
    UnitSettings.choices[UnitField::Manganese] = 5;
    UnitSettings.choices[UnitField::Sulfate] = 1; // as CaCO3
    ASSERT_EQ(CopyAnalysis(), 0);
    std::string bytes = TestingClipboardMimeData("application/x-keldor-hvIntermediate");
    // The clipboard may hand back more bytes than were stored, so the block has to be at least as
    // long as the record, not exactly as long.
    ASSERT_GE(bytes.size(), sizeof(ClipAnalysis));
    ClipAnalysis r;
    std::memcpy(&r, bytes.data(), sizeof r);
    EXPECT_FLOAT_EQ(r.values[7], 40.0f);  // calcium as Ca stays
    EXPECT_FLOAT_EQ(r.values[15], 25.0f); // (77 - 32) x 5 / 9
    // The factor's row is the unit choice minus 1: choice 1 uses row 0, and manganese with choice
    // 5 uses row 4. Copying multiplies by the factor, pasting divides by it.
    EXPECT_FLOAT_EQ(r.values[3], 90.0f * UnitFactorTable[0][UnitField::Sulfate]);
    EXPECT_FLOAT_EQ(r.values[16], 0.3f * UnitFactorTable[4][UnitField::Manganese]);
    EXPECT_FLOAT_EQ(r.values[50], 3600.0f); // seconds, whatever the manganese unit
    EXPECT_FLOAT_EQ(r.values[38], 1.0f);
    EXPECT_FLOAT_EQ(r.values[40], 1.0f);
    EXPECT_FLOAT_EQ(r.values[13], 0.0f);
    // M alkalinity and carbonic acid come from the engine results, 152 and 9, and not from the
    // typed values.
    EXPECT_FLOAT_EQ(r.values[58], 152.0f);
    EXPECT_FLOAT_EQ(r.values[57], 9.0f);
    // The copier's choices travel beside the canonical values, and these codes are indexed
    // differently from the values: manganese is value 16 but code 26.
    EXPECT_EQ(static_cast<int>(r.unitCodes[26]), 5);
    EXPECT_EQ(static_cast<int>(r.unitCodes[10]), 1);
    EXPECT_EQ(static_cast<int>(r.unitCodes[15]), 0);
    EXPECT_EQ(static_cast<int>(r.alkalinityForm), 1);
    EXPECT_EQ(static_cast<int>(r.sampleDate), 1160630);
    EXPECT_EQ(static_cast<int>(r.sampleTime), 930);
    EXPECT_STREQ(r.texts[0], "Well 3");
    EXPECT_STREQ(r.texts[4], "after filter");
    EXPECT_EQ(r.texts[5][0], 0);
}

TEST_F(AnalysisClipboardTest, PasteConvertsIntoThePastersUnits) {
    struct Case {
        const char* name;
        int field;
        int choice;
        int slot;
        float expected;
    };
    // Calcium 40 mg/L as Ca pasted where calcium is shown as CaCO3: 40 / the row-0 factor.
    const Case cases[] = {
        {"calcium as CaCO3", UnitField::Calcium, 1, IonSlot::Calcium, 40.0f / 0.4005f},
        {"77 F as K", UnitField::Temperature, 2, IonSlot::Temperature, 298.16f},
        {"77 F as C", UnitField::Temperature, 1, IonSlot::Temperature, 25.0f},
        {"77 F as F", UnitField::Temperature, 0, IonSlot::Temperature, 77.0f},
        {"chloride as NaCl", UnitField::Chloride, 2, IonSlot::Chloride,
         100.0f / UnitFactorTable[1][UnitField::Chloride]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case copies in the default units and changes one choice afterwards, so the
        // difference between copier and paster is that single unit.
        ResetUnitSettings();
        LoadWater();
        ASSERT_EQ(CopyAnalysis(), 0);
        // Offers the block again as if another program owned it, so the paste has to work from the
        // published bytes.
        TestingRepublishClipboardAsOtherProgram();
        // Cleared after the copy, so the value checked below must come from the paste. Calcium as
        // CaCO3, for example, is 40 / 0.4005, about 99.88, and 77 F pasted as Kelvin is 25 +
        // 273.16 = 298.16.
        std::memset(&WorkingAnalysis, 0, sizeof WorkingAnalysis);
        UnitSettings.choices[c.field] = static_cast<std::int16_t>(c.choice);
        ASSERT_EQ(PasteAnalysis(), 0);
        EXPECT_NEAR(WorkingAnalysis.values[c.slot], c.expected, 1e-3f);
    }
}

TEST_F(AnalysisClipboardTest, SameUnitsRoundTripRestoresEveryValue) {
    UnitSettings.choices[UnitField::Manganese] = 5; // epm: the residence time must survive
    UnitSettings.choices[UnitField::Temperature] = 1;
    UnitSettings.choices[UnitField::CorrosionRate] = 1;
    UnitSettings.choices[UnitField::Magnesium] = 1;
    UnitSettings.choices[UnitField::Zinc] = 2;
    UnitSettings.choices[UnitField::Pyrophosphate] = 3;
    // The units are chosen before the water is loaded, so its numbers are already in them.
    // Temperature is then replaced by 31.5, a plausible Celsius value, and the corrosion target by
    // one in mm/year.
    LoadWater();
    WorkingAnalysis.values[IonSlot::Temperature] = 31.5f;
    CorrosionTarget = 0.25f; // mm/year
    const WaterAnalysis before = WorkingAnalysis;
    ASSERT_EQ(CopyAnalysis(), 0);
    // Everything the paste should bring back is wiped first, including the texts, the corrosion
    // target and the residence time that live outside the analysis.
    std::memset(&WorkingAnalysis, 0, sizeof WorkingAnalysis);
    std::memset(&WorkingSampleTexts, 0, sizeof WorkingSampleTexts);
    CorrosionTarget = 0.0f;
    ModelRunMemory.residenceTime = 0.0f;
    ASSERT_EQ(PasteAnalysis(), 0);
    for (int slot : {IonSlot::Ph, IonSlot::Calcium, IonSlot::Magnesium, IonSlot::Sodium,
                     IonSlot::Chloride, IonSlot::Sulfate, IonSlot::Manganese, IonSlot::Zinc,
                     IonSlot::Pyrophosphate, IonSlot::Temperature, IonSlot::TotalAlkalinity}) {
        SCOPED_TRACE(slot);
        // A value is multiplied by its factor on copying and divided on pasting, in floats, so it
        // may differ in the last digits. The tolerance is relative because the values range from
        // 0.3 to 150.
        EXPECT_NEAR(WorkingAnalysis.values[slot], before.values[slot],
                    1e-5f * std::fabs(before.values[slot]));
    }
    EXPECT_NEAR(CorrosionTarget, 0.25f, 1e-6f);
    EXPECT_FLOAT_EQ(ModelRunMemory.residenceTime, 3600.0f);
    // M and P come back from the copier's results (form 1: M, P, charge-sum alkalinity).
    EXPECT_FLOAT_EQ(WorkingAnalysis.values[IonSlot::MAlkalinity], 152.0f);
    EXPECT_FLOAT_EQ(WorkingAnalysis.values[IonSlot::PAlkalinity], 5.0f);
    EXPECT_FLOAT_EQ(WorkingAnalysis.values[IonSlot::CarbonicAcid], 151.0f);
    EXPECT_EQ(static_cast<int>(WorkingAnalysis.sampleDate), 1160630);
    EXPECT_EQ(static_cast<int>(WorkingAnalysis.reportDate), 1160702);
    EXPECT_EQ(static_cast<int>(WorkingAnalysis.sampleNumber), 42);
    EXPECT_EQ(static_cast<int>(WorkingAnalysis.sampleTime), 930);
    EXPECT_STREQ(WorkingSampleTexts.line[0], "Well 3");
    EXPECT_STREQ(WorkingSampleTexts.line[4], "after filter");
}

// The same copied water is pasted under five alkalinity forms. Form 2 takes bicarbonate, carbonate
// and carbonic acid (180, 3, 9). The others take M, P and the charge-sum value and rescale them:
// for M, form 4 gives 152 x 30 / 500.05 = 9.12, form 5 gives 152 / 50.0445 = 3.04 and form 6 gives
// 1520.
TEST_F(AnalysisClipboardTest, PasteTakesAlkalinityByThePastersForm) {
    struct Case {
        const char* name;
        int form;
        float m, p, third;
    };
    const Case cases[] = {
        {"as CaCO3", 1, 152.0f, 5.0f, 151.0f},
        {"bicarbonate and carbonate", 2, 180.0f, 3.0f, 9.0f},
        {"ml N/30 acid", 4, 152.0f * 30.0f / 500.05f, 5.0f * 30.0f / 500.05f,
         151.0f * 30.0f / 500.05f},
        {"epm", 5, 152.0f / 50.0445f, 5.0f / 50.0445f, 151.0f / 50.0445f},
        {"French degrees", 6, 1520.0f, 50.0f, 1510.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadWater();
        // The copier stays in form 1 for every case; the form is changed only between copy and
        // paste. LoadWater also puts 150 back into slot 1, so the 0 expected for the other forms
        // shows that the paste clears it.
        UnitSettings.alkalinityForm = 1;
        ASSERT_EQ(CopyAnalysis(), 0);
        UnitSettings.alkalinityForm = static_cast<std::int16_t>(c.form);
        ASSERT_EQ(PasteAnalysis(), 0);
        EXPECT_NEAR(WorkingAnalysis.values[IonSlot::MAlkalinity], c.m, 1e-3f);
        EXPECT_NEAR(WorkingAnalysis.values[IonSlot::PAlkalinity], c.p, 1e-3f);
        EXPECT_NEAR(WorkingAnalysis.values[IonSlot::CarbonicAcid], c.third, 1e-3f);
        // Slot 1 only for form 1; the form derives it for the others.
        EXPECT_FLOAT_EQ(WorkingAnalysis.values[IonSlot::TotalAlkalinity],
                        c.form == 1 ? 150.0f : 0.0f);
    }
    UnitSettings.alkalinityForm = 1;
}

TEST_F(AnalysisClipboardTest, RefusedBlocksChangeNothing) {
    LoadWater();
    ASSERT_EQ(CopyAnalysis(), 0);
    // The bad blocks are made from a genuine copy, so each differs from an accepted one in a
    // single respect, and a refusal can be put down to that.
    ClipAnalysis good;
    std::memcpy(&good, TestingClipboardMimeData("application/x-keldor-hvIntermediate").data(),
                sizeof good);
    // One bad number anywhere refuses the whole block. The two cases put it at different
    // positions, 7 and 61, so a check of the first values alone would not pass.
    ClipAnalysis nan = good;
    nan.values[7] = std::numeric_limits<float>::quiet_NaN();
    ClipAnalysis inf = good;
    inf.values[61] = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        const char* mime;
        std::string bytes;
        const char* caption;
    };
    // There are two kinds of refusal. A missing, empty or short block counts as nothing to paste,
    // and a complete block with a number that is not finite counts as invalid. Each has its own
    // caption.
    const Case cases[] = {
        {"text only", "text/plain", "an analysis?", kClipEmptyCaption},
        {"empty block", "application/x-keldor-hvIntermediate", "", kClipEmptyCaption},
        {"short block", "application/x-keldor-hvIntermediate", Bytes(good).substr(0, 1551),
         kClipEmptyCaption},
        {"not a number", "application/x-keldor-hvIntermediate", Bytes(nan), kClipInvalidCaption},
        {"infinite", "application/x-keldor-hvIntermediate", Bytes(inf), kClipInvalidCaption},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestingResetDialogDriver();
        // Filled with a pattern instead of zeros, so even a paste that merely cleared the analysis
        // before refusing would be seen.
        std::memset(&WorkingAnalysis, 0x11, sizeof WorkingAnalysis);
        const WaterAnalysis before = WorkingAnalysis;
        std::strcpy(WorkingSampleTexts.line[0], "mine");
        CorrosionTarget = 7.0f;
        TestingSetClipboardFromOtherProgram(c.mime, c.bytes);
        TestingAnswerMessageBoxes({IDOK});
        // A refused paste returns 1, where a completed one returns 0, after showing one message
        // box.
        EXPECT_EQ(PasteAnalysis(), 1);
        ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
        EXPECT_EQ(TestingMessageBoxesShown()[0].caption, c.caption);
        EXPECT_EQ(std::memcmp(&WorkingAnalysis, &before, sizeof before), 0);
        EXPECT_STREQ(WorkingSampleTexts.line[0], "mine");
        EXPECT_FLOAT_EQ(CorrosionTarget, 7.0f);
    }
    // The driver is reset for each case, so the box still recorded here is that of the last case,
    // the infinite value.
    EXPECT_EQ(TestingMessageBoxesShown()[0].text, kClipInvalidText);
}

TEST_F(AnalysisClipboardTest, OtherProgramsTextsAndHeadAreBounded) {
    LoadWater();
    ASSERT_EQ(CopyAnalysis(), 0);
    ClipAnalysis r;
    std::memcpy(&r, TestingClipboardMimeData("application/x-keldor-hvIntermediate").data(),
                sizeof r);
    // Each text is filled to its last byte, so the paste cannot rely on finding an end. It must
    // stop by length, and the check below expects 21 characters in each line.
    for (auto& text : r.texts)
        std::memset(text, 'A', sizeof text); // no terminating zero anywhere
    r.sampleDate = 1161340;                  // month 13
    r.reportDate = 1160231;                  // February 31
    r.sampleTime = 2575;                     // 25:75
    r.values[37] = 123.0f;                   // has no slot: must not reach the head
    r.values[25] = 4.5f;                     // by field 34, which has no factor: taken as it is
    // The block is followed by 1553 bytes of Z. A block longer than the record is accepted, and
    // the surplus must not show up anywhere.
    TestingSetClipboardFromOtherProgram("application/x-keldor-hvIntermediate",
                                        Bytes(r) + std::string(1553, 'Z'));
    // These are the paster's own dates and time. An impossible month, day or hour in the block is
    // skipped and these stay, while the rest of the block is still pasted.
    WorkingAnalysis.sampleDate = 1240101;
    WorkingAnalysis.reportDate = 1240102;
    WorkingAnalysis.sampleTime = 1200;
    // Field 34 has a unit choice but no factor, so the 4.5 must arrive unscaled whatever is chosen
    // here.
    UnitSettings.choices[34] = 3;
    ASSERT_EQ(PasteAnalysis(), 0);
    EXPECT_FLOAT_EQ(WorkingAnalysis.values[25], 4.5f);
    for (const auto& line : WorkingSampleTexts.line)
        EXPECT_EQ(std::string(line), std::string(21, 'A'));
    EXPECT_EQ(static_cast<int>(WorkingAnalysis.sampleDate), 1240101);
    EXPECT_EQ(static_cast<int>(WorkingAnalysis.reportDate), 1240102);
    EXPECT_EQ(static_cast<int>(WorkingAnalysis.sampleTime), 1200);
    EXPECT_EQ(static_cast<int>(WorkingAnalysis.sampleNumber), 42);
    // Position 37 of the block has no slot, so its 123 must not turn up in any of these. The slots
    // skipped by the condition may hold a value after this paste.
    for (int i = 21; i < IonSlot::Count; ++i)
        if (i != 25 && i != 34 && i != 35 && i != IonSlot::CarbonicAcid) {
            EXPECT_EQ(WorkingAnalysis.values[i], 0.0f) << i;
        }
}

TEST_F(AnalysisClipboardTest, ExtendedPairCarriesItsOwnPositions) {
    LoadWater();
    UnitSettings.alkalinityForm = 2;
    // Slots 36 and 37 travel in the extended record, so they get distinct values that a swap would
    // reveal.
    WorkingAnalysis.values[36] = 4.0f;
    WorkingAnalysis.values[37] = 6.0f;
    CurrentModelOutputs.productOneDose = 12.5f;
    ASSERT_EQ(CopyAnalysisExt(), 0);
    std::string bytes = TestingClipboardMimeData("application/x-keldor-hvIntermediateExt");
    ASSERT_GE(bytes.size(), sizeof(ClipAnalysisExt));
    ClipAnalysisExt e;
    std::memcpy(&e, bytes.data(), sizeof e);
    // The extended block contains the plain record but uses its positions differently. Manganese
    // goes to position 35 and leaves 16 at zero, and position 40 carries slot 37. Reading one kind
    // of block by the other's layout would misplace values.
    EXPECT_FLOAT_EQ(e.base.values[16], 0.0f); // manganese not written
    EXPECT_FLOAT_EQ(e.base.values[57], 0.0f);
    EXPECT_FLOAT_EQ(e.base.values[60], 0.0f);
    EXPECT_FLOAT_EQ(e.base.values[35], 0.3f); // slot 35 by field 19 (choice 0)
    EXPECT_FLOAT_EQ(e.base.values[40], 6.0f);
    EXPECT_EQ(static_cast<int>(e.base.unitCodes[25]), -1);
    EXPECT_EQ(static_cast<int>(e.base.unitCodes[47]), -1);
    // The product dose and the residence time follow in the extra part; the plain record keeps the
    // residence time at position 50 instead.
    EXPECT_FLOAT_EQ(e.extra[1], 12.5f);
    EXPECT_FLOAT_EQ(e.extra[2], 3600.0f);

    std::memset(&WorkingAnalysis, 0, sizeof WorkingAnalysis);
    // Set to zero so that the check below can tell the two pastes apart: the extended one puts the
    // target in slot 39 and leaves this global alone, while the plain one restores it.
    CorrosionTarget = 0.0f;
    ASSERT_EQ(PasteAnalysisExt(), 0);
    EXPECT_FLOAT_EQ(WorkingAnalysis.values[39], 5.0f); // the corrosion target travels in slot 39
    EXPECT_FLOAT_EQ(CorrosionTarget, 0.0f);
    // The form is 2 here, where the plain paste leaves this slot at 0; the extended one fills it
    // all the same.
    EXPECT_FLOAT_EQ(WorkingAnalysis.values[IonSlot::TotalAlkalinity], 150.0f); // every form
    EXPECT_FLOAT_EQ(WorkingAnalysis.values[35], 0.3f);
    EXPECT_FLOAT_EQ(WorkingAnalysis.values[36], 4.0f);
    EXPECT_FLOAT_EQ(WorkingAnalysis.values[37], 6.0f);
    EXPECT_FLOAT_EQ(WorkingAnalysis.values[IonSlot::MAlkalinity], 180.0f);
    UnitSettings.alkalinityForm = 1;
}

// Found by fuzzing: a finite carbonic acid of -1.7e38 became an infinity in the paster's form (x
// 17.9 in German degrees); such a block is refused like one holding no number, in both records.
TEST_F(AnalysisClipboardTest, ValueOverflowingThePastersUnitsIsRefused) {
    // The loaded water is what a partly done paste would damage, and the checks below look for
    // these values.
    LoadWater();
    UnitSettings.alkalinityForm = 7;
    const std::int16_t form = UnitSettings.alkalinityForm;
    ClipAnalysisExt e{};
    e.base.values[0] = 7.5f;
    // The number is finite as it stands, but 1.7e38 x 17.9 is about 3.1e39, beyond the largest
    // float, 3.4e38. A check made before the conversion would accept it.
    e.base.values[60] = -1.7049012e38f;
    // One buffer serves both kinds: passing the size of the base alone presents its beginning as a
    // plain record. This depends on the base being at the start of the extended one.
    for (bool extended : {false, true}) {
        SCOPED_TRACE(extended);
        const WaterAnalysis before = WorkingAnalysis;
        const ResultVector results = EngineResults;
        // Calls the step behind the clipboard directly, so the reason for the refusal can be
        // checked and no message box needs an answer.
        EXPECT_EQ(PasteAnalysisBlock(&e, extended ? sizeof e : sizeof e.base, extended),
                  ClipPasteResult::NotFinite);
        EXPECT_EQ(std::memcmp(&WorkingAnalysis, &before, sizeof before), 0);
        // The engine results are compared too, since a paste that converted the alkalinity there
        // before refusing would leave the analysis intact and still do harm.
        EXPECT_EQ(std::memcmp(&EngineResults, &results, sizeof results), 0);
        EXPECT_STREQ(WorkingSampleTexts.line[0], "Well 3");
        EXPECT_FLOAT_EQ(CorrosionTarget, 5.0f);
        EXPECT_FLOAT_EQ(ModelRunMemory.residenceTime, 3600.0f);
        EXPECT_EQ(UnitSettings.alkalinityForm, form);
    }
}

} // namespace
