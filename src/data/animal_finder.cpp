/*
 * Keeps the part asked last and the place it was found, so that asking the same part again at that
 * place goes on past it, while findNext() always starts after the current record.
 */
#include "data/animal_finder.hpp"

namespace vezu {

std::optional<AnimalFound> AnimalFinder::find(std::span<Table* const> tables, std::string_view part,
                                              ListingPlace current) {
    // Same part, and the cursor still stands where it was found: that record is skipped, so
    // repeating "Localizar" behaves like F3.
    const bool again = part == part_ && found_ == current;
    part_ = part;
    return search(tables, current, again ? SearchStart::AfterPlace : SearchStart::AtPlace);
}

std::optional<AnimalFound> AnimalFinder::findNext(std::span<Table* const> tables,
                                                  ListingPlace current) {
    // Nothing asked yet.
    if (part_.empty()) {
        return std::nullopt;
    }
    return search(tables, current, SearchStart::AfterPlace);
}

std::optional<AnimalFound> AnimalFinder::search(std::span<Table* const> tables,
                                                ListingPlace current, SearchStart start) {
    const auto found = findAnimal(tables, part_, current, start);
    // A miss forgets the place, so asking the same part again starts at the current record, that
    // record included.
    found_ = found ? std::optional(found->place) : std::nullopt;
    return found;
}

} // namespace vezu
