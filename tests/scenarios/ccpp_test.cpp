// The C.C.P.P. of a water recalculated as a source water, against an independent closed-system
// calculation of the calcite it precipitates or dissolves; the C.C.P.P. of one water by its two
// roads: a point of the two-water blend, and the same water typed in as a source water (its
// blended analysis with the blend's pH and M alkalinity) and recalculated; and the carbon of waters
// below pH 7.5 against an independent speciation.
#include "scenarios/blend.h"

#include "engine/engine.h"
#include "engine/engine_inputs.h"
#include "platform/testing_dialogs.h"
#include "scenarios/mixing.h"
#include "scenarios/recalc_water.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "state/water_steps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

struct Analysis {
    float ca, mg, na, ph, cl, so4, alkalinity, silica, temperature; // mg/L, as CaCO3, F
    float k = 0, no3 = 0, f = 0;                                    // mg/L
};

void Fill(float* v, const Analysis& a) {
    std::memset(v, 0, sizeof(float) * IonSlot::Count);
    v[IonSlot::Potassium] = a.k;
    v[IonSlot::Nitrate] = a.no3;
    v[IonSlot::Fluoride] = a.f;
    v[IonSlot::Ph] = a.ph;
    v[IonSlot::TotalAlkalinity] = a.alkalinity;
    v[IonSlot::MAlkalinity] = a.alkalinity;
    v[IonSlot::Chloride] = a.cl;
    v[IonSlot::Sulfate] = a.so4;
    v[IonSlot::Silica] = a.silica;
    v[IonSlot::Calcium] = a.ca;
    v[IonSlot::Magnesium] = a.mg;
    v[IonSlot::Sodium] = a.na;
    v[IonSlot::Temperature] = a.temperature;
}

class Ccpp : public ::testing::Test {
protected:
    void SetUp() override {
        TestingResetDialogDriver();
        TestingInstallDialogDriver();
        ResetUnitSettings();
        FillUnitFactorTable();
        SetScenarioStartValues(1);
        ClearProfileRecords();
        std::memset(StoredWaters, 0, sizeof StoredWaters);
        std::memset(&SlotFlags, 0, sizeof SlotFlags);
        AnyProductSelected = AnyMetalSelected = 0;
        UnitSettings.balancing.anionBalanceIon = 0;  // sulfate
        UnitSettings.balancing.cationBalanceIon = 0; // sodium
        SystemSpec.ResidenceTime = 0;
    }
    void TearDown() override { TestingResetDialogDriver(); }

    // The results of a water entered and recalculated as the source water.
    static ResultVector Recalculated(const Analysis& a) {
        float v[IonSlot::Count];
        Fill(v, a);
        CopyAnalysisValues(StoredWaters[WaterSlot::Source].analysis.values, v);
        RecalcStoredWater(nullptr, WaterSlot::Source);
        return StoredWaters[WaterSlot::Source].results;
    }

    struct Point {
        ResultVector blend;
        ResultVector typed;
    };
    // The blend of one and two at `percent` of water one, and its water typed in as a source.
    Point At(const Analysis& one, const Analysis& two, float percent) {
        float a[IonSlot::Count], b[IonSlot::Count];
        Fill(a, one);
        Fill(b, two);
        CopyAnalysisValues(StoredWaters[WaterSlot::WaterOne].analysis.values, a);
        CopyAnalysisValues(StoredWaters[WaterSlot::WaterTwo].analysis.values, b);
        RecalcStoredWater(nullptr, WaterSlot::WaterOne);
        RecalcStoredWater(nullptr, WaterSlot::WaterTwo);
        BlendSettings.LowPercent = BlendSettings.HighPercent = percent;
        ComputedFlags.blendTable = 0;
        EXPECT_EQ(CalcBlend(nullptr), 0);
        Point p{};
        p.blend = BlendProfile.results[0];
        // The blend point's water as the mixing types it in (its pH, and the M alkalinity that
        // carries the waters' alkalinity at its temperature).
        const MixSource sources[2] = {
            {StoredWaters[WaterSlot::WaterOne].analysis.values,
             &StoredWaters[WaterSlot::WaterOne].results, percent / 100.0f,
             CarbonateSnapshots[WaterSlot::WaterOne].field},
            {StoredWaters[WaterSlot::WaterTwo].analysis.values,
             &StoredWaters[WaterSlot::WaterTwo].results, (100.0f - percent) / 100.0f,
             CarbonateSnapshots[WaterSlot::WaterTwo].field},
        };
        const MixOutcome mixed = MixWaters(sources, 2, MixRequest{});
        EXPECT_EQ(mixed.ownPh, BlendProfile.waters[0][IonSlot::Ph]);
        CopyAnalysisValues(StoredWaters[WaterSlot::Source].analysis.values, mixed.typed);
        RecalcStoredWater(nullptr, WaterSlot::Source);
        p.typed = StoredWaters[WaterSlot::Source].results;
        return p;
    }
};

