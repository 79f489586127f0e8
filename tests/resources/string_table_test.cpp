// The string table: class names by id, the title, and a tool tip for every toolbar command.
#include "resources/string_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Looks strings up by id in the resource table, checking exact texts for some ids and mere
// presence for the toolbar commands. Ids without an entry must give a null pointer, whether zero,
// in a gap or far beyond the table.
TEST(StringTable, ClassNamesAndTitleStandAtTheirIds) {
    const struct {
        unsigned id;
        const char* text;
    } cases[] = {{170, "GorvexClass"},          {171, "Keldor"}, {172, "DisplayMUValues"},
                 {174, "DisplayCycledValues"},  {183, "HELP"},   {184, "ProgressBar"},
                 {191, "DisplayOTWaterOnePage"}};
    for (const auto& c : cases)
        EXPECT_STREQ(FindStringResource(c.id), c.text) << c.id;
    EXPECT_EQ(FindStringResource(185), nullptr);
    EXPECT_EQ(FindStringResource(0), nullptr);
    EXPECT_EQ(FindStringResource(100000), nullptr);
}

TEST(StringTable, EveryToolbarCommandHasATooltip) {
    const unsigned commands[] = {221, 222, 223, 224, 225, 226, 11,  280, 288, 281, 232, 235,
                                 559, 256, 251, 252, 253, 254, 255, 257, 258, 259, 497};
    for (unsigned id : commands) {
        const char* text = FindStringResource(id);
        // Must stop the test on null, because building a std::string from a null pointer is
        // undefined behaviour.
        ASSERT_NE(text, nullptr) << id;
        EXPECT_FALSE(std::string(text).empty()) << id;
    }
    EXPECT_STREQ(FindStringResource(281), "Choose Metallurgy for corrosion rate pprediction.");
}

} // namespace
