// A build without libpq has no herd server to test.
#include <stdexcept>

#include "pg_test_database.hpp"

namespace vezu {

std::optional<std::string> PgTestDatabase::unavailable() {
    return "this build has no herd server (no libpq)";
}

PgTestDatabase::PgTestDatabase() {
    throw std::logic_error("no herd server in this build");
}

PgTestDatabase::~PgTestDatabase() = default;

std::string PgTestDatabase::serverName() const {
    return {};
}

void PgTestDatabase::run(const std::string&) const {}

std::string PgTestDatabase::dump() const {
    return {};
}

void PgTestDatabase::terminateOtherConnections() const {}

} // namespace vezu
