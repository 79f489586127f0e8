// The workspace file: the item table's sizes, a byte-for-byte round trip of a filled workspace
// and of one with a computed blend, the conversion of older versions, refused files that change
// nothing and writes that fail.
#include "workspace/workspace_file.h"

#include "products/password_hash.h"
#include "products/product_selection.h"
#include "scenarios/blend.h"
#include "scenarios/multi_mix.h"
#include "scenarios/product_coupling.h"
#include "scenarios/recalc_water.h"

#include "engine/analysis.h"
#include "engine/dosing.h"
#include "engine/units.h"
#include "input/water_form.h"
#include "platform/kernel.h"
#include "platform/testing_dialogs.h"
#include "state/app_state.h"
#include "state/graph_settings.h"
#include "state/input_state.h"
#include "state/mix_records.h"
#include "state/output_flags.h"
#include "state/product_slots.h"
#include "state/profile_records.h"
#include "state/scenario_records.h"
#include "state/selection_records.h"
#include "state/target_feeds.h"
#include "state/workspace_state.h"
#include "support/scratch_drive.h"
#include "support/write_failures.h"
#include "workspace/workspace_commands.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <numeric>
#include <set>

namespace {

// A workspace with a source water, water one and two, a selected product and settings.
void FillWorkspace() {
    ClearProfileRecords();
    ResetMixSources();
    std::memset(StoredWaters, 0, sizeof StoredWaters);
    for (int w = 0; w < 3; ++w) {
        StoredWater& s = StoredWaters[w];
        s.entered = 1;
        std::snprintf(s.texts.line[0], 22, "Well %d", w + 1);
        s.analysis.sampleNumber = static_cast<std::int16_t>(10 + w);
        s.analysis.sampleDate = 1240311;
        s.analysis.sampleTime = 930;
        for (int i = 0; i < IonSlot::Count; ++i)
            s.analysis.values[i] = static_cast<float>(w * 100 + i) + 0.25f;
        // A pH and a temperature (in degrees Celsius) the input form takes.
        s.analysis.values[IonSlot::Ph] = 7.0f + 0.25f * w;
        s.analysis.values[IonSlot::Temperature] = 20.0f + w;
        for (int i = 0; i < 80; ++i)
            s.results[i] = static_cast<float>(i) * 0.5f - w;
    }
    SourceEntered = 1;
    WorkingAnalysis = StoredWaters[0].analysis;
    for (int i = 0; i < 64; ++i)
        BaseAnalysis[i] = 1.5f * i;
    ResetProductRecordSet(1);
    ProductOne.record = WorkingProduct.record;
    std::strcpy(ProductOne.record.name, "SCALE GUARD");
    ProductOne.record.componentCount = 1;
    ProductOne.record.weightFraction[0] = 0.4f;
    SlotFlags.productOne = 1;
    AnyProductSelected = 1;
    GraphChoice = {-1, 2, {10, 88, -1, -1}};
    UnitSettings.choices[UnitField::Temperature] = 1;
    PhProfile.acidFeed[3] = 12.5f;
    SingleWaterGrid.results[20][48] = 3.0f;
    MixResult.outputs[2].value = 4.5f;
    MixSourceStore.snapshot[17][11] = 6.25f;
    MixSourceIndex = 3;
    MixSourceStore.productTwoStatus[11] = 6;
}

class WorkspaceFileTest : public ScratchDrive {
protected:
    void SetUp() override {
        ScratchDrive::SetUp();
        TestingInstallDialogDriver();
        TestingResetDialogDriver();
        FillWorkspace();
    }
    void TearDown() override {
        TestingResetDialogDriver();
        ScratchDrive::TearDown();
    }
    // Opens the file and reads it through ReadWorkspace, answering its message box.
    int Read(const std::string& path) {
        TestingAnswerMessageBoxes({IDOK});
        HFILE file = _lopen(path.c_str(), OF_READ);
        EXPECT_NE(file, HFILE_ERROR);
        return ReadWorkspace(nullptr, file, path.c_str());
    }
    int Write(const std::string& path) {
        std::snprintf(WorkspacePath, sizeof WorkspacePath, "%s", path.c_str());
        if (GetFileAttributesA(WorkspacePath) == INVALID_FILE_ATTRIBUTES)
            _lclose(_lcreat(WorkspacePath, 0));
        return WriteWorkspace(nullptr);
    }
};

TEST_F(WorkspaceFileTest, ItemSizesAddUpToTheCurrentLayout) {
    const std::vector<std::uint32_t> sizes = WorkspaceItemSizes();
    ASSERT_EQ(sizes.size(), 419u);
    EXPECT_EQ(std::accumulate(sizes.begin(), sizes.end(), std::size_t{0}), 138983u);
    EXPECT_EQ(WorkspaceBytesOfVersion(229), 138983u);
    // Offsets of the first item of some runs, from the layout table.
    const std::pair<int, std::size_t> offsets[] = {
        {9, 124},     {17, 23636},  {40, 24591},  {75, 31152},   {103, 37272}, {139, 39432},
        {213, 81142}, {301, 91328}, {380, 97350}, {397, 118410}, {412, 138599}};
    for (const auto& [item, offset] : offsets)
        EXPECT_EQ(std::accumulate(sizes.begin(), sizes.begin() + (item - 1), std::size_t{0}),
                  offset)
            << "item " << item;
}

TEST_F(WorkspaceFileTest, WriteThenReadRestoresEveryByte) {
    const std::string path = DataFile("WORK.SIM");
    ASSERT_EQ(Write(path), 0);
    const std::vector<char> written = ReadBytes(path);
    ASSERT_EQ(written.size(), 138983u);
    EXPECT_EQ(written[0], 99);
    EXPECT_EQ(static_cast<unsigned char>(written[2]) + 256 * written[3], 229);
    const std::vector<std::uint8_t> before = EncodeWorkspace();

    ClearProfileRecords();
    ResetMixSources();
    std::memset(StoredWaters, 0, sizeof StoredWaters);
    std::memset(&ProductOne.record, 0, sizeof ProductOne.record);
    GraphChoice = {-1, 0, {-1, -1, -1, -1}};
    AnyProductSelected = 0;

    ASSERT_EQ(Read(path), 0);
    const std::vector<std::uint8_t> after = EncodeWorkspace();
    ASSERT_EQ(after.size(), before.size());
    const auto diff = std::mismatch(after.begin(), after.end(), before.begin());
    EXPECT_TRUE(diff.first == after.end())
        << "first difference at " << (diff.first - after.begin());
    EXPECT_EQ(StoredWaters[2].analysis.values[5], 205.25f);
    EXPECT_STREQ(ProductOne.record.name, "SCALE GUARD");
    const float fraction = ProductOne.models[0].weightFraction; // rebuilt from the slot record
    EXPECT_EQ(fraction, 0.4f);
    EXPECT_EQ(AnyProductSelected, 1);
    EXPECT_EQ(AnyProductSelected, 1); // the models of the read workspace's product run again
    EXPECT_EQ(WorkspaceFileCurrent, 1);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].text, "FILE SUCCESSFULLY RESTORED!");
    EXPECT_EQ(TestingMessageBoxesShown()[0].caption, path);
}

