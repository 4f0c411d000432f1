#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "herd/animal_record.hpp"

namespace vezu {

// A lot's HORA ("14:30", " 8:05", "14:30:15") in seconds since midnight;
// -1 when it does not read as a time of day.
std::int32_t lotTimeOfDay(std::string_view time);

// What tells the given sessions apart whatever the order they were added in
// (their listings' identities), by session id.
using SessionIdentities = std::function<std::unordered_map<std::int64_t, std::string>(
    std::span<const std::int64_t> sessions)>;

// Puts each animal's weighings in the order they were made: by day, then by
// the lot's HORA (one that does not read first), then as the listing lists
// them: lot number, then row. Lots of two listings alike in day, HORA,
// number and name follow the listings' identities, asked for only then; never
// the order of adding.
void sortWeighings(std::span<AnimalRecord> animals, const SessionIdentities& identities);

} // namespace vezu
