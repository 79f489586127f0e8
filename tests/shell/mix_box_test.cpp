// The box of a blend, of a multi-source mix and of a blend grid comes over a window that shows
// what it is about, as a user meets it through the menus: two acid waters, of pH 0.5 and 0.6
// (Ca 10, Mg 20, Cl 250, SO4 120, no alkalinity typed; mg/L, 25 C), typed as water one and water
// two and as the mix's two sources (60 and 40 %). No pH from 1 to 14 holds the alkalinity of the
// two mixed: the pH of every blend between them and of their mix cannot be found, and the blend
// grid of % of water one against temperature has cells whose pH cannot be found.
// - WHAT-IF Blend says the blend's box once, over its pages. With its pages closed, MODELS > Select
//   Product One computes the blend anew and says nothing; WHAT-IF Blend then says the box once,
//   over its pages. With its pages open, the product choice says it once, over them; so it does
//   over the blend's 2D graph.
// - The same for the mix: MIX in the multi-mix input (which opens the sources' pages only) and the
//   product choice say nothing; WHAT-IF Mix says the box once, over the mixed water's pages.
// - The mixing-zone dialog's OK computes the blend anew: with the blend's pages open its box comes
//   once the dialog has closed, with none open never.
// - The blend grid's box comes once over the 3D graph its command opens, and not on a product
//   choice (which computes the grid anew) once the graph is closed.
#include "main_window_fixture.h"

#include "graphs/graph_2d_window.h"
#include "graphs/graph_3d_window.h"
#include "products/product_listing.h"
#include "resources/command_ids.h"
#include "resources/dialog_mixing_zone.h"
#include "resources/dialog_select_product.h"
#include "scenarios/mixing_zone_dialog.h"
#include "scenarios/mix_boxes.h"
#include "state/graph_settings.h"
#include "state/mix_records.h"
#include "state/page_registry.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "support/scenario_session.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

using namespace scenario;

namespace {

constexpr const char* kBlendHead =
    "The pH of the blend at 16.67 % Water One could not be found: no pH from 1 to 14 holds the "
    "alkalinity of the waters mixed. Its values read N/A, its pH included.\n";
constexpr const char* kMixHead =
    "The pH of the mixed water could not be found: no pH from 1 to 14 holds the alkalinity of the "
    "waters mixed. Its values read N/A, its pH included.";
// The grid's box names its cells.
constexpr const char* kGridCells = " cell(s) of the grid ";

// A box as the user met it: its text, and what was on the screen while it was up.
struct Said {
    std::string text;
    bool blendPages; // the blend's chemistry and indicators pages
    bool mixedPages; // the mixed water's chemistry and indicators pages
    bool graph;      // the 2D graph, drawing the blend
    bool grid;       // the 3D graph
    bool dialogOpen; // the mixing-zone dialog still up, taking the keys
};

bool Begins(const std::string& text, const char* head) {
    return text.rfind(head, 0) == 0;
}

class MixBox : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        CopySampleProducts();
        window_ = Start();
        UseTypedUnits();
        for (const auto& [command, water] :
             {std::pair{kCmdWaterOne, kAcidOne}, std::pair{kCmdWaterTwo, kAcidTwo}})
            EnterWater(window_, command, water);
        ASSERT_TRUE(EnteredWater(WaterSlot::WaterOne) && EnteredWater(WaterSlot::WaterTwo));
    }
    void TearDown() override {
        SlotFlags = {};
        AnyProductSelected = 0;
        MainWindowTest::TearDown();
    }

    // Runs a command; the boxes it says are answered and recorded, and more than `count` fail the
    // test unanswered, fewer fail it with the answers left over.
    std::vector<Said> Run(int command, int count) {
        said_.clear();
        for (int i = 0; i < count; ++i)
            TestingAnswerNextMessageBoxWith([this](const TestingMessageBox& box) {
                said_.push_back(
                    {box.text, Open(PageRole::BlendChemistry) && Open(PageRole::BlendIndicators),
                     Open(PageRole::MixedChemistry) && Open(PageRole::MixedIndicators),
                     Open2DGraph() != nullptr && ProfileKind == 3, Open3DGraph() != nullptr,
                     dialog_ != nullptr && IsWindow(dialog_) && IsWindowVisible(dialog_)});
                return IDOK;
            });
        SendMessageA(window_, WM_COMMAND, static_cast<WPARAM>(command), 0);
        TestingPumpUntilIdle();
        TestingResetDialogDriver(); // fails on an answer left over: a box that did not come
        return said_;
    }

    // MODELS > Select Product One with the listed file chosen and OK: the box that says it is
    // loaded, then `count` more.
    std::vector<Said> ChooseProductOne(const char* fileName, int count) {
        const auto entries = ListSelectionFiles(
            (std::filesystem::path(DataDirectory) / "INHIB").string(), SelectProducts);
        int index = -1;
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].fileName == fileName)
                index = static_cast<int>(i);
        EXPECT_GE(index, 0) << fileName;
        TestingScriptNextDialog(kDialogSelectProduct, [index](HWND dialog) {
            TestingSelectItem(dialog, kSelectProductList, index);
            TestingClickButton(dialog, IDOK);
        });
        std::vector<Said> said = Run(kCmdProductOne, 1 + count);
        EXPECT_EQ(SlotFlags.productOne, 1);
        if (said.empty())
            return said;
        EXPECT_NE(said[0].text.find("has been successfully loaded as the current product"),
                  std::string::npos)
            << said[0].text;
        said.erase(said.begin());
        return said;
    }

    static bool Open(int role) { return RoleWindow(role) != nullptr; }

    static void ClosePages(std::initializer_list<int> roles) {
        for (int role : roles)
            if (HWND page = RoleWindow(role))
                SendMessageA(page, WM_COMMAND, PageCommand::CmdClose, 0);
        TestingPumpUntilIdle();
    }

    static inline const TypedWater kAcidOne =
        Water("acid one", "Acid 1", "0.5", "10", "20", "0", "0", "250", "120", "0", "0", "25");
    static inline const TypedWater kAcidTwo =
        Water("acid two", "Acid 2", "0.6", "10", "20", "0", "0", "250", "120", "0", "0", "25");
    HWND window_ = nullptr;
    std::vector<Said> said_;
    HWND dialog_ = nullptr; // the mixing-zone dialog, once its script has run
};

