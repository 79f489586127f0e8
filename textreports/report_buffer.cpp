// The report text buffer and its writing primitives.
#include "textreports/report_buffer.h"

#include "engine/analysis.h"
#include "engine/units.h"
#include "platform/kernel.h"
#include "state/report_headers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// 85 bytes a line, 75 lines a page.
constexpr std::size_t kPageBytes = 85 * 75;

// The first block size of a report type; 0 for a refused type.
std::size_t BlockBytesForType(int type) {
    // These are starting sizes only, since EnsureRoom enlarges the block during writing; a low
    // figure costs a copy, not text. Zero alone has a meaning: AllocReportBuffer answers it with
    // -1, so a new report type needs a case here.
    switch (type) {
    case ReportType::Chemistry:
    case ReportType::Indicators:
        return kPageBytes;
    case ReportType::MixResults:
        // The mixed water's two sections.
        return kPageBytes * 2;
    case ReportType::PhChemistry:
    case ReportType::PhIndicators:
    case ReportType::TempChemistry:
    case ReportType::TempIndicators:
        return kPageBytes * 2;
    case ReportType::BlendResults:
        // Input and indicators of both waters, then the blend's two sections.
        return kPageBytes * 6;
    case ReportType::MixedChemistryPage:
    case ReportType::MixedIndicatorsPage:
        return kPageBytes;
    case ReportType::BlendChemistryPage:
    case ReportType::BlendIndicatorsPage:
    case ReportType::MixSourcesChemistryPage:
    case ReportType::MixSourcesIndicatorsPage:
        // Two pages a section (the indicators' excess block may start a page of its own); the
        // sources take a section for each seven of them.
        return kPageBytes * 4;
    case ReportType::AllResults:
        // Input and indicators of the source water, then two pages per current profile.
        return kPageBytes * 3;
    default:
        return 0;
    }
}

void FillBlanksAndNul(char* from, std::size_t bytes, bool endsBlock) {
    std::memset(from, ' ', bytes);
    if (endsBlock && bytes > 0)
        from[bytes - 1] = '\0';
}

// Makes room for `more` bytes and a NUL after them: a block twice as large (or more) takes over
// the text written so far.
bool EnsureRoom(std::size_t more) {
    ReportBufferRecord& b = ReportBuffer;
    if (!b.text)
        return false;
    // The extra byte is kept for the closing NUL. With one page (6375 bytes) and 6373 written, one
    // more byte needs 6375 and fits; with 6374 written it needs 6376, and the new size is the
    // larger of 12750 and 6376 + 6375 = 12751.
    const std::size_t needed = static_cast<std::size_t>(b.count) + more + 1;
    if (needed <= b.size)
        return true;
    std::size_t size = std::max(b.size * 2, needed + kPageBytes);
    HGLOBAL block = GlobalAlloc(GHND, size);
    char* text = block ? static_cast<char*>(GlobalLock(block)) : nullptr;
    // On failure the old block, its text and the count stay as they were; the false result makes
    // ReportPutByte drop the byte.
    if (!text) {
        if (block)
            GlobalFree(block);
        return false;
    }
    std::memcpy(text, b.text, static_cast<std::size_t>(b.count));
    FillBlanksAndNul(text + b.count, size - static_cast<std::size_t>(b.count), true);
    // The old block goes only after its text is copied. A pointer taken from ReportBuffer.text is
    // therefore stale after any write that grows the block; keep offsets such as bodyStart
    // instead.
    GlobalUnlock(b.block);
    GlobalFree(b.block);
    b.block = block;
    b.text = text;
    b.size = size;
    return true;
}

// A negative count writes nothing, so a text wider than the layout simply starts further left. The
// column is not advanced.
void WriteBlanks(int n) {
    for (int i = 0; i < n; ++i)
        ReportPutByte(' ');
}

// The byte as rich text writes it when it comes from the user.
void PutUserByte(unsigned char c) {
    static const char kHex[] = "0123456789abcdef";
    if (!ReportBuffer.richText) {
        ReportPutByte(static_cast<char>(c));
        return;
    }
    // Backslash and braces are rich text syntax and get a backslash in front. Bytes from 0x80 up
    // become a hex escape of two digits: 0xB0 gives kHex[11] and kHex[0], written \'b0.
    if (c == '\\' || c == '{' || c == '}') {
        ReportPutByte('\\');
        ReportPutByte(static_cast<char>(c));
    } else if (c >= 0x80) {
        ReportPutByte('\\');
        ReportPutByte('\'');
        ReportPutByte(kHex[c >> 4]);
        ReportPutByte(kHex[c & 15]);
    } else {
        ReportPutByte(static_cast<char>(c));
    }
}

