// The writers' failure tables: a save run once to count its creates, writes, syncs and renames
// (and to see that each file it put in place went through the replace routine), then once per
// operation with that one failing (as on a full disk), and once with the folder read-only. Before
// each run the test puts the old file and the records back; after each failing run it checks what
// the failure must leave.
#pragma once

#include "platform/testing.h"
#include "platform/testing_dialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace write_failures {

struct Operations {
    std::function<void()> setUp; // the old file and the records as they were
    std::function<void()> save;  // the writer, as the user's command runs it
    // After a failed save: the failure's name ("write 2 of 3", "read-only folder").
    std::function<void(const std::string& failure)> check;
};

// True while ForEachFailure runs the writer with a failure armed (for a save that must queue the
// answer to the error's message box).
inline bool Failing = false;

inline std::string FolderOf(const std::string& path) {
    return std::filesystem::path(path).parent_path().string();
}

// Every file put in place went through the replace routine: it was renamed from a hidden
// temporary file created in its own folder, synced to the disk before the rename, and the folder
// was synced after it.
inline void ExpectReplacedWhole(const std::vector<TestingFileOperation>& log) {
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (log[i].operation != "rename")
            continue;
        const TestingFileOperation& rename = log[i];
        SCOPED_TRACE("rename of " + rename.source + " to " + rename.path);
        EXPECT_EQ(FolderOf(rename.source), FolderOf(rename.path));
        EXPECT_EQ(std::filesystem::path(rename.source).filename().string().rfind('.', 0), 0u);
        bool created = false, synced = false;
        for (std::size_t j = 0; j < i; ++j) {
            if (log[j].operation == "create" && log[j].path == rename.source)
                created = true;
            if (log[j].operation == "sync" && log[j].path == rename.source && created)
                synced = true;
        }
        EXPECT_TRUE(created);
        EXPECT_TRUE(synced);
        EXPECT_TRUE(i + 1 < log.size() && log[i + 1].operation == "folder sync" &&
                    log[i + 1].path == FolderOf(rename.path));
    }
}

// Runs every failure; returns how many failing runs there were. Each kind must occur at least
// once, so that a writer that stops renaming (or writing) is noticed.
inline int ForEachFailure(const std::string& folder, const Operations& ops) {
    ops.setUp();
    TestingClearFileFailures();
    ops.save();
    const TestingFileCounts counts = TestingFileOperationCounts();
    EXPECT_GE(counts.creates, 1);
    EXPECT_GE(counts.writes, 1);
    EXPECT_GE(counts.syncs, 1);
    EXPECT_GE(counts.renames, 1);
    EXPECT_EQ(counts.folderSyncs, counts.renames);
    ExpectReplacedWhole(TestingFileOperations());
    struct Kind {
        const char* name;
        int count;
        void (*arm)(int);
    };
    const Kind kinds[] = {{"create", counts.creates, TestingFailNthCreate},
                          {"write", counts.writes, TestingFailNthWrite},
                          {"sync", counts.syncs, TestingFailNthSync},
                          {"rename", counts.renames, TestingFailNthRename}};
    int runs = 0;
    for (const Kind& kind : kinds) {
        for (int n = 1; n <= kind.count; ++n) {
            const std::string failure = std::string(kind.name) + " " + std::to_string(n) + " of " +
                                        std::to_string(kind.count);
            SCOPED_TRACE(failure);
            ops.setUp();
            TestingClearFileFailures();
            kind.arm(n);
            Failing = true;
            ops.save();
            Failing = false;
            TestingClearFileFailures();
            ops.check(failure);
            ++runs;
        }
    }
    SCOPED_TRACE("read-only folder");
    ops.setUp();
    TestingClearFileFailures();
    TestingFailCreatesIn(folder);
    Failing = true;
    ops.save();
    Failing = false;
    TestingClearFileFailures();
    ops.check("read-only folder");
    return runs + 1;
}

inline std::string ReadAll(const std::string& nativePath) {
    std::ifstream in(nativePath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteAll(const std::string& nativePath, const std::string& bytes) {
    std::ofstream(nativePath, std::ios::binary | std::ios::trunc) << bytes;
}

// The names in a native folder, to show that no temporary file was left.
inline std::set<std::string> Names(const std::string& nativeFolder) {
    std::set<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(nativeFolder))
        out.insert(e.path().filename().string());
    return out;
}

// The text and caption of the message boxes shown since the driver was last reset, joined.
inline std::string MessagesShown() {
    std::string all;
    for (const TestingMessageBox& box : TestingMessageBoxesShown())
        all += box.caption + ": " + box.text + "\n";
    return all;
}

} // namespace write_failures
