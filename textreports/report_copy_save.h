// What the result pages' copy and save commands do with a report: build it, then hand it to the
// clipboard (as text or as rich text) or save it into a rich-text file.
//
// The water chemistry and deposition indicators pages set ReportWater to the water they show and
// call, for "&COPY" (430), CopyReport(page, ReportType::Chemistry or ReportType::Indicators) and,
// for "COPY &ALL" (438), CopyReport(page, ReportType::AllResults).
#pragma once

#include "platform/types.h"

// Builds the report in plain text and puts it on the clipboard as CF_TEXT. A report with nothing
// in it, or a clipboard that cannot be opened, leaves the clipboard as it was and tells the user. 0
// when the clipboard got the text, -1 otherwise (also for a refused type, which shows nothing).
// busyText replaces the message of a clipboard that cannot be opened.
int CopyReport(HWND page, int reportType, const char* busyText = nullptr);
// The same in rich text, under the registered clipboard format "rich text format".
int CopyReportAsRichText(HWND page, int reportType, const char* busyText = nullptr);
// Asks for a file ("SAVE RICH TEXT") and saves the report there in rich text: a rich-text file
// this program wrote keeps its reports and gets the new one after them, any other file is
// replaced. 0 when saved; -1 when cancelled, refused, empty or not written (the user is told).
// startName is the file name the dialog starts with ("*.rtf" when null); defaultExtension, when
// given, is added to a name typed without one.
int SaveReportAsRichText(HWND owner, int reportType, const char* startName = nullptr,
                         const char* defaultExtension = nullptr);

// The message of an empty report and of the file errors.
inline constexpr const char* kNothingToCopyText = "There are no results in this report to copy.";
inline constexpr const char* kNothingToSaveText = "There are no results in this report to save.";
inline constexpr const char* kCannotCreateFileText = "Error: Cannot create file";
inline constexpr const char* kClipboardBusyText =
    "The clipboard is in use by another program. The report was not copied.";
inline constexpr const char* kCannotWriteFileText = "Error: Cannot write file";
