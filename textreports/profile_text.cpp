// The profile sections of the text reports.
//
// [SECTION] Cells and section frame
// [SECTION] Chemistry profile
// [SECTION] Indicator profile
#include "textreports/profile_text.h"

#include "engine/analysis.h"
#include "engine/dosage_model.h"
#include "engine/minerals.h"
#include "engine/scenario_inputs.h"
#include "engine/start_values.h"
#include "engine/units.h"
#include "state/display_config.h"
#include "state/mix_records.h"
#include "state/output_flags.h"
#include "state/page_registry.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/report_headers.h"
#include "state/scenario_records.h"
#include "state/water_steps.h"
#include "textreports/report_buffer.h"
#include "ui/cell_text.h"
#include "ui/formatters.h"
#include "ui/index_rules.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>

namespace {

// [SECTION] Cells and section frame ------------------------------------------------------------

constexpr int kPoints = 7;

// Kind 3: the multi-mix sources of one section, a column per source. The section's sources are
// copied into a profile table of their own, so that the rows read them as they read a profile's
// points.
constexpr int kSourcesKind = 3;
// These three objects are the state that the source sections share. LoadSourceSection sets them
// together, and the axis, header, cell and row code then reads them, so nothing may change them
// while a section is being written. SectionPoints also governs the ordinary profiles.
ProfileTableRecord SourceTable{};
int SourceFirst = 0;         // the store index of the section's first source
int SectionPoints = kPoints; // the columns of the section being written

const StartValues kStartValues(RecordGroup::Program, SourceTable, SourceFirst, SectionPoints);

// The cell ends just before `end`: blanks up to end - its length, none when the line is there.
void Cell(int end, const std::string& text) {
    // A seven-character text with end 30 starts at column 23 and fills columns 23 to 29. Ends lie
    // 8 apart, so cells of seven characters keep one blank between them.
    WriteAtColumn(end - static_cast<int>(text.size()), text.c_str());
}

void NewLines(int n) {
    for (int i = 0; i < n; ++i)
        ReportNewLine();
}

// Counts from the current column, not from the line start: writing an empty text n columns further
// on leaves only the padding behind.
void Blanks(int n) {
    WriteAtColumn(ReportBuffer.column + n, "");
}

// The text brings its own leading blank, so callers append it straight to a word. The literals are
// split after \xB0 because a hex escape takes in every hex digit that follows, and F and C are hex
// digits. A choice outside 0 to 2 gives an empty text.
const char* TemperatureUnitText() {
    switch (UnitSettings.choices[UnitField::Temperature]) {
    case 0:
        return " (\xB0"
               "F)";
    case 1:
        return " (\xB0"
               "C)";
    case 2:
        return " (\xB0"
               "K)";
    default:
        return "";
    }
}

// Every kind other than 0, 1 and kSourcesKind ends at the blend table, so the public writers check
// the kind first. The result refers to the live table; for the sources its contents change with
// each LoadSourceSection.
const ProfileTableRecord& TableOfKind(int kind) {
    if (kind == kSourcesKind)
        return SourceTable;
    return kind == 0 ? TempProfile : kind == 1 ? PhProfile : BlendProfile;
}

// The axis value of point k: its temperature, its pH, its share of water one, or the source's
// weight percent.
float AxisValue(int kind, int k) {
    if (kind == 2)
        return BlendPointPercents[k];
    // The weights are read from the store and not from the section's table, so SourceFirst must
    // match the loaded section: with SourceFirst 7, column 2 reads the weight of store index 9.
    if (kind == kSourcesKind)
        return MixSourceStore.weightPercent[SourceFirst + k];
    return TableOfKind(kind).waters[k][kind == 0 ? IonSlot::Temperature : IonSlot::Ph];
}

// The identification of the section's sources, one line each: its number, its first sample text,
// its sample date and its sample number, between two rules.
void WriteSourcesHeader() {
    WriteRule(80);
    NewLines(2);
    const int margin = ReportBuffer.leftMargin;
    const int order = UnitSettings.choices[UnitField::DateOrder];
    // The caption follows the temperature unit: choice 0 gives "Sample #:", any other choice
    // "Sample ID:".
    const char* number =
        UnitSettings.choices[UnitField::Temperature] == 0 ? "Sample #:" : "Sample ID:";
    // One buffer serves the source name, the date and the sample number in turn, so each text must
    // be written out before the next is formatted into it.
    char text[48];
    for (int k = 0; k < SectionPoints; ++k) {
        const int source = SourceFirst + k;
        const WaterAnalysis& a = MixSourceStore.waters[source];
        // Store indices count from 0 and printed numbers from 1. The longest name, "Source 12",
        // has nine characters and so ends before the sample text at margin + 10.
        std::snprintf(text, sizeof text, "Source %d", source + 1);
        WriteAtColumn(margin, text);
        // One byte longer than the stored text and filled with zeros, so the copy is terminated
        // even when the stored text fills its whole field.
        char line[sizeof MixSourceStore.texts[source].line[0] + 1] = {};
        std::memcpy(line, MixSourceStore.texts[source].line[0], sizeof line - 1);
        WriteUserTextAtColumn(margin + 10, line);
        WriteAtColumn(margin + 32, "Sampled:");
        FormatSampleDate(a.sampleDate, order, text, sizeof text);
        WriteAtColumn(margin + 41, text);
        WriteAtColumn(margin + 53, number);
        std::snprintf(text, sizeof text, "%d", static_cast<int>(a.sampleNumber));
        WriteAtColumn(margin + 64, text);
        ReportNewLine();
    }
    WriteRule(80);
}

// The opening of a profile section: rule, line ends, report title, the centred title, the
// identification block (both waters' for the blend, the sources' for the mix sources) and two line
// ends.
void OpenSection(const char* title, int lineEndsAfterRule, int kind) {
    // The width is set before the first rule, and the centring below counts on the same 80
    // columns.
    ReportBuffer.textWidth = 80;
    ReportBuffer.columns = 80;
    WriteRule(80);
    NewLines(lineEndsAfterRule);
    if (ReportHeaders.TitleFlag)
        WriteReportTitle();
    const int length = static_cast<int>(std::strlen(title));
    // Integer division rounds an odd remainder down: the 25 characters of "WATER CHEMISTRY VERSUS
    // pH" get (80 - 25) / 2 = 27 blanks, and the left margin comes on top.
    Blanks((80 - length) / 2 + ReportBuffer.leftMargin);
    ReportPutText(title);
    ReportNewLine();
    if (kind == 2)
        WriteBlendHeader();
    else if (kind == kSourcesKind)
        WriteSourcesHeader();
    else
        WriteReportHeader();
    NewLines(2);
}

// Counterpart of OpenSection. The page ends here, so whatever is written next starts on a fresh
// one.
void CloseSection() {
    WriteRule(80);
    if (ReportHeaders.HeaderLinesFlag)
        WriteHeaderLines();
    ReportNewPage();
}

// The axis bar: 24 blanks, a run, the label, a run.
void AxisBar(int kind, int firstRun, int secondRunTemperature, int secondRunPh) {
    // The run lengths passed in matter only to kinds 0 and 1: temperature uses just its second
    // run, pH the first run and its own second one. The blend and the sources work out their bars
    // without them. With a unit text of five characters the temperature bar is 19 + 11 + 5 + 19 =
    // 54 wide in the chemistry section, the same as pH with 27 + 2 + 25; the indicator section
    // passes one more for each, giving 55.
    const int margin = ReportBuffer.leftMargin;
    Blanks(margin + 24);
    std::string bar;
    if (kind == 0)
        bar = std::string(19, '_') + "Temperature" + TemperatureUnitText() +
              std::string(static_cast<std::size_t>(secondRunTemperature), '_');
    else if (kind == 1)
        bar = std::string(static_cast<std::size_t>(firstRun), '_') + "pH" +
              std::string(static_cast<std::size_t>(secondRunPh), '_');
    else if (kind == 2)
        bar = std::string(20, '_') + " % WATER ONE  " + std::string(21, '_');
    else {
        // Over the section's columns, " WEIGHT % " in their middle.
        const int width = 8 * SectionPoints - 1;
        // Seven columns give a width of 55, so 22 underscores, the ten-character label and 23
        // more. One column gives a width of 7, less than the label; both runs then come out
        // negative and std::max holds them at 0, because a negative count cast to size_t would ask
        // for a huge string.
        const int first = (width - 10) / 2;
        bar = std::string(static_cast<std::size_t>(std::max(first, 0)), '_') + " WEIGHT % " +
              std::string(static_cast<std::size_t>(std::max(width - 10 - first, 0)), '_');
    }
    WriteAtColumn(ReportBuffer.column, bar.c_str());
    ReportNewLine();
}

// [SECTION] Chemistry profile ------------------------------------------------------------------

const char* const kFr = " (\xB0"
                        "Fr)";
const char* const kGer = " (\xB0"
                         "Ger)";

// One ion row of the chemistry section. The unit choice stored under unitField indexes qualifiers,
// whose unused places are null; entry is the row's index in ChemistryPrintFlags and does not
// follow the row order; slot is its place in a water's values.
struct IonRow {
    const char* label;
    int unitField;
    const char* qualifiers[7];
    int entry;
    int slot;
    int blankLinesAfter;
};

// clang-format off
const IonRow kCations[] = {
    {"Calcium", UnitField::Calcium, {" (as Ca)", " (as CaCO3)", kFr, kGer}, 0, IonSlot::Calcium, 0},
    {"Magnesium", UnitField::Magnesium, {" (as Mg)", " (as CaCO3)", kFr, kGer}, 1, IonSlot::Magnesium, 0},
    {"Sodium", UnitField::Sodium, {" (as Na)", " (as CaCO3)", " (as NaCl)", kFr, kGer}, 2, IonSlot::Sodium, 0},
    {"Potassium", UnitField::Potassium, {" (as K)", " (as CaCO3)", kFr, kGer}, 3, IonSlot::Potassium, 0},
    {"Iron", UnitField::Iron, {" (as Fe)", " (as CaCO3)", " (as Fe2O3)", kFr, kGer}, 6, IonSlot::Iron, 0},
    {"Manganese", UnitField::Manganese, {" (as Mn)", " (as MnO)", " (as CaCO3)", kFr, kGer, " (epm)"}, 31, IonSlot::Manganese, 0},
    {"Ammonia", UnitField::Ammonia, {" (as NH3)", " (as CaCO3)", " (as N)", kFr, kGer}, 4, IonSlot::Ammonia, 0},
    {"Aluminum", UnitField::Aluminium, {" (as Al)", " (as CaCO3)", " (as Al2O3)", kFr, kGer}, 5, IonSlot::Aluminium, 0},
    {"Zinc", UnitField::Zinc, {" (as Zn)", " (as ZnO)", " (as CaCO3)", kFr, kGer, " (epm)"}, 29, IonSlot::Zinc, 0},
    {"Boron", UnitField::Boron, {" (as B)", " (as CaCO3)", " (as B2O5)", kFr, kGer}, 7, IonSlot::Boron, 2},
};
// The anions are split into two tables because the acidity and alkalinity rows, which are not
// plain ion values, are written between them.
const IonRow kAnionsBefore[] = {
    {"Chloride", UnitField::Chloride, {" (as Cl)", " (as CaCO3)", " (as NaCl)", kFr, kGer}, 8, IonSlot::Chloride, 0},
    {"Sulfate", UnitField::Sulfate, {" (as SO4)", " (as CaCO3)", kFr, kGer}, 9, IonSlot::Sulfate, 0},
};
// Most texts here have no leading blank and follow the name directly, as in "Silica(as SiO2)",
// while kFr and kGer bring one. The short pyrophosphate forms keep the label clear of the first
// cell: "Pyrophosphate(CaCO3)" fills columns 2 to 21, and a seven-character cell starts at 23.
const IonRow kAnionsAfter[] = {
    {"Oxalate", UnitField::OxalateUnit, {"(as C2O4)", "(as CaCO3)", "(epm)"}, 27, IonSlot::Oxalate, 0},
    {"Silica", UnitField::Silica, {"(as SiO2)", "(as CaCO3)", "(as Si)", kFr, kGer}, 13, IonSlot::Silica, 0},
    {"Phosphate", UnitField::Orthophosphate, {"(as PO4)", "(as CaCO3)", "(as P2O5)", "(as P)", kFr, kGer}, 15, IonSlot::Orthophosphate, 0},
    {"Pyrophosphate", UnitField::Pyrophosphate, {"(PO4)", "(CaCO3)", "(P2O5)", "(as P)", "(\xB0" "Fr)", "(\xB0" "Ger)", "(epm)"}, 30, IonSlot::Pyrophosphate, 0},
    {"H2S", UnitField::Sulfide, {"(as H2S)", "(as CaCO3)", "(as S)", kFr, kGer}, 14, IonSlot::HydrogenSulfide, 0},
    {"Fluoride", UnitField::Fluoride, {"(as F)", "(as CaCO3)", kFr, kGer}, 17, IonSlot::Fluoride, 0},
    {"Nitrate", UnitField::Nitrate, {"(as NO3)", "(as CaCO3)", kFr, kGer}, 16, IonSlot::Nitrate, 2},
};
// clang-format on

bool Left(int entry) {
    // Only a value above 0 leaves a row out. The indicator section's Written differs: there any
    // nonzero value hides the row.
    return DisplayConfig.ChemistryPrintFlags[entry] > 0;
}

// A view over one section's data that owns nothing: the ion values come through waters and the
// computed ones through t, so both must outlive it and describe the same points.
struct ChemistrySection {
    int kind;
    const float* waters;
    const ProfileTableRecord& t;

