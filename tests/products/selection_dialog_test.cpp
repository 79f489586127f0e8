// Choosing products and metallurgies through "SELECT PRODUCT" and "SELECT METALLURGY": what a
// choice commits, what it switches on or off, what Cancel and a file that does not load keep, and
// the reruns after a choice.
#include "engine/dosage_model.h"
#include "pages/result_page.h"
#include "platform/dialog_template.h"
#include "platform/testing_dialogs.h"
#include "platform/win.h"
#include "products/product_file.h"
#include "products/product_selection.h"
#include "resources/dialog_select_product.h"
#include "scenarios/product_coupling.h"
#include "scenarios/recalc_water.h"
#include "state/app_state.h"
#include "state/data_directory.h"
#include "state/mix_records.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/selection_records.h"
#include "state/workspace_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Drives the product and metallurgy selection dialogs with scripted clicks on a private copy of
// the sample folder, then checks the messages, slots and global flags that remain. A test raises
// one target flag, scripts the dialog and the answer to its message box, and calls ChooseProduct
// or ChooseMetal; a committed choice shows in both the working slot and the targeted one. Later
// tests put recorders in SelectionHooks to see which calculations rerun, and open the older
// metallurgy dialog directly. The state is shared by the whole process, so the fixture resets it
// around each test.
std::string Text(const char* field, std::size_t size) {
    // strnlen stops at the end of the field, so a name that fills it without a terminating zero is
    // not read past its end.
    return std::string(field, strnlen(field, size));
}

std::string NameOf(const ProductSlot& slot) {
    return Text(slot.record.name, sizeof slot.record.name);
}

// Puts the selection globals back to nothing chosen. Calculation marks such as ModelsCurrent and
// the profile marks are not cleared here, so a test that needs them at a known value sets them
// itself.
void ResetSelectionState() {
    SlotFlags = {};
    AnyProductSelected = AnyMetalSelected = 0;
    ProductSelected = MetalSelected = 0;
    ProductListIndex = 0;
    ProductOneTarget = ProductTwoTarget = MetalOneTarget = MetalTwoTarget = 0;
    ProductOneChanged = ProductTwoChanged = MetalOneChanged = MetalTwoChanged = 0;
    PhProductChanged = TempProductChanged = OnePageProductChanged = 0;
    PhMetalChanged = TempMetalChanged = DicTargetMetalChanged = 0;
    ComputedFlags = {};
    OnePageSummaryFlag = 0;
    MixResultPresent = 0;
    WorkspaceModified = 0;
    // With the hooks empty, a committed choice has no calculation to rerun until a test installs
    // recorders.
    SelectionHooks = {};
    for (ProductSlot* slot :
         {&WorkingProduct, &ProductOne, &ProductTwo, &WorkingMetal, &MetalOne, &MetalTwo})
        *slot = ProductSlot{};
    // The remembered product names decide whether the success message appears, so a name left by
    // an earlier test could suppress it.
    std::memset(&ModelRunMemory, 0, sizeof ModelRunMemory);
    std::memset(ReportNameKept, 0, sizeof ReportNameKept);
}

// Each test gets its own copy of data/INHIB, so it can add, damage or delete files and leave the
// samples as they are.
class SelectionDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestingInstallDialogDriver();
        TestingResetDialogDriver();
        ResetSelectionState();
        std::snprintf(savedDirectory_, sizeof savedDirectory_, "%s", DataDirectory);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep test programs that run at the same time out of
        // each other's folders.
        drive_ = fs::temp_directory_path() /
                 ("keldor-choice-" + std::to_string(::getpid()) + "-" + info->name());
        // Clears what an aborted run may have left under the same name; copy_file would fail on
        // files that already exist.
        fs::remove_all(drive_);
        fs::create_directories(Inhib());
        for (const auto& file :
             fs::directory_iterator(fs::path(KELDOR_TEST_SOURCE_DIR) / "data" / "INHIB"))
            fs::copy_file(file.path(), Inhib() / file.path().filename());
        // DataDirectory names the parent folder, and the selection files lie in INHIB below it.
        std::snprintf(DataDirectory, sizeof DataDirectory, "%s", drive_.string().c_str());
    }
    void TearDown() override {
        // The old path goes back before the folder is removed, so the global does not end up
        // naming a deleted directory.
        std::snprintf(DataDirectory, sizeof DataDirectory, "%s", savedDirectory_);
        ResetSelectionState();
        TestingResetDialogDriver();
        fs::remove_all(drive_);
    }

    fs::path Inhib() const { return drive_ / "INHIB"; }

    // A copy of a sample file with its name and first weight fraction changed.
    void WriteVariant(const char* sample, const char* fileName, const char* name, float fraction,
                      int row = 0) {
        ProductSlot slot{};
        // A failed ASSERT leaves only this helper: the failure is recorded and the calling test
        // goes on without the variant.
        ASSERT_TRUE(LoadProductFile((Inhib() / sample).string().c_str(), slot).Ok());
        SetFieldText(slot.record.name, name);
        SetFieldText(slot.record.fileName, fileName);
        // row counts from 0, so row 1 is what the messages call raw material 2.
        slot.record.weightFraction[row] = fraction;
        // Written in the plain layout even when the sample is scrambled, as COPPER.MET is.
        ASSERT_TRUE(
            WriteProductFile((Inhib() / fileName).string().c_str(), slot, ProductFileLayout::Plain)
                .Ok());
    }

    // The position of a file in the list the dialog shows.
    int ListPosition(int dialogNumber, const std::string& fileName) const {
        // The second argument picks the kind of file: 2 lists metallurgies, 1 lists products. The
        // dialog has to show the files in this same order, or the scripted click would hit another
        // row.
        const auto entries =
            ListSelectionFiles(Inhib().string(), dialogNumber == kDialogSelectMetal ? 2 : 1);
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].fileName == fileName)
                return static_cast<int>(i);
        // ADD_FAILURE marks the test as failed without ending it; the 0 returned only gives the
        // script an index to go on with.
        ADD_FAILURE() << fileName << " is not listed";
        return 0;
    }

    // Scripts the next selection dialog: the file is selected and OK pressed (or the entry
    // double-clicked); extra is run in the dialog first.
    void ScriptChoice(int dialogNumber, const std::string& fileName,
                      std::function<void(HWND)> extra = nullptr, bool doubleClick = false) {
        // The position is looked up now, not when the dialog opens, so the file must already
        // exist. A file that extra deletes later still has its row.
        const int index = ListPosition(dialogNumber, fileName);
        // The script runs after this function has returned, so it captures its values by copy.
        TestingScriptNextDialog(dialogNumber, [index, extra, doubleClick](HWND dialog) {
            if (extra)
                extra(dialog);
            // A double click is itself the choice and closes the dialog, so OK is pressed only
            // after a single selection.
            TestingSelectItem(dialog, kSelectProductList, index, doubleClick);
            if (!doubleClick)
                TestingClickButton(dialog, IDOK);
        });
    }

    // target is one of the global target flags, passed by reference. With messages at 0 no answer
    // is queued, for a choice that should show no box.
    int ChooseProductFor(std::int16_t& target, const std::string& fileName, int messages = 1) {
        if (messages > 0)
            TestingAnswerMessageBoxes({IDOK});
        ScriptChoice(kDialogSelectProduct, fileName);
        // The flag tells ChooseProduct which slot takes the choice. It goes back to 0 afterwards,
        // so that a later call does not commit to this slot as well.
        target = 1;
        const int result = ChooseProduct(nullptr);
        target = 0;
        return result;
    }

    // The metallurgy twin of ChooseProductFor; it queues one OK each time, so a caller that resets
    // the dialog driver must do so before this call.
    int ChooseMetalFor(std::int16_t& target, const std::string& fileName,
                       bool doubleClick = false) {
        TestingAnswerMessageBoxes({IDOK});
        ScriptChoice(kDialogSelectMetal, fileName, nullptr, doubleClick);
        target = 1;
        const int result = ChooseMetal(nullptr);
        target = 0;
        return result;
    }

    static const TestingMessageBox& LastBox() {
        // With no box shown, an empty one is returned, so a check on its caption fails cleanly
        // where back() on an empty vector would be undefined.
        static const TestingMessageBox none{};
        const auto& shown = TestingMessageBoxesShown();
        return shown.empty() ? none : shown.back();
    }

    char savedDirectory_[256] = "";
    fs::path drive_;
};

