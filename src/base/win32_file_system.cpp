/*
 * Implements the file functions over Windows handles stored as integers in handle_. Paths go from
 * UTF-8 to wide names, and each failure becomes an InOutError from the last Windows error code.
 */
#include "base/file_system.hpp"

#include <windows.h>

#include <algorithm>

#include "base/native_path.hpp"
#include "base/win32_io_error.hpp"

namespace vezu {
namespace {

HANDLE handleOf(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

std::wstring wideName(const std::string& path) {
    return nativePath(path).wstring();
}

} // namespace

// The sharing flags let other programs keep reading and writing the file while it is open here.
InputFile::InputFile(const std::string& path)
    : handle_(reinterpret_cast<std::intptr_t>(
          ::CreateFileW(wideName(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                        nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr))) {
    if (handleOf(handle_) == INVALID_HANDLE_VALUE) {
        // A folder cannot be opened without backup semantics: access denied.
        throw lastWin32InOutError();
    }
}

InputFile::~InputFile() {
    ::CloseHandle(handleOf(handle_));
}

std::size_t InputFile::read(char* into, std::size_t size) {
    // ReadFile takes a 32-bit count, so a request is capped at 1 GiB. A caller must loop, because
    // only 0 means end of file.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    DWORD got = 0;
    if (!::ReadFile(handleOf(handle_), into, chunk, &got, nullptr)) {
        throw lastWin32InOutError();
    }
    return got;
}

void InputFile::rewind() {
    // A zero offset from FILE_BEGIN makes the next read start at the first byte.
    if (!::SetFilePointerEx(handleOf(handle_), LARGE_INTEGER{}, nullptr, FILE_BEGIN)) {
        throw lastWin32InOutError();
    }
}

bool entryExists(const std::string& path) {
    return ::GetFileAttributesW(wideName(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

void makeFolder(const std::string& path) {
    if (!::CreateDirectoryW(wideName(path).c_str(), nullptr) &&
        ::GetLastError() != ERROR_ALREADY_EXISTS) {
        throw lastWin32InOutError();
    }
}

} // namespace vezu
