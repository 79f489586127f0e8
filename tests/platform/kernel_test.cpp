// Tests of the kernel part of the desktop layer: path mapping, the _l file family, attributes,
// listing, memory blocks and time.
#include "platform/kernel.h"

#include "platform/testing.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Each test gets its own drive root and current directory, both removed afterwards.
class KernelTest : public testing::Test {
protected:
    void SetUp() override {
        // Only the current directory is created here. The drive root is just named, because one
        // test checks that DriveRoot makes it.
        drive_.Set(root_ + "/drive");
        fs::create_directories(root_ + "/cwd");
        // The current directory belongs to the whole process, so it is saved before the change and
        // put back in TearDown.
        saved_ = fs::current_path();
        fs::current_path(root_ + "/cwd");
    }
    void TearDown() override {
        // Armed failures and their counts outlast a test, so they are cleared before they can hit
        // the next one.
        TestingClearFileFailures();
        // Leaves the scratch folder before folder_ is destroyed.
        fs::current_path(saved_);
    }
    // Writes with the host's own path, around the layer under test, and creates the parent
    // folders. An existing file is truncated but keeps its permissions.
    void WriteNative(const std::string& path, const std::string& bytes) {
        fs::create_directories(fs::path(path).parent_path());
        // The temporary stream is closed at the end of the statement, so the bytes are in the file
        // when the call returns.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // A missing file reads as empty too, so where existence matters the tests check it separately.
    std::string ReadNative(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Lists every entry, folders and broken links included. Comparing the whole set therefore
    // reveals a temporary file left behind.
    std::set<std::string> Names(const std::string& folder) {
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(folder))
            out.insert(e.path().filename().string());
        return out;
    }
    // Follows links, so for a link it gives the permissions of the file named. The structure
    // starts zeroed, so a missing file gives 0.
    mode_t Mode(const std::string& path) {
        struct stat st {};
        ::stat(path.c_str(), &st);
        return st.st_mode & 07777;
    }
    // root_ is built from folder_, so folder_ must be declared first; it is also destroyed last.
    const ScratchFolder folder_{"keldor-kernel-"};
    const std::string root_ = folder_.String();
    const SavedEnvironment drive_{"KELDOR_DRIVE"};
    fs::path saved_;
};

TEST_F(KernelTest, DriveRootIsCreatedFromTheEnvironment) {
    // This call comes first because it is what creates the directory checked on the next line.
    EXPECT_EQ(DriveRoot(), root_ + "/drive");
    EXPECT_TRUE(fs::is_directory(root_ + "/drive"));
}

TEST_F(KernelTest, ProgramPathsResolve) {
    // The names on disk differ in case from most of the paths asked for below, so a match shows
    // that the lookup ignores case and returns the spelling on disk.
    WriteNative(root_ + "/drive/ZEPO/zepo.cnf", "x");
    WriteNative(root_ + "/drive/ZEPO/Work.SIM", "x");
    WriteNative(root_ + "/cwd/Inhib/A.PRD", "x");
    struct Case {
        const char* name;
        std::string program;
        std::string native;
    } cases[] = {
        {"rooted, case differs", "\\zepo\\ZEPO.CNF", root_ + "/drive/ZEPO/zepo.cnf"},
        {"drive letter ignored", "C:\\ZEPO\\work.sim", root_ + "/drive/ZEPO/Work.SIM"},
        {"missing file keeps its spelling", "\\ZEPO\\New.sim", root_ + "/drive/ZEPO/New.sim"},
        {"missing directory keeps its spelling", "\\Halvane\\halvnk.ini",
         root_ + "/drive/Halvane/halvnk.ini"},
        {"relative to the current directory", "INHIB\\a.prd", root_ + "/cwd/Inhib/A.PRD"},
        {"native absolute stays", root_ + "/cwd/x.txt", root_ + "/cwd/x.txt"},
    };
    // A leading backslash or drive letter leads to the drive root, a bare name to the current
    // directory, and a leading slash marks a host path that is kept as it is.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ResolvePath(c.program.c_str()), c.native);
    }
}

TEST_F(KernelTest, ExactSpellingWinsOverCaseInsensitiveMatch) {
    // The two names differ only in case, so this needs a host file system that tells them apart.
    WriteNative(root_ + "/drive/ZEPO/unit.cnf", "lower");
    WriteNative(root_ + "/drive/ZEPO/UNIT.CNF", "upper");
    EXPECT_EQ(ResolvePath("\\ZEPO\\UNIT.CNF"), root_ + "/drive/ZEPO/UNIT.CNF");
    EXPECT_EQ(ResolvePath("\\ZEPO\\unit.cnf"), root_ + "/drive/ZEPO/unit.cnf");
}

