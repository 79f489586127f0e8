// The printed blend report read back from its PDF: both pages with every row selected (values at
// their columns, "    N/A" cells, lead in ug/L), the blend header of water one and water two,
// the operating-range form, the sections and the page break chosen by the print selection, a
// landscape page, and a cancelled print dialog.
#include "printing/blend_report.h"

#include "engine/analysis.h"
#include "engine/units.h"
#include "platform/testing_print.h"
#include "printing/page_layout.h"
#include "printing/print_job.h"
#include "printing/report_frame.h"
#include "state/display_config.h"
#include "state/graph_window.h"
#include "state/profile_records.h"
#include "state/report_headers.h"
#include "state/report_water.h"
#include "state/scenario_records.h"
#include "ui/formatters.h"
#include "ui/markup_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Page = std::vector<TestingPrintedText>;

// Builds the expected text of a value cell with FormatValue7 and cuts it after seven characters,
// the cell width, so text past the cell never takes part in a comparison.
std::string Value7(float value) {
    char text[kFormatBufferSize];
    FormatValue7(text, value);
    text[7] = '\0';
    return text;
}

// The format pads to seven characters, so 16.67 becomes two spaces and "16.67", and 100 becomes
// one space and "100.00". The cut matters just for numbers too wide for the cell.
std::string Percent7(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%7.2f", static_cast<double>(value));
    text[7] = '\0';
    return text;
}

// Returns what the command writes to standard output. A pipe that can't be opened gives an empty
// string and the exit status is dropped, so a failed command shows up as missing text in the
// caller's check.
std::string Capture(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        // The bytes are appended by count, since fread adds no terminator. A count of 0, at the
        // end or on an error, ends the loop.
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

// The report reads its input from globals, so each test starts by filling them with known values.
// Units, display settings and profile ranges are saved and put back afterwards; the blend results
// and stored waters are simply refilled before the next test.
class BlendReport : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes running side by side from writing to the
        // same PDF.
        pdf_ = (fs::temp_directory_path() /
                ("keldor-blend-report-" + std::to_string(::getpid()) + ".pdf"))
                   .string();
        TestingResetPrintDriver();
        TestingDirectPrintingTo(pdf_);
        // These copies must be taken before the lines below clear parts of the same globals, or
        // TearDown would restore the cleared state.
        savedUnits_ = UnitSettings;
        savedDisplay_ = DisplayConfig;
        savedRanges_ = ProfileRanges;
        std::memset(&ReportHeaders, 0, sizeof ReportHeaders);
        // A flag of 0 prints its row and a nonzero flag hides it, so clearing the array selects
        // every row.
        std::memset(DisplayConfig.IndicatorPrintFlags, 0, sizeof DisplayConfig.IndicatorPrintFlags);
        std::memset(&UnitSettings.choices, 0, sizeof UnitSettings.choices);
        // In these tests 0 stands for Fahrenheit, 1 for Celsius and 2 for Kelvin. The choice also
        // decides the header caption, "Sample ID" or "Sample #".
        UnitSettings.choices[UnitField::Temperature] = 1;
        // Point k: result s = s + k / 2, so every cell of a row differs from its neighbours.
        std::memset(&BlendProfile, 0, sizeof BlendProfile);
        // Slot 10 at point 3 holds 10 + 1.5 = 11.5. Single values do recur between slots (slot 10
        // at point 2 and slot 11 at point 0 are both 11), so a slot is told apart by its whole
        // row, not by one cell.
        for (int k = 0; k < 7; ++k) {
            for (int s = 0; s < ResultSlot::Count; ++s)
                BlendProfile.results[k][s] = static_cast<float>(s) + 0.5f * static_cast<float>(k);
            // Overrides the pattern with a small mg/L amount, so that the factor 1000 to ug/L
            // gives a readable 2.00. It is the same at all seven points; a test that has to tell
            // the points apart sets its own values.
            BlendProfile.results[k][ResultSlot::LeadSolubility] = 0.002f;
            // Seven points make six equal steps from 0 to 100 percent: point 1 is 16.67, point 3
            // is 50.00.
            BlendPointPercents[k] = static_cast<float>(100.0 * k / 6);
        }
        // Point 2 has no carbonate alkalinity.
        BlendProfile.results[2][ResultSlot::BicarbonateAll] = 0.0f;
        BlendProfile.results[2][ResultSlot::Carbonate] = 0.0f;
        std::memset(StoredWaters, 0, sizeof StoredWaters);
        StoredWater& one = StoredWaters[WaterSlot::WaterOne];
        StoredWater& two = StoredWaters[WaterSlot::WaterTwo];
        // The lines left unset stay empty from the clearing above. Between them the two waters
        // fill all four text positions, which lets the header test check both text columns of each
        // water.
        std::strcpy(one.texts.line[0], "River intake");
        std::strcpy(one.texts.line[1], "North bank");
        std::strcpy(one.texts.line[2], "Filtered");
        std::strcpy(two.texts.line[0], "Well 7");
        std::strcpy(two.texts.line[3], "Deep aquifer");
        one.analysis.sampleNumber = 31;
        one.analysis.reportDate = 1000204; // 2000-02-04
        one.analysis.sampleDate = 1000201;
        // A time is hours and minutes as one number, so 5 is five past midnight and has to print
        // with leading zeros as "0005".
        one.analysis.sampleTime = 5;
        two.analysis.sampleNumber = 32;
        // Zero is not treated as a missing date: it reads as month 0, day 0 of 1900, and the
        // header test expects "00-00-1900".
        two.analysis.reportDate = 0; // printed as stored
        // Dates are stored as (year - 1900) * 10000 + month * 100 + day, so 1251231 is year 125
        // after 1900, month 12, day 31.
        two.analysis.sampleDate = 1251231;
        two.analysis.sampleTime = 1430;
        OperatingRangeFlag = 0;
        // Mode 1 makes the report a job of its own, opened and closed by the one call. The batch
        // test uses 0 to leave the job open and 2 to close it.
        PrintJobMode = 1;
        // Set to a nonzero value so that a test can see the report put it back to 0.
        RenderTarget = 1;
    }
    void TearDown() override {
        TestingResetPrintDriver();
        // A test that printed nothing may have left no file; remove then just returns false, so no
        // check is needed.
        fs::remove(pdf_);
        UnitSettings = savedUnits_;
        DisplayConfig = savedDisplay_;
        ProfileRanges = savedRanges_;
        OperatingRangeFlag = 0;
        PrintJobMode = 0;
    }
    // The dialog answer has to be in place before the report runs, because PrintBlendReport opens
    // the dialog itself. A test that prints twice gets the pages of its latest print from the
    // second call.
    std::vector<Page> Print(bool landscape = false) {
        TestingAnswerPrintDialog(true, landscape);
        PrintBlendReport();
        return TestingPrintedPages();
    }
    // Adds to the flags already set and clears none, so a test that wants a fresh selection has to
    // zero the array first. The default of 1 hides the rows.
    void Hide(std::initializer_list<int> flags, int value = 1) {
        for (int f : flags)
            DisplayConfig.IndicatorPrintFlags[f] = value;
    }
    std::string pdf_;
    decltype(UnitSettings) savedUnits_{};
    decltype(DisplayConfig) savedDisplay_{};
    ProfileRangeSet savedRanges_{};
};

