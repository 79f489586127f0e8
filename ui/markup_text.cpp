// Markup text: the scan that splits a text into baseline runs and script characters, and the
// drawing and measuring of those runs on a device context.
#include "ui/markup_text.h"

#include "platform/gdi.h"
#include "platform/kernel.h"

#include <algorithm>
#include <cstring>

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

int MarkupTextLength(const char* text) {
    int length = 0;
    for (const MarkupRun& run : ParseMarkupText(text))
        length += static_cast<int>(run.text.size());
    return length;
}

std::string FitRowLabel(const std::string& name, const std::string& basis, int cells) {
    if (MarkupTextLength((name + basis).c_str()) <= cells)
        return name + basis;
    std::string shortBasis = basis;
    if (shortBasis.rfind("(as ", 0) == 0)
        shortBasis.erase(1, 3);
    if (MarkupTextLength((name + shortBasis).c_str()) <= cells)
        return name + shortBasis;
    // The name keeps as many characters as leave room for the full stop and the basis; a mark
    // stays with the character it raises or lowers.
    const int room = std::max(1, cells - MarkupTextLength(shortBasis.c_str()) - 1);
    std::string cut;
    int shown = 0;
    for (std::size_t i = 0; i < name.size() && shown < room; ++shown) {
        const std::size_t take = IsMark(name[i]) && i + 1 < name.size() ? 2 : 1;
        cut += name.substr(i, take);
        i += take;
    }
    while (!cut.empty() && cut.back() == ' ')
        cut.pop_back();
    return cut + "." + shortBasis;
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

// --- Drawing and measuring ----------------------------------------------------------------

namespace {

// Width of a segment in the context's selected font, as an unsigned 16-bit value.
int SegmentWidth(HDC dc, const std::string& text) {
    SIZE size{0, 0};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return static_cast<WORD>(size.cx);
}

// The script font: the context's font at 2 x (h / 3), upright, default precisions and quality.
HFONT CreateScriptFont(HDC dc, const TEXTMETRICA& metrics) {
    LOGFONTA font{};
    HGDIOBJ current = GetCurrentObject(dc, OBJ_FONT);
    if (current == nullptr || GetObjectA(current, sizeof font, &font) == 0) {
        GetTextFaceA(dc, LF_FACESIZE, font.lfFaceName);
        // Bit 0 of the metrics' pitch byte is set for a variable-pitch font.
        font.lfPitchAndFamily = static_cast<BYTE>(
            (metrics.tmPitchAndFamily & 0xF0) |
            ((metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) ? VARIABLE_PITCH : FIXED_PITCH));
    }
    font.lfHeight = ScriptFontHeight(metrics.tmHeight);
    font.lfWidth = 0;
    font.lfEscapement = 0;
    font.lfOrientation = 0;
    font.lfWeight = metrics.tmWeight;
    font.lfItalic = metrics.tmItalic;
    font.lfUnderline = metrics.tmUnderlined;
    font.lfStrikeOut = metrics.tmStruckOut;
    font.lfCharSet = metrics.tmCharSet;
    font.lfOutPrecision = 0;
    font.lfClipPrecision = 0;
    font.lfQuality = 0;
    return CreateFontIndirectA(&font);
}

// Draws (when drawing) or measures the runs from x; returns the total width. The script fonts
// are made at the first script character of each kind and deleted before returning.
int ScanMarkup(HDC dc, int x, int y, const char* text, bool drawing) {
    const std::vector<MarkupRun> runs = ParseMarkupText(text);
    if (runs.empty()) {
        return 0;
    }
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    const int saved = SaveDC(dc);
    HFONT superFont = nullptr;
    HFONT subFont = nullptr;
    int pen = x;
    for (const MarkupRun& run : runs) {
        HGDIOBJ previous = nullptr;
        if (run.shift != MarkupShift::Baseline) {
            HFONT& font = run.shift == MarkupShift::Superscript ? superFont : subFont;
            if (font == nullptr) {
                font = CreateScriptFont(dc, metrics);
            }
            if (font != nullptr) {
                previous = SelectObject(dc, font);
            }
        }
        if (drawing) {
            TextOutA(dc, pen, y + MarkupShiftOffset(run.shift, metrics.tmHeight), run.text.c_str(),
                     static_cast<int>(run.text.size()));
        }
        pen += SegmentWidth(dc, run.text);
        if (previous != nullptr) {
            SelectObject(dc, previous);
        }
    }
    RestoreDC(dc, saved);
    if (superFont != nullptr) {
        DeleteObject(superFont);
    }
    if (subFont != nullptr) {
        DeleteObject(subFont);
    }
    return pen - x;
}

} // namespace

void DrawMarkupText(HDC dc, int x, int y, const char* text, int /*count*/) {
    ScanMarkup(dc, x, y, text, true);
}

int MeasureMarkupText(HDC dc, const char* text, int /*count*/) {
    return ScanMarkup(dc, 0, 0, text, false);
}

int DrawColoredText(HDC dc, TEXTMETRICA metrics, const char* text, COLORREF color, SHORT row,
                    SHORT column) {
    SetTextColor(dc, color);
    DrawMarkupText(dc, column * metrics.tmAveCharWidth,
                   row * (metrics.tmHeight + metrics.tmExternalLeading), text,
                   text == nullptr ? 0 : static_cast<int>(std::strlen(text)));
    return 1;
}

void DelaySeconds(double seconds) {
    if (seconds < 0)
        return;
    if (seconds > 10)
        seconds = 10;
    const DWORD end = GetTickCount() + static_cast<DWORD>(seconds * 1000);
    while (GetTickCount() < end) {
    }
}
