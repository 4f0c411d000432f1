#pragma once

#include "herd/herd_queries.hpp"
#include "herd/postgres_connection.hpp"

namespace vezu {

// The herd's reads on the server: each statement's rows all received at
// once, its texts living as long as they do. The server has no word for
// damage: a database holding what the program never writes is no herd of
// this program.
class PgQueries final : public HerdQueries {
public:
    explicit PgQueries(PgConnection& db) : db_(db) {}
    std::unique_ptr<HerdResultRows> rows(const std::string& sql,
                                         std::initializer_list<HerdParam> params) override;

private:
    PgConnection& db_;
};

} // namespace vezu
