// EnsureFileWritable.
#include "shell/file_access.h"

#include "platform/kernel.h"
#include "platform/message_box.h"

#include <string>

int EnsureFileWritable(const char* path, const char* subject) {
    HFILE file = _lopen(path, OF_READ);
    if (file == HFILE_ERROR)
        file = _lcreat(path, 2);
    if (file == HFILE_ERROR)
        file = _lcreat(path, 0);
    if (file == HFILE_ERROR) {
        const std::string text =
            std::string(subject) +
            " can not be opened or created. Please verify that you have administrator "
            "capabilities or that the program is 'Run As Administator'. Call tech support if "
            "needed.";
        MessageBoxA(nullptr, text.c_str(), "ERROR", MB_OK | MB_ICONINFORMATION);
        return -1;
    }
    _lclose(file);
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes != FILE_ATTRIBUTE_NORMAL)
        SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
    return 0;
}
