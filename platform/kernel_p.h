// This file is not part of the layer's API. It exists purely as an implementation detail: the
// kernel's switch of injected file failures, set by the test driver (platform/testing.h) and
// consulted by the file operations (off unless a test arms it), with the record of the file
// operations done since it was last cleared.
#pragma once

#include <string>
#include <vector>

// One file operation as the record keeps it: "create" (path: the file made), "write", "sync"
// (path: the file whose data went to the disk), "rename" (source to path), "folder sync" (path:
// the folder whose entries went to the disk).
struct FileOperationEvent {
    std::string operation;
    std::string path;
    std::string source;
};

struct FileFailureSwitch {
    // Countdowns: the operation whose count reaches 0 fails (1 fails the next one); 0 is off.
    int createCountdown = 0;
    int writeCountdown = 0;
    int renameCountdown = 0;
    int syncCountdown = 0;
    std::string readOnlyFolder; // native, no trailing slash; empty for none
    // Operations since the switch was last cleared.
    int creates = 0;
    int writes = 0;
    int renames = 0;
    int syncs = 0;
    int folderSyncs = 0;
    // The operations in order (at most kMaxFileEvents; later ones are counted, not recorded).
    std::vector<FileOperationEvent> events;
};
inline constexpr std::size_t kMaxFileEvents = 1000;

FileFailureSwitch& FileFailures();

// Counts one operation of a kind and tells whether the armed countdown makes it fail.
bool CreateFailsNow(const std::string& nativePath);
bool WriteFailsNow(const std::string& nativePath);
bool SyncFailsNow(const std::string& nativePath);
bool RenameFailsNow(const std::string& nativeSource, const std::string& nativeTarget);
void RecordFolderSync(const std::string& nativeFolder);

// The tick count the test driver gives instead of the clock: each reading returns the value and
// then advances it by the step. Off unless a test switches it on.
struct TickCountSwitch {
    bool fake = false;
    unsigned long now = 0;
    unsigned long step = 0;
    int reads = 0;
};

TickCountSwitch& TickCounts();
