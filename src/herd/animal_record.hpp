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
    // Where the weighing stands in its day: the lot's HORA in seconds since
    // midnight (-1 when it does not read), the lot's number in its listing,
    // and an order of the rows within the lot, as the listing lists them
    // (comparable within one lot only).
    std::int32_t timeOfDay = -1;
    std::int32_t lotNumber = 0;
    std::int64_t rowInLot = 0;
};

// An animal and its weighings in the order they were made (see
// sortWeighings). The key is the one its linked keys lead to.
struct AnimalRecord {
    std::string key;
    std::vector<AnimalWeighing> weighings;
};

} // namespace vezu
