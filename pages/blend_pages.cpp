// The window procedures of the two blend pages on the ResultPage skeleton.
//
// [SECTION] Drawing
// [SECTION] Column copy
// [SECTION] Commands
// [SECTION] Window procedures and registration
#include "pages/blend_pages.h"

#include "engine/analysis.h"
#include "engine/units.h"
#include "input/analysis_clipboard.h"
#include "pages/profile_layout.h"
#include "pages/result_page.h"
#include "printing/blend_report.h"
#include "printing/chemistry_input_page.h"
#include "printing/indicator_summary_page.h"
#include "printing/print_job.h"
#include "printing/profile_reports.h"
#include "printing/report_frame.h"
#include "products/product_selection.h"
#include "resources/page_menus.h"
#include "scenarios/blend.h"
#include "scenarios/mixing_zone_dialog.h"
#include "scenarios/profiles.h"
#include "state/app_state.h"
#include "state/graph_settings.h"
#include "state/graph_window.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/report_water.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "state/working_backup.h"
#include "textreports/report_buffer.h"
#include "textreports/report_commands.h"
#include "ui/formatters.h"
#include "ui/markup_text.h"
#include "ui/screen_fonts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

int (*BlendColumnCopyAnalysis)() = CopyAnalysis;
void (*BlendRangeDialog)(HWND owner) = OpenMixingZoneDialog;

