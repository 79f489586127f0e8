// Which chemical the pH control feeds: the one that makes the alkalinity change the prediction
// curve asks at the target, in every carbon conservation mode, for the pH target, the searched
// targets, the blend and its grid; a control without it feeds nothing and says why; the index
// search asks for an acid only where an acid meets the target.
#include "target_fixture.h"

#include "scenarios/blend.h"
#include "scenarios/blend_grid.h"
#include "scenarios/multi_mix.h"
#include "state/mix_records.h"
#include "state/graph_settings.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// Alkalinity of the "Default Curve" at pH t, mg/L as CaCO3: 10^((t - 4.5) / 1.43).
double DefaultCurveAlkalinity(double t) {
    return std::pow(10.0, (t - 4.5) / 1.43);
}

class ChemicalChoice : public TargetFixture {
protected:
    // A water entered and recalculated, evaluated at its own temperature under the "Default
    // Curve", with `acid` and caustic soda.
    static void Enter(const MajorIons& w, int acid = AcidKind::Sulfuric) {
        float v[IonSlot::Count];
        FillMajorIons(v, w);
        EnterAndRecalculate(v);
        PhPredictionMethod = 0;
        ProfileRanges.Temperature.Evaluation = w.temperature;
        PhControlMode = 3;
        UnitSettings.acidChoice = static_cast<std::int16_t>(acid);
        UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
    }
    // The hot water at 140 F: pH 9.4, M alkalinity 120, D.I.C. 17.65 mg/L as C. Its total carbon
    // puts it at pH 7.10 on the curve's carbon form, its alkalinity at 7.47.
    static void HotWater() {
        UnitSettings.choices[UnitField::Temperature] = 0; // F
        Enter({9.4f, 120.0f, 10.0f, 1.0f, 80.0f, 2.0f, 30.0f, 40.0f, 20.0f, 140.0f});
    }
    // The pH target at `ph`; `box`: one box is to be answered.
    static void AtPh(float ph, bool box = false) {
        TargetSettings.TargetPh = TargetSettings.PhTarget = ph;
        ComputedFlags.phTarget = 0;
        TestingResetDialogDriver();
        if (box)
            TestingAnswerMessageBoxes({IDOK});
        ASSERT_EQ(CalcAtTargetPh(), 0);
    }
    // The hot water as the only multi-mix source, mixed and dosed to pH 7.3; one box is answered.
    static void MixHotWaterAloneToPh73() {
        ResetMixSources();
        FillMajorIons(MixSourceStore.waters[0].values,
                      {9.4f, 120.0f, 10.0f, 1.0f, 80.0f, 2.0f, 30.0f, 40.0f, 20.0f, 140.0f});
        MixSourceStore.present[0] = 1;
        MixSourceStore.weightPercent[0] = 100;
        MixSourceStore.lastSourceIndex = 0;
        MixSourceIndex = 0;
        ActivateMixSource();
        MixResultPresent = 0;
        TargetSettings.PhTarget = 7.3f;
        TestingResetDialogDriver();
        TestingAnswerMessageBoxes({IDOK});
        ASSERT_EQ(CalcMultiMix(nullptr), 1);
    }
    static std::vector<std::string> Boxes() {
        std::vector<std::string> boxes;
        for (const auto& box : TestingMessageBoxesShown())
            boxes.push_back(box.text);
        return boxes;
    }
};

