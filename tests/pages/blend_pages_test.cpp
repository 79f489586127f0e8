// The two blend pages through the window driver: the blend of two recalculated waters read back
// cell by cell (percent lines, water-two line, chemistry rows, N/A cells), the feed rows by the
// blend's pH-control mode, the status brackets of the treatment rows, the alkalinity redraw in
// place, the column copy with its hit band, COPY of each page's own section, PRINT and PRINT ALL
// read back from their PDF, and the pH the warning box of a run names beside the page's.
#include "engine/dosing.h"
#include "engine/engine_inputs.h"
#include "engine/units.h"
#include "pages/blend_pages.h"
#include "pages/column_pages.h"
#include "pages/page_fixture.h"
#include "pages/result_page.h"
#include "platform/clipboard.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_print.h"
#include "printing/print_job.h"
#include "printing/report_frame.h"
#include "products/product_selection.h"
#include "scenarios/blend.h"
#include "scenarios/mix_boxes.h"
#include "scenarios/recalc_water.h"
#include "state/display_config.h"
#include "state/graph_window.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/report_water.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "state/water_steps.h"
#include "textreports/report_copy_save.h"
#include "ui/formatters.h"

#include "support/model_class.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using page_test::Cell;

std::string Fixed(const char* format, float v) {
    char text[64];
    std::snprintf(text, sizeof text, format, static_cast<double>(v));
    text[7] = '\0';
    return text;
}

struct CopiedAnalysis {
    int calls = 0;
    float values[IonSlot::Count];
    std::string description;
};
CopiedAnalysis Copied;

int FakeCopyAnalysis() {
    ++Copied.calls;
    CopyAnalysisValues(Copied.values, WorkingAnalysis.values);
    Copied.description = WorkingSampleTexts.line[4];
    return 0;
}

void Water(float* v, float ph, float alkalinity, float calcium) {
    std::memset(v, 0, sizeof(float) * IonSlot::Count);
    v[IonSlot::Ph] = ph;
    v[IonSlot::TotalAlkalinity] = v[IonSlot::MAlkalinity] = alkalinity;
    v[IonSlot::Chloride] = 250.0f;
    v[IonSlot::Sulfate] = 120.0f;
    v[IonSlot::Calcium] = calcium;
    v[IonSlot::Magnesium] = 20.0f;
    v[IonSlot::Temperature] = 25.0f;
}

class BlendPagesTest : public ::testing::Test {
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
        AlkalinityDisplayMode = 0;
        PhPredictionMethod = 0;
        PhControlMode = 0;
        UnitSettings.acidChoice = AcidKind::Sulfuric;
        UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
        UnitSettings.choices[UnitField::Temperature] = 1;
        UnitSettings.balancing.anionBalanceIon = 1;
        SystemSpec.ResidenceTime = 0;
        float a[IonSlot::Count], b[IonSlot::Count];
        Water(a, 7.8f, 150.0f, 80.0f);
        Water(b, 8.3f, 50.0f, 30.0f);
        CopyAnalysisValues(StoredWaters[1].analysis.values, a);
        CopyAnalysisValues(StoredWaters[2].analysis.values, b);
        RecalcStoredWater(nullptr, 1);
        RecalcStoredWater(nullptr, 2);
        StoredWaters[1].entered = StoredWaters[2].entered = 1;
        CalcBlend(nullptr);
        EXPECT_EQ(AlkalinityDisplayMode, 1); // the blend shows its species
        WorkingAnalysis.sampleNumber = 17;
        WorkingAnalysis.reportDate = 1000204;
        WorkingAnalysis.sampleDate = 1000201;
        WorkingAnalysis.sampleTime = 5;
        std::memset(&WorkingSampleTexts, 0, sizeof WorkingSampleTexts);
        std::strcpy(WorkingSampleTexts.line[4], "Weekly sample");
        for (PageHomePair& home : PageHome)
            home = {100, 40};
        Copied = CopiedAnalysis{};
        BlendColumnCopyAnalysis = FakeCopyAnalysis;
    }
    void TearDown() override {
        BlendColumnCopyAnalysis = nullptr;
        SlotFlags = {};
        TestingResetDialogDriver();
        page_test::CloseEverything(font_);
    }

    HWND Open(bool chemistry) {
        HWND page = chemistry ? OpenBlendChemistryPage() : OpenBlendIndicatorPage();
        EXPECT_NE(page, nullptr);
        TestingPumpUntilIdle();
        return page;
    }

    // The chemistry page's line n in the driver's cells: its line step is the character height
    // plus a twelfth plus both leadings.
    int ChemistryLine(HWND page, int n) {
        HDC dc = GetDC(page);
        HGDIOBJ old = SelectObject(dc, ScreenFont);
        TEXTMETRICA tm{};
        GetTextMetricsA(dc, &tm);
        SelectObject(dc, old);
        ReleaseDC(page, dc);
        const int step =
            tm.tmHeight + tm.tmHeight / 12 + tm.tmInternalLeading + tm.tmExternalLeading;
        const int cell = tm.tmHeight + tm.tmExternalLeading;
        return (n * step + cell / 2) / cell;
    }
    int ChemistryY(HWND page, int n) {
        HDC dc = GetDC(page);
        HGDIOBJ old = SelectObject(dc, ScreenFont);
        TEXTMETRICA tm{};
        GetTextMetricsA(dc, &tm);
        SelectObject(dc, old);
        ReleaseDC(page, dc);
        return n * (tm.tmHeight + tm.tmHeight / 12 + tm.tmInternalLeading + tm.tmExternalLeading);
    }

    HFONT font_ = nullptr;
};

