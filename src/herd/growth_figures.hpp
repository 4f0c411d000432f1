#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "herd/animal_record.hpp"

namespace vezu {

// What an animal's growth chart draws, in days from its first weighing and
// in kg.
struct GrowthFigures {
    // A straight line of weight over the days.
    struct Line {
        double gmd = 0;
        double startWeight = 0; // on the first weighing's day
        double at(double day) const { return startWeight + gmd * day; }
    };
    std::int64_t firstDay = 0;
    // Days from the first weighing to the last, one at least so that the
    // weighings of a single day still have room.
    double span = 1;
    // The least-squares line through the weighings; none on a single day.
    std::optional<Line> fitted;
    // The target GMD's line from the first weighing's weight.
    std::optional<Line> target;
    // The weight axis: every weighing and the target's end with a margin
    // around them (a tenth of their spread, 5 kg at least), out to whole tens.
    double low = 0;
    double high = 0;
};

// None without weighings.
std::optional<GrowthFigures> growthFigures(std::span<const AnimalWeighing> weighings,
                                           std::optional<double> targetGmd);

} // namespace vezu