// Waters whose total carbon puts them below the pH targets on the curve's carbon form, while
// their alkalinity puts them above: the curve's alkalinity at the target lies below theirs, and
// every carbon conservation mode feeds the acid that takes it away (modes 0 and 2 fed nothing and
// showed the water with the curve's alkalinity). The feed is the M alkalinity the source water's
// page shows less the dosed water's, times the acid's factor. An acid brings no carbon: where the
// curve's alkalinity at the target would hold more carbon than the water the control feeds
// nothing (at the pH the curve puts the water at), the water keeps that water's D.I.C.;
// otherwise its M alkalinity is the curve's. The curve's water holds less carbon as the pH falls
// from there, then more again toward pH 4.5. (Held to the source water's own carbon, the hot water
// kept 17.65 mg/L at 7.1 and 7.3, where the curve's water holds 17.83 and 23.47, both below the
// 30.20 of the water fed nothing at 7.47.)
TEST_F(ChemicalChoice, TheWatersTheCurveTakesDownAreFedAcidInEveryConservationMode) {
    struct Case {
        const char* name;
        MajorIons water;
        bool fahrenheit;
        int acid;
        double factor;
        float target;
        bool carbonKept;
    };
    const MajorIons hot{9.4f, 120.0f, 10.0f, 1.0f, 80.0f, 2.0f, 30.0f, 40.0f, 20.0f, 140.0f};
    const MajorIons limeSoftened{10.2f, 50.0f, 25.0f, 5.0f, 30.0f, 3.0f, 40.0f, 60.0f, 8.0f, 15.0f};
    const MajorIons ph10{10.0f, 80.0f, 30.0f, 8.0f, 60.0f, 4.0f, 50.0f, 60.0f, 12.0f, 20.0f};
    const Case cases[] = {
        {"hot water to 7.00", hot, true, AcidKind::Sulfuric, 1.0, 7.0f, false},
        {"hot water to 7.30", hot, true, AcidKind::Sulfuric, 1.0, 7.3f, false},
        {"hot water to 4.00", hot, true, AcidKind::Sulfuric, 1.0, 4.0f, true},
        {"lime-softened water to 6.50", limeSoftened, false, AcidKind::Hydrochloric, 2.0832772,
         6.5f, false},
        {"lime-softened water to 4.50", limeSoftened, false, AcidKind::Hydrochloric, 2.0832772,
         4.5f, true},
        {"pH 10 water to 7.00", ph10, false, AcidKind::Sulfuric, 1.0, 7.0f, false},
        {"pH 10 water to 4.25", ph10, false, AcidKind::Sulfuric, 1.0, 4.25f, true},
    };
    for (const Case& c : cases) {
        UnitSettings.choices[UnitField::Temperature] = c.fahrenheit ? 0 : 1;
        Enter(c.water, c.acid);
        const float sourceM = CurrentResults[ResultSlot::MAlkalinity];
        float feeds[4] = {};
        for (std::int16_t mode = 0; mode < 4; ++mode) {
            SCOPED_TRACE(testing::Message() << c.name << ", conservation mode " << mode);
            UnitSettings.carbonConservationMode = mode;
            // The water the control feeds nothing, where it turns from acid to alkali.
            AtPh(c.target);
            AtPh(LastDosing.relationPh);
            ASSERT_EQ(TargetFeeds.acid[0] + TargetFeeds.alkali[0], 0.0f);
            const float unfedDic = PhTargetResult.results[ResultSlot::Dic];
            AtPh(c.target);
            EXPECT_TRUE(Boxes().empty());
            const float acid = TargetFeeds.acid[0];
            feeds[mode] = acid;
            EXPECT_EQ(TargetFeeds.alkali[0], 0.0f);
            const float dosedM = PhTargetResult.results[ResultSlot::MAlkalinity];
            EXPECT_LT(dosedM, sourceM - 10.0f);
            // The full pass of the modes that keep the carbon (0 and 2) shows the curve's water
            // with an M alkalinity up to 0.15 mg/L from the curve's (the hot water at 7.3).
            const double within = !c.carbonKept && mode % 2 == 0 ? 6e-3 : 2e-3;
            EXPECT_NEAR(acid, (sourceM - dosedM) * c.factor, within * acid);
            EXPECT_EQ(PhTargetResult.water.values[IonSlot::Ph], c.target);
            const float dic = PhTargetResult.results[ResultSlot::Dic];
            if (c.carbonKept) {
                EXPECT_NEAR(dic, unfedDic, 2e-3 * unfedDic);
                EXPECT_LE(dic, unfedDic);
                EXPECT_LT(dosedM, DefaultCurveAlkalinity(c.target));
            } else {
                EXPECT_LT(dic, unfedDic);
                EXPECT_NEAR(acid, (sourceM - DefaultCurveAlkalinity(c.target)) * c.factor,
                            1e-3 * acid);
            }
            EXPECT_EQ(LastDosing.need, DosingNeed::Acid);
        }
        // The feed is the same in every mode (to the rounds that keep the carbon), but where the
        // water keeps its carbon in the modes that keep the alkalinity (1 and 3): their full pass
        // closes on the alkalinity of the preparation's species, and would leave more carbon than
        // the water it keeps (by a few parts in ten thousand), so the water is prepared holding
        // that much less, its alkalinity with it: a little more acid.
        for (int mode = 1; mode < 4; ++mode) {
            const float within = c.carbonKept && mode % 2 == 1 ? 5e-4f : 1e-4f;
            EXPECT_NEAR(feeds[mode], feeds[0], within * feeds[0]) << c.name << ", mode " << mode;
        }
    }
}

