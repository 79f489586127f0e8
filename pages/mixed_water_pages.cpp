// The two pages of the mixed water: its chemistry and its deposition potential indicators, read
// from MixResult. Painting writes nothing shared; a mix whose dosage models have not run since
// the product changed is computed again by CalcMultiMix before the page shows it.
//
// [SECTION] Chemistry page
// [SECTION] Indicators page
// [SECTION] Window procedures, opening and registration
#include "pages/mix_pages.h"

#include "engine/analysis.h"
#include "engine/dosage_model.h"
#include "engine/minerals.h"
#include "engine/results.h"
#include "engine/start_values.h"
#include "engine/units.h"
#include "input/mix_input.h"
#include "pages/column_pages.h"
#include "pages/page_classes.h"
#include "pages/mix_page_commands.h"
#include "pages/result_page.h"
#include "products/product_selection.h"
#include "resources/page_menus.h"
#include "scenarios/multi_mix.h"
#include "state/app_state.h"
#include "state/mix_records.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/selection_records.h"
#include "state/working_backup.h"
#include "ui/formatters.h"
#include "ui/index_rules.h"
#include "ui/markup_text.h"
#include "ui/screen_fonts.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace {

// The device context with the size of one character cell in pixels. The helpers below take columns
// and lines and hand the three members on, in this order, to the shared cell functions, so the
// order of the members matters.
struct Cells {
    HDC dc;
    int w;
    int h;
};

void Text(const Cells& out, int column, int line, const char* text) {
    CellText({out.dc, out.w, out.h}, column, line, text);
}

// Writes a value into a field of seven characters. The terminator at index 7 cuts anything longer,
// so a wide value cannot run into the next column; a shorter text still ends at its own
// terminator.
void Value7(const Cells& out, int column, int line, float value) {
    char text[kFormatBufferSize];
    FormatValue7(text, value);
    text[7] = '\0';
    Text(out, column, line, text);
}

void Fixed(const Cells& out, int column, int line, const char* format, float value) {
    CellFixed({out.dc, out.w, out.h}, column, line, format, value);
}

// The head line of the mixed water, at y: its sample number, dates and time.
void DrawHead(HDC dc, int w, int y) {
    const WaterAnalysis& mix = MixResult.water;
    char text[32];
    struct Item {
        int column;
        std::string text;
    };
    std::snprintf(text, sizeof text, "%5d", mix.sampleNumber);
    // The one buffer serves all four texts, so each is copied into a string before the next call
    // overwrites it. The time comes last and is copied when the items are built.
    const std::string number = text;
    FormatColumnPageDate(mix.reportDate, text, sizeof text);
    const std::string report = text;
    FormatColumnPageDate(mix.sampleDate, text, sizeof text);
    const std::string sampled = text;
    FormatSampleTime(mix.sampleTime, text);
    const Item items[] = {{3, "Sample ID:"}, {14, number},  {26, "Report Date:"}, {38, report},
                          {50, "Sampled:"},  {58, sampled}, {69, "at"},           {72, text}};
    // The items are placed by pixel: only the column is multiplied here, and y must already be in
    // pixels.
    for (const Item& item : items)
        DrawMarkupText(dc, item.column * w, y, item.text.c_str(),
                       static_cast<int>(item.text.size()));
}

// Set while a paint computes the mix again: a message box of the mix lets other pages paint.
bool Recomputing = false;

const StartValues kStartValues(RecordGroup::Program, Recomputing);

} // namespace

// Called at the start of a paint. It computes only when a mix result exists, a product is selected
// and the models are not current. It also stays out while the working backup is held, because it
// needs that backup for itself. When it returns early, the paint draws MixResult as it stands.
void RefreshStaleMix() {
    if (Recomputing || MixResultPresent == 0 || AnyProductSelected == 0 ||
        MixModelMemory.modelsCurrent != 0 || WorkingBackupHeld())
        return;
    // Set before the calculation: a paint that arrives while a message box is up comes back to
    // this function, finds the flag and goes straight on to drawing instead of starting a second
    // calculation.
    Recomputing = true;
    // The mix leaves its water in the working analysis: the entered water is given back.
    SaveWorkingAnalysis();
    CalcMultiMix(MainWindow);
    // The entered analysis is back in place before the flag is cleared, so the next refresh cannot
    // start while the mix's water still stands in the working analysis.
    RestoreWorkingAnalysis();
    Recomputing = false;
}

