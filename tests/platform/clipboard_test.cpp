// The clipboard: round trips of text, rich text, a private format and a DIB, what other programs
// see of them, and the ownership rules of the data blocks.
#include "platform/clipboard.h"

#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/testing_dialogs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Moves data through the clipboard in both directions and checks it from two sides: as the program
// reads it, through GetClipboardData, and as another program sees it, through the Testing
// functions. Block builds a global block, Put hands it over in one open, empty, set, close
// sequence, and Read copies a block back out. GHND zero-fills the block, so the default size of
// one byte more than the text leaves a terminating NUL; a size given instead must be at least the
// length of the bytes. The clipboard is shared between the tests and no fixture clears it, so Put
// empties it first.
HGLOBAL Block(const std::string& bytes, std::size_t size = 0) {
    HGLOBAL block = GlobalAlloc(GHND, size ? size : bytes.size() + 1);
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

// Text is read up to its first NUL; with toNul false the whole block is copied, as binary data
// with NULs inside needs. The string is built before the unlock because the pointer holds only
// while the block is locked.
std::string Read(HANDLE block, bool toNul = true) {
    const char* data = static_cast<const char*>(GlobalLock(block));
    std::string out = toNul ? std::string(data) : std::string(data, GlobalSize(block));
    GlobalUnlock(block);
    return out;
}

// Once SetClipboardData succeeds the clipboard owns the block, so callers must not free it. A
// failed ASSERT returns from Put alone; the calling test runs on.
void Put(UINT format, HGLOBAL block) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_EQ(SetClipboardData(format, block), block);
    ASSERT_TRUE(CloseClipboard());
}

TEST(Clipboard, TextRoundTripsAndReachesOtherProgramsAsUtf8WithUnixLineEnds) {
    // "25 \xB0C" is Windows-1252 for "25 degrees C".
    Put(CF_TEXT, Block("pH 7.00\r\nT 25 \xB0"
                       "C"));
    EXPECT_EQ(TestingClipboardMimeData("text/plain"), "pH 7.00\nT 25 \u00B0C");
    ASSERT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE text = GetClipboardData(CF_TEXT);
    ASSERT_NE(text, nullptr);
    // The literal is split because a hex escape takes in each hex digit that follows, and C is
    // one.
    EXPECT_EQ(Read(text), "pH 7.00\r\nT 25 \xB0"
                          "C");
    CloseClipboard();
}

TEST(Clipboard, TextFromAnotherProgramArrivesInTheProgramsForm) {
    TestingSetClipboardFromOtherProgram("text/plain", "line one\nline \u00B0two");
    ASSERT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(Read(GetClipboardData(CF_TEXT)), "line one\r\nline \xB0two");
    // Registering the name only yields a number; the other program offered text alone, so there is
    // no data under it.
    EXPECT_EQ(GetClipboardData(RegisterClipboardFormatA("hvIntermediate")), nullptr);
    CloseClipboard();
}

TEST(Clipboard, RichTextTravelsAsTextRtf) {
    UINT rtf = RegisterClipboardFormatA("rich text format");
    // 18 characters in a 64-byte block: the NULs behind the text must not reach the other program.
    Put(rtf, Block("{\\rtf1\\ansi x\\par}", 64));
    EXPECT_EQ(TestingClipboardMimeData("text/rtf"), "{\\rtf1\\ansi x\\par}");
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(Read(GetClipboardData(rtf)), "{\\rtf1\\ansi x\\par}");
    CloseClipboard();
}

TEST(Clipboard, PrivateFormatKeepsEveryByteOfTheBlock) {
    UINT format = RegisterClipboardFormatA("hvIntermediate");
    EXPECT_EQ(RegisterClipboardFormatA("HVINTERMEDIATE"), format); // names ignore case
    // Registered formats are numbered from 0xC000, clear of the standard ones such as CF_TEXT.
    EXPECT_GE(format, 0xC000u);
    EXPECT_NE(RegisterClipboardFormatA("hvIntermediateExt"), format);
    // A 1552-byte record in a 3105-byte block, as the analysis copy allocates it, with NULs inside.
    std::string record(1552, '\0');
    // The pattern runs through all 256 byte values and then repeats, so NULs stand at 0, 256, 512
    // and so on. A copy that stopped at a NUL would come out empty.
    for (std::size_t i = 0; i < record.size(); ++i)
        record[i] = static_cast<char>(i * 7);
    Put(format, Block(record, 3105));
    EXPECT_EQ(TestingClipboardMimeData("application/x-keldor-hvIntermediate").size(), 3105u);
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE data = GetClipboardData(format);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(GlobalSize(data), 3105u);
    EXPECT_EQ(Read(data, false).substr(0, 1552), record);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    CloseClipboard();
}

