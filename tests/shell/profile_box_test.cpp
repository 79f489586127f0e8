// The box that names a pH profile's points not computed as asked comes over a window that shows
// the profile, as a user meets it through the menus: a water of pH 9.3 at 120 F (Ca 40, Mg 10,
// Na 300, Cl 150, SO4 150, M alk 300, SiO2 150; mg/L, degrees F) under 98% sulfuric acid and
// caustic soda, "Translate Source pH", its pH profile from 10 to 14. At 120 F the caustic soda
// to pH 14 passes what a litre can take (one point); at 230 F no point is a water (seven).
// - It comes when Vary pH opens the profile's pages (over them), every time they are opened, and
//   when Graph vs pH or the one-page summary versus pH opens; never when the profile is computed
//   with no window showing it (Select Parameters' OK, a changed water's OK).
// - With the graph open, Select Parameters' OK at 230 F computes the profile anew: the box waits
//   for the dialog to close (the dialog takes its keys), and the dialog takes 230.
// - Caustic soda alone at 230 F, where the route's water holds no carbon from the pH where the
//   control turns: the box says so of the points fed above it.
#include "main_window_fixture.h"

#include "graphs/graph_2d_window.h"
#include "pages/one_page_window.h"
#include "resources/command_ids.h"
#include "resources/dialog_what_if.h"
#include "state/page_registry.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "support/scenario_session.h"

#include <string>
#include <vector>

using namespace scenario;

namespace {

constexpr const char* kAt120 = "The pH of 1 point(s) of the pH profile cannot be reached (the "
                               "first: pH 14.00 at 120.00 degrees): it would take ";
constexpr const char* kAt230 = "The pH of 7 point(s) of the pH profile cannot be reached (the "
                               "first: pH 10.00 at 230.00 degrees): ";

// A box as the user met it: its text, and what was on the screen while it was up.
struct Said {
    std::string text;
    bool pagesOpen;   // the pH profile's pages
    bool graphOpen;   // the 2D graph
    bool summaryOpen; // the one-page summary
    bool dialogOpen;  // Select Parameters still up, taking the keys
};

class ProfileBox : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        window_ = Start();
        ConcentrationBasis = BasisMgL;
        UnitSettings.alkalinityForm = AlkForm::AsCaCO3;
        UnitSettings.choices[UnitField::Temperature] = 0; // F
        PhControlMode = 3;
        PhPredictionMethod = 3; // Translate Source pH
        UnitSettings.acidChoice = AcidKind::Sulfuric;
        UnitSettings.alkaliChoice = AlkaliKind::CausticSoda;
        ProfileRanges.Ph = {10.0f, 14.0f, 9.3f};
        ProfileRanges.Temperature = {70.0f, 130.0f, 120.0f};
        EnterWater(window_, kCmdSourceWater, kWater);
        ASSERT_TRUE(EnteredWater(WaterSlot::Source));
    }

    // Runs a command; the boxes it says are answered and recorded, and more than `most` fail the
    // test unanswered.
    std::vector<Said> Run(int command, int most = 1) {
        said_.clear();
        for (int i = 0; i < most; ++i)
            TestingAnswerNextMessageBoxWith([this](const TestingMessageBox& box) {
                said_.push_back(
                    {box.text,
                     RoleWindow(PageRole::PhChemistry) != nullptr &&
                         RoleWindow(PageRole::PhIndicators) != nullptr,
                     Open2DGraph() != nullptr, OpenOnePageSummary() != nullptr,
                     dialog_ != nullptr && IsWindow(dialog_) && IsWindowVisible(dialog_)});
                return IDOK;
            });
        SendMessageA(window_, WM_COMMAND, static_cast<WPARAM>(command), 0);
        TestingPumpUntilIdle();
        TestingResetDialogDriver(); // fails on an answer left over: a box that did not come
        return said_;
    }
    std::vector<Said> RunExpectingNone(int command) { return Run(command, 0); }

    void ClosePhPages() {
        for (int role : {PageRole::PhChemistry, PageRole::PhIndicators})
            if (HWND page = RoleWindow(role))
                SendMessageA(page, WM_COMMAND, PageCommand::CmdClose, 0);
        TestingPumpUntilIdle();
        ASSERT_EQ(RoleWindow(PageRole::PhIndicators), nullptr);
    }

    // Select Parameters with the evaluation temperature typed, OK pressed.
    void ScriptEvaluationTemperature(const char* typed) {
        TestingScriptNextDialog(kDialogWhatIf, [this, typed](HWND dialog) {
            TestingTypeText(dialog, WhatIfId::EvaluationTemperature, typed);
            dialog_ = dialog;
            TestingClickButton(dialog, IDOK);
            EXPECT_FALSE(IsWindow(dialog) && IsWindowVisible(dialog)) << "OK left the dialog up";
        });
    }

    static inline const TypedWater kWater = Water("pH 9.3 water", "Well 93", "9.3", "40", "10",
                                                  "300", "0", "150", "150", "300", "150", "120");
    HWND window_ = nullptr;
    std::vector<Said> said_;
    HWND dialog_ = nullptr; // Select Parameters, once its script has run
};

bool Begins(const std::string& text, const char* head) {
    return text.rfind(head, 0) == 0;
}