namespace {

constexpr int kPoints = 7;
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWaterOne = RGB(0, 0, 127);
constexpr COLORREF kWaterTwo = RGB(127, 0, 0);

// What a blend page keeps from its last paint: each page its own metrics, hit band and
// alkalinity row top.
struct BlendPageState {
    int cellWidth = 0;  // 0 until the first paint
    int lineHeight = 0; // 0 until the first paint
    int bandTop = 0;
    int bandBottom = 0;
    int alkalinityRowTop = 0;
    int lineStep = 0;
};

std::map<HWND, BlendPageState>& States() {
    static std::map<HWND, BlendPageState> states;
    return states;
}

// [SECTION] Drawing ----------------------------------------------------------------------------

struct Cells {
    HDC dc;
    int w;
    int step; // pixels per line
};

int ValueColumn(int k) {
    return 24 + 8 * k;
}

void Text(const Cells& out, int column, int line, const char* text) {
    DrawMarkupText(out.dc, column * out.w, line * out.step, text,
                   static_cast<int>(std::strlen(text)));
}

void Fixed(const Cells& out, int column, int line, const char* format, float value) {
    char text[64];
    std::snprintf(text, sizeof text, format, static_cast<double>(value));
    text[7] = '\0';
    Text(out, column, line, text);
}

void Value7(const Cells& out, int column, int line, float value) {
    char text[kFormatBufferSize];
    FormatValue7(text, value);
    text[7] = '\0';
    Text(out, column, line, text);
}

void FormatDate(std::int32_t code, char* text, std::size_t size) {
    const long y = code / 10000;
    const long m = (code - 10000 * y) / 100;
    const long d = code - 10000 * y - 100 * m;
    if (UnitSettings.choices[UnitField::SecondDateOrder] == 0)
        std::snprintf(text, size, "%.2ld-%.2ld-%.4ld", m, d, y + 1900);
    else if (UnitSettings.choices[UnitField::DateOrder] == 1)
        std::snprintf(text, size, "%.2ld-%.2ld-%.4ld", d, m, y + 1900);
    else
        std::snprintf(text, size, "%.4ld-%.2ld-%.2ld", y + 1900, m, d);
}

// Lines 1 to 5: the head line, the rule with its two captions, the percentages of water one and
// of water two.
void DrawHead(const Cells& out) {
    const WaterAnalysis& a = WorkingAnalysis;
    char text[32];
    SetTextColor(out.dc, kBlack);
    Text(out, 2, 1, "Sample ID:");
    std::snprintf(text, sizeof text, "%5d", a.sampleNumber);
    Text(out, 13, 1, text);
    Text(out, 26, 1, "Report Date:");
    FormatDate(a.reportDate, text, sizeof text);
    Text(out, 38, 1, text);
    Text(out, 50, 1, "Sampled:");
    FormatDate(a.sampleDate, text, sizeof text);
    Text(out, 58, 1, text);
    Text(out, 69, 1, "at");
    std::snprintf(text, sizeof text, "%04d", a.sampleTime);
    text[4] = '\0';
    Text(out, 72, 1, text);

    const std::string rule(56, '_');
    TextOutA(out.dc, 24 * out.w, 3 * out.step, rule.c_str(), static_cast<int>(rule.size()));
    SetTextColor(out.dc, kWaterOne);
    Text(out, 24 + 4 * kPoints - 14, 3, " % WATER ONE -");
    SetTextColor(out.dc, kWaterTwo);
    Text(out, 24 + 4 * kPoints, 3, "- % WATER TWO ");
    for (int k = 0; k < kPoints; ++k) {
        SetTextColor(out.dc, kWaterOne);
        Fixed(out, ValueColumn(k), 4, "%7.2f", BlendPagePercents[k]);
        SetTextColor(out.dc, kWaterTwo);
        Fixed(out, ValueColumn(k), 5, "%7.2f", 100.0f - BlendPagePercents[k]);
    }
    SetTextColor(out.dc, kBlack);
}

struct ChemistryRow {
    int line;
    const char* label;
    int unitField; // -1: no basis text
    const char* basis[8];
    int slot;
    const char* format;
};

// clang-format off
const ChemistryRow kChemistryRows[] = {
    {6, "Calcium", 0, {"(as Ca)", "(as CaCO_3)", "(^oFr)", "(^oGer)"}, IonSlot::Calcium, "%7.2f"},
    {7, "Magnesium", 1, {"(as Mg)", "(as CaCO_3)", "(^oFr)", "(^oGer)"}, IonSlot::Magnesium, "%7.2f"},
    {8, "Sodium", 2, {"(as Na)", "(as CaCO_3)", "(as NaCl)", "(^oFr)", "(^oGer)"}, IonSlot::Sodium, "%7.2f"},
    {9, "Potassium", 3, {"(as K)", "(as CaCO_3)", "(^oFr)", "(^oGer)"}, IonSlot::Potassium, "%7.2f"},
    {10, "Iron", 4, {"(as Fe)", "(as CaCO_3)", "(as Fe_2O_3)", "(^oFr)", "(^oGer)"}, IonSlot::Iron, "%7.2f"},
    {11, "Manganese", UnitField::Manganese, {"(as Mn)", "(as MnO)", "(as CaCO_3)", "(^oFr)", "(^oGer)", "(as epm)"}, IonSlot::Manganese, "%7.1f"},
    {12, "Ammonia", 5, {"(as NH_3)", "(as CaCO_3)", "(as N)", "(^oFr)", "(^oGer)"}, IonSlot::Ammonia, "%7.2f"},
    {13, "Aluminum", 6, {"(as Al)", "(as CaCO_3)", "(as Al_2O_3)", "(^oFr)", "(^oGer)"}, IonSlot::Aluminium, "%7.2f"},
    {14, "Zinc", UnitField::Zinc, {"(as Zn)", "(as ZnO)", "(as CaCO_3)", "(^oFr)", "(^oGer)"}, IonSlot::Zinc, "%7.1f"},
    {15, "Boron", 7, {"(as B)", "(as CaCO_3)", "(as B_2O_5)", "(^oFr)", "(^oGer)"}, IonSlot::Boron, "%7.2f"},
    {18, "Chloride", 9, {"(as Cl)", "(as CaCO_3)", "(as NaCl)", "(^oFr)", "(^oGer)"}, IonSlot::Chloride, "%7.1f"},
    {19, "Sulfate", 10, {"(as SO_4)", "(as CaCO_3)", "(^oFr)", "(^oGer)"}, IonSlot::Sulfate, "%7.1f"},
    {23, "Oxalic acid", 23, {"(as C_2O_4)", "(as CaCO_3)", "(as epm)", "(moles/L)"}, IonSlot::Oxalate, "%7.1f"},
    {24, "Silica", 14, {"(as SiO_2)", "(as CaCO_3)", "(as Si)", "(^oFr)", "(^oGer)"}, IonSlot::Silica, "%7.1f"},
    {25, "Phosphate", 15, {"(as PO_4)", "(as CaCO_3)", "(as P_2O_5)", "(^oFr)", "(^oGer)"}, IonSlot::Orthophosphate, "%7.1f"},
    {26, "Pyrophosphate", 25, {"(as PO_4)", "(as CaCO_3)", "(as P2O5)", "(as P)", "(^oFr)", "(^oGer)", "(as epm)"}, IonSlot::Pyrophosphate, "%7.1f"},
    {27, "H_2S ", 13, {"(as H_2S)", "(as CaCO_3)", "(as S)", "(^oFr)", "(^oGer)"}, IonSlot::HydrogenSulfide, "%7.1f"},
    {28, "Fluoride", 16, {"(as F)", "(as CaCO_3)", "(^oFr)", "(^oGer)"}, IonSlot::Fluoride, "%7.2f"},
    {29, "Nitrate", 17, {"(as NO_3)", "(as CaCO_3)", "(^oFr)", "(^oGer)"}, IonSlot::Nitrate, "%7.2f"},
    {32, "pH", -1, {}, IonSlot::Ph, "%7.2f"},
    {33, "Temperature", 18, {"(^oF)", "(^oC)", "(^oK)"}, IonSlot::Temperature, "%7.2f"},
};
// clang-format on

std::string RowLabel(const ChemistryRow& row) {
    std::string label = row.label;
    if (row.unitField >= 0) {
        const int choice = UnitSettings.choices[row.unitField];
        if (choice >= 0 && choice < 8 && row.basis[choice] != nullptr)
            label += row.basis[choice];
    }
    return label;
}

const char* BlendAcidName(int choice) {
    static const char* const kNames[] = {"Sulfuric Acid", "Hydrochloric Acid", "Carbon Dioxide",
                                         "Nitric Acid"};
    return choice >= 0 && choice < 4 ? kNames[choice] : "None Selected";
}

const char* BlendAlkaliName(int choice) {
    static const char* const kNames[] = {"Lime",         "Soda Ash",       "Sodium Bicarbonate",
                                         "Caustic Soda", "Caustic Potash", "Limestone"};
    return choice >= 0 && choice < 6 ? kNames[choice] : "None Selected";
}

void DrawAlkalinityRows(const Cells& out, int line) {
    const ProfileTableRecord& t = BlendProfile;
    const bool species = AlkalinityDisplayMode == 1 || AlkalinityDisplayMode == 2;
    Text(out, 4, line, species ? "Dissolved CO_2  " : "Acidity        ");
    Text(out, 4, line + 1, species ? "Bicarbonate    " : "\"M\" Alkalinity");
    Text(out, 4, line + 2, species ? "Carbonate     " : "\"P\" Alkalinity");
    for (int k = 0; k < kPoints; ++k) {
        const float values[3] = {
            species ? t.carbonicAcid[k] : t.acidity[k],
            species ? t.waters[k][IonSlot::MAlkalinity] : t.results[k][ResultSlot::MAlkalinity],
            species ? t.waters[k][IonSlot::PAlkalinity] : t.results[k][ResultSlot::PAlkalinity]};
        for (int r = 0; r < 3; ++r) {
            Text(out, ValueColumn(k), line + r, "       ");
            Fixed(out, ValueColumn(k), line + r, "%7.1f", values[r]);
        }
    }
}

void ModelCell(const Cells& out, int column, int line, float value, int status) {
    if (status == 0) {
        Fixed(out, column, line, "%7.2f", value);
        return;
    }
    char five[kFormatBufferSize];
    FormatValue5(five, value);
    const std::string text = std::string("[") + five + "]";
    SetTextColor(out.dc, status == 2 ? RGB(42, 0, 0) : RGB(42, 0, 42));
    if (status != 1 && status != 2 && status != 3)
        SetTextColor(out.dc, kBlack);
    Text(out, column, line, text.c_str());
    SetTextColor(out.dc, kBlack);
}

void ModelRow(const Cells& out, int line, const char* name, const float* values,
              const std::int16_t* statuses) {
    char label[21];
    std::snprintf(label, sizeof label, "%.20s", name);
    Text(out, 4, line, label);
    for (int k = 0; k < kPoints; ++k)
        ModelCell(out, ValueColumn(k), line, values[k], statuses[k]);
}

int FirstModelKind(const ProductSlot& slot) {
    return slot.record.components[0].modelKind;
}

// The treatment rows from `line`; returns the line after the last one drawn.
int DrawTreatmentRows(const Cells& out, int line) {
    const ProfileTableRecord& t = BlendProfile;
    const bool p1 = SlotFlags.productOne != 0;
    const bool p2 = SlotFlags.productTwo != 0;
    const bool m1 = SlotFlags.metalOne != 0;
    const bool m2 = SlotFlags.metalTwo != 0;
    const int k1 = FirstModelKind(ProductOne);
    const int k2 = FirstModelKind(ProductTwo);
    if (p1) {
        Text(out, 2, line++, ProfileModelHeading(k1));
        ModelRow(out, line, ProductOne.record.name, t.productOneDose, t.productOneStatus);
    }
    if (p2) {
        if (p1) {
            ++line;
            if ((k2 == 2 && k1 != 2) || (k1 == 2 && k2 != 2))
                Text(out, 2, line++, ProfileModelHeading(k2));
        }
        ModelRow(out, line, ProductTwo.record.name, t.productTwoDose, t.productTwoStatus);
    }
    if (p1 || p2)
        ++line;
    if (m1) {
        ++line;
        Text(out, 2, line++, ProfileModelHeading(FirstModelKind(MetalOne)));
        ModelRow(out, line, MetalOne.record.name, t.metalOneRate, t.metalOneStatus);
    }
    if (m2) {
        ++line;
        if (!m1)
            Text(out, 2, line++, ProfileModelHeading(FirstModelKind(MetalTwo)));
        ModelRow(out, line, MetalTwo.record.name, t.metalTwoRate, t.metalTwoStatus);
    }
    return line + 1;
}

// The chemistry page from line 5 on. Returns the line at which drawing ended.
int DrawChemistry(const Cells& out, BlendPageState& s) {
    const ProfileTableRecord& t = BlendProfile;
    Text(out, 2, 5, "CATIONS");
    s.bandTop = 6 * out.step;
    for (const ChemistryRow& row : kChemistryRows) {
        const std::string label = RowLabel(row);
        Text(out, 4, row.line, label.c_str());
        for (int k = 0; k < kPoints; ++k)
            Fixed(out, ValueColumn(k), row.line, row.format, t.waters[k][row.slot]);
    }
    Text(out, 2, 17, "ANIONS");
    s.alkalinityRowTop = 20 * out.step;
    DrawAlkalinityRows(out, 20);
    Text(out, 2, 31, "PARAMETERS");
    Text(out, 4, 34, "Calculated T.D.S.");
    for (int k = 0; k < kPoints; ++k)
        Fixed(out, ValueColumn(k), 34, "%7.2f", t.results[k][ResultSlot::TotalDissolvedSolids]);

    int line = 36;
    const int mode = BlendSettings.PhControlMode;
    if (mode == 1 || mode == 3) {
        Text(out, 4, line, BlendAcidName(UnitSettings.acidChoice));
        for (int k = 0; k < kPoints; ++k)
            Fixed(out, ValueColumn(k), line, "%7.2f", t.acidFeed[k]);
        ++line;
    }
    if (mode == 2 || mode == 3) {
        Text(out, 4, line, BlendAlkaliName(UnitSettings.alkaliChoice));
        for (int k = 0; k < kPoints; ++k)
            Fixed(out, ValueColumn(k), line, "%7.2f", t.alkaliFeed[k]);
        ++line;
    }
    return DrawTreatmentRows(out, line);
}

struct MineralRow {
    const char* label;
    int saturationSlot;
    int excessSlot;
};

const MineralRow kMinerals[] = {
    {"Calcite (CaCO_3)", 0, 21},      {"Aragonite (CaCO_3)", 1, 22},
    {"Calcium oxalate", 62, 63},      {"Anhydrite (CaSO_4)", 4, 23},
    {"Gypsum (CaSO_4*2H_2O)", 5, 24}, {"Tricalcium phosphate", 3, 25},
    {"Hydroxylapatite", 39, 44},      {"Ca polyphosphate", 58, 59},
    {"Zinc phosphate", 54, 55},       {"Zinc pyrophosphate", 64, 65},
    {"Fluorite (CaF_2)", 20, 26},     {"Silica (SiO_2)", 2, 19},
    {"Brucite (Mg(OH)_2)", 12, 46},   {"Magnesium silicate", 40, 45},
    {"Ferric hydroxide", 36, 41},     {"Siderite (FeCO_3)", 37, 42},
    {"Strengite (FePO4)", 38, 43},
};

struct IndicatorRow {
    int line;
    const char* label;
    int slot;
    const char* format; // null: FormatValue7
    bool naRule;
    float scale;
};

const IndicatorRow kIndicatorRows[] = {
    {25, "Langelier Saturation", 10, "%7.1f", true, 1.0f},
    {26, "Ryznar Stability", 11, "%7.1f", true, 1.0f},
    {27, "Puckorius(Practical)", 31, "%7.1f", true, 1.0f},
    {28, "Larson-Skold", 18, "%7.1f", true, 1.0f},
    {29, "CCPP", 47, "%7.1f", true, 1.0f},
    {32, "D.I.C. (mg C/L)", 48, nullptr, true, 1.0f},
    {33, "Cu Solubility(ppm)", 50, nullptr, false, 1.0f},
    {34, "Pb Solubility(ppb)", 49, nullptr, false, 1000.0f},
    {35, "Zn Solubility(ppm)", 51, "%7.1f", false, 1.0f},
    {36, "PPO4 Solubility(ppm)", 52, "%7.1f", false, 1.0f},
    {37, "PO4 Solubility(ppm)", 53, "%7.1f", false, 1.0f},
    {40, "Total Calcium", 6, "%7.1f", false, 1.0f},
    {41, "Free Calcium", 7, "%7.1f", false, 1.0f},
    {42, "Total Carbonate", 8, "%7.1f", false, 1.0f},
    {43, "Free Carbonate", 9, "%7.1f", false, 1.0f},
    {44, "Total Phosphate", 16, "%7.1f", false, 1.0f},
    {45, "Free Phosphate", 17, "%7.1f", false, 1.0f},
};

void DrawIndicators(const Cells& out, BlendPageState& s) {
    const ProfileTableRecord& t = BlendProfile;
    Text(out, 2, 5, "SATURATION LEVEL");
    s.bandTop = 6 * out.step;
    int line = 6;
    for (const MineralRow& row : kMinerals) {
        Text(out, 4, line, row.label);
        Text(out, 4, line + 42, row.label);
        for (int k = 0; k < kPoints; ++k) {
            Fixed(out, ValueColumn(k), line, "%7.2f", t.results[k][row.saturationSlot]);
            Fixed(out, ValueColumn(k), line + 42, "%7.2f", t.results[k][row.excessSlot]);
        }
        ++line;
    }
    Text(out, 2, 24, "SIMPLE INDICES");
    Text(out, 2, 31, "CRITICAL PARAMETERS");
    Text(out, 2, 39, "TOTAL VERSUS FREE IONS");
    const std::string excess = "FREE ION MOMENTARY EXCESS (ppm)" + std::string(42, ' ');
    Text(out, 2, 47, excess.c_str());
    for (const IndicatorRow& row : kIndicatorRows) {
        Text(out, 4, row.line, row.label);
        for (int k = 0; k < kPoints; ++k) {
            const ResultVector& r = t.results[k];
            if (row.naRule && !(r[27] > 1e-6f || r[29] > 1e-6f))
                Text(out, ValueColumn(k), row.line, "    N/A");
            else if (row.format == nullptr)
                Value7(out, ValueColumn(k), row.line, row.scale * r[row.slot]);
            else
                Fixed(out, ValueColumn(k), row.line, row.format, r[row.slot]);
        }
    }
    s.bandBottom = 64 * out.step;
}

// Chemistry page lines: character height + height / 12 + both leadings; indicator page lines:
// character height + external leading.
int LineStep(const TEXTMETRICA& tm, bool chemistry) {
    if (chemistry)
        return tm.tmHeight + tm.tmHeight / 12 + tm.tmInternalLeading + tm.tmExternalLeading;
    return tm.tmHeight + tm.tmExternalLeading;
}

void Paint(HWND page, bool chemistry) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(page, &ps);
    HGDIOBJ old = ScreenFont != nullptr ? SelectObject(dc, ScreenFont) : nullptr;
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    BlendPageState& s = States()[page];
    s.cellWidth = tm.tmAveCharWidth;
    s.lineHeight = tm.tmHeight + tm.tmExternalLeading;
    s.lineStep = LineStep(tm, chemistry);
    const Cells out{dc, s.cellWidth, s.lineStep};
    DrawHead(out);
    if (chemistry)
        s.bandBottom = DrawChemistry(out, s) * out.step;
    else
        DrawIndicators(out, s);
    if (old != nullptr)
        SelectObject(dc, old);
    EndPaint(page, &ps);
}

