// The graph choices and settings that outlive a graph window: the chosen graphs, the four 2D
// graph slots, the colour switches per output and the code tables of the graph and parameter
// lists. Their start-up values are set by SetGraphStartValues.
#pragma once

#include <cstdint>

#pragma pack(push, 1)
// The graphs chosen in the CHOOSE GRAPHS dialog: a leading short, the count (-1 when nothing is
// chosen) and up to four GraphKind values.
struct GraphChoiceRecord {
    std::int16_t Lead;
    std::int16_t Count;
    std::int16_t Kinds[4];
};
#pragma pack(pop)
static_assert(sizeof(GraphChoiceRecord) == 12, "the workspace dumps GraphChoice as 6 shorts");

// Colour (1) or gray scale (0) per output, and what the devices can show.
struct ColorOutputFlagsRecord {
    std::int16_t Current;
    std::int16_t Print;
    std::int16_t Export;
    std::int16_t Display;
    std::int16_t DisplayHasColours;
    std::int16_t PrinterHasColours;
};

// Written by: state scenarios graphs pages workspace
extern GraphChoiceRecord GraphChoice;
// The graphs of the 2D graph window and the one-page summary; -1 for an empty slot.
// Written by: state scenarios graphs pages workspace shell
extern std::int16_t GraphSlots[4];
// Written by: printing graphs input shell
extern ColorOutputFlagsRecord ColorOutputFlags;

// Entry of the CHOOSE GRAPHS list -> GraphKind.
// Written by: state
extern std::int16_t GraphChoiceCodes[49];
// The parameter list's codes and the parameter picker's codes.
// Written by: state
extern std::int16_t ParameterListCodes[42];
extern std::int16_t ParameterPickerCodes[64];

// The records each function below writes: a call counts as a write by the calling folder.
// Move SetGraphStartValues puts back start values
// Move TakeGraphChoice writes GraphSlots OrientationDone

void SetGraphStartValues();

// The graph slots become GraphChoice's kinds (-1 after the last one chosen), and the 3D graph
// decides its axis orientation anew, as after an OK in the graph chooser.
void TakeGraphChoice();

// Whether kind is a GraphKind a graph can show, or -1 (none): a ResultVector slot 0..66, the
// dosages 88 and 89, the feeds 90 and 91, the corrosion rates 93 and 94.
bool IsGraphKind(int kind);

// The corrosion-rate unit the graphs show: "mpy" or "mm/yr".
// Written by: scenarios
extern char CorrosionRateUnitText[8];

// 1 once the 3D graph's axis orientation has been decided (GetGridRange); the graph chooser's OK,
// a committed product choice and a workspace read set it back to 0.
// Written by: state products scenarios graphs workspace
extern std::int16_t OrientationDone;
// The 3D grid last requested: 0 the single-water grid, any other value a blend grid; the blend
// grid kind (-1 none, 0 pH x temperature, 1 % of water one x temperature, 2 pH x %).
// Written by: shell
extern int GridFamily;
// Written by: scenarios shell
extern int BlendGridKind;
// Raised by a product (GridDirty) or metallurgy (MetalGridDirty) choice: the single-water 3D grid
// is to be recomputed.
// Written by: graphs
extern int GridDirty;
extern int MetalGridDirty;
