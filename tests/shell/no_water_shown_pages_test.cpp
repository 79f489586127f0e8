// Waters a page shows that no water can be, and extreme waters, as a user meets them through the
// main window:
// - a mixed water: a water of pH 13.5 and 30 C (calcium 80, magnesium 25, sodium 60, potassium 5,
//   chloride 90, sulfate 100, M alkalinity 150, silica 15) mixed half and half with the same
//   analysis at pH 7.8 under a pH control to 7.5. No pH holds the waters' alkalinity, and the
//   water the search left (pH 10.13) finds no water in its litre: MIXED WATER CHEMISTRY shows its
//   ions at their weights and N/A for every computed value, its P alkalinity no longer 8.3E+36,
//   and the box says so.
// - a target's water: the water of pH 9.3 and 120 F (calcium 40, magnesium 10, sodium 300, chloride
//   150, sulfate 150, M alkalinity 300, silica 150) evaluated at 230 F under sulfuric acid and
//   caustic soda, "Translate Source pH", for a Langelier target: shown at its own pH fed nothing,
//   where it would hold 409 mg/L as CaCO3 of alkalinity beside 493 of other anions and 794 of
//   cations. Its pages read N/A, and the box says why.
// - a table of extreme waters (pH 0.5 and pH 14, brines of 200 and 635 g/L, a water without ions)
//   through the source water's pages, the pH and temperature profiles, the three targets, the
//   blend and the multi-mix: no page shows a number at the mark of a value not computed (1E+37 or
//   a figure formed from it), and no C.C.P.P. a page shows passes what the water's carbon or
//   calcium can precipitate.
#include "main_window_fixture.h"
#include "support/scenario_session.h"

#include "engine/analysis.h"
#include "engine/results.h"
#include "engine/units.h"
#include "resources/dialog_what_if.h"
#include "state/mix_records.h"
#include "state/output_flags.h"
#include "state/page_registry.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "state/target_feeds.h"
#include "state/workspace_state.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using namespace scenario;

namespace {

namespace fs = std::filesystem;

// The numbers of a text that stand at or beyond the mark of a value not computed: none is a value
// a page shows.
std::vector<double> MarksAsNumbers(const std::string& text) {
    std::vector<double> marks;
    for (double v : NumbersIn(text))
        if (std::fabs(v) >= 1e30)
            marks.push_back(v);
    return marks;
}

class NoWaterShownPages : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        window_ = Start();
        UseWhatIfSettings();
        SlotFlags = {};
        AnyProductSelected = AnyMetalSelected = 0;
    }
    void TearDown() override {
        SourceEntered = 0;
        std::memset(StoredWaters, 0, sizeof StoredWaters);
        ComputedFlags = ComputedFlagsRecord{};
        TestingResetPrintDriver();
        MainWindowTest::TearDown();
    }
    void Command(int command) {
        SendMessageA(window_, WM_COMMAND, static_cast<WPARAM>(command), 0);
        TestingPumpUntilIdle();
    }
    std::string Scratch(const char* name) const {
        return (fs::path(DataDirectory) / name).string();
    }
    // The page's lines, its COPY and its PRINT hold no mark as a number.
    void ExpectNoMarkShown(HWND page) {
        ASSERT_NE(page, nullptr);
        const std::string shown = PageText(page);
        EXPECT_TRUE(MarksAsNumbers(shown).empty()) << shown;
        const std::string copied = CopyText(page);
        EXPECT_TRUE(MarksAsNumbers(copied).empty()) << copied;
        const std::string printed = PrintOf(page, PageCommand::CmdPrint, Scratch("page.pdf"));
        EXPECT_TRUE(MarksAsNumbers(printed).empty()) << printed;
    }

    HWND window_ = nullptr;
};

TypedWater MixWaterAt(const char* ph) {
    return Water("mix water", "Caustic well", ph, "80", "25", "60", "5", "90", "100", "150", "15",
                 "30");
}
// The same ions without alkalinity, for the strong acids.
TypedWater AcidWaterAt(const char* ph) {
    return Water("acid water", "Acid pit", ph, "80", "25", "60", "5", "90", "100", "0", "15", "30");
}

