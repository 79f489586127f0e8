// IsTreatedGraph by products' raw materials and limits, GetGridRange's range and orientation,
// GetColorBands by kind.
#include "graphs/graph_colour_coding.h"

#include "engine/results.h"
#include "state/graph_settings.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/selection_records.h"
#include "support/results_without_value.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Selection comes from the global SlotFlags and the products' contents from the global ProductOne
// and ProductTwo, so SetUp resets them before each test; a test then selects a product and fills
// in only what it needs.
class TreatedGraphTest : public ::testing::Test {
protected:
    void SetUp() override {
        SlotFlags = {};
        ProductOne = ProductSlot{};
        ProductTwo = ProductSlot{};
        WorkingProduct = ProductSlot{};
        // Code 0 is a real limit code, and it treats kinds even in a row that is not enabled, so a
        // row left at 0 would count as a limit. Each row gets -1 to stand for no limit.
        for (ProductSlot* p : {&ProductOne, &ProductTwo})
            for (int i = 0; i < LimitSlotCount; ++i)
                p->limits.code[i] = -1;
        AnyProductSelected = 0;
    }
    // Sets the count to i + 1, so the last call decides how many components are seen: add them in
    // rising order, or a later call with a lower index cuts off the ones above it.
    static void Component(ProductSlot& p, int i, int target, int modelKind = 0) {
        p.record.componentCount = static_cast<std::int16_t>(i + 1);
        p.record.components[i].targetCode = static_cast<std::int16_t>(target);
        p.record.components[i].modelKind = static_cast<std::int16_t>(modelKind);
    }
    // Kinds are tried in rising order, so expected lists must be sorted. The scan ends at 100;
    // higher kinds such as 301 need a direct call to IsTreatedGraph.
    static std::vector<int> TreatedKinds() {
        std::vector<int> kinds;
        for (int k = -1; k <= 100; ++k)
            if (IsTreatedGraph(static_cast<std::int16_t>(k)))
                kinds.push_back(k);
        return kinds;
    }
};

TEST_F(TreatedGraphTest, NoProductSelectedTreatsNothingAndClearsDosageActive) {
    Component(ProductOne, 0, 0);
    // Starts at 1, against SetUp's 0, so the last check passes only if the IsTreatedGraph calls
    // themselves cleared it.
    AnyProductSelected = 1;
    EXPECT_TRUE(TreatedKinds().empty());
    EXPECT_EQ(AnyProductSelected, 0);
}

TEST_F(TreatedGraphTest, ComponentTargetsTreatTheirGroup) {
    SlotFlags.productOne = 1;
    Component(ProductOne, 0, 3); // tricalcium phosphate
    EXPECT_EQ(TreatedKinds(), (std::vector<int>{3, 25, 39, 44}));
    // SetUp left this at 0: IsTreatedGraph also writes it, as a side effect of being asked about a
    // kind.
    EXPECT_EQ(AnyProductSelected, 1);
}

TEST_F(TreatedGraphTest, CalciteLimitRowTreatsTheGroupEvenWhenNotEnabled) {
    SlotFlags.productOne = 1;
    // Code 0 is the exception to the rule in the next test that a limit row must be enabled. Using
    // row 5 also shows that the scan goes past the first row.
    ProductOne.limits.code[5] = 0;
    ProductOne.limits.enabled[5] = 0;
    EXPECT_EQ(TreatedKinds(), (std::vector<int>{0, 1, 10, 11, 21, 22, 31}));
}

TEST_F(TreatedGraphTest, LimitSetsNeedAnEnabledRow) {
    SlotFlags.productTwo = 1;
    ProductTwo.limits.code[0] = 4; // anhydrite: its own group and the calcium phosphate group
    EXPECT_TRUE(TreatedKinds().empty());
    ProductTwo.limits.enabled[0] = 1;
    // This is the list of component target 3 (3, 25, 39, 44) merged with 4, 5, 23 and 24.
    EXPECT_EQ(TreatedKinds(), (std::vector<int>{3, 4, 5, 23, 24, 25, 39, 44}));
    ProductTwo.limits.code[0] = 41; // ferric hydroxide excess: also magnesium silicate
    EXPECT_EQ(TreatedKinds(), (std::vector<int>{36, 40, 41, 45}));
}

TEST_F(TreatedGraphTest, OnlyProductTwoScansAllItsComponents) {
    SlotFlags.productTwo = 1;
    Component(ProductOne, 0, 0); // not selected, ignored
    // Target 99 treats no kind from -1 to 100, so 38 and 43 can come only from the seventh
    // component, at index 6.
    for (int i = 0; i < 6; ++i)
        Component(ProductTwo, i, 99);
    Component(ProductTwo, 6, 38);
    EXPECT_EQ(TreatedKinds(), (std::vector<int>{38, 43}));
}

