// The workspace commands: the defaults of New, Save As and Open over the file dialogs with a
// byte-for-byte round trip, the extension and overwrite rules of Save As, saving and opening
// through links, and opening that changes nothing on disk.
#include "workspace/workspace_commands.h"

#include "engine/analysis.h"
#include "engine/units.h"
#include "platform/file_dialogs.h"
#include "platform/kernel.h"
#include "platform/testing_dialogs.h"
#include "state/app_state.h"
#include "state/graph_settings.h"
#include "state/input_state.h"
#include "state/mix_records.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "state/startup_defaults.h"
#include "support/sample_water.h"
#include "support/scratch_drive.h"
#include "support/write_failures.h"
#include "workspace/workspace_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

class WorkspaceCommandsTest : public ScratchDrive {
protected:
    void SetUp() override {
        ScratchDrive::SetUp();
        TestingInstallDialogDriver();
        TestingResetDialogDriver();
        std::memset(StoredWaters, 0, sizeof StoredWaters);
        ClearProfileRecords();
        ResetMixSources();
        WorkspacePath[0] = '\0';
        WorkspaceFileCurrent = 0;
    }
    void TearDown() override {
        TestingResetDialogDriver();
        ScratchDrive::TearDown();
    }
};

TEST_F(WorkspaceCommandsTest, NewSetsEveryDefault) {
    StoredWaters[1].entered = 1;
    StoredWaters[1].analysis.values[3] = 44.0f; // kept, but no longer counted as present
    ComputedFlags.phProfile = 1;
    MixSourceStore.present[4] = 1;
    GraphSlots[2] = 12;
    UnitSettings.choices[UnitField::Temperature] = 1;
    SlotFlags = {1, 1, 1, 1};
    ComputedFlags.blendGrid[0] = ComputedFlags.blendGrid[2] = 1;
    ASSERT_EQ(NewWorkspace(), 0);

    // Every selection flag: no earlier product or metallurgy is shown or saved as current.
    EXPECT_EQ(SlotFlags.metalOne + SlotFlags.metalTwo + SlotFlags.productOne + SlotFlags.productTwo,
              0);
    EXPECT_EQ(ComputedFlags.blendGrid[0] + ComputedFlags.blendGrid[2], 0);

    // Temperature ranges by unit (profile and range-dialog triples).
    EXPECT_EQ(ProfileRanges.Temperature.Low, 21.0f);
    EXPECT_EQ(ProfileRanges.Temperature.High, 54.0f);
    EXPECT_EQ(ProfileRanges.Temperature.Evaluation, 43.0f);
    EXPECT_EQ(CycledRanges.Temperature.Evaluation, 50.0f);
    UnitSettings.choices[UnitField::Temperature] = 2;
    NewWorkspace();
    EXPECT_EQ(ProfileRanges.Temperature.Low, 294.0f);
    EXPECT_EQ(ProfileRanges.Temperature.Evaluation, 320.0f);
    EXPECT_EQ(CycledRanges.Temperature.Evaluation, 323.0f);
    EXPECT_EQ(ProfileRanges.Ph.Evaluation, 7.6f);

    // The blend percentages step by 16.66666 in single precision.
    float expected = 0.0f;
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(BlendPointPercents[i], expected) << i;
        EXPECT_EQ(BlendPagePercents[i], expected) << i;
        expected += 16.66666f;
    }
    EXPECT_FLOAT_EQ(BlendPointPercents[2], 33.33332f);

    // The working analysis: today's date, 12:00 and the listed values, all others 0.
    const std::int32_t sampleDate = WorkingAnalysis.sampleDate; // packed fields
    const std::int32_t reportDate = WorkingAnalysis.reportDate;
    EXPECT_EQ(sampleDate, TodayDate);
    EXPECT_EQ(reportDate, TodayDate);
    EXPECT_NE(TodayDate, 0);
    EXPECT_EQ(WorkingAnalysis.sampleTime, 1200);
    const std::pair<int, float> values[] = {{0, 7.0f},  {1, 15.0f}, {3, 210.0f}, {6, 7.6f},
                                            {8, 0.15f}, {22, 1.0f}, {24, 1.0f},  {34, 1.0f},
                                            {9, 0.0f},  {23, 0.0f}, {63, 0.0f}};
    for (const auto& [slot, value] : values)
        EXPECT_EQ(WorkingAnalysis.values[slot], value) << slot;

    EXPECT_EQ(GraphChoice.Lead, -1);
    EXPECT_EQ(GraphChoice.Count, 0);
    EXPECT_EQ(GraphChoice.Kinds[3], -1);
    EXPECT_EQ(GraphSlots[2], -1);
    EXPECT_EQ(UnitSettings.carbonConservationMode, 1);
    EXPECT_EQ(PhControlMode, 1);
    EXPECT_EQ(PhPredictionMethod, 3);
    EXPECT_EQ(TargetSettings.PhTarget, 7.6f);
    EXPECT_EQ(CycleRange.Final, 4.0f);
    EXPECT_EQ(StoredWaters[1].entered, 0);
    EXPECT_EQ(StoredWaters[1].analysis.values[3], 44.0f);
    EXPECT_EQ(ComputedFlags.phProfile, 0);
    EXPECT_EQ(MixSourceStore.present[4], 0);
    EXPECT_EQ(MixSourceStore.residence[4][0], 180.0f);
    EXPECT_STREQ(WorkingProduct.record.components[0].name, "None");
    EXPECT_STREQ(WorkingProduct.record.fileName, "No File");
    EXPECT_STREQ(WorkingMetal.record.description, "No Function");
    EXPECT_EQ(WorkingMetal.record.kind, -1);
}

