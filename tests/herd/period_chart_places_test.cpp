/*
 * Tests where period charts place class limits and the mean, counted in class widths.
 */
#include <gtest/gtest.h>

#include <vector>

#include "herd/period_chart_places.hpp"

namespace vezu {
namespace {

// The first lower limit divided by the width is taken to the nearest whole step, such as 1.25 /
// 0.25 = 5 or 250 / 50 = 5. An empty list gives 0.
TEST(PeriodChartPlaces, FirstLimitInClassWidthsFromZero) {
    // 0.3 / 0.1 and -0.6 / 0.1 miss 3 and -6 by a hair in binary: each is
    // still its own step.
    struct Case {
        double from;
        double width;
        std::int64_t step;
    };
    for (const Case& c : {Case{0.5, 0.1, 5}, Case{0.3, 0.1, 3}, Case{-0.6, 0.1, -6},
                          Case{0.0, 0.05, 0}, Case{1.25, 0.25, 5}}) {
        const std::vector<GmdClass> classes{{c.from, c.from + c.width}};
        EXPECT_EQ(firstLimitStep(classes), c.step) << c.from;
    }
    const std::vector<WeightPairClass> weights{{250, 300}, {300, 350}};
    EXPECT_EQ(firstLimitStep(weights), 5);
    EXPECT_EQ(firstLimitStep(std::vector<GmdClass>{}), 0);
    EXPECT_EQ(firstLimitStep(std::vector<WeightPairClass>{}), 0);
}

// Classes are 0.2 wide from -0.6, so a mean of 0.1 sits (0.1 + 0.6) / 0.2 = 3.5 widths in. A mean
// of -0.6 sits at 0, and an absent mean gives no place.
TEST(PeriodChartPlaces, MeanInClassWidthsFromTheFirstClass) {
    const std::vector<GmdClass> classes{{-0.6, -0.4}, {-0.4, -0.2}, {-0.2, 0.0}, {0.0, 0.2}};
    ASSERT_TRUE(meanPlace(classes, 0.1).has_value());
    EXPECT_NEAR(*meanPlace(classes, 0.1), 3.5, 1e-9);
    EXPECT_NEAR(*meanPlace(classes, -0.6), 0.0, 1e-9);
    EXPECT_FALSE(meanPlace(classes, std::nullopt).has_value());
    EXPECT_FALSE(meanPlace({}, 0.5).has_value()) << "no classes to place it on";
}

} // namespace
} // namespace vezu