    // The waters lie end to end in one float array, IonSlot::Count values each, so point 2 starts
    // at 2 * IonSlot::Count.
    const float* Water(int k) const { return waters + k * IonSlot::Count; }

    // The callback gets the column number, 0 to SectionPoints - 1, and returns the finished text;
    // an empty text leaves that cell blank. With seven columns the cells end at 30, 38 and so on
    // up to 78.
    template <class CellText>
    void Row(int labelColumn, const std::string& label, CellText cell, int blankLines = 0) const {
        WriteAtColumn(labelColumn, label.c_str());
        for (int k = 0; k < SectionPoints; ++k)
            Cell(30 + 8 * k, cell(k));
        ReportNewLine();
        NewLines(blankLines);
    }
    void Heading(const char* text) const {
        WriteAtColumn(0, text);
        ReportNewLine();
    }
    void Ions(const IonRow* rows, std::size_t n) const {
        for (std::size_t r = 0; r < n; ++r) {
            const IonRow& row = rows[r];
            // A row left out also drops the blank lines that its table entry asks for after it.
            if (Left(row.entry))
                continue;
            std::string label = row.label;
            const int choice = UnitSettings.choices[row.unitField];
            // Guards the lookup against a stored choice outside the array and against a row with
            // fewer texts. Calcium with choice 1 reads "Calcium (as CaCO3)"; with choice 5 the
            // place is null and the plain name remains.
            if (choice >= 0 && choice < 7 && row.qualifiers[choice] != nullptr)
                label += row.qualifiers[choice];
            // The value goes to the cell as the array holds it; the unit choice changes only the
            // label here.
            Row(
                2, label, [&](int k) { return Value7(Water(k)[row.slot]); }, row.blankLinesAfter);
        }
    }
};

// Dose and rate cells show only for a profile computed with the working product or metallurgy.
bool TreatmentCellsShown(int kind, bool rate) {
    // rate picks the metallurgy in place of the product throughout this function. With nothing
    // selected the cells stay empty whatever the kind.
    if (!(rate ? AnyMetalSelected : AnyProductSelected))
        return false;
    if (kind >= 2)
        return true;
    // Temperature and pH profiles remember the name they were computed with. If another product
    // has been chosen since, the names differ and the old doses are not shown under the new name.
    // Only the mark and the name are compared, so an edited record that keeps its name still
    // matches.
    const ProfileMemoryRecord& m = kind == 0 ? TempProfileMemory : PhProfileMemory;
    const char* kept = rate ? m.metalName : m.productName;
    const char* name = rate ? WorkingMetal.record.name : WorkingProduct.record.name;
    const std::int16_t mark = rate ? m.rateMark : m.doseMark;
    return mark != 0 && std::strncmp(name, kept, sizeof WorkingProduct.record.name) == 0;
}

const char* RateHeading() {
    return UnitSettings.choices[UnitField::CorrosionRate] == 0 ? "CORROSION RATE (mpy)"
                                                               : "CORROSION RATE (mm/yr)";
}

// A name that fills its whole field may have no terminator; strnlen stops at the end of the field.
std::string RecordName(const ProductRecord& record) {
    return std::string(record.name, strnlen(record.name, sizeof record.name));
}

} // namespace

