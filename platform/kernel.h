// The kernel part of the desktop layer: files, paths, profile strings, memory blocks, ticks and
// the current date. Plain POSIX, no Qt.
//
// Paths. The program writes paths in its own form: backslashes, an optional drive letter, and
// paths from the root of the current drive ("\ZEPO\*.sim"). Such a rooted path resolves under the
// drive root: the directory named by KELDOR_DRIVE, by default ~/.local/share/keldor, created when
// missing. A path beginning with '/' is a native absolute path (the file dialogs return those);
// any other path is relative to the current directory. Each component resolves case-insensitively
// against what exists, exact spelling first; a component that does not exist keeps its spelling.
//
// Implemented: _lopen/_lcreat/_lread/_lwrite/_llseek/_lclose, GetFileAttributesA,
// SetFileAttributesA, DeleteFileA, MoveFileExA, the replace routine (BeginReplaceFile,
// CommitReplaceFile, AbandonReplaceFile, CanReplaceFile, ReplaceFileWhole, ReplacementTarget,
// IsSymbolicLink), CreateDirectoryA,
// ListDirectory (wildcard listing), Get/SetCurrentDirectoryA, Get/WritePrivateProfileStringA,
// GetPrivateProfileIntA, GetTickCount, GlobalAlloc/GlobalLock/GlobalUnlock/GlobalSize/GlobalFree,
// GetLocalTime. Left out: the hidden attribute (no meaning on Linux; accepted and ignored), share
// modes.
#pragma once

#include "platform/types.h"

#include <cstddef>
#include <string>
#include <vector>

// --- Paths -----------------------------------------------------------------------------------

// The drive root directory (native, no trailing slash), created when missing.
std::string DriveRoot();
// The native path for a program path; components that do not exist keep their spelling.
std::string ResolvePath(const char* programPath);
// True when programPath names the drive root or lies under it (rooted or drive-lettered form).
bool IsRootedProgramPath(const char* programPath);
// True when pattern (with * and ?) matches name, ignoring ASCII case.
bool WildcardMatch(const char* pattern, const char* name);

// --- Files (HFILE_ERROR, i.e. -1, on failure) -------------------------------------------------

constexpr int OF_READ = 0x0000;
constexpr int OF_WRITE = 0x0001;
constexpr int OF_READWRITE = 0x0002;
constexpr int OF_SHARE_COMPAT = 0x0000;
constexpr int OF_SHARE_EXCLUSIVE = 0x0010;
constexpr int OF_SHARE_DENY_WRITE = 0x0020;
constexpr int OF_SHARE_DENY_READ = 0x0030;
constexpr int OF_SHARE_DENY_NONE = 0x0040;

constexpr int FILE_BEGIN = 0;
constexpr int FILE_CURRENT = 1;
constexpr int FILE_END = 2;

// Opens regular files only: a directory (EISDIR), FIFO or device (EINVAL) is refused, so that no
// open waits on a pipe nobody writes to.
HFILE _lopen(LPCSTR path, int mode);
// attribute: 0 normal, 1 read-only, 2 hidden (ignored); the file is created or truncated.
HFILE _lcreat(LPCSTR path, int attribute);
// The count read (less than asked at the end of the file), or HFILE_ERROR as UINT.
UINT _lread(HFILE file, LPVOID buffer, UINT count);
UINT _lwrite(HFILE file, LPCSTR buffer, UINT count);
LONG _llseek(HFILE file, LONG offset, int origin);
HFILE _lclose(HFILE file);

// --- Attributes, deletion, directories -------------------------------------------------------

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x0001;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x0002;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x0010;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x0020;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x0080;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

DWORD GetFileAttributesA(LPCSTR path);
// Read-only maps to the owner's write permission; the hidden bit is ignored.
BOOL SetFileAttributesA(LPCSTR path, DWORD attributes);
BOOL DeleteFileA(LPCSTR path);
// Renames a file; with MOVEFILE_REPLACE_EXISTING an existing target is replaced in one step.
// False when the source is missing or a directory, or the target exists without the flag.
constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;
BOOL MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags);

// --- Replacing a file whole ---------------------------------------------------------------------

