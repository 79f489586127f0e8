// The 2D graph's value, title, caption and level tables.
#include "graphs/graph_2d_tables.h"

#include "engine/minerals.h"
#include "engine/product_record.h"
#include "engine/units.h"
#include "state/product_slots.h"
#include "state/scenario_records.h"
#include "ui/index_rules.h"

#include <cstdio>
#include <cstring>

namespace {

// The size GraphTitleAndCaption assumes for both of its output buffers: 79 characters and the
// terminating null. It receives no length, so a caller must provide at least this much for the
// title and for the caption.
constexpr int kTitleBytes = 80;

bool In(int kind, std::initializer_list<int> kinds) {
    for (int k : kinds)
        if (k == kind)
            return true;
    return false;
}

// Base titles of the result slots; null where the kind has none.
const char* SlotTitle(int kind) {
    // Mineral kinds, saturation and excess alike, get the bare mineral name here;
    // GraphTitleAndCaption adds the wording that tells the two apart. The rows below need only the
    // remaining titled kinds.
    if (const char* mineral = MineralGroupName(kind); mineral != nullptr)
        return mineral;
    struct Row {
        int kind;
        const char* title;
    };
    static const Row kRows[] = {
        {10, "Langelier Saturation Index"},
        {11, "Ryznar Stability Index"},
        {31, "Puckorius Equilibrium Index"},
        {18, "Larson-Skold Corrosivity Index"},
        {47, "C.C.P.P."},
        {48, "D.I.C."},
        {49, "Maximum Lead Solubility"},
        {50, "Maximum Copper Solubility"},
        {51, "Maximum Zinc Solubility"},
        {52, "Maximum Poly PO4 Solubility"},
        {53, "Maximum PO4 Solubility"},
    };
    for (const Row& row : kRows)
        if (kind == row.kind)
            return row.title;
    return nullptr;
}

const char* CorrosionUnit() {
    return UnitSettings.choices[UnitField::CorrosionRate] == 0 ? "mpy" : "mm/yr";
}

// A product's graph (88, 89): its name with the suffix and caption of its model class.
void ProductTitle(const ProductSlot& product, char* title, char* caption) {
    // Classes below 2 are plotted as a dosage in mg/L and class 2 as a corrosion rate in the
    // chosen unit. A class above 2 leaves the name without a suffix and the caption empty.
    const int model = ModelClassOf(product.record);
    const char* suffix = model < 2 ? " Dosage Profile" : model == 2 ? " Corrosion Profile" : "";
    std::snprintf(title, kTitleBytes, "%s%s", FieldText(product.record.name).c_str(), suffix);
    std::snprintf(caption, kTitleBytes, "%s",
                  model < 2    ? "mg/L"
                  : model == 2 ? CorrosionUnit()
                               : "");
}

} // namespace

const char* MineralGroupName(int kind) {
    struct Row {
        Mineral mineral;
        const char* name;
    };
    static constexpr Row kRows[] = {
        {Mineral::Calcite, "Calcite"},
        {Mineral::Aragonite, "Aragonite"},
        {Mineral::Silica, "Silica"},
        {Mineral::TricalciumPhosphate, "Calcium Phosphate"},
        {Mineral::Anhydrite, "Anhydrite"},
        {Mineral::Gypsum, "Gypsum"},
        {Mineral::Brucite, "Brucite"},
        {Mineral::Fluorite, "Fluorite"},
        {Mineral::FerricHydroxide, "Ferric Hydroxide"},
        {Mineral::Siderite, "Siderite"},
        {Mineral::Strengite, "Strengite"},
        {Mineral::Hydroxyapatite, "Hydroxyapatite"},
        {Mineral::MagnesiumSilicate, "Magnesium Silicate"},
        {Mineral::ZincPhosphate, "Zinc Phosphate"},
        {Mineral::CalciumPyrophosphate, "Calcium polyphosphate"},
        {Mineral::ZincPyrophosphate, "Zinc pyrophosphate"},
    };
    for (const Row& row : kRows) {
        // The slot numbers come from the mineral's own row, so this table holds names only and
        // follows a renumbering there. One name serves both of the mineral's slots.
        const MineralRow& m = MineralRowOf(row.mineral);
        if (kind == m.saturationSlot || kind == m.excessSlot)
            return row.name;
    }
    return nullptr;
}

const char* TemperatureAxisSuffix() {
    switch (UnitSettings.choices[UnitField::Temperature]) {
    case 0:
        // The literal is split because a hex escape takes in every hex digit after it: F and C
        // would be read as part of the escape. K is no hex digit and is split only to match.
        return " \xB0"
               "F";
    case 1:
        return " \xB0"
               "C";
    case 2:
        return " \xB0"
               "K";
    default:
        return "";
    }
}

