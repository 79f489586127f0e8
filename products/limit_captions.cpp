// The caption table of the limit check's rows, by model variable code.
#include "products/limit_captions.h"

#include <cstring>

namespace {

struct CaptionRow {
    int code;
    const char* caption;
};

// Codes 8 and 9 carry the captions of 29 and 27: the product loader turns the model-term codes 8
// and 9 into 29 and 27. "\x19" ends the momentary-excess captions.
constexpr CaptionRow kCaptions[] = {
    {0, "Calcite x Sat."},
    {1, "Aragonite x Sat."},
    {2, "Silica x Sat."},
    {3, "Calcium PO4 x Sat."},
    {4, "Anhydrite x Sat."},
    {5, "Gypsum x Sat."},
    {6, "Calcium"},
    {8, "Carbonate"},
    {9, "Bicarbonate"},
    {10, "Langelier Index"},
    {11, "Ryznar Index"},
    {12, "Brucite x Sat."},
    {18, "Larson-Skold Index"},
    {19, "Silica \x19"},
    {20, "Fluorite x Sat."},
    {21, "Calcite \x19"},
    {22, "Aragonite \x19"},
    {23, "Anhydrite \x19"},
    {24, "Gypsum \x19"},
    {25, "Ca_3(PO_4)_2 \x19"},
    {26, "Fluorite \x19"},
    {27, "Bicarbonate"},
    {29, "Carbonate"},
    {31, "Puckorius Index"},
    {34, "Buffer Capacity"},
    {35, "T.D.S."},
    {36, "Ferric hydroxide x Sat."},
    {37, "Iron carbonate x Sat."},
    {38, "Iron phosphate x Sat."},
    {39, "Hydroxyapatite x Sat."},
    {40, "Magnesium silicate x Sat."},
    {41, "Fe(OH)_3 \x19"},
    {42, "FeCO_3 \x19"},
    {43, "FePO_4*2H_2O \x19"},
    {44, "Hydroxyapatite \x19"},
    {45, "Magnesium silicate \x19"},
    {46, "Brucite \x19"},
    {47, "C.C.P.P."},
    {48, "D.I.C."},
    {49, "Max Sol Pb"},
    {50, "Max Sol Cu"},
    {51, "Max Sol Zn"},
    {52, "Max Sol Pyro"},
    {53, "Max Sol Ortho"},
    {54, "Zn_3(PO_4)_2"},
    {58, "Ca_2(P_2O_7)"},
    {60, "F.A.C."},
    {64, "Zinc pyrophosphate x Sat."},
    {65, "Zn_2(P_2O_7) \x19"},
    {100, "pH"},
    {102, "Chloride"},
    {103, "Sulfate"},
    {104, "Silica"},
    {105, "Phosphate"},
    {108, "Magnesium"},
    {111, "Iron"},
    {115, "Temperature"},
    {116, "Input Pyro"},
    {134, "Input Zn"},
    {135, "Manganese"},
    {138, "Input Cu"},
    {139, "Input Pb"},
    {200, "Time"},
    {301, "Gen Cor Rate"},
    {302, "Local Cor Rate"},
    {401, "Inhibitor Dosage"},
};

constexpr bool CaptionsFit() {
    for (const CaptionRow& row : kCaptions) {
        int n = 0;
        while (row.caption[n] != '\0')
            ++n;
        if (n >= LimitCaptionBytes)
            return false;
    }
    return true;
}
static_assert(CaptionsFit(), "every caption must fit the row's caption field whole");

} // namespace

const char* FindLimitCaption(int code) {
    for (const CaptionRow& row : kCaptions)
        if (row.code == code)
            return row.caption;
    return nullptr;
}

void GetLimitCaption(std::int16_t code, char (&caption)[LimitCaptionBytes]) {
    const char* text = FindLimitCaption(code);
    if (text == nullptr)
        text = "NOT LISTED";
    std::memset(caption, 0, sizeof caption);
    std::strncpy(caption, text, sizeof caption - 1);
}
