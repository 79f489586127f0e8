// Plant data files (.spc) through SaveSpecFile and OpenSpecFile: a byte-for-byte round trip of the
// 17 blocks at their offsets, files refused with nothing changed, the unit choices corrected on
// loading, the password field, the extension, and a failed write that keeps the old file.
#include "scenarios/spec_file.h"

#include "engine/scenario_inputs.h"
#include "platform/testing_dialogs.h"
#include "products/password_hash.h"
#include "products/product_file.h"
#include "scenarios/recalc_water.h"
#include "state/input_state.h"
#include "state/profile_records.h"
#include "support/scratch_drive.h"
#include "support/write_failures.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>

namespace {

class SpecFileTest : public ScratchDrive {
protected:
    void SetUp() override {
        ScratchDrive::SetUp();
        TestingInstallDialogDriver();
        TestingResetDialogDriver();
        FillRecords(1.0f);
    }
    void TearDown() override {
        TestingResetDialogDriver();
        ScratchDrive::TearDown();
    }

    // Distinct values in every block, shifted by `k`.
    static void FillRecords(float k) {
        ResetUnitSettings();
        std::snprintf(WorkingSampleTexts.line[0], 22, "Plant %d", static_cast<int>(k));
        std::snprintf(WorkingSampleTexts.line[4], 22, "Comment %d", static_cast<int>(k));
        CycleRange = {k, 4 * k, 0.5f};
        TargetSettings.PhTarget = 7 + k / 10;
        PhControlMode = 1;
        PhPredictionMethod = 2;
        ProfileRanges = {{6, 9, 7 + k / 10}, {70, 130, 100 + k}};
        std::memset(&AlkPhCurve, 0, sizeof AlkPhCurve);
        AlkPhCurve.coefficients[1] = k;
        AlkPhCurve.validPairs = 3;
        UnitSettings.carbonConservationMode = 1;
        UnitSettings.acidChoice = 2;
        UnitSettings.alkaliChoice = 3;
        CycledRanges = {{7.6f, 9.2f, 7.8f}, {70, 130, 122}, {2.5f, 3.5f, 2 + k}};
        UnitSettings.choices[UnitField::FlowRate] = 3;
        UnitSettings.choices[UnitField::SystemVolume] = 1;
        ConstantValueSet.summary = 1;
        ConstantValueSet.flags[2] = 1;
        ConstantValueSet.values[2] = 12.5f * k;
        SystemSpec = {70, 90, 140, 1000 * k, 10000, 0.005f, 5, 86400, 1};
        ResetProductRecordSet(1);
        std::snprintf(WorkingProduct.record.name, 20, "PRODUCT %d", static_cast<int>(k));
        std::memset(WorkingProduct.record.password, 0, PasswordFieldBytes);
        ApplyRecordFixups(WorkingProduct.record); // as every product file is loaded
        std::memset(&CurrentRawMaterial, 0, sizeof CurrentRawMaterial);
        CurrentRawMaterial.targetCode = -1;
        std::snprintf(CurrentRawMaterial.name, 20, "RAW %d", static_cast<int>(k));
        ModelRunMemory.residenceTime = 3600 * k;
        CorrosionTarget = 0.5f * k;
    }

    static std::unique_ptr<SpecFileImage> Image() {
        auto image = std::make_unique<SpecFileImage>();
        GatherSpecImage(*image);
        return image;
    }

    std::string Save(const std::string& name) {
        const std::string path = root_ + "/" + name;
        TestingAnswerFileDialog(path);
        TestingAnswerMessageBoxes({IDOK});
        EXPECT_EQ(SaveSpecFile(nullptr), 0);
        return path;
    }

