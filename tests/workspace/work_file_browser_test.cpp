// The work-file browser: the preview of each header layout, listing its own directory, deleting
// with confirmation, loading a work file, and the raw-data and raw-material browsers.
#include "workspace/work_file_browser.h"

#include "engine/analysis.h"
#include "engine/units.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/kernel.h"
#include "platform/testing_dialogs.h"
#include "resources/dialog_browse.h"
#include "state/app_state.h"
#include "state/product_slots.h"
#include "state/startup_defaults.h"
#include "support/scratch_drive.h"
#include "workspace/workspace_commands.h"
#include "workspace/workspace_file.h"

#include <cstring>
#include <sys/stat.h>

namespace {

// A header: the leading bytes, the common part (three unused shorts, the cooling-tower byte,
// the cycled and once-through shorts, an unused short, two more shorts from version 108), the
// texts and the analysis head.
std::vector<std::uint8_t> Header(const std::vector<std::uint8_t>& lead, int v, std::uint8_t tower,
                                 std::int16_t cycled, std::int16_t once, std::int32_t date,
                                 std::int16_t time, const char* line1, const char* line5 = "") {
    // Each part is appended in file order, so the offset of a field follows from the length of the
    // lead and from the version. The resize calls add zero bytes.
    std::vector<std::uint8_t> out = lead;
    out.resize(out.size() + 6);
    out.push_back(tower);
    // Shorts are stored low byte first: 1 becomes the bytes 1, 0.
    for (std::int16_t s : {cycled, once, std::int16_t{0}}) {
        out.push_back(static_cast<std::uint8_t>(s & 0xFF));
        out.push_back(static_cast<std::uint8_t>((s >> 8) & 0xFF));
    }
    if (v >= 108)
        out.resize(out.size() + 4);
    // Zeroed first, so the texts not set below, the second and the fourth, are empty in the file.
    SampleTexts texts{};
    std::snprintf(texts.line[0], 22, "%s", line1);
    std::snprintf(texts.line[2], 22, "third");
    std::snprintf(texts.line[4], 22, "%s", line5);
    // The structure goes into the file byte for byte, so its memory layout is the layout that the
    // preview has to read.
    const auto* t = reinterpret_cast<const std::uint8_t*>(&texts);
    out.insert(out.end(), t, t + sizeof texts);
    WaterAnalysis analysis{};
    analysis.sampleNumber = 42;
    analysis.sampleDate = date;
    analysis.sampleTime = time;
    const auto* a = reinterpret_cast<const std::uint8_t*>(&analysis);
    out.insert(out.end(), a, a + sizeof analysis);
    return out;
}

// Builds a file that begins with the short 3 and its version, both low byte first. The cycled
// short is 1 and the once-through short 0, which the preview shows as "Cycled Tower".
std::vector<std::uint8_t> Tagged(int v, std::int32_t date, std::int16_t time) {
    std::vector<std::uint8_t> lead = {3, 0, static_cast<std::uint8_t>(v & 0xFF),
                                      static_cast<std::uint8_t>(v >> 8)};
    // Versions above 118 have one more leading byte: 210 gives 3, 0, 210, 0, 0.
    if (v > 118)
        lead.push_back(0);
    return Header(lead, v, 0, 1, 0, date, time, "Tagged water");
}

// Takes three header layouts in turn, told apart by their leading bytes, and checks the version,
// date, time and system type shown for each. The date order is a global setting, so it is fixed at
// the start and put back to 0 at the end.
TEST(WorkFilePreview, EachHeaderLayout) {
    UnitSettings.choices[UnitField::DateOrder] = 0;
    // Tagged, version 210: shown as 118, every date in the month-day-year form.
    WorkFilePreview p =
        PreviewWorkFile(Tagged(210, 121596, 5).data(), Tagged(210, 121596, 5).size());
    // The stored 121596 reads as month 12, day 15, year 96, and the time 5 is padded to four
    // digits.
    EXPECT_EQ(p.version, "118");
    EXPECT_EQ(p.date, "12-15-1996");
    EXPECT_EQ(p.time, "0005");
    EXPECT_EQ(p.id, "42");
    EXPECT_EQ(p.systemType, "Cycled Tower");
    EXPECT_EQ(p.lines[0], "Tagged water");
    EXPECT_EQ(p.lines[1], std::string(20, ' '));
    EXPECT_EQ(p.lines[2], "third");

    // Byte-versioned, version 150: shown as 237; a DateCode date stays.
    std::vector<std::uint8_t> b = Header({150, 0}, 150, 0, 0, 1, 961215, 1230, "Byte");
    // Here the first byte is the version itself. The date 961215 is in year, month, day order and
    // must show the same day as the tagged file above.
    p = PreviewWorkFile(b.data(), b.size());
    EXPECT_EQ(p.version, "237");
    EXPECT_EQ(p.date, "12-15-1996");
    EXPECT_EQ(p.time, "1230");
    EXPECT_EQ(p.systemType, "Once Through");

    // Oldest: one leading byte, version 101; the fifth text is not shown.
    std::vector<std::uint8_t> o = Header({50}, 101, 1, 0, 0, 1240311, 930, "Old", "comment");
    // The first byte, 50, is not shown as the version. The date 1240311 counts years from 1900:
    // 124 is 2024, then month 03 and day 11.
    p = PreviewWorkFile(o.data(), o.size());
    EXPECT_EQ(p.version, "101");
    EXPECT_EQ(p.systemType, "Cooling Tower");
    EXPECT_EQ(p.time, "0930");
    for (const std::string& line : p.lines)
        EXPECT_EQ(line.find("comment"), std::string::npos);
    UnitSettings.choices[UnitField::DateOrder] = 1;
    // The same bytes again with date order 1, which puts the day before the month.
    p = PreviewWorkFile(o.data(), o.size());
    EXPECT_EQ(p.date, "11-03-2024");
    UnitSettings.choices[UnitField::DateOrder] = 0;
}

// Builds the current layout by hand: the mark 99, then the version 229. The first text starts at
// byte 14 and the sample number at byte 124, which is five texts of 22 bytes further on.
TEST(WorkFilePreview, CurrentWorkspaceShowsItsTrueVersion) {
    std::vector<std::uint8_t> bytes(400, 0);
    const std::int16_t head[2] = {99, 229};
    std::memcpy(bytes.data(), head, 4);
    bytes[4] = 1; // the source water's present flag, not a system type
    std::memcpy(bytes.data() + 14, "Plant intake", 12);
    const std::int16_t number = 7;
    std::memcpy(bytes.data() + 124, &number, 2);
    const WorkFilePreview p = PreviewWorkFile(bytes.data(), bytes.size());
    EXPECT_EQ(p.version, "229");
    // Byte 4 is set to 1 above, so twelve blanks here show that it is not taken for a system type.
    EXPECT_EQ(p.systemType, std::string(12, ' '));
    EXPECT_EQ(p.lines[0], "Plant intake");
    EXPECT_EQ(p.id, "7");
}

TEST(WorkFilePreview, FieldsBeyondAShortFileStayBlank) {
    const std::vector<std::uint8_t> full = Tagged(210, 121596, 5);
    // The texts start at byte 22: 5 leading bytes, 13 common ones and 4 more from version 108.
    // Cutting at 40 keeps 18 bytes of them, enough for "Tagged water" and its NUL, and drops the
    // whole analysis.
    const std::vector<std::uint8_t> cut(full.begin(), full.begin() + 40);
    const WorkFilePreview p = PreviewWorkFile(cut.data(), cut.size());
    EXPECT_EQ(p.version, "118");
    EXPECT_EQ(p.lines[0], "Tagged water");
    // A missing field comes back as blanks of a fixed width, not as an empty string.
    EXPECT_EQ(p.date, std::string(8, ' '));
    EXPECT_EQ(p.time, std::string(5, ' '));
    EXPECT_EQ(p.id, std::string(4, ' '));
}

TEST(WorkFilePreview, ShownVersions) {
    // The shift changes from band to band: 123, 124 and 199 go up by 87, 200 and 202 down by 2,
    // 203 and 212 down by 92. Different stored versions can show alike, as 122, 123 and 214 all do
    // with 210, so a shown version cannot be turned back into the stored one.
    const std::pair<int, int> cases[] = {{101, 101}, {121, 121}, {122, 210}, {123, 210}, {124, 211},
                                         {199, 286}, {200, 198}, {202, 200}, {203, 111}, {212, 120},
                                         {213, 200}, {214, 210}, {233, 229}};
    for (const auto& [v, shown] : cases)
        EXPECT_EQ(ShownWorkFileVersion(v), shown) << v;
}

// Gives each test a scratch directory with a previewable B.sim, a C.sim of ten zero bytes that is
// listed but cannot be loaded, and a notes.txt that the *.sim pattern must leave out. Message
// boxes and dialogs are answered by the test driver.
class WorkFileBrowserTest : public ScratchDrive {
protected:
    void SetUp() override {
        ScratchDrive::SetUp();
        TestingInstallDialogDriver();
        TestingResetDialogDriver();
        // The browser remembers its path in this global from one opening to the next, so each test
        // has to start from the same one.
        std::strcpy(BrowsePathSpec, "\\ZEPO\\*.sim");
        // A set flag would bring up the question about changed data before a load and use up an
        // answer meant for another box.
        WorkspaceModified = 0;
        const std::vector<std::uint8_t> tagged = Tagged(210, 121596, 5);
        WriteBytes(DataFile("B.sim"), std::vector<char>(tagged.begin(), tagged.end()));
        WriteBytes(DataFile("C.sim"), std::vector<char>(10, 0));
        WriteBytes(DataFile("notes.txt"), std::vector<char>(10, 0));
        // Taken after the base class has set up, so that TearDown compares against the directory
        // in force when the test body starts.
        cwd_ = ProcessDirectory();
    }
    void TearDown() override {
        EXPECT_EQ(ProcessDirectory(), cwd_); // the process's directory never changes
        TestingResetDialogDriver();
        ScratchDrive::TearDown();
    }
    static std::string ProcessDirectory() {
        char buffer[1024] = "";
        GetCurrentDirectoryA(sizeof buffer, buffer);
        return buffer;
    }
    static std::string Text(HWND dialog, int id) {
        char buffer[300] = "";
        GetDlgItemTextA(dialog, id, buffer, sizeof buffer);
        return buffer;
    }
    static int Count(HWND dialog) {
        return static_cast<int>(SendDlgItemMessageA(dialog, kBrowseList, LB_GETCOUNT, 0, 0));
    }
    std::string cwd_;
};

TEST_F(WorkFileBrowserTest, ListsPreviewsAndDeletesWithConfirmation) {
    // The answers are used in order: No to the first question, OK to its notice, Yes to the second
    // question, OK to that notice.
    TestingAnswerMessageBoxes({IDNO, IDOK, IDYES, IDOK});
    // The script is only stored here; it runs while OpenBrowseDialog below has the dialog open, so
    // it must be registered before that call.
    TestingScriptNextDialog(kDialogBrowseWorkFiles, [&](HWND dialog) {
        EXPECT_EQ(Text(dialog, kBrowsePath), data_ + "/*.sim");
        EXPECT_EQ(Text(dialog, kBrowseDirectory), data_);
        ASSERT_EQ(Count(dialog), 2); // B.sim and C.sim
        TestingSelectItem(dialog, kBrowseList, 0, true);
        EXPECT_EQ(Text(dialog, kBrowseVersion), "118");
        EXPECT_EQ(Text(dialog, kBrowseDate), "12-15-1996");
        EXPECT_EQ(Text(dialog, kBrowseLine1), "Tagged water");
        EXPECT_EQ(Text(dialog, kBrowseLine3), "third");

        TestingClickButton(dialog, kBrowseDelete); // No
        EXPECT_TRUE(std::filesystem::exists(DataFile("B.sim")));
        TestingClickButton(dialog, kBrowseDelete); // Yes
        EXPECT_FALSE(std::filesystem::exists(DataFile("B.sim")));
        EXPECT_EQ(Count(dialog), 1);
        // With the file gone its preview must go too: the fields are filled with blanks instead of
        // keeping the deleted file's data.
        EXPECT_EQ(Text(dialog, kBrowseVersion), std::string(10, ' '));
        EXPECT_EQ(Text(dialog, kBrowseLine1), std::string(20, ' '));
        TestingClickButton(dialog, IDCANCEL);
    });
    // The result is 1 when the dialog is cancelled and 0 when a file was loaded.
    EXPECT_EQ(OpenBrowseDialog(nullptr), 1);
    const auto& boxes = TestingMessageBoxesShown();
    // Two boxes for each press of Delete, the question and then the notice; boxes[2] is the
    // question asked again.
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].caption, "WARNING - VERIFY FILE DELETION REQUEST");
    EXPECT_EQ(boxes[0].text, "Do you really want to delete B.sim ??");
    EXPECT_EQ(boxes[1].text, "B.sim not deleted at your request!");
    EXPECT_EQ(boxes[1].caption, "WARNING - FILE NOT DELETED");
    EXPECT_EQ(boxes[3].text, "B.sim deleted at your request!");
    EXPECT_EQ(boxes[3].caption, "FILE DELETED");
}

