// Reading product, metallurgy and raw-material files in every layout, with the conversion of the
// older layouts in memory and the checks that keep a bad file from being loaded.
#include "products/product_file.h"

#include "engine/model_variables.h"
#include "platform/kernel.h"
#include "products/product_limits.h"
#include "state/product_values.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>

namespace {

// These sizes decide which layout a file has: ReadRecord takes a file of RecordBytes or more as
// current and a shorter one as older, and LayoutOf adds them up to find where each part begins. A
// change to any of these structs therefore changes which files can be read.
constexpr std::size_t RecordBytes = sizeof(ProductRecord);
constexpr std::size_t LegacyBytes = sizeof(LegacyProductRecord);
constexpr std::size_t LimitsBytes = sizeof(ProductLimits);
constexpr std::size_t ModelBytes = sizeof(ComponentModel);

// Copied rather than read through a cast pointer, because the file bytes carry no alignment
// guarantee. The caller must have at least two bytes; ReadRecord checks that first. On this
// little-endian platform the bytes 0F 27 give 9999 and B8 22 give 8888.
std::int16_t FirstShort(const std::uint8_t* bytes) {
    std::int16_t v;
    std::memcpy(&v, bytes, sizeof v);
    return v;
}

// Copies a block out of the file bytes, unscrambling it when asked.
template <class T>
void TakeBlock(const std::uint8_t* from, bool scrambled, const ProductFileKey& key, T& block) {
    // The writer scrambles with the same ScrambleBytes and key, so reading relies on the routine
    // undoing itself. Both sides also use one call per block, so record, limit table and each
    // model must stay separate calls here.
    if (scrambled)
        ScrambleBytes(&block, from, sizeof block, key);
    else
        std::memcpy(&block, from, sizeof block);
}

ProductFileResult Fail(ProductFileStatus status) {
    return {status, -1, 0, {}};
}

// The component number of the failed check is passed on, while code stays 0 because only
// UnknownCode uses it.
ProductFileResult Refused(const ProductValueCheck& check) {
    return {ProductFileStatus::ValueRefused, check.component, 0, check.message};
}

// Up to cap bytes of the file at path, and the length of the whole file in *whole when given;
// false when it cannot be opened or read.
bool ReadFileBytes(const char* path, std::size_t cap, std::vector<std::uint8_t>& bytes,
                   LONG* whole = nullptr) {
    HFILE file = _lopen(path, OF_READ);
    if (file == HFILE_ERROR)
        return false;
    // Seeking to the end yields the length; the position must then go back to the start, or the
    // read below would return nothing.
    LONG length = _llseek(file, 0, FILE_END);
    if (length < 0 || _llseek(file, 0, FILE_BEGIN) != 0) {
        _lclose(file);
        return false;
    }
    if (whole != nullptr)
        *whole = length;
    // Only the buffer is capped. The length in whole stays that of the entire file, which
    // JudgeProductListFile needs for its message.
    bytes.resize(std::min(static_cast<std::size_t>(length), cap));
    UINT got = _lread(file, bytes.data(), static_cast<UINT>(bytes.size()));
    _lclose(file);
    if (got == static_cast<UINT>(HFILE_ERROR))
        return false;
    // A read may return fewer bytes than asked for. Shrinking to what arrived lets the later size
    // checks see a cut file instead of zeros that were never in it.
    bytes.resize(got);
    return true;
}

std::string LastComponent(const char* path) {
    std::string p = path ? path : "";
    std::size_t start = p.find_last_of("\\/");
    return start == std::string::npos ? p : p.substr(start + 1);
}

// The sizes are compared first because this form of std::equal reads as many characters from b as
// a has. The characters go to toupper as unsigned char, since a negative value other than EOF is
// undefined there.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::toupper(x) == std::toupper(y);
           });
}

