// Profile points and grid cells that no water can be, on both sides. The pH 8 water of M
// alkalinity 160 (Ca 40, Mg 10, Na 30, K 3, Cl 30, SO4 40, SiO2 10, 12 C) taken without pH control
// to pH 1, 2.17 and 3.33 keeps its alkalinity beside more carbonic acid than any water holds
// (1.8E+9 mg/L at pH 1; the form refuses more than 2 mol/L of carbon dioxide typed). A cooling
// water left without a feed at pH 12 and beyond at 110 C (where the caustic soda it would take is
// refused) keeps its ions beside an M alkalinity (its hydroxide's) that with its chloride and
// sulfate passes what its cations carry. Those points and cells hold no value (NotComputedResult,
// which every page, printout, copy and graph shows as N/A or as no bar), one box names them with
// the reason, and every point or cell that is a water is the water a direct computation gives.
// Ordinary waters stay computed, and so does a water below its hydroxide whose cations carry it;
// the pH target and the searched targets show no such water either.
#include "target_fixture.h"

#include "engine/dosage_model.h"
#include "engine/typed_water.h"
#include "engine/water_bounds.h"
#include "platform/dialog_template.h"
#include "platform/dialogs.h"
#include "scenarios/profiles.h"
#include "scenarios/water_grid.h"
#include "support/direct_grid_cell.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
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

// A profile's point of no water: its results, its carbonate, its doses and its rates hold no value.
void ExpectPointHoldsNoValue(const ProfileTableRecord& t, int i) {
    ExpectNoValues(t.results[i]);
    for (float v :
         {t.bicarbonate[i], t.carbonate[i], t.carbonicAcid[i], t.chargeSumAlkalinity[i],
          t.waters[i][IonSlot::MAlkalinity], t.waters[i][IonSlot::PAlkalinity],
          t.waters[i][IonSlot::DissolvedCarbonicAcid], t.waters[i][IonSlot::TotalCarbonate]})
        EXPECT_EQ(v, NotComputedResult);
    for (float v : {t.productOneDose[i], t.productTwoDose[i], t.metalOneRate[i], t.metalTwoRate[i]})
        EXPECT_FALSE(ModelOutputComputed(v));
}

// A grid's cell of no water: the same, and its water's carbonate.
void ExpectCellHoldsNoValue(int cell) {
    const GraphGridRecord& g = SingleWaterGrid;
    ExpectNoValues(g.results[cell]);
    for (float v : {+g.bicarbonate[cell], +g.carbonate[cell], +g.totalPhosphate[cell],
                    GridCellWaters[cell].values[IonSlot::MAlkalinity],
                    GridCellWaters[cell].values[IonSlot::PAlkalinity],
                    GridCellWaters[cell].values[IonSlot::DissolvedCarbonicAcid]})
        EXPECT_EQ(v, NotComputedResult);
    EXPECT_FALSE(ModelOutputComputed(g.productOneDose[cell], g.productOneStatus[cell]));
    EXPECT_FALSE(ModelOutputComputed(g.metalOneRate[cell], g.metalStatus[cell]));
}

// A point or a cell that is a water: its dissolved solids below the litre's mass, its M alkalinity
// and other anions within 2 % of its cations and what its source's analysis leaves out of them
// (mg/L as CaCO3, counted from its ions).
void ExpectAWater(const float* results, const float* water, double leftOut = 0) {
    EXPECT_GT(results[ResultSlot::TotalDissolvedSolids], 0.0f);
    EXPECT_LT(results[ResultSlot::TotalDissolvedSolids], LitreMassMg);
    EXPECT_LE(ChargeExcess(results[ResultSlot::MAlkalinity], water, leftOut), 0.02);
}

// What the source water's analysis leaves out of its cations, mg/L as CaCO3: its M alkalinity
// as its page shows it and its other anions beyond its cations.
double LeftOutOfSource() {
    const StoredWater& source = StoredWaters[WaterSlot::Source];
    return std::max(ChargeExcess(source.results[ResultSlot::MAlkalinity], BaseAnalysis), 0.0) *
           CationsAsCaCO3(BaseAnalysis);
}

