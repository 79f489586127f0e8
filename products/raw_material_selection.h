// The raw-material list that the product formulation editor fills a row from: the *.INH files of
// the INHIB folder, listed by name and second name; the chosen file is read into the current raw
// material.
#pragma once

#include "platform/win.h"
#include "products/product_listing.h"

#include <string>
#include <vector>

// The list position chosen last, preselected the next time the list opens.
extern int RawMaterialListIndex;

// Lists the raw-material files of the folder: entry text the name (at most 19 characters) padded
// to 25, a tab and the second name (at most 19). Files are only read; one that cannot be read or
// whose record is refused is skipped. More than two entries are sorted with CompareFileEntries.
std::vector<FileListEntry> ListRawMaterialFiles(const std::string& folder);

// Opens the list (template 32). Returns 1 when a raw material was read into CurrentRawMaterial,
// else 0.
int SelectRawMaterial(HWND owner);

INT_PTR CALLBACK SelectInhibDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
