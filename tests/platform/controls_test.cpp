// The standard controls as the program drives them: list and combo boxes (sorted insert, find,
// selection, text length, notifications only from the user), radio buttons automatic and
// manual, scroll bars that move only when told, and directory listings through the drive root.
#include "platform/controls.h"
#include "platform/dialog_template.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Drives real modal dialogs built from one template and checks both what the controls answer and
// what they report. Each test passes a script to RunDialog, which queues it and opens the dialog;
// the script sends messages and plays the user while the dialog is up. Proc writes the commands
// and scroll messages it gets into the shared events list, which several tests compare as a whole
// once the dialog has closed. A script has to end by clicking OK, since that is what makes Proc
// end the dialog. The directory tests add a scratch folder that stands as the drive root.
constexpr int kList = 201;
constexpr int kCombo = 202;
constexpr int kScroll = 203;
constexpr int kDirText = 204;
constexpr int kPathEdit = 205;
// A and B form one group, C and D another; the split comes from WS_GROUP in the template, not from
// the numbers.
constexpr int kRadioA = 211, kRadioB = 212, kRadioC = 213, kRadioD = 214;
constexpr int kManual1 = 221, kManual2 = 222;
constexpr int kPicture = 231;

constexpr DWORD kStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// The order matters. WS_GROUP starts a group that runs to the next item with that style, so Sodium
// closes the ppm group, Calcite the Sodium group and OK the Calcite group. Moving an item can
// change which radio buttons clear each other, and which control gets the focus first.
constexpr DialogItemTemplate kItems[] = {
    {"LISTBOX", "", kList, 8, 8, 99, 80, LBS_NOTIFY | LBS_SORT | WS_VSCROLL},
    // 60 units tall in the template: the field and its dropped-down list.
    {"COMBOBOX", "", kCombo, 120, 8, 80, 60, CBS_DROPDOWNLIST | CBS_SORT},
    {"SCROLLBAR", "", kScroll, 120, 30, 40, 11, SBS_HORZ},
    {"STATIC", "", kDirText, 8, 110, 200, 9, SS_LEFT},
    {"EDIT", "", kPathEdit, 120, 50, 99, 14, ES_AUTOHSCROLL},
    {"BUTTON", "ppm", kRadioA, 230, 8, 50, 10, BS_AUTORADIOBUTTON | WS_GROUP},
    {"BUTTON", "mg/L", kRadioB, 230, 20, 50, 10, BS_AUTORADIOBUTTON},
    {"BUTTON", "Sodium", kRadioC, 230, 40, 50, 10, BS_AUTORADIOBUTTON | WS_GROUP},
    {"BUTTON", "Potassium", kRadioD, 230, 52, 50, 10, BS_AUTORADIOBUTTON},
    {"BUTTON", "Calcite", kManual1, 230, 70, 50, 10, BS_RADIOBUTTON | WS_GROUP},
    {"BUTTON", "Gypsum", kManual2, 230, 82, 50, 10, BS_RADIOBUTTON},
    {"BUTTON", "OK", IDOK, 230, 105, 50, 14, BS_DEFPUSHBUTTON | WS_GROUP},
    {"STATIC", "", kPicture, 170, 70, 40, 30, SS_BITMAP},
};
constexpr DialogTemplate kTemplate = {9201, "Controls", 8,   "MS Sans Serif", 0,
                                      0,    290,        125, kStyle,          kItems};

// Commands are logged as "id:code" and scroll messages as "scroll:code:position", in the order
// they arrive. A click on OK is "1:0", IDOK with BN_CLICKED. The fixture clears the list before
// each test.
std::vector<std::string> events;

// The list box is the dialog's first tab stop: it takes the keys when the dialog opens, and
// reports the focus it gets then and loses at the first click elsewhere.
const std::string kListFocus = std::to_string(kList) + ":" + std::to_string(LBN_SETFOCUS);
// Appears once in an expected log, just before the first button click, because that click takes
// the focus from the list box.
const std::string kListFocusLost = std::to_string(kList) + ":" + std::to_string(LBN_KILLFOCUS);

