// The Change Range members, one table row each: what the filler warns about and shows, what the
// reader takes and where it stores it, which equal limits it refuses and which computed flags a
// change clears; and each member's opener, procedure, filler and reader.
//
// [SECTION] Computed flags and derived values
// [SECTION] The members the graph windows open
// [SECTION] The cycled-system members
// [SECTION] Openers, procedures, fillers and readers
#include "scenarios/range_dialogs.h"

#include "engine/scenario_inputs.h"
#include "engine/units.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "resources/dialog_change_range.h"
#include "scenarios/range_dialog_family.h"
#include "scenarios/target_drivers.h"
#include "state/profile_records.h"

namespace {

using namespace RangeId;
using RangeFamily::ExtraControl;
using RangeFamily::FillBox;
using RangeFamily::Member;
using RangeFamily::ReadBox;
using RangeFamily::RefusedPair;
using RangeFamily::SameWarning;
using RangeFamily::Shows;
using RangeFamily::Takes;

// --- [SECTION] Computed flags and derived values ------------------------------------------------

bool Differs(const ProfileRange& a, const ProfileRange& b) {
    // The comparison is exact, with no tolerance: a limit stored again as the same float is no
    // change, while the smallest difference in one of the three values is.
    return a.Low != b.Low || a.High != b.High || a.Evaluation != b.Evaluation;
}

// Templates 80, 87, 88: the grid and both profiles read ProfileRange; the targets read the
// evaluation temperature (87), as after Select Parameters.
void ProfileRangeStored() {
    // ProfileRanges already holds the values just read when this runs, so the earlier limits have
    // to come from RangeSnapshot.
    const ProfileRangeSet& s = RangeSnapshot.profileRanges;
    // The profile drivers test the product, metallurgy and residence time for changes but not the
    // ranges, so a new range reaches a profile only through its cleared flag; without this the old
    // table would stay on show. The three flags fall together, even when the dialog edits one
    // value: a new evaluation pH from template 88 also makes the grid and the pH profile stale.
    if (Differs(ProfileRanges.Ph, s.Ph) || Differs(ProfileRanges.Temperature, s.Temperature))
        ComputedFlags.waterGrid = ComputedFlags.phProfile = ComputedFlags.tempProfile = 0;
    // This stands outside the test above, so it runs after a store that changed nothing too. It
    // passes the snapshot's evaluation temperature, because the new one can be read from
    // ProfileRanges but the old one cannot.
    MarkTargetsStaleAtNewEvaluation(s.Temperature.Evaluation);
}

// Template 85: the step follows the limits; the blend 2D profile is stale after a change.
void BlendPercentStored() {
    // Six steps span seven points: limits of 0 and 100 give 16.67. The step must be set before the
    // comparison below, which tests it against the snapshot as well.
    BlendSettings.StepPercent = (BlendSettings.HighPercent - BlendSettings.LowPercent) / 6;
    // Because the step is compared too, a stored step that did not fit its limits clears the flag
    // even when both limits are unchanged.
    const RangeSnapshotRecord& s = RangeSnapshot;
    if (BlendSettings.LowPercent != s.lowPercent || BlendSettings.HighPercent != s.highPercent ||
        BlendSettings.StepPercent != s.stepPercent)
        ComputedFlags.blendCycled2D = 0;
}

// Two groups of results are tested separately, since they depend on different inputs: the 2D flag
// on the cycles and the evaluation values, the cycledSystem flags on the full ranges and the pH
// control. CyclesStored ends here after deriving the step; the members that leave the cycles alone
// name this function directly.
void CycledStored() {
    const RangeSnapshotRecord& s = RangeSnapshot;
    // Low and high limits of pH and temperature do not count here, just their evaluation values.
    // Moving the low pH from 7.6 to 7.8 keeps blendCycled2D and clears the cycledSystem flags
    // below, while moving the start from 1 to 2 cycles does the reverse. BlendPercentStored clears
    // this same flag, so the blend and cycled uses share it.
    if (CycleRange.Start != s.cycleRange.Start || CycleRange.Final != s.cycleRange.Final ||
        CycleRange.Step != s.cycleRange.Step ||
        CycledRanges.Ph.Evaluation != s.cycledRanges.Ph.Evaluation ||
        CycledRanges.Temperature.Evaluation != s.cycledRanges.Temperature.Evaluation)
        ComputedFlags.blendCycled2D = 0;
    // One set flag of the two is enough to make the clearing below necessary; with both at 0 there
    // is nothing to clear.
    const bool cycledSet = ComputedFlags.cycledSystem[0] != 0 || ComputedFlags.cycledSystem[1] != 0;
    // Differs also compares the evaluation values, so a new ratio in the AtValue box counts as a
    // range change although the low and high ratios stay.
    const bool rangesChanged =
        Differs(CycledRanges.Ph, s.cycledRanges.Ph) ||
        Differs(CycledRanges.Temperature, s.cycledRanges.Temperature) ||
        Differs(CycledRanges.ConcentrationRatio, s.cycledRanges.ConcentrationRatio);
    // No box of the cycled members stores these four settings. They are compared because the
    // cycled results also depend on how the pH is controlled, so a difference from the snapshot
    // makes them stale even when the ranges are the same.
    const bool controlChanged =
        PhControlMode != s.phControlMode || UnitSettings.acidChoice != s.acidChoice ||
        UnitSettings.alkaliChoice != s.alkaliChoice || TargetSettings.PhTarget != s.phTarget;
    // Both entries are cleared together, whichever of them was set, so that neither keeps results
    // of the former ranges beside a recomputed one.
    if (cycledSet && (rangesChanged || controlChanged))
        ComputedFlags.cycledSystem[0] = ComputedFlags.cycledSystem[1] = 0;
}

// The cycled members that edit the cycles: the step follows start and final.
void CyclesStored() {
    // The step comes first because CycledStored compares it with the snapshot. A start of 1 and a
    // final of 4 give (4 - 1) / 6 = 0.5, the same as the default text kHalf.
    CycleRange.Step = (CycleRange.Final - CycleRange.Start) / 6;
    CycledStored();
}

// --- [SECTION] The members the graph windows open -----------------------------------------------

constexpr const char* kPh[3] = {"7.60", "7.60", "7.60"};
// Every default array has three texts because FillBox picks one by temperature unit (F, C, K). A
// pH, a percent or a ratio does not depend on the unit, so its three texts are equal.
constexpr const char* kPhHigh[3] = {"9.00", "9.00", "9.00"};
// The temperature defaults are round figures chosen per unit, not conversions of one another: 60 F
// is about 15.6 C, while the Celsius text is 20.0. A change to one entry therefore does not follow
// into the other two.
constexpr const char* kTempLow[3] = {"60.0", "20.0", "293.0"};
constexpr const char* kTempHigh[3] = {"120.0", "50.0", "324.0"};
constexpr const char* kTempEvaluation[3] = {"77.0", "25.0", "298.0"};
constexpr const char* kZero[3] = {"0.0", "0.0", "0.0"};
constexpr const char* kHundred[3] = {"100.0", "100.0", "100.0"};
// This is 100 / 6 rounded, the first step above 0 when a blend from 0 to 100 % is cut into six
// steps.
constexpr const char* kTypical[3] = {"16.67", "16.67", "16.67"};

// Templates 80, 87 and 88 share this list, so a member can warn about limits it has no boxes for:
// the pH profile dialog, for example, also warns of equal temperature limits. The rows hold
// addresses, so the test sees the values stored at the time of filling.
const SameWarning kProfileWarnings[] = {
    {&ProfileRanges.Temperature.Low, &ProfileRanges.Temperature.High, nullptr, nullptr,
     kRangeSameTemperature},
    {&ProfileRanges.Ph.Low, &ProfileRanges.Ph.High, nullptr, nullptr, kRangeSamePh},
};
// The percent row watches two pairs, the grid's own limits and those of the blend over percent,
// and warns when either is equal. Templates 82, 83 and 84 share the list, whichever boxes they
// show.
const SameWarning kBlendWarnings[] = {
    {&BlendRanges.Temperature.Low, &BlendRanges.Temperature.High, nullptr, nullptr,
     kRangeSameTemperature},
    {&BlendRanges.Ph.Low, &BlendRanges.Ph.High, nullptr, nullptr, kRangeSamePh},
    {&BlendRanges.PercentWaterOne.Low, &BlendRanges.PercentWaterOne.High, &BlendSettings.LowPercent,
     &BlendSettings.HighPercent, kRangeSamePercent},
};
const SameWarning kPercentWarnings[] = {
    {&BlendSettings.LowPercent, &BlendSettings.HighPercent, nullptr, nullptr, kRangeSamePercent},
};

// A refused pair names control ids, not stored values. That lets the profile, blend and cycled
// members share it although each stores into its own record, as long as their dialogs use the same
// ids for the pH boxes. Equal limits would give a step of 0 and the same point seven times.
const RefusedPair kPhPair = {LowPh, HighPh, kRangeSamePh};
const RefusedPair kTemperaturePair = {LowTemperature, HighTemperature, kRangeSameTemperature};

// 80: the single-water grid.
const FillBox kFill80[] = {
    {LowPh, &ProfileRanges.Ph.Low, Shows::Ph, {kPh[0], kPh[1], kPh[2]}},
    {HighPh, &ProfileRanges.Ph.High, Shows::Ph, {kPhHigh[0], kPhHigh[1], kPhHigh[2]}},
    {LowTemperature,
     &ProfileRanges.Temperature.Low,
     Shows::Limits,
     {kTempLow[0], kTempLow[1], kTempLow[2]}},
    {HighTemperature,
     &ProfileRanges.Temperature.High,
     Shows::Limits,
     {kTempHigh[0], kTempHigh[1], kTempHigh[2]}},
};
// The order of the rows matters, as it does in kFill80: the tables of template 87 copy rows 0 and
// 1 (pH) and those of template 88 copy rows 2 and 3 (temperature) by index. Reordering here would
// tie other dialogs to the wrong boxes.
const ReadBox kRead80[] = {
    {LowPh, &ProfileRanges.Ph.Low, Takes::Ph},
    {HighPh, &ProfileRanges.Ph.High, Takes::Ph},
    {LowTemperature, &ProfileRanges.Temperature.Low, Takes::Limits},
    {HighTemperature, &ProfileRanges.Temperature.High, Takes::Limits},
};
const RefusedPair kPairs80[] = {kPhPair, kTemperaturePair};

// 87: the pH profile.
const FillBox kFill87[] = {
    kFill80[0],
    kFill80[1],
    {EvaluationTemperature,
     &ProfileRanges.Temperature.Evaluation,
     Shows::Limits,
     {kTempEvaluation[0], kTempEvaluation[1], kTempEvaluation[2]}},
};
const ReadBox kRead87[] = {
    kRead80[0],
    kRead80[1],
    {EvaluationTemperature, &ProfileRanges.Temperature.Evaluation, Takes::Limits},
};
// The temperature is a single evaluation value in this dialog, so the pH limits are the one pair
// that can be equal.
const RefusedPair kPairs87[] = {kPhPair};

// 88: the temperature profile.
const FillBox kFill88[] = {
    {EvaluationPh, &ProfileRanges.Ph.Evaluation, Shows::Ph, {kPhHigh[0], kPhHigh[1], kPhHigh[2]}},
    kFill80[2],
    kFill80[3],
};
const ReadBox kRead88[] = {
    {EvaluationPh, &ProfileRanges.Ph.Evaluation, Takes::Ph},
    kRead80[2],
    kRead80[3],
};
const RefusedPair kPairs88[] = {kTemperaturePair};

// 82: a blend grid over pH and temperature at a typical %.
const FillBox kFill82[] = {
    {LowPh, &BlendRanges.Ph.Low, Shows::Ph, {kPh[0], kPh[1], kPh[2]}},
    {HighPh, &BlendRanges.Ph.High, Shows::Ph, {kPhHigh[0], kPhHigh[1], kPhHigh[2]}},
    {LowTemperature,
     &BlendRanges.Temperature.Low,
     Shows::Limits,
     {kTempLow[0], kTempLow[1], kTempLow[2]}},
    {HighTemperature,
     &BlendRanges.Temperature.High,
     Shows::Limits,
     {kTempHigh[0], kTempHigh[1], kTempHigh[2]}},
    {AtValue,
     &BlendRanges.PercentWaterOne.Evaluation,
     Shows::NonNegative,
     {kTypical[0], kTypical[1], kTypical[2]}},
};
// Templates 83 and 84 take their shared rows from here by index: rows 2 and 3 for the
// temperatures, rows 0 and 1 for the pH. The percent is a single value, held within 0 to 100.
const ReadBox kRead82[] = {
    {LowPh, &BlendRanges.Ph.Low, Takes::Ph},
    {HighPh, &BlendRanges.Ph.High, Takes::Ph},
    {LowTemperature, &BlendRanges.Temperature.Low, Takes::Limits},
    {HighTemperature, &BlendRanges.Temperature.High, Takes::Limits},
    {AtValue, &BlendRanges.PercentWaterOne.Evaluation, Takes::Percent},
};
const RefusedPair kPairs82[] = {kPhPair, kTemperaturePair};

// 83: a blend grid over % of water one and temperature.
const FillBox kFill83[] = {
    {LowOfPair,
     &BlendRanges.PercentWaterOne.Low,
     Shows::NonNegative,
     {kZero[0], kZero[1], kZero[2]}},
    {HighOfPair,
     &BlendRanges.PercentWaterOne.High,
     Shows::Positive,
     {kZero[0], kZero[1], kZero[2]}},
    kFill82[2],
    kFill82[3],
};
// The temperature rows come first here, whereas kFill83 starts with the percent rows. So the
// percent rows are 2 and 3 in this table but 0 and 1 in the filler's, and template 84 copies them
// by those different indexes.
const ReadBox kRead83[] = {
    kRead82[2],
    kRead82[3],
    {LowOfPair, &BlendRanges.PercentWaterOne.Low, Takes::Percent},
    {HighOfPair, &BlendRanges.PercentWaterOne.High, Takes::Percent},
};
// With both percent limits stored as 0 the filler gives no warning, since it leaves out equal
// zeros, and both boxes show 0.0. The reader then refuses the pair as equal, so the user has to
// enter a real range.
const RefusedPair kPercentPair = {LowOfPair, HighOfPair, kRangeSamePercent};
const RefusedPair kPairs83[] = {kTemperaturePair, kPercentPair};

// 84: a blend grid over pH and % of water one.
const FillBox kFill84[] = {kFill82[0], kFill82[1], kFill83[0], kFill83[1]};
// Indexes 2 and 3 of kRead83 are the percent rows; the filler table above takes the same two boxes
// from indexes 0 and 1 of kFill83.
const ReadBox kRead84[] = {kRead82[0], kRead82[1], kRead83[2], kRead83[3]};
const RefusedPair kPairs84[] = {kPhPair, kPercentPair};

// 85: the blend over % of water one.
const FillBox kFill85[] = {
    {LowPercent, &BlendSettings.LowPercent, Shows::NonNegative, {kZero[0], kZero[1], kZero[2]}},
    {HighPercent,
     &BlendSettings.HighPercent,
     Shows::Positive,
     {kHundred[0], kHundred[1], kHundred[2]}},
};
const ReadBox kRead85[] = {
    {LowPercent, &BlendSettings.LowPercent, Takes::Percent},
    {HighPercent, &BlendSettings.HighPercent, Takes::Percent},
};
// Refusing equal limits also keeps the step that BlendPercentStored derives from becoming 0.
const RefusedPair kPairs85[] = {{LowPercent, HighPercent, kRangeSamePercent}};

// The initializers are positional: the first two flags are preview3D and blendLimits, the one
// after the fill rows is unitCaption. The spans point at the arrays above without owning them, so
// those arrays must live as long as the member, which their static storage ensures.
const Member kMember80 = {
    kDialogRangeTempPh, true, false, kProfileWarnings, kFill80, false, kRead80, kPairs80,
    ProfileRangeStored, {}};
// blendLimits is true here and in template 83, the two blend members with temperature boxes.
// afterStore is null, so storing these boxes derives no value and clears no flag in this table's
// own code.
const Member kMember82 = {kDialogRangeTempPhAtPercent,
                          true,
                          true,
                          kBlendWarnings,
                          kFill82,
                          false,
                          kRead82,
                          kPairs82,
                          nullptr,
                          {}};
const Member kMember83 = {kDialogRangeTempPercent,
                          true,
                          true,
                          kBlendWarnings,
                          kFill83,
                          false,
                          kRead83,
                          kPairs83,
                          nullptr,
                          {}};
const Member kMember84 = {kDialogRangePhPercent,
                          true,
                          false,
                          kBlendWarnings,
                          kFill84,
                          false,
                          kRead84,
                          kPairs84,
                          nullptr,
                          {}};
const Member kMember85 = {
    kDialogRangePercent, false, false, kPercentWarnings, kFill85, false, kRead85, kPairs85,
    BlendPercentStored,  {}};
// unitCaption is true because this dialog has a caption that names the unit of the evaluation
// temperature. Like templates 80 and 88 it writes ProfileRanges, hence the same afterStore.
const Member kMember87 = {
    kDialogRangePhAtTemp, false, false, kProfileWarnings, kFill87, true, kRead87, kPairs87,
    ProfileRangeStored,   {}};
const Member kMember88 = {
    kDialogRangeTempAtPh, false, false, kProfileWarnings, kFill88, false, kRead88, kPairs88,
    ProfileRangeStored,   {}};

// --- [SECTION] The cycled-system members --------------------------------------------------------

constexpr const char* kCycledEvaluation[3] = {"110.0", "40.0", "313.0"};
// These texts equal kTempLow but also serve as the default evaluation temperature of the cycled
// use of template 84; the other cycled members with that box start from kCycledEvaluation.
constexpr const char* kTempLowCycled[3] = {"60.0", "20.0", "293.0"};
constexpr const char* kOne[3] = {"1.0", "1.0", "1.0"};
constexpr const char* kFour[3] = {"4.0", "4.0", "4.0"};
constexpr const char* kHalf[3] = {"0.5", "0.5", "0.5"};
constexpr const char* kRatioLow[3] = {"3.6", "3.6", "3.6"};
constexpr const char* kRatioHigh[3] = {"4.2", "4.2", "4.2"};

// WS_CHILD and WS_VISIBLE are not part of this style, nor of the captions' style 0, so whatever
// creates the extra controls has to add them. ES_AUTOHSCROLL lets a number longer than the narrow
// box be typed.
constexpr DWORD kExtraEdit = WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;

const SameWarning kCyclesWarnings[] = {
    {&CycleRange.Start, &CycleRange.Final, nullptr, nullptr, kRangeSameCycles},
};
// The last row warns when the ratio limits or the cycle limits are equal. The list serves the
// cycled members other than the one over cycles and temperature, so a warning may concern limits
// that the open dialog does not show.
const SameWarning kCycledWarnings[] = {
    {&CycledRanges.Temperature.Low, &CycledRanges.Temperature.High, nullptr, nullptr,
     kRangeSameTemperature},
    {&CycledRanges.Ph.Low, &CycledRanges.Ph.High, nullptr, nullptr, kRangeSamePh},
    {&CycledRanges.ConcentrationRatio.Low, &CycledRanges.ConcentrationRatio.High, &CycleRange.Start,
     &CycleRange.Final, kRangeSameCycles},
};

// The pH and temperature rows are arrays so that the tables below can copy single rows by index: 0
// is the low limit, 1 the high one. The reader arrays further down keep the same order.
const FillBox kCycledPh[] = {
    {LowPh, &CycledRanges.Ph.Low, Shows::Ph, {kPh[0], kPh[1], kPh[2]}},
    {HighPh, &CycledRanges.Ph.High, Shows::Ph, {kPhHigh[0], kPhHigh[1], kPhHigh[2]}},
};
const FillBox kCycledTemperature[] = {
    {LowTemperature,
     &CycledRanges.Temperature.Low,
     Shows::Limits,
     {kTempLowCycled[0], kTempLowCycled[1], kTempLowCycled[2]}},
    {HighTemperature,
     &CycledRanges.Temperature.High,
     Shows::Limits,
     {kTempHigh[0], kTempHigh[1], kTempHigh[2]}},
};
const FillBox kCycledRatio = {AtValue,
                              &CycledRanges.ConcentrationRatio.Evaluation,
                              Shows::Positive,
                              {kFour[0], kFour[1], kFour[2]}};
const ReadBox kReadCycledPh[] = {
    {LowPh, &CycledRanges.Ph.Low, Takes::Ph},
    {HighPh, &CycledRanges.Ph.High, Takes::Ph},
};
const ReadBox kReadCycledTemperature[] = {
    {LowTemperature, &CycledRanges.Temperature.Low, Takes::Limits},
    {HighTemperature, &CycledRanges.Temperature.High, Takes::Limits},
};
// Any number is accepted here, while the filler shows this value just when it is positive. A
// stored ratio of 0 therefore appears as the default 4.0 the next time the box is filled.
const ReadBox kReadCycledRatio = {AtValue, &CycledRanges.ConcentrationRatio.Evaluation,
                                  Takes::Cycles};

// Template 85 with the step and the evaluation temperature.
const FillBox kFillCyclesTemp[] = {
    {LowPercent, &CycleRange.Start, Shows::Positive, {kOne[0], kOne[1], kOne[2]}},
    {HighPercent, &CycleRange.Final, Shows::Positive, {kFour[0], kFour[1], kFour[2]}},
    {CycleStep, &CycleRange.Step, Shows::Positive, {kHalf[0], kHalf[1], kHalf[2]}},
    {AtTemperature,
     &CycledRanges.Temperature.Evaluation,
     Shows::Limits,
     {kCycledEvaluation[0], kCycledEvaluation[1], kCycledEvaluation[2]}},
};
// CycleStep has a filler row but no reader row: the step is an output in this dialog. CyclesStored
// derives it from the start and final read here, so a number typed into its box is not stored.
const ReadBox kReadCyclesTemp[] = {
    {AtTemperature, &CycledRanges.Temperature.Evaluation, Takes::Limits},
    {LowPercent, &CycleRange.Start, Takes::Cycles},
    {HighPercent, &CycleRange.Final, Takes::Cycles},
};
// The boxes keep the percent ids of the reused template but hold cycles here, hence a text of its
// own. Refusing equal values also keeps the derived step from being 0.
const RefusedPair kPairsCyclesTemp[] = {{LowPercent, HighPercent, kRangeSameStartFinal}};
// Template 85 lacks the step and temperature boxes, so they are added here. Their ids must match
// those in the filler and reader tables above, or the rows would have no box to work on. The
// captions have id -1 because no row addresses them.
const ExtraControl kExtrasCyclesTemp[] = {
    {"EDIT", "", CycleStep, 99, 146, 22, 13, kExtraEdit},
    {"w_static_ctr", "step", -1, 94, 137, 32, 8, 0},
    {"EDIT", "", AtTemperature, 196, 63, 22, 13, kExtraEdit},
    {"w_static_ctr", "at", -1, 201, 53, 12, 8, 0},
};

// Template 84 with the evaluation temperature and its unit.
const FillBox kFillCycledPhCycles[] = {
    {LowOfPair, &CycleRange.Start, Shows::Positive, {kOne[0], kOne[1], kOne[2]}},
    {HighOfPair, &CycleRange.Final, Shows::Positive, {kOne[0], kOne[1], kOne[2]}},
    kCycledPh[0],
    kCycledPh[1],
    {EvaluationTemperature,
     &CycledRanges.Temperature.Evaluation,
     Shows::Limits,
     {kTempLowCycled[0], kTempLowCycled[1], kTempLowCycled[2]}},
};
// The pair boxes store into CycleRange here, not into a percent range as in the blend use of this
// template. This dialog shows no step, yet its afterStore still derives one from these two values.
const ReadBox kReadCycledPhCycles[] = {
    {EvaluationTemperature, &CycledRanges.Temperature.Evaluation, Takes::Limits},
    kReadCycledPh[0],
    kReadCycledPh[1],
    {LowOfPair, &CycleRange.Start, Takes::Cycles},
    {HighOfPair, &CycleRange.Final, Takes::Cycles},
};
const RefusedPair kPairsCycledPhCycles[] = {kPhPair, {LowOfPair, HighOfPair, kRangeSameCycles}};
// "Deg F" is just the starting text; the member sets unitCaption, so the caption is made to show
// the unit in use.
const ExtraControl kExtrasCycledPhCycles[] = {
    {"EDIT", "", EvaluationTemperature, 170, 20, 34, 13, kExtraEdit},
    {"w_static_ctr", "Deg F", UnitCaption, 170, 35, 34, 8, 0},
};

// Template 89.
const FillBox kFillPhAtRatio[] = {
    kCycledPh[0],
    kCycledPh[1],
    kCycledRatio,
    {AtTemperature,
     &CycledRanges.Temperature.Evaluation,
     Shows::Limits,
     {kCycledEvaluation[0], kCycledEvaluation[1], kCycledEvaluation[2]}},
};
const ReadBox kReadPhAtRatio[] = {
    kReadCycledPh[0],
    kReadCycledPh[1],
    kReadCycledRatio,
    {AtTemperature, &CycledRanges.Temperature.Evaluation, Takes::Limits},
};
// Ratio and temperature are single values in template 89, which leaves the pH limits as the one
// pair to refuse.
const RefusedPair kPairsPhOnly[] = {kPhPair};

// Template 90.
const FillBox kFillTempAtRatio[] = {kCycledRatio, kCycledTemperature[0], kCycledTemperature[1]};
const ReadBox kReadTempAtRatio[] = {kReadCycledTemperature[0], kReadCycledTemperature[1],
                                    kReadCycledRatio};
const RefusedPair kPairsTemperatureOnly[] = {kTemperaturePair};

// Template 83 with the pH range.
const FillBox kFillCycledTempRatio[] = {
    kCycledPh[0],
    kCycledPh[1],
    kCycledTemperature[0],
    kCycledTemperature[1],
    {LowOfPair,
     &CycledRanges.ConcentrationRatio.Low,
     Shows::Positive,
     {kRatioLow[0], kRatioLow[1], kRatioLow[2]}},
    {HighOfPair,
     &CycledRanges.ConcentrationRatio.High,
     Shows::Positive,
     {kRatioHigh[0], kRatioHigh[1], kRatioHigh[2]}},
};
// The pair boxes hold concentration ratios here and go to CycledRanges.ConcentrationRatio, not to
// CycleRange as in the cycled use of template 84, although the control ids are the same.
const ReadBox kReadCycledTempRatio[] = {
    kReadCycledPh[0],
    kReadCycledPh[1],
    kReadCycledTemperature[0],
    kReadCycledTemperature[1],
    {LowOfPair, &CycledRanges.ConcentrationRatio.Low, Takes::Cycles},
    {HighOfPair, &CycledRanges.ConcentrationRatio.High, Takes::Cycles},
};
const RefusedPair kPairsCycledTempRatio[] = {
    kPhPair, kTemperaturePair, {LowOfPair, HighOfPair, kRangeSameCycles}};
// Template 83 has no pH boxes of its own, so both are added with captions 15 dialog units below
// them. They use the ordinary LowPh and HighPh ids, which lets the shared pH rows and kPhPair work
// on them unchanged.
const ExtraControl kExtrasCycledTempRatio[] = {
    {"EDIT", "", LowPh, 8, 20, 34, 13, kExtraEdit},
    {"EDIT", "", HighPh, 50, 20, 34, 13, kExtraEdit},
    {"w_static_ctr", "low pH", -1, 8, 35, 34, 8, 0},
    {"w_static_ctr", "high pH", -1, 50, 35, 34, 8, 0},
};

// Template 82, the cycled use.
const FillBox kFillCycledTempPh[] = {kCycledPh[0], kCycledPh[1], kCycledTemperature[0],
                                     kCycledTemperature[1], kCycledRatio};
// In the blend use of this template the AtValue box is a percent limited to 100; the ratio row
// puts a concentration ratio in the same box and accepts any number.
const ReadBox kReadCycledTempPh[] = {kReadCycledPh[0], kReadCycledPh[1], kReadCycledTemperature[0],
                                     kReadCycledTemperature[1], kReadCycledRatio};
const RefusedPair kPairsCycledTempPh[] = {kPhPair, kTemperaturePair};

// This member and the next one edit the cycle limits, so both need CyclesStored to renew the step.
// The remaining cycled members leave CycleRange alone and go straight to CycledStored.
const Member kCyclesTemp = {kDialogRangePercent,
                            false,
                            false,
                            kCyclesWarnings,
                            kFillCyclesTemp,
                            false,
                            kReadCyclesTemp,
                            kPairsCyclesTemp,
                            CyclesStored,
                            kExtrasCyclesTemp};
const Member kCycledPhCycles = {kDialogRangePhPercent,
                                true,
                                false,
                                kCycledWarnings,
                                kFillCycledPhCycles,
                                true,
                                kReadCycledPhCycles,
                                kPairsCycledPhCycles,
                                CyclesStored,
                                kExtrasCycledPhCycles};
const Member kPhAtRatio = {kDialogRangePhAtRatio, false, false,          kCycledWarnings,
                           kFillPhAtRatio,        false, kReadPhAtRatio, kPairsPhOnly,
                           CycledStored,          {}};
const Member kTempAtRatio = {kDialogRangeTempAtRatio,
                             false,
                             false,
                             kCycledWarnings,
                             kFillTempAtRatio,
                             false,
                             kReadTempAtRatio,
                             kPairsTemperatureOnly,
                             CycledStored,
                             {}};
// The low and high ratios are not the cycle limits, so no step is derived here; a change to them
// clears the cycledSystem flags but not blendCycled2D.
const Member kCycledTempRatio = {kDialogRangeTempPercent,
                                 true,
                                 false,
                                 kCycledWarnings,
                                 kFillCycledTempRatio,
                                 false,
                                 kReadCycledTempRatio,
                                 kPairsCycledTempRatio,
                                 CycledStored,
                                 kExtrasCycledTempRatio};
// The template is that of kMember82, but blendLimits is false: the flag belongs to the member, not
// to the template, and these temperatures are those of the cycled system.
const Member kCycledTempPh = {kDialogRangeTempPhAtPercent,
                              true,
                              false,
                              kCycledWarnings,
                              kFillCycledTempPh,
                              false,
                              kReadCycledTempPh,
                              kPairsCycledTempPh,
                              CycledStored,
                              {}};

} // namespace