// The searched targets in that band are the pH target at their pH: Langelier -1 lies between the
// hot water's -1.25 at pH 7.0 and -0.85 at 7.3, both fed acid, in every conservation mode.
TEST_F(ChemicalChoice, TheHotWatersSearchedTargetsAreThePhTargetAtTheirPh) {
    HotWater();
    for (std::int16_t mode = 0; mode < 4; ++mode) {
        SCOPED_TRACE(testing::Message() << "conservation mode " << mode);
        UnitSettings.carbonConservationMode = mode;
        TargetSettings.IndexKind = 0;
        TargetSettings.IndexTarget = -1.0f;
        ComputedFlags.indexTarget = 0;
        TestingResetDialogDriver();
        const SearchedTargetRun run = RunAtTargetIndex();
        ASSERT_EQ(run.result, 0);
        EXPECT_EQ(run.search.end, SearchEnd::Converged);
        EXPECT_TRUE(Boxes().empty());
        const float ph = IndexTargetResult.water.values[IonSlot::Ph];
        EXPECT_GT(ph, 7.0f);
        EXPECT_LT(ph, 7.3f);
        EXPECT_NEAR(IndexTargetResult.results[ResultSlot::Langelier], -1.0f, 1e-3f);
        EXPECT_GT(TargetFeeds.acid[2], 0.0f);
        ExpectThePhTargetAt(ph, TargetFeeds.acid[2], TargetFeeds.alkali[2], IndexTargetResult);
    }
}

// A control without the chemical the target takes feeds nothing, shows the water at the target
// without a feed and says why: the water's own pH, and the alkalinity change the curve asks.
TEST_F(ChemicalChoice, AControlWithoutTheChemicalSaysWhatTheTargetTakes) {
    HotWater();
    const float sourceM = CurrentResults[ResultSlot::MAlkalinity];
    struct Case {
        const char* name;
        std::int16_t mode;
        float target;
        bool fed;
        const char* text;
    };
    const Case cases[] = {
        {"acid only, below the alkalinity curve's pH", 1, 7.3f, true, nullptr},
        {"alkali only, below it", 2, 7.3f, false,
         "The pH target 7.30 cannot be reached from pH 9.40, the source water's own pH, with "
         "the selected pH control: its alkalinity would have to fall from %.2f to %.2f mg/L as "
         "CaCO3 by the pH prediction curve, which takes an acid, and the pH control feeds none. "
         "Nothing is fed, and the source water is shown at the target pH without a feed."},
        {"acid only, above it", 1, 7.8f, false,
         "The pH target 7.80 cannot be reached from pH 9.40, the source water's own pH, with "
         "the selected pH control: its alkalinity would have to rise from %.2f to %.2f mg/L as "
         "CaCO3 by the pH prediction curve, which takes an alkali, and the pH control feeds "
         "none. Nothing is fed, and the source water is shown at the target pH without a feed."},
    };
    for (std::int16_t conservation : {std::int16_t{0}, std::int16_t{1}}) {
        UnitSettings.carbonConservationMode = conservation;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", conservation mode " << conservation);
            PhControlMode = c.mode;
            UnitSettings.acidChoice =
                static_cast<std::int16_t>(c.mode == 2 ? AcidKind::None : AcidKind::Sulfuric);
            UnitSettings.alkaliChoice =
                static_cast<std::int16_t>(c.mode == 1 ? AlkaliKind::None : AlkaliKind::CausticSoda);
            AtPh(c.target, !c.fed);
            const std::vector<std::string> boxes = Boxes();
            EXPECT_EQ(TargetFeeds.acid[0] > 0, c.fed);
            EXPECT_EQ(TargetFeeds.alkali[0], 0.0f);
            if (c.fed) {
                EXPECT_TRUE(boxes.empty());
                continue;
            }
            // The alkalinity the target takes: the curve's, at 7.3 as at 7.8 (the curve's water at
            // 7.3 holds less carbon than the water the control feeds nothing at 7.47).
            const double needed = LastDosing.neededAlkalinity;
            EXPECT_NEAR(needed, DefaultCurveAlkalinity(c.target), 1e-3 * needed);
            char text[600];
            std::snprintf(text, sizeof text, c.text, static_cast<double>(sourceM), needed);
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0], text);
            EXPECT_EQ(PhTargetResult.water.values[IonSlot::Ph], c.target);
        }
    }

    // Carbon dioxide lowers the pH by its carbon shift from the pH predicted for the water: from
    // the carbon form's 7.10 it does not reach 7.3, and the caustic would raise the alkalinity the
    // target takes down; from the alkalinity curve's 7.47 (mode 1) it is fed.
    PhControlMode = 3;
    UnitSettings.acidChoice = AcidKind::CarbonDioxide;
    UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
    UnitSettings.carbonConservationMode = 1;
    AtPh(7.3f);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_GT(TargetFeeds.acid[0], 1.0f);
    EXPECT_EQ(LastDosing.path, DosingPath::CarbonDioxide);
    UnitSettings.carbonConservationMode = 0;
    AtPh(7.3f, true);
    EXPECT_EQ(TargetFeeds.acid[0], 0.0f);
    EXPECT_EQ(TargetFeeds.alkali[0], 0.0f);
    ASSERT_EQ(Boxes().size(), 1u);
    char text[600];
    std::snprintf(text, sizeof text,
                  "The pH target 7.30 cannot be reached from pH 9.40, the source water's own pH, "
                  "with the selected pH control: its alkalinity would have to fall from %.2f to "
                  "%.2f mg/L as CaCO3 by the pH prediction curve, which takes an acid, and carbon "
                  "dioxide lowers the pH only from pH 7.10, the pH predicted for it. Nothing is "
                  "fed, and the source water is shown at the target pH without a feed.",
                  static_cast<double>(sourceM), static_cast<double>(LastDosing.neededAlkalinity));
    EXPECT_EQ(Boxes()[0], text);
}

