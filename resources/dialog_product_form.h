// The product formulation editor: templates 328, 29 and 329 (one form for screens up to 800,
// up to 1000 and more pixels high) and the password prompt, template 39.
#pragma once

#include "platform/dialog_template.h"

inline constexpr int kDialogProductFormSmall = 328;
inline constexpr int kDialogProductForm = 29;
inline constexpr int kDialogProductFormLarge = 329;
inline constexpr int kDialogProductPassword = 39;

inline constexpr int kFormName = 1700;
inline constexpr int kFormDescription = 1701;
inline constexpr int kFormFileName = 1702;
// Row r (1..7): the raw material's name and its percentage.
constexpr int FormRowName(int row) {
    return 1703 + 2 * (row - 1);
}
constexpr int FormRowPercent(int row) {
    return 1704 + 2 * (row - 1);
}
// Row r's raw-material button.
constexpr int FormRowChoose(int row) {
    return 1720 + row;
}
inline constexpr int kFormActive = 1717;
inline constexpr int kFormWater = 1718;
inline constexpr int kFormOpen = 1720;
inline constexpr int kFormCalc = 1728;
inline constexpr int kFormPassword = 1892;
inline constexpr int kFormDelete = 1900;
inline constexpr int kFormEncrypt = 4450;
inline constexpr int kFormHelp = 903;

// The template of a number above; null for any other number.
const DialogTemplate* ProductFormTemplate(int number);
