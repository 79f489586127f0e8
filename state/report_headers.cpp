// heads.cnf: three 81-byte lines and the style marker.
#include "state/report_headers.h"

#include "platform/kernel.h"
#include "state/display_config.h"

#include <cstring>

ReportHeadersRecord ReportHeaders = {};

namespace {

constexpr unsigned kLineBytes = 81;

// Reads one field; false when nothing or not all of it arrived, which ends the reading.
bool ReadField(HFILE file, char* field, unsigned width) {
    const UINT got = _lread(file, field, width);
    return got == width;
}

} // namespace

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
    if (file == HFILE_ERROR)
        return;

    char lines[3][kLineBytes + 1] = {};
    char marker[2] = {0, 0};
    // A short line keeps the bytes that arrived; the reading stops there.
    bool more = true;
    for (auto& line : lines)
        if (more)
            more = ReadField(file, line, kLineBytes);
    if (more)
        ReadField(file, marker, sizeof marker);
    _lclose(file);

    std::memcpy(ReportHeaders.HeaderLine1, lines[0], sizeof lines[0]);
    std::memcpy(ReportHeaders.HeaderLine2, lines[1], sizeof lines[1]);
    std::memcpy(ReportHeaders.TitleLine, lines[2], sizeof lines[2]);
    ReportHeaders.HeaderStyle = (marker[0] == '@' && marker[1] == '@') ? 1 : 0;

    const bool headerText = ReportHeaders.HeaderLine1[0] || ReportHeaders.HeaderLine2[0];
    const bool titleText = ReportHeaders.TitleLine[0] != '\0';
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
