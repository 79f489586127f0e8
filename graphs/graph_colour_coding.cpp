// IsTreatedGraph, GetGridRange and GetColorBands.
#include "graphs/graph_colour_coding.h"

#include "engine/start_values.h"
#include "state/graph_settings.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/selection_records.h"
#include "ui/index_rules.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

std::int16_t TreatedGraph = 0;
std::int16_t ReverseAxis1 = 1;
std::int16_t ReverseAxis2 = 1;

const StartValues kStartValues(RecordGroup::Program, TreatedGraph, ReverseAxis1, ReverseAxis2);

namespace {

// A kind group of IsTreatedGraph: the raw-material treated quantities and the limit codes that
// treat every kind of the group.
struct TreatedGroup {
    std::initializer_list<int> kinds;
    std::initializer_list<int> components;
    std::initializer_list<int> limits;
};

// The calcium phosphate group limits on anhydrite (4) and the magnesium silicate group on
// ferric hydroxide excess (41): the sets are kept as the program has always had them.
const TreatedGroup kTreatedGroups[] = {
    {{0, 1, 10, 11, 21, 22, 31}, {0, 1}, {}}, // calcite: limit test below
    {{2, 19}, {2}, {2, 19}},
    {{3, 25, 39, 44}, {3, 39}, {3, 4, 25, 39}},
    {{4, 5, 23, 24}, {4, 5}, {4, 5, 23, 24}},
    {{12, 46}, {12}, {12, 46}},
    {{20, 26}, {20}, {20, 26}},
    {{36, 41}, {36}, {36, 41}},
    {{37, 42}, {37}, {37, 42}},
    {{38, 43}, {38}, {38, 43}},
    {{40, 45}, {40}, {40, 41}},
    {{78, 79}, {78}, {78, 79}},
};

// Limit codes that treat the calcite group on any row, enabled or not.
constexpr std::initializer_list<int> kCalciteAnyRow = {0, 1, 10, 11, 12, 21, 22};

bool Holds(std::initializer_list<int> set, int value) {
    return std::find(set.begin(), set.end(), value) != set.end();
}

int ComponentCount(const ProductSlot& product) {
    return std::clamp<int>(product.record.componentCount, 0, RecordComponents);
}

// The larger count of the selected products: the component scan's range.
int ScanCount(bool one, bool two) {
    int n = 0;
    if (one)
        n = ComponentCount(ProductOne);
    if (two)
        n = std::max(n, ComponentCount(ProductTwo));
    return n;
}

bool ComponentTreats(const TreatedGroup& group, bool one, bool two) {
    const int n = ScanCount(one, two);
    for (int i = 0; i < n; ++i) {
        if (one && i < ComponentCount(ProductOne) &&
            Holds(group.components, ProductOne.record.components[i].targetCode))
            return true;
        if (two && i < ComponentCount(ProductTwo) &&
            Holds(group.components, ProductTwo.record.components[i].targetCode))
            return true;
    }
    return false;
}

bool LimitsTreat(const ProductLimits& limits, const TreatedGroup& group, int kind, bool calcite) {
    for (int row = 0; row < LimitSlotCount; ++row) {
        const int code = limits.code[row];
        const bool enabled = limits.enabled[row] != 0;
        if (calcite) {
            if (Holds(kCalciteAnyRow, code) || (enabled && code == kind))
                return true;
        } else if (enabled && Holds(group.limits, code)) {
            return true;
        }
    }
    return false;
}

// The Larson-Skold index and the corrosion rates: treated by a raw material of model kind 1 or
// class code 3 among the first (working product's count) components.
bool CorrosionTreats(bool one, bool two) {
    const int n = std::clamp<int>(WorkingProduct.record.componentCount, 0, RecordComponents);
    for (int i = 0; i < n; ++i) {
        for (const ProductSlot* product :
             {one ? &ProductOne : nullptr, two ? &ProductTwo : nullptr}) {
            if (product == nullptr)
                continue;
            // The class code is the short after the treated-quantity code: the model kind.
            const int kind = product->record.components[i].modelKind;
            if (kind == 1 || kind == 3)
                return true;
        }
    }
    return false;
}

} // namespace