// Every row label of the blend's chemistry page fits the 20 cells before the first value column
// under every unit choice: a label too long for them lost its end under the first value.
TEST_F(BlendPagesTest, ChemistryLabelsFitTheirColumnUnderEveryUnitChoice) {
    HWND page = Open(true);
    page_test::ExpectLabelsFitUnderEveryUnitChoice(page, {{4, 24}});
    // The pyrophosphate row by its unit choice: a label too long drops the "as " of its basis. (A
    // subscript is drawn in the script font, which the cell reader shows as a blank.)
    struct Case {
        int choice;
        const char* label;
    } cases[] = {
        {0, "Pyrophosphate(PO )"},  {1, "Pyrophosphate(CaCO )"}, {2, "Pyrophosphate(P2O5)"},
        {3, "Pyrophosphate(as P)"}, {6, "Pyrophosphate(epm)"},
    };
    for (const Case& c : cases) {
        UnitSettings.choices[UnitField::Pyrophosphate] = static_cast<std::int16_t>(c.choice);
        InvalidateRect(page, nullptr, TRUE);
        TestingPumpUntilIdle();
        const std::vector<std::string> lines = TestingWindowLines(page);
        const std::string row = Cell(lines, ChemistryLine(page, 26), 0, 32);
        EXPECT_EQ(Cell(lines, ChemistryLine(page, 26), 4, 20),
                  std::string(c.label) + std::string(20 - std::strlen(c.label), ' '))
            << c.choice << ": " << row;
    }
}

TEST_F(BlendPagesTest, IndicatorPageShowsPercentLinesRowsAndNotApplicableCells) {
    BlendProfile.results[2][27] = 0.0f; // point 2 without carbonate
    BlendProfile.results[2][29] = 0.0f;
    HWND page = Open(false);
    const std::vector<std::string> lines = TestingWindowLines(page);
    EXPECT_EQ(Cell(lines, 1, 2, 10), "Sample ID:");
    EXPECT_EQ(Cell(lines, 1, 13, 5), "   17");
    EXPECT_EQ(Cell(lines, 1, 38, 10), "02-04-2000");
    EXPECT_EQ(Cell(lines, 1, 72, 4), "0005");
    EXPECT_EQ(Cell(lines, 3, 38, 14), " % WATER ONE -");
    EXPECT_EQ(Cell(lines, 3, 52, 14), "- % WATER TWO ");
    const char* const one[] = {"   0.00", "  16.67", "  33.33", "  50.00",
                               "  66.67", "  83.33", " 100.00"};
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(Cell(lines, 4, 24 + 8 * k, 7), one[k]) << k;
        EXPECT_EQ(Cell(lines, 5, 24 + 8 * k, 7), one[6 - k]) << k;
        EXPECT_EQ(Cell(lines, 6, 24 + 8 * k, 7), Fixed("%7.2f", BlendProfile.results[k][0]));
        EXPECT_EQ(Cell(lines, 64, 24 + 8 * k, 7), Fixed("%7.2f", BlendProfile.results[k][43]));
    }
    EXPECT_EQ(Cell(lines, 5, 2, 16), "SATURATION LEVEL");
    EXPECT_EQ(Cell(lines, 25, 4, 20), "Langelier Saturation");
    EXPECT_EQ(Cell(lines, 25, 40, 7), "    N/A");
    EXPECT_EQ(Cell(lines, 32, 40, 7), "    N/A"); // D.I.C.
    EXPECT_EQ(Cell(lines, 25, 32, 7), Fixed("%7.1f", BlendProfile.results[1][10]));
    EXPECT_EQ(Cell(lines, 40, 40, 7), Fixed("%7.1f", BlendProfile.results[2][6])); // still shown
    EXPECT_EQ(Cell(lines, 64, 4, 17), "Strengite (FePO4)");
}