// [SECTION] Column copy ------------------------------------------------------------------------

// Point k answers from column 25 + 8k up to column 32 + 8k, inside the band of table rows.
int HitColumn(const BlendPageState& s, int x, int y) {
    if (s.cellWidth == 0 || s.lineHeight == 0)
        return -1;
    if (y < s.bandTop || y > s.bandBottom)
        return -1;
    for (int k = 0; k < kPoints; ++k)
        if (x >= (25 + 8 * k) * s.cellWidth && x < (25 + 8 * (k + 1)) * s.cellWidth)
            return k;
    return -1;
}

void ColumnCopy(HWND page, LPARAM lParam) {
    const int k = HitColumn(States()[page], LOWORD(lParam), HIWORD(lParam));
    if (k < 0)
        return;
    SaveWorkingAnalysis();
    std::memcpy(WorkingAnalysis.values, BlendProfile.waters[k], sizeof(float) * IonSlot::Count);
    EngineResults = BlendProfile.results[k];
    char percent[kFormatBufferSize];
    FormatValueTrimmed(BlendPagePercents[k], 5, percent);
    const std::string description = std::string("Analysis at ") + percent + " %";
    char* line = WorkingSampleTexts.line[4];
    std::memset(line, 0, sizeof WorkingSampleTexts.line[4]);
    std::memcpy(line, description.data(), std::min<std::size_t>(description.size(), 21));
    const bool copied = BlendColumnCopyAnalysis != nullptr && BlendColumnCopyAnalysis() == 0;
    RestoreWorkingAnalysis();
    if (copied)
        MessageBoxA(page, (std::string("Analysis at ") + percent + "% Copied").c_str(),
                    "Analysis copied to the Windows clipboard", MB_OK | MB_ICONINFORMATION);
}

