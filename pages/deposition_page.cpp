// DisWndProc: the deposition indicators page of one water.
#include "pages/deposition_page.h"

#include "engine/analysis.h"
#include "engine/dosage_model.h"
#include "engine/minerals.h"
#include "engine/units.h"
#include "pages/page_print.h"
#include "pages/result_page.h"
#include "scenarios/recalc_water.h"
#include "state/app_state.h"
#include "state/mix_records.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/report_water.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "textreports/report_water_view.h"
#include "ui/cell_text.h"
#include "ui/formatters.h"
#include "ui/index_rules.h"
#include "ui/markup_text.h"
#include "ui/screen_fonts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The page's minerals in the order it lists them: the saturation caption with the column of the
// formula after it, and the momentary-excess caption.
struct MineralLine {
    // Key into MineralRowOf, which supplies the formula text and the result slots of both the
    // saturation and the excess value, so no slot number is kept here.
    Mineral mineral;
    const char* label;
    // Cell where the formula starts. It must lie past the end of the label, which starts at cell
    // 3, and leave the formula room before the value at cell 34: the 22 characters of "Calcium
    // pyrophosphate:" end at cell 24, so its formula starts at 25.
    int formulaColumn;
    const char* excessLabel;
};

const MineralLine kMinerals[] = {
    {Mineral::Calcite, "Calcite:", 28, "Calcite:"},
    {Mineral::Aragonite, "Aragonite:", 28, "Aragonite:"},
    {Mineral::CalciumOxalate, "Calcium oxalate:", 27, "Calcium oxalate:"},
    {Mineral::Anhydrite, "Anhydrite:", 28, "Anhydrite:"},
    {Mineral::Gypsum, "Gypsum:", 23, "Gypsum:"},
    {Mineral::TricalciumPhosphate, "Calcium phosphate:", 24, "Calcium phosphate:"},
    // The formula clear of its label, before the value.
    {Mineral::CalciumPyrophosphate, "Calcium pyrophosphate:", 25, "Calcium pyrophosphate:"},
    {Mineral::ZincPhosphate, "Zinc phosphate:", 24, "Zinc phosphate:"},
    {Mineral::ZincPyrophosphate, "Zinc pyrophosphate:", 24, "Zinc pyrophosphate:"},
    {Mineral::Hydroxyapatite, "Hydroxyapatite:", 20, "Hydroxyapatite:"},
    {Mineral::Silica, "Silica:", 29, "Silica: "},
    {Mineral::Fluorite, "Fluorite:", 29, "Fluorite: "},
    {Mineral::Brucite, "Brucite:", 26, "Brucite:"},
    {Mineral::MagnesiumSilicate, "Magnesium silicate:", 27, "Magnesium silicate:"},
    {Mineral::FerricHydroxide, "Ferric hydroxide:", 26, "Ferric hydroxide:"},
    {Mineral::Siderite, "Siderite:", 28, "Siderite:"},
    {Mineral::Strengite, "Strengite:", 23, "Strengite:"},
};

// A caption and the ResultVector slot of its value. The bound-ion rows use it for a pair: the slot
// holds the total and the slot after it the free amount.
struct LabelRow {
    const char* label;
    int slot;
};

const LabelRow kIndices[] = {{"Langelier: ", 10},
                             {"Ryznar: ", 11},
                             {"Puckorius: ", 31},
                             {"Larson-Skold: ", 18},
                             {"CCPP: ", 47}};

