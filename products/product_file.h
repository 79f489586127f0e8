// Product, metallurgy and raw-material files: reading every layout (current, older, scrambled
// behind the 9999 or 8888 marker), converting older layouts in memory, writing product and
// raw-material files, and the texts the caller shows for each outcome.
//
// Product and metallurgy files (*.PRD, *.MET), by length and first short:
//   3965              not 9999   the ProductRecord
//   3967              9999       the marker, the record scrambled
//   3965 on, other    8888       the marker, a 4-byte tag, record and limit table scrambled,
//                                then the extra component models as they are
//   3965 on, other    9999       the marker, record, limit table and each extra model scrambled
//   3965 on, other    other      record, limit table, extra models, as they are
//   below 3965        9999       the marker, a LegacyProductRecord scrambled
//   below 3965        other      a LegacyProductRecord
// A limit table is read only when all its 600 bytes are there; otherwise it is built from the raw
// materials. A file that ends inside its record, or before the extra component models its count
// asks for, is refused; so is an older file behind the 8888 marker, whose body no layout defines.
// Raw-material files (*.INH): a ComponentRecord (523 bytes or more) or, from 439 bytes, a
// LegacyComponentRecord.
#pragma once

#include "engine/product_record.h"
#include "products/product_scramble.h"
#include "state/product_slots.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class ProductFileStatus {
    Ok,
    Dropped,          // listing only: a "KTR" tag, or a file-name field that does not fit the file
    CannotOpen,       // the file cannot be opened or read
    ShortRecord,      // the file ends inside its record
    ShortModels,      // the file ends before the extra component models its count asks for
    UnreadableLayout, // an older file behind the 8888 marker
    UnknownCode,      // a target or term code that names no model variable
    ValueRefused,     // a value its forms would refuse (detail says which)
    NameTooShort,     // saving: a file-name field of 4 characters or fewer; nothing written
    NameRefused,      // saving: "NO FILE..." or a name with "*"; nothing written
    CannotCreate,     // saving: the file cannot be created
    WriteFailed,      // saving: the file was created but not written whole
};

struct ProductFileResult {
    ProductFileStatus status = ProductFileStatus::Ok;
    int component = -1; // UnknownCode: the component model (0-based) that holds the code
    int code = 0;       // UnknownCode: the code
    std::string detail; // ValueRefused: what is wrong, as the forms word it
    bool Ok() const { return status == ProductFileStatus::Ok; }
};

// The markers of scrambled product files.
inline constexpr std::int16_t MarkerScrambled = 9999;
inline constexpr std::int16_t MarkerTagged = 8888;

// The longest file content any layout reads: marker, tag, record, table, 21 extra models.
inline constexpr std::size_t MaxProductFileBytes =
    2 + 4 + sizeof(ProductRecord) + sizeof(ProductLimits) +
    (MaxComponentModels - RecordComponents) * sizeof(ComponentModel);

// --- Reading -----------------------------------------------------------------------------------

// Loads a product or metallurgy file (its first MaxProductFileBytes bytes, the length of the file
// as it stands) into slot: record, component models and limit table. The component count is
// clamped to 0..28, the current-layout fix-ups applied, and every target and term code in use
// checked, and every value checked as its forms would take it (CheckProductValues; the first row's
// fraction at most 0.0001 is left to the selection's judgement). encrypt takes the value
// EncryptProductFiles gets from this file (unchanged for an older layout). On failure slot and
// encrypt are left as they were.
ProductFileResult ParseProductFile(const std::uint8_t* bytes, std::size_t size,
                                   const ProductFileKey& key, ProductSlot& slot, int& encrypt);
// Reads the file at path and parses it with the key from the settings file; on success slot is
// replaced and EncryptProductFiles set. The file is never written.
ProductFileResult LoadProductFile(const char* path, ProductSlot& slot);

// The record of a file for the selection list (only its name and description are shown). A
// scrambled current file whose file-name field does not end in "PRD" is listed only when the
// field's name part equals fileName's (ignoring case); the field then becomes that name + ".prd".
ProductFileResult ParseProductListEntry(const std::uint8_t* bytes, std::size_t size,
                                        const ProductFileKey& key, const char* fileName,
                                        ProductRecord& record);
ProductFileResult ReadProductListEntry(const char* path, ProductRecord& record);
// A file for the selection list, judged as choosing it would judge it: Ok with the record's list
// texts; Dropped (a file of another program behind its "KTR" tag, or a sound scrambled record
// that names another file) or CannotOpen, which the list leaves out; or, for a damaged file, the
// refusal its loading gives (cut short, an unreadable layout, a code or value no form gives) or
// ValueRefused for a file longer than any layout, a scrambled file-name field that names no file,
// or a name or description holding control characters, which no form types. The list shows a
// damaged file by its file name, so that no row of random characters stands for it.
ProductFileResult JudgeProductListFile(const char* path, ProductRecord& record);

