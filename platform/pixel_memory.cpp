// Memory for large 32-bit images: anonymous mappings aligned to the huge-page size, marked for
// transparent huge pages and made resident in one call, freed when the last image sharing them is
// gone.
#include "platform/gdi_p.h"

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kPage = 4096;
// Images from this size on get a mapping of their own: every caller fills its new image at once,
// so its pages are made resident in one call instead of one fault each, and the memory goes back
// to the system when the image goes instead of staying in the heap between larger blocks.
constexpr std::size_t kMappedBytes = std::size_t{1} << 20;

struct Mapping {
    void* address;
    std::size_t length;
};

void Unmap(void* info) {
    auto* mapping = static_cast<Mapping*>(info);
    munmap(mapping->address, mapping->length);
    delete mapping;
}

} // namespace

QImage NewRgb32Image(int width, int height) {
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767)
        return QImage(width, height, QImage::Format_RGB32);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    const std::size_t bytes = rowBytes * static_cast<std::size_t>(height);
    if (bytes < kMappedBytes)
        return QImage(width, height, QImage::Format_RGB32);
    const std::size_t length = (bytes + kPage - 1) / kPage * kPage;
    // Map one huge page more than needed and give back the parts before and after the aligned
    // block.
    void* raw = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return QImage(width, height, QImage::Format_RGB32);
    const auto rawStart = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t start = (rawStart + kHugePage - 1) & ~(kHugePage - 1);
    const std::size_t head = start - rawStart;
    if (head != 0)
        munmap(raw, head);
    const std::size_t tail = kHugePage - head;
    if (tail != 0)
        munmap(reinterpret_cast<void*>(start + length), tail);
    // Only whole huge pages: the rest stays in small pages, so the image is not rounded up in
    // resident memory.
    if (bytes >= kHugePage)
        madvise(reinterpret_cast<void*>(start), bytes / kHugePage * kHugePage, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
    madvise(reinterpret_cast<void*>(start), length, MADV_POPULATE_WRITE);
#endif
    auto* mapping = new Mapping{reinterpret_cast<void*>(start), length};
    return QImage(reinterpret_cast<uchar*>(start), width, height, static_cast<qsizetype>(rowBytes),
                  QImage::Format_RGB32, Unmap, mapping);
}
