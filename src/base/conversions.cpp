/*
 * Converts text to 32-bit integers, doubles and Currency, a fixed-point count of ten-thousandths
 * scaled by Currency::scale, and divides doubles with checks. Each throwing form wraps a form that
 * returns nullopt and, on failure, throws ConvertError naming the text. Floats and the general
 * currency path both start from parseDecimalText, which gives a sign, a digit string and a power
 * of ten under the settings' decimal separator. StrToCurrency first tries a single-pass reader for
 * plain notation. Currency out of range and invalid divisions raise MathError.
 */
#include "base/conversions.hpp"

#include <charconv>
#include <cmath>
#include <limits>

#include "base/decimal_text.hpp"
#include "base/error.hpp"
#include "base/text.hpp"

namespace vezu {

std::optional<std::int32_t> tryStrToInt(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Empty text or a lone sign is rejected.
    if (i == text.size()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
        // Allowing one past the int32 maximum lets -2147483648 through: its magnitude 2147483648
        // passes here and fits once negated, while +2147483648 is caught after the loop.
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) {
            return std::nullopt;
        }
    }
    if (negative) {
        value = -value;
    }
    if (value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

std::int32_t StrToInt(std::string_view text) {
    if (auto value = tryStrToInt(text)) {
        return *value;
    }
    throw ConvertError(formatMessage(kInvalidInteger, text));
}

std::optional<double> tryStrToFloat(std::string_view text, const FormatSettings& fs) {
    const auto parsed = parseDecimalText(text, fs.decimalSeparator);
    if (!parsed) {
        return std::nullopt;
    }
    // With no digits the value is zero, and the sign survives as -0.0.
    if (parsed->digits.empty()) {
        return parsed->negative ? -0.0 : 0.0;
    }
    // Rebuilding the number as digits, 'e' and exponent leaves the rounding to from_chars; digits
    // "125" with exponent -2 become "125e-2", which is 1.25.
    std::string plain;
    plain.reserve(parsed->digits.size() + 24);
    if (parsed->negative) {
        plain.push_back('-');
    }
    plain.append(parsed->digits);
    plain.push_back('e');
    plain.append(std::to_string(parsed->exponent));
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error == std::errc::result_out_of_range) {
        // The exponent plus the digit count bounds the value's size; when it is negative, the
        // value is below 0.1, so out of range means too small and the result is zero, and
        // otherwise it is too large.
        const long long magnitude =
            parsed->exponent + static_cast<long long>(parsed->digits.size());
        if (magnitude < 0) {
            return parsed->negative ? -0.0 : 0.0; // underflow reads as zero
        }
        return std::nullopt;
    }
    if (error != std::errc() || end != plain.data() + plain.size()) {
        return std::nullopt;
    }
    return value;
}

double StrToFloat(std::string_view text, const FormatSettings& fs) {
    if (auto value = tryStrToFloat(text, fs)) {
        return *value;
    }
    throw ConvertError(formatMessage(kInvalidFloat, text));
}

namespace {

// The usual notation, digits with at most four decimals after a one-byte
// separator, read in one pass; anything else goes the general way, which
// gives the same value for this notation.
std::optional<Currency> plainCurrency(std::string_view text, std::string_view separator) {
    text = trim(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const auto isDigit = [&] { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    std::int64_t whole = 0;
    std::size_t wholeDigits = 0;
    // Fourteen digits and four decimals stay well inside 64 bits.
    for (; isDigit(); ++i, ++wholeDigits) {
        // At most 14 whole digits times 10^4 stays below 10^18, well under the int64 limit of
        // about 9.2×10^18.
        if (wholeDigits == 14) {
            return std::nullopt;
        }
        whole = whole * 10 + (text[i] - '0');
    }
    std::int64_t fraction = 0;
    std::size_t fractionDigits = 0;
    // A separator longer than one byte is not recognised here, so such text goes the general way.
    if (separator.size() == 1 && i < text.size() && text[i] == separator[0]) {
        for (++i; isDigit(); ++i, ++fractionDigits) {
            if (fractionDigits == 4) {
                return std::nullopt;
            }
            fraction = fraction * 10 + (text[i] - '0');
        }
    }
    // Trailing characters, or no digits at all as in "." or "-", send the text the general way;
    // "5." and ".5" pass.
    if (i != text.size() || wholeDigits + fractionDigits == 0) {
        return std::nullopt;
    }
    // The fraction is padded to four places: "12,5" gives whole 12 and fraction 5, which becomes
    // 5000, so the value is 12×10000+5000 = 125000.
    for (std::size_t k = fractionDigits; k < 4; ++k) {
        fraction *= 10;
    }
    const std::int64_t value = whole * Currency::scale + fraction;
    return Currency{negative ? -value : value};
}

} // namespace

Currency StrToCurrency(std::string_view text, const FormatSettings& fs) {
    if (const auto plain = plainCurrency(text, fs.decimalSeparator)) {
        return *plain;
    }
    return StrToCurrencyGeneral(text, fs);
}

Currency StrToCurrencyGeneral(std::string_view text, const FormatSettings& fs) {
    const auto parsed = parseDecimalText(text, fs.decimalSeparator);
    if (!parsed) {
        throw ConvertError(formatMessage(kInvalidFloat, text));
    }
    const std::string_view all = parsed->digits;
    const long long shift = parsed->exponent + 4; // to ten-thousandths
    // The digits that stay and the zeros appended to them.
    std::string_view kept = all;
    long long zeros = 0;
    bool roundUp = false;
    // Dropped digits round half to even: 0.12345 has digits "12345", exponent -5 and shift -1, so
    // it keeps "1234" and drops "5" with nothing after; 4 is even, so the result is 1234. For
    // 0.12355 it keeps "1235", which is odd, so the result is 1236.
    if (shift < 0) {
        const auto cut = static_cast<std::size_t>(-shift);
        if (cut > all.size()) {
            kept = {}; // below half a ten-thousandth
        } else {
            kept = all.substr(0, all.size() - cut);
            const std::string_view dropped = all.substr(all.size() - cut);
            // The search starts after the first dropped digit, which is judged on its own.
            const bool restNonZero = dropped.find_first_not_of('0', 1) != std::string_view::npos;
            const bool lastKeptOdd = !kept.empty() && ((kept.back() - '0') % 2 == 1);
            roundUp = dropped[0] > '5' || (dropped[0] == '5' && (restNonZero || lastKeptOdd));
        }
    } else if (!all.empty()) {
        // Zeros are appended only when there are digits, so zero stays zero whatever its exponent.
        zeros = shift;
    }
    // Nineteen digits or fewer fit an unsigned 64-bit value (up to about 1.8×10^19) before the
    // int64 limit is checked below.
    if (static_cast<long long>(kept.size()) + zeros > 19) {
        throw MathError(std::string(kInvalidOp));
    }
    unsigned long long magnitude = 0;
    for (char c : kept) {
        magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
    }
    for (long long i = 0; i < zeros; ++i) {
        magnitude *= 10;
    }
    if (roundUp) {
        ++magnitude;
    }
    constexpr auto kMax = static_cast<unsigned long long>(std::numeric_limits<std::int64_t>::max());
    if (magnitude > kMax) {
        throw MathError(std::string(kInvalidOp));
    }
    const auto value = static_cast<std::int64_t>(magnitude);
    return Currency{parsed->negative ? -value : value};
}

double divide(double dividend, double divisor) {
    // A NaN on either side, or infinity divided by infinity, is an invalid operation.
    if (std::isnan(dividend) || std::isnan(divisor) ||
        (std::isinf(dividend) && std::isinf(divisor))) {
        throw MathError(std::string(kInvalidOp));
    }
    if (divisor == 0) {
        // 0/0 is an invalid operation and any other number over zero is a division by zero; a
        // finite nonzero divisor divides normally.
        throw MathError(std::string(dividend == 0 ? kInvalidOp : kZeroDivide));
    }
    return dividend / divisor;
}

} // namespace vezu
