// The imaging operations: captured bitmaps as images, BMP and TIFF files read back equal, PCX
// files decoded by ImageMagick equal to the 256-colour reduction, the clipboard and printing.
#include "platform/clipboard.h"
#include "platform/imaging.h"
#include "platform/printer.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_print.h"
#include "platform/win.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A bitmap in a memory context: a colour ramp of 64 x 48 (more than 256 colours) with a white
// band and black text, or with flat fills only (a graph's few colours).
struct Picture {
    // The context is made by its member initialiser, before the constructor body needs it for the
    // bitmap.
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap;
    HGDIOBJ old;
    int w, h;
    Picture(int width, int height, bool ramp) : w(width), h(height) {
        bitmap = CreateCompatibleBitmap(dc, w, h);
        // The context's former bitmap is kept so that the destructor can select it again.
        old = SelectObject(dc, bitmap);
        RECT all{0, 0, w, h};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        if (ramp) {
            // The ramp fills the upper half only. At 64 x 48 that is 64 * 24 = 1536 different
            // colours, with red up to 63 * 4 = 252 and green up to 23 * 10 = 230, so neither cast
            // wraps.
            for (int y = 0; y < h / 2; ++y)
                for (int x = 0; x < w; ++x)
                    SetPixel(dc, x, y,
                             RGB(static_cast<BYTE>(x * 4), static_cast<BYTE>(y * 10), 128));
        } else {
            // Later fills cover earlier ones. In a 30 x 20 picture red spans x 2 to 14 and y 2 to
            // 9, and blue spans x 15 to 27 and y 4 to 15; the clipboard test picks its pixels from
            // these.
            Fill(2, 2, w / 2, h / 2, RGB(255, 0, 0));
            Fill(w / 2, 4, w - 2, h - 4, RGB(0, 0, 255));
            Fill(4, h / 2, w / 3, h - 2, RGB(0, 128, 0));
        }
        SetBkMode(dc, TRANSPARENT);
        TextOutA(dc, 2, h - 16, "pH 7", 4);
    }
    ~Picture() {
        // A bitmap cannot be deleted while it is selected into a context, so the old one goes back
        // first.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    void Fill(int l, int t, int r, int b, COLORREF c) {
        HBRUSH brush = CreateSolidBrush(c);
        RECT rect{l, t, r, b};
        // FillRect leaves out the right and bottom edges, so neighbouring fills that share a
        // coordinate do not overlap.
        FillRect(dc, &rect, brush);
        DeleteObject(brush);
    }
    // Goes row by row from the top left, the order that EightBitPixels and DecodeWithImageMagick
    // also use, so the vectors can be compared directly.
    std::vector<COLORREF> Pixels() const {
        std::vector<COLORREF> out;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                out.push_back(GetPixel(dc, x, y));
        return out;
    }
};

// The pixels of an 8-bit image from its header, colour table and bottom-up rows.
std::vector<COLORREF> EightBitPixels(const ImageDescriptor& image) {
    const BITMAPINFOHEADER& h = *image.bmh;
    const BYTE* table = reinterpret_cast<const BYTE*>(image.bmh) + h.biSize;
    // The pixels follow a full table of 256 four-byte entries, 1024 bytes, even when the picture
    // uses only a few colours.
    const BYTE* bits = table + 4 * 256;
    // DIB rows are padded to a multiple of four bytes: a width of 63 gives (63 + 3) / 4 * 4 = 64.
    int stride = (h.biWidth + 3) / 4 * 4;
    std::vector<COLORREF> out;
    for (int y = 0; y < h.biHeight; ++y)
        for (int x = 0; x < h.biWidth; ++x) {
            // The last stored row is the top of the picture, so y = 0 of 48 rows reads stored row
            // 47. The byte found there is an index into the colour table.
            const BYTE* q = table + 4 * bits[(h.biHeight - 1 - y) * stride + x];
            // Table entries hold blue, green, red and a spare byte, hence the reversed order.
            out.push_back(RGB(q[2], q[1], q[0]));
        }
    return out;
}

// Returns what a shell command writes to its standard output, or an empty string when the pipe
// cannot be opened. The exit status is not passed on, so callers judge by the text.
std::string Capture(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return out;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    ::pclose(pipe);
    return out;
}

// ImageMagick's decoding of a file as RGB pixels (binary PPM), or nothing when it fails.
std::vector<COLORREF> DecodeWithImageMagick(const std::string& path, int& w, int& h) {
    std::string ppm = Capture("convert '" + path + "' -depth 8 ppm:- 2>/dev/null");
    std::vector<COLORREF> out;
    int max = 0, consumed = 0;
    // %n stores the number of characters read so far and is not counted in the result, hence 3. A
    // maximum of 255 means one byte per sample, which the loop below relies on.
    if (std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &w, &h, &max, &consumed) != 3 || max != 255)
        return out;
    // One whitespace byte separates the header from the samples. For "P6", "63 48" and "255" on
    // lines of their own, consumed is 12 and the samples start at 13.
    std::size_t at = static_cast<std::size_t>(consumed) + 1;
    // Output that was cut short counts as a failure; 63 x 48 pixels need 9072 bytes after the
    // header.
    if (ppm.size() < at + static_cast<std::size_t>(w * h * 3))
        return out;
    // Plain char may be signed, so each sample is cast to BYTE before RGB combines it.
    for (int i = 0; i < w * h; ++i, at += 3)
        out.push_back(RGB(static_cast<BYTE>(ppm[at]), static_cast<BYTE>(ppm[at + 1]),
                          static_cast<BYTE>(ppm[at + 2])));
    return out;
}