// [SECTION] Commands ---------------------------------------------------------------------------

bool IsOpen(HWND window) {
    return window != nullptr && IsWindow(window);
}

void Repaint(HWND window, BOOL erase, bool update) {
    if (!IsOpen(window))
        return;
    InvalidateRect(window, nullptr, erase);
    if (update)
        UpdateWindow(window);
}

HWND RoleWindow(int role) {
    const OpenPageEntry& e = OpenPageRegistry[role];
    return e.open ? e.window : nullptr;
}

void RepaintBlendPages() {
    Repaint(RoleWindow(PageRole::BlendIndicators), FALSE, true);
    Repaint(RoleWindow(PageRole::BlendChemistry), FALSE, true);
}

void RedrawAlkalinity(HWND page, std::int16_t mode) {
    AlkalinityDisplayMode = mode;
    const BlendPageState& s = States()[page];
    if (s.lineStep == 0)
        return;
    HDC dc = GetDC(page);
    HGDIOBJ old = ScreenFont != nullptr ? SelectObject(dc, ScreenFont) : nullptr;
    SetTextColor(dc, kBlack);
    const Cells out{dc, s.cellWidth, s.lineStep};
    DrawAlkalinityRows(out, s.alkalinityRowTop / s.lineStep);
    if (old != nullptr)
        SelectObject(dc, old);
    ReleaseDC(page, dc);
}

