// The one-page report drawn on a window and printed: identification, chemistry rows, table
// headings, values, unit row and footnote read back from the window and from the PDF.
#include "printing/one_page_report.h"

#include "engine/analysis.h"
#include "engine/units.h"
#include "platform/testing.h"
#include "platform/testing_print.h"
#include "printing/one_page_layout.h"
#include "printing/report_frame.h"
#include "state/app_state.h"
#include "state/display_config.h"
#include "state/graph_window.h"
#include "state/one_page_state.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/selection_records.h"
#include "ui/formatters.h"

#include "support/model_class.h"
#include "support/pdf_words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The water the report names and shows: the source water as it was entered.
StoredWater& SourceWater() {
    return StoredWaters[WaterSlot::Source];
}

constexpr const char* kClass = "KeldorOnePageReportTest";

LRESULT CALLBACK PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        DrawOnePageReport(dc, 0);
        EndPaint(window, &ps);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    return all;
}

std::string PageText(const std::vector<TestingPrintedText>& page) {
    std::string all;
    for (const TestingPrintedText& t : page)
        all += t.text + "\n";
    return all;
}

class OnePageReport : public ::testing::Test {
protected:
    // The one-page report drawn to the printer, the print dialog answered as the test set it.
    static void PrintOnePage() {
        PrintJobMode = 1;
        RenderTarget = 1;
        DrawOnePageReport(nullptr, 1);
        PrintJobMode = 0;
    }
    void SetUp() override {
        WNDCLASSA existing{};
        if (!GetClassInfoA(nullptr, kClass, &existing)) {
            WNDCLASSA wc{};
            wc.lpfnWndProc = PageProc;
            wc.lpszClassName = kClass;
            ASSERT_NE(RegisterClassA(&wc), 0);
        }
        savedUnits_ = UnitSettings;
        savedDisplay_ = DisplayConfig;
        std::memset(DisplayConfig.ChemistryPrintFlags, 0, sizeof DisplayConfig.ChemistryPrintFlags);
        std::memset(UnitSettings.choices, 0, sizeof UnitSettings.choices);
        UnitSettings.choices[UnitField::Temperature] = 1;
        UnitSettings.alkalinityForm = 1;
        SetFixedOnePageColumns();
        SlotFlags = {};
        std::memset(&SourceWater().texts, 0, sizeof SourceWater().texts);
        std::strcpy(SourceWater().texts.line[0], "COOLING TOWER 3");
        std::strcpy(SourceWater().texts.line[4], "AFTER SHUTDOWN");
        SourceWater().analysis.sampleNumber = 42;
        SourceWater().analysis.reportDate = 1160715; // 15 July 2016
        SourceWater().analysis.sampleDate = 1160715;
        SourceWater().analysis.sampleTime = 930;
        for (float& v : SourceWater().analysis.values)
            v = 0;
        SourceWater().analysis.values[IonSlot::Ph] = 7.8f;
        SourceWater().analysis.values[IonSlot::Temperature] = 35.0f;
        SourceWater().analysis.values[7] = 123.4f; // calcium
        ProfileKind = 2;
        std::memset(&PhProfile, 0, sizeof PhProfile);
        for (int k = 0; k < 7; ++k) {
            PhProfile.waters[k][IonSlot::Ph] = 6.5f + 0.5f * static_cast<float>(k);
            PhProfile.waters[k][IonSlot::Temperature] = 35.0f;
            PhProfile.results[k][10] = -1.25f + 0.25f * static_cast<float>(k); // Langelier
        }
        PhProfile.results[0][49] = 0.05f; // lead, shown in ug/L
        PhProfile.results[0][53] = 0.05f;
        window_ =
            CreateWindowExA(0, kClass, "SYSTEM CHEMISTRY AT", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0,
                            0, 1600, 1000, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window_, nullptr);
        OnePageWindow = window_;
        MainWindow = window_;
        pdf_ =
            (fs::temp_directory_path() / ("keldor-one-page-" + std::to_string(::getpid()) + ".pdf"))
                .string();
        TestingResetPrintDriver();
        TestingDirectPrintingTo(pdf_);
    }
    void TearDown() override {
        TestingDestroyAllWindows();
        OnePageWindow = nullptr;
        MainWindow = nullptr;
        UnitSettings = savedUnits_;
        DisplayConfig = savedDisplay_;
        TestingResetPrintDriver();
        fs::remove(pdf_);
    }

