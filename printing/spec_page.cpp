// PrintSystemSpecs: the frame, the schematic, the title and the header block, then the body of
// the kind in lines counted from the first body line N. Every number is formatted into a bounded
// buffer.
#include "printing/spec_page.h"

#include "engine/tower_balance.h"
#include "engine/units.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "printing/page_head.h"
#include "printing/page_layout.h"
#include "printing/print_job.h"
#include "printing/report_frame.h"
#include "state/app_state.h"
#include "state/scenario_records.h"
#include "ui/markup_text.h"
#include "ui/spec_schematics.h"

#include <cstdio>
#include <cstring>

namespace {

// Prints one page of system data around a schematic, for a cooling tower or a once-through system.
// PrintSystemSpecs opens the page, draws the schematic, the titles and the header block, then
// hands the body to TowerBody or OnceThroughBody. Both place their text through a Page, which
// counts lines from the first body line and takes its sizes from the shared PageLayoutState.
// Drawing a body does not move the line count, so PrintSystemSpecs moves it past the body before
// the page is closed. The unit and cycles texts also serve the clipboard sheet.
const char* const kVolumeCaptions[] = {" Gals", " L", " M^3", " Imp Gals"};
// Indexed by the flow unit choice, so the order must match the numbering of the choices.
const char* const kFlowCaptions[] = {"(gpm)",     "(gph)",     "(gpd)",     "(L/min)",
                                     "(L/hr)",    "(L/day)",   "(M^3/min)", "(M^3/hr)",
                                     "(M^3/day)", "(Imp gpm)", "(Imp gph)", "(Imp gpd)"};

// A finite float has at most 39 digits before the point; with a sign, the point and the five
// decimals of the longest format used here that makes 46 characters, so 64 bytes hold it whole.
std::string Fmt(const char* format, float value) {
    char text[64];
    std::snprintf(text, sizeof text, format, static_cast<double>(value));
    return text;
}

// A unit choice outside 0 to 2 gives an empty text, and the temperature then ends with the degree
// byte.
const char* TemperatureLetter() {
    static const char* const letters[] = {"F", "C", "K"};
    const int unit = UnitSettings.choices[UnitField::Temperature];
    return unit >= 0 && unit <= 2 ? letters[unit] : "";
}

// A temperature with the degree byte and the unit's letter.
std::string Temperature(float value, char degree) {
    return Fmt("%5.2f", value) + degree + TemperatureLetter();
}

// n is a copy of the line count, so advancing the count later does not shift the body. Line height
// and character width are read at each call and must stay unchanged while a body is drawn.
struct Page {
    HDC dc;
    int n; // the first body line

