// A scratch drive root and data directory for the tests of files under the drive root. The folder
// lasts the whole test, also when a test calls SetUp again to start its records over, and goes
// with the fixture; KELDOR_DRIVE then names the drive root it named before.
#pragma once

#include "state/data_directory.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

class ScratchDrive : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(root_.empty()) << "no scratch drive root";
        drive_.Set(root_);
        std::filesystem::create_directories(data_);
        std::snprintf(DataDirectory, sizeof DataDirectory, "%s", data_.c_str());
    }

    std::string DataFile(const char* name) const { return data_ + "/" + name; }

    static void WriteBytes(const std::string& path, const std::vector<char>& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    static std::vector<char> ReadBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // size bytes of a fixed pseudo-random sequence: the same bytes in every run.
    static std::vector<char> RandomBytes(std::size_t size, unsigned seed) {
        std::mt19937 generator(seed);
        std::vector<char> bytes(size);
        for (char& b : bytes)
            b = static_cast<char>(generator() & 0xFF);
        return bytes;
    }

private:
    ScratchFolder folder_{"keldor-drive-"};
    SavedEnvironment drive_{"KELDOR_DRIVE"};

protected:
    const std::string root_ = folder_.String();
    const std::string data_ = root_ + "/ZEPO";
};
