// Writing product and raw-material files, completing a product before it is saved, and the texts
// of refused files.
#include "products/product_file.h"

#include "platform/kernel.h"
#include "products/component_models.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// Grows the buffer first and then copies, as AppendScrambled does: GCC 12 misreads a range insert
// into a vector that must grow as a write past the old allocation (-Wstringop-overflow, GCC bugs
// 106199 and 107852) and warns on every marker, tag and record appended.
template <class T> void Append(std::vector<std::uint8_t>& out, const T& block) {
    // The old size is where the block goes. The address is taken after resize, which may move the
    // buffer. Each block is written at its exact size, so a marker takes 2 bytes and a tag 4, the
    // offsets LayoutOf expects.
    std::size_t at = out.size();
    out.resize(at + sizeof block);
    std::memcpy(out.data() + at, &block, sizeof block);
}

template <class T>
void AppendScrambled(std::vector<std::uint8_t>& out, const T& block, const ProductFileKey& key) {
    // One call per block, matching TakeBlock on the reading side.
    std::size_t at = out.size();
    out.resize(at + sizeof block);
    ScrambleBytes(out.data() + at, &block, sizeof block, key);
}

ProductFileResult Fail(ProductFileStatus status) {
    return {status, -1, 0, {}};
}

// Writes all of bytes as the file at path, replacing it whole (the layer's replace routine), so a
// failed write leaves the old file whole. An existing file must be writable.
ProductFileResult WriteWhole(const char* path, const std::uint8_t* bytes, std::size_t size) {
    // The created flag separates the two failures: when it is still false the file could not be
    // created, when it is true the writing failed.
    bool created = false;
    if (ReplaceFileWhole(path, bytes, size, &created))
        return {};
    return Fail(created ? ProductFileStatus::WriteFailed : ProductFileStatus::CannotCreate);
}

std::string Upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

