// The product parameter forms: the full form (21 limit rows with an enabled box each; template
// 4288, or 4289 on a desktop up to 800 pixels wide) and the short form (9 rows, no boxes; 4285, or
// 4286).
#pragma once

#include "platform/dialog_template.h"

inline constexpr int kDialogParams = 4288;
inline constexpr int kDialogParamsNarrow = 4289;
inline constexpr int kDialogParamsShort = 4285;
inline constexpr int kDialogParamsShortNarrow = 4286;

inline constexpr int kParamRows = 21;
inline constexpr int kParamShortRows = 9;

// The controls of row r (= limit slot r): minimum, maximum, enabled box, and the caption of the
// slot's parameter.
struct ParamRowIds {
    int minimum;
    int maximum;
    int box;
};
inline constexpr ParamRowIds kParamRowIds[kParamRows] = {
    {1870, 1851, 4335}, // 0
    {1871, 1865, 4336}, // 1
    {1872, 1866, 4337}, // 2
    {1873, 1867, 4338}, // 3
    {1874, 1868, 4432}, // 4
    {1875, 1869, 4434}, // 5
    {4295, 4292, 4343}, // 6
    {4296, 4293, 4344}, // 7
    {4297, 4294, 4433}, // 8
    {4309, 4321, 4345}, // 9
    {4298, 4310, 4346}, // 10
    {4299, 4311, 4431}, // 11
    {4300, 4312, 4326}, // 12
    {4301, 4313, 4327}, // 13
    {4302, 4314, 4328}, // 14
    {4303, 4315, 4435}, // 15
    {4304, 4316, 4330}, // 16
    {4305, 4317, 4436}, // 17
    {4306, 4318, 4437}, // 18
    {4307, 4319, 4333}, // 19
    {4308, 4320, 4438}, // 20
};
constexpr int ParamRowCaption(int row) {
    return 4500 + row;
}

inline constexpr int kParamName = 1700;
inline constexpr int kParamDescription = 1701;
inline constexpr int kParamFileName = 1702;
inline constexpr int kParamOpen = 1720;
inline constexpr int kParamDelete = 1900;
inline constexpr int kParamRebuild = 4242;

// The template of a number above; null for any other number.
const DialogTemplate* ProductParamsTemplate(int number);
