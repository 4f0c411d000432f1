#pragma once

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "herd/postgres_herd_store.hpp"
#include "herd/sqlite_herd_store.hpp"
#include "herd_fixture.hpp"
#include "pg_test_database.hpp"
#include "sqlite_dump.hpp"

namespace vezu {

enum class HerdBackend { Sqlite, Postgres };

inline std::string backendName(HerdBackend backend) {
    return backend == HerdBackend::Sqlite ? "Sqlite" : "Postgres";
}

// An empty herd of one backend: a file in a folder of its own, or a
// database of its own on the test server.
class TestHerd {
public:
    virtual ~TestHerd() = default;
    // Opens the same herd every time.
    virtual std::unique_ptr<HerdStore> open() = 0;
    // Everything the herd holds, as text.
    virtual std::string dump() = 0;
    // SQL run behind the store's back, as an older program left the herd.
    virtual void run(const std::string& sql) = 0;
};

class SqliteTestHerd final : public TestHerd {
public:
    std::unique_ptr<HerdStore> open() override { return openSqliteHerdStore(path_); }
    std::string dump() override { return dumpDatabase(path_); }
    void run(const std::string& sql) override {
        sqlite3* db = nullptr;
        sqlite3_open(path_.c_str(), &db);
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }

private:
    TempFolder folder_;
    std::string path_ = herdDatabasePath(folder_.file(""));
};

class PostgresTestHerd final : public TestHerd {
public:
    std::unique_ptr<HerdStore> open() override {
        return openPostgresHerdStore(database.connection());
    }
    std::string dump() override { return database.dump(); }
    void run(const std::string& sql) override { database.run(sql); }

    PgTestDatabase database;
};

// None, with the reason, where the backend cannot be tested here.
inline std::unique_ptr<TestHerd> makeTestHerd(HerdBackend backend, std::string& skipReason) {
    if (backend == HerdBackend::Sqlite) {
        return std::make_unique<SqliteTestHerd>();
    }
    if (const auto reason = PgTestDatabase::unavailable()) {
        skipReason = *reason;
        return nullptr;
    }
    return std::make_unique<PostgresTestHerd>();
}

// A herd on the backend of the test's parameter, opened, and skipped where
// it cannot run.
class BackendTest : public ::testing::TestWithParam<HerdBackend> {
protected:
    void SetUp() override {
        std::string skipReason;
        herd = makeTestHerd(GetParam(), skipReason);
        if (!herd) {
            GTEST_SKIP() << skipReason;
        }
        store = herd->open();
    }

    std::unique_ptr<TestHerd> herd;
    std::unique_ptr<HerdStore> store;
};

} // namespace vezu