// Returning TRUE for WM_INITDIALOG lets the dialog set the focus to its first tab stop, which is
// where the leading kListFocus comes from. Messages not handled here return FALSE and get the
// default treatment.
INT_PTR Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        // The low word holds the control's id, the high word its notification code. Logging comes
        // before EndDialog so that the closing click is recorded too.
        events.push_back(std::to_string(LOWORD(wParam)) + ":" + std::to_string(HIWORD(wParam)));
        if (LOWORD(wParam) == IDOK)
            EndDialog(dialog, IDOK);
        return TRUE;
    }
    if (message == WM_HSCROLL) {
        // The parent moves the bar: one step per arrow, the thumb where it was let go.
        HWND bar = reinterpret_cast<HWND>(lParam);
        int pos = GetScrollPos(bar, SB_CTL);
        WORD code = LOWORD(wParam);
        events.push_back("scroll:" + std::to_string(code) + ":" + std::to_string(HIWORD(wParam)));
        // Codes other than these two are logged but move nothing, which is how the scroll bar test
        // shows that the bar does not move by itself. The cast to SHORT keeps the sign of a thumb
        // position, which travels as 16 bits.
        if (code == SB_LINERIGHT)
            SetScrollPos(bar, SB_CTL, pos + 1, TRUE);
        else if (code == SB_THUMBPOSITION)
            SetScrollPos(bar, SB_CTL, static_cast<SHORT>(HIWORD(wParam)), TRUE);
        return TRUE;
    }
    return message == WM_INITDIALOG;
}

// Runs the dialog with a script and checks it closed.
void RunDialog(TestingDialogScript script) {
    // The script must be queued first: DialogBoxParamA does not return until the dialog has ended.
    // Its result is IDOK only when Proc closed the dialog through the OK button.
    TestingScriptNextDialog(kTemplate.number, std::move(script));
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kTemplate.number), nullptr, Proc, 0), IDOK);
}

// For messages that take no text, callers pass nullptr, which becomes an lParam of 0.
LRESULT Send(HWND dialog, int id, UINT message, WPARAM wParam, const char* text) {
    return SendDlgItemMessageA(dialog, id, message, wParam, reinterpret_cast<LPARAM>(text));
}

// Serves list and combo boxes alike, since LB_GETTEXT and CB_GETLBTEXT both take the index in
// wParam and the buffer in lParam. Neither is told the buffer's size, so item texts here must stay
// under 64 characters. The buffer starts zeroed, so a call that writes nothing gives an empty
// string.
std::string ItemText(HWND dialog, int id, UINT message, int index) {
    char buffer[64] = {};
    SendDlgItemMessageA(dialog, id, message, static_cast<WPARAM>(index),
                        reinterpret_cast<LPARAM>(buffer));
    return buffer;
}

class ControlsTest : public testing::Test {
protected:
    // The events list and the dialog driver outlive a test, so both are reset here to keep one
    // test's state out of the next.
    void SetUp() override {
        RegisterDialogTemplate(kTemplate);
        TestingResetDialogDriver();
        events.clear();
    }
    void TearDown() override {
        TestingResetDialogDriver();
        EXPECT_EQ(TestingDestroyAllWindows(), 0);
    }
};

