#include <gtest/gtest.h>

#include "herd/period_counts.hpp"

namespace vezu {
namespace {

TEST(PeriodCounts, OutliersAndEachReasonCountedApart) {
    GroupGain group;
    group.animals = {{"A", 0.9, 2, false}, {"B", -0.7, 2, true}, {"C", 2.5, 3, true}};
    group.withoutGmd = {{"D", 1, NoGmdReason::OneWeighing},
                        {"E", 2, NoGmdReason::ShortInterval},
                        {"F", 1, NoGmdReason::OneWeighing}};
    const PeriodCounts counts = periodCounts(group);
    EXPECT_EQ(counts.outliers, 2u);
    EXPECT_EQ(counts.oneWeighing, 2u);
    EXPECT_EQ(counts.shortInterval, 1u);

    const PeriodCounts none = periodCounts({});
    EXPECT_EQ(none.outliers + none.oneWeighing + none.shortInterval, 0u);
}

} // namespace
} // namespace vezu
