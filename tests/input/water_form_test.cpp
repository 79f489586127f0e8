// The water chemistry input form of the source water, opened over the main window and filled
// through the dialog driver.
#include "../shell/main_window_fixture.h"

#include "engine/analysis.h"
#include "engine/engine_inputs.h"
#include "engine/units.h"
#include "input/water_form.h"
#include "pages/deposition_page.h"
#include "pages/result_page.h"
#include "pages/water_chemistry_page.h"
#include "platform/dialogs.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_print.h"
#include "products/product_selection.h"
#include "resources/dialog_select_product.h"
#include "resources/dialog_water_form.h"
#include "scenarios/recalc_water.h"
#include "resources/command_ids.h"
#include "state/app_state.h"
#include "state/data_directory.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/display_config.h"
#include "state/profile_records.h"
#include "state/report_water.h"
#include "state/selection_records.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Opens the source water's form as the main window does.
void OpenSourceForm(HWND window) {
    ActiveWaterSlot = WaterSlot::Source;
    AnalysisChanged = 0;
    InputFormMode = 1;
    EXPECT_EQ(DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(kDialogWaterForm), window, Wform, 0),
              1);
}

void ResetWaters() {
    std::memset(StoredWaters, 0, sizeof StoredWaters);
    SourceEntered = 0;
    UnitSettings.choices[UnitField::DateOrder] = 0;
    UnitSettings.choices[UnitField::SecondDateOrder] = 0;
}

// A typical water in mg/L as CaCO3 alkalinity.
void TypeTypicalWater(HWND dialog) {
    TestingTypeText(dialog, kWformSampleDate, "06-30-2016");
    TestingTypeText(dialog, kWformReportDate, "07-02-2016");
    TestingTypeText(dialog, kWformTime, "9:30");
    TestingTypeText(dialog, kWformIdNumber, "42");
    TestingTypeText(dialog, kWformDescription1, "Well 3");
    TestingTypeText(dialog, 1015, "7.8"); // pH
    TestingTypeText(dialog, 1010, "80");  // calcium
    TestingTypeText(dialog, 1009, "24");  // magnesium
    TestingTypeText(dialog, 1011, "60");  // sodium
    TestingTypeText(dialog, 1021, "100"); // chloride
    TestingTypeText(dialog, 1022, "90");  // sulfate
    TestingTypeText(dialog, 1023, "150"); // M alkalinity
    // 25 degrees Celsius in the temperature unit in effect.
    const int unit = UnitSettings.choices[UnitField::Temperature];
    TestingTypeText(dialog, 1031, unit == 0 ? "77" : unit == 2 ? "298.16" : "25");
    TestingTypeText(dialog, kWformResidenceTime, "3600");
}

// Enters the typical water through a water command's form (OK) and lets its pages open; calcium,
// when given, replaces the typical value.
void EnterTypicalWater(HWND window, int command, int form = kDialogWaterForm,
                       const char* calcium = nullptr) {
    TestingScriptNextDialog(form, [calcium](HWND dialog) {
        TypeTypicalWater(dialog);
        if (calcium != nullptr)
            TestingTypeText(dialog, 1010, calcium);
        TestingClickButton(dialog, IDOK);
    });
    SendMessageA(window, WM_COMMAND, static_cast<WPARAM>(command), 0);
    TestingPumpUntilIdle();
}

TEST_F(MainWindowTest, WaterFormOkStoresTheSourceWater) {
    ResetWaters();
    HWND window = Start();
    UnitSettings.alkalinityForm = AlkForm::AsCaCO3;
    UnitSettings.choices[UnitField::Temperature] = 1;
    TotalCyanide = 0.5f;
    UnitSettings.choices[UnitField::Aluminium] = 2;
    std::string caption, pyrophosphateLabel;
    std::vector<std::string> units;
    TestingScriptNextDialog(kDialogWaterForm, [&](HWND dialog) {
        char text[64] = {};
        GetWindowTextA(dialog, text, sizeof text);
        caption = text;
        // The pyrophosphate row's label among the form's texts.
        EnumChildWindows(
            dialog,
            [](HWND child, LPARAM found) -> BOOL {
                char label[64] = {};
                GetWindowTextA(child, label, sizeof label);
                if (std::strncmp(label, "Pyro", 4) == 0)
                    *reinterpret_cast<std::string*>(found) = label;
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&pyrophosphateLabel));
        // Unit captions: aluminium, boron, ammonia, sulfate, temperature, corrosion target.
        for (int id : {1043, 1045, 1042, 1047, 1057, 1058}) {
            GetDlgItemTextA(dialog, id, text, sizeof text);
            units.emplace_back(text);
        }
        TypeTypicalWater(dialog);
        TestingTypeText(dialog, 1018, ""); // an empty cyanide field keeps the value
        TestingClickButton(dialog, IDOK);
    });
    OpenSourceForm(window);

    EXPECT_EQ(caption, "WATER CHEMISTRY INPUT FORM");
    EXPECT_EQ(pyrophosphateLabel, "Pyrophosphate");
    EXPECT_EQ(units, (std::vector<std::string>{"(as Al2O3)", "(as B)", "(as NH3)", "(as SO4)",
                                               "(as \xB0"
                                               "C)",
                                               "(as mpy)"}));
    UnitSettings.choices[UnitField::Aluminium] = 0;
    const StoredWater& w = StoredWaters[WaterSlot::Source];
    EXPECT_EQ(w.entered, 1);
    EXPECT_EQ(SourceEntered, 1);
    EXPECT_EQ(static_cast<int>(w.analysis.sampleDate),
              1160630); // (2016 - 1900) x 10000 + 6 x 100 + 30
    EXPECT_EQ(static_cast<int>(w.analysis.reportDate), 1160702);
    EXPECT_EQ(static_cast<int>(w.analysis.sampleTime), 930);
    EXPECT_EQ(static_cast<int>(w.analysis.sampleNumber), 42);
    EXPECT_STREQ(w.texts.line[0], "Well 3");
    EXPECT_FLOAT_EQ(w.analysis.values[IonSlot::Ph], 7.8f);
    EXPECT_FLOAT_EQ(w.analysis.values[IonSlot::Calcium], 80.0f);
    EXPECT_FLOAT_EQ(w.analysis.values[IonSlot::Chloride], 100.0f);
    EXPECT_FLOAT_EQ(w.analysis.values[IonSlot::MAlkalinity], 150.0f);
    // AlkalinityForm 1: the total alkalinity is the M value as entered.
    EXPECT_FLOAT_EQ(w.analysis.values[IonSlot::TotalAlkalinity], 150.0f);
    EXPECT_FLOAT_EQ(w.residenceTime, 3600.0f);
    EXPECT_FLOAT_EQ(TotalCyanide, 0.5f);
    EXPECT_EQ(AnalysisChanged, 1);
    EXPECT_FLOAT_EQ(BaseAnalysis[IonSlot::Calcium], 80.0f);
    EXPECT_TRUE(TestingMessageBoxesShown().empty() ||
                TestingMessageBoxesShown().back().caption != kWformErrorCaption);
}