// The pH 8 water with 5,000 mg/L more sodium typed without an anion beside it, the ion balance
// off: its cations carry 10,900 mg/L as CaCO3 more than its anions, enough for the hydroxide of pH
// 13 at 12 C (some 3,000 mg/L as CaCO3).
constexpr MajorIons SodiumRich(MajorIons w) {
    w.sodium += 5000.0f;
    return w;
}
void WithoutIonBalance() {
    UnitSettings.balancing.anionBalanceIon = UnitSettings.balancing.cationBalanceIon = -1;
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

// Whether a window shows the profiles, for the runs' boxes (ProfileShownHook).
bool ProfileWindowOpen = false;

// A modal dialog of the test's own, which the script that answers it runs inside.
constexpr DialogItemTemplate kAskItems[] = {
    {"BUTTON", "OK", IDOK, 10, 20, 50, 14, BS_DEFPUSHBUTTON},
};
constexpr DWORD kAskStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION;
constexpr DialogTemplate kAsk = {9201, "Ask", 8,  "MS Sans Serif", 0,
                                 0,    80,    40, kAskStyle,       kAskItems};
INT_PTR AskProc(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}
// Runs `inside` while the dialog is up, then ends it.
void WhileADialogIsUp(const std::function<void()>& inside) {
    RegisterDialogTemplate(kAsk);
    TestingScriptNextDialog(kAsk.number, [inside](HWND dialog) {
        inside();
        EndDialog(dialog, IDOK);
    });
    DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kAsk.number), nullptr, AskProc, 0);
}

// The box of the profile's points of no water is kept with the profile and said only over a
// window that shows it: a run with no such window says nothing; a run while a modal dialog is up
// or a command holds the box says it once the dialog has ended (at the next run) or the command
// lets it (SayPendingProfileBoxes), where a window still shows the profile, and not where none
// does any longer.
TEST_F(NoWaterPoints, TheBoxWaitsForAWindowOfTheProfileAndForNoDialog) {
    Enter(kPh8Water, kTranslated, 0);
    ProfileRanges.Ph = {1.0f, 8.0f, 8.0f};
    ProfileShownHook = [](int kind) { return kind == 2 && ProfileWindowOpen; };
    const std::string head = BoxHead("point(s) of the pH profile", 3, kPh8Water.temperature);
    auto shown = [] { return TestingMessageBoxesShown().size(); };

    ProfileWindowOpen = false;
    ASSERT_TRUE(CalcPhProfile(nullptr));
    EXPECT_EQ(shown(), 0u);
    const std::string kept = ProfileBoxText(2);
    EXPECT_EQ(kept.rfind(head, 0), 0u) << kept;

    // Computed while a dialog is up: said by the next run, once it has ended.
    ProfileWindowOpen = true;
    ComputedFlags.phProfile = 0;
    WhileADialogIsUp([&] {
        EXPECT_TRUE(CalcPhProfile(nullptr));
        EXPECT_EQ(shown(), 0u);
    });
    EXPECT_EQ(shown(), 0u);
    TestingAnswerMessageBoxes({IDOK});
    ASSERT_TRUE(CalcPhProfile(nullptr)); // current: nothing computed
    ASSERT_EQ(shown(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].text, kept);
    ASSERT_TRUE(CalcPhProfile(nullptr));
    EXPECT_EQ(shown(), 1u); // said once

    // Held by a command: said when it lets it go.
    ComputedFlags.phProfile = 0;
    {
        const ProfileBoxHold hold;
        ASSERT_TRUE(CalcPhProfile(nullptr));
        SayPendingProfileBoxes(nullptr);
        EXPECT_EQ(shown(), 1u);
    }
    TestingAnswerMessageBoxes({IDOK});
    SayPendingProfileBoxes(nullptr);
    ASSERT_EQ(shown(), 2u);
    EXPECT_EQ(TestingMessageBoxesShown()[1].text, kept);

    // The window closed while the dialog was up: nothing is said.
    ComputedFlags.phProfile = 0;
    WhileADialogIsUp([] { EXPECT_TRUE(CalcPhProfile(nullptr)); });
    ProfileWindowOpen = false;
    ASSERT_TRUE(CalcPhProfile(nullptr));
    EXPECT_EQ(shown(), 2u);
    EXPECT_EQ(ProfileBoxText(2), kept);
    ProfileWindowOpen = false;
}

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
        ExpectPointHoldsNoValue(t, i);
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

