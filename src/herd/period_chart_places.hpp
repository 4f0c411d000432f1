#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "herd/period_classes.hpp"

namespace vezu {

// Where the period charts put their marks, in class widths.

// The first class's lower limit in class widths from zero, so that a chart
// naming only some limits names round ones; 0 without classes.
std::int64_t firstLimitStep(std::span<const GmdClass> classes);
std::int64_t firstLimitStep(std::span<const WeightPairClass> classes);

// Where the group's mean falls, in class widths from the first class's lower
// limit; none without classes or without a mean.
std::optional<double> meanPlace(std::span<const GmdClass> classes, std::optional<double> mean);

} // namespace vezu
