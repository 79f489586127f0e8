// A source water recalculated as the input form leaves it, for the target drivers: a cooling
// water at 25 C, pH control by 98% sulfuric acid and lime in both directions, no product.
#pragma once

#include "engine/dosing.h"
#include "engine/engine.h"
#include "engine/ph_prediction.h"
#include "engine/scenario_inputs.h"
#include "platform/message_box.h"
#include "platform/testing_dialogs.h"
#include "products/product_file.h"
#include "products/product_selection.h"
#include "scenarios/product_coupling.h"
#include "scenarios/mix_boxes.h"
#include "scenarios/profiles.h"
#include "scenarios/recalc_water.h"
#include "scenarios/target_drivers.h"
#include "scenarios/target_searches.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "state/target_feeds.h"
#include "state/water_steps.h"
#include "support/major_ions.h"
#include "support/sample_water.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

// The typical cooling water with 0.5 mg/L orthophosphate and 0.1 mg/L zinc.
inline void CoolingWater(float* v) {
    FillTypicalCoolingWater(v);
    v[IonSlot::Orthophosphate] = 0.5f;
    v[IonSlot::Zinc] = 0.1f;
}

// A soft CO2-rich well water at pH 6 and 12 C (D.I.C. about 26.6 mg/L as C).
constexpr MajorIons kSoftWellWater{6.0f, 30.0f, 20.0f, 5.0f, 10.0f,
                                   2.0f, 15.0f, 15.0f, 8.0f, 12.0f};

class TargetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        TestingInstallDialogDriver();
        TestingResetDialogDriver();
        // As though a window showed the profiles, the blends and the mixes: a run says its box as
        // it computes.
        ProfileShownHook = [](int) { return true; };
        MixShownHook = [](MixBoxOf) { return true; };
        ResetUnitSettings();
        UnitSettings.choices[UnitField::Temperature] = 1; // C
        FillUnitFactorTable();
        SetScenarioStartValues(1);
        ClearProfileRecords();
        TargetFeeds = {};
        std::memset(StoredWaters, 0, sizeof StoredWaters);
        SlotFlags = {};
        ProductSelected = MetalSelected = 0;
        AnyProductSelected = AnyMetalSelected = 0;
        ProductsApplied = 0;
        PhProductChanged = 0;
        ModelsCurrent = 0;
        SourceEntered = 0;
        AnalysisChanged = 0;
        UnitSettings.carbonConservationMode = 0;
        ResetProductRecordSet(1);
        ResetMetalRecordSet(1);
        PhControlMode = 3;
        UnitSettings.acidChoice = 0;   // sulfuric acid
        UnitSettings.alkaliChoice = 0; // lime
        SystemSpec.ResidenceTime = 86400.0f;
        ProfileRanges.Temperature.Evaluation = 35.0f;
        float v[IonSlot::Count];
        CoolingWater(v);
        EnterAndRecalculate(v);
    }
    void TearDown() override {
        TestingResetDialogDriver();
        SlotFlags = {};
        AnyProductSelected = AnyMetalSelected = 0;
    }

    // The input form's OK on the source water, then its full recalculation.
    static void EnterAndRecalculate(const AnalysisValues& v) {
        ActiveWaterSlot = WaterSlot::Source;
        SetBaseWater(v);
        CopyAnalysisValues(StoredWaters[0].analysis.values, v);
        // The source pH-alkalinity relation the form derives ("Translate Source pH").
        PhAlkRelation[0] = v[IonSlot::TotalAlkalinity] > 0
                               ? v[IonSlot::Ph] - 1.43f * std::log10(v[IonSlot::TotalAlkalinity])
                               : v[IonSlot::Ph];
        PhAlkRelation[1] = PhAlkRelation[2] = 0.0f;
        PhAlkRelation[3] = 1.43f;
        RecalcWater(0, RecalcFull, nullptr);
    }

    // pH control: 1 98% sulfuric acid alone, 2 caustic soda alone, 3 both.
    static void Control(std::int16_t mode) {
        PhControlMode = mode;
        UnitSettings.acidChoice =
            static_cast<std::int16_t>(mode == 2 ? AcidKind::None : AcidKind::Sulfuric);
        UnitSettings.alkaliChoice =
            static_cast<std::int16_t>(mode == 1 ? AlkaliKind::None : AlkaliKind::CausticSoda);
    }

    // A water entered and recalculated, evaluated at its own temperature, its pH predicted by
    // `method` and controlled as Control(mode) sets it.
    static void Enter(const MajorIons& w, std::int16_t method, std::int16_t mode) {
        float v[IonSlot::Count];
        FillMajorIons(v, w);
        EnterAndRecalculate(v);
        PhPredictionMethod = method;
        ProfileRanges.Temperature.Evaluation = w.temperature;
        Control(mode);
    }

    // The pH target at `ph` is the searched target `t`: the same feeds, and its water and results
    // value for value.
    static void ExpectThePhTargetAt(float ph, float acid, float alkali,
                                    const TargetResultRecord& t) {
        TargetSettings.TargetPh = ph;
        ComputedFlags.phTarget = 0;
        ASSERT_EQ(CalcAtTargetPh(), 0);
        EXPECT_EQ(TargetFeeds.acid[0], acid);
        EXPECT_EQ(TargetFeeds.alkali[0], alkali);
        for (int slot = 0; slot < ResultSlot::Count; ++slot)
            EXPECT_EQ(PhTargetResult.results[slot], t.results[slot]) << "result " << slot;
        for (int slot = 0; slot < IonSlot::Count; ++slot)
            EXPECT_EQ(PhTargetResult.water.values[slot], t.water.values[slot]) << "water " << slot;
    }

    // The value of result `slot` of the water the pH control feeds nothing at the evaluation
    // temperature: the pH target at the pH where the control turns from acid to alkali, the pH
    // the prediction curve puts the water at; at the water's own temperature, where that is its
    // own pH to the digit shown, the water itself. An acid leaves a water no more carbon than it.
    static float UnfedAtTurning(int slot) {
        EvalAtTrialPh(BaseAnalysis[IonSlot::Ph] - 0.5f);
        const float turning = LastDosing.relationPh;
        if (ProfileRanges.Temperature.Evaluation == BaseAnalysis[IonSlot::Temperature] &&
            std::fabs(turning - BaseAnalysis[IonSlot::Ph]) <= TurningPhTolerance)
            return StoredWaters[WaterSlot::Source].results[slot];
        TargetSettings.TargetPh = turning;
        ComputedFlags.phTarget = 0;
        EXPECT_EQ(CalcAtTargetPh(), 0);
        EXPECT_EQ(TargetFeeds.acid[0] + TargetFeeds.alkali[0], 0.0f);
        return PhTargetResult.results[slot];
    }

    // A searched target computed anew: kind -1 the D.I.C., else the index of that kind (0 the
    // Langelier index, 2 the calcite saturation). A box it says is answered, its text added to
    // `boxes` where given.
    static SearchedTargetRun RunTarget(int kind, float target,
                                       std::vector<std::string>* boxes = nullptr) {
        TestingResetDialogDriver();
        TestingAnswerMessageBoxes({IDOK});
        SearchedTargetRun run;
        if (kind < 0) {
            TargetSettings.DicTarget = target;
            ComputedFlags.dicTarget = 0;
            run = RunAtTargetDic();
        } else {
            TargetSettings.IndexTarget = target;
            TargetSettings.IndexKind = static_cast<std::int16_t>(kind);
            ComputedFlags.indexTarget = 0;
            run = RunAtTargetIndex();
        }
        for (const auto& box : TestingMessageBoxesShown())
            if (boxes != nullptr)
                boxes->push_back(box.text);
        if (TestingMessageBoxesShown().empty())
            MessageBoxA(nullptr, "", "", MB_OK); // takes the answer no box took
        TestingResetDialogDriver();
        return run;
    }

    // The box of a target shown at the closest found: "The Target D.I.C. 14.51 mg/L could not be
    // reached ... shown at pH 5.89, the closest found, where it is 28.74 mg/L."
    static std::string ClosestFoundBox(const char* what, float target, const char* unit, float ph,
                                       float value) {
        char text[400];
        std::snprintf(text, sizeof text,
                      "The %s %.2f%s could not be reached with the selected pH control. The "
                      "results are shown at pH %.2f, the closest found, where it is %.2f%s.",
                      what, static_cast<double>(target), unit, static_cast<double>(ph),
                      static_cast<double>(value), unit);
        return text;
    }

    // Product one from a sample file, also the working product, with dosage output on.
    static void SelectSampleProduct(const char* file) {
        ASSERT_TRUE(LoadProductFile(SampleProductPath(file).c_str(), ProductOne).Ok());
        WorkingProduct = ProductOne;
        SlotFlags.productOne = 1;
        AnyProductSelected = 1;
    }
    static void SelectSampleMetal(const char* file) {
        ASSERT_TRUE(LoadProductFile(SampleProductPath(file).c_str(), MetalOne).Ok());
        WorkingMetal = MetalOne;
        SlotFlags.metalOne = 1;
        AnyMetalSelected = 1;
    }
};

// A water of a test's table (anything with a `name`) under one pH prediction method: 0 "Default
// Curve" or 3 "Translate Source pH". The tests that run a table of waters under both take these as
// their parameters (UnderBothMethods), named by MethodSettingName.
template <class Water> struct MethodSetting {
    const Water* water;
    std::int16_t method;
};

template <class Water> void PrintTo(const MethodSetting<Water>& s, std::ostream* os) {
    *os << s.water->name << (s.method == 0 ? ", Default Curve" : ", Translate Source pH");
}

template <class Water, std::size_t N>
std::vector<MethodSetting<Water>> UnderBothMethods(const Water (&waters)[N]) {
    std::vector<MethodSetting<Water>> settings;
    for (const Water& w : waters)
        for (const std::int16_t method : {std::int16_t{0}, std::int16_t{3}})
            settings.push_back({&w, method});
    return settings;
}

// The test name of a setting: the water's name and the method, every other character than a
// letter or digit an underscore.
template <class Water>
std::string MethodSettingName(const ::testing::TestParamInfo<MethodSetting<Water>>& info) {
    std::string name = info.param.water->name;
    name += info.param.method == 0 ? " default curve" : " translated";
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}
