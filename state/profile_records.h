// The what-if result records of the calculation drivers: the pH, temperature and blend profile
// tables, the single-water and blend 7 x 7 grids, the target results, the computed flags, the
// carbonate snapshots of the stored waters and the model memories of the drivers. The workspace
// file dumps them raw, so every record here is packed and its size fixed.
#pragma once

#include "engine/analysis.h"
#include "engine/results.h"

#include <cstddef>
#include <cstdint>

constexpr int ProfilePoints = 10; // 7 used, 10 stored
constexpr int GridSide = 7;
constexpr int GridCells = GridSide * GridSide;
constexpr int ModelNameBytes = 80;

#pragma pack(push, 1)

// The model outputs kept per point beside the dose and rate of the first product and metal.
struct CouplingGroup {
    float firstValue[ProfilePoints];
    float secondValue[ProfilePoints];
    std::int16_t firstStatus[ProfilePoints];
    std::int16_t secondStatus[ProfilePoints];
};

// One profile: 10 waters (64 values each in the user's units) with their results and, per
// point, the model outputs and carbonate values the pages show. The blend profile keeps 7 doses
// and dose statuses; the other arrays have 10 entries in every profile.
struct ProfileTableRecord {
    float waters[ProfilePoints][IonSlot::Count];
    ResultVector results[ProfilePoints];
    float bicarbonate[ProfilePoints];
    float carbonate[ProfilePoints];
    float productOneDose[ProfilePoints];
    std::int16_t productOneStatus[ProfilePoints]; // TreatmentStatus
    float productTwoDose[ProfilePoints];
    std::int16_t productTwoStatus[ProfilePoints];
    float metalOneRate[ProfilePoints];
    std::int16_t metalOneStatus[ProfilePoints];
    float metalTwoRate[ProfilePoints];
    std::int16_t metalTwoStatus[ProfilePoints];
    CouplingGroup couplingFirst;
    CouplingGroup couplingSecond;
    float acidFeed[ProfilePoints];
    float alkaliFeed[ProfilePoints];
    float carbonicAcid[ProfilePoints];        // H2CO3
    float chargeSumAlkalinity[ProfilePoints]; // pH and temperature profiles
    float acidity[ProfilePoints];             // blend profile, as CaCO3
    float zinc[ProfilePoints];                // blend profile
};

// Stores point i's doses and rates with their statuses (products one and two, metals one and
// two, in that order) and the metals' rates into both coupling groups.
void StoreProfileModels(ProfileTableRecord& t, int i, const ModelOutputs& m,
                        const std::int16_t (&status)[4]);

// What a profile remembers of the products and metals it was computed with.
struct ProfileMemoryRecord {
    char productName[ModelNameBytes]; // product one
    char metalName[ModelNameBytes];   // metal one
    char secondName[ModelNameBytes];  // the further name the profile reports print
    std::int16_t doseMark;
    std::int16_t rateMark;
};

// A 7 x 7 grid of the 3D graphs: per cell the results and the model outputs, with the axes.
struct GraphGridRecord {
    ResultVector results[GridCells]; // row by row
    float xAxis[GridSide];
    float yAxis[GridSide];
    float bicarbonate[GridCells];
    float carbonate[GridCells];
    float acidFeed[GridCells];
    float alkaliFeed[GridCells];
    float totalPhosphate[GridCells];
    float productOneDose[GridCells];
    std::int16_t productOneStatus[GridCells];
    float productOneDoseSecond[GridCells];
    std::int16_t productOneStatusSecond[GridCells];
    float productTwoDose[GridCells];
    std::int16_t productTwoStatus[GridCells];
    float metalOneRate[GridCells];
    std::int16_t metalStatus[GridCells];
    float metalOneRateSecond[GridCells];
    std::int16_t metalStatusSecond[GridCells];
    float metalTwoRate[GridCells];
    std::int16_t metalTwoStatus[GridCells];
    char productName[ModelNameBytes];
    char metalName[ModelNameBytes];
};

