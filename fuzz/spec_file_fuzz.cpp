// Plant set-up files (*.spc): an accepted image has terminated texts, its component count in range,
// unit choices the program can use and no plain password (an older plain one is hashed).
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
    // A password in the older plain form is hashed on reading (the derivation runs at its lowest
    // cost here, see LLVMFuzzerInitialize): an accepted image holds no plain password.
    const std::vector<std::uint8_t> bytes(data, data + size);
    if (!ParseSpecFile(bytes.data(), bytes.size(), *image))
        return 0;
    for (const auto& line : image->texts.line)
        FUZZ_CHECK(Terminated(line));
    char empty[PasswordFieldBytes] = {};
    FUZZ_CHECK(IsHashedPassword(image->product.password) ||
               std::memcmp(image->product.password, empty, sizeof empty) == 0);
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

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    UseLowestPasswordHashCostForFuzzing();
    return 0;
}
