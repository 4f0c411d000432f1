#pragma once

#include <optional>
#include <string_view>

#include "report/units.hpp"

namespace vezu {

// A layout's number as written, with "." for decimals whatever the locale,
// to the last bit of a Unit; nothing unless the whole text is one number.
// One implementation per system: MinGW's from_chars reads a long double
// through a double.
std::optional<Unit> unitFromText(std::string_view text);

} // namespace vezu
