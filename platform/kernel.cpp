// The kernel part of the desktop layer over POSIX: files, path mapping, profile strings, memory
// blocks and time. See kernel.h for the path rules.
#include "platform/kernel.h"

#include "platform/kernel_p.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Serves a program that uses backslash paths, drive letters and HFILE handles from plain POSIX
// calls. Calls that take a program path pass it, or its directory part, through ResolvePath, which
// puts rooted paths under DriveRoot and fits the case of each component to the disk, giving a
// native path for open, stat or rename. Creates, writes and moves also consult the shared
// FileFailures switch before touching the disk, so that a test can count them and make a chosen
// one fail. File handles are plain descriptors; memory handles point to a header that GlobalLock
// steps over to reach the data.
bool EqualNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The casts to unsigned char are required: tolower is undefined for a negative char, which bytes
// above 127 become where char is signed.
bool LessNoCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) <
               std::tolower(static_cast<unsigned char>(y));
    });
}

bool HasDriveLetter(const std::string& p) {
    return p.size() >= 2 && p[1] == ':' && std::isalpha(static_cast<unsigned char>(p[0]));
}

// Resolves one component inside dir: the exact name when it exists, else the first entry that
// matches ignoring case, else the name as given.
std::string ResolveComponent(const std::string& dir, const std::string& name) {
    if (name == "." || name == "..")
        return name;
    std::string exact = dir + "/" + name;
    struct stat st;
    // lstat does not follow links, so a dangling link counts as an existing name and is not
    // swapped for a case variant.
    if (::lstat(exact.c_str(), &st) == 0)
        return name;
    // An empty dir stands for the root, because ResolvePath starts a native absolute path from an
    // empty base.
    DIR* d = ::opendir(dir.empty() ? "/" : dir.c_str());
    if (!d)
        return name;
    std::string found = name;
    while (dirent* e = ::readdir(d)) {
        if (EqualNoCase(e->d_name, name)) {
            found = e->d_name;
            break;
        }
    }
    ::closedir(d);
    return found;
}

// True when the armed countdown reaches this operation.
bool FailsNow(int& countdown) {
    // With 2 armed, the first call leaves 1 and passes, the second reaches 0 and fails. At 0 the
    // left test stops further decrements, so one arming fails one operation.
    return countdown > 0 && --countdown == 0;
}

// Matches only files directly in the folder: with "/a/b" set, "/a/b/c" is refused, but "/a/b/c/d"
// is not, as its last slash is at 6 rather than 4.
bool InReadOnlyFolder(const std::string& native) {
    const std::string& folder = FileFailures().readOnlyFolder;
    if (folder.empty())
        return false;
    const std::size_t slash = native.find_last_of('/');
    return slash != std::string::npos && native.compare(0, slash, folder) == 0 &&
           slash == folder.size();
}

void Record(const char* operation, const std::string& path, const std::string& source = {}) {
    std::vector<FileOperationEvent>& events = FileFailures().events;
    // The cap bounds memory in a long run; the counters in the switch are raised by the callers
    // and go on past it.
    if (events.size() < kMaxFileEvents)
        events.push_back({operation, path, source});
}

// Opens a regular file without waiting on it: a FIFO or a device named like one of the program's
// files is refused (EINVAL) rather than read from or written to.
int OpenRegular(const std::string& native, int flags, mode_t perms = 0) {
    struct stat named {};
    if (::stat(native.c_str(), &named) == 0 && !S_ISREG(named.st_mode)) {
        errno = S_ISDIR(named.st_mode) ? EISDIR : EINVAL;
        return -1;
    }
    // O_NONBLOCK keeps the open from hanging if a FIFO takes the name after the stat above. It is
    // cleared again once the descriptor is known to be a regular file, so callers get a blocking
    // one.
    const int fd = ::open(native.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, perms);
    if (fd < 0)
        return -1;
    // Checked again on the descriptor itself, since the name may refer to something else by the
    // time it is opened.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        // Set after the close, which could overwrite errno.
        errno = error;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::string CurrentDirectory() {
    std::error_code ec;
    fs::path p = fs::current_path(ec);
    return ec ? std::string(".") : p.string();
}

} // namespace