// Turns cell positions into pixels for one paint. It borrows the device context and neither
// restores nor releases it, so it must not outlive the paint.
class Cells {
public:
    Cells(HDC dc, int w, int h) : dc_(dc), w_(w), h_(h) {}
    void Text(int column, int line, const char* text) {
        DrawMarkupText(dc_, column * w_, line * h_, text, static_cast<int>(std::strlen(text)));
    }
    // A fixed-point cell cut to its first 7 characters ("    N/A" for a value not computed).
    void Fixed(int column, int line, const char* format, float value) {
        Text(column, line, Fixed7(format, value).c_str());
    }
    // The same cell as "[" + its 7 characters + "]".
    void Bracketed(int column, int line, const char* format, float value) {
        // The text is formatted in full first and then cut to seven characters, so the result is
        // at most nine characters long and fits the small buffer. With "%7.3f", 12.5 gives "[
        // 12.500]".
        char text[64];
        std::snprintf(text, sizeof text, format, static_cast<double>(value));
        char bracketed[16];
        std::snprintf(bracketed, sizeof bracketed, "[%.7s]", text);
        Text(column, line, bracketed);
    }
    // Draws the formatter's text whole, without the cut to seven characters that CellValue7 makes
    // on the column pages.
    void Value7(int column, int line, float value) {
        char text[kFormatBufferSize];
        FormatValue7(text, value);
        Text(column, line, text);
    }
    // The whole text, right-aligned so that its last character falls in column 76.
    void RightTo76(int line, const char* format, float value) {
        char text[64];
        std::snprintf(text, sizeof text, format, static_cast<double>(value));
        // The start is worked back from the length: 72.5 under "%7.1f" is seven characters, starts
        // at cell 70 and ends at 76. A longer number grows to the left, towards its caption.
        Text(77 - static_cast<int>(std::strlen(text)), line, text);
    }

private:
    HDC dc_;
    int w_, h_;
};

// Splits the packed date as FormatColumnPageDate does, but follows the one date order field.
// 1240315 reads 03-15-2024 for choice 0, 15-03-2024 for 1 and 2024-03-15 for any other.
void FormatDate(std::int32_t d, char* text, std::size_t size) {
    const long y = d / 10000;
    const long m = (d - 10000 * y) / 100;
    const long day = d - 10000 * y - 100 * m;
    switch (UnitSettings.choices[UnitField::DateOrder]) {
    case 0:
        std::snprintf(text, size, "%.2ld-%.2ld-%.4ld", m, day, y + 1900);
        break;
    case 1:
        std::snprintf(text, size, "%.2ld-%.2ld-%.4ld", day, m, y + 1900);
        break;
    default:
        std::snprintf(text, size, "%.4ld-%.2ld-%.2ld", y + 1900, m, day);
        break;
    }
}

// Keeps the shared index inside the mix source arrays, since it may hold a value outside them.
// MixSources must be at least 1, because std::clamp is undefined when the upper bound lies below
// the lower.
int MixSourceOnShow() {
    return std::clamp<int>(MixSourceIndex, 0, MixSources - 1);
}

// Collects the two dosages and two rates of the page's water from wherever its kind keeps them:
// the mix source arrays, a target's result record or the stored water.
ModelOutputs PageModelOutputs(int kind) {
    switch (kind) {
    case ReportWaterKind::MixSource: {
        const int k = MixSourceOnShow();
        const MixSourceStoreRecord& m = MixSourceStore;
        return {m.productOneDose[k], m.productTwoDose[k], m.metalOneRate[k], m.metalTwoRate[k]};
    }
    case 1:
    case 2:
    case 3: {
        const TargetResultRecord& t = PageTarget(kind);
        // A target record has no values for the second slots. The zeros just fill the structure;
        // PaintPage has DrawModelRows leave those rows out for kinds 1 to 3.
        return {t.dose, 0.0f, t.rate, 0.0f};
    }
    default:
        return StoredWaters[PageWaterSlot(kind)].modelOutputs;
    }
}

// The statuses of the page's two dosages: a target keeps its product-one dosage's status, a
// stored water those of its last recalculation, as long as the dosage shown is the one they were
// given with (another workspace or water shows no remark of an earlier one).
std::int16_t PageDoseStatus(int kind, int product, float dose) {
    switch (kind) {
    case ReportWaterKind::MixSource: {
        const int k = MixSourceOnShow();
        return static_cast<std::int16_t>(product == 0 ? MixSourceStore.productOneStatus[k]
                                                      : MixSourceStore.productTwoStatus[k]);
    }
    case 1:
        return product == 0 ? PhTargetResult.doseStatus : 0;
    case 2:
        return product == 0 ? DicTargetResult.doseStatus : 0;
    case 3:
        return product == 0 ? IndexTargetResult.doseStatus : 0;
    default: {
        const ModelStatusesRecord& kept = SlotModelStatuses[PageWaterSlot(kind)];
        // The exact comparison is meant: a status belongs to one particular number, so a dosage
        // that differs at all gets status 0. Entries 0 and 1 of the kept arrays are the products,
        // 2 and 3 the metals.
        return kept.value[product] == dose ? kept.status[product] : 0;
    }
    }
}

