// The product formulation editor through its dialog: composing and saving a product, the hashed
// password (new, kept, removed, checked, upgraded from an older plain one), failed saves that keep
// the form, opening, deleting, Cancel and the help.
#include "product_fixtures.h"

#include "platform/testing_dialogs.h"
#include "platform/win.h"
#include "products/password_hash.h"
#include "products/product_form.h"
#include "products/product_selection.h"
#include "products/raw_material_selection.h"
#include "resources/dialog_product_form.h"
#include "resources/dialog_raw_material.h"
#include "resources/dialog_select_product.h"
#include "state/data_directory.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/selection_records.h"

#include <algorithm>
#include <functional>
#include <set>
#include <utility>
#include <memory>

namespace {

namespace fs = std::filesystem;

// The last message box shown; an empty one when none was.
const TestingMessageBox& LastBox() {
    // Static because a reference is returned, so the empty box has to outlive the call.
    static const TestingMessageBox none{};
    const auto& shown = TestingMessageBoxesShown();
    return shown.empty() ? none : shown.back();
}

// Text past 255 characters is cut. Padding is kept, so expected values have to spell out leading
// and trailing blanks.
std::string Item(HWND dialog, int id) {
    char text[256] = "";
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// Compares byte for byte, so case matters: a file with "HERON" does not hold "Heron". A false
// result says something about stored text only if the file was written unscrambled, which is how
// Reset leaves EncryptProductFiles.
bool Holds(const Bytes& bytes, const std::string& text) {
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

// Runs the real dialog code against scripted answers. Scripts and message-box answers have to be
// queued before the click or call that opens the dialog or box, because control comes back only
// after it has closed. Files live in the scratch drive, but the program state is global and has to
// be put back around each test.
class ProductFormTest : public ProductFileTest {
protected:
    void SetUp() override {
        ProductFileTest::SetUp();
        TestingInstallDialogDriver();
        TestingResetDialogDriver();
        // Has to come before DataDirectory is pointed at the scratch folder below, since TearDown
        // restores this copy.
        std::snprintf(savedDirectory_, sizeof savedDirectory_, "%s", DataDirectory);
        // The tests save, rename and delete files, so they work on copies. copy_file throws when
        // the target exists or the source is not a regular file, so the scratch folder must start
        // empty and the data folder must hold plain files.
        for (const auto& file :
             fs::directory_iterator(fs::path(KELDOR_TEST_SOURCE_DIR) / "data" / "INHIB"))
            fs::copy_file(file.path(), Inhib() / file.path().filename());
        // This is the parent of INHIB: products saved through the form turn up in ZEPO/INHIB below
        // it.
        std::snprintf(DataDirectory, sizeof DataDirectory, "%s", (root_ / "ZEPO").c_str());
        // Runs after the base SetUp, which sets EncryptProductFiles to 1. Reset brings it back to
        // 0, the state in which the form shows "ENCRYPT OFF".
        Reset();
    }
    // Puts the globals back as well, so that a later test in the same process does not inherit a
    // product, a list position or a folder that is about to be removed.
    void TearDown() override {
        std::snprintf(DataDirectory, sizeof DataDirectory, "%s", savedDirectory_);
        Reset();
        TestingResetDialogDriver();
        ProductFileTest::TearDown();
    }
    static void Reset() {
        SlotFlags = {};
        AnyProductSelected = 0;
        ProductSelected = 0;
        ProductListIndex = 0;
        RawMaterialListIndex = 0;
        WorkingProduct = ProductSlot{};
        ResetProductRecordSet(1);
        EncryptProductFiles = 0;
    }

    // Full path for file-system calls. ReadBytes adds the root itself and takes the same folder as
    // "ZEPO/INHIB/...".
    fs::path Inhib() const { return root_ / "ZEPO" / "INHIB"; }

    // Runs the form; script acts in it. The form must have ended when the script returns.
    void RunForm(const std::function<void(HWND)>& script) {
        // Queued first, because the script runs inside OpenProductForm. By the time RunForm
        // returns the script is over, so it may capture the test's locals by reference. An ASSERT
        // that fails in a script leaves the script alone, not the test.
        TestingScriptNextDialog(0, script);
        OpenProductForm(nullptr);
    }

    // Scripts the raw-material list to take fileName.
    void ScriptRawMaterial(const std::string& fileName) {
        // The position in this listing is used as the row in the list box, so the dialog has to
        // fill its box in the same order as ListRawMaterialFiles.
        const auto entries = ListRawMaterialFiles(Inhib().string());
        int index = -1;
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].fileName == fileName)
                index = static_cast<int>(i);
        // Stops before anything is queued when the file is not listed; selecting row -1 would make
        // the later failure harder to read.
        ASSERT_GE(index, 0) << fileName;
        // This merely queues the choice; the caller's next click opens the list. The index is
        // captured by value because this helper has returned by then.
        TestingScriptNextDialog(kDialogRawMaterialList, [index](HWND list) {
            TestingSelectItem(list, kRawMaterialList, index);
            TestingClickButton(list, IDOK);
        });
    }

    // Scripts "SELECT PRODUCT" to take fileName (and answers its success message).
    void ScriptProductChoice(const std::string& fileName) {
        // As with raw materials, the position in the listing has to match the row in the dialog's
        // list.
        const auto entries = ListSelectionFiles(Inhib().string(), SelectProducts);
        int index = -1;
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].fileName == fileName)
                index = static_cast<int>(i);
        ASSERT_GE(index, 0) << fileName;
        TestingAnswerMessageBoxes({IDOK});
        TestingScriptNextDialog(kDialogSelectProduct, [index](HWND list) {
            TestingSelectItem(list, kSelectProductList, index);
            TestingClickButton(list, IDOK);
        });
    }

    // Scripts the password prompt: typed text and OK, or Cancel when typed is null.
    static void ScriptPassword(const char* typed) {
        // The pointer is copied, not the text, so the string has to live until the prompt appears.
        // String literals do.
        TestingScriptNextDialog(kDialogProductPassword, [typed](HWND prompt) {
            if (typed == nullptr) {
                TestingClickButton(prompt, IDCANCEL);
                return;
            }
            TestingTypeText(prompt, kFormPassword, typed);
            TestingClickButton(prompt, IDOK);
        });
    }

    // Composes a product of HEDP (row 1, 40 %) and PAA (row 3, 60 %) named NEWPROD.PRD.
    void Compose(HWND form, const char* password) {
        // A choice is queued right before the click that uses it, since a script goes to the next
        // list opened. Row 2 stays empty, which leaves a gap between the two materials that the
        // save has to close.
        ScriptRawMaterial("HEDP.INH");
        TestingClickButton(form, FormRowChoose(1));
        ScriptRawMaterial("PAA.INH");
        TestingClickButton(form, FormRowChoose(3));
        TestingTypeText(form, FormRowPercent(1), "40");
        TestingTypeText(form, FormRowPercent(3), "60");
        TestingTypeText(form, kFormName, "NEW BLEND");
        TestingTypeText(form, kFormDescription, "TEST BLEND");
        TestingTypeText(form, kFormFileName, "NEWPROD.PRD");
        // With null the box is not touched at all, which differs from typing an empty string.
        if (password != nullptr)
            TestingTypeText(form, kFormPassword, password);
    }

    // An EXPECT is used because an ASSERT cannot return from a function that gives back a value.
    // After a failed load the caller still gets a slot, so its own checks fail too instead of
    // crashing on null.
    std::unique_ptr<ProductSlot> LoadSaved(const char* name) const {
        auto slot = std::make_unique<ProductSlot>();
        EXPECT_TRUE(LoadProductFile((Inhib() / name).c_str(), *slot).Ok());
        return slot;
    }

    // Saves through the form (answering the success message).
    static void SaveAndClose(HWND form) {
        // The success box appears while the click is being handled, so its answer must already be
        // waiting.
        TestingAnswerMessageBoxes({IDOK});
        TestingClickButton(form, IDOK);
    }

    // Holds the folder name from SetUp to TearDown; a name of more than 255 characters would come
    // back cut.
    char savedDirectory_[256] = "";
};

