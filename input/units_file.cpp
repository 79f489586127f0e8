// Reading and writing UNIT.CNF, the 100-byte image of UnitSettings (little-endian, no header;
// the length tells the layout).
#include "input/units_file.h"

#include "engine/units.h"
#include "platform/kernel.h"
#include "state/data_directory.h"

#include <bit>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

static_assert(std::endian::native == std::endian::little, "UNIT.CNF is a little-endian image");

namespace {

constexpr LONG kCurrentLength = sizeof(UnitSettingsRecord);  // 100
constexpr LONG kLayout98Length = 98;                         // no CarbonConservationMode
constexpr UINT kChoicesBytes = sizeof(UnitSettings.choices); // 80
// CarbonConservationMode of a file that does not carry it.
constexpr std::int16_t kConservationDefault = 3;

std::string UnitsFilePath() {
    return std::string(DataDirectory) + kUnitsFileName;
}

// The members after the choices, in file order, as shorts: the current layout has the alkali
// choice after AlkalinityForm; the older one goes on with CarbonConservationMode there.
constexpr int kTrailingShortsCurrent = 10;
constexpr int kTrailingShortsOlder = 9;

// Takes the members after the choices from rest (the bytes that follow them). A member is taken
// only when all bytes before it and its own are there; members not there take their defaults.
void TakeTrailingMembers(const std::uint8_t* rest, std::size_t size, bool currentLayout) {
    std::int16_t values[kTrailingShortsCurrent] = {};
    const int wanted = currentLayout ? kTrailingShortsCurrent : kTrailingShortsOlder;
    int count = static_cast<int>(size / sizeof(std::int16_t));
    if (count > wanted)
        count = wanted;
    std::memcpy(values, rest, static_cast<std::size_t>(count) * sizeof(std::int16_t));

    UnitSettingsRecord& u = UnitSettings;
    int i = 0;
    auto next = [&](std::int16_t& member, std::int16_t fallback) {
        member = i < count ? values[i] : fallback;
        ++i;
    };
    next(u.acidChoice, u.acidChoice);
    next(u.graph3DStyle, 0);
    next(u.balancing.cationBalanceIon, 0);
    next(u.balancing.anionBalanceIon, 0);
    next(u.balancing.carbonateState, u.balancing.carbonateState);
    next(u.balancing.cationBalanced, u.balancing.cationBalanced);
    next(u.balancing.anionBalanced, u.balancing.anionBalanced);
    next(u.alkalinityForm, AlkForm::AsCaCO3);
    if (currentLayout)
        next(u.alkaliChoice, 3);
    next(u.carbonConservationMode, kConservationDefault);
}

bool Within(std::int16_t value, int low, int high) {
    return value >= low && value <= high;
}

} // namespace

bool UnitSettingsInRange(const UnitSettingsRecord& u) {
    return RefusedUnitSetting(u).text.empty();
}

UnitSettingsRefusal RefusedUnitSetting(const UnitSettingsRecord& u) {
    using R = UnitSettingsRefusal;
    auto refuse = [](R::Member member, const std::string& what, int value, int low, int high) {
        return R{member, what + " is " + std::to_string(value) + ", outside " +
                             std::to_string(low) + " to " + std::to_string(high) + "."};
    };
    for (int field = 0; field < UnitField::Used; ++field) {
        // The alkalinity fields hold 0 until a dialog makes them mirror the AlkalinityForm (1..7).
        const bool alkalinity = field == UnitField::MAlkalinity || field == UnitField::PAlkalinity;
        const int high = alkalinity ? AlkForm::GermanDegrees : UnitFieldTable[field].largest;
        if (!Within(u.choices[field], 0, high))
            return refuse(R::Choices, "unit choice " + std::to_string(field), u.choices[field], 0,
                          high);
    }
    if (!Within(u.choices[UnitField::SecondDateOrder], 0, 2))
        return refuse(R::Choices, "unit choice " + std::to_string(UnitField::SecondDateOrder),
                      u.choices[UnitField::SecondDateOrder], 0, 2);
    const BalancingBlock& b = u.balancing;
    const struct {
        R::Member member;
        const char* what;
        std::int16_t value;
        int low, high;
    } members[] = {
        {R::AcidChoice, "the acid choice", u.acidChoice, -1, 3},
        {R::AlkaliChoice, "the alkali choice", u.alkaliChoice, -1, 5},
        {R::Graph3DStyle, "the 3D graph style", u.graph3DStyle, 0, 2},
        {R::Balancing, "the cation balance ion", b.cationBalanceIon, -1, 1},
        {R::Balancing, "the anion balance ion", b.anionBalanceIon, 0, 2},
        {R::Balancing, "the carbonate state", b.carbonateState, 0, 1},
        {R::Balancing, "the cation balanced flag", b.cationBalanced, 0, 1},
        {R::Balancing, "the anion balanced flag", b.anionBalanced, 0, 1},
        {R::AlkalinityForm, "the alkalinity form", u.alkalinityForm, AlkForm::AsCaCO3,
         AlkForm::GermanDegrees},
        {R::ConservationMode, "the carbon conservation mode", u.carbonConservationMode, 0, 3},
    };
    for (const auto& m : members)
        if (!Within(m.value, m.low, m.high))
            return refuse(m.member, m.what, m.value, m.low, m.high);
    return {};
}

