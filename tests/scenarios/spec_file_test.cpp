// Plant data files (.spc) through SaveSpecFile and OpenSpecFile: a byte-for-byte round trip of the
// 17 blocks at their offsets, files refused with nothing changed, the unit choices corrected on
// loading, the password field, the extension, and a failed write that keeps the old file.
#include "scenarios/spec_file.h"

#include "engine/scenario_inputs.h"
#include "engine/units.h"
#include "platform/file_dialogs.h"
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
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Fills the records that a plant file takes in with known values before each test. Save and Load
// queue the answers to the file dialog and the boxes first, since SaveSpecFile and OpenSpecFile
// ask for them while they run.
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
        // Has to come first: the modes and unit choices set further down would be lost if the
        // reset ran after them.
        ResetUnitSettings();
        std::snprintf(WorkingSampleTexts.line[0], 22, "Plant %d", static_cast<int>(k));
        std::snprintf(WorkingSampleTexts.line[4], 22, "Comment %d", static_cast<int>(k));
        CycleRange = {k, 4 * k, 0.5f};
        TargetSettings.PhTarget = 7 + k / 10;
        PhControlMode = 1;
        PhPredictionMethod = 2;
        ProfileRanges = {{6, 9, 7 + k / 10}, {70, 130, 100 + k}};
        // Clears the whole curve, so that its unset points are equal from one fill to the next and
        // do not disturb the byte comparisons.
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

    // Takes a snapshot of the records in the layout of the file. Two snapshots can be compared
    // with memcmp, which makes "nothing changed" one check over the blocks.
    static std::unique_ptr<SpecFileImage> Image() {
        auto image = std::make_unique<SpecFileImage>();
        GatherSpecImage(*image);
        return image;
    }

    // Returns the name as it was typed, not as completed: Save("tower") returns a path without the
    // ".spc" under which the file is written. Only one box is answered, so the file must not exist
    // yet; replacing one asks a question first.
    std::string Save(const std::string& name) {
        const std::string path = root_ + "/" + name;
        TestingAnswerFileDialog(path);
        TestingAnswerMessageBoxes({IDOK});
        EXPECT_EQ(SaveSpecFile(nullptr), 0);
        return path;
    }

    // Returns 0 for a file taken, -1 for one whose content is refused, and 1 when the dialog is
    // cancelled or the file cannot be opened. Pass two answers when the file's units differ from
    // those in memory, because a second box then tells of the change.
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
    // Nine floats, 36 bytes, take the plant data from 583 to 619, where the product block starts.
    EXPECT_EQ(std::memcmp(file.data() + 583, &SystemSpec, 36), 0);
    EXPECT_STREQ(file.data() + 619 + 102, "PRODUCT 1");
    EXPECT_STREQ(file.data() + 4584 + 198, "RAW 1");
    std::int16_t alkali = 0;
    // Copied out because 5115 is an odd offset, where a 16-bit value cannot be read through a
    // pointer portably. These are the last two of the 5117 bytes.
    std::memcpy(&alkali, file.data() + 5115, 2);
    EXPECT_EQ(alkali, 3);

    const auto before = Image();
    // Overwrites the records with other values, so a block that the load skipped would keep the
    // 2.0 values and show up as a difference.
    FillRecords(2.0f);
    ModelsCurrent = 1;
    ComputedFlags.phProfile = 1;
    ASSERT_EQ(Load(path), 0);
    EXPECT_EQ(TestingMessageBoxesShown().back().text, "FILE SUCCESSFULLY RESTORED!");
    const auto after = Image();
    const auto* a = reinterpret_cast<const unsigned char*>(after.get());
    const auto* b = reinterpret_cast<const unsigned char*>(before.get());
    // Subtracting the start turns the first mismatch into a byte offset, so a failure tells which
    // block is wrong. With no difference the result is SpecFileBytes.
    EXPECT_EQ(std::mismatch(a, a + SpecFileBytes, b).first - a, static_cast<long>(SpecFileBytes));
    // A load makes every result whose models read the set-up compute again.
    EXPECT_EQ(ModelsCurrent, 0);
    EXPECT_EQ(ComputedFlags.phProfile, 0);
}

// --- Every block at its offset, and back into its own record ----------------------------------

