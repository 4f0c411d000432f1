#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "herd/animal_record.hpp"

namespace vezu {

// Daily gain (GMD, kg/dia) from the herd's weighings. Pure functions over
// plain values, shared by the window and the converter. Weighings are given
// in the order they were made, as the store returns them; days count from
// 1970-01-01.

// A GMD needs this many days at least by default: gut fill alone moves a
// weight by several percent from one day to the next, so over a few days it
// swamps the gain. Shorter pairs are shown, marked "intervalo curto", and
// enter no group's mean.
inline constexpr std::int64_t kDefaultMinimumInterval = 14;

// A GMD over some days, and whether they are fewer than the minimum interval.
struct IntervalGmd {
    double gmd = 0;
    std::int64_t days = 0;
    bool shortInterval = false;
};

// Weight change per day from one weighing to a later one; none on one day.
std::optional<double> gmdBetween(const AnimalWeighing& earlier, const AnimalWeighing& later);

// The least-squares slope of weight on date over the weighings between the
// two days (both included); none without two weighings on different days.
std::optional<double> periodGmd(std::span<const AnimalWeighing> weighings, std::int64_t fromDay,
                                std::int64_t toDay);
// The same over every weighing.
std::optional<double> wholeGmd(std::span<const AnimalWeighing> weighings);
// The same, with the days from the first weighing to the last.
std::optional<IntervalGmd> wholeIntervalGmd(std::span<const AnimalWeighing> weighings,
                                            std::int64_t minimumInterval);

// The GMD of the last interval: from the last weighing of an earlier day to
// the last weighing.
std::optional<IntervalGmd> lastIntervalGmd(std::span<const AnimalWeighing> weighings,
                                           std::int64_t minimumInterval);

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
    std::optional<IntervalGmd> sincePrevious; // from the last weighing of an earlier day
    std::optional<IntervalGmd> sinceFirst;
};
std::vector<WeighingGain> weighingGains(std::span<const AnimalWeighing> weighings,
                                        std::int64_t minimumInterval);

// GMDs below this are atypical whatever the group does: the animal loses
// weight.
inline constexpr double kLosingGmd = -0.5;
// And so are those whose modified z-score, 0.6745 (x - median) / MAD, lies
// beyond this (Iglewicz and Hoaglin). Median and MAD are not pulled by the
// atypical animal itself, so the rule works in small lots, where three
// sample standard deviations cannot be reached at all: with ten animals no
// value lies beyond 2.85 of them.
inline constexpr double kAtypicalScore = 3.5;

// Which of the GMDs are atypical. When half the animals or more gained
// alike the MAD is 0; the mean absolute deviation from the median, scaled by
// 1.253314 to match a standard deviation, stands in for it (the z-score is
// then (x - median) / (1.253314 * mean deviation)); when that is 0 too,
// every GMD is the median and none is atypical by its spread.
std::vector<bool> atypicalGmds(std::span<const double> gmds);

struct AnimalGmd {
    std::string key;
    double gmd = 0;
    std::size_t weighings = 0; // in the period
    bool outlier = false;      // atypical
};

// Why an animal of the period has no GMD.
enum class NoGmdReason {
    OneWeighing,   // "uma pesagem"
    ShortInterval, // "intervalo curto": its weighings span fewer days than the minimum
};

// "uma pesagem" or "intervalo curto".
std::string_view noGmdReasonText(NoGmdReason reason);

struct AnimalWithoutGmd {
    std::string key;
    std::size_t weighings = 0; // in the period
    NoGmdReason reason = NoGmdReason::OneWeighing;
};

// A lot's or a session's gain over a period: the mean of the animals' own
// GMDs, never the difference of the lot's mean weights, which mixes animals
// weighed on different days. An animal's GMD is the slope of its weighings
// in the period when they span the minimum interval at least; the others
// are listed apart with the reason. Atypical animals are marked, not
// dropped.
struct GroupGain {
    std::vector<AnimalGmd> animals;           // those with a GMD, in the order given
    std::vector<AnimalWithoutGmd> withoutGmd; // the others, in the order given
    std::optional<double> mean;
    std::optional<double> standardDeviation; // sample (n - 1); needs two animals
};
GroupGain groupGain(std::span<const AnimalRecord> animals, std::int64_t fromDay, std::int64_t toDay,
                    std::int64_t minimumInterval);

} // namespace vezu
