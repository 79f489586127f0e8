// Markup text: the scan that splits a text into baseline runs and script characters.
#include "shell/markup_text.h"

namespace {

bool IsMark(char c) {
    return c == '_' || c == '^';
}

void FlushRun(std::vector<MarkupRun>& runs, std::string& pending) {
    if (!pending.empty()) {
        runs.push_back({pending, MarkupShift::Baseline});
        pending.clear();
    }
}

} // namespace

std::vector<MarkupRun> ParseMarkupText(const char* text) {
    std::vector<MarkupRun> runs;
    if (text == nullptr) {
        return runs;
    }
    std::string pending;
    const char* p = text;
    while (*p != '\0') {
        const char c = p[0];
        const char next = p[1];
        if (!IsMark(c) || next == c || next == '\0') {
            // A plain character, a doubled mark (one literal) or a mark that ends the text.
            pending += c;
            p += (IsMark(c) && next == c) ? 2 : 1;
            continue;
        }
        FlushRun(runs, pending);
        runs.push_back(
            {std::string(1, next), c == '^' ? MarkupShift::Superscript : MarkupShift::Subscript});
        p += 2;
    }
    FlushRun(runs, pending);
    return runs;
}

int MarkupShiftOffset(MarkupShift shift, int charHeight) {
    switch (shift) {
    case MarkupShift::Superscript:
        return -(charHeight / 4);
    case MarkupShift::Subscript:
        return charHeight / 4;
    case MarkupShift::Baseline:
        break;
    }
    return 0;
}

int ScriptFontHeight(int charHeight) {
    return 2 * (charHeight / 3);
}