    std::string WindowText() {
        InvalidateRect(window_, nullptr, TRUE);
        TestingPumpUntilIdle();
        return Joined(TestingWindowLines(window_));
    }

    HWND window_ = nullptr;
    std::string pdf_;
    UnitSettingsRecord savedUnits_{};
    DisplayConfigRecord savedDisplay_{};
};

TEST_F(OnePageReport, WindowShowsIdentificationChemistryAndTable) {
    const std::string text = WindowText();
    for (const char* want : {"SYSTEM IDENTIFICATION",
                             "COOLING TOWER 3",
                             "AFTER SHUTDOWN",
                             "Sample ID#:",
                             "42",
                             "07-15-2016",
                             "0930",
                             "WATER CHEMISTRY",
                             "CATIONS",
                             "ANIONS",
                             "PARAMETERS",
                             "Sample pH",
                             "SCALE AND CORROSION POTENTIAL",
                             "Calcite",
                             "Langelier",
                             "Max Pb",
                             "  50.00",
                             " L.S.I.",
                             "xSAT",
                             "ug/L",
                             "scale is the quantity of precipitation (or dissolution)"})
        EXPECT_NE(text.find(want), std::string::npos) << want;
    EXPECT_EQ(OnePageOrientation, 2);
    EXPECT_EQ(RenderTarget, 0);
}

