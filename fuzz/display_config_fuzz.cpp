// ZEPO.CNF of any length, read at start-up with its completion (byte-level, no file): every value
// ends in the range its dialog gives it (a damaged file gives way to the values of a new one), the
// bytes to be written hold the whole record and keep the file's own bytes beyond it, and read again
// they give the same record with nothing more to write.
#include "fuzz/fuzz_support.h"
#include "state/display_config.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

DisplayConfigRecord& StartValues() {
    static DisplayConfigRecord record = DisplayConfig;
    return record;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartValues();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DisplayConfig = StartValues();
    std::vector<std::uint8_t> file;
    const DisplayConfigOutcome outcome = ParseDisplayConfig(data, size, file);
    FUZZ_CHECK(outcome == DisplayConfigOutcome::Read || outcome == DisplayConfigOutcome::Created ||
               outcome == DisplayConfigOutcome::Damaged);
    const DisplayConfigRecord& c = DisplayConfig;
    auto zeroOrOne = [](std::int32_t v) { return v == 0 || v == 1; };
    FUZZ_CHECK(zeroOrOne(c.GraphPrintMode) && zeroOrOne(c.ShowToolbars) &&
               zeroOrOne(c.ShowIconLabels) && zeroOrOne(c.ReservedFlag) &&
               zeroOrOne(c.ForceColourPrinting));
    for (std::int32_t flag : c.ChemistryPrintFlags)
        FUZZ_CHECK(zeroOrOne(flag));
    for (std::int32_t flag : c.IndicatorPrintFlags)
        FUZZ_CHECK(zeroOrOne(flag));
    FUZZ_CHECK(c.LinesPerScreen >= 25.0 && c.LinesPerScreen <= 55.0);
    FUZZ_CHECK(c.ToolbarLayout >= 1 && c.ToolbarLayout <= 3);
    FUZZ_CHECK(c.OnePageSource == 0 || c.OnePageSource == 1);
    FUZZ_CHECK(c.OnePageGraphKinds[4] == -1 && c.OnePageGraphKinds[5] == -1);
    // The file to be written: at least every block up to the graph kinds, and beyond the record
    // the bytes the file had.
    FUZZ_CHECK(file.size() >= sizeof(DisplayConfigRecord) - 4);
    if (size > sizeof(DisplayConfigRecord))
        FUZZ_CHECK(std::memcmp(file.data() + sizeof(DisplayConfigRecord),
                               data + sizeof(DisplayConfigRecord),
                               size - sizeof(DisplayConfigRecord)) == 0);
    // What was written reads back as the same record, with nothing more to write.
    const DisplayConfigRecord read = DisplayConfig;
    DisplayConfig = StartValues();
    std::vector<std::uint8_t> again;
    FUZZ_CHECK(ParseDisplayConfig(file.data(), file.size(), again) == DisplayConfigOutcome::Read);
    FUZZ_CHECK(std::memcmp(&read, &DisplayConfig, sizeof read) == 0);
    FUZZ_CHECK(again == file);
    DisplayConfig = StartValues();
    return 0;
}
