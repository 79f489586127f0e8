// The water chemistry input form. Confirming it stores the water into its StoredWater and tells
// the main window through AnalysisChanged whether to recalculate it.
#include "input/water_form.h"

#include "engine/analysis.h"
#include "engine/molar_masses.h"
#include "engine/ph_prediction.h"
#include "engine/results.h"
#include "engine/start_values.h"
#include "engine/typed_water.h"
#include "engine/unit_captions.h"
#include "engine/units.h"
#include "engine/water_bounds.h"
#include "input/analysis_clipboard.h"
#include "input/constant_values.h"
#include "input/date_fields.h"
#include "input/date_picker.h"
#include "input/units_dialog.h"
#include "input/dates.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "resources/dialog_water_form.h"
#include "scenarios/recalc_water.h"
#include "state/app_state.h"
#include "state/input_state.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/water_steps.h"
#include "state/workspace_state.h"
#include "ui/formatters.h"
#include "ui/number_entry.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The value slot behind each edit control; -1 for the globals and the residence time.
struct ValueField {
    int edit;
    int slot;
    int unitField; // -1: no unit caption from the unit settings
};
constexpr ValueField kValueFields[] = {
    {1010, IonSlot::Calcium, 0},
    {1009, IonSlot::Magnesium, 1},
    {1011, IonSlot::Sodium, 2},
    {1012, IonSlot::Potassium, 3},
    {1013, IonSlot::Iron, 4},
    {1014, IonSlot::Ammonia, 5},
    {1015, IonSlot::Ph, -1},
    {1266, IonSlot::Manganese, 26},
    {1019, IonSlot::Aluminium, 7},
    {1246, IonSlot::Zinc, 24},
    {1020, IonSlot::Boron, 8},
    {1021, IonSlot::Chloride, 9},
    {1022, IonSlot::Sulfate, 10},
    {1023, IonSlot::MAlkalinity, -1},
    {1024, IonSlot::PAlkalinity, -1},
    {1025, IonSlot::Oxalate, 23},
    {1026, IonSlot::HydrogenSulfide, 13},
    {1027, IonSlot::Silica, 14},
    {1028, IonSlot::Orthophosphate, 15},
    {1245, IonSlot::Pyrophosphate, 25},
    {1029, IonSlot::Fluoride, 16},
    {1030, IonSlot::Nitrate, 17},
    {1031, IonSlot::Temperature, 18},
};
constexpr int kCyanideEdit = 1018;
constexpr int kCorrosionEdit = 1032;
constexpr int kTextEdits[5] = {kWformDescription1, kWformDescription2, kWformDescription3,
                               kWformDescription4, kWformComments};
constexpr int kTextLimit = 19;

float FormBaseline[IonSlot::Count];
SampleTexts TextBaseline;
float CyanideBaseline;
std::int16_t ConstantFlagBaseline[10];
float ConstantValueBaseline[10];
// Set while the form refills itself after a change of units.
bool Refilling = false;

const StartValues kStartValues(RecordGroup::Program, FormBaseline, TextBaseline, CyanideBaseline,
                               ConstantFlagBaseline, ConstantValueBaseline, Refilling);

int DateOrderSetting() {
    return UnitSettings.choices[UnitField::DateOrder];
}

bool WaterEntered(int slot) {
    return EnteredWater(slot);
}

void SetText(HWND dialog, int id, const char* text) {
    SetDlgItemTextA(dialog, id, text);
}

void SetValue(HWND dialog, int id, double value) {
    char text[32];
    FormatValueTrimmed(value, 2, text);
    SetText(dialog, id, text);
}

// Whether a value field still holds the text SetValue wrote for `shown`.
bool FieldAsShown(HWND dialog, int id, float shown) {
    char now[64] = {};
    char was[32];
    GetDlgItemTextA(dialog, id, now, sizeof now);
    FormatValueTrimmed(shown, 2, was);
    return std::strcmp(now, was) == 0;
}

void ShowDate(HWND dialog, int id, DateCode code) {
    ShowDateField(dialog, id, code, DateOrderSetting());
}

// The time padded with zeros to four digits, its first four characters shown as hh:mm (930 is
// "09:30"; a stored 12345 shows "12:34").
void ShowTime(HWND dialog, int time) {
    ShowTimeField(dialog, kWformTime, time);
}

