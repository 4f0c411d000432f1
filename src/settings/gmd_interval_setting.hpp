#pragma once

#include <cstdint>
#include <string_view>

#include "settings/ini_file.hpp"

namespace vezu {

// The days a GMD needs at least, beside the other herd settings in
// Config.ini: "RebanhoIntervaloMinimo" in section CONF. The window and the
// converter read it alike.
inline constexpr std::string_view kGmdIntervalSection = "CONF";
inline constexpr std::string_view kGmdIntervalKey = "RebanhoIntervaloMinimo";

// A minimum interval from 1 day (any two days) to a year.
inline constexpr std::int32_t kShortestGmdInterval = 1;
inline constexpr std::int32_t kLongestGmdInterval = 365;

inline bool isGmdInterval(std::int64_t days) {
    return days >= kShortestGmdInterval && days <= kLongestGmdInterval;
}

// The setting; `defaultDays` when it is missing or out of range.
inline std::int32_t readGmdInterval(const IniFile& ini, std::int32_t defaultDays) {
    const std::int32_t days = ini.readInteger(kGmdIntervalSection, kGmdIntervalKey, defaultDays);
    return isGmdInterval(days) ? days : defaultDays;
}

} // namespace vezu
