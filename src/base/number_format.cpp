/*
 * Writes doubles and Currency values as text with the separators in FormatSettings.
 * significantDigits takes 15 significant digits from to_chars; appendFloatText trims them and
 * places the point, and formatGroupedOneDecimal rounds them to tenths by arithmetic on the digit
 * string. Currency text is built from the integer count of ten-thousandths: writeCurrencyText
 * writes it in place, and appendCurrencyText falls back to float text when it refuses. formatMoney
 * rounds to the locale's decimals, groups the digits and places the symbol.
 */
#include "base/number_format.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vezu {
namespace {

constexpr int kPrecision = 15;

// The 15 significant digits of a finite, non-zero value and its decimal
// exponent: value = d.dddd x 10^exponent.
struct Digits {
    std::string digits;
    int exponent = 0;
};

Digits significantDigits(double magnitude) {
    // to_chars, unlike printf, never takes the process locale's decimal point.
    char buffer[40];
    // Precision 14 after the point gives 15 digits: 1234.5 is written as "1.23450000000000e+03".
    const char* const end = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                          std::chars_format::scientific, kPrecision - 1)
                                .ptr;
    Digits result;
    const char* p = buffer;
    // Scientific output always has an 'e', so this stops there, after collecting "123450000000000"
    // with the point skipped.
    for (; *p != 'e'; ++p) {
        if (*p != '.') {
            result.digits.push_back(*p);
        }
    }
    ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') {
        ++p;
    }
    // from_chars does not take a leading '+', so the sign was read above and is applied here:
    // "e+03" gives exponent 3.
    std::from_chars(p, end, result.exponent);
    if (negative) {
        result.exponent = -result.exponent;
    }
    return result;
}

void appendGrouped(std::string& out, std::string_view integerDigits, const FormatSettings& fs) {
    for (std::size_t i = 0; i < integerDigits.size(); ++i) {
        // A separator goes before each digit whose count of remaining digits is a multiple of
        // three: "1234567" gives "1,234,567" with ','.
        if (i > 0 && (integerDigits.size() - i) % 3 == 0) {
            out.append(fs.thousandSeparator);
        }
        out.push_back(integerDigits[i]);
    }
}

// Adds one to a decimal digit string ("" counts as 0).
void incrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    // Reached only when every digit was 9: "99" becomes "00" and then "100", and "" becomes "1".
    digits.insert(digits.begin(), '1');
}

std::string_view stripLeadingZeros(std::string_view digits) {
    const auto first = digits.find_first_not_of('0');
    // A string of zeros, or an empty one, gives an empty view.
    return first == std::string_view::npos ? std::string_view{} : digits.substr(first);
}

} // namespace

void appendFloatText(std::string& out, double value, const FormatSettings& fs) {
    if (std::isnan(value)) {
        out.append("NAN");
        return;
    }
    if (std::isinf(value)) {
        out.append(value < 0 ? "-INF" : "INF");
        return;
    }
    // -0 compares equal to 0, so it prints "0" as well.
    if (value == 0) {
        out.push_back('0');
        return;
    }
    if (value < 0) {
        out.push_back('-');
    }
    Digits d = significantDigits(std::fabs(value));
    // The value is non-zero, so the first digit is non-zero and this is never npos;
    // "123450000000000" is cut to "12345".
    const auto last = d.digits.find_last_not_of('0');
    d.digits.resize(last + 1);

    // 1E20 has exponent 20 and 1.5E-7 has exponent -7, so both take this form; 0.00001, with
    // exponent -5, stays plain.
    if (d.exponent >= kPrecision || d.exponent < -5) {
        out.push_back(d.digits[0]);
        if (d.digits.size() > 1) {
            out.append(fs.decimalSeparator);
            out.append(d.digits, 1);
        }
        out.push_back('E');
        out.append(std::to_string(d.exponent));
        return;
    }
    if (d.exponent < 0) {
        out.push_back('0');
        out.append(fs.decimalSeparator);
        // Exponent -3 gives "0." followed by two zeros and the digits: 0.00125 gives "0.00125".
        out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
        out.append(d.digits);
        return;
    }
    const auto integerCount = static_cast<std::size_t>(d.exponent) + 1;
    // The digits all fall before the point: 12000 has digits "12" and integerCount 5, so three
    // zeros are added.
    if (d.digits.size() <= integerCount) {
        out.append(d.digits);
        out.append(integerCount - d.digits.size(), '0');
        return;
    }
    // 1234.5 has integerCount 4, which gives "1234", the separator and "5".
    out.append(d.digits, 0, integerCount);
    out.append(fs.decimalSeparator);
    out.append(d.digits, integerCount);
}

