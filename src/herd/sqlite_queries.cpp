/*
 * Runs the herd's read queries on SQLite. rows() prepares the SQL into a SqliteResultRows, binds
 * each HerdParam in turn, and returns the rows for the caller to step. A span of texts is bound as
 * one JSON array text for the SQL to take apart with json_each(); every other alternative goes to
 * the statement's own bind overload. The rows object keeps the connection by reference, so the
 * connection must outlive it.
 */
#include "herd/sqlite_queries.hpp"

#include <sqlite3.h>

#include <type_traits>

namespace vezu {
namespace {

// A list of texts as the JSON array json_each() takes apart. The bytes stay
// as they are: SQLite's JSON leaves those of a string alone, as the herd's
// keys are stored.
std::string jsonArray(std::span<const std::string> texts) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string json = "[";
    for (const std::string& text : texts) {
        // json is still "[" only before the first element, so {"a","b"} gives ["a","b"]. An empty
        // text still adds "" to the array.
        json += json.size() == 1 ? "\"" : ",\"";
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                json += '\\';
                json += c;
            } else if (byte < 0x20) {
                json += "\\u00";
                json += kHex[byte >> 4];
                json += kHex[byte & 0xF];
            } else {
                json += c;
            }
        }
        json += '"';
    }
    return json + "]";
}

class SqliteResultRows final : public HerdResultRows {
public:
    SqliteResultRows(SqliteConnection& db, const std::string& sql)
        : db_(db), statement_(db, sql.c_str()) {}

    SqliteStatement& statement() { return statement_; }
    bool next() override { return statement_.step(); }
    bool isNull(int column) const override { return statement_.isNull(column); }
    std::int64_t integer(int column) const override { return statement_.integer(column); }
    std::string_view text(int column) const override { return statement_.text(column); }
    // Any nonzero integer reads as true.
    bool flag(int column) const override { return statement_.integer(column) != 0; }
    // Reports the herd as damaged with SQLITE_CORRUPT through the connection. It is declared never
    // to return.
    [[noreturn]] void refuseDamaged() const override { db_.fail(SQLITE_CORRUPT); }

private:
    SqliteConnection& db_;
    SqliteStatement statement_;
};

} // namespace

std::unique_ptr<HerdResultRows> SqliteQueries::rows(const std::string& sql,
                                                    std::initializer_list<HerdParam> params) {
    auto rows = std::make_unique<SqliteResultRows>(db_, sql);
    // Pre-incremented, so the first parameter binds at 1, as SQLite numbers them.
    int index = 0;
    for (const HerdParam& param : params) {
        std::visit(
            [&](const auto& value) {
                // decay_t strips the const reference, so the comparison matches the variant's
                // alternative type itself.
                if constexpr (std::is_same_v<std::decay_t<decltype(value)>,
                                             std::span<const std::string>>) {
                    rows->statement().bind(++index, jsonArray(value));
                } else {
                    rows->statement().bind(++index, value);
                }
            },
            param);
    }
    return rows;
}

} // namespace vezu
