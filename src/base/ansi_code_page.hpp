#pragma once

#include <string>
#include <string_view>

namespace vezu {

// The system's ANSI code page, in which text files are read and written:
// the one Windows reports at start, Windows-1252 elsewhere. A character the
// code page lacks is written as "?".

// CSV files and the settings file.
void appendUtf8AsAnsi(std::string& out, std::string_view utf8);
std::string utf8ToAnsi(std::string_view utf8);
std::string ansiToUtf8(std::string_view bytes);

// Listing text: one byte is one character, so the column positions hold and
// every byte the indicator wrote survives. Where the ANSI code page has
// characters of several bytes (UTF-8, the East Asian code pages),
// Windows-1252 reads the listings instead.
void appendListingTextAsUtf8(std::string& out, std::string_view bytes);
std::string listingTextToUtf8(std::string_view bytes);

} // namespace vezu