// A plant set-up in which every value of every block depends on k (1 or 2) and differs from
// every other value of its kind, so that a block taken from or put into another record shows.
struct Plant {
    // Set, ExpectInRecords and ExpectInFile all take their values from the functions below, so
    // setting and checking cannot drift apart. A new value in a block needs its function here and
    // a line in each of the three.
    int k;
    // F(7.0, 0.15), for example, gives about 7.15 for plant 1 and 7.3 for plant 2. The same
    // arithmetic yields the value set and the value expected, so the floats can be compared
    // exactly.
    float F(float base, float perK) const { return base + perK * static_cast<float>(k); }
    std::string Line(int i) const {
        return "Line " + std::to_string(i) + " of " + std::to_string(k);
    }
    std::int16_t Unit(int field) const {
        // Fields from Used on get numbers far outside a list of choices, 100 or 200 plus the
        // field. They must come back from a load unchanged.
        if (field >= UnitField::Used)
            return static_cast<std::int16_t>(100 * k + field);
        // Stays within 0 to the field's largest choice, because the load would correct anything
        // else and the round trip would fail. With a largest choice of 3, field 2 gets 3 for plant
        // 1 and 0 for plant 2.
        return static_cast<std::int16_t>((field + k) % (UnitFieldTable[field].largest + 1));
    }
    // Gives 2.25, 3.5 and 4.75 for plant 1, and 1 more each for plant 2.
    float Cycles(int i) const { return F(1.25f * static_cast<float>(i + 1), 1.0f); }
    float Profile(int i) const { return F(6.1f + 11.0f * static_cast<float>(i), 0.1f); }
    float Cycled(int i) const { return F(7.3f + 13.0f * static_cast<float>(i), 0.1f); }
    float Coefficient(int i) const { return F(0.5f + static_cast<float>(i), 0.01f); }
    float Constant(int i) const { return F(10.5f + static_cast<float>(i), 20.0f); }
    // Alternates along the ten flags and starts the other way round for the other plant, so each
    // flag differs between the two.
    std::int16_t ConstantFlag(int i) const { return static_cast<std::int16_t>((i + k) % 2); }
    float Spec(int i) const { return F(50.5f + 100.0f * static_cast<float>(i), 1.0f); }
    std::int16_t Mode() const { return static_cast<std::int16_t>(k); }
    // Runs against Mode: plant 1 has mode 1 and method 2, plant 2 has mode 2 and method 1. The two
    // lie next to each other in the file, and a swap of them would show.
    std::int16_t Method() const { return static_cast<std::int16_t>(3 - k); }
    std::int16_t Conservation() const { return static_cast<std::int16_t>(k); }
    std::int16_t Acid() const { return static_cast<std::int16_t>(k + 1); }
    std::int16_t Alkali() const { return static_cast<std::int16_t>(k + 3); }
    std::int16_t ValidPairs() const { return static_cast<std::int16_t>(k + 4); }
    float PhTarget() const { return F(7.0f, 0.15f); }
    float Residence() const { return F(0.0f, 1800.0f); }
    float Corrosion() const { return F(0.0f, 0.25f); }
    std::string Product() const { return "PRODUCT " + std::to_string(k); }
    std::string Description() const { return "DESCRIPTION " + std::to_string(k); }
    std::string Raw() const { return "RAW " + std::to_string(k); }
    std::string RawSecond() const { return "SECOND " + std::to_string(k); }

