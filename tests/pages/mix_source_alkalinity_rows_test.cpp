// The three alkalinity rows of the multi-mix sources, row by row and source by source, with a
// different value in every row of every source: on the sources' chemistry page in each display
// mode and on its printed report at the columns of the sources; and each row's print flag hiding
// that row only.
#include "engine/analysis.h"
#include "engine/scenario_inputs.h"
#include "engine/units.h"
#include "pages/mix_pages.h"
#include "pages/page_fixture.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_print.h"
#include "printing/mix_reports.h"
#include "printing/page_layout.h"
#include "printing/print_job.h"
#include "printing/report_frame.h"
#include "state/display_config.h"
#include "state/input_state.h"
#include "state/mix_records.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/report_headers.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "textreports/report_buffer.h"
#include "textreports/report_builder.h"
#include "ui/markup_text.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using page_test::Cell;
using Page = std::vector<TestingPrintedText>;

constexpr int kSources = 3;

std::string Fixed71(float v) {
    char text[64];
    std::snprintf(text, sizeof text, "%7.1f", static_cast<double>(v));
    text[7] = '\0';
    return text;
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// Row r (0 acidity or dissolved CO2, 1 M alkalinity or bicarbonate, 2 P alkalinity or
// carbonate) of source k: what each display shows, worked out from the store's fields as the
// rows are defined (acidity in eq/L shown as CaCO3).
float Expected(int r, int k, bool species) {
    const float* w = MixSourceStore.waters[k].values;
    const ResultVector& res = MixSourceStore.results[k];
    switch (r) {
    case 0:
        return species ? MixSourceStore.snapshot[SnapshotField::CarbonicAcid][k]
                       : MixSourceStore.snapshot[SnapshotField::Acidity][k] * 50044.5f;
    case 1:
        return species ? w[IonSlot::MAlkalinity] : res[28];
    default:
        return species ? w[IonSlot::PAlkalinity] : res[30];
    }
}

const char* Label(int r, bool species) {
    static const char* const pm[3] = {"Acidity", "\"M\" Alkalinity", "\"P\" Alkalinity"};
    static const char* const hco3[3] = {"Dissolved CO2", "Bicarbonate", "Carbonate"};
    return species ? hco3[r] : pm[r];
}

class MixSourceAlkalinityRows : public ::testing::Test {
protected:
    void SetUp() override {
        font_ = page_test::OpenMainWindow();
        TestingResetDialogDriver();
        TestingInstallDialogDriver();
        savedUnits_ = UnitSettings;
        savedDisplay_ = DisplayConfig;
        ResetUnitSettings();
        UnitSettings.choices[UnitField::Temperature] = 1;
        std::memset(DisplayConfig.ChemistryPrintFlags, 0, sizeof DisplayConfig.ChemistryPrintFlags);
        std::memset(&ReportHeaders, 0, sizeof ReportHeaders);
        SlotFlags = {};
        AnyProductSelected = AnyMetalSelected = 0;
        PhControlMode = 0;
        BlendSettings.PhControlMode = 0;
        PrintJobMode = 0;
        PrintJobState.abort = 0;
        MixDate = 1260101;
        // Every row of every source a value of its own: acidity 0.0011 (k + 1) eq/L, dissolved
        // CO2 11.2 + 1.1 k, bicarbonate 121.2 + 2.1 k, carbonate 31.2 + 3.1 k, M alkalinity
        // 221.2 + 4.1 k, P alkalinity 41.2 + 5.1 k.
        MixSourceStore = MixSourceStoreRecord{};
        MixSourceStore.lastSourceIndex = kSources - 1;
        for (int k = 0; k < kSources; ++k) {
            const float f = static_cast<float>(k);
            MixSourceStore.present[k] = 1;
            MixSourceStore.weightPercent[k] = 100.0f / kSources;
            std::snprintf(MixSourceStore.texts[k].line[0], 22, "Well %c", 'A' + k);
            float* w = MixSourceStore.waters[k].values;
            w[IonSlot::Ph] = 7.1f + 0.1f * f;
            w[IonSlot::Calcium] = 60.0f + f;
            w[IonSlot::MAlkalinity] = 121.2f + 2.1f * f;
            w[IonSlot::PAlkalinity] = 31.2f + 3.1f * f;
            MixSourceStore.snapshot[SnapshotField::Acidity][k] = 0.0011f * (f + 1);
            MixSourceStore.snapshot[SnapshotField::CarbonicAcid][k] = 11.2f + 1.1f * f;
            MixSourceStore.results[k][28] = 221.2f + 4.1f * f;
            MixSourceStore.results[k][30] = 41.2f + 5.1f * f;
            MixSourceStore.results[k][27] = 120.0f;
        }
        // The values differ from row to row and from source to source.
        std::vector<std::string> all;
        for (bool species : {false, true})
            for (int r = 0; r < 3; ++r)
                for (int k = 0; k < kSources; ++k)
                    all.push_back(Fixed71(Expected(r, k, species)));
        std::sort(all.begin(), all.end());
        EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    }
    void TearDown() override {
        TestingResetPrintDriver();
        TestingResetDialogDriver();
        UnitSettings = savedUnits_;
        DisplayConfig = savedDisplay_;
        AlkalinityDisplayMode = 0;
        PrintJobMode = 0;
        PrintJobState.abort = 0;
        page_test::CloseEverything(font_);
    }

    // Line n of the page in the driver's rows of character cells (the page's line step is the
    // character height plus a twelfth plus both leadings).
    static int Line(HWND page, int n) {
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

    Page PrintSources() {
        const std::string pdf = (fs::temp_directory_path() /
                                 ("keldor-mix-alkalinity-" + std::to_string(::getpid()) + ".pdf"))
                                    .string();
        TestingResetPrintDriver();
        TestingDirectPrintingTo(pdf);
        TestingAnswerPrintDialog(true);
        PrintJobMode = 1;
        PrintMixChemistry();
        PrintJobMode = 0;
        const auto pages = TestingPrintedPages();
        fs::remove(pdf);
        EXPECT_EQ(pages.size(), 1u);
        return pages.empty() ? Page{} : pages[0];
    }

    HFONT font_ = nullptr;
    UnitSettingsRecord savedUnits_;
    DisplayConfigRecord savedDisplay_;
};

// Lines 19 to 21 of the page: each row's label at column 4 and each source's value at column
// 24 + 8k, in each display mode (1 and 2 both show the species).
TEST_F(MixSourceAlkalinityRows, ThePageShowsEachRowOfEachSourceAtItsCell) {
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(testing::Message() << "display mode " << mode);
        const bool species = mode != 0;
        AlkalinityDisplayMode = static_cast<std::int16_t>(mode);
        HWND page = OpenMixSourceChemistryPage();
        ASSERT_NE(page, nullptr);
        TestingPumpUntilIdle();
        const std::vector<std::string> lines = TestingWindowLines(page);
        for (int r = 0; r < 3; ++r) {
            SCOPED_TRACE(testing::Message() << "row " << r);
            const int line = Line(page, 19 + r);
            // The page draws CO_2 with its 2 as a subscript, below the row's cells.
            const std::string label = species && r == 0 ? "Dissolved CO" : Label(r, species);
            EXPECT_EQ(Cell(lines, line, 4, static_cast<int>(label.size())), label);
            for (int k = 0; k < kSources; ++k)
                EXPECT_EQ(Cell(lines, line, 24 + 8 * k, 7), Fixed71(Expected(r, k, species)))
                    << "source " << k;
            EXPECT_EQ(Trimmed(Cell(lines, line, 24 + 8 * kSources, 8)), ""); // no fourth source
        }
        DestroyWindow(page);
        for (OpenPageEntry& entry : OpenPageRegistry)
            entry = {0, nullptr};
    }
}

// The printed report: each row's cells, in source order, each ending at its source's column.
TEST_F(MixSourceAlkalinityRows, ThePrintoutShowsEachRowOfEachSourceAtItsColumn) {
    for (bool species : {false, true}) {
        SCOPED_TRACE(species ? "species" : "P and M");
        AlkalinityDisplayMode = species ? 1 : 0;
        const Page page = PrintSources();
        const int cw = PageLayoutState.characterWidth;
        const int origin = std::max(PageLayoutState.leftMargin, 4 * (7 - kSources) * cw);
        for (int r = 0; r < 3; ++r) {
            SCOPED_TRACE(testing::Message() << "row " << r);
            const std::string label = Label(r, species);
            const TestingPrintedText* head = nullptr;
            for (const TestingPrintedText& t : page)
                if (Trimmed(t.text) == label)
                    head = &t;
            ASSERT_NE(head, nullptr) << label;
            EXPECT_NEAR(head->x, origin + cw, 2);
            std::vector<const TestingPrintedText*> cells;
            for (const TestingPrintedText& t : page)
                if (t.y == head->y && t.x > head->x && !Trimmed(t.text).empty())
                    cells.push_back(&t);
            std::sort(cells.begin(), cells.end(), [](auto* a, auto* b) { return a->x < b->x; });
            ASSERT_EQ(cells.size(), static_cast<std::size_t>(kSources));
            for (int k = 0; k < kSources; ++k) {
                SCOPED_TRACE(testing::Message() << "source " << k);
                const std::string expected = Fixed71(Expected(r, k, species));
                EXPECT_EQ(Trimmed(cells[k]->text), Trimmed(expected));
                HDC dc = CreateCompatibleDC(nullptr);
                HGDIOBJ old = SelectObject(dc, ReportFontSet.normalOem);
                const int width = MeasureMarkupText(dc, cells[k]->text.c_str(),
                                                    static_cast<int>(cells[k]->text.size()));
                SelectObject(dc, old);
                DeleteDC(dc);
                EXPECT_NEAR(cells[k]->x + width, origin + (27 + 8 * k) * cw, cw / 4);
            }
        }
    }
}

// The page's COPY asks for report type 31, which the builder refuses: there is no copied text of
// the sources' chemistry.
TEST_F(MixSourceAlkalinityRows, TheSourcesChemistryHasNoCopiedText) {
    ReportBuffer.richText = 0;
    EXPECT_EQ(BuildReport(ReportType::SourcesChemistry), -1);
    EXPECT_EQ(ReportBuffer.block, nullptr);
}

// Print flags 10, 11 and 12 hide the acidity, M and P rows (or dissolved CO2, bicarbonate and
// carbonate) one each on paper.
TEST_F(MixSourceAlkalinityRows, EachRowsPrintFlagHidesThatRowOnly) {
    for (bool species : {false, true}) {
        AlkalinityDisplayMode = species ? 1 : 0;
        for (int hidden = 0; hidden < 3; ++hidden) {
            SCOPED_TRACE(testing::Message()
                         << (species ? "species" : "P and M") << ", flag " << 10 + hidden);
            std::memset(DisplayConfig.ChemistryPrintFlags, 0,
                        sizeof DisplayConfig.ChemistryPrintFlags);
            DisplayConfig.ChemistryPrintFlags[10 + hidden] = 1;
            const Page page = PrintSources();
            for (int r = 0; r < 3; ++r) {
                const std::string label = Label(r, species);
                bool printed = false;
                for (const TestingPrintedText& t : page)
                    printed = printed || Trimmed(t.text) == label;
                EXPECT_EQ(printed, r != hidden) << label;
            }
        }
    }
}

} // namespace