namespace {

void ChemistryProfileSection(int kind, const float* waters) {
    // Only the ion rows, the pH and temperature rows and the species forms of the alkalinities
    // read waters. The axis values, results, feeds and doses come from the table of this kind, so
    // a caller must pass waters that match that table's points.
    const ChemistrySection s{kind, waters, TableOfKind(kind)};
    const ProfileTableRecord& t = s.t;
    OpenSection(kind == 0              ? "WATER CHEMISTRY VERSUS TEMPERATURE"
                : kind == 1            ? "WATER CHEMISTRY VERSUS pH"
                : kind == kSourcesKind ? "CHEMISTRY OF WATER SOURCES MIXED"
                                       : "MIXED WATER CHEMISTRY AT VARIOUS RATIOS",
                1, kind);
    AxisBar(kind, 27, 19, 25);
    // The axis values share the line of the CATIONS heading, directly under the bar.
    s.Row(0, "CATIONS", [&](int k) { return Fixed7("%7.2f", AxisValue(kind, k)); });
    s.Ions(kCations, std::size(kCations));
    s.Heading("ANIONS");
    s.Ions(kAnionsBefore, std::size(kAnionsBefore));
    // Modes 1 and 2 print the three carbonate rows as dissolved species, any other mode as acidity
    // and alkalinities. Label and value switch on the same test and must stay paired.
    const bool species = AlkalinityDisplayMode == 1 || AlkalinityDisplayMode == 2;
    if (!Left(10))
        s.Row(2, species ? "Dissolved CO2" : "Acidity", [&](int k) {
            // The blend and the sources have an acidity column of their own in the table; for
            // temperature and pH the figure is taken from chargeSumAlkalinity.
            const float acidity = kind >= 2 ? t.acidity[k] : t.chargeSumAlkalinity[k];
            return Fixed7("%7.1f", species ? t.carbonicAcid[k] : acidity);
        });
    if (!Left(11))
        s.Row(2, species ? "Bicarbonate" : "\"M\" Alkalinity", [&](int k) {
            // The two slots share a name but not a source: the bicarbonate figure is read from the
            // water's values, the "M" alkalinity from the computed results. The carbonate row
            // below is split in the same way.
            return Fixed7("%7.1f", species ? s.Water(k)[IonSlot::MAlkalinity]
                                           : t.results[k][ResultSlot::MAlkalinity]);
        });
    if (!Left(12))
        s.Row(2, species ? "Carbonate" : "\"P\" Alkalinity", [&](int k) {
            return Fixed7("%7.1f", species ? s.Water(k)[IonSlot::PAlkalinity]
                                           : t.results[k][ResultSlot::PAlkalinity]);
        });
    s.Ions(kAnionsAfter, std::size(kAnionsAfter));
    s.Heading("PARAMETERS");
    s.Row(2, "pH", [&](int k) { return Value7(s.Water(k)[IonSlot::Ph]); });
    s.Row(2, std::string("Temperature") + TemperatureUnitText(),
          [&](int k) { return Value7(s.Water(k)[IonSlot::Temperature]); });
    s.Row(2, "Calculated TDS",
          [&](int k) { return Value7(t.results[k][ResultSlot::TotalDissolvedSolids]); });
    s.Row(2, "Calculated Cond.",
          [&](int k) { return Value7(t.results[k][ResultSlot::Conductivity]); });
    // A source is not dosed: the feed rows name the chemicals over empty cells, as on the page.
    const bool sources = kind == kSourcesKind;
    // Mode 1 writes the acid row, 2 the alkali row and 3 both; in any other mode neither appears.
    const int mode = PhControlMode;
    if (mode == 1 || mode == 3) {
        const int acid = UnitSettings.acidChoice;
        s.Row(2, acid >= 0 && acid <= 3 ? AcidFeedName(acid) : "No acid feed",
              [&](int k) { return sources ? std::string() : Fixed7("%7.2f", t.acidFeed[k]); });
    }
    // Without an alkali row the two line ends are written on their own, so the treatment headings
    // below keep their distance after an acid row too.
    if (mode == 2 || mode == 3)
        s.Row(
            2, AlkaliFeedName(UnitSettings.alkaliChoice),
            [&](int k) { return sources ? std::string() : Fixed7("%7.2f", t.alkaliFeed[k]); },
            AnyProductSelected ? 2 : 0);
    else
        NewLines(2);
    if (AnyProductSelected) {
        // A model class below 2 is reported as a dosage, any other as a corrosion rate.
        const int productClass = ModelClassOf(WorkingProduct.record);
        // Entry 19 suppresses only the dosage heading. A product of class 1 with that entry set
        // still gets its named row below, and a class of 2 or more gets its rate heading
        // regardless.
        if (!(productClass < 2 && DisplayConfig.ChemistryPrintFlags[19] > 0))
            s.Heading(productClass < 2 ? "DOSAGE (mg/L)" : RateHeading());
        // Decided once for the whole row. When it is false the row still names the product, over
        // empty cells.
        const bool shown = TreatmentCellsShown(kind, false);
        s.Row(
            2, RecordName(WorkingProduct.record),
            [&](int k) {
                return shown ? ModelStatusCell(t.productOneDose[k], t.productOneStatus[k])
                             : std::string();
            },
            AnyMetalSelected ? 2 : 0);
    }
    if (AnyMetalSelected) {
        s.Heading(ModelClassOf(WorkingMetal.record) < 2 ? "DOSAGE (mg/l)" : RateHeading());
        const bool shown = TreatmentCellsShown(kind, true);
        s.Row(2, RecordName(WorkingMetal.record), [&](int k) {
            return shown ? ModelStatusCell(t.metalOneRate[k], t.metalOneStatus[k]) : std::string();
        });
    }
    NewLines(2);
    CloseSection();
}

} // namespace