TEST_F(ControlsTest, SortedListBoxInsertsFindsAndSelects) {
    RunDialog([](HWND d) {
        for (const char* name : {"zepo.sim", "Alpha.SIM", "beta.sim", "alpha2.sim"})
            Send(d, kList, LB_ADDSTRING, 0, name);
        EXPECT_EQ(Send(d, kList, LB_GETCOUNT, 0, nullptr), 4);
        // Case-insensitive order.
        EXPECT_EQ(ItemText(d, kList, LB_GETTEXT, 0), "Alpha.SIM");
        // The two names first differ at their sixth character, where '.' sorts before '2', so
        // Alpha.SIM comes ahead of alpha2.sim.
        EXPECT_EQ(ItemText(d, kList, LB_GETTEXT, 1), "alpha2.sim");
        EXPECT_EQ(ItemText(d, kList, LB_GETTEXT, 3), "zepo.sim");
        // The length of "alpha2.sim" without its terminating NUL.
        EXPECT_EQ(Send(d, kList, LB_GETTEXTLEN, 1, nullptr), 10);
        EXPECT_EQ(Send(d, kList, LB_GETTEXTLEN, 9, nullptr), LB_ERR);
        // LB_INSERTSTRING puts the item where it is told, even in a sorted list.
        EXPECT_EQ(Send(d, kList, LB_INSERTSTRING, 0, "yy"), 0);
        // Deleting returns the number of items left, 5 - 1 = 4, while inserting returned the new
        // item's index. This also restores the sorted order that the searches below count on.
        EXPECT_EQ(Send(d, kList, LB_DELETESTRING, 0, nullptr), 4);
        // Prefix search ignores case, starts after the given index and wraps around.
        EXPECT_EQ(Send(d, kList, LB_FINDSTRING, static_cast<WPARAM>(-1), "ALPHA"), 0);
        EXPECT_EQ(Send(d, kList, LB_FINDSTRING, 0, "alpha"), 1);
        // The search goes through 2 and 3, wraps to 0 and finds Alpha.SIM there before it gets
        // back to 1.
        EXPECT_EQ(Send(d, kList, LB_FINDSTRING, 1, "alpha"), 0);
        // An exact search still ignores case but wants the whole text, so a prefix is not enough.
        EXPECT_EQ(Send(d, kList, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), "ALPHA"), LB_ERR);
        EXPECT_EQ(Send(d, kList, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), "BETA.sim"), 2);
        EXPECT_EQ(Send(d, kList, LB_FINDSTRING, static_cast<WPARAM>(-1), "q"), LB_ERR);
        // Selection by the program: no notification.
        EXPECT_EQ(Send(d, kList, LB_GETCURSEL, 0, nullptr), LB_ERR);
        EXPECT_EQ(Send(d, kList, LB_SETCURSEL, 2, nullptr), 2);
        EXPECT_EQ(Send(d, kList, LB_GETCURSEL, 0, nullptr), 2);
        // An index past the end is refused and the selection made before stays at 2.
        EXPECT_EQ(Send(d, kList, LB_SETCURSEL, 7, nullptr), LB_ERR);
        EXPECT_EQ(Send(d, kList, LB_GETCURSEL, 0, nullptr), 2);
        // Searches by prefix like LB_FINDSTRING, but also selects what it finds.
        EXPECT_EQ(Send(d, kList, LB_SELECTSTRING, static_cast<WPARAM>(-1), "Z"), 3);
        EXPECT_EQ(Send(d, kList, LB_GETCURSEL, 0, nullptr), 3);
        // After all the program's own changes the log still holds only the focus notice from
        // opening.
        EXPECT_EQ(events, std::vector<std::string>{kListFocus});
        // Selection by the user: LBN_SELCHANGE, then LBN_DBLCLK for a double click.
        TestingSelectItem(d, kList, 1, true);
        EXPECT_EQ(Send(d, kList, LB_GETCURSEL, 0, nullptr), 1);
        Send(d, kList, LB_RESETCONTENT, 0, nullptr);
        EXPECT_EQ(Send(d, kList, LB_GETCOUNT, 0, nullptr), 0);
        EXPECT_EQ(Send(d, kList, LB_GETCURSEL, 0, nullptr), LB_ERR);
        TestingClickButton(d, IDOK);
    });
    const std::string list = std::to_string(kList) + ":";
    // The whole log: focus on opening, the user's double click as 201:1 and 201:2, then the focus
    // lost to OK and its click. Emptying the list, which also dropped the selection, added
    // nothing.
    const std::vector<std::string> expected = {kListFocus, list + std::to_string(LBN_SELCHANGE),
                                               list + std::to_string(LBN_DBLCLK), kListFocusLost,
                                               "1:0"};
    EXPECT_EQ(events, expected);
}

TEST_F(ControlsTest, ListBoxInTheOemFontShowsItsPictureBytes) {
    RunDialog([](HWND d) {
        Send(d, kList, LB_ADDSTRING, 0, "Calcite \x19");
        // The dialog font: Windows-1252, where 0x19 is a control character.
        EXPECT_EQ(TestingListItemShown(d, kList, 0), "Calcite \x19");
        // The font decides which code page the list's bytes are shown in. Only the display
        // changes: reading the item back below still gives the byte 0x19.
        SendDlgItemMessageA(d, kList, WM_SETFONT,
                            reinterpret_cast<WPARAM>(GetStockObject(OEM_FIXED_FONT)), 0);
        Send(d, kList, LB_ADDSTRING, 0, "Gypsum \x19");
        EXPECT_EQ(TestingListItemShown(d, kList, 1), "Gypsum \u2193"); // a down arrow
        EXPECT_EQ(ItemText(d, kList, LB_GETTEXT, 1), "Gypsum \x19");
        TestingClickButton(d, IDOK);
    });
}

