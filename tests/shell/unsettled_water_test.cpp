// A water whose speciation does not settle, through the menus: a 656 g/L brine (pH 7, 77 F, Ca
// 1,000, Na 270,000, Cl 385,000, SO4 2,000, M alk 100) runs its speciation to its iteration limit
// at every pH, and run on past it does not settle either. The form's OK says so in a box before its
// pages open; its pH targets 8 and 6 say so beside the feed their pages show; Vary pH names every
// point of its profile. A sea water under the same settings settles throughout and says none of
// it; so does a 635 g/L brine (Na 250,000), whose speciation ends at its limit and settles when run
// on (at the 53rd iteration).
#include "main_window_fixture.h"

#include "resources/command_ids.h"
#include "state/page_registry.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/target_feeds.h"
#include "support/scenario_session.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace scenario;

namespace {

constexpr const char* kFormBox =
    "WARNING! The speciation of this water does not settle (it ends at its iteration limit): the "
    "values its pages show are those of its last iteration, not of a water found.";

struct Case {
    const char* name;
    TypedWater water;
    bool settles;
};
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

const Case kCases[] = {
    {"Brine656",
     Water("656 g/L brine", "Brine 656", "7", "1000", "0", "270000", "0", "385000", "2000", "100",
           "0", "77"),
     false},
    {"Brine635",
     Water("635 g/L brine", "Brine 635", "7", "1000", "0", "250000", "0", "385000", "2000", "100",
           "0", "77"),
     true},
    {"SeaWater",
     Water("sea water", "Open sea", "8.1", "412", "1290", "10770", "399", "19350", "2710", "116",
           "2", "77"),
     true},
};

class UnsettledWater : public MainWindowTest, public testing::WithParamInterface<Case> {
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
        ProfileRanges.Ph = {6.0f, 9.0f, 7.0f};
        ProfileRanges.Temperature = {60.0f, 100.0f, 77.0f};
        // The form's box is recorded; a page open before it would show a water not yet said to
        // be one of no settled run. Any other box fails the test unanswered.
        if (!GetParam().settles)
            TestingAnswerNextMessageBoxWith([this](const TestingMessageBox& box) {
                formBox_ = box.text;
                pagesAtFormBox_ = RoleWindow(PageRole::SourceChemistry) != nullptr;
                return IDOK;
            });
        EnterWater(window_, kCmdSourceWater, GetParam().water);
        ASSERT_TRUE(EnteredWater(WaterSlot::Source));
    }

    void Command(int command) {
        SendMessageA(window_, WM_COMMAND, static_cast<WPARAM>(command), 0);
        TestingPumpUntilIdle();
    }

    // The boxes a command says: `count` of them are answered, and one more fails the test.
    std::vector<std::string> BoxesOf(int command, int count) {
        const std::size_t before = TestingMessageBoxesShown().size();
        for (int i = 0; i < count; ++i)
            TestingAnswerNextMessageBoxWith([](const TestingMessageBox&) { return IDOK; });
        Command(command);
        std::vector<std::string> boxes;
        for (std::size_t i = before; i < TestingMessageBoxesShown().size(); ++i)
            boxes.push_back(TestingMessageBoxesShown()[i].text);
        return boxes;
    }

    HWND window_ = nullptr;
    std::string formBox_;
    bool pagesAtFormBox_ = true;
};

// The form's OK says it before the water's pages open, and they open with the values of its run.
TEST_P(UnsettledWater, TheFormsOkSaysSoBeforeThePagesOpen) {
    if (GetParam().settles) {
        EXPECT_EQ(formBox_, "");
    } else {
        EXPECT_EQ(formBox_, kFormBox);
        EXPECT_FALSE(pagesAtFormBox_);
    }
    EXPECT_NE(RoleWindow(PageRole::SourceChemistry), nullptr);
    EXPECT_NE(RoleWindow(PageRole::SourceIndicators), nullptr);
}

// The pH targets 8 and 6: the box names the feed the target's chemistry page shows, as the feed
// of a water not found (of the source water, or of the water at the target, whichever did not
// settle).
TEST_P(UnsettledWater, ThePhTargetsSayItBesideTheFeedTheirPagesShow) {
    for (const float target : {8.0f, 6.0f}) {
        SCOPED_TRACE(target);
        TargetSettings.TargetPh = TargetSettings.PhTarget = target;
        ComputedFlags.phTarget = 0;
        const std::vector<std::string> boxes = BoxesOf(kCmdPhTarget, GetParam().settles ? 0 : 1);
        ASSERT_EQ(ComputedFlags.phTarget, 1);
        const bool acid = TargetFeeds.acid[0] > 0;
        const float feed = acid ? TargetFeeds.acid[0] : TargetFeeds.alkali[0];
        ASSERT_GT(feed, 0.0f);
        const std::vector<std::string> lines =
            TextLines(PageText(RoleWindow(PageRole::PhTargetChemistry)));
        const std::string chemical = acid ? "98% Sulfuric Acid" : "Caustic Soda";
        const auto row = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(chemical) != std::string::npos;
        });
        ASSERT_NE(row, lines.end()) << Joined(lines);
        const std::vector<double> shown =
            NumbersIn(row->substr(row->find(chemical) + chemical.size()));
        ASSERT_FALSE(shown.empty()) << *row;
        EXPECT_NEAR(shown.front(), feed, 0.01) << *row;
        if (GetParam().settles) {
            EXPECT_TRUE(boxes.empty());
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u);
        char said[160];
        std::snprintf(said, sizeof said, "the feed that brings it there (%.2f mg/L of %s)",
                      shown.front(), chemical.c_str());
        EXPECT_EQ(boxes[0].rfind("The speciation of the ", 0), 0u) << boxes[0];
        EXPECT_NE(boxes[0].find(" does not settle (it ends at its iteration limit): "),
                  std::string::npos)
            << boxes[0];
        EXPECT_NE(boxes[0].find(said), std::string::npos) << boxes[0];
    }
}

// Vary pH: the box over the profile's pages counts every point shown (all seven, dosed from a water
// not found) and names the first.
TEST_P(UnsettledWater, VaryPhNamesEveryPointItsPagesShow) {
    const std::vector<std::string> boxes = BoxesOf(kCmdVaryPh, GetParam().settles ? 0 : 1);
    ASSERT_NE(RoleWindow(PageRole::PhIndicators), nullptr);
    const std::string unsettled = "The speciation of 7 point(s) of the pH profile does not settle "
                                  "(the first: pH 6.00 at 77.00 degrees): it ends at its iteration "
                                  "limit, and the values shown there are those of its last "
                                  "iteration, not of a water found.";
    std::string said;
    for (const std::string& box : boxes)
        said += box;
    EXPECT_EQ(said.find(unsettled) != std::string::npos, !GetParam().settles) << said;
    EXPECT_EQ(said.find("does not settle") != std::string::npos, !GetParam().settles) << said;
}

INSTANTIATE_TEST_SUITE_P(Table, UnsettledWater, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
