// The analysis clipboard: CopyAnalysis and PasteAnalysis over the "hvIntermediate" format, and
// the extended pair over "hvIntermediateExt".
#include "input/analysis_clipboard.h"

#include "engine/analysis.h"
#include "engine/molar_masses.h"
#include "engine/results.h"
#include "engine/start_values.h"
#include "engine/units.h"
#include "input/dates.h"
#include "platform/clipboard.h"
#include "platform/kernel.h"
#include "platform/message_box.h"
#include "scenarios/recalc_water.h"
#include "state/app_state.h"
#include "state/profile_records.h"
#include "textreports/report_buffer.h"

#include <cmath>
#include <cstring>
#include <string>

ClipAnalysis ClipAnalysisBuffer;
ClipAnalysisExt ClipAnalysisExtBuffer;

const StartValues kStartValues(RecordGroup::Program, ClipAnalysisBuffer, ClipAnalysisExtBuffer);

namespace {

// The clipboard block is allocated at this size whatever the record's.
constexpr std::size_t kClipBlockBytes = 3105;
// Each text of the record goes into a 22-byte SampleTexts line: 21 characters and the zero.
constexpr std::size_t kTextChars = sizeof(SampleTexts::line[0]) - 1;

// A concentration: record position, analysis slot and the UnitField of its unit.
struct ClipConcentration {
    int position;
    int slot;
    int field;
};
constexpr ClipConcentration kConcentrations[] = {
    {2, IonSlot::Chloride, UnitField::Chloride},
    {3, IonSlot::Sulfate, UnitField::Sulfate},
    {4, IonSlot::Silica, UnitField::Silica},
    {5, IonSlot::Orthophosphate, UnitField::Orthophosphate},
    {6, IonSlot::Fluoride, UnitField::Fluoride},
    {7, IonSlot::Calcium, UnitField::Calcium},
    {8, IonSlot::Magnesium, UnitField::Magnesium},
    {9, IonSlot::Sodium, UnitField::Sodium},
    {10, IonSlot::Ammonia, UnitField::Ammonia},
    {11, IonSlot::Iron, UnitField::Iron},
    {12, IonSlot::Aluminium, UnitField::Aluminium},
    {16, IonSlot::Manganese, UnitField::Manganese},
    {17, IonSlot::Potassium, UnitField::Potassium},
    {18, IonSlot::Boron, UnitField::Boron},
    {19, IonSlot::HydrogenSulfide, UnitField::Sulfide},
    {20, IonSlot::Nitrate, UnitField::Nitrate},
    {21, IonSlot::Zinc, UnitField::Zinc},
    {49, IonSlot::Pyrophosphate, UnitField::Pyrophosphate},
};
// The paste also reads position 25 into slot 25 by field 34, which has no factor column.
constexpr ClipConcentration kPastedSlot25 = {25, 25, 34};

// Unit-code position -> UnitField whose choice it carries.
constexpr struct {
    int position;
    int field;
} kUnitCodes[] = {{0, 0},   {1, 1},   {2, 2},   {3, 3},   {4, 4},   {5, 5},   {6, 6},
                  {7, 7},   {8, 8},   {9, 9},   {10, 10}, {11, 11}, {12, 12}, {14, 14},
                  {15, 18}, {17, 17}, {19, 19}, {20, 20}, {21, 21}, {24, 24}, {25, 34},
                  {26, 26}, {37, 31}, {42, 35}, {56, 21}, {57, 19}};

// Positions 55 to 60 <-> ResultVector slots: bicarbonate, carbonate, carbonic acid, M and P
// alkalinity, alkalinity from the charge sum.
constexpr int kCarbonateResults[6] = {ResultSlot::BicarbonateAll, ResultSlot::Carbonate,
                                      ResultSlot::CarbonicAcid,   ResultSlot::MAlkalinity,
                                      ResultSlot::PAlkalinity,    ResultSlot::Acidity};

// The factor of a field's current choice, or 0 when the value stays as it is (choice 0 or
// below, or a field without a column in the UnitFactorTable).
float FactorOf(int field) {
    if (field < 0 || field >= UnitField::Used)
        return 0.0f;
    const int choice = UnitSettings.choices[field];
    if (choice < 1 || choice > 6)
        return 0.0f;
    return UnitFactorTable[choice - 1][field];
}

float ToCanonical(float value, int field) {
    const float f = FactorOf(field);
    return f == 0.0f ? value : value * f;
}

float FromCanonical(float value, int field) {
    const float f = FactorOf(field);
    return f == 0.0f ? value : value / f;
}

void ShowClipMessage(const char* text, const char* caption) {
    MessageBoxA(MainWindow, text, caption, MB_OK | MB_ICONINFORMATION);
}

const char* Blanks79() {
    static const std::string blanks(79, ' ');
    return blanks.c_str();
}

// Head, texts and the values common to both records, from the WorkingAnalysis.
void FillRecord(ClipAnalysis& r, bool extended) {
    std::memset(&r, 0, sizeof r);
    r.reportDate = WorkingAnalysis.reportDate;
    r.sampleDate = WorkingAnalysis.sampleDate;
    r.sampleNumber = WorkingAnalysis.sampleNumber;
    r.sampleTime = WorkingAnalysis.sampleTime;
    r.alkalinityForm = UnitSettings.alkalinityForm;
    for (int i = 0; i < 5; ++i)
        std::strncpy(r.texts[i], WorkingSampleTexts.line[i], kTextChars);
    for (const auto& u : kUnitCodes)
        r.unitCodes[u.position] = UnitSettings.choices[u.field];
    const float* w = WorkingAnalysis.values;
    r.values[0] = w[IonSlot::Ph];
    r.values[1] = w[IonSlot::TotalAlkalinity];
    // The residence time travels in seconds: position 26 carries the manganese unit, not a
    // time unit.
    r.values[50] = ModelRunMemory.residenceTime;
    for (const ClipConcentration& c : kConcentrations) {
        if (extended && c.position == 16)
            continue;
        r.values[c.position] = ToCanonical(w[c.slot], c.field);
    }
    const float t = w[IonSlot::Temperature];
    switch (UnitSettings.choices[UnitField::Temperature]) {
    case 0:
        r.values[15] = static_cast<float>((t - 32.0) * 0.5555555555555556);
        break;
    case 2:
        r.values[15] = static_cast<float>(t - 273.16);
        break;
    default:
        r.values[15] = t;
        break;
    }
    r.values[61] = UnitSettings.choices[UnitField::CorrosionRate] == 1
                       ? static_cast<float>(CorrosionTarget / 0.0254)
                       : CorrosionTarget;
    r.values[38] = 1.0f;
    r.values[40] = 1.0f;
    for (int i = 0; i < 6; ++i)
        r.values[55 + i] = EngineResults[kCarbonateResults[i]];
}

// Puts `bytes` bytes on the clipboard in `format`. 0 done, 1 no block, -1 not opened.
int PutOnClipboard(const void* record, std::size_t bytes, UINT format) {
    ReportBuffer.count = 0;
    if (!OpenClipboard(MainWindow)) {
        ShowClipMessage(Blanks79(), kClipOpenErrorCaption);
        return -1;
    }
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GHND, kClipBlockBytes);
    if (block == nullptr) {
        ShowClipMessage(Blanks79(), kClipAllocErrorCaption);
        CloseClipboard();
        return 1;
    }
    std::memcpy(GlobalLock(block), record, bytes);
    GlobalUnlock(block);
    SetClipboardData(format, block);
    LastCopiedAnalysisBlock = block;
    CloseClipboard();
    return 0;
}

