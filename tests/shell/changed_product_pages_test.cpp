// Another product chosen through MODELS > Select Product One, or another metallurgy through
// MODELS > Select Metallurgy One, while the pages of a scenario are open (each target, each
// profile, the blend, the one-page summary, and all of them at once, with the source water's
// pages): each page draws at once, with no other window activated first, what a repaint draws,
// naming the choice its COPY names, and each page and its COPY show what a session that made the
// choice first shows. Those are the new choice's numbers: a product that adds no phosphate or zinc
// leaves none in any point, the profiles' point at the source water's own condition shows the
// source water's dose or rate and dissolved solids, and the blend's ends the dose or rate of its
// two waters.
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

#include <cmath>
#include <cstdlib>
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

// The lines of a text that name the product or metallurgy, each with its runs of blanks made one.
std::vector<std::string> NamedLines(const std::string& text, const std::string& name) {
    std::vector<std::string> found;
    for (const std::string& line : TextLines(text)) {
        if (line.find(name) == std::string::npos)
            continue;
        std::istringstream words(line);
        std::string word, joined;
        while (words >> word)
            joined += (joined.empty() ? "" : " ") + word;
        found.push_back(joined);
    }
    return found;
}

// The seven point cells of a profile or blend row (page or COPY): the row's last 56 characters,
// one cell in every 8, each trimmed.
std::vector<std::string> PointCells(std::string line) {
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    std::vector<std::string> cells;
    if (line.size() < 56)
        return cells;
    for (std::size_t k = 0; k < 7; ++k)
        cells.push_back(CellAt({line}, 0, static_cast<int>(line.size() - 56 + 8 * k), 8));
    return cells;
}

// The first row of the text whose label (after its leading blanks) begins with `label`, at or
// after the first line holding `from`; empty when there is none.
std::string RowOf(const std::string& text, const std::string& label, const std::string& from = "") {
    bool started = from.empty();
    for (const std::string& line : TextLines(text)) {
        started = started || line.find(from) != std::string::npos;
        const std::size_t first = line.find_first_not_of(' ');
        if (started && first != std::string::npos && line.compare(first, label.size(), label) == 0)
            return line;
    }
    return "";
}

// The value of a cell ("[ 59.3]" and "[   59]" read as their numbers); NAN for a cell that is no
// number.
double CellValue(const std::string& cell) {
    const std::vector<double> numbers = NumbersIn(cell);
    return numbers.size() == 1 && cell.find('<') == std::string::npos ? numbers[0] : NAN;
}

// The first decimal number after `label` on the first line of a page that holds it (the digits a
// page draws lowered or raised in its labels, such as the 3 of CaCO3, hold no decimal point).
double ValueAfter(const std::string& text, const std::string& label) {
    for (const std::string& line : TextLines(text)) {
        const std::size_t at = line.find(label);
        if (at == std::string::npos)
            continue;
        std::istringstream words(line.substr(at + label.size()));
        for (std::string word; words >> word;)
            if (word.find('.') != std::string::npos && !NumbersIn(word).empty())
                return NumbersIn(word).front();
        return NAN;
    }
    return NAN;
}

// The pages a scenario opens, by name and role (the source water's two pages are open in every
// case), and the commands that open them.
struct OpenPage {
    const char* name;
    int role;
};
struct Scenario {
    const char* name;
    std::vector<int> commands;
    std::vector<OpenPage> pages;
    bool onePage = false; // the one-page summary is open too
};

const OpenPage kDicTargetPages[] = {{"D.I.C. target chemistry", PageRole::DicTargetChemistry},
                                    {"D.I.C. target indicators", PageRole::DicTargetIndicators}};

