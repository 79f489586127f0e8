// The target commands of the main window: at pH Target opens its two pages where they belong,
// showing the target's own water, feeds, dosage and corrosion rate; the index target's pages are
// titled by the index kind; PRINT and COPY show the rate the page shows; a saved and reopened
// workspace brings the dosage back and computes the rate before the page shows it.
#include "main_window_fixture.h"

#include "engine/dosing.h"
#include "engine/units.h"
#include "pages/deposition_page.h"
#include "pages/result_page.h"
#include "platform/kernel.h"
#include "platform/testing_print.h"
#include "products/product_file.h"
#include "products/product_selection.h"
#include "resources/command_ids.h"
#include "resources/dialog_what_if.h"
#include "scenarios/product_coupling.h"
#include "scenarios/recalc_water.h"
#include "scenarios/target_drivers.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/report_water.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "state/target_feeds.h"
#include "state/workspace_state.h"
#include "ui/formatters.h"
#include "workspace/workspace_commands.h"
#include "workspace/workspace_file.h"
#include "support/sample_water.h"
#include "support/scenario_session.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string Cell(const std::vector<std::string>& lines, int line, int column, int width) {
    if (line >= static_cast<int>(lines.size()) || column >= static_cast<int>(lines[line].size()))
        return "";
    return lines[line].substr(column, width);
}

std::string Value7(float value) {
    char text[kFormatBufferSize];
    FormatValue7(text, value);
    return text;
}

std::string Fixed(const char* format, float value) {
    char text[64];
    std::snprintf(text, sizeof text, format, static_cast<double>(value));
    text[7] = '\0';
    return text;
}

class TargetCommandsTest : public MainWindowTest {
protected:
    // A cooling water at 25 C recalculated with the scale and corrosion inhibitor and mild steel.
    HWND StartWithSourceWater() {
        HWND window = Start();
        UnitSettings.choices[UnitField::Temperature] = 1;
        UnitSettings.choices[UnitField::CorrosionRate] = 0;
        ConcentrationBasis = BasisMgL;
        UnitSettings.alkalinityForm = AlkForm::AsCaCO3;
        ProfileRanges.Temperature.Evaluation = 35.0f;
        SystemSpec.ResidenceTime = 86400.0f;
        StoredWaters[WaterSlot::Source].residenceTime = 86400.0f;
        PhControlMode = 3;
        UnitSettings.acidChoice = 0;
        UnitSettings.alkaliChoice = 0;
        float* v = StoredWaters[WaterSlot::Source].analysis.values;
        FillTypicalCoolingWater(v);
        PhAlkRelation[0] = 7.8f - 1.43f * std::log10(150.0f);
        PhAlkRelation[1] = PhAlkRelation[2] = 0.0f;
        PhAlkRelation[3] = 1.43f;
        EXPECT_TRUE(LoadProductFile(SampleProductPath("SCALECOR.PRD").c_str(), ProductOne).Ok());
        EXPECT_TRUE(LoadProductFile(SampleProductPath("MILDSTL.MET").c_str(), MetalOne).Ok());
        WorkingProduct = ProductOne;
        WorkingMetal = MetalOne;
        SlotFlags = {1, 0, 1, 0};
        AnyProductSelected = AnyMetalSelected = 1;
        RecalcWaterAfterOpen(window, WaterSlot::Source);
        return window;
    }
    void TearDown() override {
        SlotFlags = {};
        AnyProductSelected = AnyMetalSelected = 0;
        TestingResetPrintDriver();
        MainWindowTest::TearDown();
    }

    static HWND RoleWindow(int role) {
        return OpenPageRegistry[role].open ? OpenPageRegistry[role].window : nullptr;
    }
    static std::string Title(HWND page) {
        char text[128] = "";
        GetWindowTextA(page, text, sizeof text);
        return text;
    }
};

