#include "herd/postgres_herd_store.hpp"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "herd/herd_key.hpp"
#include "herd/herd_records.hpp"
#include "herd/herd_texts.hpp"
#include "herd/postgres_connection.hpp"
#include "herd/postgres_schema.hpp"
#include "herd/session_identity.hpp"
#include "herd/weighing_order.hpp"

namespace vezu {
namespace {

// Columns from `first`: shown_id, weight, gain, day, lot name, session,
// day_from_file, time, lot number, weighing id.
AnimalWeighing readWeighing(const PgResult& rows, int row, int first, std::string_view key) {
    AnimalWeighing weighing;
    weighing.shownId =
        rows.isNull(row, first) ? std::string(key) : std::string(rows.text(row, first));
    weighing.weight = static_cast<std::int32_t>(rows.integer(row, first + 1));
    if (!rows.isNull(row, first + 2)) {
        weighing.gain = static_cast<std::int32_t>(rows.integer(row, first + 2));
    }
    weighing.day = rows.integer(row, first + 3);
    weighing.lot = rows.text(row, first + 4);
    weighing.session = rows.integer(row, first + 5);
    weighing.dayFromFile = rows.text(row, first + 6) == "t";
    weighing.timeOfDay = lotTimeOfDay(rows.text(row, first + 7));
    weighing.lotNumber = static_cast<std::int32_t>(rows.integer(row, first + 8));
    // Ids grow down a lot's rows, written in the listing's order.
    weighing.rowInLot = rows.integer(row, first + 9);
    return weighing;
}

// A session's animals by key, their ids beside: the keys (views into the
// session, which outlives this) each once, in one order for every program,
// so adds that share animals lock their rows in the same order and never
// deadlock. Sorted views rather than a map of copies: a listing of a million
// animals takes 24 bytes an animal here.
class AnimalIds {
public:
    explicit AnimalIds(const HerdSession& session) {
        for (const HerdLot& lot : session.lots) {
            for (const HerdRow& animal : lot.animals) {
                if (!animal.key.empty()) {
                    keys_.push_back(animal.key);
                }
            }
        }
        std::sort(keys_.begin(), keys_.end());
        keys_.erase(std::unique(keys_.begin(), keys_.end()), keys_.end());
        ids_.assign(keys_.size(), kUnknown);
    }

    const std::vector<std::string_view>& keys() const { return keys_; }
    void set(std::string_view key, std::int64_t id) { ids_[place(key)] = id; }
    bool known(std::string_view key) const { return ids_[place(key)] != kUnknown; }
    std::int64_t at(std::string_view key) const { return ids_[place(key)]; }

private:
    // Ids are a sequence's, from 1.
    static constexpr std::int64_t kUnknown = 0;

    std::size_t place(std::string_view key) const {
        const auto at = std::lower_bound(keys_.begin(), keys_.end(), key);
        if (at == keys_.end() || *at != key) {
            throw std::out_of_range("a key this add did not ask for");
        }
        return static_cast<std::size_t>(at - keys_.begin());
    }

    std::vector<std::string_view> keys_;
    std::vector<std::int64_t> ids_;
};

// Keys asked for in one statement: a bounded statement and answer for a
// listing of any size.
constexpr std::size_t kKeysAtOnce = 10000;

class PostgresHerdStore final : public HerdStore {
public:
    PostgresHerdStore(std::unique_ptr<PgConnection> db, HerdWrites writes)
        : db_(std::move(db)), writes_(writes) {
        prepare();
    }

