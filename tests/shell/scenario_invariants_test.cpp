// Invariants of the scenarios a user builds through the main window, each over a table of waters
// (a soft water, a cooling water, a seawater and a brackish water): entering water one and water
// two leaves the source water's pages, profiles and reports as they were; the ends of the blend
// are the pure waters; a profile point at the source water's own pH or temperature is the source
// water; a target's treated water and a profile point, typed in by hand, give their page values
// and meet their targets; Save, New and Open give every page back; a page, its PRINT and its COPY
// show the same values.
#include "main_window_fixture.h"
#include "support/scenario_session.h"

#include "engine/analysis.h"
#include "engine/dosing.h"
#include "engine/results.h"
#include "engine/scenario_inputs.h"
#include "engine/units.h"
#include "pages/blend_pages.h"
#include "pages/deposition_page.h"
#include "pages/mix_pages.h"
#include "pages/profile_pages.h"
#include "pages/water_chemistry_page.h"
#include "platform/dialog_template.h"
#include "products/product_selection.h"
#include "printing/print_job.h"
#include "resources/command_ids.h"
#include "resources/dialog_mix_input.h"
#include "scenarios/target_drivers.h"
#include "state/display_config.h"
#include "state/mix_records.h"
#include "state/output_flags.h"
#include "state/selection_records.h"
#include "state/profile_records.h"
#include "state/report_water.h"
#include "state/scenario_records.h"
#include "state/target_feeds.h"
#include "state/workspace_state.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

using namespace scenario;

namespace {

// Every text of `before` (none of them empty) again in `after`, byte for byte.
void ExpectSameTexts(const std::map<std::string, std::string>& before,
                     const std::map<std::string, std::string>& after) {
    for (const auto& [name, text] : before) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(text.empty());
        const auto found = after.find(name);
        ASSERT_NE(found, after.end());
        EXPECT_EQ(found->second, text);
    }
}

float TypedNumber(const TypedWater& water, int control) {
    for (const auto& [id, text] : water.fields)
        if (id == control)
            return std::strtof(text, nullptr);
    return 0.0f;
}

class ScenarioInvariants : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        window_ = Start();
        pdf_ = DataFile("print.pdf");
    }
    void TearDown() override {
        TestingResetPrintDriver();
        MainWindowTest::TearDown();
    }

    // A new workspace in the typed units, every row printed, pH control by sulfuric acid and
    // caustic soda, the ranges centred on the source water's own pH and temperature (point 4 of
    // each profile is the source water's own condition), then the source water typed in.
    void BeginSession(const TypedWater& source) {
        WorkspaceModified = 0;
        SendMessageA(window_, WM_COMMAND, kCmdNew, 0);
        TestingPumpUntilIdle();
        UseTypedUnits();
        // No treatment product or metallurgy: earlier tests of the program may have chosen some.
        SlotFlags = {};
        AnyProductSelected = AnyMetalSelected = 0;
        ProductSelected = MetalSelected = 0;
        // A failed Printer Setup of an earlier test leaves the abort flag set, which stops the
        // next print before its dialog.
        PrintJobState.abort = 0;
        std::memset(DisplayConfig.IndicatorPrintFlags, 0, sizeof DisplayConfig.IndicatorPrintFlags);
        std::memset(DisplayConfig.ChemistryPrintFlags, 0, sizeof DisplayConfig.ChemistryPrintFlags);
        PhControlMode = 3;
        UnitSettings.acidChoice = AcidKind::Sulfuric;
        UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
        const float ph = TypedNumber(source, kPh);
        const float t = TypedNumber(source, kTemperature);
        ProfileRanges.Ph = {ph - 0.9f, ph + 0.9f, ph};
        ProfileRanges.Temperature = {t - 15.0f, t + 15.0f, t};
        EnterWater(window_, kCmdSourceWater, source);
    }

    void Command(int command) {
        SendMessageA(window_, WM_COMMAND, static_cast<WPARAM>(command), 0);
        TestingPumpUntilIdle();
    }

    std::string Print(HWND target, int command) {
        std::filesystem::remove(pdf_);
        return PrintOf(target, command, pdf_);
    }

    HWND window_ = nullptr;
    std::string pdf_;
};

// The pages and copies of the source water: its two pages, both profiles' pages, the pH target's
// pages and each page's COPY (the callers add REPORTS > Print pH Impact and Print at pH Target).
std::map<std::string, std::string> SourceSide() {
    std::map<std::string, std::string> seen;
    const struct {
        const char* name;
        int role;
    } roles[] = {
        {"source chemistry", PageRole::SourceChemistry},
        {"source indicators", PageRole::SourceIndicators},
        {"pH profile chemistry", PageRole::PhChemistry},
        {"pH profile indicators", PageRole::PhIndicators},
        {"temperature profile chemistry", PageRole::TempChemistry},
        {"temperature profile indicators", PageRole::TempIndicators},
        {"pH target chemistry", PageRole::PhTargetChemistry},
        {"pH target indicators", PageRole::PhTargetIndicators},
    };
    for (const auto& r : roles) {
        HWND page = RoleWindow(r.role);
        seen[std::string(r.name) + " page"] = PageText(page);
        if (page != nullptr)
            seen[std::string(r.name) + " copy"] = CopyText(page);
    }
    return seen;
}

// Opens the source water's pages, both profiles and the pH target.
void OpenSourceScenarios(HWND window) {
    for (int command : {kCmdVaryTemperature, kCmdVaryPh, kCmdPhTarget}) {
        SendMessageA(window, WM_COMMAND, static_cast<WPARAM>(command), 0);
        TestingPumpUntilIdle();
    }
}

