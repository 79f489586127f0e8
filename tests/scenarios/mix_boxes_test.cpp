// The box of a blend, a mix or a blend grid is kept with the results it was said of: it is given
// while they stand, and not once they are made stale or replaced (computed anew without a box,
// read from a workspace). A box held back while a hold lives is said by SayPendingMixBoxes where a
// window still shows its results, and dropped where none does, to be said when one opens.
#include "platform/testing_dialogs.h"
#include "scenarios/mix_boxes.h"
#include "state/mix_records.h"
#include "state/profile_records.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Whether the hook says a window shows the results.
bool Shown = false;

class MixBoxes : public ::testing::Test {
protected:
    void SetUp() override {
        TestingResetDialogDriver();
        TestingInstallDialogDriver();
        Shown = false;
        MixShownHook = [](MixBoxOf) { return Shown; };
        ComputedFlags = {};
        MixResultPresent = 0;
    }
    void TearDown() override { TestingResetDialogDriver(); }
};

// Each kind of results, kept with a box by a run that no window watched: the box stands while
// they do, and goes when they are made stale or hold other values.
TEST_F(MixBoxes, AKeptBoxGoesWithTheResultsItWasSaidOf) {
    struct Case {
        const char* name;
        MixBoxOf which;
        void (*current)();
        void (*stale)();
        void (*replaced)(); // other values, current
    };
    const Case cases[] = {
        {"blend", MixBoxOf::Blend, [] { ComputedFlags.blendTable = 1; },
         [] { ComputedFlags.blendTable = 0; }, [] { BlendProfile.results[3][0] += 1.0f; }},
        {"mix", MixBoxOf::MultiMix, [] { MixResultPresent = 1; }, [] { MixResultPresent = 0; },
         [] { MixResult.results[0] += 1.0f; }},
        {"% x temperature grid", MixBoxOf::BlendGridPercentTemperature,
         [] { ComputedFlags.blendGrid[1] = 1; }, [] { ComputedFlags.blendGrid[1] = 0; },
         [] { BlendGridResults[1][48][0] += 1.0f; }},
        // Kinds 0 and 2 share their cells; the flag of the other kind makes this one stale.
        {"pH x % grid", MixBoxOf::BlendGridPhPercent, [] { ComputedFlags.blendGrid[2] = 1; },
         [] {
             ComputedFlags.blendGrid[2] = 0;
             ComputedFlags.blendGrid[0] = 1;
         },
         [] { BlendGridResults[0][0][0] += 1.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.current();
        KeepMixBox(c.which, "said of them", false, nullptr);
        EXPECT_TRUE(TestingMessageBoxesShown().empty());
        EXPECT_EQ(MixBoxText(c.which), "said of them");
        c.stale();
        EXPECT_EQ(MixBoxText(c.which), "");
        ComputedFlags = {};
        c.current();
        EXPECT_EQ(MixBoxText(c.which), "said of them");
        c.replaced();
        EXPECT_EQ(MixBoxText(c.which), "");
        // Computed anew with nothing to say: no box.
        KeepMixBox(c.which, "", false, nullptr);
        EXPECT_EQ(MixBoxText(c.which), "");
    }
}

// A run while a hold lives keeps its box back; SayPendingMixBoxes says nothing while the hold
// lives, says it once the hold has ended where a window still shows the blend, and drops it where
// none does: SayMixBox, as a window opens, says it then.
TEST_F(MixBoxes, ABoxHeldBackIsSaidOnlyWhereAWindowStillShowsItsResults) {
    ComputedFlags.blendTable = 1;
    for (const bool stillShown : {true, false}) {
        SCOPED_TRACE(stillShown ? "still shown" : "closed meanwhile");
        TestingResetDialogDriver();
        Shown = true;
        {
            const MixBoxHold hold;
            KeepMixBox(MixBoxOf::Blend, "held", true, nullptr);
            SayPendingMixBoxes(nullptr);
        }
        EXPECT_TRUE(TestingMessageBoxesShown().empty());
        Shown = stillShown;
        if (stillShown)
            TestingAnswerMessageBoxes({IDOK});
        SayPendingMixBoxes(nullptr);
        SayPendingMixBoxes(nullptr); // said once
        ASSERT_EQ(TestingMessageBoxesShown().size(), stillShown ? 1u : 0u);
        TestingAnswerMessageBoxes({IDOK});
        SayMixBox(nullptr, MixBoxOf::Blend);
        ASSERT_EQ(TestingMessageBoxesShown().size(), stillShown ? 2u : 1u);
        for (const TestingMessageBox& box : TestingMessageBoxesShown())
            EXPECT_EQ(box.text, "held");
    }
}

} // namespace
