// CoupleProductsWithWater and the fills of the model inputs from the live water.
#include "scenarios/product_coupling.h"

#include "engine/dosage_model.h"
#include "engine/engine.h"
#include "engine/engine_inputs.h"
#include "engine/start_values.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "state/water_steps.h"

#include <cstring>

CouplingOutputsRecord CouplingOutputs;
float LastCorrosionRateCopy;
float CarriedCalciumOxalateSat;
float CarriedCalciumOxalateExcess;
SavedMineralBlockRecord SavedMineralBlock;
char CoupledWorkingProductName[20];
char CoupledProductOneName[20];
char CoupledProductTwoName[20];
bool CouplingSkipsRepeatedRuns = true;

const StartValues kStartValues(RecordGroup::Program, CouplingOutputs, LastCorrosionRateCopy,
                               CarriedCalciumOxalateSat, CarriedCalciumOxalateExcess,
                               SavedMineralBlock, CoupledWorkingProductName, CoupledProductOneName,
                               CoupledProductTwoName, CouplingSkipsRepeatedRuns);

namespace {

float& Slot(int ionSlot) {
    return WorkingAnalysis.values[ionSlot];
}

bool ProductSelected(int k) {
    return (k == 0 ? SlotFlags.productOne : SlotFlags.productTwo) != 0;
}

bool MetalSelected(int k) {
    return (k == 0 ? SlotFlags.metalOne : SlotFlags.metalTwo) != 0;
}

// Orthophosphate, pyrophosphate and zinc, mg/L.
struct PhosphateZinc {
    float ortho = 0;
    float pyro = 0;
    float zinc = 0;
};

// The models' inputs for the live water and its results, with the species given.
void FillLiveModelInputs(float* vector, const PhosphateZinc& water) {
    FillModelWaterVector(WorkingAnalysis.values, EngineResults.slot,
                         {water.ortho, water.pyro, water.zinc}, vector);
    FillModelInputBlock(EngineResults.slot, WorkingAnalysis.values);
}

void FillTargets(const ProductSlot& set, float* targets) {
    const int n = set.record.componentCount < 0                    ? 0
                  : set.record.componentCount > MaxComponentModels ? MaxComponentModels
                                                                   : set.record.componentCount;
    for (int j = 0; j < MaxComponentModels; ++j)
        targets[j] = j < n ? CouplingTargetValue(set.models[j].record.targetCode) : 0.0f;
}

PhosphateZinc WaterSpecies() {
    return {PhosphateToMgL(Slot(IonSlot::Orthophosphate)),
            PyrophosphateToMgL(Slot(IonSlot::Pyrophosphate)), ZincToMgL(Slot(IonSlot::Zinc))};
}

PhosphateZinc BaseSpecies() {
    return {PhosphateToMgL(BaseWaterCopy[IonSlot::Orthophosphate]),
            PyrophosphateToMgL(BaseWaterCopy[IonSlot::Pyrophosphate]),
            ZincToMgL(BaseWaterCopy[IonSlot::Zinc])};
}

void SaveMineralBlock() {
    for (int i = 0; i < 6; ++i) {
        SavedMineralBlock.arrays[0][i] = MineralSideBlock.calciumPyrophosphateExcess[i];
        SavedMineralBlock.arrays[1][i] = MineralSideBlock.calciumPyrophosphateSat[i];
        SavedMineralBlock.arrays[2][i] = MineralSideBlock.zincExcess[i];
        SavedMineralBlock.arrays[3][i] = MineralSideBlock.zincSat[i];
    }
    SavedMineralBlock.calciumOxalateExcess[0] = CarriedCalciumOxalateExcess;
    SavedMineralBlock.calciumOxalateExcess[1] = CarriedCalciumOxalateExcess;
}

void CarryCalciumOxalate() {
    CarriedCalciumOxalateSat = MineralSideBlock.calciumOxalateSat;
    CarriedCalciumOxalateExcess = MineralSideBlock.calciumOxalateExcess;
}

// The engine run of this call whose results the engine's records hold: the working analysis and
// the carbon conservation mode and carbonate state it ran with, and whether it left the analysis
// and the carbonate state as it found them. Between two runs of one call only the working
// analysis changes (the products' additions, the run flags); the runs are in the mode the caller
// computes the water in, and the models read the engine's records and write none of the engine's
// inputs. A run on the same inputs as
// that run would therefore leave exactly what the records hold, and is not repeated. Kept for one
// call only: the caller runs the engine between calls.
struct EngineRunRecord {
    bool held = false;
    bool leftInputsUnchanged = false;
    std::int16_t conservationMode = 0;
    std::int16_t carbonateState = 0;
    float analysis[IonSlot::Count] = {};

