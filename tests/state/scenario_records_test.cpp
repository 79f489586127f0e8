// The scenario records the engine reads through its input pointers: after the start-up values
// the engine sees the scenario's pH prediction method and the blend's own method.
#include "state/scenario_records.h"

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

// Whatever a run left in them, the start values are pH control off, "Translate Source pH" and
// the targets pH 7.0 (both the control's aim and the target-pH calculation's), D.I.C. 20 mg/L as
// C and index 0.2 of the Langelier index.
TEST(ScenarioRecords, StartValuesOfPhControlPredictionAndTargets) {
    for (int unit : {0, 1, 2, 7}) {
        SCOPED_TRACE(unit);
        PhControlMode = 3;
        PhPredictionMethod = 1;
        TargetSettings = {9.1f, 8.2f, 55.0f, -1.5f, 2};
        SetScenarioStartValues(unit);
        EXPECT_EQ(PhControlMode, 0);
        EXPECT_EQ(PhPredictionMethod, 3);
        EXPECT_EQ(TargetSettings.PhTarget, 7.0f);
        EXPECT_EQ(TargetSettings.TargetPh, 7.0f);
        EXPECT_EQ(TargetSettings.DicTarget, 20.0f);
        EXPECT_EQ(TargetSettings.IndexTarget, 0.2f);
        EXPECT_EQ(TargetSettings.IndexKind, 0);
    }
    SetScenarioStartValues(1);
}

} // namespace
