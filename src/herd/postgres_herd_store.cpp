#include "herd/postgres_herd_store.hpp"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string_view>

#include "herd/herd_reads.hpp"
#include "herd/herd_records.hpp"
#include "herd/postgres_connection.hpp"
#include "herd/postgres_queries.hpp"
#include "herd/postgres_schema.hpp"
#include "herd/session_identity.hpp"
#include "herd/stored_model.hpp"

namespace vezu {
namespace {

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

// A weighing names its lot, and a lot counts its weighings.
constexpr HerdDialect kServerDialect{"w.lot_id = l.id", "l.weighings", "SELECT unnest($1::text[])"};

class PostgresHerdStore final : public HerdStore {
public:
    PostgresHerdStore(std::unique_ptr<PgConnection> db, HerdWrites writes)
        : db_(std::move(db)), queries_(*db_), reads_(queries_, kServerDialect), writes_(writes) {
        prepare();
    }

    HerdAddResult add(const HerdSession& session, const HerdAddProgress& progress) override {
        return retried([&] { return addOnce(session, progress); });
    }
    void makeDurable() override {
        retried([&] { makeDurableOnce(); });
    }
    std::vector<HerdSessionInfo> sessions() override {
        return retried([&] { return reads_.sessions(); });
    }
    std::vector<std::string> heldListings(std::span<const std::string> identities) override {
        return retried([&] { return heldListingsOnce(identities); });
    }
    HerdSession session(std::int64_t id) override {
        return retried([&] { return inSnapshot([&] { return reads_.session(id); }); });
    }
    bool removeSession(std::int64_t id) override {
        return retried([&] { return committed([&] { return removeSessionRows(id); }); });
    }
    AnimalRecord animal(std::string_view identification) override {
        return retried([&] { return reads_.animal(identification); });
    }
    std::vector<AnimalRecord> period(std::int64_t fromDay, std::int64_t toDay,
                                     const std::optional<std::string>& lot) override {
        return retried([&] { return reads_.period(fromDay, toDay, lot); });
    }
    std::vector<AnimalRecord> animals(std::span<const std::string> identifications) override {
        return retried([&] { return reads_.animals(identifications); });
    }
    std::vector<AnimalRecord> lastLotWeighing(const std::string& lot,
                                              std::int64_t beforeDay) override {
        return retried([&] { return reads_.lastLotWeighing(lot, beforeDay); });
    }
    std::vector<DuplicatePair> possibleDuplicates() override {
        return retried([&] { return inSnapshot([&] { return reads_.possibleDuplicates(); }); });
    }
    void link(std::string_view oldIdentification, std::string_view newIdentification) override {
        retried([&] { linkOnce(oldIdentification, newIdentification); });
    }
    AliasLinks links() override {
        return retried([&] { return reads_.links(); });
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
    // What `change` did is kept once it returns.
    template <typename Change> auto committed(Change change) -> decltype(change()) {
        PgTransaction transaction(*db_);
        const auto result = change();
        transaction.commit();
        return result;
    }
    // The reads of `read` see one state of the herd.
    template <typename Read> auto inSnapshot(Read read) -> decltype(read()) {
        PgTransaction transaction(*db_);
        db_->exec("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ");
        return read();
    }

    HerdAddResult addOnce(const HerdSession& session, const HerdAddProgress& progress);
    void makeDurableOnce();
    std::vector<std::string> heldListingsOnce(std::span<const std::string> identities);
    void linkOnce(std::string_view oldIdentification, std::string_view newIdentification);
    AnimalIds animalIds(const HerdSession& session);
    // The same as session() and removeSession(), inside a transaction of the caller's.
    HerdSession readSession(std::int64_t id) { return reads_.session(id); }
    bool removeSessionRows(std::int64_t id);
    void recognizeOldSessions();
    void writeLots(std::int64_t sessionId, const HerdSession& session,
                   const HerdAddProgress& progress);

    std::unique_ptr<PgConnection> db_;
    PgQueries queries_;
    HerdReads reads_;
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
    const SessionOverlap overlap = reads_.placeOf(session);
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
                    .integer(storedModel(session.model))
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

void PostgresHerdStore::linkOnce(std::string_view oldIdentification,
                                 std::string_view newIdentification) {
    PgConnection& db = *db_;
    PgTransaction transaction(db);
    // Two links made at once elsewhere could close a loop: one at a time.
    db.exec("LOCK TABLE aliases IN SHARE ROW EXCLUSIVE MODE");
    const AliasLink alias = newAliasLink(reads_.links(), oldIdentification, newIdentification);
    db.exec("INSERT INTO aliases(from_key, to_key) VALUES($1, $2)",
            PgParams().text(alias.from).text(alias.to));
    transaction.commit();
}

} // namespace

std::unique_ptr<HerdStore> openPostgresHerdStore(const std::string& connection,
                                                 const std::string& password, HerdWrites writes) {
    return std::make_unique<PostgresHerdStore>(std::make_unique<PgConnection>(connection, password),
                                               writes);
}

} // namespace vezu
