// The C.C.P.P. of a water recalculated as a source water, against an independent closed-system
// calculation of the calcite it precipitates or dissolves; the C.C.P.P. of one water by its two
// roads: a point of the two-water blend, and the same water typed in as a source water (its
// blended analysis with the blend's pH and M alkalinity) and recalculated; and the carbon of waters
// below pH 7.5 against an independent speciation.
#include "scenarios/blend.h"

#include "engine/engine.h"
#include "engine/engine_inputs.h"
#include "engine/full_pass.h"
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

// The reference's D.I.C. or carbonic acid as it would be with the engine's first constant of
// carbonic acid. The database's log K1 (8.153 - 0.02194 T - 2382.3 / T up to 40 C, extrapolated
// in 1/T above) lies 0.01 to 0.03 below the independent calculation's from 10 to 40 C and above
// it beyond 50 C, which alone moves the carbonic acid of a water by its ratio; at pH 6 two thirds
// of the carbon is carbonic acid, at pH 4.5 nearly all of it. Every other difference shows.
double ReferencePk1(double tempC) { // wateq4f: CO3-- + 2 H+ = CO2 + H2O less CO3-- + H+ = HCO3-
    const double T = tempC + 273.15;
    auto analytic = [T](double a, double b, double c, double d, double e) {
        return a + b * T + c / T + d * std::log10(T) + e / (T * T);
    };
    return analytic(464.1965, 0.09344813, -26986.16, -165.75951, 2248628.9) -
           analytic(107.8871, 0.03252849, -5151.79, -38.92561, 563713.9);
}
double EnginePk1(double tempC) {
    auto pk = [](double T) { return -(8.153 - 0.02194 * T - 2382.3 / T); };
    const double T = tempC + 273.16;
    if (T <= 313.16)
        return pk(T);
    const double f1 = pk(312.16), f2 = pk(313.16);
    return f1 - (f2 - f1) / (1.0 / 312.16 - 1.0 / 313.16) * (1.0 / T - 1.0 / 312.16);
}
// Carbonic acid H2CO3 [mg/L] as the engine's K1 gives it from the reference's a(H+) a(HCO3-).
double CarbonicAcidWithEngineK1(double carbonicAcid, double tempC) {
    return carbonicAcid * std::pow(10.0, EnginePk1(tempC) - ReferencePk1(tempC));
}
// D.I.C. [mg/L as C] with that carbonic acid in place of the reference's.
double DicWithEngineK1(double dic, double carbonicAcid, double tempC) {
    const double asCarbon = 12.0111 / 62.0271;
    return dic + (CarbonicAcidWithEngineK1(carbonicAcid, tempC) - carbonicAcid) * asCarbon;
}

// D.I.C. within 3 % of the reference (with the engine's K1) up to 40 C, 5 % above.
float DicTolerance(float tempC) {
    return tempC <= 40.0f ? 0.03f : 0.05f;
}

