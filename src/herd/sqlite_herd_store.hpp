#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "herd/herd_store.hpp"

namespace vezu {

// The herd database's file in a folder ("" for the current one).
std::string herdDatabasePath(const std::string& folder);

// How to open a herd file.
struct SqliteHerdOpening {
    HerdWrites writes = HerdWrites::Durable;
    HerdAccess access = HerdAccess::Change;
    HerdBusyNotice busyNotice;
    // How long to wait for a herd in use, once.
    std::chrono::milliseconds busyWait = std::chrono::minutes(1);
};

// Opens the SQLite herd database at `path`, creating it when there is no such
// file. A file that is not a herd database, is damaged, or was written by a
// newer version is refused with a message naming it, and left as it is.
//
// Every page is checked once a run, when the herd first opens. A file made
// before pages carried checksums gets them when first opened for a change.
// Before the first add of each day the herd is copied into the copies
// folder beside it (see herd_backups.hpp).
std::unique_ptr<HerdStore> openSqliteHerdStore(const std::string& path,
                                               HerdWrites writes = HerdWrites::Durable);
std::unique_ptr<HerdStore> openSqliteHerdStore(const std::string& path,
                                               const SqliteHerdOpening& opening);

} // namespace vezu
