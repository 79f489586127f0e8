// The Toolbar Options dialog: what it shows on opening, what OK stores and writes to ZEPO.CNF,
// what Cancel puts back, and when the toolbars are made again.
#include "shell/toolbar_options.h"
#include "ui/menu_state.h"

#include "main_window_fixture.h"

#include <cstdint>
#include <cstring>
#include <filesystem>

namespace {

// Each test sets the display record in memory, opens the dialog through a script that clicks
// controls and then a button, and afterwards compares the record, the toolbar window handles and
// the bytes of ZEPO.CNF. The main window is started in SetUp, so toolbars may already stand when a
// test changes the record; changing it alone does not rebuild them. Tests about the file first
// remove or fill it, so that what is found there afterwards comes from the dialog.
std::int32_t IntAt(const std::vector<char>& bytes, std::size_t offset) {
    std::int32_t value = 0;
    // Copied bytewise because the offsets read here, such as 666, are not multiples of four and
    // the buffer holds chars.
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

class ToolbarOptionsTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Start();
    }
    // Opens the dialog, lets the script act on it and presses the button.
    void Run(const std::function<void(HWND)>& act, int button) {
        // The script has to be registered before the dialog is opened, since it runs while the
        // call below is still in progress. That is also why capturing the arguments by reference
        // is enough.
        TestingScriptNextDialog(kDialogToolbarOptions, [&](HWND dialog) {
            act(dialog);
            TestingClickButton(dialog, button);
        });
        // OK and Cancel both return 0, so the tests tell them apart by the record and the file.
        EXPECT_EQ(OpenToolbarOptions(MainWindow), 0);
    }
    // Changes only the record in memory. A test that needs toolbars matching these values has to
    // destroy and create them itself.
    void Set(int iconSize, int show, int labels, int layout) {
        DisplayConfig.ToolbarIconSize = iconSize;
        DisplayConfig.ShowToolbars = show;
        DisplayConfig.ShowIconLabels = labels;
        DisplayConfig.ToolbarLayout = layout;
    }
    static bool Checked(HWND dialog, int id) {
        return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
    }
};

TEST_F(ToolbarOptionsTest, OpeningChecksTheStoredChoicesOlderSizeCodesIncluded) {
    struct Row {
        int iconSize;
        int radio;
    };
    // ZEPO.CNF files of older versions hold the sizes as 0 to 3.
    const Row rows[] = {{64, kToolbarLargeIcons},  {0, kToolbarLargeIcons},
                        {48, kToolbarMediumIcons}, {1, kToolbarMediumIcons},
                        {32, kToolbarSmallIcons},  {2, kToolbarSmallIcons},
                        {24, kToolbarTinyIcons},   {3, kToolbarTinyIcons}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.iconSize);
        // Varies the other controls along with the size: the even codes open with single layout
        // and toolbars shown, without labels. The odd ones, 1 and 3, give Set(1, 0, 1, 3) and
        // Set(3, 0, 1, 3), where all three boxes must read the other way round.
        const bool single = row.iconSize % 2 == 0;
        Set(row.iconSize, single ? 1 : 0, single ? 0 : 1, single ? 1 : 3);
        Run(
            [&](HWND dialog) {
                // Checks all four radios, so a second one left checked fails as well as a missing
                // one.
                for (int id : {kToolbarLargeIcons, kToolbarMediumIcons, kToolbarSmallIcons,
                               kToolbarTinyIcons})
                    EXPECT_EQ(Checked(dialog, id), id == row.radio) << id;
                EXPECT_EQ(Checked(dialog, kToolbarSingle), single);
                EXPECT_EQ(Checked(dialog, kToolbarShow), single);
                EXPECT_EQ(Checked(dialog, kToolbarShowLabels), !single);
            },
            IDCANCEL);
        EXPECT_EQ(+DisplayConfig.ToolbarIconSize, row.iconSize) << "Cancel keeps the stored code";
    }
}