// The match is exact, trailing spaces included, which is how "Calcite " (saturation) and "Calcite"
// (momentary excess) are told apart. The first match in recorded order wins. The result points
// into the page, so the page must outlive it.
const TestingPrintedText* Find(const Page& page, const std::string& text) {
    for (const TestingPrintedText& t : page)
        if (t.text == text)
            return &t;
    return nullptr;
}

int Count(const Page& page, const std::string& text) {
    return static_cast<int>(
        std::count_if(page.begin(), page.end(), [&](const auto& t) { return t.text == text; }));
}

// Converts a character column to a device x with the layout in force at the moment of the call, so
// it has to be called after the print whose page is being checked.
int Column(int column) {
    return PageLayoutState.leftMargin + column * PageLayoutState.characterWidth;
}

// The texts on the line of t, left to right.
std::vector<const TestingPrintedText*> Line(const Page& page, const TestingPrintedText* t) {
    std::vector<const TestingPrintedText*> row;
    // Texts belong to one line when their y is exactly equal, so t itself is always in the result.
    for (const TestingPrintedText& p : page)
        if (p.y == t->y)
            row.push_back(&p);
    // Sorting by x lets callers index the cells from left to right without relying on the order in
    // which they were drawn.
    std::sort(row.begin(), row.end(), [](auto a, auto b) { return a->x < b->x; });
    return row;
}

// The width of a text in a report font, measured on a memory context.
int WidthOf(HFONT font, const std::string& text) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    // The width is taken from the low 16 bits of the measured result.
    const int width = static_cast<unsigned short>(
        MeasureMarkupText(dc, text.c_str(), static_cast<int>(text.size())));
    // The old font goes back first, because a context should not be deleted while it still holds a
    // font owned by someone else.
    SelectObject(dc, old);
    DeleteDC(dc);
    return width;
}

