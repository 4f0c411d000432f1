#pragma once

#include <optional>
#include <string>

namespace vezu {

// A role of the test server that must give its password
// (scripts/pg-test-cluster makes it).
struct PgPasswordRole {
    std::string user;
    std::string password;
};

// A database of its own on the throwaway server that VEZU_TEST_PG names
// (scripts/run-tests starts one), dropped at the end, for the tests of the
// herd on a server.
class PgTestDatabase {
public:
    // Why the server tests cannot run here, or none when they can.
    static std::optional<std::string> unavailable();

    PgTestDatabase();
    ~PgTestDatabase();
    PgTestDatabase(const PgTestDatabase&) = delete;
    PgTestDatabase& operator=(const PgTestDatabase&) = delete;

    // The libpq connection string of this database.
    const std::string& connection() const { return connection_; }
    // The same as another user, without a password.
    std::string connectionAs(const std::string& user) const;
    // The server's password role, let into this database; none when the
    // server has no such role.
    std::optional<PgPasswordRole> passwordRole() const;
    // The server's name for it in messages: host:port/database.
    std::string serverName() const;
    // Runs SQL in this database, as the server's owner.
    void run(const std::string& sql) const;
    // Every row of every table as text, to tell whether the herd changed.
    std::string dump() const;
    // Ends every other connection to this database, as a server restart or
    // a cut cable would.
    void terminateOtherConnections() const;

private:
    std::string name_;
    std::string connection_;
};

} // namespace vezu
