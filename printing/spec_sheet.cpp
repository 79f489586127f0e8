// DrawSpecSheet: the sheet's font and page layout, the printed report's head routines pointed at
// the sheet for the time of the drawing, the body of each kind, and the copy to the clipboard.
#include "printing/spec_sheet.h"

#include "engine/start_values.h"
#include "engine/units.h"
#include "platform/clipboard.h"
#include "platform/gdi.h"
#include "platform/message_box.h"
#include "printing/page_head.h"
#include "printing/page_layout.h"
#include "printing/print_job.h"
#include "printing/spec_page.h"
#include "scenarios/current_tower_balance.h"
#include "state/app_state.h"
#include "state/report_headers.h"
#include "state/scenario_records.h"
#include "ui/markup_text.h"
#include "ui/spec_schematics.h"

#include <cstdio>
#include <cstring>
#include <string>

// Draws the plant data sheet into a memory bitmap and hands that bitmap to the clipboard.
// DrawSpecSheet has the surface made, lets DrawSpecSheetOn fill it, takes the surface apart and
// passes on the bitmap alone. While drawing, a SheetAsReport redirects the shared print context,
// fonts and page layout, so the routines that print a report's head work on the sheet. The bodies
// then place their cells relative to the line where the header block ended. The tower's balance is
// read from TowerBalance as it stands, so it has to be current before the sheet is drawn.
SpecSheetRecord SpecSheet;

const StartValues kStartValues(RecordGroup::Program, SpecSheet);

namespace {

// The report head routines draw on the print job's context in the report fonts: for the time of
// the sheet they draw on the sheet in its font, and everything is put back afterwards.
class SheetAsReport {
public:
    // The initialisers save the shared state before the body overwrites it. The page layout is
    // only saved here; the caller fills in the sheet's values afterwards.
    SheetAsReport(HDC dc, HFONT font)
        : layout_(PageLayoutState), fonts_(ReportFontSet), printer_(PrintJobState.dialog.hDC) {
        PrintJobState.dialog.hDC = dc;
        // Every report font becomes the same handle, which must therefore outlive this object.
        ReportFontSet.body = ReportFontSet.title = ReportFontSet.normalOem = font;
        ReportFontSet.normalAnsi = ReportFontSet.boldAnsi = font;
    }
    // Restoring in the destructor covers every way out of the scope. The line count and y position
    // go back too, as part of the layout.
    ~SheetAsReport() {
        PageLayoutState = layout_;
        ReportFontSet = fonts_;
        PrintJobState.dialog.hDC = printer_;
    }
    // A copy would restore the saved state a second time, at its own end.
    SheetAsReport(const SheetAsReport&) = delete;
    SheetAsReport& operator=(const SheetAsReport&) = delete;

private:
    PageLayoutStateRecord layout_;
    ReportFontSetRecord fonts_;
    HDC printer_;
};

std::string Fmt(const char* format, float value) {
    char text[64];
    std::snprintf(text, sizeof text, format, static_cast<double>(value));
    return text;
}

// 0xB0 is the degree sign in the ANSI character set the sheet font asks for. The letter is joined
// on separately, since C or F straight after \xB0 in one literal would be read as more hex digits.
std::string Degrees(float value) {
    static const char* const letters[] = {"F", "C", "K"};
    const int unit = UnitSettings.choices[UnitField::Temperature];
    return Fmt("%5.2f", value) + "\xB0" + (unit >= 0 && unit <= 2 ? letters[unit] : "");
}

struct Sheet {
    HDC dc;
    int h; // the line of the header block's end