    int Load(const std::string& path, std::initializer_list<int> boxes = {IDOK}) {
        TestingAnswerFileDialog(path);
        TestingAnswerMessageBoxes(boxes);
        return OpenSpecFile(nullptr);
    }
};

TEST_F(SpecFileTest, SaveThenLoadGivesBackEveryBlock) {
    const std::string path = Save("plant.spc");
    const TestingMessageBox& saved = TestingMessageBoxesShown().back();
    EXPECT_EQ(saved.text, "FILE SUCCESSFULLY SAVED!");
    EXPECT_EQ(saved.caption, path);
    const std::vector<char> file = ReadBytes(path);
    ASSERT_EQ(file.size(), 5117u);
    // Blocks at their offsets: the texts, the plant data, the product name, the
    // alkali choice last.
    EXPECT_STREQ(file.data() + 0, "Plant 1");
    EXPECT_EQ(std::memcmp(file.data() + 583, &SystemSpec, 36), 0);
    EXPECT_STREQ(file.data() + 619 + 102, "PRODUCT 1");
    EXPECT_STREQ(file.data() + 4584 + 198, "RAW 1");
    std::int16_t alkali = 0;
    std::memcpy(&alkali, file.data() + 5115, 2);
    EXPECT_EQ(alkali, 3);

    const auto before = Image();
    FillRecords(2.0f);
    ModelsCurrent = 1;
    ComputedFlags.phProfile = 1;
    ASSERT_EQ(Load(path), 0);
    EXPECT_EQ(TestingMessageBoxesShown().back().text, "FILE SUCCESSFULLY RESTORED!");
    const auto after = Image();
    const auto* a = reinterpret_cast<const unsigned char*>(after.get());
    const auto* b = reinterpret_cast<const unsigned char*>(before.get());
    EXPECT_EQ(std::mismatch(a, a + SpecFileBytes, b).first - a, static_cast<long>(SpecFileBytes));
    // A load makes every result whose models read the set-up compute again.
    EXPECT_EQ(ModelsCurrent, 0);
    EXPECT_EQ(ComputedFlags.phProfile, 0);
}

TEST_F(SpecFileTest, RefusedFilesChangeNothing) {
    const std::string good = Save("good.spc");
    std::vector<char> bytes = ReadBytes(good);
    struct Fixture {
        const char* name;
        std::vector<char> bytes;
    };
    std::vector<char> badCode = bytes;
    const std::int16_t count = 1, code = 5000;
    std::memcpy(badCode.data() + 619 + 2, &count, 2);
    std::memcpy(badCode.data() + 619 + 223 + 2, &code, 2); // target code of raw material 1
    std::vector<char> badRaw = bytes;
    std::memcpy(badRaw.data() + 4584 + 2, &code, 2);
    std::vector<char> nanSpec = bytes;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::memcpy(nanSpec.data() + 583 + 16, &nan, 4);
    std::vector<char> longer = bytes;
    longer.push_back(0);
    const Fixture fixtures[] = {
        {"1000 bytes", std::vector<char>(bytes.begin(), bytes.begin() + 1000)},
        {"5118 bytes", longer},
        {"unknown model code", badCode},
        {"unknown raw-material code", badRaw},
        {"recirculation rate not a number", nanSpec},
    };
    FillRecords(3.0f);
    ModelsCurrent = 1;
    const auto before = Image();
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.name);
        const std::string path = root_ + "/bad.spc";
        WriteBytes(path, f.bytes);
        EXPECT_EQ(Load(path), -1);
        EXPECT_EQ(TestingMessageBoxesShown().back().text, "Error encountered loading the file.");
        EXPECT_EQ(TestingMessageBoxesShown().back().caption, "WARNING");
        EXPECT_EQ(std::memcmp(Image().get(), before.get(), sizeof *before), 0);
        EXPECT_EQ(ModelsCurrent, 1);
    }
}

// A product value that the product form would refuse keeps the file out, and the message says
// which value it is.
TEST_F(SpecFileTest, ProductValuesTheFormsWouldRefuseAreNamed) {
    const std::string good = Save("product.spc");
    const std::vector<char> bytes = ReadBytes(good);
    struct Case {
        const char* name;
        std::size_t offset; // of a float in the file
        float value;
        const char* reason;
    };
    constexpr std::size_t product = 619;
    constexpr std::size_t raw = 4584;
    const Case cases[] = {
        {"second weight fraction 1e-37", product + 14 + 4, 1e-37f,
         "its weight fraction 1e-37 lies outside 0.0001 to 1.01 (0.01 to 101 %)."},
        {"first weight fraction 1e-30", product + 14, 1e-30f,
         "its weight fraction 1e-30 lies outside 0.0001 to 1.01 (0.01 to 101 %)."},
        {"raw-material constant not a number", raw + 62 + 4 * 5,
         std::numeric_limits<float>::quiet_NaN(),
         "The raw material (RAW 1): its model constant 6 is not a number."},
    };
    FillRecords(4.0f);
    const auto before = Image();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<char> bad = bytes;
        std::memcpy(bad.data() + c.offset, &c.value, 4);
        const std::string path = root_ + "/bad.spc";
        WriteBytes(path, bad);
        EXPECT_EQ(Load(path), -1);
        const std::string text = TestingMessageBoxesShown().back().text;
        EXPECT_EQ(text.rfind("Error encountered loading the file.\n", 0), 0u) << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        EXPECT_EQ(std::memcmp(Image().get(), before.get(), sizeof *before), 0);
    }
}

