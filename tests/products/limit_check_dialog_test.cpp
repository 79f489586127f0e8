// The limit check dialog on a profile point: the template by the number of rows, the caption line,
// each row's texts and status words.
#include "engine/analysis.h"
#include "engine/units.h"
#include "platform/testing_dialogs.h"
#include "platform/win.h"
#include "products/limit_check.h"
#include "products/limit_check_dialog.h"
#include "resources/dialog_limit_check.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/selection_records.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Fills product limit tables and profile results, opens the limit check dialog through a scripted
// driver and compares what its controls show. SetSlot enables one row of a table, and ClearTable
// turns all of them off. Show scripts the reply first, then calls ShowLimitCheck, and hands back
// the texts gathered while the dialog was open. A slot's code also picks the column of the profile
// point that supplies its value. The tests share global products, flags and results, so the
// fixture resets them around each run.
void SetSlot(ProductLimits& t, int slot, int code, float minimum, float maximum) {
    t.code[slot] = static_cast<std::int16_t>(code);
    t.enabled[slot] = 1;
    t.minimum[slot] = minimum;
    t.maximum[slot] = maximum;
}

// Code 0 is a real index, used for calcite below, so a cleared code does not mark a slot as
// unused; the enabled flag does. MissingValue stands for an absent minimum or limit, which keeps 0
// usable as a bound.
void ClearTable(ProductLimits& t) {
    for (int i = 0; i < LimitSlotCount; ++i) {
        t.minimum[i] = t.maximum[i] = MissingValue;
        t.code[i] = 0;
        t.enabled[i] = 0;
    }
}

std::string Item(HWND dialog, int id) {
    // The buffer starts empty, and a text longer than 255 characters would be cut to fit.
    char text[256] = "";
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

class LimitCheckDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestingInstallDialogDriver();
        TestingResetDialogDriver();
        ResetUnitSettings();
        UnitSettings.choices[UnitField::Temperature] = 1;
        FillUnitFactorTable();
        SlotFlags = {};
        WorkingProduct = ProductSlot{};
        ProductOne = ProductSlot{};
        ProductTwo = ProductSlot{};
        ClearTable(ProductOne.limits);
        ClearTable(ProductTwo.limits);
        SetFieldText(ProductOne.record.name, "KELTREAT 310");
        SetFieldText(ProductOne.record.description, "SCALE+CORR INHIBITOR");
        SetFieldText(ProductTwo.record.name, "KELTREAT 520");
        SetFieldText(ProductTwo.record.description, "SILICA DISPERSANT");
        // Results are cleared so that a test sees just the values it stores. Profile kind 2 is
        // what the source record must report when the dialog is opened with source 0.
        PhProfile = {};
        ProfileKind = 2;
    }
    void TearDown() override {
        SlotFlags = {};
        PhProfile = {};
        ProfileKind = 0;
        TestingResetDialogDriver();
    }

    // Opens the dialog on pH-profile point 3 and returns the texts of its controls by id.
    std::map<int, std::string> Show(int expectedTemplate) {
        std::map<int, std::string> texts;
        // The script must be in place before ShowLimitCheck runs, because it supplies the click
        // that closes the dialog. The lambda holds texts by reference, which works since the call
        // returns before texts goes out of scope.
        TestingScriptNextDialog(expectedTemplate, [&texts](HWND dialog) {
            for (int id : {kLimitCaptionLine})
                texts[id] = Item(dialog, id);
            // The smaller templates lack controls for the higher rows, so ids without a control
            // are left out of the map.
            for (int k = 0; k < LimitSlotCount; ++k)
                for (int base : {kLimitRowCaption, kLimitRowValue, kLimitRowMinimum, kLimitRowLimit,
                                 kLimitRowStatus})
                    if (GetDlgItem(dialog, base + k) != nullptr)
                        texts[base + k] = Item(dialog, base + k);
            TestingClickButton(dialog, IDOK);
        });
        EXPECT_EQ(ShowLimitCheck(0, 3, 3), 0);
        return texts;
    }
};

