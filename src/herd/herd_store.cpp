/*
 * Default queries built only on the store's own virtual calls, so a backend works without
 * overriding them.
 */
#include "herd/herd_store.hpp"

#include <algorithm>
#include <limits>

namespace vezu {

std::vector<std::string> HerdStore::heldListings(std::span<const std::string> identities) {
    std::vector<std::string> held;
    for (const HerdSessionInfo& info : sessions()) {
        // The result follows the order of sessions(), not the order of identities.
        if (std::find(identities.begin(), identities.end(), info.sha256) != identities.end()) {
            held.push_back(info.sha256);
        }
    }
    return held;
}

std::vector<AnimalRecord> HerdStore::animals(std::span<const std::string> identifications) {
    std::vector<AnimalRecord> records;
    records.reserve(identifications.size());
    for (const std::string& identification : identifications) {
        records.push_back(animal(identification));
    }
    return records;
}

std::vector<AnimalRecord> HerdStore::lastLotWeighing(const std::string& lot,
                                                     std::int64_t beforeDay) {
    // beforeDay - 1 leaves that day itself out; the least int32 day leaves no lower bound.
    std::vector<AnimalRecord> animals =
        period(std::numeric_limits<std::int32_t>::min(), beforeDay - 1, lot);
    std::int64_t last = std::numeric_limits<std::int64_t>::min();
    for (const AnimalRecord& animal : animals) {
        // E.g. last weighings on days 100 and 120 give 120; with no animals it stays at the
        // minimum and nothing is returned.
        last = std::max(last, animal.weighings.back().day);
    }
    std::erase_if(animals, [last](AnimalRecord& animal) {
        std::erase_if(animal.weighings, [last](const AnimalWeighing& w) { return w.day != last; });
        return animal.weighings.empty();
    });
    return animals;
}

} // namespace vezu
