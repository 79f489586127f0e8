/*
 * Chooses the font height for a report, builds the shared ReportFontSet and derives the page model
 * in PageLayoutState from it. MakePageFonts does this in a fixed order: page geometry, a trial
 * font that is shrunk until it fits, the final set, then line height, text width and margin
 * measured with the new body font. The drawing helpers rely on those results, so a font set has to
 * be created before rules are drawn or columns placed. RestorePrinterFont gives the context its
 * earlier font back before that context is deleted.
 */
#include "printing/page_layout.h"

#include "printing/print_job.h"
#include "printing/print_resources.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kMaxRule = 254;

// A positive height asks GDI for a cell height, which includes the internal leading, and a width
// of 0 lets it choose the width that suits the height.
HFONT MakeFont(int height, int weight, BYTE charset) {
    return CreateFontA(height, 0, 0, 0, weight, 0, 0, 0, charset, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Tahoma");
}

// Clearing the handle makes a repeated call harmless and lets the next font set start from null.
void DeleteFontIfAny(HFONT& font) {
    if (font)
        DeleteObject(font);
    font = nullptr;
}

// The clamp comes before the cast, since a negative count would otherwise turn into a huge size:
// -3 gives an empty rule and 300 gives 254 underscores.
std::string RuleText(int n) {
    return std::string(static_cast<std::size_t>(std::clamp(n, 0, kMaxRule)), '_');
}

} // namespace

void ReadPageGeometry(HDC dc) {
    PageLayoutStateRecord& p = PageLayoutState;
    p.physicalWidth = GetDeviceCaps(dc, PHYSICALWIDTH);
    p.physicalHeight = GetDeviceCaps(dc, PHYSICALHEIGHT);
    p.physicalOffsetX = GetDeviceCaps(dc, PHYSICALOFFSETX);
    p.physicalOffsetY = GetDeviceCaps(dc, PHYSICALOFFSETY);
    p.printableWidth = GetDeviceCaps(dc, HORZRES);
    p.printableHeight = GetDeviceCaps(dc, VERTRES);
}