// Under caustic soda alone from pH 1 to 13, the pH 8 water with 5,000 mg/L of sodium without its
// anion: pH 1 and 3 are fed nothing and are no water; pH 13 takes more caustic soda than a litre of
// water can and is shown without a feed, a water (its alkalinity below its hydroxide, which the
// engine computes with its hydroxide's, and which its spare cations carry). One box names all
// three, the no-water points among them.
TEST_F(NoWaterPoints, PointsShownWithoutAFeedAndPointsOfNoWaterInOneBox) {
    WithoutIonBalance();
    Enter(SodiumRich(kPh8Water), kTranslated, 2);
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
    EXPECT_EQ(PhProfile.waters[6][IonSlot::Ph], 13.0f);
    EXPECT_EQ(PhProfile.waters[6][IonSlot::Sodium], 5030.0f);
    ExpectAWater(PhProfile.results[6].slot, PhProfile.waters[6]);
    EXPECT_GT(PhProfile.results[6][ResultSlot::HydroxideAlkalinity], 1000.0f);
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
        ExpectCellHoldsNoValue(cell);
    }
}

// The cooling water of pH 8.3 at 30 C (M alkalinity 250, calcium 200, magnesium 60, sodium 150,
// potassium 10, chloride 250, sulfate 300, silica 40; the ion balance adds sulfate), its pH
// controlled by 98 % sulfuric acid and caustic soda and evaluated at 110 C. Its cations are 21.70
// meq/L: 200 / 20.04 + 60 / 12.156 + 150 / 22.9898 + 10 / 39.102, 1,086 mg/L as CaCO3; its
// chloride and sulfate (463.13 with the balance's) 16.69 meq/L: 250 / 35.453 + 463.13 / 48.031,
// 835.5 mg/L as CaCO3, beside its M alkalinity of 250 (5.00 meq/L).
constexpr MajorIons kCoolingWater{8.3f, 250, 200, 60, 150, 10, 250, 300, 40, 30};
constexpr float kHot = 110.0f;