TEST_F(ScenarioInvariants, WatersOneAndTwoLeaveTheSourcePagesProfilesAndReportsAsTheyWere) {
    for (const TypedWater& source : TableOfWaters()) {
        SCOPED_TRACE(source.name);
        BeginSession(source);
        TargetSettings.TargetPh = TypedNumber(source, kPh) - 0.6f;
        OpenSourceScenarios(window_);
        std::map<std::string, std::string> before = SourceSide();
        before["pH impact report"] = Print(window_, kCmdPrintPhImpact);
        before["pH target report"] = Print(window_, kCmdPrintAtPhTarget);
        ASSERT_NE(before["source chemistry page"].find("SOURCE WATER ANALYSIS\n"),
                  std::string::npos);

        EnterWater(window_, kCmdWaterOne, source);
        EnterWater(window_, kCmdWaterTwo, SecondWater());
        // The page that showed the source water now shows water two, and says so.
        const std::string shared = PageText(RoleWindow(PageRole::SourceChemistry));
        EXPECT_EQ(shared.rfind("WATER TWO ANALYSIS\n", 0), 0u) << shared;
        EXPECT_EQ(WindowTitle(RoleWindow(PageRole::SourceIndicators)),
                  "WATER TWO DEPOSITION POTENTIAL INDICATORS");

        // The profile pages stayed open: they, their copies and the pH profile's report are the
        // source water's still.
        const std::map<std::string, std::string> meanwhile = SourceSide();
        for (const char* name :
             {"pH profile chemistry page", "pH profile chemistry copy",
              "pH profile indicators page", "pH profile indicators copy",
              "temperature profile chemistry page", "temperature profile indicators copy"}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(meanwhile.at(name), before.at(name));
        }
        EXPECT_EQ(Print(window_, kCmdPrintPhImpact), before["pH impact report"]);

        // OK on the source form, nothing typed: the source water's pages again.
        ReopenWaterPages(window_, kCmdSourceWater);
        OpenSourceScenarios(window_);
        std::map<std::string, std::string> after = SourceSide();
        after["pH impact report"] = Print(window_, kCmdPrintPhImpact);
        after["pH target report"] = Print(window_, kCmdPrintAtPhTarget);
        ExpectSameTexts(before, after);
    }
}

// Every result of `got` as `expected` gives it, to a relative 1e-4 (an absolute 1e-5 near 0).
void ExpectSameResults(const ResultVector& got, const ResultVector& expected) {
    for (int s = 0; s < ResultSlot::Count; ++s)
        EXPECT_NEAR(got[s], expected[s], 1e-4f * std::fabs(expected[s]) + 1e-5f) << "slot " << s;
}

// The numbers of the row of a page whose label (at column 4) begins with `label`.
std::vector<double> RowNumbers(HWND page, const std::string& label) {
    const std::vector<std::string> lines = TestingWindowLines(page);
    const int line = LineOf(lines, label, 4);
    if (line < 0)
        return {};
    return NumbersIn(lines[line].substr(4 + label.size()));
}

// A profile point at the source water's own pH (pH profile) or own temperature (temperature
// profile), both evaluated at the source water's other condition, is the source water: nothing
// is fed, its results are the source water's, and the profile page's column shows the source
// water's ions.
TEST_F(ScenarioInvariants, AProfilePointAtTheSourcesOwnConditionIsTheSourceWater) {
    for (const TypedWater& source : TableOfWaters()) {
        SCOPED_TRACE(source.name);
        BeginSession(source);
        OpenSourceScenarios(window_);
        const StoredWater& s = StoredWaters[WaterSlot::Source];
        struct Profile {
            const char* name;
            const ProfileTableRecord& table;
            int chemistryRole;
        };
        for (const Profile& p :
             {Profile{"pH profile", PhProfile, PageRole::PhChemistry},
              Profile{"temperature profile", TempProfile, PageRole::TempChemistry}}) {
            SCOPED_TRACE(p.name);
            EXPECT_NEAR(p.table.waters[3][IonSlot::Ph], s.analysis.values[IonSlot::Ph], 1e-4f);
            EXPECT_NEAR(p.table.waters[3][IonSlot::Temperature],
                        s.analysis.values[IonSlot::Temperature], 1e-4f);
            EXPECT_EQ(p.table.acidFeed[3], 0.0f);
            EXPECT_EQ(p.table.alkaliFeed[3], 0.0f);
            ExpectSameResults(p.table.results[3], s.results);
            HWND page = RoleWindow(p.chemistryRole);
            ASSERT_NE(page, nullptr);
            for (const auto& [label, slot] :
                 {std::pair<const char*, int>{"Calcium", IonSlot::Calcium},
                  {"Sodium", IonSlot::Sodium},
                  {"Sulfate", IonSlot::Sulfate}}) {
                const std::vector<double> row = RowNumbers(page, label);
                ASSERT_EQ(row.size(), 7u) << label;
                EXPECT_NEAR(row[3], s.analysis.values[slot], 0.05) << label;
            }
        }
    }
}

