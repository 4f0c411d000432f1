#pragma once

#include <cstdint>
#include <string_view>

#include "base/currency.hpp"

namespace vezu {

// Numbers of a listing line are read the quick way when they have the usual
// form, in one pass over the untrimmed field; anything else goes to the
// careful reader, which gives the same value and the exact error text.

// Steps over leading blanks and a sign; tells whether the sign was a minus.
inline bool skipBlanksAndSign(const char*& at, const char* end) {
    while (at != end && static_cast<unsigned char>(*at) <= ' ') {
        ++at;
    }
    if (at != end && (*at == '-' || *at == '+')) {
        return *at++ == '-';
    }
    return false;
}

// The usual form of an integer: a trimmed text of an optional sign and one to
// nine digits, which cannot leave 32 bits.
inline bool quickListingInteger(std::string_view field, std::int32_t& value) {
    const char* at = field.data();
    const char* const end = at + field.size();
    const bool negative = skipBlanksAndSign(at, end);
    const char* const digits = at;
    const char* const digitsEnd = end - at > 9 ? at + 9 : end;
    std::int32_t magnitude = 0;
    for (; at != digitsEnd && static_cast<unsigned char>(*at - '0') <= 9; ++at) {
        magnitude = magnitude * 10 + (*at - '0');
    }
    if (at == digits) {
        return false;
    }
    while (at != end && static_cast<unsigned char>(*at) <= ' ') {
        ++at;
    }
    value = negative ? -magnitude : magnitude;
    return at == end;
}

// The usual form of money: a trimmed text of an optional sign, up to fourteen
// digits, and a point with up to four decimals, one digit at least in all.
inline bool quickListingMoney(std::string_view field, Currency& value) {
    const char* at = field.data();
    const char* const end = at + field.size();
    const bool negative = skipBlanksAndSign(at, end);
    const char* const whole = at;
    const char* const wholeEnd = end - at > 14 ? at + 14 : end;
    std::int64_t units = 0;
    for (; at != wholeEnd && static_cast<unsigned char>(*at - '0') <= 9; ++at) {
        units = units * 10 + (*at - '0');
    }
    bool digits = at != whole;
    std::int64_t decimals = 0;
    if (at != end && *at == '.') {
        ++at;
        const char* const first = at;
        const char* const decimalsEnd = end - at > 4 ? at + 4 : end;
        for (; at != decimalsEnd && static_cast<unsigned char>(*at - '0') <= 9; ++at) {
            decimals = decimals * 10 + (*at - '0');
        }
        static constexpr std::int64_t kToTenThousandths[] = {10000, 1000, 100, 10, 1};
        decimals *= kToTenThousandths[at - first];
        digits = digits || at != first;
    }
    if (!digits) {
        return false;
    }
    while (at != end && static_cast<unsigned char>(*at) <= ' ') {
        ++at;
    }
    const std::int64_t magnitude = units * Currency::scale + decimals;
    value = Currency{negative ? -magnitude : magnitude};
    return at == end;
}

// A trimmed field as a whole number in decimal digits with an optional sign;
// throws the run-time's conversion error naming the text.
std::int32_t readListingIntegerCarefully(std::string_view rawField);

inline std::int32_t readListingInteger(std::string_view rawField) {
    std::int32_t value;
    if (quickListingInteger(rawField, value)) {
        return value;
    }
    return readListingIntegerCarefully(rawField);
}

// A trimmed field of money, written with a point before the decimals,
// whatever the user's locale. The error names the text with point and comma
// exchanged, as the program reads it after exchanging them.
Currency readListingMoneyCarefully(std::string_view rawField);

inline Currency readListingMoney(std::string_view rawField) {
    Currency value;
    if (quickListingMoney(rawField, value)) {
        return value;
    }
    return readListingMoneyCarefully(rawField);
}

} // namespace vezu