class AlkalineEnd : public NoWaterPoints {
protected:
    void SetUp() override {
        NoWaterPoints::SetUp();
        Enter(kCoolingWater, kTranslated, 3);
        ProfileRanges.Temperature.Evaluation = kHot;
        ProfileRanges.Ph = {10.0f, 14.0f, 8.3f};
        ASSERT_NEAR(CationsAsCaCO3(StoredWaters[WaterSlot::Source].analysis.values), 1086.0, 0.5);
    }
    // Whether the pH control's feed to ph at temperature is refused: the water it doses is none.
    static bool FeedRefused(float ph, float temperature) {
        RestoreSourceBase();
        return PrepareBaseWaterAtPh(ph, temperature).noWater != NoWater::None;
    }
    // The water at ph and temperature without a feed, computed directly, and whether its M
    // alkalinity and other anions pass its cations by more than 2 % (the two more than a part in a
    // hundred apart).
    static DirectGridCell Unfed(float ph, float temperature, bool point, bool* none) {
        PhControlMode = 0;
        const DirectGridCell d = point ? ComputeProfilePointDirectly(ph, temperature)
                                       : ComputeGridCellDirectly(ph, temperature);
        PhControlMode = 3;
        const double excess = ChargeExcess(d.results[ResultSlot::MAlkalinity], d.water);
        EXPECT_GT(std::fabs(excess - 0.02), 0.01);
        *none = excess > 0.02;
        return d;
    }
    // The box's sentence that names the first of no water, at ph and temperature: its M alkalinity
    // read from the box against `mAlkalinity` (its hydroxide's, the carbonate gone), its other
    // anions against the chloride and sulfate of its ions, its cations the water's 1,086 mg/L as
    // CaCO3.
    static void ExpectFirstOfNoWater(const std::string& box, float ph, float temperature,
                                     float mAlkalinity) {
        char head[200];
        std::snprintf(head, sizeof head,
                      " The first of those: pH %.2f at %.2f degrees, where the water at pH %.2f "
                      "without a feed would have an M alkalinity of ",
                      static_cast<double>(ph), static_cast<double>(temperature),
                      static_cast<double>(ph));
        const std::size_t at = box.find(head);
        ASSERT_NE(at, std::string::npos) << box;
        const std::string tail = box.substr(at + std::strlen(head));
        EXPECT_NEAR(std::atof(tail.c_str()), mAlkalinity, 0.01 * mAlkalinity) << box;
        const std::string beside = " mg/L as CaCO3 beside ";
        const std::size_t anions = tail.find(beside);
        ASSERT_NE(anions, std::string::npos) << box;
        EXPECT_NEAR(std::atof(tail.c_str() + anions + beside.size()),
                    OtherAnionsAsCaCO3(BaseAnalysis), 1.0)
            << box;
        EXPECT_NE(tail.find(" mg/L as CaCO3 of chloride, sulfate and its other anions, more than "
                            "its cations carry (1086 mg/L as CaCO3): no water is so."),
                  std::string::npos)
            << box;
    }
};

// WHAT-IF > Vary pH from 10 to 14: the caustic soda feeds pH 10 to 11.33; from pH 12 the fed water
// is refused, and without a feed the water's M alkalinity, its hydroxide's (141,554 mg/L as CaCO3
// at pH 12, 4.2 million at pH 14, with a T.D.S. of 1.4 million mg/L), is far beyond its cations:
// those four points hold no value, their pH, temperature and ions (sodium 150) stay. One box names
// them, the first of no water with its M alkalinity, other anions and cations.
TEST_F(AlkalineEnd, APhProfilePointNoWaterCanBeHoldsNoValue) {
    float points[7];
    ProfilePoints7(10.0f, 14.0f, points);
    bool none[7] = {};
    float unfedAlkalinity[7] = {};
    for (int i = 0; i < 7; ++i) {
        if (!FeedRefused(points[i], kHot))
            continue;
        const DirectGridCell unfed = Unfed(points[i], kHot, true, &none[i]);
        unfedAlkalinity[i] = unfed.results[ResultSlot::MAlkalinity];
        ASSERT_TRUE(none[i]) << points[i];
    }
    for (int i = 0; i < 7; ++i)
        ASSERT_EQ(none[i], i >= 3) << points[i];

    TestingAnswerMessageBoxes({IDOK});
    ASSERT_TRUE(CalcPhProfile(nullptr));
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    const std::string& box = TestingMessageBoxesShown()[0].text;
    EXPECT_EQ(box.rfind("The pH of 4 point(s) of the pH profile cannot be reached (the first: pH "
                        "12.00 at 110.00 degrees): the water dosed to pH 12.00 would have an M "
                        "alkalinity of ",
                        0),
              0u)
        << box;
    EXPECT_NE(box.find(". Nothing is fed there, and no water can be at the point's pH without a "
                       "feed either: its values read N/A."),
              std::string::npos)
        << box;
    ExpectFirstOfNoWater(box, 12.0f, kHot, unfedAlkalinity[3]);

    const ProfileTableRecord& t = PhProfile;
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(testing::Message() << "pH " << points[i]);
        EXPECT_EQ(t.waters[i][IonSlot::Ph], points[i]);
        EXPECT_EQ(t.waters[i][IonSlot::Temperature], kHot);
        EXPECT_EQ(t.waters[i][IonSlot::Calcium], 200.0f);
        if (!none[i]) {
            EXPECT_GT(t.alkaliFeed[i], 0.0f);
            ExpectAWater(t.results[i].slot, t.waters[i]);
            continue;
        }
        EXPECT_EQ(t.acidFeed[i], 0.0f);
        EXPECT_EQ(t.alkaliFeed[i], 0.0f);
        EXPECT_EQ(t.waters[i][IonSlot::Sodium], 150.0f);
        ExpectPointHoldsNoValue(t, i);
    }
}

