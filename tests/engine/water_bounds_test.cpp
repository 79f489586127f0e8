// What a litre of water holds: the feed bound of a dosing, and the engine's reading of a typed
// water with the two ways a typed water cannot be (more carbon dioxide than any water holds, an M
// alkalinity below the hydroxide of its pH).
#include "engine/water_bounds.h"

#include "engine/analysis.h"
#include "engine/dosing.h"
#include "engine/engine.h"
#include "engine/engine_inputs.h"
#include "engine/speciation.h"
#include "engine/typed_water.h"
#include "engine/units.h"
#include "support/major_ions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

TEST(FeedBound, AFeedPastTheBoundOrNotANumberIsBeyondAnyWater) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        float acid, alkali;
        bool beyond;
    };
    const Case cases[] = {
        {"nothing fed", 0, 0, false},
        {"a cooling water's acid", 120, 0, false},
        {"at the bound", MostFeedMgL, 0, false},
        {"alkali at the bound", 0, MostFeedMgL, false},
        {"acid a step past it", std::nextafter(MostFeedMgL, 1e9f), 0, true},
        {"caustic soda to pH 7.5 from pH 0.5", 0, 9413312, true},
        {"held at the engine's limit", 1e37f, 0, true},
        {"not a number", nan, 0, true},
        {"alkali not a number", 0, nan, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FeedBeyondAnyWater(c.acid, c.alkali), c.beyond);
        AcidFeed = c.acid;
        AlkaliFeed = c.alkali;
        EXPECT_EQ(LastFeedBeyondAnyWater(), c.beyond);
    }
}

// The ions of the waters below, mg/L: calcium 80, magnesium 25, sodium 60, potassium 5, chloride
// 90, sulfate 100, silica 15, alkalinity as CaCO3.
void TypedWater(float* v, float ph, float mAlkalinity, float tempC) {
    FillMajorIons(v, {ph, mAlkalinity, 80, 25, 60, 5, 90, 100, 15, tempC});
}

class TypedWaterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetUnitSettings();
        UnitSettings.choices[UnitField::Temperature] = 1; // C
        ConcentrationBasis = BasisMgL;
    }
};

