// The choice of the water a single-water report section shows.
#include "textreports/report_water_view.h"

#include "engine/engine_inputs.h"
#include "engine/start_values.h"
#include "engine/units.h"
#include "engine/water_bounds.h"
#include "state/displayed_water.h"
#include "state/input_state.h"
#include "state/mix_records.h"
#include "state/output_flags.h"
#include "state/profile_records.h"
#include "state/product_slots.h"
#include "state/report_water.h"
#include "state/selection_records.h"
#include "state/water_steps.h"

#include <algorithm>
#include <cstring>

namespace {

// The source water as the reports show it: the working analysis's head with the source water's
// own stored values (with a dosage product selected, the values its last recalculation treated)
// and its stored results. They are the source water's whichever water was computed last, and a
// workspace file brings all of them back.
WaterAnalysis ReportSourceAnalysis;

// The target waters as the reports show them: their M and P rows in the form their labels
// name, so that the water typed in as shown is the treated water. The treated water holds
// bicarbonate and carbonate mg/L there, which are what forms 2 and 3 show; the other forms show
// the water's M and P alkalinity in their unit.
WaterAnalysis ReportTargetAnalysis[3];

// Water one and water two as the reports show them: their stored analysis, with the M and P rows
// of a water computed with another alkalinity than typed taken from its results.
WaterAnalysis ReportStoredAnalysis[2];

const StartValues kStartValues(RecordGroup::Program, ReportSourceAnalysis, ReportTargetAnalysis,
                               ReportStoredAnalysis);

// The M and P rows from a water's results, in the form their labels name (not the forms of
// bicarbonate and carbonate, whose rows hold what the water holds).
void AlkalinityRowsFromResults(WaterAnalysis& shown, const ResultVector& results) {
    const int form = UnitSettings.alkalinityForm;
    if (form == AlkForm::BicarbonateCarbonate || form == AlkForm::Corrected)
        return;
    shown.values[IonSlot::MAlkalinity] = AlkalinityInForm(form, results[ResultSlot::MAlkalinity]);
    // Below the phenolphthalein end point a water has no P alkalinity (the engine's figure turns
    // negative there, which no analysis can hold).
    shown.values[IonSlot::PAlkalinity] =
        std::max(0.0f, AlkalinityInForm(form, results[ResultSlot::PAlkalinity]));
}

// A water typed with an M alkalinity below the hydroxide of its pH is computed with the
// alkalinity of its hydroxide and other bases (the input form says so as it takes it): its M and
// P rows show that alkalinity, as its results hold it, rather than the figures typed, which
// belong to no water (an M of 10 at pH 14, with a P above it).
void ShowAlkalinityComputedWith(WaterAnalysis& shown, const float* typed,
                                const ResultVector& results) {
    if (ComputedAboveTypedAlkalinity(typed, results.slot, UnitSettings.alkalinityForm))
        AlkalinityRowsFromResults(shown, results);
}

ReportWaterView TargetView(TargetResultRecord& target, int water) {
    WaterAnalysis& shown = ReportTargetAnalysis[std::clamp(water, 1, 3) - 1];
    shown = target.water;
    AlkalinityRowsFromResults(shown, target.results);
    return {
        &shown, &target.results, target.dose, target.rate, {&WorkingAnalysis, &WorkingSampleTexts},
        water};
}

ReportWaterView StoredView(StoredWater& stored, int water) {
    const ModelOutputs& m = stored.modelOutputs;
    WaterAnalysis& shown = ReportStoredAnalysis[water == ReportWaterKind::WaterTwo ? 1 : 0];
    shown = stored.analysis;
    ShowAlkalinityComputedWith(shown, stored.analysis.values, stored.results);
    return {&shown,
            &stored.results,
            m.productOneDose,
            m.metalOneRate,
            {&stored.analysis, &stored.texts},
            water,
            m.productTwoDose,
            m.metalTwoRate};
}

ReportWaterView SourceView() {
    ReportSourceAnalysis = WorkingAnalysis;
    StoredWater& source = StoredWaters[WaterSlot::Source];
    CopyAnalysisValues(ReportSourceAnalysis.values,
                       AnyProductSelected ? ReportWaterAnalysis.values : source.analysis.values);
    // The M and P rows show the alkalinity as entered, in the form their labels name (the
    // recalculation leaves bicarbonate and carbonate mg/L in those slots of its copy), or the
    // alkalinity computed where it is not the one entered.
    ReportSourceAnalysis.values[IonSlot::MAlkalinity] =
        source.analysis.values[IonSlot::MAlkalinity];
    ReportSourceAnalysis.values[IonSlot::PAlkalinity] =
        source.analysis.values[IonSlot::PAlkalinity];
    ShowAlkalinityComputedWith(ReportSourceAnalysis, source.analysis.values, source.results);
    // The source water's own model outputs, as its page shows them: not those of whichever
    // water was recalculated last.
    const ModelOutputs& m = source.modelOutputs;
    return {&ReportSourceAnalysis,
            &source.results,
            m.productOneDose,
            m.metalOneRate,
            {&WorkingAnalysis, &WorkingSampleTexts},
            ReportWaterKind::Source,
            m.productTwoDose,
            m.metalTwoRate};
}

// The multi-mix result water: its own analysis, results, texts and the model outputs of the mix.
ReportWaterView MixedView() {
    const MixModelOutput* o = MixResult.outputs;
    return {&MixResult.water,
            &MixResult.results,
            o[0].value,
            o[2].value,
            {&MixResult.water, &MixResult.texts},
            ReportWaterKind::MixedWater,
            o[1].value,
            o[3].value};
}

// The multi-mix source at MixSourceIndex (held to 0..11) as its last recalculation left it.
ReportWaterView MixSourceView() {
    const int k = std::clamp<int>(MixSourceIndex, 0, MixSources - 1);
    MixSourceStoreRecord& m = MixSourceStore;
    return {&m.waters[k],
            &m.results[k],
            m.productOneDose[k],
            m.metalOneRate[k],
            {&m.waters[k], &m.texts[k]},
            ReportWaterKind::MixSource,
            m.productTwoDose[k],
            m.metalTwoRate[k]};
}

ReportWaterView ChooseView() {
    switch (ReportWater) {
    case ReportWaterKind::AtPhTarget:
        return TargetView(PhTargetResult, ReportWater);
    case ReportWaterKind::AtDicTarget:
        return TargetView(DicTargetResult, ReportWater);
    case ReportWaterKind::AtIndexTarget:
        return TargetView(IndexTargetResult, ReportWater);
    case ReportWaterKind::WaterOne:
        return StoredView(StoredWaters[WaterSlot::WaterOne], ReportWater);
    case ReportWaterKind::WaterTwo:
        return StoredView(StoredWaters[WaterSlot::WaterTwo], ReportWater);
    case ReportWaterKind::MixedWater:
        return MixedView();
    case ReportWaterKind::MixSource:
        return MixSourceView();
    default:
        return SourceView();
    }
}

} // namespace

