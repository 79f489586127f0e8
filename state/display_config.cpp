// ZEPO.CNF: start-up reading with creation, completion and clamping; the whole-record write;
// water.cnf.
#include "state/display_config.h"

#include "platform/kernel.h"
#include "state/data_directory.h"

#include <cstdio>
#include <cstring>

DisplayConfigRecord DisplayConfig = {
    {0, 0, 0}, 0, 50.0, {}, {}, {}, {}, 0, 32, 1, 0, 1, 0, {49, 50, 0, 10, -1, -1}, 0};

namespace {

struct Block {
    unsigned offset;
    unsigned width;
    bool appendedWhenMissing;
};

// The 15 blocks in file order; block n of the record is kBlocks[n - 1].
constexpr Block kBlocks[] = {
    {0, 12, false},   // 1 Reserved
    {12, 4, true},    // 2 GraphPrintMode
    {16, 8, true},    // 3 LinesPerScreen
    {24, 120, true},  // 4 OnceThroughWindowFlags
    {144, 120, true}, // 5 CoolingTowerWindowFlags
    {264, 144, true}, // 6 ChemistryPrintFlags
    {408, 256, true}, // 7 IndicatorPrintFlags
    {664, 2, true},   // 8 ForceColourPrinting
    {666, 4, true},   // 9 ToolbarIconSize
    {670, 4, true},   // 10 ShowToolbars
    {674, 4, true},   // 11 ShowIconLabels
    {678, 4, true},   // 12 ToolbarLayout
    {682, 4, true},   // 13 ReservedFlag
    {686, 12, true},  // 14 OnePageGraphKinds
    {698, 4, false},  // 15 OnePageSource
};
static_assert(sizeof(kBlocks) / sizeof(kBlocks[0]) == 15);
static_assert(kBlocks[14].offset + kBlocks[14].width == sizeof(DisplayConfigRecord));

constexpr std::int16_t kCreationGraphKinds[6] = {49, 50, 0, 10, -1, -1};
constexpr std::int16_t kUnreadableGraphKinds[6] = {18, 21, 0, 47, -1, -1};

char* RecordBytes() {
    return reinterpret_cast<char*>(&DisplayConfig);
}

bool IsBlockBoundary(long length) {
    if (length == 0)
        return true;
    for (const Block& b : kBlocks)
        if (length == static_cast<long>(b.offset + b.width))
            return true;
    return false;
}

// The toolbar settings that hold until the file's own values are read.
void SetToolbarStartValues() {
    DisplayConfig.GraphPrintMode = 0;
    if (DisplayConfig.ToolbarIconSize == 0)
        DisplayConfig.ToolbarIconSize = 32;
    DisplayConfig.ShowIconLabels = 0;
    DisplayConfig.ShowToolbars = 1;
    DisplayConfig.ToolbarLayout = 1;
}

void SetCreationValues() {
    std::memcpy(DisplayConfig.OnePageGraphKinds, kCreationGraphKinds, sizeof kCreationGraphKinds);
    DisplayConfig.OnePageSource = 0;
    std::memset(DisplayConfig.Reserved, 0, sizeof DisplayConfig.Reserved);
    SetToolbarStartValues();
}

// The value a block takes when the file ends before it (block numbers from 1).
void SetMissingBlock(int block) {
    switch (block) {
    case 2:
        DisplayConfig.GraphPrintMode = 1;
        break;
    case 3:
        DisplayConfig.LinesPerScreen = 55.0;
        break;
    case 9:
        DisplayConfig.ToolbarIconSize = 32;
        DisplayConfig.ShowIconLabels = 0;
        DisplayConfig.ShowToolbars = 1;
        break;
    case 10:
        DisplayConfig.ShowToolbars = 1;
        break;
    case 11:
        DisplayConfig.ShowIconLabels = 0;
        break;
    case 12:
        DisplayConfig.ToolbarLayout = 1;
        break;
    case 13:
        DisplayConfig.ReservedFlag = 0;
        break;
    case 14:
        std::memcpy(DisplayConfig.OnePageGraphKinds, kCreationGraphKinds,
                    sizeof kCreationGraphKinds);
        break;
    case 15:
        DisplayConfig.OnePageSource = 0;
        break;
    default: // 1 and 4 to 8 keep the values in memory
        break;
    }
}

void ClampAfterBlock(int block) {
    if (block == 3) {
        // A NaN counts as too large, so the font height derived from it stays finite.
        if (!(DisplayConfig.LinesPerScreen <= 55.0))
            DisplayConfig.LinesPerScreen = 55.0;
        else if (DisplayConfig.LinesPerScreen < 25.0)
            DisplayConfig.LinesPerScreen = 25.0;
    } else if (block == 12) {
        if (DisplayConfig.ToolbarLayout <= 0 || DisplayConfig.ToolbarLayout > 3)
            DisplayConfig.ToolbarLayout = 1;
    }
}

bool WriteAt(HFILE file, long offset, int origin, const char* bytes, unsigned count) {
    if (_llseek(file, offset, origin) == HFILE_ERROR)
        return false;
    return _lwrite(file, bytes, count) == count;
}

// Reads the 15 blocks; a block of which no byte arrives takes its default and, unless the file
// is being repaired as a whole, is appended at the end of the file.
bool ReadBlocks(HFILE file, bool appendMissing) {
    bool written = true;
    for (int i = 0; i < 15; ++i) {
        const Block& b = kBlocks[i];
        UINT got = _lread(file, RecordBytes() + b.offset, b.width);
        if (got == 0 || got == static_cast<UINT>(HFILE_ERROR)) {
            SetMissingBlock(i + 1);
            if (b.appendedWhenMissing && appendMissing) {
                // A missing icon size is appended alone, as four bytes.
                written = WriteAt(file, 0, FILE_END, RecordBytes() + b.offset, b.width) && written;
            }
        }
        ClampAfterBlock(i + 1);
    }
    return written;
}

HFILE OpenOrCreate(const char* path) {
    HFILE file = _lopen(path, OF_READWRITE);
    if (file == HFILE_ERROR)
        file = _lcreat(path, 2);
    return file;
}

} // namespace