TEST(Clipboard, PrivateRecordFromAnotherInstanceIsReadable) {
    UINT format = RegisterClipboardFormatA("hvIntermediate");
    // The explicit length 3 keeps the NUL in the middle, where a plain literal would end.
    TestingSetClipboardFromOtherProgram("application/x-keldor-hvIntermediate",
                                        std::string("\x01\x00\x02", 3));
    ASSERT_TRUE(IsClipboardFormatAvailable(format));
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE data = GetClipboardData(format);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(Read(data, false), std::string("\x01\x00\x02", 3));
    CloseClipboard();
}

TEST(Clipboard, DibRoundTripsAsAnImage) {
    // A 2 x 2 24-bit bottom-up DIB: bottom row blue, white; top row red, green.
    std::string dib(40, '\0');
    // Writes a 32-bit header field at a byte offset; memcpy avoids an unaligned or mistyped store
    // into the string.
    auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&dib[at], &v, 4); };
    put32(0, 40);
    put32(4, 2);
    put32(8, 2);
    dib[12] = 1;
    dib[14] = 24;
    // Two pixels take 6 bytes, and DIB rows are padded to a multiple of 4, hence 8 for each row.
    dib += std::string("\xFF\x00\x00\xFF\xFF\xFF\x00\x00", 8); // B G R, B G R, padding
    dib += std::string("\x00\x00\xFF\x00\xFF\x00\x00\x00", 8);
    // The size is passed so that no terminating NUL is added: 40 + 2 * 8 = 56 bytes.
    Put(CF_DIB, Block(dib, dib.size()));
    ASSERT_TRUE(TestingClipboardHasImage());
    EXPECT_EQ(TestingClipboardImagePixel(0, 0), RGB(255, 0, 0)); // top row first in the image
    EXPECT_EQ(TestingClipboardImagePixel(1, 0), RGB(0, 255, 0));
    EXPECT_EQ(TestingClipboardImagePixel(0, 1), RGB(0, 0, 255));
    EXPECT_EQ(TestingClipboardImagePixel(1, 1), RGB(255, 255, 255));

    // Pasted back from another program, the image becomes the same 24-bit bottom-up DIB.
    TestingRepublishClipboardAsOtherProgram();
    ASSERT_TRUE(IsClipboardFormatAvailable(CF_DIB));
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE back = GetClipboardData(CF_DIB);
    ASSERT_NE(back, nullptr);
    std::string bytes = Read(back, false);
    CloseClipboard();
    ASSERT_EQ(bytes.size(), dib.size());
    EXPECT_EQ(bytes.substr(40), dib.substr(40));
    // Header bytes 16 to 39 are not compared, so the way back may fill in fields left zero here,
    // such as the image size.
    EXPECT_EQ(bytes.substr(0, 16), dib.substr(0, 16)); // size, width, height, planes, bits
}

// A bitmap handed over as CF_BITMAP reaches other programs as an image of its pixels.
TEST(Clipboard, BitmapIsTakenOverAndPublishedAsAnImage) {
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(3, 2, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(memory, bitmap);
    RECT all{0, 0, 3, 2};
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetPixel(memory, 2, 1, RGB(255, 0, 0));
    // The bitmap must be out of the memory DC before it is handed over.
    SelectObject(memory, old);
    DeleteDC(memory);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // From here the clipboard owns the bitmap, so the test does not delete it.
    EXPECT_EQ(SetClipboardData(CF_BITMAP, bitmap), bitmap);
    CloseClipboard();
    ASSERT_TRUE(TestingClipboardHasImage());
    EXPECT_EQ(TestingClipboardImagePixel(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(TestingClipboardImagePixel(2, 1), RGB(255, 0, 0));
    // Not a bitmap: refused.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(SetClipboardData(CF_BITMAP, reinterpret_cast<HANDLE>(0x1234)), nullptr);
    CloseClipboard();
}

TEST(Clipboard, CallsNeedAnOpenClipboardAndOneOpenerAtATime) {
    HGLOBAL block = Block("x");
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), nullptr); // not open: still the caller's
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_FALSE(CloseClipboard());
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr));
    EXPECT_EQ(SetClipboardData(0x7777, block), nullptr); // unknown format
    CloseClipboard();
    // Both attempts to set the block were refused, so it never changed owner and has to be freed
    // here.
    GlobalFree(block);
}

TEST(Clipboard, EmptyingLeavesNothingForTheNextReader) {
    Put(CF_TEXT, Block("something"));
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(TestingClipboardMimeData("text/plain"), "");
}

} // namespace
