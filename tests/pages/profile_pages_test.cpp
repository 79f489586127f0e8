// The four profile pages through the window driver: the pH and temperature profiles of a
// recalculated cooling water read back cell by cell, the feed and dosage rows with their status
// brackets and colours, the in-place alkalinity redraw, the recomputation and focus rules, and
// the column copy with its hit band.
#include "engine/dosing.h"
#include "engine/engine_inputs.h"
#include "engine/units.h"
#include "pages/page_fixture.h"
#include "pages/profile_pages.h"
#include "pages/result_page.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "products/product_selection.h"
#include "scenarios/profiles.h"
#include "scenarios/recalc_water.h"
#include "state/graph_settings.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "state/water_steps.h"
#include "ui/formatters.h"
#include "support/model_class.h"
#include "support/sample_water.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

using page_test::Cell;

std::string Fixed(const char* format, float v) {
    char text[64];
    std::snprintf(text, sizeof text, format, static_cast<double>(v));
    text[7] = '\0';
    return text;
}

// What the column copy handed to the analysis clipboard.
struct CopiedAnalysis {
    int calls = 0;
    float values[IonSlot::Count];
    float bicarbonate = 0; // EngineResults slot 27 at the copy
    std::string description;
    int result = 0;
};
CopiedAnalysis Copied;

int FakeCopyAnalysis() {
    ++Copied.calls;
    CopyAnalysisValues(Copied.values, WorkingAnalysis.values);
    Copied.description = WorkingSampleTexts.line[4];
    Copied.bicarbonate = EngineResults[27];
    return Copied.result;
}

class ProfilePagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        font_ = page_test::OpenMainWindow();
        TestingResetDialogDriver();
        TestingInstallDialogDriver();
        ResetUnitSettings();
        FillUnitFactorTable();
        SetScenarioStartValues(1);
        ClearProfileRecords();
        std::memset(StoredWaters, 0, sizeof StoredWaters);
        SlotFlags = {};
        AnyProductSelected = AnyMetalSelected = 0;
        ProductSelected = MetalSelected = 0;
        PhProductChanged = TempProductChanged = PhMetalChanged = TempMetalChanged = 0;
        GraphSlots[0] = -1;
        AlkalinityDisplayMode = 0;
        PhPredictionMethod = 0;
        PhControlMode = 3;
        UnitSettings.acidChoice = AcidKind::Sulfuric;
        UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
        UnitSettings.choices[UnitField::Temperature] = 1;
        ProfileRanges.Ph = {7.0f, 8.2f, 7.5f};
        ProfileRanges.Temperature = {10.0f, 70.0f, 35.0f};
        SystemSpec.ResidenceTime = 0;
        UnitSettings.balancing.anionBalanceIon = 1;
        FillTypicalCoolingWater(BaseAnalysis);
        CopyAnalysisValues(StoredWaters[0].analysis.values, BaseAnalysis);
        ActiveWaterSlot = WaterSlot::Source;
        RecalcWater(0, RecalcFull, nullptr);
        WorkingAnalysis.sampleNumber = 17;
        WorkingAnalysis.reportDate = 1000204;
        WorkingAnalysis.sampleDate = 1000201;
        WorkingAnalysis.sampleTime = 930;
        std::memset(&WorkingSampleTexts, 0, sizeof WorkingSampleTexts);
        std::strcpy(WorkingSampleTexts.line[4], "Weekly sample");
        for (PageHomePair& home : PageHome)
            home = {100, 40};
        Copied = CopiedAnalysis{};
        ProfileColumnCopyAnalysis = FakeCopyAnalysis;
    }
    void TearDown() override {
        ProfileColumnCopyAnalysis = nullptr;
        SlotFlags = {};
        AnyProductSelected = AnyMetalSelected = 0;
        TestingResetDialogDriver();
        page_test::CloseEverything(font_);
    }

    HWND Open(bool ph, bool chemistry) {
        HWND page = chemistry ? OpenProfileChemistryPage(ph) : OpenProfileIndicatorPage(ph);
        EXPECT_NE(page, nullptr);
        TestingPumpUntilIdle();
        return page;
    }

    HFONT font_ = nullptr;
};

