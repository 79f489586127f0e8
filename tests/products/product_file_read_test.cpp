// Reading product and metallurgy files: every layout, the older layouts converted in memory, short
// files, over-long counts and bad codes refused, the fix-ups.
#include "product_fixtures.h"

#include "products/product_limits.h"

#include <limits>
#include <memory>

namespace {

ProductFileKey Key() {
    ProductFileKey k;
    std::memcpy(k.data(), TestKey, 8);
    return k;
}

Bytes Tag() {
    return {'K', 'L', 'D', '1'};
}

// The length is not checked, so n may not exceed the size of b.
Bytes Cut(const Bytes& b, std::size_t n) {
    return Bytes(b.begin(), b.begin() + n);
}

// The older layout of MakeRecord(): header, the first 439 bytes of each raw material.
Bytes LegacyOf(const ProductRecord& r) {
    // The current record is 223 header bytes, seven raw materials of 523 bytes and 81 bytes after
    // them, 3965 in all. The older one has the header and 439 bytes of each raw material, 223 + 7
    // x 439 = 3296, and nothing after them.
    Bytes all = BytesOf(r);
    Bytes out(all.begin(), all.begin() + 223);
    for (int i = 0; i < RecordComponents; ++i) {
        auto at = all.begin() + 223 + i * 523;
        out.insert(out.end(), at, at + 439);
    }
    return out;
}

struct Loaded {
    ProductFileResult result;
    std::unique_ptr<ProductSlot> slot = std::make_unique<ProductSlot>();
    int encrypt = 5; // neither 0 nor 1: shows when a load leaves it
};

Loaded Parse(const Bytes& bytes) {
    Loaded l;
    // Zeroing the raw bytes gives a refused load something exact to be compared with: the whole
    // slot must still be zero, including bytes that no named field covers.
    std::memset(l.slot.get(), 0, sizeof(ProductSlot));
    l.result = ParseProductFile(bytes.data(), bytes.size(), Key(), *l.slot, l.encrypt);
    return l;
}

ProductLimits BuiltFrom(const ProductSlot& slot) {
    // Works on a copy because BuildProductLimits writes its result into the slot it is given; the
    // slot under test keeps the table that the load put there.
    auto copy = std::make_unique<ProductSlot>(slot);
    BuildProductLimits(*copy);
    return copy->limits;
}

TEST(ProductFileRead, EveryLayoutByLengthAndMarker) {
    const ProductRecord rec = MakeRecord();
    const Bytes r = BytesOf(rec);
    const Bytes l = BytesOf(MakeLimits());
    struct Case {
        const char* name;
        Bytes bytes;
        ProductFileStatus status;
        int encrypt;
        bool tableFromFile;
    };
    using S = ProductFileStatus;
    // The lengths add up from the record (3965), the table (600), a marker of 2 bytes and a tag of
    // 4: 4571 = 2 + 4 + 3965 + 600. The marker goes before the length, so 3965 bytes that begin
    // with 9999 are a scrambled record cut short, not a plain one. A table that lacks even one
    // byte is dropped and the file still loads, while a record that lacks one byte is refused.
    const Case cases[] = {
        {"plain 3965", r, S::Ok, 0, false},
        {"scrambled 3967", Cat({Short(9999), Xor(r)}), S::Ok, 1, false},
        {"plain with table 4565", Cat({r, l}), S::Ok, 0, true},
        {"plain, table one byte short", Cat({r, Cut(l, 599)}), S::Ok, 0, false},
        {"scrambled with table 4567", Cat({Short(9999), Xor(r), Xor(l)}), S::Ok, 1, true},
        {"scrambled, table one byte short", Cat({Short(9999), Xor(r), Cut(Xor(l), 599)}), S::Ok, 1,
         false},
        {"tagged with table 4571", Cat({Short(8888), Tag(), Xor(r), Xor(l)}), S::Ok, 1, true},
        {"tagged without table 3971", Cat({Short(8888), Tag(), Xor(r)}), S::Ok, 1, false},
        {"scrambled 3966 ends inside the record", Cut(Cat({Short(9999), Xor(r)}), 3966),
         S::ShortRecord, 5, false},
        {"tagged 3970 ends inside the record", Cut(Cat({Short(8888), Tag(), Xor(r)}), 3970),
         S::ShortRecord, 5, false},
        {"scrambled marker on 3965 bytes", Cut(Cat({Short(9999), Xor(r)}), 3965), S::ShortRecord, 5,
         false},
        {"empty file", {}, S::ShortRecord, 5, false},
        {"one byte", {0x63}, S::ShortRecord, 5, false},
        {"older 3296", LegacyOf(rec), S::Ok, 5, false},
        {"older scrambled 3298", Cat({Short(9999), Xor(LegacyOf(rec))}), S::Ok, 5, false},
        {"older 3295", Cut(LegacyOf(rec), 3295), S::ShortRecord, 5, false},
        {"older scrambled 3297", Cut(Cat({Short(9999), Xor(LegacyOf(rec))}), 3297), S::ShortRecord,
         5, false},
        {"older behind 8888", Cat({Short(8888), Tag(), Xor(LegacyOf(rec))}), S::UnreadableLayout, 5,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loaded got = Parse(c.bytes);
        EXPECT_EQ(got.result.status, c.status);
        // The flag becomes 0 for a plain file and 1 for a scrambled or tagged one. It stays at 5
        // for a refused file and also for an older layout, which loads without touching it.
        EXPECT_EQ(+got.encrypt, c.encrypt);
        if (c.status != S::Ok) {
            // A refused file leaves the slot as it was (all zero here).
            EXPECT_EQ(BytesOf(*got.slot), Bytes(sizeof(ProductSlot), 0));
            continue;
        }
        EXPECT_EQ(FieldText(got.slot->record.name), "TEST PRODUCT");
        EXPECT_EQ(+got.slot->record.componentCount, 2);
        // A table not taken from the file has to equal the one built from the loaded record, so a
        // cut table leaves no trace.
        if (c.tableFromFile)
            EXPECT_EQ(BytesOf(got.slot->limits), l);
        else
            EXPECT_EQ(BytesOf(got.slot->limits), BytesOf(BuiltFrom(*got.slot)));
    }
}

TEST(ProductFileRead, CurrentLayoutsKeepTheRecordByteForByte) {
    const ProductRecord rec = MakeRecord();
    for (const Bytes& bytes : {BytesOf(rec), Cat({Short(9999), Xor(BytesOf(rec))})}) {
        Loaded got = Parse(bytes);
        ASSERT_TRUE(got.result.Ok());
        EXPECT_EQ(BytesOf(got.slot->record), BytesOf(rec));
        // Models 1 and 2 are the header arrays and the raw materials; the rest are cleared.
        EXPECT_EQ(+got.slot->models[1].weightFraction, 0.1f);
        // The leading plus makes a temporary copy of the field, so the macro does not bind a
        // reference to a member of the record.
        EXPECT_EQ(+got.slot->models[1].molarShare, 0.5f);
        EXPECT_EQ(+got.slot->models[1].factor, 1.0f);
        EXPECT_EQ(BytesOf(got.slot->models[1].record), BytesOf(rec.components[1]));
        EXPECT_EQ(BytesOf(got.slot->models[2]), Bytes(sizeof(ComponentModel), 0));
    }
}

TEST(ProductFileRead, OlderLayoutConvertsInMemory) {
    ProductRecord rec = MakeRecord();
    Loaded got = Parse(LegacyOf(rec));
    ASSERT_TRUE(got.result.Ok());
    // Expected: the same header and first 439 bytes of each raw material, no terms, ranges -99,
    // password "NONE SELECTED", not protected.
    ProductRecord expected = rec;
    // The older layout has no bytes for terms and ranges, so the load fills them in for all raw
    // materials, the unused ones included; the comparison of whole records below would show a row
    // that was passed over.
    for (ComponentRecord& c : expected.components) {
        for (int t = 0; t < ModelTermCount; ++t) {
            c.terms[t] = {0, 0};
            c.ranges[t] = {MissingValue, MissingValue};
        }
    }
    SetFieldText(expected.password, "NONE SELECTED");
    expected.protect = 0;
    EXPECT_EQ(BytesOf(got.slot->record), BytesOf(expected));
    // The copolymer's Langelier range is gone with its terms: the table has only its own limit.
    EXPECT_EQ(+got.slot->limits.enabled[9], 0);
    EXPECT_EQ(+got.slot->limits.enabled[0], 1);
    EXPECT_EQ(+got.slot->limits.maximum[0], 150.0f);
}

TEST(ProductFileRead, ExtraComponentModelsFollowTheTable) {
    ProductRecord rec = MakeRecord();
    // Seven raw materials live in the record, so a count of 9 asks for two more models behind the
    // table. All seven rows get a fraction that counts; model 8 with 0.05 counts too and model 9
    // with 0.0005 does not, which brings the count from 9 down to 8 and model 9's fraction to 0.
    rec.componentCount = 9;
    for (int i = 0; i < RecordComponents; ++i)
        rec.weightFraction[i] = 0.1f;
    const Bytes l = BytesOf(MakeLimits());
    const Bytes m8 = BytesOf(MakeModel("EXTRA 8", 0.05f));
    const Bytes m9 = BytesOf(MakeModel("EXTRA 9", 5e-4f));

    // Scrambled: each model scrambled on its own; model 9's fraction is too small to count.
    Loaded got = Parse(Cat({Short(9999), Xor(BytesOf(rec)), Xor(l), Xor(m8), Xor(m9)}));
    ASSERT_TRUE(got.result.Ok());
    EXPECT_EQ(+got.slot->record.componentCount, 8);
    EXPECT_EQ(FieldText(got.slot->models[7].record.name), "EXTRA 8");
    EXPECT_EQ(FieldText(got.slot->models[8].record.name), "EXTRA 9");
    EXPECT_EQ(+got.slot->models[8].weightFraction, 0.0f);

    // Tagged: the models as they are.
    got = Parse(Cat({Short(8888), Tag(), Xor(BytesOf(rec)), Xor(l), m8, m9}));
    ASSERT_TRUE(got.result.Ok());
    EXPECT_EQ(FieldText(got.slot->models[7].record.name), "EXTRA 8");
    EXPECT_EQ(+got.slot->record.componentCount, 8);

    using S = ProductFileStatus;
    // A file that ends before the models its count asks for is refused.
    EXPECT_EQ(Parse(Cat({BytesOf(rec), l, m8})).result.status, S::ShortModels);
    // Model 9 is present but incomplete here; the files after this one carry no table and no
    // models at all. With a count of 9 each is refused rather than loaded with cleared models, the
    // older layout too.
    EXPECT_EQ(Parse(Cat({BytesOf(rec), l, m8, Cut(m9, 534)})).result.status, S::ShortModels);
    EXPECT_EQ(Parse(BytesOf(rec)).result.status, S::ShortModels);
    EXPECT_EQ(Parse(Cat({Short(9999), Xor(BytesOf(rec))})).result.status, S::ShortModels);
    EXPECT_EQ(Parse(LegacyOf(rec)).result.status, S::ShortModels);
}

TEST(ProductFileRead, ComponentCountIsClampedTo0Through28) {
    ProductRecord rec = MakeRecord();
    for (int i = 0; i < RecordComponents; ++i)
        rec.weightFraction[i] = 0.1f;
    Bytes models;
    // Behind the seven rows of the record come 28 - 7 = 21 models, each with a fraction of 0.01,
    // large enough to count. That is why the clamped count stays at 28 and is not reduced further.
    for (int i = RecordComponents; i < MaxComponentModels; ++i)
        models = Cat({models, BytesOf(MakeModel("EXTRA", 0.01f))});

    rec.componentCount = 40; // 28 models read, all counted
    Loaded got = Parse(Cat({BytesOf(rec), BytesOf(MakeLimits()), models}));
    ASSERT_TRUE(got.result.Ok());
    EXPECT_EQ(+got.slot->record.componentCount, 28);

    // The largest signed 16-bit value. The file has models for 28 only, so the clamp must come
    // before the check that enough models follow; otherwise the file would be refused as
    // ShortModels.
    rec.componentCount = 32767; // would index far past the models
    got = Parse(Cat({BytesOf(rec), BytesOf(MakeLimits()), models}));
    ASSERT_TRUE(got.result.Ok());
    EXPECT_EQ(+got.slot->record.componentCount, 28);

    // A negative count becomes 0, so no model is asked for behind the record and the plain 3965
    // bytes are enough.
    rec.componentCount = -3;
    got = Parse(BytesOf(rec));
    ASSERT_TRUE(got.result.Ok());
    EXPECT_EQ(+got.slot->record.componentCount, 0);
    EXPECT_EQ(+got.slot->limits.enabled[0], 0); // no raw material in use, no limit
}

TEST(ProductFileRead, UnknownCodesAreRefusedBeforeUse) {
    struct Case {
        const char* name;
        int component;
        std::int16_t target;
        ModelTerm term0, term1;
        ProductFileStatus status;
        int badCode;
    };
    using S = ProductFileStatus;
    // The cases show where the borders lie: -1 as a target means none, while -7 is refused; term
    // codes 80, 99, 164 and 199 are taken, while 201 and 250 are refused. In a term the second
    // number ends the list when it is 0, so {0, 0} shields whatever follows.
    const Case cases[] = {
        {"known codes", 1, 301, {10, -1}, {115, 4}, S::Ok, 0},
        {"no target", 1, -1, {10, -1}, {0, 0}, S::Ok, 0},
        {"target 500", 1, 500, {10, -1}, {0, 0}, S::UnknownCode, 500},
        {"target -7", 0, -7, {0, 0}, {0, 0}, S::UnknownCode, -7},
        {"term code 250", 1, 2, {10, -1}, {250, 1}, S::UnknownCode, 250},
        {"term codes 80 and 99 (the input block)", 1, 2, {80, 1}, {99, -1}, S::Ok, 0},
        {"target 91, term code 164 (reads 0)", 1, 91, {164, -1}, {199, 1}, S::Ok, 0},
        {"term code 201", 1, 2, {10, -1}, {201, 1}, S::UnknownCode, 201},
        {"target 300", 0, 300, {0, 0}, {0, 0}, S::UnknownCode, 300},
        {"negative term code", 1, 2, {-5, 3}, {0, 0}, S::UnknownCode, -5},
        {"bad code after the list ends", 1, 2, {10, -1}, {0, 0}, S::Ok, 0},
        {"inhibitor dosage and corrosion rate", 1, 2, {401, -1}, {302, 1}, S::Ok, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProductRecord rec = MakeRecord();
        ComponentRecord& raw = rec.components[c.component];
        raw.targetCode = c.target;
        raw.terms[0] = c.term0;
        raw.terms[1] = c.term1;
        // In a case with two live terms this third one is reached, and its second number 0 alone
        // ends the list: 9999 is no known code, yet the file loads.
        raw.terms[2] = {9999, 0}; // never read: the list ended
        Loaded got = Parse(BytesOf(rec));
        EXPECT_EQ(got.result.status, c.status);
        if (c.status == S::UnknownCode) {
            // The component is a zero-based index; the error text adds 1 to it, so component 2 is
            // shown as raw material 3.
            EXPECT_EQ(+got.result.component, c.component);
            EXPECT_EQ(+got.result.code, c.badCode);
        }
    }
    // A raw material beyond the count is not in use and not checked.
    ProductRecord rec = MakeRecord();
    rec.components[5].targetCode = 12345;
    EXPECT_TRUE(Parse(BytesOf(rec)).result.Ok());
}

TEST(ProductFileRead, FixupsOfACurrentRecord) {
    ProductRecord rec = MakeRecord();
    std::memset(rec.name, 'N', sizeof rec.name);               // no terminator
    std::memset(rec.description, 'D', sizeof rec.description); // no terminator
    std::memset(rec.components[0].secondName, 'S', 20);
    // Codes 9 and 8 are replaced by 27 and 29 on loading, which have the same captions in the
    // limit check.
    rec.components[0].terms[0] = {9, -1};
    rec.components[0].terms[1] = {8, 1};
    rec.components[0].multiplier = 5000.0f;
    rec.components[1].multiplier = 0.0f;
    rec.components[0].formulaWeight = 2e6f;
    rec.components[1].formulaWeight = 0.0f;
    // The third raw material lies beyond the count of 2 and is mended all the same. A NaN compares
    // false with both ends of a range, so a test for too small or too large would let it through;
    // the fix-up has to catch it by asking for a value inside the range.
    rec.components[2].multiplier = std::numeric_limits<float>::quiet_NaN();
    rec.molarShare[0] = 0.0f; // below 1e-9
    rec.factor[1] = 1500.0f;  // above 1000
    rec.molarShare[1] = std::numeric_limits<float>::quiet_NaN();
    Loaded got = Parse(BytesOf(rec));
    ASSERT_TRUE(got.result.Ok());
    const ProductRecord& r = got.slot->record;
    EXPECT_EQ(FieldText(r.name), std::string(19, 'N'));
    EXPECT_EQ(FieldText(r.description), std::string(20, 'D'));
    EXPECT_EQ(FieldText(r.components[0].secondName), std::string(19, 'S'));
    EXPECT_EQ(+r.components[0].terms[0].code, 27);
    EXPECT_EQ(+r.components[0].terms[1].code, 29);
    // The repair puts in a standard value instead of the nearest bound: multipliers of 5000 and 0
    // both become 1, and formula weights of 2e6 and 0 both become 1000.
    EXPECT_EQ(+r.components[0].multiplier, 1.0f);
    EXPECT_EQ(+r.components[1].multiplier, 1.0f);
    EXPECT_EQ(+r.components[2].multiplier, 1.0f);
    EXPECT_EQ(+r.components[0].formulaWeight, 1000.0f);
    EXPECT_EQ(+r.components[1].formulaWeight, 1000.0f);
    EXPECT_EQ(+r.molarShare[0], 0.1f);
    // The models must get the mended number too; a fix-up that changed only the record after its
    // arrays had been copied into the models would fail here.
    EXPECT_EQ(+got.slot->models[0].molarShare, 0.1f);
    EXPECT_EQ(+r.factor[1], 1.0f);
    EXPECT_EQ(+r.molarShare[1], 0.1f);
    EXPECT_EQ(+got.slot->models[1].factor, 1.0f);
}

TEST_F(ProductFileTest, LoadingNeverWritesTheFileAndSetsEncryption) {
    const std::string older = "ZEPO/INHIB/OLD.PRD";
    const Bytes legacy = LegacyOf(MakeRecord());
    WriteBytes(older, legacy);
    auto slot = std::make_unique<ProductSlot>();
    // Set to 1 first, so that the next load can show it leaves the flag alone and the plain file
    // after it can show a change to 0.
    EncryptProductFiles = 1;
    ASSERT_TRUE(LoadProductFile("\\ZEPO\\INHIB\\OLD.PRD", *slot).Ok());
    EXPECT_EQ(ReadBytes(older), legacy); // converted in memory only
    EXPECT_EQ(EncryptProductFiles, 1);   // an older file leaves it

    WriteBytes("ZEPO/INHIB/PLAIN.PRD", BytesOf(MakeRecord()));
    // The path is in lower case with backslashes while the file was written in upper case with
    // slashes; the load has to find it regardless of case and separator.
    ASSERT_TRUE(LoadProductFile("\\zepo\\inhib\\plain.prd", *slot).Ok());
    EXPECT_EQ(EncryptProductFiles, 0);

    WriteBytes("ZEPO/INHIB/SCR.PRD", Cat({Short(9999), Xor(BytesOf(MakeRecord()))}));
    ASSERT_TRUE(LoadProductFile("\\ZEPO\\INHIB\\SCR.PRD", *slot).Ok());
    EXPECT_EQ(EncryptProductFiles, 1);

    // A refused file changes neither the slot nor the flag.
    EncryptProductFiles = 0;
    // The flag stands at 0 because the refused file is a scrambled one, which would set it to 1 if
    // the load got that far. The copy of the slot holds the product loaded just before.
    Bytes before = BytesOf(*slot);
    WriteBytes("ZEPO/INHIB/BAD.PRD", Cut(Cat({Short(9999), Xor(BytesOf(MakeRecord()))}), 3966));
    EXPECT_EQ(LoadProductFile("\\ZEPO\\INHIB\\BAD.PRD", *slot).status,
              ProductFileStatus::ShortRecord);
    EXPECT_EQ(BytesOf(*slot), before);
    EXPECT_EQ(EncryptProductFiles, 0);
    EXPECT_EQ(LoadProductFile("\\ZEPO\\INHIB\\MISSING.PRD", *slot).status,
              ProductFileStatus::CannotOpen);
}

TEST_F(ProductFileTest, ShortTableNeverKeepsThePreviousProductsLimits) {
    // Product A carries a table; product B's table is cut short, so B's is built from B.
    WriteBytes("A.PRD", Cat({BytesOf(MakeRecord("PRODUCT A")), BytesOf(MakeLimits())}));
    ProductRecord b = MakeRecord("PRODUCT B");
    b.components[0].targetLimit = 80.0f;
    WriteBytes("B.PRD", Cat({BytesOf(b), Cut(BytesOf(MakeLimits()), 300)}));

    // One slot has to serve both loads: limit slot 29 is enabled by product A's table and not by
    // B's record, so if it is still on after product B, limits have carried over from one product
    // to the next.
    auto slot = std::make_unique<ProductSlot>();
    ASSERT_TRUE(LoadProductFile("\\A.PRD", *slot).Ok());
    EXPECT_EQ(+slot->limits.enabled[29], 1);
    ASSERT_TRUE(LoadProductFile("\\B.PRD", *slot).Ok());
    EXPECT_EQ(BytesOf(slot->limits), BytesOf(BuiltFrom(*slot)));
    EXPECT_EQ(+slot->limits.enabled[29], 0);
    EXPECT_EQ(+slot->limits.maximum[0], 80.0f);
}

TEST(ProductFileRead, ErrorTextsNameTheFileAndTheFault) {
    EXPECT_EQ(ProductFileErrorText("X.PRD", {.status = ProductFileStatus::UnknownCode,
                                             .component = 2,
                                             .code = 250,
                                             .detail = {}}),
              "X.PRD is not a valid product file! Raw material 3 uses the model variable code "
              "250, which is not known.");
    const ProductFileResult shortRecord{.status = ProductFileStatus::ShortRecord, .detail = {}};
    EXPECT_EQ(ProductFileErrorText("X.PRD", shortRecord),
              "X.PRD is not a valid product file! The file ends inside its product record.");
    EXPECT_EQ(ProductFileErrorText("R.INH", shortRecord, ProductFileKind::RawMaterial),
              "R.INH is not a valid raw-material file! The file ends inside its raw-material "
              "record.");
    EXPECT_EQ(ProductFileErrorText("X.MET", shortRecord, ProductFileKind::Metallurgy),
              "X.MET is not a valid metallurgy file! The file ends inside its metallurgy record.");
    // A result of default values counts as Ok and gives no text.
    EXPECT_EQ(ProductFileErrorText("X.PRD", {}), "");
}

// Found by fuzzing: a raw-material file whose 80-character fields hold no NUL was taken with
// them unterminated, in both layouts.
TEST(ProductFileRead, RawMaterialTextsAreTerminatedInEveryLayout) {
    ComponentRecord raw = MakeRaw("ACID", -1, 0);
    std::memset(raw.fileName, 'F', sizeof raw.fileName);
    std::memset(raw.text359, 'T', sizeof raw.text359);
    std::memset(raw.name, 'N', sizeof raw.name);
    const Bytes current = BytesOf(raw);
    // The size passed in picks the layout: the same bytes are read once at full length and once
    // cut to the older length. The texts filled here lie within that shorter part, so the same
    // results are expected.
    for (std::size_t size : {current.size(), sizeof(LegacyComponentRecord)}) {
        SCOPED_TRACE(size);
        ComponentRecord read{};
        ASSERT_TRUE(ParseRawMaterial(current.data(), size, read).Ok());
        // The last byte of a field gives way to the terminator: 80 bytes leave 79 characters, and
        // 20 leave 19.
        EXPECT_EQ(FieldText(read.fileName), std::string(79, 'F'));
        EXPECT_EQ(FieldText(read.text359), std::string(79, 'T'));
        EXPECT_EQ(FieldText(read.name), std::string(19, 'N'));
    }
}

// Found by fuzzing: the selection list's entry of a plain product file (current or older layout)
// took the 80-character file-name field without a NUL, and a current one its name and description
// too.
TEST(ProductFileRead, ListEntryTextsAreTerminatedInEveryLayout) {
    ProductRecord rec = MakeRecord();
    std::memset(rec.name, 'N', sizeof rec.name);
    std::memset(rec.fileName, 'F', sizeof rec.fileName);
    std::memset(rec.description, 'D', sizeof rec.description);
    for (const Bytes& bytes : {BytesOf(rec), LegacyOf(rec)}) {
        SCOPED_TRACE(bytes.size());
        ProductRecord read{};
        // The name passed in, X.PRD, does not replace the stored file name: the entry shows the 79
        // characters from the file.
        ASSERT_TRUE(ParseProductListEntry(bytes.data(), bytes.size(), Key(), "X.PRD", read).Ok());
        EXPECT_EQ(FieldText(read.name), std::string(19, 'N'));
        EXPECT_EQ(FieldText(read.fileName), std::string(79, 'F'));
        EXPECT_EQ(FieldText(read.description), std::string(20, 'D'));
    }
}

} // namespace

// A value that the product forms would refuse keeps the file from loading, with a text that names
// the raw material and the value: a weight fraction outside 0.0001 to 1.01, or anything the models
// read that is not a finite number.
TEST(ProductFileRead, ValuesTheFormsWouldRefuseKeepTheFileFromLoading) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        // NaN and infinity come in as arguments because a lambda that captures variables cannot be
        // turned into a plain function pointer like this one.
        void (*change)(ProductRecord&, ProductLimits&, float, float);
        bool ok;
        const char* text; // the end of the error text; nullptr when ok
    };
    // Rows, constants and terms are counted from 1 in the texts: constants[11] is model constant
    // 12 and maximum[3] is limit row 4. Weight fractions are checked in rows beyond the count too,
    // as row 7 shows, whereas an intercept there is not read. The lower bound is not applied to
    // the first row: 0.00005 passes there, while 0.00009 in the second is refused. The upper bound
    // does apply to it, as 1.02 shows.
    const Case cases[] = {
        {"the sample record", [](ProductRecord&, ProductLimits&, float, float) {}, true, nullptr},
        {"fraction 1e-37 of the second row",
         [](ProductRecord& r, ProductLimits&, float, float) { r.weightFraction[1] = 1e-37f; },
         false,
         "Raw material 2 (COPOLYMER): its weight fraction 1e-37 lies outside 0.0001 to 1.01 "
         "(0.01 to 101 %)."},
        {"fraction 1e-30",
         [](ProductRecord& r, ProductLimits&, float, float) { r.weightFraction[1] = 1e-30f; },
         false, "its weight fraction 1e-30 lies outside 0.0001 to 1.01 (0.01 to 101 %)."},
        {"fraction just below the form's least",
         [](ProductRecord& r, ProductLimits&, float, float) { r.weightFraction[1] = 0.00009f; },
         false, "Raw material 2 (COPOLYMER): its weight fraction 9e-05 lies outside"},
        {"a small first fraction is the selection's to judge",
         [](ProductRecord& r, ProductLimits&, float, float) { r.weightFraction[0] = 0.00005f; },
         true, nullptr},
        {"fraction at the form's least",
         [](ProductRecord& r, ProductLimits&, float, float) { r.weightFraction[0] = 0.0001f; },
         true, nullptr},
        {"fraction at the form's most",
         [](ProductRecord& r, ProductLimits&, float, float) { r.weightFraction[0] = 1.01f; }, true,
         nullptr},
        {"fraction above the form's most",
         [](ProductRecord& r, ProductLimits&, float, float) { r.weightFraction[0] = 1.02f; }, false,
         "Raw material 1 (PHOSPHONATE): its weight fraction 1.02 lies outside"},
        {"negative fraction in an unused row",
         [](ProductRecord& r, ProductLimits&, float, float) { r.weightFraction[6] = -0.5f; }, false,
         "Raw material 7 (EMPTY): its weight fraction -0.5 lies outside"},
        {"fraction not a number",
         [](ProductRecord& r, ProductLimits&, float n, float) { r.weightFraction[1] = n; }, false,
         "its weight fraction nan lies outside"},
        {"intercept not a number",
         [](ProductRecord& r, ProductLimits&, float n, float) { r.components[1].intercept[1] = n; },
         false, "Raw material 2 (COPOLYMER): its intercept 2 is not a number."},
        {"model constant infinite",
         [](ProductRecord& r, ProductLimits&, float, float i) {
             r.components[0].constants[11] = i;
         },
         false, "Raw material 1 (PHOSPHONATE): its model constant 12 is not a number."},
        {"term range infinite",
         [](ProductRecord& r, ProductLimits&, float, float i) {
             r.components[1].ranges[0].maximum = -i;
         },
         false, "Raw material 2 (COPOLYMER): the range of its term 1 is not a number."},
        {"an unused raw material is not read",
         [](ProductRecord& r, ProductLimits&, float n, float) { r.components[4].intercept[0] = n; },
         true, nullptr},
        {"molar total not a number",
         [](ProductRecord& r, ProductLimits&, float n, float) { r.molarTotal = n; }, false,
         "The product: its molar total is not a number."},
        {"limit maximum infinite",
         [](ProductRecord&, ProductLimits& l, float, float i) { l.maximum[3] = i; }, false,
         "Limit row 4: the maximum is not a number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProductRecord rec = MakeRecord();
        ProductLimits limits = MakeLimits();
        c.change(rec, limits, nan, inf);
        // The file carries its own table, as a table built from the record would not contain the
        // changed limit row.
        Loaded got = Parse(Cat({BytesOf(rec), BytesOf(limits)}));
        if (c.ok) {
            EXPECT_TRUE(got.result.Ok()) << got.result.detail;
            continue;
        }
        EXPECT_EQ(got.result.status, ProductFileStatus::ValueRefused);
        EXPECT_EQ(got.encrypt, 5) << "a refused file changes nothing";
        const std::string text = ProductFileErrorText("BAD.PRD", got.result);
        // rfind with position 0 can match at the start only, so this tests the beginning of the
        // text; the next line looks for the fragment anywhere in it.
        EXPECT_EQ(text.rfind("BAD.PRD is not a valid product file! ", 0), 0u) << text;
        EXPECT_NE(text.find(c.text), std::string::npos) << text;
    }
}

// The product and metallurgy files that come with the program pass the checks.
TEST(ProductFileRead, TheSampleFilesPassTheValueChecks) {
    // Metallurgy files go through the same loader as products, so they must meet the same checks.
    for (const char* name : {"SCALECOR.PRD", "DISPERSE.PRD", "NODOSE.PRD", "MILDSTL.MET",
                             "COPPER.MET", "NORATE.MET"}) {
        SCOPED_TRACE(name);
        auto slot = std::make_unique<ProductSlot>();
        const std::string path = std::string(KELDOR_TEST_SOURCE_DIR) + "/data/INHIB/" + name;
        const ProductFileResult r = LoadProductFile(path.c_str(), *slot);
        EXPECT_TRUE(r.Ok()) << ProductFileErrorText(name, r);
    }
    for (const char* name : {"HEDP.INH", "ORTHOPO4.INH", "PAA.INH", "TTA.INH", "ZNCL2.INH"}) {
        SCOPED_TRACE(name);
        ComponentRecord raw{};
        const std::string path = std::string(KELDOR_TEST_SOURCE_DIR) + "/data/INHIB/" + name;
        const ProductFileResult r = ReadRawMaterialFile(path.c_str(), raw);
        EXPECT_TRUE(r.Ok()) << ProductFileErrorText(name, r, ProductFileKind::RawMaterial);
    }
}

TEST(ProductFileRead, RawMaterialFileWithAValueNotANumberIsRefused) {
    ComponentRecord raw = MakeRaw("HEDP", 0, 0);
    raw.constants[9] = std::numeric_limits<float>::quiet_NaN();
    // The target starts with a record of its own, so its name at the end proves that a refused
    // file leaves the caller's record alone.
    ComponentRecord kept = MakeRaw("KEPT", 0, 0);
    const Bytes bytes = BytesOf(raw);
    const ProductFileResult r = ParseRawMaterial(bytes.data(), bytes.size(), kept);
    EXPECT_EQ(r.status, ProductFileStatus::ValueRefused);
    EXPECT_EQ(ProductFileErrorText("HEDP.INH", r, ProductFileKind::RawMaterial),
              "HEDP.INH is not a valid raw-material file! The raw material (HEDP): its model "
              "constant 10 is not a number.");
    EXPECT_EQ(FieldText(kept.name), "KEPT");
}
