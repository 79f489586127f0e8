// The printed profile reports.
//
// [SECTION] Drawing helpers
// [SECTION] Chemistry profile
// [SECTION] Indicator columns
#include "printing/profile_reports.h"

#include "engine/analysis.h"
#include "engine/dosage_model.h"
#include "engine/scenario_inputs.h"
#include "engine/units.h"
#include "printing/indicator_report_rows.h"
#include "printing/page_head.h"
#include "printing/page_layout.h"
#include "printing/print_job.h"
#include "printing/report_frame.h"
#include "state/display_config.h"
#include "state/displayed_water.h"
#include "state/output_flags.h"
#include "state/page_registry.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/report_headers.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "textreports/report_water_view.h"
#include "ui/cell_text.h"
#include "ui/formatters.h"
#include "ui/index_rules.h"
#include "ui/markup_text.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace {

// [SECTION] Drawing helpers --------------------------------------------------------------------

int LineY() {
    return PageLayoutState.yPosition;
}

// Draws on the current line and does not advance, so several calls can share a line; the caller
// ends it with AdvancePrintLine.
void Label(HDC dc, int column, const std::string& text) {
    DrawMarkupText(dc, ColumnX(column), LineY(), text.c_str(), static_cast<int>(text.size()));
}

// Right-aligned so that the text ends at the column.
void RightAt(HDC dc, int column, const std::string& text) {
    const int width = static_cast<unsigned short>(
        MeasureMarkupText(dc, text.c_str(), static_cast<int>(text.size())));
    DrawMarkupText(dc, ColumnX(column) - width, LineY(), text.c_str(),
                   static_cast<int>(text.size()));
}

// Plain TextOutA is used because the markup text gives the underscore a meaning of its own, as in
// CaCO_3.
void Underscores(HDC dc, int column, int count) {
    const std::string run(static_cast<std::size_t>(count), '_');
    TextOutA(dc, ColumnX(column), LineY(), run.c_str(), count);
}

void DrawCentredTitle(HDC dc, const char* title) {
    const PageLayoutStateRecord& p = PageLayoutState;
    const int length = static_cast<int>(std::strlen(title));
    const int width = MeasureMarkupText(dc, title, length);
    // Centres in the space to the right of the logo. With leftMargin 100, logoWidth 200, textWidth
    // 1000 and a title 300 wide, x is 100 + 200 + 500 / 2 = 550, which leaves 250 on each side.
    DrawMarkupText(dc, p.leftMargin + p.logoWidth + (p.textWidth - p.logoWidth - width) / 2,
                   LineY(), title, length);
}

// The report prints the head of the water ReportWater names; the working head is put back after.
class ReportHead {
public:
    // The three records are copied in the initialiser list, before SelectReportWater runs in the
    // body, so the copies hold the state from before the report. Of the working analysis just the
    // sample number, dates and time are then replaced; its other fields stay as they were.
    ReportHead()
        : analysis_(WorkingAnalysis), texts_(WorkingSampleTexts), displayed_(DisplayedWater) {
        ReportWaterView view = SelectReportWater();
        WorkingSampleTexts = *view.identity.texts;
        WorkingAnalysis.sampleNumber = view.identity.analysis->sampleNumber;
        WorkingAnalysis.reportDate = view.identity.analysis->reportDate;
        WorkingAnalysis.sampleDate = view.identity.analysis->sampleDate;
        WorkingAnalysis.sampleTime = view.identity.analysis->sampleTime;
    }
    // Restoring in the destructor covers each way out of a report routine, the early returns
    // included. The object must be a named local that lives until the last header is printed.
    ~ReportHead() {
        WorkingAnalysis = analysis_;
        WorkingSampleTexts = texts_;
        DisplayedWater = displayed_;
    }

private:
    WaterAnalysis analysis_;
    SampleTexts texts_;
    DisplayedWaterRecord displayed_;
};

// A unit choice outside 0 to 2 gives an empty caption, so the array is never read past its three
// entries.
const char* TemperatureCaption(const char* const captions[3]) {
    const int unit = UnitSettings.choices[UnitField::Temperature];
    return unit >= 0 && unit <= 2 ? captions[unit] : "";
}