TEST_F(SelectionDialogTest, CommittedProductSwitchesDosageOnAndMakesEveryAppliedFlagStale) {
    // The marks of earlier runs: products already applied, models current.
    ModelsCurrent = 1;
    PhProfileMemory.doseMark = TempProfileMemory.doseMark = 1;
    PhProfileMemory.rateMark = 1;
    for (std::int32_t& mark : ProfileMarks)
        mark = 1;
    DriverProductMarks[0] = DriverProductMarks[1] = 1;
    ProductsApplied = 1;
    OrthophosphateStepDone[0] = OrthophosphateStepDone[1] = 1;
    CalciumPhosphateMode = 1;

    // Product two is targeted, so a commit that went to product one by default would show in the
    // slot flags.
    EXPECT_EQ(ChooseProductFor(ProductTwoTarget, "SCALECOR.PRD"), 1);
    EXPECT_EQ(LastBox().caption, "PRODUCT LOADED SUCCESSFULLY");
    EXPECT_EQ(LastBox().text, "KELTREAT 310 has been successfully loaded as the current product!");
    // The type also carries the button bits, so only the icon bit is tested.
    EXPECT_NE(LastBox().type & MB_ICONINFORMATION, 0u);
    EXPECT_EQ(AnyProductSelected, 1);
    EXPECT_EQ(SlotFlags.productTwo, 1);
    EXPECT_EQ(SlotFlags.productOne, 0);
    EXPECT_EQ(ProductTwoChanged, 1);
    EXPECT_EQ(NameOf(ProductTwo), "KELTREAT 310");
    // A commit leaves the same product in the working slot and in the slot that was targeted.
    EXPECT_EQ(NameOf(WorkingProduct), "KELTREAT 310");
    EXPECT_EQ(ProductTwo.record.componentCount, 4);

    EXPECT_EQ(ModelsCurrent, 0);
    EXPECT_EQ(PhProfileMemory.doseMark, 0);
    EXPECT_EQ(TempProfileMemory.doseMark, 0);
    for (std::int32_t mark : ProfileMarks)
        EXPECT_EQ(mark, 0);
    EXPECT_EQ(DriverProductMarks[0], 0);
    EXPECT_EQ(DriverProductMarks[1], 0);
    EXPECT_EQ(ProductsApplied, 0);
    // The sum covers both steps at once: two marks that hold 0 or 1 add up to 0 only when both are
    // cleared.
    EXPECT_EQ(OrthophosphateStepDone[0] + OrthophosphateStepDone[1], 0);
    EXPECT_EQ(CalciumPhosphateMode, 0);
    EXPECT_EQ(PhProfileMemory.rateMark, 1) << "a product choice leaves the metallurgy marks";
    EXPECT_EQ(PhProductChanged, 1);
    EXPECT_EQ(TempProductChanged, 1);
    EXPECT_EQ(OnePageProductChanged, 1);
    EXPECT_EQ(WorkspaceModified, 1);
    // The metallurgy side stays as it was: the product choice raises the product-changed flags
    // alone.
    EXPECT_EQ(PhMetalChanged, 0);
}

TEST_F(SelectionDialogTest, NoDosageFileSwitchesTheSlotOffAndTheOtherProductKeepsItsOutput) {
    // A real product goes in first, so that switching the slot off is a change and the next call
    // returns 1.
    ChooseProductFor(ProductOneTarget, "SCALECOR.PRD");
    ASSERT_EQ(AnyProductSelected, 1);

    EXPECT_EQ(ChooseProductFor(ProductOneTarget, "NODOSE.PRD"), 1) << "the output changed";
    EXPECT_EQ(LastBox().caption, "DOSAGES OUTPUT SUSPENDED");
    EXPECT_EQ(LastBox().text,
              "Dosages will not be displayed in tables or available as graphs per user request.");
    EXPECT_EQ(AnyProductSelected, 0);
    EXPECT_EQ(SlotFlags.productOne, 0);
    EXPECT_EQ(ModelsCurrent, 0);
    // The remembered names take the pseudo-file, so the next real product counts as new.
    const std::string pseudoField = Text(WorkingProduct.record.fileName, 80);
    // If this name were empty, the two comparisons below could pass without any name having been
    // remembered.
    EXPECT_FALSE(pseudoField.empty());
    EXPECT_EQ(Text(ModelRunMemory.productName, 80), pseudoField);
    EXPECT_EQ(Text(ReportNameKept, 80), pseudoField);

    // With product two giving dosages, switching product one off keeps dosage output on.
    ChooseProductFor(ProductOneTarget, "DISPERSE.PRD");
    ChooseProductFor(ProductTwoTarget, "SCALECOR.PRD");
    // Both slots must be on at this point, or the next step would not show that product two
    // survives.
    ASSERT_EQ(SlotFlags.productOne + SlotFlags.productTwo, 2);
    ChooseProductFor(ProductOneTarget, "NODOSE.PRD");
    EXPECT_EQ(SlotFlags.productOne, 0);
    EXPECT_EQ(SlotFlags.productTwo, 1);
    EXPECT_EQ(AnyProductSelected, 1);
    // Switching the already-off slot off again changes nothing and leaves product two's output.
    EXPECT_EQ(ChooseProductFor(ProductOneTarget, "NODOSE.PRD"), 0);
    EXPECT_EQ(AnyProductSelected, 1);
}

