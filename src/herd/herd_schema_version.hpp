#pragma once

#include <cstdint>

namespace vezu {

// The version of the herd's schema this program writes, the same on a file
// and on a server: the steps that reach it are the same on both.
inline constexpr std::int64_t kHerdSchemaVersion = 3;

} // namespace vezu
