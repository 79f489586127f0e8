// The data directory: where the configuration files and the product directory INHIB live. It is
// remembered in the settings file "\Halvane\halvnk.ini" (section "Keldor DEMO", key "gxparms");
// the first start stores the current directory there.
#pragma once

#include <cstddef>
#include <string>

// Without a trailing separator. At most kMaxDataDirectory characters.
// Written by: state shell
extern char DataDirectory[256];

inline constexpr const char* kSettingsFile = "\\Halvane\\halvnk.ini";
inline constexpr const char* kSettingsSection = "Keldor DEMO";
inline constexpr const char* kSettingsKey = "gxparms";
// Leaves room behind the directory for the longest relative file path the program appends.
inline constexpr std::size_t kMaxDataDirectory = 200;

enum class DataDirectorySource {
    Stored,     // the settings file named a usable directory
    FirstStart, // nothing stored ("FAIL"): the current directory, now stored
    Rejected,   // the stored value was not a usable directory: the current directory, stored
};

// The records each function below writes: a call counts as a write by the calling folder.
// Move LoadDataDirectory writes DataDirectory
// Move DataDirectoryFromSettings writes DataDirectory

// Sets DataDirectory from the settings file. A stored value is used only when it names an
// existing directory and is at most kMaxDataDirectory characters long; otherwise the current
// directory is used and written to the settings file, as on a first start.
DataDirectorySource LoadDataDirectory();
// The reading of the settings file's text (byte-level: no file is read or written): sets
// DataDirectory and returns Stored when the stored value is usable; otherwise returns FirstStart
// or Rejected and leaves DataDirectory as it was (the caller stores the current directory).
DataDirectorySource DataDirectoryFromSettings(const std::string& settingsText);
