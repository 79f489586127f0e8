// Raw materials: the list the product editor fills a row from, the raw-material editor (its
// numbers, its fixed folder and the file names it refuses to write) and the model pickers.
#include "product_fixtures.h"

#include "platform/file_dialogs.h"
#include "platform/testing_dialogs.h"
#include "platform/win.h"
#include "products/model_pickers.h"
#include "products/raw_material_editor.h"
#include "products/raw_material_selection.h"
#include "resources/dialog_raw_material.h"
#include "state/data_directory.h"
#include "state/product_slots.h"

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// The last message box shown; an empty one when none was.
const TestingMessageBox& LastBox() {
    // Lives on after the call, so the empty box can be returned by reference like a real one.
    static const TestingMessageBox none{};
    const auto& shown = TestingMessageBoxesShown();
    return shown.empty() ? none : shown.back();
}

std::string Item(HWND dialog, int id) {
    char text[256] = "";
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// LB_GETTEXT is given no buffer size, so a list text must stay below 256 characters with its
// ending zero.
std::string ListText(HWND dialog, int list, int index) {
    char text[256] = "";
    SendDlgItemMessageA(dialog, list, LB_GETTEXT, static_cast<WPARAM>(index),
                        reinterpret_cast<LPARAM>(text));
    return text;
}

// Points DataDirectory at the test's own ZEPO folder, so the list and the editor work on its INHIB
// subfolder and never on real data. The list position and the current record are globals that
// outlive a dialog, hence the reset before each test; otherwise a test would start from the last
// one's choice.
class RawMaterialTest : public ProductFileTest {
protected:
    void SetUp() override {
        ProductFileTest::SetUp();
        TestingInstallDialogDriver();
        TestingResetDialogDriver();
        std::snprintf(savedDirectory_, sizeof savedDirectory_, "%s", DataDirectory);
        std::snprintf(DataDirectory, sizeof DataDirectory, "%s", (root_ / "ZEPO").c_str());
        RawMaterialListIndex = 0;
        CurrentRawMaterial = ComponentRecord{};
    }
    void TearDown() override {
        // The old directory goes back before the base class tears down, so the global no longer
        // names the test's folder by then.
        std::snprintf(DataDirectory, sizeof DataDirectory, "%s", savedDirectory_);
        TestingResetDialogDriver();
        ProductFileTest::TearDown();
    }

    // Writes one raw-material file below INHIB. The name on disk and the name inside the record
    // can differ, which the test of refused names needs. The fixed term, multiplier and constant
    // are there for the tests to find again or to miss.
    void WriteRaw(const std::string& file, const char* name, const char* second,
                  const char* fileNameField = nullptr, std::size_t bytes = 523) {
        ComponentRecord raw = MakeRaw(name, 0, 0);
        SetFieldText(raw.secondName, second);
        SetFieldText(raw.fileName, fileNameField ? fileNameField : file.c_str());
        raw.terms[0] = {10, -1};
        raw.multiplier = 1.5f;
        raw.constants[5] = 0.25f;
        Bytes out = BytesOf(raw);
        // A smaller size cuts the record's end off. At 439 bytes the file is in the older layout,
        // and the term set above is lost with the tail.
        out.resize(bytes);
        WriteBytes("ZEPO/INHIB/" + file, out);
    }

    char savedDirectory_[256] = "";
};

// --- The raw-material list -----------------------------------------------------------------

TEST_F(RawMaterialTest, ListSortsByNameThenSecondNameAndPadsTheName) {
    WriteRaw("C.INH", "hedp", "b second");
    WriteRaw("A.INH", "HEDP", "a second");
    WriteRaw("B.inh", "Hedp", "a second");
    WriteRaw("D.INH", "ZINC", "last");
    WriteBytes("ZEPO/INHIB/SHORT.INH", Bytes(100, 0)); // unreadable: skipped, not the end
    fs::create_directories(root_ / "ZEPO" / "INHIB" / "DIR.INH");
    WriteBytes("ZEPO/INHIB/OTHER.PRD", Bytes(523, 0));
    const auto entries = ListRawMaterialFiles((root_ / "ZEPO" / "INHIB").string());
    // An assert, since the checks below index up to entry 3.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].fileName, "A.INH");
    EXPECT_EQ(entries[1].fileName, "B.inh");
    EXPECT_EQ(entries[2].fileName, "C.INH");
    // "ZINC" is 4 characters long and gets 21 blanks to fill the 25 of the name column.
    EXPECT_EQ(entries[3].text, "ZINC                     \tlast");
    EXPECT_EQ(entries[3].text.find('\t'), 25u);
}

// Three openings in a row show what is remembered. The first takes item 2, the second starts there
// and takes item 1, and the third moves to item 0 but cancels, which must leave both the position
// and the current record at item 1.
TEST_F(RawMaterialTest, ChosenFileIsReadAndItsPositionRemembered) {
    WriteRaw("A.INH", "ALPHA", "one");
    WriteRaw("B.INH", "BETA", "two");
    WriteRaw("OLD.INH", "GAMMA", "older layout", nullptr, 439);
    ::chmod((root_ / "ZEPO" / "INHIB" / "B.INH").c_str(), 0444); // read-only files are listed
    TestingScriptNextDialog(kDialogRawMaterialList, [](HWND list) {
        EXPECT_EQ(SendDlgItemMessageA(list, kRawMaterialList, LB_GETCOUNT, 0, 0), 3);
        EXPECT_EQ(ListText(list, kRawMaterialList, 2), "GAMMA                    \tolder layout");
        // With true as the last argument the choice also closes the list, so no click on OK
        // follows.
        TestingSelectItem(list, kRawMaterialList, 2, true);
    });
    EXPECT_EQ(SelectRawMaterial(nullptr), 1);
    EXPECT_EQ(RawMaterialListIndex, 2);
    EXPECT_EQ(FieldText(CurrentRawMaterial.name), "GAMMA");
    EXPECT_EQ(+CurrentRawMaterial.terms[0].code, 0); // the older layout has no terms
    // Ranges that an older file cannot supply become -99, which means no value, and not 0, which
    // would be a real limit.
    EXPECT_EQ(+CurrentRawMaterial.ranges[0].minimum, MissingValue);

    TestingScriptNextDialog(kDialogRawMaterialList, [](HWND list) {
        EXPECT_EQ(SendDlgItemMessageA(list, kRawMaterialList, LB_GETCURSEL, 0, 0), 2);
        TestingSelectItem(list, kRawMaterialList, 1);
        TestingClickButton(list, IDOK);
    });
    EXPECT_EQ(SelectRawMaterial(nullptr), 1);
    EXPECT_EQ(FieldText(CurrentRawMaterial.name), "BETA");

    TestingScriptNextDialog(kDialogRawMaterialList, [](HWND list) {
        TestingSelectItem(list, kRawMaterialList, 0);
        TestingClickButton(list, IDCANCEL);
    });
    EXPECT_EQ(SelectRawMaterial(nullptr), 0);
    EXPECT_EQ(RawMaterialListIndex, 1);
    EXPECT_EQ(FieldText(CurrentRawMaterial.name), "BETA");
}

// Without a selection OK must not close the list, so Cancel is needed to end the dialog. The
// answer to the warning is queued before the list opens, because the box appears while the dialog
// call is running.
TEST_F(RawMaterialTest, EmptyFolderSaysSoAndOkDoesNothing) {
    TestingAnswerMessageBoxes({IDOK});
    TestingScriptNextDialog(kDialogRawMaterialList, [](HWND list) {
        TestingClickButton(list, IDOK);
        EXPECT_TRUE(IsWindowVisible(list));
        TestingClickButton(list, IDCANCEL);
    });
    EXPECT_EQ(SelectRawMaterial(nullptr), 0);
    EXPECT_EQ(LastBox().text, "I'm sorry. No valid Inhibitor files were found!");
    EXPECT_EQ(LastBox().caption, "WARNING");
}

// --- The raw-material editor ----------------------------------------------------------------

TEST_F(RawMaterialTest, EditorOpensByNameAndWritesTheNumbersBack) {
    WriteRaw("ABC.INH", "ABC ACID", "50%", "ABC.INH", 439);
    // Typing the bare name is enough: the extension is added and the fields are filled without a
    // click on Open.
    TestingScriptNextDialog(kDialogRawMaterialEditor, [](HWND editor) {
        TestingTypeText(editor, kRawFileName, "ABC");
        EXPECT_EQ(Item(editor, kRawName), "ABC ACID");
        EXPECT_EQ(Item(editor, kRawSecondName), "50%");
        // The editor shows numbers with six decimals, unlike the shortest texts of the product
        // parameter form.
        EXPECT_EQ(Item(editor, kRawMultiplier), "1.500000");
        EXPECT_EQ(Item(editor, kRawConstant5), "0.250000");
        // Both names are shown for information only; the read-only style bit must be set on each.
        for (int shownOnly : {kRawName, kRawSecondName})
            EXPECT_EQ(GetWindowLongA(GetDlgItem(editor, shownOnly), GWL_STYLE) & ES_READONLY,
                      static_cast<LONG>(ES_READONLY));
        TestingTypeText(editor, kRawMultiplier, "2.25");
        TestingTypeText(editor, kRawConstant12, "96.9");
        TestingTypeText(editor, kRawConstant9, "abc"); // no number: 0
        TestingClickButton(editor, IDOK);
    });
    EditRawMaterial(nullptr);
    const Bytes file = ReadBytes("ZEPO/INHIB/ABC.INH");
    // A file read in the older layout of 439 bytes is written back in the full one of 523.
    ASSERT_EQ(file.size(), 523u);
    ComponentRecord written;
    std::memcpy(&written, file.data(), sizeof written);
    EXPECT_EQ(+written.multiplier, 2.25f);
    EXPECT_EQ(+written.constants[12], 96.9f);
    // Text that is no number is stored as 0 without a message, while the product parameter form
    // refuses it.
    EXPECT_EQ(+written.constants[9], 0.0f);
    EXPECT_EQ(+written.constants[5], 0.25f);
    // WriteRaw had put code 10 here, but the cut to 439 bytes dropped it, so the longer file gets
    // an empty term.
    EXPECT_EQ(+written.terms[0].code, 0);
    EXPECT_EQ(FieldText(written.name), "ABC ACID");
}

TEST_F(RawMaterialTest, FileNamesLeadingOutOfTheFolderWriteNothing) {
    fs::create_directories(root_ / "x");
    // The field inside the record, not the name typed into the editor, decides where OK writes:
    // "EVIL" opens without trouble and the write is still refused. The cases are a climb with
    // backslashes, a path from the root, a drive letter, a climb with a forward slash and a
    // control character.
    for (const char* field : {"..\\..\\x", "\\etc\\x.INH", "C:\\x.INH", "../x.INH", "A\x01.INH"}) {
        SCOPED_TRACE(field);
        WriteRaw("EVIL.INH", "EVIL", "field", field);
        const Bytes before = ReadBytes("ZEPO/INHIB/EVIL.INH");
        TestingAnswerMessageBoxes({IDOK});
        TestingScriptNextDialog(kDialogRawMaterialEditor, [](HWND editor) {
            TestingTypeText(editor, kRawFileName, "EVIL");
            TestingTypeText(editor, kRawMultiplier, "9");
            TestingClickButton(editor, IDOK);
        });
        EditRawMaterial(nullptr);
        // One box for each round: opening was silent and only the write was refused. The count
        // holds because the driver is reset at the end of the round.
        ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
        EXPECT_EQ(LastBox().text, "Error: Cannot create file");
        // The multiplier was changed to 9, so equal bytes prove that the opened file was not
        // written either.
        EXPECT_EQ(ReadBytes("ZEPO/INHIB/EVIL.INH"), before);
        EXPECT_FALSE(fs::exists(root_ / "x.INH"));
        EXPECT_FALSE(fs::exists(root_ / "ZEPO" / "x.INH"));
        EXPECT_FALSE(fs::exists(root_ / "etc"));
        TestingResetDialogDriver();
    }
    EXPECT_TRUE(RawMaterialNameAllowed("HEDP.INH"));
    // The limit lies between these two: 79 characters are accepted, 80 are not.
    EXPECT_FALSE(RawMaterialNameAllowed(std::string(80, 'A')));
    EXPECT_TRUE(RawMaterialNameAllowed(std::string(79, 'A')));
}

// The first box comes while the name is typed and the second on OK, so two answers have to be
// queued. A failed open does not stop the user from pressing OK, and that must not create a file.
TEST_F(RawMaterialTest, MissingFilesAreToldAndNothingIsCreated) {
    TestingAnswerMessageBoxes({IDOK, IDOK});
    TestingScriptNextDialog(kDialogRawMaterialEditor, [](HWND editor) {
        TestingTypeText(editor, kRawFileName, "NOSUCH");
        TestingClickButton(editor, IDOK);
    });
    EditRawMaterial(nullptr);
    const auto& boxes = TestingMessageBoxesShown();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Error: Cannot open file. Try a different file name!");
    EXPECT_EQ(boxes[0].owner, nullptr);
    EXPECT_EQ(boxes[1].text, "Error: Cannot create file");
    EXPECT_FALSE(fs::exists(root_ / "ZEPO" / "INHIB" / "NOSUCH.INH"));
}

// Only the name part of the chosen path counts. The file in "elsewhere" is all zeros and would
// show an empty name, so "HEDP" in the name field proves that the file of the same name in INHIB
// was read.
TEST_F(RawMaterialTest, OpenDialogReadsTheNamePartFromTheFolder) {
    WriteRaw("HEDP.INH", "HEDP", "phosphonate");
    fs::create_directories(root_ / "elsewhere");
    WriteBytes("elsewhere/HEDP.INH", Bytes(523, 0));
    TestingAnswerFileDialog((root_ / "elsewhere" / "HEDP.INH").string());
    TestingScriptNextDialog(kDialogRawMaterialEditor, [](HWND editor) {
        TestingClickButton(editor, kRawOpen);
        EXPECT_EQ(Item(editor, kRawFileName), "HEDP.INH");
        EXPECT_EQ(Item(editor, kRawName), "HEDP");
        TestingClickButton(editor, IDCANCEL);
    });
    EditRawMaterial(nullptr);
    ASSERT_EQ(TestingFileDialogsShown().size(), 1u);
    EXPECT_EQ(TestingFileDialogsShown()[0].title, "OPEN INHIBITOR FILE");
    EXPECT_EQ(TestingFileDialogsShown()[0].flags, OFN_PATHMUSTEXIST);
    EXPECT_EQ(TestingFileDialogsShown()[0].defaultExtension, "inh");
    EXPECT_EQ(RawMaterialOpenedPath(), "\\ZEPO\\INHIB\\HEDP.INH");
}

// --- The pickers -------------------------------------------------------------------------------

TEST_F(RawMaterialTest, VariableAndMineralPickers) {
    char text[64] = "";
    TestingScriptNextDialog(kDialogVariablePicker, [](HWND picker) {
        EXPECT_EQ(SendDlgItemMessageA(picker, kVariableList, LB_GETCOUNT, 0, 0), 6);
        TestingSelectItem(picker, kVariableList, 2);
        TestingClickButton(picker, IDOK);
    });
    EXPECT_EQ(PickModelVariable(nullptr, 0, text, sizeof text), 2);
    EXPECT_STREQ(text, "General Corrosion Rate");
    TestingScriptNextDialog(kDialogVariablePicker, [](HWND picker) {
        EXPECT_EQ(SendDlgItemMessageA(picker, kVariableList, LB_GETCURSEL, 0, 0), 2);
        TestingClickButton(picker, IDCANCEL);
    });
    EXPECT_EQ(PickModelVariable(nullptr, 0, text, sizeof text), -1);

    TestingScriptNextDialog(kDialogMineralPicker, [](HWND picker) {
        EXPECT_EQ(SendDlgItemMessageA(picker, kMineralList, LB_GETCOUNT, 0, 0), 15);
        EXPECT_EQ(ListText(picker, kMineralList, 7), "Triczinc phosphate Ca3(PO4)2");
        TestingSelectItem(picker, kMineralList, 3, true);
    });
    EXPECT_EQ(PickMineral(nullptr, 12, text, sizeof text), 0);
    EXPECT_STREQ(text, "Gypsum            CaSO4*2H2O");
    TestingScriptNextDialog(kDialogMineralPicker, [](HWND picker) {
        EXPECT_EQ(SendDlgItemMessageA(picker, kMineralList, LB_GETCURSEL, 0, 0), 0);
        TestingClickButton(picker, IDCANCEL);
    });
    EXPECT_EQ(PickMineral(nullptr, 12, text, sizeof text), -1);
}

// A click on a transform that does not suit the kind moves the selection down to the next one that
// does, wrapping to nowhere. The result is the row less one: row 4 gives 3, row 2 gives 1 and row
// 0, "AS IS", gives -1. So -1 cannot mean "nothing chosen", and -99 does that instead.
TEST_F(RawMaterialTest, TransformPickerMovesPastTransformsThatDoNotSuit) {
    const struct {
        int kind, click, shown, code;
        const char* text;
    } cases[] = {
        {1, 3, 4, 3, "1/X"},    // LOG(X-1) -> 1/X
        {0, 5, 0, -1, "AS IS"}, // 1/RT -> AS IS
        {2, 1, 2, 1, "LOG(X)"}, // DEACTIVATE -> LOG(X)
        {2, 5, -1, -99, ""},    // 1/RT: nothing after it; OK without a selection
        {0, 2, 2, 1, "LOG(X)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        char text[32] = "";
        TestingScriptNextDialog(kDialogTransformPicker, [&c](HWND picker) {
            EXPECT_EQ(SendDlgItemMessageA(picker, kTransformList, LB_GETCURSEL, 0, 0), 0);
            TestingSelectItem(picker, kTransformList, c.click);
            // LB_GETCURSEL answers LB_ERR when nothing is selected; a shown value of -1 in the
            // table stands for that case.
            EXPECT_EQ(SendDlgItemMessageA(picker, kTransformList, LB_GETCURSEL, 0, 0),
                      c.shown < 0 ? LB_ERR : c.shown);
            TestingClickButton(picker, IDOK);
        });
        // With no selection OK still closes the picker, but returns -99 and leaves the text empty.
        EXPECT_EQ(PickTransform(nullptr, 0, c.kind, text, sizeof text), c.code);
        EXPECT_STREQ(text, c.text);
    }
    TestingScriptNextDialog(kDialogTransformPicker,
                            [](HWND picker) { TestingClickButton(picker, IDCANCEL); });
    // Cancel returns -99 as well, and a caller that does not want the text may pass a null buffer
    // of size 0.
    EXPECT_EQ(PickTransform(nullptr, 0, 0, nullptr, 0), -99);
}

} // namespace
