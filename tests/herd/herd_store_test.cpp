#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "base/error.hpp"
#include "base/number_format.hpp"
#include "herd/gain_engine.hpp"
#include "herd/herd_copy.hpp"
#include "herd/herd_texts.hpp"
#include "herd/session_identity.hpp"
#include "herd/sqlite_herd_schema.hpp"
#include "herd_backends.hpp"

namespace vezu {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::vector<std::int32_t> weights(const AnimalRecord& record) {
    std::vector<std::int32_t> list;
    for (const AnimalWeighing& w : record.weighings) {
        list.push_back(w.weight);
    }
    return list;
}

std::vector<std::string> keys(const std::vector<AnimalRecord>& records) {
    std::vector<std::string> list;
    for (const AnimalRecord& r : records) {
        list.push_back(r.key);
    }
    return list;
}

// Three monthly weighings of the same animals, the tag read a different way
// each time; the last session is added first. Run on each backend.
class HerdStoreTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        store->add(herdSession(
            "march", {herdLot("MACHOS", 60, {{"076000012345678", 354}, {"MIMOSA", 410}})}));
        store->add(herdSession(
            "january",
            {herdLot("MACHOS", 0,
                     {{"0076 0000 1234 5678", 300}, {"MIMOSA", 380}, {"ESTRELA", 250}})}));
        store->add(
            herdSession("february", {herdLot("MACHOS", 30, {{"76000012345678", 330}}),
                                     herdLot("FEMEAS", 30, {{"MIMOSA", 395}, {"E-101", 200}})}));
    }
};

INSTANTIATE_TEST_SUITE_P(Backends, HerdStoreTest,
                         ::testing::Values(HerdBackend::Sqlite, HerdBackend::Postgres),
                         [](const auto& info) { return backendName(info.param); });

TEST_P(HerdStoreTest, TheSameListingIsOneSession) {
    const HerdAddResult again = store->add(herdSession("january", {}));
    EXPECT_FALSE(again.added);
    const auto sessions = store->sessions();
    ASSERT_EQ(sessions.size(), 3u);
    EXPECT_EQ(again.sessionId, sessions[1].id);
    EXPECT_EQ(sessions[1].sha256, "january");
    EXPECT_EQ(sessions[1].sourceName, "january.txt");
    EXPECT_EQ(sessions[2].lots, 2);
    EXPECT_EQ(sessions[2].animals, 3);
    EXPECT_EQ(sessions[2].firstDay, 30);
}

TEST_P(HerdStoreTest, AnAnimalsWeighingsInDateOrderUnderAnyOfItsReadings) {
    for (const char* reading : {"0076000012345678", "076 000 012 345 678"}) {
        const AnimalRecord record = store->animal(reading);
        EXPECT_EQ(record.key, "076000012345678");
        EXPECT_THAT(weights(record), ElementsAre(300, 354)) << reading;
        EXPECT_EQ(record.weighings[0].shownId, "0076 0000 1234 5678");
        EXPECT_EQ(record.weighings[0].lot, "MACHOS");
    }
    // 14 digits are not 15: another key until the user links them.
    EXPECT_THAT(weights(store->animal("76000012345678")), ElementsAre(330));
    EXPECT_TRUE(store->animal("UNKNOWN").weighings.empty());
    EXPECT_TRUE(store->animal(" - ").weighings.empty());
}

TEST_P(HerdStoreTest, LinksJoinHistoriesEverywhere) {
    const auto before = store->possibleDuplicates();
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(before[0].first, "076000012345678");
    EXPECT_EQ(before[0].second, "76000012345678");

    store->link("76000012345678", "076000012345678");
    // A retag: ESTRELA became E-101.
    store->link("ESTRELA", "E-101");
    EXPECT_THAT(weights(store->animal("76000012345678")), ElementsAre(300, 330, 354));
    EXPECT_THAT(weights(store->animal("ESTRELA")), ElementsAre(250, 200));
    EXPECT_EQ(store->animal("ESTRELA").key, "E101");
    EXPECT_TRUE(store->possibleDuplicates().empty());
    EXPECT_THAT(keys(store->period(0, 60, std::nullopt)),
                ElementsAre("076000012345678", "E101", "MIMOSA"));

    EXPECT_THROW(store->link("E-101", "ESTRELA"), Error);
    EXPECT_THROW(store->link("", "ESTRELA"), Error);
}