    void Set() const {
        ResetUnitSettings();
        for (int i = 0; i < 5; ++i)
            std::snprintf(WorkingSampleTexts.line[i], 22, "%s", Line(i).c_str());
        CycleRange = {Cycles(0), Cycles(1), Cycles(2)};
        TargetSettings.PhTarget = PhTarget();
        PhControlMode = Mode();
        PhPredictionMethod = Method();
        // Steps through both ranges as six floats in a row from the first one. A member of another
        // type put between them would break this loop and the matching ones in the two checks.
        float* profile = &ProfileRanges.Ph.Low;
        for (int i = 0; i < 6; ++i)
            profile[i] = Profile(i);
        std::memset(&AlkPhCurve, 0, sizeof AlkPhCurve);
        for (int i = 0; i < 4; ++i)
            AlkPhCurve.coefficients[i] = Coefficient(i);
        AlkPhCurve.validPairs = ValidPairs();
        UnitSettings.carbonConservationMode = Conservation();
        UnitSettings.acidChoice = Acid();
        float* cycled = &CycledRanges.Ph.Low;
        for (int i = 0; i < 9; ++i)
            cycled[i] = Cycled(i);
        for (int f = 0; f < UnitField::Count; ++f)
            UnitSettings.choices[f] = Unit(f);
        ConstantValueSet.summary = static_cast<std::int16_t>(k);
        for (int i = 0; i < 10; ++i) {
            ConstantValueSet.flags[i] = ConstantFlag(i);
            ConstantValueSet.values[i] = Constant(i);
        }
        // Relies on the record being nine floats and nothing else, which is also what its 36 bytes
        // in the file come to.
        float* spec = &SystemSpec.ColdTemperature;
        for (int i = 0; i < 9; ++i)
            spec[i] = Spec(i);
        ResetProductRecordSet(1);
        SetFieldText(WorkingProduct.record.name, Product().c_str());
        SetFieldText(WorkingProduct.record.description, Description().c_str());
        // An empty password is written as zeros, which is what ExpectInFile looks for; a set one
        // would be written as a hash.
        std::memset(WorkingProduct.record.password, 0, PasswordFieldBytes);
        ApplyRecordFixups(WorkingProduct.record);
        std::memset(&CurrentRawMaterial, 0, sizeof CurrentRawMaterial);
        CurrentRawMaterial.targetCode = -1;
        SetFieldText(CurrentRawMaterial.name, Raw().c_str());
        SetFieldText(CurrentRawMaterial.secondName, RawSecond().c_str());
        ModelRunMemory.residenceTime = Residence();
        CorrosionTarget = Corrosion();
        UnitSettings.alkaliChoice = Alkali();
    }

