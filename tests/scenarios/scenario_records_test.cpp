// The scenario records the engine reads through its input pointers: after the start-up values
// the engine sees the scenario's pH prediction method and the blend's own method.
#include "scenarios/scenario_records.h"

#include "engine/engine_inputs.h"

#include <gtest/gtest.h>

namespace {

TEST(ScenarioRecords, EngineReadsTheBlendAndScenarioPredictionMethods) {
    BlendPhMethodSource = nullptr;
    PhPredictionMethodSource = nullptr;
    SetScenarioStartValues(1);

    for (std::int16_t method : {2, 4, 0}) {
        SCOPED_TRACE(method);
        BlendSettings.BlendPhPredictionMethod = method;
        EXPECT_EQ(BlendPhMethod(), method);
    }
    PhPredictionMethod = 1;
    EXPECT_EQ(PhPredictionCode(), 1);
    BlendSettings.BlendPhPredictionMethod = 5;
    EXPECT_EQ(PhPredictionCode(), 1) << "the two methods are separate records";
    EXPECT_EQ(BlendPhMethod(), 5);

    BlendSettings.BlendPhPredictionMethod = 0;
    SetScenarioStartValues(1);
}

} // namespace
