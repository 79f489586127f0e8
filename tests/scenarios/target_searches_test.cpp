// The D.I.C. and index searches: where the first trials go, how the steps halve, the targets they
// meet and how close, the slot each index kind drives, and a target beyond pH 14.
#include "target_fixture.h"

#include <cmath>

namespace {

using TargetSearches = TargetFixture;

// Steps of 0.5 that halve exactly at every reversal of direction.
void ExpectHalvingSteps(float startPh) {
    const std::vector<float>& ph = LastTargetSearch.trialPh;
    float previous = startPh;
    float step = 0.5f;
    int direction = 0;
    for (std::size_t k = 0; k < ph.size(); ++k) {
        const float delta = ph[k] - previous;
        const int now = delta > 0 ? 1 : -1;
        if (direction != 0 && now != direction)
            step /= 2;
        EXPECT_FLOAT_EQ(std::fabs(delta), step) << "trial " << k;
        direction = now;
        previous = ph[k];
    }
}

TEST_F(TargetSearches, DicSearchStepsUpFromTheBasePhAndHalvesAtEachReversal) {
    PhControlMode = 2;
    UnitSettings.alkaliChoice = 2; // sodium bicarbonate brings carbon
    TargetSettings.DicTarget = 45.0f;
    const float basePh = BaseAnalysis[IonSlot::Ph];
    ASSERT_EQ(CalcAtTargetDic(), 0);
    const TargetSearchRecord& r = LastTargetSearch;
    ASSERT_GE(r.trials, 4);
    EXPECT_FLOAT_EQ(r.trialPh[0], basePh + 0.5f);
    ExpectHalvingSteps(basePh);
    EXPECT_EQ(r.end, SearchEnd::Met);
    EXPECT_LE(std::fabs(DicTargetResult.results[ResultSlot::Dic] - 45.0f), 0.045f);
    EXPECT_EQ(DicTargetResult.water.values[IonSlot::Ph], r.foundPh);
    EXPECT_GT(TargetFeeds.alkali[1], 0.0f);
    EXPECT_EQ(ComputedFlags.dicTarget, 1);
}

TEST_F(TargetSearches, LangelierTargetsAtAndBelowZeroAreMet) {
    for (float target : {0.0f, -0.5f}) {
        SCOPED_TRACE(target);
        TargetSettings.IndexTarget = target;
        TargetSettings.IndexKind = 0;
        ComputedFlags.indexTarget = 0;
        ASSERT_EQ(CalcAtTargetIndex(), 0);
        EXPECT_EQ(LastTargetSearch.end, SearchEnd::Met);
        EXPECT_LT(LastTargetSearch.trials, 50);
        const float tolerance = 0.001f * std::max(std::fabs(target), 0.1f);
        EXPECT_LE(std::fabs(IndexTargetResult.results[ResultSlot::Langelier] - target),
                  tolerance + 1e-6f);
        EXPECT_LE(std::fabs(IndexTargetResult.results[ResultSlot::Langelier] - target), 5e-4f);
        EXPECT_LT(IndexTargetResult.water.values[IonSlot::Ph], BaseAnalysis[IonSlot::Ph]);
        EXPECT_GT(TargetFeeds.acid[2], 0.0f);
    }
    // A target of 0: the first trial is at the base pH itself.
    TargetSettings.IndexTarget = 0.0f;
    ComputedFlags.indexTarget = 0;
    CalcAtTargetIndex();
    EXPECT_EQ(LastTargetSearch.trialPh[0], BaseAnalysis[IonSlot::Ph]);
}

TEST_F(TargetSearches, EachIndexKindDrivesItsOwnSlot) {
    struct Case {
        const char* name;
        std::int16_t kind;
        float target;
        int slot;
        float firstStep; // from the base pH
    };
    const Case cases[] = {
        {"Ryznar above the water's: down first", 1, 7.0f, ResultSlot::Ryznar, -0.5f},
        // Positive targets take their first step up, whatever the water's own value.
        {"calcite saturation below the water's", 2, 5.0f, ResultSlot::CalciteSat, 0.5f},
        {"calcite saturation above the water's", 2, 40.0f, ResultSlot::CalciteSat, 0.5f},
        {"an unknown kind searches as Langelier", 7, 0.3f, ResultSlot::Langelier, 0.5f},
        {"Langelier above the water's: up first", 0, 1.2f, ResultSlot::Langelier, 0.5f},
        {"Ryznar below the water's: down first too", 1, 5.5f, ResultSlot::Ryznar, -0.5f},
        {"kind 3 searches as Langelier", 3, 1.1f, ResultSlot::Langelier, 0.5f},
        {"a negative kind searches as Langelier", -1, 1.1f, ResultSlot::Langelier, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TargetSettings.IndexKind = c.kind;
        TargetSettings.IndexTarget = c.target;
        ComputedFlags.indexTarget = 0;
        ASSERT_EQ(CalcAtTargetIndex(), 0);
        EXPECT_EQ(LastTargetSearch.end, SearchEnd::Met);
        EXPECT_FLOAT_EQ(LastTargetSearch.trialPh[0] - BaseAnalysis[IonSlot::Ph], c.firstStep);
        ExpectHalvingSteps(BaseAnalysis[IonSlot::Ph]);
        EXPECT_NEAR(IndexTargetResult.results[c.slot], c.target,
                    0.001f * std::fabs(c.target) + 1e-6f);
    }
}

TEST_F(TargetSearches, ATargetBeyondPh14StopsAtTheBoundAtTheClosestPh) {
    TargetSettings.IndexKind = 0;
    TargetSettings.IndexTarget = 40.0f;
    TestingAnswerMessageBoxes({IDOK});
    ASSERT_EQ(CalcAtTargetIndex(), 0);
    const TargetSearchRecord& r = LastTargetSearch;
    EXPECT_EQ(r.end, SearchEnd::Bound);
    EXPECT_LT(r.trials, IndexSearchTrials);
    for (float ph : r.trialPh) {
        EXPECT_GE(ph, 0.0f);
        EXPECT_LE(ph, 14.0f);
    }
    EXPECT_EQ(r.trialPh.back(), 14.0f);
    const auto& boxes = TestingMessageBoxesShown();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "WARNING");
    char expected[160];
    std::snprintf(expected, sizeof expected,
                  "The target could not be reached with the selected pH control. The results are "
                  "shown at pH %.2f, the closest found.",
                  static_cast<double>(r.foundPh));
    EXPECT_EQ(boxes[0].text, expected);
    EXPECT_EQ(IndexTargetResult.water.values[IonSlot::Ph], r.foundPh);
    EXPECT_EQ(ComputedFlags.indexTarget, 1);
    // The flag is set and nothing changed: a second call neither searches nor says it again.
    ProductsApplied = 1;
    IndexTargetResult.residenceTime = SystemSpec.ResidenceTime;
    CalcAtTargetIndex();
    EXPECT_FALSE(LastTargetRun.computed);
    EXPECT_EQ(TestingMessageBoxesShown().size(), 1u);
}

TEST_F(TargetSearches, EvalAtTrialPhLeavesTheCarbonateStateAsItFoundIt) {
    const LastCarbonateRecord carbonate = LastCarbonate;
    float constants[ConstSlot::Count];
    std::memcpy(constants, ConstantsBlock, sizeof constants);
    EvalAtTrialPh(8.6f);
    EXPECT_EQ(WorkingAnalysis.values[IonSlot::Ph], 8.6f);
    EXPECT_GT(EngineResults[ResultSlot::Langelier], 0.0f);
    EXPECT_EQ(LastCarbonate.bicarbonate, carbonate.bicarbonate);
    EXPECT_EQ(LastCarbonate.carbonate, carbonate.carbonate);
    for (int i = ConstSlot::K1Cond; i <= ConstSlot::Alkalinity; ++i)
        EXPECT_EQ(ConstantsBlock[i], constants[i]) << "constant " << i;
    // The same trial again gives the same results.
    const ResultVector first = EngineResults;
    EvalAtTrialPh(8.6f);
    for (int i = 0; i < ResultSlot::Count; ++i)
        EXPECT_EQ(EngineResults[i], first[i]) << "slot " << i;
}

} // namespace