// A FIFO named like a workspace is listed, but selecting it opens nothing and waits for nothing:
// it is no regular file.
TEST_F(WorkFileBrowserTest, AFifoNamedLikeAWorkspaceIsNotOpened) {
    // Opening a FIFO for reading normally blocks until a writer opens it, and none does here, so
    // an attempt to open it would hang the test.
    ASSERT_EQ(::mkfifo(DataFile("A.sim").c_str(), 0644), 0);
    TestingAnswerMessageBoxes({IDOK});
    TestingScriptNextDialog(kDialogBrowseWorkFiles, [&](HWND dialog) {
        ASSERT_EQ(Count(dialog), 3); // A.sim, B.sim and C.sim
        TestingSelectItem(dialog, kBrowseList, 0, true);
        // Selecting B.sim next shows that the dialog still works after the refusal.
        TestingSelectItem(dialog, kBrowseList, 1, true);
        EXPECT_EQ(Text(dialog, kBrowseVersion), "118");
        TestingClickButton(dialog, IDCANCEL);
    });
    EXPECT_EQ(OpenBrowseDialog(nullptr), 1);
    const auto& boxes = TestingMessageBoxesShown();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Error: Cannot open file");
    EXPECT_EQ(boxes[0].caption, "A.sim");
}

TEST_F(WorkFileBrowserTest, ATypedDirectoryIsListedAgainAtTheNextOpening) {
    std::filesystem::create_directories(data_ + "/older");
    // The upper-case extension checks that the pattern *.sim matches without regard to case.
    WriteBytes(data_ + "/older/D.SIM", std::vector<char>(10, 0));
    TestingScriptNextDialog(kDialogBrowseWorkFiles, [&](HWND dialog) {
        // A directory that does not exist empties the list; it must not become the starting point
        // for the relative path typed next.
        TestingTypeText(dialog, kBrowsePath, "/no/such/dir/*.sim");
        EXPECT_EQ(Count(dialog), 0);
        // A relative path starts from the directory listed at opening.
        TestingTypeText(dialog, kBrowsePath, "older/*.sim");
        EXPECT_EQ(Count(dialog), 1);
        EXPECT_EQ(Text(dialog, kBrowseDirectory), data_ + "/older");
        TestingClickButton(dialog, IDCANCEL);
    });
    OpenBrowseDialog(nullptr);
    TestingScriptNextDialog(kDialogBrowseWorkFiles, [&](HWND dialog) {
        // The typed path was kept although the dialog was cancelled, and it comes back in full
        // rather than as the relative text that was typed.
        EXPECT_EQ(Text(dialog, kBrowsePath), data_ + "/older/*.sim");
        EXPECT_EQ(Count(dialog), 1);
        TestingClickButton(dialog, IDCANCEL);
    });
    OpenBrowseDialog(nullptr);
}

