// The writers' failure tables: a save run once to count its creates, writes and renames, then
// once per operation with that one failing (as on a full disk), and once with the folder
// read-only. Before each run the test puts the old file and the records back; after each failing
// run it checks what the failure must leave.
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

// Runs every failure; returns how many failing runs there were. Each kind must occur at least
// once, so that a writer that stops renaming (or writing) is noticed.
inline int ForEachFailure(const std::string& folder, const Operations& ops) {
    ops.setUp();
    TestingClearFileFailures();
    ops.save();
    const TestingFileCounts counts = TestingFileOperationCounts();
    EXPECT_GE(counts.creates, 1);
    EXPECT_GE(counts.writes, 1);
    EXPECT_GE(counts.renames, 1);
    struct Kind {
        const char* name;
        int count;
        void (*arm)(int);
    };
    const Kind kinds[] = {{"create", counts.creates, TestingFailNthCreate},
                          {"write", counts.writes, TestingFailNthWrite},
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
