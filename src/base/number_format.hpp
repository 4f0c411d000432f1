#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/currency.hpp"
#include "base/format_settings.hpp"

namespace vezu {

// The general form: shortest text with at most 15 significant digits, the
// locale's decimal separator, no grouping; scientific notation ("1E20",
// "1,5E-7") only for very large or very small magnitudes.
std::string FloatToStr(double value, const FormatSettings& fs);
void appendFloatText(std::string& out, double value, const FormatSettings& fs);

// A currency value in the general form (the value text of a currency field).
void appendCurrencyText(std::string& out, Currency value, const FormatSettings& fs);
// The same text written at `at`, for callers that format into room of their
// own: returns the end, or nullptr (nothing written) for magnitudes beyond
// the plain form. Needs kCurrencyTextRoom bytes plus the decimal separator.
char* writeCurrencyText(char* at, Currency value, const FormatSettings& fs);
inline constexpr std::size_t kCurrencyTextRoom = 16;
std::string CurrencyToStr(Currency value, const FormatSettings& fs);

// The "###,###.#" pattern: thousands grouped, one decimal rounded half away
// from zero, the decimal part left out when it rounds to 0 and no leading
// zero below 1. A value that rounds to 0 gives an empty text.
std::string formatGroupedOneDecimal(double value, const FormatSettings& fs);

// A figure with a fixed number of decimals, rounded half away from zero,
// `separator` before the decimals, no grouping; never "-0". Whatever the
// process locale: every fixed-decimal figure the program shows or writes
// comes from here.
std::string fixedDecimals(double value, int decimals, std::string_view separator = ".");

// Money: grouping, the locale's currency decimals, the symbol placed by
// currencyFormat / negCurrFormat.
std::string formatMoney(Currency value, const FormatSettings& fs);

} // namespace vezu