TEST_F(ControlsTest, ComboBoxTwinsAndItsHeight) {
    RunDialog([](HWND d) {
        for (const char* name : {"mg/L", "ppm", "epm"})
            Send(d, kCombo, CB_ADDSTRING, 0, name);
        EXPECT_EQ(Send(d, kCombo, CB_GETCOUNT, 0, nullptr), 3);
        EXPECT_EQ(ItemText(d, kCombo, CB_GETLBTEXT, 0), "epm");
        // Sorting made the order epm, mg/L, ppm, so index 1 is "mg/L" with 4 characters.
        EXPECT_EQ(Send(d, kCombo, CB_GETLBTEXTLEN, 1, nullptr), 4);
        EXPECT_EQ(Send(d, kCombo, CB_GETCURSEL, 0, nullptr), CB_ERR); // nothing chosen yet
        EXPECT_EQ(Send(d, kCombo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), "PPM"), 2);
        EXPECT_EQ(Send(d, kCombo, CB_SETCURSEL, 2, nullptr), 2);
        char text[16] = {};
        // A drop-down list has no text of its own to edit; its window text is that of the selected
        // item.
        GetDlgItemTextA(d, kCombo, text, sizeof text);
        EXPECT_STREQ(text, "ppm");
        EXPECT_EQ(events, std::vector<std::string>{kListFocus});
        TestingSelectItem(d, kCombo, 0);
        EXPECT_EQ(Send(d, kCombo, CB_GETCURSEL, 0, nullptr), 0);
        // The template's 60 units are mostly list: the field itself is one line high.
        RECT r;
        GetWindowRect(GetDlgItem(d, kCombo), &r);
        RECT units{0, 0, 0, 60};
        // Turns the template's 60 vertical dialog units into pixels, so that the comparison holds
        // whatever the size of the dialog font. The window rectangle of a closed combo box covers
        // its field alone.
        MapDialogRect(d, &units);
        EXPECT_LT(r.bottom - r.top, units.bottom / 2);
        TestingClickButton(d, IDOK);
    });
    // Only the user's choice is logged, as 202:1; CB_SETCURSEL left no entry. Choosing through the
    // driver does not take the focus from the list box, so its loss comes only with the click on
    // OK.
    const std::vector<std::string> expected = {
        kListFocus, std::to_string(kCombo) + ":" + std::to_string(CBN_SELCHANGE), kListFocusLost,
        "1:0"};
    EXPECT_EQ(events, expected);
}

TEST_F(ControlsTest, AutomaticRadioButtonsKeepToTheirGroupAndManualOnesWaitForTheProgram) {
    RunDialog([](HWND d) {
        // Checks A and clears the rest of the range A to B, which gives the click on B something
        // to undo.
        CheckRadioButton(d, kRadioA, kRadioB, kRadioA);
        CheckDlgButton(d, kRadioC, BST_CHECKED);
        // The automatic button checks itself and clears A. Sodium stays checked because its
        // WS_GROUP ends the first group.
        TestingClickButton(d, kRadioB);
        EXPECT_EQ(IsDlgButtonChecked(d, kRadioA), BST_UNCHECKED);
        EXPECT_EQ(IsDlgButtonChecked(d, kRadioB), BST_CHECKED);
        EXPECT_EQ(IsDlgButtonChecked(d, kRadioC), BST_CHECKED); // another group
        // All cleared by the program, as the units dialog does before checking its choices.
        for (int id : {kRadioA, kRadioB, kRadioC, kRadioD})
            CheckDlgButton(d, id, BST_UNCHECKED);
        EXPECT_EQ(IsDlgButtonChecked(d, kRadioB), BST_UNCHECKED);
        // Manual radio buttons: any number checked, clicks only reported.
        CheckDlgButton(d, kManual1, BST_CHECKED);
        CheckDlgButton(d, kManual2, BST_CHECKED);
        TestingClickButton(d, kManual2);
        // Clicking Gypsum did not clear Calcite, though they share a group: without the automatic
        // style, that is left to the program.
        EXPECT_EQ(IsDlgButtonChecked(d, kManual1), BST_CHECKED);
        EXPECT_EQ(IsDlgButtonChecked(d, kManual2), BST_CHECKED);
        TestingClickButton(d, IDOK);
    });
    // The click on B takes the focus first, so the list's loss of it comes ahead of 212:0.
    // Checking and clearing buttons from the program adds no entries.
    const std::vector<std::string> expected = {kListFocus, kListFocusLost,
                                               std::to_string(kRadioB) + ":0",
                                               std::to_string(kManual2) + ":0", "1:0"};
    EXPECT_EQ(events, expected);
}

