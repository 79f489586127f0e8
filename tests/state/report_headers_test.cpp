// heads.cnf: the three lines, the "@@" style marker and the flags they set.
#include "state/report_headers.h"

#include "support/scratch_drive.h"

#include <cstring>

namespace {

// Three 81-byte fields, NUL-padded, then an optional marker.
std::vector<char> HeadsFile(const char* line1, const char* line2, const char* title,
                            const char* marker) {
    // Sized for the marker at once: GCC 12 takes a range insert into the full vector for a copy
    // past its end (a false -Warray-bounds, GCC bug 107852).
    std::vector<char> f(243 + std::strlen(marker), 0);
    // No NUL is copied with the text: the zero-filled vector supplies the padding. A text of the
    // full 81 characters therefore leaves its field without any NUL, which the last test relies
    // on.
    std::memcpy(f.data(), line1, std::strlen(line1));
    std::memcpy(f.data() + 81, line2, std::strlen(line2));
    std::memcpy(f.data() + 162, title, std::strlen(title));
    // The marker starts right behind the three fields, at 3 * 81 = 243. An empty marker copies
    // nothing, and the file then ends at exactly 243 bytes.
    std::memcpy(f.data() + 243, marker, std::strlen(marker));
    return f;
}

class ReportHeadersTest : public ScratchDrive {
protected:
    void SetUp() override {
        ScratchDrive::SetUp();
        ReportHeaders = {};
        ReportHeaders.TitleFlag = 1; // stale values that the reset must clear
        ReportHeaders.HeaderLinesFlag = 1;
        ResetReportHeaders();
    }
};

// In the old style the two flags are independent: the title sets one and a header line the other.
// With "@@" any filled line sets the title flag, even when the title itself is empty, and the
// header-lines flag stays 0. A single "@" does not count as the marker, so that row expects the
// old-style result.
TEST_F(ReportHeadersTest, FlagsFollowTheLinesAndTheMarker) {
    struct Case {
        const char* name;
        const char* line1;
        const char* line2;
        const char* title;
        const char* marker;
        int style, titleFlag, headerLinesFlag;
    };
    const Case cases[] = {
        {"old style, all lines", "ACME WATER", "PLANT 2", "MONTHLY", "", 0, 1, 1},
        {"old style, only header line 2", "", "PLANT 2", "", "", 0, 0, 1},
        {"old style, only the title", "", "", "MONTHLY", "", 0, 1, 0},
        {"new style, all lines", "ACME WATER", "PLANT 2", "MONTHLY", "@@", 1, 1, 0},
        {"new style, empty title but a header line", "ACME", "", "", "@@", 1, 1, 0},
        {"new style, nothing filled", "", "", "", "@@", 1, 0, 0},
        {"marker of one @ only", "ACME", "", "", "@x", 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row starts from empty headers, so a style or flag set by the row before cannot
        // make this one pass.
        ResetReportHeaders();
        WriteBytes(DataFile("heads.cnf"), HeadsFile(c.line1, c.line2, c.title, c.marker));
        ReadReportHeaders();
        EXPECT_STREQ(ReportHeaders.HeaderLine1, c.line1);
        EXPECT_STREQ(ReportHeaders.HeaderLine2, c.line2);
        EXPECT_STREQ(ReportHeaders.TitleLine, c.title);
        EXPECT_EQ(ReportHeaders.HeaderStyle, c.style);
        EXPECT_EQ(ReportHeaders.TitleFlag, c.titleFlag);
        EXPECT_EQ(ReportHeaders.HeaderLinesFlag, c.headerLinesFlag);
    }
}

// No heads.cnf is written here, so the expected values are those that the reset in SetUp left
// behind.
TEST_F(ReportHeadersTest, MissingFileLeavesEverythingEmpty) {
    ReadReportHeaders();
    EXPECT_STREQ(ReportHeaders.HeaderLine1, "");
    EXPECT_EQ(ReportHeaders.TitleFlag, 0);
    EXPECT_EQ(ReportHeaders.HeaderLinesFlag, 0);
    EXPECT_EQ(ReportHeaders.HeaderStyle, 0);
}

TEST_F(ReportHeadersTest, ShortFileKeepsWhatArrivedAndTheRestStaysEmpty) {
    std::vector<char> f = HeadsFile("FIRST", "SECOND LINE", "TITLE", "@@");
    // The 87 bytes hold field 1 (0 to 80) and six characters of field 2 (81 to 86). The title and
    // the marker are cut off, so the style falls back to 0 and the two header lines set the
    // header-lines flag.
    f.resize(81 + 6); // header line 1 whole, header line 2 cut after "SECOND"
    WriteBytes(DataFile("heads.cnf"), f);
    ReadReportHeaders();
    EXPECT_STREQ(ReportHeaders.HeaderLine1, "FIRST");
    EXPECT_STREQ(ReportHeaders.HeaderLine2, "SECOND");
    EXPECT_STREQ(ReportHeaders.TitleLine, "");
    EXPECT_EQ(ReportHeaders.HeaderStyle, 0);
    EXPECT_EQ(ReportHeaders.HeaderLinesFlag, 1);
}

TEST_F(ReportHeadersTest, LineOfEightyOneCharactersEndsAfterItsLastCharacter) {
    // These characters fill the field with no room for a NUL, so the terminator has to come from
    // the record in memory, which needs at least 82 bytes for the line.
    const std::string full(81, 'X');
    WriteBytes(DataFile("heads.cnf"), HeadsFile(full.c_str(), "", "", ""));
    ReadReportHeaders();
    EXPECT_EQ(std::string(ReportHeaders.HeaderLine1), full);
    EXPECT_STREQ(ReportHeaders.HeaderLine2, "");
}

} // namespace
