#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/error.hpp"

namespace vezu {

// A step of the herd's schema: SQL, then code for what SQL cannot do. Each
// backend lists its steps; a step takes the schema from its index in the
// list to the next version, and a written step never changes.
template <typename Database> struct HerdSchemaStep {
    const char* sql = nullptr;
    void (*code)(Database&) = nullptr;
};

// What a database holds before it is used as a herd.
struct HerdSchemaFound {
    bool ours = false;        // marked as a herd of this program
    bool empty = false;       // nothing in it yet
    std::int64_t version = 0; // when ours
};

// Throws `newer` or `notOurs` (with the database's name) unless the database
// is a herd of a version this program knows, or empty. True when it needs
// steps to reach `current`.
inline bool herdSchemaNeedsSteps(const HerdSchemaFound& found, std::int64_t current,
                                 std::string_view newer, std::string_view notOurs,
                                 const std::string& name) {
    if (found.ours) {
        if (found.version > current) {
            throw Error(formatMessage(newer, name));
        }
        return found.version < current;
    }
    if (found.empty) {
        return true;
    }
    throw Error(formatMessage(notOurs, name));
}

// Runs the steps from version `from` to the last, on `db`.
template <typename Database, std::size_t Count>
void runHerdSchemaSteps(Database& db, const std::array<HerdSchemaStep<Database>, Count>& steps,
                        std::int64_t from) {
    for (auto version = static_cast<std::size_t>(from); version < Count; ++version) {
        const HerdSchemaStep<Database>& step = steps[version];
        if (step.sql != nullptr) {
            db.exec(step.sql);
        }
        if (step.code != nullptr) {
            step.code(db);
        }
    }
}

} // namespace vezu
