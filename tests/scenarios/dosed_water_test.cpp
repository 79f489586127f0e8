// One water brought to one pH at one temperature is one water, whatever route brings it there:
// the pH target, a point of the pH profile and of the temperature profile, a cell of the 3D grid
// and the multi-mix of that water alone. At its own pH and temperature, with nothing fed, it is
// the water itself.
#include "target_fixture.h"

#include "scenarios/multi_mix.h"
#include "scenarios/profiles.h"
#include "scenarios/water_grid.h"
#include "state/mix_records.h"

namespace {

struct TypedWater {
    const char* name;
    float ph, tempC, ca, mg, na, k, cl, so4, alkalinity, silica; // mg/L, alkalinity as CaCO3
};
// A cooling water, a soft water and a high-alkalinity water.
const TypedWater kWaters[] = {
    {"cooling", 8.3f, 35, 200, 60, 150, 10, 250, 300, 250, 40},
    {"soft", 7.2f, 10, 10, 3, 8, 1.5f, 12, 10, 25, 6},
    {"high-alkalinity", 8.8f, 49, 40, 15, 400, 10, 150, 200, 600, 30},
};

void Fill(float* v, const TypedWater& w) {
    std::memset(v, 0, sizeof(float) * IonSlot::Count);
    v[IonSlot::Ph] = w.ph;
    v[IonSlot::Temperature] = w.tempC;
    v[IonSlot::Calcium] = w.ca;
    v[IonSlot::Magnesium] = w.mg;
    v[IonSlot::Sodium] = w.na;
    v[IonSlot::Potassium] = w.k;
    v[IonSlot::Chloride] = w.cl;
    v[IonSlot::Sulfate] = w.so4;
    v[IonSlot::TotalAlkalinity] = v[IonSlot::MAlkalinity] = w.alkalinity;
    v[IonSlot::Silica] = w.silica;
}

// What a route gives the water: its results and its feeds.
struct Dosed {
    ResultVector results;
    float acid, alkali;
};

class OneDosedWater : public TargetFixture {
protected:
    void SetUp() override {
        TargetFixture::SetUp();
        UnitSettings.acidChoice = AcidKind::Sulfuric;
        UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
        PhControlMode = 3;
    }
    static void Enter(const TypedWater& w) {
        float v[IonSlot::Count];
        Fill(v, w);
        EnterAndRecalculate(v);
    }
    // The ranges put the second point of each profile and the cell (1, 1) of the grid at pH ph
    // and temperature t; the pH target is ph at the evaluation temperature t.
    static void AimAt(float ph, float t) {
        ProfileRanges.Ph = {ph - 0.5f, ph + 2.5f, ph};
        ProfileRanges.Temperature = {t - 10, t + 50, t};
        TargetSettings.TargetPh = TargetSettings.PhTarget = ph;
    }
    static Dosed PhTarget() {
        ComputedFlags.phTarget = 0;
        CalcAtTargetPh();
        return {PhTargetResult.results, TargetFeeds.acid[0], TargetFeeds.alkali[0]};
    }
    static Dosed ProfilePoint(bool ph) {
        ComputedFlags.phProfile = ComputedFlags.tempProfile = 0;
        ph ? CalcPhProfile(nullptr) : CalcTempProfile(nullptr);
        const ProfileTableRecord& t = ph ? PhProfile : TempProfile;
        return {t.results[1], t.acidFeed[1], t.alkaliFeed[1]};
    }
    static Dosed GridCell() {
        ComputedFlags.waterGrid = 0;
        CalcWaterGrid(0, nullptr);
        const int cell = 1 * 7 + 1;
        return {SingleWaterGrid.results[cell], SingleWaterGrid.acidFeed[cell],
                SingleWaterGrid.alkaliFeed[cell]};
    }
    // The multi-mix of the water alone, dosed to the pH control's target.
    static Dosed MixedAlone(const TypedWater& w) {
        ResetMixSources();
        Fill(MixSourceStore.waters[0].values, w);
        MixSourceStore.present[0] = 1;
        MixSourceStore.weightPercent[0] = 100;
        MixSourceStore.lastSourceIndex = 0;
        MixSourceIndex = 0;
        ActivateMixSource();
        MixResultPresent = 0;
        EXPECT_EQ(CalcMultiMix(nullptr), 1);
        return {MixResult.results, MixResult.acidFeed, MixResult.alkaliFeed};
    }
};

// The values the pages show, to their last digit.
void ExpectSameWater(const Dosed& route, const Dosed& target) {
    const int shown[] = {
        ResultSlot::MAlkalinity, ResultSlot::Dic,       ResultSlot::TotalDissolvedSolids,
        ResultSlot::CalciteSat,  ResultSlot::Langelier, ResultSlot::Ryznar,
        ResultSlot::Ccpp};
    for (int slot : shown)
        EXPECT_NEAR(route.results[slot], target.results[slot], 0.005f) << "result " << slot;
    EXPECT_NEAR(route.acid, target.acid, 0.005f);
    EXPECT_NEAR(route.alkali, target.alkali, 0.005f);
}

// Each water, with the default curve and with its translated pH-alkalinity relation, at its own
// pH (nothing fed), dosed down to 7.0 and up by 0.5, at its own temperature and 10 C above it,
// keeping the carbon (mode 0, as the tests' start) and keeping the alkalinity (mode 1, as New).
TEST_F(OneDosedWater, EveryRouteGivesOneWater) {
    for (const std::int16_t mode : {std::int16_t{0}, std::int16_t{1}})
        for (const std::int16_t method : {std::int16_t{0}, std::int16_t{3}}) {
            PhPredictionMethod = method;
            for (const TypedWater& w : kWaters) {
                for (const float ph : {w.ph, 7.0f, w.ph + 0.5f}) {
                    for (const float t : {w.tempC, w.tempC + 10}) {
                        SCOPED_TRACE(testing::Message()
                                     << w.name << ", mode " << mode << ", method " << method
                                     << ", pH " << ph << " at " << t << " C");
                        UnitSettings.carbonConservationMode = mode;
                        Enter(w);
                        AimAt(ph, t);
                        const Dosed target = PhTarget();
                        if (ph != w.ph) {
                            EXPECT_GT(target.acid + target.alkali, 1.0f);
                        }
                        {
                            SCOPED_TRACE("pH profile");
                            ExpectSameWater(ProfilePoint(true), target);
                        }
                        {
                            SCOPED_TRACE("temperature profile");
                            ExpectSameWater(ProfilePoint(false), target);
                        }
                        {
                            SCOPED_TRACE("3D grid");
                            ExpectSameWater(GridCell(), target);
                        }
                        if (t == w.tempC) {
                            SCOPED_TRACE("the water mixed alone");
                            ExpectSameWater(MixedAlone(w), target);
                        }
                    }
                }
            }
        }
}

// At its own pH and temperature, with nothing fed, the pH target and the mix of the water alone
// are the water as its recalculation left it, every result to the bit.
TEST_F(OneDosedWater, AWaterLeftAsItIsIsItself) {
    for (const TypedWater& w : kWaters) {
        SCOPED_TRACE(w.name);
        Enter(w);
        AimAt(w.ph, w.tempC);
        const ResultVector source = StoredWaters[WaterSlot::Source].results;
        const Dosed target = PhTarget();
        const Dosed mixed = MixedAlone(w);
        for (int slot = 0; slot < ResultSlot::Count; ++slot) {
            EXPECT_EQ(target.results[slot], source[slot]) << "result " << slot;
            EXPECT_EQ(mixed.results[slot], source[slot]) << "result " << slot;
        }
        EXPECT_EQ(target.acid + target.alkali, 0.0f);
        EXPECT_EQ(mixed.acid + mixed.alkali, 0.0f);
    }
}

} // namespace

