#include "commands/herd_send.hpp"

#include "commands/herd_open.hpp"

namespace vezu {

HerdCopySummary sendHerd(const HerdPlace& local, const HerdPlace& server, UserInteraction& ui,
                         const HerdCopyProgress& progress, const HerdBusyNotice& busyNotice) {
    const auto from = openHerd(local, HerdOpenFor::Reading, ui, busyNotice);
    // Each session is counted once the server has it on its disk, not
    // after every add.
    const auto to = openHerd(server, HerdOpenFor::Batch, ui);
    return copyHerd(*from, *to, progress);
}

bool sentWhole(const HerdCopySummary& summary) {
    return summary.failures.empty() && !summary.notDurable;
}

} // namespace vezu