ReportWaterView SelectReportWater() {
    ReportWaterView view = ChooseView();
    DisplayedWater = {view.analysis,      view.results,        view.productDose,
                      view.corrosionRate, view.productTwoDose, view.metalTwoRate};
    return view;
}

ModelOutputRow ModelOutputRowOf(int row) {
    const bool target =
        ReportWater >= ReportWaterKind::AtPhTarget && ReportWater <= ReportWaterKind::AtIndexTarget;
    const bool metalOne = SlotFlags.metalOne != 0;
    const bool metalTwo = SlotFlags.metalTwo != 0 && !target;
    const bool productOne = SlotFlags.productOne != 0;
    const bool productTwo = SlotFlags.productTwo != 0 && !target;
    const DisplayedWaterRecord& d = DisplayedWater;
    switch (row) {
    case 0:
        if (metalOne)
            return {true, true, MetalOne.record.name, d.corrosionRate};
        if (metalTwo)
            return {true, true, MetalTwo.record.name, d.metalTwoRate};
        break;
    case 1:
        if (productOne)
            return {true, false, ProductOne.record.name, d.productDose};
        if (productTwo)
            return {true, false, ProductTwo.record.name, d.productTwoDose};
        break;
    case 2:
        if (metalOne && metalTwo)
            return {true, true, MetalTwo.record.name, d.metalTwoRate};
        break;
    case 3:
        if (productOne && productTwo)
            return {true, false, ProductTwo.record.name, d.productTwoDose};
        break;
    default:
        break;
    }
    return {false, false, "", 0.0f};
}