TEST_F(ProductFormTest, ComposedProductIsSavedWithRowsInOrderAndAHashedPassword) {
    RunForm([&](HWND form) {
        EXPECT_EQ(Item(form, kFormEncrypt), "ENCRYPT OFF");
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(form, kFormDelete)));
        Compose(form, "Blue Heron");
        TestingClickButton(form, kFormCalc);
        // 40 + 60 gives 100 % active, and water is what remains to 100, so 0. Both are padded to
        // seven characters.
        EXPECT_EQ(Item(form, kFormActive), "100.000");
        EXPECT_EQ(Item(form, kFormWater), "  0.000");
        EXPECT_EQ(Item(form, FormRowName(1)), "HEDP");
        // The typed "60" comes back as " 60.000": the calculation reads the boxes and writes them
        // again in its own format.
        EXPECT_EQ(Item(form, FormRowPercent(3)), " 60.000");
        SaveAndClose(form);
    });
    ASSERT_FALSE(TestingMessageBoxesShown().empty());
    EXPECT_EQ(LastBox().text, "Product Data Successfully Stored in file NEWPROD.PRD");
    EXPECT_EQ(LastBox().caption, "INFORMATION - NOT ENCRYPTED");
    // Reset left this flag at 0, so the 1 comes from the save, which makes the product the active
    // one.
    EXPECT_EQ(AnyProductSelected, 1);

    const Bytes file = ReadBytes("ZEPO/INHIB/NEWPROD.PRD");
    ASSERT_EQ(file.size(), sizeof(ProductRecord));
    // Both spellings are searched because the password check ignores case, so a readable copy in
    // capitals would give the password away as much as the typed one.
    EXPECT_FALSE(Holds(file, "Blue Heron"));
    EXPECT_FALSE(Holds(file, "BLUE HERON"));
    auto saved = LoadSaved("NEWPROD.PRD");
    EXPECT_EQ(FieldText(saved->record.name), "NEW BLEND");
    // The unary plus hands EXPECT_EQ a plain value instead of a reference into the record.
    EXPECT_EQ(+saved->record.componentCount, 2);
    // Rows 1 and 3 of the form are rows 1 and 2 of the file, sorted by target code (calcite 0
    // before amorphous silica 2).
    EXPECT_EQ(FieldText(saved->record.components[0].name), "HEDP");
    EXPECT_EQ(+saved->record.weightFraction[0], 0.4f);
    EXPECT_EQ(+saved->record.weightFraction[1], 0.6f);
    // The first place after the two in use has to be zero; the 0.6 typed in row 3 must have moved
    // to place 1, not been copied there.
    EXPECT_EQ(+saved->record.weightFraction[2], 0.0f);
    EXPECT_EQ(+saved->record.protect, 1);
    EXPECT_TRUE(IsHashedPassword(saved->record.password));
    EXPECT_TRUE(CheckProductPassword(saved->record.password, "blue heron"));
}

