// BuildProductLimits and ResetLimits on small hand-made products.
#include "product_fixtures.h"

#include "products/product_limits.h"

#include <memory>
#include <set>

namespace {

// A product of count raw materials, each of model kind 0 with an empty term list.
std::unique_ptr<ProductSlot> Product(int count) {
    auto slot = std::make_unique<ProductSlot>();
    std::memset(slot.get(), 0, sizeof(ProductSlot));
    slot->record = MakeRecord();
    for (int i = 0; i < RecordComponents; ++i)
        slot->record.components[i] = MakeRaw("RAW", -1, 0);
    slot->record.componentCount = static_cast<std::int16_t>(count);
    return slot;
}

TEST(ProductLimits, FixedLayoutHasOneSlotPerCode) {
    std::set<int> codes(std::begin(FixedLimitCodes), std::end(FixedLimitCodes));
    EXPECT_EQ(codes.size(), static_cast<std::size_t>(FixedLimitCodeCount));
    for (int slot = 0; slot < FixedLimitCodeCount; ++slot)
        EXPECT_EQ(FixedLimitSlot(FixedLimitCodes[slot]), slot);
    EXPECT_EQ(FixedLimitSlot(27), -1);
    EXPECT_EQ(FixedLimitSlot(47), -1);
}

TEST(ProductLimits, BuiltFromTheRawMaterials) {
    auto slot = Product(0);
    BuildProductLimits(*slot);
    for (int i = 0; i < LimitSlotCount; ++i) {
        EXPECT_EQ(+slot->limits.enabled[i], 0);
        EXPECT_EQ(+slot->limits.minimum[i], MissingValue);
        EXPECT_EQ(+slot->limits.reserved360[i], MissingValue);
    }
    EXPECT_EQ(+slot->limits.code[8], 40);
    EXPECT_EQ(+slot->limits.code[22], 70);

    // Kinds 1, 2, 3 and 66 give no limits.
    slot = Product(4);
    const std::int16_t kinds[] = {1, 2, 3, 66};
    for (int i = 0; i < 4; ++i) {
        slot->record.components[i].modelKind = kinds[i];
        slot->record.components[i].targetCode = 10;
        slot->record.components[i].targetLimit = 2.0f;
    }
    BuildProductLimits(*slot);
    for (int i = 0; i < LimitSlotCount; ++i)
        EXPECT_EQ(+slot->limits.enabled[i], 0);

    // An empty first term counts as calcite and ends the raw material's scan.
    slot = Product(1);
    slot->record.components[0].terms[1] = {10, -1};
    slot->record.components[0].ranges[1] = {-1.0f, 2.0f};
    BuildProductLimits(*slot);
    EXPECT_EQ(+slot->limits.enabled[0], 1);
    EXPECT_EQ(+slot->limits.maximum[0], MissingValue);
    EXPECT_EQ(+slot->limits.enabled[9], 0);

    // A first term outside the list is passed over for the next.
    slot = Product(1);
    slot->record.components[0].modelKind = 99;
    slot->record.components[0].terms[0] = {27, 1};
    slot->record.components[0].terms[1] = {10, -1};
    slot->record.components[0].ranges[1] = {-1.0f, 2.5f};
    BuildProductLimits(*slot);
    EXPECT_EQ(+slot->limits.enabled[9], 1);
    EXPECT_EQ(+slot->limits.minimum[9], -1.0f);
    EXPECT_EQ(+slot->limits.maximum[9], 2.5f);
}

TEST(ProductLimits, MergeRules) {
    // Two ranges on code 10: the larger maximum and the smaller minimum.
    auto slot = Product(2);
    for (int i = 0; i < 2; ++i)
        slot->record.components[i].terms[0] = {10, -1};
    slot->record.components[0].ranges[0] = {-1.0f, 2.5f};
    slot->record.components[1].ranges[0] = {-0.5f, 3.0f};
    BuildProductLimits(*slot);
    EXPECT_EQ(+slot->limits.maximum[9], 3.0f);
    EXPECT_EQ(+slot->limits.minimum[9], -1.0f);

    // Ryznar (11) states a minimum; a target code of 0 enables calcite with its maximum.
    slot = Product(2);
    slot->record.components[0].targetCode = 11;
    slot->record.components[0].targetLimit = 6.0f;
    slot->record.components[0].terms[0] = {27, -1};
    slot->record.components[1].targetCode = 0;
    slot->record.components[1].targetLimit = 150.0f;
    BuildProductLimits(*slot);
    EXPECT_EQ(+slot->limits.minimum[10], 6.0f);
    EXPECT_EQ(+slot->limits.maximum[10], MissingValue);
    EXPECT_EQ(+slot->limits.enabled[10], 1);
    EXPECT_EQ(+slot->limits.maximum[0], 150.0f);

    // A later own limit replaces a larger maximum merged before.
    slot = Product(2);
    slot->record.components[0].terms[0] = {5, -1};
    slot->record.components[0].ranges[0] = {MissingValue, 4.0f};
    slot->record.components[1].targetCode = 5;
    slot->record.components[1].targetLimit = 2.0f;
    slot->record.components[1].terms[0] = {27, -1};
    BuildProductLimits(*slot);
    EXPECT_EQ(+slot->limits.maximum[1], 2.0f);
}

TEST(ProductLimits, NineComponentsReadTheModels) {
    auto slot = Product(9);
    for (int i = 0; i < 9; ++i)
        slot->models[i] = MakeModel("MODEL", 0.1f); // target 3, kind 0
    slot->models[8].record.targetCode = 38;
    slot->models[8].record.targetLimit = 9.0f;
    slot->record.components[0].targetCode = 10; // not read: the models are
    slot->record.components[0].targetLimit = 1.0f;
    BuildProductLimits(*slot);
    EXPECT_EQ(+slot->limits.maximum[18], 9.0f);
    EXPECT_EQ(+slot->limits.enabled[9], 0);
}

TEST(ProductLimits, ResetLimitsKeepsEnabledFlags) {
    std::memset(&WorkingProduct, 0, sizeof WorkingProduct);
    WorkingProduct.record = MakeRecord();
    ProductLimits table = MakeLimits();
    table.enabled[3] = 1;
    EXPECT_EQ(ResetLimits(0, &table), 0);
    EXPECT_EQ(+table.enabled[3], 1);
    EXPECT_EQ(+table.enabled[29], 1);
    EXPECT_EQ(+table.maximum[29], MissingValue);
    EXPECT_EQ(+table.code[8], 47);
    EXPECT_EQ(+table.code[9], -1);
    EXPECT_EQ(+table.code[19], -1);
    EXPECT_EQ(+table.code[20], 0);
    // The working product's table is rebuilt, not the given one.
    EXPECT_EQ(+WorkingProduct.limits.maximum[0], 150.0f);
    EXPECT_EQ(+WorkingProduct.limits.enabled[9], 1);
}

} // namespace
