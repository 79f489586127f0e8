// EnsureFileWritable.
#include "shell/file_access.h"

#include "platform/kernel.h"
#include "platform/message_box.h"

#include <cerrno>
#include <cstring>
#include <string>

int EnsureFileWritable(const char* path, const char* subject) {
    // A name that is a link is left as it is: opening it to create the file, or giving it
    // permissions, would create or change the file the link names, wherever that lies. The
    // writers replace the link itself by a file of their own when they save.
    if (IsSymbolicLink(path))
        return 0;
    errno = 0;
    HFILE file = _lopen(path, OF_READ);
    if (file == HFILE_ERROR)
        file = _lcreat(path, 2);
    if (file == HFILE_ERROR)
        file = _lcreat(path, 0);
    if (file == HFILE_ERROR) {
        const int error = errno;
        const std::string text = std::string(subject) + " can not be opened or created.\n\n" +
                                 path + ": " + (error ? std::strerror(error) : "unknown error") +
                                 "\n\nCheck that the folder exists and that you may write to it.";
        MessageBoxA(nullptr, text.c_str(), "ERROR", MB_OK | MB_ICONINFORMATION);
        return -1;
    }
    _lclose(file);
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes != FILE_ATTRIBUTE_NORMAL)
        SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
    return 0;
}
