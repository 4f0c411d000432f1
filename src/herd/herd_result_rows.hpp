#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vezu {

// The rows of a query's answer, read one at a time: what the SQLite statement
// and the PostgreSQL result both offer, so that the herd's rows are mapped
// once for both backends.
class HerdResultRows {
public:
    virtual ~HerdResultRows() = default;

    // Moves to the next row; false after the last.
    virtual bool next() = 0;

    // Columns of the current row, from 0.
    virtual bool isNull(int column) const = 0;
    virtual std::int64_t integer(int column) const = 0;
    // Valid until the next row at least.
    virtual std::string_view text(int column) const = 0;
    virtual bool flag(int column) const = 0;

    std::optional<std::int64_t> optionalInteger(int column) const {
        if (isNull(column)) {
            return std::nullopt;
        }
        return integer(column);
    }

    // Throws the backend's message for a herd holding what the program never
    // writes.
    [[noreturn]] virtual void refuseDamaged() const = 0;
};

} // namespace vezu
