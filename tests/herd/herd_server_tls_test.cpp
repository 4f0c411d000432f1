// The herd on a server over TLS. The test server (scripts/pg-test-cluster)
// runs with ssl = on; a connection that asks for TLS must get it from the
// libpq the program links (on Windows the SDK's, built with its OpenSSL).
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <memory>
#include <string>

#include "herd_backends.hpp"

namespace vezu {
namespace {

using Connection = std::unique_ptr<PGconn, decltype(&PQfinish)>;

Connection connect(const std::string& connection) {
    return {PQconnectdb(connection.c_str()), &PQfinish};
}

// The one value a query answers, or the server's error.
std::string value(PGconn* conn, const std::string& sql) {
    const std::unique_ptr<PGresult, decltype(&PQclear)> result(PQexec(conn, sql.c_str()), &PQclear);
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK || PQntuples(result.get()) != 1) {
        return std::string("error: ") + PQresultErrorMessage(result.get());
    }
    return PQgetvalue(result.get(), 0, 0);
}

// Why TLS cannot be tried against the test server, or nothing when it can:
// libpq uses none through a Unix socket.
std::string reasonToSkip(const PgTestDatabase& database) {
    const Connection plain = connect(database.connection());
    if (PQstatus(plain.get()) != CONNECTION_OK) {
        return {};
    }
    if (value(plain.get(), "SELECT inet_client_addr() IS NULL") == "t") {
        return "the test server is reached through a Unix socket, where there is no TLS "
               "(scripts/pg-test-cluster start --tcp listens on 127.0.0.1)";
    }
    return {};
}

class HerdServerTls : public ::testing::Test {
protected:
    void SetUp() override {
        if (const auto reason = PgTestDatabase::unavailable()) {
            GTEST_SKIP() << *reason;
        }
        database_ = std::make_unique<PgTestDatabase>();
        if (const std::string reason = reasonToSkip(*database_); !reason.empty()) {
            GTEST_SKIP() << reason;
        }
    }

    std::string required() const { return database_->connection() + " sslmode=require"; }

    std::unique_ptr<PgTestDatabase> database_;
};

// Both ends agree that the connection is encrypted: libpq, and the server's
// own view of it.
TEST_F(HerdServerTls, ARequiredTlsConnectionIsEncrypted) {
    const Connection conn = connect(required());
    ASSERT_EQ(PQstatus(conn.get()), CONNECTION_OK) << PQerrorMessage(conn.get());
    ASSERT_EQ(PQsslInUse(conn.get()), 1);
    EXPECT_STREQ(PQsslAttribute(conn.get(), "library"), "OpenSSL");
    const std::string protocol = PQsslAttribute(conn.get(), "protocol");
    EXPECT_TRUE(protocol == "TLSv1.2" || protocol == "TLSv1.3") << protocol;
    EXPECT_EQ(value(conn.get(), "SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()"), "t");
}

// The program's own store, given a string that requires TLS, works over it:
// what it adds is read back, and the server sees only encrypted connections
// to this herd.
TEST_F(HerdServerTls, TheHerdStoreWorksOverTls) {
    const auto store = openPostgresHerdStore(required());
    ASSERT_TRUE(store->add(herdSession("a", {herdLot("L", 1, {{"BR1", 300}})})).added);
    EXPECT_EQ(store->sessions().size(), 1u);
    EXPECT_EQ(store->animal("BR1").weighings.size(), 1u);

    const Connection observer = connect(database_->connection() + " sslmode=disable");
    ASSERT_EQ(PQstatus(observer.get()), CONNECTION_OK) << PQerrorMessage(observer.get());
    const std::string others = "FROM pg_stat_activity a JOIN pg_stat_ssl s USING (pid) "
                               "WHERE a.datname = current_database() AND a.pid <> pg_backend_pid()";
    EXPECT_NE(value(observer.get(), "SELECT count(*) " + others), "0");
    EXPECT_EQ(value(observer.get(), "SELECT count(*) FILTER (WHERE NOT s.ssl) " + others), "0");
}

} // namespace
} // namespace vezu