// Every box of the form is read into its own field and every row is filled back from its own
// raw material and fraction: seven rows with seven different raw materials or percentages, and a
// name, description and file name that differ from each other.
TEST_F(ProductFormTest, EveryBoxIsReadIntoItsOwnFieldAndEveryRowFilledFromItsOwn) {
    // HEDP and PAA each appear twice, with different percentages, so a mix-up between rows of the
    // same material still shows in the fractions.
    const char* files[7] = {"HEDP.INH",     "PAA.INH",  "TTA.INH", "ZNCL2.INH",
                            "ORTHOPO4.INH", "HEDP.INH", "PAA.INH"};
    const char* percents[7] = {"3", "5.5", "7", "11.25", "13", "17.5", "19"};
    const double fractions[7] = {0.03, 0.055, 0.07, 0.1125, 0.13, 0.175, 0.19};
    // Declared outside the script because the names are compared with the file after the form has
    // closed.
    std::string names[7];
    std::unique_ptr<ProductSlot> saved;
    RunForm([&](HWND form) {
        for (int row = 1; row <= 7; ++row) {
            ScriptRawMaterial(files[row - 1]);
            TestingClickButton(form, FormRowChoose(row));
            // CurrentRawMaterial holds the latest choice, so the name has to be taken before the
            // next row's list is opened.
            names[row - 1] = FieldText(CurrentRawMaterial.name);
            TestingTypeText(form, FormRowPercent(row), percents[row - 1]);
        }
        // If the choices did not reach CurrentRawMaterial, the names would all be equal and the
        // row checks below would prove little.
        ASSERT_NE(names[0], names[1]);
        TestingTypeText(form, kFormName, "NAME ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        TestingTypeText(form, kFormDescription, "DESCRIPTION 0123456789ABCDEFGHIJ");
        TestingTypeText(form, kFormFileName, "ROWS.PRD");
        TestingTypeText(form, kFormPassword, "Kestrel");
        TestingClickButton(form, kFormCalc);

        // The calculation has already read the boxes into the working product, so the fields can
        // be checked before any save.
        const ProductRecord& r = WorkingProduct.record;
        // The name keeps 19 characters, "NAME " and the letters A to N. The description keeps 20,
        // "DESCRIPTION " and the digits 0 to 7.
        EXPECT_EQ(FieldText(r.name), std::string("NAME ABCDEFGHIJKLMNOPQRSTUVWXYZ").substr(0, 19));
        EXPECT_EQ(FieldText(r.description),
                  std::string("DESCRIPTION 0123456789ABCDEFGHIJ").substr(0, 20));
        EXPECT_EQ(FieldText(r.fileName), "ROWS.PRD");
        EXPECT_EQ(+r.componentCount, 7);
        EXPECT_EQ(+r.protect, 1);
        EXPECT_TRUE(CheckProductPassword(r.password, "kestrel"));
        for (int row = 1; row <= 7; ++row) {
            SCOPED_TRACE(testing::Message() << "row " << row);
            EXPECT_EQ(+r.weightFraction[row - 1], static_cast<float>(fractions[row - 1]));
            EXPECT_EQ(FieldText(r.components[row - 1].name), names[row - 1]);
            char shown[16];
            // Goes through float as the stored fraction does, so rounding matches: 0.1125 becomes
            // 11.25 and is shown as " 11.250".
            std::snprintf(shown, sizeof shown, "%7.3f",
                          static_cast<double>(static_cast<float>(fractions[row - 1]) * 100.0f));
            EXPECT_EQ(Item(form, FormRowPercent(row)), shown);
            EXPECT_EQ(Item(form, FormRowName(row)), names[row - 1]);
        }
        // 3 + 5.5 + 7 + 11.25 + 13 + 17.5 + 19 = 76.25, which leaves 23.75 for water.
        EXPECT_EQ(Item(form, kFormActive), " 76.250");
        EXPECT_EQ(Item(form, kFormWater), " 23.750");
        SaveAndClose(form);
    });
    EXPECT_EQ(LastBox().text, "Product Data Successfully Stored in file ROWS.PRD");
    // The file keeps each raw material with its own fraction (the rows sorted by target code).
    saved = LoadSaved("ROWS.PRD");
    ASSERT_EQ(+saved->record.componentCount, 7);
    // Sorting by target code changes the row order, so pairs are compared without regard to
    // position. A multiset keeps repeated pairs, and pairing name with fraction catches a sort
    // that moves one without the other: HEDP must still have 0.03 and 0.175.
    std::multiset<std::pair<std::string, float>> written, typed;
    for (int i = 0; i < 7; ++i) {
        written.insert(
            {FieldText(saved->record.components[i].name), +saved->record.weightFraction[i]});
        typed.insert({names[i], static_cast<float>(fractions[i])});
    }
    EXPECT_EQ(written, typed);
    EXPECT_EQ(FieldText(saved->record.description), "DESCRIPTION 01234567");
}

TEST_F(ProductFormTest, PercentagesOutsideTheRangeCountAsNothing) {
    RunForm([&](HWND form) {
        // As fractions, 0.005 % is 0.00005 and below the smallest accepted value of 0.0001, 101 %
        // is 1.01 and just accepted, and 101.5 % is 1.015 and too large. "ten" is not a number and
        // adds nothing.
        TestingTypeText(form, FormRowPercent(1), "0.005");
        TestingTypeText(form, FormRowPercent(2), "101");
        TestingTypeText(form, FormRowPercent(3), "101.5");
        TestingTypeText(form, FormRowPercent(4), "ten");
        TestingClickButton(form, kFormCalc);
        EXPECT_EQ(Item(form, kFormActive), "101.000");
        // A refused percentage is shown with a trailing blank, unlike an accepted one.
        EXPECT_EQ(Item(form, FormRowPercent(1)), "  0.000 ");
        EXPECT_EQ(Item(form, FormRowPercent(2)), "101.000");
        EXPECT_EQ(Item(form, FormRowPercent(3)), "  0.000 ");
        // No raw material was chosen in any row, so row 2 is counted for its percentage alone.
        EXPECT_EQ(+WorkingProduct.record.componentCount, 1);
        TestingClickButton(form, IDCANCEL);
    });
    // Both ends of the range belong to it.
    EXPECT_TRUE(FormFractionValid(0.0001f));
    EXPECT_TRUE(FormFractionValid(1.01f));
    EXPECT_FALSE(FormFractionValid(0.00009f));
}

TEST_F(ProductFormTest, FailedSavesKeepTheFormOpen) {
    RunForm([&](HWND form) {
        Compose(form, nullptr);
        // A bare two-letter name, a name with a blank and a name with a wildcard all end in the
        // same message.
        const struct {
            const char* name;
            const char* text;
        } refused[] = {
            {"AB", MsgNoFileName}, {"NO FILE.PRD", MsgNoFileName}, {"X*.PRD", MsgNoFileName}};
        for (const auto& c : refused) {
            SCOPED_TRACE(c.name);
            TestingTypeText(form, kFormFileName, c.name);
            TestingAnswerMessageBoxes({IDOK});
            TestingClickButton(form, IDOK);
            EXPECT_EQ(LastBox().text, c.text);
            EXPECT_EQ(LastBox().caption, "ERROR - PLEASE CORRECT");
            EXPECT_TRUE(IsWindowVisible(form));
        }
        // The folder cannot be written: the message names the path, the form stays.
        std::snprintf(DataDirectory, sizeof DataDirectory, "%s",
                      (root_ / "MISSING").string().c_str());
        TestingTypeText(form, kFormFileName, "GOOD.PRD");
        TestingAnswerMessageBoxes({IDOK});
        TestingClickButton(form, IDOK);
        EXPECT_EQ(LastBox().text, MsgCannotCreateProduct);
        EXPECT_TRUE(IsWindowVisible(form));
        // Has to be undone before the last save. That save uses the same open form, which shows
        // that the refused attempts left its contents usable.
        std::snprintf(DataDirectory, sizeof DataDirectory, "%s", (root_ / "ZEPO").c_str());
        SaveAndClose(form);
    });
    EXPECT_EQ(ReadBytes("ZEPO/INHIB/GOOD.PRD").size(), sizeof(ProductRecord));
}

TEST_F(ProductFormTest, OpeningAProtectedProductAsksItsPassword) {
    // Saved once with a password, then opened with right, other-case and wrong passwords.
    RunForm([&](HWND form) {
        Compose(form, "Heron");
        SaveAndClose(form);
    });
    // 0 means the product was opened, -2 that it was refused. Cancelling the prompt counts the
    // same as a wrong password.
    const struct {
        const char* typed; // null: the prompt is cancelled
        int result;
    } cases[] = {{"Heron", 0}, {"HERON", 0}, {"heron", 0}, {"Egret", -2}, {nullptr, -2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "(cancel)");
        RunForm([&](HWND form) {
            // A marker: a successful opening must replace it, a refused one must leave it in the
            // box.
            TestingTypeText(form, kFormName, "TYPED");
            // Queued in the order the dialogs appear: first the product list, then the password
            // prompt.
            ScriptProductChoice("NEWPROD.PRD");
            ScriptPassword(c.typed);
            // Called directly instead of through the Open button, because the click would not give
            // back the result code.
            EXPECT_EQ(OpenProductForEdit(form), c.result);
            // A wrong password resets the product and keeps what the form shows.
            EXPECT_EQ(Item(form, kFormName), c.result == 0 ? "NEW BLEND" : "TYPED");
            EXPECT_EQ(ProductOpened, c.result == 0 ? 1 : 0);
            if (c.result == 0) {
                EXPECT_EQ(Item(form, kFormPassword), "********"); // a placeholder, not the hash
                // PAA was composed in row 3 but comes back in row 2, as the save closed the gap.
                EXPECT_EQ(Item(form, FormRowName(2)), "POLYACRYLATE");
            } else {
                EXPECT_EQ(FieldText(WorkingProduct.record.name), "NEW PRODUCT");
            }
            TestingClickButton(form, IDCANCEL);
        });
    }
}

TEST_F(ProductFormTest, PlaceholderKeepsTheHashClearingRemovesItNewTextReplacesIt) {
    RunForm([&](HWND form) {
        Compose(form, "Heron");
        SaveAndClose(form);
    });
    const Bytes first = ReadBytes("ZEPO/INHIB/NEWPROD.PRD");
    auto saved = LoadSaved("NEWPROD.PRD");
    char hash[PasswordFieldBytes];
    // Copied out because saved is replaced by a new slot in each round below.
    std::memcpy(hash, saved->record.password, sizeof hash);

    // The cases build on one another through the same file, so their order matters: "Heron" opens
    // the first, its unchanged hash lets "heron" open the second, which sets "Kestrel", and
    // "KESTREL" opens the third, where a leading blank removes the protection.
    const struct {
        const char* name;
        const char* typed; // null: the placeholder stays untouched
        int protect;
        const char* checks; // a password that must open it afterwards
    } cases[] = {{"untouched", nullptr, 1, "heron"},
                 {"new text", "Kestrel", 1, "KESTREL"},
                 {"first blank", " Kestrel", 0, nullptr},
                 {"cleared", "", 0, nullptr}};
    // The password the file needs at the start of the next round; null means that no prompt is
    // expected.
    const char* current = "Heron";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunForm([&](HWND form) {
            ScriptProductChoice("NEWPROD.PRD");
            // An unprotected product opens without a prompt, so a script queued for one would be
            // left unused.
            if (current != nullptr)
                ScriptPassword(current);
            ASSERT_EQ(OpenProductForEdit(form), 0);
            if (c.typed != nullptr)
                TestingTypeText(form, kFormPassword, c.typed);
            SaveAndClose(form);
        });
        saved = LoadSaved("NEWPROD.PRD");
        EXPECT_EQ(+saved->record.protect, c.protect);
        if (std::string(c.name) == "untouched") {
            // Equal bytes show that the placeholder's asterisks were not taken for a new password
            // and hashed.
            EXPECT_EQ(std::memcmp(saved->record.password, hash, sizeof hash), 0);
        }
        if (c.checks != nullptr) {
            EXPECT_TRUE(CheckProductPassword(saved->record.password, c.checks));
        } else {
            // A zero first byte is an empty password field, which goes with protect being 0.
            EXPECT_EQ(saved->record.password[0], 0);
        }
        current = c.protect ? c.checks : nullptr;
    }
    EXPECT_EQ(first.size(), sizeof(ProductRecord));
}

