// Choosing the sample product and metallurgy through "SELECT PRODUCT" and "SELECT METALLURGY"
// makes their rows appear on an open indicators page; the pseudo-files make them disappear.
#include "pages/deposition_page.h"
#include "pages/water_chemistry_page.h"
#include "pages/page_fixture.h"
#include "platform/testing_dialogs.h"
#include "products/product_selection.h"
#include "resources/dialog_select_product.h"
#include "state/data_directory.h"
#include "state/input_state.h"
#include "state/product_slots.h"
#include "state/selection_records.h"
#include "textreports/report_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class SelectionRefreshTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestingInstallDialogDriver();
        TestingResetDialogDriver();
        font_ = page_test::OpenMainWindow();
        textreport_test::ComputeSourceWater();
        textreport_test::ResetReportRecords();
        StoredWaters[WaterSlot::Source].modelOutputs = {3.25f, 0.0f, 1.5f, 0.0f};
        // The rows show the stored outputs as they are: no recalculation before the paint.
        installedRecalc_ = PageRecalcWater;
        PageRecalcWater = nullptr;
        SlotFlags = {};
        std::snprintf(savedDirectory_, sizeof savedDirectory_, "%s", DataDirectory);
        // Its own folder per process: test programs of other checkouts may run at the same time.
        drive_ =
            fs::temp_directory_path() / ("keldor-selection-drive-" + std::to_string(::getpid()));
        fs::remove_all(drive_);
        fs::create_directories(drive_ / "INHIB");
        for (const auto& file :
             fs::directory_iterator(fs::path(KELDOR_TEST_SOURCE_DIR) / "data" / "INHIB"))
            fs::copy_file(file.path(), drive_ / "INHIB" / file.path().filename());
        std::snprintf(DataDirectory, sizeof DataDirectory, "%s", drive_.string().c_str());
    }
    void TearDown() override {
        PageRecalcWater = installedRecalc_;
        std::snprintf(DataDirectory, sizeof DataDirectory, "%s", savedDirectory_);
        SlotFlags = {};
        AnyProductSelected = 0;
        AnyMetalSelected = 0;
        page_test::CloseEverything(font_);
        TestingResetDialogDriver();
        fs::remove_all(drive_);
    }

    // Chooses the listed file by name in the next selection dialog and confirms its message.
    static void ChooseFile(int dialogNumber, const char* fileName) {
        TestingAnswerMessageBoxes({IDOK});
        TestingScriptNextDialog(dialogNumber, [fileName, dialogNumber](HWND dialog) {
            const auto entries = ListSelectionFiles(std::string(DataDirectory) + "/INHIB",
                                                    dialogNumber == kDialogSelectMetal ? 2 : 1);
            int index = -1;
            for (std::size_t i = 0; i < entries.size(); ++i)
                if (entries[i].fileName == fileName)
                    index = static_cast<int>(i);
            ASSERT_GE(index, 0) << fileName;
            TestingSelectItem(dialog, kSelectProductList, index);
            TestingClickButton(dialog, IDOK);
        });
    }

    void (*installedRecalc_)(int) = nullptr;
    char savedDirectory_[256] = "";
    fs::path drive_;
    HFONT font_ = nullptr;
};

