// Start-up defaults: unit choices brought into range, values by temperature unit, fixed lists and
// residence times, the acid and alkali choices of UNIT.CNF kept, today's date code.
#include "state/startup_defaults.h"

#include "engine/analysis.h"
#include "engine/units.h"
#include "state/graph_settings.h"
#include "state/mix_records.h"
#include "state/product_slots.h"
#include "state/scenario_records.h"

#include <gtest/gtest.h>

namespace {

class StartupDefaultsTest : public ::testing::Test {
protected:
    // ApplyStartupDefaults reads the unit choices and corrects them in place, so a choice left by
    // another test would change which values it picks.
    void SetUp() override { ResetUnitSettings(); }
};

// An unknown unit is first replaced by 0 and the values are then those of the replacement: 7 ends
// as unit 0 with the profile range 70 to 130, the same as the Fahrenheit row.
TEST_F(StartupDefaultsTest, ValuesFollowTheTemperatureUnit) {
    struct Case {
        const char* name;
        std::int16_t unit;
        std::int16_t unitAfter;
        float profileLow, profileHigh, profileEval;
        float cycledEval;
        float cold, holding, leaks, evaporation;
    };
    // Start-up tables of the configuration loader, column by column.
    const Case cases[] = {
        {"Fahrenheit", 0, 0, 70, 130, 110, 122, 70, 100000, 5.0f, 1.0f},
        {"Celsius", 1, 1, 21, 54, 43, 50, 20, 1000, 0.01f, 1.8f},
        {"Kelvin", 2, 2, 294, 327, 320, 323, 293, 1000, 0.01f, 1.8f},
        {"out of range becomes Fahrenheit", 7, 0, 70, 130, 110, 122, 70, 100000, 5.0f, 1.0f},
        {"negative becomes Fahrenheit", -1, 0, 70, 130, 110, 122, 70, 100000, 5.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UnitSettings.choices[UnitField::Temperature] = c.unit;
        ApplyStartupDefaults();
        EXPECT_EQ(UnitSettings.choices[UnitField::Temperature], c.unitAfter);
        EXPECT_EQ(ProfileRanges.Temperature.Low, c.profileLow);
        EXPECT_EQ(ProfileRanges.Temperature.High, c.profileHigh);
        EXPECT_EQ(ProfileRanges.Temperature.Evaluation, c.profileEval);
        // The blend shares the profile's evaluation temperature, while the cycled water has its
        // own: 110 against 122 in Fahrenheit, 43 against 50 in Celsius.
        EXPECT_EQ(BlendRanges.Temperature.Evaluation, c.profileEval);
        EXPECT_EQ(CycledRanges.Temperature.Evaluation, c.cycledEval);
        EXPECT_EQ(SystemSpec.ColdTemperature, c.cold);
        EXPECT_EQ(SystemSpec.HoldingCapacity, c.holding);
        EXPECT_EQ(SystemSpec.Leaks, c.leaks);
        EXPECT_EQ(SystemSpec.EvaporationPercentPer10Degrees, c.evaporation);
        // The residence time is outside the table because it is the same for every temperature
        // unit.
        EXPECT_EQ(SystemSpec.ResidenceTime, 86400.0f);
    }
}

TEST_F(StartupDefaultsTest, DateOrderOutsideZeroAndOneBecomesOne) {
    // Pairs of the choice set and the choice expected. The fallback is 1 here, unlike the
    // temperature unit, whose fallback is 0.
    const std::int16_t cases[][2] = {{0, 0}, {1, 1}, {2, 1}, {-3, 1}};
    for (const auto& c : cases) {
        UnitSettings.choices[UnitField::DateOrder] = c[0];
        ApplyStartupDefaults();
        EXPECT_EQ(UnitSettings.choices[UnitField::DateOrder], c[1]) << c[0];
    }
}

TEST_F(StartupDefaultsTest, FixedRecordsTakeTheirStartValues) {
    PhControlMode = 3;
    PhPredictionMethod = 0;
    // Each block is one mix source's five residence times, taken by reference so that the write
    // reaches the store. The 7.0 must be gone after the defaults; the last loop expects 180 in its
    // place.
    for (float(&block)[5] : MixSourceStore.residence)
        block[0] = 7.0f;
    ApplyStartupDefaults();
    EXPECT_EQ(PhControlMode, 0);
    EXPECT_EQ(PhPredictionMethod, 3);
    EXPECT_EQ(TargetSettings.PhTarget, 7.0f);
    EXPECT_EQ(TargetSettings.DicTarget, 20.0f);
    EXPECT_EQ(TargetSettings.IndexTarget, 0.2f);
    EXPECT_EQ(TargetSettings.IndexKind, 0);
    EXPECT_EQ(CycleRange.Start, 1.0f);
    EXPECT_EQ(CycleRange.Final, 4.0f);
    EXPECT_EQ(CycleRange.Step, 0.5f);
    EXPECT_EQ(ProfileRanges.Ph.Low, 7.0f);
    EXPECT_EQ(ProfileRanges.Ph.High, 8.6f);
    EXPECT_EQ(ProfileRanges.Ph.Evaluation, 7.8f);
    // This step is the quotient 100 / 6 in single precision. The lists below use the constant
    // 16.66666 instead, a slightly different float, so neither can stand in for the other in an
    // exact comparison.
    EXPECT_EQ(BlendSettings.StepPercent, 100.0f / 6);
    EXPECT_EQ(BlendRanges.PercentWaterOne.Evaluation, 50.0f);
    EXPECT_EQ(CycledRanges.ConcentrationRatio.Evaluation, 3.0f);
    EXPECT_EQ(BlendModelTime, 180.0f);
    // Each blend point 16.66666 above the one before, accumulated in single precision.
    float expected = 0.0f;
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(BlendPointPercents[i], expected) << i;
        EXPECT_EQ(BlendPagePercents[i], expected) << i;
        // The sum is built by repeated addition because the comparison is exact: i * 16.66666f
        // rounds once and could differ in the last bit. The ten entries run past 100 percent, the
        // last being close to 150.
        expected += 16.66666f;
    }
    EXPECT_EQ(GraphSlots[0], 0);
    EXPECT_EQ(GraphSlots[3], -1);
    EXPECT_EQ(GraphChoice.Count, 1);
    // A position in the list is not its code: position 8 holds 64, while position 48 happens to
    // hold 48.
    EXPECT_EQ(GraphChoiceCodes[8], 64);
    EXPECT_EQ(GraphChoiceCodes[48], 48);
    EXPECT_EQ(ParameterListCodes[33], 50);
    EXPECT_EQ(ParameterPickerCodes[52], 401);
    EXPECT_EQ(ParameterPickerCodes[63], 60);
    EXPECT_STREQ(BrowsePathSpec, "\\ZEPO\\*.sim");
    // The start-up product is a different empty state from the one ResetProductRecordSet gives:
    // kind -1 and "No File" here, 99 and "*.PRD" there.
    EXPECT_EQ(WorkingProduct.record.kind, -1);
    EXPECT_STREQ(WorkingProduct.record.fileName, "No File");
    EXPECT_STREQ(WorkingProduct.record.description, "No Function");
    EXPECT_STREQ(WorkingProduct.record.components[0].name, "None");
    for (const StoredWater& water : StoredWaters)
        EXPECT_EQ(water.residenceTime, 180.0f);
    for (int s = 0; s < MixSources; ++s)
        EXPECT_EQ(MixSourceStore.residence[s][0], 180.0f) << "mix source " << s;
}

// The two choices are set by hand, as if already read from the file. Since the defaults leave them
// alone, they can be applied after the file is read without losing the user's choice.
TEST_F(StartupDefaultsTest, AcidAndAlkaliChoicesFromTheUnitsFileAreKept) {
    UnitSettings.acidChoice = 2;
    UnitSettings.alkaliChoice = 5;
    ApplyStartupDefaults();
    EXPECT_EQ(UnitSettings.acidChoice, 2);
    EXPECT_EQ(UnitSettings.alkaliChoice, 5);
}

// The code is (year - 1900) * 10000 + month * 100 + day: 14 December 2026 gives 126 * 10000 + 1214
// = 1261214. Year 0 counts as 2000, so 4 March gives 100 * 10000 + 304 = 1000304.
TEST(TodayDate, DateCodeCountsYearsFrom1900AndYearZeroAs2000) {
    EXPECT_EQ(DateCodeOf(2026, 12, 14), 1261214);
    EXPECT_EQ(DateCodeOf(1999, 1, 31), 990131);
    EXPECT_EQ(DateCodeOf(0, 3, 4), 1000304);
    TodayDateCode();
    // The result depends on the clock, so only a lower bound is checked: 1 January 2000 is already
    // 1000101.
    EXPECT_GT(TodayDate, 1000000);
}

} // namespace
