// The named moves of whole analyses: each copies exactly the slots its name gives, between the
// records it names, and leaves the heads and the other waters alone.
#include "state/water_steps.h"

#include "engine/engine_inputs.h"
#include "engine/units.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

namespace {

// Slot i of a water made from `seed`: distinct in every slot and between seeds.
float Value(float seed, int i) {
    // Seed 2 and slot 7 give 207. The values stay distinct between seeds as long as there are no
    // more than 100 slots, and such small whole numbers are exact in a float, so the tests can
    // compare with EXPECT_EQ.
    return seed * 100.0f + static_cast<float>(i);
}

void Fill(AnalysisValues& v, float seed) {
    for (int i = 0; i < IonSlot::Count; ++i)
        v[i] = Value(seed, i);
}

// Slots below `first` keep `kept`'s values, the rest hold `copied`'s.
void ExpectSplit(const AnalysisValues& v, int first, float kept, float copied) {
    // With `first` 0 no slot counts as kept, so `kept` is ignored and the whole water must come
    // from the seed `copied`. Many calls below pass 0, 0 for that reason.
    for (int i = 0; i < IonSlot::Count; ++i)
        EXPECT_EQ(v[i], Value(i < first ? kept : copied, i)) << "slot " << i;
}

TEST(WaterSteps, CopyAnalysisValuesCopiesEverySlot) {
    AnalysisValues from, to;
    Fill(from, 1);
    Fill(to, 2);
    CopyAnalysisValues(to, from);
    ExpectSplit(to, 0, 2, 1);
}

TEST(WaterSteps, CopyAllButPhKeepsOnlyThePh) {
    AnalysisValues from, to;
    Fill(from, 1);
    Fill(to, 2);
    CopyAllButPh(to, from);
    // The split keeps every slot up to and including the pH, which means the pH alone as long as
    // it is the first slot. A slot placed before it would change what this line checks.
    ExpectSplit(to, IonSlot::Ph + 1, 2, 1);
}

TEST(WaterSteps, CopyAllButMAndPKeepsOnlyTheMAndPAlkalinity) {
    AnalysisValues from, to;
    Fill(from, 1);
    Fill(to, 2);
    CopyAllButMAndP(to, from);
    // The two kept slots are looked up by name, since ExpectSplit can describe only one unbroken
    // run of kept slots at the start.
    for (int i = 0; i < IonSlot::Count; ++i) {
        const bool kept = i == IonSlot::MAlkalinity || i == IonSlot::PAlkalinity;
        EXPECT_EQ(to[i], Value(kept ? 2 : 1, i)) << "slot " << i;
    }
}

TEST(WaterSteps, CopyRunAndDerivedSlotsKeepsTheEnteredIons) {
    AnalysisValues from, to;
    Fill(from, 1);
    Fill(to, 2);
    CopyRunAndDerivedSlots(to, from);
    // Slots 0 to 21 must keep the target's own values, and the copy starts at 22. The number is
    // written out, so a change in the slot layout has to be followed here.
    ExpectSplit(to, 22, 2, 1);
}

TEST(WaterSteps, CopyAnalysisTableCopiesEveryRow) {
    AnalysisValues from[3], to[3];
    // The sources use seeds 1 to 3 and the targets 5 to 7, so a row that was skipped or copied to
    // the wrong place shows up.
    for (int r = 0; r < 3; ++r) {
        Fill(from[r], 1 + r);
        Fill(to[r], 5 + r);
    }
    CopyAnalysisTable(to, from);
    for (int r = 0; r < 3; ++r)
        ExpectSplit(to[r], 0, 0, 1 + r);
}

TEST(WaterSteps, WorkingFromBaseAndSetBaseWater) {
    AnalysisValues water;
    Fill(water, 3);
    Fill(WorkingAnalysis.values, 4);
    Fill(BaseAnalysis, 5);
    // Setting the base water must not reach the working analysis, which still holds seed 4 until
    // WorkingFromBase copies the base over. The two calls together are what bring a new water into
    // the working analysis.
    SetBaseWater(water);
    ExpectSplit(BaseAnalysis, 0, 0, 3);
    ExpectSplit(WorkingAnalysis.values, 0, 0, 4);
    WorkingFromBase();
    ExpectSplit(WorkingAnalysis.values, 0, 0, 3);
}

TEST(WaterSteps, SetModelWaterFillsTheModelCopyOnly) {
    AnalysisValues water;
    Fill(water, 6);
    Fill(BaseAnalysis, 7);
    SetModelWater(water);
    // BaseWaterCopy is a record apart from BaseAnalysis: the first takes the new water while the
    // second keeps seed 7.
    ExpectSplit(BaseWaterCopy, 0, 0, 6);
    ExpectSplit(BaseAnalysis, 0, 0, 7);
}

TEST(WaterSteps, LoadWorkingCopyTakesTheStoredWaterOfTheSlot) {
    // Each stored water gets its own seed, so the values tell which slot was read: WaterTwo is
    // slot 2 and must give seed 12.
    for (int slot = 0; slot < 3; ++slot)
        Fill(StoredWaters[slot].analysis.values, 10 + slot);
    Fill(BaseAnalysis, 20);
    Fill(WorkingAnalysis.values, 21);
    WorkingAnalysis.sampleNumber = 33;
    StoredWaters[WaterSlot::WaterTwo].analysis.sampleNumber = 44;
    LoadWorkingCopy(WaterSlot::WaterTwo);
    // One call fills both the base and the working values, but not the head: sample number 33
    // stays although the stored water has 44.
    ExpectSplit(BaseAnalysis, 0, 0, 12);
    ExpectSplit(WorkingAnalysis.values, 0, 0, 12);
    EXPECT_EQ(WorkingAnalysis.sampleNumber, 33); // the head stays the working one
}

// Unlike LoadWorkingCopy, this takes the head and the sample texts along with the values, and it
// leaves the base water as it was. A caller that needs the base to follow has to set it
// separately.
TEST(WaterSteps, LoadWorkingRecordTakesTheWholeStoredWaterAndItsTexts) {
    for (int slot = 0; slot < 3; ++slot) {
        Fill(StoredWaters[slot].analysis.values, 10 + slot);
        StoredWaters[slot].analysis.sampleNumber = static_cast<std::int16_t>(50 + slot);
        StoredWaters[slot].analysis.sampleDate = 1000 + slot;
        std::snprintf(StoredWaters[slot].texts.line[4], sizeof StoredWaters[slot].texts.line[4],
                      "comments %d", slot);
    }
    Fill(BaseAnalysis, 20);
    Fill(WorkingAnalysis.values, 21);
    LoadWorkingRecord(WaterSlot::WaterOne);
    ExpectSplit(WorkingAnalysis.values, 0, 0, 11);
    EXPECT_EQ(WorkingAnalysis.sampleNumber, 51);
    const std::int32_t sampleDate = WorkingAnalysis.sampleDate; // packed: read by value
    EXPECT_EQ(sampleDate, 1001);
    EXPECT_STREQ(WorkingSampleTexts.line[4], "comments 1");
    ExpectSplit(BaseAnalysis, 0, 0, 20); // the base water is not touched
}

// The same double fill of base and working values as LoadWorkingCopy, but from values handed in
// rather than from a stored slot.
TEST(WaterSteps, LoadWorkingWaterTakesTheValuesGiven) {
    AnalysisValues water;
    Fill(water, 8);
    Fill(BaseAnalysis, 20);
    Fill(WorkingAnalysis.values, 21);
    LoadWorkingWater(water);
    ExpectSplit(BaseAnalysis, 0, 0, 8);
    ExpectSplit(WorkingAnalysis.values, 0, 0, 8);
}

TEST(WaterSteps, StoreWorkingCopyFillsOnlyTheSlotsValues) {
    for (int slot = 0; slot < 3; ++slot) {
        Fill(StoredWaters[slot].analysis.values, 10 + slot);
        StoredWaters[slot].analysis.sampleNumber = static_cast<std::int16_t>(50 + slot);
    }
    Fill(WorkingAnalysis.values, 30);
    // The base gets a seed of its own, so a store that read the base instead of the working values
    // would give 31 and fail.
    Fill(BaseAnalysis, 31);
    WorkingAnalysis.sampleNumber = 99;
    StoreWorkingCopy(WaterSlot::WaterOne);
    ExpectSplit(StoredWaters[WaterSlot::WaterOne].analysis.values, 0, 0, 30);
    // The stored head is kept: the number stays 51 and does not become the working analysis's 99.
    EXPECT_EQ(StoredWaters[WaterSlot::WaterOne].analysis.sampleNumber, 51);
    ExpectSplit(StoredWaters[WaterSlot::Source].analysis.values, 0, 0, 10);
    ExpectSplit(StoredWaters[WaterSlot::WaterTwo].analysis.values, 0, 0, 12);
}

// The two carbonate run flags for each choice and each alkalinity form of the unit settings; every
// other slot of the working analysis stays as it was.
TEST(WaterSteps, SetCarbonateFlagsSetsTheFormAndTheCorrectedFlag) {
    // AsEntered takes the settings' form and sets the corrected flag only if that form is
    // Corrected. SettingsForm takes the same form but leaves the flag 0, even for Corrected.
    // SettingsFormCorrected also takes it and sets the flag to 1. Corrected ignores the settings:
    // with FrenchDegrees it still gives form 3 and flag 1.
    struct Case {
        CarbonateFlags flags;
        std::int16_t settingsForm;
        float form, corrected;
    };
    const Case cases[] = {
        {CarbonateFlags::AsEntered, AlkForm::AsCaCO3, 1, 0},
        {CarbonateFlags::AsEntered, AlkForm::BicarbonateCarbonate, 2, 0},
        {CarbonateFlags::AsEntered, AlkForm::Corrected, 3, 1},
        {CarbonateFlags::AsEntered, AlkForm::GermanDegrees, 7, 0},
        {CarbonateFlags::SettingsForm, AlkForm::AsCaCO3, 1, 0},
        {CarbonateFlags::SettingsForm, AlkForm::Corrected, 3, 0},
        {CarbonateFlags::SettingsForm, AlkForm::Epm, 5, 0},
        {CarbonateFlags::SettingsFormCorrected, AlkForm::AsCaCO3, 1, 1},
        {CarbonateFlags::SettingsFormCorrected, AlkForm::Corrected, 3, 1},
        {CarbonateFlags::SettingsFormCorrected, AlkForm::MlN30Acid, 4, 1},
        {CarbonateFlags::Corrected, AlkForm::AsCaCO3, 3, 1},
        {CarbonateFlags::Corrected, AlkForm::FrenchDegrees, 3, 1},
    };
    // The loop overwrites this global setting, so it is saved here and put back at the end. The
    // checks inside are all EXPECT, which do not leave the test early, so a failed check still
    // reaches the restore.
    const std::int16_t keptForm = UnitSettings.alkalinityForm;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "choice " << static_cast<int>(c.flags)
                                        << ", settings form " << c.settingsForm);
        UnitSettings.alkalinityForm = c.settingsForm;
        // Refilled for every row: the flags of the row before are overwritten with 900 plus the
        // slot number, so a call that set nothing would be noticed.
        Fill(WorkingAnalysis.values, 9);
        Fill(BaseAnalysis, 10);
        SetCarbonateFlags(c.flags);
        EXPECT_EQ(WorkingAnalysis.values[IonSlot::RunAlkalinityForm], c.form);
        EXPECT_EQ(WorkingAnalysis.values[IonSlot::RunCorrectedCarbonate], c.corrected);
        for (int i = 0; i < IonSlot::Count; ++i) {
            if (i != IonSlot::RunAlkalinityForm && i != IonSlot::RunCorrectedCarbonate) {
                EXPECT_EQ(WorkingAnalysis.values[i], Value(9, i)) << "slot " << i;
            }
        }
        ExpectSplit(BaseAnalysis, 0, 0, 10);
        // The choice affects the run flags alone. Even when Corrected forces form 3, the form in
        // the unit settings must stay what it was.
        EXPECT_EQ(UnitSettings.alkalinityForm, c.settingsForm);
    }
    UnitSettings.alkalinityForm = keptForm;
}

} // namespace
