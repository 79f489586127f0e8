// The data directory from the settings file, checked before use.
#include "state/data_directory.h"

#include "platform/kernel.h"

#include <cstring>

char DataDirectory[256] = "";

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

DataDirectorySource LoadDataDirectory() {
    // Read into a larger buffer so that an over-long value is seen whole, never cut into the
    // name of some other directory.
    char stored[1024] = "";
    GetPrivateProfileStringA(kSettingsSection, kSettingsKey, "FAIL", stored, sizeof stored,
                             kSettingsFile);
    if (std::strncmp(stored, "FAIL", 4) == 0) {
        StoreCurrentDirectory();
        return DataDirectorySource::FirstStart;
    }
    if (!IsUsableDirectory(stored)) {
        StoreCurrentDirectory();
        return DataDirectorySource::Rejected;
    }
    std::strcpy(DataDirectory, stored);
    for (std::size_t n = std::strlen(DataDirectory);
         n > 1 && (DataDirectory[n - 1] == '/' || DataDirectory[n - 1] == '\\'); --n)
        DataDirectory[n - 1] = '\0';
    return DataDirectorySource::Stored;
}
