// The product parameter forms: rows between the form and the working product's limit table, the
// enabled boxes, -99 for an empty value, refused text, and open then OK leaving the table as it
// was, byte for byte.
#include "product_fixtures.h"

#include "platform/testing_dialogs.h"
#include "platform/win.h"
#include "products/product_form.h"
#include "products/product_limits.h"
#include "products/product_params.h"
#include "resources/dialog_product_params.h"
#include "resources/dialog_select_product.h"
#include "state/data_directory.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/selection_records.h"

#include <functional>

namespace {

namespace fs = std::filesystem;

// The last message box shown; an empty one when none was.
const TestingMessageBox& LastBox() {
    // Static, so that the returned reference stays valid after the call. A reference to a real box
    // points into the driver's own list and should be used before more boxes are shown or the
    // driver is reset.
    static const TestingMessageBox none{};
    const auto& shown = TestingMessageBoxesShown();
    return shown.empty() ? none : shown.back();
}

// Texts longer than 255 characters come back cut.
std::string Item(HWND dialog, int id) {
    char text[256] = "";
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// A table with awkward values: thirds, tiny and large numbers, -99 and other negatives.
ProductLimits AwkwardTable() {
    // Only the 21 rows of the full form are replaced; slots 21 to 29 keep what MakeLimits gave
    // them, which lets a test see whether the form touches slots it does not show.
    ProductLimits l = MakeLimits();
    const float values[] = {1.0f / 3.0f, 0.1f,  1e-7f, 123456.79f, -0.5f, 2.5f, -150.0f,
                            7.3f,        1e20f, 0.0f,  -1.0f,      8.0f,  6.0f, 3.14159265f};
    // Every third row has no minimum. The maximum steps through the values by 5, which shares no
    // factor with 14, so rows 0 to 13 use each value once. Row 4 gets minimum values[4] = -0.5 and
    // maximum values[20 % 14] = values[6] = -150, a maximum below its minimum that the form must
    // still hand back as it was.
    for (int row = 0; row < 21; ++row) {
        l.minimum[row] = row % 3 == 0 ? MissingValue : values[row % 14];
        l.maximum[row] = values[(row * 5) % 14];
        l.code[row] = FixedLimitCodes[row];
        l.enabled[row] = static_cast<std::int16_t>(row % 2);
    }
    return l;
}

// The forms work on globals, so each test starts from a fresh WorkingProduct marked as selected
// and with cleared flags. SetUp fills in the record only; a test puts its own table into
// WorkingProduct.limits before it opens a form.
class ProductParamsTest : public ProductFileTest {
protected:
    void SetUp() override {
        ProductFileTest::SetUp();
        TestingInstallDialogDriver();
        TestingResetDialogDriver();
        WorkingProduct = ProductSlot{};
        WorkingProduct.record = MakeRecord("PARAMS");
        // At 0 the forms show -99 in each row instead of the table, as a test below checks.
        AnyProductSelected = 1;
        SlotFlags = {};
    }
    void TearDown() override {
        AnyProductSelected = 0;
        TestingResetDialogDriver();
        ProductFileTest::TearDown();
    }

    // The script has to be queued before the form opens, because the opening call returns only
    // once the form is closed. Each script therefore ends with OK or Cancel, and checks on the
    // stored table belong behind RunForm.
    static void RunForm(bool full, const std::function<void(HWND)>& script) {
        TestingScriptNextDialog(0, script);
        if (full)
            OpenProductParams(nullptr);
        else
            OpenProductParamsShort(nullptr);
    }
};

// Comparing bytes covers more than the shown numbers: codes, boxes and the slots beyond the form
// must survive too. The script uses rows 0 and 1 only, which both forms have. Row 0 has no minimum
// and a maximum of 1/3, and "0.33333334" is long enough to read back as the very same float.
TEST_F(ProductParamsTest, OpenThenOkLeavesTheTableByteForByte) {
    for (bool full : {true, false}) {
        SCOPED_TRACE(full ? "full" : "short");
        WorkingProduct.limits = AwkwardTable();
        const Bytes before = BytesOf(WorkingProduct.limits);
        RunForm(full, [](HWND form) {
            EXPECT_EQ(Item(form, kParamName), "PARAMS");
            EXPECT_EQ(Item(form, kParamRowIds[0].minimum), "-99.0");
            EXPECT_EQ(Item(form, kParamRowIds[1].minimum), "0.1");
            EXPECT_EQ(Item(form, kParamRowIds[0].maximum), "0.33333334");
            EXPECT_EQ(Item(form, ParamRowCaption(1)), "Gypsum x Sat.");
            TestingClickButton(form, IDOK);
        });
        EXPECT_EQ(BytesOf(WorkingProduct.limits), before);
    }
}

TEST_F(ProductParamsTest, RowsAndBoxesGoToTheirSlots) {
    WorkingProduct.limits = MakeLimits();
    RunForm(true, [](HWND form) {
        EXPECT_EQ(IsDlgButtonChecked(form, 4326), BST_UNCHECKED); // slot 12
        TestingTypeText(form, kParamRowIds[12].minimum, "1.5");
        // Blanks around a number are accepted.
        TestingTypeText(form, kParamRowIds[12].maximum, " 42 ");
        TestingTypeText(form, kParamRowIds[20].maximum, "");
        TestingClickButton(form, 4326);
        EXPECT_EQ(IsDlgButtonChecked(form, 4326), BST_CHECKED);
        TestingClickButton(form, 4438); // slot 20
        TestingClickButton(form, 4438);
        TestingClickButton(form, IDOK);
    });
    const ProductLimits& l = WorkingProduct.limits;
    // The unary plus makes a temporary value of the field. The macros take their arguments by
    // reference, and this way they never bind to the field inside the record.
    EXPECT_EQ(+l.minimum[12], 1.5f);
    EXPECT_EQ(+l.maximum[12], 42.0f);
    EXPECT_EQ(+l.maximum[20], MissingValue); // empty: -99, not 0
    EXPECT_EQ(+l.enabled[12], 1);
    EXPECT_EQ(+l.enabled[20], 0); // clicked twice: as it was
    // Slot 29 is beyond the form: untouched.
    EXPECT_EQ(+l.enabled[29], 1);
    EXPECT_EQ(+l.maximum[29], 2.5f);
}

// The text with a comma is refused, not read as 1. Row 0 holds a good new value when OK is
// clicked, so the unchanged table proves that all rows are checked before any is stored. Rows
// count from 1 in the message: index 4 is "Row 5".
TEST_F(ProductParamsTest, TextThatIsNoNumberIsRefusedNamingTheRow) {
    WorkingProduct.limits = AwkwardTable();
    const Bytes before = BytesOf(WorkingProduct.limits);
    RunForm(true, [](HWND form) {
        TestingTypeText(form, kParamRowIds[0].maximum, "5");
        TestingTypeText(form, kParamRowIds[4].minimum, "1,5");
        // The answer must be waiting before OK is clicked, since the box opens within that click.
        TestingAnswerMessageBoxes({IDOK});
        TestingClickButton(form, IDOK);
        ASSERT_FALSE(TestingMessageBoxesShown().empty());
        EXPECT_EQ(LastBox().caption, "WARNING");
        EXPECT_EQ(LastBox().text,
                  "Row 5 (Silica x Sat.): the minimum \"1,5\" is not a number. Please correct it.");
        // After the refusal the form stays open with the typed texts, so the script has to close
        // it itself.
        EXPECT_TRUE(IsWindowVisible(form));
        TestingClickButton(form, IDCANCEL);
    });
    EXPECT_EQ(BytesOf(WorkingProduct.limits), before); // nothing stored, also not row 0
}

// OK stores what the form shows, here -99 in rows 0 to 20, whatever the table held before. The
// boxes keep their values, and slots 21 to 29 are not touched.
TEST_F(ProductParamsTest, WithoutAProductEveryValueShowsMissing) {
    AnyProductSelected = 0;
    WorkingProduct.limits = AwkwardTable();
    const ProductLimits before = WorkingProduct.limits;
    RunForm(true, [](HWND form) {
        for (int row = 0; row < kParamRows; ++row) {
            EXPECT_EQ(Item(form, kParamRowIds[row].minimum), "-99.0") << row;
            EXPECT_EQ(Item(form, kParamRowIds[row].maximum), "-99.0") << row;
        }
        TestingClickButton(form, IDOK);
    });
    for (int row = 0; row < 30; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(+WorkingProduct.limits.minimum[row],
                  row < 21 ? MissingValue : before.minimum[row]);
        EXPECT_EQ(+WorkingProduct.limits.maximum[row],
                  row < 21 ? MissingValue : before.maximum[row]);
        EXPECT_EQ(+WorkingProduct.limits.enabled[row], +before.enabled[row]);
    }
}

// The short form has rows 0 to 8 and no boxes. The minimums come through unchanged although OK
// reads them back from text.
TEST_F(ProductParamsTest, ShortFormLeavesSlotsNineOnAsTheyWere) {
    WorkingProduct.limits = AwkwardTable();
    const ProductLimits before = WorkingProduct.limits;
    RunForm(false, [](HWND form) {
        EXPECT_EQ(GetDlgItem(form, kParamRowIds[9].minimum), nullptr);
        EXPECT_EQ(GetDlgItem(form, kParamRowIds[0].box), nullptr);
        for (int row = 0; row < kParamShortRows; ++row)
            TestingTypeText(form, kParamRowIds[row].maximum, "9");
        TestingClickButton(form, IDOK);
    });
    for (int row = 0; row < 30; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(+WorkingProduct.limits.maximum[row], row < 9 ? 9.0f : before.maximum[row]);
        EXPECT_EQ(+WorkingProduct.limits.minimum[row], +before.minimum[row]);
    }
}

// Rebuilding reaches further than the rows shown: slot 29, which MakeLimits switches on and a
// plain OK leaves on, is off afterwards. The new limits appear in the open form at once and are
// found in the table after OK.
TEST_F(ProductParamsTest, RebuildTakesTheLimitsFromTheRawMaterials) {
    WorkingProduct.limits = MakeLimits();
    RunForm(true, [](HWND form) {
        TestingClickButton(form, kParamRebuild);
        // The product's phosphonate: calcite at most 150; its copolymer's Langelier range.
        EXPECT_EQ(Item(form, kParamRowIds[0].maximum), "150");
        EXPECT_EQ(IsDlgButtonChecked(form, kParamRowIds[0].box), BST_CHECKED);
        EXPECT_EQ(Item(form, kParamRowIds[9].minimum), "-1");
        EXPECT_EQ(Item(form, kParamRowIds[9].maximum), "3");
        EXPECT_EQ(Item(form, ParamRowCaption(8)), "Magnesium silicate x Sat.");
        TestingClickButton(form, IDOK);
    });
    EXPECT_EQ(+WorkingProduct.limits.enabled[29], 0);
    EXPECT_EQ(+WorkingProduct.limits.maximum[0], 150.0f);
}

TEST_F(ProductParamsTest, OpenedProductShowsItsOwnTable) {
    char saved[256];
    // DataDirectory is shared by the whole test program, so the old value is kept and put back at
    // the end.
    std::snprintf(saved, sizeof saved, "%s", DataDirectory);
    const fs::path inhib = root_ / "ZEPO" / "INHIB";
    fs::copy_file(fs::path(KELDOR_TEST_SOURCE_DIR) / "data" / "INHIB" / "SCALECOR.PRD",
                  inhib / "SCALECOR.PRD");
    std::snprintf(DataDirectory, sizeof DataDirectory, "%s", (root_ / "ZEPO").c_str());
    WorkingProduct.limits = AwkwardTable();
    RunForm(true, [](HWND form) {
        // Delete is available only after a saved product has been opened.
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(form, kParamDelete)));
        TestingAnswerMessageBoxes({IDOK});
        // Both the answer and the script for the list are queued first, because the list dialog
        // runs inside the click on Open.
        TestingScriptNextDialog(kDialogSelectProduct, [](HWND list) {
            TestingSelectItem(list, kSelectProductList, 0);
            TestingClickButton(list, IDOK);
        });
        TestingClickButton(form, kParamOpen);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(form, kParamDelete)));
        EXPECT_EQ(Item(form, kParamName), "KELTREAT 310");
        // AwkwardTable gives row 6 the maximum values[30 % 14] = 1e-7, so a 3 can only come from
        // the opened file.
        EXPECT_EQ(Item(form, kParamRowIds[6].maximum), "3"); // iron at most 3 mg/L
        TestingClickButton(form, IDOK);
    });
    EXPECT_EQ(+WorkingProduct.limits.maximum[6], 3.0f);
    EXPECT_EQ(+WorkingProduct.limits.code[6], 111);
    std::snprintf(DataDirectory, sizeof DataDirectory, "%s", saved);
    SlotFlags = {};
}

