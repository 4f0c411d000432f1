/*
 * Appends PDF content-stream tokens to one byte string. Each operand ends with a space and each
 * operator with a newline, so calls chain operands first, then the operator, as in
 * number().number().op("Td"). number() clamps, rounds to five decimals and trims zeros using
 * integer arithmetic. text() wraps bytes in parentheses, writing syntax characters, controls and
 * non-ASCII bytes as three-digit octal escapes.
 */
#include "pdf/content_stream.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace vezu {
namespace {

// Every number written lies within plus or minus this bound; larger values are clamped rather than
// rejected.
constexpr double kLimit = 32767;
constexpr std::uint32_t kScale = 100000; // five decimals; 32767 of them fit

// Bytes a string operand writes as an octal escape: controls, delimiters and
// everything beyond ASCII, as the PDF library does.
constexpr bool needsEscape(unsigned char c) {
    switch (c) {
    case '#':
    case '%':
    case '(':
    case ')':
    case '/':
    case '<':
    case '>':
    case '[':
    case '\\':
    case ']':
    case '{':
    case '}':
        return true;
    default:
        return c < 0x20 || c >= 0x7F;
    }
}

} // namespace

ContentStream& ContentStream::number(double value) {
    // NaN becomes 0 before clamping.
    if (std::isnan(value)) {
        value = 0;
    }
    value = std::fmax(-kLimit, std::fmin(kLimit, value));
    char digits[32];
    char* at = digits;
    // A zero, including negative zero, is written without a sign.
    if (std::signbit(value) && value != 0) {
        *at++ = '-';
    }
    // The magnitude is rounded half up to a count of hundred-thousandths: 1.234567 gives 123457,
    // which splits into whole 1 and fraction 23457, written "1.23457".
    const auto scaled = static_cast<std::uint32_t>(std::fabs(value) * kScale + 0.5);
    const std::uint32_t whole = scaled / kScale;
    std::uint32_t fraction = scaled % kScale;
    at = std::to_chars(at, digits + sizeof digits, whole).ptr;
    if (fraction != 0) {
        int places = 5;
        // Trailing zeros are removed with their places: 2.5 gives fraction 50000, which becomes
        // fraction 5 with 1 place, written "2.5".
        while (fraction % 10 == 0) {
            fraction /= 10;
            --places;
        }
        *at++ = '.';
        char* end = at + places;
        // Digits are filled from the right, which keeps leading zeros: 0.05 gives fraction 5 with
        // 2 places, written "0.05".
        for (char* d = end; d != at;) {
            *--d = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        at = end;
    }
    *at++ = ' ';
    bytes_.append(digits, at);
    return *this;
}

ContentStream& ContentStream::text(std::string_view bytes) {
    bytes_ += '(';
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (needsEscape(u)) {
            // Each escape is a backslash and three octal digits; u>>6 is at most 3 for a byte. '('
            // (0x28) becomes \050.
            const char escaped[4] = {'\\', static_cast<char>('0' + (u >> 6)),
                                     static_cast<char>('0' + ((u >> 3) & 7)),
                                     static_cast<char>('0' + (u & 7))};
            bytes_.append(escaped, 4);
        } else {
            bytes_ += c;
        }
    }
    bytes_ += ") ";
    return *this;
}

// The name's bytes are appended as given, with no escaping.
ContentStream& ContentStream::name(std::string_view name) {
    bytes_ += '/';
    bytes_.append(name);
    bytes_ += ' ';
    return *this;
}

ContentStream& ContentStream::op(std::string_view name) {
    bytes_.append(name);
    bytes_ += '\n';
    return *this;
}

} // namespace vezu