TEST_F(ToolbarOptionsTest, OkStoresTheChoicesWritesTheFileAndRebuildsTheToolbars) {
    Set(32, 1, 0, 3);
    // The toolbars made at start need not match layout 3, so both are built again from the record
    // just set. Without a what-if toolbar here, its absence after OK would prove nothing.
    DestroyMainToolbar(nullptr);
    DestroyWhatIfToolbar(nullptr);
    CreateMainToolbar(MainWindow);
    CreateWhatIfToolbar(MainWindow);
    ASSERT_NE(WhatIfToolbar, nullptr);
    // Bytes after the record stay: the file is not truncated.
    WriteBytes(DataFile("ZEPO.CNF"), std::vector<char>(710, 'x'));

    Run(
        [](HWND dialog) {
            TestingClickButton(dialog, kToolbarTinyIcons);
            TestingClickButton(dialog, kToolbarSingle);
            TestingClickButton(dialog, kToolbarShowLabels);
        },
        IDOK);

    // The unary plus hands EXPECT_EQ a temporary value, so no reference is bound to the record's
    // field itself.
    EXPECT_EQ(+DisplayConfig.ToolbarIconSize, 24);
    EXPECT_EQ(+DisplayConfig.ToolbarLayout, 1);
    EXPECT_EQ(+DisplayConfig.ShowIconLabels, 1);
    EXPECT_EQ(+DisplayConfig.ShowToolbars, 1);
    const std::vector<char> file = ReadBytes(DataFile("ZEPO.CNF"));
    ASSERT_EQ(file.size(), 710u);
    // The icon size is the four-byte integer at 666; the next three integers follow at steps of
    // four and all hold 1 after the clicks.
    EXPECT_EQ(IntAt(file, 666), 24);
    EXPECT_EQ(IntAt(file, 670), 1);
    EXPECT_EQ(IntAt(file, 674), 1);
    EXPECT_EQ(IntAt(file, 678), 1);
    EXPECT_EQ(std::string(file.begin() + 702, file.end()), std::string(8, 'x'));
    // Made again in the single layout: every button on the main toolbar, no what-if toolbar.
    EXPECT_EQ(WhatIfToolbar, nullptr);
    ASSERT_NE(MainToolbar, nullptr);
    EXPECT_EQ(SendMessageA(MainToolbar, TB_BUTTONCOUNT, 0, 0), kMainToolbarEntries);
    // The old toolbars were built at 32, so 24 shows that creation ran after the new size was
    // stored.
    EXPECT_EQ(RecordedIconSize, 24);
}

TEST_F(ToolbarOptionsTest, OkWithoutChangeWritesTheFileButKeepsTheToolbars) {
    Set(32, 1, 0, 1);
    ASSERT_NE(MainToolbar, nullptr);
    // The handle is the evidence: the same window after OK means that the toolbar was not made
    // again.
    const HWND before = MainToolbar;
    std::filesystem::remove(DataFile("ZEPO.CNF"));

    Run([](HWND) {}, IDOK);

    EXPECT_EQ(MainToolbar, before);
    const std::vector<char> file = ReadBytes(DataFile("ZEPO.CNF"));
    // With no earlier file the length is exactly that of the record, unlike the 710 bytes kept
    // when a longer file exists.
    ASSERT_EQ(file.size(), sizeof(DisplayConfigRecord));
    EXPECT_EQ(IntAt(file, 678), 1);
}

TEST_F(ToolbarOptionsTest, CancelPutsTheOpeningValuesBackAndWritesNothing) {
    Set(48, 1, 1, 1);
    const HWND before = MainToolbar;
    // Removed first, so the file can exist at the end only if Cancel wrote it. Removing a file
    // that is not there is no error.
    std::filesystem::remove(DataFile("ZEPO.CNF"));

    Run(
        [](HWND dialog) {
            TestingClickButton(dialog, kToolbarSmallIcons);
            TestingClickButton(dialog, kToolbarSingle);
            TestingClickButton(dialog, kToolbarShow);
        },
        IDCANCEL);

    EXPECT_EQ(+DisplayConfig.ToolbarIconSize, 48);
    EXPECT_EQ(+DisplayConfig.ToolbarLayout, 1);
    EXPECT_EQ(+DisplayConfig.ShowToolbars, 1);
    EXPECT_EQ(+DisplayConfig.ShowIconLabels, 1);
    EXPECT_EQ(MainToolbar, before);
    EXPECT_FALSE(std::filesystem::exists(DataFile("ZEPO.CNF")));
}

TEST_F(ToolbarOptionsTest, HidingTheToolbarsDestroysThemWithoutMakingNewOnes) {
    Set(32, 1, 0, 1);
    ASSERT_NE(MainToolbar, nullptr);
    // The box opens checked because ShowToolbars is 1, so one click clears it.
    Run([](HWND dialog) { TestingClickButton(dialog, kToolbarShow); }, IDOK);
    EXPECT_EQ(+DisplayConfig.ShowToolbars, 0);
    EXPECT_EQ(MainToolbar, nullptr);
    EXPECT_EQ(WhatIfToolbar, nullptr);
}

TEST_F(ToolbarOptionsTest, AFileThatCannotBeWrittenIsToldAndTheChoiceStays) {
    Set(32, 1, 0, 1);
    // Points the data directory below a folder that does not exist, so the file cannot be created.
    // This comes after SetUp has already started the program with the usual directory.
    std::snprintf(DataDirectory, sizeof DataDirectory, "%s", (data_ + "/missing/deeper").c_str());
    // Boxes shown earlier, for example at start, stay in the list, so the test counts from here
    // and expects exactly one more.
    const std::size_t shown = TestingMessageBoxesShown().size();
    TestingAnswerMessageBoxes({IDOK});
    Run([](HWND dialog) { TestingClickButton(dialog, kToolbarLargeIcons); }, IDOK);
    EXPECT_EQ(+DisplayConfig.ToolbarIconSize, 64);
    ASSERT_EQ(TestingMessageBoxesShown().size(), shown + 1);
    EXPECT_EQ(TestingMessageBoxesShown().back().caption, "WARNING");
}

} // namespace
