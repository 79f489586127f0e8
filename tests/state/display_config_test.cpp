// ZEPO.CNF: creation, completion of older files, clamping, damaged files replaced by the values of
// a new one, whole-record writes; water.cnf.
#include "state/display_config.h"

#include "support/scratch_drive.h"
#include "support/write_failures.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>

namespace {

// Copied before a test body runs, so it keeps the values the program starts with. DisplayConfig is
// a global that outlives each fixture and is changed by reading, so SetUp and the loops over cases
// assign this copy back to it.
const DisplayConfigRecord kBuiltIn = DisplayConfig;

// Copies through memcpy because fields such as the one at 666 are not on a 4-byte boundary, where
// a read through a cast pointer would be undefined. There is no bounds check: offset plus the size
// of T must lie inside the vector.
template <typename T> T At(const std::vector<char>& bytes, std::size_t offset) {
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}
// T sets how many bytes are written, so callers name it. With T left to deduction, a plain 1 at
// 664 would be written as a 4-byte int and would run over the icon size at 666. The vector is not
// enlarged.
template <typename T> void Put(std::vector<char>& bytes, std::size_t offset, T value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// A complete 702-byte file with recognisable values in every block.
std::vector<char> FullFile() {
    // The flag arrays fill bytes 24 to 663: 30 flags from 24, 30 from 144, 36 from 264 and 64 from
    // 408, 4 bytes each. The fields after them follow without padding, and the last one takes
    // bytes 698 to 701.
    std::vector<char> f(702, 0);
    Put<std::int32_t>(f, 0, 7);        // reserved
    Put<std::int32_t>(f, 12, 1);       // GraphPrintMode
    Put<double>(f, 16, 40.0);          // LinesPerScreen
    Put<std::int32_t>(f, 24 + 4, 1);   // OnceThroughWindowFlags[1]
    Put<std::int32_t>(f, 144 + 8, 1);  // CoolingTowerWindowFlags[2]
    Put<std::int32_t>(f, 264 + 12, 1); // ChemistryPrintFlags[3]
    Put<std::int32_t>(f, 408 + 16, 1); // IndicatorPrintFlags[4]
    Put<std::int16_t>(f, 664, 1);      // ForceColourPrinting
    Put<std::int32_t>(f, 666, 48);     // ToolbarIconSize
    Put<std::int32_t>(f, 670, 0);      // ShowToolbars
    Put<std::int32_t>(f, 674, 1);      // ShowIconLabels
    Put<std::int32_t>(f, 678, 3);      // ToolbarLayout
    Put<std::int32_t>(f, 682, 1);      // ReservedFlag
    // The last two entries are 9 and 10 rather than -1, so that a test can see them cleared in
    // memory while the file keeps them.
    const std::int16_t kinds[6] = {5, 6, 7, 8, 9, 10};
    std::memcpy(f.data() + 686, kinds, sizeof kinds);
    Put<std::int32_t>(f, 698, 1); // OnePageSource
    return f;
}

class DisplayConfigTest : public ScratchDrive {
protected:
    // Resets the global record so that no test sees what an earlier one read. path_ is a copy made
    // here, so it goes on naming the scratch file even if a test later changes DataDirectory.
    void SetUp() override {
        ScratchDrive::SetUp();
        DisplayConfig = kBuiltIn;
        path_ = DataFile("ZEPO.CNF");
    }
    std::string path_;
};

TEST_F(DisplayConfigTest, FirstStartCreatesTheFileWithCreationValues) {
    EXPECT_EQ(ReadDisplayConfig(), DisplayConfigOutcome::Created);
    const std::vector<char> f = ReadBytes(path_);
    ASSERT_EQ(f.size(), 702u);
    EXPECT_EQ(At<std::int32_t>(f, 12), 0);
    EXPECT_EQ(At<double>(f, 16), 50.0);
    // Steps through the 160 flags of the four arrays in one go, (664 - 24) / 4, since the arrays
    // lie next to each other. The assertion stops at the first flag that is set.
    for (std::size_t offset = 24; offset < 664; offset += 4)
        ASSERT_EQ(At<std::int32_t>(f, offset), 0) << "flag array byte " << offset;
    EXPECT_EQ(At<std::int32_t>(f, 666), 32);
    EXPECT_EQ(At<std::int32_t>(f, 670), 1);
    EXPECT_EQ(At<std::int32_t>(f, 674), 0);
    EXPECT_EQ(At<std::int32_t>(f, 678), 1);
    const std::int16_t expected[6] = {49, 50, 0, 10, -1, -1};
    EXPECT_EQ(std::memcmp(f.data() + 686, expected, sizeof expected), 0);
    EXPECT_EQ(At<std::int32_t>(f, 698), 0);
    // The unary plus makes a temporary value. The record has no padding, so a field can be
    // misaligned, and the macro's reference parameters should not bind to it directly.
    EXPECT_EQ(+DisplayConfig.LinesPerScreen, 50.0);
    EXPECT_EQ(+DisplayConfig.ShowToolbars, 1);
}

// Length 0 does not end inside a block, so the outcome is Created, the same as for a missing file,
// and not Damaged.
TEST_F(DisplayConfigTest, EmptyFileIsTreatedAsNew) {
    WriteBytes(path_, {});
    EXPECT_EQ(ReadDisplayConfig(), DisplayConfigOutcome::Created);
    EXPECT_EQ(ReadBytes(path_).size(), 702u);
}

TEST_F(DisplayConfigTest, CompleteFileLoadsEveryBlock) {
    WriteBytes(path_, FullFile());
    EXPECT_EQ(ReadDisplayConfig(), DisplayConfigOutcome::Read);
    EXPECT_EQ(+DisplayConfig.Reserved[0], 7);
    EXPECT_EQ(+DisplayConfig.GraphPrintMode, 1);
    EXPECT_EQ(+DisplayConfig.LinesPerScreen, 40.0);
    EXPECT_EQ(+DisplayConfig.OnceThroughWindowFlags[1], 1);
    EXPECT_EQ(+DisplayConfig.CoolingTowerWindowFlags[2], 1);
    EXPECT_EQ(+DisplayConfig.ChemistryPrintFlags[3], 1);
    EXPECT_EQ(+DisplayConfig.IndicatorPrintFlags[4], 1);
    EXPECT_EQ(+DisplayConfig.ForceColourPrinting, 1);
    EXPECT_EQ(+DisplayConfig.ToolbarIconSize, 48);
    EXPECT_EQ(+DisplayConfig.ShowToolbars, 0);
    EXPECT_EQ(+DisplayConfig.ShowIconLabels, 1);
    EXPECT_EQ(+DisplayConfig.ToolbarLayout, 3);
    EXPECT_EQ(+DisplayConfig.ReservedFlag, 1);
    // Entries 4 and 5 of the one-page graphs are always empty after start-up.
    const std::int16_t kinds[6] = {5, 6, 7, 8, -1, -1};
    EXPECT_EQ(std::memcmp(DisplayConfig.OnePageGraphKinds, kinds, sizeof kinds), 0);
    EXPECT_EQ(+DisplayConfig.OnePageSource, 1);
    // The file still holds 9 and 10 for the two graph entries that memory shows as -1, so clearing
    // them is not a reason to write.
    EXPECT_EQ(ReadBytes(path_), FullFile()) << "reading alone changes nothing in the file";
}

TEST_F(DisplayConfigTest, OlderFileOfTwelveBlocksGainsBlocks13And14) {
    std::vector<char> f = FullFile();
    // 682 is where ToolbarLayout ends (678 + 4), so the cut falls on a block boundary and the file
    // counts as old, not as damaged.
    f.resize(682);
    WriteBytes(path_, f);
    EXPECT_EQ(ReadDisplayConfig(), DisplayConfigOutcome::Read);
    const std::vector<char> after = ReadBytes(path_);
    // 698 is 682 plus 4 bytes of ReservedFlag and 12 bytes of graph kinds. OnePageSource at 698 is
    // not appended; it only gets its default 0 in memory.
    ASSERT_EQ(after.size(), 698u);
    EXPECT_EQ(std::memcmp(after.data(), f.data(), 682), 0);
    EXPECT_EQ(At<std::int32_t>(after, 682), 0);
    const std::int16_t appended[6] = {49, 50, 0, 10, -1, -1};
    EXPECT_EQ(std::memcmp(after.data() + 686, appended, sizeof appended), 0);
    const std::int16_t loaded[6] = {49, 50, 0, 10, -1, -1};
    EXPECT_EQ(std::memcmp(DisplayConfig.OnePageGraphKinds, loaded, sizeof loaded), 0);
    EXPECT_EQ(+DisplayConfig.OnePageSource, 0);
    EXPECT_EQ(+DisplayConfig.ToolbarLayout, 3);
}

TEST_F(DisplayConfigTest, OlderFileOfTwoBlocksTakesDefaultsForTheRest) {
    std::vector<char> f = FullFile();
    // Keeps the reserved values and GraphPrintMode, which end at byte 16. GraphPrintMode must then
    // come from the file, and the later fields from the defaults for missing blocks.
    f.resize(16);
    WriteBytes(path_, f);
    ReadDisplayConfig();
    EXPECT_EQ(+DisplayConfig.GraphPrintMode, 1);
    // 55 is neither the built-in nor the creation value, which are both 50, so this also shows
    // that the default for a missing block was really applied.
    EXPECT_EQ(+DisplayConfig.LinesPerScreen, 55.0) << "a missing lines-per-screen block is 55";
    EXPECT_EQ(+DisplayConfig.ToolbarIconSize, 32);
    EXPECT_EQ(+DisplayConfig.ShowToolbars, 1);
    EXPECT_EQ(+DisplayConfig.ToolbarLayout, 1);
    const std::vector<char> after = ReadBytes(path_);
    ASSERT_EQ(after.size(), 698u) << "every missing block but the last is appended";
    EXPECT_EQ(At<double>(after, 16), 55.0);
    EXPECT_EQ(At<std::int32_t>(after, 666), 32);
}

// The record a new file holds, as the reading leaves it in memory.
DisplayConfigRecord CreationRecord() {
    // Fields not assigned below keep their built-in values, which for these agree with a new file:
    // 50 lines per screen and all flags 0. The graph kinds do differ, 18, 21, 0, 47 built in
    // against 49, 50, 0, 10 in a new file, so they must be set.
    DisplayConfigRecord c = kBuiltIn;
    c.GraphPrintMode = 0;
    c.ToolbarIconSize = 32;
    c.ShowToolbars = 1;
    c.ShowIconLabels = 0;
    c.ToolbarLayout = 1;
    c.ReservedFlag = 0;
    const std::int16_t kinds[6] = {49, 50, 0, 10, -1, -1};
    std::memcpy(c.OnePageGraphKinds, kinds, sizeof kinds);
    c.OnePageSource = 0;
    return c;
}

// The record in memory has the same 702-byte layout as the file, so its bytes can be compared
// directly with what ReadBytes returns. The braces choose the vector's iterator-pair constructor,
// as pointers cannot be elements of a char list.
std::vector<char> RecordBytes(const DisplayConfigRecord& c) {
    const char* p = reinterpret_cast<const char*>(&c);
    return {p, p + sizeof c};
}

// A damaged file gives up every value it holds: the values of a new file are used and written
// over it; only bytes beyond the record stay.
TEST_F(DisplayConfigTest, DamagedFileGivesWayToTheValuesOfANewFile) {
    struct Case {
        const char* name;
        std::size_t offset;
        std::int32_t value; // written as the field's own width
        int width;
    };
    // Each row spoils one field and leaves the rest of the file valid, so a single bad value must
    // be enough. The array rows touch an end of their array: 24 + 29 * 4 = 140 is the last
    // once-through flag, 264 + 35 * 4 = 404 the last chemistry flag and 408 + 63 * 4 = 660 the
    // last indicator flag.
    const Case cases[] = {
        {"graph print mode 2", 12, 2, 4},
        {"once-through window flag 2", 24 + 29 * 4, 2, 4},
        {"cooling-tower window flag -1", 144, -1, 4},
        {"chemistry print flag 7", 264 + 35 * 4, 7, 4},
        {"indicator print flag 1000", 408 + 63 * 4, 1000, 4},
        {"force colour printing 2", 664, 2, 2},
        {"toolbars shown 5", 670, 5, 4},
        {"icon labels -1", 674, -1, 4},
        {"reserved flag 2", 682, 2, 4},
        {"first one-page graph 67", 686, 67, 2},
        {"second one-page graph 92", 688, 92, 2},
        {"fourth one-page graph -2", 692, -2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DisplayConfig = kBuiltIn;
        std::vector<char> f = FullFile();
        // The width must match the field. A 4-byte write of 2 at 664 would also zero the low half
        // of the icon size at 666, and the case would then spoil two fields at once.
        if (c.width == 2)
            Put<std::int16_t>(f, c.offset, static_cast<std::int16_t>(c.value));
        else
            Put<std::int32_t>(f, c.offset, c.value);
        // Makes the file 706 bytes long, so the comparison below can tell a replaced record from a
        // replaced file: the first 702 bytes change and the last 4 stay.
        f.insert(f.end(), {'T', 'A', 'I', 'L'});
        WriteBytes(path_, f);
        EXPECT_EQ(ReadDisplayConfig(), DisplayConfigOutcome::Damaged);
        EXPECT_EQ(RecordBytes(DisplayConfig), RecordBytes(CreationRecord()));
        std::vector<char> expected = RecordBytes(CreationRecord());
        expected.insert(expected.end(), {'T', 'A', 'I', 'L'});
        EXPECT_EQ(ReadBytes(path_), expected);
        // FullFile sets chemistry flag 3, which is a valid value in itself. Finding it 0 shows
        // that sound values next to the damaged one are dropped too, not merged in.
        for (std::int32_t flag : DisplayConfig.ChemistryPrintFlags)
            ASSERT_EQ(flag, 0) << "every row prints";
    }
}

TEST_F(DisplayConfigTest, DamagedFilesOfEveryKind) {
    std::vector<char> random(702);
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::uint32_t seed = 702;
    for (char& byte : random) {
        // The unsigned arithmetic wraps at 32 bits by definition. The byte is taken from bit 16
        // upwards because the low bits of such a generator repeat after short cycles.
        seed = seed * 1103515245u + 12345u;
        byte = static_cast<char>(seed >> 16);
    }
    // Not-a-number compares false with both limits, so range comparisons alone could let it
    // through. Minus infinity lies below the lower limit, yet it is damage, while a finite 0.0 is
    // merely raised to 25.
    std::vector<char> notANumber = FullFile();
    Put<double>(notANumber, 16, std::nan(""));
    std::vector<char> infinite = FullFile();
    Put<double>(infinite, 16, -HUGE_VAL);
    struct Case {
        const char* name;
        std::vector<char> bytes;
    };
    std::vector<Case> cases = {
        {"702 random bytes", random},
        {"lines per screen not a number", notANumber},
        {"lines per screen infinite", infinite},
    };
    // Files that end inside a block: older versions wrote whole blocks.
    for (std::size_t length : {20u, 500u, 690u, 701u}) {
        // The lengths fall inside different blocks: 20 in LinesPerScreen (16 to 23), 500 in the
        // indicator flags (408 to 663), 690 in the graph kinds (686 to 697), and 701 is one byte
        // short of a whole OnePageSource.
        std::vector<char> cut = FullFile();
        cut.resize(length);
        cases.push_back({"cut inside a block", cut});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " (" << c.bytes.size() << " bytes)");
        DisplayConfig = kBuiltIn;
        WriteBytes(path_, c.bytes);
        EXPECT_EQ(ReadDisplayConfig(), DisplayConfigOutcome::Damaged);
        EXPECT_EQ(RecordBytes(DisplayConfig), RecordBytes(CreationRecord()));
        EXPECT_EQ(ReadBytes(path_), RecordBytes(CreationRecord()));
    }
}

// Values the entries can hold, and the four entries that have repairs of their own, leave the
// file sound.
TEST_F(DisplayConfigTest, SoundValuesAndRepairedEntriesAreNoDamage) {
    struct Case {
        const char* name;
        std::size_t offset;
        std::int32_t value;
        int width;
    };
    // Fourth-entry value 94 is accepted here, while 92 in the second entry is damage in the test
    // above, so one upper limit for all the entries would not do. The fifth entry, at 686 + 4 * 2
    // = 694, is cleared after reading, so its content does not matter.
    const Case cases[] = {
        {"reserved block holds anything", 4, -123456, 4},
        {"icon size 16 (built as 64)", 666, 16, 4},
        {"toolbar layout 9 (read as 1)", 678, 9, 4},
        {"one-page source 5 (read as 0)", 698, 5, 4},
        {"one-page graph none", 686, -1, 2},
        {"one-page graph metal one rate", 692, 94, 2},
        {"fifth one-page graph anything (always cleared)", 694, 500, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DisplayConfig = kBuiltIn;
        std::vector<char> f = FullFile();
        if (c.width == 2)
            Put<std::int16_t>(f, c.offset, static_cast<std::int16_t>(c.value));
        else
            Put<std::int32_t>(f, c.offset, c.value);
        WriteBytes(path_, f);
        EXPECT_EQ(ReadDisplayConfig(), DisplayConfigOutcome::Read);
        // Where a repair takes place, it is made in memory alone; the odd value stays in the file
        // after the read.
        EXPECT_EQ(ReadBytes(path_), f);
        EXPECT_EQ(+DisplayConfig.ChemistryPrintFlags[3], 1) << "the file's own selection";
    }
}

// A damaged file that cannot be replaced stays as it was; the values of a new file are in
// effect for the session.
TEST_F(DisplayConfigTest, DamagedFileThatCannotBeReplacedStays) {
    std::vector<char> old = FullFile();
    // A first chemistry flag of 3 is enough to make the file damaged, so the read tries to replace
    // it and meets the injected failure.
    Put<std::int32_t>(old, 264, 3);
    // Starts as a value the check does not accept, so a save that never ran could not pass. The
    // callbacks hold this variable and old by reference, so both must outlive ops.
    DisplayConfigOutcome outcome = DisplayConfigOutcome::Read;
    write_failures::Operations ops;
    ops.setUp = [&] {
        WriteBytes(path_, old);
        DisplayConfig = kBuiltIn;
    };
    ops.save = [&] { outcome = ReadDisplayConfig(); };
    ops.check = [&](const std::string&) {
        EXPECT_EQ(outcome, DisplayConfigOutcome::DamagedUnsaved);
        EXPECT_EQ(ReadBytes(path_), old);
        // Comparing the whole set of names, not just the presence of the file, also catches a
        // temporary file left behind.
        EXPECT_EQ(write_failures::Names(data_), std::set<std::string>{"ZEPO.CNF"});
        EXPECT_EQ(RecordBytes(DisplayConfig), RecordBytes(CreationRecord()));
    };
    // The expectations sit inside the check callback, so the returned number is pinned as well;
    // without that, a loop that never called the callback would go unnoticed.
    EXPECT_EQ(write_failures::ForEachFailure(data_, ops), 5);
}

TEST_F(DisplayConfigTest, OutOfRangeValuesAreClampedOnReadingOnly) {
    struct Case {
        const char* name;
        double lines;
        std::int32_t layout;
        std::int32_t source;
        double expectLines;
        std::int32_t expectLayout;
        std::int32_t expectSource;
    };
    // Only the line count moves to the nearer limit: 70 becomes 55 and 0 becomes 25, while 55
    // itself passes. A layout outside 1 to 3 becomes 1, so 4 does not turn into 3, and a source of
    // 5 or -1 becomes 0.
    const Case cases[] = {
        {"too many lines", 70.0, 2, 1, 55.0, 2, 1},
        {"no lines", 0.0, 0, 5, 25.0, 1, 0},
        {"layout above 3", 30.0, 4, -1, 30.0, 1, 0},
        {"negative layout", 55.0, -2, 0, 55.0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DisplayConfig = kBuiltIn;
        std::vector<char> f = FullFile();
        Put<double>(f, 16, c.lines);
        Put<std::int32_t>(f, 678, c.layout);
        Put<std::int32_t>(f, 698, c.source);
        WriteBytes(path_, f);
        ReadDisplayConfig();
        EXPECT_EQ(+DisplayConfig.LinesPerScreen, c.expectLines);
        EXPECT_EQ(+DisplayConfig.ToolbarLayout, c.expectLayout);
        EXPECT_EQ(+DisplayConfig.OnePageSource, c.expectSource);
        EXPECT_EQ(ReadBytes(path_), f) << "the file keeps its value until the next write";
    }
}

TEST_F(DisplayConfigTest, LongerFileKeepsItsTailThroughWrites) {
    std::vector<char> f = FullFile();
    f.insert(f.end(), {'T', 'A', 'I', 'L'});
    WriteBytes(path_, f);
    ReadDisplayConfig();
    DisplayConfig.ToolbarIconSize = 24;
    // The record in memory has no room for bytes past 702, so the write has to take the tail from
    // the file already on disk; 702 + 4 gives the 706 checked below.
    ASSERT_TRUE(WriteDisplayConfig());
    const std::vector<char> after = ReadBytes(path_);
    ASSERT_EQ(after.size(), 706u);
    EXPECT_EQ(At<std::int32_t>(after, 666), 24);
    EXPECT_EQ(std::string(after.begin() + 702, after.end()), "TAIL");
}

TEST_F(DisplayConfigTest, WholeRecordWriteCreatesAMissingFile) {
    // Nothing is read first, so the file must be built from memory alone, and it is written whole
    // although one field was changed.
    DisplayConfig.LinesPerScreen = 33.0;
    ASSERT_TRUE(WriteDisplayConfig());
    const std::vector<char> f = ReadBytes(path_);
    ASSERT_EQ(f.size(), 702u);
    EXPECT_EQ(At<double>(f, 16), 33.0);
}

TEST_F(DisplayConfigTest, UnwritableDirectoryLeavesBuiltInValuesAndReportsFailure) {
    // Two directory levels are missing, so a file can be neither found nor created there, whatever
    // the rights of the user who runs the test.
    std::snprintf(DataDirectory, sizeof DataDirectory, "%s/missing/dir", data_.c_str());
    EXPECT_EQ(ReadDisplayConfig(), DisplayConfigOutcome::NotWritable);
    // These are the built-in graph kinds. A new file would give 49, 50, 0, 10, so the comparison
    // shows that creation values are not taken over when the file could not be made.
    const std::int16_t kinds[6] = {18, 21, 0, 47, -1, -1};
    EXPECT_EQ(std::memcmp(DisplayConfig.OnePageGraphKinds, kinds, sizeof kinds), 0);
    EXPECT_EQ(+DisplayConfig.ShowToolbars, 1);
    EXPECT_EQ(+DisplayConfig.LinesPerScreen, 50.0);
    EXPECT_FALSE(WriteDisplayConfig());
    EXPECT_FALSE(WriteSelectionFile(kSelectionBytesFull));
}

TEST_F(DisplayConfigTest, SelectionFileRepeatsTheFirstBlocks) {
    DisplayConfig.ChemistryPrintFlags[5] = 1;
    DisplayConfig.ToolbarLayout = 3;
    ASSERT_TRUE(WriteSelectionFile(kSelectionBytesChemistry));
    std::vector<char> f = ReadBytes(DataFile("water.cnf"));
    // 664 is the end of the indicator flags, so this shorter form stops before the printing and
    // toolbar fields. The full form ends at 682, after ToolbarLayout, and the second write
    // lengthens the same file.
    ASSERT_EQ(f.size(), 664u);
    EXPECT_EQ(At<std::int32_t>(f, 264 + 20), 1);
    ASSERT_TRUE(WriteSelectionFile(kSelectionBytesFull));
    f = ReadBytes(DataFile("water.cnf"));
    ASSERT_EQ(f.size(), 682u);
    EXPECT_EQ(At<std::int32_t>(f, 678), 3);
}

// Each writer of the two files, failing at each create, write and rename: the old file (here one
// with bytes beyond the record, which the files keep) is left byte for byte, no temporary file
// stays, and the record in memory is the one the save was given.
TEST_F(DisplayConfigTest, FailedWritesKeepTheOldFilesWhole) {
    std::vector<char> old = FullFile();
    old.insert(old.end(), {'T', 'A', 'I', 'L'});
    struct Writer {
        const char* name;
        const char* file;
        // A plain function pointer is enough because the lambdas below capture nothing.
        bool (*save)();
    };
    const Writer writers[] = {
        {"ZEPO.CNF", "ZEPO.CNF", [] { return WriteDisplayConfig(); }},
        {"water.cnf", "water.cnf", [] { return WriteSelectionFile(kSelectionBytesFull); }},
    };
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        // Differs from the old file, layout 2 against 3 and chemistry flag 5 set, so a write that
        // got through would show in the byte comparison. It is also the reference for the record
        // in memory after the failure.
        DisplayConfigRecord inMemory = kBuiltIn;
        inMemory.ToolbarLayout = 2;
        inMemory.ChemistryPrintFlags[5] = 1;
        bool saved = true;
        write_failures::Operations ops;
        ops.setUp = [&] {
            WriteBytes(DataFile(w.file), old);
            DisplayConfig = inMemory;
        };
        ops.save = [&] { saved = w.save(); };
        ops.check = [&](const std::string&) {
            EXPECT_FALSE(saved);
            EXPECT_EQ(ReadBytes(DataFile(w.file)), old);
            EXPECT_EQ(write_failures::Names(data_), std::set<std::string>{w.file});
            EXPECT_EQ(std::memcmp(&DisplayConfig, &inMemory, sizeof inMemory), 0);
        };
        EXPECT_EQ(write_failures::ForEachFailure(data_, ops), 5);
        // Clears the directory for the next writer, whose check expects its own file to be the
        // only name there.
        std::filesystem::remove(DataFile(w.file));
    }
}

// Start-up's completion of an older file: a failed write keeps the old file and the values read
// (the file is completed at the next start); a new file that cannot be made leaves the built-in
// values.
TEST_F(DisplayConfigTest, FailedCompletionKeepsTheOldFile) {
    std::vector<char> old = FullFile();
    old.resize(682); // blocks 13 and 14 are appended
    DisplayConfigOutcome outcome = DisplayConfigOutcome::Read;
    write_failures::Operations ops;
    ops.setUp = [&] {
        WriteBytes(path_, old);
        DisplayConfig = kBuiltIn;
    };
    ops.save = [&] { outcome = ReadDisplayConfig(); };
    ops.check = [&](const std::string&) {
        EXPECT_EQ(outcome, DisplayConfigOutcome::WriteFailed);
        EXPECT_EQ(ReadBytes(path_), old);
        EXPECT_EQ(write_failures::Names(data_), std::set<std::string>{"ZEPO.CNF"});
        // Layout 3 and 40 lines come from the old file, where the built-in record has 50 lines, so
        // a failed completion does not undo the read.
        EXPECT_EQ(+DisplayConfig.ToolbarLayout, 3);
        EXPECT_EQ(+DisplayConfig.LinesPerScreen, 40.0);
    };
    EXPECT_EQ(write_failures::ForEachFailure(data_, ops), 5);

    std::filesystem::remove(path_);
    DisplayConfig = kBuiltIn;
    // With no file present, the first create belongs to the new ZEPO.CNF. The failure is cleared
    // straight after the read so that later file work is not hit by it.
    TestingFailNthCreate(1);
    EXPECT_EQ(ReadDisplayConfig(), DisplayConfigOutcome::NotWritable);
    TestingClearFileFailures();
    EXPECT_FALSE(std::filesystem::exists(path_));
    const std::int16_t kinds[6] = {18, 21, 0, 47, -1, -1};
    EXPECT_EQ(std::memcmp(DisplayConfig.OnePageGraphKinds, kinds, sizeof kinds), 0);
    EXPECT_TRUE(write_failures::Names(data_).empty());
}

} // namespace