std::vector<Scenario> Scenarios() {
    return {
        {"D.I.C. target", {kCmdDicTarget}, {kDicTargetPages[0], kDicTargetPages[1]}},
        {"pH target",
         {kCmdPhTarget},
         {{"pH target chemistry", PageRole::PhTargetChemistry},
          {"pH target indicators", PageRole::PhTargetIndicators}}},
        {"L.S.I. target",
         {kCmdIndexTarget},
         {{"L.S.I. target chemistry", PageRole::IndexTargetChemistry},
          {"L.S.I. target indicators", PageRole::IndexTargetIndicators}}},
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
          {"temperature profile chemistry", PageRole::TempChemistry},
          {"temperature profile indicators", PageRole::TempIndicators},
          {"pH profile chemistry", PageRole::PhChemistry},
          {"blend chemistry", PageRole::BlendChemistry},
          {"blend indicators", PageRole::BlendIndicators}},
         true},
    };
}

bool IsProfile(const std::string& page) {
    return page.find("profile") != std::string::npos;
}

// The profiles' fourth point is the source water's own condition (30 C of 15 to 45 C, pH 7.8 of
// 6.9 to 8.7): on their chemistry pages its dissolved solids and its dose or rate are the source
// water's, as the source water's own pages show them (to 0.005; a bracketed cell to its last
// digit, on the page "[ 59.3]", in its COPY "[   59]").
void ExpectSourceAtItsOwnPoint(const std::string& page, const std::string& drawn,
                               const std::string& copy,
                               const std::map<std::string, std::string>& source,
                               const std::string& modelName) {
    if (!IsProfile(page) || page.find("chemistry") == std::string::npos)
        return;
    const double tds = ValueAfter(source.at("source chemistry"), "Calculated T.D.S.");
    const double own = ValueAfter(source.at("source indicators"), modelName);
    ASSERT_FALSE(std::isnan(tds)) << source.at("source chemistry");
    ASSERT_FALSE(std::isnan(own)) << source.at("source indicators");
    struct Row {
        const std::string* text;
        const char* label;
        double value;
        double flaggedTolerance;
    };
    for (const Row& row :
         {Row{&drawn, "Calculated T.D.S.", tds, 0}, Row{&copy, "Calculated TDS", tds, 0},
          Row{&drawn, modelName.c_str(), own, 0.051}, Row{&copy, modelName.c_str(), own, 0.51}}) {
        const std::vector<std::string> cells = PointCells(RowOf(*row.text, row.label));
        ASSERT_EQ(cells.size(), 7u) << row.label << "\n" << *row.text;
        const bool flagged = cells[3].front() == '[';
        EXPECT_NEAR(CellValue(cells[3]), row.value, flagged ? row.flaggedTolerance : 0.0051)
            << row.label << "\n"
            << *row.text;
    }
}

// A file chosen through MODELS > Select Product One (products) or Select Metallurgy One.
struct Choice {
    bool metal;
    const char* fileName;
};

class ChangedChoicePagesTest : public MainWindowTest {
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

    // The listed file chosen, OK, and the box that confirms it.
    void Choose(const Choice& choice) {
        const auto entries = ListSelectionFiles(
            (std::filesystem::path(DataDirectory) / "INHIB").string(), choice.metal ? 2 : 1);
        int index = -1;
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].fileName == choice.fileName)
                index = static_cast<int>(i);
        ASSERT_GE(index, 0) << choice.fileName;
        TestingAnswerMessageBoxes({IDOK});
        TestingScriptNextDialog(choice.metal ? kDialogSelectMetal : kDialogSelectProduct,
                                [index](HWND dialog) {
                                    TestingSelectItem(dialog, kSelectProductList, index);
                                    TestingClickButton(dialog, IDOK);
                                });
        Command(choice.metal ? kCmdMetalOne : kCmdProductOne);
        ASSERT_EQ(choice.metal ? SlotFlags.metalOne : SlotFlags.productOne, 1);
    }

    // A new session: waters one and two, the cooling water as the source water (its pages the
    // ones left open), the choices, then the scenario; its pages by name, the source water's pages
    // among them.
    std::map<std::string, HWND> Open(const Scenario& scenario, const std::vector<Choice>& choices) {
        window_ = Restart();
        UseWhatIfSettings();
        EnterWater(window_, kCmdWaterOne, TableOfWaters()[0]);
        EnterWater(window_, kCmdWaterTwo, SecondWater());
        EnterWater(window_, kCmdSourceWater, TableOfWaters()[1]);
        // A D.I.C. target that the water reaches with the acid, whichever the product.
        TargetSettings.DicTarget = 0.9f * StoredWaters[WaterSlot::Source].results[ResultSlot::Dic];
        for (const Choice& choice : choices)
            Choose(choice);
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

    // Every scenario: a session that makes the `before` choices, opens the scenario and then makes
    // `change` while its pages are open, against a session that makes `after` first. Each open
    // page, as it stands and as its COPY gives it, is the latter's, and the new choice's numbers:
    // the profiles' point at the source water's own condition is the source water, the blend's
    // ends are its two waters; `check` (if any) looks further at each page and its COPY.
    using Check = void (*)(const std::string& page, const std::string& drawn,
                           const std::string& copy);
    void ExpectChangeShownAtOnce(const std::vector<Choice>& before, const Choice& change,
                                 const std::vector<Choice>& after, Check check = nullptr);
    // The blend's ends (the pH not controlled) are water two (0 % water one) and water one
    // (100 %): their dose or rate on the blend's chemistry page as it was drawn is the one each
    // water's own indicators page shows, opened again afterwards (each computes its water anew).
    void ExpectBlendEndsAreItsWaters(const std::string& blend, const std::string& modelName);

    HWND window_ = nullptr;
};