TEST_F(MainWindowTest, WaterFormRejectsInvalidTimesAndIdNumbers) {
    struct Case {
        int field;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {kWformTime, "2460", kWformBadTimeText},
        {kWformTime, "24:00", kWformBadTimeText},
        {kWformTime, "12:75", kWformBadTimeText},
        {kWformTime, "123456789012345678901234", kWformBadTimeText},
        {kWformIdNumber, "40000", kWformBadIdText},
        {kWformIdNumber, "-3", kWformBadIdText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ResetWaters();
        TestingResetDialogDriver();
        HWND window = MainWindow != nullptr ? MainWindow : Start();
        int boxes = -1;
        TestingScriptNextDialog(kDialogWaterForm, [&](HWND dialog) {
            TypeTypicalWater(dialog);
            TestingTypeText(dialog, c.field, c.text);
            TestingAnswerMessageBoxes({IDOK});
            TestingClickButton(dialog, IDOK);
            boxes = static_cast<int>(TestingMessageBoxesShown().size());
            // The form stays open after the message; Cancel leaves nothing stored.
            TestingClickButton(dialog, IDCANCEL);
        });
        OpenSourceForm(window);
        ASSERT_GE(boxes, 1);
        const TestingMessageBox& box = TestingMessageBoxesShown()[boxes - 1];
        EXPECT_EQ(box.caption, kWformErrorCaption);
        EXPECT_EQ(box.text, c.message);
        EXPECT_EQ(StoredWaters[WaterSlot::Source].entered, 0);
        EXPECT_EQ(AnalysisChanged, -1);
    }
}

} // namespace

