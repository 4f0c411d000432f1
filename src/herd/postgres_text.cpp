/*
 * Turns any bytes into text the server accepts and back again. serverText escapes NUL, the
 * backslash, and each byte that does not start a well-formed UTF-8 character, using \xHH or \\.
 * fromServerText undoes those escapes. keptAsIs and isPlainServerText let callers skip both passes
 * when there is nothing to do. characterLength decides, at each position, whether a valid
 * character starts there. withoutSecret masks a password that stands as a word of its own.
 */
#include "herd/postgres_text.hpp"

#include "base/text.hpp"

namespace vezu {
namespace {

bool continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the UTF-8 character at `at`, or 0 when the bytes there are
// not one (a stray byte, an overlong form, a surrogate, past U+10FFFF).
std::size_t characterLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t n) { return static_cast<unsigned char>(text[at + n]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // Leads C0 and C1 could only start overlong two-byte forms, so two-byte leads begin at C2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After E0 the second byte must be at least A0, which rules out overlong forms. After ED
        // it must be at most 9F, which keeps out the surrogates. So ED A0 80 gives 0, and each of
        // its bytes is escaped alone.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // F0 needs 90 or more, which rules out overlong forms. F4 allows at most 8F, which keeps
        // the value at or below U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (at + length > text.size() || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t n = 2; n < length; ++n) {
        if (!continuation(byte(n))) {
            return 0;
        }
    }
    return length;
}

} // namespace

std::string serverText(std::string_view text) {
    if (keptAsIs(text)) {
        return std::string(text);
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string stored;
    stored.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        // NUL is a valid one-byte character, but the server cannot hold it, so its length is
        // forced to 0 and it becomes \x00.
        const std::size_t length = c == '\0' ? 0 : characterLength(text, at);
        // The backslash is doubled before the length is looked at. This keeps every \x the encoder
        // writes unambiguous: a literal "\x41" is stored as "\\x41" and comes back as "\x41".
        if (c == '\\') {
            stored += "\\\\";
        } else if (length == 0) {
            // Only the one bad byte is escaped; 0xFF becomes "\xff". The ++at below then resumes
            // at the next byte.
            const auto byte = static_cast<unsigned char>(c);
            stored += "\\x";
            stored += kHex[byte >> 4];
            stored += kHex[byte & 0xF];
        } else {
            stored.append(text.substr(at, length));
            at += length;
            continue;
        }
        ++at;
    }
    return stored;
}

std::string withoutSecret(std::string text, std::string_view secret) {
    if (secret.empty()) {
        return text;
    }
    // Bytes of 0x80 and above count as word characters, so a secret next to a non-ASCII letter is
    // treated as inside a word.
    const auto wordCharacter = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               static_cast<unsigned char>(c) >= 0x80;
    };
    for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at)) {
        const std::size_t end = at + secret.size();
        const bool alone = (at == 0 || !wordCharacter(text[at - 1])) &&
                           (end == text.size() || !wordCharacter(text[end]));
        if (alone) {
            // After a replacement the search resumes past the "***". For secret "pw" in "pw=pw1",
            // the result is "***=pw1": the second "pw" is followed by '1' and is kept.
            text.replace(at, secret.size(), "***");
            at += 3;
        } else {
            ++at;
        }
    }
    return text;
}

bool keptAsIs(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // These are exactly the cases serverText may escape. Non-ASCII is sent down the slow path
        // without checking whether it is valid UTF-8. Empty text counts as kept.
        if (byte == 0 || byte >= 0x80 || c == '\\') {
            return false;
        }
    }
    return true;
}

bool isPlainServerText(std::string_view stored) {
    return stored.find('\\') == std::string_view::npos;
}

std::string fromServerText(std::string_view stored) {
    std::string text;
    text.reserve(stored.size());
    for (std::size_t at = 0; at < stored.size(); ++at) {
        const char c = stored[at];
        if (c != '\\' || at + 1 >= stored.size()) {
            text += c;
        } else if (stored[at + 1] == '\\') {
            text += '\\';
            ++at;
        } else if (stored[at + 1] == 'x' && at + 3 < stored.size() &&
                   hexDigitValue(stored[at + 2]) >= 0 && hexDigitValue(stored[at + 3]) >= 0) {
            // For example, "\x0a" gives 0*16+10, the byte 10. The at += 3 then skips the x and
            // both digits.
            text += static_cast<char>(hexDigitValue(stored[at + 2]) * 16 +
                                      hexDigitValue(stored[at + 3]));
            at += 3;
        } else {
            text += c; // not ours: kept as it stands
        }
    }
    return text;
}

} // namespace vezu
