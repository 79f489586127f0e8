// Definitions of the driver and input records the engine reads (engine/engine_inputs.h).
#include "engine/engine_inputs.h"
#include "engine/start_values.h"

// Gives the driver-written inputs their storage, zero or null until set, and reads both prediction
// methods through pointers at each call, so a changed scenario value counts without pointing
// again.
std::int16_t BlendMixingRun;
float SavedCarbonicAcid;
AlkPhCurveRecord AlkPhCurve;
const std::int16_t* BlendPhMethodSource;
float BaseWaterCopy[64];
const std::int16_t* PhPredictionMethodSource;
const StartValues kStartValues(RecordGroup::Engine, BlendMixingRun, SavedCarbonicAcid, AlkPhCurve,
                               BlendPhMethodSource, BaseWaterCopy, PhPredictionMethodSource);

std::int16_t PhPredictionCode() {
    // Only a null pointer yields 3; a stored 0 is returned as 0.
    return PhPredictionMethodSource != nullptr ? *PhPredictionMethodSource : 3;
}

std::int16_t BlendPhMethod() {
    return BlendPhMethodSource != nullptr ? *BlendPhMethodSource : 0;
}
