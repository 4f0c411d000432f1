#include "report/unit_text.hpp"

#include <clocale>
#include <cstdlib>
#include <string>

namespace vezu {

std::optional<Unit> unitFromText(std::string_view text) {
    // What from_chars takes: no blanks, no "+", no hexadecimal, infinity or NaN.
    if (text.empty() || text.find_first_not_of("0123456789.-eE") != std::string_view::npos) {
        return std::nullopt;
    }
    // strtold reads the decimal point of the C locale in force.
    std::string local(text);
    const char point = *std::localeconv()->decimal_point;
    for (char& c : local) {
        if (c == '.') {
            c = point;
        }
    }
    char* end = nullptr;
    const Unit value = std::strtold(local.c_str(), &end);
    if (end != local.c_str() + local.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace vezu
