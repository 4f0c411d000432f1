/*
 * Turns a shown animal identification into a key, and makes control characters visible for
 * display. herdKey walks the UTF-8 text, drops spaces, hyphens, dots, control characters and their
 * pictures, and capitalises the small letters a Windows-1252 listing can hold. It keeps malformed
 * bytes as they are, and an all-digit key longer than 15 characters loses leading zeros down to
 * 15. visibleText swaps each control character for its picture and copies everything else
 * unchanged.
 */
#include "herd/herd_key.hpp"

#include <algorithm>

namespace vezu {
namespace {

constexpr std::size_t kTagDigits = 15;
constexpr char32_t kControlPictures = 0x2400;
constexpr char32_t kDeletePicture = 0x2421;
constexpr char32_t kReplacement = 0xFFFD;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// One character of a UTF-8 text: its code point, or none for a byte that
// does not begin a well-formed sequence (kept as it is).
struct Utf8Char {
    char32_t code = 0;
    std::size_t size = 1;
    bool valid = false;
};

Utf8Char readUtf8(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        return {lead, 1, true};
    }
    // Leads 0xC0 and 0xC1, which can only start overlong two-byte forms, and continuation bytes
    // 0x80 to 0xBF get size 0 and are invalid. Leads above 0xF4 would pass U+10FFFF.
    const std::size_t size = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (size == 0 || lead > 0xF4 || at + size > text.size()) {
        return {};
    }
    // 0x7F >> size keeps the lead's payload bits: 5 for two bytes, 4 for three, 3 for four.
    // Example: é is C3 A9, so 0xC3 & 0x1F = 3, then 3 << 6 | 0x29 = 0xE9.
    char32_t code = lead & (0x7F >> size);
    for (std::size_t n = 1; n < size; ++n) {
        const auto next = static_cast<unsigned char>(text[at + n]);
        if ((next & 0xC0) != 0x80) {
            return {};
        }
        code = code << 6 | (next & 0x3F);
    }
    // Rejects overlong three- and four-byte forms; two-byte overlongs are already ruled out by the
    // 0xC2 lead bound.
    const bool shortest =
        size == 2 || (size == 3 && code >= 0x800) || (size == 4 && code >= 0x10000);
    if (!shortest || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
        return {};
    }
    return {code, size, true};
}

// Below U+10000: the capitals and symbols written here.
void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool isControl(char32_t code) {
    return code < 0x20 || code == 0x7F || (code >= 0x80 && code <= 0x9F);
}

// What visibleText() writes for a control character.
char32_t pictureOf(char32_t control) {
    if (control < 0x20) {
        // C0 control n becomes U+2400 + n, so a tab (0x09) becomes U+2409. C1 controls 0x80 to
        // 0x9F have no picture and become U+FFFD.
        return kControlPictures + control;
    }
    return control == 0x7F ? kDeletePicture : kReplacement;
}

bool isPicture(char32_t code) {
    return (code >= kControlPictures && code < kControlPictures + 0x20) || code == kDeletePicture ||
           code == kReplacement;
}

// The capital of a small letter a Windows-1252 listing can hold, when that
// capital is one too: a..z, à..þ (not ÷), ÿ, š, œ, ž. ß and µ have none.
char32_t capital(char32_t code) {
    // Latin-1 small letters sit 0x20 above their capitals; 0xF7 is the division sign, which has
    // none.
    if ((code >= 'a' && code <= 'z') || (code >= 0xE0 && code <= 0xFE && code != 0xF7)) {
        return code - 0x20;
    }
    switch (code) {
    case 0xFF:
        return 0x178;
    case 0x161:
        return 0x160;
    case 0x153:
        return 0x152;
    case 0x17E:
        return 0x17D;
    default:
        return code;
    }
}

} // namespace

std::string herdKey(std::string_view shownId) {
    std::string key;
    key.reserve(shownId.size());
    for (std::size_t i = 0; i < shownId.size();) {
        const Utf8Char c = readUtf8(shownId, i);
        if (!c.valid) {
            // A malformed byte is copied alone and the scan moves on one byte, so the next byte is
            // tried as a new lead.
            key += shownId[i++];
            continue;
        }
        i += c.size;
        if (c.code == ' ' || c.code == '-' || c.code == '.' || isControl(c.code) ||
            isPicture(c.code)) {
            // Pictures are dropped along with controls, so the key of visibleText's output equals
            // the key of the raw text.
            continue;
        }
        const char32_t upper = capital(c.code);
        if (upper == c.code) {
            // An unchanged character is copied as its original bytes.
            key.append(shownId.substr(i - c.size, c.size));
        } else {
            appendUtf8(key, upper);
        }
    }
    if (key.size() > kTagDigits && std::all_of(key.begin(), key.end(), isDigit)) {
        // Example: 17 digits starting with "000" lose two zeros and keep 15, while 17 starting
        // with a single "0" lose it and keep 16. All zeros give npos, which min turns into keeping
        // 15 zeros.
        const std::size_t zeros = std::min(key.find_first_not_of('0'), key.size() - kTagDigits);
        key.erase(0, zeros);
    }
    return key;
}

std::string visibleText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Char c = readUtf8(text, i);
        // Invalid bytes fall to the else branch and are copied one at a time as they are.
        if (c.valid && isControl(c.code)) {
            appendUtf8(shown, pictureOf(c.code));
        } else {
            shown.append(text.substr(i, c.size));
        }
        i += c.size;
    }
    return shown;
}

} // namespace vezu
