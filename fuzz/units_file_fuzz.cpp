// UNIT.CNF at every length: a file is taken whole or refused as damaged, and either way every value
// ends in its range. The bytes are read as the file's first bytes with several file lengths: the
// input's own length, the two lengths of the current layout, half the input (a file that grew
// after its bytes were read), a length the seek could not tell (-1) and a long file.
#include "engine/units.h"
#include "fuzz/fuzz_support.h"
#include "input/units_file.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

void ParseWithLength(const std::uint8_t* data, std::size_t size, long length) {
    ResetUnitSettings();
    const UnitsFileRead r = ParseUnitSettings(data, size, length);
    FUZZ_CHECK(r == UnitsFileRead::Damaged ||
               r == (length == 100 || length == 98 ? UnitsFileRead::Loaded
                                                   : UnitsFileRead::OlderLayout));
    FUZZ_CHECK(UnitSettingsInRange(UnitSettings));
    if (r == UnitsFileRead::Damaged)
        for (std::int16_t choice : UnitSettings.choices)
            FUZZ_CHECK(choice == 0);
    const UnitSettingsRecord read = UnitSettings;
    ValidateUnitChoices();
    FUZZ_CHECK(std::memcmp(&read, &UnitSettings, sizeof read) == 0);
    const UnitSettingsRecord& u = UnitSettings;
    FUZZ_CHECK(u.acidChoice >= -1 && u.acidChoice <= 3);
    FUZZ_CHECK(u.alkaliChoice >= -1 && u.alkaliChoice <= 5);
    FUZZ_CHECK(u.graph3DStyle >= 0 && u.graph3DStyle <= 2);
    FUZZ_CHECK(u.balancing.cationBalanceIon >= -1 && u.balancing.cationBalanceIon <= 1);
    FUZZ_CHECK(u.balancing.anionBalanceIon >= 0 && u.balancing.anionBalanceIon <= 2);
    FUZZ_CHECK(u.alkalinityForm >= 1 && u.alkalinityForm <= 7);
    ResetUnitSettings();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const long own = static_cast<long>(size);
    for (long length : {own, 100L, 98L, own / 2, -1L, 1000000L})
        ParseWithLength(data, size, length);
    return 0;
}
