// The REPORTS commands printed to PDF and read back, Printer Setup, the HELP commands, and the
// table of the commands this program handles.
#include "main_window_fixture.h"
#include "support/scenario_session.h"

#include "engine/analysis.h"
#include "engine/dosing.h"
#include "engine/scenario_inputs.h"
#include "engine/start_values.h"
#include "engine/units.h"
#include "platform/help.h"
#include "platform/testing_print.h"
#include "printing/print_job.h"
#include "printing/report_frame.h"
#include "resources/command_ids.h"
#include "scenarios/recalc_water.h"
#include "state/page_registry.h"
#include "state/profile_records.h"
#include "state/report_water.h"
#include "state/scenario_records.h"
#include "ui/formatters.h"
#include "workspace/workspace_commands.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Page = std::vector<TestingPrintedText>;

// Puts a line break after each printed text, so a search can also ask for the start of a line by
// putting "\n" before the words.
std::string PageText(const Page& page) {
    std::string text;
    for (const TestingPrintedText& t : page)
        text += t.text + "\n";
    return text;
}

// Sends a REPORTS or HELP command to a live main window with the print and dialog drivers in place
// of the user. The answers to dialogs and boxes are queued first, Run sends the command, and the
// test then reads the printed pages, the dialogs shown and the global job state. The drivers and
// records are shared by the tests, hence the resets at both ends.
class ReportCommands : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        window_ = Start();
        // Both drivers start empty, so the counts of boxes and print dialogs below belong to this
        // test alone.
        TestingResetDialogDriver();
        TestingResetPrintDriver();
        pdf_ = (std::filesystem::path(data_) / "out.pdf").string();
        // Comes after the print driver's reset; the tests keep this order wherever they reset that
        // driver again.
        TestingDirectPrintingTo(pdf_);
        // The print flags are global settings. Zeroing both sets gives the tests the same reports
        // whatever was set before.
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

    // Writes the record and settings directly, then recalculates, so the stored results belong to
    // these values when a report reads them. The target test below copies both from here.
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

    // Pumping comes before the pages are read, so work the command posted is finished. The tests
    // compare the result with the reports of the latest command, not with a sum over earlier ones.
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
        // The first text of a page is passed over, and the title is what follows up to the ruled
        // line of underscores. A title printed on two lines is joined with one blank.
        for (std::size_t i = 1; i < page.size() && page[i].text.rfind("____", 0) != 0; ++i)
            title += (title.empty() ? "" : " ") + page[i].text;
        // A page is dropped when it repeats the title before it and that title contains
        // INDICATORS. Two such pages in a row give one entry, while two WATER CHEMISTRY INPUT
        // pages in a row would give two, so a chemistry report printed twice is noticed.
        if (titles.empty() || titles.back() != title ||
            title.find("INDICATORS") == std::string::npos)
            titles.push_back(title);
    }
    return titles;
}

// The same command is printed twice: with no profile computed it gives two reports, and after both
// profiles it gives six, pH before temperature.
TEST_F(ReportCommands, PrintSourceIsOneJobWithTheComputedProfiles) {
    EnterSourceWater();
    // One answer serves one print dialog, so it is queued anew before each command.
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
    // After a finished job the mode and the abort flag are back at zero and the main window takes
    // input again.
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

// Everything that can be printed is computed first, so a command that prints nothing does so
// because of the cancelled dialog and not for want of results.
TEST_F(ReportCommands, ACancelledJobLeavesTheMainWindowEnabledAndPrintsNothingMore) {
    EnterSourceWater();
    for (int command :
         {kCmdVaryPh, kCmdVaryTemperature, kCmdPhTarget, kCmdDicTarget, kCmdIndexTarget})
        SendMessageA(window_, WM_COMMAND, command, 0);
    TestingPumpUntilIdle();
    // The three flags add up to 3 when each target has been computed; a refused one would leave
    // its print command with nothing to cancel.
    ASSERT_EQ(ComputedFlags.phTarget + ComputedFlags.dicTarget + ComputedFlags.indexTarget, 3);
    for (int command : {kCmdPrintSource, kCmdPrintAtPhTarget, kCmdPrintAtDicTarget,
                        kCmdPrintAtIndexTarget, kCmdPrintPhImpact, kCmdPrintTemperatureImpact}) {
        SCOPED_TRACE(command);
        TestingResetPrintDriver();
        // The file is removed before each command, so finding none afterwards speaks for this
        // command and not for an earlier one.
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
        // The selection of the water to report must also return to zero on the cancelled path, or
        // a later report could start from the wrong one.
        EXPECT_EQ(ReportWater, 0);
    }
}

// The box is answered but no print dialog is; the refusal has to come before any dialog opens.
TEST_F(ReportCommands, PrintSourceWithoutASourceWaterOnlySaysSo) {
    TestingAnswerMessageBoxes({IDOK});
    Run(kCmdPrintSource);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].text,
              "You must run the SOURCE ANALYSIS module before printing the results. Run the "
              "SOURCE ANALYSIS module and try again.");
    EXPECT_TRUE(TestingPrintDialogsShown().empty());
}

