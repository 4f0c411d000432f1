#include "herd/sqlite_herd_store.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "base/error.hpp"
#include "base/native_path.hpp"
#include "herd/herd_backups.hpp"
#include "herd/herd_reads.hpp"
#include "herd/herd_records.hpp"
#include "herd/herd_texts.hpp"
#include "herd/page_checksums.hpp"
#include "herd/session_identity.hpp"
#include "herd/sqlite_connection.hpp"
#include "herd/sqlite_herd_schema.hpp"
#include "herd/sqlite_queries.hpp"
#include "herd/sqlite_session_writer.hpp"
#include "herd/stored_model.hpp"

namespace vezu {
namespace {

// A file that is there and does not begin as every SQLite file does is not
// handed to SQLite at all.
bool startsAsSqlite(const std::string& path) {
    std::ifstream file(nativePath(path), std::ios::binary);
    if (!file) {
        throw Error(formatMessage(kHerdCannotOpen, path));
    }
    static constexpr std::string_view kMagic{"SQLite format 3\0", 16};
    char head[16] = {};
    file.read(head, sizeof head);
    if (file.gcount() == 0) {
        return true; // an empty file becomes a new database, as SQLite does
    }
    return std::string_view(head, static_cast<std::size_t>(file.gcount())) == kMagic;
}

bool exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(nativePath(path), error);
}

void applyOpening(SqliteConnection& db, const SqliteHerdOpening& opening) {
    db.setBusyNotice(opening.busyNotice);
    db.setBusyWait(opening.busyWait);
}

// The schema's version when the file already holds a herd, else 0.
std::int64_t schemaVersion(SqliteConnection& db) {
    return db.integer("SELECT user_version FROM pragma_user_version");
}

void refuseOddReserve(SqliteConnection& db) {
    const int reserve = reservedBytes(db);
    if (reserve != 0 && reserve != kChecksumBytes) {
        db.fail(SQLITE_CORRUPT); // a herd reserves nothing or its checksums
    }
}

std::unique_ptr<SqliteConnection> connectForChange(const std::string& path,
                                                   const SqliteHerdOpening& opening) {
    const bool existed = exists(path);
    if (existed && !startsAsSqlite(path)) {
        throw Error(formatMessage(kHerdNotOurs, path));
    }
    auto db = std::make_unique<SqliteConnection>(path, existed ? SqliteOpening::Write
                                                               : SqliteOpening::Create);
    applyOpening(*db, opening);
    if (sqlite3_db_readonly(db->handle(), "main") == 1) {
        throw Error(formatMessage(kHerdReadOnly, path));
    }
    checkSqliteHerdSchema(*db);
    std::error_code error;
    if (!existed || std::filesystem::file_size(nativePath(path), error) == 0) {
        reserveChecksums(*db);
    } else {
        refuseOddReserve(*db);
        checkEveryPage(*db);
        if (reservedBytes(*db) == 0) {
            addChecksums(*db);
            // The checksum VFS learns of the change only on a fresh connection.
            db = std::make_unique<SqliteConnection>(path, SqliteOpening::Write);
            applyOpening(*db, opening);
        }
    }
    db->useWriteAheadLog();
    // In WAL mode FULL syncs at every commit, NORMAL only at checkpoints.
    db->exec(opening.writes == HerdWrites::Durable ? "PRAGMA synchronous = FULL"
                                                   : "PRAGMA synchronous = NORMAL");
    // A batch's group of adds touches the same index pages again and again
    // until its commit: they stay in memory (128 MB at most, as they come).
    db->exec(opening.writes == HerdWrites::Durable ? "PRAGMA cache_size = -32768"
                                                   : "PRAGMA cache_size = -131072");
    prepareSqliteHerdSchema(*db);
    return db;
}

// Whether the folder of `path` may have files made in it.
bool folderWritable(const std::string& path) {
    const std::filesystem::path probe =
        nativePath(path).parent_path() /
        nativePath(".vezu-escrita-" + std::to_string(std::time(nullptr)));
    std::error_code error;
    {
        std::ofstream file(probe);
        if (!file) {
            return false;
        }
    }
    std::filesystem::remove(probe, error);
    return true;
}

std::unique_ptr<SqliteConnection> connectForReading(const std::string& path,
                                                    const SqliteHerdOpening& opening) {
    if (!exists(path)) {
        throw Error(formatMessage(kHerdMissing, path));
    }
    if (!startsAsSqlite(path)) {
        throw Error(formatMessage(kHerdNotOurs, path));
    }
    // SQLite reads a herd in its log mode only with the log's index beside
    // it, which a folder no one may write cannot hold; then no program can
    // be changing the herd either.
    auto db = std::make_unique<SqliteConnection>(
        path, folderWritable(path) ? SqliteOpening::Read : SqliteOpening::ReadStill);
    applyOpening(*db, opening);
    checkSqliteHerdSchema(*db);
    if (db->integer("SELECT count(*) FROM sqlite_master") > 0) {
        refuseOddReserve(*db);
        if (schemaVersion(*db) < kHerdSchemaVersion) {
            // An older herd is brought up to date only where it may be written.
            throw Error(formatMessage(kHerdReadOnly, path));
        }
        checkEveryPage(*db);
    }
    return db;
}

// Change where allowed, else reading; what the reading cannot open gives
// the first failure's reason.
std::unique_ptr<SqliteConnection> connect(const std::string& path,
                                          const SqliteHerdOpening& opening) {
    switch (opening.access) {
    case HerdAccess::Change:
        return connectForChange(path, opening);
    case HerdAccess::Read:
        return connectForReading(path, opening);
    case HerdAccess::ChangeOrRead:
        break;
    }
    try {
        return connectForChange(path, opening);
    } catch (const Error& e) {
        const std::string_view text = e.what();
        const bool mayRead = text == formatMessage(kHerdReadOnly, path) ||
                             text == formatMessage(kHerdCannotOpen, path);
        if (!mayRead || !exists(path)) {
            throw;
        }
    }
    return connectForReading(path, opening);
}

// A lot's weighings are the ids from its first to its last.
constexpr HerdDialect kSqliteDialect{"w.id BETWEEN l.first_weighing AND l.last_weighing",
                                     "l.last_weighing - l.first_weighing + 1",
                                     "SELECT value FROM json_each($1)"};

class SqliteHerdStore final : public HerdStore {
public:
    SqliteHerdStore(std::unique_ptr<SqliteConnection> db, HerdWrites writes)
        : db_(std::move(db)), queries_(*db_), reads_(queries_, kSqliteDialect), writes_(writes) {}

