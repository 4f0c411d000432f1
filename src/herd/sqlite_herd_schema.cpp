#include "herd/sqlite_herd_schema.hpp"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/error.hpp"
#include "herd/herd_rekey.hpp"
#include "herd/herd_schema_steps.hpp"
#include "herd/herd_texts.hpp"

namespace vezu {
namespace {

// Gives every stored key the current herdKey(): control characters leave the
// key and ÿ, š, œ, ž have capitals, so animals the old keys kept apart are
// merged and a weighing keeps the identification it showed.
void rekeyAnimals(SqliteConnection& db) {
    std::vector<StoredKey> animals;
    SqliteStatement readAnimals(db, "SELECT id, key FROM animals");
    while (readAnimals.step()) {
        animals.push_back({readAnimals.integer(0), std::string(readAnimals.text(1))});
    }
    std::vector<std::pair<std::string, std::string>> links;
    SqliteStatement readLinks(db, "SELECT from_key, to_key FROM aliases");
    while (readLinks.step()) {
        links.emplace_back(readLinks.text(0), readLinks.text(1));
    }
    const HerdRekey rekey = rekeyHerd(animals, links);
    SqliteStatement keepShown(db, "UPDATE weighings SET shown_id = ? "
                                  "WHERE animal_id = ? AND shown_id IS NULL");
    for (const StoredKey& animal : rekey.changed) {
        keepShown.bind(1, animal.key).bind(2, animal.id).run();
    }
    SqliteStatement move(db, "UPDATE weighings SET animal_id = ? WHERE animal_id = ?");
    SqliteStatement remove(db, "DELETE FROM animals WHERE id = ?");
    for (const auto& [from, into] : rekey.merged) {
        move.bind(1, into).bind(2, from).run();
        remove.bind(1, from).run();
    }
    for (const std::int64_t id : rekey.emptied) {
        move.bind(1, std::optional<std::int64_t>()).bind(2, id).run();
        remove.bind(1, id).run();
    }
    SqliteStatement rename(db, "UPDATE animals SET key = ? WHERE id = ?");
    for (const StoredKey& animal : rekey.renamed) {
        rename.bind(1, animal.key).bind(2, animal.id).run();
    }
    if (rekey.linksChanged) {
        db.exec("DELETE FROM aliases");
        SqliteStatement insert(db, "INSERT INTO aliases(from_key, to_key) VALUES(?, ?)");
        for (const auto& [from, to] : rekey.links) {
            insert.bind(1, from).bind(2, to).run();
        }
    }
}

// Each step takes the schema from its index to the next version. A new
// version appends a step; a written step never changes.
constexpr std::array<HerdSchemaStep<SqliteConnection>, kHerdSchemaVersion> kSteps{{
    // 0 -> 1
    {"CREATE TABLE sessions("
     "  id INTEGER PRIMARY KEY,"
     "  sha256 TEXT NOT NULL UNIQUE,"
     "  source INTEGER NOT NULL,"
     "  source_name TEXT NOT NULL,"
     "  model INTEGER NOT NULL,"
     "  added_at INTEGER NOT NULL);"
     // A lot's weighings are the rows first_weighing..last_weighing: one add
     // writes them in a row, and the period report reads them by that range.
     "CREATE TABLE lots("
     "  id INTEGER PRIMARY KEY,"
     "  session_id INTEGER NOT NULL REFERENCES sessions(id),"
     "  number INTEGER NOT NULL,"
     "  name TEXT NOT NULL, date TEXT NOT NULL, time TEXT NOT NULL,"
     "  quantity TEXT NOT NULL, average TEXT NOT NULL, gross TEXT NOT NULL,"
     "  day INTEGER NOT NULL, day_from_file INTEGER NOT NULL,"
     "  first_weighing INTEGER, last_weighing INTEGER);"
     "CREATE INDEX lots_by_session ON lots(session_id);"
     "CREATE INDEX lots_by_day ON lots(day);"
     "CREATE TABLE animals(id INTEGER PRIMARY KEY, key TEXT NOT NULL UNIQUE);"
     // animal_id is null without an identification; shown_id is null when the
     // identification was shown as its key, which is the usual case.
     "CREATE TABLE weighings("
     "  id INTEGER PRIMARY KEY,"
     "  lot_id INTEGER NOT NULL,"
     "  animal_id INTEGER,"
     "  shown_id TEXT,"
     "  weight INTEGER NOT NULL,"
     "  gain INTEGER, value INTEGER, cc1 TEXT, cc2 TEXT, cc3 TEXT);"
     "CREATE INDEX weighings_by_animal ON weighings(animal_id);"
     "CREATE TABLE aliases(from_key TEXT PRIMARY KEY, to_key TEXT NOT NULL) WITHOUT ROWID;"},
    // 1 -> 2: sessions are recognised by what they hold; the old keys (the
    // file's bytes) wait behind their prefix until the store gives them the
    // new one. A capture cut short is marked.
    {"ALTER TABLE sessions ADD COLUMN incomplete INTEGER NOT NULL DEFAULT 0;"
     "UPDATE sessions SET sha256 = 'v1:' || sha256;"},
    // 2 -> 3: the keys of identifications with control characters or ÿ, š,
    // œ, ž are made again.
    {nullptr, rekeyAnimals},
}};

// In one statement, so in one read of the file: another program may be
// creating the schema meanwhile.
HerdSchemaFound readIdentity(SqliteConnection& db) {
    SqliteStatement query(db, "SELECT (SELECT application_id FROM pragma_application_id), "
                              "(SELECT user_version FROM pragma_user_version), "
                              "(SELECT count(*) FROM sqlite_master)");
    query.step();
    const std::int64_t applicationId = query.integer(0);
    HerdSchemaFound found;
    found.ours = applicationId == kHerdApplicationId;
    found.version = query.integer(1);
    found.empty = applicationId == 0 && query.integer(2) == 0;
    query.reset();
    return found;
}

bool needsSteps(const HerdSchemaFound& found, const std::string& path) {
    return herdSchemaNeedsSteps(found, kHerdSchemaVersion, kHerdNewer, kHerdNotOurs, path);
}

void runSchemaSteps(SqliteConnection& db) {
    if (!needsSteps(readIdentity(db), db.path())) {
        return;
    }
    SqliteTransaction transaction(db);
    // Another program may have done it while this one waited for the lock.
    const HerdSchemaFound found = readIdentity(db);
    if (!needsSteps(found, db.path())) {
        return;
    }
    runHerdSchemaSteps(db, kSteps, found.ours ? found.version : 0);
    db.exec(("PRAGMA application_id = " + std::to_string(kHerdApplicationId)).c_str());
    db.exec(("PRAGMA user_version = " + std::to_string(kHerdSchemaVersion)).c_str());
    transaction.commit();
}

} // namespace

void checkSqliteHerdSchema(SqliteConnection& db) {
    needsSteps(readIdentity(db), db.path());
}

void prepareSqliteHerdSchema(SqliteConnection& db) {
    runSchemaSteps(db);
    // An index that only speeds adds up: a herd with or without it reads the
    // same, so it is no step, and a program that does not know it keeps
    // opening the file. Without it an add reads every lot of the herd.
    db.exec("CREATE INDEX IF NOT EXISTS lots_by_line ON lots(name, date, time)");
}

} // namespace vezu