// Every writer that replaces a file goes through these, so that a failure at any step leaves the
// old file as it was and a new file is either all there, on the disk, or not there at all:
// 1. BeginReplaceFile creates a temporary file in the target's folder, exclusively and without
//    following a link, under a hidden name that no existing file has (".<name>.keldor-new", then
//    ".<name>.keldor-new1" ... when that name is taken); an existing target must be writable.
// 2. The caller writes the new content into it.
// 3. CommitReplaceFile syncs it to the disk, gives it the old file's permissions (a new file gets
//    those of the process's umask), renames it over the target and syncs the folder.
// AbandonReplaceFile removes the temporary file instead. Paths are program paths (kernel rules).
struct ReplacementFile {
    HFILE file = HFILE_ERROR; // the temporary file, open for writing
    std::string temporary;    // its native path
    std::string target;       // the native path it replaces
    bool replacesLink = false; // target is a link that the new file replaces (a file of its own)
};
// What becomes of a name that is a symbolic link. Replace: the new file takes the link's place and
// the file the link names is left as it was, whatever it is (a file that may not be written, a
// folder); the new file gets the permissions of a new file (the program's own files in the data
// directory).
// ThroughLink: the file the link names (following every link in turn) is replaced, in its own
// folder and with its own permissions, and the link stays, as desktop editors save a document the
// user chose (a link to a file not there yet creates that file).
enum class LinkAtTarget { Replace, ThroughLink };
// The native path a write with `links` replaces for the program path: the path itself, or with
// ThroughLink the file at the end of its links. ELOOP in errno and an empty result for a circle
// of links.
std::string ReplacementTarget(LPCSTR path, LinkAtTarget links);
// True when the program path names a symbolic link itself (dangling or not).
bool IsSymbolicLink(LPCSTR path);
// FALSE with errno (EACCES for a target that may not be written) when nothing could be created.
BOOL BeginReplaceFile(LPCSTR path, ReplacementFile* replacement,
                      LinkAtTarget links = LinkAtTarget::Replace);
// Closes the file. FALSE with errno when the file could not be synced, closed or renamed; the
// temporary file is then gone and the old file is as it was. A failed folder sync (after the
// rename) does not undo the save.
BOOL CommitReplaceFile(ReplacementFile* replacement);
// Closes and removes the temporary file, keeping errno.
void AbandonReplaceFile(ReplacementFile* replacement);
// Whether the file at path could be replaced now: a temporary file is created and removed again,
// and nothing else changes. FALSE with errno when it could not.
BOOL CanReplaceFile(LPCSTR path, LinkAtTarget links = LinkAtTarget::Replace);
// The whole of the above for size bytes in memory. created (when given) tells whether the
// temporary file could be created at all, so that a caller can tell a file it cannot create
// from one it cannot write.
BOOL ReplaceFileWhole(LPCSTR path, const void* bytes, std::size_t size, bool* created = nullptr,
                      LinkAtTarget links = LinkAtTarget::Replace);

BOOL CreateDirectoryA(LPCSTR path, void* securityAttributes);

struct DirEntry {
    std::string name; // as spelled on disk
    bool isDirectory;
};
// The entries of the directory part of pattern whose names match its last component
// ("\ZEPO\*.sim"), ignoring case, sorted by name ignoring case. Empty when the directory is
// missing.
std::vector<DirEntry> ListDirectory(LPCSTR pattern);

// Native paths. Returns the length written (without the NUL), or the size needed when too small.
DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer);
BOOL SetCurrentDirectoryA(LPCSTR path);

// --- Profile strings (INI files) --------------------------------------------------------------

// Copies the value (or the default) into buffer, truncated to size - 1; returns the length copied.
// A null key lists the section's keys, a null section the file's sections, each NUL-terminated,
// with a second NUL at the end.
DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                               DWORD size, LPCSTR fileName);
UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR fileName);
// A null value deletes the key; a null key deletes the section. The file is rewritten whole.
BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);
// The whole text of a settings file (empty when it is missing), and the value of a key in such a
// text as GetPrivateProfileStringA finds it (untruncated): the readers of settings files take
// their values from the text, so that they can be given bytes without a file.
std::string ProfileFileText(LPCSTR fileName);
std::string ProfileStringFromText(const std::string& text, LPCSTR section, LPCSTR key,
                                  LPCSTR defaultValue);

// --- Time -------------------------------------------------------------------------------------

// Milliseconds since an arbitrary start, monotonic.
DWORD GetTickCount();

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
void GetLocalTime(SYSTEMTIME* time);

// --- Memory blocks ----------------------------------------------------------------------------

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GMEM_DDESHARE = 0x2000;

// Null on failure. Blocks are always zero-filled.
HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);
LPVOID GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
std::size_t GlobalSize(HGLOBAL block);
// Returns null on success, the block on failure.
HGLOBAL GlobalFree(HGLOBAL block);
