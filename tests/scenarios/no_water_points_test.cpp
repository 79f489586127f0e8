// Profile points and grid cells that no water can be: the pH 8 water of M alkalinity 160 (Ca 40,
// Mg 10, Na 30, K 3, Cl 30, SO4 40, SiO2 10, 12 C) taken without pH control to pH 1, 2.17 and
// 3.33 keeps its alkalinity beside more carbonic acid than any water holds (1.8E+9 mg/L at pH 1;
// the form refuses more than 2 mol/L of carbon dioxide typed). Those points and cells hold no value
// (NotComputedResult, which every page, printout, copy and graph shows as N/A or as no bar), one
// box names them with the reason, and every point or cell that is a water is the water a direct
// computation gives.
#include "target_fixture.h"

#include "engine/dosage_model.h"
#include "engine/typed_water.h"
#include "engine/water_bounds.h"
#include "scenarios/profiles.h"
#include "scenarios/water_grid.h"
#include "support/direct_grid_cell.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr MajorIons kPh8Water{8.0f, 160, 40, 10, 30, 3, 30, 40, 10, 12};
constexpr std::int16_t kTranslated = 3; // "Translate Source pH"

// Whether the source water typed at ph and temperature implies more carbonic acid than any water
// holds: the input form's own reading of a typed water, which refuses it.
bool FormRefusesAt(float ph, float temperature) {
    float v[IonSlot::Count];
    std::memcpy(v, StoredWaters[WaterSlot::Source].analysis.values, sizeof v);
    v[IonSlot::Ph] = ph;
    v[IonSlot::Temperature] = temperature;
    return CarbonBeyondAnyWater(ReadTypedWater(v));
}

void ExpectSameResults(const ResultVector& got, const ResultVector& want) {
    for (int s = 0; s < ResultSlot::Count; ++s)
        ASSERT_EQ(got[s], want[s]) << "slot " << s;
}

void ExpectNoValues(const ResultVector& r) {
    for (int s = 0; s < ResultSlot::Count; ++s)
        ASSERT_EQ(r[s], NotComputedResult) << "slot " << s;
}

// The head of the box up to its reason's carbonic acid, and its tail after it.
std::string BoxHead(const char* points, int count, float temperature) {
    char text[300];
    std::snprintf(text, sizeof text,
                  "The pH of %d %s cannot be reached (the first: pH 1.00 at %.2f degrees): the "
                  "water at pH 1.00 without a feed would hold ",
                  count, points, static_cast<double>(temperature));
    return text;
}
constexpr char kReasonTail[] =
    " mg/L of carbonic acid, more than any water holds (2 mol/L of carbon dioxide, 124051 mg/L as "
    "H2CO3). Nothing is fed there, and ";

using NoWaterPoints = TargetFixture;