void ProfileAxisTexts(int profileKind, char* title, char* subtitle, std::size_t bytes) {
    if (profileKind == 1) {
        std::snprintf(title, bytes, "Temperature%s", TemperatureAxisSuffix());
        // The width of 7 pads on the left, so 7.5 is written as three blanks and 7.50 after "at pH
        // ".
        std::snprintf(subtitle, bytes, "at pH %7.2f",
                      static_cast<double>(ProfileRanges.Ph.Evaluation));
    } else if (profileKind == 2) {
        std::snprintf(title, bytes, "pH");
        std::snprintf(subtitle, bytes, "at %7.1f%s",
                      static_cast<double>(ProfileRanges.Temperature.Evaluation),
                      TemperatureAxisSuffix());
    }
}

bool IsDrawableGraphKind(int kind) {
    // Kinds 67..87 and 92 are the gaps. The grouping, value and title functions all rely on this
    // test, so a new kind must be admitted here before any of them handles it.
    return (kind >= 0 && kind <= 66) || (kind >= 88 && kind <= 91) || kind == 93 || kind == 94;
}

LevelGroup GraphLevelGroup(int kind) {
    if (!IsDrawableGraphKind(kind))
        return LevelGroup::None;
    // The tests run in order and the later ones lean on the earlier: 64 is taken here and 65 by
    // Excess, which is what lets the open-ended comparisons further down stay short.
    if ((kind >= 0 && kind <= 5) || In(kind, {12, 20, 54, 58, 64}) || (kind >= 36 && kind <= 40))
        return LevelGroup::Saturation;
    if (kind == 10)
        return LevelGroup::Langelier;
    if (kind == 11 || kind == 31)
        return LevelGroup::RyznarPuckorius;
    if (kind == 18)
        return LevelGroup::LarsonSkold;
    if (kind == 19 || (kind >= 21 && kind <= 26) || (kind >= 41 && kind <= 47) ||
        In(kind, {55, 59, 65}))
        return LevelGroup::Excess;
    if (kind >= 48 && kind <= 53)
        return LevelGroup::Solubility;
    // Only 90, 91, 93 and 94 can arrive here, since undrawable kinds have already left. This must
    // stay ahead of the test for 61 and above, which would otherwise claim them as Status.
    if (kind >= 90)
        return LevelGroup::Feed;
    if (kind >= 61)
        return LevelGroup::Status; // 61..63, 66, 88, 89
    return LevelGroup::Plain;      // 6..9, 13..17, 27..30, 32..35, 56, 57, 60
}

double GraphPointValue(const ProfileTableRecord& table, int kind, int point) {
    // Both checks come before any indexing: the point selects a table row, and the kind, when it
    // reaches the default case, selects a result slot.
    if (point < 0 || point >= ProfilePoints || !IsDrawableGraphKind(kind))
        return 0.0;
    switch (kind) {
    case 49:
        // Scaled by 1000 to match the "ug/L Pb" caption and the limits of 15 and 50 in
        // GraphValueLevel: a stored 0.02 is plotted as 20 and graded level 4.
        return static_cast<float>(1000.0f * table.results[point][49]);
    case 88:
        // The lower number of each pair is slot two: 88 and 93 read slot two, 89 and 94 slot one.
        // GraphTitleAndCaption pairs them the same way, and the two must agree.
        return table.productTwoDose[point];
    case 89:
        return table.productOneDose[point];
    case 90:
        return table.acidFeed[point];
    case 91:
        return table.alkaliFeed[point];
    case 93:
        return table.metalTwoRate[point];
    case 94:
        return table.metalOneRate[point];
    default:
        return GraphSlotValue(ResultSite::Graph, table.results[point], kind);
    }
}

