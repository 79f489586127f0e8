// Byte-string conversion through a 256-entry table per code page, built once from Qt's decoders
// (text is converted character by character while drawing, so it must be cheap).
#include "platform/codec_p.h"

#include <QStringDecoder>

#include <array>
#include <cstring>
#include <unordered_map>

namespace {

struct CodePage {
    std::array<char16_t, 256> toUnicode{};
    std::unordered_map<char16_t, char> fromUnicode;

    explicit CodePage(const char* name) {
        QStringDecoder decoder(name);
        for (int b = 0; b < 256; ++b) {
            char c = static_cast<char>(b);
            QString s = decoder.isValid() ? decoder.decode(QByteArrayView(&c, 1)) : QString();
            // Latin-1 stands in when the decoder is missing or leaves a byte undefined.
            char16_t u = (s.size() == 1 && s[0] != QChar::ReplacementCharacter)
                             ? s[0].unicode()
                             : static_cast<char16_t>(b);
            toUnicode[static_cast<size_t>(b)] = u;
            fromUnicode.emplace(u, c);
        }
    }
    // The OEM fonts draw bytes 1..31 as pictures (0x19 is the down arrow of lists), not as
    // control characters.
    void UseOemGlyphs() {
        static const char16_t kGlyphs[32] = {
            0,      0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
            0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
            0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
        for (int b = 1; b < 32; ++b) {
            toUnicode[static_cast<size_t>(b)] = kGlyphs[b];
            fromUnicode.emplace(kGlyphs[b], static_cast<char>(b));
        }
    }
};

const CodePage& Page(bool oem) {
    static const CodePage ansi("windows-1252");
    static const CodePage ibm = [] {
        CodePage page("IBM437");
        page.UseOemGlyphs();
        return page;
    }();
    return oem ? ibm : ansi;
}

} // namespace

QString DecodeAnsi(const char* text, int len, bool oem) {
    if (!text)
        return QString();
    if (len < 0)
        len = static_cast<int>(std::strlen(text));
    const CodePage& page = Page(oem);
    QString out(len, Qt::Uninitialized);
    for (int i = 0; i < len; ++i)
        out[i] = QChar(page.toUnicode[static_cast<unsigned char>(text[i])]);
    return out;
}

std::string EncodeAnsi(const QString& text, bool oem) {
    const CodePage& page = Page(oem);
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    for (QChar c : text) {
        auto it = page.fromUnicode.find(c.unicode());
        out += it == page.fromUnicode.end() ? '?' : it->second;
    }
    return out;
}