    HerdAddResult add(const HerdSession& session, const HerdAddProgress& progress) override {
        return retried([&] { return addOnce(session, progress); });
    }
    void makeDurable() override {
        retried([&] { makeDurableOnce(); });
    }
    std::vector<HerdSessionInfo> sessions() override {
        return retried([&] { return sessionsOnce(); });
    }
    std::vector<std::string> heldListings(std::span<const std::string> identities) override {
        return retried([&] { return heldListingsOnce(identities); });
    }
    HerdSession session(std::int64_t id) override {
        return retried([&] { return sessionOnce(id); });
    }
    bool removeSession(std::int64_t id) override {
        return retried([&] { return removeSessionOnce(id); });
    }
    AnimalRecord animal(std::string_view identification) override {
        return retried([&] { return animalOnce(identification); });
    }
    std::vector<AnimalRecord> period(std::int64_t fromDay, std::int64_t toDay,
                                     const std::optional<std::string>& lot) override {
        return retried([&] { return periodOnce(fromDay, toDay, lot); });
    }
    std::vector<DuplicatePair> possibleDuplicates() override {
        return retried([&] { return possibleDuplicatesOnce(); });
    }
    void link(std::string_view oldIdentification, std::string_view newIdentification) override {
        retried([&] { linkOnce(oldIdentification, newIdentification); });
    }
    AliasLinks links() override {
        return retried([&] { return linksOnce(); });
    }

private:
    // Every call goes through here. A connection found lost before the call
    // changed anything (the server restarted since the last call, say) is
    // made again and the call run once more; lost later, the call fails
    // with its transaction undone, and the next call connects again.
    template <typename Body> auto retried(Body body) -> decltype(body()) {
        connectIfLost();
        try {
            return body();
        } catch (const PgConnectionLost& lost) {
            if (!lost.beforeAnyStatement()) {
                throw;
            }
        }
        connectIfLost();
        return body();
    }
    void connectIfLost();
    void prepare();

    HerdAddResult addOnce(const HerdSession& session, const HerdAddProgress& progress);
    void makeDurableOnce();
    std::vector<HerdSessionInfo> sessionsOnce();
    std::vector<std::string> heldListingsOnce(std::span<const std::string> identities);
    HerdSession sessionOnce(std::int64_t id);
    bool removeSessionOnce(std::int64_t id);
    AnimalRecord animalOnce(std::string_view identification);
    std::vector<AnimalRecord> periodOnce(std::int64_t fromDay, std::int64_t toDay,
                                         const std::optional<std::string>& lot);
    std::vector<DuplicatePair> possibleDuplicatesOnce();
    void linkOnce(std::string_view oldIdentification, std::string_view newIdentification);
    AliasLinks linksOnce();
    SessionIdentities identities();
    AnimalIds animalIds(const HerdSession& session);
    // The same as sessionOnce() and removeSessionOnce(), inside a transaction of the caller's.
    HerdSession readSession(std::int64_t id);
    bool removeSessionRows(std::int64_t id);
    std::vector<StoredSession> overlapCandidates(const HerdSession& session);
    void recognizeOldSessions();
    void writeLots(std::int64_t sessionId, const HerdSession& session,
                   const HerdAddProgress& progress);