TEST_F(TargetCommandsTest, PhTargetOpensBothPagesWithTheTargetsWaterFeedsDoseAndRate) {
    HWND window = StartWithSourceWater();
    TargetSettings.TargetPh = 7.0f;
    SendMessageA(window, WM_COMMAND, kCmdPhTarget, 0);
    TestingPumpUntilIdle();
    EXPECT_EQ(ComputedFlags.phTarget, 1);
    EXPECT_EQ(ReportWater, 1);

    HWND chemistry = RoleWindow(PageRole::PhTargetChemistry);
    HWND indicators = RoleWindow(PageRole::PhTargetIndicators);
    ASSERT_NE(chemistry, nullptr);
    ASSERT_NE(indicators, nullptr);
    EXPECT_EQ(Title(chemistry), "SOURCE WATER ANALYSIS AT pH TARGET");
    EXPECT_EQ(Title(indicators), "SOURCE WATER DEPOSITION POTENTIAL INDICATORS AT pH TARGET");
    const CellMetrics cell = ReadCellMetrics(window);
    RECT r{};
    GetWindowRect(chemistry, &r);
    EXPECT_EQ(r.left, 8 * cell.width);
    EXPECT_EQ(r.top, 5 * cell.height);
    EXPECT_EQ(r.right - r.left, 80 * cell.width);
    EXPECT_EQ(r.bottom - r.top, 35 * cell.height);
    GetWindowRect(indicators, &r);
    EXPECT_EQ(r.left, 16 * cell.width);
    EXPECT_EQ(r.top, 10 * cell.height);
    EXPECT_EQ(r.right - r.left, 80 * cell.width);
    EXPECT_EQ(r.bottom - r.top, 52 * cell.height);

    const TargetResultRecord& t = PhTargetResult;
    ASSERT_EQ(t.doseMark, 1);
    ASSERT_EQ(t.rateMark, 1);
    ASSERT_GT(t.rate, 0.0f);
    ASSERT_GT(TargetFeeds.acid[0], 0.0f);
    const std::vector<std::string> water = TestingWindowLines(chemistry);
    EXPECT_EQ(Cell(water, 18, 28, 7), Value7(7.0f));
    EXPECT_EQ(Cell(water, 20, 28, 7), Value7(t.results[ResultSlot::TotalDissolvedSolids]));
    EXPECT_EQ(Cell(water, 21, 4, 17), "98% Sulfuric Acid");
    EXPECT_EQ(Cell(water, 21, 28, 7), Value7(TargetFeeds.acid[0]));
    EXPECT_EQ(Cell(water, 22, 4, 4), "Lime");
    EXPECT_EQ(Cell(water, 22, 28, 7), Value7(TargetFeeds.alkali[0]));
    EXPECT_EQ(Cell(water, 6, 68, 7), Value7(t.water.values[IonSlot::Sulfate]));

    const std::vector<std::string> lines = TestingWindowLines(indicators);
    EXPECT_EQ(Cell(lines, 23, 34, 7), Fixed("%7.2f", t.results[ResultSlot::Langelier]));
    EXPECT_EQ(Cell(lines, 37, 3, 38), "       CORROSION RATE PREDICTION      ");
    EXPECT_EQ(Cell(lines, 38, 3, 10), "MILD STEEL");
    EXPECT_EQ(Cell(lines, 38, 34, 7), Fixed("%7.3f", t.rate));
    const std::string dose = Fixed("%7.3f", t.dose);
    const bool bracketed = t.doseStatus >= 1 && t.doseStatus <= 3;
    EXPECT_EQ(Cell(lines, 38, 69, bracketed ? 9 : 7), bracketed ? "[" + dose + "]" : dose);

    // Painting again computes nothing: the target is current.
    InvalidateRect(indicators, nullptr, TRUE);
    LastTargetRun = {};
    UpdateWindow(indicators);
    EXPECT_FALSE(LastTargetRun.computed);
}

