// The display and print configuration (ZEPO.CNF in the data directory) and the print-selection
// file water.cnf that repeats its first twelve blocks.
//
// ZEPO.CNF is one 702-byte record of 15 blocks. Start-up reads it once (creating it, completing
// an older short file, clamping the values that have repairs of their own, replacing a damaged
// file by the values of a new one); every dialog that changes a field rewrites
// the whole record from offset 0 without truncating the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#pragma pack(push, 1)
struct DisplayConfigRecord {
    std::int32_t Reserved[3];                 // block 1: read and written back, used by nothing
    std::int32_t GraphPrintMode;              // block 2: 0 print graphs directly, 1 indirectly
    double LinesPerScreen;                    // block 3: text lines of a page per screen, 25..55
    std::int32_t OnceThroughWindowFlags[30];  // block 4: 0 = the window opens
    std::int32_t CoolingTowerWindowFlags[30]; // block 5: 0 = the window opens
    std::int32_t ChemistryPrintFlags[36];     // block 6: 0 = the row prints
    std::int32_t IndicatorPrintFlags[64];     // block 7: 0 = the row prints
    std::int16_t ForceColourPrinting;         // block 8: non-zero = colour printer
    std::int32_t ToolbarIconSize;             // block 9: 64, 48, 32 or 24 pixels
    std::int32_t ShowToolbars;                // block 10
    std::int32_t ShowIconLabels;              // block 11
    std::int32_t ToolbarLayout;               // block 12: 1 one toolbar, 2 or 3 main + what-if
    std::int32_t ReservedFlag;                // block 13: 0 or 1, used by nothing
    std::int16_t OnePageGraphKinds[6];        // block 14: GraphKind per one-page graph, -1 none
    std::int32_t OnePageSource;               // block 15: 0 source input, 1 evaluation values
};
#pragma pack(pop)

static_assert(sizeof(DisplayConfigRecord) == 702, "ZEPO.CNF is 702 bytes");
static_assert(offsetof(DisplayConfigRecord, LinesPerScreen) == 16);
static_assert(offsetof(DisplayConfigRecord, ForceColourPrinting) == 664);
static_assert(offsetof(DisplayConfigRecord, ToolbarIconSize) == 666);
static_assert(offsetof(DisplayConfigRecord, ToolbarLayout) == 678);
static_assert(offsetof(DisplayConfigRecord, OnePageGraphKinds) == 686);
static_assert(offsetof(DisplayConfigRecord, OnePageSource) == 698);

// The configuration in memory; its built-in values are those of a first start.
// Written by: state scenarios printing pages shell
extern DisplayConfigRecord DisplayConfig;

// The file's name inside the data directory; every reader and writer uses this one spelling.
inline constexpr const char* kDisplayConfigFileName = "\\ZEPO.CNF";
// The print-selection file, written only.
inline constexpr const char* kSelectionFileName = "\\water.cnf";

// Byte sizes of the print-selection file: the chemistry-items dialog writes blocks 1 to 7, the
// window and indicator dialogs blocks 1 to 12.
inline constexpr unsigned kSelectionBytesChemistry = 664;
inline constexpr unsigned kSelectionBytesFull = 682;

enum class DisplayConfigOutcome {
    Read,           // the file was read (and completed where it was short)
    Created,        // a new file was written with the creation values
    Damaged,        // the file ended inside a block or held a value no dialog sets: the values
                    // of a new file are used and were written over it
    DamagedUnsaved, // the same, but the file could not be replaced: it stays as it was
    NotWritable,    // the file could be neither opened nor created: built-in values stay
    WriteFailed,    // creating or completing the file failed part-way
};

// The records each function below writes: a call counts as a write by the calling folder.
// Move ReadDisplayConfig writes DisplayConfig
// Move ParseDisplayConfig writes DisplayConfig

// The start-up reading procedure for DataDirectory + "\ZEPO.CNF". The caller has already made
// sure the file exists and is writable (EnsureFileWritable); this sets every field and may write
// the file.
DisplayConfigOutcome ReadDisplayConfig();
// The reading of the file's bytes (none for a missing or empty file): sets every field as
// ReadDisplayConfig does and gives in file the bytes the file must hold afterwards (the same bytes
// when it needs no writing). Opens no file.
DisplayConfigOutcome ParseDisplayConfig(const std::uint8_t* bytes, std::size_t size,
                                        std::vector<std::uint8_t>& file);

// Writes the whole record from offset 0 (702 bytes), creating the file when it does not exist.
// Bytes beyond offset 702 stay. The file is replaced whole, so a failed write (false) leaves it as
// it was.
bool WriteDisplayConfig();

// Writes the first `bytes` bytes of the record (kSelectionBytesChemistry or kSelectionBytesFull)
// to DataDirectory + "\water.cnf" from offset 0, keeping the bytes beyond them; replaced whole as
// ZEPO.CNF is. Returns false when the write failed.
bool WriteSelectionFile(unsigned bytes);

// The full path of a file of the data directory ("\ZEPO.CNF" style name).
void BuildDataPath(const char* fileName, char* path, std::size_t size);