// A cancelled job ends the batch: true when the user aborted.
bool Cancelled(HWND page) {
    if (PrintJobState.abort != 1)
        return false;
    EnableWindow(page, TRUE);
    Repaint(page, FALSE, false);
    PrintJobState.abort = 0;
    PrintJobMode = 0;
    return true;
}

void PrintThisPage(HWND page) {
    PrintJobMode = 1;
    RenderTarget = 1;
    EnableWindow(page, FALSE);
    PrintBlendProfile();
    RenderTarget = 0;
    EnableWindow(page, TRUE);
    Repaint(page, FALSE, false);
    PrintJobState.abort = 0;
    PrintJobMode = 0;
}

// PRINT ALL: water one's and water two's chemistry and indicator pages, then the blend report and
// the blend's chemistry table, as one job while the blend is current; a cancelled report ends the
// batch.
void PrintAll(HWND page) {
    PrintJobMode = ComputedFlags.blendTable == 1 ? 0 : 1;
    EnableWindow(page, FALSE);
    const std::int16_t reportWater = ReportWater;
    for (int w : {WaterSlot::WaterOne, WaterSlot::WaterTwo}) {
        const std::int16_t water = w == WaterSlot::WaterOne ? 4 : 5;
        const StoredWater& stored = StoredWaters[w];
        ReportWater = water;
        PrintChemistryPage(static_cast<std::int16_t>(w), &stored.results, &stored.analysis,
                           &stored.texts);
        if (Cancelled(page)) {
            ReportWater = reportWater;
            return;
        }
        ReportWater = water;
        PrintIndicatorSummary();
        if (Cancelled(page)) {
            ReportWater = reportWater;
            return;
        }
    }
    ReportWater = reportWater;
    if (ComputedFlags.blendTable == 1) {
        OperatingRangeFlag = 0;
        PrintBlendReport();
        if (Cancelled(page))
            return;
        PrintJobMode = 2;
        PrintBlendProfile();
    }
    RenderTarget = 0;
    EnableWindow(page, TRUE);
    Repaint(page, FALSE, false);
    PrintJobState.abort = 0;
    PrintJobMode = 0;
}