TEST_F(ControlsTest, ScrollBarMovesOnlyWhenTheParentSetsIt) {
    RunDialog([](HWND d) {
        HWND bar = GetDlgItem(d, kScroll);
        // The lower end is not 0, so that a position counted from the start of the bar would show
        // up as wrong.
        SetScrollRange(bar, SB_CTL, 25, 55, FALSE);
        SetScrollPos(bar, SB_CTL, 55, TRUE);
        int low = 0, high = 0;
        GetScrollRange(bar, SB_CTL, &low, &high);
        EXPECT_EQ(low, 25);
        EXPECT_EQ(high, 55);
        TestingScroll(d, kScroll, SB_LINELEFT); // the procedure ignores it: stays
        EXPECT_EQ(GetScrollPos(bar, SB_CTL), 55);
        SetScrollPos(bar, SB_CTL, 30, TRUE);
        TestingScroll(d, kScroll, SB_LINERIGHT); // the procedure steps it
        EXPECT_EQ(GetScrollPos(bar, SB_CTL), 31);
        TestingScroll(d, kScroll, SB_THUMBPOSITION, 40);
        EXPECT_EQ(GetScrollPos(bar, SB_CTL), 40);
        // SetScrollPos returns the position before the call, 40; the new one, 99, is cut to the
        // upper end, 55.
        EXPECT_EQ(SetScrollPos(bar, SB_CTL, 99, TRUE), 40); // clamped to the range
        EXPECT_EQ(GetScrollPos(bar, SB_CTL), 55);
        TestingClickButton(d, IDOK);
    });
    // Each user action ends with code 8, SB_ENDSCROLL. The arrows send 0 for left and 1 for right;
    // the thumb sends 5 while it is dragged and 4 when it is let go, both with the position 40.
    // Positions set by the program send nothing.
    const std::vector<std::string> expected = {
        kListFocus,    "scroll:0:0",  "scroll:8:0", "scroll:1:0",   "scroll:8:0",
        "scroll:5:40", "scroll:4:40", "scroll:8:0", kListFocusLost, "1:0"};
    EXPECT_EQ(events, expected);
}

class DirectoryListTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        // Paths that start with a backslash, such as \ZEPO, are looked up below this folder from
        // here on.
        drive_.Set(root_);
        fs::create_directories(root_ + "/ZEPO/Sub");
        for (const char* name : {"A.SIM", "b.sim", "c.txt", "old.Sim"})
            std::ofstream(root_ + "/ZEPO/" + name) << "x";
        // Without write permission old.Sim counts as read-only, which is what the DDL_READWRITE
        // listings are expected to leave out.
        fs::permissions(root_ + "/ZEPO/old.Sim", fs::perms::owner_write, fs::perm_options::remove);
        // DlgDirListA changes the directory of the whole process, so the old one is kept and put
        // back.
        saved_ = fs::current_path();
    }
    void TearDown() override {
        // Has to happen before folder_ is destroyed, or the process could be left in a directory
        // inside the scratch folder.
        fs::current_path(saved_);
        ControlsTest::TearDown();
    }
    // Members are initialized in the order declared, and root_ reads folder_, so folder_ must stay
    // first.
    const ScratchFolder folder_{"keldor-dirlist-"};
    const std::string root_ = folder_.String();
    const SavedEnvironment drive_{"KELDOR_DRIVE"};
    fs::path saved_;
};

// Returns the items in the list's own order, so comparisons check the sorting as well.
std::vector<std::string> ListItems(HWND d) {
    std::vector<std::string> out;
    int count = static_cast<int>(Send(d, kList, LB_GETCOUNT, 0, nullptr));
    for (int i = 0; i < count; ++i)
        out.push_back(ItemText(d, kList, LB_GETTEXT, i));
    return out;
}