// The pH profile from pH 1 to 8 without pH control: the points the form would refuse typed (pH 1,
// 2.17 and 3.33) hold no value and feed nothing, their pH, temperature and ions stay; the others
// are the water as computed directly, with their values; one box says so.
TEST_F(NoWaterPoints, APhProfilePointNoWaterCanBeHoldsNoValue) {
    Enter(kPh8Water, kTranslated, 0);
    ProfileRanges.Ph = {1.0f, 8.0f, 8.0f};
    float points[7];
    ProfilePoints7(1.0f, 8.0f, points);
    bool none[7];
    for (int i = 0; i < 7; ++i)
        none[i] = FormRefusesAt(points[i], kPh8Water.temperature);
    ASSERT_TRUE(none[0] && none[1] && none[2]);
    ASSERT_FALSE(none[3] || none[4] || none[5] || none[6]);
    DirectGridCell direct[7];
    for (int i = 3; i < 7; ++i)
        direct[i] = ComputeProfilePointDirectly(points[i], kPh8Water.temperature);

    TestingAnswerMessageBoxes({IDOK});
    ASSERT_TRUE(CalcPhProfile(nullptr));
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    const std::string& box = TestingMessageBoxesShown()[0].text;
    const std::string head = BoxHead("point(s) of the pH profile", 3, kPh8Water.temperature);
    ASSERT_EQ(box.rfind(head, 0), 0u) << box;
    // The carbonic acid it names is the form's reading of the water typed at pH 1 (1.8E+9 mg/L).
    const double carbonicAcid = std::atof(box.c_str() + head.size());
    const float typed = [] {
        float v[IonSlot::Count];
        std::memcpy(v, StoredWaters[WaterSlot::Source].analysis.values, sizeof v);
        v[IonSlot::Ph] = 1.0f;
        return ReadTypedWater(v).carbonicAcidMgL;
    }();
    EXPECT_NEAR(carbonicAcid, typed, 0.01 * typed);
    EXPECT_NEAR(carbonicAcid, 1.8e9, 0.1e9);
    EXPECT_NE(box.find(std::string(kReasonTail) +
                       "no water can be at the point's pH without a feed either: its values "
                       "read N/A."),
              std::string::npos)
        << box;

    const ProfileTableRecord& t = PhProfile;
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(testing::Message() << "pH " << points[i]);
        EXPECT_EQ(t.waters[i][IonSlot::Ph], points[i]);
        EXPECT_EQ(t.waters[i][IonSlot::Temperature], kPh8Water.temperature);
        EXPECT_EQ(t.waters[i][IonSlot::Calcium], 40.0f);
        EXPECT_EQ(t.acidFeed[i], 0.0f);
        EXPECT_EQ(t.alkaliFeed[i], 0.0f);
        if (!none[i]) {
            ExpectSameResults(t.results[i], direct[i].results);
            EXPECT_EQ(t.bicarbonate[i], direct[i].results[ResultSlot::BicarbonateAll]);
            EXPECT_EQ(t.waters[i][IonSlot::MAlkalinity],
                      direct[i].results[ResultSlot::BicarbonateAll]);
            EXPECT_GT(t.results[i][ResultSlot::TotalDissolvedSolids], 0.0f);
            continue;
        }
        ExpectNoValues(t.results[i]);
        for (float v :
             {t.bicarbonate[i], t.carbonate[i], t.carbonicAcid[i], t.chargeSumAlkalinity[i],
              t.waters[i][IonSlot::MAlkalinity], t.waters[i][IonSlot::PAlkalinity],
              t.waters[i][IonSlot::DissolvedCarbonicAcid], t.waters[i][IonSlot::TotalCarbonate]})
            EXPECT_EQ(v, NotComputedResult);
        for (float v :
             {t.productOneDose[i], t.productTwoDose[i], t.metalOneRate[i], t.metalTwoRate[i]})
            EXPECT_FALSE(ModelOutputComputed(v));
    }
}

// The temperature profile from 5 to 65 degrees at pH 2 without pH control: the water at pH 2 is
// none at every temperature, each point holds no value at its own temperature, one box counts
// the seven.
TEST_F(NoWaterPoints, ATemperatureProfileAtAPhNoWaterCanBeHoldsNoValue) {
    Enter(kPh8Water, kTranslated, 0);
    ProfileRanges.Ph = {1.0f, 8.0f, 2.0f};
    ProfileRanges.Temperature = {5.0f, 65.0f, 12.0f};
    float temperature[7];
    ProfilePoints7(5.0f, 65.0f, temperature);
    for (float t : temperature)
        ASSERT_TRUE(FormRefusesAt(2.0f, t)) << t;

    TestingAnswerMessageBoxes({IDOK});
    ASSERT_TRUE(CalcTempProfile(nullptr));
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].text.rfind(
                  "The pH of 7 point(s) of the temperature profile cannot be reached (the first: "
                  "pH 2.00 at 5.00 degrees): the water at pH 2.00 without a feed would hold ",
                  0),
              0u)
        << TestingMessageBoxesShown()[0].text;
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        ExpectNoValues(TempProfile.results[i]);
        EXPECT_EQ(TempProfile.waters[i][IonSlot::Temperature], temperature[i]);
        EXPECT_EQ(TempProfile.waters[i][IonSlot::Ph], 2.0f);
    }
}

