#include "herd/durable_adds.hpp"

#include <algorithm>
#include <exception>
#include <utility>

#include "herd/herd_texts.hpp"

namespace vezu {
namespace {

// A herd that loses the same add this many times will not keep it.
constexpr int kRounds = 3;

constexpr std::chrono::seconds kSettleEvery{1};

} // namespace

DurableAdds::DurableAdds(HerdStore& herd, Saved saved, Failed failed)
    : herd_(herd), saved_(std::move(saved)), failed_(std::move(failed)),
      lastSettled_(std::chrono::steady_clock::now()) {
    // Nothing is told before it is durable, so the adds may wait for it together.
    herd_.groupAdds();
}

void DurableAdds::returned(ReturnedAdd add) {
    waiting_.push_back(std::move(add));
}

void DurableAdds::settleIfDue() {
    if (waiting_.empty() || std::chrono::steady_clock::now() - lastSettled_ < kSettleEvery) {
        return;
    }
    std::optional<std::string> notDurable;
    try {
        settleRound(false, notDurable);
    } catch (const std::exception&) {
        // The herd could not say what it holds: settle() asks again.
    }
    lastSettled_ = std::chrono::steady_clock::now();
}

std::optional<std::string> DurableAdds::settle() {
    std::optional<std::string> notDurable;
    for (int round = 1; round <= kRounds; ++round) {
        try {
            if (settleRound(round == kRounds, notDurable)) {
                break;
            }
        } catch (const std::exception& e) {
            for (const ReturnedAdd& add : std::exchange(waiting_, {})) {
                failed_(add.item, e.what());
            }
            break;
        }
    }
    lastSettled_ = std::chrono::steady_clock::now();
    return notDurable;
}

bool DurableAdds::settleRound(bool lastRound, std::optional<std::string>& notDurable) {
    notDurable.reset();
    try {
        herd_.makeDurable();
    } catch (const std::exception& e) {
        notDurable = e.what();
    }
    std::vector<std::string> identities;
    identities.reserve(waiting_.size());
    for (const ReturnedAdd& add : waiting_) {
        identities.push_back(add.identity);
    }
    std::vector<std::string> held = herd_.heldListings(identities);
    std::sort(held.begin(), held.end());
    std::vector<ReturnedAdd> lost;
    for (ReturnedAdd& add : std::exchange(waiting_, {})) {
        if (std::binary_search(held.begin(), held.end(), add.identity)) {
            saved_(add.item, add.added);
        } else {
            lost.push_back(std::move(add));
        }
    }
    for (ReturnedAdd& add : lost) {
        if (lastRound) {
            failed_(add.item, std::string(kHerdAddLost));
            continue;
        }
        // Not found under its own identity: the herd may hold the listing
        // in another session (a capture cut short, then the whole listing);
        // the add, which never repeats a weighing, tells.
        try {
            if (!herd_.add(add.readAgain()).added) {
                saved_(add.item, add.added);
                continue;
            }
            add.added = true;
            waiting_.push_back(std::move(add));
        } catch (const std::exception& e) {
            failed_(add.item, e.what());
        }
    }
    return waiting_.empty();
}

} // namespace vezu
