// Fonts: the face-name table, logical fonts to Qt fonts at a device height, text metrics and
// extents. Face names never go to fontconfig: the table picks one of the Liberation families,
// so the result depends only on fonts-liberation being installed.
#include "platform/gdi_p.h"

#include "platform/codec_p.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <map>
#include <strings.h>
#include <unordered_map>

namespace {

constexpr const char* kMono = "Liberation Mono";
constexpr const char* kSans = "Liberation Sans";
constexpr const char* kSerif = "Liberation Serif";

struct FaceMapping {
    const char* face;
    const char* family;
};

// Face names the program (and the platform it was written for) uses, by the installed family
// that matches their metrics best.
constexpr FaceMapping kFaceTable[] = {
    {"Courier New", kMono},    {"Courier", kMono},          {"Fixedsys", kMono},
    {"Terminal", kMono},       {"Lucida Console", kMono},   {"Consolas", kMono},
    {"Tahoma", kSans},         {"MS Sans Serif", kSans},    {"MS Shell Dlg", kSans},
    {"MS Shell Dlg 2", kSans}, {"San Serif", kSans},        {"Arial", kSans},
    {"Helvetica", kSans},      {"System", kSans},           {"Segoe UI", kSans},
    {"Verdana", kSans},        {"Times New Roman", kSerif}, {"Times", kSerif},
    {"MS Serif", kSerif},
};

int CellHeightAt(const QFont& base, int pixelSize) {
    QFont f = base;
    f.setPixelSize(pixelSize);
    QFontMetrics fm(f);
    return fm.ascent() + fm.descent();
}

// The largest pixel size whose cell (ascent + descent) fits cellHeight.
int PixelSizeForCell(const QFont& base, int cellHeight) {
    static std::map<std::string, int> cache;
    std::string key = base.key().toStdString() + "/" + std::to_string(cellHeight);
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    int size = std::max(1, static_cast<int>(std::lround(cellHeight * 0.87)));
    while (size > 1 && CellHeightAt(base, size) > cellHeight)
        --size;
    while (CellHeightAt(base, size + 1) <= cellHeight)
        ++size;
    cache[key] = size;
    return size;
}

} // namespace

std::string MapFaceName(const char* faceName, BYTE pitchAndFamily) {
    if (faceName && *faceName) {
        for (const FaceMapping& m : kFaceTable)
            if (strcasecmp(m.face, faceName) == 0)
                return m.family;
    }
    if ((pitchAndFamily & 0x03) == FIXED_PITCH || (pitchAndFamily & 0xF0) == FF_MODERN)
        return kMono;
    if ((pitchAndFamily & 0xF0) == FF_ROMAN)
        return kSerif;
    return kSans;
}

namespace {

// What a logical font resolves to depends only on its fields and the device height: the
// resolutions are kept, so that the fonts a page or graph makes afresh at every paint are not
// measured again each time.
struct ResolvedKey {
    LOGFONTA log;
    int height;
    bool operator<(const ResolvedKey& o) const {
        const int fields = std::memcmp(&log, &o.log, offsetof(LOGFONTA, lfFaceName));
        if (fields != 0)
            return fields < 0;
        const int face = std::strncmp(log.lfFaceName, o.log.lfFaceName, LF_FACESIZE);
        if (face != 0)
            return face < 0;
        return height < o.height;
    }
};

// Few fonts are in use at any time; a table grown past this is started afresh.
constexpr std::size_t kKeptFonts = 512;

ResolvedFont Resolve(const LOGFONTA& lf, int deviceHeight);

} // namespace

const ResolvedFont& ResolveFont(const GdiFont& font, int deviceHeight) {
    if (font.resolved && font.resolvedHeight == deviceHeight)
        return *font.resolved;
    static std::map<ResolvedKey, ResolvedFont> kept;
    ResolvedKey key{font.log, deviceHeight};
    auto it = kept.find(key);
    if (it == kept.end()) {
        if (kept.size() >= kKeptFonts)
            kept.clear();
        it = kept.emplace(key, Resolve(font.log, deviceHeight)).first;
    }
    font.resolved = it->second;
    font.resolvedHeight = deviceHeight;
    return *font.resolved;
}

