/*
 * Checks that growthFigures turns an animal's weighings and an optional target gain into chart
 * figures: the first day, the span in days, a fitted least-squares line, a target line and the low
 * and high bounds of the weight axis. Each case in the table gives those values worked out by
 * hand, and the loop compares them field by field. Where all weighings fall on one day, no line is
 * fitted and the span is still 1. An empty list must yield no figures at all.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "herd/growth_figures.hpp"

namespace vezu {
namespace {

// Builds a weighing with only the day and weight set; every other field keeps its default.
AnimalWeighing weighed(std::int64_t day, std::int32_t weight) {
    AnimalWeighing w;
    w.day = day;
    w.weight = weight;
    return w;
}

TEST(GrowthFigures, LinesSpanAndWeightAxis) {
    struct Case {
        const char* name;
        std::vector<AnimalWeighing> weighings;
        std::optional<double> target;
        double span;
        std::optional<double> fittedGmd;
        std::optional<double> fittedStart;
        double low;
        double high;
    };
    // Worked for three weighings: days 0, 10, 20 (mean 10) and weights 300, 320, 310 (mean 310)
    // give 100 over 200, a slope of 0.5, so the line starts at 310 - 0.5 * 10 = 305; the weights
    // 300 to 320 widened by 5 give 295 to 325, then out to 290 and 330.
    const Case cases[] = {
        // 5 kg of margin at least, then out to whole tens.
        {"one weighing",
         {weighed(100, 300)},
         std::nullopt,
         1,
         std::nullopt,
         std::nullopt,
         290,
         310},
        {"one day, two weights",
         {weighed(100, 300), weighed(100, 304)},
         std::nullopt,
         1,
         std::nullopt,
         std::nullopt,
         290,
         310},
        // The line through the mean day and weight starts off the first weight.
        {"three weighings",
         {weighed(0, 300), weighed(10, 320), weighed(20, 310)},
         std::nullopt,
         20,
         0.5,
         305,
         290,
         330},
        // A tenth of the spread once it passes 5 kg, the target's end included.
        {"a target above", {weighed(0, 300), weighed(30, 330)}, 2.0, 30, 1.0, 300, 290, 370},
        {"a losing target", {weighed(0, 300), weighed(30, 330)}, -1.0, 30, 1.0, 300, 260, 340},
    };
    // For the target of 2.0 over 30 days the line ends at 360, so the spread 300 to 360 is 60 and
    // its tenth, 6, gives 294 to 366, out to 290 and 370.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<GrowthFigures> f = growthFigures(c.weighings, c.target);
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(f->firstDay, c.weighings.front().day);
        EXPECT_DOUBLE_EQ(f->span, c.span);
        ASSERT_EQ(f->fitted.has_value(), c.fittedGmd.has_value());
        if (f->fitted) {
            EXPECT_NEAR(f->fitted->gmd, *c.fittedGmd, 1e-9);
            EXPECT_NEAR(f->fitted->startWeight, *c.fittedStart, 1e-9);
        }
        ASSERT_EQ(f->target.has_value(), c.target.has_value());
        if (f->target) {
            EXPECT_DOUBLE_EQ(f->target->gmd, *c.target);
            // The target line is expected to start at the first weighing's weight, not at the
            // fitted line's start.
            EXPECT_DOUBLE_EQ(f->target->startWeight, c.weighings.front().weight);
        }
        EXPECT_DOUBLE_EQ(f->low, c.low);
        EXPECT_DOUBLE_EQ(f->high, c.high);
    }
    // No weighings, no figures, whatever the target.
    EXPECT_FALSE(growthFigures({}, 1.0).has_value());
}

} // namespace
} // namespace vezu
