/*
 * Escapes literal "_xHHHH_" sequences by putting "_x005F" before each, so "_x0041_" becomes
 * "_x005F_x0041_"; hex digits of either case count.
 */
#include "export/ooxml_text.hpp"

namespace vezu {
namespace {

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace

bool opensOoxmlEscape(std::string_view text, std::size_t at) {
    // The length is checked first, so the indexing stays inside the text.
    if (at + 7 > text.size() || text[at] != '_' || text[at + 1] != 'x' || text[at + 6] != '_') {
        return false;
    }
    for (std::size_t i = at + 2; i < at + 6; ++i) {
        if (!isHexDigit(text[i])) {
            return false;
        }
    }
    return true;
}

std::string escapeOoxmlText(std::string_view utf8) {
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = utf8.find("_x"); at != std::string_view::npos;
         at = utf8.find("_x", at + 1)) {
        if (opensOoxmlEscape(utf8, at)) {
            out.append(utf8.substr(from, at - from)).append("_x005F");
            from = at;
        }
    }
    return out.append(utf8.substr(from));
}

} // namespace vezu