// Waters below pH 7.5 (and one at 7.5), CO2-rich and soft to hard, each at its own temperature and
// at 10, 25, 40 and 60 C with its pH and alkalinity held, against an independent speciation
// (PHREEQC 3 with wateq4f.dat, each analysis at its pH and alkalinity at that temperature): the
// D.I.C. and, at the own temperature, the carbonic acid, with the engine's K1 in the reference;
// the C.C.P.P. of the soft waters. At pH 6 two thirds of the carbon is H2CO3, so a carbonic acid
// that does not follow the pH, or an alkalinity without its hydrogen ions, leaves the carbon
// short. The C.C.P.P. is held where the water is soft: for hard waters the search, which balances
// the free-ion calcite product against total calcium, lies further off.
using LowPhCarbon = Ccpp;
TEST_F(LowPhCarbon, FollowsAnIndependentSpeciation) {
    struct Reference {
        float dic;          // mg/L as C
        float carbonicAcid; // mg/L as H2CO3
    };
    struct Case {
        const char* name;
        Analysis water; // temperature set per point
        float ownTempC;
        Reference at[5]; // at the own temperature, 10, 25, 40 and 60 C (dic 0: not given)
        float ccpp;      // mg/L as CaCO3, own temperature; 0 where not held
    };
    // Ca, Mg, Na, pH, Cl, SO4, alkalinity as CaCO3, SiO2, (temperature), K, NO3, F in mg/L.
    const Case cases[] = {
        {"L01 soft acidic upland water",
         {6, 1.5f, 5, 6.0f, 8, 6, 15, 5, 0, 1, 1},
         12,
         {{13.32f, 50.11f}, {13.75f, 52.33f}, {11.44f, 40.43f}, {10.51f, 35.62f}, {10.38f, 34.97f}},
         -77.2f},
        {"L02 CO2-rich soft groundwater",
         {20, 5, 10, 6.5f, 19.6f, 15, 50, 10, 0, 2, 2},
         20,
         {{20.59f, 44.35f}, {22.38f, 53.6f}, {20.01f, 41.35f}, {19.04f, 36.37f}, {18.89f, 35.64f}},
         -62.9f},
        {"L03 CO2-rich well water",
         {55, 12, 20, 6.8f, 35.7f, 30, 150, 20, 0, 3, 3},
         15,
         {{49.55f, 70.03f}, {51.05f, 77.74f}, {47.56f, 59.81f}, {46.12f, 52.48f}, {45.83f, 51.25f}},
         0},
        {"L06 soft water at pH 7.5",
         {14, 3, 9, 7.5f, 10.4f, 12, 40, 8, 0, 1.5f, 2},
         18,
         {{10.29f, 3.683f}, {10.42f, 4.313f}, {10.21f, 3.322f}, {10.11f, 2.914f}, {10.04f, 2.838f}},
         0},
        {"F soft corrosive water",
         {4, 1, 4.4f, 6.5f, 6, 5, 10, 6, 0, 0.8f, 1, 0.05f},
         10,
         {{4.546f, 11.07f}, {0, 0}, {4.058f, 8.55f}, {3.86f, 7.53f}, {3.828f, 7.387f}},
         -21.0f},
        {"W1 moderately soft CO2-rich water",
         {30, 8, 15, 6.2f, 30, 25, 60, 12, 0, 2, 3},
         14,
         {{36.96f, 116.4f}, {38.94f, 126.7f}, {33.32f, 97.69f}, {31.04f, 85.9f}, {30.7f, 84.15f}},
         -140.9f},
        {"W2 hard well water",
         {80, 20, 40, 6.9f, 60, 80, 220, 25, 0, 4, 5},
         22,
         {{66.46f, 70.74f}, {69.9f, 88.37f}, {65.9f, 67.9f}, {64.23f, 59.51f}, {63.83f, 58.0f}},
         0},
        {"W3 very soft water at pH 6",
         {3, 1, 3, 6.0f, 4, 3, 8, 4, 0, 0.5f, 0.5f},
         8,
         {{7.664f, 29.6f}, {7.404f, 28.25f}, {6.161f, 21.84f}, {5.658f, 19.24f}, {5.59f, 18.9f}},
         -48.5f},
        {"W4 warm water at pH 7.2",
         {40, 10, 25, 7.2f, 40, 40, 100, 15, 0, 3, 4},
         30,
         {{26.87f, 15.11f}, {28.0f, 20.78f}, {27.05f, 15.99f}, {26.63f, 14.02f}, {26.49f, 13.67f}},
         0},
        {"W5 hard warm CO2-rich water",
         {100, 25, 120, 6.6f, 150, 200, 300, 20, 0, 8, 6},
         40,
         {{102.6f, 157.9f}, {117.4f, 234.3f}, {106.9f, 180.0f}, {0, 0}, {101.7f, 154.1f}},
         0},
    };
    const float temperatures[5] = {0, 10, 25, 40, 60}; // the first is the water's own
    for (const Case& c : cases) {
        for (int k = 0; k < 5; ++k) {
            const Reference& ref = c.at[k];
            if (ref.dic == 0)
                continue;
            const float tempC = k == 0 ? c.ownTempC : temperatures[k];
            Analysis a = c.water;
            a.temperature = Fahrenheit(tempC);
            const ResultVector r = Recalculated(a);
            SCOPED_TRACE(testing::Message() << c.name << " at " << tempC << " C");
            const double dic = DicWithEngineK1(ref.dic, ref.carbonicAcid, tempC);
            EXPECT_NEAR(r[ResultSlot::Dic], dic, DicTolerance(tempC) * dic);
            if (k != 0)
                continue;
            const double carbonicAcid = CarbonicAcidWithEngineK1(ref.carbonicAcid, tempC);
            EXPECT_NEAR(r[ResultSlot::CarbonicAcid], carbonicAcid, 0.03 * carbonicAcid);
            if (c.ccpp != 0) {
                EXPECT_NEAR(r[ResultSlot::Ccpp], c.ccpp, 0.15f * std::fabs(c.ccpp));
            }
        }
    }
}

