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

void expectInterval(const std::optional<IntervalGmd>& actual, std::optional<double> gmd,
                    std::int64_t days, bool shortInterval, const std::string& what) {
    ASSERT_EQ(actual.has_value(), gmd.has_value()) << what;
    if (gmd) {
        EXPECT_NEAR(actual->gmd, *gmd, 1e-9) << what;
        EXPECT_EQ(actual->days, days) << what;
        EXPECT_EQ(actual->shortInterval, shortInterval) << what;
    }
}

TEST(GainEngine, AnimalHistoryFigures) {
    const auto w = weighings({{10, 300}, {40, 330}, {40, 332}, {70, 338}});
    expectInterval(lastIntervalGmd(w, 14), 0.2, 30, false, "332 on day 40 to 338 on day 70");
    expectInterval(lastIntervalGmd(weighings({{0, 300}, {30, 330}, {30, 332}}), 14), 32.0 / 30, 30,
                   false, "the last weighing against the last of an earlier day");
    expectInterval(lastIntervalGmd(weighings({{0, 300}}), 14), std::nullopt, 0, false,
                   "one weighing");
    // By hand: days 10, 40, 40, 70 (mean 40) and weights 300, 330, 332, 338
    // (mean 325): products (-30)(-25) + 0 + 0 + 30 * 13 = 1140 over 1800.
    expectInterval(wholeIntervalGmd(w, 14), 1140.0 / 1800, 60, false, "whole");
    EXPECT_EQ(daysOnFarm(w, 100), 90);
    EXPECT_EQ(daysOnFarm({}, 100), std::nullopt);

    const auto gains = weighingGains(w, 14);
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
        expectInterval(gains[i].sincePrevious, expected[i].sincePrevious, 30, false,
                       "since previous " + std::to_string(i));
        expectInterval(gains[i].sinceFirst, expected[i].sinceFirst, expected[i].days, false,
                       "since first " + std::to_string(i));
    }
}

// Gut fill: a steer weighed on day 30 and again the next morning "gains"
// 10 kg in a day. Shown, and marked; 13 days are short of 14, 14 are not.
TEST(GainEngine, IntervalsShorterThanTheMinimumAreMarked) {
    const auto w = weighings({{0, 300}, {30, 330}, {31, 340}, {44, 350}, {58, 360}});
    const auto gains = weighingGains(w, 14);
    expectInterval(gains[2].sincePrevious, 10.0, 1, true, "one day");
    expectInterval(gains[2].sinceFirst, 40.0 / 31, 31, false, "since first");
    expectInterval(gains[3].sincePrevious, 10.0 / 13, 13, true, "13 days");
    expectInterval(gains[4].sincePrevious, 10.0 / 14, 14, false, "14 days");
    expectInterval(weighingGains(w, 1)[2].sincePrevious, 10.0, 1, false, "a minimum of one day");
    expectInterval(lastIntervalGmd(weighings({{0, 300}, {1, 310}}), 14), 10.0, 1, true, "last");
    expectInterval(wholeIntervalGmd(weighings({{0, 300}, {1, 310}}), 14), 10.0, 1, true, "whole");
}

TEST(GainEngine, Arrobas) {
    EXPECT_DOUBLE_EQ(arrobas(450), 15.0);
    EXPECT_DOUBLE_EQ(arrobas(450, 0.54), 16.2);
    EXPECT_DOUBLE_EQ(arrobas(0), 0.0);
}