// Every row label of the two chemistry profile pages fits the 20 cells before the first value
// column under every unit choice.
TEST_F(ProfilePagesTest, ChemistryLabelsFitTheirColumnUnderEveryUnitChoice) {
    for (bool ph : {true, false}) {
        SCOPED_TRACE(ph ? "pH profile" : "temperature profile");
        page_test::ExpectLabelsFitUnderEveryUnitChoice(Open(ph, true), {{4, 24}});
    }
}

// The chemistry pages carry the page commands in "&OPTIONS" beside the treatment, metallurgy and
// range popups; the indicator pages in "&OPTIONS" beside the range popup. Alt+O opens the page
// commands; Alt+C opens the range popup on its one item, and Return chooses it: the range dialog
// opens.
TEST_F(ProfilePagesTest, PageMenusHoldTheirPopupsAndTheirLettersOpenThem) {
    HWND chemistry = Open(true, true);
    EXPECT_EQ(TestingMenuText(chemistry),
              "&OPTIONS\n  &PRINT\n  P&RINT ALL WINDOWS\n  &DISPLAY ALKALINITY AS P and M\n"
              "  DISPLAY ALKALINITY AS &HCO3 and CO3\n  &COPY\n  COPY &ALL\n"
              "  COPY AS RICH TEXT\n  COPY ALL AS RICH TEXT\n  SAVE TO RICH TEXT FILE\n"
              "  SAVE ALL TO RICH TEXT\n  C&LOSE ALL PAGES\n  CL&OSE\n"
              "&NEW TREATMENT\n   C&hoose Product One\n   Choose Product &Two\n"
              "NEW &METALLURGY\n   C&hoose Metal One\n   Choose Metal &Two\n"
              "&CHANGE RANGE\n   Change Range\n");
    HWND indicators = Open(true, false);
    EXPECT_EQ(TestingMenuText(indicators),
              "&OPTIONS\n  &PRINT\n  P&RINT ALL WINDOWS\n  &COPY\n  COPY &ALL\n"
              "  COPY AS RICH TEXT\n  COPY ALL AS RICH TEXT\n  SAVE TO RICH TEXT FILE\n"
              "  SAVE ALL TO RICH TEXT\n  C&LOSE ALL PAGES\n  CL&OSE\n"
              "&CHANGE RANGE\n   Change Range\n");
    // Each popup of the bar has a letter of its own (N and M, no longer N twice).
    TestingAltKey(chemistry, 'N');
    EXPECT_EQ(TestingOpenMenuPopup(), "&NEW TREATMENT");
    EXPECT_EQ(TestingOpenMenuItem(), " C&hoose Product One");
    TestingCloseMenuPopups();
    TestingAltKey(chemistry, 'M');
    EXPECT_EQ(TestingOpenMenuPopup(), "NEW &METALLURGY");
    EXPECT_EQ(TestingOpenMenuItem(), " C&hoose Metal One");
    TestingCloseMenuPopups();
    for (HWND page : {chemistry, indicators}) {
        TestingAltKey(page, 'O');
        EXPECT_EQ(TestingOpenMenuPopup(), "&OPTIONS");
        EXPECT_EQ(TestingOpenMenuItem(), "&PRINT");
        TestingCloseMenuPopups();
    }
    TestingAltKey(chemistry, 'C');
    EXPECT_EQ(TestingOpenMenuPopup(), "&CHANGE RANGE");
    EXPECT_EQ(TestingOpenMenuItem(), " Change Range");
    bool opened = false;
    TestingScriptNextDialog(0, [&opened](HWND dialog) {
        opened = true;
        TestingClickButton(dialog, IDCANCEL);
    });
    TestingDesktopKey(chemistry, VK_RETURN);
    TestingPumpUntilIdle();
    EXPECT_TRUE(opened);
    EXPECT_EQ(TestingOpenMenuPopup(), "");
}

