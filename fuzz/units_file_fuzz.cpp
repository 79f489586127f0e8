// UNIT.CNF at every length: a file is taken whole or refused as damaged, and either way every value
// ends in its range.
#include "engine/units.h"
#include "fuzz/fuzz_support.h"
#include "input/units_file.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ResetUnitSettings();
    const UnitsFileRead r = ParseUnitSettings(data, size, static_cast<long>(size));
    FUZZ_CHECK(
        r == UnitsFileRead::Damaged ||
        r == (size == 100 || size == 98 ? UnitsFileRead::Loaded : UnitsFileRead::OlderLayout));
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
    return 0;
}