TEST_F(LimitCheckDialogTest, RowsShowValuesLimitsAndStatusWords) {
    // Both products take part and their slots do not overlap: rows 0 and 1 come from the first,
    // rows 2 to 5 from the second.
    SlotFlags.productOne = SlotFlags.productTwo = 1;
    SetSlot(ProductOne.limits, 0, 11, 6.0f, 8.0f);                 // Ryznar: 9.5 above the limit
    SetSlot(ProductOne.limits, 1, 5, 1.0f, MissingValue);          // gypsum: below its minimum
    SetSlot(ProductTwo.limits, 2, 10, MissingValue, 2.0f);         // Langelier at its limit
    SetSlot(ProductTwo.limits, 3, 0, MissingValue, 150.0f);        // calcite borderline
    SetSlot(ProductTwo.limits, 4, 85, MissingValue, MissingValue); // no value source
    SetSlot(ProductTwo.limits, 5, 40, MissingValue, MissingValue); // long caption, no limits
    PhProfile.results[3][27] = 150.0f; // bicarbonate: the point's indices hold values
    PhProfile.results[3][11] = 9.5f;
    PhProfile.results[3][5] = 0.25f;
    PhProfile.results[3][10] = 2.0f;
    PhProfile.results[3][0] = 140.0f;
    PhProfile.results[3][40] = 0.0123456f;
    auto t = Show(kDialogLimitCheck10);
    EXPECT_EQ(LimitCheckSource.kind, 2);
    EXPECT_EQ(LimitCheckSource.point, 3);
    EXPECT_EQ(t[kLimitCaptionLine], "Combined KELTREAT 310 (SCALE+CORR INHIBITOR) and KELTREAT 520 "
                                    "(SILICA DISPERSANT)");
    // A value equal to its limit already counts as above it, as Langelier's 2 against 2 shows.
    // Calcite at 140 of 150, about 93 %, is borderline. A missing limit reads NONE DEFINED when
    // the row has a minimum, but N/A when both bounds are missing. Such a row is OK whether or not
    // it has a value.
    const struct {
        const char *caption, *value, *minimum, *limit, *status;
    } rows[] = {
        {"Ryznar Index", "9.5", "6", "8", "ABOVE LIMIT"},
        {"Gypsum x Sat.", "0.25", "1", "NONE DEFINED", "BELOW MINIMUM"},
        {"Langelier Index", "2", "N/A", "2", "ABOVE LIMIT"},
        {"Calcite x Sat.", "140", "N/A", "150", "BORDERLINE"},
        {"NOT LISTED", "N/A", "N/A", "N/A", "OK"},
        {"Magnesium silicate x Sat.", "0.012346", "N/A", "N/A", "OK"},
    };
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(t[kLimitRowCaption + k], rows[k].caption);
        EXPECT_EQ(t[kLimitRowValue + k], rows[k].value);
        EXPECT_EQ(t[kLimitRowMinimum + k], rows[k].minimum);
        EXPECT_EQ(t[kLimitRowLimit + k], rows[k].limit);
        EXPECT_EQ(t[kLimitRowStatus + k], rows[k].status);
    }
    // Rows the check did not fill keep the template's empty texts.
    EXPECT_EQ(t[kLimitRowCaption + 6], "");
    EXPECT_EQ(t[kLimitRowStatus + 9], "");
}

TEST_F(LimitCheckDialogTest, OneProductNamesItselfAndTheRowCountChoosesTheTemplate) {
    SlotFlags.productTwo = 1;
    // Eleven rows are one more than the smallest template holds, so the 20-row one is expected.
    // Slot and code are equal here, which puts code 10, Langelier, in the last row.
    for (int s = 0; s < 11; ++s)
        SetSlot(ProductTwo.limits, s, s, MissingValue, MissingValue);
    auto t = Show(kDialogLimitCheck20);
    EXPECT_EQ(t[kLimitCaptionLine], "KELTREAT 520 (SILICA DISPERSANT)");
    EXPECT_EQ(t[kLimitRowCaption + 10], "Langelier Index");
    // The eleven earlier slots stay enabled, so these nineteen bring the total to 30.
    for (int s = 11; s < 30; ++s)
        SetSlot(ProductTwo.limits, s, 100 + s, MissingValue, MissingValue);
    Show(kDialogLimitCheck30);
    // Clearing the flags while leaving the codes in place shows that enabled rows are what is
    // counted: one remains, and the smallest template returns.
    for (int s = 1; s < 30; ++s)
        ProductTwo.limits.enabled[s] = 0;
    Show(kDialogLimitCheck10);
    EXPECT_EQ(TestingDialogsOpened(),
              (std::vector<int>{kDialogLimitCheck20, kDialogLimitCheck30, kDialogLimitCheck10}));
}

TEST_F(LimitCheckDialogTest, SourcesOtherThanTheGraphLoadNoPoint) {
    SlotFlags.productOne = 1;
    SetSlot(ProductOne.limits, 0, 0, MissingValue, 100.0f);
    // The two points hold different values for the same index, so the row's value tells which
    // point was loaded: 50 for point 3, 120 for point 5.
    PhProfile.results[3][0] = 50.0f;
    PhProfile.results[5][0] = 120.0f;
    Show(kDialogLimitCheck10);
    EXPECT_EQ(LimitCheckRows[0].value, 50.0f);
    // Source 5 is recorded as kind 5 and source 7 as kind 4. Both calls name point 5, yet the
    // value stays at 50 and not 120.
    for (int source : {5, 7}) {
        TestingScriptNextDialog(kDialogLimitCheck10,
                                [](HWND dialog) { TestingClickButton(dialog, IDCANCEL); });
        ShowLimitCheck(source, 5, 5);
        EXPECT_EQ(LimitCheckSource.kind, source == 5 ? 5 : 4);
        EXPECT_EQ(LimitCheckRows[0].value, 50.0f); // the point loaded last
    }
    // Neither product takes part: no caption line, the rows of the last check.
    SlotFlags = {};
    // The dialog still opens with no product flagged, and it uses the smallest template.
    auto t = Show(kDialogLimitCheck10);
    EXPECT_EQ(t[kLimitCaptionLine], "");
    EXPECT_EQ(t[kLimitRowValue], "50");
}

} // namespace
