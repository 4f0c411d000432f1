/*
 * Tests the grouping of a herd's figures into classes for period charts. GMD values are binned
 * into equal classes, with outliers counted both in the total and apart. Weighing days are listed
 * with how many distinct animals were weighed on each. Weights from two chosen days share one set
 * of 20 kg classes.
 */
#include <gtest/gtest.h>

#include "herd/period_classes.hpp"

namespace vezu {
namespace {

// Every helper animal shares the key "K". Only the GMD value and the outlier flag vary.
AnimalGmd gmd(double value, bool outlier = false) {
    return {"K", value, 2, outlier};
}

TEST(GmdClasses, RoundWidthsFromTheUsualAnimalsOutliersCountedApart) {
    struct Case {
        const char* name;
        std::vector<AnimalGmd> animals;
        double width;
        double first;
        std::vector<std::size_t> counts;
        std::vector<std::size_t> outliers;
    };
    std::vector<AnimalGmd> withFarOutlier(20, gmd(0.9));
    withFarOutlier.push_back(gmd(-2.0, true));
    // In the first case, 0.5 and 0.55 fall in [0.5, 0.6), 0.62 in [0.6, 0.7) and 1.0 opens the
    // sixth class. In the second, (0.7 - 0.3) / 0.05 = 8 steps gives nine classes. In the fourth,
    // -0.6 to 1.0 by 0.1 gives 17 classes, and the outlier counts both in count and in outliers.
    const Case cases[] = {
        {"classes of 0,1",
         {gmd(0.5), gmd(0.55), gmd(0.62), gmd(1.0)},
         0.1,
         0.5,
         {2, 1, 0, 0, 0, 1},
         {0, 0, 0, 0, 0, 0}},
        // 0.3 / 0.05 is a hair under 6 in binary: it still opens its class.
        {"a value on a limit",
         {gmd(0.3), gmd(0.7)},
         0.05,
         0.3,
         {1, 0, 0, 0, 0, 0, 0, 0, 1},
         {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"all alike", {gmd(0.8), gmd(0.8)}, 0.01, 0.8, {2}, {0}},
        // Classes of 0,02 would suit the two but make 81 with the loser.
        {"a loser beside the others",
         {gmd(0.9), gmd(1.0), gmd(-0.6, true)},
         0.1,
         -0.6,
         {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1},
         {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<GmdClass> classes = gmdClasses(c.animals);
        ASSERT_EQ(classes.size(), c.counts.size());
        EXPECT_NEAR(classes.front().from, c.first, 1e-9);
        for (std::size_t i = 0; i < classes.size(); ++i) {
            EXPECT_NEAR(classes[i].to - classes[i].from, c.width, 1e-9) << i;
            EXPECT_EQ(classes[i].count, c.counts[i]) << i;
            EXPECT_EQ(classes[i].outliers, c.outliers[i]) << i;
        }
    }
    // No animals give no classes.
    EXPECT_TRUE(gmdClasses({}).empty());

    // One GMD far out must not spread the classes past reading.
    const std::vector<GmdClass> far = gmdClasses(withFarOutlier);
    // The -2.0 outlier still opens the first class, where it is the only animal.
    EXPECT_LE(far.size(), 30U);
    EXPECT_EQ(far.front().outliers, 1U);
    EXPECT_EQ(far.front().count, 1U);
}

// Each weighing is placed in lot "L" under the animal's own key.
AnimalRecord animal(const std::string& key, std::vector<std::pair<std::int64_t, int>> weighings) {
    AnimalRecord record{key, {}};
    for (const auto& [day, weight] : weighings) {
        record.weighings.push_back({day, weight, std::nullopt, key, "L", 1, false});
    }
    return record;
}

// Three animals over three days: one weighed twice on day 10, one missing
// on day 40.
const std::vector<AnimalRecord> kHerd = {
    animal("A", {{10, 300}, {10, 304}, {40, 330}, {70, 362}}),
    animal("B", {{10, 412}, {70, 455}}),
    animal("C", {{10, 298}, {40, 333}, {70, 371}}),
};

// Days come out in ascending order. B missed day 40, so that day has two animals.
TEST(WeighingDays, EachDayWithTheAnimalsWeighedOnIt) {
    const std::vector<WeighingDay> days = weighingDays(kHerd);
    ASSERT_EQ(days.size(), 3U);
    const std::int64_t expectedDays[] = {10, 40, 70};
    const std::size_t expectedAnimals[] = {3, 2, 3};
    for (std::size_t i = 0; i < days.size(); ++i) {
        EXPECT_EQ(days[i].day, expectedDays[i]);
        EXPECT_EQ(days[i].animals, expectedAnimals[i]) << "an animal weighed twice counts once";
    }
}

// The first and second counts hold the weights on day 10 and day 70. The span of 298 to 455 kg
// widens to the 20 kg limits 280 and 460, which gives nine classes.
TEST(WeightPairClasses, TwoDaysInTheSameClasses) {
    const std::vector<WeightPairClass> classes = weightPairClasses(kHerd, 10, 70);
    // 298..455 kg in classes of 20 kg from 280.
    ASSERT_EQ(classes.size(), 9U);
    EXPECT_EQ(classes.front().from, 280);
    EXPECT_EQ(classes.back().to, 460);
    // A's two weighings on day 10 count as one, using 304.
    const std::size_t first[] = {1, 1, 0, 0, 0, 0, 1, 0, 0};  // 298, 304 (not 300), 412
    const std::size_t second[] = {0, 0, 0, 0, 2, 0, 0, 0, 1}; // 362, 371, 455
    for (std::size_t i = 0; i < classes.size(); ++i) {
        EXPECT_EQ(classes[i].to - classes[i].from, 20);
        EXPECT_EQ(classes[i].first, first[i]) << i;
        EXPECT_EQ(classes[i].second, second[i]) << i;
    }
    // Days with no weighings give no classes.
    EXPECT_TRUE(weightPairClasses(kHerd, 11, 12).empty());
}

} // namespace
} // namespace vezu