namespace {

TEST_F(MainWindowTest, WaterFormRefillsAnEnteredWaterAndOkWithoutChangesReportsNone) {
    ResetWaters();
    HWND window = Start();
    UnitSettings.alkalinityForm = AlkForm::AsCaCO3;
    TestingScriptNextDialog(kDialogWaterForm, [](HWND dialog) {
        TypeTypicalWater(dialog);
        TestingClickButton(dialog, IDOK);
    });
    OpenSourceForm(window);
    ASSERT_EQ(AnalysisChanged, 1);

    std::string time, calcium, date;
    TestingScriptNextDialog(kDialogWaterForm, [&](HWND dialog) {
        char text[64] = {};
        GetDlgItemTextA(dialog, kWformTime, text, sizeof text);
        time = text;
        GetDlgItemTextA(dialog, 1010, text, sizeof text);
        calcium = text;
        GetDlgItemTextA(dialog, kWformSampleDate, text, sizeof text);
        date = text;
        TestingClickButton(dialog, IDOK);
    });
    OpenSourceForm(window);
    EXPECT_EQ(time, "09:30");
    EXPECT_EQ(calcium.substr(0, 2), "80");
    EXPECT_EQ(date, "06-30-2016");
    EXPECT_EQ(AnalysisChanged, 0);
}

// The form shows its values to two decimals. A value it cannot show whole (a balanced sulfate)
// stays as it is on an OK with nothing typed, and the water is not recalculated; a field typed
// over takes what was typed.
TEST_F(MainWindowTest, WaterFormOkKeepsTheValuesItShowedRounded) {
    ResetWaters();
    HWND window = Start();
    UnitSettings.alkalinityForm = AlkForm::AsCaCO3;
    TestingScriptNextDialog(kDialogWaterForm, [](HWND dialog) {
        TypeTypicalWater(dialog);
        TestingClickButton(dialog, IDOK);
    });
    OpenSourceForm(window);
    float* stored = StoredWaters[WaterSlot::Source].analysis.values;
    stored[IonSlot::Sulfate] = 13.5177612f; // as the ion balance leaves it
    stored[IonSlot::Chloride] = 21.004999f;
    const float sulfate = stored[IonSlot::Sulfate];
    const float magnesium = stored[IonSlot::Magnesium];

    std::string shown;
    TestingScriptNextDialog(kDialogWaterForm, [&](HWND dialog) {
        char text[64] = {};
        GetDlgItemTextA(dialog, 1022, text, sizeof text); // sulfate
        shown = text;
        TestingClickButton(dialog, IDOK);
    });
    OpenSourceForm(window);
    EXPECT_EQ(shown, "13.52");
    EXPECT_EQ(AnalysisChanged, 0);
    EXPECT_EQ(stored[IonSlot::Sulfate], sulfate);
    EXPECT_EQ(stored[IonSlot::Chloride], 21.004999f);

    TestingScriptNextDialog(kDialogWaterForm, [&](HWND dialog) {
        SetDlgItemTextA(dialog, 1022, "13.52");
        SetDlgItemTextA(dialog, 1009, "20.5"); // magnesium
        TestingClickButton(dialog, IDOK);
    });
    OpenSourceForm(window);
    EXPECT_EQ(AnalysisChanged, 1);
    EXPECT_EQ(stored[IonSlot::Magnesium], 20.5f);
    EXPECT_NE(magnesium, 20.5f);
    // Typed over with the very text shown, a field keeps the value behind it.
    EXPECT_EQ(stored[IonSlot::Sulfate], sulfate);
}

// The road of one request: command 232 opens the form, OK stores and recalculates the water,
// its two pages open and the menu comes alive for it.
TEST_F(MainWindowTest, SourceWaterCommandRecalculatesAndOpensThePages) {
    ResetWaters();
    HWND window = Start();
    UnitSettings.alkalinityForm = AlkForm::AsCaCO3;
    UnitSettings.choices[UnitField::Temperature] = 1;
    EnterTypicalWater(window, 232);

    const StoredWater& w = StoredWaters[WaterSlot::Source];
    EXPECT_EQ(w.entered, 1);
    EXPECT_GT(w.results[ResultSlot::TotalDissolvedSolids], 0.0f);
    EXPECT_GT(w.results[ResultSlot::CalciteSat], 0.0f);
    EXPECT_NE(GetMenuState(GetMenu(window), 232, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_NE(FindWindowA(nullptr, "SOURCE WATER ANALYSIS"), nullptr);
    EXPECT_NE(FindWindowA(nullptr, "SOURCE WATER DEPOSITION POTENTIAL INDICATORS"), nullptr);
}

// Enter a water, Save As, New, Open: the water and its pages come back with the same values.
TEST_F(MainWindowTest, SavedWorkspaceReopensWithTheSameWaterAndPages) {
    ResetWaters();
    HWND window = Start();
    UnitSettings.alkalinityForm = AlkForm::AsCaCO3;
    UnitSettings.choices[UnitField::Temperature] = 1;
    EnterTypicalWater(window, 232);
    const StoredWater entered = StoredWaters[WaterSlot::Source];
    ASSERT_EQ(entered.entered, 1);
    HWND page = FindWindowA(nullptr, "SOURCE WATER ANALYSIS");
    ASSERT_NE(page, nullptr);
    const std::vector<std::string> shown = TestingWindowLines(page);

    TestingAnswerFileDialog(DataFile("plant.sim"));
    SendMessageA(window, WM_COMMAND, 224, 0); // Save As
    ASSERT_TRUE(std::filesystem::exists(DataFile("plant.SIM")) ||
                std::filesystem::exists(DataFile("plant.sim")));
    SendMessageA(window, WM_COMMAND, 221, 0); // New
    TestingPumpUntilIdle();
    EXPECT_EQ(StoredWaters[WaterSlot::Source].entered, 0);
    // What the file does not hold starts empty, as in a program started afresh.
    std::memset(BaseWaterCopy, 0, sizeof BaseWaterCopy);
    CurrentResults = ResultVector{};

    const std::string saved = std::filesystem::exists(DataFile("plant.SIM"))
                                  ? DataFile("plant.SIM")
                                  : DataFile("plant.sim");
    TestingAnswerFileDialog(saved);
    TestingAnswerMessageBoxes({IDOK});        // "FILE SUCCESSFULLY RESTORED!"
    SendMessageA(window, WM_COMMAND, 222, 0); // Open
    TestingPumpUntilIdle();
    const StoredWater& reopened = StoredWaters[WaterSlot::Source];
    EXPECT_EQ(reopened.entered, 1);
    EXPECT_EQ(std::memcmp(&reopened.analysis, &entered.analysis, sizeof entered.analysis), 0);
    EXPECT_EQ(std::memcmp(&reopened.results, &entered.results, sizeof entered.results), 0);

    ReportWater = 0;
    HWND again = FindWindowA(nullptr, "SOURCE WATER ANALYSIS");
    if (again == nullptr)
        again = OpenWaterChemistryPage();
    ASSERT_NE(again, nullptr);
    InvalidateRect(again, nullptr, TRUE);
    TestingPumpUntilIdle();
    EXPECT_EQ(TestingWindowLines(again), shown);
}

} // namespace

namespace {

// Sets the main window's client area to the given height.
void SetClientHeight(HWND window, int height) {
    ShowWindow(window, SW_SHOWNORMAL);
    RECT outer{};
    RECT client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    const int frame = (outer.bottom - outer.top) - (client.bottom - client.top);
    MoveWindow(window, 0, 0, 1024, height + frame, TRUE);
    TestingPumpUntilIdle();
    GetClientRect(window, &client);
    ASSERT_EQ(client.bottom - client.top, height);
}

// Water one and water two open the form in the size that fits the main window: below 800
// pixels of client height the small form, up to 1000 the medium one, above the full one.
TEST_F(MainWindowTest, WaterOneAndTwoChooseTheFormByTheMainWindowHeight) {
    ResetWaters();
    HWND window = Start();
    struct Case {
        int command;
        int height;
        int form;
        const char* caption;
    };
    const Case cases[] = {
        {333, 799, kDialogWaterFormSmall, "WATER CHEMISTRY ONE INPUT FORM"},
        {334, 800, kDialogWaterFormMedium, "WATER CHEMISTRY TWO INPUT FORM"},
        {333, 1000, kDialogWaterFormMedium, "WATER CHEMISTRY ONE INPUT FORM"},
        {334, 1001, kDialogWaterForm, "WATER CHEMISTRY TWO INPUT FORM"},
    };
    for (const Case& c : cases) {
        SetClientHeight(window, c.height);
        std::string caption;
        TestingScriptNextDialog(c.form, [&](HWND dialog) {
            char text[64] = "";
            GetWindowTextA(dialog, text, sizeof text);
            caption = text;
            TestingClickButton(dialog, IDCANCEL);
        });
        SendMessageA(window, WM_COMMAND, static_cast<WPARAM>(c.command), 0);
        TestingPumpUntilIdle();
        EXPECT_EQ(caption, c.caption) << c.height;
        EXPECT_EQ(AnalysisChanged, -1);
    }
    // A cancelled form stores nothing and opens no page.
    EXPECT_EQ(StoredWaters[WaterSlot::WaterOne].entered, 0);
    EXPECT_EQ(FindWindowA(nullptr, "WATER ONE ANALYSIS"), nullptr);
}

// Water one entered while the source pages are open: the open pages are reused in their place and
// show water one's values under water one's titles; the display configuration only decides which
// pages a command opens. A form closed without a change repaints the pages where they stand.
TEST_F(MainWindowTest, WaterOnePagesFollowTheDisplayConfigurationAndTheEnteredWater) {
    ResetWaters();
    HWND window = Start();
    UnitSettings.alkalinityForm = AlkForm::AsCaCO3;
    EnterTypicalWater(window, 232);
    HWND chemistry = FindWindowA(nullptr, "SOURCE WATER ANALYSIS");
    HWND indicators = FindWindowA(nullptr, "SOURCE WATER DEPOSITION POTENTIAL INDICATORS");
    ASSERT_NE(chemistry, nullptr);
    ASSERT_NE(indicators, nullptr);
    auto calciumLine = [](HWND page) {
        for (const std::string& line : TestingWindowLines(page))
            if (line.find("Calcium(as Ca)") != std::string::npos)
                return line;
        return std::string();
    };
    EXPECT_NE(calciumLine(chemistry).find("80.00"), std::string::npos) << calciumLine(chemistry);

    SetClientHeight(window, 1001);
    DisplayConfig.CoolingTowerWindowFlags[1] = 1; // no indicator page for water one
    EnterTypicalWater(window, 333, kDialogWaterForm, "160");
    const StoredWater& one = StoredWaters[WaterSlot::WaterOne];
    EXPECT_EQ(one.entered, 1);
    EXPECT_GT(one.results[ResultSlot::TotalDissolvedSolids],
              StoredWaters[WaterSlot::Source].results[ResultSlot::TotalDissolvedSolids]);
    EXPECT_EQ(FindWindowA(nullptr, "WATER ONE ANALYSIS"), chemistry); // reused, renamed
    EXPECT_EQ(FindWindowA(nullptr, "SOURCE WATER ANALYSIS"), nullptr);
    EXPECT_EQ(ResultPageStateOf(chemistry).kind, 4);
    EXPECT_NE(calciumLine(chemistry).find("160.00"), std::string::npos) << calciumLine(chemistry);
    // The indicator page was not opened by the command: it stays the source water's.
    EXPECT_EQ(FindWindowA(nullptr, "SOURCE WATER DEPOSITION POTENTIAL INDICATORS"), indicators);
    EXPECT_EQ(ResultPageStateOf(indicators).kind, 0);

    DisplayConfig.CoolingTowerWindowFlags[1] = 0;
    SetClientHeight(window, 1001); // the command left the main window maximised
    TestingScriptNextDialog(kDialogWaterForm,
                            [](HWND dialog) { TestingClickButton(dialog, IDOK); });
    SendMessageA(window, WM_COMMAND, 333, 0);
    TestingPumpUntilIdle();
    EXPECT_EQ(AnalysisChanged, 0);
    EXPECT_EQ(FindWindowA(nullptr, "WATER ONE ANALYSIS"), chemistry); // reused, not recreated
    EXPECT_EQ(FindWindowA(nullptr, "WATER ONE DEPOSITION POTENTIAL INDICATORS"), indicators);
    EXPECT_EQ(ResultPageStateOf(indicators).kind, 4);
    EXPECT_EQ(FindWindowA(nullptr, "SOURCE WATER DEPOSITION POTENTIAL INDICATORS"), nullptr);

    // Opened anew, the chemistry page comes without activation, the indicator page normally.
    CloseAllResultPages();
    SetActiveWindow(window);
    ReportWater = 0;
    HWND opened = OpenWaterChemistryPage();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(GetActiveWindow(), window);
    HWND after = OpenDepositionPage();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(GetActiveWindow(), after);
}

// While a metallurgy gives rates, the source page recalculates the source water before it paints,
// even when another water is the active one; the active water stays as it was.
TEST_F(MainWindowTest, SourcePageRecalculatesItsOwnWaterWhileRatesAreOn) {
    ResetWaters();
    HWND window = Start();
    UnitSettings.alkalinityForm = AlkForm::AsCaCO3;
    EnterTypicalWater(window, 232);
    ActiveWaterSlot = WaterSlot::WaterOne;
    HWND indicators = FindWindowA(nullptr, "SOURCE WATER DEPOSITION POTENTIAL INDICATORS");
    ASSERT_NE(indicators, nullptr);
    float& tds = StoredWaters[WaterSlot::Source].results[ResultSlot::TotalDissolvedSolids];
    const float computed = tds;
    ASSERT_GT(computed, 0.0f);

    tds = -1.0f; // a stale value the recalculation replaces
    InvalidateRect(indicators, nullptr, TRUE);
    TestingPumpUntilIdle();
    EXPECT_EQ(tds, -1.0f) << "nothing selected: the page shows what is stored";

    AnyMetalSelected = 1;
    InvalidateRect(indicators, nullptr, TRUE);
    TestingPumpUntilIdle();
    AnyMetalSelected = 0;
    // Computed again from the balanced water the first run stored (hence not bit for bit).
    EXPECT_NEAR(tds, computed, computed * 1e-3);
    EXPECT_EQ(ActiveWaterSlot, WaterSlot::WaterOne);
}

// MODELS, Select Product One and Select Metallurgy One over an entered water: the indicators
// page gains the treatment and corrosion rows with the values the recalculation computed; the
// no-dosage file takes the treatment row away again.
TEST_F(MainWindowTest, ChosenProductAndMetalShowTheirModelsOnTheSourcePage) {
    ResetWaters();
    HWND window = Start();
    UnitSettings.alkalinityForm = AlkForm::AsCaCO3;
    EnterTypicalWater(window, 232);
    HWND indicators = FindWindowA(nullptr, "SOURCE WATER DEPOSITION POTENTIAL INDICATORS");
    ASSERT_NE(indicators, nullptr);
    EXPECT_FALSE(TestingWindowShows(indicators, "TREATMENT RECOMMENDATION"));

    const std::filesystem::path inhib = std::filesystem::path(DataDirectory) / "INHIB";
    std::filesystem::create_directories(inhib);
    for (const auto& file : std::filesystem::directory_iterator(
             std::filesystem::path(KELDOR_TEST_SOURCE_DIR) / "data" / "INHIB"))
        std::filesystem::copy_file(file.path(), inhib / file.path().filename());
    auto choose = [&](int command, int dialogNumber, const char* fileName) {
        const auto entries =
            ListSelectionFiles(inhib.string(), dialogNumber == kDialogSelectMetal ? 2 : 1);
        int index = -1;
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].fileName == fileName)
                index = static_cast<int>(i);
        ASSERT_GE(index, 0) << fileName;
        TestingAnswerMessageBoxes({IDOK}); // loaded, or output suspended
        TestingScriptNextDialog(dialogNumber, [index](HWND dialog) {
            TestingSelectItem(dialog, kSelectProductList, index);
            TestingClickButton(dialog, IDOK);
        });
        SendMessageA(window, WM_COMMAND, static_cast<WPARAM>(command), 0);
        TestingPumpUntilIdle();
    };
    auto cell = [&](int line, int column, int width) {
        const std::vector<std::string> lines = TestingWindowLines(indicators);
        return line < static_cast<int>(lines.size()) ? lines[line].substr(column, width)
                                                     : std::string();
    };
    auto fixed = [](float value) {
        char text[32];
        std::snprintf(text, sizeof text, "%7.3f", static_cast<double>(value));
        return std::string(text).substr(0, 7);
    };

    choose(284, kDialogSelectProduct, "SCALECOR.PRD");
    EXPECT_EQ(AnyProductSelected, 1);
    const ModelOutputs& outputs = StoredWaters[WaterSlot::Source].modelOutputs;
    EXPECT_GT(outputs.productOneDose, 0.0f);
    EXPECT_EQ(cell(37, 23, 31), "       TREATMENT RECOMMENDATION");
    EXPECT_EQ(cell(38, 51, 7), fixed(outputs.productOneDose));

    choose(286, kDialogSelectMetal, "MILDSTL.MET");
    EXPECT_EQ(AnyMetalSelected, 1);
    EXPECT_GT(outputs.metalOneRate, 0.0f);
    EXPECT_EQ(cell(37, 3, 32), "       CORROSION RATE PREDICTION");
    EXPECT_EQ(cell(38, 34, 7), fixed(outputs.metalOneRate));
    EXPECT_EQ(cell(38, 69, 7), fixed(outputs.productOneDose));

    choose(284, kDialogSelectProduct, "NODOSE.PRD");
    EXPECT_EQ(AnyProductSelected, 0);
    EXPECT_FALSE(TestingWindowShows(indicators, "TREATMENT RECOMMENDATION"));
    EXPECT_EQ(cell(37, 26, 32), "       CORROSION RATE PREDICTION");
    AnyMetalSelected = 0;
    SlotFlags = {};
}

// A water one page that recalculates before it paints computes water one from its own stored
// values, also when water two was the water entered last.
TEST_F(MainWindowTest, WaterOnePageRecalculatesWaterOneNotTheWaterEnteredLast) {
    ResetWaters();
    HWND window = Start();
    UnitSettings.alkalinityForm = AlkForm::AsCaCO3;
    for (const auto& [command, calcium] : {std::pair{333, "80"}, std::pair{334, "160"}}) {
        SetClientHeight(window, 1001);
        EnterTypicalWater(window, command, kDialogWaterForm, calcium);
    }
    float& tds = StoredWaters[WaterSlot::WaterOne].results[ResultSlot::TotalDissolvedSolids];
    const float waterOne = tds;
    const float waterTwo =
        StoredWaters[WaterSlot::WaterTwo].results[ResultSlot::TotalDissolvedSolids];
    ASSERT_GT(waterTwo - waterOne, 100.0f); // 80 mg/L more calcium and its balancing anion

    ReportWater = 4;
    HWND page = OpenDepositionPage();
    ASSERT_NE(page, nullptr);
    tds = -1.0f;
    AnyMetalSelected = 1;
    InvalidateRect(page, nullptr, TRUE);
    TestingPumpUntilIdle();
    AnyMetalSelected = 0;
    EXPECT_NEAR(tds, waterOne, waterOne * 1e-3);
    EXPECT_EQ(StoredWaters[WaterSlot::WaterTwo].results[ResultSlot::TotalDissolvedSolids],
              waterTwo);
}

// A water entered and not saved is unsaved work: QUIT asks, and Cancel keeps the program and the
// water. OK or Recalculate without a change leaves the workspace unmodified.
TEST_F(MainWindowTest, EnteredWaterMarksTheWorkspaceModifiedAndQuitAsks) {
    ResetWaters();
    HWND window = Start();
    UnitSettings.alkalinityForm = AlkForm::AsCaCO3;
    WorkspaceModified = 0;
    EnterTypicalWater(window, kCmdSourceWater);
    EXPECT_EQ(WorkspaceModified, 1);
    TestingAnswerMessageBoxes({IDCANCEL});
    SendMessageA(window, WM_COMMAND, kCmdQuit, 0);
    TestingPumpUntilIdle();
    ASSERT_FALSE(TestingMessageBoxesShown().empty());
    EXPECT_EQ(TestingMessageBoxesShown().back().caption, "DATA HAS CHANGED!");
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(StoredWaters[WaterSlot::Source].entered, 1);
    EXPECT_FLOAT_EQ(StoredWaters[WaterSlot::Source].analysis.values[IonSlot::Calcium], 80.0f);

    for (int button : {IDOK, kWformRecalculate}) {
        SCOPED_TRACE(button);
        WorkspaceModified = 0;
        TestingScriptNextDialog(kDialogWaterForm,
                                [button](HWND dialog) { TestingClickButton(dialog, button); });
        OpenSourceForm(window);
        EXPECT_EQ(WorkspaceModified, 0);
        WorkspaceModified = 0;
        TestingScriptNextDialog(kDialogWaterForm, [button](HWND dialog) {
            TestingTypeText(dialog, 1010, button == IDOK ? "81" : "82");
            TestingClickButton(dialog, button);
        });
        OpenSourceForm(window);
        EXPECT_EQ(WorkspaceModified, 1);
    }
    WorkspaceModified = 0;
}

// Reading a workspace repaints the open pages: both show the water the file holds, not the one
// computed before.
// Open closes the pages of the workspace it replaces; opened again, they show the water read back.
TEST_F(MainWindowTest, OpenClosesTheOpenPagesAndTheyShowTheWaterReadBackWhenOpenedAgain) {
    ResetWaters();
    HWND window = Start();
    UnitSettings.alkalinityForm = AlkForm::AsCaCO3;
    EnterTypicalWater(window, kCmdSourceWater);
    HWND chemistry = FindWindowA(nullptr, "SOURCE WATER ANALYSIS");
    HWND indicators = FindWindowA(nullptr, "SOURCE WATER DEPOSITION POTENTIAL INDICATORS");
    ASSERT_NE(chemistry, nullptr);
    ASSERT_NE(indicators, nullptr);
    const std::vector<std::string> chemistryA = TestingWindowLines(chemistry);
    const std::vector<std::string> indicatorsA = TestingWindowLines(indicators);
    TestingAnswerFileDialog(DataFile("a.sim"));
    SendMessageA(window, WM_COMMAND, 224, 0); // Save As

    EnterTypicalWater(window, kCmdSourceWater, kDialogWaterForm, "160");
    ASSERT_NE(TestingWindowLines(chemistry), chemistryA);
    ASSERT_NE(TestingWindowLines(indicators), indicatorsA);

    const std::string saved =
        std::filesystem::exists(DataFile("a.SIM")) ? DataFile("a.SIM") : DataFile("a.sim");
    TestingAnswerMessageBoxes({IDNO, IDOK}); // not saving water B; "FILE SUCCESSFULLY RESTORED!"
    TestingAnswerFileDialog(saved);
    SendMessageA(window, WM_COMMAND, 222, 0); // Open
    TestingPumpUntilIdle();
    EXPECT_EQ(FindWindowA(nullptr, "SOURCE WATER ANALYSIS"), nullptr);
    EXPECT_EQ(FindWindowA(nullptr, "SOURCE WATER DEPOSITION POTENTIAL INDICATORS"), nullptr);

    ReportWater = ReportWaterKind::Source;
    HWND chemistryB = OpenWaterChemistryPage();
    HWND indicatorsB = OpenDepositionPage();
    ASSERT_NE(chemistryB, nullptr);
    ASSERT_NE(indicatorsB, nullptr);
    TestingPumpUntilIdle();
    EXPECT_EQ(TestingWindowLines(chemistryB), chemistryA);
    EXPECT_EQ(TestingWindowLines(indicatorsB), indicatorsA);
}

// Chooses a sample file through a product or metallurgy command of the main window.
void ChooseSampleFile(HWND window, int command, int dialogNumber, const char* fileName) {
    const std::filesystem::path inhib = std::filesystem::path(DataDirectory) / "INHIB";
    if (!std::filesystem::exists(inhib / fileName)) {
        std::filesystem::create_directories(inhib);
        for (const auto& file : std::filesystem::directory_iterator(
                 std::filesystem::path(KELDOR_TEST_SOURCE_DIR) / "data" / "INHIB"))
            std::filesystem::copy_file(file.path(), inhib / file.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
    }
    const auto entries =
        ListSelectionFiles(inhib.string(), dialogNumber == kDialogSelectMetal ? 2 : 1);
    int index = -1;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].fileName == fileName)
            index = static_cast<int>(i);
    ASSERT_GE(index, 0) << fileName;
    TestingAnswerMessageBoxes({IDOK}); // "PRODUCT LOADED SUCCESSFULLY" and the like
    TestingScriptNextDialog(dialogNumber, [index](HWND dialog) {
        TestingSelectItem(dialog, kSelectProductList, index);
        TestingClickButton(dialog, IDOK);
    });
    SendMessageA(window, WM_COMMAND, static_cast<WPARAM>(command), 0);
    TestingPumpUntilIdle();
}

