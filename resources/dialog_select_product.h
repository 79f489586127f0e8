// Dialog templates 22 "SELECT PRODUCT" and 48 "SELECT METALLURGY": the file list with tab stops,
// OK and Cancel.
#pragma once

#include "platform/dialog_template.h"

inline constexpr int kDialogSelectProduct = 22;
inline constexpr int kDialogSelectMetal = 48;
inline constexpr int kSelectProductList = 1301;

const DialogTemplate& SelectProductTemplate();
const DialogTemplate& SelectMetalTemplate();
