// What a test makes for itself outside its own records and takes away again however it ends: a
// folder under the temporary directory, and an environment variable set for the test's length.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

// A new empty folder <temporary directory>/<prefix>XXXXXX, removed with everything in it when the
// object goes (or is assigned another folder). The temporary directory is $TMPDIR, else /tmp, so
// that a run given a folder of its own finds there whatever a test left behind.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix) {
        std::error_code ec;
        std::string pattern =
            (std::filesystem::temp_directory_path(ec) / (prefix + "XXXXXX")).string();
        if (ec || ::mkdtemp(pattern.data()) == nullptr) {
            std::fprintf(stderr, "No scratch folder %s could be made\n", pattern.c_str());
            return;
        }
        path_ = pattern;
    }
    ~ScratchFolder() { Remove(); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ScratchFolder(ScratchFolder&& other) noexcept : path_(std::exchange(other.path_, {})) {}
    ScratchFolder& operator=(ScratchFolder&& other) noexcept {
        if (this != &other) {
            Remove();
            path_ = std::exchange(other.path_, {});
        }
        return *this;
    }

    // The folder; empty when none could be made.
    const std::filesystem::path& Path() const { return path_; }
    std::string String() const { return path_.string(); }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    void Remove() {
        if (path_.empty())
            return;
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
        if (ec)
            std::fprintf(stderr, "The scratch folder %s was not removed: %s\n",
                         path_.string().c_str(), ec.message().c_str());
        path_.clear();
    }

    std::filesystem::path path_;
};

// "<prefix><name of the running test>-": a scratch folder named after the test that made it, which
// a folder left behind then names.
inline std::string NamedAfterTest(const std::string& prefix) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? test->name() : "outside-a-test";
    std::replace(name.begin(), name.end(), '/', '-');
    return prefix + name + "-";
}

// An environment variable that a test sets (KELDOR_DRIVE, HOME ...): the value it had before the
// first Set comes back when the object goes, so that nothing after the test acts on a folder the
// test has removed (the drive root, for one, is made again wherever KELDOR_DRIVE points).
class SavedEnvironment {
public:
    explicit SavedEnvironment(const char* name) : name_(name) {
        if (const char* value = std::getenv(name))
            saved_ = value;
    }
    ~SavedEnvironment() {
        if (saved_)
            ::setenv(name_, saved_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    SavedEnvironment(const SavedEnvironment&) = delete;
    SavedEnvironment& operator=(const SavedEnvironment&) = delete;

    void Set(const std::string& value) const { ::setenv(name_, value.c_str(), 1); }

private:
    const char* name_;
    std::optional<std::string> saved_;
};
