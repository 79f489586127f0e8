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
#include "support/model_class.h"
#include "support/printed_page.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <algorithm>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Page = std::vector<TestingPrintedText>;

// Point k: waters[k][s] = s + k / 4, results[k][s] = s + k / 2, with the profile's axis.
void FillTable(ProfileTableRecord& t, int axisSlot, float axis0, float axisStep) {
    // Whatever is not filled below, such as the metal rates, stays zero.
    std::memset(&t, 0, sizeof t);
    for (int k = 0; k < 7; ++k) {
        for (int s = 0; s < IonSlot::Count; ++s)
            t.waters[k][s] = static_cast<float>(s) + 0.25f * static_cast<float>(k);
        for (int s = 0; s < ResultSlot::Count; ++s)
            t.results[k][s] = static_cast<float>(s) + 0.5f * static_cast<float>(k);
        // This comes after the slot loop because it replaces the value that the loop gave the axis
        // slot. For the pH table, 7.0 and 0.2 give 7.00, 7.20 and so on up to 8.20.
        t.waters[k][axisSlot] = axis0 + axisStep * static_cast<float>(k);
        t.acidFeed[k] = 10.0f + k;
        t.alkaliFeed[k] = 20.0f + k;
        t.productOneDose[k] = 0.05f;
        // Product one is flagged at point 3 alone, so its line shows a flagged dose among plain
        // ones, while product two is flagged at all seven points.
        t.productOneStatus[k] = static_cast<std::int16_t>(k == 3 ? 1 : 0);
        t.productTwoDose[k] = 12.3f;
        t.productTwoStatus[k] = 1;
    }
}

// Sets the shared tables, units, print flags and modes that the reports read to known values
// before each test, and sends the print job to a PDF named after the process id, so that test
// processes running side by side do not share a file. A test changes only what it is about, calls
// Print and searches the returned pages.
class ProfileReports : public ::testing::Test {
protected:
    void SetUp() override {
        pdf_ = (fs::temp_directory_path() /
                ("keldor-profile-report-" + std::to_string(::getpid()) + ".pdf"))
                   .string();
        TestingResetPrintDriver();
        // The output file is set after the driver reset, and the tests that reset the driver again
        // between reports repeat both calls in this order.
        TestingDirectPrintingTo(pdf_);
        savedUnits_ = UnitSettings;
        savedDisplay_ = DisplayConfig;
        std::memset(&ReportHeaders, 0, sizeof ReportHeaders);
        // A zero flag means that the row is printed, so clearing the flags selects all rows; a
        // test hides a row by setting its flag to 1.
        std::memset(DisplayConfig.IndicatorPrintFlags, 0, sizeof DisplayConfig.IndicatorPrintFlags);
        std::memset(DisplayConfig.ChemistryPrintFlags, 0, sizeof DisplayConfig.ChemistryPrintFlags);
        std::memset(&UnitSettings.choices, 0, sizeof UnitSettings.choices);
        // With this choice the temperature heading and the temperature row carry the degree C form
        // that the tests look for.
        UnitSettings.choices[UnitField::Temperature] = 1;
        FillTable(PhProfile, IonSlot::Ph, 7.0f, 0.2f);
        FillTable(TempProfile, IonSlot::Temperature, 10.0f, 10.0f);
        // The step of 0 holds the pH slot at 7.5 for all blend points, because the blend report
        // takes its point values from BlendPointPercents and not from a water slot.
        FillTable(BlendProfile, IonSlot::Ph, 7.5f, 0.0f);
        for (int k = 0; k < 7; ++k)
            BlendPointPercents[k] = 100.0f - 15.0f * static_cast<float>(k);
        // Mode 3 lets both the acid and the alkali feed row print; the temperature test switches
        // to 2, which leaves the alkali row alone.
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
        // The slot flags decide which products and metals print, so they are cleared for whatever
        // test runs next. The profile tables need no restoring for this fixture, since SetUp fills
        // them again.
        SlotFlags = {};
        TestingResetPrintDriver();
        fs::remove(pdf_);
        UnitSettings = savedUnits_;
        DisplayConfig = savedDisplay_;
    }
    // Runs one report and returns its text by page. The dialog answer is queued first because the
    // report asks for it while it runs. The pages come back by value, so a pointer from Find or
    // FindPart holds as long as the caller keeps the vector. A second call in the same test yields
    // the pages of the second report alone.
    std::vector<Page> Print(const std::function<void()>& report) {
        TestingAnswerPrintDialog(true);
        report();
        return TestingPrintedPages();
    }
    std::string pdf_;
    decltype(UnitSettings) savedUnits_{};
    decltype(DisplayConfig) savedDisplay_{};
};

