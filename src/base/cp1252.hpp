#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "base/utf8.hpp"

namespace vezu {

// Windows-1252 stands in for the ANSI code page. Every byte maps to one code
// point; the five bytes the code page leaves unassigned map to the C1 controls
// of the same value, so a file's bytes always survive a round trip.
char32_t cp1252ToUnicode(unsigned char byte);

// The byte for a code point, or -1 when the code page cannot hold it.
int unicodeToCp1252(char32_t codePoint);

// Whether every byte is below 0x80: such text is the same in both encodings.
// Inline: the parsers ask it of every field.
inline bool isAsciiText(std::string_view bytes) {
    // Eight bytes at a time: a high bit in any of them shows in the union.
    std::uint64_t high = 0;
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + i, 8);
        high |= word;
    }
    for (; i < bytes.size(); ++i) {
        high |= static_cast<unsigned char>(bytes[i]);
    }
    return (high & 0x8080808080808080ULL) == 0;
}

void appendCp1252AsUtf8(std::string& out, std::string_view bytes);
std::string cp1252ToUtf8(std::string_view bytes);

// Characters the code page cannot hold, and malformed UTF-8, become "?".
void appendUtf8AsCp1252(std::string& out, std::string_view utf8);
std::string utf8ToCp1252(std::string_view utf8);

} // namespace vezu
