// The one-page water report.
//
// [SECTION] Frame: fonts, background, set-up and clean-up
// [SECTION] Identification and water chemistry
// [SECTION] Scale and corrosion table: columns
// [SECTION] Scale and corrosion table: rows and footnotes
#include "printing/one_page_report.h"

#include "engine/analysis.h"
#include "engine/dosage_model.h"
#include "engine/start_values.h"
#include "engine/units.h"
#include "platform/resources.h"
#include "printing/one_page_layout.h"
#include "printing/page_head.h"
#include "printing/page_layout.h"
#include "printing/print_job.h"
#include "printing/report_frame.h"
#include "state/app_state.h"
#include "state/display_config.h"
#include "state/graph_window.h"
#include "state/one_page_state.h"
#include "state/product_slots.h"
#include "state/selection_records.h"
#include "state/water_steps.h"
#include "ui/bitmap_scaling.h"
#include "ui/cell_text.h"
#include "ui/formatters.h"
#include "ui/index_rules.h"
#include "ui/markup_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

// Not reset: a hook that InstallHooks() sets; the test mains set it again before every test.
OnePageGraphPainter OnePageGraphHook = nullptr;

// Carries the context and position of the chemistry block to BuildCationLabel and BuildAnionLabel,
// which receive nothing but a row code. Its dc is null outside a drawing, and DrawChemistryRow
// then does nothing.
OnePageChemistryPlace OnePageChemistry = {};

const StartValues kStartValues(RecordGroup::Program, OnePageChemistry);

namespace {

constexpr COLORREF kReportInk = RGB(4, 4, 60);
constexpr COLORREF kBoxColour = RGB(240, 240, 240);
constexpr COLORREF kFrameColour = RGB(200, 200, 200);
constexpr COLORREF kFootnoteInk = RGB(120, 120, 120);
constexpr COLORREF kGraphTextColour = RGB(0, 0, 0);

// The state the sections share during one drawing.
struct Drawing {
    HDC dc = nullptr;
    // 1 prints through the print job; other values draw into the context the caller gave.
    int target = 0;
    // Borrowed handles, either from OnePageScreenFonts or from ReportFontSet. The drawing does not
    // delete them.
    OnePageFontSetRecord fonts{};
    HFONT formerFont = nullptr;
    HPEN boxPen = nullptr;
    HPEN framePen = nullptr;
    HBRUSH boxBrush = nullptr;
    // Made by DrawTableColumns when an output name is too wide. It belongs to this drawing, and
    // DrawOnePageReport deletes it at the end.
    HFONT columnFont = nullptr;
    int cw = 0; // BodyCharWidth
    // Changes during the drawing: DrawWaterChemistry sets it again, and DrawTableColumns sets it
    // to 0 in portrait. A value derived from it, such as titleX, keeps the edge that was valid
    // when it was computed.
    int leftEdge = 0;
    int titleX = 0;
    int chemistryX = 0;
    // Lowest y reserved for the chemistry block, so that a short row list does not pull the table
    // up.
    int chemistryBottom = 0;
    // Right end of the chemistry rule, used again as the nominal right end of the table so that
    // both blocks finish at about the same x.
    int chemistryRuleEnd = 0;
    OnePageGrid grid{};
    bool outputOn[4] = {};

    // Refers to the shared layout state instead of a copy, because DrawChemistryRow reads the same
    // position without access to this struct.
    int& y() { return PageLayoutState.yPosition; }
    int& lineHeight() { return PageLayoutState.lineHeight; }