    bool InputsAsRecorded() const {
        return UnitSettings.carbonConservationMode == conservationMode &&
               UnitSettings.balancing.carbonateState == carbonateState &&
               std::memcmp(analysis, WorkingAnalysis.values, sizeof analysis) == 0;
    }
    void Record() {
        conservationMode = UnitSettings.carbonConservationMode;
        carbonateState = UnitSettings.balancing.carbonateState;
        CopyAnalysisValues(analysis, WorkingAnalysis.values);
        held = true;
    }
};

void RunEngine(EngineRunRecord& last) {
    SetCarbonateFlags(CarbonateFlags::Corrected);
    if (CouplingSkipsRepeatedRuns && last.held && last.leftInputsUnchanged &&
        last.InputsAsRecorded()) {
        CarryCalciumOxalate();
        return;
    }
    last.Record();
    EngineResults[ResultSlot::BalancingAmount] = 0;
    // The coupled water is shown as the run leaves it, whatever its end, and its models read it
    // so: a page shows the values of a run at the loop's limit, and those of no water as not
    // computed, which the models take as such.
    static_cast<void>(RunChemistryEngine());
    CarryCalciumOxalate();
    last.leftInputsUnchanged = last.InputsAsRecorded();
}

// The first pass's engine run. A full pass the caller ran with the same settings has left exactly
// what this run would leave (the engine's results depend only on its inputs, and a full pass
// changes none of them, unless it is a blend mixing run, whose pH step rewrites the pH), so its
// results are taken as they are: those of a run on the working analysis as it stands.
void FirstEngineRun(CouplingStart start, EngineRunRecord& last) {
    if (start == CouplingStart::FullPassDone && UnitSettings.balancing.carbonateState == 1 &&
        BlendMixingRun == 0 && Slot(IonSlot::RunCorrectedCarbonate) == 1.0f &&
        Slot(IonSlot::RunAlkalinityForm) == 3.0f) {
        CarryCalciumOxalate();
        last.Record();
        last.leftInputsUnchanged = true;
        return;
    }
    RunEngine(last);
}

// The selected set (0 one, 1 two; -1 none yet) that the working product set and the working
// metallurgy set were last filled from in this call. Nothing writes the working or the selected
// sets while a call runs (the models and the limit check only read them), so a working set filled
// from the same selected set in this call still holds it and is not copied again.
struct WorkingSetSources {
    int product = -1;
    int metal = -1;
};

void LoadWorkingProduct(int k, WorkingSetSources& sources) {
    if (sources.product != k) {
        WorkingProduct = k == 0 ? ProductOne : ProductTwo;
        sources.product = k;
    }
}

// Evaluates metal k on the live water into rate and status.
void EvaluateMetal(int k, float* rate, std::int16_t* status, WorkingSetSources& sources) {
    if (sources.metal != k) {
        WorkingMetal = k == 0 ? MetalOne : MetalTwo;
        sources.metal = k;
    }
    float vector[WaterVector::Count];
    FillLiveModelInputs(vector, WaterSpecies());
    float targets[MaxComponentModels];
    FillTargets(WorkingMetal, targets);
    *status =
        CalcProductDosageAlt(WorkingMetal.record, WorkingMetal.models, vector,
                             Slot(IonSlot::Temperature), targets, SystemSpec.ResidenceTime, rate);
}

struct ProductState {
    ProductSpecies content; // SpeciesCoupled
    PhosphateZinc added;    // kept once applied
    bool zincDone = false;
    bool pyroDone = false;
    bool finished = false;
};

// Writes base + addition into the slot in the user's unit.
void WriteAddition(int ionSlot, float addition) {
    Slot(ionSlot) = BaseWaterCopy[ionSlot] + AdditionInUserUnit(ionSlot, addition);
}

// Applies the next species of product k's evaluation; returns false when the loop must end
// (product two finished without adding anything).
bool ApplyStep(int k, ProductState& s, const float* vector) {
    const float p = vector[WaterVector::OrthophosphateAdded];
    const float y = vector[WaterVector::Pyrophosphate];
    const float z = vector[WaterVector::Zinc];
    bool keepGoing = true;
    if (!OrthophosphateStepDone[k] && p > 0) {
        WriteAddition(IonSlot::Orthophosphate, p);
        OrthophosphateStepDone[k] = 1;
        if (k == 0 || s.content.orthophosphate)
            s.added.ortho = p;
    } else {
        OrthophosphateStepDone[k] = 1;
        if (!s.zincDone && z > 0) {
            WriteAddition(IonSlot::Zinc, z);
            s.added.zinc = z;
            s.zincDone = true;
        } else {
            s.zincDone = true;
            if (!s.pyroDone && y > 0) {
                WriteAddition(IonSlot::Pyrophosphate, y);
                s.added.pyro = y;
                s.pyroDone = true;
            } else {
                s.pyroDone = true;
                s.finished = true;
                if (k == 1 && !(p > 0) && !(y > 0) && !(z > 0))
                    keepGoing = false;
            }
        }
    }
    if (k == 0)
        ProductsApplied = 1;
    return keepGoing;
}

} // namespace