// Both dates take the user's date order; a sample text that fills its field is shown to the
// field's end and no further.
TEST_F(OnePageReport, BothDatesFollowTheDateOrderAndSampleTextsStayInTheirFields) {
    SourceWater().analysis.reportDate = 1160715; // 15 July 2016
    SourceWater().analysis.sampleDate = 1160302; // 2 March 2016
    std::memset(SourceWater().texts.line[1], 'A', sizeof SourceWater().texts.line[1]);
    std::strcpy(SourceWater().texts.line[2], "NEXT");
    struct Case {
        int order;
        const char* report;
        const char* sample;
    };
    const Case cases[] = {{0, "07-15-2016", "03-02-2016"},
                          {1, "15-07-2016", "02-03-2016"},
                          {2, "2016-07-15", "2016-03-02"},
                          {7, "2016-07-15", "2016-03-02"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        UnitSettings.choices[UnitField::DateOrder] = static_cast<std::int16_t>(c.order);
        InvalidateRect(window_, nullptr, TRUE);
        TestingPumpUntilIdle();
        std::string report, sample;
        int filled = 0;
        const std::string full(sizeof SourceWater().texts.line[1], 'A');
        for (const std::string& line : TestingWindowLines(window_)) {
            if (line.find("Report Date:") != std::string::npos)
                report = line;
            if (line.find("Sample Date:") != std::string::npos)
                sample = line;
            const std::size_t at = line.find(full);
            if (at != std::string::npos) {
                ++filled;
                EXPECT_EQ(line.find("AAN"), std::string::npos) << line;
                EXPECT_NE(line.substr(at + full.size(), 1), "A") << line;
            }
        }
        EXPECT_NE(report.find(c.report), std::string::npos) << report;
        EXPECT_NE(sample.find(c.sample), std::string::npos) << sample;
        EXPECT_EQ(filled, 1);
    }
}

TEST_F(OnePageReport, UnitRowReadsLeftToRightAndLeadIsInMicrograms) {
    // The unit row and the first point row at their columns: pieces on one line of the window,
    // sorted by x.
    const std::string text = WindowText();
    const std::size_t units = text.find("xSAT");
    ASSERT_NE(units, std::string::npos);
    const std::string row = text.substr(units, text.find('\n', units) - units);
    std::vector<std::string> words;
    for (std::size_t i = 0; i < row.size();) {
        const std::size_t start = row.find_first_not_of(' ', i);
        if (start == std::string::npos)
            break;
        const std::size_t end = row.find(' ', start);
        words.push_back(row.substr(start, end - start));
        i = end == std::string::npos ? row.size() : end;
    }
    EXPECT_EQ(words, (std::vector<std::string>{"xSAT", "mg/L", "L.S.I.", "Ratio", "mg/L", "mg/L",
                                               "ug/L", "mg/L", "mg/L", "mg/L"}));
    // Lead 0.05 mg/L shows as 50.00 ug/L; the same number as orthophosphate stays 0.0500.
    EXPECT_NE(text.find("50.00          0.0500"), std::string::npos);
}

// The words of a line, left to right.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// The product and metallurgy columns take their heading word and unit from each slot's model
// class, on the window and on the printed page: a dosage product whose first raw material runs
// model 2 is a "Dosage" in mg/L, a corrosion-rate metallurgy over model 0 a "Corrosion" in the
// corrosion-rate unit; each point's dose and rate stand at the end of its row.
TEST_F(OnePageReport, OutputColumnsAreHeadedByTheModelClass) {
    SetFieldText(ProductOne.record.name, "DISPERSANT");
    SetModelClass(ProductOne.record, 0);
    SetFieldText(MetalOne.record.name, "STEEL");
    SetModelClass(MetalOne.record, 2);
    SlotFlags.productOne = SlotFlags.metalOne = 1;
    for (int k = 0; k < 7; ++k) {
        PhProfile.productOneDose[k] = 20.5f + static_cast<float>(k);
        PhProfile.metalOneRate[k] = 3.25f;
    }
    CopyOnePageProfile(true);
    auto lineWith = [](const std::string& text, const std::string& word) {
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            const std::vector<std::string> words = Words(line);
            if (std::find(words.begin(), words.end(), word) != words.end())
                return words;
        }
        return std::vector<std::string>{};
    };
    auto expectColumns = [&](const std::string& text, const char* rateUnit) {
        const std::vector<std::string> heading = lineWith(text, "Dosage");
        ASSERT_FALSE(heading.empty()) << text;
        EXPECT_EQ(std::vector<std::string>(heading.end() - 2, heading.end()),
                  (std::vector<std::string>{"Dosage", "Corrosion"}));
        const std::vector<std::string> units = lineWith(text, "xSAT");
        ASSERT_GE(units.size(), 2u);
        EXPECT_EQ(std::vector<std::string>(units.end() - 2, units.end()),
                  (std::vector<std::string>{"mg/L", rateUnit}));
        const std::vector<std::string> first = lineWith(text, "6.50");
        ASSERT_GE(first.size(), 2u);
        char dose[16], rate[16];
        FormatValue7(dose, 20.5f);
        FormatValue7(rate, 3.25f);
        EXPECT_EQ(std::vector<std::string>(first.end() - 2, first.end()),
                  Words(dose + std::string(" ") + rate));
    };
    for (const char* rateUnit : {"mpy", "mm/yr"}) {
        SCOPED_TRACE(rateUnit);
        UnitSettings.choices[UnitField::CorrosionRate] = std::strcmp(rateUnit, "mpy") == 0 ? 0 : 1;
        expectColumns(WindowText(), rateUnit);
        TestingResetPrintDriver();
        TestingDirectPrintingTo(pdf_);
        TestingAnswerPrintDialog(true);
        PrintOnePage();
        const auto pages = TestingPrintedPages();
        ASSERT_EQ(pages.size(), 1u);
        std::map<int, std::vector<const TestingPrintedText*>> rows;
        for (const TestingPrintedText& t : pages[0])
            rows[t.y].push_back(&t);
        std::string printed;
        for (auto& [y, row] : rows) {
            std::sort(row.begin(), row.end(), [](auto a, auto b) { return a->x < b->x; });
            for (const TestingPrintedText* t : row)
                printed += t->text + " ";
            printed += "\n";
        }
        expectColumns(printed, rateUnit);
        fs::remove(pdf_);
    }
    SlotFlags = {};
}

TEST_F(OnePageReport, PrintsOnePageInBothOrientationsAndNothingWhenCancelled) {
    for (bool landscape : {false, true}) {
        TestingAnswerPrintDialog(true, landscape);
        PrintOnePage();
        EXPECT_EQ(RenderTarget, 0);
        EXPECT_FALSE(TestingPrintJobOpen());
        const auto pages = TestingPrintedPages();
        ASSERT_EQ(pages.size(), 1u) << landscape;
        const std::string text = PageText(pages[0]);
        for (const char* want : {"SYSTEM IDENTIFICATION", "COOLING TOWER 3", "WATER CHEMISTRY",
                                 "Calcium", "PARAMETERS", "SCALE AND CORROSION POTENTIAL",
                                 "Calcite", "Max Pb", "50.00", " L.S.I.", "   ug/L"})
            EXPECT_NE(text.find(want), std::string::npos) << want << " landscape " << landscape;
        // The chemistry block stands 136 character widths from the page's left on a
        // landscape page and 104 on a portrait one; the identification title at 64 and 39.
        int identification = 0, chemistry = 0;
        for (const TestingPrintedText& t : pages[0]) {
            if (t.text == "SYSTEM IDENTIFICATION")
                identification = t.x;
            if (t.text == "WATER CHEMISTRY")
                chemistry = t.x;
        }
        ASSERT_GT(identification, 0);
        EXPECT_NEAR(static_cast<double>(chemistry) / identification,
                    landscape ? 136.0 / 64.0 : 104.0 / 39.0, 0.02);
        fs::remove(pdf_);
    }
    TestingAnswerPrintDialog(false);
    PrintOnePage();
    EXPECT_EQ(RenderTarget, 0);
    EXPECT_FALSE(TestingPrintJobOpen());
    EXPECT_FALSE(fs::exists(pdf_));
}