// The carbonate values RecalcWater keeps per water (fields 1..18 at index 0..17).
struct CarbonateSnapshotRecord {
    float field[18];
};

// The snapshot fields that the blend and the multi-source mix read (indices into field).
namespace SnapshotField {
inline constexpr int Bicarbonate = 0;
inline constexpr int Carbonate = 1;
inline constexpr int CarbonicAcid = 2;
inline constexpr int Acidity = 5;
inline constexpr int Alkalinity = 6;
inline constexpr int K1 = 7;
inline constexpr int K2 = 8;
inline constexpr int Kw = 9;
inline constexpr int GammaH = 10;
inline constexpr int GammaOH = 11;
} // namespace SnapshotField

struct LastCarbonateRecord {
    float bicarbonate; // mg/L as HCO3
    float carbonate;   // mg/L as CO3
};

// What the last model run was made with.
struct ModelRunMemoryRecord {
    float residenceTime;
    char productName[ModelNameBytes];
    char metalName[ModelNameBytes];
};

struct CurrentModelOutputsRecord {
    float productOneDose;
    float metalOneRate;
};

// What the last computed blend saw. The workspace file keeps productNameKept and metalName; the
// rest lives in memory only.
struct BlendModelMemoryRecord {
    std::int32_t productNameKept;
    char metalName[ModelNameBytes];
    char productName[ModelNameBytes];
    std::int16_t metalNameKept;
    std::int16_t orthophosphate; // the working product had orthophosphate above 1e-6
    float residenceTime;         // the SystemSpec residence time the blend ran with
};

#pragma pack(pop)

// The water and results at one target, with the instance's model marks. The workspace file keeps
// the members from water to rateMark; the corrosion rate, the names the change test compares and
// the residence time of the last computation live in memory only (the acid and alkali feeds are
// kept in TargetFeeds). Naturally aligned, without padding.
struct TargetResultRecord {
    WaterAnalysis water;
    ResultVector results;
    float dose;              // of the working product, mg/L
    std::int16_t doseStatus; // 0 when neither a product nor a metallurgy is active
    std::int16_t rateStatus; //
    std::int16_t doseMark;   // 1 once the dose was evaluated
    std::int16_t rateMark;   // 1 once the rate was evaluated
    float rate;              // of the working metallurgy, in the corrosion-rate unit
    char productName[ModelNameBytes];
    char metalName[ModelNameBytes];
    float residenceTime; // the SystemSpec residence time the last computation ran with
};

static_assert(sizeof(CouplingGroup) == 120);
static_assert(sizeof(ProfileTableRecord) == 2560 + 3200 + 12 * 40 + 4 * 20 + 2 * 120);
static_assert(sizeof(ProfileMemoryRecord) == 244);
static_assert(sizeof(GraphGridRecord) == 15680 + 56 + 11 * 196 + 6 * 98 + 160);
static_assert(sizeof(TargetResultRecord) == 268 + 320 + 4 + 8 + 4 + 160 + 4);
static_assert(sizeof(CarbonateSnapshotRecord) == 72);
static_assert(sizeof(ModelRunMemoryRecord) == 164);
static_assert(sizeof(BlendModelMemoryRecord) == 84 + 80 + 2 + 2 + 4);

// One flag per what-if result; 0 makes the window that shows it recompute before painting.
struct ComputedFlagsRecord {
    std::int16_t phProfile;
    std::int16_t tempProfile;
    std::int16_t waterGrid;
    std::int16_t phTarget;
    std::int16_t dicTarget;
    std::int16_t indexTarget;
    std::int16_t blendTable;
    std::int16_t blendGrid[3];
    std::int16_t cycledSystem[2];
    std::int16_t blendCycled2D; // the blend and cycled 2D profile
};

