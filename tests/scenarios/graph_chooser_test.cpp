// CHOOSE GRAPHS as a user drives it: the list's lines, the line-to-kind table, groups, heading
// skips, the inactive pH-control lines, and the product line that opens the product dialog.
#include "scenarios/graph_chooser.h"

#include "engine/scenario_inputs.h"
#include "engine/units.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "products/product_selection.h"
#include "resources/dialog_choose_graphs.h"
#include "resources/dialog_select_product.h"
#include "state/graph_settings.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/selection_records.h"
#include "support/model_class.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

int Selected(HWND dialog) {
    return static_cast<int>(SendDlgItemMessageA(dialog, kChooseGraphsList, LB_GETCURSEL, 0, 0));
}

std::vector<std::int16_t> Slots() {
    return {GraphSlots[0], GraphSlots[1], GraphSlots[2], GraphSlots[3]};
}

class ChooserTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestingInstallDialogDriver();
        TestingResetDialogDriver();
        SetGraphStartValues();
        ChooserSelection = 0;
        ChooserLastIndex = 0;
        PhControlMode = 0;
        UnitSettings.acidChoice = 0;
        UnitSettings.alkaliChoice = 0;
        SlotFlags = {};
        AnyProductSelected = 0;
        ProductOne = ProductSlot{};
        OrientationDone = 1;
    }
    void TearDown() override {
        TestingResetDialogDriver();
        EXPECT_EQ(TestingDestroyAllWindows(), 0);
    }
    // Opens the chooser, selects line `line` as a click does and presses OK.
    static void Choose(int line) {
        TestingScriptNextDialog(kDialogChooseGraphs, [line](HWND d) {
            TestingSelectItem(d, kChooseGraphsList, line);
            TestingClickButton(d, IDOK);
        });
        ChooseGraphs(nullptr);
    }
};

TEST_F(ChooserTest, ListShowsSixtyLinesWithRunTimeLines) {
    SlotFlags.productOne = 1;
    SetFieldText(ProductOne.record.name, "KELTREAT 310");
    PhControlMode = 2;
    UnitSettings.alkaliChoice = 3;
    std::vector<std::string> shown;
    TestingScriptNextDialog(kDialogChooseGraphs, [&](HWND d) {
        EXPECT_EQ(SendDlgItemMessageA(d, kChooseGraphsList, LB_GETCOUNT, 0, 0), 60);
        for (int i : {0, 1, 24, 43, 50, 52, 53, 54, 55, 56, 58, 59})
            shown.push_back(TestingListItemShown(d, kChooseGraphsList, i));
        EXPECT_EQ(Selected(d), 1); // first opening: "  Calcite x Sat."
        TestingClickButton(d, IDCANCEL);
    });
    ChooseGraphs(nullptr);
    const std::vector<std::string> expected = {"SATURATION LEVEL",
                                               "  Calcite x Sat.",
                                               "  Calcite \u2193",
                                               "  Calcium Carbonate Group",
                                               "  D.I.C.",
                                               "  Acid pH Control Inactive",
                                               "  Caustic Soda",
                                               "INHIBITOR DOSAGE",
                                               " KELTREAT 310",
                                               "  Select Product 2",
                                               "  Select Metallurgy 1",
                                               "  Select Metallurgy 2"};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(Slots(), (std::vector<std::int16_t>{0, -1, -1, -1})); // Cancel: the previous choice
}

