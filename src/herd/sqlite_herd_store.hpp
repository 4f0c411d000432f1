#pragma once

#include <memory>
#include <string>

#include "herd/herd_store.hpp"

namespace vezu {

// The herd database's file in a folder ("" for the current one).
std::string herdDatabasePath(const std::string& folder);

// How an add reaches the disk. Either way a program killed or crashing never
// loses a finished add nor leaves half of one; the difference is a power cut.
enum class HerdWrites {
    // Each add is on the disk when it returns (a few milliseconds more).
    Durable,
    // Adds of a batch reach the disk together at makeDurable(); a power cut
    // before it may lose the last ones, never damage the database.
    Batch,
};

// Opens the SQLite herd database at `path`, creating it when there is no such
// file. A file that is not a herd database, is damaged, or was written by a
// newer version is refused with a message naming it, and left as it is.
std::unique_ptr<HerdStore> openSqliteHerdStore(const std::string& path,
                                               HerdWrites writes = HerdWrites::Durable);

} // namespace vezu
