/*
 * Opens a HerdStore on a file through SQLite when no server is named, otherwise on the PostgreSQL
 * server. The purpose decides the file's access and, for both kinds of store, whether writes are
 * batched or durable. On the server, a password request is answered through ui, and opening is
 * retried until it succeeds or no password is given.
 */
#include "commands/herd_open.hpp"

#include <optional>
#include <string>
#include <utility>

#include "herd/postgres_herd_store.hpp"
#include "herd/sqlite_herd_store.hpp"

namespace vezu {
namespace {

// Changing and Batch both fall through to full change access.
HerdAccess fileAccess(HerdOpenFor purpose) {
    switch (purpose) {
    case HerdOpenFor::Reading:
        return HerdAccess::Read;
    case HerdOpenFor::ReadingMostly:
        return HerdAccess::ChangeOrRead;
    case HerdOpenFor::Changing:
    case HerdOpenFor::Batch:
        break;
    }
    return HerdAccess::Change;
}

} // namespace

std::unique_ptr<HerdStore> openHerd(const HerdPlace& place, HerdOpenFor purpose,
                                    UserInteraction& ui, const HerdBusyNotice& busyNotice) {
    // Only Batch defers writes; every other purpose writes durably, on the file and the server
    // alike.
    const HerdWrites writes =
        purpose == HerdOpenFor::Batch ? HerdWrites::Batch : HerdWrites::Durable;
    if (place.server.empty()) {
        SqliteHerdOpening opening;
        opening.writes = writes;
        opening.access = fileAccess(purpose);
        opening.busyNotice = busyNotice;
        return openSqliteHerdStore(place.file, opening);
    }
    // A password typed wrong is asked again, with the server's word for it.
    std::string password = place.password;
    for (;;) {
        try {
            return openPostgresHerdStore(place.server, password, writes);
        } catch (const HerdPasswordWanted& wanted) {
            std::optional<std::string> typed = ui.askPassword(wanted.what());
            if (!typed) {
                // Rethrows the same HerdPasswordWanted, so the caller sees the server's reason.
                throw;
            }
            password = std::move(*typed);
        }
    }
}

} // namespace vezu