// [SECTION] Chemistry profile ------------------------------------------------------------------

const char* const kFr = " (\xB0"
                        "Fr)";
// These literals are split after the escape because a hex escape takes in every hex digit that
// follows it: unsplit, the F of "Fr" would become part of the character code.
const char* const kGer = " (\xB0"
                         "Ger)";

// One printed ion: its name, its unit captions and the slot of its value in a point water. The
// unit choice indexes `captions` directly, so their order must follow the choices of that unit
// field. Sodium with choice 2 prints as "Sodium (as NaCl)".
struct IonRow {
    const char* name;
    int item; // ChemistryPrintFlags entry that hides the row
    int unitField;
    // Entries a row does not list are null, and IonLabel then prints the bare name.
    const char* captions[7];
    int slot;
};

// clang-format off
const IonRow kCations[] = {
    {"Calcium", 0, 0, {" (as Ca)", " (as CaCO_3)", kFr, kGer}, IonSlot::Calcium},
    {"Magnesium", 1, 1, {" (as Mg)", " (as CaCO_3)", kFr, kGer}, IonSlot::Magnesium},
    {"Sodium", 2, 2, {" (as Na)", " (as CaCO_3)", " (as NaCl)", kFr, kGer}, IonSlot::Sodium},
    {"Potassium", 3, 3, {" (as K)", " (as CaCO_3)", kFr, kGer}, IonSlot::Potassium},
    {"Iron", 6, 4, {" (as Fe)", " (as CaCO_3)", " (as Fe_2O_3)", kFr, kGer}, IonSlot::Iron},
    {"Manganese", 31, 26, {" (as Mn)", " (as MnO)", " (as CaCO_3)", kFr, kGer, " (epm)"}, IonSlot::Manganese},
    {"Ammonia", 4, 5, {" (as NH_3)", " (as CaCO_3)", " (as N)", kFr, kGer}, IonSlot::Ammonia},
    {"Aluminum", 5, UnitField::Aluminium, {" (as Al)", " (as CaCO_3)", " (as Al_2O_3)", kFr, kGer}, IonSlot::Aluminium},
    {"Zinc", 29, 24, {" (as Zn)", " (as ZnO)", " (as CaCO_3)", kFr, kGer, " (epm)"}, IonSlot::Zinc},
    {"Boron", 7, UnitField::Boron, {" (as B)", " (as CaCO_3)", " (as B_2O_5)", kFr, kGer}, IonSlot::Boron},
};
// The anions are in two tables because AlkalinityRows prints its rows between them.
const IonRow kAnionsBefore[] = {
    {"Chloride", 8, 9, {" (as Cl)", " (as CaCO_3)", " (as NaCl)", kFr, kGer}, IonSlot::Chloride},
    {"Sulfate", 9, 10, {" (as SO_4)", " (as CaCO_3)", kFr, kGer}, IonSlot::Sulfate},
};
// The oxalate caption follows the oxalate unit field.
const IonRow kAnionsAfter[] = {
    {"Oxalate", 27, 23, {"(as C_2O_4)", "(as CaCO_3)", "(as epm)"}, IonSlot::Oxalate},
    {"Silica", 13, 14, {"(as SiO_2)", "(as CaCO_3)", "(as Si)", kFr, kGer}, IonSlot::Silica},
    {"Phosphate", 15, 15, {"(as PO_4)", "(as CaCO_3)", "(as P2O5)", "(as P)", kFr, kGer}, IonSlot::Orthophosphate},
    {"Pyrophosphate", 30, 25, {"(PO_4)", "(CaCO_3)", "(P_2O_5)", "(as P)", "(\xB0" "Fr)", "(\xB0" "Ger)", "(epm)"}, IonSlot::Pyrophosphate},
    {"H_2S", 14, 13, {"(as H_2S)", "(as CaCO_3)", "(as S)", kFr, kGer}, IonSlot::HydrogenSulfide},
    {"Fluoride", 17, 16, {"(as F)", "(as CaCO_3)", kFr, kGer}, IonSlot::Fluoride},
    {"Nitrate", 16, 17, {"(as NO_3)", "(as CaCO_3)", kFr, kGer}, IonSlot::Nitrate},
};
// clang-format on