TEST_F(ProfilePagesTest, PhChemistryPageShowsTheSevenPointsWithFeedRowsByMode) {
    HWND page = Open(true, true);
    // The paint found the profile not computed and computed it first.
    EXPECT_EQ(ComputedFlags.phProfile, 1);
    const std::vector<std::string> lines = TestingWindowLines(page);
    EXPECT_EQ(Cell(lines, 1, 3, 10), "Sample ID:");
    EXPECT_EQ(Cell(lines, 1, 14, 5), "   17");
    EXPECT_EQ(Cell(lines, 1, 34, 10), "02-04-2000");
    EXPECT_EQ(Cell(lines, 1, 70, 4), "0930");
    EXPECT_EQ(Cell(lines, 3, 24, 8), "________");
    EXPECT_EQ(Cell(lines, 3, 51, 4), " pH ");
    const char* const ph[] = {"   7.00", "   7.20", "   7.40", "   7.60",
                              "   7.80", "   8.00", "   8.20"};
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(Cell(lines, 4, 24 + 8 * k, 7), ph[k]) << k;
    EXPECT_EQ(Cell(lines, 4, 2, 7), "CATIONS");
    EXPECT_EQ(Cell(lines, 5, 4, 14), "Calcium(as Ca)");
    const ProfileTableRecord& t = PhProfile;
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(Cell(lines, 5, 24 + 8 * k, 7), Fixed("%7.2f", t.waters[k][IonSlot::Calcium]));
        EXPECT_EQ(Cell(lines, 17, 24 + 8 * k, 7), Fixed("%7.1f", t.waters[k][IonSlot::Chloride]));
        EXPECT_EQ(Cell(lines, 33, 24 + 8 * k, 7), Fixed("%7.2f", t.results[k][35]));
    }
    EXPECT_EQ(Cell(lines, 20, 4, 14), "\"M\" Alkalinity");
    EXPECT_EQ(Cell(lines, 20, 24, 7), Fixed("%7.1f", t.results[0][28]));
    // Mode 3: acid then alkali.
    EXPECT_EQ(Cell(lines, 34, 4, 17), "98% Sulfuric Acid");
    EXPECT_EQ(Cell(lines, 34, 24, 7), Fixed("%7.2f", t.acidFeed[0]));
    EXPECT_EQ(Cell(lines, 35, 4, 12), "Caustic Soda");
    EXPECT_EQ(Cell(lines, 35, 72, 7), Fixed("%7.2f", t.alkaliFeed[6]));
    EXPECT_GT(t.alkaliFeed[6], 0.0f);

    // Mode 2 draws the alkali row alone on line 34; mode 0 no feed row.
    struct Case {
        std::int16_t mode;
        const char* line34;
    };
    for (const Case c : {Case{2, "Caustic Soda"}, Case{0, ""}, Case{1, "98% Sulfuric Acid"}}) {
        PhControlMode = c.mode;
        InvalidateRect(page, nullptr, TRUE);
        TestingPumpUntilIdle();
        const std::vector<std::string> now = TestingWindowLines(page);
        EXPECT_EQ(Cell(now, 34, 4, 30).substr(0, std::strlen(c.line34)), c.line34) << c.mode;
        if (c.mode == 0) {
            EXPECT_EQ(Cell(now, 34, 4, 1), "");
        }
    }
}

TEST_F(ProfilePagesTest, TemperaturePagesShowTheCelsiusHeadingAndTemperatures) {
    HWND chemistry = Open(false, true);
    HWND indicators = Open(false, false);
    EXPECT_EQ(ComputedFlags.tempProfile, 1);
    for (HWND page : {chemistry, indicators}) {
        const std::vector<std::string> lines = TestingWindowLines(page);
        EXPECT_EQ(Cell(lines, 3, 44, 18), " TEMPERATURE (\xF8"
                                          "C) ");
        for (int k = 0; k < 7; ++k)
            EXPECT_EQ(Cell(lines, 4, 24 + 8 * k, 7), Fixed("%7.2f", 10.0f + 10.0f * k)) << k;
    }
    const std::vector<std::string> lines = TestingWindowLines(chemistry);
    EXPECT_EQ(Cell(lines, 1, 2, 10), "Sample ID:");
    EXPECT_EQ(Cell(lines, 31, 24, 7), "   7.50"); // the evaluation pH in every column
    EXPECT_EQ(Cell(lines, 32, 4, 11), "Temperature");
    const std::vector<std::string> values = TestingWindowLines(indicators);
    EXPECT_EQ(Cell(values, 1, 14, 5), "   17");
    EXPECT_EQ(Cell(values, 4, 2, 16), "SATURATION LEVEL");
    EXPECT_EQ(Cell(values, 5, 24, 7), Fixed("%7.2f", TempProfile.results[0][0]));
    EXPECT_EQ(Cell(values, 61, 4, 16), "Ferric hydroxide");
    EXPECT_EQ(Cell(values, 61, 72, 7), Fixed("%7.2f", TempProfile.results[6][41]));
    EXPECT_EQ(Cell(values, 33, 24, 7).size(), 7u);
}

