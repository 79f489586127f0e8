// The display and print selection dialogs 73 to 76: which control shows which entry, toggling,
// Cancel, SELECT ALL, and what OK leaves in water.cnf and ZEPO.CNF (read back as start-up does).
#include "main_window_fixture.h"

#include "platform/dialogs.h"
#include "resources/command_ids.h"
#include "resources/dialog_selections.h"
#include "shell/main_commands.h"
#include "shell/selection_dialogs.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Drives the four dialogs with scripts instead of a user. A test seeds flag arrays in the global
// DisplayConfig, queues a script for a dialog number, then opens the dialog; the script clicks
// controls and closes it with OK or Cancel before the open call returns. The checks then read the
// same global and, for OK, compare its raw bytes with the files. A flag of 0 means selected, so a
// checked box stands for 0 and an unchecked one for a nonzero value. Two tests walk a table of the
// dialogs, and the rest take one aspect each.
struct DialogCase {
    int templateNumber;
    int (*open)(HWND);
    // Points into the live DisplayConfig, so writing through it changes what the dialog shows and
    // what OK would save.
    std::int32_t* flags;
    // Length of the whole flag array. It can exceed itemCount, because some entries have no
    // control: dialog 73 has 30 entries and 14 items.
    int entries;
    std::span<const SelectionItem> (*items)();
    std::vector<std::pair<int, int>> someControls; // control -> entry, from the dialogs' layout
    std::size_t itemCount;
};

// The pairs are written out by hand because an entry can't be computed from its control number: in
// dialog 74 control 601 is entry 1, but 606 is entry 5 and 608 is entry 6. They are a sample;
// itemCount covers the size of the full item list.
std::vector<DialogCase> Cases() {
    return {
        {73,
         OpenCoolingTowerWindowsDialog,
         DisplayConfig.CoolingTowerWindowFlags,
         30,
         CoolingTowerWindowItems,
         {{600, 0}, {643, 10}, {646, 13}, {605, 4}, {611, 9}},
         14},
        {74,
         OpenOnceThroughWindowsDialog,
         DisplayConfig.OnceThroughWindowFlags,
         30,
         OnceThroughWindowItems,
         {{600, 0}, {601, 1}, {606, 5}, {608, 6}, {611, 9}},
         10},
        {75,
         OpenIonsToPrintDialog,
         DisplayConfig.ChemistryPrintFlags,
         36,
         IonsToPrintItems,
         {{666, 29}, {680, 30}, {668, 31}, {684, 19}, {683, 18}, {685, 20}, {681, 16}, {682, 17}},
         26},
        {76,
         OpenIndicatorsToPrintDialog,
         DisplayConfig.IndicatorPrintFlags,
         64,
         IndicatorsToPrintItems,
         {{693, 33},
          {724, 6},
          {701, 35},
          {706, 41},
          {722, 11},
          {728, 42},
          {723, 24},
          {737, 48},
          {738, 49},
          {740, 46},
          {739, 45},
          {744, 50},
          {743, 51}},
         46},
    };
}

bool Checked(HWND dialog, int control) {
    return IsDlgButtonChecked(dialog, control) == BST_CHECKED;
}

class SelectionDialogs : public MainWindowTest {
protected:
    // The driver is reset only after the main window has started, so a test begins with its own
    // scripts. This matters where the whole list of opened dialogs is compared, not just its last
    // element.
    void SetUp() override {
        MainWindowTest::SetUp();
        window_ = Start();
        TestingResetDialogDriver();
    }
    HWND window_ = nullptr;
};

