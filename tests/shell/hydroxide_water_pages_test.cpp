// A water typed with an M alkalinity below the hydroxide alone of its pH (pH 14 with M 10 and P
// 40, the typical cooling water's other ions, at 59 F): the form takes it with a warning that names
// the M alkalinity the water is computed with (its ion balance included), and its chemistry page,
// the page's COPY and its PRINT show that M alkalinity and the P alkalinity of the same water (its
// hydroxide's, below M), never the figures typed, of which P lay above M. A water computed with the
// alkalinity typed keeps its rows as typed.
#include "main_window_fixture.h"
#include "support/scenario_session.h"

#include "engine/analysis.h"
#include "engine/results.h"
#include "engine/units.h"
#include "pages/water_chemistry_page.h"
#include "state/display_config.h"
#include "state/input_state.h"
#include "state/report_water.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>

using namespace scenario;

namespace {

// The first line of a text that holds `what`.
std::string LineWith(const std::string& text, const std::string& what) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.find(what) != std::string::npos)
            return line;
    return "";
}

// The first number after `label` on its line: "(no label)" or "(no number)" where there is none.
std::string NumberAfter(const std::string& text, const std::string& label) {
    const std::string line = LineWith(text, label);
    const std::size_t at = line.find(label);
    if (at == std::string::npos)
        return "(no label)";
    const std::size_t from = line.find_first_of("0123456789", at + label.size());
    if (from == std::string::npos)
        return "(no number)";
    const std::size_t to = line.find_first_not_of("0123456789.", from);
    return line.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

// The value an M or P row shows, as the page writes a value of its magnitude: no decimals from
// 1000 up, else two.
std::string Shown(float value) {
    char text[32];
    std::snprintf(text, sizeof text, value >= 1000.0f ? "%.0f" : "%.2f",
                  static_cast<double>(value));
    return text;
}

class HydroxideWaterPages : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        window_ = Start();
        UseTypedUnits();
        UnitSettings.choices[UnitField::Temperature] = 0; // F
    }
    void TearDown() override {
        SourceEntered = 0;
        std::memset(StoredWaters, 0, sizeof StoredWaters);
        TestingResetPrintDriver();
        MainWindowTest::TearDown();
    }
    std::string Scratch(const char* name) const {
        return (std::filesystem::path(DataDirectory) / name).string();
    }
    HWND window_ = nullptr;
};

TypedWater CoolingWaterAt(const char* ph, const char* m, const char* p) {
    TypedWater water = Water("cooling water", "Tower make-up", ph, "80", "25", "60", "5", "90",
                             "90", m, "15", "59");
    water.fields.push_back({1024, p}); // P alkalinity
    return water;
}

