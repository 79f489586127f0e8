// GO TO # in the multi-mix source input after two sources were typed and mixed as a user does:
// looking at the new source after the last and at the sources of the store, then MIX from the
// first, adds no source, changes no weight, computes no source again and mixes the same water.
#include "../shell/main_window_fixture.h"
#include "support/scenario_session.h"

#include "engine/analysis.h"
#include "input/mix_input.h"
#include "platform/dialogs.h"
#include "platform/testing_dialogs.h"
#include "resources/command_ids.h"
#include "resources/dialog_mix_input.h"
#include "scenarios/multi_mix.h"
#include "state/input_state.h"
#include "state/mix_records.h"
#include "state/scenario_records.h"
#include "state/water_steps.h"
#include "state/workspace_state.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// The sources ActivateMixSource computed, in order (the index of each).
std::vector<int> activated;

std::string FieldText(HWND dialog, int id) {
    char text[64] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

class MixInputGoToTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        std::memset(&MixSourceStore, 0, sizeof MixSourceStore);
        ResetMixSources();
        MixDisplayResults = MixPrintResults = 0;
        activated.clear();
    }
    void TearDown() override {
        activated.clear();
        MainWindowTest::TearDown();
    }

    // Every activation from here on is noted: the preview of a computed source is the activation's
    // own step (no preview page opens).
    static void NoteActivations() {
        MixPreviewHooks = {};
        MixSourceHooks.showPreview = [] { activated.push_back(MixSourceIndex); };
        MixDisplayResults = 1;
    }
};

// What must not move: the two sources (analysis, results, weight, presence), the number of
// sources and the mixed water with its results.
struct Kept {
    AnalysisValues waters[2];
    ResultVector results[2];
    float weights[2];
    std::uint8_t present[3];
    std::int32_t lastSourceIndex;
    MixResultRecord mix;

    static Kept Now() {
        Kept k{};
        for (int s = 0; s < 2; ++s) {
            CopyAnalysisValues(k.waters[s], MixSourceStore.waters[s].values);
            k.results[s] = MixSourceStore.results[s];
            k.weights[s] = MixSourceStore.weightPercent[s];
        }
        for (int s = 0; s < 3; ++s)
            k.present[s] = MixSourceStore.present[s];
        k.lastSourceIndex = MixSourceStore.lastSourceIndex;
        k.mix = MixResult;
        return k;
    }
};

void ExpectKept(const Kept& before, const Kept& after) {
    EXPECT_EQ(after.lastSourceIndex, before.lastSourceIndex) << "a source joined the store";
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(after.present[s], before.present[s]) << "source " << s + 1;
    for (int s = 0; s < 2; ++s) {
        EXPECT_EQ(after.weights[s], before.weights[s]) << "source " << s + 1;
        for (int slot = 0; slot < IonSlot::Count; ++slot)
            EXPECT_EQ(after.waters[s][slot], before.waters[s][slot])
                << "source " << s + 1 << " slot " << slot;
        for (int slot = 0; slot < ResultSlot::Count; ++slot)
            EXPECT_EQ(after.results[s][slot], before.results[s][slot])
                << "source " << s + 1 << " result " << slot;
    }
    for (int slot = 0; slot < IonSlot::Count; ++slot)
        EXPECT_EQ(after.mix.water.values[slot], before.mix.water.values[slot]) << "slot " << slot;
    for (int slot = 0; slot < ResultSlot::Count; ++slot)
        EXPECT_EQ(after.mix.results[slot], before.mix.results[slot]) << "result " << slot;
}

// The two waters of the sessions at 60 and 40 %, mixed. Then, in each case, the input opened
// again, GO TO # along the route (each number the record shown, the count still two), and MIX
// from the first source.
TEST_F(MixInputGoToTest, LookingAtSourcesThroughGoToThenMixChangesNothing) {
    const struct {
        const char* name;
        std::vector<const char*> route; // the last is the first source, where MIX is pressed
    } kRoutes[] = {
        {"the new source and back to the first", {"3", "1"}},
        {"the second, the new source and the first", {"2", "3", "1"}},
        {"the new source twice, the second and the first", {"3", "3", "2", "1"}},
    };
    HWND window = Start();
    scenario::UseWhatIfSettings();
    scenario::EnterMix(window, scenario::TableOfWaters()[1], scenario::SecondWater());
    const std::int32_t mixed = MixResultPresent;
    ASSERT_NE(mixed, 0);
    ASSERT_EQ(MixSourceStore.lastSourceIndex, 1);
    ASSERT_EQ(MixSourceStore.present[2], 0);
    const Kept before = Kept::Now();
    const int form = ChooseTemplateByWidth(GetSystemMetrics(SM_CXSCREEN), kDialogMixInputSmall,
                                           kDialogMixInputMedium, kDialogMixInputLarge);
    for (const auto& r : kRoutes) {
        SCOPED_TRACE(r.name);
        NoteActivations();
        MixInputLoop = 0;
        std::vector<std::string> shown;
        TestingScriptNextDialog(form, [&](HWND dialog) {
            for (const char* number : r.route) {
                TestingTypeText(dialog, kMixGoToNumber, number);
                TestingClickButton(dialog, kMixGoTo);
                shown.push_back(FieldText(dialog, kMixRecordNumber) + " of " +
                                FieldText(dialog, kMixRecordCount));
            }
            TestingClickButton(dialog, kMixMix);
        });
        const std::size_t boxes = TestingMessageBoxesShown().size();
        SendMessageA(window, WM_COMMAND, kCmdMixInput, 0);
        TestingPumpUntilIdle();
        MixDisplayResults = 0;

        std::vector<std::string> expected;
        for (const char* number : r.route)
            expected.push_back(std::string(number) + (number[0] == '3' ? " of 3" : " of 2"));
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(TestingMessageBoxesShown().size(), boxes) << "a box where none was asked for";
        EXPECT_EQ(activated, std::vector<int>{}) << "a source only looked at was computed again";
        EXPECT_EQ(MixResultPresent, mixed);
        ExpectKept(before, Kept::Now());
    }
}

} // namespace