TEST_F(ProductFormTest, OlderPlainPasswordOpensOnceAndIsSavedHashed) {
    // Written straight to disk, because saving through the form would hash the password.
    ProductSlot legacy{};
    legacy.record = MakeRecord("LEGACY");
    SetFieldText(legacy.record.fileName, "LEGACY.PRD");
    SetFieldText(legacy.record.password, "Secret");
    legacy.record.protect = 1;
    ASSERT_TRUE(
        WriteProductFile((Inhib() / "LEGACY.PRD").c_str(), legacy, ProductFileLayout::Plain).Ok());
    // Makes sure the file really starts with a readable password; without this the searches after
    // the save could pass for the wrong reason.
    ASSERT_TRUE(Holds(ReadBytes("ZEPO/INHIB/LEGACY.PRD"), "Secret"));
    RunForm([&](HWND form) {
        ScriptProductChoice("LEGACY.PRD");
        // The stored text is "Secret", so a plain password is compared without regard to case too.
        ScriptPassword("SECRET");
        ASSERT_EQ(OpenProductForEdit(form), 0);
        // The hash is made on opening, before any save, so saving with the password box untouched
        // is enough to replace the plain text in the file.
        EXPECT_TRUE(IsHashedPassword(WorkingProduct.record.password));
        SaveAndClose(form);
    });
    const Bytes file = ReadBytes("ZEPO/INHIB/LEGACY.PRD");
    EXPECT_FALSE(Holds(file, "Secret"));
    EXPECT_FALSE(Holds(file, "SECRET"));
    auto saved = LoadSaved("LEGACY.PRD");
    EXPECT_EQ(+saved->record.protect, 1);
    EXPECT_TRUE(CheckProductPassword(saved->record.password, "secret"));
}

