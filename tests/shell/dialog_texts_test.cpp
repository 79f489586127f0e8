// Every dialog of the program shows its texts whole: each template, created as laid out, lists
// no text that a person sees cut off (labels, buttons, group captions and the texts the program's
// own static-text windows draw).
#include "main_window_fixture.h"

#include "platform/dialog_template.h"
#include "platform/dialogs.h"
#include "resources/about_dialog.h"
#include "resources/dialog_alk_ph.h"
#include "resources/dialog_browse.h"
#include "resources/dialog_calendar.h"
#include "resources/dialog_change_range.h"
#include "resources/dialog_choose_graphs.h"
#include "resources/dialog_constant_values.h"
#include "resources/dialog_limit_check.h"
#include "resources/dialog_mix_input.h"
#include "resources/dialog_mixing_zone.h"
#include "resources/dialog_print_cancel.h"
#include "resources/dialog_print_mode.h"
#include "resources/dialog_printout_size.h"
#include "resources/dialog_product_form.h"
#include "resources/dialog_product_params.h"
#include "resources/dialog_raw_material.h"
#include "resources/dialog_select_product.h"
#include "resources/dialog_selections.h"
#include "resources/dialog_spec.h"
#include "resources/dialog_units.h"
#include "resources/dialog_water_form.h"
#include "resources/dialog_what_if.h"
#include "shell/toolbar_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Handles nothing but WM_INITDIALOG, so no control is filled or moved and the texts measured are
// the template's own. TRUE there lets the dialog manager set the first focus; FALSE leaves other
// messages to their default handling.
INT_PTR CALLBACK LeaveAsLaidOut(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

// Registers the templates that their dialogs register when first opened.
void RegisterEveryTemplate() {
    // The registry keeps the templates' addresses: the program's own static records.
    for (const DialogTemplate* t :
         {&ChooseGraphsTemplate(), &PrintoutSizeDialogTemplate(), &MixingZoneSmallTemplate(),
          &MixingZoneTemplate(), &TowerSpecTemplate(), &OnceThroughSpecTemplate(),
          &SelectProductTemplate(), &SelectMetalTemplate(), &PrintModeDialogTemplate(),
          &CoolingTowerWindowsTemplate(), &OnceThroughWindowsTemplate(), &IonsToPrintTemplate(),
          &IndicatorsToPrintTemplate(), &PrintCancelDialogTemplate(), &BrowseWorkFilesTemplate(),
          &BrowseRawDataTemplate(), &BrowseRawMaterialsTemplate(), &WhatIfTemplate(),
          &WhatIfSmallTemplate(), &WhatIfLargeTemplate(), &UnitsDialogTemplate(),
          &UnitsDialogSmallTemplate(), &UnitsDialogMediumTemplate()})
        RegisterDialogTemplate(*t);
    // This family comes as a list, so a template added to it is registered here without a change
    // to this test.
    for (const DialogTemplate* t : ChangeRangeTemplates())
        RegisterDialogTemplate(*t);
    // The families looked up by number return a pointer, and a number that gives null is skipped
    // instead of being dereferenced.
    for (int n : {kDialogProductFormSmall, kDialogProductForm, kDialogProductFormLarge,
                  kDialogProductPassword})
        if (const DialogTemplate* t = ProductFormTemplate(n))
            RegisterDialogTemplate(*t);
    for (int n : {kDialogParams, kDialogParamsNarrow, kDialogParamsShort, kDialogParamsShortNarrow})
        if (const DialogTemplate* t = ProductParamsTemplate(n))
            RegisterDialogTemplate(*t);
    for (int n : {kDialogRawMaterialList, kDialogRawMaterialEditor, kDialogMineralPicker,
                  kDialogVariablePicker, kDialogTransformPicker})
        if (const DialogTemplate* t = RawMaterialTemplate(n))
            RegisterDialogTemplate(*t);
    for (int n : {kDialogLimitCheck10, kDialogLimitCheck20, kDialogLimitCheck30})
        if (const DialogTemplate* t = LimitCheckTemplate(n))
            RegisterDialogTemplate(*t);
}

class DialogTextsTest : public MainWindowTest {};

// Works from the registry and not from a list of its own: whatever is registered by the time the
// numbers are read gets checked, so registration has to come first.
TEST_F(DialogTextsTest, EveryDialogShowsItsTextsWhole) {
    HWND window = Start();
    RegisterEveryTemplate();
    // The toolbar options dialog registers its template itself.
    TestingScriptNextDialog(0, [](HWND dialog) { TestingClickButton(dialog, IDCANCEL); });
    // The cancel click is queued before this call, because the dialog needs its answer while it is
    // open.
    OpenToolbarOptions(window);
    const std::vector<int> numbers = TestingDialogTemplateNumbers();
    // A lower bound, not an exact count: new dialogs pass, while an empty or short list fails here
    // instead of letting the loop below succeed with little checked.
    EXPECT_GE(numbers.size(), 60u);
    for (int number : numbers) {
        SCOPED_TRACE("dialog " + std::to_string(number));
        // Created modeless, so control returns at once and the test can inspect the dialog while
        // it is open; the number stands in for a template name.
        HWND dialog = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(number), window,
                                         LeaveAsLaidOut, 0);
        // Everything below uses the handle, so a failed creation ends the test; the trace names
        // the dialog.
        ASSERT_NE(dialog, nullptr);
        // Shown and pumped until idle before the texts are read, so that pending paint messages
        // have been handled.
        ShowWindow(dialog, SW_SHOW);
        TestingPumpUntilIdle();
        std::string cut;
        for (const std::string& text : TestingClippedTexts(dialog))
            cut += "\"" + text + "\" ";
        // All cut texts of a dialog are joined first, so one failure lists them together: two cut
        // labels A and B give "A" "B", and none gives the empty string. EXPECT lets the remaining
        // dialogs be checked too.
        EXPECT_EQ(cut, "");
        // A modeless dialog is ended by DestroyWindow, not EndDialog; the pump then clears what is
        // left before the next one is created.
        DestroyWindow(dialog);
        TestingPumpUntilIdle();
    }
}

} // namespace
