// The plant data sheet: drawn on a window to read its texts at their character cells, and
// through DrawSpecSheet onto the clipboard as an image of the sheet's size with no window shown.
#include "printing/spec_sheet.h"

#include "engine/analysis.h"
#include "engine/units.h"
#include "platform/gdi.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "printing/page_layout.h"
#include "scenarios/current_tower_balance.h"
#include "state/report_headers.h"
#include "state/scenario_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Draws the sheet from global state and checks where each expected text lands. SetUp fills the
// plant figures, sets the cycles and then computes the balance. Tests change those globals, draw
// through SheetLines and search the returned lines with LineOf. Kind 1 gives the tower sheet and
// kind 0 the once-through one. The last test takes the other route, through DrawSpecSheet, and
// inspects the clipboard image instead of text cells.
class SpecSheetTest : public testing::Test {
protected:
    void SetUp() override {
        TestingInstallDialogDriver();
        TestingResetDialogDriver();
        // A window class stays registered for the life of the process and a second registration
        // under the same name fails, so the static flag lets the first test register it and later
        // ones skip it.
        static bool registered = false;
        if (!registered) {
            WNDCLASSA wc{};
            wc.lpfnWndProc = DefWindowProcA;
            wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
            wc.lpszClassName = "SpecSheetTestWindow";
            ASSERT_NE(RegisterClassA(&wc), 0);
            registered = true;
        }
        std::memset(&ReportHeaders, 0, sizeof ReportHeaders);
        ResetUnitSettings();
        std::memset(&WorkingSampleTexts, 0, sizeof WorkingSampleTexts);
        std::strcpy(WorkingSampleTexts.line[0], "North plant");
        SystemSpec = {70, 90, 140, 100000, 10000, 0.005f, 5, 0, 1.0f};
        CycledRanges.ConcentrationRatio.Evaluation = 3.0f;
        // The balance must follow the plant figures and cycles above. With 10000 gpm, 20 degrees
        // of cooling and 1 % per 10 degrees, E = 200; drift is 0.5; M = 3/2 x 200 = 300; B = 300 -
        // 200 - 0.5 - 5 = 94.5. The half life is 0.693 x 100000 / 100 / 60, about 11.6 hours.
        CalcTowerBalance();
    }
    void TearDown() override {
        TestingResetDialogDriver();
        EXPECT_EQ(TestingDestroyAllWindows(), 0);
    }

    // The sheet drawn on a window of its size, as lines of character cells.
    std::vector<std::string> SheetLines(std::int16_t kind) {
        // The size is read from SpecSheet after this call, so it comes first. EXPECT is used
        // because gtest's ASSERT macros need a function returning void.
        EXPECT_EQ(CreateSpecSheetWindow(), 1);
        const int width = SpecSheet.width, height = SpecSheet.height;
        HWND window = CreateWindowExA(0, "SpecSheetTestWindow", "", WS_POPUP, 0, 0, width, height,
                                      nullptr, nullptr, nullptr, nullptr);
        HDC dc = GetDC(window);
        DrawSpecSheetOn(dc, kind, width, height);
        ReleaseDC(window, dc);
        // The lines are collected while the window still exists; they are copies and outlive it.
        std::vector<std::string> lines = TestingWindowLines(window);
        DestroyWindow(window);
        return lines;
    }
};

// The line holding text at the column (in window cells: sheet column + the 5-column margin).
int LineOf(const std::vector<std::string>& lines, const std::string& text, int column) {
    // The length test comes before compare, which throws when its start lies past the end of the
    // string. Sheet column 6 is looked up at cell 11. The first matching line wins, and -1 means
    // no line has the text at that exact column.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].size() >= static_cast<std::size_t>(column + 5) + text.size() &&
            lines[i].compare(column + 5, text.size(), text) == 0)
            return static_cast<int>(i);
    return -1;
}

