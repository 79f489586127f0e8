// Product and metallurgy files (plain, scrambled, tagged), read with the key of a settings file
// and with a key taken from the input: a refused file leaves slot and mark as they were; an
// accepted one has its component count in range, every model code in use valid, its texts
// terminated.
#include "fuzz/fuzz_support.h"
#include "products/product_file.h"
#include "products/product_scramble.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace {

void ParseWith(const std::uint8_t* data, std::size_t size, const ProductFileKey& key) {
    static auto slot = std::make_unique<ProductSlot>();
    static auto before = std::make_unique<ProductSlot>();
    std::memset(slot.get(), 0x5A, sizeof *slot);
    std::memcpy(before.get(), slot.get(), sizeof *slot);
    int encrypt = 7;
    const ProductFileResult r = ParseProductFile(data, size, key, *slot, encrypt);
    if (!r.Ok()) {
        FUZZ_CHECK(std::memcmp(before.get(), slot.get(), sizeof *slot) == 0);
        FUZZ_CHECK(encrypt == 7);
        FUZZ_CHECK(!ProductFileErrorText("X.PRD", r).empty());
        return;
    }
    FUZZ_CHECK(slot->record.componentCount >= 0 &&
               slot->record.componentCount <= MaxComponentModels);
    FUZZ_CHECK(CheckModelCodes(*slot).Ok());
    FUZZ_CHECK(Terminated(slot->record.name));
    FUZZ_CHECK(Terminated(slot->record.description));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The key as the settings file gives it: its value is the input's last 16 bytes (hex digits
    // or not, in which case the default key holds).
    std::string settings = std::string("[") + ProductKeySection + "]\r\n" + ProductKeyName + "=";
    if (size >= 16)
        settings.append(reinterpret_cast<const char*>(data) + size - 16, 16);
    ParseWith(data, size, ProductFileKeyFromSettings(settings));
    // And any key at all: the input's last 8 bytes.
    ProductFileKey key{};
    if (size >= key.size())
        std::memcpy(key.data(), data + size - key.size(), key.size());
    ParseWith(data, size, key);
    return 0;
}