std::string Trimmed(std::string text) {
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// "%7.3f" cut to 7 characters, as every output writes a dose or a rate, without its blanks.
std::string Fixed3(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%7.3f", static_cast<double>(value));
    return Trimmed(std::string(text).substr(0, 7));
}

// The value printed on the line of a label: the piece right of it on the same line.
std::string PrintedValueBeside(const std::vector<TestingPrintedText>& page, const char* label) {
    for (const TestingPrintedText& t : page) {
        if (t.text.rfind(label, 0) != 0)
            continue;
        const TestingPrintedText* value = nullptr;
        for (const TestingPrintedText& v : page)
            if (v.y == t.y && v.x > t.x && (value == nullptr || v.x < value->x))
                value = &v;
        return value ? Trimmed(value->text) : std::string("(no value)");
    }
    return "(no label)";
}

// The copied value on the line of a label: the 7 characters ending where the value column of
// the label's half ends (column 30 on the left, 71 on the right).
std::string CopiedValueBeside(const std::string& text, const char* label) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t at = line.find(label);
        if (at != std::string::npos && (at == 2 || at == 42)) {
            const std::size_t column = at == 2 ? 30 : 71;
            return line.size() >= column + 7 ? Trimmed(line.substr(column, 7)) : "(short line)";
        }
        start = end + 1;
    }
    return "(no label)";
}

