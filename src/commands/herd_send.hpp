#pragma once

#include "commands/herd_open.hpp"
#include "commands/user_interaction.hpp"
#include "herd/herd_copy.hpp"
#include "herd/herd_store.hpp"

namespace vezu {

// "Enviar para o servidor" and --herd-send: the herd file at `local` copied
// into the herd on the server at `server` (see copyHerd), the window and
// the converter showing the summary each in its own way. The file is only
// read; the server's password is asked through `ui` as openHerd asks it.
// Throws when either herd does not open or its sessions cannot be read;
// `progress` may throw to stop between two sessions.
HerdCopySummary sendHerd(const HerdPlace& local, const HerdPlace& server, UserInteraction& ui,
                         const HerdCopyProgress& progress = nullptr,
                         const HerdBusyNotice& busyNotice = nullptr);

// Every session went or was there already, and the server has them on its
// disk: said as a plain message, anything else as an error.
bool sentWhole(const HerdCopySummary& summary);

} // namespace vezu