namespace {

ResolvedFont Resolve(const LOGFONTA& lf, int deviceHeight) {
    ResolvedFont r;
    r.family = MapFaceName(lf.lfFaceName, lf.lfPitchAndFamily);
    r.oem = lf.lfCharSet == OEM_CHARSET;
    QFont f(QString::fromStdString(r.family));
    f.setStyleStrategy(QFont::NoFontMerging);
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setWeight(static_cast<QFont::Weight>(
        lf.lfWeight <= 0 ? FW_NORMAL : std::clamp<int>(lf.lfWeight, 1, 1000)));
    f.setItalic(lf.lfItalic != 0);
    f.setUnderline(lf.lfUnderline != 0);
    f.setStrikeOut(lf.lfStrikeOut != 0);
    f.setKerning(false);
    if (deviceHeight > 0)
        f.setPixelSize(PixelSizeForCell(f, deviceHeight));
    else if (deviceHeight < 0)
        f.setPixelSize(-deviceHeight);
    else
        f.setPixelSize(PixelSizeForCell(f, 16));
    QFontMetrics fm(f);
    r.fixedPitch = QFontInfo(f).fixedPitch();
    r.aveCharWidth = r.fixedPitch ? fm.horizontalAdvance(QChar('x')) : fm.averageCharWidth();
    if (lf.lfWidth != 0 && r.aveCharWidth > 0) {
        // A requested average width stretches the font horizontally.
        int stretch = static_cast<int>(std::lround(100.0 * std::abs(lf.lfWidth) / r.aveCharWidth));
        f.setStretch(std::clamp(stretch, 1, 4000));
        fm = QFontMetrics(f);
        r.aveCharWidth = r.fixedPitch ? fm.horizontalAdvance(QChar('x')) : fm.averageCharWidth();
    }
    r.font = f;
    r.actual = QFontInfo(f).family().toStdString();
    r.ascent = fm.ascent();
    r.descent = fm.descent();
    r.internalLeading = std::max(0, r.ascent + r.descent - f.pixelSize());
    r.externalLeading = std::max(0, fm.leading());
    r.maxCharWidth = std::max(fm.maxWidth(), r.aveCharWidth);
    return r;
}

} // namespace

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCSTR faceName) {
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = static_cast<BYTE>(italic);
    lf.lfUnderline = static_cast<BYTE>(underline);
    lf.lfStrikeOut = static_cast<BYTE>(strikeOut);
    lf.lfCharSet = static_cast<BYTE>(charSet);
    lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
    lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    lf.lfQuality = static_cast<BYTE>(quality);
    lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    if (faceName)
        std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirectA(&lf);
}

HFONT CreateFontIndirectA(const LOGFONTA* lf) {
    if (!lf)
        return nullptr;
    auto font = std::make_unique<GdiFont>();
    font->log = *lf;
    font->log.lfFaceName[LF_FACESIZE - 1] = '\0';
    return static_cast<HFONT>(AddGdiObject(std::move(font)));
}

// The selected font of a context at the context's device height.
const ResolvedFont* ContextFont(DeviceContext& dc) {
    auto* font = FindGdi<GdiFont>(dc.s.font, GdiObject::Kind::Font);
    if (!font)
        font = FindGdi<GdiFont>(GetStockObject(SYSTEM_FONT), GdiObject::Kind::Font);
    int height = static_cast<int>(std::lround(font->log.lfHeight * ScaleY(dc)));
    if (height == 0 && font->log.lfHeight != 0)
        height = font->log.lfHeight > 0 ? 1 : -1;
    return &ResolveFont(*font, height);
}

