/*
 * Translates Win32 error codes into errno values in two ways. errnoFromWin32 maps any failure,
 * falling back to EINVAL for codes it does not list. deviceGoneErrno answers only for codes that
 * mean the device went away and returns 0 otherwise, so callers test it first and fall back to
 * errnoFromWin32. Some codes differ between the two: ERROR_ACCESS_DENIED is EBUSY in the first but
 * EIO in the second.
 */
#include "serial/platform/win32_error.hpp"

#include <cerrno>

namespace vezu::serial::platform {

namespace {

// Not in every SDK's headers.
constexpr DWORD kErrorNoSuchDevice = 433;

} // namespace

int errnoFromWin32(DWORD code) {
    switch (code) {
    case ERROR_SUCCESS:
        return 0;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_UNIT:
    case ERROR_BAD_NETPATH:
        return ENOENT;
    case ERROR_DEV_NOT_EXIST:
    case ERROR_DEVICE_REMOVED:
    case kErrorNoSuchDevice:
        return ENODEV;
    case ERROR_DEVICE_NOT_CONNECTED:
        return ENXIO;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_BUSY:
        return EBUSY;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_INVALID_FUNCTION:
    case ERROR_NOT_SUPPORTED:
        return ENOTTY;
    case ERROR_INVALID_HANDLE:
        return EBADF;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
    case ERROR_NO_SYSTEM_RESOURCES:
        return ENOMEM;
    // deviceGoneErrno gives EIO for the same code; callers check first whether the abort was their
    // own.
    case ERROR_OPERATION_ABORTED:
        return ECANCELED;
    case ERROR_SEM_TIMEOUT:
    case ERROR_COUNTER_TIMEOUT:
        return ETIMEDOUT;
    case ERROR_BAD_COMMAND:
    case ERROR_GEN_FAILURE:
    case ERROR_NOT_READY:
    case ERROR_IO_DEVICE:
    case ERROR_HANDLE_EOF:
    case ERROR_BROKEN_PIPE:
        return EIO;
    default:
        // As the C run-time's own mapping does with codes it does not know.
        return EINVAL;
    }
}

int deviceGoneErrno(DWORD code) {
    switch (code) {
    case ERROR_DEV_NOT_EXIST:
    case ERROR_DEVICE_REMOVED:
    case kErrorNoSuchDevice:
        return ENODEV;
    case ERROR_DEVICE_NOT_CONNECTED:
        return ENXIO;
    // Drivers of USB adapters answer these once the adapter is unplugged.
    case ERROR_ACCESS_DENIED:
    case ERROR_BAD_COMMAND:
    case ERROR_GEN_FAILURE:
    case ERROR_NOT_READY:
    case ERROR_IO_DEVICE:
    case ERROR_HANDLE_EOF:
    case ERROR_BROKEN_PIPE:
    case ERROR_FILE_NOT_FOUND:
    case ERROR_OPERATION_ABORTED:
        return EIO;
    default:
        return 0;
    }
}

} // namespace vezu::serial::platform