TEST_F(SpecFileTest, UnitChoicesAreCorrectedAndAChangeIsTold) {
    const std::string path = Save("units.spc");
    std::vector<char> bytes = ReadBytes(path);
    const std::int16_t nine = 9, minusOne = -1;
    std::memcpy(bytes.data() + 441 + 2 * UnitField::SystemVolume, &nine, 2);
    std::memcpy(bytes.data() + 441 + 2 * UnitField::FlowRate, &minusOne, 2);
    WriteBytes(path, bytes);
    AnalysisChanged = 0;
    ASSERT_EQ(Load(path, {IDOK, IDOK}), 0);
    EXPECT_EQ(UnitSettings.choices[UnitField::SystemVolume], 0);
    EXPECT_EQ(UnitSettings.choices[UnitField::FlowRate], 11);
    EXPECT_EQ(AnalysisChanged, 1);
    EXPECT_EQ(TestingMessageBoxesShown().back().caption, "UNITS CHANGED");

    // The same units again: nothing to tell.
    const std::string same = Save("same.spc");
    AnalysisChanged = 0;
    ASSERT_EQ(Load(same), 0);
    EXPECT_EQ(AnalysisChanged, 0);
}

TEST_F(SpecFileTest, PasswordTravelsOnlyAsItsHash) {
    std::string path = Save("none.spc");
    std::vector<char> file = ReadBytes(path);
    const std::vector<char> zeros(80, '\0');
    EXPECT_EQ(std::memcmp(file.data() + 619 + 3884, zeros.data(), 80), 0);

    SetFieldText(WorkingProduct.record.password, "secret");
    path = Save("plain.spc");
    file = ReadBytes(path);
    char field[PasswordFieldBytes];
    std::memcpy(field, file.data() + 619 + 3884, sizeof field);
    EXPECT_TRUE(IsHashedPassword(field));
    EXPECT_TRUE(CheckProductPassword(field, "secret"));
    EXPECT_EQ(std::string(file.begin(), file.end()).find("secret"), std::string::npos);
    EXPECT_EQ(FieldText(WorkingProduct.record.password), "secret"); // memory is not changed

    // A file written elsewhere with a plain password is taken with the password hashed.
    SetFieldText(WorkingProduct.record.password, "");
    std::memset(file.data() + 619 + 3884, 0, 80);
    std::memcpy(file.data() + 619 + 3884, "OLDPASS", 7);
    WriteBytes(path, file);
    ASSERT_EQ(Load(path), 0);
    EXPECT_TRUE(IsHashedPassword(WorkingProduct.record.password));
    EXPECT_TRUE(CheckProductPassword(WorkingProduct.record.password, "oldpass"));
}

TEST_F(SpecFileTest, NameWithoutExtensionGetsSpcAndOverwriteIsAsked) {
    const std::string typed = root_ + "/tower";
    Save("tower");
    EXPECT_TRUE(std::filesystem::exists(typed + ".spc"));
    EXPECT_FALSE(std::filesystem::exists(typed));
    // Saving over it asks first; No leaves the file alone.
    WriteBytes(typed + ".spc", {'o', 'l', 'd'});
    TestingAnswerFileDialog(typed);
    TestingAnswerMessageBoxes({IDNO});
    EXPECT_EQ(SaveSpecFile(nullptr), 1);
    EXPECT_EQ(TestingMessageBoxesShown().back().text, typed + ".spc already exists.\nDo you want "
                                                              "to replace it?");
    EXPECT_EQ(ReadBytes(typed + ".spc"), (std::vector<char>{'o', 'l', 'd'}));
}

