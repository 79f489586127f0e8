// The test driver's injected file failures and its tick count: arm the kernel's switches.
#include "platform/kernel.h"
#include "platform/kernel_p.h"
#include "platform/testing.h"

// Arms failures and a fake tick count by writing to the shared records behind FileFailures() and
// TickCounts(), and copies the counts out of them. Each arming call for files sets one field, so
// several failures can be combined.
void TestingFailNthCreate(int n) {
    FileFailures().createCountdown = n;
}

void TestingFailNthWrite(int n) {
    FileFailures().writeCountdown = n;
}

void TestingFailNthSync(int n) {
    FileFailures().syncCountdown = n;
}

void TestingFailNthRename(int n) {
    FileFailures().renameCountdown = n;
}

void TestingFailCreatesIn(const std::string& folder) {
    std::string native = folder.empty() ? folder : ResolvePath(folder.c_str());
    // Removes trailing slashes but leaves the root alone: "/tmp/out//" becomes "/tmp/out" and "/"
    // stays.
    while (native.size() > 1 && native.back() == '/')
        native.pop_back();
    FileFailures().readOnlyFolder = native;
}

void TestingClearFileFailures() {
    // Replaces the whole record, including counts and events, so read those first.
    FileFailures() = FileFailureSwitch{};
}

TestingFileCounts TestingFileOperationCounts() {
    const FileFailureSwitch& s = FileFailures();
    return {s.creates, s.writes, s.renames, s.syncs, s.folderSyncs};
}

std::vector<TestingFileOperation> TestingFileOperations() {
    std::vector<TestingFileOperation> out;
    for (const FileOperationEvent& e : FileFailures().events)
        out.push_back({e.operation, e.path, e.source});
    return out;
}

void TestingFakeTickCount(DWORD start, DWORD step) {
    // Starts afresh on each call, dropping an earlier fake count.
    TickCounts() = TickCountSwitch{true, start, step, 0};
}

void TestingRealTickCount() {
    TickCounts() = TickCountSwitch{};
}

int TestingTickCountReads() {
    return TickCounts().reads;
}
