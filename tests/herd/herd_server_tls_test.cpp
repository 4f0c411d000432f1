// The herd on a server over TLS. The test server (scripts/pg-test-cluster)
// runs with ssl = on; a connection that asks for TLS must get it from the
// libpq the program links (on Windows the SDK's, built with its OpenSSL).
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <memory>
#include <string>
#include <thread>

#include "base/error.hpp"
#include "herd/herd_texts.hpp"
#include "herd/postgres_tls.hpp"
#include "herd_backends.hpp"
#include "support/scoped_environment.hpp"

#ifndef _WIN32
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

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

// Which connections the program encrypts by itself: those leaving this
// computer, unless the string or PGSSLMODE says otherwise; checked against
// the farm's root certificate when there is one.
TEST(HerdServerTlsMode, ANetworkServerIsReachedWithTls) {
    const test::ScopedEnvironment noMode("PGSSLMODE", "");
    const test::ScopedEnvironment noHost("PGHOST", "");
    const test::ScopedEnvironment noAddress("PGHOSTADDR", "");
    const test::ScopedEnvironment noRoot("PGSSLROOTCERT", "");
    const test::ScopedEnvironment home("HOME", "/nonexistent/vezu");
    const test::ScopedEnvironment appData("APPDATA", "/nonexistent/vezu");
    const struct {
        const char* connection;
        std::optional<std::string> mode;
    } cases[] = {
        {"host=escritorio dbname=rebanho", "require"},
        {"postgresql://balanca@escritorio/rebanho", "require"},
        {"host=192.168.0.10", "require"},
        {"host=localhost,escritorio", "require"},
        {"host=escritorio sslmode=disable", std::nullopt},
        {"postgresql://escritorio/rebanho?sslmode=prefer", std::nullopt},
        {"host=/var/run/postgresql dbname=rebanho", std::nullopt},
        {"host=localhost", std::nullopt},
        {"host=127.0.0.1", std::nullopt},
        {"host=servidor hostaddr=127.0.0.1", std::nullopt},
        {"dbname=rebanho", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(defaultSslMode(c.connection), c.mode) << c.connection;
    }
    {
        const test::ScopedEnvironment mode("PGSSLMODE", "disable");
        EXPECT_EQ(defaultSslMode("host=escritorio"), std::nullopt);
    }
    const test::ScopedEnvironment root("PGSSLROOTCERT", "/fazenda/root.crt");
    EXPECT_EQ(defaultSslMode("host=escritorio"), "verify-full");
}

#ifndef _WIN32
// A server that answers "no" to TLS, as one with ssl = off does: refused
// with what to change, never a clear-text fallback.
TEST(HerdServerTlsMode, AServerWithoutTlsIsRefusedWithWhatToChange) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    std::thread server([listener] {
        const int client = ::accept(listener, nullptr, nullptr);
        char request[8];
        if (::recv(client, request, sizeof request, MSG_WAITALL) == sizeof request) {
            ::send(client, "N", 1, 0);
        }
        char rest[64];
        while (::recv(client, rest, sizeof rest, 0) > 0) {
        }
        ::close(client);
    });
    std::string message;
    try {
        openPostgresHerdStore("hostaddr=127.0.0.1 port=" + std::to_string(ntohs(address.sin_port)) +
                              " dbname=rebanho sslmode=require connect_timeout=30");
    } catch (const Error& e) {
        message = e.what();
    }
    server.join();
    ::close(listener);
    EXPECT_THAT(message, ::testing::HasSubstr("não aceita conexões criptografadas (TLS)"));
    EXPECT_THAT(message, ::testing::HasSubstr("ssl = on"));
    EXPECT_THAT(message, ::testing::Not(::testing::HasSubstr("SSL")));
}
#endif

} // namespace
} // namespace vezu
