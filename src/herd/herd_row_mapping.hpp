#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "herd/alias_links.hpp"
#include "herd/animal_record.hpp"
#include "herd/herd_records.hpp"
#include "herd/herd_result_rows.hpp"
#include "herd/herd_session.hpp"
#include "herd/possible_duplicates.hpp"

namespace vezu {

// The herd's records from the rows of its reads, whichever backend gave
// them. Each column list stands beside the mapping that reads it; tables
// are named w (weighings), l (lots), a (animals).

// An animal's key, then one weighing of it and its lot.
inline constexpr const char* kKeyedWeighingColumns =
    "a.key, w.shown_id, w.weight, w.gain, l.day, l.name, l.session_id, l.day_from_file, l.time, "
    "l.number, w.id";
void readKeyedWeighings(HerdResultRows& rows, std::vector<AnimalWeighing>& weighings);
void readPeriodWeighings(HerdResultRows& rows, PeriodRecords& records);

// A session as it was added, from its head, its lots in order and its rows
// in order, each row with its lot's id. Throws when the head has no row.
inline constexpr const char* kSessionHeadColumns = "sha256, source, source_name, model, incomplete";
inline constexpr const char* kSessionLotColumns =
    "number, name, date, time, quantity, average, gross, day, day_from_file, id";
inline constexpr const char* kSessionRowColumns =
    "a.key, w.shown_id, w.weight, w.gain, w.value, w.cc1, w.cc2, w.cc3, w.lot_id";
HerdSession readSession(HerdResultRows& head, HerdResultRows& lots, HerdResultRows& rows);

// Sessions as the list shows them: id, source, source name, model, sha256,
// first day, last day, lots, weighings, incomplete.
std::vector<HerdSessionInfo> readSessionList(HerdResultRows& rows);

// The keys and the sessions each was read in, from (animal id, session id)
// rows, each pair once, and (animal id, key) rows.
std::vector<KeySessions> readKeySessions(HerdResultRows& readings, HerdResultRows& animals);

// (from key, to key) rows.
AliasLinks readLinks(HerdResultRows& rows);

// (session id, sha256) rows, added to `identities`.
void readIdentities(HerdResultRows& rows,
                    std::unordered_map<std::int64_t, std::string>& identities);

} // namespace vezu