    // The records hold this plant, field by field.
    void ExpectInRecords() const {
        // Names the plant in the failure message, since the same checks run for both plants within
        // one test.
        SCOPED_TRACE(testing::Message() << "records of plant " << k);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(std::string(WorkingSampleTexts.line[i]), Line(i)) << "text " << i;
        EXPECT_EQ(CycleRange.Start, Cycles(0));
        EXPECT_EQ(CycleRange.Final, Cycles(1));
        EXPECT_EQ(CycleRange.Step, Cycles(2));
        EXPECT_EQ(TargetSettings.PhTarget, PhTarget());
        EXPECT_EQ(PhControlMode, Mode());
        EXPECT_EQ(PhPredictionMethod, Method());
        const float* profile = &ProfileRanges.Ph.Low;
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(profile[i], Profile(i)) << "profile range value " << i;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(AlkPhCurve.coefficients[i], Coefficient(i)) << "coefficient " << i;
        EXPECT_EQ(AlkPhCurve.validPairs, ValidPairs());
        EXPECT_EQ(UnitSettings.carbonConservationMode, Conservation());
        EXPECT_EQ(UnitSettings.acidChoice, Acid());
        const float* cycled = &CycledRanges.Ph.Low;
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(cycled[i], Cycled(i)) << "cycled range value " << i;
        for (int f = 0; f < UnitField::Count; ++f)
            EXPECT_EQ(UnitSettings.choices[f], Unit(f)) << "unit field " << f;
        EXPECT_EQ(ConstantValueSet.summary, k);
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(ConstantValueSet.flags[i], ConstantFlag(i)) << "constant flag " << i;
            EXPECT_EQ(ConstantValueSet.values[i], Constant(i)) << "constant value " << i;
        }
        const float* spec = &SystemSpec.ColdTemperature;
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(spec[i], Spec(i)) << "plant data value " << i;
        EXPECT_EQ(FieldText(WorkingProduct.record.name), Product());
        EXPECT_EQ(FieldText(WorkingProduct.record.description), Description());
        EXPECT_EQ(FieldText(CurrentRawMaterial.name), Raw());
        EXPECT_EQ(FieldText(CurrentRawMaterial.secondName), RawSecond());
        EXPECT_EQ(ModelRunMemory.residenceTime, Residence());
        EXPECT_EQ(CorrosionTarget, Corrosion());
        EXPECT_EQ(UnitSettings.alkaliChoice, Alkali());
    }

    // The file holds this plant at the documented offsets.
    void ExpectInFile(const std::vector<char>& file) const {
        SCOPED_TRACE(testing::Message() << "file of plant " << k);
        // Ends the check here when the size is wrong, before the offsets below could read past the
        // end of the bytes.
        ASSERT_EQ(file.size(), 5117u);
        // The blocks follow each other without regard to alignment, as at offset 405, so values
        // are copied out and not read through a float pointer.
        auto f32 = [&](std::size_t at) {
            float v;
            std::memcpy(&v, file.data() + at, 4);
            return v;
        };
        auto i16 = [&](std::size_t at) {
            std::int16_t v;
            std::memcpy(&v, file.data() + at, 2);
            return v;
        };
        // The search for the end of the text stops at the field's width, because a text that fills
        // its field may have no zero after it.
        auto text = [&](std::size_t at, std::size_t size) {
            return std::string(file.data() + at, strnlen(file.data() + at, size));
        };
        // Five lines of 22 bytes end at 110, where the cycle range begins.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(text(22 * i, 22), Line(i)) << "text " << i;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(f32(110 + 4 * i), Cycles(i)) << "cycle range value " << i;
        EXPECT_EQ(f32(122), PhTarget());
        EXPECT_EQ(i16(126), Mode());
        EXPECT_EQ(i16(128), Method());
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(f32(130 + 4 * i), Profile(i)) << "profile range value " << i;
        // Offsets within the curve are counted from its start at 154, which is where the six
        // profile floats from 130 on end.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(f32(154 + 120 + 4 * i), Coefficient(i)) << "coefficient " << i;
        EXPECT_EQ(i16(154 + 244), ValidPairs());
        EXPECT_EQ(i16(401), Conservation());
        EXPECT_EQ(i16(403), Acid());
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(f32(405 + 4 * i), Cycled(i)) << "cycled range value " << i;
        // Two bytes for each choice from 441 on, the unused fields included; the summary of the
        // constants follows at 521.
        for (int f = 0; f < UnitField::Count; ++f)
            EXPECT_EQ(i16(441 + 2 * f), Unit(f)) << "unit field " << f;
        EXPECT_EQ(i16(521), k);
        // Flags and values are two separate arrays, not pairs: ten 16-bit flags from 523 to 543,
        // then ten floats up to 583, where the plant data starts.
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(i16(523 + 2 * i), ConstantFlag(i)) << "constant flag " << i;
            EXPECT_EQ(f32(543 + 4 * i), Constant(i)) << "constant value " << i;
        }
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(f32(583 + 4 * i), Spec(i)) << "plant data value " << i;
        EXPECT_EQ(text(619 + 102, 20), Product());
        // The description's 21 bytes end 223 bytes into the product, where the first raw
        // material's entry starts.
        EXPECT_EQ(text(619 + 202, 21), Description());
        EXPECT_EQ(text(619 + 3884, 80), "");
        EXPECT_EQ(i16(4584 + 2), -1);
        EXPECT_EQ(text(4584 + 198, 20), Raw());
        EXPECT_EQ(text(4584 + 218, 20), RawSecond());
        EXPECT_EQ(f32(5107), Residence());
        EXPECT_EQ(f32(5111), Corrosion());
        EXPECT_EQ(i16(5115), Alkali());
    }
};

// Each block is written at its offset from its own record, and a load after every record was
// changed puts each block back into its own record: both checked against the values first set,
// not against another gathering of the records.
TEST_F(SpecFileTest, EachBlockIsWrittenAtItsOffsetAndLoadedIntoItsOwnRecord) {
    const Plant one{1}, two{2};
    one.Set();
    one.ExpectInRecords(); // the set-up itself holds
    const std::string path = Save("blocks.spc");
    one.ExpectInFile(ReadBytes(path));

    // Changes the records before anything is loaded, so that what plant one's file brings back
    // cannot be a leftover. Loading the second file afterwards checks the same in the other
    // direction.
    two.Set();
    two.ExpectInRecords();
    const std::string other = Save("other.spc");
    two.ExpectInFile(ReadBytes(other));

    // The plants use different units, so each load shows a second box that has to be answered.
    ASSERT_EQ(Load(path, {IDOK, IDOK}), 0);
    one.ExpectInRecords();
    ASSERT_EQ(Load(other, {IDOK, IDOK}), 0);
    two.ExpectInRecords();
}