namespace {

// [SECTION] Chemistry page ---------------------------------------------------------------------

struct MixedRow {
    int line;
    // The value stands 24 columns to the right of the label: labels at 4 have values at 28, labels
    // at 44 have values at 68.
    int labelColumn;
    int slot;          // IonSlot; -1: no value ("    N/A")
    // A null label needs a slot that MixChemistryRowOf finds, since the painter has no other text
    // to fall back on. Rows with slot -1 therefore carry their own label.
    const char* label; // null: the label of the mix source page's row of the slot
};

// Lithium, bromine, pressure and density are not part of an analysis.
const MixedRow kMixedRows[] = {
    {5, 4, IonSlot::Calcium, nullptr},
    {6, 4, IonSlot::Magnesium, nullptr},
    {7, 4, IonSlot::Sodium, nullptr},
    {8, 4, IonSlot::Potassium, nullptr},
    {9, 4, -1, "Lithium(as Li)"},
    {10, 4, IonSlot::Iron, nullptr},
    {11, 4, IonSlot::Ammonia, nullptr},
    {12, 4, IonSlot::Aluminium, nullptr},
    {13, 4, IonSlot::Boron, nullptr},
    {14, 4, IonSlot::Manganese, nullptr},
    {15, 4, IonSlot::Zinc, nullptr},
    {5, 44, IonSlot::Chloride, nullptr},
    {6, 44, IonSlot::Sulfate, nullptr},
    {7, 44, -1, "Bromine(as Br)"},
    {11, 44, IonSlot::Silica, nullptr},
    {12, 44, IonSlot::Orthophosphate, nullptr},
    {13, 44, IonSlot::HydrogenSulfide, nullptr},
    {14, 44, IonSlot::Fluoride, nullptr},
    {15, 44, IonSlot::Nitrate, nullptr},
    {22, 4, IonSlot::Ph, nullptr},
    {23, 4, IonSlot::Temperature, nullptr},
    {24, 4, -1, "Pressure(atm)"},
    {25, 4, -1, "Density(g/mL)"},
};

// The row, 0 to 2, counts only in forms 2 and 3, where each line names its own species; in the
// other forms the three lines share one suffix. Form 2 with row 1 gives "(as HCO_3)", form 5 gives
// "(epm)" for every row, and a form outside 1 to 7 adds nothing.
const char* AlkalinitySuffix(int form, int row) {
    static const char* const kSpecies[] = {"(as CO2)", "(as HCO_3)", "(as CO_3)"};
    switch (form) {
    case 1:
        return "(as CaCO_3)";
    case 2:
    case 3:
        return kSpecies[row];
    case 4:
        return "(ml N/30)";
    case 5:
        return "(epm)";
    case 6:
        return "(^oFr)";
    case 7:
        return "(^oGer)";
    default:
        return "";
    }
}

void DrawAlkalinity(const Cells& out, const float* water) {
    const int form = UnitSettings.alkalinityForm;
    const bool species = form == 2 || form == 3;
    const char* names[3] = {species ? "Dissolved CO2" : "Acidity",
                            species ? "Bicarbonate" : "\"M\" Alkalinity",
                            species ? "Carbonate" : "\"P\" Alkalinity"};
    // The form changes the captions only. The same three slots are read in every form and nothing
    // is converted here, so the mix must already hold its values in the form named by the label.
    const int slots[3] = {IonSlot::DissolvedCarbonicAcid, IonSlot::MAlkalinity,
                          IonSlot::PAlkalinity};
    for (int r = 0; r < 3; ++r) {
        const std::string label = std::string(names[r]) + AlkalinitySuffix(form, r);
        Text(out, 44, 8 + r, label.c_str());
        Value7(out, 68, 8 + r, water[slots[r]]);
    }
}

void PaintChemistry(HDC dc, const TEXTMETRICA& tm) {
    const Cells out{dc, static_cast<int>(tm.tmAveCharWidth),
                    static_cast<int>(tm.tmHeight + tm.tmExternalLeading)};
    // The head line takes its height from ColumnPageLineStep, while the rows below are placed at
    // multiples of out.h. The indicators page uses out.h for both.
    DrawHead(dc, out.w, ColumnPageLineStep(tm, true));
    const float* water = MixResult.water.values;
    Text(out, 2, 4, "CATIONS");
    Text(out, 42, 4, "ANIONS");
    Text(out, 2, 21, "PARAMETERS");
    Text(out, 44, 21, "COMMENTS");
    for (const MixedRow& row : kMixedRows) {
        // The table's own label wins; the shared row is looked up only when there is none, which
        // keeps the wording the same as on the source page.
        const ChemistryRow* shared = row.label == nullptr ? MixChemistryRowOf(row.slot) : nullptr;
        const std::string label = shared != nullptr ? ChemistryRowLabel(*shared, 24) : row.label;
        Text(out, row.labelColumn, row.line, label.c_str());
        if (row.slot < 0)
            Text(out, row.labelColumn + 24, row.line, "    N/A");
        else
            Value7(out, row.labelColumn + 24, row.line, water[row.slot]);
    }
    DrawAlkalinity(out, water);
    Text(out, 4, 26, "Calculated T.D.S.");
    Value7(out, 28, 26, MixResult.results[ResultSlot::TotalDissolvedSolids]);
    Text(out, 4, 27, "Molar Conductivity");
    Value7(out, 28, 27, MixResult.results[ResultSlot::Conductivity]);
    // At most 21 characters and the terminator are written, which fits the 23 bytes and keeps a
    // long comment from running on across the page. An empty comment draws nothing.
    char comment[23];
    std::snprintf(comment, sizeof comment, "%.21s", MixResult.texts.line[4]);
    if (comment[0] != '\0')
        Text(out, 44, 22, comment);
}

// [SECTION] Indicators page --------------------------------------------------------------------

// The saturation lines: caption, the column of the formula after it.
struct MineralLine {
    Mineral mineral;
    const char* name;
    // Set for each mineral by hand, so that the formula stands between the caption, which starts
    // at column 3, and the value at column 34.
    int formulaColumn;
};

const MineralLine kSaturation[] = {
    {Mineral::Calcite, "Calcite:", 28},
    {Mineral::Aragonite, "Aragonite:", 28},
    {Mineral::Anhydrite, "Anhydrite:", 28},
    {Mineral::Gypsum, "Gypsum:", 23},
    {Mineral::TricalciumPhosphate, "Calcium phosphate:", 24},
    {Mineral::Hydroxyapatite, "Hydroxyapatite:", 20},
    {Mineral::Fluorite, "Fluorite:", 29},
    {Mineral::Silica, "Silica:", 29},
    {Mineral::Brucite, "Brucite:", 26},
    {Mineral::MagnesiumSilicate, "Magnesium silicate:", 27},
    {Mineral::FerricHydroxide, "Ferric hydroxide:", 26},
    {Mineral::Siderite, "Siderite:", 28},
    {Mineral::Strengite, "Strengite:", 23},
};

// Used for two tables. For an index the slot is the value itself; for a bound ion it is the total,
// with the free amount in the slot after it. Only the bound ion loop tests for -1, so kIndices
// must name real slots.
struct Named {
    const char* name;
    int slot; // -1: no slot holds it
};

const Named kIndices[] = {
    {"Langelier: ", 10}, {"Ryznar: ", 11}, {"Puckorius: ", 31}, {"Larson-Skold: ", 18}};

// The momentary excess lines; barite and celestite have no result and read N/A.
struct ExcessLine {
    const char* name;
    std::optional<Mineral> mineral;
};

const ExcessLine kExcess[] = {
    {"Calcite:", Mineral::Calcite},
    {"Aragonite:", Mineral::Aragonite},
    {"Anhydrite:", Mineral::Anhydrite},
    {"Gypsum:", Mineral::Gypsum},
    {"Barite:", std::nullopt},
    {"Celestite:", std::nullopt},
    {"Calcium phosphate:", Mineral::TricalciumPhosphate},
    {"Hydroxyapatite:", Mineral::Hydroxyapatite},
    {"Fluorite: ", Mineral::Fluorite},
    {"Silica: ", Mineral::Silica},
    {"Brucite:", Mineral::Brucite},
    {"Magnesium silicate:", Mineral::MagnesiumSilicate},
    {"Ferric hydroxide:", Mineral::FerricHydroxide},
    {"Siderite:", Mineral::Siderite},
    {"Strengite:", Mineral::Strengite},
};

// A time in seconds in the unit its size calls for.
float TimeInUnit(float t, const char** unit) {
    // A limit belongs to the smaller unit: 60 seconds stay "60 secs", 90 become 1.5 mins, 3600 are
    // still 60 mins and 7200 become 2 hrs.
    if (t <= 60.0f) {
        *unit = "secs";
        return t;
    }
    if (t <= 3600.0f) {
        *unit = "mins";
        return t / 60.0f;
    }
    if (t <= 7294400.0f) {
        *unit = "hrs";
        return t / 3600.0f;
    }
    *unit = "days";
    return t / 86400.0f;
}

// The text ends at column `end` (it is drawn from end less its length).
void FixedEndingAt(const Cells& out, int end, int line, const char* format, float value) {
    char text[64];
    std::snprintf(text, sizeof text, format, static_cast<double>(value));
    // The last character stands in column end - 1. With end 57, "   25.0" has seven characters and
    // starts at column 50; a longer number grows to the left and keeps its right edge.
    Text(out, end - static_cast<int>(std::strlen(text)), line, text);
}

// Classes above 2 have no heading. The caller then leaves the heading line empty but still draws
// the name and the dose below it.
const char* ModelHeading(int modelClass) {
    if (modelClass < 2)
        return "       TREATMENT RECOMMENDATION       ";
    if (modelClass == 2)
        return "       CORROSION RATE PREDICTION      ";
    return nullptr;
}

// A product's heading (when it has one), its name with the unit of its model and its dose.
void DrawProduct(const Cells& out, int headingLine, const ProductSlot& slot,
                 const MixModelOutput& output) {
    const int modelClass = ModelClassOf(slot.record);
    if (const char* heading = ModelHeading(modelClass))
        Text(out, 3, headingLine, heading);
    // The precision of 20 leaves room for the terminator, so a longer product name is cut, not
    // written past the buffer.
    char name[21];
    std::snprintf(name, sizeof name, "%.20s", slot.record.name);
    Text(out, 3, headingLine + 1, name);
    const int length = static_cast<int>(std::strlen(name));
    // The name starts at column 3, so length + 4 leaves one blank before the unit. A name of 17
    // characters or more gets no unit, which would otherwise come too near the dose at column 34.
    if (length < 17) {
        const char* unit = modelClass < 2                                        ? "mg/l"
                           : UnitSettings.choices[UnitField::CorrosionRate] == 0 ? "mpy"
                                                                                 : "mm/yr";
        Text(out, length + 4, headingLine + 1, unit);
    }
    if (!ModelOutputComputed(output.value, output.status)) { // the model gave no number
        Text(out, 34, headingLine + 1, "    N/A");
        return;
    }
    char dose[64];
    std::snprintf(dose, sizeof dose, "%7.3f", static_cast<double>(output.value));
    // Large doses lose decimals by cutting, not by rounding: 1234.5678 prints as "1234.568" and is
    // cut to "1234.56". The field stays seven characters wide.
    dose[7] = '\0';
    // Status 0 prints the plain dose. Status 1 to 3 puts it in brackets, which moves the digits
    // one column to the right. With any other status that passed the test above, the dose is left
    // out.
    if (output.status == 0) {
        Text(out, 34, headingLine + 1, dose);
    } else if (output.status >= 1 && output.status <= 3) {
        const std::string bracketed = std::string("[") + dose + "]";
        Text(out, 34, headingLine + 1, bracketed.c_str());
    }
}

void DrawLowerBlock(const Cells& out) {
    constexpr int S = 29;
    const bool p1 = SlotFlags.productOne != 0;
    const bool p2 = SlotFlags.productTwo != 0;
    const bool dosage = p1 || p2;
    if (p1)
        DrawProduct(out, S, ProductOne, MixResult.outputs[0]);
    if (p2)
        DrawProduct(out, S + 2, ProductTwo, MixResult.outputs[1]);
    const float temperature = MixResult.water.values[IonSlot::Temperature];
    const char* unit = "";
    // The call also sets the unit, which is drawn later into the four blanks of "Time(    ):". The
    // bracket opens at the fifth character, hence column 49 for a caption at 44 and column 27 for
    // one at 22.
    const float time = TimeInUnit(MixedWaterResidenceTime(), &unit);
    if (dosage) {
        Text(out, 44, S, "     OPERATING CONDITIONS     ");
        Text(out, 44, S + 1, "Temperature: ");
        Text(out, 44, S + 2, "Time(    ):");
        // Seven characters from column 67 end just before column 74, the end given to the time
        // below, so the two numbers line up on the right.
        Fixed(out, 67, S + 1, "%7.1f", temperature);
        FixedEndingAt(out, 74, S + 2, "%7.2f", time);
        Text(out, 49, S + 2, unit);
    } else {
        // Only the first 30 characters are drawn: eight blanks, the 20 of the title and two
        // blanks, in columns 22 to 51.
        Text(out, 22, S, std::string("        OPERATING CONDITIONS       ").substr(0, 30).c_str());
        Text(out, 22, S + 1, "Temperature: ");
        Text(out, 22, S + 2, "Time(    ):");
        FixedEndingAt(out, 57, S + 1, "%7.1f", temperature);
        FixedEndingAt(out, 57, S + 2, "%7.2f", time);
        Text(out, 27, S + 2, unit);
    }
}

void PaintIndicators(HDC dc, const TEXTMETRICA& tm) {
    const Cells out{dc, static_cast<int>(tm.tmAveCharWidth),
                    static_cast<int>(tm.tmHeight + tm.tmExternalLeading)};
    DrawHead(dc, out.w, out.h);
    const ResultVector& r = MixResult.results;
    const float* water = MixResult.water.values;
    Text(out, 3, 3, "     SATURATION LEVEL as IAP/Ksp      ");
    int line = 4;
    for (const MineralLine& m : kSaturation) {
        Text(out, 3, line, m.name);
        Text(out, m.formulaColumn, line, MineralRowOf(m.mineral).formula);
        Fixed(out, 34, line, "%7.2f", r[MineralRowOf(m.mineral).saturationSlot]);
        ++line;
    }
    Text(out, 3, 18, "            SIMPLE INDICES            ");
    line = 19;
    for (const Named& index : kIndices) {
        Text(out, 3, line, index.name);
        // The same slot, site and water decide whether an index has a meaning here. If not, the
        // text from NoValueText replaces the number, so a leftover figure is not shown as a
        // result.
        if (SlotShown(ResultSite::MixedWaterPage, r, water, index.slot))
            Fixed(out, 34, line, "%7.2f", r[index.slot]);
        else
            Text(out, 34, line, NoValueText(ResultSite::MixedWaterPage, index.slot));
        ++line;
    }
    Text(out, 44, 3, "BOUND IONS");
    Text(out, 59, 3, "Total");
    Text(out, 70, 3, "Free");
    const Named bound[] = {
        {"Calcium:", 6}, {"Carbonate:", 8}, {"Phosphate:", 16}, {"Sulfate:", -1}};
    const int boundLines[] = {4, 6, 7, 8};
    for (int i = 0; i < 4; ++i) {
        Text(out, 44, boundLines[i], bound[i].name);
        // Tested before the slot is used as an index, because -1 would read in front of the
        // vector.
        if (bound[i].slot < 0) {
            Text(out, 57, boundLines[i], "    N/A");
            Text(out, 67, boundLines[i], "    N/A");
        } else {
            Fixed(out, 57, boundLines[i], "%7.1f", r[bound[i].slot]);
            // The free amount follows its total: calcium reads slots 6 and 7, carbonate 8 and 9,
            // phosphate 16 and 17.
            Fixed(out, 67, boundLines[i], "%7.1f", r[bound[i].slot + 1]);
        }
    }
    Text(out, 44, 11, "FREE ION MOMENTARY EXCESS (mg/L) ");
    line = 12;
    for (const ExcessLine& e : kExcess) {
        Text(out, 44, line, e.name);
        // An empty optional must not be dereferenced, so barite and celestite are dealt with
        // before the mineral's row is looked up.
        if (!e.mineral)
            Text(out, 67, line, "    N/A");
        else
            Fixed(out, 67, line, "%7.2f", r[MineralRowOf(*e.mineral).excessSlot]);
        ++line;
    }
    DrawLowerBlock(out);
}

// [SECTION] Window procedures, opening and registration
// --------------------------------------------

void Paint(HWND page, bool chemistry) {
    // Done before BeginPaint, so a message box of the mix does not come up in the middle of a
    // paint, and the drawing below reads the new MixResult.
    RefreshStaleMix();
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(page, &ps);
    HGDIOBJ old = ScreenFont != nullptr ? SelectObject(dc, ScreenFont) : nullptr;
    TEXTMETRICA tm{};
    // Measured after the font is selected, since every column and line is a multiple of these
    // sizes. Without a ScreenFont the context's default font is measured and used.
    GetTextMetricsA(dc, &tm);
    SetTextColor(dc, RGB(0, 0, 0));
    if (chemistry)
        PaintChemistry(dc, tm);
    else
        PaintIndicators(dc, tm);
    // The old font goes back before EndPaint gives up the context, so that ScreenFont is not left
    // selected in it.
    if (old != nullptr)
        SelectObject(dc, old);
    EndPaint(page, &ps);
}

// Both mixed water pages share this procedure and differ only in what they paint and in the kind
// passed with a command. Messages not handled here go first to the shared result page handler and,
// if it declines them, to Windows.
LRESULT MixedPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam, bool chemistry) {
    switch (message) {
    case WM_PAINT:
        Paint(page, chemistry);
        return 0;
    case WM_MOVE:
        // A move repaints the whole page without erasing the background first.
        InvalidateRect(page, nullptr, FALSE);
        return 0;
    case WM_COMMAND:
        RunMixPageCommand(page, LOWORD(wParam),
                          chemistry ? MixPageKind::MixedChemistry : MixPageKind::MixedIndicators);
        return 0;
    default:
        break;
    }
    LRESULT result = 0;
    if (ResultPageHandleShared(page, message, wParam, lParam, &result))
        return result;
    return DefWindowProcA(page, message, wParam, lParam);
}

