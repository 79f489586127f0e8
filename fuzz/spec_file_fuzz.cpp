// Plant set-up files (*.spc): an accepted image has terminated texts, its component count in range
// and unit choices the program can use.
#include "engine/units.h"
#include "fuzz/fuzz_support.h"
#include "products/password_hash.h"
#include "scenarios/spec_file.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto image = std::make_unique<SpecFileImage>();
    std::memset(image.get(), 0x5A, sizeof *image);
    // A password in the older plain form is hashed on reading, which takes a deliberately slow
    // derivation (tens of milliseconds); such a field reads as empty here, so that the rest of the
    // file is fuzzed at speed. The product tests cover the upgrade itself.
    std::vector<std::uint8_t> bytes(data, data + size);
    constexpr std::size_t kPasswordAt =
        offsetof(SpecFileImage, product) + offsetof(ProductRecord, password);
    if (size == SpecFileBytes) {
        char field[PasswordFieldBytes];
        std::memcpy(field, bytes.data() + kPasswordAt, sizeof field);
        if (!IsHashedPassword(field))
            std::memset(bytes.data() + kPasswordAt, 0, sizeof field);
    }
    if (!ParseSpecFile(bytes.data(), bytes.size(), *image))
        return 0;
    for (const auto& line : image->texts.line)
        FUZZ_CHECK(Terminated(line));
    FUZZ_CHECK(Terminated(image->product.name));
    FUZZ_CHECK(image->product.componentCount >= 0 &&
               image->product.componentCount <= MaxComponentModels);
    ResetUnitSettings();
    std::memcpy(UnitSettings.choices, image->unitChoices, sizeof UnitSettings.choices);
    ValidateUnitChoices();
    FUZZ_CHECK(std::memcmp(UnitSettings.choices, image->unitChoices, sizeof image->unitChoices) ==
               0);
    ResetUnitSettings();
    return 0;
}