// Compares the whole text, blanks included, and returns the first match in the page's order or
// null. The blanks matter: "Calcite " is a saturation label and "Calcite" an excess label.
const TestingPrintedText* Find(const Page& page, const std::string& text) {
    for (const TestingPrintedText& t : page)
        if (t.text == text)
            return &t;
    return nullptr;
}

// Matches anywhere inside a text, for captions that are checked only up to a certain character,
// such as "Oxalate(as C". It returns the first match or null, like Find.
const TestingPrintedText* FindPart(const Page& page, const std::string& text) {
    for (const TestingPrintedText& t : page)
        if (t.text.find(text) != std::string::npos)
            return &t;
    return nullptr;
}

// Turns a report column into the x position of a printed text. It reads the margin and character
// width that are in PageLayoutState at the time of the call, so it is called after the report has
// run.
int Column(int column) {
    return PageLayoutState.leftMargin + column * PageLayoutState.characterWidth;
}

// A value ends at its column: it starts a few columns before it.
void ExpectEndsAt(const TestingPrintedText* t, int column) {
    // A failed ASSERT leaves this helper but not the test that called it; it keeps the two lines
    // below from reading through a null pointer.
    ASSERT_TRUE(t);
    EXPECT_LT(t->x, Column(column));
    // A cell is seven characters wide, so one that ends at column 30 starts near column 23, inside
    // the open range from 22 to 30.
    EXPECT_GT(t->x, Column(column - 8));
}

// The texts on the same line as t, left to right.
std::vector<std::string> SameLine(const Page& page, const TestingPrintedText* t) {
    std::vector<const TestingPrintedText*> row;
    // Texts belong together only if their y is exactly equal, so a run set higher or lower than
    // the line is left out. The text t itself is part of the result.
    for (const TestingPrintedText& p : page)
        if (p.y == t->y)
            row.push_back(&p);
    // Sorting by x makes the result independent of the order of printing. On a row of values the
    // label is then at index 0 and point k at index k + 1.
    std::sort(row.begin(), row.end(), [](auto a, auto b) { return a->x < b->x; });
    std::vector<std::string> texts;
    for (auto* p : row)
        texts.push_back(p->text);
    return texts;
}

// Prints kind 1, the pH profile, with one product of each class, and checks a sample of cells from
// the simple FillTable values together with the vertical order of the sections.
TEST_F(ProfileReports, ChemistryProfilePrintsItsPointsRowsFeedsAndDosages) {
    SetFieldText(ProductOne.record.name, "SCALE X");
    // The model class decides the heading a product prints under: class 1 goes below the dosage
    // heading, class 2 below the corrosion rate heading.
    SetModelClass(ProductOne.record, 1);
    SetFieldText(ProductTwo.record.name, "STEEL GUARD");
    SetModelClass(ProductTwo.record, 2);
    SlotFlags.productOne = SlotFlags.productTwo = 1;
    const auto pages = Print([] { PrintChemistryProfile(1, PhProfile.waters[0]); });
    ASSERT_EQ(pages.size(), 1u);
    const Page& page = pages[0];
    EXPECT_TRUE(Find(page, "TREATED WATER CHEMISTRY"));
    EXPECT_TRUE(Find(page, "VERSUS pH"));
    const TestingPrintedText* heading = Find(page, " pH ");
    ASSERT_TRUE(heading);
    // The tolerance of 2 units allows for rounding when the column is turned into a device
    // position.
    EXPECT_NEAR(heading->x, Column(50), 2);
    const TestingPrintedText* cations = Find(page, "CATIONS");
    ASSERT_TRUE(cations);
    EXPECT_EQ(SameLine(page, cations),
              (std::vector<std::string>{"CATIONS", "   7.00", "   7.20", "   7.40", "   7.60",
                                        "   7.80", "   8.00", "   8.20"}));
    // SameLine returns only strings, so the first point value is looked up again here to get at
    // its position.
    const TestingPrintedText* first = nullptr;
    for (const TestingPrintedText& t : page)
        if (t.y == cations->y && t.text == "   7.00")
            first = &t;
    ExpectEndsAt(first, 30);
    const TestingPrintedText* calcium = Find(page, "Calcium (as Ca)");
    ASSERT_TRUE(calcium);
    EXPECT_NEAR(calcium->x, Column(2), 2);
    // Calcium is water slot 7, and point 0 adds nothing to the slot number, hence 7.00.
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
    // Index 4 is point 3, the one flagged dose of product one: 0.05 prints with three decimals
    // inside the brackets.
    EXPECT_EQ(doses[4], "[0.050]");
    // The larger dose of 12.3 is flagged too, but prints as a whole number, padded so that the
    // cell with its brackets is still seven characters wide.
    EXPECT_EQ(SameLine(page, two)[1], "[   12]");
}