// The seven value cells right of a label: each the expected text, ending at column 8p + 31.
// The percentages of the heading lines are in the bold body font.
void ExpectCells(const Page& page, const char* label, const std::vector<std::string>& expected,
                 HFONT font = ReportFontSet.normalOem) {
    // Adds the label to each failure message, since one test calls this helper for dozens of rows.
    SCOPED_TRACE(label);
    const TestingPrintedText* t = Find(page, label);
    // A failed ASSERT leaves this helper but not the calling test, so the remaining rows are still
    // checked.
    ASSERT_TRUE(t);
    std::vector<const TestingPrintedText*> row = Line(page, t);
    // Drops the label and whatever stands to its left. The label is on its own line, so the search
    // always succeeds and the + 1 stays within the row.
    row.erase(row.begin(), std::find(row.begin(), row.end(), t) + 1);
    // An ion's first line carries the caption "Total" between its label and the cells.
    if (!row.empty() && (row[0]->text == "Total" || row[0]->text == "Free"))
        row.erase(row.begin());
    // The rest of a label after its subscript is no cell.
    while (!row.empty() && row[0]->x < Column(20))
        row.erase(row.begin());
    // An ASSERT, because the loop below indexes expected by the position in the row.
    ASSERT_EQ(row.size(), expected.size());
    for (std::size_t p = 0; p < row.size(); ++p) {
        EXPECT_EQ(row[p]->text, expected[p]) << "point " << p;
        // Cells are right-aligned eight columns apart: point 0 ends at column 31, point 6 at
        // column 79. The right edge is compared because the left one moves with the width of the
        // text; two device units are allowed for rounding.
        const int end = static_cast<int>(8 * p + 31);
        EXPECT_NEAR(row[p]->x + WidthOf(font, row[p]->text), Column(end), 2) << "point " << p;
    }
}

// The scale is for a row printed in another unit than it is stored in: lead is stored in mg/L and
// shown in ug/L, so it passes 1000.
std::vector<std::string> SlotCells(int slot, float scale = 1.0f) {
    std::vector<std::string> cells;
    for (int k = 0; k < 7; ++k)
        cells.push_back(Value7(scale * BlendProfile.results[k][slot]));
    return cells;
}

std::vector<std::string> PercentCells() {
    std::vector<std::string> cells;
    for (int k = 0; k < 7; ++k)
        cells.push_back(Percent7(BlendPointPercents[k]));
    return cells;
}

// Labels at column 2 on the page, top to bottom.
std::vector<std::string> RowLabels(const Page& page) {
    // Takes the texts that start exactly at column 2. Section headings start at column 0 and the
    // captions "Total" and "Free" further right, so neither gets into the list.
    std::vector<const TestingPrintedText*> labels;
    for (const TestingPrintedText& t : page)
        if (t.x == Column(2))
            labels.push_back(&t);
    std::sort(labels.begin(), labels.end(), [](auto a, auto b) { return a->y < b->y; });
    std::vector<std::string> texts;
    for (auto* t : labels)
        texts.push_back(t->text);
    return texts;
}

// The order is the print order, and the slot tables of the row test are matched to it by index.
// The trailing spaces are part of the printed text.
const std::vector<std::string> kSaturationLabels = {
    "Calcite ",        "Aragonite ",          "Calcium oxalate",   "Anhydrite ",
    "Gypsum ",         "Calcium phosphate ",  "Hydroxyapatite ",   "Ca pyrophosphate ",
    "Zinc phosphate ", "Zinc pyrophosphate ", "Fluorite ",         "Silica ",
    "Brucite ",        "Magnesium silicate ", "Ferric hydroxide ", "Siderite ",
    "Strengite "};
// Same minerals in the same order as the saturation list. "Calcium oxalate", "Ca pyrophosphate ",
// "Zinc phosphate " and "Zinc pyrophosphate " are spelled alike in both, so finding one of them
// does not tell which section it came from.
const std::vector<std::string> kExcessLabels = {
    "Calcite",         "Aragonite",           "Calcium oxalate",  "Anhydrite",
    "Gypsum",          "Calcium phosphate",   "Hydroxyapatite",   "Ca pyrophosphate ",
    "Zinc phosphate ", "Zinc pyrophosphate ", "Fluorite",         "Silica",
    "Brucite",         "Magnesium silicate",  "Ferric hydroxide", "Siderite",
    "Strengite"};