TEST_F(WorkFileBrowserTest, LoadReadsTheWorkspaceAndAFailedLoadStaysOpen) {
    NewWorkspace();
    StoredWaters[0].entered = 1;
    SourceEntered = 1;
    // Calcium is the value that proves the load: 77 goes into the file, memory is then changed to
    // 1, and 77 has to be back at the end.
    StoredWaters[0].analysis.values[IonSlot::Calcium] = 77.0f;
    StoredWaters[0].analysis.values[IonSlot::Ph] = 7.5f;
    StoredWaters[0].analysis.values[IonSlot::Temperature] = 77.0f; // deg F
    std::snprintf(WorkspacePath, sizeof WorkspacePath, "%s", DataFile("A.SIM").c_str());
    // Creates the file empty and closes its handle, so WriteWorkspace finds the path already
    // there.
    _lclose(_lcreat(WorkspacePath, 0));
    ASSERT_EQ(WriteWorkspace(nullptr), 0);
    StoredWaters[0].analysis.values[IonSlot::Calcium] = 1.0f;
    // Cleared so that the path checked at the end can only have been set by the load.
    WorkspacePath[0] = '\0';

    // C.sim is too short: the load fails, the dialog stays; then A.SIM loads and closes it.
    TestingAnswerMessageBoxes({IDOK, IDOK});
    TestingScriptNextDialog(kDialogBrowseWorkFiles, [&](HWND dialog) {
        ASSERT_EQ(Count(dialog), 3);
        TestingSelectItem(dialog, kBrowseList, 2); // C.sim
        TestingClickButton(dialog, kBrowseLoad);
        EXPECT_TRUE(IsWindow(dialog));
        TestingSelectItem(dialog, kBrowseList, 0); // A.SIM
        // No Cancel follows, because a successful load closes the dialog by itself.
        TestingClickButton(dialog, kBrowseLoad);
    });
    EXPECT_EQ(OpenBrowseDialog(nullptr), 0);
    EXPECT_EQ(StoredWaters[0].analysis.values[IonSlot::Calcium], 77.0f);
    EXPECT_EQ(std::string(WorkspacePath), DataFile("A.SIM"));
    // C.sim holds only zeros, so its first short is 0 where the mark 99 is expected; the message
    // names the file and this reason.
    EXPECT_EQ(TestingMessageBoxesShown()[0].text,
              "Error encountered loading the file C.sim:\nIt is not a workspace file: it does not "
              "begin with the workspace mark 99.");
    EXPECT_EQ(TestingMessageBoxesShown()[1].text, "FILE SUCCESSFULLY RESTORED!");
}

