// The settings file's text (byte-level, no file): the data directory it names is taken only when
// it is a usable directory of at most kMaxDataDirectory characters, otherwise the data directory is
// left alone; the product-file key read from it is the stored one when that is 16 hex digits, else
// the default.
#include "fuzz/fuzz_support.h"
#include "platform/kernel.h"
#include "products/product_scramble.h"
#include "state/data_directory.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A scratch drive, so that the directory checks look only at a folder of their own.
    MakeScratchDrive();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::memset(DataDirectory, 0, sizeof DataDirectory);
    std::strcpy(DataDirectory, "unchanged");
    const DataDirectorySource source = DataDirectoryFromSettings(text);
    FUZZ_CHECK(Terminated(DataDirectory));
    if (source == DataDirectorySource::Stored) {
        FUZZ_CHECK(std::strlen(DataDirectory) <= kMaxDataDirectory);
        const DWORD attributes = GetFileAttributesA(DataDirectory);
        FUZZ_CHECK(attributes != INVALID_FILE_ATTRIBUTES &&
                   (attributes & FILE_ATTRIBUTE_DIRECTORY));
    } else {
        FUZZ_CHECK(std::strcmp(DataDirectory, "unchanged") == 0);
    }
    const ProductFileKey key = ProductFileKeyFromSettings(text);
    const std::string stored =
        ProfileStringFromText(text, ProductKeySection, ProductKeyName, DefaultProductKeyText);
    if (key != DefaultProductFileKey()) {
        FUZZ_CHECK(std::strlen(stored.c_str()) == 16);
        for (std::size_t i = 0; i < key.size(); ++i)
            FUZZ_CHECK(std::strtoul(stored.substr(2 * i, 2).c_str(), nullptr, 16) == key[i]);
    }
    DataDirectory[0] = '\0';
    return 0;
}
