#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "herd/herd_rekey.hpp"
#include "herd/session_identity.hpp"
#include "herd/sqlite_herd_schema.hpp"
#include "herd_backends.hpp"

namespace vezu {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;
using ::testing::UnorderedElementsAre;

const std::string kSmallY = "\xC3\xBF";   // ÿ
const std::string kCapitalY = "\xC5\xB8"; // Ÿ

MATCHER_P2(Key, id, key, "") {
    return arg.id == id && arg.key == key;
}

// ÿ12 and Ÿ12 are one animal now; the one already holding the key stays.
// B\t7 loses its TAB and becomes B7, which another row already is.
TEST(HerdRekey, MergesKeysThatAreNowOne) {
    const HerdRekey rekey = rekeyHerd({{1, kSmallY + "12"},
                                       {2, "A1"},
                                       {3, kCapitalY + "12"},
                                       {4, "B\t7"},
                                       {5, "B7"},
                                       {6, "\x02"},
                                       {7, "\x01"
                                           "C"}},
                                      {});
    EXPECT_THAT(rekey.changed,
                UnorderedElementsAre(Key(1, kSmallY + "12"), Key(4, "B\t7"), Key(6, "\x02"),
                                     Key(7, "\x01"
                                            "C")));
    EXPECT_THAT(rekey.merged, UnorderedElementsAre(Pair(1, 3), Pair(4, 5)));
    EXPECT_THAT(rekey.emptied, ElementsAre(6));
    EXPECT_THAT(rekey.renamed, ElementsAre(Key(7, "C")));
    EXPECT_FALSE(rekey.linksChanged);
}

TEST(HerdRekey, OfTwoChangedKeysTheOldestStays) {
    const HerdRekey rekey = rekeyHerd({{9, kSmallY + "\t1"}, {4, kSmallY + "1"}}, {});
    EXPECT_THAT(rekey.merged, ElementsAre(Pair(9, 4)));
    EXPECT_THAT(rekey.renamed, ElementsAre(Key(4, kCapitalY + "1")));
}

TEST(HerdRekey, LinksFollowTheNewKeys) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> before;
        std::vector<std::pair<std::string, std::string>> after;
        bool changed;
    } cases[] = {
        {"untouched", {{"A1", "B1"}, {"C1", "B1"}}, {{"A1", "B1"}, {"C1", "B1"}}, false},
        {"re-keyed", {{kSmallY + "1", "B1"}}, {{kCapitalY + "1", "B1"}}, true},
        // Both readings of one animal linked to two others: one group.
        {"two groups join",
         {{kSmallY + "1", "B1"}, {kCapitalY + "1", "C1"}},
         {{kCapitalY + "1", "B1"}, {"B1", "C1"}},
         true},
        {"a link to itself goes", {{"X\t1", "X1"}}, {}, true},
        {"a link to nothing goes", {{"\x03", "X1"}}, {}, true},
    };
    for (const Case& c : cases) {
        const HerdRekey rekey = rekeyHerd({}, c.before);
        EXPECT_EQ(rekey.links, c.after) << c.what;
        EXPECT_EQ(rekey.linksChanged, c.changed) << c.what;
    }
}

// A herd the previous version wrote, with its keys: ÿ not in capitals and
// control characters kept. Opened now, it is re-keyed once, on each backend.
class OlderHerdKeys : public ::testing::TestWithParam<HerdBackend> {
protected:
    void SetUp() override {
        std::string skipReason;
        herd = makeTestHerd(GetParam(), skipReason);
        if (!herd) {
            GTEST_SKIP() << skipReason;
        }
    }

    // A lot whose keys are given as the older version made them.
    static HerdLot oldLot(std::int64_t day, std::vector<std::pair<std::string, std::string>> rows) {
        HerdLot lot;
        lot.name = "MACHOS";
        lot.day = day;
        std::int32_t weight = 300;
        for (auto& [shown, key] : rows) {
            HerdAnimal animal;
            animal.shownId = std::move(shown);
            animal.key = std::move(key);
            animal.weight = weight += 10;
            lot.animals.push_back(std::move(animal));
        }
        return lot;
    }

    void makeItVersion2() {
        herd->run(GetParam() == HerdBackend::Sqlite ? "PRAGMA user_version = 2"
                                                    : "UPDATE herd_schema SET version = 2");
    }

    std::vector<std::string> shownIds(std::string_view id) {
        std::vector<std::string> shown;
        for (const AnimalWeighing& w : store->animal(id).weighings) {
            shown.push_back(w.shownId);
        }
        return shown;
    }

    std::unique_ptr<TestHerd> herd;
    std::unique_ptr<HerdStore> store;
};

INSTANTIATE_TEST_SUITE_P(Backends, OlderHerdKeys,
                         ::testing::Values(HerdBackend::Sqlite, HerdBackend::Postgres),
                         [](const auto& info) { return backendName(info.param); });

TEST_P(OlderHerdKeys, AreMadeAgainAndTheirAnimalsMerged) {
    std::vector<HerdSession> sessions{
        herdSession("january", {oldLot(0, {{kSmallY + "12", kSmallY + "12"},
                                           {"B7", "B7"},
                                           {"12\t34", "12\t34"},
                                           {"-\x02-", "\x02"}})}),
        herdSession("february", {oldLot(30, {{kCapitalY + "12", kCapitalY + "12"},
                                             {"b 7", "B7"},
                                             {"1234", "1234"},
                                             {"C9", "C9"}})}),
    };
    store = herd->open();
    for (const HerdSession& s : sessions) {
        ASSERT_TRUE(store->add(s).added);
    }
    store.reset();
    // The older program linked both readings of ÿ12, each to another animal.
    herd->run("INSERT INTO aliases(from_key, to_key) VALUES('" + kSmallY + "12', 'B7'), ('" +
              kCapitalY + "12', 'C9')");
    makeItVersion2();

    store = herd->open();
    // ÿ12, Ÿ12, B7 and C9 are one animal now, every reading keeps its form.
    EXPECT_THAT(shownIds(kSmallY + "12"),
                ElementsAre(kSmallY + "12", "B7", kCapitalY + "12", "b 7", "C9"));
    EXPECT_EQ(store->animal("C9").key, store->animal(kSmallY + "12").key);
    // The TAB reading and 1234 are one animal, found by the printed form too.
    EXPECT_THAT(shownIds("12\xE2\x90\x89"
                         "34"),
                ElementsAre("12\t34", "1234"));
    // A reading of nothing but a control character has no animal.
    EXPECT_THAT(store->animal("\x02").weighings, IsEmpty());
    const auto all = store->period(0, 30, std::nullopt);
    EXPECT_EQ(all.size(), 2u);
    // What the sessions hold is unchanged, so they are still recognised.
    for (std::size_t n = 0; n < sessions.size(); ++n) {
        const HerdSession stored = store->session(store->sessions()[n].id);
        EXPECT_EQ(sessionIdentity(stored), sessionIdentity(sessions[n])) << n;
        EXPECT_EQ(stored.lots[0].animals[3].shownId, sessions[n].lots[0].animals[3].shownId);
        EXPECT_FALSE(store->add(sessions[n]).added);
    }
    // Opened again, nothing more changes.
    store.reset();
    const std::string before = herd->dump();
    store = herd->open();
    EXPECT_EQ(herd->dump(), before);
}

} // namespace
} // namespace vezu