    // Puts the context's own font back first, so that it is the one restored at the end.
    void Select(HFONT font) {
        SelectObject(dc, formerFont);
        SelectObject(dc, font);
    }
    // Line height (and average character width) of the selected font.
    int Measure() {
        TEXTMETRICA tm{};
        GetTextMetricsA(dc, &tm);
        // Selecting a font does not update the line height; only this call does. tmHeight already
        // contains the internal leading, so adding it again spaces the lines more widely: a height
        // of 16 with an internal leading of 3 gives 19.
        lineHeight() = tm.tmHeight + tm.tmInternalLeading + tm.tmExternalLeading;
        return tm.tmAveCharWidth;
    }
    int Width(const std::string& text) const {
        // Keeps the low 16 bits of the result as the width in pixels.
        return static_cast<unsigned short>(
            MeasureMarkupText(dc, text.c_str(), static_cast<int>(text.size())));
    }
    void Text(int x, int y0, const std::string& text) const {
        DrawMarkupText(dc, x, y0, text.c_str(), static_cast<int>(text.size()));
    }
    void RightAligned(int right, int y0, const std::string& text) const {
        Text(right - Width(text), y0, text);
    }
    void Centred(int centre, int y0, const std::string& text) const {
        Text(centre - Width(text) / 2, y0, text);
    }
    void Rule(HPEN pen, int x1, int x2, int y0) const {
        // Puts the previous pen back, which lets DrawTableRows rely on the box pen still being
        // selected after it has drawn rules in the frame pen.
        HGDIOBJ previous = SelectObject(dc, pen);
        MoveToEx(dc, x1, y0, nullptr);
        LineTo(dc, x2, y0);
        SelectObject(dc, previous);
    }
};

// [SECTION] Frame: fonts, background, set-up and clean-up --------------------------------------

HFONT MakeFont(int height, int weight, BYTE charset) {
    return CreateFontA(height, 0, 0, 0, weight, 0, 0, 0, charset, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Tahoma");
}

// Picks a height from the window, reduces it until the page fits across, then replaces the four
// shared screen fonts. A window 850 pixels high with 68 rows starts at 850 / 68 = 12.
int CreateScreenFonts(HDC dc, HWND window, int rows, int columns) {
    const int r = rows ? rows : 68;
    RECT rect{};
    GetWindowRect(window, &rect);
    const int width = std::abs(rect.right - rect.left);
    const int height = std::abs(rect.bottom - rect.top);
    const int limit = columns ? width / columns : 0;
    int h = height / r;
    // The probe only measures; it is put out of the context and deleted at once.
    HFONT probe = MakeFont(h, FW_BOLD, OEM_CHARSET);
    HGDIOBJ previous = SelectObject(dc, probe);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, previous);
    DeleteObject(probe);
    // Scales the height down in proportion when the bold face is wider than a column allows. With
    // a limit of 10, an average width of 12 and a height of 20, h becomes 10 * 20 / 12 = 16.
    if (columns && tm.tmAveCharWidth > limit && tm.tmAveCharWidth > 0)
        h = static_cast<int>(static_cast<long long>(limit) * tm.tmHeight / tm.tmAveCharWidth);
    // The page is laid out in body character widths (214 across a landscape page, 182 across a
    // portrait one, up to the end of the water chemistry block): a face whose characters are
    // wider than the layout assumes gets a smaller height, so that the page stays inside the
    // window.
    // Small faces measure in coarse steps: the height never goes below the last one whose
    // characters are at least 3 pixels wide.
    const int needed = (width > height ? 214 : 182) + 2;
    int kept = h;
    // Tries at most 16 heights, each one pixel smaller. If none fits, the last height whose
    // characters were at least 3 pixels wide is kept.
    for (int trial = h; trial > 1 && trial > h - 16; --trial) {
        HFONT body = MakeFont(trial, FW_NORMAL, OEM_CHARSET);
        HGDIOBJ before = SelectObject(dc, body);
        TEXTMETRICA bodyMetrics{};
        GetTextMetricsA(dc, &bodyMetrics);
        SelectObject(dc, before);
        DeleteObject(body);
        const int cw = bodyMetrics.tmAveCharWidth;
        if (cw < 3)
            break;
        kept = trial;
        if (static_cast<long long>(cw) * needed <= width)
            break;
    }
    h = kept;
    OnePageFontSetRecord& f = OnePageScreenFonts;
    // The old fonts must go before new handles overwrite the old ones, or each redraw would leak
    // four fonts. DrawOnePageReport puts the former font back at its end, so none of them is still
    // selected by it.
    for (HFONT* font : {&f.body, &f.boldBody, &f.heading, &f.subheading}) {
        if (*font)
            DeleteObject(*font);
        *font = nullptr;
    }
    f.body = MakeFont(h, FW_NORMAL, OEM_CHARSET);
    f.boldBody = MakeFont(h, FW_BOLD, OEM_CHARSET);
    // Dividing by a factor below 1 makes the headings larger than the body: a body height of 12
    // gives 12 / 0.65 = 18.
    f.heading = MakeFont(static_cast<int>(h / 0.65), FW_BOLD, ANSI_CHARSET);
    f.subheading = MakeFont(static_cast<int>(h / 0.8), FW_BOLD, ANSI_CHARSET);
    return 0;
}

// Copies handles that ReportFontSet keeps owning, so it has to run after the page fonts have been
// made. The order of the four must match the members of OnePageFontSetRecord.
OnePageFontSetRecord PrinterFonts() {
    return {ReportFontSet.normalOem, ReportFontSet.body, ReportFontSet.title, ReportFontSet.large};
}

// Pale paper: a soft blue-grey wash that deepens toward the edges. Each
// picture has the proportions of the pages it covers and is stretched over them.
RgbPixels PaperPixels(int width, int height) {
    // Three bytes per pixel, with no padding between rows. Both sides must be at least 2, because
    // the distances below divide by the side minus 1.
    RgbPixels image{width, height, {}};
    image.bytes.resize(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double dx = std::abs(2.0 * x / (width - 1) - 1.0);
            const double dy = std::abs(2.0 * y / (height - 1) - 1.0);
            // The sixth power keeps the middle flat and darkens only near the border. Halfway out,
            // 0.5 to the sixth is about 0.016, and red drops from 253 to 252; at the border it
            // reaches 235.
            const double edge = std::pow(std::max(dx, dy), 6.0);
            std::uint8_t r = static_cast<std::uint8_t>(253 - 18 * edge);
            std::uint8_t g = static_cast<std::uint8_t>(253 - 13 * edge);
            std::uint8_t b = static_cast<std::uint8_t>(255 - 5 * edge);
            std::uint8_t* p = &image.bytes[(static_cast<std::size_t>(y) * width + x) * 3];
            p[0] = r, p[1] = g, p[2] = b;
        }
    }
    return image;
}

// Registers a maker for each background number once per run. Both background painters call it
// before LoadBitmapA asks for one of those numbers.
void RegisterBackgrounds() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    struct Size {
        int id, width, height;
    };
    for (Size s : {Size{kOnePageTallBackground, 255, 330}, Size{kOnePageWideBackground, 330, 255},
                   Size{kOnePageTallPrintBackground, 255, 330}, Size{kOnePageWidePanorama, 386, 50},
                   Size{kOnePageTallPanorama, 372, 70}})
        RegisterImageMaker(MAKEINTRESOURCEA(s.id), [s] { return PaperPixels(s.width, s.height); });
}