std::string IonLabel(const IonRow& row) {
    std::string label = row.name;
    const int choice = UnitSettings.choices[row.unitField];
    if (choice >= 0 && choice < 7 && row.captions[choice] != nullptr)
        label += row.captions[choice];
    return label;
}

// Only a positive entry hides a row here; zero and negative values print it.
bool Hidden(int item) {
    return DisplayConfig.ChemistryPrintFlags[item] > 0;
}

// Any kind but 0 and 1 gives the blend table, so the range has to be tested before, as
// PrintChemistryProfile does.
const ProfileTableRecord& TableOfKind(int kind) {
    return kind == 0 ? TempProfile : kind == 1 ? PhProfile : BlendProfile;
}

// What the chemistry routines share while one page is printed: the context, the kind, the point
// waters and the table of that kind. It holds a pointer and a reference, not copies, so the table
// must not change or go away during printing.
struct ChemistryPage {
    HDC dc;
    int kind;
    const float* waters;
    const ProfileTableRecord& t;

    // The waters lie one after another in a flat block. With 64 floats to a water, point 2 starts
    // at float 128.
    const float* Water(int i) const { return waters + i * IonSlot::Count; }

    // Seven right-aligned cells ending at columns 30, 38, 46 and so on to 78, which keeps them
    // inside the 80-column page. `cell` is called once for each point, from left to right.
    void Cells(const std::function<std::string(int)>& cell) const {
        for (int i = 0; i < 7; ++i)
            RightAt(dc, 8 * i + 30, cell(i));
    }
    void Row(const std::string& label, const std::function<std::string(int)>& cell) const {
        Label(dc, 2, label);
        Cells(cell);
        AdvancePrintLine();
    }
    // Prints in the body font and then selects normalOem again, since Row sets no font and relies
    // on the one left selected.
    void Heading(const char* text) const {
        SelectObject(dc, ReportFontSet.body);
        Label(dc, 0, text);
        AdvancePrintLine();
        SelectObject(dc, ReportFontSet.normalOem);
    }
    // A hidden row takes no line, so the rows below it move up.
    void Ions(const IonRow* rows, std::size_t n) const {
        for (std::size_t r = 0; r < n; ++r) {
            if (Hidden(rows[r].item))
                continue;
            const int slot = rows[r].slot;
            Row(IonLabel(rows[r]), [&](int i) { return Value7(Water(i)[slot]); });
        }
    }
};

void ColumnHeadingLine(const ChemistryPage& p) {
    static const char* const kTemperatureCaptions[] = {" (\xF8"
                                                       "F) ",
                                                       " (\xF8"
                                                       "C) ",
                                                       " (\xF8"
                                                       "K) "};
    std::string heading;
    int column = 0;
    int firstRun = 0;
    int secondRun = 0;
    if (p.kind == 0) {
        heading = std::string(" Temperature") + TemperatureCaption(kTemperatureCaptions);
        column = 41, firstRun = 20, secondRun = 18;
    } else if (p.kind == 1) {
        heading = " pH ";
        column = 50, firstRun = 26, secondRun = 24;
    } else {
        heading = " % WATER ONE  ";
        column = 44, firstRun = 19, secondRun = 21;
    }
    // The three parts are placed to join up above the value columns. For pH the first run fills
    // columns 24 to 49, the label 50 to 53 and the second run 54 to 77, so the line ends at 78,
    // where the last cell ends.
    Underscores(p.dc, 24, firstRun);
    Label(p.dc, column, heading);
    Underscores(p.dc, column + static_cast<int>(heading.size()), secondRun);
    AdvancePrintLine();
}