TEST_F(SelectionDialogs, EachControlShowsAndTogglesItsEntryAndCancelRestoresTheArray) {
    for (const DialogCase& c : Cases()) {
        SCOPED_TRACE(c.templateNumber);
        ASSERT_EQ(c.items().size(), c.itemCount);
        for (const auto& [control, entry] : c.someControls) {
            bool found = false;
            for (const SelectionItem& item : c.items())
                if (item.control == control) {
                    EXPECT_EQ(item.entry, entry) << control;
                    found = true;
                }
            EXPECT_TRUE(found) << control;
        }
        // Every entry differs: 0 and 1 by turns, other values in between.
        std::vector<std::int32_t> opened(c.entries);
        // Gives 0, 1, 0, 1, 7, 1, 0, 1, 0, 7 and so on. The 7s prove that any nonzero value shows
        // as unchecked, and that Cancel brings back the exact value and not just 1.
        for (int i = 0; i < c.entries; ++i)
            opened[i] = i % 5 == 4 ? 7 : i % 2;
        std::memcpy(c.flags, opened.data(), opened.size() * sizeof(std::int32_t));
        // The script captures c and opened by reference, which holds because the dialog is opened
        // and closed within this same loop pass.
        TestingScriptNextDialog(c.templateNumber, [&](HWND dialog) {
            for (const SelectionItem& item : c.items())
                EXPECT_EQ(Checked(dialog, item.control), opened[item.entry] == 0) << item.control;
            // A click writes to the array at once: 0 becomes 1, while 1 and 7 both become 0. Each
            // item must have an entry of its own, since a second control on the same entry would
            // flip it again and fail the check.
            for (const SelectionItem& item : c.items()) {
                TestingClickButton(dialog, item.control);
                EXPECT_EQ(c.flags[item.entry], opened[item.entry] == 0 ? 1 : 0) << item.control;
                EXPECT_EQ(Checked(dialog, item.control), opened[item.entry] != 0) << item.control;
            }
            TestingClickButton(dialog, IDCANCEL);
        });
        EXPECT_EQ(c.open(window_), 0);
        EXPECT_EQ(std::vector<std::int32_t>(c.flags, c.flags + c.entries), opened);
        EXPECT_EQ(TestingDialogsOpened().back(), c.templateNumber);
    }
}

TEST_F(SelectionDialogs, EveryCaptionAndLabelShowsWhole) {
    for (const DialogCase& c : Cases()) {
        SCOPED_TRACE(c.templateNumber);
        // Starts non-empty so that a script that never ran fails the comparison below instead of
        // passing as "nothing clipped".
        std::vector<std::string> clipped{"not read"};
        TestingScriptNextDialog(c.templateNumber, [&](HWND dialog) {
            clipped = TestingClippedTexts(dialog);
            TestingClickButton(dialog, IDCANCEL);
        });
        c.open(window_);
        EXPECT_EQ(clipped, std::vector<std::string>{});
    }
}

TEST_F(SelectionDialogs, SelectAllSelectsTheShownItemsOnly) {
    for (std::int32_t& f : DisplayConfig.ChemistryPrintFlags)
        f = 1;
    TestingScriptNextDialog(kDialogIonsToPrint, [](HWND dialog) {
        TestingClickButton(dialog, kSelectAllItems);
        for (const SelectionItem& item : IonsToPrintItems())
            EXPECT_TRUE(Checked(dialog, item.control)) << item.control;
        TestingClickButton(dialog, IDOK);
    });
    OpenIonsToPrintDialog(window_);
    // Entries 0 to 20 and 27 to 31 make 26, the number of items dialog 75 shows. The other ten, 21
    // to 26 and 32 to 35, have no control and must keep their 1.
    for (int i = 0; i < 36; ++i)
        EXPECT_EQ(DisplayConfig.ChemistryPrintFlags[i], (i <= 20 || (i >= 27 && i <= 31)) ? 0 : 1)
            << i;
}