// WHAT-IF Blend says the box over the pages; MODELS > Select Product One with the pages closed
// computes the blend anew for the product and says nothing; the pages opened again say the box
// once; the product chosen with them open says it once, over them.
TEST_F(MixBox, ABlendsBoxComesOverItsPagesNeverOnAProductChoiceWithNoneOpen) {
    std::vector<Said> said = Run(kCmdBlend, 1);
    ASSERT_EQ(said.size(), 1u);
    const std::string box = said[0].text;
    EXPECT_TRUE(Begins(box, kBlendHead)) << box;
    EXPECT_TRUE(said[0].blendPages);

    ClosePages({PageRole::BlendChemistry, PageRole::BlendIndicators});
    ASSERT_FALSE(Open(PageRole::BlendChemistry) || Open(PageRole::BlendIndicators));
    EXPECT_TRUE(ChooseProductOne("DISPERSE.PRD", 0).empty());
    // The blend was computed anew for the product, and its box kept with it.
    EXPECT_EQ(ComputedFlags.blendTable, 1);
    EXPECT_STREQ(BlendModelMemory.productName, ProductOne.record.name);
    EXPECT_EQ(MixBoxText(MixBoxOf::Blend), box);

    said = Run(kCmdBlend, 1);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].text, box);
    EXPECT_TRUE(said[0].blendPages);

    said = ChooseProductOne("SCALECOR.PRD", 1);
    EXPECT_STREQ(BlendModelMemory.productName, ProductOne.record.name);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].text, box);
    EXPECT_TRUE(said[0].blendPages);
}

// 2D Graph vs % opens the graph of the blend a product choice computed with no window open: the
// box comes once, over the graph; another product chosen with the graph alone open says it once,
// over the graph.
TEST_F(MixBox, ABlendsBoxComesOverItsGraph) {
    ASSERT_EQ(Run(kCmdBlend, 1).size(), 1u);
    const std::string box = MixBoxText(MixBoxOf::Blend);
    ClosePages({PageRole::BlendChemistry, PageRole::BlendIndicators});
    EXPECT_TRUE(ChooseProductOne("DISPERSE.PRD", 0).empty());

    GraphChoice = {0, 1, {0, -1, -1, -1}};
    GraphSlots[0] = 0;
    std::vector<Said> said = Run(kCmdBlend2DGraph, 1);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].text, box);
    EXPECT_TRUE(said[0].graph);
    EXPECT_FALSE(said[0].blendPages);

    said = ChooseProductOne("SCALECOR.PRD", 1);
    EXPECT_STREQ(BlendModelMemory.productName, ProductOne.record.name);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].text, box);
    EXPECT_TRUE(said[0].graph);
}