FileFailureSwitch& FileFailures() {
    // Built on first use and shared by all callers, so what a test arms here is what the file
    // operations see.
    static FileFailureSwitch failures;
    return failures;
}

bool CreateFailsNow(const std::string& nativePath) {
    FileFailureSwitch& failures = FileFailures();
    ++failures.creates;
    Record("create", nativePath);
    // The countdown stands first so that each create advances it, even one that the folder test
    // would refuse anyway.
    return FailsNow(failures.createCountdown) || InReadOnlyFolder(nativePath);
}

bool WriteFailsNow(const std::string& nativePath) {
    FileFailureSwitch& failures = FileFailures();
    ++failures.writes;
    Record("write", nativePath);
    return FailsNow(failures.writeCountdown);
}

bool SyncFailsNow(const std::string& nativePath) {
    FileFailureSwitch& failures = FileFailures();
    ++failures.syncs;
    Record("sync", nativePath);
    return FailsNow(failures.syncCountdown);
}

bool RenameFailsNow(const std::string& nativeSource, const std::string& nativeTarget) {
    FileFailureSwitch& failures = FileFailures();
    ++failures.renames;
    Record("rename", nativeTarget, nativeSource);
    return FailsNow(failures.renameCountdown) || InReadOnlyFolder(nativeTarget);
}

void RecordFolderSync(const std::string& nativeFolder) {
    ++FileFailures().folderSyncs;
    Record("folder sync", nativeFolder);
}

// --- Paths -----------------------------------------------------------------------------------

std::string DriveRoot() {
    std::string root;
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("KELDOR_DRIVE"); env && *env) {
        root = env;
    } else {
        const char* home = std::getenv("HOME");
        root = std::string(home && *home ? home : "/tmp") + "/.local/share/keldor";
    }
    // Stops at one character so that a root of "/" survives.
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    std::error_code ec;
    fs::create_directories(root, ec);
    return root;
}

bool IsRootedProgramPath(const char* programPath) {
    std::string p = programPath ? programPath : "";
    if (HasDriveLetter(p))
        return true;
    return !p.empty() && p[0] == '\\';
}

std::string ResolvePath(const char* programPath) {
    std::string p = programPath ? programPath : "";
    std::string base;
    // Tested before the backslashes are converted: afterwards "\ZEPO" would look like the native
    // path "/ZEPO".
    if (IsRootedProgramPath(p.c_str())) {
        base = DriveRoot();
        // The letter is dropped, so "C:\ZEPO" and "D:\ZEPO" name the same directory. "C:a.sim"
        // also lands in the drive root, not in the current directory.
        if (HasDriveLetter(p))
            p = p.substr(2);
    } else if (!p.empty() && p[0] == '/') {
        base = "";
    } else {
        base = CurrentDirectory();
    }
    std::replace(p.begin(), p.end(), '\\', '/');

    std::string out = base;
    std::stringstream parts(p);
    std::string part;
    // Each component is looked up in the directory built so far, so a corrected spelling carries
    // into the next lookup. With "zepo" on disk and no New.sim in it, "\ZEPO\New.sim" gives the
    // drive root plus "/zepo/New.sim". A ".." stays in the result for the system to resolve.
    while (std::getline(parts, part, '/')) {
        if (part.empty() || part == ".")
            continue;
        const std::string component = ResolveComponent(out, part);
        out += '/';
        out += component;
    }
    // Reached for a native "/", which has an empty base and no components.
    if (out.empty())
        out.assign(1, '/');
    return out;
}

bool WildcardMatch(const char* pattern, const char* name) {
    // Iterative matcher with backtracking over the last '*'.
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*name) {
        char pc = static_cast<char>(std::tolower(static_cast<unsigned char>(*pattern)));
        char nc = static_cast<char>(std::tolower(static_cast<unsigned char>(*name)));
        // Tested before the literal comparison, so that a '*' in the name cannot use up the
        // pattern's '*' as an ordinary character.
        if (*pattern == '*') {
            star = pattern++;
            resume = name;
        } else if (*pattern && (*pattern == '?' || pc == nc)) {
            ++pattern;
            ++name;
        } else if (star) {
            // Lets the last '*' swallow one more character and retries from there. For "*.sim"
            // against "a.b.sim", the '.' after "a" matches but 's' fails on 'b', so the star grows
            // until it covers "a.b" and ".sim" fits.
            pattern = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == '*')
        ++pattern;
    // Only trailing stars may be left over. "*.*" therefore needs a real dot and does not match
    // "README".
    return *pattern == '\0';
}

