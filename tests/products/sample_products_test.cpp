// The sample files of data/INHIB (made by tools/make_sample_products from
// tools/sample_products.txt) load, list and write back byte for byte.
#include "product_fixtures.h"

#include "products/product_limits.h"
#include "support/sample_water.h"

#include <memory>

namespace {

// Checks the sample product, metallurgy and raw-material files by loading each one and comparing
// the result with fixed values and with the bytes on disk. Sample reads a file as plain bytes and
// Load runs the product loader on it, so a test can encode the loaded slot again and set it
// against the original. The later tests look inside loaded slots at limits, models and weight
// fractions.
class SampleProducts : public ProductFileTest {
protected:
    Bytes Sample(const char* name) const {
        Bytes out;
        FILE* f = std::fopen(SampleProductPath(name).c_str(), "rb");
        // A file that cannot be opened gives an empty vector, which the byte comparisons then
        // report as a mismatch.
        if (!f)
            return out;
        // An int, since EOF must stay distinct from the byte 0xFF.
        int c;
        while ((c = std::fgetc(f)) != EOF)
            out.push_back(static_cast<std::uint8_t>(c));
        std::fclose(f);
        return out;
    }

    // A failed load is recorded as a test failure but does not stop the test; the caller gets a
    // slot either way, not a null pointer.
    std::unique_ptr<ProductSlot> Load(const char* name) const {
        auto slot = std::make_unique<ProductSlot>();
        ProductFileResult r = LoadProductFile(SampleProductPath(name).c_str(), *slot);
        EXPECT_TRUE(r.Ok()) << name << ": " << ProductFileErrorText(name, r);
        return slot;
    }
};

TEST_F(SampleProducts, EveryFileLoadsAndWritesBackByteForByte) {
    // encrypt is the value EncryptProductFiles must hold once the file is loaded: 1 for the
    // scrambled files, 0 for the others.
    struct Case {
        const char* file;
        const char* name;
        const char* description;
        int count;
        ProductFileLayout layout;
        int encrypt;
    };
    const Case cases[] = {
        {"SCALECOR.PRD", "KELTREAT 310", "SCALE+CORR INHIBITOR", 4,
         ProductFileLayout::PlainWithLimits, 0},
        {"DISPERSE.PRD", "KELTREAT 520", "SILICA DISPERSANT", 2, ProductFileLayout::Scrambled, 1},
        {"NODOSE.PRD", "NO DOSAGE", "ELIMINATE DOSAGE", 0, ProductFileLayout::Plain, 0},
        {"MILDSTL.MET", "MILD STEEL", "CARBON STEEL C1010", 1, ProductFileLayout::Plain, 0},
        {"COPPER.MET", "COPPER", "ADMIRALTY CDA 443", 1, ProductFileLayout::Scrambled, 1},
        {"NORATE.MET", "NO RATE", "ELIMINATE RATE", 0, ProductFileLayout::Plain, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // 5 is neither 0 nor 1, so the check on this flag passes only if the load itself set it.
        EncryptProductFiles = 5;
        auto slot = Load(c.file);
        EXPECT_EQ(FieldText(slot->record.name), c.name);
        EXPECT_EQ(FieldText(slot->record.description), c.description);
        // The unary plus passes a copy of the value: EXPECT_EQ takes references, and those cannot
        // bind to a member of a packed record.
        EXPECT_EQ(+slot->record.componentCount, c.count);
        EXPECT_EQ(EncryptProductFiles, c.encrypt);
        // The layout comes from the table, not from the loaded slot, so a file saved in another
        // layout fails here too.
        EXPECT_EQ(EncodeProductFile(*slot, c.layout, DefaultProductFileKey()), Sample(c.file));
        // The list entry is read by a function of its own, so a file that loads could still fail
        // to list.
        ProductRecord listed;
        EXPECT_TRUE(ReadProductListEntry(SampleProductPath(c.file).c_str(), listed).Ok());
    }
}

TEST_F(SampleProducts, ScaleAndCorrosionInhibitorCarriesItsOwnTable) {
    auto slot = Load("SCALECOR.PRD");
    const ProductLimits& l = slot->limits;
    // From the file: iron at most 3 mg/L, which no raw material states.
    EXPECT_EQ(+l.enabled[6], 1);
    EXPECT_EQ(+l.code[6], 111);
    EXPECT_EQ(+l.maximum[6], 3.0f);
    // From the raw materials: HEDP's calcite limit, the orthophosphate's Langelier range.
    EXPECT_EQ(+l.maximum[0], 150.0f);
    EXPECT_EQ(+l.minimum[9], -1.0f);
    EXPECT_EQ(+l.maximum[9], 2.8f);
    // Rows sorted by target code; the orthophosphate is credited (class 1) and carries PO4.
    EXPECT_EQ(FieldText(slot->models[0].record.name), "HEDP");
    EXPECT_EQ(+slot->models[1].record.targetCode, 134);
    EXPECT_EQ(FieldText(slot->models[2].record.name), "ORTHOPHOSPHATE");
    EXPECT_EQ(+slot->models[2].record.options[3], 1);
    EXPECT_EQ(+slot->models[2].record.constants[11], 96.9f);
    EXPECT_EQ(+slot->record.productLimit, 150.0f);
}

TEST_F(SampleProducts, ScrambledProductAndMetallurgies) {
    EXPECT_EQ(Sample("DISPERSE.PRD").size(), 3967u);
    // The first two bytes are a number with the low byte first: 9999 is 0x270F, stored as 0x0F,
    // 0x27.
    EXPECT_EQ(Sample("DISPERSE.PRD")[0] | Sample("DISPERSE.PRD")[1] << 8, 9999);
    auto dispersant = Load("DISPERSE.PRD");
    EXPECT_EQ(+dispersant->limits.maximum[4], 2.5f); // built from the polyacrylate
    EXPECT_GT(+dispersant->record.weightFraction[0], 0.0001f);

    auto steel = Load("MILDSTL.MET");
    EXPECT_EQ(+steel->models[0].record.options[3], 2); // corrosion-rate model
    EXPECT_EQ(+steel->record.productLimit, 10.0f);
    auto copper = Load("COPPER.MET");
    EXPECT_EQ(+copper->models[0].record.options[3], 2);
    EXPECT_EQ(+copper->record.productLimit, 0.5f);
    // Listed under its own name, its field renamed as a scrambled metallurgy's is.
    ProductRecord listed;
    // ASSERT stops the test here, so the file name below is not read from a record that was not
    // filled.
    ASSERT_TRUE(ReadProductListEntry(SampleProductPath("COPPER.MET").c_str(), listed).Ok());
    EXPECT_EQ(FieldText(listed.fileName), "COPPER.prd");

    for (const char* pseudo : {"NODOSE.PRD", "NORATE.MET"})
        EXPECT_EQ(+Load(pseudo)->record.weightFraction[0], 0.0f) << pseudo;
}

TEST_F(SampleProducts, RawMaterialsLoad) {
    // Each pair is a file and the name its record must hold.
    const char* files[][2] = {{"HEDP.INH", "HEDP"},
                              {"ORTHOPO4.INH", "ORTHOPHOSPHATE"},
                              {"ZNCL2.INH", "ZINC CHLORIDE"},
                              {"PAA.INH", "POLYACRYLATE"},
                              {"TTA.INH", "TOLYLTRIAZOLE"}};
    for (const auto& f : files) {
        ComponentRecord raw;
        ASSERT_TRUE(ReadRawMaterialFile(SampleProductPath(f[0]).c_str(), raw).Ok()) << f[0];
        EXPECT_EQ(FieldText(raw.name), f[1]);
        // The whole file is compared with BytesOf(raw), so extra bytes before or after the record
        // would fail as well.
        EXPECT_EQ(Sample(f[0]), BytesOf(raw));
    }
}

} // namespace