    std::unique_ptr<PgConnection> db_;
    HerdWrites writes_;
};

void PostgresHerdStore::connectIfLost() {
    if (db_->reconnectIfLost()) {
        prepare();
    }
    db_->startCall();
}

void PostgresHerdStore::prepare() {
    preparePostgresHerdSchema(*db_);
    recognizeOldSessions();
    // A batch's adds need not wait for the server's disk one by one; a
    // crash of the server may lose the last of them, never half of one.
    if (writes_ == HerdWrites::Batch) {
        db_->exec("SET synchronous_commit = off");
    } else if (db_->exec("SELECT current_setting('synchronous_commit')").text(0, 0) == "off") {
        // An add told saved waits for the disk, whatever the server's default.
        db_->exec("SET synchronous_commit = on");
    }
}

HerdAddResult PostgresHerdStore::addOnce(const HerdSession& session,
                                         const HerdAddProgress& progress) {
    PgConnection& db = *db_;
    PgTransaction transaction(db);
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::system_clock::now().time_since_epoch());
    const PgResult same =
        db.exec("SELECT id FROM sessions WHERE sha256 = $1", PgParams().text(session.sha256));
    if (same.rows() > 0) {
        return {false, same.integer(0, 0)};
    }
    const SessionOverlap overlap = overlapOf(session, overlapCandidates(session));
    if (overlap.heldBy) {
        return {false, *overlap.heldBy};
    }
    for (const std::int64_t replaced : overlap.replaced) {
        removeSessionRows(replaced);
    }
    // The same listing added elsewhere at this moment: this waits for that
    // add to end, then finds its session.
    const PgResult inserted =
        db.exec("INSERT INTO sessions(sha256, source, source_name, model, added_at, incomplete) "
                "VALUES($1, $2, $3, $4, $5, $6) ON CONFLICT (sha256) DO NOTHING RETURNING id",
                PgParams()
                    .text(session.sha256)
                    .integer(static_cast<int>(session.source))
                    .text(session.sourceName)
                    .integer(session.model)
                    .integer(static_cast<std::int64_t>(now.count()))
                    .text(session.incomplete ? "t" : "f"));
    if (inserted.rows() == 0) {
        const PgResult existing =
            db.exec("SELECT id FROM sessions WHERE sha256 = $1", PgParams().text(session.sha256));
        return {false, existing.integer(0, 0)};
    }
    const std::int64_t sessionId = inserted.integer(0, 0);
    writeLots(sessionId, session, progress);
    transaction.commit();
    return {true, sessionId};
}

std::vector<StoredSession> PostgresHerdStore::overlapCandidates(const HerdSession& session) {
    std::vector<StoredSession> candidates;
    if (session.lots.empty()) {
        return candidates;
    }
    const HerdLot& first = session.lots.front();
    const PgResult ids =
        db_->exec("SELECT DISTINCT l.session_id FROM lots l JOIN sessions s ON s.id = l.session_id "
                  "WHERE l.name = $1 AND l.date = $2 AND l.time = $3 AND (s.incomplete OR $4) "
                  "ORDER BY l.session_id",
                  PgParams()
                      .text(first.name)
                      .text(first.date)
                      .text(first.time)
                      .text(session.incomplete ? "t" : "f"));
    for (int row = 0; row < ids.rows(); ++row) {
        const std::int64_t id = ids.integer(row, 0);
        candidates.push_back({id, readSession(id)});
    }
    return candidates;
}

void PostgresHerdStore::recognizeOldSessions() {
    PgConnection& db = *db_;
    // The old keys sort together behind their prefix.
    constexpr const char* kOld = "sha256 >= 'v1:' AND sha256 < 'v1;'";
    if (db.exec((std::string("SELECT 1 FROM sessions WHERE ") + kOld + " LIMIT 1").c_str())
            .rows() == 0) {
        return;
    }
    PgTransaction transaction(db);
    db.exec("LOCK TABLE sessions IN SHARE ROW EXCLUSIVE MODE");
    const PgResult old =
        db.exec((std::string("SELECT id FROM sessions WHERE ") + kOld + " ORDER BY id").c_str());
    std::vector<StoredSession> sessions;
    for (int row = 0; row < old.rows(); ++row) {
        const std::int64_t id = old.integer(row, 0);
        sessions.push_back({id, readSession(id)});
    }
    const PgResult current =
        db.exec((std::string("SELECT sha256 FROM sessions WHERE NOT (") + kOld + ")").c_str());
    std::vector<std::string> known;
    for (int row = 0; row < current.rows(); ++row) {
        known.emplace_back(current.text(row, 0));
    }
    const SessionRekey rekey = rekeySessions(sessions, std::move(known));
    for (const std::int64_t id : rekey.removed) {
        removeSessionRows(id);
    }
    for (const auto& [id, identity] : rekey.renamed) {
        db.exec("UPDATE sessions SET sha256 = $1 WHERE id = $2",
                PgParams().text(identity).integer(id));
    }
    transaction.commit();
}

// Creates the keys not yet known, and locks the others against a removal
// elsewhere until this add ends (the new ones are this add's own); a key
// removed meanwhile is made again.
AnimalIds PostgresHerdStore::animalIds(const HerdSession& session) {
    AnimalIds ids(session);
    const std::vector<std::string_view>& keys = ids.keys();
    // Chunk after chunk in the keys' order, so the rows are still locked in
    // one order.
    for (std::size_t begin = 0; begin < keys.size(); begin += kKeysAtOnce) {
        const std::size_t end = std::min(keys.size(), begin + kKeysAtOnce);
        std::vector<std::string> missing(keys.begin() + static_cast<std::ptrdiff_t>(begin),
                                         keys.begin() + static_cast<std::ptrdiff_t>(end));
        const auto take = [&](const PgResult& rows) {
            for (int row = 0; row < rows.rows(); ++row) {
                ids.set(rows.text(row, 0), rows.integer(row, 1));
            }
            std::erase_if(missing, [&](const std::string& key) { return ids.known(key); });
        };
        while (!missing.empty()) {
            take(db_->exec("INSERT INTO animals(key) SELECT k FROM unnest($1::text[]) k "
                           "ORDER BY k COLLATE \"C\" ON CONFLICT (key) DO NOTHING "
                           "RETURNING key, id",
                           PgParams().textArray(missing)));
            if (!missing.empty()) {
                take(db_->exec("SELECT key, id FROM animals WHERE key = ANY($1::text[]) "
                               "ORDER BY key COLLATE \"C\" FOR KEY SHARE",
                               PgParams().textArray(missing)));
            }
        }
    }
    return ids;
}

void PostgresHerdStore::writeLots(std::int64_t sessionId, const HerdSession& session,
                                  const HerdAddProgress& progress) {
    const auto ids = animalIds(session);
    const PgResult lotIds =
        db_->exec("SELECT nextval(pg_get_serial_sequence('lots', 'id')) "
                  "FROM generate_series(1, $1)",
                  PgParams().integer(static_cast<std::int64_t>(session.lots.size())));
    {
        PgCopy lots(*db_, "COPY lots(id, session_id, number, name, date, time, quantity, "
                          "average, gross, day, day_from_file, weighings) FROM STDIN");
        for (std::size_t n = 0; n < session.lots.size(); ++n) {
            const HerdLot& lot = session.lots[n];
            lots.integer(lotIds.integer(static_cast<int>(n), 0))
                .integer(sessionId)
                .integer(lot.number)
                .text(lot.name)
                .text(lot.date)
                .text(lot.time)
                .text(lot.quantity)
                .text(lot.average)
                .text(lot.gross)
                .integer(lot.day)
                .text(lot.dayFromFile ? "t" : "f")
                .integer(static_cast<std::int64_t>(lot.animals.size()));
            lots.endRow();
        }
        lots.finish();
    }
    PgCopy weighings(*db_, "COPY weighings(lot_id, animal_id, shown_id, weight, gain, value, "
                           "cc1, cc2, cc3) FROM STDIN");
    std::int32_t written = 0;
    for (std::size_t n = 0; n < session.lots.size(); ++n) {
        const std::int64_t lotId = lotIds.integer(static_cast<int>(n), 0);
        for (const HerdRow& animal : session.lots[n].animals) {
            weighings.integer(lotId);
            if (animal.key.empty()) {
                weighings.null();
            } else {
                weighings.integer(ids.at(animal.key));
            }
            if (animal.shownId == animal.key) {
                weighings.null();
            } else {
                weighings.text(animal.shownId);
            }
            std::optional<std::int64_t> gain;
            if (animal.gain) {
                gain = *animal.gain;
            }
            weighings.integer(std::int64_t{animal.weight})
                .integer(gain)
                .integer(animal.valueTenThousandths)
                .textOrNull(animal.cc1)
                .textOrNull(animal.cc2)
                .textOrNull(animal.cc3)
                .endRow();
        }
        weighings.flush();
        if (progress) {
            progress(++written);
        }
    }
    weighings.finish();
}

void PostgresHerdStore::makeDurableOnce() {
    if (writes_ != HerdWrites::Batch) {
        return;
    }
    // A transaction given an id writes a commit record; committed with
    // synchronous_commit on, it waits until the server's log is on its disk
    // up to there, which holds every earlier add.
    PgConnection& db = *db_;
    db.exec("SET synchronous_commit = on");
    {
        PgTransaction transaction(db);
        db.exec("SELECT pg_current_xact_id()");
        transaction.commit();
    }
    db.exec("SET synchronous_commit = off");
}

std::vector<HerdSessionInfo> PostgresHerdStore::sessionsOnce() {
    const PgResult rows = db_->exec(
        "SELECT s.id, s.source, s.source_name, s.model, s.sha256, coalesce(min(l.day), 0), "
        "coalesce(max(l.day), 0), count(l.id), coalesce(sum(l.weighings), 0), s.incomplete "
        "FROM sessions s LEFT JOIN lots l ON l.session_id = s.id GROUP BY s.id ORDER BY s.id");
    std::vector<HerdSessionInfo> sessions;
    sessions.reserve(static_cast<std::size_t>(rows.rows()));
    for (int row = 0; row < rows.rows(); ++row) {
        HerdSessionInfo info;
        info.id = rows.integer(row, 0);
        info.source = static_cast<HerdSource>(rows.integer(row, 1));
        info.sourceName = rows.text(row, 2);
        info.model = static_cast<std::int32_t>(rows.integer(row, 3));
        info.sha256 = rows.text(row, 4);
        info.firstDay = rows.integer(row, 5);
        info.lastDay = rows.integer(row, 6);
        info.lots = rows.integer(row, 7);
        info.animals = rows.integer(row, 8);
        info.incomplete = rows.text(row, 9) == "t";
        sessions.push_back(std::move(info));
    }
    return sessions;
}

std::vector<std::string>
PostgresHerdStore::heldListingsOnce(std::span<const std::string> identities) {
    const PgResult rows = db_->exec("SELECT sha256 FROM sessions WHERE sha256 = ANY($1::text[])",
                                    PgParams().textArray({identities.begin(), identities.end()}));
    std::vector<std::string> held;
    for (int row = 0; row < rows.rows(); ++row) {
        held.emplace_back(rows.text(row, 0));
    }
    return held;
}

HerdSession PostgresHerdStore::sessionOnce(std::int64_t id) {
    // One snapshot for the three reads.
    PgTransaction transaction(*db_);
    db_->exec("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ");
    return readSession(id);
}

HerdSession PostgresHerdStore::readSession(std::int64_t id) {
    PgConnection& db = *db_;
    const PgParams params = PgParams().integer(id);
    const PgResult head =
        db.exec("SELECT sha256, source, source_name, model, incomplete FROM sessions WHERE id = $1",
                params);
    if (head.rows() == 0) {
        throw Error(std::string(kHerdNoSuchSession));
    }
    HerdSession session;
    session.sha256 = head.text(0, 0);
    session.source = static_cast<HerdSource>(head.integer(0, 1));
    session.sourceName = head.text(0, 2);
    session.model = static_cast<std::int32_t>(head.integer(0, 3));
    session.incomplete = head.text(0, 4) == "t";
    const PgResult lots = db.exec("SELECT id, number, name, date, time, quantity, average, gross, "
                                  "day, day_from_file FROM lots WHERE session_id = $1 ORDER BY id",
                                  params);
    const PgResult rows = db.exec(
        "SELECT w.lot_id, a.key, w.shown_id, w.weight, w.gain, w.value, w.cc1, w.cc2, w.cc3 "
        "FROM lots l JOIN weighings w ON w.lot_id = l.id "
        "LEFT JOIN animals a ON a.id = w.animal_id WHERE l.session_id = $1 ORDER BY w.id",
        params);
    std::unordered_map<std::int64_t, std::size_t> lotIndex;
    for (int n = 0; n < lots.rows(); ++n) {
        HerdLot lot;
        lot.number = static_cast<std::int32_t>(lots.integer(n, 1));
        lot.name = lots.text(n, 2);
        lot.date = lots.text(n, 3);
        lot.time = lots.text(n, 4);
        lot.quantity = lots.text(n, 5);
        lot.average = lots.text(n, 6);
        lot.gross = lots.text(n, 7);
        lot.day = lots.integer(n, 8);
        lot.dayFromFile = lots.text(n, 9) == "t";
        lotIndex.emplace(lots.integer(n, 0), session.lots.size());
        session.lots.push_back(std::move(lot));
    }
    for (int row = 0; row < rows.rows(); ++row) {
        HerdRow animal;
        animal.key = rows.text(row, 1);
        animal.shownId = rows.isNull(row, 2) ? animal.key : rows.text(row, 2);
        animal.weight = static_cast<std::int32_t>(rows.integer(row, 3));
        if (!rows.isNull(row, 4)) {
            animal.gain = static_cast<std::int32_t>(rows.integer(row, 4));
        }
        if (!rows.isNull(row, 5)) {
            animal.valueTenThousandths = rows.integer(row, 5);
        }
        animal.cc1 = rows.text(row, 6);
        animal.cc2 = rows.text(row, 7);
        animal.cc3 = rows.text(row, 8);
        session.lots[lotIndex.at(rows.integer(row, 0))].animals.push_back(animal);
    }
    return session;
}

bool PostgresHerdStore::removeSessionOnce(std::int64_t id) {
    PgTransaction transaction(*db_);
    const bool removed = removeSessionRows(id);
    transaction.commit();
    return removed;
}

bool PostgresHerdStore::removeSessionRows(std::int64_t id) {
    PgConnection& db = *db_;
    const PgParams session = PgParams().integer(id);
    const PgResult touched =
        db.exec("WITH gone AS (DELETE FROM weighings w USING lots l "
                "WHERE w.lot_id = l.id AND l.session_id = $1 RETURNING w.animal_id) "
                "SELECT DISTINCT animal_id FROM gone WHERE animal_id IS NOT NULL",
                session);
    db.exec("DELETE FROM lots WHERE session_id = $1", session);
    const bool removed = db.exec("DELETE FROM sessions WHERE id = $1", session).changed() > 0;
    if (touched.rows() > 0) {
        std::vector<std::int64_t> animals;
        for (int row = 0; row < touched.rows(); ++row) {
            animals.push_back(touched.integer(row, 0));
        }
        const PgParams params = PgParams().integerArray(animals);
        // Keys no weighing uses any more would only clutter the duplicates
        // list. Locked first, so an add using them elsewhere ends before the
        // next statement looks for their weighings.
        db.exec("SELECT id FROM animals WHERE id = ANY($1::bigint[]) ORDER BY id FOR UPDATE",
                params);
        db.exec("DELETE FROM animals a WHERE a.id = ANY($1::bigint[]) AND NOT EXISTS "
                "(SELECT 1 FROM weighings w WHERE w.animal_id = a.id)",
                params);
    }
    return removed;
}

AnimalRecord PostgresHerdStore::animalOnce(std::string_view identification) {
    const std::string key = herdKey(identification);
    AnimalRecord record;
    if (key.empty()) {
        return record;
    }
    const AliasLinks aliases = linksOnce();
    record.key = aliases.root(key);
    const PgResult rows =
        db_->exec("SELECT a.key, w.shown_id, w.weight, w.gain, l.day, l.name, l.session_id, "
                  "l.day_from_file, l.time, l.number, w.id FROM animals a "
                  "JOIN weighings w ON w.animal_id = a.id JOIN lots l ON l.id = w.lot_id "
                  "WHERE a.key = ANY($1::text[])",
                  PgParams().textArray(aliases.group(key)));
    record.weighings.reserve(static_cast<std::size_t>(rows.rows()));
    for (int row = 0; row < rows.rows(); ++row) {
        record.weighings.push_back(readWeighing(rows, row, 1, rows.text(row, 0)));
    }
    sortWeighings(std::span(&record, 1), identities());
    return record;
}

std::vector<AnimalRecord> PostgresHerdStore::periodOnce(std::int64_t fromDay, std::int64_t toDay,
                                                        const std::optional<std::string>& lot) {
    PeriodRecords records(linksOnce());
    const PgResult rows =
        db_->exec("SELECT a.key, w.shown_id, w.weight, w.gain, l.day, l.name, l.session_id, "
                  "l.day_from_file, l.time, l.number, w.id FROM lots l "
                  "JOIN weighings w ON w.lot_id = l.id "
                  "JOIN animals a ON a.id = w.animal_id WHERE l.day BETWEEN $1 AND $2",
                  PgParams().integer(fromDay).integer(toDay));
    for (int row = 0; row < rows.rows(); ++row) {
        const std::string_view key = rows.text(row, 0);
        records.add(key, readWeighing(rows, row, 1, key));
    }
    return records.take(lot, identities());
}

std::vector<DuplicatePair> PostgresHerdStore::possibleDuplicatesOnce() {
    PgConnection& db = *db_;
    // One snapshot for both reads.
    PgTransaction transaction(db);
    db.exec("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ");
    const PgResult readings = db.exec("SELECT DISTINCT w.animal_id, l.session_id FROM lots l "
                                      "JOIN weighings w ON w.lot_id = l.id "
                                      "WHERE w.animal_id IS NOT NULL ORDER BY 2");
    std::unordered_map<std::int64_t, std::vector<std::int64_t>> sessionsOf;
    for (int row = 0; row < readings.rows(); ++row) {
        sessionsOf[readings.integer(row, 0)].push_back(readings.integer(row, 1));
    }
    const PgResult animals = db.exec("SELECT id, key FROM animals");
    std::vector<KeySessions> keys;
    keys.reserve(static_cast<std::size_t>(animals.rows()));
    for (int row = 0; row < animals.rows(); ++row) {
        keys.push_back(
            {std::string(animals.text(row, 1)), std::move(sessionsOf[animals.integer(row, 0)])});
    }
    return vezu::possibleDuplicates(keys, linksOnce());
}

void PostgresHerdStore::linkOnce(std::string_view oldIdentification,
                                 std::string_view newIdentification) {
    PgConnection& db = *db_;
    PgTransaction transaction(db);
    // Two links made at once elsewhere could close a loop: one at a time.
    db.exec("LOCK TABLE aliases IN SHARE ROW EXCLUSIVE MODE");
    const AliasLink alias = newAliasLink(linksOnce(), oldIdentification, newIdentification);
    db.exec("INSERT INTO aliases(from_key, to_key) VALUES($1, $2)",
            PgParams().text(alias.from).text(alias.to));
    transaction.commit();
}

// A listing's identity: the SHA-256 of what it holds.
SessionIdentities PostgresHerdStore::identities() {
    return [this](std::span<const std::int64_t> sessions) {
        const PgResult rows =
            db_->exec("SELECT id, sha256 FROM sessions WHERE id = ANY($1::bigint[])",
                      PgParams().integerArray({sessions.begin(), sessions.end()}));
        std::unordered_map<std::int64_t, std::string> identities;
        for (int row = 0; row < rows.rows(); ++row) {
            identities.emplace(rows.integer(row, 0), rows.text(row, 1));
        }
        return identities;
    };
}

AliasLinks PostgresHerdStore::linksOnce() {
    const PgResult rows = db_->exec("SELECT from_key, to_key FROM aliases");
    AliasLinks aliases;
    for (int row = 0; row < rows.rows(); ++row) {
        aliases.add(std::string(rows.text(row, 0)), std::string(rows.text(row, 1)));
    }
    return aliases;
}

} // namespace

std::unique_ptr<HerdStore> openPostgresHerdStore(const std::string& connection,
                                                 const std::string& password, HerdWrites writes) {
    return std::make_unique<PostgresHerdStore>(std::make_unique<PgConnection>(connection, password),
                                               writes);
}

} // namespace vezu
