// The "&" letters of a menu: within the menu bar and within each popup, no letter may mark two
// items, or the key chooses the first of them (or only moves between them) and the other item is
// never reached by its letter.
#pragma once

#include <cctype>
#include <map>
#include <string>
#include <vector>

namespace menu_letters {

// One item of a menu in menu order: its level (0 the menu bar, one more inside each popup) and
// its text as the program wrote it ("&&" a literal ampersand).
struct Item {
    int level;
    std::string text;
};

// The letter an item's text marks with "&" (upper case); 0 for none.
inline char Letter(const std::string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
    }
    return 0;
}

// Every letter that marks two or more items of one level of one popup (or of the bar), as
// "'C': "&COPY" and "DISPLAY ALKALINITY AS HCO3 and &CO3" (in OPTIONS)"; empty when none does.
inline std::vector<std::string> Clashes(const std::vector<Item>& items) {
    std::vector<std::string> clashes;
    // The items of each popup, by the index of the item that opens it (-1: the bar).
    std::map<int, std::vector<int>> siblings;
    std::vector<int> parents; // parents[level]: the item that opened that level
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const int level = items[i].level;
        parents.resize(static_cast<std::size_t>(level) + 1, -1);
        const int parent = level == 0 ? -1 : parents[static_cast<std::size_t>(level) - 1];
        siblings[parent].push_back(i);
        parents.resize(static_cast<std::size_t>(level) + 2, -1);
        parents[static_cast<std::size_t>(level)] = i;
    }
    for (const auto& [parent, members] : siblings) {
        std::map<char, std::vector<int>> byLetter;
        for (int i : members)
            if (const char letter = Letter(items[i].text))
                byLetter[letter].push_back(i);
        for (const auto& [letter, marked] : byLetter) {
            if (marked.size() < 2)
                continue;
            std::string clash = std::string("'") + letter + "':";
            for (int i : marked)
                clash += " \"" + items[i].text + "\"";
            clash +=
                " (in " + (parent < 0 ? std::string("the menu bar") : items[parent].text) + ")";
            clashes.push_back(clash);
        }
    }
    return clashes;
}

// The items of a menu bar as the test driver writes it (TestingMenuText): two blanks of indent
// per level, "[x] " before a checked item, " (grayed)" after a grayed one, "-" for a separator.
inline std::vector<Item> ItemsOfMenuText(const std::string& text) {
    std::vector<Item> items;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string line = text.substr(at, end - at);
        at = end + 1;
        std::size_t indent = 0;
        while (indent < line.size() && line[indent] == ' ')
            ++indent;
        line = line.substr(indent);
        if (line.empty() || line == "-")
            continue;
        if (line.rfind("[x] ", 0) == 0)
            line = line.substr(4);
        const std::string grayed = " (grayed)";
        if (line.size() >= grayed.size() &&
            line.compare(line.size() - grayed.size(), grayed.size(), grayed) == 0)
            line.resize(line.size() - grayed.size());
        items.push_back({static_cast<int>(indent / 2), line});
    }
    return items;
}

} // namespace menu_letters
