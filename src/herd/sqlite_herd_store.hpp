#pragma once

#include <memory>
#include <string>

#include "herd/herd_store.hpp"

namespace vezu {

// The herd database's file in a folder ("" for the current one).
std::string herdDatabasePath(const std::string& folder);

// Opens the SQLite herd database at `path`, creating it when there is no such
// file. A file that is not a herd database, is damaged, or was written by a
// newer version is refused with a message naming it, and left as it is.
std::unique_ptr<HerdStore> openSqliteHerdStore(const std::string& path,
                                               HerdWrites writes = HerdWrites::Durable);

} // namespace vezu