// The target records are filled by hand with three calcium values found nowhere else, so the
// number on the page tells which record was printed.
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
        // Copying the source water and its results gives the report a complete record in which
        // calcium alone differs.
        c.target->water = StoredWaters[WaterSlot::Source].analysis;
        c.target->results = StoredWaters[WaterSlot::Source].results;
        c.target->water.values[IonSlot::Calcium] = std::stof(c.calcium);
    }
    // No target command has run here, so the flags are raised by hand to let the print commands
    // through.
    ComputedFlags.phTarget = ComputedFlags.dicTarget = ComputedFlags.indexTarget = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        TestingAnswerPrintDialog(true);
        const std::vector<Page> pages = Run(c.command);
        // Fewer than two pages must stop the test, because both are indexed below.
        ASSERT_GE(pages.size(), 2u);
        const std::string chemistry = PageText(pages[0]);
        EXPECT_NE(chemistry.find("WATER CHEMISTRY INPUT"), std::string::npos);
        // The comparison of addresses is true for the case's own number alone: the pH report must
        // show 111.1 and must not show 222.2 or 333.3.
        for (const Case& other : cases)
            EXPECT_EQ(chemistry.find(other.calcium) != std::string::npos, &other == &c)
                << other.calcium;
        EXPECT_NE(PageText(pages[1]).find("DEPOSITION POTENTIAL INDICATORS"), std::string::npos);
        EXPECT_EQ(ReportWater, 0);
    }
    // TearDown clears the computed flags but not these three records, so the test empties them
    // itself.
    PhTargetResult = DicTargetResult = IndexTargetResult = TargetResultRecord{};
}

// The bytes of every record the program keeps byte for byte, the engine's and the others'.
std::vector<unsigned char> EveryRecord() {
    // The records are appended in a fixed order, group by group, so two snapshots can be compared
    // as a whole and a difference means that some record changed.
    std::vector<unsigned char> bytes;
    for (RecordGroup group : {RecordGroup::Engine, RecordGroup::Program})
        for (const KeptRecord& r : RecordsKeptByteForByte(group)) {
            const auto* b = static_cast<const unsigned char*>(r.record);
            bytes.insert(bytes.end(), b, b + r.size);
        }
    return bytes;
}

// The value after `label` on the first printed line that begins with it (after its blanks), the
// first number of that line's first column; NaN when no line has it.
double PrintedValue(const std::string& printed, const std::string& label) {
    std::size_t at = 0;
    while (at < printed.size()) {
        // The last line may have no line break: find then gives npos, and the minimum turns that
        // into the end of the text, so the line is still read and the loop ends.
        const std::size_t end = std::min(printed.find('\n', at), printed.size());
        const std::string line = printed.substr(at, end - at);
        const std::size_t first = line.find_first_not_of(' ');
        // The label is matched right after the leading blanks. For "  pH   7.80" and the label
        // "pH", the text starts at 2, the match covers 2 to 3, and the numbers are read from
        // position 4 on.
        if (first != std::string::npos && line.compare(first, label.size(), label) == 0) {
            const std::vector<double> numbers =
                scenario::NumbersIn(line.substr(first + label.size()));
            // The search stops at the first matching line even if it holds no number. NaN equals
            // nothing, itself included, so the caller's EXPECT_EQ fails instead of passing on a
            // false zero.
            return numbers.empty() ? std::nan("") : numbers.front();
        }
        at = end + 1;
    }
    return std::nan("");
}

