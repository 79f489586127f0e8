// The what-if result records.
#include "state/profile_records.h"

#include "engine/engine_snapshot.h"
#include "engine/start_values.h"

#include <cstring>
#include <initializer_list>

// 0 is none of the three profile kinds, so it stands for no profile computed yet.
std::int16_t ProfileKind = 0;
ProfileTableRecord PhProfile;
ProfileTableRecord TempProfile;
ProfileTableRecord BlendProfile;
ProfileMemoryRecord PhProfileMemory;
ProfileMemoryRecord TempProfileMemory;
std::int32_t ProfileMarks[4];
std::int16_t DriverProductMarks[2];
std::int16_t GraphMetalMark = 0;
GraphGridRecord SingleWaterGrid;
WaterAnalysis GridCellWaters[GridCells];
ResultVector BlendGridResults[2][GridCells];
TargetResultRecord PhTargetResult;
TargetResultRecord DicTargetResult;
TargetResultRecord IndexTargetResult;
ComputedFlagsRecord ComputedFlags;
ResultVector CurrentResults;
WaterAnalysis MixedWater;
CarbonateSnapshotRecord CarbonateSnapshots[3];
CarbonateSnapshotRecord LastRecalcSnapshot;
LastCarbonateRecord LastCarbonate;
float LastCarbonicAcid = 0;
ModelRunMemoryRecord ModelRunMemory;
CurrentModelOutputsRecord CurrentModelOutputs;
BlendModelMemoryRecord BlendModelMemory;
std::int16_t BlendGridDoseMark = 0;
ProfileRunMemoryRecord PhProfileRun;
ProfileRunMemoryRecord TempProfileRun;
std::int16_t OrthophosphateProductMark = 0;
// Defined after the records it lists, because initialisation within a source file follows the
// order of definition.
const StartValues kStartValues(RecordGroup::Program, ProfileKind, PhProfile, TempProfile,
                               BlendProfile, PhProfileMemory, TempProfileMemory, ProfileMarks,
                               DriverProductMarks, GraphMetalMark, SingleWaterGrid, GridCellWaters,
                               BlendGridResults, PhTargetResult, DicTargetResult, IndexTargetResult,
                               ComputedFlags, CurrentResults, MixedWater, CarbonateSnapshots,
                               LastRecalcSnapshot, LastCarbonate, LastCarbonicAcid, ModelRunMemory,
                               CurrentModelOutputs, BlendModelMemory, BlendGridDoseMark,
                               PhProfileRun, TempProfileRun, OrthophosphateProductMark);
// The records of this file that parts of the engine's state cover.
const EnginePartRecords kEngineParts{
    {EnginePart::LastCarbonate, &LastCarbonate},
    {EnginePart::LastCarbonicAcid, &LastCarbonicAcid},
    {EnginePart::RecalcSnapshot, &LastRecalcSnapshot},
    {EnginePart::CurrentResults, &CurrentResults},
    {EnginePart::ModelOutputs, &CurrentModelOutputs},
};

// Zeroing raw bytes suits these records because they are plain data: zero bytes read as 0 in the
// numbers and marks and as empty text in the names.
void ClearProfileRecords() {
    ProfileKind = 0;
    // The size must be that of *p, the whole record; sizeof p would clear only as many bytes as a
    // pointer has.
    for (ProfileTableRecord* p : {&PhProfile, &TempProfile, &BlendProfile})
        std::memset(p, 0, sizeof *p);
    std::memset(&PhProfileMemory, 0, sizeof PhProfileMemory);
    std::memset(&TempProfileMemory, 0, sizeof TempProfileMemory);
    // An array name is passed without an address operator, yet sizeof still sees the whole array,
    // here four 32-bit marks or 16 bytes.
    std::memset(ProfileMarks, 0, sizeof ProfileMarks);
    std::memset(DriverProductMarks, 0, sizeof DriverProductMarks);
    GraphMetalMark = 0;
    std::memset(&SingleWaterGrid, 0, sizeof SingleWaterGrid);
    // Clears both blend grids in one call: 2 x 49 result vectors of 320 bytes, 31360 bytes in all.
    std::memset(BlendGridResults, 0, sizeof BlendGridResults);
    for (TargetResultRecord* t : {&PhTargetResult, &DicTargetResult, &IndexTargetResult})
        std::memset(t, 0, sizeof *t);
    // With the flags at 0 the what-if windows recompute before painting, so the zeroed tables are
    // not shown as results.
    std::memset(&ComputedFlags, 0, sizeof ComputedFlags);
    std::memset(&CurrentResults, 0, sizeof CurrentResults);
    std::memset(&MixedWater, 0, sizeof MixedWater);
    std::memset(CarbonateSnapshots, 0, sizeof CarbonateSnapshots);
    std::memset(&LastRecalcSnapshot, 0, sizeof LastRecalcSnapshot);
    std::memset(&LastCarbonate, 0, sizeof LastCarbonate);
    std::memset(&ModelRunMemory, 0, sizeof ModelRunMemory);
    std::memset(&CurrentModelOutputs, 0, sizeof CurrentModelOutputs);
    std::memset(&BlendModelMemory, 0, sizeof BlendModelMemory);
    std::memset(&PhProfileRun, 0, sizeof PhProfileRun);
    std::memset(&TempProfileRun, 0, sizeof TempProfileRun);
    OrthophosphateProductMark = 0;
}

// The index is not checked and must stay below ProfilePoints. Taking status as a reference to an
// array of four makes the compiler reject an array of another length; its order is product one,
// product two, metal one, metal two.
void StoreProfileModels(ProfileTableRecord& t, int i, const ModelOutputs& m,
                        const std::int16_t (&status)[4]) {
    t.productOneDose[i] = m.productOneDose;
    t.productTwoDose[i] = m.productTwoDose;
    t.metalOneRate[i] = m.metalOneRate;
    t.metalTwoRate[i] = m.metalTwoRate;
    t.productOneStatus[i] = status[0];
    t.productTwoStatus[i] = status[1];
    t.metalOneStatus[i] = status[2];
    t.metalTwoStatus[i] = status[3];
    // Both groups receive the same values, metal one as first and metal two as second. With rates
    // 2.5 and 4 at point 3, firstValue[3] is 2.5 and secondValue[3] is 4 in each group, with
    // status[2] and status[3] beside them. CouplingGroup is packed itself, so a pointer to it is
    // valid at any offset in the table.
    for (CouplingGroup* g : {&t.couplingFirst, &t.couplingSecond}) {
        g->firstValue[i] = m.metalOneRate;
        g->secondValue[i] = m.metalTwoRate;
        g->firstStatus[i] = status[2];
        g->secondStatus[i] = status[3];
    }
}
