/*
 * Formats a number with fixed decimals using fixedDecimals' default separator.
 */
#include "analysis/point_decimal.hpp"

#include "base/number_format.hpp"

namespace vezu {

std::string pointDecimal(double value, int decimals) {
    return fixedDecimals(value, decimals);
}

} // namespace vezu