void BuildDataPath(const char* fileName, char* path, std::size_t size) {
    std::snprintf(path, size, "%s%s", DataDirectory, fileName);
}

DisplayConfigOutcome ReadDisplayConfig() {
    if (DisplayConfig.ReservedFlag != 0 && DisplayConfig.ReservedFlag != 1)
        DisplayConfig.ReservedFlag = 0;
    std::memcpy(DisplayConfig.OnePageGraphKinds, kUnreadableGraphKinds,
                sizeof kUnreadableGraphKinds);

    char path[256 + 16];
    BuildDataPath(kDisplayConfigFileName, path, sizeof path);
    HFILE file = _lopen(path, OF_READWRITE);
    SetToolbarStartValues();

    DisplayConfigOutcome outcome = DisplayConfigOutcome::Read;
    long length = 0;
    if (file == HFILE_ERROR) {
        file = _lcreat(path, 2);
    } else {
        length = _llseek(file, 0, FILE_END);
        _llseek(file, 0, FILE_BEGIN);
    }

    if (file == HFILE_ERROR) {
        outcome = DisplayConfigOutcome::NotWritable;
    } else {
        bool written = true;
        if (length <= 0) {
            SetCreationValues();
            written = WriteAt(file, 0, FILE_BEGIN, RecordBytes(), sizeof DisplayConfig);
            _llseek(file, 0, FILE_BEGIN);
            outcome = DisplayConfigOutcome::Created;
        }
        // A file that ends inside a block would get its later blocks appended away from their
        // offsets; such a file is rewritten whole instead.
        const bool damaged = length > 0 && length < static_cast<long>(sizeof DisplayConfig) &&
                             !IsBlockBoundary(length);
        written = ReadBlocks(file, !damaged) && written;
        if (damaged) {
            written = WriteAt(file, 0, FILE_BEGIN, RecordBytes(), sizeof DisplayConfig) && written;
            outcome = DisplayConfigOutcome::Repaired;
        }
        _lclose(file);
        if (!written)
            outcome = DisplayConfigOutcome::WriteFailed;
    }

    DisplayConfig.OnePageGraphKinds[4] = -1;
    DisplayConfig.OnePageGraphKinds[5] = -1;
    if (DisplayConfig.OnePageSource != 0 && DisplayConfig.OnePageSource != 1)
        DisplayConfig.OnePageSource = 0;
    return outcome;
}

bool WriteDisplayConfig() {
    char path[256 + 16];
    BuildDataPath(kDisplayConfigFileName, path, sizeof path);
    HFILE file = OpenOrCreate(path);
    if (file == HFILE_ERROR)
        return false;
    const bool written = _lwrite(file, RecordBytes(), sizeof DisplayConfig) == sizeof DisplayConfig;
    _lclose(file);
    return written;
}

bool WriteSelectionFile(unsigned bytes) {
    if (bytes > sizeof DisplayConfig)
        bytes = sizeof DisplayConfig;
    char path[256 + 16];
    BuildDataPath(kSelectionFileName, path, sizeof path);
    HFILE file = OpenOrCreate(path);
    if (file == HFILE_ERROR)
        return false;
    const bool written = _lwrite(file, RecordBytes(), bytes) == bytes;
    _lclose(file);
    return written;
}