// Prints up to three rows, each with its own flag (10, 11, 12) whatever the display mode. Modes 1
// and 2 print carbonate species; any other mode prints acidity and the two alkalinities. The
// captions and the sources change together, so a change to one needs the other.
void AlkalinityRows(const ChemistryPage& p) {
    const bool species = AlkalinityDisplayMode == 1 || AlkalinityDisplayMode == 2;
    const bool blend = p.kind == 2;
    const ProfileTableRecord& t = p.t;
    if (!Hidden(10))
        p.Row(species ? "Dissolved CO2" : "Acidity", [&](int i) {
            // The source depends on the kind as well as the mode: outside the species modes the
            // blend reads `acidity`, while the temperature and pH profiles read
            // `chargeSumAlkalinity`.
            return Fixed7("%7.1f", species ? t.carbonicAcid[i]
                                           : (blend ? t.acidity[i] : t.chargeSumAlkalinity[i]));
        });
    if (!Hidden(11))
        p.Row(species ? "Bicarbonate" : "\"M\" Alkalinity", [&](int i) {
            if (!species)
                return Fixed7("%7.1f", t.results[i][ResultSlot::MAlkalinity]);
            // For a blend the species value is read from the point water's own alkalinity slot,
            // and for the other kinds from the table's `bicarbonate`. The carbonate row below
            // makes the same choice.
            return Fixed7("%7.1f", blend ? p.Water(i)[IonSlot::MAlkalinity] : t.bicarbonate[i]);
        });
    if (!Hidden(12))
        p.Row(species ? "Carbonate" : "\"P\" Alkalinity", [&](int i) {
            if (!species)
                return Fixed7("%7.1f", t.results[i][ResultSlot::PAlkalinity]);
            return Fixed7("%7.1f", blend ? p.Water(i)[IonSlot::PAlkalinity] : t.carbonate[i]);
        });
}

const char* RateHeading() {
    return UnitSettings.choices[UnitField::CorrosionRate] == 0 ? "CORROSION RATE (mpy)"
                                                               : "CORROSION RATE (mm/yr)";
}

// Prints a row for each chosen product and metal, under headings that depend on the model class:
// below 2 is a dosage, 2 and above a corrosion rate. Two products share a heading where they can,
// so whether product two gets one depends on product one.
void ModelBlock(const ChemistryPage& p) {
    const ProfileTableRecord& t = p.t;
    const bool p1 = SlotFlags.productOne != 0;
    const bool p2 = SlotFlags.productTwo != 0;
    const int k1 = ModelClassOf(ProductOne.record);
    const int k2 = ModelClassOf(ProductTwo.record);
    // Flag 19 suppresses the dosage heading alone. The rate heading and the product's own row
    // print regardless of it.
    auto productHeading = [&](int modelClass) {
        if (modelClass >= 2 || !Hidden(19))
            p.Heading(modelClass < 2 ? "DOSAGE (mg/L)" : RateHeading());
    };
    auto nameRow = [&](const ProductSlot& slot, const float* values, const std::int16_t* st) {
        // Twenty characters and the terminator fill the buffer. The precision also limits how much
        // of the record's name is read, so a name that takes up all twenty needs no terminator.
        char name[21];
        std::snprintf(name, sizeof name, "%.20s", slot.record.name);
        p.Row(name, [&](int i) { return ModelStatusCell(values[i], st[i]); });
    };
    if (p1) {
        productHeading(k1);
        nameRow(ProductOne, t.productOneDose, t.productOneStatus);
    }
    if (p2) {
        if (!p1) {
            // Product two alone: its own heading by its model class.
            productHeading(k2);
        } else if (k2 >= 2 || !Hidden(19)) {
            // With both products present, a second heading prints only where the kind of value
            // changes. Classes 0 then 2 give "CORROSION RATE PREDICTION", 2 then 0 give "DOSAGE",
            // and two products of class 0 share the first heading.
            if (k1 == 2 && k2 != 2)
                p.Heading("DOSAGE");
            else if (k1 != 2 && k2 == 2)
                p.Heading("CORROSION RATE PREDICTION");
        }
        nameRow(ProductTwo, t.productTwoDose, t.productTwoStatus);
    }
    // Unlike the product headings, these do not look at flag 19.
    auto metalHeading = [&](int modelClass) {
        p.Heading(modelClass < 2 ? "DOSAGE (mg/l)" : RateHeading());
    };
    if (SlotFlags.metalOne) {
        metalHeading(ModelClassOf(MetalOne.record));
        nameRow(MetalOne, t.metalOneRate, t.metalOneStatus);
    }
    if (SlotFlags.metalTwo) {
        // With metal one present, metal two goes under its heading without a test of its own
        // class.
        if (!SlotFlags.metalOne)
            metalHeading(ModelClassOf(MetalTwo.record));
        nameRow(MetalTwo, t.metalTwoRate, t.metalTwoStatus);
    }
}