// Every refused file is named with the reason in the message, and nothing of it is taken: the
// records and the computed results stay as they were.
TEST_F(SpecFileTest, RefusedFilesAreNamedWithTheirReasonAndChangeNothing) {
    const std::string good = Save("good.spc");
    std::vector<char> bytes = ReadBytes(good);
    std::vector<char> badCode = bytes;
    // The count gives the product one raw material, so that there is a material 1 whose code the
    // reader can refuse. The same code then goes into the separate raw material.
    const std::int16_t count = 1, code = 5000;
    std::memcpy(badCode.data() + 619 + 2, &count, 2);
    std::memcpy(badCode.data() + 619 + 223 + 2, &code, 2); // target code of raw material 1
    std::vector<char> badRaw = bytes;
    std::memcpy(badRaw.data() + 4584 + 2, &code, 2);
    std::vector<char> nanSpec = bytes;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 16 bytes into the plant data is its fifth float, the recirculation rate, as the expected
    // message says.
    std::memcpy(nanSpec.data() + 583 + 16, &nan, 4);
    std::vector<char> longer = bytes;
    longer.push_back(0);
    // Random bytes: the first value the reader checks that is no number is the cycled pH range's
    // high value (offset 409); every float checked before it (the system specification, the cycle
    // range, the pH target, the model residence time, the corrosion target, the profile ranges and
    // the cycled pH range's low value) is one.
    const std::vector<char> random = RandomBytes(SpecFileBytes, 20261215);
    auto floatAt = [&random](std::size_t offset) {
        float value = 0.0f;
        std::memcpy(&value, random.data() + offset, 4);
        return value;
    };
    // Guards the choice of bytes: if a new seed or layout moved the first bad value, the test
    // would stop here and not at a puzzling difference in the message.
    ASSERT_TRUE(std::isnan(floatAt(409)));
    std::vector<std::size_t> checkedBefore = {110, 114, 118, 122, 5107, 5111, 405};
    // Adds the nine plant data floats from 583 to 615; the next loop adds the six profile floats
    // from 130 to 150.
    for (std::size_t at = 583; at < 619; at += 4)
        checkedBefore.push_back(at);
    for (std::size_t at = 130; at < 154; at += 4)
        checkedBefore.push_back(at);
    for (std::size_t at : checkedBefore)
        ASSERT_TRUE(std::isfinite(floatAt(at))) << at;
    const std::string size = "a plant set-up file is 5117 bytes.";
    struct Fixture {
        const char* name;
        std::vector<char> bytes;
        std::string reason;
    };
    const Fixture fixtures[] = {
        {"empty", {}, "It is 0 bytes long; " + size},
        {"100 zero bytes", std::vector<char>(100, 0), "It is 100 bytes long; " + size},
        {"1000 bytes", std::vector<char>(bytes.begin(), bytes.begin() + 1000),
         "It is 1000 bytes long; " + size},
        {"5118 bytes", longer, "It is 5118 bytes long; " + size},
        {"random bytes", random, "The cycled pH range's high value is not a number."},
        {"unknown model code", badCode,
         "The product's raw material 1 uses the model variable code 5000, which is not known."},
        {"unknown raw-material code", badRaw,
         "The raw material uses the model variable code 5000, which is not known."},
        {"recirculation rate not a number", nanSpec,
         "The system specification's recirculation rate is not a number."},
    };
    // The files were made from the values of fill 1, so a file taken even in part would show
    // against these of fill 3.
    FillRecords(3.0f);
    ModelsCurrent = 1;
    const auto before = Image();
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.name);
        const std::string path = root_ + "/bad.spc";
        WriteBytes(path, f.bytes);
        // -1 stands for a file that was read and refused; the link to a folder further down gives
        // 1 because it cannot be opened at all.
        EXPECT_EQ(Load(path), -1);
        ASSERT_FALSE(TestingMessageBoxesShown().empty());
        EXPECT_EQ(TestingMessageBoxesShown().back().text,
                  "Error encountered loading the file " + path + ":\n" + f.reason);
        EXPECT_EQ(TestingMessageBoxesShown().back().caption, "WARNING");
        EXPECT_EQ(std::memcmp(Image().get(), before.get(), sizeof *before), 0);
        EXPECT_EQ(ModelsCurrent, 1);
    }

    // A name that is a link to a folder cannot be opened: the box names it in its caption.
    const std::string folder = root_ + "/folder";
    std::filesystem::create_directory(folder);
    const std::string link = root_ + "/folder.spc";
    std::filesystem::create_symlink(folder, link);
    EXPECT_EQ(Load(link), 1);
    ASSERT_FALSE(TestingMessageBoxesShown().empty());
    EXPECT_EQ(TestingMessageBoxesShown().back().text,
              std::string("Error: Cannot open file\n") + std::strerror(EISDIR) + ".");
    EXPECT_EQ(TestingMessageBoxesShown().back().caption, link);
    EXPECT_EQ(std::memcmp(Image().get(), before.get(), sizeof *before), 0);
    EXPECT_EQ(ModelsCurrent, 1);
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
    // The offsets are sums of block, array and index. The weight fractions start 14 bytes into the
    // product, so + 4 is the second one. The raw material's constants start at 62, and index 5 is
    // the one the message calls constant 6, since it counts from one.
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
        // A fresh copy for each case, so the file holds one bad value and the message can only be
        // about that one.
        std::vector<char> bad = bytes;
        std::memcpy(bad.data() + c.offset, &c.value, 4);
        const std::string path = root_ + "/bad.spc";
        WriteBytes(path, bad);
        EXPECT_EQ(Load(path), -1);
        const std::string text = TestingMessageBoxesShown().back().text;
        // Searching backwards from position 0 can match only at the start, so this tests how the
        // text begins. The reason is then looked for anywhere, because the message may put the
        // product's or material's name before it.
        EXPECT_EQ(text.rfind("Error encountered loading the file " + path + ":\n", 0), 0u) << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        EXPECT_EQ(std::memcmp(Image().get(), before.get(), sizeof *before), 0);
    }
}

