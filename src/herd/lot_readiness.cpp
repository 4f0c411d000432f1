/*
 * Sorts today's lot against a target weight: each animal gets either an expected exit day or the
 * first reason it has none, then the dated ones are ordered and counted by horizon.
 */
#include "herd/lot_readiness.hpp"

#include <algorithm>
#include <cmath>

#include "herd/herd_texts.hpp"

namespace vezu {

std::string_view noProjectionReasonText(NoProjectionReason reason) {
    switch (reason) {
    case NoProjectionReason::FirstSeen:
        return kOneWeighing;
    case NoProjectionReason::NoRecentGmd:
        return kNoRecentGmd;
    case NoProjectionReason::ShortInterval:
        return kShortInterval;
    case NoProjectionReason::NotGaining:
        // NotGaining breaks out to the closing return, which also answers any value outside the
        // cases.
        break;
    }
    return kNotGaining;
}

LotReadiness lotReadiness(const WeighingCheck& check, double targetKg) {
    LotReadiness readiness;
    readiness.targetKg = targetKg;
    for (std::size_t i = 0; i < check.animals.size(); ++i) {
        const AnimalCheck& a = check.animals[i];
        const double missing = targetKg - a.weight;
        if (missing <= 0) {
            readiness.expected.push_back({i, 0, check.day});
            continue;
        }
        // Reasons are tried in this order, so an animal gets only the first that holds.
        if (a.firstSeen) {
            readiness.withoutProjection.push_back({i, NoProjectionReason::FirstSeen});
        } else if (!a.recent) {
            readiness.withoutProjection.push_back({i, NoProjectionReason::NoRecentGmd});
        } else if (a.recent->shortInterval) {
            readiness.withoutProjection.push_back({i, NoProjectionReason::ShortInterval});
        } else if (a.recent->gmd <= 0) {
            readiness.withoutProjection.push_back({i, NoProjectionReason::NotGaining});
        } else {
            // E.g. target 450, weight 420, GMD 0.8: 30 / 0.8 = 37.5, rounded up to 38 days,
            // counted within 60 and 90 but not 30.
            const auto days = static_cast<std::int64_t>(std::ceil(missing / a.recent->gmd));
            readiness.expected.push_back({i, days, check.day + days});
        }
    }
    // Stable, so animals due the same day keep their order in the check.
    std::stable_sort(readiness.expected.begin(), readiness.expected.end(),
                     [](const ExpectedExit& a, const ExpectedExit& b) { return a.days < b.days; });
    for (const ExpectedExit& e : readiness.expected) {
        readiness.readyNow += e.days == 0 ? 1 : 0;
        for (std::size_t h = 0; h < kReadinessHorizons.size(); ++h) {
            readiness.readyWithin[h] += e.days <= kReadinessHorizons[h] ? 1 : 0;
        }
    }
    return readiness;
}

} // namespace vezu
