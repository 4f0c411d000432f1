#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "herd/herd_store.hpp"

namespace vezu {

// A listing of a batch whose add returned and is not told yet.
struct ReturnedAdd {
    std::size_t item = 0;
    // The listing's identity (HerdSession::sha256).
    std::string identity;
    bool added = false;
    // Reads the listing again, for an add the herd took back (a crash of
    // the server, a group of adds that could not be committed).
    std::function<HerdSession()> readAgain;
};

// Tells a batch's adds saved only once the herd has them on its disk.
//
// A server commits a batch's adds without waiting for its disk: a crash of
// it loses the adds since the last durable point, though they returned, and
// the next call connects again without a word. So every second or so the
// adds so far are made durable, then the herd is asked which of them it
// holds: those held are told, the others added again. An add again that
// finds the listing already there (in a session of another listing that
// holds it) is told too; one that adds it is told at the next round, or
// failed when the herd keeps losing it. For the same reason the herd may
// group the adds between two durable points (HerdStore::groupAdds); a
// group it could not commit is lost the same way and added again.
class DurableAdds {
public:
    using Saved = std::function<void(std::size_t item, bool added)>;
    using Failed = std::function<void(std::size_t item, const std::string& reason)>;

    DurableAdds(HerdStore& herd, Saved saved, Failed failed);

    void returned(ReturnedAdd add);
    // Settles when a second has passed since the last time, so the messages
    // keep up with the adds; a failure here waits for settle().
    void settleIfDue();
    // Tells every add that returned. When the last durable point failed (a
    // full disk) the adds the herd holds are still told saved, as the herd
    // has them, and the failure comes back.
    std::optional<std::string> settle();

private:
    // One round: true when none is left waiting.
    bool settleRound(bool lastRound, std::optional<std::string>& notDurable);

    HerdStore& herd_;
    Saved saved_;
    Failed failed_;
    std::vector<ReturnedAdd> waiting_;
    std::chrono::steady_clock::time_point lastSettled_;
};

} // namespace vezu
