#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vezu {

// The year of today's date (UTC).
int currentYear();

// The year a two-digit year stands for: the one among the hundred years that
// end twenty years after thisYear (in 2026: 00..46 are 2000..2046, 47..99 are
// 1947..1999).
int fullYear(int twoDigits, int thisYear);

// A date written by the indicators, day/month/two-digit year ("05/03/18",
// year 2018), spaces around it or its numbers allowed, as a day count
// (1970-01-01 is 0). None when it is not such a date of the calendar.
std::optional<std::int64_t> readWeighingDate(std::string_view text, int thisYear = currentYear());

// Days from the earlier date to the later one.
std::optional<std::int64_t> daysBetween(std::string_view earlier, std::string_view later,
                                        int thisYear = currentYear());

} // namespace vezu
