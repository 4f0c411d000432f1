#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "herd/alias_links.hpp"
#include "herd/animal_record.hpp"

namespace vezu {

// What every backend does with the rows it read, so that the two answer alike.

// Weighings in date order; those of one day keep the order they came in.
void sortByDay(std::vector<AnimalWeighing>& weighings);

// The period report's animals, one per group of linked keys, built from the
// weighings of the period in date order.
class PeriodRecords {
public:
    explicit PeriodRecords(AliasLinks aliases) : aliases_(std::move(aliases)) {}

    void add(std::string_view key, AnimalWeighing weighing);
    // The animals by key; with a lot name, only those weighed in a lot of
    // that name.
    std::vector<AnimalRecord> take(const std::optional<std::string>& lot);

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