TEST_F(SelectionDialogTest, NoDosageNameDecidesByTheFirstFraction) {
    // The no-dosage name in lower case: without actives it switches output off in the dialog;
    // with actives it loads as a product and the commit switches output off.
    struct Case {
        float first;
        const char* caption;
    };
    const Case cases[] = {{0.0f, "DOSAGES OUTPUT SUSPENDED"},
                          {0.5f, "PRODUCT LOADED SUCCESSFULLY"}};
    for (const Case& c : cases) {
        WriteVariant("SCALECOR.PRD", "LOWER.PRD", "no dosage", c.first);
        // Each round starts from a loaded product, so the zeros checked below come from the
        // LOWER.PRD choice and not from the reset state.
        ChooseProductFor(ProductOneTarget, "SCALECOR.PRD");
        ChooseProductFor(ProductOneTarget, "LOWER.PRD");
        EXPECT_EQ(LastBox().caption, c.caption) << c.first;
        EXPECT_EQ(SlotFlags.productOne, 0) << c.first;
        EXPECT_EQ(AnyProductSelected, 0) << c.first;
    }
}

TEST_F(SelectionDialogTest, NoRateForMetalTwoWhileMetalOneGivesRatesLeavesRatesOn) {
    // The three rate marks start as current, so that the sum checked after the choice shows each
    // of them cleared.
    PhProfileMemory.rateMark = TempProfileMemory.rateMark = 1;
    GraphMetalMark = 1;
    EXPECT_EQ(ChooseMetalFor(MetalOneTarget, "COPPER.MET", true), 1) << "a double click loads";
    EXPECT_EQ(AnyMetalSelected, 1);
    EXPECT_EQ(SlotFlags.metalOne, 1);
    EXPECT_EQ(MetalOneChanged, 1);
    EXPECT_EQ(NameOf(MetalOne), "COPPER");
    // One sum stands for three marks: a single mark left at 1 would make it 1.
    EXPECT_EQ(PhProfileMemory.rateMark + TempProfileMemory.rateMark + GraphMetalMark, 0);
    EXPECT_EQ(DicTargetMetalChanged, 1);
    EXPECT_EQ(PhMetalChanged + TempMetalChanged, 2);
    EXPECT_EQ(AnyProductSelected, 0) << "a metallurgy choice leaves dosage output alone";

    ChooseMetalFor(MetalTwoTarget, "NORATE.MET");
    EXPECT_EQ(LastBox().caption, "DOSAGES OUTPUT SUSPENDED");
    EXPECT_EQ(LastBox().text, "Corrosion rates will not be displayed in tables or available as "
                              "graphs per user request.");
    // The general rate flag follows both slots. Metal two going off leaves it at 1 while metal one
    // still gives rates.
    EXPECT_EQ(SlotFlags.metalTwo, 0);
    EXPECT_EQ(SlotFlags.metalOne, 1);
    EXPECT_EQ(AnyMetalSelected, 1);
    EXPECT_EQ(NameOf(MetalOne), "COPPER");

    // Metal two is already off, so suspending metal one leaves no slot with rates and
    // AnyMetalSelected drops to 0.
    ChooseMetalFor(MetalOneTarget, "NORATE.MET");
    EXPECT_EQ(SlotFlags.metalOne, 0);
    EXPECT_EQ(AnyMetalSelected, 0);
}

TEST_F(SelectionDialogTest, CancelRestoresThePreviousChoice) {
    ChooseProductFor(ProductOneTarget, "SCALECOR.PRD");
    ChooseMetalFor(MetalTwoTarget, "COPPER.MET");
    // A full copy of the slot, taken before the dialog opens, to compare byte for byte after
    // Cancel.
    const ProductSlot before = WorkingProduct;
    // ModelsCurrent is raised and the metallurgy flag below lowered, because the two setup choices
    // changed both. Whatever Cancel touched would then show.
    ModelsCurrent = 1;
    DicTargetMetalChanged = 0;
    // Drops the two success boxes of the setup, so that the last check of this test sees only
    // boxes shown by the cancelled dialogs.
    TestingResetDialogDriver();

    // While the dialog is open the product in progress is backed up and dosage output is off.
    TestingScriptNextDialog(kDialogSelectProduct, [](HWND dialog) {
        EXPECT_EQ(AnyProductSelected, 0);
        EXPECT_EQ(NameOf(WorkingProduct), "NEW PRODUCT");
        TestingClickButton(dialog, IDCANCEL);
    });
    // The target is raised although the dialog is cancelled: a commit made by mistake would then
    // show in product one.
    ProductOneTarget = 1;
    EXPECT_EQ(ChooseProduct(nullptr), 0);
    ProductOneTarget = 0;
    EXPECT_EQ(AnyProductSelected, 1);
    EXPECT_EQ(SlotFlags.productOne, 1);
    EXPECT_EQ(ProductOneChanged, 0);
    EXPECT_EQ(std::memcmp(&WorkingProduct.record, &before.record, sizeof before.record), 0);
    // SCALECOR.PRD has four raw materials, so the first four models are the ones in use and the
    // rest are not compared.
    EXPECT_EQ(std::memcmp(WorkingProduct.models, before.models, 4 * sizeof(ComponentModel)), 0);
    EXPECT_EQ(ModelsCurrent, 1) << "nothing to recompute";

    // Cancel in the metallurgy list for the empty metal one: metal one stays off.
    TestingScriptNextDialog(kDialogSelectMetal,
                            [](HWND dialog) { TestingClickButton(dialog, IDCANCEL); });
    // Metal one was empty before, so going back to the previous state means it stays off, while
    // metal two keeps rate output on.
    MetalOneTarget = 1;
    ChooseMetal(nullptr);
    MetalOneTarget = 0;
    EXPECT_EQ(SlotFlags.metalOne, 0);
    EXPECT_EQ(SlotFlags.metalTwo, 1);
    EXPECT_EQ(AnyMetalSelected, 1);
    EXPECT_EQ(MetalOneChanged, 0);
    EXPECT_EQ(NameOf(WorkingMetal), "COPPER");
    EXPECT_EQ(DicTargetMetalChanged, 0) << "nothing was chosen";
    EXPECT_TRUE(TestingMessageBoxesShown().empty());
}

