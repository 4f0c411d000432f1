/*
 * Computes GMD, the daily gain in kg per day, from an animal's weighings and summarizes it over a
 * group. Single animals get least-squares slopes over a day window, or two-point gains per
 * weighing. groupGain fits each animal over one period, lists those it cannot fit with a reason,
 * and flags atypical GMDs by a robust z-score around the median. Several functions read front and
 * back as the first and last days, so weighings arrive in day order.
 */
#include "herd/gain_engine.hpp"

#include <algorithm>
#include <cmath>

#include "herd/herd_texts.hpp"

namespace vezu {
namespace {

constexpr double kArrobaKg = 15.0;
// 0.6745 is the 75th percentile of the standard normal distribution: a MAD
// over it estimates a standard deviation. sqrt(pi / 2) does the same for the
// mean absolute deviation.
constexpr double kMadScale = 0.6745;
constexpr double kMeanDeviationScale = 1.253314;
// Far below the 0,001 kg/dia shown: GMDs that differ by less are alike.
constexpr double kAlike = 1e-9;

// Least-squares slope of weight on day over weighings in [fromDay, toDay], centred on the means
// first. Example: days 0, 10, 20 weighing 300, 310, 330 give products 300 and squares 200, a slope
// of 1.5 kg per day.
std::optional<double> slope(std::span<const AnimalWeighing> weighings, std::int64_t fromDay,
                            std::int64_t toDay) {
    std::size_t count = 0;
    double sumDays = 0;
    double sumWeights = 0;
    for (const AnimalWeighing& w : weighings) {
        if (w.day >= fromDay && w.day <= toDay) {
            ++count;
            sumDays += static_cast<double>(w.day);
            sumWeights += w.weight;
        }
    }
    if (count < 2) {
        return std::nullopt;
    }
    const double meanDay = sumDays / static_cast<double>(count);
    const double meanWeight = sumWeights / static_cast<double>(count);
    double products = 0;
    double squares = 0;
    for (const AnimalWeighing& w : weighings) {
        if (w.day >= fromDay && w.day <= toDay) {
            const double dx = static_cast<double>(w.day) - meanDay;
            products += dx * (w.weight - meanWeight);
            squares += dx * dx;
        }
    }
    if (squares == 0) {
        return std::nullopt;
    }
    return products / squares;
}

// Marks the interval as shorter than minimumInterval when its days fall below it; a same-day pair
// has no GMD.
std::optional<IntervalGmd> interval(const AnimalWeighing& earlier, const AnimalWeighing& later,
                                    std::int64_t minimumInterval) {
    const auto gmd = gmdBetween(earlier, later);
    if (!gmd) {
        return std::nullopt;
    }
    const std::int64_t days = later.day - earlier.day;
    return IntervalGmd{*gmd, days, days < minimumInterval};
}

// Takes values by copy since nth_element reorders them; callers pass a non-empty list.
double median(std::vector<double> values) {
    const std::size_t half = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(half),
                     values.end());
    const double upper = values[half];
    if (values.size() % 2 == 1) {
        return upper;
    }
    // After nth_element no element before half is larger, so their maximum is the lower middle:
    // [4, 1, 3, 2] gives 2 and 3, median 2.5.
    const double lower =
        *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(half));
    return (lower + upper) / 2;
}

} // namespace

std::optional<double> gmdBetween(const AnimalWeighing& earlier, const AnimalWeighing& later) {
    const std::int64_t days = later.day - earlier.day;
    if (days == 0) {
        return std::nullopt;
    }
    return static_cast<double>(later.weight - earlier.weight) / static_cast<double>(days);
}

std::optional<double> periodGmd(std::span<const AnimalWeighing> weighings, std::int64_t fromDay,
                                std::int64_t toDay) {
    return slope(weighings, fromDay, toDay);
}

std::optional<double> wholeGmd(std::span<const AnimalWeighing> weighings) {
    return slope(weighings, INT64_MIN, INT64_MAX);
}

std::optional<IntervalGmd> wholeIntervalGmd(std::span<const AnimalWeighing> weighings,
                                            std::int64_t minimumInterval) {
    const auto gmd = wholeGmd(weighings);
    if (!gmd) {
        return std::nullopt;
    }
    const std::int64_t days = weighings.back().day - weighings.front().day;
    return IntervalGmd{*gmd, days, days < minimumInterval};
}

std::optional<IntervalGmd> lastIntervalGmd(std::span<const AnimalWeighing> weighings,
                                           std::int64_t minimumInterval) {
    if (weighings.empty()) {
        return std::nullopt;
    }
    const AnimalWeighing& last = weighings.back();
    // Walks back past weighings on the last day to the latest earlier one; days 0, 10, 10 pair day
    // 0 with the final weighing, and all on one day give none.
    for (auto at = weighings.rbegin(); at != weighings.rend(); ++at) {
        if (at->day < last.day) {
            return interval(*at, last, minimumInterval);
        }
    }
    return std::nullopt;
}

std::optional<std::int64_t> daysOnFarm(std::span<const AnimalWeighing> weighings,
                                       std::int64_t today) {
    if (weighings.empty()) {
        return std::nullopt;
    }
    return today - weighings.front().day;
}

double arrobas(double liveWeightKg, double carcassYield) {
    // Example: 450 kg live at a 0.5 yield is 225 kg of carcass, 15 arrobas.
    return liveWeightKg * carcassYield / kArrobaKg;
}

