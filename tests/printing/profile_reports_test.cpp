// The printed profile reports read back from their PDF: the chemistry profile page with its
// point values, rows, feeds and dosage headings; the indicator profile on two pages with every
// row selected, on one page with ten rows hidden, and its "    N/A" cells; the blend form.
#include "engine/analysis.h"
#include "engine/dosing.h"
#include "engine/scenario_inputs.h"
#include "engine/units.h"
#include "pages/result_page.h"
#include "platform/testing_print.h"
#include "printing/page_layout.h"
#include "printing/profile_reports.h"
#include "printing/report_frame.h"
#include "state/display_config.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/report_headers.h"
#include "state/report_water.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <algorithm>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Page = std::vector<TestingPrintedText>;

// Point k: waters[k][s] = s + k / 4, results[k][s] = s + k / 2, with the profile's axis.
void FillTable(ProfileTableRecord& t, int axisSlot, float axis0, float axisStep) {
    std::memset(&t, 0, sizeof t);
    for (int k = 0; k < 7; ++k) {
        for (int s = 0; s < IonSlot::Count; ++s)
            t.waters[k][s] = static_cast<float>(s) + 0.25f * static_cast<float>(k);
        for (int s = 0; s < ResultSlot::Count; ++s)
            t.results[k][s] = static_cast<float>(s) + 0.5f * static_cast<float>(k);
        t.waters[k][axisSlot] = axis0 + axisStep * static_cast<float>(k);
        t.acidFeed[k] = 10.0f + k;
        t.alkaliFeed[k] = 20.0f + k;
        t.productOneDose[k] = 0.05f;
        t.productOneStatus[k] = static_cast<std::int16_t>(k == 3 ? 1 : 0);
        t.productTwoDose[k] = 12.3f;
        t.productTwoStatus[k] = 1;
    }
}

class ProfileReports : public ::testing::Test {
protected:
    void SetUp() override {
        pdf_ = (fs::temp_directory_path() /
                ("keldor-profile-report-" + std::to_string(::getpid()) + ".pdf"))
                   .string();
        TestingResetPrintDriver();
        TestingDirectPrintingTo(pdf_);
        savedUnits_ = UnitSettings;
        savedDisplay_ = DisplayConfig;
        std::memset(&ReportHeaders, 0, sizeof ReportHeaders);
        std::memset(DisplayConfig.IndicatorPrintFlags, 0, sizeof DisplayConfig.IndicatorPrintFlags);
        std::memset(DisplayConfig.ChemistryPrintFlags, 0, sizeof DisplayConfig.ChemistryPrintFlags);
        std::memset(&UnitSettings.choices, 0, sizeof UnitSettings.choices);
        UnitSettings.choices[UnitField::Temperature] = 1;
        FillTable(PhProfile, IonSlot::Ph, 7.0f, 0.2f);
        FillTable(TempProfile, IonSlot::Temperature, 10.0f, 10.0f);
        FillTable(BlendProfile, IonSlot::Ph, 7.5f, 0.0f);
        for (int k = 0; k < 7; ++k)
            BlendPointPercents[k] = 100.0f - 15.0f * static_cast<float>(k);
        PhControlMode = 3;
        UnitSettings.acidChoice = AcidKind::Sulfuric;
        UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
        AlkalinityDisplayMode = 0;
        SlotFlags = {};
        ReportWater = 0;
        SourceEntered = 1;
        PrintJobMode = 1;
    }
    void TearDown() override {
        SlotFlags = {};
        TestingResetPrintDriver();
        fs::remove(pdf_);
        UnitSettings = savedUnits_;
        DisplayConfig = savedDisplay_;
    }
    std::vector<Page> Print(const std::function<void()>& report) {
        TestingAnswerPrintDialog(true);
        report();
        return TestingPrintedPages();
    }
    std::string pdf_;
    decltype(UnitSettings) savedUnits_{};
    decltype(DisplayConfig) savedDisplay_{};
};

const TestingPrintedText* Find(const Page& page, const std::string& text) {
    for (const TestingPrintedText& t : page)
        if (t.text == text)
            return &t;
    return nullptr;
}

const TestingPrintedText* FindPart(const Page& page, const std::string& text) {
    for (const TestingPrintedText& t : page)
        if (t.text.find(text) != std::string::npos)
            return &t;
    return nullptr;
}

int Column(int column) {
    return PageLayoutState.leftMargin + column * PageLayoutState.characterWidth;
}