// The printed page stays inside the paper's printable area (the PDF printer keeps a quarter inch
// free on every side) on A4 and Letter in both orientations: every word read back from the PDF,
// the anion values at the right end of the chemistry block and the last table column included.
TEST_F(OnePageReport, PrintedPageFitsThePrintableAreaOfA4AndLetterBothWays) {
    for (float& v : SourceWater().analysis.values)
        v = 250.0f;
    SourceWater().analysis.values[IonSlot::Ph] = 7.8f;
    SourceWater().analysis.values[IonSlot::Temperature] = 35.0f;
    SlotFlags = {1, 1, 1, 1};        // every dosage and corrosion column
    constexpr double kMargin = 18.0; // points
    struct Paper {
        short paper;
        double width, height; // portrait, points
    };
    for (Paper paper : {Paper{DMPAPER_A4, 595.3, 841.9}, Paper{DMPAPER_LETTER, 612.0, 792.0}}) {
        for (bool landscape : {false, true}) {
            SCOPED_TRACE(std::string(paper.paper == DMPAPER_A4 ? "A4" : "Letter") +
                         (landscape ? " landscape" : " portrait"));
            fs::remove(pdf_);
            TestingAnswerPrintDialogOnPaper(paper.paper, landscape);
            PrintOnePage();
            const std::vector<PdfPage> pages = ReadPdfWords(pdf_);
            ASSERT_EQ(pages.size(), 1u) << "pdftotext (poppler-utils) reads " << pdf_;
            const PdfPage& page = pages[0];
            EXPECT_NEAR(page.width, landscape ? paper.height : paper.width, 1.0);
            EXPECT_NEAR(page.height, landscape ? paper.width : paper.height, 1.0);
            ASSERT_GT(page.words.size(), 100u);
            double right = 0;
            bool sawAnion = false;
            for (const PdfWord& w : page.words) {
                EXPECT_GE(w.xMin, kMargin - 0.5) << w.text;
                EXPECT_LE(w.xMax, page.width - kMargin + 0.5) << w.text << " " << w.xMax;
                EXPECT_GE(w.yMin, kMargin - 0.5) << w.text;
                EXPECT_LE(w.yMax, page.height - kMargin + 0.5) << w.text;
                right = std::max(right, w.xMax);
                sawAnion = sawAnion || w.text == "250.00";
            }
            EXPECT_TRUE(sawAnion);
            // The layout uses the width it has: its right end lies in the last tenth.
            EXPECT_GT(right, kMargin + 0.9 * (page.width - 2 * kMargin));
        }
    }
}

// Between the unit row and the footnote the note line of the saturation levels stays blank.
TEST_F(OnePageReport, TheLineBetweenTheUnitRowAndTheFootnoteStaysBlank) {
    TestingAnswerPrintDialog(true);
    PrintOnePage();
    const auto pages = TestingPrintedPages();
    ASSERT_EQ(pages.size(), 1u);
    int unitY = -1, noteY = -1;
    for (const TestingPrintedText& t : pages[0]) {
        if (t.text.find("xSAT") != std::string::npos)
            unitY = t.y;
        if (t.text.find("scale is the quantity of precipitation") != std::string::npos)
            noteY = t.y;
    }
    ASSERT_GT(unitY, 0);
    ASSERT_GT(noteY, unitY);
    for (const TestingPrintedText& t : pages[0])
        EXPECT_FALSE(t.y > unitY && t.y < noteY) << t.text << " at " << t.y;
}

