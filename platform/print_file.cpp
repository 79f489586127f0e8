// The PDF file of a print job, replaced whole through the kernel's replace routine, and the check
// that the painted document reached the file in full.
#include "platform/print_file_p.h"

#include "platform/kernel_p.h"
#include "platform/message_box.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The end of a PDF: "startxref", the offset of the cross-reference table, "%%EOF", within the
// last bytes of the file.
constexpr std::size_t kTailBytes = 1024;

bool ReadAt(int fd, off_t offset, std::string& out, std::size_t count) {
    out.assign(count, '\0');
    const ssize_t got = ::pread(fd, out.data(), count, offset);
    if (got < 0)
        return false;
    out.resize(static_cast<std::size_t>(got));
    return true;
}

void ShowFailure(const std::string& path, const std::string& reason) {
    const std::string text =
        "I'm sorry. The printout could not be written to the file " + path + ".\n" + reason;
    MessageBoxA(nullptr, text.c_str(), "PRINT ERROR", MB_OK | MB_ICONINFORMATION);
}

std::string Reason(int error) {
    return std::string(std::strerror(error != 0 ? error : EIO)) + ".";
}

// Why the document did not reach its file whole. The printer's engine does not report its
// failed writes, so the file is asked again: a write and a sync at its end fail as the engine's
// did (a full disk, a file size limit, a quota) and give the system's reason. The file is thrown
// away after this, so what the probe adds does not matter.
std::string WhyIncomplete(int fd) {
    static const std::string kUnknown =
        "The file was not written completely; the disk may be full.";
    if (fd < 0 || ::lseek(fd, 0, SEEK_END) < 0)
        return kUnknown;
    const std::string block(64 * 1024, '\0');
    const ssize_t wrote = ::write(fd, block.data(), block.size());
    if (wrote < 0)
        return Reason(errno);
    if (static_cast<std::size_t>(wrote) < block.size()) {
        // A short write: the next one says why.
        if (::write(fd, block.data(), block.size()) < 0)
            return Reason(errno);
    }
    if (::fsync(fd) != 0)
        return Reason(errno);
    return kUnknown;
}

} // namespace

bool PdfFileComplete(const std::string& nativePath) {
    const int fd = ::open(nativePath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat st {};
    bool complete = false;
    std::string tail, table;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        const off_t size = st.st_size;
        const off_t from = size > static_cast<off_t>(kTailBytes) ? size - kTailBytes : 0;
        if (ReadAt(fd, from, tail, static_cast<std::size_t>(size - from))) {
            const std::size_t mark = tail.rfind("startxref");
            const std::size_t eof = tail.rfind("%%EOF");
            if (mark != std::string::npos && eof != std::string::npos && eof > mark &&
                tail.find_first_not_of("\r\n", eof + 5) == std::string::npos) {
                const char* digits = tail.c_str() + mark + 9;
                char* end = nullptr;
                const long long offset = std::strtoll(digits, &end, 10);
                complete = end != digits && offset > 0 && offset < size &&
                           ReadAt(fd, static_cast<off_t>(offset), table, 4) && table == "xref";
            }
        }
    }
    ::close(fd);
    return complete;
}

bool PrintFile::Begin(const std::string& finalPath) {
    Abandon();
    finalPath_ = finalPath;
    if (BeginReplaceFile(finalPath.c_str(), &replacement_))
        return true;
    ShowFailure(finalPath_, Reason(errno));
    return false;
}

bool PrintFile::Finish() {
    if (!Open())
        return false;
    // The document is written by the printer's own engine; a full disk shows as a file that ends
    // short of its trailer. The test driver's failing write cuts the file to half its length.
    if (WriteFailsNow(replacement_.temporary)) {
        struct stat st {};
        if (::stat(replacement_.temporary.c_str(), &st) == 0)
            ::truncate(replacement_.temporary.c_str(), st.st_size / 2);
    }
    if (!PdfFileComplete(replacement_.temporary))
        return Fail(WhyIncomplete(replacement_.file));
    if (!CommitReplaceFile(&replacement_))
        return Fail(Reason(errno));
    return true;
}

void PrintFile::Abandon() {
    AbandonReplaceFile(&replacement_);
}

bool PrintFile::FailWriting() {
    return Fail(WhyIncomplete(replacement_.file));
}

bool PrintFile::Fail(const std::string& reason) {
    Abandon();
    ShowFailure(finalPath_, reason);
    return false;
}
