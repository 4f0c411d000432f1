/*
 * Turns an animal's weighings into what its growth chart draws: the span of days from the first
 * weighing, the least-squares line through the weighings, an optional target line and a weight
 * axis rounded out to whole tens. The fitted line takes its slope from wholeGmd and its intercept
 * from the mean day and mean weight, so both lines share the first weighing's day as day 0.
 */
#include "herd/growth_figures.hpp"

#include <algorithm>
#include <cmath>

#include "herd/gain_engine.hpp"

namespace vezu {
namespace {

std::optional<GrowthFigures::Line> fittedLine(std::span<const AnimalWeighing> weighings) {
    const std::optional<double> slope = wholeGmd(weighings);
    if (!slope) {
        return std::nullopt;
    }
    // The least-squares line passes through the mean day and mean weight.
    double days = 0;
    double weights = 0;
    for (const AnimalWeighing& w : weighings) {
        // Days count from the first weighing, so the intercept is the line's weight on that day,
        // as Line::startWeight expects.
        days += static_cast<double>(w.day - weighings.front().day);
        weights += w.weight;
    }
    const double n = static_cast<double>(weighings.size());
    return GrowthFigures::Line{*slope, weights / n - *slope * days / n};
}

} // namespace

std::optional<GrowthFigures> growthFigures(std::span<const AnimalWeighing> weighings,
                                           std::optional<double> targetGmd) {
    if (weighings.empty()) {
        return std::nullopt;
    }
    GrowthFigures figures;
    figures.firstDay = weighings.front().day;
    figures.span =
        std::max<double>(1, static_cast<double>(weighings.back().day - figures.firstDay));
    figures.fitted = fittedLine(weighings);
    double low = weighings.front().weight;
    double high = low;
    for (const AnimalWeighing& w : weighings) {
        low = std::min<double>(low, w.weight);
        high = std::max<double>(high, w.weight);
    }
    if (targetGmd) {
        figures.target =
            GrowthFigures::Line{*targetGmd, static_cast<double>(weighings.front().weight)};
        // The target's weight on the last day widens the axis, so the target line is never cut off
        // by it.
        const double end = figures.target->at(figures.span);
        low = std::min(low, end);
        high = std::max(high, end);
    }
    // Example: weights from 300 to 420 give a spread of 120 and a margin of 12, so the axis runs
    // from floor(288/10)*10 = 280 to ceil(432/10)*10 = 440. A single weighing of 300 gets the 5 kg
    // floor and runs from 290 to 310.
    const double margin = std::max(5.0, (high - low) * 0.1);
    figures.low = std::floor((low - margin) / 10) * 10;
    figures.high = std::ceil((high + margin) / 10) * 10;
    return figures;
}

} // namespace vezu