TEST_F(SpecFileTest, UnitChoicesAreCorrectedAndAChangeIsTold) {
    const std::string path = Save("units.spc");
    std::vector<char> bytes = ReadBytes(path);
    // Neither value is a choice these fields have: 9 lies above the range and -1 below it.
    const std::int16_t nine = 9, minusOne = -1;
    std::memcpy(bytes.data() + 441 + 2 * UnitField::SystemVolume, &nine, 2);
    std::memcpy(bytes.data() + 441 + 2 * UnitField::FlowRate, &minusOne, 2);
    WriteBytes(path, bytes);
    AnalysisChanged = 0;
    ASSERT_EQ(Load(path, {IDOK, IDOK}), 0);
    EXPECT_EQ(UnitSettings.choices[UnitField::SystemVolume], 0);
    // The correction differs by field: a volume choice of 9 becomes 0, while a flow choice of -1
    // becomes 11. The file is loaded all the same, unlike one with a bad number in it.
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

    // Puts the plain text in memory, to show that hashing takes place on the way to the file and
    // not in the record.
    SetFieldText(WorkingProduct.record.password, "secret");
    path = Save("plain.spc");
    file = ReadBytes(path);
    char field[PasswordFieldBytes];
    std::memcpy(field, file.data() + 619 + 3884, sizeof field);
    EXPECT_TRUE(IsHashedPassword(field));
    EXPECT_TRUE(CheckProductPassword(field, "secret"));
    // Searches the whole file and not just the password field, so a copy left in another block
    // would be found too.
    EXPECT_EQ(std::string(file.begin(), file.end()).find("secret"), std::string::npos);
    EXPECT_EQ(FieldText(WorkingProduct.record.password), "secret"); // memory is not changed

    // A file written elsewhere with a plain password is taken with the password hashed.
    SetFieldText(WorkingProduct.record.password, "");
    // Clears all 80 bytes first; otherwise the rest of the earlier hash would follow the seven
    // letters and become part of the password.
    std::memset(file.data() + 619 + 3884, 0, 80);
    std::memcpy(file.data() + 619 + 3884, "OLDPASS", 7);
    WriteBytes(path, file);
    ASSERT_EQ(Load(path), 0);
    EXPECT_TRUE(IsHashedPassword(WorkingProduct.record.password));
    // The file holds the password in capitals and the check is given small letters, so a match
    // also shows that case does not count.
    EXPECT_TRUE(CheckProductPassword(WorkingProduct.record.password, "oldpass"));
}