// At the sizes the summary window takes on a common desktop the body font is small enough for
// the page's 216 character widths to stay inside the window.
TEST_F(OnePageReport, ScreenFontKeepsThePageInsideItsWindow) {
    for (SIZE size : {SIZE{1244, 1000}, SIZE{1164, 940}, SIZE{1600, 1000}}) {
        SCOPED_TRACE(size.cx);
        SetWindowPos(window_, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        WindowText();
        HDC dc = GetDC(window_);
        HGDIOBJ old = SelectObject(dc, OnePageScreenFonts.body);
        TEXTMETRICA tm{};
        GetTextMetricsA(dc, &tm);
        SelectObject(dc, old);
        ReleaseDC(window_, dc);
        EXPECT_GE(tm.tmAveCharWidth, 3);
        EXPECT_LE(tm.tmAveCharWidth * 216, size.cx);
    }
}

// A paint releases every font it makes for itself (the measuring probe, the narrow column font):
// once the window's fonts are made, painting again at the same size leaves as many fonts alive.
TEST_F(OnePageReport, RepaintingLeavesNoFontBehind) {
    WindowText();
    const int fonts = TestingLiveGdiObjects().fonts;
    WindowText();
    WindowText();
    EXPECT_EQ(TestingLiveGdiObjects().fonts, fonts);
}

// Both product columns on: names too wide for a half column get one narrower font, made for the
// paint and released after it; names that fit (short or empty) make none, and the page still
// draws.
TEST_F(OnePageReport, ColumnFontOnlyForWideNamesAndReleasedAfterThePaint) {
    const ProductSlot savedOne = ProductOne, savedTwo = ProductTwo;
    // The fonts one paint makes, and whether it leaves any alive.
    auto fontsOfOnePaint = [&](const char* name, std::string& text) {
        std::memset(&ProductOne, 0, sizeof ProductOne);
        std::memset(&ProductTwo, 0, sizeof ProductTwo);
        std::strncpy(ProductOne.record.name, name, sizeof ProductOne.record.name - 1);
        std::strncpy(ProductTwo.record.name, name, sizeof ProductTwo.record.name - 1);
        SlotFlags.productOne = SlotFlags.productTwo = 1;
        text = WindowText();
        const TestingGdiCounts before = TestingLiveGdiObjects();
        EXPECT_EQ(WindowText(), text) << name;
        const TestingGdiCounts after = TestingLiveGdiObjects();
        EXPECT_EQ(after.fonts, before.fonts) << name; // every font made is released
        return after.fontsMade - before.fontsMade;
    };
    std::string text;
    const int plain = fontsOfOnePaint("", text);
    EXPECT_NE(text.find("COOLING TOWER 3"), std::string::npos);
    EXPECT_EQ(fontsOfOnePaint("SHORT 7", text), plain);
    EXPECT_NE(text.find("SHORT 7"), std::string::npos);
    EXPECT_EQ(fontsOfOnePaint("A VERY LONG PRODUCT NAME FOR THE HALF COLUMN ONE", text), plain + 1);
    EXPECT_NE(text.find("A VERY LONG"), std::string::npos);
    EXPECT_NE(text.find("COOLING TOWER 3"), std::string::npos);
    SlotFlags = {};
    ProductOne = savedOne;
    ProductTwo = savedTwo;
}

// The window background is scaled once per client size: painting it again at the same size makes
// no bitmap, a new size makes new ones and leaves one kept bitmap alive.
TEST_F(OnePageReport, ScaledBackgroundIsKeptUntilTheSizeChanges) {
    HDC dc = GetDC(window_);
    int alive = -1; // the live bitmaps once a background is kept
    for (SIZE size : {SIZE{1200, 900}, SIZE{1000, 800}}) {
        SCOPED_TRACE(size.cx);
        SetWindowPos(window_, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        const TestingGdiCounts before = TestingLiveGdiObjects();
        PaintPageBackground(window_, dc);
        const TestingGdiCounts first = TestingLiveGdiObjects();
        EXPECT_GT(first.bitmapsMade, before.bitmapsMade);
        EXPECT_LE(first.bitmaps, before.bitmaps + 1);
        if (alive >= 0) {
            EXPECT_EQ(first.bitmaps, alive); // the background of the old size is gone
        }
        alive = first.bitmaps;
        PaintPageBackground(window_, dc);
        PaintPageBackground(window_, dc);
        EXPECT_EQ(TestingLiveGdiObjects().bitmapsMade, first.bitmapsMade);
        EXPECT_EQ(TestingLiveGdiObjects().bitmaps, first.bitmaps);
    }
    ReleaseDC(window_, dc);
}

} // namespace
