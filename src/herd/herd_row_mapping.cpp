/*
 * The mapping functions turn a backend's rows into the herd's records, reading each column by its
 * fixed place in the column lists the header keeps beside them. The weighing rows and the session
 * rows share their first four columns, which readRowStart reads for both. Records that outlive the
 * row copy their texts into strings. HerdRow keeps views, so the caller must store it before the
 * next row.
 */
#include "herd/herd_row_mapping.hpp"

#include <algorithm>

#include "base/error.hpp"
#include "herd/herd_texts.hpp"
#include "herd/stored_model.hpp"
#include "herd/weighing_order.hpp"

namespace vezu {
namespace {

// What the rows of a weighing and of a session both begin with: the key,
// the identification as shown (null when it is the key), weight and gain.
// The texts are the row's, valid until the next one.
struct RowStart {
    // Views into the current row, which are gone once next() moves on.
    std::string_view key, shownId;
    std::int32_t weight = 0;
    std::optional<std::int32_t> gain;
};

RowStart readRowStart(const HerdResultRows& row) {
    // Columns 0 to 3 are a.key, w.shown_id, w.weight and w.gain. A null shown_id means the row was
    // shown as its key.
    RowStart start{row.text(0), {}, static_cast<std::int32_t>(row.integer(2)), std::nullopt};
    start.shownId = row.isNull(1) ? start.key : row.text(1);
    if (!row.isNull(3)) {
        start.gain = static_cast<std::int32_t>(row.integer(3));
    }
    return start;
}

// A row of kKeyedWeighingColumns. A lot's rows are written in the
// listing's order, their ids growing.
AnimalWeighing readWeighing(const HerdResultRows& row) {
    // The texts are copied, since the weighing outlives the row. w.id in column 10 orders the rows
    // within a lot.
    const RowStart start = readRowStart(row);
    return {.day = row.integer(4),
            .weight = start.weight,
            .gain = start.gain,
            .shownId = std::string(start.shownId),
            .lot = std::string(row.text(5)),
            .session = row.integer(6),
            .dayFromFile = row.flag(7),
            .timeOfDay = lotTimeOfDay(row.text(8)),
            .lotNumber = static_cast<std::int32_t>(row.integer(9)),
            .rowInLot = row.integer(10)};
}

ListingModel readModel(const HerdResultRows& row, int column) {
    // A stored model that modelFromStored does not know makes refuseDamaged() throw, so *model is
    // only read when it is set.
    const auto model = modelFromStored(row.integer(column));
    if (!model) {
        row.refuseDamaged();
    }
    return *model;
}

// Column 9, the lot's id, is not part of HerdLot; readSession reads it to place the rows. animals
// starts empty and is filled from the row query.
HerdLot readLot(const HerdResultRows& row) {
    return {.number = static_cast<std::int32_t>(row.integer(0)),
            .name = std::string(row.text(1)),
            .date = std::string(row.text(2)),
            .time = std::string(row.text(3)),
            .quantity = std::string(row.text(4)),
            .average = std::string(row.text(5)),
            .gross = std::string(row.text(6)),
            .day = row.integer(7),
            .dayFromFile = row.flag(8),
            .animals = {}};
}

// A row of kSessionRowColumns; its texts are the row's.
HerdRow readRow(const HerdResultRows& row) {
    const RowStart start = readRowStart(row);
    // The texts stay views into the row, so they must be stored before rows.next().
    return {.shownId = start.shownId,
            .key = start.key,
            .weight = start.weight,
            .gain = start.gain,
            .valueTenThousandths = row.optionalInteger(4),
            .cc1 = row.text(5),
            .cc2 = row.text(6),
            .cc3 = row.text(7)};
}

} // namespace

void readKeyedWeighings(HerdResultRows& rows, std::vector<AnimalWeighing>& weighings) {
    while (rows.next()) {
        weighings.push_back(readWeighing(rows));
    }
}

void readPeriodWeighings(HerdResultRows& rows, PeriodRecords& records) {
    while (rows.next()) {
        // Column 0 is a.key, which add() files under its group's root.
        records.add(rows.text(0), readWeighing(rows));
    }
}

HerdSession readSession(HerdResultRows& head, HerdResultRows& lots, HerdResultRows& rows) {
    // An id with no sessions row ends the read with kHerdNoSuchSession.
    if (!head.next()) {
        throw Error(std::string(kHerdNoSuchSession));
    }
    // The head's columns follow kSessionHeadColumns, so the digest is column 0, not column 4 as in
    // the session list.
    HerdSession session{.source = static_cast<HerdSource>(head.integer(1)),
                        .sourceName = std::string(head.text(2)),
                        .model = readModel(head, 3),
                        .sha256 = std::string(head.text(0)),
                        .incomplete = head.flag(4),
                        .lots = {}};
    std::unordered_map<std::int64_t, std::size_t> lotIndex;
    while (lots.next()) {
        // Each lot's id maps to its place in session.lots, in the order the lots arrive.
        lotIndex.emplace(lots.integer(9), session.lots.size());
        session.lots.push_back(readLot(lots));
    }
    while (rows.next()) {
        // Column 8 is w.lot_id. A lot that is not among those read throws from at().
        session.lots[lotIndex.at(rows.integer(8))].animals.push_back(readRow(rows));
    }
    return session;
}

std::vector<HerdSessionInfo> readSessionList(HerdResultRows& rows) {
    std::vector<HerdSessionInfo> sessions;
    while (rows.next()) {
        // The columns follow sessionList_: the weighing count in column 8 fills .animals, and
        // incomplete comes last, in column 9.
        sessions.push_back({.id = rows.integer(0),
                            .source = static_cast<HerdSource>(rows.integer(1)),
                            .sourceName = std::string(rows.text(2)),
                            .model = readModel(rows, 3),
                            .sha256 = std::string(rows.text(4)),
                            .incomplete = rows.flag(9),
                            .firstDay = rows.integer(5),
                            .lastDay = rows.integer(6),
                            .lots = rows.integer(7),
                            .animals = rows.integer(8)});
    }
    return sessions;
}

std::vector<KeySessions> readKeySessions(HerdResultRows& readings, HerdResultRows& animals) {
    std::unordered_map<std::int64_t, std::vector<std::int64_t>> sessionsOf;
    // All the readings are read first. operator[] below gives an animal that was never weighed an
    // empty session list.
    while (readings.next()) {
        sessionsOf[readings.integer(0)].push_back(readings.integer(1));
    }
    std::vector<KeySessions> keys;
    while (animals.next()) {
        KeySessions& key = keys.emplace_back(
            KeySessions{std::string(animals.text(1)), std::move(sessionsOf[animals.integer(0)])});
        // Each key's sessions are sorted by id, whatever order the query returned them in.
        std::sort(key.sessions.begin(), key.sessions.end());
    }
    return keys;
}

AliasLinks readLinks(HerdResultRows& rows) {
    AliasLinks aliases;
    while (rows.next()) {
        aliases.add(std::string(rows.text(0)), std::string(rows.text(1)));
    }
    return aliases;
}

void readIdentities(HerdResultRows& rows,
                    std::unordered_map<std::int64_t, std::string>& identities) {
    while (rows.next()) {
        // emplace keeps the first digest if an id comes back twice.
        identities.emplace(rows.integer(0), rows.text(1));
    }
}

} // namespace vezu