float Fahrenheit(float celsius) {
    return celsius * 1.8f + 32.0f;
}

// Six waters from very soft to gypsum-laden, each at its own temperature and at 10, 25, 40 and
// 60 C with its pH held, against the calcite that an independent closed-system equilibrium
// calculation (PHREEQC 3 with wateq4f.dat) precipitates (+) or dissolves (-), mg/L as CaCO3. The
// search is the engine's own simple balance, so it follows the reference closely for most waters
// and less so for some (the gypsum water's sulfate complexes, the soft water at pH 6.5).
TEST_F(Ccpp, FollowsAnIndependentClosedSystemCalculation) {
    struct Point {
        float tempC;
        float reference;
    };
    struct Case {
        const char* name;
        Analysis water; // temperature set per point
        float ownTempC;
        std::vector<Point> points;
    };
    const Case cases[] = {
        {"A",
         {48, 12, 28, 7.8f, 45, 50, 120, 12, 0, 4, 5, 0.3f},
         20,
         {{10, -0.7f}, {20, 2.4f}, {25, 3.8f}, {40, 8.6f}, {60, 16.6f}}},
        {"B",
         {120, 35, 62, 7.4f, 90, 150, 280, 25, 0, 6, 8, 0.5f},
         18,
         {{10, 21.2f}, {18, 30.6f}, {25, 38.5f}, {40, 55.5f}, {60, 81.0f}}},
        {"C",
         {240, 60, 140, 8.3f, 225, 590, 250, 60, 0, 20, 25, 1.5f},
         35,
         {{10, 63.8f}, {25, 77.9f}, {35, 89.7f}, {40, 96.4f}, {60, 126.5f}}},
        {"D",
         {450, 80, 165, 7.3f, 150, 1400, 180, 20, 0, 8, 4, 1},
         20,
         {{10, 18.8f}, {20, 27.5f}, {25, 31.7f}, {40, 44.5f}, {60, 63.7f}}},
        {"E",
         {12, 3, 7.5f, 7.2f, 10, 14, 30, 8, 0, 1.5f, 2, 0.1f},
         15,
         {{10, -12.6f}, {15, -11.6f}, {25, -10.3f}, {40, -9.3f}, {60, -8.9f}}},
        {"F",
         {4, 1, 4.4f, 6.5f, 6, 5, 10, 6, 0, 0.8f, 1, 0.05f},
         10,
         {{10, -21.0f}, {25, -17.6f}, {40, -16.5f}, {60, -16.8f}}},
    };
    // Per column (10, 25, 40, 60 C and each water's own temperature): the points of at least
    // 5 mg/L within 25 % of the reference, and how many the search gave with the 25 C constants of
    // the preparation pass and the carbonate input's alkalinity.
    enum Column { At10, At25, At40, At60, Own, Columns };
    const char* columnNames[Columns] = {"10 C", "25 C", "40 C", "60 C", "own temperature"};
    const int before[Columns] = {3, 3, 5, 3, 3};
    int within[Columns] = {}, counted[Columns] = {};
    int withinAll = 0;
    for (const Case& c : cases) {
        for (const Point& p : c.points) {
            Analysis a = c.water;
            a.temperature = Fahrenheit(p.tempC);
            const float ccpp = Recalculated(a)[ResultSlot::Ccpp];
            SCOPED_TRACE(testing::Message() << "water " << c.name << " at " << p.tempC
                                            << " C: reference " << p.reference);
            if (std::fabs(p.reference) >= 2.0f) { // the side of saturation, where it is clear
                EXPECT_EQ(ccpp > 0.0f, p.reference > 0.0f) << ccpp;
            }
            if (std::fabs(p.reference) < 5.0f)
                continue;
            const bool near = std::fabs(ccpp - p.reference) <= 0.25f * std::fabs(p.reference);
            withinAll += near ? 1 : 0;
            const Column column = p.tempC == c.ownTempC ? Own
                                  : p.tempC == 10       ? At10
                                  : p.tempC == 25       ? At25
                                  : p.tempC == 40       ? At40
                                                        : At60;
            within[column] += near ? 1 : 0;
            counted[column] += 1;
        }
    }
    for (int k = 0; k < Columns; ++k)
        EXPECT_GE(within[k], before[k])
            << columnNames[k] << ": " << within[k] << " of " << counted[k] << " within 25 %";
    // 17 of these 26 points with the 25 C constants and the input alkalinity; 21 now.
    EXPECT_GE(withinAll, 21);
}

