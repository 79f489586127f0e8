// The two rules that tell which species a product feeds the water (orthophosphate P[11],
// pyrophosphate P[7], zinc P[8], contents in percent): the dosage models' (above 1e-6 %) and the
// coupling's (above 0.01 %), each against contents on both sides of its threshold, in any of the
// product's seven raw materials.
#include "engine/product_record.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Content {
    int component; // 0..6
    int k;         // P[k]
    float percent;
};

TEST(ProductSpecies, EachRuleCountsAContentAboveItsOwnThreshold) {
    struct Case {
        const char* name;
        std::vector<Content> contents;
        ProductSpecies fed;     // SpeciesFed
        ProductSpecies coupled; // SpeciesCoupled
    };
    const Case cases[] = {
        {"nothing", {}, {}, {}},
        {"at the models' threshold: not above it", {{0, 11, 1e-6f}}, {}, {}},
        {"a trace of orthophosphate in the last raw material",
         {{6, 11, 0.005f}},
         {true, false, false},
         {}},
        {"pyrophosphate at the coupling's threshold", {{2, 7, 0.01f}}, {false, true, false}, {}},
        {"zinc above both", {{3, 8, 0.02f}}, {false, false, true}, {false, false, true}},
        {"each in its own raw material",
         {{0, 11, 20.0f}, {1, 7, 5.0f}, {4, 8, 0.005f}},
         {true, true, true},
         {true, true, false}},
        // The other constants are no species the water is fed.
        {"phosphorus-free constants", {{0, 3, 50.0f}, {0, 9, 50.0f}, {0, 12, 50.0f}}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProductRecord product{};
        for (const Content& content : c.contents)
            product.components[content.component].constants[content.k] = content.percent;
        const ProductSpecies fed = SpeciesFed(product);
        const ProductSpecies coupled = SpeciesCoupled(product);
        EXPECT_EQ(fed.orthophosphate, c.fed.orthophosphate);
        EXPECT_EQ(fed.pyrophosphate, c.fed.pyrophosphate);
        EXPECT_EQ(fed.zinc, c.fed.zinc);
        EXPECT_EQ(fed.Any(), c.fed.orthophosphate || c.fed.pyrophosphate || c.fed.zinc);
        EXPECT_EQ(coupled.orthophosphate, c.coupled.orthophosphate);
        EXPECT_EQ(coupled.pyrophosphate, c.coupled.pyrophosphate);
        EXPECT_EQ(coupled.zinc, c.coupled.zinc);
        EXPECT_EQ(coupled.Any(),
                  c.coupled.orthophosphate || c.coupled.pyrophosphate || c.coupled.zinc);
    }
}

} // namespace
