#include <cerrno>

#include "serial/platform/win32_api.hpp"
#include "serial/platform/win32_error.hpp"
#include "serial/platform/win32_serial_device.hpp"

namespace vezu::serial::platform {

namespace {

// "COM3" becomes \\.\COM3, which also reaches COM10 and above; a name that
// already carries the device prefix is used as it is.
std::wstring devicePath(const std::string& name) {
    const std::string prefix = "\\\\.\\";
    const std::string path = name.rfind(prefix, 0) == 0 ? name : prefix + name;
    const int size = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(),
                                           static_cast<int>(path.size()), nullptr, 0);
    if (size <= 0) {
        return {};
    }
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), static_cast<int>(path.size()),
                          wide.data(), size);
    return wide;
}

} // namespace

OpenResult openSerialDevice(const std::string& name) {
    const std::wstring path = devicePath(name);
    if (path.empty()) {
        return {nullptr, errnoFromWin32(ERROR_INVALID_NAME), {}};
    }
    // No sharing: a second opener, in this program or another, gets
    // ERROR_ACCESS_DENIED, which is EBUSY here. Who holds it is not known.
    const HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return {nullptr, errnoFromWin32(::GetLastError()), {}};
    }

    // Not every device that opens is a serial port (NUL, a printer).
    ::DCB state{};
    state.DCBlength = sizeof state;
    if (!::GetCommState(handle, &state)) {
        const int error = errnoFromWin32(::GetLastError());
        ::CloseHandle(handle);
        return {nullptr, error == EINVAL || error == EBADF ? ENOTTY : error, {}};
    }
    return {std::make_shared<Win32SerialDevice>(handle), 0, {}};
}

// Windows keeps no lock files: a comm port opens for one program at a time.
void setLockFolder(const std::string&) {}

} // namespace vezu::serial::platform
