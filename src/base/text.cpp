/*
 * Text helpers on UTF-8: one replaces each encoding of a code point by a text, and the other swaps
 * the decimal point and the comma.
 */
#include "base/text.hpp"

#include "base/cp1252.hpp"

namespace vezu {

std::string BuscaTroca(std::string_view text, char32_t from, std::string_view to) {
    std::string needle;
    appendUtf8(needle, from);
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    // A UTF-8 encoding never starts inside another, so a byte match is always a whole character.
    // The search resumes past each match, so a replacement that contains the character is not
    // replaced again.
    for (auto at = text.find(needle); at != std::string_view::npos; at = text.find(needle, start)) {
        out.append(text.substr(start, at - start));
        out.append(to);
        start = at + needle.size();
    }
    out.append(text.substr(start));
    return out;
}

std::string TrocaVirgPPto(std::string_view text) {
    // Swaps in a single pass, so "1.234,5" becomes "1,234.5" without the two changes undoing each
    // other.
    std::string out(text);
    for (char& c : out) {
        if (c == '.') {
            c = ',';
        } else if (c == ',') {
            c = '.';
        }
    }
    return out;
}

} // namespace vezu
