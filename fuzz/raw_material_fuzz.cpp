// Raw-material files: a refused file leaves the record as it was; an accepted one has valid
// codes and terminated texts.
#include "fuzz/fuzz_support.h"
#include "products/product_file.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ComponentRecord raw, before;
    std::memset(&raw, 0x5A, sizeof raw);
    before = raw;
    const ProductFileResult r = ParseRawMaterial(data, size, raw);
    if (!r.Ok()) {
        FUZZ_CHECK(std::memcmp(&before, &raw, sizeof raw) == 0);
        return 0;
    }
    FUZZ_CHECK(CheckRawMaterialCodes(raw, 0).Ok());
    FUZZ_CHECK(Terminated(raw.name));
    FUZZ_CHECK(Terminated(raw.secondName));
    FUZZ_CHECK(Terminated(raw.fileName));
    return 0;
}