std::string FloatToStr(double value, const FormatSettings& fs) {
    std::string out;
    appendFloatText(out, value, fs);
    return out;
}

char* writeCurrencyText(char* at, Currency value, const FormatSettings& fs) {
    const std::int64_t v = value.tenThousandths;
    // Negated as unsigned, so the most negative int64 does not overflow.
    const unsigned long long magnitude =
        v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    const unsigned long long whole = magnitude / Currency::scale;
    // Up to 11 integer digits the four decimals fit in 15 significant digits.
    if (whole >= 100'000'000'000ULL) {
        // Nothing has been written yet, so the caller can format the value another way.
        return nullptr;
    }
    unsigned fraction = static_cast<unsigned>(magnitude % Currency::scale);
    if (v < 0) {
        *at++ = '-';
    }
    // At most 11 digits here, since whole is below 10^11.
    at = std::to_chars(at, at + 12, whole).ptr;
    if (fraction == 0) {
        return at;
    }
    at = std::copy(fs.decimalSeparator.begin(), fs.decimalSeparator.end(), at);
    int count = 4;
    // fraction is non-zero, so this stops: 2500 becomes 25 with count 2, which gives ".25".
    while (fraction % 10 == 0) {
        fraction /= 10;
        --count;
    }
    // Written from the right so inner zeros are kept: 500 becomes 5 with count 2, which gives
    // "05".
    for (int i = count - 1; i >= 0; --i) {
        at[i] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    return at + count;
}

void appendCurrencyText(std::string& out, Currency value, const FormatSettings& fs) {
    const std::size_t start = out.size();
    // Room for the sign, 11 digits and 4 decimals plus the separator; the string is cut back to
    // the real end below.
    out.resize(start + kCurrencyTextRoom + fs.decimalSeparator.size());
    char* const end = writeCurrencyText(out.data() + start, value, fs);
    if (end == nullptr) {
        // The reserved room is dropped and the value goes through the float text instead.
        out.resize(start);
        appendFloatText(out, value.toDouble(), fs);
        return;
    }
    out.resize(static_cast<std::size_t>(end - out.data()));
}

std::string CurrencyToStr(Currency value, const FormatSettings& fs) {
    std::string out;
    appendCurrencyText(out, value, fs);
    return out;
}

std::string formatGroupedOneDecimal(double value, const FormatSettings& fs) {
    if (!std::isfinite(value)) {
        return FloatToStr(value, fs);
    }
    if (value == 0) {
        return {};
    }
    const Digits d = significantDigits(std::fabs(value));
    // Digits of value x 10, rounded half away from zero.
    const int keep = d.exponent + 2;
    std::string tenths;
    bool roundUp = false;
    if (keep <= 0) {
        // keep 0 means a value from 0.01 to below 0.1: 0.05 rounds to tenths "1", shown as ".1"
        // with no leading zero. A smaller keep always rounds to 0.
        roundUp = keep == 0 && d.digits[0] >= '5';
    } else if (keep >= kPrecision) {
        // Every significant digit lies before the tenths, so there is nothing to round and zeros
        // pad the rest.
        tenths = d.digits;
        tenths.append(static_cast<std::size_t>(keep - kPrecision), '0');
    } else {
        tenths = d.digits.substr(0, static_cast<std::size_t>(keep));
        roundUp = d.digits[static_cast<std::size_t>(keep)] >= '5';
    }
    if (roundUp) {
        incrementDigits(tenths);
    }
    const std::string_view significant = stripLeadingZeros(tenths);
    if (significant.empty()) {
        return {};
    }
    std::string out;
    if (value < 0) {
        out.push_back('-');
    }
    appendGrouped(out, significant.substr(0, significant.size() - 1), fs);
    // The last digit is the tenths: 12.04 gives tenths "120", shown as "12".
    if (significant.back() != '0') {
        out.append(fs.decimalSeparator);
        out.push_back(significant.back());
    }
    return out;
}

std::string fixedDecimals(double value, int decimals, std::string_view separator) {
    if (!std::isfinite(value)) {
        return FloatToStr(value, FormatSettings{});
    }
    const double scale = std::pow(10.0, decimals);
    double scaled = std::round(value * scale);
    if (scaled == 0) {
        scaled = 0; // drops the sign of -0
    }
    char buffer[400];
    const char* const end = std::to_chars(buffer, buffer + sizeof buffer, scaled / scale,
                                          std::chars_format::fixed, decimals)
                                .ptr;
    std::string text(static_cast<const char*>(buffer), end);
    if (const auto point = text.find('.'); point != std::string::npos) {
        // to_chars always writes '.', so it is replaced with the separator asked for.
        text.replace(point, 1, separator);
    }
    return text;
}

std::string formatMoney(Currency value, const FormatSettings& fs) {
    // Negative currency decimals count as 0.
    const int decimals = fs.currencyDecimals < 0 ? 0 : fs.currencyDecimals;
    const bool negative = value.tenThousandths < 0;
    unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(value.tenThousandths)
                 : static_cast<unsigned long long>(value.tenThousandths);
    std::string digits;
    if (decimals < 4) {
        unsigned long long divisor = 1;
        for (int i = decimals; i < 4; ++i) {
            divisor *= 10;
        }
        const unsigned long long rest = magnitude % divisor;
        magnitude /= divisor;
        // The divisor is 10^(4 - decimals): with 2 decimals, 123450 ten-thousandths gives 1234
        // with rest 50, and 50 × 2 ≥ 100 rounds it to 1235, shown as "12.35".
        if (rest * 2 >= divisor) {
            ++magnitude; // halves away from zero
        }
        digits = std::to_string(magnitude);
    } else {
        digits = std::to_string(magnitude);
        digits.append(static_cast<std::size_t>(decimals - 4), '0');
    }
    if (digits.size() <= static_cast<std::size_t>(decimals)) {
        // Pads so that at least one integer digit remains: with 2 decimals, "5" becomes "005",
        // which gives "0.05".
        digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    }
    const std::size_t integerCount = digits.size() - static_cast<std::size_t>(decimals);
    std::string number;
    appendGrouped(number, std::string_view(digits).substr(0, integerCount), fs);
    if (decimals > 0) {
        number.append(fs.decimalSeparator);
        number.append(digits, integerCount);
    }
    const std::string& s = fs.currencyString;
    // A negative value that rounds to zero is shown in the positive form: -0.001 with 2 decimals
    // gives magnitude 0.
    if (!negative || magnitude == 0) {
        // currencyFormat codes 1 to 3 are handled here; any other value puts the symbol first with
        // no space.
        switch (fs.currencyFormat) {
        case 1:
            return number + s;
        case 2:
            return s + " " + number;
        case 3:
            return number + " " + s;
        default:
            return s + number;
        }
    }
    // Code 1 and any code not listed take the default, which is "-", then the symbol, then the
    // number.
    switch (fs.negCurrFormat) {
    case 0:
        return "(" + s + number + ")";
    case 2:
        return s + "-" + number;
    case 3:
        return s + number + "-";
    case 4:
        return "(" + number + s + ")";
    case 5:
        return "-" + number + s;
    case 6:
        return number + "-" + s;
    case 7:
        return number + s + "-";
    case 8:
        return "-" + number + " " + s;
    case 9:
        return "-" + s + " " + number;
    case 10:
        return number + " " + s + "-";
    case 11:
        return s + " " + number + "-";
    case 12:
        return s + " -" + number;
    case 13:
        return number + "- " + s;
    case 14:
        return "(" + s + " " + number + ")";
    case 15:
        return "(" + number + " " + s + ")";
    default:
        return "-" + s + number;
    }
}

} // namespace vezu