TEST_F(SpecFileTest, NameWithoutExtensionGetsSpcAndOverwriteIsAsked) {
    const std::string typed = root_ + "/tower";
    Save("tower");
    EXPECT_TRUE(std::filesystem::exists(typed + ".spc"));
    EXPECT_FALSE(std::filesystem::exists(typed));
    // Saving over it asks first; No leaves the file alone.
    WriteBytes(typed + ".spc", {'o', 'l', 'd'});
    // Typed without the extension once more: the question has to name the completed file, because
    // that is the one that would be replaced.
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
    // Ends the forced failure before the rest of the test, which makes a folder and saves again.
    TestingClearFileFailures();
    EXPECT_EQ(TestingMessageBoxesShown().back().caption, path);
    EXPECT_EQ(ReadBytes(path), (std::vector<char>{'o', 'l', 'd'}));

    // The target cannot be replaced (it is a directory): it cannot be opened as the file, the box
    // says why, and no temporary file is left behind.
    const std::string folder = root_ + "/folder.spc";
    // The folder inside keeps the target from being empty, so a rename could not put a file in its
    // place either.
    std::filesystem::create_directories(folder + "/inside");
    TestingAnswerFileDialog(folder);
    TestingAnswerMessageBoxes({IDYES, IDOK});
    EXPECT_EQ(SaveSpecFile(nullptr), 1);
    EXPECT_EQ(TestingMessageBoxesShown().back().text,
              std::string("Error: Cannot open file\n") + std::strerror(EISDIR) + ".");
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/inside"));
    // Looks for names starting with a dot, as a temporary file's would. The iterator itself leaves
    // out "." and "..".
    for (const auto& entry : std::filesystem::directory_iterator(root_))
        EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
}

// The save failing at each create, write and rename: the old file byte for byte, no temporary
// file, the message (a file that cannot be made is named in it), the records as they were.
TEST_F(SpecFileTest, FailedSavesKeepTheOldFileWhole) {
    // A folder of its own, so that the list of names in it shows a leftover temporary file and
    // nothing from the rest of the scratch drive.
    const std::string folder = root_ + "/plant";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/kept.spc";
    const std::vector<char> old = {'o', 'l', 'd'};
    const auto inMemory = Image();
    const int analysisChanged = AnalysisChanged;
    int result = 0;
    write_failures::Operations ops;
    // Runs before each forced failure: the old file is written anew and the driver is reset, so
    // the two boxes counted in the check belong to this save alone.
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
        // The first box is the question about replacing the file, the second the error. A third
        // would mean that the failure was told twice.
        ASSERT_EQ(TestingMessageBoxesShown().size(), 2u);
        const TestingMessageBox& box = TestingMessageBoxesShown()[1];
        // Failures to make the temporary file, a read-only folder among them, count as "cannot
        // open" and name the file in the caption. Failures after that, in writing or renaming, get
        // the general message. The prefix test accepts a create with any text after it.
        if (failure.rfind("create", 0) == 0 || failure == "read-only folder") {
            EXPECT_EQ(box.caption, path);
            EXPECT_EQ(box.text.rfind("Error: Cannot open file\n", 0), 0u) << box.text;
        } else {
            EXPECT_EQ(box.text, "Error encountered saving specifications to file.");
        }
        EXPECT_EQ(std::memcmp(Image().get(), inMemory.get(), sizeof(SpecFileImage)), 0);
        // A save that failed must not mark the analysis as changed either.
        EXPECT_EQ(AnalysisChanged, analysisChanged);
    };
    // The expected number makes sure that failures were really forced. A save that gains or loses
    // a file operation changes it, and the new operation then needs its message checked above.
    EXPECT_EQ(write_failures::ForEachFailure(folder, ops), 5);
}

TEST_F(SpecFileTest, CancelledDialogsDoNothing) {
    TestingCancelFileDialog();
    EXPECT_EQ(SaveSpecFile(nullptr), 1);
    TestingCancelFileDialog();
    EXPECT_EQ(OpenSpecFile(nullptr), 1);
    const auto& shown = TestingFileDialogsShown();
    // Both cancelled dialogs are kept in the order they were shown, save first and open second,
    // which the indices below rely on.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].title, "SAVE SPEC FILE");
    EXPECT_EQ(shown[1].title, "OPEN SPEC FILE");
    EXPECT_EQ(shown[1].defaultExtension, "spc");
    // The save asks itself before replacing the file whose name it completes with ".spc".
    EXPECT_EQ(shown[0].flags, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST);
    // Here the dialog itself insists on an existing file; the save cannot, since it may be making
    // a new one.
    EXPECT_EQ(shown[1].flags, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST);
    ASSERT_FALSE(shown[0].filters.empty());
    EXPECT_EQ(shown[0].filters[0].first, "Spec files (*.spc)");
}

} // namespace