TEST_F(SelectionRefreshTest, ChosenProductAndMetalShowTheirRowsAndPseudoFilesRemoveThem) {
    ReportWater = 0;
    HWND page = OpenDepositionPage();
    TestingPumpUntilIdle();
    EXPECT_FALSE(TestingWindowShows(page, "TREATMENT RECOMMENDATION"));

    ChooseFile(kDialogSelectProduct, "SCALECOR.PRD");
    ProductOneTarget = 1;
    EXPECT_EQ(ChooseProduct(MainWindow), 1);
    ProductOneTarget = 0;
    EXPECT_EQ(AnyProductSelected, 1);
    ASSERT_FALSE(TestingMessageBoxesShown().empty());
    EXPECT_EQ(TestingMessageBoxesShown().back().caption, "PRODUCT LOADED SUCCESSFULLY");

    ChooseFile(kDialogSelectMetal, "COPPER.MET");
    MetalOneTarget = 1;
    EXPECT_EQ(ChooseMetal(MainWindow), 1);
    MetalOneTarget = 0;
    EXPECT_EQ(AnyMetalSelected, 1);
    TestingPumpUntilIdle();
    std::vector<std::string> lines = TestingWindowLines(page);
    // The page shows the source water's model outputs as they stand after its repaint (which
    // may have recalculated them for the new choice).
    const ModelOutputs& outputs = StoredWaters[WaterSlot::Source].modelOutputs;
    char rate[16], dose[16];
    std::snprintf(rate, sizeof rate, "%7.3f", outputs.metalOneRate);
    std::snprintf(dose, sizeof dose, "%7.3f", outputs.productOneDose);
    EXPECT_EQ(page_test::Cell(lines, 37, 3, 32), "       CORROSION RATE PREDICTION");
    EXPECT_EQ(page_test::Cell(lines, 38, 34, 7), std::string(rate).substr(0, 7));
    EXPECT_EQ(page_test::Cell(lines, 37, 44, 28), "    TREATMENT RECOMMENDATION");
    EXPECT_EQ(page_test::Cell(lines, 38, 69, 7), std::string(dose).substr(0, 7));
    EXPECT_EQ(page_test::Cell(lines, 38, 44, std::strlen(ProductOne.record.name)),
              std::string(ProductOne.record.name));

    ChooseFile(kDialogSelectProduct, "NODOSE.PRD");
    ProductOneTarget = 1;
    ChooseProduct(MainWindow);
    ProductOneTarget = 0;
    EXPECT_EQ(TestingMessageBoxesShown().back().caption, "DOSAGES OUTPUT SUSPENDED");
    EXPECT_EQ(AnyProductSelected, 0);
    ChooseFile(kDialogSelectMetal, "NORATE.MET");
    MetalOneTarget = 1;
    ChooseMetal(MainWindow);
    MetalOneTarget = 0;
    EXPECT_EQ(AnyMetalSelected, 0);
    TestingPumpUntilIdle();
    lines = TestingWindowLines(page);
    for (int line = 37; line < 48 && line < static_cast<int>(lines.size()); ++line)
        EXPECT_EQ(lines[line].find_first_not_of(' '), std::string::npos) << lines[line];
}

// A product choice repaints the chemistry page as well as the indicators page: the chemistry page
// shows the treated water right away, not at the next change.
TEST_F(SelectionRefreshTest, ChosenProductRepaintsTheChemistryPage) {
    ReportWater = 0;
    HWND chemistry = OpenWaterChemistryPage();
    ASSERT_NE(chemistry, nullptr);
    TestingPumpUntilIdle();
    // What the recalculation after the choice leaves as the treated source water.
    ReportWaterAnalysis.values[IonSlot::Calcium] = 123.0f;
    EXPECT_EQ(page_test::Cell(TestingWindowLines(chemistry), 5, 28, 7).find("123.00"),
              std::string::npos);
    ChooseFile(kDialogSelectProduct, "SCALECOR.PRD");
    ProductOneTarget = 1;
    ASSERT_EQ(ChooseProduct(MainWindow), 1);
    ProductOneTarget = 0;
    TestingPumpUntilIdle();
    EXPECT_EQ(page_test::Cell(TestingWindowLines(chemistry), 5, 28, 7), " 123.00");
}

TEST_F(SelectionRefreshTest, OkWithoutEntriesChangesNothingAndCancelKeepsThePreviousChoice) {
    fs::remove_all(drive_ / "INHIB");
    TestingAnswerMessageBoxes({IDOK});
    TestingScriptNextDialog(kDialogSelectProduct, [](HWND dialog) {
        TestingClickButton(dialog, IDOK); // nothing listed: stays open
        TestingClickButton(dialog, IDCANCEL);
    });
    ProductOneTarget = 1;
    EXPECT_EQ(ChooseProduct(MainWindow), 0);
    ProductOneTarget = 0;
    EXPECT_EQ(TestingMessageBoxesShown().back().text,
              "I'm sorry. No valid Product files were found!");
    EXPECT_EQ(SlotFlags.productOne, 0);
    EXPECT_EQ(ProductOneChanged, 0);
}

} // namespace
