// The copy and save commands' handling of a built report.
#include "textreports/report_copy_save.h"

#include "platform/clipboard.h"
#include "platform/file_dialogs.h"
#include "platform/kernel.h"
#include "platform/message_box.h"
#include "textreports/report_buffer.h"
#include "textreports/report_builder.h"
#include "textreports/rich_text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Builds the report in the given mode; the rich text is closed. false, with the block freed and
// the user told, when the report holds nothing.
bool BuildForHandOver(HWND window, int reportType, bool rich, const char* emptyText,
                      const char* caption) {
    ReportBuffer.richText = rich ? 1 : 0;
    const int built = BuildReport(reportType);
    if (built == 0 && rich)
        AppendRtfClose();
    ReportBuffer.richText = 0;
    if (built != 0)
        return false;
    if (ReportBufferEmpty()) {
        FreeReportBuffer();
        MessageBoxA(window, emptyText, caption, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

int HandToClipboard(HWND page, UINT format, const char* busyText) {
    HGLOBAL block = ReportBuffer.block;
    GlobalUnlock(block);
    ReportBuffer.block = nullptr;
    ReportBuffer.text = nullptr;
    ReportBuffer.size = 0;
    const bool opened = OpenClipboard(page) != FALSE;
    bool taken = false;
    if (opened) {
        EmptyClipboard();
        taken = SetClipboardData(format, block) != nullptr;
        CloseClipboard();
    }
    if (!taken) {
        GlobalFree(block);
        MessageBoxA(page, busyText ? busyText : kClipboardBusyText, "WARNING",
                    MB_OK | MB_ICONINFORMATION);
        return -1;
    }
    return 0;
}

// The contents of a rich-text file that this program wrote (it starts with the preamble);
// empty for any other file, which is then not read further (it may be a device that never ends).
std::string ReadOwnRichTextFile(const char* path) {
    const std::string& preamble = RtfPreambleText();
    std::string bytes;
    HFILE file = _lopen(path, OF_READ);
    if (file == HFILE_ERROR)
        return bytes;
    char chunk[4096];
    for (;;) {
        UINT n = _lread(file, chunk, sizeof chunk);
        if (n == static_cast<UINT>(HFILE_ERROR) || n == 0)
            break;
        bytes.append(chunk, n);
        const std::size_t head = std::min(bytes.size(), preamble.size());
        if (bytes.compare(0, head, preamble, 0, head) != 0) {
            bytes.clear();
            break;
        }
    }
    _lclose(file);
    return bytes;
}

} // namespace

int CopyReport(HWND page, int reportType, const char* busyText) {
    if (!BuildForHandOver(page, reportType, false, kNothingToCopyText, "COPY"))
        return -1;
    return HandToClipboard(page, CF_TEXT, busyText);
}

int CopyReportAsRichText(HWND page, int reportType, const char* busyText) {
    if (!BuildForHandOver(page, reportType, true, kNothingToCopyText, "COPY"))
        return -1;
    return HandToClipboard(page, RegisterClipboardFormatA("rich text format"), busyText);
}

int SaveReportAsRichText(HWND owner, int reportType, const char* startName,
                         const char* defaultExtension) {
    char path[256] = "*.rtf";
    if (startName)
        std::snprintf(path, sizeof path, "%s", startName);
    char title[256] = "";
    OPENFILENAMEA ofn;
    std::memset(&ofn, 0, sizeof ofn);
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = "Rich Text files (*.rtf)\0*.rtf\0";
    ofn.lpstrFile = path;
    ofn.nMaxFile = sizeof path;
    ofn.lpstrFileTitle = title;
    ofn.nMaxFileTitle = sizeof title;
    ofn.lpstrTitle = "SAVE RICH TEXT";
    ofn.lpstrDefExt = defaultExtension;
    ofn.Flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    if (!GetSaveFileNameA(&ofn))
        return -1;

    if (!BuildForHandOver(owner, reportType, true, kNothingToSaveText, "SAVE RICH TEXT"))
        return -1;
    const std::string document = ReportBufferText();
    FreeReportBuffer();

    const std::string contents = MergeRichTextDocument(ReadOwnRichTextFile(path), document);
    // The merged file replaces the old one whole, so that a failed save keeps what it held.
    bool created = false;
    if (!ReplaceFileWhole(path, contents.data(), contents.size(), &created)) {
        MessageBoxA(owner, created ? kCannotWriteFileText : kCannotCreateFileText, path,
                    MB_OK | MB_ICONEXCLAMATION);
        return -1;
    }
    return 0;
}
