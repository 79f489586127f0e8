// Salted password hashes through libsodium.
#include "products/password_hash.h"

#include "engine/start_values.h"

#include <sodium.h>

#include <cctype>
#include <cstring>
#include <string>

namespace {

// Keeps product passwords in a fixed-size field as a marker, a random salt and an Argon2id hash,
// and still accepts fields that hold plain text. The marker alone decides which form a field has.
// Hashing and checking both fold the text to upper case first, and a check repeats the derivation
// with the salt stored in the field. Upgrading turns a plain field into a hashed one in place.
constexpr unsigned char kMarker[4] = {0x01, 'K', 'P', 1};
constexpr std::size_t kSaltAt = sizeof kMarker;
constexpr std::size_t kHashAt = kSaltAt + crypto_pwhash_SALTBYTES;
constexpr std::size_t kHashBytes = 32;
static_assert(kHashAt + kHashBytes <= PasswordFieldBytes);

bool SodiumReady() {
    // sodium_init gives 1 when the library is already initialised, so only a negative result is a
    // failure. The static runs it once.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The text as the hash takes it: folded to upper case (the check is blind to case).
std::string Folded(const char* text) {
    std::string folded = text != nullptr ? text : "";
    for (char& c : folded)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return folded;
}

// The cost of a derivation: libsodium's interactive limits, or its lowest ones once a fuzz harness
// asked for them.
struct HashCost {
    unsigned long long operations = crypto_pwhash_OPSLIMIT_INTERACTIVE;
    std::size_t memory = crypto_pwhash_MEMLIMIT_INTERACTIVE;
};
// The field does not record the cost, so a hash made at one cost will not verify at another.
// Changing these limits invalidates the hashes already stored.
HashCost Cost;

const StartValues kStartValues(RecordGroup::Program, Cost);

bool Derive(const std::string& folded, const unsigned char* salt, unsigned char* hash) {
    return SodiumReady() &&
           crypto_pwhash(hash, kHashBytes, folded.data(), folded.size(), salt, Cost.operations,
                         Cost.memory, crypto_pwhash_ALG_ARGON2ID13) == 0;
}

// A plain text may fill the whole field without a terminating zero, so the length is bounded by
// the field.
std::string LegacyText(const char (&field)[PasswordFieldBytes]) {
    return std::string(field, strnlen(field, PasswordFieldBytes));
}

} // namespace

bool IsHashedPassword(const char (&field)[PasswordFieldBytes]) {
    return std::memcmp(field, kMarker, sizeof kMarker) == 0;
}

bool HashProductPassword(const char* text, char (&field)[PasswordFieldBytes]) {
    // The new contents are built aside and copied only on success, so a failure leaves the field
    // as it was.
    unsigned char fresh[PasswordFieldBytes] = {};
    std::memcpy(fresh, kMarker, sizeof kMarker);
    if (!SodiumReady())
        return false;
    randombytes_buf(fresh + kSaltAt, crypto_pwhash_SALTBYTES);
    std::string folded = Folded(text);
    const bool made = Derive(folded, fresh + kSaltAt, fresh + kHashAt);
    sodium_memzero(folded.data(), folded.size());
    if (made)
        std::memcpy(field, fresh, sizeof fresh);
    return made;
}

bool CheckProductPassword(const char (&field)[PasswordFieldBytes], const char* typed) {
    std::string folded = Folded(typed);
    bool right = false;
    if (IsHashedPassword(field)) {
        unsigned char salt[crypto_pwhash_SALTBYTES];
        unsigned char hash[kHashBytes];
        std::memcpy(salt, field + kSaltAt, sizeof salt);
        // crypto_verify_32 compares exactly 32 bytes, the size of kHashBytes, in constant time and
        // gives 0 when they match. A failed derivation counts as a wrong password.
        right =
            Derive(folded, salt, hash) &&
            crypto_verify_32(hash, reinterpret_cast<const unsigned char*>(field + kHashAt)) == 0;
        sodium_memzero(hash, sizeof hash);
    } else {
        std::string stored = Folded(LegacyText(field).c_str());
        right = stored == folded;
        sodium_memzero(stored.data(), stored.size());
    }
    sodium_memzero(folded.data(), folded.size());
    return right;
}

bool UpgradeLegacyPassword(char (&field)[PasswordFieldBytes]) {
    if (IsHashedPassword(field))
        return false;
    // The text is copied out first because hashing overwrites the field it came from. False can
    // mean a failure or a field that was already hashed.
    std::string text = LegacyText(field);
    const bool made = HashProductPassword(text.c_str(), field);
    sodium_memzero(text.data(), text.size());
    return made;
}

void UseLowestPasswordHashCostForFuzzing() {
    Cost.operations = crypto_pwhash_OPSLIMIT_MIN;
    Cost.memory = crypto_pwhash_MEMLIMIT_MIN;
}

void WipePassword(void* buffer, std::size_t size) {
    // Unlike a plain memset, this clearing is not dropped by the optimiser when the buffer is not
    // read again.
    sodium_memzero(buffer, size);
}
