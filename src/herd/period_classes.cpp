/*
 * Sorts the period's animals into classes of one round width for the report's two distributions. A
 * width is taken from a fixed ascending ladder as the narrowest giving about ten classes. The
 * classes run without gaps from the lowest value's class to the highest's, and each value is
 * counted by its index from the first. GMDs choose their width from the non-outliers, then widen
 * while outliers would need too many classes. Weights pool both days so the two days share
 * classes.
 */
#include "herd/period_classes.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace vezu {
namespace {

// About this many classes read well beside each other.
constexpr std::int64_t kWantedClasses = 10;
// Beyond this many, outliers far out widen the classes after all.
constexpr std::int64_t kMostClasses = 30;

// Ascending, so widthFor's first fit is the narrowest; the last entry is the fallback when none
// fits.
const double kGmdWidths[] = {0.01, 0.02, 0.05, 0.1, 0.2, 0.25, 0.5, 1, 2, 5, 10};
const double kWeightWidths[] = {5, 10, 20, 25, 50, 100, 200, 500, 1000};

// The class a value falls in; a hair of tolerance keeps 0.3 in the class
// starting at 0.3 despite its binary form.
std::int64_t classOf(double value, double width) {
    // Example: 0.3 / 0.1 comes out as 2.9999999999999996; the added 1e-9 lifts it past 3, so floor
    // gives class 3.
    return static_cast<std::int64_t>(std::floor(value / width + 1e-9));
}

// The narrowest round width giving no more than the wanted classes.
std::size_t widthFor(double low, double high, std::span<const double> widths) {
    for (std::size_t i = 0; i < widths.size(); ++i) {
        // Classes are counted inclusively: low 0.42 and high 1.37 at width 0.1 span classes 4 to
        // 13, which is ten, so 0.1 is chosen over 0.05 (twenty).
        if (classOf(high, widths[i]) - classOf(low, widths[i]) + 1 <= kWantedClasses) {
            return i;
        }
    }
    return widths.size() - 1;
}

std::optional<std::int32_t> weightOn(const AnimalRecord& record, std::int64_t day) {
    std::optional<std::int32_t> weight;
    for (const AnimalWeighing& w : record.weighings) {
        // No break, so a later weighing of the same day overwrites an earlier one: the last in the
        // record's order wins.
        if (w.day == day) {
            weight = w.weight;
        }
    }
    return weight;
}

} // namespace

std::vector<GmdClass> gmdClasses(std::span<const AnimalGmd> animals) {
    if (animals.empty()) {
        return {};
    }
    double low = animals.front().gmd;
    double high = low;
    double lowest = low;
    double highest = low;
    bool anyUsual = false;
    for (const AnimalGmd& a : animals) {
        lowest = std::min(lowest, a.gmd);
        highest = std::max(highest, a.gmd);
        if (!a.outlier) {
            // The first non-outlier replaces the seed taken from the front animal, which may
            // itself be an outlier.
            low = anyUsual ? std::min(low, a.gmd) : a.gmd;
            high = anyUsual ? std::max(high, a.gmd) : a.gmd;
            anyUsual = true;
        }
    }
    // All outliers: the full range stands in so that a width can still be chosen.
    if (!anyUsual) {
        low = lowest;
        high = highest;
    }
    std::size_t choice = widthFor(low, high, kGmdWidths);
    // Example: lowest 0 and highest 5 at width 0.1 span 51 classes, over thirty, so the width
    // steps to 0.2, giving 26.
    while (choice + 1 < std::size(kGmdWidths) &&
           classOf(highest, kGmdWidths[choice]) - classOf(lowest, kGmdWidths[choice]) + 1 >
               kMostClasses) {
        ++choice;
    }
    const double width = kGmdWidths[choice];
    const std::int64_t first = classOf(lowest, width);
    const std::int64_t last = classOf(highest, width);
    std::vector<GmdClass> classes;
    for (std::int64_t c = first; c <= last; ++c) {
        classes.push_back({static_cast<double>(c) * width, static_cast<double>(c + 1) * width});
    }
    for (const AnimalGmd& a : animals) {
        // The index stays in range: every GMD lies between lowest and highest, so its class lies
        // between first and last.
        GmdClass& into = classes[static_cast<std::size_t>(classOf(a.gmd, width) - first)];
        ++into.count;
        into.outliers += a.outlier ? 1 : 0;
    }
    return classes;
}

std::vector<WeighingDay> weighingDays(std::span<const AnimalRecord> records) {
    std::map<std::int64_t, std::size_t> animals;
    for (const AnimalRecord& record : records) {
        std::optional<std::int64_t> counted;
        for (const AnimalWeighing& w : record.weighings) {
            // A day counts again only when another day came between, so an animal counts once per
            // day when its weighings of a day lie together.
            if (w.day != counted) {
                ++animals[w.day];
                counted = w.day;
            }
        }
    }
    std::vector<WeighingDay> days;
    // std::map iterates in key order, so the days come out ascending.
    for (const auto& [day, count] : animals) {
        days.push_back({day, count});
    }
    return days;
}

std::vector<WeightPairClass> weightPairClasses(std::span<const AnimalRecord> records,
                                               std::int64_t firstDay, std::int64_t secondDay) {
    const std::pair<std::int64_t, bool> days[] = {{firstDay, false}, {secondDay, true}};
    std::vector<std::pair<std::int32_t, bool>> weights; // weight, of the second day
    for (const AnimalRecord& record : records) {
        for (const auto& [day, second] : days) {
            if (const auto weight = weightOn(record, day)) {
                weights.emplace_back(*weight, second);
            }
        }
    }
    if (weights.empty()) {
        return {};
    }
    // Pairs compare by weight first, so low and high point to the lightest and heaviest weights.
    const auto [low, high] = std::minmax_element(weights.begin(), weights.end());
    const double width =
        kWeightWidths[widthFor(low->first, high->first, std::span<const double>(kWeightWidths))];
    const std::int64_t first = classOf(low->first, width);
    const std::int64_t last = classOf(high->first, width);
    std::vector<WeightPairClass> classes;
    for (std::int64_t c = first; c <= last; ++c) {
        classes.push_back({static_cast<std::int32_t>(static_cast<double>(c) * width),
                           static_cast<std::int32_t>(static_cast<double>(c + 1) * width)});
    }
    for (const auto& [weight, second] : weights) {
        WeightPairClass& into = classes[static_cast<std::size_t>(classOf(weight, width) - first)];
        ++(second ? into.second : into.first);
    }
    return classes;
}

} // namespace vezu