    int Y(int line) const { return line * PageLayoutState.lineHeight; }
    int Width(const std::string& text) const {
        // Only the low 16 bits of the measured value count as the width.
        return static_cast<unsigned short>(
            MeasureMarkupText(dc, text.c_str(), static_cast<int>(text.size())));
    }
    void At(int x, int line, const std::string& text) const {
        DrawMarkupText(dc, x, Y(n + line), text.c_str(), static_cast<int>(text.size()));
    }
    void Column(int column, int line, const std::string& text) const {
        At(ColumnX(column), line, text);
    }
    // Centred under a label that starts at labelColumn.
    void Under(int labelColumn, const std::string& label, int line, const std::string& text) const {
        const PageLayoutStateRecord& p = PageLayoutState;
        // Half the label's width finds its centre, and half the text's width is taken off again. A
        // label 130 wide over a text 170 wide gives 65 - 85 = -20, so the text starts 20 left of
        // the label.
        At(labelColumn * p.characterWidth + Width(label) / 2 - Width(text) / 2 + p.leftMargin, line,
           text);
    }
    // Ending before column 54, by characters.
    void RightAt54(int line, const std::string& text) const {
        const PageLayoutStateRecord& p = PageLayoutState;
        // "  350.0(gpm)" has 12 characters and so starts at column 42.
        At((54 - static_cast<int>(text.size())) * p.characterWidth + p.leftMargin, line, text);
    }
};

// Centres in the space right of the logo. With a text width of 800, a logo of 100 and a title of
// 300, the title starts 100 + (800 - 100 - 300) / 2 = 300 from the left margin.
void CentredTitle(HDC dc, const char* title) {
    PageLayoutStateRecord& p = PageLayoutState;
    const int length = static_cast<int>(std::strlen(title));
    const int width = static_cast<unsigned short>(MeasureMarkupText(dc, title, length));
    DrawMarkupText(dc, p.leftMargin + p.logoWidth + (p.textWidth - p.logoWidth - width) / 2,
                   p.lineCount * p.lineHeight, title, length);
    AdvancePrintLine();
}

void Down(int lines) {
    for (int i = 0; i < lines; ++i)
        AdvancePrintLine();
}

void TowerBody(const Page& page, int schematicLeft) {
    const SystemSpecRecord& s = SystemSpec;
    const PageLayoutStateRecord& p = PageLayoutState;
    const int unit = UnitSettings.choices[UnitField::Temperature];
    const std::string flow = FlowUnitText();
    const char degree = '\xB0';

    page.Column(6, 0, "Evaporation");
    page.Column(6, 1, std::string("as % per 10") + degree + TemperatureLetter());
    // A stored rate of 0 stands for the default rate of the unit.
    float evaporation = s.EvaporationPercentPer10Degrees;
    std::string rate = Fmt("%4.2f", evaporation);
    // One percent per 10 degrees Fahrenheit equals 1.8 percent per 10 degrees Celsius or kelvin,
    // hence the two defaults. The number is replaced along with its text because the balance below
    // is computed from it.
    if (evaporation == 0.0f) {
        evaporation = unit == 0 ? 1.0f : 1.8f;
        rate = unit == 0 ? Fmt("%4.1f", evaporation) : Fmt("%4.2f", evaporation);
    }
    page.Column(6, 2, rate + " %");
    page.Column(60, 3, "Return");
    page.Column(60, 4, "Line");
    page.Column(6, 5, "Drift %");
    page.Column(60, 5, "Temperature");
    page.Column(6, 6, Fmt("%5.4f", s.DriftPercent));
    page.Column(60, 6, Temperature(s.HotTemperature, degree));
    page.Column(6, 8, "Leaks" + flow);
    page.Column(6, 9, Fmt("%7.5f", s.Leaks));

    // Centred on the tower: 0.3 of the schematic's width from its left edge.
    const int towerColumn = schematicLeft + static_cast<int>(0.3 * (40 * p.characterWidth));
    // towerColumn is a pixel position that already contains the left margin, so these lines use At
    // and not Column. With characters 10 wide the centre lies 120 right of schematicLeft.
    auto onTower = [&](int line, const std::string& text) {
        page.At(towerColumn - page.Width(text) / 2, line, text);
    };
    onTower(10, "Holding");
    onTower(11, "Capacity");
    std::string capacity;
    // The padding of "%8.0f" is dropped, as leading blanks would count in the width and push the
    // digits right of the centre.
    for (char c : Fmt("%8.0f", s.HoldingCapacity))
        if (c != ' ')
            capacity += c;
    onTower(12, capacity + VolumeUnitText());
    page.Column(60, 17, "Cold Well");
    page.Column(60, 18, "Temperature");
    page.Column(60, 19, Temperature(s.ColdTemperature, degree));

    page.Column(41, 23, "Recirculation");
    page.Under(41, "Recirculation", 24, "Rate " + Fmt("%7.1f", s.RecirculationRate) + flow);
    page.Column(29, 26, "Calculated Parameters");
    const float cycles = CycledRanges.ConcentrationRatio.Evaluation;
    const std::string at = "at " + CyclesText(cycles) + " cycles";
    // Centred by characters under the 21 of "Calculated Parameters": "at  4.00 cycles" has 15, so
    // it starts at column (21 - 15) / 2 + 29 = 32.
    page.At(((21 - static_cast<int>(at.size())) / 2 + 29) * p.characterWidth + p.leftMargin, 27,
            at);

    // The page's balance is computed the way the tower data dialog computes it, volumes and
    // flows converted to gallons and gpm, so the half life is in hours whatever the units; a
    // half life divided by 60 only for degrees Fahrenheit would print minutes as "Hrs" for
    // litres per minute. It is kept on the page: storing it, with 7200 x half life as the
    // residence time, would let a printout change what the dosage models compute with.
    TowerData data = {s.ColdTemperature, s.HotTemperature, s.HoldingCapacity, s.RecirculationRate,
                      s.DriftPercent,    s.Leaks,          evaporation,       cycles};
    const TowerBalanceRecord b = BalanceTower(data);
    const struct {
        const char* label;
        float value;
    } rows[] = {{"Makeup ", b.makeup},
                {"Blowdown ", b.blowdown},
                {"Evaporation ", b.evaporation},
                {"Drift ", b.drift}};
    int line = 29;
    for (const auto& row : rows) {
        page.Column(25, line, row.label);
        page.RightAt54(line, Fmt("%7.1f", row.value) + flow);
        ++line;
    }
    page.Column(25, line, "Half life");
    page.RightAt54(line, Fmt("%7.1f", b.halfLife) + " Hrs");
}

// No balance here: the stored values are printed as they are.
void OnceThroughBody(const Page& page) {
    const SystemSpecRecord& s = SystemSpec;
    const char degree = '\xF8';
    page.Column(46, 2, "Outlet (Hotter)");
    page.Column(46, 3, "Temperature");
    page.Column(46, 4, Temperature(s.HotTemperature, degree));
    page.Column(18, 8, "Residence");
    page.Column(18, 9, "Time (Seconds)");
    page.Column(18, 10, Fmt("%7.5f", s.ResidenceTime));
    page.Column(46, 15, "Inlet");
    page.Column(46, 16, "Temperature");
    page.Column(46, 17, Temperature(s.ColdTemperature, degree));
    page.Column(26, 18, "Circulation");
    page.Under(26, "Circulation", 19, "Rate " + Fmt("%7.1f", s.RecirculationRate) + FlowUnitText());
}

} // namespace