// Prints the body of the page from top to bottom. Each part leaves the print position at the start
// of a fresh line and normalOem selected, which the next part counts on.
void ChemistryBody(const ChemistryPage& p) {
    const ProfileTableRecord& t = p.t;
    SelectObject(p.dc, ReportFontSet.body);
    ColumnHeadingLine(p);
    Label(p.dc, 0, "CATIONS");
    // No line advance comes between the label and these cells, so "CATIONS" and the column values
    // stand on one line, both in the body font.
    p.Cells([&](int i) {
        // The blend's columns are headed by its mixing percentages, which are kept apart from the
        // waters; the other kinds read the varied quantity from the waters themselves.
        if (p.kind == 2)
            return Fixed7("%7.2f", BlendPointPercents[i]);
        return Fixed7("%7.2f", p.Water(i)[p.kind == 0 ? IonSlot::Temperature : IonSlot::Ph]);
    });
    SelectObject(p.dc, ReportFontSet.normalOem);
    AdvancePrintLine();
    p.Ions(kCations, std::size(kCations));
    p.Heading("ANIONS");
    p.Ions(kAnionsBefore, std::size(kAnionsBefore));
    AlkalinityRows(p);
    p.Ions(kAnionsAfter, std::size(kAnionsAfter));
    p.Heading("PARAMETERS");
    p.Row("pH", [&](int i) { return Value7(p.Water(i)[IonSlot::Ph]); });
    static const char* const kCaptions[] = {"(\xF8"
                                            "F) ",
                                            "(\xF8"
                                            "C) ",
                                            "(\xF8"
                                            "K) "};
    p.Row(std::string("Temperature") + TemperatureCaption(kCaptions),
          [&](int i) { return Value7(p.Water(i)[IonSlot::Temperature]); });
    p.Row("Calculated TDS",
          [&](int i) { return Value7(t.results[i][ResultSlot::TotalDissolvedSolids]); });
    p.Row("Calculated Cond.",
          [&](int i) { return Value7(t.results[i][ResultSlot::Conductivity]); });
    const int mode = PhControlMode;
    // Mode 1 prints the acid row, mode 2 the alkali row, mode 3 both, and any other mode neither.
    if (mode == 1 || mode == 3) {
        const int acid = UnitSettings.acidChoice;
        p.Row(acid >= 0 && acid <= 3 ? AcidFeedName(acid) : "No acid feed",
              [&](int i) { return Fixed7("%7.2f", t.acidFeed[i]); });
    }
    if (mode == 2 || mode == 3)
        p.Row(AlkaliFeedName(UnitSettings.alkaliChoice),
              [&](int i) { return Fixed7("%7.2f", t.alkaliFeed[i]); });
    ModelBlock(p);
}

// [SECTION] Indicator columns ------------------------------------------------------------------

using FlaggedRow = IndicatorReportRow;

std::span<const FlaggedRow> RowsOf(IndicatorReportSection section) {
    return IndicatorReportRows(section, SolubilitySpelling::Profile);
}

// Here any nonzero flag hides the row, a negative one too, unlike Hidden, which asks for a
// positive value.
bool Shown(int flag) {
    return DisplayConfig.IndicatorPrintFlags[flag] == 0;
}

// A section prints while one of the flags that open it is 0; its rows then test their own flags.
// The extra minerals (flags 33 to 42) open no section, the phosphate solubilities (50, 51) do not
// open the chemical properties, and C.C.P.P. (48) opens them without a row of theirs.
bool AnyShown(std::initializer_list<int> flags) {
    for (int flag : flags)
        if (Shown(flag))
            return true;
    return false;
}