// Over blends on both sides of calcite saturation, at several temperatures and alkalinities, a
// blend point and the same water typed in as a source water give one calcite saturation and one
// C.C.P.P.
TEST_F(Ccpp, ABlendPointAndTheSameWaterTypedInGiveOneCcpp) {
    struct Case {
        Analysis one, two;
        float percents[4];
    };
    const Case cases[] = {
        // A warm cooling water into a cold soft water.
        {{96.2f, 29.2f, 200, 8.3f, 250, 300, 250, 60, 95},
         {10, 2, 40, 7.6f, 20, 15, 60, 8, 60},
         {5, 10, 20, 30}},
        // Hotter and less alkaline.
        {{120, 30, 150, 8.1f, 200, 250, 150, 40, 130},
         {15, 4, 30, 7.4f, 25, 20, 40, 6, 50},
         {10, 20, 40, 60}},
        // Highly alkaline, cold.
        {{60, 15, 250, 8.6f, 150, 100, 400, 30, 70},
         {8, 2, 20, 7.2f, 15, 10, 30, 5, 45},
         {5, 10, 20, 40}},
    };
    int negative = 0, positive = 0;
    for (const Case& c : cases) {
        for (float percent : c.percents) {
            const Point p = At(c.one, c.two, percent);
            SCOPED_TRACE(testing::Message() << c.one.temperature << " F with " << c.two.temperature
                                            << " F at " << percent << " %");
            const float blend = p.blend[ResultSlot::Ccpp];
            const float typed = p.typed[ResultSlot::Ccpp];
            EXPECT_NEAR(blend, typed, 0.005f);
            EXPECT_NEAR(p.blend[ResultSlot::CalciteSat], p.typed[ResultSlot::CalciteSat], 0.0005f);
            (typed > 0.0f ? positive : negative) += 1;
        }
    }
    EXPECT_GE(negative, 4);
    EXPECT_GE(positive, 4);
}

