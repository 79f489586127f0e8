// The program's code pages: Windows-1252 and the OEM code page 437, byte by byte.
#include "platform/codec_p.h"

#include <QStringDecoder>
#include <gtest/gtest.h>

namespace {

// What the system's converter gives for one byte; the Latin-1 character where it has none.
char16_t ConverterCharacter(const char* codePage, int byte) {
    QStringDecoder decoder(codePage);
    const char c = static_cast<char>(byte);
    const QString s = decoder.isValid() ? decoder.decode(QByteArrayView(&c, 1)) : QString();
    return s.size() == 1 && s[0] != QChar::ReplacementCharacter ? s[0].unicode()
                                                                : static_cast<char16_t>(byte);
}

} // namespace

// Every byte decodes to the character the system's converter gives (the OEM page drawing bytes 1
// to 31 as pictures) and encodes back to itself.
TEST(Codec, EveryByteDecodesAsTheConverterGivesItAndEncodesBack) {
    ASSERT_TRUE(QStringDecoder("windows-1252").isValid());
    ASSERT_TRUE(QStringDecoder("IBM437").isValid());
    for (const bool oem : {false, true}) {
        for (int b = 0; b < 256; ++b) {
            SCOPED_TRACE((oem ? "IBM437 byte " : "windows-1252 byte ") + std::to_string(b));
            const char c = static_cast<char>(b);
            const QString decoded = DecodeAnsi(&c, 1, oem);
            ASSERT_EQ(decoded.size(), 1);
            if (!oem || b == 0 || b >= 32) {
                EXPECT_EQ(decoded[0].unicode(),
                          ConverterCharacter(oem ? "IBM437" : "windows-1252", b));
            }
            EXPECT_EQ(EncodeAnsi(decoded, oem), std::string(1, c));
        }
    }
    // Some landmarks, and characters the page cannot hold.
    EXPECT_EQ(DecodeAnsi("\x80\x96", 2, false), QString::fromUtf8("\u20AC\u2013"));
    EXPECT_EQ(DecodeAnsi("\xB0\xC4\x19\xE6", 4, true),
              QString::fromUtf8("\u2591\u2500\u2193\u03BC"));
    EXPECT_EQ(EncodeAnsi(QString::fromUtf8("\u00B5\u03BC\u2591"), false), "\xB5??");
    EXPECT_EQ(EncodeAnsi(QString::fromUtf8("\u20AC"), true), "?");
}