TEST_F(SelectionDialogTest, FileThatDoesNotLoadKeepsThePreviousChoice) {
    WriteVariant("SCALECOR.PRD", "BADNAN.PRD", "NAN PRODUCT",
                 std::numeric_limits<float>::quiet_NaN());
    // 0.00005 is half the limit of 0.0001, and the message prints it as 5e-05. It is above zero,
    // so a test for zero alone would let it through.
    WriteVariant("SCALECOR.PRD", "NOACTIVE.PRD", "EMPTY PRODUCT", 0.00005f);
    // A valid product: it is refused only because the script deletes the file while the dialog is
    // open.
    WriteVariant("SCALECOR.PRD", "GONE.PRD", "GONE PRODUCT", 0.5f);
    WriteVariant("COPPER.MET", "BADNAN.MET", "NAN METAL", std::numeric_limits<float>::quiet_NaN());
    WriteVariant("COPPER.MET", "NOACTIVE.MET", "EMPTY METAL", 0.0f);
    WriteVariant("COPPER.MET", "GONE.MET", "GONE METAL", 0.5f);
    struct Case {
        bool metal;
        const char* file;
        const char* caption;
        std::string text;
    };
    // The box joins a general sentence and the reason, which names the raw material by its number
    // and name; only that name differs between the product and the metallurgy.
    const std::string nanText =
        "I'm sorry. No valid Product files were found! No valid product file was loaded. Raw "
        "material 1 (";
    const std::string nanValue = "): its weight fraction is not a number.";
    const char* gone =
        "Error opening the file. Please select a new name, check available disk space.";
    const Case cases[] = {
        {false, "BADNAN.PRD", "WARNING", nanText + "HEDP" + nanValue},
        {false, "NOACTIVE.PRD", "PRODUCT NOT LOADED",
         "EMPTY PRODUCT is not a valid product file! Total actives < 0.0001%. Raw material 1 "
         "(HEDP): its weight fraction 5e-05 is not above 0.0001 (0.01 %)."},
        {false, "GONE.PRD", "WARNING", gone},
        {true, "BADNAN.MET", "WARNING", nanText + "COPPER" + nanValue},
        {true, "NOACTIVE.MET", "PRODUCT NOT LOADED",
         "EMPTY METAL is not a valid product file! Total actives < 0.0001%. Raw material 1 "
         "(COPPER): its weight fraction 0 is not above 0.0001 (0.01 %)."},
        {true, "GONE.MET", "WARNING", gone},
    };
    // Both a product and a metallurgy are in place first, so each refusal has a previous choice to
    // keep and an uninvolved side to leave alone.
    ChooseProductFor(ProductOneTarget, "SCALECOR.PRD");
    ChooseMetalFor(MetalOneTarget, "COPPER.MET");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Drops earlier boxes and scripts, so LastBox can only return what this case shows.
        TestingResetDialogDriver();
        const fs::path path = Inhib() / c.file;
        // The file disappears between the listing and OK.
        const bool vanish = std::string(c.file).rfind("GONE", 0) == 0;
        TestingAnswerMessageBoxes({IDOK});
        // The extra step runs in the open dialog before OK, when the row already exists, so the
        // deleted file can still be picked and then fails to open.
        ScriptChoice(c.metal ? kDialogSelectMetal : kDialogSelectProduct, c.file,
                     [path, vanish](HWND) {
                         if (vanish)
                             fs::remove(path);
                     });
        int result;
        if (c.metal) {
            MetalOneTarget = 1;
            result = ChooseMetal(nullptr);
            MetalOneTarget = 0;
        } else {
            ProductOneTarget = 1;
            result = ChooseProduct(nullptr);
            ProductOneTarget = 0;
        }
        EXPECT_EQ(LastBox().caption, c.caption);
        EXPECT_EQ(LastBox().text, c.text);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(AnyProductSelected, 1);
        EXPECT_EQ(AnyMetalSelected, 1);
        EXPECT_EQ(SlotFlags.productOne + SlotFlags.metalOne, 2);
        // Only the flag of the kind just tried is checked: a refused file must not announce a
        // change.
        EXPECT_EQ(c.metal ? MetalOneChanged : ProductOneChanged, 0);
        EXPECT_EQ(NameOf(ProductOne), "KELTREAT 310");
        // The working slots are checked as well as the targets, since a refused file must not
        // leave its own record in the product in progress.
        EXPECT_EQ(NameOf(WorkingProduct), "KELTREAT 310");
        EXPECT_EQ(NameOf(MetalOne), "COPPER");
        EXPECT_EQ(NameOf(WorkingMetal), "COPPER");
    }
}

// A first raw material without actives (0.0001 or less, or not a number) is refused naming the raw
// material and its value, in the words of the other rows' refusal; the previous choice stays.
TEST_F(SelectionDialogTest, AFirstFractionWithoutActivesNamesTheRawMaterialAndItsValue) {
    const std::string firstRow = "Raw material 1 (HEDP): its weight fraction ";
    const std::string notAbove = " is not above 0.0001 (0.01 %).";
    const std::string refused =
        "FIRST PRODUCT is not a valid product file! Total actives < 0.0001%. ";
    // The third fraction is the limit itself: a fraction must lie above 0.0001, so an equal one is
    // refused as well. The negative one gets the same wording, and only the value that is not a
    // number has a caption and text of its own.
    const struct {
        float fraction;
        const char* caption;
        std::string text;
    } cases[] = {
        {1e-30f, "PRODUCT NOT LOADED", refused + firstRow + "1e-30" + notAbove},
        {-0.5f, "PRODUCT NOT LOADED", refused + firstRow + "-0.5" + notAbove},
        {0.0001f, "PRODUCT NOT LOADED", refused + firstRow + "0.0001" + notAbove},
        {std::numeric_limits<float>::quiet_NaN(), "WARNING",
         "I'm sorry. No valid Product files were found! No valid product file was loaded. " +
             firstRow + "is not a number."},
    };
    ChooseProductFor(ProductOneTarget, "SCALECOR.PRD");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fraction);
        // The file is written again in each round under the same name, so it has to be listed and
        // read afresh.
        WriteVariant("SCALECOR.PRD", "FIRST.PRD", "FIRST PRODUCT", c.fraction);
        TestingResetDialogDriver();
        TestingAnswerMessageBoxes({IDOK});
        ScriptChoice(kDialogSelectProduct, "FIRST.PRD");
        ProductOneTarget = 1;
        EXPECT_EQ(ChooseProduct(nullptr), 0);
        ProductOneTarget = 0;
        // Exactly one box may appear, so a refusal followed by a success message would fail here.
        ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
        EXPECT_EQ(LastBox().caption, c.caption);
        EXPECT_EQ(LastBox().text, c.text);
        EXPECT_EQ(NameOf(ProductOne), "KELTREAT 310");
        EXPECT_EQ(AnyProductSelected, 1);
    }
}