// A blend of two recalculated waters, computed with sulfuric acid to pH 6.5 over 10 to 90 % of
// water one.
void ComputeBlend() {
    ResetUnitSettings();
    FillUnitFactorTable();
    SetScenarioStartValues(1);
    UnitSettings.choices[UnitField::Temperature] = 1;
    UnitSettings.acidChoice = AcidKind::Sulfuric;
    UnitSettings.balancing.anionBalanceIon = 1;
    AnyProductSelected = AnyMetalSelected = 0;
    SlotFlags = {};
    SystemSpec.ResidenceTime = 0;
    const float calcium[3] = {0, 80.0f, 30.0f};
    const float alkalinity[3] = {0, 150.0f, 50.0f};
    for (int w : {1, 2}) {
        float* v = StoredWaters[w].analysis.values;
        std::memset(v, 0, sizeof(float) * IonSlot::Count);
        v[IonSlot::Ph] = w == 1 ? 7.8f : 8.3f;
        v[IonSlot::TotalAlkalinity] = v[IonSlot::MAlkalinity] = alkalinity[w];
        v[IonSlot::Chloride] = 250.0f;
        v[IonSlot::Sulfate] = 120.0f;
        v[IonSlot::Calcium] = calcium[w];
        v[IonSlot::Magnesium] = 20.0f;
        v[IonSlot::Temperature] = 25.0f;
        RecalcStoredWater(nullptr, w);
        StoredWaters[w].entered = 1;
    }
    BlendSettings.LowPercent = 10.0f;
    BlendSettings.HighPercent = 90.0f;
    BlendSettings.PhControlMode = PhControlMode = 1;
    BlendSettings.PhTarget = 6.5f;
    PhPredictionMethod = 0;
    ComputedFlags.blendTable = 0;
    CalcBlend(nullptr);
}

// Save, open, save again: the same bytes, and the blend as it was computed.
TEST_F(WorkspaceFileTest, AComputedBlendRoundTripsByteForByte) {
    ComputeBlend();
    ASSERT_EQ(ComputedFlags.blendTable, 1);
    ASSERT_NE(BlendProfile.acidFeed[0], 0.0f);
    const std::string path = DataFile("BLEND.SIM");
    ASSERT_EQ(Write(path), 0);
    const std::vector<char> first = ReadBytes(path);
    const ProfileTableRecord blend = BlendProfile;
    const BlendSettingsRecord settings = BlendSettings;
    float percents[10], pagePercents[10];
    std::memcpy(percents, BlendPointPercents, sizeof percents);
    std::memcpy(pagePercents, BlendPagePercents, sizeof pagePercents);
    const StoredWater one = StoredWaters[1];

    ClearProfileRecords();
    std::memset(&BlendSettings, 0, sizeof BlendSettings);
    std::memset(BlendPointPercents, 0, sizeof BlendPointPercents);
    std::memset(BlendPagePercents, 0, sizeof BlendPagePercents);
    std::memset(StoredWaters, 0, sizeof StoredWaters);
    ASSERT_EQ(Read(path), 0);

    EXPECT_EQ(ComputedFlags.blendTable, 1);
    EXPECT_EQ(std::memcmp(&BlendSettings, &settings, sizeof settings), 0);
    EXPECT_EQ(BlendSettings.LowPercent, 10.0f);
    EXPECT_EQ(BlendSettings.HighPercent, 90.0f);
    EXPECT_EQ(std::memcmp(BlendPointPercents, percents, sizeof percents), 0);
    EXPECT_EQ(std::memcmp(BlendPagePercents, pagePercents, sizeof pagePercents), 0);
    EXPECT_EQ(BlendPointPercents[6], 90.0f);
    EXPECT_EQ(std::memcmp(BlendProfile.waters, blend.waters, sizeof blend.waters), 0);
    EXPECT_EQ(std::memcmp(BlendProfile.results, blend.results, sizeof blend.results), 0);
    EXPECT_EQ(std::memcmp(BlendProfile.acidFeed, blend.acidFeed, sizeof blend.acidFeed), 0);
    EXPECT_EQ(std::memcmp(BlendProfile.acidity, blend.acidity, sizeof blend.acidity), 0);
    EXPECT_EQ(std::memcmp(BlendProfile.carbonicAcid, blend.carbonicAcid, sizeof blend.carbonicAcid),
              0);
    EXPECT_EQ(std::memcmp(&StoredWaters[1].analysis, &one.analysis, sizeof one.analysis), 0);
    EXPECT_EQ(std::memcmp(&StoredWaters[1].results, &one.results, sizeof one.results), 0);

    const std::string again = DataFile("AGAIN.SIM");
    ASSERT_EQ(Write(again), 0);
    const std::vector<char> second = ReadBytes(again);
    ASSERT_EQ(second.size(), first.size());
    const auto diff = std::mismatch(second.begin(), second.end(), first.begin());
    EXPECT_TRUE(diff.first == second.end())
        << "first difference at " << (diff.first - second.begin());
}

// Reading clears the product marks that belong to no file item: a product chosen before the read
// is not taken for applied to the waters read, nor as a choice still to be shown.
TEST_F(WorkspaceFileTest, ReadingClearsTheProductMarks) {
    const std::string path = DataFile("WORK.SIM");
    DriverProductMarks[1] = 0;
    ASSERT_EQ(Write(path), 0);
    AnyProductSelected = 1;
    DriverProductMarks[1] = 1;
    ProductsApplied = 1;
    ProductSelected = 1;
    SlotFlags.productOne = SlotFlags.productTwo = 0;
    const std::vector<char> bytes = ReadBytes(path);
    std::vector<std::uint8_t> file(bytes.begin(), bytes.end());
    // No product in the file: item 91 (any product selected) and the product slot flags 0.
    std::memset(file.data() + 37056, 0, 2);
    std::memset(file.data() + 94774, 0, 4);
    std::int16_t version = 0;
    ASSERT_TRUE(DecodeWorkspace(file.data(), file.size(), &version));
    EXPECT_EQ(AnyProductSelected, 0);
    EXPECT_EQ(DriverProductMarks[1], 0);
    EXPECT_EQ(ProductsApplied, 0);
    EXPECT_EQ(ProductSelected, 0);
}

// The kind of the index target travels with it (item 65, offset 30555): a Ryznar target comes back
// as a Ryznar target; a value no kind has reads as the Langelier index without refusing the file.
TEST_F(WorkspaceFileTest, IndexTargetKeepsItsKind) {
    const std::string path = DataFile("WORK.SIM");
    TargetSettings.IndexTarget = 6.5f;
    TargetSettings.IndexKind = 1;
    ASSERT_EQ(Write(path), 0);
    std::vector<char> bytes = ReadBytes(path);
    EXPECT_EQ(bytes[30555], 1);
    EXPECT_EQ(bytes[30556], 0);

    TargetSettings.IndexTarget = 0.2f;
    TargetSettings.IndexKind = 0;
    ASSERT_EQ(Read(path), 0);
    EXPECT_EQ(TargetSettings.IndexTarget, 6.5f);
    EXPECT_EQ(TargetSettings.IndexKind, 1);

    bytes[30555] = 7;
    WriteBytes(path, bytes);
    ASSERT_EQ(Read(path), 0);
    EXPECT_EQ(TargetSettings.IndexKind, 0);
    EXPECT_EQ(TargetSettings.IndexTarget, 6.5f);
}

TEST_F(WorkspaceFileTest, WritingOverALongerFileLeavesNoTail) {
    const std::string path = DataFile("LONG.SIM");
    WriteBytes(path, std::vector<char>(200000, 'x'));
    ASSERT_EQ(Write(path), 0);
    EXPECT_EQ(ReadBytes(path).size(), 138983u);
}