// Parses a date field; kNotADate when its text is no valid date. The text and the written
// form share the date order of the unit settings.
DateCode ReadDate(HWND dialog, int id) {
    return ReadDateField(dialog, id, DateOrderSetting());
}

// hh:mm, hhmm or h:mm (blanks allowed around); -1 when not a time from 00:00 to 23:59. An
// empty field is midnight.
int ReadTime(HWND dialog) {
    return ReadTimeField(dialog, kWformTime);
}

// A value field as read after the form's check: a decimal number, or 0 for an empty field.
// empty is set when the field holds no text.
float ReadValue(HWND dialog, int id, bool* empty = nullptr) {
    char text[64] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    const NumberText n = ReadNumberText(text);
    if (empty)
        *empty = n.status == NumberTextStatus::Empty;
    return n.status == NumberTextStatus::Number ? static_cast<float>(n.value) : 0.0f;
}

// The labels and unit captions of the alkalinity rows by the AlkalinityForm (1 to 7).
struct AlkRow {
    const char* m;
    const char* p;
    const char* mUnit;
    const char* pUnit;
};
constexpr AlkRow kAlkRows[] = {
    {"M Alkalinity", "P Alkalinity", "(as CaCO3)", "(as CaCO3)"},
    {"Bicarbonate", "Carbonate", "(as HCO3)", "(as CO3)"},
    {"Bicarbonate", "Carbonate", "(as HCO3)", "(as CO3)"},
    {"M Alkalinity", "P Alkalinity", "(ml N/30 acid)", "(ml N/30 acid)"},
    {"M Alkalinity", "P Alkalinity", "(epm)", "(epm)"},
    {"M Alkalinity", "P Alkalinity",
     "(as \xB0"
     "Fr)",
     "(as \xB0"
     "Fr)"},
    {"M Alkalinity", "P Alkalinity",
     "(as \xB0"
     "Ger)",
     "(as \xB0"
     "Ger)"},
};

const AlkRow* AlkRowOf(int form) {
    return form >= 1 && form <= 7 ? &kAlkRows[form - 1] : nullptr;
}

// What a value field accepts: the pH from 0 to 14 and the temperature within the range the
// engine is written for, both required; every other value (concentrations, the corrosion target,
// the residence time) from 0 up, an empty field reading as 0.
NumberRange FieldRange(int edit) {
    if (edit == 1015)
        return {0.0, 14.0, true};
    if (edit == 1031) {
        NumberRange range = {kLowestWaterTempC, kHighestWaterTempC, true};
        WaterTemperatureRange(UnitSettings.choices[UnitField::Temperature], &range.low,
                              &range.high);
        return range;
    }
    return kNonNegative;
}

} // namespace

int ReadIdNumberField(HWND dialog) {
    char text[64] = {};
    GetDlgItemTextA(dialog, kWformIdNumber, text, sizeof text);
    const char* p = text;
    while (*p == ' ')
        ++p;
    if (*p == 0)
        return 0;
    char* end = nullptr;
    const long value = std::strtol(p, &end, 10);
    while (*end == ' ')
        ++end;
    if (*end != 0 || value < 0 || value > 32767)
        return -1;
    return static_cast<int>(value);
}

void FormatResidenceTimeField(double seconds, char* text, std::size_t size) {
    // Not the general field format, which drops the decimals from 1000 up ("3600" beside
    // "600.00").
    std::snprintf(text, size, "%.2f", seconds);
}

bool WaterFormValuesInRange(const float* values) {
    return WaterFormValueRefusal(values).empty();
}

namespace {

// The label a value field is named by in messages: its row's label; the alkalinity rows, whose
// labels follow the alkalinity form, by the template's texts.
std::string FieldLabel(int edit) {
    for (const WaterFormRow& row : kWaterFormRows)
        if (row.edit == edit && row.label[0] != 0)
            return row.label;
    return edit == 1023 ? "M Alkalinity" : edit == 1024 ? "P Alkalinity" : "";
}

} // namespace

std::string WaterFormFieldRefusal(int edit, float value) {
    return StoredValueRefusal(FieldLabel(edit).c_str(), value, FieldRange(edit));
}

namespace {

// Four digits, whole numbers up to a million without an exponent.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text,
                  std::fabs(value) >= 1e4 && std::fabs(value) < 1e6 ? "%.0f" : "%.4G", value);
    return text;
}