// The 3D grid over pH 10 to 14 and 90 to 130 C: 30 cells are refused their feed and, without one,
// hold more hydroxide than their cations carry; they hold no value. Every other cell is fed and is
// a water. One box counts them and names the first of no water.
TEST_F(AlkalineEnd, GridCellsNoWaterCanBeHoldNoValue) {
    ProfileRanges.Temperature = {90.0f, 130.0f, kHot};
    float ph[7], temperature[7];
    ProfilePoints7(10.0f, 14.0f, ph);
    ProfilePoints7(90.0f, 130.0f, temperature);
    bool none[49] = {};
    float unfedAlkalinity[49] = {};
    int count = 0, first = -1;
    for (int cell = 0; cell < 49; ++cell) {
        if (!FeedRefused(ph[cell / 7], temperature[cell % 7]))
            continue;
        const DirectGridCell unfed = Unfed(ph[cell / 7], temperature[cell % 7], false, &none[cell]);
        unfedAlkalinity[cell] = unfed.results[ResultSlot::MAlkalinity];
        ASSERT_TRUE(none[cell]) << cell;
        if (count++ == 0)
            first = cell;
    }
    ASSERT_EQ(count, 30);

    TestingAnswerMessageBoxes({IDOK});
    ASSERT_TRUE(CalcWaterGrid(0, nullptr));
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    const std::string& box = TestingMessageBoxesShown()[0].text;
    char head[120];
    std::snprintf(head, sizeof head,
                  "The pH of 30 cell(s) of the grid cannot be reached (the first: pH %.2f at %.2f "
                  "degrees): ",
                  static_cast<double>(ph[first / 7]), static_cast<double>(temperature[first % 7]));
    EXPECT_EQ(box.rfind(head, 0), 0u) << box;
    EXPECT_NE(
        box.find(". Nothing is fed there, and no water can be at the cell's pH without a feed "
                 "either: its values read N/A."),
        std::string::npos)
        << box;
    ExpectFirstOfNoWater(box, ph[first / 7], temperature[first % 7], unfedAlkalinity[first]);

    const GraphGridRecord& g = SingleWaterGrid;
    for (int cell = 0; cell < 49; ++cell) {
        SCOPED_TRACE(testing::Message() << "pH " << ph[cell / 7] << ", " << temperature[cell % 7]);
        const float* water = GridCellWaters[cell].values;
        EXPECT_EQ(water[IonSlot::Ph], ph[cell / 7]);
        EXPECT_EQ(water[IonSlot::Calcium], 200.0f);
        if (!none[cell]) {
            EXPECT_GT(+g.alkaliFeed[cell], 0.0f);
            ExpectAWater(g.results[cell].slot, water);
            continue;
        }
        EXPECT_EQ(+g.alkaliFeed[cell], 0.0f);
        EXPECT_EQ(water[IonSlot::Sodium], 150.0f);
        ExpectCellHoldsNoValue(cell);
    }
}