TEST_F(WorkspaceFileTest, RefusedFilesChangeNothing) {
    const std::string path = DataFile("GOOD.SIM");
    ASSERT_EQ(Write(path), 0);
    const std::vector<char> good = ReadBytes(path);
    const std::vector<std::uint8_t> state = EncodeWorkspace();

    auto patched = [&](std::size_t offset, std::int32_t value, std::size_t width) {
        std::vector<char> bytes = good;
        std::memcpy(bytes.data() + offset, &value, width);
        return bytes;
    };
    // Random bytes (a fixed sequence), and a real workspace cut to 1,000 bytes.
    std::vector<char> noise(5000);
    std::uint32_t seed = 12345;
    for (char& b : noise) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<char>(seed >> 16);
    }
    struct Case {
        const char* what;
        std::vector<char> bytes;
        const char* reason; // the second line of the message
    };
    const Case cases[] = {
        {"random bytes", noise,
         "It is not a workspace file: it does not begin with the workspace mark 99."},
        {"cut to 1,000 bytes", std::vector<char>(good.begin(), good.begin() + 1000),
         "It is 1000 bytes long, too short for version 229 (138983 bytes): it ends inside item 11 "
         "(the results of the water computed last)."},
        {"truncated", std::vector<char>(good.begin(), good.end() - 1),
         "It is 138982 bytes long, too short for version 229 (138983 bytes): it ends inside item "
         "419 (the multi-mix model outputs)."},
        {"header only", std::vector<char>(good.begin(), good.begin() + 4),
         "It is 4 bytes long, too short for version 229 (138983 bytes): it ends inside item 3 (the "
         "source water's present flag)."},
        {"two bytes", std::vector<char>(good.begin(), good.begin() + 2),
         "It is 2 bytes long, too short to be a workspace file."},
        {"wrong magic", patched(0, 98, 2),
         "It is not a workspace file: it does not begin with the workspace mark 99."},
        {"version 5", patched(2, 5, 2),
         "Its version 5 is unknown (workspace versions are 100 to 999)."},
        {"version 1000", patched(2, 1000, 2),
         "Its version 1000 is unknown (workspace versions are 100 to 999)."},
        {"graph count", patched(24147 + 2, 9, 2),
         "Item 20 (the graph choice): the count 9 lies outside -1 to 4."},
        {"graph kind", patched(24147 + 4, 70, 2),
         "Item 20 (the graph choice): 70 is no graph kind."},
        {"mix source index", patched(90246, 12, 4),
         "Item 229 (the multi-mix source on show): 12 lies outside 0 to 11."},
        {"last source index", patched(90190, -1, 4),
         "Item 226 (the last multi-mix source): -1 lies outside 0 to 11."},
        {"limit code", patched(99750 + 480, 555, 2), // with its slot enabled below
         "Item 384 (the working metallurgy's limits): a limit is set on a quantity no model "
         "knows."},
    };
    for (const Case& c : cases) {
        std::vector<char> bytes = c.bytes;
        if (std::string(c.what) == "limit code")
            bytes[99750 + 540] = 1;
        WriteBytes(path, bytes);
        TestingResetDialogDriver();
        LoadedVersion = 228;
        WorkspaceFileCurrent = 0;
        EXPECT_EQ(Read(path), -1) << c.what;
        EXPECT_EQ(EncodeWorkspace(), state) << c.what;
        EXPECT_EQ(LoadedVersion, 228) << c.what;
        EXPECT_EQ(WorkspaceFileCurrent, 0) << c.what;
        ASSERT_EQ(TestingMessageBoxesShown().size(), 1u) << c.what;
        EXPECT_EQ(TestingMessageBoxesShown()[0].text,
                  "Error encountered loading the file " + path + ":\n" + c.reason)
            << c.what;
        EXPECT_EQ(TestingMessageBoxesShown()[0].caption, "WARNING");
    }
}

TEST_F(WorkspaceFileTest, TextFieldsAreTerminatedOnReading) {
    const std::string path = DataFile("TEXT.SIM");
    ASSERT_EQ(Write(path), 0);
    std::vector<char> bytes = ReadBytes(path);
    std::memset(bytes.data() + 14, 'A', 110);   // item 8: the working sample texts
    std::memset(bytes.data() + 30561, 'B', 80); // item 68: a product name
    WriteBytes(path, bytes);
    ASSERT_EQ(Read(path), 0);
    for (const auto& line : WorkingSampleTexts.line)
        EXPECT_EQ(std::strlen(line), 21u);
    EXPECT_EQ(std::strlen(ModelRunMemory.productName), 79u);
}

TEST_F(WorkspaceFileTest, AFailedWriteLeavesTheOldFileWhole) {
    const std::string path = DataFile("KEEP.SIM");
    ASSERT_EQ(Write(path), 0);
    const std::vector<char> old = ReadBytes(path);
    StoredWaters[0].analysis.values[0] = 9.5f;
    // The temporary file cannot be made (as in a folder without write permission).
    TestingFailNthCreate(1);
    TestingAnswerMessageBoxes({IDOK});
    EXPECT_EQ(WriteWorkspace(nullptr), -1);
    TestingClearFileFailures();
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(TestingMessageBoxesShown().back().text,
              "Error encountered saving the file " + path + ":\n" + std::strerror(EACCES) + ".");
    EXPECT_EQ(TestingMessageBoxesShown().back().caption, "WARNING");
    // A directory at the temporary file's name does not stop the save, and stays.
    std::filesystem::create_directory(data_ + "/.KEEP.SIM.keldor-new");
    EXPECT_EQ(WriteWorkspace(nullptr), 0);
    EXPECT_NE(ReadBytes(path), old);
    EXPECT_TRUE(std::filesystem::is_directory(data_ + "/.KEEP.SIM.keldor-new"));
    std::filesystem::remove(data_ + "/.KEEP.SIM.keldor-new");
    WriteBytes(path, old);
    if (::geteuid() != 0) { // a read-only directory holds only for other users than root
        ::chmod(data_.c_str(), 0555);
        TestingAnswerMessageBoxes({IDOK});
        EXPECT_EQ(WriteWorkspace(nullptr), -1);
        ::chmod(data_.c_str(), 0755);
        EXPECT_EQ(ReadBytes(path), old);
    }
}

// The Save command failing at each create, write and rename of the file: the old file byte for
// byte, no temporary file, the message, and the workspace in memory, its version and the
// data-changed flag as they were.
TEST_F(WorkspaceFileTest, FailedSavesKeepTheOldFileAndTheWorkspace) {
    const std::string path = DataFile("KEEP.SIM");
    ASSERT_EQ(Write(path), 0);
    const std::vector<char> old = ReadBytes(path);
    StoredWaters[0].analysis.values[0] = 9.5f;
    LoadedVersion = 9;
    const std::vector<std::uint8_t> inMemory = EncodeWorkspace();
    write_failures::Operations ops;
    ops.setUp = [&] {
        WriteBytes(path, old);
        std::snprintf(WorkspacePath, sizeof WorkspacePath, "%s", path.c_str());
        WorkspaceFileCurrent = 1;
        WorkspaceModified = 1;
        LoadedVersion = 9;
        TestingResetDialogDriver();
    };
    bool first = true;
    ops.save = [&] {
        if (!first)
            TestingAnswerMessageBoxes({IDOK});
        first = false;
        RunSaveCommand(nullptr);
    };
    ops.check = [&](const std::string& failure) {
        EXPECT_EQ(ReadBytes(path), old);
        EXPECT_EQ(write_failures::Names(data_), std::set<std::string>{"KEEP.SIM"});
        ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
        // The file and the system's reason.
        const int error = failure.rfind("write", 0) == 0  ? ENOSPC
                          : failure.rfind("sync", 0) == 0 ? EIO
                                                          : EACCES;
        EXPECT_EQ(TestingMessageBoxesShown()[0].text,
                  "Error encountered saving the file " + path + ":\n" + std::strerror(error) + ".");
        EXPECT_EQ(TestingMessageBoxesShown()[0].caption, "WARNING");
        EXPECT_EQ(EncodeWorkspace(), inMemory);
        EXPECT_EQ(WorkspaceModified, 1);
        EXPECT_EQ(WorkspaceFileCurrent, 1);
        EXPECT_EQ(LoadedVersion, 9);
    };
    EXPECT_EQ(write_failures::ForEachFailure(data_, ops), 5);
}