    // Columns count from the left margin, lines from h. With a margin of five characters, column 6
    // starts 11 character widths from the sheet's edge.
    void Cell(int column, int line, const std::string& text) const {
        const PageLayoutStateRecord& p = PageLayoutState;
        DrawMarkupText(dc, column * p.characterWidth + p.leftMargin, (h + line) * p.lineHeight,
                       text.c_str(), static_cast<int>(text.size()));
    }
    // Ending at column 54.
    void RightAt54(int line, const std::string& text) const {
        // A text of 12 characters, such as "  350.0(gpm)", starts at column 42.
        Cell(54 - static_cast<int>(text.size()), line, text);
    }
};

void TowerBody(const Sheet& s) {
    const SystemSpecRecord& spec = SystemSpec;
    const int unit = UnitSettings.choices[UnitField::Temperature];
    const std::string flow = FlowUnitText();
    const char* letters[] = {"F", "C", "K"};
    s.Cell(6, 3, "Evaporation");
    s.Cell(6, 4, std::string("as % per 10\xB0") + (unit >= 0 && unit <= 2 ? letters[unit] : ""));
    const float evaporation = spec.EvaporationPercentPer10Degrees;
    std::string rate = Fmt("%4.2f", evaporation);
    // Only the text takes the default, " 1.0" for Fahrenheit and "1.80" otherwise; the balance
    // below is read, not computed from this rate.
    if (evaporation == 0.0f)
        rate = unit == 0 ? Fmt("%4.1f", 1.0f) : Fmt("%4.2f", 1.8f);
    s.Cell(6, 5, rate + " %");
    s.Cell(64, 7, "Return Line");
    s.Cell(6, 8, "Drift %");
    s.Cell(64, 8, "Temperature");
    s.Cell(6, 9, Fmt("%5.4f", spec.DriftPercent));
    s.Cell(30, 9, "Holding");
    s.Cell(64, 9, Degrees(spec.HotTemperature));
    s.Cell(29, 10, "Capacity");
    s.Cell(6, 11, "Leaks" + flow);
    // The padding is kept here: the number fills columns 25 to 32 and the unit follows from column
    // 33.
    s.Cell(25, 11, Fmt("%8.0f", spec.HoldingCapacity) + VolumeUnitText());
    s.Cell(6, 12, Fmt("%7.5f", spec.Leaks));
    s.Cell(64, 16, "Cold Well");
    s.Cell(64, 17, "Temperature");
    s.Cell(64, 18, Degrees(spec.ColdTemperature));
    s.Cell(44, 22, "Recirculation");
    s.Cell(43, 23, "Rate " + Fmt("%7.1f", spec.RecirculationRate) + flow);
    s.Cell(29, 25, "Calculated Parameters");
    const std::string at = "at " + CyclesText(TowerCycles()) + " cycles";
    // Centred under the 21 characters of the line above: 15 characters start at 29 + 3 = 32.
    s.Cell(29 + (21 - static_cast<int>(at.size())) / 2, 26, at);
    const TowerBalanceRecord& b = TowerBalance;
    const struct {
        const char* label;
        float value;
    } rows[] = {{"Makeup ", b.makeup},
                {"Blowdown ", b.blowdown},
                {"Evaporation ", b.evaporation},
                {"Drift ", b.drift}};
    int line = 28;
    for (const auto& row : rows) {
        s.Cell(25, line, row.label);
        s.RightAt54(line, Fmt("%7.1f", row.value) + flow);
        ++line;
    }
    s.Cell(25, 32, "Half life");
    s.RightAt54(32, Fmt("%7.1f", b.halfLife) + " Hrs");
}

void OnceThroughBody(const Sheet& s) {
    const SystemSpecRecord& spec = SystemSpec;
    s.Cell(46, 4, "Outlet (Hotter)");
    s.Cell(46, 5, "Temperature");
    s.Cell(46, 6, Degrees(spec.HotTemperature));
    s.Cell(18, 10, "Residence");
    s.Cell(18, 11, "Time (Seconds)");
    s.Cell(18, 12, Fmt("%7.5f", spec.ResidenceTime));
    s.Cell(46, 14, "Inlet");
    s.Cell(46, 15, "Temperature");
    s.Cell(46, 16, Degrees(spec.ColdTemperature));
    s.Cell(30, 19, "Circulation");
    s.Cell(28, 20, "Rate " + Fmt("%7.1f", spec.RecirculationRate) + FlowUnitText());
}

// Centres over the full text width, as the sheet has no logo, and leaves the line count alone: the
// caller advances it.
void Centred(HDC dc, const char* text) {
    PageLayoutStateRecord& p = PageLayoutState;
    const int length = static_cast<int>(std::strlen(text));
    const int width = static_cast<unsigned short>(MeasureMarkupText(dc, text, length));
    DrawMarkupText(dc, (p.textWidth - width) / 2 + p.leftMargin, p.lineCount * p.lineHeight, text,
                   length);
}

void Down(int lines) {
    for (int i = 0; i < lines; ++i)
        AdvancePrintLine();
}

// A rule at the current line; the y position follows the line for the head routines after it.
void Rule(HDC dc) {
    DrawRuleAtLine(dc, 80, 0);
    PageLayoutState.yPosition = PageLayoutState.lineCount * PageLayoutState.lineHeight;
}

} // namespace