bool AllFinite(const ClipAnalysis& r) {
    for (float v : r.values)
        if (!std::isfinite(v))
            return false;
    return true;
}

bool IsValidDate(DateCode code) {
    if (code < 0)
        return false;
    const DateParts p = SplitDateCode(code);
    return p.month >= 1 && p.month <= 12 && p.day >= 1 &&
           p.day <= DaysInMonthOfYear(p.month, p.years + 1900);
}

bool IsValidTime(int time) {
    return time >= 0 && time / 100 <= 23 && time % 100 <= 59;
}

// The head and the five texts of the record into the working records; a date or time that is
// no valid one leaves the working value as it was.
void TakeHead(const ClipAnalysis& r) {
    if (IsValidDate(r.reportDate))
        WorkingAnalysis.reportDate = r.reportDate;
    if (IsValidDate(r.sampleDate))
        WorkingAnalysis.sampleDate = r.sampleDate;
    WorkingAnalysis.sampleNumber = r.sampleNumber;
    if (IsValidTime(r.sampleTime))
        WorkingAnalysis.sampleTime = r.sampleTime;
    for (int i = 0; i < 5; ++i) {
        // At most 21 characters up to the first zero: another program's text may lack one.
        std::size_t n = 0;
        while (n < kTextChars && r.texts[i][n] != 0)
            ++n;
        std::memset(WorkingSampleTexts.line[i], 0, sizeof WorkingSampleTexts.line[i]);
        std::memcpy(WorkingSampleTexts.line[i], r.texts[i], n);
    }
}