// Text read from a file may fill its field without a final zero. Ending each field in its last
// byte keeps later string reads inside the field, at the cost of that last character.
void TerminateComponentTexts(ComponentRecord& raw) {
    raw.name[19] = '\0';
    raw.secondName[19] = '\0';
    raw.text319[19] = '\0';
    raw.text339[19] = '\0';
    raw.fileName[sizeof raw.fileName - 1] = '\0';
    raw.text359[sizeof raw.text359 - 1] = '\0';
}

// Where the parts of a current-layout file lie.
struct CurrentLayout {
    // Offsets count from the start of the file. For a tagged file the record starts at 6 (marker
    // 2, tag 4) and the limit table at 6 + 3965 = 3971.
    std::size_t recordAt;
    bool scrambled;
    bool hasLimitsTrailer; // a layout whose limit table may follow the record
    std::size_t limitsAt;
    bool modelsScrambled;
    int encrypt;
};

CurrentLayout LayoutOf(std::size_t size, std::int16_t marker) {
    // At these two lengths the file can hold only a record, so 9999 is the only marker recognised:
    // a plain 3965-byte record that happens to start with the value 8888 is still read from offset
    // 0. A 3965-byte file that starts with 9999 gets recordAt 2, and ReadRecord then refuses it
    // because 2 + 3965 bytes are not there.
    if (size == RecordBytes || size == RecordBytes + 2) {
        if (marker == MarkerScrambled)
            return {2, true, false, 0, false, 1};
        return {0, false, false, 0, false, 0};
    }
    if (marker == MarkerTagged)
        return {6, true, true, 6 + RecordBytes, false, 1};
    if (marker == MarkerScrambled)
        return {2, true, true, 2 + RecordBytes, true, 1};
    return {0, false, true, RecordBytes, false, 0};
}

// Component models from the record, and those beyond 7 from the file; the count clamped to 0..28
// and, with extra models, recounted over all 28.
ProductFileResult BuildLoadedModels(ProductSlot& slot, const std::uint8_t* extra,
                                    std::size_t extraSize, bool scrambled,
                                    const ProductFileKey& key) {
    // The count comes straight from the file, so it is clamped before it is used as an index or to
    // work out a size. The first seven models are derived from the record's raw materials; only
    // those beyond them are stored in the file.
    ProductRecord& record = slot.record;
    int count = std::clamp<int>(record.componentCount, 0, MaxComponentModels);
    record.componentCount = static_cast<std::int16_t>(count);
    for (int i = 0; i < std::min(count, RecordComponents); ++i)
        BuildModelFromRecord(record, i, slot.models[i]);
    if (count <= RecordComponents)
        return {};

    // With a count of 9, two models must follow the limit table. When the file has no complete
    // limit table, extra is null, so a count above 7 is refused, as it is for a record-only or
    // older file.
    std::size_t need = static_cast<std::size_t>(count - RecordComponents) * ModelBytes;
    if (extra == nullptr || extraSize < need)
        return Fail(ProductFileStatus::ShortModels);
    for (int i = RecordComponents; i < count; ++i)
        TakeBlock(extra + (i - RecordComponents) * ModelBytes, scrambled, key, slot.models[i]);

    // Reached only when there are extra models. The tests are written as "not within" so that NaN
    // fails them as well. A fraction of 0.0005 becomes 0 and is not counted, while an unusable
    // share or factor is replaced and its model stays in use. The recount replaces the count from
    // the file, and CheckModelCodes then works with the new one.
    int counted = 0;
    for (ComponentModel& model : slot.models) {
        if (!(model.weightFraction > 0.001f && model.weightFraction < 1000.0f)) {
            model.weightFraction = 0.0f;
            continue;
        }
        ++counted;
        if (!(model.molarShare >= 1e-9f && model.molarShare <= 1e6f))
            model.molarShare = 0.1f;
        if (!(model.factor >= 0.0f && model.factor <= 1000.0f))
            model.factor = 1.0f;
    }
    record.componentCount = static_cast<std::int16_t>(counted);
    return {};
}