TEST_F(BlendPagesTest, TheWaterTwoLineIsOneHundredLessThePercentOfWaterOne) {
    BlendSettings.LowPercent = 20;
    BlendSettings.HighPercent = 60;
    ComputedFlags.blendTable = 0;
    CalcBlend(nullptr);
    HWND page = Open(false);
    const std::vector<std::string> lines = TestingWindowLines(page);
    for (int k = 0; k < 7; ++k) {
        const float p = 20.0f + 40.0f * k / 6;
        EXPECT_EQ(Cell(lines, 4, 24 + 8 * k, 7), Fixed("%7.2f", p)) << k;
        EXPECT_EQ(Cell(lines, 5, 24 + 8 * k, 7), Fixed("%7.2f", 100.0f - p)) << k;
    }
}

TEST_F(BlendPagesTest, ChemistryPageShowsRowsFeedsByModeAndTreatmentStatuses) {
    BlendSettings.PhControlMode = 3;
    UnitSettings.acidChoice = AcidKind::Nitric;
    UnitSettings.alkaliChoice = AlkaliKind::Limestone;
    UnitSettings.choices[UnitField::Manganese] = 0;
    for (int k = 0; k < 7; ++k) {
        BlendProfile.waters[k][IonSlot::Manganese] = 1.5f + k;
        BlendProfile.waters[k][IonSlot::Zinc] = 0.25f * k;
        BlendProfile.acidFeed[k] = 10.0f + k;
        BlendProfile.alkaliFeed[k] = 2.0f * k;
    }
    std::strcpy(ProductOne.record.name, "SCALE INHIBITOR");
    SetModelClass(ProductOne.record, 1);
    SlotFlags.productOne = 1;
    for (int k = 0; k < 7; ++k) {
        BlendProfile.productOneDose[k] = 2.5f + k;
        BlendProfile.productOneStatus[k] = static_cast<std::int16_t>(k == 2 ? 2 : 0);
    }
    AlkalinityDisplayMode = 0;
    HWND page = Open(true);
    const std::vector<std::string> lines = TestingWindowLines(page);
    auto at = [&](int n, int column, int width) {
        return Cell(lines, ChemistryLine(page, n), column, width);
    };
    EXPECT_EQ(at(4, 24, 7), "   0.00");
    EXPECT_EQ(at(5, 2, 7), "CATIONS");
    EXPECT_EQ(at(6, 4, 14), "Calcium(as Ca)");
    EXPECT_EQ(at(11, 4, 16), "Manganese(as Mn)");
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(at(6, 24 + 8 * k, 7), Fixed("%7.2f", BlendProfile.waters[k][IonSlot::Calcium]));
        EXPECT_EQ(at(11, 24 + 8 * k, 7), Fixed("%7.1f", 1.5f + k));
        EXPECT_EQ(at(14, 24 + 8 * k, 7), Fixed("%7.1f", 0.25f * k));
        EXPECT_EQ(at(18, 24 + 8 * k, 7), Fixed("%7.1f", BlendProfile.waters[k][IonSlot::Chloride]));
        EXPECT_EQ(at(32, 24 + 8 * k, 7), Fixed("%7.2f", BlendProfile.waters[k][IonSlot::Ph]));
    }
    // Mode 0 of the alkalinity rows: acidity (the blend's, as CaCO3) and M and P alkalinity.
    EXPECT_EQ(at(20, 4, 7), "Acidity");
    EXPECT_EQ(at(20, 24, 7), Fixed("%7.1f", BlendProfile.acidity[0]));
    EXPECT_EQ(at(21, 4, 14), "\"M\" Alkalinity");
    // Mode 3: the acid row then the alkali row; nitric acid and limestone read "None Selected".
    EXPECT_EQ(at(36, 4, 13), "None Selected");
    EXPECT_EQ(at(36, 72, 7), Fixed("%7.2f", 16.0f));
    EXPECT_EQ(at(37, 4, 13), "None Selected");
    EXPECT_EQ(at(37, 32, 7), Fixed("%7.2f", 2.0f));
    EXPECT_EQ(at(38, 2, 6), "DOSAGE");
    EXPECT_EQ(at(39, 4, 15), "SCALE INHIBITOR");
    EXPECT_EQ(at(39, 24, 7), Fixed("%7.2f", 2.5f));
    EXPECT_EQ(at(39, 40, 1), "[");
    // Mode 0: no feed row, the heading on line 36.
    BlendSettings.PhControlMode = 0;
    InvalidateRect(page, nullptr, TRUE);
    TestingPumpUntilIdle();
    const std::vector<std::string> now = TestingWindowLines(page);
    EXPECT_EQ(Cell(now, ChemistryLine(page, 36), 2, 6), "DOSAGE");
}

