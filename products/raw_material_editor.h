// The raw-material editor: opens a raw-material file of "\ZEPO\INHIB\", shows its names, file name
// and nine of its numbers, and writes the edited numbers back into the file it opened (never
// creating one). No command opens it.
#pragma once

#include "engine/product_record.h"
#include "platform/win.h"

#include <string>

// The fixed folder of the editor, under the drive root.
inline constexpr const char* RawMaterialFolder = "\\ZEPO\\INHIB\\";

INT_PTR EditRawMaterial(HWND owner);
INT_PTR CALLBACK EditRawMaterialDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The numbers between the form and CurrentRawMaterial; filling also shows the texts.
void ReadRawMaterialFields(HWND dialog);
void FillRawMaterialFields(HWND dialog);

// A file name the editor may write in its folder: not empty, within the field's width, without a
// directory separator, a drive, ".." or a control character.
bool RawMaterialNameAllowed(const std::string& name);

// The file the editor opened last (empty when none), as a program path.
const std::string& RawMaterialOpenedPath();