// REPORTS > Print at pH (D.I.C., Index) Target prints only the target computed for the water
// entered. Water A (the cooling water) has its target computed, and the report prints it with its
// values. Water B is entered (which clears the target) and its target is refused: the report then
// says the target was not computed, opens no print dialog, prints nothing and changes no record.
// Before, it printed water A's target under water B's name.
TEST_F(ReportCommands, PrintAtATargetRefusedForTheWaterEnteredPrintsNothingAndSaysSo) {
    struct Case {
        const char* name;
        int target; // the WHAT-IF command
        int print;  // the REPORTS command
        // The flag and the record are held by pointer, so one table entry shows their state after
        // each command, not the state when the table was built.
        const std::int16_t* computed;
        const TargetResultRecord* result;
        int pages[2];          // the roles of the target's two pages
        TypedWater refusedFor; // water B
        // A lambda without captures converts to this plain function pointer; a setter for a new
        // case must therefore work on globals.
        void (*setFor)();      // the target set for water B
        const char* refusal;   // the start of the box that refuses B's target
        const char* missing;   // the box of the report
    };
    const Case cases[] = {
        {"pH target 13, beyond what a litre of the brackish water takes",
         kCmdPhTarget,
         kCmdPrintAtPhTarget,
         &ComputedFlags.phTarget,
         &PhTargetResult,
         {PageRole::PhTargetChemistry, PageRole::PhTargetIndicators},
         scenario::TableOfWaters()[3],
         [] { TargetSettings.TargetPh = 13.0f; },
         "The pH target 13.00 cannot be reached: ",
         "You must compute the water at the pH TARGET before printing its results. Compute it "
         "under WHAT-IF, CHEMISTRY AT TARGET, and try again."},
        {"D.I.C. target 30 of a water without carbonate",
         kCmdDicTarget,
         kCmdPrintAtDicTarget,
         &ComputedFlags.dicTarget,
         &DicTargetResult,
         {PageRole::DicTargetChemistry, PageRole::DicTargetIndicators},
         scenario::Water("no carbonate", "Condensate", "7.0", "10", "2", "20", "1", "30", "10", "0",
                         "0", "25"),
         [] {},
         "I'm sorry.  Carbon addition is required to achieve your Target D.I.C.",
         "You must compute the water at the D.I.C. TARGET before printing its results. Compute it "
         "under WHAT-IF, CHEMISTRY AT TARGET, and try again."},
        {"L.S.I. target 0.5 of a water without calcium",
         kCmdIndexTarget,
         kCmdPrintAtIndexTarget,
         &ComputedFlags.indexTarget,
         &IndexTargetResult,
         {PageRole::IndexTargetChemistry, PageRole::IndexTargetIndicators},
         scenario::Water("no calcium", "Softener outlet", "7.6", "0", "0", "90", "2", "30", "20",
                         "120", "10", "25"),
         [] {},
         "I'm sorry.  Calcium addition is required to achieve your Target Index",
         "You must compute the water at the INDEX TARGET before printing its results. Compute it "
         "under WHAT-IF, CHEMISTRY AT TARGET, and try again."},
    };
    const TypedWater& a = scenario::TableOfWaters()[1];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings are laid down afresh for each case, since the cases share the globals and
        // the pH case changes its target on the way.
        scenario::UseWhatIfSettings();
        TargetSettings.DicTarget = 30.0f;
        TargetSettings.IndexTarget = 0.5f;

        scenario::EnterWater(window_, kCmdSourceWater, a);
        SendMessageA(window_, WM_COMMAND, static_cast<WPARAM>(c.target), 0);
        TestingPumpUntilIdle();
        // Water A's target must exist, otherwise the check that water B clears it would pass
        // without proof.
        ASSERT_EQ(*c.computed, 1);
        const std::string printed = scenario::PrintOf(window_, c.print, pdf_);
        // Sends the expected value through the page's own formatter and back to a number. Both
        // sides then carry the same rounding, and the comparison can be exact although the page
        // shows fewer digits than the record holds.
        auto shownAs = [](float value) {
            char text[kFormatBufferSize];
            FormatValue7(text, value);
            return std::strtod(text, nullptr);
        };
        EXPECT_NE(printed.find("WATER CHEMISTRY INPUT\nAT TARGET "), std::string::npos) << printed;
        EXPECT_NE(printed.find("\nTower make-up"), std::string::npos);
        // Its values: the target's water and results, in the seven cells of the printed page.
        const WaterAnalysis& water = c.result->water;
        EXPECT_EQ(PrintedValue(printed, "Calcium (as Ca)"),
                  shownAs(water.values[IonSlot::Calcium]));
        EXPECT_EQ(PrintedValue(printed, "pH"), shownAs(water.values[IonSlot::Ph]));
        EXPECT_EQ(PrintedValue(printed, "D.I.C. (mg/L C)"),
                  shownAs(c.result->results[ResultSlot::Dic]));

        // The target's pages closed, water B is entered and its target refused.
        for (int role : c.pages)
            if (HWND page = scenario::RoleWindow(role))
                DestroyWindow(page);
        // The pages are gone before water B is entered, so no open page of water A's target takes
        // part in what follows.
        TestingPumpUntilIdle();
        // A water without carbonate is taken with the form's word that its pH cannot be predicted
        // by the relation.
        if (c.target == kCmdDicTarget)
            TestingAnswerMessageBoxes({IDOK});
        scenario::EnterWater(window_, kCmdSourceWater, c.refusedFor);
        // Drops what the entry of water B left in the driver, so the last box shown below is the
        // refusal of the target.
        TestingResetDialogDriver();
        EXPECT_EQ(*c.computed, 0) << "the new water kept the former water's target";
        // The target is changed after water B is in, just before it is computed; for the other two
        // cases this does nothing and the values set at the top of the loop hold.
        c.setFor();
        TestingAnswerMessageBoxes({IDOK});
        SendMessageA(window_, WM_COMMAND, static_cast<WPARAM>(c.target), 0);
        TestingPumpUntilIdle();
        ASSERT_FALSE(TestingMessageBoxesShown().empty());
        // rfind with position 0 can match at the start alone, so this asks for the beginning of
        // the text and leaves the reasons after it free.
        EXPECT_EQ(TestingMessageBoxesShown().back().text.rfind(c.refusal, 0), 0u)
            << TestingMessageBoxesShown().back().text;
        EXPECT_EQ(*c.computed, 0);

        // The refusal's box must leave the list, because the report is then expected to show
        // exactly one.
        TestingResetDialogDriver();
        TestingResetPrintDriver();
        std::filesystem::remove(pdf_);
        TestingDirectPrintingTo(pdf_);
        // The dialog would be accepted if it came up, so a report that wrongly went ahead would
        // leave a file and be caught below.
        TestingAnswerPrintDialog(true);
        // Taken after the refused target and right before the print command, so a difference can
        // come from that command alone.
        const std::vector<unsigned char> before = EveryRecord();
        TestingAnswerMessageBoxes({IDOK});
        SendMessageA(window_, WM_COMMAND, static_cast<WPARAM>(c.print), 0);
        TestingPumpUntilIdle();
        const auto& shown = TestingMessageBoxesShown();
        ASSERT_EQ(shown.size(), 1u) << "no box said why nothing was printed";
        EXPECT_EQ(shown[0].caption, "WARNING");
        EXPECT_EQ(shown[0].text, c.missing);
        EXPECT_EQ(shown[0].type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
        EXPECT_TRUE(TestingPrintDialogsShown().empty());
        EXPECT_FALSE(std::filesystem::exists(pdf_)) << "a report was printed";
        EXPECT_FALSE(TestingPrintJobOpen());
        EXPECT_TRUE(IsWindowEnabled(window_));
        // Comparing inside EXPECT_TRUE keeps a failure to one line; EXPECT_EQ would print the
        // bytes of both snapshots.
        EXPECT_TRUE(EveryRecord() == before) << "a record changed";
        TestingResetPrintDriver();
        TestingResetDialogDriver();
        // Gives the next case's first report its PDF path again after the driver's reset.
        TestingDirectPrintingTo(pdf_);
    }
}

