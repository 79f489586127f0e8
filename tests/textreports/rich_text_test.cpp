// Rich text of the reports: escaping of the user's texts, conversion by LibreOffice, the
// clipboard hand-over in both modes and saving into one rich-text file twice.
#include "report_fixture.h"

#include "support/scratch_folder.h"
#include "support/write_failures.h"

#include "platform/file_dialogs.h"
#include "platform/clipboard.h"
#include "platform/message_box.h"
#include "textreports/report_copy_save.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace textreport_test {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the CR LF pairs, so the result can be compared byte for byte with a built
// report. A file that cannot be opened reads as empty text.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::size_t Occurrences(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    // The search resumes one character after a hit, not after its end, so overlapping hits would
    // count separately: "aa" occurs twice in "aaa".
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// What another program reads as text/plain: UTF-8 with LF line ends.
std::string AsDesktopText(const std::string& program) {
    std::string out;
    for (std::size_t i = 0; i < program.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(program[i]);
        // Only the CR of a CR LF pair is dropped; the LF follows in the next round. A CR on its
        // own is kept.
        if (c == '\r' && i + 1 < program.size() && program[i + 1] == '\n')
            continue;
        // The program's bytes are taken as Latin-1, whose values equal the Unicode code points, so
        // two UTF-8 bytes are enough: 0xE9 gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
        if (c >= 0x80) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// The base fixture recomputes the water and resets the report records before each test, so a test
// may change sample texts, title or SourceEntered without restoring them.
class RichTextTest : public ReportTest {};

TEST_F(RichTextTest, UserTextsAreEscapedInRichTextOnly) {
    SetText(WorkingSampleTexts.line[0], "Tank {A}\\B");
    // The blank after \xE9 ends the hex escape; a hex digit there would be read as part of it.
    SetText(WorkingSampleTexts.line[4], "caf\xE9 water");
    std::strcpy(ReportHeaders.TitleLine, "Lab } report");
    ReportHeaders.TitleFlag = 1;

    const std::string plain = Build(ReportType::Chemistry);
    EXPECT_NE(plain.find("Tank {A}\\B"), std::string::npos);
    EXPECT_NE(plain.find("caf\xE9 water"), std::string::npos);

    const std::string rich = Build(ReportType::Chemistry, true);
    // Three characters gain a backslash, so the 10 visible characters take 13 in the file. Padding
    // has to be counted from the visible length: 18 blanks + 10 + 14 blanks = 42, where sample
    // text 2 begins.
    EXPECT_NE(rich.find("Tank \\{A\\}\\\\B"), std::string::npos);
    EXPECT_NE(rich.find("caf\\'e9 water"), std::string::npos);
    EXPECT_NE(rich.find("Lab \\} report"), std::string::npos);
    // Outside the escapes the braces pair up: the preamble leaves one group open.
    int depth = 0;
    for (std::size_t i = 0; i < rich.size(); ++i) {
        if (rich[i] == '\\') {
            ++i;
            continue;
        }
        depth += rich[i] == '{' ? 1 : rich[i] == '}' ? -1 : 0;
        // A negative depth means a brace closed a group that was never opened, which a final count
        // alone could miss if a later brace made up for it.
        ASSERT_GE(depth, 0);
    }
    EXPECT_EQ(depth, 1);
    // The escapes do not shift the columns: sample text 2 still starts at column 42.
    EXPECT_NE(rich.find("                  Tank \\{A\\}\\\\B              Make-up water"),
              std::string::npos);
}

TEST_F(RichTextTest, LibreOfficeReadsTheEscapedReportAsThePlainLines) {
    if (std::system("command -v soffice >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "soffice (LibreOffice) is not installed; conversion not checked";
    SetText(WorkingSampleTexts.line[0], "Tank {A}\\B");
    SetText(WorkingSampleTexts.line[1], "set {x}");
    const ScratchFolder scratch(NamedAfterTest("keldor-rich-text-"));
    const fs::path dir = scratch.Path();
    // Build is no help here: it frees the buffer before the closing text can be added. The order
    // is build, close, write out, free, with the rich-text flag cleared again so that the plain
    // build below is plain.
    ReportBuffer.richText = 1;
    ASSERT_EQ(BuildReport(ReportType::Chemistry), 0);
    AppendRtfClose();
    ReportBuffer.richText = 0;
    {
        // The inner block ends the stream's life, so the file is flushed and closed before the
        // conversion reads it.
        std::ofstream out(dir / "report.rtf", std::ios::binary);
        out << ReportBufferText();
    }
    FreeReportBuffer();
    // A profile of its own, so that a LibreOffice already running for the user (or another test
    // program) does not take the conversion over and return before the file is written.
    const std::string command = "cd '" + dir.string() +
                                "' && soffice -env:UserInstallation=file://" + dir.string() +
                                "/profile --headless --convert-to txt:Text report.rtf "
                                ">/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // The text export writes UTF-8 after a byte-order mark. LibreOffice's import of this
    // document turns every blank into a six-per-em space followed by a blank (seen with 7.4);
    // the pair counts as the one blank it stands for.
    std::vector<std::string> converted;
    {
        std::ifstream in(dir / "report.txt");
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            // The list is empty only while the first line is handled, the one place where the
            // byte-order mark can stand.
            if (converted.empty() && line.rfind("\xEF\xBB\xBF", 0) == 0)
                line.erase(0, 3);
            // The six-per-em space is three bytes in UTF-8, so the pair is four bytes replaced by
            // one. The search goes on from the same position, where a single blank now stands, and
            // so also finds pairs that follow directly.
            for (std::size_t at = line.find("\xE2\x80\x86 "); at != std::string::npos;
                 at = line.find("\xE2\x80\x86 ", at))
                line.replace(at, 4, 1, ' '); // a char: the literal " " trips GCC bug 105651
            converted.push_back(line);
        }
    }
    std::vector<std::string> expected;
    for (std::string line : Lines(Build(ReportType::Chemistry))) {
        if (line == "<page end>")
            continue;
        // Trailing blanks are trimmed on both sides of the comparison, and here before the
        // conversion to UTF-8, which leaves blanks unchanged.
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        expected.push_back(AsDesktopText(line));
    }
    // A page end can show up as a form feed at the end of a converted line; the expected lines had
    // their page-end markers left out, so it is removed here.
    for (std::string& line : converted)
        while (!line.empty() && (line.back() == ' ' || line.back() == '\f'))
            line.pop_back();
    // Lines adds a last entry even when the text ends with a line end, so the two lists may differ
    // in empty lines at the end. These are dropped from both.
    while (!converted.empty() && converted.back().empty())
        converted.pop_back();
    while (!expected.empty() && expected.back().empty())
        expected.pop_back();
    EXPECT_EQ(converted, expected);
}

TEST_F(RichTextTest, CopyPutsThePlainTextOnTheClipboard) {
    for (int type : {ReportType::Chemistry, ReportType::Indicators, ReportType::AllResults}) {
        ASSERT_EQ(CopyReport(nullptr, type), 0) << type;
        EXPECT_EQ(TestingClipboardMimeData("text/plain"), AsDesktopText(Build(type))) << type;
        EXPECT_EQ(ReportBuffer.block, nullptr); // the clipboard owns the block
    }
    EXPECT_TRUE(TestingMessageBoxesShown().empty());
}

TEST_F(RichTextTest, RichCopyPutsTheClosedDocumentOnTheClipboard) {
    ASSERT_EQ(CopyReportAsRichText(nullptr, ReportType::AllResults), 0);
    EXPECT_EQ(ReportBuffer.richText, 0);
    EXPECT_EQ(ReportBuffer.documentOpen, 0);
    const std::string rtf = TestingClipboardMimeData("text/rtf");
    // Build returns the document still open, so the closing text is added to get what the copy
    // should have delivered.
    EXPECT_EQ(rtf, Build(ReportType::AllResults, true) + "\\par }");
    EXPECT_EQ(rtf.compare(0, 11, "{\\rtf1\\ansi"), 0);
    EXPECT_EQ(rtf.substr(rtf.size() - 12), "\\page \\par }");
}

TEST_F(RichTextTest, ARefusedReportLeavesTheClipboardAlone) {
    // The clipboard is filled first so that a refused copy that emptied or replaced it would be
    // noticed.
    TestingSetClipboardFromOtherProgram("text/plain", "kept");
    EXPECT_EQ(CopyReport(nullptr, 36), -1);
    EXPECT_EQ(CopyReport(nullptr, 35), -1);
    // Without an entered source water even a valid report type is refused. The next test's setup
    // sets the flag to 1 again.
    SourceEntered = 0;
    EXPECT_EQ(CopyReport(nullptr, ReportType::AllResults), -1);
    EXPECT_EQ(TestingClipboardMimeData("text/plain"), "kept");
    EXPECT_TRUE(TestingMessageBoxesShown().empty());
}

TEST_F(RichTextTest, TwoSavesIntoOneFileBothShow) {
    const ScratchFolder scratch(NamedAfterTest("keldor-rich-text-"));
    const fs::path dir = scratch.Path();
    const fs::path file = dir / "reports.rtf";
    // The file does not exist yet, so the first save asks nothing about replacing it and needs
    // only the file name.
    TestingAnswerFileDialog(file.string());
    ASSERT_EQ(SaveReportAsRichText(nullptr, ReportType::Chemistry), 0);
    ASSERT_EQ(TestingFileDialogsShown().size(), 1u);
    EXPECT_EQ(TestingFileDialogsShown()[0].title, "SAVE RICH TEXT");
    EXPECT_EQ(TestingFileDialogsShown()[0].flags,
              OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    EXPECT_EQ(ReadFile(file), Build(ReportType::Chemistry, true) + "\\par }");

    TestingAnswerFileDialog(file.string());
    TestingAnswerMessageBoxes({IDYES}); // replace the file
    ASSERT_EQ(SaveReportAsRichText(nullptr, ReportType::Indicators), 0);
    const std::string both = ReadFile(file);
    // One document holding both reports, the second before the closing brace.
    EXPECT_EQ(Occurrences(both, "{\\rtf1"), 1u);
    EXPECT_EQ(Occurrences(both, "WATER CHEMISTRY INPUT"), 1u);
    EXPECT_EQ(Occurrences(both, "RAW WATER DEPOSITION POTENTIAL INDICATORS"), 1u);
    EXPECT_LT(both.find("WATER CHEMISTRY INPUT"),
              both.find("RAW WATER DEPOSITION POTENTIAL INDICATORS"));
    EXPECT_EQ(both.back(), '}');
    // Each of the two reports brings one page break, and the merge must neither lose one nor add
    // another.
    EXPECT_EQ(Occurrences(both, "\\page "), 2u);
}

TEST_F(RichTextTest, SavingOverAnotherProgramsFileReplacesIt) {
    const ScratchFolder scratch(NamedAfterTest("keldor-rich-text-"));
    const fs::path dir = scratch.Path();
    const fs::path file = dir / "other.rtf";
    {
        std::ofstream out(file, std::ios::binary);
        // The text opens like a rich-text file but not with the program's own full preamble, so
        // the save replaces it instead of merging into it.
        out << "{\\rtf1\\ansi someone else's document}";
    }
    TestingAnswerFileDialog(file.string());
    TestingAnswerMessageBoxes({IDYES});
    ASSERT_EQ(SaveReportAsRichText(nullptr, ReportType::Indicators), 0);
    EXPECT_EQ(ReadFile(file), Build(ReportType::Indicators, true) + "\\par }");
}

TEST_F(RichTextTest, AFileThatCannotBeCreatedIsReported) {
    const ScratchFolder scratch(NamedAfterTest("keldor-rich-text-"));
    const fs::path dir = scratch.Path();
    const fs::path file = dir / "is_a_directory.rtf";
    // A directory under the chosen name makes the path exist, which brings up the replace
    // question, and cannot be opened for writing, which then brings up the error.
    fs::create_directories(file);
    TestingAnswerFileDialog(file.string());
    TestingAnswerMessageBoxes({IDYES, IDOK}); // replace it; then the error
    EXPECT_EQ(SaveReportAsRichText(nullptr, ReportType::Chemistry), -1);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 2u);
    EXPECT_EQ(TestingMessageBoxesShown()[1].text, "Error: Cannot create file");
    EXPECT_EQ(TestingMessageBoxesShown()[1].caption, file.string());
}

TEST_F(RichTextTest, FailedSavesKeepTheOldFileWhole) {
    const ScratchFolder scratch(NamedAfterTest("keldor-rich-text-"));
    const fs::path dir = scratch / "failures";
    fs::create_directories(dir);
    const fs::path file = dir / "reports.rtf";
    // Our own file: a save merges into it, so a failed one could cost the reports saved before.
    const std::string old = RtfPreambleText() + "EARLIER REPORT\\page \\par }";
    bool first = true;
    int result = 0;
    write_failures::Operations ops;
    // Each round starts from the old file and a reset dialog driver, because the check expects
    // exactly the two message boxes of its own save.
    ops.setUp = [&] {
        write_failures::WriteAll(file.string(), old);
        TestingResetDialogDriver();
    };
    ops.save = [&] {
        TestingAnswerFileDialog(file.string());
        // The first save is given only the answer to the replace question; the later ones also get
        // one for the error box.
        if (first)
            TestingAnswerMessageBoxes({IDYES}); // replace the file
        else
            TestingAnswerMessageBoxes({IDYES, IDOK}); // and the error
        first = false;
        result = SaveReportAsRichText(nullptr, ReportType::Chemistry);
    };
    ops.check = [&](const std::string& failure) {
        EXPECT_EQ(result, -1);
        EXPECT_EQ(ReadFile(file), old);
        // The old file must be the only entry left in the folder, so a failed save may leave no
        // partial or temporary file behind.
        EXPECT_EQ(write_failures::Names(dir.string()), std::set<std::string>{"reports.rtf"});
        // A failed ASSERT leaves only this lambda, not the test, but that is enough to protect the
        // access to box 1 below.
        ASSERT_EQ(TestingMessageBoxesShown().size(), 2u);
        // The rfind from position 0 matches only at the start of the name. Failures named
        // "create..." and the read-only folder strike before a file exists; the others strike
        // while it is written, and the message differs accordingly.
        const bool created = failure.rfind("create", 0) != 0 && failure != "read-only folder";
        EXPECT_EQ(TestingMessageBoxesShown()[1].text,
                  created ? "Error: Cannot write file" : "Error: Cannot create file");
        EXPECT_EQ(TestingMessageBoxesShown()[1].caption, file.string());
        EXPECT_EQ(ReportBuffer.block, nullptr);
    };
    EXPECT_EQ(write_failures::ForEachFailure(dir.string(), ops), 5);
}

TEST_F(RichTextTest, CancellingTheSaveDialogBuildsNothing) {
    TestingCancelFileDialog();
    EXPECT_EQ(SaveReportAsRichText(nullptr, ReportType::Chemistry), -1);
    EXPECT_EQ(ReportBuffer.block, nullptr);
}

TEST(MergeRichTextDocument, InsertsTheNewBodyBeforeTheFinalBraceOfOurOwnFile) {
    const std::string& pre = RtfPreambleText();
    const std::string first = pre + "one\\page \\par }";
    const std::string second = pre + "two\\page \\par }";
    EXPECT_EQ(MergeRichTextDocument("", first), first);
    // The merge drops the final brace of the old document and the preamble of the new one, so a
    // single group encloses both bodies.
    EXPECT_EQ(MergeRichTextDocument(first, second), pre + "one\\page \\par two\\page \\par }");
    // A line end after the old final brace does not prevent the merge and is kept behind the new
    // final brace.
    EXPECT_EQ(MergeRichTextDocument(first + "\r\n", second),
              pre + "one\\page \\par two\\page \\par }\r\n");
    // A different preamble, or other text after the final brace, marks the file as not the
    // program's own; the new document then takes its place whole.
    EXPECT_EQ(MergeRichTextDocument("{\\rtf1 other}", second), second);
    EXPECT_EQ(MergeRichTextDocument(first + "tail", second), second);
}

} // namespace
} // namespace textreport_test
