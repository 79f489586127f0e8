// The printed plant data page read back from its PDF: the tower page's texts at their
// lines and columns with the balance computed on the page (and TowerBalance and the residence
// time left alone), the captions of unknown units, whole capacities and large cycles, the
// once-through page, and the schematic on the rendered page.
#include "printing/spec_page.h"

#include "engine/analysis.h"
#include "engine/units.h"
#include "platform/testing_print.h"
#include "platform/win.h"
#include "printing/page_layout.h"
#include "printing/report_frame.h"
#include "scenarios/current_tower_balance.h"
#include "state/report_headers.h"
#include "state/scenario_records.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class SpecPage : public testing::Test {
protected:
    void SetUp() override {
        pdf_ = (fs::temp_directory_path() /
                ("keldor-spec-page-" + std::to_string(::getpid()) + ".pdf"))
                   .string();
        TestingResetPrintDriver();
        TestingDirectPrintingTo(pdf_);
        std::memset(&ReportHeaders, 0, sizeof ReportHeaders);
        ResetUnitSettings();
        std::memset(&WorkingSampleTexts, 0, sizeof WorkingSampleTexts);
        std::strcpy(WorkingSampleTexts.line[0], "Cooling plant");
        // The page's example: gallons, gpm, F; 70 and 90 F, 100000 gal, 1000 gpm, drift
        // 0.005 %, leaks 0.15 gpm, evaporation 1 % per 10 F, cycles 5: E = 20, D = 0.05,
        // M = 5/4 x 20 = 25, B = 25 - 20 - 0.05 - 0.15 = 4.8, half life 0.693 x 100000 / 5 / 60
        // = 231 h.
        SystemSpec = {70, 90, 140, 100000, 1000, 0.005f, 0.15f, 12345, 1.0f};
        CycledRanges.ConcentrationRatio.Evaluation = 5.0f;
        TowerBalance = {1, 2, 3, 4, 5, 6, 7};
    }
    void TearDown() override {
        TestingResetPrintDriver();
        fs::remove(pdf_);
    }

    std::vector<TestingPrintedText> Print(std::int16_t kind) {
        PrintJobMode = 1;
        TestingAnswerPrintDialog(true);
        PrintSystemSpecs(kind);
        PrintJobMode = 0;
        auto pages = TestingPrintedPages();
        EXPECT_EQ(pages.size(), 1u);
        return pages.empty() ? std::vector<TestingPrintedText>{} : pages[0];
    }
    std::string pdf_;
};

const TestingPrintedText* Exactly(const std::vector<TestingPrintedText>& page,
                                  const std::string& text) {
    for (const TestingPrintedText& t : page)
        if (t.text == text)
            return &t;
    return nullptr;
}

// A text with where the page should have put it: a column, or ending before column 54.
struct Placed {
    const char* text;
    int line;   // from the "Evaporation" line N
    int column; // -1: ends before column 54
};

TEST_F(SpecPage, TowerTextsAtTheirLinesAndColumns) {
    const auto page = Print(101);
    const PageLayoutStateRecord& p = PageLayoutState;
    const TestingPrintedText* first = Exactly(page, "Evaporation");
    ASSERT_TRUE(first);
    ASSERT_TRUE(Exactly(page, "Cooling Tower System Specifications"));
    ASSERT_TRUE(Exactly(page, "Used in Dosage and Feed Rate Calculations"));
    ASSERT_TRUE(Exactly(page, "Cooling plant"));
    const Placed placed[] = {
        {"as % per 10\xB0"
         "F",
         1, 6},
        {"1.00 %", 2, 6},
        {"Return", 3, 60},
        {"Drift %", 5, 6},
        {"0.0050", 6, 6},
        {"90.00\xB0"
         "F",
         6, 60},
        {"Leaks(gpm)", 8, 6},
        {"0.15000", 9, 6},
        {"Cold Well", 17, 60},
        {"70.00\xB0"
         "F",
         19, 60},
        {"Recirculation", 23, 41},
        {"Calculated Parameters", 26, 29},
        {"at  5.00 cycles", 27, (21 - 15) / 2 + 29},
        {"Makeup ", 29, 25},
        {"   25.0(gpm)", 29, -1},
        {"Blowdown ", 30, 25},
        {"    4.8(gpm)", 30, -1},
        {"   20.0(gpm)", 31, -1},
        {"    0.1(gpm)", 32, -1},
        {"Half life", 33, 25},
        {"  231.0 Hrs", 33, -1},
    };
    for (const Placed& e : placed) {
        SCOPED_TRACE(e.text);
        const TestingPrintedText* t = Exactly(page, e.text);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->y - first->y, e.line * p.lineHeight);
        const int x =
            e.column >= 0
                ? ColumnX(e.column)
                : (54 - static_cast<int>(std::strlen(e.text))) * p.characterWidth + p.leftMargin;
        EXPECT_EQ(t->x, x);
    }
    EXPECT_TRUE(Exactly(page, "100000 Gals"));
    EXPECT_TRUE(Exactly(page, "Rate  1000.0(gpm)"));
    // Printing only reads.
    EXPECT_EQ(SystemSpec.ResidenceTime, 12345.0f);
    EXPECT_EQ(TowerBalance.halfLife, 7.0f);
    EXPECT_EQ(TowerBalance.makeup, 5.0f);
}

