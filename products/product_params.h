// The product parameter forms: the full form edits the minimum, maximum and enabled flag of limit
// slots 0..20 of the working product's limit table, the short form the minimum and maximum of
// slots 0..8. Both can open a product and rebuild the table from its raw materials. No command
// opens them.
#pragma once

#include "engine/product_record.h"
#include "platform/win.h"

#include <string>

INT_PTR OpenProductParams(HWND owner);
INT_PTR OpenProductParamsShort(HWND owner);
INT_PTR CALLBACK ProductParamsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ProductParamsShortDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Rows 0..20 (0..8 for the short form) between the form and the working product's table. Reading
// refuses text that is no number with a WARNING naming the row and then stores nothing (false);
// an empty control stores -99.
bool ReadProductParams(HWND dialog);
bool ReadProductParamsShort(HWND dialog);
void FillProductParams(HWND dialog);
void FillProductParamsShort(HWND dialog);
// The check marks of all 21 boxes from the enabled flags (row is not read); RefreshParamOption
// does it once for a row of 0 or more, 21 times for a negative row.
void SetParamOptionBoxes(HWND dialog, int row);
void RefreshParamOption(HWND dialog, int row);

// A limit as the form shows it: -99 as "-99.0", any other value in the fewest digits that read
// back to the same float.
std::string ParamValueText(float value);

// Fills a table with its starting values: all four float arrays -99, every enabled flag 0, the
// codes of slots 0..22 (slot 8 holding 47); slots 23..29 keep their codes.
void InitLimitList(ProductLimits& limits);