// The blend at 100 % of water one is water one and at 0 % water two, on every value: the pH, the
// ions, the results, and the cells of the blend pages beside those of the waters' own pages.
TEST_F(ScenarioInvariants, TheEndsOfTheBlendAreThePureWaters) {
    const std::vector<TypedWater>& waters = TableOfWaters();
    for (std::size_t w = 0; w < waters.size(); ++w) {
        const TypedWater& one = waters[w];
        const TypedWater& two = waters[(w + 1) % waters.size()];
        SCOPED_TRACE(std::string(one.name) + " with " + two.name);
        BeginSession(one);
        BlendSettings.LowPercent = 0.0f;
        BlendSettings.HighPercent = 100.0f;
        EnterWater(window_, kCmdWaterOne, one);
        EnterWater(window_, kCmdWaterTwo, two);
        Command(kCmdBlend);
        ASSERT_EQ(ComputedFlags.blendTable, 1);
        struct End {
            int point, slot;
        };
        for (const End e : {End{6, WaterSlot::WaterOne}, End{0, WaterSlot::WaterTwo}}) {
            SCOPED_TRACE(e.point == 6 ? "100 %" : "0 %");
            const StoredWater& pure = StoredWaters[e.slot];
            ExpectSameResults(BlendProfile.results[e.point], pure.results);
            const float* mixed = BlendProfile.waters[e.point];
            for (int s : {IonSlot::Ph, IonSlot::Temperature, IonSlot::Calcium, IonSlot::Magnesium,
                          IonSlot::Sodium, IonSlot::Chloride, IonSlot::Sulfate, IonSlot::Silica})
                EXPECT_NEAR(mixed[s], pure.analysis.values[s],
                            1e-5f * std::fabs(pure.analysis.values[s]) + 1e-6f)
                    << "slot " << s;
        }
        // The pages: the 0 % and 100 % columns against the waters' own values.
        HWND chemistry = RoleWindow(PageRole::BlendChemistry);
        HWND indicators = RoleWindow(PageRole::BlendIndicators);
        ASSERT_NE(chemistry, nullptr);
        ASSERT_NE(indicators, nullptr);
        const StoredWater& w1 = StoredWaters[WaterSlot::WaterOne];
        const StoredWater& w2 = StoredWaters[WaterSlot::WaterTwo];
        const struct {
            HWND page;
            const char* label;
            double one, two, tolerance;
        } rows[] = {
            {chemistry, "pH", w1.analysis.values[IonSlot::Ph], w2.analysis.values[IonSlot::Ph],
             0.005},
            {chemistry, "Calculated T.D.S.", w1.results[ResultSlot::TotalDissolvedSolids],
             w2.results[ResultSlot::TotalDissolvedSolids], 0.005},
            {indicators, "Calcite", w1.results[ResultSlot::CalciteSat],
             w2.results[ResultSlot::CalciteSat], 0.005},
            {indicators, "Langelier", w1.results[ResultSlot::Langelier],
             w2.results[ResultSlot::Langelier], 0.05},
            {indicators, "CCPP", w1.results[ResultSlot::Ccpp], w2.results[ResultSlot::Ccpp], 0.05},
            {indicators, "D.I.C.", w1.results[ResultSlot::Dic], w2.results[ResultSlot::Dic], 0.005},
        };
        for (const auto& r : rows) {
            SCOPED_TRACE(r.label);
            const std::vector<double> cells = RowNumbers(r.page, r.label);
            ASSERT_GE(cells.size(), 7u);
            const std::size_t first = cells.size() - 7;
            EXPECT_NEAR(cells[first + 6], r.one, std::max(r.tolerance, 1e-5 * std::fabs(r.one)));
            EXPECT_NEAR(cells[first], r.two, std::max(r.tolerance, 1e-5 * std::fabs(r.two)));
        }
    }
}

// The water a chemistry page shows, as (form control, text) pairs a user would type: every ion,
// the alkalinity, the pH and the temperature, each as the page writes it.
TypedWater WaterShownOn(HWND page, const char* name) {
    struct Row {
        const char* label;
        int column, control;
    };
    const Row rows[] = {
        {"Calcium", 4, kCalcium},
        {"Magnesium", 4, kMagnesium},
        {"Sodium", 4, kSodium},
        {"Potassium", 4, kPotassium},
        {"Iron", 4, 1013},
        {"Manganese", 4, 1266},
        {"Ammonia", 4, 1014},
        {"Aluminum", 4, 1019},
        {"Zinc", 4, 1246},
        {"Boron", 4, 1020},
        {"Chloride", 44, kChloride},
        {"Sulfate", 44, kSulfate},
        {"\"M\" Alkalinity", 44, kMAlkalinity},
        {"\"P\" Alkalinity", 44, 1024},
        {"Oxalic", 44, 1025},
        {"Silica", 44, kSilica},
        {"Phosphate", 44, 1028},
        {"Pyrophosphate", 44, 1245},
        {"H2S", 44, 1026},
        {"Fluoride", 44, 1029},
        {"Nitrate", 44, 1030},
        {"pH", 4, kPh},
        {"Temperature", 4, kTemperature},
    };
    static std::vector<std::string> texts;
    texts.clear();
    texts.reserve(std::size(rows));
    TypedWater water{name, {{kWformDescription1, name}}};
    const std::vector<std::string> lines = TestingWindowLines(page);
    for (const Row& r : rows) {
        const int line = LineOf(lines, r.label, r.column);
        EXPECT_GE(line, 0) << r.label;
        if (line < 0)
            continue;
        texts.push_back(CellAt(lines, line, r.column + 24));
        water.fields.push_back({r.control, texts.back().c_str()});
    }
    return water;
}

// The value after a label on an indicator page of one water (label at column 3, value at 34).
double IndicatorValue(HWND page, const char* label) {
    const std::vector<std::string> lines = TestingWindowLines(page);
    const int line = LineOf(lines, label, 3);
    EXPECT_GE(line, 0) << label;
    return line < 0 ? NAN : std::strtod(CellAt(lines, line, 34).c_str(), nullptr);
}

