// Scrambling of product files with the key from the settings file.
#include "products/product_scramble.h"

#include "platform/kernel.h"

#include <cstring>

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool ParseKey(const char* text, ProductFileKey& key) {
    // Exactly 16 characters are required, which also keeps both digit reads below inside the text.
    if (std::strlen(text) != 2 * key.size())
        return false;
    for (std::size_t i = 0; i < key.size(); ++i) {
        int hi = HexDigit(text[2 * i]);
        int lo = HexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        // Two digits make a byte, high one first: "1F" gives 1 * 16 + 15 = 31. A bad digit further
        // on leaves the key partly filled, so a caller must not use it after false.
        key[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return true;
}

} // namespace

ProductFileKey DefaultProductFileKey() {
    ProductFileKey key{};
    ParseKey(DefaultProductKeyText, key);
    return key;
}

ProductFileKey ProductFileKeyFromSettings(const std::string& settingsText) {
    const std::string text = ProfileStringFromText(settingsText, ProductKeySection, ProductKeyName,
                                                   DefaultProductKeyText);
    ProductFileKey key{};
    // A missing value already came back as the default text; this catches one that is present but
    // malformed and replaces the whole key.
    if (!ParseKey(text.c_str(), key))
        key = DefaultProductFileKey();
    return key;
}

ProductFileKey ReadProductFileKey() {
    // The settings are read on every call and not kept, so each block routine below uses the key
    // as it stands at that moment.
    return ProductFileKeyFromSettings(ProfileFileText(SettingsFileName));
}

void ScrambleBytes(void* target, const void* source, std::size_t length,
                   const ProductFileKey& key) {
    auto* out = static_cast<std::uint8_t*>(target);
    const auto* in = static_cast<const std::uint8_t*>(source);
    // The key position restarts at 0 with every call. A block handled in pieces must be split at
    // multiples of 8: a piece starting at offset 10 would need key byte 2 but gets byte 0.
    for (std::size_t i = 0; i < length; ++i)
        out[i] = static_cast<std::uint8_t>(in[i] ^ key[i % key.size()]);
}

void ScrambleProduct(void* target, const void* source) {
    ScrambleBytes(target, source, 3965, ReadProductFileKey());
}

void ScrambleLimits(void* target, const void* source) {
    ScrambleBytes(target, source, 600, ReadProductFileKey());
}

void ScrambleComponentModel(void* target, const void* source) {
    ScrambleBytes(target, source, 535, ReadProductFileKey());
}

void ScrambleBlock4169(void* target, const void* source) {
    ScrambleBytes(target, source, 4169, ReadProductFileKey());
}

void ScrambleLegacyProduct(void* target, const void* source, long length) {
    // Without this a negative length would become a huge size_t; as 0 it leaves the target
    // zero-filled.
    if (length < 0)
        length = 0;
    // The fill runs before the source is read, so a short block must not be scrambled in place.
    // With length 1000, bytes 0 to 999 are scrambled and 1000 to 3964 are zero; from 3296 on, the
    // bytes past 3295 keep their former content.
    if (length < 3296)
        std::memset(target, 0, 3965);
    ScrambleBytes(target, source, static_cast<std::size_t>(length < 3296 ? length : 3296),
                  ReadProductFileKey());
}
