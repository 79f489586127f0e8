// The data directory from the settings file, checked before use.
#include "state/data_directory.h"

#include "engine/start_values.h"

#include "platform/kernel.h"

#include <cstring>
#include <string>

char DataDirectory[256] = "";
const StartValues kStartValues(RecordGroup::Program, DataDirectory);

namespace {

bool IsUsableDirectory(const char* path) {
    const std::size_t length = std::strlen(path);
    if (length == 0 || length > kMaxDataDirectory)
        return false;
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void StoreCurrentDirectory() {
    char current[256] = "";
    const DWORD length = GetCurrentDirectoryA(sizeof current, current);
    if (length == 0 || length >= sizeof current)
        current[0] = '\0';
    std::strcpy(DataDirectory, current);
    // The settings file's folder is ours to create; without it the value cannot be kept.
    CreateDirectoryA("\\Halvane", nullptr);
    WritePrivateProfileStringA(kSettingsSection, kSettingsKey, DataDirectory, kSettingsFile);
}

} // namespace

DataDirectorySource DataDirectoryFromSettings(const std::string& settingsText) {
    const std::string stored =
        ProfileStringFromText(settingsText, kSettingsSection, kSettingsKey, "FAIL");
    if (stored.compare(0, 4, "FAIL") == 0)
        return DataDirectorySource::FirstStart;
    // The value is checked whole, so that an over-long one is never cut into the name of some
    // other directory.
    if (stored.find('\0') != std::string::npos || !IsUsableDirectory(stored.c_str()))
        return DataDirectorySource::Rejected;
    std::strcpy(DataDirectory, stored.c_str());
    for (std::size_t n = std::strlen(DataDirectory);
         n > 1 && (DataDirectory[n - 1] == '/' || DataDirectory[n - 1] == '\\'); --n)
        DataDirectory[n - 1] = '\0';
    return DataDirectorySource::Stored;
}

DataDirectorySource LoadDataDirectory() {
    const DataDirectorySource source = DataDirectoryFromSettings(ProfileFileText(kSettingsFile));
    if (source != DataDirectorySource::Stored)
        StoreCurrentDirectory();
    return source;
}
