#include "herd/herd_key.hpp"

#include <algorithm>

namespace vezu {
namespace {

constexpr std::size_t kTagDigits = 15;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::string herdKey(std::string_view shownId) {
    std::string key;
    key.reserve(shownId.size());
    for (std::size_t i = 0; i < shownId.size(); ++i) {
        const char c = shownId[i];
        if (c == ' ' || c == '-' || c == '.') {
            continue;
        }
        if (c >= 'a' && c <= 'z') {
            key += static_cast<char>(c - 'a' + 'A');
            continue;
        }
        // Latin-1 small letters (U+00E0..U+00FE but the division sign) are
        // two bytes in UTF-8, C3 A0..C3 BE; their capitals are 0x20 lower.
        const auto next = i + 1 < shownId.size() ? static_cast<unsigned char>(shownId[i + 1]) : 0u;
        if (static_cast<unsigned char>(c) == 0xC3 && next >= 0xA0 && next <= 0xBE && next != 0xB7) {
            key += c;
            key += static_cast<char>(next - 0x20);
            ++i;
            continue;
        }
        key += c;
    }
    if (key.size() > kTagDigits && std::all_of(key.begin(), key.end(), isDigit)) {
        const std::size_t zeros = std::min(key.find_first_not_of('0'), key.size() - kTagDigits);
        key.erase(0, zeros);
    }
    return key;
}

} // namespace vezu