TEST_F(WorkspaceFileTest, AMissingFileIsNotCreatedByWriting) {
    std::snprintf(WorkspacePath, sizeof WorkspacePath, "%s", DataFile("NONE.SIM").c_str());
    TestingAnswerMessageBoxes({IDOK});
    EXPECT_EQ(WriteWorkspace(nullptr), 1);
    EXPECT_EQ(TestingMessageBoxesShown().back().text, "Error encountered saving the file " +
                                                          DataFile("NONE.SIM") + ":\n" +
                                                          std::strerror(ENOENT) + ".");
    EXPECT_EQ(TestingMessageBoxesShown().back().caption, "WARNING");
    EXPECT_EQ(GetFileAttributesA(WorkspacePath), INVALID_FILE_ATTRIBUTES);
}

// --- Older versions ----------------------------------------------------------------------------

// Bytes of item n in a file of version v, from the table of older layouts; 0 when absent.
std::size_t OldItemBytes(int n, int v, std::size_t size) {
    if (((n == 10 || n == 11) && v < 223) || (n == 13 && !((v >= 131 && v <= 199) || v >= 222)) ||
        (n >= 129 && n <= 299 && v < 224) || ((n == 300 || n == 301) && v < 226) ||
        (n >= 302 && n <= 403 && v < 227) || (n >= 404 && v < 229))
        return 0;
    if ((n == 9 || n == 13) && v <= 223)
        return 180;
    if ((n == 10 || n == 11) && v <= 225)
        return 256;
    if (n == 12 && v <= 223)
        return 184;
    if ((n == 14 || n == 15 || n == 149) && v <= 225)
        return 2560;
    if (n == 16 && ((v >= 129 && v <= 199) || (v >= 220 && v <= 225)))
        return 12544;
    if (n == 16 && (v <= 128 || (v >= 200 && v <= 219)))
        return 7252;
    if (n == 28 && (v <= 130 || (v >= 200 && v <= 221)))
        return 48;
    if ((n == 75 || n == 76 || n == 148) && v <= 227)
        return 1680;
    if ((n == 104 || n == 113 || n == 122 || (n >= 143 && n <= 146) || n == 212) && v <= 225)
        return 256;
    if ((n == 151 || n == 152) && v <= 225)
        return 12544;
    if (n == 215 && v <= 225)
        return 3072;
    return size;
}

// A file of version v whose every float-sized word holds 2.0 (item 3 marks the source water
// present); GraphChoice, unit choices (temperatures in degrees Celsius), the concentration basis,
// the alkalinity form and mix indices hold valid values.
std::vector<char> OldFile(int v) {
    const std::vector<std::uint32_t> sizes = WorkspaceItemSizes();
    std::vector<char> out(4);
    const std::int16_t head[2] = {99, static_cast<std::int16_t>(v)};
    std::memcpy(out.data(), head, 4);
    for (int n = 3; n <= 419; ++n) {
        const std::size_t bytes = OldItemBytes(n, v, sizes[n - 1]);
        std::vector<char> item(bytes, 0);
        if (n == 9 || n == 12 || n == 14 || n == 75 || n == 104) {
            const float two = 2.0f;
            for (std::size_t at = (n == 9 || n == 104) ? 12 : 0; at + 4 <= bytes; at += 4)
                std::memcpy(item.data() + at, &two, 4);
        }
        if (n == 3)
            item[0] = 1;
        if (n == 21)
            item[0] = 2; // mg/L
        if (n == 22)
            item[0] = 1; // M and P alkalinity as CaCO3
        if (n == 28)
            item[2 * 18] = 1; // degrees Celsius
        if (n == 20) {
            const std::int16_t none[6] = {-1, 0, -1, -1, -1, -1};
            std::memcpy(item.data(), none, 12);
        }
        out.insert(out.end(), item.begin(), item.end());
    }
    return out;
}

TEST_F(WorkspaceFileTest, OlderVersionsConvertOnReading) {
    for (int v : {101, 130, 150, 210, 221, 223, 225, 226, 228}) {
        SCOPED_TRACE(v);
        FillWorkspace();
        const float oldGridCell = SingleWaterGrid.results[20][48];
        const std::vector<char> bytes = OldFile(v);
        EXPECT_EQ(bytes.size(), WorkspaceBytesOfVersion(static_cast<std::int16_t>(v)));
        const std::string path = DataFile("OLD.SIM");
        WriteBytes(path, std::vector<char>(bytes.begin(), bytes.end() - 1));
        TestingResetDialogDriver();
        EXPECT_EQ(Read(path), -1) << "one byte short";
        WriteBytes(path, bytes);
        TestingResetDialogDriver();
        ASSERT_EQ(Read(path), 0);
        EXPECT_EQ(LoadedVersion, v);

        // Item 9: 42 values up to 223, then 0; later the whole analysis.
        const int analysisValues = v <= 223 ? 42 : 64;
        EXPECT_EQ(WorkingAnalysis.values[analysisValues - 1], 2.0f);
        if (analysisValues < 64) {
            EXPECT_EQ(WorkingAnalysis.values[42], 0.0f);
        }
        // Item 12: 46 values up to 223.
        EXPECT_EQ(BaseAnalysis[v <= 223 ? 46 : 63], v <= 223 ? 0.0f : 2.0f);
        // Item 13 absent: the report analysis takes the base analysis values.
        if (v <= 130 || (v >= 200 && v <= 221)) {
            EXPECT_EQ(ReportWaterAnalysis.values[45], 2.0f);
        }
        // Items 14 and 75: rows widened with zeros.
        EXPECT_EQ(PhProfile.results[9][63], 2.0f);
        EXPECT_EQ(PhProfile.results[9][64], v <= 225 ? 0.0f : 2.0f);
        EXPECT_EQ(PhProfile.waters[9][41], 2.0f);
        EXPECT_EQ(PhProfile.waters[9][42], v <= 227 ? 0.0f : 2.0f);
        EXPECT_EQ(PhTargetResult.results[64], v <= 225 ? 0.0f : 2.0f);
        // Item 16 in the oldest grid layout is skipped.
        if (v <= 128 || (v >= 200 && v <= 219)) {
            EXPECT_EQ(SingleWaterGrid.results[20][48], oldGridCell);
        }
        // Up to 223 the source water comes from the working analysis.
        if (v <= 223) {
            EXPECT_EQ(SourceEntered, 1);
            EXPECT_EQ(StoredWaters[0].analysis.values[10], WorkingAnalysis.values[10]);
        }
        // Blocks a version does not hold keep their content.
        if (v < 229) {
            EXPECT_EQ(MixSourceStore.productTwoStatus[11], 6);
        }
    }
}

