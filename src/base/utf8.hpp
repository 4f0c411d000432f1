#pragma once

#include <string>
#include <string_view>

namespace vezu {

void appendUtf8(std::string& out, char32_t codePoint);

// Decodes the UTF-8 sequence at text[i] and moves i past it; a malformed
// sequence gives -1 and moves i by one byte.
long decodeUtf8(std::string_view text, std::size_t& i);

} // namespace vezu
