// The rows shared by the printed blend and profile indicator reports.
#include "printing/indicator_report_rows.h"

#include "engine/minerals.h"
#include "engine/results.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Scans kMineralTable in order and returns a pointer to the first row that holds the slot, so no
// copy is made. A slot that no mineral owns gives null, which the caller must check before it
// reads the row.
const MineralRow* MineralWithSaturationSlot(int slot) {
    for (const MineralRow& r : kMineralTable)
        if (r.saturationSlot == slot)
            return &r;
    return nullptr;
}

// Each saturation row and the momentary excess row at its position belong to one mineral, which
// appears once; the row's selection entries are the mineral's own, except zinc pyrophosphate's,
// which the zinc phosphate entries govern.
TEST(IndicatorReportRows, MineralRowsPairEachMineralsSlotsAndEntries) {
    for (SolubilitySpelling spelling : {SolubilitySpelling::Blend, SolubilitySpelling::Profile}) {
        const auto saturation = IndicatorReportRows(IndicatorReportSection::Saturation, spelling);
        const auto excess = IndicatorReportRows(IndicatorReportSection::Excess, spelling);
        // The size checks are fatal because the loop reads both lists with one index and the
        // checks after it read row 9 directly.
        ASSERT_EQ(saturation.size(), 17u);
        ASSERT_EQ(excess.size(), saturation.size());
        std::set<int> seen;
        for (std::size_t i = 0; i < saturation.size(); ++i) {
            SCOPED_TRACE(saturation[i].label);
            const MineralRow* m = MineralWithSaturationSlot(saturation[i].slot);
            ASSERT_NE(m, nullptr);
            // insert reports false in second when the slot is already in the set, so a mineral
            // listed twice fails at its second row.
            EXPECT_TRUE(seen.insert(saturation[i].slot).second);
            EXPECT_EQ(excess[i].slot, m->excessSlot);
            // Only the selection entries are redirected; the slots above are still compared with
            // the mineral's own row.
            const Mineral selectedBy =
                m->mineral == Mineral::ZincPyrophosphate ? Mineral::ZincPhosphate : m->mineral;
            EXPECT_EQ(saturation[i].flag, MineralRowOf(selectedBy).saturationFlag);
            EXPECT_EQ(excess[i].flag, MineralRowOf(selectedBy).excessFlag);
        }
        // The loop accepts any order as long as both lists share it. These fixed positions pin the
        // first, last and tenth rows, and the literals 41 and 42 hold even if the table's flags
        // change.
        EXPECT_EQ(saturation.front().slot, ResultSlot::CalciteSat);
        EXPECT_EQ(saturation.back().slot, ResultSlot::StrengiteSat);
        EXPECT_EQ(std::string(saturation[9].label), "Zinc pyrophosphate ");
        EXPECT_EQ(saturation[9].flag, 41);
        EXPECT_EQ(excess[9].flag, 42);
    }
}

// The two reports share every row but the spelling of the two phosphate solubilities.
TEST(IndicatorReportRows, ReportsDifferOnlyInThePhosphateSolubilitySpelling) {
    for (IndicatorReportSection section :
         {IndicatorReportSection::Saturation, IndicatorReportSection::SimpleIndices,
          IndicatorReportSection::FreeIons, IndicatorReportSection::Properties,
          IndicatorReportSection::Excess}) {
        const auto blend = IndicatorReportRows(section, SolubilitySpelling::Blend);
        const auto profile = IndicatorReportRows(section, SolubilitySpelling::Profile);
        ASSERT_EQ(blend.size(), profile.size());
        // An empty section would skip the loop below and pass without comparing anything.
        ASSERT_FALSE(blend.empty());
        for (std::size_t i = 0; i < blend.size(); ++i) {
            EXPECT_EQ(blend[i].slot, profile[i].slot);
            EXPECT_EQ(blend[i].flag, profile[i].flag);
            // The exemption needs both the section and the slot, so a label in any other section
            // must match even if its row uses one of these slots.
            const bool phosphate = section == IndicatorReportSection::Properties &&
                                   (blend[i].slot == ResultSlot::PyrophosphateSolubility ||
                                    blend[i].slot == ResultSlot::OrthophosphateSolubility);
            if (!phosphate) {
                EXPECT_EQ(std::string(blend[i].label), profile[i].label);
            }
        }
    }
    const auto blend =
        IndicatorReportRows(IndicatorReportSection::Properties, SolubilitySpelling::Blend);
    const auto profile =
        IndicatorReportRows(IndicatorReportSection::Properties, SolubilitySpelling::Profile);
    // The loop leaves these labels unchecked, so both spellings are pinned here: rows 3 and 4
    // carry the underscore for Blend and none for Profile.
    EXPECT_EQ(std::string(blend[3].label), "PPO_4 Solubility(mg/L)");
    EXPECT_EQ(std::string(profile[3].label), "PPO4 Solubility(mg/L)");
    EXPECT_EQ(std::string(blend[4].label), "PO_4 Solubility(mg/L)");
    EXPECT_EQ(std::string(profile[4].label), "PO4 Solubility(mg/L)");
}

} // namespace