std::int16_t IsTreatedGraph(std::int16_t kind) {
    TreatedGraph = 0;
    const bool one = SlotFlags.productOne != 0;
    const bool two = SlotFlags.productTwo != 0;
    if (!one && !two) {
        AnyProductSelected = 0;
        return 0;
    }
    AnyProductSelected = 1;
    if (kind == 18 || kind == 301 || kind == 302)
        return CorrosionTreats(one, two) ? 1 : 0;
    for (const TreatedGroup& group : kTreatedGroups) {
        if (!Holds(group.kinds, kind))
            continue;
        const bool calcite = &group == &kTreatedGroups[0];
        if (ComponentTreats(group, one, two))
            return 1;
        if (one && LimitsTreat(ProductOne.limits, group, kind, calcite))
            return 1;
        if (two && LimitsTreat(ProductTwo.limits, group, kind, calcite))
            return 1;
        return 0;
    }
    return 0;
}

namespace {

// The model-output grid of a treatment kind; null for other kinds.
const float* ModelOutputGrid(int kind) {
    switch (kind) {
    case 89:
        return SingleWaterGrid.productOneDose;
    case 88:
        return SingleWaterGrid.productTwoDose;
    case 90:
        return SingleWaterGrid.acidFeed;
    case 91:
        return SingleWaterGrid.alkaliFeed;
    case 94:
        return SingleWaterGrid.metalOneRate;
    case 93:
        return SingleWaterGrid.metalTwoRate;
    default:
        return nullptr;
    }
}

const ResultVector* ResultGrid() {
    if (GridFamily == 0)
        return SingleWaterGrid.results;
    return BlendGridResults[BlendGridKind == 1 ? 1 : 0];
}

} // namespace

void GetGridRange(double range[2], std::int16_t kind, std::int16_t withComparison,
                  std::int16_t* rowFlag, std::int16_t* columnFlag) {
    const ResultVector* results = kind >= 0 && kind < 66 ? ResultGrid() : nullptr;
    const float* outputs = ModelOutputGrid(kind);
    float sumA = 0.0f, sumB = 0.0f, sumC = 0.0f, sumD = 0.0f;
    auto value = [&](int cell) -> double {
        if (results != nullptr)
            return GraphSlotValue(ResultSite::Graph, results[cell], kind);
        // The grid record is packed: its float arrays need not be aligned.
        float v;
        std::memcpy(&v, reinterpret_cast<const char*>(outputs) + cell * sizeof v, sizeof v);
        return v;
    };
    if (results != nullptr || outputs != nullptr) {
        // A cell whose value is not computed takes no part in the range or the orientation; with
        // none computed the range is 0 to 0.
        bool any = false;
        range[0] = range[1] = 0.0;
        for (int r = 0; r < GridSide; ++r) {
            for (int c = 0; c < GridSide; ++c) {
                const double v = value(r * GridSide + c);
                if (!GraphValueShown(v))
                    continue;
                range[0] = any ? std::min(range[0], v) : v;
                range[1] = any ? std::max(range[1], v) : v;
                any = true;
                const float f = static_cast<float>(v);
                if (r < 4)
                    sumA += f;
                if (r > 2)
                    sumB += f;
                if (c < 4)
                    sumC += f;
                if (c > 2)
                    sumD += f;
            }
        }
        // No calculation fills a comparison grid, so withComparison adds nothing.
        (void)withComparison;
    }
    if (OrientationDone == 0) {
        *rowFlag = sumA >= sumB ? 1 : 0;
        *columnFlag = sumC >= sumD ? 1 : 0;
        OrientationDone = 1;
    }
    if (kind == 49) {
        range[0] *= 1000.0;
        range[1] *= 1000.0;
    }
}

void GetColorBands(std::int16_t kind, std::int16_t* ascending, double limits[4]) {
    auto set = [&](int up, double b0, double b1, double b2, double b3) {
        *ascending = static_cast<std::int16_t>(up);
        limits[0] = b0;
        limits[1] = b1;
        limits[2] = b2;
        limits[3] = b3;
    };
    if (kind == 2)
        set(1, 0.95, 1.05, 1.15, 1.25);
    else if (kind == 19)
        set(1, 0.0, 10.0, 30.0, 40.0);
    else if (kind < 6 || kind == 12 || kind == 20 || (kind >= 36 && kind <= 40))
        set(1, 1.0, 1.2, 2.0, 5.0);
    else if (kind == 10 || kind == 18)
        set(1, 0.0, 0.2, 0.8, 1.2);
    else if (kind == 11 || kind == 31)
        set(0, 7.0, 6.0, 5.0, 4.0);
    else if (kind < 50)
        set(1, 0.0, 0.05, 0.2, 0.5);
    else
        set(1, 0.0, 1.2, 2.0, 5.0);
}