TEST_F(SpecSheetTest, TowerTextsAtTheirCells) {
    const std::vector<std::string> lines = SheetLines(1);
    // Lines are measured from this base, so the top margin need not be known. If the text is
    // missing, LineOf gives -1, h becomes -4 and the assertion below stops the test.
    const int h = LineOf(lines, "Evaporation", 6) - 3; // line H + 3
    ASSERT_GT(h, 0);
    const struct {
        const char* text;
        int line, column;
    } cells[] = {
        {"as % per 10\xB0"
         "F",
         4, 6},
        {"1.00 %", 5, 6},
        {"Return Line", 7, 64},
        {"0.0050", 9, 6},
        {"Holding", 9, 30},
        {"Capacity", 10, 29},
        {"Leaks(gpm)", 11, 6},
        {"  100000 Gals", 11, 25},
        {"5.00000", 12, 6},
        {"Cold Well", 16, 64},
        {"70.00\xB0"
         "F",
         18, 64},
        {"Recirculation", 22, 44},
        {"Rate 10000.0(gpm)", 23, 43},
        {"Calculated Parameters", 25, 29},
        {"at  3.00 cycles", 26, 29 + (21 - 15) / 2},
        {"Makeup", 28, 25},
        {"  300.0(gpm)", 28, 54 - 12},
        {"   94.5(gpm)", 29, 54 - 12},
        {"  200.0(gpm)", 30, 54 - 12},
        {"    0.5(gpm)", 31, 54 - 12},
        {"Half life", 32, 25},
        {"   11.6 Hrs", 32, 54 - 11},
    };
    // Balance figures are right-aligned to end before column 54: 12 characters start at 42, and
    // the 11 of the half life at 43. The cycles text is centred under the 21-character heading at
    // column 29, so 15 characters start at 32.
    for (const auto& c : cells) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LineOf(lines, c.text, c.column), h + c.line);
    }
    EXPECT_NE(LineOf(lines, "Cooling Tower System Specifications", 22), -1);
}

TEST_F(SpecSheetTest, CyclesAndUnitsOnTheSheet) {
    UnitSettings.choices[UnitField::FlowRate] = 3;
    UnitSettings.choices[UnitField::SystemVolume] = 1;
    const struct {
        float cycles;
        const char* text;
    } cases[] = {{1.5f, "at 1.500 cycles"},
                 {3, "at  3.00 cycles"},
                 {25, "at  25.0 cycles"},
                 {150, "at  150.0 cycles"},
                 {1500, "at   1500 cycles"}};
    // The balance is recomputed for each cycles value before drawing. Centring uses integer
    // division: 16 characters give 29 + 5 / 2 = 31, while 15 give 32. The unit choices change the
    // captions but leave the stored 100000 as it is.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CycledRanges.ConcentrationRatio.Evaluation = c.cycles;
        CalcTowerBalance();
        const std::vector<std::string> lines = SheetLines(1);
        const int length = static_cast<int>(std::strlen(c.text));
        EXPECT_NE(LineOf(lines, c.text, 29 + (21 - length) / 2), -1);
        EXPECT_NE(LineOf(lines, "Leaks(L/min)", 6), -1);
        EXPECT_NE(LineOf(lines, "  100000 L", 25), -1);
    }
}

TEST_F(SpecSheetTest, OnceThroughSheet) {
    SystemSpec.ResidenceTime = 3600;
    const std::vector<std::string> lines = SheetLines(0);
    const int h = LineOf(lines, "Outlet (Hotter)", 46) - 4;
    ASSERT_GT(h, 0);
    EXPECT_EQ(LineOf(lines, "3600.00000", 18), h + 12);
    EXPECT_EQ(LineOf(lines, "Rate 10000.0(gpm)", 28), h + 20);
    EXPECT_NE(LineOf(lines, "Once Through System Specifications", 23), -1);
    // The calculated block belongs to the tower sheet, so its heading must not appear on any line,
    // at any column.
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("Calculated Parameters"), std::string::npos);
}

TEST_F(SpecSheetTest, ClipboardGetsAnImageOfTheSheetsSize) {
    ASSERT_EQ(CreateSpecSheetWindow(), 1);
    // The size is kept before drawing because DrawSpecSheet also closes the sheet, as the check on
    // open shows.
    const int width = SpecSheet.width, height = SpecSheet.height;
    DrawSpecSheet(1);
    EXPECT_EQ(SpecSheet.open, 0);
    ASSERT_TRUE(TestingClipboardHasImage());
    // 0xFFFFFFFF marks a position outside the image; it differs from white, which is 0x00FFFFFF.
    // The last pixel inside and the first ones beyond the right and bottom edges together pin the
    // exact size.
    EXPECT_NE(TestingClipboardImagePixel(width - 1, height - 1), 0xFFFFFFFFu);
    EXPECT_EQ(TestingClipboardImagePixel(width, height - 1), 0xFFFFFFFFu);
    EXPECT_EQ(TestingClipboardImagePixel(width - 1, height), 0xFFFFFFFFu);
    EXPECT_EQ(TestingClipboardImagePixel(0, 0), RGB(255, 255, 255));
    EXPECT_TRUE(TestingFindWindows("gxGraphWindow").empty());
}

} // namespace
