#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "herd/alias_links.hpp"

namespace vezu {

// Two keys that may be one animal read two ways.
struct DuplicatePair {
    enum class Kind {
        LeadingDigit, // the longer is the shorter with one digit in front
        OneDigit,     // same length, one digit differs
    };
    std::string first, second; // first < second
    Kind kind = Kind::OneDigit;
};

// A key and the weighing sessions it was read in, in ascending order.
struct KeySessions {
    std::string key;
    std::vector<std::int64_t> sessions;
};

// The pairs among `keys` (each key once) that are not linked already, sorted.
// Two keys read in one session were two animals on the scale, so they are no
// pair: without this, a herd of numbered tags pairs every neighbour.
// Found through hashing, not by comparing every two keys: a herd holds tens
// of thousands of animals.
std::vector<DuplicatePair> possibleDuplicates(const std::vector<KeySessions>& keys,
                                              const AliasLinks& links);

} // namespace vezu