// Both ends of the range are included.
bool AnyShownFrom(int first, int last) {
    for (int flag = first; flag <= last; ++flag)
        if (Shown(flag))
            return true;
    return false;
}

// Draws an indicator table line by line and carries it over to new pages. PrintIndicatorColumns
// calls Head for the first page and NewPage calls it for later ones. The request is held by
// reference, so it must outlive this object.
class IndicatorPage {
public:
    IndicatorPage(HDC dc, const IndicatorColumnsRequest& q) : dc_(dc), q_(q) {}

    void Head() {
        SelectObject(dc_, ReportFontSet.body);
        DrawCentredTitle(dc_, "DEPOSITION POTENTIAL INDICATORS");
        AdvancePrintLine();
        DrawCentredTitle(dc_, q_.secondTitle);
        AdvancePrintLine();
        SelectObject(dc_, ReportFontSet.normalOem);
        PrintHeaderBlock(dc_);
        AdvancePrintLine();
        AdvancePrintLine();
        SelectObject(dc_, ReportFontSet.body);
        Underscores(dc_, 24, q_.firstRun);
        Label(dc_, q_.labelColumn, q_.headingLabel);
        // The second run starts where the label's character count ends, so a longer temperature
        // caption moves it to the right.
        Underscores(dc_, q_.labelColumn + static_cast<int>(q_.headingLabel.size()), q_.secondRun);
        AdvancePrintLine();
    }
    // The column values after a bold label, then the normal font.
    void ValuesLine(const char* label) {
        SelectObject(dc_, ReportFontSet.body);
        // A null label leaves out just the text: the column values print in either case, since the
        // sections below need them.
        if (label != nullptr)
            Label(dc_, 0, label);
        // The cells end at columns 31, 39 and so on, one column to the right of those in the
        // chemistry report. Seven points end at 79.
        for (int i = 0; i < q_.points; ++i)
            RightAt(dc_, 8 * i + 31, Value7(q_.columnValues[i]));
        SelectObject(dc_, ReportFontSet.normalOem);
        AdvancePrintLine();
    }
    void Heading(const char* text) {
        RoomForLine();
        SelectObject(dc_, ReportFontSet.body);
        Label(dc_, 0, text);
        SelectObject(dc_, ReportFontSet.normalOem);
        AdvancePrintLine();
    }
    // The room test comes first because it can start a new page and move the print position, which
    // label and cells then share.
    template <class Cell> void Row(const std::string& label, int labelColumn, Cell cell) {
        RoomForLine();
        Label(dc_, labelColumn, label);
        for (int i = 0; i < q_.points; ++i)
            RightAt(dc_, 8 * i + 31, cell(i));
        AdvancePrintLine();
    }
    // After the loop `last` tells whether the final row of the table was shown, not whether any
    // was. With flags 0, 0, 1 two rows print and no blank line follows.
    void Rows(std::span<const FlaggedRow> rows, bool scaledLead = false) {
        bool last = false;
        for (const FlaggedRow& r : rows) {
            last = Shown(r.flag);
            if (!last)
                continue;
            // Slot 49 alone gets the scale of 1000, and only when the caller asks for it, as the
            // chemical properties section does.
            const float scale = scaledLead && r.slot == 49 ? 1000.0f : 1.0f;
            Row(r.label, 2,
                [&](int i) { return Value7(ScaledCellValue(q_.results[i][r.slot], scale)); });
        }
        if (last)
            AdvancePrintLine();
    }
    // A new page, headed as the first, when the layout has no room for another line.
    void RoomForLine() {
        // Two line heights stay free at the foot. With a printable height of 3000 and lines of 50
        // the limit is 2900: a line at 2850 still fits, one at 2851 starts a new page. A printable
        // height of zero or less turns the test off.
        const int bottom = PageLayoutState.printableHeight - 2 * PageLayoutState.lineHeight;
        if (PageLayoutState.printableHeight <= 0 || LineY() + PageLayoutState.lineHeight <= bottom)
            return;
        NewPage();
    }
    // Closes the current page before opening the next. When the job is aborted or the page cannot
    // start it returns false with no page open and no heading drawn.
    bool NewPage() {
        EndReportPage(dc_);
        if (!BeginReportPage(dc_))
            return false;
        Head();
        return true;
    }
    HDC dc() const { return dc_; }
    const IndicatorColumnsRequest& request() const { return q_; }

private:
    HDC dc_;
    const IndicatorColumnsRequest& q_;
};

