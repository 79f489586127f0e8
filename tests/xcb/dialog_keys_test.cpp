// Dialogs take the keys where a person expects them on a real desktop (with a window manager and
// without), driven by real keys through xdotool: the product and metallurgy selection lists have
// them as soon as their dialog opens (Down, Down, Return loads the third row), and after a dialog
// opened from the water form or the multi-mix input closes, the field that had them has them again.
#include "../shell/main_window_fixture.h"

#include "engine/product_record.h"
#include "input/mix_input.h"
#include "input/water_form.h"
#include "platform/dialogs.h"
#include "platform/testing_dialogs.h"
#include "products/product_file.h"
#include "resources/command_ids.h"
#include "resources/dialog_mix_input.h"
#include "resources/dialog_select_product.h"
#include "resources/dialog_water_form.h"
#include "state/app_state.h"
#include "state/data_directory.h"
#include "state/input_state.h"
#include "state/mix_records.h"
#include "state/product_slots.h"
#include "state/recalc_records.h"
#include "state/selection_flags.h"
#include "support/real_desktop.h"
#include "xcb/desktop_steps.h"

#include <filesystem>
#include <string>

namespace {

using desktop::Click;
using desktop::FieldText;
using desktop::WaitFor;

constexpr int kCalcium = 1010;
constexpr int kPh = 1015;
constexpr int kMAlkalinity = 1023;

// Waits until the modal dialog is up and the desktop has made it active.
void AwaitActive(HWND dialog) {
    ASSERT_TRUE(WaitFor([dialog] { return TestingDesktopActiveWindow() == dialog; }))
        << "the dialog never became active";
}

// A copy of a sample file of data/INHIB under another name.
void WriteRenamedCopy(const char* sample, const char* fileName, const char* name) {
    const std::filesystem::path inhib = std::filesystem::path(DataDirectory) / "INHIB";
    ProductSlot slot{};
    ASSERT_TRUE(LoadProductFile((inhib / sample).string().c_str(), slot).Ok());
    SetFieldText(slot.record.name, name);
    SetFieldText(slot.record.fileName, fileName);
    ASSERT_TRUE(
        WriteProductFile((inhib / fileName).string().c_str(), slot, ProductFileLayout::Plain).Ok());
}

using DialogKeysTest = MainWindowTest;

// MODELS > Select Product One and Select Metallurgy One: the list shows its first row chosen and
// has the keys, so Down, Down and Return load the third row.
TEST_F(DialogKeysTest, TheSelectionListsHaveTheKeysWhenTheyOpen) {
    const struct {
        const char* name;
        int command;
        int dialog;
        const ProductSlot* slot;
        const char* third; // the third row of the sorted list
    } kCases[] = {
        {"SELECT PRODUCT", kCmdProductOne, kDialogSelectProduct, &ProductOne, "KELTREAT 520"},
        {"SELECT METALLURGY", kCmdMetalOne, kDialogSelectMetal, &MetalOne, "MILD STEEL"},
    };
    Start();
    CopySampleProducts();
    // KELTREAT 310, KELTREAT 315, KELTREAT 520, NO DOSAGE; ADMIRALTY, COPPER, MILD STEEL, NO RATE.
    WriteRenamedCopy("SCALECOR.PRD", "SCALE315.PRD", "KELTREAT 315");
    WriteRenamedCopy("COPPER.MET", "ADMIRALT.MET", "ADMIRALTY");
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::string shownFirst, shownThird;
        // Both lists open on the row chosen last in either: the first row here.
        ProductListIndex = 0;
        TestingAnswerMessageBoxes({IDOK});
        TestingScriptNextDialog(c.dialog, [&](HWND dialog) {
            AwaitActive(dialog);
            shownFirst = TestingListItemShown(dialog, kSelectProductList, 0);
            shownThird = TestingListItemShown(dialog, kSelectProductList, 2);
            ASSERT_EQ(SendDlgItemMessageA(dialog, kSelectProductList, LB_GETCURSEL, 0, 0), 0);
            ASSERT_TRUE(Xdotool({"key", "Down", "Down", "Return"}));
            ASSERT_TRUE(WaitFor([dialog] { return !IsWindowVisible(dialog); }))
                << "Return did not end the dialog";
        });
        SendMessageA(MainWindow, WM_COMMAND, static_cast<WPARAM>(c.command), 0);
        EXPECT_EQ(shownThird.rfind(c.third, 0), 0u) << shownThird;
        EXPECT_EQ(::FieldText(c.slot->record.name), c.third) << "the list opened on " << shownFirst;
        ASSERT_FALSE(TestingMessageBoxesShown().empty());
        EXPECT_EQ(TestingMessageBoxesShown().back().text,
                  std::string(c.third) + " has been successfully loaded as the current product!");
    }
}

