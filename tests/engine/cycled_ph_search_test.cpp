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
        const SearchResult r = SearchCycledPhTarget(startPh, c.target, c.start);
        EXPECT_EQ(r.end, SearchEnd::Converged);
        const double expected = std::pow(10.0, (c.target - 4.5) / 1.43);
        EXPECT_NEAR(r.x, expected, expected * 0.002); // 0.001 pH is 0.16 % of x
        EXPECT_LE(std::fabs(r.fx), 0.001);
        EXPECT_NEAR(r.fx, 1.43 * std::log10(r.x) + 4.5 - c.target, 1e-5);
        PhPredictionMethodSource = nullptr;
    }
}

TEST(SearchCycledPhTarget, StartAtTheTargetAndUnreachableTargets) {
    prep::ResetEngineGlobals();
    const std::int16_t code = 3; // source relation pH = s0 + 1.43 log10 x
    PhPredictionMethodSource = &code;
    PhAlkRelation[3] = 1.43f;
    const SearchResult atStart = SearchCycledPhTarget(7.5f, 7.5005f, 80.0f);
    EXPECT_EQ(atStart.end, SearchEnd::Converged);
    EXPECT_EQ(atStart.evaluations, 0);
    EXPECT_EQ(atStart.x, 80.0);

    // With s0 = 20 even 1e-5 mg/L gives pH 12.85: a target of 8 cannot be reached.
    PhAlkRelation[0] = 20.0f;
    const SearchResult never = SearchCycledPhTarget(14.0f, 8.0f, 80.0f);
    EXPECT_EQ(never.end, SearchEnd::NoRoot);
    EXPECT_EQ(never.x, 0.0);
    EXPECT_NEAR(never.fx, 20.0 + 1.43 * std::log10(1e-5) - 8.0, 1e-4);

    // A target whose alkalinity lies beyond a float: the curve gives no pH there and the search
    // runs to its limit; the alkalinity it tried last is no alkalinity of the target.
    PhAlkRelation[0] = 4.5f;
    const SearchResult limit = SearchCycledPhTarget(7.0f, 80.0f, 80.0f);
    EXPECT_EQ(limit.end, SearchEnd::StepLimit);
    EXPECT_FALSE(SearchGaveValue(limit.end));
    EXPECT_EQ(limit.evaluations, 1001);
    EXPECT_GT(std::fabs(limit.fx), 0.001);
    PhPredictionMethodSource = nullptr;
}

} // namespace
