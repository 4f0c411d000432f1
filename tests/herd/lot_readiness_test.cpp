#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "herd/lot_readiness.hpp"

namespace vezu {
namespace {

using ::testing::ElementsAre;

AnimalWeighing weighing(std::int64_t day, std::int32_t weight) {
    AnimalWeighing w;
    w.day = day;
    w.weight = weight;
    w.lot = "ENGORDA";
    return w;
}

// ENGORDA weighed today (day 60) against a target of 450 kg. By hand, each
// animal's recent GMD is (today - earlier) / days and its days to the
// target (450 - today) / GMD, rounded up:
// R1  460: ready now.               R2  450: ready now, exactly.
// R11 455, first seen: ready now all the same.
// R3  360@0 -> 420: 1.0, 30 / 1.0 = 30 days.
// R4  373@0 -> 421: 0.8, 29 / 0.8 = 36.25 -> 37 days.
// R5  346@0 -> 400: 0.9, 50 / 0.9 = 55.6 -> 56 days.
// R7  348@0 -> 390: 0.7, 60 / 0.7 = 85.7 -> 86 days.
// R6  335@0 -> 380: 0.75, 70 / 0.75 = 93.3 -> 94 days: past 90.
// Without a usable GMD: R8 first seen, R12 weighed only 200 days ago (past
// the recent days), R9 weighed 10 days ago (short), R10 losing weight.
// Ready now 3; within 30 days 3 + R3 = 4; within 60 4 + R4, R5 = 6; within
// 90 6 + R7 = 7.
TEST(LotReadinessTest, TargetOf450KgByHand) {
    const AnimalHistories histories{
        {"R1", {weighing(0, 300)}},     {"R2", {weighing(0, 330)}},  {"R3", {weighing(0, 360)}},
        {"R4", {weighing(0, 373)}},     {"R5", {weighing(0, 346)}},  {"R6", {weighing(0, 335)}},
        {"R7", {weighing(0, 348)}},     {"R9", {weighing(50, 425)}}, {"R10", {weighing(0, 452)}},
        {"R12", {weighing(-140, 200)}},
    };
    TodayLot today{.name = "ENGORDA", .day = 60, .rows = {}};
    for (const auto& [key, weight] :
         std::vector<std::pair<std::string, std::int32_t>>{{"R1", 460},
                                                           {"R2", 450},
                                                           {"R3", 420},
                                                           {"R4", 421},
                                                           {"R5", 400},
                                                           {"R6", 380},
                                                           {"R7", 390},
                                                           {"R8", 300},
                                                           {"R9", 430},
                                                           {"R10", 440},
                                                           {"R11", 455},
                                                           {"R12", 350}}) {
        today.rows.push_back({today.rows.size(), key, key, weight});
    }
    const WeighingCheck check = checkWeighing(today, histories, {}, {}, kDefaultMinimumInterval);
    const LotReadiness readiness = lotReadiness(check, 450);

    EXPECT_EQ(readiness.readyNow, 3u);
    EXPECT_THAT(readiness.readyWithin, ElementsAre(4u, 6u, 7u));
    std::vector<std::string> expected;
    for (const ExpectedExit& e : readiness.expected) {
        expected.push_back(check.animals[e.animal].key + " " + std::to_string(e.days) + " " +
                           std::to_string(e.day));
    }
    EXPECT_THAT(expected, ElementsAre("R1 0 60", "R2 0 60", "R11 0 60", "R3 30 90", "R4 37 97",
                                      "R5 56 116", "R7 86 146", "R6 94 154"));
    std::vector<std::string> apart;
    for (const WithoutProjection& w : readiness.withoutProjection) {
        apart.push_back(check.animals[w.animal].key + " " +
                        std::string(noProjectionReasonText(w.reason)));
    }
    EXPECT_THAT(apart, ElementsAre("R8 uma pesagem", "R9 intervalo curto", "R10 sem ganho",
                                   "R12 sem pesagem recente"));
}

} // namespace
} // namespace vezu
