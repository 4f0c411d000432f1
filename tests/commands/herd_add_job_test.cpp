#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "commands/herd_add_job.hpp"
#include "herd/sqlite_connection.hpp"
#include "herd/sqlite_herd_store.hpp"
#include "mailbox.hpp"
#include "support/comma_decimal.hpp"

namespace vezu {
namespace {

using test::Mailbox;

using namespace std::chrono_literals;
using Status = HerdAddOutcome::Status;

const std::string kFixtures = VEZU_FIXTURES;

class HerdAddJob : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    HerdAddRequest request(const std::string& fixture, ListingModel model) const {
        HerdAddRequest r;
        r.path = kFixtures + "/" + fixture;
        r.model = model;
        r.origin = listingOrigin(HerdSource::File, r.path);
        r.fs = commaDecimal();
        r.place.file = herdFile();
        return r;
    }
    std::string herdFile() const { return (folder_ / "Rebanho.sqlite").string(); }
    HerdAddQueue::Events events() {
        return {[this](std::int32_t written, std::int32_t lots) {
                    progress.emplace_back(written, lots);
                },
                [this] { ++waited; }, [this](const HerdAddFinished& f) { finished.push_back(f); }};
    }

    const std::filesystem::path folder_ =
        std::filesystem::temp_directory_path() /
        ("vezu-herd-add-job-" + std::to_string(std::random_device{}()));
    Mailbox mailbox;
    std::vector<std::pair<std::int32_t, std::int32_t>> progress;
    std::vector<HerdAddFinished> finished;
    int waited = 0;
};

// Queued one behind the other, each in its turn: both in the herd, each
// told, the lots counted as they are written.
TEST_F(HerdAddJob, ListingsQueuedAreAddedInTurn) {
    HerdAddQueue queue(mailbox.handOver(), events());
    queue.add(request("kr20-two-lots.txt", ListingModel::Kr20));
    queue.add(request("kr10-three.txt", ListingModel::Kr10));
    queue.add(request("kr20-two-lots.txt", ListingModel::Kr20));
    EXPECT_EQ(queue.pending(), 3U);
    ASSERT_TRUE(mailbox.runUntil([&] { return queue.pending() == 0; }));

    ASSERT_EQ(finished.size(), 3U);
    const Status expected[] = {Status::Added, Status::Added, Status::AlreadyThere};
    for (std::size_t n = 0; n < finished.size(); ++n) {
        EXPECT_EQ(finished[n].outcome.status, expected[n]) << finished[n].outcome.message;
        EXPECT_FALSE(finished[n].abandoned);
    }
    EXPECT_EQ(finished[0].request.origin.name, "kr20-two-lots.txt");
    EXPECT_NE(std::find(progress.begin(), progress.end(), std::pair{2, 2}), progress.end())
        << "the last lot of the two was told";
    const auto sessions = openSqliteHerdStore(herdFile())->sessions();
    ASSERT_EQ(sessions.size(), 2U);
    EXPECT_EQ(sessions[0].animals, 5);
    EXPECT_EQ(sessions[1].animals, 3);
}

// A herd that does not open, and a listing that does not read: each told
// with its reason, the queue going on with the next.
TEST_F(HerdAddJob, FailuresComeBackWithTheirReason) {
    HerdAddQueue queue(mailbox.handOver(), events());
    HerdAddRequest foreign = request("kr20-two-lots.txt", ListingModel::Kr20);
    foreign.place.file = (folder_ / "Carta.sqlite").string();
    std::ofstream(foreign.place.file, std::ios::binary) << "a letter to the vet\n";
    queue.add(foreign);
    queue.add(request("kr20-no-lots.txt", ListingModel::Kr20));
    queue.add(request("kr10-three.txt", ListingModel::Kr10));
    ASSERT_TRUE(mailbox.runUntil([&] { return queue.pending() == 0; }));

    ASSERT_EQ(finished.size(), 3U);
    EXPECT_EQ(finished[0].outcome.status, Status::Failed);
    EXPECT_NE(finished[0].outcome.message.find("Carta.sqlite"), std::string::npos)
        << finished[0].outcome.message;
    EXPECT_EQ(finished[1].outcome.status, Status::Failed);
    EXPECT_EQ(finished[1].outcome.message, "Arquivo inválido !");
    EXPECT_EQ(finished[2].outcome.status, Status::Added);
    EXPECT_EQ(openSqliteHerdStore(herdFile())->sessions().size(), 1U);
}

// Given up while another program holds the herd: the add waiting for it and
// the one queued behind end abandoned, and once the herd is free nothing of
// either is written.
TEST_F(HerdAddJob, AbandonedAddsLeaveNothingWritten) {
    openSqliteHerdStore(herdFile());
    SqliteConnection other(herdFile(), false);
    auto holding = std::make_unique<SqliteTransaction>(other);

    HerdAddQueue queue(mailbox.handOver(), events());
    queue.add(request("kr20-two-lots.txt", ListingModel::Kr20));
    queue.add(request("kr10-three.txt", ListingModel::Kr10));
    ASSERT_TRUE(mailbox.runUntil([&] { return waited == 1; })) << "the first waits for the herd";
    queue.abandon();
    holding.reset();
    ASSERT_TRUE(mailbox.runUntil([&] { return queue.pending() == 0; }));

    ASSERT_EQ(finished.size(), 2U);
    for (const HerdAddFinished& f : finished) {
        EXPECT_TRUE(f.abandoned) << f.request.origin.name << ": " << f.outcome.message;
    }
    EXPECT_TRUE(openSqliteHerdStore(herdFile())->sessions().empty());
}

// Gone with an add under way: it is waited for, abandoned, never half there.
TEST_F(HerdAddJob, GoingAwayWaitsForTheAddUnderWay) {
    openSqliteHerdStore(herdFile());
    {
        HerdAddQueue queue(mailbox.handOver(), events());
        queue.add(request("kr20-two-lots.txt", ListingModel::Kr20));
        ASSERT_TRUE(mailbox.runUntil([&] { return !progress.empty(); }));
    }
    const auto sessions = openSqliteHerdStore(herdFile())->sessions();
    EXPECT_LE(sessions.size(), 1U);
    for (const HerdSessionInfo& session : sessions) {
        EXPECT_EQ(session.animals, 5) << "an add is whole or not there";
    }
}

// Going away while another program holds the herd: the queue does not wait
// for it. Its thread, left behind, ends once the herd is free, having
// written nothing.
TEST_F(HerdAddJob, AnAddTheDatabaseHoldsIsLeftBehind) {
    openSqliteHerdStore(herdFile());
    SqliteConnection other(herdFile(), false);
    auto holding = std::make_unique<SqliteTransaction>(other);
    {
        HerdAddQueue queue(mailbox.handOver(), events(), 0ms);
        queue.add(request("kr20-two-lots.txt", ListingModel::Kr20));
        ASSERT_TRUE(mailbox.runUntil([&] { return !progress.empty(); }));
    }
    holding.reset();
    const auto limit = std::chrono::steady_clock::now() + 120s;
    while (HerdAddQueue::threadsLeftBehind() > 0 && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(HerdAddQueue::threadsLeftBehind(), 0);
    EXPECT_TRUE(openSqliteHerdStore(herdFile())->sessions().empty());
}

} // namespace
} // namespace vezu