// A damaged file is listed by its file name marked as damaged, and choosing it is refused with the
// reason; the previous choice stays.
TEST_F(SelectionDialogTest, ADamagedFileShowsByItsFileNameAndIsRefused) {
    {
        // The inner block closes the stream, so all 100 bytes are on disk before the folder is
        // listed. They are fewer than a product record needs, which gives the reason in the
        // message.
        std::ofstream cut(Inhib() / "CUT.PRD", std::ios::binary);
        cut << std::string(100, 'x');
    }
    // The hex escape ends at G, which is not a hex digit, so the name holds the single control
    // byte 7 between SCALE and GUARD.
    WriteVariant("SCALECOR.PRD", "CONTROL.PRD", "SCALE\x07GUARD", 0.5f);
    const struct {
        const char* file;
        const char* text;
    } cases[] = {
        {"CUT.PRD",
         "CUT.PRD is not a valid product file! The file ends inside its product record."},
        {"CONTROL.PRD", "CONTROL.PRD is not a valid product file! Its name or description holds "
                        "characters that are not text."},
    };
    ChooseProductFor(ProductOneTarget, "SCALECOR.PRD");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TestingResetDialogDriver();
        TestingAnswerMessageBoxes({IDOK});
        const int index = ListPosition(kDialogSelectProduct, c.file);
        std::string row;
        // row is captured by reference: it lives in this loop round, and the script runs within
        // the ChooseProduct call below.
        ScriptChoice(kDialogSelectProduct, c.file, [&row, index](HWND dialog) {
            // LB_GETTEXT takes no buffer length, so the array must hold the whole row. The longest
            // expected here is 25 + 1 + 18 = 44 characters.
            char text[128] = "";
            SendDlgItemMessageA(dialog, kSelectProductList, LB_GETTEXT, index,
                                reinterpret_cast<LPARAM>(text));
            row = text;
        });
        ProductOneTarget = 1;
        EXPECT_EQ(ChooseProduct(nullptr), 0);
        ProductOneTarget = 0;
        std::string expectedRow = c.file;
        // The name is padded to 25 columns before the tab: CUT.PRD has 7 characters and gets 18
        // spaces.
        expectedRow.resize(25, ' ');
        EXPECT_EQ(row, expectedRow + "\t** DAMAGED FILE **");
        ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
        EXPECT_EQ(LastBox().caption, "PRODUCT NOT LOADED");
        EXPECT_EQ(LastBox().text, c.text);
        EXPECT_EQ(NameOf(ProductOne), "KELTREAT 310");
        EXPECT_EQ(NameOf(WorkingProduct), "KELTREAT 310");
        EXPECT_EQ(AnyProductSelected, 1);
        // The slot flag must survive along with the record, or the kept product would no longer
        // give dosages.
        EXPECT_EQ(SlotFlags.productOne, 1);
    }
}

// A damaged metallurgy is refused in the words of a metallurgy, and the metallurgy chosen before
// stays.
TEST_F(SelectionDialogTest, ADamagedMetallurgyIsRefusedAsAMetallurgy) {
    {
        std::ofstream cut(Inhib() / "CUT.MET", std::ios::binary);
        cut << std::string(100, 'x');
    }
    ChooseMetalFor(MetalOneTarget, "COPPER.MET");
    // Drops the success box of COPPER.MET, so the count of one below belongs to the damaged file.
    TestingResetDialogDriver();
    EXPECT_EQ(ChooseMetalFor(MetalOneTarget, "CUT.MET"), 0);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(LastBox().caption, "METAL NOT LOADED");
    EXPECT_EQ(LastBox().text,
              "CUT.MET is not a valid metallurgy file! The file ends inside its metallurgy "
              "record.");
    EXPECT_EQ(NameOf(MetalOne), "COPPER");
    EXPECT_EQ(AnyMetalSelected, 1);
    EXPECT_EQ(SlotFlags.metalOne, 1);
}

// A damaged metallurgy whose second raw material has a weight fraction no form takes: the refusal
// names that raw material by its name when the name is text, by its number alone when the file's
// name field holds bytes that are not (control characters, bytes the character set leaves
// undefined), instead of printing them into the box.
TEST_F(SelectionDialogTest, ARefusalNamesARawMaterialByItsNumberWhenItsNameIsNotText) {
    const std::string refusal = "DAMAGED.MET is not a valid metallurgy file! Raw material 2";
    // The expected text is put together from refusal, an optional name in brackets and this value,
    // so the two forms differ in the brackets alone.
    const std::string value =
        ": its weight fraction 1e-37 lies outside 0.0001 to 1.01 (0.01 to 101 %).";
    // One literal is written in two pieces because a hex escape takes all hex digits that follow
    // it: unsplit, the 6 and 0 after 9D would become part of the escape. The last case shows that
    // a byte above 0x7F can still count as text.
    const struct {
        const char* name; // the bytes of the name field
        std::string text;
    } cases[] = {
        {"\x8F\x01\xC7\x7F\xE9q\x1B\xFF", refusal + value},
        {"BRASS\x07", refusal + value},
        {"CU\x9D"
         "60",
         refusal + value},
        {"ZINC ANODE", refusal + " (ZINC ANODE)" + value},
        {"LAITON \xC9", refusal + " (LAITON \xC9)" + value},
    };
    ChooseMetalFor(MetalOneTarget, "COPPER.MET");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ProductSlot slot{};
        ASSERT_TRUE(LoadProductFile((Inhib() / "MILDSTL.MET").string().c_str(), slot).Ok());
        SetFieldText(slot.record.fileName, "DAMAGED.MET");
        // The field is cleared first, since only the bytes of the new name are copied and the rest
        // of an old name would otherwise follow them.
        std::memset(slot.record.components[1].name, 0, sizeof slot.record.components[1].name);
        std::memcpy(slot.record.components[1].name, c.name, std::strlen(c.name));
        // MILDSTL.MET counts one raw material, yet a fraction in the second row is still checked.
        // The value 1e-37 is tiny but not zero, so the row does not pass as empty.
        slot.record.weightFraction[1] = 1e-37f;
        ASSERT_TRUE(WriteProductFile((Inhib() / "DAMAGED.MET").string().c_str(), slot,
                                     ProductFileLayout::Plain)
                        .Ok());
        TestingResetDialogDriver();
        EXPECT_EQ(ChooseMetalFor(MetalOneTarget, "DAMAGED.MET"), 0);
        ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
        EXPECT_EQ(LastBox().caption, "METAL NOT LOADED");
        EXPECT_EQ(LastBox().text, c.text);
        EXPECT_EQ(NameOf(MetalOne), "COPPER");
    }
}