// Prints kind 0, the temperature profile, with the product one slot left empty. The dosage heading
// must therefore come from product two, which here has the dosage class.
TEST_F(ProfileReports, ProductTwoAloneGetsItsHeadingAndTheModeDecidesTheFeedRows) {
    SetFieldText(ProductTwo.record.name, "SCALE Y");
    SetModelClass(ProductTwo.record, 1);
    SlotFlags.productTwo = 1;
    PhControlMode = 2;
    // This choice changes the oxalate caption from the oxalate form to the CaCO3 form.
    UnitSettings.choices[UnitField::OxalateUnit] = 1;
    const auto pages = Print([] { PrintChemistryProfile(0, TempProfile.waters[0]); });
    ASSERT_EQ(pages.size(), 1u);
    const Page& page = pages[0];
    EXPECT_TRUE(Find(page, "VERSUS TEMPERATURE"));
    // The literal is split after \xF8 because a hex escape takes in all hex digits that follow it,
    // and the C of the unit would be read as one of them.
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
    // Both slots have to be zero: with either one left, the index cells of the point would show
    // their stored values.
    PhProfile.results[2][29] = 0.0f;
    const auto pages = Print([] { PrintIndicatorProfile(1, PhProfile.results); });
    // With all rows selected, the excess section no longer fits below the others and moves to a
    // second page, which repeats the title and the axis heading.
    ASSERT_EQ(pages.size(), 2u);
    const Page& first = pages[0];
    EXPECT_TRUE(Find(first, "DEPOSITION POTENTIAL INDICATORS"));
    EXPECT_TRUE(Find(first, "VERSUS pH"));
    const TestingPrintedText* saturation = Find(first, "SATURATION LEVEL");
    ASSERT_TRUE(saturation);
    // Eight texts are the heading itself and the seven point values on its line.
    EXPECT_EQ(SameLine(first, saturation).size(), 8u);
    const TestingPrintedText* langelier = Find(first, "Langelier  ");
    ASSERT_TRUE(langelier);
    const std::vector<std::string> cells = SameLine(first, langelier);
    ASSERT_EQ(cells.size(), 8u);
    // Langelier is result slot 10, so point 0 reads 10.00. Index 3 is point 2, the one without
    // carbonate.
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
    // The excess row for calcite is result slot 21, which at point 0 holds 21.00.
    EXPECT_EQ(SameLine(second, calcite)[1], "  21.00");
}

// Hiding ten saturation rows shortens the report enough for the excess section to follow on the
// first page. Its heading must then stand below the chemical properties, which a comparison of y
// can show because both are on one page.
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
    // The trailing blank picks out the saturation label, whose row is hidden; the excess section
    // has its own "Calcite" without the blank.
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

