// The printed chemistry input page: selected rows only, their columns, the water's own head, and
// the working analysis untouched.
#include "engine/analysis.h"
#include "engine/scenario_inputs.h"
#include "engine/units.h"
#include "platform/testing_print.h"
#include "platform/win.h"
#include "printing/chemistry_input_page.h"
#include "printing/page_layout.h"
#include "printing/report_frame.h"
#include "state/display_config.h"
#include "state/report_headers.h"
#include "state/report_water.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class ChemistryInputPage : public testing::Test {
protected:
    void SetUp() override {
        pdf_ = (fs::temp_directory_path() /
                ("keldor-chemistry-page-" + std::to_string(::getpid()) + ".pdf"))
                   .string();
        TestingResetPrintDriver();
        TestingDirectPrintingTo(pdf_);
        std::memset(&ReportHeaders, 0, sizeof ReportHeaders);
        // Only calcium and chloride print.
        for (int& flag : DisplayConfig.ChemistryPrintFlags)
            flag = 1;
        DisplayConfig.ChemistryPrintFlags[0] = 0;
        DisplayConfig.ChemistryPrintFlags[8] = 0;
        std::memset(&UnitSettings.choices, 0, sizeof UnitSettings.choices);
        PhControlMode = 0;
        std::memset(&WorkingSampleTexts, 0, sizeof WorkingSampleTexts);
        std::strcpy(WorkingSampleTexts.line[0], "Working text");
        WorkingAnalysis.reportDate = 0;
        WorkingAnalysis.sampleNumber = 3;
        WaterAnalysis& one = StoredWaters[WaterSlot::WaterOne].analysis;
        one = WaterAnalysis{};
        one.sampleNumber = 77;
        one.reportDate = 1250704;
        one.sampleDate = 1250703;
        one.sampleTime = 830;
        one.values[7] = 120.0f; // calcium
        one.values[2] = 35.0f;  // chloride
        SampleTexts& texts = StoredWaters[WaterSlot::WaterOne].texts;
        std::memset(&texts, 0, sizeof texts);
        std::strcpy(texts.line[0], "Well one");
    }
    void TearDown() override {
        TestingResetPrintDriver();
        fs::remove(pdf_);
    }
    std::string pdf_;
};

const TestingPrintedText* Find(const std::vector<TestingPrintedText>& page,
                               const std::string& text) {
    for (const TestingPrintedText& t : page)
        if (t.text.find(text) != std::string::npos)
            return &t;
    return nullptr;
}

TEST_F(ChemistryInputPage, WaterOnePrintsItsOwnHeadAndOnlyTheSelectedRows) {
    const WaterAnalysis before = WorkingAnalysis;
    ReportWater = ReportWaterKind::WaterOne;
    PrintJobMode = 1;
    TestingAnswerPrintDialog(true);
    PrintChemistryInput();
    auto pages = TestingPrintedPages();
    ASSERT_EQ(pages.size(), 1u);
    const auto& page = pages[0];
    EXPECT_TRUE(Find(page, "WATER CHEMISTRY INPUT"));
    EXPECT_TRUE(Find(page, "WATER CHEMISTRY ONE INPUT"));
    EXPECT_TRUE(Find(page, "Well one"));
    EXPECT_FALSE(Find(page, "Working text"));
    EXPECT_TRUE(Find(page, "07-04-2025"));
    EXPECT_TRUE(Find(page, "0830"));
    EXPECT_TRUE(Find(page, "77"));
    const TestingPrintedText* calcium = Find(page, "Calcium");
    const TestingPrintedText* chloride = Find(page, "Chloride");
    ASSERT_TRUE(calcium && chloride);
    EXPECT_EQ(calcium->y, chloride->y); // side by side on one line
    EXPECT_LT(calcium->x, chloride->x);
    EXPECT_TRUE(Find(page, "CATIONS"));
    EXPECT_TRUE(Find(page, "ANIONS"));
    EXPECT_FALSE(Find(page, "Magnesium"));
    EXPECT_FALSE(Find(page, "Sulfate"));
    EXPECT_TRUE(Find(page, "PARAMETERS"));
    EXPECT_TRUE(Find(page, "COMMENTS"));
    // Printing only reads the working copies.
    EXPECT_EQ(std::memcmp(&before, &WorkingAnalysis, sizeof before), 0);
    EXPECT_STREQ(WorkingSampleTexts.line[0], "Working text");
}

TEST_F(ChemistryInputPage, OnlyAnionsMoveToTheMiddleColumnsAndAcidRowFollowsTheMode) {
    DisplayConfig.ChemistryPrintFlags[0] = 1;
    PhControlMode = 1;
    UnitSettings.acidChoice = -1;
    ReportWater = ReportWaterKind::Source;
    PrintJobMode = 1;
    TestingAnswerPrintDialog(true);
    PrintChemistryInput();
    auto pages = TestingPrintedPages();
    ASSERT_EQ(pages.size(), 1u);
    const TestingPrintedText* anions = Find(pages[0], "ANIONS");
    ASSERT_TRUE(anions);
    EXPECT_FALSE(Find(pages[0], "CATIONS"));
    EXPECT_TRUE(Find(pages[0], "None Selected"));
    // Column 21 of the page: left margin + 21 character widths (page units are device units).
    EXPECT_NEAR(anions->x, PageLayoutState.leftMargin + 21 * PageLayoutState.characterWidth, 2);
}

} // namespace