TEST_F(ProductFormTest, DeleteAsksAndReportsWhatHappened) {
    RunForm([&](HWND form) {
        Compose(form, nullptr);
        SaveAndClose(form);
    });
    RunForm([&](HWND form) {
        // The button is disabled; its command without an opened product only warns.
        TestingAnswerMessageBoxes({IDOK});
        // Sends what a click on the button would send, since a disabled button does not react to
        // one.
        SendMessageA(form, WM_COMMAND, MAKEWPARAM(kFormDelete, BN_CLICKED), 0);
        EXPECT_EQ(LastBox().text, "YOU MUST OPEN A PRODUCT FILE BEFORE YOU CAN DELETE IT!");
        // The product was saved without a password, so no prompt is scripted here.
        ScriptProductChoice("NEWPROD.PRD");
        TestingClickButton(form, kFormOpen);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(form, kFormDelete)));
        // Two boxes follow: the first answer goes to the question, the second closes the report of
        // what happened.
        TestingAnswerMessageBoxes({IDNO, IDOK});
        TestingClickButton(form, kFormDelete);
        EXPECT_EQ(LastBox().text, "NEWPROD.PRD not deleted at your request!");
        EXPECT_TRUE(fs::exists(Inhib() / "NEWPROD.PRD"));
        // Gone behind the form's back: the failure is told, nothing is reset.
        fs::rename(Inhib() / "NEWPROD.PRD", Inhib() / "AWAY.BAK");
        TestingAnswerMessageBoxes({IDYES, IDOK});
        TestingClickButton(form, kFormDelete);
        EXPECT_EQ(LastBox().caption, "WARNING - FILE NOT DELETED");
        EXPECT_EQ(Item(form, kFormName), "NEW BLEND");
        // The form still has the product open after the failure, so once the file is back the same
        // button can delete it.
        fs::rename(Inhib() / "AWAY.BAK", Inhib() / "NEWPROD.PRD");
        TestingAnswerMessageBoxes({IDYES, IDOK});
        TestingClickButton(form, kFormDelete);
        EXPECT_EQ(LastBox().text, "NEWPROD.PRD deleted at your request!");
        EXPECT_FALSE(fs::exists(Inhib() / "NEWPROD.PRD"));
        // A successful deletion empties the form to a new product, and with nothing open the
        // button is disabled again.
        EXPECT_EQ(Item(form, kFormName), "NEW PRODUCT");
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(form, kFormDelete)));
        TestingClickButton(form, IDCANCEL);
    });
}

