#pragma once

#include <string>
#include <vector>

#include "settings/ini_file.hpp"

namespace vezu {

// "Pesagens recentes": the listing files opened last, the latest first, kept
// in the settings file as the keys "Pesagem1" to "Pesagem8" of the section
// "RECENTES". A file no longer there stays listed: a pen drive comes back.
inline constexpr int kRecentListingsKept = 8;

// The files listed, latest first; empty keys and repeats are left out.
std::vector<std::string> readRecentListings(const IniFile& ini);

// Puts the file first, moving it up when listed already; the ninth goes.
// A name the settings file would not give back as it is (a character its
// code page lacks, a line break, blanks or quotes round it, more than 2047
// characters) is not kept, and the list stays as it was. Only keys that
// change are written; throws when the file cannot be.
void addRecentListing(IniFile& ini, const std::string& file);

} // namespace vezu