// Below the end point every unit of alkalinity needs H+ / K1 units of carbonic acid beside it; far
// above the water's pH its hydroxide alone may pass the alkalinity typed.
TEST_F(TypedWaterTest, ThePhAndAlkalinityThatNoWaterCanHave) {
    struct Case {
        const char* name;
        float ph, m, tempC;
        bool carbonBeyond, belowHydroxide;
    };
    const Case cases[] = {
        {"pH 0.5 with M 150", 0.5f, 150, 30, true, false},
        {"pH 3 with M 10: 2.8 mol/L of carbonic acid", 3.0f, 10, 25, true, false},
        {"pH 3.5 with M 50: 0.9 mol/L, under pressure", 3.5f, 50, 25, false, false},
        {"a cooling water", 7.8f, 150, 25, false, false},
        {"no alkalinity at pH 7", 7.0f, 0, 25, false, false},
        {"no alkalinity at pH 9.5", 9.5f, 0, 25, false, true},
        {"M 20 at pH 10.5 and 80 C", 10.5f, 20, 80, false, true},
        {"a caustic water, M 200 at pH 11.8", 11.8f, 200, 25, false, true},
        {"M 340 at pH 11.8, near its hydroxide", 11.8f, 340, 25, false, true},
        {"M 400 at pH 11.8, above it", 11.8f, 400, 25, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float v[IonSlot::Count];
        TypedWater(v, c.ph, c.m, c.tempC);
        const TypedWaterReading r = ReadTypedWater(v);
        EXPECT_EQ(CarbonBeyondAnyWater(r), c.carbonBeyond) << r.carbonicAcidMgL;
        EXPECT_EQ(AlkalinityBelowHydroxide(r, AlkForm::AsCaCO3), c.belowHydroxide)
            << r.hydroxideCaCO3;
        EXPECT_EQ(r.typedAlkalinityCaCO3, c.m);
        // Typed as bicarbonate and carbonate the hydroxide comes on top: nothing is below it.
        EXPECT_FALSE(AlkalinityBelowHydroxide(r, AlkForm::BicarbonateCarbonate));
        EXPECT_FALSE(AlkalinityBelowHydroxide(r, AlkForm::Corrected));
    }
}

// The two bounds a typed water and a dosed water are held to, at their edges: the M alkalinity
// below the hydroxide by more than 1 mg/L as CaCO3 (also where both are negative, the mineral
// acidity of an acid water below its hydrogen ions), and carbonic acid past 2 mol/L (124,050.6 mg/L
// as H2CO3), a value that is not a number past it too.
TEST(WaterBounds, TheAlkalinityAndCarbonBoundsAtTheirEdges) {
    struct Alkalinity {
        float m, hydroxide;
        bool below;
    };
    const Alkalinity alkalinities[] = {
        {100.0f, 100.5f, false}, {99.0f, 100.0f, false}, {98.9f, 100.0f, true},
        {0.0f, 0.9f, false},     {0.0f, 18.7f, true},    {26311, 26891, true},
        {-19.0f, -18.5f, false}, {-19.0f, -17.0f, true}, {22397, 20896, false},
    };
    for (const Alkalinity& c : alkalinities)
        EXPECT_EQ(AlkalinityBelowHydroxide(c.m, c.hydroxide), c.below)
            << c.m << " against " << c.hydroxide;
    struct Carbon {
        float carbonicAcid;
        bool beyond;
    };
    const Carbon carbons[] = {{0.0f, false},
                              {124050.0f, false},
                              {124051.0f, true},
                              {1.76e9f, true},
                              {std::numeric_limits<float>::quiet_NaN(), true}};
    for (const Carbon& c : carbons)
        EXPECT_EQ(CarbonicAcidBeyondAnyWater(c.carbonicAcid), c.beyond) << c.carbonicAcid;
}

// The one judgement of a water that cannot be: each reason on both sides of its bound, a fact left
// as it starts within its bound, and the first reason that holds where several do (the speciation,
// the feed, the kept carbon, the carbonic acid, the alkalinity and other anions against the
// cations, the dissolved solids, the alkalinity; a fed water's alkalinity, its carbon and its
// feed's alkalinity before its cations);
// only a water and one below its hydroxide are computed as a water.
TEST(WaterBounds, TheJudgementOfAWaterThatCannotBe) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 2 mol/L of carbon dioxide is 124,050.6 mg/L as H2CO3: the floats on either side of it.
    const float withinCarbonicAcid = 124050.59375f, pastCarbonicAcid = 124050.6015625f;
    struct Case {
        const char* name;
        WaterFacts facts;
        NoWater why;
    };
    // clang-format off
    const Case cases[] = {
        {"nothing known", {}, NoWater::None},
        {"a cooling water", {.acidFeed = 120, .carbonicAcid = 40, .alkalinityHeld = true,
                             .mAlkalinity = 150, .hydroxide = 0.1f}, NoWater::None},
        {"its speciation settled on no water", {.holdsWater = false}, NoWater::DissolvedBeyond},
        {"acid at the bound", {.acidFeed = MostFeedMgL}, NoWater::None},
        {"alkali a step past it", {.alkaliFeed = std::nextafter(MostFeedMgL, 1e9f)},
         NoWater::FeedBeyond},
        {"a feed that is not a number", {.acidFeed = nan}, NoWater::FeedBeyond},
        {"its carbon not kept", {.carbonKept = false}, NoWater::CarbonNotKept},
        {"carbonic acid at the bound", {.carbonicAcid = withinCarbonicAcid}, NoWater::None},
        {"carbonic acid past it", {.carbonicAcid = pastCarbonicAcid}, NoWater::CarbonBeyond},
        {"carbonic acid not a number", {.carbonicAcid = nan}, NoWater::CarbonBeyond},
        {"M 1 mg/L below the hydroxide",
         {.alkalinityHeld = true, .mAlkalinity = 99, .hydroxide = 100}, NoWater::None},
        {"M more than 1 mg/L below it",
         {.alkalinityHeld = true, .mAlkalinity = 98.9f, .hydroxide = 100},
         NoWater::AlkalinityBelowHydroxide},
        {"an alkalinity not held to its hydroxide", {.mAlkalinity = 0, .hydroxide = 500},
         NoWater::None},
        // The cooling water at 30 C: 1,086 mg/L as CaCO3 of cations beside an M alkalinity of 250
        // and 836 of chloride and sulfate; held within 2 % of its cations, 21.72.
        {"M and anions 2 % past its cations",
         {.shownAlkalinity = 250, .anions = 857.7f, .cations = 1086}, NoWater::None},
        {"M and anions more than 2 % past them",
         {.shownAlkalinity = 250, .anions = 857.8f, .cations = 1086},
         NoWater::AnionsBeyondCations},
        {"a water without ions, its hydroxide 1 mg/L past its cations",
         {.shownAlkalinity = 1.0f, .cations = 0}, NoWater::None},
        {"more than 1 mg/L past them", {.shownAlkalinity = 1.1f, .cations = 0},
         NoWater::AnionsBeyondCations},
        // A brine whose analysis leaves out 725 mg/L as CaCO3 of its 90,070 of cations (0.8 %):
        // as typed, within the 2 % (1,801); at pH 12.33 without a feed, with the alkalinity of
        // its hydroxide, 2.5 % past them. What it leaves out does not widen the 2 %.
        {"a brine a little short of its cations, as typed",
         {.shownAlkalinity = 150, .anions = 90644, .cations = 90070, .leftOut = 725},
         NoWater::None},
        {"that brine 2 % past its cations",
         {.shownAlkalinity = 1227, .anions = 90644, .cations = 90070, .leftOut = 725},
         NoWater::None},
        {"that brine at pH 12.33 without a feed",
         {.shownAlkalinity = 1696, .anions = 90644, .cations = 90070, .leftOut = 725},
         NoWater::AnionsBeyondCations},
        // An analysis that leaves out more than 2 % (150 of 1,000, its alkalinity's cation) holds
        // what it leaves out, within the milligram and the part in a thousand of its anions.
        {"an analysis short of its alkalinity's cation",
         {.shownAlkalinity = 151.1f, .anions = 1000, .cations = 1000, .leftOut = 150},
         NoWater::None},
        {"its alkalinity 2.3 mg/L past what it leaves out",
         {.shownAlkalinity = 152.3f, .anions = 1000, .cations = 1000, .leftOut = 150},
         NoWater::AnionsBeyondCations},
        // At pH 12 and 110 C without a feed it is computed with its hydroxide's alkalinity, 130
        // times its cations.
        {"its hydroxide past them",
         {.alkalinityHeld = true, .mAlkalinity = 250, .hydroxide = 141554,
          .shownAlkalinity = 141554, .anions = 836, .cations = 1086},
         NoWater::AnionsBeyondCations},
        // The sea water at pH 13.33 without a feed: 17,010 of hydroxide beside 30,138 of chloride
        // and sulfate, which its 30,295 of cations carry alone; its hydroxide alone they carry.
        {"the sea water at pH 13.33",
         {.alkalinityHeld = true, .mAlkalinity = 116, .hydroxide = 17010,
          .shownAlkalinity = 17013, .anions = 30138, .cations = 30295},
         NoWater::AnionsBeyondCations},
        {"its hydroxide alone",
         {.alkalinityHeld = true, .mAlkalinity = 116, .hydroxide = 17010,
          .shownAlkalinity = 17013, .cations = 30295}, NoWater::AlkalinityBelowHydroxide},
        // An acid water's M alkalinity is its mineral acidity, its hydrogen ions and bisulfate
        // taken away: the sulfate the acid brought is carried by what it took away.
        {"an acid water at pH 2",
         {.hydroxide = -548, .shownAlkalinity = -661, .anions = 687, .cations = 27},
         NoWater::None},
        {"anions not held to cations", {.shownAlkalinity = 141554, .anions = 836},
         NoWater::None},
        {"M not a number", {.shownAlkalinity = nan, .anions = 836, .cations = 1086},
         NoWater::None},
        {"anions not a number", {.shownAlkalinity = 250, .anions = nan, .cations = 1086},
         NoWater::None},
        {"solids a milligram short of the litre", {.dissolvedSolids = 999999}, NoWater::None},
        {"solids of the litre's mass", {.dissolvedSolids = 1e6f}, NoWater::SolidsBeyond},
        {"solids not a number", {.dissolvedSolids = nan}, NoWater::SolidsBeyond},
        {"below its hydroxide, its cations carrying it",
         {.alkalinityHeld = true, .mAlkalinity = 160, .hydroxide = 2000, .anions = 9000,
          .cations = 11253}, NoWater::AlkalinityBelowHydroxide},
        // Fed: the dosing's relation leaves it below its hydroxide, whatever its cations carry.
        {"fed below its hydroxide",
         {.alkalinityHeld = true, .fed = true, .mAlkalinity = 96684, .hydroxide = 140451,
          .anions = 836, .cations = 97770}, NoWater::AlkalinityBelowHydroxide},
        {"fed, its anions past its cations",
         {.alkalinityHeld = true, .fed = true, .mAlkalinity = 181720, .hydroxide = 128552,
          .shownAlkalinity = 207854, .anions = 183, .cations = 182145},
         NoWater::AnionsBeyondCations},
        {"fed, the water its feed makes",
         {.alkalinityHeld = true, .fed = true, .mAlkalinity = 181720, .hydroxide = 131071,
          .shownAlkalinity = 181921, .anions = 183, .cations = 182145}, NoWater::None},
        // Fed caustic soda above pH 8.3, held to the 31.48 mg/L as C of the water it is fed from: a
        // part in ten thousand short of it (31.4769) is within; a D.I.C. not a number passes it.
        {"fed, its carbon a rounding part short",
         {.fed = true, .dic = 31.4770f, .leastDic = 31.48f}, NoWater::None},
        {"fed, its carbon lost", {.fed = true, .dic = 31.4766f, .leastDic = 31.48f},
         NoWater::CarbonLost},
        {"fed, its D.I.C. not a number", {.fed = true, .dic = nan, .leastDic = 31.48f},
         NoWater::CarbonLost},
        {"fed, held to no carbon", {.fed = true, .dic = 0}, NoWater::None},
        {"its carbon below it, unfed", {.dic = 13.54f, .leastDic = 31.48f}, NoWater::None},
        // The hot water fed to pH 12.5: below its hydroxide, its carbon gone on the way.
        {"fed below its hydroxide, its carbon lost too",
         {.alkalinityHeld = true, .fed = true, .dic = 0.3f, .leastDic = 31.48f,
          .mAlkalinity = 26311, .hydroxide = 26891}, NoWater::AlkalinityBelowHydroxide},
        {"fed, its carbon lost and its M off its feed",
         {.fed = true, .feedAlkalinity = 25000, .dic = 13.54f, .leastDic = 31.48f,
          .shownAlkalinity = 26000}, NoWater::CarbonLost},
        // Held to its feed's 162,102 mg/L as CaCO3 within half a percent (810.5).
        {"fed, its M half a percent off its feed",
         {.fed = true, .feedAlkalinity = 162102, .shownAlkalinity = 162912}, NoWater::None},
        {"fed, its M further off", {.fed = true, .feedAlkalinity = 162102,
                                    .shownAlkalinity = 162913}, NoWater::NotItsFeedsWater},
        {"fed, the rounds that hold its M to its feed not closed",
         {.fed = true, .heldToFeed = false}, NoWater::NotItsFeedsWater},
        {"those rounds not closed, unfed", {.heldToFeed = false}, NoWater::None},
        // Several reasons at once: the first.
        {"everything past its bound",
         {.holdsWater = false, .dissolvedSolids = 2e6f, .acidFeed = 1e7f, .carbonKept = false,
          .carbonicAcid = 1e9f, .alkalinityHeld = true, .hydroxide = 500,
          .shownAlkalinity = 500, .cations = 0}, NoWater::DissolvedBeyond},
        {"a water past every other bound",
         {.dissolvedSolids = 2e6f, .acidFeed = 1e7f, .carbonKept = false, .carbonicAcid = 1e9f,
          .alkalinityHeld = true, .hydroxide = 500, .shownAlkalinity = 500, .cations = 0},
         NoWater::FeedBeyond},
        {"its feed within",
         {.dissolvedSolids = 2e6f, .carbonKept = false, .carbonicAcid = 1e9f,
          .alkalinityHeld = true, .hydroxide = 500, .shownAlkalinity = 500, .cations = 0},
         NoWater::CarbonNotKept},
        {"its carbon kept",
         {.dissolvedSolids = 2e6f, .carbonicAcid = 1e9f, .alkalinityHeld = true,
          .hydroxide = 500, .shownAlkalinity = 500, .cations = 0}, NoWater::CarbonBeyond},
        {"its carbonic acid within",
         {.dissolvedSolids = 2e6f, .alkalinityHeld = true, .hydroxide = 500,
          .shownAlkalinity = 500, .cations = 0}, NoWater::AnionsBeyondCations},
        {"its cations carrying its hydroxide",
         {.dissolvedSolids = 2e6f, .alkalinityHeld = true, .hydroxide = 500,
          .shownAlkalinity = 500, .cations = 600}, NoWater::SolidsBeyond},
        {"carbonic acid that weighs more than the litre",
         {.dissolvedSolids = 1.76e9f, .carbonicAcid = 1.76e9f}, NoWater::CarbonBeyond},
        {"the pH 14 water: its hydroxide weighs more than the litre",
         {.dissolvedSolids = 1434343, .alkalinityHeld = true, .mAlkalinity = 250,
          .hydroxide = 4216820, .shownAlkalinity = 4216820, .cations = 1086},
         NoWater::AnionsBeyondCations},
        {"below its hydroxide beyond its cations",
         {.alkalinityHeld = true, .mAlkalinity = 250, .hydroxide = 141554,
          .shownAlkalinity = 141554, .cations = 1086}, NoWater::AnionsBeyondCations},
        {"below its hydroxide, its solids the litre's",
         {.dissolvedSolids = 1e6f, .alkalinityHeld = true, .mAlkalinity = 0, .hydroxide = 500},
         NoWater::SolidsBeyond},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(JudgeWater(c.facts), c.why) << c.name;

    struct Computed {
        NoWater why;
        bool computed;
    };
    const Computed computed[] = {
        {NoWater::None, true},
        {NoWater::DissolvedBeyond, false},
        {NoWater::FeedBeyond, false},
        {NoWater::CarbonNotKept, false},
        {NoWater::CarbonBeyond, false},
        {NoWater::CarbonLost, false},
        {NoWater::NotItsFeedsWater, false},
        {NoWater::AnionsBeyondCations, false},
        {NoWater::SolidsBeyond, false},
        {NoWater::AlkalinityBelowHydroxide, true},
    };
    for (const Computed& c : computed)
        EXPECT_EQ(ComputedAsAWater(c.why), c.computed) << static_cast<int>(c.why);
}

// The alkalinity of a water's hydroxide less its hydrogen ions, from a pass's P alkalinity and
// carbonate: at pH 11.5 the hydroxide the full pass counts, the preparation pass's within a part in
// a hundred of it; at pH 3 the hydrogen ions taken away (10^-3 mol/L of H+ activity over its
// activity coefficient at the water's ionic strength of about 0.011 mol/L, 0.91 by the extended
// Debye-Hueckel law with an ion size of 9 A, as CaCO3: -55.0).
TEST_F(TypedWaterTest, TheHydroxideLessHydrogenOfAPass) {
    float* w = WorkingAnalysis.values;
    // The preparation pass and the full pass of a typed water, as its recalculation runs them; the
    // value of each pass.
    auto passes = [w](float ph, float m, float* preparation, float* full) {
        TypedWater(w, ph, m, 25);
        w[IonSlot::RunBasis] = BasisMgL;
        w[IonSlot::RunAlkalinityForm] = AlkForm::AsCaCO3;
        w[IonSlot::RunCorrectedCarbonate] = 0;
        UnitSettings.carbonConservationMode = 0;
        UnitSettings.balancing.carbonateState = 0;
        ASSERT_TRUE(SearchGaveValue(RunChemistryEngine().end));
        *preparation = HydroxideLessHydrogen(EngineResults.slot);
        w[IonSlot::MAlkalinity] = EngineResults[ResultSlot::BicarbonateAll];
        w[IonSlot::PAlkalinity] = EngineResults[ResultSlot::Carbonate];
        w[IonSlot::RunAlkalinityForm] = AlkForm::Corrected;
        w[IonSlot::RunCorrectedCarbonate] = 1;
        ASSERT_TRUE(SearchGaveValue(RunChemistryEngine().end));
        *full = HydroxideLessHydrogen(EngineResults.slot);
    };
    float preparation = 0, full = 0;
    passes(11.5f, 400, &preparation, &full);
    const float hydroxide = EngineResults[ResultSlot::HydroxideAlkalinity];
    EXPECT_GT(hydroxide, 100.0f);
    EXPECT_NEAR(full, hydroxide, 1e-4f * hydroxide);
    EXPECT_NEAR(preparation, full, 0.01f * full);
    passes(3.0f, 5, &preparation, &full);
    EXPECT_NEAR(full, -55.0f, 1.0f);
    EXPECT_NEAR(preparation, full, 0.01f * std::fabs(full));
}

TEST_F(TypedWaterTest, TheReadingAgreesWithIndependentValues) {
    float v[IonSlot::Count];
    // Ideal activities and K1 at 30 C by Plummer and Busenberg (1982), log K1 = -6.328:
    // D.I.C. = 12011 [H+] ([H+] + M / 50044.5) / K1 = 2.58e9 mg/L as C at pH 0.5 with M 150.
    TypedWater(v, 0.5f, 150, 30);
    TypedWaterReading r = ReadTypedWater(v);
    EXPECT_NEAR(r.dicMgL, 2.58e9, 0.05 * 2.58e9);
    // Nearly all of it carbonic acid: 2.58e9 / 12011 x 62025.3 mg/L as H2CO3.
    EXPECT_NEAR(r.carbonicAcidMgL, 1.333e10, 0.05 * 1.333e10);

    // The soft acid water of pH 4.5 and M 2 at 10 C (calcium 5, magnesium 1, sodium 4,
    // potassium 1, chloride 6, sulfate 8, silica 6): PHREEQC 3 with the wateq4f database gives a
    // D.I.C. of 80 mg/L as C.
    std::memset(v, 0, sizeof v);
    v[IonSlot::Ph] = 4.5f;
    v[IonSlot::TotalAlkalinity] = v[IonSlot::MAlkalinity] = 2;
    v[IonSlot::Calcium] = 5;
    v[IonSlot::Magnesium] = 1;
    v[IonSlot::Sodium] = 4;
    v[IonSlot::Potassium] = 1;
    v[IonSlot::Chloride] = 6;
    v[IonSlot::Sulfate] = 8;
    v[IonSlot::Silica] = 6;
    v[IonSlot::Temperature] = 10;
    r = ReadTypedWater(v);
    EXPECT_NEAR(r.dicMgL, 80.0, 4.0);
    EXPECT_FALSE(CarbonBeyondAnyWater(r));

    // A water typed with less alkalinity than its hydroxide at pH 10.5 and 80 C: its M
    // alkalinity is that hydroxide with the silicate it ionises (at most two equivalents per mole
    // of the 15 mg/L of silica, 25 mg/L as CaCO3), and it holds no carbon.
    TypedWater(v, 10.5f, 20, 80);
    r = ReadTypedWater(v);
    EXPECT_GT(r.hydroxideCaCO3, 500.0f);
    EXPECT_GT(r.mAlkalinityCaCO3, r.hydroxideCaCO3);
    EXPECT_LT(r.mAlkalinityCaCO3, r.hydroxideCaCO3 + 2 * 15.0f / 60.08f * 50.0445f);
    EXPECT_LT(r.dicMgL, 1e-6f);
}

// The engine takes a litre of a water to hold LitreMassMg less its dissolved matter as its water:
// matter that weighs as much as the litre or more leaves it none.
TEST(LitreOfWater, DissolvedMatterLeavesWaterOnlyBelowTheLitresMass) {
    struct Case {
        double dissolvedMgL;
        bool holdsWater;
    };
    const Case cases[] = {{0.0, true},        {35000.0, true},
                          {999999.9, true},   {1e6, false},
                          {1219200.0, false}, {std::numeric_limits<double>::quiet_NaN(), false}};
    for (const Case& c : cases)
        EXPECT_EQ(HoldsWater(c.dissolvedMgL), c.holdsWater) << c.dissolvedMgL;
    EXPECT_EQ(LitreMassMg, 1e6);
}

// A brine of sodium and chloride, mg/L, at pH 7 and 25 C without alkalinity (sodium chloride in
// equivalent amounts: no balance adds to it).
void Brine(float* v, float sodium, float chloride) {
    FillMajorIons(v, {7.0f, 0, 0, 0, sodium, 0, chloride, 0, 0, 25});
}

// What a preparation pass left to balance: the amount and whether it is one.
struct PreparationBalance {
    float amount;
    bool balanced;
};

// Both passes of the water as its recalculation runs them, the preparation pass's carbonate
// handed on as corrected carbonate (its balance, which the recalculation adds to the chosen ion, is
// returned, not added).
PreparationBalance PreparationAndFullPass(const float* v) {
    std::memset(&WorkingAnalysis, 0, sizeof WorkingAnalysis);
    std::memcpy(WorkingAnalysis.values, v, sizeof(float) * IonSlot::Count);
    float* w = WorkingAnalysis.values;
    w[IonSlot::RunBasis] = BasisMgL;
    w[IonSlot::RunAlkalinityForm] = AlkForm::AsCaCO3;
    UnitSettings.balancing.carbonateState = 0;
    UnitSettings.carbonConservationMode = 0;
    EngineResults[ResultSlot::BalancingAmount] = 0;
    // The ends are not read: the tests hold waters of no water to what their passes leave, as
    // they hold waters that settle.
    static_cast<void>(RunChemistryEngine());
    const PreparationBalance balance{EngineResults[ResultSlot::BalancingAmount],
                                     UnitSettings.balancing.anionBalanced != 0 ||
                                         UnitSettings.balancing.cationBalanced != 0};
    w[IonSlot::MAlkalinity] = EngineResults[ResultSlot::BicarbonateAll];
    w[IonSlot::PAlkalinity] = EngineResults[ResultSlot::Carbonate];
    w[IonSlot::RunCorrectedCarbonate] = 1;
    w[IonSlot::RunAlkalinityForm] = AlkForm::Corrected;
    EngineResults[ResultSlot::BalancingAmount] = 0;
    static_cast<void>(RunChemistryEngine());
    return balance;
}

// Each pass counts the cations and the other anions of the totals it converts, as CaCO3 by the
// factor of its alkalinity forms: the water's calcium, magnesium, sodium and potassium (80, 25, 60
// and 5 mg/L: 439.71 mg/L as CaCO3), not the hydrogen ions of its pH, which its M alkalinity counts
// against its anions (at pH 3 they would be 55.0); and its chloride and sulfate (90 and 100 mg/L:
// 2.5386 + 2.0820 meq/L, 231.24 mg/L as CaCO3), with nitrate, fluoride and the first equivalent of
// orthophosphate where it has them (10, 2 and 3 mg/L: 0.1613 + 0.1053 + 0.0316 meq/L, 14.92 more).
TEST_F(TypedWaterTest, APassCountsTheCationsAndOtherAnionsOfItsTotals) {
    struct Case {
        float ph, m;
        bool more; // with nitrate, fluoride and orthophosphate
        double anions;
    };
    const Case cases[] = {
        {7.8f, 150, false, 231.24}, {3.0f, 5, false, 231.24}, {7.8f, 150, true, 246.16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ph << (c.more ? ", with more anions" : ""));
        float v[IonSlot::Count];
        TypedWater(v, c.ph, c.m, 25);
        if (c.more) {
            v[IonSlot::Nitrate] = 10;
            v[IonSlot::Fluoride] = 2;
            v[IonSlot::Orthophosphate] = 3;
        }
        EXPECT_NEAR(CationsAsCaCO3(v), 439.71, 0.01);
        PreparationAndFullPass(v);
        EXPECT_NEAR(LastSpeciationLoop.cationsCaCO3, CationsAsCaCO3(v), 0.05);
        EXPECT_NEAR(LastSpeciationLoop.otherAnionsCaCO3, c.anions, 0.05);
    }
}

// A water whose dissolved matter reaches the mass of its litre holds no water: the conversion's
// molalities all come out negative and the loop, which sets them to 0, ran to its limit and stored
// a water without carbon beside any alkalinity typed (D.I.C. 0 at M 999,999). Its speciation does
// not settle: the reading of the typed water says so (and is neither a carbon beyond any water nor
// an alkalinity below its hydroxide), the preparation pass balances nothing and passes no carbonate
// on, and every result of the full pass is NotComputedResult. One milligram less is a water.
TEST_F(TypedWaterTest, SolidsThatOutweighTheirLitreLeaveNoWaterToCompute) {
    UnitSettings.balancing.anionBalanceIon = 1;  // chloride
    UnitSettings.balancing.cationBalanceIon = 0; // sodium
    struct Case {
        const char* name;
        float sodium, chloride, ph, m;
        double dissolvedMgL; // what the engine converts: the ions, bicarbonate as HCO3
        bool water;
    };
    const Case cases[] = {
        {"a brine of 999,999 mg/L", 393386, 606613, 7.0f, 0, 999999.0, true},
        {"a brine of 1,000,000 mg/L", 393387, 606613, 7.0f, 0, 1e6, false},
        // M 999,999 as CaCO3 is 999,999 x 61.0173 / 50.05 mg/L of bicarbonate.
        {"M 999,999 at pH 7.5", 10, 15, 7.5f, 999999, 25.0 + 999999.0 * 61.0173 / 50.05, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float v[IonSlot::Count];
        Brine(v, c.sodium, c.chloride);
        v[IonSlot::Ph] = c.ph;
        v[IonSlot::TotalAlkalinity] = v[IonSlot::MAlkalinity] = c.m;
        const TypedWaterReading r = ReadTypedWater(v);
        EXPECT_EQ(r.settled, c.water);
        EXPECT_EQ(NoWaterInReading(r), !c.water);
        EXPECT_NEAR(r.dissolvedMgL, c.dissolvedMgL, 1e-6 * c.dissolvedMgL);
        EXPECT_FALSE(CarbonBeyondAnyWater(r));
        EXPECT_FALSE(AlkalinityBelowHydroxide(r, AlkForm::AsCaCO3));

        const PreparationBalance balance = PreparationAndFullPass(v);
        EXPECT_EQ(LastSpeciationLoop.settled, c.water);
        const ResultVector& results = EngineResults;
        int notComputed = 0;
        for (int slot = 0; slot <= ResultSlot::ZincPyrophosphateExcess; ++slot)
            notComputed += results[slot] == NotComputedResult ? 1 : 0;
        for (int slot : {ResultSlot::Acidity, ResultSlot::CarbonicAcid})
            notComputed += results[slot] == NotComputedResult ? 1 : 0;
        if (c.water) {
            EXPECT_EQ(notComputed, 0);
        } else {
            EXPECT_EQ(notComputed, ResultSlot::ZincPyrophosphateExcess + 3);
            EXPECT_EQ(CarbonicAcidMgL, NotComputedResult);
            // No water has nothing to balance.
            EXPECT_EQ(balance.amount, 0.0f);
            EXPECT_FALSE(balance.balanced);
        }
    }
}

// A look at a typed water leaves every record of the engine as it found them: the working
// analysis, the results, the constants, the unit settings' run state and the side values.
TEST_F(TypedWaterTest, ReadingATypedWaterLeavesTheEngineAsItWas) {
    float cooling[IonSlot::Count];
    TypedWater(cooling, 7.8f, 150, 25);
    std::memcpy(WorkingAnalysis.values, cooling, sizeof cooling);
    WorkingAnalysis.values[IonSlot::RunBasis] = BasisMgL;
    WorkingAnalysis.values[IonSlot::RunAlkalinityForm] = AlkForm::AsCaCO3;
    ASSERT_TRUE(SearchGaveValue(RunChemistryEngine().end)); // the state of a preparation pass
    UnitSettings.carbonConservationMode = 1;
    const WaterAnalysis working = WorkingAnalysis;
    const ResultVector results = EngineResults;
    float constants[ConstSlot::Count];
    std::memcpy(constants, ConstantsBlock, sizeof constants);
    const UnitSettingsRecord units = UnitSettings;
    const float sides[] = {CarbonicAcidMgL, HydroxideMgL, HydrogenIonMgL, SavedCarbonicAcid};
    const SpeciationLoopReport loop = LastSpeciationLoop;
    const BlendCarbonateRecord blend = BlendCarbonateState;

    float v[IonSlot::Count];
    TypedWater(v, 10.5f, 20, 80);
    const TypedWaterReading r = ReadTypedWater(v);
    ASSERT_GT(r.hydroxideCaCO3, 0.0f);

    EXPECT_EQ(std::memcmp(&WorkingAnalysis, &working, sizeof working), 0);
    EXPECT_EQ(std::memcmp(&EngineResults, &results, sizeof results), 0);
    EXPECT_EQ(std::memcmp(ConstantsBlock, constants, sizeof constants), 0);
    EXPECT_EQ(std::memcmp(&UnitSettings, &units, sizeof units), 0);
    const float sidesAfter[] = {CarbonicAcidMgL, HydroxideMgL, HydrogenIonMgL, SavedCarbonicAcid};
    EXPECT_EQ(std::memcmp(sides, sidesAfter, sizeof sides), 0);
    EXPECT_EQ(LastSpeciationLoop.iterations, loop.iterations);
    EXPECT_EQ(std::memcmp(&BlendCarbonateState, &blend, sizeof blend), 0);
}

} // namespace
