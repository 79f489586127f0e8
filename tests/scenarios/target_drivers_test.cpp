// The target drivers: the pH target against one direct trial at the target pH, the model cycles
// with a sample product (passes, additions written back in every unit), the change test, the
// refusals of the searched targets by pH control, and the end that gives back the base water.
#include "target_fixture.h"
#include "state/water_steps.h"

#include <cmath>

namespace {

using TargetDrivers = TargetFixture;

// The working analysis holds the base water again, with the run flags of the end.
void ExpectBaseWaterBack() {
    for (int i = 0; i < IonSlot::Count; ++i) {
        if (i == IonSlot::RunBasis || i == IonSlot::RunCorrectedCarbonate ||
            i == IonSlot::RunAlkalinityForm || i == IonSlot::Bicarbonate || i == IonSlot::Carbonate)
            continue;
        EXPECT_EQ(WorkingAnalysis.values[i], BaseAnalysis[i]) << "slot " << i;
    }
    EXPECT_EQ(WorkingAnalysis.values[IonSlot::Bicarbonate], LastCarbonate.bicarbonate);
    EXPECT_EQ(WorkingAnalysis.values[IonSlot::RunCorrectedCarbonate], 1.0f);
}

TEST_F(TargetDrivers, PhTargetWithoutModelsIsOneTrialAtTheTargetPh) {
    TargetSettings.TargetPh = 7.0f; // below the water's own pH: acid
    const LastCarbonateRecord carbonate = LastCarbonate;
    float constants[ConstSlot::Count];
    std::memcpy(constants, ConstantsBlock, sizeof constants);

    EXPECT_EQ(CalcAtTargetPh(), 0);
    EXPECT_TRUE(LastTargetRun.computed);
    EXPECT_EQ(LastTargetRun.fullPasses, 1);
    EXPECT_EQ(ComputedFlags.phTarget, 1);
    EXPECT_EQ(PhTargetResult.doseStatus, 0);
    EXPECT_EQ(PhTargetResult.productName[0], '\0');
    EXPECT_EQ(LastCarbonate.bicarbonate, carbonate.bicarbonate);
    for (int i = ConstSlot::K1Cond; i <= ConstSlot::Alkalinity; ++i)
        EXPECT_EQ(ConstantsBlock[i], constants[i]) << "constant " << i;
    ExpectBaseWaterBack();

    const TargetResultRecord kept = PhTargetResult;
    const TargetFeedsRecord feeds = TargetFeeds;
    EvalAtTrialPh(7.0f);
    for (int i = 0; i < ResultSlot::Count; ++i)
        EXPECT_EQ(kept.results[i], EngineResults[i]) << "slot " << i;
    EXPECT_EQ(kept.water.values[IonSlot::Ph], 7.0f);
    EXPECT_EQ(kept.water.values[IonSlot::Temperature], 35.0f);
    EXPECT_EQ(feeds.acid[0], AcidFeed);
    EXPECT_GT(feeds.acid[0], 0.0f);
    EXPECT_EQ(feeds.alkali[0], 0.0f);
    EXPECT_GT(kept.water.values[IonSlot::Sulfate], BaseAnalysis[IonSlot::Sulfate]);

    // The product-added mark is 0 without a product: every call computes again.
    EXPECT_EQ(CalcAtTargetPh(), 0);
    EXPECT_TRUE(LastTargetRun.computed);
}

// The mg/L that the product's dose brings: dose x weight fraction x content % over its models.
float ProductAddition(float dose, int contentIndex) {
    float sum = 0;
    for (int i = 0; i < WorkingProduct.record.componentCount; ++i) {
        const ComponentModel& m = WorkingProduct.models[i];
        const float content = m.record.constants[contentIndex];
        if (m.weightFraction > 1e-6f && content > 1e-6f)
            sum += dose * content * m.weightFraction * 0.01f;
    }
    return sum;
}

TEST_F(TargetDrivers, ProductAdditionsRoundTripInEveryUnitAndOnTheEpmBasis) {
    struct Case {
        const char* name;
        std::int16_t basis;
        std::int16_t choice; // of orthophosphate, pyrophosphate and zinc alike
        bool pyrophosphate;  // the product also brings pyrophosphate
        int passes;
    };
    // The sample product brings orthophosphate and zinc: two additions, the repeat and the final
    // pass; with pyrophosphate too, five passes.
    const Case cases[] = {
        {"sample product", BasisMgL, 0, false, 4}, {"mg/L", BasisMgL, 0, true, 5},
        {"choice 1", BasisMgL, 1, true, 5},        {"choice 2", BasisMgL, 2, true, 5},
        {"choice 3", BasisMgL, 3, true, 5},        {"degrees (choice 4)", BasisMgL, 4, true, 5},
        {"epm basis", BasisEpm, 0, true, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ConcentrationBasis = c.basis;
        PhControlMode = 0; // the water at the target pH without a feed
        UnitSettings.choices[UnitField::Orthophosphate] = c.choice;
        UnitSettings.choices[UnitField::Pyrophosphate] = c.choice;
        UnitSettings.choices[UnitField::Zinc] = c.choice;
        float v[IonSlot::Count];
        CoolingWater(v);
        if (c.basis == BasisEpm) {
            // The same water in milliequivalents per litre, its alkalinity as CaCO3: slot 1 holds
            // the total alkalinity in mg/L as CaCO3 on every basis, as the water form stores it.
            v[IonSlot::TotalAlkalinity] = v[IonSlot::MAlkalinity] = 150.0f;
            v[IonSlot::Chloride] = 7.05f;
            v[IonSlot::Sulfate] = 2.5f;
            v[IonSlot::Silica] = 0.25f;
            v[IonSlot::Orthophosphate] = 0.016f;
            v[IonSlot::Calcium] = 4.0f;
            v[IonSlot::Magnesium] = 1.65f;
            v[IonSlot::Sodium] = 1.74f;
            v[IonSlot::Zinc] = 0.003f;
        }
        SelectSampleProduct("SCALECOR.PRD");
        if (c.pyrophosphate) {
            for (int i = 0; i < ProductOne.record.componentCount; ++i) {
                ProductOne.models[i].record.constants[7] = 2.0f;
                ProductOne.record.components[i].constants[7] = 2.0f;
            }
        }
        EnterAndRecalculate(v);
        WorkingProduct = ProductOne;
        ASSERT_EQ(CalcAtTargetPh(), 0);
        EXPECT_EQ(LastTargetRun.fullPasses, c.passes);
        EXPECT_EQ(PhTargetResult.doseMark, 1);
        EXPECT_GT(PhTargetResult.dose, 0.0f);
        const float* w = PhTargetResult.water.values;
        const float dose = PhTargetResult.dose; // of the fourth pass, the one the repeat used
        const struct {
            int slot;
            float (*toMgL)(float);
            int content;
        } species[] = {{IonSlot::Orthophosphate, PhosphateToMgL, 11},
                       {IonSlot::Pyrophosphate, PyrophosphateToMgL, 7},
                       {IonSlot::Zinc, ZincToMgL, 8}};
        for (const auto& s : species) {
            const float added = ProductAddition(dose, s.content);
            if (s.slot == IonSlot::Pyrophosphate && !c.pyrophosphate) {
                EXPECT_EQ(added, 0.0f);
                EXPECT_EQ(w[s.slot], BaseAnalysis[s.slot]);
                continue;
            }
            EXPECT_GT(added, 0.0f) << "slot " << s.slot;
            EXPECT_NEAR(s.toMgL(w[s.slot]) - s.toMgL(BaseAnalysis[s.slot]), added,
                        1e-4f * added + 1e-6f)
                << "slot " << s.slot;
        }
        ExpectBaseWaterBack();
    }
}

TEST_F(TargetDrivers, AnUnchangedTargetIsNotComputedAgain) {
    SelectSampleProduct("SCALECOR.PRD");
    SelectSampleMetal("MILDSTL.MET");
    EnterAndRecalculate(BaseAnalysis);
    ASSERT_EQ(ProductsApplied, 1); // the coupling added the product to the source water
    ASSERT_EQ(CalcAtTargetPh(), 0);
    ASSERT_TRUE(LastTargetRun.computed);
    EXPECT_EQ(PhTargetResult.rateMark, 1);
    EXPECT_GT(PhTargetResult.rate, 0.0f);
    const TargetResultRecord kept = PhTargetResult;

    struct Case {
        const char* name;
        void (*change)();
        bool computes;
    };
    const Case cases[] = {
        {"nothing changed", [] {}, false},
        {"product-change mark, same product", [] { PhProductChanged = 1; }, false},
        {"another residence time", [] { SystemSpec.ResidenceTime = 3600.0f; }, true},
        {"another product name", [] { std::strcpy(WorkingProduct.record.name, "OTHER"); }, true},
        {"another metallurgy name", [] { std::strcpy(WorkingMetal.record.name, "OTHER"); }, true},
        {"no rate yet", [] { PhTargetResult.rateMark = 0; }, true},
        {"no dose yet", [] { PhTargetResult.doseMark = 0; }, true},
        {"product-added mark cleared", [] { ProductsApplied = 0; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhTargetResult = kept;
        WorkingProduct = ProductOne;
        WorkingMetal = MetalOne;
        SystemSpec.ResidenceTime = 86400.0f;
        PhProductChanged = 0;
        ProductsApplied = 1;
        c.change();
        ASSERT_EQ(CalcAtTargetPh(), 0);
        EXPECT_EQ(LastTargetRun.computed, c.computes);
        if (!c.computes) {
            EXPECT_EQ(std::memcmp(&PhTargetResult, &kept, sizeof kept), 0);
        }
        EXPECT_EQ(ComputedFlags.phTarget, 1);
        ExpectBaseWaterBack();
    }
    // A computation with an equal residence time remembers it: the next call computes nothing.
    SystemSpec.ResidenceTime = 3600.0f;
    ProductsApplied = 1;
    CalcAtTargetPh();
    CalcAtTargetPh();
    EXPECT_FALSE(LastTargetRun.computed);
}

// A searched target keeps the user's carbon conservation mode and gives the base water back,
// whether it is met, shown as it is because no fed water comes closer, or refused (the refused
// one keeps the last result).
TEST_F(TargetDrivers, SearchesKeepTheConservationModeAndRefusalsTheResult) {
    enum class End { Met, Unreachable, Refused };
    struct Case {
        const char* name;
        SearchedTargetRun (*driver)();
        int mode;
        int alkali;
        float dicTarget;   // the base D.I.C. of the water is about 37 mg/L as C
        float indexTarget; // its Langelier index at the base pH about 0.5
        End end;
        const char* opening; // of the box's text
    };
    const Case cases[] = {
        {"D.I.C. down, no pH control", RunAtTargetDic, 0, 0, 10.0f, 0, End::Unreachable,
         "The Target D.I.C. 10.00 mg/L cannot be reached with the selected pH control (below pH "
         "7.80, the pH the pH prediction curve predicts for the source water, it would need an "
         "acid, which it does not feed; above pH 7.80 it would need an alkali, which it does not "
         "feed)."},
        // The lime would feed a little to hold pH 7.80 at the evaluation temperature: the water
        // shown as it is is fed nothing all the same.
        {"D.I.C. down, alkali only", RunAtTargetDic, 2, 0, 10.0f, 0, End::Unreachable,
         "The Target D.I.C. 10.00 mg/L cannot be reached with the selected pH control (below pH "
         "7.80, the pH the pH prediction curve predicts for the source water, it would need an "
         "acid, which it does not feed; above pH 7.80 its alkali takes the water no meaningfully "
         "closer to it)."},
        {"D.I.C. up, sodium bicarbonate", RunAtTargetDic, 2, 2, 45.0f, 0, End::Met, nullptr},
        {"index down, alkali only", RunAtTargetIndex, 2, 0, 0, -0.5f, End::Refused,
         "I'm sorry.  Alkalinity reduction is required to achieve your Target Index,"},
        {"index up, alkali only", RunAtTargetIndex, 2, 0, 0, 1.2f, End::Met, nullptr},
        {"index up, acid only", RunAtTargetIndex, 1, 0, 0, 1.2f, End::Unreachable,
         "The Target Index 1.20 cannot be reached with the selected pH control (below pH 7.80, the "
         "pH the pH prediction curve predicts for the source water, its acid takes the water no "
         "meaningfully closer to it; above pH 7.80 it would need an alkali, which it does not "
         "feed)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestingResetDialogDriver();
        ClearProfileRecords();
        EnterAndRecalculate(BaseAnalysis);
        PhControlMode = static_cast<std::int16_t>(c.mode);
        UnitSettings.alkaliChoice = static_cast<std::int16_t>(c.alkali);
        TargetSettings.DicTarget = c.dicTarget;
        TargetSettings.IndexTarget = c.indexTarget;
        TargetSettings.IndexKind = 0;
        UnitSettings.carbonConservationMode = 3;
        DicTargetResult.dose = IndexTargetResult.dose = 4.5f;
        if (c.opening != nullptr)
            TestingAnswerMessageBoxes({IDOK});
        const SearchedTargetRun run = c.driver();
        const int result = run.result;
        EXPECT_EQ(UnitSettings.carbonConservationMode, 3);
        ExpectBaseWaterBack();
        const auto& boxes = TestingMessageBoxesShown();
        const TargetResultRecord& t =
            c.driver == RunAtTargetDic ? DicTargetResult : IndexTargetResult;
        const int feed = c.driver == RunAtTargetDic ? 1 : 2;
        switch (c.end) {
        case End::Met:
            EXPECT_EQ(result, 0);
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(run.search.end, SearchEnd::Converged);
            break;
        case End::Unreachable:
            EXPECT_EQ(result, 0);
            EXPECT_EQ(run.search.end, SearchEnd::NoRoot);
            EXPECT_TRUE(run.search.ShownAsItIs());
            EXPECT_EQ(t.water.values[IonSlot::Ph], BaseAnalysis[IonSlot::Ph]);
            // Nothing fed: not even what the control would feed to hold that pH at the
            // evaluation temperature.
            EXPECT_EQ(TargetFeeds.acid[feed] + TargetFeeds.alkali[feed], 0.0f);
            break;
        case End::Refused:
            EXPECT_EQ(result, -1);
            EXPECT_EQ(run.search.end, SearchEnd::Refused);
            EXPECT_EQ(ComputedFlags.dicTarget, 0);
            EXPECT_EQ(ComputedFlags.indexTarget, 0);
            EXPECT_EQ(DicTargetResult.dose, 4.5f);
            EXPECT_EQ(IndexTargetResult.dose, 4.5f);
            break;
        }
        if (c.opening != nullptr) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].caption, "WARNING");
            EXPECT_EQ(boxes[0].text.rfind(c.opening, 0), 0u) << boxes[0].text;
        }
        if (c.end == End::Unreachable) {
            // The box names the value of the water the pages show, fed nothing (the lime fed to
            // hold pH 7.80 at the evaluation temperature gave 36.38 where the page shows 36.37).
            const bool dic = c.driver == RunAtTargetDic;
            char tail[80];
            std::snprintf(
                tail, sizeof tail, dic ? "where it is %.2f mg/L." : "where it is %.2f.",
                static_cast<double>(t.results[dic ? ResultSlot::Dic : ResultSlot::Langelier]));
            const std::string& text = boxes[0].text;
            EXPECT_EQ(text.substr(text.size() - std::min(text.size(), std::strlen(tail))), tail);
        }
    }
}

TEST_F(TargetDrivers, CalciumAndCarbonAdditionRefusalsOfTheIndexTarget) {
    struct Case {
        const char* name;
        float calcium;
        float alkalinity;
        int mode;
        int alkali;
        const char* opening; // null: searched
    };
    const Case cases[] = {
        {"no calcium, soda ash", 0.0f, 150.0f, 2, 1, "I'm sorry.  Calcium addition"},
        {"no calcium, acid only", 0.0f, 150.0f, 1, 0, "I'm sorry.  Calcium addition"},
        {"no carbonate, acid only", 80.0f, 0.0f, 1, 0,
         "I'm sorry.  Carbon addition is required to achieve your Target Index, and"},
        {"no carbonate, caustic potash", 80.0f, 0.0f, 3, 4, "I'm sorry.  Carbon addition"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestingResetDialogDriver();
        ClearProfileRecords();
        float v[IonSlot::Count];
        CoolingWater(v);
        v[IonSlot::Calcium] = c.calcium;
        v[IonSlot::TotalAlkalinity] = v[IonSlot::MAlkalinity] = c.alkalinity;
        EnterAndRecalculate(v);
        PhControlMode = static_cast<std::int16_t>(c.mode);
        UnitSettings.alkaliChoice = static_cast<std::int16_t>(c.alkali);
        TargetSettings.IndexTarget = 0.5f;
        TestingAnswerMessageBoxes({IDOK});
        EXPECT_EQ(CalcAtTargetIndex(), -1);
        const auto& boxes = TestingMessageBoxesShown();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text.rfind(c.opening, 0), 0u) << boxes[0].text;
        EXPECT_EQ(ComputedFlags.indexTarget, 0);
    }
}

TEST_F(TargetDrivers, AnEmptyBaseWaterIsReportedOnceAndComputed) {
    float v[IonSlot::Count] = {};
    SetBaseWater(v);
    ForgetSourceState(); // the base analysis as found, no source water's state kept
    TestingAnswerMessageBoxes({IDOK});
    EXPECT_EQ(CalcAtTargetPh(), 0);
    const auto& boxes = TestingMessageBoxesShown();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "You must input water chemistry before performing calculations! You "
                             "cannot profile DI water in Keldor.");
    EXPECT_EQ(ComputedFlags.phTarget, 1);
}

TEST_F(TargetDrivers, ProductChoicesRerunTheTargetsWhoseFlagIsSet) {
    ASSERT_NE(SelectionHooks.calcAtTargetPh, nullptr);
    ASSERT_NE(SelectionHooks.calcAtTargetDic, nullptr);
    ASSERT_NE(SelectionHooks.calcAtTargetIndex, nullptr);
    ComputedFlags.phTarget = 1;
    PhTargetResult.dose = 0;
    SelectSampleProduct("SCALECOR.PRD");
    SelectionHooks.calcAtTargetPh();
    EXPECT_TRUE(LastTargetRun.computed);
    EXPECT_GT(PhTargetResult.dose, 0.0f);
}

} // namespace
