// The herd file where it cannot be written: a full disk in the middle of a
// batch of adds, and a folder the user may not write.
#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "as_nobody.hpp"
#include "base/error.hpp"
#include "herd/durable_adds.hpp"
#include "herd/herd_texts.hpp"
#include "herd/sqlite_herd_store.hpp"

namespace vezu {
namespace {

namespace fs = std::filesystem;

// Every session gets a distinct hash, day and animal ids. Session n holds one lot of 300 animals
// with ids "BR" plus n*1000+a and weights 300+a; for example, session 1 runs from BR1000 at 300 to
// BR1299 at 599.
HerdSession session(int n) {
    HerdSession s;
    s.sha256 = "listing" + std::to_string(n);
    s.sourceName = s.sha256;
    s.model = ListingModel::Kr20;
    HerdLot lot;
    lot.name = "LOTE";
    lot.day = 20000 + n;
    for (int a = 0; a < 300; ++a) {
        HerdAnimal animal;
        animal.shownId = "BR" + std::to_string(n * 1000 + a);
        animal.key = animal.shownId;
        animal.weight = 300 + a;
        lot.animals.push_back(std::move(animal));
    }
    s.lots.push_back(std::move(lot));
    return s;
}

class HerdFaults : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("vezu-herd-faults-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    // The mount is detached before cleanup, and the owner's permissions are restored because a
    // test may leave the folder read-only, which would stop remove_all.
    void TearDown() override {
        if (mounted) {
            ::umount2(folder.c_str(), MNT_DETACH);
        }
        fs::permissions(folder, fs::perms::owner_all);
        fs::remove_all(folder);
    }

    fs::path folder;
    bool mounted = false;
};

// Every add that returned is in the file, whatever failed after it; the
// ones that failed are not.
TEST_F(HerdFaults, AFullDiskMidBatchKeepsEveryAddThatReturned) {
    // A 1 MB tmpfs mounted over the test folder runs out of space partway through the adds;
    // mounting needs root.
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=1m") != 0) {
        GTEST_SKIP() << "mounting a small file system needs root";
    }
    mounted = true;
    const fs::path room = folder / "room";
    // 300 KiB of filler, deleted after the writes, so that reopening the herd has room again.
    std::ofstream(room) << std::string(300 * 1024, 'r');
    const std::string path = (folder / "Rebanho.sqlite").string();
    int returned = 0;
    int failed = 0;
    std::string lastFailure;
    {
        const auto store = openSqliteHerdStore(path, HerdWrites::Batch);
        // Stops after three failed adds, or after 200 sessions if the disk never fills.
        for (int n = 0; n < 200 && failed < 3; ++n) {
            try {
                store->add(session(n));
                ++returned;
            } catch (const Error& e) {
                ++failed;
                lastFailure = e.what();
            }
        }
        try {
            // makeDurable may also fail for lack of space; its message then replaces the last
            // add's, and it must be the same disk-full text either way.
            store->makeDurable();
        } catch (const Error& e) {
            lastFailure = e.what();
        }
    }
    EXPECT_GT(returned, 0);
    EXPECT_EQ(failed, 3);
    EXPECT_EQ(lastFailure, formatMessage(kHerdDiskFull, path));
    // Space again: the herd holds exactly the adds that returned.
    fs::remove(room);
    SqliteHerdOpening reading;
    reading.access = HerdAccess::Read;
    EXPECT_EQ(openSqliteHerdStore(path, reading)->sessions().size(),
              static_cast<std::size_t>(returned));
}

// Adds grouped until the durable point: a group the full disk refuses is
// added again one by one, so every listing is told saved and is in the
// herd, or told the disk is full and is not.
TEST_F(HerdFaults, AFullDiskMidGroupTellsSavedExactlyWhatTheHerdHolds) {
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=1m") != 0) {
        GTEST_SKIP() << "mounting a small file system needs root";
    }
    mounted = true;
    const fs::path room = folder / "room";
    std::ofstream(room) << std::string(300 * 1024, 'r');
    const std::string path = (folder / "Rebanho.sqlite").string();
    std::vector<std::string> saved;
    std::vector<std::string> reasons;
    {
        const auto store = openSqliteHerdStore(path, HerdWrites::Batch);
        // The first callback gets the number of each add that settled as saved, and records its
        // hash; the second gets the reason for each add that failed.
        DurableAdds adds(
            *store,
            [&](std::size_t n, bool) { saved.push_back(session(static_cast<int>(n)).sha256); },
            [&](std::size_t, const std::string& reason) { reasons.push_back(reason); });
        for (int n = 0; n < 200 && reasons.size() < 3; ++n) {
            try {
                store->add(session(n));
                // Registers an add that returned, with its number, hash, a flag and a factory that
                // rebuilds the session, so a failed group can be added again one by one.
                adds.returned({static_cast<std::size_t>(n), session(n).sha256, true,
                               [n] { return session(n); }});
            } catch (const Error& e) {
                // An add that throws before it is registered counts as a failure too, and three
                // failures end the loop.
                reasons.push_back(e.what());
            }
            if (n % 10 == 9) {
                // Settles after every tenth add (n = 9, 19, ...), and once more after the loop for
                // any remainder.
                adds.settle();
            }
        }
        adds.settle();
    }
    EXPECT_FALSE(saved.empty());
    ASSERT_FALSE(reasons.empty());
    for (const std::string& reason : reasons) {
        EXPECT_EQ(reason, formatMessage(kHerdDiskFull, path));
    }
    fs::remove(room);
    SqliteHerdOpening reading;
    reading.access = HerdAccess::Read;
    const auto herd = openSqliteHerdStore(path, reading);
    std::vector<std::string> inHerd;
    for (const HerdSessionInfo& info : herd->sessions()) {
        inHerd.push_back(info.sha256);
    }
    std::sort(saved.begin(), saved.end());
    std::sort(inHerd.begin(), inHerd.end());
    // Sorting both lists makes the comparison ignore order: the herd must hold exactly the
    // sessions reported saved.
    EXPECT_EQ(inHerd, saved);
}

TEST_F(HerdFaults, AHerdInAFolderTheUserMayNotWriteIsStillRead) {
    const std::string path = (folder / "Rebanho.sqlite").string();
    // The herd is written as the current user before the file and folder are made read-only.
    openSqliteHerdStore(path)->add(session(1));
    fs::permissions(path, fs::perms(0444));
    fs::permissions(folder, fs::perms(0555));
    const std::string seen = asNobody([&] {
        SqliteHerdOpening o;
        o.access = HerdAccess::ChangeOrRead;
        const auto store = openSqliteHerdStore(path, o);
        // BR1005 is animal 5 of session 1, the only session in the file, so it is expected to have
        // 1 weighing.
        std::string result = std::to_string(store->animal("BR1005").weighings.size());
        try {
            store->add(session(2));
            result += " added";
        } catch (const Error& e) {
            result += std::string(" ") + e.what();
        }
        o.access = HerdAccess::Read;
        return result + " " + std::to_string(openSqliteHerdStore(path, o)->sessions().size());
    });
    // Expected: the animal is read, the add fails with the read-only message, and a read-access
    // reopen still sees 1 session.
    EXPECT_EQ(seen, "1 " + formatMessage(kHerdReadOnly, path) + " 1");
    // The first directory entry is still the herd file itself.
    EXPECT_EQ(fs::directory_iterator(folder)->path().filename(), "Rebanho.sqlite");
}

} // namespace
} // namespace vezu
