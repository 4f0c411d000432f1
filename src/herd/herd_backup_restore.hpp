#pragma once

#include <ctime>
#include <string>

namespace vezu {

// Throws kHerdCopyRefused (naming `shownName`) unless the file at `path`
// opens, every page reads with its checksum right, integrity_check finds
// nothing, and it is a herd database of a version this program reads.
void checkHerdCopy(const std::string& path, const std::string& shownName);

// Puts a copy in the place of the herd file. The copy is copied beside the
// herd and checked there (checkHerdCopy), then the herd in use, damaged or
// not, is renamed to kHerdKeptAsideName with the moment `now`, with its log,
// and never removed; then the checked copy takes its name. Any failure
// leaves everything as it was and throws the message the user sees.
// No connection of this program may hold the herd meanwhile.
//
// Returns the name the herd in use was kept under; empty when there was no
// herd file.
std::string restoreHerdCopy(const std::string& herdPath, const std::string& copyPath,
                            std::time_t now);

} // namespace vezu
