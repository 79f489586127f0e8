/*
 * Builds comma-separated text from a 7 by 7 grid and writes it to a file the user picks. The text
 * is complete in memory before the file is touched. Besides its input, GridDataText reads the
 * shared WorkingSampleTexts, so the working analysis must still be the one the grid was computed
 * from. Columns follow the drawn order and rows the first axis's grid order.
 */
#include "graphs/grid_data_export.h"

#include "engine/analysis.h"
#include "platform/file_dialogs.h"
#include "platform/kernel.h"
#include "platform/message_box.h"
#include "ui/file_request.h"
#include "ui/index_rules.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr char kDatFilter[] = "DATA files (*.dat)\0*.dat\0";
constexpr std::size_t kTextBytes = 80;

void AppendQuoted(std::string& out, const char* text, std::size_t limit) {
    // The limit covers a field filled to its end without a terminator. A null or empty text adds
    // no line at all, so the number of heading lines varies.
    const std::size_t length = text ? strnlen(text, limit) : 0;
    if (length == 0)
        return;
    out += '"';
    for (std::size_t i = 0; i < length; ++i) {
        if (text[i] == '"')
            out += '"';
        out += text[i];
    }
    out += "\"\n";
}

void AppendNumber(std::string& out, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%f", value);
    out += buffer;
}

void Warn(const char* text) {
    MessageBoxA(nullptr, text, "WARNING", MB_OK | MB_ICONINFORMATION);
}

} // namespace

std::string GridDataText(const GridDataInput& in) {
    std::string out;
    for (int k = 0; k < 5; ++k)
        AppendQuoted(out, WorkingSampleTexts.line[k], sizeof WorkingSampleTexts.line[k]);
    AppendQuoted(out, in.unitLabel, kTextBytes);
    AppendQuoted(out, in.title, kTextBytes);
    AppendQuoted(out, in.subtitle, kTextBytes);
    for (int u = 0; u < 7; ++u) {
        // axis2 is in grid order while the cells are in drawn order, so with reverse2 at 0 column
        // 0 takes axis2[6].
        AppendNumber(out, in.axis2[in.reverse2 ? u : 6 - u]);
        out += u < 6 ? "," : "\n";
    }
    for (int j = 0; j < 7; ++j) {
        AppendNumber(out, in.axis1[j]);
        // With reverse1 at 0 the first row written, j = 0, reads drawn row 6.
        const int drawnRow = in.reverse1 ? j : 6 - j;
        for (int u = 0; u < 7; ++u) {
            out += ',';
            if (GraphValueShown(in.cells[drawnRow][u]))
                AppendNumber(out, in.cells[drawnRow][u]);
            else
                out += NoValueText(ResultSite::GridDataFile, kAnySlot);
        }
        out += '\n';
    }
    return out;
}

int ExportGridData(HWND owner, const GridDataInput& input) {
    char file[256] = "*.DAT";
    char title[256] = "";
    OPENFILENAMEA ofn = FileDialogRecord(owner, kDatFilter, file, title, "Select DAT File");
    if (!GetOpenFileNameA(&ofn))
        return 0;

    const std::string name(file, strnlen(file, sizeof file));
    // The file is replaced whole: a failure leaves what was there before, and a new name gets no
    // file at all.
    const std::string text = GridDataText(input);
    bool created = false;
    if (!ReplaceFileWhole(name.c_str(), text.data(), text.size(), &created)) {
        Warn(created ? "Error: Cannot write DAT file" : "Error: Cannot open DAT file");
        return 1;
    }
    const std::string done = "Data export complete to file " + name;
    MessageBoxA(owner, done.c_str(), "EXPORT SUCCESSFUL", MB_OK | MB_ICONINFORMATION);
    return 0;
}
