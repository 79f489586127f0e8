// The report water and the water slot name the same waters: each conversion gives the other's
// value of every water, and the targets are the source water's.
#include "state/report_water.h"

#include "engine/analysis.h"

#include <gtest/gtest.h>

namespace {

struct Pair {
    int slot;
    int kind;
};

constexpr Pair kSame[] = {
    {WaterSlot::Source, ReportWaterKind::Source},
    {WaterSlot::WaterOne, ReportWaterKind::WaterOne},
    {WaterSlot::WaterTwo, ReportWaterKind::WaterTwo},
    {WaterSlot::Mixed, ReportWaterKind::MixedWater},
    {WaterSlot::MixSource, ReportWaterKind::MixSource},
};

TEST(ReportWaterOfSlot, EveryWaterSlotGivesItsReportWater) {
    for (const Pair& p : kSame) {
        EXPECT_EQ(ReportWaterOfSlot(p.slot), p.kind) << "slot " << p.slot;
        EXPECT_EQ(WaterSlotOfReportWater(p.kind), p.slot) << "kind " << p.kind;
    }
    EXPECT_EQ(ReportWaterOfSlot(4), 7);
    EXPECT_EQ(ReportWaterOfSlot(1), 4);
    EXPECT_EQ(WaterSlotOfReportWater(8), 5);
}

TEST(ReportWaterOfSlot, TargetsAndUnknownValuesAreTheSource) {
    for (int kind : {ReportWaterKind::AtPhTarget, ReportWaterKind::AtDicTarget,
                     ReportWaterKind::AtIndexTarget, 6, 9, -1})
        EXPECT_EQ(WaterSlotOfReportWater(kind), WaterSlot::Source) << "kind " << kind;
    for (int slot : {3, 6, -1})
        EXPECT_EQ(ReportWaterOfSlot(slot), ReportWaterKind::Source) << "slot " << slot;
}

} // namespace