// The treated water of each target, typed into a water form as its page shows it, gives the
// values of the target's indicator page and meets the target: the pH target's pH, the D.I.C.
// target's D.I.C. and the Langelier target within what the shown digits allow.
TEST_F(ScenarioInvariants, TargetWatersTypedInByHandGiveTheirPageValuesAndMeetTheirTargets) {
    for (const TypedWater& source : TableOfWaters()) {
        SCOPED_TRACE(source.name);
        BeginSession(source);
        const float ph = TypedNumber(source, kPh);
        TargetSettings.TargetPh = ph - 0.6f;
        TargetSettings.DicTarget = 0.9f * StoredWaters[WaterSlot::Source].results[ResultSlot::Dic];
        TargetSettings.IndexTarget = 0.0f;
        TargetSettings.IndexKind = 0;
        struct Target {
            const char* name;
            int command, chemistryRole, indicatorsRole;
        };
        const Target targets[] = {
            {"pH target", kCmdPhTarget, PageRole::PhTargetChemistry, PageRole::PhTargetIndicators},
            {"D.I.C. target", kCmdDicTarget, PageRole::DicTargetChemistry,
             PageRole::DicTargetIndicators},
            {"L.S.I. target", kCmdIndexTarget, PageRole::IndexTargetChemistry,
             PageRole::IndexTargetIndicators},
        };
        for (const Target& t : targets) {
            SCOPED_TRACE(t.name);
            Command(t.command);
            HWND chemistry = RoleWindow(t.chemistryRole);
            HWND indicators = RoleWindow(t.indicatorsRole);
            ASSERT_NE(chemistry, nullptr);
            ASSERT_NE(indicators, nullptr);
            const TypedWater treated = WaterShownOn(chemistry, "Treated");
            const double lsi = IndicatorValue(indicators, "Langelier:");
            const double ryznar = IndicatorValue(indicators, "Ryznar:");
            const double dic = IndicatorValue(indicators, "D.I.C.:");
            const double calcite = IndicatorValue(indicators, "Calcite:");

            EnterWater(window_, kCmdWaterOne, treated);
            HWND typed = RoleWindow(PageRole::SourceIndicators);

            ASSERT_NE(typed, nullptr);
            ASSERT_EQ(WindowTitle(typed), "WATER ONE DEPOSITION POTENTIAL INDICATORS");
            // A pH shown to 0.01 moves the Langelier index by up to 0.005. (The D.I.C. of a water
            // dosed under the carbon-conserving carbonate calculation keeps the base water's
            // carbon, which a typed analysis cannot carry: it is compared where it is the target.)
            EXPECT_NEAR(IndicatorValue(typed, "Langelier:"), lsi, 0.015);
            EXPECT_NEAR(IndicatorValue(typed, "Ryznar:"), ryznar, 0.03);
            EXPECT_NEAR(IndicatorValue(typed, "Calcite:"), calcite, 0.012 * calcite + 0.01);
            const StoredWater& w1 = StoredWaters[WaterSlot::WaterOne];
            if (t.command == kCmdPhTarget) {
                EXPECT_NEAR(w1.results[ResultSlot::Langelier], lsi, 0.015);
            }
            if (t.command == kCmdDicTarget) {
                EXPECT_NEAR(IndicatorValue(typed, "D.I.C.:"), dic, 0.004 * dic + 0.01);
                EXPECT_NEAR(w1.results[ResultSlot::Dic], TargetSettings.DicTarget,
                            0.004 * TargetSettings.DicTarget);
            }
            if (t.command == kCmdIndexTarget) {
                EXPECT_NEAR(w1.results[ResultSlot::Langelier], 0.0, 0.015);
            }
            // The source water's pages again, for the next target.
            ReopenWaterPages(window_, kCmdSourceWater);
        }
    }
}

// Every open result page's text and its COPY, by role.
std::map<std::string, std::string> EveryPage() {
    std::map<std::string, std::string> seen;
    for (int role = 0; role < PageRole::Count; ++role) {
        HWND page = RoleWindow(role);
        if (page == nullptr)
            continue;
        const std::string name = "role " + std::to_string(role);
        seen[name + " page"] = PageText(page);
        seen[name + " copy"] = CopyText(page);
    }
    return seen;
}

// New and Open close every page of the workspace they replace: the pages that `before` names
// are opened again on the results read, as the page windows open them, computing nothing.
void ReopenPages(const std::map<std::string, std::string>& before) {
    auto named = [&](int role) { return before.count("role " + std::to_string(role) + " page"); };
    struct WaterPages {
        int kind, chemistry, indicators;
    };
    for (const WaterPages& w :
         {WaterPages{ReportWaterKind::Source, PageRole::SourceChemistry,
                     PageRole::SourceIndicators},
          WaterPages{ReportWaterKind::AtPhTarget, PageRole::PhTargetChemistry,
                     PageRole::PhTargetIndicators},
          WaterPages{ReportWaterKind::AtDicTarget, PageRole::DicTargetChemistry,
                     PageRole::DicTargetIndicators},
          WaterPages{ReportWaterKind::AtIndexTarget, PageRole::IndexTargetChemistry,
                     PageRole::IndexTargetIndicators}}) {
        ReportWater = static_cast<std::int16_t>(w.kind);
        if (named(w.chemistry))
            OpenWaterChemistryPage();
        if (named(w.indicators))
            OpenDepositionPage();
    }
    ReportWater = ReportWaterKind::Source;
    const struct {
        int role;
        HWND (*open)();
    } others[] = {
        {PageRole::TempChemistry, [] { return OpenProfileChemistryPage(false); }},
        {PageRole::TempIndicators, [] { return OpenProfileIndicatorPage(false); }},
        {PageRole::PhChemistry, [] { return OpenProfileChemistryPage(true); }},
        {PageRole::PhIndicators, [] { return OpenProfileIndicatorPage(true); }},
        {PageRole::BlendChemistry, OpenBlendChemistryPage},
        {PageRole::BlendIndicators, OpenBlendIndicatorPage},
        {PageRole::MixSourceChemistry, OpenMixSourceChemistryPage},
        {PageRole::MixSourceIndicators, OpenMixSourceIndicatorPage},
        {PageRole::MixedIndicators, OpenMixedIndicatorPage},
        {PageRole::MixedChemistry, OpenMixedChemistryPage},
    };
    for (const auto& o : others)
        if (named(o.role))
            o.open();
    TestingPumpUntilIdle();
}

