/*
 * Each reader takes a raw packed DIB and its block size, checks that the header, and for the
 * palette and pixel readers also the colour table, lies inside the block, and only then reads
 * fields by offset, since the 40-byte Windows header and the OS/2 header lay them out differently.
 * The conversions build on those readers: a bitmap becomes a new global block with header, table
 * and rows, and a locked block becomes a device bitmap or a logical palette. Failures end in null
 * or 0, and some also show a text from the error table.
 */
#include "graphs/dib_utils.h"

#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/message_box.h"
#include "platform/user.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr DWORD kWindowsHeaderSize = 40;
constexpr std::size_t kCoreHeaderSize = sizeof(BITMAPCOREHEADER);

// Both header types start with their own size as a DWORD, so this one value decides the layout.
// The caller must have made sure that four bytes are there; memcpy keeps the read valid at any
// alignment.
DWORD HeaderSize(const void* header) {
    DWORD size;
    std::memcpy(&size, header, sizeof size);
    return size;
}

// The header is readable when its type's fixed part lies inside the block.
bool HeaderFits(const void* header, std::size_t blockSize) {
    if (!header || blockSize < sizeof(DWORD))
        return false;
    const DWORD size = HeaderSize(header);
    if (size == kWindowsHeaderSize)
        return blockSize >= kWindowsHeaderSize;
    // A size other than 40 is read with the core layout, so it must cover at least that fixed part
    // as well as lie inside the block.
    return size >= kCoreHeaderSize && blockSize >= size;
}

// Makes no check of its own: the offset must lie in a header that HeaderFits accepted, or in one
// that FillDibHeader wrote.
template <typename T> T ReadAt(const void* header, std::size_t offset) {
    T value;
    std::memcpy(&value, static_cast<const BYTE*>(header) + offset, sizeof value);
    return value;
}

// Needs a readable header. Only a Windows header has a colours-used field; a core header goes
// straight to its bit count.
WORD CountColors(const void* header) {
    const bool windows = HeaderSize(header) == kWindowsHeaderSize;
    if (windows) {
        const DWORD used = ReadAt<DWORD>(header, offsetof(BITMAPINFOHEADER, biClrUsed));
        if (used != 0)
            return static_cast<WORD>(used);
    }
    const WORD bits = windows ? ReadAt<WORD>(header, offsetof(BITMAPINFOHEADER, biBitCount))
                              : ReadAt<WORD>(header, offsetof(BITMAPCOREHEADER, bcBitCount));
    switch (bits) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

// The header and its colour table inside the block; the table's size, or -1.
long TableBytes(const void* header, std::size_t blockSize) {
    if (!HeaderFits(header, blockSize))
        return -1;
    const long entry = HeaderSize(header) == kWindowsHeaderSize ? 4 : 3;
    const long bytes = static_cast<long>(CountColors(header)) * entry;
    // An 8-bit DIB with a full table needs 40 + 256 * 4 = 1064 bytes with a Windows header. The
    // sum is made in 64 bits so that it cannot wrap for a large header size.
    if (static_cast<std::uint64_t>(HeaderSize(header)) + static_cast<std::uint64_t>(bytes) >
        blockSize)
        return -1;
    return bytes;
}

// A locked DIB block, unlocked when the view goes.
class LockedDib {
public:
    // data() is null for a null handle or a failed lock, so users test it before reading. Pointers
    // taken from it hold only as long as the view lives.
    explicit LockedDib(HGLOBAL dib)
        : dib_(dib), data_(dib ? GlobalLock(dib) : nullptr), size_(dib ? GlobalSize(dib) : 0) {}
    // Unlocks only after a successful lock, which keeps the block's lock count balanced.
    ~LockedDib() {
        if (data_)
            GlobalUnlock(dib_);
    }
    // A copy would unlock the same block a second time.
    LockedDib(const LockedDib&) = delete;
    LockedDib& operator=(const LockedDib&) = delete;
    void* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    HGLOBAL dib_;
    void* data_;
    std::size_t size_;
};

} // namespace

int GetDibWidth(const void* header, std::size_t blockSize) {
    if (!HeaderFits(header, blockSize))
        return 0;
    if (HeaderSize(header) == kWindowsHeaderSize)
        return ReadAt<LONG>(header, offsetof(BITMAPINFOHEADER, biWidth));
    return ReadAt<WORD>(header, offsetof(BITMAPCOREHEADER, bcWidth));
}

