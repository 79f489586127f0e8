// The choice of the water a single-water report section shows.
#include "textreports/report_water_view.h"

#include "engine/engine_inputs.h"
#include "state/displayed_water.h"
#include "state/input_state.h"
#include "state/output_flags.h"
#include "state/profile_records.h"
#include "state/report_water.h"

#include <cstring>

namespace {

// The source water as the reports show it: the working analysis's head with the source water's
// own stored values (with a dosage product selected, the values its last recalculation treated)
// and its stored results. They are the source water's whichever water was computed last, and a
// workspace file brings all of them back.
WaterAnalysis ReportSourceAnalysis;

ReportWaterView TargetView(TargetResultRecord& target, int water) {
    // The target records keep no corrosion rate of their own.
    return {
        &target.water, &target.results, target.dose, 0.0f, {&WorkingAnalysis, &WorkingSampleTexts},
        water};
}

ReportWaterView StoredView(StoredWater& stored, int water) {
    return {&stored.analysis,
            &stored.results,
            stored.modelOutputs.productOneDose,
            stored.modelOutputs.metalOneRate,
            {&stored.analysis, &stored.texts},
            water};
}

ReportWaterView SourceView() {
    ReportSourceAnalysis = WorkingAnalysis;
    StoredWater& source = StoredWaters[WaterSlot::Source];
    const float* values = DosageActive ? ReportWaterAnalysis.values : source.analysis.values;
    std::memcpy(ReportSourceAnalysis.values, values, sizeof ReportSourceAnalysis.values);
    return {&ReportSourceAnalysis,
            &source.results,
            CurrentModelOutputs.productOneDose,
            CurrentModelOutputs.metalOneRate,
            {&WorkingAnalysis, &WorkingSampleTexts},
            ReportWaterKind::Source};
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
    default:
        return SourceView();
    }
}

} // namespace

ReportWaterView SelectReportWater() {
    ReportWaterView view = ChooseView();
    DisplayedWater = {view.analysis, view.results, view.productDose, view.corrosionRate};
    return view;
}
