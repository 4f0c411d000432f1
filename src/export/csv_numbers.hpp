#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace vezu {

// Integers and money written straight into room the caller has made: digits
// two at a time from a table, the length known before the first digit.
// Short numbers are put together in a word whose first byte in memory is its
// lowest, as on every machine the program is built for.
static_assert(std::endian::native == std::endian::little);

inline constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// Per highest set bit: the digit count of its smallest number, plus a carry
// into the count that numbers from the next power of ten up reach.
inline constexpr std::array<std::uint64_t, 32> kDigitCountSteps = [] {
    std::array<std::uint64_t, 32> steps{};
    for (unsigned bit = 0; bit < 32; ++bit) {
        const std::uint64_t low = std::uint64_t{1} << bit;
        const std::uint64_t high = (low << 1) - 1;
        std::uint64_t digits = 1;
        std::uint64_t power = 10;
        while (power <= low) {
            power *= 10;
            ++digits;
        }
        steps[bit] = digits << 32;
        if (power <= high) {
            steps[bit] += (std::uint64_t{1} << 32) - power;
        }
    }
    return steps;
}();

inline unsigned decimalDigits(std::uint32_t value) {
    const auto bit = static_cast<unsigned>(std::bit_width(value | 1U)) - 1;
    return static_cast<unsigned>((value + kDigitCountSteps[bit]) >> 32);
}

inline unsigned decimalDigits(std::uint64_t value) {
    if (value <= UINT32_MAX) {
        return decimalDigits(static_cast<std::uint32_t>(value));
    }
    unsigned digits = 10;
    for (value /= 10'000'000'000ULL; value > 0; value /= 10) {
        ++digits;
    }
    return digits;
}

template <typename Unsigned> char* writeDigits(char* at, Unsigned value, unsigned digits) {
    char* p = at + digits;
    while (value >= 100) {
        const auto pair = static_cast<std::size_t>(value % 100);
        value /= 100;
        p -= 2;
        std::memcpy(p, kDigitPairs.data() + 2 * pair, 2);
    }
    if (value >= 10) {
        std::memcpy(p - 2, kDigitPairs.data() + 2 * static_cast<std::size_t>(value), 2);
    } else {
        p[-1] = static_cast<char>('0' + value);
    }
    return at + digits;
}

// The four digits of a value below 10000, leading zeros included, as the
// word whose bytes in memory are those digits in order.
inline std::uint32_t fourDigits(std::uint32_t value) {
    std::uint16_t high;
    std::uint16_t low;
    std::memcpy(&high, kDigitPairs.data() + 2 * (value / 100), 2);
    std::memcpy(&low, kDigitPairs.data() + 2 * (value % 100), 2);
    return high | static_cast<std::uint32_t>(low) << 16;
}

inline char* writeUnsigned(char* at, std::uint64_t value) {
    if (value < 10'000) {
        // Most values: four digit bytes stored at once, the leading zeros
        // shifted out first.
        // Leading zeros are the first bytes, the word's low ones; the last
        // digit stays even when it is a zero.
        const std::uint32_t word = fourDigits(static_cast<std::uint32_t>(value));
        const auto zeros =
            static_cast<unsigned>(std::countr_zero((word ^ 0x30303030U) | 0x01000000U)) / 8;
        const std::uint32_t digits = word >> (8 * zeros);
        std::memcpy(at, &digits, 4);
        return at + 4 - zeros;
    }
    if (value <= UINT32_MAX) {
        const auto narrow = static_cast<std::uint32_t>(value);
        return writeDigits(at, narrow, decimalDigits(narrow));
    }
    return writeDigits(at, value, decimalDigits(value));
}

inline std::uint64_t magnitude(std::int64_t value) {
    return value < 0 ? 0ULL - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

// At most 20 bytes.
inline char* writeInteger(char* at, std::int64_t value) {
    *at = '-';
    at += value < 0 ? 1 : 0;
    return writeUnsigned(at, magnitude(value));
}

// Room for the longest money text written in place: sign, eleven digits,
// the separator's eight bytes and four decimals.
inline constexpr std::size_t kMoneyRoom = 1 + 11 + 8 + 4;

// Ten-thousandths in the general form, for magnitudes of at most eleven
// whole digits (beyond, the general form is that of a double): no decimals
// when whole, otherwise `separator` (its first `separatorLength` of eight
// readable bytes) and the decimals without trailing zeros.
inline char* writeMoney(char* at, std::int64_t tenThousandths, const char* separator,
                        std::size_t separatorLength) {
    const std::uint64_t all = magnitude(tenThousandths);
    const std::uint64_t whole = all / 10'000;
    const auto fraction = static_cast<unsigned>(all % 10'000);
    *at = '-';
    at += tenThousandths < 0 ? 1 : 0;
    at = writeUnsigned(at, whole);
    if (fraction == 0) {
        return at;
    }
    std::memcpy(at, separator, 8);
    at += separatorLength;
    // Trailing zeros are the last bytes of the word, its top ones; the
    // fraction has a digit other than zero.
    const std::uint32_t word = fourDigits(fraction);
    std::memcpy(at, &word, 4);
    const auto zeros = static_cast<unsigned>(std::countl_zero(word ^ 0x30303030U)) / 8;
    return at + 4 - zeros;
}

} // namespace vezu
