// Text output: TextOutA, ExtTextOutA and DrawTextA. Text is placed by its cell (top-left by
// default, TA_ flags otherwise), drawn from Qt's baseline, with whole-pixel advances; every piece
// of text drawn on a window is recorded for the test driver.
#include "platform/gdi_p.h"

#include "platform/codec_p.h"

#include <cmath>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

namespace {

// Draws ANSI text on device contexts and measures it. TextOutA passes to ExtTextOutA, and that
// function and DrawTextA both hand device positions to DrawTextRun, which places the cell, paints
// it and records the text on the paint target. DrawTextA first strips mnemonic marks, splits the
// text with LayOutLines and then draws line by line. Layout and drawing add up the same
// whole-pixel advances, so a line measured to fit is also drawn that wide. Two process-wide
// variables, the recording switch and the table of drawn texts, remember which DrawTextA texts
// were cut off.
struct TextOptions {
    UINT align = TA_LEFT | TA_TOP;
    const QRect* opaque = nullptr; // ETO_OPAQUE rectangle, device pixels
    const QRect* clip = nullptr;   // ETO_CLIPPED or DrawTextA rectangle, device pixels
    // Needs an entry for each decoded character, as DrawTextRun reads one per advance.
    const int* dx = nullptr;       // logical advances
};

// Draws bytes with the alignment reference point at device point ref; returns the device width.
int DrawTextRun(DeviceContext& dc, QPoint ref, const char* bytes, int length,
                const TextOptions& options) {
    const ResolvedFont& f = *ContextFont(dc);
    QString text = DecodeAnsi(bytes, length, f.oem);
    std::vector<int> advances = CharAdvances(f, text);
    // Each advance is rounded by itself, so the differences add up: three advances of 3 at a scale
    // of 1.5 become 5 each, 15 in all, where 13.5 rounded once would give 14.
    if (options.dx)
        for (size_t i = 0; i < advances.size(); ++i)
            advances[i] = static_cast<int>(std::lround(options.dx[i] * ScaleX(dc)));
    int width = 0;
    for (int a : advances)
        width += a;
    int height = f.ascent + f.descent;

    int left = ref.x();
    // TA_CENTER contains the TA_RIGHT bit, so the whole value is compared first; testing TA_RIGHT
    // first would take centred text for right-aligned.
    if ((options.align & TA_CENTER) == TA_CENTER)
        left -= width / 2;
    else if (options.align & TA_RIGHT)
        left -= width;
    int top = ref.y();
    // TA_BASELINE contains the TA_BOTTOM bit in the same way, hence the same order.
    if ((options.align & TA_BASELINE) == TA_BASELINE)
        top -= f.ascent;
    else if (options.align & TA_BOTTOM)
        top -= height;

    auto* font = FindGdi<GdiFont>(dc.s.font, GdiObject::Kind::Font);
    // lfEscapement counts tenths of a degree: 900 is 90 degrees. Without a font object the text is
    // level.
    double angle = font ? font->log.lfEscapement / 10.0 : 0.0;
    QRect cell(left, top, width, height);
    bool opaqueCell = dc.s.bkMode == OPAQUE;

    DrawOn(dc, [&](QPainter* p) {
        QRect touched = cell;
        if (options.opaque) {
            // Filled before the clip and the rotation are set, so the rectangle is neither cut by
            // options.clip nor turned with the text.
            p->fillRect(*options.opaque, ToQColor(dc.s.bkColor));
            touched |= *options.opaque;
        }
        // An existing clip is narrowed, not replaced, so that the context's own clipping stays in
        // force.
        if (options.clip)
            p->setClipRect(*options.clip, p->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        if (angle != 0.0) {
            // Rotated text turns about its reference point, counter-clockwise.
            p->translate(ref);
            // With y pointing down, Qt turns clockwise for positive angles, hence the minus sign.
            p->rotate(-angle);
            p->translate(-ref);
        }
        if (opaqueCell)
            p->fillRect(cell, ToQColor(dc.s.bkColor));
        p->setFont(f.font);
        p->setPen(ToQColor(dc.s.textColor));
        int baseline = top + f.ascent;
        // Characters are placed one by one where the advances must hold exactly. Otherwise Qt
        // draws the string as a whole and spaces it itself, while the cell and the returned width
        // still come from the advances.
        if (f.fixedPitch || options.dx) {
            int x = left;
            for (int i = 0; i < text.size(); ++i) {
                p->drawText(QPoint(x, baseline), QString(text[i]));
                x += advances[static_cast<size_t>(i)];
            }
        } else {
            p->drawText(QPoint(left, baseline), text);
        }
        // The two extra pixels on each side leave room for glyph parts that reach beyond the cell.
        return p->transform().mapRect(touched).adjusted(-2, -2, 2, 2);
    });

    PaintTarget* target = TargetOf(dc);
    if (target && angle != 0.0 && length > 0) {
        // Turned text (axis labels) is kept apart from the cells of TestingWindowLines.
        QTransform turn;
        // Repeats the painter's turn about ref to get the box around the turned cell. The record
        // keeps left and top of the unturned cell beside it.
        turn.translate(ref.x(), ref.y());
        turn.rotate(-angle);
        turn.translate(-ref.x(), -ref.y());
        const QRect turned = turn.mapRect(cell);
        if (!dc.s.hasClip || dc.s.clip.intersects(turned))
            target->RecordText(TextRecord{left, top, f.aveCharWidth, height + f.externalLeading,
                                          turned, std::string(bytes, static_cast<size_t>(length)),
                                          0, angle});
    }
    if (target && angle == 0.0) {
        // Collects only the background that was filled, cut to the context's clip. It is reported
        // before the text is recorded, in the order in which the two were painted.
        QRegion painted = options.opaque ? QRegion(*options.opaque) : QRegion();
        if (opaqueCell)
            painted += cell;
        if (dc.s.hasClip)
            painted &= dc.s.clip;
        if (!painted.isEmpty())
            target->Filled(painted);
        // Touching the clip is enough: a partly hidden text is recorded with all its bytes.
        bool visible = !dc.s.hasClip || dc.s.clip.intersects(cell);
        if (options.clip && !options.clip->intersects(cell))
            visible = false;
        if (visible && length > 0)
            target->RecordText(TextRecord{left, top, f.aveCharWidth, height + f.externalLeading,
                                          cell, std::string(bytes, static_cast<size_t>(length))});
    }
    return width;
}

// A RECT excludes its right and bottom edges while a QRect built from two points includes them, so
// 1 is taken off: 10 to 20 becomes 10 to 19, 10 pixels wide. Taking the minimum and maximum keeps
// the result upright when the mapping flips an axis.
QRect DeviceRectOf(const DeviceContext& dc, const RECT& r) {
    QPoint a = ToDevice(dc, r.left, r.top);
    QPoint b = ToDevice(dc, r.right, r.bottom);
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()) - 1, std::max(a.y(), b.y()) - 1));
}

