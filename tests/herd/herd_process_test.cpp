// Other programs at the database: one killed while it adds, two adding at
// once. Processes are forked, so this file is for POSIX systems.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "herd/sqlite_herd_store.hpp"
#include "herd_fixture.hpp"
#include "sqlite_dump.hpp"

namespace vezu {
namespace {

// Runs `body` in a child process that ends with the code it returns (3 when
// it throws); the child never returns into the test.
template <typename Body> pid_t spawn(Body body) {
    const pid_t pid = fork();
    if (pid == 0) {
        int code = 3;
        try {
            code = body();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "child: %s\n", e.what());
        }
        _exit(code);
    }
    return pid;
}

int exitCode(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct KillPoint {
    int lotsWritten;
    const char* what;
};

TEST(HerdProcesses, AnAddKilledAtAnyPointLeavesTheDatabaseAsItWas) {
    const KillPoint points[] = {
        {1, "after the first lot"},
        {10, "half-way"},
        {20, "after the last lot, before the commit"},
    };
    for (const KillPoint& point : points) {
        TempFolder folder;
        const std::string path = folder.file("Rebanho.sqlite");
        openSqliteHerdStore(path)->add(herdSession("before", {herdLot("L", 1, {{"BR1", 300}})}));
        const std::string before = dumpDatabase(path);

        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = spawn([&] {
            close(ready[0]);
            openSqliteHerdStore(path)->add(bigSession("big", 20, 5000), [&](std::int32_t lots) {
                if (lots == point.lotsWritten) {
                    // Tell the parent, then wait for the kill.
                    (void)!write(ready[1], "x", 1);
                    for (;;) {
                        pause();
                    }
                }
            });
            return 0;
        });
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1) << point.what << ": the child ended early";
        close(ready[0]);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << point.what;

        EXPECT_EQ(dumpDatabase(path), before) << point.what;
        const auto store = openSqliteHerdStore(path);
        EXPECT_EQ(store->sessions().size(), 1u) << point.what;
        EXPECT_TRUE(store->add(bigSession("big", 2, 10)).added) << point.what;
        EXPECT_EQ(store->sessions().size(), 2u) << point.what;
    }
}

// The program killed after its adds returned, before it closed the herd:
// the adds are in the log only, and reading the herd again finds them
// (the checksum VFS must leave the log's own checksums right).
TEST(HerdProcesses, AddsThatReturnedSurviveTheProgramKilledBeforeItCloses) {
    for (const HerdWrites writes : {HerdWrites::Durable, HerdWrites::Batch}) {
        TempFolder folder;
        const std::string path = folder.file("Rebanho.sqlite");
        openSqliteHerdStore(path)->add(herdSession("before", {herdLot("L", 1, {{"BR1", 300}})}));
        const pid_t child = spawn([&] {
            const auto store = openSqliteHerdStore(path, writes);
            store->add(bigSession("one", 2, 50));
            store->add(bigSession("two", 2, 50));
            store->makeDurable();
            store->add(bigSession("three", 2, 50));
            kill(getpid(), SIGKILL);
            return 0;
        });
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        // Durable: every add; a batch: at least those made durable.
        EXPECT_GE(openSqliteHerdStore(path)->sessions().size(),
                  writes == HerdWrites::Durable ? 4u : 3u);
    }
}

// A batch whose adds wait for the durable point together: killed after
// it, the herd holds exactly the adds made durable, each whole.
TEST(HerdProcesses, AGroupOfAddsKilledBeforeItsCommitIsLostWhole) {
    TempFolder folder;
    const std::string path = folder.file("Rebanho.sqlite");
    openSqliteHerdStore(path)->add(herdSession("before", {herdLot("L", 1, {{"BR1", 300}})}));
    const pid_t child = spawn([&] {
        const auto store = openSqliteHerdStore(path, HerdWrites::Batch);
        store->groupAdds();
        store->add(bigSession("one", 2, 50));
        store->add(bigSession("two", 2, 50));
        store->makeDurable();
        store->add(bigSession("three", 2, 50));
        store->add(bigSession("four", 2, 50));
        kill(getpid(), SIGKILL);
        return 0;
    });
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    const auto store = openSqliteHerdStore(path);
    std::vector<std::string> held;
    for (const HerdSessionInfo& info : store->sessions()) {
        held.push_back(info.sha256 + " " + std::to_string(info.animals));
    }
    EXPECT_EQ(held, (std::vector<std::string>{"before 1", "one 100", "two 100"}));
}

// Both start together on a folder without a database: both create it, both
// add the same listing and one of their own.
TEST(HerdProcesses, TwoProgramsAddingAtOnceBothSucceedAndCountNothingTwice) {
    TempFolder folder;
    const std::string path = folder.file("Rebanho.sqlite");
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    enum { AddedShared = 0, SharedWasThere = 1 };
    auto adder = [&](const char* own) {
        return spawn([&, own] {
            close(start[1]);
            char byte;
            (void)!read(start[0], &byte, 1);
            const auto store = openSqliteHerdStore(path);
            const bool added = store->add(bigSession("shared", 5, 2000)).added;
            store->add(bigSession(own, 3, 1000));
            return added ? AddedShared : SharedWasThere;
        });
    };
    const pid_t first = adder("first");
    const pid_t second = adder("second");
    close(start[0]);
    close(start[1]); // both go

    const int codes = exitCode(first) * 10 + exitCode(second);
    EXPECT_TRUE(codes == 1 || codes == 10) << "exit codes " << exitCode(first) << ", " << codes;

    const auto store = openSqliteHerdStore(path);
    const auto sessions = store->sessions();
    ASSERT_EQ(sessions.size(), 3u);
    std::int64_t animals = 0;
    for (const HerdSessionInfo& s : sessions) {
        animals += s.animals;
    }
    EXPECT_EQ(animals, 5 * 2000 + 2 * 3 * 1000);
    EXPECT_EQ(store->animal("BR0").weighings.size(), 3u);
}

} // namespace
} // namespace vezu