// The statuses of the page's two corrosion rates, as PageDoseStatus gives those of the dosages.
std::int16_t PageRateStatus(int kind, int metal, float rate) {
    switch (kind) {
    case ReportWaterKind::MixSource: {
        const int k = MixSourceOnShow();
        return static_cast<std::int16_t>(metal == 0 ? MixSourceStore.metalOneStatus[k]
                                                    : MixSourceStore.metalTwoStatus[k]);
    }
    case 1:
    case 2:
    case 3:
        // As for the dosages, a target's status covers the first metallurgy, and the second one
        // reads 0.
        return metal == 0 ? PageTarget(kind).rateStatus : 0;
    default: {
        const ModelStatusesRecord& kept = SlotModelStatuses[PageWaterSlot(kind)];
        // The offset of 2 skips the two product entries that come before the metals.
        return kept.value[2 + metal] == rate ? kept.status[2 + metal] : 0;
    }
    }
}

// A target calculation gives one dosage and one rate, those of product one and metallurgy one; a
// target page leaves out the rows of the second slots rather than show values nobody computed.
void DrawModelRows(Cells& out, const ModelOutputs& outputs, int kind, bool firstSlotsOnly) {
    // One row to draw. The name points into the selected product or metal record and is not
    // copied, so it is used within this call.
    struct Entry {
        const char* name;
        float value;
        int status = 0;
    };
    Entry metals[2];
    Entry products[2];
    int m = 0;
    int p = 0;
    if (SlotFlags.metalOne)
        metals[m++] = {MetalOne.record.name, outputs.metalOneRate,
                       PageRateStatus(kind, 0, outputs.metalOneRate)};
    if (SlotFlags.metalTwo && !firstSlotsOnly)
        metals[m++] = {MetalTwo.record.name, outputs.metalTwoRate,
                       PageRateStatus(kind, 1, outputs.metalTwoRate)};
    if (SlotFlags.productOne)
        products[p++] = {ProductOne.record.name, outputs.productOneDose,
                         PageDoseStatus(kind, 0, outputs.productOneDose)};
    if (SlotFlags.productTwo && !firstSlotsOnly)
        products[p++] = {ProductTwo.record.name, outputs.productTwoDose,
                         PageDoseStatus(kind, 1, outputs.productTwoDose)};
    int corrosionAt = 26, corrosionValue = 54, treatmentAt = 23, treatmentName = 26,
        treatmentValue = 51;
    const char* treatmentHeading = "       TREATMENT RECOMMENDATION       ";
    // A single block stands in the middle of the page; when both have rows, corrosion moves to the
    // left half at cell 3 and treatment to the right half at cell 44.
    if (m > 0 && p > 0) {
        corrosionAt = 3;
        corrosionValue = 34;
        treatmentAt = 44;
        treatmentName = 44;
        treatmentValue = 69;
        treatmentHeading = "    TREATMENT RECOMMENDATION       ";
    }
    // The choice sets the caption alone; the rate is printed as it comes, with no conversion here.
    const char* rateUnit =
        UnitSettings.choices[UnitField::CorrosionRate] == 0 ? "(mpy)" : "(mm/yr)";
    char name[21];
    if (m > 0) {
        out.Text(corrosionAt, 37, "       CORROSION RATE PREDICTION      ");
        for (int i = 0; i < m; ++i) {
            // Names are cut to 20 characters, and the unit follows one blank after the name as
            // drawn, so its position varies with the name's length.
            std::snprintf(name, sizeof name, "%.20s", metals[i].name);
            out.Text(corrosionAt, 38 + i, name);
            out.Text(corrosionAt + static_cast<int>(std::strlen(name)) + 1, 38 + i, rateUnit);
            // The check needs the value and the status together, and it comes before formatting so
            // that a missing result shows as N/A and not as a number.
            if (!ModelOutputComputed(metals[i].value, metals[i].status)) // no number
                out.Text(corrosionValue, 38 + i, "    N/A");
            else
                out.Fixed(corrosionValue, 38 + i, "%7.3f", metals[i].value);
        }
    }
    if (p > 0) {
        out.Text(treatmentAt, 37, treatmentHeading);
        for (int i = 0; i < p; ++i) {
            std::snprintf(name, sizeof name, "%.20s", products[i].name);
            out.Text(treatmentName, 38 + i, name);
            out.Text(treatmentName + static_cast<int>(std::strlen(name)) + 1, 38 + i, "(mg/L)");
            // A dosage with a remark (borderline or beyond a limit, a phosphate risk) shows in
            // brackets.
            if (!ModelOutputComputed(products[i].value, products[i].status)) // no number
                out.Text(treatmentValue, 38 + i, "    N/A");
            else if (products[i].status >= 1 && products[i].status <= 3)
                out.Bracketed(treatmentValue, 38 + i, "%7.3f", products[i].value);
            else
                out.Fixed(treatmentValue, 38 + i, "%7.3f", products[i].value);
        }
    }
}

