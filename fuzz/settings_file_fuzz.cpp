// The settings file: the data directory it names is taken only when it is a usable directory of
// at most kMaxDataDirectory characters; the product-file key is always a whole key.
#include "fuzz/fuzz_support.h"
#include "platform/kernel.h"
#include "products/product_scramble.h"
#include "state/data_directory.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

std::string& DriveRootPath() {
    static std::string root;
    return root;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::string data = MakeScratchDrive();
    DriveRootPath() = data.substr(0, data.size() - 5);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WriteScratchFile(DriveRootPath() + "/Halvane/halvnk.ini", data, size);
    std::memset(DataDirectory, 0, sizeof DataDirectory);
    const DataDirectorySource source = LoadDataDirectory();
    FUZZ_CHECK(Terminated(DataDirectory));
    if (source == DataDirectorySource::Stored) {
        FUZZ_CHECK(std::strlen(DataDirectory) <= kMaxDataDirectory);
        const DWORD attributes = GetFileAttributesA(DataDirectory);
        FUZZ_CHECK(attributes != INVALID_FILE_ATTRIBUTES &&
                   (attributes & FILE_ATTRIBUTE_DIRECTORY));
    }
    // Read again after the first start or a rejection stored the current directory.
    WriteScratchFile(DriveRootPath() + "/Halvane/halvnk.ini", data, size);
    const ProductFileKey key = ReadProductFileKey();
    (void)key;
    DataDirectory[0] = '\0';
    return 0;
}
