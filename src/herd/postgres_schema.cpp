#include "herd/postgres_schema.hpp"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "base/error.hpp"
#include "herd/herd_rekey.hpp"
#include "herd/herd_schema_steps.hpp"
#include "herd/herd_schema_version.hpp"
#include "herd/herd_texts.hpp"
#include "herd/postgres_connection.hpp"

namespace vezu {
namespace {

// Gives every stored key the current herdKey(), as the file's step 2 -> 3
// does: animals the old keys kept apart are merged, and a weighing keeps the
// identification it showed.
void rekeyAnimals(PgConnection& db) {
    const PgResult animalRows = db.exec("SELECT id, key FROM animals");
    std::vector<StoredKey> animals;
    animals.reserve(static_cast<std::size_t>(animalRows.rows()));
    for (int row = 0; row < animalRows.rows(); ++row) {
        animals.push_back({animalRows.integer(row, 0), std::string(animalRows.text(row, 1))});
    }
    const PgResult linkRows = db.exec("SELECT from_key, to_key FROM aliases");
    std::vector<std::pair<std::string, std::string>> links;
    for (int row = 0; row < linkRows.rows(); ++row) {
        links.emplace_back(linkRows.text(row, 0), linkRows.text(row, 1));
    }
    const HerdRekey rekey = rekeyHerd(animals, links);
    for (const StoredKey& animal : rekey.changed) {
        db.exec("UPDATE weighings SET shown_id = $1 WHERE animal_id = $2 AND shown_id IS NULL",
                PgParams().text(animal.key).integer(animal.id));
    }
    for (const auto& [from, into] : rekey.merged) {
        db.exec("UPDATE weighings SET animal_id = $1 WHERE animal_id = $2",
                PgParams().integer(into).integer(from));
        db.exec("DELETE FROM animals WHERE id = $1", PgParams().integer(from));
    }
    for (const std::int64_t id : rekey.emptied) {
        db.exec("UPDATE weighings SET animal_id = NULL WHERE animal_id = $1",
                PgParams().integer(id));
        db.exec("DELETE FROM animals WHERE id = $1", PgParams().integer(id));
    }
    for (const StoredKey& animal : rekey.renamed) {
        db.exec("UPDATE animals SET key = $1 WHERE id = $2",
                PgParams().text(animal.key).integer(animal.id));
    }
    if (rekey.linksChanged) {
        db.exec("DELETE FROM aliases");
        for (const auto& [from, to] : rekey.links) {
            db.exec("INSERT INTO aliases(from_key, to_key) VALUES($1, $2)",
                    PgParams().text(from).text(to));
        }
    }
}

// Texts are kept in the server's own form from version 4 on: a backslash
// stored before stands for itself and is doubled.
void doubleBackslashes(PgConnection& db) {
    static constexpr std::array<std::pair<const char*, const char*>, 14> kTexts{{
        {"sessions", "source_name"},
        {"lots", "name"},
        {"lots", "date"},
        {"lots", "time"},
        {"lots", "quantity"},
        {"lots", "average"},
        {"lots", "gross"},
        {"animals", "key"},
        {"weighings", "shown_id"},
        {"weighings", "cc1"},
        {"weighings", "cc2"},
        {"weighings", "cc3"},
        {"aliases", "from_key"},
        {"aliases", "to_key"},
    }};
    for (const auto& [table, column] : kTexts) {
        const std::string c = column;
        db.exec(("UPDATE " + std::string(table) + " SET " + c + " = replace(" + c +
                 ", '\\', '\\\\') WHERE strpos(" + c + ", '\\') > 0")
                    .c_str());
    }
}

// The file's versions, then one of the server's own: from it on, texts are
// kept in the server's form.
constexpr std::int64_t kServerSchemaVersion = kHerdSchemaVersion + 1;

// Each step takes the schema from its index to the next version; the same
// versions as the file's. A written step never changes.
constexpr std::array<HerdSchemaStep<PgConnection>, kHerdSchemaVersion> kSteps{{
    // 0 -> 1
    {"CREATE TABLE herd_schema(version integer NOT NULL);"
     "INSERT INTO herd_schema VALUES(0);"
     "CREATE TABLE sessions("
     "  id bigserial PRIMARY KEY,"
     "  sha256 text NOT NULL UNIQUE,"
     "  source integer NOT NULL,"
     "  source_name text NOT NULL,"
     "  model integer NOT NULL,"
     "  added_at bigint NOT NULL);"
     // Adds from several computers interleave, so a lot's weighings are found
     // by its id, not by a range of weighing ids.
     "CREATE TABLE lots("
     "  id bigserial PRIMARY KEY,"
     "  session_id bigint NOT NULL,"
     "  number integer NOT NULL,"
     "  name text NOT NULL, date text NOT NULL, time text NOT NULL,"
     "  quantity text NOT NULL, average text NOT NULL, gross text NOT NULL,"
     "  day bigint NOT NULL, day_from_file boolean NOT NULL,"
     "  weighings integer NOT NULL);"
     "CREATE INDEX lots_by_session ON lots(session_id);"
     "CREATE INDEX lots_by_day ON lots(day);"
     "CREATE TABLE animals(id bigserial PRIMARY KEY, key text NOT NULL UNIQUE);"
     // Weighings are read by lot and by animal, in the order they were added;
     // their id orders them and is never looked up, so it has no index.
     "CREATE TABLE weighings("
     "  id bigserial NOT NULL,"
     "  lot_id bigint NOT NULL,"
     "  animal_id bigint,"
     "  shown_id text,"
     "  weight integer NOT NULL,"
     "  gain integer, value bigint, cc1 text, cc2 text, cc3 text);"
     "CREATE INDEX weighings_by_lot ON weighings(lot_id);"
     "CREATE INDEX weighings_by_animal ON weighings(animal_id);"
     "CREATE TABLE aliases(from_key text PRIMARY KEY, to_key text NOT NULL);"},
    // 1 -> 2
    {"ALTER TABLE sessions ADD COLUMN incomplete boolean NOT NULL DEFAULT false;"
     "UPDATE sessions SET sha256 = 'v1:' || sha256;"},
    // 2 -> 3: the keys of identifications with control characters or ÿ, š,
    // œ, ž are made again.
    {nullptr, rekeyAnimals},
}};

// The server's own step to version 4, after the file's steps: keys compared
// byte by byte (as they are made) rather than by the server's language,
// which is faster, and the lots an add looks for when it may repeat a
// capture found by their date.
constexpr const char* kServerStep = "ALTER TABLE animals ALTER COLUMN key TYPE text COLLATE \"C\";"
                                    "CREATE INDEX IF NOT EXISTS lots_by_date ON lots(date, time);";

// Held while the schema is made, so two programs starting on an empty
// database do not both make it ("VEZU").
constexpr const char* kSchemaLock = "SELECT pg_advisory_xact_lock(1447385685)";

HerdSchemaFound readIdentity(PgConnection& db) {
    const PgResult found =
        db.exec("SELECT to_regclass('herd_schema') IS NOT NULL, count(*) FROM pg_class c "
                "JOIN pg_namespace n ON n.oid = c.relnamespace "
                "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'v', 'm', 'p', 'f')");
    HerdSchemaFound identity;
    identity.ours = found.text(0, 0) == "t";
    identity.empty = found.integer(0, 1) == 0;
    if (identity.ours) {
        identity.version = db.exec("SELECT max(version) FROM herd_schema").integer(0, 0);
    }
    return identity;
}

bool needsSteps(const HerdSchemaFound& found, const std::string& server) {
    return herdSchemaNeedsSteps(found, kServerSchemaVersion, kHerdServerNewer, kHerdServerNotOurs,
                                server);
}

} // namespace

void preparePostgresHerdSchema(PgConnection& db) {
    if (!needsSteps(readIdentity(db), db.server())) {
        return;
    }
    PgTransaction transaction(db);
    db.exec(kSchemaLock);
    const HerdSchemaFound found = readIdentity(db);
    if (!needsSteps(found, db.server())) {
        return;
    }
    const std::int64_t from = found.ours ? found.version : 0;
    // Put in the server's form first, so that the steps read and write the
    // texts as every call does.
    if (from > 0) {
        doubleBackslashes(db);
    }
    runHerdSchemaSteps(db, kSteps, from);
    db.exec(kServerStep);
    db.exec(("UPDATE herd_schema SET version = " + std::to_string(kServerSchemaVersion)).c_str());
    transaction.commit();
}

} // namespace vezu