std::string FileNamePart(const std::string& path) {
    // Cuts at the last separator or drive colon, then at the last dot: "C:\DATA\HV100.PRD" gives
    // "HV100", "A.B.PRD" gives "A.B" and ".PRD" gives an empty name, which StoreProductFile
    // refuses.
    std::size_t start = path.find_last_of("\\/:");
    std::string name = start == std::string::npos ? path : path.substr(start + 1);
    std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// Builds the file in the order LayoutOf and ParseProductFile read it: marker, tag, record, limit
// table, extra models. The two record-only layouts come out at exactly 3965 and 3967 bytes, the
// lengths by which the reader knows them, so nothing may be added to them.
std::vector<std::uint8_t> EncodeProductFile(const ProductSlot& slot, ProductFileLayout layout,
                                            const ProductFileKey& key, const ProductFileTag& tag) {
    std::vector<std::uint8_t> out;
    bool scrambled =
        layout != ProductFileLayout::Plain && layout != ProductFileLayout::PlainWithLimits;
    if (layout == ProductFileLayout::TaggedWithLimits) {
        Append(out, MarkerTagged);
        Append(out, tag);
    } else if (scrambled) {
        Append(out, MarkerScrambled);
    }
    if (scrambled)
        AppendScrambled(out, slot.record, key);
    else
        Append(out, slot.record);
    if (layout == ProductFileLayout::Plain || layout == ProductFileLayout::Scrambled)
        return out;

    if (scrambled)
        AppendScrambled(out, slot.limits, key);
    else
        Append(out, slot.limits);
    // The reader works out how many extra models to expect from the count in the record, so the
    // same count decides how many are written. Up to 7, the loop writes none, because the reader
    // rebuilds those from the record.
    int count = std::clamp<int>(slot.record.componentCount, 0, MaxComponentModels);
    for (int i = RecordComponents; i < count; ++i) {
        // In the tagged layout the models stay plain although its record and table are scrambled;
        // LayoutOf expects the same.
        if (layout == ProductFileLayout::ScrambledWithLimits)
            AppendScrambled(out, slot.models[i], key);
        else
            Append(out, slot.models[i]);
    }
    return out;
}

ProductFileResult WriteProductFile(const char* path, const ProductSlot& slot,
                                   ProductFileLayout layout, const ProductFileTag& tag) {
    std::vector<std::uint8_t> bytes = EncodeProductFile(slot, layout, ReadProductFileKey(), tag);
    return WriteWhole(path, bytes.data(), bytes.size());
}

// The steps depend on each other: the shares need the full molar total, and BuildComponentModels
// comes last so that it sees the finished record.
void CompleteProductRecord(ProductSlot& slot) {
    ProductRecord& record = slot.record;
    if (record.kind == -1)
        record.kind = 1;

    // Molar total and shares: 1000 x fraction / formula weight per raw material in use.
    record.molarTotal = 0.0f;
    for (int i = 0; i < RecordComponents; ++i) {
        float f = record.weightFraction[i];
        float weight = record.components[i].formulaWeight;
        // Negative fractions are reset to 0. A fraction or formula weight outside the tested
        // ranges adds nothing, which also avoids a division by zero.
        if (f <= 0.0f)
            record.weightFraction[i] = 0.0f;
        else if (weight > 0.0f && f > 1e-5f && f < 101.0f)
            record.molarTotal += 1000.0f * f / weight;
    }
    for (int i = 0; i < RecordComponents; ++i) {
        float f = record.weightFraction[i];
        float weight = record.components[i].formulaWeight;
        // For example, fractions 0.2 and 0.3 with formula weights 200 and 100 give 1 and 3, a
        // total of 4 and shares of 0.25 and 0.75. The conditions match those of the first loop, so
        // a share is given only to a raw material that is part of the total.
        if (record.molarTotal > 1e-8f && weight > 0.0f && f > 1e-5f && f < 101.0f)
            record.molarShare[i] = 1000.0f * f / weight / record.molarTotal;
        else
            record.molarShare[i] = 0.0f;
    }
    // Scaled only after the shares are worked out, because they divide by the unscaled sum: the 4
    // of the example is stored as 0.000004.
    record.molarTotal /= 1000000.0f;

    // Product limit: the smallest stated raw-material limit, a positive one preferred.
    record.productLimit = MissingValue;
    int count = 0;
    for (int i = 0; i < RecordComponents; ++i) {
        float f = record.weightFraction[i];
        if (!(f > 1e-5f && f < 1.01f))
            continue;
        float limit = record.components[i].targetLimit;
        if (record.productLimit <= 0.0f && limit > 0.0f)
            record.productLimit = limit;
        else if (limit != MissingValue && limit != -1.0f && limit < record.productLimit)
            record.productLimit = limit;
        ++count;
    }
    record.componentCount = static_cast<std::int16_t>(std::min(count, RecordComponents));
    BuildComponentModels(slot);
}

ProductFileResult StoreProductFile(const char* dataDirectory, std::string* path) {
    // Completion comes before the name is checked, so WorkingProduct is changed even when the save
    // is then refused.
    CompleteProductRecord(WorkingProduct);
    std::string field = FieldText(WorkingProduct.record.fileName);
    if (field.size() <= 4)
        return Fail(ProductFileStatus::NameTooShort);
    std::string name = FileNamePart(field);
    // A name with a directory or another extension is accepted, since only its name part is used
    // below. The name part must not be empty: "C:\DATA\.PRD" passes the length test but names no
    // file.
    if (Upper(field.substr(0, 7)) == "NO FILE" || field.find('*') != std::string::npos ||
        name.empty())
        return Fail(ProductFileStatus::NameRefused);

    std::string directory = dataDirectory ? dataDirectory : "";
    // Prevents a doubled separator: "C:\DATA\" and "C:\DATA" both lead to
    // "C:\DATA\INHIB\HV100.PRD".
    while (!directory.empty() && (directory.back() == '\\' || directory.back() == '/'))
        directory.pop_back();
    std::string full = directory + "\\INHIB\\" + name + ".PRD";
    // Set before the write, so the caller can name the file in its message when writing fails too.
    if (path)
        *path = full;
    // Both layouts hold only the record, without limit table or extra models; loading such a file
    // builds the table again.
    ProductFileLayout layout =
        EncryptProductFiles ? ProductFileLayout::Scrambled : ProductFileLayout::Plain;
    return WriteProductFile(full.c_str(), WorkingProduct, layout);
}

ProductFileResult WriteRawMaterialFile(const char* path, const ComponentRecord& raw,
                                       bool mustExist) {
    if (mustExist) {
        // Opening for reading and writing tests in one step that the file exists and can be
        // written, without changing it. The handle is closed before WriteWhole replaces the file.
        HFILE file = _lopen(path, OF_READWRITE);
        if (file == HFILE_ERROR)
            return Fail(ProductFileStatus::CannotCreate);
        _lclose(file);
    }
    return WriteWhole(path, reinterpret_cast<const std::uint8_t*>(&raw), sizeof raw);
}

std::string ProductFileErrorText(const char* fileName, const ProductFileResult& result,
                                 ProductFileKind kind) {
    std::string name = fileName ? fileName : "";
    const char* what = kind == ProductFileKind::RawMaterial  ? "raw-material"
                       : kind == ProductFileKind::Metallurgy ? "metallurgy"
                                                             : "product";
    const std::string invalid = name + " is not a valid " + what + " file! ";
    const std::string record = std::string(what) + " record.";
    switch (result.status) {
    case ProductFileStatus::Ok:
    case ProductFileStatus::NameTooShort:
        // A name that is too short counts as success for the caller, so it has no error text.
        return "";
    case ProductFileStatus::Dropped:
        return invalid + "It does not belong in the " + what + " list.";
    case ProductFileStatus::CannotOpen:
        return "Error opening the file " + name + ".";
    case ProductFileStatus::ShortRecord:
        return invalid + "The file ends inside its " + record;
    case ProductFileStatus::ShortModels:
        return invalid + "The file ends before the component models it lists.";
    case ProductFileStatus::UnreadableLayout:
        return invalid + "Its older layout behind the 8888 marker cannot be read.";
    case ProductFileStatus::UnknownCode:
        // The result counts components from 0, the message from 1.
        return invalid + "Raw material " + std::to_string(result.component + 1) +
               " uses the model variable code " + std::to_string(result.code) +
               ", which is not known.";
    case ProductFileStatus::ValueRefused:
        return invalid + result.detail;
    case ProductFileStatus::NameRefused:
        return MsgNoFileName;
    case ProductFileStatus::CannotCreate:
        return MsgCannotCreateProduct;
    case ProductFileStatus::WriteFailed:
        return "Error: " + name + " could not be written whole. Please check available disk space.";
    }
    // Reached only by a value outside the enumeration. Since the switch has no default case, a
    // compiler can warn when a new status has no text.
    return "";
}