TEST_F(DirectoryListTest, ListsThroughTheDriveRootIgnoringCase) {
    RunDialog([this](HWND d) {
        // The program's rooted path, in another case than on disk.
        Send(d, kList, LB_DIR, DDL_READWRITE, "\\zepo\\*.SIM");
        EXPECT_EQ(ListItems(d), (std::vector<std::string>{"A.SIM", "b.sim"}));
        // LB_DIR adds to what the list already holds, so it is emptied between the two listings.
        Send(d, kList, LB_RESETCONTENT, 0, nullptr);
        Send(d, kList, LB_DIR, DDL_READONLY | DDL_DIRECTORY, "\\ZEPO\\*.sim");
        // DDL_READONLY adds old.Sim to the ordinary files, and DDL_DIRECTORY adds the directories
        // in brackets, whether or not they match the pattern. c.txt stays out both times.
        EXPECT_EQ(ListItems(d),
                  (std::vector<std::string>{"[..]", "[Sub]", "A.SIM", "b.sim", "old.Sim"}));
        TestingClickButton(d, IDOK);
    });
}

TEST_F(DirectoryListTest, DlgDirListChangesDirectoryAndLeavesThePattern) {
    RunDialog([this](HWND d) {
        // A writable array, because DlgDirListA cuts the directory off the text it is given and
        // leaves the pattern.
        char spec[256] = "\\ZEPO\\*.sim";
        EXPECT_TRUE(DlgDirListA(d, spec, kList, kDirText, DDL_READWRITE));
        EXPECT_STREQ(spec, "*.sim");
        EXPECT_EQ(fs::current_path(), fs::path(root_ + "/ZEPO"));
        char dir[256] = {};
        GetDlgItemTextA(d, kDirText, dir, sizeof dir);
        EXPECT_EQ(std::string(dir), root_ + "/ZEPO");
        EXPECT_EQ(ListItems(d), (std::vector<std::string>{"A.SIM", "b.sim"}));
        // The directory shown, a backslash and the pattern list it again (the browser's path box).
        std::string again = std::string(dir) + "\\*.sim";
        // Copied for the same reason: the call writes into its argument. The path mixes the
        // system's slashes with one backslash before the pattern.
        std::vector<char> buffer(again.begin(), again.end());
        buffer.push_back('\0');
        EXPECT_TRUE(DlgDirListA(d, buffer.data(), kList, kDirText, DDL_READWRITE));
        // Still 2, not 4: unlike LB_DIR, DlgDirListA empties the list before it fills it.
        EXPECT_EQ(ListItems(d).size(), 2u);
        // A path that names no directory lists nothing and changes nothing.
        char missing[64] = "\\NOWHERE\\*.sim";
        EXPECT_FALSE(DlgDirListA(d, missing, kList, kDirText, DDL_READWRITE));
        EXPECT_EQ(fs::current_path(), fs::path(root_ + "/ZEPO"));
        // The selection comes back as a name; a directory says so.
        Send(d, kList, LB_SETCURSEL, 1, nullptr);
        char name[64] = {};
        // FALSE here means that the selected item is a file, not that the call failed; the name is
        // filled in all the same.
        EXPECT_FALSE(DlgDirSelectExA(d, name, sizeof name, kList));
        EXPECT_STREQ(name, "b.sim");
        TestingClickButton(d, IDOK);
    });
}

} // namespace

namespace {

TEST_F(ControlsTest, PictureStaticTakesABitmap) {
    RunDialog([](HWND d) {
        std::vector<std::uint32_t> pixels(16 * 16, 0x00FF0000);
        HBITMAP first = CreateBitmap(16, 16, 1, 32, pixels.data());
        HBITMAP second = CreateBitmap(16, 16, 1, 32, pixels.data());
        // STM_SETIMAGE returns the image it replaces: none at first, then the first bitmap.
        EXPECT_EQ(SendDlgItemMessageA(d, kPicture, STM_SETIMAGE, IMAGE_BITMAP,
                                      reinterpret_cast<LPARAM>(first)),
                  0);
        EXPECT_EQ(SendDlgItemMessageA(d, kPicture, STM_SETIMAGE, IMAGE_BITMAP,
                                      reinterpret_cast<LPARAM>(second)),
                  reinterpret_cast<LRESULT>(first));
        EXPECT_EQ(SendDlgItemMessageA(d, kPicture, STM_GETIMAGE, IMAGE_BITMAP, 0),
                  reinterpret_cast<LRESULT>(second));
        TestingClickButton(d, IDOK);
        // Setting an image does not pass ownership to the control, so the test deletes both
        // bitmaps, once it has clicked OK and the control no longer needs them.
        DeleteObject(first);
        DeleteObject(second);
    });
}

} // namespace