float CouplingTargetValue(int code) {
    // Iron as the models' terms read it.
    return ModelTargetValue(code, EngineResults.slot, WorkingAnalysis.values, ModelTimeCopy, true);
}

float AdditionInUserUnit(int ionSlot, float addition) {
    float factor;
    switch (ionSlot) {
    case IonSlot::Orthophosphate:
        factor = PhosphateToMgL(1.0f);
        break;
    case IonSlot::Pyrophosphate:
        factor = PyrophosphateToMgL(1.0f);
        break;
    case IonSlot::Zinc:
        factor = ZincToMgL(1.0f);
        break;
    default:
        factor = 1.0f;
        break;
    }
    return factor != 0 ? addition / factor : 0.0f;
}

void CoupleProductsWithWater(CouplingStart start) {
    bool metalDone[2] = {};
    bool metalFinalDone[2] = {};
    float vector[WaterVector::Count] = {};
    EngineRunRecord lastRun;
    WorkingSetSources sources;

    // A model that is not selected gives nothing: no dose or rate is left from a model chosen
    // before (in another workspace, too), for the water's slot to keep.
    for (int k = 0; k < 2; ++k) {
        if (!ProductSelected(k)) {
            CouplingOutputs.productDose[k] = 0;
            CouplingOutputs.productStatus[k] = 0;
        }
        if (!MetalSelected(k)) {
            CouplingOutputs.metalRate[k] = CouplingOutputs.finalMetalRate[k] = 0;
            CouplingOutputs.metalStatus[k] = CouplingOutputs.finalMetalStatus[k] = 0;
        }
    }

    ProductState state[2];
    if (ProductSelected(0))
        state[0].content = SpeciesCoupled(ProductOne.record);
    if (ProductSelected(1))
        state[1].content = SpeciesCoupled(ProductTwo.record);
    CalciumPhosphateMode = 0;
    OrthophosphateStepDone[0] = OrthophosphateStepDone[1] = 0;
    CalciumPhosphateGroupDose = 0;
    PhosphateCreditedDose = 0;

    // Each product applies at most three species and finishes in one more pass: the loop ends
    // within nine passes; the bound only guards against a change of that rule.
    for (int pass = 0; pass < 16; ++pass) {
        if (pass == 0)
            FirstEngineRun(start, lastRun);
        else
            RunEngine(lastRun);
        for (int m = 0; m < 2; ++m) {
            if (MetalSelected(m) && !metalDone[m]) {
                EvaluateMetal(m, &CouplingOutputs.metalRate[m], &CouplingOutputs.metalStatus[m],
                              sources);
                metalDone[m] = true;
            }
        }

        int k;
        if (ProductSelected(0) && !state[0].finished)
            k = 0;
        else if (ProductSelected(1) && !state[1].finished)
            k = 1;
        else
            break;

        LoadWorkingProduct(k, sources);
        float targets[MaxComponentModels];
        FillTargets(WorkingProduct, targets);
        PhosphateZinc water = BaseSpecies();
        if (k == 0) {
            // Product two's additions count where product one holds none of the species.
            const ProductSpecies& own = state[0].content;
            const ProductSpecies& other = state[1].content;
            if (!own.orthophosphate && other.orthophosphate)
                water.ortho += state[1].added.ortho;
            if (!own.zinc && other.zinc)
                water.zinc += state[1].added.zinc;
            if (!own.pyrophosphate && other.pyrophosphate)
                water.pyro += state[1].added.pyro;
        } else {
            water.ortho += state[0].added.ortho;
            water.pyro += state[0].added.pyro;
            water.zinc += state[0].added.zinc;
        }
        FillLiveModelInputs(vector, water);
        SaveMineralBlock();
        CouplingOutputs.productStatus[k] = CalcProductDosage(
            WorkingProduct.record, WorkingProduct.models, vector, Slot(IonSlot::Temperature),
            targets, SystemSpec.ResidenceTime, &CouplingOutputs.productDose[k]);
        if (k == 0) {
            ModelTimeCopy = SystemSpec.ResidenceTime;
            LastCorrosionRateCopy = CorrosionTarget;
        } else {
            std::memcpy(CoupledProductTwoName, ProductTwo.record.name,
                        sizeof CoupledProductTwoName);
        }
        if (!ApplyStep(k, state[k], vector))
            break;
    }

    // The treated water: the base plus both products' additions.
    const PhosphateZinc& a = state[0].added;
    const PhosphateZinc& b = state[1].added;
    bool anyAddition = false;
    if (a.ortho > 0 || b.ortho > 0) {
        WriteAddition(IonSlot::Orthophosphate, a.ortho + b.ortho);
        anyAddition = true;
    }
    if (a.pyro > 0 || b.pyro > 0) {
        WriteAddition(IonSlot::Pyrophosphate, a.pyro + b.pyro);
        anyAddition = true;
    }
    if (a.zinc > 0 || b.zinc > 0) {
        WriteAddition(IonSlot::Zinc, a.zinc + b.zinc);
        anyAddition = true;
    }
    if (anyAddition)
        RunEngine(lastRun);

    for (int m = 0; m < 2; ++m) {
        if (MetalSelected(m) && !metalFinalDone[m]) {
            EvaluateMetal(m, &CouplingOutputs.finalMetalRate[m],
                          &CouplingOutputs.finalMetalStatus[m], sources);
            metalFinalDone[m] = true;
        }
    }

    SelectionResetFlags[0] = SelectionResetFlags[1] = 0;
    std::memcpy(CoupledWorkingProductName, WorkingProduct.record.name,
                sizeof CoupledWorkingProductName);
    std::memcpy(CoupledProductOneName, ProductOne.record.name, sizeof CoupledProductOneName);
    std::memcpy(CoupledProductTwoName, ProductTwo.record.name, sizeof CoupledProductTwoName);
    // The blend grids' dose grid was not computed on this water.
    BlendGridDoseMark = 0;
}

