#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "data/animal_search.hpp"

namespace vezu {

// "Localizar animal" and F3 over the listing shown: it remembers what was
// asked and where it was found, so that asking the same again from there
// goes on to the next animal, as F3 does.
class AnimalFinder {
public:
    // From the current place, that record included unless it is where the
    // same part was found last.
    std::optional<AnimalFound> find(std::span<Table* const> tables, std::string_view part,
                                    ListingPlace current);
    // The next animal after the current place holding the part asked last;
    // nothing when none was asked.
    std::optional<AnimalFound> findNext(std::span<Table* const> tables, ListingPlace current);

    // What was asked last, as typed.
    const std::string& part() const { return part_; }
    // The records moved (a delete, another listing): the place found last no
    // longer holds what was found there.
    void forgetPlace() { found_.reset(); }

private:
    std::optional<AnimalFound> search(std::span<Table* const> tables, ListingPlace current,
                                      SearchStart start);

    std::string part_;
    std::optional<ListingPlace> found_;
};

} // namespace vezu
