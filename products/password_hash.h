// The password of a protected product, kept in the 80-byte password field of its record as a
// salted Argon2id hash (libsodium's crypto_pwhash, interactive limits): a marker no typed text
// begins with (the control byte 0x01, the tag "KP", the version 1), a 16-byte salt, the 32-byte
// hash, zeros after. The text is folded to upper case before it is hashed, so the check stays
// blind to case. A field without the marker holds an older plain password. Neither the text nor
// the hash is ever logged or shown.
#pragma once

#include <cstddef>

inline constexpr std::size_t PasswordFieldBytes = 80;

// True when the field holds a hash.
bool IsHashedPassword(const char (&field)[PasswordFieldBytes]);

// Replaces the field with a new salted hash of text (zeros after the hash). False, with the field
// untouched, when the hash cannot be made (out of memory).
bool HashProductPassword(const char* text, char (&field)[PasswordFieldBytes]);

// Whether typed is the product's password: against a hash in constant time; against an older
// plain password without regard to case.
bool CheckProductPassword(const char (&field)[PasswordFieldBytes], const char* typed);

// After a right password: an older plain password is replaced by its hash, so that the next save
// stores no plain text. Returns true when the field changed.
bool UpgradeLegacyPassword(char (&field)[PasswordFieldBytes]);

// Overwrites a buffer that held a typed password.
void WipePassword(void* buffer, std::size_t size);

// For the fuzz harnesses only, never the program: every later derivation runs at libsodium's
// lowest cost, so that the upgrade of older plain passwords can be fuzzed at speed. The steps are
// the same; the hashes made are weak and must not be kept.
void UseLowestPasswordHashCostForFuzzing();
