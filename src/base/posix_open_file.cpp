/*
 * On POSIX the UTF-8 name is passed to fopen as it is.
 */
#include "base/native_path.hpp"

namespace vezu {

std::FILE* openFile(const std::string& utf8, const char* mode) {
    return std::fopen(utf8.c_str(), mode);
}

} // namespace vezu