// A workspace holding every scenario (the source water with both profiles and the three targets,
// water one and water two with their blend, a multi-mix of two sources) gives back, after Save As,
// New and Open, every open page's text and copy byte for byte.
TEST_F(ScenarioInvariants, SaveNewOpenGivesEveryPageBackByteForByte) {
    const std::vector<TypedWater>& waters = TableOfWaters();
    for (std::size_t w = 0; w < waters.size(); ++w) {
        const TypedWater& source = waters[w];
        const TypedWater& other = waters[(w + 1) % waters.size()];
        SCOPED_TRACE(source.name);
        BeginSession(source);
        TargetSettings.TargetPh = TypedNumber(source, kPh) - 0.6f;
        TargetSettings.DicTarget = 0.9f * StoredWaters[WaterSlot::Source].results[ResultSlot::Dic];
        TargetSettings.IndexTarget = 0.0f;
        TargetSettings.IndexKind = 0;
        EnterWater(window_, kCmdWaterOne, source);
        EnterWater(window_, kCmdWaterTwo, other);
        Command(kCmdBlend);
        EnterMix(window_, source, other);
        Command(kCmdMix);
        ReopenWaterPages(window_, kCmdSourceWater);
        for (int command :
             {kCmdVaryTemperature, kCmdVaryPh, kCmdPhTarget, kCmdDicTarget, kCmdIndexTarget})
            Command(command);
        ASSERT_EQ(MixResultPresent, 1);
        const std::map<std::string, std::string> before = EveryPage();
        ASSERT_GE(before.size(), 2u * 14);

        const std::string file = DataFile(("WORK" + std::to_string(w) + ".SIM").c_str());
        TestingAnswerFileDialog(file);
        Command(kCmdSaveAs);
        ASSERT_TRUE(std::filesystem::exists(file));
        Command(kCmdNew);
        EXPECT_EQ(SourceEntered, 0);
        TestingAnswerMessageBoxes({IDOK}); // "FILE SUCCESSFULLY RESTORED!"
        TestingAnswerFileDialog(file);
        Command(kCmdOpen);
        EXPECT_EQ(SourceEntered, 1);
        for (int role = 0; role < PageRole::Count; ++role)
            EXPECT_EQ(RoleWindow(role), nullptr) << role;
        ReopenPages(before);
        const std::map<std::string, std::string> after = EveryPage();
        ExpectSameTexts(before, after);
    }
}

// The source side with the one-page summary versus pH.
std::map<std::string, std::string> SourceScenarioTexts(HWND window) {
    std::map<std::string, std::string> seen = SourceSide();
    SendMessageA(window, WM_COMMAND, kCmdOnePagePh, 0);
    TestingPumpUntilIdle();
    seen["one-page summary"] = PageText(TestingFindWindow("DisplayOTWaterOnePage"));
    return seen;
}

