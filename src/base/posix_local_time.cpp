/*
 * Splits a moment into calendar fields, in the local zone or in UTC, through the reentrant POSIX
 * calls.
 */
#include "base/local_time.hpp"

namespace vezu {

std::tm localTime(std::time_t moment) {
    std::tm local{};
    ::localtime_r(&moment, &local);
    return local;
}

std::tm utcTime(std::time_t moment) {
    std::tm utc{};
    ::gmtime_r(&moment, &utc);
    return utc;
}

} // namespace vezu
