// The working analysis backup: a restore puts back the values, the base analysis, the texts and
// the results but not the working head; a nested save is refused and keeps the first copy; a
// restore without a held copy changes nothing.
#include "state/working_backup.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

void Fill(float value, const char* text) {
    for (int i = 0; i < IonSlot::Count; ++i) {
        WorkingAnalysis.values[i] = value + i;
        BaseAnalysis[i] = value - i;
    }
    for (int i = 0; i < ResultSlot::Count; ++i)
        EngineResults[i] = value * 2 + i;
    for (auto& line : WorkingSampleTexts.line) {
        std::memset(line, 0, sizeof line);
        std::strncpy(line, text, sizeof line - 1);
    }
}

void ExpectFilled(float value, const char* text) {
    for (int i = 0; i < IonSlot::Count; ++i) {
        EXPECT_FLOAT_EQ(WorkingAnalysis.values[i], value + i) << i;
        EXPECT_FLOAT_EQ(BaseAnalysis[i], value - i) << i;
    }
    for (int i = 0; i < ResultSlot::Count; ++i)
        EXPECT_FLOAT_EQ(EngineResults[i], value * 2 + i) << i;
    for (const auto& line : WorkingSampleTexts.line)
        EXPECT_STREQ(line, text);
}

TEST(WorkingBackup, RestorePutsBackEverythingButTheHead) {
    Fill(1.0f, "first water");
    WorkingAnalysis.sampleNumber = 17;
    ASSERT_TRUE(SaveWorkingAnalysis());
    EXPECT_TRUE(WorkingBackupHeld());
    Fill(500.0f, "other");
    WorkingAnalysis.sampleNumber = 99;
    ASSERT_TRUE(RestoreWorkingAnalysis());
    EXPECT_FALSE(WorkingBackupHeld());
    ExpectFilled(1.0f, "first water");
    EXPECT_EQ(WorkingAnalysis.sampleNumber, 99);
}

TEST(WorkingBackup, ANestedSaveIsRefusedAndTheFirstCopyKept) {
    Fill(1.0f, "entered");
    ASSERT_TRUE(SaveWorkingAnalysis());
    Fill(300.0f, "column");
    EXPECT_FALSE(SaveWorkingAnalysis());
    Fill(700.0f, "bar");
    ASSERT_TRUE(RestoreWorkingAnalysis());
    ExpectFilled(1.0f, "entered");
    // The released backup: a second restore changes nothing.
    Fill(9.0f, "later");
    EXPECT_FALSE(RestoreWorkingAnalysis());
    ExpectFilled(9.0f, "later");
}

} // namespace