// Kind 3 is refused along with unknown kinds, because its section needs a loaded source table that
// this entry does not prepare. waters must hold seven points of IonSlot::Count values each.
void WriteChemistryProfile(std::int16_t kind, const float* waters) {
    if (kind < 0 || kind > 2)
        return;
    // The column count is shared with the source sections, so each profile sets it to seven for
    // itself.
    SectionPoints = kPoints;
    ChemistryProfileSection(kind, waters);
}

// [SECTION] Indicator profile ------------------------------------------------------------------

namespace {

// flag is an index into IndicatorPrintFlags and slot an index into a ResultVector; the numbers in
// the tables below mean nothing outside those two arrays.
struct FlaggedRow {
    int flag;
    const char* label;
    int slot;
};

// clang-format off
// The profile's own captions of its minerals (saturation, momentary excess). Zinc pyrophosphate
// has no selection entry of its own in the dialog: the zinc phosphate entries govern its rows.
struct ProfileMineral {
    // mineral supplies the result slots and selectedBy the print flags.
    Mineral mineral;
    const char* saturation;
    const char* excess;
    Mineral selectedBy;
};
const ProfileMineral kMinerals[] = {
    {Mineral::Calcite, "Calcite ", "Calcite", Mineral::Calcite},
    {Mineral::Aragonite, "Aragonite ", "Aragonite", Mineral::Aragonite},
    {Mineral::CalciumOxalate, "Calcium oxalate", "Calcium oxalate", Mineral::CalciumOxalate},
    {Mineral::Anhydrite, "Anhydrite ", "Anhydrite", Mineral::Anhydrite},
    {Mineral::Gypsum, "Gypsum ", "Gypsum", Mineral::Gypsum},
    {Mineral::TricalciumPhosphate, "Calcium phosphate ", "Calcium phosphate", Mineral::TricalciumPhosphate},
    {Mineral::Hydroxyapatite, "Hydroxyapatite ", "Hydroxyapatite", Mineral::Hydroxyapatite},
    {Mineral::CalciumPyrophosphate, "Calcium polyphosphate ", "Calcium polyphosphate", Mineral::CalciumPyrophosphate},
    {Mineral::ZincPhosphate, "Zinc phosphate ", "Zinc phosphate", Mineral::ZincPhosphate},
    {Mineral::ZincPyrophosphate, "Zinc pyrophosphate ", "Zinc pyrophosphate", Mineral::ZincPhosphate},
    {Mineral::Fluorite, "Fluorite ", "Fluorite", Mineral::Fluorite},
    {Mineral::Silica, "Silica ", "Silica", Mineral::Silica},
    {Mineral::Brucite, "Brucite ", "Brucite", Mineral::Brucite},
    {Mineral::MagnesiumSilicate, "Magnesium silicate ", "Magnesium silicate", Mineral::MagnesiumSilicate},
    {Mineral::FerricHydroxide, "Ferric hydroxide ", "Ferric hydroxide", Mineral::FerricHydroxide},
    {Mineral::Siderite, "Siderite ", "Siderite", Mineral::Siderite},
    {Mineral::Strengite, "Strengite ", "Strengite", Mineral::Strengite},
};
// Taken from the table, so a mineral added there extends both the saturation and the excess rows.
constexpr std::size_t kMineralLines = std::size(kMinerals);

std::array<FlaggedRow, kMineralLines> MineralLines(bool excess) {
    std::array<FlaggedRow, kMineralLines> rows{};
    for (std::size_t i = 0; i < kMineralLines; ++i) {
        const ProfileMineral& m = kMinerals[i];
        // Slot and flag are looked up separately: zinc pyrophosphate prints its own result slot
        // but is switched by the flag of zinc phosphate, while for the other minerals both lookups
        // meet the same row.
        const MineralRow& shown = MineralRowOf(m.mineral);
        const MineralRow& selection = MineralRowOf(m.selectedBy);
        rows[i] = excess ? FlaggedRow{selection.excessFlag, m.excess, shown.excessSlot}
                         : FlaggedRow{selection.saturationFlag, m.saturation, shown.saturationSlot};
    }
    return rows;
}
// Both tables are filled once at namespace scope, possibly before objects of other source files
// are initialised, so MineralRowOf must not depend on such objects.
const auto kSaturation = MineralLines(false);
const auto kExcess = MineralLines(true);
// IndexCell addresses these rows by position and the loop that writes them runs to a fixed 5, so a
// row added here needs that bound changed as well.
const FlaggedRow kIndices[] = {
    {26, "Langelier  ", 10}, {27, "Ryznar  ", 11}, {28, "Puckorius  ", 31},
    {29, "Larson-Skold  ", 18}, {48, "C.C.P.P.  ", 47},
};
// Each slot is the total; the free ion is read from the slot after it. Calcium's total is slot 6
// and its free value slot 7.
const FlaggedRow kBound[] = {{30, "Ca", 6}, {31, "CO3", 8}, {32, "PO4", 16}};
// The zinc solubility entry 45 also governs the pyrophosphate and orthophosphate rows.
const FlaggedRow kProperties[] = {
    {47, "Pb Solubility(ug/L)", 49}, {46, "Cu Solubility(mg/L)", 50},
    {45, "Zn Solubility(mg/L)", 51}, {45, "PPO4 Solubility(mg/L)", 52},
    {45, "PO4 Solubility(mg/L)", 53}, {49, "D.I.C.(mg/L C)", 48},
};
// clang-format on

bool Written(int flag) {
    return DisplayConfig.IndicatorPrintFlags[flag] == 0;
}

// A block is written while the flags that open it add up to less than their count, that is, for the
// 0 and 1 that the selection dialog stores, while one of them is 0; its rows then test their own
// flags. The extra minerals (flags 33 to 42) open no block and C.C.P.P. (48) opens the chemical
// properties without a row of theirs.
bool AnyWritten(std::initializer_list<int> flags) {
    for (int flag : flags)
        if (Written(flag))
            return true;
    return false;
}

// Both ends count: (0, 10) tests eleven flags.
bool AnyWrittenFrom(int first, int last) {
    for (int flag = first; flag <= last; ++flag)
        if (Written(flag))
            return true;
    return false;
}

// The first cell ends at margin + 31, so seven characters start at margin + 24, where the axis bar
// starts too. That leaves 22 columns for a label, which "Calcium polyphosphate " fills exactly.
template <class CellText> void IndicatorRow(const std::string& label, CellText cell) {
    const int margin = ReportBuffer.leftMargin;
    WriteAtColumn(margin + 2, label.c_str());
    for (int k = 0; k < SectionPoints; ++k)
        Cell(margin + 31 + 8 * k, cell(k));
    ReportNewLine();
}

void BlockHeading(const char* heading) {
    WriteAtColumn(ReportBuffer.leftMargin, heading);
    ReportNewLine();
}

// Index row `row` of column k: its value, or what the copy of the profile or of the sources shows
// without one.
std::string IndexCell(int kind, const ResultVector& r, int k, int row) {
    // The site tells SlotShown and NoValueText which copy's rules apply, and both must get the
    // same one. The water comes from the table of the kind, so r has to be the result of that same
    // point.
    const ResultSite site =
        kind == kSourcesKind ? ResultSite::MixSourceCopy : ResultSite::ProfileCopy;
    const int slot = kIndices[row].slot;
    return SlotShown(site, r, TableOfKind(kind).waters[k], slot)
               ? Value7(r[slot])
               : std::string(NoValueText(site, slot));
}

void IndicatorProfileSection(int kind, const ResultVector* results) {
    const char* title = kind == 0   ? "DEPOSITION POTENTIAL INDICATORS VERSUS TEMPERATURE"
                        : kind == 1 ? "DEPOSITION POTENTIAL INDICATORS VERSUS pH "
                        : kind == kSourcesKind
                            ? "DEPOSITION POTENTIAL INDICATORS OF SOURCE WATERS"
                            : "DEPOSITION POTENTIAL INDICATORS AT VARIOUS RATIOS";
    const int margin = ReportBuffer.leftMargin;
    OpenSection(title, 2, kind);
    AxisBar(kind, 27, 20, 26);

    // The axis values line carries the block's label while one of flags 0 to 10, 29 and 31 is 0.
    if (AnyWrittenFrom(0, 10) || AnyWritten({29, 31}))
        WriteAtColumn(margin, "SATURATION LEVEL");
    // Written even when every saturation row is hidden, since the later blocks need the axis
    // values above their columns too.
    for (int k = 0; k < SectionPoints; ++k)
        Cell(margin + 31 + 8 * k, Value7(AxisValue(kind, k)));
    ReportNewLine();
    if (AnyWrittenFrom(0, 12))
        for (const FlaggedRow& r : kSaturation)
            if (Written(r.flag))
                IndicatorRow(r.label, [&](int k) { return Value7(results[k][r.slot]); });

    if (AnyWritten({26, 27, 28, 29, 48})) {
        BlockHeading("SIMPLE INDICES");
        // An index that holds no value reads N/A, as on the page and on paper. Copying the stored
        // values would hand on the engine's marks of a saturation pH it could not compute
        // (Langelier -14, Ryznar and Puckorius 14, Larson-Skold 99) as if they were indices.
        for (int row = 0; row < 5; ++row) {
            const FlaggedRow& r = kIndices[row];
            if (!Written(r.flag))
                continue;
            IndicatorRow(r.label, [&](int k) { return IndexCell(kind, results[k], k, row); });
        }
    }

    if (AnyWritten({30, 31, 32})) {
        BlockHeading("TOTAL VERSUS FREE IONS");
        for (const FlaggedRow& r : kBound) {
            if (!Written(r.flag))
                continue;
            WriteAtColumn(margin + 2, r.label);
            WriteAtColumn(margin + 7, "Total");
            for (int k = 0; k < SectionPoints; ++k)
                Cell(margin + 31 + 8 * k, Value7(results[k][r.slot]));
            ReportNewLine();
            // One column further right than "Total", so that both words end at the same column.
            WriteAtColumn(margin + 8, "Free");
            for (int k = 0; k < SectionPoints; ++k)
                Cell(margin + 31 + 8 * k, Value7(results[k][r.slot + 1]));
            ReportNewLine();
        }
    }

    if (AnyWritten({45, 46, 47, 48, 49})) {
        BlockHeading("CHEMICAL PROPERTIES");
        for (const FlaggedRow& r : kProperties) {
            if (!Written(r.flag))
                continue;
            // Lead is the one row labelled in ug/L; the factor 1000 takes mg/L to that unit, so
            // 0.015 would read as 15.
            const float scale = r.slot == 49 ? 1000.0f : 1.0f;
            IndicatorRow(r.label,
                         [&](int k) { return Value7(ScaledCellValue(results[k][r.slot], scale)); });
        }
    }

    if (AnyWrittenFrom(13, 25)) {
        // Estimates the length of the report from the flags 0 to 46 that are switched off; 47 to
        // 49 do not count. With nine hidden the excess block moves to a new page, with ten it
        // follows on the same one.
        int hidden = 0;
        for (int flag = 0; flag <= 46; ++flag)
            hidden += DisplayConfig.IndicatorPrintFlags[flag] != 0;
        if (hidden < 10) {
            ReportNewLine();
            WriteRule(80);
            if (ReportHeaders.HeaderLinesFlag)
                WriteHeaderLines();
            ReportNewPage();
            // Repeats the title and identification on the new page but not the axis bar or the
            // axis values.
            OpenSection(title, 2, kind);
        }
        BlockHeading("FREE ION MOMENTARY EXCESS (ppm)");
        for (const FlaggedRow& r : kExcess)
            if (Written(r.flag))
                IndicatorRow(r.label, [&](int k) { return Value7(results[k][r.slot]); });
    }
    CloseSection();
}

// The sources in the store: the last source index + 1, held to 1..12.
int SourceCount() {
    // An index of -1 is held to 0 and gives one source, so even an empty store yields one section;
    // 11 gives twelve, and a larger index is held there.
    return std::clamp<std::int32_t>(MixSourceStore.lastSourceIndex, 0, MixSources - 1) + 1;
}

// Copies the sources of the section that starts at `first` into the section's table.
void LoadSourceSection(int first) {
    const MixSourceStoreRecord& m = MixSourceStore;
    SourceFirst = first;
    // Twelve sources give 7 columns for first = 0 and 5 for first = 7. first must lie below the
    // source count, or no column is left.
    SectionPoints = std::min(kPoints, SourceCount() - first);
    // Clearing the table keeps columns of an earlier, wider section from surviving. The feed
    // columns are not filled below and stay at their initial values, which is why the chemistry
    // section leaves those cells empty for sources.
    SourceTable = ProfileTableRecord{};
    for (int k = 0; k < SectionPoints; ++k) {
        const int source = first + k;
        CopyAnalysisValues(SourceTable.waters[k], m.waters[source].values);
        SourceTable.results[k] = m.results[source];
        // These two have no stored column in the copy and are worked out for each source,
        // addressed by its store index and not by the column.
        SourceTable.acidity[k] = MixSourceAcidity(source);
        SourceTable.carbonicAcid[k] = MixSourceDissolvedCo2(source);
        SourceTable.productOneDose[k] = m.productOneDose[source];
        SourceTable.productOneStatus[k] = static_cast<std::int16_t>(m.productOneStatus[source]);
        SourceTable.metalOneRate[k] = m.metalOneRate[source];
        SourceTable.metalOneStatus[k] = static_cast<std::int16_t>(m.metalOneStatus[source]);
    }
}

int MixSourceSections() {
    // Rounds up: 7 sources give 13 / 7 = 1 section, 8 give 14 / 7 = 2, and 12 give 18 / 7 = 2.
    return (SourceCount() + kPoints - 1) / kPoints;
}

} // namespace