void CopyPage(HWND page, int type) {
    ReportBuffer.richText = 0;
    CopyReport(page, type);
}

void ChangeRange(HWND page) {
    if (BlendRangeDialog != nullptr)
        BlendRangeDialog(page);
    ComputedFlags.blendTable = 0;
    CalcBlend(page);
    SetFocus(page);
    Repaint(page, FALSE, false);
    Repaint(MainWindow, FALSE, false);
}

enum class Choice { ProductOne, ProductTwo, MetalOne, MetalTwo, AnyProduct, AnyMetal };

bool Choose(HWND page, Choice c) {
    switch (c) {
    case Choice::ProductOne:
        ProductOneTarget = 1;
        ProductOneChanged = ChooseProduct(page);
        ProductOneTarget = 0;
        return ProductOneChanged != 0;
    case Choice::ProductTwo:
        ProductTwoTarget = 1;
        ProductTwoChanged = ChooseProduct(page);
        ProductTwoTarget = 0;
        return ProductTwoChanged != 0;
    case Choice::MetalOne:
        MetalOneTarget = 1;
        ChooseMetal(page);
        MetalOneTarget = 0;
        return MetalOneChanged != 0;
    case Choice::MetalTwo:
        MetalTwoTarget = 1;
        MetalTwoChanged = ChooseMetal(page);
        MetalTwoTarget = 0;
        return MetalTwoChanged != 0;
    case Choice::AnyProduct:
        ChooseProduct(page);
        return ProductSelected == 1;
    default:
        ChooseMetal(page);
        return MetalSelected == 1;
    }
}