// A pH target that the selected control cannot reach (acid only above the water's predicted pH,
// alkali only below it) is said once per computation, in one "WARNING" box owned by the main
// window, naming the target, the water's own pH and the alkalinity change the target takes, which
// the chemical the control lacks would make; the target is computed as without a control:
// at the target pH, nothing fed. Repainting its pages says nothing again. The water's own pH at
// its own temperature is the water itself, which no control has to reach: nothing is said.
TEST_F(TargetCommandsTest, AnUnreachablePhTargetIsSaidOnceAndComputedWithoutAFeed) {
    HWND window = StartWithSourceWater();
    struct Case {
        const char* name;
        std::int16_t mode;
        float target;
        float temperature; // the evaluation temperature, C
        bool said;
    };
    const Case cases[] = {
        {"acid only, target above", 1, 8.6f, 35.0f, true},
        {"alkali only, target below", 2, 6.5f, 35.0f, true},
        {"acid only, the water's own pH and temperature", 1, 7.8f, 25.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TargetSettings.TargetPh = TargetSettings.PhTarget = c.target;
        ProfileRanges.Temperature.Evaluation = c.temperature;
        // The water at the target as the target computes it without a pH control.
        PhControlMode = 0;
        ComputedFlags.phTarget = 0;
        ASSERT_EQ(CalcAtTargetPh(), 0);
        const TargetResultRecord uncontrolled = PhTargetResult;
        // The pH the dosing predicts for the source water, from which both chemicals dose.
        PhControlMode = 3;
        ComputedFlags.phTarget = 0;
        ASSERT_EQ(CalcAtTargetPh(), 0);
        if (c.said) {
            ASSERT_EQ(LastDosing.path, c.mode == 1 ? DosingPath::Alkali : DosingPath::Acid);
        }
        // What the chemical fed there changes: the alkalinity at entry and at the target, that of
        // the water's translated relation, 150 x 10^((T - 7.8) / 1.43) mg/L as CaCO3 (the carbon
        // of the water holds it at both targets).
        const DosingReport fed = LastDosing;
        if (c.said) {
            EXPECT_NEAR(fed.neededAlkalinity, 150.0 * std::pow(10.0, (c.target - 7.8) / 1.43),
                        1e-3 * fed.neededAlkalinity);
        }
        const std::size_t before = TestingMessageBoxesShown().size();

        PhControlMode = c.mode;
        ComputedFlags.phTarget = 0;
        if (c.said)
            TestingAnswerMessageBoxes({IDOK});
        SendMessageA(window, WM_COMMAND, kCmdPhTarget, 0);
        TestingPumpUntilIdle();
        const std::size_t boxes = before + (c.said ? 1 : 0);
        ASSERT_EQ(TestingMessageBoxesShown().size(), boxes);
        if (c.said) {
            const TestingMessageBox& box = TestingMessageBoxesShown().back();
            const bool alkali = c.mode == 1;
            char text[500];
            std::snprintf(text, sizeof text,
                          "The pH target %.2f cannot be reached from pH 7.80, the source water's "
                          "own pH, with the selected pH control: its alkalinity would have to %s "
                          "from %.2f to %.2f mg/L as CaCO3 by the pH prediction curve, which takes "
                          "%s, and the pH control feeds none. Nothing is fed, and the source water "
                          "is shown at the target pH without a feed.",
                          static_cast<double>(c.target), alkali ? "rise" : "fall",
                          static_cast<double>(fed.entryAlkalinity),
                          static_cast<double>(fed.neededAlkalinity),
                          alkali ? "an alkali" : "an acid");
            EXPECT_EQ(box.text, text);
            EXPECT_EQ(box.caption, "WARNING");
            EXPECT_EQ(box.owner, window);
            EXPECT_EQ(box.type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
        }

        const TargetResultRecord& t = PhTargetResult;
        EXPECT_EQ(ComputedFlags.phTarget, 1);
        EXPECT_EQ(TargetFeeds.acid[0], 0.0f);
        EXPECT_EQ(TargetFeeds.alkali[0], 0.0f);
        EXPECT_EQ(t.water.values[IonSlot::Ph], c.target);
        for (int j = 0; j < IonSlot::Count; ++j)
            EXPECT_EQ(t.water.values[j], uncontrolled.water.values[j]) << j;
        for (int j = 0; j < ResultSlot::Count; ++j)
            EXPECT_EQ(t.results[j], uncontrolled.results[j]) << j;
        HWND chemistry = RoleWindow(PageRole::PhTargetChemistry);
        ASSERT_NE(chemistry, nullptr);
        const std::vector<std::string> water = TestingWindowLines(chemistry);
        EXPECT_EQ(Cell(water, 18, 28, 7), Value7(c.target));
        EXPECT_EQ(Cell(water, 21, 4, c.mode == 1 ? 17 : 4),
                  c.mode == 1 ? "98% Sulfuric Acid" : "Lime");
        EXPECT_EQ(Cell(water, 21, 28, 7), Value7(0.0f));

        // Painting the pages again, or the command on a current target, says nothing more.
        for (int role : {PageRole::PhTargetChemistry, PageRole::PhTargetIndicators}) {
            InvalidateRect(RoleWindow(role), nullptr, TRUE);
            UpdateWindow(RoleWindow(role));
        }
        LastTargetRun = {};
        SendMessageA(window, WM_COMMAND, kCmdPhTarget, 0);
        TestingPumpUntilIdle();
        ASSERT_FALSE(LastTargetRun.computed);
        EXPECT_EQ(TestingMessageBoxesShown().size(), boxes);
    }
}

// A pH target no water reaches is refused with its reason: the cooling water would take more lime
// than a litre of water can to reach pH 13. The command opens no page of it, and the target stays
// uncomputed; a target it reaches afterwards opens its pages.
TEST_F(TargetCommandsTest, ARefusedPhTargetOpensNoPage) {
    HWND window = StartWithSourceWater();
    TargetSettings.TargetPh = 13.0f;
    ComputedFlags.phTarget = 0;
    const std::size_t before = TestingMessageBoxesShown().size();
    TestingAnswerNextMessageBoxWith([](const TestingMessageBox& box) {
        EXPECT_EQ(box.text.rfind("The pH target 13.00 cannot be reached: it would take ", 0), 0u)
            << box.text;
        EXPECT_NE(box.text.find(" mg/L of Lime, more than a litre of water can take (200000 "
                                "mg/L). No water is computed at it."),
                  std::string::npos)
            << box.text;
        return IDOK;
    });
    SendMessageA(window, WM_COMMAND, kCmdPhTarget, 0);
    TestingPumpUntilIdle();
    EXPECT_EQ(TestingMessageBoxesShown().size(), before + 1);
    EXPECT_EQ(ComputedFlags.phTarget, 0);
    EXPECT_EQ(RoleWindow(PageRole::PhTargetChemistry), nullptr);
    EXPECT_EQ(RoleWindow(PageRole::PhTargetIndicators), nullptr);

    TargetSettings.TargetPh = 7.0f;
    SendMessageA(window, WM_COMMAND, kCmdPhTarget, 0);
    TestingPumpUntilIdle();
    EXPECT_EQ(TestingMessageBoxesShown().size(), before + 1);
    EXPECT_EQ(ComputedFlags.phTarget, 1);
    EXPECT_NE(RoleWindow(PageRole::PhTargetChemistry), nullptr);
    EXPECT_NE(RoleWindow(PageRole::PhTargetIndicators), nullptr);
}

TEST_F(TargetCommandsTest, IndexTargetPagesAreTitledByTheIndexKind) {
    HWND window = StartWithSourceWater();
    struct Case {
        std::int16_t kind;
        float target;
        const char* name; // null: no page
    };
    const Case cases[] = {
        {0, 0.2f, "L.S.I."}, {1, 7.0f, "R.S.I."}, {2, 8.0f, "SATURATION"}, {5, 0.2f, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CloseAllResultPages();
        ComputedFlags.indexTarget = 0;
        TargetSettings.IndexKind = c.kind;
        TargetSettings.IndexTarget = c.target;
        SendMessageA(window, WM_COMMAND, kCmdIndexTarget, 0);
        TestingPumpUntilIdle();
        EXPECT_EQ(ComputedFlags.indexTarget, 1);
        HWND chemistry = RoleWindow(PageRole::IndexTargetChemistry);
        HWND indicators = RoleWindow(PageRole::IndexTargetIndicators);
        if (c.name == nullptr) {
            EXPECT_EQ(chemistry, nullptr);
            EXPECT_EQ(indicators, nullptr);
            continue;
        }
        ASSERT_NE(chemistry, nullptr);
        ASSERT_NE(indicators, nullptr);
        EXPECT_EQ(Title(chemistry), std::string("SOURCE WATER ANALYSIS AT ") + c.name + " TARGET");
        EXPECT_EQ(Title(indicators),
                  std::string("SOURCE WATER DEPOSITION POTENTIAL INDICATORS AT ") + c.name +
                      " TARGET");
        EXPECT_EQ(ReportWater, 3);
    }
}

// The open index target pages follow a new index kind chosen in Select Parameters: computed for
// the Langelier target, they are titled by it, as its heading names it, no longer by the Ryznar
// kind they were opened for.
TEST_F(TargetCommandsTest, OpenIndexTargetPagesTakeTheTitleOfANewIndexKind) {
    HWND window = StartWithSourceWater();
    TargetSettings.IndexKind = 1;
    TargetSettings.IndexTarget = 7.0f;
    SendMessageA(window, WM_COMMAND, kCmdIndexTarget, 0);
    TestingPumpUntilIdle();
    HWND chemistry = RoleWindow(PageRole::IndexTargetChemistry);
    HWND indicators = RoleWindow(PageRole::IndexTargetIndicators);
    ASSERT_NE(chemistry, nullptr);
    ASSERT_NE(indicators, nullptr);
    ASSERT_EQ(Title(chemistry), "SOURCE WATER ANALYSIS AT R.S.I. TARGET");

    TestingScriptNextDialog(kDialogWhatIf, [](HWND dialog) {
        TestingScroll(dialog, WhatIfId::IndexKindScroll, SB_LINEUP); // R.S.I. to L.S.I.
        TestingTypeText(dialog, WhatIfId::IndexTarget, "0.2");
        TestingClickButton(dialog, IDOK);
    });
    SendMessageA(window, WM_COMMAND, kCmdWhatIfParameters, 0);
    TestingPumpUntilIdle();
    ASSERT_EQ(TargetSettings.IndexKind, 0);
    ASSERT_EQ(RoleWindow(PageRole::IndexTargetChemistry), chemistry);
    ASSERT_EQ(RoleWindow(PageRole::IndexTargetIndicators), indicators);
    // The pages show the Langelier target's water...
    EXPECT_EQ(ComputedFlags.indexTarget, 1);
    EXPECT_NEAR(IndexTargetResult.results[ResultSlot::Langelier], 0.2f, 0.002f);
    const std::vector<std::string> lines = TestingWindowLines(indicators);
    bool shown = false;
    for (const std::string& line : lines)
        if (line.find("Langelier:") != std::string::npos)
            shown = line.find(Fixed("%7.2f", IndexTargetResult.results[ResultSlot::Langelier])) !=
                    std::string::npos;
    EXPECT_TRUE(shown);
    // ... under the Langelier kind's titles, as the page's COPY heads it.
    EXPECT_EQ(Title(chemistry), "SOURCE WATER ANALYSIS AT L.S.I. TARGET");
    EXPECT_EQ(Title(indicators), "SOURCE WATER DEPOSITION POTENTIAL INDICATORS AT L.S.I. TARGET");
    EXPECT_NE(scenario::CopyText(indicators).find("AT TARGET L.S.I."), std::string::npos);
}

TEST_F(TargetCommandsTest, PrintAndCopyShowTheRateThePageShows) {
    HWND window = StartWithSourceWater();
    SendMessageA(window, WM_COMMAND, kCmdPhTarget, 0);
    TestingPumpUntilIdle();
    HWND indicators = RoleWindow(PageRole::PhTargetIndicators);
    ASSERT_NE(indicators, nullptr);
    const std::string rate = Fixed("%7.3f", PhTargetResult.rate);
    const std::string dose = Fixed("%7.3f", PhTargetResult.dose);
    ASSERT_EQ(Cell(TestingWindowLines(indicators), 38, 34, 7), rate);

    const std::string pdf = DataFile("target.pdf");
    TestingResetPrintDriver();
    TestingDirectPrintingTo(pdf);
    TestingAnswerPrintDialog(true);
    SendMessageA(indicators, WM_COMMAND, PageCommand::CmdPrint, 0);
    TestingPumpUntilIdle();
    const auto pages = TestingPrintedPages();
    ASSERT_EQ(pages.size(), 1u);
    int rateY = -1, steelY = -2, doseY = -3, productY = -4;
    for (const TestingPrintedText& t : pages[0]) {
        if (t.text == rate)
            rateY = t.y;
        if (t.text == dose)
            doseY = t.y;
        if (t.text.find("MILD STEEL") != std::string::npos)
            steelY = t.y;
        if (t.text.find("KELTREAT 310") != std::string::npos)
            productY = t.y;
    }
    EXPECT_EQ(rateY, steelY); // the rate printed on the metallurgy's row
    EXPECT_EQ(doseY, productY);

    SendMessageA(indicators, WM_COMMAND, PageCommand::CmdCopy, 0);
    TestingPumpUntilIdle();
    const std::string text = TestingClipboardMimeData("text/plain");
    const std::size_t steel = text.find("MILD STEEL");
    ASSERT_NE(steel, std::string::npos);
    const std::string steelLine = text.substr(steel, text.find('\n', steel) - steel);
    EXPECT_NE(steelLine.find(rate), std::string::npos) << steelLine;
    const std::size_t product = text.find("KELTREAT 310");
    ASSERT_NE(product, std::string::npos);
    const std::string productLine = text.substr(product, text.find('\n', product) - product);
    EXPECT_NE(productLine.find(dose), std::string::npos) << productLine;
}

TEST_F(TargetCommandsTest, AReopenedWorkspaceHasTheDoseAndComputesTheRateBeforeShowingIt) {
    HWND window = StartWithSourceWater();
    SendMessageA(window, WM_COMMAND, kCmdPhTarget, 0);
    TestingPumpUntilIdle();
    const TargetResultRecord computed = PhTargetResult;
    ASSERT_GT(computed.rate, 0.0f);

    const std::string path = DataFile("TARGET.SIM");
    std::snprintf(WorkspacePath, sizeof WorkspacePath, "%s", path.c_str());
    _lclose(_lcreat(WorkspacePath, 0));
    ASSERT_EQ(WriteWorkspace(window), 0);

    // What a new run of the program knows before it reads the file.
    CloseAllResultPages();
    std::memset(WorkingProduct.models, 0, sizeof WorkingProduct.models);
    std::memset(WorkingMetal.models, 0, sizeof WorkingMetal.models);
    PhTargetResult = {};
    TargetFeeds = {};
    ComputedFlags.phTarget = 0;
    TestingAnswerMessageBoxes({IDOK});
    HFILE file = _lopen(path.c_str(), OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    ASSERT_EQ(ReadWorkspace(window, file, path.c_str()), 0);
    EXPECT_EQ(ComputedFlags.phTarget, 1);
    EXPECT_EQ(PhTargetResult.dose, computed.dose);
    EXPECT_EQ(PhTargetResult.doseMark, 1);
    EXPECT_EQ(PhTargetResult.rateMark, 0);
    EXPECT_EQ(PhTargetResult.rate, 0.0f);
    ASSERT_EQ(AnyMetalSelected, 1);

    // The page alone, without the command's calculation: its stale test computes the rate.
    ReportWater = 1;
    LastTargetRun = {};
    HWND indicators = OpenDepositionPage();
    TestingPumpUntilIdle();
    ASSERT_NE(indicators, nullptr);
    EXPECT_TRUE(LastTargetRun.computed);
    EXPECT_EQ(PhTargetResult.rateMark, 1);
    EXPECT_FLOAT_EQ(PhTargetResult.rate, computed.rate);
    EXPECT_EQ(Cell(TestingWindowLines(indicators), 38, 34, 7), Fixed("%7.3f", PhTargetResult.rate));
}

// Opening a damaged workspace over open target pages: the message names the file and the
// reason; nothing is read into the workspace or computed from it, and the pages stay open showing
// what they showed.
TEST_F(TargetCommandsTest, ADamagedWorkspaceIsRefusedAndTheOpenPagesStay) {
    HWND window = StartWithSourceWater();
    TargetSettings.TargetPh = 7.0f;
    SendMessageA(window, WM_COMMAND, kCmdPhTarget, 0);
    TestingPumpUntilIdle();
    HWND chemistry = RoleWindow(PageRole::PhTargetChemistry);
    HWND indicators = RoleWindow(PageRole::PhTargetIndicators);
    ASSERT_NE(chemistry, nullptr);
    ASSERT_NE(indicators, nullptr);
    const std::vector<std::string> water = TestingWindowLines(chemistry);
    const std::vector<std::string> values = TestingWindowLines(indicators);

    const std::string good = DataFile("GOOD.SIM");
    std::snprintf(WorkspacePath, sizeof WorkspacePath, "%s", good.c_str());
    _lclose(_lcreat(WorkspacePath, 0));
    ASSERT_EQ(WriteWorkspace(window), 0);
    const std::vector<char> bytes = ReadBytes(good);
    const std::vector<std::uint8_t> state = EncodeWorkspace();
    const TargetResultRecord target = PhTargetResult;

    const float nan = std::nanf("");
    std::vector<char> withNan = bytes;
    std::memcpy(withNan.data() + 39432 + 12 + 4 * IonSlot::Calcium, &nan, 4); // source calcium
    std::vector<char> thinProduct = bytes;
    const float thin = 1e-30f;
    std::memcpy(thinProduct.data() + 102150 + 2 * 3965 + 14, &thin, 4); // product one, row 1
    // The sample product's first raw material, as the message names it.
    const std::string product =
        "Raw material 1 (" + FieldText(ProductOne.record.components[0].name) + ")";
    ASSERT_NE(product, "Raw material 1 ()");
    struct Case {
        const char* file;
        std::vector<char> bytes;
        std::string reason;
    };
    const Case cases[] = {
        {"CUT.SIM", std::vector<char>(bytes.begin(), bytes.begin() + 1000),
         "It is 1000 bytes long, too short for version 229 (138983 bytes): it ends inside item 11 "
         "(the results of the water computed last)."},
        {"NAN.SIM", withNan,
         "Item 139 (the source water's analysis): Calcium nan is not a number."},
        {"THIN.SIM", thinProduct,
         "Item 390 (product one): " + product +
             ": its weight fraction 1e-30 lies outside 0.0001 to 1.01 (0.01 to 101 %)."},
    };
    int recalculated = 0;
    const auto kept = RecalcWaterAfterOpen;
    static int* count = nullptr;
    count = &recalculated;
    RecalcWaterAfterOpen = [](HWND, int) { ++*count; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = DataFile(c.file);
        WriteBytes(path, c.bytes);
        WorkspaceModified = 0;
        const std::int16_t loaded = LoadedVersion;
        TestingAnswerFileDialog(path);
        TestingAnswerMessageBoxes({IDOK});
        SendMessageA(window, WM_COMMAND, kCmdOpen, 0);
        TestingPumpUntilIdle();
        ASSERT_FALSE(TestingMessageBoxesShown().empty());
        EXPECT_EQ(TestingMessageBoxesShown().back().text,
                  "Error encountered loading the file " + path + ":\n" + c.reason);
        EXPECT_EQ(TestingMessageBoxesShown().back().caption, "WARNING");
        EXPECT_EQ(EncodeWorkspace(), state);
        EXPECT_EQ(std::string(WorkspacePath), good);
        EXPECT_EQ(LoadedVersion, loaded);
        EXPECT_EQ(PhTargetResult.dose, target.dose);
        EXPECT_EQ(PhTargetResult.rate, target.rate);
        EXPECT_EQ(RoleWindow(PageRole::PhTargetChemistry), chemistry);
        EXPECT_EQ(RoleWindow(PageRole::PhTargetIndicators), indicators);
        EXPECT_EQ(TestingWindowLines(chemistry), water);
        EXPECT_EQ(TestingWindowLines(indicators), values);
    }
    EXPECT_EQ(recalculated, 0);
    RecalcWaterAfterOpen = kept;
}

} // namespace

namespace {

TEST_F(TargetCommandsTest, DicTargetPagesRecomputeAfterANewMetallurgyAndShowAnUnreachedTarget) {
    HWND window = StartWithSourceWater();
    // The base D.I.C. is about 37 mg/L as C; the alkali alone does not lower it: the pages show
    // the water as it is, nothing fed, and the box says why.
    TargetSettings.DicTarget = 30.0f;
    PhControlMode = 2;
    ReportWater = 0;
    TestingAnswerMessageBoxes({IDOK});
    SendMessageA(window, WM_COMMAND, kCmdDicTarget, 0);
    TestingPumpUntilIdle();
    ASSERT_FALSE(TestingMessageBoxesShown().empty());
    EXPECT_EQ(TestingMessageBoxesShown().back().text.rfind(
                  "The Target D.I.C. 30.00 mg/L cannot be reached with the selected pH control", 0),
              0u)
        << TestingMessageBoxesShown().size() << " " << TestingMessageBoxesShown()[0].text;
    EXPECT_EQ(ComputedFlags.dicTarget, 1);
    ASSERT_NE(RoleWindow(PageRole::DicTargetChemistry), nullptr);
    EXPECT_EQ(DicTargetResult.water.values[IonSlot::Ph], BaseAnalysis[IonSlot::Ph]);
    EXPECT_EQ(TargetFeeds.acid[1] + TargetFeeds.alkali[1], 0.0f);

    PhControlMode = 3;
    ComputedFlags.dicTarget = 0;
    SendMessageA(window, WM_COMMAND, kCmdDicTarget, 0);
    TestingPumpUntilIdle();
    HWND chemistry = RoleWindow(PageRole::DicTargetChemistry);
    ASSERT_NE(chemistry, nullptr);
    EXPECT_EQ(Title(chemistry), "SOURCE WATER ANALYSIS AT D.I.C. TARGET");
    EXPECT_NEAR(DicTargetResult.results[ResultSlot::Dic], 30.0f, 0.03f);

    // A metallurgy choice raises the flag; the next paint of the page computes the target again.
    std::strcpy(WorkingMetal.record.name, "OTHER STEEL");
    DicTargetMetalChanged = 1;
    LastTargetRun = {};
    InvalidateRect(chemistry, nullptr, TRUE);
    UpdateWindow(chemistry);
    EXPECT_TRUE(LastTargetRun.computed);
    EXPECT_EQ(DicTargetMetalChanged, 0);
    EXPECT_EQ(std::string(DicTargetResult.metalName), "OTHER STEEL");
}

} // namespace

namespace {

// Through the main window: the pH 6 water typed in at 60 C, under "Translate Source pH" with the
// acid alone, its D.I.C. target 14.51 below every water the acid makes, is shown at the closest
// value between the search's trials (about 28.73 mg/L near pH 5.89, where the grid's trial was
// pH 5.75 with 14.85 mg/L of acid for 28.96) at the least acid as close; evaluated at 110 F in
// carbon conservation mode 1, its acid keeps the carbon of the water it feeds nothing there (31.07
// mg/L), and D.I.C. 10, which no acid-fed water comes meaningfully closer to, is shown as it is
// with the box that says why. (Every acid-fed water at 110 F was held to the 29.03 mg/L of the
// water at 60 C: "closest found" at pH 5.75 with 17.16 mg/L of acid, a change the acid does not
// make.)
TEST_F(TargetCommandsTest, TheDicTargetShowsTheClosestValueOrTheWaterAsItIs) {
    HWND window = Start();
    scenario::UseTypedUnits();
    SlotFlags = {};
    AnyProductSelected = AnyMetalSelected = 0;
    PhControlMode = 1;
    UnitSettings.acidChoice = AcidKind::Sulfuric;
    UnitSettings.alkaliChoice = AlkaliKind::None;
    struct Case {
        const char* name;
        TypedWater water;
        std::int16_t method, conservation;
        float evaluation, target;
    };
    const Case cases[] = {
        {"pH 6 water",
         scenario::Water("pH 6 water", "Well at 60 C", "6.0", "35", "8", "15", "2", "25", "30",
                         "45", "12", "60"),
         3, 0, 60.0f, 14.51f},
        {"pH 6 water at 110 F",
         scenario::Water("pH 6 water", "Well at 60 C", "6.0", "35", "8", "15", "2", "25", "30",
                         "45", "12", "60"),
         3, 1, (110.0f - 32.0f) / 1.8f, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhPredictionMethod = c.method;
        UnitSettings.carbonConservationMode = c.conservation;
        ProfileRanges.Temperature.Evaluation = c.evaluation;
        scenario::EnterWater(window, kCmdSourceWater, c.water);
        TargetSettings.DicTarget = c.target;
        ComputedFlags.dicTarget = 0;
        TestingResetDialogDriver();
        TestingAnswerMessageBoxes({IDOK});
        SendMessageA(window, WM_COMMAND, kCmdDicTarget, 0);
        TestingPumpUntilIdle();
        ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
        const std::string box = TestingMessageBoxesShown()[0].text;
        HWND chemistry = RoleWindow(PageRole::DicTargetChemistry);
        ASSERT_NE(chemistry, nullptr);
        const std::vector<std::string> water = TestingWindowLines(chemistry);
        const float ph = DicTargetResult.water.values[IonSlot::Ph];
        const float dic = DicTargetResult.results[ResultSlot::Dic];
        EXPECT_EQ(Cell(water, 18, 28, 7), Value7(ph));
        EXPECT_EQ(Cell(water, 21, 4, 17), "98% Sulfuric Acid");
        EXPECT_EQ(Cell(water, 21, 28, 7), Value7(TargetFeeds.acid[1]));
        if (c.target > 12.0f) {
            // The box names the target and the D.I.C. the page shows.
            char text[300];
            std::snprintf(text, sizeof text,
                          "The Target D.I.C. 14.51 mg/L could not be reached with the selected pH "
                          "control. The results are shown at pH %.2f, the closest found, where it "
                          "is %.2f mg/L.",
                          static_cast<double>(ph), static_cast<double>(dic));
            EXPECT_EQ(box, text);
            EXPECT_NEAR(ph, 5.89f, 0.01f);
            EXPECT_NEAR(dic, 28.74f, 0.01f);
            EXPECT_GT(TargetFeeds.acid[1], 6.0f);
            EXPECT_LT(TargetFeeds.acid[1], 9.6f);
        } else {
            EXPECT_EQ(box, "The Target D.I.C. 10.00 mg/L cannot be reached with the selected pH "
                           "control (below pH 6.00, the pH the pH prediction curve predicts for "
                           "the source water, its acid takes the water no meaningfully closer to "
                           "it, an acid bringing no carbon: it keeps the unfed water's where the "
                           "curve would give it more; above pH 6.00 it would need an alkali, "
                           "which it does not feed). Nothing is fed, and the source water is "
                           "shown at its own pH, 6.00, where it is 31.07 mg/L.");
            EXPECT_EQ(ph, 6.0f);
            EXPECT_EQ(TargetFeeds.acid[1], 0.0f);
            EXPECT_NEAR(dic, 31.07f, 0.005f);
            EXPECT_EQ(Cell(water, 21, 28, 7), Value7(0.0f));
        }
        // Closed, so that the next water entered does not compute them again.
        for (const int role : {PageRole::DicTargetChemistry, PageRole::DicTargetIndicators})
            if (HWND page = RoleWindow(role))
                SendMessageA(page, WM_CLOSE, 0, 0);
        TestingPumpUntilIdle();
        ASSERT_EQ(RoleWindow(PageRole::DicTargetChemistry), nullptr);
        ASSERT_EQ(RoleWindow(PageRole::DicTargetIndicators), nullptr);
    }
}

} // namespace
