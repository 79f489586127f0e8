// The values a product or metallurgy record may hold, as its forms would take them: every reader
// of product records (product and raw-material files, specification files, workspaces) checks a
// record with these before it takes it, so that the models never compute with a value nobody
// could have typed. Text fields and codes are checked elsewhere.
#pragma once

#include "state/product_slots.h"

#include <string>

// The product form takes a weight fraction of 0.0001 to 1.01 (0.01 to 101 %); anything else in a
// row is an empty row, 0.
inline constexpr float FormFractionMinimum = 0.0001f;
inline constexpr float FormFractionMaximum = 1.01f;

struct ProductValueCheck {
    bool ok = true;
    int component = -1;  // the raw material (0-based) that holds the refused value; -1 none
    std::string message; // what is wrong, worded as the forms word it; empty when ok
};

// A weight fraction the product form keeps: 0 (an empty row) or within the form's range.
bool FractionAsFormTakesIt(float fraction);

// Who judges the first row's weight fraction when it is at most 0.0001 or not a number: the
// product selection, which refuses such a file with its own messages ("Total actives < 0.0001%",
// "No valid Product files were found!") or takes it as the no-dosage or no-rate file; or this
// check, for every other reader.
enum class FirstFraction { JudgedBySelection, Checked };

// The first raw material's weight fraction, as the product selection names it when it refuses a
// file for it (0.0001 or less, or not a number), named as the check names the other rows:
// "Raw material 1 (AMP): its weight fraction 1e-30 is not above 0.0001 (0.01 %)." or
// "Raw material 1 (AMP): its weight fraction is not a number."
std::string FirstFractionRefusal(const ProductRecord& record);

// The first refused value of a product or metallurgy: a weight fraction of a row outside the
// form's range, or a value the models read (header, the component models in use, the limit table)
// that is not a finite number. The record is taken after the fix-ups of a loaded file.
ProductValueCheck CheckProductValues(const ProductSlot& slot,
                                     FirstFraction first = FirstFraction::Checked);
// The record alone, for readers that rebuild the models from it (its rows in use are those the
// component count names, at most seven).
ProductValueCheck CheckProductRecordValues(const ProductRecord& record,
                                           FirstFraction first = FirstFraction::Checked);
// One raw material: every value its models read is a finite number. component numbers the
// message (0-based); -1 words it for a raw-material file of its own.
ProductValueCheck CheckRawMaterialValues(const ComponentRecord& raw, int component);
// A limit table: every minimum and maximum is a finite number.
ProductValueCheck CheckLimitValues(const ProductLimits& limits);