TEST_F(ReportCommands, PrinterSetupFailureSaysSo) {
    // No printer chosen yet: a cancelled set-up leaves none.
    FreePrinterSettings();
    // Together with the freed settings this puts the program in the state of no printer chosen,
    // which the failure box depends on.
    PrintJobState.setUp = 0;
    TestingAnswerPrintDialog(false);
    TestingAnswerMessageBoxes({IDOK});
    Run(kCmdPrinterSetup);
    ASSERT_EQ(TestingPrintDialogsShown().size(), 1u);
    EXPECT_TRUE(TestingPrintDialogsShown()[0].setup);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].text,
              "Printer could not be initialized!!! Please call technical support");

    // Empties the list of boxes, so the check after the accepted dialog does not find the earlier
    // failure.
    TestingResetDialogDriver();
    TestingAnswerPrintDialog(true);
    Run(kCmdPrinterSetup);
    EXPECT_TRUE(TestingMessageBoxesShown().empty());
}

TEST_F(ReportCommands, HelpCommandsOpenTheirPageAtTheContents) {
    namespace fs = std::filesystem;
    // The pages are expected under the test's data folder, so they are put there first. copy_file
    // without options throws if the target exists, so the folder must not hold them yet.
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
        // Compared as paths, not strings, so the kind of separator between folders does not
        // matter.
        EXPECT_EQ(fs::path(TestingHelpWindowPage()), fs::path(data_) / "help" / page);
        EXPECT_TRUE(TestingMessageBoxesShown().empty());
    }
    // Closes the help window the last command opened, before the fixture takes the main window
    // down.
    WinHelpA(window_, "\\ZEPO\\kdhelp.hlp", HELP_QUIT, 0);
}

} // namespace