// Two products and two metallurgies chosen, another water entered after the source water: the
// source water's indicators page, its printout and its copy name each product and metallurgy
// with its own dose and rate, the source water's, not water one's.
TEST_F(MainWindowTest, SourcePagePrintAndCopyShowTheSameDosesAndRates) {
    ResetWaters();
    HWND window = Start();
    UnitSettings.alkalinityForm = AlkForm::AsCaCO3;
    SlotFlags = {};
    // With silica, for the silica dispersant to have a dose.
    auto enter = [window](int command, int form, const char* calcium) {
        TestingScriptNextDialog(form, [calcium](HWND dialog) {
            TypeTypicalWater(dialog);
            TestingTypeText(dialog, 1010, calcium);
            TestingTypeText(dialog, 1027, "60"); // silica
            TestingClickButton(dialog, IDOK);
        });
        SendMessageA(window, WM_COMMAND, static_cast<WPARAM>(command), 0);
        TestingPumpUntilIdle();
    };
    enter(kCmdSourceWater, kDialogWaterForm, "80");
    ChooseSampleFile(window, 284, kDialogSelectProduct, "SCALECOR.PRD");
    ChooseSampleFile(window, 285, kDialogSelectProduct, "DISPERSE.PRD");
    ChooseSampleFile(window, 286, kDialogSelectMetal, "MILDSTL.MET");
    ChooseSampleFile(window, 287, kDialogSelectMetal, "COPPER.MET");
    ASSERT_TRUE(SlotFlags.productOne && SlotFlags.productTwo && SlotFlags.metalOne &&
                SlotFlags.metalTwo);

    // Water one, with more calcium, is computed last; its pages are not opened, so the source
    // pages stay the source water's.
    DisplayConfig.CoolingTowerWindowFlags[0] = 1;
    DisplayConfig.CoolingTowerWindowFlags[1] = 1;
    RECT client{};
    GetClientRect(window, &client);
    const int height = client.bottom - client.top;
    enter(333,
          height < 800     ? kDialogWaterFormSmall
          : height <= 1000 ? kDialogWaterFormMedium
                           : kDialogWaterForm,
          "240");
    DisplayConfig.CoolingTowerWindowFlags[0] = 0;
    DisplayConfig.CoolingTowerWindowFlags[1] = 0;

    HWND page = FindWindowA(nullptr, "SOURCE WATER DEPOSITION POTENTIAL INDICATORS");
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(ResultPageStateOf(page).kind, 0);
    InvalidateRect(page, nullptr, TRUE);
    TestingPumpUntilIdle();
    const std::vector<std::string> lines = TestingWindowLines(page);
    ASSERT_GT(lines.size(), 39u);

    const ModelOutputs source = StoredWaters[WaterSlot::Source].modelOutputs;
    const ModelOutputs one = StoredWaters[WaterSlot::WaterOne].modelOutputs;
    struct Slot {
        const char* name;
        float value;
        float waterOne;
        int line;
        int column; // of the value on the page
    };
    const Slot slots[] = {
        {MetalOne.record.name, source.metalOneRate, one.metalOneRate, 38, 34},
        {MetalTwo.record.name, source.metalTwoRate, one.metalTwoRate, 39, 34},
        {ProductOne.record.name, source.productOneDose, one.productOneDose, 38, 69},
        {ProductTwo.record.name, source.productTwoDose, one.productTwoDose, 39, 69},
    };
    // The doses differ from water one's, so a value taken from the wrong water shows.
    EXPECT_NE(Fixed3(source.productOneDose), Fixed3(one.productOneDose));
    EXPECT_NE(Fixed3(source.productTwoDose), Fixed3(one.productTwoDose)) << one.productTwoDose;

    const std::string printed = [&] {
        const std::string pdf = DataFile("print.pdf");
        TestingResetPrintDriver();
        TestingDirectPrintingTo(pdf);
        TestingAnswerPrintDialog(true);
        SendMessageA(page, WM_COMMAND, PageCommand::CmdPrint, 0);
        TestingPumpUntilIdle();
        return pdf;
    }();
    const auto pages = TestingPrintedPages();
    TestingResetPrintDriver();
    ASSERT_EQ(pages.size(), 1u);
    SendMessageA(page, WM_COMMAND, PageCommand::CmdCopy, 0);
    TestingPumpUntilIdle();
    const std::string copied = TestingClipboardMimeData("text/plain");

    for (const Slot& s : slots) {
        SCOPED_TRACE(s.name);
        const std::string expected = Fixed3(s.value);
        EXPECT_GT(s.value, 0.0f);
        EXPECT_EQ(Trimmed(lines[s.line].substr(s.column, 7)), expected);
        EXPECT_EQ(lines[s.line].find(s.name), static_cast<std::size_t>(s.column == 34 ? 3 : 44));
        EXPECT_EQ(PrintedValueBeside(pages[0], s.name), expected);
        EXPECT_EQ(CopiedValueBeside(copied, s.name), expected);
    }
    AnyMetalSelected = 0;
    AnyProductSelected = 0;
    SlotFlags = {};
}