TEST_F(ProfilePagesTest, DosageAndRateRowsShowStatusBracketsInTheirColours) {
    std::strcpy(ProductOne.record.name, "SCALE INHIBITOR");
    SetModelClass(ProductOne.record, 1);
    std::strcpy(ProductTwo.record.name, "RATE PRODUCT");
    SetModelClass(ProductTwo.record, 2);
    std::strcpy(MetalOne.record.name, "MILD STEEL");
    SetModelClass(MetalOne.record, 3); // above 2: still a corrosion-rate heading
    SlotFlags.productOne = 1;
    SlotFlags.productTwo = 1;
    SlotFlags.metalOne = 1;
    CalcPhProfile(nullptr);
    ComputedFlags.phProfile = 1;
    // Statuses planted after the run: 0 plain, 1 and 3 purple, 2 dark red, 4 black brackets.
    for (int k = 0; k < 7; ++k) {
        PhProfile.productOneDose[k] = 2.5f + k;
        PhProfile.productOneStatus[k] = static_cast<std::int16_t>(k);
        PhProfile.productTwoDose[k] = 1.25f;
        PhProfile.productTwoStatus[k] = 0;
        PhProfile.metalOneRate[k] = 0.75f;
        PhProfile.metalOneStatus[k] = 0;
    }
    // The pH page recomputes only for a change of what it kept or a change flag.
    HWND page = Open(true, true);
    const std::vector<std::string> lines = TestingWindowLines(page);
    // Mode 3: feeds on 34 and 35; product one: blank 36, heading 37, row 38; product two, a
    // corrosion-rate model after a dosage model: blank 39, its heading 40, row 41; a blank line
    // after the products, then metal one: blank 43, heading 44, row 45.
    EXPECT_EQ(Cell(lines, 37, 2, 6), "DOSAGE");
    EXPECT_EQ(Cell(lines, 38, 4, 15), "SCALE INHIBITOR");
    EXPECT_EQ(Cell(lines, 38, 24, 7), "   2.50");
    char five[16];
    FormatValue5(five, 3.5f);
    EXPECT_EQ(Cell(lines, 38, 32, 7), std::string("[") + five + "]");
    EXPECT_EQ(Cell(lines, 40, 2, 25), "CORROSION RATE PREDICTION");
    EXPECT_EQ(Cell(lines, 41, 4, 12), "RATE PRODUCT");
    EXPECT_EQ(Cell(lines, 41, 72, 7), "   1.25");
    EXPECT_EQ(Cell(lines, 44, 2, 25), "CORROSION RATE PREDICTION");
    EXPECT_EQ(Cell(lines, 45, 4, 10), "MILD STEEL");
    EXPECT_EQ(Cell(lines, 45, 24, 7), "   0.75");

    const CellMetrics cell = ReadCellMetrics(page);
    auto hasColour = [&](int column, COLORREF colour) {
        for (int y = 38 * cell.height; y < 39 * cell.height; ++y)
            for (int x = column * cell.width; x < (column + 7) * cell.width; ++x)
                if (TestingWindowPixel(page, x, y) == colour)
                    return true;
        return false;
    };
    EXPECT_TRUE(hasColour(32, RGB(42, 0, 42)));  // status 1
    EXPECT_TRUE(hasColour(40, RGB(42, 0, 0)));   // status 2
    EXPECT_TRUE(hasColour(48, RGB(42, 0, 42)));  // status 3
    EXPECT_FALSE(hasColour(56, RGB(42, 0, 42))); // status 4: black
    EXPECT_FALSE(hasColour(56, RGB(42, 0, 0)));
    EXPECT_EQ(Cell(lines, 38, 56, 1), "[");
}

