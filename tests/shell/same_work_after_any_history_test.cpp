// The same work gives the same pages after any history. Each main road of the program (a
// recalculated water, the pH and temperature profiles, the pH and index targets, a blend, a
// multi-mix, the 3D grid, the one-page summary, a product and a metallurgy selected) runs with the
// same inputs after three histories: a clean start; New after a workspace used for other work; Open
// of a workspace file that another session saved after other work. Every page, its COPY and each
// printout of the road read the same in all three. The roads run in three groups, a test each (so
// that their shards run side by side), each group's roads one after the other after every
// history.
#include "main_window_fixture.h"
#include "support/scenario_session.h"

#include "engine/dosing.h"
#include "engine/scenario_inputs.h"
#include "engine/units.h"
#include "graphs/graph_3d_painter.h"
#include "platform/dialog_template.h"
#include "platform/testing_print.h"
#include "printing/print_job.h"
#include "products/product_selection.h"
#include "resources/command_ids.h"
#include "resources/dialog_mix_input.h"
#include "resources/dialog_select_product.h"
#include "state/app_state.h"
#include "state/display_config.h"
#include "state/graph_settings.h"
#include "state/install_hooks.h"
#include "state/page_registry.h"
#include "state/print_records.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/program_records.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace scenario;

namespace {

// What a road shows, by name: a page's text, its COPY, a printout.
using Shown = std::map<std::string, std::string>;

// The graphs the roads draw (the common indices group: its third graph, the Langelier index, is
// the one the 3D window opens on). Not the start-up choice, so that a graph choice that does not
// follow a workspace read shows.
constexpr GraphChoiceRecord kRoadGraphs = {0, 4, {31, 18, 10, 11}};

// The first line at which two texts differ, numbered from 1, with both lines.
std::string FirstDifference(const std::string& expected, const std::string& got) {
    std::istringstream a(expected), b(got);
    std::string la, lb;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, la));
        const bool moreB = static_cast<bool>(std::getline(b, lb));
        if (!moreA && !moreB)
            return "(same lines)";
        if (!moreA || !moreB || la != lb)
            return "line " + std::to_string(line) +
                   "\n    clean start: " + (moreA ? la : "(no line)") +
                   "\n    this history: " + (moreB ? lb : "(no line)");
    }
}

// The histories and the roads, and what a road shows.
class HistoriesAndRoads : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        CopySampleProducts();
        pdf_ = DataFile("road.pdf");
    }

    void TearDown() override {
        // Nothing of the roads stays for the tests that follow: no window, no product, every
        // record as at start-up, the clipboard empty.
        FreePrinterSettings();
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
        CloseProgram();
        ResetProgramRecords();
        InstallHooks();
        TestingResetPrintDriver();
        MainWindowTest::TearDown();
    }

    void Command(int command) {
        SendMessageA(window_, WM_COMMAND, static_cast<WPARAM>(command), 0);
        TestingPumpUntilIdle();
    }

    // The program ended (its printer settings freed) and started again as it starts.
    void RestartProgram() {
        FreePrinterSettings();
        window_ = Restart();
        ASSERT_NE(window_, nullptr);
    }