void NoModelRule(Choice c) {
    const bool product = c == Choice::AnyProduct;
    if (product ? (DosageActive != 0 || GraphSlots[0] != 89)
                : (RateActive != 0 || GraphSlots[0] != 94))
        return;
    MessageBoxA(nullptr,
                product ? "I'm sorry - No Product is selected.  No dosage profile can be displayed."
                        : "I'm sorry - No Metallurgy is selected.  No Corrosion Rate profile can "
                          "be displayed.",
                "WARNING", MB_OK | MB_ICONINFORMATION);
    GraphSlots[0] = 0;
    GraphChoice.Lead = 0;
    GraphChoice.Count = 1;
    GraphChoice.Kinds[0] = 0;
}

// A product or metallurgy choice: the current profiles and blend are computed for it.
void RunChoice(HWND page, Choice c) {
    const bool made = Choose(page, c);
    Repaint(MainWindow, TRUE, false);
    SetFocus(page);
    if (made) {
        Repaint(page, FALSE, false);
        if (ComputedFlags.tempProfile == 1) {
            CalcTempProfile(page);
            Repaint(RoleWindow(PageRole::TempIndicators), FALSE, true);
            Repaint(RoleWindow(PageRole::TempChemistry), FALSE, true);
        }
        if (ComputedFlags.phProfile == 1) {
            CalcPhProfile(page);
            Repaint(RoleWindow(PageRole::PhIndicators), FALSE, true);
            Repaint(RoleWindow(PageRole::PhChemistry), FALSE, true);
        }
        if (c == Choice::AnyProduct)
            PhProductChanged = TempProductChanged = 0;
        if (ComputedFlags.blendTable == 1) {
            CalcBlend(page);
            RepaintBlendPages();
        }
    }
    if (c == Choice::AnyProduct || c == Choice::AnyMetal)
        NoModelRule(c);
    Repaint(page, FALSE, true);
    Repaint(MainWindow, TRUE, true);
}

bool ChoiceOfCommand(int id, Choice* c) {
    switch (id) {
    case 481:
    case 284:
        *c = Choice::ProductOne;
        return true;
    case 482:
    case 285:
        *c = Choice::ProductTwo;
        return true;
    case 483:
        *c = Choice::MetalOne;
        return true;
    case 484:
        *c = Choice::MetalTwo;
        return true;
    case 441:
        *c = Choice::AnyProduct;
        return true;
    case 442:
        *c = Choice::AnyMetal;
        return true;
    default:
        return false;
    }
}