// The record of a file, current or older, as the listing and the loading both read it.
struct RecordRead {
    ProductFileResult result;
    bool current = false;
    CurrentLayout layout{};
};

// Turns the bytes into a ProductRecord whatever their layout, and leaves limit table and extra
// models to ParseProductFile, which finds them through layout. With listing set, a file tagged
// "KTR" is dropped before its length is judged. On failure record may already hold data, so
// callers pass a scratch record.
RecordRead ReadRecord(const std::uint8_t* bytes, std::size_t size, const ProductFileKey& key,
                      bool listing, ProductRecord& record) {
    RecordRead read;
    if (size < 2) {
        read.result = Fail(ProductFileStatus::ShortRecord);
        return read;
    }
    std::int16_t marker = FirstShort(bytes);
    if (marker == MarkerTagged && listing) {
        if (size < 6) {
            read.result = Fail(ProductFileStatus::ShortRecord);
            return read;
        }
        if (std::memcmp(bytes + 2, "KTR", 3) == 0) {
            read.result = Fail(ProductFileStatus::Dropped);
            return read;
        }
    }
    if (size >= RecordBytes) {
        read.current = true;
        read.layout = LayoutOf(size, marker);
        // Having RecordBytes bytes is not enough when a marker or tag comes first: a tagged file
        // needs 3971 and a scrambled one 3967.
        if (size < read.layout.recordAt + RecordBytes) {
            read.result = Fail(ProductFileStatus::ShortRecord);
            return read;
        }
        TakeBlock(bytes + read.layout.recordAt, read.layout.scrambled, key, record);
        return read;
    }
    if (marker == MarkerTagged) {
        read.result = Fail(ProductFileStatus::UnreadableLayout);
        return read;
    }
    // The older record is checked from where it starts, so a marker adds two bytes to the length
    // needed. Bytes after it are ignored.
    std::size_t at = marker == MarkerScrambled ? 2 : 0;
    if (size < at + LegacyBytes) {
        read.result = Fail(ProductFileStatus::ShortRecord);
        return read;
    }
    auto legacy = std::make_unique<LegacyProductRecord>();
    TakeBlock(bytes + at, marker == MarkerScrambled, key, *legacy);
    ConvertLegacyProduct(*legacy, record);
    return read;
}

} // namespace

void ConvertLegacyComponent(const LegacyComponentRecord& legacy, ComponentRecord& raw) {
    // Relies on the older record having the same fields in the same places as the start of the
    // current one. The older 439 bytes hold no terms or ranges, so these are filled in below; a
    // zero transform in the first term makes CheckRawMaterialCodes see an empty term list.
    std::memcpy(&raw, &legacy, sizeof legacy);
    TerminateComponentTexts(raw);
    for (int t = 0; t < ModelTermCount; ++t) {
        raw.terms[t] = {0, 0};
        raw.ranges[t] = {MissingValue, MissingValue};
    }
}

void ConvertLegacyProduct(const LegacyProductRecord& legacy, ProductRecord& record) {
    // ParseProductFile does not run ApplyRecordFixups on an older record, so the texts have to be
    // ended here. Password and protection are not taken from the older file and get fixed values.
    std::memcpy(&record, legacy.header, sizeof legacy.header);
    record.name[19] = '\0';
    record.fileName[79] = '\0';
    record.description[20] = '\0';
    for (int i = 0; i < RecordComponents; ++i)
        ConvertLegacyComponent(legacy.components[i], record.components[i]);
    SetFieldText(record.password, "NONE SELECTED");
    record.protect = 0;
}

