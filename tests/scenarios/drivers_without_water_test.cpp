// The drivers of the source water compute only an entered water. With the source water's state
// and base analysis still holding a water that is no longer entered (a new workspace keeps the
// former workspace's values and clears only its flags) or never was, each driver refuses at once:
// no box, no result, no flag, no engine record touched.
#include "target_fixture.h"

#include "scenarios/profiles.h"
#include "scenarios/water_grid.h"
#include "state/graph_settings.h"

#include <vector>

namespace {

// The bytes of the records the drivers compute into and of the engine records they borrow.
std::vector<unsigned char> DriverRecords() {
    std::vector<unsigned char> bytes;
    auto add = [&bytes](const auto& record) {
        const std::size_t at = bytes.size();
        bytes.resize(at + sizeof record);
        std::memcpy(bytes.data() + at, &record, sizeof record);
    };
    add(PhTargetResult);
    add(DicTargetResult);
    add(IndexTargetResult);
    add(TargetFeeds);
    add(ComputedFlags);
    add(PhProfile);
    add(TempProfile);
    add(SingleWaterGrid);
    add(WorkingAnalysis);
    add(BaseAnalysis);
    add(EngineResults);
    add(LastCarbonate);
    add(ConstantsBlock);
    return bytes;
}

class DriversWithoutWater : public TargetFixture {};

TEST_F(DriversWithoutWater, RefuseAWaterThatIsNotEntered) {
    struct Driver {
        const char* name;
        bool (*refused)(); // runs the driver: true when it refused
    };
    const Driver drivers[] = {
        {"pH target", [] { return CalcAtTargetPh() == -1; }},
        {"D.I.C. target", [] { return CalcAtTargetDic() == -1; }},
        {"index target", [] { return CalcAtTargetIndex() == -1; }},
        {"pH profile", [] { return !CalcPhProfile(nullptr); }},
        {"temperature profile", [] { return !CalcTempProfile(nullptr); }},
        {"single-water grid", [] { return !CalcWaterGrid(0, nullptr); }},
    };
    TargetSettings.TargetPh = 7.0f;
    TargetSettings.DicTarget = 20.0f;
    TargetSettings.IndexTarget = 0.0f;
    // Every driver computes the entered water.
    for (const Driver& d : drivers) {
        SCOPED_TRACE(d.name);
        EXPECT_FALSE(d.refused());
    }
    ASSERT_EQ(ComputedFlags.phTarget + ComputedFlags.dicTarget + ComputedFlags.indexTarget +
                  ComputedFlags.phProfile + ComputedFlags.tempProfile + ComputedFlags.waterGrid,
              6);
    // The water no longer entered, as New leaves it: its flags and the results' flags cleared,
    // its values still in the records.
    SourceEntered = 0;
    StoredWaters[WaterSlot::Source].entered = 0;
    ComputedFlags = {};
    for (const Driver& d : drivers) {
        SCOPED_TRACE(d.name);
        const std::vector<unsigned char> before = DriverRecords();
        EXPECT_TRUE(d.refused());
        EXPECT_TRUE(DriverRecords() == before) << "a record changed";
    }
    EXPECT_TRUE(TestingMessageBoxesShown().empty());
}

// Either flag marks the source water entered: the form's OK sets both, its Recalculate the
// source's own flag, a workspace read the flag it carries.
TEST_F(DriversWithoutWater, EitherEnteredFlagMarksTheSourceWater) {
    for (const auto& [source, stored] : {std::pair<int, int>{1, 0}, {0, 1}}) {
        SourceEntered = static_cast<std::int16_t>(source);
        StoredWaters[WaterSlot::Source].entered = static_cast<std::int16_t>(stored);
        ComputedFlags.phTarget = 0;
        TargetSettings.TargetPh = 7.0f;
        EXPECT_EQ(CalcAtTargetPh(), 0);
        EXPECT_EQ(ComputedFlags.phTarget, 1);
        EXPECT_FLOAT_EQ(PhTargetResult.water.values[IonSlot::Ph], 7.0f);
    }
}

} // namespace