// By hand: GMDs 1.0, 1.5, 0.8 and -1.0 have the mean 0.575; the squared
// deviations 0.180625 + 0.855625 + 0.050625 + 2.480625 = 3.5675 over 3 give
// a sample standard deviation of 1.09049...
TEST(GainEngine, GroupGainIsTheMeanOfTheAnimalsOwnGmds) {
    const std::vector<AnimalRecord> lot{
        animal("A", {{0, 300}, {30, 330}}),  animal("B", {{0, 300}, {30, 345}}),
        animal("C", {{0, 300}, {30, 324}}),  animal("D", {{0, 300}}),
        animal("E", {{0, 300}, {30, 270}}),  animal("F", {{0, 300}, {0, 301}}),
        animal("G", {{20, 300}, {30, 310}}),
    };
    const GroupGain group = groupGain(lot, 0, 30, 14);
    ASSERT_EQ(group.animals.size(), 4u);
    EXPECT_NEAR(*group.mean, 0.575, 1e-12);
    EXPECT_NEAR(*group.standardDeviation, std::sqrt(3.5675 / 3), 1e-12);
    // Every other animal of the period, with the reason: one weighing, two
    // on one day, ten days apart.
    ASSERT_EQ(group.withoutGmd.size(), 3u);
    const struct {
        const char* key;
        std::size_t weighings;
        NoGmdReason reason;
    } apart[] = {{"D", 1, NoGmdReason::OneWeighing},
                 {"F", 2, NoGmdReason::ShortInterval},
                 {"G", 2, NoGmdReason::ShortInterval}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(group.withoutGmd[i].key, apart[i].key);
        EXPECT_EQ(group.withoutGmd[i].weighings, apart[i].weighings) << apart[i].key;
        EXPECT_EQ(group.withoutGmd[i].reason, apart[i].reason) << apart[i].key;
    }
    EXPECT_EQ(noGmdReasonText(NoGmdReason::OneWeighing), "uma pesagem");
    EXPECT_EQ(noGmdReasonText(NoGmdReason::ShortInterval), "intervalo curto");
    // E loses weight: marked, and still counted in the mean.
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
    const GroupGain group = groupGain(lot, 0, 60, 14);
    EXPECT_NEAR(*group.mean, 1.0, 1e-12);
    EXPECT_NEAR(*group.standardDeviation, 0.0, 1e-12);
    EXPECT_FALSE(group.animals[0].outlier);
}

// Ten steers gain 27 kg in 30 days (0,900 kg/dia); an eleventh, weighed on
// day 30 and the next morning, "gains" 10 kg/dia. Counted, it would lift the
// mean to (10 * 0.9 + 10) / 11 = 1.727; it is listed apart instead.
TEST(GainEngine, AOneDayPairDoesNotMoveTheLotsMean) {
    std::vector<AnimalRecord> lot;
    for (int i = 0; i < 10; ++i) {
        lot.push_back(animal("N" + std::to_string(i), {{0, 300}, {30, 327}}));
    }
    lot.push_back(animal("FILL", {{30, 300}, {31, 310}}));
    const GroupGain group = groupGain(lot, 0, 31, 14);
    EXPECT_EQ(group.animals.size(), 10u);
    EXPECT_NEAR(*group.mean, 0.9, 1e-12);
    ASSERT_EQ(group.withoutGmd.size(), 1u);
    EXPECT_EQ(group.withoutGmd[0].key, "FILL");
    EXPECT_EQ(group.withoutGmd[0].reason, NoGmdReason::ShortInterval);
    // With a minimum of one day the pair counts, as it used to.
    EXPECT_NEAR(*groupGain(lot, 0, 31, 1).mean, 19.0 / 11, 1e-12);
}