TEST_F(SpecPage, HalfLifeIsInHoursForEveryUnitAndZeroEvaporationTakesTheDefault) {
    // Litres per minute and litres, degrees C: the same tower in those units gives the same
    // half life in hours; a stored evaporation rate of 0 prints and computes as 1.80.
    UnitSettings.choices[UnitField::Temperature] = 1;
    UnitSettings.choices[UnitField::FlowRate] = 3;
    UnitSettings.choices[UnitField::SystemVolume] = 1;
    SystemSpec.HoldingCapacity = 378600; // 100000 gal
    SystemSpec.RecirculationRate = 3786; // 1000 gpm
    SystemSpec.Leaks = 0.5679f;          // 0.15 gpm
    SystemSpec.EvaporationPercentPer10Degrees = 0;
    SystemSpec.HotTemperature = 70 + 20 / 1.8f; // E = 20 / 1.8 x 1.8 / 10 x 3786 / 100
    const auto page = Print(101);
    EXPECT_TRUE(Exactly(page, "1.80 %"));
    EXPECT_TRUE(Exactly(page, "Leaks(L/min)"));
    EXPECT_TRUE(Exactly(page, "378600 L"));
    EXPECT_TRUE(Exactly(page, "  231.0 Hrs"));
    EXPECT_EQ(SystemSpec.EvaporationPercentPer10Degrees, 0.0f);
}

TEST_F(SpecPage, UnknownUnitsWholeCapacityAndLargeCycles) {
    UnitSettings.choices[UnitField::FlowRate] = 12;
    UnitSettings.choices[UnitField::SystemVolume] = 4;
    SystemSpec.HoldingCapacity = 100000000; // nine digits print whole
    CycledRanges.ConcentrationRatio.Evaluation = 1500;
    const auto page = Print(101);
    EXPECT_TRUE(Exactly(page, "Leaks(gpm)"));
    EXPECT_TRUE(Exactly(page, "100000000 Gals"));
    EXPECT_TRUE(Exactly(page, "at   1500 cycles"));
    char caption[16];
    FlowUnitCaption(caption);
    EXPECT_STREQ(caption, "(gpm)");
    VolumeUnitCaption(caption);
    EXPECT_STREQ(caption, " Gals");
}

TEST_F(SpecPage, CyclesTextByMagnitude) {
    EXPECT_EQ(CyclesText(1.5f), "1.500");
    EXPECT_EQ(CyclesText(3.0f), " 3.00");
    EXPECT_EQ(CyclesText(25.0f), " 25.0");
    EXPECT_EQ(CyclesText(150.0f), " 150.0");
    EXPECT_EQ(CyclesText(1500.0f), "  1500");
    EXPECT_EQ(CyclesText(3e38f).size(), 39u); // bounded, whole
}

TEST_F(SpecPage, OnceThroughPagePrintsTheStoredValues) {
    SystemSpec.ResidenceTime = 3600;
    const auto page = Print(100);
    const TestingPrintedText* outlet = Exactly(page, "Outlet (Hotter)");
    ASSERT_TRUE(outlet);
    const int lh = PageLayoutState.lineHeight;
    const struct {
        const char* text;
        int line, column;
    } placed[] = {{"90.00\xF8"
                   "F",
                   2, 46},
                  {"Residence", 6, 18},
                  {"3600.00000", 8, 18},
                  {"Inlet", 13, 46},
                  {"70.00\xF8"
                   "F",
                   15, 46},
                  {"Circulation", 16, 26}};
    for (const auto& e : placed) {
        SCOPED_TRACE(e.text);
        const TestingPrintedText* t = Exactly(page, e.text);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->y - outlet->y, e.line * lh);
        EXPECT_EQ(t->x, ColumnX(e.column));
    }
    EXPECT_TRUE(Exactly(page, "Once Through System Specifications"));
    EXPECT_TRUE(Exactly(page, "Rate  1000.0(gpm)"));
    EXPECT_FALSE(Exactly(page, "Calculated Parameters"));
    EXPECT_EQ(SystemSpec.ResidenceTime, 3600.0f);
}

TEST_F(SpecPage, RenderedPageShowsTheSchematic) {
    Print(101);
    const PageLayoutStateRecord& p = PageLayoutState;
    const std::string ppm = pdf_ + ".ppm";
    const std::string command =
        "pdftoppm -r 50 -aa no -aaVector no -f 1 -l 1 '" + pdf_ + "' > '" + ppm + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    FILE* file = std::fopen(ppm.c_str(), "rb");
    ASSERT_TRUE(file);
    int width = 0, height = 0, max = 0;
    ASSERT_EQ(std::fscanf(file, "P6 %d %d %d", &width, &height, &max), 3);
    std::fgetc(file);
    std::string rgb(static_cast<std::size_t>(width) * height * 3, '\0');
    ASSERT_EQ(std::fread(rgb.data(), 1, rgb.size(), file), rgb.size());
    std::fclose(file);
    fs::remove(ppm);
    // The schematic's area in 50-dpi dots (24 device pixels each) from the page's corner.
    const int left = (19 * p.characterWidth + p.leftMargin + p.physicalOffsetX) / 24;
    const int top = (17 * p.lineHeight + p.physicalOffsetY) / 24;
    const int right = left + 40 * p.characterWidth / 24;
    const int bottom = top + 20 * p.lineHeight / 24;
    int grey = 0, dark = 0;
    for (int y = top; y < bottom && y < height; ++y) {
        for (int x = left; x < right && x < width; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
            const int r = static_cast<unsigned char>(rgb[i]);
            const int g = static_cast<unsigned char>(rgb[i + 1]);
            const int b = static_cast<unsigned char>(rgb[i + 2]);
            grey += r == 128 && g == 128 && b == 128;
            dark += r < 40 && g < 40 && b < 40;
        }
    }
    EXPECT_GT(grey, 20); // the pump and the fan blades
    EXPECT_GT(dark, 50); // the outlines
}

} // namespace
