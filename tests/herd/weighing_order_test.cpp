#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "herd/weighing_order.hpp"

namespace vezu {
namespace {

TEST(WeighingOrder, ALotsTimeOfDay) {
    const struct {
        const char* time;
        std::int32_t seconds;
    } cases[] = {
        {"14:30", 52200}, {" 8:05", 29100}, {"08:05:30", 29130}, {"00:00", 0},
        {"23:59", 86340}, {"24:00", -1},    {"12:60", -1},       {"  :  ", -1},
        {"", -1},         {"8", -1},        {"1:2:3:4", -1},     {"123:00", -1},
        {"ab:cd", -1},    {"-1:30", -1},    {"14:30:60", -1},    {"14: 3", 50580},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lotTimeOfDay(c.time), c.seconds) << '"' << c.time << '"';
    }
}

AnimalWeighing weighed(std::int64_t day, std::int32_t time, std::int32_t lotNumber, std::string lot,
                       std::int64_t session, std::int64_t row, std::int32_t weight) {
    AnimalWeighing w;
    w.day = day;
    w.timeOfDay = time;
    w.lotNumber = lotNumber;
    w.lot = std::move(lot);
    w.session = session;
    w.rowInLot = row;
    w.weight = weight;
    return w;
}

std::vector<std::int32_t> weights(const AnimalRecord& record) {
    std::vector<std::int32_t> list;
    for (const AnimalWeighing& w : record.weighings) {
        list.push_back(w.weight);
    }
    return list;
}

// The order of adding is the session's id: it never decides. Sessions 1 and
// 2 hold lots alike in everything but their rows; their listings'
// identities ("b" before "c") order them, and are asked for only then.
TEST(WeighingOrder, ByDayThenTimeThenTheListingsOwnOrder) {
    std::vector<AnimalRecord> animals{
        {"A",
         {weighed(10, 3600, 1, "L", 9, 5, 1), weighed(9, 7200, 1, "L", 1, 1, 2),
          weighed(10, -1, 1, "L", 3, 1, 3), weighed(10, 3600, 1, "L", 9, 2, 4),
          weighed(10, 3600, 2, "M", 4, 9, 5), weighed(10, 3600, 1, "K", 8, 1, 6)}},
        {"B", {weighed(20, 60, 1, "L", 2, 7, 7), weighed(20, 60, 1, "L", 1, 3, 8)}},
    };
    std::vector<std::vector<std::int64_t>> asked;
    const SessionIdentities identities = [&](std::span<const std::int64_t> sessions) {
        asked.emplace_back(sessions.begin(), sessions.end());
        return std::unordered_map<std::int64_t, std::string>{{1, "c"}, {2, "b"}};
    };
    sortWeighings(animals, identities);
    // Day 9; then day 10: the time that does not read, 01:00 in lot 1 (K
    // before L, then L's rows), lot 2.
    EXPECT_EQ(weights(animals[0]), (std::vector<std::int32_t>{2, 3, 6, 4, 1, 5}));
    EXPECT_EQ(weights(animals[1]), (std::vector<std::int32_t>{7, 8}));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], (std::vector<std::int64_t>{1, 2}));

    asked.clear();
    sortWeighings(std::span(animals).first(1), identities);
    EXPECT_TRUE(asked.empty()) << "no tie, no question";
}

} // namespace
} // namespace vezu
