// Another product chosen through MODELS > Select Product One while the pages of a scenario are
// open (each target, each profile, the blend, the one-page summary, and all of them at once, with
// the source water's pages): each page draws at once, with no other window activated first, what
// a repaint draws, naming the product its COPY names; the targets' and the source water's pages
// and their COPY show what a session that chose the product first shows.
#include "main_window_fixture.h"
#include "support/scenario_session.h"

#include "engine/dosing.h"
#include "engine/product_record.h"
#include "engine/results.h"
#include "engine/scenario_inputs.h"
#include "products/product_selection.h"
#include "resources/command_ids.h"
#include "resources/dialog_select_product.h"
#include "state/page_registry.h"
#include "state/product_slots.h"
#include "state/scenario_records.h"
#include "state/selection_flags.h"
#include "state/selection_records.h"

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace scenario;

namespace {

// The page as it stands on the screen: its title and the lines its last paint drew, nothing
// repainted first.
std::string Drawn(HWND page) {
    return WindowTitle(page) + "\n" + Joined(TestingWindowLines(page));
}

// The lines of a text that name the product, each with its runs of blanks made one.
std::vector<std::string> ProductLines(const std::string& text, const std::string& product) {
    std::vector<std::string> found;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.find(product) == std::string::npos)
            continue;
        std::istringstream words(line);
        std::string word, joined;
        while (words >> word)
            joined += (joined.empty() ? "" : " ") + word;
        found.push_back(joined);
    }
    return found;
}

// The pages a scenario opens, by name and role (the source water's two pages are open in every
// case), and the command that opens them. `fresh`: its pages show what a session that chose the
// product before the scenario shows.
struct OpenPage {
    const char* name;
    int role;
};
struct Scenario {
    const char* name;
    std::vector<int> commands;
    std::vector<OpenPage> pages;
    bool onePage = false; // the one-page summary is open too
    bool fresh = false;
};

const OpenPage kDicTargetPages[] = {
    {"D.I.C. target chemistry", PageRole::DicTargetChemistry},
    {"D.I.C. target indicators", PageRole::DicTargetIndicators}};

std::vector<Scenario> Scenarios() {
    return {
        {"D.I.C. target",
         {kCmdDicTarget},
         {kDicTargetPages[0], kDicTargetPages[1]},
         false,
         true},
        {"pH target",
         {kCmdPhTarget},
         {{"pH target chemistry", PageRole::PhTargetChemistry},
          {"pH target indicators", PageRole::PhTargetIndicators}},
         false,
         true},
        {"L.S.I. target",
         {kCmdIndexTarget},
         {{"L.S.I. target chemistry", PageRole::IndexTargetChemistry},
          {"L.S.I. target indicators", PageRole::IndexTargetIndicators}},
         false,
         true},
        {"Vary Temperature",
         {kCmdVaryTemperature},
         {{"temperature profile chemistry", PageRole::TempChemistry},
          {"temperature profile indicators", PageRole::TempIndicators}}},
        {"Vary pH",
         {kCmdVaryPh},
         {{"pH profile chemistry", PageRole::PhChemistry},
          {"pH profile indicators", PageRole::PhIndicators}}},
        {"Blend",
         {kCmdBlend},
         {{"blend chemistry", PageRole::BlendChemistry},
          {"blend indicators", PageRole::BlendIndicators}}},
        {"one-page summary versus pH", {kCmdOnePagePh}, {}, true},
        {"every scenario",
         {kCmdVaryTemperature, kCmdVaryPh, kCmdBlend, kCmdPhTarget, kCmdDicTarget, kCmdIndexTarget,
          kCmdOnePagePh},
         {kDicTargetPages[0],
          kDicTargetPages[1],
          {"pH target indicators", PageRole::PhTargetIndicators},
          {"L.S.I. target indicators", PageRole::IndexTargetIndicators},
          {"temperature profile indicators", PageRole::TempIndicators},
          {"pH profile chemistry", PageRole::PhChemistry},
          {"blend indicators", PageRole::BlendIndicators}},
         true},
    };
}

class ChangedProductPagesTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        CopySampleProducts();
    }
    void TearDown() override {
        SlotFlags = {};
        AnyProductSelected = AnyMetalSelected = 0;
        MainWindowTest::TearDown();
    }

    void Command(int command) {
        SendMessageA(window_, WM_COMMAND, static_cast<WPARAM>(command), 0);
        TestingPumpUntilIdle();
    }

    // MODELS > Select Product One: the listed file chosen, OK, and the box that confirms it.
    void ChooseProductOne(const std::string& fileName) {
        const auto entries =
            ListSelectionFiles((std::filesystem::path(DataDirectory) / "INHIB").string(), 1);
        int index = -1;
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].fileName == fileName)
                index = static_cast<int>(i);
        ASSERT_GE(index, 0) << fileName;
        TestingAnswerMessageBoxes({IDOK});
        TestingScriptNextDialog(kDialogSelectProduct, [index](HWND dialog) {
            TestingSelectItem(dialog, kSelectProductList, index);
            TestingClickButton(dialog, IDOK);
        });
        Command(kCmdProductOne);
        ASSERT_EQ(SlotFlags.productOne, 1);
    }

    // A new session: the cooling water, waters one and two, the product, then the scenario; its
    // pages by name, the source water's pages among them.
    std::map<std::string, HWND> Open(const Scenario& scenario, const std::string& product) {
        window_ = Restart();
        UseWhatIfSettings();
        EnterWater(window_, kCmdSourceWater, TableOfWaters()[1]);
        // A D.I.C. target that the water reaches with the acid, whichever the product.
        TargetSettings.DicTarget = 0.9f * StoredWaters[WaterSlot::Source].results[ResultSlot::Dic];
        EnterWater(window_, kCmdWaterOne, TableOfWaters()[0]);
        EnterWater(window_, kCmdWaterTwo, SecondWater());
        ChooseProductOne(product);
        const std::size_t boxes = TestingMessageBoxesShown().size();
        for (int command : scenario.commands)
            Command(command);
        EXPECT_EQ(TestingMessageBoxesShown().size(), boxes)
            << TestingMessageBoxesShown().back().text;
        std::map<std::string, HWND> windows;
        for (const OpenPage& p : scenario.pages)
            windows[p.name] = RoleWindow(p.role);
        windows["source chemistry"] = RoleWindow(PageRole::SourceChemistry);
        windows["source indicators"] = RoleWindow(PageRole::SourceIndicators);
        if (scenario.onePage)
            windows["one-page summary"] = TestingFindWindow("DisplayOTWaterOnePage");
        for (const auto& [name, page] : windows)
            EXPECT_NE(page, nullptr) << name;
        return windows;
    }

    HWND window_ = nullptr;
};

// What the page's COPY gives: the blend's COPY ALL (its COPY builds nothing); nothing for the
// one-page summary, whose COPY is a picture.
std::string CopyOf(const std::string& name, HWND page) {
    if (name == "one-page summary")
        return "";
    return CopyText(page, name.rfind("blend", 0) == 0 ? PageCommand::CmdCopyAll
                                                       : PageCommand::CmdCopy);
}

TEST_F(ChangedProductPagesTest, EveryOpenPageDrawsTheNewProductAsSoonAsItIsChosen) {
    for (const Scenario& scenario : Scenarios()) {
        SCOPED_TRACE(scenario.name);
        // What a session that chose the second product before the scenario shows.
        std::map<std::string, std::string> fresh;
        if (scenario.fresh) {
            for (const auto& [name, page] : Open(scenario, "DISPERSE.PRD")) {
                fresh[name + " page"] = PageText(page);
                fresh[name + " copy"] = CopyOf(name, page);
            }
        }
        const std::string product = FieldText(ProductOne.record.name);

        // The reported session: the first product, the scenario, then the second product chosen
        // while the pages are open; each page is looked at as it stands, before anything else is
        // activated or repainted.
        const std::map<std::string, HWND> windows = Open(scenario, "SCALECOR.PRD");
        const std::string former = FieldText(ProductOne.record.name);
        ASSERT_NE(former, product);
        std::map<std::string, std::size_t> named;
        for (const auto& [name, page] : windows)
            named[name] = ProductLines(PageText(page), former).size();
        ASSERT_GT(named.at("source indicators"), 0u);
        ChooseProductOne("DISPERSE.PRD");
        for (const auto& [name, page] : windows) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(IsWindow(page));
            const std::string drawn = Drawn(page);
            EXPECT_EQ(ProductLines(drawn, former), std::vector<std::string>{}) << drawn;
            EXPECT_EQ(ProductLines(drawn, product).size(), named.at(name)) << drawn;
            EXPECT_EQ(drawn, PageText(page));
            const std::string copy = CopyOf(name, page);
            EXPECT_EQ(ProductLines(copy, former), std::vector<std::string>{}) << copy;
            // A target's dosage: the number drawn is the one copied.
            if (name.find("target indicators") != std::string::npos) {
                EXPECT_EQ(NumbersIn(Joined(ProductLines(drawn, product))),
                          NumbersIn(Joined(ProductLines(copy, product))))
                    << copy;
            }
            if (scenario.fresh) {
                EXPECT_EQ(drawn, fresh.at(name + " page"));
                EXPECT_EQ(copy, fresh.at(name + " copy"));
            }
        }
    }
}

} // namespace