// Waters at the edges, each read at its own temperature: lime-softened and hot alkaline waters,
// whose hydroxide and silicate carry much of the alkalinity there, and acid waters, whose
// hydrogen ions count against it; against an independent calculation (PHREEQC 3 with wateq4f.dat,
// each analysis at its pH and alkalinity at that temperature; C.C.P.P. closed, calcite 0 10):
// - the M alkalinity shown is the one typed, within 0.5 %;
// - the D.I.C. within 3 % of the reference (with the engine's K1) up to 40 C and 5 % above, but
//   where the database's other constants decide it: in a hot or lime-softened water the carbonate
//   is a small remainder of the alkalinity, and the database's Kw (van 't Hoff from 25 C, pKw
//   12.48 at 80 C against 12.61) and second silicic acid constant (log K -21.62 against -23.0)
//   give hydroxide and silicate more of it than the reference does;
// - the C.C.P.P. within 25 % or 3 mg/L, and computed.
TEST_F(Ccpp, WatersAtTheEdgesFollowAnIndependentCalculation) {
    struct Point {
        float tempC;
        float dic;              // mg/L as C
        float carbonicAcid;     // mg/L as H2CO3
        float ccpp;             // mg/L as CaCO3
        float dicTolerance = 0; // where the database's Kw and silicate decide it; 0: the default
    };
    struct Case {
        const char* name;
        Analysis water; // temperature set per point
        std::vector<Point> points;
    };
    // Ca, Mg, Na, pH, Cl, SO4, alkalinity as CaCO3, SiO2, (temperature), K in mg/L.
    const Case cases[] = {
        {"V1 hot softened water",
         {20, 5, 80, 9.5f, 32.9f, 50, 150, 20, 0, 3},
         {{25, 28.23f, 0.07465f, 44.15f},
          {40, 25.82f, 0.05527f, 46.53f},
          {60, 21.78f, 0.04056f, 47.56f}}},
        {"V2 hot feed water",
         {10, 2, 170, 9.0f, 18.6f, 80, 300, 10, 0, 5},
         {{25, 66.88f, 0.6474f, 20.33f},
          {40, 64.82f, 0.5358f, 22.0f},
          {80, 57.17f, 0.4656f, 23.36f, 0.06f}}},
        {"V3 acid soft water",
         {4, 1, 3, 4.5f, 5.3f, 12, 2, 3, 0, 1},
         {{25, 61.15f, 311.3f, -310.5f}, {40, 54.11f, 274.9f, -267.0f}}},
        {"V4 acid upland water",
         {6, 1.5f, 5, 5.0f, 12.7f, 10, 5, 5, 0, 1},
         {{10, 38.47f, 191.8f, -235.1f},
          {25, 30.03f, 148.2f, -187.8f},
          {40, 26.63f, 130.7f, -162.5f}}},
        {"V5 lime-softened water",
         {30, 8, 30, 10.3f, 40, 60, 50, 15, 0, 4},
         {{25, 4.148f, 0.0007359f, 30.57f}, {40, 0.8134f, 0.000093f, 4.759f, 0.13f}}},
        {"V5 at pH 10.2",
         {30, 8, 30, 10.2f, 40, 60, 50, 15, 0, 4},
         {{25, 4.722f, 0.001224f, 33.97f}}},
        {"X1 diluted acid mine water",
         {8, 2, 6, 4.8f, 9.6f, 25, 3, 6, 0, 1},
         {{10, 41.57f, 209.9f, -251.4f},
          {25, 32.37f, 162.4f, -201.5f},
          {40, 28.68f, 143.3f, -174.4f}}},
        {"X2 lime-softened water at pH 10",
         {25, 3, 40, 10.0f, 23.8f, 50, 80, 8, 0, 3},
         {{10, 13.24f, 0.01173f, 43.45f},
          {25, 11.52f, 0.006613f, 51.24f},
          {40, 9.133f, 0.003819f, 53.65f}}},
        {"X3 condensate-fed boiler water",
         {2, 0.5f, 61, 9.3f, 1.1f, 20, 120, 2, 0, 2},
         {{40, 24.49f, 0.101f, 2.456f},
          {60, 22.23f, 0.08588f, 3.006f},
          {80, 18.32f, 0.07551f, 3.266f, 0.16f}}},
        {"X4 cooling water at pH 8.8",
         {80, 25, 150, 8.8f, 202.6f, 150, 200, 40, 0, 10},
         {{25, 43.31f, 0.6236f, 53.85f},
          {40, 41.1f, 0.4955f, 71.18f},
          {60, 37.45f, 0.4048f, 98.49f},
          {80, 33.06f, 0.3554f, 128.7f}}},
        {"X5 groundwater at pH 7",
         {60, 15, 40, 7.0f, 43.4f, 60, 180, 20, 0, 4},
         {{10, 54.45f, 58.21f, -46.04f},
          {25, 51.82f, 44.76f, -26.03f},
          {60, 50.43f, 38.27f, 5.767f},
          {80, 51.04f, 42.23f, 24.33f}}},
        {"X6 soft water at pH 5.5",
         {15, 4, 12, 5.5f, 35.3f, 20, 12, 10, 0, 2},
         {{10, 28.3f, 131.0f, -173.7f},
          {25, 22.51f, 101.2f, -137.1f},
          {40, 20.17f, 89.05f, -118.5f},
          {60, 19.84f, 87.38f, -106.8f}}},
    };
    for (const Case& c : cases) {
        for (const Point& p : c.points) {
            Analysis a = c.water;
            a.temperature = Fahrenheit(p.tempC);
            const ResultVector r = Recalculated(a);
            SCOPED_TRACE(testing::Message() << c.name << " at " << p.tempC << " C");
            EXPECT_NEAR(r[ResultSlot::MAlkalinity], c.water.alkalinity,
                        0.005f * c.water.alkalinity);
            const double dic = DicWithEngineK1(p.dic, p.carbonicAcid, p.tempC);
            const float tolerance = p.dicTolerance > 0 ? p.dicTolerance : DicTolerance(p.tempC);
            EXPECT_NEAR(r[ResultSlot::Dic], dic, tolerance * dic);
            ASSERT_TRUE(CcppComputed(r));
            EXPECT_NEAR(r[ResultSlot::Ccpp], p.ccpp, std::max(3.0f, 0.25f * std::fabs(p.ccpp)));
        }
    }
}