TEST_F(SpecFileTest, FailedWriteLeavesTheOldFile) {
    const std::string path = root_ + "/kept.spc";
    WriteBytes(path, {'o', 'l', 'd'});
    // The temporary file cannot be made: the old file stays, and the box names the file.
    TestingFailNthCreate(1);
    TestingAnswerFileDialog(path);
    TestingAnswerMessageBoxes({IDYES, IDOK});
    EXPECT_EQ(SaveSpecFile(nullptr), 1);
    TestingClearFileFailures();
    EXPECT_EQ(TestingMessageBoxesShown().back().caption, path);
    EXPECT_EQ(ReadBytes(path), (std::vector<char>{'o', 'l', 'd'}));

    // The target cannot be replaced (it is a directory): it cannot be opened as the file, the box
    // says why, and no temporary file is left behind.
    const std::string folder = root_ + "/folder.spc";
    std::filesystem::create_directories(folder + "/inside");
    TestingAnswerFileDialog(folder);
    TestingAnswerMessageBoxes({IDYES, IDOK});
    EXPECT_EQ(SaveSpecFile(nullptr), 1);
    EXPECT_EQ(TestingMessageBoxesShown().back().text,
              std::string("Error: Cannot open file\n") + std::strerror(EISDIR) + ".");
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/inside"));
    for (const auto& entry : std::filesystem::directory_iterator(root_))
        EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
}

// The save failing at each create, write and rename: the old file byte for byte, no temporary
// file, the message (a file that cannot be made is named in it), the records as they were.
TEST_F(SpecFileTest, FailedSavesKeepTheOldFileWhole) {
    const std::string folder = root_ + "/plant";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/kept.spc";
    const std::vector<char> old = {'o', 'l', 'd'};
    const auto inMemory = Image();
    const int analysisChanged = AnalysisChanged;
    int result = 0;
    write_failures::Operations ops;
    ops.setUp = [&] {
        WriteBytes(path, old);
        TestingResetDialogDriver();
    };
    ops.save = [&] {
        TestingAnswerFileDialog(path);
        TestingAnswerMessageBoxes({IDYES, IDOK}); // replace it; then saved, or the error
        result = SaveSpecFile(nullptr);
    };
    ops.check = [&](const std::string& failure) {
        EXPECT_NE(result, 0);
        EXPECT_EQ(ReadBytes(path), old);
        EXPECT_EQ(write_failures::Names(folder), std::set<std::string>{"kept.spc"});
        ASSERT_EQ(TestingMessageBoxesShown().size(), 2u);
        const TestingMessageBox& box = TestingMessageBoxesShown()[1];
        if (failure.rfind("create", 0) == 0 || failure == "read-only folder") {
            EXPECT_EQ(box.caption, path);
            EXPECT_EQ(box.text.rfind("Error: Cannot open file\n", 0), 0u) << box.text;
        } else {
            EXPECT_EQ(box.text, "Error encountered saving specifications to file.");
        }
        EXPECT_EQ(std::memcmp(Image().get(), inMemory.get(), sizeof(SpecFileImage)), 0);
        EXPECT_EQ(AnalysisChanged, analysisChanged);
    };
    EXPECT_EQ(write_failures::ForEachFailure(folder, ops), 5);
}

TEST_F(SpecFileTest, CancelledDialogsDoNothing) {
    TestingCancelFileDialog();
    EXPECT_EQ(SaveSpecFile(nullptr), 1);
    TestingCancelFileDialog();
    EXPECT_EQ(OpenSpecFile(nullptr), 1);
    const auto& shown = TestingFileDialogsShown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].title, "SAVE SPEC FILE");
    EXPECT_EQ(shown[1].title, "OPEN SPEC FILE");
    EXPECT_EQ(shown[1].defaultExtension, "spc");
    ASSERT_FALSE(shown[0].filters.empty());
    EXPECT_EQ(shown[0].filters[0].first, "Spec files (*.spc)");
}

} // namespace
