/*
 * HerdReads answers the herd's reads by building SQL text, running it through HerdQueries and
 * passing the rows to the mapping functions, which build the records. The shared statements are
 * constants here; the ones that differ by database are spliced from HerdDialect once, in the
 * constructor, and kept as members. Most reads first call links(), so that every key is filed
 * under the root of its alias group. identities() hands sortWeighings a callback that looks up the
 * SHA-256 of only the sessions it asks about. placeOf() reuses session() to load each stored
 * session that might overlap a new one.
 */
#include "herd/herd_reads.hpp"

#include <span>
#include <unordered_map>
#include <unordered_set>

#include "herd/herd_key.hpp"
#include "herd/herd_records.hpp"
#include "herd/herd_row_mapping.hpp"

namespace vezu {
namespace {

// $1, $2 are parameters to SQLite as to PostgreSQL.
const std::string kSessionHead =
    std::string("SELECT ") + kSessionHeadColumns + " FROM sessions WHERE id = $1";
// ORDER BY id yields the lots in the order their rows were written, and readSession keeps that
// order in session.lots.
const std::string kSessionLots =
    std::string("SELECT ") + kSessionLotColumns + " FROM lots WHERE session_id = $1 ORDER BY id";
// The weighings of exactly one key; animal() runs it once for each member of the key's group.
const std::string kKeyWeighings = std::string("SELECT ") + kKeyedWeighingColumns +
                                  " FROM animals a JOIN weighings w ON w.animal_id = a.id "
                                  "JOIN lots l ON l.id = w.lot_id WHERE a.key = $1";
// The weighings of the keys $1, as animal() reads those of one.
const std::string kKeysWeighings = std::string("SELECT ") + kKeyedWeighingColumns +
                                   " FROM animals a JOIN weighings w ON w.animal_id = a.id "
                                   "JOIN lots l ON l.id = w.lot_id WHERE a.key IN (";
// Every animal's id beside its key, which readKeySessions pairs with the readings.
const std::string kAnimalKeys = "SELECT id, key FROM animals";
// Every stored link; readLinks rebuilds the alias groups from them on each read.
const std::string kLinks = "SELECT from_key, to_key FROM aliases";
// One session's listing digest; identities() runs it once per session id it is asked about.
const std::string kIdentity = "SELECT id, sha256 FROM sessions WHERE id = $1";
// A stored session with the same digest already holds this very listing; placeOf() takes the first
// such row.
const std::string kSameListing = "SELECT id FROM sessions WHERE sha256 = $1";
// Sessions whose first lot is the added one's: only they may hold part of
// the same listing. A whole listing is held by anything; a part by none.
const std::string kOverlapCandidates =
    "SELECT DISTINCT l.session_id FROM lots l JOIN sessions s ON s.id = l.session_id "
    "WHERE l.name = $1 AND l.date = $2 AND l.time = $3 AND (s.incomplete OR $4) "
    "ORDER BY l.session_id";

// Every key of each group, by the group's root, made once for many animals
// instead of a pass over the links for each.
std::unordered_map<std::string, std::vector<std::string>> groupsByRoot(const AliasLinks& aliases) {
    // groupsByRoot builds the map in a single pass, and animals() can then find each asked root's
    // keys without another walk over the links.
    std::unordered_map<std::string, std::vector<std::string>> groups;
    for (const auto& [from, to] : aliases.pairs()) {
        // Only the `from` end of each link is filed, so a root that is never a `from` is missing
        // from its own list. animals() pushes the root itself before the list.
        groups[aliases.root(from)].push_back(from);
    }
    return groups;
}

} // namespace

// sessionList_ uses a LEFT JOIN with coalesce, so a session with no lots still appears, with days
// 0, 0 lots and 0 weighings. lastLot_ uses $1 twice. It returns the weighings of lot name $1 on
// the latest day before $2 that has a lot of that name.
HerdReads::HerdReads(HerdQueries& queries, const HerdDialect& dialect)
    : queries_(queries),
      sessionList_(std::string("SELECT s.id, s.source, s.source_name, s.model, s.sha256, "
                               "coalesce(min(l.day), 0), coalesce(max(l.day), 0), count(l.id), "
                               "coalesce(sum(") +
                   dialect.lotWeighingCount +
                   "), 0), s.incomplete FROM sessions s LEFT JOIN lots l ON l.session_id = s.id "
                   "GROUP BY s.id ORDER BY s.id"),
      sessionRows_(std::string("SELECT ") + kSessionRowColumns +
                   " FROM lots l JOIN weighings w ON " + dialect.lotWeighings +
                   " LEFT JOIN animals a ON a.id = w.animal_id WHERE l.session_id = $1 "
                   "ORDER BY w.id"),
      period_(std::string("SELECT ") + kKeyedWeighingColumns + " FROM lots l JOIN weighings w ON " +
              dialect.lotWeighings +
              " JOIN animals a ON a.id = w.animal_id WHERE l.day BETWEEN $1 AND $2"),
      readings_(std::string("SELECT DISTINCT w.animal_id, l.session_id FROM lots l "
                            "JOIN weighings w ON ") +
                dialect.lotWeighings + " WHERE w.animal_id IS NOT NULL"),
      keysWeighings_(kKeysWeighings + dialect.textList + ")"),
      lastLot_(std::string("SELECT ") + kKeyedWeighingColumns +
               " FROM lots l JOIN weighings w ON " + dialect.lotWeighings +
               " JOIN animals a ON a.id = w.animal_id WHERE l.name = $1 AND l.day = "
               "(SELECT max(day) FROM lots WHERE name = $1 AND day < $2)") {}

std::vector<HerdSessionInfo> HerdReads::sessions() {
    return readSessionList(*queries_.rows(sessionList_, {}));
}

// All three statements are opened before any row is read. readSession then drains head, lots and
// rows in that order, and it throws when the id has no head row.
HerdSession HerdReads::session(std::int64_t id) {
    const auto head = queries_.rows(kSessionHead, {id});
    const auto lots = queries_.rows(kSessionLots, {id});
    const auto rows = queries_.rows(sessionRows_, {id});
    return readSession(*head, *lots, *rows);
}

AnimalRecord HerdReads::animal(std::string_view identification) {
    const std::string key = herdKey(identification);
    AnimalRecord record;
    // An identification made only of spaces, dashes, dots or control characters keys to nothing.
    // It returns an empty record without reading the database.
    if (key.empty()) {
        return record;
    }
    const AliasLinks aliases = links();
    // The record carries the group's root, so any member's identification gives the same key.
    record.key = aliases.root(key);
    for (const std::string& member : aliases.group(key)) {
        readKeyedWeighings(*queries_.rows(kKeyWeighings, {member}), record.weighings);
    }
    // A span of one lets the single record share the sorting that the period reads use.
    sortWeighings(std::span(&record, 1), identities());
    return record;
}

std::vector<AnimalRecord> HerdReads::period(std::int64_t fromDay, std::int64_t toDay,
                                            const std::optional<std::string>& lot) {
    // BETWEEN includes both ends: days 10 to 12 read the weighings of days 10, 11 and 12. The lot
    // filter is applied afterwards, in take().
    PeriodRecords records(links());
    readPeriodWeighings(*queries_.rows(period_, {fromDay, toDay}), records);
    return records.take(lot, identities());
}

// The result holds one record per identification, in the order asked. Identifications that share a
// root each get a copy of the same record. Example: "A-1" and "a1" both key to "A1", whose group
// is asked for once and returned twice.
std::vector<AnimalRecord> HerdReads::animals(std::span<const std::string> identifications) {
    const AliasLinks aliases = links();
    const auto groups = groupsByRoot(aliases);
    std::vector<std::string> roots;
    roots.reserve(identifications.size());
    std::vector<std::string> keys;
    std::unordered_set<std::string> asked;
    for (const std::string& identification : identifications) {
        const std::string key = herdKey(identification);
        // An empty key stays empty instead of being passed to root().
        roots.push_back(key.empty() ? key : aliases.root(key));
        // Empty keys and roots already asked are skipped, so each group's keys enter the IN list
        // once.
        if (roots.back().empty() || !asked.insert(roots.back()).second) {
            continue;
        }
        keys.push_back(roots.back());
        if (const auto group = groups.find(roots.back()); group != groups.end()) {
            keys.insert(keys.end(), group->second.begin(), group->second.end());
        }
    }
    PeriodRecords records(aliases);
    // With nothing to look up, no statement runs and no empty IN list is ever sent.
    if (!keys.empty()) {
        readPeriodWeighings(*queries_.rows(keysWeighings_, {std::span<const std::string>(keys)}),
                            records);
    }
    std::unordered_map<std::string, AnimalRecord> found;
    // nullopt keeps every lot. Each record's key is its root, which is what `found` is matched by
    // below.
    for (AnimalRecord& record : records.take(std::nullopt, identities())) {
        found.emplace(record.key, std::move(record));
    }
    std::vector<AnimalRecord> animals;
    animals.reserve(roots.size());
    for (const std::string& root : roots) {
        const auto record = found.find(root);
        // A record is copied, not moved, because the same root may be asked for again further on.
        // An asked root without weighings gets an empty record under its own key.
        animals.push_back(record == found.end() ? AnimalRecord{root, {}} : record->second);
    }
    return animals;
}

std::vector<AnimalRecord> HerdReads::lastLotWeighing(const std::string& lot,
                                                     std::int64_t beforeDay) {
    // Alias links apply as in period(), so an animal retagged between lots still comes out as one
    // record.
    PeriodRecords records(links());
    readPeriodWeighings(*queries_.rows(lastLot_, {lot, beforeDay}), records);
    return records.take(std::nullopt, identities());
}

std::vector<DuplicatePair> HerdReads::possibleDuplicates() {
    // Both result sets are open at once. readKeySessions reads all the readings before any animal
    // row.
    const auto readings = queries_.rows(readings_, {});
    const auto animals = queries_.rows(kAnimalKeys, {});
    return vezu::possibleDuplicates(readKeySessions(*readings, *animals), links());
}

AliasLinks HerdReads::links() {
    return readLinks(*queries_.rows(kLinks, {}));
}

SessionIdentities HerdReads::identities() {
    // The callback captures this and runs queries on every call, so it must not outlive the
    // HerdReads. An id with no session row adds no entry.
    return [this](std::span<const std::int64_t> sessions) {
        std::unordered_map<std::int64_t, std::string> identities;
        for (const std::int64_t id : sessions) {
            readIdentities(*queries_.rows(kIdentity, {id}), identities);
        }
        return identities;
    };
}

SessionOverlap HerdReads::placeOf(const HerdSession& adding) {
    // An identical digest means the listing is already stored whole. The answer names that session
    // and nothing to replace.
    if (const auto same = queries_.rows(kSameListing, {adding.sha256}); same->next()) {
        return {same->integer(0), {}};
    }
    // Without lots there is no first lot to match, so the session overlaps nothing.
    if (adding.lots.empty()) {
        return {};
    }
    const HerdLot& first = adding.lots.front();
    std::vector<std::int64_t> ids;
    const auto found = queries_.rows(
        kOverlapCandidates, {first.name, first.date, first.time, std::int64_t{adding.incomplete}});
    // Every candidate id is read out before session() opens further statements for each one.
    while (found->next()) {
        ids.push_back(found->integer(0));
    }
    std::vector<StoredSession> candidates;
    for (const std::int64_t id : ids) {
        candidates.push_back({id, session(id)});
    }
    // overlapOf gets each candidate as it was added, with all its lots and rows.
    return overlapOf(adding, candidates);
}

} // namespace vezu
