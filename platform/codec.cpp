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
};

const CodePage& Page(bool oem) {
    static const CodePage ansi("windows-1252");
    static const CodePage ibm("IBM437");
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