// A temperature as typed, with its unit.
std::string TemperatureText(float t) {
    static const char* const kUnits[] = {"\xB0"
                                         "F",
                                         "\xB0"
                                         "C",
                                         "K"};
    const int unit = UnitSettings.choices[UnitField::Temperature];
    return Number(t) + " " + (unit >= 0 && unit <= 2 ? kUnits[unit] : "");
}

// The typed alkalinity row named as the form names it: "M Alkalinity 150 (as CaCO3)".
std::string TypedAlkalinityText(const float* values) {
    const AlkRow* row = AlkRowOf(UnitSettings.alkalinityForm);
    return std::string(row != nullptr ? row->m : "M Alkalinity") + " " +
           Number(values[IonSlot::MAlkalinity]) + (row != nullptr ? " " : "") +
           (row != nullptr ? row->mUnit : "");
}

// An alkalinity [mg/L as CaCO3] in the unit the M alkalinity is typed in, with its caption.
std::string AlkalinityText(float asCaCO3) {
    const int form = UnitSettings.alkalinityForm;
    const AlkRow* row = AlkRowOf(form);
    return Number(AlkalinityInForm(form, asCaCO3)) + (row != nullptr ? " " : "") +
           (row != nullptr ? row->mUnit : "");
}

// The values of the value fields as typed (0 where a field is empty or no number), with the
// total alkalinity the form derives from them.
void ReadTypedValues(HWND dialog, float* values) {
    std::fill_n(values, IonSlot::Count, 0.0f);
    for (const ValueField& f : kValueFields)
        values[f.slot] = ReadValue(dialog, f.edit);
    EnteredTotalAlkalinity(UnitSettings.alkalinityForm, values[IonSlot::MAlkalinity],
                           values[IonSlot::PAlkalinity], &values[IonSlot::TotalAlkalinity]);
}

} // namespace

std::string TypedWaterRefusal(const float* values) {
    const TypedWaterReading r = ReadTypedWater(values);
    const std::string typed = "pH " + Number(values[IonSlot::Ph]) + " and " +
                              TypedAlkalinityText(values) + " at " +
                              TemperatureText(values[IonSlot::Temperature]);
    // The water is refused where it is none; an M alkalinity below its hydroxide is only warned of
    // (TypedWaterWarning), as the recalculation computes the water.
    const NoWater why = JudgeWater(FactsOfReading(r, UnitSettings.alkalinityForm));
    // Solids that weigh as much as their litre leave it no water: the chemistry does not settle.
    if (why == NoWater::DissolvedBeyond)
        return typed + ", with the other values, imply " + Number(r.dissolvedMgL / 1000.0) +
               " g/L of dissolved solids: a litre of water weighs " + Number(LitreMassMg / 1000.0) +
               " g and holds less than its own weight of solids, and no water can be computed "
               "from these.";
    if (why != NoWater::CarbonBeyond)
        return {};
    return typed + " imply " + Number(r.carbonicAcidMgL) + " mg/L of carbonic acid (a D.I.C. of " +
           Number(r.dicMgL) + " mg/L as C): no water holds more than " +
           Number(MostCarbonDioxideMolL) + " mol/L of carbon dioxide (" +
           Number(MostCarbonDioxideMolL * CarbonicAcidMgPerMol) + " mg/L as H2CO3).";
}

std::string TypedWaterWarning(const float* values) {
    // Read as the recalculation computes the water, ion balance included: the hydroxide and the M
    // alkalinity named are those its pages show.
    const TypedWaterReading r = ReadTypedWater(values, TypedWaterBalance::AsRecalculated);
    std::string warning;
    if (AlkalinityBelowHydroxide(r, UnitSettings.alkalinityForm))
        warning = "WARNING! " + TypedAlkalinityText(values) +
                  " is less than the hydroxide alkalinity alone that pH " +
                  Number(values[IonSlot::Ph]) + " gives at " +
                  TemperatureText(values[IonSlot::Temperature]) + ", " +
                  AlkalinityText(r.hydroxideCaCO3) +
                  ": this water cannot be as typed. It is computed with the alkalinity of its "
                  "hydroxide and other bases, an M alkalinity of " +
                  AlkalinityText(r.mAlkalinityCaCO3) + ", and no carbonate.";
    // A water whose speciation runs to its limit is shown as the run leaves it (no water is found
    // to show instead), and said so, as the targets computed from it say it.
    if (r.settled && !r.fullPassSettled)
        warning += std::string(warning.empty() ? "" : "\n\n") +
                   "WARNING! The speciation of this water does not settle (it ends at its "
                   "iteration limit): the values its pages show are those of its last iteration, "
                   "not of a water found.";
    return warning;
}