// A raw-material file into raw; on failure raw is left as it was.
ProductFileResult ParseRawMaterial(const std::uint8_t* bytes, std::size_t size,
                                   ComponentRecord& raw);
ProductFileResult ReadRawMaterialFile(const char* path, ComponentRecord& raw);

// The steps of a load, for the editor and the tests.
void ConvertLegacyProduct(const LegacyProductRecord& legacy, ProductRecord& record);
void ConvertLegacyComponent(const LegacyComponentRecord& legacy, ComponentRecord& raw);
void ApplyRecordFixups(ProductRecord& record);
// Ok, or UnknownCode naming the first component model in use with a bad target or term code.
ProductFileResult CheckModelCodes(const ProductSlot& slot);
ProductFileResult CheckRawMaterialCodes(const ComponentRecord& raw, int component);

// --- Writing -----------------------------------------------------------------------------------

enum class ProductFileLayout {
    Plain,               // the record: 3965 bytes
    Scrambled,           // 9999 and the record scrambled: 3967 bytes
    PlainWithLimits,     // record, limit table, extra component models
    ScrambledWithLimits, // 9999, then record, limit table and each extra model scrambled
    TaggedWithLimits,    // 8888, tag, record and limit table scrambled, extra models as they are
};

using ProductFileTag = std::array<char, 4>;

// The bytes of a product file in the given layout; extra component models (those beyond 7) are
// written only by the layouts with a limit table.
std::vector<std::uint8_t> EncodeProductFile(const ProductSlot& slot, ProductFileLayout layout,
                                            const ProductFileKey& key,
                                            const ProductFileTag& tag = {'K', 'L', 'D', '1'});
// Writes the slot in the given layout, with the key from the settings file, as the file at path,
// replacing (so truncating) what it held. The bytes go to a temporary file that then takes the
// file's place, so a failed write leaves the old file as it was.
ProductFileResult WriteProductFile(const char* path, const ProductSlot& slot,
                                   ProductFileLayout layout,
                                   const ProductFileTag& tag = {'K', 'L', 'D', '1'});

// Completes a product before it is saved: kind -1 becomes 1, molar total, molar shares, product
// limit and component count are computed from the seven raw materials, and the component models
// are rebuilt and sorted (BuildComponentModels).
void CompleteProductRecord(ProductSlot& slot);

// Saves the working product as dataDirectory + "\INHIB\" + the name part of its file-name field +
// ".PRD": completes it, then writes the record scrambled behind 9999 when EncryptProductFiles is
// set, else plain, truncating any longer content. NameTooShort writes nothing and counts as
// success for the caller (result 0); NameRefused and CannotCreate are the failures (result -1).
// The caller shows the message and, on Ok, sets AnyProductSelected. path receives the file written.
ProductFileResult StoreProductFile(const char* dataDirectory, std::string* path = nullptr);

// Writes the 523-byte raw material as the file, replacing what it held, as WriteProductFile does.
// With mustExist the file must already exist and be writable (the raw-material editor never creates
// one); CannotCreate otherwise.
ProductFileResult WriteRawMaterialFile(const char* path, const ComponentRecord& raw,
                                       bool mustExist);

// The name part of a path: without drive, directory and extension.
std::string FileNamePart(const std::string& path);

// --- Messages ----------------------------------------------------------------------------------

inline constexpr const char* MsgNoFileName =
    "I'm sorry, no file name was entered.  Please enter a file name such as HV100.PRD";
inline constexpr const char* CaptionPleaseCorrect = "ERROR - PLEASE CORRECT";
// Captioned with the full path of the file.
inline constexpr const char* MsgCannotCreateProduct = "Error: Cannot open or create inhibitor file";
// Followed by the file-name field.
inline constexpr const char* MsgProductStored = "Product Data Successfully Stored in file ";
inline constexpr const char* CaptionStoredEncrypted = "INFORMATION - ENCRYPTED";
inline constexpr const char* CaptionStoredNotEncrypted = "INFORMATION - NOT ENCRYPTED";
// The caption of a product or raw-material file that was refused.
inline constexpr const char* CaptionProductNotLoaded = "PRODUCT NOT LOADED";

// The caption of a metallurgy file that was refused.
inline constexpr const char* CaptionMetalNotLoaded = "METAL NOT LOADED";

// What a refused file was to be: the messages name it so.
enum class ProductFileKind { Product, Metallurgy, RawMaterial };
// The text shown when a file is refused, beginning with its name, e.g. "SCALE.PRD is not a valid
// product file! The file ends inside its product record."; empty for Ok.
std::string ProductFileErrorText(const char* fileName, const ProductFileResult& result,
                                 ProductFileKind kind = ProductFileKind::Product);
