// Treatment doses and corrosion rates that cannot be computed, and a water that is no water, as a
// user meets them through the main window with the sample scale and corrosion inhibitor
// (KELTREAT 310, SCALECOR.PRD) and the mild steel (MILDSTL.MET) selected.
//
// The product's corrosion-control model reads the Langelier and the Larson-Skold index, the mild
// steel's rate model the Larson-Skold index. A water without carbonate alkalinity has neither (the
// pH 5 water of Ca 20, Mg 5, Na 10, K 2, Cl 15, SO4 15, SiO2 8 at 60 F, typed without
// alkalinity): its dose and its rate read N/A on the deposition page, in its COPY and in its PRINT,
// where they read 0.000, the dose of a water that needs no treatment. Typed with M alkalinity 5 it
// has a Larson-Skold index and a rate; its dose is a number exactly where its saturation pH gives
// it a Langelier index. The typical cooling water has both indices and shows its numbers.
//
// The same water typed at pH 7.5 with M alkalinity 999,999 (as CaCO3) holds 1,219 g/L of
// bicarbonate, more than its litre weighs: the form refuses it, but a workspace of an older version
// may hold it, and its recalculation on Open finds no water to compute. Its pages show N/A for
// every result, never a water without carbon (D.I.C. 0.00) beside the alkalinity typed.
#include "main_window_fixture.h"
#include "support/sample_water.h"
#include "support/scenario_session.h"

#include "engine/dosage_model.h"
#include "engine/results.h"
#include "pages/deposition_page.h"
#include "pages/water_chemistry_page.h"
#include "resources/command_ids.h"
#include "state/page_registry.h"
#include "state/report_water.h"
#include "workspace/workspace_commands.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using namespace scenario;

namespace {

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The first line of a text that holds `what`.
std::string LineWith(const std::string& text, const std::string& what) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.find(what) != std::string::npos)
            return line;
    return "";
}

// The text between `after` and `before` in a line (to its end without `before`), trimmed.
std::string Between(const std::string& line, const std::string& after, const std::string& before) {
    const std::size_t at = line.find(after);
    if (at == std::string::npos)
        return "(no " + after + ")";
    const std::size_t from = at + after.size();
    const std::size_t to = before.empty() ? std::string::npos : line.find(before, from);
    return Trimmed(line.substr(from, to == std::string::npos ? std::string::npos : to - from));
}

// A cell that shows `value` as a number, in brackets or not, within its three decimals.
void ExpectNumber(const std::string& cell, float value) {
    std::string digits = cell;
    if (!digits.empty() && digits.front() == '[')
        digits = digits.substr(1, digits.size() - 2);
    char* end = nullptr;
    const double shown = std::strtod(digits.c_str(), &end);
    EXPECT_NE(end, digits.c_str()) << cell;
    EXPECT_NEAR(shown, value, 0.0006 + 1e-4 * std::fabs(value)) << cell;
}

class ValuesWithoutWater : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        window_ = Start();
        UseTypedUnits();
        UnitSettings.choices[UnitField::Temperature] = 0; // F
        SelectSampleProductAndMetal();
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

// The deposition page's treatment and corrosion cells, its COPY and its PRINT: N/A for a dose or a
// rate whose index the water does not have (both for the pH 5 water without alkalinity), the
// stored dose and rate where it has them (the cooling water).
TEST_F(ValuesWithoutWater, ADoseAndARateWithoutTheirIndicesReadNotAvailable) {
    enum class Indices { None, Some, Both };
    struct Case {
        TypedWater water;
        Indices indices;
    };
    const Case cases[] = {
        {Water("pH 5 water without alkalinity", "Acid well", "5", "20", "5", "10", "2", "15", "15",
               "0", "8", "60"),
         Indices::None},
        // With M alkalinity 5 it has carbonate alkalinity and a Larson-Skold index, but no
        // Langelier index: its saturation equation has no root. Its dose, which reads the
        // Langelier index, is not computed; its rate is.
        {Water("pH 5 water", "Acid well", "5", "20", "5", "10", "2", "15", "15", "5", "8", "60"),
         Indices::Some},
        {Water("cooling water", "Tower make-up", "7.8", "80", "25", "60", "5", "90", "0", "150",
               "15", "86"),
         Indices::Both},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.water.name);
        TestingResetDialogDriver();
        // A water without alkalinity brings the form's warning of no carbonate equilibrium.
        if (c.indices == Indices::None)
            TestingAnswerMessageBoxes({IDOK});
        EnterWater(window_, kCmdSourceWater, c.water);
        const StoredWater& source = StoredWaters[WaterSlot::Source];
        const ResultVector& r = source.results;
        const float dose = source.modelOutputs.productOneDose;
        const float rate = source.modelOutputs.metalOneRate;
        const bool langelier = SlotHoldsValue(r, ResultSlot::Langelier);
        const bool larsonSkold = SlotHoldsValue(r, ResultSlot::LarsonSkold);
        if (c.indices == Indices::None) {
            ASSERT_FALSE(langelier || larsonSkold);
        } else if (c.indices == Indices::Some) {
            ASSERT_TRUE(larsonSkold && !langelier);
        } else {
            ASSERT_TRUE(langelier && larsonSkold);
        }
        const bool doseShown = langelier && larsonSkold;
        const bool rateShown = larsonSkold;
        EXPECT_EQ(dose == NotComputedResult, !doseShown) << dose;
        EXPECT_EQ(rate == NotComputedResult, !rateShown) << rate;
        if (doseShown) {
            EXPECT_GT(dose, 0.0f);
        }
        auto expect = [&](const std::string& cell, bool shown, float value) {
            if (!shown)
                EXPECT_EQ(cell, "N/A");
            else
                ExpectNumber(cell, value);
        };

        HWND page = RoleWindow(PageRole::SourceIndicators);
        ASSERT_NE(page, nullptr);
        const std::string text = PageText(page);
        const std::string row = LineWith(text, "KELTREAT 310 (mg/L)");
        SCOPED_TRACE(row);
        expect(Between(row, "MILD STEEL (mpy)", "KELTREAT"), rateShown, rate);
        expect(Between(row, "KELTREAT 310 (mg/L)", ""), doseShown, dose);

        const std::string copied = LineWith(CopyText(page), "KELTREAT 310 mg/L");
        SCOPED_TRACE(copied);
        expect(Between(copied, "MILD STEEL mpy", "KELTREAT"), rateShown, rate);
        expect(Between(copied, "KELTREAT 310 mg/L", ""), doseShown, dose);

        const std::string printed = LineWith(
            PrintOf(page, PageCommand::CmdPrint, Scratch("indicators.pdf")), "KELTREAT 310 mg/L");
        SCOPED_TRACE(printed);
        expect(Between(printed, "MILD STEEL mpy", "KELTREAT"), rateShown, rate);
        expect(Between(printed, "KELTREAT 310 mg/L", ""), doseShown, dose);
    }
}