std::vector<WeighingGain> weighingGains(std::span<const AnimalWeighing> weighings,
                                        std::int64_t minimumInterval) {
    std::vector<WeighingGain> gains;
    gains.reserve(weighings.size());
    // The last weighing of the latest day before the current one.
    const AnimalWeighing* previous = nullptr;
    for (std::size_t i = 0; i < weighings.size(); ++i) {
        const AnimalWeighing& w = weighings[i];
        // previous moves only when the day rises, so weighings sharing a day all measure from the
        // last weighing of the day before.
        if (i > 0 && weighings[i - 1].day < w.day) {
            previous = &weighings[i - 1];
        }
        WeighingGain gain;
        gain.weighing = w;
        gain.daysSinceFirst = w.day - weighings.front().day;
        if (previous != nullptr) {
            gain.sincePrevious = interval(*previous, w, minimumInterval);
        }
        // The first weighing, and any on its day, get no sinceFirst GMD since the span is zero
        // days.
        gain.sinceFirst = interval(weighings.front(), w, minimumInterval);
        gains.push_back(std::move(gain));
    }
    return gains;
}

std::vector<bool> atypicalGmds(std::span<const double> gmds) {
    std::vector<bool> atypical(gmds.size(), false);
    if (gmds.empty()) {
        return atypical;
    }
    const double middle = median({gmds.begin(), gmds.end()});
    std::vector<double> deviations;
    deviations.reserve(gmds.size());
    double sumDeviations = 0;
    for (const double gmd : gmds) {
        deviations.push_back(std::abs(gmd - middle));
        sumDeviations += deviations.back();
    }
    const double mad = median(deviations);
    const double meanDeviation = sumDeviations / static_cast<double>(gmds.size());
    // What one z-score unit is in kg/dia; none when every GMD is the median.
    std::optional<double> unit;
    // When most GMDs equal the median the MAD collapses, so the mean absolute deviation sets the
    // unit instead. Example: 1.0, 1.1, 1.2, 1.3, 3.0 give median 1.2 and MAD 0.1, a unit of about
    // 0.148, and 3.0 scores about 12.1.
    if (mad > kAlike) {
        unit = mad / kMadScale;
    } else if (meanDeviation > kAlike) {
        unit = kMeanDeviationScale * meanDeviation;
    }
    for (std::size_t i = 0; i < gmds.size(); ++i) {
        // A GMD is flagged when it falls below kLosingGmd, or when its distance from the median is
        // above kAlike and its score in units exceeds kAtypicalScore; with no unit only the first
        // rule applies.
        const bool far = unit && deviations[i] > kAlike && deviations[i] / *unit > kAtypicalScore;
        atypical[i] = gmds[i] < kLosingGmd || far;
    }
    return atypical;
}

std::string_view noGmdReasonText(NoGmdReason reason) {
    return reason == NoGmdReason::OneWeighing ? kOneWeighing : kShortInterval;
}

GroupGain groupGain(std::span<const AnimalRecord> animals, std::int64_t fromDay, std::int64_t toDay,
                    std::int64_t minimumInterval) {
    GroupGain group;
    std::vector<double> gmds;
    double sum = 0;
    for (const AnimalRecord& animal : animals) {
        // Counts an animal's weighings in the period and finds their earliest and latest days,
        // without relying on their order.
        std::size_t inPeriod = 0;
        std::int64_t first = 0;
        std::int64_t last = 0;
        for (const AnimalWeighing& w : animal.weighings) {
            if (w.day >= fromDay && w.day <= toDay) {
                first = inPeriod == 0 ? w.day : std::min(first, w.day);
                last = inPeriod == 0 ? w.day : std::max(last, w.day);
                ++inPeriod;
            }
        }
        // Animals with no weighing in the period are left out of both lists.
        if (inPeriod == 0) {
            continue;
        }
        // Two weighings on one day span no days at all: an interval too short.
        const std::int64_t days = last - first;
        if (inPeriod == 1 || days == 0 || days < minimumInterval) {
            group.withoutGmd.push_back(
                {animal.key, inPeriod,
                 inPeriod == 1 ? NoGmdReason::OneWeighing : NoGmdReason::ShortInterval});
            continue;
        }
        // This has a value, because at least two weighings in the period fall on different days.
        const double gmd = *periodGmd(animal.weighings, fromDay, toDay);
        group.animals.push_back({animal.key, gmd, inPeriod, false});
        gmds.push_back(gmd);
        sum += gmd;
    }
    if (group.animals.empty()) {
        return group;
    }
    // Example: GMDs 1.0 and 1.4 give mean 1.2 and sample deviation sqrt(0.08 / 1), about 0.283; a
    // single animal gets a mean but no deviation.
    const auto count = static_cast<double>(group.animals.size());
    group.mean = sum / count;
    if (group.animals.size() >= 2) {
        double squares = 0;
        for (const AnimalGmd& a : group.animals) {
            squares += (a.gmd - *group.mean) * (a.gmd - *group.mean);
        }
        group.standardDeviation = std::sqrt(squares / (count - 1));
    }
    // gmds was filled in step with group.animals, so flag i belongs to animal i.
    const std::vector<bool> atypical = atypicalGmds(gmds);
    for (std::size_t i = 0; i < group.animals.size(); ++i) {
        group.animals[i].outlier = atypical[i];
    }
    return group;
}

} // namespace vezu
