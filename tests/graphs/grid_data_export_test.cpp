// The grid data file: the quoted lines, the x line and the rows in both column orders against
// golden texts, quotes doubled, and the file written through a temporary file: cancel writes
// nothing, a failure is reported and leaves the older file whole, a shorter export leaves no tail.
#include "graphs/grid_data_export.h"

#include "engine/analysis.h"
#include "engine/results.h"
#include "platform/message_box.h"
#include "platform/testing_dialogs.h"
#include "support/write_failures.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

float Axis1[7] = {6.5f, 7.0f, 7.5f, 8.0f, 8.5f, 9.0f, 9.5f};
float Axis2[7] = {10.0f, 20.0f, 30.0f, 40.0f, 50.0f, 60.0f, 70.0f};
double Cells[7][7];

GridDataInput Input(int reverse1, int reverse2, const char* subtitle = "") {
    // Drawn cell (d, u) holds 10 * grid row + grid column of the orientation.
    for (int d = 0; d < 7; ++d)
        for (int u = 0; u < 7; ++u)
            Cells[d][u] = 10 * (reverse1 ? d : 6 - d) + (reverse2 ? u : 6 - u) + 0.5;
    return {Axis1, Axis2, Cells, "Saturation Level", "INDEX PROFILE", subtitle, reverse1, reverse2};
}

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class GridData : public ::testing::Test {
protected:
    void SetUp() override {
        TestingInstallDialogDriver();
        TestingResetDialogDriver();
        std::memset(&WorkingSampleTexts, 0, sizeof WorkingSampleTexts);
    }
    void TearDown() override { TestingResetDialogDriver(); }
    const ScratchFolder folder{"keldor-grid-data-"};
    const fs::path dir = folder.Path();
};

constexpr const char* kGridOrder =
    "\"Saturation Level\"\n"
    "\"INDEX PROFILE\"\n"
    "10.000000,20.000000,30.000000,40.000000,50.000000,60.000000,70.000000\n"
    "6.500000,0.500000,1.500000,2.500000,3.500000,4.500000,5.500000,6.500000\n"
    "7.000000,10.500000,11.500000,12.500000,13.500000,14.500000,15.500000,16.500000\n"
    "7.500000,20.500000,21.500000,22.500000,23.500000,24.500000,25.500000,26.500000\n"
    "8.000000,30.500000,31.500000,32.500000,33.500000,34.500000,35.500000,36.500000\n"
    "8.500000,40.500000,41.500000,42.500000,43.500000,44.500000,45.500000,46.500000\n"
    "9.000000,50.500000,51.500000,52.500000,53.500000,54.500000,55.500000,56.500000\n"
    "9.500000,60.500000,61.500000,62.500000,63.500000,64.500000,65.500000,66.500000\n";

constexpr const char* kReversedColumns =
    "\"Saturation Level\"\n"
    "\"INDEX PROFILE\"\n"
    "70.000000,60.000000,50.000000,40.000000,30.000000,20.000000,10.000000\n"
    "6.500000,6.500000,5.500000,4.500000,3.500000,2.500000,1.500000,0.500000\n"
    "7.000000,16.500000,15.500000,14.500000,13.500000,12.500000,11.500000,10.500000\n"
    "7.500000,26.500000,25.500000,24.500000,23.500000,22.500000,21.500000,20.500000\n"
    "8.000000,36.500000,35.500000,34.500000,33.500000,32.500000,31.500000,30.500000\n"
    "8.500000,46.500000,45.500000,44.500000,43.500000,42.500000,41.500000,40.500000\n"
    "9.000000,56.500000,55.500000,54.500000,53.500000,52.500000,51.500000,50.500000\n"
    "9.500000,66.500000,65.500000,64.500000,63.500000,62.500000,61.500000,60.500000\n";

TEST_F(GridData, GoldenTextsInBothColumnOrders) {
    EXPECT_EQ(GridDataText(Input(1, 1)), kGridOrder);
    // The first axis reversed: rows still in grid order, each with its own grid row.
    EXPECT_EQ(GridDataText(Input(0, 1)), kGridOrder);
    EXPECT_EQ(GridDataText(Input(0, 0)), kReversedColumns);
    EXPECT_EQ(GridDataText(Input(1, 0)), kReversedColumns);
}

// A cell that was not computed is an empty field; every other field stays as it is.
TEST_F(GridData, ACellNotComputedIsAnEmptyField) {
    GridDataInput in = Input(1, 1);
    Cells[2][3] = NotComputedResult; // grid row 2, column 3
    Cells[6][0] = -NotComputedResult;
    std::string expected = kGridOrder;
    for (const char* field : {",23.500000,", ",60.500000,"}) {
        const std::size_t at = expected.find(field);
        ASSERT_NE(at, std::string::npos);
        expected.replace(at, std::strlen(field), ",,");
    }
    EXPECT_EQ(GridDataText(in), expected);
}

TEST_F(GridData, IdentificationLinesSubtitleAndQuotes) {
    std::strcpy(WorkingSampleTexts.line[0], "PLANT \"A\"");
    std::strcpy(WorkingSampleTexts.line[2], "TOWER 2");
    std::memset(WorkingSampleTexts.line[3], 'X', 22); // no terminator: read to its 22 bytes
    std::strcpy(WorkingSampleTexts.line[4], "caf\xe9");
    const std::string text = GridDataText(Input(1, 1, "at 50.00 percent water one"));
    const std::string head = "\"PLANT \"\"A\"\"\"\n\"TOWER 2\"\n\"" + std::string(22, 'X') +
                             "\"\n\"caf\xe9\"\n\"Saturation Level\"\n\"INDEX PROFILE\"\n"
                             "\"at 50.00 percent water one\"\n10.000000,";
    EXPECT_EQ(text.substr(0, head.size()), head);
}

