// heads.cnf: the three lines terminated within their fields, the flags 0 or 1.
#include "fuzz/fuzz_support.h"
#include "state/report_headers.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The record outlives the call, so without this reset a finding could depend on earlier
    // inputs.
    ResetReportHeaders();
    ParseReportHeaders(data, size);
    const ReportHeadersRecord& h = ReportHeaders;
    // Checked whatever the parse made of the input, so an empty or damaged file must also leave
    // terminated lines.
    FUZZ_CHECK(Terminated(h.HeaderLine1) && Terminated(h.HeaderLine2) && Terminated(h.TitleLine));
    FUZZ_CHECK(h.HeaderStyle == 0 || h.HeaderStyle == 1);
    FUZZ_CHECK(h.TitleFlag == 0 || h.TitleFlag == 1);
    FUZZ_CHECK(h.HeaderLinesFlag == 0 || h.HeaderLinesFlag == 1);
    ResetReportHeaders();
    return 0;
}
