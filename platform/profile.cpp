// Profile strings: our own small INI reader and writer. Sections and keys match ignoring case;
// the file is read whole and rewritten whole. A bare file name (no directory) lives in the drive
// root, where the platform keeps its settings files.
#include "platform/kernel.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Reads and writes settings kept as named sections of key and value pairs in text files. A lookup
// turns the file name into a path, reads the text, parses it into a vector of these sections and
// searches that; a write changes the vector and replaces the file with its text. Nothing is
// cached, so each call sees the file as it is then. To look up several values in one reading, a
// caller takes the text once with ProfileFileText and passes it to ProfileStringFromText.
struct IniSection {
    std::string name;
    std::vector<std::pair<std::string, std::string>> entries;
};

// A string of blanks alone must return early, because substr throws when its start is npos.
std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// b must not be null, since strcasecmp reads it at once; the callers test section and key for null
// first.
bool Same(const std::string& a, const char* b) {
    return strcasecmp(a.c_str(), b) == 0;
}

std::string ProfilePath(LPCSTR fileName) {
    std::string f = fileName ? fileName : "";
    // A slash, backslash or colon anywhere leaves the name as given, so "C:app.ini" stays, while
    // "app.ini" becomes "\app.ini".
    if (f.find_first_of("\\/:") == std::string::npos)
        f = "\\" + f;
    return ResolvePath(f.c_str());
}

// Comment lines, lines without "=" and entries ahead of the first section header are not stored,
// so they are gone from the file after a rewrite. Sections and entries keep their order and their
// duplicates.
std::vector<IniSection> ParseIni(const std::string& text) {
    std::vector<IniSection> sections;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::string t = Trim(line);
        if (t.empty() || t[0] == ';')
            continue;
        if (t.front() == '[') {
            size_t close = t.find(']');
            // For "[abc]" close is 4, so three characters from position 1 are taken; without a
            // closing bracket the rest of the line is the name.
            sections.push_back(
                {Trim(t.substr(1, close == std::string::npos ? t.size() - 1 : close - 1)), {}});
            continue;
        }
        if (sections.empty())
            continue;
        size_t eq = t.find('=');
        if (eq == std::string::npos)
            continue;
        // Only the first "=" splits the line: "a=b=c" gives key "a" and value "b=c".
        sections.back().entries.emplace_back(Trim(t.substr(0, eq)), Trim(t.substr(eq + 1)));
    }
    return sections;
}

// The whole file (empty when it cannot be read); only a regular file is opened.
std::string ReadText(const std::string& path) {
    std::string text;
    const HFILE file = _lopen(path.c_str(), OF_READ);
    if (file == HFILE_ERROR)
        return text;
    char buffer[4096];
    for (;;) {
        const UINT got = _lread(file, buffer, sizeof buffer);
        // The error value cast to UINT is a huge number, which append must not get as a length.
        if (got == 0 || got == static_cast<UINT>(HFILE_ERROR))
            break;
        text.append(buffer, got);
    }
    _lclose(file);
    return text;
}

std::vector<IniSection> ReadIni(const std::string& path) {
    return ParseIni(ReadText(path));
}

// The last section of that name, or null.
const IniSection* FindSection(const std::vector<IniSection>& ini, LPCSTR section) {
    const IniSection* found = nullptr;
    for (const IniSection& s : ini)
        if (Same(s.name, section))
            found = &s;
    return found;
}

// The value of the key's last entry in the section, or defaultValue.
std::string LookUp(const IniSection* found, LPCSTR key, LPCSTR defaultValue) {
    std::string value = defaultValue ? defaultValue : "";
    if (found)
        for (const auto& [k, v] : found->entries)
            if (Same(k, key))
                value = v;
    return value;
}

bool WriteIni(const std::string& path, const std::vector<IniSection>& sections) {
    std::string text;
    for (const IniSection& s : sections) {
        text += '[' + s.name + "]\r\n";
        for (const auto& [k, v] : s.entries)
            text += k + '=' + v + "\r\n";
        text += "\r\n";
    }
    return ReplaceFileWhole(path.c_str(), text.data(), text.size()) == TRUE;
}

