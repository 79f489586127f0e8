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
};

// The listing stops after this many entries.
inline constexpr std::size_t kMaxListedFiles = 219;

// SelectionMode values.
inline constexpr int SelectProducts = 1;
inline constexpr int SelectMetals = 2;

// The sort order of the list: texts without regard to case, then file names the same way.
bool CompareFileEntries(const FileListEntry& a, const FileListEntry& b);

// Lists the *.PRD (mode 1) or *.MET (mode 2) files of the folder. Files are only read: nothing
// is created and no attribute changes. A file that cannot be read, whose record is refused or
// whose name does not fit the file-name field is skipped; a missing or empty folder gives no
// entries. More than two entries are sorted with CompareFileEntries.
std::vector<FileListEntry> ListSelectionFiles(const std::string& folder, int mode);

#include "platform/win.h"

#include <cstdint>

// The choice in progress: 1 products, 2 metallurgies.
extern int SelectionMode;
// Set to 1 by a caller around ChooseProduct / ChooseMetal: the slot that receives the choice.
extern std::int16_t ProductOneTarget, ProductTwoTarget, MetalOneTarget, MetalTwoTarget;
// 1 when the last choice committed into that slot.
extern int ProductOneChanged, ProductTwoChanged, MetalOneChanged, MetalTwoChanged;
// Results of the last choices; the list position chosen last.
extern int ProductSelected;
extern int MetalSelected;
extern int ProductListIndex;

// True for the no-dosage and no-rate pseudo-files (by file name, name or description).
bool IsPseudoProduct(const ProductRecord& record, const char* fileName);

// Opens "SELECT PRODUCT" over the INHIB folder of the data directory; a product taken goes into
// the target slot, switches dosage output on (off for the no-dosage file) and repaints the open
// result pages. Returns ProductSelected.
int ChooseProduct(HWND owner);
// The same for "SELECT METALLURGY" and corrosion-rate output. Returns MetalSelected.
int ChooseMetal(HWND owner);

INT_PTR CALLBACK SelectProdDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