// Waters below pH 7.5 (and one at 7.5), CO2-rich and soft to hard, each at its own temperature and
// at 10, 25, 40 and 60 C with its pH and alkalinity held, against an independent speciation
// (PHREEQC 3 with wateq4f.dat, each analysis at its pH and alkalinity at that temperature): the
// D.I.C., and at the own temperature the carbonic acid and the C.C.P.P. At pH 6 two thirds of the
// carbon is H2CO3, so a carbonic acid that does not follow the pH leaves the carbon far short.
//
// The engine's K1 lies 0.01 log units below the reference's at 10 C and 0.027 between 25 and
// 40 C, which alone puts the carbonic acid 2 to 7 % above the reference's and the D.I.C. of a pH 6
// water up to 4 % above it; the waters were sampled below 25 C, where the D.I.C. is within 3 %.
// The C.C.P.P. is held where the water is soft: for hard waters the search, which balances the
// free-ion calcite product against total calcium, lies further off.
using LowPhCarbon = Ccpp;
TEST_F(LowPhCarbon, FollowsAnIndependentSpeciation) {
    struct Case {
        const char* name;
        Analysis water; // temperature set per point
        float ownTempC;
        float dic[5];       // mg/L as C at the own temperature, 10, 25, 40 and 60 C (0: not given)
        float carbonicAcid; // mg/L as H2CO3, own temperature
        float ccpp;         // mg/L as CaCO3, own temperature; 0 where not held
    };
    // Ca, Mg, Na, pH, Cl, SO4, alkalinity as CaCO3, SiO2, (temperature), K, NO3, F in mg/L.
    const Case cases[] = {
        {"L01 soft acidic upland water",
         {6, 1.5f, 5, 6.0f, 8, 6, 15, 5, 0, 1, 1},
         12,
         {13.32f, 13.75f, 11.44f, 10.51f, 10.38f},
         50.1f,
         -77.2f},
        {"L02 CO2-rich soft groundwater",
         {20, 5, 10, 6.5f, 19.6f, 15, 50, 10, 0, 2, 2},
         20,
         {20.59f, 22.38f, 20.01f, 19.04f, 18.89f},
         44.3f,
         -62.9f},
        {"L03 CO2-rich well water",
         {55, 12, 20, 6.8f, 35.7f, 30, 150, 20, 0, 3, 3},
         15,
         {49.55f, 51.05f, 47.56f, 46.12f, 45.83f},
         70.0f,
         0},
        {"L06 soft water at pH 7.5",
         {14, 3, 9, 7.5f, 10.4f, 12, 40, 8, 0, 1.5f, 2},
         18,
         {10.29f, 10.42f, 10.21f, 10.11f, 10.04f},
         3.68f,
         0},
        {"F soft corrosive water",
         {4, 1, 4.4f, 6.5f, 6, 5, 10, 6, 0, 0.8f, 1, 0.05f},
         10,
         {4.55f, 0, 4.06f, 3.86f, 3.83f},
         11.07f,
         -21.0f},
        {"W1 moderately soft CO2-rich water",
         {30, 8, 15, 6.2f, 30, 25, 60, 12, 0, 2, 3},
         14,
         {36.96f, 38.95f, 33.32f, 31.04f, 30.70f},
         116.4f,
         -140.9f},
        {"W2 hard well water",
         {80, 20, 40, 6.9f, 60, 80, 220, 25, 0, 4, 5},
         22,
         {66.46f, 69.90f, 65.90f, 64.23f, 63.83f},
         70.74f,
         0},
        {"W3 very soft water at pH 6",
         {3, 1, 3, 6.0f, 4, 3, 8, 4, 0, 0.5f, 0.5f},
         8,
         {7.664f, 7.404f, 6.161f, 5.658f, 5.590f},
         29.60f,
         -48.5f},
        {"W4 warm water at pH 7.2",
         {40, 10, 25, 7.2f, 40, 40, 100, 15, 0, 3, 4},
         30,
         {26.87f, 28.00f, 27.05f, 26.63f, 26.49f},
         15.11f,
         0},
        {"W5 hard warm CO2-rich water",
         {100, 25, 120, 6.6f, 150, 200, 300, 20, 0, 8, 6},
         40,
         {102.56f, 117.40f, 106.88f, 0, 101.75f},
         157.9f,
         0},
    };
    const float temperatures[5] = {0, 10, 25, 40, 60}; // the first is the water's own
    for (const Case& c : cases) {
        for (int k = 0; k < 5; ++k) {
            if (c.dic[k] == 0)
                continue;
            const float tempC = k == 0 ? c.ownTempC : temperatures[k];
            Analysis a = c.water;
            a.temperature = Fahrenheit(tempC);
            const ResultVector r = Recalculated(a);
            SCOPED_TRACE(testing::Message() << c.name << " at " << tempC << " C");
            EXPECT_NEAR(r[ResultSlot::Dic], c.dic[k], (k == 0 ? 0.03f : 0.04f) * c.dic[k]);
            if (k != 0)
                continue;
            EXPECT_NEAR(r[ResultSlot::CarbonicAcid], c.carbonicAcid, 0.07f * c.carbonicAcid);
            if (c.ccpp != 0) {
                EXPECT_NEAR(r[ResultSlot::Ccpp], c.ccpp, 0.15f * std::fabs(c.ccpp));
            }
        }
    }
}

} // namespace