UnitsFileRead ParseUnitSettings(const std::uint8_t* bytes, std::size_t size, long length,
                                std::string* reason) {
    std::string unused;
    std::string& why = reason != nullptr ? *reason : unused;
    why.clear();
    if (size > kUnitsFileReadBytes)
        size = kUnitsFileReadBytes;
    const UnitSettingsRecord before = UnitSettings;
    for (int field = 0; field <= UnitField::OxalateUnit; ++field)
        UnitSettings.choices[field] = 0;
    const bool currentLayout = length == kCurrentLength || length == kLayout98Length;
    if (size >= kChoicesBytes) {
        std::memcpy(UnitSettings.choices, bytes, kChoicesBytes);
        TakeTrailingMembers(bytes + kChoicesBytes, size - kChoicesBytes, currentLayout);
    } else {
        for (std::int16_t& choice : UnitSettings.choices)
            choice = 0;
    }
    if (length == kLayout98Length)
        UnitSettings.carbonConservationMode = kConservationDefault;
    if (const UnitSettingsRefusal refused = RefusedUnitSetting(UnitSettings);
        !refused.text.empty()) {
        // A value no dialog can set: the file is damaged, and none of it is taken. Every choice
        // is its field's first, the other members keep the values they had.
        UnitSettings = before;
        for (std::int16_t& choice : UnitSettings.choices)
            choice = 0;
        why = "It holds a value no dialog sets: " + refused.text +
              " None of it was taken: every unit is its first choice.";
        return UnitsFileRead::Damaged;
    }
    ValidateUnitChoices();
    if (currentLayout)
        return UnitsFileRead::Loaded;
    const std::string lengthText = "It is " + std::to_string(length) + " bytes long";
    if (size < kChoicesBytes)
        why = lengthText + ", too short for the " + std::to_string(kChoicesBytes) +
              " bytes of the unit choices: every unit is its first choice.";
    else
        why = lengthText + ", not the " + std::to_string(kCurrentLength) +
              " bytes of the current layout: it was read as an older layout, and the values it "
              "does not hold keep their defaults.";
    return UnitsFileRead::OlderLayout;
}

UnitsFileRead ReadUnitSettingsFile(const char* path, std::string* reason) {
    if (reason != nullptr)
        reason->clear();
    errno = 0;
    const HFILE file = _lopen(path, OF_READ);
    if (file == HFILE_ERROR) {
        // A file that is there but cannot be read (a folder, a file not readable) is told with
        // the system's reason; a file simply not there needs none.
        const int error = errno;
        if (reason != nullptr && error != 0 && error != ENOENT)
            *reason = std::string("It cannot be opened: ") + std::strerror(error) + ".";
        for (int field = 0; field <= UnitField::OxalateUnit; ++field)
            UnitSettings.choices[field] = 0;
        return UnitsFileRead::Missing;
    }
    const LONG length = _llseek(file, 0, FILE_END);
    _llseek(file, 0, FILE_BEGIN);
    std::uint8_t bytes[kUnitsFileReadBytes] = {};
    const UINT got = _lread(file, bytes, sizeof bytes);
    _lclose(file);
    return ParseUnitSettings(bytes, got == static_cast<UINT>(HFILE_ERROR) ? 0 : got, length,
                             reason);
}

UnitsFileRead LoadUnitSettings(std::string* reason) {
    return ReadUnitSettingsFile(UnitsFilePath().c_str(), reason);
}

std::string UnitsFileShownPath() {
    return ResolvePath(UnitsFilePath().c_str());
}

int WriteUnitSettingsFile(const char* path) {
    // Replaced whole (a temporary file beside it takes its place), so that the file holds exactly
    // the 100 bytes written and a failed write leaves the old file as it was.
    bool created = false;
    if (ReplaceFileWhole(path, &UnitSettings, sizeof UnitSettings, &created))
        return kUnitsFileWritten;
    return created ? kUnitsFileShortWrite : kUnitsFileCannotOpen;
}

int WriteUnitSettings() {
    return WriteUnitSettingsFile(UnitsFilePath().c_str());
}