// Neighbouring tags weighed in one listing, even in two of its lots, are two
// animals; a tag seen only in another listing is still suggested.
TEST_P(HerdStoreTest, TagsWeighedTogetherAreNoDuplicates) {
    store->add(herdSession(
        "april", {herdLot("A", 90, {{"BR5500876", 1}}), herdLot("B", 90, {{"BR5500877", 1}})}));
    store->add(herdSession("may", {herdLot("A", 120, {{"BR5500878", 1}})}));
    std::vector<std::string> pairs;
    for (const DuplicatePair& pair : store->possibleDuplicates()) {
        pairs.push_back(pair.first + " " + pair.second);
    }
    EXPECT_THAT(pairs, ElementsAre("076000012345678 76000012345678", "BR5500876 BR5500878",
                                   "BR5500877 BR5500878"));
}

TEST_P(HerdStoreTest, PeriodHoldsTheWeighingsOfThePeriod) {
    const auto all = store->period(0, 60, std::nullopt);
    EXPECT_THAT(keys(all),
                ElementsAre("076000012345678", "76000012345678", "E101", "ESTRELA", "MIMOSA"));
    EXPECT_THAT(weights(all[4]), ElementsAre(380, 395, 410));

    const auto later = store->period(30, 60, std::nullopt);
    EXPECT_THAT(keys(later), ElementsAre("076000012345678", "76000012345678", "E101", "MIMOSA"));
    EXPECT_THAT(weights(later[3]), ElementsAre(395, 410));

    // A lot picks its animals and their weighings in it: MIMOSA was in
    // MACHOS before and after, and its gain there is not FEMEAS's.
    const auto femeas = store->period(0, 60, std::string("FEMEAS"));
    EXPECT_THAT(keys(femeas), ElementsAre("E101", "MIMOSA"));
    EXPECT_THAT(weights(femeas[1]), ElementsAre(395));
    const auto machos = store->period(0, 60, std::string("MACHOS"));
    EXPECT_THAT(keys(machos),
                ElementsAre("076000012345678", "76000012345678", "ESTRELA", "MIMOSA"));
    EXPECT_THAT(weights(machos[3]), ElementsAre(380, 410));
}

HerdLot timedLot(std::int32_t number, std::string name, std::int64_t day, std::string time,
                 const std::vector<Weighed>& animals) {
    HerdLot lot = herdLot(std::move(name), day, animals);
    lot.number = number;
    lot.time = std::move(time);
    return lot;
}

// What the converter and the window show of an animal's history: each
// weighing with its lot and its gains, which follow the last weighing of
// the earlier day.
std::string history(const AnimalRecord& record) {
    std::string text;
    for (const WeighingGain& g : weighingGains(record.weighings, kDefaultMinimumInterval)) {
        text += std::to_string(g.weighing.day) + " " + g.weighing.lot + " " +
                std::to_string(g.weighing.weight);
        for (const auto& gmd : {g.sincePrevious, g.sinceFirst}) {
            text += gmd ? " " + fixedDecimals(gmd->gmd, 3) : std::string(" -");
        }
        text += "\n";
    }
    return text;
}