// The hot water mixed alone and dosed to pH 7.3 with carbon dioxide and caustic soda under the
// "Default Curve", in carbon conservation mode 0: as for the pH target, nothing is fed, and the box
// names 7.10, from which the carbon dioxide lowers the pH, as the pH predicted for the mixed water,
// not as its own 9.40, at which it is shown.
TEST_F(ChemicalChoice, AMixTheCarbonDioxideCannotTakeDownNamesThePredictedPh) {
    HotWater();
    UnitSettings.acidChoice = AcidKind::CarbonDioxide;
    UnitSettings.carbonConservationMode = 0;
    MixHotWaterAloneToPh73();
    EXPECT_EQ(MixResult.acidFeed, 0.0f);
    EXPECT_EQ(MixResult.alkaliFeed, 0.0f);
    EXPECT_NEAR(MixResult.water.values[IonSlot::Ph], 9.4f, 1e-4f);
    const std::vector<std::string> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    const std::string head = "The pH target 7.30 cannot be reached for the mixed water with the "
                             "selected pH control: its alkalinity would have to fall from ";
    EXPECT_EQ(boxes[0].rfind(head, 0), 0u) << boxes[0];
    EXPECT_NE(boxes[0].find(" mg/L as CaCO3 by the pH prediction curve, which takes an acid, and "
                            "carbon dioxide lowers the pH only from pH 7.10, the pH predicted for "
                            "it. Nothing is fed, and the mixed water is shown at its own pH, "
                            "9.40.\n"),
              std::string::npos)
        << boxes[0];
}

// The hot water mixed alone and dosed under a user curve without a logarithmic term, which gives
// no alkalinity at a pH: nothing is fed, the water is shown at its own pH, and the box says why.
TEST_F(ChemicalChoice, ACurveWithoutAnInverseSaysItGivesNoAlkalinity) {
    HotWater();
    AlkPhCurve.coefficients[0] = 5.0f;
    AlkPhCurve.coefficients[1] = 0.02f;
    AlkPhCurve.coefficients[2] = 0.0f;
    AlkPhCurve.coefficients[3] = 0.0f;
    PhPredictionMethod = 1;
    MixHotWaterAloneToPh73();
    EXPECT_EQ(MixResult.acidFeed, 0.0f);
    EXPECT_EQ(MixResult.alkaliFeed, 0.0f);
    const std::vector<std::string> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0],
              "The pH target 7.30 cannot be reached for the mixed water with the selected pH "
              "control: the pH prediction curve gives no alkalinity at the target. Nothing is "
              "fed, and the mixed water is shown at its own pH, 9.40.\n");
    EXPECT_NEAR(MixResult.water.values[IonSlot::Ph], 9.4f, 1e-4f);
}