// Gives each test a directory of its own for the files it writes, and undoes the redirection of
// printing afterwards.
class Imaging : public testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep runs at the same time apart. An earlier process may
        // have had the same id, so leftovers are removed before the directory is made.
        dir_ = fs::temp_directory_path() /
               ("keldor-imaging-test-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        TestingResetPrintDriver();
        fs::remove_all(dir_);
    }
    std::string Path(const char* name) const { return (dir_ / name).string(); }
    fs::path dir_;
};

} // namespace

TEST_F(Imaging, BitmapBecomesA24BitImage) {
    Picture picture(64, 48, true);
    ImageDescriptor image;
    ASSERT_EQ(BitmapToImage(picture.dc, picture.bitmap, &image), 0);
    ASSERT_NE(image.bmh, nullptr);
    EXPECT_EQ(image.bmh->biSize, 40u);
    EXPECT_EQ(image.bmh->biWidth, 64);
    EXPECT_EQ(image.bmh->biHeight, 48);
    EXPECT_EQ(image.bmh->biBitCount, 24);
    FreeImage(&image);
    // FreeImage also clears the descriptor, so a freed image can be told from a live one.
    EXPECT_EQ(image.bmh, nullptr);
    EXPECT_EQ(image.dib, nullptr);
    EXPECT_NE(BitmapToImage(picture.dc, nullptr, &image), 0);
}

