#pragma once

#include <charconv>
#include <string_view>

namespace vezu {

// A number as files and libraries write it, with a point whatever the
// process locale (std::stod would stop at the point under pt_BR).
inline double pointNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace vezu
