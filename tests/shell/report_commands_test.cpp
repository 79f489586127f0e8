// The REPORTS commands printed to PDF and read back, Printer Setup, the HELP commands, and the
// table of the commands this program handles.
#include "main_window_fixture.h"

#include "engine/analysis.h"
#include "engine/dosing.h"
#include "engine/scenario_inputs.h"
#include "engine/units.h"
#include "platform/help.h"
#include "platform/testing_print.h"
#include "printing/print_job.h"
#include "printing/report_frame.h"
#include "resources/command_ids.h"
#include "scenarios/recalc_water.h"
#include "state/profile_records.h"
#include "state/report_water.h"
#include "workspace/workspace_commands.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Page = std::vector<TestingPrintedText>;

std::string PageText(const Page& page) {
    std::string text;
    for (const TestingPrintedText& t : page)
        text += t.text + "\n";
    return text;
}

class ReportCommands : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        window_ = Start();
        TestingResetDialogDriver();
        TestingResetPrintDriver();
        pdf_ = (std::filesystem::path(data_) / "out.pdf").string();
        TestingDirectPrintingTo(pdf_);
        std::memset(DisplayConfig.IndicatorPrintFlags, 0, sizeof DisplayConfig.IndicatorPrintFlags);
        std::memset(DisplayConfig.ChemistryPrintFlags, 0, sizeof DisplayConfig.ChemistryPrintFlags);
    }
    void TearDown() override {
        TestingResetPrintDriver();
        SourceEntered = 0;
        std::memset(StoredWaters, 0, sizeof StoredWaters);
        ComputedFlags = ComputedFlagsRecord{};
        MainWindowTest::TearDown();
    }

    void EnterSourceWater() {
        float* v = StoredWaters[WaterSlot::Source].analysis.values;
        std::memset(v, 0, sizeof(float) * IonSlot::Count);
        v[IonSlot::Ph] = 7.8f;
        v[IonSlot::TotalAlkalinity] = 150.0f;
        v[IonSlot::MAlkalinity] = 150.0f;
        v[IonSlot::Calcium] = 80.0f;
        v[IonSlot::Chloride] = 100.0f;
        v[IonSlot::Sodium] = 60.0f;
        v[IonSlot::Temperature] = 25.0f;
        PhPredictionMethod = 0;
        PhControlMode = 3;
        UnitSettings.acidChoice = AcidKind::Sulfuric;
        UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
        RecalcWaterAfterOpen(window_, WaterSlot::Source);
    }

    std::vector<Page> Run(int command) {
        SendMessageA(window_, WM_COMMAND, command, 0);
        TestingPumpUntilIdle();
        return TestingPrintedPages();
    }

    HWND window_ = nullptr;
    std::string pdf_;
};

// The title of each report in print order: a report of two pages counts once.
std::vector<std::string> ReportTitles(const std::vector<Page>& pages) {
    std::vector<std::string> titles;
    for (const Page& page : pages) {
        std::string title;
        for (std::size_t i = 1; i < page.size() && page[i].text.rfind("____", 0) != 0; ++i)
            title += (title.empty() ? "" : " ") + page[i].text;
        if (titles.empty() || titles.back() != title ||
            title.find("INDICATORS") == std::string::npos)
            titles.push_back(title);
    }
    return titles;
}

TEST_F(ReportCommands, PrintSourceIsOneJobWithTheComputedProfiles) {
    EnterSourceWater();
    TestingAnswerPrintDialog(true);
    EXPECT_EQ(ReportTitles(Run(kCmdPrintSource)),
              (std::vector<std::string>{"WATER CHEMISTRY INPUT",
                                        "RAW WATER DEPOSITION POTENTIAL INDICATORS"}));

    SendMessageA(window_, WM_COMMAND, kCmdVaryPh, 0);
    SendMessageA(window_, WM_COMMAND, kCmdVaryTemperature, 0);
    TestingPumpUntilIdle();
    TestingAnswerPrintDialog(true);
    EXPECT_EQ(ReportTitles(Run(kCmdPrintSource)),
              (std::vector<std::string>{
                  "WATER CHEMISTRY INPUT", "RAW WATER DEPOSITION POTENTIAL INDICATORS",
                  "TREATED WATER CHEMISTRY VERSUS pH", "DEPOSITION POTENTIAL INDICATORS VERSUS pH",
                  "TREATED WATER CHEMISTRY VERSUS TEMPERATURE",
                  "DEPOSITION POTENTIAL INDICATORS VERSUS TEMPERATURE"}));
    // One print dialog each time: one job.
    EXPECT_EQ(TestingPrintDialogsShown().size(), 2u);
    EXPECT_EQ(PrintJobMode, 0);
    EXPECT_EQ(PrintJobState.abort, 0);
    EXPECT_TRUE(IsWindowEnabled(window_));

    TestingAnswerPrintDialog(true);
    EXPECT_EQ(ReportTitles(Run(kCmdPrintPhImpact)),
              (std::vector<std::string>{"TREATED WATER CHEMISTRY VERSUS pH",
                                        "DEPOSITION POTENTIAL INDICATORS VERSUS pH"}));
    TestingAnswerPrintDialog(true);
    EXPECT_EQ(ReportTitles(Run(kCmdPrintTemperatureImpact)),
              (std::vector<std::string>{"TREATED WATER CHEMISTRY VERSUS TEMPERATURE",
                                        "DEPOSITION POTENTIAL INDICATORS VERSUS TEMPERATURE"}));
}

