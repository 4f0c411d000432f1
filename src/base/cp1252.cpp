/*
 * Converts between Windows-1252 bytes and UTF-8. Bytes become code points through cp1252ToUnicode,
 * where only 0x80..0x9F go through the table, and code points become bytes through
 * unicodeToCp1252, which searches the same table. The append functions copy runs of bytes below
 * 0x80 unchanged and convert only the other bytes. The returning functions reserve the input's
 * size and then call them.
 */
#include "base/cp1252.hpp"

#include <array>

#include "base/utf8.hpp"

namespace vezu {
namespace {

// Code points of bytes 0x80..0x9F; the unassigned ones keep their own value.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

char32_t cp1252ToUnicode(unsigned char byte) {
    // Bytes below 0x80 and from 0xA0 up are their own code point, so only this range is looked up.
    if (byte >= 0x80 && byte <= 0x9F) {
        return kHighControls[byte - 0x80];
    }
    return byte;
}

int unicodeToCp1252(char32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        return static_cast<int>(codePoint);
    }
    // A linear search of 32 entries; a code point that the table holds as its own value is found
    // here too, and anything not in the table gives -1.
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == codePoint) {
            return static_cast<int>(0x80 + i);
        }
    }
    return -1;
}

void appendCp1252AsUtf8(std::string& out, std::string_view bytes) {
    // Text that is all ASCII is appended whole, which skips the byte-by-byte loop.
    if (isAsciiText(bytes)) {
        out.append(bytes);
        return;
    }
    std::size_t plainRun = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80) {
            ++plainRun;
            continue;
        }
        // plainRun counts the ASCII bytes just before i; they are flushed before the converted
        // byte so the order is kept: for "ab" followed by 0x80, plainRun is 2 at i = 2.
        out.append(bytes.data() + i - plainRun, plainRun);
        plainRun = 0;
        appendUtf8(out, cp1252ToUnicode(byte));
    }
    // Flushes the ASCII bytes that follow the last high byte.
    out.append(bytes.data() + bytes.size() - plainRun, plainRun);
}

std::string cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    appendCp1252AsUtf8(out, bytes);
    return out;
}

void appendUtf8AsCp1252(std::string& out, std::string_view utf8) {
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::size_t plainStart = i;
        while (i < utf8.size() && static_cast<unsigned char>(utf8[i]) < 0x80) {
            ++i;
        }
        out.append(utf8.data() + plainStart, i - plainStart);
        if (i == utf8.size()) {
            break;
        }
        const long cp = decodeUtf8(utf8, i);
        // A negative result from decodeUtf8 is taken as malformed input and becomes '?', like a
        // code point the code page lacks.
        const int byte = cp < 0 ? -1 : unicodeToCp1252(static_cast<char32_t>(cp));
        out.push_back(byte < 0 ? '?' : static_cast<char>(byte));
    }
}

std::string utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    appendUtf8AsCp1252(out, utf8);
    return out;
}

} // namespace vezu