TEST_F(KernelTest, WriteThenReadBackWholeAndShort) {
    // The folder has to exist first: _lcreat does not make missing parents.
    ASSERT_TRUE(CreateDirectoryA("\\ZEPO", nullptr));
    HFILE f = _lcreat("\\ZEPO\\data.bin", 0);
    ASSERT_NE(f, HFILE_ERROR);
    EXPECT_EQ(_lwrite(f, "abcdef", 6), 6u);
    EXPECT_EQ(_lclose(f), 0);

    f = _lopen("\\zepo\\DATA.BIN", OF_READ);
    ASSERT_NE(f, HFILE_ERROR);
    char buf[16] = {};
    EXPECT_EQ(_lread(f, buf, 4), 4u);
    EXPECT_EQ(std::string(buf, 4), "abcd");
    // A read past the end returns the count actually read.
    EXPECT_EQ(_lread(f, buf, 10), 2u);
    // Only the first two bytes are new; the rest of the buffer still holds the earlier read.
    EXPECT_EQ(std::string(buf, 2), "ef");
    EXPECT_EQ(_lread(f, buf, 10), 0u);
    // Each seek returns the new position counted from the start: the end is 6, then 1, then 1 + 2
    // = 3. The next byte read is therefore the fourth, 'd'.
    EXPECT_EQ(_llseek(f, 0, FILE_END), 6);
    EXPECT_EQ(_llseek(f, 1, FILE_BEGIN), 1);
    EXPECT_EQ(_llseek(f, 2, FILE_CURRENT), 3);
    EXPECT_EQ(_lread(f, buf, 1), 1u);
    EXPECT_EQ(buf[0], 'd');
    EXPECT_EQ(_lclose(f), 0);
}

TEST_F(KernelTest, FailuresReturnMinusOne) {
    EXPECT_EQ(_lopen("\\ZEPO\\missing.bin", OF_READ), HFILE_ERROR);
    EXPECT_EQ(_lopen("\\", OF_READ), HFILE_ERROR); // a directory is not a file
    EXPECT_EQ(_lcreat("\\no such dir\\x.bin", 0), HFILE_ERROR);
    // _lread and _lwrite return an unsigned count, so their failure value is -1 converted to UINT
    // and has to be compared in that form.
    EXPECT_EQ(_lread(HFILE_ERROR, nullptr, 0), static_cast<UINT>(HFILE_ERROR));
    EXPECT_EQ(_lwrite(HFILE_ERROR, "x", 1), static_cast<UINT>(HFILE_ERROR));
    EXPECT_EQ(_llseek(HFILE_ERROR, 0, FILE_BEGIN), HFILE_ERROR);
    EXPECT_EQ(_lclose(HFILE_ERROR), HFILE_ERROR);
}

TEST_F(KernelTest, OpenForWriteKeepsLengthAndCreateTruncates) {
    WriteNative(root_ + "/cwd/f.bin", "123456");
    HFILE f = _lopen("f.bin", OF_READWRITE);
    ASSERT_NE(f, HFILE_ERROR);
    // Two bytes go over the first two of six; the other four must survive because opening does not
    // truncate.
    EXPECT_EQ(_lwrite(f, "ab", 2), 2u);
    _lclose(f);
    EXPECT_EQ(ReadNative(root_ + "/cwd/f.bin"), "ab3456");

    f = _lcreat("f.bin", 0);
    ASSERT_NE(f, HFILE_ERROR);
    _lclose(f);
    EXPECT_EQ(ReadNative(root_ + "/cwd/f.bin"), "");
}

