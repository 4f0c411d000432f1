// A herd file opened for a batch whose adds are grouped until the durable
// point, and a herd made before the lot line had an index.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "herd/sqlite_connection.hpp"
#include "herd/sqlite_herd_store.hpp"
#include "herd_fixture.hpp"

namespace vezu {
namespace {

std::vector<std::string> held(HerdStore& store) {
    std::vector<std::string> tags;
    for (const HerdSessionInfo& info : store.sessions()) {
        tags.push_back(info.sha256 + " " + std::to_string(info.animals));
    }
    return tags;
}

std::unique_ptr<HerdStore> reading(const std::string& path) {
    SqliteHerdOpening opening;
    opening.access = HerdAccess::Read;
    return openSqliteHerdStore(path, opening);
}

// An add given up half-way (its progress throws) takes back only itself.
TEST(SqliteGroup, AnAddThatFailsLeavesTheOthersOfItsGroup) {
    TempFolder folder;
    const std::string path = folder.file("Rebanho.sqlite");
    const auto store = openSqliteHerdStore(path, HerdWrites::Batch);
    store->groupAdds();
    store->add(bigSession("one", 2, 50));
    EXPECT_THROW(store->add(bigSession("two", 3, 50),
                            [](std::int32_t written) {
                                if (written == 2) {
                                    throw std::runtime_error("given up");
                                }
                            }),
                 std::runtime_error);
    EXPECT_FALSE(store->add(bigSession("one", 2, 50)).added);
    store->add(bigSession("three", 1, 70));
    store->makeDurable();
    EXPECT_EQ(held(*reading(path)), (std::vector<std::string>{"one 100", "three 70"}));
    // "two" repeats one's first animals and adds BR100 to BR149: none stayed.
    EXPECT_EQ(store->animal("BR120").weighings.size(), 0u);
    EXPECT_EQ(store->animal("BR20").weighings.size(), 2u);
}

// Any other change, or a read in a transaction of its own, commits the
// group before it; reads on the same connection see the group meanwhile.
TEST(SqliteGroup, OtherWorkOnTheConnectionCommitsTheGroupFirst) {
    const std::vector<std::pair<const char*, std::function<void(HerdStore&)>>> others = {
        {"link", [](HerdStore& s) { s.link("BR1", "BR900"); }},
        {"session", [](HerdStore& s) { EXPECT_EQ(s.session(1).lots.size(), 2u); }},
        {"remove", [](HerdStore& s) { EXPECT_FALSE(s.removeSession(99)); }},
    };
    for (const auto& [what, other] : others) {
        TempFolder folder;
        const std::string path = folder.file("Rebanho.sqlite");
        const auto store = openSqliteHerdStore(path, HerdWrites::Batch);
        store->groupAdds();
        store->add(bigSession("one", 2, 50));
        EXPECT_EQ(held(*store), (std::vector<std::string>{"one 100"})) << what;
        EXPECT_EQ(held(*reading(path)), (std::vector<std::string>{})) << what;
        other(*store);
        EXPECT_EQ(held(*reading(path)), (std::vector<std::string>{"one 100"})) << what;
        store->add(bigSession("two", 1, 10));
        store->makeDurable();
        EXPECT_EQ(held(*reading(path)), (std::vector<std::string>{"one 100", "two 10"})) << what;
    }
}

// A herd opened Durable commits each add on its own even when asked to
// group: it promises each add on the disk when it returns.
TEST(SqliteGroup, ADurableHerdKeepsOneCommitAnAdd) {
    TempFolder folder;
    const std::string path = folder.file("Rebanho.sqlite");
    const auto store = openSqliteHerdStore(path);
    store->groupAdds();
    store->add(bigSession("one", 1, 10));
    EXPECT_EQ(held(*reading(path)), (std::vector<std::string>{"one 10"}));
}

// Herds made before the index on the lot line: read the same, and get it
// when opened for a change, after which adds still find their overlaps.
TEST(SqliteGroup, AHerdWithoutTheLotLineIndexOpensAndReadsTheSame) {
    TempFolder folder;
    const std::string path = folder.file("Rebanho.sqlite");
    {
        const auto store = openSqliteHerdStore(path);
        store->add(bigSession("one", 2, 50));
        store->add(herdSession("two", {herdLot("L", 5, {{"BR7", 410}})}));
    }
    const auto indexes = [&] {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE name = 'lots_by_line'", -1,
                           &query, nullptr);
        sqlite3_step(query);
        const int count = sqlite3_column_int(query, 0);
        sqlite3_finalize(query);
        sqlite3_close(db);
        return count;
    };
    ASSERT_EQ(indexes(), 1);
    {
        // Through the checksum VFS, so the pages written keep right checksums.
        useChecksummedPages();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "DROP INDEX lots_by_line", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    ASSERT_EQ(indexes(), 0);
    EXPECT_EQ(held(*reading(path)), (std::vector<std::string>{"one 100", "two 1"}));
    EXPECT_EQ(reading(path)->animal("BR7").weighings.size(), 2u);
    EXPECT_EQ(indexes(), 0);

    const auto store = openSqliteHerdStore(path);
    EXPECT_EQ(indexes(), 1);
    EXPECT_EQ(held(*store), (std::vector<std::string>{"one 100", "two 1"}));
    HerdSession part = bigSession("one-part", 2, 50);
    part.incomplete = true;
    EXPECT_FALSE(store->add(part).added);
}

} // namespace
} // namespace vezu
