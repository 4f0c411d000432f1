/*
 * Reads a whole file by 64 KiB reads until read returns 0; InputFile closes it on leaving scope.
 */
#include "base/file_system.hpp"

namespace vezu {

std::string readWholeFile(const std::string& path) {
    InputFile file(path);
    std::string bytes;
    char buffer[65536];
    while (const std::size_t got = file.read(buffer, sizeof buffer)) {
        bytes.append(buffer, got);
    }
    return bytes;
}

} // namespace vezu