TEST_F(WorkspaceCommandsTest, SaveAsNewOpenRestoresTheWorkspaceByteForByte) {
    NewWorkspace();
    for (int w = 0; w < 3; ++w) {
        StoredWaters[w].entered = 1;
        std::snprintf(StoredWaters[w].texts.line[0], 22, "Tower %d", w);
        for (int i = 0; i < 64; ++i)
            StoredWaters[w].analysis.values[i] = 0.5f * i + w;
        StoredWaters[w].analysis.values[IonSlot::Temperature] = 77.0f + w; // deg F
        StoredWaters[w].results[ResultSlot::Langelier] = 1.25f + w;
    }
    SourceEntered = 1;
    UnitSettings.choices[UnitField::Temperature] = 0;
    SetFieldText(ProductTwo.record.name, "CORR SHIELD");
    UnitSettings.choices[UnitField::Calcium] = 2;
    const std::vector<std::uint8_t> before = EncodeWorkspace();

    // A name typed with another extension is saved with .SIM.
    TestingAnswerFileDialog(DataFile("plant.txt"));
    ASSERT_EQ(SaveWorkspaceAs(nullptr), 0);
    EXPECT_EQ(std::string(WorkspacePath), DataFile("plant.SIM"));
    ASSERT_EQ(WriteWorkspace(nullptr), 0);
    EXPECT_EQ(ReadBytes(DataFile("plant.SIM")).size(), 138983u);
    EXPECT_FALSE(std::filesystem::exists(DataFile("plant.txt")));

    NewWorkspace();
    EXPECT_EQ(StoredWaters[2].entered, 0);
    TestingAnswerFileDialog(DataFile("plant.SIM"));
    TestingAnswerMessageBoxes({IDOK});
    ASSERT_EQ(OpenWorkspace(nullptr), 0);
    EXPECT_EQ(EncodeWorkspace(), before);
    EXPECT_EQ(StoredWaters[2].analysis.values[10], 7.0f);
    EXPECT_STREQ(ProductTwo.record.name, "CORR SHIELD");
    const TestingFileDialog& open = TestingFileDialogsShown().back();
    EXPECT_FALSE(open.save);
    EXPECT_EQ(open.title, "OPEN WORK FILE");
    EXPECT_EQ(open.flags, OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST);
    EXPECT_EQ(open.defaultExtension, "sim");
    // Save As asks for an existing path and hides read-only files; it asks itself before
    // replacing the file whose name it completes with ".SIM".
    const TestingFileDialog& save = TestingFileDialogsShown().front();
    EXPECT_TRUE(save.save);
    EXPECT_EQ(save.flags, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST);
    ASSERT_FALSE(open.filters.empty());
    EXPECT_EQ(open.filters[0].first, "Work files (*.sim)");
}