// A caustic water at pH 14 holds carbonate nowhere below it: its calcite search has no root (as
// the engine's own test of such a water shows), and its C.C.P.P. is not computed, whatever pH the
// search tried last.
TEST_F(Ccpp, ACausticWaterAtPh14HasNoCcpp) {
    const ResultVector r = Recalculated({30, 8, 30, 14.0f, 40, 60, 50, 15, 77, 4});
    EXPECT_EQ(r[ResultSlot::Ccpp], NotComputedResult);
    EXPECT_FALSE(CcppComputed(r));
}

// Waters from a cooling water to brines of 200 and 635 g/L, from pH 7 to 10.67, some with the
// alkalinity of a water fed caustic soda to pH 9 and 10.67: the potential, per litre as the D.I.C.
// is, is never more calcium carbonate than the water's carbon can give (its D.I.C. over 12.011
// mg/mmol, times 100.09) nor its calcium (its total calcium over 40.08). The search balances per
// kilogram of water, of which a litre of the 635 g/L brine holds 0.36 kg: per kilogram its
// potential at pH 9 was 2.8 times what its carbon gives (1.26 times in the 200 g/L brine). The
// brines whose carbon limits what they precipitate come within a tenth of that bound (their carbon
// left at equilibrium), and those fed to pH 10.67, whose carbon passes their calcium, within a
// hundredth of their calcium: the search, closed within a thousandth of 2 Ca - Alk, took the 200
// g/L brine 0.2 % past it.
TEST_F(Ccpp, NoPotentialPassesWhatTheWatersCarbonOrCalciumCanGive) {
    const Analysis kBrine200{2000, 3000, 75000, 0, 115000, 4000, 100, 0, 77, 1000};
    const Analysis kBrine635{1000, 0, 250000, 0, 385000, 2000, 100, 0, 77};
    const Analysis kCooling{96.2f, 29.2f, 200, 0, 250, 300, 250, 60, 95};
    struct Case {
        const char* name;
        Analysis water;
        float ph, alkalinity;
        bool carbonBound, calciumBound; // the potential comes near that bound
    };
    const Case cases[] = {
        {"the cooling water", kCooling, 8.3f, 250, false, false},
        {"the cooling water at pH 10", kCooling, 10.0f, 250, false, false},
        {"the 200 g/L brine", kBrine200, 7.5f, 100, false, false},
        {"the 200 g/L brine at pH 9, its alkalinity fed", kBrine200, 9.0f, 1404, true, false},
        {"the 200 g/L brine at pH 10.67, its alkalinity fed", kBrine200, 10.67f, 20558, false,
         true},
        {"the 635 g/L brine", kBrine635, 7.0f, 100, true, false},
        {"the 635 g/L brine at pH 9, its alkalinity fed", kBrine635, 9.0f, 1402, true, false},
        {"the 635 g/L brine at pH 10.67, its alkalinity fed", kBrine635, 10.67f, 20471, false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Analysis a = c.water;
        a.ph = c.ph;
        a.alkalinity = c.alkalinity;
        const ResultVector r = Recalculated(a);
        ASSERT_TRUE(CcppComputed(r));
        const double fromCarbon = r[ResultSlot::Dic] / 12.011 * 100.09;
        const double fromCalcium = r[ResultSlot::TotalCalcium] / 40.08 * 100.09;
        const float ccpp = r[ResultSlot::Ccpp];
        EXPECT_GT(ccpp, 0.0f);
        EXPECT_LE(ccpp, fromCarbon) << "D.I.C. " << r[ResultSlot::Dic];
        EXPECT_LE(ccpp, fromCalcium) << "calcium " << r[ResultSlot::TotalCalcium];
        if (c.carbonBound) {
            EXPECT_GT(ccpp, 0.9 * fromCarbon);
        }
        if (c.calciumBound) {
            EXPECT_GT(ccpp, 0.99 * fromCalcium);
        }
    }
}

} // namespace