// Line 54 heads the product lines by product one's model class: a corrosion-rate product is a
// prediction; a dosage product (the sample KELTREAT 520 runs model 2 in its first raw material), a
// product of another class and no product at all keep the dosage heading.
TEST_F(ChooserTest, TheDosageHeadingFollowsProductOnesModelClass) {
    SetFieldText(ProductOne.record.name, "KELTREAT 520");
    SlotFlags.productOne = 1;
    const struct {
        std::int16_t selected;
        int modelClass;
        const char* heading;
    } cases[] = {
        {1, 0, "INHIBITOR DOSAGE"}, {1, 1, "INHIBITOR DOSAGE"}, {1, 2, "CORROSION RATE PREDICTION"},
        {1, 3, "INHIBITOR DOSAGE"}, {0, 2, "INHIBITOR DOSAGE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "selected " << c.selected << " class " << c.modelClass);
        AnyProductSelected = c.selected;
        SetModelClass(ProductOne.record, c.modelClass);
        std::string heading;
        TestingScriptNextDialog(kDialogChooseGraphs, [&](HWND d) {
            heading = TestingListItemShown(d, kChooseGraphsList, 54);
            TestingClickButton(d, IDCANCEL);
        });
        ChooseGraphs(nullptr);
        EXPECT_EQ(heading, c.heading);
    }
}

TEST_F(ChooserTest, EveryChoosableLineGivesItsKind) {
    // Line -> GraphKind, by the start-up code table and the fixed lines.
    const std::vector<std::pair<int, int>> table = {
        {1, 0},   {2, 1},   {3, 4},   {4, 5},   {5, 3},   {6, 39},  {7, 58},  {8, 54},  {9, 64},
        {10, 20}, {11, 2},  {12, 12}, {13, 40}, {14, 36}, {15, 37}, {16, 38}, {18, 10}, {19, 11},
        {20, 31}, {21, 18}, {22, 47}, {24, 21}, {25, 22}, {26, 23}, {27, 24}, {28, 25}, {29, 44},
        {30, 59}, {31, 55}, {32, 65}, {33, 26}, {34, 19}, {35, 46}, {36, 45}, {37, 41}, {38, 42},
        {39, 43}, {45, 49}, {46, 50}, {47, 51}, {48, 52}, {49, 53}, {50, 48}};
    for (const auto& [line, kind] : table) {
        SCOPED_TRACE(line);
        Choose(line);
        EXPECT_EQ(Slots(),
                  (std::vector<std::int16_t>{static_cast<std::int16_t>(kind), -1, -1, -1}));
        EXPECT_EQ(GraphChoice.Count, 1);
        EXPECT_EQ(ChooserSelection, line);
    }
}

TEST_F(ChooserTest, GroupsFillFourSlotsAndTheNextOpeningSelectsTheLastChoice) {
    Choose(42);
    EXPECT_EQ(Slots(), (std::vector<std::int16_t>{31, 18, 10, 11}));
    EXPECT_EQ(GraphChoice.Count, 4);
    EXPECT_EQ(OrientationDone, 0);
    Choose(41);
    EXPECT_EQ(Slots(), (std::vector<std::int16_t>{3, 4, 0, 2}));
    Choose(43);
    EXPECT_EQ(Slots(), (std::vector<std::int16_t>{11, 31, 0, 10}));
    TestingScriptNextDialog(kDialogChooseGraphs, [](HWND d) {
        EXPECT_EQ(Selected(d), 43);
        TestingSelectItem(d, kChooseGraphsList, 18);
        TestingClickButton(d, IDOK);
    });
    ChooseGraphs(nullptr);
    EXPECT_EQ(Slots(), (std::vector<std::int16_t>{10, -1, -1, -1}));
}

TEST_F(ChooserTest, HeadingsAreSkippedByTheDirectionOfApproach) {
    ChooserSelection = 20;
    TestingScriptNextDialog(kDialogChooseGraphs, [](HWND d) {
        // From line 20 (the last index) down to heading 23 without crossing a heading: the
        // last index still holds 20, so the selection moves down.
        TestingSelectItem(d, kChooseGraphsList, 23);
        EXPECT_EQ(Selected(d), 24);
        // Heading 17 from below: one line up.
        TestingSelectItem(d, kChooseGraphsList, 17);
        EXPECT_EQ(Selected(d), 16);
        // Heading 0 always moves down.
        TestingSelectItem(d, kChooseGraphsList, 0);
        EXPECT_EQ(Selected(d), 1);
        TestingClickButton(d, IDCANCEL);
    });
    ChooseGraphs(nullptr);
    EXPECT_EQ(ChooserSelection, 20);
}

TEST_F(ChooserTest, InactiveAcidAndAlkaliLinesMoveOnToTheProductLine) {
    TestingScriptNextDialog(kDialogChooseGraphs, [](HWND d) {
        TestingSelectItem(d, kChooseGraphsList, 52);
        TestingClickButton(d, IDOK); // acid inactive: on to the alkali line
        EXPECT_EQ(Selected(d), 53);
        TestingClickButton(d, IDOK); // alkali inactive: on to heading 54
        EXPECT_EQ(Selected(d), 54);
        TestingClickButton(d, IDOK); // a heading: on to line 55
        EXPECT_EQ(Selected(d), 55);
        TestingClickButton(d, IDCANCEL);
    });
    ChooseGraphs(nullptr);
    EXPECT_EQ(Slots(), (std::vector<std::int16_t>{0, -1, -1, -1}));

    PhControlMode = 3;
    Choose(52);
    EXPECT_EQ(Slots(), (std::vector<std::int16_t>{90, -1, -1, -1}));
    Choose(53);
    EXPECT_EQ(Slots(), (std::vector<std::int16_t>{91, -1, -1, -1}));
}

TEST_F(ChooserTest, SelectProductOneOpensTheProductDialogAndKeepsTheDosageKind) {
    bool productDialog = false;
    TestingScriptNextDialog(kDialogChooseGraphs, [&](HWND d) {
        TestingSelectItem(d, kChooseGraphsList, 55);
        TestingScriptNextDialog(kDialogSelectProduct, [&](HWND p) {
            productDialog = true;
            TestingClickButton(p, IDCANCEL);
        });
        TestingAnswerMessageBoxes({IDOK}); // no product files in this folder
        TestingClickButton(d, IDOK);
    });
    ChooseGraphs(nullptr);
    EXPECT_TRUE(productDialog);
    EXPECT_EQ(Slots(), (std::vector<std::int16_t>{89, -1, -1, -1}));
    EXPECT_EQ(ProductOneTarget, 0);
    EXPECT_EQ(SlotFlags.productOne, 0);
}

} // namespace