namespace {

TEST_F(TargetSearches, AWaterWithoutCarbonateStartsFromThePredictedPhOfTheTargetsAlkalinity) {
    float v[IonSlot::Count];
    CoolingWater(v);
    v[IonSlot::TotalAlkalinity] = v[IonSlot::MAlkalinity] = 0.0f;
    EnterAndRecalculate(v);
    ASSERT_LT(LastCarbonate.bicarbonate, 1e-5f);
    PhControlMode = 3;
    UnitSettings.alkaliChoice = 2; // sodium bicarbonate
    TargetSettings.DicTarget = 20.0f;
    const float alkalinity = 50.1f * 20.0f / 12.01115f;
    float startPh = -1;
    ASSERT_EQ(CycledWaterPh(&startPh, alkalinity), 0);
    const int result = CalcAtTargetDic();
    ASSERT_EQ(result, 0);
    ASSERT_FALSE(LastTargetSearch.trialPh.empty());
    EXPECT_FLOAT_EQ(std::fabs(LastTargetSearch.trialPh[0] - startPh), 0.5f);
    // The start alkalinity is no feed: the feed is the dosing's at the found pH.
    EXPECT_NE(TargetFeeds.alkali[1], alkalinity);
    EXPECT_LT(LastCarbonate.bicarbonate, 1e-5f); // given back as it was
    ExpectHalvingSteps(startPh);
}

} // namespace

