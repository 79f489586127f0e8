// One water brought to one pH at one temperature is one water, whatever route brings it there:
// the pH target, a point of the pH profile and of the temperature profile, a cell of the 3D grid
// and the multi-mix of that water alone. At its own pH and temperature, with nothing fed, it is
// the water itself.
#include "target_fixture.h"

#include "scenarios/dosing_passes.h"
#include "scenarios/kept_carbon.h"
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
    // and temperature t; the pH target is ph at the evaluation temperature t. The other points
    // stay near it: 2.5 pH units and 50 C above it, the high-alkalinity water fed caustic soda to
    // pH 11.8 at 109 C would have less alkalinity than its hydroxide, a point no water can be.
    static void AimAt(float ph, float t) {
        ProfileRanges.Ph = {ph - 0.1f, ph + 0.5f, ph};
        ProfileRanges.Temperature = {t - 2, t + 10, t};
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

// A hot water (pH 9.4 at 60 C, M alkalinity 120) whose total carbon puts it at pH 7.10 on the
// "Default Curve"'s carbon form, its alkalinity at 7.47: dosed to 7.3 in every carbon conservation
// mode, each route feeds it the acid that takes it to the curve's alkalinity (29.38 mg/L) and
// gives one water.
TEST_F(OneDosedWater, EveryRouteGivesOneWaterBetweenTheCurvesTwoPredictions) {
    const TypedWater hot = {"hot", 9.4f, 60, 10, 1, 80, 2, 30, 40, 120, 20};
    PhPredictionMethod = 0;
    for (std::int16_t mode = 0; mode < 4; ++mode) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        UnitSettings.carbonConservationMode = mode;
        Enter(hot);
        AimAt(7.3f, hot.tempC);
        const Dosed target = PhTarget();
        EXPECT_NEAR(target.acid, 29.38f, 0.005f);
        EXPECT_EQ(target.alkali, 0.0f);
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
        {
            SCOPED_TRACE("the water mixed alone");
            ExpectSameWater(MixedAlone(hot), target);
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

namespace {

// The base water's value in a slot, as the recalculation left it (after its ion balance).
float Base(int slot) {
    return BaseAnalysis[slot];
}

// The alkalinity [mg/L as CaCO3] the prediction curve gives at pH t: the default curve, or the
// source water's own relation (pH = s0 + 1.43 log10 A, through the typed water).
double CurveAlkalinity(std::int16_t method, const TypedWater& w, double t) {
    return method == 0 ? std::pow(10.0, (t - 4.5) / 1.43)
                       : w.alkalinity * std::pow(10.0, (t - w.ph) / 1.43);
}

// Waters with silica whose pH control feeds each way: a pH 10 water and a hot pH 8.6 water with
// 98% sulfuric acid, a pH 9.3 water with caustic soda. Fed, the alkalinity the page shows moves
// by the feed over the chemical's factor, the dosed water shows the curve's alkalinity at the
// target, and the ion the chemical brings follows the feed (0.96 mg/L of sulfate per mg/L of
// acid, 0.46 mg/L of sodium per mg/L as CaCO3 of caustic soda). Left out of the feed, the silicate
// made it 6 % short at pH 10 and 11 % over with the caustic.
TEST_F(OneDosedWater, TheFeedIsTheAlkalinityThePageShowsTakenAwayOrAdded) {
    struct Case {
        TypedWater water;
        float target;
        int acid, alkali;
    };
    const Case cases[] = {
        {{"pH 10 silica water", 10.0f, 25, 20, 5, 70, 3, 30, 30, 120, 12},
         9.0f,
         AcidKind::Sulfuric,
         AlkaliKind::None},
        {{"hot water", 8.6f, 80, 20, 5, 70, 3, 30, 30, 250, 25},
         7.6f,
         AcidKind::Sulfuric,
         AlkaliKind::None},
        {{"pH 9.3 water", 9.3f, 25, 15, 4, 90, 3, 30, 40, 150, 20},
         10.3f,
         AcidKind::None,
         AlkaliKind::CausticSoda},
    };
    constexpr double kCausticSoda = 0.7992886331165263; // mg/L per mg/L as CaCO3
    for (const std::int16_t mode : {std::int16_t{0}, std::int16_t{1}})
        for (const std::int16_t method : {std::int16_t{0}, std::int16_t{3}})
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message()
                             << c.water.name << ", mode " << mode << ", method " << method);
                UnitSettings.carbonConservationMode = mode;
                PhPredictionMethod = method;
                UnitSettings.acidChoice = static_cast<std::int16_t>(c.acid);
                UnitSettings.alkaliChoice = static_cast<std::int16_t>(c.alkali);
                PhControlMode = c.acid != AcidKind::None ? 1 : 2;
                Enter(c.water);
                AimAt(c.target, c.water.tempC);
                // The profile's points in steps of 0.1, its second at the target: the default
                // steps of 0.5 would take the caustic water to pH 12.8, past what a litre of
                // water can take.
                ProfileRanges.Ph = {c.target - 0.1f, c.target + 0.5f, c.target};
                const float shown =
                    StoredWaters[WaterSlot::Source].results[ResultSlot::MAlkalinity];
                const double curve = CurveAlkalinity(method, c.water, c.target);
                // Under the default curve the acid's pH 10 water is predicted below pH 9: the acid
                // feeds nothing there.
                if ((c.acid != AcidKind::None) != (curve < shown))
                    continue;
                const Dosed target = PhTarget();
                const TargetResultRecord dosed = PhTargetResult;
                for (const Dosed& d : {target, ProfilePoint(true)}) {
                    const double moved = shown - d.results[ResultSlot::MAlkalinity];
                    if (c.acid != AcidKind::None) {
                        EXPECT_GT(d.acid, 1.0f);
                        EXPECT_NEAR(d.acid, moved, 0.005 * moved);
                    } else {
                        EXPECT_GT(d.alkali, 1.0f);
                        EXPECT_NEAR(d.alkali / kCausticSoda, -moved, 0.005 * -moved);
                    }
                    EXPECT_NEAR(d.results[ResultSlot::MAlkalinity], curve, 0.005 * curve);
                }
                const float* v = dosed.water.values;
                EXPECT_NEAR(v[IonSlot::Sulfate] - Base(IonSlot::Sulfate), 0.96 * target.acid,
                            1e-3 * target.acid + 1e-3);
                EXPECT_NEAR(v[IonSlot::Sodium] - Base(IonSlot::Sodium),
                            0.46 * target.alkali / kCausticSoda, 1e-3 * target.alkali + 1e-3);
            }
}

// Acid waters with their carbon mostly as carbonic acid: a pH 4.5 water at 10 C (D.I.C. 80 mg/L as
// C in an independent speciation), taken to pH 3.5 and 4, and a pH 5 water at 12 C (M 6) taken
// to pH 4, and each further down, to pH 2 and 1. The pH-alkalinity relation, positive at any pH,
// gave the pH 4.5 water 3,673 mg/L at pH 3.5; read through the alkalinity, a water taken to pH 2
// held 3,882 mg/L. Fed acid, each keeps the carbon of the water the control feeds nothing at the
// temperature (at the pH the curve puts it at: under "Translate Source pH" at its own temperature
// the water itself), under both curves and carbon modes, at its own temperature and 15 C above it,
// at the pH target and at a pH profile's point; its alkalinity falls below the end point (mineral
// acidity), the feed the alkalinity taken away.
TEST_F(OneDosedWater, AnAcidLeavesAWaterNoMoreCarbonThanItHad) {
    const TypedWater acid45{"pH 4.5 water", 4.5f, 10, 5, 1, 4, 1, 6, 8, 2, 6};
    const TypedWater acid50{"pH 5 water", 5.0f, 12, 5, 1, 4, 1, 6, 8, 6, 6};
    struct Case {
        const TypedWater* water;
        float target;
    };
    // Down to pH 1, where the carbon is a hundred-thousandth of the alkalinity's size and the
    // sulfate takes up a good part of the acid's hydrogen ions as bisulfate.
    const Case cases[] = {
        {&acid45, 3.5f}, {&acid45, 4.0f}, {&acid50, 4.0f}, {&acid50, 2.0f}, {&acid45, 1.0f}};
    PhControlMode = 1;
    for (const std::int16_t mode : {std::int16_t{0}, std::int16_t{1}})
        for (const std::int16_t method : {std::int16_t{0}, std::int16_t{3}})
            for (const Case& c : cases)
                for (const float t : {c.water->tempC, c.water->tempC + 15}) {
                    SCOPED_TRACE(testing::Message()
                                 << c.water->name << " to pH " << c.target << " at " << t
                                 << " C, mode " << mode << ", method " << method);
                    UnitSettings.carbonConservationMode = mode;
                    PhPredictionMethod = method;
                    Enter(*c.water);
                    const ResultVector& source = StoredWaters[WaterSlot::Source].results;
                    const float dic = source[ResultSlot::Dic];
                    const float shown = source[ResultSlot::MAlkalinity];
                    if (c.water == &acid45) {
                        EXPECT_NEAR(dic, 80.0f, 0.8f);
                    }
                    AimAt(c.target, t);
                    const float unfed = UnfedAtTurning(ResultSlot::Dic);
                    if (method == 3 && t == c.water->tempC) {
                        EXPECT_EQ(unfed, dic);
                    }
                    AimAt(c.target, t);
                    for (const Dosed& d : {PhTarget(), ProfilePoint(true)}) {
                        EXPECT_LE(d.results[ResultSlot::Dic], unfed);
                        EXPECT_GE(d.results[ResultSlot::Dic], 0.997f * unfed);
                        const float m = d.results[ResultSlot::MAlkalinity];
                        EXPECT_LT(m, 0.0f);
                        EXPECT_NEAR(d.acid, shown - m, 0.005f * (shown - m));
                        EXPECT_EQ(d.alkali, 0.0f);
                    }
                    // Its feed was found again from the alkalinity the kept carbon leaves, and
                    // that search settled (the next case enters its water anew).
                    EXPECT_EQ(PrepareAtTrialPh(c.target).carbonKeptEnd, SearchEnd::Converged);
                }
}

// Dosed again from the alkalinity that keeps its carbon, the acid-fed water is dosed by the
// constants of the base water its first dosing read, whatever pass wrote others since (its own
// preparation at the pH).
TEST_F(OneDosedWater, ADoseAgainReadsTheConstantsOfTheFirstDosing) {
    const TypedWater acid45{"pH 4.5 water", 4.5f, 10, 5, 1, 4, 1, 6, 8, 2, 6};
    PhControlMode = 1;
    Enter(acid45);
    BaseAnalysis[IonSlot::RunBasis] = ConcentrationBasis;
    WorkingAnalysis.values[IonSlot::RunBasis] = ConcentrationBasis;
    DosedBaseWater d = DoseBaseWaterAtPh(3.5f, 25.0f);
    ASSERT_GT(AcidFeed, 0.0f);
    float dosedBy[ConstSlot::Count];
    std::memcpy(dosedBy, ConstantsBlock, sizeof dosedBy);
    static_cast<void>(PrepareDosedWater(3.5f));
    ASSERT_NE(std::memcmp(ConstantsBlock, dosedBy, sizeof dosedBy), 0);
    DoseAgainFromAlkalinity(d, 3.5f, d.alkalinity);
    for (int slot = 0; slot < ConstSlot::Count; ++slot)
        EXPECT_EQ(ConstantsBlock[slot], dosedBy[slot]) << "constant " << slot;
}

// Where the relation already loses carbon, as a cooling water acidified from pH 8.3 to 7 gives up
// carbon dioxide to the air, the dosing is the relation's: the water shows the curve's alkalinity
// at pH 7, and its D.I.C. is that alkalinity's carbon at pH 7, well below its own.
TEST_F(OneDosedWater, AnAcidThatLosesCarbonFollowsTheRelation) {
    const TypedWater& cooling = kWaters[0];
    PhControlMode = 1;
    for (const std::int16_t method : {std::int16_t{0}, std::int16_t{3}}) {
        SCOPED_TRACE(method);
        PhPredictionMethod = method;
        UnitSettings.carbonConservationMode = 1;
        Enter(cooling);
        AimAt(7.0f, cooling.tempC);
        const float dic = StoredWaters[WaterSlot::Source].results[ResultSlot::Dic];
        const Dosed d = PhTarget();
        EXPECT_FALSE(LastDosing.carbonKept);
        const double curve = CurveAlkalinity(method, cooling, 7.0);
        EXPECT_NEAR(d.results[ResultSlot::MAlkalinity], curve, 0.005 * curve);
        EXPECT_LT(d.results[ResultSlot::Dic], 0.8f * dic);
    }
}

// D.I.C. targets above the water's own (the pH 5 water, D.I.C. 44.3 in an independent
// speciation) were met with 0.86 and 2.49 mg/L of acid, the acid bringing the carbon. The acid
// reaches none of them: the box says so, and the water is shown as it is, nothing fed.
TEST_F(OneDosedWater, ADicTargetAboveTheWatersIsNotMetWithAcid) {
    const TypedWater acid50{"pH 5 water", 5.0f, 12, 5, 1, 4, 1, 6, 8, 6, 6};
    PhControlMode = 1;
    PhPredictionMethod = 3;
    for (const std::int16_t mode : {std::int16_t{0}, std::int16_t{1}})
        for (const float target : {48.7f, 66.4f}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", target " << target);
            UnitSettings.carbonConservationMode = mode;
            Enter(acid50);
            AimAt(acid50.ph, acid50.tempC);
            const float dic = StoredWaters[WaterSlot::Source].results[ResultSlot::Dic];
            EXPECT_NEAR(dic, 44.3f, 0.02f * 44.3f);
            TestingResetDialogDriver();
            TestingAnswerMessageBoxes({IDOK});
            TargetSettings.DicTarget = target;
            ComputedFlags.dicTarget = 0;
            const SearchedTargetRun run = RunAtTargetDic();
            EXPECT_EQ(run.result, 0);
            EXPECT_EQ(run.search.end, SearchEnd::NoRoot);
            EXPECT_TRUE(run.search.ShownAsItIs());
            EXPECT_EQ(TargetFeeds.acid[1], 0.0f);
            EXPECT_EQ(DicTargetResult.water.values[IonSlot::Ph], acid50.ph);
            EXPECT_NEAR(DicTargetResult.results[ResultSlot::Dic], dic, 1e-4f * dic);
            ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
            EXPECT_NE(
                TestingMessageBoxesShown()[0].text.find(
                    "(below pH 5.00, the pH the pH prediction curve predicts for the source "
                    "water, its acid takes the water no meaningfully closer to it, an acid "
                    "bringing no carbon: it keeps the unfed water's where the curve would give "
                    "it more; above pH 5.00 it would need an alkali, which it does not "
                    "feed)"),
                std::string::npos)
                << TestingMessageBoxesShown()[0].text;
        }
}

} // namespace
