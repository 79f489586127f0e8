// The table of the ModelVariable codes and the one reading of a code through it.
#include "engine/model_variables.h"

#include "engine/analysis.h"
#include "engine/dosage_model.h"
#include "engine/results.h"
#include "engine/units.h"

#include <array>

namespace {

using S = VariableSource;

// Leaves the converter null, which is correct only for sources that ReadModelVariable resolves
// without calling convert.
constexpr VariableReading R(VariableSource source) {
    return {source, nullptr};
}
// Pairs the converter with the one source that makes ReadModelVariable call it, so an
// AnalysisConverted reading built here carries its function along.
constexpr VariableReading Mg(float (*convert)(float)) {
    return {S::AnalysisConverted, convert};
}
constexpr VariableReading kNone = R(S::None);
// Hands back the number in the unit the user entered, whereas kFactor scales it first. For code
// 107 the two target columns therefore see the entry itself and the models see the scaled value.
constexpr VariableReading kStored = R(S::Analysis);
constexpr VariableReading kFactor = R(S::AnalysisUnitFactor);
constexpr VariableReading kResult = R(S::Result);
constexpr VariableReading kBlock = R(S::BlockAnalysis);
constexpr VariableReading kTime = R(S::Time);
constexpr VariableReading kRate = R(S::CorrosionRate);
constexpr VariableReading kDosage = R(S::InhibitorDosage);
constexpr VariableReading kCl = Mg(ChlorideToMgL);
constexpr VariableReading kSO4 = Mg(SulfateToMgL);
constexpr VariableReading kSiO2 = Mg(SilicaToMgL);
constexpr VariableReading kPO4 = Mg(PhosphateToMgL);
constexpr VariableReading kMg = Mg(MagnesiumToMgL);
constexpr VariableReading kFe = Mg(IronToMgL);

// One row per run of codes that every reader reads alike; each converter takes the analysis value
// to mg/L of its own species. Codes in no row (below 0, 201..300, 303..400, above 401) read
// nothing.
// clang-format off
constexpr ModelVariableRow kRows[] = {
    // codes     models              coupling targets  driver targets  limit check
    {  0,  79, {kResult,             kResult,          kResult,        kResult}},
    { 80,  90, {R(S::UnusedEntry),   kNone,            kNone,          kNone}},
    { 91,  99, {kBlock,              kBlock,           kBlock,         kNone}},
    {100, 101, {kStored,             kStored,          kStored,        kStored}},  // pH, alkalinity
    {102, 102, {kCl,                 kCl,              kCl,            kCl}},
    {103, 103, {kSO4,                kSO4,             kSO4,           kSO4}},
    {104, 104, {kSiO2,               kSiO2,            kSiO2,          kSiO2}},
    {105, 105, {kPO4,                kPO4,             kPO4,           kPO4}},
    {106, 106, {kFactor,             kStored,          kStored,        kFactor}},  // fluoride
    {107, 107, {kFactor,             kStored,          kStored,        Mg(CalciumToMgL)}},
    {108, 108, {kMg,                 kMg,              kMg,            kMg}},
    {109, 110, {kFactor,             kStored,          kStored,        kFactor}},  // Na, NH3
    {111, 111, {kFe,                 kFe,              kStored,        kFe}},
    {112, 114, {kFactor,             kStored,          kStored,        kFactor}},  // Al, M, P
    {115, 115, {R(S::Kelvin),        kStored,          kStored,        R(S::KelvinOverR)}},
    {116, 118, {kFactor,             kStored,          kStored,        kFactor}},
    {119, 119, {kFactor,             kStored,          kStored,        Mg(ConvertAnalysisSlot19)}},
    {120, 120, {kFactor,             kStored,          kStored,        kFactor}},
    {121, 134, {kStored,             kStored,          kStored,        kFactor}},
    {135, 135, {kStored,             kStored,          kStored,        Mg(ConvertAnalysisSlot35)}},
    {136, 136, {kStored,             kStored,          kStored,        Mg(ConvertAnalysisSlot36)}},
    {137, 141, {kStored,             kStored,          kStored,        kFactor}},
    {142, 142, {kStored,             kStored,          kStored,        kStored}},
    {143, 143, {kStored,             kStored,          kStored,        Mg(AcidityToMgL)}},
    {144, 146, {kStored,             kStored,          kStored,        kNone}},
    {147, 147, {kStored,             kStored,          kStored,        kStored}},
    {148, 163, {kStored,             kStored,          kStored,        kNone}},
    {164, 199, {R(S::Zero),          kNone,            kNone,          kNone}},
    {200, 200, {kTime,               kTime,            kTime,          kTime}},
    {301, 302, {kRate,               kRate,            kRate,          kRate}},
    {401, 401, {kDosage,             kNone,            kNone,          kDosage}},
};
// clang-format on

constexpr int kHighestCode = 401;
// Must stay outside the row indices, now 0..30. Since an index is held in one byte, the table can
// grow to 255 rows before one collides with this mark.
constexpr std::uint8_t kNoRow = 0xFF;

// The row of each code 0..401, so that a reading costs one index.
constexpr std::array<std::uint8_t, kHighestCode + 1> RowIndex() {
    // The braces fill the array with 0, which is a real row (the result slots), so the loop below
    // has to overwrite every entry. Otherwise a gap code such as 250 would read as a result.
    std::array<std::uint8_t, kHighestCode + 1> index{};
    for (auto& i : index)
        i = kNoRow;
    // If two rows overlapped, the later one would win. A row reaching past kHighestCode would
    // index outside the array and stop the constant evaluation, so a higher code needs
    // kHighestCode raised too.
    for (std::size_t r = 0; r < std::size(kRows); ++r)
        for (int code = kRows[r].first; code <= kRows[r].last; ++code)
            index[static_cast<std::size_t>(code)] = static_cast<std::uint8_t>(r);
    return index;
}
// Built at compile time, so lookups work even from other static initialisers.
constexpr auto kRowOfCode = RowIndex();

} // namespace