namespace {

// Every pH-control mode with every alkali choice (none included): a D.I.C. above the water's is
// refused unless an alkali mode has lime, soda ash or sodium bicarbonate; one below it is refused
// without an acid mode; an index needing calcium is refused unless an alkali mode has lime; an
// index of a water without carbonate is refused as the D.I.C. above; an index below the water's
// is refused without an acid mode. Whatever is not refused is searched.
TEST_F(TargetSearches, EachPhControlChoiceIsRefusedOrSearchedByWhatItsChemicalsCanDo) {
    enum Ask { DicUp, DicDown, IndexNoCalcium, IndexNoCarbonate, IndexDown };
    struct Question {
        const char* name;
        Ask ask;
        const char* refusal;
        bool (*refused)(int mode, int alkali);
    };
    // No carbon with the alkali: not an alkali mode, or none of lime, soda ash, bicarbonate.
    static const auto noCarbon = +[](int mode, int alkali) {
        return !((mode == 2 || mode == 3) && alkali >= 0 && alkali <= 2);
    };
    const Question questions[] = {
        {"D.I.C. up", DicUp,
         "I'm sorry.  Carbon addition is required to achieve your Target D.I.C.", noCarbon},
        {"D.I.C. down", DicDown,
         "I'm sorry.  Alkalinity reduction is required to achieve your "
         "Target D.I.C.",
         [](int mode, int) { return mode == 0 || mode == 2; }},
        {"index without calcium", IndexNoCalcium, "I'm sorry.  Calcium addition is required",
         [](int mode, int alkali) { return !((mode == 2 || mode == 3) && alkali == 0); }},
        {"index without carbonate", IndexNoCarbonate,
         "I'm sorry.  Carbon addition is required to achieve your Target Index.", noCarbon},
        {"index down", IndexDown,
         "I'm sorry.  Alkalinity reduction is required to achieve your "
         "Target Index",
         [](int mode, int) { return mode == 0 || mode == 2; }},
    };
    for (const Question& q : questions) {
        float v[IonSlot::Count];
        CoolingWater(v);
        if (q.ask == IndexNoCalcium)
            v[IonSlot::Calcium] = 0.0f;
        if (q.ask == IndexNoCarbonate)
            v[IonSlot::TotalAlkalinity] = v[IonSlot::MAlkalinity] = 0.0f;
        for (int mode = 0; mode <= 3; ++mode) {
            for (int alkali = -1; alkali <= 5; ++alkali) {
                SCOPED_TRACE(testing::Message()
                             << q.name << ", mode " << mode << ", alkali " << alkali);
                TestingResetDialogDriver();
                ClearProfileRecords();
                EnterAndRecalculate(v);
                PhControlMode = static_cast<std::int16_t>(mode);
                UnitSettings.alkaliChoice = static_cast<std::int16_t>(alkali);
                TargetSettings.DicTarget = q.ask == DicUp ? 45.0f : 30.0f;
                TargetSettings.IndexKind = 0;
                TargetSettings.IndexTarget = q.ask == IndexDown ? 0.3f : 1.0f;
                const bool refused = q.refused(mode, alkali);
                if (refused)
                    TestingAnswerMessageBoxes({IDOK});
                const bool dic = q.ask == DicUp || q.ask == DicDown;
                const int result = dic ? CalcAtTargetDic() : CalcAtTargetIndex();
                const auto& boxes = TestingMessageBoxesShown();
                if (refused) {
                    EXPECT_EQ(result, -1);
                    EXPECT_EQ(LastTargetSearch.end, SearchEnd::Refused);
                    ASSERT_EQ(boxes.size(), 1u);
                    EXPECT_EQ(boxes[0].text.rfind(q.refusal, 0), 0u) << boxes[0].text;
                } else {
                    // Searched, and each of these targets is met.
                    EXPECT_EQ(result, 0);
                    EXPECT_EQ(LastTargetSearch.end, SearchEnd::Met);
                    EXPECT_GT(LastTargetSearch.trials, 0);
                    EXPECT_TRUE(boxes.empty());
                }
            }
        }
    }
}

// Each acid lowers the Langelier index and each alkali raises it to the target with its own
// chemical: the feed on its side only, and the ion that chemical brings (sulfate, chloride,
// nitrate, calcium, sodium or potassium; none for carbon dioxide and limestone) grown in the
// treated water while the others stay as they were.
TEST_F(TargetSearches, EachAcidAndAlkaliReachesTheIndexWithItsOwnChemical) {
    struct Case {
        const char* name;
        int mode;
        int acid, alkali;
        float target;
        int ion; // the analysis slot that grows; -1: none
    };
    const Case cases[] = {
        {"98% sulfuric acid", 1, AcidKind::Sulfuric, -1, 0.3f, IonSlot::Sulfate},
        {"35% hydrochloric acid", 1, AcidKind::Hydrochloric, -1, 0.3f, IonSlot::Chloride},
        {"carbon dioxide", 1, AcidKind::CarbonDioxide, -1, 0.3f, -1},
        {"53% nitric acid", 1, AcidKind::Nitric, -1, 0.3f, IonSlot::Nitrate},
        {"lime", 2, -1, AlkaliKind::Lime, 1.1f, IonSlot::Calcium},
        {"soda ash", 2, -1, AlkaliKind::SodaAsh, 1.1f, IonSlot::Sodium},
        {"sodium bicarbonate", 2, -1, AlkaliKind::SodiumBicarbonate, 1.1f, IonSlot::Sodium},
        {"caustic soda", 2, -1, AlkaliKind::CausticSoda, 1.1f, IonSlot::Sodium},
        {"caustic potash", 2, -1, AlkaliKind::CausticPotash, 1.1f, IonSlot::Potassium},
        {"limestone (its dose adds no ion)", 2, -1, AlkaliKind::Limestone, 1.1f, -1},
    };
    // The water's own index at the evaluation temperature lies between the two targets.
    EvalAtTrialPh(BaseAnalysis[IonSlot::Ph]);
    ASSERT_GT(EngineResults[ResultSlot::Langelier], 0.4f);
    ASSERT_LT(EngineResults[ResultSlot::Langelier], 1.0f);
    const int ions[] = {IonSlot::Sulfate, IonSlot::Chloride, IonSlot::Nitrate,
                        IonSlot::Calcium, IonSlot::Sodium,   IonSlot::Potassium};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestingResetDialogDriver();
        PhControlMode = static_cast<std::int16_t>(c.mode);
        UnitSettings.acidChoice = static_cast<std::int16_t>(c.acid);
        UnitSettings.alkaliChoice = static_cast<std::int16_t>(c.alkali);
        TargetSettings.IndexKind = 0;
        TargetSettings.IndexTarget = c.target;
        ComputedFlags.indexTarget = 0;
        ASSERT_EQ(CalcAtTargetIndex(), 0);
        EXPECT_TRUE(TestingMessageBoxesShown().empty());
        EXPECT_EQ(LastTargetSearch.end, SearchEnd::Met);
        const TargetResultRecord& r = IndexTargetResult;
        EXPECT_NEAR(r.results[ResultSlot::Langelier], c.target, 0.001f * c.target + 1e-6f);
        if (c.mode == 1) {
            EXPECT_LT(r.water.values[IonSlot::Ph], BaseAnalysis[IonSlot::Ph]);
            EXPECT_GT(TargetFeeds.acid[2], 0.0f);
            EXPECT_EQ(TargetFeeds.alkali[2], 0.0f);
        } else {
            EXPECT_GT(r.water.values[IonSlot::Ph], BaseAnalysis[IonSlot::Ph]);
            EXPECT_GT(TargetFeeds.alkali[2], 0.0f);
            EXPECT_EQ(TargetFeeds.acid[2], 0.0f);
        }
        for (int ion : ions) {
            const float before = BaseAnalysis[ion], after = r.water.values[ion];
            if (ion == c.ion)
                EXPECT_GT(after, before + 0.5f) << "slot " << ion;
            else
                EXPECT_NEAR(after, before, 1e-3f * before + 1e-4f) << "slot " << ion;
        }
    }
}

} // namespace
