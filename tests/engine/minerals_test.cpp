/*
 * Checks the mineral table from two sides: its layout, and the saturation levels the engine stores
 * through it. The layout tests compare each row with a separate hand-written list of slots, then
 * check that slots and flags are unique and in range, and that the slot queries agree with the
 * rows. The last test computes saturation levels for a water holding the needed ions, stores the
 * results, and reads them back through the slots of the rows. That test works on shared engine
 * records, so computing has to come before storing and reading.
 */
#include "engine/minerals.h"

#include "full_pass_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

using fixture::MakeWater;
using fixture::Water;

// The slots each mineral's saturation level and momentary excess are written to, by name.
struct NamedSlots {
    Mineral mineral;
    int saturation;
    int excess;
};
// Written out apart from the table under test, so that a row with its two slots swapped, or with
// those of another mineral, fails against it.
constexpr NamedSlots kNamedSlots[] = {
    {Mineral::Calcite, ResultSlot::CalciteSat, ResultSlot::CalciteExcess},
    {Mineral::Aragonite, ResultSlot::AragoniteSat, ResultSlot::AragoniteExcess},
    {Mineral::Anhydrite, ResultSlot::AnhydriteSat, ResultSlot::AnhydriteExcess},
    {Mineral::Gypsum, ResultSlot::GypsumSat, ResultSlot::GypsumExcess},
    {Mineral::TricalciumPhosphate, ResultSlot::TricalciumPhosphateSat,
     ResultSlot::TricalciumPhosphateExcess},
    {Mineral::Hydroxyapatite, ResultSlot::HydroxyapatiteSat, ResultSlot::HydroxyapatiteExcess},
    {Mineral::Fluorite, ResultSlot::FluoriteSat, ResultSlot::FluoriteExcess},
    {Mineral::Silica, ResultSlot::SilicaSat, ResultSlot::SilicaExcess},
    {Mineral::Brucite, ResultSlot::BruciteSat, ResultSlot::BruciteExcess},
    {Mineral::MagnesiumSilicate, ResultSlot::MagnesiumSilicateSat,
     ResultSlot::MagnesiumSilicateExcess},
    {Mineral::FerricHydroxide, ResultSlot::FerricHydroxideSat, ResultSlot::FerricHydroxideExcess},
    {Mineral::Siderite, ResultSlot::SideriteSat, ResultSlot::SideriteExcess},
    {Mineral::Strengite, ResultSlot::StrengiteSat, ResultSlot::StrengiteExcess},
    {Mineral::CalciumOxalate, ResultSlot::CalciumOxalateSat, ResultSlot::CalciumOxalateExcess},
    {Mineral::CalciumPyrophosphate, ResultSlot::CalciumPyrophosphateSat,
     ResultSlot::CalciumPyrophosphateExcess},
    {Mineral::ZincHydroxide, ResultSlot::ZincHydroxideSat, ResultSlot::ZincHydroxideExcess},
    {Mineral::ZincCarbonate, ResultSlot::ZincCarbonateSat, ResultSlot::ZincCarbonateExcess},
    {Mineral::ZincPhosphate, ResultSlot::ZincPhosphateSat, ResultSlot::ZincPhosphateExcess},
    {Mineral::ZincPyrophosphate, ResultSlot::ZincPyrophosphateSat,
     ResultSlot::ZincPyrophosphateExcess},
};
// A mineral added to the table without a row here stops the build. The comparison covers the
// number of rows, which is 19.
static_assert(sizeof kNamedSlots / sizeof kNamedSlots[0] == kMineralCount);

TEST(MineralTable, EveryRowHoldsTheSlotsNamedForItsMineral) {
    for (const NamedSlots& n : kNamedSlots) {
        const MineralRow& r = MineralRowOf(n.mineral);
        SCOPED_TRACE(static_cast<int>(n.mineral));
        // The lookup must return the row of the mineral asked for; otherwise the two slot checks
        // below would compare against another mineral.
        EXPECT_EQ(r.mineral, n.mineral);
        EXPECT_EQ(r.saturationSlot, n.saturation);
        EXPECT_EQ(r.excessSlot, n.excess);
    }
}

TEST(MineralTable, SlotsAndFlagsAreDistinctAndInRange) {
    std::set<int> slots;
    std::set<int> flags;
    for (const MineralRow& r : kMineralTable) {
        SCOPED_TRACE(r.formula);
        EXPECT_GE(r.saturationSlot, 0);
        EXPECT_LT(r.saturationSlot, ResultSlot::Count);
        EXPECT_GE(r.excessSlot, 0);
        EXPECT_LT(r.excessSlot, ResultSlot::Count);
        // insert().second is false for a value already present. Saturation and excess slots share
        // one set, so one mineral's saturation slot may not be another's excess slot either.
        EXPECT_TRUE(slots.insert(r.saturationSlot).second);
        EXPECT_TRUE(slots.insert(r.excessSlot).second);
        // Only the lower bound of one flag and the upper bound of the other are tested. The loop
        // further down shows the excess flag to be the larger of the two, so both lie in range.
        EXPECT_GE(r.saturationFlag, 0);
        EXPECT_LT(r.excessFlag, kIndicatorFlagCount);
        EXPECT_TRUE(flags.insert(r.saturationFlag).second);
        EXPECT_TRUE(flags.insert(r.excessFlag).second);
        EXPECT_GT(std::strlen(r.formula), 1u);
    }
    // Two slots for each of 19 minerals make 38; a repeated slot or a missing row would leave
    // fewer.
    EXPECT_EQ(slots.size(), 2u * kMineralCount);
    // The thirteen first minerals: saturation entries 0 to 12, excess 13 to 25; the later ones
    // take a saturation entry and the excess entry after it from 33 on.
    for (int i = 0; i < kMineralCount; ++i) {
        const MineralRow& r = kMineralTable[i];
        SCOPED_TRACE(i);
        if (i < 13) {
            EXPECT_EQ(r.saturationFlag, i);
            EXPECT_EQ(r.excessFlag, i + 13);
        } else {
            // For i = 13 this gives flags 33 and 34, and for the last mineral, i = 18, flags 43
            // and 44.
            EXPECT_EQ(r.saturationFlag, 33 + 2 * (i - 13));
            EXPECT_EQ(r.excessFlag, r.saturationFlag + 1);
        }
    }
}

