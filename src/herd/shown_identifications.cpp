/*
 * Maps each animal key to the identification its last weighing showed. A later record with the
 * same key overwrites an earlier one, and unknown keys come back unchanged.
 */
#include "herd/shown_identifications.hpp"

namespace vezu {

std::string shownIdentification(const AnimalRecord& record) {
    return record.weighings.empty() ? record.key : record.weighings.back().shownId;
}

ShownIdentifications::ShownIdentifications(std::span<const AnimalRecord> records) {
    for (const AnimalRecord& record : records) {
        shown_[record.key] = shownIdentification(record);
    }
}

std::string ShownIdentifications::of(const std::string& key) const {
    const auto found = shown_.find(key);
    return found == shown_.end() ? key : found->second;
}

} // namespace vezu