// MIX in the multi-mix input computes the mix and opens the sources' pages: no box; nor does the
// product choice that computes it anew. WHAT-IF Mix says it once, over the mixed water's pages,
// and the product chosen with them open says it once, over them.
TEST_F(MixBox, AMixsBoxComesOverTheMixedWatersPagesNeverOnAProductChoiceWithNoneOpen) {
    const std::size_t before = TestingMessageBoxesShown().size();
    EnterMix(window_, kAcidOne, kAcidTwo);
    EXPECT_NE(MixResultPresent, 0);
    const std::vector<TestingMessageBox>& shown = TestingMessageBoxesShown();
    ASSERT_EQ(shown.size(), before + 1) << shown.back().text; // ADD NEW's question alone
    const std::string box = MixBoxText(MixBoxOf::MultiMix);
    EXPECT_TRUE(Begins(box, kMixHead)) << box;
    EXPECT_FALSE(Open(PageRole::MixedChemistry) || Open(PageRole::MixedIndicators));

    EXPECT_TRUE(ChooseProductOne("DISPERSE.PRD", 0).empty());
    EXPECT_STREQ(MixModelMemory.productName, ProductOne.record.name);
    EXPECT_EQ(MixBoxText(MixBoxOf::MultiMix), box);

    std::vector<Said> said = Run(kCmdMix, 1);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].text, box);
    EXPECT_TRUE(said[0].mixedPages);

    said = ChooseProductOne("SCALECOR.PRD", 1);
    EXPECT_STREQ(MixModelMemory.productName, ProductOne.record.name);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].text, box);
    EXPECT_TRUE(said[0].mixedPages);
}

// The mixing-zone dialog's OK with a new percent range computes the current blend anew while the
// dialog is up: with the blend's pages open the box comes once it has closed, over them; with
// none open the same OK says nothing, and WHAT-IF Blend then says the box of the new range.
TEST_F(MixBox, TheMixingZoneDialogsBoxWaitsForItToCloseAndComesOnlyOverThePages) {
    ASSERT_EQ(Run(kCmdBlend, 1).size(), 1u);
    const int dialog = MixingZoneTemplateFor(GetSystemMetrics(SM_CXSCREEN));
    auto percentRange = [this, dialog](const char* high) {
        TestingScriptNextDialog(dialog, [this, high](HWND d) {
            dialog_ = d;
            TestingTypeText(d, MixingZoneId::HighPercent, high);
            TestingClickButton(d, IDOK);
        });
    };
    percentRange("90");
    std::vector<Said> said = Run(kCmdBlendParameters, 1);
    EXPECT_EQ(BlendSettings.HighPercent, 90.0f);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_TRUE(Begins(said[0].text, "The pH of the blend at 15.00 % Water One")) << said[0].text;
    EXPECT_FALSE(said[0].dialogOpen);
    EXPECT_TRUE(said[0].blendPages);

    ClosePages({PageRole::BlendChemistry, PageRole::BlendIndicators});
    percentRange("60");
    EXPECT_TRUE(Run(kCmdBlendParameters, 0).empty());
    EXPECT_EQ(BlendSettings.HighPercent, 60.0f);
    said = Run(kCmdBlend, 1);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_TRUE(Begins(said[0].text, "The pH of the blend at 10.00 % Water One")) << said[0].text;
    EXPECT_TRUE(said[0].blendPages);
}

// Blend 3D Temperature vs % computes the grid and opens the 3D graph: its box comes once, over
// the graph. With the graph closed, a product loaded into slot one computes the grid last
// requested anew and says nothing; the command then says the kept box over the graph.
TEST_F(MixBox, ABlendGridsBoxComesOverTheGraphNeverOnAProductChoiceWithTheGraphClosed) {
    GraphChoice = {0, 1, {0, -1, -1, -1}};
    GraphSlots[0] = 0;
    std::vector<Said> said = Run(kCmdBlend3DTemperaturePercent, 1);
    ASSERT_EQ(said.size(), 1u);
    const std::string box = said[0].text;
    EXPECT_NE(box.find(kGridCells), std::string::npos) << box;
    EXPECT_TRUE(said[0].grid);

    SendMessageA(Open3DGraph(), WM_COMMAND, PageCommand::CmdClose, 0);
    TestingPumpUntilIdle();
    ASSERT_EQ(Open3DGraph(), nullptr);
    EXPECT_TRUE(ChooseProductOne("DISPERSE.PRD", 0).empty());
    EXPECT_EQ(ComputedFlags.blendGrid[1], 1);
    EXPECT_EQ(MixBoxText(MixBoxOf::BlendGridPercentTemperature), box);

    said = Run(kCmdBlend3DTemperaturePercent, 1);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].text, box);
    EXPECT_TRUE(said[0].grid);
}

} // namespace
