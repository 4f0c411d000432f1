/*
 * Moves UTF-8 names to and from std::filesystem::path as char8_t text, so the library converts
 * them.
 */
#include "base/native_path.hpp"

namespace vezu {

std::filesystem::path nativePath(std::string_view utf8) {
    return std::filesystem::path(
        std::u8string_view(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string utf8Path(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

std::size_t fileNameStart(std::string_view utf8) {
    // The whole length minus the length of the last part: "a/b.txt" gives 7 - 5 = 2.
    return utf8.size() - utf8Path(nativePath(utf8).filename()).size();
}

} // namespace vezu