void HandleCommand(HWND page, bool chemistry, int id) {
    switch (id) {
    case PageCommand::CmdPrint:
        if (chemistry) {
            PrintThisPage(page);
        } else {
            EnableWindow(page, FALSE);
            PrintJobMode = 1;
            PrintBlendReport();
            PrintJobMode = 0;
            RenderTarget = 0;
            EnableWindow(page, TRUE);
            Repaint(page, FALSE, false);
            PrintJobState.abort = 0;
        }
        return;
    case PageCommand::CmdPrintAll:
        PrintAll(page);
        return;
    case PageCommand::CmdCopy:
        CopyPage(page, chemistry ? ReportType::BlendChemistry : ReportType::BlendIndicators);
        return;
    case PageCommand::CmdCopyAll:
        CopyPage(page, ReportType::BlendResults);
        return;
    case PageCommand::CmdAlkAsPM:
    case PageCommand::CmdAlkAsHco3Co3:
        if (chemistry)
            RedrawAlkalinity(page, id == PageCommand::CmdAlkAsPM ? 0 : 1);
        return;
    case 460:
        ChangeRange(page);
        return;
    default:
        break;
    }
    Choice c;
    if (ChoiceOfCommand(id, &c))
        RunChoice(page, c);
}

// [SECTION] Window procedures and registration ---------------------------------------------------

LRESULT BlendPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam, bool chemistry) {
    switch (message) {
    case WM_PAINT:
        Paint(page, chemistry);
        return 0;
    case WM_RBUTTONDOWN:
        ColumnCopy(page, lParam);
        return 0;
    case WM_MOVE:
        if (!chemistry) {
            InvalidateRect(page, nullptr, FALSE);
            return 0;
        }
        break;
    case WM_DESTROY:
        States().erase(page);
        break;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        if (id == PageCommand::CmdClose || id == PageCommand::CmdCloseAllPages)
            break;
        HandleCommand(page, chemistry, id);
        return 0;
    }
    case WM_LBUTTONDBLCLK:
        return DefWindowProcA(page, message, wParam, lParam);
    default:
        break;
    }
    LRESULT result = 0;
    if (ResultPageHandleShared(page, message, wParam, lParam, &result))
        return result;
    return DefWindowProcA(page, message, wParam, lParam);
}

HWND OpenPage(bool chemistry) {
    const int role = chemistry ? PageRole::BlendChemistry : PageRole::BlendIndicators;
    if (HWND open = RoleWindow(role); IsOpen(open)) {
        Repaint(open, FALSE, true);
        return open;
    }
    return CreateResultPage(
        chemistry ? "DisplayCycledWater" : "DisplayCycledValues",
        chemistry ? "MIXED WATER CHEMISTRY" : "MIXED WATER DEPOSITION POTENTIAL INDICATORS", 0,
        role, chemistry ? PageHomeId::Chemistry : PageHomeId::Indicators, chemistry ? 40 : 54, 82,
        74, chemistry ? SW_SHOWNOACTIVATE : SW_SHOWNORMAL);
}

} // namespace

LRESULT CALLBACK CycledWaterWndProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return BlendPageProc(page, message, wParam, lParam, true);
}

LRESULT CALLBACK CycledValuesWndProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return BlendPageProc(page, message, wParam, lParam, false);
}

HWND OpenBlendChemistryPage() {
    return OpenPage(true);
}

HWND OpenBlendIndicatorPage() {
    return OpenPage(false);
}

int RegisterBlendPageClasses(HINSTANCE instance) {
    struct Row {
        UINT nameId;
        WNDPROC proc;
    };
    const Row rows[] = {{177, CycledWaterWndProc}, {174, CycledValuesWndProc}};
    for (const Row& row : rows) {
        char name[40] = "";
        if (LoadStringA(instance, row.nameId, name, sizeof name) == 0)
            return 0;
        WNDCLASSA wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = row.proc;
        wc.hInstance = instance;
        wc.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = name;
        wc.lpszMenuName = MAKEINTRESOURCEA(kMenuProfileChemistry);
        if (RegisterClassA(&wc) == 0)
            return 0;
    }
    return 1;
}
