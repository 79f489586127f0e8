// Definitions of the global records that the engine reads and writes: the analysis records, the
// unit settings and the engine's outputs. Each lives for the whole run and starts zeroed, except
// where a program-start value is stated.
#include "engine/analysis.h"
#include "engine/start_values.h"
#include "engine/results.h"
#include "engine/units.h"

// --- Analysis records ---
WaterAnalysis WorkingAnalysis;
SampleTexts WorkingSampleTexts;
float BaseAnalysis[IonSlot::Count];
StoredWater StoredWaters[3];
std::int16_t SourceEntered;
float CorrosionTarget;
float TotalCyanide;
float PhAlkRelation[4];
std::int16_t AnalysisChanged;
std::int16_t InputFormMode;

bool EnteredWater(int slot) {
    if (slot == WaterSlot::Source)
        return SourceEntered == 1 || StoredWaters[slot].entered == 1;
    return (slot == WaterSlot::WaterOne || slot == WaterSlot::WaterTwo) &&
           StoredWaters[slot].entered == 1;
}

// --- Unit settings (program-start values: alkalinityForm 1, basis mg/L) ---
UnitSettingsRecord UnitSettings = {{}, 0, 0, {0, 0, 0, 0, 0}, AlkForm::AsCaCO3, 0, 0};
std::int16_t ConcentrationBasis = BasisMgL;

// --- Engine outputs ---
ResultVector EngineResults;
float ConstantsBlock[ConstSlot::Count];
BlendCarbonateRecord BlendCarbonateState;
float BlendBalanceResidual;
float CarbonicAcidMgL;
float TotalAcidity;
float HydrogenIonMgL;
float HydroxideMgL;
float PreparationAlkalinity;
float PreparationAcidity;
float PreparationCo2Figure;
MineralSideRecord MineralSideBlock;
OxalateEntry OxalateSpecies[3];
double OxalateTotal;
const StartValues kStartValues(RecordGroup::Engine, WorkingAnalysis, WorkingSampleTexts,
                               BaseAnalysis, StoredWaters, SourceEntered, CorrosionTarget,
                               TotalCyanide, PhAlkRelation, AnalysisChanged, InputFormMode,
                               UnitSettings, ConcentrationBasis, EngineResults, ConstantsBlock,
                               BlendCarbonateState, BlendBalanceResidual, CarbonicAcidMgL,
                               TotalAcidity, HydrogenIonMgL, HydroxideMgL, PreparationAlkalinity,
                               PreparationAcidity, PreparationCo2Figure, MineralSideBlock,
                               OxalateSpecies, OxalateTotal);
