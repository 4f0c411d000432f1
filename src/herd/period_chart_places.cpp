/*
 * Turns the period classes into chart positions measured in class widths, reading only the first
 * class because every class in a list shares one width.
 */
#include "herd/period_chart_places.hpp"

#include <cmath>

namespace vezu {

std::int64_t firstLimitStep(std::span<const GmdClass> classes) {
    if (classes.empty()) {
        return 0;
    }
    const GmdClass& first = classes.front();
    // The limits are whole multiples of the width up to rounding.
    return std::llround(first.from / (first.to - first.from));
}

std::int64_t firstLimitStep(std::span<const WeightPairClass> classes) {
    if (classes.empty()) {
        return 0;
    }
    const WeightPairClass& first = classes.front();
    // Integer division is exact here, because weight limits are whole multiples of a whole width:
    // a first class of 200 to 250 gives step 4.
    return first.from / (first.to - first.from);
}

std::optional<double> meanPlace(std::span<const GmdClass> classes, std::optional<double> mean) {
    if (classes.empty() || !mean) {
        return std::nullopt;
    }
    const GmdClass& first = classes.front();
    return (*mean - first.from) / (first.to - first.from);
}

} // namespace vezu
