// SearchCycledPhTarget over the default curve and the source relation.
#include "engine/carbonate_helpers.h"

#include "preparation_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The default curve 1.43 log10 x + 4.5, inverted by hand: x = 10^((pH - 4.5) / 1.43).
TEST(SearchCycledPhTarget, FindsTheAlkalinityOfTheTargetPh) {
    struct Case {
        float start; // alkalinity x0
        float target;
    };
    const Case cases[] = {{50, 7.36f}, {400, 7.36f}, {20, 8.2f}, {300, 6.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " to pH " << c.target);
        prep::ResetEngineGlobals();
        const std::int16_t code = 0;
        PhPredictionMethodSource = &code;
        const float startPh = static_cast<float>(1.43 * std::log10(c.start) + 4.5);
        float x = -1.0f;
        EXPECT_EQ(SearchCycledPhTarget(startPh, c.target, c.start, &x), 0);
        const double expected = std::pow(10.0, (c.target - 4.5) / 1.43);
        EXPECT_NEAR(x, expected, expected * 0.002); // 0.001 pH is 0.16 % of x
        PhPredictionMethodSource = nullptr;
    }
}

TEST(SearchCycledPhTarget, StartAtTheTargetAndUnreachableTargets) {
    prep::ResetEngineGlobals();
    const std::int16_t code = 3; // source relation pH = s0 + 1.43 log10 x
    PhPredictionMethodSource = &code;
    PhAlkRelation[3] = 1.43f;
    float x = -1.0f;
    EXPECT_EQ(SearchCycledPhTarget(7.5f, 7.5005f, 80.0f, &x), 0);
    EXPECT_EQ(x, 80.0f);
    EXPECT_EQ(LastCycledPhSearch.end, CycledPhSearchEnd::AtStart);

    // With s0 = 20 even 1e-5 mg/L gives pH 12.85: a target of 8 cannot be reached.
    PhAlkRelation[0] = 20.0f;
    EXPECT_EQ(SearchCycledPhTarget(14.0f, 8.0f, 80.0f, &x), -1);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(LastCycledPhSearch.end, CycledPhSearchEnd::NeverReached);

    // A target whose alkalinity lies beyond a float: the curve gives no pH there and the search
    // runs to its limit; the alkalinity it tried last is not given as found.
    PhAlkRelation[0] = 4.5f;
    x = -1.0f;
    EXPECT_EQ(SearchCycledPhTarget(7.0f, 80.0f, 80.0f, &x), -1);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(LastCycledPhSearch.end, CycledPhSearchEnd::EvaluationLimit);
    EXPECT_EQ(LastCycledPhSearch.evaluations, 1001);
    PhPredictionMethodSource = nullptr;
}

} // namespace
