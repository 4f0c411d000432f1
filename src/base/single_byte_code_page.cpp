/*
 * Converts between a one-byte code page and UTF-8. codePoints_ maps each byte to its character for
 * decoding. bytes_, sorted by code point, is searched by bisection for encoding. An ASCII
 * character that the table maps to itself is written directly without a search.
 */
#include "base/single_byte_code_page.hpp"

#include <algorithm>

#include "base/cp1252.hpp"
#include "base/utf8.hpp"

namespace vezu {

SingleByteCodePage::SingleByteCodePage(const std::array<char32_t, 256>& codePoints)
    : codePoints_(codePoints) {
    // Only bytes 0x80 to 0xFF go into the search table. Lower bytes are reached only through the
    // direct ASCII path.
    for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
        bytes_.emplace_back(codePoints_[byte], static_cast<unsigned char>(byte));
    }
    // Stable: where two bytes give one character, the first is written.
    std::stable_sort(bytes_.begin(), bytes_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

SingleByteCodePage SingleByteCodePage::windows1252() {
    std::array<char32_t, 256> codePoints{};
    for (unsigned byte = 0; byte <= 0xFF; ++byte) {
        codePoints[byte] = cp1252ToUnicode(static_cast<unsigned char>(byte));
    }
    return SingleByteCodePage(codePoints);
}

void SingleByteCodePage::appendAsUtf8(std::string& out, std::string_view bytes) const {
    for (const char c : bytes) {
        appendUtf8(out, codePoints_[static_cast<unsigned char>(c)]);
    }
}

void SingleByteCodePage::appendFromUtf8(std::string& out, std::string_view utf8) const {
    for (std::size_t i = 0; i < utf8.size();) {
        const long decoded = decodeUtf8(utf8, i);
        const auto codePoint = static_cast<char32_t>(decoded);
        // decoded is tested before codePoint is used as an index, because -1 converts to a huge
        // value.
        if (decoded >= 0 && decoded < 0x80 && codePoints_[codePoint] == codePoint) {
            out.push_back(static_cast<char>(decoded));
            continue;
        }
        const auto found = std::lower_bound(
            bytes_.begin(), bytes_.end(), codePoint,
            [](const auto& entry, char32_t wanted) { return entry.first < wanted; });
        // For a table whose byte 0x80 holds U+20AC, that character gives byte 0x80. A character
        // that is not found, or malformed input, gives '?'.
        const bool held = decoded >= 0 && found != bytes_.end() && found->first == codePoint;
        out.push_back(held ? static_cast<char>(found->second) : '?');
    }
}

} // namespace vezu