// Checks the layout on sample rows and fixed offsets; the test after it covers the values of all
// rows.
TEST_F(BlendReport, EveryRowSelectedGivesTwoPagesWithTheBlendsValuesAtTheirColumns) {
    const auto pages = Print();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_FALSE(TestingPrintJobOpen());
    EXPECT_EQ(RenderTarget, 0);
    const Page& first = pages[0];
    const Page& second = pages[1];
    for (const Page* page : {&first, &second}) {
        EXPECT_TRUE(Find(*page, "MIXED WATER"));
        EXPECT_TRUE(Find(*page, "DEPOSITION POTENTIAL INDICATORS"));
        EXPECT_TRUE(Find(*page, "River intake"));
        EXPECT_TRUE(Find(*page, "Well 7"));
    }

    // Page 1: 17 saturation rows, 5 simple indices, 3 ions on 6 lines, 6 chemical properties
    // (the two phosphate labels print their 4 as a subscript, a text of its own).
    std::vector<std::string> expected = kSaturationLabels;
    for (const char* label : {"Langelier  ", "Ryznar  ", "Puckorius  ", "Larson-Skold  ",
                              "C.C.P.P.  ", "Ca", "CO3", "PO4", "Pb Solubility(ug/L)",
                              "Cu Solubility(mg/L)", "Zn Solubility(mg/L)", "PPO", "PO", "D.I.C."})
        expected.push_back(label);
    // Comparing the whole list, 31 labels from top to bottom, makes a missing, extra or misplaced
    // row fail.
    EXPECT_EQ(RowLabels(first), expected);
    EXPECT_EQ(Count(first, "Total"), 3);
    EXPECT_EQ(Count(first, "Free"), 3);
    EXPECT_FALSE(Find(first, "MOMENTARY EXCESS"));
    EXPECT_EQ(RowLabels(second), kExcessLabels);

    ExpectCells(first, "SATURATION LEVEL", PercentCells(), ReportFontSet.body);
    ExpectCells(first, "Calcite ", SlotCells(0));
    ExpectCells(first, "Zinc pyrophosphate ", SlotCells(64));
    ExpectCells(first, "Strengite ", SlotCells(38));
    ExpectCells(first, "Ca", SlotCells(6));
    ExpectCells(first, "Pb Solubility(ug/L)", SlotCells(49, 1000.0f));
    // Ties the expected text itself to a literal, so the unit conversion is not just checked
    // against the helper that performs it.
    EXPECT_EQ(SlotCells(49, 1000.0f)[0], "   2.00"); // 0.002 mg/L of lead
    ExpectCells(first, "Zn Solubility(mg/L)", SlotCells(51));
    ExpectCells(first, "D.I.C.", SlotCells(48));
    // Point 2 lacks carbonate alkalinity: its simple indices read N/A, its other cells print.
    std::vector<std::string> langelier = SlotCells(10);
    langelier[2] = "    N/A";
    ExpectCells(first, "Langelier  ", langelier);
    std::vector<std::string> ccpp = SlotCells(47);
    ccpp[2] = "    N/A";
    ExpectCells(first, "C.C.P.P.  ", ccpp);
    ExpectCells(second, "MOMENTARY EXCESS", PercentCells(), ReportFontSet.body);
    ExpectCells(second, "Calcite", SlotCells(21));
    ExpectCells(second, "Zinc pyrophosphate ", SlotCells(65));

    // The free line of each ion is the slot after its total.
    const TestingPrintedText* ca = Find(first, "Ca");
    ASSERT_TRUE(ca);
    // The page has three texts "Free", and Find would return the same one every time, so the one
    // for calcium is picked by its position one line below "Ca".
    const TestingPrintedText* freeCa = nullptr;
    for (const TestingPrintedText& t : first)
        if (t.text == "Free" && t.y == ca->y + PageLayoutState.lineHeight)
            freeCa = &t;
    ASSERT_TRUE(freeCa);
    // Index 0 of the line is the caption "Free" and index 1 is the cell of point 0, here slot 7
    // with the value 7.00.
    EXPECT_EQ(Line(first, freeCa)[1]->text, Value7(BlendProfile.results[0][7]));
    EXPECT_NEAR(freeCa->x + WidthOf(ReportFontSet.normalOem, "Free"), Column(12), 2);

    // The heading rows: 20 underscores around the caption, one device unit above the line on
    // the first page, three on the second; a section's heading follows its last row's blank line.
    const std::string run(20, '_');
    // The two pages differ in the caption too: the second has a space on each side of it, the
    // first has none.
    const TestingPrintedText* row1 = Find(first, run + "% WATER ONE" + run);
    const TestingPrintedText* row2 = Find(second, run + " % WATER ONE " + run);
    const TestingPrintedText* saturation = Find(first, "SATURATION LEVEL");
    const TestingPrintedText* excess = Find(second, "MOMENTARY EXCESS");
    ASSERT_TRUE(row1 && row2 && saturation && excess);
    const int line = PageLayoutState.lineHeight;
    EXPECT_EQ(saturation->y - row1->y, line + 1);
    EXPECT_EQ(excess->y - row2->y, line + 3);
    for (const TestingPrintedText* row : {row1, row2}) {
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, ReportFontSet.body);
        SIZE size{};
        // Measures the characters as they stand with the plain GDI call in the body font, to check
        // that the run ends at column 78.
        GetTextExtentPoint32A(dc, row->text.c_str(), static_cast<int>(row->text.size()), &size);
        SelectObject(dc, old);
        DeleteDC(dc);
        EXPECT_NEAR(row->x + size.cx, Column(78), 2);
    }
    EXPECT_EQ(saturation->x, Column(0));
    // Tight lines: the body font's height and external leading, without its internal leading.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, ReportFontSet.body);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    DeleteDC(dc);
    // With no internal leading, the next check could not tell a line height that adds it from one
    // that doesn't.
    ASSERT_GT(tm.tmInternalLeading, 0);
    EXPECT_EQ(Find(first, "Aragonite ")->y - Find(first, "Calcite ")->y,
              tm.tmHeight + tm.tmExternalLeading);
    const TestingPrintedText* strengite = Find(first, "Strengite ");
    const TestingPrintedText* indices = Find(first, "SIMPLE INDICES");
    ASSERT_TRUE(strengite && indices);
    // One line for the Strengite row itself and one for the blank line that follows it.
    EXPECT_EQ(indices->y - strengite->y, 2 * line);

    // pdfinfo is an optional tool; on a machine without it the check on the finished file is
    // skipped and the test can still pass.
    if (std::system("command -v pdfinfo >/dev/null 2>&1") == 0) {
        EXPECT_NE(Capture("pdfinfo '" + pdf_ + "'").find("Pages:           2"), std::string::npos);
    }
}

