// A click on a field of a window that is being activated gives that field the keys, on a real X
// server with or without a window manager: the multi-mix source input right after its "LAST
// ANALYSIS" question and the water input form right after its clipboard message, each with the
// first click coming while the window is not yet active (without a window manager the click
// itself asks for the activation) and after the desktop has activated it. Real clicks and keys
// (xdotool); the values are read back from the fields and from the records they reach.
#include "../shell/main_window_fixture.h"

#include "engine/analysis.h"
#include "input/analysis_clipboard.h"
#include "input/mix_input.h"
#include "input/water_form.h"
#include "platform/dialogs.h"
#include "platform/testing_dialogs.h"
#include "resources/dialog_mix_input.h"
#include "resources/dialog_water_form.h"
#include "state/app_state.h"
#include "state/recalc_records.h"
#include "state/input_state.h"
#include "state/mix_records.h"
#include "state/workspace_state.h"
#include "support/real_desktop.h"
#include "ui/formatters.h"
#include "xcb/desktop_steps.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using desktop::Click;
using desktop::FieldText;
using desktop::WaitFor;

constexpr int kCalcium = 1010;
constexpr int kMagnesium = 1009;
constexpr int kSodium = 1011;
constexpr int kPh = 1015;
constexpr int kMAlkalinity = 1023;

enum class ClickOrder { WhileBeingActivated, AfterActivation };

// A real click on a control that answers with a question box, which a real Return answers once
// the desktop has made it active; true when the box came and closed.
bool ClickAndAnswerWithReturn(HWND dialog, int id, const std::function<bool()>& answered) {
    TestingWhenRealModalActive([] { Xdotool({"key", "Return"}); });
    Click(dialog, id);
    return WaitFor(answered);
}

// Right after a box over the dialog has closed: a real click on Magnesium, Calcium and Sodium,
// each followed by a typed value (Ctrl+A, digit) once the dialog is active. WhileBeingActivated
// clicks at once, while nothing has activated the dialog yet where no window manager does it;
// AfterActivation has the desktop activate it first, as a window manager's switch does.
void ClickAndTypeValues(HWND dialog, ClickOrder order) {
    if (order == ClickOrder::AfterActivation) {
        ASSERT_TRUE(Xdotool({"windowfocus", std::to_string(TestingDesktopWindowId(dialog))}));
        ASSERT_TRUE(WaitFor([dialog] { return TestingDesktopActiveWindow() == dialog; }))
            << "the desktop did not activate the dialog";
    } else if (RealDesktopWindowManager().empty()) {
        // The order under test: the dialog is not active when the first click comes.
        ASSERT_NE(TestingDesktopActiveWindow(), dialog);
    }
    const std::vector<std::pair<int, const char*>> typed{
        {kMagnesium, "7"}, {kCalcium, "8"}, {kSodium, "9"}};
    for (const auto& [id, text] : typed) {
        Click(dialog, id);
        // A person types after the click has activated the dialog and put the cursor in the
        // field. A window manager may see a click on a window before the window does, while keys
        // go straight to the field that has the focus: on a busy machine, keys sent at once
        // overtook the click.
        ASSERT_TRUE(WaitFor([dialog] { return TestingDesktopActiveWindow() == dialog; }))
            << "the click did not activate the dialog";
        ASSERT_TRUE(WaitFor([dialog, id] { return GetFocus() == GetDlgItem(dialog, id); }))
            << "the click did not give field " << id << " the keys";
        // The new source's fields show 0.00: the whole text is selected first, so that the
        // typed digit is the value. Both keys go where the click gave the keys.
        ASSERT_TRUE(Xdotool({"key", "ctrl+a", "type", text}));
    }
    // Keys arrive in order: once Sodium shows its key, the keys before it have arrived too.
    EXPECT_TRUE(
        WaitFor([dialog] { return FieldText(dialog, kSodium).find('9') != std::string::npos; }));
}

// The number a field reads, as the form reads it.
double FieldValue(HWND dialog, int id) {
    return std::atof(FieldText(dialog, id).c_str());
}

class FieldFocusTest : public MainWindowTest, public testing::WithParamInterface<ClickOrder> {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        std::memset(&MixSourceStore, 0, sizeof MixSourceStore);
        ResetMixSources();
        MixDisplayResults = MixPrintResults = 0;
        MixInputLoop = 1;
        NewMixSource = 0;
        std::memset(StoredWaters, 0, sizeof StoredWaters);
        SourceEntered = 0;
        Start();
    }
    // Waits until the modal dialog is up and the desktop has made it active.
    static void AwaitActive(HWND dialog) {
        ASSERT_TRUE(WaitFor([dialog] { return TestingDesktopActiveWindow() == dialog; }))
            << "the dialog never became active";
    }
};