    HerdAddResult add(const HerdSession& session, const HerdAddProgress& progress) override;
    void makeDurable() override;
    void groupAdds() override { grouping_ = writes_ == HerdWrites::Batch; }
    std::vector<HerdSessionInfo> sessions() override { return reads_.sessions(); }
    std::vector<std::string> heldListings(std::span<const std::string> identities) override;
    HerdSession session(std::int64_t id) override;
    bool removeSession(std::int64_t id) override;
    AnimalRecord animal(std::string_view identification) override {
        return reads_.animal(identification);
    }
    std::vector<AnimalRecord> period(std::int64_t fromDay, std::int64_t toDay,
                                     const std::optional<std::string>& lot) override {
        return reads_.period(fromDay, toDay, lot);
    }
    std::vector<AnimalRecord> animals(std::span<const std::string> identifications) override {
        return reads_.animals(identifications);
    }
    std::vector<AnimalRecord> lastLotWeighing(const std::string& lot,
                                              std::int64_t beforeDay) override {
        return reads_.lastLotWeighing(lot, beforeDay);
    }
    std::vector<DuplicatePair> possibleDuplicates() override;
    void link(std::string_view oldIdentification, std::string_view newIdentification) override;
    AliasLinks links() override { return reads_.links(); }

    // Gives the sessions of an older herd the identity of what they hold,
    // dropping those that repeat one; once, after the schema moved on.
    void recognizeOldSessions();

private:
    HerdAddResult addInTransaction(const HerdSession& session, const HerdAddProgress& progress);
    // The same as session() and removeSession(), inside a transaction of the caller's.
    HerdSession readSession(std::int64_t id) { return reads_.session(id); }
    bool removeSessionRows(std::int64_t id);