TEST_F(SelectionDialogs, TheCommandsOpenTheirDialogsAndOkKeepsTheChoiceAcrossAStart) {
    const std::pair<int, int> commands[] = {
        {kCmdOutputWindows, kDialogOnceThroughWindows},
        {kCmdChooseIons, kDialogIonsToPrint},
        {kCmdChooseScales, kDialogIndicatorsToPrint},
    };
    DisplayConfig.ChemistryPrintFlags[29] = 0;
    DisplayConfig.OnceThroughWindowFlags[5] = 0;
    DisplayConfig.IndicatorPrintFlags[41] = 0;
    for (const auto& [command, number] : commands) {
        TestingScriptNextDialog(number, [number](HWND dialog) {
            // These controls belong to the entries zeroed above: 606 to entry 5, 666 to entry 29
            // and 706 to entry 41. One click therefore turns each flag from 0 to 1.
            TestingClickButton(dialog, number == 74 ? 606 : number == 75 ? 666 : 706);
            TestingClickButton(dialog, IDOK);
        });
        // SendMessageA returns only after the command has been handled, so each dialog is closed
        // before the next script is queued.
        SendMessageA(window_, WM_COMMAND, command, 0);
    }
    EXPECT_EQ(TestingDialogsOpened(), (std::vector<int>{74, 75, 76}));
    // A fresh start-up reads the choices back from ZEPO.CNF.
    DisplayConfig.ChemistryPrintFlags[29] = 0;
    // With the flags back at 0 in memory, the 1s expected below can only have come from the file.
    DisplayConfig.OnceThroughWindowFlags[5] = 0;
    DisplayConfig.IndicatorPrintFlags[41] = 0;
    ASSERT_EQ(ReadDisplayConfig(), DisplayConfigOutcome::Read);
    EXPECT_EQ(DisplayConfig.ChemistryPrintFlags[29], 1);
    EXPECT_EQ(DisplayConfig.OnceThroughWindowFlags[5], 1);
    EXPECT_EQ(DisplayConfig.IndicatorPrintFlags[41], 1);
    // 554 does nothing.
    EXPECT_TRUE(DispatchMainCommand(window_, kCmdNullDisplayOption));
}

TEST_F(SelectionDialogs, WaterCnfGrowsFrom664To682BytesAndKeepsItsTail) {
    const std::string path = DataFile("water.cnf");
    std::filesystem::remove(path);
    // Presses OK without touching a control, so whatever reaches the file was set in DisplayConfig
    // beforehand.
    auto ok = [this](int number, int (*open)(HWND)) {
        TestingScriptNextDialog(number, [](HWND dialog) { TestingClickButton(dialog, IDOK); });
        open(window_);
    };
    DisplayConfig.IndicatorPrintFlags[7] = 5;
    DisplayConfig.OnceThroughWindowFlags[3] = 6;
    ok(kDialogIonsToPrint, OpenIonsToPrintDialog);
    std::vector<char> file = ReadBytes(path);
    // The size is asserted, not just expected, because the memcmp below would read past the end of
    // a shorter file.
    ASSERT_EQ(file.size(), 664u);
    // All four arrays as they stand, not only the dialog's own.
    EXPECT_EQ(std::memcmp(file.data(), &DisplayConfig, 664), 0);
    std::int32_t v = 0;
    // The indicator flags start at byte 408, so entry 7 lies at 408 + 28 = 436. Their 64 entries
    // of 4 bytes end at 664, exactly the length written here.
    std::memcpy(&v, file.data() + 408 + 7 * 4, 4);
    EXPECT_EQ(v, 5);
    ok(kDialogOnceThroughWindows, OpenOnceThroughWindowsDialog);
    file = ReadBytes(path);
    ASSERT_EQ(file.size(), 682u);
    EXPECT_EQ(std::memcmp(file.data(), &DisplayConfig, 682), 0);
    // A tail of its own: dialog 75 rewrites bytes 0 to 663 only.
    for (std::size_t i = 664; i < 682; ++i)
        file[i] = 'T';
    WriteBytes(path, file);
    // Makes memory differ from the file, so the comparison below fails if the second OK writes
    // nothing.
    DisplayConfig.ChemistryPrintFlags[0] = 9;
    ok(kDialogIonsToPrint, OpenIonsToPrintDialog);
    file = ReadBytes(path);
    ASSERT_EQ(file.size(), 682u);
    EXPECT_EQ(std::memcmp(file.data(), &DisplayConfig, 664), 0);
    EXPECT_EQ(std::string(file.begin() + 664, file.end()), std::string(18, 'T'));
    DisplayConfig.ChemistryPrintFlags[0] = 0;
}