// --- [SECTION] Openers, procedures, fillers and readers -----------------------------------------

#define KELDOR_RANGE_MEMBER(Opener, Proc, Filler, Reader, member)                                  \
    INT_PTR CALLBACK Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {                      \
        return RangeFamily::Procedure(member, dialog, message, wParam);                            \
    }                                                                                              \
    INT_PTR Opener(HWND owner) {                                                                   \
        return RangeFamily::Open(member, owner, Proc);                                             \
    }                                                                                              \
    void Filler(HWND dialog) {                                                                     \
        RangeFamily::Fill(member, dialog);                                                         \
    }                                                                                              \
    int Reader(HWND dialog) {                                                                      \
        return RangeFamily::Read(member, dialog);                                                  \
    }

// Windows calls a dialog procedure with a fixed signature that has no place for a member, so the
// macro gives each one its own procedure with the table row built in. The opener hands over that
// same procedure, which keeps the two on one row. A new member needs its row, one line here and
// four names not used by another.
KELDOR_RANGE_MEMBER(ShowRangeTempPhDlg, RangeTempPhDlgProc, FillRangeTempPh, ReadRangeTempPh,
                    kMember80)
KELDOR_RANGE_MEMBER(ShowRangeTempPhAtPercentDlg, RangeTempPhAtPercentDlgProc,
                    FillRangeTempPhAtPercent, ReadRangeTempPhAtPercent, kMember82)