// 1 temperature profile, 2 pH profile, 3 blend of water one and water two: the profile computed
// last.
// Written by: state scenarios graphs pages shell
extern std::int16_t ProfileKind;

// Written by: state workspace
extern ProfileTableRecord PhProfile;
extern ProfileTableRecord TempProfile;
// Written by: state scenarios workspace
extern ProfileTableRecord BlendProfile;
// Written by: state products workspace
extern ProfileMemoryRecord PhProfileMemory;
extern ProfileMemoryRecord TempProfileMemory;
// Marks of the profiles' models: [0], [1] of the temperature profile, [2], [3] of the pH profile.
// Written by: state products scenarios workspace
extern std::int32_t ProfileMarks[4];
// Further product marks of the drivers; the metallurgy mark of the graphs.
// Written by: state products workspace
extern std::int16_t DriverProductMarks[2];
extern std::int16_t GraphMetalMark;

// Written by: state scenarios workspace
extern GraphGridRecord SingleWaterGrid;
// The dosed water of each cell of the 3D grid computed last (single-water or blend), row by row;
// memory only, beside the grid's record.
// Written by: scenarios
extern WaterAnalysis GridCellWaters[GridCells];
// The results of the blend grids (temperature-pH at a percentage, temperature-percent).
// Written by: state scenarios workspace
extern ResultVector BlendGridResults[2][GridCells];

// Written by: state scenarios textreports (hands out its water and results in a report view)
// workspace
extern TargetResultRecord PhTargetResult;
// Written by: state scenarios textreports (hands out its water and results in a report view)
// workspace
extern TargetResultRecord DicTargetResult;
extern TargetResultRecord IndexTargetResult;

// Written by: state products scenarios graphs input pages workspace shell
extern ComputedFlagsRecord ComputedFlags;

// The results of the water computed last, and the blend of water one and two.
// Written by: state scenarios workspace
extern ResultVector CurrentResults;
extern WaterAnalysis MixedWater;

// By WaterSlot 0..2; and fields 4 and 5 of the water recalculated last.
// Written by: state scenarios workspace
extern CarbonateSnapshotRecord CarbonateSnapshots[3];
// Written by: state scenarios workspace
extern CarbonateSnapshotRecord LastRecalcSnapshot;
// Written by: state scenarios input workspace
extern LastCarbonateRecord LastCarbonate;
// The carbonic acid of the last recalculation's preparation pass: mg/L as H2CO3.
// Written by: state scenarios
extern float LastCarbonicAcid;

// Written by: state products scenarios input pages workspace
extern ModelRunMemoryRecord ModelRunMemory;
// Written by: state scenarios workspace
extern CurrentModelOutputsRecord CurrentModelOutputs;
extern BlendModelMemoryRecord BlendModelMemory;
// 1 while the blend grids' dose grid is current for the working product.
// Written by: scenarios
extern std::int16_t BlendGridDoseMark;

// What a profile remembers of its run besides ProfileMemoryRecord: the second slots' names and
// the presence marks of the slots it was coupled with, and the residence time it ran with (a
// different time makes it recompute). Memory only.
struct ProfileRunMemoryRecord {
    char productTwoName[20];
    char metalTwoName[20];
    std::int16_t productTwoMark;
    std::int16_t metalTwoMark;
    float residenceTime;
};
// Written by: state
extern ProfileRunMemoryRecord PhProfileRun;
extern ProfileRunMemoryRecord TempProfileRun;
// Indexes of ProfileMarks: the product-one and metal-one presence marks of each profile.
namespace ProfileMark {
constexpr int TempProductOne = 0;
constexpr int TempMetalOne = 1;
constexpr int PhProductOne = 2;
constexpr int PhMetalOne = 3;
} // namespace ProfileMark
// 1 once a profile ran with a working product that carries orthophosphate; the grid, blend and
// target drivers read it.
// Written by: state scenarios
extern std::int16_t OrthophosphateProductMark;

// The start values of every record above: all zero.
void ClearProfileRecords();