TEST_F(WorkFileBrowserTest, LoadAsksFirstWhenDataChanged) {
    WorkspaceModified = 1;
    // One answer is enough: after Cancel no further box may appear, and the count below confirms
    // it.
    TestingAnswerMessageBoxes({IDCANCEL});
    TestingScriptNextDialog(kDialogBrowseWorkFiles, [&](HWND dialog) {
        TestingSelectItem(dialog, kBrowseList, 0);
        TestingClickButton(dialog, kBrowseLoad); // Cancel: nothing is loaded, the dialog stays
        EXPECT_TRUE(IsWindow(dialog));
        TestingClickButton(dialog, IDCANCEL);
    });
    EXPECT_EQ(OpenBrowseDialog(nullptr), 1);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].caption, "DATA HAS CHANGED!");
    // Declining the load keeps the data marked as changed, so the next attempt would ask again.
    EXPECT_EQ(WorkspaceModified, 1);
    WorkspaceModified = 0;
}

// Runs the two other browsers one after the other, each on its own directory: INHIB for raw
// materials and COR for raw data. The files are built in memory, the first as a ComponentRecord
// copied byte for byte, the second from texts at fixed offsets.
TEST_F(WorkFileBrowserTest, RawMaterialAndRawDataFilesArePreviewed) {
    std::filesystem::create_directories(root_ + "/ZEPO/INHIB");
    std::filesystem::create_directories(root_ + "/ZEPO/COR");
    ComponentRecord raw{};
    raw.kind = 4;
    raw.targetCode = -1;
    // The name has 20 characters, one more than the preview shows, so its final 2 must be missing
    // below.
    SetFieldText(raw.name, "PHOSPHONATE BLEND 12");
    SetFieldText(raw.secondName, "HEDP");
    SetFieldText(raw.fileName, "PBLEND.INH");
    const auto* r = reinterpret_cast<const char*>(&raw);
    WriteBytes(root_ + "/ZEPO/INHIB/PBLEND.INH", std::vector<char>(r, r + sizeof raw));
    // The zero fill also ends the texts, which are copied without their NUL. The text at byte 4
    // appears in the first field and the one at byte 44 in the third.
    std::vector<char> cor(251, 0);
    std::memcpy(cor.data() + 4, "Mild steel", 10);
    std::memcpy(cor.data() + 44, "Coupon 3", 8);
    WriteBytes(root_ + "/ZEPO/COR/STEEL.COR", cor);

    TestingScriptNextDialog(kDialogBrowseRawMaterials, [&](HWND dialog) {
        ASSERT_EQ(Count(dialog), 1);
        TestingSelectItem(dialog, kBrowseList, 0, true);
        EXPECT_EQ(Text(dialog, kBrowseText1), "PHOSPHONATE BLEND 1"); // cut at 19
        EXPECT_EQ(Text(dialog, kBrowseText2), "HEDP");
        EXPECT_EQ(Text(dialog, kBrowseId), "4");
        EXPECT_EQ(Text(dialog, kBrowseRawFile), "PBLEND.INH");
        TestingClickButton(dialog, IDCANCEL);
    });
    OpenRawMaterialBrowser(nullptr);
    // Yes to the deletion and OK to its notice; the raw-material browser above raised no question
    // that needed an answer.
    TestingAnswerMessageBoxes({IDYES, IDOK});
    TestingScriptNextDialog(kDialogBrowseRawData, [&](HWND dialog) {
        TestingSelectItem(dialog, kBrowseList, 0);
        // In this browser Load shows the selected file's texts and leaves the dialog open, so the
        // script can go on to Delete.
        TestingClickButton(dialog, kBrowseLoad);
        EXPECT_EQ(Text(dialog, kBrowseText1), "Mild steel");
        EXPECT_EQ(Text(dialog, kBrowseText3), "Coupon 3");
        TestingClickButton(dialog, kBrowseDelete);
        EXPECT_EQ(Text(dialog, kBrowseText1), std::string(19, ' '));
        TestingClickButton(dialog, IDCANCEL);
    });
    OpenRawDataBrowser(nullptr);
    EXPECT_FALSE(std::filesystem::exists(root_ + "/ZEPO/COR/STEEL.COR"));
}

} // namespace
