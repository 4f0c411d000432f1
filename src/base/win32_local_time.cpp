/*
 * Breaks a time_t into local or UTC calendar fields through localtime_s and gmtime_s.
 */
#include "base/local_time.hpp"

namespace vezu {

std::tm localTime(std::time_t moment) {
    std::tm local{};
    ::localtime_s(&local, &moment);
    return local;
}

std::tm utcTime(std::time_t moment) {
    std::tm utc{};
    ::gmtime_s(&utc, &moment);
    return utc;
}

} // namespace vezu