// The sample dispersant KELTREAT 520 runs model 2 in its first raw material and is a dosage
// product: the page and its COPY head its row as a dosage in mg/L, and the mild steel's as a
// corrosion rate, each row with the profile's values at its columns.
TEST_F(ProfilePagesTest, TheSampleDispersantIsHeadedAsADosageOnThePageAndInItsCopy) {
    ASSERT_TRUE(LoadProductFile(SampleProductPath("DISPERSE.PRD").c_str(), ProductOne).Ok());
    ASSERT_TRUE(LoadProductFile(SampleProductPath("MILDSTL.MET").c_str(), MetalOne).Ok());
    ASSERT_EQ(+ProductOne.record.components[0].modelKind, 2);
    WorkingProduct = ProductOne;
    WorkingMetal = MetalOne;
    SlotFlags.productOne = SlotFlags.metalOne = 1;
    AnyProductSelected = AnyMetalSelected = 1;
    SystemSpec.ResidenceTime = 24.0f; // the dispersant's dose grows with the residence time
    CalcPhProfile(nullptr);
    ComputedFlags.phProfile = 1;
    for (int k = 0; k < 7; ++k) {
        PhProfile.productOneStatus[k] = PhProfile.metalOneStatus[k] = 0;
        ASSERT_GT(PhProfile.metalOneRate[k], 0.0f) << k;
    }
    ASSERT_GT(PhProfile.productOneDose[6], 1.0f); // the calcite of the highest pH is treated
    HWND page = Open(true, true);
    const std::vector<std::string> lines = TestingWindowLines(page);
    EXPECT_EQ(Cell(lines, 37, 2, 6), "DOSAGE");
    EXPECT_EQ(Cell(lines, 38, 4, 12), "KELTREAT 520");
    EXPECT_EQ(Cell(lines, 41, 2, 25), "CORROSION RATE PREDICTION");
    EXPECT_EQ(Cell(lines, 42, 4, 10), "MILD STEEL");
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(Cell(lines, 38, 24 + 8 * k, 7), Fixed("%7.2f", PhProfile.productOneDose[k]));
        EXPECT_EQ(Cell(lines, 42, 24 + 8 * k, 7), Fixed("%7.2f", PhProfile.metalOneRate[k]));
    }

    SendMessageA(page, WM_COMMAND, PageCommand::CmdCopy, 0);
    std::vector<std::string> copied;
    std::istringstream text(TestingClipboardMimeData("text/plain"));
    for (std::string line; std::getline(text, line);)
        copied.push_back(line.substr(0, line.find_last_not_of("\r") + 1));
    auto after = [&](const std::string& heading) {
        const auto at = std::find(copied.begin(), copied.end(), heading);
        return at == copied.end() || at + 1 == copied.end() ? std::string() : *(at + 1);
    };
    const std::string dosage = after("DOSAGE (mg/L)");
    const std::string rate = after("CORROSION RATE (mpy)");
    ASSERT_EQ(dosage.substr(0, 14), "  KELTREAT 520");
    ASSERT_EQ(rate.substr(0, 12), "  MILD STEEL");
    auto value7 = [](float v) {
        char cell[16];
        FormatValue7(cell, v);
        return std::string(cell);
    };
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(dosage.substr(23 + 8 * k, 7), value7(PhProfile.productOneDose[k])) << k;
        EXPECT_EQ(rate.substr(23 + 8 * k, 7), value7(PhProfile.metalOneRate[k])) << k;
    }
}