public:
    // The histories and the roads, public for the test's tables of them.

    // ---- the histories ----

    // The graphs the roads draw, as the graph chooser's OK leaves them.
    static void ChooseRoadGraphs() {
        GraphChoice = kRoadGraphs;
        TakeGraphChoice();
    }

    void CleanStart() {
        RestartProgram();
        ChooseRoadGraphs();
    }

    void NewAfterOtherWork() {
        RestartProgram();
        OtherWork();
        WorkspaceModified = 0; // nothing to save first
        Command(kCmdNew);
        ChooseRoadGraphs();
    }

    // Another session: other work, New, more other work (a workspace without products or mix
    // sources, which a file would bring back: the roads choose their own), the roads' graphs
    // chosen, the workspace saved. Then the program starts again and opens that file. The graph
    // choice reaches the roads through the file.
    void OpenOfAnotherSessionsFile() {
        RestartProgram();
        OtherWork();
        WorkspaceModified = 0;
        Command(kCmdNew);
        UseTypedUnits();
        PhControlMode = 2;
        TargetSettings.PhTarget = 8.4f;
        EnterWater(window_, kCmdSourceWater, TableOfWaters()[2]);
        EnterWater(window_, kCmdWaterOne, TableOfWaters()[0]);
        EnterWater(window_, kCmdWaterTwo, TableOfWaters()[2]);
        Command(kCmdBlend);
        ProfileRanges.Temperature = {10.0f, 70.0f, 40.0f};
        Command(kCmdVaryTemperature);
        TargetSettings.IndexKind = 1;
        TargetSettings.IndexTarget = 6.0f;
        Command(kCmdIndexTarget);
        ChooseRoadGraphs();
        const std::string file = DataFile("OTHER.SIM");
        TestingAnswerFileDialog(file);
        Command(kCmdSaveAs);
        ASSERT_TRUE(fs::exists(file));

        RestartProgram();
        TestingAnswerFileDialog(file);
        TestingAnswerMessageBoxes({IDOK}); // "FILE SUCCESSFULLY RESTORED!"
        Command(kCmdOpen);
        ASSERT_FALSE(TestingMessageBoxesShown().empty());
        ASSERT_EQ(TestingMessageBoxesShown().back().text, "FILE SUCCESSFULLY RESTORED!");
        fs::remove(file);
    }

    // Work unlike the roads': other waters and units, other profile ranges and pH control, a mix
    // of other sources without pH control, another graph on its turned axes, a product and a
    // metallurgy chosen. (Up to pH 9 the brackish water fed nothing is a water at every
    // temperature of the grid; at pH 9.6 and 110 C its alkalinity with its chloride and sulfate
    // would pass its cations.)
    void OtherWork() {
        UnitSettings.alkalinityForm = AlkForm::AsCaCO3;
        ConcentrationBasis = BasisMgL;
        UnitSettings.choices[UnitField::Temperature] = 1;
        PhControlMode = 0;
        UnitSettings.acidChoice = AcidKind::Hydrochloric;
        UnitSettings.alkaliChoice = AlkaliKind::SodaAsh;
        EnterWater(window_, kCmdSourceWater, TableOfWaters()[3]);
        ProfileRanges.Ph = {6.0f, 9.0f, 8.0f};
        Command(kCmdVaryPh);
        EnterMix(TableOfWaters()[2], TableOfWaters()[0]);
        Command(kCmdMix);
        GraphChoice = {0, 1, {11, -1, -1, -1}}; // Ryznar index
        TakeGraphChoice();
        Command(kCmd3DProfile);
        if (HWND graph = TestingFindWindow("gxGraphWindow")) {
            SendMessageA(graph, WM_COMMAND, 452, 0); // both axes reversed
            TestingPumpUntilIdle();
            CloseGraphWindows();
        }
        Choose(kCmdProductOne, kDialogSelectProduct, "DISPERSE.PRD");
        Choose(kCmdMetalOne, kDialogSelectMetal, "COPPER.MET");
        ASSERT_EQ(AnyProductSelected, 1);
        ASSERT_EQ(AnyMetalSelected, 1);
    }

    // ---- the roads' steps ----

    // What every road is given after its history: the typed units, pH control by sulfuric acid
    // and caustic soda to pH 7.5, the profile ranges, the targets and the blend's ends. (These are
    // settings a user makes; New and a start give them values of their own.)
    static void Settings() {
        UseWhatIfSettings();
        UnitSettings.carbonConservationMode = 1;
        // Alkalinity shown as M and P alkalinity: a mix turns the display of every page to
        // bicarbonate and carbonate, and New, a view choice rather than the workspace's, keeps it.
        AlkalinityDisplayMode = 0;
        // A failed print of other work would stop the next print before its dialog.
        PrintJobState.abort = 0;
    }

    static const TypedWater& Source() { return TableOfWaters()[1]; }

    // The multi-mix input as a user fills it: the first water at 60 %, ADD NEW and the second
    // at 40 %, each with a residence time of 10 minutes, then MIX. (A source left at the residence
    // time the form offers has its own, the 180 s of a start and of New: the mix commands' tests
    // show that.)
    void EnterMix(const TypedWater& first, const TypedWater& second) {
        const int form = ChooseTemplateByWidth(GetSystemMetrics(SM_CXSCREEN), kDialogMixInputSmall,
                                               kDialogMixInputMedium, kDialogMixInputLarge);
        TestingScriptNextDialog(form, [first](HWND dialog) {
            TypeWater(dialog, first);
            TestingTypeText(dialog, kMixWeight, "60");
            TestingTypeText(dialog, kWformResidenceTime, "600");
            TestingClickButton(dialog, IDOK);
        });
        TestingAnswerMessageBoxes({IDYES}); // a new source after the last one
        TestingScriptNextDialog(form, [second](HWND dialog) {
            TestingClickButton(dialog, kMixAddNext);
            TypeWater(dialog, second);
            TestingTypeText(dialog, kMixWeight, "40");
            TestingTypeText(dialog, kWformResidenceTime, "600");
            TestingClickButton(dialog, kMixMix);
        });
        Command(kCmdMixInput);
    }

    // A product (kCmdProductOne) or metallurgy (kCmdMetalOne) file chosen for slot one.
    void Choose(int command, int dialog, const char* fileName) {
        const auto entries = ListSelectionFiles((fs::path(DataDirectory) / "INHIB").string(),
                                                dialog == kDialogSelectMetal ? 2 : 1);
        int index = -1;
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].fileName == fileName)
                index = static_cast<int>(i);
        ASSERT_GE(index, 0) << fileName;
        TestingAnswerMessageBoxes({IDOK});
        TestingScriptNextDialog(dialog, [index](HWND d) {
            TestingSelectItem(d, kSelectProductList, index);
            TestingClickButton(d, IDOK);
        });
        Command(command);
    }

    static void CloseGraphWindows() {
        for (const char* cls : {"gxGraphWindow", "gx2DGraphWindow"})
            if (HWND graph = TestingFindWindow(cls))
                SendMessageA(graph, WM_COMMAND, PageCommand::CmdClose, 0);
        TestingPumpUntilIdle();
    }

    std::string Print(HWND target, int command) {
        fs::remove(pdf_);
        return PrintOf(target, command, pdf_);
    }

    // A result page by role: its text as drawn and its COPY.
    static void Page(Shown& shown, const char* name, int role) {
        HWND page = RoleWindow(role);
        shown[std::string(name) + " page"] = PageText(page);
        if (page != nullptr)
            shown[std::string(name) + " COPY"] = CopyText(page);
    }

    // ---- the roads ----

    void RecalculatedWater(Shown& shown) {
        EnterWater(window_, kCmdSourceWater, Source());
        Page(shown, "source chemistry", PageRole::SourceChemistry);
        Page(shown, "source indicators", PageRole::SourceIndicators);
        shown["source printout"] = Print(window_, kCmdPrintSource);
    }

    void Profiles(Shown& shown) {
        EnterWater(window_, kCmdSourceWater, Source());
        Command(kCmdVaryPh);
        Command(kCmdVaryTemperature);
        Page(shown, "pH profile chemistry", PageRole::PhChemistry);
        Page(shown, "pH profile indicators", PageRole::PhIndicators);
        Page(shown, "temperature profile chemistry", PageRole::TempChemistry);
        Page(shown, "temperature profile indicators", PageRole::TempIndicators);
        shown["pH impact printout"] = Print(window_, kCmdPrintPhImpact);
        shown["temperature impact printout"] = Print(window_, kCmdPrintTemperatureImpact);
        // The chosen graphs over the pH profile.
        Command(kCmdGraphPh);
        HWND graph = TestingFindWindow("gx2DGraphWindow");
        shown["pH graph printout"] =
            graph != nullptr ? Print(graph, PageCommand::CmdPrint) : "(no graph window)";
        CloseGraphWindows();
    }

    void Targets(Shown& shown) {
        EnterWater(window_, kCmdSourceWater, Source());
        Command(kCmdPhTarget);
        Command(kCmdIndexTarget);
        Page(shown, "pH target chemistry", PageRole::PhTargetChemistry);
        Page(shown, "pH target indicators", PageRole::PhTargetIndicators);
        Page(shown, "index target chemistry", PageRole::IndexTargetChemistry);
        Page(shown, "index target indicators", PageRole::IndexTargetIndicators);
        shown["pH target printout"] = Print(window_, kCmdPrintAtPhTarget);
        shown["index target printout"] = Print(window_, kCmdPrintAtIndexTarget);
    }

    void Blend(Shown& shown) {
        EnterWater(window_, kCmdWaterOne, Source());
        EnterWater(window_, kCmdWaterTwo, SecondWater());
        Command(kCmdBlend);
        Page(shown, "blend chemistry", PageRole::BlendChemistry);
        Page(shown, "blend indicators", PageRole::BlendIndicators);
        if (HWND page = RoleWindow(PageRole::BlendChemistry))
            shown["blend chemistry printout"] = Print(page, PageCommand::CmdPrint);
    }

    // The mix runs first thing after the history, with no water entered before it.
    void MultiMix(Shown& shown) {
        EnterMix(Source(), SecondWater());
        Command(kCmdMix);
        Page(shown, "mix source chemistry", PageRole::MixSourceChemistry);
        Page(shown, "mix source indicators", PageRole::MixSourceIndicators);
        Page(shown, "mixed water chemistry", PageRole::MixedChemistry);
        Page(shown, "mixed water indicators", PageRole::MixedIndicators);
        if (HWND page = RoleWindow(PageRole::MixedChemistry))
            shown["mixed water chemistry printout"] = Print(page, PageCommand::CmdPrint);
        if (HWND page = RoleWindow(PageRole::MixSourceIndicators))
            shown["mix source indicators printout"] = Print(page, PageCommand::CmdPrint);
        if (HWND page = RoleWindow(PageRole::MixedIndicators))
            shown["mixed water indicators printout"] = Print(page, PageCommand::CmdPrint);
        // The mixed water's time is the residence time its sources were given, 10 minutes, on its
        // page, in its COPY and in its printout alike.
        for (const char* name : {"mixed water indicators page", "mixed water indicators COPY",
                                 "mixed water indicators printout"}) {
            const std::string& text = shown[name];
            const std::size_t at = text.find("Time(");
            const std::string line =
                at == std::string::npos ? "" : text.substr(at, text.find('\n', at) - at);
            EXPECT_NE(line.find("min"), std::string::npos) << name << ": " << line;
            EXPECT_NE(line.find(" 10.00"), std::string::npos) << name << ": " << line;
        }
    }

    void Grid3D(Shown& shown) {
        EnterWater(window_, kCmdSourceWater, Source());
        Command(kCmd3DProfile);
        HWND graph = TestingFindWindow("gxGraphWindow");
        if (graph == nullptr) {
            shown["3D graph"] = "(no graph window)";
            return;
        }
        InvalidateRect(graph, nullptr, TRUE);
        UpdateWindow(graph);
        TestingPumpUntilIdle();
        std::string cells = "graph " + std::to_string(Graph3DIndex) + "\n";
        char cell[32];
        for (const auto& row : CellValues) {
            for (double value : row) {
                std::snprintf(cell, sizeof cell, " %.6g", value);
                cells += cell;
            }
            cells += "\n";
        }
        shown["3D graph cells"] = cells;
        const std::string png = DataFile("grid.png");
        EXPECT_TRUE(TestingSaveWindowImage(graph, png));
        const std::vector<COLORREF> pixels = TestingReadImageFile(png).pixels;
        std::uint64_t hash = 1469598103934665603ull;
        for (COLORREF p : pixels)
            hash = (hash ^ p) * 1099511628211ull;
        shown["3D graph image"] =
            std::to_string(pixels.size()) + " pixels, digest " + std::to_string(hash);
        shown["3D graph printout"] = Print(graph, PageCommand::CmdPrint);
        CloseGraphWindows();
    }

    void OnePageSummary(Shown& shown) {
        EnterWater(window_, kCmdSourceWater, Source());
        Command(kCmdOnePagePh);
        HWND page = TestingFindWindow("DisplayOTWaterOnePage");
        shown["one-page summary page"] = PageText(page);
        if (page != nullptr)
            shown["one-page summary printout"] = Print(page, PageCommand::CmdPrint);
    }

    void ProductChosen(Shown& shown) {
        EnterWater(window_, kCmdSourceWater, Source());
        Choose(kCmdProductOne, kDialogSelectProduct, "SCALECOR.PRD");
        ReopenWaterPages(window_, kCmdSourceWater);
        Page(shown, "source chemistry", PageRole::SourceChemistry);
        Page(shown, "source indicators", PageRole::SourceIndicators);
        shown["source printout"] = Print(window_, kCmdPrintSource);
    }

    void MetallurgyChosen(Shown& shown) {
        EnterWater(window_, kCmdSourceWater, Source());
        Choose(kCmdMetalOne, kDialogSelectMetal, "MILDSTL.MET");
        ReopenWaterPages(window_, kCmdSourceWater);
        Page(shown, "source chemistry", PageRole::SourceChemistry);
        Page(shown, "source indicators", PageRole::SourceIndicators);
        shown["source printout"] = Print(window_, kCmdPrintSource);
    }