// The window background scaled to the client size, kept until the size changes.
// Not reset: a cache of the window background scaled to a size, keyed on that size (the same
// picture whatever ran before); a reset would lose the bitmap, not delete it.
struct KeptBackground {
    // Owned here. PaintPageBackground deletes it before storing a bitmap of another size.
    HBITMAP bitmap = nullptr;
    int width = 0;
    int height = 0;
} keptBackground;

void PrintBackground(HDC printer) {
    // Gives up only when the device reports neither kind of bitmap transfer. The report is then
    // printed on plain paper.
    if ((GetDeviceCaps(printer, RASTERCAPS) & (RC_BITBLT | RC_STRETCHBLT)) == 0)
        return;
    const int w = GetDeviceCaps(printer, HORZRES);
    const int h = GetDeviceCaps(printer, VERTRES);
    RegisterBackgrounds();
    HBITMAP bitmap = LoadBitmapA(nullptr, MAKEINTRESOURCEA(PrinterBackgroundFor(w, h)));
    if (!bitmap)
        return;
    HDC memory = CreateCompatibleDC(printer);
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    HGDIOBJ old = SelectObject(memory, bitmap);
    SetStretchBltMode(printer, HALFTONE);
    StretchBlt(printer, 0, 0, w, h, memory, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    // The bitmap has to leave the memory context before it is deleted, because GDI does not delete
    // a bitmap that is still selected.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
}

} // namespace

// This and CreateTallScreenFonts share one implementation. The landscape or portrait width is
// decided there from the window's own size, not by which of the two was called.
int CreateWideScreenFonts(HDC dc, HWND window, int rows, int columns) {
    return CreateScreenFonts(dc, window, rows, columns);
}

int CreateTallScreenFonts(HDC dc, HWND window, int rows, int columns) {
    return CreateScreenFonts(dc, window, rows, columns);
}