TEST_F(WorkspaceCommandsTest, SaveAsAsksBeforeReplacingAnotherFile) {
    const std::vector<char> kept(500, 'k');
    WriteBytes(DataFile("OLD.SIM"), kept);
    // Typed "old.txt": the file it becomes already exists; No keeps it.
    TestingAnswerFileDialog(DataFile("OLD.txt"));
    TestingAnswerMessageBoxes({IDNO});
    EXPECT_EQ(SaveWorkspaceAs(nullptr), 1);
    EXPECT_EQ(ReadBytes(DataFile("OLD.SIM")), kept);
    EXPECT_NE(TestingMessageBoxesShown().back().text.find("OLD.SIM already exists"),
              std::string::npos);
    // Yes: the file is kept whole until the workspace replaces it.
    TestingAnswerFileDialog(DataFile("OLD.txt"));
    TestingAnswerMessageBoxes({IDYES});
    EXPECT_EQ(SaveWorkspaceAs(nullptr), 0);
    EXPECT_EQ(ReadBytes(DataFile("OLD.SIM")), kept);
}

// Save As to a new name, failing at each step of the save: no file of that name (not even an
// empty one), nothing else in the folder, the file and the reason in the message, the data still
// marked as changed. A later Save, once the disk has room, writes the file.
TEST_F(WorkspaceCommandsTest, SaveAsToANewNameCreatesNothingUntilTheWorkspaceIsWritten) {
    NewWorkspace();
    SourceEntered = 1;
    const std::string path = DataFile("NEW.SIM");
    write_failures::Operations ops;
    ops.setUp = [&] {
        std::filesystem::remove(path);
        TestingResetDialogDriver();
        WorkspaceModified = 1;
        WorkspaceFileCurrent = 0;
    };
    ops.save = [&] {
        TestingAnswerFileDialog(DataFile("NEW.txt"));
        if (write_failures::Failing)
            TestingAnswerMessageBoxes({IDOK});
        RunSaveAsCommand(nullptr);
    };
    ops.check = [&](const std::string& failure) {
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_TRUE(write_failures::Names(data_).empty());
        EXPECT_EQ(WorkspaceModified, 1);
        ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
        const int error = failure.rfind("write", 0) == 0  ? ENOSPC
                          : failure.rfind("sync", 0) == 0 ? EIO
                                                          : EACCES;
        EXPECT_EQ(TestingMessageBoxesShown()[0].text,
                  "Error encountered saving the file " + path + ":\n" + std::strerror(error) + ".");
    };
    // Two creates: the check that the file can be made, then the file itself.
    EXPECT_EQ(write_failures::ForEachFailure(data_, ops), 6);

    // Save As fails at the write; Save then writes the file it chose.
    ops.setUp();
    WorkspaceFileCurrent = 1;
    TestingAnswerFileDialog(path);
    TestingAnswerMessageBoxes({IDOK});
    TestingFailNthWrite(1);
    RunSaveAsCommand(nullptr);
    TestingClearFileFailures();
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(std::string(WorkspacePath), path);
    RunSaveCommand(nullptr);
    EXPECT_EQ(WorkspaceModified, 0);
    EXPECT_EQ(ReadBytes(path).size(), kWorkspaceBytes);
    SourceEntered = 0;
}

