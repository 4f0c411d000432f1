/*
 * Turns wanted sheet names into unique acceptable ones: refused characters become "_", the name is
 * cut to fit kSheetNameMax once written with its escapes, and an apostrophe at either end becomes
 * "_". claim() then tries " (2)", " (3)" and on, cutting the base to make room, until the name is
 * not taken once case-folded, and records it.
 */
#include "export/sheet_names.hpp"

#include <algorithm>
#include <vector>

#include "base/cp1252.hpp"
#include "export/ooxml_text.hpp"

namespace vezu {
namespace {

// The next code point of a UTF-8 text; a malformed sequence gives U+FFFD
// for its first byte.
char32_t nextCodePoint(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    int extra = 0;
    char32_t code = lead;
    // F0 to F4 lead four-byte sequences, E0 to EF three, C2 to DF two; C0, C1, F5 and up, and lone
    // continuation bytes are malformed.
    if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        code = lead & 0x07;
    } else if (lead >= 0xE0) {
        extra = lead <= 0xEF ? 2 : -1;
        code = lead & 0x0F;
    } else if (lead >= 0xC2) {
        extra = 1;
        code = lead & 0x1F;
    } else if (lead >= 0x80) {
        extra = -1;
    }
    // Only the lead byte has been consumed, so the bytes after it are read again as their own code
    // points.
    if (extra < 0 || at + static_cast<std::size_t>(extra) > text.size()) {
        return U'\uFFFD';
    }
    for (int i = 0; i < extra; ++i) {
        const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80) {
            return U'\uFFFD';
        }
        code = (code << 6) | (next & 0x3F);
    }
    at += static_cast<std::size_t>(extra);
    return code;
}

std::vector<char32_t> codePoints(std::string_view utf8) {
    std::vector<char32_t> out;
    for (std::size_t at = 0; at < utf8.size();) {
        out.push_back(nextCodePoint(utf8, at));
    }
    return out;
}

std::string toUtf8(const std::vector<char32_t>& codes, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count && i < codes.size(); ++i) {
        appendUtf8(out, codes[i]);
    }
    return out;
}

char32_t lowerCase(char32_t c) {
    if (c >= U'A' && c <= U'Z') {
        return c + 0x20;
    }
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) {
        return c + 0x20;
    }
    // Capitals here are even below 0x138 and from 0x14A to 0x177, odd from 0x139 to 0x148 and from
    // 0x179: 0x141 gives 0x142, 0x14A gives 0x14B, and small letters stay.
    if (c >= 0x100 && c <= 0x17F) {
        // Latin Extended-A: capital and small letters in pairs.
        if (c == 0x130) {
            return U'i';
        }
        if (c == 0x178) {
            return 0xFF;
        }
        if (c == 0x138 || c == 0x149 || c == 0x17F) {
            return c;
        }
        const bool oddCapitals = (c >= 0x139 && c <= 0x148) || c >= 0x179;
        return (c % 2 == 1) == oddCapitals ? c + 1 : c;
    }
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) {
        return c + 0x20;
    }
    if (c >= 0x410 && c <= 0x42F) {
        return c + 0x20;
    }
    if (c >= 0x400 && c <= 0x40F) {
        return c + 0x50;
    }
    return c;
}

bool refused(char32_t c) {
    return c < 0x20 || c == U'[' || c == U']' || c == U':' || c == U'*' || c == U'?' || c == U'/' ||
           c == U'\\';
}

// The length of the first `count` characters once written to the file,
// where each "_xHHHH_" gets its underscore escaped.
std::size_t writtenLength(const std::vector<char32_t>& codes, std::size_t count) {
    std::string ascii;
    for (std::size_t i = 0; i < count; ++i) {
        // Non-ASCII characters become "?", no hex digit, so only ASCII sequences count, and one
        // cut off at count is not counted, as escaping the cut text leaves it alone.
        ascii += codes[i] < 0x80 ? static_cast<char>(codes[i]) : '?';
    }
    std::size_t length = count;
    for (std::size_t at = 0; at < count; ++at) {
        length += opensOoxmlEscape(ascii, at) ? kOoxmlEscapeGrowth : 0;
    }
    return length;
}

// How many of the characters fit in `room` once written to the file.
std::size_t fitting(const std::vector<char32_t>& codes, std::size_t room) {
    std::size_t count = std::min(codes.size(), room);
    // A removed character can end an escape, so the length is checked again: with room 10,
    // "ab_x0041_c" is written as 16 bytes, 9 characters still 15, and 8 give "ab_x0041", no longer
    // a sequence.
    while (writtenLength(codes, count) > room) {
        --count;
    }
    return count;
}

std::vector<char32_t> acceptable(std::string_view wanted) {
    std::vector<char32_t> codes = codePoints(wanted);
    for (char32_t& c : codes) {
        if (refused(c)) {
            c = U'_';
        }
    }
    codes.resize(fitting(codes, kSheetNameMax));
    // Replaced after the cut, so the ends checked are the final ones.
    if (!codes.empty() && codes.front() == U'\'') {
        codes.front() = U'_';
    }
    if (!codes.empty() && codes.back() == U'\'') {
        codes.back() = U'_';
    }
    return codes;
}

} // namespace

std::string foldCase(std::string_view utf8) {
    std::string out;
    for (std::size_t at = 0; at < utf8.size();) {
        appendUtf8(out, lowerCase(nextCodePoint(utf8, at)));
    }
    return out;
}

bool SheetNames::isTaken(std::string_view name) const {
    return taken_.contains(foldCase(name));
}

std::string SheetNames::claim(std::string_view wanted) {
    const std::vector<char32_t> base = acceptable(wanted);
    std::string name = toUtf8(base, base.size());
    // Suffixes count up from 2, each try cutting the base so base and suffix fit once written.
    for (int n = 2; isTaken(name); ++n) {
        const std::string suffix = " (" + std::to_string(n) + ")";
        name = toUtf8(base, fitting(base, kSheetNameMax - suffix.size())) + suffix;
    }
    // Stored folded, so a later name differing only in case counts as taken.
    taken_.insert(foldCase(name));
    return name;
}

} // namespace vezu