// A view of the static table, not a copy; it stays valid for the whole run.
std::span<const ModelVariableRow> ModelVariableRows() {
    return kRows;
}

VariableReading ModelVariableReading(VariableReader reader, int code) {
    // The range tests must come first, because a negative code cast to size_t would index far
    // outside the array. Code 402 stops at the range test, code 250 at the kNoRow mark.
    if (code < 0 || code > kHighestCode || kRowOfCode[static_cast<std::size_t>(code)] == kNoRow)
        return kNone;
    // The reader's enum value is the column, so the order of VariableReader and of the table's
    // columns must match. Code 107 for LimitCheck takes row 9, column 3: the calcium converter.
    return kRows[kRowOfCode[static_cast<std::size_t>(code)]].reading[static_cast<int>(reader)];
}

// The two pointers look into the live block, so later changes to it show in later reads. The
// corrosion rate and the dosage are copied at the time of the call.
ModelVariableWater ModelBlockWater(float kelvin, float time) {
    return {.results = ModelInputBlock,
            .analysis = ModelInputBlock + ModelInputAnalysisBase,
            .kelvin = kelvin,
            .time = time,
            .corrosionRate = CorrosionTarget,
            .inhibitorDosage = InhibitorDosageShown};
}

// `known` is written without a null check, so callers must pass a valid pointer.
float ReadModelVariable(VariableReader reader, int code, const ModelVariableWater& water,
                        bool* known) {
    const VariableReading reading = ModelVariableReading(reader, code);
    *known = true;
    // Each source has its case and there is no default, which lets a compiler warn when a new
    // source is added but not handled.
    switch (reading.source) {
    case S::Zero:
        return 0.0f;
    case S::Result:
        // An empty slot leaves the switch and ends as unknown, so its content is never returned as
        // a number.
        if (SlotHoldsValue(water.results, code))
            return water.results[code];
        break;
    case S::UnusedEntry:
        // Taken from the global block whatever `water` is passed, as water.results covers only
        // slots 0..79.
        return ModelInputBlock[code];
    case S::BlockAnalysis:
        return water.analysis[code - ModelInputAnalysisBase];
    case S::Analysis:
        return water.analysis[code - 100];
    case S::AnalysisConverted:
        // The converter is called unchecked; this relies on Mg() being the only builder of this
        // source.
        return reading.convert(water.analysis[code - 100]);
    case S::AnalysisUnitFactor:
        // With a unit factor of 0.4005, a stored 100 gives 40.05.
        return water.analysis[code - 100] * GetUnitFactor(static_cast<unsigned>(code - 100));
    case S::Kelvin:
        return water.kelvin;
    case S::KelvinOverR:
        // At 298.15 K this gives about 150.05, while the models read 298.15 for the same code.
        return water.kelvin / 1.987f;
    case S::Time:
        return water.time;
    case S::CorrosionRate:
        // Any nonzero unit choice divides: a rate entered as 0.254 reads as 10.
        return UnitSettings.choices[UnitField::CorrosionRate] != 0 ? water.corrosionRate / 0.0254f
                                                                   : water.corrosionRate;
    case S::InhibitorDosage:
        return water.inhibitorDosage;
    case S::None:
        break;
    }
    *known = false;
    // The Zero source returns the same 0 with *known true, so callers must test the flag and not
    // the value.
    return 0.0f;
}

// Looks only at the models' column and at no water. Code 164 (a constant 0) and a result code
// whose slot is empty both count, while 250 does not.
bool IsModelVariableCode(int code) {
    return ModelVariableReading(VariableReader::Models, code).source != S::None;
}
