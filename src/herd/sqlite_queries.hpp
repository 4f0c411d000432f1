#pragma once

#include "herd/herd_queries.hpp"
#include "herd/sqlite_connection.hpp"

namespace vezu {

// The herd's reads on a SQLite file: each statement stepped as its rows are
// read. A herd holding what the program never writes is damaged.
class SqliteQueries final : public HerdQueries {
public:
    explicit SqliteQueries(SqliteConnection& db) : db_(db) {}
    std::unique_ptr<HerdResultRows> rows(const std::string& sql,
                                         std::initializer_list<HerdParam> params) override;

private:
    SqliteConnection& db_;
};

} // namespace vezu
