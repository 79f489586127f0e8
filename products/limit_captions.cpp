// The caption table of the limit check's rows, by model variable code.
#include "products/limit_captions.h"

#include "engine/minerals.h"

#include <cstring>

namespace {

struct CaptionRow {
    int code;
    const char* caption;
};

// A mineral's codes are the ResultVector slots of its saturation level and momentary excess.
// Codes 8 and 9 carry the captions of 29 and 27: the product loader turns the model-term codes 8
// and 9 into 29 and 27. "\x19" ends the momentary-excess captions.
constexpr CaptionRow kCaptions[] = {
    {SaturationSlotOf(Mineral::Calcite), "Calcite x Sat."},
    {SaturationSlotOf(Mineral::Aragonite), "Aragonite x Sat."},
    {SaturationSlotOf(Mineral::Silica), "Silica x Sat."},
    {SaturationSlotOf(Mineral::TricalciumPhosphate), "Calcium PO4 x Sat."},
    {SaturationSlotOf(Mineral::Anhydrite), "Anhydrite x Sat."},
    {SaturationSlotOf(Mineral::Gypsum), "Gypsum x Sat."},
    {6, "Calcium"},
    {8, "Carbonate"},
    {9, "Bicarbonate"},
    {10, "Langelier Index"},
    {11, "Ryznar Index"},
    {SaturationSlotOf(Mineral::Brucite), "Brucite x Sat."},
    {18, "Larson-Skold Index"},
    {ExcessSlotOf(Mineral::Silica), "Silica \x19"},
    {SaturationSlotOf(Mineral::Fluorite), "Fluorite x Sat."},
    {ExcessSlotOf(Mineral::Calcite), "Calcite \x19"},
    {ExcessSlotOf(Mineral::Aragonite), "Aragonite \x19"},
    {ExcessSlotOf(Mineral::Anhydrite), "Anhydrite \x19"},
    {ExcessSlotOf(Mineral::Gypsum), "Gypsum \x19"},
    {ExcessSlotOf(Mineral::TricalciumPhosphate), "Ca_3(PO_4)_2 \x19"},
    {ExcessSlotOf(Mineral::Fluorite), "Fluorite \x19"},
    {27, "Bicarbonate"},
    {29, "Carbonate"},
    {31, "Puckorius Index"},
    {34, "Buffer Capacity"},
    {35, "T.D.S."},
    {SaturationSlotOf(Mineral::FerricHydroxide), "Ferric hydroxide x Sat."},
    {SaturationSlotOf(Mineral::Siderite), "Iron carbonate x Sat."},
    {SaturationSlotOf(Mineral::Strengite), "Iron phosphate x Sat."},
    {SaturationSlotOf(Mineral::Hydroxyapatite), "Hydroxyapatite x Sat."},
    {SaturationSlotOf(Mineral::MagnesiumSilicate), "Magnesium silicate x Sat."},
    {ExcessSlotOf(Mineral::FerricHydroxide), "Fe(OH)_3 \x19"},
    {ExcessSlotOf(Mineral::Siderite), "FeCO_3 \x19"},
    {ExcessSlotOf(Mineral::Strengite), "FePO_4*2H_2O \x19"},
    {ExcessSlotOf(Mineral::Hydroxyapatite), "Hydroxyapatite \x19"},
    {ExcessSlotOf(Mineral::MagnesiumSilicate), "Magnesium silicate \x19"},
    {ExcessSlotOf(Mineral::Brucite), "Brucite \x19"},
    {47, "C.C.P.P."},
    {48, "D.I.C."},
    {49, "Max Sol Pb"},
    {50, "Max Sol Cu"},
    {51, "Max Sol Zn"},
    {52, "Max Sol Pyro"},
    {53, "Max Sol Ortho"},
    {SaturationSlotOf(Mineral::ZincPhosphate), "Zn_3(PO_4)_2"},
    {SaturationSlotOf(Mineral::CalciumPyrophosphate), "Ca_2(P_2O_7)"},
    {60, "F.A.C."},
    {SaturationSlotOf(Mineral::ZincPyrophosphate), "Zinc pyrophosphate x Sat."},
    {ExcessSlotOf(Mineral::ZincPyrophosphate), "Zn_2(P_2O_7) \x19"},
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

// Counts by hand because the check has to run in a constant expression, where strlen cannot be
// relied on.
constexpr bool CaptionsFit() {
    for (const CaptionRow& row : kCaptions) {
        int n = 0;
        while (row.caption[n] != '\0')
            ++n;
        // A length equal to the field size is refused as well, since the ending zero needs a byte.
        // "Silica \x19" counts as 8, the escape being one byte, and so needs a field of at least
        // 9.
        if (n >= LimitCaptionBytes)
            return false;
    }
    return true;
}
static_assert(CaptionsFit(), "every caption must fit the row's caption field whole");

} // namespace

// Searches from the top, so the table needs no order by code; if a code stood there twice, the
// first row would win. An unknown code gives null, which callers must test before using the text.
const char* FindLimitCaption(int code) {
    for (const CaptionRow& row : kCaptions)
        if (row.code == code)
            return row.caption;
    return nullptr;
}

// Taking the array by reference keeps its size in the type, so sizeof below is the whole field and
// not the size of a pointer.
void GetLimitCaption(std::int16_t code, char (&caption)[LimitCaptionBytes]) {
    const char* text = FindLimitCaption(code);
    if (text == nullptr)
        text = "NOT LISTED";
    // The field is cleared first and at most all but its last byte is copied, so the text always
    // ends in a zero and nothing of a former, longer caption is left behind it.
    std::memset(caption, 0, sizeof caption);
    std::strncpy(caption, text, sizeof caption - 1);
}