TEST_P(FieldFocusTest, ANewMixSourceKeepsEachValueTypedRightAfterTheQuestion) {
    TestingScriptNextDialog(0, [](HWND dialog) {
        AwaitActive(dialog);
        TestingTypeText(dialog, kCalcium, "96.2");
        TestingTypeText(dialog, kSodium, "200");
        TestingTypeText(dialog, kPh, "8.3");
        TestingTypeText(dialog, kMixWeight, "50");
        ASSERT_TRUE(ClickAndAnswerWithReturn(dialog, kMixAddNext, [] {
            return MixSourceIndex == 1;
        })) << "ADD NEW and its question did not lead to a second source";
        ASSERT_EQ(FieldText(dialog, kMixRecordNumber), "2");
        ClickAndTypeValues(dialog, GetParam());
        EXPECT_DOUBLE_EQ(FieldValue(dialog, kMagnesium), 7.0) << FieldText(dialog, kMagnesium);
        EXPECT_DOUBLE_EQ(FieldValue(dialog, kCalcium), 8.0) << FieldText(dialog, kCalcium);
        EXPECT_DOUBLE_EQ(FieldValue(dialog, kSodium), 9.0) << FieldText(dialog, kSodium);
        TestingTypeText(dialog, kMixWeight, "50");
        TestingClickButton(dialog, IDOK);
    });
    OpenMixInputDialog();
    EXPECT_EQ(TestingLastRealModalTitle(), kMixLastCaption);
    const float* second = MixSourceStore.waters[1].values;
    EXPECT_FLOAT_EQ(second[IonSlot::Magnesium], 7.0f);
    EXPECT_FLOAT_EQ(second[IonSlot::Calcium], 8.0f);
    EXPECT_FLOAT_EQ(second[IonSlot::Sodium], 9.0f);
    const float* first = MixSourceStore.waters[0].values;
    EXPECT_FLOAT_EQ(first[IonSlot::Calcium], 96.2f);
    EXPECT_FLOAT_EQ(first[IonSlot::Sodium], 200.0f);
    EXPECT_EQ(MixSourceStore.lastSourceIndex, 1);
}

TEST_P(FieldFocusTest, TheWaterFormKeepsEachValueTypedRightAfterTheClipboardMessage) {
    TestingScriptNextDialog(kDialogWaterForm, [](HWND dialog) {
        AwaitActive(dialog);
        TestingTypeText(dialog, kMAlkalinity, "150");
        const std::size_t boxes = TestingMessageBoxesShown().size();
        // Paste with nothing on this X server's clipboard: a message box over the form.
        ASSERT_TRUE(ClickAndAnswerWithReturn(dialog, kWformPaste, [boxes] {
            return TestingMessageBoxesShown().size() > boxes;
        })) << "Paste showed no message";
        ClickAndTypeValues(dialog, GetParam());
        EXPECT_DOUBLE_EQ(FieldValue(dialog, kMagnesium), 7.0) << FieldText(dialog, kMagnesium);
        EXPECT_DOUBLE_EQ(FieldValue(dialog, kCalcium), 8.0) << FieldText(dialog, kCalcium);
        EXPECT_DOUBLE_EQ(FieldValue(dialog, kSodium), 9.0) << FieldText(dialog, kSodium);
        TestingClickButton(dialog, IDOK);
    });
    ActiveWaterSlot = WaterSlot::Source;
    AnalysisChanged = 0;
    InputFormMode = 1;
    DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(kDialogWaterForm), MainWindow, Wform, 0);
    EXPECT_EQ(TestingLastRealModalTitle(), kClipEmptyCaption);
    const float* source = StoredWaters[WaterSlot::Source].analysis.values;
    EXPECT_FLOAT_EQ(source[IonSlot::Magnesium], 7.0f);
    EXPECT_FLOAT_EQ(source[IonSlot::Calcium], 8.0f);
    EXPECT_FLOAT_EQ(source[IonSlot::Sodium], 9.0f);
}

INSTANTIATE_TEST_SUITE_P(BothOrders, FieldFocusTest,
                         testing::Values(ClickOrder::WhileBeingActivated,
                                         ClickOrder::AfterActivation),
                         [](const testing::TestParamInfo<ClickOrder>& info) {
                             return info.param == ClickOrder::WhileBeingActivated
                                        ? std::string("ClickWhileBeingActivated")
                                        : std::string("ClickAfterActivation");
                         });

} // namespace
