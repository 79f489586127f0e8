// The report text buffer: the one global block into which the text reports are written for the
// clipboard and rich-text files, with its writing primitives (line and page ends, rules, centred
// titles, the report header lines, the sample's identification block and the section frame).
//
// One character is one column; text is Windows-1252. The block grows whenever a write needs
// more room, so no report can pass its end. In rich-text mode the user's own texts (sample
// texts, header lines, product and metallurgy names) are escaped; the report's labels need none.
#pragma once

#include "platform/types.h"
#include "state/report_text_buffer.h"

#include <cstddef>
#include <cstdint>

struct WaterAnalysis;
struct SampleTexts;

// Report types that BuildReport writes.
namespace ReportType {
constexpr int Chemistry = 1;
constexpr int Indicators = 2;
constexpr int PhChemistry = 3;
constexpr int PhIndicators = 4;
constexpr int TempChemistry = 5;
constexpr int TempIndicators = 6;
constexpr int AllResults = 10;
constexpr int BlendResults = 20; // water one, water two and the current blend
constexpr int MixResults = 30;   // the mixed water's input and indicators
// Types the builder refuses: the one-page window's rich-text copy and save ask for 7; 8, 31, 33
// and 34 name no report either.
constexpr int BlendChemistry = 7;
constexpr int BlendIndicators = 8;
constexpr int SourcesChemistry = 31;
constexpr int MixedChemistry = 33;
constexpr int MixedIndicators = 34;
// The single-page copies of the blend and mix pages (COPY): each the page's own section of its
// COPY ALL text, or for the two source pages the sources side by side as the page shows them.
constexpr int BlendChemistryPage = 41;  // the blend's chemistry, while the blend is current
constexpr int BlendIndicatorsPage = 42; // the blend's indicators, while the blend is current
constexpr int MixSourcesChemistryPage = 43;
constexpr int MixSourcesIndicatorsPage = 44;
constexpr int MixedChemistryPage = 45;  // the mixed water's input, while a mix is computed
constexpr int MixedIndicatorsPage = 46; // the mixed water's indicators, while a mix is computed
} // namespace ReportType

// Allocates the block for a report type (blanks, last byte NUL), count 0. -1, with no block,
// for a type that is refused or when the allocation fails.
int AllocReportBuffer(int type);
// Frees the current block, if any (after a failed build or a file save).
void FreeReportBuffer();
// Writes one byte at the write position (growing the block when needed); the column is left.
void ReportPutByte(char c);
void ReportPutText(const char* text);

// Line end: "\par " in rich text, CR LF in plain text; column := 0. Returns 0.
int ReportNewLine();
// Page end: "\page " in rich text, CR FF in plain text; column := 0. Returns 0.
int ReportNewPage();
// Left-margin blanks, then n underscores (n cut to 254); the line is not ended. Returns n used.
int WriteRule(int n);
// Blanks up to the column (none when it is reached or passed), then the text.
void WriteAtColumn(int column, const char* text);
// The same for a text the user typed: escaped in rich text, the column advancing by the
// characters shown.
void WriteUserTextAtColumn(int column, const char* text);
// The user's text at the write position, escaped in rich text; returns the characters shown.
int WriteUserText(const char* text);

int WriteReportTitle();
int WriteHeaderLines();
void WriteReportHeader();
// The identification block of the two-water blend, as its printed reports head it: water one on
// the left and water two on the right, four sample texts, dates, sample numbers and times each.
void WriteBlendHeader();

// The date texts of the identification block in a date order (0 month-day-year, 2
// year-month-day, any other value day-month-year); the report date has a four-digit year.
void FormatReportDate(std::int32_t dateCode, int dateOrder, char* text, std::size_t size);
void FormatSampleDate(std::int32_t dateCode, int dateOrder, char* text, std::size_t size);

// The sample's identification block: which analysis head and which texts it shows.
struct ReportIdentity {
    const WaterAnalysis* analysis;
    const SampleTexts* texts;
};
// The opening of every report section up to the line end after the section title; then the
// identification block of the given sample and two line ends.
void OpenReportSection(const char* title, const ReportIdentity& identity);
// The closing of a section: two line ends when asked, the rule, the header lines when they
// stand at the foot, and exactly one page end.
void CloseReportSection(bool endLinesFirst);
