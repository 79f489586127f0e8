// Fixture of the text report tests: a cooling water computed through the engine as the
// recalculation does (a preparation pass, then a full pass), stored as the source water with
// its sample texts, every print-selection flag on, no header lines and Celsius units.
#pragma once

#include "engine/analysis.h"
#include "engine/engine.h"
#include "engine/engine_inputs.h"
#include "engine/units.h"
#include "platform/testing_dialogs.h"
#include "state/display_config.h"
#include "state/displayed_water.h"
#include "state/input_state.h"
#include "state/output_flags.h"
#include "state/profile_records.h"
#include "state/report_headers.h"
#include "state/report_water.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "state/product_slots.h"
#include "state/target_feeds.h"
#include "state/water_steps.h"
#include "textreports/report_buffer.h"
#include "textreports/report_builder.h"
#include "textreports/rich_text.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace textreport_test {

inline void SetText(char* field, const char* text) {
    std::memset(field, 0, 22);
    std::strncpy(field, text, 21);
}

// Cooling water at 35 C, mg/L, alkalinity as CaCO3, with phosphate, zinc and silica.
inline void ComputeSourceWater() {
    ResetUnitSettings();
    UnitSettings.choices[UnitField::Temperature] = 1;
    ConcentrationBasis = BasisMgL;
    UnitSettings.alkalinityForm = 1;
    UnitSettings.carbonConservationMode = 0;
    UnitSettings.balancing.carbonateState = 0;
    BlendMixingRun = 0;
    TotalCyanide = 0.0f;
    std::memset(&WorkingAnalysis, 0, sizeof WorkingAnalysis);
    std::memset(&EngineResults, 0, sizeof EngineResults);
    float* v = WorkingAnalysis.values;
    v[IonSlot::Ph] = 8.0f;
    v[IonSlot::TotalAlkalinity] = 150.0f;
    v[IonSlot::MAlkalinity] = 150.0f;
    v[IonSlot::Calcium] = 100.0f;
    v[IonSlot::Magnesium] = 30.0f;
    v[IonSlot::Sodium] = 50.0f;
    v[IonSlot::Potassium] = 4.0f;
    v[IonSlot::Chloride] = 100.0f;
    v[IonSlot::Sulfate] = 100.0f;
    v[IonSlot::Silica] = 30.0f;
    v[IonSlot::Orthophosphate] = 5.0f;
    v[IonSlot::Zinc] = 2.0f;
    v[IonSlot::Temperature] = 35.0f;
    v[IonSlot::RunBasis] = static_cast<float>(BasisMgL);
    v[IonSlot::RunAlkalinityForm] = 1.0f;
    float entered[IonSlot::Count];
    CopyAnalysisValues(entered, WorkingAnalysis.values);

    ASSERT_TRUE(SearchGaveValue(RunChemistryEngine().end)); // preparation pass
    ASSERT_TRUE(SearchGaveValue(RunChemistryEngine().end)); // full pass

    CurrentResults = EngineResults;
    SetModelWater(entered);
    CopyAnalysisValues(StoredWaters[WaterSlot::Source].analysis.values, entered);
    StoredWaters[WaterSlot::Source].results = EngineResults;
    CopyAnalysisValues(ReportWaterAnalysis.values, WorkingAnalysis.values);
    WorkingAnalysis.sampleNumber = 17;
    WorkingAnalysis.reportDate = 1000204; // 4 February 2000
    WorkingAnalysis.sampleDate = 1000201;
    WorkingAnalysis.sampleTime = 930;
    SourceEntered = 1;
}

inline void ResetReportRecords() {
    ResetReportHeaders();
    std::memset(DisplayConfig.ChemistryPrintFlags, 0, sizeof DisplayConfig.ChemistryPrintFlags);
    std::memset(DisplayConfig.IndicatorPrintFlags, 0, sizeof DisplayConfig.IndicatorPrintFlags);
    SetText(WorkingSampleTexts.line[0], "Cooling tower 2");
    SetText(WorkingSampleTexts.line[1], "Make-up water");
    SetText(WorkingSampleTexts.line[2], "North plant");
    SetText(WorkingSampleTexts.line[3], "");
    SetText(WorkingSampleTexts.line[4], "Weekly sample");
    ReportWater = 0;
    AnyProductSelected = 0;
    AnyMetalSelected = 0;
    PhControlMode = 0;
    SystemSpec.ResidenceTime = 7200.0f;
    TargetSettings.IndexKind = 0;
    TargetFeeds = {};
    CurrentModelOutputs = {};
    StoredWaters[WaterSlot::Source].modelOutputs = {};
    SlotFlags = {};
    DisplayedWater = {nullptr, nullptr, 0.0f, 0.0f};
    ReportBuffer.richText = 0;
    ReportBuffer.leftMargin = 0;
}

// The lines of a plain report: CR LF ends a line; CR FF ends the line and adds "<page end>".
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            lines.push_back(line);
            line.clear();
            ++i;
        } else if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\f') {
            lines.push_back(line);
            lines.push_back("<page end>");
            line.clear();
            ++i;
        } else {
            line += text[i];
        }
    }
    lines.push_back(line);
    return lines;
}

// The first subscript or superscript mark of the screen's and the printer's markup in a text
// ("NO_3", "CaCO_3", "^oFr"), with what surrounds it; empty when there is none. A rule of
// underscores, also one with a word in it ("___pH___"), is no markup.
inline std::string MarkupIn(const std::string& text) {
    auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == ')'; };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool sub = text[i] == '_' && i > 0 && i + 1 < text.size() && word(text[i - 1]) &&
                         text[i + 1] != '_';
        if (sub || text[i] == '^')
            return text.substr(i < 12 ? 0 : i - 12, 24);
    }
    return std::string();
}

inline std::string Build(int type, bool rich = false) {
    ReportBuffer.richText = rich ? 1 : 0;
    const int result = BuildReport(type);
    ReportBuffer.richText = 0;
    EXPECT_EQ(result, 0);
    std::string text = ReportBufferText();
    FreeReportBuffer();
    return text;
}

class ReportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ComputeSourceWater(); }
    void SetUp() override {
        ComputeSourceWater();
        ResetReportRecords();
        TestingInstallDialogDriver();
        TestingResetDialogDriver();
    }
    void TearDown() override { TestingResetDialogDriver(); }
};

} // namespace textreport_test
