#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "herd/alias_links.hpp"
#include "herd/animal_record.hpp"
#include "herd/weighing_order.hpp"

namespace vezu {

// What every backend does with the rows it read, so that the two answer alike.

// The period report's animals, one per group of linked keys, built from the
// weighings of the period in any order.
class PeriodRecords {
public:
    explicit PeriodRecords(AliasLinks aliases) : aliases_(std::move(aliases)) {}

    void add(std::string_view key, AnimalWeighing weighing);
    // The animals by key, their weighings in the order they were made. With
    // a lot name, only the weighings in a lot of that name: a lot's gain is
    // the gain made in it.
    std::vector<AnimalRecord> take(const std::optional<std::string>& lot,
                                   const SessionIdentities& identities);

private:
    AliasLinks aliases_;
    std::map<std::string, AnimalRecord, std::less<>> byRoot_;
};

// The link a retag writes: the old identification's root to the new one's.
struct AliasLink {
    std::string from, to;
};
// Throws when an identification is empty or both are one animal already.
AliasLink newAliasLink(const AliasLinks& aliases, std::string_view oldIdentification,
                       std::string_view newIdentification);

} // namespace vezu