// A product whose second raw material has a weight fraction of 1e-37 (which no product form
// takes) is not loaded: the box names the raw material and the value, and the previous choice
// stays.
TEST_F(SelectionDialogTest, AFractionTheFormWouldRefuseKeepsTheFileFromLoading) {
    // Only row 1 is changed and the first fraction stays as in the sample, so the refusal comes
    // from the range check and not from the one for missing actives.
    WriteVariant("SCALECOR.PRD", "TINY.PRD", "TINY PRODUCT", 1e-37f, 1);
    ChooseProductFor(ProductOneTarget, "SCALECOR.PRD");
    TestingResetDialogDriver();
    TestingAnswerMessageBoxes({IDOK});
    ScriptChoice(kDialogSelectProduct, "TINY.PRD");
    ProductOneTarget = 1;
    EXPECT_EQ(ChooseProduct(nullptr), 0);
    ProductOneTarget = 0;
    EXPECT_EQ(LastBox().caption, "PRODUCT NOT LOADED");
    const std::string text = LastBox().text;
    // The text is checked in two parts around the raw material's name, which this test leaves
    // open. A result of 0 from rfind means the text begins with these words.
    EXPECT_EQ(text.rfind("TINY.PRD is not a valid product file! Raw material 2 (", 0), 0u) << text;
    EXPECT_NE(
        text.find("): its weight fraction 1e-37 lies outside 0.0001 to 1.01 (0.01 to 101 %)."),
        std::string::npos)
        << text;
    EXPECT_EQ(NameOf(ProductOne), "KELTREAT 310");
    EXPECT_EQ(NameOf(WorkingProduct), "KELTREAT 310");
    EXPECT_EQ(AnyProductSelected, 1);
}

TEST_F(SelectionDialogTest, SameProductAgainShowsNoSuccessMessage) {
    // One product, whose name is its file name; the remembered names are that name too. The
    // listing leaves the file-name field of the last record read in the list text buffer.
    for (const auto& file : fs::directory_iterator(Inhib()))
        fs::remove(file.path());
    // WriteVariant reads its sample from the test folder, so SCALECOR.PRD comes back just long
    // enough to serve as the model for SAME.PRD.
    fs::copy_file(fs::path(KELDOR_TEST_SOURCE_DIR) / "data" / "INHIB" / "SCALECOR.PRD",
                  Inhib() / "SCALECOR.PRD");
    WriteVariant("SCALECOR.PRD", "SAME.PRD", "SAME.PRD", 0.12f);
    fs::remove(Inhib() / "SCALECOR.PRD");
    // Both remembered names must match for the message to stay away; the second half of the test
    // changes one of them and the message returns.
    SetFieldText(ModelRunMemory.productName, "SAME.PRD");
    SetFieldText(ReportNameKept, "SAME.PRD");

    // No answer is queued, as no box is expected. The choice is still committed: the result is 1
    // and the slot flags are set.
    EXPECT_EQ(ChooseProductFor(ProductOneTarget, "SAME.PRD", 0), 1);
    EXPECT_TRUE(TestingMessageBoxesShown().empty());
    EXPECT_EQ(SlotFlags.productOne, 1);
    EXPECT_EQ(ProductOneChanged, 1);
    EXPECT_EQ(NameOf(ProductOne), "SAME.PRD");

    // A remembered name that differs: the message is shown.
    SetFieldText(ReportNameKept, "OTHER.PRD");
    ChooseProductFor(ProductOneTarget, "SAME.PRD");
    EXPECT_EQ(LastBox().caption, "PRODUCT LOADED SUCCESSFULLY");
}

TEST_F(SelectionDialogTest, LastListPositionIsPreselectedInEitherList) {
    struct Case {
        int dialog;
        int index;
        int selected;
    };
    // Three products and three metallurgies are listed.
    const Case cases[] = {{kDialogSelectMetal, 2, 2},
                          {kDialogSelectProduct, 1, 1},
                          {kDialogSelectMetal, 3, 0},
                          {kDialogSelectProduct, 200, 0}};
    for (const Case& c : cases) {
        // Rows count from 0, so in a list of three the index 2 is the last row, while 3 and 200
        // lie past the end and fall back to row 0.
        ProductListIndex = c.index;
        // -1 matches none of the expected rows, so a script that did not run would fail the check.
        int selected = -1;
        TestingScriptNextDialog(c.dialog, [&selected](HWND dialog) {
            selected = static_cast<int>(
                SendDlgItemMessageA(dialog, kSelectProductList, LB_GETCURSEL, 0, 0));
            TestingClickButton(dialog, IDCANCEL);
        });
        if (c.dialog == kDialogSelectMetal)
            ChooseMetal(nullptr);
        else
            ChooseProduct(nullptr);
        EXPECT_EQ(selected, c.selected) << c.index;
    }
    // A choice remembers its position for the other list.
    ChooseProductFor(ProductOneTarget, "NODOSE.PRD");
    // The remembered position is compared with the row the file really has, since that depends on
    // what else is in the folder.
    EXPECT_EQ(ProductListIndex, ListPosition(kDialogSelectProduct, "NODOSE.PRD"));
}

TEST_F(SelectionDialogTest, BackupKeepsRecordModelsAndLimitsAndTheMetalBackupOnlyItsRecord) {
    ASSERT_TRUE(LoadProductFile((Inhib() / "SCALECOR.PRD").string().c_str(), WorkingProduct).Ok());
    // Nine models: the seven of the record built from its raw materials, two more copied whole.
    WorkingProduct.record.componentCount = 9;
    // The models are built from the record first, so that a restore which builds them again gives
    // the same bytes for the comparison below.
    for (int i = 0; i < RecordComponents; ++i)
        BuildModelFromRecord(WorkingProduct.record, i, WorkingProduct.models[i]);
    // Index 8 lies beyond the record's raw materials, so this name can come back only if the
    // backup copied the model itself.
    SetFieldText(WorkingProduct.models[8].record.name, "EXTRA MODEL");
    // A limit changed after loading, so the restored value cannot have come from the file.
    WorkingProduct.limits.maximum[3] = 42.0f;
    const ProductSlot kept = WorkingProduct;
    // Raised by hand, because loading a file directly does not go through the dialog that would
    // set it; the backup must then lower it.
    AnyProductSelected = 1;
    BackupProduct();
    EXPECT_EQ(AnyProductSelected, 0);
    EXPECT_EQ(NameOf(WorkingProduct), "NEW PRODUCT");
    // The backup has just lowered this flag. Raising it before the restore shows that
    // RestoreProduct does not lower it again.
    AnyProductSelected = 1;
    RestoreProduct();
    EXPECT_EQ(AnyProductSelected, 1);
    EXPECT_EQ(std::memcmp(&WorkingProduct.record, &kept.record, sizeof kept.record), 0);
    // Nine models are compared, as many as componentCount says, so both the rebuilt ones and the
    // two extra ones are covered.
    EXPECT_EQ(std::memcmp(WorkingProduct.models, kept.models, 9 * sizeof(ComponentModel)), 0);
    const float restoredLimit = WorkingProduct.limits.maximum[3]; // a packed record's member
    EXPECT_EQ(restoredLimit, 42.0f);

    ASSERT_TRUE(LoadProductFile((Inhib() / "COPPER.MET").string().c_str(), WorkingMetal).Ok());
    const ProductRecord metal = WorkingMetal.record;
    AnyMetalSelected = 1;
    BackupMetal();
    EXPECT_EQ(AnyMetalSelected, 0);
    EXPECT_EQ(NameOf(WorkingMetal), "NEW PRODUCT");
    // Changed after the backup: were the models restored too, this name would be overwritten.
    SetFieldText(WorkingMetal.models[0].record.name, "SCRATCH");
    RestoreMetal();
    EXPECT_EQ(std::memcmp(&WorkingMetal.record, &metal, sizeof metal), 0);
    EXPECT_EQ(Text(WorkingMetal.models[0].record.name, 20), "SCRATCH") << "models not restored";
}