// The line height of these tables leaves out the internal leading.
void UseTableLineHeight(HDC dc) {
    // The metrics are those of the font selected in the context, so the body font must be selected
    // before the call. BeginReport sets the line height again for each report, so this value does
    // not carry over to the next.
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    PageLayoutState.lineHeight = tm.tmHeight + tm.tmExternalLeading;
}

} // namespace

// Prints one page: it opens the report, switches to the head of the report's water, draws titles,
// header block and body, and then closes the page and the report. A kind outside 0 to 2 is turned
// away before any printer job is started.
void PrintChemistryProfile(std::int16_t kind, const float* waters) {
    if (kind < 0 || kind > 2)
        return;
    HDC dc = BeginReport();
    if (!dc) {
        EndReport();
        return;
    }
    // Created only once there is a context to draw on, so the early returns above leave the
    // working head untouched.
    const ReportHead head;
    const ChemistryPage page{dc, kind, waters, TableOfKind(kind)};
    SelectObject(dc, ReportFontSet.body);
    DrawCentredTitle(dc, kind == 2 ? "MIXED WATER CHEMISTRY" : "TREATED WATER CHEMISTRY");
    AdvancePrintLine();
    DrawCentredTitle(dc, kind == 0   ? "VERSUS TEMPERATURE"
                         : kind == 1 ? "VERSUS pH"
                                     : " AT VARIOUS RATIOS");
    AdvancePrintLine();
    AdvancePrintLine();
    SelectObject(dc, ReportFontSet.normalOem);
    // The blend is headed with both of its waters, as its indicator report is; a profile with the
    // water the report shows.
    if (kind == 2)
        PrintBlendHeader(dc);
    else
        PrintHeaderBlock(dc);
    AdvancePrintLine();
    AdvancePrintLine();
    ChemistryBody(page);
    AdvancePrintLine();
    EndReportPage(dc);
    EndReport();
}

void PrintBlendProfile() {
    // Passes the first row of the table's waters; ChemistryPage::Water steps from there to the
    // other points.
    PrintChemistryProfile(2, BlendProfile.waters[0]);
}