int DeviceWidth(const ResolvedFont& f, const std::string& line) {
    int width = 0;
    for (int a : CharAdvances(f, DecodeAnsi(line.data(), static_cast<int>(line.size()), f.oem)))
        width += a;
    return width;
}

// Removes "&" mnemonic marks ("&&" is a literal ampersand).
std::string StripPrefixes(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Steps over the mark and copies whatever follows, even another mark: "&File" gives "File"
        // and "A&&B" gives "A&B". A mark at the very end is dropped.
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        else if (text[i] == '&')
            continue;
        out += text[i];
    }
    return out;
}

std::string ExpandTabs(const std::string& line) {
    std::string out;
    for (char c : line) {
        // Fills up to the next multiple of 8: after "ab" a tab adds 6 blanks, after 8 characters
        // it adds 8.
        if (c == '\t')
            out.append(8 - out.size() % 8, ' ');
        else
            out += c;
    }
    return out;
}

// Splits text into the lines DrawTextA shows.
std::vector<std::string> LayOutLines(const ResolvedFont& f, const std::string& text, UINT format,
                                     int width) {
    std::vector<std::string> paragraphs;
    if (format & DT_SINGLELINE) {
        std::string line;
        // Line breaks vanish without a blank in their place: "a\nb" becomes "ab".
        for (char c : text)
            if (c != '\r' && c != '\n')
                line += c;
        paragraphs.push_back(line);
    } else {
        std::string line;
        for (char c : text) {
            if (c == '\r')
                continue;
            if (c == '\n') {
                paragraphs.push_back(line);
                line.clear();
            } else {
                line += c;
            }
        }
        // The rest is added even when empty, so an empty text still has one line and a final
        // newline adds an empty one.
        paragraphs.push_back(line);
    }
    for (std::string& p : paragraphs)
        if (format & DT_EXPANDTABS)
            p = ExpandTabs(p);
    if (!(format & DT_WORDBREAK) || (format & DT_SINGLELINE))
        return paragraphs;

    std::vector<std::string> lines;
    for (const std::string& p : paragraphs) {
        std::string current;
        size_t i = 0;
        while (i < p.size()) {
            size_t end = p.find(' ', i);
            std::string word = p.substr(i, end == std::string::npos ? std::string::npos : end - i);
            // Two blanks inside a line survive, because the empty word between them adds its own
            // blank. Blanks at the start of a line are lost, since an empty line takes the word
            // alone.
            std::string candidate = current.empty() ? word : current + " " + word;
            // A word wider than the box is never split; it gets a line to itself. With 8-pixel
            // characters and a width of 50, "abc def" needs 56 and breaks into two lines.
            if (!current.empty() && DeviceWidth(f, candidate) > width) {
                lines.push_back(current);
                current = word;
            } else {
                current = candidate;
            }
            if (end == std::string::npos)
                break;
            i = end + 1;
        }
        lines.push_back(current);
    }
    return lines;
}