std::string WaterFormRangeRefusal(const float* values, bool computedPh) {
    for (const ValueField& f : kValueFields) {
        const float v = values[f.slot];
        if (computedPh && f.slot == IonSlot::Ph && v == kComputedPh)
            continue;
        std::string refusal = WaterFormFieldRefusal(f.edit, v);
        if (!refusal.empty())
            return refusal;
    }
    return {};
}

std::string WaterFormValueRefusal(const float* values, bool computedPh) {
    if (std::string refusal = WaterFormRangeRefusal(values, computedPh); !refusal.empty())
        return refusal;
    // Each value as the form takes it, the water they describe is looked at as a whole (a pH the
    // engine computes implies nothing).
    if (computedPh && values[IonSlot::Ph] == kComputedPh)
        return {};
    return TypedWaterRefusal(values);
}

bool CheckWaterFormValueFields(HWND dialog, bool computedPh) {
    for (const WaterFormRow& row : kWaterFormRows) {
        if (computedPh && row.edit == 1015) {
            char text[64] = {};
            GetDlgItemTextA(dialog, row.edit, text, sizeof text);
            const NumberText n = ReadNumberText(text);
            if (n.status == NumberTextStatus::Number && n.value == kComputedPh)
                continue;
        }
        char name[40] = {};
        if (row.label[0] != 0)
            std::snprintf(name, sizeof name, "%s", row.label);
        else // the alkalinity rows: their label follows the alkalinity form
            GetDlgItemTextA(dialog, row.edit == 1023 ? kWformAlkLabelM : kWformAlkLabelP, name,
                            sizeof name);
        float value = 0.0f;
        if (!ReadNumberField(dialog, row.edit, name, FieldRange(row.edit), 0.0f, &value))
            return false;
    }
    // The water as a whole is refused as a value out of its range is: no water holds what it
    // implies, and every result computed from it would mean nothing (dissolved solids of 1E+10
    // mg/L). An M alkalinity below its hydroxide is only warned of when the form is read, as a
    // water without carbonate equilibrium is: the engine computes a sound water from it.
    float values[IonSlot::Count];
    ReadTypedValues(dialog, values);
    if (computedPh && values[IonSlot::Ph] == kComputedPh)
        return true;
    const std::string refusal = TypedWaterRefusal(values);
    if (refusal.empty())
        return true;
    const std::string text = refusal + " Please check the pH and the alkalinity.";
    MessageBoxA(dialog, text.c_str(), kWformErrorCaption, MB_OK | MB_ICONEXCLAMATION);
    HWND field = GetDlgItem(dialog, 1015);
    SetFocus(field);
    SendMessageA(field, EM_SETSEL, 0, -1);
    return false;
}

