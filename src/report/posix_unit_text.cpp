/*
 * Parses the whole text as a Unit; empty or out-of-range text, or any leftover character, gives no
 * value.
 */
#include "report/unit_text.hpp"

#include <charconv>

namespace vezu {

std::optional<Unit> unitFromText(std::string_view text) {
    Unit value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace vezu
