#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "herd/gain_engine.hpp"

namespace vezu {
namespace {

struct Point {
    std::int64_t day;
    std::int32_t weight;
};

std::vector<AnimalWeighing> weighings(std::initializer_list<Point> points) {
    std::vector<AnimalWeighing> list;
    for (const Point& p : points) {
        AnimalWeighing w;
        w.day = p.day;
        w.weight = p.weight;
        list.push_back(w);
    }
    return list;
}

AnimalRecord animal(std::string key, std::initializer_list<Point> points) {
    return {std::move(key), weighings(points)};
}

void expectGmd(std::optional<double> actual, std::optional<double> expected, const char* what) {
    ASSERT_EQ(actual.has_value(), expected.has_value()) << what;
    if (expected) {
        EXPECT_NEAR(*actual, *expected, 1e-9) << what;
    }
}

TEST(GainEngine, GmdBetweenTwoWeighings) {
    const auto w = weighings({{0, 300}, {30, 330}, {30, 332}, {40, 322}});
    expectGmd(gmdBetween(w[0], w[1]), 1.0, "a month, 30 kg");
    expectGmd(gmdBetween(w[1], w[3]), -0.8, "a loss");
    expectGmd(gmdBetween(w[1], w[2]), std::nullopt, "one day");
}

// By hand: days 0, 30, 60 and weights 300, 330, 354 have means 30 and 328;
// the sum of products is (-30)(-28) + 0 + 30 * 26 = 1620 over 1800 squares.
TEST(GainEngine, PeriodGmdIsTheLeastSquaresSlope) {
    const auto w = weighings({{0, 300}, {30, 330}, {60, 354}});
    struct Case {
        std::int64_t from, to;
        std::optional<double> gmd;
        const char* what;
    } cases[] = {
        {0, 60, 0.9, "three weighings"},
        {-100, 100, 0.9, "a period wider than the weighings"},
        {0, 30, 1.0, "the first two"},
        {31, 60, std::nullopt, "one weighing in the period"},
        {61, 90, std::nullopt, "none in the period"},
    };
    for (const Case& c : cases) {
        expectGmd(periodGmd(w, c.from, c.to), c.gmd, c.what);
    }
    expectGmd(wholeGmd(w), 0.9, "whole");
    expectGmd(wholeGmd(weighings({{5, 300}, {5, 310}})), std::nullopt, "two on one day");
}

TEST(GainEngine, AnimalHistoryFigures) {
    const auto w = weighings({{10, 300}, {40, 330}, {40, 332}, {70, 338}});
    expectGmd(lastIntervalGmd(w), 0.2, "332 on day 40 to 338 on day 70");
    expectGmd(lastIntervalGmd(weighings({{0, 300}, {30, 330}, {30, 332}})), 32.0 / 30,
              "the last weighing against the last of an earlier day");
    expectGmd(lastIntervalGmd(weighings({{0, 300}})), std::nullopt, "one weighing");
    EXPECT_EQ(daysOnFarm(w, 100), 90);
    EXPECT_EQ(daysOnFarm({}, 100), std::nullopt);

    const auto gains = weighingGains(w);
    ASSERT_EQ(gains.size(), 4u);
    struct Row {
        std::int64_t days;
        std::optional<double> sincePrevious, sinceFirst;
    } expected[] = {
        {0, std::nullopt, std::nullopt},
        {30, 1.0, 1.0},
        {30, 32.0 / 30, 32.0 / 30},
        {60, 6.0 / 30, 38.0 / 60},
    };
    for (std::size_t i = 0; i < gains.size(); ++i) {
        EXPECT_EQ(gains[i].daysSinceFirst, expected[i].days) << i;
        expectGmd(gains[i].gmdSincePrevious, expected[i].sincePrevious, "since previous");
        expectGmd(gains[i].gmdSinceFirst, expected[i].sinceFirst, "since first");
    }
}

TEST(GainEngine, Arrobas) {
    EXPECT_DOUBLE_EQ(arrobas(450), 15.0);
    EXPECT_DOUBLE_EQ(arrobas(450, 0.54), 16.2);
    EXPECT_DOUBLE_EQ(arrobas(0), 0.0);
}

// By hand: GMDs 1.0, 1.5, 0.8 and -1.0 have the mean 0.575; the squared
// deviations 0.180625 + 0.855625 + 0.050625 + 2.480625 = 3.5675 over 3 give
// a standard deviation of 1.09049...
TEST(GainEngine, GroupGainIsTheMeanOfTheAnimalsOwnGmds) {
    const std::vector<AnimalRecord> lot{
        animal("A", {{0, 300}, {30, 330}}), animal("B", {{0, 300}, {30, 345}}),
        animal("C", {{0, 300}, {30, 324}}), animal("D", {{0, 300}}),
        animal("E", {{0, 300}, {30, 270}}), animal("F", {{0, 300}, {0, 301}}),
    };
    const GroupGain group = groupGain(lot, 0, 30);
    ASSERT_EQ(group.animals.size(), 4u);
    EXPECT_NEAR(*group.mean, 0.575, 1e-12);
    EXPECT_NEAR(*group.standardDeviation, std::sqrt(3.5675 / 3), 1e-12);
    EXPECT_EQ(group.leftOut, (std::vector<std::string>{"D", "F"}));
    // E loses weight: flagged, and still counted in the mean.
    for (const AnimalGmd& a : group.animals) {
        EXPECT_EQ(a.outlier, a.key == "E") << a.key;
        EXPECT_EQ(a.weighings, 2u) << a.key;
    }
}

TEST(GainEngine, GroupGainIsNotTheDifferenceOfTheLotMeans) {
    // Both gain 1 kg a day; A was weighed first on day 0, B on day 30. The
    // lot's mean weight goes from 300 to 345 in 60 days (0.75 a day).
    const std::vector<AnimalRecord> lot{animal("A", {{0, 200}, {60, 260}}),
                                        animal("B", {{30, 400}, {60, 430}})};
    const GroupGain group = groupGain(lot, 0, 60);
    EXPECT_NEAR(*group.mean, 1.0, 1e-12);
    EXPECT_NEAR(*group.standardDeviation, 0.0, 1e-12);
    EXPECT_FALSE(group.animals[0].outlier);
}

TEST(GainEngine, OutliersBeyondThreeStandardDeviations) {
    // Twenty animals at 1.0 kg/dia and one at 3.0: mean 23/21, standard
    // deviation sqrt(3.8095/20) = 0.436, so 3.0 is 4.4 deviations away.
    std::vector<AnimalRecord> lot;
    for (int i = 0; i < 20; ++i) {
        lot.push_back(animal("N" + std::to_string(i), {{0, 300}, {10, 310}}));
    }
    lot.push_back(animal("FAST", {{0, 300}, {10, 330}}));
    const GroupGain group = groupGain(lot, 0, 10);
    for (const AnimalGmd& a : group.animals) {
        EXPECT_EQ(a.outlier, a.key == "FAST") << a.key;
    }
    // Few animals cannot reach three deviations: nothing is flagged.
    const std::vector<AnimalRecord> small{animal("A", {{0, 300}, {10, 310}}),
                                          animal("B", {{0, 300}, {10, 330}})};
    for (const AnimalGmd& a : groupGain(small, 0, 10).animals) {
        EXPECT_FALSE(a.outlier) << a.key;
    }
    const GroupGain none = groupGain(std::vector<AnimalRecord>{animal("D", {{0, 300}})}, 0, 10);
    EXPECT_FALSE(none.mean);
    EXPECT_FALSE(none.standardDeviation);
}

} // namespace
} // namespace vezu