// Vary pH says the box over the profile's pages each time it opens them, and a profile computed
// while no window shows it (Select Parameters' OK, a changed water's OK) says nothing.
TEST_F(ProfileBox, ComesWhenThePagesOpenNeverForPagesThatAreNot) {
    std::vector<Said> said = Run(kCmdVaryPh);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_TRUE(Begins(said[0].text, kAt120)) << said[0].text;
    EXPECT_TRUE(said[0].pagesOpen);

    // Opened again over the same profile: said again, over the pages.
    ClosePhPages();
    said = Run(kCmdVaryPh);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_TRUE(Begins(said[0].text, kAt120)) << said[0].text;
    EXPECT_TRUE(said[0].pagesOpen);

    // The profile computed with no window that shows it: no box.
    ClosePhPages();
    ScriptEvaluationTemperature("230");
    EXPECT_TRUE(RunExpectingNone(kCmdWhatIfParameters).empty());
    EXPECT_EQ(ProfileRanges.Temperature.Evaluation, 230.0f);
    TestingScriptNextDialog(0, [](HWND form) {
        TestingTypeText(form, kCalcium, "41");
        TestingClickButton(form, IDOK);
    });
    EXPECT_TRUE(RunExpectingNone(kCmdSourceWater).empty());
    EXPECT_EQ(StoredWaters[WaterSlot::Source].analysis.values[IonSlot::Calcium], 41.0f);

    // Vary pH opens the pages of the profile at 230 F: its box comes over them.
    said = Run(kCmdVaryPh);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_TRUE(Begins(said[0].text, kAt230)) << said[0].text;
    EXPECT_TRUE(said[0].pagesOpen);
    EXPECT_FALSE(said[0].dialogOpen);

    // The one-page summary versus pH, over the same profile: its box comes over the summary.
    ClosePhPages();
    said = Run(kCmdOnePagePh);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_TRUE(Begins(said[0].text, kAt230)) << said[0].text;
    EXPECT_TRUE(said[0].summaryOpen);
}

// With the 2D graph of the profile open, Select Parameters' OK at 230 F computes the profile anew
// while the dialog is up: its box comes once the dialog has closed, over the graph, and the dialog
// takes 230. With no window of the profile open, the same OK says nothing, and Graph vs pH then
// says the box over the graph.
TEST_F(ProfileBox, WaitsForTheDialogThatTakesTheKeys) {
    std::vector<Said> said = Run(kCmdGraphPh);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_TRUE(Begins(said[0].text, kAt120)) << said[0].text;
    EXPECT_TRUE(said[0].graphOpen);

    ScriptEvaluationTemperature("230");
    said = Run(kCmdWhatIfParameters);
    EXPECT_EQ(ProfileRanges.Temperature.Evaluation, 230.0f);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_TRUE(Begins(said[0].text, kAt230)) << said[0].text;
    EXPECT_FALSE(said[0].dialogOpen);
    EXPECT_TRUE(said[0].graphOpen);

    // Back to 120 F with the graph closed: nothing is said; Graph vs pH says the profile's box.
    SendMessageA(Open2DGraph(), WM_COMMAND, 227, 0);
    TestingPumpUntilIdle();
    ASSERT_EQ(Open2DGraph(), nullptr);
    ScriptEvaluationTemperature("120");
    EXPECT_TRUE(RunExpectingNone(kCmdWhatIfParameters).empty());
    EXPECT_EQ(ProfileRanges.Temperature.Evaluation, 120.0f);
    said = Run(kCmdGraphPh);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_TRUE(Begins(said[0].text, kAt120)) << said[0].text;
    EXPECT_TRUE(said[0].graphOpen);
}

// Caustic soda alone, the pH profile from 8 to 14 at 230 F: the route's water the points are fed
// from holds no carbon at pH 9.30, where the control turns (the points hold 53.79 mg/L as C at
// pH 8 and 0.0785 at pH 9; 5e-9 mg/L at 9.30), and the box names the first point fed above it as
// holding none, not as holding less than the 0.00 mg/L of the route's water.
TEST_F(ProfileBox, SaysTheRoutesWaterHoldsNoCarbonWhereItHoldsNone) {
    PhControlMode = 2;
    ProfileRanges.Ph = {8.0f, 14.0f, 9.3f};
    ScriptEvaluationTemperature("230");
    EXPECT_TRUE(RunExpectingNone(kCmdWhatIfParameters).empty());
    ASSERT_EQ(ProfileRanges.Temperature.Evaluation, 230.0f);

    const std::vector<Said> said = Run(kCmdVaryPh);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_TRUE(said[0].pagesOpen);
    EXPECT_EQ(said[0].text,
              "The pH of 5 point(s) of the pH profile cannot be reached (the first: pH 10.00 at "
              "230.00 degrees): the water dosed to pH 10.00 would hold no carbon (a D.I.C. of "
              "0.00 mg/L as C): at this temperature the route's water it is fed from holds none "
              "at pH 9.30, and Caustic Soda brings none. Nothing is fed there, and no water can "
              "be at the point's pH without a feed either: its values read N/A. The first of "
              "those: pH 10.00 at 230.00 degrees, where the water at pH 10.00 without a feed "
              "would have an M alkalinity of 1153 mg/L as CaCO3 beside 493 mg/L as CaCO3 of "
              "chloride, sulfate and its other anions, more than its cations carry (794 mg/L as "
              "CaCO3): no water is so.");
    EXPECT_NEAR(PhProfile.results[0][ResultSlot::Dic], 53.79f, 0.005f);
    EXPECT_NEAR(PhProfile.results[1][ResultSlot::Dic], 0.0785f, 0.00005f);
}

} // namespace
