/*
 * Reads the running executable's file version from its version resource. The module path is
 * fetched into a buffer that doubles until it fits, the resource is loaded into a vector, and the
 * fixed-info block gives the four 16-bit parts; any failing step returns a default FileVersion.
 */
#include "app/file_version.hpp"

#include <string>
#include <vector>

#include <windows.h>

namespace vezu {

// An executable without a version resource reads as 0.0.0.0.
FileVersion runningFileVersion() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0) {
            return {};
        }
        // A length equal to the buffer size means the path was cut short, so the buffer doubles
        // (260 to 520) and the call repeats.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
    if (size == 0) {
        return {};
    }
    std::vector<unsigned char> buffer(size);
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedSize = 0;
    if (!GetFileVersionInfoW(path.c_str(), 0, size, buffer.data()) ||
        !VerQueryValueW(buffer.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedSize) ||
        fixedSize < sizeof(VS_FIXEDFILEINFO)) {
        return {};
    }
    return {HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
            HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS)};
}

} // namespace vezu
