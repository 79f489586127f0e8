// ZEPO.CNF: start-up reading with creation, completion and clamping; the whole-record write;
// water.cnf.
#include "state/display_config.h"

#include "engine/start_values.h"

#include "platform/kernel.h"
#include "state/data_directory.h"
#include "state/graph_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

DisplayConfigRecord DisplayConfig = {
    {0, 0, 0}, 0, 50.0, {}, {}, {}, {}, 0, 32, 1, 0, 1, 0, {49, 50, 0, 10, -1, -1}, 0};
const StartValues kStartValues(RecordGroup::Program, DisplayConfig);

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

// What every reading sets before the file's blocks are taken ...
void BeginReading() {
    if (DisplayConfig.ReservedFlag != 0 && DisplayConfig.ReservedFlag != 1)
        DisplayConfig.ReservedFlag = 0;
    std::memcpy(DisplayConfig.OnePageGraphKinds, kUnreadableGraphKinds,
                sizeof kUnreadableGraphKinds);
    SetToolbarStartValues();
}

// ... and after them.
void EndReading() {
    DisplayConfig.OnePageGraphKinds[4] = -1;
    DisplayConfig.OnePageGraphKinds[5] = -1;
    if (DisplayConfig.OnePageSource != 0 && DisplayConfig.OnePageSource != 1)
        DisplayConfig.OnePageSource = 0;
}

bool ZeroOrOne(std::int32_t value) {
    return value == 0 || value == 1;
}

template <std::size_t N> bool AllZeroOrOne(const std::int32_t (&flags)[N]) {
    return std::all_of(flags, flags + N, ZeroOrOne);
}

// Whether every entry holds a value its dialog can give it. The reserved block is used by nothing
// and takes any value; the lines per screen (when finite), the toolbar layout, the icon size and
// the one-page source have repairs of their own; the last two one-page graphs are always cleared.
bool EntriesInRange(const DisplayConfigRecord& c, double linesRead) {
    if (!std::isfinite(linesRead))
        return false;
    if (!ZeroOrOne(c.GraphPrintMode) || !ZeroOrOne(c.ForceColourPrinting) ||
        !ZeroOrOne(c.ShowToolbars) || !ZeroOrOne(c.ShowIconLabels) || !ZeroOrOne(c.ReservedFlag))
        return false;
    if (!AllZeroOrOne(c.OnceThroughWindowFlags) || !AllZeroOrOne(c.CoolingTowerWindowFlags) ||
        !AllZeroOrOne(c.ChemistryPrintFlags) || !AllZeroOrOne(c.IndicatorPrintFlags))
        return false;
    for (int i = 0; i < 4; ++i)
        if (!IsGraphKind(c.OnePageGraphKinds[i]))
            return false;
    return true;
}

// The values of a reading that found no usable file: those in memory before it, with what every
// reading sets.
void KeepBuiltInValues(const DisplayConfigRecord& before) {
    DisplayConfig = before;
    BeginReading();
    EndReading();
}

// Whether a file is there to read: a link to a folder counts as none, since the file written
// takes the link's place.
bool HoldsFile(const char* path) {
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES &&
           !(IsSymbolicLink(path) && (attributes & FILE_ATTRIBUTE_DIRECTORY));
}

// The whole file at path; false when it cannot be opened or read.
bool ReadWholeFile(const char* path, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    const HFILE file = _lopen(path, OF_READ);
    if (file == HFILE_ERROR)
        return false;
    const LONG length = _llseek(file, 0, FILE_END);
    _llseek(file, 0, FILE_BEGIN);
    bool read = length >= 0;
    if (read && length > 0) {
        bytes.resize(static_cast<std::size_t>(length));
        read = _lread(file, bytes.data(), static_cast<UINT>(length)) == static_cast<UINT>(length);
    }
    _lclose(file);
    return read;
}

// Writes the first count bytes of the record over the start of the file at path, keeping the
// bytes beyond them, by replacing the file whole: a failed write leaves the old file as it was.
bool WriteRecordOverStart(const char* path, unsigned count) {
    std::vector<std::uint8_t> bytes;
    if (HoldsFile(path) && !ReadWholeFile(path, bytes))
        return false;
    if (bytes.size() < count)
        bytes.resize(count);
    std::memcpy(bytes.data(), RecordBytes(), count);
    return ReplaceFileWhole(path, bytes.data(), bytes.size()) == TRUE;
}

} // namespace

