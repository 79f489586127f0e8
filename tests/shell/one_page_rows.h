// Reading the one-page summary's table back as drawn: the row of a point by its axis cell.
#pragma once

#include "platform/testing.h"
#include "platform/win.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace one_page {

inline std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The table row of the point whose axis cell reads `axis`, as drawn, left to right: the cells in
// the row's font on its line (the window may be too narrow for the last columns).
inline std::vector<std::string> DrawnRow(HWND page, const std::string& axis) {
    const std::vector<TestingDrawnText> texts = TestingWindowTexts(page);
    for (const TestingDrawnText& cell : texts) {
        if (cell.angle != 0 || Trimmed(cell.text) != axis)
            continue;
        std::vector<std::pair<int, std::string>> row;
        for (const TestingDrawnText& t : texts)
            if (t.angle == 0 && t.top == cell.top && t.bottom == cell.bottom &&
                !Trimmed(t.text).empty())
                row.push_back({t.left, Trimmed(t.text)});
        std::sort(row.begin(), row.end());
        std::vector<std::string> words;
        for (const auto& [x, text] : row)
            words.push_back(text);
        return words;
    }
    return {};
}

} // namespace one_page