// Copies a list of NUL-terminated names ending in a second NUL, truncated to fit.
DWORD CopyList(const std::vector<std::string>& names, LPSTR buffer, DWORD size) {
    if (!buffer || size < 2) {
        if (buffer && size)
            buffer[0] = '\0';
        return 0;
    }
    DWORD pos = 0;
    for (const std::string& n : names) {
        if (pos + n.size() + 2 > size)
            break;
        std::memcpy(buffer + pos, n.c_str(), n.size() + 1);
        pos += static_cast<DWORD>(n.size() + 1);
    }
    buffer[pos] = '\0';
    if (pos == 0 && size > 1)
        buffer[1] = '\0';
    return pos;
}

} // namespace

DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                               DWORD size, LPCSTR fileName) {
    std::vector<IniSection> ini = ReadIni(ProfilePath(fileName));
    if (!section) {
        std::vector<std::string> names;
        for (const IniSection& s : ini)
            names.push_back(s.name);
        return CopyList(names, buffer, size);
    }
    const IniSection* found = FindSection(ini, section);
    if (!key) {
        std::vector<std::string> names;
        if (found)
            for (const auto& e : found->entries)
                names.push_back(e.first);
        return CopyList(names, buffer, size);
    }
    const std::string value = LookUp(found, key, defaultValue);
    if (!buffer || size == 0)
        return 0;
    // One byte is kept for the NUL: "hello" with size 4 copies "hel" and returns 3.
    DWORD n = static_cast<DWORD>(std::min<size_t>(value.size(), size - 1));
    std::memcpy(buffer, value.data(), n);
    buffer[n] = '\0';
    return n;
}

UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR fileName) {
    char buf[64];
    // The empty default makes a missing key and an empty value both give length 0, and so
    // defaultValue. Text that doesn't start with a number gives 0 instead, and "-1" comes back as
    // 4294967295.
    DWORD n = GetPrivateProfileStringA(section, key, "", buf, sizeof buf, fileName);
    if (n == 0)
        return static_cast<UINT>(defaultValue);
    return static_cast<UINT>(std::strtol(buf, nullptr, 10));
}

BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
    if (!section)
        return FALSE;
    std::string path = ProfilePath(fileName);
    std::vector<IniSection> ini = ReadIni(path);
    auto sec = std::find_if(ini.begin(), ini.end(),
                            [&](const IniSection& s) { return Same(s.name, section); });
    // A null key removes the whole section.
    if (!key) {
        if (sec != ini.end())
            ini.erase(sec);
        return WriteIni(path, ini) ? TRUE : FALSE;
    }
    if (sec == ini.end()) {
        // Deleting a key from a section that isn't there succeeds without touching the file.
        if (!value)
            return TRUE;
        ini.push_back({section, {}});
        // push_back may move the vector's storage, so the iterator is taken anew.
        sec = ini.end() - 1;
    }
    auto entry = std::find_if(sec->entries.begin(), sec->entries.end(),
                              [&](const auto& e) { return Same(e.first, key); });
    // A null value deletes the entry, whereas an empty string keeps the key with nothing after
    // "=".
    if (!value) {
        if (entry != sec->entries.end())
            sec->entries.erase(entry);
    } else if (entry != sec->entries.end()) {
        entry->second = value;
    } else {
        sec->entries.emplace_back(key, value);
    }
    return WriteIni(path, ini) ? TRUE : FALSE;
}

std::string ProfileFileText(LPCSTR fileName) {
    return ReadText(ProfilePath(fileName));
}

std::string ProfileStringFromText(const std::string& text, LPCSTR section, LPCSTR key,
                                  LPCSTR defaultValue) {
    if (!section || !key)
        return defaultValue ? defaultValue : "";
    // The parsed sections are a temporary that lives to the end of this statement, long enough for
    // LookUp to copy the value out.
    return LookUp(FindSection(ParseIni(text), section), key, defaultValue);
}
