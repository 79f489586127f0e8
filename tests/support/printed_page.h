// Reading a printed page back by place: a label by its text at its column, and the value cell
// that ends at a column of the label's line, so that a table's rows can be checked one by one.
#pragma once

#include "platform/gdi.h"
#include "platform/testing_print.h"
#include "printing/page_layout.h"
#include "ui/formatters.h"
#include "ui/markup_text.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace printed {

using Page = std::vector<TestingPrintedText>;

inline std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// The text a markup label draws on its own line: everything before its first sub- or
// superscript mark (the marked characters are drawn lowered or raised, as pieces of their own).
inline std::string BaselineRun(const std::string& label) {
    const std::size_t mark = label.find_first_of("_^");
    return mark == std::string::npos ? label : label.substr(0, mark);
}

// x of character column c of the page last printed.
inline int PageX(int column) {
    return PageLayoutState.leftMargin + column * PageLayoutState.characterWidth;
}

// The width a report font (the normal one unless named) gives a plain text, measured as the
// reports measure it.
inline int TextWidth(const std::string& text, HGDIOBJ font = nullptr) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font ? font : ReportFontSet.normalOem);
    const int width = MeasureMarkupText(dc, text.c_str(), static_cast<int>(text.size()));
    SelectObject(dc, old);
    DeleteDC(dc);
    return width;
}

// FormatValue7's cell cut after its seventh character, as the reports print it.
inline std::string Cell7(float value) {
    char text[kFormatBufferSize];
    FormatValue7(text, value);
    return std::string(text).substr(0, 7);
}

// The piece that reads `text` exactly and starts at column `column` (within a quarter column);
// nullptr when there is none.
inline const TestingPrintedText* TextAt(const Page& page, const std::string& text, int column) {
    const int tolerance = PageLayoutState.characterWidth / 4 + 1;
    for (const TestingPrintedText& t : page)
        if (t.text == text && std::abs(t.x - PageX(column)) <= tolerance)
            return &t;
    return nullptr;
}

// The text of the cell of the line at y whose right edge is at column `column` (within a quarter
// column), measured in the normal font unless another is named, or "<none>" when no cell ends
// there.
inline std::string CellEndingAt(const Page& page, int y, int column, HGDIOBJ font = nullptr) {
    const int tolerance = PageLayoutState.characterWidth / 4 + 1;
    for (const TestingPrintedText& t : page)
        if (t.y == y && !Trimmed(t.text).empty() &&
            std::abs(t.x + TextWidth(t.text, font) - PageX(column)) <= tolerance)
            return t.text;
    return "<none>";
}

// The page line of a piece drawn at the line's top.
inline int LineOf(const TestingPrintedText& t) {
    return t.y / PageLayoutState.lineHeight;
}

} // namespace printed