void PaintPageBackground(HWND window, HDC dc) {
    RECT client{};
    GetClientRect(window, &client);
    const int w = std::abs(client.right - client.left) + 1;
    const int h = std::abs(client.bottom - client.top) + 1;
    KeptBackground& kept = keptBackground;
    // Scaling is repeated only after a change of size. If the last attempt produced no bitmap, the
    // next paint tries again, even at the same size.
    if (!kept.bitmap || kept.width != w || kept.height != h) {
        if (kept.bitmap)
            DeleteObject(kept.bitmap);
        kept = {};
        RegisterBackgrounds();
        if (HBITMAP source = LoadBitmapA(nullptr, MAKEINTRESOURCEA(WindowBackgroundFor(w, h)))) {
            kept.bitmap =
                ScaleBitmap(source, static_cast<unsigned short>(w), static_cast<unsigned short>(h));
            DeleteObject(source);
        }
        kept.width = w;
        kept.height = h;
    }
    if (!kept.bitmap)
        return;
    HDC memory = CreateCompatibleDC(dc);
    SetMapMode(memory, GetMapMode(dc));
    HGDIOBJ old = SelectObject(memory, kept.bitmap);
    BitBlt(dc, 0, 0, w, h, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
}

void PrintPageBackground(HDC printer) {
    PrintBackground(printer);
}

// Takes a private copy of the active profile: kind 1 is the temperature profile and kind 2 the pH
// profile. Any other kind leaves the previous copy as it was. Without sideValues the doses and
// corrosion rates also keep their earlier contents.
void CopyOnePageProfile(bool sideValues) {
    const ProfileTableRecord* table = ProfileKind == 1   ? &TempProfile
                                      : ProfileKind == 2 ? &PhProfile
                                                         : nullptr;
    if (!table)
        return;
    OnePageProfileCopyRecord& c = OnePageProfileCopy;
    CopyAnalysisTable(c.waters, table->waters);
    // The sizes come from the destination, so each source array must be at least as large as its
    // copy.
    std::memcpy(c.results, table->results, sizeof c.results);
    if (!sideValues)
        return;
    std::memcpy(c.productOneDose, table->productOneDose, sizeof c.productOneDose);
    std::memcpy(c.productTwoDose, table->productTwoDose, sizeof c.productTwoDose);
    std::memcpy(c.metalOneRate, table->metalOneRate, sizeof c.metalOneRate);
    std::memcpy(c.metalTwoRate, table->metalTwoRate, sizeof c.metalTwoRate);
}

namespace {

// [SECTION] Identification and water chemistry -------------------------------------------------

// One row of the cation or anion column at the current y, in the font the caller selected.
void DrawChemistryRow(bool cation, int code) {
    const OnePageChemistryPlace& at = OnePageChemistry;
    // No drawing is under way, so there is no context to draw into.
    if (!at.dc)
        return;
    const auto text = [&](int x, const std::string& t) {
        DrawMarkupText(at.dc, x, PageLayoutState.yPosition, t.c_str(), static_cast<int>(t.size()));
    };
    std::string label;
    float value = 0;
    // Positions are counted in body character widths from the block's left edge. With a width of
    // 5, a cation label starts 20 pixels in and its value ends at 175; an anion label starts at
    // 220 and its value ends at 395.
    const int labelX = at.chemistryX + (cation ? 4 : 44) * at.cw;
    const int valueRight = at.chemistryX + (cation ? 35 : 79) * at.cw;
    if (!ChemistryRowText(cation, code, label, value)) {
        text(labelX, "        ");
        text(valueRight, "        ");
        return;
    }
    text(labelX, label);
    const std::string cell = Value7(value);
    text(valueRight - static_cast<unsigned short>(
                          MeasureMarkupText(at.dc, cell.c_str(), static_cast<int>(cell.size()))),
         cell);
}

// Draws the title and the two readings at the current y, in the place PlaceParameters chose. It
// leaves the body font selected, because the row loop goes on drawing with it.
void DrawParameters(Drawing& d, ParametersPlace place, int lb) {
    const int y0 = d.y();
    const int cationX = d.chemistryX, anionX = d.chemistryX + 40 * d.cw;
    const int titleX = (place == ParametersPlace::AnionColumn ? anionX : cationX) + 2 * d.cw;
    d.Select(d.fonts.boldBody);
    d.Text(titleX, y0, "PARAMETERS");
    d.Select(d.fonts.body);
    const float* water = OnePageWater().analysis.values;
    const std::string temperature = Value7(water[IonSlot::Temperature]);
    const std::string ph = Value7(water[IonSlot::Ph]);
    if (place == ParametersPlace::Across) {
        d.Text(cationX + 4 * d.cw, y0 + lb, TemperatureRowLabel());
        d.RightAligned(cationX + 35 * d.cw, y0 + lb, temperature);
        d.Text(anionX + 4 * d.cw, y0 + lb, "Sample pH");
        d.RightAligned(anionX + 39 * d.cw, y0 + lb, ph);
        // Across uses one line below the title, and the loop adds only one line itself, so the
        // second is added here. The one-column layouts leave y alone, because rows of the other
        // column may still be drawn beside them.
        d.y() += lb;
        return;
    }
    const int x = place == ParametersPlace::AnionColumn ? anionX : cationX;
    d.Text(x + 4 * d.cw, y0 + lb, TemperatureRowLabel());
    d.RightAligned(x + 35 * d.cw + (x == anionX ? 4 * d.cw : 0), y0 + lb, temperature);
    d.Text(x + 4 * d.cw, y0 + 2 * lb, "Sample pH");
    d.RightAligned(x + 35 * d.cw + (x == anionX ? 4 * d.cw : 0), y0 + 2 * lb, ph);
}

void DrawIdentification(Drawing& d, int& titleLine) {
    // Taken before the body font is measured, while the shared line height is still that of the
    // heading. The rule under the title needs the heading's height.
    int lh = d.lineHeight();
    if (OnePageOrientation == 1)
        d.y() += 2 * lh;
    const int y0 = d.y();
    // Handed back so that DrawWaterChemistry can start its title on the same line to the right.
    titleLine = y0;
    d.Text(d.titleX, y0, "SYSTEM IDENTIFICATION");
    d.Select(d.fonts.body);
    const int cw = d.Measure();
    const int lb = d.lineHeight();
    d.Rule(d.framePen, d.titleX, d.titleX + 63 * cw, y0 + lh);
    d.y() = y0 + 2 * lb;
    const StoredWater& water = OnePageWater();
    for (const char* line : water.texts.line) {
        // Bounded by the field size, so a line that fills its field without a terminator is still
        // read correctly. An empty line is drawn as two spaces and keeps its row.
        const std::size_t length = strnlen(line, sizeof water.texts.line[0]);
        const std::string text = length ? std::string(line, length) : std::string("  ");
        // Draws the stored text character by character, while Text would pass it through the
        // markup routine used for formulas.
        TextOutA(d.dc, d.titleX, d.y(), text.c_str(), static_cast<int>(text.size()));
        d.y() += lb;
    }
    d.y() += lb;
    char number[16];
    std::snprintf(number, sizeof number, "%5d", water.analysis.sampleNumber);
    const int order = UnitSettings.choices[UnitField::DateOrder];
    d.Text(d.titleX, d.y(), "Sample ID#:");
    d.Text(d.titleX + 24 * cw, d.y(), number);
    d.y() += lb;
    d.Text(d.titleX, d.y(), "ID:");
    d.Text(d.titleX + 25 * cw, d.y(), number);
    d.y() += lb;
    d.Text(d.titleX, d.y(), "Report Date:");
    d.Text(d.titleX + 25 * cw, d.y(), FormatReportDate(water.analysis.reportDate, order));
    d.y() += lb;
    d.Text(d.titleX, d.y(), "Sample Date:");
    d.Text(d.titleX + 25 * cw, d.y(), FormatReportDate(water.analysis.sampleDate, order));
    d.y() += lb;
    d.Text(d.titleX + 25 * cw, d.y(), "at");
    d.Text(d.titleX + 29 * cw, d.y(), FormatSampleTime(water.analysis.sampleTime));
}

// Starts again at the identification title's line and builds the block to its right. Heading, bold
// and body fonts are each measured just before their line height is used. Body comes last, since
// the rows are drawn in it.
void DrawWaterChemistry(Drawing& d, int y0) {
    const bool landscape = OnePageOrientation == 2;
    d.Select(d.fonts.body);
    int cw = d.Measure();
    d.leftEdge = (landscape ? 30 : 10) * cw;
    d.chemistryX = d.leftEdge + (landscape ? 104 : 92) * cw;
    d.y() = y0;
    d.Select(d.fonts.heading);
    d.Measure();
    const int lh = d.lineHeight();
    SetTextColor(d.dc, kReportInk);
    d.Text(d.chemistryX + 2 * cw, y0, "WATER CHEMISTRY");
    d.chemistryRuleEnd = d.chemistryX + 80 * cw;
    d.Rule(d.framePen, d.chemistryX + 2 * cw, d.chemistryRuleEnd, y0 + lh);
    d.Select(d.fonts.boldBody);
    d.Measure();
    const int lbb = d.lineHeight();
    d.y() = y0 + 2 * lbb;
    d.Text(d.chemistryX + 2 * cw, d.y(), "CATIONS");
    d.Text(d.chemistryX + 42 * cw, d.y(), "ANIONS");
    d.y() += lbb;
    const int y1 = d.y();
    d.Select(d.fonts.body);
    d.Measure();
    const int lb = d.lineHeight();
    // Reserves eleven body lines below the CATIONS and ANIONS headings, even when fewer rows
    // print.
    d.chemistryBottom = y1 + 11 * lb;
    // Must be set before the loop, because the label functions find their context and position
    // here.
    OnePageChemistry = {d.dc, d.chemistryX, cw};

    const ChemistryRowLists& lists = CationAnionRows;
    const int c = lists.cationCount, a = lists.anionCount;
    const ParametersPlacement placement = PlaceParameters(c, a);
    const int n = std::max(c, a);
    // Runs past the longer list so that the PARAMETERS group has room. With 9 cations and 14
    // anions it makes 15 passes: the group starts at i = 11, and the pass at i = 14 has no row
    // left.
    for (int i = 0; i < n + placement.extraRows; ++i) {
        const bool hasCation = i < c;
        // A pass with neither ion adds half a line of space, except the one that starts the
        // PARAMETERS group, whose title follows the last row directly.
        const bool hasAnion = i < a;
        if (!hasCation && !hasAnion && i != placement.row)
            d.y() += lb / 2;
        if (hasCation)
            BuildCationLabel(lists.cation[i]);
        if (hasAnion)
            BuildAnionLabel(lists.anion[i]);
        if (i == placement.row)
            DrawParameters(d, placement.place, lb);
        d.y() += lb;
    }
}

// [SECTION] Scale and corrosion table: columns -------------------------------------------------

const ProductSlot* OutputSlot(int i) {
    static const ProductSlot* const kSlots[4] = {&ProductOne, &ProductTwo, &MetalOne, &MetalTwo};
    return kSlots[i];
}

std::string SlotName(int i) {
    const char* name = OutputSlot(i)->record.name;
    return std::string(name, strnlen(name, sizeof OutputSlot(i)->record.name));
}

int SlotModelClass(int i) {
    return ModelClassOf(OutputSlot(i)->record);
}

// Fixes the grid for the rest of the drawing, then draws the title, two heading lines and the
// bands. On return y stands on the second heading line, and DrawTableRows steps down from there.
void DrawTableColumns(Drawing& d) {
    const bool portrait = OnePageOrientation != 2;
    if (portrait && d.target == 0)
        d.y() += d.lineHeight();
    if (portrait)
        d.leftEdge = 0;
    // y may stand above or below the reserved chemistry area, depending on the number of rows.
    // Taking the larger value keeps the table clear of the block.
    d.y() = std::max(d.y(), d.chemistryBottom);

    d.outputOn[0] = SlotFlags.productOne != 0;
    d.outputOn[1] = SlotFlags.productTwo != 0;
    d.outputOn[2] = SlotFlags.metalOne != 0;
    d.outputOn[3] = SlotFlags.metalTwo != 0;
    // With landscape characters 5 pixels wide the span runs from 170 to 1070. Five full columns
    // without outputs give w = 2 * 900 / 11 = 163, and the table ends at 1066.
    d.grid =
        ComputeOnePageGrid(d.leftEdge + 4 * d.cw, d.chemistryRuleEnd, OnePageColumns, d.outputOn);
    const OnePageGrid& g = d.grid;
    const int w = g.columnWidth;

    // Title and its rule.
    d.Select(d.fonts.heading);
    SetTextColor(d.dc, kReportInk);
    // Still advances by the body line height, because the heading font has been selected but not
    // yet measured.
    d.y() += d.lineHeight();
    d.Measure();
    d.Text(g.tableLeft, d.y(), "SCALE AND CORROSION POTENTIAL");
    d.Rule(d.framePen, g.tableLeft, g.tableRight, d.y() + d.lineHeight());

    d.Select(d.fonts.body);
    d.Measure();
    const int lh = d.lineHeight();
    d.y() += (d.target == 0 ? lh / 2 : lh) + lh;
    const int y1 = d.y();

    // Heading line 1.
    d.Text(g.tableLeft, y1, ProfileKind == 2 ? "   " : "  Temp.");
    for (int k = 1; k <= 7; ++k) {
        const std::int32_t* pair = OnePageColumns.series[k - 1];
        // Only a matching mineral pair gets a name across the whole column. The named slots have a
        // blank caption, and their formula words appear on the second line.
        if (!IsValidReportColumn(pair[0], pair[1]))
            continue;
        char caption[21] = "", formula[17] = "";
        GetSeriesCaption(pair[0], caption, formula);
        d.Text(g.edges[k - 1] + (w - d.Width(caption)) / 2, y1, caption);
    }
    // A model class of 2 or more is a corrosion rate and a lower one a dose. DrawTableRows uses
    // the same limit for the unit, so heading and unit agree.
    auto word = [&](int i) { return SlotModelClass(i) >= 2 ? "Corrosion" : "Dosage"; };
    // Repeats the step ComputeOnePageGrid makes between the two groups. With an anchor of 1100 and
    // w = 200, one product moves the metals to 1200 and two move them to 1300.
    const int metalAnchor = g.anchor + (d.outputOn[0] && d.outputOn[1]   ? w
                                        : d.outputOn[0] || d.outputOn[1] ? g.halfWidth
                                                                         : 0);
    for (int group = 0; group < 2; ++group) {
        const int anchor = group == 0 ? g.anchor : metalAnchor;
        const int first = 2 * group, second = 2 * group + 1;
        if (d.outputOn[first] && d.outputOn[second]) {
            d.Centred(anchor + w / 4, y1, word(first));
            d.Centred(anchor + 3 * w / 4, y1, word(second));
        } else if (d.outputOn[first] || d.outputOn[second]) {
            // A lone output has just a half column, so its centre lies a quarter of a column past
            // the anchor, whether it is the first or the second of its group.
            d.Centred(anchor + w / 4, y1, word(d.outputOn[first] ? first : second));
        }
    }

    // A narrower font for the names when one is wider than a half column.
    int widest = 0;
    for (int i = 0; i < 4; ++i) {
        if (!d.outputOn[i])
            continue;
        const std::string name = SlotName(i);
        SIZE size{};
        GetTextExtentPoint32A(d.dc, name.c_str(), static_cast<int>(name.size()), &size);
        widest = std::max(widest, static_cast<int>(static_cast<unsigned short>(size.cx)));
    }
    // Shrinks the characters in the ratio of half column to widest name. With cw = 5, w = 160 and
    // a name of 100 pixels, the width is (5 * 160 / 2) / 100 = 4, and a height of 15 becomes 4 *
    // 15 / 5 = 12. The names were measured in the body font, so that font must be selected up to
    // here.
    if (widest > g.halfWidth && widest > 0 && d.cw > 0) {
        TEXTMETRICA tm{};
        GetTextMetricsA(d.dc, &tm);
        const int charWidth = (d.cw * w / 2) / widest;
        const int height = charWidth * (tm.tmHeight + tm.tmExternalLeading) / d.cw;
        d.columnFont = CreateFontA(height, charWidth, 0, 0, FW_NORMAL, 0, 0, 0, OEM_CHARSET,
                                   OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY,
                                   DEFAULT_PITCH | FF_DONTCARE, "Tahoma");
    }

    // Heading line 2.
    d.y() += lh;
    const int y2 = d.y();
    static constexpr const char* kTemperatureUnits[3] = {"   (^oF)", "   (^oC)", "   (^oK)"};
    const int unit = UnitSettings.choices[UnitField::Temperature];
    if (ProfileKind == 2)
        d.Text(g.tableLeft, y2, "   pH");
    else if (unit >= 0 && unit < 3)
        d.Text(g.tableLeft, y2, kTemperatureUnits[unit]);
    for (int k = 1; k <= 7; ++k) {
        const std::int32_t* pair = OnePageColumns.series[k - 1];
        char caption[21] = "", formula[17] = "";
        if (IsMineralSlot(pair[0])) {
            GetSeriesCaption(pair[0], caption, formula);
            d.Text(g.edges[k - 1] + (w - d.Width(formula)) / 2, y2, formula);
        } else if (IsNamedSlot(pair[0])) {
            GetSeriesCaption(pair[0], caption, formula);
            d.Centred(g.edges[k - 1] + w / 4, y2, formula);
            // GetSeriesCaption leaves the formula untouched for an unknown series. Without this
            // reset, an empty second series of -99 would repeat the first one's word.
            formula[0] = '\0';
            GetSeriesCaption(pair[1], caption, formula);
            d.Centred(g.edges[k - 1] + 3 * w / 4, y2, formula);
        }
    }
    for (int group = 0; group < 2; ++group) {
        if (d.columnFont)
            d.Select(d.columnFont);
        for (int i = 2 * group; i < 2 * group + 2; ++i)
            if (d.outputOn[i])
                d.Centred(g.outputRight[i] - w / 4, y2, SlotName(i));
        if (d.columnFont)
            d.Select(d.fonts.body);
    }

    // Bands behind the right half of every column, then the rule under the headings.
    SelectObject(d.dc, d.boxBrush);
    // Both stay selected after this function. The bottom rule in DrawTableRows is drawn with this
    // pen, and DrawOnePageReport restores the former pen and brush.
    SelectObject(d.dc, d.boxPen);
    // The bands are painted before the rows, or they would cover the figures. They are eight lines
    // high, from y2 + lh to y2 + 9 * lh: seven profile points and the unit row.
    for (int k = 1; k <= g.bandCount; ++k)
        Rectangle(d.dc, g.edges[k - 1] + g.halfWidth, y2 + lh, g.edges[k], y2 + 9 * lh);
    d.Rule(d.framePen, g.tableLeft, g.tableRight, y2 + lh);
}

// [SECTION] Scale and corrosion table: rows and footnotes --------------------------------------

// x of a text of width t in the half-column of series `half` (0 first, 1 second) of column k.
int SeriesX(const OnePageGrid& g, int k, int half, int t) {
    const int w = g.columnWidth;
    return g.edges[k - 1] + (half == 0 ? w / 4 : 3 * w / 4) - t / 2;
}

// Output figures are right-aligned. The second of two outputs in a group keeps one character from
// its edge and the others keep two: with a right edge of 1200, a text of 40 and cw = 5, that is
// 1155 or 1150.
int OutputX(const Drawing& d, int i, int t) {
    const bool inner = (i == 1 && d.outputOn[0]) || (i == 3 && d.outputOn[2]);
    return d.grid.outputRight[i] - t - (inner ? 1 : 2) * d.cw;
}

// Draws the seven points, the unit row and the footnote from the copied profile, moving down from
// the second heading line. At the end y marks where the space for the graph begins.
void DrawTableRows(Drawing& d) {
    const OnePageGrid& g = d.grid;
    const int lh = d.lineHeight();
    const OnePageProfileCopyRecord& c = OnePageProfileCopy;
    const float* side[4] = {c.productOneDose, c.productTwoDose, c.metalOneRate, c.metalTwoRate};
    for (int p = 0; p < OnePagePointCount; ++p) {
        d.y() += lh;
        const float axis = c.waters[p][ProfileKind == 2 ? IonSlot::Ph : IonSlot::Temperature];
        d.Text(g.tableLeft, d.y(), Value7(axis));
        for (int k = 1; k <= 7; ++k) {
            for (int half = 0; half < 2; ++half) {
                const int s = OnePageColumns.series[k - 1][half];
                // Skips empty series and also guards the result array against a slot number beyond
                // its end.
                if (s < 0 || s >= ResultSlot::Count)
                    continue;
                // Slot 49 is labelled in ug/L by SeriesUnitText, hence the factor of 1000. Other
                // slots use a factor of 1.
                const float value = ScaledCellValue(c.results[p][s], s == 49 ? 1000.0f : 1.0f);
                const std::string text =
                    SlotShown(ResultSite::OnePageTable, c.results[p], c.waters[p], s)
                        ? Value7(value)
                        : std::string(NoValueText(ResultSite::OnePageTable, s));
                d.Text(SeriesX(g, k, half, d.Width(text)), d.y(), text);
            }
        }
        for (int i = 0; i < 4; ++i) {
            if (!d.outputOn[i])
                continue;
            // A model that gave no result for this point prints N/A, so a missing dose cannot be
            // mistaken for a figure.
            const std::string text =
                ModelOutputComputed(side[i][p]) ? Value7(side[i][p]) : std::string("    N/A");
            d.Text(OutputX(d, i, d.Width(text)), d.y(), text);
        }
    }
    d.Rule(d.framePen, g.tableLeft, g.tableRight, d.y() + lh);
    d.y() += lh;

    for (int k = 1; k <= 7; ++k) {
        for (int half = 0; half < 2; ++half) {
            const int s = OnePageColumns.series[k - 1][half];
            const char* unit = s >= 0 ? SeriesUnitText(s) : nullptr;
            if (unit)
                d.Text(SeriesX(g, k, half, d.Width(unit)), d.y(), unit);
        }
    }
    for (int i = 0; i < 4; ++i) {
        if (!d.outputOn[i])
            continue;
        const char* unit = SlotModelClass(i) < 2                                 ? "   mg/L"
                           : UnitSettings.choices[UnitField::CorrosionRate] == 0 ? "  mpy"
                                                                                 : "mm/yr";
        d.Text(OutputX(d, i, d.Width(unit)), d.y(), unit);
    }
    // The bottom rule in the box pen, along the bands' lower edge.
    MoveToEx(d.dc, g.tableLeft, d.y() + lh, nullptr);
    LineTo(d.dc, g.tableRight, d.y() + lh);

    SetTextColor(d.dc, kFootnoteInk);
    d.y() += lh; // the saturation-level note's line stays blank
    d.y() += lh;
    const std::string note = "  mg/L scale is the quantity of precipitation (or dissolution) "
                             "required to instantaneously bring the water to equilibrium.";
    d.Text(g.tableLeft + (g.tableRight - g.tableLeft - d.Width(note)) / 2, d.y(), note);
    d.y() += 2 * lh;
}

// Opens the print job as PrintJobMode asks (or joins the open one); null when the user cancelled
// or the document could not start.
HDC OpenPrinterPage() {
    PrintJobStateRecord& s = PrintJobState;
    if (s.busy)
        return nullptr;
    // Mode 1 always starts a job of its own. Otherwise an open job that has been set up is joined,
    // and its existing context is returned at the end.
    if (PrintJobMode == 1 || !s.jobOpen || !s.setUp) {
        HDC dc = BeginPrintJob();
        if (s.abort || !dc) {
            // Cancelled or failed set-up: the context is deleted and its handle cleared, so that
            // no later call draws into a dead context.
            if (s.dialog.hDC)
                DeleteDC(s.dialog.hDC);
            s.dialog.hDC = nullptr;
            s.abort = 1;
            return nullptr;
        }
        s.documentInfo = DOCINFOA{20, " ", nullptr, nullptr, 0};
        ShowAbortDialog(MainWindow, AppInstance);
        if (StartDocA(dc, &s.documentInfo) <= 0) {
            s.abort = 1;
            RestorePrinterFont();
            EndPrintJob(MainWindow);
            // Marks the job closed so that the next request starts a new one instead of joining a
            // document that never opened.
            s.jobOpen = 0;
            return nullptr;
        }
        s.jobOpen = 1;
    }
    return s.dialog.hDC;
}

} // namespace

// Draws the row, despite its name, at the shared y position and in the font already selected. Like
// BuildAnionLabel, it needs OnePageChemistry filled first, and it returns 0 whether or not a row
// was drawn.
int BuildCationLabel(int code) {
    DrawChemistryRow(true, code);
    return 0;
}

int BuildAnionLabel(int code) {
    DrawChemistryRow(false, code);
    return 0;
}

// Runs one complete drawing: gather data, open the target, choose size and fonts, paint the
// background, draw the four text blocks from top to bottom, restore the context, then hand the
// remaining space to the graph painter. The blocks depend on this order, since each one starts
// from positions the one before left in Drawing or in the shared layout state.
void DrawOnePageReport(HDC given, int target) {
    Drawing d;
    d.target = target;
    d.boxBrush = CreateSolidBrush(kBoxColour);
    d.boxPen = CreatePen(PS_SOLID, 2, kBoxColour);
    d.framePen = CreatePen(PS_SOLID, 2, kFrameColour);
    auto deleteObjects = [&] {
        DeleteObject(d.boxPen);
        DeleteObject(d.framePen);
        DeleteObject(d.boxBrush);
    };
    // The profile and row lists are copied into the shared records first, because the table and
    // chemistry functions read only those.
    CopyOnePageProfile(true);
    BuildChemistryRowLists(DisplayConfig.ChemistryPrintFlags, CationAnionRows);

    d.dc = target == 1 ? OpenPrinterPage() : given;
    if (!d.dc) {
        // Nothing has been selected yet, so the pens and the brush can be deleted straight away.
        deleteObjects();
        RenderTarget = 0;
        return;
    }
    HDC dc = d.dc;

    int width = 0, height = 0;
    if (target == 1) {
        width = GetDeviceCaps(dc, HORZRES);
        height = GetDeviceCaps(dc, VERTRES);
    } else {
        // The size comes from the report window even when the context is a metafile, so a copy has
        // the same layout as the window.
        RECT rect{};
        GetWindowRect(OnePageWindow, &rect);
        width = std::abs(rect.right - rect.left);
        height = std::abs(rect.bottom - rect.top);
    }
    // A square page counts as portrait.
    const bool landscape = width > height;
    if (target == 1) {
        if (landscape)
            CreateWidePageFonts(76, 110);
        else
            CreateTallPageFonts(84, 166);
        d.fonts = PrinterFonts();
    } else {
        if (landscape)
            CreateWideScreenFonts(dc, OnePageWindow, 68, 110);
        else
            CreateTallScreenFonts(dc, OnePageWindow, 68, 126);
        d.fonts = OnePageScreenFonts;
    }
    // The drawing functions read the orientation from this shared value, 2 for landscape and 1 for
    // portrait, so it must be set before the first of them runs.
    OnePageOrientation = landscape ? 2 : 1;

    if (target == 1)
        StartPage(dc);
    // Must come before the first call of Select, which puts this font back each time before it
    // selects another.
    d.formerFont = static_cast<HFONT>(SelectObject(dc, d.fonts.body));
    HGDIOBJ formerPen = GetCurrentObject(dc, OBJ_PEN);
    HGDIOBJ formerBrush = GetCurrentObject(dc, OBJ_BRUSH);
    const int formerMode = SetBkMode(dc, TRANSPARENT);
    // The body font has just been selected, so this width is the unit for the horizontal positions
    // that follow.
    d.cw = d.Measure();
    d.y() = d.lineHeight();
    SetTextColor(dc, kReportInk);
    d.leftEdge = (landscape ? 30 : 12) * d.cw;
    if (!landscape)
        d.y() = 3 * d.lineHeight();
    d.titleX = d.leftEdge + (landscape ? 34 : 27) * d.cw;

    // The background covers the whole page and therefore has to be painted before any text.
    if (target == 1)
        PrintPageBackground(dc);
    else
        PaintPageBackground(OnePageWindow, dc);

    d.Select(d.fonts.heading);
    // Leaves the heading's line height in the shared state, where DrawIdentification picks it up
    // for its title and rule.
    d.Measure();
    SetTextColor(dc, kReportInk);
    int titleLine = 0;
    DrawIdentification(d, titleLine);
    DrawWaterChemistry(d, titleLine);
    DrawTableColumns(d);
    DrawTableRows(d);

    SetTextColor(dc, kGraphTextColour);
    SetBkMode(dc, formerMode);
    // Font, pen and brush go back before deleteObjects runs, because GDI objects must not be
    // deleted while they are selected.
    SelectObject(dc, d.formerFont);
    SelectObject(dc, formerPen);
    SelectObject(dc, formerBrush);
    deleteObjects();

    const int x1 = d.grid.tableLeft;
    if (target == 1) {
        // Refreshes the page measurements used just below for the space left to the graph.
        ReadPageGeometry(dc);
        const PageLayoutStateRecord& p = PageLayoutState;
        ReportGraphPrintableHeight = p.printableHeight - 2 * p.physicalOffsetY;
        ReportGraphOnPrinter = 1;
        // A landscape graph ends with the table. A portrait graph keeps the same margin on the
        // right as on the left, within the printable width less the two offsets.
        const int x2 =
            landscape ? d.grid.tableRight : (p.printableWidth - 2 * p.physicalOffsetX) - x1;
        if (OnePageGraphHook)
            OnePageGraphHook(dc, OnePageWindow, x1, d.y(), x2, ReportGraphPrintableHeight);
        ReportGraphOnPrinter = 0;
        EndPage(dc);
        // In mode 0 the job stays open, so that OpenPrinterPage can add the next page to the same
        // document.
        if (PrintJobMode != 0) {
            RestorePrinterFont();
            EndPrintJob(MainWindow);
            PrintJobState.jobOpen = 0;
        }
    } else if (OnePageGraphHook) {
        RECT client{};
        GetClientRect(OnePageWindow, &client);
        // The vertical arguments are in the reverse order of the printer call: here the bottom of
        // the client area comes first and the end of the text last.
        OnePageGraphHook(dc, OnePageWindow, x1, client.bottom, d.grid.tableRight, d.y());
    }
    // Deleted only now that the former font is back in the context.
    if (d.columnFont)
        DeleteObject(d.columnFont);
    // Ends the time in which the label functions may draw. A call after this finds no context and
    // returns.
    OnePageChemistry.dc = nullptr;
    RenderTarget = 0;
}