// Saved over a name that is a link, the workspace goes into the file the link names, replaced in
// that file's own folder with its permissions, and the link stays; a save that fails leaves that
// file as it was. A link to a file not there yet creates it.
TEST_F(WorkspaceCommandsTest, SavingOverALinkWritesTheFileItNamesAndKeepsTheLink) {
    namespace fs = std::filesystem;
    NewWorkspace();
    SourceEntered = 1;
    StoredWaters[0].entered = 1;
    const std::string shared = root_ + "/shared";
    fs::create_directories(shared);
    const std::string named = shared + "/plant.SIM";
    WriteBytes(named, std::vector<char>(500, 'k'));
    ::chmod(named.c_str(), 0640);
    const std::string link = DataFile("PLANT.SIM");
    fs::create_symlink("../shared/plant.SIM", link);
    const auto bytesNow = [] {
        const std::vector<std::uint8_t> encoded = EncodeWorkspace();
        return std::vector<char>(encoded.begin(), encoded.end());
    };
    const auto mode = [](const std::string& path) {
        struct stat info {};
        ::stat(path.c_str(), &info);
        return info.st_mode & 07777;
    };

    TestingAnswerFileDialog(link);
    TestingAnswerMessageBoxes({IDYES}); // replace the existing file
    WorkspaceModified = 1;
    RunSaveAsCommand(nullptr);
    EXPECT_EQ(WorkspaceModified, 0);
    EXPECT_TRUE(fs::is_symlink(link));
    const std::vector<char> saved = ReadBytes(named);
    EXPECT_EQ(saved.size(), kWorkspaceBytes);
    EXPECT_EQ(saved, bytesNow());
    EXPECT_EQ(mode(named), 0640u);
    EXPECT_EQ(write_failures::Names(shared), std::set<std::string>{"plant.SIM"});
    EXPECT_EQ(write_failures::Names(data_), std::set<std::string>{"PLANT.SIM"});

    // A Save that fails at its write: the file behind the link keeps the last workspace.
    StoredWaters[0].analysis.values[0] = 42.0f;
    ASSERT_NE(bytesNow(), saved);
    WorkspaceModified = 1;
    TestingResetDialogDriver();
    TestingAnswerMessageBoxes({IDOK});
    TestingFailNthWrite(1);
    RunSaveCommand(nullptr);
    TestingClearFileFailures();
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].text,
              "Error encountered saving the file " + link + ":\n" + std::strerror(ENOSPC) + ".");
    EXPECT_EQ(WorkspaceModified, 1);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadBytes(named), saved);
    EXPECT_EQ(mode(named), 0640u);
    EXPECT_EQ(write_failures::Names(shared), std::set<std::string>{"plant.SIM"});

    // Save As to a link whose file is not there yet: that file is created.
    const std::string next = shared + "/next.SIM";
    fs::create_symlink(next, DataFile("NEXT.SIM"));
    TestingResetDialogDriver();
    TestingAnswerFileDialog(DataFile("NEXT.SIM"));
    RunSaveAsCommand(nullptr);
    EXPECT_TRUE(TestingMessageBoxesShown().empty());
    EXPECT_TRUE(fs::is_symlink(DataFile("NEXT.SIM")));
    EXPECT_EQ(ReadBytes(next), bytesNow());
    std::memset(StoredWaters, 0, sizeof StoredWaters);
    SourceEntered = 0;
}

