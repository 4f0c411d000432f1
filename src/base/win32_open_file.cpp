/*
 * Opens a UTF-8 path with _wfopen, widening the mode string one char per wide char.
 */
#include "base/native_path.hpp"

#include <cstring>

namespace vezu {

std::FILE* openFile(const std::string& utf8, const char* mode) {
    const std::wstring wideMode(mode, mode + std::strlen(mode));
    return ::_wfopen(nativePath(utf8).c_str(), wideMode.c_str());
}

} // namespace vezu
