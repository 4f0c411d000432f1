#pragma once

#include <functional>

namespace vezu {

// Closing the window while listings go into the herd: the first close
// waits for them, since they are the user's weighings and an add takes
// seconds at most. A second close gives them up: those queued are dropped
// and the one under way stops before its commit, so the herd holds each
// listing whole or not at all (the listing file stays, to add later), and
// the window goes at once.
class HerdClosing {
public:
    // A close asked for while `adding`: true when it is to wait; the
    // second one runs `giveUp` and lets the window go.
    bool waits(bool adding, const std::function<void()>& giveUp);
    // A close was asked for while adds went on.
    bool closeAsked() const { return waiting_; }
    // The adds were given up: nothing more of them is told.
    bool givenUp() const { return givenUp_; }

private:
    bool waiting_ = false;
    bool givenUp_ = false;
};

} // namespace vezu
