/*
 * Tallies a group's GMD animals flagged as outliers and, among animals without a GMD, how many
 * lack one for each reason.
 */
#include "herd/period_counts.hpp"

namespace vezu {

PeriodCounts periodCounts(const GroupGain& group) {
    PeriodCounts counts;
    for (const AnimalGmd& animal : group.animals) {
        counts.outliers += animal.outlier ? 1 : 0;
    }
    for (const AnimalWithoutGmd& animal : group.withoutGmd) {
        switch (animal.reason) {
        case NoGmdReason::OneWeighing:
            ++counts.oneWeighing;
            break;
        case NoGmdReason::ShortInterval:
            ++counts.shortInterval;
            break;
        }
    }
    return counts;
}

} // namespace vezu
