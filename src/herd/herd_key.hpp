#pragma once

#include <string>
#include <string_view>

namespace vezu {

// The key an identification is matched by across weighings: spaces, dashes
// and dots removed, letters upper-cased, and an all-digit number longer than
// 15 digits loses leading zeros down to 15 (an electronic tag read with a
// zero in front). Nothing cleverer: near misses are only ever suggested.
std::string herdKey(std::string_view shownId);

} // namespace vezu