// Not reset: switched on once for the process by the test dialog driver, which reads the drawn
// texts; a reset would switch it off under the installed driver.
bool recordDrawnTexts = false;

// Per window, each text DrawTextA drew there with whether it was cut off the last time.
std::map<HWND, std::vector<std::pair<std::string, bool>>>& DrawnTexts() {
    static std::map<HWND, std::vector<std::pair<std::string, bool>>> texts;
    return texts;
}

// Keeps each text once per window: drawing it again only updates the flag, so a text that fits
// after a resize no longer counts as cut.
void NoteDrawnText(HWND window, const std::string& text, bool cut) {
    if (!recordDrawnTexts || !window || text.empty())
        return;
    auto& texts = DrawnTexts()[window];
    for (auto& [drawn, wasCut] : texts)
        if (drawn == text) {
            wasCut = cut;
            return;
        }
    texts.emplace_back(text, cut);
}

} // namespace

// Switching off also forgets what was noted; switching on keeps it.
void SetDrawnTextRecording(bool on) {
    recordDrawnTexts = on;
    if (!on)
        DrawnTexts().clear();
}

std::vector<std::string> CutDrawnTexts(HWND window) {
    std::vector<std::string> cut;
    // Uses find() because operator[] would add an entry for a window that never drew text.
    auto it = DrawnTexts().find(window);
    if (it != DrawnTexts().end())
        for (const auto& [text, wasCut] : it->second)
            if (wasCut)
                cut.push_back(text);
    return cut;
}

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int length) {
    return ExtTextOutA(dc, x, y, 0, nullptr, text, static_cast<UINT>(std::max(0, length)), nullptr);
}

BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT length,
                 const int* dx) {
    DeviceContext* d = FindDC(dc);
    // A null text is accepted with length 0, so a call can fill the ETO_OPAQUE rectangle without
    // drawing text.
    if (!d || (!text && length > 0))
        return FALSE;
    bool updateCp = (d->s.textAlign & TA_UPDATECP) != 0;
    // With TA_UPDATECP the current position replaces x and y, which are then ignored.
    QPoint ref = updateCp ? ToDevice(*d, d->s.pos.x, d->s.pos.y) : ToDevice(*d, x, y);
    QRect box = rect ? DeviceRectOf(*d, *rect) : QRect();
    TextOptions o;
    o.align = d->s.textAlign;
    o.opaque = (rect && (options & ETO_OPAQUE)) ? &box : nullptr;
    o.clip = (rect && (options & ETO_CLIPPED)) ? &box : nullptr;
    o.dx = dx;
    int width = DrawTextRun(*d, ref, text ? text : "", static_cast<int>(length), o);
    // The position is kept in logical units, so the device width is scaled back: 30 pixels at a
    // scale of 1.5 move it by 20.
    if (updateCp)
        d->s.pos.x += static_cast<LONG>(std::lround(width / ScaleX(*d)));
    return TRUE;
}

int DrawTextA(HDC dc, LPCSTR text, int length, RECT* rect, UINT format) {
    DeviceContext* d = FindDC(dc);
    if (!d || !text || !rect)
        return 0;
    if (length < 0)
        length = static_cast<int>(std::strlen(text));
    std::string source(text, static_cast<size_t>(length));
    // Stripped before layout, so that the marks take up no width.
    if (!(format & DT_NOPREFIX))
        source = StripPrefixes(source);
    const ResolvedFont& f = *ContextFont(*d);
    QRect box = DeviceRectOf(*d, *rect);
    int lineHeight = f.ascent + f.descent + ((format & DT_EXTERNALLEADING) ? f.externalLeading : 0);
    std::vector<std::string> lines = LayOutLines(f, source, format, box.width());
    int totalHeight = lineHeight * static_cast<int>(lines.size());

    if (format & DT_CALCRECT) {
        // Measures without drawing: only the right and bottom edges change, to the widest line and
        // the total height.
        int widest = 0;
        for (const std::string& line : lines)
            widest = std::max(widest, DeviceWidth(f, line));
        QPoint br = ToLogical(*d, box.left() + widest, box.top() + totalHeight);
        rect->right = br.x();
        rect->bottom = br.y();
        return static_cast<int>(std::lround(totalHeight / ScaleY(*d)));
    }

    int y = box.top();
    // Vertical placement applies to a single line only: a 16-pixel line centred in a box 40 high
    // starts 12 below its top.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = box.top() + (box.height() - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            y = box.top() + box.height() - lineHeight;
    }
    TextOptions o;
    o.align = TA_LEFT | TA_TOP;
    o.clip = (format & DT_NOCLIP) ? nullptr : &box;
    // Cut off means that clipping hides part of the cells: three lines of 16 need 48 and do not
    // fit a height of 40. With DT_NOCLIP nothing counts as cut.
    bool cut =
        !(format & DT_NOCLIP) && (y < box.top() || y + totalHeight > box.top() + box.height());
    for (const std::string& line : lines)
        cut = cut || (!(format & DT_NOCLIP) && DeviceWidth(f, line) > box.width());
    // Noted once for the whole text, with marks removed but before it is split into lines.
    NoteDrawnText(d->window, source, cut);
    for (const std::string& line : lines) {
        int lineWidth = DeviceWidth(f, line);
        int x = box.left();
        // A line wider than the box starts left of it, 15 pixels for a width of 130 in 100, and so
        // loses both ends to the clip.
        if (format & DT_CENTER)
            x = box.left() + (box.width() - lineWidth) / 2;
        else if (format & DT_RIGHT)
            x = box.left() + box.width() - lineWidth;
        DrawTextRun(*d, QPoint(x, y), line.data(), static_cast<int>(line.size()), o);
        y += lineHeight;
    }
    return static_cast<int>(std::lround(totalHeight / ScaleY(*d)));
}