// Takes the same kinds as WriteChemistryProfile and ignores others without output. results must
// hold seven vectors, in the order of the points in that kind's table.
void WriteIndicatorProfile(std::int16_t kind, const ResultVector* results) {
    if (kind < 0 || kind > 2)
        return;
    SectionPoints = kPoints;
    IndicatorProfileSection(kind, results);
}

void WriteMixSourceChemistry() {
    for (int section = 0; section < MixSourceSections(); ++section) {
        // Loading must come before writing, as the title block, the axis and the rows all read the
        // section state. Each section closes its own page.
        LoadSourceSection(section * kPoints);
        // Hands over the first row as the start of one run of floats; ChemistrySection::Water
        // steps from row to row by IonSlot::Count, so the table's rows must be exactly that wide.
        ChemistryProfileSection(kSourcesKind, SourceTable.waters[0]);
    }
    // Puts the column count back to its resting value; the table and SourceFirst keep the last
    // section written.
    SectionPoints = kPoints;
}

void WriteMixSourceIndicators() {
    for (int section = 0; section < MixSourceSections(); ++section) {
        LoadSourceSection(section * kPoints);
        // The results are the copies just loaded, so column k here and column k of the table's
        // waters belong to the same source.
        IndicatorProfileSection(kSourcesKind, SourceTable.results);
    }
    SectionPoints = kPoints;
}