TEST(MineralTable, SlotKindsAreThoseOfTheRows) {
    int saturation = 0;
    int excess = 0;
    // Runs one step past each end, so that -1 and Count are also put to both queries.
    for (int slot = -1; slot <= ResultSlot::Count; ++slot) {
        // The bool adds 0 or 1. With both totals equal to the mineral count and the named slots
        // below all accepted, no other slot can be of either kind.
        saturation += IsMineralSaturationSlot(slot);
        excess += IsMineralExcessSlot(slot);
        EXPECT_FALSE(IsMineralSaturationSlot(slot) && IsMineralExcessSlot(slot)) << slot;
    }
    EXPECT_EQ(saturation, kMineralCount);
    EXPECT_EQ(excess, kMineralCount);
    for (const NamedSlots& n : kNamedSlots) {
        EXPECT_TRUE(IsMineralSaturationSlot(n.saturation)) << n.saturation;
        EXPECT_TRUE(IsMineralExcessSlot(n.excess)) << n.excess;
        EXPECT_EQ(SaturationSlotOf(n.mineral), n.saturation);
        EXPECT_EQ(ExcessSlotOf(n.mineral), n.excess);
    }
    EXPECT_FALSE(IsMineralSaturationSlot(ResultSlot::Langelier));
    EXPECT_FALSE(IsMineralExcessSlot(ResultSlot::Ccpp));
}

// Gives the iron, phosphate, zinc, oxalate and pyrophosphate minerals the ions they are made of,
// because the test below requires each expected level to be above zero. Units differ by field:
// some amounts are molal, others mg/L.
Water MineralWater() {
    Water w = fixture::CoolingWater();
    w.phosphateMolal = 2e-5;
    w.fluorideMgL = 1.0;
    w.silicaMolal = 5e-4;
    w.ironMolal = 1e-6;
    w.zincMgL = 1.0;
    w.pyrophosphateMolal = 1e-6;
    w.oxalateMolal = 1e-6;
    return w;
}

// The saturation levels the engine stores under a row's slots are those it computes for that
// mineral: from the ion activity product for the simple ones, and from the side record for the
// calcium oxalate, pyrophosphate and zinc minerals.
TEST(MineralTable, SaturationSlotsHoldWhatTheEngineComputesForTheMineral) {
    const auto ws = MakeWater(MineralWater());
    ComputeSaturationLevels(*ws);
    StoreFullPassResults(*ws);
    const SpeciesRecord* s = ws->species;
    const double* K = ws->ReactionK;
    // Gypsum and strengite each hold two molecules of water, so their products carry the water
    // activity squared.
    const double aw2 = ws->WaterActivity * ws->WaterActivity;
    // Calcite and aragonite have the same composition, so they share this product and differ only
    // in the constant it is divided by.
    const double caCo3 = s[Species::Ca].activity * s[Species::CO3].activity;
    const double caSo4 = s[Species::Ca].activity * s[Species::SO4].activity;
    const struct {
        Mineral mineral;
        double expected;
    } computed[] = {
        {Mineral::Calcite, caCo3 / K[Reaction::Calcite]},
        {Mineral::Aragonite, caCo3 / K[Reaction::Aragonite]},
        {Mineral::Anhydrite, caSo4 / K[Reaction::Anhydrite]},
        {Mineral::Gypsum, caSo4 * aw2 / K[Reaction::Gypsum]},
        {Mineral::Siderite,
         s[Species::Fe].activity * s[Species::CO3].activity / K[Reaction::Siderite]},
        {Mineral::Strengite,
         s[Species::Fe3].activity * s[Species::PO4].activity * aw2 / K[Reaction::Strengite]},
        {Mineral::CalciumOxalate, MineralSideBlock.calciumOxalateSat},
        {Mineral::CalciumPyrophosphate,
         MineralSideBlock.calciumPyrophosphateSat[MineralSideEntry::CalciumPyrophosphate]},
        {Mineral::ZincHydroxide, MineralSideBlock.zincSat[MineralSideEntry::ZincHydroxide]},
        {Mineral::ZincPhosphate, MineralSideBlock.zincSat[MineralSideEntry::ZincPhosphate]},
        {Mineral::ZincPyrophosphate, MineralSideBlock.zincSat[MineralSideEntry::ZincPyrophosphate]},
    };
    for (const auto& c : computed) {
        SCOPED_TRACE(static_cast<int>(c.mineral));
        const MineralRow& r = MineralRowOf(c.mineral);
        // Stops the test at a level of zero, where an unwritten slot could match by both sides
        // being 0.
        ASSERT_GT(c.expected, 0.0);
        // The oxalate side value is kept as a float.
        EXPECT_FLOAT_EQ(static_cast<float>(ws->fullPass.saturation[r.saturationSlot]),
                        static_cast<float>(c.expected));
        // The same slot number indexes both result arrays, so the level has to arrive in each of
        // them.
        EXPECT_FLOAT_EQ(EngineResults[r.saturationSlot], static_cast<float>(c.expected));
    }
}

} // namespace