// Values common to both pastes: the concentrations, the temperature and the carbonate results.
void TakeValues(const ClipAnalysis& r, bool extended) {
    float* w = WorkingAnalysis.values;
    for (int i = 0; i < IonSlot::Count; ++i)
        w[i] = 0.0f;
    w[IonSlot::Ph] = r.values[0];
    for (const ClipConcentration& c : kConcentrations)
        w[c.slot] = FromCanonical(r.values[c.position], c.field);
    w[kPastedSlot25.slot] = FromCanonical(r.values[kPastedSlot25.position], kPastedSlot25.field);
    const double c = r.values[15];
    switch (UnitSettings.choices[UnitField::Temperature]) {
    case 0:
        w[IonSlot::Temperature] = static_cast<float>(c * 9.0 / 5.0 + 32.0);
        break;
    case 2:
        w[IonSlot::Temperature] = static_cast<float>(c + 273.16);
        break;
    default:
        w[IonSlot::Temperature] = r.values[15];
        break;
    }
    for (int i = 0; i < 6; ++i) {
        const int slot = extended && i == 2 ? 68 : kCarbonateResults[i];
        EngineResults[slot] = r.values[55 + i];
    }
}

// M and P alkalinity and the carbonic acid in the paster's AlkalinityForm.
void TakeAlkalinity(const ClipAnalysis& r, bool extended) {
    float* w = WorkingAnalysis.values;
    const int form = UnitSettings.alkalinityForm;
    const int first = form == 2 || form == 3 ? 55 : 58;
    for (int i = 0; i < 3; ++i) {
        const int slot = i == 0   ? IonSlot::MAlkalinity
                         : i == 1 ? IonSlot::PAlkalinity
                                  : IonSlot::CarbonicAcid;
        const float v = r.values[first + i];
        switch (form) {
        case 1:
        case 2:
        case 3:
            w[slot] = v;
            break;
        case 4:
            w[slot] = v * 30.0f / MlN30AcidCaCO3F;
            break;
        case 5:
            w[slot] = v / CalciumCarbonateGPerEqF;
            break;
        case 6:
            w[slot] = v * FrenchDegreeCaCO3F;
            break;
        case 7:
            w[slot] = v * GermanDegreeCaCO3F;
            break;
        default:
            break;
        }
    }
    if (form == 1 || extended)
        w[IonSlot::TotalAlkalinity] = r.values[1];
}

float PastedCorrosionTarget(const ClipAnalysis& r) {
    const int unit = UnitSettings.choices[UnitField::CorrosionRate];
    if (unit < 0)
        return 0.0f;
    if (unit == 1)
        return r.values[61] * 0.0254f;
    return r.values[61];
}

} // namespace

int CopyAnalysis() {
    FillRecord(ClipAnalysisBuffer, false);
    return PutOnClipboard(&ClipAnalysisBuffer, sizeof ClipAnalysisBuffer, AnalysisClipboardFormat);
}

// Pastes the block in `format` from the clipboard; the message of a failure is shown here. 0
// pasted, 1 nothing changed.
static int PasteFromClipboard(UINT format, bool extended) {
    ReportBuffer.count = 0;
    if (!OpenClipboard(MainWindow)) {
        ShowClipMessage(Blanks79(), kClipOpenErrorCaption);
        return 1;
    }
    HANDLE block = IsClipboardFormatAvailable(format) ? GetClipboardData(format) : nullptr;
    const void* data = block != nullptr ? GlobalLock(block) : nullptr;
    const ClipPasteResult result = data != nullptr
                                       ? PasteAnalysisBlock(data, GlobalSize(block), extended)
                                       : ClipPasteResult::Empty;
    if (data != nullptr)
        GlobalUnlock(block);
    CloseClipboard();
    if (result == ClipPasteResult::Empty)
        ShowClipMessage(kClipEmptyText, kClipEmptyCaption);
    else if (result == ClipPasteResult::NotFinite)
        ShowClipMessage(kClipInvalidText, kClipInvalidCaption);
    return result == ClipPasteResult::Pasted ? 0 : 1;
}

