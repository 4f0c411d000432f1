#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "herd/herd_store.hpp"

namespace vezu {

// A session that could not be copied, and why.
struct HerdCopyFailure {
    std::string sourceName; // the listing's file name, as the sessions list shows it
    std::string reason;
};

// What copying a herd into another did.
struct HerdCopySummary {
    std::size_t sessionsCopied = 0;
    std::size_t sessionsAlreadyThere = 0; // the same listing was there already
    std::size_t linksCopied = 0;
    std::size_t linksAlreadyThere = 0; // the two were one animal there already
    std::vector<HerdCopyFailure> failures;
    // Why the last write to the disk failed (a full disk); what was counted
    // is in the herd even so.
    std::optional<std::string> notDurable;
};

// Called after each session: how many of how many are done.
using HerdCopyProgress = std::function<void(std::size_t done, std::size_t total)>;

// Copies every session of `from` into `to` (a farm's herd moving from one
// computer to its server), each session one add, then the links between
// identifications. A session that fails is told in the summary and the
// others still go; a session is counted once `to` has it on its disk. Cut
// short, what was copied stays and a new copy skips it. Throws the stores'
// other errors (reading the list of sessions, the links).
HerdCopySummary copyHerd(HerdStore& from, HerdStore& to,
                         const HerdCopyProgress& progress = nullptr);

} // namespace vezu