// A blend of two waters at pH 0.5 and 0.6, whose pH is not found between its ends (no pH from 1
// to 14 holds their alkalinity): the page reads N/A at those points, their pH included, and the box
// says why, also under a pH control, which doses nothing from a pH that was not found. The ends are
// the waters themselves: water one shown at 0.50, or dosed to pH 12.5 and shown at 12.50.
TEST_F(BlendPagesTest, TheWarningBoxSaysWhyThePagesPhReadsNotAvailable) {
    float a[IonSlot::Count], b[IonSlot::Count];
    Water(a, 0.5f, 0.0f, 10.0f);
    Water(b, 0.6f, 0.0f, 10.0f);
    CopyAnalysisValues(StoredWaters[1].analysis.values, a);
    CopyAnalysisValues(StoredWaters[2].analysis.values, b);
    RecalcStoredWater(nullptr, 1);
    RecalcStoredWater(nullptr, 2);
    struct Case {
        const char* name;
        int mode;
        float target;
        const char* end;  // the pH cell of the 100 % point
        const char* said; // how the box's sentence of the 50 % point ends
    };
    const Case cases[] = {
        {"without pH control", 0, 0.0f, "   0.50", ".\n"},
        {"dosed to pH 12.5", 3, 12.5f, "  12.50", ", and nothing is fed.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlendSettings.LowPercent = 0;
        BlendSettings.HighPercent = 100;
        BlendSettings.PhControlMode = PhControlMode = c.mode;
        BlendSettings.PhTarget = c.target;
        ComputedFlags.blendTable = 0;
        ASSERT_EQ(CalcBlend(nullptr), 0);
        HWND page = Open(true);
        const std::vector<std::string> lines = TestingWindowLines(page);
        EXPECT_EQ(Cell(lines, ChemistryLine(page, 32), 24 + 8 * 3, 7), "    N/A");
        EXPECT_EQ(Cell(lines, ChemistryLine(page, 32), 24 + 8 * 6, 7), c.end);
        DestroyWindow(page);
        TestingPumpUntilIdle();
        // No window showed the blend as it was computed: the box is kept for the one that opens.
        const std::string text = MixBoxText(MixBoxOf::Blend);
        const std::string said = std::string("The pH of the blend at 50.00 % Water One could not "
                                             "be found: no pH from 1 to 14 holds the alkalinity "
                                             "of the waters mixed. Its values read N/A, its pH "
                                             "included") +
                                 c.said;
        EXPECT_NE(text.find(said), std::string::npos) << text;
        EXPECT_EQ(BlendProfile.acidFeed[3] + BlendProfile.alkaliFeed[3], 0.0f);
    }
}

// The feed row labels by choice: nitric acid, limestone and no choice read "None Selected".
TEST(ColumnFeedNames, AcidAndAlkaliByChoice) {
    const std::pair<int, const char*> acids[] = {{-1, "None Selected"},    {0, "Sulfuric Acid"},
                                                 {1, "Hydrochloric Acid"}, {2, "Carbon Dioxide"},
                                                 {3, "None Selected"},     {4, "None Selected"}};
    for (const auto& [choice, name] : acids)
        EXPECT_STREQ(ColumnAcidName(choice), name) << choice;
    const std::pair<int, const char*> alkalis[] = {{-1, "None Selected"}, {0, "Lime"},
                                                   {1, "Soda Ash"},       {2, "Sodium Bicarbonate"},
                                                   {3, "Caustic Soda"},   {4, "Caustic Potash"},
                                                   {5, "None Selected"},  {6, "None Selected"}};
    for (const auto& [choice, name] : alkalis)
        EXPECT_STREQ(ColumnAlkaliName(choice), name) << choice;
}

// A paint shows the blend table as it stands, stale or not: the pages never compute the blend.
TEST_F(BlendPagesTest, PaintingShowsTheTableAsItStandsAndComputesNothing) {
    for (std::int16_t flag : {0, 1}) {
        SCOPED_TRACE(flag);
        for (bool chemistry : {true, false}) {
            HWND page = Open(chemistry);
            ComputedFlags.blendTable = flag; // without a product a call would compute again
            BlendProfile.waters[3][IonSlot::Calcium] = 777.25f;
            BlendProfile.results[3][0] = 55.5f;
            InvalidateRect(page, nullptr, TRUE);
            TestingPumpUntilIdle();
            const std::vector<std::string> lines = TestingWindowLines(page);
            if (chemistry)
                EXPECT_EQ(Cell(lines, ChemistryLine(page, 6), 48, 7), " 777.25");
            else
                EXPECT_EQ(Cell(lines, 6, 48, 7), "  55.50");
            EXPECT_EQ(BlendProfile.waters[3][IonSlot::Calcium], 777.25f);
            EXPECT_EQ(BlendProfile.results[3][0], 55.5f);
            EXPECT_EQ(ComputedFlags.blendTable, flag);
            DestroyWindow(page);
            TestingPumpUntilIdle();
        }
    }
}

TEST_F(BlendPagesTest, AlkalinityCommandsRedrawTheRowsInPlace) {
    AlkalinityDisplayMode = 0;
    HWND page = Open(true);
    EXPECT_EQ(Cell(TestingWindowLines(page), ChemistryLine(page, 20), 4, 7), "Acidity");
    SendMessageA(page, WM_COMMAND, PageCommand::CmdAlkAsHco3Co3, 0);
    std::vector<std::string> lines = TestingWindowLines(page);
    const int l = ChemistryLine(page, 20);
    EXPECT_EQ(AlkalinityDisplayMode, 1);
    EXPECT_EQ(Cell(lines, l, 4, 12), "Dissolved CO");
    EXPECT_EQ(Cell(lines, l, 24, 7), Fixed("%7.1f", BlendProfile.carbonicAcid[0]));
    EXPECT_EQ(Cell(lines, ChemistryLine(page, 21), 4, 11), "Bicarbonate");
    EXPECT_EQ(Cell(lines, ChemistryLine(page, 21), 24, 7),
              Fixed("%7.1f", BlendProfile.waters[0][IonSlot::MAlkalinity]));
    SendMessageA(page, WM_COMMAND, PageCommand::CmdAlkAsPM, 0);
    lines = TestingWindowLines(page);
    EXPECT_EQ(Cell(lines, l, 4, 7), "Acidity");
    EXPECT_EQ(Cell(lines, ChemistryLine(page, 22), 4, 14), "\"P\" Alkalinity");
}

TEST_F(BlendPagesTest, RightClicksCopyTheColumnsWaterAndLeaveTheWorkingAnalysis) {
    HWND page = Open(false);
    const CellMetrics c = ReadCellMetrics(page);
    const float working = WorkingAnalysis.values[IonSlot::Calcium];
    // Column 24, the first character of point 0, answers nothing; 25 copies point 0.
    TestingClick(page, 24 * c.width + 1, 10 * c.height, true);
    EXPECT_EQ(Copied.calls, 0);
    TestingAnswerMessageBoxes({IDOK, IDOK});
    TestingClick(page, 25 * c.width + 1, 10 * c.height, true);
    ASSERT_EQ(Copied.calls, 1);
    EXPECT_EQ(Copied.values[IonSlot::Calcium], BlendProfile.waters[0][IonSlot::Calcium]);
    EXPECT_EQ(Copied.description, "Analysis at 0.00 %");
    TestingClick(page, 49 * c.width + 1, 10 * c.height, true);
    ASSERT_EQ(Copied.calls, 2);
    EXPECT_EQ(Copied.values[IonSlot::Calcium], BlendProfile.waters[3][IonSlot::Calcium]);
    EXPECT_EQ(Copied.description, "Analysis at 50.00 %");
    ASSERT_EQ(TestingMessageBoxesShown().size(), 2u);
    EXPECT_EQ(TestingMessageBoxesShown()[1].text, "Analysis at 50.00% Copied");
    EXPECT_EQ(TestingMessageBoxesShown()[1].caption, "Analysis copied to the Windows clipboard");
    EXPECT_EQ(WorkingAnalysis.values[IonSlot::Calcium], working);
    EXPECT_STREQ(WorkingSampleTexts.line[4], "Weekly sample");
    // Column 33 is point 1; above the band nothing.
    TestingAnswerMessageBoxes({IDOK});
    TestingClick(page, 33 * c.width + 1, 10 * c.height, true);
    EXPECT_EQ(Copied.values[IonSlot::Calcium], BlendProfile.waters[1][IonSlot::Calcium]);
    TestingClick(page, 33 * c.width + 1, 4 * c.height, true);
    EXPECT_EQ(Copied.calls, 3);
}

// COPY copies the page's own section of the blend's COPY ALL text and not the other page's; with
// the blend not current there is nothing to copy, the clipboard keeps what it held and the user is
// told.
TEST_F(BlendPagesTest, CopyCopiesThePagesOwnSection) {
    for (bool chemistry : {true, false}) {
        SCOPED_TRACE(chemistry);
        HWND page = Open(chemistry);
        TestingSetClipboardFromOtherProgram("text/plain", "held before");
        SendMessageA(page, WM_COMMAND, PageCommand::CmdCopy, 0);
        const std::string copied = TestingClipboardMimeData("text/plain");
        const std::string own = chemistry ? "MIXED WATER CHEMISTRY AT VARIOUS RATIOS"
                                          : "DEPOSITION POTENTIAL INDICATORS AT VARIOUS RATIOS";
        const std::string other = chemistry ? "DEPOSITION POTENTIAL INDICATORS AT VARIOUS RATIOS"
                                            : "MIXED WATER CHEMISTRY AT VARIOUS RATIOS";
        EXPECT_NE(copied.find(own), std::string::npos);
        EXPECT_EQ(copied.find(other), std::string::npos);
        EXPECT_EQ(copied.find("WATER ONE CHEMISTRY INPUT"), std::string::npos);
        EXPECT_TRUE(TestingMessageBoxesShown().empty());
    }
    ComputedFlags.blendTable = 0;
    HWND page = Open(true);
    TestingSetClipboardFromOtherProgram("text/plain", "held before");
    TestingAnswerMessageBoxes({IDOK});
    SendMessageA(page, WM_COMMAND, PageCommand::CmdCopy, 0);
    EXPECT_EQ(TestingClipboardMimeData("text/plain"), "held before");
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].text, kNothingToCopyText);
}

} // namespace