// Must run before BuildLoadedModels, which derives the first seven models from this record; a
// later correction would not reach them. Running it twice changes nothing more, since 27 and 29
// are not mapped again and the replacement values lie within their ranges.
void ApplyRecordFixups(ProductRecord& record) {
    record.name[19] = '\0';
    record.fileName[79] = '\0';
    record.description[20] = '\0';
    for (ComponentRecord& raw : record.components) {
        TerminateComponentTexts(raw);
        // Codes 8 and 9 of older editors name what are now ResultVector slots 29 and 27.
        for (ModelTerm& term : raw.terms) {
            if (term.code == 9)
                term.code = 27;
            else if (term.code == 8)
                term.code = 29;
        }
        // "Not within", so that a value that is not a number is replaced too.
        if (!(raw.multiplier >= 1e-7f && raw.multiplier <= 1000.0f))
            raw.multiplier = 1.0f;
        // The same form of test as above: a formula weight of 0, a negative one or NaN becomes
        // 1000, so later divisions by it are defined.
        if (!(raw.formulaWeight >= 1e-7f && raw.formulaWeight <= 1000000.0f))
            raw.formulaWeight = 1000.0f;
    }
}

ProductFileResult CheckRawMaterialCodes(const ComponentRecord& raw, int component) {
    // A target code of -1 is accepted without a lookup. Any other code must name a model variable.
    if (raw.targetCode != -1 && !IsModelVariableCode(raw.targetCode))
        return {ProductFileStatus::UnknownCode, component, raw.targetCode, {}};
    // The models read the terms up to the first zero transform (at most six).
    for (int t = 0; t < 6 && raw.terms[t].transform != 0; ++t)
        if (!IsModelVariableCode(raw.terms[t].code))
            return {ProductFileStatus::UnknownCode, component, raw.terms[t].code, {}};
    return {};
}

// Uses the count BuildLoadedModels has settled, so models it no longer counts at the end of the
// list are not checked. The index goes into the result so that the message can name the raw
// material.
ProductFileResult CheckModelCodes(const ProductSlot& slot) {
    int count = std::clamp<int>(slot.record.componentCount, 0, MaxComponentModels);
    for (int i = 0; i < count; ++i)
        if (ProductFileResult r = CheckRawMaterialCodes(slot.models[i].record, i); !r.Ok())
            return r;
    return {};
}

ProductFileResult ParseProductFile(const std::uint8_t* bytes, std::size_t size,
                                   const ProductFileKey& key, ProductSlot& slot, int& encrypt) {
    // Everything is built in a scratch slot and copied to the caller's at the very end, so each
    // early return leaves slot and encrypt untouched. The order matters: fix-ups, then models,
    // then the code check, and only then a limit table built from models whose codes are known.
    auto loaded = std::make_unique<ProductSlot>();
    RecordRead read = ReadRecord(bytes, size, key, false, loaded->record);
    if (!read.result.Ok())
        return read.result;

    bool haveLimits = false;
    const std::uint8_t* extra = nullptr;
    std::size_t extraSize = 0;
    if (read.current) {
        ApplyRecordFixups(loaded->record);
        const CurrentLayout& layout = read.layout;
        // A file of 3965 + 599 bytes has no complete table, so its table is built below. One of
        // 3965 + 600 bytes has a table and zero bytes of extra models, which is enough for a count
        // up to 7.
        if (layout.hasLimitsTrailer && size >= layout.limitsAt + LimitsBytes) {
            TakeBlock(bytes + layout.limitsAt, layout.scrambled, key, loaded->limits);
            haveLimits = true;
            extra = bytes + layout.limitsAt + LimitsBytes;
            extraSize = size - (layout.limitsAt + LimitsBytes);
        }
    }
    ProductFileResult models =
        BuildLoadedModels(*loaded, extra, extraSize, read.layout.modelsScrambled, key);
    if (!models.Ok())
        return models;
    if (ProductFileResult codes = CheckModelCodes(*loaded); !codes.Ok())
        return codes;
    if (!haveLimits)
        BuildProductLimits(*loaded);
    if (ProductValueCheck values = CheckProductValues(*loaded, FirstFraction::JudgedBySelection);
        !values.ok)
        return Refused(values);

    // Nothing can be refused from here on. An older layout leaves encrypt alone, so the caller's
    // present setting lives on.
    slot = *loaded;
    if (read.current)
        encrypt = read.layout.encrypt;
    return {};
}

