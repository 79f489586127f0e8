// ZEPO.CNF of any length, read at start-up with its completion: the values that size the pages and
// lay out the toolbars end in range, and the file is left readable as a whole record.
#include "fuzz/fuzz_support.h"
#include "state/data_directory.h"
#include "state/display_config.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string& DataPath() {
    static std::string path;
    return path;
}

DisplayConfigRecord& StartValues() {
    static DisplayConfigRecord record = DisplayConfig;
    return record;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    DataPath() = MakeScratchDrive();
    StartValues();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::snprintf(DataDirectory, sizeof DataDirectory, "%s", DataPath().c_str());
    WriteScratchFile(DataPath() + "/ZEPO.CNF", data, size);
    DisplayConfig = StartValues();
    const DisplayConfigOutcome outcome = ReadDisplayConfig();
    FUZZ_CHECK(outcome != DisplayConfigOutcome::NotWritable &&
               outcome != DisplayConfigOutcome::WriteFailed);
    const DisplayConfigRecord& c = DisplayConfig;
    FUZZ_CHECK(c.LinesPerScreen >= 25.0 && c.LinesPerScreen <= 55.0);
    FUZZ_CHECK(c.ToolbarLayout >= 1 && c.ToolbarLayout <= 3);
    FUZZ_CHECK(c.OnePageSource == 0 || c.OnePageSource == 1);
    FUZZ_CHECK(c.OnePageGraphKinds[4] == -1 && c.OnePageGraphKinds[5] == -1);
    // What was written reads back as the same record.
    const DisplayConfigRecord read = DisplayConfig;
    DisplayConfig = StartValues();
    FUZZ_CHECK(ReadDisplayConfig() == DisplayConfigOutcome::Read);
    FUZZ_CHECK(std::memcmp(&read, &DisplayConfig, sizeof read) == 0);
    DisplayConfig = StartValues();
    DataDirectory[0] = '\0';
    return 0;
}
