#pragma once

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

// The pairs among `keys` (each key once) that are not linked already, sorted.
// Found through hashing, not by comparing every two keys: a herd holds tens
// of thousands of animals.
std::vector<DuplicatePair> possibleDuplicates(const std::vector<std::string>& keys,
                                              const AliasLinks& links);

} // namespace vezu