namespace {

// The largest height not above h at which `characters` average characters of the normal body
// font fit in width.
int FitBodyCharacters(HDC dc, int h, int characters, int width) {
    // Tries a real font at each height, because widths do not scale exactly with it. Every pass
    // lowers h by at least one, so the loop ends at 1 at the latest.
    while (h > 1) {
        HFONT body = MakeFont(h, FW_NORMAL, OEM_CHARSET);
        HGDIOBJ before = SelectObject(dc, body);
        TEXTMETRICA tm{};
        GetTextMetricsA(dc, &tm);
        // The trial font has to leave the context before it can be deleted.
        SelectObject(dc, before);
        DeleteObject(body);
        const long long needed = static_cast<long long>(tm.tmAveCharWidth) * characters;
        // Stopping on a width of zero also protects the division below.
        if (tm.tmAveCharWidth <= 0 || needed <= width)
            break;
        // Heights and widths grow together: jump close to the fit, then step down.
        h = std::clamp(static_cast<int>(static_cast<long long>(h) * width / needed), 1, h - 1);
    }
    return h;
}

// The font set of every report (onePage false) or of the one-page report (onePage true, with
// the large and largest fonts and the heading heights times headingScale). layoutCharacters, when
// not 0, is how many normal body characters wide the page's layout is: the height shrinks further
// until that many fit the printable width.
int MakePageFonts(int lines, int columns, bool onePage, double headingScale,
                  int layoutCharacters = 0) {
    // An aborted job returns before anything is touched, so the earlier fonts and page model
    // remain.
    if (PrintJobState.abort)
        return -1;
    HDC dc = PrintJobState.dialog.hDC;
    double l = lines ? lines : onePage ? 70 : 75;
    double c = columns ? columns : onePage ? 0 : 80;
    ReadPageGeometry(dc);
    PageLayoutStateRecord& p = PageLayoutState;
    ReportFontSetRecord& f = ReportFontSet;
    // The widest average character that still lets the requested columns fit; 0 columns means that
    // no such limit applies.
    int widest = c > 0 ? static_cast<int>(p.printableWidth / c) : 0;
    int h = static_cast<int>(p.printableHeight / l);

    // The job handle is overwritten here without being deleted, so RestorePrinterFont has to have
    // released the previous job font.
    f.job = MakeFont(h, FW_BOLD, OEM_CHARSET);
    f.formerFont = static_cast<HFONT>(SelectObject(dc, f.job));
    // Tracks whether the job font is in the context. A rebuilt job font is not selected, so a
    // second rebuild may delete it without first putting the former font back.
    bool jobSelected = true;
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    if (c > 0 && tm.tmAveCharWidth > widest && tm.tmAveCharWidth > 0) {
        // Scales the height by the ratio of allowed to actual width: with 30 allowed, an average
        // of 40 and a height of 80, h becomes 60.
        h = static_cast<int>(static_cast<double>(widest) * tm.tmHeight / tm.tmAveCharWidth);
        SelectObject(dc, f.formerFont);
        jobSelected = false;
        DeleteObject(f.job);
        f.job = MakeFont(h, FW_BOLD, OEM_CHARSET);
    }
    if (layoutCharacters > 0) {
        const int fitted = FitBodyCharacters(dc, h, layoutCharacters, p.printableWidth);
        if (fitted != h) {
            h = fitted;
            if (jobSelected)
                SelectObject(dc, f.formerFont);
            DeleteObject(f.job);
            f.job = MakeFont(h, FW_BOLD, OEM_CHARSET);
        }
    }

    // The old fonts go before their handles are replaced. The large and largest fonts stay null
    // unless this is the one-page report.
    for (HFONT* font :
         {&f.body, &f.title, &f.normalOem, &f.normalAnsi, &f.boldAnsi, &f.large, &f.largest})
        DeleteFontIfAny(*font);
    f.body = MakeFont(h, FW_BOLD, OEM_CHARSET);
    // Dividing by a fraction enlarges the heading fonts: for h 50 the title is 76 high at scale 1,
    // and 59 at 17/22.
    f.title = MakeFont(static_cast<int>(h / 0.65 * headingScale), FW_BOLD, ANSI_CHARSET);
    f.normalOem = MakeFont(h, FW_NORMAL, OEM_CHARSET);
    f.normalAnsi = MakeFont(h, FW_NORMAL, ANSI_CHARSET);
    f.boldAnsi = MakeFont(h, FW_BOLD, ANSI_CHARSET);
    if (onePage) {
        f.large = MakeFont(static_cast<int>(h / 0.8 * headingScale), FW_BOLD, ANSI_CHARSET);
        f.largest = MakeFont(static_cast<int>(h / 0.55 * headingScale), FW_BOLD, ANSI_CHARSET);
    }

    SelectObject(dc, f.body);
    GetTextMetricsA(dc, &tm);
    // Adds a twelfth of the height to what MeasureLineHeight would give: a height of 60 with an
    // internal leading of 10 makes 60 + 5 + 10 = 75.
    p.lineHeight = tm.tmHeight + tm.tmHeight / 12 + tm.tmInternalLeading + tm.tmExternalLeading;

    // The text block is as wide as 80 underscores in the bold body font, so a rule of p.columns
    // spans it exactly.
    p.textWidth = MeasureRule(dc, 80, 0);
    p.columns = 80;
    // Integer division drops the remainder: a text width of 1850 gives columns of 23, so column 80
    // lies 1840 from the margin, slightly inside the rule's end.
    p.characterWidth = p.textWidth / 80;
    // Half of the sheet width left over by the text block, but not less than the unprintable edge:
    // 5100 and 4000 give 550, while 5100 and 5000 with an offset of 100 give 100 instead of 50.
    p.leftMargin =
        std::max(static_cast<int>((p.physicalWidth - p.textWidth) / 2.0), p.physicalOffsetX);

    RegisterPrintResources();
    int colours = GetDeviceCaps(dc, NUMCOLORS);
    // The choice has to match the one in DrawLogo, or the logo would be scaled by the proportions
    // of the other bitmap.
    int logo = colours > 2 || colours == -1 ? kBitmapColourLogo : kBitmapMonoLogo;
    if (HBITMAP bitmap = LoadBitmapA(nullptr, MAKEINTRESOURCEA(logo))) {
        BITMAP info{};
        GetObjectA(bitmap, sizeof info, &info);
        p.logoBitmapWidth = info.bmWidth;
        p.logoBitmapHeight = info.bmHeight;
        DeleteObject(bitmap);
    }
    return 0;
}

} // namespace

