#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "herd/animal_record.hpp"
#include "herd/gain_engine.hpp"

namespace vezu {

// The period report's two distributions, as counts per class.

// GMDs in classes of a round width in kg/dia, from the class of the lowest
// to that of the highest, empty classes between included. The width suits
// the animals that are not outliers, so one far-off GMD does not flatten
// the rest into a single bar; outliers are counted apart in their class.
struct GmdClass {
    double from = 0; // kg/dia, included
    double to = 0;   // excluded
    std::size_t count = 0;
    std::size_t outliers = 0; // of count
    std::size_t usual() const { return count - outliers; }
};
std::vector<GmdClass> gmdClasses(std::span<const AnimalGmd> animals);

// A day the period has weighings on, with the animals weighed that day.
struct WeighingDay {
    std::int64_t day = 0;
    std::size_t animals = 0;
};
std::vector<WeighingDay> weighingDays(std::span<const AnimalRecord> records);

// The weights of two days in the same classes of a round width in kg; an
// animal weighed twice on a day counts with its last weight of that day.
struct WeightPairClass {
    std::int32_t from = 0; // kg, included
    std::int32_t to = 0;   // excluded
    std::size_t first = 0;
    std::size_t second = 0;
};
std::vector<WeightPairClass> weightPairClasses(std::span<const AnimalRecord> records,
                                               std::int64_t firstDay, std::int64_t secondDay);

} // namespace vezu
