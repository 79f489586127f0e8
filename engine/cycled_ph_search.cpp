// SearchCycledPhTarget: the alkalinity at which the pH prediction curve of the scenario reaches
// a target pH, by a stepping search from a start value (at most 1000 curve evaluations).
#include "engine/carbonate_helpers.h"

#include "engine/ph_prediction.h"

#include <cmath>

namespace {

constexpr float kPhTolerance = 0.001f;
constexpr int kMaxEvaluations = 1000;

// The curve at x; a code without a curve leaves the pH it is given.
float CurveAt(float x, float ph) {
    CycledWaterPh(&ph, x);
    return ph;
}

} // namespace

SearchResult SearchCycledPhTarget(float ph, float target, float x0) {
    float x = x0;
    float step = 0.25f * x0;
    if (std::fabs(ph - target) < kPhTolerance)
        return {x, ph - target, SearchEnd::Converged, 0};
    // Even the smallest alkalinity lies above the target: no alkalinity reaches it.
    const float smallest = CurveAt(1e-5f, ph);
    if (smallest > target)
        return {0.0, smallest - target, SearchEnd::NoRoot, 1};
    float direction = ph > target ? -1.0f : 1.0f;
    float previous = ph;
    for (int evaluations = 1; evaluations <= kMaxEvaluations; ++evaluations) {
        x += direction * step;
        if (x <= 0) {
            x -= direction * step;
            x /= 2;
        }
        ph = CurveAt(x, ph);
        if (std::fabs(ph - target) <= kPhTolerance)
            return {x, ph - target, SearchEnd::Converged, evaluations + 1};
        // Past the target (or at no alkalinity): turn back with half the step.
        const bool crossed =
            (previous > target && target > ph) || (previous < target && target < ph);
        if (x <= 0 || crossed) {
            step /= 2;
            direction = -direction;
        }
        previous = ph;
    }
    return {x, ph - target, SearchEnd::StepLimit, kMaxEvaluations + 1};
}