// --- The reruns after a choice -------------------------------------------------------------------

std::vector<std::string> Calls;

// Each hook adds one word to Calls, and the blend and mix hooks append their number, so a test can
// compare order, repeats and arguments in one go.
void SetRecordingHooks() {
    SelectionHooks.recalcWaters = [] { Calls.push_back("waters"); };
    // The two profile hooks return true to report success; the tests below then find a profile
    // that ran marked as current.
    SelectionHooks.calcTempProfile = [](HWND) {
        Calls.push_back("temp");
        return true;
    };
    SelectionHooks.calcPhProfile = [](HWND) {
        Calls.push_back("ph");
        return true;
    };
    SelectionHooks.calcBlend = [](int kind, HWND, TEXTMETRICA) {
        Calls.push_back("blend" + std::to_string(kind));
    };
    SelectionHooks.calcAtTargetPh = [] { Calls.push_back("phTarget"); };
    SelectionHooks.calcAtTargetDic = [] { Calls.push_back("dicTarget"); };
    SelectionHooks.calcAtTargetIndex = [] { Calls.push_back("indexTarget"); };
    SelectionHooks.calcMultiMix = [](int mode, HWND) {
        Calls.push_back("mix" + std::to_string(mode));
    };
}

TEST_F(SelectionDialogTest, RefreshAfterSelectionRerunsWhatExistsInOrder) {
    struct Case {
        const char* what;
        std::int16_t temp, ph, blend, targets;
        std::int32_t onePage, mix;
        std::vector<std::string> calls;
    };
    // The lists are compared whole, so repeats count. A temperature profile on its own runs twice,
    // a one-page summary on its own runs it once, and with a pH profile the summary runs temp and
    // ph after the first ph.
    const std::vector<Case> cases = {
        {"nothing exists", 0, 0, 0, 0, 0, 0, {"waters"}},
        {"everything exists",
         1,
         1,
         1,
         1,
         1,
         1,
         {"waters", "temp", "temp", "ph", "ph", "blend1", "phTarget", "dicTarget", "indexTarget",
          "mix1"}},
        {"one-page summary without profiles", 0, 0, 0, 0, 1, 0, {"waters", "temp"}},
        {"one-page summary with the pH profile", 0, 1, 0, 0, 1, 0, {"waters", "ph", "temp", "ph"}},
        {"temperature profile only", 1, 0, 0, 0, 0, 0, {"waters", "temp", "temp"}},
    };
    SetRecordingHooks();
    for (const Case& c : cases) {
        Calls.clear();
        // All flags are cleared and then set from the table, because the refresh of the round
        // before has changed them.
        ComputedFlags = {};
        ComputedFlags.tempProfile = c.temp;
        ComputedFlags.phProfile = c.ph;
        ComputedFlags.blendTable = c.blend;
        ComputedFlags.phTarget = ComputedFlags.dicTarget = ComputedFlags.indexTarget = c.targets;
        // The grid starts as current, so a 0 afterwards shows that the refresh made it stale.
        ComputedFlags.waterGrid = 1;
        OnePageSummaryFlag = c.onePage;
        MixResultPresent = c.mix;
        WorkspaceModified = 0;
        RefreshAfterSelection();
        EXPECT_EQ(Calls, c.calls) << c.what;
        // A profile that ran is current again; the 3D grid is stale after a rerun of a profile.
        EXPECT_EQ(ComputedFlags.tempProfile, c.temp || c.onePage ? 1 : 0) << c.what;
        EXPECT_EQ(ComputedFlags.phProfile, c.ph) << c.what;
        // The run made for the summary alone does not count here: with neither profile in place
        // beforehand, the grid stays current.
        EXPECT_EQ(ComputedFlags.waterGrid, c.temp || c.ph ? 0 : 1) << c.what;
        // Only the pH profile marks the workspace as modified; a rerun of the temperature profile
        // alone leaves it at 0.
        EXPECT_EQ(WorkspaceModified, c.ph) << c.what;
    }
}

TEST_F(SelectionDialogTest, RefreshWithoutDriversLeavesRerunProfilesStale) {
    // No driver is set: the profiles that a product change made stale stay stale.
    ComputedFlags.tempProfile = ComputedFlags.phProfile = ComputedFlags.waterGrid = 1;
    ComputedFlags.phTarget = ComputedFlags.blendTable = 1;
    RefreshAfterSelection();
    EXPECT_EQ(ComputedFlags.tempProfile, 0);
    EXPECT_EQ(ComputedFlags.phProfile, 0);
    EXPECT_EQ(ComputedFlags.waterGrid, 0);
    EXPECT_EQ(ComputedFlags.phTarget, 1) << "a target is left to its page";
}

TEST_F(SelectionDialogTest, CommittedChoicesRunTheRefreshAndCancelDoesNot) {
    SetRecordingHooks();
    SelectionHooks.graphProductChosen = [] { Calls.push_back("graphProduct"); };
    SelectionHooks.graphMetalChosen = [] { Calls.push_back("graphMetal"); };
    // With the pH profile as the only existing result, the expected lists hold one rerun after the
    // waters.
    ComputedFlags.phProfile = 1;
    Calls.clear();
    ChooseProductFor(ProductOneTarget, "SCALECOR.PRD");
    // The graph hook of a product runs before the recalculation, while that of a metallurgy,
    // further down, runs after it.
    EXPECT_EQ(Calls, (std::vector<std::string>{"graphProduct", "waters", "ph"}));
    Calls.clear();
    ChooseMetalFor(MetalOneTarget, "MILDSTL.MET");
    EXPECT_EQ(Calls, (std::vector<std::string>{"waters", "ph", "graphMetal"}));
    Calls.clear();
    TestingScriptNextDialog(kDialogSelectProduct,
                            [](HWND dialog) { TestingClickButton(dialog, IDCANCEL); });
    // No target is raised and the dialog is cancelled, so even the waters must not be
    // recalculated.
    ChooseProduct(nullptr);
    EXPECT_TRUE(Calls.empty());
}