TEST_F(TreatedGraphTest, ComponentCountsAreBoundedByTheRecord) {
    SlotFlags.productOne = 1;
    Component(ProductOne, 0, 2);
    // Both counts are far larger than the component array, so a scan that trusted them would read
    // past its end. Kind 2 is still found at index 0, and kind 18 stays untreated because no
    // component has model kind 1 or 3.
    ProductOne.record.componentCount = 28000;
    WorkingProduct.record.componentCount = 30000;
    EXPECT_EQ(IsTreatedGraph(2), 1);
    EXPECT_EQ(IsTreatedGraph(18), 0);
    // A negative count means no components, so the target 2 still stored at index 0 no longer
    // treats kind 2.
    ProductOne.record.componentCount = -5;
    EXPECT_EQ(IsTreatedGraph(2), 0);
}

TEST_F(TreatedGraphTest, CorrosionKindsFollowModelKindOneOrThreeWithinTheWorkingCount) {
    SlotFlags.productOne = 1;
    Component(ProductOne, 0, 50, 0);
    Component(ProductOne, 1, 50, 3);
    // The model kinds are read from ProductOne but the count from WorkingProduct. With 1, only the
    // component of model kind 0 is looked at; with 2, the one of model kind 3 is reached and kind
    // 18 becomes treated.
    WorkingProduct.record.componentCount = 1;
    EXPECT_EQ(IsTreatedGraph(18), 0);
    WorkingProduct.record.componentCount = 2;
    EXPECT_EQ(IsTreatedGraph(18), 1);
    EXPECT_EQ(IsTreatedGraph(301), 1);
    EXPECT_EQ(IsTreatedGraph(302), 1);
    EXPECT_EQ(IsTreatedGraph(115), 0);
}

class GridRangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        SingleWaterGrid = {};
        // Without carbonate alkalinity the Larson-Skold has no value, and its cells would drop out
        // of the range.
        GiveCarbonateAlkalinity(SingleWaterGrid.results);
        GridFamily = 0;
        OrientationDone = 0;
    }
};

TEST_F(GridRangeTest, RangeAndOrientationFromRowsAndColumns) {
    // Values fall with the row and rise with the column.
    for (int r = 0; r < GridSide; ++r)
        for (int c = 0; c < GridSide; ++c)
            SingleWaterGrid.results[r * GridSide + c][10] = static_cast<float>(10 - r + 0.5 * c);
    // The lowest cell is row 6, column 0: 10 - 6 + 0 = 4. The highest is row 0, column 6: 10 - 0 +
    // 3 = 13. Values falling along the rows give flag 1, values rising along the columns give 0.
    double range[2] = {};
    std::int16_t row = 7, column = 7;
    GetGridRange(range, 10, 0, &row, &column);
    EXPECT_DOUBLE_EQ(range[0], 4.0);
    EXPECT_DOUBLE_EQ(range[1], 13.0);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 0);
    EXPECT_EQ(OrientationDone, 1);
    // Decided once: a reversed flag keeps its value until the next reset.
    row = 0;
    GetGridRange(range, 10, 0, &row, &column);
    EXPECT_EQ(row, 0);
    OrientationDone = 0;
    GetGridRange(range, 10, 0, &row, &column);
    EXPECT_EQ(row, 1);
}

