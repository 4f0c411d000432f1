#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/number_format.hpp"
#include "herd/weighing_check.hpp"

namespace vezu {
namespace {

using ::testing::ElementsAre;

AnimalWeighing weighing(std::int64_t day, std::int32_t weight, std::string lot = "MACHOS") {
    AnimalWeighing w;
    w.day = day;
    w.weight = weight;
    w.lot = std::move(lot);
    return w;
}

TodayLot machosOnDay60(const std::vector<std::pair<std::string, std::int32_t>>& rows) {
    TodayLot lot{.name = "MACHOS", .day = 60, .rows = {}};
    for (const auto& [key, weight] : rows) {
        lot.rows.push_back({lot.rows.size(), key, key, weight});
    }
    return lot;
}

std::string gmd(const std::optional<IntervalGmd>& g) {
    return g ? fixedDecimals(g->gmd, 3) + "/" + std::to_string(g->days) : "-";
}

// One line per animal: key, weight, previous weight and day, gain, GMD since
// then and recent GMD (each kg/dia/days), and its marks.
std::string line(const AnimalCheck& a) {
    std::string text = (a.key.empty() ? "(sem)" : a.key) + " " + std::to_string(a.weight);
    text += a.previous ? " " + std::to_string(a.previous->weight) + "@" +
                             std::to_string(a.previous->day) + " " + std::to_string(*a.gain)
                       : " - -";
    text += " " + gmd(a.sincePrevious) + " " + gmd(a.recent);
    for (const auto& [mark, name] : {std::pair{a.lostWeight, "perdeu"},
                                     {a.atypical, "atipico"},
                                     {a.firstSeen, "novo"},
                                     {a.shortInterval, "curto"},
                                     {a.inLotMean, "media"}}) {
        if (mark) {
            text += std::string(" ") + name;
        }
    }
    return text;
}

// Today (day 60) MACHOS passes through the chute; by hand:
// A1  330@30 -> 360: +30 in 30 days, 1.000; recent slope of 300, 330, 360
//     over days 0, 30, 60: 1.000 over 60 days. Listed twice: its last row
//     (360) counts, the first (100) is a misread.
// A2  315@30 -> 290: -25, -0.833, loses more than 0.5 kg/dia: atypical.
//     Its weighing of day -100 lies beyond the 90 recent days: the slope of
//     300, 315, 290 over 0, 30, 60 is (-30 * -1.667 + 30 * -11.667) / 1800
//     = -0.167.
// A3  moved from FEMEAS (320@30 -> 350): its gain shows, 1.000, but it was
//     not made in this lot, so it enters neither the mean nor the rule.
// A4  340@55 in ENFERMARIA -> 345: 5 days, a short interval.
// A5  and a row without an identification: first seen.
// A6  the herd already holds today's listing (999 on day 60) and a later
//     one (500 on day 70): neither is "previous"; 300@30 -> 330, 1.000.
// A7  weighed this morning (310 on day 60, another listing): a second pass
//     the same day spans no days; 300@30 -> 330, 1.000; recent 270, 300,
//     330 over 0, 30, 60: 1.000.
// The lot's mean: A1, A2, A6, A7: (1 - 0.833 + 1 + 1) / 4 = 0.542.
// Its previous weighing (day 30) had B1, now missing, last weighed 295 on
// day 45 in RECRIA, and B2, weighed today in another lot of the listing.
class WeighingCheckTest : public ::testing::Test {
protected:
    AnimalHistories histories{
        {"A1", {weighing(0, 300), weighing(30, 330)}},
        {"A2", {weighing(-100, 200), weighing(0, 300), weighing(30, 315)}},
        {"A3", {weighing(30, 320, "FEMEAS")}},
        {"A4", {weighing(55, 340, "ENFERMARIA")}},
        {"A6", {weighing(30, 300), weighing(60, 999), weighing(70, 500)}},
        {"A7", {weighing(0, 270), weighing(30, 300), weighing(60, 310, "MANHA")}},
        {"B1", {weighing(0, 280), weighing(30, 290), weighing(45, 295, "RECRIA")}},
        {"B2", {weighing(30, 310)}},
    };
    std::vector<AnimalRecord> previousLot{
        {"A1", {weighing(30, 330)}}, {"A2", {weighing(30, 315)}}, {"A6", {weighing(30, 300)}},
        {"A7", {weighing(30, 300)}}, {"B1", {weighing(30, 290)}}, {"B2", {weighing(30, 310)}},
    };
    TodayLot today = machosOnDay60({{"A1", 100},
                                    {"A2", 290},
                                    {"A3", 350},
                                    {"A4", 345},
                                    {"A5", 300},
                                    {"", 280},
                                    {"A6", 330},
                                    {"A7", 330},
                                    {"A1", 360}});
    std::unordered_set<std::string> listingKeys{"A1", "A2", "A3", "A4", "A5", "A6", "A7", "B2"};
};

TEST_F(WeighingCheckTest, EachAnimalAgainstItsLastWeighingOfAnEarlierDay) {
    const WeighingCheck check =
        checkWeighing(today, histories, previousLot, listingKeys, kDefaultMinimumInterval);
    std::vector<std::string> lines;
    for (const AnimalCheck& a : check.animals) {
        lines.push_back(line(a));
    }
    EXPECT_THAT(lines,
                ElementsAre("A2 290 315@30 -25 -0.833/30 -0.167/60 perdeu atipico media",
                            "A3 350 320@30 30 1.000/30 1.000/30",
                            "A4 345 340@55 5 1.000/5 1.000/5 curto", "A5 300 - - - - novo",
                            "(sem) 280 - - - - novo", "A6 330 300@30 30 1.000/30 1.000/30 media",
                            "A7 330 300@30 30 1.000/30 1.000/60 media",
                            "A1 360 330@30 30 1.000/30 1.000/60 media"));
    EXPECT_EQ(check.animals[6].row, 7u);
    EXPECT_EQ(check.animals[7].row, 8u);
}

TEST_F(WeighingCheckTest, TheLotsFiguresAndWhoWasNotWeighed) {
    const WeighingCheck check =
        checkWeighing(today, histories, previousLot, listingKeys, kDefaultMinimumInterval);
    EXPECT_EQ(check.lot, "MACHOS");
    EXPECT_EQ(check.animals.size(), 8u);
    EXPECT_EQ(check.known, 6u);
    EXPECT_EQ(check.fresh, 2u);
    EXPECT_EQ(check.lostWeight, 1u);
    EXPECT_EQ(check.meanGmdAnimals, 4u);
    ASSERT_TRUE(check.meanGmd);
    EXPECT_EQ(fixedDecimals(*check.meanGmd, 3), "0.542");
    EXPECT_EQ(check.previousDay, 30);
    ASSERT_EQ(check.notWeighedToday.size(), 1u);
    EXPECT_EQ(check.notWeighedToday[0].key, "B1");
    EXPECT_EQ(check.notWeighedToday[0].last.weight, 295);
    EXPECT_EQ(check.notWeighedToday[0].last.day, 45);
    EXPECT_EQ(check.notWeighedToday[0].last.lot, "RECRIA");
}

// A lot never weighed before, with animals the herd has never seen.
TEST_F(WeighingCheckTest, AFirstWeighingKnowsNothing) {
    const WeighingCheck check =
        checkWeighing(machosOnDay60({{"N1", 200}, {"N2", 210}}), {}, {}, {"N1", "N2"}, 14);
    EXPECT_EQ(check.known, 0u);
    EXPECT_EQ(check.fresh, 2u);
    EXPECT_FALSE(check.meanGmd);
    EXPECT_FALSE(check.previousDay);
    EXPECT_TRUE(check.notWeighedToday.empty());
}

} // namespace
} // namespace vezu