TEST_F(KernelTest, AttributesMapReadOnlyToWritePermission) {
    WriteNative(root_ + "/drive/ZEPO/a.sim", "x");
    // Compared for equality, so no other attribute bit may be set beside the expected one.
    EXPECT_EQ(GetFileAttributesA("\\ZEPO\\A.SIM"), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(GetFileAttributesA("\\ZEPO"), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(GetFileAttributesA("\\ZEPO\\none"), INVALID_FILE_ATTRIBUTES);

    EXPECT_TRUE(
        SetFileAttributesA("\\ZEPO\\a.sim", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
    // Only the read-only bit is looked at, so the test does not settle what becomes of the hidden
    // attribute asked for with it.
    EXPECT_TRUE(GetFileAttributesA("\\ZEPO\\a.sim") & FILE_ATTRIBUTE_READONLY);
    // Setting the normal attribute takes read-only away again, which gives the write permission
    // back.
    EXPECT_TRUE(SetFileAttributesA("\\ZEPO\\a.sim", FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetFileAttributesA("\\ZEPO\\a.sim"), FILE_ATTRIBUTE_NORMAL);
    EXPECT_FALSE(SetFileAttributesA("\\ZEPO\\none", FILE_ATTRIBUTE_NORMAL));
}

TEST_F(KernelTest, DeleteRemovesFilesOnly) {
    WriteNative(root_ + "/drive/ZEPO/old.sim", "x");
    EXPECT_TRUE(DeleteFileA("\\ZEPO\\OLD.SIM"));
    EXPECT_FALSE(fs::exists(root_ + "/drive/ZEPO/old.sim"));
    // The same call succeeded a moment ago; with the file gone, it must now report failure.
    EXPECT_FALSE(DeleteFileA("\\ZEPO\\OLD.SIM"));
    EXPECT_FALSE(DeleteFileA("\\ZEPO"));
}

TEST_F(KernelTest, MoveReplacesOnlyWhenAsked) {
    WriteNative(root_ + "/drive/ZEPO/new.tmp", "new");
    WriteNative(root_ + "/drive/ZEPO/graph.bmp", "old");
    // Without the flag an existing target makes the move fail, and the target keeps its bytes.
    EXPECT_FALSE(MoveFileExA("\\ZEPO\\NEW.TMP", "\\ZEPO\\graph.bmp", 0));
    EXPECT_EQ(ReadNative(root_ + "/drive/ZEPO/graph.bmp"), "old");
    // The target is spelled in another case than on disk, yet the existing graph.bmp is replaced
    // and no second file appears.
    EXPECT_TRUE(MoveFileExA("\\ZEPO\\NEW.TMP", "\\ZEPO\\GRAPH.BMP", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(ReadNative(root_ + "/drive/ZEPO/graph.bmp"), "new");
    EXPECT_FALSE(fs::exists(root_ + "/drive/ZEPO/new.tmp"));
    // The source was moved away above, so this fails although the target name is free. The next
    // line fails because the source is a folder.
    EXPECT_FALSE(MoveFileExA("\\ZEPO\\NEW.TMP", "\\ZEPO\\x.bmp", 0));
    EXPECT_FALSE(MoveFileExA("\\ZEPO", "\\ZEPO2", 0));
}

TEST_F(KernelTest, InjectedFailuresHitTheNthOperationOnce) {
    // The folder is made before the counters are cleared, so the counts checked at the end cover
    // only the file operations below.
    ASSERT_TRUE(CreateDirectoryA("\\ZEPO", nullptr));
    TestingClearFileFailures();
    // The second create fails with EACCES, the ones before and after work.
    TestingFailNthCreate(2);
    HFILE a = _lcreat("\\ZEPO\\a.bin", 0);
    // errno is set to 0 before a call that should fail, so that a value left by an earlier call
    // cannot satisfy the check.
    errno = 0;
    EXPECT_EQ(_lcreat("\\ZEPO\\b.bin", 0), HFILE_ERROR);
    EXPECT_EQ(errno, EACCES);
    EXPECT_FALSE(fs::exists(root_ + "/drive/ZEPO/b.bin"));
    HFILE c = _lcreat("\\ZEPO\\c.bin", 0);
    ASSERT_NE(a, HFILE_ERROR);
    ASSERT_NE(c, HFILE_ERROR);
    // The second write is short, as on a full disk: half its bytes land, ENOSPC.
    TestingFailNthWrite(2);
    EXPECT_EQ(_lwrite(a, "0123", 4), 4u);
    errno = 0;
    // Three of the six bytes land, "456". With the writes before and after it, the file ends up as
    // "0123" + "456" + "xy".
    EXPECT_EQ(_lwrite(a, "456789", 6), 3u);
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_EQ(_lwrite(a, "xy", 2), 2u);
    _lclose(a);
    _lclose(c);
    EXPECT_EQ(ReadNative(root_ + "/drive/ZEPO/a.bin"), "0123456xy");
    // The first rename fails and leaves both files; the next one works.
    TestingFailNthRename(1);
    errno = 0;
    EXPECT_FALSE(MoveFileExA("\\ZEPO\\a.bin", "\\ZEPO\\c.bin", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(ReadNative(root_ + "/drive/ZEPO/a.bin"), "0123456xy");
    // c.bin was created but never written, so it must still be empty after the failed rename.
    EXPECT_EQ(ReadNative(root_ + "/drive/ZEPO/c.bin"), "");
    EXPECT_TRUE(MoveFileExA("\\ZEPO\\a.bin", "\\ZEPO\\c.bin", MOVEFILE_REPLACE_EXISTING));
    const TestingFileCounts counts = TestingFileOperationCounts();
    // Failed attempts count as well: a, b and c make three creates, the short write is one of
    // three, and the refused rename is one of two.
    EXPECT_EQ(counts.creates, 3);
    EXPECT_EQ(counts.writes, 3);
    EXPECT_EQ(counts.renames, 2);
    TestingClearFileFailures();
    // Clearing resets the counts along with the armed failures.
    EXPECT_EQ(TestingFileOperationCounts().creates, 0);
}

TEST_F(KernelTest, ReadOnlyFolderRefusesCreatesAndRenamesIntoIt) {
    WriteNative(root_ + "/drive/ZEPO/old.sim", "old");
    WriteNative(root_ + "/drive/OTHER/new.sim", "new");
    // The folder is named in lower case but exists as ZEPO, so the refusal must find it whatever
    // the case.
    TestingFailCreatesIn("\\zepo");
    errno = 0;
    EXPECT_EQ(_lcreat("\\ZEPO\\x.sim", 0), HFILE_ERROR);
    EXPECT_EQ(errno, EACCES);
    // The source folder is not restricted; the target's folder decides, even with permission to
    // replace.
    EXPECT_FALSE(MoveFileExA("\\OTHER\\new.sim", "\\ZEPO\\old.sim", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(ReadNative(root_ + "/drive/ZEPO/old.sim"), "old");
    // Existing files in it still open for writing; other folders are not touched.
    HFILE f = _lopen("\\ZEPO\\old.sim", OF_READWRITE);
    // Opening an existing file adds no name to the folder, so it is not refused.
    EXPECT_NE(f, HFILE_ERROR);
    _lclose(f);
    f = _lcreat("\\OTHER\\y.sim", 0);
    EXPECT_NE(f, HFILE_ERROR);
    _lclose(f);
    TestingFailCreatesIn("");
    f = _lcreat("\\ZEPO\\x.sim", 0);
    EXPECT_NE(f, HFILE_ERROR);
    _lclose(f);
}

TEST_F(KernelTest, ReplaceFileWholeLeavesTheOldFileOnEveryFailure) {
    const std::string file = root_ + "/drive/ZEPO/units.cnf";
    // The old text is longer than the new, so writing over it in place would leave a tail and fail
    // the comparison.
    WriteNative(file, "old bytes, longer than the new ones");
    ASSERT_TRUE(ReplaceFileWhole("\\ZEPO\\UNITS.CNF", "new", 3));
    EXPECT_EQ(ReadNative(file), "new");
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*arm)();
        int error;
    };
    // One case for each step that can fail before the new file has taken the old one's name, with
    // the errno the caller should see.
    const Case cases[] = {
        {"create", [] { TestingFailNthCreate(1); }, EACCES},
        {"write", [] { TestingFailNthWrite(1); }, ENOSPC},
        {"sync", [] { TestingFailNthSync(1); }, EIO},
        {"rename", [] { TestingFailNthRename(1); }, EACCES},
        {"read-only folder", [] { TestingFailCreatesIn("\\ZEPO"); }, EACCES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arm();
        errno = 0;
        EXPECT_FALSE(ReplaceFileWhole("\\ZEPO\\UNITS.CNF", "newer", 5));
        EXPECT_EQ(errno, c.error);
        // After a failure the target must still hold the bytes of the last successful replacement.
        EXPECT_EQ(ReadNative(file), "new");
        // The set holds the target alone, so a failed replacement must also have removed its
        // temporary file.
        EXPECT_EQ(Names(root_ + "/drive/ZEPO"), std::set<std::string>{"units.cnf"});
        TestingClearFileFailures();
    }
    // A new file, and no temporary file left beside it.
    ASSERT_TRUE(ReplaceFileWhole("\\ZEPO\\fresh.bin", "", 0));
    EXPECT_TRUE(fs::exists(root_ + "/drive/ZEPO/fresh.bin"));
    // The two entries are units.cnf and fresh.bin.
    EXPECT_EQ(std::distance(fs::directory_iterator(root_ + "/drive/ZEPO"), {}), 2);
}

// The temporary file is made afresh, never through a link or over a file someone put there: a
// link planted at its name (or at the name writers used before) leads nowhere, and a user's own
// "X.part" or "X.new" stays as it was.
TEST_F(KernelTest, ReplacingFollowsNoLinkAndTouchesNoOtherFile) {
    const std::string folder = root_ + "/drive/ZEPO";
    // The victim lies outside the folder, so its bytes can change only if a write follows one of
    // the links.
    const std::string victim = root_ + "/victim";
    WriteNative(folder + "/ZEPO.CNF", "old");
    WriteNative(victim, "victim's bytes");
    // This link takes the first temporary name and the plain file below takes the second, ending
    // in "new1". The replacement must pass over both and use the one ending in "new2".
    fs::create_symlink(victim, folder + "/.ZEPO.CNF.keldor-new");
    fs::create_symlink(victim, folder + "/ZEPO.CNF.new");
    WriteNative(folder + "/ZEPO.CNF.part", "a user's file");
    WriteNative(folder + "/.ZEPO.CNF.keldor-new1", "another file of that name");
    // Clearing here makes the log read below hold only the operations of this one replacement.
    TestingClearFileFailures();
    ASSERT_TRUE(ReplaceFileWhole("\\ZEPO\\ZEPO.CNF", "new bytes", 9));
    EXPECT_EQ(ReadNative(folder + "/ZEPO.CNF"), "new bytes");
    EXPECT_EQ(ReadNative(victim), "victim's bytes");
    EXPECT_TRUE(fs::is_symlink(folder + "/.ZEPO.CNF.keldor-new"));
    EXPECT_TRUE(fs::is_symlink(folder + "/ZEPO.CNF.new"));
    EXPECT_EQ(ReadNative(folder + "/ZEPO.CNF.part"), "a user's file");
    EXPECT_EQ(ReadNative(folder + "/.ZEPO.CNF.keldor-new1"), "another file of that name");
    // The third name was free; it was the one renamed.
    const auto log = TestingFileOperations();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(Names(folder), (std::set<std::string>{".ZEPO.CNF.keldor-new", ".ZEPO.CNF.keldor-new1",
                                                    "ZEPO.CNF", "ZEPO.CNF.new", "ZEPO.CNF.part"}));
    bool renamed = false;
    // The paths are compared in full, so the rename must come from the third temporary name and
    // lead to the real target.
    for (const TestingFileOperation& op : log)
        if (op.operation == "rename")
            renamed =
                op.source == folder + "/.ZEPO.CNF.keldor-new2" && op.path == folder + "/ZEPO.CNF";
    EXPECT_TRUE(renamed);
}

// A name that is a link, replaced each way: the link's place taken (the file it names untouched),
// or the file at the end of its links replaced in that file's own folder with its permissions
// (the link kept; a link to a missing file creates it). A circle of links fails with ELOOP.
TEST_F(KernelTest, ReplacingALinkTakesItsPlaceOrWritesThroughItAsAsked) {
    const std::string folder = root_ + "/drive/ZEPO";
    const std::string elsewhere = root_ + "/elsewhere";
    const std::string named = elsewhere + "/plant.sim";
    // The first two cases put a file in the link's place. The others write through it: by an
    // absolute link, a relative one, a chain of two, and a link whose file is missing.
    const struct {
        LinkAtTarget links;
        const char* linkText; // what the link holds; relative ones count from the link's folder
        bool chain;           // the link names a second link that names the file
        // False leaves the link pointing at nothing.
        bool fileThere;
    } cases[] = {
        {LinkAtTarget::Replace, nullptr, false, true},
        {LinkAtTarget::Replace, nullptr, false, false},
        {LinkAtTarget::ThroughLink, nullptr, false, true},
        {LinkAtTarget::ThroughLink, "../../elsewhere/plant.sim", false, true},
        {LinkAtTarget::ThroughLink, nullptr, true, true},
        {LinkAtTarget::ThroughLink, nullptr, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(&c - cases));
        // Both folders are rebuilt for each case, so that the exact listings at the end see
        // nothing of the case before.
        fs::remove_all(folder);
        fs::remove_all(elsewhere);
        fs::create_directories(folder);
        fs::create_directories(elsewhere);
        if (c.fileThere) {
            // The file then gets mode 0604, which differs from the 0644 that a usual umask of 022
            // gives a new file, so kept permissions can be told from fresh ones.
            WriteNative(named, "old");
            ::chmod(named.c_str(), 0604);
        }
        const std::string link = folder + "/PLANT.SIM";
        if (c.chain) {
            fs::create_symlink(named, elsewhere + "/middle");
            fs::create_symlink(elsewhere + "/middle", link);
        } else {
            // The link text is stored as given. From drive/ZEPO the two ".." steps lead up to the
            // root, and from there into elsewhere.
            fs::create_symlink(c.linkText ? c.linkText : named.c_str(), link);
        }
        // Must hold for a link to a missing file too, so the question is about the link itself and
        // not about what it names.
        EXPECT_TRUE(IsSymbolicLink("\\ZEPO\\PLANT.SIM"));
        TestingClearFileFailures();
        ASSERT_TRUE(ReplaceFileWhole("\\ZEPO\\PLANT.SIM", "new", 3, nullptr, c.links));
        if (c.links == LinkAtTarget::Replace) {
            EXPECT_FALSE(fs::is_symlink(link));
            EXPECT_EQ(ReadNative(link), "new");
            // The named file is neither removed nor created: it exists afterwards exactly when it
            // did before.
            EXPECT_EQ(fs::exists(named), c.fileThere);
            if (c.fileThere) {
                EXPECT_EQ(ReadNative(named), "old");
                EXPECT_EQ(Mode(named), 0604u);
            }
            continue;
        }
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(ReadNative(named), "new");
        if (c.fileThere) {
            // Checked only when there was an old file whose permissions could be kept.
            EXPECT_EQ(Mode(named), 0604u);
        }
        // The temporary file was made beside the file it replaced, and nothing is left over.
        for (const TestingFileOperation& op : TestingFileOperations())
            if (op.operation == "rename") {
                // The temporary name is built from plant.sim, the file at the end of the links,
                // and lies in that file's folder. A rename cannot cross file systems, so the
                // link's own folder would not do for every link.
                EXPECT_EQ(op.source, elsewhere + "/.plant.sim.keldor-new");
            }
        EXPECT_EQ(Names(folder), std::set<std::string>{"PLANT.SIM"});
        // In the chained case the second link, "middle", must still be there beside the file.
        EXPECT_EQ(Names(elsewhere), c.chain ? (std::set<std::string>{"middle", "plant.sim"})
                                            : std::set<std::string>{"plant.sim"});
    }
    EXPECT_FALSE(IsSymbolicLink("\\ZEPO\\nothing.sim"));
    const std::string circle = folder + "/CIRCLE.SIM";
    // A link that names itself never reaches a file, so following it has to end in an error.
    fs::create_symlink(circle, circle);
    errno = 0;
    EXPECT_FALSE(
        ReplaceFileWhole("\\ZEPO\\CIRCLE.SIM", "new", 3, nullptr, LinkAtTarget::ThroughLink));
    EXPECT_EQ(errno, ELOOP);
    EXPECT_TRUE(fs::is_symlink(circle));
}

// A link that a write replaces becomes a file of the program's own, with the permissions of any
// new file, whatever the link names: a read-only file or a folder. What it names stays as it was.
TEST_F(KernelTest, AReplacedLinkBecomesANewFileWhateverItNames) {
    const std::string folder = root_ + "/drive/ZEPO";
    const std::string elsewhere = root_ + "/elsewhere";
    for (const bool toFolder : {false, true}) {
        SCOPED_TRACE(toFolder ? "a folder" : "a read-only file");
        fs::remove_all(folder);
        fs::remove_all(elsewhere);
        fs::create_directories(folder);
        fs::create_directories(elsewhere);
        // The link names either a folder or a file that is made read-only below; neither may
        // affect the new file.
        const std::string named = elsewhere + (toFolder ? "/folder" : "/zepo");
        if (toFolder) {
            fs::create_directories(named);
        } else {
            WriteNative(named, "old");
            ::chmod(named.c_str(), 0444);
        }
        const std::string link = folder + "/ZEPO.CNF";
        fs::create_symlink(named, link);
        // A fixed umask makes the expected mode known: 0666 without the bits of 027 is 0640.
        const mode_t saved = ::umask(027);
        // The result is kept and checked later, because a failing ASSERT returns at once and would
        // leave the changed umask set for the whole process.
        const BOOL replaced = ReplaceFileWhole("\\ZEPO\\ZEPO.CNF", "new", 3);
        ::umask(saved);
        ASSERT_TRUE(replaced);
        EXPECT_FALSE(fs::is_symlink(link));
        EXPECT_EQ(ReadNative(link), "new");
        // 0640 and not 0444: the permissions of the file the link named are not carried over.
        EXPECT_EQ(Mode(link), 0640u);
        if (toFolder) {
            EXPECT_TRUE(fs::is_directory(named));
            // An empty folder shows that the new file was not put inside the folder the link
            // names.
            EXPECT_TRUE(fs::is_empty(named));
        } else {
            EXPECT_EQ(ReadNative(named), "old");
            EXPECT_EQ(Mode(named), 0444u);
        }
        EXPECT_EQ(Names(folder), std::set<std::string>{"ZEPO.CNF"});
    }
}

// Create, write, sync, rename, folder sync, in that order, all in the file's own folder; nothing
// else is left there.
TEST_F(KernelTest, ReplacingSyncsTheFileBeforeTheRenameAndTheFolderAfterIt) {
    const std::string folder = root_ + "/drive/ZEPO";
    WriteNative(folder + "/UNIT.CNF", "old");
    TestingClearFileFailures();
    ASSERT_TRUE(ReplaceFileWhole("\\ZEPO\\UNIT.CNF", "new", 3));
    const auto log = TestingFileOperations();
    const std::string temporary = folder + "/.UNIT.CNF.keldor-new";
    // Asserted, so that the indexed checks below cannot read past the end of the log.
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0].operation, "create");
    EXPECT_EQ(log[0].path, temporary);
    EXPECT_EQ(log[1].operation, "write");
    // Without this sync before the rename, a crash could leave the final name on a file whose
    // bytes never reached the disk.
    EXPECT_EQ(log[2].operation, "sync");
    EXPECT_EQ(log[2].path, temporary);
    EXPECT_EQ(log[3].operation, "rename");
    EXPECT_EQ(log[3].source, temporary);
    EXPECT_EQ(log[3].path, folder + "/UNIT.CNF");
    // The rename is an entry in the folder, so the folder is synced after it to make the new name
    // last as well.
    EXPECT_EQ(log[4].operation, "folder sync");
    EXPECT_EQ(log[4].path, folder);
    const TestingFileCounts counts = TestingFileOperationCounts();
    EXPECT_EQ(counts.syncs, 1);
    EXPECT_EQ(counts.folderSyncs, 1);
    EXPECT_EQ(Names(folder), std::set<std::string>{"UNIT.CNF"});
}

// A replaced file keeps its permissions (a private file stays private); a new one gets those of
// the umask.
TEST_F(KernelTest, ReplacingKeepsThePermissionsOfTheOldFile) {
    const std::string folder = root_ + "/drive/ZEPO";
    // Each mode differs from the usual 0644, so a file made with default permissions would be
    // noticed. In 0660 the group's write bit is one that a umask of 022 would remove.
    for (mode_t mode : {0600, 0640, 0604, 0660}) {
        SCOPED_TRACE(mode);
        // From the second round on, this truncates the file of the round before; the mode is then
        // set by chmod, which the umask does not touch.
        WriteNative(folder + "/UNIT.CNF", "old");
        ::chmod((folder + "/UNIT.CNF").c_str(), mode);
        ASSERT_TRUE(ReplaceFileWhole("\\ZEPO\\UNIT.CNF", "new", 3));
        EXPECT_EQ(Mode(folder + "/UNIT.CNF"), mode);
    }
    const mode_t saved = ::umask(027);
    ASSERT_TRUE(ReplaceFileWhole("\\ZEPO\\NEW.CNF", "new", 3));
    ::umask(saved);
    // No old file existed to copy from, so the umask decides: 0666 without 027 is 0640.
    EXPECT_EQ(Mode(folder + "/NEW.CNF"), 0640u);
    EXPECT_EQ(ReadNative(folder + "/NEW.CNF"), "new");
}

// The probe of a save: whether the file could be written, creating nothing.
TEST_F(KernelTest, CanReplaceFileCreatesNothing) {
    const std::string folder = root_ + "/drive/ZEPO";
    fs::create_directories(folder + "/sub");
    // The file need not exist; a folder that can take it is enough.
    EXPECT_TRUE(CanReplaceFile("\\ZEPO\\NEW.SIM"));
    EXPECT_EQ(Names(folder), std::set<std::string>{"sub"});
    errno = 0;
    EXPECT_FALSE(CanReplaceFile("\\ZEPO\\sub"));
    EXPECT_EQ(errno, EISDIR);
    errno = 0;
    EXPECT_FALSE(CanReplaceFile("\\ZEPO\\missing\\NEW.SIM"));
    EXPECT_EQ(errno, ENOENT);
    // The probe must honour the injected refusal too, so that it agrees with what a real save
    // would meet.
    TestingFailCreatesIn("\\ZEPO");
    errno = 0;
    EXPECT_FALSE(CanReplaceFile("\\ZEPO\\NEW.SIM"));
    EXPECT_EQ(errno, EACCES);
    TestingClearFileFailures();
    // Begun and abandoned: nothing stays.
    ReplacementFile replacement;
    ASSERT_TRUE(BeginReplaceFile("\\ZEPO\\NEW.SIM", &replacement));
    // Between beginning and finishing, the new bytes have a temporary file of their own;
    // abandoning removes it and the target never appears.
    EXPECT_TRUE(fs::exists(replacement.temporary));
    AbandonReplaceFile(&replacement);
    EXPECT_EQ(Names(folder), std::set<std::string>{"sub"});
}

// Only regular files are opened: a FIFO named like one of the program's files is refused at once
// instead of waiting for a writer, and a directory is refused too.
TEST_F(KernelTest, OnlyRegularFilesAreOpened) {
    const std::string folder = root_ + "/drive/ZEPO";
    fs::create_directories(folder + "/dir.sim");
    // Opening a FIFO normally waits for the other end. Nobody opens that end here, so a plain open
    // would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo((folder + "/pipe.sim").c_str(), 0644), 0);
    for (int mode : {OF_READ, OF_WRITE, OF_READWRITE}) {
        SCOPED_TRACE(mode);
        errno = 0;
        EXPECT_EQ(_lopen("\\ZEPO\\pipe.sim", mode), HFILE_ERROR);
        EXPECT_EQ(errno, EINVAL);
        errno = 0;
        EXPECT_EQ(_lopen("\\ZEPO\\dir.sim", mode), HFILE_ERROR);
        EXPECT_EQ(errno, EISDIR);
    }
    EXPECT_EQ(_lcreat("\\ZEPO\\pipe.sim", 0), HFILE_ERROR);
    // The refused create must leave the FIFO in place, not put a regular file there.
    EXPECT_TRUE(fs::is_fifo(folder + "/pipe.sim"));
    // A settings file that is a FIFO reads as empty.
    EXPECT_EQ(ProfileFileText("\\ZEPO\\pipe.sim"), "");
    // A regular file in the same folder does open, so the refusals above come from the kind of
    // file.
    WriteNative(folder + "/plain.sim", "bytes");
    HFILE file = _lopen("\\ZEPO\\plain.sim", OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    char buffer[8] = {};
    EXPECT_EQ(_lread(file, buffer, sizeof buffer), 5u);
    _lclose(file);
}

TEST_F(KernelTest, ListingMatchesWildcardsIgnoringCaseAndSorts) {
    for (const char* n : {"b.sim", "A.SIM", "c.Sim", "notes.txt"})
        WriteNative(root_ + "/drive/ZEPO/" + n, "x");
    fs::create_directories(root_ + "/drive/ZEPO/INHIB");
    // Joins the names in the order listed and marks folders with a slash, so one string checks
    // order, spelling and kind.
    auto names = [](const std::vector<DirEntry>& v) {
        std::string s;
        for (const DirEntry& e : v)
            s += e.name + (e.isDirectory ? "/ " : " ");
        return s;
    };
    EXPECT_EQ(names(ListDirectory("\\zepo\\*.sim")), "A.SIM b.sim c.Sim ");
    // INHIB has no dot in its name, and this pattern leaves it out; the single star on the next
    // line includes it.
    EXPECT_EQ(names(ListDirectory("\\ZEPO\\*.*")), "A.SIM b.sim c.Sim notes.txt ");
    // The order ignores case: sorting by byte value would put INHIB before b.sim.
    EXPECT_EQ(names(ListDirectory("\\ZEPO\\*")), "A.SIM b.sim c.Sim INHIB/ notes.txt ");
    EXPECT_EQ(names(ListDirectory("\\ZEPO\\?.sim")), "A.SIM b.sim c.Sim ");
    // A folder that does not exist gives an empty list.
    EXPECT_TRUE(ListDirectory("\\NOWHERE\\*.sim").empty());
}

TEST(Wildcard, Matches) {
    // The pattern must cover the whole name, so "work.simx" and the trailing c in "xaxxbc" fail. A
    // question mark takes exactly one character, while a star may take none.
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*.sim", "work.SIM", true},
        {"*.sim", "work.simx", false},
        {"a?c", "ABC", true},
        {"a?c", "ac", false},
        {"*", "", true},
        {"*a*b", "xaxxb", true},
        {"*a*b", "xaxxbc", false},
        {"", "x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " / " + c.name);
        EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.match);
    }
}

TEST_F(KernelTest, CurrentDirectoryRoundTrip) {
    fs::create_directories(root_ + "/drive/ZEPO");
    ASSERT_TRUE(SetCurrentDirectoryA("\\zepo"));
    char buf[4096];
    DWORD n = GetCurrentDirectoryA(sizeof buf, buf);
    // The directory comes back in its spelling on disk, ZEPO, although it was set in lower case. n
    // counts the characters without the NUL.
    EXPECT_EQ(std::string(buf, n), root_ + "/drive/ZEPO");
    // Too small a buffer gives the size needed, including the NUL.
    EXPECT_EQ(GetCurrentDirectoryA(3, buf), n + 1);
    EXPECT_FALSE(SetCurrentDirectoryA("\\no such dir"));
}

TEST(GlobalMemory, BlocksAreZeroedAndSized) {
    // GHND asks for a movable block filled with zeros, so its address has to come from GlobalLock.
    HGLOBAL h = GlobalAlloc(GHND, 1552);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GlobalSize(h), 1552u);
    auto* p = static_cast<unsigned char*>(GlobalLock(h));
    ASSERT_NE(p, nullptr);
    for (size_t i = 0; i < 1552; ++i)
        ASSERT_EQ(p[i], 0) << i;
    // Fills the block to its last byte, so the whole size asked for must be writable.
    std::memset(p, 0xAB, 1552);
    // Zero is the good result here: it says that the last lock is gone. GlobalFree likewise
    // returns null when it succeeds.
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_EQ(GlobalFree(h), nullptr);
    EXPECT_EQ(GlobalLock(nullptr), nullptr);
}

// The test driver's tick count: each reading gives the value and moves it on by the step, wrapping
// as the 32-bit count does; switched off, the clock is back.
TEST(Time, FakeTickCountStepsAndWraps) {
    // Starts 16 below the wrap. Adding 10 gives 0xFFFFFFFA, and 10 more passes 2^32 and leaves 4.
    TestingFakeTickCount(0xFFFFFFF0u, 10);
    EXPECT_EQ(GetTickCount(), 0xFFFFFFF0u);
    EXPECT_EQ(GetTickCount(), 0xFFFFFFFAu);
    EXPECT_EQ(GetTickCount(), 4u);
    EXPECT_EQ(TestingTickCountReads(), 3);
    TestingRealTickCount();
    const DWORD a = GetTickCount();
    EXPECT_LE(a, GetTickCount());
    // Two readings of the real clock were made above and are not counted; switching back has also
    // reset the count of three.
    EXPECT_EQ(TestingTickCountReads(), 0);
}

TEST(Time, TickCountIsMonotonicAndLocalTimeIsPlausible) {
    DWORD a = GetTickCount();
    DWORD b = GetTickCount();
    EXPECT_LE(a, b);
    SYSTEMTIME t{};
    GetLocalTime(&t);
    // The current time is not known to the test, so it checks only that each field lies in a
    // sensible range.
    EXPECT_GE(t.wYear, 2024);
    EXPECT_GE(t.wMonth, 1);
    EXPECT_LE(t.wMonth, 12);
    EXPECT_GE(t.wDay, 1);
    EXPECT_LE(t.wDay, 31);
}

} // namespace