TEST_F(ReportCommands, ACancelledJobLeavesTheMainWindowEnabledAndPrintsNothingMore) {
    EnterSourceWater();
    SendMessageA(window_, WM_COMMAND, kCmdVaryPh, 0);
    SendMessageA(window_, WM_COMMAND, kCmdVaryTemperature, 0);
    TestingPumpUntilIdle();
    for (int command : {kCmdPrintSource, kCmdPrintAtPhTarget, kCmdPrintAtDicTarget,
                        kCmdPrintAtIndexTarget, kCmdPrintPhImpact, kCmdPrintTemperatureImpact}) {
        SCOPED_TRACE(command);
        TestingResetPrintDriver();
        std::filesystem::remove(pdf_);
        TestingDirectPrintingTo(pdf_);
        TestingAnswerPrintDialog(false);
        Run(command);
        EXPECT_EQ(TestingPrintDialogsShown().size(), 1u);
        EXPECT_FALSE(std::filesystem::exists(pdf_));
        EXPECT_FALSE(TestingPrintJobOpen());
        EXPECT_TRUE(IsWindowEnabled(window_));
        EXPECT_EQ(PrintJobState.abort, 0);
        EXPECT_EQ(PrintJobMode, 0);
        EXPECT_EQ(ReportWater, 0);
    }
}

TEST_F(ReportCommands, PrintSourceWithoutASourceWaterOnlySaysSo) {
    TestingAnswerMessageBoxes({IDOK});
    Run(kCmdPrintSource);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].text,
              "You must run the SOURCE ANALYSIS module before printing the results. Run the "
              "SOURCE ANALYSIS module and try again.");
    EXPECT_TRUE(TestingPrintDialogsShown().empty());
}

TEST_F(ReportCommands, EachTargetCommandPrintsItsTargetsWater) {
    EnterSourceWater();
    struct Case {
        int command;
        TargetResultRecord* target;
        const char* calcium;
    };
    const Case cases[] = {{kCmdPrintAtPhTarget, &PhTargetResult, "111.1"},
                          {kCmdPrintAtDicTarget, &DicTargetResult, "222.2"},
                          {kCmdPrintAtIndexTarget, &IndexTargetResult, "333.3"}};
    for (const Case& c : cases) {
        c.target->water = StoredWaters[WaterSlot::Source].analysis;
        c.target->results = StoredWaters[WaterSlot::Source].results;
        c.target->water.values[IonSlot::Calcium] = std::stof(c.calcium);
    }
    ComputedFlags.phTarget = ComputedFlags.dicTarget = ComputedFlags.indexTarget = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        TestingAnswerPrintDialog(true);
        const std::vector<Page> pages = Run(c.command);
        ASSERT_GE(pages.size(), 2u);
        const std::string chemistry = PageText(pages[0]);
        EXPECT_NE(chemistry.find("WATER CHEMISTRY INPUT"), std::string::npos);
        for (const Case& other : cases)
            EXPECT_EQ(chemistry.find(other.calcium) != std::string::npos, &other == &c)
                << other.calcium;
        EXPECT_NE(PageText(pages[1]).find("DEPOSITION POTENTIAL INDICATORS"), std::string::npos);
        EXPECT_EQ(ReportWater, 0);
    }
    PhTargetResult = DicTargetResult = IndexTargetResult = TargetResultRecord{};
}

TEST_F(ReportCommands, PrinterSetupFailureSaysSo) {
    // No printer chosen yet: a cancelled set-up leaves none.
    FreePrinterSettings();
    PrintJobState.setUp = 0;
    TestingAnswerPrintDialog(false);
    TestingAnswerMessageBoxes({IDOK});
    Run(kCmdPrinterSetup);
    ASSERT_EQ(TestingPrintDialogsShown().size(), 1u);
    EXPECT_TRUE(TestingPrintDialogsShown()[0].setup);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].text,
              "Printer could not be initialized!!! Please call technical support");

    TestingResetDialogDriver();
    TestingAnswerPrintDialog(true);
    Run(kCmdPrinterSetup);
    EXPECT_TRUE(TestingMessageBoxesShown().empty());
}

TEST_F(ReportCommands, HelpCommandsOpenTheirPageAtTheContents) {
    namespace fs = std::filesystem;
    fs::create_directories(fs::path(data_) / "help");
    for (const char* page : {"kdhelp.html", "kdhelp2.html", "kdorder.html"})
        fs::copy_file(fs::path(KELDOR_TEST_SOURCE_DIR) / "resources" / "help" / page,
                      fs::path(data_) / "help" / page);
    const std::pair<int, const char*> cases[] = {{kCmdTechnicalManual, "kdhelp2.html"},
                                                 {kCmdProgramUsage, "kdhelp.html"},
                                                 {kCmdOrdering, "kdorder.html"}};
    for (const auto& [command, page] : cases) {
        SCOPED_TRACE(page);
        Run(command);
        EXPECT_EQ(fs::path(TestingHelpWindowPage()), fs::path(data_) / "help" / page);
        EXPECT_TRUE(TestingMessageBoxesShown().empty());
    }
    WinHelpA(window_, "\\ZEPO\\kdhelp.hlp", HELP_QUIT, 0);
}

} // namespace
