// Reading a herd never makes one; a herd in use is waited for once, with a
// notice at once.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>

#include "base/error.hpp"
#include "herd/herd_texts.hpp"
#include "herd/sqlite_herd_store.hpp"
#include "herd_fixture.hpp"

namespace vezu {
namespace {

// An opening with only the access mode set; the rest keep their defaults.
SqliteHerdOpening opening(HerdAccess access) {
    SqliteHerdOpening o;
    o.access = access;
    return o;
}

// Returns the message of an Error, or a marker text when nothing throws, so a missing failure
// shows up as a mismatch; any other exception type passes through to the test.
std::string failure(const std::function<void()>& run) {
    try {
        run();
    } catch (const Error& e) {
        return e.what();
    }
    return "no failure";
}

// Opening a path that does not exist for reading must throw the missing-herd message and leave no
// file behind.
TEST(HerdAccess, AReadNeverMakesAHerd) {
    TempFolder folder;
    const std::string path = folder.file("typo.sqlite");
    EXPECT_EQ(failure([&] { openSqliteHerdStore(path, opening(HerdAccess::Read)); }),
              formatMessage(kHerdMissing, path));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(HerdAccess, AHerdOpenedForReadingRefusesChangesAndIsLeftAlone) {
    TempFolder folder;
    const std::string path = folder.file("Rebanho.sqlite");
    // The default opening makes and fills the herd, so the read-only store has one weighing to
    // find.
    openSqliteHerdStore(path)->add(herdSession("a", {herdLot("L", 1, {{"BR1", 300}})}));
    const auto store = openSqliteHerdStore(path, opening(HerdAccess::Read));
    EXPECT_EQ(store->animal("BR1").weighings.size(), 1u);
    // Reads still work; each kind of change, adding, linking and removing a session, must throw
    // this same message.
    const std::string readOnly = formatMessage(kHerdReadOnly, path);
    EXPECT_EQ(failure([&] {
                  store->add(herdSession("b", {herdLot("L", 2, {{"BR1", 1}})}));
              }),
              readOnly);
    EXPECT_EQ(failure([&] { store->link("BR1", "BR2"); }), readOnly);
    EXPECT_EQ(failure([&] { store->removeSession(1); }), readOnly);
}

// Another program holds the write lock for the whole test.
TEST(HerdAccess, ABusyHerdIsWaitedForOnceWithANoticeAtOnce) {
    TempFolder folder;
    const std::string path = folder.file("Rebanho.sqlite");
    openSqliteHerdStore(path)->add(herdSession("a", {herdLot("L", 1, {{"BR1", 300}})}));
    SqliteHerdOpening o;
    int notices = 0;
    o.busyNotice = [&] { ++notices; };
    // busyNotice counts how often the store reports that it is waiting; busyWait bounds that wait
    // to half a second so the test stays short.
    o.busyWait = std::chrono::milliseconds(500);
    const auto store = openSqliteHerdStore(path, o);

    // A second raw connection takes BEGIN IMMEDIATE and so holds the write lock until its ROLLBACK
    // below.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const std::string busy = formatMessage(kHerdBusy, path);
    EXPECT_EQ(failure([&] {
                  store->add(herdSession("b", {herdLot("L", 2, {{"BR1", 1}})}));
              }),
              busy);
    // Exactly one notice for the wait that ran out.
    EXPECT_EQ(notices, 1);
    // The wait is over for this run: the next change says so without waiting.
    EXPECT_EQ(failure([&] { store->link("BR1", "BR2"); }), busy);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(store->animal("BR1").weighings.size(), 1u); // reading never waits
    // Once the other connection rolls back and closes, the same add succeeds on the same store.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store->add(herdSession("b", {herdLot("L", 2, {{"BR1", 1}})})).added);
}

} // namespace
} // namespace vezu