// A value ends at its column: it starts a few columns before it.
void ExpectEndsAt(const TestingPrintedText* t, int column) {
    ASSERT_TRUE(t);
    EXPECT_LT(t->x, Column(column));
    EXPECT_GT(t->x, Column(column - 8));
}

// The texts on the same line as t, left to right.
std::vector<std::string> SameLine(const Page& page, const TestingPrintedText* t) {
    std::vector<const TestingPrintedText*> row;
    for (const TestingPrintedText& p : page)
        if (p.y == t->y)
            row.push_back(&p);
    std::sort(row.begin(), row.end(), [](auto a, auto b) { return a->x < b->x; });
    std::vector<std::string> texts;
    for (auto* p : row)
        texts.push_back(p->text);
    return texts;
}

TEST_F(ProfileReports, ChemistryProfilePrintsItsPointsRowsFeedsAndDosages) {
    SetFieldText(ProductOne.record.name, "SCALE X");
    ProductOne.record.components[0].modelKind = 1;
    SetFieldText(ProductTwo.record.name, "STEEL GUARD");
    ProductTwo.record.components[0].modelKind = 2;
    SlotFlags.productOne = SlotFlags.productTwo = 1;
    const auto pages = Print([] { PrintChemistryProfile(1, PhProfile.waters[0]); });
    ASSERT_EQ(pages.size(), 1u);
    const Page& page = pages[0];
    EXPECT_TRUE(Find(page, "TREATED WATER CHEMISTRY"));
    EXPECT_TRUE(Find(page, "VERSUS pH"));
    const TestingPrintedText* heading = Find(page, " pH ");
    ASSERT_TRUE(heading);
    EXPECT_NEAR(heading->x, Column(50), 2);
    const TestingPrintedText* cations = Find(page, "CATIONS");
    ASSERT_TRUE(cations);
    EXPECT_EQ(SameLine(page, cations),
              (std::vector<std::string>{"CATIONS", "   7.00", "   7.20", "   7.40", "   7.60",
                                        "   7.80", "   8.00", "   8.20"}));
    const TestingPrintedText* first = nullptr;
    for (const TestingPrintedText& t : page)
        if (t.y == cations->y && t.text == "   7.00")
            first = &t;
    ExpectEndsAt(first, 30);
    const TestingPrintedText* calcium = Find(page, "Calcium (as Ca)");
    ASSERT_TRUE(calcium);
    EXPECT_NEAR(calcium->x, Column(2), 2);
    EXPECT_EQ(SameLine(page, calcium)[1], "   7.00");
    // The oxalate caption follows the oxalate unit field (set to CaCO3 in the test below).
    EXPECT_TRUE(FindPart(page, "Oxalate(as C"));
    const TestingPrintedText* acid = Find(page, "98% Sulfuric Acid");
    const TestingPrintedText* alkali = Find(page, "Caustic Soda");
    ASSERT_TRUE(acid && alkali);
    EXPECT_EQ(SameLine(page, acid)[1], "  10.00");
    EXPECT_GT(alkali->y, acid->y);
    // A dosage product one and a corrosion-rate product two: each under its own heading;
    // flagged values in brackets by magnitude.
    const TestingPrintedText* dosage = Find(page, "DOSAGE (mg/L)");
    const TestingPrintedText* one = Find(page, "SCALE X");
    const TestingPrintedText* rate = Find(page, "CORROSION RATE PREDICTION");
    const TestingPrintedText* two = Find(page, "STEEL GUARD");
    ASSERT_TRUE(dosage && one && rate && two);
    EXPECT_LT(dosage->y, one->y);
    EXPECT_LT(one->y, rate->y);
    EXPECT_LT(rate->y, two->y);
    const std::vector<std::string> doses = SameLine(page, one);
    EXPECT_EQ(doses[4], "[0.050]");
    EXPECT_EQ(SameLine(page, two)[1], "[   12]");
}

TEST_F(ProfileReports, ProductTwoAloneGetsItsHeadingAndTheModeDecidesTheFeedRows) {
    SetFieldText(ProductTwo.record.name, "SCALE Y");
    ProductTwo.record.components[0].modelKind = 1;
    SlotFlags.productTwo = 1;
    PhControlMode = 2;
    UnitSettings.choices[UnitField::OxalateUnit] = 1;
    const auto pages = Print([] { PrintChemistryProfile(0, TempProfile.waters[0]); });
    ASSERT_EQ(pages.size(), 1u);
    const Page& page = pages[0];
    EXPECT_TRUE(Find(page, "VERSUS TEMPERATURE"));
    EXPECT_TRUE(Find(page, " Temperature (\xF8"
                           "C) "));
    EXPECT_TRUE(FindPart(page, "Oxalate(as CaCO"));
    EXPECT_FALSE(Find(page, "98% Sulfuric Acid"));
    EXPECT_TRUE(Find(page, "Caustic Soda"));
    const TestingPrintedText* heading = Find(page, "DOSAGE (mg/L)");
    const TestingPrintedText* two = Find(page, "SCALE Y");
    ASSERT_TRUE(heading && two);
    EXPECT_LT(heading->y, two->y);
}