TEST_F(GridData, ExportWritesTheFileAndReportsSuccess) {
    const fs::path target = dir / "grid.dat";
    {
        std::ofstream old(target, std::ios::binary);
        old << std::string(5000, 'z'); // an older, longer file
    }
    TestingAnswerFileDialog(target.string());
    TestingAnswerMessageBoxes({IDOK});
    EXPECT_EQ(ExportGridData(nullptr, Input(1, 1)), 0);
    EXPECT_EQ(Read(target), kGridOrder);
    EXPECT_EQ(write_failures::Names(dir.string()), std::set<std::string>{"grid.dat"});
    ASSERT_EQ(TestingFileDialogsShown().size(), 1u);
    EXPECT_EQ(TestingFileDialogsShown()[0].title, "Select DAT File");
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].caption, "EXPORT SUCCESSFUL");
    EXPECT_EQ(TestingMessageBoxesShown()[0].text,
              "Data export complete to file " + target.string());
}

// The export's open dialog asks for no existing file: a new name typed into the real dialog is
// taken and written.
TEST_F(GridData, ExportToANewNameThroughTheRealDialog) {
    const fs::path target = dir / "fresh.dat";
    TestingPressKeyInRealModal(0x0D, target.string());
    TestingAnswerMessageBoxes({IDOK});
    EXPECT_EQ(ExportGridData(nullptr, Input(1, 1)), 0);
    EXPECT_EQ(Read(target), kGridOrder);
    ASSERT_EQ(TestingFileDialogsShown().size(), 1u);
    EXPECT_FALSE(TestingFileDialogsShown()[0].save);
    EXPECT_EQ(TestingFileDialogsShown()[0].flags, 0u);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].caption, "EXPORT SUCCESSFUL");
}

TEST_F(GridData, CancelWritesNothing) {
    TestingCancelFileDialog();
    EXPECT_EQ(ExportGridData(nullptr, Input(1, 1)), 0);
    EXPECT_TRUE(fs::is_empty(dir));
    EXPECT_TRUE(TestingMessageBoxesShown().empty());
}

TEST_F(GridData, FailuresAreReportedAndLeaveTheOlderFileWhole) {
    const fs::path target = dir / "grid.dat";
    {
        std::ofstream old(target, std::ios::binary);
        old << "old contents";
    }
    // The temporary file cannot be made.
    TestingFailNthCreate(1);
    TestingAnswerFileDialog(target.string());
    TestingAnswerMessageBoxes({IDOK});
    EXPECT_EQ(ExportGridData(nullptr, Input(1, 1)), 1);
    TestingClearFileFailures();
    EXPECT_EQ(Read(target), "old contents");
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].text, "Error: Cannot open DAT file");
    EXPECT_EQ(TestingMessageBoxesShown()[0].caption, "WARNING");

    // A user's "grid.dat.part" (here a folder with contents) does not stop the export and stays.
    TestingResetDialogDriver();
    fs::create_directories(dir / "grid.dat.part" / "x");
    TestingAnswerFileDialog(target.string());
    TestingAnswerMessageBoxes({IDOK});
    EXPECT_EQ(ExportGridData(nullptr, Input(1, 1)), 0);
    EXPECT_NE(Read(target), "old contents");
    EXPECT_TRUE(fs::is_directory(dir / "grid.dat.part" / "x"));
    fs::remove_all(dir / "grid.dat.part");
    EXPECT_EQ(write_failures::Names(dir.string()), std::set<std::string>{"grid.dat"});

    // The target is a directory: it cannot be opened as the file.
    TestingResetDialogDriver();
    const fs::path busy = dir / "busy.dat";
    fs::create_directories(busy / "inner");
    TestingAnswerFileDialog(busy.string());
    TestingAnswerMessageBoxes({IDOK});
    EXPECT_EQ(ExportGridData(nullptr, Input(1, 1)), 1);
    EXPECT_TRUE(fs::is_directory(busy / "inner"));
    EXPECT_EQ(write_failures::Names(dir.string()), (std::set<std::string>{"busy.dat", "grid.dat"}));
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].text, "Error: Cannot open DAT file");
    EXPECT_EQ(TestingMessageBoxesShown()[0].caption, "WARNING");
}

// The export failing at each create, write and rename: the older file byte for byte, no
// temporary file, the export's message.
TEST_F(GridData, FailedExportsKeepTheOlderFileWhole) {
    const fs::path target = dir / "grid.dat";
    int result = 0;
    write_failures::Operations ops;
    ops.setUp = [&] {
        write_failures::WriteAll(target.string(), "old contents");
        TestingResetDialogDriver();
    };
    ops.save = [&] {
        TestingAnswerFileDialog(target.string());
        TestingAnswerMessageBoxes({IDOK});
        result = ExportGridData(nullptr, Input(1, 1));
    };
    ops.check = [&](const std::string& failure) {
        EXPECT_EQ(result, 1);
        EXPECT_EQ(Read(target), "old contents");
        EXPECT_EQ(write_failures::Names(dir.string()), std::set<std::string>{"grid.dat"});
        ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
        const bool opened = failure.rfind("create", 0) != 0 && failure != "read-only folder";
        EXPECT_EQ(TestingMessageBoxesShown()[0].text,
                  opened ? "Error: Cannot write DAT file" : "Error: Cannot open DAT file");
    };
    EXPECT_EQ(write_failures::ForEachFailure(dir.string(), ops), 5);
}

} // namespace