// The targets' acid and alkali feeds travel in the first 24 bytes of item 207: each of the six
// comes back as it was saved, whatever the feeds hold when the file is opened; a file that did
// not keep them (the spare item all zeros, or an older version without the item) gives zeros.
TEST_F(WorkspaceFileTest, TargetFeedsComeBackFromTheFile) {
    const std::vector<std::uint32_t> sizes = WorkspaceItemSizes();
    const std::size_t feedsAt = std::accumulate(sizes.begin(), sizes.begin() + 206, std::size_t{0});
    ASSERT_EQ(sizes[206], 40u);
    const TargetFeedsRecord saved = {{1.25f, 2.5f, 3.75f}, {0.125f, 0.5f, 4.5f}};
    TargetFeeds = saved;
    const std::string path = DataFile("FEEDS.SIM");
    ASSERT_EQ(Write(path), 0);
    std::vector<char> bytes = ReadBytes(path);
    float inFile[6];
    std::memcpy(inFile, bytes.data() + feedsAt, sizeof inFile);
    EXPECT_EQ(std::vector<float>(inFile, inFile + 6),
              (std::vector<float>{1.25f, 2.5f, 3.75f, 0.125f, 0.5f, 4.5f}));

    auto expectFeeds = [](const TargetFeedsRecord& want, const char* what) {
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(TargetFeeds.acid[k], want.acid[k]) << what << ", acid " << k;
            EXPECT_EQ(TargetFeeds.alkali[k], want.alkali[k]) << what << ", alkali " << k;
        }
    };
    const TargetFeedsRecord other = {{9.0f, 8.0f, 7.0f}, {6.0f, 5.0f, 4.0f}};
    TargetFeeds = other;
    ASSERT_EQ(Read(path), 0);
    expectFeeds(saved, "saved feeds");

    // The same file with item 207 as a program that did not keep the feeds wrote it.
    std::memset(bytes.data() + feedsAt, 0, 40);
    WriteBytes(path, bytes);
    TargetFeeds = other;
    ASSERT_EQ(Read(path), 0);
    expectFeeds({}, "spare item of zeros");

    // Older versions: before 224 without item 207, from 224 with it all zeros.
    for (int v : {150, 223, 228}) {
        SCOPED_TRACE(v);
        WriteBytes(path, OldFile(v));
        TargetFeeds = other;
        TestingResetDialogDriver();
        ASSERT_EQ(Read(path), 0);
        expectFeeds({}, "older version");
    }
}

// Offsets of the stored waters' values (items 139 to 141) and of single values in them.
constexpr std::size_t kSourceValues = 39432 + 12;
constexpr std::size_t kWaterOneValues = kSourceValues + 268;
constexpr std::size_t kWaterTwoValues = kWaterOneValues + 268;
std::size_t ValueAt(std::size_t water, int slot) {
    return water + 4 * static_cast<std::size_t>(slot);
}

// Values no form would take, in the entered waters, the unit settings or any float the file
// holds: the file is refused and the workspace in memory stays as it was.
TEST_F(WorkspaceFileTest, FilesWithValuesNoFormTakesAreRefused) {
    const std::string path = DataFile("GOOD.SIM");
    ASSERT_EQ(Write(path), 0);
    const std::vector<char> good = ReadBytes(path);
    const std::vector<std::uint8_t> state = EncodeWorkspace();
    const float nan = std::nanf("");
    const float inf = HUGE_VALF;
    struct Case {
        const char* what;
        std::size_t offset;
        float value;    // a float written at offset, or
        int shortValue; // with width 2, a short
        int width;
        const char* reason; // the second line of the message: the item and the value
    };
    const Case cases[] = {
        {"source calcium not a number", ValueAt(kSourceValues, IonSlot::Calcium), nan, 0, 4,
         "Item 139 (the source water's analysis): Calcium nan is not a number."},
        {"source pH -1e30", ValueAt(kSourceValues, IonSlot::Ph), -1e30f, 0, 4,
         "Item 139 (the source water's analysis): pH -1e+30 lies outside 0 to 14."},
        {"source pH 14.5", ValueAt(kSourceValues, IonSlot::Ph), 14.5f, 0, 4,
         "Item 139 (the source water's analysis): pH 14.5 lies outside 0 to 14."},
        {"water one at 500 degrees", ValueAt(kWaterOneValues, IonSlot::Temperature), 500.0f, 0, 4,
         "Item 140 (water one's analysis): Temperature 500 lies outside 0 to 150."},
        {"water one below freezing", ValueAt(kWaterOneValues, IonSlot::Temperature), -0.5f, 0, 4,
         "Item 140 (water one's analysis): Temperature -0.5 lies outside 0 to 150."},
        {"water two sulfate negative", ValueAt(kWaterTwoValues, IonSlot::Sulfate), -5.0f, 0, 4,
         "Item 141 (water two's analysis): Sulfate -5 lies below 0."},
        {"water two nitrate infinite", ValueAt(kWaterTwoValues, IonSlot::Nitrate), inf, 0, 4,
         "Item 141 (water two's analysis): Nitrate inf is not a number."},
        {"source slot without a field infinite", ValueAt(kSourceValues, 50), inf, 0, 4,
         "Item 139 (the source water's analysis): value 51 is inf, not a number."},
        {"working analysis not a number", 124 + 12 + 4 * 40, nan, 0, 4,
         "Item 9 (the working analysis): value 41 is nan, not a number."},
        {"current results infinite", 392 + 4 * 10, -inf, 0, 4,
         "Item 10 (the results of the water computed last): its value 11 is -inf, not a number."},
        {"pH profile water not a number", 31152 + 4 * 70, nan, 0, 4,
         "Item 75 (the pH or temperature profile): its value 71 is nan, not a number."},
        {"grid result not a number", 7956 + 4 * 500, nan, 0, 4,
         "Item 16 (the results of the pH profile, temperature profile or 3D grid): its value 501 "
         "is nan, not a number."},
        {"system specification infinite", 24555 + 8, inf, 0, 4,
         "Item 39 (the system specification): its value 3 is inf, not a number."},
        {"mix source value not a number", 81142 + 268 * 5 + 12, nan, 0, 4,
         "Item 213 (the multi-mix sources' analyses): value 1 of analysis 6 is nan, not a "
         "number."},
        {"one-page summary not a number", 91328 + 4 * 799, nan, 0, 4,
         "Item 301 (the one-page summary): its value 800 is nan, not a number."},
        {"corrosion target negative", 30881, -1.0f, 0, 4,
         "Item 72 (the corrosion target): -1 is negative."},
        {"residence time not a number", 29079, nan, 0, 4,
         "Item 42 (the residence time): nan is not a number."},
        {"calcium unit choice 5", 24187, 0, 5, 2,
         "Item 28 (the unit settings): unit choice 0 is 5, outside 0 to 4."},
        {"temperature unit choice 3", 24187 + 2 * 18, 0, 3, 2,
         "Item 28 (the unit settings): unit choice 18 is 3, outside 0 to 2."},
        {"alkalinity form 0", 24161, 0, 0, 2,
         "Item 22 (the unit settings): the alkalinity form is 0, outside 1 to 7."},
        {"concentration basis 4", 24159, 0, 4, 2,
         "Item 21 (the concentration basis): 4 lies outside 1 to 3."},
        {"carbon conservation mode 7", 24173, 0, 7, 2,
         "Item 24 (the unit settings): the carbon conservation mode is 7, outside 0 to 3."},
        {"source present flag 2", 4, 0, 2, 2,
         "Item 3 (the source water's present flag): 2 is neither 0 nor 1."},
        // Product records as the product forms take them.
        {"product one weight fraction 5", 102150 + 2 * 3965 + 14, 5.0f, 0, 4,
         "Item 390 (product one): Raw material 1: its weight fraction 5 lies outside 0.0001 to "
         "1.01 (0.01 to 101 %)."},
        {"product one weight fraction 1e-30", 102150 + 2 * 3965 + 14, 1e-30f, 0, 4,
         "Item 390 (product one): Raw material 1: its weight fraction 1e-30 lies outside 0.0001 "
         "to 1.01 (0.01 to 101 %)."},
        {"product one weight fraction not a number", 102150 + 2 * 3965 + 14, nan, 0, 4,
         "Item 390 (product one): Raw material 1: its weight fraction nan lies outside 0.0001 to "
         "1.01 (0.01 to 101 %)."},
        {"product one factor not a number", 102150 + 2 * 3965 + 42, nan, 0, 4,
         "Item 390 (product one): Raw material 1: its factor is not a number."},
        {"metal one limit minimum infinite", 99750 + 600, -inf, 0, 4,
         "Item 385 (metallurgy one's limits): Limit row 1: the minimum is not a number."},
        {"raw material formula weight not a number", 28556 + 6, nan, 0, 4,
         "Item 41 (the current raw material): The raw material: its formula weight is not a "
         "number."},
    };
    for (const Case& c : cases) {
        std::vector<char> bytes = good;
        if (c.width == 4) {
            std::memcpy(bytes.data() + c.offset, &c.value, 4);
        } else {
            const auto v = static_cast<std::int16_t>(c.shortValue);
            std::memcpy(bytes.data() + c.offset, &v, 2);
        }
        WriteBytes(path, bytes);
        TestingResetDialogDriver();
        EXPECT_EQ(Read(path), -1) << c.what;
        EXPECT_EQ(EncodeWorkspace(), state) << c.what;
        ASSERT_EQ(TestingMessageBoxesShown().size(), 1u) << c.what;
        EXPECT_EQ(TestingMessageBoxesShown()[0].text,
                  "Error encountered loading the file " + path + ":\n" + c.reason)
            << c.what;
    }
}

