// The units file UNIT.CNF: the 100-byte image of UnitSettings in the data directory. Reading
// (at start-up) accepts the 100- and 98-byte layouts and older ones; writing replaces the file
// whole. The functions return a status; the caller shows the message text that goes with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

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
    Damaged,     // a value outside the choices of its field: nothing of the file is taken, every
                 // choice is 0 and the other members keep their values; show kUnitsFileCheckText
};

struct UnitSettingsRecord;
// Whether every value of the settings is one that a dialog of the program can set: each used
// field's choice within its list (the alkalinity fields 0 or an AlkalinityForm), the second date
// order 0..2, the acid choice -1..3, the alkali choice -1..5, the 3D graph style 0..2, the
// balancing ions and flags, the AlkalinityForm 1..7 and the conservation mode 0..3. The fields
// that carry no choice (28 to 39) are not looked at.
bool UnitSettingsInRange(const UnitSettingsRecord& settings);
// The first value UnitSettingsInRange refuses: the member that holds it and the value worded for
// a message ("unit choice 18 is 3, outside 0 to 2."); an empty text when every value is in range.
struct UnitSettingsRefusal {
    enum Member {
        Choices,
        AcidChoice,
        AlkaliChoice,
        Graph3DStyle,
        Balancing,
        AlkalinityForm,
        ConservationMode
    };
    Member member = Choices;
    std::string text;
};
UnitSettingsRefusal RefusedUnitSetting(const UnitSettingsRecord& settings);

// Fills UnitSettings from the file at path (a program path). A file holding any value outside
// its range is damaged and taken as a whole or not at all (UnitsFileRead::Damaged); the file
// itself is left as it is. The acid and alkali choices read from the file are kept. For every
// outcome with a message but that of a file simply not there, *reason (when given) says in one
// sentence what was wrong with the file and what the program took instead; else it is empty.
UnitsFileRead ReadUnitSettingsFile(const char* path, std::string* reason = nullptr);
// The same for DataDirectory + "\UNIT.CNF".
UnitsFileRead LoadUnitSettings(std::string* reason = nullptr);
// The path LoadUnitSettings reads, as the system names it (for messages).
std::string UnitsFileShownPath();
// The reading itself: bytes are the file's first bytes (at most kUnitsFileReadBytes are looked
// at), length the length of the whole file, which tells the layout.
inline constexpr std::size_t kUnitsFileReadBytes = 100;
UnitsFileRead ParseUnitSettings(const std::uint8_t* bytes, std::size_t size, long length,
                                std::string* reason = nullptr);

// WriteUnitSettings results.
inline constexpr int kUnitsFileWritten = 0;
inline constexpr int kUnitsFileCannotOpen = 1; // neither opened nor created
inline constexpr int kUnitsFileShortWrite = 2; // the 100 bytes did not all reach the file

// Writes the 100 bytes of UnitSettings to path, replacing the file whole (created hidden).
int WriteUnitSettingsFile(const char* path);
// The same for DataDirectory + "\UNIT.CNF".
int WriteUnitSettings();