// Save writes the source water's own records whatever water the engine computed last. A
// workspace holding the source water with its profiles and pH target, water one, water two and a
// multi-mix is saved and opened; Mix then runs on the opened workspace (a full mix, its sources
// computed again) and gives the working analysis back to the source water before the workspace is
// saved again. The second file is the first byte for byte (the working analysis, item 9, among
// them), and after New and Open every source page, profile page and pH-target page, with their
// copies and with the profiles and the target computed again, the one-page summary versus pH and
// REPORTS > Print pH Impact and Print at pH Target are as they were before the first Save.
TEST_F(ScenarioInvariants, SaveAfterTheMixWritesTheSourceWater) {
    const std::vector<TypedWater>& waters = TableOfWaters();
    for (std::size_t w = 0; w < waters.size(); ++w) {
        const TypedWater& source = waters[w];
        const TypedWater& other = waters[(w + 1) % waters.size()];
        SCOPED_TRACE(source.name);
        BeginSession(source);
        TargetSettings.TargetPh = TypedNumber(source, kPh) - 0.6f;
        EnterWater(window_, kCmdWaterOne, source);
        EnterWater(window_, kCmdWaterTwo, other);
        EnterMix(window_, source, other);
        Command(kCmdMix);
        ASSERT_EQ(MixResultPresent, 1);
        ReopenWaterPages(window_, kCmdSourceWater);
        OpenSourceScenarios(window_);
        std::map<std::string, std::string> before = SourceScenarioTexts(window_);
        before["pH impact report"] = Print(window_, kCmdPrintPhImpact);
        before["pH target report"] = Print(window_, kCmdPrintAtPhTarget);
        ASSERT_EQ(before.size(), 2u * 8 + 3);
        ASSERT_NE(before.at("one-page summary").find("Sample pH"), std::string::npos);

        auto saveNewOpen = [&](const std::string& file) {
            TestingAnswerFileDialog(file);
            Command(kCmdSaveAs);
            ASSERT_TRUE(std::filesystem::exists(file));
            Command(kCmdNew);
            EXPECT_EQ(SourceEntered, 0);
            TestingAnswerMessageBoxes({IDOK}); // "FILE SUCCESSFULLY RESTORED!"
            TestingAnswerFileDialog(file);
            Command(kCmdOpen);
            EXPECT_EQ(SourceEntered, 1);
        };
        const std::string first = DataFile(("FIRST" + std::to_string(w) + ".SIM").c_str());
        saveNewOpen(first);
        Command(kCmdMix);
        ASSERT_EQ(MixResultPresent, 1);
        // What Save finds in the working analysis is the source water's, not the mixed water's.
        for (int slot : {IonSlot::Ph, IonSlot::Temperature, IonSlot::Calcium, IonSlot::Sulfate})
            EXPECT_EQ(WorkingAnalysis.values[slot],
                      StoredWaters[WaterSlot::Source].analysis.values[slot])
                << "slot " << slot;
        const std::string again = DataFile(("AGAIN" + std::to_string(w) + ".SIM").c_str());
        saveNewOpen(again);
        // The source water's working analysis (item 9, at 124) is written as the first Save wrote
        // it.
        const std::vector<char> firstBytes = ReadBytes(first), againBytes = ReadBytes(again);
        ASSERT_EQ(againBytes.size(), firstBytes.size());
        EXPECT_TRUE(std::equal(firstBytes.begin() + 124, firstBytes.begin() + 124 + 268,
                               againBytes.begin() + 124));
        EXPECT_TRUE(firstBytes == againBytes);

        // The profiles and the pH target computed again from what the file gave back.
        OpenSourceScenarios(window_);
        std::map<std::string, std::string> after = SourceScenarioTexts(window_);
        after["pH impact report"] = Print(window_, kCmdPrintPhImpact);
        after["pH target report"] = Print(window_, kCmdPrintAtPhTarget);
        ExpectSameTexts(before, after);
    }
}

// The multi-mix works in the records the source water's pages, profiles and reports compute from.
// After the mix input's MIX and after WHAT-IF > Mix, with the source form never opened again, every
// source page and its copy, the profiles and the pH target computed again, the one-page summary
// (its "Sample pH" and temperature) and REPORTS > Print pH Impact and Print at pH Target are as
// they were before the mix, while the mixed water's pages show the mix.
TEST_F(ScenarioInvariants, TheMixLeavesTheSourcePagesSummaryProfilesAndReportsAsTheyWere) {
    const std::vector<TypedWater>& waters = TableOfWaters();
    for (std::size_t w = 0; w < waters.size(); ++w) {
        const TypedWater& source = waters[w];
        const TypedWater& other = waters[(w + 1) % waters.size()];
        SCOPED_TRACE(source.name);
        BeginSession(source);
        TargetSettings.TargetPh = TypedNumber(source, kPh) - 0.6f;
        // The mix shows alkalinity as bicarbonate and carbonate on every page from then on (the
        // display is one for all pages): the pages before it are read the same way.
        AlkalinityDisplayMode = 1;
        OpenSourceScenarios(window_);
        auto seen = [&] {
            std::map<std::string, std::string> texts = SourceScenarioTexts(window_);
            texts["pH impact report"] = Print(window_, kCmdPrintPhImpact);
            texts["pH target report"] = Print(window_, kCmdPrintAtPhTarget);
            return texts;
        };
        const std::map<std::string, std::string> before = seen();
        ASSERT_EQ(before.size(), 2u * 8 + 3);
        ASSERT_NE(before.at("one-page summary").find("Sample pH"), std::string::npos);

        // A mix of two other waters, its pH left to the proton balance.
        PhControlMode = 0;
        EnterMix(window_, other, SecondWater());
        PhControlMode = 3;
        ASSERT_EQ(MixResultPresent, 1);
        for (const char* step : {"after the mix input's MIX", "after WHAT-IF > Mix"}) {
            SCOPED_TRACE(step);
            if (std::strcmp(step, "after WHAT-IF > Mix") == 0)
                Command(kCmdMix);
            // The mixed water's page shows the mix, whose pH and temperature are not the source's.
            const float* mix = MixResult.water.values;
            const StoredWater& s = StoredWaters[WaterSlot::Source];
            ASSERT_GT(
                std::fabs(mix[IonSlot::Ph] - s.analysis.values[IonSlot::Ph]) +
                    std::fabs(mix[IonSlot::Temperature] - s.analysis.values[IonSlot::Temperature]),
                0.05f);
            HWND mixed = RoleWindow(PageRole::MixedChemistry); // opened by WHAT-IF > Mix
            for (const auto& [label, slot] : {std::pair<const char*, int>{"pH", IonSlot::Ph},
                                              {"Temperature", IonSlot::Temperature},
                                              {"Calcium", IonSlot::Calcium}}) {
                if (std::strcmp(step, "after WHAT-IF > Mix") != 0)
                    break;
                ASSERT_NE(mixed, nullptr);
                const std::vector<double> row = RowNumbers(mixed, label);
                ASSERT_FALSE(row.empty()) << label;
                EXPECT_NEAR(row[0], mix[slot], 0.006) << label;
            }
            // Every source-side text as the open pages show it, then with the profiles and the
            // pH target computed again.
            for (const bool computed : {false, true}) {
                SCOPED_TRACE(computed ? "computed again" : "as open");
                if (computed)
                    OpenSourceScenarios(window_);
                const std::map<std::string, std::string> after = seen();
                ExpectSameTexts(before, after);
            }
        }
    }
}