// Each product and metallurgy record a workspace holds, and each limit table beside them, damaged
// in turn: the file is refused with a message that names the damaged item (not another record's,
// such as metallurgy one's for a damaged metallurgy two), and the workspace in memory stays as it
// was.
TEST_F(WorkspaceFileTest, EachDamagedProductAndMetallurgyRecordIsRefusedByItsOwnName) {
    const std::string path = DataFile("GOOD.SIM");
    ASSERT_EQ(Write(path), 0);
    const std::vector<char> good = ReadBytes(path);
    const std::vector<std::uint8_t> state = EncodeWorkspace();
    std::vector<std::size_t> offset(kWorkspaceItems + 1, 0);
    for (const WorkspaceItemPlace& place : WorkspaceLayoutOfVersion(CurrentWorkspaceVersion))
        offset[static_cast<std::size_t>(place.item)] = place.offset;
    struct Case {
        int item;
        const char* title;
        bool
            limits; // a limit table (its first minimum damaged), else a record (its first fraction)
    };
    const Case cases[] = {
        {40, "the working product", false},
        {388, "the third product", false},
        {390, "product one", false},
        {391, "product two", false},
        {397, "the working metallurgy", false},
        {399, "metallurgy one", false},
        {400, "metallurgy two", false},
        {401, "the third metallurgy", false},
        {380, "the working product's limits", true},
        {381, "the limit check's limits", true},
        {382, "product one's limits", true},
        {383, "product two's limits", true},
        {384, "the working metallurgy's limits", true},
        {385, "metallurgy one's limits", true},
        {386, "metallurgy two's limits", true},
        {387, "the third metallurgy's limits", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        std::vector<char> bytes = good;
        const std::size_t at = offset[static_cast<std::size_t>(c.item)];
        ASSERT_GT(at, 0u);
        const float damage = c.limits ? -HUGE_VALF : 5.0f;
        std::memcpy(bytes.data() + at +
                        (c.limits ? offsetof(ProductLimits, minimum)
                                  : offsetof(ProductRecord, weightFraction)),
                    &damage, 4);
        WriteBytes(path, bytes);
        TestingResetDialogDriver();
        EXPECT_EQ(Read(path), -1);
        EXPECT_EQ(EncodeWorkspace(), state);
        ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
        const std::string reason =
            c.limits ? "Limit row 1: the minimum is not a number."
                     : "Raw material 1: its weight fraction 5 lies outside 0.0001 to 1.01 (0.01 to "
                       "101 %).";
        EXPECT_EQ(TestingMessageBoxesShown()[0].text, "Error encountered loading the file " + path +
                                                          ":\nItem " + std::to_string(c.item) +
                                                          " (" + c.title + "): " + reason);
    }
}

// An entered water whose values are each in range but which no water can be (a pH of 0.5 with
// its M alkalinity of 13.25 would hold some 2e5 mol/L of carbonic acid), as an older version saved
// it, is read as it was saved: the form refuses such a water when it is typed, but a file that
// holds one is not lost for it.
TEST_F(WorkspaceFileTest, AFileWithAWaterNoWaterCanBeIsStillRead) {
    const std::string path = DataFile("ACID.SIM");
    ASSERT_EQ(Write(path), 0);
    std::vector<char> bytes = ReadBytes(path);
    const float ph = 0.5f;
    std::memcpy(bytes.data() + ValueAt(kSourceValues, IonSlot::Ph), &ph, 4);
    float values[IonSlot::Count];
    std::memcpy(values, bytes.data() + ValueAt(kSourceValues, 0), sizeof values);
    ASSERT_FALSE(TypedWaterRefusal(values).empty()); // the form would refuse it
    WriteBytes(path, bytes);
    TestingResetDialogDriver();
    EXPECT_EQ(Read(path), 0);
    ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
    EXPECT_EQ(TestingMessageBoxesShown()[0].text, "FILE SUCCESSFULLY RESTORED!");
    EXPECT_EQ(StoredWaters[0].analysis.values[IonSlot::Ph], 0.5f);
}

// The range checks follow the file's own temperature unit and look only at waters entered.
TEST_F(WorkspaceFileTest, EnteredWatersAreCheckedInTheFilesUnits) {
    const std::string path = DataFile("UNITS.SIM");
    StoredWaters[1].analysis.values[IonSlot::Temperature] = 300.0f; // 300 F
    UnitSettings.choices[UnitField::Temperature] = 0;
    StoredWaters[0].analysis.values[IonSlot::Temperature] = 77.0f;
    StoredWaters[2].analysis.values[IonSlot::Temperature] = 80.0f;
    StoredWaters[2].entered = 0; // not entered: anything goes
    StoredWaters[2].analysis.values[IonSlot::Ph] = 99.0f;
    ASSERT_EQ(Write(path), 0);
    const std::vector<std::uint8_t> state = EncodeWorkspace();
    FillWorkspace();
    ASSERT_EQ(Read(path), 0);
    EXPECT_EQ(EncodeWorkspace(), state);
    // The same values read as degrees Celsius: 300 is beyond the range.
    std::vector<char> bytes = ReadBytes(path);
    const std::int16_t celsius = 1;
    std::memcpy(bytes.data() + 24187 + 2 * 18, &celsius, 2);
    WriteBytes(path, bytes);
    EXPECT_EQ(Read(path), -1);
    EXPECT_EQ(EncodeWorkspace(), state);
}

// A file of version 223 keeps its source water in the working analysis: that is the water the
// form's ranges apply to.
TEST_F(WorkspaceFileTest, SourceWaterOfAnOlderFileIsChecked) {
    std::vector<char> bytes = OldFile(223);
    const std::string path = DataFile("OLD.SIM");
    WriteBytes(path, bytes);
    ASSERT_EQ(Read(path), 0);
    const float bad = 15.0f; // pH
    std::memcpy(bytes.data() + 124 + 12, &bad, 4);
    WriteBytes(path, bytes);
    const std::vector<std::uint8_t> state = EncodeWorkspace();
    EXPECT_EQ(Read(path), -1);
    EXPECT_EQ(EncodeWorkspace(), state);
}

// --- Multi-mix sources -------------------------------------------------------------------------

// Where item n begins in a file of the current version.
std::size_t ItemOffset(int n) {
    for (const WorkspaceItemPlace& place : WorkspaceLayoutOfVersion(CurrentWorkspaceVersion))
        if (place.item == n)
            return place.offset;
    ADD_FAILURE() << "no item " << n;
    return 0;
}

// Offsets of a multi-mix source's value (item 213: analyses of 268 bytes, the values after a
// 12-byte head), residence time (item 216: five floats a source) and weight percent (item 217).
std::size_t MixValueAt(int source, int slot) {
    return ItemOffset(213) + 268 * static_cast<std::size_t>(source) + 12 +
           4 * static_cast<std::size_t>(slot);
}
std::size_t MixResidenceAt(int source) {
    return ItemOffset(216) + 20 * static_cast<std::size_t>(source);
}
std::size_t MixWeightAt(int source) {
    return ItemOffset(217) + 4 * static_cast<std::size_t>(source);
}

// Three present sources the multi-mix input takes, in degrees Celsius: weights 50, 30 and 20,
// the second with a pH the engine is to compute (-1). Source 4 is not present and holds a pH no
// form takes, as a store may keep from an analysis never confirmed.
void FillMixSources() {
    ResetMixSources();
    for (int k = 0; k < 3; ++k) {
        float* v = MixSourceStore.waters[k].values;
        for (int i = 0; i < IonSlot::Count; ++i)
            v[i] = static_cast<float>(10 * k + i) + 0.5f;
        v[IonSlot::Ph] = k == 1 ? -1.0f : 7.0f + 0.5f * k;
        v[IonSlot::Temperature] = 20.0f + 5.0f * k;
        MixSourceStore.present[k] = 1;
    }
    MixSourceStore.weightPercent[0] = 50.0f;
    MixSourceStore.weightPercent[1] = 30.0f;
    MixSourceStore.weightPercent[2] = 20.0f;
    MixSourceStore.lastSourceIndex = 2;
    MixSourceStore.waters[3].values[IonSlot::Ph] = -50.0f;
    MixSourceIndex = 1;
}

// A workspace with mix sources opens as it was saved: the computed pH, and a source that is not
// present, are taken as the multi-mix input takes them.
TEST_F(WorkspaceFileTest, MixSourcesTheInputTakesOpen) {
    FillMixSources();
    const std::string path = DataFile("MIX.SIM");
    ASSERT_EQ(Write(path), 0);
    const std::vector<std::uint8_t> state = EncodeWorkspace();
    FillWorkspace(); // no mix sources
    ASSERT_EQ(Read(path), 0);
    EXPECT_EQ(EncodeWorkspace(), state);
    EXPECT_EQ(MixSourceStore.waters[1].values[IonSlot::Ph], -1.0f);
    EXPECT_EQ(MixSourceStore.waters[2].values[IonSlot::Temperature], 30.0f);
    EXPECT_EQ(MixSourceStore.weightPercent[2], 20.0f);
    EXPECT_EQ(MixSourceStore.waters[3].values[IonSlot::Ph], -50.0f);
    EXPECT_EQ(WorkspaceFileCurrent, 1);
}

// Each value of a present mix source that the multi-mix input refuses typed, and weights whose sum
// the mix cannot divide by: the file is refused, naming the item, the source and the value, and
// the workspace in memory stays as it was (nothing read, nothing computed).
TEST_F(WorkspaceFileTest, MixSourcesTheInputRefusesAreRefusedByName) {
    FillMixSources();
    const std::string path = DataFile("MIX.SIM");
    ASSERT_EQ(Write(path), 0);
    const std::vector<char> good = ReadBytes(path);
    struct Patch {
        std::size_t offset;
        float value;
    };
    struct Case {
        const char* what;
        std::vector<Patch> patches;
        const char* reason; // the second line of the message
    };
    const Case cases[] = {
        {"temperature 1e38",
         {{MixValueAt(1, IonSlot::Temperature), 1e38f}},
         "Item 213 (the multi-mix sources' analyses): Source 2: Temperature 1e+38 lies outside 0 "
         "to 150."},
        {"pH -50",
         {{MixValueAt(0, IonSlot::Ph), -50.0f}},
         "Item 213 (the multi-mix sources' analyses): Source 1: pH -50 lies outside 0 to 14."},
        {"calcium negative",
         {{MixValueAt(2, IonSlot::Calcium), -3.0f}},
         "Item 213 (the multi-mix sources' analyses): Source 3: Calcium -3 lies below 0."},
        {"magnesium not a number",
         {{MixValueAt(2, IonSlot::Magnesium), std::nanf("")}},
         "Item 213 (the multi-mix sources' analyses): Source 3: Magnesium nan is not a number."},
        {"residence time negative",
         {{MixResidenceAt(1), -5.0f}},
         "Item 216 (the multi-mix sources): Source 2: Residence Time -5 lies below 0."},
        {"weight -50",
         {{MixWeightAt(2), -50.0f}},
         "Item 217 (the multi-mix sources): Source 3: Weight % -50 lies below 0."},
        {"weight infinite",
         {{MixWeightAt(0), HUGE_VALF}},
         "Item 217 (the multi-mix sources): Source 1: Weight % inf is not a number."},
        // Each weight a number the input takes; their sum is no float.
        {"weights beyond the float range together",
         {{MixWeightAt(0), 3e38f}, {MixWeightAt(1), 3e38f}},
         "Item 217 (the multi-mix sources): the weight percents of sources 1 to 3 add up to "
         "6e+38, beyond the largest sum the mix can take (3.40282e+38)."},
    };
    FillWorkspace();
    const std::vector<std::uint8_t> state = EncodeWorkspace();
    for (const Case& c : cases) {
        std::vector<char> bytes = good;
        for (const Patch& p : c.patches)
            std::memcpy(bytes.data() + p.offset, &p.value, 4);
        WriteBytes(path, bytes);
        TestingResetDialogDriver();
        LoadedVersion = 228;
        WorkspaceFileCurrent = 0;
        EXPECT_EQ(Read(path), -1) << c.what;
        EXPECT_EQ(EncodeWorkspace(), state) << c.what;
        EXPECT_EQ(LoadedVersion, 228) << c.what;
        EXPECT_EQ(WorkspaceFileCurrent, 0) << c.what;
        ASSERT_EQ(TestingMessageBoxesShown().size(), 1u) << c.what;
        EXPECT_EQ(TestingMessageBoxesShown()[0].text,
                  "Error encountered loading the file " + path + ":\n" + c.reason)
            << c.what;
        EXPECT_EQ(TestingMessageBoxesShown()[0].caption, "WARNING") << c.what;
    }
}

// A present mix source that holds M alkalinity 999,999 (as CaCO3) at pH 7, whose dissolved solids
// outweigh its litre, is refused as the mix input refuses it typed, whatever its derived-pH mark
// (slot 41) says: 0 for a pH typed, -1 for a pH the engine computed before, or the carbonic acid a
// recalculation leaves there. The workspace in memory stays as it was.
TEST_F(WorkspaceFileTest, AMixSourceNoWaterCanBeIsRefusedWhateverItsPhMark) {
    FillMixSources();
    const std::string path = DataFile("MIX.SIM");
    ASSERT_EQ(Write(path), 0);
    const std::vector<char> good = ReadBytes(path);
    FillWorkspace();
    const std::vector<std::uint8_t> state = EncodeWorkspace();
    for (const float mark : {0.0f, -1.0f, 12.5f}) {
        SCOPED_TRACE(mark);
        std::vector<char> bytes = good;
        for (const auto& [slot, value] :
             {std::pair{IonSlot::Ph, 7.0f}, std::pair{IonSlot::MAlkalinity, 999999.0f},
              std::pair{IonSlot::PAlkalinity, 0.0f}, std::pair{IonSlot::TotalAlkalinity, 999999.0f},
              std::pair{IonSlot::DerivedPhMark, mark}})
            std::memcpy(bytes.data() + MixValueAt(0, slot), &value, 4);
        WriteBytes(path, bytes);
        TestingResetDialogDriver();
        EXPECT_EQ(Read(path), -1);
        EXPECT_EQ(EncodeWorkspace(), state);
        ASSERT_EQ(TestingMessageBoxesShown().size(), 1u);
        const std::string& text = TestingMessageBoxesShown()[0].text;
        EXPECT_EQ(text.rfind("Error encountered loading the file " + path +
                                 ":\nItem 213 (the multi-mix sources' analyses): Source 1: pH 7 "
                                 "and M Alkalinity 999999 (as CaCO3) at 20 ",
                             0),
                  0u)
            << text;
        EXPECT_NE(text.find("g/L of dissolved solids"), std::string::npos) << text;
        EXPECT_NE(text.find("no water can be computed from these."), std::string::npos) << text;
    }
}

// Where a password lies in the file: product one (item 390) and the spare record before it
// (item 389).
constexpr std::size_t kPasswordAt = 3884;
constexpr std::size_t kProductOneAt = 102150 + 2 * 3965;
constexpr std::size_t kSpareProductAt = 102150 + 3965;

bool Holds(const std::vector<char>& bytes, const char* text) {
    const std::string needle = text;
    return std::search(bytes.begin(), bytes.end(), needle.begin(), needle.end()) != bytes.end();
}

const char (&FieldAt(const std::vector<char>& bytes, std::size_t at))[PasswordFieldBytes] {
    return *reinterpret_cast<const char(*)[PasswordFieldBytes]>(bytes.data() + at);
}

// A password reaches a workspace file only as its salted hash: one that a product loaded from an
// older file still holds as text is hashed when the workspace is saved, one that an older
// workspace holds as text as soon as the workspace is read; an empty one is all zeros.
TEST_F(WorkspaceFileTest, PasswordsAreStoredOnlyAsHashes) {
    std::snprintf(ProductOne.record.password, PasswordFieldBytes, "Secret7");
    ProductOne.record.protect = 1;
    std::memcpy(MetalOne.record.password, "\0LEFTOVER", 10); // an empty text with bytes after
    const std::string path = DataFile("PASS.SIM");
    ASSERT_EQ(Write(path), 0);
    std::vector<char> file = ReadBytes(path);
    EXPECT_FALSE(Holds(file, "Secret7"));
    EXPECT_FALSE(Holds(file, "LEFTOVER"));
    EXPECT_TRUE(IsHashedPassword(FieldAt(file, kProductOneAt + kPasswordAt)));
    EXPECT_TRUE(CheckProductPassword(FieldAt(file, kProductOneAt + kPasswordAt), "SECRET7"));
    EXPECT_FALSE(CheckProductPassword(FieldAt(file, kProductOneAt + kPasswordAt), "Secret"));
    EXPECT_TRUE(IsHashedPassword(ProductOne.record.password)) << "no text stays in memory";
    const char zeros[PasswordFieldBytes] = {};
    EXPECT_EQ(std::memcmp(MetalOne.record.password, zeros, sizeof zeros), 0);

    // A workspace of an older program, with the text in product one and in the spare record.
    char plain[PasswordFieldBytes] = "Secret7";
    std::memcpy(file.data() + kProductOneAt + kPasswordAt, plain, sizeof plain);
    std::memcpy(file.data() + kSpareProductAt + kPasswordAt, plain, sizeof plain);
    WriteBytes(path, file);
    ASSERT_EQ(Read(path), 0);
    EXPECT_TRUE(IsHashedPassword(ProductOne.record.password));
    EXPECT_TRUE(CheckProductPassword(ProductOne.record.password, "secret7"));
    ASSERT_EQ(Write(path), 0);
    file = ReadBytes(path);
    EXPECT_FALSE(Holds(file, "Secret7"));
    EXPECT_TRUE(CheckProductPassword(FieldAt(file, kSpareProductAt + kPasswordAt), "SECRET7"));
}

} // namespace

