#include "base/win32_io_error.hpp"

#include <windows.h>

#include <string>

namespace vezu {

InOutError win32InOutError(unsigned long code) {
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
        return InOutError("File not found");
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_DIRECTORY:
        return InOutError("Path not found");
    case ERROR_TOO_MANY_OPEN_FILES:
        return InOutError("Too many open files");
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
    case ERROR_UNABLE_TO_MOVE_REPLACEMENT:
        // A file another program holds open (a workbook open in the
        // spreadsheet) is refused like a read-only one.
        return InOutError("File access denied");
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return InOutError("Disk full");
    default:
        return InOutError("I/O error " + std::to_string(code));
    }
}

InOutError lastWin32InOutError() {
    return win32InOutError(::GetLastError());
}

} // namespace vezu