int GetDibHeight(const void* header, std::size_t blockSize) {
    if (!HeaderFits(header, blockSize))
        return 0;
    // The sign is kept: a top-down DIB stores a negative height, and the caller gets it as such.
    if (HeaderSize(header) == kWindowsHeaderSize)
        return ReadAt<LONG>(header, offsetof(BITMAPINFOHEADER, biHeight));
    return ReadAt<WORD>(header, offsetof(BITMAPCOREHEADER, bcHeight));
}

WORD CountDibColors(const void* header, std::size_t blockSize) {
    return HeaderFits(header, blockSize) ? CountColors(header) : 0;
}

int GetDibPaletteBytes(const void* header, std::size_t blockSize) {
    const long bytes = TableBytes(header, blockSize);
    // 0 stands both for a DIB without a table and for a refused one; GetDibBitsPointer tells them
    // apart by returning null for the second.
    return bytes < 0 ? 0 : static_cast<int>(bytes);
}

BYTE* GetDibBitsPointer(void* header, std::size_t blockSize) {
    const long bytes = TableBytes(header, blockSize);
    if (bytes < 0)
        return nullptr;
    return static_cast<BYTE*>(header) + HeaderSize(header) + bytes;
}

BITMAPINFOHEADER* FillDibHeader(BITMAPINFOHEADER* header, int width, int height, int bits) {
    std::memset(header, 0, sizeof *header);
    // Depths between the steps round up, so 5 becomes 8 and 16 becomes 24; anything above 24 also
    // becomes 24.
    const WORD count = bits <= 1 ? 1 : bits <= 4 ? 4 : bits <= 8 ? 8 : 24;
    header->biSize = kWindowsHeaderSize;
    header->biWidth = width;
    header->biHeight = height;
    header->biPlanes = 1;
    header->biBitCount = count;
    // Rows are padded to whole 4-byte units: 10 pixels at 24 bits are 240 bits, (240 + 31) / 32 =
    // 8 units, so 32 bytes a row.
    header->biSizeImage = static_cast<DWORD>((width * count + 31) / 32 * 4 * height);
    return header;
}

HGLOBAL ConvertBitmapToDib(HBITMAP bitmap, HPALETTE palette) {
    BITMAP info{};
    if (!bitmap || GetObjectA(bitmap, sizeof info, &info) == 0)
        return nullptr;
    BITMAPINFOHEADER header;
    FillDibHeader(&header, info.bmWidth, info.bmHeight, info.bmPlanes * info.bmBitsPixel);
    // FillDibHeader leaves the colours-used field 0, so the count follows from the depth and the
    // table is at most 1024 bytes.
    const int tableBytes = CountColors(&header) * 4;
    const std::size_t total = sizeof header + static_cast<WORD>(tableBytes) + header.biSizeImage;
    HGLOBAL dib = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, total);
    if (!dib)
        return nullptr;
    auto* block = static_cast<BYTE*>(GlobalLock(dib));
    if (!block) {
        GlobalFree(dib);
        return nullptr;
    }
    // The header must be in place before GetDIBits: GetDibBitsPointer finds the rows from it, and
    // GetDIBits takes the wanted format from it and writes the colour table behind it.
    std::memcpy(block, &header, sizeof header);

    HDC screen = GetDC(nullptr);
    HPALETTE previous = nullptr;
    if (palette) {
        previous = SelectPalette(screen, palette, FALSE);
        RealizePalette(screen);
    }
    const int lines = GetDIBits(screen, bitmap, 0, static_cast<UINT>(info.bmHeight),
                                GetDibBitsPointer(block, total),
                                reinterpret_cast<BITMAPINFO*>(block), DIB_RGB_COLORS);
    GlobalUnlock(dib);
    // No lines copied means failure, and the block is freed here. Otherwise the caller owns it.
    if (lines == 0) {
        GlobalFree(dib);
        dib = nullptr;
    }
    // Stays null when no palette was given, so the context is put back only if it was changed.
    if (previous)
        SelectPalette(screen, previous, FALSE);
    ReleaseDC(nullptr, screen);
    return dib;
}

