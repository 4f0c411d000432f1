#pragma once

#include <filesystem>
#include <string>

namespace vezu {

// A file name held as UTF-8, as the file system takes it (on Windows the
// narrow strings would be read in the ANSI code page).
inline std::filesystem::path utf8Path(const std::string& utf8) {
    return std::filesystem::path(
        std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

} // namespace vezu
