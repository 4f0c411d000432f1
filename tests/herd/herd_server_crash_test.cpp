// A crash of the herd's server in the middle of a batch: what was told
// saved is on the server, with or without the silent reconnect that follows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cstdio>
#include <map>
#include <string>

#include "herd/durable_adds.hpp"
#include "herd_backends.hpp"

namespace vezu {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

std::string commandOutput(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return output;
    }
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    return pclose(pipe) == 0 ? output : std::string();
}

// A server of its own, since the others' tests share the main one: crashed
// as a power cut would (no shutdown, memory lost) and started again. Its log
// writer sleeps 10 s, so an add committed without waiting for the disk is
// in memory only when the crash comes.
class CrashableServer {
public:
    CrashableServer() {
        std::string out = commandOutput("bash " VEZU_PG_TEST_CLUSTER " start");
        while (!out.empty() && out.back() == '\n') {
            out.pop_back();
        }
        connection_ = out.substr(out.rfind('\n') + 1);
        if (!connection_.empty()) {
            sql("ALTER SYSTEM SET wal_writer_delay = '10s'");
            sql("ALTER SYSTEM SET wal_writer_flush_after = '1GB'");
            sql("SELECT pg_reload_conf()");
        }
    }
    ~CrashableServer() {
        if (!connection_.empty()) {
            cluster("stop");
        }
    }
    CrashableServer(const CrashableServer&) = delete;
    CrashableServer& operator=(const CrashableServer&) = delete;

    bool started() const { return !connection_.empty(); }
    const std::string& connection() const { return connection_; }
    void crash() const { ASSERT_TRUE(cluster("crash")); }
    // As an administrator may set it, trading safety for speed.
    void commitWithoutWaiting() const {
        sql("ALTER SYSTEM SET synchronous_commit = off");
        sql("SELECT pg_reload_conf()");
    }
    void restart() const { ASSERT_TRUE(cluster("restart")); }

private:
    bool cluster(const char* action) const {
        return std::system(("bash " VEZU_PG_TEST_CLUSTER " " + std::string(action) + " '" +
                            connection_ + "' >/dev/null 2>&1")
                               .c_str()) == 0;
    }
    void sql(const char* statement) const {
        PGconn* db = PQconnectdb(connection_.c_str());
        PQclear(PQexec(db, statement));
        PQfinish(db);
    }

    std::string connection_;
};

HerdSession listing(int n) {
    return herdSession(
        "pesagem" + std::to_string(n),
        {herdLot("LOTE" + std::to_string(n), 20000 + n, {{"BR" + std::to_string(n), 300 + n}})});
}

// What a batch told, by item.
struct Told {
    std::map<std::size_t, bool> saved;
    std::map<std::size_t, std::string> failed;
};

class BatchOnServer {
public:
    explicit BatchOnServer(const std::string& connection)
        : herd_(openPostgresHerdStore(connection, {}, HerdWrites::Batch)),
          adds_(
              *herd_, [this](std::size_t item, bool added) { told_.saved[item] = added; },
              [this](std::size_t item, const std::string& why) { told_.failed[item] = why; }) {}

    void add(int n) {
        const HerdSession session = listing(n);
        const bool added = herd_->add(session).added;
        adds_.returned(
            {static_cast<std::size_t>(n), session.sha256, added, [n] { return listing(n); }});
    }
    std::optional<std::string> settle() { return adds_.settle(); }
    const Told& told() const { return told_; }

private:
    std::unique_ptr<HerdStore> herd_;
    Told told_;
    DurableAdds adds_;
};

std::vector<std::string> sessionsOn(const std::string& connection) {
    std::vector<std::string> names;
    for (const HerdSessionInfo& info : openPostgresHerdStore(connection, {})->sessions()) {
        names.push_back(info.sha256);
    }
    return names;
}

#define START_SERVER(server)                                                                       \
    if (const auto reason = PgTestDatabase::unavailable()) {                                       \
        GTEST_SKIP() << *reason;                                                                   \
    }                                                                                              \
    if (!VEZU_LINUX_TOOLS) {                                                                       \
        GTEST_SKIP() << "the test servers are started by a shell script";                          \
    }                                                                                              \
    const CrashableServer server;                                                                  \
    ASSERT_TRUE(server.started());

// The server comes back before the next listing, so the batch reconnects
// without a word: the adds it lost are added again, and every listing is
// told saved once, and is there.
TEST(HerdServerCrash, AddsLostBeforeASilentReconnectAreAddedAgain) {
    START_SERVER(server);
    BatchOnServer batch(server.connection());
    batch.add(1);
    batch.add(2);
    batch.add(3);
    server.crash();
    server.restart();
    batch.add(4);
    EXPECT_EQ(batch.settle(), std::nullopt);
    EXPECT_THAT(batch.told().failed, IsEmpty());
    EXPECT_EQ(batch.told().saved.size(), 4u);
    for (const auto& [item, added] : batch.told().saved) {
        EXPECT_TRUE(added) << item;
    }
    EXPECT_THAT(sessionsOn(server.connection()),
                UnorderedElementsAreArray({"pesagem1", "pesagem2", "pesagem3", "pesagem4"}));
}

// The crash comes as the batch ends: the server is back for the last
// durable point, which finds what it lost.
TEST(HerdServerCrash, AddsLostJustBeforeTheEndAreAddedAgain) {
    START_SERVER(server);
    BatchOnServer batch(server.connection());
    batch.add(1);
    batch.add(2);
    server.crash();
    server.restart();
    EXPECT_EQ(batch.settle(), std::nullopt);
    EXPECT_EQ(batch.told().saved.size(), 2u);
    EXPECT_THAT(sessionsOn(server.connection()),
                UnorderedElementsAreArray({"pesagem1", "pesagem2"}));
}

// Still down at the end: nothing is told saved, each listing is told failed.
TEST(HerdServerCrash, AServerStillDownAtTheEndTellsEveryListingFailed) {
    START_SERVER(server);
    BatchOnServer batch(server.connection());
    batch.add(1);
    batch.add(2);
    server.crash();
    batch.settle();
    EXPECT_THAT(batch.told().saved, IsEmpty());
    ASSERT_EQ(batch.told().failed.size(), 2u);
    EXPECT_THAT(batch.told().failed.at(1), ::testing::HasSubstr("servidor do rebanho"));
    server.restart();
}

// An add told saved one by one (the window's) is on the disk when it
// returns, even on a server whose administrator turned that off.
TEST(HerdServerCrash, AnAddOnItsOwnIsOnTheDiskWhenItReturns) {
    START_SERVER(server);
    server.commitWithoutWaiting();
    {
        const auto herd = openPostgresHerdStore(server.connection(), {});
        ASSERT_TRUE(herd->add(listing(1)).added);
    }
    server.crash();
    server.restart();
    EXPECT_THAT(sessionsOn(server.connection()), ElementsAre("pesagem1"));
}

} // namespace
} // namespace vezu
