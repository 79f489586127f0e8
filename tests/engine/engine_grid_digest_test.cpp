// The engine over a few hundred varied waters in one session, pinned by digests recorded from the
// engine before its speed work (recorded again when the C.C.P.P. search came to take the water's
// own inputs, its only change): any change to any bit it leaves, for any of them, fails here.
#include "engine_grid_digest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kBlock = 40; // waters per digest
const std::uint64_t kRecorded[] = {
    0x28ec241016bf16b7ull, 0x7559eef48f8b7b0eull, 0x30c2e021ab4d1021ull, 0x7770d1c1ddff75c5ull,
    0x302bdc99f5ded19eull, 0xa0df156af660310eull, 0x3197a396f9a4f92eull, 0xc731f3722e1cc512ull,
    0x2b9597ce1faa1facull, 0xb60258c47b41d986ull,
};

TEST(EngineGridDigest, EveryWaterLeavesTheBitsRecordedBeforeTheSpeedWork) {
    const std::vector<std::uint64_t> digests = grid_digest::BlockDigests(kBlock);
    ASSERT_EQ(digests.size(), std::size(kRecorded));
    for (std::size_t i = 0; i < digests.size(); ++i)
        EXPECT_EQ(digests[i], kRecorded[i]) << "waters " << i * kBlock << " to "
                                            << (i + 1) * kBlock - 1;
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
