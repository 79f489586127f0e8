// A column of a page, a point of a graph: a water loaded into the working records for the
// analysis clipboard.
#include "state/water_steps.h"

#include "engine/analysis.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(LoadColumnAnalysis, TakesTheColumnsWaterResultsAndDescription) {
    float water[IonSlot::Count];
    for (int i = 0; i < IonSlot::Count; ++i)
        water[i] = 0.5f + static_cast<float>(i);
    ResultVector results{};
    results[0] = 3.25f;
    results[27] = 41.0f;
    std::memset(WorkingSampleTexts.line[4], 'x', sizeof WorkingSampleTexts.line[4]);
    std::memset(WorkingSampleTexts.line[3], 'y', sizeof WorkingSampleTexts.line[3]);

    LoadColumnAnalysis(water, results, "Analysis at pH 7.00");

    for (int i = 0; i < IonSlot::Count; ++i)
        EXPECT_EQ(WorkingAnalysis.values[i], water[i]) << i;
    EXPECT_EQ(EngineResults[0], 3.25f);
    EXPECT_EQ(EngineResults[27], 41.0f);
    EXPECT_STREQ(WorkingSampleTexts.line[4], "Analysis at pH 7.00");
    // The rest of the line is cleared, the other lines are left as they were.
    for (std::size_t i = 19; i < sizeof WorkingSampleTexts.line[4]; ++i)
        EXPECT_EQ(WorkingSampleTexts.line[4][i], '\0') << i;
    EXPECT_EQ(WorkingSampleTexts.line[3][0], 'y');
}

TEST(LoadColumnAnalysis, CutsTheDescriptionAtTwentyOneCharacters) {
    const float water[IonSlot::Count] = {};
    const struct {
        std::string description, kept;
    } cases[] = {
        {"", ""},
        {"Analysis at 50.00 %", "Analysis at 50.00 %"},
        {"123456789012345678901", "123456789012345678901"},
        {"1234567890123456789012", "123456789012345678901"},
        {"Analysis at 100.00000 % and more", "Analysis at 100.00000"},
    };
    for (const auto& c : cases) {
        std::memset(WorkingSampleTexts.line[4], 'x', sizeof WorkingSampleTexts.line[4]);
        LoadColumnAnalysis(water, ResultVector{}, c.description);
        EXPECT_EQ(std::string(WorkingSampleTexts.line[4]), c.kept) << c.description;
    }
}

} // namespace
