// A herd file with damage anywhere is refused by every command and never
// written to; its pages carry checksums; the daily copies bring it back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "base/error.hpp"
#include "base/native_path.hpp"
#include "herd/herd_backup_restore.hpp"
#include "herd/herd_backups.hpp"
#include "herd/herd_texts.hpp"
#include "herd/page_checksums.hpp"
#include "herd/sqlite_herd_store.hpp"
#include "herd_fixture.hpp"
#include "sqlite_dump.hpp"

namespace vezu {
namespace {

namespace fs = std::filesystem;

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

constexpr std::size_t kPageSize = 4096;

// The checksum SQLite's checksum VFS keeps in a page's last 8 bytes,
// worked out here on its own (little-endian).
bool checksumRight(const char* page, std::size_t size) {
    std::uint32_t s1 = 0;
    std::uint32_t s2 = 0;
    for (std::size_t at = 0; at < size - 8; at += 8) {
        std::uint32_t a = 0;
        std::uint32_t b = 0;
        std::memcpy(&a, page + at, 4);
        std::memcpy(&b, page + at + 4, 4);
        s1 += a + s2;
        s2 += b + s1;
    }
    std::uint32_t stored[2];
    std::memcpy(stored, page + size - 8, 8);
    return stored[0] == s1 && stored[1] == s2;
}

std::size_t pagesWithRightChecksums(const std::string& path) {
    const std::string bytes = bytesOf(path);
    std::size_t right = 0;
    for (std::size_t at = 0; at + kPageSize <= bytes.size(); at += kPageSize) {
        right += checksumRight(bytes.data() + at, kPageSize) ? 1 : 0;
    }
    return right;
}

// A small herd of a few pages, closed (its log copied back into the file).
void makeSmallHerd(const std::string& path) {
    const auto store = openSqliteHerdStore(path);
    store->add(bigSession("january", 3, 120));
    store->add(herdSession("february", {herdLot("MACHOS", 30, {{"BR1", 330}, {"BR2", 310}})}));
    store->link("BR1", "BR0");
}

std::string damagedText(const std::string& path) {
    return formatMessage(kHerdDamaged, path);
}

// Each command as the window and the converter run it, on a fresh look at
// the file: the run's memory of the damage is forgotten first.
struct Command {
    const char* name;
    std::function<void(const std::string& path)> run;
};

std::vector<Command> commands() {
    auto reading = [](const std::string& path) {
        return openSqliteHerdStore(
            path,
            SqliteHerdOpening{HerdWrites::Durable, HerdAccess::Read, {}, std::chrono::minutes(1)});
    };
    return {
        {"add",
         [](const std::string& p) {
             openSqliteHerdStore(p)->add(herdSession("march", {herdLot("L", 60, {{"BR9", 1}})}));
         }},
        {"batch add",
         [](const std::string& p) {
             const auto store = openSqliteHerdStore(p, HerdWrites::Batch);
             store->add(herdSession("march", {herdLot("L", 60, {{"BR9", 1}})}));
             store->makeDurable();
         }},
        {"remove session", [](const std::string& p) { openSqliteHerdStore(p)->removeSession(1); }},
        {"link", [](const std::string& p) { openSqliteHerdStore(p)->link("BR5", "BR6"); }},
        {"animal", [=](const std::string& p) { reading(p)->animal("BR7"); }},
        {"period", [=](const std::string& p) { reading(p)->period(0, 100, std::nullopt); }},
        {"sessions", [=](const std::string& p) { reading(p)->sessions(); }},
        {"duplicates", [=](const std::string& p) { reading(p)->possibleDuplicates(); }},
    };
}

TEST(HerdDamage, AFlippedByteInAnyPageIsRefusedByEveryCommandAndNothingIsWritten) {
    TempFolder folder;
    const std::string pristine = folder.file("pristine.sqlite");
    makeSmallHerd(pristine);
    const std::string good = bytesOf(pristine);
    const std::size_t pages = good.size() / kPageSize;
    ASSERT_GE(pages, 5u);
    ASSERT_EQ(pagesWithRightChecksums(pristine), pages);

    for (std::size_t page = 0; page < pages; ++page) {
        // 8 bytes in the middle of the page, where the header of page 1 is not.
        std::string damaged = good;
        for (std::size_t at = page * kPageSize + kPageSize / 2;
             at < page * kPageSize + kPageSize / 2 + 8; ++at) {
            damaged[at] = static_cast<char>(damaged[at] ^ 0x5a);
        }
        const std::string path = folder.file("herd" + std::to_string(page) + ".sqlite");
        writeBytes(path, damaged);
        for (const Command& command : commands()) {
            forgetDamage(path);
            forgetPageCheck(path);
            try {
                command.run(path);
                ADD_FAILURE() << "page " << page + 1 << ": " << command.name << " answered";
            } catch (const Error& e) {
                EXPECT_EQ(e.what(), damagedText(path))
                    << "page " << page + 1 << ": " << command.name;
            }
            EXPECT_EQ(bytesOf(path), damaged) << "page " << page + 1 << ": " << command.name;
        }
    }
}

// Damage that appears while the herd is open is found where a query reads
// it; from then on the file is refused for the rest of the run, an add
// included, and it is not written to, not even when the store closes.
TEST(HerdDamage, DamageFoundMidRunStopsEveryLaterWrite) {
    TempFolder folder;
    const std::string path = folder.file("Rebanho.sqlite");
    makeSmallHerd(path);
    auto adding = openSqliteHerdStore(path);
    adding->add(herdSession("march", {herdLot("L", 60, {{"BR9", 1}})}));
    adding->makeDurable();

    // Every page of the weighings' table but the first, where BR7 lies.
    std::string bytes = bytesOf(path);
    for (std::size_t at = 2 * kPageSize; at + kPageSize <= bytes.size(); at += kPageSize) {
        bytes[at + kPageSize / 2] = static_cast<char>(bytes[at + kPageSize / 2] ^ 1);
    }
    writeBytes(path, bytes);
    try {
        // Checked once this run already: the damage shows where a query reads.
        openSqliteHerdStore(path)->period(0, 1000, std::nullopt);
        ADD_FAILURE() << "answered from a damaged herd";
    } catch (const Error& e) {
        EXPECT_EQ(e.what(), damagedText(path));
    }
    try {
        adding->add(herdSession("april", {herdLot("L", 90, {{"BR9", 2}})}));
        ADD_FAILURE() << "added to a damaged herd";
    } catch (const Error& e) {
        EXPECT_EQ(e.what(), damagedText(path));
    }
    adding.reset();
    EXPECT_EQ(bytesOf(path), bytes);
    EXPECT_THROW(openSqliteHerdStore(path), Error);
    forgetDamage(path);
}

// The day's first add copies the herd, reading every page: damage in a
// page the add itself would not touch stops it too, and leaves no copy.
TEST(HerdDamage, TheDaysCopyFindsDamageTheAddWouldNotRead) {
    TempFolder folder;
    const std::string path = folder.file("Rebanho.sqlite");
    makeSmallHerd(path);
    const auto store = openSqliteHerdStore(path); // checked whole here
    std::string bytes = bytesOf(path);
    const std::size_t at = bytes.size() - kPageSize / 2; // the last page
    bytes[at] = static_cast<char>(bytes[at] ^ 0x10);
    writeBytes(path, bytes);
    try {
        store->add(herdSession("march", {herdLot("NOVO", 60, {{"XX1", 1}})}));
        ADD_FAILURE() << "added to a damaged herd";
    } catch (const Error& e) {
        EXPECT_EQ(e.what(), damagedText(path));
    }
    EXPECT_EQ(bytesOf(path), bytes);
    EXPECT_TRUE(herdBackupCopies(path).empty());
    EXPECT_TRUE(fs::is_empty(nativePath(herdCopiesFolder(path))));
    forgetDamage(path);
}

TEST(HerdChecksums, EveryPageOfANewHerdCarriesItsChecksum) {
    TempFolder folder;
    const std::string path = folder.file("Rebanho.sqlite");
    makeSmallHerd(path);
    const std::size_t pages = bytesOf(path).size() / kPageSize;
    EXPECT_EQ(pagesWithRightChecksums(path), pages);
}

void exec(sqlite3* db, const std::string& sql) {
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
}

// The herd at `from` rewritten table by table into a new file with no bytes
// reserved per page, as the previous version of the program wrote herds.
void copyWithoutChecksums(const std::string& from, const std::string& to) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(to.c_str(), &db), SQLITE_OK);
    exec(db, "ATTACH '" + from + "' AS h");
    sqlite3_stmt* objects = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT type, name, sql FROM h.sqlite_master WHERE sql IS NOT NULL "
                       "ORDER BY type = 'index'",
                       -1, &objects, nullptr);
    std::vector<std::array<std::string, 3>> list;
    while (sqlite3_step(objects) == SQLITE_ROW) {
        list.push_back({reinterpret_cast<const char*>(sqlite3_column_text(objects, 0)),
                        reinterpret_cast<const char*>(sqlite3_column_text(objects, 1)),
                        reinterpret_cast<const char*>(sqlite3_column_text(objects, 2))});
    }
    sqlite3_finalize(objects);
    for (const auto& [type, name, sql] : list) {
        exec(db, sql);
        if (type == "table") {
            exec(db, "INSERT INTO main." + name + " SELECT * FROM h." + name);
        }
    }
    exec(db, "PRAGMA main.application_id = " + std::to_string(0x56455A55));
    exec(db, "PRAGMA main.user_version = 2");
    exec(db, "DETACH h");
    sqlite3_close(db);
}

// A herd made before checksums: converted once, everything kept.
TEST(HerdChecksums, AnOlderHerdGetsThemOnceWithEverythingKept) {
    TempFolder folder;
    const std::string made = folder.file("made.sqlite");
    makeSmallHerd(made);
    const std::string path = folder.file("Rebanho.sqlite");
    copyWithoutChecksums(made, path);
    ASSERT_EQ(bytesOf(path)[20], 0);
    const std::string before = dumpDatabase(path);

    EXPECT_EQ(openSqliteHerdStore(path)->sessions().size(), 2u);
    EXPECT_EQ(bytesOf(path)[20], 8);
    EXPECT_EQ(pagesWithRightChecksums(path), bytesOf(path).size() / kPageSize);
    EXPECT_EQ(dumpDatabase(path), before);
}

} // namespace
} // namespace vezu