int CreateReportFonts(int lines, int columns) {
    return MakePageFonts(lines, columns, false, 1.0);
}

// The one-page report lays its page out in normal body character widths: up to the end of the
// water chemistry block 214 across a landscape page and 182 across a portrait one. Two more keep
// the last cells clear of the edge.
int CreateWidePageFonts(int lines, int columns) {
    return MakePageFonts(lines, columns, true, 1.0, 214 + 2);
}

int CreateTallPageFonts(int lines, int columns) {
    return MakePageFonts(lines, columns, true, 17.0 / 22.0, 182 + 2);
}

// Has to run before EndPrintJob clears the context. Only the job font is deleted; the others stay
// until the next font set replaces them.
void RestorePrinterFont() {
    HDC dc = PrintJobState.dialog.hDC;
    if (dc && ReportFontSet.formerFont)
        SelectObject(dc, ReportFontSet.formerFont);
    DeleteFontIfAny(ReportFontSet.job);
    ReportFontSet.formerFont = nullptr;
}

// Measures in the body font whatever is selected, then puts the selection back. The result keeps
// only the low 16 bits, so it lies between 0 and 65535.
int MeasureRule(HDC dc, int n, int) {
    std::string rule = RuleText(n);
    HGDIOBJ previous = SelectObject(dc, ReportFontSet.body);
    SIZE size{};
    GetTextExtentPoint32A(dc, rule.c_str(), static_cast<int>(rule.size()), &size);
    SelectObject(dc, previous);
    return static_cast<unsigned short>(size.cx);
}

int DrawRule(HDC dc, int n, int unused) {
    std::string rule = RuleText(n);
    HGDIOBJ previous = SelectObject(dc, ReportFontSet.body);
    TextOutA(dc, PageLayoutState.leftMargin, PageLayoutState.yPosition, rule.c_str(),
             static_cast<int>(rule.size()));
    SelectObject(dc, previous);
    return MeasureRule(dc, n, unused);
}

// Differs from DrawRule only in its y, and the two agree only while the y position has moved in
// step with the line count.
int DrawRuleAtLine(HDC dc, int n, int unused) {
    std::string rule = RuleText(n);
    HGDIOBJ previous = SelectObject(dc, ReportFontSet.body);
    TextOutA(dc, PageLayoutState.leftMargin, PageLayoutState.lineCount * PageLayoutState.lineHeight,
             rule.c_str(), static_cast<int>(rule.size()));
    SelectObject(dc, previous);
    return MeasureRule(dc, n, unused);
}

int CountRuleChars(HDC dc, int width) {
    const int one = MeasureRule(dc, 1, 0);
    return one > 0 ? width / one : 0;
}

// The y position adds up the heights in force at each step, while lineCount times lineHeight
// applies the current height to all lines. After four lines of 50 and a change to 60, the first is
// 200 and the second 240.
int AdvancePrintLine() {
    PageLayoutState.lineCount += 1;
    PageLayoutState.yPosition += PageLayoutState.lineHeight;
    return PageLayoutState.lineCount;
}

int ColumnX(int column) {
    return PageLayoutState.leftMargin + column * PageLayoutState.characterWidth;
}

int MeasureLineHeight(HDC dc) {
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    return tm.tmHeight + tm.tmInternalLeading + tm.tmExternalLeading;
}
