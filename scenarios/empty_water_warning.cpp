// WarnWhenWaterEmpty: the empty-water box, once per driver run.
#include "scenarios/empty_water_warning.h"

#include "engine/analysis.h"
#include "engine/start_values.h"
#include "platform/message_box.h"
#include "state/app_state.h"

namespace {

bool EmptyWaterWarned = false;

const StartValues kStartValues(RecordGroup::Program, EmptyWaterWarned);

} // namespace

void WarnWhenWaterEmpty() {
    // The water's own values: the run flags of slots 22 to 24 are set before the test.
    const float* const w = WorkingAnalysis.values;
    float sum = 0;
    for (int i = 1; i < IonSlot::Count; ++i)
        if (i < IonSlot::RunBasis || i > IonSlot::RunAlkalinityForm)
            sum += w[i];
    if (sum != 0 || EmptyWaterWarned)
        return;
    EmptyWaterWarned = true;
    MessageBoxA(MainWindow,
                "You must input water chemistry before performing calculations! You cannot "
                "profile DI water in Keldor.",
                "WARNING", MB_OK | MB_ICONINFORMATION);
}

void RearmEmptyWaterWarning() {
    EmptyWaterWarned = false;
}