TEST_F(ProfilePagesTest, AlkalinityCommandsRedrawOnlyLines19To21) {
    HWND page = Open(true, true);
    const std::vector<std::string> before = TestingWindowLines(page);
    EXPECT_EQ(Cell(before, 19, 4, 7), "Acidity");
    // Values planted in the table show only where the page redraws.
    PhProfile.waters[0][IonSlot::Calcium] = 999.0f;
    PhProfile.carbonicAcid[0] = 12.5f;
    PhProfile.bicarbonate[0] = 180.25f;
    PhProfile.carbonate[0] = 1.5f;
    SendMessageA(page, WM_COMMAND, 419, 0);
    const std::vector<std::string> after = TestingWindowLines(page);
    EXPECT_EQ(AlkalinityDisplayMode, 1);
    EXPECT_EQ(Cell(after, 19, 4, 13), "Dissolved CO2");
    EXPECT_EQ(Cell(after, 19, 24, 7), "   12.5");
    EXPECT_EQ(Cell(after, 20, 4, 11), "Bicarbonate");
    EXPECT_EQ(Cell(after, 20, 24, 7), "  180.2");
    EXPECT_EQ(Cell(after, 21, 24, 7), "    1.5");
    EXPECT_EQ(Cell(after, 5, 24, 7), Cell(before, 5, 24, 7)); // calcium not repainted
    ASSERT_EQ(after.size(), before.size());
    for (int line = 0; line < static_cast<int>(after.size()); ++line)
        if (line < 19 || line > 21) {
            EXPECT_EQ(after[line], before[line]) << line;
        }
    SendMessageA(page, WM_COMMAND, 418, 0);
    EXPECT_EQ(AlkalinityDisplayMode, 0);
    EXPECT_EQ(Cell(TestingWindowLines(page), 20, 4, 14), "\"M\" Alkalinity");
}

TEST_F(ProfilePagesTest, IndicatorPageRecomputesOnFocusAndAppliesTheNoDosageRule) {
    HWND page = Open(true, false);
    ASSERT_EQ(ComputedFlags.phProfile, 1);
    PhProfile.results[0][0] = -5.0f;
    // A product chosen elsewhere: the next focus computes the profile again.
    std::strcpy(WorkingProduct.record.name, "NEW PRODUCT");
    AnyProductSelected = 1;
    PhProductChanged = 1;
    SendMessageA(page, WM_SETFOCUS, 0, 0);
    EXPECT_EQ(PhProductChanged, 0);
    EXPECT_NE(PhProfile.results[0][0], -5.0f);
    // No product while the first graph slot asks for product one's dosage: the slot is cleared,
    // the box shown and the page closes.
    AnyProductSelected = 0;
    GraphSlots[0] = 89;
    TestingAnswerMessageBoxes({IDOK});
    SendMessageA(page, WM_SETFOCUS, 0, 0);
    EXPECT_EQ(GraphSlots[0], 0);
    EXPECT_EQ(GraphChoice.Count, 1);
    EXPECT_EQ(GraphChoice.Kinds[0], 0);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].text,
              "I'm sorry - No Product is selected.  No dosage profile can be displayed.");
    TestingPumpUntilIdle();
    EXPECT_FALSE(IsWindow(page));
    EXPECT_EQ(OpenPageRegistry[PageRole::PhIndicators].open, 0);
}

TEST_F(ProfilePagesTest, ThePhChemistryPageDoesNotReactToFocusButItsPaintRecomputesChanges) {
    HWND page = Open(true, true);
    PhProfile.results[0][35] = -7.0f;
    PhProductChanged = 0;
    SendMessageA(page, WM_SETFOCUS, 0, 0);
    EXPECT_EQ(PhProfile.results[0][35], -7.0f);
    // A product chosen elsewhere makes the next paint recompute.
    std::strcpy(WorkingProduct.record.name, "NEW PRODUCT");
    AnyProductSelected = 1;
    PhProductChanged = 1;
    InvalidateRect(page, nullptr, TRUE);
    TestingPumpUntilIdle();
    EXPECT_NE(PhProfile.results[0][35], -7.0f);
    EXPECT_EQ(PhProductChanged, 0);
    // A computed flag cleared elsewhere (the range dialog): the paint computes first.
    ComputedFlags.phProfile = 0;
    PhProfile.results[0][35] = -7.0f;
    InvalidateRect(page, nullptr, TRUE);
    TestingPumpUntilIdle();
    EXPECT_EQ(ComputedFlags.phProfile, 1);
    EXPECT_NE(PhProfile.results[0][35], -7.0f);
}