TEST_F(Imaging, BmpAndTiffFilesReadBackEqual) {
    Picture picture(64, 48, true);
    ImageDescriptor image;
    ASSERT_EQ(BitmapToImage(picture.dc, picture.bitmap, &image), 0);
    for (const char* name : {"graph.bmp", "graph.tif"}) {
        SCOPED_TRACE(name);
        std::string path = Path(name);
        int result = std::string(name).ends_with(".bmp") ? SaveImageBmp(path.c_str(), &image, 0)
                                                         : SaveImageTiff(path.c_str(), &image, 1);
        ASSERT_EQ(result, 0);
        TestingImage back = TestingReadImageFile(path);
        ASSERT_EQ(back.width, 64);
        ASSERT_EQ(back.height, 48);
        // Compared with the picture itself and not with the image in memory, so the check covers
        // the capture as well as the writing and reading.
        EXPECT_EQ(back.pixels, picture.Pixels());
    }
    // The BMP file's own header: "BM", 24 bits per pixel.
    std::ifstream bmp(Path("graph.bmp"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(bmp)), std::istreambuf_iterator<char>());
    // 54 bytes are the 14-byte file header and the 40-byte info header; a larger file also holds
    // pixels.
    ASSERT_GT(bytes.size(), 54u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    // The bit count lies 14 bytes into the info header, so at 14 + 14 = 28 in the file, low byte
    // first.
    EXPECT_EQ(static_cast<int>(bytes[28]), 24);
    // A directory that does not exist cannot take a file.
    EXPECT_NE(SaveImageBmp(Path("missing/graph.bmp").c_str(), &image, 0), 0);
    FreeImage(&image);
    // The descriptor was emptied by FreeImage, and saving an image that is not there must report
    // failure.
    EXPECT_NE(SaveImageTiff(Path("empty.tif").c_str(), &image, 1), 0);
}

TEST_F(Imaging, PcxOfTheReducedImageDecodesToTheSamePixels) {
    // As the graph export does it: an 8-bit work image, 256 colours, then the PCX file.
    for (bool ramp : {true, false}) {
        SCOPED_TRACE(ramp ? "many colours" : "few colours");
        Picture picture(63, 48, ramp); // an odd width: PCX lines are padded to even
        ImageDescriptor image, work;
        ASSERT_EQ(BitmapToImage(picture.dc, picture.bitmap, &image), 0);
        // The caller supplies the target of the reduction: ReduceImageColors fills a work image
        // that must already exist in the same size.
        ASSERT_EQ(AllocateImage(&work, image.bmh->biWidth, image.bmh->biHeight, 8), 0);
        ASSERT_EQ(ReduceImageColors(256, &image, &work), 0);
        std::vector<COLORREF> reduced = EightBitPixels(work);
        if (!ramp) { // a graph's few colours survive exactly
            EXPECT_EQ(reduced, picture.Pixels());
        }
        std::string path = Path("graph.pcx");
        ASSERT_EQ(SaveImagePcx(path.c_str(), &work), 0);

        std::ifstream file(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // 128 bytes of header, then at the end the marker byte and 256 * 3 palette bytes, 769
        // together. Anything beyond that is pixel data.
        ASSERT_GT(bytes.size(), 128u + 769u);
        // The four leading bytes are the PCX signature, the format version, run-length encoding
        // and 8 bits per pixel.
        EXPECT_EQ(bytes[0], 0x0A);
        EXPECT_EQ(bytes[1], 5);
        EXPECT_EQ(bytes[2], 1);
        EXPECT_EQ(bytes[3], 8);
        EXPECT_EQ(bytes[65], 1);                     // one plane
        EXPECT_EQ(static_cast<BYTE>(bytes[66]), 64); // bytes per line, even
        EXPECT_EQ(bytes[bytes.size() - 769], 0x0C);  // the palette marker

        if (std::system("command -v convert >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "ImageMagick's convert is not installed";
        int w = 0, h = 0;
        std::vector<COLORREF> decoded = DecodeWithImageMagick(path, w, h);
        ASSERT_EQ(w, 63);
        ASSERT_EQ(h, 48);
        // Compared with the reduced pixels, not the picture's, because the ramp loses colours on
        // its way to 256.
        EXPECT_EQ(decoded, reduced);
        FreeImage(&work);
        FreeImage(&image);
    }
}

TEST_F(Imaging, WorkImagesAndReductionRefuseWhatTheyCannotDo) {
    ImageDescriptor image, work;
    EXPECT_NE(AllocateImage(&work, 10, 10, 16), 0);
    EXPECT_NE(AllocateImage(&work, 0, 10, 8), 0);
    Picture picture(20, 10, false);
    ASSERT_EQ(BitmapToImage(picture.dc, picture.bitmap, &image), 0);
    EXPECT_NE(ReduceImageColors(256, &image, &work), 0); // no work image
    // One pixel wider than the picture, which is enough for the reduction to refuse.
    ASSERT_EQ(AllocateImage(&work, 21, 10, 8), 0);
    EXPECT_NE(ReduceImageColors(256, &image, &work), 0); // another size
    FreeImage(&work);
    FreeImage(&image);
}

TEST_F(Imaging, CopyPutsTheImageOnTheClipboardAsADib) {
    Picture picture(30, 20, false);
    ImageDescriptor image;
    ASSERT_EQ(BitmapToImage(picture.dc, picture.bitmap, &image), 0);
    ASSERT_EQ(CopyImageToClipboard(nullptr, &image), 0);
    // Freed before the clipboard is read, so the checks below pass only if the clipboard has its
    // own copy of the pixels.
    FreeImage(&image);
    ASSERT_TRUE(TestingClipboardHasImage());
    EXPECT_EQ(TestingClipboardImagePixel(5, 5), RGB(255, 0, 0));
    EXPECT_EQ(TestingClipboardImagePixel(25, 10), RGB(0, 0, 255));
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE dib = GetClipboardData(CF_DIB);
    ASSERT_NE(dib, nullptr);
    // A CF_DIB block starts with its BITMAPINFOHEADER. The handle stays the clipboard's, so it is
    // unlocked but not freed.
    auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(dib));
    EXPECT_EQ(header->biWidth, 30);
    GlobalUnlock(dib);
    CloseClipboard();
}

TEST_F(Imaging, PrintImagePrintsAPageOfItsOwnOrOnTheOpenPage) {
    std::string pdf = Path("image.pdf");
    TestingDirectPrintingTo(pdf);
    Picture picture(64, 48, false);
    ImageDescriptor image;
    ASSERT_EQ(BitmapToImage(picture.dc, picture.bitmap, &image), 0);
    HDC printer = CreateDCA("keldor", "PDF file", "FILE:", nullptr);
    ASSERT_NE(printer, nullptr);
    RECT area{0, 0, 4000, 3000}; // 4 x 3 inches
    // No document is open yet, so PrintImage has to start one and finish it: the job is closed
    // afterwards and the file is there.
    ASSERT_EQ(PrintImage(nullptr, printer, 0, &image, &area, 0, 0), 0);
    EXPECT_FALSE(TestingPrintJobOpen());
    ASSERT_TRUE(fs::exists(pdf));
    // Removed so that finding the file again at the end proves the second job wrote it.
    fs::remove(pdf);

    DOCINFOA doc{static_cast<int>(sizeof(DOCINFOA)), " ", nullptr, nullptr, 0};
    ASSERT_GT(StartDocA(printer, &doc), 0);
    ASSERT_GT(StartPage(printer), 0);
    ASSERT_EQ(PrintImage(nullptr, printer, 0, &image, &area, 0, 0), 0);
    EXPECT_TRUE(TestingPrintJobOpen()); // the caller's page and document stay open
    EndPage(printer);
    EndDoc(printer);
    DeleteDC(printer);
    FreeImage(&image);
    ASSERT_TRUE(fs::exists(pdf));
    if (std::system("command -v pdfimages >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "poppler-utils not installed";
    // One image of 64 x 48 pixels on page 1.
    std::string list = Capture("pdfimages -list '" + pdf + "'");
    // The listing is matched with its column spacing: page 1, image 0, its type, then width and
    // height.
    EXPECT_NE(list.find("   1     0 image      64    48"), std::string::npos) << list;
}
