// The report header texts of heads.cnf (data directory): two header lines and a title line of 81
// bytes each, then an optional "@@" marker of the newer header style. Read only, at start-up.
#pragma once

#include <cstddef>
#include <cstdint>

struct ReportHeadersRecord {
    char HeaderLine1[82]; // each line ends after its 81st character at the latest
    char HeaderLine2[82];
    char TitleLine[82];
    std::int16_t HeaderStyle;     // 1 when the file ends in "@@"
    std::int16_t TitleFlag;       // 1 = reports print the title line
    std::int16_t HeaderLinesFlag; // 1 = reports print header lines 1 and 2
};

// Written by: state shell
extern ReportHeadersRecord ReportHeaders;

inline constexpr const char* kReportHeadersFileName = "\\heads.cnf";

// The records each function below writes: a call counts as a write by the calling folder.
// Move ResetReportHeaders puts back start values
// Move ReadReportHeaders writes ReportHeaders
// Move ParseReportHeaders writes ReportHeaders

// Empties the three lines and clears the title and header-lines flags.
void ResetReportHeaders();
// Reads DataDirectory + "\heads.cnf" when it exists and sets the flags from what it holds.
void ReadReportHeaders();
// The reading itself, from the file's first bytes (at most kReportHeadersFileBytes are looked at).
inline constexpr std::size_t kReportHeadersFileBytes = 3 * 81 + 2;
void ParseReportHeaders(const std::uint8_t* bytes, std::size_t size);
