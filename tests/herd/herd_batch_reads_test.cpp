#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "herd_backends.hpp"

namespace vezu {
namespace {

using ::testing::ElementsAre;

// The reads today's weighing check makes, on each backend: many animals at
// once, and a lot's previous weighing.
class HerdBatchReadsTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        store->add(herdSession("jan", {herdLot("MACHOS", 0, {{"A1", 300}, {"ESTRELA", 250}}),
                                       herdLot("FEMEAS", 0, {{"B1", 200}})}));
        // MACHOS weighed in two listings on day 30; A1 moved to FEMEAS.
        store->add(herdSession("feb-1", {herdLot("MACHOS", 30, {{"E-101", 270}})}));
        store->add(herdSession("feb-2", {herdLot("MACHOS", 30, {{"A\"2\\", 280}}),
                                         herdLot("FEMEAS", 30, {{"A1", 330}})}));
        store->add(herdSession("mar", {herdLot("MACHOS", 60, {{"A1", 360}, {"Z\xE9", 190}})}));
        store->link("ESTRELA", "E-101");
    }
};

INSTANTIATE_TEST_SUITE_P(Backends, HerdBatchReadsTest,
                         ::testing::Values(HerdBackend::Sqlite, HerdBackend::Postgres),
                         [](const auto& info) { return backendName(info.param); });

// A store with only the reads every store has: its animals() and
// lastLotWeighing() are the interface's own, made of those.
class PlainHerd final : public HerdStore {
public:
    explicit PlainHerd(HerdStore& inner) : inner_(inner) {}
    HerdAddResult add(const HerdSession& session, const HerdAddProgress& progress) override {
        return inner_.add(session, progress);
    }
    void makeDurable() override { inner_.makeDurable(); }
    std::vector<HerdSessionInfo> sessions() override { return inner_.sessions(); }
    HerdSession session(std::int64_t id) override { return inner_.session(id); }
    bool removeSession(std::int64_t id) override { return inner_.removeSession(id); }
    AnimalRecord animal(std::string_view identification) override {
        return inner_.animal(identification);
    }
    std::vector<AnimalRecord> period(std::int64_t fromDay, std::int64_t toDay,
                                     const std::optional<std::string>& lot) override {
        return inner_.period(fromDay, toDay, lot);
    }
    std::vector<DuplicatePair> possibleDuplicates() override { return inner_.possibleDuplicates(); }
    void link(std::string_view oldIdentification, std::string_view newIdentification) override {
        inner_.link(oldIdentification, newIdentification);
    }
    AliasLinks links() override { return inner_.links(); }

private:
    HerdStore& inner_;
};

std::vector<std::int32_t> weights(const AnimalRecord& record) {
    std::vector<std::int32_t> list;
    for (const AnimalWeighing& w : record.weighings) {
        list.push_back(w.weight);
    }
    return list;
}

std::string summary(const std::vector<AnimalRecord>& records) {
    std::string text;
    for (const AnimalRecord& r : records) {
        text += r.key + ":";
        for (const AnimalWeighing& w : r.weighings) {
            text += " " + std::to_string(w.day) + "/" + std::to_string(w.weight);
        }
        text += "\n";
    }
    return text;
}

// Each identification as animal() reads it, in the order given: linked
// keys, an unknown one, one without an identification, one asked twice,
// and keys with the characters and bytes a list of keys must carry as they
// are; a store without a batch read of its own answers alike.
TEST_P(HerdBatchReadsTest, ManyAnimalsReadAsEachAlone) {
    const std::vector<std::string> asked{"ESTRELA", "a1",   "NOVO", " - ",
                                         "A\"2\\",  "E101", "A1",   "Z\xE9"};
    const std::vector<AnimalRecord> records = store->animals(asked);
    ASSERT_EQ(records.size(), asked.size());
    for (std::size_t i = 0; i < asked.size(); ++i) {
        const AnimalRecord alone = store->animal(asked[i]);
        EXPECT_EQ(records[i].key, alone.key) << asked[i];
        EXPECT_EQ(weights(records[i]), weights(alone)) << asked[i];
    }
    EXPECT_EQ(records[0].key, "E101");
    EXPECT_THAT(weights(records[0]), ElementsAre(250, 270));
    EXPECT_THAT(weights(records[1]), ElementsAre(300, 330, 360));
    EXPECT_EQ(records[1].weighings[1].lot, "FEMEAS");
    EXPECT_EQ(records[2].key, "NOVO");
    EXPECT_TRUE(records[2].weighings.empty());
    EXPECT_EQ(records[3].key, "");
    EXPECT_THAT(weights(records[4]), ElementsAre(280));
    EXPECT_THAT(weights(records[7]), ElementsAre(190));
    EXPECT_TRUE(store->animals({}).empty());
    const std::vector<AnimalRecord> plain = PlainHerd(*store).animals(asked);
    ASSERT_EQ(plain.size(), asked.size());
    for (std::size_t i = 0; i < asked.size(); ++i) {
        EXPECT_EQ(plain[i].key, records[i].key) << asked[i];
        EXPECT_EQ(weights(plain[i]), weights(records[i])) << asked[i];
    }
}

// The lot's last weighing before a day gathers every lot of that name that
// day, whatever listing holds it, and no other lot's animals; a store
// without a read of its own for it answers alike.
TEST_P(HerdBatchReadsTest, ALotsLastWeighingBeforeADay) {
    PlainHerd plain(*store);
    for (HerdStore* herd :
         {static_cast<HerdStore*>(store.get()), static_cast<HerdStore*>(&plain)}) {
        EXPECT_EQ(summary(herd->lastLotWeighing("MACHOS", 60)), "A\"2\\: 30/280\nE101: 30/270\n");
        EXPECT_EQ(summary(herd->lastLotWeighing("MACHOS", 61)), "A1: 60/360\nZ\xE9: 60/190\n");
        EXPECT_EQ(summary(herd->lastLotWeighing("MACHOS", 30)), "A1: 0/300\nE101: 0/250\n");
        EXPECT_EQ(summary(herd->lastLotWeighing("FEMEAS", 1000)), "A1: 30/330\n");
        EXPECT_TRUE(herd->lastLotWeighing("MACHOS", 0).empty());
        EXPECT_TRUE(herd->lastLotWeighing("OUTRO", 1000).empty());
    }
}

} // namespace
} // namespace vezu