// --- Files -----------------------------------------------------------------------------------

HFILE _lopen(LPCSTR path, int mode) {
    if (!path)
        return HFILE_ERROR;
    int flags = O_RDONLY;
    // Only the two low bits choose the access; the share bits above them are ignored, so 0x0012
    // opens for reading and writing.
    switch (mode & 0x3) {
    case OF_WRITE:
        flags = O_WRONLY;
        break;
    case OF_READWRITE:
        flags = O_RDWR;
        break;
    default:
        break;
    }
    const int fd = OpenRegular(ResolvePath(path), flags);
    return fd < 0 ? HFILE_ERROR : fd;
}

HFILE _lcreat(LPCSTR path, int attribute) {
    if (!path)
        return HFILE_ERROR;
    std::string native = ResolvePath(path);
    if (CreateFailsNow(native)) {
        errno = EACCES;
        return HFILE_ERROR;
    }
    // Takes effect only when the file is new, and less the umask. The returned descriptor can be
    // written even with 0444, so a read-only file can still be filled after its creation.
    mode_t perms = (attribute & 1) ? 0444 : 0644;
    const int fd = OpenRegular(native, O_RDWR | O_CREAT | O_TRUNC, perms);
    return fd < 0 ? HFILE_ERROR : fd;
}

UINT _lread(HFILE file, LPVOID buffer, UINT count) {
    if (file < 0 || (!buffer && count))
        return static_cast<UINT>(HFILE_ERROR);
    auto* p = static_cast<char*>(buffer);
    UINT done = 0;
    // read may deliver less than asked, so it is repeated until the count is met or the file ends.
    // An error part way returns HFILE_ERROR although the buffer and the file position have already
    // changed.
    while (done < count) {
        ssize_t n = ::read(file, p + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return static_cast<UINT>(HFILE_ERROR);
        }
        if (n == 0)
            break;
        done += static_cast<UINT>(n);
    }
    return done;
}

UINT _lwrite(HFILE file, LPCSTR buffer, UINT count) {
    if (file < 0 || (!buffer && count))
        return static_cast<UINT>(HFILE_ERROR);
    // An injected failure imitates a full disk: half the bytes are really written and the short
    // count is returned with ENOSPC, so 100 asked gives 50. Callers must compare the result with
    // the count, not just with HFILE_ERROR.
    const bool full = WriteFailsNow("");
    if (full)
        count /= 2;
    UINT done = 0;
    while (done < count) {
        ssize_t n = ::write(file, buffer + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return static_cast<UINT>(HFILE_ERROR);
        }
        done += static_cast<UINT>(n);
    }
    if (full)
        errno = ENOSPC;
    return done;
}

LONG _llseek(HFILE file, LONG offset, int origin) {
    // An origin other than FILE_CURRENT or FILE_END counts from the start.
    int whence = origin == FILE_CURRENT ? SEEK_CUR : origin == FILE_END ? SEEK_END : SEEK_SET;
    off_t r = ::lseek(file, offset, whence);
    return r < 0 ? HFILE_ERROR : static_cast<LONG>(r);
}

HFILE _lclose(HFILE file) {
    return (file < 0 || ::close(file) != 0) ? HFILE_ERROR : 0;
}

// --- Attributes, deletion, directories -------------------------------------------------------

DWORD GetFileAttributesA(LPCSTR path) {
    if (!path)
        return INVALID_FILE_ATTRIBUTES;
    struct stat st;
    if (::stat(ResolvePath(path).c_str(), &st) != 0)
        return INVALID_FILE_ATTRIBUTES;
    DWORD a = 0;
    if (S_ISDIR(st.st_mode))
        a |= FILE_ATTRIBUTE_DIRECTORY;
    if (!(st.st_mode & S_IWUSR))
        a |= FILE_ATTRIBUTE_READONLY;
    // NORMAL is given only when no other bit is set; a directory without owner write permission
    // yields 0x0011.
    return a ? a : FILE_ATTRIBUTE_NORMAL;
}

