// Small hand-made product records and file images for the product-file tests, and a temporary
// drive for each test.
#pragma once

#include "products/product_file.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

using Bytes = std::vector<std::uint8_t>;

// The default product-file key, written out here from its hex form "4B1D6EA237C59058" so that the
// tests check the scrambling against an independent copy.
inline constexpr std::uint8_t TestKey[8] = {0x4B, 0x1D, 0x6E, 0xA2, 0x37, 0xC5, 0x90, 0x58};

inline Bytes Xor(const Bytes& block) {
    Bytes out(block);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] ^= TestKey[i % 8];
    return out;
}

template <class T> Bytes BytesOf(const T& value) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
    return Bytes(p, p + sizeof value);
}

inline Bytes Short(std::int16_t v) {
    return BytesOf(v);
}

inline Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A raw material with a saturation-driven model on calcite (code 0) or a general model.
inline ComponentRecord MakeRaw(const char* name, std::int16_t target, std::int16_t kind) {
    ComponentRecord c;
    std::memset(&c, 0, sizeof c);
    c.kind = 1;
    c.targetCode = target;
    c.modelKind = kind;
    c.formulaWeight = 206.0f;
    c.targetLimit = MissingValue;
    c.multiplier = 1.0f;
    c.intercept[0] = -15.0f;
    c.targetLogCoefficient[0] = 0.6f;
    SetFieldText(c.name, name);
    SetFieldText(c.secondName, "active");
    SetFieldText(c.fileName, "RAW.INH");
    SetFieldText(c.text319, "NONE SELECTED");
    SetFieldText(c.text339, "NONE SELECTED");
    SetFieldText(c.text359, "NONE SELECTED");
    for (TermRange& r : c.ranges)
        r = {MissingValue, MissingValue};
    return c;
}

// A product with two raw materials in use (count 2), consistent as a saved product would be.
inline ProductRecord MakeRecord(const char* name = "TEST PRODUCT") {
    ProductRecord r;
    std::memset(&r, 0, sizeof r);
    r.kind = 1;
    r.componentCount = 2;
    r.reserved4 = -1;
    r.molarTotal = 3.4e-6f;
    r.productLimit = 150.0f;
    SetFieldText(r.name, name);
    SetFieldText(r.fileName, "TEST.PRD");
    SetFieldText(r.description, "SCALE INHIBITOR");
    for (int i = 0; i < RecordComponents; ++i) {
        r.components[i] = MakeRaw("EMPTY", 0, 0);
        r.factor[i] = 1.0f;
        r.molarShare[i] = 0.5f;
    }
    r.components[0] = MakeRaw("PHOSPHONATE", 0, 0);
    r.components[0].targetLimit = 150.0f;
    r.components[1] = MakeRaw("COPOLYMER", 2, 99);
    r.components[1].terms[0] = {10, -1};
    r.components[1].ranges[0] = {-1.0f, 3.0f};
    r.weightFraction[0] = 0.2f;
    r.weightFraction[1] = 0.1f;
    SetFieldText(r.password, "secret");
    r.protect = 1;
    return r;
}

// A limit table that no builder would make, so that a test can tell a table read from a file.
inline ProductLimits MakeLimits() {
    ProductLimits l;
    for (int i = 0; i < LimitSlotCount; ++i) {
        l.minimum[i] = MissingValue;
        l.maximum[i] = MissingValue;
        l.reserved240[i] = MissingValue;
        l.reserved360[i] = MissingValue;
        l.code[i] = 0;
        l.enabled[i] = 0;
    }
    l.code[29] = 111;
    l.enabled[29] = 1;
    l.maximum[29] = 2.5f;
    return l;
}

inline ComponentModel MakeModel(const char* name, float fraction) {
    return {fraction, 0.2f, 1.0f, MakeRaw(name, 3, 0)};
}

// Each test gets its own drive root (KELDOR_DRIVE) with an INHIB folder, removed with the fixture;
// KELDOR_DRIVE then names the drive root it named before.
class ProductFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(root_.empty()) << "no scratch drive root";
        std::filesystem::create_directories(root_ / "ZEPO" / "INHIB");
        std::filesystem::create_directories(root_ / "Halvane");
        drive_.Set(root_.string());
        EncryptProductFiles = 1;
    }

    std::string Native(const std::string& name) const { return (root_ / name).string(); }

    void WriteBytes(const std::string& name, const Bytes& bytes) const {
        FILE* f = std::fopen(Native(name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }

    Bytes ReadBytes(const std::string& name) const {
        Bytes out;
        FILE* f = std::fopen(Native(name).c_str(), "rb");
        if (!f)
            return out;
        int c;
        while ((c = std::fgetc(f)) != EOF)
            out.push_back(static_cast<std::uint8_t>(c));
        std::fclose(f);
        return out;
    }

private:
    ScratchFolder folder_{NamedAfterTest("keldor-products-")};
    SavedEnvironment drive_{"KELDOR_DRIVE"};

protected:
    const std::filesystem::path root_ = folder_.Path();
};
