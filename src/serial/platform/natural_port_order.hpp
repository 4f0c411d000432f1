#pragma once

#include <string_view>

namespace vezu::serial::platform {

// The order port lists are shown in on every system: the name without its
// trailing digits compares first, then their number, so COM2 comes before
// COM10 and ttyS2 before ttyS10.
bool naturalPortLess(std::string_view a, std::string_view b);

} // namespace vezu::serial::platform
