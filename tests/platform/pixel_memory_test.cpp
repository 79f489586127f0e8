// Memory of new 32-bit images: images of a megabyte or more come resident, rows whole.
#include "platform/gdi_p.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Whether the kernel makes a mapping resident on request (it does from Linux 5.14).
bool KernelPopulates() {
#ifdef MADV_POPULATE_WRITE
    const std::size_t length = 16 * 4096;
    void* p = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        return false;
    const bool populated = madvise(p, length, MADV_POPULATE_WRITE) == 0;
    munmap(p, length);
    return populated;
#else
    return false;
#endif
}

// How many of the pages holding the image's pixels are resident.
std::pair<std::size_t, std::size_t> ResidentPages(const QImage& image) {
    const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(image.constBits()) & ~(page - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(image.constBits()) +
                     static_cast<std::uintptr_t>(image.sizeInBytes());
    std::vector<unsigned char> state((end - begin + page - 1) / page);
    if (mincore(reinterpret_cast<void*>(begin), end - begin, state.data()) != 0)
        return {0, state.size()};
    std::size_t resident = 0;
    for (unsigned char s : state)
        resident += s & 1;
    return {resident, state.size()};
}

} // namespace

TEST(PixelMemory, ImagesOfAMegabyteOrMoreAreResidentBeforeTheyAreWritten) {
    const bool populates = KernelPopulates();
    // Exactly a megabyte, under one huge page, one huge page and a tail, a maximised window.
    for (const auto& [w, h] :
         {std::pair{512, 512}, std::pair{640, 500}, std::pair{1000, 700}, std::pair{1920, 1017}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        QImage image = NewRgb32Image(w, h);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(w, h));
        EXPECT_EQ(image.format(), QImage::Format_RGB32);
        EXPECT_EQ(image.bytesPerLine(), 4 * w);
        if (populates) {
            const auto [resident, pages] = ResidentPages(image);
            EXPECT_EQ(resident, pages) << "pages taken one fault at a time";
        }
        // Every row is writable up to its last pixel and reads back.
        image.fill(0xFF000000u);
        auto* last = reinterpret_cast<QRgb*>(image.scanLine(h - 1));
        last[w - 1] = 0xFF123456u;
        reinterpret_cast<QRgb*>(image.scanLine(h / 2))[w / 2] = 0xFF654321u;
        EXPECT_EQ(image.pixel(w - 1, h - 1), 0xFF123456u);
        EXPECT_EQ(image.pixel(w / 2, h / 2), 0xFF654321u);
        EXPECT_EQ(image.pixel(w - 2, h - 1), 0xFF000000u);
        // A copy that is written to gets pixels of its own.
        QImage copy = image;
        copy.setPixel(0, 0, 0xFFFFFFFFu);
        EXPECT_EQ(image.pixel(0, 0), 0xFF000000u);
        EXPECT_EQ(copy.pixel(w - 1, h - 1), 0xFF123456u);
    }
}
