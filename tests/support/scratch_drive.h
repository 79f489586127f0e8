// A scratch drive root and data directory for the tests of files under the drive root.
#pragma once

#include "state/data_directory.h"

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
        char pattern[] = "/tmp/keldor-shell-XXXXXX";
        root_ = ::mkdtemp(pattern);
        ::setenv("KELDOR_DRIVE", root_.c_str(), 1);
        data_ = root_ + "/ZEPO";
        std::filesystem::create_directories(data_);
        std::snprintf(DataDirectory, sizeof DataDirectory, "%s", data_.c_str());
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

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

    std::string root_;
    std::string data_;
};
