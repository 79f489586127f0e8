// UNIT.CNF: reading the 100-byte, 98-byte and older layouts, refusing a file that holds a value
// no dialog can set, and writing the file whole, byte for byte.
#include "input/units_file.h"

#include "engine/units.h"
#include "state/data_directory.h"
#include "support/write_failures.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Little-endian shorts as the file holds them.
void PutShort(Bytes& b, std::size_t offset, std::int16_t v) {
    // Grows the buffer when the short lies past its end and never shrinks it. Bytes added this way
    // are zero, so a write at offset 96 into a 96-byte image makes it 98 bytes long.
    if (b.size() < offset + 2)
        b.resize(offset + 2);
    // Works on the unsigned bit pattern so that negative values split cleanly: -4 becomes 0xFFFC
    // and is stored as FC FF.
    const auto u = static_cast<std::uint16_t>(v);
    b[offset] = static_cast<unsigned char>(u & 0xFF);
    b[offset + 1] = static_cast<unsigned char>(u >> 8);
}

// A 100-byte image in the file's layout: choice f = (f % 3) for the fields that take it, then
// acid 2, 3D style 1, ions 1 and 2, CarbonateState 1, balanced flags 1 and 0, form 3, alkali 4,
// conservation 1.
Bytes SampleImage() {
    Bytes b(100, 0);
    // Field f sits at byte 2 * f, so the 40 fields fill bytes 0 to 79 and the acid choice follows
    // at 80. A test that changes one field finds it at offset / 2, for example offset 30 is field
    // 15.
    for (int f = 0; f < 40; ++f)
        PutShort(b, 2 * f, static_cast<std::int16_t>(f % 3));
    PutShort(b, 80, 2); // acid choice
    PutShort(b, 82, 1); // Graph3DStyle
    PutShort(b, 84, 1); // CationBalanceIon
    PutShort(b, 86, 2); // AnionBalanceIon
    PutShort(b, 88, 1); // CarbonateState
    PutShort(b, 90, 1); // CationBalanced
    PutShort(b, 92, 0); // AnionBalanced
    PutShort(b, 94, 3); // AlkalinityForm
    PutShort(b, 96, 4); // alkali choice
    PutShort(b, 98, 1); // CarbonConservationMode
    return b;
}

// Gives each test its own scratch folder with a ZEPO directory and points DataDirectory at it.
// UnitSettings is global, so it is reset both before and after a test; otherwise values loaded by
// one test would show up in the next.
class UnitsFile : public ::testing::Test {
protected:
    void SetUp() override {
        drive_.Set(root_);
        // Only the directory is made here. UNIT.CNF does not exist until a test writes it, which
        // the missing-file test relies on.
        std::filesystem::create_directories(root_ + "/ZEPO");
        std::snprintf(DataDirectory, sizeof DataDirectory, "%s/ZEPO", root_.c_str());
        ResetUnitSettings();
    }
    void TearDown() override { ResetUnitSettings(); }

