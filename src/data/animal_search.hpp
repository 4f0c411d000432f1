#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "data/table.hpp"

namespace vezu {

// A record of a listing: its table, counted in the order of the listing's
// pages (WeighingStore::listingTables), and its row there.
struct ListingPlace {
    std::size_t table = 0;
    std::size_t row = 0;

    bool operator==(const ListingPlace&) const = default;
};

struct AnimalFound {
    ListingPlace place;
    // The search went past the end of the last table and on from the first.
    bool wrapped = false;
};

enum class SearchStart {
    // The record at the starting place may be the one found ("Localizar").
    AtPlace,
    // The search begins with the record after it (the next one, F3).
    AfterPlace,
};

// The first animal, going on from `from` through the tables in order and
// round from the first back to `from`, whose identification (field "ID")
// contains `part`: letter case aside, without the blanks around `part`.
// Nothing when no identification holds it or `part` is blank. A place past
// the tables starts at the first record.
std::optional<AnimalFound> findAnimal(std::span<Table* const> tables, std::string_view part,
                                      ListingPlace from, SearchStart start);

} // namespace vezu