// A user text centred in the text width, behind the left margin.
void WriteCentredUserText(const char* text) {
    // The length is taken before escaping, so the centring counts characters shown. A text of 30
    // in a width of 80 gets (80 - 30) / 2 = 25 blanks plus the left margin.
    const int length = static_cast<int>(std::strlen(text));
    WriteBlanks((ReportBuffer.textWidth - length) / 2 + ReportBuffer.leftMargin);
    WriteUserText(text);
}

void WriteCentredText(const char* text) {
    const int length = static_cast<int>(std::strlen(text));
    WriteBlanks((ReportBuffer.textWidth - length) / 2 + ReportBuffer.leftMargin);
    ReportPutText(text);
}

// A text of a fixed-size field, never read past the field.
void CopyField(char* out, const char* field, std::size_t fieldBytes) {
    // The field may fill all its bytes without a NUL, so out must hold fieldBytes + 1 bytes.
    std::size_t n = strnlen(field, fieldBytes);
    std::memcpy(out, field, n);
    out[n] = '\0';
}

// Centring reads textWidth and the rules read columns, so each section or header opening calls
// this before it writes anything.
void SetSectionLayout() {
    ReportBuffer.textWidth = 80;
    ReportBuffer.columns = 80;
}

void FormatDate(std::int32_t code, int order, bool fourDigitYear, char* text, std::size_t size) {
    // The code is (year - 1900) * 10000 + month * 100 + day. For 1050317 the year is 105, the
    // month (1050317 - 1050000) / 100 = 3, the day 17 and the full year 2005; order 0 then prints
    // 03-17-2005 for a report date.
    const long year = code / 10000;
    const long month = (code - year * 10000) / 100;
    const long day = code - year * 10000 - month * 100;
    const long fullYear = year + 1900;
    const char* yearLast = fourDigitYear ? "%.2ld-%.2ld-%.4ld" : "%.2ld-%.2ld-%.2ld";
    const char* yearFirst = fourDigitYear ? "%.4ld-%.2ld-%.2ld" : "%.2ld-%.2ld-%.2ld";
    if (order == 0)
        std::snprintf(text, size, yearLast, month, day, fullYear);
    else if (order == 2)
        std::snprintf(text, size, yearFirst, fullYear, month, day);
    else
        std::snprintf(text, size, yearLast, day, month, fullYear);
}

} // namespace

int AllocReportBuffer(int type) {
    // The previous block is freed before the type is checked, so a refused type also discards the
    // earlier report. The richText flag is not touched; it belongs to the caller.
    FreeReportBuffer();
    const std::size_t size = BlockBytesForType(type);
    if (size == 0)
        return -1;
    // GHND memory is moveable and has to be locked to get a pointer. The lock is held while the
    // report is written and released in FreeReportBuffer or when EnsureRoom replaces the block.
    HGLOBAL block = GlobalAlloc(GHND, size);
    char* text = block ? static_cast<char*>(GlobalLock(block)) : nullptr;
    if (!text) {
        if (block)
            GlobalFree(block);
        return -1;
    }
    FillBlanksAndNul(text, size, true);
    ReportBuffer.block = block;
    ReportBuffer.text = text;
    ReportBuffer.size = size;
    ReportBuffer.count = 0;
    ReportBuffer.column = 0;
    ReportBuffer.bodyStart = 0;
    return 0;
}

void FreeReportBuffer() {
    if (ReportBuffer.block) {
        if (ReportBuffer.text)
            GlobalUnlock(ReportBuffer.block);
        GlobalFree(ReportBuffer.block);
    }
    // With the fields cleared a second call does nothing, and EnsureRoom refuses every write until
    // a new block is allocated.
    ReportBuffer.block = nullptr;
    ReportBuffer.text = nullptr;
    ReportBuffer.size = 0;
    ReportBuffer.count = 0;
}

void ReportPutByte(char c) {
    if (!EnsureRoom(1))
        return;
    ReportBuffer.text[ReportBuffer.count++] = c;
}

// Bytes go out unescaped, which is what lets control words such as "\par " through. Text typed by
// the user has to go through WriteUserText.
void ReportPutText(const char* text) {
    while (*text)
        ReportPutByte(*text++);
}

int WriteUserText(const char* text) {
    int shown = 0;
    // Counts source characters, not bytes written: in rich text a "{" takes two bytes but counts
    // as one, which keeps the column arithmetic right.
    for (; *text; ++text, ++shown)
        PutUserByte(static_cast<unsigned char>(*text));
    return shown;
}

int ReportNewLine() {
    if (ReportBuffer.richText) {
        // The space ends the control word; a rich text reader swallows it, so it does not indent
        // the next line.
        ReportPutText("\\par ");
    } else {
        ReportPutByte('\r');
        ReportPutByte('\n');
    }
    // The column is advanced only by the two AtColumn writers. After a rule, centred text or
    // direct ReportPutText it does not match the real position until a line or page end resets it.
    ReportBuffer.column = 0;
    return 0;
}

