#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "herd/alias_links.hpp"
#include "herd/animal_record.hpp"
#include "herd/herd_queries.hpp"
#include "herd/herd_session.hpp"
#include "herd/possible_duplicates.hpp"
#include "herd/session_identity.hpp"
#include "herd/weighing_order.hpp"

namespace vezu {

// Where the two databases keep a lot's weighings apart: the only pieces of
// the reads' SQL that differ.
struct HerdDialect {
    // Joins a lot l to its weighings w.
    const char* lotWeighings;
    // How many weighings lot l holds.
    const char* lotWeighingCount;
    // The texts of the list $1, one row each.
    const char* textList;
};

// The herd's reads, written once for both backends over their queries (see
// HerdStore for what each gives). They open no transaction: a caller that
// wants one view of the herd across the statements of session() or
// possibleDuplicates() runs them inside one.
class HerdReads {
public:
    HerdReads(HerdQueries& queries, const HerdDialect& dialect);

    std::vector<HerdSessionInfo> sessions();
    HerdSession session(std::int64_t id);
    AnimalRecord animal(std::string_view identification);
    std::vector<AnimalRecord> period(std::int64_t fromDay, std::int64_t toDay,
                                     const std::optional<std::string>& lot);
    std::vector<AnimalRecord> animals(std::span<const std::string> identifications);
    std::vector<AnimalRecord> lastLotWeighing(const std::string& lot, std::int64_t beforeDay);
    std::vector<DuplicatePair> possibleDuplicates();
    AliasLinks links();
    // Where an add of `session` stands before it writes: held by the session
    // that already holds its listing, or replacing the parts it completes.
    SessionOverlap placeOf(const HerdSession& session);

private:
    // A listing's identity: the SHA-256 of what it holds.
    SessionIdentities identities();

    HerdQueries& queries_;
    // The statements that differ between the databases, made once.
    std::string sessionList_, sessionRows_, period_, readings_, keysWeighings_, lastLot_;
};

} // namespace vezu