// The water of M alkalinity 999,999 at pH 7.5, as a workspace of an older version holds it,
// recalculated as Open recalculates such a file: its deposition page reads N/A in every result
// cell (D.I.C. and the saturation levels included), and so does its COPY; its chemistry page shows
// the alkalinity typed beside a T.D.S. of N/A.
TEST_F(ValuesWithoutWater, AWaterWhoseSolidsOutweighItsLitreShowsNoResult) {
    StoredWater& source = StoredWaters[WaterSlot::Source];
    float* v = source.analysis.values;
    std::memset(v, 0, sizeof(float) * IonSlot::Count);
    v[IonSlot::Ph] = 7.5f;
    v[IonSlot::Calcium] = 20;
    v[IonSlot::Magnesium] = 5;
    v[IonSlot::Sodium] = 10;
    v[IonSlot::Potassium] = 2;
    v[IonSlot::Chloride] = 15;
    v[IonSlot::Sulfate] = 15;
    v[IonSlot::TotalAlkalinity] = v[IonSlot::MAlkalinity] = 999999;
    v[IonSlot::Silica] = 8;
    v[IonSlot::Temperature] = 60;
    source.entered = 1;
    SourceEntered = 1;
    RecalcWaterAfterOpen(window_, WaterSlot::Source);
    TestingPumpUntilIdle();
    EXPECT_TRUE(TestingMessageBoxesShown().size() == 1u); // the start's units warning alone
    EXPECT_EQ(source.results[ResultSlot::Dic], NotComputedResult);
    EXPECT_EQ(source.analysis.values[IonSlot::MAlkalinity], 999999.0f);

    ReportWater = 0;
    HWND page = OpenDepositionPage();
    ASSERT_NE(page, nullptr);
    const std::string text = PageText(page);
    for (const char* label : {"Calcite:", "Gypsum:", "Silica:", "Langelier:", "Larson-Skold:",
                              "D.I.C.:", "Max Pb Solubility(ppb):", "Max Cu Solubility(ppm):"}) {
        SCOPED_TRACE(label);
        const std::string row = LineWith(text, std::string("   ") + label);
        EXPECT_EQ(row.substr(34, 7), "    N/A") << row;
    }
    const std::string treatment = LineWith(text, "KELTREAT 310 (mg/L)");
    EXPECT_EQ(Between(treatment, "MILD STEEL (mpy)", "KELTREAT"), "N/A") << treatment;
    EXPECT_EQ(Between(treatment, "KELTREAT 310 (mg/L)", ""), "N/A") << treatment;

    const std::string copied = CopyText(page);
    EXPECT_EQ(Between(LineWith(copied, "D.I.C. (mg/L C)"), "D.I.C. (mg/L C)", "Temperature"), "N/A")
        << copied;
    EXPECT_EQ(Between(LineWith(copied, "Calcite (CaCO3)"), "Calcite (CaCO3)", "Calcite"), "N/A")
        << copied;

    HWND chemistry = OpenWaterChemistryPage();
    ASSERT_NE(chemistry, nullptr);
    const std::string analysis = PageText(chemistry);
    EXPECT_EQ(Between(LineWith(analysis, "\"M\" Alkalinity"), "\"M\" Alkalinity(as CaCO )", ""),
              "999999")
        << analysis;
    // The page draws subscripts of other rows' formulas onto this line: its value cell reads N/A.
    const std::string tds = LineWith(analysis, "Calculated T.D.S.");
    EXPECT_EQ(tds.substr(28, 7), "    N/A") << analysis;
}

} // namespace