// A caustic water at pH 14 holds carbonate nowhere below pH 14: its C.C.P.P. search has no root,
// and its page and its copy show the potential as not computed ("    N/A" in its cell), not the
// value of the last pH the search tried.
TEST_F(MainWindowTest, ACcppWithoutARootReadsNotComputedOnThePageAndInTheCopy) {
    ResetWaters();
    HWND window = Start();
    UnitSettings.alkalinityForm = AlkForm::AsCaCO3;
    TestingScriptNextDialog(kDialogWaterForm, [](HWND dialog) {
        TypeTypicalWater(dialog);
        TestingTypeText(dialog, 1015, "14"); // pH
        // The warning that the hydroxide of pH 14 is more than the M alkalinity typed.
        TestingAnswerMessageBoxes({IDOK});
        TestingClickButton(dialog, IDOK);
    });
    SendMessageA(window, WM_COMMAND, static_cast<WPARAM>(kCmdSourceWater), 0);
    TestingPumpUntilIdle();
    ASSERT_FALSE(CcppComputed(StoredWaters[WaterSlot::Source].results));

    HWND page = FindWindowA(nullptr, "SOURCE WATER DEPOSITION POTENTIAL INDICATORS");
    ASSERT_NE(page, nullptr);
    InvalidateRect(page, nullptr, TRUE);
    TestingPumpUntilIdle();
    bool shown = false;
    for (const std::string& line : TestingWindowLines(page)) {
        const std::size_t at = line.find("CCPP: ");
        if (at == std::string::npos)
            continue;
        shown = true;
        EXPECT_EQ(line.substr(at + 6).find("N/A"), line.substr(at + 6).find_first_not_of(' '))
            << line;
        EXPECT_EQ(line.find("1E+37"), std::string::npos) << line;
    }
    EXPECT_TRUE(shown);

    SendMessageA(page, WM_COMMAND, PageCommand::CmdCopy, 0);
    TestingPumpUntilIdle();
    const std::string copied = TestingClipboardMimeData("text/plain");
    const std::size_t row = copied.find("C.C.P.P. ");
    ASSERT_NE(row, std::string::npos) << copied;
    const std::string line = copied.substr(row, copied.find('\n', row) - row);
    EXPECT_NE(line.find("    N/A"), std::string::npos) << line;
    EXPECT_EQ(line.find_first_of("0123456789"), std::string::npos) << line;
}

} // namespace