// Every row with every row selected: the cells of each row are its own slot's values at the
// seven points, so a row printed from any other slot fails (point 2 lacks carbonate alkalinity:
// its simple-index cells read N/A).
TEST_F(BlendReport, EveryRowPrintsItsOwnSlotAtEveryPoint) {
    // Gives lead a different amount at each point, 2.00 to 8.00 in ug/L, so that cells printed at
    // another point's position are noticed.
    for (int k = 0; k < 7; ++k)
        BlendProfile.results[k][ResultSlot::LeadSolubility] = 0.001f * static_cast<float>(k + 2);
    const auto pages = Print();
    ASSERT_EQ(pages.size(), 2u);
    const Page& first = pages[0];
    const Page& second = pages[1];
    // Entry i belongs to label i of the saturation list. Slots do not follow the print order:
    // "Calcium oxalate", third on the page, is slot 62. A new row needs its slot here and in the
    // table below, at the same index.
    const int saturationSlots[] = {0, 1, 62, 4, 5, 3, 39, 58, 54, 64, 20, 2, 12, 40, 36, 37, 38};
    const int excessSlots[] = {21, 22, 63, 23, 24, 25, 44, 59, 55, 65, 26, 19, 46, 45, 41, 42, 43};
    for (std::size_t i = 0; i < kSaturationLabels.size(); ++i) {
        ExpectCells(first, kSaturationLabels[i].c_str(), SlotCells(saturationSlots[i]));
        ExpectCells(second, kExcessLabels[i].c_str(), SlotCells(excessSlots[i]));
    }
    const std::pair<const char*, int> indices[] = {{"Langelier  ", 10},
                                                   {"Ryznar  ", 11},
                                                   {"Puckorius  ", 31},
                                                   {"Larson-Skold  ", 18},
                                                   {"C.C.P.P.  ", 47}};
    for (const auto& [label, slot] : indices) {
        std::vector<std::string> cells = SlotCells(slot);
        // All five simple indices depend on the carbonate alkalinity that point 2 lacks, so the
        // same cell changes in each row.
        cells[2] = "    N/A";
        ExpectCells(first, label, cells);
    }
    const std::pair<const char*, int> properties[] = {{"Cu Solubility(mg/L)", 50},
                                                      {"Zn Solubility(mg/L)", 51},
                                                      {"PPO", 52},
                                                      {"PO", 53},
                                                      {"D.I.C.", 48}};
    for (const auto& [label, slot] : properties)
        ExpectCells(first, label, SlotCells(slot));
    ExpectCells(first, "Pb Solubility(ug/L)", SlotCells(49, 1000.0f));
    // Each ion: the total on its own line, the free amount (the next slot) on the line below.
    const std::pair<const char*, int> ions[] = {{"Ca", 6}, {"CO3", 8}, {"PO4", 16}};
    for (const auto& [label, total] : ions) {
        SCOPED_TRACE(label);
        ExpectCells(first, label, SlotCells(total));
        const TestingPrintedText* ion = Find(first, label);
        ASSERT_TRUE(ion);
        const TestingPrintedText* free = nullptr;
        for (const TestingPrintedText& t : first)
            if (t.text == "Free" && t.y == ion->y + PageLayoutState.lineHeight)
                free = &t;
        ASSERT_TRUE(free);
        std::vector<const TestingPrintedText*> row = Line(first, free);
        // The caption "Free" and seven cells, which is why the cell of point k is at index k + 1
        // below.
        ASSERT_EQ(row.size(), 8u);
        for (int k = 0; k < 7; ++k) {
            EXPECT_EQ(row[k + 1]->text, SlotCells(total + 1)[k]) << "point " << k;
            EXPECT_NEAR(row[k + 1]->x + WidthOf(ReportFontSet.normalOem, row[k + 1]->text),
                        Column(8 * k + 31), 2)
                << "point " << k;
        }
    }
}

