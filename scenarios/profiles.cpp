// CalcPhProfile and CalcTempProfile over one point routine.
#include "scenarios/profiles.h"

#include "engine/analysis.h"
#include "engine/dosage_model.h"
#include "engine/dosing.h"
#include "engine/engine.h"
#include "engine/engine_inputs.h"
#include "engine/engine_snapshot.h"
#include "engine/scenario_inputs.h"
#include "engine/start_values.h"
#include "engine/units.h"
#include "platform/dialogs.h"
#include "platform/kernel.h"
#include "platform/message_box.h"
#include "products/product_selection.h"
#include "scenarios/dosed_water.h"
#include "scenarios/refused_points.h"
#include "scenarios/product_coupling.h"
#include "scenarios/recalc_water.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "state/water_steps.h"
#include "ui/progress_window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

namespace {

float* const W = WorkingAnalysis.values;

constexpr int kPointUnits = 700;
constexpr int kTotalUnits = 4900;

// What a profile borrows and puts back at each point and at its end: LastCarbonate, the
// ConstantsBlock values 1 to 9, the base water's saved species and the ModelWater (each point's
// water while its products are coupled). It leaves the working analysis holding the base water,
// the engine's results and side values those of its last point.
constexpr EngineParts kBorrowed = EnginePart::LastCarbonate | EnginePart::Constants1To9 |
                                  EnginePart::SavedSpecies | EnginePart::ModelWater;

enum class Profile { Ph, Temperature };

struct ProfileParts {
    ProfileTableRecord& table;
    ProfileMemoryRecord& memory;
    ProfileRunMemoryRecord& run;
    std::int16_t& computed;
    int productOneMark;
    int metalOneMark;
};

ProfileParts PartsOf(Profile p) {
    if (p == Profile::Ph)
        return {PhProfile,
                PhProfileMemory,
                PhProfileRun,
                ComputedFlags.phProfile,
                ProfileMark::PhProductOne,
                ProfileMark::PhMetalOne};
    return {TempProfile,
            TempProfileMemory,
            TempProfileRun,
            ComputedFlags.tempProfile,
            ProfileMark::TempProductOne,
            ProfileMark::TempMetalOne};
}

bool NameDiffers(const char* name, const char* kept) {
    return std::strncmp(name, kept, sizeof WorkingProduct.record.name) != 0;
}

void KeepName(char* field, std::size_t size, const char* name) {
    std::memset(field, 0, size);
    std::memcpy(field, name, std::min(size - 1, sizeof WorkingProduct.record.name));
}

// What the CO2 and NaHCO3 questions of a run depend on: the pH values checked (the seven points,
// or the evaluation pH alone) and the pH control.
struct WarningInputs {
    float ph[7];
    int count;
    int mode;
    int acid;
    int alkali;