BOOL SetFileAttributesA(LPCSTR path, DWORD attributes) {
    if (!path)
        return FALSE;
    std::string native = ResolvePath(path);
    struct stat st;
    if (::stat(native.c_str(), &st) != 0)
        return FALSE;
    mode_t mode = st.st_mode & 07777;
    // Setting read-only clears write permission for everyone, while clearing it restores only the
    // owner's: 0666 becomes 0444, then 0644.
    if (attributes & FILE_ATTRIBUTE_READONLY)
        mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
    else
        mode |= S_IWUSR;
    return ::chmod(native.c_str(), mode) == 0 ? TRUE : FALSE;
}

BOOL DeleteFileA(LPCSTR path) {
    if (!path)
        return FALSE;
    std::string native = ResolvePath(path);
    struct stat st;
    // stat follows links, so a link to a directory is refused as well, while for a link to a file
    // the unlink removes the link and not the file.
    if (::stat(native.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return FALSE;
    return ::unlink(native.c_str()) == 0 ? TRUE : FALSE;
}

BOOL MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags) {
    if (!from || !to)
        return FALSE;
    const std::string source = ResolvePath(from);
    const std::string target = ResolvePath(to);
    struct stat st;
    if (::stat(source.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return FALSE;
    if (!(flags & MOVEFILE_REPLACE_EXISTING) && ::stat(target.c_str(), &st) == 0)
        return FALSE;
    // Asked only after the checks above, so a move refused by them is neither counted nor
    // recorded.
    if (RenameFailsNow(source, target)) {
        errno = EACCES;
        return FALSE;
    }
    return ::rename(source.c_str(), target.c_str()) == 0 ? TRUE : FALSE;
}

BOOL CreateDirectoryA(LPCSTR path, void*) {
    if (!path)
        return FALSE;
    return ::mkdir(ResolvePath(path).c_str(), 0755) == 0 ? TRUE : FALSE;
}

std::vector<DirEntry> ListDirectory(LPCSTR pattern) {
    std::vector<DirEntry> out;
    std::string p = pattern ? pattern : "";
    std::replace(p.begin(), p.end(), '\\', '/');
    std::string dirPart, mask;
    size_t slash = p.find_last_of('/');
    bool drive = HasDriveLetter(p);
    if (slash == std::string::npos) {
        mask = drive ? p.substr(2) : p;
        // Cut from the original pattern, not from the converted copy: ResolvePath must still see
        // the backslash to recognise a rooted path. Both strings have the same length, so the
        // index fits either.
        dirPart = drive ? std::string(pattern).substr(0, 2) : ".";
    } else {
        mask = p.substr(slash + 1);
        // A slash at 0 is kept, as "\*.sim" would otherwise leave an empty directory part, which
        // means the current directory instead of the drive root.
        dirPart = std::string(pattern ? pattern : "").substr(0, slash == 0 ? 1 : slash);
    }
    // A pattern that ends in a slash lists the whole directory.
    if (mask.empty())
        mask.assign(1, '*');
    std::string dir = ResolvePath(dirPart.c_str());
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        return out;
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == ".." || !WildcardMatch(mask.c_str(), name.c_str()))
            continue;
        struct stat st;
        // Follows links, so a link to a directory is listed as one; an entry that cannot be
        // examined is listed as a file.
        bool isDir = ::stat((dir + "/" + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        out.push_back({name, isDir});
    }
    ::closedir(d);
    std::sort(out.begin(), out.end(),
              [](const DirEntry& a, const DirEntry& b) { return LessNoCase(a.name, b.name); });
    return out;
}

DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer) {
    std::string cwd = CurrentDirectory();
    // The size must leave room for the NUL. For "/home", a size of 5 returns 6 and copies nothing,
    // while 6 copies it and returns 5, so a result below size means success.
    if (!buffer || size <= cwd.size())
        return static_cast<DWORD>(cwd.size() + 1);
    std::memcpy(buffer, cwd.c_str(), cwd.size() + 1);
    return static_cast<DWORD>(cwd.size());
}

BOOL SetCurrentDirectoryA(LPCSTR path) {
    if (!path)
        return FALSE;
    // Moves the whole process, and with it the base that ResolvePath gives to relative paths.
    return ::chdir(ResolvePath(path).c_str()) == 0 ? TRUE : FALSE;
}

// --- Time ------------------------------------------------------------------------------------

TickCountSwitch& TickCounts() {
    static TickCountSwitch s;
    return s;
}

DWORD GetTickCount() {
    if (TickCountSwitch& fake = TickCounts(); fake.fake) {
        // The value is taken before the step is added: from 100 with step 10, readings give 100,
        // 110, 120.
        const DWORD now = static_cast<DWORD>(fake.now);
        fake.now = static_cast<DWORD>(fake.now + fake.step);
        ++fake.reads;
        return now;
    }
    using namespace std::chrono;
    // The cast keeps only what fits a DWORD, so the count wraps in a long run; compare readings by
    // unsigned subtraction.
    return static_cast<DWORD>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void GetLocalTime(SYSTEMTIME* t) {
    if (!t)
        return;
    using namespace std::chrono;
    // Read once, so that the seconds and the milliseconds below belong to the same moment.
    auto now = system_clock::now();
    std::time_t secs = system_clock::to_time_t(now);
    std::tm tm{};
    ::localtime_r(&secs, &tm);
    // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    t->wYear = static_cast<WORD>(tm.tm_year + 1900);
    t->wMonth = static_cast<WORD>(tm.tm_mon + 1);
    t->wDayOfWeek = static_cast<WORD>(tm.tm_wday);
    t->wDay = static_cast<WORD>(tm.tm_mday);
    t->wHour = static_cast<WORD>(tm.tm_hour);
    t->wMinute = static_cast<WORD>(tm.tm_min);
    t->wSecond = static_cast<WORD>(tm.tm_sec);
    t->wMilliseconds =
        static_cast<WORD>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
}

// --- Memory blocks ---------------------------------------------------------------------------

namespace {
// The header in front of each block. An HGLOBAL is the address of this header, so the contents
// must be reached through GlobalLock.
struct GlobalBlock {
    std::size_t size;
    int locks;
    // The data follows the header, aligned for any type.
    alignas(std::max_align_t) unsigned char data[1];
};
} // namespace

HGLOBAL GlobalAlloc(UINT, std::size_t bytes) {
    // At least one data byte is allocated even for a request of 0, while GlobalSize still reports
    // the 0 asked for.
    std::size_t total = offsetof(GlobalBlock, data) + (bytes ? bytes : 1);
    // calloc provides the promised zero fill and also starts the lock count at 0.
    void* raw = std::calloc(1, total);
    if (!raw)
        return nullptr;
    auto* b = static_cast<GlobalBlock*>(raw);
    b->size = bytes;
    return b;
}

LPVOID GlobalLock(HGLOBAL block) {
    if (!block)
        return nullptr;
    auto* b = static_cast<GlobalBlock*>(block);
    // Blocks do not move, so nested locks return the same address and only the count changes.
    ++b->locks;
    return b->data;
}

BOOL GlobalUnlock(HGLOBAL block) {
    if (!block)
        return FALSE;
    auto* b = static_cast<GlobalBlock*>(block);
    if (b->locks > 0)
        --b->locks;
    // TRUE means still locked: after two locks, the first unlock returns TRUE and the second
    // FALSE, so FALSE is no sign of failure here.
    return b->locks > 0 ? TRUE : FALSE;
}

std::size_t GlobalSize(HGLOBAL block) {
    return block ? static_cast<GlobalBlock*>(block)->size : 0;
}

// Frees whatever the lock count says, which ends the life of pointers obtained from GlobalLock.
// Null is accepted, as free ignores it.
HGLOBAL GlobalFree(HGLOBAL block) {
    std::free(block);
    return nullptr;
}
