#pragma once

#include <cstddef>

#include "herd/gain_engine.hpp"

namespace vezu {

// The counts the period's summary states beside the mean: the atypical
// animals and, of those without a GMD, how many for each reason.
struct PeriodCounts {
    std::size_t outliers = 0;
    std::size_t oneWeighing = 0;
    std::size_t shortInterval = 0;
};
PeriodCounts periodCounts(const GroupGain& group);

} // namespace vezu
