// The units file UNIT.CNF: the 100-byte image of UnitSettings in the data directory. Reading
// (at start-up) accepts the 100- and 98-byte layouts and older ones; writing replaces the file
// whole. The functions return a status; the caller shows the message text that goes with it.
#pragma once

#include <cstddef>
#include <cstdint>

// The file name behind the data directory.
inline constexpr const char* kUnitsFileName = "\\UNIT.CNF";

// Messages for the caller. Missing file: caption "WARNING", information icon, no owner.
inline constexpr const char* kUnitsFileMissingText =
    "No Input Units configuration file was found. Please setup input units. Default units are in "
    "effect!";
// A file of an unexpected length: caption "WARNING", information icon, no owner.
inline constexpr const char* kUnitsFileCheckText =
    "Please check the Input Units configuration file and setup if required.";
// The file could not be written: information icon, no owner.
inline constexpr const char* kUnitsFileWriteErrorText =
    "Error: Cannot open units file to update - call tech support";
inline constexpr const char* kUnitsFileWarningCaption = "WARNING";

enum class UnitsFileRead {
    Loaded,      // a 100- or 98-byte file; no message
    Missing,     // no file: the program-start values stay; show kUnitsFileMissingText
    OlderLayout, // another length, read as the older layout; show kUnitsFileCheckText
};

// Fills UnitSettings from the file at path (a program path). Every value that later selects a
// table entry is range-checked and takes its default when out of range. The acid and alkali
// choices read from the file are kept.
UnitsFileRead ReadUnitSettingsFile(const char* path);
// The same for DataDirectory + "\UNIT.CNF".
UnitsFileRead LoadUnitSettings();
// The reading itself: bytes are the file's first bytes (at most kUnitsFileReadBytes are looked
// at), length the length of the whole file, which tells the layout.
inline constexpr std::size_t kUnitsFileReadBytes = 100;
UnitsFileRead ParseUnitSettings(const std::uint8_t* bytes, std::size_t size, long length);

// WriteUnitSettings results.
inline constexpr int kUnitsFileWritten = 0;
inline constexpr int kUnitsFileCannotOpen = 1; // neither opened nor created
inline constexpr int kUnitsFileShortWrite = 2; // the 100 bytes did not all reach the file

// Writes the 100 bytes of UnitSettings to path, replacing the file whole (created hidden).
int WriteUnitSettingsFile(const char* path);
// The same for DataDirectory + "\UNIT.CNF".
int WriteUnitSettings();
