#pragma once

#include <cstddef>
#include <functional>

#include "herd/herd_store.hpp"

namespace vezu {

// What copying a herd into another did.
struct HerdCopySummary {
    std::size_t sessionsCopied = 0;
    std::size_t sessionsAlreadyThere = 0; // the same listing was there already
    std::size_t linksCopied = 0;
    std::size_t linksAlreadyThere = 0; // the two were one animal there already
};

// Called after each session: how many of how many are done.
using HerdCopyProgress = std::function<void(std::size_t done, std::size_t total)>;

// Copies every session of `from` into `to` (a farm's herd moving from one
// computer to its server), each session one add, then the links between
// identifications. Cut short, what was copied stays and a new copy skips
// it. Throws the stores' errors.
HerdCopySummary copyHerd(HerdStore& from, HerdStore& to,
                         const HerdCopyProgress& progress = nullptr);

} // namespace vezu