namespace {

// With nothing fed (no pH control), a water taken to another pH or temperature keeps its whole
// alkalinity: silicate's share too, a fifth of a lime-softened water's at pH 10.3. Its D.I.C.
// against an independent speciation of the typed alkalinity at that pH and temperature.
TEST_F(OneDosedWater, AWaterFedNothingKeepsItsWholeAlkalinity) {
    const TypedWater limeSoftened{"lime-softened", 10.3f, 25, 30, 8, 30, 4, 40, 60, 50, 15};
    const TypedWater hotSoftened{"hot softened", 9.5f, 25, 20, 5, 80, 3, 32.9f, 50, 150, 20};
    struct Case {
        const TypedWater* water;
        float ph, tempC, dic; // the reference D.I.C., mg/L as C
    };
    const Case cases[] = {
        {&limeSoftened, 9.3f, 25, 9.401f},     {&limeSoftened, 9.3f, 43.33f, 7.938f},
        {&hotSoftened, 8.5f, 25, 35.027f},     {&hotSoftened, 10.0f, 25, 22.153f},
        {&hotSoftened, 9.5f, 43.33f, 25.236f}, {&hotSoftened, 8.5f, 60, 33.261f},
    };
    PhControlMode = 0;
    for (const std::int16_t mode : {std::int16_t{0}, std::int16_t{1}})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.water->name << ", mode " << mode << ", pH " << c.ph
                                            << " at " << c.tempC << " C");
            UnitSettings.carbonConservationMode = mode;
            Enter(*c.water);
            AimAt(c.ph, c.tempC);
            const Dosed point = ProfilePoint(true);
            EXPECT_EQ(point.acid + point.alkali, 0.0f);
            EXPECT_NEAR(point.results[ResultSlot::MAlkalinity], c.water->alkalinity,
                        0.005f * c.water->alkalinity);
            EXPECT_NEAR(point.results[ResultSlot::Dic], c.dic, 0.01f * c.dic);
            SCOPED_TRACE("the pH target");
            ExpectSameWater(PhTarget(), point);
        }
}

} // namespace