// The sections of the printed indicator profile open by their own flags: 0 to 12, 26 to 29 and 48,
// 30 to 32, 45 to 49 and 13 to 25. The extra minerals' flags (33 to 42) and the phosphate
// solubilities' (50, 51) open none. Labels of saturation and excess rows may read alike, so the
// texts are counted over all pages.
TEST_F(ProfileReports, IndicatorProfileSectionsOpenByTheirOwnFlags) {
    // One setting of the print flags, with the page count and the number of times certain texts
    // must occur. The flags in set are the hidden rows, and a count of 0 means that the text must
    // not appear at all.
    struct Case {
        const char* name;
        std::vector<int> set;
        std::size_t pages;
        std::vector<std::pair<std::string, int>> texts; // text, how many times printed
    };
    // These two lists cover a whole section each, 13 flags apiece, and either one is enough to
    // bring the report down to one page.
    std::vector<int> saturation, excess;
    for (int f = 0; f <= 12; ++f)
        saturation.push_back(f);
    for (int f = 13; f <= 25; ++f)
        excess.push_back(f);
    // "Calcium oxalate" shows which sections are open, since it labels a row in both the
    // saturation and the excess section: it occurs twice with all flags clear and once when either
    // section is closed.
    const Case kCases[] = {
        {"every flag clear",
         {},
         2,
         {{"SATURATION LEVEL", 1}, {"Calcium oxalate", 2}, {"MOMENTARY EXCESS", 1}}},
        {"flags 13 to 25 set: no excess and no second page, even with 34, 36, 42 clear",
         excess,
         1,
         {{"MOMENTARY EXCESS", 0}, {"Calcium oxalate", 1}, {"Zinc phosphate ", 1}}},
        {"flags 0 to 12 set: no saturation line or row, even with 33, 35, 41 clear",
         saturation,
         1,
         {{"SATURATION LEVEL", 0}, {"Calcium oxalate", 1}, {"Zinc phosphate ", 1}}},
        {"indices and C.C.P.P. set: no simple indices",
         {26, 27, 28, 29, 48},
         2,
         {{"SIMPLE INDICES", 0}, {"C.C.P.P.  ", 0}, {"TOTAL VERSUS FREE IONS", 1}}},
        {"45 to 49 set: no chemical properties, even with 50 and 51 clear",
         {45, 46, 47, 48, 49},
         2,
         {{"CHEMICAL PROPERTIES", 0}, {"PPO4 Solubility(mg/L)", 0}, {"PO4 Solubility(mg/L)", 0}}},
        {"all property rows set but 48 clear: the heading alone",
         {45, 46, 47, 49, 50, 51},
         2,
         {{"CHEMICAL PROPERTIES", 1},
          {"C.C.P.P.  ", 1},
          {"D.I.C.", 0},
          {"Pb Solubility(ug/L)", 0}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The flags are cleared for each case, so that rows hidden by the case before do not stay
        // hidden.
        std::memset(DisplayConfig.IndicatorPrintFlags, 0, sizeof DisplayConfig.IndicatorPrintFlags);
        for (int f : c.set)
            DisplayConfig.IndicatorPrintFlags[f] = 1;
        const auto pages = Print([] { PrintIndicatorProfile(1, PhProfile.results); });
        EXPECT_EQ(pages.size(), c.pages);
        for (const auto& [text, want] : c.texts) {
            int n = 0;
            for (const Page& page : pages)
                for (const TestingPrintedText& t : page)
                    n += t.text == text;
            EXPECT_EQ(n, want) << text;
        }
    }
}

// An index cell reads "    N/A" only where the point has neither bicarbonate nor carbonate; at
// any other point the stored index prints, the Larson-Skold index's 99 included.
TEST_F(ProfileReports, IndexCellsAreMissingOnlyWithoutCarbonateAlkalinity) {
    PhProfile.results[2][27] = 0.0f; // neither: every index N/A
    PhProfile.results[2][29] = 0.0f;
    PhProfile.results[4][29] = 0.0f; // bicarbonate only, no carbonate alkalinity index
    // Slot 18 is the Larson-Skold index. The value 99 is planted here and at point 5 to show that
    // it prints as an ordinary number and is not taken as a sign for a cell without a value.
    PhProfile.results[4][18] = 99.0f;
    PhProfile.results[5][27] = 0.0f; // carbonate only
    PhProfile.results[5][18] = 99.0f;
    const auto pages = Print([] { PrintIndicatorProfile(1, PhProfile.results); });
    ASSERT_FALSE(pages.empty());
    const Page& first = pages[0];
    struct Row {
        const char* label;
        const char* atPoint2;
        const char* atPoint4;
        const char* atPoint5;
    };
    // The numbers follow from slot + k / 2: Langelier, slot 10, gives 12.00 at point 4 and 12.50
    // at point 5, and C.C.P.P., slot 47, gives 49.00 and 49.50.
    const Row kRows[] = {
        {"Langelier  ", "    N/A", "  12.00", "  12.50"},
        {"Larson-Skold  ", "    N/A", "  99.00", "  99.00"},
        {"C.C.P.P.  ", "    N/A", "  49.00", "  49.50"},
    };
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.label);
        const TestingPrintedText* label = Find(first, r.label);
        ASSERT_TRUE(label);
        // The label takes index 0, so points 2, 4 and 5 are read at indices 3, 5 and 6.
        const std::vector<std::string> cells = SameLine(first, label);
        ASSERT_EQ(cells.size(), 8u);
        EXPECT_EQ(cells[3], r.atPoint2);
        EXPECT_EQ(cells[5], r.atPoint4);
        EXPECT_EQ(cells[6], r.atPoint5);
    }
}

TEST_F(ProfileReports, BlendProfilePrintsTheRatios) {
    const auto pages = Print([] { PrintBlendProfile(); });
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(Find(pages[0], "MIXED WATER CHEMISTRY"));
    EXPECT_TRUE(Find(pages[0], " AT VARIOUS RATIOS"));
    EXPECT_TRUE(Find(pages[0], " % WATER ONE  "));
    const TestingPrintedText* cations = Find(pages[0], "CATIONS");
    ASSERT_TRUE(cations);
    // The first blend point is 100 percent, taken from BlendPointPercents and not from the table's
    // pH slot, which holds 7.5.
    EXPECT_EQ(SameLine(pages[0], cations)[1], " 100.00");
}