void GraphTitleAndCaption(int kind, char* title, char* caption) {
    // Cleared first, so that an undrawable kind, or a group that sets no caption, leaves empty
    // texts instead of the caller's old ones.
    title[0] = caption[0] = '\0';
    switch (kind) {
    case 90:
        std::snprintf(title, kTitleBytes, "%s Dosage Profile",
                      AcidFeedName(UnitSettings.acidChoice));
        std::snprintf(caption, kTitleBytes, "mg/L");
        return;
    case 91:
        std::snprintf(title, kTitleBytes, "%s Dosage Profile",
                      AlkaliFeedName(UnitSettings.alkaliChoice));
        std::snprintf(caption, kTitleBytes, "mg/L");
        return;
    case 89:
        ProductTitle(ProductOne, title, caption);
        return;
    case 88:
        ProductTitle(ProductTwo, title, caption);
        return;
    case 94:
    case 93: {
        const MetalSlot& metal = kind == 94 ? MetalOne : MetalTwo;
        std::snprintf(title, kTitleBytes, "%s Corrosion Profile",
                      FieldText(metal.record.name).c_str());
        std::snprintf(caption, kTitleBytes, "%s", CorrosionUnit());
        return;
    }
    default:
        break;
    }
    if (!IsDrawableGraphKind(kind))
        return;
    const char* base = SlotTitle(kind);
    // A slot without a title of its own is titled with the working product's name.
    std::snprintf(title, kTitleBytes, "%s",
                  base != nullptr ? base : FieldText(WorkingProduct.record.name).c_str());
    // Writes over the terminating null within the space left. The title never exceeds 79
    // characters, so at least one byte remains, and a suffix that does not fit is cut off.
    const auto append = [&](const char* suffix) {
        const std::size_t n = std::strlen(title);
        std::snprintf(title + n, kTitleBytes - n, "%s", suffix);
    };
    switch (GraphLevelGroup(kind)) {
    case LevelGroup::Saturation:
        // The length is measured before anything is appended. "Calcite" (7) becomes "Calcite
        // Saturation Level", while "Calcium Phosphate" (17) gets the shorter "Calcium Phosphate
        // Saturation".
        append(std::strlen(title) < 12 ? " Saturation Level" : " Saturation");
        std::snprintf(caption, kTitleBytes, "Saturation Level");
        break;
    case LevelGroup::Langelier:
        std::snprintf(caption, kTitleBytes, "LSI");
        break;
    case LevelGroup::RyznarPuckorius:
        std::snprintf(caption, kTitleBytes, kind == 11 ? "RSI" : "PSI");
        break;
    case LevelGroup::LarsonSkold:
        std::snprintf(caption, kTitleBytes, "Larson-Skold");
        break;
    case LevelGroup::Excess:
        if (kind != 47)
            append(" Momentary Excess");
        std::snprintf(caption, kTitleBytes, "mg/L above Equil.");
        break;
    case LevelGroup::Solubility: {
        // Indexed by kind - 48, so the order must follow kinds 48..53: kind 50 takes entry 2,
        // "mg/L Cu". Widening the Solubility group means adding entries here.
        static const char* const kCaptions[] = {"mg/L",    "ug/L Pb",  "mg/L Cu",
                                                "mg/L Zn", "mg/L PO4", "mg/L PO4"};
        std::snprintf(caption, kTitleBytes, "%s", kCaptions[kind - 48]);
        break;
    }
    default:
        break;
    }
}

int GraphValueLevel(int kind, double v) {
    // Where a group has a scale, a NaN fails every comparison and ends at level 5. Limits tested
    // with < or > put a value equal to the limit in the higher level; Excess uses <=, which keeps
    // it in the lower.
    switch (GraphLevelGroup(kind)) {
    case LevelGroup::Saturation:
        // Kind 2 has much narrower bands: 1.1 is level 3 here but level 2 on the general scale
        // below. The float limit matters too: 1.15 held as a float equals 1.15f and gives level 4,
        // though it lies just under the double 1.15.
        if (kind == 2)
            return v < 0.95 ? 1 : v < 1.05 ? 2 : v < 1.15f ? 3 : v < 1.25 ? 4 : 5;
        return v < 1.0 ? 1 : v < 1.2f ? 2 : v < 2.0 ? 3 : v < 5.0 ? 4 : 5;
    case LevelGroup::Langelier:
        return v < 0 ? 1 : v < 0.2f ? 2 : v < 0.8f ? 3 : v < 1.2f ? 4 : 5;
    case LevelGroup::RyznarPuckorius:
        // This scale runs downward, the level rising as the value falls: 6.5 is level 2 and 4 or
        // less is level 5.
        return v > 7 ? 1 : v > 6 ? 2 : v > 5 ? 3 : v > 4 ? 4 : 5;
    case LevelGroup::LarsonSkold:
        return v < 0.2f ? 1 : v < 0.4f ? 2 : v < 0.6f ? 3 : v < 0.8f ? 4 : 5;
    case LevelGroup::Excess:
        // Kind 19 has far wider bands: an excess of 15 is level 3 here and level 5 for the other
        // kinds.
        if (kind == 19)
            return v <= 0 ? 1 : v <= 10 ? 2 : v <= 20 ? 3 : v <= 40 ? 4 : 5;
        return v <= 0 ? 1 : v <= 0.2f ? 2 : v <= 0.8f ? 3 : v <= 2.0 ? 4 : 5;
    case LevelGroup::Solubility:
        // Takes the value already scaled by GraphPointValue. Levels 2 and 3 are not used, so the
        // grade jumps from 1 to 4 at 15.
        if (kind == 49)
            return v < 15 ? 1 : v < 50 ? 4 : 5;
        // Copper: one rule for every graph of it.
        if (kind == 50)
            return v < 1.3 ? 1 : v < 4.2 ? 4 : 5;
        // Kinds 48 and 51..53 have no limits and stay at level 1 whatever their value.
        return 1;
    default:
        // Status kinds also end here with level 1; their real grade comes from StatusLevel, so
        // check the group before choosing which function to call.
        return 1;
    }
}

int StatusLevel(int status) {
    // The levels do not follow the order of the codes: status 2 grades highest, above status 3.
    // Level 2 is never returned.
    switch (status) {
    case 0:
        return 1;
    case 1:
        return 3;
    case 2:
        return 5;
    case 3:
        return 4;
    default:
        return 0;
    }
}