    // Opened for reading only: every change is refused.
    void refuseReadOnly() const;
    // Today's copy of the herd, before its first add of the day.
    void copyOncePerDay();

    std::unique_ptr<SqliteConnection> db_;
    SqliteQueries queries_;
    HerdReads reads_;
    HerdWrites writes_;
    // Adds join the connection's group, committed by makeDurable().
    bool grouping_ = false;
    // Made at the first add: a herd only read never needs it.
    std::unique_ptr<SqliteSessionWriter> writer_;
    std::int64_t copiedDay_ = 0;
};

void SqliteHerdStore::refuseReadOnly() const {
    if (db_->readOnly()) {
        throw Error(formatMessage(kHerdReadOnly, db_->path()));
    }
}

void SqliteHerdStore::copyOncePerDay() {
    const std::int64_t today = localDay();
    if (today == copiedDay_ || db_->path() == ":memory:") {
        return;
    }
    // The copy holds what was committed before it.
    db_->commitGroup();
    // An empty herd has nothing to keep a copy of.
    if (db_->integer("SELECT count(*) FROM sessions") > 0) {
        try {
            makeDailyCopy(*db_, today);
        } catch (const Error&) {
            // A copy that cannot be made does not stop the weighings being
            // kept; it is tried again at the next add. Damage does stop them.
            db_->refuseIfDamaged();
            return;
        }
    }
    copiedDay_ = today;
}

HerdAddResult SqliteHerdStore::add(const HerdSession& session, const HerdAddProgress& progress) {
    refuseReadOnly();
    if (!writer_) {
        writer_ = std::make_unique<SqliteSessionWriter>(*db_);
    }
    try {
        copyOncePerDay();
        return addInTransaction(session, progress);
    } catch (...) {
        if (!db_->groupOpen()) {
            grouping_ = false; // the group was lost whole: adds go one by one again
        }
        throw;
    }
}

HerdAddResult SqliteHerdStore::addInTransaction(const HerdSession& session,
                                                const HerdAddProgress& progress) {
    SqliteTransaction transaction(*db_, grouping_ ? SqliteTransaction::Kind::Grouped
                                                  : SqliteTransaction::Kind::Write);
    const SessionOverlap overlap = reads_.placeOf(session);
    if (overlap.heldBy) {
        return {false, *overlap.heldBy};
    }
    for (const std::int64_t replaced : overlap.replaced) {
        removeSessionRows(replaced);
    }
    const std::int64_t sessionId = writer_->write(session, progress);
    transaction.commit();
    return {true, sessionId};
}

void SqliteHerdStore::recognizeOldSessions() {
    // The old keys sort together behind their prefix.
    SqliteStatement old(*db_, "SELECT id FROM sessions WHERE sha256 >= 'v1:' AND sha256 < 'v1;' "
                              "ORDER BY id");
    if (db_->readOnly() || !old.step()) {
        return;
    }
    old.reset();
    SqliteTransaction transaction(*db_);
    std::vector<StoredSession> sessions;
    while (old.step()) {
        sessions.push_back({old.integer(0), {}});
    }
    for (StoredSession& s : sessions) {
        s.content = readSession(s.id);
    }
    std::vector<std::string> known;
    SqliteStatement current(*db_, "SELECT sha256 FROM sessions WHERE sha256 < 'v1:' OR "
                                  "sha256 >= 'v1;'");
    while (current.step()) {
        known.emplace_back(current.text(0));
    }
    const SessionRekey rekey = rekeySessions(sessions, std::move(known));
    for (const std::int64_t id : rekey.removed) {
        removeSessionRows(id);
    }
    SqliteStatement rename(*db_, "UPDATE sessions SET sha256 = ? WHERE id = ?");
    for (const auto& [id, identity] : rekey.renamed) {
        rename.bind(1, identity).bind(2, id).run();
    }
    transaction.commit();
}

void SqliteHerdStore::makeDurable() {
    if (db_->readOnly()) {
        return;
    }
    try {
        db_->commitGroup();
    } catch (const Error&) {
        grouping_ = false;
        throw;
    }
    // A checkpoint syncs the log, copies it into the database and syncs that.
    db_->exec("PRAGMA wal_checkpoint(FULL)");
}

std::vector<std::string> SqliteHerdStore::heldListings(std::span<const std::string> identities) {
    SqliteStatement query(*db_, "SELECT 1 FROM sessions WHERE sha256 = ?");
    std::vector<std::string> held;
    for (const std::string& identity : identities) {
        query.bind(1, identity);
        if (query.step()) {
            held.push_back(identity);
            query.reset();
        }
    }
    return held;
}

HerdSession SqliteHerdStore::session(std::int64_t id) {
    SqliteTransaction transaction(*db_, SqliteTransaction::Kind::Read);
    return reads_.session(id);
}

bool SqliteHerdStore::removeSession(std::int64_t id) {
    refuseReadOnly();
    SqliteTransaction transaction(*db_);
    const bool removed = removeSessionRows(id);
    transaction.commit();
    return removed;
}

bool SqliteHerdStore::removeSessionRows(std::int64_t id) {
    SqliteStatement lots(*db_, "SELECT first_weighing, last_weighing FROM lots "
                               "WHERE session_id = ? AND first_weighing IS NOT NULL");
    SqliteStatement animals(*db_, "SELECT DISTINCT animal_id FROM weighings "
                                  "WHERE id BETWEEN ? AND ? AND animal_id IS NOT NULL");
    SqliteStatement removeWeighings(*db_, "DELETE FROM weighings WHERE id BETWEEN ? AND ?");
    std::vector<std::pair<std::int64_t, std::int64_t>> ranges;
    lots.bind(1, id);
    while (lots.step()) {
        ranges.emplace_back(lots.integer(0), lots.integer(1));
    }
    std::vector<std::int64_t> touched;
    for (const auto& [first, last] : ranges) {
        animals.bind(1, first).bind(2, last);
        while (animals.step()) {
            touched.push_back(animals.integer(0));
        }
        removeWeighings.bind(1, first).bind(2, last).run();
    }
    SqliteStatement removeLots(*db_, "DELETE FROM lots WHERE session_id = ?");
    removeLots.bind(1, id).run();
    SqliteStatement removeSession(*db_, "DELETE FROM sessions WHERE id = ?");
    removeSession.bind(1, id).run();
    const bool removed = db_->changes() > 0;
    // Keys no weighing uses any more would only clutter the duplicates list.
    SqliteStatement removeAnimal(*db_, "DELETE FROM animals WHERE id = ?1 AND NOT EXISTS "
                                       "(SELECT 1 FROM weighings WHERE animal_id = ?1)");
    for (const std::int64_t animal : touched) {
        removeAnimal.bind(1, animal).run();
    }
    return removed;
}

std::vector<DuplicatePair> SqliteHerdStore::possibleDuplicates() {
    // One view of the herd for its reads.
    SqliteTransaction transaction(*db_, SqliteTransaction::Kind::Read);
    return reads_.possibleDuplicates();
}

void SqliteHerdStore::link(std::string_view oldIdentification, std::string_view newIdentification) {
    refuseReadOnly();
    SqliteTransaction transaction(*db_);
    const AliasLink alias = newAliasLink(links(), oldIdentification, newIdentification);
    SqliteStatement insert(*db_, "INSERT INTO aliases(from_key, to_key) VALUES(?, ?)");
    insert.bind(1, alias.from).bind(2, alias.to).run();
    transaction.commit();
}

} // namespace

std::string herdDatabasePath(const std::string& folder) {
    if (folder.empty()) {
        return std::string(kHerdFileName);
    }
    const char last = folder.back();
    return folder + (last == '/' || last == '\\' ? "" : "/") + std::string(kHerdFileName);
}

std::unique_ptr<HerdStore> openSqliteHerdStore(const std::string& path, HerdWrites writes) {
    return openSqliteHerdStore(
        path, SqliteHerdOpening{writes, HerdAccess::Change, {}, std::chrono::minutes(1)});
}

std::unique_ptr<HerdStore> openSqliteHerdStore(const std::string& path,
                                               const SqliteHerdOpening& opening) {
    auto store = std::make_unique<SqliteHerdStore>(connect(path, opening), opening.writes);
    store->recognizeOldSessions();
    return store;
}

} // namespace vezu
