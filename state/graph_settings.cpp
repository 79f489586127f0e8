// Graph choices, slots, colour switches and code tables with their start-up values.
#include "state/graph_settings.h"

#include "engine/minerals.h"
#include "engine/start_values.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>

GraphChoiceRecord GraphChoice = {};
// Slot 0 starts with graph kind 0 and the other three start empty.
std::int16_t GraphSlots[4] = {0, -1, -1, -1};
ColorOutputFlagsRecord ColorOutputFlags = {};
// The three code tables hold zeros until SetGraphStartValues copies the constant lists into them.
std::int16_t GraphChoiceCodes[49] = {};
std::int16_t ParameterListCodes[42] = {};
std::int16_t ParameterPickerCodes[64] = {};
char CorrosionRateUnitText[8] = "mpy";

namespace {

// GraphKind per entry of the CHOOSE GRAPHS list, in list order: the saturation levels of its
// minerals, the indices, the momentary excess of the same minerals, then the other quantities.
constexpr Mineral kChooserMinerals[] = {Mineral::Calcite,
                                        Mineral::Aragonite,
                                        Mineral::Anhydrite,
                                        Mineral::Gypsum,
                                        Mineral::TricalciumPhosphate,
                                        Mineral::Hydroxyapatite,
                                        Mineral::CalciumPyrophosphate,
                                        Mineral::ZincPhosphate,
                                        Mineral::ZincPyrophosphate,
                                        Mineral::Fluorite,
                                        Mineral::Silica,
                                        Mineral::Brucite,
                                        Mineral::MagnesiumSilicate,
                                        Mineral::FerricHydroxide,
                                        Mineral::Siderite,
                                        Mineral::Strengite};
constexpr std::int16_t kChooserIndexCodes[] = {10, 11, 31, 18, 47};
// Code 48 stands here twice, at list entries 42 and 48, so a code does not lead back to a single
// entry.
constexpr std::int16_t kChooserOtherCodes[] = {49, 50, 51, 52, 53, 48, 6, 29, 27, 35, 34, 48};

// Joins the four runs at compile time: 16 minerals, 5 indices, the same 16 minerals and 12 others
// make 49 entries. Both mineral runs come from one array, so a mineral's excess always lies 21
// entries after its saturation level: Gypsum is entry 3 and entry 24.
constexpr auto GraphChoiceCodeList() {
    std::array<std::int16_t, 2 * std::size(kChooserMinerals) + std::size(kChooserIndexCodes) +
                                 std::size(kChooserOtherCodes)>
        codes{};
    std::size_t n = 0;
    for (Mineral m : kChooserMinerals)
        codes[n++] = static_cast<std::int16_t>(SaturationSlotOf(m));
    for (std::int16_t code : kChooserIndexCodes)
        codes[n++] = code;
    for (Mineral m : kChooserMinerals)
        codes[n++] = static_cast<std::int16_t>(ExcessSlotOf(m));
    for (std::int16_t code : kChooserOtherCodes)
        codes[n++] = code;
    return codes;
}
constexpr auto kGraphChoiceCodes = GraphChoiceCodeList();
// SetGraphStartValues copies the whole list with std::copy, which does not check the target's
// size; a longer list would write past GraphChoiceCodes.
static_assert(std::size(kGraphChoiceCodes) == 49);

constexpr std::int16_t kParameterListCodes[] = {
    0,  1,  2,  3,  4,  5,  20, 12, 10, 11, 31, 18, 47, 21, 22, 19, 25, 23, 24, 26, 46,
    41, 42, 43, 44, 45, 36, 37, 38, 39, 49, 50, 48, 50, 6,  29, 27, 35, 34, 0,  0,  0};
static_assert(std::size(kParameterListCodes) == 42);

// Codes of 100 and above are analysis slots, 200 the model time, 301 and 302 corrosion rates,
// 401 the inhibitor dosage.
constexpr std::int16_t kParameterPickerCodes[] = {
    0,  1,   4,   5,   3,   39,  58,  54,  20,  2,  12,  40,  36,  37,  38,  10,
    11, 31,  18,  47,  21,  22,  23,  24,  25,  44, 59,  55,  26,  19,  46,  45,
    41, 42,  43,  100, 115, 200, 6,   108, 29,  27, 102, 103, 104, 105, 111, 135,
    35, 301, 302, 34,  401, 138, 139, 134, 116, 49, 50,  51,  52,  53,  48,  60};
static_assert(std::size(kParameterPickerCodes) == 64);

} // namespace

// Fills the code tables and sets the slots and the choice to the same single graph, so a
// TakeGraphChoice straight afterwards leaves the slots unchanged. Colour flags, the rate unit and
// the grid state are not touched.
void SetGraphStartValues() {
    std::copy(std::begin(kGraphChoiceCodes), std::end(kGraphChoiceCodes), GraphChoiceCodes);
    std::copy(std::begin(kParameterListCodes), std::end(kParameterListCodes), ParameterListCodes);
    std::copy(std::begin(kParameterPickerCodes), std::end(kParameterPickerCodes),
              ParameterPickerCodes);
    GraphSlots[0] = 0;
    GraphSlots[1] = GraphSlots[2] = GraphSlots[3] = -1;
    GraphChoice.Lead = 0;
    // With a count of 1 only Kinds[0] is read, so the other three kinds can keep old values.
    GraphChoice.Count = 1;
    GraphChoice.Kinds[0] = 0;
}

// For example, a count of 2 with kinds 5 and 31 gives the slots 5, 31, -1, -1.
void TakeGraphChoice() {
    // A count of -1 (nothing chosen) becomes 0 and empties all slots; a count above 4 becomes 4,
    // which keeps the index inside Kinds.
    const int count = std::clamp<int>(GraphChoice.Count, 0, 4);
    for (int i = 0; i < 4; ++i)
        GraphSlots[i] = i < count ? GraphChoice.Kinds[i] : static_cast<std::int16_t>(-1);
    OrientationDone = 0;
}

std::int16_t OrientationDone = 0;
int GridFamily = 0;
int GridDirty = 0;
int MetalGridDirty = 0;
int BlendGridKind = -1;
const StartValues kStartValues(RecordGroup::Program, GraphChoice, GraphSlots, ColorOutputFlags,
                               GraphChoiceCodes, ParameterListCodes, ParameterPickerCodes,
                               CorrosionRateUnitText, OrientationDone, GridFamily, GridDirty,
                               MetalGridDirty, BlendGridKind);

// The gaps 67 to 87 and 92 are refused, as is anything below -1 or above 94. Since -1 passes, a
// caller that uses the kind as an index must still handle the empty case itself.
bool IsGraphKind(int kind) {
    return kind == -1 || (kind >= 0 && kind <= 66) || (kind >= 88 && kind <= 91) || kind == 93 ||
           kind == 94;
}
