// The daily copies of a herd file: which are kept, and putting one back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/error.hpp"
#include "base/native_path.hpp"
#include "herd/herd_backup_restore.hpp"
#include "herd/herd_backups.hpp"
#include "herd/herd_texts.hpp"
#include "herd/sqlite_herd_store.hpp"
#include "herd_fixture.hpp"
#include "sqlite_dump.hpp"

namespace vezu {
namespace {

namespace fs = std::filesystem;

// The whole file as raw bytes, read in binary so no newline translation alters them and
// byte-for-byte comparisons hold.
std::string bytesOf(const std::string& path) {
    std::ifstream in(nativePath(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// 2026-03-02 was a Monday.
constexpr std::int64_t kMonday = 20514;

// Each n gives a distinct session name, day and weight, so every add is a new session.
HerdSession dayOfWeighing(int n) {
    return herdSession("day" + std::to_string(n), {herdLot("L", n, {{"BR1", 200 + n}})});
}

// A copy made on each of the days; the store's own adds make today's.
std::vector<HerdBackupCopy> copiesAfter(const std::vector<std::int64_t>& days) {
    // A fresh folder per call, so copies left by other cases never mix in.
    TempFolder folder;
    const std::string path = folder.file("Rebanho.sqlite");
    for (const std::int64_t day : days) {
        SqliteConnection db(path, SqliteOpening::Create);
        // IF NOT EXISTS because the same file is reopened on each day of the loop.
        db.exec("CREATE TABLE IF NOT EXISTS t(x)");
        // Makes the copy for the given day rather than the clock's day; whatever remains after the
        // last call is what the test checks.
        makeDailyCopy(db, day);
    }
    auto copies = herdBackupCopies(path);
    for (HerdBackupCopy& c : copies) {
        // Reduced to the file name, so the expectations do not depend on the temporary folder.
        c.path = utf8Path(nativePath(c.path).filename());
    }
    return copies;
}

struct Kept {
    std::int64_t day;
    HerdCopyKind kind;
};

// One scenario: the days copies were made on, and the day and kind of each copy expected to
// remain.
struct Keeping {
    const char* what;
    std::vector<std::int64_t> days;
    std::vector<Kept> kept; // newest first
};

// Lets gtest print a parameter by its description instead of as raw bytes.
void PrintTo(const Keeping& k, std::ostream* out) {
    *out << k.what;
}

class CopiesKept : public ::testing::TestWithParam<Keeping> {};

TEST_P(CopiesKept, SevenDailyAndFourWeekly) {
    const auto copies = copiesAfter(GetParam().days);
    std::vector<std::pair<std::int64_t, HerdCopyKind>> got;
    for (const HerdBackupCopy& c : copies) {
        got.emplace_back(c.day, c.kind);
        // Every copy is named after the herd file plus its ISO day.
        EXPECT_EQ(c.path, "Rebanho " + isoDay(c.day) + ".sqlite");
    }
    std::vector<std::pair<std::int64_t, HerdCopyKind>> expected;
    for (const Kept& k : GetParam().kept) {
        expected.emplace_back(k.day, k.kind);
    }
    // Order matters too: the list must come newest first.
    EXPECT_EQ(got, expected);
}

std::vector<std::int64_t> everyDay(std::int64_t from, int count) {
    std::vector<std::int64_t> days;
    for (int n = 0; n < count; ++n) {
        days.push_back(from + n);
    }
    return days;
}

constexpr auto D = HerdCopyKind::Daily;
constexpr auto W = HerdCopyKind::Weekly;

// Read from the expectations: the seven newest copies stay, each week's first copy is marked
// weekly, and beyond those seven only the first copies of the four newest weeks survive; in the
// twice-a-week case the copies on days +2 and +4 belong to a fifth week and are dropped, while day
// +9 stays as a weekly.
INSTANTIATE_TEST_SUITE_P(
    Days, CopiesKept,
    ::testing::Values(Keeping{"three days",
                              {kMonday, kMonday + 1, kMonday + 2},
                              {{kMonday + 2, D}, {kMonday + 1, D}, {kMonday, W}}},
                      // Six weeks of daily adds from a Monday: the last 7 days, and the
                      // Mondays of the 4 newest weeks.
                      Keeping{"six weeks every day",
                              everyDay(kMonday, 42),
                              {{kMonday + 41, D},
                               {kMonday + 40, D},
                               {kMonday + 39, D},
                               {kMonday + 38, D},
                               {kMonday + 37, D},
                               {kMonday + 36, D},
                               {kMonday + 35, W},
                               {kMonday + 28, W},
                               {kMonday + 21, W},
                               {kMonday + 14, W}}},
                      // Adds on Wednesdays and Fridays: each week's Wednesday is its weekly.
                      Keeping{"twice a week",
                              {kMonday + 2, kMonday + 4, kMonday + 9, kMonday + 11, kMonday + 16,
                               kMonday + 18, kMonday + 23, kMonday + 25, kMonday + 30,
                               kMonday + 32},
                              {{kMonday + 32, D},
                               {kMonday + 30, W},
                               {kMonday + 25, D},
                               {kMonday + 23, W},
                               {kMonday + 18, D},
                               {kMonday + 16, W},
                               {kMonday + 11, D},
                               {kMonday + 9, W}}}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so spaces become underscores.
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(HerdCopies, TheFirstAddOfTheDayCopiesTheHerdAsItWas) {
    TempFolder folder;
    const std::string path = folder.file("Rebanho.sqlite");
    const auto store = openSqliteHerdStore(path);
    store->add(dayOfWeighing(1)); // an empty herd has nothing to copy
    EXPECT_TRUE(herdBackupCopies(path).empty());
    // A newly opened store copies the now non-empty herd on its first add; the second add on the
    // same day makes no further copy.
    const auto again = openSqliteHerdStore(path);
    again->add(dayOfWeighing(2));
    again->add(dayOfWeighing(3));
    const auto copies = herdBackupCopies(path);
    ASSERT_EQ(copies.size(), 1u);
    // The copy is dated by the local day, sits in its own folder beside the herd, holds the one
    // session from before the copying add, and passes the copy check.
    EXPECT_EQ(copies[0].day, localDay());
    EXPECT_EQ(utf8Path(nativePath(copies[0].path).parent_path().filename()), "Cópias do rebanho");
    EXPECT_EQ(openSqliteHerdStore(copies[0].path)->sessions().size(), 1u);
    EXPECT_NO_THROW(checkHerdCopy(copies[0].path, copies[0].path));
}

class Restore : public ::testing::Test {
protected:
    // Adds two sessions, forces a copy dated kMonday while the herd holds them, then adds a third;
    // the inner block closes the store and connection before the copies are listed.
    void SetUp() override {
        {
            const auto store = openSqliteHerdStore(path);
            store->add(dayOfWeighing(1));
            store->add(dayOfWeighing(2));
            SqliteConnection db(path, SqliteOpening::Write);
            makeDailyCopy(db, kMonday); // "yesterday", with two sessions
            store->add(dayOfWeighing(3));
        }
        // The first copy listed, newest first, is the one the tests restore or damage.
        copy = herdBackupCopies(path).at(0).path;
    }

    // Everything in the folder but the copies.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(nativePath(path).parent_path())) {
            names.push_back(utf8Path(e.path().filename()));
        }
        // Directory order is unspecified; sorting makes the listing comparable.
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder folder;
    std::string path = folder.file("Rebanho.sqlite");
    std::string copy;
};

TEST_F(Restore, ADamagedHerdIsKeptAsideAndTheCopyTakesItsPlace) {
    std::string bytes = bytesOf(path);
    // Flips one bit in a byte near the end of the file, after which opening the herd is expected
    // to throw.
    bytes[bytes.size() - 2000] = static_cast<char>(bytes[bytes.size() - 2000] ^ 0x40);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_THROW(openSqliteHerdStore(path), Error);

    // A fixed time, yet the check leaves the last digit of the day and the time open, since local
    // time can shift them, and so tests only the prefix, suffix and length.
    const std::time_t now = 1'773'500'000;
    const std::string kept = restoreHerdCopy(path, copy, now);
    const std::string keptName = utf8Path(nativePath(kept).filename());
    EXPECT_TRUE(keptName.starts_with("Rebanho substituído em 2026-03-1") &&
                keptName.ends_with("s.sqlite") &&
                keptName.size() ==
                    std::string("Rebanho substituído em 2026-03-14 00h00m00s.sqlite").size())
        << keptName;
    // The damaged bytes are kept unchanged under the new name, and the herd now holds the copy's
    // two sessions.
    EXPECT_EQ(bytesOf(kept), bytes);
    EXPECT_EQ(openSqliteHerdStore(path)->sessions().size(), 2u);
    // The damaged herd's log went aside with it.
    EXPECT_THAT(files(), ::testing::ElementsAre("Cópias do rebanho", keptName, keptName + "-wal",
                                                "Rebanho.sqlite"));
}

TEST_F(Restore, ACopyThatFailsItsCheckIsRefusedAndNothingChanges) {
    const std::string herdBefore = bytesOf(path);
    // A file holding only the SQLite header text, placed among the copies so that its name and
    // folder look like a copy's.
    const std::string notAHerd =
        utf8Path(nativePath(herdCopiesFolder(path)) / nativePath("Rebanho 2026-03-01.sqlite"));
    std::ofstream(nativePath(notAHerd)) << "SQLite format 3";
    std::string damaged = bytesOf(copy);
    // One bit flipped in the middle of the real copy.
    damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 1);
    std::ofstream(nativePath(copy), std::ios::binary | std::ios::trunc) << damaged;
    const auto before = files();
    // Each bad source, the damaged copy, the fake copy and a missing file, must throw one of the
    // two refusal messages and leave the herd's bytes and the folder listing untouched.
    for (const std::string& bad : {copy, notAHerd, folder.file("nenhuma.sqlite")}) {
        try {
            restoreHerdCopy(path, bad, 1'773'500'000);
            // Reached only if the restore returned instead of throwing.
            ADD_FAILURE() << bad << " restored";
        } catch (const Error& e) {
            EXPECT_THAT(e.what(), ::testing::AnyOf(formatMessage(kHerdCopyRefused, bad),
                                                   formatMessage(kHerdCopyUnreadable, bad)));
        }
        EXPECT_EQ(bytesOf(path), herdBefore);
        EXPECT_EQ(files(), before);
    }
}

} // namespace
} // namespace vezu