int ReportNewPage() {
    if (ReportBuffer.richText) {
        ReportPutText("\\page ");
    } else {
        ReportPutByte('\r');
        ReportPutByte('\f');
    }
    ReportBuffer.column = 0;
    return 0;
}

int WriteRule(int n) {
    n = std::min(n, 254);
    WriteBlanks(ReportBuffer.leftMargin);
    for (int i = 0; i < n; ++i)
        ReportPutByte('_');
    return n;
}

void WriteAtColumn(int column, const char* text) {
    // When the column is already reached, the text follows directly. "Report Date: " is 13
    // characters from column 18, so the date placed at 31 gets no padding.
    while (ReportBuffer.column < column) {
        ReportPutByte(' ');
        ++ReportBuffer.column;
    }
    for (; *text; ++text) {
        ReportPutByte(*text);
        ++ReportBuffer.column;
    }
}

void WriteUserTextAtColumn(int column, const char* text) {
    // The empty text makes this call do the padding only; the text itself must take the escaping
    // path and advance the column by characters shown.
    WriteAtColumn(column, "");
    ReportBuffer.column += WriteUserText(text);
}

int WriteReportTitle() {
    char title[sizeof ReportHeaders.TitleLine];
    CopyField(title, ReportHeaders.TitleLine, 81);
    const bool underTitle = ReportHeaders.HeaderStyle != 0;
    if (title[0] != '\0') {
        WriteCentredUserText(title);
        // With HeaderStyle nonzero the title's line is left open here, because WriteHeaderLines
        // ends it even when both header lines are empty.
        if (!underTitle)
            ReportNewLine();
    }
    if (underTitle)
        WriteHeaderLines();
    return 0;
}

int WriteHeaderLines() {
    char line1[sizeof ReportHeaders.HeaderLine1];
    char line2[sizeof ReportHeaders.HeaderLine2];
    CopyField(line1, ReportHeaders.HeaderLine1, 81);
    CopyField(line2, ReportHeaders.HeaderLine2, 81);
    const bool underTitle = ReportHeaders.HeaderStyle != 0;
    const bool any = line1[0] != '\0' || line2[0] != '\0';
    // Header line 2 alone still gets a line of its own.
    if (any) {
        // At the foot of a section the first line end closes the rule that CloseReportSection left
        // open and the second leaves a blank line. Under the title one line end is enough to close
        // the title's line.
        if (!underTitle)
            ReportNewLine();
        ReportNewLine();
    }
    if (line1[0] != '\0') {
        WriteCentredUserText(line1);
        ReportNewLine();
    }
    if (line2[0] != '\0') {
        WriteCentredUserText(line2);
        ReportNewLine();
    }
    // Under the title this line end gives a blank line after the header lines, or closes the
    // title's line when there are none.
    if (underTitle) {
        ReportNewLine();
        return 0;
    }
    if (any) {
        WriteRule(ReportBuffer.columns);
        ReportNewLine();
    }
    return 0;
}

void FormatReportDate(std::int32_t dateCode, int dateOrder, char* text, std::size_t size) {
    FormatDate(dateCode, dateOrder, true, text, size);
}

void FormatSampleDate(std::int32_t dateCode, int dateOrder, char* text, std::size_t size) {
    FormatDate(dateCode, dateOrder, false, text, size);
}

namespace {

// An empty field is written as blanks, so the column still moves on. In WriteIdentity a full field
// of 22 from column 18 ends at 40, two short of the next one at 42.
void WriteSampleText(int column, const char* field) {
    char text[23];
    CopyField(text, field, 22);
    WriteUserTextAtColumn(column, text[0] != '\0' ? text : "                    ");
}

// Expects to start at column 0 on a fresh line, as its callers arrange with line ends, and ends
// its own last line so that a rule can follow.
void WriteIdentity(const ReportIdentity& identity) {
    const WaterAnalysis& a = *identity.analysis;
    const SampleTexts& t = *identity.texts;
    const int margin = ReportBuffer.leftMargin;
    const int order = UnitSettings.choices[UnitField::DateOrder];
    char text[48];

    WriteSampleText(18 + margin, t.line[0]);
    WriteSampleText(42 + margin, t.line[1]);
    ReportNewLine();
    WriteSampleText(18 + margin, t.line[2]);
    WriteSampleText(42 + margin, t.line[3]);
    ReportNewLine();
    ReportNewLine();

    WriteAtColumn(18 + margin, "Report Date: ");
    FormatReportDate(a.reportDate, order, text, sizeof text);
    WriteAtColumn(31 + margin, text);
    WriteAtColumn(42 + margin, "Sampled:");
    FormatSampleDate(a.sampleDate, order, text, sizeof text);
    WriteAtColumn(51 + margin, text);
    ReportNewLine();

    const bool idLabel = UnitSettings.choices[UnitField::Temperature] != 0;
    WriteAtColumn(18 + margin, idLabel ? "Sample ID:" : "Sample #:");
    std::snprintf(text, sizeof text, "%d", static_cast<int>(a.sampleNumber));
    WriteAtColumn(31 + margin, text);
    WriteAtColumn(51 + margin, "at");
    // The precision pads to four digits, so 930 prints as 0930; the cut at index 4 keeps a longer
    // number from widening the field.
    std::snprintf(text, sizeof text, "%.4d", static_cast<int>(a.sampleTime));
    text[4] = '\0';
    WriteAtColumn(54 + margin, text);
    ReportNewLine();
}

ReportIdentity CurrentIdentity() {
    return {&WorkingAnalysis, &WorkingSampleTexts};
}

} // namespace