// Four listings, two of them on one afternoon with a lot alike in name,
// number and HORA; the morning's reweighs BOI3 in its own lot. In every
// order of adding, each day's weighings follow the lot's HORA, then the
// listing's lot and row; the twin afternoon lots follow their listings'
// identities ("tarde-a" before "tarde-b"). By hand, BOI1 on day 130 gains
// from the afternoon's last weighing, 406: (430 - 406) / 30 = 0.800 and
// (431 - 406) / 30 = 0.833; since the first, 400: 1.000 and 1.033. BOI3
// gains (330 - 302) / 30 = 0.933 and, since 300, 1.000. The period's GMDs
// are least-squares slopes: BOI1's 978 / 1080 = 0.9056 and BOI3's
// 622.5 / 675 = 0.9222, mean 0.914.
TEST_P(HerdStoreTest, AnyOrderOfAddingGivesTheSameHistories) {
    const std::vector<HerdSession> listings{
        herdSession("manha", {timedLot(1, "MACHOS", 100, "07:30",
                                       {{"BOI1", 400}, {"BOI3", 300}, {"BOI3", 305}})}),
        herdSession("tarde-b", {timedLot(1, "APARTE", 100, "15:10", {{"BOI1", 406}})}),
        herdSession("mes", {timedLot(1, "MACHOS", 130, " 8:00", {{"BOI1", 430}, {"BOI3", 330}}),
                            timedLot(2, "SOBRA", 130, "08:00", {{"BOI1", 431}})}),
        herdSession("tarde-a",
                    {timedLot(1, "APARTE", 100, "15:10", {{"BOI3", 302}, {"BOI1", 404}})}),
    };
    const std::string boi1 = "100 MACHOS 400 - -\n"
                             "100 APARTE 404 - -\n"
                             "100 APARTE 406 - -\n"
                             "130 MACHOS 430 0.800 1.000\n"
                             "130 SOBRA 431 0.833 1.033\n";
    const std::string boi3 = "100 MACHOS 300 - -\n"
                             "100 MACHOS 305 - -\n"
                             "100 APARTE 302 - -\n"
                             "130 MACHOS 330 0.933 1.000\n";
    std::vector<std::size_t> order{0, 1, 2, 3};
    do {
        std::string added;
        std::vector<std::int64_t> sessions;
        for (const std::size_t n : order) {
            added += listings[n].sha256 + " ";
            sessions.push_back(store->add(listings[n]).sessionId);
        }
        SCOPED_TRACE(added);
        EXPECT_EQ(history(store->animal("BOI1")), boi1);
        EXPECT_EQ(history(store->animal("BOI3")), boi3);
        const auto period = store->period(100, 130, std::nullopt);
        ASSERT_THAT(keys(period), ElementsAre("BOI1", "BOI3"));
        EXPECT_EQ(history(period[0]), boi1);
        EXPECT_EQ(history(period[1]), boi3);
        const GroupGain group = groupGain(period, 100, 130, kDefaultMinimumInterval);
        ASSERT_TRUE(group.mean);
        EXPECT_EQ(fixedDecimals(*group.mean, 3), "0.914");
        for (const std::int64_t id : sessions) {
            store->removeSession(id);
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_P(HerdStoreTest, RemovingASessionTakesItsWeighingsOnly) {
    const auto sessions = store->sessions();
    EXPECT_TRUE(store->removeSession(sessions[2].id));
    EXPECT_FALSE(store->removeSession(sessions[2].id));
    EXPECT_EQ(store->sessions().size(), 2u);
    EXPECT_THAT(weights(store->animal("MIMOSA")), ElementsAre(380, 410));
    EXPECT_TRUE(store->animal("E-101").weighings.empty());
    // E-101 and 76000012345678 are no more, so no duplicate is suggested.
    EXPECT_TRUE(store->possibleDuplicates().empty());
    // Added again, it is a new session.
    EXPECT_TRUE(store->add(herdSession("february", {herdLot("X", 30, {{"E-101", 1}})})).added);
}

TEST_P(HerdStoreTest, KeptAcrossOpenings) {
    store.reset();
    store = herd->open();
    EXPECT_EQ(store->sessions().size(), 3u);
    EXPECT_THAT(weights(store->animal("MIMOSA")), ElementsAre(380, 395, 410));
}

// The add stops half-way (the window's progress may throw): nothing of it
// stays, and the store goes on.
TEST_P(HerdStoreTest, AnAddStoppedHalfWayLeavesNothing) {
    const std::string before = herd->dump();
    struct Stop {};
    EXPECT_THROW(store->add(bigSession("big", 6, 50),
                            [](std::int32_t lots) {
                                if (lots == 3) {
                                    throw Stop{};
                                }
                            }),
                 Stop);
    EXPECT_EQ(herd->dump(), before);
    EXPECT_TRUE(store->add(bigSession("big", 6, 50)).added);
    EXPECT_EQ(store->animal("BR299").weighings.size(), 1u);
}

// A listing of more animals than the herd looks up at once, half of them
// already in the herd: each animal is found under its own key, on both
// sides of every batch of keys.
TEST_P(HerdStoreTest, AListingOfManyAnimalsFindsEachOne) {
    ASSERT_TRUE(store->add(bigSession("earlier", 3, 4000)).added);
    ASSERT_TRUE(store->add(bigSession("later", 6, 4000)).added);
    for (const int n : {0, 9999, 10000, 11999, 12000, 19999, 20000, 23999}) {
        const std::string id = "BR" + std::to_string(n);
        EXPECT_EQ(store->animal(id).weighings.size(), n < 12000 ? 2u : 1u) << id;
    }
    EXPECT_EQ(store->sessions().back().animals, 24000);
}

// Texts go through as they are, whatever characters they hold.
TEST_P(HerdStoreTest, KeepsTextsAsWritten) {
    HerdAnimal tabbed = herdAnimal("a\\b c", 1);
    tabbed.cc1 = "tab\there";
    HerdSession session = herdSession("texts", {herdLotOf("LOTE\\1\tÁGUA", 90, {tabbed})});
    session.sourceName = "C:\\Pesagens\\março\n.txt";
    store->add(session);
    const auto sessions = store->sessions();
    EXPECT_EQ(sessions.back().sourceName, session.sourceName);
    const AnimalRecord record = store->animal("A\\BC");
    ASSERT_EQ(record.weighings.size(), 1u);
    EXPECT_EQ(record.weighings[0].shownId, "a\\b c");
    EXPECT_EQ(record.weighings[0].lot, "LOTE\\1\tÁGUA");
}

// Every byte a listing may hold, NUL and bytes that are not UTF-8 among
// them, comes back as it went in, and finds its lot and its animal again.
TEST_P(HerdStoreTest, KeepsEveryByteAndFindsItAgain) {
    using namespace std::string_literals;
    const std::string id = "BR\0 7\x01"s;
    HerdAnimal animal = herdAnimal(id, 300);
    animal.cc1 = "x\0y\xff\\z"s;
    HerdSession session = herdSession("bytes", {herdLotOf("LOTE\0B\x9f"s, 90, {animal})});
    session.sourceName = "mar\0\xe7o.txt"s;
    const HerdSession read = store->session(store->add(session).sessionId);
    EXPECT_EQ(read.sourceName, session.sourceName);
    ASSERT_EQ(read.lots.size(), 1u);
    EXPECT_EQ(read.lots[0].name, session.lots[0].name);
    ASSERT_EQ(read.lots[0].animals.size(), 1u);
    EXPECT_EQ(read.lots[0].animals[0].shownId, id);
    EXPECT_EQ(read.lots[0].animals[0].cc1, animal.cc1);
    EXPECT_EQ(store->sessions().back().sourceName, session.sourceName);
    const AnimalRecord record = store->animal(id);
    ASSERT_EQ(record.weighings.size(), 1u);
    EXPECT_EQ(record.weighings[0].shownId, id);
    EXPECT_EQ(record.weighings[0].lot, session.lots[0].name);
    EXPECT_EQ(store->period(90, 90, session.lots[0].name).size(), 1u);
}

// A session reads back as it was added, identification by identification.
TEST_P(HerdStoreTest, ASessionReadsBackAsAdded) {
    HerdAnimal priced = herdAnimal("0012-3", 300);
    priced.gain = -4;
    priced.valueTenThousandths = 12345678;
    HerdAnimal untagged = herdAnimal("", 310);
    untagged.cc2 = "PIQUETE 3";
    HerdSession added =
        herdSession("full", {herdLotOf("A", 100, {priced, untagged}), herdLot("B", 101, {})});
    added.source = HerdSource::Capture;
    added.lots[0].date = "10/04/70";
    added.lots[0].dayFromFile = true;
    const HerdSession read = store->session(store->add(added).sessionId);
    EXPECT_EQ(read.sha256, "full");
    EXPECT_EQ(read.source, HerdSource::Capture);
    ASSERT_EQ(read.lots.size(), 2u);
    EXPECT_EQ(read.lots[0].date, "10/04/70");
    EXPECT_TRUE(read.lots[0].dayFromFile);
    EXPECT_EQ(read.lots[1].name, "B");
    ASSERT_EQ(read.lots[0].animals.size(), 2u);
    const HerdRow first = read.lots[0].animals[0];
    EXPECT_EQ(first.shownId, "0012-3");
    EXPECT_EQ(first.key, "00123");
    EXPECT_EQ(first.gain, -4);
    EXPECT_EQ(first.valueTenThousandths, 12345678);
    const HerdRow second = read.lots[0].animals[1];
    EXPECT_EQ(second.shownId, "");
    EXPECT_EQ(second.key, "");
    EXPECT_EQ(second.weight, 310);
    EXPECT_FALSE(second.gain);
    EXPECT_EQ(second.cc2, "PIQUETE 3");
    EXPECT_THROW(store->session(999999), Error);
}

// Both databases keep a model as 0 (KR-10) or 1 (KR-20); any other number
// was not written by the program, and the herd holding it is refused.
TEST_P(HerdStoreTest, AModelIsKeptAsItsNumberAndNoOtherNumberReads) {
    HerdSession kr10 = herdSession("kr10", {herdLot("A", 100, {{"BR1", 200}})});
    kr10.model = ListingModel::Kr10;
    const std::int64_t id = store->add(kr10).sessionId;
    EXPECT_EQ(store->session(id).model, ListingModel::Kr10);
    struct Case {
        int stored;
        ListingModel model;
    };
    for (const Case& c : {Case{1, ListingModel::Kr20}, Case{0, ListingModel::Kr10}}) {
        herd->run("UPDATE sessions SET model = " + std::to_string(c.stored));
        for (const HerdSessionInfo& info : store->sessions()) {
            EXPECT_EQ(info.model, c.model) << c.stored;
        }
        EXPECT_EQ(store->session(id).model, c.model) << c.stored;
    }
    herd->run("UPDATE sessions SET model = 2 WHERE id = " + std::to_string(id));
    const std::string refused =
        GetParam() == HerdBackend::Sqlite ? "está danificado" : "não é um rebanho deste programa";
    const auto expectRefused = [&](const std::function<void()>& read, const char* what) {
        try {
            read();
            ADD_FAILURE() << what << " read a model 2";
        } catch (const Error& e) {
            EXPECT_THAT(e.what(), HasSubstr(refused)) << what;
        }
    };
    expectRefused([&] { store->session(id); }, "session");
    expectRefused([&] { store->sessions(); }, "sessions");
}

// A farm's local herd sent to this one: the sessions it lacks and the
// links; sent again, nothing more.
TEST_P(HerdStoreTest, ALocalHerdCopiedIntoThisOne) {
    SqliteTestHerd local;
    const auto from = local.open();
    from->add(
        herdSession("march", {herdLot("MACHOS", 60, {{"076000012345678", 354}, {"MIMOSA", 410}})}));
    from->add(herdSession("april", {herdLot("MACHOS", 90, {{"E-101", 230}, {"MIMOSA", 420}})}));
    from->link("ESTRELA", "E-101");

    const HerdCopySummary first = copyHerd(*from, *store);
    EXPECT_EQ(first.sessionsCopied, 1u);
    EXPECT_EQ(first.sessionsAlreadyThere, 1u);
    EXPECT_EQ(first.linksCopied, 1u);
    EXPECT_EQ(store->sessions().size(), 4u);
    EXPECT_THAT(weights(store->animal("MIMOSA")), ElementsAre(380, 395, 410, 420));
    EXPECT_THAT(weights(store->animal("ESTRELA")), ElementsAre(250, 200, 230));

    const HerdCopySummary again = copyHerd(*from, *store);
    EXPECT_EQ(again.sessionsCopied, 0u);
    EXPECT_EQ(again.sessionsAlreadyThere, 2u);
    EXPECT_EQ(again.linksCopied, 0u);
    EXPECT_EQ(again.linksAlreadyThere, 1u);
    EXPECT_EQ(store->sessions().size(), 4u);
}

// A herd that refuses the add of one listing, as a server may refuse a
// session it cannot take.
class RefusingHerd final : public HerdStore {
public:
    RefusingHerd(HerdStore& herd, std::string refused)
        : herd_(herd), refused_(std::move(refused)) {}

    HerdAddResult add(const HerdSession& session, const HerdAddProgress& progress) override {
        if (session.sha256 == refused_) {
            throw Error("recusada");
        }
        return herd_.add(session, progress);
    }
    void makeDurable() override { herd_.makeDurable(); }
    std::vector<HerdSessionInfo> sessions() override { return herd_.sessions(); }
    HerdSession session(std::int64_t id) override { return herd_.session(id); }
    bool removeSession(std::int64_t id) override { return herd_.removeSession(id); }
    AnimalRecord animal(std::string_view id) override { return herd_.animal(id); }
    std::vector<AnimalRecord> period(std::int64_t from, std::int64_t to,
                                     const std::optional<std::string>& lot) override {
        return herd_.period(from, to, lot);
    }
    std::vector<DuplicatePair> possibleDuplicates() override { return herd_.possibleDuplicates(); }
    void link(std::string_view from, std::string_view to) override { herd_.link(from, to); }
    AliasLinks links() override { return herd_.links(); }

private:
    HerdStore& herd_;
    std::string refused_;
};

// One session the other herd will not take is named, and the rest still go.
TEST_P(HerdStoreTest, ACopyGoesOnPastASessionRefused) {
    SqliteTestHerd local;
    const auto from = local.open();
    for (const char* name : {"april", "may", "june"}) {
        from->add(herdSession(name, {herdLot(name, 90, {{"E-101", 230}})}));
    }
    RefusingHerd refusing(*store, "may");
    const HerdCopySummary summary = copyHerd(*from, refusing);
    EXPECT_EQ(summary.sessionsCopied, 2u);
    ASSERT_EQ(summary.failures.size(), 1u);
    EXPECT_EQ(summary.failures[0].sourceName, "may.txt");
    EXPECT_EQ(summary.failures[0].reason, "recusada");
    EXPECT_EQ(store->sessions().size(), 5u);
}

// Files that are not this program's herd database, each made by `make`.
struct ForeignFile {
    const char* what;
    void (*make)(const std::string& path);
    const char* message;
};

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void runSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

TEST(HerdStoreFiles, RefusesWhatIsNotItsOwnAndLeavesItAlone) {
    const ForeignFile cases[] = {
        {"a text file", [](const std::string& path) { writeBytes(path, "|LOTE: MACHOS\r\n"); },
         "não é um banco de dados do rebanho"},
        {"another program's database",
         [](const std::string& path) {
             runSql(path, "CREATE TABLE t(x); INSERT INTO t VALUES(1)");
         },
         "não é um banco de dados do rebanho"},
        {"a newer herd database",
         [](const std::string& path) {
             openSqliteHerdStore(path).reset();
             runSql(path, "PRAGMA user_version = 99");
         },
         "criado por uma versão mais nova"},
        {"a damaged database",
         [](const std::string& path) {
             writeBytes(path, std::string("SQLite format 3\0", 16) + std::string(4000, '\x5a'));
         },
         "está danificado"},
    };
    for (const ForeignFile& c : cases) {
        TempFolder folder;
        const std::string path = folder.file("Rebanho.sqlite");
        c.make(path);
        const std::string before = readBytes(path);
        try {
            openSqliteHerdStore(path);
            ADD_FAILURE() << c.what << " was opened";
        } catch (const Error& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.what;
            EXPECT_THAT(e.what(), HasSubstr("\"" + path + "\"")) << c.what;
        }
        EXPECT_EQ(readBytes(path), before) << c.what;
    }
}

TEST(HerdStoreFiles, AnEmptyFileBecomesAHerdDatabase) {
    TempFolder folder;
    const std::string path = folder.file("Rebanho.sqlite");
    writeBytes(path, "");
    openSqliteHerdStore(path)->add(herdSession("a", {herdLot("L", 1, {{"BR1", 300}})}));
    EXPECT_EQ(openSqliteHerdStore(path)->sessions().size(), 1u);
}

// After makeDurable the adds are in the database file itself, not only in
// its write-ahead log: a copy of the file alone holds them.
TEST(HerdStoreFiles, ABatchIsInTheFileItselfOnceMadeDurable) {
    TempFolder folder;
    const std::string path = folder.file("Rebanho.sqlite");
    const auto herd = openSqliteHerdStore(path, HerdWrites::Batch);
    herd->add(herdSession("a", {herdLot("L", 1, {{"BR1", 300}})}));
    herd->add(herdSession("b", {herdLot("L", 2, {{"BR1", 310}})}));
    herd->makeDurable();
    const std::string copy = folder.file("copia.sqlite");
    std::filesystem::copy_file(path, copy);
    EXPECT_EQ(openSqliteHerdStore(copy)->animal("BR1").weighings.size(), 2u);
}

TEST(HerdStoreFiles, NamedInTheFolderGiven) {
    EXPECT_EQ(herdDatabasePath("/home/ana/Korbane/"), "/home/ana/Korbane/Rebanho.sqlite");
    EXPECT_EQ(herdDatabasePath("/home/ana/Korbane"), "/home/ana/Korbane/Rebanho.sqlite");
    EXPECT_EQ(herdDatabasePath(""), "Rebanho.sqlite");
}

// One listing from the cable cut short, then whole from the pen drive, in
// either order: each animal is weighed once that day.
class OneWeighingOnce : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        whole = herdSession("whole", {herdLot("MACHOS", 100, {{"A1", 300}, {"A2", 310}}),
                                      herdLot("FEMEAS", 100, {{"B1", 250}})});
        cut = herdSession("cut", {herdLot("MACHOS", 100, {{"A1", 300}})});
        cut.incomplete = true;
        cut.source = HerdSource::Capture;
    }
    std::size_t weighingsOf(const char* animal) { return store->animal(animal).weighings.size(); }

    HerdSession whole, cut;
};

INSTANTIATE_TEST_SUITE_P(Backends, OneWeighingOnce,
                         ::testing::Values(HerdBackend::Sqlite, HerdBackend::Postgres),
                         [](const auto& info) { return backendName(info.param); });

TEST_P(OneWeighingOnce, TheWholeListingReplacesTheCaptureCutShort) {
    ASSERT_TRUE(store->add(cut).added);
    auto sessions = store->sessions();
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_TRUE(sessions[0].incomplete);
    EXPECT_TRUE(store->session(sessions[0].id).incomplete);

    ASSERT_TRUE(store->add(whole).added);
    sessions = store->sessions();
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_FALSE(sessions[0].incomplete);
    EXPECT_EQ(sessions[0].sha256, "whole");
    EXPECT_EQ(weighingsOf("A1"), 1u);
    EXPECT_EQ(weighingsOf("B1"), 1u);
}

TEST_P(OneWeighingOnce, ACaptureCutShortAfterTheWholeListingIsAlreadyThere) {
    const HerdAddResult first = store->add(whole);
    const HerdAddResult again = store->add(cut);
    EXPECT_FALSE(again.added);
    EXPECT_EQ(again.sessionId, first.sessionId);
    EXPECT_EQ(store->sessions().size(), 1u);
    EXPECT_EQ(weighingsOf("A1"), 1u);
}

// A herd of the version that knew sessions by their bytes: the same listing
// captured and read from the pen drive are two sessions there, merged when
// the herd is opened; the earlier stays.
TEST_P(OneWeighingOnce, AnOlderHerdMergesTheSessionsThatHoldTheSameListing) {
    HerdSession captured = whole;
    captured.sha256 = "bytes of the capture";
    captured.source = HerdSource::Capture;
    HerdSession pendrive = whole;
    pendrive.sha256 = "bytes of the file";
    HerdSession other = herdSession("other", {herdLot("MACHOS", 130, {{"A1", 330}})});
    const std::int64_t kept = store->add(captured).sessionId;
    store->add(pendrive);
    store->add(other);
    store.reset();
    herd->run("UPDATE sessions SET sha256 = 'v1:' || sha256");

    store = herd->open();
    const auto sessions = store->sessions();
    ASSERT_EQ(sessions.size(), 2u);
    EXPECT_EQ(sessions[0].id, kept);
    EXPECT_EQ(sessions[0].source, HerdSource::Capture);
    EXPECT_EQ(sessions[0].sha256, sessionIdentity(whole));
    EXPECT_EQ(sessions[1].sha256, sessionIdentity(other));
    EXPECT_EQ(weighingsOf("A1"), 2u);
    // Opened again, nothing more changes.
    const std::string before = herd->dump();
    store = herd->open();
    EXPECT_EQ(herd->dump(), before);
}

} // namespace
} // namespace vezu