protected:
    HWND window_ = nullptr;
    std::string pdf_;
};

// What a road is and what it shows: its name, the step that runs it, and how many texts it shows.
struct Road {
    const char* name;
    void (HistoriesAndRoads::*run)(Shown&);
    std::size_t texts;
};

class SameWorkAfterAnyHistory : public HistoriesAndRoads {
protected:
    // The roads run one after the other after each history, in the same order after every
    // history, so that each road is given the same inputs; what each shows after New and after
    // Open is what it shows after a clean start.
    void ExpectTheSameAfterEveryHistory(const std::vector<Road>& roads) {
        using Self = HistoriesAndRoads;
        struct History {
            const char* name;
            void (Self::*prepare)();
        };
        const History histories[] = {
            {"a clean start", &Self::CleanStart},
            {"New after other work", &Self::NewAfterOtherWork},
            {"Open of another session's file", &Self::OpenOfAnotherSessionsFile},
        };
        std::vector<std::vector<Shown>> seen(roads.size()); // by road, then by history
        for (const History& history : histories) {
            SCOPED_TRACE(history.name);
            (this->*history.prepare)();
            for (std::size_t r = 0; r < roads.size(); ++r) {
                SCOPED_TRACE(roads[r].name);
                Settings();
                Shown shown;
                (this->*roads[r].run)(shown);
                for (auto& [name, text] : shown)
                    text = WithoutClockTime(text);
                seen[r].push_back(shown);
            }
        }
        for (std::size_t r = 0; r < roads.size(); ++r) {
            const Road& road = roads[r];
            ASSERT_EQ(seen[r].size(), std::size(histories));
            // The clean start shows everything the road shows, none of it empty or a copy that
            // did not happen.
            const Shown& clean = seen[r].front();
            EXPECT_EQ(clean.size(), road.texts) << road.name;
            for (const auto& [name, text] : clean) {
                EXPECT_GT(text.size(), 40u) << road.name << ", " << name << ":\n" << text;
                EXPECT_EQ(text.find("(no "), std::string::npos) << road.name << ", " << name;
            }
            for (std::size_t h = 1; h < std::size(histories); ++h) {
                for (const auto& [name, text] : clean) {
                    const auto found = seen[r][h].find(name);
                    const std::string got =
                        found == seen[r][h].end() ? "(not shown)" : found->second;
                    if (got != text)
                        ADD_FAILURE()
                            << road.name << " after " << histories[h].name << ": " << name
                            << " differs from the clean start's at " << FirstDifference(text, got);
                }
                for (const auto& [name, text] : seen[r][h])
                    if (clean.count(name) == 0)
                        ADD_FAILURE() << road.name << " after " << histories[h].name << " shows "
                                      << name << ", which the clean start does not";
            }
        }
    }
};