// Cells without a value (a C.C.P.P. not computed, the Langelier of a saturation pH not computed,
// the Larson-Skold of a water without carbonate alkalinity) take no part in the range or the
// orientation: both are those of the other cells; with none computed the range is 0 to 0.
TEST_F(GridRangeTest, CellsWithoutAValueAreLeftOut) {
    struct Case {
        const char* name;
        // An index is row * GridSide + column: 42 is row 6, column 0 (value 60) and 6 is row 0,
        // column 6 (value -6). Without 42 the highest is cell 43, at 59; without 6 the lowest is
        // cell 5, at -5.
        std::vector<int> notComputed; // grid cells
        double low, high;
        std::int16_t row, column;
    };
    // Values rise with the row and fall with the column: 10 r - c, from -6 to 60.
    const Case cases[] = {
        {"none", {}, -6.0, 60.0, 0, 1},
        {"the highest", {42}, -6.0, 59.0, 0, 1},
        {"the lowest and the highest", {6, 42}, -5.0, 59.0, 0, 1},
        {"the whole last row", {42, 43, 44, 45, 46, 47, 48}, -6.0, 50.0, 0, 1},
        {"all", std::vector<int>(GridCells), 0.0, 0.0, 1, 1},
    };
    for (const without_value::GraphCase& w : without_value::kGraphCases)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << w.name << ": " << c.name);
            const int kind = w.kind;
            GiveCarbonateAlkalinity(SingleWaterGrid.results);
            for (int r = 0; r < GridSide; ++r)
                for (int col = 0; col < GridSide; ++col)
                    SingleWaterGrid.results[r * GridSide + col][kind] =
                        static_cast<float>(10 * r - col);
            std::vector<int> cells = c.notComputed;
            // The "all" case holds only a vector of the right length, recognised by its size and
            // filled here with the indexes 0 to GridCells - 1.
            if (cells.size() == static_cast<std::size_t>(GridCells))
                for (int i = 0; i < GridCells; ++i)
                    cells[i] = i;
            // Applied after the fill above, which could otherwise put a value back into these
            // cells.
            for (int cell : cells)
                w.apply(SingleWaterGrid.results[cell]);
            double range[2] = {7.0, 7.0};
            std::int16_t row = 7, column = 7;
            // Without this reset only the first case would decide the orientation, and later ones
            // would keep the 7s.
            OrientationDone = 0;
            GetGridRange(range, kind, 0, &row, &column);
            EXPECT_DOUBLE_EQ(range[0], c.low);
            EXPECT_DOUBLE_EQ(range[1], c.high);
            EXPECT_EQ(row, c.row);
            EXPECT_EQ(column, c.column);
        }
}

TEST_F(GridRangeTest, LeadInMicrogramsAndModelOutputs) {
    for (int i = 0; i < GridCells; ++i) {
        // Kind 49 is reported at 1000 times its stored value: 0.012 becomes 12. The float is not
        // exact, hence the tolerance below.
        SingleWaterGrid.results[i][49] = 0.012f;
        SingleWaterGrid.productOneDose[i] = static_cast<float>(i);
    }
    double range[2] = {};
    std::int16_t row = 0, column = 0;
    GetGridRange(range, 49, 0, &row, &column);
    EXPECT_NEAR(range[0], 12.0, 1e-4);
    EXPECT_NEAR(range[1], 12.0, 1e-4);
    EXPECT_EQ(row, 1); // equal values: both flags 1
    EXPECT_EQ(column, 1);
    // Kind 89 takes its values from productOneDose, not from the results, so the range is that of
    // the indexes, 0 to 48.
    GetGridRange(range, 89, 0, &row, &column);
    EXPECT_DOUBLE_EQ(range[0], 0.0);
    EXPECT_DOUBLE_EQ(range[1], 48.0);
}

TEST_F(GridRangeTest, KindWithoutGridLeavesRangeAndSetsBothFlags) {
    // The range starts at values that must survive the call, and the flags at 0 so that the 1s are
    // seen to be written.
    double range[2] = {-3.0, 4.0};
    std::int16_t row = 0, column = 0;
    GetGridRange(range, 70, 0, &row, &column);
    EXPECT_EQ(range[0], -3.0);
    EXPECT_EQ(range[1], 4.0);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 1);
}

TEST(ColorBands, LimitsByKind) {
    struct Case {
        int kind;
        // 1 when the four limits rise from b[0] to b[3], 0 when they fall, as 7, 6, 5, 4 do for
        // kinds 11 and 31.
        int ascending;
        double b[4];
    };
    const Case cases[] = {
        {2, 1, {0.95, 1.05, 1.15, 1.25}},
        {19, 1, {0, 10, 30, 40}},
        {0, 1, {1, 1.2, 2, 5}},
        {40, 1, {1, 1.2, 2, 5}},
        {10, 1, {0, 0.2, 0.8, 1.2}},
        {18, 1, {0, 0.2, 0.8, 1.2}},
        {11, 0, {7, 6, 5, 4}},
        {31, 0, {7, 6, 5, 4}},
        {47, 1, {0, 0.05, 0.2, 0.5}},
        {6, 1, {0, 0.05, 0.2, 0.5}},
        {66, 1, {0, 1.2, 2, 5}},
        {89, 1, {0, 1.2, 2, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::int16_t ascending = -1;
        double limits[4] = {};
        GetColorBands(static_cast<std::int16_t>(c.kind), &ascending, limits);
        EXPECT_EQ(ascending, c.ascending);
        for (int i = 0; i < 4; ++i)
            EXPECT_DOUBLE_EQ(limits[i], c.b[i]);
    }
}

} // namespace