ProductFileResult LoadProductFile(const char* path, ProductSlot& slot) {
    std::vector<std::uint8_t> bytes;
    if (!ReadFileBytes(path, MaxProductFileBytes, bytes))
        return Fail(ProductFileStatus::CannotOpen);
    // Starting from the present setting lets an older file keep it. The global is written only
    // after success, and StoreProductFile later reads it to choose between plain and scrambled.
    int encrypt = EncryptProductFiles;
    ProductFileResult result =
        ParseProductFile(bytes.data(), bytes.size(), ReadProductFileKey(), slot, encrypt);
    if (result.Ok())
        EncryptProductFiles = encrypt;
    return result;
}

ProductFileResult ParseProductListEntry(const std::uint8_t* bytes, std::size_t size,
                                        const ProductFileKey& key, const char* fileName,
                                        ProductRecord& record) {
    auto listed = std::make_unique<ProductRecord>();
    RecordRead read = ReadRecord(bytes, size, key, true, *listed);
    if (!read.result.Ok())
        return read.result;
    // Older files and other current layouts skip this test. In a scrambled file, a field ending in
    // "PRD" passes without being compared with the file's name. Otherwise the name parts must
    // match: the field "HV100.MET" in the file hv100.prd is listed as "HV100.prd", but in X.PRD it
    // is dropped.
    if (read.current && FirstShort(bytes) == MarkerScrambled) {
        // A scrambled record must name its own file.
        std::size_t length = 0;
        while (length < 79 && listed->fileName[length] != '\0')
            ++length;
        // A length of 79 means no zero was found in the first 79 characters, so the field is not a
        // proper text.
        if (length == 0 || length == 79)
            return Fail(ProductFileStatus::Dropped);
        std::string field(listed->fileName, length);
        std::string last3 = length >= 3 ? field.substr(length - 3) : field;
        if (!SameIgnoringCase(last3, "PRD")) {
            std::string fieldName = FileNamePart(field);
            if (!SameIgnoringCase(fieldName, FileNamePart(fileName ? fileName : "")))
                return Fail(ProductFileStatus::Dropped);
            std::string renamed = fieldName + ".prd";
            // Adding ".prd" can lengthen the name beyond the 79 characters the field can hold with
            // its final zero.
            if (renamed.size() > 79)
                return Fail(ProductFileStatus::Dropped);
            SetFieldText(listed->fileName, renamed.c_str());
        }
    }
    // The list shows these texts; the rest of the record is read when the product is loaded.
    listed->name[19] = '\0';
    listed->fileName[79] = '\0';
    listed->description[20] = '\0';
    // The caller's record is written only here, after every check.
    record = *listed;
    return {};
}

ProductFileResult ReadProductListEntry(const char* path, ProductRecord& record) {
    std::vector<std::uint8_t> bytes;
    if (!ReadFileBytes(path, MaxProductFileBytes, bytes))
        return Fail(ProductFileStatus::CannotOpen);
    return ParseProductListEntry(bytes.data(), bytes.size(), ReadProductFileKey(),
                                 LastComponent(path).c_str(), record);
}

namespace {

// A text field holding a control character before its end.
bool HoldsControlCharacters(const char* field, std::size_t size) {
    for (std::size_t i = 0; i < size && field[i] != '\0'; ++i) {
        // Through unsigned char, accented letters from 0x80 up count as text; as a signed char
        // they would be negative and so below 0x20.
        const unsigned char c = static_cast<unsigned char>(field[i]);
        if (c < 0x20 || c == 0x7F)
            return true;
    }
    return false;
}

} // namespace

