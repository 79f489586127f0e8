// The engine over a few hundred varied waters in one session, pinned by digests recorded from the
// engine before its speed work (recorded again each time the C.C.P.P. search's inputs changed,
// when H2CO3 came to follow the HCO3- of every speciation iteration, and when a typed water came
// to be read at its own temperature with its hydrogen ions counted in its alkalinity, when a
// saturation pH search that runs out of iterations came to give its last estimate where that has
// settled, when a carbonate balance whose target is 0 came to close on a floor, and when a
// saturation pH search whose estimates pass the pH without carbonate alkalinity or run out short
// of a root came to close on the saturation equation's root, which moved waters 81, 168, 236, 243,
// 250, 295, 325, 341 and 342 from the marks to their saturation pH, and when the C.C.P.P. came to
// be shown per litre, as its D.I.C. is, which moved it alone, by the litre's water in kg): any
// change to any bit it leaves, for any of them, fails here.
#include "engine_grid_digest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kBlock = 40; // waters per digest
const std::uint64_t kRecorded[] = {
    0xceb6e94fa2fd6f68ull, 0xb19fb8d0d9965be4ull, 0x0e9abb98d64f1cbcull, 0x4d0611f50b828265ull,
    0xcc8810fa7a2f6fbcull, 0xef066f8644401584ull, 0xd4553904185cc45bull, 0x432aeacb496bb2d9ull,
    0xbde4f11358b7051dull, 0x370cf39131decefbull,
};

TEST(EngineGridDigest, EveryWaterLeavesTheBitsRecordedBeforeTheSpeedWork) {
    const std::vector<std::uint64_t> digests = grid_digest::BlockDigests(kBlock);
    ASSERT_EQ(digests.size(), std::size(kRecorded));
    for (std::size_t i = 0; i < digests.size(); ++i)
        EXPECT_EQ(digests[i], kRecorded[i])
            << "waters " << i * kBlock << " to " << (i + 1) * kBlock - 1;
}

TEST(EngineGridDigest, TheGridReachesEveryFormAndTheMinorIons) {
    // The digest means something only if the waters vary: every alkalinity form, both
    // conservation modes, blend runs, the three temperature units and the minor ions occur.
    const std::vector<grid_digest::GridWater> waters = grid_digest::Waters();
    int forms[8] = {};
    int modes = 0, blends = 0, fahrenheit = 0, kelvin = 0, ppm = 0, zinc = 0, iron = 0;
    for (const grid_digest::GridWater& w : waters) {
        ++forms[w.form];
        modes += w.mode == 1;
        blends += w.blend == 1;
        fahrenheit += w.temperatureUnit == 0;
        kelvin += w.temperatureUnit == 2;
        ppm += w.basis == BasisPpm;
        zinc += w.values[IonSlot::Zinc] > 0;
        iron += w.values[IonSlot::Iron] > 0;
    }
    for (int form = 1; form <= 7; ++form)
        EXPECT_GT(forms[form], 20) << "form " << form;
    EXPECT_GT(modes, 10);
    EXPECT_GT(blends, 10);
    EXPECT_GT(fahrenheit, 10);
    EXPECT_GT(kelvin, 10);
    EXPECT_GT(ppm, 10);
    EXPECT_GT(zinc, 50);
    EXPECT_GT(iron, 50);
}

} // namespace
