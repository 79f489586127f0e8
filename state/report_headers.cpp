// heads.cnf: three 81-byte lines and the style marker.
#include "state/report_headers.h"

#include "engine/start_values.h"

#include "platform/kernel.h"
#include "state/display_config.h"

#include <cstring>

ReportHeadersRecord ReportHeaders = {};
const StartValues kStartValues(RecordGroup::Program, ReportHeaders);

namespace {

constexpr unsigned kLineBytes = 81;

} // namespace

// A first byte of NUL is enough to make a line read as empty; the bytes after it stay. HeaderStyle
// keeps its value.
void ResetReportHeaders() {
    ReportHeaders.HeaderLine1[0] = '\0';
    ReportHeaders.HeaderLine2[0] = '\0';
    ReportHeaders.TitleLine[0] = '\0';
    ReportHeaders.TitleFlag = 0;
    ReportHeaders.HeaderLinesFlag = 0;
}

void ReadReportHeaders() {
    char path[512];
    BuildDataPath(kReportHeadersFileName, path, sizeof path);
    HFILE file = _lopen(path, OF_READ);
    // Without the file the record stays exactly as it was.
    if (file == HFILE_ERROR)
        return;
    std::uint8_t bytes[kReportHeadersFileBytes] = {};
    const UINT got = _lread(file, bytes, sizeof bytes);
    _lclose(file);
    // A failed read counts as 0 bytes, so the three lines become empty and the style 0.
    ParseReportHeaders(bytes, got == static_cast<UINT>(HFILE_ERROR) ? 0 : got);
}

void ParseReportHeaders(const std::uint8_t* bytes, std::size_t size) {
    // One zeroed byte beyond the 81 keeps a completely filled line terminated.
    char lines[3][kLineBytes + 1] = {};
    char marker[2] = {0, 0};
    // A short line keeps the bytes that arrived; the reading stops there. The marker counts only
    // when both its bytes are there.
    std::size_t at = 0;
    // With 100 bytes, the first line takes 81, the second the remaining 19 and the third none.
    for (auto& line : lines) {
        const std::size_t n = size - at < kLineBytes ? size - at : kLineBytes;
        std::memcpy(line, bytes + at, n);
        at += n;
    }
    if (size - at >= sizeof marker)
        std::memcpy(marker, bytes + at, sizeof marker);

    std::memcpy(ReportHeaders.HeaderLine1, lines[0], sizeof lines[0]);
    std::memcpy(ReportHeaders.HeaderLine2, lines[1], sizeof lines[1]);
    std::memcpy(ReportHeaders.TitleLine, lines[2], sizeof lines[2]);
    ReportHeaders.HeaderStyle = (marker[0] == '@' && marker[1] == '@') ? 1 : 0;

    // Only the first byte decides, so a line that begins with a blank counts as text.
    const bool headerText = ReportHeaders.HeaderLine1[0] || ReportHeaders.HeaderLine2[0];
    const bool titleText = ReportHeaders.TitleLine[0] != '\0';
    // Flags are only raised in this branch; an empty text leaves its flag alone. In the "@@" style
    // any text raises the title flag and clears the other one.
    if (ReportHeaders.HeaderStyle == 0) {
        if (headerText)
            ReportHeaders.HeaderLinesFlag = 1;
        if (titleText)
            ReportHeaders.TitleFlag = 1;
    } else if (headerText || titleText) {
        ReportHeaders.HeaderLinesFlag = 0;
        ReportHeaders.TitleFlag = 1;
    }
}