// Refreshes the water, selects its analysis and results, and then draws the page from top to
// bottom. The refresh has to come first, or the view would show results from before the last
// change.
void PaintPage(HWND page, HDC dc) {
    ResultPageState& state = ResultPageStateOf(page);
    RefreshPageWater(state);
    // SelectReportWater works on the water named by the global ReportWater. It is set to this
    // page's kind for the one call and put back at once, so that painting one page does not change
    // the water other pages and commands work with.
    const std::int16_t saved = ReportWater;
    ReportWater = static_cast<std::int16_t>(state.kind);
    const ReportWaterView view = SelectReportWater();
    ReportWater = saved;
    // The analysis record shown gives the head line and the temperature: the target pages show
    // the head their target water was computed with.
    const WaterAnalysis& water = *view.analysis;
    const ResultVector& r = *view.results;

    // The font is selected before its metrics are read, because the cell size comes from them.
    // Without a screen font the context's own font is used and there is nothing to restore at the
    // end.
    HGDIOBJ oldFont = ScreenFont != nullptr ? SelectObject(dc, ScreenFont) : nullptr;
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    Cells out(dc, tm.tmAveCharWidth, tm.tmHeight + tm.tmExternalLeading);
    SetTextColor(dc, RGB(0, 0, 0));

    char text[64];
    out.Text(3, 1, "Sample ID:");
    std::snprintf(text, sizeof text, "%5d", water.sampleNumber);
    out.Text(13, 1, text);
    out.Text(21, 1, "Report Date:");
    FormatDate(water.reportDate, text, sizeof text);
    out.Text(34, 1, text);
    out.Text(47, 1, "Sampled:");
    FormatDate(water.sampleDate, text, sizeof text);
    out.Text(56, 1, text);
    out.Text(67, 1, "at");
    // Both formats give at least four characters, so the cut at index 4 is always inside the text:
    // 930 reads "0930" and 1430 stays "1430".
    std::snprintf(text, sizeof text, water.sampleTime < 1000 ? "%04d" : "%d", water.sampleTime);
    text[4] = '\0';
    out.Text(70, 1, text);

    out.Text(3, 3, "     SATURATION LEVEL as IAP/Ksp      ");
    int line = 4;
    for (const MineralLine& m : kMinerals) {
        out.Text(3, line, m.label);
        // The formula is drawn after the label and before the value, at the column the table
        // gives, so the three parts must not overlap.
        out.Text(m.formulaColumn, line, MineralRowOf(m.mineral).formula);
        out.Fixed(34, line, "%7.2f", r[MineralRowOf(m.mineral).saturationSlot]);
        ++line;
    }
    out.Text(3, 22, "            SIMPLE INDICES            ");
    line = 23;
    for (const LabelRow& row : kIndices) {
        out.Text(3, line, row.label);
        // Asks whether this index applies to the water before printing it; if not, the cell takes
        // the text the deposition page shows in its place.
        if (SlotShown(ResultSite::DepositionPage, r, water.values, row.slot))
            out.Fixed(34, line, "%7.2f", r[row.slot]);
        else
            out.Text(34, line, NoValueText(ResultSite::DepositionPage, row.slot));
        ++line;
    }
    out.Text(3, 29, "         CRITICAL PARAMETERS           ");
    const LabelRow critical[] = {{"D.I.C.: ", 48},
                                 {"Max Pb Solubility(ppb):", 49},
                                 {"Max Cu Solubility(ppm):", 50},
                                 {"Max Zn Solubility(ppm):", 51},
                                 {"MAX PPO_4 Solubility(ppm):", 52},
                                 {"MAX PO_4 Solubility(ppm):", 53}};
    line = 30;
    for (const LabelRow& row : critical) {
        out.Text(3, line, row.label);
        // The lead caption is in ppb while those of the other metals are in ppm, so this one value
        // is multiplied by 1000 and the other rows are shown as they are held.
        out.Value7(34, line,
                   row.slot == ResultSlot::LeadSolubility
                       ? ScaledCellValue(r[ResultSlot::LeadSolubility], 1000.0f)
                       : r[row.slot]);
        ++line;
    }

    out.Text(44, 3, "BOUND IONS");
    out.Text(62, 3, "Total");
    out.Text(73, 3, "Free");
    // The slot of the free amount is not written out: calcium uses 6 and 7, carbonate 8 and 9,
    // phosphate 16 and 17. Each total must therefore stay directly before its free value in the
    // ResultVector.
    const LabelRow bound[] = {{"Calcium:", 6}, {"Carbonate:", 8}, {"Phosphate:", 16}};
    line = 4;
    for (const LabelRow& row : bound) {
        out.Text(44, line, row.label);
        out.Fixed(60, line, "%7.1f", r[row.slot]);
        out.Fixed(70, line, "%7.1f", r[row.slot + 1]);
        ++line;
    }
    out.Text(44, 10, "   FREE ION MOMENTARY EXCESS  ");
    line = 11;
    for (const MineralLine& m : kMinerals) {
        out.Text(44, line, m.excessLabel);
        out.Fixed(70, line, "%7.2f", r[MineralRowOf(m.mineral).excessSlot]);
        ++line;
    }
    out.Text(44, 29, "     OPERATING CONDITIONS              ");
    out.Text(44, 30, "Temperature: ");
    // Read from the analysis values of the selected view, not from the working analysis, so a
    // target page shows the temperature its water was computed with.
    out.RightTo76(30, "%7.1f", water.values[IonSlot::Temperature]);
    out.Text(44, 31, "Time(    ):");
    // The models' time value: the page's water's residence time from its creation on, or what
    // the system data made of it since.
    const char* unit = "";
    // The unit is filled in by the call and drawn on the next line into the four blanks of "Time(
    // ):", which start at cell 49. A time of 90 shows as 1.50 with "mins".
    out.RightTo76(31, "%7.2f", ResidenceTimeInUnit(SystemSpec.ResidenceTime, &unit));
    out.Text(49, 31, unit);

    DrawModelRows(out, PageModelOutputs(state.kind), state.kind,
                  state.kind >= 1 && state.kind <= 3);
    if (oldFont != nullptr)
        SelectObject(dc, oldFont);
}