TEST_F(ProfileReports, IndicatorProfileTakesTwoPagesWithEveryRowSelected) {
    // Point 2 without carbonate: its index cells read "    N/A".
    PhProfile.results[2][27] = 0.0f;
    PhProfile.results[2][29] = 0.0f;
    const auto pages = Print([] { PrintIndicatorProfile(1, PhProfile.results); });
    ASSERT_EQ(pages.size(), 2u);
    const Page& first = pages[0];
    EXPECT_TRUE(Find(first, "DEPOSITION POTENTIAL INDICATORS"));
    EXPECT_TRUE(Find(first, "VERSUS pH"));
    const TestingPrintedText* saturation = Find(first, "SATURATION LEVEL");
    ASSERT_TRUE(saturation);
    EXPECT_EQ(SameLine(first, saturation).size(), 8u);
    const TestingPrintedText* langelier = Find(first, "Langelier  ");
    ASSERT_TRUE(langelier);
    const std::vector<std::string> cells = SameLine(first, langelier);
    ASSERT_EQ(cells.size(), 8u);
    EXPECT_EQ(cells[1], "  10.00");
    EXPECT_EQ(cells[3], "    N/A");
    EXPECT_TRUE(Find(first, "CHEMICAL PROPERTIES"));
    EXPECT_FALSE(Find(first, "MOMENTARY EXCESS"));
    const Page& second = pages[1];
    EXPECT_TRUE(Find(second, "DEPOSITION POTENTIAL INDICATORS"));
    EXPECT_TRUE(Find(second, " pH "));
    const TestingPrintedText* excess = Find(second, "MOMENTARY EXCESS");
    ASSERT_TRUE(excess);
    EXPECT_EQ(SameLine(second, excess).size(), 8u);
    const TestingPrintedText* calcite = Find(second, "Calcite");
    ASSERT_TRUE(calcite);
    EXPECT_EQ(SameLine(second, calcite)[1], "  21.00");
}

TEST_F(ProfileReports, IndicatorProfileWithTenRowsHiddenStaysOnOnePage) {
    for (int flag : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9})
        DisplayConfig.IndicatorPrintFlags[flag] = 1;
    const auto pages = Print([] { PrintIndicatorProfile(0, TempProfile.results); });
    ASSERT_EQ(pages.size(), 1u);
    const Page& page = pages[0];
    EXPECT_TRUE(Find(page, "VERSUS TEMPERATURE"));
    const TestingPrintedText* excess = Find(page, "MOMENTARY EXCESS");
    const TestingPrintedText* properties = Find(page, "CHEMICAL PROPERTIES");
    ASSERT_TRUE(excess && properties);
    EXPECT_GT(excess->y, properties->y);
    EXPECT_FALSE(Find(page, "Calcite "));
    EXPECT_TRUE(Find(page, "Ferric hydroxide "));
    EXPECT_TRUE(Find(page, "SATURATION LEVEL"));
    // Every saturation row hidden: no "SATURATION LEVEL", the values stand alone.
    for (int flag : {10, 11, 12, 33, 35, 41})
        DisplayConfig.IndicatorPrintFlags[flag] = 1;
    const auto again = Print([] { PrintIndicatorProfile(0, TempProfile.results); });
    ASSERT_EQ(again.size(), 1u);
    EXPECT_FALSE(Find(again[0], "SATURATION LEVEL"));
    EXPECT_TRUE(Find(again[0], "  10.00"));
}

TEST_F(ProfileReports, BlendProfilePrintsTheRatios) {
    const auto pages = Print([] { PrintBlendProfile(); });
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(Find(pages[0], "MIXED WATER CHEMISTRY"));
    EXPECT_TRUE(Find(pages[0], " AT VARIOUS RATIOS"));
    EXPECT_TRUE(Find(pages[0], " % WATER ONE  "));
    const TestingPrintedText* cations = Find(pages[0], "CATIONS");
    ASSERT_TRUE(cations);
    EXPECT_EQ(SameLine(pages[0], cations)[1], " 100.00");
}

} // namespace