TEST_F(ProductFormTest, CancelGivesBackTheProductAndDosageActive) {
    // Stands for a product already in use before the form opens; its name and first material
    // differ from what Compose enters, so a missing restore would show.
    WorkingProduct.record = MakeRecord("ACTIVE ONE");
    AnyProductSelected = 1;
    RunForm([&](HWND form) {
        // Opening the form clears the flag and the working product, so Cancel has to bring back a
        // copy kept elsewhere.
        EXPECT_EQ(AnyProductSelected, 0);
        EXPECT_EQ(FieldText(WorkingProduct.record.name), "NEW PRODUCT");
        TestingClickButton(form, kFormEncrypt);
        EXPECT_EQ(Item(form, kFormEncrypt), "ENCRYPT ON");
        Compose(form, nullptr);
        TestingClickButton(form, IDCANCEL);
    });
    EXPECT_EQ(AnyProductSelected, 1);
    EXPECT_EQ(FieldText(WorkingProduct.record.name), "ACTIVE ONE");
    EXPECT_EQ(FieldText(WorkingProduct.record.components[0].name), "PHOSPHONATE");
    // Reset set this to 0 and the button turned it on: Cancel restores the product but not the
    // encryption switch.
    EXPECT_EQ(EncryptProductFiles, 1);
    EXPECT_FALSE(fs::exists(Inhib() / "NEWPROD.PRD"));
}

