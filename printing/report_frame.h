// The frame every printed report follows: open the job when it has to, start each page with the
// top rule, the logo size and the title, close it with the rule and the foot header lines, and
// end the job when the report is a single one or the last of a batch.
#pragma once

#include "platform/win.h"
#include "state/print_records.h"

// How a report sizes its page: most keep the physical page size of the layout; the single-water
// reports take the printable area (HORZRES and VERTRES) as their physical page size.
enum class ReportPageSize { Physical, Printable };

// The line height of a report's pages, measured once before its first page: most take the body
// font's height with both leadings; the tight tables leave out the internal leading.
enum class ReportLineSpacing { Normal, Tight };

// Opens the job when needed and starts the first page. Returns the printer context, or null when
// nothing is to be printed (the abort flag then tells why; a job already open is ended).
HDC BeginReport(ReportPageSize pageSize = ReportPageSize::Physical,
                ReportLineSpacing spacing = ReportLineSpacing::Normal);
// Starts a further page of the same report.
bool BeginReportPage(HDC dc);
// Closes the page (rule, foot header lines, EndPage). False when the job was aborted: the report
// then stops and calls EndReport.
bool EndReportPage(HDC dc);
// Ends the job when the mode asks for it, or at once when the job was aborted.
void EndReport();