    std::string FilePath() const { return root_ + "/ZEPO/UNIT.CNF"; }
    // Replaces whatever file is there. Binary mode matters: on Windows, text mode would turn a
    // 0x0A byte into two bytes and shift every field after it.
    void WriteFile(const Bytes& bytes) const {
        std::ofstream out(FilePath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    // Returns an empty vector when the file cannot be opened, so a comparison with expected bytes
    // fails rather than throwing.
    Bytes ReadFile() const {
        std::ifstream in(FilePath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Must stay declared before root_, because members are initialized in declaration order and
    // root_ takes its path from this folder.
    const ScratchFolder folder_{"keldor-units-"};
    const std::string root_ = folder_.String();
    const SavedEnvironment drive_{"KELDOR_DRIVE"};
};

TEST_F(UnitsFile, Reads100ByteFileWithoutMessage) {
    WriteFile(SampleImage());
    EXPECT_EQ(LoadUnitSettings(), UnitsFileRead::Loaded);
    for (int f = 0; f < 40; ++f)
        EXPECT_EQ(UnitSettings.choices[f], f % 3) << "field " << f;
    EXPECT_EQ(UnitSettings.acidChoice, 2);
    EXPECT_EQ(UnitSettings.graph3DStyle, 1);
    EXPECT_EQ(UnitSettings.balancing.cationBalanceIon, 1);
    EXPECT_EQ(UnitSettings.balancing.anionBalanceIon, 2);
    EXPECT_EQ(UnitSettings.balancing.carbonateState, 1);
    EXPECT_EQ(UnitSettings.balancing.cationBalanced, 1);
    EXPECT_EQ(UnitSettings.balancing.anionBalanced, 0);
    EXPECT_EQ(UnitSettings.alkalinityForm, 3);
    EXPECT_EQ(UnitSettings.alkaliChoice, 4);
    EXPECT_EQ(UnitSettings.carbonConservationMode, 1);
}

TEST_F(UnitsFile, Reads98ByteFileAndSetsConservationTo3) {
    Bytes b = SampleImage();
    // Cuts off bytes 98 and 99, the conservation mode. The sample held 1 there and a reset leaves
    // 0, so the expected 3 can come only from the loader's handling of this length.
    b.resize(98);
    WriteFile(b);
    EXPECT_EQ(LoadUnitSettings(), UnitsFileRead::Loaded);
    EXPECT_EQ(UnitSettings.alkalinityForm, 3);
    EXPECT_EQ(UnitSettings.alkaliChoice, 4);
    EXPECT_EQ(UnitSettings.carbonConservationMode, 3);
}

TEST_F(UnitsFile, Reads96ByteFileAsOlderLayout) {
    // The older layout: no alkali choice; the two bytes after the form are the conservation mode.
    Bytes b = SampleImage();
    // The form at offset 94 is now the last value in the file. With nothing after it, the
    // conservation mode is expected to be 3, as for a 98-byte file.
    b.resize(96);
    WriteFile(b);
    EXPECT_EQ(LoadUnitSettings(), UnitsFileRead::OlderLayout);
    EXPECT_EQ(UnitSettings.choices[2], 2);
    EXPECT_EQ(UnitSettings.acidChoice, 2);
    EXPECT_EQ(UnitSettings.graph3DStyle, 1);
    EXPECT_EQ(UnitSettings.balancing.anionBalanceIon, 2);
    EXPECT_EQ(UnitSettings.alkalinityForm, 3);
    EXPECT_EQ(UnitSettings.alkaliChoice, 0); // not in the file: the program-start value
    EXPECT_EQ(UnitSettings.carbonConservationMode, 3);
}

TEST_F(UnitsFile, ReadsConservationModeFromOlderLayoutWhenPresent) {
    Bytes b = SampleImage();
    b.resize(96);
    // The same offset holds the alkali choice in the 98- and 100-byte layouts. The 2 must
    // therefore arrive as the conservation mode while alkaliChoice stays 0, which shows that the
    // file's length decides how these bytes are read.
    PutShort(b, 96, 2); // older layout: conservation mode right after the form
    // The length must be neither 98 nor 100, or the file would be taken for one of those layouts.
    // The added bytes are zero.
    b.resize(110);      // a longer file of that layout
    WriteFile(b);
    EXPECT_EQ(LoadUnitSettings(), UnitsFileRead::OlderLayout);
    EXPECT_EQ(UnitSettings.carbonConservationMode, 2);
    EXPECT_EQ(UnitSettings.alkaliChoice, 0);
}

// The 50 bytes present hold 25 complete fields, several of them nonzero, yet none may be kept. The
// planted 7 shows that the load itself clears the choices rather than leaving earlier ones
// standing.
TEST_F(UnitsFile, ShortFileLeavesEveryChoiceZero) {
    Bytes b = SampleImage();
    b.resize(50); // damaged: not even the 80 bytes of choices
    WriteFile(b);
    UnitSettings.choices[30] = 7; // a value from before the load
    EXPECT_EQ(LoadUnitSettings(), UnitsFileRead::OlderLayout);
    for (int f = 0; f < 40; ++f)
        EXPECT_EQ(UnitSettings.choices[f], 0) << "field " << f;
    EXPECT_EQ(UnitSettings.alkalinityForm, 1);
}

TEST_F(UnitsFile, MissingFileKeepsProgramStartValues) {
    EXPECT_EQ(LoadUnitSettings(), UnitsFileRead::Missing);
    for (int f = 0; f < 40; ++f)
        EXPECT_EQ(UnitSettings.choices[f], 0);
    EXPECT_EQ(UnitSettings.alkalinityForm, 1);
    EXPECT_EQ(UnitSettings.balancing.cationBalanceIon, 0);
    EXPECT_EQ(UnitSettings.balancing.anionBalanceIon, 0);
}

// One short to overwrite in the sample image; offset counts bytes, not fields. Limits are tested
// in pairs where both sides matter: offset 42 loads with 11 and is damaged with 12.
struct ValueCase {
    const char* name;
    std::size_t offset;
    std::int16_t stored;
    bool damaged; // false: the file loads with this value
};

// One value changed in a sound 100-byte file: a value that no dialog can set makes the whole file
// damaged; the values the fields can hold load as they are.
const ValueCase kValueCases[] = {
    {"calcium above its largest choice", 0, 5, true},
    {"calcium negative", 0, -1, true},
    {"sodium negative", 4, -1, true},
    {"orthophosphate at its epm entry", 30, 6, false},
    {"orthophosphate above it", 30, 7, true},
    {"pH beyond its single choice", 12, 1, true},
    {"temperature in kelvin", 36, 2, false},
    {"temperature above kelvin", 36, 3, true},
    {"corrosion rate unit 2", 38, 2, true},
    {"flow rate at its largest", 42, 11, false},
    {"flow rate above it", 42, 12, true},
    {"manganese above its largest", 52, 6, true},
    {"M alkalinity field at the German degrees form", 22, 7, false},
    {"M alkalinity field beyond the forms", 22, 8, true},
    {"P alkalinity field negative", 24, -1, true},
    {"second date order year first", 54, 2, false},
    {"second date order 9", 54, 9, true},
    {"unassigned field carries any value", 78, -4, false},
    {"acid choice none", 80, -1, false},
    {"acid choice 4", 80, 4, true},
    {"3D style contour", 82, 2, false},
    {"3D style 3", 82, 3, true},
    {"cation balancing ion none", 84, -1, false},
    {"cation balancing ion 2", 84, 2, true},
    {"anion balancing ion -1", 86, -1, true},
    {"anion balancing ion 3", 86, 3, true},
    {"carbonate state 2", 88, 2, true},
    {"cation balanced flag 2", 90, 2, true},
    {"anion balanced flag -1", 92, -1, true},
    {"alkalinity form 0", 94, 0, true},
    {"alkalinity form 7", 94, 7, false},
    {"alkalinity form 8", 94, 8, true},
    {"alkali choice none", 96, -1, false},
    {"alkali choice 6", 96, 6, true},
    {"conservation mode 3", 98, 3, false},
    {"conservation mode 4", 98, 4, true},
    {"conservation mode -1", 98, -1, true},
};

TEST_F(UnitsFile, TakesAFileWithAValueNoDialogCanSetAsAWholeOrNotAtAll) {
    for (const ValueCase& c : kValueCases) {
        SCOPED_TRACE(c.name);
        Bytes b = SampleImage();
        PutShort(b, c.offset, c.stored);
        WriteFile(b);
        // Clears what the previous case loaded, so each result depends on its own file alone.
        ResetUnitSettings();
        // Both differ from the sample's 2 and 1. After a damaged file they must still be 1 and 2,
        // which proves that nothing was copied from the file before it was refused.
        UnitSettings.acidChoice = 1; // values from before the load
        UnitSettings.graph3DStyle = 2;
        const UnitsFileRead read = LoadUnitSettings();
        if (!c.damaged) {
            EXPECT_EQ(read, UnitsFileRead::Loaded);
            // Compares the whole record in memory with the file image, so the stored value, its
            // neighbours and the record's size of 100 bytes are checked at once. This holds only
            // while the struct has the file's field order, no padding and little-endian shorts.
            Bytes loaded(sizeof UnitSettings);
            std::memcpy(loaded.data(), &UnitSettings, sizeof UnitSettings);
            EXPECT_EQ(loaded, b);
            continue;
        }
        EXPECT_EQ(read, UnitsFileRead::Damaged);
        for (int f = 0; f < 40; ++f)
            EXPECT_EQ(UnitSettings.choices[f], 0) << "field " << f;
        EXPECT_EQ(UnitSettings.acidChoice, 1);
        EXPECT_EQ(UnitSettings.graph3DStyle, 2);
        EXPECT_EQ(UnitSettings.alkalinityForm, 1);
        EXPECT_EQ(UnitSettings.balancing.cationBalanceIon, 0);
        EXPECT_EQ(UnitSettings.balancing.anionBalanceIon, 0);
        // Stays at the reset value; the 3 used for files without a conservation mode must not
        // appear here.
        EXPECT_EQ(UnitSettings.carbonConservationMode, 0);
        EXPECT_EQ(ReadFile(), b) << "the damaged file stays as it was";
    }
}

TEST_F(UnitsFile, DamagedFilesOfEveryLayout) {
    struct Case {
        const char* name;
        Bytes bytes;
    };
    Bytes random(100);
    // A fixed seed and wrapping 32-bit arithmetic give the same "random" bytes on every run, so a
    // failure can be repeated.
    std::uint32_t seed = 12345;
    for (unsigned char& byte : random) {
        seed = seed * 1103515245u + 12345u;
        byte = static_cast<unsigned char>(seed >> 16);
    }
    Bytes older = SampleImage();
    older.resize(96);
    PutShort(older, 2, 9); // magnesium 9 in an older file
    Bytes layout98 = SampleImage();
    layout98.resize(98);
    PutShort(layout98, 94, 0); // no AlkalinityForm 0
    const Case cases[] = {
        {"100 random bytes", random},
        {"an older 96-byte file", older},
        {"a 98-byte file", layout98},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(c.bytes);
        ResetUnitSettings();
        EXPECT_EQ(LoadUnitSettings(), UnitsFileRead::Damaged);
        for (int f = 0; f < 40; ++f)
            EXPECT_EQ(UnitSettings.choices[f], 0) << "field " << f;
        EXPECT_EQ(UnitSettings.alkalinityForm, 1);
        EXPECT_EQ(ReadFile(), c.bytes);
    }
    // Saving the units replaces the damaged file with the settings in effect.
    ASSERT_EQ(WriteUnitSettings(), kUnitsFileWritten);
    EXPECT_EQ(LoadUnitSettings(), UnitsFileRead::Loaded);
    EXPECT_EQ(ReadFile().size(), 100u);
}

TEST_F(UnitsFile, AcidAndAlkaliChoicesSurviveARestart) {
    UnitSettings.acidChoice = 3;
    UnitSettings.alkaliChoice = 5;
    ASSERT_EQ(WriteUnitSettings(), kUnitsFileWritten);
    // Stands in for the restart: without it the two values would still be in memory and the test
    // would pass even if the load did nothing.
    ResetUnitSettings();
    LoadUnitSettings();
    EXPECT_EQ(UnitSettings.acidChoice, 3);
    EXPECT_EQ(UnitSettings.alkaliChoice, 5);
}

TEST_F(UnitsFile, WriteProducesTheFileByteForByte) {
    WriteFile(SampleImage());
    LoadUnitSettings();
    // Removes the input file, so the bytes compared below can come only from WriteUnitSettings.
    std::filesystem::remove(FilePath());
    ASSERT_EQ(WriteUnitSettings(), kUnitsFileWritten);
    EXPECT_EQ(ReadFile(), SampleImage());
}

TEST_F(UnitsFile, WriteReplacesLongerAndOlderFilesWhole) {
    for (std::size_t oldLength : {98u, 96u, 140u}) {
        SCOPED_TRACE(oldLength);
        WriteFile(Bytes(oldLength, 0xEE));
        WriteFile(SampleImage());
        LoadUnitSettings();
        // Puts the old file back after the sample has been loaded into memory. Its 0xEE filler
        // would show wherever the save left bytes behind; with 140 bytes, the last 40 would
        // survive a write that did not cut the file.
        WriteFile(Bytes(oldLength, 0xEE));
        ASSERT_EQ(WriteUnitSettings(), kUnitsFileWritten);
        EXPECT_EQ(ReadFile(), SampleImage());
    }
}

TEST_F(UnitsFile, WriteReportsAFileItCannotCreate) {
    // The save does not create the directory; it reports that the file cannot be opened.
    std::filesystem::remove_all(root_ + "/ZEPO");
    EXPECT_EQ(WriteUnitSettings(), kUnitsFileCannotOpen);
}

TEST_F(UnitsFile, FailedWritesKeepTheOldFileWhole) {
    // An older, longer file: a write in place would leave a mix of old and new bytes.
    const Bytes old(140, 0xEE);
    UnitSettings.acidChoice = 3;
    const UnitSettingsRecord inMemory = UnitSettings;
    int result = kUnitsFileWritten;
    write_failures::Operations ops;
    // Restores both the old file and the settings, so every failure starts from the same state.
    ops.setUp = [&] {
        WriteFile(old);
        UnitSettings = inMemory;
    };
    ops.save = [&] { result = WriteUnitSettings(); };
    // The name of the failure decides the expected code: one that begins with "create", or
    // "read-only folder", means the file could not be opened, and the others mean a short write.
    ops.check = [&](const std::string& failure) {
        // A file it could not create, or one it could not write whole.
        const bool created = failure.rfind("create", 0) != 0 && failure != "read-only folder";
        EXPECT_EQ(result, created ? kUnitsFileShortWrite : kUnitsFileCannotOpen);
        EXPECT_EQ(ReadFile(), old);
        // UNIT.CNF must be the only name in the folder, so a failed save may leave no partial or
        // temporary file beside it.
        EXPECT_EQ(write_failures::Names(root_ + "/ZEPO"), std::set<std::string>{"UNIT.CNF"});
        // A failed save must not alter the settings in memory either, so the user's choices can
        // still be saved later.
        EXPECT_EQ(std::memcmp(&UnitSettings, &inMemory, sizeof inMemory), 0);
    };
    EXPECT_EQ(write_failures::ForEachFailure(root_ + "/ZEPO", ops), 5);
    // And the save that works.
    ops.setUp();
    ASSERT_EQ(WriteUnitSettings(), kUnitsFileWritten);
    EXPECT_EQ(ReadFile().size(), 100u);
}

} // namespace