// The acid and alkali feeds that brought each target's water to its target come back with the
// workspace. The three targets are computed (acid at some, caustic soda at others across the
// table), saved, and after New, with the feeds as a fresh start has them, opened: the six target
// pages and their copies are as before byte for byte, the feeds are those computed, and each
// target chemistry page shows them at its acid and alkali rows.
TEST_F(ScenarioInvariants, TheTargetsFeedsComeBackWithTheWorkspace) {
    const std::vector<TypedWater>& waters = TableOfWaters();
    bool acidFed = false, alkaliFed = false;
    for (std::size_t w = 0; w < waters.size(); ++w) {
        const TypedWater& source = waters[w];
        SCOPED_TRACE(source.name);
        BeginSession(source);
        TargetSettings.TargetPh = TypedNumber(source, kPh) + (w % 2 == 0 ? 0.7f : -0.6f);
        TargetSettings.DicTarget = 0.9f * StoredWaters[WaterSlot::Source].results[ResultSlot::Dic];
        TargetSettings.IndexTarget = 0.0f;
        TargetSettings.IndexKind = 0;
        for (int command : {kCmdPhTarget, kCmdDicTarget, kCmdIndexTarget})
            Command(command);
        const int roles[] = {PageRole::PhTargetChemistry,    PageRole::PhTargetIndicators,
                             PageRole::DicTargetChemistry,   PageRole::DicTargetIndicators,
                             PageRole::IndexTargetChemistry, PageRole::IndexTargetIndicators};
        std::map<int, std::pair<std::string, std::string>> before;
        for (int role : roles) {
            HWND page = RoleWindow(role);
            ASSERT_NE(page, nullptr) << "role " << role;
            before[role] = {PageText(page), CopyText(page)};
        }
        const TargetFeedsRecord fed = TargetFeeds;
        for (int k = 0; k < 3; ++k) {
            acidFed = acidFed || fed.acid[k] > 0.01f;
            alkaliFed = alkaliFed || fed.alkali[k] > 0.01f;
        }
        ASSERT_GT(fed.acid[0] + fed.alkali[0], 0.01f); // the pH target is away from the water's pH

        const std::string file = DataFile(("FEEDS" + std::to_string(w) + ".SIM").c_str());
        TestingAnswerFileDialog(file);
        Command(kCmdSaveAs);
        ASSERT_TRUE(std::filesystem::exists(file));
        Command(kCmdNew);
        TargetFeeds = {};
        TestingAnswerMessageBoxes({IDOK}); // "FILE SUCCESSFULLY RESTORED!"
        TestingAnswerFileDialog(file);
        Command(kCmdOpen);
        ASSERT_EQ(SourceEntered, 1);

        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(TargetFeeds.acid[k], fed.acid[k]) << "target " << k;
            EXPECT_EQ(TargetFeeds.alkali[k], fed.alkali[k]) << "target " << k;
        }
        // New and Open closed the pages: they open again on the targets read.
        std::map<std::string, std::string> shown;
        for (int role : roles) {
            EXPECT_EQ(RoleWindow(role), nullptr) << role;
            shown["role " + std::to_string(role) + " page"] = before[role].first;
        }
        LastTargetRun = {};
        ReopenPages(shown);
        EXPECT_FALSE(LastTargetRun.computed);
        for (int role : roles) {
            SCOPED_TRACE("role " + std::to_string(role));
            HWND page = RoleWindow(role);
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(PageText(page), before[role].first);
            EXPECT_EQ(CopyText(page), before[role].second);
        }
        const int chemistry[] = {PageRole::PhTargetChemistry, PageRole::DicTargetChemistry,
                                 PageRole::IndexTargetChemistry};
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE("target " + std::to_string(k));
            HWND page = RoleWindow(chemistry[k]);
            const std::vector<double> acid =
                RowNumbers(page, AcidFeedName(UnitSettings.acidChoice));
            const std::vector<double> alkali =
                RowNumbers(page, AlkaliFeedName(UnitSettings.alkaliChoice));
            ASSERT_FALSE(acid.empty());
            ASSERT_FALSE(alkali.empty());
            EXPECT_NEAR(acid[0], fed.acid[k], 0.006 + 1e-3 * fed.acid[k]);
            EXPECT_NEAR(alkali[0], fed.alkali[k], 0.006 + 1e-3 * fed.alkali[k]);
        }
    }
    EXPECT_TRUE(acidFed);
    EXPECT_TRUE(alkaliFed);
}

