/*
 * Converts UTF-8 text to the code page the report fonts draw and turns each recognised wide or
 * no-break space into a plain space. appendPdfText scans byte by byte with spaceLength and hands
 * each run between spaces to appendUtf8AsCp1252 whole.
 */
#include "pdf/pdf_text.hpp"

#include "base/cp1252.hpp"

namespace vezu {
namespace {

// The length of the UTF-8 space character `s` begins with, or 0.
std::size_t spaceLength(std::string_view s) {
    const auto at = [&s](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    if (s.size() >= 2 && at(0) == 0xC2 && at(1) == 0xA0) {
        return 2; // U+00A0
    }
    if (s.size() < 3) {
        return 0;
    }
    const bool spaces2000 = at(0) == 0xE2 && at(1) == 0x80 && (at(2) <= 0x8A || at(2) == 0xAF);
    const bool medium = at(0) == 0xE2 && at(1) == 0x81 && at(2) == 0x9F;
    const bool ideographic = at(0) == 0xE3 && at(1) == 0x80 && at(2) == 0x80;
    return spaces2000 || medium || ideographic ? 3 : 0; // U+2000..U+200A, U+202F, U+205F, U+3000
}

} // namespace

void appendPdfText(std::string& out, std::string_view utf8) {
    std::size_t from = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        // from marks the start of the pending run, and a space flushes it: for "1", U+202F, "000"
        // the run "1" goes out at i=1, then a space, and both i and from jump to 4.
        const std::size_t length = spaceLength(utf8.substr(i));
        if (length == 0) {
            ++i;
            continue;
        }
        appendUtf8AsCp1252(out, utf8.substr(from, i - from));
        out.push_back(' ');
        i += length;
        from = i;
    }
    appendUtf8AsCp1252(out, utf8.substr(from));
}

} // namespace vezu
