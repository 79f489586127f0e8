// The one routine by which every writer replaces a file whole: a temporary file created
// exclusively beside the target, written, synced, given the old file's permissions, renamed over
// the target, the folder synced. See kernel.h.
#include "platform/kernel.h"

#include "platform/kernel_p.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kTemporaryMark = ".keldor-new";
// Tries beyond the first name, for names left behind by a crash or taken by someone else.
constexpr int kTemporaryTries = 100;
// The part of the target's name kept in the temporary name, so that the temporary name stays
// within the 255 bytes a file name may have.
constexpr std::size_t kNameBytesKept = 200;

std::string FolderOf(const std::string& native) {
    const std::size_t slash = native.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : native.substr(0, slash);
}

std::string NameOf(const std::string& native) {
    const std::size_t slash = native.find_last_of('/');
    return slash == std::string::npos ? native : native.substr(slash + 1);
}

std::string TemporaryName(const std::string& target, int attempt) {
    const std::string folder = FolderOf(target);
    std::string name = NameOf(target).substr(0, kNameBytesKept);
    std::string out = folder == "/" ? std::string("/.") : folder + "/.";
    out += name;
    out += kTemporaryMark;
    if (attempt > 0)
        out += std::to_string(attempt);
    return out;
}

// The permissions a new file gets from the process's umask.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void SyncFolder(const std::string& folder) {
    RecordFolderSync(folder);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Links followed before a circle of links is assumed, as the system's own limit.
constexpr int kMaxLinksFollowed = 40;

// The path with its folder written without links, "." or "..", when that folder exists.
std::string InCanonicalFolder(const std::string& native) {
    char* folder = ::realpath(FolderOf(native).c_str(), nullptr);
    if (!folder)
        return native;
    std::string out = folder;
    std::free(folder);
    return (out == "/" ? out : out + "/") + NameOf(native);
}

// The file at the end of the links from native, or empty with ELOOP.
std::string FollowLinks(std::string native) {
    for (int followed = 0; followed <= kMaxLinksFollowed; ++followed) {
        struct stat st {};
        if (::lstat(native.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return followed == 0 ? native : InCanonicalFolder(native);
        std::string named(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t length = ::readlink(native.c_str(), named.data(), named.size());
        if (length < 0)
            return native;
        named.resize(static_cast<std::size_t>(length));
        // A relative link names a file from the link's own folder.
        native = (!named.empty() && named[0] == '/') ? named : FolderOf(native) + "/" + named;
    }
    errno = ELOOP;
    return {};
}

} // namespace

std::string ReplacementTarget(LPCSTR path, LinkAtTarget links) {
    const std::string native = ResolvePath(path);
    return links == LinkAtTarget::ThroughLink ? FollowLinks(native) : native;
}

bool IsSymbolicLink(LPCSTR path) {
    if (!path || !*path)
        return false;
    struct stat st {};
    return ::lstat(ResolvePath(path).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

BOOL BeginReplaceFile(LPCSTR path, ReplacementFile* replacement, LinkAtTarget links) {
    if (!replacement || !path || !*path) {
        errno = EINVAL;
        return FALSE;
    }
    *replacement = ReplacementFile{};
    const std::string target = ReplacementTarget(path, links);
    if (target.empty())
        return FALSE;
    // A link that the new file replaces: what it names is neither written nor looked at.
    struct stat own {};
    const bool replacesLink = links == LinkAtTarget::Replace &&
                              ::lstat(target.c_str(), &own) == 0 && S_ISLNK(own.st_mode);
    struct stat st {};
    if (!replacesLink && ::stat(target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            errno = EISDIR;
            return FALSE;
        }
        // An existing file that may not be written is not replaced either.
        if (::access(target.c_str(), W_OK) != 0)
            return FALSE;
    }
    for (int attempt = 0; attempt < kTemporaryTries; ++attempt) {
        const std::string temporary = TemporaryName(target, attempt);
        if (CreateFailsNow(temporary)) {
            errno = EACCES;
            return FALSE;
        }
        // Created here and now, or not at all: an existing file or link of that name is left
        // alone and the next name is tried. Private until it takes the target's place.
        const int fd =
            ::open(temporary.c_str(),
                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
        if (fd >= 0) {
            replacement->file = fd;
            replacement->temporary = temporary;
            replacement->target = target;
            replacement->replacesLink = replacesLink;
            return TRUE;
        }
        if (errno != EEXIST)
            return FALSE;
    }
    errno = EEXIST;
    return FALSE;
}

BOOL CommitReplaceFile(ReplacementFile* replacement) {
    if (!replacement || replacement->file == HFILE_ERROR) {
        errno = EINVAL;
        return FALSE;
    }
    int error = 0;
    // A full disk can show only when the data reach it: the new file takes the old one's place
    // only once it is on the disk.
    if (SyncFailsNow(replacement->temporary))
        error = EIO;
    else if (::fsync(replacement->file) != 0)
        error = errno;
    if (error == 0) {
        struct stat old {};
        const mode_t mode =
            !replacement->replacesLink && ::stat(replacement->target.c_str(), &old) == 0
                ? (old.st_mode & 07777)
                : NewFileMode();
        // Best effort: a file system without permissions keeps the private ones.
        ::fchmod(replacement->file, mode);
    }
    if (::close(replacement->file) != 0 && error == 0)
        error = errno;
    replacement->file = HFILE_ERROR;
    if (error == 0) {
        if (RenameFailsNow(replacement->temporary, replacement->target))
            error = EACCES;
        else if (::rename(replacement->temporary.c_str(), replacement->target.c_str()) != 0)
            error = errno;
    }
    if (error != 0) {
        ::unlink(replacement->temporary.c_str());
        replacement->temporary.clear();
        errno = error;
        return FALSE;
    }
    replacement->temporary.clear();
    // The rename is lasting only once the folder's entries are on the disk.
    SyncFolder(FolderOf(replacement->target));
    return TRUE;
}

void AbandonReplaceFile(ReplacementFile* replacement) {
    if (!replacement)
        return;
    const int error = errno;
    if (replacement->file != HFILE_ERROR)
        ::close(replacement->file);
    replacement->file = HFILE_ERROR;
    if (!replacement->temporary.empty())
        ::unlink(replacement->temporary.c_str());
    replacement->temporary.clear();
    errno = error;
}

BOOL CanReplaceFile(LPCSTR path, LinkAtTarget links) {
    ReplacementFile probe;
    if (!BeginReplaceFile(path, &probe, links))
        return FALSE;
    AbandonReplaceFile(&probe);
    return TRUE;
}

BOOL ReplaceFileWhole(LPCSTR path, const void* bytes, std::size_t size, bool* created,
                      LinkAtTarget links) {
    if (created)
        *created = false;
    if (!bytes && size) {
        errno = EINVAL;
        return FALSE;
    }
    ReplacementFile replacement;
    if (!BeginReplaceFile(path, &replacement, links))
        return FALSE;
    if (created)
        *created = true;
    errno = 0;
    const UINT written =
        _lwrite(replacement.file, static_cast<LPCSTR>(bytes), static_cast<UINT>(size));
    if (written != size) {
        if (errno == 0)
            errno = EIO;
        AbandonReplaceFile(&replacement);
        return FALSE;
    }
    return CommitReplaceFile(&replacement);
}
