/*
 * Runs the herd's generic reads on the server: rows() turns the parameters into libpq's form, runs
 * the statement, and wraps the whole result in a cursor that walks it row by row. The cursor keeps
 * the connection only to name the server when a read finds what the program never writes.
 */
#include "herd/postgres_queries.hpp"

#include "herd/herd_texts.hpp"

namespace vezu {
namespace {

class PgResultRows final : public HerdResultRows {
public:
    PgResultRows(const PgConnection& db, PgResult result) : db_(db), result_(std::move(result)) {}

    // row_ starts at -1, so the first next() lands on row 0; an empty result gives false at once.
    bool next() override { return ++row_ < result_.rows(); }
    bool isNull(int column) const override { return result_.isNull(row_, column); }
    std::int64_t integer(int column) const override { return result_.integer(row_, column); }
    std::string_view text(int column) const override { return result_.text(row_, column); }
    // Booleans come back in libpq's text form, "t" for true.
    bool flag(int column) const override { return result_.text(row_, column) == "t"; }
    [[noreturn]] void refuseDamaged() const override {
        throw Error(formatMessage(kHerdServerNotOurs, db_.server()));
    }

private:
    const PgConnection& db_;
    const PgResult result_;
    int row_ = -1;
};

PgParams pgParams(std::initializer_list<HerdParam> params) {
    PgParams values;
    // Parameters keep their order, so the list's n-th entry is $n; a span of strings goes as one
    // text[] array.
    for (const HerdParam& param : params) {
        if (const auto* number = std::get_if<std::int64_t>(&param)) {
            values.integer(*number);
        } else if (const auto* texts = std::get_if<std::span<const std::string>>(&param)) {
            values.textArray({texts->begin(), texts->end()});
        } else {
            values.text(std::get<std::string_view>(param));
        }
    }
    return values;
}

} // namespace

std::unique_ptr<HerdResultRows> PgQueries::rows(const std::string& sql,
                                                std::initializer_list<HerdParam> params) {
    return std::make_unique<PgResultRows>(db_, db_.exec(sql.c_str(), pgParams(params)));
}

} // namespace vezu