    bool operator==(const WarningInputs& o) const {
        return count == o.count && mode == o.mode && acid == o.acid && alkali == o.alkali &&
               std::memcmp(ph, o.ph, sizeof(float) * static_cast<std::size_t>(count)) == 0;
    }
};

// A run the user ended at a question, per profile: the pages call the drivers at every paint and
// focus, so the same question is not put again until its inputs change or the user asks for the
// profile from the main window (ForgetDeclinedProfileRuns).
struct DeclinedRun {
    bool set = false;
    WarningInputs inputs{};
};
DeclinedRun DeclinedRuns[2];

// The box of each profile's last run (ProfileBoxText), with the results of the table it was said
// of, and whether it is held back for a window that showed the profile while the run could not
// say it.
struct ProfileBox {
    std::string text;
    ResultVector results[ProfilePoints];
    bool pending = false;
};
ProfileBox ProfileBoxes[2];
int ProfileBoxHolds = 0;

const StartValues kStartValues(RecordGroup::Program, DeclinedRuns, ProfileBoxes, ProfileBoxHolds);

ProfileBox& BoxOf(Profile p) {
    return ProfileBoxes[p == Profile::Ph ? 0 : 1];
}

int KindOf(Profile p) {
    return p == Profile::Ph ? 2 : 1;
}

bool Shown(Profile p) {
    return ProfileShownHook != nullptr && ProfileShownHook(KindOf(p));
}

void SayBox(HWND owner, const std::string& text) {
    MessageBoxA(owner, text.c_str(), "WARNING", MB_OK | MB_ICONINFORMATION);
}

// Whether a run may say its box now: no modal window takes the keys, no command holds it.
bool MaySay() {
    return ProfileBoxHolds == 0 && !ModalWindowUp();
}

bool AskAbort(HWND owner, const char* text) {
    return MessageBoxA(owner, text, "WARNING", MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

// The CO2 box for a pH below 6.8 dosed by carbon dioxide, the NaHCO3 box for a pH above 8.3 dosed
// by sodium bicarbonate, one pair per pH in order. True when the user ends the run (Yes); No goes
// on with the next box.
bool AbortAtWarnings(Profile p, HWND owner, const float* ph, int count) {
    WarningInputs inputs{};
    std::memcpy(inputs.ph, ph, sizeof(float) * static_cast<std::size_t>(count));
    inputs.count = count;
    inputs.mode = PhControlMode;
    inputs.acid = UnitSettings.acidChoice;
    inputs.alkali = UnitSettings.alkaliChoice;
    DeclinedRun& declined = DeclinedRuns[p == Profile::Ph ? 0 : 1];
    if (declined.set && declined.inputs == inputs)
        return true;
    declined.set = false;
    const int mode = inputs.mode;
    for (int i = 0; i < count; ++i) {
        const bool co2 = (mode == 1 || mode == 3) && ph[i] < 6.8f &&
                         inputs.acid == AcidKind::CarbonDioxide && AskAbort(owner, kCo2Warning);
        const bool bicarbonate = !co2 && (mode == 2 || mode == 3) && ph[i] > 8.3f &&
                                 inputs.alkali == AlkaliKind::SodiumBicarbonate &&
                                 AskAbort(owner, kBicarbonateWarning);
        if (co2 || bicarbonate) {
            declined = {true, inputs};
            return true;
        }
    }
    return false;
}

void MarkOrthophosphateProduct() {
    if (WorkingProductFeedsOrthophosphate())
        OrthophosphateProductMark = 1;
}

// The change test of each profile; a different residence time also counts as a change.
bool Changed(Profile p, const ProfileParts& parts) {
    bool changed = false;
    if (p == Profile::Ph) {
        if (AnyProductSelected)
            changed = NameDiffers(WorkingProduct.record.name, parts.memory.productName);
        if (!changed && AnyMetalSelected)
            changed = NameDiffers(WorkingMetal.record.name, parts.memory.metalName);
    } else {
        changed = NameDiffers(WorkingProduct.record.name, parts.memory.productName);
        if (!changed && AnyMetalSelected)
            changed = NameDiffers(WorkingMetal.record.name, parts.memory.metalName);
        if (parts.memory.doseMark == 0 || parts.memory.rateMark == 0)
            changed = true;
    }
    return changed || SystemSpec.ResidenceTime != parts.run.residenceTime;
}

class Progress {
public:
    Progress() : start_(static_cast<long>(GetTickCount() / 1000)) { OpenProgressWindow(); }
    ~Progress() { CloseProgressWindow(); }
    void Done(int units) const {
        const long elapsed = static_cast<long>(GetTickCount() / 1000) - start_;
        UpdateProgress(units / 49, static_cast<int>(elapsed * kTotalUnits / units - elapsed));
    }

private:
    long start_;
};

// Whether a point stands at the source water's own pH and temperature, as closely as points can
// be told apart.
bool AtSourceCondition(float ph, float temperature) {
    const StoredWater& s = StoredWaters[WaterSlot::Source];
    return SourceStateKept() &&
           std::fabs(ph - s.analysis.values[IonSlot::Ph]) <= SameConditionTolerance &&
           std::fabs(temperature - s.analysis.values[IonSlot::Temperature]) <=
               SameConditionTolerance;
}

// A point at the source water's own condition is the source water: it takes the source water's
// results, dosages and corrosion rates as its recalculation left them, and its carbonate species
// from them. (Computed as a point, its carbonate would come from the species of the source's
// preparation pass instead of the final ones, a few tenths of a percent apart.)
void TakeSourceAsPoint(ProfileTableRecord& t, int i) {
    const StoredWater& s = StoredWaters[WaterSlot::Source];
    const ResultVector& r = s.results;
    t.results[i] = r;
    t.bicarbonate[i] = r[ResultSlot::BicarbonateAll];
    t.carbonate[i] = r[ResultSlot::Carbonate];
    t.carbonicAcid[i] = r[ResultSlot::CarbonicAcid];
    t.chargeSumAlkalinity[i] = r[ResultSlot::Acidity];
    float* water = t.waters[i];
    water[IonSlot::MAlkalinity] = r[ResultSlot::BicarbonateAll];
    water[IonSlot::PAlkalinity] = r[ResultSlot::Carbonate];
    water[IonSlot::DissolvedCarbonicAcid] = r[ResultSlot::CarbonicAcid];
    StoreProfileModels(t, i, s.modelOutputs, SlotModelStatuses[WaterSlot::Source].status);
}

// A point that no water can be, even without a feed (ShownWaterIsNone: more carbonic acid than any
// water holds, more anions than its cations carry, solids that reach the litre): its results,
// its carbonate, its doses and its rates hold no value, as the engine keeps those of no water, and
// every page, printout, copy and graph shows them so ("    N/A", no bar); its analysis, pH,
// temperature and feeds stay.
void StoreNoWaterPoint(ProfileTableRecord& t, int i) {
    t.results[i] = NotComputedResults();
    t.bicarbonate[i] = t.carbonate[i] = NotComputedResult;
    t.carbonicAcid[i] = t.chargeSumAlkalinity[i] = NotComputedResult;
    ClearCarbonateOfNoWater(t.waters[i]);
    const std::int16_t failed[4] = {ModelStatus::Failed, ModelStatus::Failed, ModelStatus::Failed,
                                    ModelStatus::Failed};
    StoreProfileModels(
        t, i, {NotComputedResult, NotComputedResult, NotComputedResult, NotComputedResult}, failed);
}

// The points shown with the values of a speciation that ended at its iteration limit (the point's
// full pass, or the run of the water as it is that it was dosed from): how many, and the first.
struct UnsettledPoints {
    int count = 0;
    float ph = 0, temperature = 0;
    void Note(float atPh, float atTemperature) {
        if (count++ == 0) {
            ph = atPh;
            temperature = atTemperature;
        }
    }
};

std::string UnsettledPointsText(const UnsettledPoints& u, const char* points) {
    if (u.count == 0)
        return {};
    char text[400];
    std::snprintf(text, sizeof text,
                  "The speciation of %d %s does not settle (the first: pH %.2f at %.2f degrees): "
                  "it ends at its iteration limit, and the values shown there are those of its "
                  "last iteration, not of a water found.",
                  u.count, points, static_cast<double>(u.ph), static_cast<double>(u.temperature));
    return text;
}

// One point: the source water dosed to the point's pH at its temperature and prepared there as
// every route that doses a water prepares it, then the full pass and the coupling, stored at
// index i. A point whose feed no water can take is shown at its pH without a feed; a point that no
// water can be even so holds no values.
void ComputePoint(Profile p, const ProfileParts& parts, int i, float ph, float temperature,
                  const BorrowedEngineState& borrowed, const Progress& progress,
                  RefusedPoints* refusedPoints, UnsettledPoints* unsettled) {
    ProfileTableRecord& t = parts.table;
    float* water = t.waters[i];
    if (p == Profile::Ph)
        parts.memory.rateMark = 0;
    borrowed.PutBack();
    water[IonSlot::Temperature] = temperature;
    // Dosed and prepared as every route prepares a water at a pH (PrepareBaseWaterAtPh).
    RefusedFeed refused;
    const DosedBaseWater dosed = PrepareBaseWaterWithinBound(ph, temperature, &refused);
    const bool noWater = refusedPoints->Note(refused, dosed, ph, temperature);
    const RecalculationConservation mode(dosed.asItIs);
    water[IonSlot::Ph] = ph;
    t.acidFeed[i] = AcidFeed;
    t.alkaliFeed[i] = AlkaliFeed;
    progress.Done(kPointUnits * i + kPointUnits / 2);

    OrthophosphateStepDone[0] = OrthophosphateStepDone[1] = 0;
    SetCarbonateFlags(CarbonateFlags::Corrected);
    // The point shows the water as the run leaves it, whatever its end; one that did not settle
    // is named in the run's box.
    const SearchResult full = RunChemistryEngine(); // full pass
    W[IonSlot::DissolvedCarbonicAcid] = CarbonicAcidMgL;
    progress.Done(kPointUnits * (i + 1));

    t.carbonicAcid[i] = EngineResults[ResultSlot::CarbonicAcid];
    t.chargeSumAlkalinity[i] = EngineResults[ResultSlot::Acidity];
    t.results[i] = ResultVector{};
    t.results[i] = EngineResults;
    CopyAnalysisValues(t.waters[i], WorkingAnalysis.values);
    SetModelWater(t.waters[i]);

    CoupleProductsWithWater(CouplingStart::FullPassDone);
    t.bicarbonate[i] = EngineResults[ResultSlot::BicarbonateAll];
    t.carbonate[i] = EngineResults[ResultSlot::Carbonate];
    t.carbonicAcid[i] = EngineResults[ResultSlot::CarbonicAcid];
    t.chargeSumAlkalinity[i] = EngineResults[ResultSlot::Acidity];
    t.results[i] = EngineResults;
    CopyAnalysisValues(t.waters[i], WorkingAnalysis.values);
    StoreCouplingOutputs(t, i);
    water[IonSlot::MAlkalinity] = EngineResults[ResultSlot::BicarbonateAll];
    water[IonSlot::PAlkalinity] = EngineResults[ResultSlot::Carbonate];

    if (AtSourceCondition(ph, temperature))
        TakeSourceAsPoint(t, i);
    else if (noWater)
        StoreNoWaterPoint(t, i);
    const bool shownAsNone = noWater && !AtSourceCondition(ph, temperature);
    if (!shownAsNone && !(SearchGaveValue(full.end) && dosed.startSettled))
        unsettled->Note(ph, temperature);

    ProfileMemoryRecord& m = parts.memory;
    if (SlotFlags.metalOne) {
        KeepName(m.metalName, sizeof m.metalName, MetalOne.record.name);
        m.rateMark = 1;
        ProfileMarks[parts.metalOneMark] = 1;
    }
    if (SlotFlags.productOne) {
        KeepName(m.productName, sizeof m.productName, ProductOne.record.name);
        ProfileMarks[parts.productOneMark] = 1;
    }
    if (SlotFlags.metalTwo) {
        KeepName(parts.run.metalTwoName, sizeof parts.run.metalTwoName, MetalTwo.record.name);
        parts.run.metalTwoMark = 1;
    }
    if (SlotFlags.productTwo) {
        KeepName(m.secondName, sizeof m.secondName, ProductTwo.record.name);
        KeepName(parts.run.productTwoName, sizeof parts.run.productTwoName, ProductTwo.record.name);
        parts.run.productTwoMark = 1;
    }
    if (p == Profile::Ph || SlotFlags.productOne)
        m.doseMark = 1;
}

bool RunProfile(Profile p, HWND owner) {
    // Only an entered source water is varied (its pages refuse the others with their box).
    if (!EnteredWater(WaterSlot::Source))
        return false;
    // A box held back from a run before is said first, where a window still shows its profile.
    SayPendingProfileBoxes(owner);
    // Whether a window showed the profile as the run started (the 2D graph shows the profile
    // ProfileKind names, which the run sets below).
    const bool shown = Shown(p);
    // A profile varies the source water as its last recalculation left it, whatever water the
    // engine computed since.
    RestoreSourceBase();
    const ProfileRange& phRange = ProfileRanges.Ph;
    const ProfileRange& tRange = ProfileRanges.Temperature;
    if (p == Profile::Ph)
        ProfileKind = 2;
    float points[7];
    if (p == Profile::Ph)
        ProfilePoints7(phRange.Low, phRange.High, points);
    else
        ProfilePoints7(tRange.Low, tRange.High, points);

    const ProfileParts parts = PartsOf(p);
    const bool due = parts.computed != 1 || Changed(p, parts);
    // The boxes come only from a run that computes; Yes leaves the profile as it was.
    if (due && AbortAtWarnings(p, owner, p == Profile::Ph ? points : &phRange.Evaluation,
                               p == Profile::Ph ? 7 : 1))
        return false;
    if (p == Profile::Temperature)
        ProfileKind = 1;
    const BorrowedEngineState borrowed(kBorrowed);
    MarkOrthophosphateProduct();

    if (due) {
        if (p == Profile::Ph) {
            float sum = 0;
            for (int s = 1; s < IonSlot::Count; ++s)
                sum += (W[s] = BaseAnalysis[s]);
            if (sum == 0.0f)
                MessageBoxA(owner, kNoMakeUpWater, "WARNING", MB_OK);
            W[IonSlot::MAlkalinity] = LastCarbonate.bicarbonate;
            W[IonSlot::PAlkalinity] = LastCarbonate.carbonate;
        }
        RefusedPoints refused;
        UnsettledPoints unsettled;
        {
            const Progress progress;
            for (int i = 0; i < 7; ++i) {
                if (p == Profile::Ph)
                    ComputePoint(p, parts, i, points[i], tRange.Evaluation, borrowed, progress,
                                 &refused, &unsettled);
                else
                    ComputePoint(p, parts, i, phRange.Evaluation, points[i], borrowed, progress,
                                 &refused, &unsettled);
            }
            ProfileMemoryRecord& m = parts.memory;
            if (AnyMetalSelected) {
                KeepName(m.metalName, sizeof m.metalName, WorkingMetal.record.name);
                m.rateMark = 1;
            }
            if (AnyProductSelected) {
                KeepName(m.productName, sizeof m.productName, WorkingProduct.record.name);
                m.doseMark = 1;
            }
        }
        parts.run.residenceTime = SystemSpec.ResidenceTime;
        parts.computed = 1;
        // Kept with the table, and said once it is current (so that a page painting behind the
        // box shows it) where a window showed the profile.
        const char* points =
            p == Profile::Ph ? "point(s) of the pH profile" : "point(s) of the temperature profile";
        std::string text = RefusedPointsText(refused, points, "point");
        if (const std::string more = UnsettledPointsText(unsettled, points); !more.empty())
            text += (text.empty() ? "" : " ") + more;
        ProfileBox& box = BoxOf(p);
        box.text = std::move(text);
        std::copy(std::begin(parts.table.results), std::end(parts.table.results), box.results);
        box.pending = false;
        if (!box.text.empty() && shown) {
            if (MaySay())
                SayBox(owner, box.text);
            else
                box.pending = true;
        }
    }

    WorkingFromBase();
    W[IonSlot::RunBasis] = ConcentrationBasis;
    SetCarbonateFlags(CarbonateFlags::SettingsFormCorrected);
    return true;
}

} // namespace

void ProfilePoints7(float low, float high, float* points) {
    const float step = (high - low) / 6;
    points[0] = low;
    for (int k = 1; k < 6; ++k)
        points[k] = points[k - 1] + step;
    points[6] = high;
}

ProfileTableRecord* ProfileTableOfKind(int profileKind) {
    switch (profileKind) {
    case 1:
        return &TempProfile;
    case 2:
        return &PhProfile;
    case 3:
        return &BlendProfile;
    default:
        return nullptr;
    }
}

bool CalcPhProfile(HWND owner) {
    return RunProfile(Profile::Ph, owner);
}

bool CalcTempProfile(HWND owner) {
    return RunProfile(Profile::Temperature, owner);
}

void ForgetDeclinedProfileRuns() {
    DeclinedRuns[0] = DeclinedRuns[1] = DeclinedRun{};
}

namespace {

// The box kept for a profile whose table is the one it was said of (computed this session, and
// neither recomputed nor read since); null otherwise.
const ProfileBox* KeptBoxOf(Profile p) {
    const ProfileBox& box = BoxOf(p);
    const ProfileParts parts = PartsOf(p);
    if (box.text.empty() || parts.computed != 1 ||
        std::memcmp(box.results, parts.table.results, sizeof box.results) != 0)
        return nullptr;
    return &box;
}

Profile ProfileOfKind(int profileKind) {
    return profileKind == 2 ? Profile::Ph : Profile::Temperature;
}

} // namespace

// Not reset: a hook that InstallHooks() sets; the test mains set it again before every test.
bool (*ProfileShownHook)(int profileKind) = nullptr;

std::string ProfileBoxText(int profileKind) {
    const ProfileBox* box = KeptBoxOf(ProfileOfKind(profileKind));
    return box != nullptr ? box->text : std::string();
}

void SayProfileBox(HWND owner, int profileKind) {
    const Profile p = ProfileOfKind(profileKind);
    BoxOf(p).pending = false;
    if (const ProfileBox* box = KeptBoxOf(p))
        SayBox(owner, box->text);
}

void SayPendingProfileBoxes(HWND owner) {
    if (!MaySay())
        return;
    for (Profile p : {Profile::Temperature, Profile::Ph}) {
        ProfileBox& box = BoxOf(p);
        if (!box.pending)
            continue;
        box.pending = false;
        const ProfileBox* kept = KeptBoxOf(p);
        if (kept != nullptr && Shown(p))
            SayBox(owner, kept->text);
    }
}

ProfileBoxHold::ProfileBoxHold() {
    ++ProfileBoxHolds;
}

ProfileBoxHold::~ProfileBoxHold() {
    --ProfileBoxHolds;
}