// The blend of two waters under the "Default Curve", dosed to pH 7.6 by sulfuric acid or caustic
// soda. Its point of 100 % water one (pH 7.8, M alkalinity about 150 mg/L as CaCO3) lies above the
// target on the curve (the curve gives it 7.61, and 147.52 mg/L at the target) and takes 2.83 mg/L
// of acid in every conservation mode; in the modes that keep the carbon, the blend's carbon put it
// at 7.55, and it was left unfed at 7.80 with a box that the target could not be reached from
// there. The other points, below 147.52, are fed caustic soda.
TEST_F(ChemicalChoice, EveryBlendPointIsFedWhereAChemicalReachesTheTarget) {
    float source[IonSlot::Count], one[IonSlot::Count], two[IonSlot::Count];
    FillMajorIons(source, {8.3f, 250, 200, 60, 150, 10, 250, 300, 40, 35});
    FillMajorIons(one, {7.8f, 150, 80, 25, 60, 5, 90, 100, 15, 30});
    FillMajorIons(two, {7.2f, 60, 20, 5, 15, 2, 20, 10, 8, 20});
    EnterAndRecalculate(source);
    CopyAnalysisValues(StoredWaters[WaterSlot::WaterOne].analysis.values, one);
    CopyAnalysisValues(StoredWaters[WaterSlot::WaterTwo].analysis.values, two);
    RecalcStoredWater(nullptr, WaterSlot::WaterOne);
    RecalcStoredWater(nullptr, WaterSlot::WaterTwo);
    const float oneM = StoredWaters[WaterSlot::WaterOne].results[ResultSlot::MAlkalinity];
    const float oneDic = StoredWaters[WaterSlot::WaterOne].results[ResultSlot::Dic];
    PhPredictionMethod = 0;
    PhControlMode = 3;
    UnitSettings.acidChoice = AcidKind::Sulfuric;
    UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
    BlendSettings.PhControlMode = 3;
    BlendSettings.PhTarget = 7.6f;
    BlendSettings.LowPercent = 0.0f;
    BlendSettings.HighPercent = 100.0f;
    const double at = DefaultCurveAlkalinity(7.6);
    // Under "Caplan Curve" and "Translate Source pH" too, every point is fed in every mode, the
    // same feed whatever the mode.
    for (std::int16_t method : {std::int16_t{0}, std::int16_t{2}, std::int16_t{3}}) {
        PhPredictionMethod = method;
        float acid[4][7] = {}, alkali[4][7] = {};
        for (std::int16_t mode = 0; mode < 4; ++mode) {
            SCOPED_TRACE(testing::Message()
                         << "method " << method << ", conservation mode " << mode);
            UnitSettings.carbonConservationMode = mode;
            ComputedFlags.blendTable = 0;
            TestingResetDialogDriver();
            ASSERT_EQ(CalcBlend(nullptr), 0);
            EXPECT_TRUE(Boxes().empty());
            for (int k = 0; k < 7; ++k) {
                SCOPED_TRACE(testing::Message() << BlendPointPercents[k] << " % Water One");
                EXPECT_EQ(BlendProfile.waters[k][IonSlot::Ph], 7.6f);
                acid[mode][k] = BlendProfile.acidFeed[k];
                alkali[mode][k] = BlendProfile.alkaliFeed[k];
                EXPECT_GT(acid[mode][k] + alkali[mode][k], 0.0f);
                EXPECT_NEAR(acid[mode][k], acid[0][k], 0.005f);
                EXPECT_NEAR(alkali[mode][k], alkali[0][k], 0.005f);
            }
            if (method != 0)
                continue;
            // The 100 % point takes the acid that brings water one to the curve's alkalinity at
            // 7.6. The curve's water there holds more carbon than water one (36.67 mg/L against
            // 36.52), but no more than the water the control feeds nothing at the curve's 7.61,
            // its carbon the curve's: it was held to water one's, and fed 3.44 mg/L (3.45 in the
            // modes that keep the alkalinity).
            EXPECT_EQ(alkali[mode][6], 0.0f);
            EXPECT_NEAR(acid[mode][6], oneM - at, 2e-3 * (oneM - at));
            EXPECT_GT(BlendProfile.results[6][ResultSlot::Dic], oneDic);
        }
    }

    // The blend's grid of percent by temperature, dosed to the same target: every cell fed, none
    // said out of reach, in the mode that keeps the carbon.
    PhPredictionMethod = 0;
    UnitSettings.carbonConservationMode = 0;
    GraphChoice = {0, 1, {0, -1, -1, -1}}; // calcite saturation
    BlendRanges.PercentWaterOne = {0.0f, 100.0f, 50.0f};
    BlendRanges.Temperature = {20.0f, 50.0f, 30.0f};
    ComputedFlags.blendGrid[1] = 0;
    TestingResetDialogDriver();
    CalcBlendGrid(3, nullptr);
    EXPECT_TRUE(Boxes().empty());
    ASSERT_EQ(ComputedFlags.blendGrid[1], 1);
    for (int cell = 0; cell < GridCells; ++cell) {
        SCOPED_TRACE(testing::Message() << "cell " << cell);
        EXPECT_EQ(GridCellWaters[cell].values[IonSlot::Ph], 7.6f);
        EXPECT_GT(SingleWaterGrid.acidFeed[cell] + SingleWaterGrid.alkaliFeed[cell], 0.0f);
    }
}

