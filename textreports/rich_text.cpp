// The rich-text preamble and close of the reports, and the merge of a saved document into a
// rich-text file.
#include "textreports/rich_text.h"

#include "textreports/report_buffer.h"

#include <cstdio>

namespace {

// The brace that opens the first piece stays open until kClose matches it; the groups added after
// it close themselves. MergeRichTextDocument recognises a file by comparing these bytes, so after
// a change to even one space, files saved earlier count as foreign and are replaced.
std::string BuildPreamble() {
    std::string s = "{\\rtf1\\ansi \\deff11\\deflang1033";
    s += "{\\fonttbl{\\f11\\fmodern\\fcharset0\\fprq1 Courier New;}}";
    // The sixteen colours of the standard document colour table.
    static const int kColours[16][3] = {
        {0, 0, 0},     {0, 0, 255},   {0, 255, 255},   {0, 255, 0},
        {255, 0, 255}, {255, 0, 0},   {255, 255, 0},   {255, 255, 255},
        {0, 0, 128},   {0, 128, 128}, {0, 128, 0},     {128, 0, 128},
        {128, 0, 0},   {128, 128, 0}, {128, 128, 128}, {192, 192, 192}};
    // The bare semicolon makes entry 0 the automatic colour, so kColours[0] becomes colour 1 and
    // the last row colour 16.
    s += "{\\colortbl;";
    for (const auto& c : kColours) {
        char entry[48];
        std::snprintf(entry, sizeof entry, "\\red%d\\green%d\\blue%d;", c[0], c[1], c[2]);
        s += entry;
    }
    s += "}";
    s += "{\\stylesheet{\\widctlpar\\f11\\fs20 \\snext0 Normal;}{\\*\\cs10 \\additive Default "
         "Paragraph Font;}}";
    // These values are constants: a clock time here would make the preamble differ from run to
    // run, and no earlier file would match it.
    s += "{\\info{\\author Keldor}{\\operator Keldor}{\\creatim\\yr2000\\mo2\\dy4\\hr15\\min45}"
         "{\\revtim\\yr2000\\mo2\\dy4\\hr11\\min1}{\\version2}{\\edmins1}{\\*\\company Halvane "
         "Software, Inc.}{\\vern57443}}";
    s += "\\margl720\\margr720 \\widowctrl\\ftnbj\\aenddoc\\formshade \\fet0\\sectd "
         "\\psz1\\linex0\\endnhere ";
    struct Level {
        const char* style;
        const char* texts;
    };
    static const Level kLevels[9] = {
        {"\\pnucrm", "{\\pntxta .}"},
        {"\\pnucltr", "{\\pntxta .}"},
        {"\\pndec", "{\\pntxta .}"},
        {"\\pnlcltr", "{\\pntxta )}"},
        {"\\pndec", "{\\pntxtb (}{\\pntxta )}"},
        {"\\pnlcltr", "{\\pntxtb (}{\\pntxta )}"},
        {"\\pnlcrm", "{\\pntxtb (}{\\pntxta )}"},
        {"\\pnlcltr", "{\\pntxtb (}{\\pntxta )}"},
        {"\\pnlcrm", "{\\pntxtb (}{\\pntxta )}"},
    };
    for (int i = 0; i < 9; ++i) {
        s += "{\\*\\pnseclvl";
        s += static_cast<char>('1' + i);
        s += kLevels[i].style;
        s += "\\pnstart1\\pnindent720\\pnhang";
        s += kLevels[i].texts;
        s += "}";
    }
    s += "\\pard\\plain \\widctlpar \\f11\\fs20 ";
    return s;
}

// The brace must be the last byte, because the merge tests for it and cuts exactly one byte from
// the end.
constexpr const char* kClose = "\\par }";

} // namespace

const std::string& RtfPreambleText() {
    static const std::string preamble = BuildPreamble();
    return preamble;
}

void WriteRtfPreamble() {
    if (ReportBuffer.documentOpen)
        return;
    ReportPutText(RtfPreambleText().c_str());
    ReportBuffer.documentOpen = 1;
}

void AppendRtfClose() {
    ReportPutText(kClose);
    ReportPutByte('\0');
    --ReportBuffer.count; // the NUL ends the text; it is not counted
    ReportBuffer.documentOpen = 0;
}

std::string MergeRichTextDocument(const std::string& existingFile, const std::string& document) {
    const std::string& preamble = RtfPreambleText();
    const std::size_t lastBrace = existingFile.find_last_of('}');
    // The preamble has text after its own last brace, so a file cut off before any later brace
    // fails the blank-tail test. When this holds, lastBrace therefore lies past the preamble.
    const bool ours = existingFile.compare(0, preamble.size(), preamble) == 0 &&
                      lastBrace != std::string::npos &&
                      existingFile.find_first_not_of(" \r\n\t", lastBrace + 1) == std::string::npos;
    // The preamble ends in a space, so a document passing both tests is longer than it and the
    // body length below cannot wrap.
    const bool documentOurs = document.compare(0, preamble.size(), preamble) == 0 &&
                              !document.empty() && document.back() == '}';
    if (!ours || !documentOurs)
        return document;
    // The new body: everything between the preamble and the document's closing brace.
    std::string body = document.substr(preamble.size(), document.size() - preamble.size() - 1);
    // With A in the file and B in the document, this gives preamble, A, B, brace and any blanks
    // after it. The result passes the same test, so the next save can add a third report.
    return existingFile.substr(0, lastBrace) + body + existingFile.substr(lastBrace);
}