// The mixed water's chemistry page, where no pH from 1 to 14 holds the alkalinity of the waters
// mixed (waters at pH 0.5 and 0.6): the ions of the waters at their weights at their columns, every
// value computed of the water N/A, its pH included, in its COPY and PRINT as on the page; the box
// of the mix says why.
TEST_F(NoWaterShownPages, AMixedWaterThatIsNoneReadsNotAvailable) {
    TestingAnswerEveryMessageBox(IDOK);
    const std::size_t before = TestingMessageBoxesShown().size();
    EnterMix(window_, AcidWaterAt("0.5"), AcidWaterAt("0.6"), "50", "50");
    Command(kCmdMix);
    bool said = false;
    for (std::size_t i = before; i < TestingMessageBoxesShown().size(); ++i)
        said = said || TestingMessageBoxesShown()[i].text.find(
                           "The pH of the mixed water could not be found: no pH from 1 to 14 "
                           "holds the alkalinity of the waters mixed. Its values read N/A, its "
                           "pH included, and nothing is fed.") != std::string::npos;
    EXPECT_TRUE(said);
    HWND page = RoleWindow(PageRole::MixedChemistry);
    ASSERT_NE(page, nullptr);
    InvalidateRect(page, nullptr, TRUE);
    TestingPumpUntilIdle();
    const std::vector<std::string> lines = TestingWindowLines(page);
    const float* w = MixResult.water.values;
    struct Row {
        const char* label;
        int column; // of the label; the value 24 cells on
        const char* shows;
        float value; // where it shows one
    };
    const Row rows[] = {
        {"Calcium", 4, nullptr, 80.0f},
        {"Magnesium", 4, nullptr, 25.0f},
        {"Chloride", 44, nullptr, w[IonSlot::Chloride]},
        {"Sulfate", 44, nullptr, w[IonSlot::Sulfate]},
        {"pH", 4, "N/A", 0},
        {"Acidity", 44, "N/A", 0},
        {"\"M\" Alkalinity", 44, "N/A", 0},
        {"\"P\" Alkalinity", 44, "N/A", 0},
        {"Calculated T.D.S.", 4, "N/A", 0},
        {"Molar Conductivity", 4, "N/A", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        const int line = LineOf(lines, row.label, row.column);
        ASSERT_GE(line, 0) << Joined(lines);
        const std::string cell = CellAt(lines, line, row.column + 24);
        if (row.shows != nullptr) {
            EXPECT_EQ(cell, row.shows);
            continue;
        }
        EXPECT_NEAR(std::atof(cell.c_str()), row.value, 0.006 + 1e-3 * row.value) << cell;
    }
    EXPECT_NEAR(w[IonSlot::Chloride], 90.0f, 1e-3f + 1e-3f * w[IonSlot::Chloride]);
    ExpectNoMarkShown(page);
    ExpectNoMarkShown(RoleWindow(PageRole::MixedIndicators));
}

// The waters at pH 13.5 and 7.8 (once N/A at pH 10.13, where the search for their pH stopped, and
// fed nothing) mix above pH 13, from where the pH control doses them to 7.5 with an acid: their
// values are shown, and nothing is said.
TEST_F(NoWaterShownPages, ACausticMixIsShown) {
    TestingAnswerEveryMessageBox(IDOK);
    const std::size_t found = TestingMessageBoxesShown().size();
    EnterMix(window_, MixWaterAt("13.5"), MixWaterAt("7.8"), "50", "50");
    Command(kCmdMix);
    // The input form says that the pH 13.5 water is computed with the alkalinity of its hydroxide;
    // nothing is said of the mixed water.
    for (std::size_t i = found; i < TestingMessageBoxesShown().size(); ++i)
        EXPECT_EQ(TestingMessageBoxesShown()[i].text.find("mixed water"), std::string::npos)
            << TestingMessageBoxesShown()[i].text;
    HWND page = RoleWindow(PageRole::MixedChemistry);
    ASSERT_NE(page, nullptr);
    InvalidateRect(page, nullptr, TRUE);
    TestingPumpUntilIdle();
    const std::vector<std::string> mixed = TestingWindowLines(page);
    const int phLine = LineOf(mixed, "pH", 4);
    ASSERT_GE(phLine, 0) << Joined(mixed);
    EXPECT_EQ(CellAt(mixed, phLine, 28), "7.50");
    EXPECT_GT(MixResult.acidFeed, 0.0f);
    const int alkalinity = LineOf(mixed, "\"M\" Alkalinity", 44);
    ASSERT_GE(alkalinity, 0);
    EXPECT_NE(CellAt(mixed, alkalinity, 68), "N/A");
    ExpectNoMarkShown(page);
}

// The Langelier target at 230 F through Select Parameters and INDEX TARGET: its box says that the
// water shown, fed nothing at pH 9.30, is none, and its chemistry page reads N/A for the values
// computed of it, its ions as typed.
TEST_F(NoWaterShownPages, ATargetsWaterFedNothingThatIsNoneReadsNotAvailable) {
    UnitSettings.choices[UnitField::Temperature] = 0; // F
    EnterWater(window_, kCmdSourceWater,
               Water("hot water", "Hot well", "9.3", "40", "10", "300", "0", "150", "150", "300",
                     "150", "120"));
    TestingScriptNextDialog(kDialogWhatIf, [](HWND dialog) {
        TestingTypeText(dialog, WhatIfId::EvaluationTemperature, "230");
        TestingClickButton(dialog, WhatIfId::AcidSulfuric);
        TestingClickButton(dialog, WhatIfId::AlkaliCausticSoda);
        TestingClickButton(dialog, WhatIfId::MethodTranslate);
        TestingTypeText(dialog, WhatIfId::IndexTarget, "1");
        TestingClickButton(dialog, IDOK);
    });
    TestingAnswerEveryMessageBox(IDOK);
    Command(kCmdWhatIfParameters);
    ASSERT_EQ(ProfileRanges.Temperature.Evaluation, 230.0f);
    ASSERT_EQ(TargetSettings.IndexKind, 0);
    TestingResetDialogDriver();
    TestingAnswerEveryMessageBox(IDOK);
    Command(kCmdIndexTarget);
    ASSERT_EQ(ComputedFlags.indexTarget, 1);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    const std::string& box = TestingMessageBoxesShown()[0].text;
    EXPECT_NE(box.find("The water shown is none: the water at pH 9.30 without a feed would have an "
                       "M alkalinity of 409 mg/L as CaCO3 beside 493 mg/L as CaCO3 of chloride, "
                       "sulfate and its other anions, more than its cations carry (794 mg/L as "
                       "CaCO3): no water is so. Its values read N/A."),
              std::string::npos)
        << box;
    HWND page = RoleWindow(PageRole::IndexTargetChemistry);
    ASSERT_NE(page, nullptr);
    InvalidateRect(page, nullptr, TRUE);
    TestingPumpUntilIdle();
    const std::vector<std::string> lines = TestingWindowLines(page);
    struct Row {
        const char* label;
        int column; // of the label; the value 24 cells on
        const char* shows;
    };
    for (const Row& row :
         {Row{"Calcium", 4, "40.00"}, Row{"Sodium", 4, "300.00"}, Row{"pH", 4, "9.30"},
          Row{"\"M\" Alkalinity", 44, "N/A"}, Row{"\"P\" Alkalinity", 44, "N/A"},
          Row{"Calculated T.D.S.", 4, "N/A"}}) {
        SCOPED_TRACE(row.label);
        const int line = LineOf(lines, row.label, row.column);
        ASSERT_GE(line, 0) << Joined(lines);
        EXPECT_EQ(CellAt(lines, line, row.column + 24), row.shows) << lines[line];
    }
    ExpectNoMarkShown(page);
    ExpectNoMarkShown(RoleWindow(PageRole::IndexTargetIndicators));
}

// Whether every computed C.C.P.P. of the results a page shows lies within what the water's carbon
// (its D.I.C. over 12.011, times 100.09) and calcium (over 40.08, times 100.09) can give, to the
// hundredth a page shows.
void ExpectCcppWithinItsCarbonAndCalcium(const ResultVector& r, const char* what) {
    const float ccpp = r[ResultSlot::Ccpp];
    if (!ResultComputed(ccpp) || !ResultComputed(r[ResultSlot::Dic]))
        return;
    EXPECT_LE(ccpp, r[ResultSlot::Dic] / 12.011 * 100.09 + 0.005) << what;
    EXPECT_LE(ccpp, r[ResultSlot::TotalCalcium] / 40.08 * 100.09 + 0.005) << what;
}

struct ExtremeWater {
    const char* name;
    TypedWater water;
};
void PrintTo(const ExtremeWater& w, std::ostream* out) {
    *out << w.name;
}

const ExtremeWater kExtremeWaters[] = {
    {"pH 0.5",
     Water("acid water", "Acid", "0.5", "40", "10", "50", "5", "200", "100", "0", "10", "25")},
    {"pH 14", Water("caustic water", "Caustic", "14", "80", "25", "60", "5", "90", "100", "150",
                    "15", "30")},
    {"a brine of 200 g/L", Water("brine 200", "Brine", "7.5", "2000", "3000", "75000", "1000",
                                 "115000", "4000", "100", "0", "25")},
    {"a brine of 635 g/L", Water("brine 635", "Brine", "7", "1000", "0", "250000", "0", "385000",
                                 "2000", "100", "0", "25")},
    {"a water without ions",
     Water("no ions", "Pure", "7", "0", "0", "0", "0", "0", "0", "0", "0", "25")},
};

class ExtremeWaterPages : public NoWaterShownPages,
                          public testing::WithParamInterface<ExtremeWater> {};

// The water as the source water, water one (beside the cooling water as water two) and a source
// of the multi-mix (beside the cooling water): its pages, the profiles from pH 4 to 14 and from 5
// to 95 C, the three targets, the blend and the mix, each page and its COPY; no mark as a number,
// and no C.C.P.P. beyond the water's carbon or calcium in the results they show.
TEST_P(ExtremeWaterPages, NoPageShowsAMarkAsANumberOrACcppBeyondItsCarbon) {
    const ExtremeWater& x = GetParam();
    TestingAnswerEveryMessageBox(IDOK);
    ProfileRanges.Ph = {4.0f, 14.0f, 7.5f};
    ProfileRanges.Temperature = {5.0f, 95.0f, 25.0f};
    TargetSettings.TargetPh = 9.0f;
    TargetSettings.DicTarget = 10.0f;
    EnterWater(window_, kCmdSourceWater, x.water);
    EnterWater(window_, kCmdWaterOne, x.water);
    EnterWater(window_, kCmdWaterTwo, TableOfWaters()[1]);
    for (int command :
         {kCmdVaryPh, kCmdVaryTemperature, kCmdPhTarget, kCmdDicTarget, kCmdIndexTarget, kCmdBlend})
        Command(command);
    EnterMix(window_, x.water, TableOfWaters()[1], "50", "50");
    Command(kCmdMix);
    int pages = 0;
    for (int role = 0; role < PageRole::Count; ++role) {
        HWND page = RoleWindow(role);
        if (page == nullptr)
            continue;
        ++pages;
        SCOPED_TRACE(testing::Message() << "page " << role << ": " << WindowTitle(page));
        const std::string shown = PageText(page);
        EXPECT_TRUE(MarksAsNumbers(shown).empty()) << shown;
        const std::string copied = CopyText(page);
        EXPECT_TRUE(MarksAsNumbers(copied).empty()) << copied;
    }
    // The source water's, the profiles', the targets', the blend's and the mix's pages.
    EXPECT_GE(pages, 14);
    for (int slot : {WaterSlot::Source, WaterSlot::WaterOne})
        ExpectCcppWithinItsCarbonAndCalcium(StoredWaters[slot].results, "the water as typed");
    for (int k = 0; k < 7; ++k) {
        ExpectCcppWithinItsCarbonAndCalcium(PhProfile.results[k], "a point of the pH profile");
        ExpectCcppWithinItsCarbonAndCalcium(TempProfile.results[k],
                                            "a point of the temperature profile");
        ExpectCcppWithinItsCarbonAndCalcium(BlendProfile.results[k], "a point of the blend");
    }
    for (const TargetResultRecord* t : {&PhTargetResult, &DicTargetResult, &IndexTargetResult})
        ExpectCcppWithinItsCarbonAndCalcium(t->results, "a target's water");
    ExpectCcppWithinItsCarbonAndCalcium(MixResult.results, "the mixed water");
}

INSTANTIATE_TEST_SUITE_P(Table, ExtremeWaterPages, testing::ValuesIn(kExtremeWaters),
                         [](const testing::TestParamInfo<ExtremeWater>& info) {
                             return "Water" + std::to_string(info.index);
                         });

} // namespace