// All 30 slots lose their limits and are switched off, but only the first 23 codes are set. Slots
// 23 to 29 keep theirs, here the 302 put in above and the 111 of slot 29.
TEST(InitLimitList, StartingValuesKeepTheLastSlotsCodes) {
    ProductLimits l = MakeLimits();
    l.code[25] = 302;
    l.enabled[3] = 1;
    InitLimitList(l);
    const std::int16_t codes[23] = {0,  5, 73, 72, 2,  20, 111, 112, 47, 10, 11, 31,
                                    43, 3, 39, 4,  25, 37, 38,  36,  1,  71, 70};
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(+l.minimum[i], MissingValue);
        EXPECT_EQ(+l.maximum[i], MissingValue);
        EXPECT_EQ(+l.reserved240[i], MissingValue);
        EXPECT_EQ(+l.reserved360[i], MissingValue);
        EXPECT_EQ(+l.enabled[i], 0);
        if (i < 23) {
            EXPECT_EQ(+l.code[i], codes[i]);
        }
    }
    EXPECT_EQ(+l.code[25], 302);
    EXPECT_EQ(+l.code[29], 111);
}

// The missing value is a case of its own: by the rule that turns 150 into "150" it would read
// "-99". Negative zero keeps its sign, without which reading it back would change the stored
// bytes.
TEST(ParamValueText, ShortestTextThatReadsBack) {
    const struct {
        float value;
        const char* text;
    } cases[] = {{MissingValue, "-99.0"}, {0.1f, "0.1"},   {2.5f, "2.5"},
                 {150.0f, "150"},         {-0.5f, "-0.5"}, {1.0f / 3.0f, "0.33333334"},
                 {1e20f, "1e+20"},        {-0.0f, "-0"}};
    for (const auto& c : cases)
        EXPECT_EQ(ParamValueText(c.value), c.text);
}

} // namespace
