#pragma once

#include <string>
#include <string_view>

namespace vezu {

// Removes leading and trailing spaces and control characters (code <= 32).
// Inline: the parsers call it for every field.
inline std::string_view trim(std::string_view text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin != end && static_cast<unsigned char>(*begin) <= ' ') {
        ++begin;
    }
    if (begin == end) {
        return {end, 0};
    }
    // The byte at begin is kept, so the search from the end stops there.
    while (static_cast<unsigned char>(end[-1]) <= ' ') {
        --end;
    }
    return {begin, static_cast<std::size_t>(end - begin)};
}

// Characters first..last of a line, counted from 1 and inclusive; the part
// beyond the end of a short line is simply missing.
inline std::string_view slice(std::string_view line, std::size_t first, std::size_t last) {
    if (first == 0 || first > line.size() || last < first) {
        return {};
    }
    return line.substr(first - 1, last - first + 1);
}

// The value of a hexadecimal digit, either case; -1 for any other character.
inline int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Replaces every occurrence of one character by a text.
std::string BuscaTroca(std::string_view text, char32_t from, std::string_view to);

// Exchanges "." and "," throughout a number text.
std::string TrocaVirgPPto(std::string_view text);

} // namespace vezu