void BuildDataPath(const char* fileName, char* path, std::size_t size) {
    std::snprintf(path, size, "%s%s", DataDirectory, fileName);
}

DisplayConfigOutcome ParseDisplayConfig(const std::uint8_t* bytes, std::size_t size,
                                        std::vector<std::uint8_t>& file) {
    const DisplayConfigRecord before = DisplayConfig;
    BeginReading();
    DisplayConfigOutcome outcome = DisplayConfigOutcome::Read;
    file.assign(bytes, bytes + size);
    if (size == 0) {
        // A new (or empty) file holds the creation values, which are then read as any file.
        SetCreationValues();
        file.assign(RecordBytes(), RecordBytes() + sizeof DisplayConfig);
        outcome = DisplayConfigOutcome::Created;
    }
    const std::vector<std::uint8_t> source = file;
    // Older versions wrote whole blocks; a file that ends inside one is damaged.
    const bool damaged =
        size > 0 && size < sizeof DisplayConfig && !IsBlockBoundary(static_cast<long>(size));
    // The blocks in order; one of which no byte remains takes its default and is appended at the
    // end of the file.
    std::size_t at = 0;
    double linesRead = DisplayConfig.LinesPerScreen;
    for (int i = 0; i < 15 && !damaged; ++i) {
        const Block& b = kBlocks[i];
        const std::size_t got =
            at < source.size() ? std::min<std::size_t>(b.width, source.size() - at) : 0;
        std::memcpy(RecordBytes() + b.offset, source.data() + at, got);
        at += got;
        if (got == 0) {
            SetMissingBlock(i + 1);
            if (b.appendedWhenMissing)
                file.insert(file.end(), RecordBytes() + b.offset,
                            RecordBytes() + b.offset + b.width);
        }
        if (i + 1 == 3)
            linesRead = DisplayConfig.LinesPerScreen;
        ClampAfterBlock(i + 1);
    }
    EndReading();
    if (damaged || !EntriesInRange(DisplayConfig, linesRead)) {
        // Nothing of a damaged file is taken: the values of a new file are used and written over
        // it, keeping only the bytes beyond the record.
        DisplayConfig = before;
        static const std::uint8_t kNoBytes[1] = {};
        std::vector<std::uint8_t> fresh;
        ParseDisplayConfig(kNoBytes, 0, fresh);
        if (size > sizeof DisplayConfig)
            fresh.insert(fresh.end(), bytes + sizeof DisplayConfig, bytes + size);
        file = fresh;
        return DisplayConfigOutcome::Damaged;
    }
    return outcome;
}

DisplayConfigOutcome ReadDisplayConfig() {
    char path[256 + 16];
    BuildDataPath(kDisplayConfigFileName, path, sizeof path);
    // A link is only read through: the file written takes the link's place, so what it names
    // need not be writable.
    const bool link = IsSymbolicLink(path);
    const bool exists = HoldsFile(path);
    std::vector<std::uint8_t> old;
    const DisplayConfigRecord before = DisplayConfig;
    if (exists) {
        HFILE file = _lopen(path, link ? OF_READ : OF_READWRITE);
        if (file != HFILE_ERROR)
            _lclose(file);
        if (file == HFILE_ERROR || !ReadWholeFile(path, old)) {
            // Neither readable nor writable: the built-in values stay.
            KeepBuiltInValues(before);
            return DisplayConfigOutcome::NotWritable;
        }
    }
    std::vector<std::uint8_t> file;
    DisplayConfigOutcome outcome = ParseDisplayConfig(old.data(), old.size(), file);
    if (file != old && !ReplaceFileWhole(path, file.data(), file.size())) {
        if (!exists) {
            // No file could be made: the built-in values stay, as for a file not writable.
            KeepBuiltInValues(before);
            return DisplayConfigOutcome::NotWritable;
        }
        outcome = outcome == DisplayConfigOutcome::Damaged ? DisplayConfigOutcome::DamagedUnsaved
                                                           : DisplayConfigOutcome::WriteFailed;
    }
    return outcome;
}

bool WriteDisplayConfig() {
    char path[256 + 16];
    BuildDataPath(kDisplayConfigFileName, path, sizeof path);
    return WriteRecordOverStart(path, sizeof DisplayConfig);
}

bool WriteSelectionFile(unsigned bytes) {
    if (bytes > sizeof DisplayConfig)
        bytes = sizeof DisplayConfig;
    char path[256 + 16];
    BuildDataPath(kSelectionFileName, path, sizeof path);
    return WriteRecordOverStart(path, bytes);
}