KELDOR_RANGE_MEMBER(ShowRangeTempPercentDlg, RangeTempPercentDlgProc, FillRangeTempPercent,
                    ReadRangeTempPercent, kMember83)
KELDOR_RANGE_MEMBER(ShowRangePhPercentDlg, RangePhPercentDlgProc, FillRangePhPercent,
                    ReadRangePhPercent, kMember84)
KELDOR_RANGE_MEMBER(ShowRangePercentDlg, RangePercentDlgProc, FillRangePercent, ReadRangePercent,
                    kMember85)
KELDOR_RANGE_MEMBER(ShowRangePhAtTempDlg, RangePhAtTempDlgProc, FillRangePhAtTemp,
                    ReadRangePhAtTemp, kMember87)
KELDOR_RANGE_MEMBER(ShowRangeTempAtPhDlg, RangeTempAtPhDlgProc, FillRangeTempAtPh,
                    ReadRangeTempAtPh, kMember88)

KELDOR_RANGE_MEMBER(ShowRangeCyclesTempDlg, RangeCyclesTempDlgProc, FillRangeCyclesTemp,
                    ReadRangeCyclesTemp, kCyclesTemp)
KELDOR_RANGE_MEMBER(ShowRangeCycledPhCyclesDlg, RangeCycledPhCyclesDlgProc, FillRangeCycledPhCycles,
                    ReadRangeCycledPhCycles, kCycledPhCycles)