namespace {

// The five texts compared as strings: bytes after a text's terminating zero do not count.
bool TextsDiffer(const SampleTexts& a, const SampleTexts& b) {
    for (int i = 0; i < 5; ++i)
        if (std::strncmp(a.line[i], b.line[i], sizeof a.line[i]) != 0)
            return true;
    return false;
}

bool Differs(float a, float b) {
    return a != b &&
           std::fabs(std::fabs(a) - std::fabs(b)) > 0.0001f * std::fmax(std::fabs(a), std::fabs(b));
}

void SetCaptions(HWND dialog) {
    for (const ValueField& f : kValueFields) {
        if (f.unitField < 0 || f.unitField == UnitField::Temperature)
            continue;
        for (const WaterFormRow& row : kWaterFormRows)
            if (row.edit == f.edit && row.caption != 0) {
                // The units dialog's caption of the choice; an unknown choice keeps the old one.
                const char* caption =
                    UnitChoiceCaption(f.unitField, UnitSettings.choices[f.unitField]);
                if (caption != nullptr)
                    SetText(dialog, row.caption, caption);
            }
    }
    static const char* const kTemperature[] = {"(as \xB0"
                                               "F)",
                                               "(as \xB0"
                                               "C)",
                                               "(as \xB0"
                                               "K)"};
    const int t = UnitSettings.choices[UnitField::Temperature];
    if (t >= 0 && t <= 2)
        SetText(dialog, 1057, kTemperature[t]);
    SetText(dialog, 1058,
            UnitSettings.choices[UnitField::CorrosionRate] == 0 ? "(as mpy)" : "(as mm/year)");
    SetText(dialog, 1068, "(seconds)");
    SetText(dialog, 1050, "(as HCN)");
    if (const AlkRow* r = AlkRowOf(UnitSettings.alkalinityForm)) {
        SetText(dialog, kWformAlkLabelM, r->m);
        SetText(dialog, kWformAlkLabelP, r->p);
        SetText(dialog, 1048, r->mUnit);
        SetText(dialog, 1049, r->pUnit);
    }
}

void FillWaterForm(HWND dialog) {
    const int slot = ActiveWaterSlot;
    // A slot above 2 is a pasted water: the WorkingAnalysis holds it.
    const bool pasted = slot > 2;
    const bool entered = pasted || WaterEntered(slot);
    if (pasted) {
        CopyAnalysisValues(FormBaseline, WorkingAnalysis.values);
        SetBaseWater(WorkingAnalysis.values);
        ModelRunCorrosionTarget = CorrosionTarget;
    } else if (entered) {
        LoadWorkingCopy(slot);
        CopyAnalysisValues(FormBaseline, BaseAnalysis);
        ModelRunCorrosionTarget = CorrosionTarget;
        CyanideBaseline = TotalCyanide;
        std::memcpy(ConstantFlagBaseline, ConstantValueSet.flags, sizeof ConstantFlagBaseline);
        std::memcpy(ConstantValueBaseline, ConstantValueSet.values, sizeof ConstantValueBaseline);
    } else if (!Refilling) {
        const DateCode today = CurrentDateCode();
        WorkingAnalysis.reportDate = today;
        WorkingAnalysis.sampleDate = today;
        SYSTEMTIME now{};
        GetLocalTime(&now);
        WorkingAnalysis.sampleTime = static_cast<std::int16_t>(now.wHour * 100 + now.wMinute);
    }
    ShowDate(dialog, kWformSampleDate, WorkingAnalysis.sampleDate);
    ShowDate(dialog, kWformReportDate, WorkingAnalysis.reportDate);
    ShowTime(dialog, WorkingAnalysis.sampleTime);
    if (entered || Refilling) {
        char number[16];
        std::snprintf(number, sizeof number, "%d", WorkingAnalysis.sampleNumber);
        SetText(dialog, kWformIdNumber, number);
        for (int i = 0; i < 5; ++i)
            SetText(dialog, kTextEdits[i], WorkingSampleTexts.line[i]);
        for (const ValueField& f : kValueFields)
            SetValue(dialog, f.edit, BaseAnalysis[f.slot]);
        SetValue(dialog, kCyanideEdit, TotalCyanide);
        SetValue(dialog, kCorrosionEdit, CorrosionTarget);
    } else {
        SetValue(dialog, 1015, 7.0);
        const int t = UnitSettings.choices[UnitField::Temperature];
        SetValue(dialog, 1031, t == 0 ? 77.0 : t == 1 ? 25.0 : 298.16);
        SetValue(dialog, kCorrosionEdit,
                 UnitSettings.choices[UnitField::CorrosionRate] == 0 ? 5.0 : 1.0);
    }
    char residence[32];
    FormatResidenceTimeField(ModelRunMemory.residenceTime, residence, sizeof residence);
    SetText(dialog, kWformResidenceTime, residence);
    SetCaptions(dialog);
}

void FailField(HWND dialog, int id, const char* text) {
    MessageBoxA(dialog, text, kWformErrorCaption, MB_OK | MB_ICONEXCLAMATION);
    SetFocus(GetDlgItem(dialog, id));
}

// Checks the time, the ID# and the values; false (after a message) when one is invalid. A date that
// is no date is not an error: reading keeps the date stored before.
bool ValidateWaterForm(HWND dialog) {
    if (ReadTime(dialog) < 0) {
        FailField(dialog, kWformTime, kWformBadTimeText);
        return false;
    }
    if (ReadIdNumberField(dialog) < 0) {
        FailField(dialog, kWformIdNumber, kWformBadIdText);
        return false;
    }
    return CheckWaterFormValueFields(dialog);
}

// Reads the validated controls into the working records and detects a change.
void ReadWaterForm(HWND dialog) {
    const int slot = ActiveWaterSlot;
    const DateCode sampleDate = ReadDate(dialog, kWformSampleDate);
    if (sampleDate != kNotADate)
        WorkingAnalysis.sampleDate = sampleDate;
    const DateCode reportDate = ReadDate(dialog, kWformReportDate);
    if (reportDate != kNotADate)
        WorkingAnalysis.reportDate = reportDate;
    ShowDate(dialog, kWformSampleDate, WorkingAnalysis.sampleDate);
    ShowDate(dialog, kWformReportDate, WorkingAnalysis.reportDate);
    WorkingAnalysis.sampleTime = static_cast<std::int16_t>(ReadTime(dialog));
    WorkingAnalysis.sampleNumber = static_cast<std::int16_t>(ReadIdNumberField(dialog));
    for (int i = 0; i < 5; ++i) {
        std::memset(WorkingSampleTexts.line[i], 0, sizeof WorkingSampleTexts.line[i]);
        GetDlgItemTextA(dialog, kTextEdits[i], WorkingSampleTexts.line[i], kTextLimit + 1);
    }
    // The form shows its values to two decimals: a field left as it was shown keeps the value
    // behind it, so that OK on a form nothing was typed into leaves the water as it is (a
    // balanced sulfate of 13.5178 read back from its "13.52" would change it).
    const bool shownFromBaseline = WaterEntered(slot) || slot > 2;
    for (const ValueField& f : kValueFields)
        BaseAnalysis[f.slot] =
            shownFromBaseline && FieldAsShown(dialog, f.edit, FormBaseline[f.slot])
                ? FormBaseline[f.slot]
                : ReadValue(dialog, f.edit);
    bool cyanideEmpty = false;
    const float cyanide = ReadValue(dialog, kCyanideEdit, &cyanideEmpty);
    if (!cyanideEmpty)
        TotalCyanide = cyanide;
    CorrosionTarget = ReadValue(dialog, kCorrosionEdit);
    bool residenceEmpty = false;
    const float residence = ReadValue(dialog, kWformResidenceTime, &residenceEmpty);
    if (!residenceEmpty)
        ModelRunMemory.residenceTime = residence;

    bool changed = !WaterEntered(slot);
    for (int i = 0; i < IonSlot::Count && !changed; ++i) {
        if (i < 10 && (ConstantValueSet.flags[i] != ConstantFlagBaseline[i] ||
                       Differs(ConstantValueSet.values[i], ConstantValueBaseline[i])))
            changed = true;
        else if ((i < 23 || i > 28) && Differs(BaseAnalysis[i], FormBaseline[i]))
            changed = true;
    }
    // The corrosion target and the cyanide count as changed on any difference.
    if (CorrosionTarget != ModelRunCorrosionTarget ||
        TextsDiffer(WorkingSampleTexts, TextBaseline) || TotalCyanide != CyanideBaseline)
        changed = true;
    if (changed)
        AnalysisChanged = 1;
    if (AnalysisChanged == 0)
        return;

    // Slot 1 holds the total alkalinity in mg/L as CaCO3 whatever form it was typed in.
    EnteredTotalAlkalinity(UnitSettings.alkalinityForm, BaseAnalysis[IonSlot::MAlkalinity],
                           BaseAnalysis[IonSlot::PAlkalinity],
                           &BaseAnalysis[IonSlot::TotalAlkalinity]);
    WorkingFromBase();
    StoreWorkingCopy(slot);
    // Taken as typed with a word, as a water without carbonate equilibrium is below.
    if (const std::string warning = TypedWaterWarning(BaseAnalysis); !warning.empty())
        MessageBoxA(dialog, warning.c_str(), "WARNING", MB_OK | MB_ICONINFORMATION);
    // The pH-alkalinity relation translates the source water's pH: water one and water two leave
    // it to the source water, whose profiles and targets predict pH by it.
    if (slot == WaterSlot::WaterOne || slot == WaterSlot::WaterTwo) {
        StoredWaters[slot].residenceTime = ModelRunMemory.residenceTime;
        SystemSpec.ResidenceTime = ModelRunMemory.residenceTime;
        return;
    }
    if (!TranslatedPhRelation(PhAlkRelation, WorkingAnalysis.values[IonSlot::Ph],
                              WorkingAnalysis.values[IonSlot::TotalAlkalinity])) {
        MessageBoxA(dialog,
                    "WARNING! pH prediction based upon translation of the source water pH-Alk "
                    "relationship will cause erroneous results. No carbonate equilibrium present!",
                    "WARNING", MB_OK | MB_ICONINFORMATION);
    }
    StoredWaters[slot].residenceTime = ModelRunMemory.residenceTime;
    SystemSpec.ResidenceTime = ModelRunMemory.residenceTime;
}

void StoreHead(int slot) {
    StoredWaters[slot].texts = WorkingSampleTexts;
    StoredWaters[slot].analysis.sampleNumber = WorkingAnalysis.sampleNumber;
    StoredWaters[slot].analysis.reportDate = WorkingAnalysis.reportDate;
    StoredWaters[slot].analysis.sampleDate = WorkingAnalysis.sampleDate;
    StoredWaters[slot].analysis.sampleTime = WorkingAnalysis.sampleTime;
}

void SetEntered(int slot) {
    StoredWaters[slot].entered = 1;
    if (slot == WaterSlot::Source)
        SourceEntered = 1;
}

void ClearOwnComputedFlags(int slot) {
    if (slot == WaterSlot::Source) {
        ComputedFlags.waterGrid = 0;
        ComputedFlags.tempProfile = 0;
        ComputedFlags.phProfile = 0;
        // The targets are the source water's too: a Copy stores the water, and a Cancel after it
        // must not leave them marked as computed for the water it replaced.
        ComputedFlags.phTarget = 0;
        ComputedFlags.dicTarget = 0;
        ComputedFlags.indexTarget = 0;
        OnePageSummaryFlag = 0;
    } else {
        ComputedFlags.blendTable = 0;
        for (std::int16_t& f : ComputedFlags.blendGrid)
            f = 0;
    }
}

void Close(HWND dialog) {
    if (AnalysisChanged == 1) {
        ComputedFlags.blendCycled2D = 0;
        ComputedFlags.waterGrid = 0;
        ComputedFlags.phProfile = 0;
        ComputedFlags.tempProfile = 0;
        ComputedFlags.phTarget = 0;
        ComputedFlags.dicTarget = 0;
        ComputedFlags.indexTarget = 0;
        OnePageSummaryFlag = 0;
    }
    EndDialog(dialog, 1);
}

// Copy: stores the water as it stands, recalculates it and puts it on the analysis clipboard.
// The form stays open.
void OnCopy(HWND dialog, int slot) {
    ReadWaterForm(dialog);
    StoreHead(slot);
    if (AnalysisChanged != 0 || !WaterEntered(slot))
        StoreWorkingCopy(slot);
    SetEntered(slot);
    ClearOwnComputedFlags(slot);
    AnalysisChanged = 1;
    StoredWaters[slot].entered = 0;
    if (slot == WaterSlot::Source)
        SourceEntered = 0;
    RecalcWater(0, RecalcFull, dialog);
    SetEntered(slot);
    CopyAnalysis();
}

// Set Constant and F6: the constant values dialog, which no opener of the form offers (each sets
// InputFormMode to 1).
void OpenConstantValues(HWND dialog) {
    if (InputFormMode != 1)
        OpenConstantValuesDialog(dialog);
}

// Change Units: the units dialog over the form, then the form shows the water again with the
// new captions.
void OnChangeUnits(HWND dialog) {
    ReadWaterForm(dialog);
    OpenUnitsDialog(dialog);
    Refilling = true;
    FillWaterForm(dialog);
    Refilling = false;
    InvalidateRect(dialog, nullptr, TRUE);
}

// Paste: the pasted water fills the form and becomes its new baseline. The form stays open.
void OnPaste(HWND dialog) {
    if (PasteAnalysis() != 0)
        return;
    const std::int16_t slot = ActiveWaterSlot;
    ActiveWaterSlot = WaterSlot::Mixed;
    FillWaterForm(dialog);
    ActiveWaterSlot = slot;
}

// A date is shown normalised; a text that is no date gives way to the field's stored date.
void OnDateKillFocus(HWND dialog, int id) {
    const DateCode code = ReadDate(dialog, id);
    const DateCode stored =
        id == kWformSampleDate ? WorkingAnalysis.sampleDate : WorkingAnalysis.reportDate;
    ShowDate(dialog, id, code != kNotADate ? code : stored);
}

void OnCommand(HWND dialog, int id, int code) {
    const int slot = ActiveWaterSlot;
    switch (id) {
    case IDOK:
        if (!ValidateWaterForm(dialog))
            return;
        ReadWaterForm(dialog);
        SetEntered(slot);
        StoreHead(slot);
        if (AnalysisChanged != 0) {
            WorkspaceModified = 1; // a changed water is unsaved work
            StoreWorkingCopy(slot);
            ClearOwnComputedFlags(slot);
            AnalysisChanged = 1;
        }
        Close(dialog);
        return;
    case IDCANCEL:
        AnalysisChanged = -1;
        Close(dialog);
        return;
    case kWformRecalculate:
        if (!ValidateWaterForm(dialog))
            return;
        ReadWaterForm(dialog);
        if (AnalysisChanged != 0)
            WorkspaceModified = 1; // changed by the change test (or by a Copy before)
        StoreHead(slot);
        StoreWorkingCopy(slot);
        StoredWaters[slot].results = ResultVector{};
        LastCarbonate.bicarbonate = 0.0f;
        LastCarbonate.carbonate = 0.0f;
        CarbonicAcidMgL = 0.0f;
        if (slot == WaterSlot::Source)
            SourceEntered = 1;
        else
            StoredWaters[slot].entered = 1;
        ClearOwnComputedFlags(slot);
        AnalysisChanged = 1;
        Close(dialog);
        return;
    case kWformCopy:
        if (!ValidateWaterForm(dialog))
            return;
        OnCopy(dialog, slot);
        return;
    case kWformPaste:
        OnPaste(dialog);
        return;
    case kWformSetConstant:
        OpenConstantValues(dialog);
        return;
    case kWformChangeUnits:
        if (!ValidateWaterForm(dialog))
            return;
        OnChangeUnits(dialog);
        return;
    case kWformSampleCalendar:
        WorkingAnalysis.sampleDate = PickDate(WorkingAnalysis.sampleDate);
        ShowDate(dialog, kWformSampleDate, WorkingAnalysis.sampleDate);
        return;
    case kWformReportCalendar:
        WorkingAnalysis.reportDate = PickDate(WorkingAnalysis.reportDate);
        ShowDate(dialog, kWformReportDate, WorkingAnalysis.reportDate);
        return;
    case kWformSampleDate:
    case kWformReportDate:
        if (code == EN_KILLFOCUS)
            OnDateKillFocus(dialog, id);
        return;
    case kWformTime:
        if (code == EN_KILLFOCUS) {
            const int time = ReadTime(dialog);
            if (time >= 0) {
                WorkingAnalysis.sampleTime = static_cast<std::int16_t>(time);
                ShowTime(dialog, time);
            }
        }
        return;
    default:
        return;
    }
}

} // namespace