// pH 14 in two alkalinity forms, for the source water and for water one: the box's M alkalinity,
// the page's M and P rows, their COPY and their PRINT are the water's computed M and P; the
// hydroxide of pH 14 at 15 C (pKw 14.346, an activity of 0.451 mol/L) at an activity coefficient
// between 0.5 and 0.8 carries that M alkalinity.
TEST_F(HydroxideWaterPages, ThePagesShowTheAlkalinityTheWaterIsComputedWith) {
    struct Case {
        const char* name;
        int command;
        int slot;
        int kind; // ReportWaterKind
        std::int16_t form;
        const char *m, *p;
        const char* unit;    // the rows' unit caption on the page
        const char* copied;  // in the COPY
        const char* printed; // in the PRINT (the subscript drawn apart)
        double perUnit;      // mg/L as CaCO3 per unit of the form
    };
    const Case cases[] = {
        {"source water, as CaCO3", kCmdSourceWater, WaterSlot::Source, ReportWaterKind::Source,
         AlkForm::AsCaCO3, "10", "40", "(as CaCO )", " (as CaCO3)", " (as CaCO )", 1.0},
        {"source water, in epm", kCmdSourceWater, WaterSlot::Source, ReportWaterKind::Source,
         AlkForm::Epm, "0.2", "0.8", "(epm)", " (epm)", " (epm)", 50.0445},
        {"water one, as CaCO3", 333, WaterSlot::WaterOne, ReportWaterKind::WaterOne,
         AlkForm::AsCaCO3, "10", "40", "(as CaCO )", " (as CaCO3)", " (as CaCO )", 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestingResetDialogDriver();
        UnitSettings.alkalinityForm = c.form;
        TestingAnswerMessageBoxes({IDOK});
        EnterWater(window_, c.command, CoolingWaterAt("14", c.m, c.p));
        ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
        const std::string box = TestingMessageBoxesShown()[0].text;
        ASSERT_NE(box.find("an M alkalinity of "), std::string::npos) << box;

        const ResultVector& r = StoredWaters[c.slot].results;
        const float m = AlkalinityInForm(c.form, r[ResultSlot::MAlkalinity]);
        const float p = AlkalinityInForm(c.form, r[ResultSlot::PAlkalinity]);
        // A water of hydroxide and silicate without carbonate: P is the hydroxide's, and M the
        // hydroxide's with the silicate's (15 mg/L of silica, two equivalents a mole at pH 14, 25
        // mg/L as CaCO3).
        EXPECT_LE(r[ResultSlot::PAlkalinity], r[ResultSlot::MAlkalinity]);
        EXPECT_NEAR(r[ResultSlot::MAlkalinity] - r[ResultSlot::PAlkalinity],
                    2 * 15.0 / 60.08 * 50.0445, 0.5);
        EXPECT_NEAR(r[ResultSlot::HydroxideAlkalinity], r[ResultSlot::PAlkalinity],
                    1e-3 * r[ResultSlot::PAlkalinity]);
        const double activity = std::pow(10.0, 14.0 - 14.346);
        EXPECT_GT(r[ResultSlot::MAlkalinity], 50044.5 * activity / 0.8);
        EXPECT_LT(r[ResultSlot::MAlkalinity], 50044.5 * activity / 0.5);
        // The box names that M alkalinity.
        EXPECT_NEAR(std::atof(NumberAfter(box, "an M alkalinity of ").c_str()) * c.perUnit,
                    r[ResultSlot::MAlkalinity], 0.5 * c.perUnit)
            << box;

        // The page, its COPY and its PRINT.
        ReportWater = static_cast<std::int16_t>(c.kind);
        HWND page = OpenWaterChemistryPage();
        ASSERT_NE(page, nullptr);
        const std::string mLabel = std::string("\"M\" Alkalinity") + c.unit;
        const std::string pLabel = std::string("\"P\" Alkalinity") + c.unit;
        const std::string text = PageText(page);
        EXPECT_EQ(NumberAfter(text, mLabel), Shown(m)) << text;
        EXPECT_EQ(NumberAfter(text, pLabel), Shown(p)) << text;
        const std::string copied = CopyText(page);
        EXPECT_EQ(NumberAfter(copied, "\"M\" Alkalinity" + std::string(c.copied)), Shown(m))
            << copied;
        EXPECT_EQ(NumberAfter(copied, "\"P\" Alkalinity" + std::string(c.copied)), Shown(p))
            << copied;
        const std::string printed = PrintOf(page, PageCommand::CmdPrint, Scratch("water.pdf"));
        EXPECT_EQ(NumberAfter(printed, "\"M\" Alkalinity" + std::string(c.printed)), Shown(m))
            << printed;
        EXPECT_EQ(NumberAfter(printed, "\"P\" Alkalinity" + std::string(c.printed)), Shown(p))
            << printed;
        DestroyWindow(page);
        TestingPumpUntilIdle();
        ReportWater = ReportWaterKind::Source;
    }
}

// Waters computed with the alkalinity typed keep their rows as typed: the cooling water at pH 7.8
// and at pH 9.5 (whose computed P is some 47 mg/L, its P typed 0), and pH 12 with an M alkalinity
// above its hydroxide.
TEST_F(HydroxideWaterPages, WatersComputedWithTheAlkalinityTypedShowItAsTyped) {
    struct Case {
        const char *ph, *m, *p;
    };
    const Case cases[] = {{"7.8", "150", "0"}, {"9.5", "200", "0"}, {"12", "2000", "1500"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ph);
        TestingResetDialogDriver();
        EnterWater(window_, kCmdSourceWater, CoolingWaterAt(c.ph, c.m, c.p));
        EXPECT_TRUE(TestingMessageBoxesShown().empty()) << TestingMessageBoxesShown()[0].text;
        ReportWater = ReportWaterKind::Source;
        HWND page = OpenWaterChemistryPage();
        ASSERT_NE(page, nullptr);
        const std::string text = PageText(page);
        EXPECT_EQ(NumberAfter(text, "\"M\" Alkalinity(as CaCO )"), Shown(std::strtof(c.m, nullptr)))
            << text;
        EXPECT_EQ(NumberAfter(text, "\"P\" Alkalinity(as CaCO )"), Shown(std::strtof(c.p, nullptr)))
            << text;
        DestroyWindow(page);
        TestingPumpUntilIdle();
    }
}

} // namespace
