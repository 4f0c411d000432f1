/*
 * Treats the ANSI code page and listing text as Windows-1252 here, so each function only forwards
 * to the matching cp1252 conversion, and unconvertible characters become "?".
 */
#include "base/ansi_code_page.hpp"

#include "base/cp1252.hpp"

namespace vezu {

void appendUtf8AsAnsi(std::string& out, std::string_view utf8) {
    appendUtf8AsCp1252(out, utf8);
}

std::string utf8ToAnsi(std::string_view utf8) {
    return utf8ToCp1252(utf8);
}

std::string ansiToUtf8(std::string_view bytes) {
    return cp1252ToUtf8(bytes);
}

void appendListingTextAsUtf8(std::string& out, std::string_view bytes) {
    appendCp1252AsUtf8(out, bytes);
}

std::string listingTextToUtf8(std::string_view bytes) {
    return cp1252ToUtf8(bytes);
}

} // namespace vezu