// The multi-mix first: nothing computed before it but the history.
TEST_F(SameWorkAfterAnyHistory, TheMixTheWaterAndItsProfilesShowTheSame) {
    ExpectTheSameAfterEveryHistory({
        {"a multi-mix", &HistoriesAndRoads::MultiMix, 11},
        {"a recalculated water", &HistoriesAndRoads::RecalculatedWater, 5},
        {"the pH and temperature profiles", &HistoriesAndRoads::Profiles, 11},
    });
}

TEST_F(SameWorkAfterAnyHistory, TheTargetsTheBlendTheGridAndTheSummaryShowTheSame) {
    ExpectTheSameAfterEveryHistory({
        {"the pH and index targets", &HistoriesAndRoads::Targets, 10},
        {"a blend", &HistoriesAndRoads::Blend, 5},
        {"the 3D grid", &HistoriesAndRoads::Grid3D, 3},
        {"the one-page summary", &HistoriesAndRoads::OnePageSummary, 2},
    });
}

// The product first, then the metallurgy, with the product still chosen.
TEST_F(SameWorkAfterAnyHistory, AProductAndAMetallurgySelectedShowTheSame) {
    ExpectTheSameAfterEveryHistory({
        {"a product selected", &HistoriesAndRoads::ProductChosen, 5},
        {"a metallurgy selected", &HistoriesAndRoads::MetallurgyChosen, 5},
    });
}

} // namespace
