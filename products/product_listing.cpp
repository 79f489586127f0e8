// Listing the product and metallurgy files of the INHIB folder for the selection dialogs.
#include "products/product_listing.h"

#include "products/product_file.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

// The name must be longer than the extension, so ".PRD" alone is refused while "a.prd" passes (5 >
// 4, tail ".prd"). The same test keeps the start position given to substr from wrapping below
// zero.
bool HasExtension(const std::string& name, const char* extension) {
    const std::size_t n = std::strlen(extension);
    return name.size() > n && CompareTextNoCase(name.substr(name.size() - n), extension) == 0;
}

} // namespace

int CompareTextNoCase(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // The cast comes first because std::tolower is undefined for negative values other than
        // EOF, which a plain char above 127 can be.
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // Reached when the shared length matches: the shorter text sorts first, so "AB" comes before
    // "abc".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool CompareFileEntries(const FileListEntry& a, const FileListEntry& b) {
    const int byText = CompareTextNoCase(a.text, b.text);
    if (byText != 0)
        return byText < 0;
    return CompareTextNoCase(a.fileName, b.fileName) < 0;
}

std::vector<FileListEntry> ListSelectionFiles(const std::string& folder, int mode,
                                              std::string* lastFileNameField) {
    std::vector<FileListEntry> entries;
    if (lastFileNameField != nullptr)
        lastFileNameField->clear();
    const char* extension = mode == SelectMetals ? ".MET" : ".PRD";
    std::error_code error;
    std::vector<std::string> names;
    // With the error_code overloads, a missing folder or a failed step ends the loop instead of
    // throwing; names gathered before a failed step are kept.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.' || !HasExtension(name, extension))
            continue;
        // A separate error code: a failure on one entry skips that entry only, while a failure in
        // the shared code would end the whole loop.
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
        const ProductFileResult judged = JudgeProductListFile(path.c_str(), record);
        if (judged.status == ProductFileStatus::Dropped ||
            judged.status == ProductFileStatus::CannotOpen)
            continue;
        // A damaged file's texts are whatever bytes lie where a record's would: it is shown by
        // its file name instead, so that it is not a row of random characters.
        const bool damaged = !judged.Ok();
        // Overwritten by each sound record in folder order, before sorting, so this need not
        // belong to the last row shown.
        if (!damaged && lastFileNameField != nullptr)
            *lastFileNameField = FieldText(record.fileName);
        // Both cuts stay below 25, so the padding leaves at least one blank and the tab is always
        // at index 25. A full line is 25 + 1 + 20 = 46 characters.
        std::string text = damaged ? name.substr(0, 24) : FieldText(record.name).substr(0, 19);
        text.resize(25, ' ');
        text += '\t';
        text +=
            damaged ? std::string(kDamagedFileMark) : FieldText(record.description).substr(0, 20);
        if (text.size() > 51)
            text.resize(51);
        entries.push_back({text, name, damaged});
    }
    if (entries.size() > 2)
        std::sort(entries.begin(), entries.end(), CompareFileEntries);
    return entries;
}
