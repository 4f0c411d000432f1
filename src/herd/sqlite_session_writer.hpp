#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "herd/herd_session.hpp"
#include "herd/herd_store.hpp"
#include "herd/sqlite_connection.hpp"

namespace vezu {

// Writes a session's rows into a herd file: the session, its lots, the
// animals first seen and every weighing, through statements prepared once
// for the connection rather than once a lot.
class SqliteSessionWriter {
    static constexpr std::size_t kRowsAtOnce = 32;

public:
    explicit SqliteSessionWriter(SqliteConnection& db);

    // Inside a write transaction of the caller's; the new session's id.
    std::int64_t write(const HerdSession& session, const HerdAddProgress& progress);

private:
    void writeLot(std::int64_t sessionId, const HerdLot& lot);
    // The row's values as the parameters after `before` of an insert.
    void bindWeighing(SqliteStatement& insert, int before, std::int64_t lotId,
                      const HerdRow& animal);
    std::optional<std::int64_t> animalId(std::string_view key);
    SqliteConnection& db_;
    SqliteStatement insertSession_;
    SqliteStatement insertLot_;
    SqliteStatement lotRange_;
    SqliteStatement findAnimal_;
    SqliteStatement insertAnimal_;
    SqliteStatement insertWeighing_;
    SqliteStatement insertWeighings_;
    bool lastWasNew_ = false;
};

} // namespace vezu