// A profile table whose every value is its own: water slot s of point k holds s + (k + 1) / 100,
// result slot s holds 100 + s + (k + 1) / 100, and each recorded side value its own hundred.
void FillDistinct(ProfileTableRecord& t) {
    // Clearing first leaves the product status fields at zero, so doses from this table are
    // unflagged and print without brackets.
    std::memset(&t, 0, sizeof t);
    for (int k = 0; k < 7; ++k) {
        // The hundredths name the point and the rest names the slot: water slot 7 of point 2 holds
        // 7.03, result slot 10 of the same point 110.03. A cell taken from the wrong slot or point
        // therefore shows up as a different number.
        const float point = 0.01f * static_cast<float>(k + 1);
        for (int s = 0; s < IonSlot::Count; ++s)
            t.waters[k][s] = static_cast<float>(s) + point;
        for (int s = 0; s < ResultSlot::Count; ++s)
            t.results[k][s] = 100.0f + static_cast<float>(s) + point;
        t.acidFeed[k] = 300.0f + k;
        t.alkaliFeed[k] = 400.0f + k;
        t.carbonicAcid[k] = 500.0f + k;
        t.chargeSumAlkalinity[k] = 600.0f + k;
        t.acidity[k] = 700.0f + k;
        t.bicarbonate[k] = 800.0f + k;
        t.carbonate[k] = 900.0f + k;
        // Doses and rates overlap in size over the points, so their fractions .5, .75, .25 and
        // .125 tell the four series apart.
        t.productOneDose[k] = 1.5f + k;
        t.productTwoDose[k] = 2.75f + k;
        t.metalOneRate[k] = 3.25f + k;
        t.metalTwoRate[k] = 4.125f + k;
    }
}

// Formats a value and cuts it to the seven characters of a cell. With "%7.2f", 1234.56 just fits,
// while 12345.67 would lose its last digit and become "12345.6".
std::string Fixed7(const char* format, float value) {
    char text[64];
    std::snprintf(text, sizeof text, format, static_cast<double>(value));
    return std::string(text).substr(0, 7);
}