TEST_F(ProductFormTest, HelpExplainsTheFieldInUse) {
    RunForm([&](HWND form) {
        // One answer for each help box in this script: two from the Help button and one from F1.
        // Choosing a raw material and calculating show none.
        TestingAnswerMessageBoxes({IDOK, IDOK, IDOK});
        TestingClickButton(form, kFormHelp);
        EXPECT_EQ(LastBox().caption, "HELPFUL INFORMATION");
        // Before any field has been used the position is 0, which has a help text of its own.
        EXPECT_EQ(LastBox().text, ProductFieldHelpText(0));
        ScriptRawMaterial("PAA.INH");
        TestingClickButton(form, FormRowChoose(2));
        EXPECT_EQ(ProductFieldPosition, 11); // row 2's percentage
        TestingClickButton(form, kFormHelp);
        EXPECT_NE(LastBox().text.find("percentage of this raw material"), std::string::npos);
        // Clicking the button makes it the field in use, so the F1 that follows explains the
        // button and no longer row 2.
        TestingClickButton(form, kFormCalc);
        SendMessageA(form, WM_KEYDOWN, 112, 0); // F1
        EXPECT_EQ(LastBox().text,
                  "The CALC % button recalculates and updates the Active % and Water %.");
        TestingClickButton(form, IDCANCEL);
    });
    // A position without a text of its own gets this fallback instead of null or an empty string.
    EXPECT_EQ(std::string(ProductFieldHelpText(18)), "No Help Available.");
    EXPECT_NE(std::string(ProductFieldHelpText(5)).find("Press F2"), std::string::npos);
}

} // namespace
