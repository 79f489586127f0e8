// What the harnesses share: a failed property aborts with its text, so that libFuzzer keeps the
// input as a finding; a scratch drive for the readers that go through the program's own files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition);  \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

// True when the field holds a NUL within its size.
template <std::size_t N> bool Terminated(const char (&field)[N]) {
    return std::memchr(field, 0, N) != nullptr;
}

// The bytes of a record, to compare "nothing changed".
template <typename T> std::vector<std::uint8_t> BytesOf(const T& record) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&record);
    return std::vector<std::uint8_t>(p, p + sizeof record);
}

// The scratch drive's root, removed with everything in it when the harness exits.
inline std::string& ScratchDriveRoot() {
    static std::string root;
    return root;
}

inline void RemoveScratchDrive() {
    std::error_code ignored;
    if (!ScratchDriveRoot().empty())
        std::filesystem::remove_all(ScratchDriveRoot(), ignored);
}

// Makes a fresh drive root (KELDOR_DRIVE) with a data directory "ZEPO" for the harnesses whose
// reader takes its file from there; returns the data directory's path. The drive goes when the
// harness exits.
inline std::string MakeScratchDrive() {
    char pattern[] = "/tmp/keldor-fuzz-XXXXXX";
    const char* root = ::mkdtemp(pattern);
    FUZZ_CHECK(root != nullptr);
    if (ScratchDriveRoot().empty())
        std::atexit(RemoveScratchDrive);
    else
        RemoveScratchDrive(); // a harness that makes a second drive keeps only that one
    ScratchDriveRoot() = root;
    ::setenv("KELDOR_DRIVE", root, 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::string data = std::string(root) + "/ZEPO";
    std::string command = "mkdir -p '" + data + "' '" + root + "/Halvane'";
    FUZZ_CHECK(std::system(command.c_str()) == 0);
    return data;
}

// Writes bytes as the file at path (a native path), replacing it.
inline void WriteScratchFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    FUZZ_CHECK(f != nullptr);
    if (size)
        FUZZ_CHECK(std::fwrite(data, 1, size, f) == size);
    FUZZ_CHECK(std::fclose(f) == 0);
}