// Advances in device pixels: whole pixels per character, as the program's cell arithmetic
// assumes (fixed-pitch fonts advance by exactly the average width).
std::vector<int> CharAdvances(const ResolvedFont& font, const QString& text) {
    std::vector<int> advances;
    if (font.fixedPitch) {
        advances.assign(static_cast<size_t>(text.size()), font.aveCharWidth);
        return advances;
    }
    // Measuring shapes every prefix of the text; pages and graphs measure the same few texts in
    // the same few fonts at every paint, so the advances are kept by font and text.
    struct Measured {
        QFont font;
        QString text;
        bool operator==(const Measured& o) const { return text == o.text && font == o.font; }
    };
    struct MeasuredHash {
        std::size_t operator()(const Measured& m) const { return qHash(m.text, qHash(m.font)); }
    };
    static std::unordered_map<Measured, std::vector<int>, MeasuredHash> kept;
    Measured key{font.font, text};
    if (auto it = kept.find(key); it != kept.end())
        return it->second;
    constexpr std::size_t kKeptTexts = 4096;
    if (kept.size() >= kKeptTexts)
        kept.clear();
    advances.reserve(static_cast<size_t>(text.size()));
    QFontMetrics fm(font.font);
    int total = 0;
    for (int i = 0; i < text.size(); ++i) {
        // Cumulative rounding keeps the sum equal to the width of the whole string.
        int next = fm.horizontalAdvance(text.left(i + 1));
        advances.push_back(next - total);
        total = next;
    }
    kept.emplace(std::move(key), advances);
    return advances;
}

BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* tm) {
    DeviceContext* d = FindDC(dc);
    if (!d || !tm)
        return FALSE;
    const ResolvedFont& f = *ContextFont(*d);
    auto* font = FindGdi<GdiFont>(d->s.font, GdiObject::Kind::Font);
    double sy = ScaleY(*d), sx = ScaleX(*d);
    auto ly = [&](int v) { return static_cast<LONG>(std::lround(v / sy)); };
    auto lx = [&](int v) { return static_cast<LONG>(std::lround(v / sx)); };
    *tm = TEXTMETRICA{};
    tm->tmAscent = ly(f.ascent);
    tm->tmDescent = ly(f.descent);
    tm->tmHeight = tm->tmAscent + tm->tmDescent;
    tm->tmInternalLeading = ly(f.internalLeading);
    tm->tmExternalLeading = ly(f.externalLeading);
    tm->tmAveCharWidth = lx(f.aveCharWidth);
    tm->tmMaxCharWidth = lx(f.maxCharWidth);
    tm->tmWeight = f.font.weight();
    tm->tmDigitizedAspectX = 96;
    tm->tmDigitizedAspectY = 96;
    tm->tmFirstChar = 0x20;
    tm->tmLastChar = 0xFF;
    tm->tmDefaultChar = 0x1F;
    tm->tmBreakChar = 0x20;
    tm->tmItalic = f.font.italic() ? 1 : 0;
    tm->tmUnderlined = f.font.underline() ? 1 : 0;
    tm->tmStruckOut = f.font.strikeOut() ? 1 : 0;
    BYTE family = font ? static_cast<BYTE>(font->log.lfPitchAndFamily & 0xF0) : FF_DONTCARE;
    if (family == FF_DONTCARE)
        family = f.fixedPitch ? FF_MODERN : FF_SWISS;
    tm->tmPitchAndFamily = static_cast<BYTE>(family | TMPF_TRUETYPE | TMPF_VECTOR |
                                             (f.fixedPitch ? 0 : TMPF_FIXED_PITCH));
    tm->tmCharSet = font ? font->log.lfCharSet : ANSI_CHARSET;
    return TRUE;
}

BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int length, SIZE* size) {
    DeviceContext* d = FindDC(dc);
    if (!d || !size || (!text && length > 0) || length < 0)
        return FALSE;
    const ResolvedFont& f = *ContextFont(*d);
    QString s = DecodeAnsi(text, length, f.oem);
    int width = 0;
    for (int a : CharAdvances(f, s))
        width += a;
    size->cx = static_cast<LONG>(std::lround(width / ScaleX(*d)));
    size->cy = static_cast<LONG>(std::lround((f.ascent + f.descent) / ScaleY(*d)));
    return TRUE;
}

int GetTextFaceA(HDC dc, int size, LPSTR buffer) {
    DeviceContext* d = FindDC(dc);
    if (!d)
        return 0;
    const ResolvedFont& f = *ContextFont(*d);
    if (!buffer)
        return static_cast<int>(f.actual.size()) + 1;
    if (size <= 0)
        return 0;
    size_t n = std::min(f.actual.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, f.actual.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}