TEST_F(BlendReport, TheHeaderShowsBothWatersAsStored) {
    // The report date follows SecondDateOrder: 0 gives 02-04-2000 and 3 gives 2000-02-04.
    // DateOrder gets a different value so that a header reading that field instead would fail.
    UnitSettings.choices[UnitField::DateOrder] = 2; // not the header's order
    UnitSettings.choices[UnitField::SecondDateOrder] = 0;
    const auto pages = Print();
    ASSERT_EQ(pages.size(), 2u);
    const Page& page = pages[0];
    // Water two repeats the columns of water one 42 further right (0 and 42, 22 and 64, 12 and 54,
    // 32 and 74), except for the sample time, at 26 and 67. The columns are therefore written out,
    // not computed.
    struct Cell {
        const char* text;
        int column;
    };
    // Water one from column 0, water two from column 42; texts 1 and 3 share the first line.
    const Cell cells[] = {{"River intake", 0}, {"Filtered", 22},     {"North bank", 0},
                          {"Well 7", 42},      {"Deep aquifer", 64}, {"02-04-2000", 12},
                          {"00-00-1900", 54},  {"02-01-2000", 12},   {"12-31-2025", 54},
                          {"31", 32},          {"32", 74},           {"0005", 26},
                          {"1430", 67}};
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.text);
        const TestingPrintedText* t = Find(page, c.text);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->x, Column(c.column));
    }
    EXPECT_EQ(Find(page, "River intake")->y, Find(page, "Filtered")->y);
    EXPECT_EQ(Find(page, "Well 7")->y, Find(page, "River intake")->y);
    EXPECT_EQ(Find(page, "North bank")->y - Find(page, "River intake")->y,
              PageLayoutState.lineHeight);
    EXPECT_EQ(Count(page, "Sample ID"), 2); // Celsius
    EXPECT_EQ(Count(page, "Report Date"), 2);
    EXPECT_EQ(Count(page, "Sample Date"), 2);

    // Fahrenheit changes the sample caption from "Sample ID" to "Sample #".
    UnitSettings.choices[UnitField::Temperature] = 0;
    UnitSettings.choices[UnitField::SecondDateOrder] = 3;
    const auto again = Print();
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(Count(again[0], "Sample #"), 2);
    EXPECT_TRUE(Find(again[0], "2000-02-04"));
}

TEST_F(BlendReport, OperatingRangeFormTitlesItsPagesByTheEvaluationTemperature) {
    OperatingRangeFlag = 1;
    // The temperature is printed as stored, with no conversion: the title reads 77.00 under each
    // unit tried below, and just the unit caption changes.
    ProfileRanges.Temperature.Evaluation = 77.0f;
    UnitSettings.choices[UnitField::Temperature] = 0;
    const auto pages = Print();
    ASSERT_EQ(pages.size(), 2u);
    // The literal is split after \xF8 because a hex escape takes in every hex digit that follows,
    // and F is one: "\xF8F" would be read as a single character out of range.
    const std::string title = " OPERATING RANGE DEPOSITION POTENTIAL PROFILE AT 77.00(\xF8"
                              "F) ";
    // In this form the line above the heading is a plain run of 61 underscores without the "%
    // WATER ONE" caption.
    const std::string row(61, '_');
    for (const Page& page : pages) {
        EXPECT_TRUE(Find(page, title));
        EXPECT_TRUE(Find(page, row));
        EXPECT_FALSE(Find(page, "MIXED WATER"));
    }
    // The saturation heading stands alone; the momentary excess keeps its percentages.
    const TestingPrintedText* saturation = Find(pages[0], "SATURATION LEVEL");
    ASSERT_TRUE(saturation);
    // The heading is the only text on its line, so no percentages were printed next to it.
    EXPECT_EQ(Line(pages[0], saturation).size(), 1u);
    ExpectCells(pages[1], "MOMENTARY EXCESS", PercentCells(), ReportFontSet.body);

    // Kelvin; a unit outside 0..2 appends no caption.
    UnitSettings.choices[UnitField::Temperature] = 2;
    ASSERT_FALSE(Print().empty());
    EXPECT_TRUE(Find(TestingPrintedPages()[0],
                     " OPERATING RANGE DEPOSITION POTENTIAL PROFILE AT 77.00(\xF8"
                     "K) "));
    // The title then ends right after the number, without the degree sign, the bracket and the
    // closing space.
    UnitSettings.choices[UnitField::Temperature] = 5;
    ASSERT_FALSE(Print().empty());
    EXPECT_TRUE(
        Find(TestingPrintedPages()[0], " OPERATING RANGE DEPOSITION POTENTIAL PROFILE AT 77.00"));
}

