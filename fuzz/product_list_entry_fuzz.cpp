// The selection list's entry of a product file: an accepted entry has its name, description and
// file-name field terminated; a refused one leaves the record as it was.
#include "fuzz/fuzz_support.h"
#include "products/product_file.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const char* fileName : {"SCALE.PRD", "X"}) {
        static ProductRecord record, before;
        std::memset(&record, 0x5A, sizeof record);
        before = record;
        const ProductFileResult r =
            ParseProductListEntry(data, size, DefaultProductFileKey(), fileName, record);
        if (!r.Ok()) {
            FUZZ_CHECK(std::memcmp(&before, &record, sizeof record) == 0);
            continue;
        }
        FUZZ_CHECK(Terminated(record.name));
        FUZZ_CHECK(Terminated(record.description));
        FUZZ_CHECK(Terminated(record.fileName));
    }
    return 0;
}
