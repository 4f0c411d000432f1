#include "herd/gain_engine.hpp"

#include <algorithm>
#include <cmath>

namespace vezu {
namespace {

constexpr double kArrobaKg = 15.0;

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

std::optional<double> lastIntervalGmd(std::span<const AnimalWeighing> weighings) {
    if (weighings.empty()) {
        return std::nullopt;
    }
    const AnimalWeighing& last = weighings.back();
    for (auto at = weighings.rbegin(); at != weighings.rend(); ++at) {
        if (at->day < last.day) {
            return gmdBetween(*at, last);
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
    return liveWeightKg * carcassYield / kArrobaKg;
}

std::vector<WeighingGain> weighingGains(std::span<const AnimalWeighing> weighings) {
    std::vector<WeighingGain> gains;
    gains.reserve(weighings.size());
    // The last weighing of the latest day before the current one.
    const AnimalWeighing* previous = nullptr;
    for (std::size_t i = 0; i < weighings.size(); ++i) {
        const AnimalWeighing& w = weighings[i];
        if (i > 0 && weighings[i - 1].day < w.day) {
            previous = &weighings[i - 1];
        }
        WeighingGain gain;
        gain.weighing = w;
        gain.daysSinceFirst = w.day - weighings.front().day;
        if (previous != nullptr) {
            gain.gmdSincePrevious = gmdBetween(*previous, w);
        }
        gain.gmdSinceFirst = gmdBetween(weighings.front(), w);
        gains.push_back(std::move(gain));
    }
    return gains;
}

GroupGain groupGain(std::span<const AnimalRecord> animals, std::int64_t fromDay,
                    std::int64_t toDay) {
    GroupGain group;
    double sum = 0;
    for (const AnimalRecord& animal : animals) {
        const auto gmd = periodGmd(animal.weighings, fromDay, toDay);
        if (!gmd) {
            group.leftOut.push_back(animal.key);
            continue;
        }
        const auto inPeriod = std::count_if(
            animal.weighings.begin(), animal.weighings.end(),
            [&](const AnimalWeighing& w) { return w.day >= fromDay && w.day <= toDay; });
        group.animals.push_back({animal.key, *gmd, static_cast<std::size_t>(inPeriod), false});
        sum += *gmd;
    }
    const auto count = static_cast<double>(group.animals.size());
    if (group.animals.empty()) {
        return group;
    }
    group.mean = sum / count;
    if (group.animals.size() >= 2) {
        double squares = 0;
        for (const AnimalGmd& a : group.animals) {
            squares += (a.gmd - *group.mean) * (a.gmd - *group.mean);
        }
        group.standardDeviation = std::sqrt(squares / (count - 1));
    }
    for (AnimalGmd& a : group.animals) {
        const bool far =
            group.standardDeviation &&
            std::abs(a.gmd - *group.mean) > kOutlierDeviations * *group.standardDeviation;
        a.outlier = a.gmd < kLosingGmd || far;
    }
    return group;
}

} // namespace vezu
