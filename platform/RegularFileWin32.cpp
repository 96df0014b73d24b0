// The Windows half: CreateFileA and the handle's type. A name such as CON.trf may open a device;
// only a file on disk is read.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdint>

#include "platform/RegularFile.h"

namespace Platform {

std::FILE* OpenRegularFile(const char* path) {
    if (path == nullptr) {
        return nullptr;
    }
    HANDLE handle = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return nullptr;  // also a directory, which opens only with backup semantics
    }
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
        return nullptr;
    }
    const int fd = _open_osfhandle(reinterpret_cast<std::intptr_t>(handle), _O_RDONLY | _O_TEXT);
    if (fd == -1) {
        CloseHandle(handle);
        return nullptr;
    }
    std::FILE* file = _fdopen(fd, "r");
    if (file == nullptr) {
        _close(fd);  // closes the handle too
    }
    return file;
}

}  // namespace Platform
