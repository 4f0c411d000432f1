#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/number_format.hpp"
#include "commands/herd_check.hpp"
#include "herd_backends.hpp"

namespace vezu {
namespace {

using ::testing::ElementsAre;

// A herd of three monthly weighings (days 0, 30 and 60) of MACHOS and
// FEMEAS, and a treatment on day 50; each test runs on both backends.
class HerdCheckTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        store->add(herdSession(
            "jan", {herdLot("MACHOS", 0,
                            {{"A1", 300}, {"A2", 300}, {"A3", 300}, {"A4", 300}, {"A5", 300}}),
                    herdLot("FEMEAS", 0, {{"F1", 240}})}));
        store->add(herdSession(
            "feb", {herdLot("MACHOS", 30, {{"A1", 330}, {"A2", 315}, {"A3", 330}, {"A5", 270}}),
                    herdLot("FEMEAS", 30, {{"F1", 270}})}));
        store->add(herdSession("treatment", {herdLot("ENFERMARIA", 50, {{"S1", 400}})}));
    }

    // The third listing: F1 moved from FEMEAS, N1 is new, S1 came back from
    // the treatment ten days ago, A3 did not come through.
    HerdSession march = herdSession(
        "mar",
        {herdLot("MACHOS", 60,
                 {{"A1", 360}, {"A2", 330}, {"A5", 240}, {"N1", 200}, {"F1", 300}, {"S1", 405}}),
         herdLot("FEMEAS", 60, {})});
};

INSTANTIATE_TEST_SUITE_P(Backends, HerdCheckTest,
                         ::testing::Values(HerdBackend::Sqlite, HerdBackend::Postgres),
                         [](const auto& info) { return backendName(info.param); });

std::string gmd(const std::optional<IntervalGmd>& g) {
    return g ? fixedDecimals(g->gmd, 3) : "-";
}

// What the farmer reads of a lot: each animal, the lot's figures, the
// missing ones.
std::vector<std::string> lines(const WeighingCheck& check) {
    std::vector<std::string> text;
    for (const AnimalCheck& a : check.animals) {
        std::string line = a.key + " " + std::to_string(a.weight);
        if (a.previous) {
            line += " " + std::to_string(a.previous->weight) + "@" +
                    std::to_string(a.previous->day) + " " + a.previous->lot + " " +
                    std::to_string(*a.gain) + " " + gmd(a.sincePrevious) + " " + gmd(a.recent);
        }
        for (const auto& [mark, name] : {std::pair{a.lostWeight, "perdeu"},
                                         {a.atypical, "atipico"},
                                         {a.firstSeen, "novo"},
                                         {a.shortInterval, "curto"}}) {
            if (mark) {
                line += std::string(" ") + name;
            }
        }
        text.push_back(line);
    }
    text.push_back("lote " + std::to_string(check.animals.size()) + " " +
                   std::to_string(check.known) + " " + std::to_string(check.fresh) + " " +
                   (check.meanGmd ? fixedDecimals(*check.meanGmd, 3) : "-") + " " +
                   std::to_string(check.lostWeight));
    for (const AbsentAnimal& a : check.notWeighedToday) {
        text.push_back("falta " + a.key + " " + std::to_string(a.last.weight) + "@" +
                       std::to_string(a.last.day));
    }
    return text;
}

// By hand, since day 30: A1 +30 (1.000), A2 +15 (0.500), A5 -30 (-1.000,
// losing: atypical); their recent slopes over 0, 30, 60 are 1.000, 0.500 and
// -1.000. F1 gained 30 in FEMEAS and enters not MACHOS's mean; S1's 10 days
// are short. Mean (1 + 0.5 - 1) / 3 = 0.167. A3 was weighed at MACHOS's
// previous weighing and not today; A4 only the month before.
const std::vector<std::string> kMarchMachos{
    "A1 360 330@30 MACHOS 30 1.000 1.000",
    "A2 330 315@30 MACHOS 15 0.500 0.500",
    "A5 240 270@30 MACHOS -30 -1.000 -1.000 perdeu atipico",
    "N1 200 novo",
    "F1 300 270@30 FEMEAS 30 1.000 1.000",
    "S1 405 400@50 ENFERMARIA 5 0.500 0.500 curto",
    "lote 6 5 1 0.167 1",
    "falta A3 330@30",
};

TEST_P(HerdCheckTest, TheThirdMonthAgainstTheSecond) {
    const HerdCheck check = checkSessionWithHerd(*store, march, {});
    ASSERT_EQ(check.lots.size(), 2u);
    EXPECT_THAT(lines(check.lots[0].check), ::testing::ElementsAreArray(kMarchMachos));
    EXPECT_EQ(check.lots[0].check.previousDay, 30);
    // FEMEAS today is empty: F1 is in MACHOS, so it is not missing.
    EXPECT_THAT(lines(check.lots[1].check), ElementsAre("lote 0 0 0 - 0"));
    EXPECT_TRUE(check.knowsAny());
    EXPECT_FALSE(check.lots[0].readiness);
}

// The same listing opened again once it is in the herd: today's weighings
// are never their own previous ones.
TEST_P(HerdCheckTest, TheListingAlreadyInTheHerdChecksTheSame) {
    store->add(march);
    const HerdCheck check = checkSessionWithHerd(*store, march, {});
    EXPECT_THAT(lines(check.lots[0].check), ::testing::ElementsAreArray(kMarchMachos));
    EXPECT_EQ(check.lots[0].check.previousDay, 30);
}

// A retag (A1 is now B-1) links the old tag's history to the new one in the
// check too; and with a target the lot's readiness comes along.
TEST_P(HerdCheckTest, LinkedTagsAndTheTarget) {
    store->link("A1", "B-1");
    march.lots[0] = herdLot("MACHOS", 60, {{"B-1", 360}, {"N1", 200}});
    const HerdCheck check = checkSessionWithHerd(*store, march, {.targetKg = 350});
    EXPECT_THAT(lines(check.lots[0].check),
                ElementsAre("B1 360 330@30 MACHOS 30 1.000 1.000", "N1 200 novo",
                            "lote 2 1 1 1.000 0", "falta A2 315@30", "falta A3 330@30",
                            "falta A5 270@30"));
    ASSERT_TRUE(check.lots[0].readiness);
    EXPECT_EQ(check.lots[0].readiness->readyNow, 1u);
    ASSERT_EQ(check.lots[0].readiness->withoutProjection.size(), 1u);
}

TEST_P(HerdCheckTest, AHerdThatKnowsNoneOfTheAnimals) {
    const HerdCheck check = checkSessionWithHerd(
        *store, herdSession("new", {herdLot("BEZERROS", 60, {{"X1", 90}, {"X2", 95}})}), {});
    EXPECT_FALSE(check.knowsAny());
    EXPECT_EQ(check.lots[0].check.fresh, 2u);
}

} // namespace
} // namespace vezu