KELDOR_RANGE_MEMBER(ShowRangePhAtRatioDlg, RangePhAtRatioDlgProc, FillRangePhAtRatio,
                    ReadRangePhAtRatio, kPhAtRatio)
KELDOR_RANGE_MEMBER(ShowRangeTempAtRatioDlg, RangeTempAtRatioDlgProc, FillRangeTempAtRatio,
                    ReadRangeTempAtRatio, kTempAtRatio)
KELDOR_RANGE_MEMBER(ShowRangeCycledTempPhDlg, RangeCycledTempPhDlgProc, FillRangeCycledTempPh,
                    ReadRangeCycledTempPh, kCycledTempPh)
KELDOR_RANGE_MEMBER(ShowRangeCycledTempRatioDlg, RangeCycledTempRatioDlgProc,
                    FillRangeCycledTempRatio, ReadRangeCycledTempRatio, kCycledTempRatio)

#undef KELDOR_RANGE_MEMBER

INT_PTR CALLBACK RangeTempAtRatioAltDlgProc(HWND dialog, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
    // This is a second procedure for the same table row, kTempAtRatio. It forwards everything, so
    // a change to that row or to the shared procedure takes effect through both names; the
    // generated procedure ignores lParam.
    return RangeTempAtRatioDlgProc(dialog, message, wParam, lParam);
}