TEST_F(SelectionDialogs, CoolingTowerOkWritesTheWholeRecordAndKeepsALongerTail) {
    // Eight bytes longer than the 702-byte record, so the test can tell an overwrite in place from
    // a truncated file.
    std::vector<char> longer(710, 'x');
    WriteBytes(DataFile("ZEPO.CNF"), longer);
    std::filesystem::remove(DataFile("water.cnf"));
    TestingScriptNextDialog(kDialogCoolingTowerWindows, [](HWND dialog) {
        TestingClickButton(dialog, 646);
        TestingClickButton(dialog, IDOK);
    });
    // The starting value is whatever start-up left, so the expected result is worked out from it.
    // Control 646 is entry 13.
    const std::int32_t before = DisplayConfig.CoolingTowerWindowFlags[13];
    OpenCoolingTowerWindowsDialog(window_);
    EXPECT_EQ(DisplayConfig.CoolingTowerWindowFlags[13], before == 0 ? 1 : 0);
    const std::vector<char> file = ReadBytes(DataFile("ZEPO.CNF"));
    ASSERT_EQ(file.size(), 710u);
    EXPECT_EQ(std::memcmp(file.data(), &DisplayConfig, 702), 0);
    EXPECT_EQ(std::string(file.begin() + 702, file.end()), std::string(8, 'x'));
    EXPECT_FALSE(std::filesystem::exists(DataFile("water.cnf")));
}

TEST_F(SelectionDialogs, AFailedSettingsWriteIsReportedAndWaterCnfIsStillWritten) {
    std::filesystem::remove(DataFile("ZEPO.CNF"));
    // A directory under the file's name makes the write fail, as it can't be opened as a file.
    std::filesystem::create_directory(DataFile("ZEPO.CNF"));
    std::filesystem::remove(DataFile("water.cnf"));
    DisplayConfig.IndicatorPrintFlags[0] = 0;
    TestingAnswerMessageBoxes({IDOK});
    TestingScriptNextDialog(kDialogIndicatorsToPrint, [](HWND dialog) {
        TestingClickButton(dialog, 690);
        TestingClickButton(dialog, IDOK);
    });
    OpenIndicatorsToPrintDialog(window_);
    EXPECT_EQ(DisplayConfig.IndicatorPrintFlags[0], 1);
    // One box only, naming ZEPO.CNF: the failure there is reported once and doesn't stop water.cnf
    // from being written.
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_NE(TestingMessageBoxesShown()[0].text.find("ZEPO.CNF"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_regular_file(DataFile("water.cnf")));
    // Removes the blocking directory, so the name is free for a regular file again.
    std::filesystem::remove(DataFile("ZEPO.CNF"));
    DisplayConfig.IndicatorPrintFlags[0] = 0;
}

TEST_F(SelectionDialogs, AFailedWriteIsReportedAndTheChoiceStays) {
    std::filesystem::remove(DataFile("water.cnf"));
    // The reverse of the test before: here water.cnf is blocked, and the single message must name
    // it.
    std::filesystem::create_directory(DataFile("water.cnf"));
    DisplayConfig.IndicatorPrintFlags[0] = 0;
    TestingAnswerMessageBoxes({IDOK});
    TestingScriptNextDialog(kDialogIndicatorsToPrint, [](HWND dialog) {
        TestingClickButton(dialog, 690);
        TestingClickButton(dialog, IDOK);
    });
    OpenIndicatorsToPrintDialog(window_);
    // The flag stays at 1 in memory although the write failed; OK doesn't roll the choice back as
    // Cancel does.
    EXPECT_EQ(DisplayConfig.IndicatorPrintFlags[0], 1);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_NE(TestingMessageBoxesShown()[0].text.find("water.cnf"), std::string::npos);
    DisplayConfig.IndicatorPrintFlags[0] = 0;
}

} // namespace
