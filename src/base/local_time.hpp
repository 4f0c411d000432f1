#pragma once

#include <ctime>

namespace vezu {

// The broken-down local time of a moment, safe from any thread.
std::tm localTime(std::time_t moment);

// The broken-down UTC time of a moment, safe from any thread.
std::tm utcTime(std::time_t moment);

} // namespace vezu
