/*
 * Gives a port-name ordering for naturalPortLess by splitting each name into its text prefix and
 * the number formed by its trailing digits.
 */
#include "serial/platform/natural_port_order.hpp"

#include <charconv>
#include <tuple>

namespace vezu::serial::platform {
namespace {

std::tuple<std::string_view, unsigned long long, std::string_view>
naturalKey(std::string_view name) {
    // Walks back over the trailing digits, so "COM10" splits into "COM" and "10".
    std::size_t digits = name.size();
    while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') {
        --digits;
    }
    // Twenty digits would not fit; such a name sorts by its text.
    const std::string_view number = name.substr(digits);
    unsigned long long value = 0;
    if (number.size() <= 19) {
        std::from_chars(number.data(), number.data() + number.size(), value);
    }
    // The whole name is the last key, so "COM02" and "COM2", which both give ("COM", 2), still
    // compare unequal; a name with no digits has value 0.
    return {name.substr(0, digits), value, name};
}

} // namespace

bool naturalPortLess(std::string_view a, std::string_view b) {
    return naturalKey(a) < naturalKey(b);
}

} // namespace vezu::serial::platform