// Every row of the chemistry profile with every item printed, for each kind and each alkalinity
// form: the rows in their order, each label at column 2 (headings at 0), and at each point the
// value of the row's own slot or record ending at column 8 i + 30.
TEST_F(ProfileReports, ChemistryProfileEveryRowPrintsItsOwnValueAtEveryPoint) {
    using namespace printed;
    SetFieldText(ProductOne.record.name, "SCALE X");
    SetModelClass(ProductOne.record, 1);
    SetFieldText(ProductTwo.record.name, "SCALE Z");
    SetModelClass(ProductTwo.record, 1);
    // The products have class 1 and the metals class 2, so the page must show a dosage heading
    // with two rows and after it a corrosion rate heading with two rows.
    SetFieldText(MetalOne.record.name, "MILD STEEL");
    SetModelClass(MetalOne.record, 2);
    SetFieldText(MetalTwo.record.name, "COPPER");
    SetModelClass(MetalTwo.record, 2);
    SlotFlags.productOne = SlotFlags.productTwo = SlotFlags.metalOne = SlotFlags.metalTwo = 1;
    // The percentages run 95, 82.5, 70 and so on down to 20, unlike the steps of 15 from SetUp.
    for (int k = 0; k < 7; ++k)
        BlendPointPercents[k] = 95.0f - 12.5f * static_cast<float>(k);

    // Three kinds by two alkalinity forms make six reports, each printed from a freshly filled
    // table.
    for (int kind = 0; kind < 3; ++kind) {
        for (int mode : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " alkalinity mode " << mode);
            // This has to be a reference: FillDistinct must write into the shared table itself,
            // from which the report also takes values that are not passed to it, such as the feeds
            // and doses.
            ProfileTableRecord& t = kind == 0 ? TempProfile : kind == 1 ? PhProfile : BlendProfile;
            FillDistinct(t);
            AlkalinityDisplayMode = static_cast<short>(mode);
            TestingResetPrintDriver();
            TestingDirectPrintingTo(pdf_);
            const auto pages = Print([&] { PrintChemistryProfile(kind, t.waters[0]); });
            ASSERT_EQ(pages.size(), 1u);
            const Page& page = pages[0];

            using Value = std::function<std::string(int)>;
            // These helpers return a function from point to expected text. The slot is captured by
            // copy because the parameter ends with the call, and the table by reference, so its
            // values are read when the cells are compared.
            auto water = [&](int slot) -> Value {
                return [&t, slot](int i) { return Cell7(t.waters[i][slot]); };
            };
            auto result = [&](int slot) -> Value {
                return [&t, slot](int i) { return Cell7(t.results[i][slot]); };
            };
            auto recorded = [](const char* format, const float* values) -> Value {
                // Only the pointer to the recorded array is kept, which is enough because the
                // array lies in the shared table and outlives the row list.
                return [format, values](int i) { return Fixed7(format, values[i]); };
            };
            // An unflagged dose or rate prints as an ordinary cell.
            auto cells = [](const float* values) -> Value {
                return [values](int i) { return Cell7(values[i]); };
            };
            // The value function also marks the kind of row: a heading leaves it empty, and the
            // loop below tests it to choose the column and to skip the cells.
            struct Row {
                std::string label;
                Value value; // empty for a heading
            };
            // Mode 1 replaces the acidity and alkalinity rows with dissolved CO2, bicarbonate and
            // carbonate; the number of rows stays the same, so the lines below do not move.
            const bool species = mode == 1;
            const bool blend = kind == 2;
            // The order of this list is part of the check. The three carbonate rows change their
            // source with mode and kind. At point 0 in mode 1, bicarbonate comes from the recorded
            // 800.0 for temperature and pH, but for the blend from water slot 13, which holds
            // 13.01 and prints as 13.0.
            const std::vector<Row> rows = {
                {"Calcium (as Ca)", water(7)},
                {"Magnesium (as Mg)", water(8)},
                {"Sodium (as Na)", water(9)},
                {"Potassium (as K)", water(17)},
                {"Iron (as Fe)", water(11)},
                {"Manganese (as Mn)", water(35)},
                {"Ammonia (as NH_3)", water(10)},
                {"Aluminum (as Al)", water(12)},
                {"Zinc (as Zn)", water(34)},
                {"Boron (as B)", water(18)},
                {"ANIONS", {}},
                {"Chloride (as Cl)", water(2)},
                {"Sulfate (as SO_4)", water(3)},
                {species ? "Dissolved CO2" : "Acidity",
                 recorded("%7.1f", species ? t.carbonicAcid
                                   : blend ? t.acidity
                                           : t.chargeSumAlkalinity)},
                {species ? "Bicarbonate" : "\"M\" Alkalinity",
                 !species ? Value([&t](int i) { return Fixed7("%7.1f", t.results[i][28]); })
                 : blend  ? Value([&t](int i) { return Fixed7("%7.1f", t.waters[i][13]); })
                          : recorded("%7.1f", t.bicarbonate)},
                {species ? "Carbonate" : "\"P\" Alkalinity",
                 !species ? Value([&t](int i) { return Fixed7("%7.1f", t.results[i][30]); })
                 : blend  ? Value([&t](int i) { return Fixed7("%7.1f", t.waters[i][14]); })
                          : recorded("%7.1f", t.carbonate)},
                {"Oxalate(as C_2O_4)", water(27)},
                {"Silica(as SiO_2)", water(4)},
                {"Phosphate(as PO_4)", water(5)},
                {"Pyrophosphate(PO_4)", water(16)},
                {"H_2S(as H_2S)", water(19)},
                {"Fluoride(as F)", water(6)},
                {"Nitrate(as NO_3)", water(20)},
                {"PARAMETERS", {}},
                {"pH", water(0)},
                {"Temperature(\xF8"
                 "C) ",
                 water(15)},
                {"Calculated TDS", result(35)},
                {"Calculated Cond.", result(32)},
                {"98% Sulfuric Acid", recorded("%7.2f", t.acidFeed)},
                {"Caustic Soda", recorded("%7.2f", t.alkaliFeed)},
                {"DOSAGE (mg/L)", {}},
                {"SCALE X", cells(t.productOneDose)},
                {"SCALE Z", cells(t.productTwoDose)},
                {"CORROSION RATE (mpy)", {}},
                {"MILD STEEL", cells(t.metalOneRate)},
                {"COPPER", cells(t.metalTwoRate)},
            };

            // The point values on the CATIONS line, in the body font.
            const TestingPrintedText* cations = TextAt(page, "CATIONS", 0);
            ASSERT_TRUE(cations);
            for (int i = 0; i < 7; ++i) {
                // FillDistinct has overwritten the axis slots as well, so the temperature points
                // run from 15.01 to 15.07 and the pH points from 0.01 to 0.07; the blend uses its
                // percentages.
                const float point = kind == 0   ? t.waters[i][15]
                                    : kind == 1 ? t.waters[i][0]
                                                : BlendPointPercents[i];
                EXPECT_EQ(CellEndingAt(page, cations->y, 8 * i + 30, ReportFontSet.body),
                          Fixed7("%7.2f", point))
                    << "point " << i;
            }
            // Counting starts at the CATIONS line, and each row, headings included, must stand one
            // line further down. An extra or dropped line thus fails at the row where it happens.
            int line = LineOf(*cations);
            for (const Row& row : rows) {
                ++line;
                SCOPED_TRACE(row.label);
                const TestingPrintedText* label =
                    TextAt(page, BaselineRun(row.label), row.value ? 2 : 0);
                ASSERT_TRUE(label);
                EXPECT_EQ(LineOf(*label), line);
                // Headings have no cells, and calling their empty function would throw.
                if (!row.value)
                    continue;
                // The cells end at columns 30, 38 and so on up to 78.
                for (int i = 0; i < 7; ++i)
                    EXPECT_EQ(CellEndingAt(page, label->y, 8 * i + 30), row.value(i))
                        << "point " << i;
            }
        }
    }
    // The loops end in mode 1, so the value from SetUp is set again here.
    AlkalinityDisplayMode = 0;
}