// What the index search says of each control and Langelier target on the hot water. Its acid's
// waters reach up to -0.41, the water the control feeds nothing at the pH the curve puts it at
// (7.47), and its caustic soda's start there. (Held to the water's own carbon, the acid's waters
// reached only -0.67: a target between the two no water reached, and -0.5 was "closest found"
// with the acid alone and with both.) "Select an acid" is said only where an acid meets the
// target: with the caustic alone, -1 and -0.5. Langelier 0, which only the caustic meets, the
// acid alone takes no closer than the water fed nothing: the water is shown as it is.
TEST_F(ChemicalChoice, TheIndexSearchAsksForAnAcidOnlyWhereAnAcidMeetsTheTarget) {
    HotWater();
    enum class Said { Met, SelectAnAcid, ShownAsItIs };
    struct Case {
        std::int16_t mode;
        float target;
        Said said;
        bool acid; // met by the acid, else by the alkali
    };
    const Case cases[] = {
        {1, -1.0f, Said::Met, true},           {1, -0.5f, Said::Met, true},
        {1, 0.0f, Said::ShownAsItIs, true},    {2, -1.0f, Said::SelectAnAcid, false},
        {2, -0.5f, Said::SelectAnAcid, false}, {2, 0.0f, Said::Met, false},
        {3, -1.0f, Said::Met, true},           {3, -0.5f, Said::Met, true},
        {3, 0.0f, Said::Met, false},
    };
    const std::string selectAnAcid =
        "I'm sorry.  Alkalinity reduction is required to achieve your Target Index, and no acid "
        "has been selected.  You must select an acid for pH control in the SELECT PARAMETERS "
        "module.";
    const std::string asItIs =
        "The Target Index 0.00 cannot be reached with the selected pH control (below pH 7.47, the "
        "pH the pH prediction curve predicts for the source water, its acid takes the water no "
        "meaningfully closer to it; above pH 7.47 it would need an alkali, which it does not "
        "feed). Nothing is fed, and the source water is shown at its own pH, 9.40, where it is "
        "1.46.";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "control " << c.mode << ", Langelier " << c.target);
        PhControlMode = c.mode;
        UnitSettings.acidChoice =
            static_cast<std::int16_t>(c.mode == 2 ? AcidKind::None : AcidKind::Sulfuric);
        UnitSettings.alkaliChoice =
            static_cast<std::int16_t>(c.mode == 1 ? AlkaliKind::None : AlkaliKind::CausticSoda);
        TargetSettings.IndexKind = 0;
        TargetSettings.IndexTarget = c.target;
        ComputedFlags.indexTarget = 0;
        TestingResetDialogDriver();
        if (c.said != Said::Met)
            TestingAnswerMessageBoxes({IDOK});
        const SearchedTargetRun run = RunAtTargetIndex();
        const std::vector<std::string> boxes = Boxes();
        switch (c.said) {
        case Said::Met:
            EXPECT_EQ(run.result, 0);
            EXPECT_EQ(run.search.end, SearchEnd::Converged);
            EXPECT_TRUE(boxes.empty());
            EXPECT_NEAR(IndexTargetResult.results[ResultSlot::Langelier], c.target, 1e-3f);
            EXPECT_EQ(TargetFeeds.acid[2] > 0, c.acid);
            EXPECT_EQ(TargetFeeds.alkali[2] > 0, !c.acid);
            break;
        case Said::SelectAnAcid:
            EXPECT_EQ(run.result, -1);
            EXPECT_EQ(run.search.end, SearchEnd::Refused);
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0], selectAnAcid);
            break;
        case Said::ShownAsItIs:
            EXPECT_EQ(run.result, 0);
            EXPECT_EQ(run.search.end, SearchEnd::NoRoot);
            EXPECT_TRUE(run.search.ShownAsItIs());
            EXPECT_EQ(TargetFeeds.acid[2] + TargetFeeds.alkali[2], 0.0f);
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0], asItIs);
            break;
        }
    }
}

} // namespace
