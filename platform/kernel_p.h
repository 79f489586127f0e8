// The kernel's switch of injected file failures, set by the test driver (platform/testing.h) and
// consulted by the file operations. Off unless a test arms it.
#pragma once

#include <string>

struct FileFailureSwitch {
    // Countdowns: the operation whose count reaches 0 fails (1 fails the next one); 0 is off.
    int createCountdown = 0;
    int writeCountdown = 0;
    int renameCountdown = 0;
    std::string readOnlyFolder; // native, no trailing slash; empty for none
    // Operations since the switch was last cleared.
    int creates = 0;
    int writes = 0;
    int renames = 0;
};

FileFailureSwitch& FileFailures();
