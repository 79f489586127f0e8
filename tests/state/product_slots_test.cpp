// The record resets of the working product and metallurgy.
#include "../products/product_fixtures.h"

namespace {

TEST(ProductSlots, ResetKeepsNamesPasswordAndProtectFlag) {
    WorkingProduct.record = MakeRecord();
    // Set after the fixture so that the check at the end compares with a value this test chose
    // itself.
    WorkingProduct.record.components[3].multiplier = 2.5f;
    // With 1 the header is reset along with the components; the test below passes 0 and keeps its
    // header.
    ResetProductRecordSet(1);
    const ProductRecord& r = WorkingProduct.record;
    EXPECT_EQ(FieldText(r.name), "NEW PRODUCT");
    EXPECT_EQ(FieldText(r.fileName), "*.PRD");
    EXPECT_EQ(FieldText(r.description), "NEW PROD USE");
    // The unary plus hands EXPECT_EQ a temporary copy. The macro takes its arguments by reference,
    // which a packed field does not allow.
    EXPECT_EQ(+r.kind, 99);
    EXPECT_EQ(+r.componentCount, 0);
    EXPECT_EQ(+r.reserved4, -1);
    EXPECT_EQ(+r.productLimit, MissingValue);
    EXPECT_EQ(+r.weightFraction[0], 0.0f);
    for (const ComponentRecord& c : r.components) {
        EXPECT_EQ(+c.formulaWeight, 1000.0f);
        EXPECT_EQ(+c.targetLimit, MissingValue);
        EXPECT_EQ(+c.intercept[1], 0.0f);
        EXPECT_EQ(+c.terms[0].code, 0);
        EXPECT_EQ(+c.ranges[6].maximum, MissingValue);
        EXPECT_EQ(FieldText(c.fileName), "NEW PRODUCT");
        EXPECT_EQ(FieldText(c.text359), "NONE SELECTED");
    }
    // Left as they were: raw-material names, the password, the protect flag.
    EXPECT_EQ(FieldText(r.components[0].name), "PHOSPHONATE");
    EXPECT_EQ(FieldText(r.password), "secret");
    EXPECT_EQ(+r.protect, 1);
    EXPECT_EQ(+r.components[3].multiplier, 2.5f);
}

TEST(ProductSlots, ResetWithoutHeaderLeavesTheHeader) {
    WorkingMetal.record = MakeRecord("STEEL");
    ResetMetalRecordSet(0);
    EXPECT_EQ(FieldText(WorkingMetal.record.name), "STEEL");
    EXPECT_EQ(+WorkingMetal.record.componentCount, 2);
    // The weight fractions are cleared even when the header stays, so the record still counts 2
    // components while the first fraction is already 0.
    EXPECT_EQ(+WorkingMetal.record.weightFraction[0], 0.0f);
    EXPECT_EQ(FieldText(WorkingMetal.record.components[0].fileName), "NEW METAL");
}

} // namespace
