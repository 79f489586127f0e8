// The "&" letters of a menu: within the menu bar and within each popup, no letter may mark two
// items, or the key chooses the first of them (or only moves between them) and the other item is
// never reached by its letter; and an item whose neighbours in its popup have letters has one too,
// or the person who reaches them by their letters cannot reach it so.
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
    bool grayed = false; // a heading or an item that cannot be chosen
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

// The items of each popup in menu order, by the index of the item that opens it (-1: the bar).
inline std::map<int, std::vector<int>> Siblings(const std::vector<Item>& items) {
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
    return siblings;
}

inline std::string PopupName(const std::vector<Item>& items, int parent) {
    return parent < 0 ? std::string("the menu bar") : items[parent].text;
}

// Every letter that marks two or more items of one level of one popup (or of the bar), as
// "'C': "&COPY" and "DISPLAY ALKALINITY AS HCO3 and &CO3" (in OPTIONS)"; empty when none does.
inline std::vector<std::string> Clashes(const std::vector<Item>& items) {
    std::vector<std::string> clashes;
    for (const auto& [parent, members] : Siblings(items)) {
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
            clash += " (in " + PopupName(items, parent) + ")";
            clashes.push_back(clash);
        }
    }
    return clashes;
}

// Every item of a popup that can be chosen and has no letter while its neighbours in the popup,
// the item before it and the item after it where there is one, all have letters, as ""COPY" (in
// &OUTPUT)"; empty when there is none. A popup whose items have no letters, a run of items without
// one beside items with letters, a grayed heading and the titles of the bar (UntitledPopups holds
// those) are not named.
inline std::vector<std::string> Unmarked(const std::vector<Item>& items) {
    std::vector<std::string> unmarked;
    for (const auto& [parent, members] : Siblings(items)) {
        if (parent < 0)
            continue;
        for (std::size_t k = 0; k < members.size(); ++k) {
            if (Letter(items[members[k]].text) != 0 || items[members[k]].grayed)
                continue;
            bool neighbours = false;
            bool allMarked = true;
            for (const std::size_t n : {k - 1, k + 1}) {
                if (n >= members.size()) // before the first or after the last
                    continue;
                neighbours = true;
                allMarked = allMarked && Letter(items[members[n]].text) != 0;
            }
            if (neighbours && allMarked)
                unmarked.push_back("\"" + items[members[k]].text + "\" (in " +
                                   PopupName(items, parent) + ")");
        }
    }
    return unmarked;
}

// Every popup title of the bar without a letter, as ""OPTIONS""; empty when each has one. Alt with
// a letter opens only the bar's popup of that letter (the items of a closed popup are never
// chosen from the bar), so a popup whose title has none is out of reach of the Alt keys. A command
// on the bar itself is not named.
inline std::vector<std::string> UntitledPopups(const std::vector<Item>& items) {
    std::vector<std::string> untitled;
    for (const auto& [parent, members] : Siblings(items))
        if (parent >= 0 && items[parent].level == 0 && Letter(items[parent].text) == 0)
            untitled.push_back("\"" + items[parent].text + "\"");
    return untitled;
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
        const bool isGrayed = line.size() >= grayed.size() &&
                              line.compare(line.size() - grayed.size(), grayed.size(), grayed) == 0;
        if (isGrayed)
            line.resize(line.size() - grayed.size());
        items.push_back({static_cast<int>(indent / 2), line, isGrayed});
    }
    return items;
}

} // namespace menu_letters