// Keeps one window for each role. The registry entry is checked with IsWindow as well, because a
// stored handle can outlive its window; only when no live window is found is a new page created.
HWND OpenMixedPage(bool chemistry) {
    const int role = chemistry ? PageRole::MixedChemistry : PageRole::MixedIndicators;
    const OpenPageEntry& entry = OpenPageRegistry[role];
    if (entry.open && entry.window != nullptr && IsWindow(entry.window)) {
        ShowWindow(entry.window, SW_SHOWNORMAL);
        InvalidateRect(entry.window, nullptr, TRUE);
        // Paints at once instead of waiting for the message loop, so a stale mix may be computed
        // again, message boxes included, before this function returns.
        UpdateWindow(entry.window);
        return entry.window;
    }
    return CreateResultPage(
        chemistry ? "DisplayMixedWaterOut" : "DisplayMixedValuesOut",
        chemistry ? "MIXED WATER CHEMISTRY" : "MIXED WATER DEPOSITION POTENTIAL INDICATORS", 0,
        role, chemistry ? PageHomeId::MixedChemistry : PageHomeId::MixedIndicators, 32, 80, 46);
}

HWND RoleWindow(int role) {
    const OpenPageEntry& e = OpenPageRegistry[role];
    return e.open && e.window != nullptr && IsWindow(e.window) ? e.window : nullptr;
}

} // namespace