// At creation the page's water becomes the one the models and the target drivers work with: its
// residence time is the models' time value (and that of their last run, so that the time alone
// starts no rerun), and its stored head heads the working analysis.
void TakePageWater(int kind) {
    // A mix source takes its residence time from the mix store and returns early, so the working
    // analysis keeps the head it had.
    if (kind == ReportWaterKind::MixSource) {
        const int k = MixSourceOnShow();
        SystemSpec.ResidenceTime = MixSourceStore.residence[k][0];
        ModelRunMemory.residenceTime = MixSourceStore.residence[k][0];
        return;
    }
    const StoredWater& stored = StoredWaters[PageWaterSlot(kind)];
    SystemSpec.ResidenceTime = stored.residenceTime;
    // The same value goes into the run memory as well; if the two differed, the models would see a
    // changed time and run again.
    ModelRunMemory.residenceTime = stored.residenceTime;
    WorkingAnalysis.sampleNumber = stored.analysis.sampleNumber;
    WorkingAnalysis.reportDate = stored.analysis.reportDate;
    WorkingAnalysis.sampleDate = stored.analysis.sampleDate;
    WorkingAnalysis.sampleTime = stored.analysis.sampleTime;
}

// Kind 3 also depends on the index kind set at the moment of the call, so its title can become
// outdated while the page is open. The results are string literals and stay valid.
const char* PageTitle(int kind) {
    switch (kind) {
    case 1:
        return "SOURCE WATER DEPOSITION POTENTIAL INDICATORS AT pH TARGET";
    case 2:
        return "SOURCE WATER DEPOSITION POTENTIAL INDICATORS AT D.I.C. TARGET";
    case 3:
        switch (TargetSettings.IndexKind) {
        case 1:
            return "SOURCE WATER DEPOSITION POTENTIAL INDICATORS AT R.S.I. TARGET";
        case 2:
            return "SOURCE WATER DEPOSITION POTENTIAL INDICATORS AT SATURATION TARGET";
        default:
            return "SOURCE WATER DEPOSITION POTENTIAL INDICATORS AT L.S.I. TARGET";
        }
    case 4:
        return "WATER ONE DEPOSITION POTENTIAL INDICATORS";
    case 5:
        return "WATER TWO DEPOSITION POTENTIAL INDICATORS";
    default:
        return "SOURCE WATER DEPOSITION POTENTIAL INDICATORS";
    }
}

} // namespace