// The pH target from pH 12.5 to 14 is refused, fed or not: with the pH control the feed is, and
// without one the water's hydroxide with its other anions passes its cations, which the box says.
// The searched targets count no trial there (each dosed water is none), and a Langelier target
// beyond reach is shown at the closest water that is one, below pH 12.
TEST_F(AlkalineEnd, ThePhTargetAndTheSearchedTargetsShowNoSuchWater) {
    TargetSettings.TargetPh = 8.3f;
    ASSERT_EQ(CalcAtTargetPh(), 0);
    const TargetResultRecord before = PhTargetResult;
    struct Case {
        float ph;
        std::int16_t control;
    };
    const Case cases[] = {{12.5f, 3}, {13.0f, 3}, {14.0f, 3}, {12.5f, 0}, {13.0f, 0}, {14.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pH " << c.ph << ", control " << c.control);
        PhControlMode = c.control;
        TestingResetDialogDriver();
        TestingAnswerMessageBoxes({IDOK});
        TargetSettings.TargetPh = c.ph;
        ComputedFlags.phTarget = 0;
        EXPECT_EQ(CalcAtTargetPh(), -1);
        ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
        const std::string& box = TestingMessageBoxesShown()[0].text;
        char head[40];
        std::snprintf(head, sizeof head, "The pH target %.2f cannot be reached",
                      static_cast<double>(c.ph));
        EXPECT_EQ(box.rfind(head, 0), 0u) << box;
        // Fed nothing, the water at the pH is refused for its charge; fed, for its feed.
        EXPECT_EQ(box.find("without a feed would have an M alkalinity of ") != std::string::npos,
                  c.control == 0)
            << box;
        EXPECT_EQ(box.find("more than its cations carry (1086 mg/L as CaCO3)") != std::string::npos,
                  c.control == 0)
            << box;
        EXPECT_EQ(std::memcmp(&PhTargetResult, &before, sizeof before), 0);
        RestoreSourceBase();
        EXPECT_NE(EvalAtTrialPh(c.ph).noWater, NoWater::None);
    }
    PhControlMode = 3;
    TestingResetDialogDriver();

    TestingAnswerMessageBoxes({IDOK});
    TargetSettings.IndexKind = 0;
    TargetSettings.IndexTarget = 10.0f;
    ComputedFlags.indexTarget = 0;
    const SearchedTargetRun run = RunAtTargetIndex();
    EXPECT_EQ(run.result, 0);
    EXPECT_NE(run.search.end, SearchEnd::Converged);
    EXPECT_GT(run.search.foundPh, 11.0f);
    EXPECT_LT(run.search.foundPh, 12.0f);
    EXPECT_GT(TargetFeeds.alkali[2], 0.0f);
    ExpectAWater(IndexTargetResult.results.slot, IndexTargetResult.water.values);
    for (float ph : run.search.trialPh)
        if (ph >= 12.0f) {
            RestoreSourceBase();
            EXPECT_NE(EvalAtTrialPh(ph).noWater, NoWater::None) << ph;
        }
}

// Ordinary waters stay computed: each profile, fed by both chemicals or fed nothing over the pHs a
// treated water has, at its own temperature and hotter, holds a water at every point (dissolved
// solids below the litre, M alkalinity and other anions within 2 % of the cations) and says
// nothing of N/A. So does an analysis that leaves out a cation of its alkalinity (calcium 20 mg/L,
// 50 mg/L as CaCO3, beside an M alkalinity of 150, no ion balance): what it leaves out is counted
// among its cations. So does a water below its hydroxide whose cations carry it: the pH 8 water
// with 5,000 mg/L of sodium without its anion, fed nothing to pH 11.5 to 13 (its M alkalinity 160
// below a hydroxide of up to about 3,000), which the engine computes with the alkalinity of its
// hydroxide.
TEST_F(NoWaterPoints, OrdinaryWatersStayComputed) {
    constexpr MajorIons kHotWater{9.5f, 210, 25, 6, 120, 5, 45, 40, 15, 60};
    constexpr MajorIons kPh6Water{6.0f, 45, 35, 8, 15, 2, 25, 30, 12, 60};
    constexpr MajorIons kSoftWater{7.0f, 20, 10, 2, 15, 0, 10, 10, 8, 10};
    // A sea water: sodium 10,770, magnesium 1,290, calcium 412, potassium 399, chloride 19,350,
    // sulfate 2,710, M alkalinity 116, silica 2.
    constexpr MajorIons kSeaWater{8.1f, 116, 412, 1290, 10770, 399, 19350, 2710, 2, 25};
    struct Case {
        const char* name;
        MajorIons water;
        std::int16_t method, control;
        float low, high, evaluation;
        NoWater atHigh; // the judgement of the water at the highest pH
        bool unbalanced = false;
    };
    const Case cases[] = {
        {"the cooling water, both chemicals", kCoolingWater, kTranslated, 3, 6.5f, 9.5f, 30, {}},
        {"the cooling water at 110 C", kCoolingWater, kTranslated, 3, 6.5f, 9.5f, kHot, {}},
        {"the cooling water fed nothing", kCoolingWater, kTranslated, 0, 7.3f, 9.3f, 30, {}},
        {"the cooling water fed nothing at 110 C", kCoolingWater, 0, 0, 7.3f, 9.3f, kHot, {}},
        {"the pH 8 water fed nothing", kPh8Water, kTranslated, 0, 4.5f, 10.0f, 12, {}},
        {"the hot water, caustic soda", kHotWater, kTranslated, 2, 9.5f, 12.0f, 60, {}},
        {"the pH 6 water, acid", kPh6Water, kTranslated, 1, 4.5f, 6.0f, 60, {}},
        {"the soft water fed nothing", kSoftWater, 0, 0, 6.0f, 8.5f, 35, {}},
        {"a sea water, both chemicals", kSeaWater, kTranslated, 3, 6.5f, 9.5f, 25, {}},
        {"a sea water fed nothing at 60 C", kSeaWater, 0, 0, 7.1f, 9.1f, 60, {}},
        {"below its hydroxide, its cations carrying it", SodiumRich(kPh8Water), kTranslated, 0,
         11.5f, 13.0f, 12, NoWater::AlkalinityBelowHydroxide, true},
        {"an analysis short of its cations",
         {7.5f, 150, 20, 0, 0, 0, 0, 0, 10, 25},
         kTranslated,
         0,
         6.5f,
         9.0f,
         25,
         {},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BalancingBlock balancing = UnitSettings.balancing;
        if (c.unbalanced)
            UnitSettings.balancing.anionBalanceIon = UnitSettings.balancing.cationBalanceIon = -1;
        Enter(c.water, c.method, c.control);
        if (c.unbalanced && c.water.sodium == 0) {
            ASSERT_LT(CationsAsCaCO3(StoredWaters[WaterSlot::Source].analysis.values), 51.0);
        }
        ProfileRanges.Temperature.Evaluation = c.evaluation;
        ProfileRanges.Ph = {c.low, c.high, c.water.ph};
        ComputedFlags.phProfile = 0;
        TestingResetDialogDriver();
        ASSERT_TRUE(CalcPhProfile(nullptr));
        for (const TestingMessageBox& box : TestingMessageBoxesShown())
            EXPECT_EQ(box.text.find("N/A"), std::string::npos) << box.text;
        const double leftOut = LeftOutOfSource();
        if (c.unbalanced && c.water.sodium == 0) {
            EXPECT_NEAR(leftOut, 100.0, 2.0);
        }
        for (int i = 0; i < 7; ++i) {
            SCOPED_TRACE(testing::Message() << "pH " << PhProfile.waters[i][IonSlot::Ph]);
            ExpectAWater(PhProfile.results[i].slot, PhProfile.waters[i], leftOut);
        }
        RestoreSourceBase();
        EXPECT_EQ(PrepareBaseWaterAtPh(c.high, c.evaluation).noWater, c.atHigh);
        UnitSettings.balancing = balancing;
    }
}

} // namespace