// Every row of the indicator profile with every row selected, on both pages: each label at
// column 2 under its section, and at each point the value of the row's own result slot ending
// at column 8 i + 31 ("Total" and "Free" of the bound ions at column 12).
TEST_F(ProfileReports, IndicatorProfileEveryRowPrintsItsOwnSlotAtEveryPoint) {
    using namespace printed;
    // Only the temperature and pH profiles are covered, since the report is printed here with
    // kinds 0 and 1.
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        ProfileTableRecord& t = kind == 0 ? TempProfile : PhProfile;
        FillDistinct(t);
        TestingResetPrintDriver();
        TestingDirectPrintingTo(pdf_);
        const auto pages = Print([&] { PrintIndicatorProfile(kind, t.results); });
        ASSERT_EQ(pages.size(), 2u);

        // A slot of 0 or more is a row with values, -1 a heading and -2 a blank line.
        struct Row {
            const char* label; // a heading when slot < 0
            int slot;
        };
        // Checks a run of consecutive lines that starts at a heading in column 0. A failed ASSERT
        // inside leaves only this function, so the other sections are still checked.
        auto expectRows = [&](const Page& page, const char* first,
                              std::initializer_list<Row> rows) {
            SCOPED_TRACE(first);
            const TestingPrintedText* head = TextAt(page, first, 0);
            ASSERT_TRUE(head);
            // The heading line of the saturation and excess sections carries the point values.
            int line = LineOf(*head);
            for (const Row& row : rows) {
                ++line;
                SCOPED_TRACE(row.label);
                // The line has been counted already, so skipping here still moves the expected
                // position of the next row down by one.
                if (row.slot == -2) { // the blank line after a section
                    continue;
                }
                const TestingPrintedText* label = TextAt(page, row.label, row.slot < 0 ? 0 : 2);
                ASSERT_TRUE(label);
                EXPECT_EQ(LineOf(*label), line);
                if (row.slot < 0)
                    continue;
                // Slot 49 is shown in ug/L and printed as a thousand times the stored number:
                // 149.01 at point 0 is expected as 149010. The other rows print the stored number
                // as it is.
                const float scale = row.slot == 49 ? 1000.0f : 1.0f;
                for (int i = 0; i < 7; ++i)
                    EXPECT_EQ(CellEndingAt(page, label->y, 8 * i + 31),
                              Cell7(scale * t.results[i][row.slot]))
                        << "point " << i;
            }
        };
        // The slots do not follow the order of the rows, so each label is paired with its own. The
        // list ends with the heading of the bound ions, which fixes where that section begins; its
        // rows take two lines each and are checked separately further down.
        expectRows(pages[0], "SATURATION LEVEL",
                   {{"Calcite ", 0},
                    {"Aragonite ", 1},
                    {"Calcium oxalate", 62},
                    {"Anhydrite ", 4},
                    {"Gypsum ", 5},
                    {"Calcium phosphate ", 3},
                    {"Hydroxyapatite ", 39},
                    {"Ca pyrophosphate ", 58},
                    {"Zinc phosphate ", 54},
                    {"Zinc pyrophosphate ", 64},
                    {"Fluorite ", 20},
                    {"Silica ", 2},
                    {"Brucite ", 12},
                    {"Magnesium silicate ", 40},
                    {"Ferric hydroxide ", 36},
                    {"Siderite ", 37},
                    {"Strengite ", 38},
                    {"", -2},
                    {"SIMPLE INDICES", -1},
                    {"Langelier  ", 10},
                    {"Ryznar  ", 11},
                    {"Puckorius  ", 31},
                    {"Larson-Skold  ", 18},
                    {"C.C.P.P.  ", 47},
                    {"", -2},
                    {"TOTAL VERSUS FREE IONS", -1}});
        // This section is counted from its own heading, because the two-line rows above it do not
        // suit expectRows.
        expectRows(pages[0], "CHEMICAL PROPERTIES",
                   {{"Pb Solubility(ug/L)", 49},
                    {"Cu Solubility(mg/L)", 50},
                    {"Zn Solubility(mg/L)", 51},
                    {"PPO4 Solubility(mg/L)", 52},
                    {"PO4 Solubility(mg/L)", 53},
                    {"D.I.C.", 48}});
        // Several labels repeat those of the saturation section but read other slots, for instance
        // calcite 21 here and 0 there. The trailing blanks are as printed and needed for the
        // match.
        expectRows(pages[1], "MOMENTARY EXCESS",
                   {{"Calcite", 21},
                    {"Aragonite", 22},
                    {"Calcium oxalate", 63},
                    {"Anhydrite", 23},
                    {"Gypsum", 24},
                    {"Calcium phosphate", 25},
                    {"Hydroxyapatite", 44},
                    {"Ca pyrophosphate ", 59},
                    {"Zinc phosphate ", 55},
                    {"Zinc pyrophosphate ", 65},
                    {"Fluorite", 26},
                    {"Silica", 19},
                    {"Brucite", 46},
                    {"Magnesium silicate", 45},
                    {"Ferric hydroxide", 41},
                    {"Siderite", 42},
                    {"Strengite", 43}});

        // Bound ions: two lines each, the total on the ion's line and the free amount below.
        const Page& page = pages[0];
        const TestingPrintedText* bound = TextAt(page, "TOTAL VERSUS FREE IONS", 0);
        ASSERT_TRUE(bound);
        // Each ion has one result slot for the total and one for the free amount, so calcium at
        // point 0 shows 106.01 above 107.01.
        const struct {
            const char* ion;
            int total;
            int free;
        } ions[] = {{"Ca", 6, 7}, {"CO3", 8, 9}, {"PO4", 16, 17}};
        int line = LineOf(*bound);
        for (const auto& ion : ions) {
            SCOPED_TRACE(ion.ion);
            const TestingPrintedText* label = TextAt(page, ion.ion, 2);
            ASSERT_TRUE(label);
            // The increment moves to the ion's own line, and the one after the "Free" check steps
            // over the second line. Ca thus stands one line below the heading, CO3 three and PO4
            // five.
            EXPECT_EQ(LineOf(*label), ++line);
            // The second line has no ion label to search for, so its position is taken as one line
            // height below the first.
            const int freeY = label->y + PageLayoutState.lineHeight;
            // The padding is removed because only the word and the column where it ends matter.
            EXPECT_EQ(Trimmed(CellEndingAt(page, label->y, 12)), "Total");
            EXPECT_EQ(Trimmed(CellEndingAt(page, freeY, 12)), "Free");
            ++line;
            for (int i = 0; i < 7; ++i) {
                EXPECT_EQ(CellEndingAt(page, label->y, 8 * i + 31), Cell7(t.results[i][ion.total]))
                    << "point " << i;
                EXPECT_EQ(CellEndingAt(page, freeY, 8 * i + 31), Cell7(t.results[i][ion.free]))
                    << "point " << i;
            }
        }
        // The point values of the saturation heading line and of the excess heading line.
        for (const Page* p : {&pages[0], &pages[1]}) {
            // Comparing addresses tells which page this is, and with it which heading carries the
            // point values.
            const TestingPrintedText* heading =
                TextAt(*p, p == &pages[0] ? "SATURATION LEVEL" : "MOMENTARY EXCESS", 0);
            ASSERT_TRUE(heading);
            // The expected numbers come from the water records, although the report was handed
            // only the results: the temperature profile shows slot 15 and the pH profile slot 0.
            for (int i = 0; i < 7; ++i)
                EXPECT_EQ(CellEndingAt(*p, heading->y, 8 * i + 31, ReportFontSet.body),
                          Cell7(t.waters[i][kind == 0 ? 15 : 0]))
                    << "point " << i;
        }
    }
}

} // namespace
