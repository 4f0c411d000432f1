/*
 * Writes a parsed session into the herd's tables: a sessions row, then for each lot a lots row,
 * its weighings, and last the lot's first and last weighing ids. Each weighing's animal is looked
 * up or added by key while the row is bound, so its id exists before the weighing is inserted. The
 * seven statements are prepared once in the constructor and reused. New ids are read with
 * lastInsertId() right after each insert, so no other insert may run on the connection in between.
 * lastWasNew_ carries over from one call to the next.
 */
#include "herd/sqlite_session_writer.hpp"

#include <chrono>
#include <string>

#include "herd/stored_model.hpp"

namespace vezu {
namespace {

// Parameters per weighing row. It must match the nine columns of weighingsInsert and
// bindWeighing's before + 1 to before + 9.
constexpr int kWeighingColumns = 9;

// Rows are inserted kRowsAtOnce to a statement: SQLite's work for each
// statement run is then shared by them.
std::string weighingsInsert(std::size_t rows) {
    // weighingsInsert(2) gives VALUES followed by two groups of nine placeholders, 18 parameters
    // in all.
    std::string sql = "INSERT INTO weighings(lot_id, animal_id, shown_id, weight, gain, value, "
                      "cc1, cc2, cc3) VALUES";
    for (std::size_t n = 0; n < rows; ++n) {
        sql += n == 0 ? "(?, ?, ?, ?, ?, ?, ?, ?, ?)" : ", (?, ?, ?, ?, ?, ?, ?, ?, ?)";
    }
    return sql;
}

} // namespace

SqliteSessionWriter::SqliteSessionWriter(SqliteConnection& db)
    : db_(db),
      insertSession_(db, "INSERT INTO sessions(sha256, source, source_name, model, added_at, "
                         "incomplete) VALUES(?, ?, ?, ?, ?, ?)"),
      insertLot_(db, "INSERT INTO lots(session_id, number, name, date, time, quantity, average, "
                     "gross, day, day_from_file) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      lotRange_(db, "UPDATE lots SET first_weighing = ?, last_weighing = ? WHERE id = ?"),
      findAnimal_(db, "SELECT id FROM animals WHERE key = ?"),
      insertAnimal_(db, "INSERT INTO animals(key) VALUES(?) ON CONFLICT(key) DO NOTHING"),
      insertWeighing_(db, weighingsInsert(1).c_str()),
      insertWeighings_(db, weighingsInsert(kRowsAtOnce).c_str()) {}

std::int64_t SqliteSessionWriter::write(const HerdSession& session,
                                        const HerdAddProgress& progress) {
    // added_at is stored as whole seconds since the system clock's epoch.
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::system_clock::now().time_since_epoch());
    // source is stored as its enum's integer, and incomplete as 0 or 1.
    insertSession_.bindInPlace(1, session.sha256)
        .bind(2, std::int64_t{static_cast<int>(session.source)})
        .bindInPlace(3, session.sourceName)
        .bind(4, storedModel(session.model))
        .bind(5, static_cast<std::int64_t>(now.count()))
        .bind(6, std::int64_t{session.incomplete})
        .run();
    // Read at once, before any lot insert changes the last inserted id.
    const std::int64_t sessionId = db_.lastInsertId();
    std::int32_t written = 0;
    for (const HerdLot& lot : session.lots) {
        writeLot(sessionId, lot);
        // progress gets the count of lots written so far (1, 2, ...). An empty callback is
        // skipped.
        if (progress) {
            progress(++written);
        }
    }
    return sessionId;
}

std::optional<std::int64_t> SqliteSessionWriter::animalId(std::string_view key) {
    // A row without an identification has no animals row, and its weighing's animal id is left
    // empty.
    if (key.empty()) {
        return std::nullopt;
    }
    // A listing weighs runs of new animals and runs of known ones: after a
    // new one the next is added straight away, one statement instead of two.
    if (lastWasNew_) {
        insertAnimal_.bindInPlace(1, key).run();
        // ON CONFLICT DO NOTHING changes no row when the key exists already. The run of new
        // animals has then ended, so the key is looked up instead.
        if (db_.changes() > 0) {
            return db_.lastInsertId();
        }
        lastWasNew_ = false;
    }
    findAnimal_.bindInPlace(1, key);
    if (findAnimal_.step()) {
        const std::int64_t id = findAnimal_.integer(0);
        findAnimal_.reset();
        return id;
    }
    // The key was not found, so this insert adds it and lastInsertId() is its new id.
    insertAnimal_.bindInPlace(1, key).run();
    lastWasNew_ = true;
    return db_.lastInsertId();
}

void SqliteSessionWriter::bindWeighing(SqliteStatement& insert, int before, std::int64_t lotId,
                                       const HerdRow& animal) {
    insert.bind(before + 1, lotId).bind(before + 2, animalId(animal.key));
    // shown_id is NULL when it equals the key, which already holds it.
    if (animal.shownId == animal.key) {
        insert.bindNull(before + 3);
    } else {
        insert.bindInPlace(before + 3, animal.shownId);
    }
    // Widened to 64 bits. It stays empty when the row has no gain.
    std::optional<std::int64_t> gain;
    if (animal.gain) {
        gain = *animal.gain;
    }
    insert.bind(before + 4, std::int64_t{animal.weight})
        .bind(before + 5, gain)
        .bind(before + 6, animal.valueTenThousandths)
        .bindInPlaceOrNull(before + 7, animal.cc1)
        .bindInPlaceOrNull(before + 8, animal.cc2)
        .bindInPlaceOrNull(before + 9, animal.cc3);
}

void SqliteSessionWriter::writeLot(std::int64_t sessionId, const HerdLot& lot) {
    insertLot_.bind(1, sessionId)
        .bind(2, std::int64_t{lot.number})
        .bindInPlace(3, lot.name)
        .bindInPlace(4, lot.date)
        .bindInPlace(5, lot.time)
        .bindInPlace(6, lot.quantity)
        .bindInPlace(7, lot.average)
        .bindInPlace(8, lot.gross)
        .bind(9, lot.day)
        .bind(10, std::int64_t{lot.dayFromFile})
        .run();
    const std::int64_t lotId = db_.lastInsertId();
    // A lot without animals gets no weighing range; lotRange_ is not run.
    if (lot.animals.empty()) {
        return;
    }
    std::optional<std::int64_t> first;
    const std::size_t count = lot.animals.size();
    for (std::size_t row = 0; row < count;) {
        // With 70 animals: two 32-row inserts, then six single-row ones.
        const bool many = count - row >= kRowsAtOnce;
        SqliteStatement& insert = many ? insertWeighings_ : insertWeighing_;
        const std::size_t rows = many ? kRowsAtOnce : 1;
        for (std::size_t n = 0; n < rows; ++n) {
            // Row n's parameters start at 9n + 1.
            bindWeighing(insert, static_cast<int>(n) * kWeighingColumns, lotId,
                         lot.animals[row + n]);
        }
        insert.run();
        if (!first) {
            // After a multi-row insert the last id belongs to its last row, so subtracting rows -
            // 1 gives the first. This relies on one statement's rows taking consecutive ids.
            // Example: 32 rows ending at id 132 start at 101.
            first = db_.lastInsertId() - static_cast<std::int64_t>(rows - 1);
        }
        row += rows;
    }
    // The last insert's id is the lot's final weighing.
    lotRange_.bind(1, *first).bind(2, db_.lastInsertId()).bind(3, lotId).run();
}

} // namespace vezu
