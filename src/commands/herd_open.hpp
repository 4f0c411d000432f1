#pragma once

#include <memory>
#include <string>

#include "commands/user_interaction.hpp"
#include "herd/herd_store.hpp"

namespace vezu {

// Where the herd is: the server when one is named, else the file.
struct HerdPlace {
    std::string file;
    std::string server;
    // The server's password the user typed this session; empty for ~/.pgpass.
    std::string password;
};

// What the herd is opened for. A server takes reads and changes alike; the
// file is opened as each needs.
enum class HerdOpenFor {
    // Only reads: a file not there is an error, never made, and one the
    // user may not write still opens.
    Reading,
    // Mostly reads (the Rebanho window): a file the user may not write
    // still opens, and only its changes are refused.
    ReadingMostly,
    // Changes, each on the disk when it returns; a file not there is made.
    Changing,
    // A batch of adds, on the disk together at makeDurable().
    Batch,
};

// Opens a connection of its own to the herd at `place`, for the window and
// the converter alike. A server that wants a password, or refuses the one
// given, has one asked through `ui` with the server's reason as the prompt,
// and is tried again with it; without an answer the HerdPasswordWanted goes
// on to the caller. `busyNotice` is called when the file is in use by
// another program and its one wait begins. Throws as openSqliteHerdStore
// and openPostgresHerdStore do.
std::unique_ptr<HerdStore> openHerd(const HerdPlace& place, HerdOpenFor purpose,
                                    UserInteraction& ui,
                                    const HerdBusyNotice& busyNotice = nullptr);

} // namespace vezu
