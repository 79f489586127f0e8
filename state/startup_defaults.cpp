// Start-up defaults of the records the configuration loader owns or fills for other subsystems.
#include "state/startup_defaults.h"

#include "engine/start_values.h"

#include "engine/analysis.h"
#include "engine/units.h"
#include "platform/kernel.h"
#include "state/graph_settings.h"
#include "state/mix_records.h"
#include "state/product_slots.h"
#include "state/scenario_records.h"

#include <cstring>

std::int32_t TodayDate = 0;
char BrowsePathSpec[256] = "";
const StartValues kStartValues(RecordGroup::Program, TodayDate, BrowsePathSpec);

std::int32_t DateCodeOf(int year, int month, int day) {
    if (year == 0)
        year = 2000;
    return (year - 1900) * 10000 + month * 100 + day;
}

void TodayDateCode() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    TodayDate = DateCodeOf(now.wYear, now.wMonth, now.wDay);
}

namespace {

// The working product before any product is chosen.
void SetWorkingProductPlaceholder() {
    ProductRecord& record = WorkingProduct.record;
    record.kind = -1;
    std::strcpy(record.fileName, "No File");
    std::strcpy(record.description, "No Function");
    std::strcpy(record.components[0].name, "None");
}

} // namespace

void ApplyStartupDefaults() {
    std::int16_t& dateOrder = UnitSettings.choices[UnitField::DateOrder];
    if (dateOrder != 0 && dateOrder != 1)
        dateOrder = 1;
    std::int16_t& temperatureUnit = UnitSettings.choices[UnitField::Temperature];
    if (temperatureUnit < 0 || temperatureUnit > 2)
        temperatureUnit = 0;

    SetScenarioStartValues(temperatureUnit);
    SetGraphStartValues();
    FillUnitFactorTable();
    TodayDateCode();
    std::strcpy(BrowsePathSpec, "\\ZEPO\\*.sim");
    SetWorkingProductPlaceholder();
    // Every water starts at a residence time of 180 s, the multi-mix sources as a new workspace
    // gives them: a mix source's time is the one its form offers and the mixed water shows.
    for (StoredWater& water : StoredWaters)
        water.residenceTime = 180.0f;
    for (float(&block)[5] : MixSourceStore.residence)
        block[0] = 180.0f;
}