// What the page's COPY gives: the blend's COPY ALL (its COPY builds nothing); nothing for the
// one-page summary, whose COPY is a picture.
std::string CopyOf(const std::string& name, HWND page) {
    if (name == "one-page summary")
        return "";
    return CopyText(page,
                    name.rfind("blend", 0) == 0 ? PageCommand::CmdCopyAll : PageCommand::CmdCopy);
}

std::string ChosenName(const Choice& choice) {
    return FieldText(choice.metal ? MetalOne.record.name : ProductOne.record.name);
}

void ChangedChoicePagesTest::ExpectChangeShownAtOnce(const std::vector<Choice>& before,
                                                     const Choice& change,
                                                     const std::vector<Choice>& after,
                                                     Check check) {
    for (const Scenario& scenario : Scenarios()) {
        SCOPED_TRACE(scenario.name);
        // What a session that made the choice before the scenario shows.
        std::map<std::string, std::string> fresh;
        for (const auto& [name, page] : Open(scenario, after)) {
            fresh[name + " page"] = PageText(page);
            fresh[name + " copy"] = CopyOf(name, page);
        }
        const std::string chosen = ChosenName(change);

        // The reported session: the choice changed while the pages are open; each page is looked
        // at as it stands, before anything else is activated or repainted.
        const std::map<std::string, HWND> windows = Open(scenario, before);
        const std::string former = ChosenName(change);
        ASSERT_NE(former, chosen);
        std::map<std::string, std::size_t> named;
        for (const auto& [name, page] : windows)
            named[name] = NamedLines(PageText(page), former).size();
        ASSERT_GT(named.at("source indicators"), 0u);
        Choose(change);
        ASSERT_EQ(ChosenName(change), chosen);
        std::map<std::string, std::string> sourcePages;
        for (const char* name : {"source chemistry", "source indicators"})
            sourcePages[name] = Drawn(windows.at(name));
        for (const auto& [name, page] : windows) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(IsWindow(page));
            const std::string drawn = Drawn(page);
            EXPECT_EQ(NamedLines(drawn, former), std::vector<std::string>{}) << drawn;
            EXPECT_EQ(NamedLines(drawn, chosen).size(), named.at(name)) << drawn;
            EXPECT_EQ(drawn, PageText(page));
            const std::string copy = CopyOf(name, page);
            EXPECT_EQ(NamedLines(copy, former), std::vector<std::string>{}) << copy;
            // A target's dosage: the number drawn is the one copied.
            if (name.find("target indicators") != std::string::npos) {
                EXPECT_EQ(NumbersIn(Joined(NamedLines(drawn, chosen))),
                          NumbersIn(Joined(NamedLines(copy, chosen))))
                    << copy;
            }
            EXPECT_EQ(drawn, fresh.at(name + " page"));
            EXPECT_EQ(copy, fresh.at(name + " copy"));
            ExpectSourceAtItsOwnPoint(name, drawn, copy, sourcePages, chosen);
            if (check != nullptr)
                check(name, drawn, copy);
        }
        if (windows.count("blend chemistry") != 0)
            ExpectBlendEndsAreItsWaters(Drawn(windows.at("blend chemistry")), chosen);
    }
}