// A chain of links, each relative to its own folder: a/x.SIM names ../b/y.SIM, which names z.SIM
// (that is b/z.SIM). Open through a/x.SIM reads the workspace b/z.SIM holds; Save and Save As over
// a/x.SIM write b/z.SIM and both links stay as they were. The file dialogs make a/ the current
// folder, so a hop taken from the first link's folder or from the current folder would write
// a/z.SIM instead.
TEST_F(WorkspaceCommandsTest, AChainOfRelativeLinksIsFollowedFromEachLinksOwnFolder) {
    namespace fs = std::filesystem;
    const std::string a = root_ + "/a";
    const std::string b = root_ + "/b";
    fs::create_directories(a);
    fs::create_directories(b);
    const std::string link = a + "/x.SIM";
    const std::string file = b + "/z.SIM";
    fs::create_symlink("../b/y.SIM", link);
    fs::create_symlink("z.SIM", b + "/y.SIM");

    // Three workspaces told apart by the source water's calcium.
    const auto workspace = [](float calcium) {
        StoredWaters[0].analysis.values[IonSlot::Calcium] = calcium;
        return EncodeWorkspace();
    };
    const auto bytesOf = [](const std::string& path) {
        const std::vector<char> bytes = ReadBytes(path);
        return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    };
    NewWorkspace();
    SourceEntered = 1;
    StoredWaters[0].entered = 1;
    FillTypicalCoolingWater(StoredWaters[0].analysis.values);
    StoredWaters[0].analysis.values[IonSlot::Temperature] = 77.0f; // deg F, the workspace's unit
    const std::vector<std::uint8_t> held = workspace(41.0f);
    WriteBytes(file, std::vector<char>(held.begin(), held.end()));
    NewWorkspace();
    ASSERT_NE(EncodeWorkspace(), held);

    TestingAnswerFileDialog(link);
    TestingAnswerMessageBoxes({IDOK});
    ASSERT_EQ(OpenWorkspace(nullptr), 0) << write_failures::MessagesShown();
    EXPECT_TRUE(EncodeWorkspace() == held) << "the workspace read is not the one b/z.SIM holds";
    EXPECT_EQ(StoredWaters[0].analysis.values[IonSlot::Calcium], 41.0f);
    EXPECT_EQ(std::string(WorkspacePath), link);
    EXPECT_EQ(fs::current_path(), fs::path(a));

    // Save: the workspace read from the chain goes back to its end.
    const std::vector<std::uint8_t> saved = workspace(52.0f);
    WorkspaceModified = 1;
    TestingResetDialogDriver();
    RunSaveCommand(nullptr);
    EXPECT_TRUE(TestingFileDialogsShown().empty());
    EXPECT_EQ(WorkspaceModified, 0);
    EXPECT_TRUE(bytesOf(file) == saved) << "b/z.SIM does not hold the workspace saved";

    // Save As with the first link's name: the file exists (behind the links), Yes replaces it.
    const std::vector<std::uint8_t> savedAs = workspace(63.0f);
    TestingResetDialogDriver();
    TestingAnswerFileDialog(link);
    TestingAnswerMessageBoxes({IDYES});
    RunSaveAsCommand(nullptr);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].text,
              link + " already exists.\nDo you want to replace it?");
    EXPECT_TRUE(bytesOf(file) == savedAs) << "b/z.SIM does not hold the workspace saved as";

    EXPECT_EQ(fs::read_symlink(link), fs::path("../b/y.SIM"));
    EXPECT_EQ(fs::read_symlink(b + "/y.SIM"), fs::path("z.SIM"));
    EXPECT_EQ(write_failures::Names(a), std::set<std::string>{"x.SIM"});
    EXPECT_EQ(write_failures::Names(b), (std::set<std::string>{"y.SIM", "z.SIM"}));
    EXPECT_EQ(write_failures::Names(root_), (std::set<std::string>{"ZEPO", "a", "b"}));
    EXPECT_EQ(write_failures::Names(data_), std::set<std::string>{});
    std::memset(StoredWaters, 0, sizeof StoredWaters);
    SourceEntered = 0;
}

// A name that no longer fits once ".SIM" is added is refused with a message, never cut.
TEST_F(WorkspaceCommandsTest, SaveAsRefusesANameTooLongForItsExtension) {
    NewWorkspace();
    std::snprintf(WorkspacePath, sizeof WorkspacePath, "%s", DataFile("CUR.SIM").c_str());
    const std::string folder = data_ + "/";
    for (std::size_t length : {252u, 253u, 254u, 255u}) {
        SCOPED_TRACE(length);
        const std::string typed = folder + std::string(length - folder.size(), 'w');
        TestingResetDialogDriver();
        TestingAnswerFileDialog(typed);
        TestingAnswerMessageBoxes({IDOK});
        EXPECT_EQ(SaveWorkspaceAs(nullptr), 1);
        ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
        EXPECT_EQ(TestingMessageBoxesShown()[0].text,
                  "I'm sorry, the file name " + typed +
                      " is too long once it ends in .SIM. Please choose a shorter name.");
        EXPECT_EQ(std::string(WorkspacePath), DataFile("CUR.SIM"));
        EXPECT_TRUE(write_failures::Names(data_).empty());
    }
    // 251 characters and ".SIM" fill the 255 a path may have.
    const std::string fits = folder + std::string(251 - folder.size(), 'w');
    TestingResetDialogDriver();
    TestingAnswerFileDialog(fits);
    EXPECT_EQ(SaveWorkspaceAs(nullptr), 0);
    EXPECT_EQ(std::string(WorkspacePath), fits + ".SIM");
    EXPECT_EQ(WriteWorkspace(nullptr), 0);
    EXPECT_TRUE(std::filesystem::exists(fits + ".SIM"));
}