// An open surface is kept and reported as success, so a second call makes nothing new.
int CreateSpecSheetWindow() {
    if (SpecSheet.open)
        return 1;
    HDC screen = GetDC(nullptr);
    HGDIOBJ former = SelectObject(screen, GetStockObject(OEM_FIXED_FONT));
    TEXTMETRICA tm{};
    GetTextMetricsA(screen, &tm);
    SelectObject(screen, former);
    const int height = 78 * (tm.tmHeight + tm.tmExternalLeading);
    // The sheet font is height / 55 high; fixed-pitch cells are about 0.6 of that wide.
    const int width = tm.tmAveCharWidth ? 90 * ((height / 55) * 6 / 10 + 1) : 2000;
    SpecSheet.dc = CreateCompatibleDC(screen);
    // Made from the screen context: a new memory context holds a monochrome bitmap, and one
    // compatible with it would be monochrome too.
    SpecSheet.bitmap = height > 0 ? CreateCompatibleBitmap(screen, width, height) : nullptr;
    ReleaseDC(nullptr, screen);
    // Either handle may exist without the other, so each is freed by itself; the cleared record
    // lets the next call start afresh.
    if (!SpecSheet.dc || !SpecSheet.bitmap) {
        if (SpecSheet.bitmap)
            DeleteObject(SpecSheet.bitmap);
        if (SpecSheet.dc)
            DeleteDC(SpecSheet.dc);
        SpecSheet = SpecSheetRecord{};
        return 0;
    }
    // The former bitmap is kept because the sheet's must be selected out again before it goes to
    // the clipboard.
    SpecSheet.formerBitmap = SelectObject(SpecSheet.dc, SpecSheet.bitmap);
    SpecSheet.width = width;
    SpecSheet.height = height;
    SpecSheet.open = 1;
    return 1;
}

