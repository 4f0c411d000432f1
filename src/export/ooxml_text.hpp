#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vezu {

// Workbook readers decode "_xHHHH_" in cell texts and sheet names as the
// character U+HHHH, so a text that holds such a sequence literally has its
// opening underscore written as "_x005F_": "_x0041_" stays "_x0041_"
// instead of reading back as "A". The library escapes control characters
// itself, but not this.
std::string escapeOoxmlText(std::string_view utf8);

// Whether an "_xHHHH_" sequence begins at `at`.
bool opensOoxmlEscape(std::string_view text, std::size_t at);

// What escaping adds to such a sequence.
inline constexpr std::size_t kOoxmlEscapeGrowth = 6; // "x005F_"

} // namespace vezu