// Takes seconds and writes the unit's name through the pointer, which must not be null. The limits
// belong to the smaller unit: 60 stays "secs", 90 gives 1.5 "mins", 3600 gives 60 "mins" and 7200
// gives 2 "hrs.".
float ResidenceTimeInUnit(float t, const char** unit) {
    if (t <= 60.0f) {
        *unit = "secs";
        return t;
    }
    if (t <= 3600.0f) {
        *unit = "mins";
        return t / 60.0f;
    }
    if (t <= 7294400.0f) {
        *unit = "hrs.";
        return t / 3600.0f;
    }
    *unit = "days";
    return t / 86400.0f;
}

// The page's own messages come first, then the handling shared by the result pages, and last the
// system default. The page state is read as early as WM_CREATE, so it has to be in place by then.
LRESULT CALLBACK DisWndProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        const ResultPageState& state = ResultPageStateOf(page);
        // The residence time and head are taken over before the refresh below, because a target
        // calculation works with them.
        TakePageWater(state.kind);
        if (state.kind >= 1 && state.kind <= 3)
            RefreshPageWater(state); // a stale target is computed before the page shows it
        return 0;
    }
    case WM_PAINT: {
        // The index kind may have changed since the page was opened, so the title is brought up to
        // date on each paint, before drawing begins.
        if (ResultPageStateOf(page).kind == 3) // the index target's title names its index kind
            KeepPageTitle(page, PageTitle(3));
        PAINTSTRUCT ps;
        // BeginPaint also validates the update region; without the pair of calls Windows would
        // keep sending WM_PAINT.
        HDC dc = BeginPaint(page, &ps);
        PaintPage(page, dc);
        EndPaint(page, &ps);
        return 0;
    }
    case WM_COMMAND:
        // A command that is not one of the output commands is not lost: it leaves the switch and
        // goes on to the shared handler.
        if (RunPageOutputCommand(page, LOWORD(wParam), PageReport::IndicatorSummary))
            return 0;
        break;
    default:
        break;
    }
    LRESULT result = 0;
    if (ResultPageHandleShared(page, message, wParam, lParam, &result))
        return result;
    return DefWindowProcA(page, message, wParam, lParam);
}

// Opens the page for the current report water, falling back to the source water when ReportWater
// lies outside the range from Source to WaterTwo.
HWND OpenDepositionPage() {
    const int kind =
        ReportWater >= ReportWaterKind::Source && ReportWater <= ReportWaterKind::WaterTwo
            ? ReportWater
            : ReportWaterKind::Source;
    // The page height in lines depends on the water: 48 for the source, 56 for water one and 52
    // for the rest. The width is 80 cells for all of them.
    const int lines = kind == ReportWaterKind::Source     ? 48
                      : kind == ReportWaterKind::WaterOne ? 56
                                                          : 52;
    // Each target has a role of its own, while the other waters share the source role. Asking for
    // water two can therefore turn an open source page over to it instead of opening a second
    // window.
    const int role = kind == ReportWaterKind::AtPhTarget      ? PageRole::PhTargetIndicators
                     : kind == ReportWaterKind::AtDicTarget   ? PageRole::DicTargetIndicators
                     : kind == ReportWaterKind::AtIndexTarget ? PageRole::IndexTargetIndicators
                                                              : PageRole::SourceIndicators;
    TakePageWater(kind); // also for a page reused for another water, before it repaints
    // An open page of the same role is reused with the new kind, title and size, and a window is
    // created just when there is none. In that case WM_CREATE takes the page's water over once
    // more, with the same values.
    if (HWND open = ReuseOpenPage(role, kind, PageTitle(kind), 80, lines))
        return open;
    return CreateResultPage("DisplayMUValues", PageTitle(kind), kind, role, PageHomeId::Indicators,
                            32, 80, lines);
}
