// The salted hash in a product's password field: right, wrong and other-case passwords, no plain
// text left, a new salt each time, and the upgrade of an older plain password.
#include "engine/product_record.h"
#include "products/password_hash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

bool Contains(const char (&field)[PasswordFieldBytes], const std::string& text) {
    return std::search(field, field + PasswordFieldBytes, text.begin(), text.end()) !=
           field + PasswordFieldBytes;
}

TEST(PasswordHash, RightWrongAndOtherCase) {
    ProductRecord record{};
    ASSERT_TRUE(HashProductPassword("Blue Heron 7", record.password));
    EXPECT_TRUE(IsHashedPassword(record.password));
    EXPECT_EQ(static_cast<unsigned char>(record.password[0]), 0x01);
    const struct {
        const char* typed;
        bool right;
    } cases[] = {{"Blue Heron 7", true}, {"BLUE HERON 7", true},  {"blue heron 7", true},
                 {"Blue Heron", false},  {"Blue Heron 8", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(CheckProductPassword(record.password, c.typed), c.right);
    }
    // The field holds no plain text in either case, and zeros after the hash.
    EXPECT_FALSE(Contains(record.password, "Blue"));
    EXPECT_FALSE(Contains(record.password, "BLUE"));
    for (std::size_t i = 52; i < PasswordFieldBytes; ++i)
        EXPECT_EQ(record.password[i], 0) << i;
}

// The comparison covers every byte of the stored marker, salt and hash: the right password fails
// against a stored hash with any one of them changed, and passes again once it is put back.
TEST(PasswordHash, AStoredHashChangedInAnyByteRefusesTheRightPassword) {
    char field[PasswordFieldBytes] = {};
    ASSERT_TRUE(HashProductPassword("Blue Heron 7", field));
    ASSERT_TRUE(CheckProductPassword(field, "Blue Heron 7"));
    constexpr std::size_t kStored = 4 + 16 + 32; // marker, salt, hash
    for (std::size_t i = 0; i < kStored; ++i) {
        SCOPED_TRACE(testing::Message() << "byte " << i);
        const char kept = field[i];
        field[i] = static_cast<char>(kept ^ 0x01);
        EXPECT_FALSE(CheckProductPassword(field, "Blue Heron 7"));
        field[i] = kept;
    }
    EXPECT_TRUE(CheckProductPassword(field, "Blue Heron 7"));
}

TEST(PasswordHash, EachHashHasItsOwnSalt) {
    char first[PasswordFieldBytes] = {}, second[PasswordFieldBytes] = {};
    ASSERT_TRUE(HashProductPassword("secret", first));
    ASSERT_TRUE(HashProductPassword("secret", second));
    EXPECT_NE(std::memcmp(first, second, PasswordFieldBytes), 0);
    EXPECT_TRUE(CheckProductPassword(second, "SECRET"));
}

TEST(PasswordHash, OlderPlainPasswordIsCheckedAndUpgraded) {
    char field[PasswordFieldBytes] = "Secret";
    EXPECT_FALSE(IsHashedPassword(field));
    EXPECT_TRUE(CheckProductPassword(field, "SECRET"));
    EXPECT_FALSE(CheckProductPassword(field, "SECRETS"));
    ASSERT_TRUE(UpgradeLegacyPassword(field));
    EXPECT_TRUE(IsHashedPassword(field));
    EXPECT_FALSE(Contains(field, "ecret"));
    EXPECT_TRUE(CheckProductPassword(field, "secret"));
    EXPECT_FALSE(UpgradeLegacyPassword(field)); // already a hash
    // A typed text that looks like the marker is plain text, not a hash.
    char typed[PasswordFieldBytes] = "\x01KP";
    EXPECT_FALSE(IsHashedPassword(typed));
}

} // namespace
