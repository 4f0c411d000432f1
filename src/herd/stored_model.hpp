#pragma once

#include <cstdint>
#include <optional>

#include "analysis/listing_model.hpp"

namespace vezu {

// A session's model as both databases keep it and its identity counts it:
// 0 for KR-10, 1 for KR-20.
std::int64_t storedModel(ListingModel model);
// None for a number the program never stores.
std::optional<ListingModel> modelFromStored(std::int64_t stored);

} // namespace vezu