void SetWaterFormCaptions(HWND dialog) {
    SetCaptions(dialog);
}

INT_PTR Wform(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: {
        static const char* const kCaptions[] = {"WATER CHEMISTRY INPUT FORM",
                                                "WATER CHEMISTRY ONE INPUT FORM",
                                                "WATER CHEMISTRY TWO INPUT FORM"};
        const int slot = ActiveWaterSlot;
        if (slot >= 0 && slot <= 2) {
            SetWindowTextA(dialog, kCaptions[slot]);
            WorkingSampleTexts = StoredWaters[slot].texts;
            WorkingAnalysis.sampleNumber = StoredWaters[slot].analysis.sampleNumber;
            WorkingAnalysis.reportDate = StoredWaters[slot].analysis.reportDate;
            WorkingAnalysis.sampleDate = StoredWaters[slot].analysis.sampleDate;
            WorkingAnalysis.sampleTime = StoredWaters[slot].analysis.sampleTime;
            // The residence time goes with the water: its own becomes the current one.
            SystemSpec.ResidenceTime = StoredWaters[slot].residenceTime;
            ModelRunMemory.residenceTime = StoredWaters[slot].residenceTime;
            TextBaseline = WorkingSampleTexts;
            CopyAnalysisValues(WorkingAnalysis.values, StoredWaters[slot].analysis.values);
        }
        for (int id : kTextEdits)
            SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, kTextLimit, 0);
        FillWaterForm(dialog);
        // Every opener sets InputFormMode to 1, which keeps Set Constant off.
        if (InputFormMode == 1)
            EnableWindow(GetDlgItem(dialog, kWformSetConstant), FALSE);
        // The form opens with the cursor in its first field (FALSE: the focus is set here).
        SetFocus(GetDlgItem(dialog, kWformSampleDate));
        return FALSE;
    }
    case WM_COMMAND:
        OnCommand(dialog, LOWORD(wParam), HIWORD(wParam));
        return FALSE;
    case WM_KEYDOWN:
        if (wParam == VK_F6)
            OpenConstantValues(dialog);
        return FALSE;
    default:
        return FALSE;
    }
}