// Opens nothing: it returns the window of the page if that is open, and null otherwise.
// OpenMixedPage is the one that creates.
HWND OpenMixedWaterPage(bool chemistry) {
    return RoleWindow(chemistry ? PageRole::MixedChemistry : PageRole::MixedIndicators);
}

LRESULT CALLBACK MixedWaterOutWndProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return MixedPageProc(page, message, wParam, lParam, true);
}

LRESULT CALLBACK MixedValuesOutWndProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return MixedPageProc(page, message, wParam, lParam, false);
}

HWND OpenMixedIndicatorPage() {
    return OpenMixedPage(false);
}

HWND OpenMixedChemistryPage() {
    return OpenMixedPage(true);
}

// Registers the classes of the two source pages as well as the two mixed water pages. It must run
// before any of them is opened, since a window can be created only from a registered class. The
// result of RegisterPageClasses is passed on to the caller.
int RegisterMixPageClasses(HINSTANCE instance) {
    const PageClassRow rows[] = {{187, MixedWaterWndProc, kMenuOneWaterPage},
                                 {188, MixedValuesWndProc, kMenuOneWaterPage},
                                 {189, MixedWaterOutWndProc, kMenuOneWaterPage},
                                 {190, MixedValuesOutWndProc, kMenuOneWaterPage}};
    return RegisterPageClasses(instance, rows);
}
