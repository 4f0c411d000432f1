#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vezu {

// One weighing of an animal, as the gain engine reads it.
struct AnimalWeighing {
    std::int64_t day = 0; // days since 1970-01-01
    std::int32_t weight = 0;
    std::optional<std::int32_t> gain;
    std::string shownId;
    std::string lot;
    std::int64_t session = 0;
    bool dayFromFile = false;
};

// An animal and its weighings in date order (weighings of one day in the
// order they were added). The key is the one its linked keys lead to.
struct AnimalRecord {
    std::string key;
    std::vector<AnimalWeighing> weighings;
};

} // namespace vezu
