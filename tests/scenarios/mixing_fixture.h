// The records the mixing tests start from: the dialogs scripted, units and scenario values at
// their start (degrees C), no stored water, multi-mix source, mix result or product; ions
// balanced by sulfate and sodium, sulfuric acid and caustic soda chosen but no pH control, the
// "Default Curve", no residence time, the mix shown and printed nowhere.
#pragma once

#include "engine/dosing.h"
#include "engine/scenario_inputs.h"
#include "engine/units.h"
#include "platform/testing_dialogs.h"
#include "scenarios/mix_boxes.h"
#include "state/mix_records.h"
#include "state/output_flags.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/selection_flags.h"
#include "state/selection_records.h"
#include "state/water_steps.h"
#include "state/workspace_state.h"

#include <gtest/gtest.h>

#include <cstring>

class MixingFixture : public ::testing::Test {
protected:
    void SetUp() override {
        TestingResetDialogDriver();
        TestingInstallDialogDriver();
        // As though a window showed the blend, its grids and the mix: a run says its box as it
        // computes.
        MixShownHook = [](MixBoxOf) { return true; };
        ResetUnitSettings();
        FillUnitFactorTable();
        SetScenarioStartValues(1);
        ClearProfileRecords();
        std::memset(StoredWaters, 0, sizeof StoredWaters);
        std::memset(&MixSourceStore, 0, sizeof MixSourceStore);
        std::memset(&MixResult, 0, sizeof MixResult);
        std::memset(&MixModelMemory, 0, sizeof MixModelMemory);
        ResetMixSources();
        SlotFlags = {};
        ProductSelected = MetalSelected = 0;
        AnyProductSelected = AnyMetalSelected = 0;
        UnitSettings.balancing.anionBalanceIon = 0;  // sulfate
        UnitSettings.balancing.cationBalanceIon = 0; // sodium
        UnitSettings.acidChoice = AcidKind::Sulfuric;
        UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
        PhControlMode = 0;
        PhPredictionMethod = 0;
        SystemSpec.ResidenceTime = 0;
        MixDisplayResults = MixPrintResults = 0;
    }
    void TearDown() override { TestingResetDialogDriver(); }
};