bool WorkingProductFeedsOrthophosphate() {
    return SpeciesFed(WorkingProduct.record).orthophosphate;
}

void StoreCouplingOutputs(ProfileTableRecord& t, int point) {
    t.productOneDose[point] = CouplingOutputs.productDose[0];
    t.productTwoDose[point] = CouplingOutputs.productDose[1];
    t.productOneStatus[point] = CouplingOutputs.productStatus[0];
    t.productTwoStatus[point] = CouplingOutputs.productStatus[1];
    t.metalOneRate[point] = CouplingOutputs.metalRate[0];
    t.metalTwoRate[point] = CouplingOutputs.metalRate[1];
    t.metalOneStatus[point] = CouplingOutputs.metalStatus[0];
    t.metalTwoStatus[point] = CouplingOutputs.metalStatus[1];
    t.couplingFirst.firstValue[point] = CouplingOutputs.metalRate[0];
    t.couplingFirst.secondValue[point] = CouplingOutputs.metalRate[1];
    t.couplingFirst.firstStatus[point] = CouplingOutputs.metalStatus[0];
    t.couplingFirst.secondStatus[point] = CouplingOutputs.metalStatus[1];
    t.couplingSecond.firstValue[point] = CouplingOutputs.finalMetalRate[0];
    t.couplingSecond.secondValue[point] = CouplingOutputs.finalMetalRate[1];
    t.couplingSecond.firstStatus[point] = CouplingOutputs.finalMetalStatus[0];
    t.couplingSecond.secondStatus[point] = CouplingOutputs.finalMetalStatus[1];
}
