// Scrambling of product files: byte i of a block is combined by exclusive or with byte (i mod 8)
// of the product-file key, counting from the block's first byte; the same operation scrambles and
// unscrambles. This only keeps product files compatible with the ones users already have; it
// protects nothing. The key is a setting: the value "ProductFileKey" (16 hex digits) of section
// "Keldor DEMO" in the settings file, with the long-standing value as default.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

using ProductFileKey = std::array<std::uint8_t, 8>;

inline constexpr const char* SettingsFileName = "\\Halvane\\halvnk.ini";
inline constexpr const char* ProductKeySection = "Keldor DEMO";
inline constexpr const char* ProductKeyName = "ProductFileKey";
inline constexpr const char* DefaultProductKeyText = "4B1D6EA237C59058";

// The key from the settings file; the default when the value is missing or not 16 hex digits.
ProductFileKey ReadProductFileKey();
// The same from the settings file's text (byte-level: no file is read).
ProductFileKey ProductFileKeyFromSettings(const std::string& settingsText);
// The default key, whatever the settings file says (the sample files are made with it).
ProductFileKey DefaultProductFileKey();

// target[i] = source[i] ^ key[i mod 8] for i < length; target and source may be the same block.
void ScrambleBytes(void* target, const void* source, std::size_t length, const ProductFileKey& key);

// The block routines, each with the key from the settings file.
void ScrambleProduct(void* target, const void* source);        // 3965 bytes
void ScrambleLimits(void* target, const void* source);         // 600 bytes
void ScrambleComponentModel(void* target, const void* source); // 535 bytes
void ScrambleBlock4169(void* target, const void* source);      // 4169 bytes
// Scrambles min(length, 3296) bytes; below 3296 the 3965-byte target is first zero-filled.
void ScrambleLegacyProduct(void* target, const void* source, long length);
