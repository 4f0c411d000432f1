#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "commands/user_interaction.hpp"

namespace vezu {

// One automatic copy of the herd as the user chooses it.
struct HerdCopyEntry {
    std::int64_t day = 0; // days since 1970-01-01
    std::string date;     // "14/03/2026"
    std::string kind;     // "diária" or "semanal"
    std::string path;
};

// The herd file's automatic copies, newest first.
std::vector<HerdCopyEntry> listHerdCopies(const std::string& herdPath);

// How putting a copy back ended, with what the user is told.
struct HerdRestoreOutcome {
    bool restored = false;
    std::string message;
    // The name the herd in use was kept under; empty when there was none
    // or nothing was restored.
    std::string keptAs;
};

// Checks the copy (any herd file, one of the list or another) and puts it
// in the place of the herd file, keeping the herd in use aside; never
// throws. The caller closes its own store of the herd first and opens it
// again afterwards.
HerdRestoreOutcome restoreHerd(const std::string& herdPath, const std::string& copyPath,
                               std::time_t now);

// The window's flow: asks first, naming the copy's date; then lets the
// caller close its store of the herd (`releaseHerd`), restores, and tells
// the outcome (a message when restored, the error report when not).
// Nothing when the user does not agree.
std::optional<HerdRestoreOutcome> askAndRestoreHerd(UserInteraction& ui,
                                                    const std::string& herdPath,
                                                    const HerdCopyEntry& copy, std::time_t now,
                                                    const std::function<void()>& releaseHerd);

} // namespace vezu
