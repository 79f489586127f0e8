// Writing product and raw-material files: each layout written back byte for byte, the save of the
// working product (completion, name rules, truncation), the selection-list reading, raw-material
// files and the scrambling key setting.
#include "product_fixtures.h"

#include "platform/kernel.h"
#include "products/product_form.h"
#include "products/product_limits.h"
#include "state/data_directory.h"
#include "state/output_flags.h"
#include "support/write_failures.h"

#include <memory>
#include <set>

namespace {

// The eight key bytes in the form the parse and encode calls take as an argument. Expected bytes
// in these tests are built with the fixture's Xor, so both sides must work from the same key for
// the comparisons to hold.
ProductFileKey Key() {
    ProductFileKey k;
    std::memcpy(k.data(), TestKey, 8);
    return k;
}

// A count of nine is more than the rows inside the record itself, so the rest must follow as
// separate model blocks. The layouts with a limits table below therefore append two models, the
// eighth and ninth components, after the table.
ProductRecord NineComponents() {
    ProductRecord rec = MakeRecord();
    rec.componentCount = 9;
    for (int i = 0; i < RecordComponents; ++i)
        rec.weightFraction[i] = 0.1f;
    return rec;
}

// Each case is parsed into a fresh slot and encoded again in the same layout, so a field lost or
// altered in either direction shows up as a byte difference. The two scrambled forms start with a
// two-byte marker, 9999 or 8888, which stays in clear.
TEST(ProductFileWrite, EveryLayoutWrittenBackByteForByte) {
    const ProductRecord two = MakeRecord();
    const ProductRecord nine = NineComponents();
    const Bytes l = BytesOf(MakeLimits());
    const Bytes m8 = BytesOf(MakeModel("EXTRA 8", 0.05f));
    const Bytes m9 = BytesOf(MakeModel("EXTRA 9", 0.02f));
    const Bytes tag = {'Q', 'R', 'S', '7'};
    struct Case {
        const char* name;
        ProductFileLayout layout;
        Bytes bytes;
    };
    // Xor is applied to each block on its own, not to the joined file, because the key starts
    // again at its first byte for every block. A 3965-byte record is not a multiple of eight, so
    // one run over the whole file would put every later block out of step. In the tagged layout
    // the tag and the models stay in clear, while the record and the table are scrambled.
    const Case cases[] = {
        {"plain", ProductFileLayout::Plain, BytesOf(two)},
        {"scrambled", ProductFileLayout::Scrambled, Cat({Short(9999), Xor(BytesOf(two))})},
        {"plain with table and models", ProductFileLayout::PlainWithLimits,
         Cat({BytesOf(nine), l, m8, m9})},
        {"scrambled with table and models", ProductFileLayout::ScrambledWithLimits,
         Cat({Short(9999), Xor(BytesOf(nine)), Xor(l), Xor(m8), Xor(m9)})},
        {"tagged with table and models", ProductFileLayout::TaggedWithLimits,
         Cat({Short(8888), tag, Xor(BytesOf(nine)), Xor(l), m8, m9})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto slot = std::make_unique<ProductSlot>();
        int encrypt = 0;
        ASSERT_TRUE(ParseProductFile(c.bytes.data(), c.bytes.size(), Key(), *slot, encrypt).Ok());
        // The tag is handed to the encoder again as an argument, and it must be the one in the
        // input bytes for the tagged case to match.
        EXPECT_EQ(EncodeProductFile(*slot, c.layout, Key(), {'Q', 'R', 'S', '7'}), c.bytes);
    }
}

TEST_F(ProductFileTest, OlderFileWrittenBackAsACurrentFile) {
    // The converted record of an older file saved plain gives a current file that loads to the
    // same record.
    Bytes all = BytesOf(MakeRecord());
    // The older layout has the same 223 leading bytes, but each component keeps only the first 439
    // of its 523 bytes. With seven rows that is 223 + 7 x 439 = 3296 bytes, and whatever follows
    // the rows in a current record is left out.
    Bytes legacy(all.begin(), all.begin() + 223);
    for (int i = 0; i < RecordComponents; ++i)
        legacy.insert(legacy.end(), all.begin() + 223 + i * 523, all.begin() + 223 + i * 523 + 439);
    auto slot = std::make_unique<ProductSlot>();
    int encrypt = 0;
    ASSERT_TRUE(ParseProductFile(legacy.data(), legacy.size(), Key(), *slot, encrypt).Ok());
    ASSERT_TRUE(WriteProductFile("\\NEW.PRD", *slot, ProductFileLayout::Plain).Ok());
    Bytes written = ReadBytes("NEW.PRD");
    // The plain layout is the bare record, so the file must equal the converted record in memory
    // with nothing before or after it.
    EXPECT_EQ(written, BytesOf(slot->record));
    auto again = std::make_unique<ProductSlot>();
    ASSERT_TRUE(LoadProductFile("\\NEW.PRD", *again).Ok());
    EXPECT_EQ(BytesOf(again->record), BytesOf(slot->record));
    EXPECT_EQ(BytesOf(again->limits), BytesOf(slot->limits));
}

// The save works on WorkingProduct in place: it completes the record first and then writes it, so
// the checks can read the results from memory and compare the file with the same bytes.
TEST_F(ProductFileTest, SaveCompletesTheProduct) {
    // Fractions 0.5 and 0.5 of formula weights 100 and 200: 1000 x 0.5 / 100 + 1000 x 0.5 / 200
    // = 7.5, shares 5 / 7.5 and 2.5 / 7.5, molar total 7.5e-6 after the division by 1e6.
    std::memset(&WorkingProduct, 0, sizeof WorkingProduct);
    WorkingProduct.record = MakeRecord();
    ProductRecord& r = WorkingProduct.record;
    r.kind = -1;
    r.molarTotal = 123.0f; // recomputed, not added to
    r.weightFraction[0] = 0.5f;
    r.weightFraction[1] = 0.5f;
    // A negative fraction counts as an empty row: it is set to 0 and left out of the component
    // count, which ends at 2.
    r.weightFraction[2] = -0.3f;
    r.components[0].formulaWeight = 100.0f;
    r.components[1].formulaWeight = 200.0f;
    r.components[0].targetLimit = 150.0f;
    r.components[1].targetLimit = 60.0f;
    // Only the base name of this field survives. The old folder is dropped, the extension is
    // replaced by .PRD, and the letter case of hv100 is kept.
    SetFieldText(r.fileName, "C:\\OLD\\hv100.xyz");
    EncryptProductFiles = 0;
    std::string path;
    ASSERT_TRUE(StoreProductFile("\\ZEPO", &path).Ok());
    EXPECT_EQ(path, "\\ZEPO\\INHIB\\hv100.PRD");
    // The unary plus passes a copy of the value. The test macros take their arguments by const
    // reference, which cannot bind to a field of a packed record.
    EXPECT_EQ(+r.kind, 1);
    EXPECT_FLOAT_EQ(+r.molarTotal, 7.5e-6f);
    EXPECT_EQ(+r.weightFraction[2], 0.0f);
    EXPECT_EQ(+r.componentCount, 2);
    // The lower of the two target limits, 150 and 60, taken as it stands. Dividing by the fraction
    // of 0.5 would have given 120.
    EXPECT_EQ(+r.productLimit, 60.0f);
    // Sorted by target code: the phosphonate (code 0) before the copolymer (code 2).
    EXPECT_EQ(FieldText(r.components[0].name), "PHOSPHONATE");
    EXPECT_FLOAT_EQ(+r.molarShare[0], 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(+r.molarShare[1], 1.0f / 3.0f);
    EXPECT_EQ(ReadBytes("ZEPO/INHIB/hv100.PRD"), BytesOf(r));

    EncryptProductFiles = 1;
    // A trailing backslash on the folder must lead to the same path. With the encrypt flag set,
    // the same record now goes out behind the 9999 marker, replacing the plain file.
    ASSERT_TRUE(StoreProductFile("\\ZEPO\\", &path).Ok());
    EXPECT_EQ(ReadBytes("ZEPO/INHIB/hv100.PRD"), Cat({Short(9999), Xor(BytesOf(r))}));
}

TEST_F(ProductFileTest, SaveSortsTheRowsInUse) {
    std::memset(&WorkingProduct, 0, sizeof WorkingProduct);
    WorkingProduct.record = MakeRecord();
    ProductRecord& r = WorkingProduct.record;
    // Rows 1 and 3 filled, row 2 empty: written as rows 1 and 2, sorted by target code and name.
    r.components[0] = MakeRaw("ZINC", 3, 0);
    r.components[2] = MakeRaw("ORTHO", 3, 0);
    // This row has a name but a fraction of 0, and it is the fraction that decides whether a row
    // is in use, so it is dropped and the rows below close up.
    r.components[1] = MakeRaw("UNUSED", 0, 0);
    r.weightFraction[0] = 0.2f;
    r.weightFraction[1] = 0.0f;
    r.weightFraction[2] = 0.3f;
    SetFieldText(r.fileName, "SORTED.PRD");
    ASSERT_TRUE(StoreProductFile("\\ZEPO").Ok());
    EXPECT_EQ(+r.componentCount, 2);
    EXPECT_EQ(FieldText(r.components[0].name), "ORTHO");
    EXPECT_EQ(+r.weightFraction[0], 0.3f);
    EXPECT_EQ(FieldText(r.components[1].name), "ZINC");
    EXPECT_EQ(+r.weightFraction[1], 0.2f);
    EXPECT_EQ(+r.weightFraction[2], 0.0f);
    EXPECT_EQ(FieldText(r.components[0].fileName), "NEW PRODUCT");
    // The models were zeroed at the start, so these names can only come from the save, which fills
    // the models from the rows in their sorted order.
    EXPECT_EQ(FieldText(WorkingProduct.models[0].record.name), "ORTHO");
    EXPECT_EQ(FieldText(WorkingProduct.models[1].record.name), "ZINC");
}

TEST_F(ProductFileTest, SaveTruncatesALongerFile) {
    // The old file is longer than a plain record of 3965 bytes. A tail left behind would lie where
    // a reader expects the limits table and the models.
    WriteBytes("ZEPO/INHIB/LONG.PRD", Bytes(9000, 0xEE));
    std::memset(&WorkingProduct, 0, sizeof WorkingProduct);
    WorkingProduct.record = MakeRecord();
    SetFieldText(WorkingProduct.record.fileName, "LONG.PRD");
    EncryptProductFiles = 0;
    ASSERT_TRUE(StoreProductFile("\\ZEPO").Ok());
    EXPECT_EQ(ReadBytes("ZEPO/INHIB/LONG.PRD").size(), 3965u);
    // Nothing left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root_ / "ZEPO" / "INHIB"),
                            std::filesystem::directory_iterator()),
              1);
}

// The old file holds a limits table that the new save would not write, so even a partial overwrite
// would change its bytes.
TEST_F(ProductFileTest, FailedWriteLeavesTheOldFileWhole) {
    const Bytes old = Cat({BytesOf(MakeRecord()), BytesOf(MakeLimits())});
    WriteBytes("ZEPO/INHIB/KEEP.PRD", old);
    // The temporary file cannot be made.
    TestingFailNthCreate(1);
    std::memset(&WorkingProduct, 0, sizeof WorkingProduct);
    WorkingProduct.record = MakeRecord("CHANGED");
    SetFieldText(WorkingProduct.record.fileName, "KEEP.PRD");
    EXPECT_EQ(StoreProductFile("\\ZEPO").status, ProductFileStatus::CannotCreate);
    // Cleared straight after the save, so that the forced failure cannot carry over into later
    // file calls.
    TestingClearFileFailures();
    EXPECT_EQ(ReadBytes("ZEPO/INHIB/KEEP.PRD"), old);
}

TEST_F(ProductFileTest, SaveRefusesUnusableNames) {
    struct Case {
        const char* field;
        ProductFileStatus status;
    };
    using S = ProductFileStatus;
    // Length is checked first: a field of four characters such as A.PR is too short. The
    // placeholder name is refused in either letter case, with or without an extension, and so is
    // an asterisk anywhere in the name. The last case is long enough, but nothing is left before
    // the extension once its folder is removed.
    const Case cases[] = {
        {"A.PR", S::NameTooShort},         {"", S::NameTooShort},
        {"no file.prd", S::NameRefused},   {"NO FILE", S::NameRefused},
        {"*.PRD", S::NameRefused},         {"AB*C.PRD", S::NameRefused},
        {"C:\\DIR\\.PRD", S::NameRefused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        std::memset(&WorkingProduct, 0, sizeof WorkingProduct);
        WorkingProduct.record = MakeRecord();
        SetFieldText(WorkingProduct.record.fileName, c.field);
        EXPECT_EQ(StoreProductFile("\\ZEPO").status, c.status);
    }
    // A refused name must be caught before any file is made, temporary files included.
    EXPECT_TRUE(std::filesystem::is_empty(root_ / "ZEPO" / "INHIB"));
    EXPECT_EQ(ProductFileErrorText("", {.status = S::NameRefused, .detail = {}}), MsgNoFileName);
    // No INHIB folder to write into.
    std::memset(&WorkingProduct, 0, sizeof WorkingProduct);
    WorkingProduct.record = MakeRecord();
    EXPECT_EQ(StoreProductFile("\\NOWHERE").status, S::CannotCreate);
}

TEST(ProductListEntry, MarkersTagsAndFileNames) {
    auto list = [](const Bytes& bytes, const char* fileName, ProductRecord& out) {
        return ParseProductListEntry(bytes.data(), bytes.size(), Key(), fileName, out).status;
    };
    using S = ProductFileStatus;
    ProductRecord out;
    ProductRecord rec = MakeRecord();
    const Bytes tagged = Cat({Short(8888), {'K', 'T', 'R', 'x'}, Xor(BytesOf(rec))});
    EXPECT_EQ(list(tagged, "T.PRD", out), S::Dropped);
    // 3400 bytes less the two-byte marker and four-byte tag leaves 3394: too short for a current
    // record of 3965 but enough for an older one of 3296. Tagged files of either age are kept out
    // of the list.
    Bytes olderTagged(tagged.begin(), tagged.begin() + 3400);
    EXPECT_EQ(list(olderTagged, "T.PRD", out), S::Dropped);

    // A scrambled record whose field does not end in PRD must name its own file.
    SetFieldText(rec.fileName, "ABC.MET");
    const Bytes scrambled = Cat({Short(9999), Xor(BytesOf(rec))});
    // The comparison with the file's own name ignores letter case. On a match the extension in the
    // returned record becomes .prd, so ABC.MET is listed as ABC.prd.
    ASSERT_EQ(list(scrambled, "abc.met", out), S::Ok);
    EXPECT_EQ(FieldText(out.fileName), "ABC.prd");
    EXPECT_EQ(list(scrambled, "XYZ.MET", out), S::Dropped);
    // A plain record is not checked.
    EXPECT_EQ(list(BytesOf(rec), "XYZ.MET", out), S::Ok);
    // The plain record also keeps its name as stored, without the change of extension made for the
    // scrambled one.
    EXPECT_EQ(FieldText(out.fileName), "ABC.MET");

    std::memset(rec.fileName, 'F', sizeof rec.fileName); // no terminator within 79 bytes
    EXPECT_EQ(list(Cat({Short(9999), Xor(BytesOf(rec))}), "F.PRD", out), S::Dropped);
    SetFieldText(rec.fileName, "");
    EXPECT_EQ(list(Cat({Short(9999), Xor(BytesOf(rec))}), "F.PRD", out), S::Dropped);
    // A name ending in prd, in either case, is accepted without being compared: this one names
    // where.prd while the file is F.PRD.
    SetFieldText(rec.fileName, "c:\\any\\where.prd");
    EXPECT_EQ(list(Cat({Short(9999), Xor(BytesOf(rec))}), "F.PRD", out), S::Ok);
}

TEST_F(ProductFileTest, RawMaterialFiles) {
    using S = ProductFileStatus;
    ComponentRecord raw = MakeRaw("ORTHOPHOSPHATE", 38, 99);
    raw.terms[0] = {100, -1};
    raw.ranges[0] = {6.5f, 9.0f};
    const Bytes r = BytesOf(raw);

    ComponentRecord got;
    WriteBytes("R523.INH", r);
    ASSERT_TRUE(ReadRawMaterialFile("\\R523.INH", got).Ok());
    EXPECT_EQ(BytesOf(got), r);

    // The 523-byte record followed by 77 more bytes makes 600. The reader takes the record from
    // the front and ignores the rest.
    WriteBytes("R600.INH", Cat({r, Bytes(77, 0xAB)}));
    ASSERT_TRUE(ReadRawMaterialFile("\\R600.INH", got).Ok());
    EXPECT_EQ(BytesOf(got), r);

    // The older layout: its terms are cleared and its ranges unset.
    WriteBytes("R439.INH", Bytes(r.begin(), r.begin() + 439));
    ASSERT_TRUE(ReadRawMaterialFile("\\R439.INH", got).Ok());
    const Bytes converted = BytesOf(got);
    EXPECT_EQ(Bytes(converted.begin(), converted.begin() + 439), Bytes(r.begin(), r.begin() + 439));
    EXPECT_EQ(+got.terms[0].code, 0);
    EXPECT_EQ(+got.terms[0].transform, 0);
    EXPECT_EQ(+got.ranges[0].minimum, MissingValue);

    // A copy taken before the two failing reads. Neither may touch the caller's record, so the
    // reader has to check everything before it stores anything.
    ComponentRecord before = got;
    // One byte less than the older layout of 439 bytes, the smallest size that can be read.
    WriteBytes("R438.INH", Bytes(r.begin(), r.begin() + 438));
    EXPECT_EQ(ReadRawMaterialFile("\\R438.INH", got).status, S::ShortRecord);
    ComponentRecord bad = raw;
    bad.terms[1] = {777, 1};
    WriteBytes("BAD.INH", BytesOf(bad));
    // The length is right, but a term carries a code that is not known. The result hands back that
    // code, 777, so that a message can name it.
    ProductFileResult refused = ReadRawMaterialFile("\\BAD.INH", got);
    EXPECT_EQ(refused.status, S::UnknownCode);
    EXPECT_EQ(+refused.code, 777);
    EXPECT_EQ(BytesOf(got), BytesOf(before));

    // Writing truncates; the editor's write never creates a file.
    ASSERT_TRUE(WriteRawMaterialFile("\\R600.INH", raw, true).Ok());
    EXPECT_EQ(ReadBytes("R600.INH"), r);
    EXPECT_EQ(WriteRawMaterialFile("\\NEW.INH", raw, true).status, S::CannotCreate);
    EXPECT_FALSE(std::filesystem::exists(root_ / "NEW.INH"));
    ASSERT_TRUE(WriteRawMaterialFile("\\NEW.INH", raw, false).Ok());
    EXPECT_EQ(ReadBytes("NEW.INH"), r);
}

// The product save and the raw-material write failing at each create, write and rename: the old
// file byte for byte, no temporary file, the message naming the file, and the records in memory
// as they were.
TEST_F(ProductFileTest, FailedSavesKeepTheOldFilesWhole) {
    TestingInstallDialogDriver();
    const std::string folder = Native("ZEPO/INHIB");
    const Bytes old = Cat({BytesOf(MakeRecord()), BytesOf(MakeLimits())});
    std::memset(&WorkingProduct, 0, sizeof WorkingProduct);
    WorkingProduct.record = MakeRecord("CHANGED");
    SetFieldText(WorkingProduct.record.fileName, "KEEP.PRD");
    // With the record already complete, the completion inside each save has nothing left to
    // change, so the later comparison with inMemory sees only what a failure did.
    CompleteProductRecord(WorkingProduct); // as a save leaves it
    const Bytes inMemory = BytesOf(WorkingProduct);
    // SaveProductFile is given no path here, so the folder comes from this global.
    std::snprintf(DataDirectory, sizeof DataDirectory, "\\ZEPO");
    int result = 0;
    write_failures::Operations product;
    // Puts back the file, the working product, the selection flag and the dialog record, so that
    // each round is judged on its own and an earlier failure cannot hide or cause a later one.
    product.setUp = [&] {
        WriteBytes("ZEPO/INHIB/KEEP.PRD", old);
        std::memcpy(&WorkingProduct, inMemory.data(), inMemory.size());
        AnyProductSelected = 0;
        TestingResetDialogDriver();
    };
    product.save = [&] {
        // The answer is queued before the save, because a failed save shows a message box and
        // needs a reply before it can return.
        TestingAnswerMessageBoxes({IDOK});
        result = SaveProductFile(nullptr, nullptr);
    };
    product.check = [&](const std::string&) {
        EXPECT_EQ(result, -1);
        EXPECT_EQ(ReadBytes("ZEPO/INHIB/KEEP.PRD"), old);
        // Listing the whole folder shows any leftover temporary file, whatever its name.
        EXPECT_EQ(write_failures::Names(folder), std::set<std::string>{"KEEP.PRD"});
        ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
        EXPECT_EQ(TestingMessageBoxesShown()[0].caption, "\\ZEPO\\INHIB\\KEEP.PRD");
        EXPECT_EQ(BytesOf(WorkingProduct), inMemory);
        EXPECT_EQ(AnyProductSelected, 0);
    };
    // The number of failures tried is fixed as well. Without it, a loop that never forced a
    // failure would pass, and a file operation added to the save would go unnoticed.
    EXPECT_EQ(write_failures::ForEachFailure(folder, product), 5);

    const ComponentRecord raw = MakeRaw("ACID", -1, 0);
    const Bytes oldRaw = BytesOf(MakeRaw("OLD", 3, 0));
    ProductFileResult written;
    write_failures::Operations rawMaterial;
    rawMaterial.setUp = [&] { WriteBytes("ZEPO/INHIB/R.INH", oldRaw); };
    // This call reports through its result instead of a message box. It asks for an existing file,
    // which setUp has just written.
    rawMaterial.save = [&] { written = WriteRawMaterialFile("\\ZEPO\\INHIB\\R.INH", raw, true); };
    rawMaterial.check = [&](const std::string&) {
        EXPECT_FALSE(written.Ok());
        EXPECT_EQ(ReadBytes("ZEPO/INHIB/R.INH"), oldRaw);
        // KEEP.PRD is still in the folder from the product rounds, so it belongs in the expected
        // list.
        EXPECT_EQ(write_failures::Names(folder), (std::set<std::string>{"KEEP.PRD", "R.INH"}));
    };
    EXPECT_EQ(write_failures::ForEachFailure(folder, rawMaterial), 5);
    TestingResetDialogDriver();
}

TEST_F(ProductFileTest, ScramblingKeyComesFromTheSettingsFile) {
    Bytes block(3965);
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<std::uint8_t>(i * 7);
    Bytes out(block.size());

    // Default key; scrambling twice gives the block back.
    ScrambleProduct(out.data(), block.data());
    EXPECT_EQ(out, Xor(block));
    // Source and target are the same buffer here, so the scrambling has to work in place. XOR with
    // the same key a second time restores the input.
    ScrambleProduct(out.data(), out.data());
    EXPECT_EQ(out, block);

    // Another key in the settings file.
    ASSERT_TRUE(WritePrivateProfileStringA("Keldor DEMO", "ProductFileKey", "0102030405060708",
                                           "\\Halvane\\halvnk.ini"));
    ScrambleLimits(out.data(), block.data());
    // The hex text gives key bytes 1 to 8, repeated every eight bytes: byte 0 is combined with 1,
    // byte 7 with 8 and byte 8 with 1 again.
    for (std::size_t i = 0; i < 600; ++i)
        ASSERT_EQ(+out[i], block[i] ^ static_cast<std::uint8_t>(i % 8 + 1)) << i;

    // A malformed value falls back to the default.
    ASSERT_TRUE(WritePrivateProfileStringA("Keldor DEMO", "ProductFileKey", "12XY",
                                           "\\Halvane\\halvnk.ini"));
    ScrambleComponentModel(out.data(), block.data());
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 535),
              Xor(Bytes(block.begin(), block.begin() + 535)));
}

TEST_F(ProductFileTest, LegacyScrambleZeroFillsAShortTarget) {
    Bytes source(3296, 0x11);
    Bytes target(3965, 0xFF);
    // Only ten source bytes are given, so ten are scrambled and the other 3955 of the 3965-byte
    // target are set to zero, leaving no old content behind them.
    ScrambleLegacyProduct(target.data(), source.data(), 10);
    EXPECT_EQ(Bytes(target.begin(), target.begin() + 10), Xor(Bytes(10, 0x11)));
    EXPECT_EQ(Bytes(target.begin() + 10, target.end()), Bytes(3955, 0));

    std::fill(target.begin(), target.end(), 0xFF);
    // A count above the older record size is cut to 3296, so the source is not read past its end.
    // In this case the last 669 bytes of the target are left as they were, not zeroed.
    ScrambleLegacyProduct(target.data(), source.data(), 5000);
    EXPECT_EQ(Bytes(target.begin(), target.begin() + 3296), Xor(source));
    EXPECT_EQ(Bytes(target.begin() + 3296, target.end()), Bytes(669, 0xFF));
}

} // namespace