// Under caustic soda alone from pH 1 to 13: pH 1 and 3 are fed nothing and are no water; pH 13
// takes more caustic soda than a litre of water can and is shown without a feed, a water (its
// alkalinity below its hydroxide, which the engine computes with its hydroxide's). One box names
// all three, the no-water points among them.
TEST_F(NoWaterPoints, PointsShownWithoutAFeedAndPointsOfNoWaterInOneBox) {
    Enter(kPh8Water, kTranslated, 2);
    ProfileRanges.Ph = {1.0f, 13.0f, 8.0f};
    ASSERT_TRUE(FormRefusesAt(1.0f, kPh8Water.temperature));
    ASSERT_TRUE(FormRefusesAt(3.0f, kPh8Water.temperature));
    ASSERT_FALSE(FormRefusesAt(5.0f, kPh8Water.temperature));
    RestoreSourceBase();
    PrepareBaseWaterAtPh(13.0f, kPh8Water.temperature);
    ASSERT_TRUE(LastFeedBeyondAnyWater());
    RestoreSourceBase();
    PrepareBaseWaterAtPh(11.0f, kPh8Water.temperature);
    ASSERT_FALSE(LastFeedBeyondAnyWater());

    TestingAnswerMessageBoxes({IDOK});
    ASSERT_TRUE(CalcPhProfile(nullptr));
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    const std::string& box = TestingMessageBoxesShown()[0].text;
    EXPECT_EQ(box.rfind(BoxHead("point(s) of the pH profile", 3, kPh8Water.temperature), 0), 0u)
        << box;
    EXPECT_NE(box.find(std::string(kReasonTail) +
                       "the source water is shown at the point's pH without a feed, except at 2 "
                       "of them, where no water can be without a feed either and the values read "
                       "N/A."),
              std::string::npos)
        << box;
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const bool noWater = i < 2;
        EXPECT_EQ(PhProfile.results[i][ResultSlot::TotalDissolvedSolids] == NotComputedResult,
                  noWater);
        EXPECT_EQ(PhProfile.alkaliFeed[i] > 0.0f, i >= 4 && i < 6);
    }
    EXPECT_GT(PhProfile.results[6][ResultSlot::TotalDissolvedSolids], 0.0f);
    EXPECT_EQ(PhProfile.waters[6][IonSlot::Ph], 13.0f);
}

// The single-water grid over pH 1 to 8 and 5 to 65 degrees without pH control: every cell the form
// would refuse typed holds no value, its doses and rates none, its water no carbonate; every other
// cell is the water computed directly; one box counts the cells.
TEST_F(NoWaterPoints, GridCellsNoWaterCanBeHoldNoValue) {
    Enter(kPh8Water, kTranslated, 0);
    ProfileRanges.Ph = {1.0f, 8.0f, 8.0f};
    ProfileRanges.Temperature = {5.0f, 65.0f, 12.0f};
    float ph[7], temperature[7];
    ProfilePoints7(1.0f, 8.0f, ph);
    ProfilePoints7(5.0f, 65.0f, temperature);
    bool none[49];
    int count = 0;
    for (int cell = 0; cell < 49; ++cell)
        count += (none[cell] = FormRefusesAt(ph[cell / 7], temperature[cell % 7])) ? 1 : 0;
    ASSERT_EQ(count, 21); // the rows of pH 1, 2.17 and 3.33
    ASSERT_TRUE(none[0]);

    TestingAnswerMessageBoxes({IDOK});
    ASSERT_TRUE(CalcWaterGrid(0, nullptr));
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    const std::string& box = TestingMessageBoxesShown()[0].text;
    EXPECT_EQ(box.rfind(BoxHead("cell(s) of the grid", 21, 5.0f), 0), 0u) << box;
    EXPECT_NE(box.find(std::string(kReasonTail) +
                       "no water can be at the cell's pH without a feed either: its values read "
                       "N/A."),
              std::string::npos)
        << box;
    const GraphGridRecord& g = SingleWaterGrid;
    for (int cell = 0; cell < 49; ++cell) {
        SCOPED_TRACE(testing::Message() << "pH " << ph[cell / 7] << ", " << temperature[cell % 7]);
        EXPECT_EQ(+g.acidFeed[cell], 0.0f);
        EXPECT_EQ(GridCellWaters[cell].values[IonSlot::Calcium], 40.0f);
        if (!none[cell]) {
            const DirectGridCell direct =
                ComputeGridCellDirectly(ph[cell / 7], temperature[cell % 7]);
            ExpectSameResults(g.results[cell], direct.results);
            EXPECT_EQ(+g.bicarbonate[cell], direct.results[ResultSlot::BicarbonateAll]);
            continue;
        }
        ExpectNoValues(g.results[cell]);
        for (float v : {+g.bicarbonate[cell], +g.carbonate[cell], +g.totalPhosphate[cell],
                        GridCellWaters[cell].values[IonSlot::MAlkalinity],
                        GridCellWaters[cell].values[IonSlot::PAlkalinity],
                        GridCellWaters[cell].values[IonSlot::DissolvedCarbonicAcid]})
            EXPECT_EQ(v, NotComputedResult);
        EXPECT_FALSE(ModelOutputComputed(g.productOneDose[cell], g.productOneStatus[cell]));
        EXPECT_FALSE(ModelOutputComputed(g.metalOneRate[cell], g.metalStatus[cell]));
    }
}

} // namespace