// The caption brings its own leading space, so it can follow a number directly, as in "5000 Gals".
std::string VolumeUnitText() {
    const int unit = UnitSettings.choices[UnitField::SystemVolume];
    return unit >= 0 && unit <= 3 ? kVolumeCaptions[unit] : kVolumeCaptions[0];
}

std::string FlowUnitText() {
    const int unit = UnitSettings.choices[UnitField::FlowRate];
    return unit >= 0 && unit <= 11 ? kFlowCaptions[unit] : kFlowCaptions[0];
}

void VolumeUnitCaption(char* text) {
    // The longest captions have 9 characters, so they fit the 16 bytes uncut.
    std::snprintf(text, 16, "%s", VolumeUnitText().c_str());
}

void FlowUnitCaption(char* text) {
    std::snprintf(text, 16, "%s", FlowUnitText().c_str());
}

// The limits are tested before rounding: 4 gives " 4.00" and 12 gives " 12.0", but 9.999 still
// takes the two-decimal format and gives "10.00".
std::string CyclesText(float cycles) {
    const char* format = cycles < 2.0f      ? "%5.3f"
                         : cycles < 10.0f   ? "%5.2f"
                         : cycles < 100.0f  ? "%5.1f"
                         : cycles < 1000.0f ? "%6.1f"
                                            : "%6.0f";
    return Fmt(format, cycles);
}

// Any kind other than 101 prints the once-through page.
void PrintSystemSpecs(std::int16_t kind) {
    const bool tower = kind == 101;
    HDC dc = BeginReport();
    if (!dc) {
        // EndReport runs on this path too, so BeginReport is paired with it whether or not a page
        // was started.
        EndReport();
        return;
    }
    PageLayoutStateRecord& p = PageLayoutState;
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    // The line height is taken anew from the font now selected, so the y position has to be worked
    // out again from the line count.
    p.lineHeight = tm.tmHeight + tm.tmExternalLeading;
    p.yPosition = p.lineCount * p.lineHeight;

    const int top = 17 * p.lineHeight;
    const int schematicLeft = (tower ? 19 : 20) * p.characterWidth + p.leftMargin;
    if (tower)
        DrawTowerSchematic(dc, schematicLeft, top, schematicLeft + 40 * p.characterWidth,
                           top + 20 * p.lineHeight);
    else
        DrawOnceThroughSchematic(dc, schematicLeft, top, schematicLeft + 22 * p.characterWidth,
                                 top + 15 * p.lineHeight);

    SelectObject(dc, ReportFontSet.body);
    CentredTitle(dc, tower ? "Cooling Tower System Specifications"
                           : "Once Through System Specifications");
    CentredTitle(dc, "Used in Dosage and Feed Rate Calculations");
    SelectObject(dc, ReportFontSet.normalOem);
    Down(1);
    PrintHeaderBlock(dc);
    Down(3);
    const Page page{dc, p.lineCount};
    if (tower) {
        TowerBody(page, schematicLeft);
        Down(35);
    } else {
        OnceThroughBody(page);
        Down(22);
    }
    p.yPosition = p.lineCount * p.lineHeight;
    EndReportPage(dc);
    EndReport();
    if (MainWindow) {
        ShowWindow(MainWindow, SW_SHOW);
        UpdateWindow(MainWindow);
    }
}
