// Listing the product and metallurgy files of the INHIB folder for the selection dialogs.
#include "products/product_selection.h"

#include "products/product_file.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

int CompareNoCase(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool HasExtension(const std::string& name, const char* extension) {
    const std::size_t n = std::strlen(extension);
    return name.size() > n && CompareNoCase(name.substr(name.size() - n), extension) == 0;
}

std::string FieldText(const char* field, std::size_t size) {
    return std::string(field, strnlen(field, size));
}

} // namespace

bool CompareFileEntries(const FileListEntry& a, const FileListEntry& b) {
    const int byText = CompareNoCase(a.text, b.text);
    if (byText != 0)
        return byText < 0;
    return CompareNoCase(a.fileName, b.fileName) < 0;
}

std::vector<FileListEntry> ListSelectionFiles(const std::string& folder, int mode) {
    std::vector<FileListEntry> entries;
    const char* extension = mode == SelectMetals ? ".MET" : ".PRD";
    std::error_code error;
    std::vector<std::string> names;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.' || !HasExtension(name, extension))
            continue;
        std::error_code kindError;
        if (!it->is_regular_file(kindError) || kindError)
            continue;
        names.push_back(name);
    }
    for (const std::string& name : names) {
        if (entries.size() >= kMaxListedFiles)
            break;
        if (name.size() > 79)
            continue; // does not fit the file-name field
        ProductRecord record{};
        const std::string path = folder + "/" + name;
        if (!ReadProductListEntry(path.c_str(), record).Ok())
            continue;
        std::string text = FieldText(record.name, sizeof record.name).substr(0, 19);
        text.resize(25, ' ');
        text += '\t';
        text += FieldText(record.description, sizeof record.description).substr(0, 20);
        if (text.size() > 51)
            text.resize(51);
        entries.push_back({text, name});
    }
    if (entries.size() > 2)
        std::sort(entries.begin(), entries.end(), CompareFileEntries);
    return entries;
}
