#include "pg_test_database.hpp"

#include <libpq-fe.h>

#include <cstdlib>
#include <random>
#include <stdexcept>
#include <vector>

namespace vezu {
namespace {

constexpr const char* kVariable = "VEZU_TEST_PG";

std::string quoted(const std::string& value) {
    std::string text = "'";
    for (const char c : value) {
        if (c == '\'' || c == '\\') {
            text += '\\';
        }
        text += c;
    }
    return text + "'";
}

constexpr const char* kPasswordRole = "vezu_password";
constexpr const char* kPassword = "senha de teste";

// The server's connection string with another database, and another user
// when one is given.
std::string withDatabase(const std::string& database, const std::string& user = {}) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(std::getenv(kVariable), &error);
    if (options == nullptr) {
        const std::string reason = error == nullptr ? "" : error;
        PQfreemem(error);
        throw std::runtime_error(std::string(kVariable) + ": " + reason);
    }
    std::string connection;
    for (PQconninfoOption* o = options; o->keyword != nullptr; ++o) {
        const std::string keyword = o->keyword;
        if (o->val != nullptr && keyword != "dbname" && (user.empty() || keyword != "user")) {
            connection += std::string(o->keyword) + "=" + quoted(o->val) + " ";
        }
    }
    PQconninfoFree(options);
    if (!user.empty()) {
        connection += "user=" + quoted(user) + " ";
    }
    return connection + "dbname=" + quoted(database);
}

class Session {
public:
    explicit Session(const std::string& connection) : conn_(PQconnectdb(connection.c_str())) {
        if (PQstatus(conn_) != CONNECTION_OK) {
            const std::string reason = PQerrorMessage(conn_);
            PQfinish(conn_);
            throw std::runtime_error("test server: " + reason);
        }
    }
    ~Session() { PQfinish(conn_); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    std::vector<std::vector<std::string>> rows(const std::string& sql) {
        PGresult* result = PQexec(conn_, sql.c_str());
        const ExecStatusType status = PQresultStatus(result);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
            const std::string reason = PQresultErrorMessage(result);
            PQclear(result);
            throw std::runtime_error("test server: " + sql + ": " + reason);
        }
        std::vector<std::vector<std::string>> rows;
        for (int r = 0; r < PQntuples(result); ++r) {
            std::vector<std::string> row;
            for (int c = 0; c < PQnfields(result); ++c) {
                row.emplace_back(PQgetisnull(result, r, c) ? "NULL" : PQgetvalue(result, r, c));
            }
            rows.push_back(std::move(row));
        }
        PQclear(result);
        return rows;
    }

    std::string host() const { return PQhost(conn_); }
    std::string port() const { return PQport(conn_); }

private:
    PGconn* conn_;
};

std::string adminConnection() {
    return withDatabase("postgres");
}

} // namespace

std::optional<std::string> PgTestDatabase::unavailable() {
    if (std::getenv(kVariable) == nullptr) {
        return std::string(kVariable) +
               " is not set: the herd server is not tested (scripts/run-tests starts one)";
    }
    return std::nullopt;
}

PgTestDatabase::PgTestDatabase()
    : name_("vezu_test_" + std::to_string(std::random_device{}())),
      connection_(withDatabase(name_)) {
    Session(adminConnection()).rows("CREATE DATABASE " + name_);
}

PgTestDatabase::~PgTestDatabase() {
    try {
        Session(adminConnection()).rows("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    } catch (const std::exception&) {
        // Left for the throwaway server's end.
    }
}

std::string PgTestDatabase::connectionAs(const std::string& user) const {
    return withDatabase(name_, user);
}

std::optional<PgPasswordRole> PgTestDatabase::passwordRole() const {
    Session session(connection_);
    if (session.rows(std::string("SELECT 1 FROM pg_roles WHERE rolname = '") + kPasswordRole + "'")
            .empty()) {
        return std::nullopt;
    }
    session.rows("GRANT ALL ON DATABASE " + name_ + " TO " + kPasswordRole);
    session.rows(std::string("GRANT ALL ON SCHEMA public TO ") + kPasswordRole);
    return PgPasswordRole{kPasswordRole, kPassword};
}

std::string PgTestDatabase::serverName() const {
    const Session session(connection_);
    return session.host() + ":" + session.port() + "/" + name_;
}

void PgTestDatabase::run(const std::string& sql) const {
    Session(connection_).rows(sql);
}

std::string PgTestDatabase::dump() const {
    Session session(connection_);
    std::string dump;
    for (const auto& table : session.rows("SELECT tablename FROM pg_tables "
                                          "WHERE schemaname = current_schema() ORDER BY 1")) {
        dump += "[" + table[0] + "]\n";
        for (const auto& row : session.rows("SELECT * FROM " + table[0] + " ORDER BY 1")) {
            for (const std::string& value : row) {
                dump += value + "|";
            }
            dump += "\n";
        }
    }
    return dump;
}

void PgTestDatabase::terminateOtherConnections() const {
    // With a timeout, pg_terminate_backend waits until the processes are gone.
    Session(adminConnection())
        .rows("SELECT pg_terminate_backend(pid, 60000) FROM pg_stat_activity WHERE datname = '" +
              name_ + "' AND pid <> pg_backend_pid()");
}

} // namespace vezu