ProductFileResult JudgeProductListFile(const char* path, ProductRecord& record) {
    std::vector<std::uint8_t> bytes;
    LONG length = 0;
    // One byte beyond the longest layout tells a file longer than any from one that fits.
    if (!ReadFileBytes(path, MaxProductFileBytes + 1, bytes, &length))
        return Fail(ProductFileStatus::CannotOpen);
    if (bytes.size() > MaxProductFileBytes)
        return {ProductFileStatus::ValueRefused, -1, 0,
                "It is " + std::to_string(length) + " bytes long; no layout of these files is " +
                    "longer than " + std::to_string(MaxProductFileBytes) + " bytes."};
    const ProductFileKey key = ReadProductFileKey();
    auto listed = std::make_unique<ProductRecord>();
    const ProductFileResult entry = ParseProductListEntry(bytes.data(), bytes.size(), key,
                                                          LastComponent(path).c_str(), *listed);
    if (!entry.Ok() && entry.status != ProductFileStatus::Dropped)
        return entry;
    // A file of another program (its 8888 tag begins "KTR") is left out as it is.
    if (entry.status == ProductFileStatus::Dropped && FirstShort(bytes.data()) == MarkerTagged)
        return entry;
    auto loaded = std::make_unique<ProductSlot>();
    int encrypt = 0;
    // The list entry examines only the record; this parse also tests models, codes and values. The
    // slot and encrypt are scratch, so judging a file changes neither a loaded product nor
    // EncryptProductFiles.
    if (ProductFileResult whole =
            ParseProductFile(bytes.data(), bytes.size(), key, *loaded, encrypt);
        !whole.Ok())
        return whole; // damaged, also where the list would have left the file out
    if (entry.status == ProductFileStatus::Dropped) {
        // A sound scrambled record that names another file belongs to that file and is left
        // out; one whose file-name field names no file at all is damaged.
        const std::size_t named = ::strnlen(loaded->record.fileName, 79);
        if (named == 0 || named == 79)
            return {ProductFileStatus::ValueRefused, -1, 0, "Its file-name field names no file."};
        return entry;
    }
    if (HoldsControlCharacters(listed->name, sizeof listed->name) ||
        HoldsControlCharacters(listed->description, sizeof listed->description))
        return {ProductFileStatus::ValueRefused, -1, 0,
                "Its name or description holds characters that are not text."};
    record = *listed;
    return {};
}

ProductFileResult ParseRawMaterial(const std::uint8_t* bytes, std::size_t size,
                                   ComponentRecord& raw) {
    // A file of 523 bytes or more is read as current and one of 439 to 522 bytes as older, with
    // any surplus ignored. The result goes to a local record first, so raw changes only after both
    // checks have passed.
    ComponentRecord read;
    if (size >= sizeof(ComponentRecord)) {
        std::memcpy(&read, bytes, sizeof read);
        TerminateComponentTexts(read);
    } else if (size >= sizeof(LegacyComponentRecord)) {
        LegacyComponentRecord legacy;
        std::memcpy(&legacy, bytes, sizeof legacy);
        ConvertLegacyComponent(legacy, read);
    } else {
        return Fail(ProductFileStatus::ShortRecord);
    }
    // A single raw material is passed as component 0, so the error text calls it raw material 1.
    if (ProductFileResult codes = CheckRawMaterialCodes(read, 0); !codes.Ok())
        return codes;
    if (ProductValueCheck values = CheckRawMaterialValues(read, -1); !values.ok)
        return Refused(values);
    raw = read;
    return {};
}

ProductFileResult ReadRawMaterialFile(const char* path, ComponentRecord& raw) {
    std::vector<std::uint8_t> bytes;
    if (!ReadFileBytes(path, sizeof(ComponentRecord), bytes))
        return Fail(ProductFileStatus::CannotOpen);
    return ParseRawMaterial(bytes.data(), bytes.size(), raw);
}