// Prints the sections in a fixed order, each opened by its own flags. Rows and headings test for
// room themselves, but AdvancePrintLine and ValuesLine do not, so the code here calls RoomForLine
// before them where a page may be full.
void PrintIndicatorColumns(const IndicatorColumnsRequest& q) {
    HDC dc = BeginReport();
    if (!dc) {
        EndReport();
        return;
    }
    const ReportHead head;
    SelectObject(dc, ReportFontSet.body);
    // Must follow the selection of the body font, and come before Head, whose lines already use
    // the new height.
    UseTableLineHeight(dc);
    IndicatorPage page(dc, q);
    page.Head();

    const bool saturation = AnyShownFrom(0, 12);
    page.ValuesLine(saturation ? "SATURATION LEVEL" : nullptr);
    if (saturation)
        page.Rows(RowsOf(IndicatorReportSection::Saturation));

    if (AnyShown({26, 27, 28, 29, 48})) {
        page.Heading("SIMPLE INDICES");
        bool last = false;
        // Takes exactly the first five rows of the section, so the table must hold at least that
        // many.
        for (int row = 0; row < 5; ++row) {
            const FlaggedRow& r = RowsOf(IndicatorReportSection::SimpleIndices)[row];
            last = Shown(r.flag);
            if (!last)
                continue;
            page.Row(r.label, 2, [&](int i) {
                // A value that SlotShown rejects for this printout is replaced by the text
                // NoValueText gives for its slot, so the column is not left to show a misleading
                // number.
                const ResultVector& v = q.results[i];
                return SlotShown(ResultSite::ProfilePrintout, v, nullptr, r.slot)
                           ? Value7(v[r.slot])
                           : std::string(NoValueText(ResultSite::ProfilePrintout, r.slot));
            });
        }
        // The comma joins both calls into the one statement under the `if`: neither runs when the
        // last row is hidden.
        if (last)
            page.RoomForLine(), AdvancePrintLine();
    }

    if (AnyShown({30, 31, 32})) {
        page.Heading("TOTAL VERSUS FREE IONS");
        bool last = false;
        // Each row prints two lines from neighbouring slots, the total from r.slot and the free
        // value from r.slot + 1. The result layout must keep such pairs together.
        for (const FlaggedRow& r : RowsOf(IndicatorReportSection::FreeIons)) {
            last = Shown(r.flag);
            if (!last)
                continue;
            page.RoomForLine();
            Label(dc, 2, r.label);
            RightAt(dc, 12, "Total");
            for (int i = 0; i < q.points; ++i)
                RightAt(dc, 8 * i + 31, Value7(q.results[i][r.slot]));
            AdvancePrintLine();
            // Room is tested again for the second line, so a pair may be split between two pages.
            page.RoomForLine();
            RightAt(dc, 12, "Free");
            for (int i = 0; i < q.points; ++i)
                RightAt(dc, 8 * i + 31, Value7(q.results[i][r.slot + 1]));
            AdvancePrintLine();
        }
        if (last)
            AdvancePrintLine();
    }

    if (AnyShown({45, 46, 47, 48, 49})) {
        page.Heading("CHEMICAL PROPERTIES");
        page.Rows(RowsOf(IndicatorReportSection::Properties), true);
    }

    if (AnyShownFrom(13, 25)) {
        // Counts the nonzero flags among 0 to 46. Nine hidden start a second page for this
        // section; ten let it follow on the same page.
        int hidden = 0;
        for (int flag = 0; flag <= 46; ++flag)
            hidden += DisplayConfig.IndicatorPrintFlags[flag] != 0;
        // NewPage is called only when fewer than ten are hidden. If it fails, the old page has
        // been ended and no new one begun, so the report is closed without EndReportPage.
        if (hidden < 10 && !page.NewPage()) {
            EndReport();
            return;
        }
        page.RoomForLine();
        page.ValuesLine("MOMENTARY EXCESS");
        page.Rows(RowsOf(IndicatorReportSection::Excess));
    }
    EndReportPage(dc);
    EndReport();
}

// Builds the request for a seven-point table and hands it on. The column values are the
// temperature or pH of each point water, taken from the kind's table, while the results come from
// the caller.
void PrintIndicatorProfile(std::int16_t kind, const ResultVector* results) {
    const bool temperature = kind == 0;
    const ProfileTableRecord& t = temperature ? TempProfile : PhProfile;
    // The request only points to this array, which is enough because PrintIndicatorColumns has
    // finished with it when it returns.
    float values[7];
    for (int i = 0; i < 7; ++i)
        values[i] = t.waters[i][temperature ? IonSlot::Temperature : IonSlot::Ph];
    IndicatorColumnsRequest q;
    q.points = 7;
    q.columnValues = values;
    q.results = results;
    if (temperature) {
        static const char* const kCaptions[] = {" (\xF8"
                                                "F) ",
                                                " (\xF8"
                                                "C) ",
                                                " (\xF8"
                                                "K) "};
        q.secondTitle = "VERSUS TEMPERATURE";
        // The numbers join up: 24 + 21 = 45, where the label starts; its 18 characters end at 63,
        // and 16 more underscores reach 79, the end of the seventh column. For pH it is 24 + 27 =
        // 51, then 55, then 79.
        q.firstRun = 21;
        q.headingLabel = std::string(" Temperature") + TemperatureCaption(kCaptions);
        q.labelColumn = 45;
        q.secondRun = 16;
    } else {
        q.secondTitle = "VERSUS pH";
        q.firstRun = 27;
        q.headingLabel = " pH ";
        q.labelColumn = 51;
        q.secondRun = 24;
    }
    PrintIndicatorColumns(q);
}