// The older metallurgy dialog, opened here on the metallurgy template: each file is judged by its
// first fraction and names, loaded into the working metallurgy only, and Cancel restores the
// noted metallurgy.
class LegacyMetalDialogTest : public SelectionDialogTest {
protected:
    // Runs the dialog; a file name selects that file and presses OK, an empty one presses Cancel.
    // inspect runs in the open dialog before the button is pressed.
    void Run(const std::string& fileName, std::function<void()> inspect = nullptr) {
        // The dialog is opened by number below without ChooseMetal, so its template has to be
        // registered here first.
        RegisterDialogTemplate(SelectMetalTemplate());
        const auto entries = ListSelectionFiles(Inhib().string(), SelectMetals);
        // -1 stands for no file and makes the script press Cancel. An empty name matches no entry
        // and so ends here, but a misspelt one would cancel as well.
        int index = -1;
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].fileName == fileName)
                index = static_cast<int>(i);
        TestingScriptNextDialog(kDialogSelectMetal, [index, inspect](HWND dialog) {
            // inspect runs once the dialog is open and filled but before a button is pressed, so
            // it sees the state the listing left.
            if (inspect)
                inspect();
            if (index < 0) {
                TestingClickButton(dialog, IDCANCEL);
                return;
            }
            TestingSelectItem(dialog, kSelectProductList, index);
            TestingClickButton(dialog, IDOK);
        });
        // The older dialog procedure is given directly, so none of what ChooseMetal does before or
        // after its own dialog takes place.
        DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kDialogSelectMetal), nullptr,
                        SelectMetalLegacyDlgProc, 0);
    }
};

TEST_F(LegacyMetalDialogTest, JudgesEachFileByItsFractionAndNames) {
    WriteVariant("MILDSTL.MET", "ZEROACT.MET", "ZERO ACTIVES", 0.0f);
    WriteVariant("MILDSTL.MET", "NOTANUM.MET", "NOT A NUMBER",
                 std::numeric_limits<float>::quiet_NaN());
    // The same zero fraction as in ZEROACT.MET, but with the name NO RATE: here it means rates are
    // switched off, there the file is refused.
    WriteVariant("MILDSTL.MET", "OLDNONE.MET", "NO RATE", 0.0f);
    // rateActive is the expected AnyMetalSelected and metalSelected the expected MetalSelected.
    // They differ for a file that was taken but gives no rates.
    struct Case {
        const char* file;
        const char* caption;
        const char* text; // empty: not checked
        int rateActive;
        int metalSelected;
    };
    const Case kCases[] = {
        {"MILDSTL.MET", "METAL LOADED SUCCESSFULLY", "", 1, 1},
        {"NORATE.MET", "CORROSION RATE OUTPUT SUSPENDED",
         "Corrosion rates will not be displayed in tables or available as graphs per user "
         "request.",
         0, 1},
        {"OLDNONE.MET", "CORROSION RATE OUTPUT SUSPENDED", "", 0, 1},
        {"ZEROACT.MET", "METAL NOT LOADED",
         "ZERO ACTIVES is not a valid Metallurgy file! Total actives < 0.0001%. Raw material 1 "
         "(MILD STEEL): its weight fraction 0 is not above 0.0001 (0.01 %).",
         0, 1},
        {"NOTANUM.MET", "WARNING",
         "I'm sorry. No valid Metallurgy files were found! No valid product file was loaded. Raw "
         "material 1 (MILD STEEL): its weight fraction is not a number.",
         0, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        TestingResetDialogDriver();
        // The two flags start at opposite values, so a rateActive of 0 and a metalSelected of 1
        // can only come from the dialog.
        AnyMetalSelected = 1;
        MetalSelected = 0;
        // The slot is emptied, so the file name found in it below must come from this round's
        // file.
        WorkingMetal = ProductSlot{};
        TestingAnswerMessageBoxes({IDOK});
        Run(c.file);
        ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
        EXPECT_EQ(LastBox().caption, c.caption);
        // An empty text skips the comparison; the success message depends on the loaded name and
        // is checked after the loop.
        if (*c.text) {
            EXPECT_EQ(LastBox().text, c.text);
        }
        EXPECT_EQ(AnyMetalSelected, c.rateActive);
        EXPECT_EQ(MetalSelected, c.metalSelected);
        // The working metallurgy holds the file's record, whatever the judgement.
        EXPECT_FALSE(
            Text(WorkingMetal.record.fileName, sizeof WorkingMetal.record.fileName).empty());
        // No slot takes the choice.
        EXPECT_EQ(SlotFlags.metalOne, 0);
        // The reset left metal one empty, and this dialog must not fill it, unlike a choice made
        // through ChooseMetal.
        EXPECT_EQ(NameOf(MetalOne), "");
    }
    // The success message names the metallurgy.
    TestingResetDialogDriver();
    TestingAnswerMessageBoxes({IDOK});
    Run("MILDSTL.MET");
    EXPECT_EQ(LastBox().text,
              NameOf(WorkingMetal) + " has been successfully loaded as the current metal!");
}

TEST_F(LegacyMetalDialogTest, CancelRestoresTheNotedMetallurgyAndAnEmptyFolderSaysSo) {
    // A metallurgy noted by ChooseMetal's backup, then another loaded by the dialog's listing.
    ASSERT_TRUE(LoadProductFile((Inhib() / "COPPER.MET").string().c_str(), WorkingMetal).Ok());
    // Notes COPPER.MET as the metallurgy to return to; the working slot itself then holds a blank
    // record.
    BackupMetal();
    const std::string noted = Text(MetalBackup.name, sizeof MetalBackup.name);
    MetalSelected = 1;
    // The empty name makes Run press Cancel, so what the working slot holds afterwards comes from
    // the backup.
    Run("");
    EXPECT_EQ(NameOf(WorkingMetal), noted);
    EXPECT_TRUE(TestingMessageBoxesShown().empty());

    // The product files stay in the folder, so the listing has to find no metallurgy among files
    // of the other kind.
    for (const auto& file : fs::directory_iterator(Inhib()))
        if (file.path().extension() == ".MET")
            fs::remove(file.path());
    WorkingMetal = ProductSlot{};
    // Starts at 1, so the 0 seen while the dialog is open was set by the listing.
    MetalSelected = 1;
    int selectedWhileOpen = -1;
    std::string nameWhileOpen;
    TestingAnswerMessageBoxes({IDOK});
    // Capturing by reference works because the script runs inside this Run call, while both
    // variables still exist.
    Run("", [&] {
        selectedWhileOpen = MetalSelected;
        nameWhileOpen = NameOf(WorkingMetal);
    });
    // Only the empty listing shows a box; the Cancel that follows adds none.
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(LastBox().text, "I'm sorry. No valid Metallurgy files were found!");
    EXPECT_EQ(selectedWhileOpen, 0);
    EXPECT_EQ(nameWhileOpen, noted); // RestoreMetal at the listing
}

} // namespace