void WriteReportHeader() {
    // The closing rule's line is left open, so the caller has to end it before placing text by
    // column.
    SetSectionLayout();
    WriteRule(ReportBuffer.columns);
    ReportNewLine();
    ReportNewLine();
    WriteIdentity(CurrentIdentity());
    WriteRule(ReportBuffer.columns);
}

void WriteBlendHeader() {
    SetSectionLayout();
    WriteRule(ReportBuffer.columns);
    ReportNewLine();
    ReportNewLine();
    const StoredWater& one = StoredWaters[WaterSlot::WaterOne];
    const StoredWater& two = StoredWaters[WaterSlot::WaterTwo];
    const int margin = ReportBuffer.leftMargin;
    // Texts r and r + 2 share a row, so each water shows 0 and 2 above 1 and 3, unlike
    // WriteIdentity, which pairs 0 with 1 and 2 with 3.
    for (int r = 0; r < 2; ++r) {
        WriteSampleText(0 + margin, one.texts.line[r]);
        WriteSampleText(22 + margin, one.texts.line[r + 2]);
        WriteSampleText(42 + margin, two.texts.line[r]);
        WriteSampleText(64 + margin, two.texts.line[r + 2]);
        ReportNewLine();
    }
    const int order = UnitSettings.choices[UnitField::SecondDateOrder];
    const char* number =
        UnitSettings.choices[UnitField::Temperature] == 0 ? "Sample #" : "Sample ID";
    char text[48];
    for (int w = 0; w < 2; ++w) {
        const WaterAnalysis& a = (w == 0 ? one : two).analysis;
        // Water two repeats water one's layout 42 columns further right: its sample number stands
        // at 42 + 32 = 74 plus the margin.
        const int at = margin + 42 * w;
        WriteAtColumn(at, "Report Date");
        FormatReportDate(a.reportDate, order, text, sizeof text);
        WriteAtColumn(at + 12, text);
        WriteAtColumn(at + 22, number);
        std::snprintf(text, sizeof text, "%d", static_cast<int>(a.sampleNumber));
        WriteAtColumn(at + 32, text);
    }
    ReportNewLine();
    for (int w = 0; w < 2; ++w) {
        const WaterAnalysis& a = (w == 0 ? one : two).analysis;
        const int at = margin + 42 * w;
        WriteAtColumn(at, "Sample Date");
        FormatSampleDate(a.sampleDate, order, text, sizeof text);
        WriteAtColumn(at + 12, text);
        WriteAtColumn(at + 22, "at");
        std::snprintf(text, sizeof text, "%.4d", static_cast<int>(a.sampleTime));
        text[4] = '\0';
        // Water two's time stands one column further from its "at" than water one's: offsets 26
        // and 42 + 27 = 69.
        WriteAtColumn(at + 26 + w, text);
    }
    ReportNewLine();
    WriteRule(ReportBuffer.columns);
}

void OpenReportSection(const char* title, const ReportIdentity& identity) {
    // The layout comes first because the rule and the centred title below depend on it.
    SetSectionLayout();
    WriteRule(ReportBuffer.columns);
    ReportNewLine();
    ReportNewLine();
    if (ReportHeaders.TitleFlag)
        WriteReportTitle();
    WriteCentredText(title);
    ReportNewLine();
    WriteRule(ReportBuffer.columns);
    ReportNewLine();
    ReportNewLine();
    WriteIdentity(identity);
    WriteRule(ReportBuffer.columns);
    ReportNewLine();
    ReportNewLine();
    ReportBuffer.column = 0;
}

void CloseReportSection(bool endLinesFirst) {
    if (endLinesFirst) {
        ReportNewLine();
        ReportNewLine();
    }
    // Without the two line ends the rule continues the current line, so a caller passing false
    // must have ended its last line. The rule stays open here because WriteHeaderLines supplies
    // the line ends it needs.
    WriteRule(ReportBuffer.columns);
    if (ReportHeaders.HeaderLinesFlag)
        WriteHeaderLines();
    ReportNewPage();
}
