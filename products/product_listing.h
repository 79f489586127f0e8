// The product and metallurgy choice lists: the entries of the INHIB folder that the selection
// dialogs "SELECT PRODUCT" and "SELECT METALLURGY" show.
#pragma once

#include "engine/product_record.h"

#include <cstddef>
#include <string>
#include <vector>

// One list line: the record's name padded to 25 characters, a tab and the description (at most
// 51 characters in all), and the file name it was read from (at most 79 characters).
struct FileListEntry {
    std::string text;
    std::string fileName;
    bool damaged = false; // listed by its file name; choosing it is refused
};

// The description column of a damaged file's line.
inline constexpr const char* kDamagedFileMark = "** DAMAGED FILE **";

// The listing stops after this many entries.
inline constexpr std::size_t kMaxListedFiles = 219;

// SelectionMode values.
inline constexpr int SelectProducts = 1;
inline constexpr int SelectMetals = 2;

// Compares two texts without regard to case (ASCII): negative, 0 or positive.
int CompareTextNoCase(const std::string& a, const std::string& b);

// The sort order of the list: texts without regard to case, then file names the same way.
bool CompareFileEntries(const FileListEntry& a, const FileListEntry& b);

// Lists the *.PRD (mode 1) or *.MET (mode 2) files of the folder. Files are only read: nothing
// is created and no attribute changes. A file that cannot be read, that does not belong in the
// list (JudgeProductListFile) or whose name does not fit the file-name field is skipped; a damaged
// file is listed by its file name with kDamagedFileMark in place of the description; a missing or
// empty folder gives no entries. More than two entries are sorted with CompareFileEntries.
// lastFileNameField, when given, receives the file-name field of the last sound record read
// (empty when none was).
std::vector<FileListEntry> ListSelectionFiles(const std::string& folder, int mode,
                                              std::string* lastFileNameField = nullptr);