TEST_F(ProfilePagesTest, ColumnCopyPutsTheColumnsWaterOnTheClipboardWithinTheBand) {
    HWND page = Open(true, false);
    const CellMetrics c = ReadCellMetrics(page);
    const float working = WorkingAnalysis.values[IonSlot::Calcium];
    // Column 24 is the first character of point 0: point 0 (value cells 24 to 31).
    TestingAnswerMessageBoxes({IDOK});
    TestingClick(page, 24 * c.width + 1, 10 * c.height, true);
    ASSERT_EQ(Copied.calls, 1);
    EXPECT_EQ(Copied.values[IonSlot::Ph], 7.0f);
    EXPECT_EQ(Copied.values[IonSlot::Calcium], PhProfile.waters[0][IonSlot::Calcium]);
    EXPECT_EQ(Copied.description, "Analysis at pH 7.00");
    EXPECT_EQ(Copied.bicarbonate, PhProfile.results[0][27]);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].text, "pH 7.00 Analysis Copied");
    EXPECT_EQ(TestingMessageBoxesShown()[0].caption, "Analysis copied to the Windows clipboard");
    // The working analysis and its texts are back.
    EXPECT_EQ(WorkingAnalysis.values[IonSlot::Calcium], working);
    EXPECT_STREQ(WorkingSampleTexts.line[4], "Weekly sample");
    // The last pixel row of line 63 in the last column copies point 6.
    TestingAnswerMessageBoxes({IDOK});
    SendMessageA(page, WM_RBUTTONDOWN, 0, MAKELPARAM(79 * c.width, 64 * c.height - 1));
    ASSERT_EQ(Copied.calls, 2);
    EXPECT_EQ(Copied.values[IonSlot::Ph], 8.2f);
    // Line 4 on the pH page, column 23, and past column 79 copy nothing.
    TestingClick(page, 30 * c.width, 4 * c.height + 1, true);
    TestingClick(page, 23 * c.width, 10 * c.height, true);
    TestingClick(page, 80 * c.width + 1, 10 * c.height, true);
    EXPECT_EQ(Copied.calls, 2);
    // A copy that fails shows no confirmation.
    Copied.result = -1;
    TestingClick(page, 40 * c.width, 10 * c.height, true);
    EXPECT_EQ(Copied.calls, 3);
    EXPECT_EQ(TestingMessageBoxesShown().size(), 2u);
}

TEST_F(ProfilePagesTest, TemperatureColumnCopyTakesLine4AndNamesTheUnit) {
    HWND page = Open(false, false);
    const CellMetrics c = ReadCellMetrics(page);
    TestingAnswerMessageBoxes({IDOK});
    TestingClick(page, 33 * c.width, 4 * c.height + 1, true);
    ASSERT_EQ(Copied.calls, 1);
    EXPECT_EQ(Copied.values[IonSlot::Temperature], 20.0f);
    EXPECT_EQ(Copied.description, "Analysis at 20.00\xB0"
                                  "C");
    EXPECT_LE(Copied.description.size(), 21u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].text, "20.00(Deg C) Analysis Copied");
    // A chemistry page's band ends with the last feed row: the dosage area copies nothing.
    HWND chemistry = Open(false, true);
    const CellMetrics cc = ReadCellMetrics(chemistry);
    TestingClick(chemistry, 30 * cc.width, 36 * cc.height + 1, true);
    EXPECT_EQ(Copied.calls, 1);
    TestingAnswerMessageBoxes({IDOK});
    TestingClick(chemistry, 30 * cc.width, 36 * cc.height - 1, true);
    EXPECT_EQ(Copied.calls, 2);
}

TEST_F(ProfilePagesTest, TemperatureLangelierCellFollowsRuleAAsOnThePhPage) {
    CalcTempProfile(nullptr);
    ComputedFlags.tempProfile = 1;
    TempProfile.results[0][10] = -15.0f; // with carbonate: a failed saturation pH
    TempProfile.results[1][27] = 0.0f;   // no carbonate at all
    TempProfile.results[1][29] = 0.0f;
    HWND page = Open(false, false);
    const std::vector<std::string> lines = TestingWindowLines(page);
    EXPECT_EQ(Cell(lines, 24, 4, 20), "Langelier Saturation");
    EXPECT_EQ(Cell(lines, 24, 24, 7), "    N/A");
    EXPECT_EQ(Cell(lines, 24, 32, 7), "    N/A");
    EXPECT_EQ(Cell(lines, 24, 40, 7), Fixed("%7.1f", TempProfile.results[2][10]));
    EXPECT_EQ(Cell(lines, 25, 32, 7), "    N/A"); // Ryznar without carbonate
    EXPECT_EQ(Cell(lines, 25, 24, 7), Fixed("%7.1f", TempProfile.results[0][11]));
}

} // namespace