// Kind 0 is the once-through sheet and any other value the tower. The width only bounds the white
// fill; the text columns follow from the font.
void DrawSpecSheetOn(HDC dc, std::int16_t kind, int width, int height) {
    RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HFONT font =
        CreateFontA(height / 55, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_SWISS, nullptr);
    // The stock font stands in when none could be created. font stays null then, so the end
    // deletes only a font made here.
    HFONT used = font ? font : static_cast<HFONT>(GetStockObject(ANSI_FIXED_FONT));
    HGDIOBJ formerFont = SelectObject(dc, used);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    {
        // The inner block ends the redirection before the font it points to is deleted.
        SheetAsReport report(dc, used);
        PageLayoutStateRecord& p = PageLayoutState;
        p.columns = 80;
        // Measured in the font selected above. The five-column margin plus the 80 columns of text
        // leaves five of the sheet's 90 columns free on the right.
        p.textWidth = MeasureRule(dc, 80, 0);
        p.characterWidth = p.textWidth / 80;
        p.leftMargin = 5 * p.characterWidth;
        p.lineHeight = tm.tmHeight + tm.tmExternalLeading;
        p.lineCount = 0;
        p.yPosition = 0;
        p.physicalWidth = p.printableWidth = p.textWidth;
        p.physicalHeight = p.printableHeight = 55 * p.lineHeight;
        p.logoBitmapWidth = p.logoBitmapHeight = p.logoWidth = p.logoHeight = 0;
        p.headerTop = p.headerBottom = 0;

        // The schematic sits at fixed cells from the top, whatever the head takes.
        const int cw = p.characterWidth, lh = p.lineHeight;
        if (kind == 0)
            StretchSchematic(dc, kBitmapOnceThroughSchematic, 26 * cw + p.leftMargin, 17 * lh,
                             15 * cw, 15 * lh);
        else
            StretchSchematic(dc, kBitmapTowerSchematic, 17 * cw + p.leftMargin, 14 * lh, 50 * cw,
                             24 * lh);

        Rule(dc);
        Down(2);
        // The title is optional, so the header block may start at different lines.
        if (ReportHeaders.TitleFlag) {
            p.yPosition = p.lineCount * p.lineHeight;
            PrintPageTitle(dc);
        }
        Centred(dc, kind == 0 ? "Once Through System Specifications"
                              : "Cooling Tower System Specifications");
        Down(1);
        Centred(dc, "Used in Dosage and Feed Rate Calculations");
        Down(2);
        // Centred works from the line count and leaves the y position alone, so it is brought
        // level before the header block is printed.
        p.yPosition = p.lineCount * p.lineHeight;
        PrintHeaderBlock(dc);
        Down(1); // the block's closing rule
        const Sheet sheet{dc, p.lineCount};
        if (kind == 0) {
            OnceThroughBody(sheet);
            p.lineCount = sheet.h + 21;
        } else {
            TowerBody(sheet);
            p.lineCount = sheet.h + 34;
        }
        Rule(dc);
        if (ReportHeaders.HeaderLinesFlag)
            PrintHeaderLines(dc);
    }
    // A font must not be deleted while it is selected in a context.
    SelectObject(dc, formerFont);
    if (font)
        DeleteObject(font);
}

void DrawSpecSheet(std::int16_t kind) {
    if (!CreateSpecSheetWindow()) {
        MessageBoxA(MainWindow,
                    "The plant data sheet could not be made. Nothing was copied to the "
                    "clipboard.",
                    "WARNING", MB_OK | MB_ICONINFORMATION);
        return;
    }
    DrawSpecSheetOn(SpecSheet.dc, kind, SpecSheet.width, SpecSheet.height);
    // A bitmap given to the clipboard must not be selected in a context. The handle is saved
    // before the record is cleared, and from here this function owns it.
    SelectObject(SpecSheet.dc, SpecSheet.formerBitmap);
    HBITMAP bitmap = SpecSheet.bitmap;
    DeleteDC(SpecSheet.dc);
    SpecSheet = SpecSheetRecord{};
    if (!OpenClipboard(MainWindow)) {
        DeleteObject(bitmap);
        MessageBoxA(MainWindow,
                    "The clipboard is in use by another program. The plant data sheet was not "
                    "copied.",
                    "WARNING", MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Emptying drops the former contents and makes the main window the clipboard's owner, which
    // has to happen before data is set.
    EmptyClipboard();
    // On success the system owns the bitmap and it must not be deleted here; on failure it is
    // still ours to free.
    if (!SetClipboardData(CF_BITMAP, bitmap)) {
        DeleteObject(bitmap);
        MessageBoxA(MainWindow, "The plant data sheet could not be put on the clipboard.",
                    "WARNING", MB_OK | MB_ICONINFORMATION);
    }
    // Reached after success and failure alike, since an open clipboard stays closed to other
    // programs.
    CloseClipboard();
}