namespace {

TEST_F(BlendPagesTest, CopyAllHoldsBothWatersAndTheBlend) {
    HWND page = Open(false);
    SendMessageA(page, WM_COMMAND, PageCommand::CmdCopyAll, 0);
    const std::string text = TestingClipboardMimeData("text/plain");
    const std::size_t one = text.find("WATER ONE CHEMISTRY INPUT");
    const std::size_t two = text.find("WATER TWO CHEMISTRY INPUT");
    const std::size_t blend = text.rfind("% WATER ONE");
    ASSERT_NE(one, std::string::npos);
    ASSERT_NE(two, std::string::npos);
    ASSERT_NE(blend, std::string::npos);
    EXPECT_LT(one, two);
    EXPECT_LT(two, blend);
    EXPECT_LT(two, text.rfind("Calcite"));
    EXPECT_EQ(ReportWater, 0); // as it was
}

} // namespace

namespace {

// PRINT and PRINT ALL of the blend pages, printed into a PDF file.
class BlendPagesPrintTest : public BlendPagesTest {
protected:
    void SetUp() override {
        BlendPagesTest::SetUp();
        pdf_ = (std::filesystem::temp_directory_path() /
                ("keldor-blend-pages-" + std::to_string(::getpid()) + ".pdf"))
                   .string();
        TestingResetPrintDriver();
        TestingDirectPrintingTo(pdf_);
        std::memset(DisplayConfig.IndicatorPrintFlags, 0, sizeof DisplayConfig.IndicatorPrintFlags);
        std::memset(DisplayConfig.ChemistryPrintFlags, 0, sizeof DisplayConfig.ChemistryPrintFlags);
        std::strcpy(StoredWaters[1].texts.line[0], "River intake");
        std::strcpy(StoredWaters[2].texts.line[0], "Well 7");
    }
    void TearDown() override {
        TestingResetPrintDriver();
        std::filesystem::remove(pdf_);
        OperatingRangeFlag = 0;
        BlendPagesTest::TearDown();
    }
    // After a print command the page is usable again and the print state is back at rest.
    void ExpectAtRest(HWND page) {
        EXPECT_TRUE(IsWindowEnabled(page));
        EXPECT_EQ(PrintJobMode, 0);
        EXPECT_EQ(PrintJobState.abort, 0);
        EXPECT_FALSE(TestingPrintJobOpen());
    }
    std::string pdf_;
};

using Printed = std::vector<TestingPrintedText>;

bool Has(const Printed& page, const std::string& text) {
    for (const TestingPrintedText& t : page)
        if (t.text == text)
            return true;
    return false;
}

// The texts right of a label on its line, left to right.
std::vector<std::string> RightOf(const Printed& page, const std::string& label) {
    const TestingPrintedText* at = nullptr;
    for (const TestingPrintedText& t : page)
        if (t.text == label && at == nullptr)
            at = &t;
    std::vector<const TestingPrintedText*> row;
    if (at != nullptr)
        for (const TestingPrintedText& t : page)
            if (t.y == at->y && t.x > at->x)
                row.push_back(&t);
    std::sort(row.begin(), row.end(), [](auto a, auto b) { return a->x < b->x; });
    std::vector<std::string> texts;
    for (auto* t : row)
        texts.push_back(t->text);
    return texts;
}

std::vector<std::string> BlendCells(int slot) {
    std::vector<std::string> cells;
    for (int k = 0; k < 7; ++k) {
        char text[kFormatBufferSize];
        FormatValue7(text, BlendProfile.results[k][slot]);
        text[7] = '\0';
        cells.push_back(text);
    }
    return cells;
}

TEST_F(BlendPagesPrintTest, PrintOnTheIndicatorPagePrintsTheBlendReport) {
    HWND page = Open(false);
    TestingAnswerPrintDialog(true);
    SendMessageA(page, WM_COMMAND, PageCommand::CmdPrint, 0);
    const auto pages = TestingPrintedPages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(Has(pages[0], "MIXED WATER"));
    EXPECT_TRUE(Has(pages[0], "DEPOSITION POTENTIAL INDICATORS"));
    EXPECT_TRUE(Has(pages[0], "River intake"));
    EXPECT_TRUE(Has(pages[0], "Well 7"));
    EXPECT_EQ(RightOf(pages[0], "Calcite "), BlendCells(ResultSlot::CalciteSat));
    EXPECT_EQ(RightOf(pages[1], "Calcite"), BlendCells(21));
    EXPECT_EQ(RenderTarget, 0);
    ExpectAtRest(page);

    // The chemistry page prints the blend's chemistry table.
    HWND chemistry = Open(true);
    TestingAnswerPrintDialog(true);
    SendMessageA(chemistry, WM_COMMAND, PageCommand::CmdPrint, 0);
    const auto table = TestingPrintedPages();
    ASSERT_EQ(table.size(), 1u);
    EXPECT_TRUE(Has(table[0], "MIXED WATER CHEMISTRY"));
    ExpectAtRest(chemistry);
}

// PRINT ALL of either page, with product one alone and with product one and metal one: the pages
// of water one and water two, then the blend report (mixed-water form) and the blend's table
// naming the slots, all in one document.
TEST_F(BlendPagesPrintTest, PrintAllPrintsBothWatersThenTheBlendInOneDocument) {
    struct Case {
        const char* name;
        bool chemistryPage;
        bool metal;
    };
    const Case cases[] = {{"product one, indicator page", false, false},
                          {"product one and metal one, chemistry page", true, true}};
    SetFieldText(ProductOne.record.name, "SCALE INHIBITOR");
    SetModelClass(ProductOne.record, 1);
    SetFieldText(MetalOne.record.name, "MILD STEEL");
    SetModelClass(MetalOne.record, 2);
    for (int k = 0; k < 7; ++k) {
        BlendProfile.productOneDose[k] = 2.5f + k;
        BlendProfile.metalOneRate[k] = 0.5f + k;
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlotFlags = {};
        SlotFlags.productOne = 1;
        SlotFlags.metalOne = c.metal ? 1 : 0;
        OperatingRangeFlag = 1; // PRINT ALL prints the mixed-water form
        HWND page = Open(c.chemistryPage);
        TestingResetPrintDriver();
        TestingDirectPrintingTo(pdf_);
        TestingAnswerPrintDialog(true);
        SendMessageA(page, WM_COMMAND, PageCommand::CmdPrintAll, 0);
        EXPECT_EQ(TestingPrintDialogsShown().size(), 1u);
        const auto pages = TestingPrintedPages();
        ASSERT_EQ(pages.size(), 7u);
        EXPECT_TRUE(Has(pages[0], "WATER ONE CHEMISTRY INPUT"));
        EXPECT_TRUE(Has(pages[1], "WATER ONE"));
        EXPECT_TRUE(Has(pages[2], "WATER TWO CHEMISTRY INPUT"));
        EXPECT_TRUE(Has(pages[3], "WATER TWO"));
        EXPECT_TRUE(Has(pages[4], "MIXED WATER"));
        EXPECT_TRUE(Has(pages[4], "DEPOSITION POTENTIAL INDICATORS"));
        EXPECT_EQ(RightOf(pages[4], "Calcite "), BlendCells(ResultSlot::CalciteSat));
        EXPECT_TRUE(Has(pages[5], "MOMENTARY EXCESS"));
        EXPECT_TRUE(Has(pages[6], "MIXED WATER CHEMISTRY"));
        EXPECT_TRUE(Has(pages[6], "SCALE INHIBITOR"));
        EXPECT_TRUE(Has(pages[6], "DOSAGE (mg/L)"));
        EXPECT_EQ(Has(pages[6], "MILD STEEL"), c.metal);
        EXPECT_EQ(Has(pages[6], "CORROSION RATE (mpy)"), c.metal);
        EXPECT_EQ(OperatingRangeFlag, 0);
        ExpectAtRest(page);
    }
}

TEST_F(BlendPagesPrintTest, PrintAllWithoutACurrentBlendPrintsFourJobsAndNoBlendReport) {
    HWND page = Open(false);
    ComputedFlags.blendTable = 0;
    for (int i = 0; i < 4; ++i)
        TestingAnswerPrintDialog(true);
    SendMessageA(page, WM_COMMAND, PageCommand::CmdPrintAll, 0);
    EXPECT_EQ(TestingPrintDialogsShown().size(), 4u);
    const auto last = TestingPrintedPages();
    ASSERT_EQ(last.size(), 1u);
    EXPECT_TRUE(Has(last[0], "WATER TWO"));
    EXPECT_FALSE(Has(last[0], "MIXED WATER"));
    ExpectAtRest(page);
}

TEST_F(BlendPagesPrintTest, ACancelledPrintDialogEndsTheBatch) {
    HWND page = Open(true);
    TestingAnswerPrintDialog(false);
    SendMessageA(page, WM_COMMAND, PageCommand::CmdPrintAll, 0);
    EXPECT_EQ(TestingPrintDialogsShown().size(), 1u);
    ExpectAtRest(page);
    TestingAnswerPrintDialog(false);
    SendMessageA(Open(false), WM_COMMAND, PageCommand::CmdPrint, 0);
    EXPECT_EQ(TestingPrintDialogsShown().size(), 2u);
    EXPECT_EQ(RenderTarget, 0);
}

} // namespace