HBITMAP ConvertDibToBitmap(HGLOBAL dib, HPALETTE palette) {
    if (!dib)
        return nullptr;
    const LockedDib view(dib);
    if (!view.data())
        return nullptr;
    const BYTE* bits = GetDibBitsPointer(view.data(), view.size());
    HDC screen = GetDC(nullptr);
    if (!screen)
        return nullptr;
    HPALETTE previous = nullptr;
    if (palette)
        previous = SelectPalette(screen, palette, FALSE);
    RealizePalette(screen);
    HBITMAP bitmap = nullptr;
    // Testing bits first proves that the header is readable. A DIB with an OS/2 header is not
    // converted and ends in the error below.
    if (bits && HeaderSize(view.data()) == kWindowsHeaderSize)
        bitmap = CreateDIBitmap(screen, static_cast<const BITMAPINFOHEADER*>(view.data()), CBM_INIT,
                                bits, static_cast<const BITMAPINFO*>(view.data()), DIB_RGB_COLORS);
    if (!bitmap)
        ReportDibError(8);
    if (previous)
        SelectPalette(screen, previous, FALSE);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

HPALETTE BuildDibPalette(HGLOBAL dib) {
    if (!dib)
        return nullptr;
    const LockedDib view(dib);
    if (!view.data())
        return nullptr;
    const long tableBytes = TableBytes(view.data(), view.size());
    // The count is taken only when the whole table fits, so the copying loop below stays inside
    // the block. A 24-bit DIB without a colours-used field gives 0 and returns null with no
    // message.
    const int n = tableBytes < 0 ? 0 : CountColors(view.data());
    if (n == 0)
        return nullptr;
    // Eight bytes hold the palette's two leading words and one entry, so n * 4 more leaves one
    // entry spare.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<std::size_t>(n) * 4 + 8);
    auto* logical = block ? static_cast<LOGPALETTE*>(GlobalLock(block)) : nullptr;
    if (!logical) {
        if (block)
            GlobalFree(block);
        ReportDibError(5);
        return nullptr;
    }
    logical->palVersion = 0x300;
    logical->palNumEntries = static_cast<WORD>(n);
    const bool windows = HeaderSize(view.data()) == kWindowsHeaderSize;
    const BYTE* table = static_cast<const BYTE*>(view.data()) + HeaderSize(view.data());
    const int entry = windows ? 4 : 3;
    PALETTEENTRY* entries = logical->palPalEntry;
    for (int i = 0; i < n; ++i) {
        const BYTE* c = table + i * entry;
        // The table stores blue, green, red, while a palette entry starts with red.
        entries[i] = PALETTEENTRY{c[2], c[1], c[0], 0};
    }
    HPALETTE palette = CreatePalette(logical);
    if (!palette)
        ReportDibError(5);
    GlobalUnlock(block);
    GlobalFree(block);
    return palette;
}

const char* DibErrorText(int index) {
    // Callers pass positions in this list, such as 5 for the palette and 8 for the device bitmap,
    // so a new text belongs at the end.
    static const char* const kTexts[] = {
        "Not a DIB file!",
        "Couldn't allocate memory!",
        "Error reading file!",
        "Error locking memory!",
        "Error opening file!",
        "Error creating palette!",
        "Error getting a DC!",
        "Error creating MDI Child!",
        "Error creating Device Dependent Bitmap",
        "StretchBlt() failed!",
        "StretchDIBits() failed!",
        "Paint requires both DDB and DIB!",
        "SetDIBitsToDevice() failed!",
        "Printer: StartDoc failed!",
        "Printing: GetModuleHandle() couldn't find GDI!",
        "Printer: SetAbortProc failed!",
        "Printer: StartPage failed!",
        "Printer: NEWFRAME failed!",
        "Printer: EndPage failed!",
        "Printer: EndDoc failed!",
        "Only one DIB can be animated at a time!",
        "No timers available for animation!",
        "Can't copy to clipboard -- no current DIB!",
        "Clipboard is busy -- operation aborted!",
        "Can't paste -- no DIBs or DDBs in clipboard!",
        "SetDIBits() failed!",
        "File Not Found!",
        "Error writing DIB file!",
    };
    if (index < 0 || index >= static_cast<int>(std::size(kTexts)))
        return "Undefined Error!";
    return kTexts[index];
}

void ReportDibError(int index) {
    // With a null caption Windows shows its default error title. The call returns only once the
    // box is closed.
    MessageBoxA(GetFocus(), DibErrorText(index), nullptr, MB_ICONERROR | MB_OK);
}