// Twelve sources entered and mixed: save, open, save gives the same bytes, and the sources, their
// weights and texts, their kept constants, the mix and its date come back.
TEST_F(WorkspaceFileTest, TwelveSourcesAndTheirMixRoundTripByteForByte) {
    ResetUnitSettings();
    std::memset(StoredWaters, 0, sizeof StoredWaters); // the mix alone
    SourceEntered = 0;
    FillUnitFactorTable();
    SetScenarioStartValues(1);
    std::memset(&MixSourceStore, 0, sizeof MixSourceStore);
    ResetMixSources();
    SlotFlags = {};
    AnyProductSelected = AnyMetalSelected = 0;
    MixDisplayResults = MixPrintResults = 0;
    for (int k = 0; k < MixSources; ++k) {
        float* v = MixSourceStore.waters[k].values;
        std::memset(v, 0, sizeof(float) * IonSlot::Count);
        v[IonSlot::Ph] = 7.0f + 0.1f * k;
        v[IonSlot::TotalAlkalinity] = v[IonSlot::MAlkalinity] = 80.0f + 10.0f * k;
        v[IonSlot::Calcium] = 40.0f + 5.0f * k;
        v[IonSlot::Chloride] = 60.0f + k;
        v[IonSlot::Sulfate] = 50.0f;
        v[IonSlot::Sodium] = 30.0f;
        v[IonSlot::Temperature] = 77.0f; // 25 degrees C in the default unit, degrees F
        std::snprintf(MixSourceStore.texts[k].line[0], 22, "Source %d", k + 1);
        MixSourceStore.weightPercent[k] = k + 1.0f;
        MixSourceStore.present[k] = 1;
        MixSourceStore.lastSourceIndex = k;
        MixSourceIndex = k;
        ActivateMixSource();
    }
    NormaliseMixWeights();
    MixDate = 1261214;
    ASSERT_EQ(CalcMultiMix(nullptr), 1);
    MixResultPresent = MixSources - 1;
    const MixSourceStoreRecord store = MixSourceStore;
    const MixResultRecord mix = MixResult;
    ASSERT_GT(store.snapshotTables[0][11][0], 0.0f); // K1 of the last source
    ASSERT_GT(store.snapshotTables[1][11][0], 0.0f);

    const std::string first = DataFile("MIX1.SIM");
    const std::string second = DataFile("MIX2.SIM");
    ASSERT_EQ(Write(first), 0);
    std::memset(&MixSourceStore, 0, sizeof MixSourceStore);
    std::memset(&MixResult, 0, sizeof MixResult);
    ResetMixSources();
    ASSERT_EQ(MixDate, 0);
    ASSERT_EQ(Read(first), 0);
    ASSERT_EQ(Write(second), 0);
    EXPECT_EQ(ReadBytes(first), ReadBytes(second));

    EXPECT_EQ(MixDate, 1261214);
    EXPECT_EQ(MixSourceStore.lastSourceIndex, 11);
    EXPECT_EQ(MixResultPresent, 11);
    // The file keeps every part of the store but snapshot fields 13 to 17, which the mix does
    // not read.
    MixSourceStoreRecord expected = store;
    MixSourceStoreRecord read = MixSourceStore;
    for (int field = 12; field <= 16; ++field) {
        std::memset(expected.snapshot[field], 0, sizeof expected.snapshot[field]);
        std::memset(read.snapshot[field], 0, sizeof read.snapshot[field]);
    }
    EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0);
    EXPECT_EQ(std::memcmp(&MixResult, &mix, sizeof mix), 0);
    EXPECT_STREQ(MixSourceStore.texts[11].line[0], "Source 12");
    EXPECT_FLOAT_EQ(MixSourceStore.weightPercent[11], 1200.0f / 78.0f);
}