void ChangedChoicePagesTest::ExpectBlendEndsAreItsWaters(const std::string& blend,
                                                         const std::string& modelName) {
    const std::vector<std::string> cells = PointCells(RowOf(blend, modelName));
    ASSERT_EQ(cells.size(), 7u) << blend;
    for (const auto& [command, column] : {std::pair{kCmdWaterOne, 6}, std::pair{kCmdWaterTwo, 0}}) {
        ReopenWaterPages(window_, command);
        const std::string own = PageText(RoleWindow(PageRole::SourceIndicators));
        const double value = ValueAfter(own, modelName);
        ASSERT_FALSE(std::isnan(value)) << own;
        const bool flagged = cells[column].front() == '[';
        EXPECT_NEAR(CellValue(cells[column]), value, flagged ? 0.051 : 0.0051) << own << "\n"
                                                                               << blend;
    }
}

// KELTREAT 310 (orthophosphate and zinc), KELTREAT 520 (neither), mild steel and copper.
const Choice kPhosphateZincProduct{false, "SCALECOR.PRD"};
const Choice kDispersant{false, "DISPERSE.PRD"};
const Choice kMildSteel{true, "MILDSTL.MET"};
const Choice kCopper{true, "COPPER.MET"};

TEST_F(ChangedChoicePagesTest, AProductThatAddsNothingLeavesNoPhosphateOrZincOfTheFormerOne) {
    ExpectChangeShownAtOnce(
        {kPhosphateZincProduct}, kDispersant, {kDispersant},
        [](const std::string& page, const std::string& drawn, const std::string& copy) {
            if (!IsProfile(page) && page.rfind("blend", 0) != 0)
                return;
            // None of the waters holds phosphate or zinc, and the dispersant adds none: no point
            // holds any, or is saturated with a phosphate (the blend's COPY ALL from its own
            // table, after the pages of its two waters).
            const std::string from = page.rfind("blend", 0) == 0 ? "AT VARIOUS RATIOS" : "";
            const bool chemistry = page.find("chemistry") != std::string::npos;
            const std::vector<std::string> rows =
                chemistry
                    ? std::vector<std::string>{"Phosphate(as PO", "Zinc (as Zn)", "Zinc(as Zn)"}
                    : std::vector<std::string>{"Tricalcium phosphate", "Calcium phosphate",
                                               "Zinc phosphate", "Total Phosphate", "PO4  Total"};
            for (const std::string* text : {&drawn, &copy}) {
                int found = 0;
                for (const std::string& label : rows) {
                    const std::string row = RowOf(*text, label, text == &copy ? from : "");
                    if (row.empty())
                        continue;
                    ++found;
                    const std::vector<std::string> cells = PointCells(row);
                    ASSERT_EQ(cells.size(), 7u) << row;
                    for (const std::string& cell : cells)
                        EXPECT_EQ(CellValue(cell), 0.0) << row;
                }
                EXPECT_GE(found, 2) << *text;
            }
        });
}

TEST_F(ChangedChoicePagesTest, AProductThatAddsPhosphateAndZincIsInEveryWaterAtOnce) {
    ExpectChangeShownAtOnce({kDispersant}, kPhosphateZincProduct, {kPhosphateZincProduct});
}

TEST_F(ChangedChoicePagesTest, EveryOpenPageDrawsTheNewMetallurgyAsSoonAsItIsChosen) {
    ExpectChangeShownAtOnce({kPhosphateZincProduct, kMildSteel}, kCopper,
                            {kPhosphateZincProduct, kCopper});
}

} // namespace