// The tokens of the first line of `text` that, trimmed, begins with one of the labels: the numbers
// and "N/A" cells after the label, as written.
std::vector<std::string> RowTokens(const std::string& text,
                                   const std::vector<const char*>& labels) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string line = text.substr(at, end - at);
        at = end + 1;
        const std::size_t first = line.find_first_not_of(' ');
        if (first == std::string::npos)
            continue;
        line = line.substr(first);
        for (const char* label : labels) {
            if (line.rfind(label, 0) != 0)
                continue;
            std::vector<std::string> tokens;
            std::size_t p = std::strlen(label);
            while (p < line.size()) {
                if (line.compare(p, 3, "N/A") == 0) {
                    tokens.push_back("N/A");
                    p += 3;
                    continue;
                }
                const char c = line[p];
                const bool number =
                    (c >= '0' && c <= '9') ||
                    ((c == '-' || c == '.') && p + 1 < line.size() &&
                     ((line[p + 1] >= '0' && line[p + 1] <= '9') || line[p + 1] == '.'));
                if (!number) {
                    // A word after the values ends the row (the next column's label).
                    if (std::isalpha(static_cast<unsigned char>(c)) && !tokens.empty())
                        break;
                    ++p;
                    continue;
                }
                char* stop = nullptr;
                std::strtod(line.c_str() + p, &stop);
                const std::size_t n = static_cast<std::size_t>(stop - (line.c_str() + p));
                tokens.push_back(line.substr(p, n));
                p += n;
            }
            return tokens;
        }
    }
    return {};
}

// The last digit a cell shows: 0.01 for "7.82", 1 for "626", 1e3 for "1.1E+3".
double LastDigit(const std::string& cell) {
    const std::size_t e = cell.find_first_of("eE");
    const std::string mantissa = cell.substr(0, e);
    const std::size_t dot = mantissa.find('.');
    const int decimals = dot == std::string::npos ? 0 : static_cast<int>(mantissa.size() - dot - 1);
    const int exponent = e == std::string::npos ? 0 : std::atoi(cell.c_str() + e + 1);
    return std::pow(10.0, exponent - decimals);
}

// Two renderings of the same row name the same values: the same cells "N/A", the numbers equal
// to the coarser of the two last digits shown.
void ExpectSameRow(const std::vector<std::string>& a, const std::vector<std::string>& b,
                   std::size_t cells) {
    ASSERT_GE(a.size(), cells);
    ASSERT_GE(b.size(), cells);
    for (std::size_t k = 0; k < cells; ++k) {
        SCOPED_TRACE("cell " + std::to_string(k) + ": " + a[k] + " against " + b[k]);
        EXPECT_EQ(a[k] == "N/A", b[k] == "N/A");
        if (a[k] == "N/A" || b[k] == "N/A")
            continue;
        const double tolerance = 0.5 * std::max(LastDigit(a[k]), LastDigit(b[k])) * 1.0001;
        EXPECT_NEAR(std::strtod(a[k].c_str(), nullptr), std::strtod(b[k].c_str(), nullptr),
                    tolerance);
    }
}

// A source for the multi-mix whose saturation pH cannot be computed: too little calcium and
// alkalinity at pH 6.5, its Langelier index the engine's -14.
TypedWater SoftAcidWater() {
    return Water("acid soft water", "Acid brook", "6.5", "2", "0.5", "3", "0.5", "4", "2", "2", "3",
                 "15");
}

// For every page kind, the page, its PRINT (read back from the printed document) and its COPY
// show the same index and D.I.C. values, "N/A" in the same cells.
TEST_F(ScenarioInvariants, EveryPageItsPrintAndItsCopyShowTheSameValues) {
    const TypedWater& source = TableOfWaters()[1];
    BeginSession(source);
    TargetSettings.TargetPh = TypedNumber(source, kPh) - 0.6f;
    EnterWater(window_, kCmdWaterOne, source);
    EnterWater(window_, kCmdWaterTwo, TableOfWaters()[0]);
    Command(kCmdBlend);
    EnterMix(window_, source, SoftAcidWater());
    Command(kCmdMix);
    ReopenWaterPages(window_, kCmdSourceWater);
    for (int command : {kCmdVaryTemperature, kCmdVaryPh, kCmdPhTarget})
        Command(command);

    // Every page prints and copies what it shows: the mix source indicators page its two sources.
    struct Kind {
        const char* name;
        int role;
        std::size_t cells; // values per row: 1 for one water, else one per column
    };
    const Kind kinds[] = {
        {"source indicators", PageRole::SourceIndicators, 1},
        {"pH target indicators", PageRole::PhTargetIndicators, 1},
        {"pH profile indicators", PageRole::PhIndicators, 7},
        {"temperature profile indicators", PageRole::TempIndicators, 7},
        {"blend indicators", PageRole::BlendIndicators, 7},
        {"mix source indicators", PageRole::MixSourceIndicators, 2},
        {"mixed water indicators", PageRole::MixedIndicators, 1},
    };
    const std::vector<std::vector<const char*>> rows = {
        {"Langelier"}, {"Ryznar"}, {"Puckorius"}, {"CCPP", "C.C.P.P."}, {"D.I.C."}};
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        HWND page = RoleWindow(k.role);
        ASSERT_NE(page, nullptr);
        const std::string shown = PageText(page);
        const std::string copied = CopyText(page);
        const std::string printed = Print(page, PageCommand::CmdPrint);
        EXPECT_NE(copied, "before");
        for (const auto& labels : rows) {
            SCOPED_TRACE(labels.front());
            const std::vector<std::string> onPage = RowTokens(shown, labels);
            for (const auto& [medium, text] :
                 {std::pair<const char*, const std::string*>{"print", &printed},
                  {"copy", &copied}}) {
                SCOPED_TRACE(medium);
                const std::vector<std::string> other = RowTokens(*text, labels);
                if (onPage.empty() || other.empty()) {
                    // Only the Langelier index stands in every page, printout and copy.
                    EXPECT_NE(std::string(labels.front()), "Langelier");
                    continue;
                }
                ExpectSameRow(onPage, other, k.cells);
            }
        }
    }
}

} // namespace