TEST_F(WorkspaceCommandsTest, CancelledDialogsChangeNothing) {
    std::snprintf(WorkspacePath, sizeof WorkspacePath, "%s", DataFile("CUR.SIM").c_str());
    TestingCancelFileDialog();
    EXPECT_EQ(OpenWorkspace(nullptr), 1);
    TestingCancelFileDialog();
    EXPECT_EQ(SaveWorkspaceAs(nullptr), 1);
    EXPECT_EQ(std::string(WorkspacePath), DataFile("CUR.SIM"));
}

TEST_F(WorkspaceCommandsTest, OpeningChangesNoAttributeAndCreatesNothing) {
    // A read-only workspace is read as it is.
    std::snprintf(WorkspacePath, sizeof WorkspacePath, "%s", DataFile("RO.SIM").c_str());
    _lclose(_lcreat(WorkspacePath, 0));
    NewWorkspace();
    ASSERT_EQ(WriteWorkspace(nullptr), 0);
    ::chmod(DataFile("RO.SIM").c_str(), 0444);
    TestingAnswerFileDialog(DataFile("RO.SIM"));
    TestingAnswerMessageBoxes({IDOK});
    EXPECT_EQ(OpenWorkspace(nullptr), 0);
    struct stat info {};
    ASSERT_EQ(::stat(DataFile("RO.SIM").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0444u);

    // A truncated file is refused; the path of the current workspace stays.
    std::vector<char> bytes = ReadBytes(DataFile("RO.SIM"));
    bytes.resize(1000);
    WriteBytes(DataFile("CUT.SIM"), bytes);
    TestingAnswerFileDialog(DataFile("CUT.SIM"));
    TestingAnswerMessageBoxes({IDOK});
    EXPECT_EQ(OpenWorkspace(nullptr), -1);
    EXPECT_EQ(std::string(WorkspacePath), DataFile("RO.SIM"));
    EXPECT_EQ(TestingMessageBoxesShown().back().text,
              "Error encountered loading the file " + DataFile("CUT.SIM") +
                  ":\nIt is 1000 bytes long, too short for version 229 (138983 bytes): it ends "
                  "inside item 11 (the results of the water computed last).");
}

TEST(ReplaceExtension, ReplacesOrAddsTheExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\ZEPO\\plant.txt", "C:\\ZEPO\\plant.SIM"},
        {"C:\\ZEPO\\plant", "C:\\ZEPO\\plant.SIM"},
        {"/tmp/a.b/plant", "/tmp/a.b/plant.SIM"},
        {"/tmp/x/plant.old.sim", "/tmp/x/plant.old.SIM"},
    };
    for (const auto& [source, expected] : cases) {
        char buffer[256];
        std::snprintf(buffer, sizeof buffer, "%s", source);
        EXPECT_EQ(ReplaceExtension(buffer, buffer, "SIM"), 0);
        EXPECT_STREQ(buffer, expected) << source;
    }
    // A result of more than 255 characters is refused and the destination left as it was.
    const std::string longName = "/tmp/" + std::string(246, 'n') + ".txt"; // 255 characters
    char buffer[256];
    EXPECT_EQ(ReplaceExtension(longName.c_str(), buffer, "SIM"), 0);
    EXPECT_EQ(std::string(buffer), "/tmp/" + std::string(246, 'n') + ".SIM");
    const std::string longer = "/tmp/" + std::string(249, 'n') + ".t";
    std::snprintf(buffer, sizeof buffer, "%s", "untouched");
    EXPECT_EQ(ReplaceExtension(longer.c_str(), buffer, "SIM"), -1);
    EXPECT_STREQ(buffer, "untouched");
}

} // namespace