// How the inner dialog is opened from a field that has the keys.
enum class Opening {
    ChangeUnits, // the form's Change Units command, as its button gives it
    F6,          // a real F6 in the field: the constant values
};

// Over the water form the Units dialog and the Constant Values dialog, over the multi-mix input
// the Units dialog: each closed with a real Escape, then a real key press, with no click between,
// goes to Calcium, where the keys were when the inner dialog opened.
TEST_F(DialogKeysTest, KeysGoBackToTheFieldThatHadThemWhenADialogOverTheFormCloses) {
    const struct {
        const char* name;
        bool mixInput;
        Opening opening;
    } kCases[] = {
        {"Units over the water form", false, Opening::ChangeUnits},
        {"Constant Values over the water form", false, Opening::F6},
        {"Units over the multi-mix input", true, Opening::ChangeUnits},
    };
    Start();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        bool innerClosed = false;
        std::string typed;
        TestingScriptNextDialog(0, [&](HWND form) {
            AwaitActive(form);
            // A whole water, so that leaving the form asks nothing.
            TestingTypeText(form, kPh, "7.8");
            TestingTypeText(form, kMAlkalinity, "150");
            if (c.mixInput)
                TestingTypeText(form, kMixWeight, "100");
            Click(form, kCalcium);
            ASSERT_TRUE(WaitFor([form] { return TestingDesktopActiveWindow() == form; }));
            ASSERT_TRUE(Xdotool({"key", "ctrl+a", "type", "80"}));
            ASSERT_TRUE(WaitFor([form] { return FieldText(form, kCalcium) == "80"; }));

            TestingScriptNextDialog(0, [&](HWND inner) {
                AwaitActive(inner);
                ASSERT_TRUE(Xdotool({"key", "Escape"}));
                innerClosed = WaitFor([inner] { return !IsWindowVisible(inner); });
            });
            if (c.opening == Opening::F6)
                ASSERT_TRUE(Xdotool({"key", "F6"}));
            else
                PostMessageA(form, WM_COMMAND, kWformChangeUnits, 0);
            ASSERT_TRUE(WaitFor([&] { return innerClosed; })) << "no dialog opened and closed";
            ASSERT_TRUE(WaitFor([form] { return TestingDesktopActiveWindow() == form; }))
                << "the form did not become active again";
            EXPECT_EQ(GetFocus(), GetDlgItem(form, kCalcium));
            ASSERT_TRUE(Xdotool({"key", "ctrl+a", "type", "9"}));
            WaitFor([form] { return FieldText(form, kCalcium) == "9"; });
            typed = FieldText(form, kCalcium);
            TestingClickButton(form, IDOK);
        });
        if (c.mixInput) {
            MixInputLoop = 1;
            OpenMixInputDialog();
        } else {
            ActiveWaterSlot = WaterSlot::Source;
            AnalysisChanged = 0;
            // Another mode than the openers' 1, in which Set Constant and F6 are offered.
            InputFormMode = c.opening == Opening::F6 ? 0 : 1;
            DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(kDialogWaterForm), MainWindow, Wform, 0);
        }
        EXPECT_EQ(typed, "9");
    }
}

} // namespace