int CopyAnalysisExt() {
    ClipAnalysisExt& e = ClipAnalysisExtBuffer;
    std::memset(&e, 0, sizeof e);
    FillRecord(e.base, true);
    ClipAnalysis& r = e.base;
    const float* w = WorkingAnalysis.values;
    r.values[35] = ToCanonical(w[35], 19);
    r.values[36] = ToCanonical(w[36], 20);
    r.values[40] = w[37]; // by field 31, which has no factor column
    r.values[57] = 0.0f;
    r.values[60] = 0.0f;
    for (int position : {25, 27, 38, 39, 42, 45, 46, 47})
        r.unitCodes[position] = -1;
    r.unitCodes[43] = UnitSettings.choices[11];
    r.unitCodes[13] = UnitSettings.choices[13];
    e.extra[1] = CurrentModelOutputs.productOneDose;
    e.extra[2] = ModelRunMemory.residenceTime;
    e.extra[3] = CurrentModelOutputs.metalOneRate;
    e.extra[4] = RecalcModelOutputs.value[1];
    return PutOnClipboard(&e, sizeof e, AnalysisExtClipboardFormat);
}

int PasteAnalysis() {
    return PasteFromClipboard(AnalysisClipboardFormat, false);
}

int PasteAnalysisExt() {
    return PasteFromClipboard(AnalysisExtClipboardFormat, true);
}

namespace {

ClipPasteResult TakeBlock(const void* block, std::size_t size, bool extended);

// What a paste writes, to put back when a value comes out of the conversion not finite.
struct PasteBackup {
    WaterAnalysis analysis = WorkingAnalysis;
    SampleTexts texts = WorkingSampleTexts;
    ResultVector results = EngineResults;
    ClipAnalysis clip = ClipAnalysisBuffer;
    ClipAnalysisExt clipExt = ClipAnalysisExtBuffer;
    float residenceTime = ModelRunMemory.residenceTime;
    float corrosionTarget = CorrosionTarget;
    void Restore() const {
        WorkingAnalysis = analysis;
        WorkingSampleTexts = texts;
        EngineResults = results;
        ClipAnalysisBuffer = clip;
        ClipAnalysisExtBuffer = clipExt;
        ModelRunMemory.residenceTime = residenceTime;
        CorrosionTarget = corrosionTarget;
    }
};

} // namespace

ClipPasteResult PasteAnalysisBlock(const void* block, std::size_t size, bool extended) {
    const PasteBackup backup;
    const ClipPasteResult result = TakeBlock(block, size, extended);
    if (result != ClipPasteResult::Pasted)
        return result;
    // A finite value can still overflow in the paster's units (a factor of 17.9 on 1e38).
    bool finite = std::isfinite(CorrosionTarget);
    for (float v : WorkingAnalysis.values)
        finite = finite && std::isfinite(v);
    if (!finite) {
        backup.Restore();
        return ClipPasteResult::NotFinite;
    }
    return result;
}

namespace {

ClipPasteResult TakeBlock(const void* block, std::size_t size, bool extended) {
    // Another program's block may be short: a record is read only when all of it is there.
    if (size < (extended ? sizeof(ClipAnalysisExt) : sizeof(ClipAnalysis)))
        return ClipPasteResult::Empty;
    if (!extended) {
        ClipAnalysis r;
        std::memcpy(&r, block, sizeof r);
        if (!AllFinite(r))
            return ClipPasteResult::NotFinite;
        ClipAnalysisBuffer = r;
        TakeHead(r);
        TakeValues(r, false);
        TakeAlkalinity(r, false);
        ModelRunMemory.residenceTime = r.values[50];
        CorrosionTarget = PastedCorrosionTarget(r);
        return ClipPasteResult::Pasted;
    }
    ClipAnalysisExt e;
    std::memcpy(&e, block, sizeof e);
    if (!AllFinite(e.base))
        return ClipPasteResult::NotFinite;
    ClipAnalysisExtBuffer = e;
    const ClipAnalysis& r = e.base;
    TakeHead(r);
    TakeValues(r, true);
    float* w = WorkingAnalysis.values;
    w[36] = FromCanonical(r.values[36], 20);
    w[35] = FromCanonical(r.values[35], 19);
    w[37] = r.values[40];
    TakeAlkalinity(r, true);
    ModelRunMemory.residenceTime = r.values[50];
    w[39] = PastedCorrosionTarget(r);
    return ClipPasteResult::Pasted;
}

} // namespace