// The print selection decides the sections and the page break. A section prints while any flag
// it tests is 0 (a flag of 2 hides a row like 1 does); the chemical properties test 45 to 49
// (C.C.P.P.'s 48 among them, the rows' own 50 and 51 not); the momentary excess starts page 2
// while fewer than ten of the flags 0..46 are set.
TEST_F(BlendReport, ThePrintSelectionChoosesSectionsAndThePageBreak) {
    struct Case {
        const char* name;
        std::vector<int> hidden;
        int value;
        std::size_t pages;
        std::vector<const char*> present; // on page 1
        std::vector<const char*> absent;  // on every page
    };
    // Nine and ten flags sit on either side of the page-break limit. Flags from 47 up do not count
    // towards it: {45, 46, 47, 48, 49} counts as two, so the break stays and two pages are
    // expected.
    const Case cases[] = {
        {"nine flags set: still a page break",
         {0, 1, 2, 3, 4, 5, 6, 7, 8},
         1,
         2,
         {"SATURATION LEVEL", "Ferric hydroxide "},
         {"Calcite "}},
        {"ten flags set: the excess follows on page 1",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
         1,
         1,
         {"MOMENTARY EXCESS", "CHEMICAL PROPERTIES"},
         {"Magnesium silicate "}},
        {"saturation flags 0..12 set: no saturation section even with 33, 35, 41 at 0",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         1,
         1,
         {"MOMENTARY EXCESS"},
         {"SATURATION LEVEL", "Calcite ", "Strengite "}},
        {"only C.C.P.P. of the indices",
         {26, 27, 28, 29},
         1,
         2,
         {"SIMPLE INDICES", "C.C.P.P.  "},
         {"Langelier  ", "Larson-Skold  "}},
        {"flags of 2 hide like 1 without hiding the section",
         {26, 27, 28, 29},
         2,
         2,
         {"SIMPLE INDICES", "C.C.P.P.  "},
         {"Ryznar  "}},
        {"every index hidden",
         {26, 27, 28, 29, 48},
         1,
         2,
         {"TOTAL VERSUS FREE IONS"},
         {"SIMPLE INDICES", "C.C.P.P.  "}},
        {"every ion hidden",
         {30, 31, 32},
         1,
         2,
         {"CHEMICAL PROPERTIES"},
         {"TOTAL VERSUS FREE IONS", "Total", "Free"}},
        {"properties 45 to 49 set: no properties even with 50 at 0",
         {45, 46, 47, 48, 49, 51},
         1,
         2,
         {"TOTAL VERSUS FREE IONS"},
         {"CHEMICAL PROPERTIES", "PPO", "D.I.C.", "Cu Solubility(mg/L)"}},
        {"properties 45 to 49 set but 50 and 51 at 0: still none",
         {45, 46, 47, 48, 49},
         1,
         2,
         {"TOTAL VERSUS FREE IONS"},
         {"CHEMICAL PROPERTIES", "PPO", "Pb Solubility(ug/L)"}},
        {"C.C.P.P. at 0 opens the properties with no row of theirs",
         {45, 46, 47, 49, 50, 51},
         1,
         2,
         {"C.C.P.P.  ", "CHEMICAL PROPERTIES"},
         {"D.I.C.", "PPO", "Pb Solubility(ug/L)"}},
        // The saturation section is hidden too: its labels are those of the excess rows.
        {"every excess flag set: one page without the excess even with 34, 36, 42 at 0",
         {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
          13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25},
         1,
         1,
         {"CHEMICAL PROPERTIES"},
         {"MOMENTARY EXCESS", "Calcium oxalate", "Ca pyrophosphate ", "Zinc phosphate "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a full selection; without this the flags of earlier cases would
        // add up and change both sections and page count.
        std::memset(DisplayConfig.IndicatorPrintFlags, 0, sizeof DisplayConfig.IndicatorPrintFlags);
        for (int f : c.hidden)
            DisplayConfig.IndicatorPrintFlags[f] = c.value;
        const auto pages = Print();
        ASSERT_EQ(pages.size(), c.pages);
        for (const char* text : c.present)
            EXPECT_TRUE(Find(pages[0], text)) << text;
        for (const Page& page : pages)
            for (const char* text : c.absent)
                EXPECT_FALSE(Find(page, text)) << text;
        EXPECT_FALSE(TestingPrintJobOpen());
    }
    // Without the saturation section the rows of flags 33, 35 and 41 print once, as excess.
    std::memset(DisplayConfig.IndicatorPrintFlags, 0, sizeof DisplayConfig.IndicatorPrintFlags);
    // Thirteen flags are set, which is past the limit of ten, so everything fits the single page
    // asserted below.
    Hide({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    const auto pages = Print();
    ASSERT_EQ(pages.size(), 1u);
    const TestingPrintedText* excess = Find(pages[0], "MOMENTARY EXCESS");
    ASSERT_TRUE(excess);
    for (const char* label : {"Calcium oxalate", "Ca pyrophosphate ", "Zinc phosphate "}) {
        // These labels are spelled alike in both sections, so a count of 2 would mean that the
        // saturation rows were printed as well.
        EXPECT_EQ(Count(pages[0], label), 1) << label;
        EXPECT_GT(Find(pages[0], label)->y, excess->y) << label;
    }
}

TEST_F(BlendReport, AHiddenLastRowLeavesNoBlankLineBeforeTheNextSection) {
    // Flag 12 is the Strengite row, the last of the saturation section.
    Hide({12});
    const auto pages = Print();
    ASSERT_EQ(pages.size(), 2u);
    const TestingPrintedText* siderite = Find(pages[0], "Siderite ");
    const TestingPrintedText* indices = Find(pages[0], "SIMPLE INDICES");
    ASSERT_TRUE(siderite && indices);
    EXPECT_FALSE(Find(pages[0], "Strengite "));
    // One line instead of the two seen with every row selected: the blank line is printed with the
    // last row and disappears together with it.
    EXPECT_EQ(indices->y - siderite->y, PageLayoutState.lineHeight);
}

TEST_F(BlendReport, ALandscapePageKeepsTheColumns) {
    const auto pages = Print(true);
    ASSERT_EQ(pages.size(), 2u);
    // Shows that the landscape choice from the dialog reached the layout, so the column checks
    // below really run on a turned page.
    EXPECT_GT(PageLayoutState.physicalWidth, PageLayoutState.physicalHeight);
    ExpectCells(pages[0], "Calcite ", SlotCells(0));
    ExpectCells(pages[1], "Strengite", SlotCells(43));
    FreePrinterSettings(); // the next print dialog opens on a portrait page again
}

TEST_F(BlendReport, ACancelledPrintDialogPrintsNothing) {
    TestingAnswerPrintDialog(false);
    PrintBlendReport();
    // The cancel is recorded in the shared job state, and no job is opened either in the driver or
    // in that state.
    EXPECT_EQ(PrintJobState.abort, 1);
    EXPECT_FALSE(TestingPrintJobOpen());
    EXPECT_EQ(PrintJobState.jobOpen, 0);
    // Cleared by hand so that the cancel does not carry over into later tests of the same process.
    PrintJobState.abort = 0;
}

// Within a batch the report joins the open job and leaves it open for the next report.
TEST_F(BlendReport, InABatchItJoinsTheOpenJobAndLeavesItOpen) {
    // One answer is enough for both reports, because the second joins the open job and shows no
    // dialog.
    TestingAnswerPrintDialog(true);
    PrintJobMode = 0;
    PrintBlendReport();
    EXPECT_TRUE(TestingPrintJobOpen());
    // Mode 2 marks the last report of the batch: it prints into the open job and then closes it.
    PrintJobMode = 2;
    PrintBlendReport();
    EXPECT_FALSE(TestingPrintJobOpen());
    const auto pages = TestingPrintedPages();
    // Two reports of two pages each, all in the same job.
    EXPECT_EQ(pages.size(), 4u);
    EXPECT_EQ(TestingPrintDialogsShown().size(), 1u);
}

} // namespace
