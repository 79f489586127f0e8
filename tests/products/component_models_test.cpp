// The sort order of raw materials is a strict order: target code ascending, then name, then second
// name; BuildComponentModels writes the rows in that order whatever order they were entered in.
#include "product_fixtures.h"

#include "products/component_models.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Builds models that differ in target code, name and second name while their leading numbers stay
// equal, so the comparison has just the three sort keys to go by. One test checks the comparison
// itself over a list already in order; the other enters rows out of order and checks that
// BuildComponentModels moves names, fractions and models together.
ComponentModel Model(std::int16_t target, const char* name, const char* second) {
    ComponentModel m{0.1f, 0.5f, 1.0f, MakeRaw(name, target, 0)};
    SetFieldText(m.record.secondName, second);
    return m;
}

TEST(CompareComponentModels, IsAStrictOrderByCodeNameAndSecondName) {
    const std::vector<ComponentModel> sorted = {
        Model(0, "HEDP", "a"), Model(0, "HEDP", "b"), Model(0, "PBTC", "a"),
        Model(2, "AAAA", "z"), Model(3, "ZINC", "a"), Model(301, "AZOLE", "a"),
    };
    // Each pair is compared both ways, so the sign must flip when the arguments swap. AAAA with
    // code 2 stands after PBTC with code 0, which shows that the code outranks the name.
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        EXPECT_EQ(CompareComponentModels(sorted[i], sorted[i]), 0) << i;
        for (std::size_t j = i + 1; j < sorted.size(); ++j) {
            SCOPED_TRACE(testing::Message() << i << " before " << j);
            EXPECT_LT(CompareComponentModels(sorted[i], sorted[j]), 0);
            EXPECT_GT(CompareComponentModels(sorted[j], sorted[i]), 0);
        }
    }
}

TEST(BuildComponentModels, RowsFollowTheOrderWhateverTheEntry) {
    auto slot = std::make_unique<ProductSlot>();
    slot->record = MakeRecord();
    const ComponentRecord rows[4] = {Model(301, "AZOLE", "a").record, Model(0, "PBTC", "a").record,
                                     Model(2, "AAAA", "z").record, Model(0, "HEDP", "a").record};
    for (int i = 0; i < 4; ++i) {
        slot->record.components[i] = rows[i];
        // Each fraction marks its row's entry position: HEDP, entered fourth, carries 0.4 and must
        // still have it after moving to the front.
        slot->record.weightFraction[i] = 0.1f * static_cast<float>(i + 1);
    }
    slot->record.componentCount = 4;
    BuildComponentModels(*slot);
    const char* names[4] = {"HEDP", "PBTC", "AAAA", "AZOLE"};
    const float fractions[4] = {0.4f, 0.2f, 0.3f, 0.1f};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(FieldText(slot->record.components[i].name), names[i]);
        // The unary plus passes a copy of the value, since EXPECT_EQ takes its arguments by
        // reference.
        EXPECT_EQ(+slot->record.weightFraction[i], fractions[i]);
        EXPECT_EQ(FieldText(slot->models[i].record.name), names[i]);
    }
}

} // namespace