// A lot of ten: nine gained 1,000 kg/dia, one nothing. By hand: the median
// is 1.0; the absolute deviations are nine 0 and one 1.0, so the MAD is 0.
// The mean absolute deviation, 1.0 / 10 = 0.1, times 1.253314 gives a unit
// of 0.1253314, and the one that did not grow lies 1.0 / 0.1253314 = 7.98
// units away (> 3.5). Three sample standard deviations (0.316 each, mean
// 0.9) could never mark it: it is 0.9 / 0.316 = 2.85 of them away.
TEST(GainEngine, ALotOfTenMarksTheAnimalThatDidNotGrow) {
    std::vector<AnimalRecord> lot;
    for (int i = 0; i < 9; ++i) {
        lot.push_back(animal("N" + std::to_string(i), {{0, 300}, {30, 330}}));
    }
    lot.push_back(animal("STILL", {{0, 300}, {30, 300}}));
    const GroupGain group = groupGain(lot, 0, 30, 14);
    ASSERT_EQ(group.animals.size(), 10u);
    for (const AnimalGmd& a : group.animals) {
        EXPECT_EQ(a.outlier, a.key == "STILL") << a.key;
    }
    EXPECT_NEAR(*group.standardDeviation, std::sqrt(0.9 / 9), 1e-12);
}

TEST(GainEngine, AtypicalByTheModifiedZScore) {
    struct Case {
        std::vector<double> gmds;
        std::vector<bool> atypical;
        const char* why;
    } const cases[] = {
        {{}, {}, "no animal"},
        {{1.0}, {false}, "one animal"},
        // Median 2.0, MAD 1.0: each lies 0.6745 away.
        {{1.0, 3.0}, {false, false}, "two animals"},
        // MAD 0 and mean deviation 0: all alike, none atypical by spread.
        {{0.8, 0.8, 0.8, 0.8, 0.8}, {false, false, false, false, false}, "all alike"},
        // Median 1.05; deviations 0.25 0.15 0.05 0.05 0.15 1.45, MAD 0.15:
        // 0.6745 * 1.45 / 0.15 = 6.52 and 0.6745 * 0.25 / 0.15 = 1.12.
        {{0.8, 0.9, 1.0, 1.1, 1.2, 2.5}, {false, false, false, false, false, true}, "fast"},
        // Median 1.05, MAD (0.05 + 0.15) / 2 = 0.1: the last lies
        // 6.745 * (x - 1.05) away, 3.372 for 1.55 and 3.710 for 1.60.
        {{0.9, 1.0, 1.1, 1.55}, {false, false, false, false}, "3.37 is not beyond 3.5"},
        {{0.9, 1.0, 1.1, 1.60}, {false, false, false, true}, "3.71 is"},
        // MAD 0; mean deviation 1.6 / 3, unit 0.668: -0.6 lies 2.39 away,
        // but loses weight.
        {{1.0, 1.0, -0.6}, {false, false, true}, "losing more than 0,5 kg/dia"},
        {{1.0, 1.0, -0.5}, {false, false, false}, "losing 0,5 kg/dia exactly"},
        // MAD 0; mean deviation 1 / 4, unit 0.313: 3.19 away. With five, the
        // mean deviation is 1 / 5, unit 0.251: 3.99 away.
        {{0.0, 1.0, 1.0, 1.0}, {false, false, false, false}, "four"},
        {{0.0, 1.0, 1.0, 1.0, 1.0}, {true, false, false, false, false}, "five"},
    };
    for (const Case& c : cases) {
        const std::vector<bool> marks = atypicalGmds(c.gmds);
        EXPECT_EQ(marks, c.atypical) << c.why;
    }
    // Twenty at 1.0 and one at 3.0: MAD 0, mean deviation 2 / 21, unit
    // 0.1194; 3.0 lies 16.8 away.
    std::vector<double> twentyOne(20, 1.0);
    twentyOne.push_back(3.0);
    EXPECT_TRUE(atypicalGmds(twentyOne).back());
}

TEST(GainEngine, NoGroupFiguresWithoutAGmd) {
    const GroupGain none = groupGain(std::vector<AnimalRecord>{animal("D", {{0, 300}})}, 0, 10, 14);
    EXPECT_TRUE(none.animals.empty());
    EXPECT_FALSE(none.mean);
    EXPECT_FALSE(none.standardDeviation);
    ASSERT_EQ(none.withoutGmd.size(), 1u);
}

} // namespace
} // namespace vezu
