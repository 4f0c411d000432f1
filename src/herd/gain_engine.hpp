#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "herd/animal_record.hpp"

namespace vezu {

// Daily gain (GMD, kg/dia) from the herd's weighings. Pure functions over
// plain values, shared by the window and the converter. Weighings are given
// in date order, as the store returns them; days count from 1970-01-01.

// Weight change per day from one weighing to a later one; none on one day.
std::optional<double> gmdBetween(const AnimalWeighing& earlier, const AnimalWeighing& later);

// The least-squares slope of weight on date over the weighings between the
// two days (both included); none without two weighings on different days.
std::optional<double> periodGmd(std::span<const AnimalWeighing> weighings, std::int64_t fromDay,
                                std::int64_t toDay);
// The same over every weighing.
std::optional<double> wholeGmd(std::span<const AnimalWeighing> weighings);

// The GMD of the last interval: from the last weighing of an earlier day to
// the last weighing.
std::optional<double> lastIntervalGmd(std::span<const AnimalWeighing> weighings);

// Days from the first weighing to `today`; none without weighings.
std::optional<std::int64_t> daysOnFarm(std::span<const AnimalWeighing> weighings,
                                       std::int64_t today);

// The default carcass yield of live cattle.
inline constexpr double kDefaultCarcassYield = 0.5;
// Arrobas of a live weight: the carcass (live weight times the yield) in
// units of 15 kg; at 50 % a live weight divided by 30.
double arrobas(double liveWeightKg, double carcassYield = kDefaultCarcassYield);

// One weighing of an animal's history with its gains.
struct WeighingGain {
    AnimalWeighing weighing;
    std::int64_t daysSinceFirst = 0;
    std::optional<double> gmdSincePrevious; // from the last weighing of an earlier day
    std::optional<double> gmdSinceFirst;
};
std::vector<WeighingGain> weighingGains(std::span<const AnimalWeighing> weighings);

// GMDs below this are flagged whatever the group does.
inline constexpr double kLosingGmd = -0.5;
// And so are those farther than this many standard deviations from the mean.
inline constexpr double kOutlierDeviations = 3.0;

struct AnimalGmd {
    std::string key;
    double gmd = 0;
    std::size_t weighings = 0; // in the period
    bool outlier = false;
};

// A lot's or a session's gain over a period: the mean of the animals' own
// GMDs, never the difference of the lot's mean weights, which mixes animals
// weighed on different days. Animals without a GMD (one weighing only, or
// all on one day) are listed apart; outliers are flagged, not dropped.
struct GroupGain {
    std::vector<AnimalGmd> animals;   // those with a GMD, in the order given
    std::vector<std::string> leftOut; // keys of those without
    std::optional<double> mean;
    std::optional<double> standardDeviation; // sample; needs two animals
};
GroupGain groupGain(std::span<const AnimalRecord> animals, std::int64_t fromDay,
                    std::int64_t toDay);

} // namespace vezu
