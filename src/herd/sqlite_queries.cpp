#include "herd/sqlite_queries.hpp"

#include <sqlite3.h>

namespace vezu {
namespace {

class SqliteResultRows final : public HerdResultRows {
public:
    SqliteResultRows(SqliteConnection& db, const std::string& sql)
        : db_(db), statement_(db, sql.c_str()) {}

    SqliteStatement& statement() { return statement_; }
    bool next() override { return statement_.step(); }
    bool isNull(int column) const override { return statement_.isNull(column); }
    std::int64_t integer(int column) const override { return statement_.integer(column); }
    std::string_view text(int column) const override { return statement_.text(column); }
    bool flag(int column) const override { return statement_.integer(column) != 0; }
    [[noreturn]] void refuseDamaged() const override { db_.fail(SQLITE_CORRUPT); }

private:
    SqliteConnection& db_;
    SqliteStatement statement_;
};

} // namespace

std::unique_ptr<HerdResultRows> SqliteQueries::rows(const std::string& sql,
                                                    std::initializer_list<HerdParam> params) {
    auto rows = std::make_unique<SqliteResultRows>(db_, sql);
    int index = 0;
    for (const HerdParam& param : params) {
        std::visit([&](const auto& value) { rows->statement().bind(++index, value); }, param);
    }
    return rows;
}

} // namespace vezu
